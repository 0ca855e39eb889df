// The save under stress: two processes registering at once on one database, and a process
// killed in the middle of a save. The children are this test program run again with a filter
// and the database folder in the environment.
#include "components/PatientSearch.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Dialect.h"
#include "db/Saves.h"
#include "foundation/Globals.h"
#include "foundation/clsParameters.h"
#include "registration/RegistrationSave.h"
#include "suite/components/PatientSearchComponent.h"
#include "suite/db/EmbeddedDatabase.h"
#include "support/KillHarness.h"
#include "support/TestDb.h"

#include <QCoreApplication>
#include <QProcess>
#include <QMap>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace {

using registration::RegistrationValues;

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

// A connection of its own on the database in `folder`, with the patient-search component on it,
// as the program has them.
struct Registrar
{
    explicit Registrar(const QString& folder)
        : conn(suite::OpenEmbeddedDatabase(folder, false))
        , made(suite::CreatePatientSearchComponent())
    {
        foundation::SetSharedConnection(conn.get());
        auto* search = dynamic_cast<components::clsPatientSearch*>(made.get());
        search->InitConnection(*conn, QString());
        components::SetPatientSearch(search);
    }
    ~Registrar()
    {
        components::SetPatientSearch(nullptr);
        foundation::SetSharedConnection(nullptr);
    }
    Registrar(const Registrar&) = delete;
    Registrar& operator=(const Registrar&) = delete;

    std::unique_ptr<db::Connection> conn;
    decltype(suite::CreatePatientSearchComponent()) made;
};

registration::SaveContext FeeContext()
{
    registration::SaveContext ctx;
    ctx.userId = QStringLiteral("N1001");
    ctx.autoRoomCharge = true;
    return ctx;
}

// The child's side: registers ER_SAVE_COUNT patients on the database in ER_SAVE_DB, or stops the
// process at the kill harness's point in the first one.
TEST(RegistrationReliabilityChild, Register)
{
    const QByteArray folder = qgetenv("ER_SAVE_DB");
    if (folder.isEmpty())
        GTEST_SKIP() << "run by the reliability tests only";
    const int count = qEnvironmentVariableIntValue("ER_SAVE_COUNT");
    const QByteArray tag = qgetenv("ER_SAVE_TAG");

    killharness::PrepareChild();
    Registrar registrar(QString::fromLocal8Bit(folder));
    db::Connection* conn = registrar.conn.get();
    killharness::ArmPointKill();
    const registration::SaveContext ctx = FeeContext();
    for (int i = 0; i < count; ++i) {
        RegistrationValues v = Patient(i);
        v.name[1] = QString::fromLatin1(tag);
        // A save that meets the other process's lock waits for it: none fails.
        try {
            killharness::RunSave([&] { registration::SaveRegistration(*conn, v, ctx); });
        } catch (const std::exception& e) {
            FAIL() << e.what();
        }
    }
    db::SetSaveProbe({});
}

class RegistrationReliability : public ::testing::Test
{
protected:
    std::unique_ptr<QProcess> Child(const QMap<QString, QString>& env)
    {
        QMap<QString, QString> all = env;
        all.insert(QStringLiteral("ER_SAVE_DB"), m_db.Folder());
        return killharness::StartSelf(QStringLiteral("RegistrationReliabilityChild.Register"), all);
    }
    int Count(const QString& sql) { return m_db.Own().open(sql).Value(0).toInt(); }

    // The kill harness on the registration save: every killed save leaves every visit with its
    // fee, under a slip the counter has passed.
    void KillInsideTheCommit(int trials)
    {
        const auto start = [this](const QMap<QString, QString>& env) {
            QMap<QString, QString> all = env;
            all.insert(QStringLiteral("ER_SAVE_COUNT"), QStringLiteral("1"));
            all.insert(QStringLiteral("ER_SAVE_TAG"), QStringLiteral("K"));
            return Child(all);
        };
        const auto check = [this]() -> QString {
            const int withoutFee = Count(QStringLiteral(
                "SELECT COUNT(*) FROM PATIENT_DATA..tbERMaster E JOIN PATIENT_DATA..tbMaster M ON M.HospNum = E.HospNum "
                "WHERE M.FirstName = 'K' AND NOT EXISTS (SELECT 1 FROM BILLING..tbBillOPDailyOut B WHERE B.IdNum = E.IDNum)"));
            return withoutFee == 0 ? QString() : QStringLiteral("%1 visits without their fee").arg(withoutFee);
        };
        const killharness::Outcome outcome = killharness::Run(m_db.Conn(), trials, start, check);
        EXPECT_GT(outcome.kills, 0);
        std::printf("registration save: %d kills inside the commit, %d saves finished first\n", outcome.kills,
                    outcome.whole);
    }

    TestDb m_db{TestDb::Content::Demo};
};

TEST_F(RegistrationReliability, TwoProcessesRegisterFourHundredDistinctVisits)
{
    const int visitsBefore = Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbERMaster"));
    std::unique_ptr<QProcess> a = Child({{QStringLiteral("ER_SAVE_COUNT"), QStringLiteral("200")},
                                       {QStringLiteral("ER_SAVE_TAG"), QStringLiteral("A")}});
    std::unique_ptr<QProcess> b = Child({{QStringLiteral("ER_SAVE_COUNT"), QStringLiteral("200")},
                                       {QStringLiteral("ER_SAVE_TAG"), QStringLiteral("B")}});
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

TEST_F(RegistrationReliability, AKillInsideTheCommitLeavesAllOrNothingAcrossTheFiles)
{
    KillInsideTheCommit(killharness::Trials(6));
}

// The long run, outside the ordinary tests: ER_LONG_RUNS=1 (ER_KILL_TRIALS, 200 by default).
TEST_F(RegistrationReliability, LongRunKillsInsideTheCommit)
{
    if (!qEnvironmentVariableIsSet("ER_LONG_RUNS"))
        GTEST_SKIP() << "long run: set ER_LONG_RUNS=1";
    KillInsideTheCommit(killharness::Trials(200));
}

// The patient's fee file fails while the save commits (a full quota, a failing sector): nothing of
// the save is in any file, the message says so with the reason, and once the disk is mended the
// same entries save as a new patient.
TEST_F(RegistrationReliability, AFileFailingInTheCommitStoresNothingInAnyFile)
{
    sqlitefaults::Install();
    db::Connection::SetEmbeddedDurability(true);
    for (const bool writes : {true, false}) {
        SCOPED_TRACE(writes ? "writes fail" : "syncs fail");
        const auto before = killharness::TableDigests(m_db.Conn());
        RegistrationValues v = Patient(1);
        v.name[1] = QStringLiteral("F");
        {
            Registrar registrar(m_db.Folder());
            sqlitefaults::FailFile(QStringLiteral("BILLING.db"), writes);
            try {
                RegistrationValues entries = v;
                registration::SaveRegistration(*registrar.conn, entries, FeeContext());
                ADD_FAILURE() << "saved on a failing disk";
            } catch (const db::DbError& e) {
                EXPECT_TRUE(e.Description().startsWith(db::NotSavedText(QString()))) << e.Description().toStdString();
                EXPECT_TRUE(e.Description().contains(QStringLiteral("I/O error"))) << e.Description().toStdString();
            }
            sqlitefaults::FailFile(QString(), true);
        }
        foundation::SetSharedConnection(&m_db.Conn());
        EXPECT_EQ(killharness::ChangedTables(before, killharness::TableDigests(m_db.Conn())), QStringList());
        {
            Registrar registrar(m_db.Folder());
            EXPECT_NO_THROW(registration::SaveRegistration(*registrar.conn, v, FeeContext()));
        }
        foundation::SetSharedConnection(&m_db.Conn());
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbMaster WHERE FirstName = 'F'")), writes ? 1 : 2);
    }
    db::Connection::SetEmbeddedDurability(false);
}

// The billing file's storage gone while the fee is written: SQLite ends the whole transaction by
// itself, and the one message names the disk's error, not the savepoint the rollback no longer
// finds.
TEST_F(RegistrationReliability, ABillingFileGoneDuringTheFeeIsToldByItsOwnReason)
{
    sqlitefaults::Install();
    const auto before = killharness::TableDigests(m_db.Conn());
    for (const char* file : {"BILLING.db-journal", "BILLING.db"}) {
        SCOPED_TRACE(file);
        Registrar registrar(m_db.Folder());
        RegistrationValues v = Patient(2);
        v.name[1] = QStringLiteral("G");
        file == std::string("BILLING.db") ? sqlitefaults::LoseFile(QString::fromLatin1(file))
                                          : sqlitefaults::FailFile(QString::fromLatin1(file), true);
        try {
            registration::SaveRegistration(*registrar.conn, v, FeeContext());
            ADD_FAILURE() << "saved on a failing disk";
        } catch (const db::DbError& e) {
            EXPECT_TRUE(e.Description().startsWith(db::NotSavedText(QString()))) << e.Description().toStdString();
            EXPECT_TRUE(e.Description().contains(QStringLiteral("disk I/O error"))) << e.Description().toStdString();
            EXPECT_FALSE(e.Description().contains(QStringLiteral("savepoint"))) << e.Description().toStdString();
        }
        sqlitefaults::FailFile(QString(), true);
        sqlitefaults::LoseFile(QString());
    }
    foundation::SetSharedConnection(&m_db.Conn());
    EXPECT_EQ(killharness::ChangedTables(before, killharness::TableDigests(m_db.Conn())), QStringList());
}

// The storage of one file goes away at points spread over the whole save (its reads and writes
// failing with EIO): every failed save names the disk's error and never calls the file damaged,
// though SQLite reads a failing disk as a damaged file; once the storage is back the same entries
// save.
TEST_F(RegistrationReliability, StorageGoneAnywhereInTheSaveIsToldAsTheDisksError)
{
    sqlitefaults::Install();
    db::Connection::SetEmbeddedDurability(true);
    int operations = 0;
    {
        Registrar registrar(m_db.Folder());
        RegistrationValues v = Patient(3);
        sqlitefaults::LoseFileAt(QStringLiteral("NONE.db"), 1 << 30); // counts the save's operations
        registration::SaveRegistration(*registrar.conn, v, FeeContext());
        operations = sqlitefaults::OperationsSinceLoseFileAt();
        sqlitefaults::LoseFile(QString());
    }
    ASSERT_GT(operations, 24);
    int failed = 0;
    for (const char* file : {"BILLING.db", "PATIENT_DATA.db", "STATION.db"}) {
        for (int at = 1; at < operations; at += operations / 24) {
            SCOPED_TRACE(std::string(file) + " lost at operation " + std::to_string(at));
            Registrar registrar(m_db.Folder());
            RegistrationValues v = Patient(4);
            sqlitefaults::LoseFileAt(QString::fromLatin1(file), at);
            try {
                registration::SaveRegistration(*registrar.conn, v, FeeContext());
            } catch (const db::DbError& e) {
                ++failed;
                EXPECT_TRUE(e.Description().startsWith(db::NotSavedText(QString()))) << e.Description().toStdString();
                EXPECT_TRUE(e.Description().contains(QStringLiteral("disk I/O error"))) << e.Description().toStdString();
                EXPECT_FALSE(e.Description().contains(QStringLiteral("malformed"))) << e.Description().toStdString();
            }
            sqlitefaults::LoseFile(QString());
        }
    }
    EXPECT_GT(failed, 24);
    {
        Registrar registrar(m_db.Folder());
        RegistrationValues v = Patient(5);
        EXPECT_NO_THROW(registration::SaveRegistration(*registrar.conn, v, FeeContext()));
    }
    foundation::SetSharedConnection(&m_db.Conn());
    db::Connection::SetEmbeddedDurability(false);
}

TEST_F(RegistrationReliability, AKilledSaveLeavesAllOrNothing)
{
    const int before = Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbERMaster"));
    const int mastersBefore = Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbMaster"));
    const int slipBefore = Count(QStringLiteral("SELECT ChargeSlip FROM PATIENT_DATA..tbERChargeSlip"));
    const QString visitsWithoutRecord =
        QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbOutPatient O WHERE NOT EXISTS "
                       "(SELECT 1 FROM PATIENT_DATA..tbERMaster E WHERE E.IDNum = O.IDNum)");
    const int halfVisitsBefore = Count(visitsWithoutRecord);
    const auto start = [this](const QMap<QString, QString>& env) {
        QMap<QString, QString> all = env;
        all.insert(QStringLiteral("ER_SAVE_COUNT"), QStringLiteral("1"));
        all.insert(QStringLiteral("ER_SAVE_TAG"), QStringLiteral("K"));
        return Child(all);
    };
    killharness::KillAtPoints(m_db.Conn(), {QStringLiteral("numbers"), QStringLiteral("visit record"),
                                            QStringLiteral("details"), QStringLiteral("fee"), QStringLiteral("commit")},
                              start, [&](const QString&) {
                                  // Nothing of the killed save: no visit, no patient, no slip, no half rows.
                                  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbERMaster")), before);
                                  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbMaster")), mastersBefore);
                                  EXPECT_EQ(Count(QStringLiteral("SELECT ChargeSlip FROM PATIENT_DATA..tbERChargeSlip")), slipBefore);
                                  EXPECT_EQ(Count(visitsWithoutRecord), halfVisitsBefore);
                              });
}

} // namespace
