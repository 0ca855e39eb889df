/*
 * Shows the remarks returned by a stored procedure in a grid and keeps the text of the one picked.
 * The constructor connects double-click and Enter to PickCurrentRow and ends with LoadRemarks, so
 * the list is filled before the window is shown. A pick closes the window with accept, while the X
 * closes it with reject and leaves the choice empty. The grid's enabled state is the link between
 * the two methods: it is on only when there are rows to pick.
 */
#include "foundation/frmCMRemarks.h"

#include "db/Connection.h"
#include "foundation/BoundGrid.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "ui/FlexGrid.h"
#include "ui/ListOffer.h"
#include "ui/Named.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

namespace foundation {

frmCMRemarks::frmCMRemarks(QWidget* parent)
    : QDialog(parent)
    , lblTitle(ui::named<QLabel>(this, QStringLiteral("lblTitle"), QStringLiteral("List of CM Remarks")))
    , lblNote(ui::named<QLabel>(this,
                                QStringLiteral("lblNote"),
                                QStringLiteral("Double-click the list to select the CM Remark(s) or use the arrow "
                                               "keys Up/Down to choose then press Enter Key.")))
    , imgClose(ui::named<QToolButton>(this, QStringLiteral("imgClose")))
    , mshRemarks(ui::named<ui::FlexGrid>(this, QStringLiteral("mshRemarks")))
{
    setObjectName(QStringLiteral("frmCMRemarks"));
    setWindowTitle(QStringLiteral("CM Remarks"));
    imgClose->setText(QStringLiteral("X"));
    imgClose->setToolTip(QStringLiteral("Close"));
    lblNote->setWordWrap(true);
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);
    mshRemarks->SetSelectionMode(ui::FlexGrid::flexSelectionByRow);

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblTitle, 0, 0);
    grid->addWidget(imgClose, 0, 1, Qt::AlignRight);
    grid->addWidget(mshRemarks, 1, 0, 1, 2);
    grid->addWidget(lblNote, 2, 0, 1, 2);
    resize(420, 320);

    connect(imgClose, &QToolButton::clicked, this, &QDialog::reject);
    connect(mshRemarks, &ui::FlexGrid::DblClick, this, &frmCMRemarks::PickCurrentRow);
    // 13 is Enter. keyAscii is a reference, so the grid gets 0 back in place of the key.
    connect(mshRemarks, &ui::FlexGrid::KeyPress, this, [this](int& keyAscii) {
        if (keyAscii == 13) {
            keyAscii = 0;
            PickCurrentRow();
        }
    });
    LoadRemarks();
}

void frmCMRemarks::LoadRemarks()
{
    // Cleared first, so a load that fails or finds nothing leaves no earlier remark behind.
    m_selectedRemarks.clear();
    mshRemarks->Clear();
    mshRemarks->SetCols(3);
    ResetToOneEmptyRow(*mshRemarks);
    // A width of 0 hides this column. Column 2 holds the text that PickCurrentRow returns.
    mshRemarks->SetColWidth(0, 0);
    mshRemarks->SetColWidth(1, 800);
    mshRemarks->SetColWidth(2, 2500);
    mshRemarks->SetTextMatrix(0, 1, QStringLiteral("Code"));
    mshRemarks->SetTextMatrix(0, 2, QStringLiteral("Remarks"));
    // Stays disabled when the answer is empty or the call fails, so the one empty row cannot be
    // picked.
    mshRemarks->setEnabled(false);
    try {
        const db::Recordset rs = Db().callProc(QStringLiteral("STATION..sp_Nurse_Get_CMRemarks"), {7});
        if (rs.IsEmpty())
            return;
        BindRecordset(*mshRemarks, rs);
        mshRemarks->setEnabled(true);
        // Opened by its search button, not from typed text: no remark is chosen until the arrows
        // move onto one.
        ui::OfferFirstRow(*mshRemarks, QString());
        // Must follow setEnabled(true), since Qt gives no focus to a disabled widget.
        mshRemarks->setFocus();
    } catch (const std::exception& e) {
        ShowErrorBox(e);
    }
}

void frmCMRemarks::PickCurrentRow()
{
    try {
        const int row = ui::TakenRow(*mshRemarks);
        // Row 0 holds the headings, so the first row that can be picked is 1.
        if (!mshRemarks->isEnabled() || row < 1)
            return;
        m_selectedRemarks = mshRemarks->TextMatrix(row, 2);
        accept();
    } catch (const std::exception& e) {
        ShowErrorBox(e);
    }
}

} // namespace foundation
