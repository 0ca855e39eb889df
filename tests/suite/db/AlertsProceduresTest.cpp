// The procedures the main window polls for its alerts: which rows make an alert, and the
// columns the alerts and their lists read.
#include "db/Connection.h"
#include "support/Rows.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace {

// Rows are dated relative to this moment, so the age of each is known exactly. At 10:30, three
// hours back is still the same day and twelve hours back is the day before.
const QDateTime kNow(QDate(2024, 5, 14), QTime(10, 30, 0));

// Gives each test a fresh database and a stopped clock. The database is a member and so is built
// before SetUp stops the clock, but the rows and calls of the tests come after it.
class AlertsProcedures : public ::testing::Test
{
protected:
    void SetUp() override { db::SetFixedClock(kNow); }
    // Lets the clock go again; otherwise later tests in the same process would go on running at
    // kNow.
    void TearDown() override { db::SetFixedClock({}); }

    db::Recordset Call(const QString& name, const db::Params& args = {}) { return m_db.Conn().callProc(name, args); }

    // An ER visit; discharged `dischargedHoursAgo` hours ago, or open when negative.
    void Visit(const QString& idNum, double dischargedHoursAgo = -1, const QString& status = QString())
    {
        // A null date marks a visit still open. Hours may be fractional, as they are turned into
        // seconds before the cast: 0.5 becomes 1800.
        const QVariant dcrDate = dischargedHoursAgo < 0
                                     ? QVariant()
                                     : QVariant(kNow.addSecs(static_cast<qint64>(-dischargedHoursAgo * 3600)));
        // Admission lies 72 hours back, so the discharges used here, at most 30 hours old, all
        // fall after it. The hospital number is "H" plus the visit number, which ties the visit to
        // the patient row below.
        rows::Visit(idNum, "H" + idNum)
            .Set(QStringLiteral("AdmDate"), kNow.addDays(-3))
            .Set(QStringLiteral("DcrDate"), dcrDate)
            .Set(QStringLiteral("RecordStatus"), status)
            .Set(QStringLiteral("UserID"), QStringLiteral("N1001"))
            .Insert(m_db.Conn());
        rows::Patient("H" + idNum, "PX" + idNum, QStringLiteral("ANA"))
            .Set(QStringLiteral("MiddleName"), QStringLiteral("CRUZ"))
            .Insert(m_db.Conn());
    }

    // Files an order dated one hour before the clock. It needs no visit row, which lets a test
    // count notices on their own.
    void Notice(const QString& idNum, const QString& status, bool cleared = false)
    {
        m_db.Exec("INSERT INTO STATION..tbNurseDischargeNotice (IDNUM, RECORDSTATUS, Noticedate, ClearDate) "
                  "VALUES (?, ?, ?, ?)",
                  {idNum, status, kNow.addSecs(-3600), cleared ? QVariant(kNow) : QVariant()});
    }

    // Reads a single number from a procedure that must answer exactly one row. The check is an
    // EXPECT because the ASSERT macros cannot be used in a function that returns a value.
    int Count(const QString& proc, const QString& field)
    {
        const db::Recordset rs = Call(proc);
        EXPECT_EQ(rs.RecordCount(), 1);
        return rs.Integer(field);
    }

    // Collects one column as text in row order, so a comparison checks both the contents and the
    // sorting. A null reads as an empty string.
    QStringList Column(const db::Recordset& rs, int column)
    {
        QStringList values;
        for (const QVariantList& row : rs.Rows())
            values << row.at(column).toString();
        return values;
    }

    TestDb m_db;
};

// The callers read a field straight away, so "none" has to be a row holding 0 and not an empty
// recordset.
TEST_F(AlertsProcedures, CountsAnswerOneRowWithZeroOnAnEmptyDatabase)
{
    EXPECT_EQ(Count("Patient_Data..GetTotalERCount", "TotalCount"), 0);
    EXPECT_EQ(Count("Patient_Data..sp_Get_ER_PatientList_For_Dcr", "TotalCount"), 0);
    EXPECT_EQ(Count("PATIENT_DATA..spER_LoadDischargeNoticeCount", "recCount"), 0);
}

// The toolbar's count and the patient list agree on who is in the ER.
TEST_F(AlertsProcedures, TotalCountFollowsTheCensusOfThePatientList)
{
    Visit("1B");
    // Twenty hours back is 14:30 on 13 May and thirty hours back is 04:30 on the same date. One is
    // counted and the other is not, so the census goes by elapsed hours and not by calendar day.
    Visit("2B", 20);     // discharged today, still on the census for a day
    Visit("3B", 30);     // discharged more than a day ago
    Visit("4B", -1, "R"); // revoked
    Visit("5B", -1, "r");
    // The patient of visit 1B also has an admission from the day before, and this must not take
    // the ER visit off the census.
    rows::Admission(QStringLiteral("2400001"), QStringLiteral("H1B"))
        .Set(QStringLiteral("AdmDate"), kNow.addDays(-1))
        .Insert(m_db.Conn());

    // Visits 1B and 2B remain. The revoked status excludes 4B and 5B in either letter case.
    EXPECT_EQ(Count("Patient_Data..GetTotalERCount", "TotalCount"), 2);
    const db::Recordset list = Call("PATIENT_DATA..sp_Get_ER_PatientList_New", {"O", "", "", ""});
    EXPECT_EQ(Column(list, 1), (QStringList{"1B", "2B"}));
}

TEST_F(AlertsProcedures, DueForDischargeCountsPatientsStillInWithASentOrder)
{
    Visit("1B");
    Notice("1B", "F");
    Visit("2B");
    Notice("2B", "P", true); // cleared, but not yet out
    Visit("3B");
    Notice("3B", "S"); // saved, not sent
    Visit("4B");
    Notice("4B", "R");
    Visit("5B", 2); // already discharged
    Notice("5B", "F");
    Visit("6B", -1, "R");
    Notice("6B", "F");
    Visit("7B");
    Notice("7B", "F");
    Notice("7B", "F"); // a second order counts the patient once

    // The three are 1B, 2B and 7B. A cleared order still counts while the patient is in, whereas a
    // saved or revoked order, a discharge or a revoked visit does not.
    EXPECT_EQ(Count("Patient_Data..sp_Get_ER_PatientList_For_Dcr", "TotalCount"), 3);
}

// No visits are stored, so the count must come from the notices alone. The status is matched
// without regard to case, which makes 1B, 2B and 3B the three counted.
TEST_F(AlertsProcedures, NoticeCountCountsSentNoticesNotYetCleared)
{
    Notice("1B", "F");
    Notice("2B", "P");
    Notice("3B", "f");
    Notice("4B", "F", true);
    Notice("5B", "S");
    Notice("6B", "R");
    Notice("7B", "Y");

    EXPECT_EQ(Count("PATIENT_DATA..spER_LoadDischargeNoticeCount", "recCount"), 3);
}

TEST_F(AlertsProcedures, DischargeInstructionsListPatientsForDischargeAndDischargedTodayWithoutASheet)
{
    Visit("1B");
    Notice("1B", "F");
    Notice("1B", "P", true); // an earlier order, cleared: the visit still shows once
    // Three hours back is 07:30 today, while 3B's twelve hours back is 22:30 yesterday. Here the
    // calendar day decides, unlike the census, which would keep both.
    Visit("2B", 3); // discharged this morning
    Notice("2B", "P", true);
    Visit("3B", 12); // discharged yesterday evening
    Visit("4B");     // no order yet
    Visit("5B");
    Notice("5B", "P");
    // Visit 5B has a sent order and would be listed, but its instructions are already written.
    m_db.Exec("INSERT INTO STATION..tbNurseDischargeInstructions (IDNum, Instructions) VALUES ('5B', 'REST')");
    Visit("6B", 1, "R");
    Visit("7B");
    Notice("7B", "S");

    const db::Recordset rs =
        Call("STATION..sp_Nurse_Get_Patient_ForDischargeInstructions_MedicationSheet", {"ER"});
    ASSERT_EQ(rs.FieldCount(), 8);
    // An ASSERT, because the lines below take rows 0 and 1 by position and would read past the end
    // of a shorter list.
    ASSERT_EQ(Column(rs, 0), (QStringList{"1B", "2B"})); // still in first
    EXPECT_EQ(Column(rs, 1), (QStringList{"H1B", "H2B"}));
    EXPECT_EQ(Column(rs, 2), (QStringList{"PX1B, ANA CRUZ", "PX2B, ANA CRUZ"}));
    // Column 3 is the discharge time, null while the patient is still in; columns 4 and 5 are the
    // times of the order and of the admission.
    EXPECT_TRUE(rs.Rows().at(0).at(3).isNull());
    EXPECT_EQ(rs.Rows().at(1).at(3).toDateTime(), kNow.addSecs(-3 * 3600));
    EXPECT_EQ(rs.Rows().at(0).at(4).toDateTime(), kNow.addSecs(-3600));
    EXPECT_EQ(rs.Rows().at(0).at(5).toDateTime(), kNow.addDays(-3));

    // The station is matched without regard to case or trailing blanks, so the same two rows come
    // back.
    EXPECT_EQ(Call("STATION..sp_Nurse_Get_Patient_ForDischargeInstructions_MedicationSheet", {"er  "}).RecordCount(),
              2);
    EXPECT_TRUE(Call("STATION..sp_Nurse_Get_Patient_ForDischargeInstructions_MedicationSheet", {"3F"}).IsEmpty());
}

// Each result differs from R1 in what should keep it off the list, except R7, which varies the
// case of the station and has a null status and must still be listed.
TEST_F(AlertsProcedures, PanicValuesListVerifiedPanicResultsOfTheERNotYetOpened)
{
    Visit("1B");
    struct Result
    {
        const char* requestNum;
        const char* station;
        int isPanic;
        bool verified;
        bool opened;
        // A null pointer is stored as NULL and "" as an empty string; both must count as not
        // cancelled.
        const char* recordStatus;
    };
    const Result results[] = {
        {"R1", "ER", 1, true, false, ""},   // listed
        {"R2", "ER", 1, true, true, ""},    // opened by the ER already
        {"R3", "ER", 0, true, false, ""},   // abnormal, not a panic value
        {"R4", "ER", 1, false, false, ""},  // not released by the laboratory
        {"R5", "3F", 1, true, false, ""},   // another station's patient
        {"R6", "ER", 1, true, false, "R"},  // cancelled
        {"R7", "er", 1, true, false, nullptr}, // listed
    };
    int minutes = 0;
    for (const Result& r : results) {
        // Each result is dated one minute after the one before, R1 at 10:31 and R7 at 10:37, so
        // the expected order R1, R7 is also the order of their dates.
        m_db.Exec("INSERT INTO LABORATORY..tbLabResults (RequestNum, ReferenceNum, HospNum, IDNum, StationID, Exam, "
                  "Result, Unit, PanicValue, IsAbnormal, IsPanic, Resultdate, VerifiedDate, ERPanicPrintDate, "
                  "RecordStatus) VALUES (?, 'CS9', 'H1B', '1B', ?, 'POTASSIUM', '6.9', 'mmol/L', '> 6.0', 1, ?, ?, ?, "
                  "?, ?)",
                  {r.requestNum,
                   r.station,
                   r.isPanic,
                   kNow.addSecs(60 * ++minutes),
                   r.verified ? QVariant(kNow) : QVariant(),
                   r.opened ? QVariant(kNow) : QVariant(),
                   r.recordStatus ? QVariant(r.recordStatus) : QVariant()});
    }

    const db::Recordset rs = Call("Station..GetLBAbnormalResult");
    ASSERT_EQ(rs.FieldCount(), 14);
    // Column 11 holds the request number. The ASSERT guards the row taken by position below.
    ASSERT_EQ(Column(rs, 11), (QStringList{"R1", "R7"}));
    const QVariantList& row = rs.Rows().at(0);
    EXPECT_EQ(row.at(0).toString(), "H1B");
    EXPECT_EQ(row.at(1).toString(), "1B");
    EXPECT_EQ(row.at(2).toString(), "PX1B");
    EXPECT_EQ(row.at(3).toString(), "ANA");
    EXPECT_EQ(row.at(4).toString(), "CRUZ");
    EXPECT_EQ(row.at(5).toString(), "CS9");
    EXPECT_EQ(row.at(6).toString(), "POTASSIUM");
    EXPECT_EQ(row.at(7).toString(), "> 6.0");
    EXPECT_EQ(row.at(8).toString(), "6.9");
    EXPECT_EQ(row.at(9).toString(), "mmol/L");
    EXPECT_EQ(row.at(10).toDateTime(), kNow.addSecs(60));
}

TEST_F(AlertsProcedures, ResultsToPrintAreTheStationsVerifiedResultsNotYetPrinted)
{
    // Adds one verified result; without a print date it is still waiting to be printed.
    const auto add = [this](const char* requestNum, const char* dept, const char* station, bool printed) {
        m_db.Exec("INSERT INTO STATION..tbNurseVerifiedResults (RequestNum, RevenueID, IDNum, StationID, TransDate, "
                  "PrintDate) VALUES (?, ?, '1B', ?, ?, ?)",
                  {requestNum, dept, station, kNow, printed ? QVariant(kNow) : QVariant()});
    };
    const QString proc = "Station..sp_Nurse_Get_ResultsAutoPrint";
    add("R1", "LB", "ER", true);
    add("R2", "HS", "ER", false); // the printing window has no heart-station list
    add("R3", "XR", "3F", false);
    // Nothing is left for the ER yet: R1 is printed, R2 is of a department left out, and R3
    // belongs to 3F.
    EXPECT_TRUE(Call(proc, {"ER"}).IsEmpty());

    add("R4", "US", "ER", false);
    EXPECT_EQ(Column(Call(proc, {"ER"}), 0), QStringList{"R4"});
    EXPECT_EQ(Column(Call(proc, {"3F"}), 0), QStringList{"R3"});
}

TEST_F(AlertsProcedures, OPDTransfersListThoseWaitingWithHospitalAndVisitNumbersInColumnsTwoAndThree)
{
    Visit("1B");
    // A null status means the patient is still waiting. The tests below give a larger minutesAgo
    // to a patient sent earlier.
    const auto send = [this](const char* opdVisit, const QVariant& status, int minutesAgo) {
        m_db.Exec("INSERT INTO STATION..tbTransferfromOPDtoER (HospNum, OPDIDNum, TransferDate, ReferringDoctor, "
                  "Status) VALUES ('H1B', ?, ?, 'DR. REYES', ?)",
                  {opdVisit, kNow.addSecs(-60 * minutesAgo), status});
    };
    // O3 is stored before O1 although it was sent later, so the expected order O1, O3 must come
    // from the transfer date, longest wait first.
    send("O3", QVariant(), 5);
    send("O1", QVariant(), 30);
    send("O2", "0", 40); // registered in the ER
    send("O4", "2", 50); // refused

    const db::Recordset rs = Call("STATION..sp_Nurse_Get_Patient_ForERAdmissionFromOPD");
    ASSERT_EQ(Column(rs, 2), (QStringList{"O1", "O3"}));
    EXPECT_EQ(Column(rs, 1), (QStringList{"H1B", "H1B"}));
    EXPECT_EQ(rs.Rows().at(0).at(3).toString(), "PX1B, ANA CRUZ");
    EXPECT_EQ(rs.Rows().at(0).at(4).toDateTime(), kNow.addSecs(-1800));
    EXPECT_EQ(rs.Rows().at(0).at(5).toString(), "DR. REYES");
}

// Every alert of the main window has something to show in the demo program.
TEST(AlertsProceduresDemo, EachAlertFindsRowsInTheDemoHospital)
{
    // Runs outside the fixture, so the clock is not stopped at kNow and the demo rows are judged
    // against the time in force when they are loaded.
    TestDb db(TestDb::Content::Demo);
    db::Connection& conn = db.Conn();
    // The counting procedures answer a row even for zero, so the number itself must be checked;
    // for the lists it is enough that they are not empty.
    EXPECT_GT(conn.callProc("Patient_Data..GetTotalERCount").Integer("TotalCount"), 0);
    EXPECT_GT(conn.callProc("PATIENT_DATA..spER_LoadDischargeNoticeCount").Integer("recCount"), 0);
    EXPECT_FALSE(conn.callProc("Station..GetLBAbnormalResult").IsEmpty());
    EXPECT_FALSE(conn.callProc("Station..sp_Nurse_Get_ResultsAutoPrint", {"ER"}).IsEmpty());
    EXPECT_FALSE(
        conn.callProc("STATION..sp_Nurse_Get_Patient_ForDischargeInstructions_MedicationSheet", {"ER"}).IsEmpty());
    EXPECT_FALSE(conn.callProc("STATION..sp_Nurse_Get_Patient_ForERAdmissionFromOPD").IsEmpty());
    EXPECT_GT(conn.callProc("Patient_Data..sp_Get_ER_PatientList_For_Dcr").Integer("TotalCount"), 0);
}

} // namespace
