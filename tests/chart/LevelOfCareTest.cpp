// The level of care: shifts and history on opening, the duplicate rule as a table, the save of an
// admission and of an ER visit in one transaction, edit, delete, close and the colour marks.
#include "chart/clinical/frmLevelCare.h"
#include "db/Saves.h"
#include "foundation/Globals.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "support/Find.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"
#include "ui/FlexGrid.h"
#include "ui/MsgBox.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>
#include <memory>

using chart::frmLevelCare;

namespace {

// The time that the database clock is fixed at. New entries are dated 2026-03-02 by it, which the
// expected rows spell out.
const QDateTime kNow(QDate(2026, 3, 2), QTime(9, 30, 0));

// Opens the level of care window on a test database with a fixed clock, a scripted message box and
// a sign-in answered by the modal hook. Rows(), Log() and AdmissionLevel() read back the three
// places that a save may write to.
class LevelOfCare : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The globals are shared by the whole process, so a user validated in an earlier test
        // would still be there without this.
        foundation::ResetGlobals();
        db::SetFixedClock(kNow);
        // Answers the sign-in window without showing it. The user id is placed in the globals,
        // where the window's caller finds it, and an empty signInAs counts as a cancelled sign-in.
        // Other dialogs are rejected.
        ui::SetModalHook([this](QDialog* dialog) {
            if (qobject_cast<foundation::frmTransaction_UserValidation*>(dialog)) {
                ++signIns;
                foundation::G().ValidatedUserID = signInAs;
                return int(signInAs.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
            }
            return int(QDialog::Rejected);
        });
        // Three active shifts and one with status 0, which the window must leave out.
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseShifts (Shift, Status) VALUES ('7AM-3PM', '1'), "
                               "('3PM-11PM', '1'), ('11PM-7AM', '1'), ('OLD', '0')"));
        // Ties room L201 to station 2F. A new entry is given just the room, and the station in its
        // row comes from here.
        db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, StationID) VALUES ('L201', '2F')"));
        // The admission starts at level 1, so a later "1" in a test that saves another level means
        // that the admission was not touched.
        db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, LevelOfCare) VALUES ('2491001', '1')"));
    }
    // The modal hook holds a pointer to this fixture, so it has to be removed before the fixture
    // is destroyed.
    void TearDown() override
    {
        ui::SetModalHook({});
        db::SetFixedClock({});
        foundation::ResetGlobals();
    }

    // The visit and the room are set before show(), so they are in place when the window opens and
    // reads its history.
    std::unique_ptr<frmLevelCare> Open(const QString& idNum = QStringLiteral("2491001"))
    {
        auto w = std::make_unique<frmLevelCare>();
        w->setProperty("SetID", idNum);
        w->setProperty("SetRoomID", QStringLiteral("L201"));
        w->show();
        return w;
    }
    // Stores a history row under nurse N0001, room X100 and station 1F. These differ from what a
    // save through the window writes (N3001, L201, 2F), so a test can see which columns a save has
    // changed.
    void Entry(const QString& idNum, const QString& date, const QString& shift, const QString& level)
    {
        db.Exec(QStringLiteral("INSERT INTO STATION..TBNURSELOC (IDNum, Transdate, Shift, LevelOfCare, NurseID, "
                               "StampDate, RoomID, StationID) VALUES (?, ?, ?, ?, 'N0001', '2026-02-01 08:00:00', "
                               "'X100', '1F')"),
                {idNum, date, shift, level});
    }
    // A real mouse click and not setChecked(), because the clicks are recorded and end up in the
    // log. Levels run from 1 to 4 and the buttons from 0 to 3.
    static void Choose(frmLevelCare& w, int level) { QTest::mouseClick(w.optLevel[level - 1], Qt::LeftButton); }
    static void Save(frmLevelCare& w) { w.cmdSave->click(); }
    // One text for each stored row, ordered by date and shift, so that a whole history can be
    // compared at once whatever the order of saving.
    QStringList Rows(const QString& idNum = QStringLiteral("2491001"))
    {
        const db::Recordset rs = db.Own().open(
            QStringLiteral("SELECT Transdate, Shift, LevelOfCare, NurseID, RoomID, StationID FROM STATION..TBNURSELOC "
                           "WHERE IDNum = ? ORDER BY Transdate, Shift"),
            {idNum});
        QStringList rows;
        for (const QVariantList& r : rs.Rows()) {
            QStringList cells;
            for (const QVariant& v : r)
                cells << v.toString();
            rows << cells.join(u'|');
        }
        return rows;
    }
    // The log in the order of writing, so the entry of a test's second save is at index 1.
    QStringList Log()
    {
        const db::Recordset rs =
            db.Own().open(QStringLiteral("SELECT Idnum, Remarks, UserID FROM STATION..tbStationLogs ORDER BY LogID"));
        QStringList rows;
        for (const QVariantList& r : rs.Rows())
            rows << r[0].toString() + u'|' + r[1].toString() + u'|' + r[2].toString();
        return rows;
    }
    // Reads the fixed admission 2491001 whatever visit the window was opened for, which lets the
    // ER test show that the admission stays as it was.
    QString AdmissionLevel()
    {
        return db.Conn()
            .open(QStringLiteral("SELECT LevelOfCare FROM PATIENT_DATA..tbPatient2 WHERE IDNum = '2491001'"))
            .Value(0)
            .toString();
    }

    TestDb db;
    ScriptedMsgBox box;
    // The user that the next sign-in gives; clearing it makes the sign-in fail as if cancelled.
    QString signInAs = QStringLiteral("N3001");
    int signIns = 0;
};

// Opens a visit without history and checks what the window offers then, including the buttons that
// have nothing to work on.
TEST_F(LevelOfCare, EmptyHistoryOpensWithShiftsAndTheServerDate)
{
    auto w = Open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Level of Care"));
    QStringList shifts;
    for (int i = 0; i < w->cboShift->count(); ++i)
        shifts << w->cboShift->itemText(i);
    EXPECT_EQ(shifts.size(), 3);
    EXPECT_FALSE(shifts.contains(QStringLiteral("OLD")));
    EXPECT_EQ(w->cboShift->currentText(), shifts.value(0));
    EXPECT_EQ(w->dtpTransdate->date(), kNow.date());
    EXPECT_EQ(w->frmNewEntry->title(), QStringLiteral("New Entry"));
    EXPECT_EQ(w->optLevel[0]->text(), QStringLiteral("            Level 1"));
    const ui::FlexGrid& grid = *w->grdLOC;
    // The heading and one blank row. A history of a single entry has two rows as well, so the row
    // count does not tell an empty history from a history of one.
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Cols(), 6);
    EXPECT_EQ((QStringList{grid.TextMatrix(0, 1),
                           grid.TextMatrix(0, 2),
                           grid.TextMatrix(0, 3),
                           grid.TextMatrix(0, 4),
                           grid.TextMatrix(0, 5)}),
              (QStringList{"Date", "Shift", "Level", "Nurse", "Transdate"}));

    // Edit and Delete have no row to act on; Print has nothing to print.
    w->cmdEdit->click();
    w->cmdDelete->click();
    EXPECT_EQ(w->frmNewEntry->title(), QStringLiteral("New Entry"));
    EXPECT_EQ(box.Count(), 0);
    w->cmdPrint->click();
    EXPECT_EQ(box.Texts(), QStringList{"No record to print."});

    // Typed keys never change the shift.
    w->cboShift->setFocus();
    const QString before = w->cboShift->currentText();
    // Tries an arrow key and a typed character, the two ways in which a combo box would normally
    // change its choice from the keyboard.
    QTest::keyClick(w->cboShift, Qt::Key_Down);
    QTest::keyClicks(w->cboShift, QStringLiteral("3"));
    EXPECT_EQ(w->cboShift->currentText(), before);
}

// A save for an admission has to write the history row, the admission's current level and the log
// entry. The second save shows that the window starts afresh after the first.
TEST_F(LevelOfCare, SavingAnAdmissionWritesLogLevelAndRowTogether)
{
    auto w = Open();
    w->cboShift->setCurrentText(QStringLiteral("3PM-11PM"));
    // Two choices before the save: the last one is stored as the level, but both go into the log.
    Choose(*w, 2);
    Choose(*w, 3);
    Save(*w);
    EXPECT_EQ(box.Texts(), QStringList{"Level of care of updated."});
    EXPECT_EQ(Rows(), QStringList{"2026-03-02|3PM-11PM|3|N3001|L201|2F"});
    EXPECT_EQ(AdmissionLevel(), QStringLiteral("3"));
    // Each click adds ";Click Level n" to the trail, so the text after the colon starts with a
    // semicolon.
    EXPECT_EQ(Log(), QStringList{"2491001|UPDATE LEVEL OF CARE: ;Click Level 2;Click Level 3|N3001"});

    // Reloaded with its colour mark and made the current row; back to a new entry without a level.
    const ui::FlexGrid& grid = *w->grdLOC;
    ASSERT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("03/02/2026"));
    EXPECT_EQ(grid.TextMatrix(1, 3), QStringLiteral("3"));
    // Orange is the mark of level 3.
    EXPECT_EQ(grid.CellBackColor(1, 0), QColor(255, 128, 0));
    EXPECT_EQ(grid.Row(), 1);
    // After a save no level is chosen, so the next entry cannot take over the last one unnoticed,
    // while the shift stays as it was.
    for (QRadioButton* option : w->optLevel)
        EXPECT_FALSE(option->isChecked());
    EXPECT_EQ(w->cboShift->currentText(), QStringLiteral("3PM-11PM"));

    // The next save logs only its own clicks.
    w->cboShift->setCurrentText(QStringLiteral("11PM-7AM"));
    Choose(*w, 4);
    Save(*w);
    EXPECT_EQ(Log().value(1), QStringLiteral("2491001|UPDATE LEVEL OF CARE: ;Click Level 4|N3001"));
    EXPECT_EQ(AdmissionLevel(), QStringLiteral("4"));
}

// An ER visit has no admission record to bring up to date, so the admission's level must still be
// 1 after the save.
TEST_F(LevelOfCare, ErVisitWritesOnlyTheLevelRow)
{
    auto w = Open(QStringLiteral("L92001B"));
    Choose(*w, 1);
    Save(*w);
    EXPECT_EQ(Rows(QStringLiteral("L92001B")).size(), 1);
    EXPECT_EQ(AdmissionLevel(), QStringLiteral("1"));
}

// The date and the shift together identify an entry, and upper and lower case in the shift make no
// difference.
TEST_F(LevelOfCare, DuplicateDateAndShiftIsRefused)
{
    struct Case
    {
        const char* name;
        QDate date;
        const char* shift;
        bool refused;
    };
    // Stored in lower case, while the window offers the shift as 7AM-3PM, so the first case
    // matches only if case is ignored.
    Entry(QStringLiteral("2491001"), QStringLiteral("2026-03-01"), QStringLiteral("7am-3pm"), QStringLiteral("2"));
    const Case cases[] = {
        {"same date and shift, other case", QDate(2026, 3, 1), "7AM-3PM", true},
        {"same date, other shift", QDate(2026, 3, 1), "3PM-11PM", false},
        {"same shift, other date", QDate(2026, 2, 28), "7AM-3PM", false},
    };
    const QString refusal = QStringLiteral("Level of care for this date and shift was previously entered.\r\n\r\n"
                                           "Please refer to history and use the Edit function to make changes.");
    for (const Case& c : cases) {
        // A new window for each case, so that its history is the one stored row and not what an
        // earlier case left in the grid.
        auto w = Open();
        box.Clear();
        signIns = 0;
        w->dtpTransdate->setDate(c.date);
        w->cboShift->setCurrentText(QString::fromLatin1(c.shift));
        Choose(*w, 1);
        // The result is a grid row. Row 0 is the heading, so a match is above 0 and the same call
        // serves as the yes or no of the rule.
        EXPECT_EQ(chart::FindLevelOfCareEntry(*w->grdLOC, c.date, QString::fromLatin1(c.shift)) > 0, c.refused)
            << c.name;
        Save(*w);
        EXPECT_EQ(box.Texts(), c.refused ? QStringList{refusal} : QStringList{"Level of care of updated."}) << c.name;
        // The duplicate is refused before the sign-in, so the user is not asked for a password in
        // vain.
        EXPECT_EQ(signIns, c.refused ? 0 : 1) << c.name;
        if (!c.refused) // undo, so each case meets the one stored row
            db.Exec(QStringLiteral("DELETE FROM STATION..TBNURSELOC WHERE LevelOfCare = '1'"));
    }
}

// The level is checked before the sign-in. A cancelled sign-in gives no message, writes nothing
// and keeps the chosen level for another try.
TEST_F(LevelOfCare, NoLevelOrNoSignInWritesNothing)
{
    auto w = Open();
    Save(*w);
    ASSERT_EQ(box.Count(), 1);
    EXPECT_EQ(box.All()[0].prompt, QStringLiteral("Please choose level of care."));
    EXPECT_EQ(box.All()[0].title, QStringLiteral("Incomplete Data"));

    box.Clear();
    signInAs.clear();
    Choose(*w, 2);
    Save(*w);
    EXPECT_EQ(box.Count(), 0);
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_TRUE(Log().isEmpty());
    EXPECT_TRUE(w->optLevel[1]->isChecked());
}

// The history row, the log entry and the admission's level stand or fall together, and the window
// keeps its entries so that the user can save again.
TEST_F(LevelOfCare, FailedSaveRollsEverythingBackAndKeepsTheEntries)
{
    auto w = Open();
    Choose(*w, 4);
    // The trigger makes the insert of the history row fail with a known text. The log and the
    // level must then be unchanged, whichever of the three is written first.
    db.Exec(QStringLiteral(
        "CREATE TRIGGER main.refuse BEFORE INSERT ON TBNURSELOC BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    Save(*w);
    ASSERT_EQ(box.Count(), 1); // the error box, no success message
    // Compares the beginning only, so the message may go on after the standard text.
    EXPECT_TRUE(box.All()[0].prompt.startsWith(db::NotSavedText(QStringLiteral("disk full"))));
    EXPECT_TRUE(Log().isEmpty());
    EXPECT_EQ(AdmissionLevel(), QStringLiteral("1"));
    EXPECT_TRUE(w->optLevel[3]->isChecked());
    // The trail is cleared by a successful save, not by an attempt. The retry below therefore logs
    // the click once, neither lost nor doubled.
    EXPECT_EQ(w->ClickTrail(), QStringLiteral(";Click Level 4"));

    db.Exec(QStringLiteral("DROP TRIGGER main.refuse"));
    box.Clear();
    Save(*w);
    EXPECT_EQ(box.Texts(), QStringList{"Level of care of updated."});
    EXPECT_EQ(Log(), QStringList{"2491001|UPDATE LEVEL OF CARE: ;Click Level 4|N3001"});
}

// Edit finds its row by date and shift and changes it in place. The test edits the older of two
// rows, so that a change to the current or last row by mistake would show.
TEST_F(LevelOfCare, EditRewritesTheRowOfItsDateAndShift)
{
    Entry(QStringLiteral("2491001"), QStringLiteral("2026-02-27"), QStringLiteral("7AM-3PM"), QStringLiteral("1"));
    Entry(QStringLiteral("2491001"), QStringLiteral("2026-02-28"), QStringLiteral("3PM-11PM"), QStringLiteral("2"));
    auto w = Open();
    ui::FlexGrid& grid = *w->grdLOC;
    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.Row(), 2); // Edit without a click acts on the last row
    EXPECT_EQ(grid.CellBackColor(1, 0), QColor(0, 192, 192));
    EXPECT_EQ(grid.CellBackColor(2, 0), QColor(0, 192, 0));

    // Moves from the last row, which is current after opening, to the entry of 02/27.
    grid.SetRow(1);
    w->cmdEdit->click();
    EXPECT_EQ(w->frmNewEntry->title(), QStringLiteral("Edit Entry"));
    EXPECT_EQ(w->cmdEdit->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(w->dtpTransdate->date(), QDate(2026, 2, 27));
    EXPECT_EQ(w->cboShift->currentText(), QStringLiteral("7AM-3PM"));
    EXPECT_TRUE(w->optLevel[0]->isChecked());
    // Loading the entry's level counts as a click, so the trail already holds Level 1 before the
    // user chooses anything. The log of the save starts with it and so shows the old level next to
    // the new one.
    EXPECT_EQ(w->ClickTrail(), QStringLiteral(";Click Level 1"));
    // The date and the shift are the key of the row being edited and the grid is where it was
    // picked, so none of them may change until the edit is saved or cancelled.
    for (QWidget* off : std::initializer_list<QWidget*>{&grid, w->dtpTransdate, w->cboShift, w->cmdDelete, w->cmdPrint})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();

    Choose(*w, 4);
    Save(*w); // the row is in the history: no duplicate check in Edit mode
    EXPECT_EQ(box.Texts(), QStringList{"Level of care of updated."});
    // The edited row gets the new level and the user who signed in, but keeps its room X100 and
    // station 1F. The other row is untouched.
    EXPECT_EQ(Rows(), (QStringList{"2026-02-27|7AM-3PM|4|N3001|X100|1F", "2026-02-28|3PM-11PM|2|N0001|X100|1F"}));
    EXPECT_EQ(AdmissionLevel(), QStringLiteral("4")); // an older date sets it too
    EXPECT_EQ(Log().value(0), QStringLiteral("2491001|UPDATE LEVEL OF CARE: ;Click Level 1;Click Level 4|N3001"));
    EXPECT_EQ(w->frmNewEntry->title(), QStringLiteral("New Entry"));
    EXPECT_TRUE(grid.isEnabled());
}

// An update that finds no row must count as a failure. Otherwise the log and the admission would
// record a change that the history does not have.
TEST_F(LevelOfCare, EditOfARowDeletedMeanwhileReportsTheFailure)
{
    Entry(QStringLiteral("2491001"), QStringLiteral("2026-02-27"), QStringLiteral("7AM-3PM"), QStringLiteral("1"));
    auto w = Open();
    w->cmdEdit->click();
    // Removes the row behind the open window, whose grid still shows it.
    db.Exec(QStringLiteral("DELETE FROM STATION..TBNURSELOC"));
    Choose(*w, 2);
    Save(*w);
    ASSERT_EQ(box.Count(), 1);
    EXPECT_NE(box.All()[0].prompt, QStringLiteral("Level of care of updated."));
    EXPECT_TRUE(Log().isEmpty());
    EXPECT_EQ(AdmissionLevel(), QStringLiteral("1"));
    // The window stays in Edit mode, so the user does not take the entry for saved.
    EXPECT_EQ(w->frmNewEntry->title(), QStringLiteral("Edit Entry"));
}

// One button both starts and cancels an edit, and closing asks for confirmation only while an edit
// is open.
TEST_F(LevelOfCare, CancelAndCloseInEditMode)
{
    Entry(QStringLiteral("2491001"), QStringLiteral("2026-02-27"), QStringLiteral("11PM-7AM"), QStringLiteral("3"));
    auto w = Open();
    // The history has one entry, which is current on opening, so Edit needs no click in the grid.
    w->cmdEdit->click();
    w->cmdEdit->click(); // Cancel
    EXPECT_EQ(w->frmNewEntry->title(), QStringLiteral("New Entry"));
    EXPECT_EQ(w->cmdEdit->text(), QStringLiteral("&Edit"));
    // The date goes back to the server's day, although the edited entry was of 02/27.
    EXPECT_EQ(w->dtpTransdate->date(), kNow.date());
    EXPECT_EQ(w->cboShift->currentText(), QStringLiteral("11PM-7AM")); // as the edited row left it
    EXPECT_FALSE(w->optLevel[2]->isChecked());
    EXPECT_TRUE(w->cmdDelete->isEnabled());

    // Closing in Edit mode asks; No stays, Yes closes. Esc asks the same.
    w->cmdEdit->click();
    // The answer serves for one question. The next one has no answer set and passes as a Yes,
    // which lets the Close button below shut the window.
    box.Answer(ui::vbNo);
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    ASSERT_EQ(box.Count(), 1);
    EXPECT_EQ(box.All()[0].prompt,
              QStringLiteral("Unsaved changes will be lost.\r\n\r\nWould you like to close this window?"));
    w->findChild<QPushButton*>(QStringLiteral("Close"))->click();
    EXPECT_FALSE(w->isVisible());

    // In New Entry mode Close just closes.
    auto other = Open();
    box.Clear();
    other->cmdClose->click();
    EXPECT_FALSE(other->isVisible());
    EXPECT_EQ(box.Count(), 0);
}

// Goes through the three ways a delete can end: a No to the question, a cancelled sign-in, and a
// Yes with a sign-in. Just the last removes the row and writes a log entry.
TEST_F(LevelOfCare, DeleteAsksSignsInAndLeavesTheAdmissionLevel)
{
    Entry(QStringLiteral("2491001"), QStringLiteral("2026-02-28"), QStringLiteral("3PM-11PM"), QStringLiteral("2"));
    Entry(QStringLiteral("2491001"), QStringLiteral("2026-03-01"), QStringLiteral("7AM-3PM"), QStringLiteral("4"));
    auto w = Open();
    // The older entry is picked, because the last row is current after opening.
    w->grdLOC->SetRow(1);
    box.Answer(ui::vbNo);
    w->cmdDelete->click();
    EXPECT_EQ(box.Texts(), QStringList{"Are you sure to delete record for 02/28/2026 3PM-11PM?"});
    EXPECT_EQ(Rows().size(), 2);

    box.Clear();
    // The question is passed with a Yes this time, but without a sign-in the row must stay.
    signInAs.clear();
    w->cmdDelete->click();
    EXPECT_EQ(Rows().size(), 2);

    box.Clear();
    signInAs = QStringLiteral("N3001");
    w->cmdDelete->click();
    EXPECT_EQ(box.Texts(),
              (QStringList{"Are you sure to delete record for 02/28/2026 3PM-11PM?", "Record successfully deleted."}));
    EXPECT_EQ(Rows(), QStringList{"2026-03-01|7AM-3PM|4|N0001|X100|1F"});
    EXPECT_EQ(Log(), QStringList{"2491001|DELETE LOC: DATE - 02/28/2026; SHIFT - 3PM-11PM|N3001"});
    // The level stays at the starting 1 although the remaining entry says 4: a delete does not
    // work the admission's level out again from the history.
    EXPECT_EQ(AdmissionLevel(), QStringLiteral("1"));
    EXPECT_EQ(w->grdLOC->Rows(), 2);
}

// Neither an empty shift list nor a stored level outside 1 to 4 may stop the window from opening
// or saving.
TEST_F(LevelOfCare, NoActiveShiftSavesAnEmptyShiftAndOddLevelsGetNoMark)
{
    db.Exec(QStringLiteral("UPDATE STATION..tbNurseShifts SET Status = '0'"));
    // Level 9 has no colour, so the cell check below expects an invalid one.
    Entry(QStringLiteral("2491001"), QStringLiteral("2026-02-20"), QStringLiteral("X"), QStringLiteral("9"));
    auto w = Open();
    EXPECT_EQ(w->cboShift->count(), 0);
    EXPECT_FALSE(w->grdLOC->CellBackColor(1, 0).isValid());
    Choose(*w, 3);
    Save(*w);
    // The stored row of 02/20 sorts first, so the new one is at index 1. Its shift is the empty
    // text between the two bars.
    EXPECT_EQ(Rows().value(1), QStringLiteral("2026-03-02||3|N3001|L201|2F"));
}

// Fixes the colours that the grid tests above rely on for their marks.
TEST(LevelOfCareColors, OnePerLevel)
{
    EXPECT_EQ(chart::LevelOfCareColor(1), QColor(0, 192, 192));
    EXPECT_EQ(chart::LevelOfCareColor(2), QColor(0, 192, 0));
    EXPECT_EQ(chart::LevelOfCareColor(3), QColor(255, 128, 0));
    EXPECT_EQ(chart::LevelOfCareColor(4), QColor(255, 0, 0));
    // 0 and 5 lie just outside the range on either side; an invalid colour there means that the
    // row gets no mark.
    EXPECT_FALSE(chart::LevelOfCareColor(0).isValid());
    EXPECT_FALSE(chart::LevelOfCareColor(5).isValid());
}

} // namespace
