// The charge entry under each window's policy: one table of lines (department, item, the oxygen
// answer, quantity) typed into a bare entry for a visit, with the cell, the amount and the message
// each window's rules give.
#include "ChargeFixture.h"
#include "charges/ChargeEntry.h"

#include <QLabel>
#include <QTreeWidget>

#include <optional>

namespace {

using namespace charges;
using foundation::G;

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

class ChargeEntryPolicies : public ChargeFixture, public ::testing::WithParamInterface<PolicyCase>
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

TEST_P(ChargeEntryPolicies, ALineMeetsItsWindowsRules)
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
                         ChargeEntryPolicies,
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
                         ChargeEntryPolicies,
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
