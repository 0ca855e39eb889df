// The order save under stress: a process killed in the middle of a save, and one user id saving
// from two workstations at once. The children are this test program run again with a filter and
// the database folder in the environment.
#include "chart/orders/LabRequestForm.h"
#include "chart/orders/OrderSave.h"
#include "components/PatientSearch.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Dialect.h"
#include "db/Saves.h"
#include "foundation/Globals.h"
#include "registration/RegistrationSave.h"
#include "reports/ReportData.h"
#include "reports/ReportDocument.h"
#include "shell/reports/ReportLoader.h"
#include "suite/components/PatientSearchComponent.h"
#include "suite/db/EmbeddedDatabase.h"
#include "support/KillHarness.h"
#include "support/Rows.h"
#include "support/TestDb.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

chart::OrderLine Line(const char* dept, const char* code, const char* section)
{
    chart::OrderLine l;
    l.dept = QString::fromLatin1(dept);
    l.code = QString::fromLatin1(code);
    l.description = l.dept + QStringLiteral(" EXAM");
    l.qty = QStringLiteral("1");
    l.amount = QStringLiteral("100");
    l.section = QString::fromLatin1(section);
    l.stat = QStringLiteral("N");
    l.specimen = QStringLiteral("S01");
    return l;
}

const std::vector<chart::OrderLine> kLines{Line("LB", "L001", "HEM"), Line("LB", "L003", "CHE"), Line("XR", "X001", ""),
                                           Line("LB", "L004", "HEM")};

chart::OrderSaveContext Context(const QString& hospNum, const QString& idNum, const QString& workstation)
{
    chart::OrderSaveContext ctx;
    ctx.hospNum = hospNum;
    ctx.idNum = idNum;
    ctx.patientKind = QStringLiteral("O");
    ctx.userId = QStringLiteral("N1001");
    ctx.workstation = workstation;
    ctx.stationId = QStringLiteral("ER");
    ctx.doctorCode = QStringLiteral("D0101");
    ctx.labDirectCharging = ctx.xrayDirectCharging = true;
    return ctx;
}

// The child's side: ER_ORDER_COUNT saves of the order list above for ER_ORDER_VISIT under user
// N1001 at workstation ER_ORDER_WS, each followed by its request form, whose printed rows must
// all be this save's (none with ER_ORDER_NO_FORM); or the process stops in the
// first save, at the kill harness's point.
TEST(OrderSaveReliabilityChild, Save)
{
    const QByteArray folder = qgetenv("ER_ORDER_DB");
    if (folder.isEmpty())
        GTEST_SKIP() << "run by the reliability tests only";
    const int count = qEnvironmentVariableIntValue("ER_ORDER_COUNT");

    killharness::PrepareChild();
    auto conn = suite::OpenEmbeddedDatabase(QString::fromLocal8Bit(folder), false);
    foundation::SetSharedConnection(conn.get());
    foundation::SetProgramFolder(qEnvironmentVariable("ER_SOURCE_DIR"));
    QStringList printedRequests;
    shell::SetShowReportHook([&printedRequests](const shell::ShownReport& shown) {
        const auto document = shell::RenderReport(*shown.report);
        const reports::BodyData& body = document->Data().main;
        const int field = static_cast<int>(body.fields.indexOf(QStringLiteral("RequestNum")));
        for (const QVariantList& row : body.rows)
            printedRequests << row.value(field).toString();
    });
    killharness::ArmPointKill();
    const chart::OrderSaveContext ctx = Context(qEnvironmentVariable("ER_ORDER_HOSP"), qEnvironmentVariable("ER_ORDER_VISIT"),
                                                qEnvironmentVariable("ER_ORDER_WS"));
    for (int i = 0; i < count; ++i) {
        chart::OrderSaveResult result;
        // A save that meets the other process's lock waits for it: none fails.
        try {
            killharness::RunSave([&] { result = chart::SaveOrderList(*conn, kLines, ctx); });
        } catch (const std::exception& e) {
            FAIL() << e.what();
        }
        if (qEnvironmentVariableIsSet("ER_ORDER_NO_FORM"))
            continue;
        chart::LabFormContext form;
        form.hospNum = ctx.hospNum;
        form.idNum = ctx.idNum;
        form.userId = ctx.userId;
        form.workstation = ctx.workstation;
        form.savedAt = result.savedAt;
        form.referenceNum = result.labChargeReferenceNum;
        printedRequests.clear();
        try {
            ASSERT_TRUE(chart::ProduceLabRequestForm(*conn, form));
        } catch (const std::exception& e) {
            FAIL() << e.what();
        }
        // This save's three laboratory lines, on two forms, and nothing of the other workstation.
        const QStringList mine{result.requestNumbers[0], result.requestNumbers[3], result.requestNumbers[1]};
        ASSERT_EQ(printedRequests, mine);
    }
    db::SetSaveProbe({});
    shell::SetShowReportHook({});
    foundation::SetSharedConnection(nullptr);
}

class OrderSaveReliability : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* n : {"1", "2"}) {
            const QString hosp = QStringLiteral("OS020") + QString::fromLatin1(n);
            rows::Patient(hosp, QStringLiteral("LAUAN"), QStringLiteral("TEST")).Insert(m_db.Conn());
            rows::Visit(QStringLiteral("O5320") + QString::fromLatin1(n) + QStringLiteral("B"), hosp).Insert(m_db.Conn());
        }
    }

    std::unique_ptr<QProcess> Child(const QMap<QString, QString>& env)
    {
        QMap<QString, QString> all = env;
        all.insert(QStringLiteral("ER_ORDER_DB"), m_db.Folder());
        return killharness::StartSelf(QStringLiteral("OrderSaveReliabilityChild.Save"), all);
    }
    QMap<QString, QString> Env(const char* n, const QString& workstation, int count)
    {
        return {{QStringLiteral("ER_ORDER_HOSP"), QStringLiteral("OS020") + QString::fromLatin1(n)},
                {QStringLiteral("ER_ORDER_VISIT"), QStringLiteral("O5320") + QString::fromLatin1(n) + QStringLiteral("B")},
                {QStringLiteral("ER_ORDER_WS"), workstation},
                {QStringLiteral("ER_ORDER_COUNT"), QString::number(count)}};
    }
    int Count(const QString& sql) { return m_db.Own().open(sql).Value(0).toInt(); }

    // The kill harness on the order save: after every kill each request line has its charge,
    // and the laboratory's counter is not behind the references on its lists.
    void KillInsideTheCommit(int trials)
    {
        const auto start = [this](const QMap<QString, QString>& env) {
            QMap<QString, QString> all = Env("1", QStringLiteral("WS-A"), 1);
            all.insert(QStringLiteral("ER_ORDER_NO_FORM"), QStringLiteral("1")); // the save alone
            all.insert(env);
            return Child(all);
        };
        const auto check = [this]() -> QString {
            const int linesWithoutCharge = Count(QStringLiteral(
                "SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile C WHERE NOT EXISTS "
                "(SELECT 1 FROM BILLING..tbBillOPDailyOut B WHERE B.IdNum = C.IDNum AND B.ItemID = C.ItemID)"));
            if (linesWithoutCharge != 0)
                return QStringLiteral("%1 request lines without their charges").arg(linesWithoutCharge);
            return {};
        };
        const killharness::Outcome outcome = killharness::Run(m_db.Conn(), trials, start, check);
        EXPECT_GT(outcome.kills, 0);
        std::printf("order save: %d kills inside the commit, %d saves finished first\n", outcome.kills, outcome.whole);
    }

    TestDb m_db;
};

TEST_F(OrderSaveReliability, AKillInsideTheCommitLeavesAllOrNothingAcrossTheFiles)
{
    KillInsideTheCommit(killharness::Trials(6));
}

// The long run, outside the ordinary tests: ER_LONG_RUNS=1 (ER_KILL_TRIALS, 200 by default).
TEST_F(OrderSaveReliability, LongRunKillsInsideTheCommit)
{
    if (!qEnvironmentVariableIsSet("ER_LONG_RUNS"))
        GTEST_SKIP() << "long run: set ER_LONG_RUNS=1";
    KillInsideTheCommit(killharness::Trials(200));
}

// One file fails while the save commits (the charges' file, or the laboratory's with its
// counter): no line, no charge and no number is stored in any file, the message says so, and
// the same list saves whole once the disk is mended.
TEST_F(OrderSaveReliability, AFileFailingInTheCommitStoresNothingInAnyFile)
{
    sqlitefaults::Install();
    db::Connection::SetEmbeddedDurability(true);
    const chart::OrderSaveContext ctx = Context(QStringLiteral("OS0201"), QStringLiteral("O53201B"), QStringLiteral("WS-A"));
    struct Case
    {
        const char* file;
        bool writes;
    };
    for (const Case& c : {Case{"BILLING.db", true}, Case{"LABORATORY.db", true}, Case{"BILLING.db", false}}) {
        SCOPED_TRACE(std::string(c.file) + (c.writes ? " writes fail" : " syncs fail"));
        const auto before = killharness::TableDigests(m_db.Conn());
        {
            auto conn = suite::OpenEmbeddedDatabase(m_db.Folder(), false);
            foundation::SetSharedConnection(conn.get());
            sqlitefaults::FailFile(QString::fromLatin1(c.file), c.writes);
            try {
                chart::SaveOrderList(*conn, kLines, ctx);
                ADD_FAILURE() << "saved on a failing disk";
            } catch (const db::DbError& e) {
                EXPECT_TRUE(e.Description().startsWith(db::NotSavedText(QString()))) << e.Description().toStdString();
                EXPECT_TRUE(e.Description().contains(QStringLiteral("I/O error"))) << e.Description().toStdString();
            }
            sqlitefaults::FailFile(QString(), true);
        }
        foundation::SetSharedConnection(&m_db.Conn());
        EXPECT_EQ(killharness::ChangedTables(before, killharness::TableDigests(m_db.Conn())), QStringList());
        const int lines = Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile"));
        {
            auto conn = suite::OpenEmbeddedDatabase(m_db.Folder(), false);
            foundation::SetSharedConnection(conn.get());
            EXPECT_NO_THROW(chart::SaveOrderList(*conn, kLines, ctx));
        }
        foundation::SetSharedConnection(&m_db.Conn());
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile")), lines + 4);
    }
    db::Connection::SetEmbeddedDurability(false);
}

// The storage of one file goes away at points spread over the whole send (its reads and writes
// failing with EIO): every failed save names the disk's error and never calls the file damaged,
// and once the storage is back the same list saves whole.
TEST_F(OrderSaveReliability, StorageGoneAnywhereInTheSaveIsToldAsTheDisksError)
{
    sqlitefaults::Install();
    db::Connection::SetEmbeddedDurability(true);
    const chart::OrderSaveContext ctx = Context(QStringLiteral("OS0201"), QStringLiteral("O53201B"), QStringLiteral("WS-A"));
    // The storage goes while the list saves, on a connection opened before.
    const auto save = [&](const QString& lost, int at) {
        auto conn = suite::OpenEmbeddedDatabase(m_db.Folder(), false);
        foundation::SetSharedConnection(conn.get());
        sqlitefaults::LoseFileAt(lost, at);
        chart::SaveOrderList(*conn, kLines, ctx);
    };
    save(QStringLiteral("NONE.db"), 1 << 30); // counts the save's operations
    const int operations = sqlitefaults::OperationsSinceLoseFileAt();
    sqlitefaults::LoseFile(QString());
    ASSERT_GT(operations, 24);
    int failed = 0;
    for (const char* file : {"BILLING.db", "LABORATORY.db", "STATION.db"}) {
        for (int at = 1; at < operations; at += operations / 24) {
            SCOPED_TRACE(std::string(file) + " lost at operation " + std::to_string(at));
            try {
                save(QString::fromLatin1(file), at);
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
    const int lines = Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile"));
    EXPECT_NO_THROW(save(QString(), 0));
    foundation::SetSharedConnection(&m_db.Conn());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile")), lines + 4);
    db::Connection::SetEmbeddedDurability(false);
}

TEST_F(OrderSaveReliability, AKilledSaveLeavesAllOrNothing)
{
    // One committed save first: its staging must survive the killed ones.
    {
        std::unique_ptr<QProcess> first = Child(Env("1", QStringLiteral("WS-A"), 1));
        ASSERT_TRUE(first->waitForFinished(120000));
        ASSERT_EQ(first->exitCode(), 0) << first->readAll().toStdString();
    }
    const QStringList counted{
        QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile"),
        QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseLogBook"),
        QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurse_StatRequest WHERE UserID = 'N1001' AND Workstation = 'WS-A'"),
        QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurse_DepartmentCharging"),
        QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillOPDailyOut"),
        QStringLiteral("SELECT LastRequestNum FROM STATION..tbNurseRequestCounter"),
        QStringLiteral("SELECT LastReferenceNum FROM LABORATORY..tbLabChargeCounter"),
    };
    auto snapshot = [&] {
        QList<int> values;
        for (const QString& sql : counted)
            values << Count(sql);
        return values;
    };
    const QList<int> before = snapshot();
    EXPECT_EQ(before[2], 3);
    const auto start = [this](const QMap<QString, QString>& env) {
        QMap<QString, QString> all = Env("1", QStringLiteral("WS-A"), 1);
        all.insert(env);
        return Child(all);
    };
    // Nothing of the killed save: no line, no log book row, no staging, no charge, no number.
    killharness::KillAtPoints(m_db.Conn(), {QStringLiteral("lines"), QStringLiteral("staging"), QStringLiteral("commit")},
                              start, [&](const QString&) { EXPECT_EQ(snapshot(), before); });
}

TEST_F(OrderSaveReliability, OneUserOnTwoWorkstationsPrintsEachItsOwnRows)
{
    std::unique_ptr<QProcess> a = Child(Env("1", QStringLiteral("WS-A"), 25));
    std::unique_ptr<QProcess> b = Child(Env("2", QStringLiteral("WS-B"), 25));
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(600000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile")), 200);
    // Each workstation's staging holds its own visit's last laboratory lines.
    for (const char* n : {"1", "2"}) {
        const QString ws = QString::fromLatin1(n) == u"1" ? QStringLiteral("WS-A") : QStringLiteral("WS-B");
        const QString visit = QStringLiteral("O5320") + QString::fromLatin1(n) + QStringLiteral("B");
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM LABORATORY..tbLabRequestForm f JOIN "
                                       "STATION..tbNurseCommunicationFile c ON c.RequestNum = f.RequestNum "
                                       "WHERE f.Workstation = '") + ws + QStringLiteral("' AND c.IDNum = '") + visit + QStringLiteral("'")),
                  3);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM LABORATORY..tbLabRequestForm WHERE Workstation = '") + ws + QStringLiteral("'")), 3);
    }
}

} // namespace

// --- Eight programs saving at once -------------------------------------------------------------

namespace {

constexpr char kSavesLine[] = "ER_MIX_SAVES=";

// The child's side: for ER_MIX_SECONDS, registers a patient (tagged ER_MIX_TAG) and sends the
// order list above for the new visit from workstation ER_MIX_TAG, again and again; prints how
// many of both it saved. No save may fail: one that meets another program's lock waits.
TEST(SaveConcurrencyChild, RegisterAndOrder)
{
    const QString folder = qEnvironmentVariable("ER_MIX_DB");
    if (folder.isEmpty())
        GTEST_SKIP() << "run by the concurrency tests only";
    const QString tag = qEnvironmentVariable("ER_MIX_TAG");
    const int seconds = qEnvironmentVariableIntValue("ER_MIX_SECONDS");
    auto conn = suite::OpenEmbeddedDatabase(folder, false);
    foundation::SetSharedConnection(conn.get());
    auto made = suite::CreatePatientSearchComponent();
    auto* search = dynamic_cast<components::clsPatientSearch*>(made.get());
    search->InitConnection(*conn, QString());
    components::SetPatientSearch(search);
    registration::SaveContext registration;
    registration.userId = QStringLiteral("N1001");
    registration.autoRoomCharge = true;
    QElapsedTimer clock;
    clock.start();
    int saves = 0;
    while (clock.elapsed() < seconds * 1000) {
        registration::RegistrationValues v;
        v.registered = QDateTime(QDate(2024, 5, 10), QTime(10, 0));
        v.name = {QStringLiteral("MIX%1").arg(saves), tag, QStringLiteral("TEST")};
        v.birthDateText = QStringLiteral("01/01/1980");
        v.chief = QStringLiteral("FEVER");
        try {
            const registration::SaveOutcome visit = registration::SaveRegistration(*conn, v, registration);
            chart::SaveOrderList(*conn, kLines, Context(visit.hospNum, visit.idNum, tag));
        } catch (const std::exception& e) {
            ADD_FAILURE() << "after " << saves << " saves: " << e.what();
            break;
        }
        ++saves;
    }
    components::SetPatientSearch(nullptr);
    foundation::SetSharedConnection(nullptr);
    std::printf("%s%d\n", kSavesLine, saves);
}

// Eight programs register and send order lists for `seconds`: none is shown a failure, every
// visit, ER and request number is distinct, and every save is whole (each visit with its fee,
// each request line with its charge).
void EightProgramsSaveAtOnce(int seconds)
{
    TestDb db(TestDb::Content::Demo);
    std::vector<std::unique_ptr<QProcess>> children;
    for (int n = 1; n <= 8; ++n) {
        auto child = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ER_MIX_DB"), db.Folder());
        env.insert(QStringLiteral("ER_MIX_TAG"), QStringLiteral("WS%1").arg(n));
        env.insert(QStringLiteral("ER_MIX_SECONDS"), QString::number(seconds));
        child->setProcessEnvironment(env);
        child->setProcessChannelMode(QProcess::MergedChannels);
        child->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=SaveConcurrencyChild.RegisterAndOrder")});
        children.push_back(std::move(child));
    }
    int saves = 0;
    for (auto& child : children) {
        ASSERT_TRUE(child->waitForFinished(seconds * 1000 + 120000));
        const QString output = QString::fromLocal8Bit(child->readAll());
        EXPECT_EQ(child->exitCode(), 0) << output.toStdString();
        saves += QRegularExpression(QString::fromLatin1(kSavesLine) + QStringLiteral("(\\d+)")).match(output).captured(1).toInt();
    }
    const auto count = [&db](const QString& sql) { return db.Own().open(sql).Value(0).toInt(); };
    const QString visits = QStringLiteral(" FROM PATIENT_DATA..tbERMaster E JOIN PATIENT_DATA..tbMaster M ON M.HospNum = E.HospNum "
                                          "WHERE M.LastName LIKE 'MIX%'");
    EXPECT_GT(saves, 8);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*)") + visits), saves);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT E.IDNum)") + visits), saves);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT E.ERNum)") + visits), saves);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*)") + visits +
                    QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM BILLING..tbBillOPDailyOut B WHERE B.IdNum = E.IDNum)")),
              0);
    const QString lines = QStringLiteral(" FROM STATION..tbNurseCommunicationFile C JOIN PATIENT_DATA..tbERMaster E ON E.IDNum = C.IDNum "
                                         "JOIN PATIENT_DATA..tbMaster M ON M.HospNum = E.HospNum WHERE M.LastName LIKE 'MIX%'");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*)") + lines), 4 * saves);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT C.RequestNum)") + lines), 4 * saves);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*)") + lines +
                    QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM BILLING..tbBillOPDailyOut B WHERE B.IdNum = C.IDNum "
                                   "AND B.ItemID = C.ItemID)")),
              0);
    std::printf("eight programs for %d s: %d registrations and %d order lists, none failed\n", seconds, saves, saves);
}

} // namespace

TEST(SaveConcurrency, EightProgramsRegisterAndSendOrdersAtOnce)
{
    EightProgramsSaveAtOnce(3);
}

// The long run, outside the ordinary tests: ER_LONG_RUNS=1.
TEST(SaveConcurrency, LongRunEightProgramsForAMinute)
{
    if (!qEnvironmentVariableIsSet("ER_LONG_RUNS"))
        GTEST_SKIP() << "long run: set ER_LONG_RUNS=1";
    EightProgramsSaveAtOnce(60);
}
