// The discharge order's send and revoke under stress: a process killed in the middle of a send
// or a revoke, and two workstations sending the same order at once. The children are this test
// program run again with a filter and the database folder in the environment.
#include "db/Connection.h"
#include "discharge/DischargeOrderSave.h"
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

// It sorts first among the seeded visits, so "next" also begins with it.
const QString kVisit = QStringLiteral("7101B");

// Nine coded diagnoses, the first the first case rate, and a doctor in each fee grid.
discharge::DischargeOrder SentOrder(const QString& idNum)
{
    discharge::DischargeOrder order;
    order.idNum = idNum;
    order.pName = QStringLiteral("RELIA, BLE");
    order.patientKind = QStringLiteral("O");
    order.ordered = order.billUpTo = QDateTime(QDate(2024, 5, 10), QTime(9, 0));
    order.icdDischarge = true;
    order.postAdditionalFee = true;
    order.storeChecklist = true;
    order.checklist = {{QStringLiteral("MDR"), QStringLiteral("1"), QStringLiteral("2")}};
    // Ten rows make nine diagnoses, since row 0 is the heading and the loop fills rows 1 to 9. The
    // codes run from A01.0 to A09.0.
    order.diagnoses.SetRows(10);
    for (int r = 1; r <= 9; ++r) {
        order.diagnoses.SetCell(r, discharge::kDxIcd, QStringLiteral("A0%1.0").arg(r));
        order.diagnoses.SetCell(r, discharge::kDxDescription, QStringLiteral("DIAGNOSIS %1").arg(r));
    }
    order.diagnoses.SetTag(1, discharge::CaseTag::First);
    auto& case1 = order.fees.Rows(discharge::FeeGrid::Case1);
    // Row 1 is assigned without growing the grid, so a new DischargeOrder must already hold a row
    // below its heading. The amount is text with a thousands comma, as the grid shows it.
    case1[1] = {QStringLiteral("D1"), QStringLiteral("SANTOS, ANA"), QStringLiteral("4,500"), {}, false, -1};
    auto& other = order.fees.Rows(discharge::FeeGrid::Other);
    other[1] = {QStringLiteral("D2"), QStringLiteral("REYES, JOSE"), QStringLiteral("1,000"), {}, false, -1};
    return order;
}

void Seed(db::Connection& conn)
{
    rows::Patient(QStringLiteral("H71"), QStringLiteral("RELIA"), QStringLiteral("BLE")).Insert(conn);
    rows::Visit(kVisit, QStringLiteral("H71")).Insert(conn);
    // Adds 7102B to 7112B, which with 7101B makes twelve visits for the "next" sends to use up.
    // The number is padded to two digits so that sorting by text gives the same order as sorting
    // by number.
    for (int i = 2; i <= 12; ++i)
        rows::Visit(QStringLiteral("71%1B").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("H71")).Insert(conn);
    // The send posts its additional fee from this row; the last figure of kWhole counts that
    // charge.
    conn.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherSectionID, OtherRevenueID, "
                                "OtherRevenue, RateA) VALUES ('ER', '5915', 'ADDITIONAL ER FEE', 150)"));
}

// The child's side: ER_DCO_ACTION "send" sends the order above, "revoke" revokes it; under the
// kill harness the process may end at a point of the save.
TEST(DischargeOrderReliabilityChild, Run)
{
    // There is no connection when the environment names no database, as in an ordinary run of the
    // whole program, and the test then skips itself.
    std::unique_ptr<db::Connection> conn = killharness::OpenChildDatabase("ER_DCO_DB");
    if (!conn)
        GTEST_SKIP() << "run by the reliability tests only";
    const bool revoke = qEnvironmentVariable("ER_DCO_ACTION") == u"revoke";
    // "next": the first visit whose order is not sent yet, so that every child sends one.
    QString idNum = kVisit;
    // A child killed before its commit took hold leaves its visit free for the next one; a child
    // killed after it leaves a notice, and the next child moves on to the following visit.
    if (qEnvironmentVariable("ER_DCO_ACTION") == u"next")
        idNum = conn->open(QStringLiteral("SELECT TOP 1 IDNum FROM PATIENT_DATA..tbOutPatient O WHERE NOT EXISTS (SELECT 1 "
                                          "FROM STATION..tbNurseDischargeNotice N WHERE N.IDNUM = O.IDNum) "
                                          "ORDER BY IDNum"))
                    .Text(0);
    discharge::OrderWriteResult result;
    try {
        // The write runs inside RunSave so that the harness can end the process in the middle of
        // it.
        killharness::RunSave([&] {
            if (revoke) {
                discharge::RevokeOptions options;
                options.caseRateOrder = options.icdDischarge = true;
                discharge::RevokeDischargeOrder(*conn, kVisit, QStringLiteral("N1"), QStringLiteral("WRONG"), options);
            } else {
                result = discharge::WriteDischargeOrder(*conn, SentOrder(idNum), discharge::OrderWrite::Send,
                                                        QStringLiteral("N1"), db::EmbeddedNow());
            }
        });
    } catch (const std::exception& e) {
        // FAIL makes the child exit with a code other than 0, and that is how the parent learns of
        // an exception. A refused order is no failure: it exits with 0 and is told apart by the
        // printed word.
        FAIL() << e.what();
    }
    // The parent reads this word from the child's output and counts it, so both words must stay as
    // the two-workstation test spells them.
    std::printf("%s\n", result.refusal.isEmpty() ? "SENT" : "REFUSED");
    // The probe and the shared connection are cleared while conn still lives, because conn is
    // destroyed when this body ends and nothing shared may go on pointing at it.
    db::SetSaveProbe({});
    foundation::SetSharedConnection(nullptr);
}

class DischargeOrderReliability : public ::testing::Test
{
protected:
    void SetUp() override { Seed(m_db.Conn()); }

    // Starts this program again with the filter set to the child test. The harness passes its own
    // variables in env; the folder and the action are put in last and win over entries of the same
    // name.
    std::unique_ptr<QProcess> Child(const QString& action, const QMap<QString, QString>& env = {})
    {
        QMap<QString, QString> all = env;
        all.insert(QStringLiteral("ER_DCO_DB"), m_db.Folder());
        all.insert(QStringLiteral("ER_DCO_ACTION"), action);
        return killharness::StartSelf(QStringLiteral("DischargeOrderReliabilityChild.Run"), all);
    }
    int Count(const QString& table)
    {
        // The table name is joined into the SQL, so pass constant names. The whole table is
        // counted, which describes one order only while a single visit has been sent.
        return m_db.Own().open(QStringLiteral("SELECT COUNT(*) FROM ") + table).Value(0).toInt();
    }
    // Notice, diagnoses, ICD rows, fees, checklist, the fee's charge.
    QList<int> Order()
    {
        // The order of these counts is that of kNothing and kWhole; a new table has to be added to
        // all three, and to the list in the revoke test.
        return {Count(QStringLiteral("STATION..tbNurseDischargeNotice")),
                Count(QStringLiteral("PATIENT_DATA..tbPatientDiagnosis")),
                Count(QStringLiteral("STATION..tbPxICDRVS")),
                Count(QStringLiteral("STATION..tbNurseProfFees")),
                Count(QStringLiteral("STATION..tbNurse_BillingCheckList")),
                Count(QStringLiteral("BILLING..tbBillOPDailyOut"))};
    }
    // Sends the order in a child that is not killed, waiting up to two minutes. A failed ASSERT
    // leaves this helper and not the calling test.
    void SendWhole()
    {
        std::unique_ptr<QProcess> send = Child(QStringLiteral("send"));
        ASSERT_TRUE(send->waitForFinished(120000));
        ASSERT_EQ(send->exitCode(), 0) << send->readAll().toStdString();
    }

    TestDb m_db;
};

const QList<int> kNothing{0, 0, 0, 0, 0, 0};
// One notice, nine diagnoses with nine ICD rows, two fees (one in each filled grid), one checklist
// item and one charge, as SentOrder builds them.
const QList<int> kWhole{1, 9, 9, 2, 1, 1};

TEST_F(DischargeOrderReliability, ASendKilledAtAnyPointLeavesNoOrder)
{
    const auto start = [this](const QMap<QString, QString>& env) { return Child(QStringLiteral("send"), env); };
    // At each named point the process ends and the tables must be empty, even at "erfee", so
    // nothing the send writes may be committed before the last of these points.
    killharness::KillAtPoints(m_db.Conn(),
                              {QStringLiteral("diagnoses"), QStringLiteral("fees"), QStringLiteral("notice"),
                               QStringLiteral("erfee")},
                              start,
                              [this](const QString&) { EXPECT_EQ(Order(), kNothing); });
    // An undisturbed send afterwards shows that the killed ones left nothing behind that blocks or
    // doubles the order.
    SendWhole();
    EXPECT_EQ(Order(), kWhole);
}

TEST_F(DischargeOrderReliability, AKillInsideTheCommitLeavesTheOrderWholeOrAbsent)
{
    // A kill inside the commit may leave the order whole, and a second send of that visit would
    // then be refused. Each child therefore takes an unsent visit.
    const auto start = [this](const QMap<QString, QString>& env) { return Child(QStringLiteral("next"), env); };
    const auto check = [this]() -> QString {
        // Every visit with a notice has all of its order; none has a part of one.
        const int torn = m_db.Conn()
                             .open(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbOutPatient O WHERE "
                                                  "(SELECT COUNT(*) FROM STATION..tbNurseDischargeNotice N WHERE "
                                                  "N.IDNUM = O.IDNum) * 9 <> (SELECT COUNT(*) FROM "
                                                  "STATION..tbPxICDRVS X WHERE X.IDNUM = O.IDNum)"))
                             .Value(0)
                             .toInt();
        return torn == 0 ? QString() : QStringLiteral("half an order");
    };
    const killharness::Outcome outcome = killharness::Run(m_db.Conn(), killharness::Trials(4), start, check);
    // Without at least one real kill the check above would have proved nothing.
    EXPECT_GT(outcome.kills, 0);
}

TEST_F(DischargeOrderReliability, TwoWorkstationsSendingOneOrderWriteItOnce)
{
    // Both children are started before either is waited for, so that their sends can overlap.
    std::unique_ptr<QProcess> a = Child(QStringLiteral("send"));
    std::unique_ptr<QProcess> b = Child(QStringLiteral("send"));
    QString outputs;
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0);
        outputs += QString::fromLocal8Bit(p->readAll());
    }
    // Either child may win, so the outputs are joined first and the words counted, whichever
    // process printed them.
    EXPECT_EQ(outputs.count(QStringLiteral("SENT")), 1) << outputs.toStdString();
    EXPECT_EQ(outputs.count(QStringLiteral("REFUSED")), 1);
    // The refused child must have written nothing; a second set of rows would double these counts.
    EXPECT_EQ(Order(), kWhole);
}

TEST_F(DischargeOrderReliability, ARevokeKilledMidwayKeepsFeesAndOrderTogether)
{
    SendWhole();
    const auto start = [this](const QMap<QString, QString>& env) { return Child(QStringLiteral("revoke"), env); };
    // A revoke ended at either point must leave the sent order as it was, which holds only while
    // the deletions and the notice's removal are committed together.
    killharness::KillAtPoints(m_db.Conn(), {QStringLiteral("deleted"), QStringLiteral("revoked")}, start,
                              [this](const QString&) { EXPECT_EQ(Order(), kWhole); });
    std::unique_ptr<QProcess> revoke = Child(QStringLiteral("revoke"));
    ASSERT_TRUE(revoke->waitForFinished(120000));
    ASSERT_EQ(revoke->exitCode(), 0);
    // The order and its data gone together; the checklist and the fee are billing's.
    EXPECT_EQ(Order(), (QList<int>{0, 0, 0, 0, 1, 1}));
}

} // namespace
