/*
 * Checks the pricing arithmetic and the CDF figures against worked tables. The facts go in as
 * plain arguments and structures and no database is opened, so each case stands on its own. The
 * pricing tests cover the rate class, the unit price, mark-ups, the stat surcharge and oxygen
 * charged by its readings. The CDF tests first sort single transactions into buckets, then add up
 * lists of them into bill, balance and net.
 */
#include "charges/ChargePricing.h"

#include "charges/modCDF.h"

#include <gtest/gtest.h>

using namespace charges;

TEST(ServiceRateClass, EachLaterFactOverridesTheEarlier)
{
    struct Case
    {
        const char* name;
        ServiceRateFacts facts;
        const char* rateClass;
    };
    // The flags pile up towards the end: the HMO row also has the affiliate and international
    // flags set and still gives H, and the VA row has every flag set and gives V. An affiliate
    // gives B for an ER visit but F for an admission.
    const Case cases[] = {
        {"ER visit by its OPD type", {true, "C", false, false, false, false}, "C"},
        {"ER visit without classification", {true, "", false, false, false, false}, ""},
        {"admission by its room", {false, "D", false, false, false, false}, "D"},
        {"affiliate ER visit", {true, "C", true, false, false, false}, "B"},
        {"affiliate admission", {false, "D", true, false, false, false}, "F"},
        {"international class", {true, "C", true, true, false, false}, "I"},
        {"HMO patient", {false, "D", true, true, true, false}, "H"},
        {"VA account", {true, "C", true, true, true, true}, "V"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ServiceRateClass(c.facts), c.rateClass) << c.name;
}

TEST(StockUnitPrice, SellingCompanyAndVAPrices)
{
    struct Case
    {
        const char* name;
        StockPriceFacts facts;
        double price;
    };
    auto facts = [](bool outPatient, const char* opdType) {
        StockPriceFacts f;
        f.outPatient = outPatient;
        f.opdRateType = QLatin1String(opdType);
        f.sellingPriceIn = 380;
        f.sellingPriceOut = 350;
        return f;
    };
    // Type B alone would take the in-patient price of 380; the supply rate base brings it back to
    // 350.
    StockPriceFacts supplyBase = facts(true, "B");
    supplyBase.supplyRateBase = true;
    StockPriceFacts inForAll = facts(true, "A");
    inForAll.sellingPriceInForAll = true;
    StockPriceFacts company = facts(true, "A");
    company.companyPrice = 360;
    StockPriceFacts noCompanyRow = facts(true, "A"); // company account, no price on file
    // Copies the company facts, price 360 included. The expected 420 is 350 x 1.2, so the mark-up
    // goes on the selling price; on the company price it would be 432.
    StockPriceFacts vaOut = company;
    vaOut.va = true;
    vaOut.patientKind = QStringLiteral("O");
    vaOut.vaMarkUp = 0.2;
    StockPriceFacts vaIn = facts(false, "");
    vaIn.va = true;
    vaIn.patientKind = QStringLiteral("I");
    vaIn.vaMarkUp = 0.5;
    const Case cases[] = {
        {"ER visit of OPD type A: out-patient price", facts(true, "A"), 350},
        {"ER visit of OPD type B: in-patient price", facts(true, "B"), 380},
        {"type B with the supply rate base", supplyBase, 350},
        {"in-patient price for every visit", inForAll, 380},
        {"admission", facts(false, ""), 380},
        {"company price", company, 360},
        {"company account without a price row keeps the selling price", noCompanyRow, 350},
        {"VA account over a company price", vaOut, 420},
        {"VA admission", vaIn, 570},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(StockUnitPrice(c.facts), c.price) << c.name;
}

TEST(LineAmount, QuantityListCostAndStat)
{
    struct Case
    {
        const char* name;
        QuantityFacts facts;
        double amount;
    };
    // The site mark-up raises a stock line at list cost: 2 x 100 x 1.10 = 220. The last flag
    // raises a service at list cost from 200 to 300 but leaves a stock line at 200. The plain row
    // has both set and ignores them.
    const Case cases[] = {
        {"plain", {2, 100, false, true, "10", true}, 200},
        {"list cost, stock line with the site mark-up", {2, 100, true, true, "10", false}, 220},
        {"list cost, stock line without a site mark-up", {2, 100, true, true, "", true}, 200},
        {"list cost, service under the hospital's mark-up", {2, 100, true, false, "", true}, 300},
        {"list cost, service", {2, 100, true, false, "", false}, 200},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(QuantityAmount(c.facts), c.amount) << c.name;

    // The surcharge is one unit's, once per line; No prices the typed quantity.
    EXPECT_DOUBLE_EQ(StatAmount(true, 3, 3, 100, 10, false), 310);
    EXPECT_DOUBLE_EQ(StatAmount(false, 2, 2, 100, 10, false), 200);
    // With the last flag set, this case and the oxygen one below both fit 50 added to the price of
    // each typed unit: 2 x (100 + 50) = 300 and 1 x (40 + 50) = 90.
    EXPECT_DOUBLE_EQ(StatAmount(false, 2, 2, 100, 10, true), 300);
    // An oxygen line read by pressure: No takes the typed quantity, not the consumed one.
    EXPECT_DOUBLE_EQ(StatAmount(false, 1, 250, 40, 10, true), 90);
}

TEST(OxygenByReading, ConsumedQuantityAndComputationType)
{
    struct Case
    {
        int consumed;
        int type;
        const char* quantity;
        double amount;
        bool plain;
    };
    // Type 0 charges by the hundred: 250 x 40 / 100 = 100. For 60 that would be 24, and the line
    // gets the full price of 40 instead. Type 1 charges each unit: 250 x 40 = 10000. Nothing
    // consumed gives quantity 1 at the price, marked plain under type 0 alone. The leading blank
    // belongs to the expected quantity.
    const Case cases[] = {
        {250, 0, " 250", 100, false},
        {60, 0, " 60", 40, false},
        {0, 0, "1", 40, true},
        {250, 1, " 250", 10000, false},
        {0, 1, "1", 40, false},
    };
    for (const Case& c : cases) {
        const OxygenLine line = OxygenByReading(c.consumed, 40, c.type);
        EXPECT_EQ(line.quantity, c.quantity) << c.consumed << '/' << c.type;
        EXPECT_DOUBLE_EQ(line.amount, c.amount) << c.consumed << '/' << c.type;
        EXPECT_EQ(line.plain, c.plain) << c.consumed << '/' << c.type;
    }
}

TEST(ChosenMarkUp, MultiplyAddOrNothing)
{
    // Operation 1 takes the value as a fraction, 200 x (1 + 0.1) = 220. Operation 2 adds it as an
    // amount, 100 + 25 = 125.
    const ChosenMarkUp times = ApplyChosenMarkUp(200, 0.1, 1);
    EXPECT_TRUE(times.applied);
    EXPECT_DOUBLE_EQ(times.unitPrice, 220);
    EXPECT_EQ(times.text, "10%");
    const ChosenMarkUp plus = ApplyChosenMarkUp(100, 25, 2);
    EXPECT_DOUBLE_EQ(plus.unitPrice, 125);
    EXPECT_EQ(plus.text, "25");
    // A value of 0, or an operation of 0 or 3, leaves the price as it was.
    for (const auto& [value, operation] : {std::pair{0.0, 1}, std::pair{0.3, 0}, std::pair{0.3, 3}}) {
        const ChosenMarkUp none = ApplyChosenMarkUp(100, value, operation);
        EXPECT_FALSE(none.applied);
        EXPECT_DOUBLE_EQ(none.unitPrice, 100);
    }
}

TEST(CdfBucket, CodesLocationsAndItems)
{
    struct Case
    {
        CdfTransaction row;
        const char* bucket;
    };
    auto row =
        [](const char* code, const char* location, double hemo, const char* item, const char* drcr, const char* lgrp) {
            return CdfTransaction{QLatin1String(code),
                                  100,
                                  QLatin1String(location),
                                  hemo,
                                  QLatin1String(item),
                                  QLatin1String(drcr),
                                  QLatin1String(lgrp)};
        };
    // The location is matched as text: for CS, 22 and 022 land in different buckets. With 22 the
    // hemo figure decides as well, X7 for 1 and Other for 0. Item SS5 gives an empty bucket, which
    // is not the same as Other.
    const Case cases[] = {
        {row("ph", "114", 0, "", "", ""), "Other"},
        {row(" PH ", "93", 0, "", "", ""), "X8"},
        {row("PH", "50", 0, "", "", ""), "X2"},
        {row("PH", "022", 0, "", "", ""), "X2"},
        {row("CS", "22", 1, "", "", ""), "X7"},
        {row("CS", "22", 0, "", "", ""), "Other"},
        {row("CS", "022", 0, "", "", ""), "X3"},
        {row("CP", "", 0, "", "", ""), "CP"},
        {row("HS", "", 0, "", "", ""), "Y4"},
        {row("SS", "", 0, "SS3", "", ""), "Z3"},
        {row("SS", "", 0, "SS5", "", ""), ""},
        {row("QQ", "", 0, "SS2", "P", ""), "Z2"},
        {row("QQ", "", 0, "", "P", "D"), "MD"},
        {row("QQ", "", 0, "", "", "D"), "Z6"},
        {row("", "", 0, "", "", ""), "Other"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CdfBucket(c.row), c.bucket) << c.row.RevenueID.toStdString() << '/' << c.row.LocationID.toStdString();
}

TEST(CdfFigures, BillBalanceAndNet)
{
    // A payment lowers the bill whatever its sign: 10000 less 2500 is 7500 for -2500 here and for
    // 2500 below.
    const QList<CdfTransaction> rows{{"LB", 10000, "", 0, "", "", ""}, {"PY", -2500, "", 0, "", "", ""}};
    const CdfFigures negative = CdfFiguresOf(rows, 50000, 0);
    EXPECT_DOUBLE_EQ(negative.HospBill, 7500);
    const QList<CdfTransaction> positive{{"LB", 10000, "", 0, "", "", ""}, {"PY", 2500, "", 0, "", "", ""}};
    EXPECT_DOUBLE_EQ(CdfFiguresOf(positive, 50000, 0).HospBill, 7500);

    // CP lines start the utilized fund; the utilized amount moves it away from 0 in its sign.
    const QList<CdfTransaction> cpNegative{{"LB", 10000, "", 0, "", "", ""}, {"CP", -1000, "", 0, "", "", ""}};
    EXPECT_DOUBLE_EQ(CdfFiguresOf(cpNegative, 0, 500).PaidCDF, -1500);
    const QList<CdfTransaction> cpPositive{{"CP", 1000, "", 0, "", "", ""}};
    EXPECT_DOUBLE_EQ(CdfFiguresOf(cpPositive, 0, 500).PaidCDF, 1500);
    EXPECT_DOUBLE_EQ(CdfFiguresOf(cpPositive, 0, -500).PaidCDF, 1000); // a negative amount changes nothing

    QList<CdfTransaction> bill{{"LB", 9000, "", 0, "", "", ""}, {"PY", 1500, "", 0, "", "", ""}};
    // The bill is 9000 - 1500 = 7500 and the balance 50000 - 1500 = 48500. The net is not the bill
    // less that balance: it takes off both figures, 7500 - 50000 - 1500 = -44000.
    const CdfFigures f = CdfFiguresOf(bill, 50000, 1500);
    EXPECT_DOUBLE_EQ(f.HospBill, 7500);
    EXPECT_DOUBLE_EQ(f.CDFBalance, 48500);
    EXPECT_DOUBLE_EQ(f.NetHospBill, -44000);
    // A negative figure is shown in brackets, without a minus sign.
    EXPECT_EQ(CdfText(f.NetHospBill), "(44,000.00)");
    EXPECT_EQ(CdfText(1234.5), "1,234.50");
    EXPECT_EQ(CdfText(-50), "(50.00)");

    // No transactions: the bill is 0 and the net is minus both CDF figures.
    EXPECT_DOUBLE_EQ(CdfFiguresOf({}, 20000, 500).NetHospBill, -20500);
}
