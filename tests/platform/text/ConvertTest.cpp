/*
 * Pins down how the text conversions read and write flags, integers, rates, numbers, dates and
 * blanks, mostly through tables of inputs and expected results. A row flows from its suite's
 * Values list through GetParam into a short test body, while CaseName turns the row's name into
 * the test's suffix and the PrintTo overloads make failures readable. In several tables the
 * expected value is an optional, so a refused input is told apart from a real zero, false or empty
 * text. The date tests also take Qt's own formatter and parser as the yardstick, and check that
 * written dates can be read back.
 */
#include "text/Convert.h"

#include "support/Find.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

// GoogleTest finds a printer by argument-dependent lookup, so this one must stay in the global
// namespace beside QDateTime. An invalid value would otherwise print as an empty string and leave
// the failure message blank.
inline void PrintTo(const QDateTime& t, std::ostream* os)
{
    *os << (t.isValid() ? t.toString(Qt::ISODate).toStdString() : std::string("(invalid)"));
}

// The same for a bare date. QDate and QDateTime are separate types, so each needs its own
// overload.
inline void PrintTo(const QDate& d, std::ostream* os)
{
    *os << (d.isValid() ? d.toString(Qt::ISODate).toStdString() : std::string("(invalid)"));
}

// Parameter rows print as their names.
template <typename T>
requires requires(const T& t)
{
    // Limits the template to types whose name converts to std::string. Without this the overload
    // would also claim types that have no name and fail to compile on them.
    std::string(t.name);
}
void PrintTo(const T& row, std::ostream* os)
{
    *os << row.name;
}

namespace {

// Takes the rows' C string to the std::string that GoogleTest wants back from a name generator.
std::string NameOf(const char* name)
{
    return name;
}

// Passed as the last argument of each suite below, so a row shows as, say, ToFlagTest/text_minus_1
// instead of a bare index. GoogleTest wants these names non-empty, unique within a suite and made
// of letters, digits and underscores, so a new row must not reuse a name or contain blanks or
// dashes.
template <typename T>
std::string CaseName(const ::testing::TestParamInfo<T>& info)
{
    return NameOf(info.param.name);
}

// A QVariant with no type at all. It differs from the null_text rows, which carry the QString type
// but no value; both must be treated as missing.
const QVariant kNull;

} // namespace

TEST(RoundHalfEven, GoesToTheEvenNeighbour)
{
    EXPECT_EQ(text::RoundHalfEven(150.5), 150);
    EXPECT_EQ(text::RoundHalfEven(151.5), 152);
    EXPECT_EQ(text::RoundHalfEven(-2.5), -2);
    EXPECT_EQ(text::RoundHalfEven(-1.5), -2);
    EXPECT_EQ(text::RoundHalfEven(0.5), 0);
    EXPECT_EQ(text::RoundHalfEven(2.4999), 2);
    EXPECT_EQ(text::RoundHalfEven(2.5001), 3);
}

// --- ToFlag ---------------------------------------------------------------------------------

struct FlagCase
{
    const char* name;
    QVariant value;
    // Empty when the value cannot be read as a flag, which is a different answer from false.
    std::optional<bool> expected;
};
using ToFlagTest = ::testing::TestWithParam<FlagCase>;
TEST_P(ToFlagTest, ReadsTheStoredValue)
{
    // Compares the whole optionals, so a refusal does not pass for false.
    EXPECT_EQ(text::ToFlag(GetParam().value), GetParam().expected);
}
// Text is matched without regard to case or outer blanks, and any number other than zero counts as
// true. The fraction row matters here: "0.5" is true, although rounding it to an integer first
// would give 0 and so false. Words such as "yes" are refused, not taken as false.
INSTANTIATE_TEST_SUITE_P(Cases,
                         ToFlagTest,
                         ::testing::Values(FlagCase{"bool_true", QVariant(true), true},
                                           FlagCase{"bool_false", QVariant(false), false},
                                           FlagCase{"text_TRUE", QVariant("TRUE"), true},
                                           FlagCase{"text_false", QVariant("false"), false},
                                           FlagCase{"text_True_blanks", QVariant(" True "), true},
                                           FlagCase{"text_1", QVariant("1"), true},
                                           FlagCase{"text_0", QVariant("0"), false},
                                           FlagCase{"text_minus_1", QVariant("-1"), true},
                                           FlagCase{"text_fraction", QVariant("0.5"), true},
                                           FlagCase{"int_0", QVariant(0), false},
                                           FlagCase{"int_5", QVariant(5), true},
                                           FlagCase{"double_0", QVariant(0.0), false},
                                           FlagCase{"text_abc", QVariant("abc"), std::nullopt},
                                           FlagCase{"text_yes", QVariant("yes"), std::nullopt},
                                           FlagCase{"text_empty", QVariant(""), std::nullopt},
                                           FlagCase{"null", kNull, std::nullopt},
                                           FlagCase{
                                               "null_text", QVariant(QMetaType(QMetaType::QString)), std::nullopt}),
                         CaseName<FlagCase>);

// --- ToText ---------------------------------------------------------------------------------

struct TextCase
{
    const char* name;
    QVariant value;
    // Qt compares a null QString and an empty one as equal, so the optional is what separates a
    // missing value from stored empty text.
    std::optional<QString> expected;
};
using ToTextTest = ::testing::TestWithParam<TextCase>;
TEST_P(ToTextTest, GivesTheTextForm)
{
    EXPECT_EQ(text::ToText(GetParam().value), GetParam().expected);
}
// Text passes through untouched, down to its trailing blank. Numbers take the same form as in the
// NumberText table, so 1e15 turns to an exponent. Dates have no leading zeros, and a time of
// exactly midnight is dropped: 7/11/2024 0:00 becomes "7/11/2024", the same form a plain date
// takes.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    ToTextTest,
    ::testing::Values(
        TextCase{"text", QVariant("Corvanta "), QString("Corvanta ")},
        TextCase{"empty", QVariant(""), QString("")},
        TextCase{"int", QVariant(12), QString("12")},
        TextCase{"negative_int", QVariant(-3), QString("-3")},
        TextCase{"double", QVariant(1.5), QString("1.5")},
        TextCase{"double_whole", QVariant(250.0), QString("250")},
        TextCase{"double_large", QVariant(1e15), QString("1E+15")},
        TextCase{"bool", QVariant(true), QString("True")},
        TextCase{
            "date_time", QVariant(QDateTime(QDate(2024, 7, 11), QTime(13, 5, 9))), QString("7/11/2024 1:05:09 PM")},
        TextCase{"date_time_midnight", QVariant(QDateTime(QDate(2024, 7, 11), QTime(0, 0))), QString("7/11/2024")},
        TextCase{"date", QVariant(QDate(2024, 1, 2)), QString("1/2/2024")},
        TextCase{"null", kNull, std::nullopt},
        TextCase{"null_text", QVariant(QMetaType(QMetaType::QString)), std::nullopt}),
    CaseName<TextCase>);

// --- ToInteger16, ToInteger32 ---------------------------------------------------------------

struct IntegerCase
{
    const char* name;
    QVariant value;
    // Wider than the 16-bit range under test; the rows that overflow hold nullopt and not a
    // wrapped number.
    std::optional<qint32> expected;
};
using ToInteger16Test = ::testing::TestWithParam<IntegerCase>;
TEST_P(ToInteger16Test, RoundsHalfToEvenWithinRange)
{
    const auto got = text::ToInteger16(GetParam().value);
    // Stops the test when one side has a value and the other does not, which makes reading
    // *GetParam().expected below valid whenever got holds a value.
    ASSERT_EQ(got.has_value(), GetParam().expected.has_value());
    if (got) {
        EXPECT_EQ(*got, *GetParam().expected);
    }
}
INSTANTIATE_TEST_SUITE_P(Cases,
                         ToInteger16Test,
                         ::testing::Values(IntegerCase{"int", QVariant(12), 12},
                                           IntegerCase{"text", QVariant("12"), 12},
                                           IntegerCase{"text_blanks", QVariant(" 12 "), 12},
                                           IntegerCase{"half_down_to_even", QVariant(150.5), 150},
                                           IntegerCase{"half_up_to_even", QVariant(151.5), 152},
                                           IntegerCase{"text_half", QVariant("2.5"), 2},
                                           IntegerCase{"negative_half", QVariant(-2.5), -2},
                                           IntegerCase{"top", QVariant(32767), 32767},
                                           IntegerCase{"top_fraction", QVariant(32767.4), 32767},
                                           IntegerCase{"top_half_overflows", QVariant(32767.5), std::nullopt},
                                           IntegerCase{"above_top", QVariant(32768), std::nullopt},
                                           IntegerCase{"bottom", QVariant(-32768), -32768},
                                           IntegerCase{"bottom_half_to_even", QVariant(-32768.5), -32768},
                                           IntegerCase{"below_bottom", QVariant(-32768.6), std::nullopt},
                                           IntegerCase{"bool_true", QVariant(true), -1},
                                           IntegerCase{"text_trailing", QVariant("12abc"), std::nullopt},
                                           IntegerCase{"text_empty", QVariant(""), std::nullopt},
                                           IntegerCase{"not_a_number", QVariant(std::nan("")), std::nullopt},
                                           IntegerCase{"infinite", QVariant(HUGE_VAL), std::nullopt},
                                           IntegerCase{"null", kNull, std::nullopt}),
                         CaseName<IntegerCase>);

// The same edges at 32 bits: 2147483647.5 ties to the even 2147483648, one above the top, while
// -2147483648.5 ties back to the lowest value and is kept. A double holds these halves exactly, so
// the ties are real. 40000 would be refused by the 16-bit form.
TEST(ToInteger32, HasTheWiderRangeAndTheSameRounding)
{
    EXPECT_EQ(text::ToInteger32(QVariant(40000)), 40000);
    EXPECT_EQ(text::ToInteger32(QVariant(2147483647.4)), 2147483647);
    EXPECT_EQ(text::ToInteger32(QVariant(2147483647.5)), std::nullopt);
    EXPECT_EQ(text::ToInteger32(QVariant(-2147483648.5)), std::numeric_limits<qint32>::min());
    EXPECT_EQ(text::ToInteger32(QVariant("0.5")), 0);
    EXPECT_EQ(text::ToInteger32(kNull), std::nullopt);
}

// --- ToRate ---------------------------------------------------------------------------------

struct RateCase
{
    const char* name;
    QVariant value;
    std::optional<double> expected;
};
using ToRateTest = ::testing::TestWithParam<RateCase>;
TEST_P(ToRateTest, ReadsANumber)
{
    // An exact comparison of doubles, with no tolerance: the text "0.12" has to give the very
    // double that the literal 0.12 gives.
    EXPECT_EQ(text::ToRate(GetParam().value), GetParam().expected);
}
// No rounding takes place here, unlike in the integer conversions, but true is still -1. Words and
// empty text give no rate, so a caller can tell them from a rate of zero.
INSTANTIATE_TEST_SUITE_P(Cases,
                         ToRateTest,
                         ::testing::Values(RateCase{"double", QVariant(0.12), 0.12},
                                           RateCase{"text", QVariant("0.12"), 0.12},
                                           RateCase{"int", QVariant(5), 5.0},
                                           RateCase{"bool", QVariant(true), -1.0},
                                           RateCase{"text_word", QVariant("ten"), std::nullopt},
                                           RateCase{"empty", QVariant(""), std::nullopt},
                                           RateCase{"null", kNull, std::nullopt}),
                         CaseName<RateCase>);

// --- StrictNumber and Val -------------------------------------------------------------------

struct NumberCase
{
    const char* name;
    QString input;
    // Empty when the input as a whole is not a number.
    std::optional<double> expected;
};
using StrictNumberTest = ::testing::TestWithParam<NumberCase>;
TEST_P(StrictNumberTest, AcceptsOnlyAWholeNumber)
{
    EXPECT_EQ(text::StrictNumber(GetParam().input), GetParam().expected);
}
// Blanks are allowed around the number and, less obviously, between the sign and the digits, where
// a tab will do as well: "- 5" and "-\t5" both give -5. At least one digit is needed, so a lone
// point or sign is refused. 1e400 is well formed but beyond the range of a double, and is refused
// too, not returned as infinity.
INSTANTIATE_TEST_SUITE_P(Cases,
                         StrictNumberTest,
                         ::testing::Values(NumberCase{"digits", "12", 12.0},
                                           NumberCase{"blanks_and_sign", "  -1.5 ", -1.5},
                                           NumberCase{"plus", "+3", 3.0},
                                           NumberCase{"sign_apart", "- 5", -5.0},
                                           NumberCase{"sign_tab_apart", "-\t5", -5.0},
                                           NumberCase{"exponent", "1e3", 1000.0},
                                           NumberCase{"leading_point", ".5", 0.5},
                                           NumberCase{"trailing_point", "5.", 5.0},
                                           NumberCase{"empty", "", std::nullopt},
                                           NumberCase{"blank", "   ", std::nullopt},
                                           NumberCase{"word", "abc", std::nullopt},
                                           NumberCase{"trailing_letters", "12abc", std::nullopt},
                                           NumberCase{"two_points", "1.2.3", std::nullopt},
                                           NumberCase{"lone_point", ".", std::nullopt},
                                           NumberCase{"lone_sign", "-", std::nullopt},
                                           NumberCase{"overflow", "1e400", std::nullopt}),
                         CaseName<NumberCase>);

struct ValCase
{
    const char* name;
    QString input;
    // A plain double and not an optional: input without a leading number gives 0, so the result
    // alone cannot tell "abc" from "0".
    double expected;
};
using ValTest = ::testing::TestWithParam<ValCase>;
TEST_P(ValTest, ReadsTheLeadingNumber)
{
    EXPECT_EQ(text::Val(GetParam().input), GetParam().expected);
}
// Reading stops at the first character that cannot continue the number, and what came before
// counts: "1.2.3" gives 1.2, "1,500" gives 1 and "2e" gives 2. Blanks and tabs are skipped even
// between digits, so "1 2 3" is 123. StrictNumber refuses "12abc" and "1.2.3" outright, so the two
// are not interchangeable.
INSTANTIATE_TEST_SUITE_P(Cases,
                         ValTest,
                         ::testing::Values(ValCase{"digits", "12", 12},
                                           ValCase{"trailing_letters", "12ab", 12},
                                           ValCase{"word", "abc", 0},
                                           ValCase{"empty", "", 0},
                                           ValCase{"sign_and_unit", "  -3.5kg", -3.5},
                                           ValCase{"inner_blanks", "1 2 3", 123},
                                           ValCase{"inner_tab", "1\t5", 15},
                                           ValCase{"two_points", "1.2.3", 1.2},
                                           ValCase{"leading_point", ".5", 0.5},
                                           ValCase{"exponent", "1e3", 1000},
                                           ValCase{"bare_exponent", "2e", 2},
                                           ValCase{"lone_sign", "-", 0},
                                           ValCase{"comma", "1,500", 1}),
                         CaseName<ValCase>);

// --- NumberText and Str ---------------------------------------------------------------------

struct NumberTextCase
{
    const char* name;
    double value;
    QString text;
};
using NumberTextTest = ::testing::TestWithParam<NumberTextCase>;
// Fifteen digits are few enough to hide binary noise: 0.1 + 0.2 is stored as 0.30000000000000004
// and has to read as 0.3.
TEST_P(NumberTextTest, KeepsFifteenSignificantDigits)
{
    EXPECT_EQ(text::NumberText(GetParam().value), GetParam().text);
}
// The choice between plain digits and an exponent depends on the rounded value. 999999999999999
// has fifteen digits and stays plain, but 999999999999999.9 rounds up to sixteen and becomes
// 1E+15. Digits are counted from the first significant one, so 2000/3 keeps twelve after the
// point. Negative zero loses its sign, and a small exponent is padded to two digits, as in 1E-07.
INSTANTIATE_TEST_SUITE_P(Cases,
                         NumberTextTest,
                         ::testing::Values(NumberTextCase{"zero", 0.0, "0"},
                                           NumberTextCase{"negative_zero", -0.0, "0"},
                                           NumberTextCase{"whole", 12.0, "12"},
                                           NumberTextCase{"negative_whole", -40.0, "-40"},
                                           NumberTextCase{"largest_whole_in_digits", 999999999999999.0, "999999999999999"},
                                           NumberTextCase{"fraction", 1.5, "1.5"},
                                           NumberTextCase{"negative_fraction", -0.25, "-0.25"},
                                           NumberTextCase{"binary_noise", 0.1 + 0.2, "0.3"},
                                           NumberTextCase{"third", 1.0 / 3.0, "0.333333333333333"},
                                           NumberTextCase{"rounded_last_digit", 2000.0 / 3.0, "666.666666666667"},
                                           NumberTextCase{"fifteen_digits", 123456789012345.0, "123456789012345"},
                                           NumberTextCase{"sixteen_digits", 1234567890123456.0, "1.23456789012346E+15"},
                                           NumberTextCase{"rounds_up_to_exponent", 999999999999999.9, "1E+15"},
                                           NumberTextCase{"exponent", 1e15, "1E+15"},
                                           NumberTextCase{"negative_large", -1e20, "-1E+20"},
                                           NumberTextCase{"small", 0.0001, "0.0001"},
                                           NumberTextCase{"tiny", 1e-7, "1E-07"},
                                           NumberTextCase{"money", 1234.56, "1234.56"}),
                         CaseName<NumberTextCase>);

// The blank stands where the minus sign would be, so 5 and -5 have the same width. Zero gets the
// blank as well.
TEST(Str, PutsABlankBeforeANonNegativeNumber)
{
    EXPECT_EQ(text::Str(5), " 5");
    EXPECT_EQ(text::Str(0), " 0");
    EXPECT_EQ(text::Str(1.5), " 1.5");
    EXPECT_EQ(text::Str(-5), "-5");
    EXPECT_EQ(text::Str(-0.5), "-0.5");
}

// --- Dates ----------------------------------------------------------------------------------

TEST(FormatDate, WritesMonthDayYear)
{
    // Month and day are padded to two digits here, whereas ToText writes the same day as
    // 7/11/2024.
    EXPECT_EQ(text::FormatDate(QDate(2024, 7, 11)), "07/11/2024");
    EXPECT_EQ(text::FormatDate(QDate(1999, 12, 31)), "12/31/1999");
    // An invalid date gives empty text, not a placeholder.
    EXPECT_EQ(text::FormatDate(QDate()), "");
}

TEST(FormatDateTime, WritesTwelveHourTimeWithAmPm)
{
    const QDate d(2024, 7, 11);
    EXPECT_EQ(text::FormatDateTime(QDateTime(d, QTime(13, 5, 9))), "07/11/2024 01:05:09 PM");
    // Hour 0 is written as 12 AM and hour 12 as 12 PM; taking the hour modulo 12 alone would print
    // 00 for both.
    EXPECT_EQ(text::FormatDateTime(QDateTime(d, QTime(0, 0, 0))), "07/11/2024 12:00:00 AM");
    EXPECT_EQ(text::FormatDateTime(QDateTime(d, QTime(12, 0, 0))), "07/11/2024 12:00:00 PM");
    EXPECT_EQ(text::FormatDateTime(QDateTime(d, QTime(23, 59, 59))), "07/11/2024 11:59:59 PM");
    EXPECT_EQ(text::FormatDateTime(QDateTime()), "");
}

// The date and time kept apart, and the years the digit writer leaves to the general formatter.
TEST(FormatDateTime, WritesFieldsAsTheyAreAndEveryYear)
{
    // This overload takes the date and time as two values, so no QDateTime has to be built first.
    EXPECT_EQ(text::FormatDateTime(QDate(2024, 7, 11), QTime(0, 30, 5)), "07/11/2024 12:30:05 AM");
    EXPECT_EQ(text::FormatDateTime(QDate(1000, 1, 1), QTime(11, 59, 59)), "01/01/1000 11:59:59 AM");
    EXPECT_EQ(text::FormatDateTime(QDate(9999, 12, 31), QTime(12, 1, 0)), "12/31/9999 12:01:00 PM");
    // A year below 1000 is padded to four digits, so 999 becomes 0999.
    EXPECT_EQ(text::FormatDateTime(QDate(999, 3, 4), QTime(15, 0, 0)), "03/04/0999 03:00:00 PM");
    // A valid time does not rescue a missing date: the whole text is empty.
    EXPECT_EQ(text::FormatDateTime(QDate(), QTime(1, 0, 0)), "");
    EXPECT_EQ(text::FormatDate(QDate(999, 3, 4)), "03/04/0999");
    // A five-digit year is compared with what Qt writes, so the test fixes agreement with Qt and
    // not a particular spelling.
    EXPECT_EQ(text::FormatDate(QDate(10000, 1, 2)), QDate(10000, 1, 2).toString(QStringLiteral("MM/dd/yyyy")));
    // The clock form leaves out the seconds but follows the same twelve-hour rule, so 0:05 reads
    // as 12:05 AM.
    EXPECT_EQ(text::FormatClock(QTime(0, 5)), "12:05 AM");
    EXPECT_EQ(text::FormatClock(QTime(13, 45)), "01:45 PM");
    EXPECT_EQ(text::FormatClock(QTime()), "");
}

// The fields written digit by digit read as the general formatter writes them, at the edges of
// the hour, the day and the year's width.
TEST(FormatDateTime, FieldsWriteAsTheGeneralFormatter)
{
    // Years 1000 and 9999 are the outer ends of the four-digit range, and 999 and 12345 fall on
    // either side of it. The times cover both sides of noon and both twelve o'clock hours.
    const std::vector<text::DateTimeFields> cases{
        {QDate(2024, 1, 1), QTime(0, 0, 0)},
        {QDate(2024, 12, 31), QTime(11, 59, 59)},
        {QDate(2024, 2, 29), QTime(12, 0, 1)},
        {QDate(1000, 1, 1), QTime(9, 5, 3)},
        {QDate(9999, 12, 31), QTime(23, 59, 59)},
        {QDate(999, 3, 4), QTime(1, 2, 3)},
        {QDate(12345, 6, 7), QTime(18, 30, 0)},
    };
    // These rows share one test, so each failure adds the row's date to show which one broke.
    for (const text::DateTimeFields& at : cases) {
        EXPECT_EQ(text::FormatDateTime(at),
                  QDateTime(at.date, at.time).toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP")))
            << at.date.toString(Qt::ISODate).toStdString();
    }
    EXPECT_EQ(text::FormatDateTime(text::DateTimeFields{QDate(), QTime(1, 0)}), "");
    // QTime() is invalid, unlike QTime(0, 0), which is midnight. Either part being invalid empties
    // the text, so a missing time is not shown as 12:00:00 AM.
    EXPECT_EQ(text::FormatDateTime(text::DateTimeFields{QDate(2024, 1, 1), QTime()}), "");
}

// Written as Qt writes the same format, across the hours, the ends of months and years of
// fewer than four digits or beyond them.
TEST(FormatDateTime, WritesWhatQtWritesForTheSameFormat)
{
    // Expected texts are not spelled out, since each is taken from Qt in the loop below. That lets
    // the table hold years whose written form is less obvious, such as 1, 10000 and the negative
    // -44.
    const QDateTime cases[] = {
        QDateTime(QDate(2024, 2, 29), QTime(0, 0, 0)),
        QDateTime(QDate(2024, 2, 29), QTime(0, 59, 59)),
        QDateTime(QDate(2023, 12, 31), QTime(11, 59, 59)),
        QDateTime(QDate(2023, 12, 31), QTime(12, 0, 1)),
        QDateTime(QDate(2001, 1, 1), QTime(9, 7, 3)),
        QDateTime(QDate(1900, 10, 5), QTime(21, 30, 0)),
        QDateTime(QDate(999, 3, 4), QTime(1, 2, 3)),
        QDateTime(QDate(1, 1, 1), QTime(23, 0, 0)),
        QDateTime(QDate(9999, 12, 31), QTime(13, 0, 0)),
        QDateTime(QDate(10000, 1, 1), QTime(13, 0, 0)),
        QDateTime(QDate(-44, 3, 15), QTime(10, 0, 0)),
    };
    for (const QDateTime& when : cases) {
        EXPECT_EQ(text::FormatDateTime(when), when.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP")))
            << when.toString(Qt::ISODate).toStdString();
        // The date alone is checked on the same rows, so FormatDate and FormatDateTime cannot
        // drift apart in how they write a year.
        EXPECT_EQ(text::FormatDate(when.date()), when.date().toString(QStringLiteral("MM/dd/yyyy")))
            << when.toString(Qt::ISODate).toStdString();
    }
}

// The form the program writes is read as Qt's parser reads it, and what is not quite that form
// (an hour of 0 or 13, a day the month lacks, small letters, a missing zero) as before.
TEST(ParseDateTime, ReadsWhatFormatDateTimeWritesAsTheParserDoes)
{
    // Single letters for month, day and hour let Qt's parser accept those fields with or without a
    // leading zero.
    const QString written = QStringLiteral("M/d/yyyy h:mm:ss AP");
    const char* const cases[] = {"07/11/2024 01:05:09 PM",
                                 "07/11/2024 12:00:00 AM",
                                 "07/11/2024 12:30:00 PM",
                                 "12/31/1999 11:59:59 PM",
                                 "02/29/2024 06:00:00 AM",
                                 "02/30/2024 06:00:00 AM",
                                 "07/11/2024 00:05:09 AM",
                                 "07/11/2024 13:05:09 PM",
                                 "07/11/2024 01:05:60 PM",
                                 "07/11/2024 01:05:09 pm",
                                 "7/11/2024 01:05:09 PM",
                                 "07/11/2024 01:05:09 XM"};
    // The loop variable hides the namespace of the same name, but a name before :: is looked up
    // without regard to variables, so text::ParseDateTime still resolves.
    for (const char* text : cases) {
        const QString s = QString::fromLatin1(text);
        const QDateTime parsed = text::ParseDateTime(s);
        const QDateTime qt = QDateTime::fromString(s, written);
        // The table does not say which rows are valid; Qt's parser decides. Where it accepts, the
        // results must be equal, and where it refuses, ours must be invalid as well.
        if (qt.isValid())
            EXPECT_EQ(parsed, qt) << text;
        else
            EXPECT_FALSE(parsed.isValid()) << text;
    }
    // Noon is the hour most easily lost on the way back: 12 PM has to stay 12 and not become 24 or
    // 0.
    const QDateTime noon(QDate(2024, 7, 11), QTime(12, 0, 0));
    EXPECT_EQ(text::ParseDateTime(text::FormatDateTime(noon)), noon);
}

struct ParseCase
{
    const char* name;
    QString input;
    QDateTime expected; // invalid: not a date
};
using ParseDateTimeTest = ::testing::TestWithParam<ParseCase>;
TEST_P(ParseDateTimeTest, ReadsTheFormatsTheProgramWrites)
{
    EXPECT_EQ(text::ParseDateTime(GetParam().input), GetParam().expected);
}
// Shared by the rows that spell one moment in different ways, so those forms are held to an
// identical result.
const QDateTime kAfternoon(QDate(2024, 7, 11), QTime(13, 5, 9));
const QDateTime kMidnight(QDate(2024, 7, 11), QTime(0, 0, 0));
// Both slashed and ISO forms are read, with outer blanks ignored. Missing seconds count as zero, a
// missing time as midnight, and milliseconds are kept. Slashed dates put the month first, so
// 13/01/2024 is refused and not retried with the day first. Impossible days and an hour of 24 are
// refused too, not carried over into the next month or day.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    ParseDateTimeTest,
    ::testing::Values(
        ParseCase{"program_form", "07/11/2024 01:05:09 PM", kAfternoon},
        ParseCase{"short_form", "7/11/2024 1:05:09 PM", kAfternoon},
        ParseCase{"lower_case_pm", "7/11/2024 1:05:09 pm", kAfternoon},
        ParseCase{"no_seconds", "7/11/2024 1:05 PM", QDateTime(QDate(2024, 7, 11), QTime(13, 5))},
        ParseCase{"twenty_four_hour", "07/11/2024 13:05:09", kAfternoon},
        ParseCase{"midnight_am", "07/11/2024 12:00:00 AM", kMidnight},
        ParseCase{"iso_stored", "2024-07-11 13:05:09", kAfternoon},
        ParseCase{"iso_t", "2024-07-11T13:05:09", kAfternoon},
        ParseCase{"iso_millis", "2024-07-11 13:05:09.000", kAfternoon},
        ParseCase{"iso_millis_kept", "2024-07-11 13:05:09.250", QDateTime(QDate(2024, 7, 11), QTime(13, 5, 9, 250))},
        ParseCase{"iso_no_seconds", "2024-07-11 13:05", QDateTime(QDate(2024, 7, 11), QTime(13, 5))},
        ParseCase{"iso_no_such_day", "2024-02-30 10:00:00", QDateTime()},
        ParseCase{"iso_no_such_hour", "2024-07-11 24:00:00", QDateTime()},
        ParseCase{"iso_date", "2024-07-11", kMidnight},
        ParseCase{"date_only", "07/11/2024", kMidnight},
        ParseCase{"blanks_around", "  07/11/2024  ", kMidnight},
        ParseCase{"two_digit_year_2000s", "7/11/24", kMidnight},
        ParseCase{"two_digit_year_1900s", "7/11/45", QDateTime(QDate(1945, 7, 11), QTime(0, 0))},
        ParseCase{"empty", "", QDateTime()},
        ParseCase{"word", "tomorrow", QDateTime()},
        ParseCase{"no_such_day", "02/30/2024", QDateTime()},
        ParseCase{"no_such_month", "13/01/2024", QDateTime()}),
    CaseName<ParseCase>);

// The two-digit window turns between 29 and 30: "1/2/29" is 2029, but "1/2/30" is 1930. Dashes are
// read in either order, year first as in 2024-07-11 or month first as in 07-11-2024. 2023 has no
// February 29, so that text gives an invalid date.
TEST(ParseDate, ReadsDatesAndTheTwoDigitYearWindow)
{
    EXPECT_EQ(text::ParseDate("07/11/2024"), QDate(2024, 7, 11));
    EXPECT_EQ(text::ParseDate("2024-07-11"), QDate(2024, 7, 11));
    EXPECT_EQ(text::ParseDate("07-11-2024"), QDate(2024, 7, 11));
    EXPECT_EQ(text::ParseDate("1/2/29"), QDate(2029, 1, 2));
    EXPECT_EQ(text::ParseDate("1/2/30"), QDate(1930, 1, 2));
    EXPECT_EQ(text::ParseDate("02/29/2023"), QDate());
    EXPECT_EQ(text::ParseDate(""), QDate());
}

// The moment has single-digit fields throughout, so the padding zeros, as in "01/09/2031 09:07:05
// AM", must survive the trip. It has no milliseconds, because the written form would drop them.
TEST(FormatAndParse, GoBothWays)
{
    const QDateTime t(QDate(2031, 1, 9), QTime(9, 7, 5));
    EXPECT_EQ(text::ParseDateTime(text::FormatDateTime(t)), t);
    EXPECT_EQ(text::ParseDate(text::FormatDate(t.date())), t.date());
}

struct StoredCase
{
    const char* name;
    QString input;
    std::optional<text::DateTimeFields> expected; // nullopt: left to ParseDateTime
};
using ReadStoredDateTimeTest = ::testing::TestWithParam<StoredCase>;
TEST_P(ReadStoredDateTimeTest, ReadsOnlyTheStoredForms)
{
    const auto read = text::ReadStoredDateTime(GetParam().input);
    // Ends the test on a mismatch, so the expected fields are read only when they exist.
    ASSERT_EQ(read.has_value(), GetParam().expected.has_value());
    if (read) {
        // Date and time are compared separately, so a failure shows which half was misread.
        EXPECT_EQ(read->date, GetParam().expected->date);
        EXPECT_EQ(read->time, GetParam().expected->time);
    }
}
const QDate kStoredDay(2024, 7, 11);
// Only the exact shapes pass: a date, a date with full seconds, or that with three digits of
// milliseconds, so .047 is 47 ms and .5 is refused. Being refused here does not make the input
// wrong: "2024-07-11 13:05" and "07/11/2024" are both read by ParseDateTime. Outer blanks are not
// trimmed, and every digit place must hold a digit, so the sign in "+3" is refused although a
// general integer parser would take it.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    ReadStoredDateTimeTest,
    ::testing::Values(StoredCase{"date", "2024-07-11", text::DateTimeFields{kStoredDay, QTime(0, 0)}},
                      StoredCase{"date_time", "2024-07-11 13:05:09", text::DateTimeFields{kStoredDay, QTime(13, 5, 9)}},
                      StoredCase{"t_between", "2024-07-11T13:05:09", text::DateTimeFields{kStoredDay, QTime(13, 5, 9)}},
                      StoredCase{
                          "millis", "2024-07-11 13:05:09.047", text::DateTimeFields{kStoredDay, QTime(13, 5, 9, 47)}},
                      StoredCase{"midnight", "2024-07-11 00:00:00", text::DateTimeFields{kStoredDay, QTime(0, 0)}},
                      StoredCase{"no_seconds", "2024-07-11 13:05", std::nullopt},
                      StoredCase{"short_millis", "2024-07-11 13:05:09.5", std::nullopt},
                      StoredCase{"program_form", "07/11/2024", std::nullopt},
                      StoredCase{"other_separator", "2024/07/11", std::nullopt},
                      StoredCase{"letter_in_day", "2024-07-1a", std::nullopt},
                      StoredCase{"sign_in_hour", "2024-07-11 +3:05:09", std::nullopt},
                      StoredCase{"odd_separator", "2024-07-11X13:05:09", std::nullopt},
                      StoredCase{"no_such_day", "2023-02-29", std::nullopt},
                      StoredCase{"no_such_minute", "2024-07-11 13:60:00", std::nullopt},
                      StoredCase{"blank_before", " 2024-07-11", std::nullopt},
                      StoredCase{"empty", "", std::nullopt}),
    CaseName<StoredCase>);

struct TrimCase
{
    const char* name;
    QString input;
    QString both;  // TrimBlanks
    QString right; // TrimBlanksRight
};
using TrimBlanksTest = ::testing::TestWithParam<TrimCase>;
// Each input goes through both functions, which makes the difference at the left end visible in
// one row.
TEST_P(TrimBlanksTest, TakesOffBlanksOnly)
{
    EXPECT_EQ(text::TrimBlanks(GetParam().input), GetParam().both);
    EXPECT_EQ(text::TrimBlanksRight(GetParam().input), GetParam().right);
}
// A blank here is the space character alone. In "\t a\r\n " the last space goes, but the tab and
// line ends stay, and the leading tab shields the space behind it from trimming. Inner spaces are
// kept, and text made up of blanks becomes empty on both sides.
INSTANTIATE_TEST_SUITE_P(Cases,
                         TrimBlanksTest,
                         ::testing::Values(TrimCase{"both_ends", "  ab c  ", "ab c", "  ab c"},
                                           TrimCase{"tabs_and_line_ends_stay", "\t a\r\n ", "\t a\r\n", "\t a\r\n"},
                                           TrimCase{"only_blanks", "   ", "", ""},
                                           TrimCase{"empty", "", "", ""},
                                           TrimCase{"nothing_to_trim", "a", "a", "a"}),
                         CaseName<TrimCase>);
