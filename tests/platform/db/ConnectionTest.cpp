/*
 * Exercises the database connection on real embedded SQLite files in a temporary folder: SQL
 * Server forms of statements, binding and reading of values, procedures answered in the program,
 * transactions, and waits for locks held by others. The fixture gives each of its tests a fresh
 * folder, an open connection and one small table, and tests about locks open a second connection
 * or hold a file themselves. Statements in SQLite's own terms are sent while a db::EmbeddedOnly
 * object is alive. The clock, the observers, the wait limit and the disk fault are set through
 * free functions rather than on a connection, so a test that changes one has to put it back before
 * it ends.
 */
#include "db/Connection.h"
#include "db/StatementObserver.h"
#include "db/DbError.h"
#include "db/Dialect.h"
#include "db/Saves.h"
#include "db/ProcedureCatalogue.h"

#include "support/Find.h"
#include "support/ForeignLock.h"
#include "support/SqliteFaults.h"
#include "support/Unrecorded.h"

#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct EmbeddedFixture : ::testing::Test
{
    const Unrecorded unrecorded; // the test's own tables and procedures: no statement of the program's
    QTemporaryDir dir;
    // Declared after dir because it opens files in that folder. Members are destroyed in reverse
    // order, so the connection goes before the folder is removed.
    std::unique_ptr<db::Connection> conn = db::Connection::OpenEmbedded(dir.path());

    void SetUp() override
    {
        const db::EmbeddedOnly own; // the test's own table
        // The SQLTEXT collation on Code makes comparisons ignore case and trailing blanks, which
        // several tests below rely on. Stamp is plain text, so dates in it compare correctly only
        // while they share one layout.
        conn->execute("CREATE TABLE PATIENT_DATA..tbT (Code TEXT COLLATE SQLTEXT, Amount REAL, Stamp TEXT)");
    }
};

} // namespace

TEST_F(EmbeddedFixture, AttachesEveryHospitalDatabase)
{
    // sqlite_master exists in every SQLite file, even one without tables, so the read fails only
    // if the database is not attached.
    for (const QString& name : db::HospitalDatabases()) {
        EXPECT_NO_THROW(conn->open("select count(*) from " + name + "..sqlite_master")) << name.toStdString();
    }
}

TEST_F(EmbeddedFixture, BindsValuesAndReadsFieldsWithoutCase)
{
    // The apostrophe and the semicolon would break the statement if the value were pasted into its
    // text; bound, they are plain data.
    conn->execute("insert into PATIENT_DATA..tbT values (?, ?, ?)", {"O'BRIEN; drop", 12.5, QDateTime(QDate(2024, 7, 11), QTime(13, 5, 9))});
    // Other case and trailing blanks still find the row, through the collation of the Code column.
    auto rs = conn->open("select * from PATIENT_DATA..tbT where code = ?", {"o'brien; DROP   "});
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Text("CODE"), "O'BRIEN; drop");
    EXPECT_DOUBLE_EQ(rs.Number("amount"), 12.5);
    EXPECT_EQ(rs.Text("Stamp"), "2024-07-11 13:05:09");
    EXPECT_EQ(rs.DateTime("stamp"), QDateTime(QDate(2024, 7, 11), QTime(13, 5, 9)));
    EXPECT_THROW(rs.Value("Missing"), db::DbError);
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    // Past the last row even a field that exists raises, so callers must test Eof before reading.
    EXPECT_THROW(rs.Value("Code"), db::DbError);
}

// The one-value read gives what the record set's first field of its first row gives, and raises
// what reading that field raises.
TEST_F(EmbeddedFixture, AOneValueReadGivesTheFirstFieldOfTheFirstRow)
{
    // B is written first and A second, so a query with ORDER BY and one without start on different
    // rows. The last query meets the NULL stamp of B.
    conn->execute("insert into PATIENT_DATA..tbT values ('B', 2, NULL), ('A', 1, '2024-07-11 13:05:09')");
    for (const char* sql : {"select Code, Amount from PATIENT_DATA..tbT order by Code",
                            "select Amount from PATIENT_DATA..tbT",
                            "select Stamp from PATIENT_DATA..tbT order by Code",
                            "select Stamp from PATIENT_DATA..tbT"}) {
        SCOPED_TRACE(sql);
        auto rs = conn->open(sql);
        const QVariant value = conn->openValue(sql);
        // Type and null state are compared separately because QVariant equality alone is looser:
        // an integer 1 equals a double 1.0.
        EXPECT_EQ(value.typeId(), rs.Value(0).typeId());
        EXPECT_EQ(value, rs.Value(0));
        EXPECT_EQ(value.isNull(), rs.Value(0).isNull());
    }
    EXPECT_EQ(db::Recordset::DateTimeOf(conn->openValue("select Stamp from PATIENT_DATA..tbT where Code = ?", {"A"})),
              QDateTime(QDate(2024, 7, 11), QTime(13, 5, 9)));
    const auto message = [this](const char* sql) {
        try {
            conn->openValue(sql);
        } catch (const db::DbError& e) {
            return e.Description();
        }
        return QString();
    };
    // The two failures differ: a query that finds nothing has a field but no row, while an UPDATE
    // has no field at all.
    EXPECT_EQ(message("select Code from PATIENT_DATA..tbT where Code = 'none'"), db::Recordset::NoCurrentRowMessage());
    EXPECT_EQ(message("update PATIENT_DATA..tbT set Amount = 3 where Code = 'none'"),
              db::Recordset::NoSuchFieldMessage());
}

TEST_F(EmbeddedFixture, NullsReadAsEmptyAndZero)
{
    conn->execute("insert into PATIENT_DATA..tbT values (NULL, NULL, NULL)");
    auto rs = conn->open("select * from PATIENT_DATA..tbT");
    // Text and Number turn a NULL into an empty string and 0, so IsNull is needed to tell a NULL
    // from a stored empty or zero value.
    EXPECT_TRUE(rs.IsNull("Code"));
    EXPECT_EQ(rs.Text("Code"), "");
    EXPECT_EQ(rs.Number("Amount"), 0.0);
    EXPECT_FALSE(rs.DateTime("Stamp").isValid());
}

TEST_F(EmbeddedFixture, AnInvalidDateIsStoredAsANull)
{
    // A default QDateTime or QDate is invalid. It has to reach the table as NULL rather than as
    // some text, or the IS NULL search below would miss the row.
    conn->execute("insert into PATIENT_DATA..tbT values (?, ?, ?)", {"A", 1, QDateTime()});
    conn->execute("insert into PATIENT_DATA..tbT values (?, ?, ?)", {"B", 2, QDate()});
    EXPECT_EQ(conn->open("select Code from PATIENT_DATA..tbT where Stamp is null").RecordCount(), 2);
}

TEST_F(EmbeddedFixture, ErrorsCarryTheDriverText)
{
    try {
        conn->open("select * from PATIENT_DATA..tbNowhere");
        FAIL();
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.Description().contains("no such table")) << e.Description().toStdString();
    }
}

TEST_F(EmbeddedFixture, GuardRollsBackUnlessCommitted)
{
    {
        // No Commit follows, so leaving the block is what rolls the insert back.
        db::TransactionGuard tx(*conn);
        conn->execute("insert into PATIENT_DATA..tbT (Code) values ('A')");
    }
    EXPECT_EQ(conn->open("select count(*) as n from PATIENT_DATA..tbT").Integer("n"), 0);
    {
        db::TransactionGuard tx(*conn);
        conn->execute("insert into PATIENT_DATA..tbT (Code) values ('B')");
        tx.Commit();
    }
    EXPECT_EQ(conn->open("select count(*) as n from PATIENT_DATA..tbT").Integer("n"), 1);
    EXPECT_FALSE(conn->InTransaction());
}

TEST_F(EmbeddedFixture, ServerFunctionsBehaveAsOnTheServer)
{
    // Fixes the time that GETDATE() returns, so that its text and the day difference can be
    // compared exactly.
    db::SetFixedClock(QDateTime(QDate(2024, 7, 11), QTime(23, 59, 58)));
    // LEN leaves out trailing blanks, so 'ab  ' gives 2. CHARINDEX starts at the fourth character
    // and ignores case, so it passes the c at 3 and finds the one at 6. DATEDIFF counts midnights
    // crossed, here one.
    auto rs = conn->open("select GETDATE() as d, LEN('ab  ') as l, LEFT('abcdef', 2) as lf, RIGHT('abcdef', 3) as r, "
                         "CHARINDEX('C', 'abcabc', 4) as ci, ISNULL(NULL, 'x') as n, "
                         "DATEDIFF(day, '2024-07-10 23:00:00', GETDATE()) as dd, HOST_NAME() as h");
    // Reset right after the query and ahead of the checks; the values were already worked out when
    // the statement ran.
    db::SetFixedClock({});
    EXPECT_EQ(rs.Text("d"), "2024-07-11 23:59:58");
    EXPECT_EQ(rs.Integer("l"), 2);
    EXPECT_EQ(rs.Text("lf"), "ab");
    EXPECT_EQ(rs.Text("r"), "def");
    EXPECT_EQ(rs.Integer("ci"), 6);
    EXPECT_EQ(rs.Text("n"), "x");
    EXPECT_EQ(rs.Integer("dd"), 1);
    EXPECT_FALSE(rs.Text("h").isEmpty());
}

TEST_F(EmbeddedFixture, DateAddCountsAsTheServerDoes)
{
    // Month and year steps stop at the last day of the target month: 31 January plus a month is 29
    // February 2024, and 29 February plus a year is 28 February 2025. A fractional count is cut,
    // not rounded, so 2.9 seconds add 2 and 23:59:59 becomes 00:00:01 the next day. A NULL count
    // gives NULL, and a date without a time comes back with midnight.
    auto rs = conn->open("select DATEADD(day, 1, '2024-02-28') as d1, DATEADD(dd, -1, '2024-03-01 08:30:00') as d2, "
                         "DATEADD(month, 1, '2024-01-31 10:00:00') as m1, DATEADD(year, 1, '2024-02-29') as y1, "
                         "DATEADD(hour, 25, '2024-03-09 23:00:00') as h1, DATEADD(minute, 90, '2024-07-11 23:00:00') as "
                         "mi, DATEADD(second, 2.9, '2024-07-11 23:59:59') as s1, DATEADD(day, NULL, GETDATE()) as nul, "
                         "DATEADD(day, 1, ?) as bound",
                         {QDate(2024, 12, 31)});
    EXPECT_EQ(rs.Text("d1"), "2024-02-29 00:00:00");
    EXPECT_EQ(rs.Text("d2"), "2024-02-29 08:30:00");
    EXPECT_EQ(rs.Text("m1"), "2024-02-29 10:00:00");
    EXPECT_EQ(rs.Text("y1"), "2025-02-28 00:00:00");
    EXPECT_EQ(rs.Text("h1"), "2024-03-11 00:00:00");
    EXPECT_EQ(rs.Text("mi"), "2024-07-12 00:30:00");
    EXPECT_EQ(rs.Text("s1"), "2024-07-12 00:00:01");
    EXPECT_TRUE(rs.IsNull("nul"));
    EXPECT_EQ(rs.Text("bound"), "2025-01-01 00:00:00");

    // Rows compare against it as against any stored date.
    conn->execute("INSERT INTO PATIENT_DATA..tbT (Code, Stamp) VALUES ('old', '2024-07-01 10:00:00'), "
                  "('new', '2024-07-10 10:00:00')");
    // Three days before 11 July is 2024-07-08 00:00:00, which lies between the two stamps. The
    // text comparison works because DATEADD returns the layout in which dates are stored.
    EXPECT_EQ(conn->open("select Code from PATIENT_DATA..tbT where Stamp >= DATEADD(day, -3, '2024-07-11')").Text(0),
              "new");

    // Forms the program never writes, sent to see the embedded database refuse them too.
    const db::EmbeddedOnly refusedHereToo;
    // In turn: an unknown date part, a text that is no date, a count that is no number, and a
    // result in the year 11024, beyond the server's last year, 9999.
    for (const char* bad : {"select DATEADD(fortnight, 1, '2024-01-01')",
                            "select DATEADD(day, 1, 'not a date')",
                            "select DATEADD(day, 'x', '2024-01-01')",
                            "select DATEADD(year, 9000, '2024-01-01')"})
        EXPECT_THROW(conn->open(bad), db::DbError) << bad;
}

TEST_F(EmbeddedFixture, TopFormsWithoutALimitAreRefused)
{
    conn->execute("INSERT INTO PATIENT_DATA..tbT (Code) VALUES ('a'), ('b')");
    // SQLite has no TOP, so the limit must be put another way. The trailing comment matters: a
    // limit simply appended to this text would become part of the comment, and both rows would
    // come back.
    EXPECT_EQ(conn->open("select top 1 Code from PATIENT_DATA..tbT order by Code -- first only").RecordCount(), 1);
    try {
        const db::EmbeddedOnly refusedHereToo; // a form the program never writes
        conn->open("select top 50 percent Code from PATIENT_DATA..tbT");
        FAIL() << "TOP PERCENT ran";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.Description().contains("PERCENT")) << e.Description().toStdString();
    }
}

TEST_F(EmbeddedFixture, ProceduresAreAnsweredByTheCatalogue)
{
    // Registered under one spelling and called below with other case and with dbo between the
    // dots; both must reach the same procedure. Arguments are numbered from 0, so output 1 is the
    // second parameter.
    db::RegisterProcedure("PATIENT_DATA..sp_Test_Echo", [](db::Connection& c, db::ProcCall& call) {
        call.SetOutput(1, call.Text(0) + "!");
        return c.open("select ? as Echo", {call.Arg(0)});
    });
    auto rs = conn->callProc("Patient_Data.dbo.SP_TEST_ECHO", {"hi"});
    EXPECT_EQ(rs.Text("Echo"), "hi");

    db::Command cmd(*conn, "PATIENT_DATA..sp_Test_Echo");
    cmd.AddParameter("@In", "x");
    // The last argument marks an output parameter. The procedure fills it by position and the
    // caller reads it by name, without regard to case: "x" comes back as "x!".
    cmd.AddParameter("@Out", QVariant(), true);
    cmd.Execute();
    EXPECT_EQ(cmd.Parameter("@out").toString(), "x!");

    EXPECT_THROW(conn->callProc("STATION..sp_Missing"), db::DbError);
}

TEST(Connection, ClosedConnectionRaises)
{
    QTemporaryDir dir;
    auto conn = db::Connection::OpenEmbedded(dir.path());
    conn->Close();
    // A closed connection raises the same DbError as a failed statement, so callers need no
    // separate handling for it.
    EXPECT_THROW(conn->open("select 1"), db::DbError);
}

TEST_F(EmbeddedFixture, StatementsAreReusedAfterFailuresAndCountChangedRows)
{
    {
        const db::EmbeddedOnly own; // the test's own index
        // In SQLite the database name goes before the index name and the table stands alone, since
        // an index lives in the same file as its table.
        conn->execute("CREATE UNIQUE INDEX PATIENT_DATA..ix_tbT_Code ON tbT (Code)");
    }
    // One text for three runs, so that a kept statement is used again after it has failed.
    const QString insert = "INSERT INTO PATIENT_DATA..tbT (Code, Amount) VALUES (?, ?)";
    EXPECT_EQ(conn->execute(insert, {"A", 1}), 1);
    try {
        conn->execute(insert, {"a  ", 2}); // the same code as the server compares it
        FAIL();
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.Description().contains("UNIQUE constraint failed")) << e.Description().toStdString();
    }
    // The failed run left nothing bound or pending behind.
    EXPECT_EQ(conn->execute(insert, {"B", QVariant()}), 1);
    // A value left over from the failed run would show here as 2 instead of NULL.
    EXPECT_TRUE(conn->open("select Amount from PATIENT_DATA..tbT where Code = 'B'").IsNull("Amount"));
    // Row A matches by 1 < 3 and row B by its NULL, hence two changed rows.
    EXPECT_EQ(conn->execute("UPDATE PATIENT_DATA..tbT SET Amount = ? WHERE Amount IS NULL OR Amount < ?", {5, 3}), 2);
    EXPECT_EQ(conn->execute("UPDATE PATIENT_DATA..tbT SET Amount = 0 WHERE Code = ?", {"Z"}), 0);
    // A text holding two statements is refused as a whole rather than run in part.
    EXPECT_THROW(conn->execute("select 1; select 2"), db::DbError);
}

TEST_F(EmbeddedFixture, AKeptReadNamesItsColumnsAsTheTableNowHasThem)
{
    // The same text read again after its table changed: the names follow the new columns.
    const QString all = "SELECT * FROM PATIENT_DATA..tbT";
    conn->execute("INSERT INTO PATIENT_DATA..tbT (Code, Amount) VALUES ('A', 1)");
    EXPECT_EQ(conn->open(all).FieldNames(), QStringList({"Code", "Amount", "Stamp"}));
    // Read twice on purpose: the second read can use the statement kept from the first, which is
    // the one that could carry old names.
    EXPECT_EQ(conn->open(all).FieldNames(), QStringList({"Code", "Amount", "Stamp"}));
    {
        const db::EmbeddedOnly own; // SQLite's own change of a table
        conn->execute("ALTER TABLE PATIENT_DATA..tbT ADD COLUMN Remarks TEXT");
    }
    db::Recordset rs = conn->open(all);
    EXPECT_EQ(rs.FieldNames(), QStringList({"Code", "Amount", "Stamp", "Remarks"}));
    EXPECT_TRUE(rs.IsNull("Remarks"));
    {
        const db::EmbeddedOnly own; // SQLite's own change of a table
        conn->execute("ALTER TABLE PATIENT_DATA..tbT RENAME COLUMN Stamp TO \u00c9tat");
    }
    // A rename leaves the number of columns at four, so checking the count alone would not show
    // that the kept names are out of date. The accented name must come through whole as well.
    EXPECT_EQ(conn->open(all).FieldNames(), QStringList({"Code", "Amount", "\u00c9tat", "Remarks"}));
    EXPECT_EQ(conn->open(all).FieldNames(), QStringList({"Code", "Amount", "\u00c9tat", "Remarks"}));
}

TEST_F(EmbeddedFixture, ReadersOnOtherConnectionsSeeEachCommit)
{
    auto other = db::Connection::OpenEmbedded(dir.path());
    const QString count = "select count(*) as n from PATIENT_DATA..tbT";
    // Leaves a kept read on the second connection. If it still held its shared lock, the insert
    // below could not commit, since a rollback journal needs the file free of readers.
    EXPECT_EQ(other->open(count).Integer("n"), 0);
    conn->execute("insert into PATIENT_DATA..tbT (Code) values ('A')");
    // A kept statement holds no read of its own between runs.
    EXPECT_EQ(other->open(count).Integer("n"), 1);
    db::TransactionGuard tx(*other);
    other->execute("insert into PATIENT_DATA..tbT (Code) values ('B')");
    tx.Commit();
    EXPECT_EQ(conn->open(count).Integer("n"), 2);
}

// A save that meets another program's save waits for it, shows the wait meanwhile and goes on;
// the wait is taken down when the statement ends.
TEST_F(EmbeddedFixture, ASaveMeetingAnotherSaveWaitsShowingItAndGoesOn)
{
    auto other = db::Connection::OpenEmbedded(dir.path());
    // The open transaction with its insert holds the write lock that the other connection runs
    // into.
    conn->BeginTrans();
    conn->execute("insert into PATIENT_DATA..tbT (Code) values ('A')");
    QList<bool> shown;
    // Called with true when a wait begins and with false when it ends. Everything runs on one
    // thread, so the commit made inside the call is the only thing that can free the lock before
    // the limit.
    db::SetBusyWaitObserver([&](bool waiting) {
        shown << waiting;
        if (waiting)
            conn->CommitTrans(); // the other program's save ends while this one waits
    });
    {
        db::TransactionGuard tx(*other);
        other->execute("insert into PATIENT_DATA..tbT (Code) values ('B')");
        tx.Commit();
    }
    // The observer refers to shown and conn in this test, so it is removed before they go.
    db::SetBusyWaitObserver({});
    EXPECT_EQ(shown, (QList<bool>{true, false}));
    EXPECT_EQ(conn->open("select count(*) as n from PATIENT_DATA..tbT").Integer("n"), 2);
}

// A check the window runs by itself gives way at once to another program's save, telling that it
// met a lock; the same read asked for otherwise waits for the save to end, as ever.
TEST_F(EmbeddedFixture, AReadThatMayNotWaitGivesWayToAnotherSaveAtOnceAndOthersStillWait)
{
    conn->execute("insert into PATIENT_DATA..tbT (Code) values ('A')");
    auto other = db::Connection::OpenEmbedded(dir.path());
    // Keeps EmbeddedOnly alive for the one statement, so the reads below are sent as ordinary
    // program statements.
    const auto otherOwn = [&other](const QString& sql) {
        const db::EmbeddedOnly own;
        other->execute(sql);
    };
    // An exclusive transaction shuts out readers too; with a rollback journal a mere write in
    // progress would still let the read through.
    otherOwn("BEGIN EXCLUSIVE");
    QList<bool> shown;
    db::SetBusyWaitObserver([&](bool waiting) {
        shown << waiting;
        if (waiting)
            otherOwn("ROLLBACK"); // the other program's save ends while this read waits
    });
    // Runs however the test is left, and before shown is destroyed, because locals go in reverse
    // order.
    const auto restore = qScopeGuard([] { db::SetBusyWaitObserver({}); });
    const QString count = "select count(*) as n from PATIENT_DATA..tbT";
    {
        const db::NoLockWait noWait;
        EXPECT_THROW(conn->open(count), db::DbError);
        EXPECT_TRUE(noWait.LockMet());
    }
    EXPECT_TRUE(shown.isEmpty()); // no wait at all
    // The same read outside the NoLockWait scope waits. The observer rolls the exclusive
    // transaction back when told of the wait, and the read then finds its one row.
    EXPECT_EQ(conn->open(count).Integer("n"), 1);
    EXPECT_EQ(shown, (QList<bool>{true, false}));
    const db::NoLockWait noWait;
    EXPECT_EQ(conn->open(count).Integer("n"), 1);
    // With no lock held, the mark stays unset, so LockMet reports a lock really met and not just
    // that waiting was forbidden.
    EXPECT_FALSE(noWait.LockMet());
}

// A save that waits past the limit for another program's save gives up with nothing stored and
// tells the user so in her own words.
TEST_F(EmbeddedFixture, ASaveThatGivesUpWaitingSaysAnotherWorkstationHoldsTheData)
{
    {
        const db::EmbeddedOnly own; // the test's own table
        conn->execute("CREATE TABLE BILLING..tbB (Code TEXT)");
    }
    auto other = db::Connection::OpenEmbedded(dir.path());
    // A short limit keeps the test quick, as the lock is not released and the wait has to run out.
    db::SetBusyWaitMilliseconds(400);
    const auto restore = qScopeGuard([] {
        db::SetBusyWaitMilliseconds(db::kBusyWaitMilliseconds);
        db::SetBusyWaitObserver({});
    });
    QList<bool> shown;
    // This observer only records. Unlike the ones above it does not end the other save, so the
    // wait reaches its limit.
    db::SetBusyWaitObserver([&](bool waiting) { shown << waiting; });
    other->BeginTrans();
    other->execute("insert into PATIENT_DATA..tbT (Code) values ('held')");
    try {
        db::TransactionGuard tx(*conn);
        // The first insert goes to a file in which the other connection wrote nothing. It must
        // disappear too when the save gives up, which the last count checks.
        conn->execute("insert into BILLING..tbB (Code) values ('A')");
        conn->execute("insert into PATIENT_DATA..tbT (Code) values ('A')");
        tx.Commit();
        FAIL() << "the save did not wait for the lock";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.Description().startsWith("Nothing was saved: another workstation is holding the data file "))
            << e.Description().toStdString();
        EXPECT_TRUE(e.Description().endsWith(". Your entries are kept on the screen; try Save again."))
            << e.Description().toStdString();
    }
    // The false is reported after a wait that fails as well, so a notice on the screen is taken
    // down either way.
    EXPECT_EQ(shown, (QList<bool>{true, false}));
    other->RollbackTrans();
    EXPECT_EQ(conn->open("select count(*) as n from PATIENT_DATA..tbT").Integer("n"), 0);
    EXPECT_EQ(conn->open("select count(*) as n from BILLING..tbB").Integer("n"), 0);
}

// Every file keeps a rollback journal, on which SQLite commits a transaction over several files
// whole; a failure inside a save says that nothing was saved, with the driver's reason.
TEST_F(EmbeddedFixture, FilesCommitTogetherAndAFailedSaveSaysNothingWasSaved)
{
    // The mode named "delete" is SQLite's usual rollback journal, whose file is removed at commit.
    // The setting belongs to each file, so main and every attached database are asked.
    for (const QString& schema : QStringList{"main"} + db::AttachedDatabases()) {
        const db::EmbeddedOnly own; // SQLite's own account of its files
        EXPECT_EQ(conn->open("PRAGMA " + schema + ".journal_mode").Value(0).toString(), "delete") << schema.toStdString();
    }
    try {
        db::TransactionGuard tx(*conn);
        conn->execute("insert into PATIENT_DATA..tbT (Code) values ('A')");
        conn->execute("insert into BILLING..tbNowhere (Code) values ('A')");
        FAIL();
    } catch (const db::DbError& e) {
        // NotSavedText wraps the driver's reason for the user, and ReasonOf gets that reason back
        // out of the error.
        EXPECT_EQ(e.Description(), db::NotSavedText("no such table: BILLING.tbNowhere"));
        EXPECT_EQ(db::ReasonOf(e), "no such table: BILLING.tbNowhere");
    }
    EXPECT_EQ(conn->open("select count(*) as n from PATIENT_DATA..tbT").Integer("n"), 0);
    // Outside a save a failure keeps the driver's text alone.
    EXPECT_THROW(conn->open("select * from BILLING..tbNowhere"), db::DbError);
    // The line above already checks that this raises, so no FAIL is needed here; the block only
    // looks at the text.
    try {
        conn->open("select * from BILLING..tbNowhere");
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.Description(), "no such table: BILLING.tbNowhere");
    }
}

// A save the disk has no room for, in a transaction or a write of its own: the error says which
// data folder is full, that nothing was saved and to try again once space is freed; its reason
// stays SQLite's. Once space is freed the same save is stored once.
TEST(EmbeddedOnAFullDisk, ASaveSaysWhichDataFolderIsFull)
{
    const Unrecorded unrecorded; // the test's own table
    sqlitefaults::Install();
    QTemporaryDir dir;
    auto conn = db::Connection::OpenEmbedded(dir.path());
    {
        // Created while there is still room, so that only the saves below meet the full disk.
        const db::EmbeddedOnly own; // the test's own tables
        conn->execute("CREATE TABLE PATIENT_DATA..tbT (Code TEXT)");
        conn->execute("CREATE TABLE BILLING..tbB (Code TEXT)");
    }
    // Each save adds exactly one row to tbT, the first through a transaction over two files, the
    // second by a lone statement. The running count in stored depends on that.
    const std::function<void()> saves[] = {
        [&conn] {
            db::TransactionGuard tx(*conn);
            conn->execute("insert into PATIENT_DATA..tbT (Code) values ('A')");
            conn->execute("insert into BILLING..tbB (Code) values ('A')");
            tx.Commit();
        },
        [&conn] { conn->execute("insert into PATIENT_DATA..tbT (Code) values ('A')"); },
    };
    int stored = 0;
    for (const auto& save : saves) {
        sqlitefaults::DiskFull(true);
        try {
            save();
            // ADD_FAILURE records the failure and goes on, where FAIL would return and leave the
            // disk fault switched on for later tests.
            ADD_FAILURE() << "saved on a full disk";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.Description().toStdString(),
                      ("Nothing was saved: the disk that holds the data folder " + QDir::toNativeSeparators(dir.path()) +
                       " is full. Your entries are kept on the screen; try Save again once space is freed.")
                          .toStdString());
            EXPECT_EQ(db::ReasonOf(e), "database or disk is full");
            EXPECT_TRUE(db::TellsWhatToDo(e.Description()));
        }
        sqlitefaults::DiskFull(false);
        // Nothing may have been added by the refused save: 0 on the first turn, 1 on the second.
        // The repeat then brings the count to 1 and 2.
        EXPECT_EQ(conn->open("select count(*) from PATIENT_DATA..tbT").Value(0).toInt(), stored);
        save();
        EXPECT_EQ(conn->open("select count(*) from PATIENT_DATA..tbT").Value(0).toInt(), ++stored);
    }
}

// One conversion to check: value is given as the declared type and size, and expected is what must
// come out, including the type of a null. The size counts for text and is 0 in the other cases.
struct TypedCase
{
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    db::DataType type;
    int size;
    QVariant value;
    QVariant expected;
};

using TypedValueTest = ::testing::TestWithParam<TypedCase>;

TEST_P(TypedValueTest, BindsAsTheDeclaredType)
{
    const TypedCase& c = GetParam();
    const QVariant v = db::TypedValue(c.type, c.size, c.value);
    // The type is checked apart from the value, because a null must still carry the declared type
    // and QVariant equality would let some differing types pass.
    EXPECT_EQ(v.metaType(), c.expected.metaType());
    EXPECT_EQ(v.isNull(), c.expected.isNull());
    EXPECT_EQ(v, c.expected);
}

// The less obvious results: text is cut to its size, ABCDEFG at 4 giving ABCD; 2.5 rounds to the
// even 2; currency keeps four decimals, 70.123456 giving 70.1235; and 07/11/2024 is read month
// first, as 11 July. An untyped value passes through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    TypedValueTest,
    ::testing::Values(
        TypedCase{"text", db::adVarChar, 10, QVariant("100B"), QVariant(QString("100B"))},
        TypedCase{"textCutToSize", db::adVarChar, 4, QVariant("ABCDEFG"), QVariant(QString("ABCD"))},
        TypedCase{"nullText", db::adVarChar, 10, QVariant(), QVariant(QMetaType::fromType<QString>())},
        TypedCase{"numberAsText", db::adVarChar, 10, QVariant(12), QVariant(QString("12"))},
        TypedCase{"integerHalfToEven", db::adInteger, 0, QVariant(2.5), QVariant(2)},
        TypedCase{"integerFromText", db::adInteger, 0, QVariant("7"), QVariant(7)},
        TypedCase{"nullInteger", db::adInteger, 0, QVariant(), QVariant(QMetaType::fromType<int>())},
        TypedCase{"double", db::adDouble, 0, QVariant(1), QVariant(1.0)},
        TypedCase{"currencyFourDecimals", db::adCurrency, 0, QVariant(70.123456), QVariant(70.1235)},
        TypedCase{"dateFromText", db::adDate, 0, QVariant("07/11/2024"), QVariant(QDateTime(QDate(2024, 7, 11), QTime(0, 0)))},
        TypedCase{"nullDate", db::adDate, 0, QVariant(), QVariant(QMetaType::fromType<QDateTime>())},
        TypedCase{"untyped", db::adEmpty, 0, QVariant(3.5), QVariant(3.5)}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(TypedValue, RefusesWhatCannotBeConverted)
{
    // Text that does not convert raises instead of turning into 0 or a null, which would be stored
    // as if the user had entered it.
    EXPECT_THROW(db::TypedValue(db::adInteger, 0, QVariant("twelve")), db::DbError);
    EXPECT_THROW(db::TypedValue(db::adDate, 0, QVariant("someday")), db::DbError);
}

TEST_F(EmbeddedFixture, CommandHandsTypedValuesToTheProcedure)
{
    QVariantList seen;
    db::RegisterProcedure("PATIENT_DATA..sp_Test_Typed", [&seen](db::Connection&, db::ProcCall& call) {
        seen = call.args;
        return db::Recordset();
    });
    db::Command cmd(*conn, "PATIENT_DATA..sp_Test_Typed");
    // Values are converted on their way to the procedure: the null arrives as a null string, "4"
    // as the integer 4, and "ABCDE" cut to its size of 3 as "ABC".
    cmd.AddParameter("@strID", db::adVarChar, 3, QVariant());
    cmd.AddParameter("@intQty", db::adInteger, 0, "4");
    cmd.AddParameter("@strRef", db::adVarChar, 3, "ABCDE");
    cmd.Execute();
    // An assertion that stops the test, because the at() calls below need three elements.
    ASSERT_EQ(seen.size(), 3);
    EXPECT_TRUE(seen.at(0).isNull());
    EXPECT_EQ(seen.at(0).metaType(), QMetaType::fromType<QString>());
    EXPECT_EQ(seen.at(1), QVariant(4));
    EXPECT_EQ(seen.at(2), QVariant(QString("ABC")));
}

TEST_F(EmbeddedFixture, EveryFileHasTheLargerPageCacheAndTheMapping)
{
    for (const QString& name : QStringList{QStringLiteral("main")} + db::AttachedDatabases()) {
        const db::EmbeddedOnly own; // SQLite's own account of its files
        // SQLite reads a negative cache_size as KiB and a positive one as pages, hence the minus
        // sign. Both settings belong to each file, so every one is asked.
        EXPECT_EQ(conn->open("PRAGMA " + name + ".cache_size").Value(0).toLongLong(),
                  -db::kEmbeddedCacheKiB)
            << name.toStdString();
        EXPECT_EQ(conn->open("PRAGMA " + name + ".mmap_size").Value(0).toLongLong(), db::kEmbeddedMapBytes)
            << name.toStdString();
    }
}

// Keys compare as the server's collation does: case and trailing blanks ignored, letters beyond
// ASCII by their case-folded order, however long the start two keys share.
TEST_F(EmbeddedFixture, TextComparesWithoutCaseOrTrailingBlanksAtAnyLength)
{
    struct Pair
    {
        const char* a;
        const char* b;
        int order; // -1, 0, 1: a before, alike, after b
    };
    // Several pairs differ or end around the eighth byte, so a comparison working in blocks of
    // eight is tested at its edges. Ñ takes two bytes in UTF-8: after seven digits its first byte
    // is the eighth and its second the ninth. Otherwise a longer key follows its own beginning,
    // unless the rest is blanks, and Ñ sorts after N because its code is higher.
    const Pair pairs[] = {
        {"ER-2024-000001", "er-2024-000001", 0},
        {"ER-2024-000001  ", "ER-2024-000001", 0},
        {"ER-2024-000001", "ER-2024-000002", -1},
        {"ER-2024-0000010", "ER-2024-000001", 1},
        {"DELA CRUZ, JUAN CARLOS", "dela cruz, juan carlos b", -1},
        {"DELA CRUZ, JUAN CARLOS", "DELA CRUZ, JUAN CARLOT", -1},
        {"SANTOS, MARIA", "SANTOS, mariA  ", 0},
        {"1234567MUÑOZ", "1234567MUNOZ", 1},
        {"1234567MUÑOZ", "1234567muñoz", 0},
        {"1234567Ñ", "1234567ñ", 0}, // the Ñ across the eighth byte, alike but for its last
        {"1234567ÁLVAREZ", "1234567ÑORA", -1},
        {"1234567ÑA", "1234567òA", -1},
        {"ABCDEFGH", "ABCDEFGHI", -1},
        {"", "  ", 0},
        {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP", 0},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(std::string(p.a) + " / " + p.b);
        // Each text is bound twice, once for the "less than" and once for the "equal" comparison;
        // if neither holds, the result is 1.
        const auto order = [this](const QString& a, const QString& b) {
            const db::EmbeddedOnly own; // the embedded database's own collation
            return conn->openValue("SELECT CASE WHEN ? < ? COLLATE SQLTEXT THEN -1 WHEN ? = ? COLLATE SQLTEXT THEN 0 "
                                   "ELSE 1 END",
                                   {a, b, a, b})
                .toInt();
        };
        const QString a = QString::fromUtf8(p.a);
        const QString b = QString::fromUtf8(p.b);
        EXPECT_EQ(order(a, b), p.order);
        // Swapping the two texts must turn the sign round; an order that failed this would be
        // unusable for sorting and indexes.
        EXPECT_EQ(order(b, a), -p.order);
    }
}

TEST_F(EmbeddedFixture, TheObserverSeesEachStatementAsSentWithItsBoundValues)
{
    QStringList seen;
    QList<db::Params> values;
    db::SetStatementObserver([&](const QString& sql, const db::Params& bound) {
        seen << sql;
        values << bound;
    });
    conn->execute("insert into PATIENT_DATA..tbT values (?, ?, ?)", {"A", 1.5, QDateTime(QDate(2024, 7, 11), QTime(13, 5, 9))});
    // Removed before the next read, so exactly one statement should have been seen. It also keeps
    // the observer from outliving the lists it fills.
    db::SetStatementObserver(nullptr);
    conn->open("select * from PATIENT_DATA..tbT");

    ASSERT_EQ(seen.size(), 1);
    // The observer gets the text after translation, in the form sent to SQLite, not as the caller
    // wrote it.
    EXPECT_EQ(seen.at(0), conn->Translate("insert into PATIENT_DATA..tbT values (?, ?, ?)"));
    // The date is already text here, in the layout in which it is stored.
    EXPECT_EQ(values.at(0), (db::Params{"A", 1.5, "2024-07-11 13:05:09"}));
}

// Texts repeated down a column come back shared; every value must still read exactly as stored,
// whatever the mix of repeated, new, accented, empty, null and non-text values in a column.
TEST_F(EmbeddedFixture, RowsReadBackExactlyAsStored)
{
    {
        const db::EmbeddedOnly own; // a column of no type: SQLite's own
        conn->execute("CREATE TABLE PATIENT_DATA..tbMix (Name TEXT, Code TEXT, Mixed)");
    }
    // DELA CRU is the beginning of DELA CRUZ, so sharing that compared only the first letters
    // would mix them up; the Ñ takes more bytes than characters.
    const QString names[] = {QStringLiteral("DELA CRUZ"), QStringLiteral("PE\u00d1A"), QString(""), QStringLiteral("DELA CRU"),
                             QStringLiteral("REYES")};
    QVector<QVariantList> stored;
    // One transaction for all 300 rows spares a commit to disk for each insert.
    db::TransactionGuard tx(*conn);
    for (int i = 0; i < 300; ++i) {
        // Names repeat from the start; codes are all new; the third column changes type.
        const QVariant name = i % 7 == 6 ? QVariant() : QVariant(names[i % 5]);
        const QVariant code = QStringLiteral("C%1").arg(i, 5, 10, QChar(u'0'));
        // Row 9 gets the number 9, row 10 "same" and row 151 the name at 151 % 5 = 1. Multiples of
        // 11 then become NULL, even where a number was due, as in row 33.
        QVariant mixed = i % 3 == 0 ? QVariant(qlonglong(i)) : QVariant(i < 150 ? QStringLiteral("same") : names[i % 5]);
        if (i % 11 == 0)
            mixed = QVariant();
        conn->execute("INSERT INTO PATIENT_DATA..tbMix VALUES (?, ?, ?)", {name, code, mixed});
        stored.push_back({name, code, mixed});
    }
    tx.Commit();

    // In the order written: the embedded file's own row order, a check of this test alone.
    const db::EmbeddedOnly ownCheck;
    // Rows were inserted one by one into a new table, so rowid order is the order of stored.
    const db::Recordset rs = conn->open("SELECT Name, Code, Mixed FROM PATIENT_DATA..tbMix ORDER BY rowid");
    ASSERT_EQ(rs.RecordCount(), 300);
    for (int i = 0; i < 300; ++i) {
        for (int c = 0; c < 3; ++c) {
            const QVariant& got = rs.Rows().at(i).at(c);
            const QVariant& want = stored.at(i).at(c);
            ASSERT_EQ(got.isNull(), want.isNull()) << i << ' ' << c;
            if (want.isNull())
                continue;
            // Numbers must come back as 64-bit integers and the rest as strings. The type is
            // checked first because QVariant may find a number equal to the text of the same
            // number.
            ASSERT_EQ(got.typeId(), want.typeId() == QMetaType::LongLong ? QMetaType::LongLong : QMetaType::QString)
                << i << ' ' << c;
            ASSERT_EQ(got, want) << i << ' ' << c << ' ' << got.toString().toStdString();
        }
    }
}

// Another program holding one data file past the wait: a save of its own (a statement outside a
// transaction) and a save in a transaction are refused naming that file, and nothing is stored; a
// read says that file could not be read, and nothing of a save, even while another file is only
// being written.
TEST_F(EmbeddedFixture, AStatementThatGivesUpOnAFileAnotherProgramHoldsNamesIt)
{
    for (const char* schema : {"BILLING", "LABORATORY"}) {
        const db::EmbeddedOnly own; // the test's own tables
        conn->execute(QString("CREATE TABLE ") + schema + "..tbT (Code TEXT)");
    }
    const ShortBusyWait shortWait;
    // One statement run against a held file: database names the file that is locked and that the
    // message must mention, and hold says how it is locked.
    struct Case
    {
        const char* what;
        const char* database;
        ForeignLock::Hold hold;
        std::function<void(db::Connection&)> save;
    };
    // Makes a lone insert into the given database. The returned function keeps just the pointer,
    // which stays valid because string literals are passed.
    const auto write = [](const char* schema) {
        return [schema](db::Connection& c) { c.execute(QString("INSERT INTO ") + schema + "..tbT (Code) VALUES ('A')"); };
    };
    // The kinds of hold differ in what they block. A file being written still admits readers but
    // no second writer, a file held whole admits nobody, and a file being read stops a writer at
    // its commit.
    const Case cases[] = {
        {"a write of its own on a file being written", "PATIENT_DATA", ForeignLock::Hold::Writing, write("PATIENT_DATA")},
        {"a save in a transaction", "PATIENT_DATA", ForeignLock::Hold::Writing,
         [](db::Connection& c) {
             db::TransactionGuard tx(c);
             c.execute("INSERT INTO PATIENT_DATA..tbT (Code) VALUES ('A')");
             tx.Commit();
         }},
        {"a read of a file held whole", "BILLING", ForeignLock::Hold::Committing,
         [](db::Connection& c) { c.open("SELECT COUNT(*) FROM BILLING..tbT"); }},
        {"a read of a file held whole while another is being written", "BILLING", ForeignLock::Hold::Committing,
         [this](db::Connection& c) {
             // A second file is locked during the read, and the message must still name BILLING,
             // the file that stopped it. The lock is released when open raises and the function is
             // left.
             const ForeignLock written(QDir(dir.path()).filePath("STATION.db"), ForeignLock::Hold::Writing);
             // Starts with blanks and WITH instead of SELECT, so the statement must still be known
             // for a read and get the wording for reads.
             c.open("  with n as (select Code from BILLING..tbT) select count(*) from n");
         }},
        {"a write of its own on a file being read", "LABORATORY", ForeignLock::Hold::Reading, write("LABORATORY")},
    };
    for (const Case& c : cases) {
        const QString file = QDir(dir.path()).filePath(QString(c.database) + ".db");
        const QString error = DbErrorWhileHeld(file, c.hold, [&] { c.save(*conn); });
        // The description of a case picks the wording expected, so a new read case must start with
        // "a read".
        const bool read = QString(c.what).startsWith("a read");
        EXPECT_EQ(error.toStdString(),
                  (read ? "The data file " + QDir::toNativeSeparators(file) +
                              " could not be read: another workstation is holding it. Try again in a moment."
                        : "Nothing was saved: another workstation is holding the data file " +
                              QDir::toNativeSeparators(file) + ". Your entries are kept on the screen; try Save again.")
                      .toStdString())
            << c.what;
        // With the lock gone the same connection reads the file again and finds no row, so the
        // refused statement left neither data nor an open transaction in the way.
        EXPECT_EQ(conn->open(QString("SELECT COUNT(*) FROM ") + c.database + "..tbT").Value(0).toInt(), 0) << c.what;
    }
}
