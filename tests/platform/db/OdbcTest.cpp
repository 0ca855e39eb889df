#include "db/Connection.h"
#include "db/DbError.h"

#include "support/Find.h"

#include <QDir>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The ODBC back end, driven through the SQLite ODBC driver against a real file.
TEST(OdbcConnection, RunsStatementsWithBoundValues)
{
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
    conn->execute("create table t (Code TEXT, Amount REAL)");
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
    EXPECT_THROW(conn->open("select * from missing_table"), db::DbError);
}

TEST(OdbcConnection, BadConnectionStringRaisesTheDriverText)
{
    EXPECT_THROW(db::Connection::OpenOdbc("DRIVER={No Such Driver};Server=x"), db::DbError);
}
