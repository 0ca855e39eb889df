/*
 * Shows the station's operating-room schedule requests in a grid and revokes the one picked, using
 * one stored procedure to read and one to revoke. The constructor builds the window and loads the
 * list. A click or Space on a row then enables Revoke, which checks the row's status, asks, takes
 * a sign-in, stores the change and loads the list again. No copy of the records is kept: what
 * Revoke sends is read back from the grid's cells, so the column numbers used for loading and for
 * revoking must agree.
 */
#include "chart/orders/frmScheduleRequestStatus.h"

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

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace chart {

namespace {

// Field 7 of the result, since LoadRequests puts field c into column c + 1. ColourRequestRows and
// Revoke both read the status here.
constexpr int kStatusCol = 8;

} // namespace

frmScheduleRequestStatus::frmScheduleRequestStatus(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmScheduleRequestStatus"));
    setWindowTitle(QStringLiteral("List of OR Schedule Requests"));
    mshflexPending = ui::named<ui::FlexGrid>(this, QStringLiteral("mshflexPending"));
    cmdPending1 = ui::named<QPushButton>(this, QStringLiteral("cmdPending_1"), QStringLiteral("&Revoke"));
    cmdPending2 = ui::named<QPushButton>(this, QStringLiteral("cmdPending_2"), QStringLiteral("&Close"));
    lblRecNum = ui::named<QLabel>(this, QStringLiteral("lblRecNum"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Rec. No."), this));
    bottom->addWidget(lblRecNum);
    bottom->addWidget(new QLabel(QStringLiteral("Click on the item to select request."), this), 1);
    bottom->addWidget(cmdPending1);
    bottom->addWidget(cmdPending2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mshflexPending, 1);
    layout->addLayout(bottom);
    resize(1000, 450);

    connect(cmdPending1, &QPushButton::clicked, this, [this] { cmdPending_Click(1); });
    connect(cmdPending2, &QPushButton::clicked, this, [this] { cmdPending_Click(2); });
    connect(mshflexPending, &ui::FlexGrid::EnterCell, this, &frmScheduleRequestStatus::ShowRowLabel);
    connect(mshflexPending, &ui::FlexGrid::Click, this, [this] { cmdPending1->setEnabled(true); });
    // From the keyboard Space selects the current request, as a click does.
    connect(mshflexPending, &ui::FlexGrid::KeyPress, this, [this](int& key) {
        if (key == 32) {
            cmdPending1->setEnabled(true);
            key = 0; // taken here: as a typed blank it would move the cursor to the heading row
        }
    });
    // Comes last because it fills the grid and sets the button and label made above.
    LoadRequests();
}

void frmScheduleRequestStatus::FormatRequestGrid()
{
    mshflexPending->Clear();
    mshflexPending->SetCols(11);
    mshflexPending->SetRows(2);
    mshflexPending->SetFormatString(
        QStringLiteral(" | Patient name | Procedure | Surgeon | Anesthesiologist | Schedule Date/Time | Adm. # | Code | Status  "));
    // The two last columns have no header.
    mshflexPending->SetCols(11);
    // Column 9 has no header but holds the number that Revoke sends; column 10 gets width 0.
    const int widths[] = {1, 2500, 2500, 2500, 2500, 1850, 1000, 1000, 1000, 500, 0};
    for (int c = 0; c < 11; ++c)
        mshflexPending->SetColWidth(c, widths[c]);
}

void frmScheduleRequestStatus::LoadRequests()
{
    // A failed read ends in the error box and not in an exception to the caller, so the
    // constructor still completes.
    try {
        FormatRequestGrid();
        db::Recordset rs = foundation::Db().callProc(QStringLiteral("SCHEDULE..sp_ListORSchedule_Request"),
                                                     {foundation::G().StationID});
        if (!rs.IsEmpty()) {
            // One row more than there are records, for the heading in row 0: three records give
            // four rows, filled from row 1 on.
            mshflexPending->SetRows(rs.RecordCount() + 1);
            int row = 1;
            // At most ten fields are taken, into columns 1 to 10; column 0 gets no data.
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), ++row)
                for (int c = 0; c < 10 && c < rs.FieldCount(); ++c)
                    mshflexPending->SetTextMatrix(row, c + 1, rs.Text(c));
        }
        // Without records the grid still has the blank row 1 that FormatRequestGrid left, so
        // emptiness is judged by that cell together with the row count.
        const bool empty = mshflexPending->TextMatrix(1, 1).isEmpty();
        if (empty && mshflexPending->Rows() <= 2) {
            mshflexPending->SetRows(2);
            mshflexPending->setEnabled(false);
        } else {
            mshflexPending->setEnabled(true);
        }
        if (!empty) {
            ShowRowLabel();
            ColourRequestRows();
        }
        // After each load a request has to be picked again before it can be revoked, because the
        // rows may have changed.
        cmdPending1->setEnabled(false);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmScheduleRequestStatus::ColourRequestRows()
{
    // Starts below the heading; a row with another status is passed over and gets no colour here.
    for (int r = 1; r < mshflexPending->Rows(); ++r) {
        const QString status = mshflexPending->TextMatrix(r, kStatusCol).toUpper();
        QColor colour;
        if (status == u"REVOKED")
            colour = QColor(255, 0, 0);
        else if (status == u"CONFIRMED")
            colour = QColor(0, 0, 192);
        else
            continue;
        for (int c = 0; c < mshflexPending->Cols(); ++c)
            mshflexPending->SetCellForeColor(r, c, colour);
    }
}

void frmScheduleRequestStatus::ShowRowLabel()
{
    // The heading row is not counted: with 13 rows and the third request chosen this reads "3  out
    // of  12". A negative answer from ChosenRow is shown as 0.
    lblRecNum->setText(QString::number(std::max(ui::ChosenRow(*mshflexPending), 0)) + QStringLiteral("  out of  ") +
                       QString::number(mshflexPending->Rows() - 1));
}

void frmScheduleRequestStatus::cmdPending_Click(int index)
{
    if (index == 2) {
        close();
        return;
    }
    if (index != 1)
        return;
    try {
        Revoke();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmScheduleRequestStatus::Revoke()
{
    const int row = mshflexPending->Row();
    const QString status = text::TrimBlanks(mshflexPending->TextMatrix(row, kStatusCol));
    if (status == u"Confirmed") {
        ui::MsgBox(QStringLiteral("Can't revoke this request. It is already CONFIRMED."), ui::vbExclamation,
                   QStringLiteral("Notification"));
        return;
    }
    if (status == u"Revoked") {
        ui::MsgBox(QStringLiteral("Can't revoke this request. It is already REVOKED."), ui::vbExclamation,
                   QStringLiteral("Notification"));
        return;
    }
    if (!ui::AskDeleteStored(
            QStringLiteral("Are you sure to revoke  this request?"), ui::vbQuestion, QStringLiteral("Confirmation")))
        return;
    const QString userId = foundation::SignInForCommand(this);
    if (userId.isEmpty())
        return;
    // Checked before the stored procedure is called, so a row without a number changes nothing;
    // cmdPending_Click shows the exception.
    const auto number = text::StrictNumber(text::TrimBlanks(mshflexPending->TextMatrix(row, 9)));
    if (!number)
        throw std::runtime_error("Type mismatch");
    foundation::Db().callProc(QStringLiteral("SCHEDULE..sp_Revoke_ORSchedule_Request"),
                              {mshflexPending->TextMatrix(row, 6), mshflexPending->TextMatrix(row, 7), userId, *number});
    ui::MsgBox(QStringLiteral("OR Schedule request successfully revoked."), ui::vbExclamation,
               QStringLiteral("Notification"));
    // Brings in the new status and colour, and disables Revoke until the next pick.
    LoadRequests();
}

} // namespace chart
