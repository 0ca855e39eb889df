#include "chart/orders/ExamPricing.h"

#include "RequestFixture.h"

using namespace chart;

namespace {

class ExamPricingTest : public RequestFixture
{
protected:
    // The looked-up price of a laboratory exam with its rates from the price list.
    QString LabPrice(const ExamPatient& patient, const QString& code)
    {
        return PriceText(LookedUpExamPrice(
            ReadExamRates(QStringLiteral("LB"), code), ExamRateClass(patient), patient, QStringLiteral("LB"), code));
    }
};

TEST_F(ExamPricingTest, PlainErVisitPaysClassA)
{
    const ExamPatient patient = ChartExamPatient("240001B", "", false);
    EXPECT_EQ(patient.kind, "O");
    EXPECT_EQ(patient.roomClass, "A");
    EXPECT_EQ(ExamRateClass(patient), "A");
    EXPECT_EQ(LabPrice(patient, "L001"), "250");
}

TEST_F(ExamPricingTest, InternationalRateClassAndInternationalMarkUp)
{
    foundation::G().NursingInternationalRateClass = true;
    const ExamPatient plain = ChartExamPatient("240001B", "", false);
    EXPECT_EQ(ExamRateClass(plain), "I");
    EXPECT_EQ(LabPrice(plain, "L001"), "300");

    foundation::G().NursingInternationalRateClass = false;
    Setting("ERAllowInternationalRate", "1");
    // 240005B is a foreigner's visit: class A 250 × 1.1.
    EXPECT_EQ(LabPrice(ChartExamPatient("240005B", "", false), "L001"), "275");
    EXPECT_EQ(LabPrice(plain, "L001"), "250");
}

TEST_F(ExamPricingTest, HmoMemberPaysRateHOrTheHmoRateOfTheRoomClass)
{
    Setting("EnableERHMORate", "1");
    const ExamPatient hmo = ChartExamPatient("240002B", "", false);
    EXPECT_EQ(ExamRateClass(hmo), "H");
    EXPECT_EQ(LabPrice(hmo, "L001"), "280");
    Setting("ERHMORateByRoomClass", "1");
    EXPECT_EQ(LabPrice(hmo, "L001"), "210");
    EXPECT_EQ(LabPrice(hmo, "L002"), "110");
    // No HMO rate on file for the class: the class's own price stays (never a free exam).
    EXPECT_EQ(LabPrice(hmo, "L020"), "165");
}

TEST_F(ExamPricingTest, VaAccountPaysRateHWithTheMarkUpWhateverTheClass)
{
    Setting("ERAllowInternationalRate", "1");
    // RateH 280 with the 5 % mark-up of procedures.
    EXPECT_EQ(LabPrice(ChartExamPatient("240004B", "", true), "L001"), "294");
    EXPECT_EQ(LabPrice(ChartExamPatient("240005B", "", true), "L001"), "294");
}

TEST_F(ExamPricingTest, ClassWithoutPriceGivesNoneAndIsNotMarkedUp)
{
    Setting("ERAllowInternationalRate", "1");
    const ExamPatient foreigner = ChartExamPatient("240005B", "", false);
    const ExamRates rates = ReadExamRates("LB", "L001");
    EXPECT_FALSE(LookedUpExamPrice(rates, "Z", foreigner, "LB", "L001").has_value());
    EXPECT_FALSE(ReadExamRates("LB", "NOPE").Rate("A").has_value());
    EXPECT_EQ(PriceText(std::nullopt), "");
}

TEST_F(ExamPricingTest, ListedExamsOfPulmonaryAndNeurology)
{
    const auto picked = [](const char* idNum, bool va, const char* dept, const char* code) {
        return PriceText(ListedExamPrice(ChartExamPatient(idNum, "", va), dept, code, ListRule::DepartmentPicker));
    };
    EXPECT_EQ(picked("240001B", false, "PA", "R001"), "150");
    EXPECT_EQ(picked("240001B", false, "NE", "E001"), "2500");
    // 240003B is a special patient (class F): the rate-F price.
    EXPECT_EQ(picked("240003B", false, "PA", "R001"), "120");
    EXPECT_EQ(picked("240003B", false, "NE", "E002"), "2400");
    EXPECT_EQ(picked("240004B", true, "PA", "R002"), "945");
    EXPECT_FALSE(ListedExamPrice(ChartExamPatient("240001B", "", false), "PA", "R999", ListRule::DepartmentPicker)
                     .has_value());
}

TEST_F(ExamPricingTest, TheCommonListsPriceASpecialPatientByTheRoomClass)
{
    // 240003B is a special patient (class F); the common lists price it as every other patient.
    const ExamPatient special = ChartExamPatient("240003B", "", false);
    EXPECT_EQ(PriceText(ListedExamPrice(special, "PA", "R001", ListRule::CommonList)), "150");
    EXPECT_EQ(PriceText(ListedExamPrice(special, "NE", "E002", ListRule::CommonList)),
              PriceText(ListedExamPrice(ChartExamPatient("240001B", "", false), "NE", "E002", ListRule::CommonList)));
}

} // namespace

namespace {

// A listed exam of an HMO room class: the HMO rate replaces the price only when one is on file,
// so neither a member without a rate nor a visit that is no HMO member gets the exam for nothing.
TEST_F(ExamPricingTest, ListedExamOfAnHmoRoomClassKeepsItsPriceWithoutAnHmoRate)
{
    Setting("ERHMORateByRoomClass", "1");
    struct Case
    {
        const char* idNum;
        const char* code;
        const char* price;
    };
    const Case cases[] = {
        {"240002B", "L002", "110"}, // member, rate on file
        {"240002B", "L020", "165"}, // member, no rate: the class-H price
        {"240001B", "L002", "135"}, // no member: the class-H price
    };
    for (const Case& c : cases) {
        const ExamPatient patient{c.idNum, QString(), QStringLiteral("O"), QStringLiteral("H"), false};
        EXPECT_EQ(PriceText(ListedExamPrice(patient, "LB", c.code, ListRule::CommonList)), c.price)
            << c.idNum << " " << c.code;
    }
}

} // namespace
