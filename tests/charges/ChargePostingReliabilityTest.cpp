// Posting under stress: a process killed inside a posting, and two processes posting and
// revoking at once. The children are this test program run again with a filter.
#include "charges/ChargePosting.h"

#include "components/SiblingComponents.h"
#include "components/SiblingRegistry.h"
#include "KillChecks.h"
#include "db/Connection.h"
#include "foundation/Globals.h"
#include "suite/components/SiblingComponents.h"
#include "suite/db/EmbeddedDatabase.h"
#include "support/KillHarness.h"
#include "support/Rows.h"
#include "support/TestDb.h"
#include "support/Unrecorded.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

using namespace charges;

// The description is built as the code plus " ITEM". The revoke in the child spells out the same
// "5920 ITEM", so a change here has to be carried there.
ChargeLine PostedLine(const char* dept, const char* code, const char* qty, const char* amount, const char* location)
{
    ChargeLine l;
    l.dept = QString::fromLatin1(dept);
    l.itemCode = QString::fromLatin1(code);
    l.description = l.itemCode + QStringLiteral(" ITEM");
    l.quantity = QString::fromLatin1(qty);
    l.unitPrice = QString::fromLatin1(amount);
    l.amount = QString::fromLatin1(amount);
    l.location = QString::fromLatin1(location);
    return l;
}

PostingContext Context(const QString& idNum, const QString& hospNum, const QString& workstation)
{
    PostingContext c;
    c.hospNum = hospNum;
    c.idNum = idNum;
    c.room = QStringLiteral("ER");
    c.stationId = QStringLiteral("ER");
    c.patientKind = QStringLiteral("O");
    c.userId = QStringLiteral("N1001");
    c.workstation = workstation;
    return c;
}

// The factory hands back its own pointer type, so the object is released, cast to the drug class
// and taken over by a new unique_ptr. Registration has to come first, or the ProgId has nothing to
// create.
std::unique_ptr<components::clsDrug> Drug(db::Connection& conn)
{
    suite::RegisterSiblingComponents();
    auto made = components::CreateSiblingObject(QString::fromLatin1(components::DrugProgId));
    std::unique_ptr<components::clsDrug> drug(dynamic_cast<components::clsDrug*>(made.release()));
    drug->InitConnection(conn);
    return drug;
}

// The child's side: ER_POST_COUNT postings of a service and a stock line for ER_POST_VISIT at
// workstation ER_POST_WS, each slip's staging holding its own two lines; or ER_POST_REVOKE: the
// revoke of the service line of slip ER_POST_SLIP; or a kill at the harness's point.
TEST(ChargePostingChild, Post)
{
    // Without a database folder in the environment the test skips itself, so an ordinary run of
    // the suite passes over it.
    const QString folder = qEnvironmentVariable("ER_POST_DB");
    if (folder.isEmpty())
        GTEST_SKIP() << "run by the reliability tests only";
    killharness::PrepareChild();
    auto conn = suite::OpenEmbeddedDatabase(folder, false);
    foundation::SetSharedConnection(conn.get());
    auto drug = Drug(*conn);
    // Armed last, after the database is open and the drug component is connected, so the set-up
    // runs before any kill point is armed.
    killharness::ArmPointKill();
    const PostingContext ctx = Context(qEnvironmentVariable("ER_POST_VISIT"), qEnvironmentVariable("ER_POST_HOSP"),
                                       qEnvironmentVariable("ER_POST_WS"));
    // Being set is enough, whatever the value. The workstation doesn't go into the revoke, so two
    // revoking children ask for exactly the same thing.
    if (qEnvironmentVariableIsSet("ER_POST_REVOKE")) {
        RevokeContext rc;
        rc.hospNum = ctx.hospNum;
        rc.idNum = ctx.idNum;
        rc.userId = QStringLiteral("N1002");
        const PostedCharge line{QStringLiteral("ER"), QStringLiteral("5920"), QStringLiteral("5920 ITEM"), QStringLiteral("1"),
                                QStringLiteral("800"), qEnvironmentVariable("ER_POST_SLIP"), QString(), QString(), QString(), QString()};
        try {
            RevokeCharges(*conn, *drug, {line}, rc);
            std::printf("REVOKED\n");
        } catch (const RevokeRefused&) {
            // A refusal is an expected result: the child still exits with 0. The parent counts the
            // two printed words, so they must stay as they are.
            std::printf("REFUSED\n");
        }
        // The global was given conn's raw pointer, and conn is destroyed when this function
        // returns, so the global is cleared first.
        foundation::SetSharedConnection(nullptr);
        return;
    }
    const std::vector<ChargeLine> lines{PostedLine("ER", "5920", "1", "800", ""), PostedLine("PH", "M001", "2", "10", "20")};
    const int count = qEnvironmentVariableIntValue("ER_POST_COUNT");
    for (int i = 0; i < count; ++i) {
        try {
            PostingResult r;
            killharness::RunSave([&] { r = PostChargeLines(*conn, *drug, lines, ctx, {}); });
            // The lambda is called on the spot so that Unrecorded lasts for this one read and is
            // gone before the next posting.
            const db::Recordset staged = [&] {
                const Unrecorded check; // the test's own read of the staged rows
                return conn->open(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbERChargePrint "
                                                 "WHERE ChargeSlip = ? AND Workstation = ?"),
                                  {r.slip, ctx.workstation});
            }();
            // One row for the service and one for the drug. More would mean that another posting
            // had staged lines under this slip and workstation.
            ASSERT_EQ(staged.Value(0).toInt(), 2);
        } catch (const std::exception& e) {
            FAIL() << e.what();
        }
    }
    db::SetSaveProbe({});
    foundation::SetSharedConnection(nullptr);
}

class ChargePostingReliability : public ::testing::Test
{
protected:
    // Each number n gives patient RP0n and visit RP0nB, so 1 is RP01 with RP01B; Child() builds
    // the same ids again. The slip counter holds the next number to give out: 100 makes the first
    // slip C100T.
    void SetUp() override
    {
        for (const char* n : {"1", "2"}) {
            const QString hosp = QStringLiteral("RP0") + QString::fromLatin1(n);
            rows::Patient(hosp).Insert(m_db.Conn());
            rows::Visit(QStringLiteral("RP0%1B").arg(QString::fromLatin1(n)), hosp).Insert(m_db.Conn());
        }
        m_db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbERChargeSlip (ChargeSlip, IChargeSlip, OChargeSlip, AssessNum) "
                                 "VALUES (100, 1, 1, 1)"));
        m_db.Exec(QStringLiteral("INSERT INTO INVENTORY..tbInvLocation (LocationID, InventoryType) VALUES ('20', 'P')"));
        // 5000 units cover the two-process test, where 400 slips at 2 each take 800. The kill
        // tests repeat the figure, so it has to change there too.
        m_db.Exec(QStringLiteral("INSERT INTO INVENTORY..tbInvStockBalance (LocationID, ItemID, OnHand) VALUES ('20', 'M001', 5000)"));
    }
    // Starts this program again for patient n, running just the child test. The extra settings are
    // merged last, so a key given there replaces the default one.
    std::unique_ptr<QProcess> Child(const char* n, const QString& ws, const QMap<QString, QString>& extra)
    {
        QMap<QString, QString> env{{QStringLiteral("ER_POST_DB"), m_db.Folder()},
                                   {QStringLiteral("ER_POST_VISIT"), QStringLiteral("RP0%1B").arg(QString::fromLatin1(n))},
                                   {QStringLiteral("ER_POST_HOSP"), QStringLiteral("RP0%1").arg(QString::fromLatin1(n))},
                                   {QStringLiteral("ER_POST_WS"), ws}};
        env.insert(extra);
        return killharness::StartSelf(QStringLiteral("ChargePostingChild.Post"), env);
    }
    int Count(const QString& sql) { return m_db.Own().open(sql).Value(0).toInt(); }

    TestDb m_db;
};

TEST_F(ChargePostingReliability, AKilledPostingLeavesNothingAndTheStockAsItWas)
{
    const auto start = [this](const QMap<QString, QString>& env) {
        QMap<QString, QString> all = env;
        all.insert(QStringLiteral("ER_POST_COUNT"), QStringLiteral("1"));
        return Child("1", QStringLiteral("WS-A"), all);
    };
    // Whichever of the four points the child dies at, the same state is expected, so the callback
    // ignores the point's name. That includes the commit: a posting killed there must not show
    // either.
    killharness::KillAtPoints(m_db.Conn(),
                              {QStringLiteral("number"), QStringLiteral("charge line"), QStringLiteral("stock card"),
                               QStringLiteral("commit")},
                              start, [this](const QString&) {
                                  EXPECT_EQ(Count(QStringLiteral("SELECT ChargeSlip FROM PATIENT_DATA..tbERChargeSlip")), 100);
                                  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillOPDailyOut")), 0);
                                  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard")), 0);
                                  EXPECT_EQ(Count(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvStockBalance")), 5000);
                                  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbERChargePrint")), 0);
                              });
}

// Kills inside the commit (200 under ER_LONG_RUNS=1): all or nothing across the files, and the
// slips, stock and counter agreeing after every kill.
TEST_F(ChargePostingReliability, KillsInsideTheCommitLeaveAllOrNothingAcrossTheFiles)
{
    const auto start = [this](const QMap<QString, QString>& env) {
        QMap<QString, QString> all = env;
        all.insert(QStringLiteral("ER_POST_COUNT"), QStringLiteral("1"));
        return Child("1", QStringLiteral("WS-A"), all);
    };
    // A posting that finished before its kill stays in the database, so fixed totals can't be
    // expected as in the test above. The check is given the opening stock of 5000 to work from.
    const killharness::Outcome outcome =
        killharness::Run(m_db.Conn(), killharness::ShortOrLongTrials(4), start, [this] {
            return killchecks::PostingFaults(m_db.Conn(), QStringLiteral("tbBillOPDailyOut"), 5000, 2);
        });
    // Without at least one kill the run would have shown nothing about the commit.
    EXPECT_GT(outcome.kills, 0);
    std::printf("charge posting: %d kills inside the commit, %d saves finished first\n", outcome.kills, outcome.whole);
}

TEST_F(ChargePostingReliability, TwoProcessesPostFourHundredSlipsEachWithItsOwnLines)
{
    auto a = Child("1", QStringLiteral("WS-A"), {{QStringLiteral("ER_POST_COUNT"), QStringLiteral("200")}});
    auto b = Child("2", QStringLiteral("WS-B"), {{QStringLiteral("ER_POST_COUNT"), QStringLiteral("200")}});
    // Both children are already running when the wait starts, so waiting for them in turn doesn't
    // stop them overlapping. The limit is 600,000 ms, ten minutes for each wait.
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(600000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
    // Each slip puts its service line in billing and its drug line on the stock card. Two
    // processes drawing the same number would leave fewer than 400 different references.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT Refnum) FROM BILLING..tbBillOPDailyOut")), 400);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT RefNum) FROM INVENTORY..tbInvStockCard")), 400);
    // Every slip has its visit's two lines and no other.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillOPDailyOut b WHERE EXISTS (SELECT 1 FROM "
                                   "INVENTORY..tbInvStockCard s WHERE s.RefNum = b.Refnum AND s.IDNum <> b.IdNum)")),
              0);
    // 100 at the start plus 400 slips: no number was drawn twice or skipped.
    EXPECT_EQ(Count(QStringLiteral("SELECT ChargeSlip FROM PATIENT_DATA..tbERChargeSlip")), 500);
}

TEST_F(ChargePostingReliability, TwoProcessesRevokingOneLineReverseItOnce)
{
    // The posting is finished before either revoke starts. As the first slip on a counter of 100
    // it gets C100T, the number written out below.
    auto post = Child("1", QStringLiteral("WS-A"), {{QStringLiteral("ER_POST_COUNT"), QStringLiteral("1")}});
    ASSERT_TRUE(post->waitForFinished(120000));
    ASSERT_EQ(post->exitCode(), 0) << post->readAll().toStdString();
    const QMap<QString, QString> revoke{{QStringLiteral("ER_POST_REVOKE"), QStringLiteral("1")},
                                        {QStringLiteral("ER_POST_SLIP"), QStringLiteral("C100T")}};
    auto a = Child("1", QStringLiteral("WS-A"), revoke);
    auto b = Child("1", QStringLiteral("WS-B"), revoke);
    QString outputs;
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0);
        outputs += QString::fromLocal8Bit(p->readAll());
    }
    EXPECT_EQ(outputs.count(QStringLiteral("REVOKED")), 1);
    EXPECT_EQ(outputs.count(QStringLiteral("REFUSED")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillOPDailyOut WHERE Quantity < 0")), 1);
    // 800 from the posting and -800 from one reversal make 0; a second reversal would make -800.
    EXPECT_EQ(Count(QStringLiteral("SELECT SUM(Amount) FROM BILLING..tbBillOPDailyOut WHERE Refnum = 'C100T'")), 0);
}

} // namespace
