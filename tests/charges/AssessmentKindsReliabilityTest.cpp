// Clinical and walk-in slips and credit-memo advices under stress: a process killed inside a
// clinical save or an advice, walk-in slips saved while another process posts charges from the
// same counter, and two processes drawing advice numbers. The children are this test program
// run again with a filter.
#include "KillChecks.h"
#include "charges/AssessmentSlips.h"
#include "charges/CashCreditMemo.h"

#include "db/Connection.h"
#include "foundation/Globals.h"
#include "suite/db/EmbeddedDatabase.h"
#include "support/KillHarness.h"
#include "support/Rows.h"
#include "support/TestDb.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

using charges::AssessmentLine;
using charges::AssessmentSlip;
using charges::SlipNumbering;

// Both kinds share two one-quantity laboratory lines, so a whole slip is two rows in
// tbCashAssessment. Only the clinical slip names a patient and visit; the walk-in one carries CASH
// in both fields.
AssessmentSlip KindSlip(bool clinical)
{
    AssessmentSlip slip;
    slip.hospNum = clinical ? QStringLiteral("10001") : QStringLiteral("CASH");
    slip.idNum = clinical ? QStringLiteral("240001B") : QStringLiteral("CASH");
    slip.patientName = clinical ? QStringLiteral("DELA PAZ, ROSARIO") : QStringLiteral("O'BRIEN, JAMES");
    slip.when = QDateTime(QDate(2026, 3, 1), QTime(9, 30));
    slip.userId = QStringLiteral("N1001");
    for (const char* item : {"L001", "L003"}) {
        AssessmentLine line;
        line.dept = QStringLiteral("LB");
        line.item = QLatin1String(item);
        line.quantity = QStringLiteral("1");
        line.amount = QStringLiteral("250");
        line.clinical = clinical;
        // The backquote and the double space must reach the table unchanged: the clinical case
        // below compares the stored remark character by character.
        line.remarks = QStringLiteral("FASTING`S  LINE");
        line.specimen = QStringLiteral("S02");
        slip.lines.append(line);
    }
    return slip;
}

// One advice with two items, hence two rows under one number. The last figure of an item is the
// amount for its whole quantity: 2 of M001 for 150 is expected to be stored with a unit price of
// 75.
charges::CashCMAdvice KindAdvice()
{
    charges::CashCMAdvice advice;
    advice.orNumber = QStringLiteral("OR-1");
    advice.patientName = QStringLiteral("BAUTISTA, LIGAYA");
    advice.userId = QStringLiteral("N1001");
    advice.items = {{QStringLiteral("1"), QStringLiteral("5914"), QStringLiteral("ER FEE"), 1, 300},
                    {QStringLiteral("2"), QStringLiteral("M001"), QStringLiteral("PARACETAMOL"), 2, 150}};
    return advice;
}

// The child's side: ER_KIND_COUNT saves of ER_KIND ("clinical", "walkin" or "advice") on the
// database in ER_KIND_DB, or a kill at the harness's point in the first.
TEST(AssessmentKindsChild, Save)
{
    std::unique_ptr<db::Connection> conn = killharness::OpenChildDatabase("ER_KIND_DB");
    // In an ordinary run of the whole program there is no database to open, so the child's side
    // skips itself.
    if (!conn)
        GTEST_SKIP() << "run by the reliability tests only";
    const QString kind = qEnvironmentVariable("ER_KIND");
    // An unset or non-numeric count reads as 0, and the loop then saves nothing.
    const int count = qEnvironmentVariableIntValue("ER_KIND_COUNT");
    for (int i = 0; i < count; ++i) {
        try {
            killharness::RunSave([&] {
                if (kind == u"advice") {
                    charges::SaveCashCMAdvice(*conn, KindAdvice());
                } else {
                    // A clinical slip keeps the default numbering, which draws on AssessNum (700
                    // gives ER700). A walk-in slip is switched to the ChargeSlip counter, the one
                    // charge postings also use.
                    SlipNumbering numbering;
                    if (kind == u"walkin")
                        numbering.source = SlipNumbering::Source::ChargeSlip;
                    charges::SaveAssessmentSlip(*conn, KindSlip(kind == u"clinical"), numbering);
                }
            });
        } catch (const std::exception& e) {
            // FAIL ends the child's test at the first exception, so the process exits with a
            // non-zero code, which the parent reads through exitCode().
            FAIL() << e.what();
        }
    }
    // The probe and the shared connection are cleared while conn is still alive; conn is destroyed
    // when this body ends, and nothing global may point at it after that.
    db::SetSaveProbe({});
    foundation::SetSharedConnection(nullptr);
}

class AssessmentKindsReliability : public ::testing::Test
{
protected:
    // Each counter row holds the next number to hand out: the first clinical slip becomes ER700
    // and the first advice ER501. The totals expected in the cases below are worked out from these
    // starting values.
    void SetUp() override
    {
        db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbERChargeSlip (ChargeSlip, IChargeSlip, OChargeSlip, AssessNum) "
                               "VALUES (100, 1, 1, 700)"));
        db.Exec(QStringLiteral("INSERT INTO BILLING..tbAssessmentNum (CMAdvisenum) VALUES (501)"));
    }
    // Starts this program again on the fixture's own database folder, running only the child's
    // save. The harness passes its kill settings in env; the three keys set here win over equal
    // ones in it. The caller owns the process and has to wait for it.
    std::unique_ptr<QProcess> Child(const QString& kind, int count, const QMap<QString, QString>& env = {})
    {
        QMap<QString, QString> all = env;
        all.insert(QStringLiteral("ER_KIND_DB"), db.Folder());
        all.insert(QStringLiteral("ER_KIND"), kind);
        all.insert(QStringLiteral("ER_KIND_COUNT"), QString::number(count));
        return killharness::StartSelf(QStringLiteral("AssessmentKindsChild.Save"), all);
    }
    int Count(const QString& sql) { return db.Own().open(sql).Value(0).toInt(); }

    TestDb db;
};

// Kills inside the commit of each kind (200 under ER_LONG_RUNS=1): all or nothing across the
// files, every slip whole and no print rows of a slip not stored.
TEST_F(AssessmentKindsReliability, KillsInsideTheCommitLeaveAllOrNothingAcrossTheFiles)
{
    for (const char* kind : {"clinical", "walkin", "advice"}) {
        SCOPED_TRACE(kind);
        const QString name = QString::fromLatin1(kind);
        const killharness::Outcome outcome = killharness::Run(
            db.Conn(), killharness::ShortOrLongTrials(3),
            [this, name](const QMap<QString, QString>& env) { return Child(name, 1, env); },
            [this] { return killchecks::AssessmentFaults(db.Conn(), 2); });
        // Without at least one kill the trials would prove nothing, since a child can finish its
        // save before it is struck.
        EXPECT_GT(outcome.kills, 0);
        std::printf("%s: %d kills inside the commit, %d saves finished first\n", kind, outcome.kills, outcome.whole);
        // The three kinds share one database, so what a failed kind left behind would blur the
        // results of the next. HasFailure also counts the EXPECT failures, which do not stop the
        // test themselves.
        if (HasFailure())
            break;
    }
}

TEST_F(AssessmentKindsReliability, AKilledClinicalSaveLeavesNothingAndTheCounterAsBefore)
{
    // The checks compare with the state set up at the start, not with the state before the last
    // kill, so anything left by one kill also shows at the following ones.
    killharness::KillAtPoints(db.Conn(), {QStringLiteral("number"), QStringLiteral("line"), QStringLiteral("commit")},
                              [this](const QMap<QString, QString>& env) { return Child(QStringLiteral("clinical"), 1, env); },
                              [this](const QString&) {
                                  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbCashAssessment")), 0);
                                  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbERAssessPrint")), 0);
                                  // The number is drawn inside the save's transaction: a kill
                                  // after the draw has to put the counter back to 700, or a number
                                  // would be lost.
                                  EXPECT_EQ(Count(QStringLiteral("SELECT AssessNum FROM PATIENT_DATA..tbERChargeSlip")), 700);
                              });
    // Unkilled, the slip is whole with its remarks and specimens.
    std::unique_ptr<QProcess> whole = Child(QStringLiteral("clinical"), 1);
    ASSERT_TRUE(whole->waitForFinished(60000));
    // ER700 is still the first number free, which shows that the killed saves used none. The two
    // rows are the lines L001 and L003.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbCashAssessment WHERE AssessNum = 'ER700' "
                                   "AND AssessType = 'L' AND SpecimenID = 'S02' AND Remarks = 'FASTING`S  LINE'")),
              2);
}

TEST_F(AssessmentKindsReliability, AKilledAdviceLeavesNothingAndTheCounterAsBefore)
{
    killharness::KillAtPoints(db.Conn(), {QStringLiteral("number"), QStringLiteral("line"), QStringLiteral("commit")},
                              [this](const QMap<QString, QString>& env) { return Child(QStringLiteral("advice"), 1, env); },
                              [this](const QString&) {
                                  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbCashCMAdvise")), 0);
                                  EXPECT_EQ(Count(QStringLiteral("SELECT CMAdvisenum FROM BILLING..tbAssessmentNum")), 501);
                              });
    std::unique_ptr<QProcess> whole = Child(QStringLiteral("advice"), 1);
    ASSERT_TRUE(whole->waitForFinished(60000));
    // The condition on the price applies to M001 alone; the other item passes on its number only.
    // Both rows must match to give 2.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbCashCMAdvise WHERE AdviseNum = 'ER501' "
                                   "AND (ItemID <> 'M001' OR UnitPrice = 75)")),
              2);
    // One advice takes one number however many items it has, so two rows move the counter by 1.
    EXPECT_EQ(Count(QStringLiteral("SELECT CMAdvisenum FROM BILLING..tbAssessmentNum")), 502);
}

TEST_F(AssessmentKindsReliability, WalkInSlipsAndChargePostingsShareOneSequenceWithoutRepeats)
{
    // The posting child charges this visit, so patient and visit must exist before it starts,
    // under the same numbers as in its environment.
    rows::Patient(QStringLiteral("RP01")).Insert(db.Conn());
    rows::Visit(QStringLiteral("RP01B"), QStringLiteral("RP01")).Insert(db.Conn());
    db.Exec(QStringLiteral("INSERT INTO INVENTORY..tbInvLocation (LocationID, InventoryType) VALUES ('20', 'P')"));
    db.Exec(QStringLiteral("INSERT INTO INVENTORY..tbInvStockBalance (LocationID, ItemID, OnHand) VALUES ('20', 'M001', 5000)"));
    std::unique_ptr<QProcess> walkIn = Child(QStringLiteral("walkin"), 200);
    const QMap<QString, QString> post{{QStringLiteral("ER_POST_DB"), db.Folder()},
                                      {QStringLiteral("ER_POST_VISIT"), QStringLiteral("RP01B")},
                                      {QStringLiteral("ER_POST_HOSP"), QStringLiteral("RP01")},
                                      {QStringLiteral("ER_POST_WS"), QStringLiteral("WS-A")},
                                      {QStringLiteral("ER_POST_COUNT"), QStringLiteral("200")}};
    // Both children are started before either is waited for, so that their saves overlap on the
    // same counter.
    std::unique_ptr<QProcess> posting = killharness::StartSelf(QStringLiteral("ChargePostingChild.Post"), post);
    for (QProcess* p : {walkIn.get(), posting.get()}) {
        ASSERT_TRUE(p->waitForFinished(600000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
    // UNION drops duplicates, so the two lines of a walk-in slip count once: 200 slip numbers and
    // 200 posting numbers make 400. A number used by both sides would bring the total below that.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM (SELECT AssessNum AS N FROM BILLING..tbCashAssessment "
                                   "WHERE AssessType = 'W' UNION SELECT Refnum FROM BILLING..tbBillOPDailyOut)")),
              400);
    // 100 + 200 + 200 = 500: with 400 distinct numbers drawn, the sequence has no gaps either.
    EXPECT_EQ(Count(QStringLiteral("SELECT ChargeSlip FROM PATIENT_DATA..tbERChargeSlip")), 500);
}

TEST_F(AssessmentKindsReliability, TwoProcessesDrawDistinctAdviceNumbers)
{
    std::unique_ptr<QProcess> a = Child(QStringLiteral("advice"), 100);
    std::unique_ptr<QProcess> b = Child(QStringLiteral("advice"), 100);
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(600000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
    // DISTINCT is needed because each advice stores two rows; 2 x 100 advices give 200 numbers in
    // 400 rows.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT AdviseNum) FROM BILLING..tbCashCMAdvise")), 200);
    // Two advices under one number would group to four rows and a half-stored one to a single row;
    // either is caught here.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM (SELECT AdviseNum FROM BILLING..tbCashCMAdvise GROUP BY AdviseNum "
                                   "HAVING COUNT(*) <> 2)")),
              0);
    // 501 + 200 = 701, so no draw was lost or skipped between the two processes.
    EXPECT_EQ(Count(QStringLiteral("SELECT CMAdvisenum FROM BILLING..tbAssessmentNum")), 701);
}

} // namespace
