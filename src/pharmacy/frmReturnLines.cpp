/*
 * Drives the editing of one return line: an issued item goes into the code cell, then the quantity
 * going back, and what passes the checks is written to the grid. Pick and QuantityEntered do the
 * checking and answer with a Commit. The button, key, paging and scroll handlers all work on the
 * current cell of flexMSEntry and the single txtEntry box, which m_entry shows, hides and moves.
 * Whether txtEntry is still visible therefore serves as state: after a quantity check it tells a
 * refusal from an accepted value.
 */
#include "pharmacy/frmReturn.h"

#include "pharmacy/frmPendingReturnedItems.h"

#include "components/SiblingComponents.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/clsParameters.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/KeyFilter.h"
#include "ui/MsgBox.h"
#include "ui/UpDown.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>

// The window's line entry: an issued item picked per charge slip, the quantity that goes back,
// and the paging through the lines and the pending returns.

namespace pharmacy {

using foundation::G;
using Commit = ui::EntryGrid::Commit;

namespace {

const QString kReturnNotification = QStringLiteral("Notification");
constexpr int kMaxReturnQuantity = 99999; // what the Qty. Returned column holds (5 characters)

void Notify(const QString& text, int icon = ui::vbInformation)
{
    ui::MsgBox(text, icon, kReturnNotification);
}

} // namespace

// Settles which issued item the line returns and fills its cells. Each Stop is returned before the
// first cell is written, so a refused pick leaves the line as it was; Continue means the code is
// in the grid and the editor is hidden.
Commit frmReturn::Pick(int row)
{
    // Lists and message boxes can process events while they are open, so another click or Enter
    // could start a second pick. The flag turns that one away, and Reset lowers it on each way
    // out, exceptions included.
    if (m_picking)
        return Commit::Stop;
    m_picking = true;
    struct Reset
    {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_picking};

    ui::FlexGrid& g = *flexMSEntry;
    components::clsDrug& drug = Drug();
    components::clsIssuedMedicines& issued = IssuedMedicines();
    const QString visit = text::TrimBlanks(m_patientId);
    const QString lineSlip = g.TextMatrix(row, ColChargeSlip);
    QString code = text::TrimBlanks(txtEntry->text());
    QString slip = lineSlip;
    // Chooses between medicines and supplies, so it has to come before SelectIssued and both
    // lists.
    issued.SetDrugsORCSR(!m_isCSRMode);
    // A code confirmed without a list takes the quantity issued of that item under the line's slip.
    bool confirmed = drug.QuantityIssued(visit, code) != 0 && !text::TrimBlanks(lineSlip).isEmpty() &&
                     issued.SelectIssued(visit, lineSlip, code);
    if (!confirmed) {
        // Where the keys were as the list opened: the code box, or "..." beside it.
        const QPointer<QWidget> keys = QApplication::focusWidget();
        if (!code.isEmpty())
            Notify(QStringLiteral("That medicine was not posted to the patient."));
        if (text::TrimBlanks(lineSlip).isEmpty()) {
            code = issued.ListIssuedbyDrugs(visit, m_isCSRMode ? QStringLiteral("List of Issued Supplies")
                                                               : QStringLiteral("List of Issued Medicines"));
            slip = issued.ChargeSlip();
        } else {
            code = issued.ShowList(visit, text::TrimBlanks(lineSlip), Label(2));
            slip = lineSlip;
        }
        txtEntry->setText(code);
        // A list closed without a choice ends the pick, the keys back where they were.
        if (code.isEmpty()) {
            // The QPointer turns null if the widget was destroyed while the list was open, and the
            // ancestor test keeps the focus from going to a widget of another window.
            if (keys && keys->isVisible() && isAncestorOf(keys))
                keys->setFocus();
            else if (txtEntry->isVisible())
                txtEntry->setFocus();
            return Commit::Stop;
        }
    }
    // Both ways of choosing, the confirmed code and the list, leave their selection in the
    // component, so the quantity is read here once for either.
    const double quantityIssued = issued.IssuedQuantity();

    if (foundation::Parameters().NoDirectReturnSupplies() && HasPendingReturn(visit, text::TrimBlanks(slip), code)) {
        Notify(QStringLiteral("Pending return request was detected for this item with the same chargeslip."));
        txtEntry->clear();
        return Commit::Stop;
    }
    // 0 means no line has this code under this slip yet. If the line found is the one being
    // edited, its cells are kept and only the code is written again below.
    const int n = FindItemLine(code, slip);
    if (n != 0 && n != row) {
        Notify(QStringLiteral("Drug code is already in line ") + QString::number(n) + u'.');
        if (txtEntry->isVisible())
            ui::FocusRefusedField(txtEntry);
        return Commit::Stop;
    }
    if (n == 0) {
        const QString location = ReturnLocation(m_isCSRMode);
        const bool found = foundation::Parameters().InventoryRoomClassRate()
                               ? drug.SearchDrug(code, location, Label(9))
                               : drug.SearchDrug(code, location);
        if (!found) {
            if (txtEntry->isVisible())
                txtEntry->setFocus();
            return Commit::Stop;
        }
        const components::DrugItem& item = drug.Drug();
        g.SetTextMatrix(row, ColDescription, item.DrugName + u' ' + item.Description);
        g.SetTextMatrix(row, ColStock, text::NumberText(item.Invent.StockOnHand));
        // With nothing issued no price is looked up, and the unit amount cell keeps what it held.
        if (quantityIssued > 0)
            g.SetTextMatrix(row, ColUnitAmount, Get_ActualAmount(text::TrimBlanks(slip), code));
        g.SetTextMatrix(row, ColIssued, text::NumberText(quantityIssued));
        if (text::TrimBlanks(lineSlip).isEmpty())
            g.SetTextMatrix(row, ColChargeSlip, slip);
        // A quantity kept from the line's earlier item is checked against this one.
        if (text::Val(g.TextMatrix(row, ColReturned)) > quantityIssued) {
            g.SetTextMatrix(row, ColReturned, QString());
            Notify(QStringLiteral("Quantity returned is greater than quantity issued."), ui::vbExclamation);
        }
        // Worked out after the check above, so a quantity just cleared no longer counts. Keeping 2
        // at a unit amount of 12.50 gives 25.
        g.SetTextMatrix(row, ColAmount,
                        FormatNumber(text::Val(g.TextMatrix(row, ColReturned)) * text::Val(g.TextMatrix(row, ColUnitAmount)),
                                     QStringLiteral("####.##")));
        if (!lblPatInfo[6]->text().isEmpty())
            ShowTotal();
    }
    g.SetTextMatrix(row, ColCode, code);
    txtEntry->clear();
    m_entry->HideEditor();
    return Commit::Continue;
}

// Checks a typed quantity, then writes it with its amount. It returns Stop even on success,
// because it moves the editor itself; a caller that must know the outcome looks at whether
// txtEntry is still visible. With move false the cell is written but the grid position stays.
Commit frmReturn::QuantityEntered(int row, const QString& text, bool move)
{
    ui::FlexGrid& g = *flexMSEntry;
    const auto stay = [this] {
        if (txtEntry->isVisible()) {
            ui::FocusRefusedField(txtEntry);
            txtEntry->selectAll();
        }
        return Commit::Stop;
    };
    // Only a plain number within what the column holds reaches the cell.
    if (!IsPlainQuantity(text) || text::Val(text) > kMaxReturnQuantity) {
        Notify(QStringLiteral("Please enter the quantity returned as a number from 0 to %1, without signs or "
                              "letters.")
                   .arg(kMaxReturnQuantity),
               ui::vbExclamation);
        return stay();
    }
    const double quantity = text::Val(text);
    if (!(text::Val(g.TextMatrix(row, ColIssued)) >= quantity)) {
        Notify(QStringLiteral("Quantity returned is greater than quantity issued."), ui::vbExclamation);
        return stay();
    }
    // Returning 4 at a unit amount of 2.50 gives 10.00. Amount and quantity must both be in the
    // grid before ShowTotal runs.
    g.SetTextMatrix(row, ColAmount,
                    FormatNumber(text::Val(g.TextMatrix(row, ColUnitAmount)) * quantity, QStringLiteral("####.00")));
    g.SetTextMatrix(row, ColReturned, text);
    ShowTotal();
    m_entry->HideEditor();
    if (!move)
        return Commit::Stop;
    // On the last line the row stays at Lines, so the editor reopens on that line's own code.
    m_entry->MoveTo(std::min(row + 1, Lines), ColCode);
    m_entry->EnterCurrentCell();
    UpdateButtons();
    return Commit::Stop;
}

void frmReturn::cmdEntry_Click()
{
    try {
        const int row = flexMSEntry->Row();
        if (flexMSEntry->Col() != ColCode)
            return;
        // The row was read before the pick and is used again after it, so the editor opens on the
        // quantity of the line that was picked for.
        if (Pick(row) == Commit::Continue) {
            m_entry->MoveTo(row, ColReturned);
            m_entry->EnterCurrentCell();
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Stepping up starts from the rounded value, with halves going to the even number: 2.5 counts as 2
// and becomes 3. At 99999 a step up does nothing.
void frmReturn::UpDownStep(bool up)
{
    const double value = text::Val(txtEntry->text());
    const double whole = text::RoundHalfEven(value);
    if (up) {
        // Never past what the column holds.
        if (whole + 1 <= kMaxReturnQuantity)
            txtEntry->setText(text::NumberText(whole + 1));
    } else if (whole > 0) {
        txtEntry->setText(text::NumberText(value - 1));
    }
}

// Goes to the nearest unlocked column on the left of the same line. If there is none, the column
// stays and its editor is opened again; it does not go back to the line above.
void frmReturn::PendingPrev()
{
    const int row = flexMSEntry->Row();
    int col = flexMSEntry->Col();
    for (int c = col - 1; c >= 0; --c) {
        if (!IsLockedCol(c)) {
            col = c;
            break;
        }
    }
    m_entry->HideEditor();
    m_entry->MoveTo(row, col);
    m_entry->EnterCurrentCell();
}

// Goes to the next unlocked column up to ColReturned, and from there to the code of the next line.
// On the last line it returns to that line's own code.
void frmReturn::PendingNext()
{
    int row = flexMSEntry->Row();
    int col = flexMSEntry->Col();
    if (col >= ColReturned) {
        row = std::min(row + 1, Lines);
        col = ColCode;
    } else {
        for (int c = col + 1; c <= ColReturned; ++c) {
            if (!IsLockedCol(c)) {
                col = c;
                break;
            }
        }
    }
    m_entry->HideEditor();
    m_entry->MoveTo(row, col);
    m_entry->EnterCurrentCell();
}

void frmReturn::PageMove(bool up)
{
    ui::FlexGrid& g = *flexMSEntry;
    const int row = g.Row();
    // QuantityEntered answers Stop for accepted and refused values alike, so the second visibility
    // test decides: an accepted quantity has hidden the editor, a refused one has left it open.
    if (g.Col() == ColReturned && txtEntry->isVisible() && QuantityEntered(row, txtEntry->text(), false) == Commit::Stop &&
        txtEntry->isVisible())
        return; // refused: the editor keeps the quantity
    m_entry->HideEditor();
    // One row less than fits is moved: a viewport of 300 with rows of 20 gives 15 - 1 = 14. The
    // inner max prevents a division by zero, the outer one makes a page at least one row. From row
    // 5, up stops at row 1.
    const int page = std::max(1, g.viewport()->height() / std::max(1, g.CellRect(1, 0).height()) - 1);
    const int target = up ? std::max(1, row - page) : std::min(Lines, row + page);
    m_entry->MoveTo(target, g.Col());
    m_entry->EnterCurrentCell();
    UpdateButtons();
}

void frmReturn::flexMSEntry_Scroll()
{
    try {
        if (!txtEntry->isVisible())
            return;
        // A quantity typed before the grid scrolls is checked and priced as on Enter.
        if (flexMSEntry->Col() == ColReturned)
            QuantityEntered(flexMSEntry->Row(), txtEntry->text(), false);
        m_entry->HideEditor();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Takes keys before the widgets see them; returning true stops the normal handling, so Home and
// End change cells instead of moving the text cursor. Other events go on to QDialog.
bool frmReturn::eventFilter(QObject* watched, QEvent* event)
{
    try {
        if (watched == txtEntry && event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            switch (key->key()) {
            case Qt::Key_Home:
                PendingPrev();
                return true;
            case Qt::Key_End:
                PendingNext();
                return true;
            case Qt::Key_PageUp:
                PageMove(true);
                return true;
            case Qt::Key_PageDown:
                PageMove(false);
                return true;
            case Qt::Key_Escape:
                reject();
                return true;
            default:
                break;
            }
        }
        if (watched == txtEntry && event->type() == QEvent::MouseButtonDblClick) {
            // A double click in the box is passed on as key 13, the same as Enter.
            m_entry->EditorKeyDown(13);
            return true;
        }
        if (watched == flexMSEntry && event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                m_entry->EnterCurrentCell();
                return true;
            }
            if (key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown) {
                PageMove(key->key() == Qt::Key_PageUp);
                return true;
            }
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
        // The event counts as handled after an error, so the widget does not act on it a second
        // time. The exception must not pass into Qt's event loop.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace pharmacy
