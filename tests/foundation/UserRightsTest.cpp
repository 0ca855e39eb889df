/*
 * Drives the rights editor, the access-code window it opens and the employee search panel through
 * their widgets, then reads the tables back. A rights test picks an employee, changes ticks, saves
 * and compares the stored text, in which each code follows a bar, as in |1|29. The access-code
 * tests build on the same fixture and answer the modal window from a hook, which must be set
 * before the click that opens it. The logged-in employee, the modal hook and the shared connection
 * are global, so whoever changes them puts them back.
 */
#include "AccessFixture.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "foundation/CheckUserRight.h"
#include "foundation/Globals.h"
#include "foundation/UserSearchPanel.h"
#include "foundation/GridFont.h"
#include "foundation/ScrambleString.h"
#include "foundation/frmSetAccessCode.h"
#include "foundation/frmUserRights.h"
#include "suite/db/procs/AccessProcedures.h"
#include "support/Awaited.h"
#include "support/Find.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"
#include "ui/FlexGrid.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class UserRights : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A rights list of 1, 2, 3 and 29 only (the others retired).
        db.Exec("UPDATE STATION..tbNurseUserSettings SET Status = 'I' WHERE ItemID NOT IN ('1', '2', '3', '29')");
        // This is the user who saves: N1001 is expected in UpdatedBy and in the log rows,
        // whichever employee is being edited.
        foundation::SetLoggedInEmployee("N1001", "DALISAY, MARICEL RAMOS");
    }
    // The login is global and would otherwise carry over into the next test.
    void TearDown() override { foundation::SetLoggedInEmployee(QString(), QString()); }

    // Returns the codes in list order, not in the order they were ticked, so expected lists must
    // follow the list on screen.
    static QStringList Ticked(const foundation::frmUserRights& form)
    {
        QStringList codes;
        auto* list = Find<QListWidget>(form, "lstRights");
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->checkState() == Qt::Checked)
                codes << list->item(i)->data(Qt::UserRole).toString();
        }
        return codes;
    }

    // Sets the item's state directly, without a mouse click. A code that is not in the list
    // changes nothing and raises no error; the mistake shows up later, in the stored text.
    static void Tick(const foundation::frmUserRights& form, const QString& code, bool on = true)
    {
        auto* list = Find<QListWidget>(form, "lstRights");
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->data(Qt::UserRole).toString() == code)
                list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        }
    }

    // Searches for the id and picks the first row found.
    static void PickEmployee(foundation::frmUserRights& form, const QString& id)
    {
        auto* box = Find<QLineEdit>(form, "txtEmployeeID");
        box->setText(id);
        // Return in the id box runs the search that fills the grid.
        QTest::keyClick(box, Qt::Key_Return);
        auto* grid = Find<ui::FlexGrid>(form, "grdUsers");
        // Row 0 is the heading, so 1 is the first employee found.
        grid->SetRow(1);
        // 13 is the carriage return. Emitting the signal directly makes the pick independent of
        // which widget has the keyboard focus.
        int enter = 13;
        emit grid->KeyPress(enter);
    }

    // A missing row and a row with empty rights are different results: the first gives <no row>,
    // the second an empty text. The tests that save no ticks or create a row depend on that.
    QString Stored(const QString& id)
    {
        db::Recordset rs = db.Own().open("SELECT EmployeeRights, UpdatedBy FROM STATION..tbNurseUserRights "
                                          "WHERE EmployeeID = ?",
                                          {id});
        return rs.IsEmpty() ? QStringLiteral("<no row>") : rs.Text("EmployeeRights");
    }

    TestDb db;
    AccessFixture people{db};
    ScriptedMsgBox box;
};

} // namespace

TEST_F(UserRights, NothingCanBeChangedBeforeAPick)
{
    foundation::frmUserRights form;
    EXPECT_EQ(Find<QListWidget>(form, "lstRights")->count(), 4);
    EXPECT_FALSE(Find<QGroupBox>(form, "fraRights")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(form, "cmdSave")->isEnabled());
    // The form has not been shown, so isVisible() would be false for any child; isVisibleTo()
    // tells whether the frame itself is hidden.
    EXPECT_FALSE(Find<QWidget>(form, "fmeUsers")->isVisibleTo(&form));
}

TEST_F(UserRights, PickShowsTheStoredRights)
{
    foundation::frmUserRights form;
    form.show();
    PickEmployee(form, "N1001"); // |1|2|29
    EXPECT_EQ(Find<QLineEdit>(form, "txtEmployeeID")->text(), "N1001");
    EXPECT_EQ(Find<QLineEdit>(form, "txtEmployee")->text(), "DALISAY, MARICEL RAMOS");
    EXPECT_FALSE(Find<QWidget>(form, "fmeUsers")->isVisible());
    EXPECT_EQ(Ticked(form), (QStringList{"1", "2", "29"}));
    EXPECT_TRUE(Find<QGroupBox>(form, "fraRights")->isEnabled());
    EXPECT_TRUE(Find<QPushButton>(form, "cmdSave")->isEnabled());

    PickEmployee(form, "N1003"); // |1: a new pick replaces the ticks
    EXPECT_EQ(Ticked(form), QStringList{"1"});
}

TEST_F(UserRights, SaveStoresTheTicksInListOrderUnderTheSavingUser)
{
    foundation::frmUserRights form;
    form.show();
    PickEmployee(form, "N1003");
    // The ticks are made in the order 29, 1, yet |1|29 is expected: the text is built by walking
    // the list, not by appending each tick.
    Tick(form, "1", false);
    Tick(form, "29");
    Tick(form, "1");
    QTest::mouseClick(Find<QPushButton>(form, "cmdSave"), Qt::LeftButton);
    EXPECT_EQ(Stored("N1003"), "|1|29");
    EXPECT_EQ(db.Own().open("SELECT UpdatedBy FROM STATION..tbNurseUserRights WHERE EmployeeID = 'N1003'").Text(0),
              "N1001");
    EXPECT_EQ(box.Texts(), QStringList{"User rights updated"});
    EXPECT_EQ(box.All().front().title, "Notification");
    // A successful save closes the editor; a failed one leaves it open, as the failure test
    // checks.
    EXPECT_FALSE(form.isVisible());
}

TEST_F(UserRights, SavingNothingTickedStoresEmptyTextAndEveryCheckRefuses)
{
    foundation::frmUserRights form;
    form.show();
    PickEmployee(form, "N1001");
    auto* all = Find<QCheckBox>(form, "chkSelectAll");
    // The first click ticks all four, the second clears them, including codes 1, 2 and 29 that
    // came from the pick.
    all->click();
    EXPECT_EQ(Ticked(form).size(), 4);
    all->click();
    EXPECT_TRUE(Ticked(form).isEmpty()); // also what the pick had ticked
    QTest::mouseClick(Find<QPushButton>(form, "cmdSave"), Qt::LeftButton);
    // The row stays and holds an empty text; a deleted row would read <no row>.
    EXPECT_EQ(Stored("N1001"), "");
    EXPECT_FALSE(foundation::CheckUserRight("1", "N1001"));
}

TEST_F(UserRights, CodeOutsideTheActiveListIsDroppedByTheNextSave)
{
    // SetUp retired code 22, so it has no item to tick. Saving writes just the ticked items, and
    // |1|22|29 becomes |1|29 although nobody touched a tick.
    db.Exec("UPDATE STATION..tbNurseUserRights SET EmployeeRights = '|1|22|29' WHERE EmployeeID = 'N1001'");
    foundation::frmUserRights form;
    form.show();
    PickEmployee(form, "N1001");
    EXPECT_EQ(Ticked(form), (QStringList{"1", "29"}));
    QTest::mouseClick(Find<QPushButton>(form, "cmdSave"), Qt::LeftButton);
    EXPECT_EQ(Stored("N1001"), "|1|29");
}

TEST_F(UserRights, TheEditorTicksWhatTheRightsCheckGrants)
{
    // The blanks around 29 and the reversed order are deliberate. If the editor read this text
    // more strictly than CheckUserRight does, 29 would show unticked and the next save would take
    // away a right the employee has.
    db.Exec("UPDATE STATION..tbNurseUserRights SET EmployeeRights = '| 29 |1' WHERE EmployeeID = 'N1001'");
    ASSERT_TRUE(foundation::CheckUserRight("29", "N1001"));
    foundation::frmUserRights form;
    form.show();
    PickEmployee(form, "N1001");
    EXPECT_EQ(Ticked(form), (QStringList{"1", "29"}));
}

TEST_F(UserRights, ThreeCharacterCodeIsKeptWhole)
{
    // The row is added before the form is built, so that the list loaded by the form holds it.
    // Code 100 must come back as 100, neither cut to two characters nor confused with 1.
    db.Exec("INSERT INTO STATION..tbNurseUserSettings (ItemID, Description, Status) VALUES ('100', 'Extra', 'A')");
    foundation::frmUserRights form;
    form.show();
    PickEmployee(form, "N1003");
    Tick(form, "100");
    QTest::mouseClick(Find<QPushButton>(form, "cmdSave"), Qt::LeftButton);
    EXPECT_EQ(Stored("N1003"), "|1|100");
}

TEST_F(UserRights, EmployeeWithoutRowGetsOneOnSave)
{
    people.AddEmployee("N2000", "ABAD", "RINA", "", "rina-code", "");
    // Makes sure that no rights row exists, whatever AddEmployee stored. A save that merely
    // updated would then change nothing, and Stored would still give <no row> instead of |3.
    db.Exec("DELETE FROM STATION..tbNurseUserRights WHERE EmployeeID = 'N2000'");
    foundation::frmUserRights form;
    form.show();
    PickEmployee(form, "N2000");
    EXPECT_TRUE(Ticked(form).isEmpty());
    Tick(form, "3");
    QTest::mouseClick(Find<QPushButton>(form, "cmdSave"), Qt::LeftButton);
    EXPECT_EQ(Stored("N2000"), "|3");
}

TEST_F(UserRights, SaveFailureIsShownAndTheWindowStays)
{
    foundation::frmUserRights form;
    form.show();
    PickEmployee(form, "N1001");
    // The connection is dropped after the pick, so the search and the loading of rights succeed
    // and just the save fails.
    db.Disconnect();
    QTest::mouseClick(Find<QPushButton>(form, "cmdSave"), Qt::LeftButton);
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(box.Count(), 1);
    // Only the fixed ending is compared, which leaves the wording of the error before it open.
    EXPECT_TRUE(box.All().front().prompt.endsWith("Please notify your IT department."));
}

TEST_F(UserRights, TypedApostropheIsDiscarded)
{
    foundation::frmUserRights form;
    form.show();
    QTest::keyClicks(Find<QLineEdit>(form, "txtEmployeeID"), "d'al");
    // toUpper() keeps the test to the dropped apostrophe; whether the box changes the case of
    // letters is left open.
    EXPECT_EQ(Find<QLineEdit>(form, "txtEmployeeID")->text().toUpper(), "DAL");
}

TEST_F(UserRights, ChangingTheIdForgetsThePickedEmployee)
{
    foundation::frmUserRights form;
    form.show();
    PickEmployee(form, "N1001");
    auto* id = Find<QLineEdit>(form, "txtEmployeeID");
    id->selectAll();
    QTest::keyClick(id, Qt::Key_Delete);
    EXPECT_EQ(Find<QLineEdit>(form, "txtEmployee")->text(), "");
    EXPECT_TRUE(Ticked(form).isEmpty());
    EXPECT_FALSE(Find<QGroupBox>(form, "fraRights")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(form, "cmdSave")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(form, "cmdAccessCode")->isEnabled());

    // Another id typed over the picked one saves nothing under it either.
    PickEmployee(form, "N1001");
    // One more character makes the box differ from the picked id, and Save goes dead at once.
    // Otherwise the ticks of N1001 could be saved while the box shows another id.
    QTest::keyClicks(id, "3");
    EXPECT_FALSE(Find<QPushButton>(form, "cmdSave")->isEnabled());
    EXPECT_EQ(Stored("N1001"), "|1|2|29");
}

TEST_F(UserRights, SelectAllShowsWhetherEveryRightIsTicked)
{
    foundation::frmUserRights form;
    form.show();
    auto* all = Find<QCheckBox>(form, "chkSelectAll");
    PickEmployee(form, "N1003"); // |1
    EXPECT_FALSE(all->isChecked());
    // N1003 starts with code 1 alone, so these three complete the four active codes, and the box
    // must turn on without being clicked.
    for (const char* code : {"2", "3", "29"})
        Tick(form, code);
    EXPECT_TRUE(all->isChecked());
    Tick(form, "3", false);
    EXPECT_FALSE(all->isChecked());
    // Three of four are ticked and the box is off, so this click has to fill the gap rather than
    // clear the list.
    all->click();
    EXPECT_EQ(Ticked(form).size(), 4);
    EXPECT_TRUE(all->isChecked());
    // A new pick works the box out again: N1003 still has |1 stored, as nothing was saved.
    PickEmployee(form, "N1003");
    EXPECT_FALSE(all->isChecked());
}

TEST_F(UserRights, HeadingsOfTheEmployeeListShowWhole)
{
    foundation::frmUserRights form;
    form.show();
    auto* grid = Find<ui::FlexGrid>(form, "grdUsers");
    const QFontMetrics metrics(grid->font());
    // The check covers columns 1 to 3 and leaves out column 0. A heading fits when its pixel width
    // plus the padding is no more than the column: 90 pixels of text with 10 of padding would need
    // at least 100.
    for (int c = 1; c < 4; ++c) {
        EXPECT_LE(metrics.horizontalAdvance(grid->TextMatrix(0, c)) + foundation::GridCellPadding(*grid),
                  grid->columnWidth(c))
            << grid->TextMatrix(0, c).toStdString();
    }
}

// --- Access codes on the embedded employee database ------------------------------------------

class AccessCodes : public UserRights
{
protected:
    void SetUp() override
    {
        UserRights::SetUp();
        // The base SetUp logs in N1001, so the flag goes to the same employee. N1002 is left
        // without it, and the refusal test logs in as that employee.
        db.Exec("UPDATE PASSWORD..tbPasswordMain SET IsAdministrator = 1 WHERE EmployeeID = 'N1001'");
    }
    void TearDown() override
    {
        // A hook may hold references to locals of the test that set it, and those are gone by now,
        // so it must not be left for a later test.
        ui::SetModalHook({});
        UserRights::TearDown();
    }

    // Tests read this before and after an action; an unchanged text means that nothing was
    // written.
    QString Hash(const QString& id)
    {
        return db.Own().open("SELECT AccessCode FROM PASSWORD..tbPasswordMain WHERE EmployeeID = ?", {id}).Text(0);
    }
    // Joins each entry as remark, the word by and user id. The query has no ORDER BY, so the
    // result suits tests that expect no entry or a single one.
    QStringList LogRows()
    {
        QStringList rows;
        db::Recordset rs = db.Own().open("SELECT Remarks, UserID FROM STATION..tbStationLogs");
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            rows << rs.Text(0) + " by " + rs.Text(1);
        return rows;
    }
    // Opens the access-code window for the employee and types the two codes into it.
    void TypeCodes(foundation::frmUserRights& form, const QString& code, const QString& confirmation)
    {
        // The hook runs in place of the modal loop and its return value serves as the window's
        // result. It holds the parameters by reference, and the click below runs it while they are
        // still alive.
        ui::SetModalHook([&](QDialog* dialog) {
            Find<QLineEdit>(*dialog, "txtAccessCode")->setText(code);
            Find<QLineEdit>(*dialog, "txtConfirm")->setText(confirmation);
            Find<QPushButton>(*dialog, "cmdSave")->click();
            // A refused save never accepts the dialog, so any result other than Accepted is taken
            // as the window staying open.
            stillOpen = dialog->result() != QDialog::Accepted;
            return dialog->result();
        });
        QTest::mouseClick(Find<QPushButton>(form, "cmdAccessCode"), Qt::LeftButton);
    }

    // Also false when no window was opened at all, so the tests check the message text along with
    // it.
    bool stillOpen = false;
};

// With the keyboard: Enter in the code moves to its confirmation without a word; Enter there saves.
TEST_F(AccessCodes, EnterMovesToTheConfirmationAndSavesFromThere)
{
    foundation::frmUserRights form;
    form.show();
    PickEmployee(form, "N1003");
    const QString before = Hash("N1003");
    QString focusAfterFirstEnter;
    // Starts at -1 so that a hook that never ran cannot pass for zero messages.
    int messagesAfterFirstEnter = -1;
    ui::SetModalHook([&](QDialog* dialog) {
        // The hook replaces the modal loop, so the dialog has to be shown and activated by hand;
        // without an active window QApplication::focusWidget() would not name its field.
        dialog->show();
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog, awaited::kBoundMs));
        auto* code = Find<QLineEdit>(*dialog, "txtAccessCode");
        code->setFocus();
        QTest::keyClicks(code, "Liza-2nd code");
        QTest::keyClick(code, Qt::Key_Return);
        // Noted right after the first Enter and before any more typing, so the values show what
        // that single key did.
        focusAfterFirstEnter = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        messagesAfterFirstEnter = box.Count();
        // The keys go to whichever widget has the focus, not to a named field, so the confirmation
        // is filled just when Enter really moved there.
        QTest::keyClicks(QApplication::focusWidget(), "Liza-2nd code");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return dialog->result();
    });
    QTest::mouseClick(Find<QPushButton>(form, "cmdAccessCode"), Qt::LeftButton);
    EXPECT_EQ(focusAfterFirstEnter, QStringLiteral("txtConfirm"));
    EXPECT_EQ(messagesAfterFirstEnter, 0);
    EXPECT_EQ(box.Texts(), QStringList{"Access code saved."});
    EXPECT_NE(Hash("N1003"), before);
}

TEST_F(AccessCodes, TheAdministratorGivesAnEmployeeACodeToLogInWith)
{
    foundation::frmUserRights form;
    form.show();
    ASSERT_TRUE(Find<QPushButton>(form, "cmdAccessCode")->isVisible());
    PickEmployee(form, "N1003");
    const QString before = Hash("N1003");
    TypeCodes(form, "Liza-2nd code", "Liza-2nd code");

    EXPECT_EQ(box.Texts(), QStringList{"Access code saved."});
    EXPECT_FALSE(stillOpen);
    const QString hash = Hash("N1003");
    EXPECT_NE(hash, before);
    // The prefix of an encoded Argon2id hash; it shows that the column holds a hash and not the
    // typed code.
    EXPECT_TRUE(hash.startsWith("$argon2id$"));
    EXPECT_TRUE(suite::VerifyAccessCode("Liza-2nd code", hash));
    EXPECT_FALSE(suite::VerifyAccessCode("liza;code\"1", hash));
    // The log-in's own check takes the new code as the sign-in sends it.
    const QString scrambled = foundation::ScrambleString("E", foundation::AccessCodeKey(), "Liza-2nd code");
    // One record means that the log-in accepts the pair. This ties the stored hash to the
    // scrambled form sent at sign-in: a change to either side alone makes the call return no row.
    EXPECT_EQ(db.Conn()
                  .callProc("STATION..sp_Check_User_Department_Access", {"N1003", scrambled, "33"})
                  .RecordCount(),
              1);
    EXPECT_EQ(LogRows(), QStringList{"SET ACCESS CODE: N1003 by N1001"});
    EXPECT_TRUE(form.isVisible()); // the rights editor stays
}

// By keys in the rights editor: N1001 loaded, then N1003 typed over her and loaded. Set Access
// Code shows only dots for what is typed; Cancel over two matching codes stores nothing; Enter
// from the confirmation stores the code for N1003 alone, as a hash, and logs her id, no code.
// (The keys go where each window puts them, its own control that has them: the test does not
// depend on which window the headless screen makes active.)
TEST_F(AccessCodes, TheCodeIsTheLoadedEmployeesAloneAndCancelStoresNothing)
{
    const QString code = QStringLiteral("Liza-2nd code");
    // Snapshot of all employees as id=hash, sorted by id so that two snapshots can be compared
    // index by index.
    const auto codes = [this] {
        QStringList rows;
        db::Recordset rs = db.Own().open("SELECT EmployeeID, AccessCode FROM PASSWORD..tbPasswordMain "
                                         "ORDER BY EmployeeID");
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            rows << rs.Text(0) + "=" + rs.Text(1);
        return rows;
    };
    // Tab in `window` until `target` has its keys.
    const auto tabTo = [](QWidget& window, QWidget* target) {
        // Ten tabs at most, so a target that cannot be reached ends in false instead of an endless
        // loop. The window's own focusWidget() works even while the window is not active.
        for (int i = 0; i < 10 && window.focusWidget() && window.focusWidget() != target; ++i)
            QTest::keyClick(window.focusWidget(), Qt::Key_Tab);
        return window.focusWidget() == target;
    };
    foundation::frmUserRights form;
    form.show();
    auto* id = Find<QLineEdit>(form, "txtEmployeeID");
    auto* users = Find<ui::FlexGrid>(form, "grdUsers");
    id->setFocus();
    for (const char* employee : {"N1001", "N1003"}) {
        ASSERT_TRUE(tabTo(form, id)) << employee;
        // Selects the old id so that typing replaces it; in the second round N1003 would otherwise
        // be added to N1001.
        QTest::keyClick(id, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(id, employee);
        QTest::keyClick(id, Qt::Key_Return);
        ASSERT_EQ(form.focusWidget(), users) << employee;
        QTest::keyClick(users, Qt::Key_Return);
    }
    ASSERT_EQ(id->text(), "N1003");
    const QStringList before = codes();

    // The two codes typed, then Cancel by Tab and the space bar; once more, then Enter.
    QStringList shown;
    QString employee;
    const auto typeCodes = [&](QDialog* dialog, bool cancel) {
        employee = Find<QLabel>(*dialog, "lblEmployee")->text();
        Find<QLineEdit>(*dialog, "txtAccessCode")->setFocus();
        for (const char* name : {"txtAccessCode", "txtConfirm"}) {
            auto* field = Find<QLineEdit>(*dialog, name);
            EXPECT_EQ(dialog->focusWidget(), field) << name;
            QTest::keyClicks(field, code);
            // displayText() is what the field draws, so masked input gives the mask characters and
            // an unmasked field would give the code itself. The label texts are gathered too, in
            // case one of them repeats it.
            shown << field->displayText();
            for (QLabel* label : dialog->findChildren<QLabel*>())
                shown << label->text();
            // When cancelling, Enter is pressed after the first field alone, which moves to the
            // confirmation; a second Enter would save. When saving, it is pressed after both.
            if (!cancel || field->objectName() == u"txtAccessCode")
                QTest::keyClick(field, Qt::Key_Return);
        }
        if (cancel) {
            auto* cancelButton = Find<QPushButton>(*dialog, "cmdCancel");
            EXPECT_TRUE(tabTo(*dialog, cancelButton));
            QTest::keyClick(cancelButton, Qt::Key_Space);
        }
        const int result = dialog->result();
        dialog->hide();
        return result;
    };
    // Set Access Code by Tab and the space bar from where the load left the keys.
    auto* setCode = Find<QPushButton>(form, "cmdAccessCode");
    // Cancel comes first, so the checks inside the loop see untouched tables; the save then
    // follows in the same editor with the same employee loaded.
    for (const bool cancel : {true, false}) {
        ui::SetModalHook([&, cancel](QDialog* dialog) { return typeCodes(dialog, cancel); });
        ASSERT_TRUE(tabTo(form, setCode));
        QTest::keyClick(setCode, Qt::Key_Space);
        if (cancel) {
            EXPECT_EQ(codes(), before);
            EXPECT_TRUE(LogRows().isEmpty());
            EXPECT_TRUE(box.Texts().isEmpty()) << box.Texts().join('|').toStdString();
        }
    }
    EXPECT_EQ(box.Texts(), QStringList{"Access code saved."});
    EXPECT_TRUE(employee.startsWith("N1003  PANGANIBAN")) << employee.toStdString();
    QStringList changed;
    const QStringList after = codes();
    for (qsizetype i = 0; i < after.size(); ++i)
        if (i >= before.size() || after[i] != before[i])
            changed << after[i].section('=', 0, 0);
    EXPECT_EQ(changed, QStringList{"N1003"});
    EXPECT_TRUE(suite::VerifyAccessCode(code, Hash("N1003")));
    // The search covers the hashes of all employees and ignores case, so a code stored in changed
    // case would be found as well.
    EXPECT_FALSE(after.join('|').contains(code, Qt::CaseInsensitive));
    EXPECT_EQ(LogRows(), QStringList{"SET ACCESS CODE: N1003 by N1001"});
    EXPECT_FALSE(shown.join('|').contains(code, Qt::CaseInsensitive)) << shown.join('|').toStdString();
}

struct RefusedCode
{
    const char* name;
    QString code;
    QString confirmation;
    QString message;
};

// AccessCodes already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in that base a second time.
class AccessCodeRefusals : public AccessCodes, public ::testing::WithParamInterface<RefusedCode>
{
};

TEST_P(AccessCodeRefusals, StoreNothingAndKeepTheWindowOpen)
{
    foundation::frmUserRights form;
    form.show();
    PickEmployee(form, "N1003");
    const QString before = Hash("N1003");
    TypeCodes(form, GetParam().code, GetParam().confirmation);
    EXPECT_EQ(box.Texts(), QStringList{GetParam().message});
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(Hash("N1003"), before);
    EXPECT_TRUE(LogRows().isEmpty());
}

// Each row breaks one rule and expects that rule's message. The empty code is also shorter than 6
// characters but has its own message, so that check must come before the length check; abc12 has
// 5, one below the limit. The row with the blank repeats it in both fields, so it cannot fail as a
// mismatch.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    AccessCodeRefusals,
    ::testing::Values(
        RefusedCode{"mismatch", "Liza-2nd code", "Liza-2nd cod", "The two access codes do not match."},
        RefusedCode{"empty", "", "", "Please enter the access code."},
        RefusedCode{"short", "abc12", "abc12", "The access code must have 6 to 30 characters."},
        RefusedCode{"blankAtEnd", "abcdef12 ", "abcdef12 ", "The access code may not begin or end with a blank."},
        RefusedCode{"apostrophe",
                    "abc'def12",
                    "abc'def12",
                    "The access code may hold Latin letters, digits and signs other than the apostrophe only."}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(AccessCodes, OnlyAnAdministratorSetsCodes)
{
    foundation::SetLoggedInEmployee("N1002", "VILLAFLOR, JOEL SANTOS");
    const QString before = Hash("N1003");
    // Calls the function without any window, so the refusal must come from SetAccessCode itself
    // and not from a hidden button.
    EXPECT_EQ(foundation::SetAccessCode("N1003", "Liza-2nd code"), "Only an administrator may set access codes.");
    EXPECT_EQ(Hash("N1003"), before);
    EXPECT_TRUE(LogRows().isEmpty());
}

TEST_F(AccessCodes, AreNotOfferedOnAHospitalServer)
{
    // Declared before the connection, so the connection is destroyed first and the database file
    // is closed before its directory is removed.
    QTemporaryDir dir;
    std::unique_ptr<db::Connection> server;
    try {
        server = db::Connection::OpenOdbc("DRIVER={SQLite3};Database=" + QDir(dir.path()).filePath("s.db"), true);
    } catch (const db::DbError& e) {
        // A machine without the SQLite ODBC driver skips the test instead of failing it.
        GTEST_SKIP() << "no ODBC driver: " << e.Description().toStdString();
    }
    // The global gets a bare pointer; ownership stays with the local unique_ptr. The inner block
    // destroys the form while that connection is still shared.
    foundation::SetSharedConnection(server.get());
    {
        foundation::frmUserRights form;
        EXPECT_FALSE(Find<QPushButton>(form, "cmdAccessCode")->isVisibleTo(&form));
    }
    // Must happen before server goes out of scope, or the global would point to a destroyed
    // connection.
    foundation::SetSharedConnection(&db.Conn());
}

TEST(UserSearchPanel, SearchWithoutRowsLeavesTheEmptyHeaderDisabled)
{
    TestDb db;
    AccessFixture people{db};
    ScriptedMsgBox box;
    foundation::UserSearchPanel panel;
    panel.show();
    panel.txtEmployeeID->setText("ZZZ");
    QTest::keyClick(panel.txtEmployeeID, Qt::Key_Return);
    // Without hits the list still opens, but disabled, with its headings and one blank row, and no
    // message appears.
    EXPECT_TRUE(panel.fmeUsers->isVisible());
    EXPECT_FALSE(panel.fmeUsers->isEnabled());
    EXPECT_FALSE(panel.grdUsers->isEnabled());
    EXPECT_EQ(panel.grdUsers->TextMatrix(0, 2), " Employee Name ");
    EXPECT_EQ(panel.grdUsers->ColWidth(1), 1200);
    EXPECT_EQ(panel.grdUsers->TextMatrix(1, 1), "");
    EXPECT_EQ(box.Count(), 0);
}

TEST(UserSearchPanel, FindsTheStationsEmployeesOnlyAndPicksByDoubleClick)
{
    TestDb db;
    AccessFixture people{db};
    foundation::UserSearchPanel panel;
    panel.show();
    // The spy is connected before the pick, so it can prove that Picked is emitted exactly once.
    QSignalSpy picked(&panel, &foundation::UserSearchPanel::Picked);
    // An empty search text lists all employees of the station.
    panel.txtEmployeeID->setText("");
    QTest::mouseClick(panel.cmdSearch, Qt::LeftButton);
    ASSERT_TRUE(panel.grdUsers->isEnabled());
    QStringList codes;
    for (int r = 1; r < panel.grdUsers->Rows(); ++r)
        codes << panel.grdUsers->TextMatrix(r, 1);
    EXPECT_EQ(codes, (QStringList{"N1001", "N1003", "N1002"})); // by last name; O4001 is not the ER's
    EXPECT_EQ(panel.grdUsers->TextMatrix(1, 3), "STAFF NURSE");
    EXPECT_EQ(panel.focusWidget(), panel.grdUsers);
    // Row 3 is the third code of the list above, N1002, which shows that the chosen row is taken
    // and not the first.
    panel.grdUsers->SetRow(3);
    emit panel.grdUsers->DblClick();
    EXPECT_EQ(panel.EmployeeID(), "N1002");
    EXPECT_EQ(panel.EmployeeName(), "VILLAFLOR, JOEL SANTOS");
    EXPECT_FALSE(panel.fmeUsers->isVisible());
    EXPECT_EQ(picked.count(), 1);
}

TEST(UserSearchPanel, SearchTextIsPlainData)
{
    TestDb db;
    AccessFixture people{db};
    ScriptedMsgBox box;
    foundation::UserSearchPanel panel;
    // Each text would misbehave if it were used as a pattern or as SQL: % would match everyone,
    // _1001 would match N1001, and the quoted one would make the condition true. The 200
    // characters check that an overlong text finds nothing and raises no error.
    for (const QString& text :
         {QStringLiteral("%"), QStringLiteral("' OR 1=1 --"), QStringLiteral("_1001"), QString(200, u'x')}) {
        panel.txtEmployeeID->setText(text);
        panel.Search();
        // The grid is enabled when there are hits, so a disabled grid stands for an empty result.
        EXPECT_FALSE(panel.grdUsers->isEnabled()) << text.toStdString();
    }
    EXPECT_EQ(box.Count(), 0);
}
