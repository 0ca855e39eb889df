/*
 * Asks whether registration may go on for the current patient despite an unpaid bill, and leaves
 * the answer in G().RegisterWithBalance. The constructor builds the controls and then reads the
 * patient's name and address; exec() does not show the dialog if that read failed. Yes needs a
 * confirmation, a signed-in user and a written log entry, in that order, before the flag becomes
 * true, while No sets it false. Printing reuses the loaded name and address and leaves the dialog
 * open.
 */
#include "registration/frmBalanceCheck.h"

#include "db/Connection.h"
#include "db/Recordset.h"
#include "foundation/CurrentPatient.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/LookupSupport.h"
#include "foundation/clsParameters.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "shell/reports/ReportLoader.h"
#include "ui/KeyFilter.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace registration {

using foundation::G;

namespace {

// The alias is used twice, once for the function call and once as the column that FirstText reads
// from its result, so both must get the same text.
QString FunctionText(const QString& database, const QString& function, const QString& alias, const QString& hospNum)
{
    return foundation::lookup::FirstText(foundation::lookup::ScalarFunction(database, function, alias, {hospNum}),
                                         alias);
}

} // namespace

frmBalanceCheck::frmBalanceCheck(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBalanceCheck"));
    setWindowTitle(QStringLiteral("Unpaid Bill Detected"));
    lblMessage = ui::named<QLabel>(
        this, QStringLiteral("lblMessage"),
        QStringLiteral("Computer record shows that the patient has an unpaid bill. PLEASE NOTIFY BILLING SECTION."
                       "           Do you wish to continue registration?"));
    lblMessage->setWordWrap(true);
    lblPatientName = ui::named<QLabel>(this, QStringLiteral("lblPatientName"));
    QFont nameFont = lblPatientName->font();
    nameFont.setBold(true);
    lblPatientName->setFont(nameFont);
    // The name comes from the database. Without PlainText, QLabel guesses the format and could
    // render a name that contains tags as rich text.
    lblPatientName->setTextFormat(Qt::PlainText);
    lblPatientName->setWordWrap(true);
    Command1 = ui::named<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("&Yes"));
    Command2 = ui::named<QPushButton>(this, QStringLiteral("Command2"), QStringLiteral("&No"));
    Command3 = ui::named<QPushButton>(this, QStringLiteral("Command3"), QStringLiteral("&Print Balance"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addStretch();
    buttons->addWidget(Command3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblPatientName);
    layout->addWidget(lblMessage);
    layout->addLayout(buttons);
    resize(520, 200);

    ui::InstallKeyFilter(this);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });

    Command3->setVisible(!foundation::Parameters().DontShowPrintbalance());
    // Runs last because it writes lblPatientName, which must exist by then. A constructor cannot
    // refuse to open the dialog, so the result is kept for exec().
    m_loaded = LoadPatient();
}

// Both texts are read before the label is written, so an error in either lookup leaves the label
// blank.
bool frmBalanceCheck::LoadPatient()
{
    const QString hospNum = foundation::Patient().HospNum();
    try {
        m_patientName = FunctionText(QStringLiteral("Patient_data"), QStringLiteral("fn_GetPatientName"),
                                     QStringLiteral("PxName"), hospNum);
        m_patientAddress = FunctionText(QStringLiteral("Patient_Data"), QStringLiteral("fn_GetCompleteAddress"),
                                        QStringLiteral("PxAddress"), hospNum);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
        return false;
    }
    lblPatientName->setText(m_patientName);
    return true;
}

int frmBalanceCheck::exec()
{
    // A dialog whose load failed is not shown: the registration stops.
    if (!m_loaded)
        return QDialog::Rejected;
    return QDialog::exec();
}

void frmBalanceCheck::Command1_Click()
{
    if (ui::Ask(ui::YesDoes::GoesOn,
                QStringLiteral("Are you sure you want to allow registration for this patient?"),
                ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
        return;
    auto& g = G();
    // An empty user id counts as no sign-in: the dialog stays open and the flag is unchanged.
    const QString userId = foundation::SignInForCommand(this).trimmed();
    if (userId.isEmpty())
        return;
    // The log entry must succeed before the flag is set. If the call throws, the error is shown,
    // the dialog stays open and no override is granted.
    try {
        foundation::Db().callProc(QStringLiteral("Patient_data..sp_Adm_SaveAdmitWithBalanceLogs"),
                                  {foundation::Patient().HospNum(), userId});
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
        return;
    }
    g.RegisterWithBalance = true;
    accept();
}

void frmBalanceCheck::Command2_Click()
{
    // Written explicitly, so a true value left from an earlier patient cannot survive a No.
    G().RegisterWithBalance = false;
    reject();
}

void frmBalanceCheck::Command3_Click()
{
    try {
        // The report takes its parameters by position, so the order of this list matters.
        shell::LoadReport(foundation::ProgramFolder() + QStringLiteral("/Reports/ConfinementBalances.rpt"),
                          {foundation::Patient().HospNum(), m_patientName, m_patientAddress, QStringLiteral("false"),
                           QString(), G().HospitalAddress});
        shell::ShowReport(false, QStringLiteral("Balance Check Report"), false, true, 125);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

} // namespace registration
