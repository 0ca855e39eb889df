/*
 * Lists one doctor's active fees above zero and hands the chosen amount back in SelectedDoctorFee.
 * The opener sets DoctorCode and DoctorName before showing the dialog, because showEvent loads the
 * list from them each time. Double click and Enter both end in Pick, which accepts only when an
 * enabled list has a row taken.
 */
#include "charges/frmDoctorsFee.h"

#include "db/Connection.h"
#include "foundation/BoundGrid.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/ListOffer.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace charges {

frmDoctorsFee::frmDoctorsFee(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDoctorsFee"));
    setWindowTitle(QStringLiteral("Doctor's Fee"));
    auto* layout = new QVBoxLayout(this);
    lblDoctor = new QLabel(this);
    lblDoctor->setObjectName(QStringLiteral("lblDoctor"));
    layout->addWidget(lblDoctor);
    mshFlexDoctorsFee = new ui::FlexGrid(this);
    mshFlexDoctorsFee->setObjectName(QStringLiteral("mshFlexDoctorsFee"));
    layout->addWidget(mshFlexDoctorsFee);
    fraMessage = new QGroupBox(QStringLiteral("Important Message"), this);
    fraMessage->setObjectName(QStringLiteral("fraMessage"));
    auto* inner = new QVBoxLayout(fraMessage);
    lblMsg = new QLabel(QStringLiteral("Double click the list to select the professional fee of the doctor or Use the "
                                       "arrow keys Up/Down to choose then press Enter Key....."),
                        fraMessage);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setWordWrap(true);
    inner->addWidget(lblMsg);
    layout->addWidget(fraMessage);
    resize(420, 320);
    connect(mshFlexDoctorsFee, &ui::FlexGrid::DblClick, this, [this] { Pick(); });
    mshFlexDoctorsFee->installEventFilter(this);
}

// The conditions match those of the query in Form_Load and must stay in step with it, or a doctor
// could pass here and then show an empty list. A database error goes on to the caller, as nothing
// catches it here.
bool frmDoctorsFee::SearchRecord() const
{
    const db::Recordset rs =
        foundation::Db().open(QStringLiteral("Select TOP 1 1 AS Found from BUILD_FILE..tbCoDoctorBill "
                                             "Where DoctorID = ? and Status = 1 and Amount > 0"),
                              {DoctorCode.trimmed()});
    return !rs.IsEmpty();
}

void frmDoctorsFee::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    try {
        Form_Load();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmDoctorsFee::Form_Load()
{
    // Every showing starts without a pick: closing it without one never prices a line with the
    // fee of an earlier pick.
    SelectedDoctorFee = 0;
    ui::FlexGrid& grid = *mshFlexDoctorsFee;
    grid.Clear();
    grid.SetCols(3);
    grid.SetRows(2);
    grid.SetColWidth(0, 0);
    grid.SetColWidth(1, 4000);
    grid.SetColWidth(2, 1000);
    const db::Recordset rs =
        foundation::Db().open(QStringLiteral("Select Description, Amount from BUILD_FILE..tbCoDoctorBill "
                                             "Where DoctorID = ? and Status = 1 and Amount > 0 Order By Description"),
                              {DoctorCode.trimmed()});
    // Disabling the grid makes Pick refuse, so the blank row left by SetRows(2) cannot be taken as
    // a fee of 0.
    if (rs.IsEmpty()) {
        grid.setEnabled(false);
    } else {
        foundation::BindRecordset(grid, rs);
        grid.setEnabled(true);
        grid.SetCol(1);
        // The fees of the doctor whose code was typed: the first one offered.
        ui::OfferFirstRow(grid, DoctorCode);
    }
    lblDoctor->setText(QStringLiteral("List of Professional Fees of ") + DoctorName);
    grid.setFocus();
}

void frmDoctorsFee::Pick()
{
    // A row below 1 is the heading or no choice at all; the dialog then stays open and
    // SelectedDoctorFee stays 0.
    const int row = ui::TakenRow(*mshFlexDoctorsFee);
    if (!mshFlexDoctorsFee->isEnabled() || row < 1)
        return;
    // Column 2 holds Amount, the second field of the query behind the hidden column 0; changing
    // the field order there would break this.
    SelectedDoctorFee = text::Val(mshFlexDoctorsFee->TextMatrix(row, 2));
    accept();
}

bool frmDoctorsFee::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mshFlexDoctorsFee && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Handles Return and the keypad's Enter alike, and swallows the key even when no row was
        // taken.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Pick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace charges
