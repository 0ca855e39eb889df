// The unpaid-bill dialog: continue after a sign-in (logged), stop, or print the unpaid accounts.
#include "db/DbError.h"
#include "db/ProcedureCatalogue.h"
#include "foundation/CurrentPatient.h"
#include "foundation/Globals.h"
#include "foundation/clsParameters.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "registration/frmBalanceCheck.h"
#include "reports/Report.h"
#include "reports/ReportData.h"
#include "reports/ReportDocument.h"
#include "shell/reports/ReportLoader.h"
#include "shell/reports/ReportTestSupport.h"
#include "shell/reports/WindowPrintValues.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"
#include "ui/MsgBox.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using foundation::G;
using registration::frmBalanceCheck;

// Runs the dialog on the demo database with patient 10007 chosen. Modal dialogs, message boxes and
// reports go to hooks, so no test waits for a user. Much of the state touched here belongs to the
// process, not to the fixture, so SetUp sets it and TearDown clears it for the next test.
class BalanceCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Reads from the database, which is ready by now because the fixture's members are
        // constructed before SetUp runs.
        foundation::Parameters().LoadParameters();
        foundation::Patient().Choose(QStringLiteral("10007"), QString());
        G().RegisterWithBalance = false;
        // Plays the user in front of a modal dialog. A sign-in is counted, then accepted under
        // signInUser, or cancelled when that is empty; any other dialog is rejected.
        ui::SetModalHook([this](QDialog* dialog) {
            if (qobject_cast<foundation::frmTransaction_UserValidation*>(dialog)) {
                ++signIns;
                if (!signInUser.isEmpty())
                    G().ValidatedUserID = signInUser;
                return signInUser.isEmpty() ? int(QDialog::Rejected) : int(QDialog::Accepted);
            }
            return int(QDialog::Rejected);
        });
    }
    void TearDown() override
    {
        // The hook holds this fixture's `this`, so it must go before the fixture does.
        ui::SetModalHook({});
        shell::SetShowReportHook({});
        foundation::Patient().Clear();
        G().ValidatedUserID.clear();
    }

    // Gives the override log as "hospital number/user" strings in LogID order, for example
    // 10007/N1001.
    QStringList LogRows()
    {
        QStringList rows;
        db::Recordset rs = db.Own().open(
            QStringLiteral("SELECT HospNum, UserID FROM PATIENT_DATA..tbAdmitWithBalanceLogs ORDER BY LogID"));
        for (const QVariantList& row : rs.Rows())
            rows << row.at(0).toString() + u'/' + row.at(1).toString();
        return rows;
    }

    // Declared first, so the database is there before the other members and is destroyed after
    // them.
    TestDb db{TestDb::Content::Demo};
    ScriptedMsgBox box;
    QString signInUser;
    int signIns = 0;
};

TEST_F(BalanceCheck, LoadReadsTheNameAndHidesPrintWhenSetSo)
{
    {
        frmBalanceCheck dialog;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Unpaid Bill Detected"));
        EXPECT_EQ(dialog.lblPatientName->text(), QStringLiteral("GALVEZ, MARICEL TAN"));
        EXPECT_TRUE(dialog.PatientAddress().startsWith(QStringLiteral("9 ARELLANO ST., TAPUAC")))
            << dialog.PatientAddress().toStdString();
        EXPECT_FALSE(dialog.Command3->isHidden());
    }
    db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES "
                           "('ERDontShowPrintBalance', '1', '1')"));
    // The parameters are kept once loaded, so the new row counts only after another load, and
    // before the dialog is constructed.
    foundation::Parameters().LoadParameters();
    frmBalanceCheck dialog;
    EXPECT_TRUE(dialog.Command3->isHidden());
    // Without the removal and the reload, the kept parameters would hide the print button in later
    // tests too.
    db.Exec(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = 'ERDontShowPrintBalance'"));
    foundation::Parameters().LoadParameters();
}

TEST_F(BalanceCheck, YesNeedsTheConfirmationAndASignInOfItsOwn)
{
    // The confirmation and the sign-in must both succeed; each row stops at a different step. In
    // the first row a user stands ready to sign in, so only the declined confirmation can stop it.
    const struct
    {
        const char* what;
        int confirm;
        const char* user;
        bool allowed;
    } cases[] = {
        {"confirmation declined", ui::vbNo, "N1001", false},
        {"sign-in cancelled", ui::vbYes, "", false},
        {"signed in", ui::vbYes, "N1001", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db.Exec(QStringLiteral("DELETE FROM PATIENT_DATA..tbAdmitWithBalanceLogs"));
        G().RegisterWithBalance = false;
        // If the command accepted an ID that was already there, the cancelled sign-in would still
        // register the patient and log LEFTOVER.
        G().ValidatedUserID = QStringLiteral("LEFTOVER"); // another command's sign-in
        signInUser = QString::fromLatin1(c.user);
        signIns = 0;
        box.Clear();
        frmBalanceCheck dialog;
        dialog.show();
        box.Answer(c.confirm);
        dialog.Command1->click();
        // Fatal on purpose: first() on an empty list is undefined.
        ASSERT_GE(box.Count(), 1);
        EXPECT_EQ(box.All().first().prompt, QStringLiteral("Are you sure you want to allow registration for this patient?"));
        EXPECT_EQ(box.All().first().style, ui::vbYesNo | ui::vbQuestion);
        // The sign-in comes only after Yes, so a declined confirmation must not open it.
        EXPECT_EQ(signIns, c.confirm == ui::vbYes ? 1 : 0);
        EXPECT_EQ(G().RegisterWithBalance, c.allowed);
        EXPECT_EQ(dialog.isVisible(), !c.allowed);
        EXPECT_EQ(LogRows(), c.allowed ? QStringList{"10007/N1001"} : QStringList());
    }
}

TEST_F(BalanceCheck, NoAndTheCloseBoxStopTheRegistration)
{
    frmBalanceCheck dialog;
    dialog.show();
    dialog.Command2->click();
    EXPECT_FALSE(G().RegisterWithBalance);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    frmBalanceCheck closed;
    closed.show();
    // Closing the window goes round the No button's click, so it is tried on a dialog of its own.
    closed.close();
    EXPECT_FALSE(G().RegisterWithBalance);
    EXPECT_TRUE(LogRows().isEmpty());
}

TEST_F(BalanceCheck, AFailedOverrideLogKeepsTheDialogOpen)
{
    signInUser = QStringLiteral("N1001");
    frmBalanceCheck dialog;
    dialog.show();
    const QString proc = QStringLiteral("Patient_data..sp_Adm_SaveAdmitWithBalanceLogs");
    // The catalogue belongs to the process and the next call replaces the entry, so a copy of the
    // real procedure is kept to put back.
    const db::ProcFn original = *db::FindProcedure(proc);
    db::RegisterProcedure(
        proc, [](db::Connection&, db::ProcCall&) -> db::Recordset { throw db::DbError(QStringLiteral("log full")); }, 2);
    box.Answer(ui::vbYes);
    dialog.Command1->click();
    // Put back straight after the click, before any check, so that later tests find the real
    // procedure.
    db::RegisterProcedure(proc, original, 2);
    EXPECT_EQ(box.Count(), 2); // the question, then the error box
    // The permission depends on the log: when the row cannot be written, registration stays
    // refused although both question and sign-in were answered.
    EXPECT_FALSE(G().RegisterWithBalance);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(BalanceCheck, AFailedLoadIsNeverShown)
{
    // Cut off before the dialog is constructed, because the constructor does the loading and
    // reports the failure.
    db.Disconnect();
    frmBalanceCheck dialog;
    EXPECT_EQ(box.Count(), 1);
    // exec() has to return at once here; nobody would close the dialog if it were shown.
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_FALSE(G().RegisterWithBalance);
}

TEST_F(BalanceCheck, PrintShowsTheUnpaidAccountsAndKeepsTheDialogOpen)
{
    // The program folder applies to the whole process; it is pointed at the test's folder for the
    // report files and set back after the key press.
    const QString folder = foundation::ProgramFolder();
    foundation::SetProgramFolder(db.Folder());
    CopyShippedReports(db.Folder());
    G().HospitalAddress = QStringLiteral("DAGUPAN CITY");
    std::vector<shell::ShownReport> shown;
    // Collects the reports instead of opening a viewer, so caption, options and data can be
    // checked afterwards.
    shell::SetShowReportHook([&shown](const shell::ShownReport& s) { shown.push_back(s); });

    frmBalanceCheck dialog;
    dialog.show();
    dialog.Command3->setFocus();
    // Space presses the focused button, so this also covers printing from the keyboard.
    QTest::keyClick(dialog.Command3, Qt::Key_Space);
    foundation::SetProgramFolder(folder);

    EXPECT_EQ(box.Count(), 0) << box.Texts().join('|').toStdString();
    // Fatal, because front() below needs an element.
    ASSERT_EQ(shown.size(), 1u);
    // The page reads as the patient's stored accounts: each line's balance and their total.
    EXPECT_EQ(window_prints::MisreadValues(*shown.front().document, db.Conn()).toStdString(), "");
    EXPECT_EQ(shown.front().caption, QStringLiteral("Balance Check Report"));
    EXPECT_FALSE(shown.front().directPrint);
    EXPECT_FALSE(shown.front().showGroupTree);
    const reports::BodyData& body = shown.front().document->Data().main;
    ASSERT_EQ(body.rows.size(), 1); // the discharged visit; the unpaid charges total 1 000
    // Columns are looked up by field name, so their order in the report does not matter.
    EXPECT_EQ(body.rows.first().at(body.fields.indexOf(QStringLiteral("IDNum"))).toString(), QStringLiteral("240005B"));
    EXPECT_DOUBLE_EQ(body.rows.first().at(body.fields.indexOf(QStringLiteral("Balance"))).toDouble(), 1000.0);
    // The address set on G() above reaches the report as its parameter 5.
    EXPECT_EQ(shown.front().report->Main().ParameterValue(5).value_or(QVariant()).toString(),
              QStringLiteral("DAGUPAN CITY"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(G().RegisterWithBalance);
}

TEST_F(BalanceCheck, AMissingReportShowsTheErrorBox)
{
    const QString folder = foundation::ProgramFolder();
    foundation::SetProgramFolder(db.Folder()); // no Reports folder there
    frmBalanceCheck dialog;
    dialog.show();
    dialog.Command3->click();
    foundation::SetProgramFolder(folder);
    // Exactly one box, and the dialog stays open, so the user can still choose Yes or No.
    EXPECT_EQ(box.Count(), 1);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(BalanceCheck, AHostileHospitalNumberIsPlainData)
{
    // Pasted into an SQL text, the quote would end the literal and the added condition would match
    // every row, filling in some patient's name. Passed as a value it matches no patient: the name
    // stays empty and no error appears.
    foundation::Patient().Choose(QStringLiteral("10007' OR '1'='1"), QString());
    frmBalanceCheck dialog;
    EXPECT_EQ(box.Count(), 0);
    EXPECT_TRUE(dialog.lblPatientName->text().isEmpty());
}

} // namespace
