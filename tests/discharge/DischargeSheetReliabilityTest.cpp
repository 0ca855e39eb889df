// The discharge sheet's save killed midway: the old sheet with its medication lines or the new
// one, never a mix. The children are this test program run again with a filter and the database
// folder in the environment.
#include "db/Connection.h"
#include "discharge/DischargeMedications.h"
#include "foundation/Globals.h"
#include "suite/db/EmbeddedDatabase.h"
#include "support/KillHarness.h"
#include "support/Rows.h"
#include "support/TestDb.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kSheetVisit = QStringLiteral("8201B");

// Each save writes the next generation: the instructions say "GEN n" and every line's drug starts
// with it. The first sheet has two lines, every later one three.
int SheetGeneration(db::Connection& conn)
{
    const db::Recordset rs = conn.open(
        QStringLiteral("SELECT Instructions FROM STATION..tbNurseDischargeInstructions WHERE IDNum = ?"), {kSheetVisit});
    return rs.IsEmpty() ? 0 : rs.Text(0).section(u' ', 1, 1).toInt();
}

void SaveGeneration(db::Connection& conn, int generation)
{
    discharge::DischargeSheetUpdate sheet;
    sheet.idNum = kSheetVisit;
    sheet.instructions = QStringLiteral("GEN %1 Don't drive.").arg(generation);
    sheet.userId = QStringLiteral("N1001");
    sheet.checkUpTo = QStringLiteral("DR. O'NEIL");
    const db::Recordset saved = conn.open(
        QStringLiteral("SELECT TransNum FROM STATION..tbNurseDischargeInstructions WHERE IDNum = ?"), {kSheetVisit});
    sheet.transNum = saved.IsEmpty() ? 0 : saved.Value(0).toInt();
    QVector<discharge::DischargeMedicationLine> lines;
    for (int i = 1; i <= (generation == 1 ? 2 : 3); ++i)
        lines.append({QStringLiteral("GEN %1 DRUG %2").arg(generation).arg(i), QStringLiteral("1 TAB"),
                      QStringLiteral("TID"), QStringLiteral("5 DAYS"), QStringLiteral("8AM"), QString(), QString(),
                      QString()});
    discharge::SaveDischargeSheet(conn, sheet, lines, false);
}

// Empty when the visit's sheet and its lines are of one generation; else what is wrong.
QString Torn(db::Connection& conn)
{
    const int generation = SheetGeneration(conn);
    const db::Recordset lines =
        conn.open(QStringLiteral("SELECT Drug FROM STATION..tbNurseDischargeMedications WHERE IDNum = ?"), {kSheetVisit});
    if (lines.RecordCount() != (generation == 1 ? 2 : 3))
        return QStringLiteral("sheet %1 with %2 lines").arg(generation).arg(lines.RecordCount());
    for (const QVariantList& row : lines.Rows()) {
        if (!row.value(0).toString().startsWith(QStringLiteral("GEN %1 ").arg(generation)))
            return QStringLiteral("sheet %1 with the line %2").arg(generation).arg(row.value(0).toString());
    }
    return QString();
}

// The child's side: saves the next generation; under the harness the process may end inside it.
TEST(DischargeSheetReliabilityChild, Run)
{
    std::unique_ptr<db::Connection> conn = killharness::OpenChildDatabase("ER_DSS_DB");
    if (!conn)
        GTEST_SKIP() << "run by the reliability tests only";
    const int next = SheetGeneration(*conn) + 1;
    try {
        killharness::RunSave([&] { SaveGeneration(*conn, next); });
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
    db::SetSaveProbe({});
    foundation::SetSharedConnection(nullptr);
}

class DischargeSheetReliability : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rows::Visit(kSheetVisit, QStringLiteral("H8201")).Insert(m_db.Conn());
        SaveGeneration(m_db.Conn(), 1);
    }

    std::unique_ptr<QProcess> Child(const QMap<QString, QString>& env = {})
    {
        QMap<QString, QString> all = env;
        all.insert(QStringLiteral("ER_DSS_DB"), m_db.Folder());
        return killharness::StartSelf(QStringLiteral("DischargeSheetReliabilityChild.Run"), all);
    }
    void KillInsideTheCommit(int trials)
    {
        const auto start = [this](const QMap<QString, QString>& env) { return Child(env); };
        const killharness::Outcome outcome =
            killharness::Run(m_db.Conn(), trials, start, [this] { return Torn(m_db.Conn()); });
        EXPECT_GT(outcome.kills, 0);
    }

    TestDb m_db;
};

TEST_F(DischargeSheetReliability, ASaveKilledAfterTheUpdateTheDeleteOrALineKeepsTheOldSheetWithItsLines)
{
    killharness::KillAtPoints(m_db.Conn(),
                              {QStringLiteral("sheet"), QStringLiteral("lines deleted"), QStringLiteral("medication line")},
                              [this](const QMap<QString, QString>& env) { return Child(env); },
                              [this](const QString&) {
                                  EXPECT_EQ(SheetGeneration(m_db.Conn()), 1);
                                  EXPECT_EQ(Torn(m_db.Conn()), QString());
                              });
    std::unique_ptr<QProcess> whole = Child();
    ASSERT_TRUE(whole->waitForFinished(120000));
    ASSERT_EQ(whole->exitCode(), 0) << whole->readAll().toStdString();
    EXPECT_EQ(SheetGeneration(m_db.Conn()), 2);
    EXPECT_EQ(Torn(m_db.Conn()), QString());
}

TEST_F(DischargeSheetReliability, AKillInsideTheCommitLeavesTheOldSheetOrTheNew)
{
    KillInsideTheCommit(killharness::Trials(4));
}

// The long run, outside the ordinary tests: ER_LONG_RUNS=1 (ER_KILL_TRIALS, 200 by default).
TEST_F(DischargeSheetReliability, LongRunKillsInsideTheCommit)
{
    if (!qEnvironmentVariableIsSet("ER_LONG_RUNS"))
        GTEST_SKIP() << "long run: set ER_LONG_RUNS=1";
    KillInsideTheCommit(killharness::Trials(200));
}

} // namespace
