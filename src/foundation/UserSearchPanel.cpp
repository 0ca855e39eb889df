/*
 * Finds an employee by id and shows the matches in a grid to pick from. Enter in the id box or the
 * search button leads through cmdSearch_Click to Search, which rebuilds the grid from a stored
 * procedure; Pick then copies the chosen row into the two boxes, hides the frame and emits Picked.
 * IsValidEmployeeID asks the same procedure but leaves the grid alone, for an id typed without a
 * pick. Direct callers of Search and IsValidEmployeeID receive database errors, while the panel's
 * own handlers show them in the error box.
 */
#include "foundation/UserSearchPanel.h"

#include "db/Connection.h"
#include "foundation/BoundGrid.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/GridFont.h"
#include "foundation/SignIn.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/ListOffer.h"
#include "ui/Named.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace foundation {

// Members are initialised in the order the class declares them, so fmeUsers must stay declared
// before the label, button and grid that take it as their parent.
UserSearchPanel::UserSearchPanel(QWidget* parent)
    : QWidget(parent)
    , txtEmployeeID(ui::named<QLineEdit>(this, QStringLiteral("txtEmployeeID")))
    , txtEmployee(ui::named<QLineEdit>(this, QStringLiteral("txtEmployee")))
    , cmdSearch(ui::named<QPushButton>(this, QStringLiteral("cmdSearch"), QStringLiteral("...")))
    , fmeUsers(ui::named<QFrame>(this, QStringLiteral("fmeUsers")))
    , lblHeading(ui::named<QLabel>(fmeUsers, QStringLiteral("lblHeading")))
    , cmdHide(ui::named<QPushButton>(fmeUsers, QStringLiteral("cmdHide"), QStringLiteral("^")))
    , grdUsers(ui::named<ui::FlexGrid>(fmeUsers, QStringLiteral("grdUsers")))
{
    setObjectName(QStringLiteral("UserSearchPanel"));
    // The name box is filled only by code here, from a pick or a matched id, so the user can
    // neither type in it nor tab to it.
    txtEmployee->setReadOnly(true);
    txtEmployee->setFocusPolicy(Qt::NoFocus);
    cmdSearch->setToolTip(QStringLiteral("Search"));
    cmdSearch->setFixedWidth(32);
    cmdHide->setFixedWidth(24);
    fmeUsers->setFrameShape(QFrame::StyledPanel);
    grdUsers->SetSelectionMode(ui::FlexGrid::flexSelectionByRow);
    grdUsers->setMinimumHeight(140);
    // Both stay hidden unless the owner calls ShowHeading.
    lblHeading->hide();
    cmdHide->hide();
    // Enter in the id box searches instead of moving on.
    txtEmployeeID->setProperty("enterHandled", true);

    // Small enough that the headings show whole at their widths.
    ApplyGridFont(*grdUsers,
                  {{QStringLiteral(" Employee Code "), 1200},
                   {QStringLiteral(" Employee Name "), 3000},
                   {QStringLiteral(" Position "), 1900}});

    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(txtEmployeeID, 1);
    top->addWidget(cmdSearch);
    top->addWidget(txtEmployee, 3);

    auto* heading = new QHBoxLayout;
    heading->addWidget(lblHeading, 1);
    heading->addWidget(cmdHide);
    auto* frame = new QVBoxLayout(fmeUsers);
    frame->setContentsMargins(2, 2, 2, 2);
    frame->addLayout(heading);
    frame->addWidget(grdUsers);

    auto* panel = new QVBoxLayout(this);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addLayout(top);
    panel->addWidget(fmeUsers);
    fmeUsers->hide();
    ResetGrid();

    txtEmployeeID->installEventFilter(this);
    connect(txtEmployeeID, &QLineEdit::returnPressed, this, &UserSearchPanel::cmdSearch_Click);
    connect(cmdSearch, &QPushButton::clicked, this, &UserSearchPanel::cmdSearch_Click);
    connect(cmdHide, &QPushButton::clicked, fmeUsers, &QWidget::hide);
    // Exceptions must not travel through Qt's signal delivery, so they are caught here. Pick emits
    // Picked, so an error thrown by a directly connected listener ends up here too.
    connect(grdUsers, &ui::FlexGrid::DblClick, this, [this] {
        try {
            Pick();
        } catch (const std::exception& e) {
            ShowErrorBox(e);
        }
    });
    connect(grdUsers, &ui::FlexGrid::KeyPress, this, [this](int& keyAscii) {
        if (keyAscii != 13 || !m_editorKeys)
            return;
        // keyAscii is a reference, so the zero goes back to the grid as a sign that the key was
        // used. It is set before Pick, and so holds even when Pick throws.
        keyAscii = 0;
        try {
            Pick();
        } catch (const std::exception& e) {
            ShowErrorBox(e);
        }
    });
}

QString UserSearchPanel::EmployeeID() const
{
    return txtEmployeeID->text();
}

QString UserSearchPanel::EmployeeName() const
{
    return txtEmployee->text();
}

void UserSearchPanel::ShowHeading(const QString& heading)
{
    lblHeading->setText(heading);
    lblHeading->show();
    cmdHide->show();
}

void UserSearchPanel::ResetGrid()
{
    grdUsers->Clear();
    // Column 0 is a narrow strip without a heading text; code, name and position sit in columns 1
    // to 3, and Pick reads 1 and 2 by number.
    grdUsers->SetCols(4);
    ResetToOneEmptyRow(*grdUsers);
    const QStringList header{QStringLiteral(" "),
                             QStringLiteral(" Employee Code "),
                             QStringLiteral(" Employee Name "),
                             QStringLiteral(" Position ")};
    // The last three repeat the widths given to ApplyGridFont in the constructor, which fits the
    // font to them; change both together.
    const int widths[] = {80, 1200, 3000, 1900};
    for (int c = 0; c < 4; ++c) {
        grdUsers->SetTextMatrix(0, c, header.at(c));
        grdUsers->SetColWidth(c, widths[c]);
    }
}

void UserSearchPanel::Search()
{
    // Shown and emptied before the query, so if the call raises, the user sees a grid with
    // headings only and no rows of an earlier search.
    fmeUsers->show();
    ResetGrid();
    const db::Recordset rs = Db().callProc(QStringLiteral("STATION..spNurse_SearchNurseUsers"),
                                           {text::TrimBlanks(G().StationID), txtEmployeeID->text()});
    if (rs.IsEmpty()) {
        // With no match the grid is switched off, which makes Pick do nothing, and the early
        // return leaves the focus where it was.
        grdUsers->setEnabled(false);
        fmeUsers->setEnabled(false);
        return;
    }
    BindRecordset(*grdUsers, rs);
    // The grid was disabled in its own right, so enabling the frame alone would not bring it back.
    // Both must be enabled before setFocus, as a disabled widget cannot take the focus.
    grdUsers->setEnabled(true);
    fmeUsers->setEnabled(true);
    // Typed text offers its first user; an empty box lists them all and chooses none.
    ui::OfferFirstRow(*grdUsers, txtEmployeeID->text());
    grdUsers->setFocus();
}

bool UserSearchPanel::IsValidEmployeeID()
{
    const QString id = text::TrimBlanks(txtEmployeeID->text());
    const db::Recordset rs =
        Db().callProc(QStringLiteral("STATION..spNurse_SearchNurseUsers"), {text::TrimBlanks(G().StationID), id});
    for (const QVariantList& row : rs.Rows()) {
        // The procedure may list several employees, so only a whole id counts, in any letter case:
        // "12" does not accept a row "123". An empty id matches no row.
        if (!id.isEmpty() && text::TrimBlanks(row.value(0).toString()).compare(id, Qt::CaseInsensitive) == 0) {
            // Record columns count from 0, with the id in 0 and the name in 1, one lower than the
            // grid columns Pick reads.
            txtEmployee->setText(row.value(1).toString());
            return true;
        }
    }
    return false;
}

void UserSearchPanel::Pick()
{
    const int row = ui::TakenRow(*grdUsers);
    // Row 0 holds the headings, so the first employee is in row 1.
    if (!grdUsers->isEnabled() || row < 1)
        return;
    txtEmployeeID->setText(grdUsers->TextMatrix(row, 1));
    txtEmployee->setText(grdUsers->TextMatrix(row, 2));
    fmeUsers->hide();
    // Emitted last, so a listener already finds the new values in EmployeeID() and EmployeeName().
    emit Picked();
}

void UserSearchPanel::cmdSearch_Click()
{
    try {
        Search();
    } catch (const std::exception& e) {
        ShowErrorBox(e);
    }
}

bool UserSearchPanel::eventFilter(QObject* watched, QEvent* event)
{
    // KeysIntoList is reached only for a Down press with editor keys on. If it returns false, the
    // key goes on to the id box as usual.
    if (watched == txtEmployeeID && m_editorKeys && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down && ui::KeysIntoList(*grdUsers))
        return true;
    return QWidget::eventFilter(watched, event);
}

} // namespace foundation
