// The save under stress: two processes registering at once on one database, and a process
// killed in the middle of a save. The children are this test program run again with a filter
// and the database folder in the environment.
#include "components/PatientSearch.h"
#include "db/Connection.h"
#include "db/Dialect.h"
#include "foundation/Globals.h"
#include "foundation/clsParameters.h"
#include "registration/RegistrationSave.h"
#include "suite/components/PatientSearchComponent.h"
#include "suite/db/EmbeddedDatabase.h"
#include "support/TestDb.h"

#include <QCoreApplication>
#include <QProcess>
#include <QMap>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace {

using registration::RegistrationValues;

constexpr int KilledExitCode = 77;

RegistrationValues Patient(int n)
{
    RegistrationValues v;
    v.registered = QDateTime(QDate(2024, 5, 10), QTime(10, 0));
    v.name = {QStringLiteral("LOAD%1").arg(n), QStringLiteral("PATIENT"), QStringLiteral("TEST")};
    v.sex = n % 2;
    v.birthDateText = QStringLiteral("01/01/1980");
    v.chief = QStringLiteral("FEVER");
    v.dependents = {RegistrationValues::DependentRow{QStringLiteral("DEPENDENT %1").arg(n), QStringLiteral("01/01/2010")}};
    return v;
}

// The child's side: registers ER_SAVE_COUNT patients on the database in ER_SAVE_DB, or stops the
// process at ER_SAVE_KILL_AT in the first one.
TEST(RegistrationReliabilityChild, Register)
{
    const QByteArray folder = qgetenv("ER_SAVE_DB");
    if (folder.isEmpty())
        GTEST_SKIP() << "run by the reliability tests only";
    const int count = qEnvironmentVariableIntValue("ER_SAVE_COUNT");
    const QByteArray killAt = qgetenv("ER_SAVE_KILL_AT");
    const QByteArray tag = qgetenv("ER_SAVE_TAG");

    auto conn = suite::OpenEmbeddedDatabase(QString::fromLocal8Bit(folder), false);
    foundation::SetSharedConnection(conn.get());
    auto made = suite::CreatePatientSearchComponent();
    auto* search = dynamic_cast<components::clsPatientSearch*>(made.get());
    search->InitConnection(*conn, QString());
    components::SetPatientSearch(search);
    if (!killAt.isEmpty()) {
        registration::SetSaveProbe([killAt](const char* point) {
            if (killAt == point)
                ::_exit(KilledExitCode); // no unwinding, no rollback: as a power cut
        });
    }
    registration::SaveContext ctx;
    ctx.userId = QStringLiteral("N1001");
    ctx.autoRoomCharge = true;
    for (int i = 0; i < count; ++i) {
        RegistrationValues v = Patient(i);
        v.name[1] = QString::fromLatin1(tag);
        for (int attempt = 0;; ++attempt) {
            try {
                registration::SaveRegistration(*conn, v, ctx);
                break;
            } catch (const std::exception& e) {
                // The other process holds the write lock longer than the busy wait: try again.
                ASSERT_LT(attempt, 50) << e.what();
            }
        }
    }
    registration::SetSaveProbe({});
    components::SetPatientSearch(nullptr);
    foundation::SetSharedConnection(nullptr);
}

class RegistrationReliability : public ::testing::Test
{
protected:
    QProcess* Child(const QMap<QString, QString>& env)
    {
        auto* child = new QProcess();
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("ER_SAVE_DB"), m_db.Folder());
        for (auto it = env.begin(); it != env.end(); ++it)
            e.insert(it.key(), it.value());
        child->setProcessEnvironment(e);
        child->setProcessChannelMode(QProcess::MergedChannels);
        child->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_filter=RegistrationReliabilityChild.Register")});
        return child;
    }
    int Count(const QString& sql) { return m_db.Conn().open(sql).Value(0).toInt(); }

    TestDb m_db{TestDb::Content::Demo};
};

TEST_F(RegistrationReliability, TwoProcessesRegisterFourHundredDistinctVisits)
{
    const int visitsBefore = Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbERMaster"));
    std::unique_ptr<QProcess> a(Child({{QStringLiteral("ER_SAVE_COUNT"), QStringLiteral("200")},
                                       {QStringLiteral("ER_SAVE_TAG"), QStringLiteral("A")}}));
    std::unique_ptr<QProcess> b(Child({{QStringLiteral("ER_SAVE_COUNT"), QStringLiteral("200")},
                                       {QStringLiteral("ER_SAVE_TAG"), QStringLiteral("B")}}));
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(600000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
    const QString newVisits = QStringLiteral(" FROM PATIENT_DATA..tbERMaster E JOIN PATIENT_DATA..tbMaster M "
                                             "ON M.HospNum = E.HospNum WHERE M.LastName LIKE 'LOAD%'");
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*)") + newVisits), 400);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT E.IDNum)") + newVisits), 400);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT E.ERNum)") + newVisits), 400);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbERMaster")), visitsBefore + 400);
    // Complete visits: each has its visit row, its history and its one fee under a slip of its own.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*)") + newVisits +
                    QStringLiteral(" AND EXISTS (SELECT 1 FROM PATIENT_DATA..tbOutPatient O WHERE O.IDNum = E.IDNum) "
                                   "AND EXISTS (SELECT 1 FROM PATIENT_DATA..tbOutPatientHistory H WHERE H.IDNum = E.IDNum)")),
              400);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT B.Refnum) FROM BILLING..tbBillOPDailyOut B "
                                   "JOIN PATIENT_DATA..tbERMaster E ON E.IDNum = B.IdNum "
                                   "JOIN PATIENT_DATA..tbMaster M ON M.HospNum = E.HospNum WHERE M.LastName LIKE 'LOAD%'")),
              400);
}

TEST_F(RegistrationReliability, AKilledSaveLeavesAllOrNothing)
{
    for (const char* point : {"numbers", "visit record", "details", "fee", "commit"}) {
        SCOPED_TRACE(point);
        const int before = Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbERMaster"));
        const int mastersBefore = Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbMaster"));
        const int slipBefore = Count(QStringLiteral("SELECT ChargeSlip FROM PATIENT_DATA..tbERChargeSlip"));
        const QString visitsWithoutRecord =
            QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbOutPatient O WHERE NOT EXISTS "
                           "(SELECT 1 FROM PATIENT_DATA..tbERMaster E WHERE E.IDNum = O.IDNum)");
        const int halfVisitsBefore = Count(visitsWithoutRecord);
        std::unique_ptr<QProcess> child(Child({{QStringLiteral("ER_SAVE_COUNT"), QStringLiteral("1")},
                                               {QStringLiteral("ER_SAVE_TAG"), QStringLiteral("K")},
                                               {QStringLiteral("ER_SAVE_KILL_AT"), QString::fromLatin1(point)}}));
        ASSERT_TRUE(child->waitForFinished(120000));
        EXPECT_EQ(child->exitCode(), KilledExitCode) << child->readAll().toStdString();
        // Nothing of the killed save: no visit, no patient, no slip, no half rows anywhere.
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbERMaster")), before);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbMaster")), mastersBefore);
        EXPECT_EQ(Count(QStringLiteral("SELECT ChargeSlip FROM PATIENT_DATA..tbERChargeSlip")), slipBefore);
        EXPECT_EQ(Count(visitsWithoutRecord), halfVisitsBefore);
        for (const QString& schema : QStringList{QStringLiteral("main")} + db::AttachedDatabases()) {
            const db::Recordset check =
                m_db.Conn().open(QStringLiteral("PRAGMA ") + schema + QStringLiteral(".integrity_check"));
            EXPECT_EQ(check.Value(0).toString(), QStringLiteral("ok")) << schema.toStdString();
        }
    }
}

} // namespace
