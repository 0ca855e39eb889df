/*
 * Shows and updates the LOA and HMO approval numbers of one outpatient visit. The constructor
 * builds the dialog and fills both boxes from the visit row; OK insists on both numbers and hands
 * them to StoreLOAandApprovalNo, which updates that same row and writes two log entries in one
 * transaction. The patient and visit are fixed at construction, so each dialog serves a single
 * visit.
 */
#include "chart/orders/frmConfirmLOAandApprovalNo.h"

#include "db/Connection.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/SignIn.h"
#include "foundation/StationLog.h"
#include "foundation/StationLogRemarks.h"
#include "text/Convert.h"
#include "ui/EnterKeys.h"
#include "ui/KeyFilter.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace chart {

frmConfirmLOAandApprovalNo::frmConfirmLOAandApprovalNo(const QString& strLOAgetHospNum,
                                                       const QString& strLOAgetIdNum,
                                                       QWidget* parent)
    : QDialog(parent)
    , txtLOANum(ui::named<QLineEdit>(this, QStringLiteral("txtLOANum")))
    , txtApprovalNum(ui::named<QLineEdit>(this, QStringLiteral("txtApprovalNum")))
    , cmdClick_1(ui::named<QPushButton>(this, QStringLiteral("cmdClick_1"), QStringLiteral("OK")))
    , cmdClick_0(ui::named<QPushButton>(this, QStringLiteral("cmdClick_0"), QStringLiteral("Cancel")))
    , m_hospNum(strLOAgetHospNum)
    , m_idNum(strLOAgetIdNum)
{
    setObjectName(QStringLiteral("frmConfirmLOAandApprovalNo"));
    setWindowTitle(QStringLiteral("Confirm LOA and Approval Numbers"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("LOA No.:"), this), 0, 0);
    grid->addWidget(txtLOANum, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Aprroval No.:"), this), 1, 0);
    grid->addWidget(txtApprovalNum, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdClick_1);
    buttons->addWidget(cmdClick_0);
    grid->addLayout(buttons, 2, 0, 1, 2);
    // Enter moves from the LOA number to the approval number, and presses OK from there.
    ui::InstallKeyFilter(this);
    // The button must already exist here, and so must the key filter, which is installed just
    // before.
    ui::PressOnLastField(this, cmdClick_1);
    connect(cmdClick_1, &QPushButton::clicked, this, &frmConfirmLOAandApprovalNo::cmdOK_Click);
    connect(cmdClick_0, &QPushButton::clicked, this, &QDialog::reject);
    foundation::DiscardApostrophes(this);
    try {
        // NULL columns arrive as empty text. When no row matches, or the read fails, the boxes
        // stay empty and the dialog can still be used.
        const db::Recordset rs = foundation::Db().open(
            QStringLiteral("SELECT isnull(LOANum, '') AS LOA, isnull(HMOApprovalNum, '') AS HMOApprovalNum "
                           "FROM PATIENT_DATA..tbOutPatient WHERE HospNum = ? AND IDNum = ?"),
            {strLOAgetHospNum, strLOAgetIdNum});
        if (!rs.IsEmpty()) {
            txtLOANum->setText(rs.Text(QStringLiteral("LOA")));
            txtApprovalNum->setText(rs.Text(QStringLiteral("HMOApprovalNum")));
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmConfirmLOAandApprovalNo::cmdOK_Click()
{
    // The boxes count as they stand: a number of one blank is a number.
    const QString loa = txtLOANum->text();
    const QString approval = txtApprovalNum->text();
    if (loa.isEmpty() || approval.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please complete HMO LOA and Approval number."), ui::vbCritical,
                   QStringLiteral("Information"));
        // With both boxes empty the LOA number gets the focus first.
        ui::FocusRefusedField(loa.isEmpty() ? txtLOANum : txtApprovalNum);
        return;
    }
    try {
        // The logged user is the ValidatedUserID held in the globals at this moment. accept() is
        // reached only if storing did not throw; otherwise the dialog stays open with what was
        // typed.
        StoreLOAandApprovalNo(m_hospNum, m_idNum, loa, approval, foundation::G().ValidatedUserID);
        accept();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

bool StoreLOAandApprovalNo(const QString& hospNum,
                           const QString& idNum,
                           const QString& loaNum,
                           const QString& approvalNum,
                           const QString& userId)
{
    // The statement sets the approval number first while this function takes the LOA number first,
    // so the bound values are in a different order from the arguments.
    db::Connection& conn = foundation::Db();
    db::TransactionGuard tx(conn);
    // Keyed like the read: the visit of this patient only.
    const int changed = conn.execute(QStringLiteral("UPDATE Patient_Data..tbOutPatient SET HMOApprovalNum = ?, "
                                                    "LOANum = ? WHERE HospNum = ? AND IDNum = ?"),
                                     {approvalNum, loaNum, hospNum, idNum});
    // Log entries are written only for a visit that was really found and updated. Both carry the
    // same trimmed user and the visit number.
    if (changed > 0) {
        const QString user = text::TrimBlanks(userId);
        foundation::WriteStationLog(idNum, foundation::remarks::UpdateHmoApprovalNum + approvalNum, user,
                                    QStringLiteral("ER"));
        foundation::WriteStationLog(idNum, foundation::remarks::UpdateHmoLoaNum + loaNum, user, QStringLiteral("ER"));
    }
    // Reached only after the update and both log writes went through; an exception in any of them
    // leaves before the commit.
    tx.Commit();
    return changed > 0;
}

} // namespace chart
