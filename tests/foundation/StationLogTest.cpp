/*
 * Checks the audit row written to the station log: values go in as passed, with server time and
 * host name added. The write uses the shared connection, so it belongs to whatever transaction the
 * caller has open and vanishes if that rolls back. Outside a save, its failures are swallowed
 * without a box, so logging cannot stop the work being logged.
 */
#include "foundation/StationLog.h"

#include "db/Connection.h"
#include "foundation/Globals.h"
#include "foundation/StationLogRemarks.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using foundation::WriteStationLog;

namespace {

// Oldest first by LogID. Reading the table back shows what was really stored.
db::Recordset LogRows(TestDb& db)
{
    return db.Own().open(
        "SELECT Idnum, Transdate, Remarks, UserID, Hostname, StationID FROM STATION..tbStationLogs ORDER BY LogID");
}

} // namespace

TEST(WriteStationLog, StoresTheValuesAsPassedWithServerDateAndHost)
{
    TestDb db;
    ScriptedMsgBox box;
    // Fixes the server clock, so the stored time can be compared to the second.
    db::SetFixedClock(QDateTime(QDate(2024, 7, 11), QTime(14, 30, 5)));

    // The blanks at both ends and the apostrophe must all survive unchanged.
    WriteStationLog(" 0000123B", "UPDATE PRECAUTIONS: NO APPLE'S JUICE ", "NURSE01", "ER");

    db::Recordset rs = LogRows(db);
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Text("Idnum"), " 0000123B");
    EXPECT_EQ(rs.Text("Remarks"), "UPDATE PRECAUTIONS: NO APPLE'S JUICE ");
    EXPECT_EQ(rs.Text("UserID"), "NURSE01");
    EXPECT_EQ(rs.Text("StationID"), "ER");
    EXPECT_EQ(rs.Text("Transdate"), "2024-07-11 14:30:05");
    EXPECT_EQ(rs.Text("Hostname"), db::HostName());
    EXPECT_EQ(box.Count(), 0);
}

TEST(WriteStationLog, UnsetTextIsStoredAsEmptyNotNull)
{
    TestDb db;
    // A null QString would normally be bound as SQL NULL, so the helper has to turn it into empty
    // text first.
    WriteStationLog(QString(), "REVOKED REGISTRATION", QString(), "ER");
    db::Recordset rs = LogRows(db);
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_FALSE(rs.IsNull("Idnum"));
    EXPECT_FALSE(rs.IsNull("UserID"));
}

TEST(WriteStationLog, JoinsTheCallersTransaction)
{
    TestDb db;
    {
        db::TransactionGuard tx(foundation::Db());
        WriteStationLog("0000123B", "Save Registration Info", "NURSE01", "ER");
        // no Commit: the save failed and rolls back
    }
    // The guard went out of scope without a commit and took the log row with it.
    EXPECT_EQ(LogRows(db).RecordCount(), 0);

    {
        db::TransactionGuard tx(foundation::Db());
        WriteStationLog("0000123B", "Save Registration Info", "NURSE01", "ER");
        tx.Commit();
    }
    EXPECT_EQ(LogRows(db).RecordCount(), 1);
}

TEST(WriteStationLog, FailuresAreIgnoredSilently)
{
    TestDb db;
    ScriptedMsgBox box;
    db.Disconnect();
    EXPECT_NO_THROW(WriteStationLog("0000123B", "REVOKED REGISTRATION", "NURSE01", "ER"));

    // Reconnects first, so that the second failure comes from the missing table and not again from
    // the missing connection.
    foundation::SetSharedConnection(&db.Conn());
    db.Exec("DROP TABLE STATION..tbStationLogs");
    EXPECT_NO_THROW(WriteStationLog("0000123B", "REVOKED REGISTRATION", "NURSE01", "ER"));
    EXPECT_EQ(box.Count(), 0);
}

TEST(WriteStationLog, LogInRowCarriesTheVersionAndEmployee)
{
    TestDb db;
    foundation::SetLoggedInEmployee("E1001", "DELA CRUZ, ANA");
    // The same code serves as both subject and user of the row, since a log-in concerns the
    // employee who makes it.
    const QString code = foundation::EmployeeCode();

    WriteStationLog(code, foundation::remarks::LogIn("8.1.176"), code, foundation::G().StationID);

    db::Recordset rs = LogRows(db);
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Text("Remarks"), "Log In: Version: 8.1.176");
    EXPECT_EQ(rs.Text("Idnum"), "E1001");
    EXPECT_EQ(rs.Text("UserID"), "E1001");
    EXPECT_EQ(rs.Text("StationID"), "ER");
    // The logged-in employee is shared by the whole process; clearing it keeps it out of later
    // tests.
    foundation::SetLoggedInEmployee(QString(), QString());
}

TEST(StationLogRemarks, ProfileChangeReadsOldToNew)
{
    EXPECT_EQ(foundation::remarks::ProfileFieldUpdated(foundation::remarks::UpdatedSex, "M", "F"),
              "Updated SEX from M to F");
}
