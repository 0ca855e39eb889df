/*
 * Gives an employee a new access code that is typed twice. cmdSave_Click compares the two entries
 * and hands the code to SetAccessCode, which scrambles it, calls the stored procedure and writes
 * the activity log in one transaction. The result has three forms: an empty string means stored, a
 * text is the reason for a refusal, and an exception is a failure. Only the first closes the
 * window. SetAccessCode does not ask CanSetAccessCodes itself, so that question is left to the
 * caller.
 */
#include "foundation/frmSetAccessCode.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/ScrambleString.h"
#include "foundation/StationLog.h"
#include "foundation/StationLogRemarks.h"
#include "text/Convert.h"
#include "ui/EnterKeys.h"
#include "ui/KeyFilter.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace foundation {

bool CanSetAccessCodes()
{
    try {
        return Db().GetKind() == db::Connection::Kind::Embedded;
    } catch (const std::exception&) {
        return false; // no connection: nothing to set
    }
}

QString SetAccessCode(const QString& employeeId, const QString& accessCode)
{
    // The code travels scrambled, as every sign-in sends it.
    const QString scrambled = text::TrimBlanks(ScrambleString(QStringLiteral("E"), AccessCodeKey(), accessCode));
    // Opened before the call so that the new code and its log entry stand or fall together.
    // Leaving the function before Commit stores neither.
    db::TransactionGuard tx(Db());
    const db::Recordset answer = Db().callProc(QStringLiteral("PASSWORD..spSetEmployeeAccessCode"),
                                               {employeeId, scrambled, EmployeeCode()});
    // Success is a row with an empty Message. No row at all says nothing about the outcome, so it
    // counts as a failure.
    if (answer.IsEmpty())
        throw db::DbError(QStringLiteral("The employee database did not answer."));
    if (const QString refusal = answer.Text(QStringLiteral("Message")); !refusal.isEmpty())
        return refusal; // nothing was stored; the guard rolls back
    // Logged before Commit, so an error raised here also keeps the new code from being stored.
    WriteStationLog(QString(), remarks::SetAccessCode + employeeId, EmployeeCode(), G().StationID);
    tx.Commit();
    return {};
}

frmSetAccessCode::frmSetAccessCode(const QString& employeeId, const QString& employeeName, QWidget* parent)
    : QDialog(parent)
    , lblEmployee(ui::named<QLabel>(this, QStringLiteral("lblEmployee")))
    , txtAccessCode(ui::named<QLineEdit>(this, QStringLiteral("txtAccessCode")))
    , txtConfirm(ui::named<QLineEdit>(this, QStringLiteral("txtConfirm")))
    , cmdSave(ui::named<QPushButton>(this, QStringLiteral("cmdSave"), QStringLiteral("&Save")))
    , cmdCancel(ui::named<QPushButton>(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel")))
    , m_employeeId(employeeId)
{
    setObjectName(QStringLiteral("frmSetAccessCode"));
    setWindowTitle(QStringLiteral("Set Access Code"));
    lblEmployee->setText(text::TrimBlanks(employeeId) + QStringLiteral("  ") + employeeName);
    for (QLineEdit* box : {txtAccessCode, txtConfirm}) {
        box->setEchoMode(QLineEdit::Password);
        // Both boxes need the same limit. If only one cut off a long code, the two entries could
        // not match.
        box->setMaxLength(30);
    }
    cmdSave->setDefault(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Employee:"), lblEmployee);
    form->addRow(QStringLiteral("New access code:"), txtAccessCode);
    form->addRow(QStringLiteral("Confirm access code:"), txtConfirm);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // Enter moves from the code to its confirmation, and saves from there.
    ui::InstallKeyFilter(this);
    ui::PressOnLastField(this, cmdSave);
    connect(cmdSave, &QPushButton::clicked, this, &frmSetAccessCode::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmSetAccessCode::cmdSave_Click()
{
    const QString code = txtAccessCode->text();
    // The comparison is exact, so upper and lower case and blanks count. Two equal entries, even
    // empty ones, go on to SetAccessCode, where the procedure's answer decides.
    if (code != txtConfirm->text()) {
        ui::MsgBox(QStringLiteral("The two access codes do not match."), ui::vbExclamation, QStringLiteral("Notification"));
        // Only the confirmation is emptied; the first entry stays and can be confirmed again.
        txtConfirm->clear();
        ui::FocusRefusedField(txtConfirm);
        return;
    }
    QString refusal;
    try {
        refusal = SetAccessCode(m_employeeId, code);
    } catch (const std::exception& e) {
        ShowErrorBox(e); // the window stays open with the entries
        return;
    }
    if (!refusal.isEmpty()) {
        ui::MsgBox(refusal, ui::vbExclamation, QStringLiteral("Notification"));
        ui::FocusRefusedField(txtAccessCode);
        // With the refused code selected, the next key typed replaces it.
        txtAccessCode->selectAll();
        return;
    }
    ui::MsgBox(QStringLiteral("Access code saved."), ui::vbInformation, QStringLiteral("Notification"));
    accept();
}

} // namespace foundation
