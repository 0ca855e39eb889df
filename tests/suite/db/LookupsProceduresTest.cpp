// The look-up stand-ins on the demo database: what their callers read back.
#include "db/Connection.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace {

// Checks look-up procedures by calling them on a demo database and comparing the columns and row
// counts they return with fixed values. The database is built once for the suite and reached
// through a static pointer, so rows that one test inserts stay there for the tests that run after
// it. The price test goes through a helper that turns an empty answer into a number, while the
// other tests read the recordset directly. The posting test also sets the program's fixed clock,
// which lies outside the fixture.
class LookupsProcedures : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_db = std::make_unique<TestDb>(TestDb::Content::Demo); }
    static void TearDownTestSuite() { s_db.reset(); }

    static db::Connection& Conn() { return s_db->Conn(); }

    // An empty answer becomes -1, so a missing class or item can't be mistaken for a price, not
    // even for a price of 0.
    static double Rate(const QString& dept, const QString& item, const QString& rateClass)
    {
        const db::Recordset rows = Conn().callProc("Station..Nurse_GetRateByClass", {dept, item, rateClass});
        return rows.IsEmpty() ? -1 : rows.Number("Rate");
    }

    static inline std::unique_ptr<TestDb> s_db;
};

// Classes A to I come from each department's own price list.
TEST_F(LookupsProcedures, RateByClassReadsTheDepartmentsPriceList)
{
    EXPECT_EQ(Rate("LB", "L001", "B"), 275);
    EXPECT_EQ(Rate("XR", "X001", "C"), 440);
    EXPECT_EQ(Rate("US", "U001", "D"), 2100);
    EXPECT_EQ(Rate("CT", "C001", "E"), 5300);
    EXPECT_EQ(Rate("HS", "H001", "F"), 280);
    EXPECT_EQ(Rate("NU", "N001", "G"), 3550);
    EXPECT_EQ(Rate("PT", "P001", "H"), 330);
    EXPECT_EQ(Rate("PA", "R002", "I"), 990);
    EXPECT_EQ(Rate("ER", "5920", "a"), 800); // other revenues by section; the class in any case
    EXPECT_EQ(Rate("LB", "L001", "W"), 230); // a room class with a rate of its own
    EXPECT_EQ(Rate("LB", "L001", "Z"), -1);  // no such class: no row
    EXPECT_EQ(Rate("LB", "NONE", "A"), -1);
}

TEST_F(LookupsProcedures, VisitAnswersOfTheDemoPatients)
{
    EXPECT_EQ(Conn().callProc("Station..GetInPxAccount", {"240006B"}).Text("IdNum"), "2400123");
    EXPECT_EQ(Conn().callProc("PATIENT_DATA..sp_Get_OPD_Classification", {"240002B"}).Text("RateType"), "H");
    EXPECT_EQ(Conn().callProc("RADIOLOGY..Radiology_CheckIfHMO", {"240002B"}).Text("Class"), "P");
    EXPECT_EQ(Conn().callProc("STATION..CheckIfInternational", {"240005B"}).Text("isInternational"), "Y");
    EXPECT_EQ(Conn().callProc("PATIENT_DATA..fn_CheckVAAccount", {"240004B"}).Integer("isVAAccount"), 1);
    // The answer lies in whether a row comes back at all; its columns are not read.
    EXPECT_FALSE(Conn().callProc("Station..sp_Nurse_Check_Patient_IsSeniorCitizen", {"240001B"}).IsEmpty());
    EXPECT_TRUE(Conn().callProc("Station..sp_Nurse_Check_Patient_IsSeniorCitizen", {"240002B"}).IsEmpty());
    EXPECT_EQ(Conn().callProc("STATION..Check_UnpaidAssessments", {"240003B", "ER"}).RecordCount(), 1);
    EXPECT_EQ(Conn().callProc("INVENTORY..Drug_Invent", {"20", "M002"}).Number("OnHand"), 85);
}

TEST_F(LookupsProcedures, PostedTodayCountsChargeLinesAndStockMovementsOfTheServersDay)
{
    // An afternoon time makes the 12-hour form visible: 14:05:00 must read back as 02:05:00 PM.
    const QDateTime posted(QDate(2024, 3, 10), QTime(14, 5, 0));
    s_db->Exec("INSERT INTO BILLING..tbBillDailyBill (IdNum, ItemID, RevenueID, TransDate, Refnum) VALUES "
               "('2400123', '5920', 'ER', ?, 'C2000T')",
               {posted});
    // This row has no RevenueID, yet the call for M001 below passes PH and expects a row.
    s_db->Exec("INSERT INTO INVENTORY..tbInvStockCard (IDNum, ItemID, RevenueID, TransDate, RefNum) VALUES "
               "('2400123', 'M001', NULL, ?, 'C2001T')",
               {posted});
    db::SetFixedClock(QDateTime(QDate(2024, 3, 10), QTime(20, 0)));
    const db::Recordset charge = Conn().callProc("STATION..Nurse_CheckExam_Posted", {"2400123", "5920", "ER"});
    ASSERT_FALSE(charge.IsEmpty());
    EXPECT_EQ(charge.Text("ProcessDate"), "03/10/2024 02:05:00 PM");
    EXPECT_FALSE(Conn().callProc("STATION..Nurse_CheckExam_Posted", {"2400123", "M001", "PH"}).IsEmpty());
    EXPECT_TRUE(Conn().callProc("STATION..Nurse_CheckExam_Posted", {"2400123", "5920", "LB"}).IsEmpty());
    // 08:00 is only 17 hours 55 minutes after the posting, so the empty answer shows that the
    // calendar day counts, not a span of 24 hours.
    db::SetFixedClock(QDateTime(QDate(2024, 3, 11), QTime(8, 0)));
    EXPECT_TRUE(Conn().callProc("STATION..Nurse_CheckExam_Posted", {"2400123", "5920", "ER"}).IsEmpty());
    // Without this, March 11 would stay set for later tests in the same process.
    db::SetFixedClock({});
}

} // namespace
