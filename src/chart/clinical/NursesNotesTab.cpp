/*
 * Lets a nurse write notes for the chart's visit and list, correct, print or delete earlier ones.
 * Get_NurseShifts goes before Get_NursesNotes, which uses m_shiftsFromTable to preset the new
 * note's shift, then refills the list and shows the current row's note. m_shownTransNum is the
 * note on screen and m_editTransNum the one under correction; zero means none. m_presetting and
 * m_filling mark changes made by the code, so that their signals are not taken for the nurse's.
 * Saving, correcting and deleting ask for a sign-in first.
 */
#include "chart/clinical/NursesNotesTab.h"

#include "chart/ClinicalChart.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/SharedHelpers.h"
#include "foundation/StationLog.h"
#include "foundation/StationLogRemarks.h"
#include "foundation/clsParameters.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "shell/reports/ReportLoader.h"
#include "text/Convert.h"
#include "ui/DatePicker.h"
#include "ui/FlexGrid.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <iterator>

namespace chart {

namespace {

using foundation::G;
using foundation::Parameters;

const QString kNotification = QStringLiteral("Notification");
const QString kCrLf = QStringLiteral("\r\n");
const char* const kBuiltInShifts[] = {"6AM-2PM", "2PM-10PM", "10PM-6AM", "6AM-6PM", "6PM-6AM"};
const char* const kSiteShifts[] = {"7AM-3PM", "3PM-11PM", "11PM-7PM"};

// Numbering starts at 1 because column 0 is a sliver that holds no note data. NoteColTransNum is
// the column of zero width: unseen, but it ties a row to its database record.
enum NoteCol { NoteColDateTime = 1, NoteColShift, NoteColAuthor, NoteColUserId, NoteColTransNum };

void Tell(const QString& text, int icon = ui::vbInformation)
{
    ui::MsgBox(text, icon, kNotification);
}

QTimeEdit* NewTimePicker(QWidget* parent, const QString& name)
{
    auto* edit = ui::named<QTimeEdit>(parent, name);
    edit->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    return edit;
}

} // namespace

// The event filter replaces apostrophes as they are typed; this catches the ones that came in
// another way, such as by pasting. The swap is one for one, so "patient's" becomes "patient`s" and
// the length is unchanged.
QString NoteText(const QString& typed)
{
    QString text = typed;
    return text.replace(u'\'', u'`');
}

void SaveNurseNote(const NurseNote& n)
{
    db::Connection& conn = foundation::Db();
    db::TransactionGuard tx(conn);
    // Both procedures take the same six values in the same order; the problem follows as a seventh
    // in problem mode alone.
    if (n.problemMode)
        conn.callProc(QStringLiteral("STATION..Nurse_SaveNursingNotes_with_Focus"),
                      {n.idNum, n.when, n.text, n.shift, n.userId, G().StationID, n.problem});
    else
        conn.callProc(QStringLiteral("STATION..Nurse_SaveNursingNotes"),
                      {n.idNum, n.when, n.text, n.shift, n.userId, G().StationID});
    db::ReachSaveProbe("commit");
    tx.Commit();
}

// Removes the note and writes its text to the station log under one transaction, so that both are
// committed together. The text is read first because the log entry quotes it and the delete would
// take it away.
void DeleteNurseNote(const QString& idNum, qint64 transNum, const QString& userId)
{
    db::Connection& conn = foundation::Db();
    db::TransactionGuard tx(conn);
    const db::Recordset note =
        conn.open(QStringLiteral("SELECT Notes FROM Station..tbNurseNotes WHERE TransNum = ?"), {transNum});
    // The note may have gone since the list was read. Throwing here keeps a log entry from being
    // written for a deletion that did not happen.
    if (note.IsEmpty())
        throw db::DbError(QStringLiteral("The nurse's note %1 is no longer on file.").arg(transNum));
    conn.execute(QStringLiteral("DELETE FROM Station..tbNurseNotes WHERE TransNum = ?"), {transNum});
    foundation::WriteStationLog(idNum, foundation::remarks::DeletedNurseNotes + note.Text(QStringLiteral("Notes")),
                                userId, G().StationID);
    db::ReachSaveProbe("commit");
    tx.Commit();
}

// Asks the database, not the list on screen, whether this user wrote the note. A note number that
// is not on file gives false, just as another author does.
bool IsNoteAuthor(qint64 transNum, const QString& userId)
{
    return !foundation::Db()
                .open(QStringLiteral("SELECT TOP 1 1 AS Found FROM Station..tbNurseNotes WHERE TransNum = ? and UserID = ?"),
                      {transNum, userId})
                .IsEmpty();
}

NursesNotesTab::NursesNotesTab(const IClinicalChart& chart, QWidget* parent)
    : QWidget(parent)
    , SSNotebookNotes(ui::named<QTabWidget>(this, QStringLiteral("SSNotebookNotes")))
    , m_chart(chart)
{
    auto* entry = new QWidget(SSNotebookNotes);
    auto* past = new QWidget(SSNotebookNotes);
    SSNotebookNotes->addTab(entry, QStringLiteral("Notes Entry"));
    SSNotebookNotes->addTab(past, QStringLiteral("Past Notes"));

    // The two picker arrays share one numbering: 0 and 1 are the new note's date and time, 2 and 3
    // those of the past note. dtpNotesDate is therefore filled at 0 and 2, and dtpNotesTime at 1
    // and 3.
    dtpNotesDate[0] = ui::NewDatePicker(entry, QStringLiteral("dtpNotes_0"));
    dtpNotesTime[1] = NewTimePicker(entry, QStringLiteral("dtpNotes_1"));
    dtpNotesDate[2] = ui::NewDatePicker(past, QStringLiteral("dtpNotes_2"));
    dtpNotesTime[3] = NewTimePicker(past, QStringLiteral("dtpNotes_3"));
    for (int i = 0; i < 2; ++i) {
        cboShift[i] = ui::named<QComboBox>(i == 0 ? entry : past, QStringLiteral("cboShift_%1").arg(i));
        cboShift[i]->setEditable(true);
        for (const char* shift : kBuiltInShifts)
            cboShift[i]->addItem(QString::fromLatin1(shift));
        cboShift[i]->setCurrentIndex(-1);
    }
    // These starting texts are set before the change signals are connected, so they do not count
    // as a shift chosen by the nurse.
    cboShift[0]->setEditText(QStringLiteral("6AM-6PM"));
    cboShift[1]->setEditText(QStringLiteral("6AM-2PM"));
    cboShift[1]->setEnabled(false);
    const std::pair<int, const char*> labels[] = {{4, "Date                         Time                     Shift"},
                                                  {5, ""}, {6, "Problem:"}, {7, "Notes...."}, {8, "Notes:"},
                                                  {9, "Entered By"}, {10, ""}, {11, "Date                Time"},
                                                  {12, "Problem:"}, {13, ""}};
    // Labels 4 to 7 belong to the entry page and 8 to 13 to the past notes; the label number is
    // also its place in lblInfo.
    for (const auto& [i, text] : labels)
        lblInfo[i] = ui::named<QLabel>(i <= 7 ? entry : past, QStringLiteral("lblInfo_%1").arg(i),
                                       QString::fromLatin1(text));
    for (int i : {5, 10, 13}) {
        lblInfo[i]->setFrameShape(QFrame::Box);
        lblInfo[i]->setAutoFillBackground(true);
        lblInfo[i]->setStyleSheet(QStringLiteral("background: white"));
    }
    lblInfo[5]->hide();
    lblInfo[6]->hide();
    txtNotesEntry = ui::named<QPlainTextEdit>(entry, QStringLiteral("txtNotesEntry"));
    txtPrevNotes = ui::named<QPlainTextEdit>(past, QStringLiteral("txtPrevNotes"));
    txtPrevNotes->setReadOnly(true);
    cmdSaveNotes[0] = ui::named<QPushButton>(entry, QStringLiteral("cmdSaveNotes_0"), QStringLiteral("Save"));
    cmdSaveNotes[1] = ui::named<QPushButton>(past, QStringLiteral("cmdSaveNotes_1"), QStringLiteral("Edit"));
    cmdSaveNotes[2] = ui::named<QPushButton>(past, QStringLiteral("cmdSaveNotes_2"), QStringLiteral("Update"));
    // Save wakes up when text is entered, Edit when a row is taken, and Update when a correction
    // begins.
    for (QPushButton* b : cmdSaveNotes)
        b->setEnabled(false);
    mshflexPrevNotes = ui::named<ui::FlexGrid>(past, QStringLiteral("mshflexPrevNotes"));
    const char* options[] = {"Print Selection", "Print All Notes", "Delete Selection"};
    for (int i = 0; i < 3; ++i)
        NotesOptions[i] = ui::named<QPushButton>(past, QStringLiteral("NotesOptions_%1").arg(i),
                                                 QString::fromLatin1(options[i]));

    auto* entryLayout = new QGridLayout(entry);
    entryLayout->addWidget(lblInfo[4], 0, 0, 1, 3);
    entryLayout->addWidget(dtpNotesDate[0], 1, 0);
    entryLayout->addWidget(dtpNotesTime[1], 1, 1);
    entryLayout->addWidget(cboShift[0], 1, 2);
    entryLayout->addWidget(lblInfo[6], 2, 0);
    entryLayout->addWidget(lblInfo[5], 2, 1, 1, 2);
    entryLayout->addWidget(lblInfo[7], 3, 0, 1, 3);
    entryLayout->addWidget(txtNotesEntry, 4, 0, 1, 3);
    entryLayout->addWidget(cmdSaveNotes[0], 5, 2);

    auto* pastLayout = new QGridLayout(past);
    pastLayout->addWidget(mshflexPrevNotes, 0, 0, 1, 4);
    pastLayout->addWidget(lblInfo[11], 1, 0, 1, 2);
    pastLayout->addWidget(lblInfo[9], 1, 2);
    pastLayout->addWidget(lblInfo[13], 1, 3);
    pastLayout->addWidget(dtpNotesDate[2], 2, 0);
    pastLayout->addWidget(dtpNotesTime[3], 2, 1);
    pastLayout->addWidget(cboShift[1], 2, 2);
    pastLayout->addWidget(lblInfo[12], 3, 0);
    pastLayout->addWidget(lblInfo[10], 3, 1, 1, 3);
    pastLayout->addWidget(lblInfo[8], 4, 0);
    pastLayout->addWidget(txtPrevNotes, 5, 0, 1, 4);
    auto* pastButtons = new QHBoxLayout;
    for (QPushButton* b : {cmdSaveNotes[1], cmdSaveNotes[2], NotesOptions[0], NotesOptions[1], NotesOptions[2]})
        pastButtons->addWidget(b);
    pastLayout->addLayout(pastButtons, 6, 0, 1, 4);
    (new QVBoxLayout(this))->addWidget(SSNotebookNotes);
    SetNotesEditMode(false);

    for (QPlainTextEdit* box : {txtNotesEntry, txtPrevNotes})
        box->installEventFilter(this);
    // In a QPlainTextEdit the mouse events arrive at the viewport and the key events at the box
    // itself, so the entry box needs a filter on both.
    txtNotesEntry->viewport()->installEventFilter(this);
    connect(txtNotesEntry, &QPlainTextEdit::textChanged, this, &NursesNotesTab::ApplySaveRule);
    // Records that the nurse herself set the date, time or shift. Without the m_presetting test
    // the presets of a reload would set the flag too, and later reloads would then keep an old
    // time.
    const auto chosen = [this] {
        if (!m_presetting)
            m_newNoteChosen = true;
    };
    connect(dtpNotesDate[0], &QDateEdit::dateChanged, this, chosen);
    connect(dtpNotesTime[1], &QTimeEdit::timeChanged, this, chosen);
    connect(cboShift[0], &QComboBox::editTextChanged, this, chosen);
    connect(mshflexPrevNotes, &ui::FlexGrid::Click, this, &NursesNotesTab::mshflexPrevNotes_Click);
    // The detail follows the current row however it moves; Space or Enter takes the row as a
    // click does (and so gives up a correction, as a click does).
    connect(mshflexPrevNotes, &ui::FlexGrid::currentCellChanged, this, [this](int row, int, int previousRow, int) {
        // A move along the same row changes only the column, and the note shown stays right.
        if (row != previousRow)
            RowChosen();
    });
    connect(mshflexPrevNotes, &ui::FlexGrid::KeyPress, this, [this](int& key) {
        if (key == 32 || key == 13) {
            // Zeroing the key keeps the grid from acting on it as well.
            key = 0;
            mshflexPrevNotes_Click();
        } else if (Editing() && key > 32) {
            key = 0; // no jump to a row by its first letter while a note is corrected
        }
    });
    // While a note is corrected the keys keep the list on it: the text shown is the text Update
    // writes, to the note it came from.
    connect(mshflexPrevNotes, &ui::FlexGrid::KeyDown, this, [this](int& keyCode, int) {
        constexpr int kPageUp = 33, kPageDown = 34, kEnd = 35, kHome = 36, kUp = 38, kDown = 40;
        if (Editing() && (keyCode == kPageUp || keyCode == kPageDown || keyCode == kEnd || keyCode == kHome ||
                          keyCode == kUp || keyCode == kDown))
            keyCode = 0;
    });
    // Tab goes as the page reads: the list, the note shown under it, then the buttons left to right.
    QWidget* order[] = {mshflexPrevNotes, txtPrevNotes, cmdSaveNotes[1], cmdSaveNotes[2],
                        NotesOptions[0], NotesOptions[1], NotesOptions[2]};
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    for (int i = 0; i < 3; ++i) {
        connect(cmdSaveNotes[i], &QPushButton::clicked, this, [this, i] { cmdSaveNotes_Click(i); });
        connect(NotesOptions[i], &QPushButton::clicked, this, [this, i] { NotesOptions_Click(i); });
    }
}

bool NursesNotesTab::IsNoteBox(const QObject* object) const
{
    return object == txtNotesEntry || object == txtPrevNotes;
}

bool NursesNotesTab::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && IsNoteBox(watched)) {
        auto* box = static_cast<QPlainTextEdit*>(watched);
        // The test is on the character, not the key code, so it holds for different keyboard
        // layouts. The key is swallowed in a read-only box too, where nothing is inserted.
        if (static_cast<QKeyEvent*>(event)->text() == QStringLiteral("'")) {
            if (!box->isReadOnly())
                box->insertPlainText(QStringLiteral("`"));
            return true;
        }
    }
    if (watched == txtNotesEntry->viewport() && Parameters().EREnterNursesNotesProblem()) {
        try {
            // A single click asks for the problem only while none is shown; a double click asks
            // again, so that an entered problem can be changed.
            const bool click = event->type() == QEvent::MouseButtonRelease && lblInfo[5]->text().isEmpty();
            // A refused prompt turns Save off until the text changes again, when ApplySaveRule
            // decides anew.
            if ((click || event->type() == QEvent::MouseButtonDblClick) && !PromptNotesProblem())
                cmdSaveNotes[0]->setEnabled(false);
        } catch (const std::exception& e) {
            foundation::ShowErrorBox(e);
        }
    }
    // The mouse event goes on to the box after the prompt, so the click still does its usual work
    // there.
    return QWidget::eventFilter(watched, event);
}

// The tab reloads every time it is shown, and the reload presets the new note's date, time and
// shift from the server's clock. A note being written keeps what stands on screen: its text, or a
// date, time or shift the nurse set, is what she saves, not the moment she came back to the tab.
bool NursesNotesTab::KeepsNewNote() const
{
    return m_newNoteChosen || !txtNotesEntry->toPlainText().isEmpty();
}

// Runs on every change of the new note's text. An admitted patient's note can be saved unless
// inpatients are view-only; for other visits EREditNotes must be on. Whether there is any text is
// not judged here but in SaveNote.
void NursesNotesTab::ApplySaveRule()
{
    const auto& p = Parameters();
    cmdSaveNotes[0]->setEnabled(m_chart.IsInPatient() ? !p.InpatientViewOnly() : p.EREditNotes());
}

// Switches the past note's fields together with both the Edit and the Update button. A caller that
// wants Edit in another state must set it after this call.
void NursesNotesTab::SetNotesEditMode(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{dtpNotesDate[2], dtpNotesTime[3], cboShift[1], cmdSaveNotes[2],
                                                      cmdSaveNotes[1]})
        w->setEnabled(enabled);
    txtPrevNotes->setReadOnly(!enabled);
}

void NursesNotesTab::AddSiteNurseShifts()
{
    if (G().HospitalClientCode != u"QZ")
        return;
    // The findText test makes this repeatable: the tab reloads often, and each site shift still
    // appears once in a box.
    for (QComboBox* box : cboShift)
        for (const char* shift : kSiteShifts)
            if (box->findText(QString::fromLatin1(shift)) < 0)
                box->addItem(QString::fromLatin1(shift));
}

namespace {

// An hour of a shift's name ("7AM", "11PM", "12AM"); -1 when it is none.
int HourOf(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{1,2})\\s*(AM|PM)\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return -1;
    const int hour = m.captured(1).toInt();
    if (hour < 1 || hour > 12)
        return -1;
    // The remainder turns 12 into 0 before the afternoon is added: "12AM" gives 0, "12PM" gives
    // 12, "7AM" gives 7 and "11PM" gives 23.
    return hour % 12 + (m.captured(2).compare(QStringLiteral("PM"), Qt::CaseInsensitive) == 0 ? 12 : 0);
}

} // namespace

// Returns the first listed shift that contains the hour of `now`, so the list's order decides
// between overlapping shifts: at 09:00 "6AM-2PM" wins over a later "6AM-6PM". When none fits, the
// first shift is returned, or an empty text for an empty list.
QString ShiftHolding(const QStringList& shifts, const QTime& now)
{
    for (const QString& shift : shifts) {
        const QStringList ends = shift.split(u'-');
        if (ends.size() != 2)
            continue;
        const int from = HourOf(ends.at(0));
        const int to = HourOf(ends.at(1));
        // A name that is not two readable hours is passed over, and so is one with equal ends,
        // which would give no span to test.
        if (from < 0 || to < 0 || from == to)
            continue;
        const int hour = now.hour();
        // The start hour belongs to the shift and the end hour does not, so 14:00 falls in
        // "2PM-10PM" and not in "6AM-2PM". A shift over midnight has from > to: "10PM-6AM" is 22
        // to 6 and holds 23 by the first test and 3 by the second.
        const bool holds = from < to ? hour >= from && hour < to : hour >= from || hour < to;
        if (holds)
            return shift;
    }
    return shifts.value(0);
}

void NursesNotesTab::Get_NurseShifts()
{
    // A correction left open while the nurse looked at another tab keeps the shift she has on
    // screen: only the new note's shift is preset.
    const QString correctedShift = cboShift[1]->currentText();
    const QString newShift = cboShift[0]->currentText();
    const bool keepNew = KeepsNewNote();
    m_presetting = true;
    // Runs on every way out, including the early return and a failed read. The texts are put back
    // before m_presetting is cleared, so that restoring the shift is not recorded as a choice by
    // the nurse.
    auto keepCorrection = qScopeGuard([this, &correctedShift, &newShift, keepNew] {
        if (Editing())
            cboShift[1]->setEditText(correctedShift);
        if (keepNew)
            cboShift[0]->setEditText(newShift);
        m_presetting = false;
    });
    // Cleared before the query, so an empty table or a failed read leaves Get_NursesNotes on its
    // fixed day and night shifts.
    m_shiftsFromTable = false;
    try {
        const db::Recordset rs =
            foundation::Db().open(QStringLiteral("SELECT distinct Shift FROM STATION..tbNurseShifts WHERE Status = '1'"));
        if (rs.IsEmpty()) {
            AddSiteNurseShifts();
            return;
        }
        m_shiftsFromTable = true;
        QStringList shifts;
        shifts.reserve(rs.RecordCount());
        for (const QVariantList& row : rs.Rows())
            shifts << row.value(0).toString();
        for (QComboBox* box : cboShift) {
            // A box that lists these shifts already keeps its items: a reload starts it on the first.
            bool same = box->count() == shifts.size();
            for (int i = 0; same && i < box->count(); ++i)
                same = box->itemText(i) == shifts.at(i);
            if (same) {
                box->setCurrentIndex(0);
            } else {
                // Clearing also empties the text on screen, which is why both shifts were saved at
                // the top.
                box->clear();
                box->addItems(shifts);
            }
            box->setEditText(shifts.first());
        }
    } catch (const std::exception&) {
        // No shift table to be read: the built-in shifts stay.
        AddSiteNurseShifts();
    }
}

// Reloads the whole tab: presets the new note unless one is being written, refills the list from
// the database, and then shows the current row's note or stays on the one being corrected.
void NursesNotesTab::Get_NursesNotes()
{
    // Called before G().ServerDateTime is read, so that the presets and the latest date allowed
    // follow the server's clock and not the station's.
    foundation::GetServerDate();
    const QDateTime server = G().ServerDateTime;
    const QString header = text::TrimBlanks(m_chart.ClinicalDateAdmitted());
    const QDateTime admittedAt = text::ParseDateTime(header);
    // The admission header may hold a date with or without a time; the plain date is tried when
    // the first form does not parse.
    const QDate admitted = admittedAt.isValid() ? admittedAt.date() : text::ParseDate(header);
    const bool keepNew = KeepsNewNote();
    // Narrowing the date range can itself move the date, and the setters below raise change
    // signals as well; none of these should look like the nurse's doing.
    m_presetting = true;
    auto preset = qScopeGuard([this] { m_presetting = false; });
    // An admission date that cannot be read, or lies ahead of the server's, sets no earliest date.
    const QDate earliest = admitted.isValid() && admitted <= server.date() ? admitted : QDate();
    ui::SetDateRange(dtpNotesDate[0], earliest, server.date());
    if (!keepNew) {
        dtpNotesDate[0]->setDate(server.date());
        dtpNotesTime[1]->setTime(server.time());
        if (!m_shiftsFromTable) {
            const int hour = server.time().hour();
            cboShift[0]->setEditText(hour >= 6 && hour <= 18 ? QStringLiteral("6AM-6PM") : QStringLiteral("6PM-6AM"));
        } else {
            // The shifts are taken from the box itself, so the one preset is always an entry the
            // nurse can also find in the list.
            QStringList shifts;
            for (int i = 0; i < cboShift[0]->count(); ++i)
                shifts << cboShift[0]->itemText(i);
            cboShift[0]->setEditText(ShiftHolding(shifts, server.time()));
        }
    }
    // The guard covers a throw up to this point; from here the flag is cleared by hand, so that
    // changes count as the nurse's again.
    preset.dismiss();
    m_presetting = false;
    // Edit stays off after a reload until a row is taken, since mshflexPrevNotes_Click is what
    // turns it on.
    cmdSaveNotes[1]->setEnabled(false);

    ui::FlexGrid& grid = *mshflexPrevNotes;
    // Resizing the grid and setting its row move the current cell. RowChosen ignores those moves
    // while this is set; otherwise a reload could end a correction in progress.
    m_filling = true;
    auto filled = qScopeGuard([this] { m_filling = false; });
    grid.SetRedraw(false);
    // A read that fails leaves the grid emptied and drawn, never frozen on the rows shown before.
    auto redraw = qScopeGuard([&grid] { grid.SetRedraw(true); });
    // Down to the header and one empty row before the cells are emptied.
    grid.SetRows(2);
    grid.Clear();
    grid.SetCols(6);
    // Column 0 is 1 wide and column 5, the note number, is 0 wide, so the four headed columns are
    // what the nurse sees.
    const int widths[] = {1, 1700, 1000, 2500, 1000, 0};
    for (int c = 0; c < 6; ++c)
        grid.SetColWidth(c, widths[c]);
    const char* headers[] = {"Date / Time", "Day Shift", "Entered By", "User ID"};
    for (int c = 0; c < 4; ++c)
        grid.SetTextMatrix(0, c + 1, QString::fromLatin1(headers[c]));
    // A read that fails leaves no earlier note below the emptied list.
    if (!Editing())
        ShowRowNote();
    const db::Recordset rs =
        foundation::Db().callProc(QStringLiteral("STATION..Nurse_GetNotes"), {m_chart.ClinicalIdNum()});
    grid.setEnabled(!rs.IsEmpty());
    if (!rs.IsEmpty()) {
        // One row more than there are notes, for the header: three notes make four rows, filled
        // from row 1.
        grid.SetRows(rs.RecordCount() + 1);
        int row = 1;
        for (const QVariantList& values : rs.Rows()) {
            // The procedure's five values go one column to the right of their position, value 0 to
            // column 1 and value 4 to NoteColTransNum, so their order must match NoteCol.
            for (int c = 0; c < 5; ++c)
                grid.SetTextMatrix(row, c + 1, values.value(c).toString());
            ++row;
        }
    }
    redraw.dismiss();
    grid.SetRedraw(true);
    // A correction in progress stays on its note while the note is listed; otherwise the list
    // starts on its first note, shown below it.
    int row = Editing() ? RowOfNote(m_editTransNum) : 1;
    // Row 0 means the corrected note is no longer listed, so there is nothing left to correct and
    // the list starts at its first row.
    if (row == 0) {
        LeaveEdit();
        row = 1;
    }
    // Set while m_filling still holds, so that the note is read once, by the call below, and not a
    // second time through RowChosen.
    grid.SetRow(row);
    m_filling = false;
    filled.dismiss();
    // Skipped during a correction, because showing the stored note would overwrite the text being
    // corrected.
    if (!Editing())
        ShowRowNote();
    txtNotesEntry->setFocus();
}

// Finds a note again after the list was refilled, when its row may have changed. Row 0 is the
// header, so 0 is free to mean "not listed".
int NursesNotesTab::RowOfNote(qint64 transNum) const
{
    for (int r = 1; r < mshflexPrevNotes->Rows(); ++r) {
        if (text::TrimBlanks(mshflexPrevNotes->TextMatrix(r, NoteColTransNum)).toLongLong() == transNum)
            return r;
    }
    return 0;
}

QString NursesNotesTab::RowText(int col) const
{
    const int row = mshflexPrevNotes->CurrentRow();
    // Outside the note rows the answer is an empty text, which toLongLong turns into 0, the value
    // callers take as "no note".
    if (row < 1 || row >= mshflexPrevNotes->Rows())
        return QString();
    return text::TrimBlanks(mshflexPrevNotes->TextMatrix(row, col));
}

// Asks for the problem that goes with the new note. True means a problem is set and writing may go
// on; false means the nurse left it blank, cancelled, or an error was shown.
bool NursesNotesTab::PromptNotesProblem()
{
    try {
        const QString caption = lblInfo[5]->text();
        m_notesProblem = caption;
        const std::optional<QString> answer =
            ui::InputBox(caption, QStringLiteral("Nurse's Note Problem"), caption, QPoint(5000, 5000));
        // Cancel becomes an empty text and so meets the same refusal as a blank answer.
        m_notesProblem = answer.value_or(QString());
        if (text::TrimBlanks(m_notesProblem).isEmpty()) {
            Tell(QStringLiteral("Please enter 'Nurse's Notes Problem' to continue."));
            return false;
        }
        // An answer equal to what the label shows needs no redrawing.
        if (m_notesProblem == caption)
            return true;
        lblInfo[5]->setText(QStringLiteral(" ") + m_notesProblem);
        QFont bold = lblInfo[5]->font();
        bold.setBold(true);
        lblInfo[5]->setFont(bold);
        lblInfo[5]->show();
        lblInfo[6]->show();
        return true;
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
        return false;
    }
}

// Repeats the sign-in until it succeeds or the nurse declines to try again. An empty result means
// she gave up, and callers must stop there without writing anything.
QString NursesNotesTab::SignInOrGiveUp(const QString& question)
{
    for (;;) {
        const QString userId = foundation::SignInForCommand(this);
        if (!userId.isEmpty())
            return userId;
        if (ui::Ask(ui::YesDoes::SignsInAgain,
                    QStringLiteral("Unable to continue this transaction. ") + kCrLf + question,
                    ui::vbYesNo | ui::vbInformation,
                    QStringLiteral("Confirmation")) != ui::vbYes)
            return QString();
    }
}

void NursesNotesTab::cmdSaveNotes_Click(int index)
{
    try {
        if (index == 0)
            SaveNote();
        else if (index == 1)
            EditNote();
        else
            UpdateNote();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void NursesNotesTab::SaveNote()
{
    // Clearing the box also runs ApplySaveRule and can leave Save enabled, so the empty note is
    // refused here.
    if (txtNotesEntry->toPlainText().isEmpty()) {
        Tell(QStringLiteral("No data to save?"));
        cmdSaveNotes[0]->setEnabled(false);
        return;
    }
    NurseNote note;
    // The sign-in comes before any change, so giving up leaves the typed note and its fields as
    // they were.
    note.userId = SignInOrGiveUp(QStringLiteral("Are you sure you want to save this note?"));
    if (note.userId.isEmpty())
        return;
    foundation::GetServerDate();
    // Turned off before the write. If the save fails, the text is still in the box, and the next
    // change to it lets ApplySaveRule enable the button again.
    cmdSaveNotes[0]->setEnabled(false);
    note.idNum = m_chart.ClinicalIdNum();
    // The date and time on screen are saved, whether preset or set by the nurse, not the moment of
    // the click.
    note.when = QDateTime(dtpNotesDate[0]->date(), dtpNotesTime[1]->time());
    note.text = NoteText(txtNotesEntry->toPlainText());
    note.shift = cboShift[0]->currentText();
    note.problemMode = Parameters().EREnterNursesNotesProblem();
    note.problem = m_notesProblem;
    SaveNurseNote(note);
    // The box is emptied only after the save went through. This and the reset of m_newNoteChosen
    // must precede the reload, or KeepsNewNote would hold the old date, time and shift for the
    // next note.
    txtNotesEntry->clear();
    m_newNoteChosen = false;
    m_notesProblem.clear();
    lblInfo[5]->hide();
    lblInfo[6]->hide();
    // With the label empty, the next single click in the entry box asks for a problem again.
    lblInfo[5]->clear();
    Get_NursesNotes();
}

// Takes the current row's note and drops an open correction without saving it. LeaveEdit must go
// first: it turns the Edit button off, and the line after it sets the button by EREditNotes.
void NursesNotesTab::mshflexPrevNotes_Click()
{
    try {
        LeaveEdit();
        cmdSaveNotes[1]->setEnabled(Parameters().EREditNotes());
        ShowRowNote();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void NursesNotesTab::RowChosen()
{
    if (m_filling)
        return;
    // The list came back to the note already being corrected; reloading it would lose the text
    // typed so far.
    if (Editing() && RowText(NoteColTransNum).toLongLong() == m_editTransNum)
        return;
    mshflexPrevNotes_Click();
}

// Forgets the signer along with the note, so the next correction needs its own sign-in.
void NursesNotesTab::LeaveEdit()
{
    SetNotesEditMode(false);
    m_editTransNum = 0;
    m_editSigner.clear();
}

void NursesNotesTab::ShowRowNote()
{
    // Nothing of the note shown before stays while the row's own is read.
    m_shownTransNum = 0;
    m_shownAuthor.clear();
    lblInfo[13]->clear();
    lblInfo[10]->clear();
    cboShift[1]->setEditText(QString());
    txtPrevNotes->clear();
    NotesOptions[0]->setEnabled(false);
    const qint64 transNum = RowText(NoteColTransNum).toLongLong();
    // The empty row of a list without notes ends here, with the fields cleared and Print Selection
    // off.
    if (transNum == 0)
        return;
    m_shownAuthor = RowText(NoteColAuthor);
    lblInfo[13]->setText(QStringLiteral(" ") + m_shownAuthor);
    // The list supplies only the number and the author; the rest is read afresh. COALESCE turns a
    // missing problem into an empty text.
    const db::Recordset rs = foundation::Db().open(
        QStringLiteral("Select Transdate, Dayshift, Notes, COALESCE(Problem, '') as Problem "
                       "from station..tbNurseNotes where transnum = ?"),
        {transNum});
    // The note may have been deleted since the list was read. m_shownTransNum then stays 0, and
    // Delete answers that there is nothing to delete.
    if (rs.IsEmpty())
        return;
    const QDateTime when = rs.DateTime(QStringLiteral("Transdate"));
    dtpNotesDate[2]->setDate(when.date());
    dtpNotesTime[3]->setTime(when.time());
    cboShift[1]->setEditText(rs.Text(QStringLiteral("Dayshift")));
    txtPrevNotes->setPlainText(rs.Text(QStringLiteral("Notes")));
    lblInfo[10]->setText(QStringLiteral(" ") + rs.Text(QStringLiteral("Problem")));
    // Set last, after the read and the filling of the fields, so a failure on the way leaves no
    // note marked as shown.
    m_shownTransNum = transNum;
    NotesOptions[0]->setEnabled(true);
}

// Opens the shown note for correction once its own author has signed in. The signer is kept in
// m_editSigner because UpdateNote checks it again when the text is written.
void NursesNotesTab::EditNote()
{
    // The note on screen is the note corrected, whatever the list does meanwhile.
    const qint64 transNum = m_shownTransNum;
    const QString author = m_shownAuthor;
    m_editSigner = SignInOrGiveUp(QStringLiteral("Are you sure you want to edit this note?"));
    if (m_editSigner.isEmpty())
        return;
    if (!IsNoteAuthor(transNum, text::TrimBlanks(m_editSigner))) {
        Tell(QStringLiteral("You are not allowed to edit this notes entered by: ") + author, ui::vbCritical);
        cmdSaveNotes[1]->setEnabled(false);
        // The refused user is forgotten, so that UpdateNote cannot take a sign-in that did not
        // match the note.
        m_editSigner.clear();
        return;
    }
    // From here a reload keeps the list on this note and leaves its fields alone.
    m_editTransNum = transNum;
    SetNotesEditMode(true);
    // Must follow SetNotesEditMode, which enables Edit together with Update.
    cmdSaveNotes[1]->setEnabled(false);
}

// Writes the corrected shift, date, time and text back to the note that EditNote opened, which
// m_editTransNum names whatever row the list stands on.
void NursesNotesTab::UpdateNote()
{
    const qint64 transNum = m_editTransNum;
    // Checked again at the write because a correction can stay open for a long time, across
    // reloads of the tab. No signer or no note number is refused in the same way as a wrong
    // author.
    if (m_editSigner.isEmpty() || transNum == 0 || !IsNoteAuthor(transNum, text::TrimBlanks(m_editSigner))) {
        Tell(QStringLiteral("You are not allowed to edit this notes entered by: ") + m_shownAuthor, ui::vbCritical);
        cmdSaveNotes[1]->setEnabled(false);
        return;
    }
    // Written before edit mode ends: a failed update leaves the correction open to be sent again.
    foundation::Db().callProc(QStringLiteral("STATION..sp_Nurse_Update_NurseNotes_New"),
                              {cboShift[1]->currentText(), QDateTime(dtpNotesDate[2]->date(), dtpNotesTime[3]->time()),
                               NoteText(txtPrevNotes->toPlainText()), transNum});
    // The correction ends before the reload, so that Get_NursesNotes shows the note as stored
    // instead of keeping the fields as typed.
    LeaveEdit();
    Tell(QStringLiteral("Nurses notes successfully updated."));
    Get_NursesNotes();
}

void NursesNotesTab::NotesOptions_Click(int index)
{
    try {
        if (index == 0)
            PrintSelection();
        else if (index == 1)
            PrintAll();
        else
            DeleteNote();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Prints the note on screen, named by m_shownTransNum. ShowRowNote enables the button for this
// only once a note has been read.
void NursesNotesTab::PrintSelection()
{
    shell::LoadReport(foundation::ProgramFolder() + QStringLiteral("\\Reports\\NursesNotes.rpt"),
                      {text::TrimBlanks(m_chart.ClinicalIdNum()), m_shownTransNum, G().HospitalAddress});
    shell::ShowReport(false, QStringLiteral("Nurses Notes"), false, false, 125);
}

// Takes the visit number without a note number, so it does not depend on the row chosen in the
// list.
void NursesNotesTab::PrintAll()
{
    shell::LoadReport(foundation::ProgramFolder() + QStringLiteral("\\Reports\\NursesNotes_PrintAll.rpt"),
                      {text::TrimBlanks(m_chart.ClinicalIdNum()), foundation::EmployeeName()});
    shell::ShowReport(false, QStringLiteral("Nurses Notes"), false, false, 125);
}

void NursesNotesTab::DeleteNote()
{
    // The note on screen, which is the list's current row.
    const qint64 transNum = m_shownTransNum;
    // Zero covers an empty list as well as a row whose note could not be read.
    if (transNum == 0) {
        Tell(QStringLiteral("Sorry, no data to delete."));
        return;
    }
    // One attempt only, unlike saving and editing: a cancelled sign-in ends the deletion without a
    // question.
    const QString userId = text::TrimBlanks(foundation::SignInForCommand(this));
    if (userId.isEmpty())
        return;
    DeleteNurseNote(m_chart.ClinicalIdNum(), transNum, userId);
    // Ends a correction before the reload, which would otherwise go looking for the note just
    // deleted.
    LeaveEdit();
    // The reload shows the note the list then stands on.
    Get_NursesNotes();
}

} // namespace chart
