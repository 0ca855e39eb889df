/*
 * Checks the rules behind an operation record without its window: the time chain and its first
 * broken link, the category codes, and the save, reset and tag on the fixture's database. Each
 * chain case changes a fresh copy of one good chain. The save cases start from Entries(), pass 0
 * for a new row or a known number for an existing one, and read the result back by SQL or through
 * the load procedure. Where a save has to fail, the row count before and after shows that nothing
 * stayed behind.
 */
#include "ORFixture.h"

#include "db/DbError.h"
#include "db/ProcedureCatalogue.h"
#include "operating_room/OperationRecord.h"

#include <gtest/gtest.h>

using namespace operating_room;

namespace {

QTime At(int h, int m, int s = 0)
{
    return QTime(h, m, s);
}

// Patient in 09:00, anaesthesia 09:10, cutting 09:20, closing 09:50, done 09:55, out 10:05, all on
// 10 March.
TimeChain GoodChain()
{
    const QDate day(2026, 3, 10);
    return {{day, At(9, 0)}, {day, At(9, 10)}, {day, At(9, 20)}, {day, At(9, 50)}, {day, At(9, 55)}, {day, At(10, 5)}};
}

// One change to the good chain and the message it must bring; an empty message means the chain is
// accepted. The flag anesthesiaDone tells the check whether the anesthesia-done moment takes part
// at all.
struct ChainCase
{
    const char* name;
    std::function<void(TimeChain&)> change;
    bool anesthesiaDone;
    QString message;
};

using TimeChainTest = ::testing::TestWithParam<ChainCase>;

TEST_P(TimeChainTest, GivesTheFirstBrokenLink)
{
    // A new good chain for each case, so one case's change cannot reach the next.
    TimeChain chain = GoodChain();
    GetParam().change(chain);
    EXPECT_EQ(TimeChainProblem(chain, GetParam().anesthesiaDone), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Moments,
    TimeChainTest,
    ::testing::Values(
        ChainCase{"whole", [](TimeChain&) {}, false, ""},
        ChainCase{"wholeWithDone", [](TimeChain&) {}, true, ""},
        ChainCase{"anesthesiaAtTimeInToTheSecond",
                  [](TimeChain& c) { c.anesthesia.time = c.patientIn.time; },
                  false,
                  "Anesthesia time must not be the same or earlier than Patient Time In."},
        ChainCase{"oneInTheAfternoonAfterElevenInTheMorning",
                  [](TimeChain& c) {
                      // One in the afternoon comes after eleven in the morning only when the times
                      // are compared as clock times. Compared as twelve-hour text, "01:00" would
                      // sort before "11:00" and this whole chain would be refused.
                      c.patientIn.time = At(11, 0);
                      c.anesthesia.time = At(13, 0);
                      c.cutting.time = At(13, 10);
                      c.closing.time = At(13, 40);
                      c.anesthesiaDone.time = At(13, 45);
                      c.patientOut.time = At(14, 0);
                  },
                  false,
                  ""},
        ChainCase{"cuttingBeforeAnesthesia",
                  [](TimeChain& c) { c.cutting.time = At(9, 5); },
                  false,
                  "Cutting time must not be the same or earlier than Anesthesia Time."},
        ChainCase{"closingAtCutting",
                  [](TimeChain& c) { c.closing = c.cutting; },
                  false,
                  "Closing time must not be the same or earlier than Cutting Time."},
        ChainCase{"cuttingOnTheNextDayPasses",
                  [](TimeChain& c) {
                      // Cutting at 00:05 is earlier on the clock than anesthesia at 09:10, yet
                      // passes because the day counts first. The anesthesia-done moment stays on
                      // 10 March, before the closing, which does no harm while its flag is false.
                      c.cutting = {QDate(2026, 3, 11), At(0, 5)};
                      c.closing = {QDate(2026, 3, 11), At(0, 50)};
                      c.patientOut = {QDate(2026, 3, 11), At(1, 0)};
                  },
                  false,
                  ""},
        ChainCase{"doneBeforeClosing",
                  [](TimeChain& c) { c.anesthesiaDone.time = At(9, 45); },
                  true,
                  "Anesthesia Done Time must not be the same or earlier than Closing Time."},
        ChainCase{"outBeforeDone",
                  [](TimeChain& c) { c.patientOut.time = At(9, 52); },
                  true,
                  "Patient Time Out must not be the same or earlier than Anesthesia Done Time."},
        ChainCase{"doneIgnoredWithoutTheSetting",
                  [](TimeChain& c) { c.anesthesiaDone.time = At(8, 0); },
                  false,
                  ""},
        ChainCase{"outAtClosing",
                  [](TimeChain& c) { c.patientOut = c.closing; },
                  false,
                  "Patient Time Out must not be the same or earlier than Closing Time."}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(OperationCodes, CategoriesMapBothWaysAndFromUnits)
{
    EXPECT_EQ(CategoryCode(QStringLiteral("Medium")), QStringLiteral("1"));
    EXPECT_EQ(CategoryCode(QStringLiteral("Minor")), QStringLiteral("2"));
    EXPECT_EQ(CategoryCode(QStringLiteral("Major")), QStringLiteral("3"));
    EXPECT_EQ(CategoryCode(QStringLiteral("Open Heart")), QStringLiteral("4"));
    // An empty category has an empty code, and an unknown code such as "5" below has an empty
    // category; neither falls back to a real one.
    EXPECT_EQ(CategoryCode(QString()), QString());
    EXPECT_EQ(CategoryOfCode(QStringLiteral("1")), QStringLiteral("Medium"));
    EXPECT_EQ(CategoryOfCode(QStringLiteral("2")), QStringLiteral("Minor"));
    EXPECT_EQ(CategoryOfCode(QStringLiteral("5")), QString());
    // The limits from both sides: 30 is still Minor, 31 to 80 is Medium, 81 is Major. A value
    // between two ranges, such as 30.5, belongs to none and gives an empty category, as does a
    // null unit.
    const std::pair<QVariant, QString> units[] = {{30, QStringLiteral("Minor")},
                                                  {31, QStringLiteral("Medium")},
                                                  {80, QStringLiteral("Medium")},
                                                  {81, QStringLiteral("Major")},
                                                  {30.5, QString()},
                                                  {QVariant(), QString()}};
    for (const auto& [unit, category] : units)
        EXPECT_EQ(CategoryOfUnit(unit), category) << unit.toString().toStdString();
    // The first argument leaves out Open Heart and the second Medium; Major and Minor stay in all
    // three lists.
    EXPECT_EQ(CategoryList(true, true), (QStringList{"Major", "Minor"}));
    EXPECT_EQ(CategoryList(false, true), (QStringList{"Major", "Minor", "Open Heart"}));
    EXPECT_EQ(CategoryList(true, false), (QStringList{"Major", "Medium", "Minor"}));
}

// A whole record of DELA PAZ's ER visit.
OperationEntries Entries()
{
    OperationEntries e;
    e.hospNum = QStringLiteral("10001");
    e.idNum = QStringLiteral("240001B");
    e.userId = QStringLiteral("N1001");
    e.patientKind = QStringLiteral("O");
    e.stationId = QStringLiteral("ER");
    e.refNum = QString();
    e.entered = QDateTime(QDate(2026, 3, 10), At(10, 30));
    e.surgeons = {QStringLiteral("D0102"), QString(), QString()};
    // The empty second place is deliberate: the third nurse has to come back as the third, not
    // move up into the gap.
    e.scrubNurses = {QStringLiteral("OR103"), QString(), QStringLiteral("OR101")};
    e.circulatingNurses = {QStringLiteral("OR104"), QString()};
    e.anesthesiologist = QStringLiteral("D0101");
    e.anesthesia = QStringLiteral("GENERAL ANESTHESIA");
    e.chain = GoodChain();
    e.hiddenTime = At(10, 30);
    e.procedure = QStringLiteral("OR02");
    e.category = QStringLiteral("2");
    e.sponge = QStringLiteral("Y");
    e.notes[0] = QStringLiteral("LACERATION");
    e.notes[9] = QStringLiteral("DEBRIDED");
    e.phicCode = QStringLiteral("12001");
    e.orRoom = QStringLiteral("OR 2");
    e.rvsPoints = QStringLiteral("4");
    e.prophylaxis = QStringLiteral("CEFAZOLIN 1 G");
    return e;
}

class OperationSave : public orfixture::ORTest
{
protected:
    // A column name cannot be bound as a parameter, so it is joined into the SQL text, while the
    // number is bound. Pass only fixed column names here.
    QString Column(qlonglong number, const QString& column)
    {
        return Text(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM STATION..tbORMasterFile "
                                                                        "WHERE OperatingNum = ?"),
                    {number});
    }
    int Operations() { return Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbORMasterFile")); }
};

TEST_F(OperationSave, ANewRecordGetsTheNextNumberAndReadsBackThroughTheLoad)
{
    const int before = Operations();
    // The highest number before the save. The new number only has to be greater, so the case does
    // not depend on how many operations the database starts with.
    const qlonglong last = Text(QStringLiteral("SELECT MAX(OperatingNum) FROM STATION..tbORMasterFile")).toLongLong();
    OperationEntries e = Entries();
    const qlonglong number = SaveOperation(db.Conn(), e, 0);
    EXPECT_GT(number, last);
    EXPECT_EQ(Operations(), before + 1);
    // Read back through the load procedure rather than the table, so that the names it looks up
    // for the codes are checked too: D0102 has to come back as MONTEMAYOR, CECILIA.
    const db::Recordset rs = db.Conn().callProc(QStringLiteral("STATION..sp_Get_ORDiagnosis"),
                                                {e.hospNum, e.idNum, number});
    ASSERT_FALSE(rs.IsEmpty());
    EXPECT_EQ(rs.Text(QStringLiteral("SurgeonID1")), QStringLiteral("D0102"));
    EXPECT_EQ(rs.Text(QStringLiteral("Surgeon1")), QStringLiteral("MONTEMAYOR, CECILIA"));
    EXPECT_EQ(rs.Text(QStringLiteral("Nurse3Name")), QStringLiteral("BERNARDO, CARMELITA AQUINO"));
    EXPECT_EQ(rs.Text(QStringLiteral("Procedures")), QStringLiteral("WOUND DEBRIDEMENT"));
    EXPECT_EQ(rs.Text(QStringLiteral("PatientIn")).trimmed(), QStringLiteral("09:00:00 AM"));
    EXPECT_EQ(rs.Text(QStringLiteral("AnesthesiaDate")), QStringLiteral("03/10/2026"));
    EXPECT_EQ(rs.Text(QStringLiteral("Category")), QStringLiteral("2"));
    EXPECT_EQ(rs.Text(QStringLiteral("Prophylaxis")), QStringLiteral("CEFAZOLIN 1 G"));
    EXPECT_EQ(rs.Text(QStringLiteral("SpecificDesc")), QStringLiteral("DEBRIDED"));
    EXPECT_EQ(rs.Text(QStringLiteral("Unit")), QStringLiteral("4"));
    // Without the anaesthesia record the arrival place is not written at all.
    EXPECT_EQ(rs.Text(QStringLiteral("PostOPTO")), QString());

    // Saved again under its number, the same row changes.
    e.remarks = QStringLiteral("SECOND SAVE");
    // This flag is what lets the arrival place be written: the first save left PostOPTO empty, and
    // after this one it holds "5".
    e.anesthesiaRecordShown = true;
    EXPECT_EQ(SaveOperation(db.Conn(), e, number), number);
    EXPECT_EQ(Operations(), before + 1);
    EXPECT_EQ(Column(number, QStringLiteral("Remarks")), QStringLiteral("SECOND SAVE"));
    EXPECT_EQ(Column(number, QStringLiteral("PostOPTO")), QStringLiteral("5"));
}

TEST_F(OperationSave, LongTextsWithApostrophesAreStoredAsTyped)
{
    OperationEntries e = Entries();
    // 1990 letters and the nine characters of "O'Brien's" make 1999. The apostrophes stand at the
    // very end, so a text cut short or an apostrophe doubled on the way would both show.
    const QString longText = QString(1990, u'x') + QStringLiteral("O'Brien's");
    e.remarks = longText;
    e.notes[4] = longText;
    e.otherSurgeons = QStringLiteral("DR. D'ANGELO");
    const qlonglong number = SaveOperation(db.Conn(), e, 0);
    EXPECT_EQ(Column(number, QStringLiteral("Remarks")), longText);
    EXPECT_EQ(Column(number, QStringLiteral("meds")), longText);
    EXPECT_EQ(Column(number, QStringLiteral("OtherSurgeons")), QStringLiteral("DR. D'ANGELO"));
}

TEST_F(OperationSave, AFailingColumnUpdateUndoesTheWholeSave)
{
    Setting(QStringLiteral("ORShowCompleteInc"));
    // The trigger lets the insert through and fails the later update that sets Sutures. ABORT
    // undoes just that one statement, so the row inserted before it disappears only if the save
    // rolls back its whole transaction.
    db.Exec(QStringLiteral("CREATE TRIGGER main.trg_NoSutures BEFORE UPDATE OF Sutures ON tbORMasterFile "
                           "BEGIN SELECT RAISE(ABORT, 'Sutures refused'); END"));
    const int before = Operations();
    OperationEntries e = Entries();
    e.completeIncomplete = true;
    EXPECT_THROW(SaveOperation(db.Conn(), e, 0), db::DbError);
    EXPECT_EQ(Operations(), before);
    // A transaction left open would swallow the next save on this connection, so the failed one
    // must have ended its own.
    EXPECT_FALSE(db.Conn().InTransaction());
}

TEST_F(OperationSave, ANewRecordNotFoundAfterTheCallRollsBack)
{
    // A save procedure that writes the row under another user: the read-back finds nothing.
    const db::ProcFn original = *db::FindProcedure(QStringLiteral("STATION..sp_Save_ORDiagnosis"));
    // The real procedure is copied first, so the wrapper can still call it once its entry is
    // replaced. Changing argument 3, the user, makes the row real but impossible to find for the
    // read-back that looks for the saving user.
    db::RegisterProcedure(QStringLiteral("STATION..sp_Save_ORDiagnosis"),
                          [original](db::Connection& conn, db::ProcCall& call) {
                              call.args[3] = QStringLiteral("SOMEONE");
                              return original(conn, call);
                          });
    const int before = Operations();
    EXPECT_THROW(SaveOperation(db.Conn(), Entries(), 0), db::DbError);
    // Put back before the checks below, so that they and later cases meet the real procedure.
    // EXPECT_THROW does not leave the test when it fails, so this line is reached either way.
    db::RegisterProcedure(QStringLiteral("STATION..sp_Save_ORDiagnosis"), original, 47);
    EXPECT_EQ(Operations(), before);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbORMasterFile WHERE OperatingNum = 0")), 0);
}

TEST_F(OperationSave, OnlyAnOptionalColumnTheServerLacksIsSkipped)
{
    // With column checking on, a missing SpecificDesc is passed over and the other optional
    // column, Prophylaxis, is still written.
    Setting(QStringLiteral("EREnableColumnChecking"));
    db.Exec(QStringLiteral("ALTER TABLE main.tbORMasterFile DROP COLUMN SpecificDesc"));
    const qlonglong number = SaveOperation(db.Conn(), Entries(), 0);
    EXPECT_EQ(Column(number, QStringLiteral("Prophylaxis")), QStringLiteral("CEFAZOLIN 1 G"));
    const db::Recordset rs = db.Conn().callProc(QStringLiteral("STATION..sp_Get_ORDiagnosis"),
                                                {QStringLiteral("10001"), QStringLiteral("240001B"), number});
    EXPECT_FALSE(rs.HasField(QStringLiteral("SpecificDesc")));

    // A column every site has is never skipped: its absence fails the save.
    db.Exec(QStringLiteral("ALTER TABLE main.tbORMasterFile DROP COLUMN ClosingDate"));
    // Counted again here, because the first save of this case did add a row.
    const int before = Operations();
    EXPECT_THROW(SaveOperation(db.Conn(), Entries(), 0), db::DbError);
    EXPECT_EQ(Operations(), before);
}

TEST_F(OperationSave, ResetDeletesTheRecordAndLogsTheReasonUnderTheOperatingRoom)
{
    const qlonglong number = SaveOperation(db.Conn(), Entries(), 0);
    ResetOperation(db.Conn(), number, QStringLiteral("240001B"), QStringLiteral("WRONG PATIENT"), QStringLiteral("N1001"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbORMasterFile WHERE OperatingNum = ?"), {number}), 0);
    // The newest log row is the one with the highest rowid. The record was saved for station ER,
    // yet its reset is logged under OR, with the reason after a fixed prefix.
    EXPECT_EQ(Text(QStringLiteral("SELECT Remarks || '|' || StationID || '|' || UserID FROM STATION..tbStationLogs "
                                  "WHERE Idnum = '240001B' ORDER BY rowid DESC LIMIT 1")),
              QStringLiteral("RESET OR CHART: WRONG PATIENT|OR|N1001"));
}

TEST_F(OperationSave, ATagReplacesTheVisitsEarlierTagsAndKeepsTheRemarksAsTyped)
{
    // Two earlier tags, so that a replacement which removes just one of them would leave two rows
    // and fail the count.
    db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbERForOR (IDNum, Transdate, Remarks, UserID) VALUES "
                           "('240001B', '2026-01-01', 'OLD ONE', 'N1'), ('240001B', '2026-01-02', 'OLD TWO', 'N1')"));
    // The blanks at both ends and the apostrophes must reach the table unchanged: the text is
    // neither trimmed nor altered.
    TagForOperation(db.Conn(), QStringLiteral("240001B"), QStringLiteral("  FOR O'NEIL'S DEBRIDEMENT "), QStringLiteral("N1001"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbERForOR WHERE IDNum = '240001B'")), 1);
    EXPECT_EQ(Text(QStringLiteral("SELECT Remarks || '|' || UserID FROM PATIENT_DATA..tbERForOR WHERE IDNum = '240001B'")),
              QStringLiteral("  FOR O'NEIL'S DEBRIDEMENT |N1001"));
}

} // namespace
