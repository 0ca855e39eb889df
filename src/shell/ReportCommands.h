#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

// The report commands of the main window's menus "R&eports" and "&Inquiry" and of the toolbar's
// drop-down: one row each, all run by RunReportRow. A command with steps of its own (more than
// a dialog, a list of values and a report) is a row whose `odd` function runs instead.
namespace shell {

class MainCommands;

// The period dialog a command shows first.
enum class ReportDialog
{
    None,
    Range, // frmReport: start and end date; `dialogCaption` set, or the dialog's own
    Date,  // frmReportDate: one date; `dateMode` 0 day, 1 month, 2 year (always set)
    Month, // frmReportMonth: first and last day of a month
    Year,  // frmReportYear: first and last day of a year
    Shift, // frmReportRange: one date and a shift; `dialogCaption` set
};

// One value of a report's parameter list.
struct ReportValue
{
    enum class Kind
    {
        DateFrom,   // the period's start, as a date
        DateTo,     // the period's end, as a date
        Shift,      // "1", "2" or "3"
        ServerDate, // the server's date, read just before
        HospitalName,
        HospitalAddress,
        HospitalShowAmount, // the hospital's flag that amounts are shown, as a Boolean
        EmployeeCode,       // of the logged-in user
        EmployeeName,
        StationID,      // "ER"
        CurrentHospNum, // of the current patient
        CurrentIdNum,
        CurrentIdNumTrimmed,
        ListVisitNumber, // the visit number of the patient list's current row
        ListName,        // the patient name of that row
        Text,            // `text`
        Integer,         // `number`
    };
    Kind kind = Kind::Text;
    const char* text = "";
    int number = 0;
};

namespace rv {
inline constexpr ReportValue DateFrom{ReportValue::Kind::DateFrom};
inline constexpr ReportValue DateTo{ReportValue::Kind::DateTo};
inline constexpr ReportValue Shift{ReportValue::Kind::Shift};
inline constexpr ReportValue ServerDate{ReportValue::Kind::ServerDate};
inline constexpr ReportValue HospitalName{ReportValue::Kind::HospitalName};
inline constexpr ReportValue HospitalAddress{ReportValue::Kind::HospitalAddress};
inline constexpr ReportValue EmployeeCode{ReportValue::Kind::EmployeeCode};
inline constexpr ReportValue EmployeeName{ReportValue::Kind::EmployeeName};
inline constexpr ReportValue HospitalShowAmount{ReportValue::Kind::HospitalShowAmount};
inline constexpr ReportValue StationID{ReportValue::Kind::StationID};
inline constexpr ReportValue CurrentHospNum{ReportValue::Kind::CurrentHospNum};
inline constexpr ReportValue CurrentIdNum{ReportValue::Kind::CurrentIdNum};
inline constexpr ReportValue CurrentIdNumTrimmed{ReportValue::Kind::CurrentIdNumTrimmed};
inline constexpr ReportValue ListVisitNumber{ReportValue::Kind::ListVisitNumber};
inline constexpr ReportValue ListName{ReportValue::Kind::ListName};
constexpr ReportValue Text(const char* text)
{
    return {ReportValue::Kind::Text, text, 0};
}
constexpr ReportValue Integer(int number)
{
    return {ReportValue::Kind::Integer, "", number};
}
} // namespace rv

struct ReportRow
{
    const char* entry = ""; // menu entry, pop-up entry or toolbar item (objectName)
    ReportDialog dialog = ReportDialog::None;
    const char* dialogCaption = nullptr; // frmReport / frmReportRange caption; nullptr keeps the design
    int dateMode = 0;                    // frmReportDate's mode
    // The report counts its day from six in the morning: its date dialog offers the report day in
    // progress (before six, the day before), not the calendar day.
    bool reportDay = false;
    const char* file = "";               // under the program folder's "Reports"
    std::vector<ReportValue> values{};   // the report's parameters, first first
    const char* caption = "";            // the viewer's caption
    // A variant: the row holds only at this site (HospitalClientCode; "!KUD" at every site but
    // KUD) or while this setting is on.
    // The first row of an entry whose conditions hold runs; a row without conditions holds always.
    const char* site = nullptr;
    bool (*setting)() = nullptr;
    // A right the signed-in user must hold, and the text shown when not.
    const char* rightCode = nullptr;
    const char* refusal = nullptr;
    // A subreport given its own list.
    const char* subreport = nullptr;
    std::vector<ReportValue> subreportValues{};
    // Viewer options.
    bool groupTree = false;
    bool directPrint = false;
    bool medicationSheet = false;
    int zoom = 125;
    // A command with steps of its own runs this instead, under the same error trap.
    void (*odd)(const ReportRow& row) = nullptr;
    // Prepares the report's data after the dialog, before the report is loaded.
    void (*prepare)() = nullptr;
};

// What a command that prints for a patient says when no patient is chosen.
inline constexpr const char* NoPatientText = "Please select patient.";

// Each file of rows gives its rows through one function; ReportCommands.cpp lists them.
std::vector<ReportRow> ReportRowsMain();
std::vector<ReportRow> ReportRowsCensus();
std::vector<ReportRow> ReportRowsMenu();

// Every row of every file, in order.
const std::vector<ReportRow>& AllReportRows();
// The distinct entries that have a row.
QStringList ReportEntries();
// The row that holds now for the entry; nullptr when none does.
const ReportRow* ReportRowFor(const QString& entry);

// The parameter list as the values stand now (the dialog already answered).
QVariantList ReportValues(const std::vector<ReportValue>& values);
// True when the row passes a value of the current patient or the patient list's row.
bool NeedsPatient(const ReportRow& row);

// Shows the row's period dialog (cleared first: a cancelled dialog reuses no earlier period);
// false when the user chose none.
bool AskReportPeriod(const ReportRow& row);

// Runs the command of a row: right check, dialog, values, LoadReport, subreport, ShowReport.
// A row that prints for a patient refuses an empty visit number with a message. A report file
// with a "PrintedBy" field after the row's values gets the logged-in user's name there. Errors
// end only this command, in the error box.
void RunReportRow(const ReportRow& row);
// Runs the entry's command; false when the entry has no row that holds now.
bool RunReportCommand(const QString& entry);

// Binds every report entry to its menu entry, pop-up entry or toolbar item.
void BindReportCommands(MainCommands& commands);

} // namespace shell
