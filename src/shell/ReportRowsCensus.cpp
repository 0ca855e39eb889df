/*
 * Builds table rows for the report commands as plain data; nothing is printed or asked here. Small
 * functions return the parameter lists that several rows share, ReportRowsCensus writes out the
 * single commands, and AddPeriodGroup then appends the commands that come in sets of four.
 * RunReportRow later reads a row, shows its dialog and turns its values into the report's
 * parameters, in the order listed. No row here has a site or a setting, so each one holds always,
 * and a second row for the same entry placed after it would not be reached.
 */
#include "shell/ReportCommands.h"

// The report commands for the ER's census, admissions, discharges, dead-on-arrival and expired
// patients, income, audit and monthly censuses. Which entries show where is the menu set-up's
// business; every entry here prints one report wherever it is shown.
namespace shell {

namespace {

using D = ReportDialog;

// A row stores the pointer and not a copy of the text, so captions, file names and entries must
// live as long as the table does. String literals do.
constexpr const char* DailyCensusCaption = "Enter Report Date for Census Report";
// Shared by the income rows and by the equipment charges row, so a new wording changes all of
// those dialogs.
constexpr const char* IncomeDateCaption = "Enter Report Date for Income Report";
constexpr const char* HmoArCaption = "Enter Report Date for Census Report (HMO Patients) for AR";

// These are markers and not dates: ReportValues replaces them when the command runs, after the
// dialog has been answered. The table can therefore be built once and used for every period.
std::vector<ReportValue> Period()
{
    return {rv::DateFrom, rv::DateTo};
}

// A date and the user who asks: the month-mode and one-day commands.
std::vector<ReportValue> DateAndUser()
{
    // One date serves both uses: in month mode the dialog still leaves a single start date, and
    // the report receives that with the employee code of the logged-in user.
    return {rv::DateFrom, rv::EmployeeCode};
}

// The name comes before the address here. The MonthlyCensus.RPT rows want the address first and
// the dates last, so they spell out their own list and cannot use this one.
std::vector<ReportValue> PeriodAndHospital()
{
    return {rv::DateFrom, rv::DateTo, rv::HospitalName, rv::HospitalAddress};
}

// The first four values match PeriodAndHospital, and the title follows as the fifth. The mnuAudit
// row for Audit_report.RPT in ReportRowsMain.cpp spells out the same five values, so a change to
// that report's parameters has to be made in both places.
std::vector<ReportValue> AuditDetail()
{
    return {rv::DateFrom, rv::DateTo, rv::HospitalName, rv::HospitalAddress, rv::Text("ER AUDIT REPORT")};
}

// The same five kinds of value as AuditDetail in another order: the start date is first there and
// fourth here. The lists cannot be exchanged, since the report takes its values by position.
std::vector<ReportValue> AuditSummary()
{
    return {rv::HospitalName, rv::HospitalAddress, rv::Text("MONTHLY ER REPORT"), rv::DateFrom, rv::DateTo};
}

// The four commands of a By Day / By Month / By Year / By Period group: one report, one list.
void AddPeriodGroup(std::vector<ReportRow>& rows,
                    const char* const (&entries)[4],
                    const char* file,
                    const std::vector<ReportValue>& values,
                    const char* caption)
{
    // Dialogs and entries are matched by index, so every entry array must run day, month, year,
    // period. For example, ExpiredEntries[1] is "mnuExpiredMonth" and gets D::Month, while
    // ExpiredEntries[3] gets D::Range.
    const D dialogs[4] = {D::Date, D::Month, D::Year, D::Range};
    // The parameter is a reference to an array of exactly four, so an array of another length does
    // not compile and the loop cannot run past it. Each row gets its own copy of `values`. The
    // mode matters for the first row alone, where 0 asks for a day; the range dialog keeps its own
    // caption because none is set.
    for (int i = 0; i < 4; ++i)
        rows.push_back({.entry = entries[i],
                        .dialog = dialogs[i],
                        .dateMode = 0,
                        .file = file,
                        .values = values,
                        .caption = caption});
}

// These names are compared as text with the menu's object names. A misspelt one still compiles,
// but its row is then never found for the entry.
constexpr const char* const DoaEntries[4] = {"mnuDOADay", "mnuDOAMonth", "mnuDOAYear", "mnuDOAPeriod"};
constexpr const char* const AdmEntries[4] = {"mnuERAdmDay", "mnuERAdmMonth", "mnuERAdmYear", "mnuERAdmPeriod"};
constexpr const char* const DcrEntries[4] = {
    "mnuERDischargesDay", "mnuERDischargesMonth", "mnuERDischargesYear", "mnuERDischargesPeriod"};
constexpr const char* const ExpiredEntries[4] = {
    "mnuExpiredDay", "mnuExpiredMonth", "mnuExpiredYear", "mnuExpiredPeriod"};
// The entries of this group print the CSSR consumption report; the income reports proper are the
// single rows with a right code further down.
constexpr const char* const IncomeEntries[4] = {"mnuIncomeDay", "mnuIncomeMonth", "mnuIncomeYear", "mnuIncomePeriod"};
constexpr const char* const AuditDetailEntries[4] = {
    "mnuQARVAuditDetailedDay", "mnuQARVAuditDetailedMonth", "mnuQARVAuditDetailedYear", "mnuQARVAuditDetailedPeriod"};
constexpr const char* const AuditSummaryEntries[4] = {
    "mnuQARVAuditSummaryDay", "mnuQARVAuditSummaryMonth", "mnuQARVAuditSummaryYear", "mnuQARVAuditSummaryPeriod"};

// Differs from the next text by one comma. The new-format detailed report shows this one;
// mnuDetailed and the old-format detailed report show the other. All three ask for right "18".
constexpr const char* DetailedRefusalComma = "Sorry, you don't have access right to view Detailed Income Report.";
constexpr const char* DetailedRefusal = "Sorry you don't have access right to view Detailed Income Report.";
// Shown by both summary income reports, new and old format, which ask for right "21" and not "18".
constexpr const char* SummaryRefusal = "Sorry, you don't have access right to view Summary Income Report.";

} // namespace

// Designated initializers must follow the order of the fields in ReportRow, and fields left out
// keep their defaults, such as a zoom of 125 and no right to check. Where a letter repeats the
// dialog's choice, both must change together: the OPD summaries pair mode 0 with "D", 1 with "M"
// and 2 with "Y". A shift value is filled in like a date: if the user picks the second shift for
// mnuERAdmissionRec, the report receives the date, the employee code, "S" and "2".
std::vector<ReportRow> ReportRowsCensus()
{
    // clang-format off
    std::vector<ReportRow> rows = {
        // Census: admissions and consultations share one file, told apart by the third value.
        {.entry = "mnuDailyAdmission", .dialog = D::Range, .dialogCaption = DailyCensusCaption,
         .file = "ER_Daily_Admission_Census.RPT", .values = {rv::DateFrom, rv::DateTo, rv::Integer(1)},
         .caption = "Daily Census Report"},
        {.entry = "mnuDailyConsultation", .dialog = D::Range, .dialogCaption = DailyCensusCaption,
         .file = "ER_Daily_Admission_Census.RPT", .values = {rv::DateFrom, rv::DateTo, rv::Integer(2)},
         .caption = "Daily Census Report"},
        {.entry = "mnuDailyWalkin", .dialog = D::Range, .dialogCaption = DailyCensusCaption,
         .file = "ER_Daily_WalkIn_Census.RPT", .values = {rv::DateFrom, rv::DateTo, rv::Integer(3)},
         .caption = "Daily Census Report"},

        {.entry = "mnuERLOATxn", .dialog = D::Date, .dateMode = 0, .file = "DailyMonitorERLOATransaction.RPT",
         .values = DateAndUser(), .caption = "Daily Monitoring of ER/LOA Transactions"},
        {.entry = "mnuDOA", .dialog = D::Date, .dateMode = 1, .file = "DeadonArrival.RPT", .values = DateAndUser(),
         .caption = "Dean on Arrival Census Report"},
        {.entry = "mnuEquipment", .dialog = D::Range, .dialogCaption = IncomeDateCaption,
         .file = "EquipmentPostCharge.RPT", .values = {rv::DateFrom, rv::DateTo, rv::Text(""), rv::Text("EQ")},
         .caption = "Equipment Charges (EQ)"},
        {.entry = "mnuERAdmissionRec", .dialog = D::Shift,
         .dialogCaption = "Enter Report Date for ER Admission Record", .file = "ERAdmissionRecord.RPT",
         .values = {rv::DateFrom, rv::EmployeeCode, rv::Text("S"), rv::Shift}, .caption = "ER Admission Record"},
        {.entry = "mnuERAdmType", .dialog = D::Date, .dateMode = 1, .file = "ERCensusPerType.RPT",
         .values = DateAndUser(), .caption = "ER Daily Census Per Service"},
        {.entry = "mnuERByHMO", .dialog = D::Date, .dateMode = 1, .file = "ERCensusPerHMO.RPT",
         .values = DateAndUser(), .caption = "ER Daily Census by HMO/Company."},
        // The dialog sets no end date: the second value is always empty.
        {.entry = "mnuERDaily", .dialog = D::Shift, .dialogCaption = "Enter Report Date for ER Daily Transaction",
         .file = "DailyERTransaction.RPT", .values = {rv::DateFrom, rv::DateTo, rv::Shift},
         .caption = "ER Daily Transaction"},
        {.entry = "mnuDischargereport", .dialog = D::Range,
         .dialogCaption = "Enter Report Date for Daily Discharge Report", .file = "ERDischargeReport.RPT",
         .values = Period(), .caption = "ER Discharge Report"},
        {.entry = "mnuDOHMonthly", .dialog = D::Date, .dateMode = 1, .file = "DOHMonthlySummary.RPT",
         .values = DateAndUser(), .caption = "ER DOH Monthly Census"},
        {.entry = "mnuEROPDLogbook", .dialog = D::Range, .dialogCaption = "Enter Report Date for Admission LogBook",
         .file = "DailyOPDLogbook.RPT", .values = Period(), .caption = "ER OPD LogBook)"},
        {.entry = "mnuERByService", .dialog = D::Range,
         .dialogCaption = "Enter Report Date for ER Census By Service(Detailed)",
         .file = "ERLogbookDetailedByService.RPT", .values = Period(), .caption = "ER Census By Service"},
        {.entry = "mnuDetailed", .dialog = D::Range, .dialogCaption = IncomeDateCaption,
         .file = "Nurse_Station_Income_Detailed.RPT",
         .values = {rv::DateFrom, rv::DateTo, rv::StationID, rv::HospitalShowAmount},
         .caption = "Income Report (Detailed)", .rightCode = "18", .refusal = DetailedRefusal},

        // Summaries: the OPD summary asks for a day, a month or a year; the diagnosis summary
        // always for a full date.
        {.entry = "mnuEROPDDaily", .dialog = D::Date, .dateMode = 0, .file = "SummaryEROPDPatients.RPT",
         .values = {rv::DateFrom, rv::EmployeeCode, rv::Text("O"), rv::Text("D")},
         .caption = "Daily Summary of ER OPD Patients"},
        {.entry = "mnuEROPDMonthly", .dialog = D::Date, .dateMode = 1, .file = "SummaryEROPDPatients.RPT",
         .values = {rv::DateFrom, rv::EmployeeCode, rv::Text("O"), rv::Text("M")},
         .caption = "Monthly Summary of ER OPD Patients"},
        {.entry = "mnuEROPDYearly", .dialog = D::Date, .dateMode = 2, .file = "SummaryEROPDPatients.RPT",
         .values = {rv::DateFrom, rv::EmployeeCode, rv::Text("O"), rv::Text("Y")},
         .caption = "Yearly Summary of ER OPD Patients"},
        {.entry = "mnuERDiagnosisDaily", .dialog = D::Date, .dateMode = 0, .file = "SummaryERDiagnosis.RPT",
         .values = {rv::DateFrom, rv::EmployeeCode, rv::Text("D"), rv::Text("")},
         .caption = "Daily Summary of ER Patient's Diagnosis"},
        {.entry = "mnuERDiagnosisMonthly", .dialog = D::Date, .dateMode = 0, .file = "SummaryERDiagnosis.RPT",
         .values = {rv::DateFrom, rv::EmployeeCode, rv::Text("M"), rv::Text("")},
         .caption = "Monthly Summary of ER Patient's Diagnosis"},
        {.entry = "mnuERDiagnosisYearly", .dialog = D::Date, .dateMode = 0, .file = "SummaryERDiagnosis.RPT",
         .values = {rv::DateFrom, rv::EmployeeCode, rv::Text("Y"), rv::Text("")},
         .caption = "Yearly Summary of ER Patient's Diagnosis"},

        {.entry = "mnuDischargeNoticeStatus", .file = "PatientDischargeNoticeStatus.RPT", .values = {rv::Text("")},
         .caption = "Patient Discharge Notice Status", .zoom = 100},

        // Census by patient type, for accounts receivable: the address comes before the name.
        {.entry = "mnuHMO", .dialog = D::Range, .dialogCaption = "Enter Report Date for Census Report (HMO Patient)",
         .file = "ER_Census_By_PatientType.RPT", .values = {rv::DateFrom, rv::DateTo, rv::Text("H")},
         .caption = "Census Report - HMO Patient"},
        {.entry = "mnuHMOARDetailed", .dialog = D::Range, .dialogCaption = HmoArCaption, .file = "MonthlyCensus.RPT",
         .values = {rv::HospitalAddress, rv::HospitalName, rv::Text("D"), rv::Text("H"), rv::DateFrom, rv::DateTo},
         .caption = "Census Report"},
        {.entry = "mnuHMOARSummary", .dialog = D::Range, .dialogCaption = HmoArCaption, .file = "MonthlyCensus.RPT",
         .values = {rv::HospitalAddress, rv::HospitalName, rv::Text("S"), rv::Text("H"), rv::DateFrom, rv::DateTo},
         .caption = "Census Report"},
        {.entry = "mnuInactiveDR", .file = "ListDoctors.RPT", .values = {rv::Text("I")},
         .caption = "List of Inactive Doctors"},

        {.entry = "mnuIPDMonthly", .dialog = D::Date, .dateMode = 1, .file = "ERIPDMonthlyCensus.RPT",
         .values = {rv::DateFrom, rv::EmployeeCode, rv::Text("I"), rv::Text("M")}, .caption = "ER Monthly Census (IPD)"},
        {.entry = "mnuMedicolegal", .dialog = D::Date, .dateMode = 1, .file = "MedicoLegalCensus.RPT",
         .values = DateAndUser(), .caption = "Medico-Legal Cases"},
        {.entry = "mnuMonthlyAdm", .dialog = D::Date, .dateMode = 1, .file = "SummaryERAdmission.RPT",
         .values = {rv::DateFrom, rv::EmployeeCode, rv::Text("M"), rv::Text("")},
         .caption = "Monthly Summary of ER Admission"},

        // Income in the new and the old format, each behind its right.
        {.entry = "mnuNewIncomeDetailed", .dialog = D::Range, .dialogCaption = IncomeDateCaption,
         .file = "ProcedureCountTRUZ.rpt", .values = {rv::DateFrom, rv::DateTo, rv::StationID},
         .caption = "Income Report (Detailed)", .rightCode = "18", .refusal = DetailedRefusalComma},
        {.entry = "mnuOldIncomeDetailed", .dialog = D::Range, .dialogCaption = IncomeDateCaption,
         .file = "Nurse_Station_Income_Detailed.RPT",
         .values = {rv::DateFrom, rv::DateTo, rv::StationID, rv::HospitalShowAmount},
         .caption = "Income Report (Detailed)", .rightCode = "18", .refusal = DetailedRefusal},
        {.entry = "mnuNewIncomeSummary", .dialog = D::Range, .dialogCaption = IncomeDateCaption,
         .file = "IncomeReportTRUZ.rpt", .values = {rv::DateFrom, rv::DateTo, rv::StationID},
         .caption = "Income Report (Summary)", .rightCode = "21", .refusal = SummaryRefusal},
        {.entry = "mnuOldIncomeSummary", .dialog = D::Range, .dialogCaption = IncomeDateCaption,
         .file = "Nurse_Station_Income_Summary.RPT",
         .values = {rv::DateFrom, rv::DateTo, rv::StationID, rv::HospitalShowAmount},
         .caption = "Income Report (Summary)", .rightCode = "21", .refusal = SummaryRefusal},

        {.entry = "mnuQARVTotalStayDays", .dialog = D::Date, .dateMode = 0, .file = "LengthOfStayDays.rpt",
         .values = PeriodAndHospital(), .caption = "Total Length of Stay (Days) at ER Report"},
    };
    // clang-format on

    AddPeriodGroup(rows, DoaEntries, "DOA_Repor.rpt", Period(), "Dead-on-Arrival Report");
    // The By Day entry of the group carries its own caption.
    for (ReportRow& row : rows) {
        // Both sides are wrapped because `==` on two plain character pointers would compare
        // addresses and not text. The search must come after the group has been added, or there
        // would be no row to change; the month, year and period rows keep the group's caption.
        if (QLatin1String(row.entry) == QLatin1String("mnuDOADay"))
            row.caption = "Dead-on-Arrial Report";
    }
    // One caption serves all four periods, so the viewer's title is the same whether a day or a
    // year was asked for.
    AddPeriodGroup(rows, AdmEntries, "ER_Census_Report_New.RPT", Period(), "Daily Census Report");
    AddPeriodGroup(rows, DcrEntries, "ER_Discharges_Report_New.RPT", Period(), "Discharges Report");
    // The file name contains a space and is used as it stands, so it must match the file in the
    // "Reports" folder exactly.
    AddPeriodGroup(rows, ExpiredEntries, "Expired Patient.RPT", Period(), "Report On Expired Patient");
    // Besides the period this report takes the hospital's name and address, unlike the four groups
    // above, which pass the two dates alone.
    AddPeriodGroup(rows, IncomeEntries, "Cssr ConsumptionReport.rpt", PeriodAndHospital(), "CSSR Consumption Report");
    // The two audit groups differ in file and in value order, so each list must stay with its own
    // report.
    AddPeriodGroup(rows, AuditDetailEntries, "Audit_report.RPT", AuditDetail(), "Audit Report");
    AddPeriodGroup(rows, AuditSummaryEntries, "Monthly_Report.RPT", AuditSummary(), "Monthly Report");
    // The seven groups add 28 rows after the single ones. ReportRowFor takes the first row that
    // holds, so the order would begin to matter if an entry were given a second row.
    return rows;
}

} // namespace shell
