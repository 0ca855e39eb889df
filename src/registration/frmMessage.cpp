/*
 * Asks what to do with a patient who already has an open visit and hands the answer back as one
 * letter. The button handlers pass their letter to Answer, which stores it in
 * shell::SG().MessageChoice and closes the dialog; Revoke gets that far only after a database
 * check lets it. The letter is there to be read once the dialog has closed.
 */
#include "registration/frmMessage.h"

#include "foundation/CurrentPatient.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/clsParameters.h"
#include "registration/RegistrationLookup.h"
#include "shell/ShellGlobals.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace registration {

frmMessage::frmMessage(QWidget* parent)
    : QDialog(parent)
    , lblHeading(ui::named<QLabel>(this, QStringLiteral("lblHeading"), QStringLiteral("Message")))
    , lblMessage(ui::named<QLabel>(this,
                                   QStringLiteral("lblMessage"),
                                   QStringLiteral("Patient is already registered. Do you want to ?")))
    , cmdEdit(ui::named<QPushButton>(this, QStringLiteral("cmdEdit"), QStringLiteral("&Edit Record")))
    , cmdRevoke(ui::named<QPushButton>(this, QStringLiteral("cmdRevoke"), QStringLiteral("&Revoke")))
    , cmdCancel(ui::named<QPushButton>(this, QStringLiteral("cmdCancel"), QStringLiteral("&Exit")))
{
    setObjectName(QStringLiteral("frmMessage"));
    setWindowTitle(QStringLiteral("Message"));
    QFont heading = lblHeading->font();
    heading.setBold(true);
    lblHeading->setFont(heading);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {cmdEdit, cmdRevoke, cmdCancel})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHeading);
    layout->addWidget(lblMessage);
    layout->addLayout(buttons);
    cmdEdit->setDefault(true);
    // With DisableRevokeAdm set the button is hidden, which leaves Edit and Exit as the choices.
    cmdRevoke->setVisible(!foundation::Parameters().DisableRevokeAdm());
    connect(cmdEdit, &QPushButton::clicked, this, &frmMessage::cmdEdit_Click);
    connect(cmdRevoke, &QPushButton::clicked, this, &frmMessage::cmdRevoke_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmMessage::cmdCancel_Click);
}

void frmMessage::Answer(const QString& choice)
{
    // Stored before done(), which closes the dialog and lets a waiting exec() return: the letter
    // must already be there. "E" and "R" both give Accepted, so the dialog result alone does not
    // tell edit from revoke.
    shell::SG().MessageChoice = choice;
    done(choice == u"C" ? QDialog::Rejected : QDialog::Accepted);
}

void frmMessage::cmdEdit_Click()
{
    Answer(QStringLiteral("E"));
}

void frmMessage::cmdCancel_Click()
{
    Answer(QStringLiteral("C"));
}

// The close box and Esc leave the visit as it is, like Exit.
void frmMessage::reject()
{
    shell::SG().MessageChoice = QStringLiteral("C");
    QDialog::reject();
}

void frmMessage::cmdRevoke_Click()
{
    const foundation::CurrentPatient& patient = foundation::Patient();
    try {
        // An empty result means the visit may be revoked. Otherwise the refusal carries the text
        // and title to show, and the dialog stays open.
        if (const auto refusal = CheckRevokeAllowed(foundation::Db(), patient.HospNum(), patient.IdNum())) {
            ui::MsgBox(refusal->message, ui::vbInformation, refusal->title);
            cmdRevoke->setEnabled(false);
            return;
        }
    } catch (const std::exception& e) {
        // Not known to be revocable: the dialog stays open with the other two answers.
        foundation::ShowErrorBox(e);
        return;
    }
    Answer(QStringLiteral("R"));
}

} // namespace registration
