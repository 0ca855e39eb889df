// The revoke of a registration: the sign-in, the right of the one who signs in, the question,
// one transaction, and the message only after the commit.
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Saves.h"
#include "foundation/Globals.h"
#include "registration/RegistrationRevoke.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"
#include "ui/MsgBox.h"

#include <QDialog>
#include <QSqlError>

#include <stdexcept>

#include <gtest/gtest.h>

namespace {

using registration::RevokeOutcome;

// Revokes demo visit 240001B on a test database while a hook stands in for the sign-in dialog and
// reports the user held in m_signIn. A test chooses that user, calls Revoke(), then compares the
// outcome with the visit's status, the station log and the message box texts. An empty m_signIn
// stands for a cancelled sign-in, so it must be set before Revoke() can get further. The error
// text test uses neither the fixture nor a database.
class RegistrationRevoke : public ::testing::Test
{
protected:
    void SetUp() override
    {
        foundation::ResetGlobals();
        foundation::SetLoggedInEmployee(QStringLiteral("N1003"), QStringLiteral("LOGGED IN"));
        // The hook reads m_signIn when the dialog would open, so one test can change the user
        // between calls: "" gives Rejected, "N1003" gives Accepted. It captures this, which is why
        // TearDown replaces it before the fixture goes.
        ui::SetModalHook([this](QDialog*) {
            foundation::G().ValidatedUserID = m_signIn;
            return int(m_signIn.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
        });
    }
    void TearDown() override { ui::SetModalHook({}); }

    RevokeOutcome Revoke() { return registration::RevokeRegistration(nullptr, QStringLiteral("10001"), QStringLiteral("240001B")); }
    QString Status()
    {
        // COALESCE turns a NULL status into '', so a visit that is still registered compares equal
        // to QString().
        return m_db.Conn()
            .open(QStringLiteral("SELECT COALESCE(RecordStatus, '') FROM PATIENT_DATA..tbOutPatient WHERE IDNum = '240001B'"))
            .Value(0)
            .toString();
    }
    int Logs()
    {
        return m_db.Conn()
            .open(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = '240001B' "
                                 "AND Remarks = 'REVOKED REGISTRATION'"))
            .Value(0)
            .toInt();
    }

    TestDb m_db{TestDb::Content::Demo};
    ScriptedMsgBox m_box; // fails the test on a box while the transaction is open
    QString m_signIn;
};

TEST_F(RegistrationRevoke, SignedInUserRevokesAndIsRecorded)
{
    m_signIn = QStringLiteral("N1002"); // holds the registration right; the logged-in N1003 does not
    EXPECT_EQ(Revoke(), RevokeOutcome::Revoked);
    EXPECT_EQ(Status(), QStringLiteral("R"));
    const db::Recordset log = m_db.Own().open(
        QStringLiteral("SELECT UserID FROM STATION..tbStationLogs WHERE Idnum = '240001B' AND Remarks = 'REVOKED REGISTRATION'"));
    ASSERT_EQ(log.RecordCount(), 1);
    EXPECT_EQ(log.Value(0).toString(), QStringLiteral("N1002"));
    EXPECT_EQ(m_box.Texts().last(), QStringLiteral("Patient's registration successfully revoked."));
}

TEST_F(RegistrationRevoke, CancelledSignInNoRightAndNoWriteNothing)
{
    EXPECT_EQ(Revoke(), RevokeOutcome::SignInRefused);
    EXPECT_EQ(m_box.Texts(), QStringList{QStringLiteral("Invalid user information.")});

    m_signIn = QStringLiteral("N1003"); // signed in, but without the registration right
    EXPECT_EQ(Revoke(), RevokeOutcome::NotAllowed);

    m_signIn = QStringLiteral("N1001");
    // N1001 gets past the check of the right that stopped N1003, so the question is reached and
    // needs an answer.
    m_box.Answer(ui::vbNo);
    EXPECT_EQ(Revoke(), RevokeOutcome::Declined);
    // Read once after all three attempts: a trace left by any of them would show here.
    EXPECT_EQ(Status(), QString());
    EXPECT_EQ(Logs(), 0);
}

// The message puts the server's error number (SQL Server's, over ODBC) right after the sentence;
// the embedded database has none, so its text follows the sentence directly.
TEST(RevokeErrorText, TheServersErrorNumberFollowsTheSentence)
{
    QSqlError refused(QStringLiteral("[Microsoft][ODBC Driver 17 for SQL Server]"),
                      QStringLiteral("The UPDATE statement conflicted with the REFERENCE constraint."),
                      QSqlError::StatementError, QStringLiteral("547"));
    // Only 547 and the database text are expected; the driver text is left out.
    EXPECT_EQ(registration::RevokeErrorText(db::ErrorOf(refused)),
              QStringLiteral("Error While Revoking Patient's Records.547 : "
                             "The UPDATE statement conflicted with the REFERENCE constraint."));
    EXPECT_EQ(registration::RevokeErrorText(db::DbError(QStringLiteral("disk full"))),
              QStringLiteral("Error While Revoking Patient's Records. : disk full"));
    EXPECT_EQ(registration::RevokeErrorText(std::runtime_error("out of memory")),
              QStringLiteral("Error While Revoking Patient's Records. : out of memory"));
}

TEST_F(RegistrationRevoke, RefusedRevokeRollsBackAndSaysWhy)
{
    // The trigger fires on UPDATE, so the INSERT below still goes through. That row carries
    // ERIDNum 240001B because a SQLite row trigger fires only when the update matches a row.
    m_db.Exec(QStringLiteral("CREATE TRIGGER main.fail BEFORE UPDATE ON tbTransferfromOPDtoER "
                             "BEGIN SELECT RAISE(ABORT, 'transfer refused'); END"));
    m_db.Exec(QStringLiteral("INSERT INTO STATION..tbTransferfromOPDtoER (HospNum, OPDIDNum, ERIDNum) "
                             "VALUES ('10001', '230001B', '240001B')"));
    m_signIn = QStringLiteral("N1001");
    EXPECT_EQ(Revoke(), RevokeOutcome::Failed);
    // Status and log are both unchanged, so no write of the revoke outlives the failed step.
    EXPECT_EQ(Status(), QString()) << "the visit stays registered";
    EXPECT_EQ(Logs(), 0);
    EXPECT_EQ(m_box.Texts().last(), QStringLiteral("Error While Revoking Patient's Records. : ") + db::NotSavedText(QStringLiteral("transfer refused")));
}

} // namespace
