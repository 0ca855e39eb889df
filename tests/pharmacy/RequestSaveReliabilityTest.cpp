// The request save under stress: a process killed in the middle of a save, and two processes
// saving at once. The children are this test program run again with a filter and the database
// folder in the environment.
#include "db/Connection.h"
#include "foundation/Globals.h"
#include "pharmacy/RequestSave.h"
#include "suite/db/EmbeddedDatabase.h"
#include "support/KillHarness.h"
#include "support/Rows.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The codes match the three items the parent puts into tbInvMaster, so a change here needs the
// same change in RequestSaveReliability::SetUp.
std::vector<pharmacy::RequestLine> Lines()
{
    std::vector<pharmacy::RequestLine> lines(3);
    const char* codes[] = {"M001", "M002", "M006"};
    for (size_t i = 0; i < lines.size(); ++i) {
        lines[i].code = QString::fromLatin1(codes[i]);
        lines[i].description = QStringLiteral("ITEM ") + lines[i].code;
        lines[i].dosage = QStringLiteral("OD");
        lines[i].quantity = QStringLiteral("1");
        lines[i].amount = QStringLiteral("10");
    }
    return lines;
}

// The child's side: ER_PH_COUNT saves for ER_PH_VISIT with a supervisor's approval, each followed
// by its form (a line in the file ER_PH_FORMS); or the process stops in the first save, at the
// kill harness's point.
TEST(RequestSaveChild, Save)
{
    // In an ordinary run of the test program there is no child database to open, and the test
    // skips itself instead of failing.
    std::unique_ptr<db::Connection> conn = killharness::OpenChildDatabase("ER_PH_DB");
    if (!conn)
        GTEST_SKIP() << "run by the reliability tests only";
    pharmacy::RequestSaveContext ctx;
    ctx.department = QStringLiteral("PH");
    ctx.hospNum = qEnvironmentVariable("ER_PH_HOSP");
    ctx.idNum = qEnvironmentVariable("ER_PH_VISIT");
    ctx.patientKind = QStringLiteral("O");
    ctx.userId = QStringLiteral("N1001");
    ctx.stationId = QStringLiteral("ER");
    ctx.supervisorId = QStringLiteral("S0001");
    ctx.supervisorReason = QStringLiteral("Allowed ");
    // An unset variable reads as 0, which would make the child finish without saving anything; the
    // parent therefore passes the count each time.
    const int count = qEnvironmentVariableIntValue("ER_PH_COUNT");
    for (int i = 0; i < count; ++i) {
        try {
            std::vector<pharmacy::RequestLine> lines = Lines();
            // Cuts the three lines down to the number asked for: 1 keeps only M001.
            lines.resize(static_cast<size_t>(qEnvironmentVariableIntValue("ER_PH_LINES")));
            // Running the save inside the harness lets it stop the process at a chosen point
            // within the save.
            killharness::RunSave([&] { pharmacy::SaveRequestLines(*conn, lines, ctx); });
        } catch (const std::exception& e) {
            // FAIL leaves the test at once, so no form is written for a failed save, and the
            // child's exit code tells the parent.
            FAIL() << e.what();
        }
        // Reached only after the save has returned, so a process killed inside its first save
        // never creates this file. Append mode adds one line for each save.
        QFile forms(qEnvironmentVariable("ER_PH_FORMS"));
        ASSERT_TRUE(forms.open(QIODevice::Append));
        forms.write("printed\n");
    }
    // Dropped while conn still exists, so that the global does not outlast the connection it may
    // point to.
    foundation::SetSharedConnection(nullptr);
}

// The parent's side: it prepares the database, starts children on it and counts what they left.
// Each child number has its own patient and visit, so rows can be traced to the process that wrote
// them.
class RequestSaveReliability : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.Own().execute(QStringLiteral("INSERT INTO INVENTORY..tbInvMaster (ItemID, DrugName) VALUES "
                                         "('M001', 'A'), ('M002', 'B'), ('M006', 'C')"));
        for (const char* n : {"1", "2"}) {
            const QString hosp = QStringLiteral("PH010") + QString::fromLatin1(n);
            rows::Patient(hosp, QStringLiteral("NARRA"), QStringLiteral("TEST")).Insert(db.Conn());
            rows::Visit(Visit(n), hosp).Insert(db.Conn());
        }
    }
    // "1" becomes "P50101B", the value the queries below spell out.
    static QString Visit(const char* n) { return QStringLiteral("P5010") + QString::fromLatin1(n) + QStringLiteral("B"); }
    // Runs this program again with only the child test selected. Entries in more are inserted last
    // and so replace defaults of the same name. The caller owns the process and must keep it until
    // it has finished.
    std::unique_ptr<QProcess> Child(const char* n, int count, int lines, const QMap<QString, QString>& more = {})
    {
        QMap<QString, QString> env{{QStringLiteral("ER_PH_DB"), db.Folder()},
                                   {QStringLiteral("ER_PH_LINES"), QString::number(lines)},
                                   {QStringLiteral("ER_PH_HOSP"), QStringLiteral("PH010") + QString::fromLatin1(n)},
                                   {QStringLiteral("ER_PH_VISIT"), Visit(n)},
                                   {QStringLiteral("ER_PH_COUNT"), QString::number(count)},
                                   {QStringLiteral("ER_PH_FORMS"), forms.filePath(QString::fromLatin1(n))}};
        env.insert(more);
        return killharness::StartSelf(QStringLiteral("RequestSaveChild.Save"), env);
    }
    int Count(const QString& sql) { return db.Own().open(sql).Value(0).toInt(); }

    TestDb db;
    QTemporaryDir forms;
};

TEST_F(RequestSaveReliability, AKilledSaveLeavesNoLineNoNoteAndNoForm)
{
    // The harness supplies the environment that names the kill point, and it reaches the child
    // through more. Each child is to make one save of three lines.
    const auto start = [this](const QMap<QString, QString>& env) { return Child("1", 1, 3, env); };
    killharness::KillAtPoints(db.Conn(), {QStringLiteral("request"), QStringLiteral("lines"), QStringLiteral("commit")},
                              start, [&](const QString&) {
                                  // The same database serves all three points, so every count must
                                  // be back at zero each time, even for a kill at "commit": a save
                                  // is stored whole or not at all.
                                  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile")), 0);
                                  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseLogBook")), 0);
                                  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillAdjustInfo")), 0);
                                  EXPECT_FALSE(QFile::exists(forms.filePath(QStringLiteral("1"))));
                              });
}

TEST_F(RequestSaveReliability, TwoProcessesSavingAtOnceGetDistinctNumbersAndTheirOwnNotes)
{
    // Both are started before either is waited for, so that their saves overlap; waiting for a
    // first would run them one after the other.
    std::unique_ptr<QProcess> a = Child("1", 100, 1);
    std::unique_ptr<QProcess> b = Child("2", 100, 1);
    for (QProcess* p : {a.get(), b.get()}) {
        // Up to 600000 ms, ten minutes, for each process. A child that fails shows its own output
        // in the message.
        ASSERT_TRUE(p->waitForFinished(600000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile WHERE IDNum = 'P50101B'")), 100);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile WHERE IDNum = 'P50102B'")), 100);
    // Two children times 100 saves of one line make 200 requests; a number handed out twice would
    // bring the distinct count below that.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT RequestNum) FROM STATION..tbNurseCommunicationFile")), 200);
    // Every note names a request of its own visit and item, and every request has one note.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillAdjustInfo N JOIN STATION..tbNurseCommunicationFile C "
                                   "ON C.RequestNum = N.Refnum AND C.IDNum = N.IdNum AND C.ItemID = N.ItemID")),
              200);
    // Completes the join above: two notes on one request and none on another could still join 200
    // times, but would leave only 199 distinct numbers.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT Refnum) FROM BILLING..tbBillAdjustInfo")), 200);
}

} // namespace
