/*
 * Pins down the entry rules of registration: which keys and characters survive, how a number is
 * read from text, where the vital-sign limits lie and how the informant's name and address are put
 * together. Nearly all of it calls plain functions with text and compares the answer, with no form
 * or database. The last test puts a rule on a real line edit to show that typing and inserting
 * give the same outcome. The expected answers for vital signs fit text read by its leading number,
 * with empty text as 0.
 */
#include "registration/RegistrationEntry.h"
#include "registration/RegistrationOptions.h"
#include "registration/VitalSigns.h"

#include "support/Find.h"

#include <QLineEdit>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

using namespace registration;

TEST(EntryRules, NumericFilterKeepsBackspaceFullStopSlashAndDigitsOnly)
{
    for (int code = 1; code < 256; ++code) {
        // Code 8 is backspace; 46 to 57 run without a gap through the full stop, the slash and the
        // digits. A dropped key comes back as 0.
        const bool kept = code == 8 || (code >= 46 && code <= 57);
        EXPECT_EQ(NumericFilterKey(code), kept ? code : 0) << code;
    }
    // The letters, hyphen, blank, apostrophe and Ñ fall away and the rest closes up. The Numeric
    // rule drops the apostrophe outright, with no backquote in its place.
    EXPECT_EQ(ApplyTextRule(TextRule::Numeric, QStringLiteral("12/3.4a-b 5'Ñ")), QStringLiteral("12/3.45"));
}

TEST(EntryRules, EveryRuleTurnsAnApostropheIntoABackquoteButTheSearcherDropsIt)
{
    EXPECT_EQ(ApplyTextRule(TextRule::AsTyped, QStringLiteral("o'neil")), QStringLiteral("o`neil"));
    EXPECT_EQ(ApplyTextRule(TextRule::Upper, QStringLiteral("o'neil")), QStringLiteral("O`NEIL"));
    // The Searcher rule also raises the letters to capitals.
    EXPECT_EQ(ApplyTextRule(TextRule::Searcher, QStringLiteral("o'neil")), QStringLiteral("ONEIL"));
    // Capitals must work beyond plain ASCII, and digits and blanks pass through unchanged.
    EXPECT_EQ(ApplyTextRule(TextRule::Upper, QStringLiteral("peña 12")), QStringLiteral("PEÑA 12"));
}

struct NumberCase
{
    const char* name;
    QString text;
    double value;
};
using LeadingNumberTest = ::testing::TestWithParam<NumberCase>;
TEST_P(LeadingNumberTest, ReadsTheNumberAtTheStart)
{
    EXPECT_DOUBLE_EQ(LeadingNumber(GetParam().text), GetParam().value);
}
// Leading blanks are skipped and reading stops at the first character that cannot continue the
// number: 1.2.3 stops at the second point and gives 1.2, 120/80 stops at the slash and gives 120.
// Text that does not start with a number gives 0 instead of an error.
INSTANTIATE_TEST_SUITE_P(Cases,
                         LeadingNumberTest,
                         ::testing::Values(NumberCase{"empty", "", 0},
                                           NumberCase{"plain", "120", 120},
                                           NumberCase{"blanks", "  37.5", 37.5},
                                           NumberCase{"unit", "37.5C", 37.5},
                                           NumberCase{"twoPoints", "1.2.3", 1.2},
                                           NumberCase{"letters", "abc", 0},
                                           NumberCase{"slash", "120/80", 120}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(EntryRules, BloodPressureAndTemperatureChecks)
{
    // Systolic comes first, diastolic second. Equal values do not count as above, and neither does
    // an empty diastolic.
    EXPECT_FALSE(DiastolicAboveSystolic(QStringLiteral("120"), QStringLiteral("80")));
    EXPECT_TRUE(DiastolicAboveSystolic(QStringLiteral("80"), QStringLiteral("120")));
    EXPECT_FALSE(DiastolicAboveSystolic(QStringLiteral("120"), QStringLiteral("120")));
    EXPECT_FALSE(DiastolicAboveSystolic(QStringLiteral("120"), QString()));
    // From 37 to 42, both included, no confirmation is asked. Empty text and letters hold no
    // usable temperature, so they ask too.
    for (const char* asks : {"36.9", "42.1", "", "abc"})
        EXPECT_TRUE(TemperatureNeedsConfirmation(QString::fromUtf8(asks))) << asks;
    for (const char* passes : {"37", "42", "39.5"})
        EXPECT_FALSE(TemperatureNeedsConfirmation(QString::fromUtf8(passes))) << passes;
}

TEST(EntryRules, EnterInTheLastNameBoxSearchesOnlyWhenAwaitingASearchOrAfterACard)
{
    EXPECT_TRUE(NameEnterStartsSearch(QString(), true, false));
    // With the first flag set, text in the first argument stops the search; with the second flag
    // set, as in the last line, the same text does not.
    EXPECT_FALSE(NameEnterStartsSearch(QStringLiteral("00123456"), true, false));
    EXPECT_FALSE(NameEnterStartsSearch(QString(), false, false));
    EXPECT_TRUE(NameEnterStartsSearch(QStringLiteral("00123456"), false, true));
}

// One vital-sign criterion, the text given to it and whether it should tick.
struct CapCase
{
    const char* name;
    std::function<bool(const QString&)> criterion;
    QString text;
    bool ticked;
};
using CapCriteriaTest = ::testing::TestWithParam<CapCase>;
TEST_P(CapCriteriaTest, TicksExactlyAtTheWrittenLimits)
{
    EXPECT_EQ(GetParam().criterion(GetParam().text), GetParam().ticked);
}
// Systolic ticks below 90, diastolic at 60 or less, pulse above 125 and respiration above 30.
// Temperature ticks above 40 and at 36, but not at 36.5. An empty box behaves like 0, so it ticks
// the three criteria that have a low limit and leaves pulse and respiration unticked.
INSTANTIATE_TEST_SUITE_P(Limits,
                         CapCriteriaTest,
                         ::testing::Values(CapCase{"sbp89", SystolicCriterion, "89", true},
                                           CapCase{"sbp90", SystolicCriterion, "90", false},
                                           CapCase{"sbpEmpty", SystolicCriterion, "", true},
                                           CapCase{"dbp60", DiastolicCriterion, "60", true},
                                           CapCase{"dbp61", DiastolicCriterion, "61", false},
                                           CapCase{"dbpEmpty", DiastolicCriterion, "", true},
                                           CapCase{"temp40", TemperatureCriterion, "40", false},
                                           CapCase{"temp40_1", TemperatureCriterion, "40.1", true},
                                           CapCase{"temp36_5", TemperatureCriterion, "36.5", false},
                                           CapCase{"temp36", TemperatureCriterion, "36", true},
                                           CapCase{"tempEmpty", TemperatureCriterion, "", true},
                                           CapCase{"temp37_5C", TemperatureCriterion, "37.5C", false},
                                           CapCase{"pr125", PulseCriterion, "125", false},
                                           CapCase{"pr126", PulseCriterion, "126", true},
                                           CapCase{"prEmpty", PulseCriterion, "", false},
                                           CapCase{"rr30", RespiratoryCriterion, "30", false},
                                           CapCase{"rr31", RespiratoryCriterion, "31", true},
                                           CapCase{"rrEmpty", RespiratoryCriterion, "", false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(OptionRules, InformantFromThePatientsOwnEntries)
{
    EXPECT_EQ(InformantName(QStringLiteral("DELA CRUZ"), QStringLiteral("JUAN"), QStringLiteral("SANTOS")),
              QStringLiteral("DELA CRUZ, JUAN SANTOS"));
    // With the first two parts empty, the third stands alone without a comma.
    EXPECT_EQ(InformantAddress(QString(), QString(), QStringLiteral("QUEZON CITY, METRO MANILA")),
              QStringLiteral("QUEZON CITY, METRO MANILA"));
    // The strings are compared exactly: the blank that joins the first two parts stays in front of
    // the comma when the second is empty.
    EXPECT_EQ(InformantAddress(QStringLiteral("12 RIZAL ST."), QString(), QStringLiteral("PASIG, METRO MANILA")),
              QStringLiteral("12 RIZAL ST. , PASIG, METRO MANILA"));
    EXPECT_EQ(InformantAddress(QStringLiteral("12 RIZAL ST."), QStringLiteral("SAN ROQUE"), QStringLiteral("PASIG")),
              QStringLiteral("12 RIZAL ST. SAN ROQUE, PASIG"));
    // The comma stays even with nothing after it, while the blanks at both ends are gone.
    EXPECT_EQ(InformantAddress(QString(), QStringLiteral("SAN ROQUE"), QString()), QStringLiteral("SAN ROQUE,"));
}

TEST(EntryRules, TheValidatorTakesTypedAndPastedTextAlike)
{
    QLineEdit box;
    // The line edit is the validator's parent and deletes it, so no other cleanup is needed.
    box.setValidator(new TextRuleValidator(TextRule::Numeric, &box));
    box.setMaxLength(7);
    box.show();
    QTest::keyClicks(&box, QStringLiteral("1a2'/"));
    EXPECT_EQ(box.text(), QStringLiteral("12/"));
    // Goes in at the cursor, after the typed text: x and y are lost and 9.5 joins 12/, making six
    // characters, within the limit of seven.
    box.insert(QStringLiteral("x9.5y"));
    EXPECT_EQ(box.text(), QStringLiteral("12/9.5"));
}

