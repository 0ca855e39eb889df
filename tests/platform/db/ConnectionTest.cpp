#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Dialect.h"
#include "db/ProcedureCatalogue.h"

#include "support/Find.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct EmbeddedFixture : ::testing::Test
{
    QTemporaryDir dir;
    std::unique_ptr<db::Connection> conn = db::Connection::OpenEmbedded(dir.path());

    void SetUp() override
    {
        conn->execute("CREATE TABLE PATIENT_DATA..tbT (Code TEXT COLLATE SQLTEXT, Amount REAL, Stamp TEXT)");
    }
};

} // namespace

TEST_F(EmbeddedFixture, AttachesEveryHospitalDatabase)
{
    for (const QString& name : db::HospitalDatabases()) {
        EXPECT_NO_THROW(conn->open("select count(*) from " + name + "..sqlite_master")) << name.toStdString();
    }
}

TEST_F(EmbeddedFixture, BindsValuesAndReadsFieldsWithoutCase)
{
    conn->execute("insert into PATIENT_DATA..tbT values (?, ?, ?)", {"O'BRIEN; drop", 12.5, QDateTime(QDate(2024, 7, 11), QTime(13, 5, 9))});
    auto rs = conn->open("select * from PATIENT_DATA..tbT where code = ?", {"o'brien; DROP   "});
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Text("CODE"), "O'BRIEN; drop");
    EXPECT_DOUBLE_EQ(rs.Number("amount"), 12.5);
    EXPECT_EQ(rs.Text("Stamp"), "2024-07-11 13:05:09");
    EXPECT_EQ(rs.DateTime("stamp"), QDateTime(QDate(2024, 7, 11), QTime(13, 5, 9)));
    EXPECT_THROW(rs.Value("Missing"), db::DbError);
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_THROW(rs.Value("Code"), db::DbError);
}

TEST_F(EmbeddedFixture, NullsReadAsEmptyAndZero)
{
    conn->execute("insert into PATIENT_DATA..tbT values (NULL, NULL, NULL)");
    auto rs = conn->open("select * from PATIENT_DATA..tbT");
    EXPECT_TRUE(rs.IsNull("Code"));
    EXPECT_EQ(rs.Text("Code"), "");
    EXPECT_EQ(rs.Number("Amount"), 0.0);
    EXPECT_FALSE(rs.DateTime("Stamp").isValid());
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
    db::SetFixedClock(QDateTime(QDate(2024, 7, 11), QTime(23, 59, 58)));
    auto rs = conn->open("select GETDATE() as d, LEN('ab  ') as l, LEFT('abcdef', 2) as lf, RIGHT('abcdef', 3) as r, "
                         "CHARINDEX('C', 'abcabc', 4) as ci, ISNULL(NULL, 'x') as n, "
                         "DATEDIFF(day, '2024-07-10 23:00:00', GETDATE()) as dd, HOST_NAME() as h");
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

TEST_F(EmbeddedFixture, ProceduresAreAnsweredByTheCatalogue)
{
    db::RegisterProcedure("PATIENT_DATA..sp_Test_Echo", [](db::Connection& c, db::ProcCall& call) {
        call.SetOutput(1, call.Text(0) + "!");
        return c.open("select ? as Echo", {call.Arg(0)});
    });
    auto rs = conn->callProc("Patient_Data.dbo.SP_TEST_ECHO", {"hi"});
    EXPECT_EQ(rs.Text("Echo"), "hi");

    db::Command cmd(*conn, "PATIENT_DATA..sp_Test_Echo");
    cmd.AddParameter("@In", "x");
    cmd.AddParameter("@Out", QVariant(), true);
    cmd.Execute();
    EXPECT_EQ(cmd.Parameter("@out").toString(), "x!");

    EXPECT_THROW(conn->callProc("STATION..sp_Missing"), db::DbError);
}

TEST(Connection, ClosedConnectionRaises)
{
    QTemporaryDir dir;
    auto conn = db::Connection::OpenEmbedded(dir.path());
    conn->Database().close();
    EXPECT_THROW(conn->open("select 1"), db::DbError);
}
