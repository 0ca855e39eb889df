#include "ChargeFixture.h"
#include "charges/frmDoctorsFee.h"
#include "charges/frmInputMarkUp.h"
#include "charges/frmMarkUp.h"
#include "charges/frmPSIReading.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

using namespace charges;

namespace {

using ChargeDialogs = ChargeFixture;

// The reading dialog on a grid row that the caller has marked as read by pressure.
struct Reading
{
    explicit Reading(const char* code = "OX02")
    {
        grid.SetCols(ChargeCol::Count);
        grid.SetRows(2);
        grid.SetTextMatrix(1, PSICol::Flag, QStringLiteral("1"));
        dialog.Code = QLatin1String(code);
        dialog.Description = QStringLiteral("OXYGEN TANK (PER PSI)");
        dialog.Grid = &grid;
        dialog.SelectedRow = 1;
        dialog.show();
    }
    void Tank(const QString& tank)
    {
        dialog.txtTank->setText(tank);
        QTest::keyClick(dialog.txtTank, Qt::Key_Return);
    }
    QStringList Row() const
    {
        return {grid.TextMatrix(1, 11), grid.TextMatrix(1, 12), grid.TextMatrix(1, 13), grid.TextMatrix(1, 14)};
    }
    ui::FlexGrid grid;
    frmPSIReading dialog;
};

TEST_F(ChargeDialogs, TankReadingsAndTheThreeWaysOut)
{
    {
        // A tank that was used and still holds pressure starts where its last use ended.
        Reading r;
        r.Tank(QStringLiteral("7"));
        EXPECT_EQ(r.dialog.txtInitialReading->text(), "1500");
        EXPECT_FALSE(r.dialog.txtInitialReading->isEnabled());
        EXPECT_FALSE(r.dialog.txtLastReading->isReadOnly());
        r.dialog.txtLastReading->setText(QStringLiteral("1500"));
        r.dialog.lblExit_Click(1);
        EXPECT_EQ(r.dialog.lblConsumed->text(), "1500"); // equal readings: the reading itself
        EXPECT_EQ(r.dialog.PSIQtyConsumed, 1500);
        EXPECT_EQ(r.Row(), (QStringList{"1", "1500", "1500", "7"}));
    }
    {
        // An emptied tank is a new one; a last reading above the initial one is the initial
        // reading's fault; more than 32767 consumed is refused.
        Reading r;
        r.Tank(QStringLiteral("8"));
        EXPECT_TRUE(r.dialog.txtInitialReading->isEnabled());
        EXPECT_FALSE(r.dialog.txtInitialReading->isReadOnly());
        r.dialog.txtInitialReading->setText(QStringLiteral("500"));
        r.dialog.txtLastReading->setText(QStringLiteral("600"));
        r.dialog.lblExit_Click(1);
        r.dialog.txtInitialReading->setText(QStringLiteral("40000"));
        r.dialog.txtLastReading->setText(QStringLiteral("5"));
        r.dialog.lblExit_Click(1);
        EXPECT_EQ(box.Texts(),
                  (QStringList{"INVALID Initial Reading! It should be > Last Reading",
                               "INVALID Qty. Consumed! It should be <= 32767"}));
        EXPECT_TRUE(r.dialog.isVisible());
        EXPECT_EQ(r.Row(), (QStringList{"1", "", "", ""}));
        // 12.5 consumed leaves 12.
        r.dialog.txtInitialReading->setText(QStringLiteral("100.5"));
        r.dialog.txtLastReading->setText(QStringLiteral("88"));
        r.dialog.lblExit_Click(1);
        EXPECT_EQ(r.dialog.PSIQtyConsumed, 12);
    }
    {
        Reading r;
        r.dialog.PSIQtyConsumed = 0;
        r.Tank(QStringLiteral("9"));
        r.dialog.txtInitialReading->setText(QStringLiteral("2000"));
        r.dialog.imgLegend_Click(); // the close picture writes nothing
        EXPECT_EQ(r.Row(), (QStringList{"1", "", "", ""}));
        Reading exit;
        exit.grid.SetTextMatrix(1, 12, QStringLiteral("2000"));
        exit.dialog.PSIQtyConsumed = 99;
        exit.dialog.lblExit_Click(0);
        EXPECT_EQ(exit.Row(), (QStringList{"0", "", "", ""}));
        EXPECT_EQ(exit.dialog.PSIQtyConsumed, 0);
    }
    // Only digits, "." and "/" are typed; the apostrophe never.
    Reading r;
    QTest::keyClicks(r.dialog.txtTank, QStringLiteral("1a'2/3."));
    EXPECT_EQ(r.dialog.txtTank->text(), "12/3.");
}

// Every caption of the reading dialog shows whole once the item is on it.
TEST_F(ChargeDialogs, TheReadingDialogShowsItsCaptionsWhole)
{
    Reading r;
    QCoreApplication::processEvents();
    for (const QLabel* label : r.dialog.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        const int needed = label->fontMetrics().horizontalAdvance(label->text());
        EXPECT_LE(needed, label->contentsRect().width() + 1) << label->text().toStdString();
    }
}

TEST_F(ChargeDialogs, ReadingFailureShowsTheErrorBox)
{
    Reading r;
    db.Disconnect();
    r.Tank(QStringLiteral("7"));
    ASSERT_EQ(box.Count(), 1);
    EXPECT_TRUE(box.Texts().front().contains("Please notify your IT department."));
    EXPECT_TRUE(r.dialog.isVisible());
}

TEST_F(ChargeDialogs, DoctorsFeeListsCountingRowsInOrder)
{
    db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctorBill (DoctorID, Description, Amount, Status) VALUES "
                           "('D0101', 'ADMITTING FEE', 1500, 1), ('D0101', 'OLD FEE', 900, 0), "
                           "('D0101', 'NEGATIVE', -5, 1)"));
    frmDoctorsFee fees;
    fees.DoctorCode = QStringLiteral(" D0101 ");
    fees.DoctorName = QStringLiteral("SANTOS, JOSE");
    EXPECT_TRUE(fees.SearchRecord());
    fees.show();
    EXPECT_EQ(fees.lblDoctor->text(), "List of Professional Fees of SANTOS, JOSE");
    ASSERT_EQ(fees.mshFlexDoctorsFee->Rows(), 3);
    EXPECT_EQ(fees.mshFlexDoctorsFee->TextMatrix(1, 1), "ADMITTING FEE");
    EXPECT_EQ(fees.mshFlexDoctorsFee->TextMatrix(2, 1), "ER CONSULTATION");
    QTest::keyClick(fees.mshFlexDoctorsFee, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(fees.SelectedDoctorFee, 1500);

    fees.DoctorCode = QStringLiteral("D0105"); // only a row of amount 0
    EXPECT_FALSE(fees.SearchRecord());
    fees.show();
    EXPECT_DOUBLE_EQ(fees.SelectedDoctorFee, 0);
    EXPECT_FALSE(fees.mshFlexDoctorsFee->isEnabled());
}

TEST_F(ChargeDialogs, MarkUpChooserResults)
{
    Setting(QStringLiteral("UseNewERMarkUp"));
    struct Case
    {
        const char* name;
        bool tick;
        int row;
        bool cancel;
        double value;
        int operation;
    };
    const Case cases[] = {
        {"left clear", false, 1, false, 0, 0},
        {"0.1 multiplied", true, 1, false, 0.1, 1},
        {"50 added", true, 2, false, 50, 2},
        {"cancelled after a choice", true, 2, true, 0, 0},
    };
    for (const Case& c : cases) {
        frmMarkUp chooser;
        chooser.show();
        ASSERT_EQ(chooser.mshFlexMarkUp->Rows(), 3) << "inactive entries are not listed";
        EXPECT_FALSE(chooser.cmdOption->isEnabled());
        if (c.tick)
            chooser.chkMarkup->click();
        chooser.mshFlexMarkUp->SetRow(c.row);
        (c.cancel ? chooser.cmdCancel : chooser.cmdOption)->click();
        EXPECT_DOUBLE_EQ(chooser.MarkUpValue, c.value) << c.name;
        EXPECT_EQ(chooser.MarkUpOperation, c.operation) << c.name;
    }
    db.Exec(QStringLiteral("UPDATE STATION..tbERMarkUp SET Operation = '/' WHERE MarkupID = 'M01'"));
    frmMarkUp chooser;
    chooser.show();
    chooser.chkMarkup->click();
    chooser.mshFlexMarkUp->SetRow(1);
    chooser.cmdOption->click();
    EXPECT_DOUBLE_EQ(chooser.MarkUpValue, 0);
    EXPECT_EQ(chooser.MarkUpOperation, 0);
}

TEST_F(ChargeDialogs, MarkUpAmountTakesDigitsOnly)
{
    struct Case
    {
        const char* typed;
        bool clearFirst;
        double value;
    };
    for (const Case& c : {Case{"25", false, 25}, Case{"", true, 0}, Case{"12a'", false, 12}}) {
        frmInputMarkUp amount;
        amount.show();
        EXPECT_EQ(amount.txtMarkUp->selectedText(), "0.00");
        if (c.clearFirst)
            amount.txtMarkUp->clear();
        QTest::keyClicks(amount.txtMarkUp, QLatin1String(c.typed));
        QTest::keyClick(amount.txtMarkUp, Qt::Key_Return);
        EXPECT_DOUBLE_EQ(amount.InputMarkUpValue, c.value) << c.typed;
        EXPECT_FALSE(amount.isVisible());
    }
    frmInputMarkUp dot;
    dot.txtMarkUp->setText(QStringLiteral("."));
    dot.cmdOK->click();
    EXPECT_DOUBLE_EQ(dot.InputMarkUpValue, 0);
}

} // namespace
