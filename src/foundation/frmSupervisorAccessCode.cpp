/*
 * Asks a second person to sign in and approves only when the sign-in passes and that person holds
 * right 29. SupervisorSignIn builds the dialog, runs it modally and reads the answer from the
 * shared globals rather than from the dialog's result code. The constructor remembers the reason
 * already given and empties SupervisorUserID, so each way out except a full approval leaves that
 * id empty. The OK handler is the one place that fills it, while Refuse undoes both globals for
 * the refusing paths.
 */
#include "foundation/frmSupervisorAccessCode.h"

#include "foundation/frmTransaction_UserValidation.h"
#include "foundation/CheckUserRight.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace foundation {

// The initializers run in the order the header declares the members. fraReason has to stand before
// txtRemarks and cmdSearchRemarks there, because both are created as its children. The reason is
// copied at construction, so the caller must have set ValidationReason by then.
frmSupervisorAccessCode::frmSupervisorAccessCode(QWidget* parent)
    : QDialog(parent)
    , lblTitle(ui::named<QLabel>(this, QStringLiteral("lblTitle"), QStringLiteral("Supervisor Access Code Entry")))
    , lblSubTitle(
          ui::named<QLabel>(this, QStringLiteral("lblSubTitle"), QStringLiteral("Please sign in to validate user")))
    , txtUserID(ui::named<QLineEdit>(this, QStringLiteral("txtUserID")))
    , txtAccessCode(ui::named<QLineEdit>(this, QStringLiteral("txtAccessCode")))
    , cmdOk(ui::named<QPushButton>(this, QStringLiteral("cmdOk"), QStringLiteral("&Ok")))
    , cmdClose(ui::named<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close")))
    , fraReason(ui::named<QGroupBox>(this, QStringLiteral("fraReason"), QStringLiteral("Reason")))
    , txtRemarks(ui::named<QPlainTextEdit>(fraReason, QStringLiteral("txtRemarks")))
    , cmdSearchRemarks(ui::named<QToolButton>(fraReason, QStringLiteral("cmdSearchRemarks")))
    , m_givenReason(G().ValidationReason)
{
    setObjectName(QStringLiteral("frmSupervisorAccessCode"));
    setWindowTitle(QStringLiteral("Supervisor Access Code Entry"));

    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);
    txtAccessCode->setEchoMode(QLineEdit::Password);
    ui::ShowStarsForPassword(txtAccessCode);
    cmdSearchRemarks->setText(QStringLiteral("..."));
    cmdSearchRemarks->setToolTip(QStringLiteral("Search CM Remarks"));

    auto* reason = new QHBoxLayout(fraReason);
    reason->addWidget(txtRemarks);
    reason->addWidget(cmdSearchRemarks, 0, Qt::AlignTop);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdClose);

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblTitle, 0, 0, 1, 2);
    grid->addWidget(lblSubTitle, 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("User ID"), this), 2, 0);
    grid->addWidget(txtUserID, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("User Password"), this), 3, 0);
    grid->addWidget(txtAccessCode, 3, 1);
    grid->addWidget(fraReason, 4, 0, 1, 2);
    grid->addLayout(buttons, 5, 0, 1, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    // Tab goes as the window reads: the user, the password, the reason, then Ok and Close. A
    // reason typed after Tab lands in its box, never on Ok, where a blank would sign in.
    setTabOrder(txtUserID, txtAccessCode);
    setTabOrder(txtAccessCode, txtRemarks);
    setTabOrder(txtRemarks, cmdSearchRemarks);
    setTabOrder(cmdSearchRemarks, cmdOk);
    setTabOrder(cmdOk, cmdClose);

    // The properties are set before the key filter goes in. The id and password keep the case they
    // are typed in, and Enter in the password box belongs to the returnPressed connection below.
    txtUserID->setProperty("noUpperCase", true);
    txtAccessCode->setProperty("noUpperCase", true);
    txtAccessCode->setProperty("enterHandled", true);
    ui::InstallKeyFilter(this);
    DiscardApostrophes(this);

    connect(txtAccessCode, &QLineEdit::returnPressed, this, &frmSupervisorAccessCode::cmdOk_Click);
    connect(cmdOk, &QPushButton::clicked, this, &frmSupervisorAccessCode::cmdOk_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmSupervisorAccessCode::reject);
    connect(cmdSearchRemarks, &QToolButton::clicked, this, &frmSupervisorAccessCode::cmdSearchRemarks_Click);

    // A cancellation reason typed in the transaction sign-in before this window stays the
    // command's reason; only the approval is decided here.
    G().SupervisorUserID.clear();
}

// Puts the globals back to "not approved": no supervisor, and the reason as it was when the window
// opened. It doesn't close anything; the caller does that next.
void frmSupervisorAccessCode::Refuse()
{
    G().SupervisorUserID.clear();
    G().ValidationReason = m_givenReason;
}

// QDialog routes Esc here and Close is connected here, so both restore the globals before the
// window goes. The OK handler leaves through done(), which doesn't pass through this override, and
// so calls Refuse itself.
void frmSupervisorAccessCode::reject()
{
    Refuse();
    QDialog::reject();
}

void frmSupervisorAccessCode::cmdOk_Click()
{
    try {
        // Blanks around the id are dropped, and the trimmed id is what gets checked and later
        // published. The password goes to the check exactly as typed.
        const QString userId = text::TrimBlanks(txtUserID->text());
        bool passed = false;
        bool supervisor = false;
        try {
            passed = CheckUserDepartmentAccess(userId, txtAccessCode->text());
            // The one who signs in here must hold the supervisory right.
            supervisor = passed && CheckUserRight(QStringLiteral("29"), userId);
        } catch (const std::exception& e) {
            // An error in either check counts as a refusal and closes the window. Errors caught by
            // the outer handler are shown and leave it open.
            ShowErrorBox(e);
            Refuse();
            done(QDialog::Rejected);
            return;
        }
        if (!passed) {
            ui::MsgBox(UnauthorizedUserText(), ui::vbInformation, QStringLiteral("Notification"));
            Refuse();
            done(QDialog::Rejected);
            return;
        }
        if (!supervisor) {
            ui::MsgBox(QStringLiteral("Sorry, you don't have supervisory rights."),
                       ui::vbInformation,
                       QStringLiteral("Notification"));
            Refuse();
            done(QDialog::Rejected);
            return;
        }
        G().SupervisorUserID = userId;
        // A given reason passes through untouched. If it is empty or only blanks, "Allowed " is
        // stored in its place, so an approval never leaves ValidationReason blank.
        G().ValidationReason = text::TrimBlanks(m_givenReason).isEmpty() ? QStringLiteral("Allowed ") : m_givenReason;
        done(QDialog::Accepted);
    } catch (const std::exception& e) {
        ShowErrorBox(e);
    }
}

void frmSupervisorAccessCode::cmdSearchRemarks_Click()
{
    PickRemark(this, txtRemarks);
}

QString SupervisorSignIn(QWidget* parent, const QString& subTitle)
{
    G().SupervisorUserID.clear();
    frmSupervisorAccessCode signIn(parent);
    if (!subTitle.isEmpty())
        signIn.SubTitle()->setText(subTitle);
    // The dialog's result isn't needed: SupervisorUserID was emptied before showing and is filled
    // only on the accepting path.
    ui::ShowModal(&signIn);
    return text::TrimBlanks(G().SupervisorUserID);
}

} // namespace foundation
