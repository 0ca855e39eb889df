/*
 * Records a patient's level of care, 1 to 4, per date and nurse shift, beside a colour-marked
 * history of earlier entries. One entry panel serves both adding and editing, and its title is the
 * mode flag that Save, Edit and closing consult. Data is loaded once, at the first show, so the
 * visit must be set before then. Saving and deleting each check the input, ask for a sign-in,
 * write the row and a station log entry in one transaction, and then reload the history. Clicks on
 * the levels are collected in a trail that ends up in the log text of the next save.
 */
#include "chart/clinical/frmLevelCare.h"

#include "chart/ChartHeader.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "foundation/BoundGrid.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/PatientLookups.h"
#include "foundation/SharedHelpers.h"
#include "foundation/StationLog.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "text/Convert.h"
#include "ui/DatePicker.h"
#include "ui/FlexGrid.h"
#include "ui/KeyFilter.h"
#include "ui/ListOffer.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace chart {

namespace {

const QString kNotification = QStringLiteral("Notification");
const QLatin1String kUpdateLevelOfCare("UPDATE LEVEL OF CARE: ");
const QLatin1String kDeleteLoc("DELETE LOC: DATE - ");
const QLatin1String kShiftSeparator("; SHIFT - ");

void Tell(const QString& text, const QString& title = kNotification)
{
    ui::MsgBox(text, ui::vbInformation | ui::vbOKOnly, title);
}

// The transaction sign-in for this command only: a user left by an earlier sign-in never counts.
QString SignIn(QWidget* parent)
{
    return foundation::SignInForCommand(parent);
}

// A row is found by its visit, the day of its date and its shift; the day is a range so that a
// stored date with a time of day matches too, on either database.
const QString kRowOfDay = QStringLiteral("IDNum = ? AND Transdate >= ? AND Transdate < ? AND Shift = ?");

// The values follow the order of the placeholders in kRowOfDay. For 5 March the range runs from 5
// March up to but not including 6 March, so a row stamped 5 March 14:30 is found.
db::Params RowOfDay(const QString& idNum, const QDate& date, const QString& shift)
{
    return {idNum, date, date.addDays(1), shift};
}

// Turns a date cell of the history into a date and throws when it can't, so that an edit or delete
// stops instead of searching with an invalid date.
QDate HistoryDate(const QString& text)
{
    const QDate date = text::ParseDate(text::TrimBlanks(text));
    if (!date.isValid())
        throw db::DbError(QStringLiteral("The history date \"%1\" is not a date.").arg(text));
    return date;
}

} // namespace

QColor LevelOfCareColor(int level)
{
    switch (level) {
    case 1:
        return QColor(0, 192, 192);
    case 2:
        return QColor(0, 192, 0);
    case 3:
        return QColor(255, 128, 0);
    case 4:
        return QColor(255, 0, 0);
    default:
        // An invalid QColor stands for "no colour"; Paint_LevelColors tests isValid() before it
        // marks a row.
        return QColor();
    }
}

// Returns the grid row that holds this date and shift, or 0 when there is none. Row 0 is the
// header, so 0 can't be mistaken for an entry.
int FindLevelOfCareEntry(const ui::FlexGrid& history, const QDate& date, const QString& shift)
{
    const QString day = text::FormatDate(date);
    for (int r = 1; r < history.Rows(); ++r) {
        // Both dates go through FormatDate before they are compared, so the way the grid writes a
        // date doesn't matter. Rows whose date can't be read, such as the blank row of an empty
        // history, are passed over.
        const QDate rowDate = text::ParseDate(text::TrimBlanks(history.TextMatrix(r, 1)));
        if (rowDate.isValid() && text::FormatDate(rowDate) == day &&
            shift.toUpper() == history.TextMatrix(r, 2).toUpper())
            return r;
    }
    return 0;
}

// Writes the log entry, the patient's current level and the history row as one unit. It throws on
// failure, and cmdSave_Click relies on that to keep the entries on screen.
void SaveLevelOfCare(const LevelOfCareSave& s)
{
    db::Connection& conn = foundation::Db();
    const QString level = QString::number(s.level);
    db::TransactionGuard tx(conn);
    foundation::WriteStationLog(s.idNum, kUpdateLevelOfCare + s.clickTrail, s.nurseId, foundation::G().StationID);
    // The level on the patient's own record is kept for visits other than out-patient ones; an
    // out-patient visit gets only the history row and the log entry.
    if (!IsOutPatientVisit(s.idNum))
        conn.execute(QStringLiteral("Update Patient_Data..tbPatient2 set LevelOfCare = ? Where IDNum = ?"),
                     {level, s.idNum});
    if (s.edit) {
        db::Params params{s.date, s.shift, level, s.nurseId};
        // Four new values followed by the four key values fill the eight placeholders in order.
        // Date and shift appear in both halves, so an edit changes the level, nurse and stamp of
        // the row but can't move it to another day or shift.
        params << RowOfDay(s.idNum, s.date, s.shift);
        const int changed = conn.execute(QStringLiteral("UPDATE STATION..TBNURSELOC SET Transdate = ?, Shift = ?, "
                                                        "LevelOfCare = ?, NurseID = ?, StampDate = GETDATE() WHERE ") +
                                             kRowOfDay,
                                         params);
        // Deleted from another workstation meanwhile: nothing may be reported as saved.
        if (changed == 0)
            throw db::DbError(QStringLiteral("The level of care of %1 %2 is no longer on file.")
                                  .arg(text::FormatDate(s.date), s.shift));
    } else {
        // The eight columns take seven parameters because StampDate comes from the database clock.
        // The station stored here is derived from the patient's room, whereas the log entry
        // carries the workstation's StationID.
        conn.execute(QStringLiteral("INSERT INTO STATION..TBNURSELOC (IDNum, Transdate, Shift, LevelOfCare, NurseID, "
                                    "StampDate, RoomID, StationID) VALUES (?, ?, ?, ?, ?, GETDATE(), ?, ?)"),
                     {s.idNum, s.date, s.shift, level, s.nurseId, s.roomId, foundation::GetRoomStation(s.roomId)});
    }
    tx.Commit();
}

void DeleteLevelOfCare(const QString& idNum, const QString& dateText, const QString& shift, const QString& userId)
{
    db::Connection& conn = foundation::Db();
    // Converted before the transaction starts, so an unreadable date throws before anything is
    // written.
    const QDate date = HistoryDate(dateText);
    db::TransactionGuard tx(conn);
    conn.execute(QStringLiteral("DELETE FROM STATION..TBNURSELOC WHERE ") + kRowOfDay, RowOfDay(idNum, date, shift));
    // The log keeps the date as the grid showed it, for example "DELETE LOC: DATE - 03/05/2024;
    // SHIFT - " followed by the shift.
    foundation::WriteStationLog(
        idNum, kDeleteLoc + dateText + kShiftSeparator + shift, userId, foundation::G().StationID);
    tx.Commit();
}

frmLevelCare::frmLevelCare(QWidget* parent)
    : QDialog(parent)
    , Frame1(ui::named<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("History")))
    , grdLOC(ui::named<ui::FlexGrid>(Frame1, QStringLiteral("grdLOC")))
    , cmdDelete(ui::named<QPushButton>(Frame1, QStringLiteral("cmdDelete"), QStringLiteral("&Delete")))
    , cmdPrint(ui::named<QPushButton>(Frame1, QStringLiteral("cmdPrint"), QStringLiteral("&Print")))
    , cmdEdit(ui::named<QPushButton>(Frame1, QStringLiteral("cmdEdit"), QStringLiteral("&Edit")))
    , frmNewEntry(ui::named<QGroupBox>(this, QStringLiteral("frmNewEntry"), QStringLiteral("New Entry")))
    , dtpTransdate(ui::NewDatePicker(frmNewEntry, QStringLiteral("dtpTransdate")))
    , cboShift(ui::named<QComboBox>(frmNewEntry, QStringLiteral("cboShift")))
    , optLevel{ui::named<QRadioButton>(
                   frmNewEntry, QStringLiteral("optLevel_0"), QStringLiteral("            Level 1")),
               ui::named<QRadioButton>(
                   frmNewEntry, QStringLiteral("optLevel_1"), QStringLiteral("            Level 2")),
               ui::named<QRadioButton>(
                   frmNewEntry, QStringLiteral("optLevel_2"), QStringLiteral("            Level 3")),
               ui::named<QRadioButton>(
                   frmNewEntry, QStringLiteral("optLevel_3"), QStringLiteral("            Level 4"))}
    , cmdSave(ui::named<QPushButton>(frmNewEntry, QStringLiteral("cmdSave"), QStringLiteral("&Save")))
    , cmdClose(ui::named<QPushButton>(this, QStringLiteral("Close"), QStringLiteral("&Close")))
{
    setObjectName(QStringLiteral("frmLevelCare"));
    setWindowTitle(QStringLiteral("Level of Care"));
    // The layouts only arrange widgets that the initializer list has already created.
    BuildLayout();
    ui::InstallKeyFilter(this);
    // The shift is chosen from the list only; the keys that open the list still work.
    cboShift->installEventFilter(this);
    for (int i = 0; i < 4; ++i) {
        // Without auto-fill the button would not paint its Window colour, and the level colour set
        // below would stay invisible.
        optLevel[i]->setAutoFillBackground(true);
        QPalette palette = optLevel[i]->palette();
        palette.setColor(QPalette::Window, LevelOfCareColor(i + 1));
        optLevel[i]->setPalette(palette);
        // Connected to clicked, not toggled, so the trail records what the user does; checking or
        // clearing a level from code adds nothing.
        connect(optLevel[i], &QRadioButton::clicked, this, [this, i] { optLevel_Click(i); });
    }
    connect(cmdSave, &QPushButton::clicked, this, &frmLevelCare::cmdSave_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmLevelCare::cmdEdit_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmLevelCare::cmdDelete_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmLevelCare::cmdPrint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmLevelCare::reject);
    // Gives the grid its header and one blank row before any data arrives, so code that reads row
    // 1 finds a row there.
    Format_LOCGrid();
}

void frmLevelCare::BuildLayout()
{
    auto* history = new QGridLayout(Frame1);
    history->addWidget(grdLOC, 0, 0, 1, 4);
    history->addWidget(cmdDelete, 1, 0);
    history->setColumnStretch(1, 1);
    history->addWidget(cmdPrint, 1, 2);
    history->addWidget(cmdEdit, 1, 3);
    grdLOC->setMinimumSize(6200 / 15, 300);

    auto* entry = new QGridLayout(frmNewEntry);
    entry->addWidget(ui::named<QLabel>(frmNewEntry, QStringLiteral("lblDate"), QStringLiteral("Date:")), 0, 0);
    entry->addWidget(dtpTransdate, 0, 1);
    entry->addWidget(ui::named<QLabel>(frmNewEntry, QStringLiteral("lblShift"), QStringLiteral("Nurse Shift:")), 1, 0);
    entry->addWidget(cboShift, 1, 1);
    // The four levels take rows 2 to 5, row 6 stretches, and Save sits in row 7 at the bottom.
    for (int i = 0; i < 4; ++i)
        entry->addWidget(optLevel[i], 2 + i, 0, 1, 2);
    entry->setRowStretch(6, 1);
    entry->addWidget(cmdSave, 7, 0, 1, 2);

    auto* right = new QVBoxLayout;
    right->addWidget(frmNewEntry, 1);
    right->addWidget(cmdClose);

    auto* main = new QHBoxLayout(this);
    main->addWidget(Frame1, 1);
    main->addLayout(right);
}

bool frmLevelCare::EditMode() const
{
    // The title is the only record of the mode, so changing its wording in cmdEdit_Click without
    // changing it here would make an edit save as a new entry.
    return frmNewEntry->title().toUpper() == u"EDIT ENTRY";
}

void frmLevelCare::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can be hidden and shown again; the flag keeps a later show from reloading and
    // overwriting what was entered.
    if (!m_loaded)
        Form_Load();
}

void frmLevelCare::Form_Load()
{
    // Set before the loading starts, so a load that fails shows its error once and is not repeated
    // at the next show.
    m_loaded = true;
    try {
        // A failure to get the server date leaves through the catch below, and then neither the
        // shifts nor the history are loaded.
        SetToServerDate();
        Load_Shifts();
        Load_LOCHistory();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmLevelCare::SetToServerDate()
{
    // This call has to come first, since the next line takes the date from the globals.
    foundation::GetServerDate();
    dtpTransdate->setDate(foundation::G().ServerDateTime.date());
}

void frmLevelCare::Load_Shifts()
{
    try {
        const db::Recordset rs = foundation::Db().open(
            QStringLiteral("SELECT distinct Shift FROM STATION..tbNurseShifts WHERE Status = '1'"));
        // With no active shift the list is left alone; it is cleared only once there is something
        // to replace it.
        if (rs.IsEmpty())
            return;
        cboShift->clear();
        for (const QVariantList& row : rs.Rows())
            cboShift->addItem(row.value(0).toString());
        cboShift->setCurrentIndex(0);
    } catch (const std::exception&) {
        // The shift list stays as it was.
    }
}

void frmLevelCare::Format_LOCGrid()
{
    ui::FlexGrid& grid = *grdLOC;
    grid.Clear();
    // One header row and one data row, the smallest grid the other methods expect.
    grid.SetRows(2);
    grid.SetCols(6);
    // The column order is a contract: 1 is the date, 2 the shift and 3 the level, and the edit,
    // delete, search and colouring code read them by number. Column 0 has no heading and carries
    // the colour mark.
    static const int widths[] = {300, 1000, 1000, 1000, 1000, 1800};
    static const char* const headers[] = {"", "Date", "Shift", "Level", "Nurse", "Transdate"};
    for (int c = 0; c < 6; ++c) {
        grid.SetColWidth(c, widths[c]);
        grid.SetTextMatrix(0, c, QString::fromLatin1(headers[c]));
    }
}

void frmLevelCare::Load_LOCHistory()
{
    try {
        // Reset first, so a visit without history shows an empty grid and not the rows of the
        // previous load.
        Format_LOCGrid();
        const db::Recordset rs = foundation::Db().callProc(QStringLiteral("Station..LoadPxLOC"), {m_idNum});
        if (!rs.IsEmpty()) {
            foundation::BindRecordset(*grdLOC, rs);
            // Column 0 belongs to the colour mark, so field 0 heads column 1, field 1 column 2 and
            // so on. The second condition stops at the grid's last column when the result has more
            // fields.
            for (int c = 0; c < rs.FieldCount() && c + 1 < grdLOC->Cols(); ++c)
                grdLOC->SetTextMatrix(0, c + 1, rs.FieldName(c));
        }
        // Runs after the binding because it reads the levels out of the filled cells.
        Paint_LevelColors();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmLevelCare::Paint_LevelColors()
{
    ui::FlexGrid& grid = *grdLOC;
    for (int r = 1; r < grid.Rows(); ++r) {
        grid.SetRow(r);
        const QString level = text::TrimBlanks(grid.TextMatrix(r, 3));
        if (level.isEmpty())
            continue;
        bool ok = false;
        // A level outside 1 to 4 gets no mark.
        const QColor color = LevelOfCareColor(level.toInt(&ok));
        // Text that is not a number fails on ok, and a number such as 5 fails on the invalid
        // colour; both leave the cell unmarked.
        if (ok && color.isValid())
            grid.SetCellBackColor(r, 0, color);
    }
}

void frmLevelCare::Clear_Levels()
{
    for (QRadioButton* option : optLevel) {
        // An auto-exclusive radio button that is checked can't simply be unchecked, because Qt
        // keeps one of the group selected. Exclusivity is lifted for the change and then restored,
        // which leaves no level chosen.
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
}

void frmLevelCare::optLevel_Click(int index)
{
    // The index counts from 0, so index 2 adds ";Click Level 3". A change of mind stays visible in
    // the log as ";Click Level 3;Click Level 4".
    m_clickTrail += QStringLiteral(";Click Level ") + QString::number(index + 1);
}

// Undoes what cmdEdit_Click sets up: the title, the button text and the disabled controls. It
// serves both a cancelled edit and a finished save, and a control newly disabled for editing must
// be added to the list here.
void frmLevelCare::SetNewEntryMode()
{
    frmNewEntry->setTitle(QStringLiteral("New Entry"));
    cmdEdit->setText(QStringLiteral("&Edit"));
    for (QWidget* w : std::initializer_list<QWidget*>{grdLOC, cboShift, dtpTransdate, cmdDelete, cmdPrint})
        w->setEnabled(true);
    Clear_Levels();
}

void frmLevelCare::cmdSave_Click()
{
    try {
        // Taken once at the start, so the duplicate check and the save work in the same mode.
        const bool edit = EditMode();
        int level = 0;
        // Stops at the first checked button; 0 means that none is chosen.
        for (int i = 0; i < 4 && level == 0; ++i) {
            if (optLevel[i]->isChecked())
                level = i + 1;
        }
        if (level == 0) {
            Tell(QStringLiteral("Please choose level of care."), QStringLiteral("Incomplete Data"));
            ui::FocusRefusedField(optLevel[0]); // none chosen: the first level
            return;
        }
        const QDate date = dtpTransdate->date();
        const QString shift = cboShift->currentText();
        // Only a new entry is tested for a duplicate. An edit would find the very row it is
        // changing and refuse itself.
        if (!edit && FindLevelOfCareEntry(*grdLOC, date, shift) > 0) {
            Tell(QStringLiteral("Level of care for this date and shift was previously entered.") +
                 QStringLiteral("\r\n\r\n") +
                 QStringLiteral("Please refer to history and use the Edit function to make changes."));
            ui::FocusRefusedField(dtpTransdate);
            return;
        }
        const QString userId = SignIn(this);
        // No user means no save, and the entries stay as they are.
        if (userId.isEmpty())
            return;
        SaveLevelOfCare({m_idNum, m_roomId, date, shift, level, userId, edit, m_clickTrail});
    } catch (const std::exception& e) {
        // Nothing was written: the entries and the mode stay for another try.
        foundation::ShowErrorBox(e);
        return;
    }
    Tell(QStringLiteral("Level of care of updated."));
    m_clickTrail.clear();
    SetNewEntryMode();
    // The history is reloaded after the mode is back to new entry, so the grid is enabled again
    // and shows the saved level. Load_LOCHistory reports its own errors, so a failed reload
    // doesn't look like a failed save.
    Load_LOCHistory();
}

void frmLevelCare::cmdEdit_Click()
{
    try {
        // The same button starts and cancels an edit, so the mode decides what a click means.
        if (EditMode()) { // Cancel
            SetNewEntryMode();
            SetToServerDate();
            return;
        }
        const int r = ui::TakenRow(*grdLOC);
        // No row taken, the header row and the blank row of an empty history all end here.
        if (r < 1 || text::TrimBlanks(grdLOC->TextMatrix(r, 1)).isEmpty())
            return;
        // The only step expected to throw on bad data comes before the controls change, so an
        // unreadable date leaves the window in new-entry mode.
        const QDate date = HistoryDate(grdLOC->TextMatrix(r, 1));
        const QString shift = grdLOC->TextMatrix(r, 2);
        frmNewEntry->setTitle(QStringLiteral("Edit Entry"));
        cmdEdit->setText(QStringLiteral("Cancel"));
        // The grid is locked so that the row being edited stays the selected one.
        grdLOC->setEnabled(false);
        dtpTransdate->setDate(date);
        // MatchFixedString ignores case, like the shift comparison in FindLevelOfCareEntry.
        int shiftIndex = cboShift->findText(shift, Qt::MatchFixedString);
        if (shiftIndex < 0) { // a shift no longer offered stays as the row has it
            cboShift->addItem(shift);
            shiftIndex = cboShift->count() - 1;
        }
        cboShift->setCurrentIndex(shiftIndex);
        // Date and shift are the key that SaveLevelOfCare searches by. If they could change during
        // an edit, the update would miss the row or hit a different one.
        dtpTransdate->setEnabled(false);
        cboShift->setEnabled(false);
        bool ok = false;
        const int level = text::TrimBlanks(grdLOC->TextMatrix(r, 3)).toInt(&ok);
        if (ok && level >= 1 && level <= 4 && !optLevel[level - 1]->isChecked()) {
            optLevel[level - 1]->setChecked(true);
            // setChecked does not emit clicked, so the preselected level is added to the trail by
            // hand.
            optLevel_Click(level - 1);
        }
        cmdDelete->setEnabled(false);
        cmdPrint->setEnabled(false);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmLevelCare::cmdDelete_Click()
{
    try {
        const int r = ui::TakenRow(*grdLOC);
        if (r < 1 || text::TrimBlanks(grdLOC->TextMatrix(r, 1)).isEmpty())
            return;
        const QString dateText = grdLOC->TextMatrix(r, 1);
        const QString shift = grdLOC->TextMatrix(r, 2);
        // The question names the date and shift exactly as the row shows them, and it is asked
        // before the sign-in, so declining costs no sign-in.
        if (!ui::AskDeleteStored(QStringLiteral("Are you sure to delete record for ") + dateText + QStringLiteral(" ") +
                                     shift + QStringLiteral("?"),
                                 ui::vbQuestion,
                                 QStringLiteral("Confirmation")))
            return;
        const QString userId = SignIn(this);
        if (userId.isEmpty())
            return;
        DeleteLevelOfCare(m_idNum, dateText, shift, userId);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
        // Leaves before the success message and the reload, so a failed delete is never announced
        // as done.
        return;
    }
    Tell(QStringLiteral("Record successfully deleted."));
    Load_LOCHistory();
}

void frmLevelCare::cmdPrint_Click()
{
    if (text::TrimBlanks(grdLOC->TextMatrix(1, 1)).isEmpty())
        Tell(QStringLiteral("No record to print."));
}

// The Close button is connected here, and QDialog also sends Esc and the title bar's close button
// through reject, so each of them gets the same question. A new entry is dropped without asking;
// only an edit in progress is protected.
void frmLevelCare::reject()
{
    if (EditMode() && !ui::AskDropEntries(QStringLiteral("Unsaved changes will be lost.") + QStringLiteral("\r\n\r\n") +
                                              QStringLiteral("Would you like to close this window?"),
                                          ui::vbQuestion,
                                          QStringLiteral("Confirmation")))
        return;
    QDialog::reject();
}

// Keeps the keyboard from changing the shift in the closed box. F4 and Alt with Up or Down open
// the list, and Tab and Backtab move on; every other key, a letter or a plain arrow for instance,
// is swallowed by returning true.
bool frmLevelCare::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cboShift && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool opensList = key->key() == Qt::Key_F4 || ((key->modifiers() & Qt::AltModifier) &&
                                                            (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up));
        const bool movesOn = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        return !(opensList || movesOn);
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace chart
