#pragma once

#include "components/clsCurrentuser.h"
#include "suite/components/AccountStore.h"
#include "suite/components/CorvantaClasses.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

namespace suite {

// Section "Connection" of the component's settings file beside the program:
//   Type=Embedded (default) or ODBC
//   DataFolder=data (embedded: a folder inside the program's folder)
//   DemoData=true (embedded: a new database gets the demo rows)
//   ConnectionString=... (ODBC: the data source of the hospital's SQL Server)
// and "HospInfo/HospNumFormat", the mask for new hospital numbers.
struct ConnectionSettings
{
    bool odbc = false;
    QString dataFolder; // absolute with links followed, inside the program's folder
    bool demoData = true;
    QString connectionString;
    QString hospNumFormat;
};

// Reads the settings; raises db::DbError when they cannot be used (a data folder outside
// the program's folder or leading out of it through a link, an ODBC type without a connection
// string).
ConnectionSettings ReadConnectionSettings(const QString& programFolder);

// Pyrrhane.clsCurrentuser: the log-in, the program's one connection and the logged-in user.
class CurrentUser : public components::clsCurrentuser
{
public:
    explicit CurrentUser(QString programFolder);
    ~CurrentUser() override;

    void SetPasswordDeptCode(const QString& code) override { m_deptCode = code; }
    QString PasswordDeptCode() const override { return m_deptCode; }
    void SethwndParentForm(QWidget* parent) override { m_parent = parent; }

    void ShowMain() override;
    bool Connected() const override { return m_connected; }
    bool FailureTold() const override { return m_failureTold; }
    db::Connection& SQLConnection() override;

    QString EmployeeCode() const override { return m_account.employeeId; }
    QString EmployeeName() const override { return m_connected ? m_account.FullName() : QString(); }
    QString Initial() const override { return m_account.Initials(); }
    QString Station() const override { return m_connected ? m_account.station : QString(); }
    bool CheckUserSettings() override;

    QString ServerName() const override;
    QString Database() const override;
    QString UserID() const override;

    components::CorvantaLibrary& CorvantaClasses() override { return m_classes; }

    // For tests: a connection opened elsewhere, used instead of the settings file's.
    void UseConnection(db::Connection* conn) { m_external = conn; }

private:
    db::Connection* Conn() const;
    void OpenConnection();

    QString m_programFolder;
    QString m_deptCode;
    QPointer<QWidget> m_parent;
    std::unique_ptr<db::Connection> m_conn;
    db::Connection* m_external = nullptr;
    QString m_databaseUser;
    QString m_hospNumFormat;
    bool m_connected = false;
    bool m_failureTold = false;
    Account m_account;
    CorvantaLibraryImpl m_classes;
};

// Registers the suite's components by name (Pyrrhane.clsCurrentuser, ...) for start-up.
void RegisterSuiteComponents();

} // namespace suite
