// The prices and amounts of cash assessment lines as the pricing module decides them.
#include "charges/ChargePricing.h"
#include "components/CodeSearch.h"

#include <gtest/gtest.h>

using namespace charges;

TEST(AssessmentServicePrice, ByLetterListPriceOrInternationalRate)
{
    components::PricedRecord record;
    record.ratea = 100;
    record.RateB = 110;
    record.RateH = 170;
    record.RateI = 190;
    const struct
    {
        const char* name;
        const char* letter;
        bool heartStation;
        bool international;
        double price;
    } cases[] = {
        {"class A", "A", false, false, 100},
        {"class B, heart station", "B", true, false, 110},
        {"class H", "H", false, false, 170},
        {"I, heart station: RateI", "I", true, false, 190},
        {"I, other revenue: the price list", "I", false, false, 555},
        {"no class: the price list", "", true, false, 555},
        {"lower-case letter: the price list", "a", false, false, 555},
        {"international rate: RateI whatever the letter", "A", false, true, 190},
        {"international rate on a heart-station exam", "", true, true, 190},
    };
    for (const auto& c : cases) {
        const double price = AssessmentServicePrice(record, QString::fromLatin1(c.letter), c.heartStation,
                                                    c.international, [] { return 555.0; });
        EXPECT_DOUBLE_EQ(price, c.price) << c.name;
    }
}

TEST(AssessmentAmounts, QuantityMarkUpStatAndOxygen)
{
    // HospitalMarkUp on: a stock line with the admission-type mark-up, a service line with the flat 50.
    QuantityFacts stock{2, 100, true, true, QStringLiteral("10"), true};
    EXPECT_DOUBLE_EQ(QuantityAmount(stock), 220);
    QuantityFacts service{2, 100, true, false, QStringLiteral("10"), true};
    EXPECT_DOUBLE_EQ(QuantityAmount(service), 300);
    QuantityFacts plain{2.5, 100, false, true, QString(), false};
    EXPECT_DOUBLE_EQ(QuantityAmount(plain), 250);
    // STAT on every unit: 3 at 100 with 25% is 375; No leaves 300.
    EXPECT_DOUBLE_EQ(SurchargedAmount(true, 3 * 100, 25), 375);
    EXPECT_DOUBLE_EQ(SurchargedAmount(false, 3 * 100, 25), 300);
    // Oxygen read at 250 PSI at 80 per 100 PSI is 200, and the surcharge applies to that amount.
    const OxygenLine oxygen = OxygenByReading(250, 80, 0);
    EXPECT_EQ(oxygen.quantity.trimmed(), QStringLiteral("250"));
    EXPECT_DOUBLE_EQ(oxygen.amount, 200);
    EXPECT_DOUBLE_EQ(SurchargedAmount(true, oxygen.amount, 25), 250);
    EXPECT_DOUBLE_EQ(OxygenByReading(250, 80, 1).amount, 20000);
    EXPECT_TRUE(OxygenByReading(0, 80, 0).plain);
}

TEST(AssessmentStockPrice, OutPatientTypeAndTheSitePharmacyRule)
{
    StockPriceFacts f;
    f.sellingPriceIn = 380;
    f.sellingPriceOut = 350;
    f.outPatient = true;
    f.opdRateType = QStringLiteral("B");
    EXPECT_DOUBLE_EQ(StockUnitPrice(f), 380);
    f.opdRateType = QStringLiteral("A");
    EXPECT_DOUBLE_EQ(StockUnitPrice(f), 350);
    f.outPatient = false; // an admission takes the in-patient price ...
    EXPECT_DOUBLE_EQ(StockUnitPrice(f), 380);
    f.outPriceAlways = true; // ... except a pharmacy item at the site that prices it out-patient
    EXPECT_DOUBLE_EQ(StockUnitPrice(f), 350);
}
