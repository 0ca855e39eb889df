#pragma once

#include <QString>

#include <optional>

namespace db {
class Connection;
}

// The employee accounts of the embedded employee database, as the log-in uses them.
namespace suite {

struct Account
{
    QString employeeId; // as stored
    QString lastName;
    QString firstName;
    QString middleName;
    QString initial;
    QString station; // the station of the employee's own department ("ALL": every station)
    bool administrator = false;

    QString FullName() const; // "Last, First Middle"
    QString Initials() const; // the stored initials, else the first letters of the names
};

// True when no employee has an access code yet: the first start must set the administrator's.
bool NoAccessCodeYet(db::Connection& conn);

// The employee when the access code is right and the employee may sign in to the department.
// Nothing about a failed attempt is kept or logged.
std::optional<Account>
VerifyLogin(db::Connection& conn, const QString& userId, const QString& accessCode, const QString& departmentCode);

// Checks of what the first start asks for; each answers the message to show, or "" when fine.
QString CheckNewUserId(const QString& userId);
QString CheckNewName(const QString& name, const QString& what);
QString CheckNewAccessCode(const QString& accessCode, const QString& confirmation);

bool EmployeeExists(db::Connection& conn, const QString& userId);

// Makes the employee the first administrator in one transaction: the hashed access code,
// access to the department, every right of the rights list. A new employee gets the names
// given; an existing one keeps its own. Raises db::DbError. False, having written nothing, when
// another workstation has set an access code meanwhile: the log-in is what is left to do.
bool CreateFirstAdministrator(db::Connection& conn,
                              const QString& userId,
                              const QString& lastName,
                              const QString& firstName,
                              const QString& accessCode,
                              const QString& departmentCode);

} // namespace suite
