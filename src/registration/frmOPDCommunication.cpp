/*
 * Lists the patients waiting to go from the OPD to the ER and lets the user accept or refuse one.
 * The constructor fills the grid once; both commands then take the hospital and visit numbers of
 * the current row through CurrentTransfer. Accept leaves the patient in the shared state, opens or
 * reuses frmRegister and starts its search. Revoke asks for a sign-in and a confirmation, then
 * calls RefuseOPDTransfer. The list is not read again while open, so the window closes once a
 * transfer has been dealt with.
 */
#include "registration/frmOPDCommunication.h"

#include "db/Connection.h"
#include "db/Recordset.h"
#include "foundation/BoundGrid.h"
#include "foundation/CurrentPatient.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "registration/frmMasterSearch.h"
#include "registration/frmRegister.h"
#include "shell/ShellGlobals.h"
#include "shell/WindowContracts.h"
#include "ui/FlexGrid.h"
#include "ui/ListOffer.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"
#include "ui/WindowRegistry.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace registration {

namespace {

const QString Notification = QStringLiteral("Notification");
// Grid columns, not field numbers: LoadTransferList heads column f + 1 with field f, so column 2
// belongs to field 1 and column 3 to field 2. With 9 columns, fields 0 to 7 get a heading.
const int kHospNumCol = 2;
const int kOpdIdNumCol = 3;

// The registration window with the hospital number in its box: the main window's own (an open
// one is reused), or without a main window an open one or a new one.
frmRegister* ShowRegistrationWindow(QWidget* mainWindow, const QString& hospNum, const QString& opdIdNum)
{
    // The numbers are captured by reference, so this may run only while ShowRegistrationWindow is
    // still running. A window of another class is left untouched.
    const auto prepare = [&hospNum, &opdIdNum](QWidget& window) {
        if (auto* registration = qobject_cast<frmRegister*>(&window)) {
            registration->txtHospital[0]->setText(hospNum);
            // The save records the transfer's OPD visit as registered in the ER.
            registration->setProperty("OPDCommunicationIdNum", opdIdNum);
        }
    };
    if (auto* host = shell::WindowAs<shell::IModelessWindows>(mainWindow))
        return qobject_cast<frmRegister*>(host->OpenModeless(QStringLiteral("frmRegister"), prepare));
    frmRegister* window = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // The cast gives null for other windows, so after the loop the pointer is either a
        // registration window or null.
        if ((window = qobject_cast<frmRegister*>(top)))
            break;
    }
    if (!window) {
        window = qobject_cast<frmRegister*>(ui::CreateWindow(QStringLiteral("frmRegister")));
        if (!window)
            return nullptr;
        // No parent is passed to CreateWindow above, so the window has to delete itself when it is
        // closed.
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    // Filled before show(), because the first show runs frmRegister::Form_Load.
    prepare(*window);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace

void RefuseOPDTransfer(db::Connection& conn, const QString& hospNum, const QString& opdIdNum)
{
    db::TransactionGuard tx(conn);
    // Action "2": the ER refused the transfer, which leaves the waiting list; no ER visit.
    conn.callProc(QStringLiteral("STATION..sp_Nurse_SaveTo_tbTransferfromOPDtoER"),
                  {hospNum, opdIdNum, QString(), QStringLiteral("2")});
    // Reached only when the procedure did not throw; on an exception the guard goes out of scope
    // uncommitted and the refusal is not kept.
    tx.Commit();
}

frmOPDCommunication::frmOPDCommunication(QWidget* parent)
    : QDialog(parent)
    , txtLabelTop(ui::named<QLineEdit>(this, QStringLiteral("txtLabelTop")))
    , flxOPDPxList(ui::named<ui::FlexGrid>(this, QStringLiteral("flxOPDPxList")))
    , cmdAccept(ui::named<QPushButton>(this, QStringLiteral("cmdAccept"), QStringLiteral("Accept")))
    , cmdRevoke(ui::named<QPushButton>(this, QStringLiteral("cmdRevoke"), QStringLiteral("Revoke")))
    , cmdClose(ui::named<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("Close")))
{
    setObjectName(QStringLiteral("frmOPDCommunication"));
    setWindowTitle(QStringLiteral("OPD Communication"));
    txtLabelTop->setText(QStringLiteral("PATIENT/S FROM OPD"));
    txtLabelTop->setReadOnly(true);
    txtLabelTop->setAlignment(Qt::AlignCenter);
    txtLabelTop->setFocusPolicy(Qt::NoFocus);
    flxOPDPxList->SetSelectionMode(ui::FlexGrid::flexSelectionByRow);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdAccept);
    buttons->addWidget(cmdRevoke);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtLabelTop);
    layout->addWidget(flxOPDPxList, 1);
    layout->addLayout(buttons);
    resize(900, 400);

    connect(cmdAccept, &QPushButton::clicked, this, &frmOPDCommunication::cmdAccept_Click);
    connect(flxOPDPxList, &ui::FlexGrid::DblClick, this, &frmOPDCommunication::cmdAccept_Click);
    connect(cmdRevoke, &QPushButton::clicked, this, &frmOPDCommunication::cmdRevoke_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    // An exception must not leave the constructor: the window still opens, with the error shown.
    try {
        LoadTransferList();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
    flxOPDPxList->setFocus();
}

void frmOPDCommunication::LoadTransferList()
{
    ui::FlexGrid& grid = *flxOPDPxList;
    grid.Clear();
    // Row 0 is the heading row and row 1 the first data row. Column 0 is fixed and, like column 1,
    // hidden by its zero width.
    grid.SetRows(2);
    grid.SetCols(9);
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    grid.SetColWidth(0, 0);
    grid.SetColWidth(1, 0);
    grid.SetColWidth(kHospNumCol, 1000);
    grid.SetColWidth(kOpdIdNumCol, 1000);
    for (int c = 4; c <= 6; ++c)
        grid.SetColWidth(c, 2150);
    grid.SetRedraw(false);
    const db::Recordset rs =
        foundation::Db().callProc(QStringLiteral("STATION..sp_Nurse_Get_Patient_ForERAdmissionFromOPD"));
    // A bound grid heads its columns with the field names.
    for (int f = 0; f < rs.FieldCount() && f + 1 < grid.Cols(); ++f)
        grid.SetTextMatrix(0, f + 1, rs.FieldName(f));
    foundation::BindRecordset(grid, rs);
    grid.SetRedraw(true);
    // Accept and Revoke act on the current row: the list opens on its first transfer, chosen and
    // in sight. With none waiting, nothing is chosen.
    if (grid.Rows() > 1 && !grid.TextMatrix(1, kHospNumCol).trimmed().isEmpty()) {
        grid.SetRow(1);
        grid.SetTopRow(1);
    } else {
        ui::OfferFirstRow(grid, QString());
    }
}

bool frmOPDCommunication::CurrentTransfer(QString& hospNum, QString& opdIdNum) const
{
    const ui::FlexGrid& grid = *flxOPDPxList;
    const int row = ui::TakenRow(grid);
    if (grid.Rows() < 2 || row < 1)
        return false;
    // Both outputs are written even when the number proves blank and the result is false, so a
    // caller may use them only after true.
    hospNum = grid.TextMatrix(row, kHospNumCol);
    opdIdNum = grid.TextMatrix(row, kOpdIdNumCol);
    return !hospNum.trimmed().isEmpty();
}

// Runs for the button and for a double-click on the grid. A patient who is already registered ends
// it with a notice; otherwise the shared state is set before the registration window opens and
// searches.
void frmOPDCommunication::cmdAccept_Click()
{
    try {
        QString hospNum;
        QString opdIdNum;
        if (!CurrentTransfer(hospNum, opdIdNum))
            return;
        if (frmMasterSearch::CheckPatient(hospNum)) {
            ui::MsgBox(QStringLiteral("Patient is already registered."), ui::vbExclamation, Notification);
            close();
            return;
        }
        // The transfer mode of the look-up: set only for a registration that starts here.
        foundation::G().SearchDialogHospNum = hospNum;
        foundation::Patient().Choose(hospNum, QString());
        shell::SG().RegisterFromOPDCommunication = true;
        frmRegister* registration = ShowRegistrationWindow(parentWidget(), hospNum, opdIdNum);
        // The list closes before the search starts. A null window means none could be opened, and
        // then there is no search.
        close();
        if (registration)
            registration->Search_Patient();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmOPDCommunication::cmdRevoke_Click()
{
    try {
        QString hospNum;
        QString opdIdNum;
        if (!CurrentTransfer(hospNum, opdIdNum))
            return;
        // An empty result means nobody signed in, and the transfer stays as it is. The sign-in
        // comes before the question, so the confirmation is asked only of an identified user.
        if (foundation::SignInForCommand(this).isEmpty()) {
            ui::MsgBox(QStringLiteral("Invalid user information."), ui::vbCritical, QStringLiteral("Warning"));
            return;
        }
        if (ui::AskDeleteStored(QStringLiteral("Registration for this patient will be revoked. ") +
                                    QStringLiteral("\r\n") + QStringLiteral("Are you sure you want to proceed?"),
                                ui::vbQuestion,
                                QStringLiteral("Confirmation"))) {
            // A try of its own: its return skips the close() below, so the user can try again,
            // while the outer catch serves the steps around it.
            try {
                RefuseOPDTransfer(foundation::Db(), hospNum, opdIdNum);
            } catch (const std::exception& e) {
                // Rolled back: the transfer still waits and the list stays open.
                foundation::ShowErrorBox(e);
                return;
            }
            ui::MsgBox(QStringLiteral("Successfully revoked."), ui::vbInformation, Notification);
        }
        // Also reached when the question is not confirmed: the window closes and the transfer
        // still waits.
        close();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void RegisterOPDCommunicationWindow()
{
    // The factory builds a new window at each call, and its constructor reads the list afresh.
    ui::RegisterWindow(QStringLiteral("frmOPDCommunication"),
                       [](QWidget* parent) -> QWidget* { return new frmOPDCommunication(parent); });
}

} // namespace registration
