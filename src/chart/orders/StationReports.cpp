/*
 * Fills a grid with the station's active reports and opens the one the user picks. A double-click
 * or Enter runs LaunchRow, which takes the type code from the row and the patient from the
 * surrounding chart; LaunchStationReport checks the code and Launch chooses the report file and
 * its parameters. Some types first check a user right, ask for a period or run a stored procedure.
 * Station and hospital values come from foundation::G() and the period from shell::RG(), both
 * shared program-wide, so the period dialog must run before its dates are read.
 */
#include "chart/orders/StationReports.h"

#include "chart/ClinicalChart.h"
#include "db/Connection.h"
#include "foundation/CheckUserRight.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/SharedHelpers.h"
#include "shell/ReportCommands.h"
#include "shell/reports/ReportGlobals.h"
#include "shell/reports/ReportLoader.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/ListOffer.h"
#include "ui/MsgBox.h"

#include <QLineEdit>

namespace chart {

namespace {

const QString Notification = QStringLiteral("Notification");
const char* const IncomeCaption = "Enter Report Date for Income Report";

// Nothing is put between the folder and the file, so callers pass the path with its own leading
// backslash.
QString ReportPath(const char* file)
{
    return foundation::ProgramFolder() + QString::fromLatin1(file);
}

// Loads first, then shows. The values travel as a bare list without names, so their order in each
// call is all that ties them to the report.
void Show(const char* file, const QVariantList& values, const char* caption, bool groupTree)
{
    shell::LoadReport(ReportPath(file), values);
    shell::ShowReport(groupTree, QString::fromLatin1(caption), false, false, 125);
}

// True means stop: the right is missing and the user has already been told, so a caller just
// returns.
bool Refused(const char* right, const char* refusal)
{
    if (foundation::CheckUserRight(QString::fromLatin1(right)))
        return false;
    ui::MsgBox(QString::fromLatin1(refusal), ui::vbInformation, Notification);
    return true;
}

// The period dialog; false when it was closed without a period.
bool AskPeriod(shell::ReportDialog dialog, const char* caption = nullptr)
{
    shell::ReportRow row;
    row.dialog = dialog;
    row.dialogCaption = caption;
    if (!shell::AskReportPeriod(row))
        return false;
    // An accepted dialog still counts as cancelled unless both dates are valid, which lets Launch
    // pass them on unchecked.
    const shell::ReportGlobals& rg = shell::RG();
    return rg.ReportDateFrom.isValid() && rg.ReportDateTo.isValid();
}

// The comparison is exact: letter case and surrounding blanks in the configured code count.
bool Site(const char* code)
{
    return foundation::G().HospitalClientCode == QLatin1String(code);
}

// The chart that holds the list, or nullptr.
IClinicalChart* ChartOf(QWidget* widget)
{
    // The search starts at the widget itself and climbs through its parents, so the nearest
    // enclosing chart wins.
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* chart = dynamic_cast<IClinicalChart*>(w))
            return chart;
    }
    return nullptr;
}

// Expects 0 to 9 and does nothing for other numbers. Exceptions from the database or the report
// loader pass through to LaunchStationReport, which shows them.
void Launch(int type, const StationReportPatient& patient)
{
    const auto& g = foundation::G();
    // Held by reference, so the dates that AskPeriod stores later are the ones read through rg in
    // the cases below.
    const shell::ReportGlobals& rg = shell::RG();
    // The trimmed code goes to the procedures and into the printed station text; report parameters
    // get g.StationID as it stands.
    const QString station = g.StationID.trimmed();
    switch (type) {
    case 0:
        Show("\\Reports\\Diet_List.Rpt",
             {g.StationID, g.HospitalCompanyName.trimmed(), g.HospitalAddress.trimmed(),
              g.StationName.trimmed() + QStringLiteral(" - Diet List")},
             "Diet List", false);
        break;
    case 1: {
        // The census of the server's day, read just now: not of a day read long before.
        foundation::GetServerDate();
        const QDate day = foundation::G().ServerDateTime.date();
        // Must run before the report is loaded. The station goes to the procedure only; the report
        // is handed just the day.
        foundation::Db().callProc(QStringLiteral("PATIENT_DATA..sp_Adm_CensusByStation"), {day, station});
        Show("\\Reports\\CensusByStation_WUG.rpt", {day}, "Census Report by Station", false);
        break;
    }
    case 2: {
        foundation::GetServerDate();
        const QDate today = foundation::G().ServerDateTime.date();
        // Here the station comes before the day, the reverse of the census call.
        foundation::Db().callProc(QStringLiteral("STATION..Nurse_dischargeList"), {station, today});
        Show("\\Reports\\NurseDischargeReport.rpt",
             {g.StationName.trimmed(), g.HospitalCompanyName.trimmed(), g.HospitalAddress.trimmed()},
             "Discharged List", false);
        break;
    }
    case 3:
        // This site lists the orders of the chart's patient without asking for a period; the
        // others list the whole station for a chosen period.
        if (Site("QARV")) {
            Show("\\Reports\\List_of_RequestOrders.Rpt", {patient.idNum, patient.patientName},
                 "List of Request and Orders", true);
            break;
        }
        if (!AskPeriod(shell::ReportDialog::Range))
            return;
        Show("\\Reports\\List_Of_Proccess_Request_AllPatient.rpt",
             {rg.ReportDateFrom, rg.ReportDateTo, g.StationID, g.StationName}, "List of Request and Orders", true);
        break;
    case 4:
        Show("\\Reports\\Posted Medicines.rpt", {patient.idNum, g.HospitalShowAmount}, "Posted Medicines", false);
        break;
    case 5:
        Show("\\Reports\\Posted Supplies.rpt", {patient.idNum, g.HospitalShowAmount}, "Posted Supplies", false);
        break;
    case 6:
        // The site test is turned round compared with case 3: here it is QARV that gets the period
        // dialog, and the other sites print the current patient.
        if (!Site("QARV")) {
            Show("\\Reports\\List_Of_Proccess_Request_New.rpt", {patient.idNum, g.StationID},
                 "List of Processed Requests", false);
            break;
        }
        if (!AskPeriod(shell::ReportDialog::Range))
            return;
        // For a trimmed station code 3A the fourth value reads "STATION ( 3A )"; the fifth joins
        // both dates after "AS OF ".
        Show("\\Reports\\List_Of_Proccess_Request.rpt",
             {rg.ReportDateFrom, rg.ReportDateTo, g.StationID,
              QStringLiteral("STATION ( ") + station + QStringLiteral(" )"),
              QStringLiteral("AS OF ") + text::FormatDate(rg.ReportDateFrom) + QStringLiteral(" - ") +
                  text::FormatDate(rg.ReportDateTo)},
             "List of Processed Requests", false);
        break;
    case 7:
        // The same report file is used either way; this site passes the patient as a second value.
        if (Site("TELQ"))
            Show("\\Reports\\PatientDischargeNoticeStatus.RPT", {g.StationID, patient.idNum},
                 "Patient Discharge Notice Status", false);
        else
            Show("\\Reports\\PatientDischargeNoticeStatus.RPT", {g.StationID}, "Patient Discharge Notice Status",
                 false);
        break;
    case 8:
        // The right is checked before the period is asked, so a refused user never sees the
        // dialog. Case 9 keeps the same order with its own right.
        if (Refused("18", "Sorry, you don't have access right to view Detailed Income Report."))
            return;
        if (!AskPeriod(shell::ReportDialog::Range, IncomeCaption))
            return;
        Show("\\Reports\\Nurse_Station_Income_Detailed.rpt",
             {rg.ReportDateFrom, rg.ReportDateTo, g.StationID, g.HospitalShowAmount}, "Income Report (Detailed)",
             false);
        break;
    case 9:
        if (Refused("21", "Sorry, you don't have access right to view Summary Income Report."))
            return;
        if (!AskPeriod(shell::ReportDialog::Range, IncomeCaption))
            return;
        Show("\\Reports\\Nurse_Station_Income_Summary.rpt",
             {rg.ReportDateFrom, rg.ReportDateTo, g.StationID, g.HospitalShowAmount}, "Income Report (Summary)",
             false);
        break;
    default:
        break;
    }
}

void LaunchRow(ui::FlexGrid& grid)
{
    const int row = ui::TakenRow(grid);
    // Row 0 is the heading, so anything below 1 is no report.
    if (row < 1 || row >= grid.Rows())
        return;
    StationReportPatient patient;
    // Without a chart around the grid both patient fields stay empty and the report is still
    // launched.
    if (IClinicalChart* chart = ChartOf(&grid)) {
        patient.idNum = chart->ClinicalIdNum();
        patient.patientName = chart->ClinicalPatientName();
    }
    LaunchStationReport(grid.TextMatrix(row, 1), patient);
}

} // namespace

void LoadStationReportList(ui::FlexGrid& grid)
{
    grid.Clear();
    grid.SetFixedCols(1);
    grid.SetCols(4);
    grid.SetRows(2);
    grid.SetColWidth(0, 1);
    grid.SetColWidth(1, 0);
    grid.SetColWidth(2, 350);
    grid.SetColWidth(3, 5500);
    grid.SetTextMatrix(0, 3, QStringLiteral("Report Name"));
    // The blank second field is not copied: field 0 goes to column 1 and field 2 to column 3.
    const db::Recordset rs = foundation::Db().open(
        QStringLiteral("Select ReportType,'',ReportName [Report Name] From STATION..tbNurse_ReportList "
                       "Where RecordStatus=1 Order By ReportName"));
    const int count = rs.RecordCount();
    // One row is added for the heading: 5 reports give 6 rows. With none, 2 rows remain, the
    // heading and an empty line.
    grid.SetRows(count > 0 ? count + 1 : 2);
    int r = 1;
    for (const QVariantList& row : rs.Rows()) {
        grid.SetTextMatrix(r, 1, row.value(0).toString());
        grid.SetTextMatrix(r, 3, row.value(2).toString());
        grid.SetRowHeight(r, 280);
        ++r;
    }
    grid.setEnabled(count > 0);
    if (count > 0)
        grid.SetRow(1);
}

// The grid is the context object of both connections, so they end with it and the captured
// reference cannot outlive it.
void AttachStationReports(ui::FlexGrid& grid)
{
    QObject::connect(&grid, &ui::FlexGrid::DblClick, &grid, [&grid] { LaunchRow(grid); });
    QObject::connect(&grid, &ui::FlexGrid::KeyPress, &grid, [&grid](int& key) {
        // 13 is Enter. The key is cleared through the reference before the launch, which may open
        // dialogs of its own.
        if (key != 13)
            return;
        key = 0;
        LaunchRow(grid);
    });
    try {
        LoadStationReportList(grid);
    } catch (const std::exception& e) {
        grid.setEnabled(false);
        foundation::ShowErrorBox(e);
    }
}

void LaunchStationReport(const QString& reportType, const StationReportPatient& patient)
{
    const QString type = reportType.trimmed();
    // " 7 " is trimmed and becomes type 7, while "10" fails on its length. The explicit range also
    // keeps out non-ASCII digits, which digitValue() would accept.
    if (type.size() != 1 || type.at(0) < u'0' || type.at(0) > u'9')
        return;
    try {
        Launch(type.at(0).digitValue(), patient);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

} // namespace chart
