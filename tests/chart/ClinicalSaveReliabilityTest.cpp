// The clinical saves under stress: a process killed inside the commit of a vital-sign save, a
// note save and a picture store, and two processes saving readings and notes of one visit at
// once. The children are this test program run again with a filter and the database folder in
// the environment.
#include "chart/clinical/NursesNotesTab.h"
#include "chart/clinical/VitalSignsTab.h"
#include "chart/clinical/trauma/TraumaPictures.h"
#include "db/Connection.h"
#include "foundation/Globals.h"
#include "suite/db/EmbeddedDatabase.h"
#include "support/KillHarness.h"
#include "support/Rows.h"
#include "support/TestDb.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

// Shared by both sides: the parent inserts this patient and visit in SetUp, and the child process
// saves against the same ids.
const QString kReliabilityVisit = QStringLiteral("RL0001B");
const QString kReliabilityHosp = QStringLiteral("RL1001");

// Draws the same picture on every call, so the parent can build the expected bytes itself and
// compare them with what a child stored.
QImage ReliabilityDiagram()
{
    QImage image(800, 550, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(Qt::red, 3));
    p.drawEllipse(QPointF(400, 275), 120, 80);
    return image;
}

// The child's side: ER_CLIN_COUNT saves of kind ER_CLIN_SAVE ("vitals", "note" or "picture"),
// each tagged with ER_CLIN_TAG, under the kill harness.
TEST(ClinicalSaveChild, Save)
{
    // No connection means that this is not a child run, so an ordinary run of the whole program
    // skips the test.
    std::unique_ptr<db::Connection> conn = killharness::OpenChildDatabase("ER_CLIN_DB");
    if (!conn)
        GTEST_SKIP() << "run by the reliability tests only";
    foundation::SetLoggedInEmployee(QStringLiteral("N1001"), QStringLiteral("DALISAY, MARICEL"));
    const QString kind = qEnvironmentVariable("ER_CLIN_SAVE");
    const QString tag = qEnvironmentVariable("ER_CLIN_TAG");
    // An unset variable reads as 0, and max turns that into one save.
    const int count = std::max(1, qEnvironmentVariableIntValue("ER_CLIN_COUNT"));
    for (int i = 0; i < count; ++i) {
        try {
            killharness::RunSave([&] {
                if (kind == u"vitals") {
                    chart::VitalSignReading r;
                    r.idNum = kReliabilityVisit;
                    // Save i is i seconds after 8:00 in every child, so two children write
                    // readings with equal times and only the tag tells them apart.
                    r.taken = QDateTime(QDate(2024, 5, 12), QTime(8, 0)).addSecs(i);
                    r.bloodPressure = QStringLiteral("120/80");
                    // Gives A0 to A14 for tag A and 15 saves. The parent counts these distinct
                    // values to find lost or repeated readings.
                    r.temperature = tag + QString::number(i);
                    r.profileId = QStringLiteral("2");
                    r.protocol = QStringLiteral("Every Hour");
                    r.nurseId = QStringLiteral("N1001");
                    chart::SaveNewVitalSigns(r);
                } else if (kind == u"note") {
                    chart::NurseNote n;
                    n.idNum = kReliabilityVisit;
                    n.when = QDateTime(QDate(2024, 5, 12), QTime(8, 0)).addSecs(i);
                    // The length is checked by the parent: tag "note", one digit, a blank and 2000
                    // letters make 4 + 1 + 1 + 2000 = 2006. Changing any part of this text means
                    // changing that number too.
                    n.text = tag + QString::number(i) + QStringLiteral(" ") + QString(2000, u'n');
                    n.shift = QStringLiteral("6AM-6PM");
                    n.userId = QStringLiteral("N1001");
                    chart::SaveNurseNote(n);
                } else {
                    chart::StoreViewPicture({kReliabilityVisit, kReliabilityHosp, false}, chart::FrontBackView, ReliabilityDiagram());
                }
            });
        } catch (const std::exception& e) {
            // Turns an exception into a failed test, which the parent sees as an exit code other
            // than 0 with the text in the child's output.
            FAIL() << e.what();
        }
    }
    // Clears the shared connection while conn is still alive; conn is destroyed when the test body
    // ends.
    foundation::SetSharedConnection(nullptr);
}

class ClinicalSaveReliability : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rows::Patient(kReliabilityHosp, QStringLiteral("RIVERA"), QStringLiteral("TEST")).Insert(m_db.Conn());
        rows::Visit(kReliabilityVisit, kReliabilityHosp).Insert(m_db.Conn());
    }

    // Starts this program again with only the child test selected. The database folder is inserted
    // last, so it replaces any value that the caller gave for it.
    std::unique_ptr<QProcess> Child(const QMap<QString, QString>& env)
    {
        QMap<QString, QString> all = env;
        all.insert(QStringLiteral("ER_CLIN_DB"), m_db.Folder());
        return killharness::StartSelf(QStringLiteral("ClinicalSaveChild.Save"), all);
    }
    int Count(const QString& sql) { return m_db.Own().open(sql).Value(0).toInt(); }

    // Runs the kill trials for one kind of save. The check returns an empty string when the stored
    // data is whole, or else a description of the damage.
    void KillInsideTheCommit(const QString& kind, const std::function<QString()>& check)
    {
        const auto start = [this, kind](const QMap<QString, QString>& env) {
            // The kind also serves as the tag, which the note check needs for its length. The
            // harness's own variables are added afterwards and win over these.
            QMap<QString, QString> all{{QStringLiteral("ER_CLIN_SAVE"), kind}, {QStringLiteral("ER_CLIN_TAG"), kind}};
            all.insert(env);
            return Child(all);
        };
        const killharness::Outcome outcome = killharness::Run(m_db.Conn(), killharness::Trials(5), start, check);
        // Without at least one kill inside the commit, the checks would have proved nothing about
        // it.
        EXPECT_GT(outcome.kills, 0);
        std::printf("%s save: %d kills inside the commit, %d saves finished first\n", qPrintable(kind), outcome.kills,
                    outcome.whole);
    }

    TestDb m_db;
};

TEST_F(ClinicalSaveReliability, AKilledVitalSignSaveLeavesTheReadingWithItsMarkerOrNeither)
{
    KillInsideTheCommit(QStringLiteral("vitals"), [this]() -> QString {
        const int readings = Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseVitalSigns"));
        const int markers = Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseMonitorMarker"));
        // The counts are not compared one to one, because the readings of a visit share one
        // marker.
        if (readings > 0 && markers == 0)
            return QStringLiteral("a reading without its monitoring marker");
        return {};
    });
}

TEST_F(ClinicalSaveReliability, AKilledNoteSaveLeavesTheWholeNoteOrNone)
{
    KillInsideTheCommit(QStringLiteral("note"), [this]() -> QString {
        const int cut = Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseNotes WHERE LENGTH(Notes) <> 2006"));
        return cut == 0 ? QString() : QStringLiteral("%1 notes cut short").arg(cut);
    });
}

TEST_F(ClinicalSaveReliability, AKilledPictureStoreLeavesNoPictureHalfWritten)
{
    const QByteArray whole = chart::BitmapFile(ReliabilityDiagram());
    KillInsideTheCommit(QStringLiteral("picture"), [this, whole]() -> QString {
        const db::Recordset rs = m_db.Own().open(QStringLiteral("SELECT PatImage FROM PATIENT_DATA..tbPatientImage"));
        // An empty table passes, as a save killed before its commit took effect may leave no
        // picture.
        for (const QVariantList& row : rs.Rows())
            if (row.value(0).toByteArray() != whole)
                return QStringLiteral("a stored picture that is not the whole bitmap");
        return {};
    });
}

TEST_F(ClinicalSaveReliability, AProcessKilledInsideEachSaveLeavesNothingOfIt)
{
    struct PointKill
    {
        const char* kind;
        QStringList points;
    };
    const PointKill saves[] = {{"vitals", {QStringLiteral("reading"), QStringLiteral("commit")}},
                               {"note", {QStringLiteral("commit")}},
                               {"picture", {QStringLiteral("commit")}}};
    for (const PointKill& save : saves) {
        SCOPED_TRACE(save.kind);
        // Taken anew for each kind, so every comparison covers only the kills of that kind.
        const auto before = killharness::TableDigests(m_db.Conn());
        const auto start = [this, &save](const QMap<QString, QString>& env) {
            QMap<QString, QString> all{{QStringLiteral("ER_CLIN_SAVE"), QString::fromLatin1(save.kind)}};
            all.insert(env);
            return Child(all);
        };
        // After each kill the digests must match those taken before, so no table may keep a trace
        // of the unfinished save.
        killharness::KillAtPoints(m_db.Conn(), save.points, start, [&](const QString&) {
            EXPECT_EQ(killharness::ChangedTables(before, killharness::TableDigests(m_db.Conn())), QStringList());
        });
    }
}

TEST_F(ClinicalSaveReliability, TwoProcessesSavingReadingsAndNotesOfOneVisitKeepEveryRowOnce)
{
    constexpr int kEach = 15;
    // All four children are started here, before the first wait, so that their saves overlap.
    std::unique_ptr<QProcess> children[] = {
        Child({{QStringLiteral("ER_CLIN_SAVE"), QStringLiteral("vitals")}, {QStringLiteral("ER_CLIN_TAG"), QStringLiteral("A")},
               {QStringLiteral("ER_CLIN_COUNT"), QString::number(kEach)}}),
        Child({{QStringLiteral("ER_CLIN_SAVE"), QStringLiteral("vitals")}, {QStringLiteral("ER_CLIN_TAG"), QStringLiteral("B")},
               {QStringLiteral("ER_CLIN_COUNT"), QString::number(kEach)}}),
        Child({{QStringLiteral("ER_CLIN_SAVE"), QStringLiteral("note")}, {QStringLiteral("ER_CLIN_TAG"), QStringLiteral("A")},
               {QStringLiteral("ER_CLIN_COUNT"), QString::number(kEach)}}),
        Child({{QStringLiteral("ER_CLIN_SAVE"), QStringLiteral("note")}, {QStringLiteral("ER_CLIN_TAG"), QStringLiteral("B")},
               {QStringLiteral("ER_CLIN_COUNT"), QString::number(kEach)}}),
    };
    for (auto& child : children) {
        // Allows each child up to three minutes. An ASSERT, because the exit code means nothing
        // until the process has ended.
        ASSERT_TRUE(child->waitForFinished(180000));
        EXPECT_EQ(child->exitCode(), 0) << child->readAll().toStdString();
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseVitalSigns")), 2 * kEach);
    // The total alone would miss one reading lost and another stored twice. A0 to A14 and B0 to
    // B14 give 30 different values.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT TEMPERATURE) FROM STATION..tbNurseVitalSigns")), 2 * kEach);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT TransNum) FROM STATION..tbNurseVitalSigns")), 2 * kEach);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseNotes")), 2 * kEach);
    // Four characters hold the tag and the number: "A1 n" and "A14 " differ, so each note counts
    // once.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT SUBSTR(Notes, 1, 4)) FROM STATION..tbNurseNotes")), 2 * kEach);
    // Both reading children save for the same visit, so they must end up with one marker between
    // them, not one each.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseMonitorMarker")), 1);
}

} // namespace
