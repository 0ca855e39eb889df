/*
 * Exercises the checks made before an exam is requested, repeated or revoked, and the grid
 * handling of exam profiles, all against one seeded set of tables. The fixture's constructor fills
 * the tables and fixes the clock, so what counts as today is known in advance. Tests call a
 * function, then compare its result with the message boxes recorded in box and with the shared
 * globals it wrote. The stat option cases reuse the same seed with other clock times, and a
 * closing table runs the database lookups through a common check of how each one handles an error.
 */
#include "foundation/ExamRequestChecks.h"

#include "LookupTestSupport.h"
#include "foundation/Globals.h"
#include "foundation/ProfileGrids.h"
#include "support/Rows.h"
#include "db/ProcedureCatalogue.h"
#include "ui/FlexGrid.h"

using namespace foundation;

namespace {

// Records the indexes it is given. A value still at -1 afterwards means the function under test
// never made that call, which some cases expect.
class StatOptions : public ILabStatOptions
{
public:
    void SelectOption(int index) override { selected = index; }
    void EnableOption(int index) override { enabled = index; }
    int selected = -1;
    int enabled = -1;
};

// An in-memory list that also counts refreshes, so a test can tell one refresh per operation from
// one per item. RemoveItem needs an index that exists, because removeAt does.
class LabList : public ILabExamList
{
public:
    void RemoveItem(int index) override { items.removeAt(index); }
    void AddItem(const QString& text) override { items << text; }
    void Refresh() override { ++refreshed; }
    QStringList items;
    int refreshed = 0;
};

class ExamRequestChecks : public LookupTest
{
protected:
    ExamRequestChecks()
    {
        // The stat column covers the flags Y and N, blank and null. L31 to L33 vary the two
        // quantity flags and the maximum: both flags with 6, both flags with a null maximum, and a
        // maximum of 9 whose open-quantity flag is off.
        Exec(
            "INSERT INTO BUILD_FILE..tbCoLabExam (LabexamID, LabExam, stat, Isprocedure, Openquantity, MaxQty) VALUES "
            "('L1', 'CBC', '', 0, 0, NULL), ('L2', 'URINALYSIS', 'N', 0, 0, NULL), ('L3', 'TROPONIN', 'Y', 0, 0, "
            "NULL), "
            "('L4', 'SODIUM', NULL, 0, 0, NULL), ('L5', 'POTASSIUM', '', 0, 0, NULL), ('L6', 'CHLORIDE', '', 0, 0, "
            "NULL), "
            "('L10', 'ELECTROLYTES', '', 0, 0, NULL), ('L31', 'GLUCOSE', '', 1, 1, 6), ('L32', 'ABG', '', 1, 1, NULL), "
            "('L33', 'HBA1C', '', 1, 0, 9)");
        Exec("INSERT INTO BUILD_FILE..tbCoXrayExam (XrayexamID, Isprocedure, Openquantity, MaxQty) VALUES ('X1', 1, 1, "
             "4)");
        Exec("INSERT INTO BUILD_FILE..tbCoUltraExam (UltraExamID, Isprocedure, Openquantity, MaxQty) VALUES ('U1', 0, "
             "1, 4)");
        Exec("INSERT INTO BUILD_FILE..tbCoSpecimen (SpecimenID, Description) VALUES ('S1', 'SERUM'), ('S2', 'PLASMA')");
        // L1 has one specimen, L3 has two and L2 has none, which are the three outcomes the
        // default specimen test tells apart.
        Exec("INSERT INTO BUILD_FILE..tbCoLabExamSpecimen (LabExamID, SpecimenID, SortOrder) VALUES "
             "('L1', 'S1', 1), ('L3', 'S1', 1), ('L3', 'S2', 2)");
        Exec("INSERT INTO BUILD_FILE..tbCoLabProfile (ProfileID, ExamID, SortOrder) VALUES "
             "('L10', 'L4', 1), ('L10', 'L5', 2), ('L10', 'L6', 3)");
        // Each request stands for one state on the fixed date: R1 is open, R2 was processed that
        // morning, R3 is revoked, R4 is open with a blank status at another station, and R5 was
        // processed the day before. Changing a status or date here changes the outcome of several
        // tests.
        Exec("INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, IDNum, RevenueID, ItemID, Requestdate, "
             "StationID, "
             "RecordStatus, ProcessDate, ProcessBy, RevokeBy, RevokeDate, toinclude) VALUES "
             "('R1', '100B', 'LB', 'L1', '2024-03-10 07:05:00', 'ER', NULL, NULL, NULL, NULL, NULL, 1), "
             "('R2', '100B', 'LB', 'L2', '2024-03-10 07:00:00', 'ER', 'X', '2024-03-10 08:15:30', 'MT1', NULL, NULL, "
             "0), "
             "('R3', '100B', 'XR', 'X1', '2024-03-09 07:00:00', 'ER', 'R', NULL, NULL, 'N9', '2024-03-09 09:00:00', "
             "NULL), "
             "('R4', '200B', 'LB', 'L1', '2024-03-10 07:00:00', '3F', '', NULL, NULL, NULL, NULL, NULL), "
             "('R5', '300B', 'LB', 'L2', '2024-03-09 07:00:00', 'ER', 'X', '2024-03-09 08:00:00', 'MT1', NULL, NULL, "
             "NULL)");
        Exec("INSERT INTO BILLING..tbBillOPDailyOut (IdNum, ItemID, RevenueID, TransDate, Refnum) VALUES "
             "('100B', 'M1', 'PH', '2024-03-10 06:30:00', 'C1T')");
        Exec("INSERT INTO STATION..tbNurseDepartmentClearance (IDNum, RevenueID, ClearDate) VALUES "
             "('100B', 'PH', '2024-03-10 09:00:00'), ('100B', 'CS', NULL)");
        Exec("INSERT INTO STATION..tbNursePatientMedicines (IDNum, ItemID, QtyIssued, QtyAdministered) VALUES "
             "('100B', 'M1', 2, 1), ('100B', 'M2', 1, 1)");
        Exec("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, OkeyER) VALUES ('5001', 0), ('5002', 1)");
        db::SetFixedClock(QDateTime(QDate(2024, 3, 10), QTime(10, 0))); // a Sunday
    }

    // One heading row and one blank row make up an empty grid here. The first load fills that
    // blank row instead of adding below it, so three exams give four rows, not five.
    static void Shape(ui::FlexGrid& grid, int cols)
    {
        grid.SetCols(cols);
        grid.SetRows(2);
    }
};

TEST_F(ExamRequestChecks, ClearanceMedicinesPendingAndToInclude)
{
    EXPECT_TRUE(Check_ClearedDepartment(" 100B ", " PH "));
    EXPECT_FALSE(Check_ClearedDepartment("100B", "CS")); // no clear date
    EXPECT_FALSE(Check_ClearedDepartment("100B", "ER"));
    // M1 has 2 issued and 1 administered, so something is left to give; M2 is even at 1 and 1, and
    // M3 has no row at all.
    EXPECT_TRUE(HasNotAdministeredMeds("100B", "M1", 2));
    EXPECT_FALSE(HasNotAdministeredMeds("100B", "M2", 2));
    EXPECT_FALSE(HasNotAdministeredMeds("100B", "M3", 2));
    EXPECT_TRUE(HasPendingRequests("100B"));
    EXPECT_TRUE(HasPendingRequests("200B"));  // a blank status is active
    EXPECT_FALSE(HasPendingRequests("300B")); // processed only
    EXPECT_TRUE(IsRequestToInclude("R1"));
    EXPECT_FALSE(IsRequestToInclude("R4"));
    // These checks only answer; telling the user is left to the caller.
    EXPECT_EQ(box.Count(), 0);
}

// A stored maximum counts only when the exam is a procedure and also has an open quantity;
// otherwise the answer is 1. So X1 gives its 4, while U1, with the same maximum but no procedure
// flag, gives 1. An unknown exam also gives 1 and not 0.
TEST_F(ExamRequestChecks, MaximumQuantities)
{
    EXPECT_EQ(GetLabMaxQty(" L31 "), 6);
    EXPECT_EQ(GetLabMaxQty("L32"), 1); // open quantity without a maximum
    EXPECT_EQ(GetLabMaxQty("L33"), 1); // a procedure without an open quantity
    EXPECT_EQ(GetLabMaxQty("L1"), 1);
    EXPECT_EQ(GetLabMaxQty("NONE"), 1);
    EXPECT_EQ(GetXrayMaxQty("X1"), 4);
    EXPECT_EQ(GetUltraMaxQty("U1"), 1);
}

TEST_F(ExamRequestChecks, PendingExamShowsTheRequestDate)
{
    EXPECT_TRUE(Check_PendingExamRequest(" 100B ", " L1 ", " LB "));
    ASSERT_EQ(box.Count(), 1);
    // The wording is compared exactly, including the run of spaces before "and" and the 12-hour
    // time with seconds.
    EXPECT_EQ(box.All().front().prompt,
              "The same exam had been requested at 03/10/2024 07:05:00 AM   and it is Pending.");
    EXPECT_EQ(box.All().front().style, ui::vbOKOnly);
    EXPECT_EQ(box.All().front().title, "Message ");
    box.Clear();
    EXPECT_FALSE(Check_PendingExamRequest("100B", "L2", "LB")); // processed, not pending
    EXPECT_FALSE(Check_PendingExamRequest("100B", "X1", "XR")); // revoked
    EXPECT_EQ(box.Count(), 0);
}

TEST_F(ExamRequestChecks, ProcessedTodayAsksWhetherToRepeat)
{
    // True from the two checks below means the user declined to repeat the item, so a scripted No
    // must give true. When nothing was done today no question is asked and the answer is false.
    box.Answer(ui::vbNo);
    EXPECT_TRUE(Check_ProcessedToday("100B", "L2", "LB"));
    ASSERT_EQ(box.Count(), 1);
    EXPECT_EQ(box.All().front().prompt,
              "This request has been PROCESSED TODAY AT 03/10/2024 08:15:30 AM. Do you wish to REPEAT it ?");
    EXPECT_EQ(box.All().front().style, ui::vbYesNo | ui::vbCritical); // Yes is the default button
    EXPECT_EQ(box.All().front().title, "Message ");
    // The single scripted No was used up by the first call, so this box is answered Yes. The next
    // call shows no box, which is why the count ends at two.
    EXPECT_FALSE(Check_ProcessedToday("100B", "L2", "LB")); // Yes
    EXPECT_FALSE(Check_ProcessedToday("300B", "L2", "LB")); // processed yesterday
    EXPECT_EQ(box.Count(), 2);

    box.Clear();
    box.Answer(ui::vbNo);
    EXPECT_TRUE(Check_PostedToday("100B", "M1", "PH"));
    EXPECT_EQ(box.Texts(),
              QStringList{"This Item has been POSTED TODAY AT 03/10/2024 06:30:00 AM. Do you wish to REPEAT it ?"});
}

TEST_F(ExamRequestChecks, DefaultSpecimen)
{
    // The old text in the output parameter proves that it is overwritten even when no specimen is
    // chosen.
    QString code = "x";
    EXPECT_EQ(GetDefaultSpecimen("L3", code), ""); // two specimens: the user chooses
    EXPECT_EQ(code, "");
    // With several specimens both the name and the code come back empty, and this flag tells the
    // caller that a choice is still open. The next call has to lower it again, or an exam with one
    // specimen would look undecided.
    EXPECT_TRUE(LookupValues().RequestManySpecimens);
    EXPECT_EQ(GetDefaultSpecimen(" L1 ", code), "SERUM");
    EXPECT_EQ(code, "S1");
    EXPECT_EQ(LookupValues().RequestSpecimenCode, "S1");
    EXPECT_FALSE(LookupValues().RequestManySpecimens);
    // An exam without a specimen gives the name "None" with code "0", which stays distinct from
    // the empty pair returned for several specimens.
    EXPECT_EQ(GetDefaultSpecimen("L2", code), "None");
    EXPECT_EQ(code, "0");
    EXPECT_EQ(LookupValues().RequestSpecimenCode, "0");
}

// One exam at one moment, with the option expected to be selected and the one expected to be
// enabled; -1 in either means that the window must not be called for it.
struct StatCase
{
    const char* name;
    const char* exam;
    QDateTime now;
    bool disableSundayRule;
    int selected;
    int enabled;
};

// GoogleTest finds this by its name and argument type, so a failing case is reported by name
// instead of as raw bytes.
void PrintTo(const StatCase& c, std::ostream* os)
{
    *os << c.name;
}

class LabStatOption : public ExamRequestChecks, public ::testing::WithParamInterface<StatCase>
{
};

// The clock is set again here and replaces the time fixed by the fixture, so it has to happen
// before the option is worked out.
TEST_P(LabStatOption, PicksRoutineOrStat)
{
    const StatCase& c = GetParam();
    if (c.disableSundayRule)
        SetSetting("ERDisableSunday5PMStatLB", "1");
    db::SetFixedClock(c.now);
    StatOptions window;
    SetLabStatOption(c.exam, window);
    EXPECT_EQ(window.selected, c.selected);
    EXPECT_EQ(window.enabled, c.enabled);
}

const QDateTime kWednesday(QDate(2024, 3, 13), QTime(10, 0));
// This and the next time are one second apart and pin the limit: 17:00:00 is still routine,
// 17:00:01 is already stat.
const QDateTime kFivePm(QDate(2024, 3, 13), QTime(17, 0, 0));
const QDateTime kAfterFive(QDate(2024, 3, 13), QTime(17, 0, 1));
const QDateTime kSaturday(QDate(2024, 3, 16), QTime(10, 0)); // DATEPART(dw) 7 by the server's default

// A Y or N flag on the exam decides first, whatever the time or the setting, and is the only case
// that also enables an option. With a blank or null flag the clock decides: Wednesday at 10:00
// selects Routine, one second past five selects Stat, and day seven selects Stat even at 10:00.
// Setting the key to 1 turns the clock rule off, so L1 is Routine after five. An unknown exam
// leaves the window untouched.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    LabStatOption,
    ::testing::Values(StatCase{"FlagY", "L3", kWednesday, false, ILabStatOptions::Stat, ILabStatOptions::Stat},
                      StatCase{
                          "FlagYWithRuleOff", "L3", kAfterFive, true, ILabStatOptions::Stat, ILabStatOptions::Stat},
                      StatCase{"FlagN", "L2", kAfterFive, false, ILabStatOptions::Routine, ILabStatOptions::Routine},
                      StatCase{"DayTime", "L1", kWednesday, false, ILabStatOptions::Routine, -1},
                      StatCase{"FivePmSharp", "L1", kFivePm, false, ILabStatOptions::Routine, -1},
                      StatCase{"AfterFive", "L1", kAfterFive, false, ILabStatOptions::Stat, -1},
                      StatCase{"NullFlagAfterFive", "L4", kAfterFive, false, ILabStatOptions::Stat, -1},
                      StatCase{"DaySeven", "L1", kSaturday, false, ILabStatOptions::Stat, -1},
                      StatCase{"RuleOff", "L1", kAfterFive, true, ILabStatOptions::Routine, -1},
                      StatCase{"NoExam", "NONE", kAfterFive, false, -1, -1}),
    [](const auto& p) { return CaseName(p.param.name); });

// The answer is true when the admission's OkeyER is 0 and the hospital does not allow such
// charges. So 5001 gives true and 5002 false, and once the stored hospital flag becomes 1 even
// 5001 gives false.
TEST_F(ExamRequestChecks, CashBasisOfAnAdmission)
{
    rows::HospitalInfo(QStringLiteral("H")).Set(QStringLiteral("isAllowERPostChargesIfCashBasis"), 0).Insert(db.Conn());
    EXPECT_TRUE(Check_ERCashBasis(" 5001 "));
    EXPECT_FALSE(Check_ERCashBasis("5002"));
    EXPECT_EQ(G().HospitalCompanyName, "H"); // the hospital settings were read again

    // An ER visit has no row: false, and the settings are not read.
    Exec("UPDATE PATIENT_DATA..tbHospitalInfo SET Company = 'CHANGED', isAllowERPostChargesIfCashBasis = 1");
    EXPECT_FALSE(Check_ERCashBasis("100B"));
    EXPECT_EQ(G().HospitalCompanyName, "H");

    // Charges allowed on cash basis: the flag stored now decides.
    EXPECT_FALSE(Check_ERCashBasis("5001"));
    EXPECT_TRUE(G().HospitalPostChargesIfCashBasis);
}

// True means the revoke is refused and the user has been told why; false means it may go ahead,
// silently. The six calls therefore leave four texts, in call order. An empty description is
// replaced by general wording, singular or plural left open, so the sentence still has a subject.
TEST_F(ExamRequestChecks, RequestRevoke)
{
    QString description = "CBC";
    EXPECT_TRUE(Check_RequestRevoke("R4", description)); // another station
    description.clear();
    EXPECT_TRUE(Check_RequestRevoke(" R4 ", description));
    description = "CHEST PA";
    EXPECT_TRUE(Check_RequestRevoke("R3", description));
    description.clear();
    EXPECT_TRUE(Check_RequestRevoke("R2", description));
    description = "CBC";
    EXPECT_FALSE(Check_RequestRevoke("R1", description)); // open
    EXPECT_FALSE(Check_RequestRevoke("R9", description)); // no row
    EXPECT_EQ(box.Texts(),
              (QStringList{"You can't revoke CBC requested from station: 3F",
                           "You can't revoke item(s)/exam(s) requested from station: 3F",
                           "CHEST PA has been revoked by: N9 at 03/09/2024 09:00:00 AM",
                           "Item(s)/exam(s) requested has been processed by: MT1 at 03/10/2024 08:15:30 AM"}));
    for (const auto& shown : box.All()) {
        EXPECT_EQ(shown.style, ui::vbInformation);
        EXPECT_EQ(shown.title, "Notification");
    }
}

TEST_F(ExamRequestChecks, OtherStationIsTestedFirst)
{
    // R3 is already revoked, so after this change two reasons to refuse apply at once. Only the
    // station message may appear, which fixes the order of the tests.
    Exec("UPDATE STATION..tbNurseCommunicationFile SET StationID = '3F' WHERE RequestNum = 'R3'");
    QString description = "CHEST PA";
    EXPECT_TRUE(Check_RequestRevoke("R3", description));
    EXPECT_EQ(box.Texts(), QStringList{"You can't revoke CHEST PA requested from station: 3F"});

    // With this on the station no longer blocks, and R4 has a blank status, so no reason to refuse
    // is left.
    G().HospitalRevokeOtherStation = true;
    EXPECT_FALSE(Check_RequestRevoke("R4", description)); // open, and other stations may revoke
}

TEST_F(ExamRequestChecks, ProfileExamsLoadIntoTheProfileGrid)
{
    ui::FlexGrid profile;
    Shape(profile, 5);
    EXPECT_TRUE(LoadProfileExams(" L10 ", profile));
    ASSERT_EQ(profile.Rows(), 4);
    // Columns 1 to 4 hold exam code, exam name, profile code and profile name. The other profile
    // functions tested below depend on this layout.
    EXPECT_EQ(profile.TextMatrix(1, 1), "L4");
    EXPECT_EQ(profile.TextMatrix(1, 2), "SODIUM");
    EXPECT_EQ(profile.TextMatrix(1, 3), "L10");
    EXPECT_EQ(profile.TextMatrix(1, 4), "ELECTROLYTES");
    EXPECT_EQ(profile.TextMatrix(3, 1), "L6");
    EXPECT_FALSE(LoadProfileExams("L1", profile)); // no profile
    // A load that finds nothing must leave the rows already in the grid as they were.
    EXPECT_EQ(profile.Rows(), 4);
    EXPECT_TRUE(LoadProfileExams("L10", profile)); // a second profile goes below
    EXPECT_EQ(profile.Rows(), 7);
}

TEST_F(ExamRequestChecks, ProfileExamsAreReadByFieldName)
{
    // A server whose procedure gives the fields in another order, with one more in front.
    const QString name = "STATION..sp_Nurse_Get_ProfileList";
    // Taken as a copy, because registering under the same name below replaces the stored function
    // and this one has to be put back.
    const db::ProcFn original = *db::FindProcedure(name);
    const int params = db::ProcedureParamCount(name);
    db::RegisterProcedure(
        name,
        [](db::Connection&, db::ProcCall&) {
            // A loader that read by position would put the row number into the code column. The
            // second row also has a null exam name, to check that it arrives as empty text and
            // does not cost the row.
            return db::Recordset({"RowNo", "ProfileName", "ProfileID", "ExamName", "ExamID"},
                                 {{1, "ELECTROLYTES", "L10", "SODIUM", "L4"}, {2, "ELECTROLYTES", "L10", QVariant(), "L5"}});
        },
        params);
    ui::FlexGrid profile;
    Shape(profile, 5);
    const bool loaded = LoadProfileExams("L10", profile);
    // Put back before any check runs: a failed ASSERT leaves the test at once, and the replacement
    // would then stay registered for later tests.
    db::RegisterProcedure(name, original, params);

    EXPECT_TRUE(loaded);
    ASSERT_EQ(profile.Rows(), 3);
    const QStringList first{profile.TextMatrix(1, 1), profile.TextMatrix(1, 2), profile.TextMatrix(1, 3), profile.TextMatrix(1, 4)};
    EXPECT_EQ(first, QStringList({"L4", "SODIUM", "L10", "ELECTROLYTES"}));
    EXPECT_EQ(profile.TextMatrix(2, 1), "L5");
    EXPECT_EQ(profile.TextMatrix(2, 2), ""); // null as empty text
}

TEST(LabStatStatementTest, AsksAServerForItsOwnWeekdayNumber)
{
    // DATEPART(dw) follows the server's first-day setting, which the workstation cannot know.
    EXPECT_TRUE(LabStatStatement(db::Connection::Kind::Odbc).contains("datepart(dw,GETDATE()) AS DayofWeek"));
    EXPECT_FALSE(LabStatStatement(db::Connection::Kind::Embedded).contains("datepart"));
}

// The last argument is the order grid's code column. Codes are trimmed before they are compared,
// so " L5 " is found in profile L10, and a blank code matches nothing. The message names the exam
// and the profile as text taken from the profile grid, not as codes.
TEST_F(ExamRequestChecks, OrderCoveredByAProfile)
{
    ui::FlexGrid profile;
    Shape(profile, 5);
    LoadProfileExams("L10", profile);
    ui::FlexGrid orders;
    Shape(orders, 12);
    orders.SetRows(3);
    orders.SetTextMatrix(1, 2, "L1");
    EXPECT_FALSE(Check_OrderInProfile(profile, orders, 2)); // the blank row never matches
    orders.SetTextMatrix(2, 2, " L5 ");
    EXPECT_TRUE(Check_OrderInProfile(profile, orders, 2));
    EXPECT_EQ(box.Texts(),
              QStringList{"The Exam POTASSIUM in the ORDER LIST is included in this Profile(ELECTROLYTES)"});
    EXPECT_EQ(box.All().front().style, ui::vbExclamation);
    EXPECT_EQ(box.All().front().title, "Notification");

    box.Clear();
    EXPECT_TRUE(Check_ExamInProfile("L6", profile));
    EXPECT_FALSE(Check_ExamInProfile("L1", profile));
    EXPECT_FALSE(Check_ExamInProfile("", profile));
    EXPECT_EQ(box.Texts(), QStringList{"This Exam CHLORIDE is included in this Profile(ELECTROLYTES)"});
}

TEST_F(ExamRequestChecks, ProfileTakesItsExamsOffTheOrderList)
{
    ui::FlexGrid profile;
    Shape(profile, 5);
    LoadProfileExams("L10", profile);
    ui::FlexGrid orders;
    Shape(orders, 12);
    orders.SetRows(4);
    const QStringList codes{"L4", "L1", "L6"};
    for (int r = 1; r <= 3; ++r) {
        orders.SetTextMatrix(r, 1, "LB");
        orders.SetTextMatrix(r, 2, codes.at(r - 1));
        orders.SetTextMatrix(r, 10, "item " + codes.at(r - 1));
    }
    orders.SetTextMatrix(1, 11, "0"); // the L4 order came from the first list item
    LabList list;
    list.items = {"picked L4", "other 1", "other 2"};
    // L4 and L6 are covered by the profile and leave the grid, so only L1 remains. The L4 row has
    // "0" in column 11, so list item 0 is dropped and the text of column 10 is added at the end.
    // L6 has no index there, so it changes nothing in the list. The list is refreshed once for the
    // whole operation.
    RemoveProfileOrders(profile, orders, 2, &list);
    ASSERT_EQ(orders.Rows(), 2);
    EXPECT_EQ(orders.TextMatrix(1, 2), "L1");
    EXPECT_EQ(list.items, (QStringList{"other 1", "other 2", "item L4"}));
    EXPECT_EQ(list.refreshed, 1);

    // The only order left, when covered, is blanked rather than removed.
    orders.SetTextMatrix(1, 2, "L5");
    RemoveProfileOrders(profile, orders, 2, &list);
    EXPECT_EQ(orders.Rows(), 2);
    EXPECT_EQ(orders.TextMatrix(1, 1), "");
    EXPECT_EQ(orders.TextMatrix(1, 2), "");

    // An empty order list is left alone; the request window's grid keeps its code in column 1.
    RemoveProfileOrders(profile, orders, 1, nullptr);
    EXPECT_EQ(orders.Rows(), 2);
}

TEST_F(ExamRequestChecks, ProfileRowsComeOff)
{
    ui::FlexGrid profile;
    Shape(profile, 5);
    RemoveProfileRows("L10", profile); // empty grid: nothing happens
    EXPECT_EQ(profile.Rows(), 2);
    LoadProfileExams("L10", profile);
    // All three rows belong to L10. The last one cannot simply go, because the grid keeps one row
    // under the heading, so it is blanked and the grid is back in its empty shape.
    RemoveProfileRows(" L10 ", profile);
    EXPECT_EQ(profile.Rows(), 2);
    for (int c = 1; c <= 4; ++c)
        EXPECT_EQ(profile.TextMatrix(1, c), "");
}

// Both rows get a revenue code from the start, because a blank one would change the first answer.
// ER asks for a doctor by itself, even with spaces around it, while XR does so only after the
// setting names it.
TEST_F(ExamRequestChecks, RequestingDoctor)
{
    ui::FlexGrid entry;
    Shape(entry, 6);
    entry.SetRows(3);
    entry.SetTextMatrix(1, 1, "LB");
    entry.SetTextMatrix(2, 1, "XR");
    EXPECT_FALSE(NeedsRequestingDoctor(entry));
    entry.SetTextMatrix(2, 1, " ER ");
    EXPECT_TRUE(NeedsRequestingDoctor(entry));
    entry.SetTextMatrix(2, 1, "XR");
    SetSetting("ERRevenueForRequestingDoctor", "XR");
    EXPECT_TRUE(NeedsRequestingDoctor(entry));
}

TEST_F(ExamRequestChecks, RequestingDoctorWithTheSettingEmptyCountsABlankRow)
{
    ui::FlexGrid entry;
    Shape(entry, 6);
    // Row 2 stays blank on purpose: its empty code equals the empty setting, so a doctor is asked
    // for although LB alone would not need one.
    entry.SetRows(3);
    entry.SetTextMatrix(1, 1, "LB");
    EXPECT_TRUE(NeedsRequestingDoctor(entry));
}

// Each entry gives a name, the expected error style, a call with its result turned into text, and
// the text expected back. The two Box entries expect "false", so to their caller a failed read
// looks like a plain no. The Raise entries expect no text, since no result comes back. A new
// lookup needs an entry here to have its error style checked.
const ErrorCase kExamRequestErrors[] = {
    {"Check_ClearedDepartment", ErrorStyle::Raise, [] { return Answer(Check_ClearedDepartment("100B", "PH")); }, ""},
    {"HasNotAdministeredMeds",
     ErrorStyle::Box,
     [] { return Answer(HasNotAdministeredMeds("100B", "M1", 2)); },
     "false"},
    {"HasPendingRequests", ErrorStyle::Raise, [] { return Answer(HasPendingRequests("100B")); }, ""},
    {"IsRequestToInclude", ErrorStyle::Box, [] { return Answer(IsRequestToInclude("R1")); }, "false"},
    {"GetLabMaxQty", ErrorStyle::Raise, [] { return Answer(GetLabMaxQty("L1")); }, ""},
    {"GetXrayMaxQty", ErrorStyle::Raise, [] { return Answer(GetXrayMaxQty("X1")); }, ""},
    {"GetUltraMaxQty", ErrorStyle::Raise, [] { return Answer(GetUltraMaxQty("U1")); }, ""},
    {"Check_PendingExamRequest",
     ErrorStyle::Raise,
     [] { return Answer(Check_PendingExamRequest("100B", "L1", "LB")); },
     ""},
    {"Check_ProcessedToday", ErrorStyle::Raise, [] { return Answer(Check_ProcessedToday("100B", "L2", "LB")); }, ""},
    {"Check_PostedToday", ErrorStyle::Raise, [] { return Answer(Check_PostedToday("100B", "M1", "PH")); }, ""},
    {"GetDefaultSpecimen",
     ErrorStyle::Raise,
     [] {
         QString code;
         return GetDefaultSpecimen("L1", code);
     },
     ""},
    {"SetLabStatOption",
     ErrorStyle::Raise,
     [] {
         StatOptions window;
         SetLabStatOption("L1", window);
         return QString();
     },
     ""},
    {"Check_ERCashBasis", ErrorStyle::Raise, [] { return Answer(Check_ERCashBasis("5001")); }, ""},
    {"Check_RequestRevoke",
     ErrorStyle::Raise,
     [] {
         QString description;
         return Answer(Check_RequestRevoke("R1", description));
     },
     ""},
    {"LoadProfileExams",
     ErrorStyle::Raise,
     [] {
         ui::FlexGrid grid;
         // Five columns are needed because the loader writes columns 1 to 4 beside the fixed
         // column 0.
         grid.SetCols(5);
         return Answer(LoadProfileExams("L10", grid));
     },
     ""},
};

// Kept apart from the seeded fixture: these cases need no rows, only the error handling of each
// call.
class ExamRequestErrors : public ::testing::TestWithParam<ErrorCase>
{
};

TEST_P(ExamRequestErrors, FollowTheirErrorStyle)
{
    ExpectErrorStyle(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, ExamRequestErrors, ::testing::ValuesIn(kExamRequestErrors), [](const auto& p) {
    return CaseName(p.param.name);
});

} // namespace
