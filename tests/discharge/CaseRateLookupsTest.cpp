/*
 * Checks the lookups behind a case-rate order: how a package amount splits into hospital and
 * professional fees, what the database gives for ICD and RVS codes, the checks on a visit, and how
 * a text becomes a list of descriptions. The fee arithmetic and the fee formatting run as
 * parameterized tests on plain values and need no database. The other tests add their own rows to
 * the fixture's catalogue before calling the lookup. Messages are read back from the fixture's
 * box, and a dialog is answered through its answers map, so the tests run without a user.
 */
#include "discharge/CaseRateLookups.h"

#include "CaseRateFixture.h"

#include <QPlainTextEdit>

using namespace discharge;
using casefixture::CaseRateTest;

namespace {

// One package and the two fees expected for a given order. The order is 1 for the first case rate
// and 2 for the second; the name becomes the test's suffix, so it may hold no spaces.
struct FeeCase
{
    const char* name;
    PackageFees package;
    int order;
    double hospital;
    double professional;
};

using FeeRuleTest = ::testing::TestWithParam<FeeCase>;

// The hospital's and the doctor's share are worked out separately, so one can come from a
// percentage while the other does not.
TEST_P(FeeRuleTest, GivesTheFeesOfTheOrder)
{
    const FeeCase& c = GetParam();
    EXPECT_DOUBLE_EQ(HospitalFeeOf(c.package, c.order), c.hospital);
    EXPECT_DOUBLE_EQ(ProfFeeOf(c.package, c.order), c.professional);
}

// The package values are amount, professional fee, hospital percentage, professional percentage
// and case-rate percentage. Order 1 gives 10000 - 3000 = 7000 and 3000. Order 2 at a case-rate
// percentage of 50 takes 35 % and 15 % of 10000, so 3500 and 1500, while at 100 it keeps the first
// split. Order 3 also falls back to that split. Half pesos survive here: 50 % of 7001 is 3500.5,
// and rounding is left to FormatFee.
INSTANTIATE_TEST_SUITE_P(
    Packages,
    FeeRuleTest,
    ::testing::Values(FeeCase{"FirstCaseRate", {10000, 3000, 35, 15, 50}, 1, 7000, 3000},
                      FeeCase{"SecondAtPercentages", {10000, 3000, 35, 15, 50}, 2, 3500, 1500},
                      FeeCase{"SecondOfAFullPackage", {10000, 3000, 35, 15, 100}, 2, 7000, 3000},
                      FeeCase{"SecondWithoutHciPercentage", {10000, 3000, 100, 15, 50}, 2, 10000, 1500},
                      FeeCase{"AnyOtherOrder", {10000, 3000, 35, 15, 50}, 3, 7000, 3000},
                      FeeCase{"HalfPesos", {7001, 0, 50, 50, 50}, 2, 3500.5, 3500.5}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace

// Fees come back as text, which lets a caller tell a fee of "0" from an unknown package, which
// gives an empty string.
TEST_F(CaseRateTest, PackageFeesFromTheTableWithItsNulls)
{
    db.Exec(QStringLiteral("INSERT INTO MEDICARE..tbMedPackage (PackageID, Package, Amount, PF, CaseRatePercentage) "
                           "VALUES ('NULLS', 'x', NULL, NULL, 50)"));
    db::Connection& conn = db.Conn();
    EXPECT_EQ(GetCaseRateHospitalFee(conn, "HALF", 2), "7000");
    EXPECT_EQ(GetCaseRateProfFee(conn, "HALF", 2), "3000");
    EXPECT_EQ(GetCaseRateHospitalFee(conn, "HALF", 1), "7000");
    // A full package: order 2 still gives the professional fee of the first split.
    EXPECT_EQ(GetCaseRateProfFee(conn, "PNEU", 2), "4500");
    // Null amount 0 and null percentages 100.
    EXPECT_EQ(GetCaseRateHospitalFee(conn, "NULLS", 2), "0");
    EXPECT_EQ(GetCaseRateHospitalFee(conn, "NOPE", 1), "");
    EXPECT_EQ(GetCaseRateProfFee(conn, "", 1), "");
}

// Descriptions and package names are put in capitals on reading unless DisableAutoUCaseHBPS is
// set, so the catalogue itself can keep mixed case.
TEST_F(CaseRateTest, LookUpsAndTheUpperCaseRule)
{
    db::Connection& conn = db.Conn();
    EXPECT_EQ(GetICDPackageID(conn, "j18.9"), "PNEU"); // codes compare without case
    EXPECT_EQ(GetCaseRatePackageName(conn, "PNEU"), "PNEUMONIA II");
    EXPECT_EQ(GetICDDescription(conn, "R50.9"), "FEVER, UNSPECIFIED");
    // The procedure's own description first, the scale's when it has none or is no case rate.
    EXPECT_EQ(GetRVSDescription(conn, "12001"), "SIMPLE REPAIR");
    EXPECT_EQ(GetRVSDescription(conn, "10060"), "INCISION AND DRAINAGE");
    EXPECT_EQ(GetRVSDescription(conn, "12002"), "REPAIR 2.6 CM");
    EXPECT_EQ(GetRVSPackageName(conn, "12002"), "");
    EXPECT_EQ(GetRVSPackageName(conn, "12001"), "WOUND REPAIR");
    EXPECT_EQ(GetRVSUnit(conn, "12001"), "4");
    EXPECT_TRUE(IsValidICD(conn, "J18.9"));
    db.Exec(
        QStringLiteral("INSERT INTO MEDICARE..tbMed_MedicalCaseRates (ICDCode, PackageID) VALUES ('Z00.1', 'GAST')"));
    EXPECT_TRUE(IsValidICD(conn, "Z00.1")); // only in the case-rate table
    // Found in neither the ICD catalogue nor the case-rate table.
    EXPECT_FALSE(IsValidICD(conn, "Q99.9"));
    EXPECT_TRUE(IsSecondCaseRateAllowed(conn, "PNEU"));
    EXPECT_FALSE(IsSecondCaseRateAllowed(conn, "GAST"));

    // Set last, because the expectations above rely on the capitals. Package IDs are the same
    // either way.
    Setting("DisableAutoUCaseHBPS");
    EXPECT_EQ(GetICDDescription(conn, "R50.9"), "Fever, unspecified");
    EXPECT_EQ(GetCaseRatePackageName(conn, "PNEU"), "Pneumonia II");
    EXPECT_EQ(GetICDPackageID(conn, "J18.9"), "PNEU");
}

// Stored descriptions belong to one visit: the same code asked for 7002B gives an empty string,
// not the text of 7001B.
TEST_F(CaseRateTest, StoredDescriptionsAndChecksOfTheVisit)
{
    db::Connection& conn = db.Conn();
    db.Exec(QStringLiteral("INSERT INTO STATION..tbPxICDRVS (IDNUM, ICD, RVS, ICDDescription, RVSDescription, "
                           "CASETYPE) VALUES ('7001B', 'J18.9', '12001', 'cap, moderate', 'repair of hand', '1')"));
    EXPECT_EQ(GetStoredICDDescription(conn, "J18.9", "7001B"), "CAP, MODERATE");
    EXPECT_EQ(GetStoredRVSDescription(conn, "12001", "7001B"), "REPAIR OF HAND");
    EXPECT_EQ(GetStoredICDDescription(conn, "J18.9", "7002B"), "");
    EXPECT_FALSE(IsBenefitComputed(conn, "7001B"));
    // A row for the visit is enough to count as computed; its other columns stay unset.
    db.Exec(QStringLiteral("INSERT INTO MEDICARE..TBMEDACTUAL (IDNUM) VALUES ('7001B')"));
    EXPECT_TRUE(IsBenefitComputed(conn, "7001B"));

    // A user counts as a doctor through a filled DoctorID on the employee record. An empty
    // DoctorID and an empty employee ID both give false.
    rows::Employee("DR1").Set("DoctorID", "D0101").Insert();
    rows::Employee("N1").Set("DoctorID", "").Insert();
    EXPECT_TRUE(IsDoctorUser(conn, "DR1"));
    EXPECT_FALSE(IsDoctorUser(conn, "N1"));
    EXPECT_FALSE(IsDoctorUser(conn, ""));
}

TEST_F(CaseRateTest, OneDayStayAndTheDoctorsTimeLimit)
{
    db::Connection& conn = db.Conn();
    // Read once, so that the admissions and notices below are offset from the same moment.
    const QDateTime now = db::EmbeddedNow();
    rows::Visit("7001B", "H1").Set("AdmDate", now.addSecs(-23 * 3600)).Insert();
    rows::Visit("7002B", "H2").Set("AdmDate", now.addSecs(-25 * 3600)).Insert();
    EXPECT_FALSE(Check_StayedOneDay(conn, "7001B"));
    EXPECT_EQ(box.Texts(),
              QStringList{"PhilHealth requires a 24 hour hospital stay: you may not proceed until the "
                          "time has expired."});
    // The count stays at 1: a stay that is long enough adds no message.
    EXPECT_TRUE(Check_StayedOneDay(conn, "7002B"));
    EXPECT_EQ(box.Count(), 1);

    // Notices one hour and thirty hours old lie on either side of the doctor's time limit.
    db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseDischargeNotice (IDNUM, RECORDSTATUS, Noticedate) VALUES "
                           "('7001B', 'F', ?), ('7002B', 'F', ?)"),
            {now.addSecs(-3600), now.addSecs(-30 * 3600)});
    EXPECT_FALSE(HasPassedHBPSTimeLimit(conn, "7001B"));
    EXPECT_TRUE(HasPassedHBPSTimeLimit(conn, "7002B"));
}

namespace {

struct FeeTextCase
{
    const char* name;
    QString amount;
    QString shown;
};

using FormatFeeTest = ::testing::TestWithParam<FeeTextCase>;

TEST_P(FormatFeeTest, ShowsThousandsWithoutDecimals)
{
    EXPECT_EQ(FormatFee(GetParam().amount), GetParam().shown);
}

// Zero and empty both show as a blank cell. Grouped input is read back before formatting, so
// formatting twice does no harm. A half goes to the even peso: 3500.5 becomes 3,500, where
// rounding up would give 3,501.
INSTANTIATE_TEST_SUITE_P(Texts,
                         FormatFeeTest,
                         ::testing::Values(FeeTextCase{"Thousands", "10500", "10,500"},
                                           FeeTextCase{"Zero", "0", ""},
                                           FeeTextCase{"Empty", "", ""},
                                           FeeTextCase{"AlreadyFormatted", "1,234,567", "1,234,567"},
                                           FeeTextCase{"HalfToEven", "3500.5", "3,500"},
                                           FeeTextCase{"Small", "750", "750"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The choice flag is true when the nurse has more than one description to pick from.
struct SplitCase
{
    const char* name;
    QString text;
    QStringList items;
    bool choice;
};

// Needs the fixture's database as well as a parameter, hence WithParamInterface: TestWithParam
// would bring in the gtest base class a second time.
class PossibleDescriptionsTest : public CaseRateTest, public ::testing::WithParamInterface<SplitCase>
{
};

TEST_P(PossibleDescriptionsTest, SplitsTheCaseRateText)
{
    const PossibleDescriptions p = FillPossibleDescriptions(db.Conn(), GetParam().text, "J18.9");
    EXPECT_EQ(p.items, GetParam().items);
    EXPECT_EQ(p.choice, GetParam().choice);
}

// Semicolons separate and commas do not, so "CAP, MODERATE RISK" stays one item. Parts are trimmed
// and empty ones dropped before counting, so "PNEUMONIA;" is one item and no choice.
INSTANTIATE_TEST_SUITE_P(Texts,
                         PossibleDescriptionsTest,
                         ::testing::Values(SplitCase{"TwoNames",
                                                     "PNEUMONIA ; CAP, MODERATE RISK",
                                                     {"PNEUMONIA", "CAP, MODERATE RISK"},
                                                     true},
                                           SplitCase{"OneNameAndASemicolon", "PNEUMONIA;", {"PNEUMONIA"}, false},
                                           SplitCase{"OneNameBetweenTwo", " ; PNEUMONIA ; ", {"PNEUMONIA"}, false},
                                           SplitCase{"NoSemicolon", "PNEUMONIA", {"PNEUMONIA"}, false},
                                           SplitCase{"NothingButSemicolons", ";;", {}, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace

// Stored sub-descriptions replace the split of the text, which is ignored here. They are sorted by
// their Order column, not by insertion, and the code is matched without its surrounding blanks.
TEST_F(CaseRateTest, StoredSubDescriptionsComeFirstInTheirOrder)
{
    db.Exec(
        QStringLiteral("INSERT INTO STATION..TBPHICSUBDESC (CODE, SubDesc, \"Order\") VALUES "
                       "('I20.0', 'PREINFARCTION', 3), ('I20.0', 'UNSTABLE ANGINA', 1), ('I20.0', 'CRESCENDO', 2)"));
    const PossibleDescriptions p = FillPossibleDescriptions(db.Conn(), "NO SPLIT HERE", " I20.0 ");
    EXPECT_EQ(p.items, (QStringList{"UNSTABLE ANGINA", "CRESCENDO", "PREINFARCTION"}));
    EXPECT_TRUE(p.choice);
}

TEST_F(CaseRateTest, CustomMessageIsReadOnly)
{
    QString text;
    bool readOnly = false;
    // Runs while the dialog exists, so the text and the flag are copied out for the checks after
    // ShowCustomMessage returns.
    answers["frmCustomMessage"] = [&](QDialog* d) {
        auto* message = d->findChild<QPlainTextEdit*>("txtMessage");
        text = message->toPlainText();
        readOnly = message->isReadOnly();
        return int(QDialog::Accepted);
    };
    ShowCustomMessage("Please tag PHIC First Case Rate.");
    EXPECT_EQ(text, "Please tag PHIC First Case Rate.");
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(shown, QStringList{"frmCustomMessage"});
}
