/*
 * Provides two modal dialogs: one logs a user in for a department, the other sets up the first
 * administrator. Each checks its fields in order, stops at the first problem with a message and
 * the focus on a field to correct, and only then calls the account functions with its connection
 * and department code. Login closes as accepted only once an account was found, which it keeps in
 * m_account. The administrator dialog logs nobody in; its closing message sends the user to log
 * in. Exceptions inside the click handlers are shown, and the dialog stays open.
 */
#include "suite/components/frmLogin.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "ui/ErrorBox.h"
#include "ui/KeyFilter.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace suite {

namespace {

const QString LogInTitle = QStringLiteral("Log In");

// Makes an access code box that hides what is typed and stops at 100 characters, the same limit
// the user ID boxes get.
QLineEdit* NewCodeBox(QWidget* parent, const QString& name)
{
    auto* box = ui::named<QLineEdit>(parent, name);
    box->setEchoMode(QLineEdit::Password);
    box->setMaxLength(100);
    return box;
}

// Enter moves from field to field as in every window; on the last field it presses OK (the
// dialog's default button). A user id is taken as typed, letter case and all.
void UseEnterKeys(QDialog* dialog, QLineEdit* userId, QLineEdit* lastField)
{
    ui::InstallKeyFilter(dialog);
    // These are dynamic properties found by name, so a misspelled one compiles and sets without
    // any error, but the key handling would not see it.
    userId->setProperty("noUpperCase", true);
    lastField->setProperty("enterHandled", true);
}

} // namespace

// Must be called with a caught exception; DescriptionOf turns it into the text for the error box.
// It sits outside the unnamed namespace, so it can be called from other files.
void ShowComponentError(const std::exception& e)
{
    ui::ShowErrorBox(db::DescriptionOf(e));
}

frmLogin::frmLogin(db::Connection& conn, QString departmentCode, QWidget* parent)
    : QDialog(parent)
    , lblTitle(ui::named<QLabel>(
          this, QStringLiteral("lblTitle"), QStringLiteral("Please enter your user ID and access code.")))
    , txtUserID(ui::named<QLineEdit>(this, QStringLiteral("txtUserID")))
    , txtAccessCode(NewCodeBox(this, QStringLiteral("txtAccessCode")))
    , cmdOK(ui::named<QPushButton>(this, QStringLiteral("cmdOK"), QStringLiteral("&OK")))
    , cmdCancel(ui::named<QPushButton>(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel")))
    , m_conn(conn)
    , m_departmentCode(std::move(departmentCode))
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Corvanta - Log In"));
    txtUserID->setMaxLength(100);
    // Being the default button is what lets Enter on the access code box press OK.
    cmdOK->setDefault(true);
    UseEnterKeys(this, txtUserID, txtAccessCode);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("User ID"), txtUserID);
    form->addRow(QStringLiteral("Access Code"), txtAccessCode);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // Ties the dialog to its size hint: the user cannot resize it, and it adapts when FixUserId
    // swaps the title for a shorter one.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Limits the login to one given user, who enters only the access code. Call it before showing the
// dialog. The ID must not be blank, because cmdOK_Click refuses a blank one and the user could not
// type another.
void frmLogin::FixUserId(const QString& userId)
{
    txtUserID->setText(userId);
    txtUserID->setReadOnly(true);
    // Read-only alone would still let Tab and the mouse put the focus in the box.
    txtUserID->setFocusPolicy(Qt::NoFocus);
    lblTitle->setText(QStringLiteral("Please enter your access code."));
    txtAccessCode->setFocus();
}

void frmLogin::cmdOK_Click()
{
    try {
        // Surrounding blanks are dropped, so " A12 " is looked up as "A12"; letter case is kept.
        const QString userId = txtUserID->text().trimmed();
        if (userId.isEmpty()) {
            ui::MsgBox(QStringLiteral("Please enter your user ID."), ui::vbExclamation, LogInTitle);
            txtUserID->setFocus();
            return;
        }
        if (txtAccessCode->text().isEmpty()) {
            ui::MsgBox(QStringLiteral("Please enter your access code."), ui::vbExclamation, LogInTitle);
            txtAccessCode->setFocus();
            return;
        }
        // Each completed check overwrites m_account, so a refused attempt also removes an account
        // found by an earlier one.
        m_account = VerifyLogin(m_conn, userId, txtAccessCode->text().trimmed(), m_departmentCode);
        // Cleared before the result is examined, so the code leaves the box whether the login
        // succeeded or not.
        txtAccessCode->clear();
        if (!m_account) {
            // One message covers a wrong ID, a wrong code and a wrong department, without telling
            // which it was.
            ui::MsgBox(QStringLiteral("The user ID or the access code is not valid for this department."),
                       ui::vbExclamation,
                       LogInTitle);
            txtAccessCode->setFocus();
            return;
        }
        accept();
    } catch (const std::exception& e) {
        // An exception from VerifyLogin skips the clear above, so it is repeated here.
        txtAccessCode->clear();
        ShowComponentError(e);
    }
}

// Lays out the fields and connects the handlers. The name boxes start enabled and change only
// after the user ID has been edited and left.
frmFirstAdministrator::frmFirstAdministrator(db::Connection& conn, QString departmentCode, QWidget* parent)
    : QDialog(parent)
    , lblInfo(ui::named<QLabel>(this,
                                QStringLiteral("lblInfo"),
                                QStringLiteral("No user has an access code yet. Set the user ID and access code of "
                                               "the first administrator: that user will hold every right.")))
    , txtUserID(ui::named<QLineEdit>(this, QStringLiteral("txtUserID")))
    , txtLastName(ui::named<QLineEdit>(this, QStringLiteral("txtLastName")))
    , txtFirstName(ui::named<QLineEdit>(this, QStringLiteral("txtFirstName")))
    , txtAccessCode(NewCodeBox(this, QStringLiteral("txtAccessCode")))
    , txtConfirmAccessCode(NewCodeBox(this, QStringLiteral("txtConfirmAccessCode")))
    , cmdOK(ui::named<QPushButton>(this, QStringLiteral("cmdOK"), QStringLiteral("&OK")))
    , cmdCancel(ui::named<QPushButton>(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel")))
    , m_conn(conn)
    , m_departmentCode(std::move(departmentCode))
{
    setObjectName(QStringLiteral("frmFirstAdministrator"));
    setWindowTitle(QStringLiteral("First Administrator"));
    lblInfo->setWordWrap(true);
    txtUserID->setMaxLength(100);
    txtLastName->setMaxLength(100);
    txtFirstName->setMaxLength(100);
    cmdOK->setDefault(true);
    // Enter presses OK from the confirmation box here, since that is the last field to fill in.
    UseEnterKeys(this, txtUserID, txtConfirmAccessCode);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("User ID"), txtUserID);
    form->addRow(QStringLiteral("Last Name"), txtLastName);
    form->addRow(QStringLiteral("First Name"), txtFirstName);
    form->addRow(QStringLiteral("Access Code"), txtAccessCode);
    form->addRow(QStringLiteral("Confirm Access Code"), txtConfirmAccessCode);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblInfo);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // A height of 0 asks for the least the layout allows, while the width of 420 gives the wrapped
    // text room.
    resize(420, 0);

    // editingFinished comes when Enter is pressed or the box loses focus, so the employee lookup
    // does not run at every keystroke.
    connect(txtUserID, &QLineEdit::editingFinished, this, &frmFirstAdministrator::txtUserID_Changed);
    connect(cmdOK, &QPushButton::clicked, this, &frmFirstAdministrator::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmFirstAdministrator::txtUserID_Changed()
{
    // An employee already on file keeps the names on file.
    try {
        // An empty result from CheckNewUserId means the ID is acceptable. The && then keeps a
        // blank or malformed ID from reaching the database.
        const bool known =
            CheckNewUserId(txtUserID->text()).isEmpty() && EmployeeExists(m_conn, txtUserID->text().trimmed());
        // Set both ways, so changing from a known ID to a new one enables the boxes again. Text
        // already in them is left alone.
        txtLastName->setEnabled(!known);
        txtFirstName->setEnabled(!known);
    } catch (const std::exception& e) {
        ShowComponentError(e);
    }
}

// Validates in the order ID, names, access code, then creates the administrator. The Check
// functions return the message to show, or an empty string when the value passes.
void frmFirstAdministrator::cmdOK_Click()
{
    const QString title = QStringLiteral("First Administrator");
    try {
        const QString userId = txtUserID->text().trimmed();
        if (const QString problem = CheckNewUserId(userId); !problem.isEmpty()) {
            ui::MsgBox(problem, ui::vbExclamation, title);
            txtUserID->setFocus();
            return;
        }
        // Asked again rather than read from the state of the name boxes, which may be out of date
        // if the earlier lookup failed. Names are required only for an employee not yet on file.
        if (!EmployeeExists(m_conn, userId)) {
            for (const auto& [box, what] : {std::pair{txtLastName, QStringLiteral("last name")},
                                            std::pair{txtFirstName, QStringLiteral("first name")}}) {
                if (const QString problem = CheckNewName(box->text(), what); !problem.isEmpty()) {
                    ui::MsgBox(problem, ui::vbExclamation, title);
                    // The box may still be disabled from an earlier lookup, and a disabled widget
                    // cannot take the focus.
                    box->setEnabled(true);
                    box->setFocus();
                    return;
                }
            }
        }
        if (const QString problem = CheckNewAccessCode(txtAccessCode->text(), txtConfirmAccessCode->text());
            !problem.isEmpty()) {
            ui::MsgBox(problem, ui::vbExclamation, title);
            // Both entries are hidden, so the user could not see which one was mistyped; both are
            // entered again.
            txtAccessCode->clear();
            txtConfirmAccessCode->clear();
            txtAccessCode->setFocus();
            return;
        }
        const bool set = CreateFirstAdministrator(
            m_conn, userId, txtLastName->text(), txtFirstName->text(), txtAccessCode->text(), m_departmentCode);
        // Emptied before the message box opens, so the codes do not stay in the fields while it
        // waits.
        txtAccessCode->clear();
        txtConfirmAccessCode->clear();
        // Another workstation set the first access code meanwhile: its administrator logs in.
        ui::MsgBox(set ? QStringLiteral("The administrator has been set. Please log in.")
                       : QStringLiteral("An access code has been set meanwhile; please log in."),
                   ui::vbInformation,
                   title);
        // Accepted in both cases: it tells the caller that an access code now exists, not that
        // this dialog created it.
        accept();
    } catch (const std::exception& e) {
        ShowComponentError(e);
    }
}

} // namespace suite
