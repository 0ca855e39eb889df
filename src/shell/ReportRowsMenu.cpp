// The rows of the report and inquiry menus: laboratory results and certificates, the registry
// and statistics reports, the census, income and ledger reports.
#include "shell/ReportCommands.h"

#include "db/Connection.h"
#include "foundation/Globals.h"
#include "shell/reports/ReportGlobals.h"

namespace shell {

namespace {

using D = ReportDialog;

// The period dialogs of the By Day, By Month, By Year and By Period entries.
struct Period
{
    // Aggregate initialization fills the fields in this order, so {D::Date, 0} gives the dialog
    // first and then the mode. Each constant below names its dialog; only the mode may be left
    // out.
    ReportDialog dialog;
    // Goes unchanged into the row's dateMode. The default 0 serves ByMonth, ByYear and ByRange; a
    // report that needs mode 1 or 2 is written as a row of its own further down.
    int dateMode = 0;
};
// The constants are shared between the report families, so changing a dialog or mode here changes
// it for each family that lists the constant.
const Period ByDay{D::Date, 0};
const Period ByMonth{D::Month};
const Period ByYear{D::Year};
const Period ByRange{D::Range};

// The summary-by-service procedure on the chosen period, before its report is loaded. The dates
// travel as dates; a day dialog gives the one day in both.
void RunSummaryService()
{
    // The dates are read when the procedure runs, not when the menu rows are built, since a row
    // keeps just a pointer to this function. The chosen period must therefore be in RG() before
    // prepare is called.
    const auto& rg = RG();
    // Without a valid end date the start date stands in: with only 5 March set, the procedure gets
    // 5 March twice, while 1 March and 31 March go through as they are.
    const QVariant to = rg.ReportDateTo.isValid() ? QVariant(rg.ReportDateTo) : QVariant(rg.ReportDateFrom);
    // The arguments go by position, start before end. Nothing is caught here, so an exception from
    // the call would reach whoever ran prepare.
    foundation::Db().callProc(QStringLiteral("PATIENT_DATA..ER_SummaryService"), {rg.ReportDateFrom, to});
}

// A report of the period menus: one entry per dialog.
void AddPeriodFamily(std::vector<ReportRow>& rows,
                     const std::vector<const char*>& entries,
                     const std::vector<Period>& periods,
                     const char* file,
                     const std::vector<ReportValue>& values,
                     const char* caption,
                     void (*prepare)() = nullptr)
{
    // Entries and periods are parallel lists: entry i opens dialog i. The loop counts by entries
    // and indexes periods unchecked, so periods must be at least as long. With the three
    // mnuProfServ names and {ByMonth, ByYear, ByRange}, i = 1 pairs mnuProfServYear with the year
    // dialog.
    for (size_t i = 0; i < entries.size(); ++i) {
        // File, values, caption and prepare are the same for the whole family; only entry, dialog
        // and mode change from row to row. Fields not named here keep ReportRow's defaults, and
        // the named ones must follow the order in which ReportRow declares them.
        rows.push_back({.entry = entries[i], .dialog = periods[i].dialog, .dateMode = periods[i].dateMode,
                        .file = file, .values = values, .caption = caption, .prepare = prepare});
    }
}

} // namespace

// Builds the table anew on each call and answers it by value. The rows only describe the reports:
// no dialog opens and no procedure runs until a caller acts on one of them.
std::vector<ReportRow> ReportRowsMenu()
{
    using namespace rv;
    std::vector<ReportRow> rows;
    // Rows made here name no dialog, so they keep ReportRow's default for it, and ListVisitNumber
    // is their one value. The lambda holds rows by reference and must not outlive this function.
    auto lab = [&rows](const char* entry, const char* file, const char* caption) {
        rows.push_back({.entry = entry, .file = file, .values = {ListVisitNumber}, .caption = caption});
    };
    lab("mnuLabChemistry", "LabChemistry.rpt", "LABORATORY RESULT CHEMISTRY");
    lab("mnuLabHematology", "LabHematology.rpt", "LABORATORY RESULT HEMATOLOGY");
    lab("mnuLabImmunoSerology", "LabImmunoSerology.rpt", "LABORATORY RESULT IMMUNOSEROLOGY");
    lab("mnuLabMicrobiology", "LabMicrobiology.rpt", "LABORATORY RESULT MICROBIOLOGY");
    lab("mnuLabMicroscopic", "LabMicroscopic.rpt", "LABORATORY RESULT MICROSCOPIC");
    // The certificate needs the same single value as the laboratory results, so it goes through
    // the same helper. Whether its menu entry can be seen is decided apart from this table, by
    // ShowMedicalCertificate in TailorMiddleRows.
    lab("mnuMedCert", "CertificateOutPatient.rpt", "MEDICAL CERTIFICATE");

    // Needs dateMode 1, which none of the Period constants carries, so it is a row of its own. The
    // caption here belongs to the report; the text of the menu entry may be replaced by
    // MnuErDeathCaption in TailorMiddleRows.
    rows.push_back({.entry = "mnuERDeath", .dialog = D::Date, .dateMode = 1,
                    .file = "ERDeath_24hrConfinedPatient.RPT", .values = {DateFrom, EmployeeCode},
                    .caption = "ER Death and 24hrs Stay"});

    // The order must match the order of the names in each family that uses this list: day, month,
    // year, period. Swapping two items would still compile but open the wrong dialog for an entry.
    const std::vector<Period> dayMonthYearPeriod{ByDay, ByMonth, ByYear, ByRange};
    // The suffix is the index into the period list, so mnuSubAbsconded_2 opens the year dialog.
    // All four entries load the same file and differ only in the period asked for.
    AddPeriodFamily(rows, {"mnuSubAbsconded_0", "mnuSubAbsconded_1", "mnuSubAbsconded_2", "mnuSubAbsconded_3"},
                    dayMonthYearPeriod, "ER Absconded.rpt", {DateFrom, DateTo}, "Absconded Report");
    AddPeriodFamily(rows, {"mnuSubEmployee_0", "mnuSubEmployee_1", "mnuSubEmployee_2", "mnuSubEmployee_3"},
                    dayMonthYearPeriod, "ER_Employees_Report.rpt", {DateFrom, DateTo}, "Report On Employees");
    AddPeriodFamily(rows, {"mnuPxRegDay", "mnuPxRegMonth", "mnuPxRegYear", "mnuPxRegPeriod"}, dayMonthYearPeriod,
                    "ER_Registry_Report_Tindel.rpt", {DateFrom, DateTo}, "Patient Registry Report");
    // This family has no day entry, so it brings its own list of three. With the shared list of
    // four, mnuProfServMonth would get the day dialog and the names after it would be off by one
    // too.
    AddPeriodFamily(rows, {"mnuProfServMonth", "mnuProfServYear", "mnuProfServPeriod"}, {ByMonth, ByYear, ByRange},
                    "ER_ProfServices_Report_Tindel.rpt", {DateFrom, DateTo}, "Report On Professional Services");
    AddPeriodFamily(rows, {"mnuRegionalDay", "mnuRegionalMonth", "mnuRegionalYear", "mnuRegionalPeriod"},
                    dayMonthYearPeriod, "Consultation Report.RPT", {DateFrom, DateTo, HospitalName, HospitalAddress},
                    "Consultation Report");
    // The values carry no dates: the period reaches this report only through RunSummaryService, so
    // dropping prepare would leave the chosen dates without effect. The mnuSummary row for sites
    // other than KUD uses the same file and procedure but passes both dates as well.
    AddPeriodFamily(rows, {"mnuSumServiceDay", "mnuSumServiceMonth", "mnuSumServiceYear", "mnuSumServicePeriod"},
                    dayMonthYearPeriod, "ERSummaryByService.RPT", {HospitalName, HospitalAddress},
                    "Summary By Service Report", RunSummaryService);
    AddPeriodFamily(rows, {"mnuTotalLengthDay", "mnuTotalLengthMonth", "mnuTotalLengthYear", "mnuTotalLengthPeriod"},
                    dayMonthYearPeriod, "Length Of Stay.RPT", {DateFrom, DateTo, HospitalName, HospitalAddress},
                    "Total Length of Stay at ER Report");

    // clang-format off
    const std::vector<ReportRow> more{
        {.entry = "mnuReplenishReport", .dialog = D::Date, .dateMode = 0, .file = "ReplenishmentReport.RPT",
         .values = {DateFrom, EmployeeCode}, .caption = "Replenishment Report (Medicines & Supplies)"},
        {.entry = "mnuTransferred", .dialog = D::Date, .dateMode = 1, .file = "Transferred.RPT",
         .values = {DateFrom, EmployeeCode}, .caption = "Transferred Patients Census Report"},
        {.entry = "mnuShiftERAdm", .dialog = D::Shift, .dialogCaption = "Enter Report Date for ER Daily Transaction",
         .file = "SummaryERAdmission.RPT", .values = {DateFrom, EmployeeCode, Text("S"), Shift},
         .caption = "Summary of ER Admission by Shift"},

        {.entry = "mnuPendingAll", .file = "List_Of_All_PendingRequest_ByAll_Station.Rpt", .values = {Text("")},
         .caption = "List of All Pending Requests By All Station"},
        {.entry = "mnuPendingStation", .file = "List_Of_All_PendingRequest_ByAll_Station.Rpt", .values = {StationID},
         .caption = "List of All Pending Requests By Station"},
        {.entry = "mnuProcedures", .file = "ListProcedures.RPT", .values = {Text("ER")},
         .caption = "List of Procedures and Supplies"},
        {.entry = "mnuProcMeds", .file = "ListProceduresMeds.RPT", .values = {HospitalName, HospitalAddress},
         .caption = "List of Clinical Procedures and Pharmacy", .groupTree = true},
        {.entry = "mnuRepTagOR", .file = "ERForOperation.RPT", .caption = "ER Discharge Report"},

        // Census by patient type: the letter tells the kind.
        {.entry = "mnuInpatient", .dialog = D::Range, .dialogCaption = "Enter Report Date for Census Report (Inpatient)",
         .file = "ER_Census_By_PatientType.RPT", .values = {DateFrom, DateTo, Text("I")},
         .caption = "Census Report - Inpatient"},
        {.entry = "mnuOutpatient", .dialog = D::Range, .dialogCaption = "Enter Report Date for Census Report (Outpatient)",
         .file = "ER_Census_By_PatientType.RPT", .values = {DateFrom, DateTo, Text("O")},
         .caption = "Census Report - Outpatient"},
        {.entry = "mnuWalkin", .dialog = D::Range, .dialogCaption = "Enter Report Date for Census Report (Walk-in Patient)",
         .file = "ER_Census_By_PatientType.RPT", .values = {DateFrom, DateTo, Text("W")},
         .caption = "Census Report - Walk-in Patient"},
        {.entry = "mnuPrivate", .dialog = D::Range, .dialogCaption = "Enter Report Date for Census Report (Private Patients)",
         .file = "ER_Census_By_PatientType.RPT", .values = {DateFrom, DateTo, Text("P")},
         .caption = "Census Report - Private Patients"},

        {.entry = "mnuLogbook", .dialog = D::Range, .dialogCaption = "Enter Report Date for Admission LogBook",
         .file = "DailyERLogbook.RPT", .values = {DateFrom, DateTo, EmployeeName}, .caption = "ER Admission LogBook)"},
        {.entry = "mnuMonthly", .dialog = D::Range, .dialogCaption = "Enter Report Date for Monthly Report",
         .file = "MonthlyReport.RPT", .values = {DateFrom, DateTo}, .caption = "Monthly Report"},
        {.entry = "mnuPerType", .dialog = D::Range,
         .dialogCaption = "Enter Report Date for ER Monthly Census For ER Admission Type",
         .file = "AdmissionType_Monthly_Report.RPT", .values = {DateFrom, DateTo},
         .caption = "ER Monthly Census For ER Admission Type"},
        {.entry = "mnuSummaryI", .dialog = D::Range, .dialogCaption = "Enter Report Date for Income Report",
         .file = "Nurse_Station_Income_Summary.RPT", .values = {DateFrom, DateTo, StationID, HospitalShowAmount},
         .caption = "Income Report (Summary)", .rightCode = "21",
         .refusal = "Sorry, you don't have access right to view Summary Income Report."},
        {.entry = "mnuTop10", .dialog = D::Range, .dialogCaption = "Enter Report Date for Leading Causes",
         .file = "ER_Top10_LeadingCauses.rpt", .values = {DateFrom, DateTo},
         .caption = "Top 10 Leading Causes of ER Cases"},
        {.entry = "mnuWaitingTime", .dialog = D::Range, .dialogCaption = "Enter Report Date for Patient Waiting Time",
         .file = "PxWaitingTime.RPT", .values = {DateFrom, DateTo, HospitalName, HospitalAddress},
         .caption = "ER Patient Waiting Time)"},
        // By service: the summary everywhere but at KUD, which prints the daily census per service.
        {.entry = "mnuSummary", .dialog = D::Range, .dialogCaption = "Enter Report Date for Summary By Service Report",
         .file = "ERSummaryByService.RPT", .values = {HospitalName, HospitalAddress, DateFrom, DateTo},
         .caption = "Summary By Service Report", .site = "!KUD", .prepare = RunSummaryService},
        {.entry = "mnuSummary", .dialog = D::Date, .dateMode = 1, .file = "ERCensusPerService.RPT",
         .values = {DateFrom, EmployeeCode}, .caption = "ER Daily Census Per Service", .site = "KUD"},
        {.entry = "mnuYearlyAdm", .dialog = D::Date, .dateMode = 2, .file = "SummaryERAdmission.RPT",
         .values = {DateFrom, EmployeeCode, Text("Y"), Text("")}, .caption = "Yearly Summary of ER Admission"},
        {.entry = "mnuRS", .file = "List_of_RequestOrders.Rpt", .values = {CurrentIdNumTrimmed, ListName},
         .caption = "", .groupTree = true},
    };
    // clang-format on
    rows.insert(rows.end(), more.begin(), more.end());
    // An entry name alone does not identify a row: mnuSummary stands in the table twice, once with
    // site "!KUD" and once with "KUD", each with its own dialog and file. A search through these
    // rows has to look at the site too.
    return rows;
}

} // namespace shell
