/*
 * Lets a user pick items paid under one official receipt, save them as a credit memo advice and
 * print its slip. After the constructor has built the widgets and loaded the list, the grid rows
 * themselves hold the state: Status decides what a click may do and Selected marks what will be
 * saved. Picture and colour are only derived from those two columns, so code that changes either
 * must refresh both. Saving reads the marks back from the grid, checks them, asks for a sign-in,
 * stores the advice, reloads the list and prints with the number the save returned.
 */
#include "charges/frmCashCM.h"

#include "charges/CashCreditMemo.h"
#include "charges/ChargeFrame.h"
#include "db/Connection.h"
#include "foundation/BoundGrid.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "shell/reports/ReportLoader.h"
#include "ui/FlexGrid.h"
#include "ui/KeyFilter.h"
#include "ui/ListOffer.h"
#include "ui/MsgBox.h"

#include <QAction>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace charges {

using foundation::G;

namespace {

const QString kCMNote = QStringLiteral("Notification");
// The row pictures: an empty box, a ticked box, the processed mark and the pending mark.
const QString kCMEmpty = QString(QChar(0x2610));
const QString kCMTicked = QString(QChar(0x2611));
const QString kCMProcessed = QString(QChar(0x2714));
const QString kCMPending = QString(QChar(0x231B));

} // namespace

// The three texts stay in members because LoadCashCMItems needs them again after each save, not
// just while the dialog is built.
frmCashCM::frmCashCM(const QString& idNum, const QString& patient, const QString& orNumber, QWidget* parent)
    : QDialog(parent)
    , IdNum(idNum)
    , Patient(patient)
    , ORNumber(orNumber)
{
    setObjectName(QStringLiteral("frmCashCM"));
    setWindowTitle(QStringLiteral("Cash Credit Memo"));
    auto* layout = new QVBoxLayout(this);
    auto* header = new QGridLayout;
    header->addWidget(new QLabel(QStringLiteral("Patient:"), this), 0, 0);
    header->addWidget(new QLabel(QStringLiteral("OR Number:"), this), 1, 0);
    for (int i = 0; i < 2; ++i) {
        lblPatient[size_t(i)] = new QLabel(this);
        lblPatient[size_t(i)]->setObjectName(QStringLiteral("lblPatient_") + QString::number(i));
        header->addWidget(lblPatient[size_t(i)], i, 1);
    }
    layout->addLayout(header);
    // The index is fixed by position, and the legend below places them out of order: 3 is its
    // heading, then 1, 2 and 4 each follow their picture. Reordering these texts would pair
    // pictures with the wrong meaning.
    const char* const messages[] = {"Guideline: Click on the item to Select/Unselect", "Selected Item",
                                    "Processed CM by Cashier", "LEGEND:", "Pending CM"};
    for (int i = 0; i < 5; ++i) {
        lblMessage[size_t(i)] = new QLabel(QLatin1String(messages[i]), this);
        lblMessage[size_t(i)]->setObjectName(QStringLiteral("lblMessage_") + QString::number(i));
    }
    layout->addWidget(lblMessage[0]);
    mshFlexCashCM = new ui::FlexGrid(this);
    mshFlexCashCM->setObjectName(QStringLiteral("mshFlexCashCM"));
    mshFlexCashCM->setMinimumSize(700, 260);
    // Lets eventFilter see key presses before the grid handles them.
    mshFlexCashCM->installEventFilter(this);
    layout->addWidget(mshFlexCashCM, 1);
    auto* legend = new QHBoxLayout;
    legend->addWidget(lblMessage[3]);
    legend->addWidget(new QLabel(kCMTicked, this));
    legend->addWidget(lblMessage[1]);
    legend->addWidget(new QLabel(kCMProcessed, this));
    legend->addWidget(lblMessage[2]);
    legend->addWidget(new QLabel(kCMPending, this));
    legend->addWidget(lblMessage[4]);
    legend->addStretch(1);
    layout->addLayout(legend);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const char* const captions[] = {"Exit", "Save/Print"};
    for (int i = 0; i < 2; ++i) {
        lblExit[size_t(i)] = new QPushButton(QLatin1String(captions[i]), this);
        lblExit[size_t(i)]->setObjectName(QStringLiteral("lblExit_") + QString::number(i));
        buttons->addWidget(lblExit[size_t(i)]);
        connect(lblExit[size_t(i)], &QPushButton::clicked, this, [this, i] { lblExit_Click(i); });
    }
    layout->addLayout(buttons);
    mnuReprint = new QMenu(QStringLiteral("Reprint CM"), this);
    mnuReprint->setObjectName(QStringLiteral("mnuReprint"));
    mnuReprintCM = mnuReprint->addAction(QStringLiteral("Re-print CM"));
    mnuReprintCM->setObjectName(QStringLiteral("mnuReprintCM"));
    connect(mnuReprintCM, &QAction::triggered, this, [this] { mnuReprintCM_Click(); });
    connect(mshFlexCashCM, &ui::FlexGrid::cellClicked, this, [this](int row, int) {
        foundation::Handled([this, row] { mshFlexCashCM_Click(row); });
    });
    // Loading comes last because it fills the grid and both header labels, which must exist by
    // then.
    foundation::Handled([this] { LoadCashCMItems(); });
}

// Rebuilds the whole list from the database, so ticks not yet saved are lost. It serves both the
// first display and the refresh after a save.
void frmCashCM::LoadCashCMItems()
{
    ui::FlexGrid& g = *mshFlexCashCM;
    g.SetRedraw(false);
    g.Clear();
    g.SetCols(CashCMCol::Count);
    g.SetRows(2);
    const db::Recordset rs = foundation::Db().callProc(QStringLiteral("PATIENT_DATA..sp_Get_Patient_CashCM"),
                                                       {IdNum.trimmed(), QStringLiteral("ER"), ORNumber.trimmed()});
    foundation::BindRecordset(g, rs);
    // The columns of zero width (Amount, Status, Selected, Advice and the fixed one) take no room
    // on screen, yet Colour, the click handler and SavePrint read their values from the grid. One
    // width is needed per column, in the order of CashCMCol.
    const int widths[] = {0, 300, 1000, 1000, 4000, 500, 0, 0, 0, 0};
    for (int c = 0; c < CashCMCol::Count && c < g.Cols(); ++c)
        g.SetColWidth(c, widths[c]);
    for (int r = 1; r < g.Rows(); ++r) {
        g.SetRowHeight(r, 280);
        const QString status = g.TextMatrix(r, CashCMCol::Status).trimmed();
        // A row without a status is not treated as an item and gets no picture. Otherwise "0"
        // shows the empty box, "1" the processed mark and any other value, such as "2", the
        // pending mark. The ticked box is set only by a click.
        if (!status.isEmpty())
            g.SetTextMatrix(r, CashCMCol::Picture,
                            status == u"0" ? kCMEmpty : status == u"1" ? kCMProcessed : kCMPending);
        Colour(r);
    }
    g.SetRedraw(true);
    // The leading space is just for display; SavePrint and Print trim it off when they read the
    // labels back.
    lblPatient[0]->setText(u' ' + Patient);
    lblPatient[1]->setText(u' ' + ORNumber);
}

// Derives the text colour from Status first and Selected second: "0" with Selected "1" gives
// green, "0" alone the normal text colour, "1" red, and anything else dark yellow. Selected is
// ignored unless the status is "0".
void frmCashCM::Colour(int row)
{
    ui::FlexGrid& g = *mshFlexCashCM;
    const QString status = g.TextMatrix(row, CashCMCol::Status).trimmed();
    QColor colour = palette().color(QPalette::WindowText);
    if (status == u"0") {
        if (g.TextMatrix(row, CashCMCol::Selected).trimmed() == u"1")
            colour = QColor(0x00, 0x80, 0x00);
    } else if (status == u"1") {
        colour = QColor(0xFF, 0x00, 0x00);
    } else {
        colour = QColor(0xC0, 0xC0, 0x00);
    }
    for (int c = 1; c < g.Cols(); ++c)
        g.SetCellForeColor(row, c, colour);
}

void frmCashCM::mshFlexCashCM_Click(int row)
{
    ui::FlexGrid& g = *mshFlexCashCM;
    // Row 0 is the heading, and a row with a blank status has no item to act on.
    if (row < 1 || row >= g.Rows() || g.TextMatrix(row, CashCMCol::Status).trimmed().isEmpty())
        return;
    const QString status = g.TextMatrix(row, CashCMCol::Status).trimmed();
    if (status == u"2") {
        // popup returns at once, so the row is not passed on; mnuReprintCM_Click asks the grid for
        // its taken row when the entry is chosen.
        mnuReprint->popup(QCursor::pos());
        return;
    }
    // Only status "0" can be toggled. Picture and Selected change together: a first click writes
    // the ticked box and "1", a second the empty box and a blank. A row with status "1" falls
    // through unchanged.
    if (status == u"0") {
        const bool selected = g.TextMatrix(row, CashCMCol::Selected).trimmed() == u"1";
        g.SetTextMatrix(row, CashCMCol::Picture, selected ? kCMEmpty : kCMTicked);
        g.SetTextMatrix(row, CashCMCol::Selected, selected ? QString() : QStringLiteral("1"));
    }
    for (int r = 1; r < g.Rows(); ++r)
        Colour(r);
}

bool frmCashCM::eventFilter(QObject* watched, QEvent* event)
{
    // The space bar or Enter on an item does what a click does.
    if (watched == mshFlexCashCM && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (const int row = ui::TakenRow(*mshFlexCashCM); row >= 1)
                foundation::Handled([this, row] { mshFlexCashCM_Click(row); });
            // The key is consumed even when no row is taken; an Enter passed on could reach
            // QDialog, which presses its default button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmCashCM::lblExit_Click(int index)
{
    if (index == 0)
        close();
    else if (index == 1)
        foundation::Handled([this] { SavePrint(); });
}

// Checks run before the sign-in, so nobody is asked to identify themselves for a selection that
// can't be saved. Each early return leaves the ticks in place for another try.
void frmCashCM::SavePrint()
{
    ui::FlexGrid& g = *mshFlexCashCM;
    CashCMAdvice advice;
    QList<QString> quantities;
    QList<QString> descriptions;
    QList<int> rows;
    for (int r = 1; r < g.Rows(); ++r) {
        if (g.TextMatrix(r, CashCMCol::Selected).trimmed() != u"1")
            continue;
        // The lists grow in step, so one index means the same item in each. With grid rows 2 and 5
        // ticked and a bad quantity in row 5, the check yields 1 and rows[1] leads back to row 5.
        rows << r;
        quantities << g.TextMatrix(r, CashCMCol::Qty);
        descriptions << g.TextMatrix(r, CashCMCol::Description).trimmed();
        advice.items.append({g.TextMatrix(r, CashCMCol::LineCode), g.TextMatrix(r, CashCMCol::ItemCode),
                             g.TextMatrix(r, CashCMCol::Description), g.TextMatrix(r, CashCMCol::Qty).trimmed().toDouble(),
                             g.TextMatrix(r, CashCMCol::Amount).trimmed().toDouble()});
    }
    if (advice.items.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select item(s) to Process Cash Credit Memo."), ui::vbInformation, kCMNote);
        ui::FocusRefusedField(&g);
        return;
    }
    // No unit price can be given for an item without a quantity.
    const int unpriced = UnpricedCashCMItem(quantities);
    if (unpriced >= 0) {
        ui::MsgBox(QStringLiteral("The quantity of ") + descriptions[unpriced] +
                       QStringLiteral(" is not a number greater than zero(0). The item can't be processed for Cash CM."),
                   ui::vbInformation, kCMNote);
        g.SetRow(rows[unpriced]);
        g.SetCol(CashCMCol::Qty);
        ui::FocusRefusedField(&g);
        return;
    }
    const QString user =
        SignInOrGiveUp(this,
                       false,
                       QStringLiteral("Selected item(s) to be Cash CM will not be saved! \r\nAre you sure you want to "
                                      "save this item(s) for Cash CM?"),
                       ui::vbInformation,
                       kCMNote);
    // An empty user means the sign-in was given up; nothing has been written at this point.
    if (user.isEmpty())
        return;
    advice.orNumber = lblPatient[1]->text().trimmed();
    advice.patientName = lblPatient[0]->text().trimmed();
    advice.userId = user;
    // The number is held locally because the reload below replaces the grid's contents before
    // Print needs it.
    const QString number = SaveCashCMAdvice(foundation::Db(), advice);
    ui::MsgBox(QStringLiteral("Item(s) Successfully Saved."), ui::vbInformation, kCMNote);
    LoadCashCMItems();
    Print(number);
}

// Shared by a new save and a reprint, which differ only in where the advice number comes from. The
// report takes the OR number first, then the advice number.
void frmCashCM::Print(const QString& advice)
{
    shell::LoadReport(foundation::ProgramFolder() + QStringLiteral("\\Reports\\CashCM_Slip.rpt"),
                      {lblPatient[1]->text().trimmed(), advice});
    shell::ShowReport(false, QStringLiteral("CASH CREDIT MEMO PRINTING"), true, true, 125);
}

void frmCashCM::mnuReprintCM_Click()
{
    const int row = ui::TakenRow(*mshFlexCashCM);
    if (row < 1)
        return;
    // The number comes from the row's Advice column, so a reprint saves nothing and leaves the
    // list as it is.
    foundation::Handled([this, row] { Print(mshFlexCashCM->TextMatrix(row, CashCMCol::Advice).trimmed()); });
}

} // namespace charges
