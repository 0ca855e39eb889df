/*
 * Marks one visit for operation with remarks typed by the user. The caller names the visit through
 * SetPatient, or passes its number alone through SetAdmNum, before the user saves. Saving runs in
 * a fixed order: remarks check, sign-in, database write, confirmation, close. An exit before the
 * end of that order leaves the dialog open with the typed text in place.
 */
#include "operating_room/frmORTag.h"

#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "operating_room/OperationRecord.h"
#include "text/Convert.h"
#include "ui/KeyFilter.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace operating_room {

frmORTag::frmORTag(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , lblPxName(ui::named<QLabel>(this, QStringLiteral("lblPxName")))
    , txtRemarks(ui::named<QPlainTextEdit>(this, QStringLiteral("txtRemarks")))
    , cmdSave(ui::named<QPushButton>(this, QStringLiteral("cmdSave"), QStringLiteral("Save")))
    , lblClose(ui::named<QPushButton>(this, QStringLiteral("lblClose"), QStringLiteral("Close")))
{
    setObjectName(QStringLiteral("frmORTag"));
    setWindowTitle(QString());
    // The selector matches the object name set above, so the border stays on this dialog and does
    // not cascade to dialogs opened as its children.
    setStyleSheet(QStringLiteral("QDialog#frmORTag { border: 1px solid #555; }"));
    auto* heading = new QLabel(QStringLiteral("Tag patient for operation"), this);
    heading->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt;"));
    lblPxName->setStyleSheet(QStringLiteral("font-weight: bold;"));
    for (QPushButton* link : {cmdSave, lblClose}) {
        link->setFlat(true);
        link->setCursor(Qt::PointingHandCursor);
        link->setStyleSheet(QStringLiteral("color: #0645ad; text-decoration: underline;"));
    }
    auto* grid = new QGridLayout(this);
    grid->addWidget(heading, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Patient:"), this), 1, 0);
    grid->addWidget(lblPxName, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Remarks:"), this), 2, 0, Qt::AlignTop);
    grid->addWidget(txtRemarks, 2, 1);
    auto* links = new QHBoxLayout;
    links->addStretch(1);
    links->addWidget(cmdSave);
    links->addWidget(lblClose);
    grid->addLayout(links, 3, 0, 1, 2);
    resize(460, 220);
    ui::InstallKeyFilter(this);
    connect(cmdSave, &QPushButton::clicked, this, &frmORTag::cmdSave_Click);
    connect(lblClose, &QPushButton::clicked, this, &QDialog::reject);
    txtRemarks->setFocus();
}

// The visit number is kept for the save, while the name only goes to the label. SetAdmNum changes
// the number and leaves the label as it is.
void frmORTag::SetPatient(const shell::PatientRef& patient)
{
    m_admNum = patient.idNum;
    lblPxName->setText(patient.name);
}

void frmORTag::cmdSave_Click()
{
    try {
        const QString remarks = txtRemarks->toPlainText();
        // The trimmed copy serves this test alone; TagForOperation receives the remarks as typed.
        if (text::TrimBlanks(remarks).isEmpty()) {
            ui::MsgBox(QStringLiteral("Please provide remarks for the operation."),
                       ui::vbInformation,
                       QStringLiteral("Notification"));
            ui::FocusRefusedField(txtRemarks);
            return;
        }
        // Sign-in comes after the remarks check, so nobody signs for an entry that would be
        // refused. An empty user name ends the command with nothing written.
        const QString user = foundation::SignInForCommand(this);
        if (user.isEmpty())
            return;
        TagForOperation(foundation::Db(), m_admNum, remarks, user);
        ui::MsgBox(QStringLiteral("Patient was successfully tagged for operation."),
                   ui::vbInformation,
                   QStringLiteral("Notification"));
        // Reached only when the tagging threw nothing, so an accepted result means the call
        // completed.
        accept();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e); // the remarks stay
    }
}

} // namespace operating_room
