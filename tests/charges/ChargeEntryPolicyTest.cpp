// The charge grid of each window on the one entry core: a row per window's policy, with what the
// window's grid shows and does where the windows differ (headings, prompt, refusal texts, the
// slip's line limit, Ignore All's question) and the fields of its lines' rules.
#include "ChargeFixture.h"
#include "charges/ChargeEntry.h"
#include "charges/frmAssessmentClinical.h"
#include "charges/frmCashAssessment.h"
#include "text/Convert.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

using namespace charges;
using foundation::G;

namespace {

struct PolicyRow
{
    const char* window;
    std::function<ChargeEntryPolicy()> make;
    // What the grid shows and does.
    const char* deptPrompt;
    const char* dosageHeading; // heading of the dosage column ("" none)
    int extraColumns;          // the window's own columns after the charge grid's
    bool fixRateShown;         // the fixed-rate flag's column keeps a width
    const char* deptMissing;
    bool ignoreAllAsks;
    bool slipLineLimit; // NursingAssessmentMaxItems 1 keeps the grid at one line
    // The fields of the line rules.
    QStringList doctorFeeDepts;
    bool heartStationLines;
    bool siteMarkUp;
    bool inputMarkUp;
    ChargePricingRule pricing;
    bool postedTodayAllKinds;
    bool statOnOneUnit;
    bool zeroAmountORProcedure;
    bool multiSelect; // several lines revoked at once with ERMultiCancelChargeAssess on
    bool refusalReopens; // a refused quantity: the editor back on the cell (else hidden)
};

void PrintTo(const PolicyRow& row, std::ostream* os)
{
    *os << row.window;
}

std::string RowName(const ::testing::TestParamInfo<PolicyRow>& row)
{
    return row.param.window;
}

class ChargeEntryPolicies : public ChargeFixture, public ::testing::WithParamInterface<PolicyRow>
{
protected:
    void SetUp() override
    {
        ChargeFixture::SetUp();
        // Earlier postings are a day old: no line asks whether to repeat one.
        db.Exec(QStringLiteral("UPDATE BILLING..tbBillOPDailyOut SET TransDate = datetime(TransDate, '-1 day')"));
        db.Exec(QStringLiteral("UPDATE BILLING..tbBillDailyBill SET TransDate = datetime(TransDate, '-1 day')"));
        Setting(QStringLiteral("ERMultiCancelChargeAssess"));
        host.resize(1000, 600);
        grid = new ui::FlexGrid(&host);
        grid->setGeometry(10, 10, 700, 300);
        editor = new QLineEdit(&host);
        editor->hide();
        prompt = new QLabel(&host);
        departments = new QTreeWidget(&host);
        departments->setGeometry(720, 10, 250, 300);
        station = new QLabel(&host);
        entry = new ChargeEntry({&host, grid, editor, prompt, departments, station}, GetParam().make(), &host);
        host.show();
        chart::ChartHandOver h = HandOver(QStringLiteral("240003B"), QStringLiteral("10003"));
        h.header.patient = QStringLiteral("BAUTISTA, LIGAYA");
        entry->Start(h);
        G().HospitalShowAmount = true;
    }

    void Enter(const QString& text)
    {
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
    }

    QDialog host;
    ui::FlexGrid* grid = nullptr;
    QLineEdit* editor = nullptr;
    QLabel* prompt = nullptr;
    QTreeWidget* departments = nullptr;
    QLabel* station = nullptr;
    ChargeEntry* entry = nullptr;
};

TEST_P(ChargeEntryPolicies, GridAndLineRulesOfTheWindow)
{
    const PolicyRow& row = GetParam();
    const ChargeEntryPolicy& p = entry->Policy();
    EXPECT_EQ(p.doctorFeeDepts, row.doctorFeeDepts);
    EXPECT_EQ(p.heartStationLines, row.heartStationLines);
    EXPECT_EQ(p.siteMarkUp, row.siteMarkUp);
    EXPECT_EQ(p.inputMarkUp, row.inputMarkUp);
    EXPECT_EQ(p.arModule, QStringLiteral("ERM"));
    EXPECT_EQ(p.pricing, row.pricing);
    EXPECT_EQ(p.postedTodayAllKinds, row.postedTodayAllKinds);
    EXPECT_EQ(p.statOnOneUnit, row.statOnOneUnit);
    EXPECT_EQ(p.zeroAmountORProcedure, row.zeroAmountORProcedure);
    // ERMultiCancelChargeAssess on, no supervisor rule.
    EXPECT_EQ(p.multiSelectRevoke && p.multiSelectRevoke(), row.multiSelect);

    // Opened: the grid's columns and headings, the editor on the first department cell.
    EXPECT_EQ(grid->Cols(), ChargeCol::Count + row.extraColumns);
    EXPECT_EQ(grid->ColWidth(ChargeCol::FixRate) > 0, row.fixRateShown);
    for (int c = ChargeCol::Count; c < grid->Cols(); ++c)
        EXPECT_EQ(grid->ColWidth(c), 0) << c;
    EXPECT_EQ(grid->TextMatrix(0, ChargeCol::Description).trimmed(), QStringLiteral("Item   Description"));
    EXPECT_EQ(grid->TextMatrix(0, ChargeCol::DosageID), QLatin1String(row.dosageHeading));
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Col(), ChargeCol::Dept);
    EXPECT_EQ(prompt->text(), QLatin1String(row.deptPrompt));

    // An unknown department is refused with the window's text.
    Enter(QStringLiteral("ZZ"));
    ASSERT_EQ(box.Count(), 1);
    EXPECT_EQ(box.Texts()[0], QLatin1String(row.deptMissing));
    EXPECT_TRUE(grid->TextMatrix(1, ChargeCol::Dept).isEmpty());

    // A complete line at a line limit of 1: a slip's limit keeps the grid at one line.
    G().NursingAssessmentMaxItems = 1;
    box.Clear();
    Enter(QStringLiteral("ER"));
    Enter(QStringLiteral("5914"));
    Enter(QStringLiteral("1"));
    EXPECT_EQ(grid->TextMatrix(1, ChargeCol::Code), QStringLiteral("5914")) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(grid->TextMatrix(1, ChargeCol::Qty), QStringLiteral("1"));
    EXPECT_EQ(grid->Rows(), row.slipLineLimit ? 2 : 3);

    // Ignore All clears the lines; the charge window asks first.
    box.Clear();
    entry->IgnoreAll();
    EXPECT_EQ(box.Count(), row.ignoreAllAsks ? 1 : 0);
    EXPECT_EQ(grid->Rows(), 2);
    EXPECT_TRUE(grid->TextMatrix(1, ChargeCol::Code).isEmpty());
}

// A quantity typed on a service line, decimal quantities allowed or not: refused with its text
// (the line keeping its quantity) or taken with its amount.
TEST_P(ChargeEntryPolicies, QuantitiesOfAServiceLine)
{
    const PolicyRow& row = GetParam();
    Enter(QStringLiteral("ER"));
    Enter(QStringLiteral("5914"));
    ASSERT_EQ(grid->TextMatrix(1, ChargeCol::Code), QStringLiteral("5914")) << box.Texts().join(u'|').toStdString();
    const double price = text::Val(grid->TextMatrix(1, ChargeCol::UnitPrice));
    ASSERT_GT(price, 0);
    struct Case
    {
        const char* typed;
        bool decimals;
        const char* refusal; // nullptr: taken
    };
    const Case cases[] = {
        {"0", false, "Quantity should be greater than zero(0)."},
        {"1/2", false, "You are only allowed to enter whole number for quantity."},
        {"1.5", false, "You are only allowed to enter whole number for quantity."},
        {"1/2", true, "Please enter a number for quantity."},
        {"0", true, "Quantity should be greater than zero(0)."},
        {"1.5", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.decimals ? " decimals" : " whole"));
        db.Exec(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = 'ERAllowDecimalQty'"));
        if (c.decimals)
            Setting(QStringLiteral("ERAllowDecimalQty"));
        foundation::Parameters().LoadParameters();
        box.Clear();
        entry->Keys().MoveTo(1, ChargeCol::Qty);
        editor->setText(QLatin1String(c.typed));
        entry->Keys().EditorKeyDown(13); // Enter
        if (c.refusal) {
            EXPECT_EQ(box.Texts(), QStringList{QLatin1String(c.refusal)});
            EXPECT_EQ(grid->TextMatrix(1, ChargeCol::Qty), QStringLiteral("1"));
            EXPECT_EQ(text::Val(grid->TextMatrix(1, ChargeCol::Amount)), price);
            EXPECT_EQ(editor->isVisible(), row.refusalReopens);
        } else {
            EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
            EXPECT_EQ(grid->TextMatrix(1, ChargeCol::Qty), QStringLiteral("1.5"));
            EXPECT_EQ(text::Val(grid->TextMatrix(1, ChargeCol::Amount)), 1.5 * price);
        }
    }
}

// "Post Charges".
INSTANTIATE_TEST_SUITE_P(PostCharges,
                         ChargeEntryPolicies,
                         ::testing::Values(PolicyRow{
                             "PostCharges",
                             ChargePostingPolicy,
                             "Enter Department Code.",
                             "Dosage ID",
                             0,
                             false,
                             "Department code does not exist. Please refer to the list of department codes.",
                             true,
                             false,
                             {QStringLiteral("SN"), QStringLiteral("MD")},
                             true,
                             true,
                             true,
                             ChargePricingRule::Charge,
                             true,
                             true,
                             true,
                             true,
                             true}),
                         RowName);

// The cash assessment: the assessment slip's grid and texts, the cashier's prices, the slip's line
// limit; no typed mark-up, no posted-today question on stock items and other revenues; the STAT
// surcharge on every unit.
INSTANTIATE_TEST_SUITE_P(CashAssessment,
                         ChargeEntryPolicies,
                         ::testing::Values(PolicyRow{
                             "CashAssessment",
                             CashAssessmentPolicy,
                             "Type the Department Code.(See Department Codes for the list)",
                             "",
                             0,
                             true,
                             "Department code does not exist! Please refer to the list of department codes.",
                             false,
                             true,
                             {QStringLiteral("MD")},
                             true,
                             true,
                             false,
                             ChargePricingRule::CashAssessment,
                             false,
                             false,
                             false,
                             true,
                             true}),
                         RowName);

// The clinical assessment: the assessment slip's grid with the specimen and remarks after the
// charge grid's columns, the fixed-rate flag out of sight; the clinical look-ups and prices, no
// site or typed mark-up, no ER mark-up chooser, and the STAT surcharge on every unit.
INSTANTIATE_TEST_SUITE_P(ClinicalAssessment,
                         ChargeEntryPolicies,
                         ::testing::Values(PolicyRow{
                             "ClinicalAssessment",
                             ClinicalAssessmentPolicy,
                             "Type the Department Code.(See Department Codes for the list)",
                             "",
                             charges::ClinicalCol::Count,
                             false,
                             "Department code does not exist. Please refer to the list of department codes.",
                             false,
                             true,
                             {QStringLiteral("MD")},
                             false,
                             false,
                             false,
                             ChargePricingRule::ClinicalAssessment,
                             false,
                             false,
                             false,
                             false,
                             false}),
                         RowName);

} // namespace
