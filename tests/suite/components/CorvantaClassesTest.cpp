/*
 * Checks what a signed-in user's group of classes offers: the hospital's number format, the CF4
 * entries and the patient's problems. The fixture prepares an employee and signs in through the
 * real log-in window. A test then names the patient or visit, lets a modal hook fill and close the
 * window that opens, and reads the saved rows back from the database. The last test takes the same
 * employee through the separate sign-in for transactions.
 */
#include "suite/components/CorvantaClasses.h"

#include "components/AccessCodeSettings.h"
#include "db/Connection.h"
#include "foundation/Globals.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "suite/components/CurrentUser.h"
#include "suite/db/procs/AccessProcedures.h"
#include "support/Rows.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A test starts signed in as N1001 for department 33, with no modal hook installed. A test that
// opens a window must set a hook first.
class Classes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        {
            // The inner block ends the life of the settings object, which writes the file before
            // anything reads the format from it.
            QSettings ini(components::CurrentUserSettingsFile(db.Folder()), QSettings::IniFormat);
            ini.setValue("HospInfo/HospNumFormat", "00-00-00");
        }
        rows::Employee(QStringLiteral("N1001"), QStringLiteral("DALISAY"), QStringLiteral("MARICEL")).Insert(db.Conn());
        // The department here must be the one given to SetPasswordDeptCode below, or the sign-in
        // is refused.
        db.Exec("INSERT INTO PASSWORD..tbPasswordDeptAccess (EmployeeID, DepartmentCode) VALUES ('N1001', '33')");
        // The set-up runs for every test, so the hash is made at the smallest cost.
        suite::SetEmployeeAccessCode(db.Conn(), "N1001", "Right-Code-1", suite::HashCost::Minimal);
        user.UseConnection(&db.Conn());
        user.SetPasswordDeptCode("33");
        user.CorvantaClasses().SetUseClasses(true);
        ui::SetModalHook([](QDialog* dialog) {
            // Other windows lack the boxes filled below, so they are turned away before findChild
            // could return null.
            if (dialog->objectName() != "frmLogin")
                return int(QDialog::Rejected);
            dialog->findChild<QLineEdit*>("txtUserID")->setText("N1001");
            dialog->findChild<QLineEdit*>("txtAccessCode")->setText("Right-Code-1");
            dialog->findChild<QPushButton*>("cmdOK")->click();
            return dialog->result();
        });
        user.ShowMain();
        ui::SetModalHook({});
    }
    void TearDown() override { ui::SetModalHook({}); }

    // The user is built from the folder and keeps the address of the connection, so db must be
    // declared first: members are destroyed in reverse order and the user goes before its
    // database.
    TestDb db;
    ScriptedMsgBox box;
    suite::CurrentUser user{db.Folder()};
};

} // namespace

TEST_F(Classes, HospitalNumberFormatComesFromTheSettings)
{
    ASSERT_TRUE(user.Connected());
    EXPECT_EQ(user.CorvantaClasses().clsHospInfo().HospNumFormat(), "00-00-00");
}

// The addresses are compared, not the contents. Callers set the visit and the title on the form in
// one call and open it in another, which works only if both reach the same object.
TEST_F(Classes, CF4IsTheSameObjectEveryTime)
{
    EXPECT_EQ(&user.CorvantaClasses().clsCF4(), &user.CorvantaClasses().clsCF4());
}

// The same check runs twice, before and after the entries are saved. The first time it must fail
// with one message naming the chief complaint, the second time pass without any.
TEST_F(Classes, CF4RequirementsAreMetOnceTheEntriesAreSaved)
{
    components::CF4Form& cf4 = user.CorvantaClasses().clsCF4();
    cf4.IdNum = "0000456B";
    cf4.EmployeeCode = "N1001";
    cf4.StationID = "ER";
    cf4.Title = "PhilHealth CF4 Entries  - REYES, ANA ( 0000456B )";
    EXPECT_FALSE(cf4.ValidateRequirements());
    ASSERT_EQ(box.Count(), 1);
    EXPECT_TRUE(box.All().front().prompt.contains("Chief Complaint"));

    QString title;
    // Starts as true so that the check below fails if the hook never ran.
    bool printShown = true;
    ui::SetModalHook([&](QDialog* dialog) {
        title = dialog->windowTitle();
        // isHidden tells whether the button itself was hidden. The dialog is not shown here, so
        // isVisible would be false for every button in it.
        printShown = !dialog->findChild<QPushButton*>("cmdPrint")->isHidden();
        dialog->findChild<QPlainTextEdit*>("txtChiefComplaint")->setPlainText("CHEST PAIN");
        dialog->findChild<QPlainTextEdit*>("txtPresentIllness")->setPlainText("2 HOURS PTA");
        dialog->findChild<QPlainTextEdit*>("txtPhysicalExam")->setPlainText("BP 150/90");
        dialog->findChild<QPushButton*>("cmdSave")->click();
        return dialog->result();
    });
    cf4.ShowEntry();
    EXPECT_EQ(title, cf4.Title);
    EXPECT_FALSE(printShown);
    // Drops the message of the first check, so the count of 0 speaks for the second alone.
    box.Clear();
    EXPECT_TRUE(cf4.ValidateRequirements());
    EXPECT_EQ(box.Count(), 0);
    db::Recordset rs = db.Own().open("SELECT UserID, StationID FROM MEDICARE..tbCF4Entry WHERE IdNum = '0000456B'");
    EXPECT_EQ(rs.Text("UserID"), "N1001");
    EXPECT_EQ(rs.Text("StationID"), "ER");
}

// Tab in an entry box moves on to the next entry (Shift+Tab back), as in every box of the program;
// it never types a tab into the text.
TEST_F(Classes, TabMovesFromOneCF4EntryToTheNext)
{
    components::CF4Form& cf4 = user.CorvantaClasses().clsCF4();
    cf4.IdNum = "0000456B";
    QStringList reached;
    QString typed;
    ui::SetModalHook([&](QDialog* dialog) {
        dialog->show();
        auto* chief = dialog->findChild<QPlainTextEdit*>("txtChiefComplaint");
        chief->setFocus();
        QTest::keyClicks(chief, "FEVER");
        QTest::keyClick(chief, Qt::Key_Tab);
        // The dialog's own focus widget is asked for, which is known even if the window is not the
        // active one.
        QWidget* at = dialog->focusWidget();
        reached << (at ? at->objectName() : "none");
        if (at)
            QTest::keyClick(at, Qt::Key_Backtab, Qt::ShiftModifier);
        // Qt reports Shift+Tab as Backtab, and this must bring the focus back to the box it came
        // from.
        reached << (dialog->focusWidget() ? dialog->focusWidget()->objectName() : "none");
        typed = chief->toPlainText();
        return int(QDialog::Rejected);
    });
    cf4.ShowEntry();
    EXPECT_EQ(reached, (QStringList{"txtPresentIllness", "txtChiefComplaint"}));
    EXPECT_EQ(typed, "FEVER");
}

// The visit starts with P1 stored and the hook swaps the ticks. Exactly one row, P2, must be left:
// saving removes what was unticked as well as adding what was ticked.
TEST_F(Classes, PatientProblemsAreTickedAndSavedForTheVisit)
{
    db.Exec("INSERT INTO BUILD_FILE..tbPatientProblem (PPCODE, DESCRIPTION) VALUES ('P1', 'HYPERTENSION'), ('P2', "
            "'DIABETES')");
    db.Exec("INSERT INTO STATION..tbPatientProblem (idnum, PPCODE) VALUES ('0000456B', 'P1')");
    user.CorvantaClasses().SetPatient("000123", "0000456B", "", false);
    QStringList tickedOnOpen;
    ui::SetModalHook([&](QDialog* dialog) {
        auto* list = dialog->findChild<QListWidget*>("lstProblems");
        for (int i = 0; i < list->count(); ++i) {
            // The state is noted before it is changed, so the list shows what the window loaded.
            if (list->item(i)->checkState() == Qt::Checked)
                tickedOnOpen << list->item(i)->text();
            list->item(i)->setCheckState(list->item(i)->text() == "DIABETES" ? Qt::Checked : Qt::Unchecked);
        }
        dialog->findChild<QPushButton*>("cmdSave")->click();
        return dialog->result();
    });
    user.CorvantaClasses().patientproblems();
    EXPECT_EQ(tickedOnOpen, QStringList{"HYPERTENSION"});
    db::Recordset rs = db.Own().open("SELECT PPCODE, UserID FROM STATION..tbPatientProblem WHERE idnum = '0000456B'");
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Text("PPCODE"), "P2");
    EXPECT_EQ(rs.Text("UserID"), "N1001");
}

// The code stored in SetUp must also be accepted by this window, which finds its settings through
// the global program folder and leaves its answer in the global G().
TEST_F(Classes, TheAdministratorSetAtFirstStartCanSignInForATransaction)
{
    // The program scrambles with its key setting; the employee database unscrambles with its own.
    foundation::SetProgramFolder(db.Folder());
    foundation::frmTransaction_UserValidation signIn;
    signIn.findChild<QLineEdit*>("txtUserID")->setText("N1001");
    signIn.findChild<QLineEdit*>("txtAccessCode")->setText("Right-Code-1");
    signIn.findChild<QPushButton*>("cmdOK")->click();
    EXPECT_EQ(foundation::G().ValidatedUserID, "N1001");
    EXPECT_EQ(box.Count(), 0);
}
