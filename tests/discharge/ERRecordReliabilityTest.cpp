// The ER record save under stress: a process killed inside it, and two workstations saving the
// same visit at once. The children are this test program run again with a filter.
#include "ERRecordFixture.h"
#include "db/Connection.h"
#include "discharge/ERRecord.h"
#include "foundation/Globals.h"
#include "suite/db/EmbeddedDatabase.h"
#include "support/KillHarness.h"
#include "support/Rows.h"
#include "support/TestDb.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Fixed rather than taken from the clock, because the parent writes the visit and the child builds
// the record in another process, and both need the same moment.
const QDateTime kKillAdmitted(QDate(2026, 3, 4), QTime(8, 15));

// A save that writes every part the kill points name: the result, the death record and a
// request for admission.
discharge::ERRecordSave ExpiredForAdmission(const QString& user, const QString& findings)
{
    discharge::ERRecordSave r = erfixture::WholeRecord(QStringLiteral("KH1"), QStringLiteral("700B"), kKillAdmitted);
    r.opdStatus = QStringLiteral("A");
    r.userId = user;
    r.findings = findings;
    // Replace meets the death row that SetUp stored with the parlour EARLIER, so reading the
    // parlour tells whether the save took effect.
    r.death = discharge::DeathRecordWrite::Replace;
    r.deathRecord = {QStringLiteral("D"), kKillAdmitted.addSecs(60), kKillAdmitted.addSecs(3600), QStringLiteral("FUNERAL")};
    r.withdrawAdmissionRequest = false;
    r.sendAdmissionRequest = true;
    return r;
}

// The child's side: ER_REC_COUNT saves of the visit by user ER_REC_USER, or a kill at the
// harness's point.
TEST(ERRecordChild, Save)
{
    // In an ordinary run of the test program ER_REC_DB is not set, no connection is opened and the
    // test skips itself.
    std::unique_ptr<db::Connection> conn = killharness::OpenChildDatabase("ER_REC_DB");
    if (!conn)
        GTEST_SKIP() << "run by the reliability tests only";
    const QString user = qEnvironmentVariable("ER_REC_USER");
    // An unset or unreadable count gives 0, which is raised to one save.
    const int count = std::max(1, qEnvironmentVariableIntValue("ER_REC_COUNT"));
    for (int i = 0; i < count; ++i) {
        try {
            // The findings carry the user's name, so the stored text later tells whose save wrote
            // it.
            discharge::SaveERRecord(*conn, ExpiredForAdmission(user, QStringLiteral("Findings of ") + user));
        } catch (const std::exception& e) {
            // A failed save ends the child with a failed test. The parent sees that as an exit
            // code other than 0 and prints the child's output.
            FAIL() << e.what();
        }
    }
    db::SetSaveProbe({});
    // The shared pointer is cleared while the connection still exists; conn closes it on leaving
    // the test.
    foundation::SetSharedConnection(nullptr);
}

class ERRecordReliability : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rows::Patient(QStringLiteral("KH1")).Insert(m_db.Conn());
        erfixture::ERVisit(m_db.Conn(), QStringLiteral("KH1"), QStringLiteral("700B"), kKillAdmitted);
        m_db.Exec(QStringLiteral("INSERT INTO STATION..tbERDeathMaster (HospNum, DeathType, FuneralParlor) "
                                 "VALUES ('KH1', 'N', 'EARLIER')"));
    }
    // Starts this program again with a filter for the child test. Entries in extra replace those
    // of the same name, and through them the kill point reaches the child.
    std::unique_ptr<QProcess> Child(const QString& user, int count, const QMap<QString, QString>& extra = {})
    {
        QMap<QString, QString> env{{QStringLiteral("ER_REC_DB"), m_db.Folder()},
                                   {QStringLiteral("ER_REC_USER"), user},
                                   {QStringLiteral("ER_REC_COUNT"), QString::number(count)}};
        env.insert(extra);
        return killharness::StartSelf(QStringLiteral("ERRecordChild.Save"), env);
    }
    QString One(const QString& sql) { return m_db.Own().open(sql).Text(0); }
    int Count(const QString& sql) { return m_db.Own().open(sql).Value(0).toInt(); }
    TestDb m_db;
};

TEST_F(ERRecordReliability, AKilledSaveLeavesTheRecordAsItWas)
{
    // For each named point a child is started with the harness's environment and killed there,
    // after which the last function checks the database. Even at "commit" the old state is
    // expected, so the kill comes before the commit has taken effect.
    killharness::KillAtPoints(
        m_db.Conn(),
        {QStringLiteral("history"), QStringLiteral("death record"), QStringLiteral("admission request"),
         QStringLiteral("commit")},
        [this](const QMap<QString, QString>& env) { return Child(QStringLiteral("N1001"), 1, env); },
        [this](const QString&) {
            // All five tables are read, since a save that was cut in two could look untouched in
            // one of them and changed in another.
            EXPECT_EQ(One(QStringLiteral("SELECT COALESCE(OPDStatus, '') FROM PATIENT_DATA..tbOutPatient")), QString());
            EXPECT_EQ(One(QStringLiteral("SELECT COALESCE(Findings, '') FROM PATIENT_DATA..tbOutPatientHistory")), QString());
            EXPECT_EQ(One(QStringLiteral("SELECT FuneralParlor FROM STATION..tbERDeathMaster")), QStringLiteral("EARLIER"));
            EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbER_Admitting_Communication")), 0);
            EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbERRecordUpdate")), 0);
        });
    // Unkilled, the save is whole.
    auto whole = Child(QStringLiteral("N1001"), 1);
    // This runs on the same database after the kills, so it also shows that a killed process
    // leaves nothing behind that blocks the next save.
    ASSERT_TRUE(whole->waitForFinished(120000));
    EXPECT_EQ(whole->exitCode(), 0) << whole->readAll().toStdString();
    EXPECT_EQ(One(QStringLiteral("SELECT OPDStatus FROM PATIENT_DATA..tbOutPatient")), QStringLiteral("A"));
    EXPECT_EQ(One(QStringLiteral("SELECT FuneralParlor FROM STATION..tbERDeathMaster")), QStringLiteral("FUNERAL"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbER_Admitting_Communication")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbERRecordUpdate")), 1);
}

TEST_F(ERRecordReliability, TwoWorkstationsSavingTheSameVisitEachSaveWhole)
{
    // Both children are started before either is waited for, so that their saves overlap.
    auto a = Child(QStringLiteral("N1001"), 20);
    auto b = Child(QStringLiteral("N1002"), 20);
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(600000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
    // Twenty audit rows for each user mean that no save was lost or refused while the other was
    // writing.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbERRecordUpdate WHERE UserID = 'N1001'")), 20);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbERRecordUpdate WHERE UserID = 'N1002'")), 20);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbERDeathMaster")), 1);
    // The last save is whole: its findings, its death record's user and its request agree.
    const QString last = One(QStringLiteral("SELECT UserID FROM PATIENT_DATA..tbERRecordUpdate ORDER BY UpdateID DESC LIMIT 1"));
    EXPECT_EQ(One(QStringLiteral("SELECT Findings FROM PATIENT_DATA..tbOutPatientHistory")), QStringLiteral("Findings of ") + last);
    EXPECT_EQ(One(QStringLiteral("SELECT UserID FROM STATION..tbERDeathMaster")), last);
    // Every save sends a request and withdraws none, so 2 times 20 saves leave 40 rows, while the
    // death record is replaced and stays one.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbER_Admitting_Communication")), 40);
}

} // namespace
