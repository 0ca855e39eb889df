// The operation save and the tag under stress: processes killed inside them, and two processes
// saving new operations at once. The children are this test program run again with a filter and
// the database folder in the environment.
#include "db/Connection.h"
#include "foundation/Globals.h"
#include "operating_room/OperationRecord.h"
#include "suite/db/EmbeddedDatabase.h"
#include "support/KillHarness.h"
#include "support/TestDb.h"

#include <QMap>
#include <QProcess>

#include <gtest/gtest.h>

#include <memory>

namespace {

using operating_room::OperationEntries;

// Writes the same text, such as "A-7" for tag A and n 7, into refNum, remarks, prophylaxis and
// notes[9]. OperationFault() relies on this: it finds a half-written row by comparing two of those
// columns with REFNUM, so a field changed here has to be changed in its query too.
OperationEntries NewOperation(const QString& tag, int n)
{
    const QDate day(2026, 3, 10);
    OperationEntries e;
    e.hospNum = QStringLiteral("RL0001");
    e.idNum = QStringLiteral("R1001B");
    e.userId = tag;
    e.patientKind = QStringLiteral("O");
    e.stationId = QStringLiteral("ER");
    e.refNum = QStringLiteral("%1-%2").arg(tag).arg(n);
    e.entered = QDateTime(day, QTime(10, 0));
    e.surgeons[0] = QStringLiteral("D1");
    e.chain = {{day, QTime(9, 0)}, {day, QTime(9, 10)}, {day, QTime(9, 20)},
               {day, QTime(9, 50)}, {day, QTime(9, 55)}, {day, QTime(10, 5)}};
    e.phicCode = QStringLiteral("12001");
    e.remarks = e.refNum;
    e.prophylaxis = e.refNum;
    e.notes[9] = e.refNum;
    return e;
}

// The child's side: ER_SAVE_COUNT new operations (or one tag) by ER_SAVE_TAG on the database in
// ER_SAVE_DB.
TEST(ORReliabilityChild, Save)
{
    const QByteArray folder = qgetenv("ER_SAVE_DB");
    // In an ordinary run of the whole test program the variable is absent, so this case skips
    // itself before it touches a database.
    if (folder.isEmpty())
        GTEST_SKIP() << "run by the reliability tests only";
    const int count = qEnvironmentVariableIntValue("ER_SAVE_COUNT");
    const QString tag = QString::fromLatin1(qgetenv("ER_SAVE_TAG"));
    const bool tagging = qgetenv("ER_SAVE_KIND") == "tag";
    killharness::PrepareChild();
    killharness::ArmPointKill();
    std::unique_ptr<db::Connection> conn = suite::OpenEmbeddedDatabase(QString::fromLocal8Bit(folder), false);
    // The shared connection is a plain pointer into conn, which keeps ownership. It is cleared
    // after the loop, while conn still exists.
    foundation::SetSharedConnection(conn.get());
    for (int i = 0; i < count; ++i) {
        try {
            killharness::RunSave([&] {
                // One child run does a single kind of work. Anything but "tag" in ER_SAVE_KIND,
                // including no value, means operations; the 0 passed to SaveOperation asks for a
                // new record.
                if (tagging)
                    operating_room::TagForOperation(*conn, QStringLiteral("R1001B"), tag, QStringLiteral("N1"));
                else
                    operating_room::SaveOperation(*conn, NewOperation(tag, i), 0);
            });
        } catch (const std::exception& e) {
            // FAIL leaves the test body at once, so no further saves are tried. The message goes
            // to the child's output, and the failed run shows in the exit code that the
            // two-process case checks.
            FAIL() << e.what();
        }
    }
    foundation::SetSharedConnection(nullptr);
    db::SetSaveProbe({});
}

// Puts one whole operation, OLD-0, and one tag, OLD, in the database before a child starts. The
// cases measure against these: a save that was undone leaves one operation, and a tag that was
// undone leaves OLD.
class ORReliability : public ::testing::Test
{
protected:
    void SetUp() override
    {
        foundation::SetSharedConnection(&m_db.Conn());
        operating_room::SaveOperation(m_db.Conn(), NewOperation(QStringLiteral("OLD"), 0), 0);
        operating_room::TagForOperation(m_db.Conn(), QStringLiteral("R1001B"), QStringLiteral("OLD"), QStringLiteral("N1"));
    }
    void TearDown() override { foundation::SetSharedConnection(nullptr); }

    // Adds this fixture's database folder to the given environment, so parent and child work on
    // the same data. A folder already in env would be replaced, as insert overwrites an existing
    // key.
    std::unique_ptr<QProcess> Child(const QMap<QString, QString>& env)
    {
        QMap<QString, QString> all = env;
        all.insert(QStringLiteral("ER_SAVE_DB"), m_db.Folder());
        return killharness::StartSelf(QStringLiteral("ORReliabilityChild.Save"), all);
    }
    // Gives the harness a function it can call again for each child it needs. What the harness
    // passes in env is kept, apart from the three keys set here. The function holds this, so it
    // must not outlive the fixture.
    killharness::StartChild Starter(const QString& kind)
    {
        return [this, kind](const QMap<QString, QString>& env) {
            QMap<QString, QString> all = env;
            all.insert(QStringLiteral("ER_SAVE_COUNT"), QStringLiteral("1"));
            all.insert(QStringLiteral("ER_SAVE_TAG"), QStringLiteral("NEW"));
            all.insert(QStringLiteral("ER_SAVE_KIND"), kind);
            return Child(all);
        };
    }
    int Count(const QString& sql) { return m_db.Own().open(sql).Value(0).toInt(); }

    // Every operation is whole (its last column update done) and none has the number 0.
    QString OperationFault()
    {
        if (Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbORMasterFile WHERE OperatingNum = 0")) > 0)
            return QStringLiteral("an operation numbered 0");
        // COALESCE turns NULL into an empty text, because NULL <> REFNUM is not true in SQL and
        // such a row would escape the count. With it, a row A-7 whose SpecificDesc is still NULL
        // compares '' with 'A-7' and is counted.
        const int partial = Count(QStringLiteral(
            "SELECT COUNT(*) FROM STATION..tbORMasterFile WHERE COALESCE(ClosingDate, '') = '' "
            "OR COALESCE(SpecificDesc, '') <> REFNUM OR COALESCE(Prophylaxis, '') <> REFNUM"));
        return partial > 0 ? QStringLiteral("%1 operations without their column updates").arg(partial) : QString();
    }
    QString TagFault()
    {
        const db::Recordset rs =
            m_db.Own().open(QStringLiteral("SELECT Remarks FROM PATIENT_DATA..tbERForOR WHERE IDNum = 'R1001B'"));
        // A tag replaces the earlier one, so the visit must hold exactly one row: none would mean
        // the old tag went without the new one, two that the new one came without the old one
        // going.
        if (rs.RecordCount() != 1)
            return QStringLiteral("%1 tags of the visit").arg(rs.RecordCount());
        return QString();
    }

    TestDb m_db;
};

TEST_F(ORReliability, AKillAtEachPointOfTheOperationSaveLeavesNoPartOfIt)
{
    killharness::KillAtPoints(m_db.Conn(),
                              {QStringLiteral("record"), QStringLiteral("number"), QStringLiteral("columns"),
                               QStringLiteral("commit")},
                              Starter(QStringLiteral("op")),
                              [this](const QString& point) {
                                  EXPECT_EQ(OperationFault(), QString()) << point.toStdString();
                                  // The seeded operation is the only one allowed to remain, so a
                                  // kill at any of the four points, "commit" included, must leave
                                  // no trace of the new row.
                                  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbORMasterFile")), 1)
                                      << point.toStdString();
                              });
}

TEST_F(ORReliability, AKillInsideTheCommitOfAnOperationLeavesItWholeOrAbsent)
{
    const killharness::Outcome outcome = killharness::Run(
        m_db.Conn(), killharness::Trials(6), Starter(QStringLiteral("op")), [this] { return OperationFault(); });
    // Here the new row may be there or not, so only its wholeness is checked. Without a single
    // kill the trials would prove nothing, hence this demand.
    EXPECT_GT(outcome.kills, 0);
}

TEST_F(ORReliability, AKilledTagLeavesTheOldTagOrTheNewOne)
{
    killharness::KillAtPoints(m_db.Conn(), {QStringLiteral("untag"), QStringLiteral("commit")},
                              Starter(QStringLiteral("tag")), [this](const QString& point) {
                                  EXPECT_EQ(TagFault(), QString()) << point.toStdString();
                                  // At these two points the new tag is not yet committed, so the
                                  // old text must still stand. The trials below accept either text
                                  // and check only that one tag is left.
                                  EXPECT_EQ(m_db.Conn()
                                                .open(QStringLiteral("SELECT Remarks FROM PATIENT_DATA..tbERForOR"))
                                                .Text(0),
                                            QStringLiteral("OLD"));
                              });
    const killharness::Outcome outcome = killharness::Run(
        m_db.Conn(), killharness::Trials(4), Starter(QStringLiteral("tag")), [this] { return TagFault(); });
    EXPECT_GT(outcome.kills, 0);
}

TEST_F(ORReliability, TwoProcessesSavingAHundredOperationsEachGetTwoHundredNumbers)
{
    std::unique_ptr<QProcess> a = Child({{QStringLiteral("ER_SAVE_COUNT"), QStringLiteral("100")},
                                         {QStringLiteral("ER_SAVE_TAG"), QStringLiteral("A")}});
    // Both children are started before either is waited for, so that their saves overlap. No
    // ER_SAVE_KIND is given, which makes them save operations.
    std::unique_ptr<QProcess> b = Child({{QStringLiteral("ER_SAVE_COUNT"), QStringLiteral("100")},
                                         {QStringLiteral("ER_SAVE_TAG"), QStringLiteral("B")}});
    ASSERT_TRUE(a->waitForFinished(300000));
    ASSERT_TRUE(b->waitForFinished(300000));
    EXPECT_EQ(a->exitCode(), 0) << a->readAll().toStdString();
    EXPECT_EQ(b->exitCode(), 0) << b->readAll().toStdString();
    // The filter leaves out the seeded row of user OLD. Two hundred distinct numbers mean that no
    // number was given twice; the distinct REFNUMs, A-0 to A-99 and B-0 to B-99, show that no save
    // was lost.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT OperatingNum) FROM STATION..tbORMasterFile "
                                   "WHERE USERID IN ('A', 'B')")),
              200);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT REFNUM) FROM STATION..tbORMasterFile "
                                   "WHERE USERID IN ('A', 'B')")),
              200);
    EXPECT_EQ(OperationFault(), QString());
}

} // namespace
