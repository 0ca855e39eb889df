// The charge grid of each window on the one entry core. A row per window's policy, with what the
// window's grid shows and does where the windows differ (headings, prompt, refusal texts, the
// slip's line limit, Ignore All's question) and the fields of its lines' rules; and one table of
// lines (department, item, the oxygen answer, quantity) typed into a bare entry for a visit, with
// the cell, the amount and the message each window's rules give.
#include "ChargeFixture.h"
#include "charges/ChargeEntry.h"
#include "charges/frmAssessmentClinical.h"
#include "charges/frmCashAssessment.h"
#include "text/Convert.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include <algorithm>
#include <optional>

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
    const char* unknownDepartment;
    bool ignoreAllAsksOverNoLine; // Ignore All asks with no line typed too
    bool slipLineLimit; // NursingAssessmentMaxItems 1 keeps the grid at one line
    // The fields of the line rules.
    QStringList doctorFeeDepts;
    bool heartStationLines;
    bool siteMarkUp;
    bool inputMarkUp;
    ChargePricingRule pricing;
    bool postedTodayCheck;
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
    EXPECT_EQ(p.postedTodayCheck, row.postedTodayCheck);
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
    EXPECT_EQ(box.Texts()[0], QLatin1String(row.unknownDepartment));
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

    // Ignore All over a typed line asks in every window, No the default: No keeps the line, Yes
    // clears it. With no line typed only the charge window asks.
    box.Clear();
    box.Answer(ui::vbNo);
    entry->IgnoreAll();
    ASSERT_EQ(box.Texts(), QStringList{QStringLiteral("Entered data will be cleared. Do you want to continue?")});
    EXPECT_EQ(box.All().front().style, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);
    EXPECT_EQ(grid->TextMatrix(1, ChargeCol::Code), QStringLiteral("5914"));
    entry->IgnoreAll();
    EXPECT_EQ(grid->Rows(), 2);
    EXPECT_TRUE(grid->TextMatrix(1, ChargeCol::Code).isEmpty());
    box.Clear();
    entry->IgnoreAll();
    EXPECT_EQ(box.Count(), row.ignoreAllAsksOverNoLine ? 1 : 0);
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

// A heart-station exam and a service posted today for the visit: the exam asks whether to repeat
// it wherever exams are looked up as heart-station exams; the service asks where the window's
// rules ask for stock items and other revenues.
TEST_P(ChargeEntryPolicies, PostedTodayAsksByKindOfLine)
{
    const PolicyRow& row = GetParam();
    for (const char* item : {"H001", "5914"}) {
        db.Exec(QStringLiteral("INSERT INTO BILLING..tbBillOPDailyOut (HospNum, IdNum, ItemID, Description, "
                               "RevenueID, Quantity, Amount, TransDate, UserID, StationID, Refnum, RecordStatus) "
                               "VALUES ('10003', '240003B', ?, 'POSTED', ?, 1, 100, datetime('now', 'localtime'), "
                               "'N1001', 'ER', 'C0997T', '')"),
                {QLatin1String(item), QLatin1String(item[0] == 'H' ? "HS" : "ER")});
    }
    struct Kind
    {
        const char* dept;
        const char* item;
        bool asked;
    };
    const Kind kinds[] = {{"HS", "H001", true}, {"ER", "5914", row.postedTodayCheck}};
    for (const Kind& k : kinds) {
        if (*k.dept == 'H' && !row.heartStationLines)
            continue; // the window looks the exam up otherwise
        SCOPED_TRACE(k.item);
        box.Clear();
        box.Answer(ui::vbNo);
        entry->Keys().MoveTo(1, ChargeCol::Dept);
        entry->Keys().EnterCurrentCell();
        Enter(QLatin1String(k.dept));
        Enter(QLatin1String(k.item));
        const QStringList texts = box.Texts();
        const bool asked = std::any_of(texts.begin(), texts.end(), [](const QString& t) {
            return t.startsWith(QStringLiteral("This Item has been POSTED TODAY AT "));
        });
        EXPECT_EQ(asked, k.asked) << texts.join(u'|').toStdString();
        if (k.asked) {
            EXPECT_TRUE(grid->TextMatrix(1, ChargeCol::Description).isEmpty());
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

// Lines typed under a policy ---------------------------------------------------------------------

// One line typed under a policy.
struct PolicyCase
{
    const char* name;
    ChargeEntryPolicy (*policy)();
    const char* idNum; // empty: the window has no visit yet
    const char* hospNum;
    const char* room;
    const char* dept;
    const char* item;             // empty: the line stops at the department
    const char* quantity;         // empty: the quantity of the look-up stands
    std::optional<int> psiAnswer; // the answer to "Is this a PSI Oxygen?"
    const char* setting;          // a setting switched on first (empty: none)
    int cellCol;                  // the cell looked at ...
    const char* cell;             // ... and its text afterwards
    double amountTimesPrice;      // the amount as so many unit prices (-1: not looked at)
    const char* message;          // the one message shown (empty: none)
};

class ChargeEntryPolicyLines : public ChargeFixture, public ::testing::WithParamInterface<PolicyCase>
{
protected:
    void SetUp() override
    {
        ChargeFixture::SetUp();
        host = new QWidget;
        grid = new ui::FlexGrid(host);
        editor = new QLineEdit(host);
        prompt = new QLabel(host);
        departments = new QTreeWidget(host);
        departments->setColumnCount(2);
        host->resize(1000, 500);
        grid->setGeometry(0, 0, 800, 300);
        host->show();
    }
    void TearDown() override
    {
        delete host;
        ChargeFixture::TearDown();
    }

    void Type(const QString& text)
    {
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
    }

    QWidget* host = nullptr;
    ui::FlexGrid* grid = nullptr;
    QLineEdit* editor = nullptr;
    QLabel* prompt = nullptr;
    QTreeWidget* departments = nullptr;
};

TEST_P(ChargeEntryPolicyLines, ALineMeetsItsWindowsRules)
{
    const PolicyCase& c = GetParam();
    if (*c.setting)
        Setting(QString::fromLatin1(c.setting));
    ChargeEntry entry({host, grid, editor, prompt, departments, nullptr}, c.policy());
    chart::ChartHandOver h = HandOver(QString::fromLatin1(c.idNum), QString::fromLatin1(c.hospNum));
    h.header.room = QString::fromLatin1(c.room);
    entry.Start(h);
    G().HospitalShowAmount = true;
    G().HospitalMarkUp = true; // the flat mark-up of 50, where the window adds it
    if (c.psiAnswer)
        box.Answer(*c.psiAnswer);
    entry.Keys().MoveTo(1, ChargeCol::Dept);
    entry.Keys().EnterCurrentCell();
    editor->show();
    Type(QString::fromLatin1(c.dept));
    if (*c.item)
        Type(QString::fromLatin1(c.item));
    const double price = grid->TextMatrix(1, ChargeCol::UnitPrice).toDouble();
    if (*c.quantity)
        Type(QString::fromLatin1(c.quantity));
    EXPECT_EQ(grid->TextMatrix(1, c.cellCol), QString::fromLatin1(c.cell));
    if (c.amountTimesPrice >= 0) {
        EXPECT_GT(price, 0);
        EXPECT_DOUBLE_EQ(grid->TextMatrix(1, ChargeCol::Amount).toDouble(), c.amountTimesPrice * price);
    }
    QStringList messages = box.Texts();
    if (c.psiAnswer)
        messages.removeAll(QStringLiteral("Is this a PSI Oxygen?"));
    EXPECT_EQ(messages, *c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList{});
}

// "Receivable Update": late charges at the selling and class prices, nothing added to the amount.
INSTANTIATE_TEST_SUITE_P(Receivable,
                         ChargeEntryPolicyLines,
                         ::testing::Values(PolicyCase{"service_two",
                                                      ReceivablePolicy,
                                                      "240102B",
                                                      "10102",
                                                      "ER/OPD",
                                                      "ER",
                                                      "5920",
                                                      "2",
                                                      {},
                                                      "",
                                                      ChargeCol::Qty,
                                                      "2",
                                                      2,
                                                      ""},
                                           PolicyCase{"service_zero",
                                                      ReceivablePolicy,
                                                      "240102B",
                                                      "10102",
                                                      "ER/OPD",
                                                      "ER",
                                                      "5920",
                                                      "0",
                                                      {},
                                                      "",
                                                      ChargeCol::Qty,
                                                      "1",
                                                      1,
                                                      "Quantity should be greater than zero(0)."},
                                           PolicyCase{"oxygen_plain_half",
                                                      ReceivablePolicy,
                                                      "2400202",
                                                      "10107",
                                                      "301",
                                                      "OX",
                                                      "OX01",
                                                      "1/2",
                                                      ui::vbNo,
                                                      "",
                                                      ChargeCol::Qty,
                                                      "1",
                                                      -1,
                                                      "You are only allowed to enter whole number for quantity."},
                                           PolicyCase{"oxygen_plain_decimal",
                                                      ReceivablePolicy,
                                                      "2400202",
                                                      "10107",
                                                      "301",
                                                      "OX",
                                                      "OX01",
                                                      "1.5",
                                                      ui::vbNo,
                                                      "ERAllowDecimalQty",
                                                      ChargeCol::Qty,
                                                      "1.5",
                                                      1.5,
                                                      ""},
                                           PolicyCase{"oxygen_plain_half_decimal",
                                                      ReceivablePolicy,
                                                      "2400202",
                                                      "10107",
                                                      "301",
                                                      "OX",
                                                      "OX01",
                                                      "1/2",
                                                      ui::vbNo,
                                                      "ERAllowDecimalQty",
                                                      ChargeCol::Qty,
                                                      "1",
                                                      -1,
                                                      "Please enter a number for quantity."},
                                           PolicyCase{"stock_ar_code_of_late_charges",
                                                      ReceivablePolicy,
                                                      "240102B",
                                                      "10102",
                                                      "ER/OPD",
                                                      "PH",
                                                      "M001",
                                                      "",
                                                      {},
                                                      "",
                                                      ChargeCol::ARCode,
                                                      "RU-PH",
                                                      1,
                                                      ""},
                                           PolicyCase{"unknown_department_stays",
                                                      ReceivablePolicy,
                                                      "240102B",
                                                      "10102",
                                                      "ER/OPD",
                                                      "ZZ",
                                                      "",
                                                      "",
                                                      {},
                                                      "",
                                                      ChargeCol::Dept,
                                                      "ZZ",
                                                      -1,
                                                      "Department code does not exist."},
                                           PolicyCase{"no_account_yet",
                                                      ReceivablePolicy,
                                                      "",
                                                      "",
                                                      "",
                                                      "ER",
                                                      "",
                                                      "",
                                                      {},
                                                      "",
                                                      ChargeCol::Dept,
                                                      "",
                                                      -1,
                                                      "Please select patient first."}),
                         [](const auto& row) { return std::string(row.param.name); });

// The walk-in assessment: the "CASH" visit at fixed prices, no oxygen question, no surcharge.
INSTANTIATE_TEST_SUITE_P(WalkIn,
                         ChargeEntryPolicyLines,
                         ::testing::Values(PolicyCase{"service_amount_waits_for_the_quantity",
                                                      WalkInPolicy,
                                                      "CASH",
                                                      "CASH",
                                                      "ER/OPD",
                                                      "ER",
                                                      "5914",
                                                      "",
                                                      {},
                                                      "",
                                                      ChargeCol::Amount,
                                                      "",
                                                      -1,
                                                      ""},
                                           PolicyCase{"service_two",
                                                      WalkInPolicy,
                                                      "CASH",
                                                      "CASH",
                                                      "ER/OPD",
                                                      "ER",
                                                      "5914",
                                                      "2",
                                                      {},
                                                      "",
                                                      ChargeCol::Qty,
                                                      "2",
                                                      2,
                                                      ""},
                                           PolicyCase{"stock_at_the_selling_price",
                                                      WalkInPolicy,
                                                      "CASH",
                                                      "CASH",
                                                      "ER/OPD",
                                                      "PH",
                                                      "M001",
                                                      "",
                                                      {},
                                                      "",
                                                      ChargeCol::Qty,
                                                      "1",
                                                      1,
                                                      ""},
                                           PolicyCase{"oxygen_asks_nothing_half",
                                                      WalkInPolicy,
                                                      "CASH",
                                                      "CASH",
                                                      "ER/OPD",
                                                      "OX",
                                                      "OX01",
                                                      "1/2",
                                                      {},
                                                      "",
                                                      ChargeCol::Qty,
                                                      "1",
                                                      -1,
                                                      "You are only allowed to enter whole number for quantity."},
                                           PolicyCase{"oxygen_asks_nothing_decimal",
                                                      WalkInPolicy,
                                                      "CASH",
                                                      "CASH",
                                                      "ER/OPD",
                                                      "OX",
                                                      "OX01",
                                                      "1.5",
                                                      {},
                                                      "ERAllowDecimalQty",
                                                      ChargeCol::Qty,
                                                      "1.5",
                                                      1.5,
                                                      ""},
                                           PolicyCase{"doctors_fee_typed_by_the_clerk",
                                                      WalkInPolicy,
                                                      "CASH",
                                                      "CASH",
                                                      "ER/OPD",
                                                      "MD",
                                                      "D0101",
                                                      "",
                                                      {},
                                                      "",
                                                      ChargeCol::UnitPrice,
                                                      "0",
                                                      -1,
                                                      ""}),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
