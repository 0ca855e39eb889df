// Late charges under stress: a process killed inside a receivable posting, a receivable and an ER
// charge posting drawing slips side by side, two processes revoking one receivable line.
#include "charges/ReceivablePosting.h"

#include "KillChecks.h"

#include "components/SiblingComponents.h"
#include "components/SiblingRegistry.h"
#include "db/Connection.h"
#include "foundation/Globals.h"
#include "suite/components/SiblingComponents.h"
#include "suite/db/EmbeddedDatabase.h"
#include "support/KillHarness.h"
#include "support/Rows.h"
#include "support/TestDb.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

using namespace charges;

// Builds a charge line without a window. The one amount fills both the unit price and the line
// amount whatever the quantity: M001 below has quantity 2 and 10 in both. The tests count slips,
// cards and stock, not money.
ChargeLine LateLine(const char* dept, const char* code, const char* qty, const char* amount, const char* location)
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

// Makes the drug component a posting needs and binds it to the given connection, which must
// outlive it. Registration comes first, since the component is created by its ID; ownership then
// moves to a pointer of the concrete type.
std::unique_ptr<components::clsDrug> LateDrug(db::Connection& conn)
{
    suite::RegisterSiblingComponents();
    auto made = components::CreateSiblingObject(QString::fromLatin1(components::DrugProgId));
    std::unique_ptr<components::clsDrug> drug(dynamic_cast<components::clsDrug*>(made.release()));
    drug->InitConnection(conn);
    return drug;
}

// The child: ER_RECV_COUNT receivable postings (or, with ER_RECV_CHARGE, ER charge postings) of
// a service and a stock line for ER_RECV_VISIT; or ER_RECV_REVOKE: the revoke of the service line
// of slip ER_RECV_SLIP; or a kill at the harness's point.
TEST(ReceivableChild, Post)
{
    // The parent tests start this same program again with only this test selected and pass the
    // database folder in the environment. In an ordinary run the variable is missing and the test
    // skips itself.
    const QString folder = qEnvironmentVariable("ER_RECV_DB");
    if (folder.isEmpty())
        GTEST_SKIP() << "run by the reliability tests only";
    killharness::PrepareChild();
    auto conn = suite::OpenEmbeddedDatabase(folder, false);
    // The shared connection is a plain pointer to `conn`, so each normal way out below clears it
    // before `conn` is destroyed.
    foundation::SetSharedConnection(conn.get());
    auto drug = LateDrug(*conn);
    // Armed only once the database is open and the drug component ready, so the setup above is not
    // what gets killed.
    killharness::ArmPointKill();
    const ReceivableVisit visit{qEnvironmentVariable("ER_RECV_HOSP"), qEnvironmentVariable("ER_RECV_VISIT"),
                                QStringLiteral("301"), QStringLiteral("N1001"), qEnvironmentVariable("ER_RECV_WS")};
    if (qEnvironmentVariableIsSet("ER_RECV_REVOKE")) {
        // Describes the service line as the posting below stores it: same department, item,
        // description, quantity and amount, under the slip named by the parent.
        const PostedCharge line{QStringLiteral("ER"), QStringLiteral("5920"), QStringLiteral("5920 ITEM"), QStringLiteral("1"),
                                QStringLiteral("800"), qEnvironmentVariable("ER_RECV_SLIP"), QString(), QString(), QString(), QString()};
        try {
            RevokeCharges(*conn, *drug, {line}, ReceivableRevokeContext(visit, QString(), QStringLiteral("WRONG")));
            std::printf("REVOKED\n");
        } catch (const RevokeRefused&) {
            // A refusal is an expected outcome and not a failure: the process still exits with 0,
            // and the parent tells the two outcomes apart by the printed word.
            std::printf("REFUSED\n");
        }
        foundation::SetSharedConnection(nullptr);
        return;
    }
    PostingContext ctx = ReceivablePostingContext(visit);
    if (qEnvironmentVariableIsSet("ER_RECV_CHARGE")) {
        ctx.resetLateCharges = false; // the ER charge window's posting
        ctx.stationId = QStringLiteral("ER");
    }
    // One service without a location and two of stock item M001 from location 20, so each posting
    // makes one billing line and one stock card and takes 2 from the balance.
    const std::vector<ChargeLine> lines{LateLine("ER", "5920", "1", "800", ""), LateLine("PH", "M001", "2", "10", "20")};
    const int count = qEnvironmentVariableIntValue("ER_RECV_COUNT");
    for (int i = 0; i < count; ++i) {
        try {
            killharness::RunSave([&] { PostChargeLines(*conn, *drug, lines, ctx, ReceivableCheckContext()); });
        } catch (const std::exception& e) {
            // A failed posting ends the loop and makes the process exit with a non-zero code,
            // which the parent checks.
            FAIL() << e.what();
        }
    }
    db::SetSaveProbe({});
    foundation::SetSharedConnection(nullptr);
}

// Holds the database that the child processes open by its folder. RR01 has the discharged, billed
// stay used for receivable postings, RR02 the ER visit used for ER charge postings.
class ReceivableReliability : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rows::Patient(QStringLiteral("RR01")).Insert(m_db.Conn());
        rows::Patient(QStringLiteral("RR02")).Insert(m_db.Conn());
        // LateCharges starts at 1 because a receivable posting sets it to 0: a 1 afterwards means
        // the posting left no trace, a 0 that it was stored.
        m_db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate, "
                                 "BillingDate, RoomID, LateCharges) VALUES ('RR00001', 'RR01', 'RR01', '2026-01-02 08:00:00', "
                                 "'2026-01-05 08:00:00', '2026-01-05 09:00:00', '301', 1)"));
        rows::Visit(QStringLiteral("RR02B"), QStringLiteral("RR02")).Insert(m_db.Conn());
        // The first slip drawn from this counter is C100T, the number the tests look for.
        m_db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbERChargeSlip (ChargeSlip, IChargeSlip, OChargeSlip, AssessNum) "
                                 "VALUES (100, 1, 1, 1)"));
        m_db.Exec(QStringLiteral("INSERT INTO INVENTORY..tbInvLocation (LocationID, InventoryType) VALUES ('20', 'P')"));
        // Enough for the longest test here: 400 postings of 2 take 800 and leave 4200.
        m_db.Exec(QStringLiteral("INSERT INTO INVENTORY..tbInvStockBalance (LocationID, ItemID, OnHand) VALUES ('20', 'M001', 5000)"));
    }
    std::unique_ptr<QProcess> Child(const QString& visit, const QString& hosp, const QString& ws,
                                    const QMap<QString, QString>& extra)
    {
        QMap<QString, QString> env{{QStringLiteral("ER_RECV_DB"), m_db.Folder()},
                                   {QStringLiteral("ER_RECV_VISIT"), visit},
                                   {QStringLiteral("ER_RECV_HOSP"), hosp},
                                   {QStringLiteral("ER_RECV_WS"), ws}};
        // Inserted last, so a setting in `extra` replaces a default of the same name.
        env.insert(extra);
        return killharness::StartSelf(QStringLiteral("ReceivableChild.Post"), env);
    }
    int Count(const QString& sql) { return m_db.Own().open(sql).Value(0).toInt(); }

    TestDb m_db;
};

// Kills one posting at each named step, from drawing the number to the commit, and expects the
// starting values after every kill. As nothing may remain, the same figures hold for each point in
// turn.
TEST_F(ReceivableReliability, AKilledPostingLeavesTheSlipAbsentAndStockAndCounterAsBefore)
{
    // The harness passes in its own settings for the kill; the posting count is added to them.
    const auto start = [this](const QMap<QString, QString>& env) {
        QMap<QString, QString> all = env;
        all.insert(QStringLiteral("ER_RECV_COUNT"), QStringLiteral("1"));
        return Child(QStringLiteral("RR00001"), QStringLiteral("RR01"), QStringLiteral("WS-A"), all);
    };
    killharness::KillAtPoints(m_db.Conn(),
                              {QStringLiteral("number"), QStringLiteral("stock card"), QStringLiteral("charge line"),
                               QStringLiteral("late charges"), QStringLiteral("commit")},
                              start, [this](const QString&) {
                                  EXPECT_EQ(Count(QStringLiteral("SELECT ChargeSlip FROM PATIENT_DATA..tbERChargeSlip")), 100);
                                  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill")), 0);
                                  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard")), 0);
                                  EXPECT_EQ(Count(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvStockBalance")), 5000);
                                  EXPECT_EQ(Count(QStringLiteral("SELECT LateCharges FROM PATIENT_DATA..tbPatient")), 1);
                              });
    // Unkilled, the same posting is whole.
    auto whole = start({});
    // With no kill settings the child runs to its end. It still gets number 100, since the killed
    // attempts used none up.
    ASSERT_TRUE(whole->waitForFinished(120000));
    EXPECT_EQ(whole->exitCode(), 0) << whole->readAll().toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE Refnum = 'C100T'")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE RefNum = 'C100T'")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT LateCharges FROM PATIENT_DATA..tbPatient")), 0);
}

// Kills inside the commit (200 under ER_LONG_RUNS=1): all or nothing across the files, and the
// slips, stock and counter agreeing after every kill.
TEST_F(ReceivableReliability, KillsInsideTheCommitLeaveAllOrNothingAcrossTheFiles)
{
    const auto start = [this](const QMap<QString, QString>& env) {
        QMap<QString, QString> all = env;
        all.insert(QStringLiteral("ER_RECV_COUNT"), QStringLiteral("1"));
        return Child(QStringLiteral("RR00001"), QStringLiteral("RR01"), QStringLiteral("WS-A"), all);
    };
    // Some trials may finish their save before the kill, so the end state is not fixed and
    // PostingFaults checks that the figures agree instead. After three stored postings, for
    // example, the balance must be 5000 - 3 * 2 = 4994.
    const killharness::Outcome outcome =
        killharness::Run(m_db.Conn(), killharness::ShortOrLongTrials(4), start, [this] {
            return killchecks::PostingFaults(m_db.Conn(), QStringLiteral("tbBillDailyBill"), 5000, 2);
        });
    // Without a single kill the trials would have shown nothing about the commit.
    EXPECT_GT(outcome.kills, 0);
    std::printf("receivable posting: %d kills inside the commit, %d saves finished first\n", outcome.kills,
                outcome.whole);
}

// Two processes draw from one slip counter, each posting 200 slips to its own billing table. Both
// are started before either is waited for, so they overlap.
TEST_F(ReceivableReliability, ReceivableAndERPostingsSideBySideDrawFourHundredNumbers)
{
    auto a = Child(QStringLiteral("RR00001"), QStringLiteral("RR01"), QStringLiteral("WS-A"),
                   {{QStringLiteral("ER_RECV_COUNT"), QStringLiteral("200")}});
    auto b = Child(QStringLiteral("RR02B"), QStringLiteral("RR02"), QStringLiteral("WS-B"),
                   {{QStringLiteral("ER_RECV_COUNT"), QStringLiteral("200")}, {QStringLiteral("ER_RECV_CHARGE"), QStringLiteral("1")}});
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(600000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
    // Counted as distinct numbers, so one drawn twice would bring the result below 400.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT RefNum) FROM INVENTORY..tbInvStockCard")), 400);
    // UNION drops duplicates, so a number used in both billing tables would also be missed from
    // the 400.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM (SELECT Refnum FROM BILLING..tbBillDailyBill UNION "
                                   "SELECT Refnum FROM BILLING..tbBillOPDailyOut)")),
              400);
    // Starting at 100, 400 postings move the counter to 500, with no number skipped or reused.
    EXPECT_EQ(Count(QStringLiteral("SELECT ChargeSlip FROM PATIENT_DATA..tbERChargeSlip")), 500);
}

// Posts slip C100T, then lets two workstations revoke its service line at the same time. Whichever
// comes second must be refused, and which one that is does not matter to the checks.
TEST_F(ReceivableReliability, TwoProcessesRevokingOneLineReverseItOnce)
{
    auto post = Child(QStringLiteral("RR00001"), QStringLiteral("RR01"), QStringLiteral("WS-A"),
                      {{QStringLiteral("ER_RECV_COUNT"), QStringLiteral("1")}});
    ASSERT_TRUE(post->waitForFinished(120000));
    ASSERT_EQ(post->exitCode(), 0) << post->readAll().toStdString();
    const QMap<QString, QString> revoke{{QStringLiteral("ER_RECV_REVOKE"), QStringLiteral("1")},
                                        {QStringLiteral("ER_RECV_SLIP"), QStringLiteral("C100T")}};
    auto a = Child(QStringLiteral("RR00001"), QStringLiteral("RR01"), QStringLiteral("WS-A"), revoke);
    auto b = Child(QStringLiteral("RR00001"), QStringLiteral("RR01"), QStringLiteral("WS-B"), revoke);
    QString outputs;
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0);
        // The output of both is gathered into one text, because either process may be the one that
        // succeeds.
        outputs += QString::fromLocal8Bit(p->readAll());
    }
    EXPECT_EQ(outputs.count(QStringLiteral("REVOKED")), 1);
    EXPECT_EQ(outputs.count(QStringLiteral("REFUSED")), 1);
    // A revoke is stored as a further line with a negative quantity, so one such line means the
    // charge was reversed once.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE Quantity < 0")), 1);
}

} // namespace
