// The rows of the report and inquiry menus: laboratory results and certificates, the registry
// and statistics reports, the census, income and ledger reports.
#include "shell/ReportMenuCommands.h"

namespace shell {

namespace {

using A = ReportArg;
using D = PeriodDialog;

const A From{A::DateFrom};
const A To{A::DateTo};
const A Name{A::HospitalName};
const A Address{A::HospitalAddress};
const A Employee{A::EmployeeCode};
const A Visit{A::ListVisit};

// A report of the period menus: By Day, By Month, By Year and By Period.
void AddPeriodFamily(std::vector<MenuReportRow>& rows,
                     const std::vector<const char*>& entries,
                     const std::vector<D>& dialogs,
                     const char* file,
                     const std::vector<A>& args,
                     const char* caption,
                     bool summaryService = false)
{
    for (size_t i = 0; i < entries.size(); ++i) {
        MenuReportRow row{entries[i], nullptr, dialogs[i], nullptr, file, args, caption};
        row.summaryService = summaryService;
        rows.push_back(row);
    }
}

std::vector<MenuReportRow> MakeRows()
{
    std::vector<MenuReportRow> rows;
    auto lab = [&rows](const char* entry, const char* file, const char* caption) {
        MenuReportRow row{entry, nullptr, D::None, nullptr, file, {Visit}, caption};
        row.needsPatient = true;
        rows.push_back(row);
    };
    lab("mnuLabChemistry", "\\Reports\\LabChemistry.rpt", "LABORATORY RESULT CHEMISTRY");
    lab("mnuLabHematology", "\\Reports\\LabHematology.rpt", "LABORATORY RESULT HEMATOLOGY");
    lab("mnuLabImmunoSerology", "\\Reports\\LabImmunoSerology.rpt", "LABORATORY RESULT IMMUNOSEROLOGY");
    lab("mnuLabMicrobiology", "\\Reports\\LabMicrobiology.rpt", "LABORATORY RESULT MICROBIOLOGY");
    lab("mnuLabMicroscopic", "\\Reports\\LabMicroscopic.rpt", "LABORATORY RESULT MICROSCOPIC");
    lab("mnuMedCert", "\\Reports\\CertificateOutPatient.rpt", "MEDICAL CERTIFICATE");

    rows.push_back({"mnuERDeath", nullptr, D::DateMode1, nullptr, "\\Reports\\ERDeath_24hrConfinedPatient.RPT",
                    {From, Employee}, "ER Death and 24hrs Stay"});

    const std::vector<D> dayMonthYearPeriod{D::Day, D::Month, D::Year, D::Range};
    AddPeriodFamily(rows, {"mnuSubAbsconded_0", "mnuSubAbsconded_1", "mnuSubAbsconded_2", "mnuSubAbsconded_3"},
                    dayMonthYearPeriod, "\\Reports\\ER Absconded.rpt", {From, To}, "Absconded Report");
    AddPeriodFamily(rows, {"mnuSubEmployee_0", "mnuSubEmployee_1", "mnuSubEmployee_2", "mnuSubEmployee_3"},
                    dayMonthYearPeriod, "\\Reports\\ER_Employees_Report.rpt", {From, To}, "Report On Employees");
    AddPeriodFamily(rows, {"mnuPxRegDay", "mnuPxRegMonth", "mnuPxRegYear", "mnuPxRegPeriod"}, dayMonthYearPeriod,
                    "\\Reports\\ER_Registry_Report_Tindel.rpt", {From, To}, "Patient Registry Report");
    AddPeriodFamily(rows, {"mnuProfServMonth", "mnuProfServYear", "mnuProfServPeriod"}, {D::Month, D::Year, D::Range},
                    "\\Reports\\ER_ProfServices_Report_Tindel.rpt", {From, To}, "Report On Professional Services");
    AddPeriodFamily(rows, {"mnuRegionalDay", "mnuRegionalMonth", "mnuRegionalYear", "mnuRegionalPeriod"},
                    dayMonthYearPeriod, "\\Reports\\Consultation Report.RPT", {From, To, Name, Address},
                    "Consultation Report");
    AddPeriodFamily(rows, {"mnuSumServiceDay", "mnuSumServiceMonth", "mnuSumServiceYear", "mnuSumServicePeriod"},
                    dayMonthYearPeriod, "\\Reports\\ERSummaryByService.RPT", {Name, Address},
                    "Summary By Service Report", true);
    AddPeriodFamily(rows, {"mnuTotalLengthDay", "mnuTotalLengthMonth", "mnuTotalLengthYear", "mnuTotalLengthPeriod"},
                    dayMonthYearPeriod, "\\Reports\\Length Of Stay.RPT", {From, To, Name, Address},
                    "Total Length of Stay at ER Report");

    rows.push_back({"mnuReplenishReport", nullptr, D::DateMode0, nullptr, "\\Reports\\ReplenishmentReport.RPT",
                    {From, Employee}, "Replenishment Report (Medicines & Supplies)"});
    rows.push_back({"mnuTransferred", nullptr, D::DateMode1, nullptr, "\\Reports\\Transferred.RPT", {From, Employee},
                    "Transferred Patients Census Report"});
    rows.push_back({"mnuShiftERAdm", nullptr, D::Shift, "Enter Report Date for ER Daily Transaction",
                    "\\Reports\\SummaryERAdmission.RPT", {From, Employee, {A::Text, "S"}, {A::Shift}},
                    "Summary of ER Admission by Shift"});

    rows.push_back({"mnuPendingAll", nullptr, D::None, nullptr,
                    "\\Reports\\List_Of_All_PendingRequest_ByAll_Station.Rpt", {{A::Text, ""}},
                    "List of All Pending Requests By All Station"});
    rows.push_back({"mnuPendingStation", nullptr, D::None, nullptr,
                    "\\Reports\\List_Of_All_PendingRequest_ByAll_Station.Rpt", {{A::StationID}},
                    "List of All Pending Requests By Station"});
    rows.push_back({"mnuProcedures", nullptr, D::None, nullptr, "\\Reports\\ListProcedures.RPT", {{A::Text, "ER"}},
                    "List of Procedures and Supplies"});
    rows.push_back({"mnuProcMeds", nullptr, D::None, nullptr, "\\Reports\\ListProceduresMeds.RPT", {Name, Address},
                    "List of Clinical Procedures and Pharmacy", true});
    rows.push_back({"mnuRepTagOR", nullptr, D::None, nullptr, "\\Reports\\ERForOperation.RPT", {}, "ER Discharge Report"});

    // Census, ledger and statistics reports.
    auto census = [&rows](const char* entry, const char* dialogCaption, const char* type, const char* caption) {
        rows.push_back({entry, nullptr, D::Range, dialogCaption, "\\Reports\\ER_Census_By_PatientType.RPT",
                        {From, To, {A::Text, type}}, caption});
    };
    census("mnuInpatient", "Enter Report Date for Census Report (Inpatient)", "I", "Census Report - Inpatient");
    census("mnuOutpatient", "Enter Report Date for Census Report (Outpatient)", "O", "Census Report - Outpatient");
    census("mnuWalkin", "Enter Report Date for Census Report (Walk-in Patient)", "W", "Census Report - Walk-in Patient");
    census("mnuPrivate", "Enter Report Date for Census Report (Private Patients)", "P", "Census Report - Private Patients");
    rows.push_back({"mnuLogbook", nullptr, D::Range, "Enter Report Date for Admission LogBook",
                    "\\Reports\\DailyERLogbook.RPT", {From, To, {A::EmployeeName}}, "ER Admission LogBook)"});
    rows.push_back({"mnuMonthly", nullptr, D::Range, "Enter Report Date for Monthly Report",
                    "\\Reports\\MonthlyReport.RPT", {From, To}, "Monthly Report"});
    rows.push_back({"mnuPerType", nullptr, D::Range, "Enter Report Date for ER Monthly Census For ER Admission Type",
                    "\\Reports\\AdmissionType_Monthly_Report.RPT", {From, To}, "ER Monthly Census For ER Admission Type"});
    {
        MenuReportRow income{"mnuSummaryI", nullptr, D::Range, "Enter Report Date for Income Report",
                             "\\Reports\\Nurse_Station_Income_Summary.RPT",
                             {From, To, {A::StationID}, {A::ShowAmount}}, "Income Report (Summary)"};
        income.right = "21";
        income.refusal = "Sorry, you don't have access right to view Summary Income Report.";
        rows.push_back(income);
    }
    rows.push_back({"mnuTop10", nullptr, D::Range, "Enter Report Date for Leading Causes",
                    "\\Reports\\ER_Top10_LeadingCauses.rpt", {From, To}, "Top 10 Leading Causes of ER Cases"});
    rows.push_back({"mnuWaitingTime", nullptr, D::Range, "Enter Report Date for Patient Waiting Time",
                    "\\Reports\\PxWaitingTime.RPT", {From, To, Name, Address}, "ER Patient Waiting Time)"});
    {
        MenuReportRow byService{"mnuSummary", "!KUD", D::Range, "Enter Report Date for Summary By Service Report",
                                "\\Reports\\ERSummaryByService.RPT", {Name, Address, From, To},
                                "Summary By Service Report"};
        byService.summaryService = true;
        rows.push_back(byService);
    }
    rows.push_back({"mnuSummary", "KUD", D::DateMode1, nullptr, "\\Reports\\ERCensusPerService.RPT", {From, Employee},
                    "ER Daily Census Per Service"});
    rows.push_back({"mnuYearlyAdm", nullptr, D::DateMode2, nullptr, "\\Reports\\SummaryERAdmission.RPT",
                    {From, Employee, {A::Text, "Y"}, {A::Text, ""}}, "Yearly Summary of ER Admission"});
    {
        MenuReportRow status{"mnuRS", nullptr, D::None, nullptr, "\\Reports\\List_of_RequestOrders.Rpt",
                             {{A::CurrentIdNum}, {A::ListName}}, "", true};
        status.needsPatient = true;
        rows.push_back(status);
    }
    return rows;
}

} // namespace

const std::vector<MenuReportRow>& MenuReportRows()
{
    static const std::vector<MenuReportRow> rows = MakeRows();
    return rows;
}

} // namespace shell
