/*
 * Runs the reports behind menu entries from a table of rows. A click takes the first row for its
 * entry that holds for this site and its settings, then goes through the right check, the period
 * dialog, the values, the patient check, loading and showing. The dialogs hand over dates and
 * shift through the shared ReportGlobals, so the period has to be asked before ReportValues reads
 * it. A row with an odd function leaves this path after the right check and runs that function
 * instead.
 */
#include "shell/ReportCommands.h"

#include "foundation/CheckUserRight.h"
#include "foundation/CurrentPatient.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/SharedHelpers.h"
#include "reports/Report.h"
#include "shell/MainCommands.h"
#include "shell/mdiERMenu.h"
#include "shell/reports/ReportGlobals.h"
#include "shell/reports/ReportLoader.h"
#include "shell/reports/frmReport.h"
#include "shell/reports/frmReportDate.h"
#include "shell/reports/frmReportMonth.h"
#include "shell/reports/frmReportRange.h"
#include "shell/reports/frmReportYear.h"
#include "ui/MsgBox.h"

#include <QApplication>

namespace shell {

namespace {

const QString Notification = QStringLiteral("Notification");

// One line per file of rows.
using RowsOfFile = std::vector<ReportRow> (*)();
// The order counts: ReportRowFor takes the first row that holds, so a row limited to a site or
// setting must come before a general one for the same entry.
const RowsOfFile kRowFiles[] = {
    ReportRowsMain,
    ReportRowsCensus,
    ReportRowsMenu,
};

// The patient list's current row, read now.
PatientListEntry ListRow()
{
    const mdiERMenu* window = mdiERMenu::Instance();
    if (!window)
        return {};
    return window->ListEntry(PatientListRow::Cursor).value_or(PatientListEntry());
}

// A null site holds everywhere, a plain code at that hospital, and a code with a leading "!" at
// the others; letter case is ignored. For the client code "abc", "ABC" holds and "!ABC" does not.
bool SiteHolds(const char* site)
{
    if (!site)
        return true;
    const QLatin1String code(site[0] == '!' ? site + 1 : site);
    const bool same = foundation::G().HospitalClientCode.compare(code, Qt::CaseInsensitive) == 0;
    return site[0] == '!' ? !same : same;
}

bool Holds(const ReportRow& row)
{
    if (!SiteHolds(row.site))
        return false;
    if (row.setting && !row.setting())
        return false;
    return true;
}

bool IsPatientValue(const ReportValue& v)
{
    using K = ReportValue::Kind;
    return v.kind == K::CurrentHospNum || v.kind == K::CurrentIdNum || v.kind == K::CurrentIdNumTrimmed ||
           v.kind == K::ListVisitNumber;
}

QWidget* DialogParent()
{
    // Null when no window of the program is active; the dialog then has no parent.
    return QApplication::activeWindow();
}

QString ReportPath(const char* file)
{
    return foundation::ProgramFolder() + QStringLiteral("\\Reports\\") + QString::fromLatin1(file);
}

} // namespace

// Clears the shared period, shows the row's dialog and judges by what it left behind whether to go
// on. A start date that is still invalid counts as cancelled, so the dates of an earlier report
// cannot slip into this one. A row without a dialog goes ahead with the period empty.
bool AskReportPeriod(const ReportRow& row)
{
    ReportGlobals& rg = RG();
    rg.ClearPeriod();
    rg.ReportShift.clear();
    switch (row.dialog) {
    case ReportDialog::None:
        return true;
    case ReportDialog::Range: {
        frmReport dialog(DialogParent());
        if (row.dialogCaption)
            dialog.setWindowTitle(QString::fromLatin1(row.dialogCaption));
        ui::ShowModal(&dialog);
        break;
    }
    case ReportDialog::Date: {
        // The command sets the mode itself: a by-day command never shows another command's month.
        frmReportDate::SetMode(row.dateMode);
        frmReportDate dialog(DialogParent(), row.reportDay ? OfferedDay::ReportDay : OfferedDay::Calendar);
        ui::ShowModal(&dialog);
        break;
    }
    case ReportDialog::Month: {
        frmReportMonth dialog(DialogParent());
        ui::ShowModal(&dialog);
        break;
    }
    case ReportDialog::Year: {
        frmReportYear dialog(DialogParent());
        ui::ShowModal(&dialog);
        break;
    }
    case ReportDialog::Shift: {
        frmReportRange dialog(DialogParent());
        if (row.dialogCaption)
            dialog.setWindowTitle(QString::fromLatin1(row.dialogCaption));
        ui::ShowModal(&dialog);
        break;
    }
    }
    // The shift dialog keeps the date when it refuses a missing shift; closed after that, it
    // was cancelled all the same.
    if (row.dialog == ReportDialog::Shift && rg.ReportShift.trimmed().isEmpty())
        return false;
    return rg.ReportDateFrom.isValid();
}

const std::vector<ReportRow>& AllReportRows()
{
    // Built at the first call and constant afterwards, so the row pointers that ReportRowFor gives
    // out stay valid while the program runs.
    static const std::vector<ReportRow> rows = [] {
        std::vector<ReportRow> all;
        for (RowsOfFile rowsOf : kRowFiles) {
            std::vector<ReportRow> some = rowsOf();
            all.insert(all.end(), some.begin(), some.end());
        }
        return all;
    }();
    return rows;
}

QStringList ReportEntries()
{
    QStringList entries;
    for (const ReportRow& row : AllReportRows()) {
        const QString entry = QString::fromLatin1(row.entry);
        // Rows for different sites or settings can share an entry; it is listed once so that
        // BindReportCommands binds it once.
        if (!entries.contains(entry))
            entries << entry;
    }
    return entries;
}

// Site and settings are tested at each call, so a changed setting counts from the next click. Null
// means that no row holds for the entry.
const ReportRow* ReportRowFor(const QString& entry)
{
    for (const ReportRow& row : AllReportRows()) {
        if (entry == QLatin1String(row.entry) && Holds(row))
            return &row;
    }
    return nullptr;
}

bool NeedsPatient(const ReportRow& row)
{
    for (const ReportValue& v : row.values) {
        if (IsPatientValue(v))
            return true;
    }
    return false;
}

// Gives one value per element in the same order, which RunReportRow relies on when it matches them
// by index. A new kind needs a case here: without one it would add nothing and shift the values
// after it.
QVariantList ReportValues(const std::vector<ReportValue>& values)
{
    using K = ReportValue::Kind;
    const ReportGlobals& rg = RG();
    const auto& g = foundation::G();
    QVariantList list;
    for (const ReportValue& v : values) {
        switch (v.kind) {
        case K::DateFrom:
            list << rg.ReportDateFrom;
            break;
        case K::DateTo:
            list << rg.ReportDateTo;
            break;
        case K::Shift:
            list << rg.ReportShift;
            break;
        case K::ServerDate:
            // Called before ServerDateTime is read, so that the date comes from this call and not
            // from an earlier one.
            foundation::GetServerDate();
            list << foundation::G().ServerDateTime.date();
            break;
        case K::HospitalName:
            list << g.HospitalCompanyName;
            break;
        case K::HospitalAddress:
            list << g.HospitalAddress;
            break;
        case K::EmployeeCode:
            list << foundation::EmployeeCode();
            break;
        case K::HospitalShowAmount:
            list << g.HospitalShowAmount;
            break;
        case K::EmployeeName:
            list << foundation::EmployeeName();
            break;
        case K::StationID:
            list << g.StationID;
            break;
        case K::CurrentHospNum:
            list << foundation::Patient().HospNum();
            break;
        case K::CurrentIdNum:
            list << foundation::Patient().IdNum();
            break;
        case K::CurrentIdNumTrimmed:
            list << foundation::Patient().IdNum().trimmed();
            break;
        case K::ListVisitNumber:
            list << ListRow().idNum;
            break;
        case K::ListName:
            list << ListRow().name;
            break;
        case K::Text:
            list << QString::fromLatin1(v.text);
            break;
        case K::Integer:
            list << v.number;
            break;
        }
    }
    return list;
}

void RunReportRow(const ReportRow& row)
{
    try {
        if (row.rightCode && !foundation::CheckUserRight(QString::fromLatin1(row.rightCode))) {
            ui::MsgBox(QString::fromLatin1(row.refusal ? row.refusal : ""), ui::vbInformation, Notification);
            return;
        }
        // The period, the values and the patient check below are skipped for such a row, but its
        // exceptions are still caught here.
        if (row.odd) {
            row.odd(row);
            return;
        }
        if (!AskReportPeriod(row))
            return;

        QVariantList values = ReportValues(row.values);
        if (NeedsPatient(row)) {
            // A form for no patient would print blank; say so instead.
            for (int i = 0; i < static_cast<int>(row.values.size()); ++i) {
                const ReportValue::Kind k = row.values[static_cast<size_t>(i)].kind;
                // A blank visit number is what stops the report; a blank hospital number is not
                // tested here.
                if ((k == ReportValue::Kind::CurrentIdNum || k == ReportValue::Kind::CurrentIdNumTrimmed ||
                     k == ReportValue::Kind::ListVisitNumber) &&
                    values.at(i).toString().trimmed().isEmpty()) {
                    ui::MsgBox(QString::fromLatin1(NoPatientText), ui::vbInformation, Notification);
                    return;
                }
            }
        }
        // Runs after the main values were read, so it cannot change them; the subreport's values
        // are read later and can reflect what it did.
        if (row.prepare)
            row.prepare();
        LoadReport(ReportPath(row.file), values);
        // The user who prints, for the report's footer, in the field of that name when the
        // report has one beyond the row's values.
        if (const auto report = ReportApplication()) {
            // With three values, indexes 0 to 2 belong to the row. A PrintedBy at 3 or later gets
            // the employee's name, one at 1 keeps the row's value, and a negative index fails the
            // test.
            const int field = report->Definition().ParameterIndex(QStringLiteral("PrintedBy"));
            if (field >= values.size())
                report->SetParameterValue(field, foundation::EmployeeName());
        }
        if (row.subreport)
            LoadSubreport(QString::fromLatin1(row.subreport), ReportValues(row.subreportValues));
        ShowReport(row.groupTree, QString::fromLatin1(row.caption), row.directPrint, row.medicationSheet, row.zoom);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// True means that a row was found and run, not that a report was shown: a refusal, a cancelled
// dialog and a caught error return true as well.
bool RunReportCommand(const QString& entry)
{
    const ReportRow* row = ReportRowFor(entry);
    if (!row)
        return false;
    RunReportRow(*row);
    return true;
}

void BindReportCommands(MainCommands& commands)
{
    // The lambda keeps its own copy of the name and looks up the row at the click, not at binding
    // time. If no row holds then, the click does nothing.
    for (const QString& entry : ReportEntries())
        commands.Bind(entry, [entry] { RunReportCommand(entry); });
}

} // namespace shell
