/*
 * Checks the rules that turn patient-list cells into row colours, cash remark captions and
 * selection texts. A table of cases feeds cells and settings to PaintRow and compares text colour,
 * bold and billed state; the background is checked separately because it depends on the row
 * number. The remaining tests call the text helpers directly with literal input, so no test
 * depends on another or on a particular order.
 */
#include "registration/PatientListQuery.h"
#include "support/Find.h"

#include <gtest/gtest.h>

using namespace registration;

namespace {

struct ColourCase
{
    // Becomes the suffix of the generated test name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    RowCells cells;
    RowColourSettings settings;
    QColor fore;
    bool bold;
    bool billed;
};

// Leaves the row number and hasClearanceColumn at their RowCells defaults; tests that depend on
// either set it afterwards.
RowCells Cells(const QString& billing, const QString& cash, const QString& clearance = {}, bool multi = false)
{
    RowCells cells;
    cells.billingDate = billing;
    cells.cashFlag = cash;
    cells.clearance = clearance;
    cells.multiDiagnosis = multi;
    return cells;
}

// Initialised by position. The first flag turns the cash rule off when true, while the other two
// turn clearance and multi-diagnosis on, so "all on" starts with false.
const RowColourSettings kAllOn{false, true, true};
const RowColourSettings kDefaults{};
const RowColourSettings kCashOff{true, true, true};

} // namespace

using PaintRowTest = ::testing::TestWithParam<ColourCase>;

TEST_P(PaintRowTest, GivesTheRowItsColours)
{
    const ColourCase& c = GetParam();
    const RowColours colours = PaintRow(c.cells, c.settings);
    EXPECT_EQ(colours.fore, c.fore);
    EXPECT_EQ(colours.bold, c.bold);
    EXPECT_EQ(colours.billed, c.billed);
}

// The cases fix the precedence: multi-diagnosis beats clearance, clearance beats billed, and
// billed beats cash basis. Colour and billed state are separate results: a row with billing date
// "05/10/2024" and clearance "YES" takes ClearanceColour yet still reports billed. The cash flag
// is compared as a number, so " 1.0 " counts as 1, while "Y" and "2" leave the default colour.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    PaintRowTest,
    ::testing::Values(
        ColourCase{"plain", Cells("", "0"), kAllOn, QColor(), false, false},
        ColourCase{"billed", Cells("05/10/2024 10:00:00 AM", "0"), kAllOn, BilledColour, false, true},
        ColourCase{"billed_is_never_red", Cells("05/10/2024 10:00:00 AM", "1"), kAllOn, BilledColour, false, true},
        ColourCase{"blank_billing_is_not_billed", Cells("   ", "1"), kAllOn, CashBasisColour, false, false},
        ColourCase{"cash_basis", Cells("", "1"), kAllOn, CashBasisColour, false, false},
        ColourCase{"cash_basis_with_blanks_and_decimals", Cells("", " 1.0 "), kAllOn, CashBasisColour, false, false},
        ColourCase{"cash_flag_not_a_number", Cells("", "Y"), kAllOn, QColor(), false, false},
        ColourCase{"cash_flag_two", Cells("", "2"), kAllOn, QColor(), false, false},
        ColourCase{"cash_disabled", Cells("", "1"), kCashOff, QColor(), false, false},
        ColourCase{"clearance_over_cash", Cells("", "1", "yes"), kAllOn, ClearanceColour, true, false},
        ColourCase{"clearance_over_billed", Cells("05/10/2024", "0", "YES"), kAllOn, ClearanceColour, true, true},
        ColourCase{"clearance_not_shown", Cells("", "1", "YES"), kDefaults, CashBasisColour, false, false},
        ColourCase{"clearance_no", Cells("", "0", "NO"), kAllOn, QColor(), false, false},
        ColourCase{
            "multi_diagnosis_over_clearance", Cells("", "0", "YES", true), kAllOn, MultiDiagnosisColour, true, false},
        ColourCase{"multi_diagnosis_not_shown", Cells("", "0", "", true), kDefaults, QColor(), false, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(PaintRowTest, OddRowsAreWhiteEvenRowsLightBlue)
{
    RowCells cells;
    cells.row = 1;
    EXPECT_EQ(PaintRow(cells, {}).back, QColor(Qt::white));
    cells.row = 2;
    EXPECT_EQ(PaintRow(cells, {}).back, QColor(197, 226, 254));
}

TEST(PaintRowTest, ClearanceNeedsItsColumn)
{
    // With the column present these cells would come out bold under kAllOn, so the flag alone
    // makes the difference.
    RowCells cells = Cells("", "0", "YES");
    cells.hasClearanceColumn = false;
    EXPECT_FALSE(PaintRow(cells, kAllOn).bold);
}

TEST(CashRemarkCaptionTest, ShowsTheRemarkWithoutItsLastCharacter)
{
    // Blanks are trimmed before the last character is dropped; otherwise the trailing space would
    // go and the semicolon would stay.
    EXPECT_EQ(CashRemarkCaption("1", " NO DEPOSIT; ", false), std::optional<QString>("NO DEPOSIT"));
    EXPECT_EQ(CashRemarkCaption("1", "X", false), std::optional<QString>(""));
    // An empty remark still gives an empty caption, which is distinct from the nullopt that means
    // no caption.
    EXPECT_EQ(CashRemarkCaption("1", "", false), std::optional<QString>(""));
    EXPECT_EQ(CashRemarkCaption("0", "NO DEPOSIT;", false), std::nullopt);
    EXPECT_EQ(CashRemarkCaption("1", "NO DEPOSIT;", true), std::nullopt);
}

TEST(SelectionTextsTest, CounterNameAndAccount)
{
    EXPECT_EQ(RecordCounterText(3, 12), QStringLiteral("3  out of  12"));
    EXPECT_EQ(PatientNameText(" DELA CRUZ ", "JUAN ", " SANTOS"), QStringLiteral("DELA CRUZ, JUAN SANTOS"));
    // The space before the third name part stays even when that part is empty.
    EXPECT_EQ(PatientNameText("REYES", "ANA", ""), QStringLiteral("REYES, ANA "));

    // A blank company code falls back to the patient's own number and PERSONAL, ignoring the name
    // "ACME".
    const AccountText blank = AccountOf(" 10001 ", "  ", "ACME");
    EXPECT_EQ(blank.number, QStringLiteral("10001"));
    EXPECT_EQ(blank.company, QStringLiteral("PERSONAL"));
    const AccountText personal = AccountOf("10001", "10001", "");
    EXPECT_EQ(personal.company, QStringLiteral("PERSONAL"));
    const AccountText company = AccountOf("10001", " C002 ", "MAHARLIKA HEALTH CARE INC.");
    EXPECT_EQ(company.number, QStringLiteral("C002"));
    EXPECT_EQ(company.company, QStringLiteral("MAHARLIKA HEALTH CARE INC."));
}

TEST(SelectionTextsTest, SelectionFollowsOnlyTheListColours)
{
    // An invalid QColor, meaning no special text colour, counts as a list colour too.
    EXPECT_TRUE(SelectionFollowsColour(QColor()));
    EXPECT_TRUE(SelectionFollowsColour(CashBasisColour));
    EXPECT_TRUE(SelectionFollowsColour(ClearanceColour));
    EXPECT_TRUE(SelectionFollowsColour(BilledColour));
    EXPECT_FALSE(SelectionFollowsColour(MultiDiagnosisColour));
}
