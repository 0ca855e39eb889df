/*
 * Lets the user edit the adjustment remarks of one visit, then saves them and prints the deposit
 * adjustment slip. SetPatient has to be called before the window is first shown, because that
 * first show loads the remarks by the stored visit number. Save/Print runs in a fixed order:
 * sign-in, save with a log row, print, close.
 */
#include "discharge/frmAdjustmentSlip.h"

#include "db/Connection.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/PatientLookups.h"
#include "foundation/SharedHelpers.h"
#include "foundation/StationLog.h"
#include "foundation/StationLogRemarks.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "shell/reports/ReportLoader.h"
#include "ui/KeyFilter.h"
#include "ui/Named.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace discharge {

// The update and its log row are committed together; an error in either skips Commit. The log text
// carries the new remarks after a fixed prefix.
void SaveAdjustmentRemarks(const QString& idNo, const QString& remarks, const QString& userId)
{
    db::Connection& conn = foundation::Db();
    db::TransactionGuard tx(conn);
    conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbERMaster SET AdjustmentRemarks = ? WHERE IDNum = ?"),
                 {remarks, idNo});
    foundation::WriteStationLog(idNo, QString(foundation::remarks::PrintAdjustmentSlip) + remarks, userId,
                                foundation::G().StationID);
    tx.Commit();
}

// txtRemarks takes Frame1 as its parent, so Frame1 must be declared before it in the class:
// members are initialised in declaration order, whatever the order of this list.
frmAdjustmentSlip::frmAdjustmentSlip(QWidget* parent)
    : QDialog(parent)
    , Frame1(ui::named<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("Remarks")))
    , txtRemarks(ui::named<QLineEdit>(Frame1, QStringLiteral("txtRemarks")))
    , cmdSavePrint(ui::named<QPushButton>(this, QStringLiteral("cmdSavePrint"), QStringLiteral("&Save/Print")))
    , cmdClose(ui::named<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close")))
{
    setObjectName(QStringLiteral("frmAdjustmentSlip"));
    setWindowTitle(QStringLiteral("Adjustment Slip Printing"));
    QPalette palette = txtRemarks->palette();
    palette.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xC0));
    txtRemarks->setPalette(palette);
    txtRemarks->setProperty("noUpperCase", true); // typed as it comes
    (new QVBoxLayout(Frame1))->addWidget(txtRemarks);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSavePrint);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);
    resize(520, 150);
    ui::InstallKeyFilter(this);
    connect(cmdSavePrint, &QPushButton::clicked, this, &frmAdjustmentSlip::cmdSavePrint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

// Just stores the two values. Calling it after the first show changes neither the title nor the
// remarks on screen.
void frmAdjustmentSlip::SetPatient(const shell::PatientRef& patient)
{
    m_pxName = patient.name;
    m_idNo = patient.idNum;
}

void frmAdjustmentSlip::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can receive several show events, for instance after being hidden. Without the flag,
    // a later one would overwrite remarks being typed with the saved ones.
    if (!m_loaded)
        Form_Load();
}

void frmAdjustmentSlip::Form_Load()
{
    // Set before the read, so a failed read is reported once and not repeated on the next show.
    m_loaded = true;
    setWindowTitle(QStringLiteral("Adjustment Slip Printing - ") + m_pxName);
    LoadAdjustmentRemarks();
}

void frmAdjustmentSlip::LoadAdjustmentRemarks()
{
    try {
        const db::Recordset rs = foundation::Db().open(
            QStringLiteral("SELECT AdjustmentRemarks FROM PATIENT_DATA..tbERMaster WHERE IDnum = ?"), {m_idNo});
        if (!rs.IsEmpty()) {
            txtRemarks->setText(rs.Text(0));
            // Puts the cursor after the loaded text without selecting it, so typing adds to the
            // remarks instead of replacing them.
            txtRemarks->end(false);
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmAdjustmentSlip::cmdSavePrint_Click()
{
    QString userName;
    try {
        const QString userId = foundation::SignInForCommand(this);
        // Without a sign-in nothing is saved or printed, and the window stays open with the text
        // as typed.
        if (userId.isEmpty())
            return;
        // Copied straight after the sign-in, because it comes from shared state; the slip prints
        // this name.
        userName = foundation::G().ValidatedUserName;
        SaveAdjustmentRemarks(m_idNo, txtRemarks->text(), userId);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
        // Remarks that could not be saved are not printed.
        return;
    }
    // Handles its own errors, so the window closes even when printing fails; the remarks are saved
    // by then.
    PrintAdjustmentSlip(userName);
    accept();
}

void frmAdjustmentSlip::PrintAdjustmentSlip(const QString& userName)
{
    try {
        // The report receives these values as an ordered list, so their order must match what
        // AdjustmentSlip.RPT expects.
        const QVariantList values{foundation::GetInPatientAccount(m_idNo), m_pxName, txtRemarks->text(), userName};
        shell::LoadReport(foundation::ProgramFolder() + QStringLiteral("/Reports/AdjustmentSlip.RPT"), values);
        shell::ShowReport(false, QStringLiteral("Deposit Adjustment Slip"), false, true, 125);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

} // namespace discharge
