// Credit memos under stress: a process killed inside a memo, two processes drawing numbers at
// once (one posting, one sending requests), and a revoke racing the pharmacy's posting. The
// children are this test program run again with a filter and the database folder in the
// environment.
#include "components/SiblingComponents.h"
#include "components/SiblingRegistry.h"
#include "db/Connection.h"
#include "foundation/Globals.h"
#include "pharmacy/ReturnPosting.h"
#include "suite/components/SiblingComponents.h"
#include "suite/db/EmbeddedDatabase.h"
#include "suite/db/procs/ReturnProcedures.h"
#include "support/KillHarness.h"
#include "support/Rows.h"
#include "support/TestDb.h"
#include "support/Unrecorded.h"

#include <QMap>
#include <QProcess>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The component is made by its program id through the registry, so registration comes first. It
// arrives as the base type; release() hands ownership over to the clsDrug pointer, and
// InitConnection then gives it the connection on which the memos are posted.
std::unique_ptr<components::clsDrug> ReturnDrug(db::Connection& conn)
{
    suite::RegisterSiblingComponents();
    std::unique_ptr<components::SiblingComponent> made =
        components::CreateSiblingObject(QString::fromLatin1(components::DrugProgId));
    std::unique_ptr<components::clsDrug> drug(dynamic_cast<components::clsDrug*>(made.release()));
    drug->InitConnection(conn);
    return drug;
}

// Two lines of charge slip C0001T: one unit of M001 for 5.00 and two units of M002 for 20.00. One
// memo therefore puts back three units and writes two stock card lines, figures the tests below
// count on, so a change here changes their totals.
std::vector<pharmacy::ReturnLine> ReturnLines()
{
    return {{QStringLiteral("C0001T"), QStringLiteral("M001"), QStringLiteral("A"), QStringLiteral("50"), QStringLiteral("1"),
             QString(), QStringLiteral("5.00")},
            {QStringLiteral("C0001T"), QStringLiteral("M002"), QStringLiteral("B"), QStringLiteral("50"), QStringLiteral("2"),
             QString(), QStringLiteral("20.00")}};
}

// The pharmacy posts a requested return: its own statements, none of the program's.
void PharmacyPosts(db::Connection& conn, const QString& visit, const QString& memo)
{
    const Unrecorded pharmacy;
    suite::PostReturnRequest(conn, visit, QStringLiteral("C0001T"), QStringLiteral("M001"), memo,
                             QStringLiteral("P2001"));
}

// The child's side: ER_RT_COUNT memos for ER_RT_VISIT, posted directly or (ER_RT_SEND) sent; or
// ER_RT_REVOKE / ER_RT_PHARMACY: every pending request of the visit revoked / posted, one by one.
TEST(ReturnChild, Run)
{
    // A null connection makes this test skip, so an ordinary run of the whole suite passes over
    // it.
    std::unique_ptr<db::Connection> conn = killharness::OpenChildDatabase("ER_RT_DB");
    if (!conn)
        GTEST_SKIP() << "run by the reliability tests only";
    const QString visit = qEnvironmentVariable("ER_RT_VISIT");
    try {
        // The variables are tested for presence, not for value, so a parent turns a mode on by
        // setting one to anything. Revoking wins if both are set.
        if (qEnvironmentVariableIsSet("ER_RT_REVOKE") || qEnvironmentVariableIsSet("ER_RT_PHARMACY")) {
            const int count = qEnvironmentVariableIntValue("ER_RT_COUNT");
            for (int i = 1; i <= count; ++i) {
                // Counts from 1 and pads to four digits, 7 giving RQ0007, to match the numbers
                // that the racing test inserts.
                const QString memo = QStringLiteral("RQ%1").arg(i, 4, 10, QLatin1Char('0'));
                if (qEnvironmentVariableIsSet("ER_RT_REVOKE"))
                    pharmacy::RevokeReturnRequest(*conn, visit, QStringLiteral("C0001T"), QStringLiteral("M001"), memo,
                                                  QStringLiteral("N1001"), QStringLiteral("RACE"), QStringLiteral("ER"));
                else
                    PharmacyPosts(*conn, visit, memo);
            }
        } else {
            auto drug = ReturnDrug(*conn);
            pharmacy::CreditMemoContext ctx;
            ctx.direct = !qEnvironmentVariableIsSet("ER_RT_SEND");
            ctx.hospNum = qEnvironmentVariable("ER_RT_HOSP");
            ctx.idNum = visit;
            ctx.patientKind = QStringLiteral("O");
            ctx.userId = QStringLiteral("N1001");
            ctx.reason = QStringLiteral("UNUSED");
            ctx.stationId = QStringLiteral("ER");
            ctx.reasonArgument = true;
            const int count = qEnvironmentVariableIntValue("ER_RT_COUNT");
            for (int i = 0; i < count; ++i)
                killharness::RunSave([&] { pharmacy::PostCreditMemo(*conn, *drug, ReturnLines(), ctx); });
        }
    } catch (const std::exception& e) {
        // An exception becomes a failed test and so a nonzero exit code, which is how the parent
        // learns of it.
        FAIL() << e.what();
    }
    // Cleared while conn still exists, so that the global cannot be left pointing at a connection
    // that is destroyed on return.
    foundation::SetSharedConnection(nullptr);
}

// Prepares two visits with the same charges in a database folder that child processes open too.
// The children do the work, and the parent then reads the tables to judge what they left. Stock
// starts at 100 for each of the two items, so the sum over both is 200.
class ReturnReliability : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.Exec(QStringLiteral("INSERT INTO INVENTORY..tbInvMaster (ItemID, DrugName, Description) VALUES "
                               "('M001', 'A', 'A'), ('M002', 'B', 'B')"));
        db.Exec(QStringLiteral("INSERT INTO INVENTORY..tbInvStockBalance (LocationID, ItemID, OnHand) VALUES "
                               "('20', 'M001', 100), ('20', 'M002', 100)"));
        for (const char* n : {"1", "2"}) {
            // "1" gives patient RT0101 and visit R50101B, "2" gives RT0102 and R50102B. The
            // queries below spell these values out, so the two must change together.
            const QString hosp = QStringLiteral("RT010") + QString::fromLatin1(n);
            rows::Patient(hosp, QStringLiteral("NARRA"), QStringLiteral("TEST")).Insert(db.Conn());
            rows::Visit(Visit(n), hosp).Insert(db.Conn());
            // Each item is charged 500 units, 500 x 5 = 2500 and 500 x 10 = 5000, at the prices
            // ReturnLines uses. A hundred memos take back 100 of M001 and 200 of M002, which stays
            // within the charge.
            db.Exec(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (IDNum, HospNum, ItemID, RefNum, LocationID, "
                                   "RevenueID, TransType, Quantity, UnitPrice, Amount) VALUES "
                                   "(?, ?, 'M001', 'C0001T', '20', 'PH', 'C', 500, 5, 2500), "
                                   "(?, ?, 'M002', 'C0001T', '20', 'PH', 'C', 500, 10, 5000)"),
                    {Visit(n), hosp, Visit(n), hosp});
        }
    }
    static QString Visit(const char* n) { return QStringLiteral("R5010") + QString::fromLatin1(n) + QStringLiteral("B"); }
    // Starts ReturnChild.Run in a new process and returns without waiting, so two children can
    // overlap. Entries in more are inserted last and replace a default of the same name. The
    // caller owns the process and must wait for it, because destroying a QProcess kills one that
    // still runs.
    std::unique_ptr<QProcess> Child(const char* n, int count, const QMap<QString, QString>& more = {})
    {
        QMap<QString, QString> env{{QStringLiteral("ER_RT_DB"), db.Folder()},
                                   {QStringLiteral("ER_RT_HOSP"), QStringLiteral("RT010") + QString::fromLatin1(n)},
                                   {QStringLiteral("ER_RT_VISIT"), Visit(n)},
                                   {QStringLiteral("ER_RT_COUNT"), QString::number(count)}};
        env.insert(more);
        return killharness::StartSelf(QStringLiteral("ReturnChild.Run"), env);
    }
    // Takes the first field of the first row; a NULL there converts to 0.
    int Count(const QString& sql) { return db.Own().open(sql).Value(0).toInt(); }
    double Number(const QString& sql) { return db.Own().open(sql).Value(0).toDouble(); }

    TestDb db;
};

TEST_F(ReturnReliability, AKilledMemoLeavesNoLineAndTheStockAndCounterAsBefore)
{
    const auto start = [this](const QMap<QString, QString>& env) { return Child("1", 1, env); };
    // The points lie along one memo, from the drawing of its number to the commit. The same
    // untouched state is expected after a kill at any of them, which holds only if the number, the
    // stock card, the billing adjustment and the stock change are undone together.
    killharness::KillAtPoints(
        db.Conn(),
        {QStringLiteral("number"), QStringLiteral("stock card"), QStringLiteral("billing adjustment"), QStringLiteral("commit")},
        start, [&](const QString& point) {
            EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE CreditMemoNum IS NOT NULL")), 0)
                << point.toStdString();
            EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbPharmaCommunication")), 0);
            EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillAdjustInfo")), 0);
            EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbPharmaCMPrint")), 0);
            EXPECT_EQ(Count(QStringLiteral("SELECT CreditMemo FROM INVENTORY..tbInvCMCounter")), 0);
            EXPECT_EQ(Number(QStringLiteral("SELECT SUM(OnHand) FROM INVENTORY..tbInvStockBalance")), 200);
        });
    // Unkilled, the same child writes the whole memo.
    auto whole = Child("1", 1);
    ASSERT_TRUE(whole->waitForFinished(120000));
    EXPECT_EQ(whole->exitCode(), 0) << whole->readAll().toStdString();
    // CM000001 is the first number, so this also shows that the killed runs used none up. The
    // count is 2 because each returned line has its own stock card row.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE CreditMemoNum = 'CM000001'")), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillAdjustInfo WHERE Refnum = 'CM000001'")), 2);
    // 200 at the start, plus one M001 and two M002 from the single finished memo.
    EXPECT_EQ(Number(QStringLiteral("SELECT SUM(OnHand) FROM INVENTORY..tbInvStockBalance")), 203);
}

TEST_F(ReturnReliability, TwoProcessesDrawTwoHundredDistinctNumbersNoneSharedWithARequest)
{
    // Both children are started before either is waited for; otherwise they would draw their
    // numbers one after the other and never compete.
    std::unique_ptr<QProcess> posting = Child("1", 100);
    std::unique_ptr<QProcess> sending = Child("2", 100, {{QStringLiteral("ER_RT_SEND"), QStringLiteral("1")}});
    for (QProcess* p : {posting.get(), sending.get()}) {
        ASSERT_TRUE(p->waitForFinished(600000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
    // A posted memo writes two stock card rows under one number, so DISTINCT counts the memos: 200
    // rows, 100 numbers.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT CreditMemoNum) FROM INVENTORY..tbInvStockCard WHERE IDNum = 'R50101B' "
                                   "AND CreditMemoNum IS NOT NULL")),
              100);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT CreditMemo) FROM INVENTORY..tbPharmaCommunication "
                                   "WHERE IDNum = 'R50102B' AND ReturnRequest = 1")),
              100);
    // Posted and requested memos both leave rows here. The 100 and 100 numbers add up to 200 only
    // if no number was drawn by both processes.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT CreditMemo) FROM INVENTORY..tbPharmaCommunication")), 200);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbPharmaCommunication R WHERE R.ReturnRequest = 1 AND "
                                   "EXISTS (SELECT 1 FROM INVENTORY..tbInvStockCard S WHERE S.CreditMemoNum = R.CreditMemo)")),
              0);
    // Both kinds of memo draw on one counter, and 200 draws leave it at 200: none was lost or
    // skipped.
    EXPECT_EQ(Count(QStringLiteral("SELECT CreditMemo FROM INVENTORY..tbInvCMCounter")), 200);
}

TEST_F(ReturnReliability, ARevokeRacingThePharmacyEndsPostedOrRevokedNeverBoth)
{
    const int requests = 60;
    for (int i = 1; i <= requests; ++i) {
        // The requests go straight into the table, still pending, with the charge slip and item
        // that both children name. Their RQ numbers keep them apart from memos numbered by the
        // counter.
        db.Exec(QStringLiteral("INSERT INTO INVENTORY..tbPharmaCommunication (IDNum, HospNum, ChargeSlip, ItemID, CreditMemo, "
                               "RevenueID, Quantity, Amount, RecordStatus, ReturnRequest) VALUES "
                               "('R50101B', 'RT0101', 'C0001T', 'M001', ?, 'PC', 1, 5, '', 1)"),
                {QStringLiteral("RQ%1").arg(i, 4, 10, QLatin1Char('0'))});
    }
    // Both children walk the same visit from RQ0001 to RQ0060 in the same order, which makes them
    // likely to meet on the same request.
    std::unique_ptr<QProcess> revoking = Child("1", requests, {{QStringLiteral("ER_RT_REVOKE"), QStringLiteral("1")}});
    std::unique_ptr<QProcess> pharmacy = Child("1", requests, {{QStringLiteral("ER_RT_PHARMACY"), QStringLiteral("1")}});
    for (QProcess* p : {revoking.get(), pharmacy.get()}) {
        ASSERT_TRUE(p->waitForFinished(600000));
        // Exit code 0 is asked of both, so the side that comes too late for a request must return
        // normally; an exception would fail that child.
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
    const QString revoked = QStringLiteral("RecordStatus = 'R'");
    const QString posted = QStringLiteral("isPosted = 1");
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbPharmaCommunication WHERE ") + revoked +
                    QStringLiteral(" AND ") + posted),
              0);
    // With no row in both states, as just checked, a total of 60 means that each request ended in
    // exactly one of them, for example 25 revoked and 35 posted.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbPharmaCommunication WHERE ") + revoked +
                    QStringLiteral(" OR ") + posted),
              requests);
    // Stock went back for the posted ones only; the log names the revoked ones only.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE CreditMemoNum LIKE 'RQ%'")),
              Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbPharmaCommunication WHERE ") + posted));
    // Equal counts show that a revoke which lost its request to the pharmacy wrote no log line.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Remarks LIKE 'REVOKED POST RETURN%'")),
              Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbPharmaCommunication WHERE ") + revoked));
}

} // namespace
