// The cash assessment window's "Cash Credit Memo" button: enabled while the chosen slip line was
// paid under an official receipt, it opens the credit-memo advice for that receipt.
#include "charges/frmCashAssessment.h"
#include "charges/frmCashCM.h"
#include "ui/FlexGrid.h"
#include "ui/ListOffer.h"
#include "ui/MsgBox.h"

#include <QLineEdit>
#include <QPushButton>

namespace charges {

namespace {

// The official receipt number of a paid line's status, empty for any other status.
QString ReceiptOfStatus(const QString& status)
{
    const QString s = status.trimmed();
    return s.toUpper().startsWith(u"OR") ? s : QString();
}

} // namespace

void frmCashAssessment::EnableCashCMButton()
{
    const ui::FlexGrid& g = *mshflexList;
    const int row = ui::ChosenRow(g);
    const bool paid = g.isEnabled() && row >= 1 && !ReceiptOfStatus(g.TextMatrix(row, CashListCol::Status)).isEmpty();
    cmdCashCM->setEnabled(paid);
}

void frmCashAssessment::cmdCashCM_Click()
{
    const ui::FlexGrid& g = *mshflexList;
    const int row = ui::TakenRow(g);
    const QString receipt = row >= 1 ? ReceiptOfStatus(g.TextMatrix(row, CashListCol::Status)) : QString();
    if (receipt.isEmpty())
        return;
    frmCashCM advice(txtID->text(), txtPatient->text(), receipt, this);
    ui::ShowModal(&advice);
}

} // namespace charges
