/*
 * Turns an oxygen tank's two readings into a quantity for one row of the caller's grid. Each
 * showing resets the boxes; Enter in the tank box looks up that tank's newest record for the item
 * and opens the reading boxes, and Enter in a reading box checks it and moves the focus on. The
 * check of the last reading also writes the quantity into lblConsumed, and Save reads it back from
 * there, so that check has to come before the label is used. Clicks and keys arrive through one
 * event filter, because the buttons are plain labels. Code, Description, Grid and SelectedRow must
 * be set before the dialog is shown.
 */
#include "charges/frmPSIReading.h"

#include "db/Connection.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/MsgBox.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace charges {

namespace {

constexpr double kMaxConsumed = 32767; // the largest quantity a line's reading may carry

void Refuse(const QString& text)
{
    ui::MsgBox(text, ui::vbCritical | ui::vbOKOnly, QStringLiteral("Notification"));
}

// A QLabel has no click signal, so this gives only the look of a button; the label acts once the
// dialog's event filter is installed on it.
QLabel* Clickable(const QString& caption, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setCursor(Qt::PointingHandCursor);
    label->setFrameShape(QFrame::Panel);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

frmPSIReading::frmPSIReading(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmPSIReading"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("PSI READING"), this), 0, 0, 1, 2);
    imgLegend = Clickable(QStringLiteral("X"), QStringLiteral("imgLegend"), this);
    layout->addWidget(imgLegend, 0, 2);
    lblCode = new QLabel(this);
    lblCode->setObjectName(QStringLiteral("lblCode"));
    lblDescription = new QLabel(this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    layout->addWidget(lblCode, 1, 0);
    layout->addWidget(lblDescription, 1, 1, 1, 2);
    auto box = [this, layout](const QString& caption, const QString& name, int row) {
        layout->addWidget(new QLabel(caption, this), row, 0);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setProperty("enterHandled", true);
        layout->addWidget(edit, row, 1, 1, 2);
        // The filter sees each key before the box does, which is how Enter and unwanted characters
        // are held back.
        edit->installEventFilter(this);
        return edit;
    };
    txtTank = box(QStringLiteral("Tank #"), QStringLiteral("txtTank"), 2);
    txtInitialReading = box(QStringLiteral("Initial Reading"), QStringLiteral("txtInitialReading"), 3);
    txtLastReading = box(QStringLiteral("Last Reading"), QStringLiteral("txtLastReading"), 4);
    layout->addWidget(new QLabel(QStringLiteral("Qty. Consumed"), this), 5, 0);
    lblConsumed = new QLabel(this);
    lblConsumed->setObjectName(QStringLiteral("lblConsumed"));
    lblConsumed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(lblConsumed, 5, 1, 1, 2);
    lblExit_0 = Clickable(QStringLiteral("Exit"), QStringLiteral("lblExit_0"), this);
    lblExit_1 = Clickable(QStringLiteral("Save"), QStringLiteral("lblExit_1"), this);
    layout->addWidget(lblExit_0, 6, 0);
    layout->addWidget(lblExit_1, 6, 1);
    for (QLabel* label : {lblExit_0, lblExit_1, imgLegend})
        label->installEventFilter(this);
    // Save and Exit are reached by the keyboard too: the last reading's Enter moves on to Save,
    // where Enter or Space saves.
    for (QLabel* label : {lblExit_1, lblExit_0}) {
        // A label takes no focus by default. Tab focus lets Tab and focusNextChild() reach it,
        // while a mouse click leaves the focus where it was.
        label->setFocusPolicy(Qt::TabFocus);
        label->setStyleSheet(
            QStringLiteral("QLabel:focus { background: palette(highlight); color: palette(highlighted-text); }"));
    }
    // ReadingEntered moves on with focusNextChild(), so this order also decides where Enter leads,
    // not only Tab.
    setTabOrder(txtTank, txtInitialReading);
    setTabOrder(txtInitialReading, txtLastReading);
    setTabOrder(txtLastReading, lblExit_1);
    setTabOrder(lblExit_1, lblExit_0);
}

// The load runs at showing and not in the constructor, because the caller sets Code and
// Description after construction.
void frmPSIReading::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Form_Load();
}

void frmPSIReading::Form_Load()
{
    lblCode->setText(u' ' + Code);
    lblDescription->setText(u' ' + Description);
    lblConsumed->clear();
    txtInitialReading->clear();
    txtLastReading->clear();
    // Both readings stay locked until Enter in the tank box has run the lookup; eventFilter skips
    // the checks for a read-only box.
    txtInitialReading->setReadOnly(true);
    txtLastReading->setReadOnly(true);
    txtTank->clear();
    txtTank->setFocus();
    // The window was sized before the item's code and name were on it: it takes their room now.
    adjustSize();
}

// Decides from the tank's newest record which readings must be typed. With a record of 2000 down
// to 1500, the initial reading becomes 1500 and only the last one is typed. With no record, a last
// reading of 0 or less, or a last reading not below the initial one, both are typed.
void frmPSIReading::Get_LastTankReading()
{
    // TOP 1 with TransDate descending picks the latest record; ItemID is fixed by the condition
    // and does not affect the choice.
    const db::Recordset rs = foundation::Db().open(
        QStringLiteral("SELECT TOP 1 TankNum, InitialR, LastR From INVENTORY..tbCSROxygen Where ItemID = ? "
                       "and TankNum = ? ORDER BY ItemID, TransDate DESC"),
        {Code.trimmed(), txtTank->text().trimmed()});
    const auto openBoth = [this] {
        // Enabling as well as unlocking undoes the lock that an earlier lookup of another tank may
        // have put on the initial reading.
        for (QLineEdit* box : {txtInitialReading, txtLastReading}) {
            box->setEnabled(true);
            box->setReadOnly(false);
        }
        txtInitialReading->setFocus();
    };
    if (rs.IsEmpty() || rs.Number(QStringLiteral("LastR")) <= 0) {
        openBoth();
        return;
    }
    const double initial = rs.Number(QStringLiteral("InitialR"));
    const double last = rs.Number(QStringLiteral("LastR"));
    if (initial - last > 0) {
        // Used and still holding pressure: this use starts where the last one ended.
        txtInitialReading->setText(text::NumberText(last));
        // Read-only makes Enter skip the check of this box, and disabling takes it out of the tab
        // order. Save still checks the carried-over value.
        txtInitialReading->setReadOnly(true);
        txtInitialReading->setEnabled(false);
        txtTank->setText(rs.Text(QStringLiteral("TankNum")));
        txtLastReading->setEnabled(true);
        txtLastReading->setReadOnly(false);
        txtLastReading->setFocus();
        return;
    }
    openBoth();
}

// Needs an initial reading above 0 and a last reading no higher than it; equal readings pass. It
// only checks and shows the refusal, so the caller has to place the focus.
bool frmPSIReading::Check_InitialReading()
{
    const double initial = text::Val(txtInitialReading->text());
    const double last = text::Val(txtLastReading->text());
    if (initial <= 0) {
        Refuse(QStringLiteral("INVALID Initial Reading! It should be > 0"));
        return false;
    }
    if (last > initial) {
        Refuse(QStringLiteral("INVALID Initial Reading! It should be > Last Reading"));
        return false;
    }
    return true;
}

// Checks the last reading against the initial one and, on success, writes the quantity into
// lblConsumed. 2000 and 1500 give 500; 1500 and 1500 give 1500. A refusal leaves the label as it
// was.
bool frmPSIReading::Check_LastReading()
{
    const double initial = text::Val(txtInitialReading->text());
    const double last = text::Val(txtLastReading->text());
    if (last < 0) {
        Refuse(QStringLiteral("INVALID Last Reading! It should be >= 0"));
        return false;
    }
    if (initial < last) {
        Refuse(QStringLiteral("INVALID Last Reading! It should be <= Initial Reading"));
        return false;
    }
    // Equal readings: the quantity shown is the reading itself.
    const double consumed = initial == last ? last : initial - last;
    // The rounded value is compared because Save stores the rounded value: 32767.4 rounds to 32767
    // and passes, 32767.5 rounds to 32768 and is refused.
    if (text::RoundHalfEven(consumed) > kMaxConsumed) {
        Refuse(QStringLiteral("INVALID Qty. Consumed! It should be <= 32767"));
        return false;
    }
    lblConsumed->setText(text::NumberText(consumed));
    return true;
}

// Checks the box that got Enter. A first refusal only returns the focus; from the second in a row
// the text is selected too, so typing replaces it. Both boxes share the counter, and a pass sets
// it back to 0.
void frmPSIReading::ReadingEntered(QLineEdit* box)
{
    const bool ok = box == txtInitialReading ? Check_InitialReading() : Check_LastReading();
    if (ok) {
        m_failures = 0;
        focusNextChild();
        return;
    }
    ++m_failures;
    box->setFocus();
    if (m_failures >= 2)
        box->selectAll();
}

// Runs both checks again, since Save can be reached by click or Tab without Enter in the boxes.
// The last reading's check comes second and brings lblConsumed up to date for the lines below.
void frmPSIReading::Save()
{
    if (!Check_InitialReading()) {
        txtInitialReading->selectAll();
        txtInitialReading->setFocus();
        return;
    }
    if (!Check_LastReading()) {
        txtLastReading->selectAll();
        txtLastReading->setFocus();
        return;
    }
    // The readings go in as typed, and the Flag column is left alone. Without a grid,
    // PSIQtyConsumed alone carries the result.
    if (Grid) {
        Grid->SetTextMatrix(SelectedRow, PSICol::Initial, txtInitialReading->text());
        Grid->SetTextMatrix(SelectedRow, PSICol::Last, txtLastReading->text());
        Grid->SetTextMatrix(SelectedRow, PSICol::Tank, txtTank->text());
    }
    // The checks keep the value between 0 and 32767, so the cast cannot overflow. Half rounds to
    // even: 12.5 gives 12 and 13.5 gives 14.
    PSIQtyConsumed = static_cast<int>(text::RoundHalfEven(text::Val(lblConsumed->text())));
    accept();
}

// Index 1 saves; another index takes the Exit path, which empties the row's readings and sets its
// flag to "0". Exceptions are shown here because they must not pass out of an event handler into
// Qt's event loop.
void frmPSIReading::lblExit_Click(int index)
{
    try {
        if (index == 1) {
            Save();
            return;
        }
        if (Grid) {
            Grid->SetTextMatrix(SelectedRow, PSICol::Flag, QStringLiteral("0"));
            for (int c : {PSICol::Initial, PSICol::Last, PSICol::Tank})
                Grid->SetTextMatrix(SelectedRow, c, QString());
        }
        PSIQtyConsumed = 0;
        reject();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Gives the same dialog result as Exit, but leaves the grid row and PSIQtyConsumed as they were.
void frmPSIReading::imgLegend_Click()
{
    reject();
}

bool frmPSIReading::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == lblExit_0)
            lblExit_Click(0);
        else if (watched == lblExit_1)
            lblExit_Click(1);
        else if (watched == imgLegend)
            imgLegend_Click();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == lblExit_0 || watched == lblExit_1) {
        // Other keys go on to the label, so Tab and Esc keep their usual effect there.
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter && key->key() != Qt::Key_Space)
            return false;
        lblExit_Click(watched == lblExit_1 ? 1 : 0);
        return true;
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box)
        return false;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        try {
            // Enter in the tank box runs the lookup each time. On a locked reading box it does
            // nothing, yet it is still swallowed and never reaches the dialog.
            if (box == txtTank)
                Get_LastTankReading();
            else if (!box->isReadOnly())
                ReadingEntered(box);
        } catch (const std::exception& e) {
            foundation::ShowErrorBox(e);
        }
        return true;
    }
    // Tab and Esc leave the box as in every window: Tab to the next field, Esc out of the dialog,
    // which then writes nothing.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Escape)
        return false;
    // Keys that carry no text, such as the arrows, pass through to the box.
    const QString text = key->text();
    if (text.isEmpty())
        return false;
    const char16_t c = text.at(0).unicode();
    // Digits, "." and "/" and Backspace; never an apostrophe.
    return !(c == 8 || (c >= 46 && c <= 57));
}

} // namespace charges
