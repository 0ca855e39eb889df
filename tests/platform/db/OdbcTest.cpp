#include "db/Connection.h"
#include "db/Counter.h"
#include "db/DbError.h"
#include "db/ServerDialect.h"
#include "db/OdbcStatement.h"

#include "support/Find.h"
#include "support/Unrecorded.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The ODBC back end, driven through the SQLite ODBC driver against a real file.
TEST(OdbcConnection, RunsStatementsWithBoundValues)
{
    const Unrecorded unrecorded; // the test's own table
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath("odbc.db");
    std::unique_ptr<db::Connection> conn;
    try {
        conn = db::Connection::OpenOdbc("DRIVER={SQLite3};Database=" + file + ";Server=localbox", true);
    } catch (const db::DbError& e) {
        FAIL() << "SQLite ODBC driver (installed by scripts/install-deps) not usable: " << e.Description().toStdString();
    }
    EXPECT_EQ(conn->GetKind(), db::Connection::Kind::Odbc);
    EXPECT_EQ(conn->ServerName(), "localbox");
    {
        const db::EmbeddedOnly own; // the test's own table, on SQLite's driver
        conn->execute("create table t (Code TEXT, Amount REAL)");
    }
    conn->execute("insert into t values (?, ?)", {"A'; drop table t; --", 3.5});
    conn->execute("insert into t values (?, ?)", {"B", 1.0});
    auto rs = conn->open("SELECT TOP 1 code, AMOUNT from t order by Amount desc");
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Text("Code"), "A'; drop table t; --");
    EXPECT_DOUBLE_EQ(rs.Number("amount"), 3.5);

    {
        db::TransactionGuard tx(*conn);
        conn->execute("delete from t");
    }
    EXPECT_EQ(conn->open("select count(*) as n from t").Integer("n"), 2);
    EXPECT_EQ(conn->openValue("select Code from t where Amount = ?", {1.0}).toString(), "B");
    EXPECT_THROW(conn->openValue("select Code from t where Amount = 0"), db::DbError);
    EXPECT_THROW(conn->open("select * from missing_table"), db::DbError);
}

TEST(OdbcConnection, BadConnectionStringRaisesTheDriverText)
{
    EXPECT_THROW(db::Connection::OpenOdbc("DRIVER={No Such Driver};Server=x"), db::DbError);
}

TEST(OdbcConnection, DrawsCountersInsideItsTransactionOnly)
{
    const Unrecorded unrecorded; // the test's own counters
    QTemporaryDir dir;
    auto conn = db::Connection::OpenOdbc("DRIVER={SQLite3};Database=" + QDir(dir.path()).filePath("c.db"), true);
    {
        const db::EmbeddedOnly own; // the test's own table, on SQLite's driver
        conn->execute("create table tbCounter (Name TEXT, Next INTEGER)");
    }
    conn->execute("insert into tbCounter values ('SLIP', 41)");
    const auto draw = [&conn] { return db::DrawCounter(*conn, "tbCounter", "Name", "SLIP", "Next"); };
    EXPECT_THROW(draw(), db::DbError);
    {
        db::TransactionGuard tx(*conn);
        EXPECT_EQ(draw(), 42);
    }
    db::TransactionGuard tx(*conn);
    EXPECT_EQ(draw(), 42);
    EXPECT_EQ(draw(), 43);
    tx.Commit();
}

// The driver copies output values inside exec(), before a procedure's results are read: a value
// the procedure sets after a row count would come back empty. Such a call is refused before it
// runs; the visit and ER numbers are read as a row of a batch instead.
TEST(OdbcConnection, RefusesAnOutputParameterItCannotRead)
{
    QTemporaryDir dir;
    auto conn = db::Connection::OpenOdbc("DRIVER={SQLite3};Database=" + QDir(dir.path()).filePath("o.db"), true);
    db::Command cmd(*conn, "PATIENT_DATA..ER_NewIDNum");
    cmd.AddParameter("@ERIDNum", db::adVarChar, 10, QString(), true);
    try {
        cmd.Execute();
        FAIL() << "an output parameter was bound";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.Description(), "Output parameters of PATIENT_DATA..ER_NewIDNum cannot be read over ODBC: read "
                                   "the value as a row of the batch.");
    }
}

// Qt has no option for it: the timeout goes on the statement handle itself.
TEST(OdbcConnection, StatementTimeoutSitsOnThePreparedStatement)
{
    QTemporaryDir dir;
    {
        QSqlDatabase odbc = QSqlDatabase::addDatabase("QODBC", "timeout-test");
        odbc.setDatabaseName("DRIVER={SQLite3};Database=" + QDir(dir.path()).filePath("t.db"));
        ASSERT_TRUE(odbc.open());
        QSqlQuery q(odbc);
        EXPECT_THROW(db::SetStatementTimeout(q, 5), db::DbError); // nothing prepared yet
        ASSERT_TRUE(q.prepare("select ?"));
        // The driver takes the timeout (it keeps none of its own to read back) and still runs.
        ASSERT_TRUE(db::SetStatementTimeout(q, db::Connection::kStatementTimeoutSeconds));
        q.addBindValue(7);
        ASSERT_TRUE(q.exec());
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 7);
    }
    QSqlDatabase::removeDatabase("timeout-test");
}
