#pragma once

#include "suite/components/AccountStore.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class Connection;
}

namespace suite {

// The log-in window of the current-user component: user id and access code, checked for
// one department. With a fixed user id it asks only for the access code (to confirm it).
class frmLogin : public QDialog
{
    Q_OBJECT

public:
    frmLogin(db::Connection& conn, QString departmentCode, QWidget* parent = nullptr);

    // Only this user may sign in; the id box shows it and cannot be changed.
    void FixUserId(const QString& userId);

    // The employee accepted, after the window was accepted.
    const std::optional<Account>& Accepted() const { return m_account; }

private:
    void cmdOK_Click();

    QLabel* lblTitle;
    QLineEdit* txtUserID;
    QLineEdit* txtAccessCode;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    db::Connection& m_conn;
    QString m_departmentCode;
    std::optional<Account> m_account;
};

// The first start: sets the user id and access code of the first administrator.
class frmFirstAdministrator : public QDialog
{
    Q_OBJECT

public:
    frmFirstAdministrator(db::Connection& conn, QString departmentCode, QWidget* parent = nullptr);

private:
    void txtUserID_Changed();
    void cmdOK_Click();

    QLabel* lblInfo;
    QLineEdit* txtUserID;
    QLineEdit* txtLastName;
    QLineEdit* txtFirstName;
    QLineEdit* txtAccessCode;
    QLineEdit* txtConfirmAccessCode;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    db::Connection& m_conn;
    QString m_departmentCode;
};

// The one message for an error the component traps.
void ShowComponentError(const std::exception& e);

} // namespace suite
