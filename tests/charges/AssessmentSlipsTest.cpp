// Assessment slips: the status of a listed line, slip numbers, the save of one slip in one piece,
// the revoke guard, and two processes saving and revoking at once, or one killed inside a save.
#include "KillChecks.h"
#include "charges/AssessmentSlips.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "foundation/Globals.h"
#include "foundation/clsParameters.h"
#include "suite/db/EmbeddedDatabase.h"
#include "support/KillHarness.h"
#include "support/TestDb.h"

#include <QProcess>

#include <cstdio>

#include <gtest/gtest.h>

namespace {

using charges::AssessmentLine;
using charges::AssessmentSlip;
using charges::AssessmentState;
using charges::SlipNumbering;

// Fills only the four fields that the lines here share. The PSI fields keep their defaults, so an
// oxygen line needs them set afterwards. The amount is a QString because one caller computes it in
// a loop.
AssessmentLine Ln(const char* dept, const char* item, const char* quantity, const QString& amount)
{
    AssessmentLine line;
    line.dept = QLatin1String(dept);
    line.item = QLatin1String(item);
    line.quantity = QLatin1String(quantity);
    line.amount = amount;
    return line;
}

TEST(AssessmentStatus, ClassifiesTrimmedUpperCasedStatuses)
{
    // The rows pin where trimming applies. " Revoked " still counts as revoked, but " OR-1" with
    // its leading blank is unpaid, while "or-1234" is paid. The receipt prefix is therefore
    // matched in any case, but only at the very start of the text as stored; "X-OR" fails for the
    // same reason.
    const struct
    {
        const char* status;
        AssessmentState state;
    } cases[] = {
        {"REVOKED", AssessmentState::Revoked}, {"revoked", AssessmentState::Revoked},
        {" Revoked ", AssessmentState::Revoked}, {"GIVEN", AssessmentState::Paid},
        {"Given ", AssessmentState::Paid},     {"or-1234", AssessmentState::Paid},
        {"OR1234", AssessmentState::Paid},     {" OR-1", AssessmentState::Unpaid},
        {"UNPAID", AssessmentState::Unpaid},   {"", AssessmentState::Unpaid},
        {"X-OR", AssessmentState::Unpaid},
    };
    for (const auto& c : cases)
        EXPECT_EQ(charges::ClassifyAssessmentStatus(QString::fromLatin1(c.status)), c.state) << c.status;
    // The refusal text doubles as the answer: an empty string means the line may be revoked. The
    // wording depends on the class of the status, so "revoked" and "Given " are enough to reach
    // both messages without exact spelling.
    EXPECT_EQ(charges::RevokeRefusal(QStringLiteral("revoked"), QStringLiteral("ECG")),
              QStringLiteral("Can't revoke ECG. It was previously REVOKED."));
    EXPECT_EQ(charges::RevokeRefusal(QStringLiteral("Given "), QStringLiteral("ECG")),
              QStringLiteral("Can't revoke ECG. It was already PROCESSED by the CASHIER."));
    EXPECT_TRUE(charges::RevokeRefusal(QStringLiteral("UNPAID"), QStringLiteral("ECG")).isEmpty());
}

// Google Test builds a new fixture object for every test, so each one starts from a fresh TestDb
// with the counters at 5120/51/41/123 and no slips of its own making. Expected numbers and line
// keys in the tests rely on that start.
class AssessmentSave : public ::testing::Test
{
protected:
    void SetUp() override
    {
        foundation::SetSharedConnection(&db.Conn());
        // The four counters start at clearly different values, so a slip number or a counter
        // string shows at once which of them a save used.
        db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbERChargeSlip (ChargeSlip, IChargeSlip, OChargeSlip, AssessNum) "
                               "VALUES (5120, 51, 41, 123)"));
        db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, LocationID) VALUES "
                               "('PH', 'PHARMACY', '20'), ('OX', 'OXYGEN', ''), ('ER', 'ER', '')"));
        // These item names are what a saved line must carry as its description. The slip itself
        // holds only the codes M001 and OX02, so the text has to come from these tables.
        db.Exec(QStringLiteral("INSERT INTO INVENTORY..tbInvMaster (ItemID, DrugName) VALUES ('M001', 'PARACETAMOL')"));
        db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherSectionID, OtherRevenueID, OtherRevenue) "
                               "VALUES ('OX', 'OX02', 'OXYGEN TANK'), ('ER', '5914', 'ER FEE')"));
    }
    // The shared pointer refers to the db member, which is destroyed after this call. Left set, it
    // would dangle into the next test.
    void TearDown() override { foundation::SetSharedConnection(nullptr); }

    // A slip with one plain line and one oxygen line, so that a save has to write to the oxygen
    // table as well. The figures agree with each other: 2000 down to 1750 PSI is the quantity 250,
    // and 2 tablets for 10 give a unit price of 5. The apostrophe in the name would break any SQL
    // that pasted it in unquoted.
    static AssessmentSlip Slip(const QString& idNum)
    {
        AssessmentSlip slip;
        slip.hospNum = QStringLiteral("10003");
        slip.idNum = idNum;
        slip.patientName = QStringLiteral("O'HARA, LIGAYA");
        slip.when = QDateTime(QDate(2026, 3, 1), QTime(9, 30));
        slip.userId = QStringLiteral("N1001");
        AssessmentLine drug = Ln("PH", "M001", "2", QStringLiteral("10"));
        AssessmentLine oxygen = Ln("OX", "OX02", "250", QStringLiteral("500"));
        oxygen.psiOxygen = true;
        oxygen.psiInitial = QStringLiteral("2000");
        oxygen.psiLast = QStringLiteral("1750");
        oxygen.psiTank = QStringLiteral("7");
        slip.lines = {drug, oxygen};
        return slip;
    }
    // Gives all four counters as one string in the order ChargeSlip, IChargeSlip, OChargeSlip,
    // AssessNum, for example "5120/51/41/123". One comparison then checks both that the right
    // counter moved and that the other three stood still.
    QString Counter()
    {
        const db::Recordset rs = db.Own().open(
            QStringLiteral("SELECT ChargeSlip, IChargeSlip, OChargeSlip, AssessNum FROM PATIENT_DATA..tbERChargeSlip"));
        return QStringLiteral("%1/%2/%3/%4").arg(rs.Value(0).toInt()).arg(rs.Value(1).toInt()).arg(rs.Value(2).toInt()).arg(rs.Value(3).toInt());
    }
    // Reads the first column of the first row, so the query must return a row; COUNT(*) does so
    // even on an empty table.
    int Count(const QString& sql) { return db.Own().open(sql).Value(0).toInt(); }

    TestDb db;
};

TEST_F(AssessmentSave, NumbersBySettingsAndAdvancesOnlyItsCounter)
{
    // The rows share one database and run in order, each starting from the counters the row before
    // left, so they can't be reordered or dropped alone. The number uses the counter's value
    // before it advances: the first row takes 123 and leaves 124, and the second pads 124 to
    // ER000124. In BIR form, visit 240003B draws on OChargeSlip (41 becomes ER1 plus 0000041),
    // while 11111 draws on IChargeSlip (51 becomes ER251). CASH gets C5120T from ChargeSlip.
    const struct
    {
        const char* idNum;
        SlipNumbering::Source source;
        bool bir;
        const char* mask;
        const char* number;
        const char* counter;
    } cases[] = {
        {"240003B", SlipNumbering::Source::AssessNum, false, "", "ER123", "5120/51/41/124"},
        {"240003B", SlipNumbering::Source::AssessNum, false, "000000", "ER000124", "5120/51/41/125"},
        {"240003B", SlipNumbering::Source::ChargeSlip, true, "0000000", "ER10000041", "5120/51/42/125"},
        {"11111", SlipNumbering::Source::ChargeSlip, true, "", "ER251", "5120/52/42/125"},
        {"CASH", SlipNumbering::Source::ChargeSlip, false, "", "C5120T", "5121/52/42/125"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        SlipNumbering numbering;
        numbering.source = c.source;
        numbering.chargeForm.bir = c.bir;
        numbering.chargeForm.birMask = QString::fromLatin1(c.mask);
        // The plain mask is filled only outside the BIR form. The BIR row with seven zeros
        // therefore gets its padding from birMask alone, and would come out unpadded if the number
        // were built with the other field.
        if (!c.bir)
            numbering.mask = QString::fromLatin1(c.mask);
        EXPECT_EQ(charges::SaveAssessmentSlip(db.Conn(), Slip(QString::fromLatin1(c.idNum)), numbering),
                  QString::fromLatin1(c.number));
        EXPECT_EQ(Counter(), QString::fromLatin1(c.counter));
    }
}

TEST_F(AssessmentSave, StoresTheLinesTheOxygenRecordAndTheSlipsOwnPrintRows)
{
    const QString first = charges::SaveAssessmentSlip(db.Conn(), Slip(QStringLiteral("240003B")), {});
    // A second slip for another visit is saved before anything is read, so the checks below see
    // the first slip as a later save has left it.
    const QString second = charges::SaveAssessmentSlip(db.Conn(), Slip(QStringLiteral("240004B")), {});
    const db::Recordset rs = db.Own().open(QStringLiteral(
        "SELECT AssessNum, AssessType, RevenueID, ItemID, Description, Quantity, UnitPrice, Amount, PatientName "
        "FROM BILLING..tbCashAssessment WHERE idnum = '240003B' ORDER BY AssessID"));
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.Rows()[0].at(0).toString(), first);
    EXPECT_EQ(rs.Rows()[0].at(1).toString(), QStringLiteral("C"));
    EXPECT_EQ(rs.Rows()[0].at(4).toString(), QStringLiteral("PARACETAMOL"));
    // No unit price is handed in; it is derived from the line as amount 10 over quantity 2.
    EXPECT_DOUBLE_EQ(rs.Rows()[0].at(6).toDouble(), 5);
    EXPECT_EQ(rs.Rows()[1].at(4).toString(), QStringLiteral("OXYGEN TANK"));
    EXPECT_EQ(rs.Rows()[0].at(8).toString(), QStringLiteral("O'HARA, LIGAYA")); // bound, apostrophe and all
    // The oxygen record is tied to its slip by the slip number, and both readings and the tank
    // must match what the oxygen line carried.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbOxygenMonitoring WHERE ChargeSlip = '") + first +
                    QStringLiteral("' AND InitialReading = 2000 AND LastReading = 1750 AND TankNum = '7'")),
              1);
    // Each slip keeps its own print rows: the second save did not empty the first's.
    for (const QString& slip : {first, second})
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbERAssessPrint WHERE AssessNum = '") + slip +
                        u'\''),
                  2);
}

TEST_F(AssessmentSave, AFailingLineOrAMissingCounterLeavesNothing)
{
    AssessmentSlip slip = Slip(QStringLiteral("240003B"));
    // Only the second line is bad. The drug line ahead of it is valid by itself, so an empty table
    // afterwards shows that a slip is never stored in part.
    slip.lines[1].quantity = QStringLiteral("1/2"); // the line procedure refuses it
    EXPECT_THROW(charges::SaveAssessmentSlip(db.Conn(), slip, {}), db::DbError);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbCashAssessment")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbOxygenMonitoring")), 0);
    // A failed save uses up no number: AssessNum is still 123, and the next slip can take it.
    EXPECT_EQ(Counter(), QStringLiteral("5120/51/41/123"));

    // Without the counter row there is nothing to number from. The save must throw and store no
    // lines, not make up a number.
    db.Exec(QStringLiteral("DELETE FROM PATIENT_DATA..tbERChargeSlip"));
    EXPECT_THROW(charges::SaveAssessmentSlip(db.Conn(), Slip(QStringLiteral("240003B")), {}), db::DbError);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbCashAssessment")), 0);
}

TEST_F(AssessmentSave, RevokeChangesOnlyUnpaidLinesOfTheVisit)
{
    charges::SaveAssessmentSlip(db.Conn(), Slip(QStringLiteral("240003B")), {});
    // A receipt number is what makes the oxygen line paid. The drug line, AssessID 1, stays unpaid
    // and is the only one of the two that may be revoked.
    db.Exec(QStringLiteral("UPDATE BILLING..tbCashAssessment SET ORNumber = 'OR-55' WHERE ItemID = 'OX02'"));
    // 502 characters with an apostrophe near the end. The comparison with the stored reason
    // further down fails if the text is cut short or its quote is mangled.
    const QString reason = QString(500, u'x') + QStringLiteral("'s");
    // The paid line and another visit's key are passed over; the unpaid line is revoked once.
    EXPECT_EQ(charges::RevokeAssessmentLines(db.Conn(), QStringLiteral("240003B"), {QStringLiteral("1"), QStringLiteral("2")},
                                             QStringLiteral("N1002"), reason),
              1);
    EXPECT_EQ(charges::RevokeAssessmentLines(db.Conn(), QStringLiteral("240004B"), {QStringLiteral("1")},
                                             QStringLiteral("N1002"), reason),
              0);
    // The return value counts the lines changed by this call, so repeating a revoke gives 0 and
    // not an error.
    EXPECT_EQ(charges::RevokeAssessmentLines(db.Conn(), QStringLiteral("240003B"), {QStringLiteral("1")},
                                             QStringLiteral("N1002"), reason),
              0);
    const db::Recordset rs = db.Own().open(
        QStringLiteral("SELECT RecordStatus, RevokeBy, RevokeReason FROM BILLING..tbCashAssessment WHERE AssessID = 1"));
    EXPECT_EQ(rs.Value(0).toString(), QStringLiteral("R"));
    EXPECT_EQ(rs.Value(2).toString(), reason);
    // The one line left without a status is the paid oxygen line, which the revoke passed over.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbCashAssessment WHERE COALESCE(RecordStatus,'') = ''")), 1);
}

// Reliability ------------------------------------------------------------------------------------

// The child's side: saves ER_SAVE_COUNT slips (ER_SAVE_BIR: in the BIR form) on the database in
// ER_SAVE_DB, or revokes line 1 (ER_REVOKE), or stops at the kill harness's point in the first save.
TEST(AssessmentReliabilityChild, Save)
{
    // In an ordinary run no database comes back and the test skips itself. It does its work only
    // when a parent test starts this same program with ER_SAVE_DB set.
    std::unique_ptr<db::Connection> conn = killharness::OpenChildDatabase("ER_SAVE_DB");
    if (!conn)
        GTEST_SKIP() << "run by the reliability tests only";
    // The value of ER_REVOKE is the user the revoke is recorded under, which lets two children act
    // as different people on the same line.
    if (qEnvironmentVariableIsSet("ER_REVOKE")) {
        const int changed = charges::RevokeAssessmentLines(*conn, QStringLiteral("240003B"), {QStringLiteral("1")},
                                                           QString::fromLocal8Bit(qgetenv("ER_REVOKE")), QStringLiteral("TWICE"));
        // The parent searches the child's output for this exact text, so the wording must change
        // in both places.
        std::printf("revoked %d\n", changed);
    } else {
        SlipNumbering numbering;
        if (qEnvironmentVariableIsSet("ER_SAVE_BIR")) {
            numbering.source = SlipNumbering::Source::ChargeSlip;
            numbering.chargeForm.bir = true;
        }
        // A missing or unreadable count gives 0: the loop is passed over and the child ends
        // without saving.
        const int count = qEnvironmentVariableIntValue("ER_SAVE_COUNT");
        const QString visit = QString::fromLocal8Bit(qgetenv("ER_SAVE_VISIT"));
        for (int i = 0; i < count; ++i) {
            AssessmentSlip slip;
            slip.hospNum = QStringLiteral("1");
            slip.idNum = visit;
            slip.patientName = QStringLiteral("LOAD");
            slip.when = QDateTime(QDate(2026, 3, 1), QTime(9, 30));
            slip.userId = QStringLiteral("N1001");
            AssessmentLine line = Ln("ER", "5914", "1", QString::number(i + 1));
            AssessmentLine oxygen = Ln("OX", "OX02", "250", QStringLiteral("500"));
            oxygen.psiOxygen = true;
            oxygen.psiInitial = QStringLiteral("2000");
            oxygen.psiLast = QStringLiteral("1750");
            oxygen.psiTank = QStringLiteral("7");
            // Three lines per slip, two of them alike, so a save that merged equal lines would be
            // noticed. The parent's checks expect exactly three lines; change the two together.
            slip.lines = {line, line, oxygen};
            slip.lines[1].item = QStringLiteral("5914");
            try {
                killharness::RunSave([&] { charges::SaveAssessmentSlip(*conn, slip, numbering); });
            } catch (const std::exception& e) {
                // The exception becomes a test failure, so the child exits with a nonzero code and
                // the parent can show the message from its output.
                FAIL() << e.what();
            }
        }
    }
    // Cleared while conn is still alive, since it is destroyed when this body ends.
    db::SetSaveProbe({});
    foundation::SetSharedConnection(nullptr);
}

class AssessmentReliability : public AssessmentSave
{
protected:
    // Starts this program again, limited to the child test, on the parent's own database folder.
    // The folder is inserted last, so it replaces any ER_SAVE_DB the caller passed.
    std::unique_ptr<QProcess> Child(const QMap<QString, QString>& env)
    {
        QMap<QString, QString> all = env;
        all.insert(QStringLiteral("ER_SAVE_DB"), db.Folder());
        return killharness::StartSelf(QStringLiteral("AssessmentReliabilityChild.Save"), all);
    }
};

TEST_F(AssessmentReliability, TwoProcessesSaveDistinctSlipsEachPrintingOnlyItsLines)
{
    for (const bool bir : {false, true}) {
        SCOPED_TRACE(bir ? "BIR form" : "plain form");
        // The second round counts its slips from zero; rows left from the first would be added to
        // its total.
        db.Exec(QStringLiteral("DELETE FROM BILLING..tbCashAssessment"));
        QMap<QString, QString> env{{QStringLiteral("ER_SAVE_COUNT"), QStringLiteral("200")}};
        if (bir)
            env.insert(QStringLiteral("ER_SAVE_BIR"), QStringLiteral("1"));
        env.insert(QStringLiteral("ER_SAVE_VISIT"), QStringLiteral("1B"));
        std::unique_ptr<QProcess> a = Child(env);
        env.insert(QStringLiteral("ER_SAVE_VISIT"), QStringLiteral("2B"));
        // Both children are started before either is waited for; waiting in between would run the
        // saves one after the other and test nothing about sharing the counter.
        std::unique_ptr<QProcess> b = Child(env);
        for (QProcess* p : {a.get(), b.get()}) {
            ASSERT_TRUE(p->waitForFinished(600000));
            EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
        }
        // Two children with 200 slips each must give 400 different numbers. One number handed out
        // twice would bring the count to 399.
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT AssessNum) FROM BILLING..tbCashAssessment")), 400);
        // No number is shared by the two visits, and each slip prints its own three lines.
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM (SELECT AssessNum FROM BILLING..tbCashAssessment "
                                       "GROUP BY AssessNum HAVING COUNT(DISTINCT idnum) > 1 OR COUNT(*) <> 3)")),
                  0);
        // The join pairs every stored line with all the print rows of its slip. Grouped by line, a
        // correct slip gives three groups of three; print rows lost or doubled change the group
        // size.
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM (SELECT P.AssessNum FROM PATIENT_DATA..tbERAssessPrint P "
                                       "JOIN BILLING..tbCashAssessment A ON A.AssessNum = P.AssessNum "
                                       "GROUP BY P.AssessNum, A.AssessID HAVING COUNT(*) <> 3)")),
                  0);
    }
}

TEST_F(AssessmentReliability, TwoProcessesRevokingOneLineRevokeItOnce)
{
    // The drug line is the first row of a fresh table and so gets AssessID 1, the key both
    // children ask to revoke.
    charges::SaveAssessmentSlip(db.Conn(), Slip(QStringLiteral("240003B")), {});
    std::unique_ptr<QProcess> a = Child({{QStringLiteral("ER_REVOKE"), QStringLiteral("NA")}});
    std::unique_ptr<QProcess> b = Child({{QStringLiteral("ER_REVOKE"), QStringLiteral("NB")}});
    QString outputs;
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0);
        outputs += QString::fromLocal8Bit(p->readAll());
    }
    // Either child may win, so the outputs are joined and counted: exactly one reports a changed
    // line and the other reports none.
    EXPECT_EQ(outputs.count(QStringLiteral("revoked 1")), 1) << outputs.toStdString();
    EXPECT_EQ(outputs.count(QStringLiteral("revoked 0")), 1) << outputs.toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbCashAssessment WHERE RecordStatus = 'R'")), 1);
}

// Kills inside the commit (200 under ER_LONG_RUNS=1): all or nothing across the files, every
// slip with its three lines and no print rows of a slip not stored.
TEST_F(AssessmentReliability, KillsInsideTheCommitLeaveAllOrNothingAcrossTheFiles)
{
    // The harness passes in the settings for its kill, and these are kept. One slip per child is
    // added, so each trial concerns a single save.
    const auto start = [this](const QMap<QString, QString>& env) {
        QMap<QString, QString> all = env;
        all.insert(QStringLiteral("ER_SAVE_COUNT"), QStringLiteral("1"));
        all.insert(QStringLiteral("ER_SAVE_VISIT"), QStringLiteral("1B"));
        return Child(all);
    };
    // The 3 is the number of lines the child puts on a slip. The check reads the database through
    // the parent's connection, which outlives the killed child.
    const killharness::Outcome outcome = killharness::Run(db.Conn(), killharness::ShortOrLongTrials(4), start,
                                                          [this] { return killchecks::AssessmentFaults(db.Conn(), 3); });
    // If every save finished before its kill, the trials would have shown nothing, so at least one
    // kill must have landed.
    EXPECT_GT(outcome.kills, 0);
    std::printf("cash assessment: %d kills inside the commit, %d saves finished first\n", outcome.kills, outcome.whole);
}

TEST_F(AssessmentReliability, AKilledSaveLeavesTheSlipWholeOrAbsentAndTheCounterAsBefore)
{
    const auto start = [this](const QMap<QString, QString>& env) {
        QMap<QString, QString> all = env;
        all.insert(QStringLiteral("ER_SAVE_COUNT"), QStringLiteral("1"));
        all.insert(QStringLiteral("ER_SAVE_VISIT"), QStringLiteral("1B"));
        return Child(all);
    };
    // The child is stopped at each named point in turn, and the same checks follow every time.
    // Even at "commit" nothing may remain, and AssessNum must still be 123, so a killed save
    // neither leaves rows behind nor uses up its number.
    killharness::KillAtPoints(db.Conn(),
                              {QStringLiteral("number"), QStringLiteral("line"), QStringLiteral("oxygen"),
                               QStringLiteral("commit")},
                              start, [&](const QString&) {
                                  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbCashAssessment")), 0);
                                  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbOxygenMonitoring")), 0);
                                  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbERAssessPrint")), 0);
                                  EXPECT_EQ(Counter(), QStringLiteral("5120/51/41/123"));
                              });
}

} // namespace
