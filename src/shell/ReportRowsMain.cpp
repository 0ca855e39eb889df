/*
 * Builds table rows for report commands as plain data, which RunReportRow later carries out:
 * dialog first, then the values, then the report. Most rows are complete in themselves; the age
 * reports share a file name, a caption and the list from AgeValues. Rows that print for a patient
 * show no dialog and take their numbers from the current patient or from the patient list's row,
 * and RunReportRow refuses them when the visit number is empty. One entry, mnuAudit, has two rows,
 * and their order decides which report is printed.
 */
#include "shell/ReportCommands.h"

// The report commands for age of patient, audit, census, confinement, packages, doctors and
// demography, and the patient forms of the pop-up menu. Which entries show where is the menu
// set-up's business; a site here only picks the report a command prints there.
namespace shell {

namespace {

// Five rows print this file and differ in the dialog that supplies the period. The name is
// relative to the "Reports" folder and includes its spaces, so renaming the file means changing it
// here once.
constexpr const char* AgeOfPatient = "Age Of Patient.RPT";
// The viewer's caption for those five rows. The in-patient age report uses the same value list but
// has a file and a caption of its own.
constexpr const char* AgeCaption = "Age Of Patient Report";
// The range dialog's caption for the general and the specialization census. The company census
// names its patients in the caption and so has its own text.
constexpr const char* CensusDateCaption = "Enter Report Date for Census Report";

using D = ReportDialog;

// Start date, end date, hospital name and hospital address, for the five age-of-patient rows and
// the in-patient one. A value added here reaches both report files, so both must accept it in the
// same position.
std::vector<ReportValue> AgeValues()
{
    // The entries are kinds of value and not the values themselves. ReportValues fills in the
    // dates and the hospital when the command runs, so rows built before any dialog was shown
    // still pass the period the user chose.
    return {rv::DateFrom, rv::DateTo, rv::HospitalName, rv::HospitalAddress};
}

} // namespace

// The KUD row of mnuAudit must stay above the plain one: the first row that holds runs, and a row
// without a site holds everywhere, so in reverse order the KUD layout would never print. Rows with
// `reportDay` offer the day in progress since six: at five in the morning on the 10th the dialog
// offers the 9th, at seven the 10th. The specialization census fills two lists, three values for
// the report and the two dates again for its subreport "Sub". mnuCurrentlyConfined asks nothing
// and passes the server's date as both start and end.
std::vector<ReportRow> ReportRowsMain()
{
    // clang-format off
    return {
        {.entry = "mnu24HourCensus", .dialog = D::Date, .dateMode = 0, .reportDay = true,
         .file = "24HrCensus.RPT",
         .values = {rv::DateFrom, rv::EmployeeCode}, .caption = "ER 24-Hour Census Report"},

        // Age of patient, by day, month, year and period, and the same report under ER Census.
        {.entry = "mnuAOPDay", .dialog = D::Date, .dateMode = 0, .file = AgeOfPatient, .values = AgeValues(),
         .caption = AgeCaption},
        {.entry = "mnuAOPMonth", .dialog = D::Month, .file = AgeOfPatient, .values = AgeValues(), .caption = AgeCaption},
        {.entry = "mnuAOPYear", .dialog = D::Year, .file = AgeOfPatient, .values = AgeValues(), .caption = AgeCaption},
        {.entry = "mnuAOPPeriod", .dialog = D::Range, .file = AgeOfPatient, .values = AgeValues(), .caption = AgeCaption},
        {.entry = "mnuAge", .dialog = D::Range, .dialogCaption = "Enter Report Date for Age Of Patient Report",
         .file = AgeOfPatient, .values = AgeValues(), .caption = AgeCaption},

        // Audit: the cardiology layout at KUD, the ER's elsewhere.
        {.entry = "mnuAudit", .dialog = D::Range, .dialogCaption = "Enter Report Date for Audit Report",
         .file = "CardioAuditReport.RPT", .values = {rv::DateFrom, rv::DateTo}, .caption = "Audit Report",
         .site = "KUD"},
        {.entry = "mnuAudit", .dialog = D::Range, .dialogCaption = "Enter Report Date for Audit Report",
         .file = "Audit_report.RPT",
         .values = {rv::DateFrom, rv::DateTo, rv::HospitalName, rv::HospitalAddress, rv::Text("ER AUDIT REPORT")},
         .caption = "Audit Report"},

        {.entry = "mnuAdmCensus", .file = "CensusAllPatient_WUG.RPT", .values = {rv::ServerDate, rv::Text("")},
         .caption = "Census Report - All Patients "},
        {.entry = "mnuCensusStat", .dialog = D::Range, .dialogCaption = CensusDateCaption,
         .file = "ER_Census_Stat.RPT", .values = {rv::DateFrom, rv::DateTo}, .caption = "Census Report"},
        {.entry = "mnuCensusBySpecialization", .dialog = D::Range, .dialogCaption = CensusDateCaption,
         .file = "MonthlyERCensus_BySpecialization.rpt", .values = {rv::DateFrom, rv::DateTo, rv::EmployeeName},
         .caption = "Monthly Census Report By Specialization", .subreport = "Sub",
         .subreportValues = {rv::DateFrom, rv::DateTo}},
        {.entry = "mnuCompany", .dialog = D::Range,
         .dialogCaption = "Enter Report Date for Census Report (Company Patients)",
         .file = "ER_Census_By_PatientType.RPT", .values = {rv::DateFrom, rv::DateTo, rv::Text("C")},
         .caption = "Census Report - Company Patients"},
        {.entry = "mnuCensusQARV", .dialog = D::Date, .dateMode = 0, .reportDay = true,
         .file = "ER_GrandCensus_Report_New_Tindel.RPT",
         .values = {rv::EmployeeName, rv::DateFrom}, .caption = "Daily Census Report"},

        // Comparative statistics: the first day of the month or year only.
        {.entry = "mnuComparativeMonth", .dialog = D::Month, .file = "ER Comparative Annual Report_Month.rpt",
         .values = {rv::DateFrom}, .caption = "Comparative Annual Report"},
        {.entry = "mnuComparativeYear", .dialog = D::Year, .file = "ER Comparative Annual Report.rpt",
         .values = {rv::DateFrom}, .caption = "Comparative Annual Report"},

        // Confined patients: one file, told apart by the last value.
        {.entry = "mnuCurrentlyConfined", .file = "ConfinedPX.RPT",
         .values = {rv::ServerDate, rv::ServerDate, rv::Text("0")}, .caption = "Currently Confined Patients"},
        {.entry = "mnuConfinementDate", .dialog = D::Range, .dialogCaption = "Enter Report Date",
         .file = "ConfinedPX.RPT", .values = {rv::DateFrom, rv::DateTo, rv::Text("1")},
         .caption = "Confined Patients"},

        {.entry = "mnuPackage_0", .dialog = D::Range,
         .dialogCaption = "Enter Report Date for ER Packages Census Report (Detailed)",
         .file = "PackageReport_Detailed.RPT", .values = {rv::DateFrom, rv::DateTo, rv::Text("E")},
         .caption = "ER Packages Census Report (Detailed)"},
        {.entry = "mnuPackage_1", .dialog = D::Range,
         .dialogCaption = "Enter Report Date for ER Packages Census Report (Summary)",
         .file = "PackageReport_Summary.RPT", .values = {rv::DateFrom, rv::DateTo, rv::Text("E")},
         .caption = "ER Packages Census Report (Summary)"},
        {.entry = "mnuDoctorCensusperPatient", .dialog = D::Range,
         .dialogCaption = "Enter Report Date for ER Doctor's Census per Patient Report", .file = "ReportDoctor.RPT",
         .values = {rv::DateFrom, rv::DateTo}, .caption = "ER Doctor's Census per Patient Report"},
        {.entry = "mnuActiveDR", .file = "ListDoctors.RPT", .values = {rv::Text("A")},
         .caption = "List of Active Doctors"},
        {.entry = "mnuDemography", .dialog = D::Range,
         .dialogCaption = "Enter Report Date for ER Summary Of Demography Report",
         .file = "SummaryOfDemography.RPT", .values = {rv::DateFrom, rv::DateTo},
         .caption = "ER Summary Of Demography Report"},
        {.entry = "mnuAgeAdm", .dialog = D::Range, .dialogCaption = "Enter Report Date for Age Of In Patient Report",
         .file = "AgeOfInPatient.RPT", .values = AgeValues(), .caption = "Age Of In Patient Report"},
        {.entry = "mnuDailyAdm", .dialog = D::Date, .dateMode = 0, .file = "SummaryERAdmission.RPT",
         .values = {rv::DateFrom, rv::EmployeeCode, rv::Text("D"), rv::Text("")},
         .caption = "Daily Summary of ER Admission"},

        // Patient forms of the pop-up menu: the patient the list's right click chose.
        {.entry = "mnuAcknowledgement", .file = "AcknowledgementForm.rpt", .values = {rv::CurrentIdNum},
         .caption = "Acknowledgement Form"},
        {.entry = "mnuAuthorizationForm", .file = "AuthorizationForm.rpt", .values = {rv::CurrentIdNum},
         .caption = "Authorization Form"},
        {.entry = "mnuAuthorizationSurgicalForm", .file = "AuthorizationForm.rpt", .values = {rv::CurrentIdNum},
         .caption = "Authorization Form"},
        {.entry = "mnuBurnAdult", .file = "BurnAssessmentAdult.rpt", .values = {rv::ListVisitNumber},
         .caption = "Burn Assessment - Adult"},
        {.entry = "mnuBurnPedia", .file = "BurnAssessmentPedia.rpt", .values = {rv::ListVisitNumber},
         .caption = "Burn Assessment - Pedia"},
        {.entry = "mnuBurnChart", .file = "BurnChart.rpt", .values = {rv::ListVisitNumber}, .caption = "Burn Chart"},
        {.entry = "mnuClinicalHistory", .file = "ClinicalHistory.RPT", .values = {rv::ListVisitNumber},
         .caption = "Clinical History"},
        {.entry = "mnuConsultationSheet", .file = "ConsultationSheet.rpt", .values = {rv::ListVisitNumber},
         .caption = "ER Consultation Sheet"},
        {.entry = "mnuCSF", .file = "CSFComplete.rpt", .values = {rv::CurrentIdNum, rv::Text("")},
         .caption = "PhilHealth CSF"},
        {.entry = "mnuWristBand", .file = "WristbandER.RPT", .values = {rv::CurrentHospNum, rv::CurrentIdNum},
         .caption = "Print Wrist Band"},
        {.entry = "mnuRulesandRegulations", .file = "RulesAndRegulations.rpt", .values = {rv::CurrentIdNum},
         .caption = "Rules and Regulations"},
    };
    // clang-format on
}

} // namespace shell
