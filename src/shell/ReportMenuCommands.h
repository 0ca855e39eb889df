#pragma once

#include <QString>
#include <QVariantList>

#include <vector>

// The report and inquiry menu commands that print one report each (laboratory results,
// certificates, registry, statistics, census, ledger, request status), the few that do more
// (summary by service, diagnosis per service, data sheet, trauma diagram, statement of
// account), and the table of rows they run from.
namespace shell {

class MainCommands;
class mdiERMenu;

// How a command asks for its period.
enum class PeriodDialog
{
    None,      // no dialog: a patient, or nothing at all
    Range,     // frmReport with the row's caption
    Day,       // frmReportDate in the mode it was left in
    DateMode0, // frmReportDate set to day
    DateMode1, // frmReportDate set to month
    DateMode2, // frmReportDate set to year
    Month,     // frmReportMonth
    Year,      // frmReportYear
    Shift,     // frmReportRange with the row's caption: a date and a shift
};

// One value of a row's parameter list.
struct ReportArg
{
    enum Kind
    {
        DateFrom, // the period's first day, as a date
        DateTo,   // its last day, as a date
        HospitalName,
        HospitalAddress,
        EmployeeCode,
        EmployeeName,
        StationID,
        ShowAmount, // the hospital's show-amount flag
        Shift,      // "1" to "3"
        Text,       // the fixed text of the row
        ListVisit,  // column 2 of the patient list's current row, as the list gives it
        ListName,   // column 3 of that row
        CurrentIdNum, // the current patient's visit number, trimmed
    };
    Kind kind;
    const char* text = "";
};

// A command of the table: what it checks, asks, opens and shows.
struct MenuReportRow
{
    const char* entry;           // menu entry (objectName)
    const char* site = nullptr;  // client site the row is for; "!KUD" every site but KUD; null any
    PeriodDialog dialog = PeriodDialog::None;
    const char* dialogCaption = nullptr;
    const char* file = nullptr;  // "\Reports\..." below the program folder
    std::vector<ReportArg> args = {};
    const char* caption = "";
    bool groupTree = false;
    bool needsPatient = false;   // refuses an empty visit number
    const char* right = nullptr; // right code, with its refusal text
    const char* refusal = nullptr;
    bool summaryService = false; // runs the summary-by-service procedure on the period first
};

// The rows of the report and inquiry menus.
const std::vector<MenuReportRow>& MenuReportRows();

// The row an entry runs at the site; null when none.
const MenuReportRow* MenuReportRowFor(const QString& entry, const QString& site);

// The message a command that needs a patient shows when none is chosen.
inline constexpr const char* NoPatientText = "Please choose a patient in the ER patient list first.";

// Runs one row: right, dialog, silent stop, parameters, LoadReport, ShowReport. Errors are the
// caller's (MainCommands::Run shows the error box).
void RunMenuReportRow(const MenuReportRow& row, mdiERMenu* window);

// The parameter list a row builds from the current values.
QVariantList MenuReportValues(const MenuReportRow& row, mdiERMenu* window);

// Binds every command of the table and the odd ones to their entries.
void BindReportMenuCommands(MainCommands& commands, mdiERMenu& window);

} // namespace shell
