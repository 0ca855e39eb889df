/*
 * Checks how hospital and nursing settings travel from their tables into the shared globals, and
 * what each global holds when a column is null, unreadable or absent. Tests store a row, load,
 * change or remove the row and load again, because the second load shows whether a value is kept
 * or reset. The globals outlive a load, so an old value can only be replaced by the loader itself.
 * Loading also refreshes the separate key and value settings behind Parameters(), and box records
 * whether anything was reported to the user.
 */
#include "foundation/LoadHospitalSettings.h"

#include "foundation/Globals.h"
#include "foundation/clsParameters.h"
#include "support/Find.h"
#include "support/Rows.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>
#include <utility>

namespace {

using foundation::G;
using foundation::LoadHospitalSettings;
using Columns = QList<std::pair<QString, QVariant>>;

// A QVariant without a value, used wherever a column is to be stored as null.
const QVariant Null;

class LoadHospitalSettingsTest : public ::testing::Test
{
protected:
    // The row is taken by value, so the defaults of the row builder are copied and only the named
    // columns are changed for this test.
    void Insert(rows::Row row, const Columns& columns)
    {
        for (const auto& [name, value] : columns)
            row.Set(name, value);
        row.Insert(db.Conn());
    }
    void Hospital(const Columns& columns) { Insert(rows::HospitalInfo(QString()), columns); }
    void Nursing(const Columns& columns) { Insert(rows::NursingSettings(), columns); }
    void Setting(const QString& key, const QString& value)
    {
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, ?, '1')"),
                {key, value});
    }
    // The table name is joined into the statement because a table name cannot be a bound
    // parameter; pass fixed names only.
    void ClearTable(const QString& table) { db.Exec(QStringLiteral("DELETE FROM ") + table); }

    TestDb db;
    ScriptedMsgBox box;
};

TEST_F(LoadHospitalSettingsTest, ClientCodeIsUpperCasedAndTrimmedAndNullKeepsThePreviousCode)
{
    Hospital({{"ClientName", Null}});
    LoadHospitalSettings();
    EXPECT_EQ(G().HospitalClientCode, "") << "first load of the run";

    ClearTable("PATIENT_DATA..tbHospitalInfo");
    // Trimming and upper-casing turn "  qarv  " into "QARV". The null stored next must leave that
    // code in place instead of clearing it.
    Hospital({{"ClientName", "  qarv  "}});
    LoadHospitalSettings();
    EXPECT_EQ(G().HospitalClientCode, "QARV");

    ClearTable("PATIENT_DATA..tbHospitalInfo");
    Hospital({{"ClientName", Null}});
    LoadHospitalSettings();
    EXPECT_EQ(G().HospitalClientCode, "QARV");
    EXPECT_EQ(box.Count(), 0);
}

TEST_F(LoadHospitalSettingsTest, ColumnsConvertByKindAndUnreadableValuesKeepOrReset)
{
    Hospital({{"Company", "ST. BRIGID HOSPITAL"},
              {"Bygeneric", 1},
              {"IsShowAmount", "TRUE"},
              {"IsNursePrint", 1},
              {"PSIOxygenComputationType", 2.5},
              {"CashStatRate", "12.5"}});
    Nursing({{"AssessmentMaxItems", 7}, {"ShowPrecautions", "True"}});
    LoadHospitalSettings();
    EXPECT_EQ(G().HospitalCompanyName, "ST. BRIGID HOSPITAL");
    EXPECT_TRUE(G().HospitalDrugListByGeneric);
    EXPECT_TRUE(G().HospitalShowAmount);
    EXPECT_TRUE(G().HospitalNursePrint);
    // The stored 2.5 becomes 2, not 3, so a half is not simply rounded up here.
    EXPECT_EQ(G().HospitalOxygenComputationType, 2);
    EXPECT_DOUBLE_EQ(G().HospitalCashStatRate, 12.5);
    EXPECT_EQ(G().NursingAssessmentMaxItems, 7);
    EXPECT_EQ(G().NursingShowPrecautions, "True");

    // Values that cannot be converted: globals without a reset keep the last read, the others reset.
    ClearTable("PATIENT_DATA..tbHospitalInfo");
    ClearTable("STATION..tbNursing_Settings");
    // Every value but IsShowAmount is null or has no valid conversion; 40000, for one, is beyond
    // the 32767 that a 16-bit integer can hold. The company name, the generic flag and the cash
    // rate keep their first values, while the print flag goes to false and the computation type to
    // 0. IsShowAmount converts normally, so its false is a value that was read.
    Hospital({{"Company", Null},
              {"Bygeneric", "yes"},
              {"IsShowAmount", "False"},
              {"IsNursePrint", "yes"},
              {"PSIOxygenComputationType", 40000},
              {"CashStatRate", "n/a"}});
    Nursing({{"AssessmentMaxItems", Null}, {"ShowPrecautions", Null}});
    LoadHospitalSettings();
    EXPECT_EQ(G().HospitalCompanyName, "ST. BRIGID HOSPITAL");
    EXPECT_TRUE(G().HospitalDrugListByGeneric);
    EXPECT_FALSE(G().HospitalShowAmount);
    EXPECT_FALSE(G().HospitalNursePrint);
    EXPECT_EQ(G().HospitalOxygenComputationType, 0);
    EXPECT_DOUBLE_EQ(G().HospitalCashStatRate, 12.5);
    EXPECT_EQ(G().NursingAssessmentMaxItems, 0);
    // This setting is text, not a flag, and its reset value is the word "False" instead of an
    // empty string.
    EXPECT_EQ(G().NursingShowPrecautions, "False");
    EXPECT_EQ(box.Count(), 0);
}

TEST_F(LoadHospitalSettingsTest, NoNursingRowResetsTheNursingValues)
{
    Hospital({{"AllowZeroOnHand", 1}});
    Nursing({{"ERClinicalDFSTAT", 1},
             {"ERAutoRemarks", "STAT PLS"},
             {"HideERPackage", 1},
             {"ShowPrecautions", "True"},
             {"AssessmentMaxItems", 5},
             {"DisableERClassificationTag", 0},
             {"ORCategoryAuto", 1},
             {"ERShowZeroOnHand", 0}});
    LoadHospitalSettings();
    // These checks make sure the first load really moved the values away from their defaults;
    // otherwise the resets below would prove nothing.
    ASSERT_TRUE(G().NursingAutoStat);
    ASSERT_FALSE(G().NursingNoClassificationTag);
    ASSERT_FALSE(G().ZeroStockCheck);

    ClearTable("STATION..tbNursing_Settings");
    LoadHospitalSettings();
    EXPECT_FALSE(G().NursingAutoStat);
    EXPECT_EQ(G().NursingDefaultRemarks, "");
    EXPECT_FALSE(G().NursingHidePackage);
    EXPECT_EQ(G().NursingShowPrecautions, "False");
    EXPECT_EQ(G().NursingAssessmentMaxItems, 0);
    // This flag resets to true, unlike the flags around it, so a missing nursing row does not
    // simply mean that everything is off.
    EXPECT_TRUE(G().NursingNoClassificationTag);
    EXPECT_FALSE(G().NursingORCategoryAuto);
    EXPECT_TRUE(G().ZeroStockCheck) << "the hospital row's AllowZeroOnHand";
}

TEST_F(LoadHospitalSettingsTest, ZeroStockCheckTakesTheNursingValueWhenItReads)
{
    struct Case
    {
        QVariant allowZeroOnHand;
        QVariant showZeroOnHand;
        bool expected;
    };
    // A nursing value that can be read wins in both directions: 1 with 0 gives false and 0 with 1
    // gives true. If it is null or unreadable, as with "maybe", the hospital's 1 stands. With both
    // null the result is false although the global was true before, so the old value is not
    // carried over.
    const Case cases[] = {{1, 0, false}, {1, Null, true}, {0, 1, true}, {1, "maybe", true}, {Null, Null, false}};
    for (const auto& c : cases) {
        ClearTable("PATIENT_DATA..tbHospitalInfo");
        ClearTable("STATION..tbNursing_Settings");
        Hospital({{"AllowZeroOnHand", c.allowZeroOnHand}});
        Nursing({{"ERShowZeroOnHand", c.showZeroOnHand}});
        G().ZeroStockCheck = true; // from an earlier load
        LoadHospitalSettings();
        EXPECT_EQ(G().ZeroStockCheck, c.expected)
            << c.allowZeroOnHand.toString().toStdString() << "/" << c.showZeroOnHand.toString().toStdString();
    }
}

TEST_F(LoadHospitalSettingsTest, RadiologyReasonSettingOverridesTheHospitalColumn)
{
    Hospital({{"blnRequireRadioReason", 1}});
    LoadHospitalSettings();
    EXPECT_TRUE(G().RequireRadiologyReason) << "no settings key";

    // The key wins as soon as it exists, even with a value that does not count as on: "Y" turns
    // the hospital's 1 off. Further down "1" turns the hospital's 0 on.
    Setting("ERRequireRadioReason", "Y");
    LoadHospitalSettings();
    EXPECT_FALSE(G().RequireRadiologyReason);

    ClearTable("PATIENT_DATA..tbHospitalInfo");
    ClearTable("STATION..tbNurseSetup");
    Hospital({{"blnRequireRadioReason", 0}});
    Setting("ERRequireRadioReason", "1");
    LoadHospitalSettings();
    EXPECT_TRUE(G().RequireRadiologyReason);
}

TEST_F(LoadHospitalSettingsTest, UnreadableHospitalRowKeepsTheNameAndResetsShowAmount)
{
    Hospital({{"Company", "ST. BRIGID HOSPITAL"}, {"IsShowAmount", 1}, {"isMarkUp", 1}});
    Nursing({{"ERAutoRemarks", "STAT PLS"}});
    LoadHospitalSettings();
    ASSERT_TRUE(G().HospitalShowAmount);

    // Removing the table makes the read itself fail, which differs from finding no row. The name
    // and the mark-up flag survive, the show-amount flag is reset, and the loader goes on to the
    // nursing row without a message.
    db.Exec("DROP TABLE PATIENT_DATA..tbHospitalInfo");
    LoadHospitalSettings();
    EXPECT_EQ(G().HospitalCompanyName, "ST. BRIGID HOSPITAL");
    EXPECT_TRUE(G().HospitalMarkUp);
    EXPECT_FALSE(G().HospitalShowAmount);
    EXPECT_EQ(G().NursingDefaultRemarks, "STAT PLS") << "the nursing row is still read";
    EXPECT_EQ(box.Count(), 0) << "nothing is reported";
}

TEST_F(LoadHospitalSettingsTest, NullAutoRemarksGiveTheEmptyText)
{
    Nursing({{"ERAutoRemarks", "STAT PLS"}});
    LoadHospitalSettings();
    ASSERT_EQ(G().NursingDefaultRemarks, "STAT PLS");

    ClearTable("STATION..tbNursing_Settings");
    // The row exists but its remark is null, and the old remark must not survive. A null company
    // name, in contrast, keeps the last one.
    Nursing({{"ERAutoRemarks", Null}});
    LoadHospitalSettings();
    EXPECT_EQ(G().NursingDefaultRemarks, "");
}

TEST_F(LoadHospitalSettingsTest, NoConnectionKeepsValuesAndOnlyTheSettingsLoadReports)
{
    Hospital({{"Company", "ST. BRIGID HOSPITAL"}, {"IsShowAmount", 1}});
    Setting("ERShowCF4", "1");
    LoadHospitalSettings();
    ASSERT_TRUE(foundation::Parameters().ShowCF4());

    // With the connection closed every read fails, yet just one box may appear, and it comes from
    // loading the key and value settings. The hospital and nursing reads fail silently and leave
    // the same kept and reset values as elsewhere.
    db.Disconnect();
    LoadHospitalSettings();
    EXPECT_EQ(G().HospitalCompanyName, "ST. BRIGID HOSPITAL");
    EXPECT_FALSE(G().HospitalShowAmount);
    EXPECT_TRUE(G().NursingNoClassificationTag);
    ASSERT_EQ(box.Count(), 1);
    EXPECT_EQ(box.All().front().prompt,
              "Operation is not allowed when the object is closed.\r\n\r\nPlease notify your IT department.");
    // The failed load puts the parameters back to their defaults instead of keeping the last
    // values: ShowCF4 drops from true to false, while RequireServices is on by default.
    EXPECT_FALSE(foundation::Parameters().ShowCF4());
    EXPECT_TRUE(foundation::Parameters().RequireServices());
}

// Loads the demo content as a whole, so a demo row that the loader cannot digest shows up here as
// a message box or an empty name.
TEST(LoadHospitalSettingsDemo, DemoHospitalLoadsQuietly)
{
    TestDb db(TestDb::Content::Demo);
    ScriptedMsgBox box;
    LoadHospitalSettings();
    EXPECT_EQ(box.Count(), 0);
    EXPECT_FALSE(G().HospitalCompanyName.isEmpty());
    EXPECT_FALSE(G().HospitalAddress.isEmpty());
    EXPECT_EQ(G().HospitalClientCode, "LWGH");
    EXPECT_EQ(G().NursingShowPrecautions, "False");
    EXPECT_EQ(foundation::Parameters().DefaultDosage(), "PRN");
    EXPECT_TRUE(foundation::Parameters().RequireServices());
}

} // namespace

namespace {

// The loader clears its globals first, then copies the columns that have a value, and finally
// reloads the key and value settings. Two globals are set to true beforehand to tell these steps
// apart: one must become false through a stored 0, the other through the clearing alone, because
// its column is null.
TEST_F(LoadHospitalSettingsTest, CaseRateSettingsAreClearedReadAndTheSettingsTableReloaded)
{
    Hospital({{QStringLiteral("MultipleDxNurseCaseRate"), 1},
              {QStringLiteral("UseICDNurseDischarge"), 1},
              {QStringLiteral("IsAutoSavingOfDischargeOrderDateTime"), 0},
              {QStringLiteral("ERClearFinalDiag"), Null},
              {QStringLiteral("RequireCaseRateTag"), 1},
              {QStringLiteral("RequireNurseMedicalFee"), 1},
              {QStringLiteral("IsAllowBillingCheckListEntry"), 1}});
    Nursing({{QStringLiteral("ERDOrderCaseRate"), 1}, {QStringLiteral("PHICOneDay"), 0}, {QStringLiteral("ERSaveButtonDischargeOrder"), 1}});
    G().HospitalRequireFinalDiagnosis = true; // a null column leaves the cleared value
    G().HospitalAutoDischargeOrderTime = true;
    // Stored after the fixture was set up and before the call, so the parameter can only be on
    // later if the loader read the settings table again.
    Setting(QStringLiteral("DisableERDcrNotice"), QStringLiteral("1"));
    foundation::LoadHBPSSettings();
    EXPECT_TRUE(G().HospitalMultipleDoctorsCaseRate);
    EXPECT_TRUE(G().HospitalICDDischarge);
    EXPECT_FALSE(G().HospitalAutoDischargeOrderTime);
    EXPECT_FALSE(G().HospitalRequireFinalDiagnosis);
    EXPECT_TRUE(G().HospitalRequireCaseRateTag);
    EXPECT_TRUE(G().HospitalRequireProfessionalFees);
    EXPECT_TRUE(G().HospitalBillingChecklistEntry);
    EXPECT_TRUE(G().NursingCaseRateDischargeOrder);
    EXPECT_FALSE(G().NursingPhilHealthOneDay);
    EXPECT_TRUE(G().NursingDischargeOrderSaveButton);
    EXPECT_TRUE(foundation::Parameters().DisableERDcrNotice()); // read as its last step

    // Without rows every value is off again, and nothing is said.
    ClearTable(QStringLiteral("PATIENT_DATA..tbHospitalInfo"));
    ClearTable(QStringLiteral("STATION..tbNursing_Settings"));
    // This second call starts with the values left on by the first one, so they can only be off
    // afterwards because of the clearing step.
    foundation::LoadHBPSSettings();
    EXPECT_FALSE(G().HospitalMultipleDoctorsCaseRate);
    EXPECT_FALSE(G().NursingDischargeOrderSaveButton);
    EXPECT_EQ(box.Count(), 0);
}

} // namespace
