// The profile save under stress: two processes saving the same patient's profile at once, and a
// process killed inside the save. The children are this test program run again with a filter and
// the database folder in the environment.
#include "chart/profile/ProfileRecord.h"
#include "db/Connection.h"
#include "db/Dialect.h"
#include "foundation/Globals.h"
#include "suite/db/EmbeddedDatabase.h"
#include "support/KillHarness.h"
#include "support/TestDb.h"

#include <QCoreApplication>
#include <QMap>
#include <QProcess>

#include <gtest/gtest.h>

#include <memory>

namespace {

// One save of the same patient's profile by `tag`, number `n`: every row it writes carries the
// tag and the number, so a row of another save shows at once.
chart::ProfileSaveData ProfileOf(const QString& tag, int n)
{
    // Save 7 of tag A, for example, is marked "A-7". The mark goes into the allergies, the profile
    // and the visit history.
    const QString mark = QStringLiteral("%1-%2").arg(tag).arg(n);
    chart::ProfileEntries entries;
    // The patient and visit are the same for every tag, so that two processes compete for the same
    // rows.
    entries[static_cast<int>(chart::ProfileSource::HospNum)] = QStringLiteral("RL0001");
    entries[static_cast<int>(chart::ProfileSource::IdNum)] = QStringLiteral("R1001B");
    entries[static_cast<int>(chart::ProfileSource::BriefHistory)] = mark;
    entries[static_cast<int>(chart::ProfileSource::TransDate)] = QStringLiteral("05/10/2024 10:00:00 AM");
    chart::ProfileSaveData save;
    save.HospNum = QStringLiteral("RL0001");
    save.IdNum = QStringLiteral("R1001B");
    save.ErVisit = true;
    std::array<QString, 12> codes;
    // Only tag A stores F1; B and OLD store M1. Fault() relies on this pairing to notice a code
    // that belongs to another save, so the two must be changed together.
    codes[0] = tag == u"A" ? QStringLiteral("F1") : QStringLiteral("M1");
    save.AllergyArguments = chart::AllergyArguments(save.HospNum, codes, mark);
    save.ProfileArguments = chart::NurseProfileArguments(entries, true);
    chart::VisitVitalSigns vitals;
    vitals.BloodPressure = mark;
    save.VitalSigns = vitals;
    save.History.BriefHistory = mark;
    return save;
}

// The child's side: ER_SAVE_COUNT saves of the profile tagged ER_SAVE_TAG on the database in
// ER_SAVE_DB.
TEST(ProfileReliabilityChild, Save)
{
    // In an ordinary run of the test program the variable is not set and the test skips itself.
    // Child() sets it when a reliability test starts this process.
    const QByteArray folder = qgetenv("ER_SAVE_DB");
    if (folder.isEmpty())
        GTEST_SKIP() << "run by the reliability tests only";
    const int count = qEnvironmentVariableIntValue("ER_SAVE_COUNT");
    const QString tag = QString::fromLatin1(qgetenv("ER_SAVE_TAG"));
    killharness::PrepareChild();
    killharness::ArmPointKill();
    // The connection is owned here and only lent to the shared pointer, which is set back to null
    // below before the connection is closed.
    std::unique_ptr<db::Connection> conn = suite::OpenEmbeddedDatabase(QString::fromLocal8Bit(folder), false);
    foundation::SetSharedConnection(conn.get());
    // Numbers run from 0, so a child told to save 60 times ends with the mark "-59".
    for (int i = 0; i < count; ++i) {
        try {
            killharness::RunSave([&] { chart::SaveProfile(*conn, ProfileOf(tag, i)); });
        } catch (const std::exception& e) {
            // A failed save ends the child with a non-zero exit code, which the parent checks
            // together with the child's output.
            FAIL() << e.what();
        }
    }
    foundation::SetSharedConnection(nullptr);
    db::SetSaveProbe({});
}

// Each test begins with one complete saved profile marked "OLD-0". Children started through
// Child() then save over it, and Fault() reads the rows back through the parent's own database
// object.
class ProfileReliability : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatientHistory (IDNum) VALUES ('R1001B')"));
        chart::SaveProfile(m_db.Conn(), ProfileOf(QStringLiteral("OLD"), 0));
    }

    std::unique_ptr<QProcess> Child(const QMap<QString, QString>& env)
    {
        // The caller's variables are copied and the folder of this test's database is added, so
        // parent and child work on the same data.
        QMap<QString, QString> all = env;
        all.insert(QStringLiteral("ER_SAVE_DB"), m_db.Folder());
        return killharness::StartSelf(QStringLiteral("ProfileReliabilityChild.Save"), all);
    }

    QString Text(const QString& sql) { return m_db.Own().open(sql).Text(0); }

    // The allergies, the profile and the visit history all come from one save, and the
    // allergy codes are that save's.
    QString Fault()
    {
        // The mark in the allergy row is the reference; the other rows and the allergy code are
        // compared against it.
        const QString allergy = Text(QStringLiteral("SELECT Others FROM PATIENT_DATA..tbMasterAllergies "
                                                     "WHERE HospNum = 'RL0001'"));
        const QString code = Text(QStringLiteral("SELECT AllergyID1 FROM PATIENT_DATA..tbMasterAllergies "
                                                 "WHERE HospNum = 'RL0001'"));
        const QString profile = Text(QStringLiteral("SELECT BriefHistory FROM STATION..tbNurseProfile "
                                                    "WHERE IDNum = 'R1001B'"));
        // The two history fields are read as one text, for example "A-7|A-7", so a difference in
        // either one shows.
        const QString history = Text(QStringLiteral("SELECT BriefHistory || '|' || BloodPressure FROM "
                                                    "PATIENT_DATA..tbOutPatientHistory WHERE IDNum = 'R1001B'"));
        // Checked first, so that lost allergies are reported as such and not as rows of different
        // saves.
        if (allergy.isEmpty())
            return QStringLiteral("the profile is without its allergies");
        if (profile != allergy || history != allergy + u'|' + allergy)
            return QStringLiteral("rows of different saves: %1, %2, %3").arg(allergy, profile, history);
        // "OLD-0" begins with O and so expects M1, like the saves of B.
        const QString expectedCode = allergy.startsWith(u'A') ? QStringLiteral("F1") : QStringLiteral("M1");
        if (code != expectedCode)
            return QStringLiteral("allergy %1 under the save %2").arg(code, allergy);
        // An empty text means that all rows agree.
        return QString();
    }

    TestDb m_db;
};

TEST_F(ProfileReliability, TwoProcessesSavingTheSameProfileEachSaveWhole)
{
    // Both children are started before either is waited for; otherwise their saves would never
    // overlap.
    std::unique_ptr<QProcess> a = Child({{QStringLiteral("ER_SAVE_COUNT"), QStringLiteral("60")},
                                         {QStringLiteral("ER_SAVE_TAG"), QStringLiteral("A")}});
    std::unique_ptr<QProcess> b = Child({{QStringLiteral("ER_SAVE_COUNT"), QStringLiteral("60")},
                                         {QStringLiteral("ER_SAVE_TAG"), QStringLiteral("B")}});
    ASSERT_TRUE(a->waitForFinished(180000));
    ASSERT_TRUE(b->waitForFinished(180000));
    EXPECT_EQ(a->exitCode(), 0) << a->readAll().toStdString();
    EXPECT_EQ(b->exitCode(), 0) << b->readAll().toStdString();
    EXPECT_EQ(Fault(), QString());
    const QString last = Text(QStringLiteral("SELECT Others FROM PATIENT_DATA..tbMasterAllergies"));
    // Either process may be the last to commit, but each one saves in order, so the surviving row
    // must be the final save of one of them.
    EXPECT_TRUE(last == u"A-59" || last == u"B-59") << last.toStdString();
    // The setup and the children make 121 saves in all, and each must replace the profile row
    // instead of adding another.
    EXPECT_EQ(m_db.Own().open(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseProfile")).Value(0).toInt(), 1);
}

TEST_F(ProfileReliability, AKillInsideTheCommitLeavesTheOldProfileOrTheNewOne)
{
    // Adds a single save of tag A to the variables the harness passes in. The database can then
    // hold only OLD-0 or A-0, and Fault() accepts either as long as it is whole.
    const auto start = [this](const QMap<QString, QString>& env) {
        QMap<QString, QString> all = env;
        all.insert(QStringLiteral("ER_SAVE_COUNT"), QStringLiteral("1"));
        all.insert(QStringLiteral("ER_SAVE_TAG"), QStringLiteral("A"));
        return Child(all);
    };
    const killharness::Outcome outcome =
        killharness::Run(m_db.Conn(), killharness::Trials(6), start, [this] { return Fault(); });
    // Without at least one kill the trials would have proved nothing, so a run in which every
    // child finished in time fails.
    EXPECT_GT(outcome.kills, 0);
}

} // namespace

namespace {

TEST_F(ProfileReliability, AKillAtEachPointOfTheSaveLeavesTheOldProfileWithItsAllergies)
{
    const auto start = [this](const QMap<QString, QString>& env) {
        QMap<QString, QString> all = env;
        all.insert(QStringLiteral("ER_SAVE_COUNT"), QStringLiteral("1"));
        all.insert(QStringLiteral("ER_SAVE_TAG"), QStringLiteral("A"));
        return Child(all);
    };
    // The child is killed at these named points in turn, the first lying where the old allergies
    // are deleted.
    killharness::KillAtPoints(m_db.Conn(), {QStringLiteral("allergy delete"), QStringLiteral("profile"),
                                            QStringLiteral("commit")},
                              start, [this](const QString& point) {
                                  EXPECT_EQ(Fault(), QString()) << point.toStdString();
                                  // Stricter than the test above: rows that agree are not enough,
                                  // they must still be the old ones, even for a kill at the commit
                                  // point.
                                  EXPECT_EQ(Text(QStringLiteral("SELECT Others FROM PATIENT_DATA..tbMasterAllergies")),
                                            QStringLiteral("OLD-0"))
                                      << point.toStdString();
                              });
}

} // namespace
