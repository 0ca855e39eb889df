/*
 * Lists the return requests of one visit in a grid and lets a user revoke one of them after a
 * sign-in. The caller sets the visit number and the patient's values first; Form_Load then copies
 * them to the labels and fills the grid through LoadPendingItems. The requests are kept nowhere
 * but in the grid's text, and the revoke reads its key values back from there. The column order
 * therefore has to agree between FormatPendingGrid, LoadPendingItems and cmdRevoke_Click. After a
 * revoke the list is read again.
 */
#include "pharmacy/frmPendingReturnedItems.h"

#include "pharmacy/ReturnPosting.h"

#include "db/Connection.h"
#include "db/Recordset.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/ListOffer.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"
#include "ui/Twips.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pharmacy {

using foundation::G;

namespace {

const QString kPendingNotification = QStringLiteral("Notification");

} // namespace

frmPendingReturnedItems::frmPendingReturnedItems(QWidget* parent)
    : QDialog(parent)
    , grdPending(ui::named<ui::FlexGrid>(this, QStringLiteral("grdPending")))
    , cmdRevoke(ui::named<QPushButton>(this, QStringLiteral("cmdRevoke"), QStringLiteral("&Revoke")))
    , cmdRefresh(ui::named<QPushButton>(this, QStringLiteral("cmdRefresh"), QStringLiteral("&Refresh")))
    , cmdClose(ui::named<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close")))
{
    setObjectName(QStringLiteral("frmPendingReturnedItems"));
    setWindowTitle(QStringLiteral("Pending Requests for Returned Items"));
    auto* info = ui::named<QGroupBox>(this, QStringLiteral("fraPatInfo"), QStringLiteral("Patient Information"));
    auto* header = new QGridLayout(info);
    // The index is the place in both lblPatInfo and m_values, not the order on screen. Row and col
    // place the caption, and the value stands one column to its right: Name, at row 0 and column
    // 2, has its value in column 3. Indexes 5 and 6 have no entry, so those label pointers stay
    // null.
    const struct
    {
        int index;
        const char* caption;
        int row;
        int col;
    } cells[] = {{9, "&Admission No.", 0, 0}, {0, "Hospital No.", 1, 0}, {4, "Room No.", 2, 0}, {1, "Station", 3, 0},
                 {2, "Name", 0, 2},           {3, "Doctor", 1, 2},       {7, "Age", 2, 2},      {8, "Sex", 3, 2}};
    for (const auto& c : cells) {
        QLabel* value = ui::named<QLabel>(info, QStringLiteral("lblPatInfo_%1").arg(c.index));
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        lblPatInfo[static_cast<size_t>(c.index)] = value;
        auto* caption = new QLabel(QString::fromLatin1(c.caption), info);
        // An access key in a caption goes to the list, the first control after it.
        caption->setBuddy(grdPending);
        header->addWidget(caption, c.row, c.col);
        header->addWidget(value, c.row, c.col + 1);
    }
    header->setColumnStretch(1, 1);
    header->setColumnStretch(3, 1);
    auto* frame = ui::named<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("List of Pending Requests"));
    auto* list = new QVBoxLayout(frame);
    grdPending->setParent(frame);
    grdPending->setMinimumSize(10305 / ui::TwipsPerPixel, 4755 / ui::TwipsPerPixel);
    list->addWidget(grdPending);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {cmdRevoke, cmdRefresh, cmdClose}) {
        b->setMinimumSize(1155 / ui::TwipsPerPixel, 375 / ui::TwipsPerPixel);
        buttons->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(info);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);
    grdPending->SetSelectionMode(ui::FlexGrid::flexSelectionByRow);
    connect(cmdRevoke, &QPushButton::clicked, this, [this] { cmdRevoke_Click(); });
    connect(cmdRefresh, &QPushButton::clicked, this, [this] { LoadPendingItems(); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    FormatPendingGrid();
}

void frmPendingReturnedItems::SetIdNum(const QString& v)
{
    m_idNum = v;
    // Only the space character goes, inside the number as well as at its ends: "12 34" becomes
    // "1234".
    m_idNum.remove(u' ');
}

void frmPendingReturnedItems::Form_Load()
{
    lblPatInfo[9]->setText(m_idNum);
    // Number 9 was filled from m_idNum above. The list may name only indexes that have a label,
    // since the pointer is used without a test.
    for (const int i : {0, 4, 1, 2, 3, 7, 8})
        lblPatInfo[static_cast<size_t>(i)]->setText(m_values[static_cast<size_t>(i)]);
    LoadPendingItems();
}

void frmPendingReturnedItems::FormatPendingGrid()
{
    ui::FlexGrid& g = *grdPending;
    g.Clear();
    g.SetFixedCols(1);
    g.SetFormatString(
        QStringLiteral("  |<Date/Time Requested|<Ref. No. |<Code |<Description |<Qty |Net Amount|Status|Credit Memo"));
    // One header row and one blank row, which is also what an empty result leaves on screen.
    g.SetRows(2);
    g.SetCols(9);
    g.SetRedraw(true);
    // Width 0 hides column 0, so the visible values begin at column 1.
    const int widths[] = {0, 2000, 1000, 700, 3000, 500, 1100, 1000, 1300};
    for (int c = 0; c < 9; ++c)
        g.SetColWidth(c, widths[c]);
}

void frmPendingReturnedItems::LoadPendingItems()
{
    try {
        // Formatting comes before the query, so a failing call leaves an empty grid instead of the
        // former requests.
        FormatPendingGrid();
        const db::Recordset rs =
            foundation::Db().callProc(QStringLiteral("STATION..LoadPendingReturnedItems"), {m_idNum});
        ui::FlexGrid& g = *grdPending;
        if (!rs.IsEmpty()) {
            g.SetRows(rs.RecordCount() + 1);
            int row = 1;
            for (const QVariantList& r : rs.Rows()) {
                // Field c goes to column c + 1 because column 0 stays blank: the field at c = 6
                // becomes the Status in column 7. Fields after the eighth are dropped, and a
                // shorter record leaves its last cells unfilled.
                for (int c = 0; c < 8 && c < r.size(); ++c)
                    g.SetTextMatrix(row, c + 1, r.at(c).toString());
                ++row;
            }
        }
        ColorPendingRows();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmPendingReturnedItems::ColorPendingRows()
{
    ui::FlexGrid& g = *grdPending;
    for (int r = 1; r < g.Rows(); ++r) {
        // Case is ignored but blanks are not: "Pending" stays black, while "PENDING " with a
        // trailing blank turns red.
        const bool pending = g.TextMatrix(r, 7).toUpper() == u"PENDING";
        g.SetRowColors(r, 1, pending ? QColor(Qt::black) : QColor(255, 0, 0), QColor());
    }
}

void frmPendingReturnedItems::cmdRevoke_Click()
{
    try {
        ui::FlexGrid& g = *grdPending;
        const int r = ui::TakenRow(g);
        // The blank row of an empty list has no Ref. No., so it is refused like a missing choice.
        if (r < 1 || text::TrimBlanks(g.TextMatrix(r, 2)).isEmpty()) {
            ui::MsgBox(QStringLiteral("Please select item to revoke."), ui::vbInformation, kPendingNotification);
            return;
        }
        const QString noLonger = QStringLiteral("Sorry, you can't revoke this item. It's no longer pending.");
        // Tests the status as last loaded, which spares the user a sign-in for a request already
        // shown as settled.
        if (g.TextMatrix(r, 7).toUpper() != u"PENDING") {
            ui::MsgBox(noLonger, ui::vbInformation, kPendingNotification);
            return;
        }
        // Has to come before the revoke, which takes the user and the reason from the globals. An
        // empty result ends the command with nothing changed.
        if (foundation::SignInForCommand(this, true).isEmpty())
            return;
        const QString description = g.TextMatrix(r, 4);
        // Columns 2, 3 and 8 are the Ref. No., the Code and the Credit Memo.
        const bool revoked =
            RevokeReturnRequest(foundation::Db(), m_idNum, g.TextMatrix(r, 2), g.TextMatrix(r, 3), g.TextMatrix(r, 8),
                                G().ValidatedUserID, G().ValidationReason, G().StationID);
        // Posted by the pharmacy since the list was read: said so, and the list shows it.
        ui::MsgBox(revoked ? QStringLiteral("You have successfully revoked ") + description + u'.' : noLonger,
                   ui::vbInformation, kPendingNotification);
        LoadPendingItems();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

} // namespace pharmacy
