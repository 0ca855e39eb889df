// The order save under stress: a process killed in the middle of a save, and one user id saving
// from two workstations at once. The children are this test program run again with a filter and
// the database folder in the environment.
#include "chart/LabRequestForm.h"
#include "chart/OrderSave.h"
#include "db/Connection.h"
#include "db/Dialect.h"
#include "foundation/Globals.h"
#include "reports/ReportData.h"
#include "reports/ReportDocument.h"
#include "shell/reports/ReportLoader.h"
#include "suite/db/EmbeddedDatabase.h"
#include "support/Rows.h"
#include "support/TestDb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <memory>
#include <unistd.h>

namespace {

constexpr int KilledExitCode = 77;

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

// The child's side: ER_ORDER_COUNT saves of the order list above for ER_ORDER_VISIT under user
// N1001 at workstation ER_ORDER_WS, each followed by its request form, whose printed rows must
// all be this save's; or the process stops at ER_ORDER_KILL_AT in the first save.
TEST(OrderSaveReliabilityChild, Save)
{
    const QByteArray folder = qgetenv("ER_ORDER_DB");
    if (folder.isEmpty())
        GTEST_SKIP() << "run by the reliability tests only";
    const int count = qEnvironmentVariableIntValue("ER_ORDER_COUNT");
    const QByteArray killAt = qgetenv("ER_ORDER_KILL_AT");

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
    if (!killAt.isEmpty()) {
        chart::SetOrderSaveProbe([killAt](const char* point) {
            if (killAt == point)
                ::_exit(KilledExitCode); // no unwinding, no rollback: as a power cut
        });
    }
    chart::OrderSaveContext ctx;
    ctx.hospNum = qEnvironmentVariable("ER_ORDER_HOSP");
    ctx.idNum = qEnvironmentVariable("ER_ORDER_VISIT");
    ctx.patientKind = QStringLiteral("O");
    ctx.userId = QStringLiteral("N1001");
    ctx.workstation = qEnvironmentVariable("ER_ORDER_WS");
    ctx.stationId = QStringLiteral("ER");
    ctx.doctorCode = QStringLiteral("D0101");
    ctx.labDirectCharging = ctx.xrayDirectCharging = true;
    for (int i = 0; i < count; ++i) {
        chart::OrderSaveResult result;
        for (int attempt = 0;; ++attempt) {
            try {
                result = chart::SaveOrderList(*conn, kLines, ctx);
                break;
            } catch (const std::exception& e) {
                // The other process holds the write lock longer than the busy wait: try again.
                ASSERT_LT(attempt, 50) << e.what();
            }
        }
        chart::LabFormContext form;
        form.hospNum = ctx.hospNum;
        form.idNum = ctx.idNum;
        form.userId = ctx.userId;
        form.workstation = ctx.workstation;
        form.savedAt = result.savedAt;
        form.referenceNum = result.labChargeReferenceNum;
        printedRequests.clear();
        for (int attempt = 0;; ++attempt) {
            try {
                ASSERT_TRUE(chart::ProduceLabRequestForm(*conn, form));
                break;
            } catch (const std::exception& e) {
                printedRequests.clear();
                ASSERT_LT(attempt, 50) << e.what();
            }
        }
        // This save's three laboratory lines, on two forms, and nothing of the other workstation.
        const QStringList mine{result.requestNumbers[0], result.requestNumbers[3], result.requestNumbers[1]};
        ASSERT_EQ(printedRequests, mine);
    }
    chart::SetOrderSaveProbe({});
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

    QProcess* Child(const QMap<QString, QString>& env)
    {
        auto* child = new QProcess();
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("ER_ORDER_DB"), m_db.Folder());
        for (auto it = env.begin(); it != env.end(); ++it)
            e.insert(it.key(), it.value());
        child->setProcessEnvironment(e);
        child->setProcessChannelMode(QProcess::MergedChannels);
        child->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=OrderSaveReliabilityChild.Save")});
        return child;
    }
    QMap<QString, QString> Env(const char* n, const QString& workstation, int count)
    {
        return {{QStringLiteral("ER_ORDER_HOSP"), QStringLiteral("OS020") + QString::fromLatin1(n)},
                {QStringLiteral("ER_ORDER_VISIT"), QStringLiteral("O5320") + QString::fromLatin1(n) + QStringLiteral("B")},
                {QStringLiteral("ER_ORDER_WS"), workstation},
                {QStringLiteral("ER_ORDER_COUNT"), QString::number(count)}};
    }
    int Count(const QString& sql) { return m_db.Conn().open(sql).Value(0).toInt(); }

    TestDb m_db;
};

TEST_F(OrderSaveReliability, AKilledSaveLeavesAllOrNothing)
{
    // One committed save first: its staging must survive the killed ones.
    {
        std::unique_ptr<QProcess> first(Child(Env("1", QStringLiteral("WS-A"), 1)));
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
    for (const char* point : {"lines", "staging", "commit"}) {
        SCOPED_TRACE(point);
        QMap<QString, QString> env = Env("1", QStringLiteral("WS-A"), 1);
        env.insert(QStringLiteral("ER_ORDER_KILL_AT"), QString::fromLatin1(point));
        std::unique_ptr<QProcess> child(Child(env));
        ASSERT_TRUE(child->waitForFinished(120000));
        EXPECT_EQ(child->exitCode(), KilledExitCode) << child->readAll().toStdString();
        // Nothing of the killed save: no line, no log book row, no staging, no charge, no number.
        EXPECT_EQ(snapshot(), before);
        for (const QString& schema : QStringList{QStringLiteral("main")} + db::AttachedDatabases()) {
            const db::Recordset check = m_db.Conn().open(QStringLiteral("PRAGMA ") + schema + QStringLiteral(".integrity_check"));
            EXPECT_EQ(check.Value(0).toString(), QStringLiteral("ok")) << schema.toStdString();
        }
    }
}

TEST_F(OrderSaveReliability, OneUserOnTwoWorkstationsPrintsEachItsOwnRows)
{
    std::unique_ptr<QProcess> a(Child(Env("1", QStringLiteral("WS-A"), 25)));
    std::unique_ptr<QProcess> b(Child(Env("2", QStringLiteral("WS-B"), 25)));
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
