#include "foundation/frmTransaction_UserValidation.h"

#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/SignIn.h"
#include "text/Convert.h"
#include "ui/Icons.h"
#include "ui/KeyFilter.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace foundation {

frmTransaction_UserValidation::frmTransaction_UserValidation(QWidget* parent)
    : QDialog(parent)
    , lblTitle(ui::named<QLabel>(this, QStringLiteral("lblTitle"), QStringLiteral("Access Code Entry")))
    , lblSubTitle(
          ui::named<QLabel>(this, QStringLiteral("lblSubTitle"), QStringLiteral("Please sign in to validate user...")))
    , txtUserID(ui::named<QLineEdit>(this, QStringLiteral("txtUserID")))
    , txtAccessCode(ui::named<QLineEdit>(this, QStringLiteral("txtAccessCode")))
    , cmdOK(ui::named<QPushButton>(this, QStringLiteral("cmdOK"), QStringLiteral("OK")))
    , fraReason(ui::named<QGroupBox>(this, QStringLiteral("fraReason"), QStringLiteral("Reason")))
{
    setObjectName(QStringLiteral("frmTransaction_UserValidation"));
    setWindowTitle(QStringLiteral("Access Code Entry"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint); // no close box

    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);
    txtAccessCode->setEchoMode(QLineEdit::Password);
    ui::ShowStarsForPassword(txtAccessCode);

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblTitle, 0, 0, 1, 3);
    grid->addWidget(lblSubTitle, 1, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("User ID"), this), 2, 0);
    grid->addWidget(txtUserID, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Password"), this), 3, 0);
    grid->addWidget(txtAccessCode, 3, 1);
    grid->addWidget(cmdOK, 3, 2);
    grid->addWidget(fraReason, 4, 0, 1, 3);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    fraReason->setVisible(false);

    // Ids and codes are taken as typed: no upper-casing. Enter in the password box signs in.
    txtUserID->setProperty("noUpperCase", true);
    txtAccessCode->setProperty("noUpperCase", true);
    txtAccessCode->setProperty("enterHandled", true);
    ui::InstallKeyFilter(this);
    DiscardApostrophes(this);

    // Enter signs in only when both boxes hold something; else it goes to the empty one.
    connect(txtAccessCode, &QLineEdit::returnPressed, this, [this] {
        if (text::TrimBlanks(txtUserID->text()).isEmpty())
            txtUserID->setFocus();
        else if (!txtAccessCode->text().isEmpty())
            cmdOK_Click();
    });
    connect(cmdOK, &QPushButton::clicked, this, &frmTransaction_UserValidation::cmdOK_Click);

    G().ValidatedUserID.clear();
    G().ValidatedUserName.clear();
}

void frmTransaction_UserValidation::SetPostOrCancel(qint16 value)
{
    m_postOrCancel = value;
    if (value != 0)
        BuildReasonFrame();
    fraReason->setVisible(value != 0);
}

// The reason box is made only for a cancellation or revoke: most sign-ins never show it, and a
// text box is the dearest part of the dialog to build.
void frmTransaction_UserValidation::BuildReasonFrame()
{
    if (txtRemarks)
        return;
    txtRemarks = ui::named<QPlainTextEdit>(fraReason, QStringLiteral("txtRemarks"));
    cmdSearchRemarks = ui::named<QToolButton>(fraReason, QStringLiteral("cmdSearchRemarks"));
    cmdSearchRemarks->setText(QStringLiteral("..."));
    cmdSearchRemarks->setToolTip(QStringLiteral("Search CM Remarks"));
    auto* reason = new QHBoxLayout(fraReason);
    reason->addWidget(txtRemarks);
    reason->addWidget(cmdSearchRemarks, 0, Qt::AlignTop);
    DiscardApostrophes(fraReason);
    // The reason is one line: Enter in it presses OK.
    txtRemarks->setProperty("enterHandled", true);
    // OK stands under the reason, and Tab goes as the window then reads: the password, the
    // reason and its look-up, OK. The reason is typed before the focus can reach OK, where a
    // blank would press it.
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        grid->removeWidget(cmdOK);
        grid->addWidget(cmdOK, 5, 2);
    }
    setTabOrder(txtAccessCode, txtRemarks);
    setTabOrder(txtRemarks, cmdSearchRemarks);
    setTabOrder(cmdSearchRemarks, cmdOK);
    txtRemarks->installEventFilter(this);
    connect(cmdSearchRemarks, &QToolButton::clicked, this, &frmTransaction_UserValidation::cmdSearchRemarks_Click);
}

bool frmTransaction_UserValidation::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtRemarks && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            cmdOK_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmTransaction_UserValidation::reject()
{
    G().ValidatedUserID.clear();
    QDialog::reject();
}

void frmTransaction_UserValidation::cmdOK_Click()
{
    try {
        const QString userId = text::TrimBlanks(txtUserID->text());
        bool passed = false;
        try {
            passed = CheckUserDepartmentAccess(userId, txtAccessCode->text());
        } catch (const std::exception& e) {
            // The database could not be asked: nobody is signed in.
            ShowErrorBox(e);
            G().ValidatedUserID.clear();
            done(QDialog::Rejected);
            return;
        }
        if (!passed) {
            ui::MsgBox(UnauthorizedUserText(), ui::vbInformation, QStringLiteral("Notification"));
            G().ValidatedUserID.clear();
            done(QDialog::Rejected);
            return;
        }
        G().ValidatedUserID = userId;
        // A cancellation keeps the reason typed for it, whatever the hospital's setting; the
        // setting only decides whether one must be given.
        if (m_postOrCancel == 1) {
            G().ValidationReason.clear();
            QString reason = txtRemarks->toPlainText();
            reason.replace(u'\r', u' ').replace(u'\n', u' ');
            if (text::TrimBlanks(reason).isEmpty() && G().HospitalReasonForCancellation) {
                ui::MsgBox(QStringLiteral("Please provide reason or remarks."),
                           ui::vbCritical,
                           QStringLiteral("Notification"));
                ui::FocusRefusedField(txtRemarks);
                return;
            }
            G().ValidationReason = text::TrimBlanks(reason);
        }
        done(QDialog::Accepted);
    } catch (const std::exception& e) {
        ShowErrorBox(e);
    }
}

void frmTransaction_UserValidation::cmdSearchRemarks_Click()
{
    PickRemark(this, txtRemarks);
}

QString SignInForCommand(QWidget* parent, bool withReason)
{
    if (withReason)
        G().ValidationReason.clear();
    frmTransaction_UserValidation signIn(parent); // clears the user of any earlier sign-in
    signIn.SetPostOrCancel(withReason ? 1 : 0);
    ui::ShowModal(&signIn);
    return G().ValidatedUserID;
}

QString SignInOrGiveUp(const std::function<QString()>& signIn)
{
    for (;;) {
        const QString user = text::TrimBlanks(signIn());
        if (!user.isEmpty())
            return user;
        if (ui::Ask(ui::YesDoes::SignsInAgain,
                    QStringLiteral("Invalid user information. ") + QStringLiteral("\r\n") +
                        QStringLiteral("Do you really want to save this transaction?"),
                    ui::vbYesNo | ui::vbQuestion,
                    QStringLiteral("Confirmation")) != ui::vbYes)
            return QString();
    }
}

} // namespace foundation
