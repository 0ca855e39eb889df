/*
 * Undoes two steps of an ER visit, its request for admission and its discharge, from two dialogs.
 * The first lists the requests and remembers the chosen pending row; the second looks up a typed
 * visit number and remembers the visit it shows. Both end in RevokeWithAudit, which runs the
 * revoking procedure and the audit procedure in one transaction. The Revoke button is enabled by a
 * valid choice or look-up, and its handler checks the remembered row or number again before it
 * asks the database anything.
 */
#include "discharge/ERRevokes.h"

#include "components/PatientSearch.h"
#include "db/Connection.h"
#include "foundation/BoundGrid.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/SharedHelpers.h"
#include "foundation/clsParameters.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "registration/PatientRefresh.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/KeyFilter.h"
#include "ui/ListOffer.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"
#include "ui/WindowRegistry.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace discharge {

namespace {

const QString kRevokeNotification = QStringLiteral("Notification");
const QString kRevokeConfirmation = QStringLiteral("Confirmation");

// Undoes the visit's discharge and writes the audit row, both or neither.
void RevokeWithAudit(db::Connection& conn, const db::Params& revokeArgs, const QString& hospNum, const QString& idNum,
                     const QString& userId, const QString& remark)
{
    // Must exist before the first call: an exception from either procedure leaves the function
    // without reaching Commit.
    db::TransactionGuard transaction(conn);
    conn.callProc(QStringLiteral("PATIENT_DATA..sp_ER_RevokeDischarge"), revokeArgs);
    db::ReachSaveProbe("revoke");
    // The returned value is dropped; the audit row takes its time from G().ServerDateTime, read
    // after this call.
    foundation::GetServerDate();
    conn.callProc(QStringLiteral("PATIENT_DATA..sp_ER_UpdateProfile"),
                  {hospNum, idNum, userId, remark, foundation::G().ServerDateTime});
    db::ReachSaveProbe("commit");
    transaction.Commit();
}

} // namespace

// Tells three cases apart: no row gives nullopt, a row with a NULL or empty status gives an empty
// string, and otherwise the stored status comes back. A caller must test for a value before
// reading the text.
std::optional<QString> AdmissionRequestStatus(db::Connection& conn, const QString& idNum)
{
    const db::Recordset rs = conn.open(QStringLiteral("SELECT COALESCE(RecordStatus, '') AS Status "
                                                      "FROM PATIENT_DATA..tbER_Admitting_Communication WHERE OPDIDNum = ?"),
                                       {idNum});
    if (rs.IsEmpty())
        return std::nullopt;
    return rs.Text(QStringLiteral("Status"));
}

// The same user id goes to the revoking procedure and to the audit row. The caller has to settle
// first whether the request may still be revoked, as cmdRevoke_Click does through
// AdmissionRequestStatus.
void RevokeAdmissionRequest(db::Connection& conn, const QString& hospNum, const QString& idNum, const QString& userId)
{
    RevokeWithAudit(conn, {hospNum, idNum, userId}, hospNum, idNum, userId, QStringLiteral("Revoke for admission"));
}

// The supervisor goes to the audit row alone; the revoking procedure gets just the two numbers
// here, where an admission request also passes the user.
void RevokeERDischarge(db::Connection& conn, const QString& hospNum, const QString& idNum, const QString& supervisorId)
{
    RevokeWithAudit(conn, {hospNum, idNum}, hospNum, idNum, supervisorId, QStringLiteral("Revoke Discharge"));
}

// frmListERAdmission

frmListERAdmission::frmListERAdmission(QWidget* parent)
    : QDialog(parent)
    , mshflexList(nullptr)
    , cmdOption{nullptr, nullptr}
{
    setObjectName(QStringLiteral("frmListERAdmission"));
    setWindowTitle(QStringLiteral("List of ER Patients for Admission"));
    auto* top = new QVBoxLayout(this);
    mshflexList = ui::named<ui::FlexGrid>(this, QStringLiteral("mshflexList"));
    mshflexList->setMinimumSize(900, 300);
    top->addWidget(mshflexList);
    cmdOption = {ui::named<QPushButton>(this, QStringLiteral("cmdOption_0"), QStringLiteral("Revoke")),
                 ui::named<QPushButton>(this, QStringLiteral("cmdOption_1"), QStringLiteral("Exit"))};
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : cmdOption) {
        buttons->addWidget(b);
    }
    top->addLayout(buttons);
    cmdOption[0]->setEnabled(false);
    ui::InstallKeyFilter(this);
    connect(mshflexList, &ui::FlexGrid::Click, this, &frmListERAdmission::mshflexList_Click);
    // The keyboard chooses a row as a click does.
    connect(mshflexList, &ui::FlexGrid::EnterCell, this, &frmListERAdmission::mshflexList_Click);
    connect(cmdOption[0], &QPushButton::clicked, this, &frmListERAdmission::cmdRevoke_Click);
    connect(cmdOption[1], &QPushButton::clicked, this, &QDialog::reject);
    // Caught here so that a failed load shows an error box and still leaves a built dialog,
    // instead of throwing out of the constructor.
    try {
        LoadList();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmListERAdmission::LoadList()
{
    // Revoke waits for a row chosen in the list as it now reads; moving the cursor while the
    // rows are written chooses nothing.
    m_loading = true;
    // Runs on every way out: a full load, the early return for an empty list and an exception.
    // Without it a failed load would leave m_loading set, and later clicks would be ignored.
    const auto done = qScopeGuard([this] {
        m_loading = false;
        m_chosenRow = -1;
        cmdOption[0]->setEnabled(false);
    });
    ui::FlexGrid& grid = *mshflexList;
    grid.SetRows(2);
    grid.SetCols(13);
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    static constexpr std::array<int, 13> kWidths{1, 2500, 1000, 1000, 1000, 1000, 2000, 900, 2000, 900, 2000, 900, 1000};
    for (int c = 0; c < 13; ++c)
        grid.SetColWidth(c, kWidths[c]);
    const db::Recordset rs = foundation::Db().callProc(QStringLiteral("PATIENT_DATA..sp_ER_Get_List_Patient_ForAdmission"));
    // Field c heads column c + 1, so field 0 is in column 1 and field 11 in column 12; column 0
    // stays a narrow fixed one. The click handlers read columns 2, 3 and 12 by number, so the
    // procedure's field order matters.
    for (int c = 0; c < rs.FieldCount() && c < 12; ++c)
        grid.SetTextMatrix(0, c + 1, rs.FieldName(c));
    if (rs.IsEmpty()) {
        foundation::ResetToOneEmptyRow(grid);
        // Keeps the empty row from being chosen; mshflexList_Click tests this state too. A later
        // load with rows has to enable the grid again.
        grid.setEnabled(false);
        return;
    }
    foundation::BindRecordset(grid, rs);
    grid.setEnabled(true);
}

// A row may be revoked when it lies below the heading and its column 12 reads Pending. Any other
// row drops the earlier choice, so m_chosenRow and the button stay in step.
void frmListERAdmission::mshflexList_Click()
{
    if (m_loading)
        return;
    const int row = ui::ChosenRow(*mshflexList);
    const bool pending = mshflexList->isEnabled() && row >= 1 &&
                         mshflexList->TextMatrix(row, 12).trimmed() == QStringLiteral("Pending");
    m_chosenRow = pending ? row : -1;
    cmdOption[0]->setEnabled(pending);
}

// Asks the database for the status again, since the list may be older than the request's present
// state. Status A gets a message, an empty status leads to the question and the sign-in, and a
// missing row or another status falls through to the reload.
void frmListERAdmission::cmdRevoke_Click()
{
    if (m_chosenRow < 1)
        return;
    try {
        db::Connection& conn = foundation::Db();
        const QString hospNum = mshflexList->TextMatrix(m_chosenRow, 2).trimmed();
        const QString idNum = mshflexList->TextMatrix(m_chosenRow, 3).trimmed();
        const std::optional<QString> status = AdmissionRequestStatus(conn, idNum);
        if (status && status->trimmed() == QStringLiteral("A")) {
            ui::MsgBox(QStringLiteral("Can't revoke this record. Patient is already been admitted."), ui::vbInformation,
                       kRevokeNotification);
        } else if (status && status->trimmed().isEmpty()) {
            if (ui::AskDeleteStored(QStringLiteral("Are you sure you want to revoke this ER Admission record?"),
                                    ui::vbQuestion,
                                    kRevokeConfirmation)) {
                // An empty id ends the command before anything is changed. It also skips the
                // reload, so the row stays chosen and Revoke can be pressed again.
                const QString userId = foundation::SignInForCommand(this);
                if (userId.isEmpty())
                    return;
                RevokeAdmissionRequest(conn, hospNum, idNum, userId);
                ui::MsgBox(QStringLiteral("Admission request successfully revoked."), ui::vbInformation,
                           kRevokeNotification);
                registration::RefreshPatientWindows();
            }
        }
        // Also reached after the admitted message or a No, so the list is read afresh and a row
        // has to be chosen anew.
        LoadList();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// frmRevokeDischarge

frmRevokeDischarge::frmRevokeDischarge(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint)
    , txtIDNum(nullptr)
    , cmdRevoke{nullptr, nullptr}
{
    setObjectName(QStringLiteral("frmRevokeDischarge"));
    setWindowTitle(QStringLiteral("Revoke ER Discharge Record"));
    auto* top = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Revoke ER Discharge Record"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    top->addWidget(heading);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Enter OPD # :"), this), 0, 0);
    txtIDNum = ui::named<QLineEdit>(this, QStringLiteral("txtIDNum"));
    txtIDNum->setProperty("enterHandled", true);
    grid->addWidget(txtIDNum, 0, 1);
    const std::array<QString, 4> captions{QStringLiteral("Hospital # :"), QStringLiteral("Name :"),
                                          QStringLiteral("ADM. Date :"), QStringLiteral("DCR. Date :")};
    // Label 6 takes caption 0 and grid row 1, label 9 takes caption 3 and row 4; row 0 holds the
    // number box.
    for (int i = 6; i <= 9; ++i) {
        grid->addWidget(new QLabel(captions[i - 6], this), i - 5, 0);
        lblHeading[i] = ui::named<QLabel>(this, QStringLiteral("lblHeading_%1").arg(i));
        grid->addWidget(lblHeading[i], i - 5, 1);
    }
    top->addLayout(grid);
    cmdRevoke = {ui::named<QPushButton>(this, QStringLiteral("cmdRevoke_0"), QStringLiteral("Revoke")),
                 ui::named<QPushButton>(this, QStringLiteral("cmdRevoke_1"), QStringLiteral("Exit"))};
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : cmdRevoke) {
        buttons->addWidget(b);
    }
    top->addLayout(buttons);
    ui::InstallKeyFilter(this);
    connect(txtIDNum, &QLineEdit::returnPressed, this, &frmRevokeDischarge::txtIDNum_Enter);
    // A number edited after the look-up is no longer the visit shown: Revoke waits for Enter.
    connect(txtIDNum, &QLineEdit::textEdited, this, [this] { cmdRevoke[0]->setEnabled(false); });
    connect(cmdRevoke[0], &QPushButton::clicked, this, &frmRevokeDischarge::cmdRevoke_Click);
    connect(cmdRevoke[1], &QPushButton::clicked, this, &QDialog::reject);
    // Comes last because it writes to the button, the box and the four labels built above.
    ResetLookUp();
}

void frmRevokeDischarge::ResetLookUp()
{
    cmdRevoke[0]->setEnabled(false);
    txtIDNum->clear();
    m_idNum.clear();
    for (int i = 6; i <= 9; ++i)
        lblHeading[i]->setText(QStringLiteral(" "));
}

// A visit is accepted when tbERMaster holds the number with a discharge date and the visit record
// opens. Either failure resets the dialog and gives the same message; blank input gets its own
// message and resets nothing.
void frmRevokeDischarge::txtIDNum_Enter()
{
    try {
        const QString typed = txtIDNum->text();
        if (typed.trimmed().isEmpty()) {
            ui::MsgBox(QStringLiteral("Please enter admission number to revoke discharge record."), ui::vbInformation,
                       kRevokeNotification);
            return;
        }
        const bool discharged =
            !foundation::Db()
                 .open(QStringLiteral("SELECT 1 FROM PATIENT_DATA..tbERMaster WHERE IDNum = ? AND DcrDate IS NOT NULL"),
                       {typed.trimmed()})
                 .IsEmpty();
        components::OutPatientRecord& visit = components::PatientSearch().PatientClass().clsOutPatient();
        if (discharged && visit.OpenOutPatient(typed)) {
            visit.Refresh();
            const components::PatientMasterRecord& patient = visit.Patient();
            lblHeading[6]->setText(QStringLiteral(" ") + visit.HospitalNumber);
            lblHeading[7]->setText(QStringLiteral(" ") + patient.FirstName + u' ' + patient.MiddleName + u' ' + patient.LastName);
            lblHeading[8]->setText(QStringLiteral(" ") + text::FormatDateTime(visit.AdmissionDate));
            lblHeading[9]->setText(QStringLiteral(" ") + text::FormatDateTime(visit.DischargeDate));
            // Kept apart from the text box, so the revoke uses the number that was looked up. It
            // and the button are set after the labels are filled.
            m_idNum = typed.trimmed();
            cmdRevoke[0]->setEnabled(true);
            return;
        }
        ResetLookUp();
        ui::MsgBox(QStringLiteral("No records found."), ui::vbInformation, kRevokeNotification);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmRevokeDischarge::cmdRevoke_Click()
{
    if (!cmdRevoke[0]->isEnabled() || m_idNum.isEmpty())
        return;
    try {
        db::Connection& conn = foundation::Db();
        // The look-up filled this label with a leading space, which trimming takes off again: "
        // 123" gives "123".
        const QString hospNum = lblHeading[6]->text().trimmed();
        // With ValidAdmRevokeAdm on, a tbPatient row with this visit number and hospital number
        // blocks the revoke and the dialog closes. With it off, the query is not run.
        if (foundation::Parameters().ValidAdmRevokeAdm() &&
            !conn.open(QStringLiteral("SELECT 1 FROM PATIENT_DATA..tbPatient WHERE OPDIDNum = ? AND HospNum = ?"),
                       {m_idNum, hospNum})
                 .IsEmpty()) {
            ui::MsgBox(QStringLiteral("Patient is already admitted.\r\n\r\nPlease revoke patient admission first."),
                       ui::vbInformation, kRevokeNotification);
            reject();
            return;
        }
        // A No returns with the dialog open and the visit still shown, ready for another try.
        if (!ui::AskDeleteStored(QStringLiteral("Are you sure you want to revoke this ER discharge record?"),
                                 ui::vbQuestion,
                                 kRevokeConfirmation))
            return;
        // This dialog asks for no sign-in; the audit row takes the supervisor id held in G().
        RevokeERDischarge(conn, hospNum, m_idNum, foundation::G().SupervisorUserID);
        ui::MsgBox(QStringLiteral("ER discharge record successfully revoked."), ui::vbInformation, kRevokeNotification);
        // Comes after the commit inside RevokeERDischarge. If the revoke throws, neither this nor
        // accept is reached, and the dialog stays open once the error box is closed.
        registration::RefreshPatientWindows();
        accept();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void RegisterRevokeWindows()
{
    ui::RegisterWindow(QStringLiteral("frmListERAdmission"), [](QWidget* parent) { return new frmListERAdmission(parent); });
    ui::RegisterWindow(QStringLiteral("frmRevokeDischarge"), [](QWidget* parent) { return new frmRevokeDischarge(parent); });
}

} // namespace discharge
