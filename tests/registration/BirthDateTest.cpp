/*
 * Checks the date rules of registration: age in whole years, reading a masked date, the lapse of a
 * membership and the keys a date field accepts. Age and lapse are tables of cases in which "today"
 * is passed in, so the results do not depend on the day the tests run. The boundaries are tried
 * from both sides, a day before and on the day, with extra cases for 29 February and short months.
 */
#include "registration/BirthDate.h"

#include "support/Find.h"

#include <gtest/gtest.h>

using registration::AgeInYears;

namespace {

// One row of the age table. `name` becomes part of the test's name, so it must be unique and hold
// only letters, digits and underscores. An `age` of nullopt means that no age can be given.
struct AgeCase
{
    const char* name;
    QDate birth;
    QDate today;
    std::optional<int> age;
};

using AgeTest = ::testing::TestWithParam<AgeCase>;

TEST_P(AgeTest, CountsBirthdaysOnTheCalendar)
{
    EXPECT_EQ(AgeInYears(GetParam().birth, GetParam().today), GetParam().age);
}

// The age is the difference of the years, less one while this year's birthday is still to come:
// born 11 May 1964, on 10 May 2024 it is 60 - 1 = 59. Someone born on 29 February turns a year
// older on 1 March in a common year, so 22 on 28 February 2023 and 23 the day after.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    AgeTest,
    ::testing::Values(
        AgeCase{"BirthdayToday", QDate(1964, 5, 10), QDate(2024, 5, 10), 60},
        AgeCase{"BirthdayYesterday", QDate(1964, 5, 9), QDate(2024, 5, 10), 60},
        AgeCase{"BirthdayTomorrow", QDate(1964, 5, 11), QDate(2024, 5, 10), 59},
        // 365 days / 365.25 would give 0 on a first birthday without a 29 February between.
        AgeCase{"FirstBirthdayWithoutLeapDay", QDate(2022, 5, 10), QDate(2023, 5, 10), 1},
        // 21914 days / 365 would give 60 the day before the sixtieth birthday.
        AgeCase{"DayBeforeSixtieth", QDate(1964, 5, 11), QDate(2024, 5, 10), 59},
        AgeCase{"BornTodayIsZero", QDate(2024, 5, 10), QDate(2024, 5, 10), 0},
        AgeCase{"LeapDayBeforeMarchInCommonYear", QDate(2000, 2, 29), QDate(2023, 2, 28), 22},
        AgeCase{"LeapDayOnFirstOfMarch", QDate(2000, 2, 29), QDate(2023, 3, 1), 23},
        AgeCase{"LeapDayInLeapYear", QDate(2000, 2, 29), QDate(2024, 2, 29), 24},
        AgeCase{"EndOfYear", QDate(1990, 12, 31), QDate(2024, 1, 1), 33},
        AgeCase{"FutureIsNoAge", QDate(2024, 5, 11), QDate(2024, 5, 10), std::nullopt},
        AgeCase{"InvalidDateIsNoAge", QDate(), QDate(2024, 5, 10), std::nullopt}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(MaskedDate, ReadsMonthFirstAndRefusesPartOrImpossibleDates)
{
    // Slashes and hyphens both separate the parts, and the month always comes first: 13/01 is
    // refused, not read as 13 January. A day of one digit counts as unfinished.
    EXPECT_EQ(registration::MaskedDate(QStringLiteral("02/29/2024")), QDate(2024, 2, 29));
    EXPECT_EQ(registration::MaskedDate(QStringLiteral("05-10-2024")), QDate(2024, 5, 10));
    EXPECT_FALSE(registration::MaskedDate(QStringLiteral("02/29/2023")).isValid());
    EXPECT_FALSE(registration::MaskedDate(QStringLiteral("13/01/2024")).isValid());
    EXPECT_FALSE(registration::MaskedDate(QStringLiteral("05/1/2024")).isValid());
    EXPECT_FALSE(registration::MaskedDate(QStringLiteral("//")).isValid());
}

TEST(MaskedDate, EmptyMaskIsTellable)
{
    // Separators and spaces alone count as empty, while a single digit does not. The difference
    // matters because MaskedDate gives an invalid date for both.
    EXPECT_TRUE(registration::IsMaskEmpty(QStringLiteral("//")));
    EXPECT_TRUE(registration::IsMaskEmpty(QStringLiteral("  /  /    ")));
    EXPECT_TRUE(registration::IsMaskEmpty(QStringLiteral("--")));
    EXPECT_FALSE(registration::IsMaskEmpty(QStringLiteral("0/  /")));
}

struct LapseCase
{
    const char* name;
    QDate disembarked;
    QDate today;
    bool lapsed;
};

using LapseTest = ::testing::TestWithParam<LapseCase>;

TEST_P(LapseTest, SixCalendarMonthsAfterDisembarkation)
{
    EXPECT_EQ(registration::CheckMembershipLapsed(GetParam().disembarked, GetParam().today), GetParam().lapsed);
}

// Six months after 15 January is 15 July, and that day already counts as lapsed. Six months after
// 31 August would be 31 February, which does not exist; the membership then still holds on 28
// February and lapses on 1 March.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    LapseTest,
    ::testing::Values(LapseCase{"DayBefore", QDate(2025, 1, 15), QDate(2025, 7, 14), false},
                      LapseCase{"OnTheDay", QDate(2025, 1, 15), QDate(2025, 7, 15), true},
                      LapseCase{"ShortMonthEndNotYet", QDate(2024, 8, 31), QDate(2025, 2, 28), false},
                      LapseCase{"ShortMonthEndNextDay", QDate(2024, 8, 31), QDate(2025, 3, 1), true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(EmbarkationDateKeys, OnlyDateCharactersPass)
{
    // The list mixes characters with plain codes, hence the explicit int; 8 is backspace, and 13
    // below is Enter. The hyphen is refused here although MaskedDate reads it.
    for (int key : std::initializer_list<int>{0, 8, '.', '/', '0', '9'})
        EXPECT_TRUE(registration::IsEmbarkationDateKey(key)) << key;
    for (int key : std::initializer_list<int>{'-', 'A', 'a', ' ', 13})
        EXPECT_FALSE(registration::IsEmbarkationDateKey(key)) << key;
}

} // namespace
