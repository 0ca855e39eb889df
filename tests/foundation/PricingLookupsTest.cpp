/*
 * Checks the pricing and patient lookups against a small set of seeded rows, then checks how most
 * of the same lookups behave when they fail. The shared fixture inserts patients, visits,
 * admissions, rates and codes through db before the test body runs, so an expected value can be
 * traced back to a row in its constructor. Tests that need another state set it through G() or
 * LookupValues(), or run more SQL through Exec. box is counted where a lookup must stay quiet or
 * must report. The closing table pairs calls with an error style and is run by one parameterised
 * test outside the seeded fixture.
 */
#include "foundation/PricingLookups.h"

#include "LookupTestSupport.h"
#include "foundation/Globals.h"
#include "support/Rows.h"

using namespace foundation;

namespace {

// gtest builds a new fixture object for each test, so these inserts run before each test body,
// including those of PatientRateClass, which derives from it. Several tests share the same row, so
// a changed value here can move expectations far below.
class PricingLookups : public LookupTest
{
protected:
    PricingLookups()
    {
        // Stands for SQL NULL in the rows below, which is a different case from a stored value:
        // visit 104B uses it for IsSpecial and gets the room's class.
        const QVariant none;
        rows::Patient(QStringLiteral("H1"), QString(), QString())
            .Set(QStringLiteral("NationalityID"), QStringLiteral("FIL"))
            .Set(QStringLiteral("OldHospNum"), QStringLiteral("OLD-77"))
            .Insert(db.Conn());
        rows::Patient(QStringLiteral("H2"), QString(), QString())
            .Set(QStringLiteral("NationalityID"), QStringLiteral("USA"))
            .Set(QStringLiteral("OldHospNum"), none)
            .Insert(db.Conn());
        // Makes patient H2 foreign and H1 local, so visit 102B counts as international and 100B
        // does not.
        Exec("INSERT INTO BUILD_FILE..tbCoNationality (NationalityID, IsForeign) VALUES ('FIL', 0), ('USA', 1)");
        // Each flag is set on one account only and C1 has neither, so an HMO check and a VA check
        // can't pass by reading the other's column.
        Exec("INSERT INTO BUILD_FILE..tbCoCompany (AccountNum, Company, IsHMO, IsVA) VALUES "
             "('HMO1', 'HEALTH PLAN', 1, 0), ('VA1', 'VETERANS', 0, 1), ('C1', 'ACME', 0, 0)");
        struct OutVisit
        {
            const char* id;
            const char* hosp;
            const char* account;
            const char* rateType;
            // A QVariant rather than text, so that a visit can also hold NULL here.
            QVariant special;
        };
        // 101B and 105B share the account HMO1, but only 101B has a stored rate type, so the H
        // expected for 105B must come from the account. The IsSpecial values 0, 9, 1, NULL and X
        // feed the rate class cases.
        for (const OutVisit& v : {OutVisit{"100B", "H1", "H1", "", QStringLiteral("0")},
                                  OutVisit{"101B", "H1", "HMO1", "H", QStringLiteral("0")},
                                  OutVisit{"102B", "H2", "VA1", "", QStringLiteral("9")},
                                  OutVisit{"103B", "H1", "C1", "", QStringLiteral("1")},
                                  OutVisit{"104B", "H1", "H1", "", none},
                                  OutVisit{"105B", "H1", "HMO1", "", QStringLiteral("X")}})
            rows::Visit(QString::fromLatin1(v.id), QString::fromLatin1(v.hosp))
                .Set(QStringLiteral("AccountNum"), QString::fromLatin1(v.account))
                .Set(QStringLiteral("RateType"), QString::fromLatin1(v.rateType))
                .Set(QStringLiteral("IsSpecial"), v.special)
                .Insert(db.Conn());
        // The HMO is only in the second account, so IsHMOPatient("5001") is true only if
        // AccountNumII is read as well.
        rows::Admission(QStringLiteral("5001"), QStringLiteral("H1"))
            .Set(QStringLiteral("AccountNum"), QStringLiteral("H1"))
            .Set(QStringLiteral("AccountNumII"), QStringLiteral("HMO1"))
            .Set(QStringLiteral("RoomID"), QStringLiteral("301"))
            .Set(QStringLiteral("IsSpecial"), QStringLiteral("0"))
            .Insert(db.Conn());
        rows::Admission(QStringLiteral("5002"), QStringLiteral("H2"))
            .Set(QStringLiteral("AccountNum"), QStringLiteral("H2"))
            .Set(QStringLiteral("AccountNumII"), none)
            .Set(QStringLiteral("RoomID"), QStringLiteral("409"))
            .Set(QStringLiteral("IsSpecial"), none)
            .Insert(db.Conn());
        // Room 302 has a class with no column in the price list row below, which forces its rate
        // to come from the class rate table.
        Exec("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, RoomClassID) VALUES ('301', 'B'), ('302', 'W'), ('409', '')");
        // The four rates differ, so a result tells which column was read: 250 is A, 275 is B and
        // 300 is I.
        Exec("INSERT INTO BUILD_FILE..tbCoLabExam (LabexamID, RateA, RateB, RateF, RateI) VALUES ('L1', 250, 275, 200, "
             "300)");
        // The padded section of OR1 must still match. OR9 is in the right OtherSectionID but the
        // wrong SectionID, and E1 is the reverse, so both columns have to be checked.
        Exec("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherSectionID, OtherRevenueID, SectionID, RateA) VALUES "
             "('OR', 'OR1', ' PRC ', 15000), ('OR', 'OR9', 'FEE', 2000), ('ER', 'E1', 'PRC', 800)");
        Exec("INSERT INTO STATION..tbNurseRateByClass (RevenueID, ItemID, RateClass, Rate) VALUES ('LB', 'L1', 'W', "
             "230)");
        Exec("INSERT INTO STATION..tbNurseHMORateByClass (RevenueID, ItemID, RateClass, HMORate) VALUES "
             "('LB', 'L1', 'A', 210), ('LB', 'L1', 'I', 240), ('LB', 'L1', 'B', 260)");
        Exec("INSERT INTO STATION..tbARCodes (RevenueID, SystemCode, Mode, ARCode) VALUES ('LB', 'ERM', '1', 'AR-LB')");
        Exec("INSERT INTO STATION..tbNurseDoctorRate (DoctorID, RateClass, Amount) VALUES ('D1', 'A', 500)");
        // D1 alone has both an amount above 0 and Status 1; D2 and D3 each miss one of the two
        // conditions.
        Exec("INSERT INTO BUILD_FILE..tbCoDoctorBill (DoctorID, Amount, Status) VALUES ('D1', 500, 1), ('D2', 0, 1), "
             "('D3', 300, 0)");
        // One positive rate, one negative and one NULL, for the three forms that the text result
        // can take.
        Exec("INSERT INTO INVENTORY..tbInvPackage (PackageID, RateA, RateB, RateE) VALUES ('PK1', 150, -5, NULL)");
        Exec("INSERT INTO INVENTORY..tbInvLocation (LocationID, InventoryType) VALUES ('21', 'C'), ('20', NULL)");
        // LB has a row with no location, while a code such as XX has no row at all;
        // Check_RevenueLocation must answer false to both.
        Exec("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, LocationID, StockCardRevenueID) VALUES "
             "('PH', '20', 'PH'), ('CS', '21', 'CS'), ('LB', NULL, NULL)");
        Exec("INSERT INTO STATION..tbPNFDrugs (ItemID) VALUES ('M1')");
        // M1 has an O/INV row of its own and M2 has none, so the 0.10 expected for M2 comes from
        // the other O/INV row.
        Exec("INSERT INTO PATIENT_DATA..tbVAMarkUp (PatientKind, SourceCode, ItemID, MarkUp) VALUES "
             "('O', 'INV', '', '0.10'), ('O', 'INV', 'M1', '0.25 (VA)'), ('O', 'PRC', '', '')");
    }
};

TEST_F(PricingLookups, CodesClassesAndAttributes)
{
    // The padding in the arguments must not matter; other lookups in this test are called with
    // padded codes for the same reason.
    EXPECT_EQ(GetARCode(" LB ", " ERM ", " 1 "), "AR-LB");
    EXPECT_EQ(GetARCode("LB", "ERM", "3"), "");
    EXPECT_EQ(GetRoomClass(" 301 "), "B");
    EXPECT_EQ(GetRoomClass("999"), "");
    EXPECT_EQ(GetInventoryType(" 21 "), "C");
    EXPECT_EQ(GetInventoryType("20"), "");
    // Location 20 exists with a NULL type and 99 doesn't exist, yet the caller gets the same
    // answer for both.
    EXPECT_EQ(GetInventoryType("99"), "");
    EXPECT_EQ(GetOPDRateType(" 101B "), "H");
    EXPECT_EQ(GetOPDRateType("105B"), "H"); // not classified: an HMO account
    EXPECT_EQ(GetOPDRateType("100B"), "A"); // not classified: a personal account
    EXPECT_EQ(GetOPDRateType("999B"), "");
    EXPECT_TRUE(IsOPDRateTypeH("101B"));
    EXPECT_FALSE(IsOPDRateTypeH("100B"));
    EXPECT_EQ(GetDoctorRate(" D1 ", " a "), 500);
    EXPECT_EQ(GetDoctorRate("D1", "B"), 0);
    EXPECT_TRUE(HasDoctorBillRate(" D1 "));
    EXPECT_FALSE(HasDoctorBillRate("D2")); // amount 0
    EXPECT_FALSE(HasDoctorBillRate("D3")); // inactive
    EXPECT_TRUE(IsPharmacyRevenue("PH"));
    EXPECT_FALSE(IsPharmacyRevenue("CS"));
    EXPECT_TRUE(IsORProcedureItem(" OR1 "));
    EXPECT_FALSE(IsORProcedureItem("OR9"));
    EXPECT_FALSE(IsORProcedureItem("E1")); // another section
    EXPECT_TRUE(IsHMOPatient("101B"));
    EXPECT_TRUE(IsHMOPatient("5001")); // second account of the admission
    EXPECT_FALSE(IsHMOPatient("100B"));
    EXPECT_FALSE(IsHMOPatient("999B"));
    EXPECT_TRUE(IsInternationalPatient("102B"));
    EXPECT_FALSE(IsInternationalPatient("100B"));
    EXPECT_TRUE(Check_VAAccount(" 102B "));
    EXPECT_FALSE(Check_VAAccount("100B"));
    EXPECT_FALSE(Check_VAAccount("999B"));
    EXPECT_TRUE(IsPNFDrug("M1"));
    EXPECT_FALSE(IsPNFDrug("M2"));
    EXPECT_EQ(GetOldHospNum(" H1 "), "OLD-77");
    EXPECT_EQ(GetOldHospNum("H2"), "");
    EXPECT_EQ(GetOldHospNum("NONE"), "");
    // Neither the hits nor the misses above may open a message box: a missing row is an ordinary
    // answer, not an error.
    EXPECT_EQ(box.Count(), 0);
}

TEST_F(PricingLookups, PackageRateAsText)
{
    // The text keeps a place for the sign: 150 comes back with a leading space, while -5 puts its
    // minus there. Callers that compare or join this text depend on that space.
    EXPECT_EQ(GetPackageRate(" PK1 ", " A "), " 150");
    EXPECT_EQ(GetPackageRate("PK1", "B"), "-5");
    EXPECT_EQ(GetPackageRate("PK1", "a"), ""); // lower case is no class
    EXPECT_EQ(GetPackageRate("PK1", "F"), "");
    EXPECT_EQ(GetPackageRate("PK1", "E"), ""); // no rate on file
    EXPECT_EQ(GetPackageRate("PK9", "A"), "");
}

TEST_F(PricingLookups, RevenueLocationSetsTheCurrentLocation)
{
    // A marker value, to show that a lookup answering false leaves the shared location alone. Only
    // the CS call may replace it, with the 21 from its row.
    LookupValues().CurrentLocationID = "keep";
    EXPECT_FALSE(Check_RevenueLocation("LB"));
    EXPECT_EQ(LookupValues().CurrentLocationID, "keep");
    EXPECT_FALSE(Check_RevenueLocation("XX"));
    EXPECT_EQ(LookupValues().CurrentLocationID, "keep");
    EXPECT_TRUE(Check_RevenueLocation(" CS "));
    EXPECT_EQ(LookupValues().CurrentLocationID, "21");
}

TEST_F(PricingLookups, VAMarkUp)
{
    EXPECT_DOUBLE_EQ(GetVAMarkUp(" O ", "INV", "M1"), 0.25); // the leading number of the text
    EXPECT_DOUBLE_EQ(GetVAMarkUp("O", "INV", "M2"), 0.10);
    EXPECT_DOUBLE_EQ(GetVAMarkUp("O", "PRC", ""), 0); // empty mark-up
    EXPECT_DOUBLE_EQ(GetVAMarkUp("I", "PRC", ""), 0); // none on file
}

TEST_F(PricingLookups, RoomClassRateSwitch)
{
    // Three states in turn: no row added by the fixture, a row holding NULL, and a row holding 1.
    // Only the last turns the switch on. The UPDATE has no WHERE, so it changes whatever rows the
    // table holds.
    EXPECT_FALSE(GetRoomClassRateSwitch());
    Exec("INSERT INTO INVENTORY..tbInvSwitch (IDKey, KeyValue) VALUES ('89', NULL)");
    EXPECT_FALSE(GetRoomClassRateSwitch());
    Exec("UPDATE INVENTORY..tbInvSwitch SET KeyValue = 1");
    EXPECT_TRUE(GetRoomClassRateSwitch());
}

// One call of GetPatientRateClass: client goes into the global client code first, while idNum and
// kind are passed as arguments.
struct RateClassCase
{
    const char* name;
    const char* idNum;
    const char* kind;
    const char* client;
    const char* expected;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of
// RateClassCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const RateClassCase& c, std::ostream* os)
{
    *os << c.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from the fixture.
class PatientRateClass : public PricingLookups, public ::testing::WithParamInterface<RateClassCase>
{
};

TEST_P(PatientRateClass, FromTheSpecialFlag)
{
    // Must be set before the call, because the class can depend on it: 101B gives H under FORVY
    // but A under LWGH.
    G().HospitalClientCode = GetParam().client;
    // Room 302 has class W, so W in a result means the class was taken from the room. Admission
    // 5001 is stored in room 301, class B, and still expects W, so the room passed in decides.
    EXPECT_EQ(GetPatientRateClass(GetParam().idNum, GetParam().kind, "302"), GetParam().expected);
}

// For kind O, IsSpecial 0 gives A, 1 and 9 give F, and NULL or X falls back to the room.
// KindNotExactlyO repeats 100B with a lower-case o: the same visit moves from A to W, so the kind
// is compared by case.
INSTANTIATE_TEST_SUITE_P(Cases,
                         PatientRateClass,
                         ::testing::Values(RateClassCase{"NoRow", "999B", "O", "", "A"},
                                           RateClassCase{"PlainOutPatient", "100B", "O", "", "A"},
                                           RateClassCase{"HmoAtFORVY", "101B", "O", "FORVY", "H"},
                                           RateClassCase{"HmoElsewhere", "101B", "O", "LWGH", "A"},
                                           RateClassCase{"SpecialNine", "102B", "O", "", "F"},
                                           RateClassCase{"SpecialOne", "103B", "O", "", "F"},
                                           RateClassCase{"NullIsRoomClass", "104B", "O", "", "W"},
                                           RateClassCase{"OtherValueIsRoomClass", "105B", "O", "", "W"},
                                           RateClassCase{"InPatientRoomClass", "5001", "I", "", "W"},
                                           RateClassCase{"KindNotExactlyO", "100B", "o", "", "W"}),
                         [](const auto& p) { return CaseName(p.param.name); });

TEST_F(PricingLookups, ClassDependentRates)
{
    EXPECT_EQ(GetRateByClass("100B", "", "LB", "L1"), 250); // ER visit: class A
    G().NursingInternationalRateClass = true;
    EXPECT_EQ(GetRateByClass("100B", "", "LB", "L1"), 300);    // class I
    EXPECT_EQ(GetRateByClass("5001", "301", "LB", "L1"), 275); // room class B from the price list
    EXPECT_EQ(GetRateByClass("5001", "302", "LB", "L1"), 230); // ward class from the class rates
    EXPECT_EQ(GetRateByClass("5002", "409", "LB", "L1"), 0);   // room without a class: no rate is read
    EXPECT_EQ(GetRateByClass("100B", "", "LB", "NONE"), 0);

    EXPECT_EQ(GetHMORateByClass("101B", "", "LB", "L1"), 240); // HMO member, class I
    G().NursingInternationalRateClass = false;
    EXPECT_EQ(GetHMORateByClass("101B", "", "LB", "L1"), 210);
    EXPECT_EQ(GetHMORateByClass("5001", "301", "LB", "L1"), 260);
    EXPECT_EQ(GetHMORateByClass("100B", "", "LB", "L1"), 0); // no HMO member, though a rate exists
    EXPECT_EQ(box.Count(), 0);
}

TEST_F(PricingLookups, HmoRateKeepsTheMembershipCheckErrorBox)
{
    // With the company table gone the membership check can't find the HMO, so 0 comes back
    // although the rate row for 101B still exists.
    Exec("DROP TABLE BUILD_FILE.tbCoCompany");
    EXPECT_EQ(GetHMORateByClass("101B", "", "LB", "L1"), 0);
    EXPECT_EQ(box.Count(), 1); // the membership check reports; the rate itself stays silent
    Exec("DROP TABLE STATION..tbNurseRateByClass");
    // This visit gets 250 from the price list in ClassDependentRates. That list is still there, so
    // a failed read of the class rates ends in 0 and is not bridged by the list price.
    EXPECT_EQ(GetRateByClass("100B", "", "LB", "L1"), 0);
    EXPECT_EQ(box.Count(), 1);
}

// Each row holds a case name, the expected error style, the call, and the answer expected as text.
// Answer turns bool and number results into text so that all calls share one return type. For the
// Box rows the answer is what the caller gets after the message, such as false or 0.
const ErrorCase kPricingErrors[] = {
    {"GetARCode", ErrorStyle::Raise, [] { return GetARCode("LB", "ERM", "1"); }, ""},
    {"GetRoomClass", ErrorStyle::Raise, [] { return GetRoomClass("301"); }, ""},
    {"GetPackageRate", ErrorStyle::Raise, [] { return GetPackageRate("PK1", "A"); }, ""},
    {"GetInventoryType", ErrorStyle::Raise, [] { return GetInventoryType("21"); }, ""},
    {"GetOPDRateType", ErrorStyle::Raise, [] { return GetOPDRateType("101B"); }, ""},
    {"IsOPDRateTypeH", ErrorStyle::Box, [] { return Answer(IsOPDRateTypeH("101B")); }, "false"},
    {"GetDoctorRate", ErrorStyle::Raise, [] { return Answer(GetDoctorRate("D1", "A")); }, ""},
    {"HasDoctorBillRate", ErrorStyle::Raise, [] { return Answer(HasDoctorBillRate("D1")); }, ""},
    {"Check_RevenueLocation", ErrorStyle::Box, [] { return Answer(Check_RevenueLocation("CS")); }, "false"},
    {"IsPharmacyRevenue", ErrorStyle::Box, [] { return Answer(IsPharmacyRevenue("PH")); }, "false"},
    {"IsORProcedureItem", ErrorStyle::Raise, [] { return Answer(IsORProcedureItem("OR1")); }, ""},
    {"IsHMOPatient", ErrorStyle::Box, [] { return Answer(IsHMOPatient("101B")); }, "false"},
    {"IsInternationalPatient", ErrorStyle::Box, [] { return Answer(IsInternationalPatient("102B")); }, "false"},
    {"Check_VAAccount", ErrorStyle::Box, [] { return Answer(Check_VAAccount("102B")); }, "false"},
    {"GetVAMarkUp", ErrorStyle::Box, [] { return Answer(GetVAMarkUp("O", "INV", "M1")); }, "0"},
    {"IsPNFDrug", ErrorStyle::Box, [] { return Answer(IsPNFDrug("M1")); }, "false"},
    {"GetRoomClassRateSwitch", ErrorStyle::Raise, [] { return Answer(GetRoomClassRateSwitch()); }, ""},
    {"GetOldHospNum", ErrorStyle::Silent, [] { return GetOldHospNum("H1"); }, ""},
    {"GetPatientRateClass", ErrorStyle::Raise, [] { return GetPatientRateClass("100B", "O", "302"); }, ""},
    {"GetRateByClass", ErrorStyle::Silent, [] { return Answer(GetRateByClass("5001", "301", "LB", "L1")); }, "0"},
};

// Built on TestWithParam directly, so the rows seeded by PricingLookups are not inserted for these
// cases.
class PricingErrors : public ::testing::TestWithParam<ErrorCase>
{
};

TEST_P(PricingErrors, FollowTheirErrorStyle)
{
    ExpectErrorStyle(GetParam());
}

// gtest accepts only letters, digits and underscores in these names and needs them unique within
// the suite, so a new row in the table needs a name of its own.
INSTANTIATE_TEST_SUITE_P(Cases, PricingErrors, ::testing::ValuesIn(kPricingErrors), [](const auto& p) {
    return CaseName(p.param.name);
});

} // namespace
