/*
 * Shows a patient's name and asks whether to go on. ConfirmRegistration builds the dialog, sets
 * the name, runs it modal and reads the flag that Continue sets, so a caller needs no other
 * function here.
 */
#include "registration/frmRegConfirm.h"

#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace registration {

frmRegConfirm::frmRegConfirm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRegConfirm"));
    setWindowTitle(QStringLiteral("Confirm Registration"));
    auto* lblPrompt =
        ui::named<QLabel>(this, QStringLiteral("lblPrompt"), QStringLiteral("You are about to register patient "));
    lblName = ui::named<QLabel>(this, QStringLiteral("lblName"));
    QFont bold = lblName->font();
    bold.setBold(true);
    lblName->setFont(bold);
    cmdContinue = ui::named<QPushButton>(this, QStringLiteral("cmdContinue"), QStringLiteral("&Continue"));
    cmdIgnore = ui::named<QPushButton>(this, QStringLiteral("cmdIgnore"), QStringLiteral("C&ancel"));
    cmdContinue->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdContinue);
    buttons->addWidget(cmdIgnore);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblPrompt);
    layout->addWidget(lblName);
    layout->addLayout(buttons);

    connect(cmdContinue, &QPushButton::clicked, this, [this] {
        // Set before accept(), which ends the modal run that ConfirmRegistration waits for.
        m_confirmed = true;
        accept();
    });
    connect(cmdIgnore, &QPushButton::clicked, this, [this] {
        m_confirmed = false;
        reject();
    });
}

void frmRegConfirm::SetPatientName(const QString& name)
{
    lblName->setText(name);
}

bool ConfirmRegistration(const QString& name, QWidget* parent)
{
    // The dialog lives on the stack, so the flag is read before it goes. The flag decides, not the
    // dialog result, and it starts false for each call.
    frmRegConfirm dialog(parent);
    dialog.SetPatientName(name);
    ui::ShowModal(&dialog);
    return dialog.RegistrationConfirmed();
}

} // namespace registration
