/*
 * Checks how DrawCounter advances a number kept in a table row, against an embedded database in a
 * temporary folder. CreateCounters builds two tables, and the fixture gives each of its tests a
 * new folder and connection. The last two tests belong together: one starts this same program
 * twice, passing the folder in an environment variable, and the other, run in those processes,
 * does the drawing. Afterwards the parent compares the recorded numbers with the counter.
 */
#include "db/Connection.h"
#include "db/Counter.h"
#include "db/DbError.h"
#include "db/ServerDialect.h"

#include "support/Find.h"
#include "support/Unrecorded.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr int kDrawsPerWorker = 1000;
const char* const kWorkerFolder = "ER_COUNTER_WORKER_FOLDER";

void CreateCounters(db::Connection& conn)
{
    {
        // The guard covers only the two creates; the insert below runs after it has left its
        // scope.
        const db::EmbeddedOnly own; // the test's own tables
        conn.execute("CREATE TABLE STATION..tbCounter (Name TEXT COLLATE SQLTEXT PRIMARY KEY, Next INTEGER)");
        conn.execute("CREATE TABLE STATION..tbDrawn (Number INTEGER)");
    }
    conn.execute("INSERT INTO STATION..tbCounter VALUES ('SLIP', 100), ('VISIT', NULL)");
}

std::optional<qint64> Draw(db::Connection& conn, const QString& name)
{
    return db::DrawCounter(conn, "STATION..tbCounter", "Name", name, "Next");
}

struct CounterFixture : ::testing::Test
{
    const Unrecorded unrecorded; // the test's own tables and procedures: no statement of the program's
    QTemporaryDir dir;
    // Members are built in this order and destroyed in reverse, so the folder exists before the
    // connection opens in it and goes only after the connection is destroyed.
    std::unique_ptr<db::Connection> conn = db::Connection::OpenEmbedded(dir.path());
    void SetUp() override { CreateCounters(*conn); }
};

} // namespace

TEST_F(CounterFixture, DrawsTheAdvancedValueOfItsOwnKey)
{
    db::TransactionGuard tx(*conn);
    EXPECT_EQ(Draw(*conn, "SLIP"), 101);
    EXPECT_EQ(Draw(*conn, "slip  "), 102); // the key compares as the server does
    EXPECT_EQ(Draw(*conn, "VISIT"), 1);    // a counter never used starts at one
    EXPECT_EQ(Draw(*conn, "NOSUCH"), std::nullopt);
    tx.Commit();
    EXPECT_EQ(conn->open("SELECT Next FROM STATION..tbCounter WHERE Name = 'SLIP'").Integer("Next"), 102);
}

TEST_F(CounterFixture, RefusesOutsideATransaction)
{
    EXPECT_THROW(Draw(*conn, "SLIP"), db::DbError);
    EXPECT_EQ(conn->open("SELECT Next FROM STATION..tbCounter WHERE Name = 'SLIP'").Integer("Next"), 100);
}

TEST_F(CounterFixture, RolledBackSaveGivesItsNumberBack)
{
    {
        db::TransactionGuard tx(*conn);
        // The guard leaves its scope without Commit, so the step from 100 to 101 is undone and the
        // next transaction draws 101 again.
        EXPECT_EQ(Draw(*conn, "SLIP"), 101);
    }
    db::TransactionGuard tx(*conn);
    EXPECT_EQ(Draw(*conn, "SLIP"), 101);
}

TEST_F(CounterFixture, TableOfOneRowNeedsNoKey)
{
    {
        const db::EmbeddedOnly own; // the test's own table
        conn->execute("CREATE TABLE STATION..tbOne (NextNum INTEGER NOT NULL)");
    }
    db::TransactionGuard tx(*conn);
    EXPECT_EQ(db::DrawCounter(*conn, "STATION..tbOne", {}, {}, "NextNum"), std::nullopt);
    conn->execute("INSERT INTO STATION..tbOne VALUES (7)");
    EXPECT_EQ(db::DrawCounter(*conn, "STATION..tbOne", {}, {}, "NextNum"), 8);
}

// Run by the test below in a process of its own: draws numbers, each in its own save.
TEST(CounterWorker, DrawsNumbersIntoTheSharedDatabase)
{
    const Unrecorded unrecorded; // the test's own counters
    const QString folder = qEnvironmentVariable(kWorkerFolder);
    if (folder.isEmpty())
        GTEST_SKIP() << "run only as a second workstation";
    db::Connection::SetEmbeddedDurability(false);
    auto conn = db::Connection::OpenEmbedded(folder);
    for (int i = 0; i < kDrawsPerWorker; ++i) {
        // The draw and its record share one transaction, so a number reaches tbDrawn only if the
        // counter's advance is committed with it.
        db::TransactionGuard tx(*conn);
        const std::optional<qint64> n = Draw(*conn, "SLIP");
        ASSERT_TRUE(n.has_value());
        conn->execute("INSERT INTO STATION..tbDrawn VALUES (?)", {*n});
        tx.Commit();
    }
}

TEST(Counter, TwoWorkstationsNeverDrawTheSameNumber)
{
    const Unrecorded unrecorded; // the test's own counters
    QTemporaryDir dir;
    {
        auto conn = db::Connection::OpenEmbedded(dir.path());
        CreateCounters(*conn);
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kWorkerFolder), dir.path());
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int w = 0; w < 2; ++w) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        // The filter spells out the worker test's suite and name, so renaming either means
        // changing it here too.
        p->start(QCoreApplication::applicationFilePath(),
                 {"--gtest_filter=CounterWorker.DrawsNumbersIntoTheSharedDatabase"});
        workers.push_back(std::move(p));
    }
    for (auto& p : workers) {
        ASSERT_TRUE(p->waitForFinished(90000));
        // A skipped test also exits with 0, so only the counts below prove that the workers drew.
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
    auto conn = db::Connection::OpenEmbedded(dir.path());
    const db::Recordset drawn = conn->open("SELECT Number FROM STATION..tbDrawn");
    QSet<qint64> distinct;
    for (const QVariantList& row : drawn.Rows())
        distinct.insert(row.at(0).toLongLong());
    // A number drawn twice would still add a row but no new set member, so the set would fall
    // short of 2000; the counter must end at 100 + 2000 = 2100.
    EXPECT_EQ(drawn.RecordCount(), 2 * kDrawsPerWorker);
    EXPECT_EQ(distinct.size(), 2 * kDrawsPerWorker);
    EXPECT_EQ(conn->open("SELECT Next FROM STATION..tbCounter WHERE Name = 'SLIP'").Integer("Next"),
              100 + 2 * kDrawsPerWorker);
}
