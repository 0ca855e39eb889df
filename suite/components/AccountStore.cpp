/*
 * Checks log-ins against the stored employee accounts and sets up the first administrator.
 * NoAccessCodeYet tells whether that set-up is due; the CheckNew functions judge the typed values
 * and answer with a message, and CreateFirstAdministrator then writes the account, its department
 * access and its rights. VerifyLogin reads such an account back. Nothing is kept between calls:
 * the state is in the database behind the connection passed in.
 */
#include "suite/components/AccountStore.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "suite/db/procs/AccessProcedures.h"
#include "text/PrintRules.h"

#include <QRegularExpression>

namespace suite {

QString Account::FullName() const
{
    return text::PersonName(lastName, firstName, middleName);
}

QString Account::Initials() const
{
    // A stored value wins as it stands, only trimmed. Otherwise blank names are skipped: "ann", ""
    // and "Lee" give "AL".
    if (!initial.trimmed().isEmpty())
        return initial.trimmed();
    QString letters;
    for (const QString& name : {firstName, middleName, lastName}) {
        if (!name.trimmed().isEmpty())
            letters += name.trimmed().at(0).toUpper();
    }
    return letters;
}

bool NoAccessCodeYet(db::Connection& conn)
{
    // NULL and an empty text both count as no access code; one row with a code is enough to answer
    // false.
    return conn
        .open(QStringLiteral("SELECT TOP 1 EmployeeID FROM PASSWORD..tbPasswordMain "
                             "WHERE AccessCode IS NOT NULL AND AccessCode <> ''"))
        .IsEmpty();
}

std::optional<Account>
VerifyLogin(db::Connection& conn, const QString& userId, const QString& accessCode, const QString& departmentCode)
{
    // EXISTS demands access to the chosen department, while the LEFT JOIN only looks up the
    // station of the employee's own one. An employee whose own department has no row there can
    // therefore still sign in.
    db::Recordset rs =
        conn.open(QStringLiteral("SELECT E.EmployeeID, E.LastName, E.FirstName, E.MiddleName, E.Initial, "
                                 "E.AccessCode, E.IsAdministrator, P.StationID FROM PASSWORD..tbPasswordMain E "
                                 "LEFT JOIN PASSWORD..tbPasswordDepartment P ON P.DepartmentCode = E.originaldepartment "
                                 "WHERE E.EmployeeID = ? AND EXISTS (SELECT 1 FROM "
                                 "PASSWORD..tbPasswordDeptAccess D WHERE D.EmployeeID = E.EmployeeID "
                                 "AND D.DepartmentCode = ?)"),
                  {userId, departmentCode});
    // An unknown id is checked against no hash as slowly as a known one: the time of a refusal
    // must not tell which ids exist.
    const bool verified =
        VerifyAccessCode(accessCode, rs.IsEmpty() ? QString() : rs.Text(QStringLiteral("AccessCode")));
    // An unknown id, a department without access and a wrong code all get the same empty answer,
    // so the caller cannot tell them apart.
    if (rs.IsEmpty() || !verified)
        return std::nullopt;
    Account account;
    account.employeeId = rs.Text(QStringLiteral("EmployeeID"));
    account.lastName = rs.Text(QStringLiteral("LastName"));
    account.firstName = rs.Text(QStringLiteral("FirstName"));
    account.middleName = rs.Text(QStringLiteral("MiddleName"));
    account.station = rs.Text(QStringLiteral("StationID")).trimmed();
    account.initial = rs.Text(QStringLiteral("Initial"));
    account.administrator = rs.Flag(QStringLiteral("IsAdministrator"));
    return account;
}

QString CheckNewUserId(const QString& userId)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9._-]{1,20}$"));
    if (userId.trimmed().isEmpty())
        return QStringLiteral("Please enter the user ID.");
    // The trimmed text is matched, but only a message goes back, not the trimmed id.
    if (!plain.match(userId.trimmed()).hasMatch())
        return QStringLiteral("The user ID may hold up to 20 letters A to Z, digits, \".\", \"-\" and \"_\".");
    return {};
}

QString CheckNewName(const QString& name, const QString& what)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("Please enter the ") + what + u'.';
    if (trimmed.size() > 50)
        return QStringLiteral("The ") + what + QStringLiteral(" may hold up to 50 characters.");
    // Accented letters pass, a tab inside the name does not. A character outside Unicode's basic
    // plane is two QChar surrogates, which are not printable, so it is refused too.
    for (const QChar c : trimmed) {
        if (!c.isPrint())
            return QStringLiteral("The ") + what + QStringLiteral(" holds a character that cannot be stored.");
    }
    return {};
}

QString CheckNewAccessCode(const QString& accessCode, const QString& confirmation)
{
    // The rules come first, so a mismatch is reported only for a code that is itself acceptable.
    // The comparison is exact, with case and blanks.
    if (const QString problem = CheckAccessCodeRules(accessCode); !problem.isEmpty())
        return problem;
    if (accessCode != confirmation)
        return QStringLiteral("The two access codes do not match.");
    return {};
}

bool EmployeeExists(db::Connection& conn, const QString& userId)
{
    return !conn.open(QStringLiteral("SELECT EmployeeID FROM PASSWORD..tbPasswordMain WHERE EmployeeID = ?"), {userId})
                .IsEmpty();
}

bool CreateFirstAdministrator(db::Connection& conn,
                              const QString& userId,
                              const QString& lastName,
                              const QString& firstName,
                              const QString& accessCode,
                              const QString& departmentCode)
{
    const QString hash = HashAccessCode(accessCode); // slow: before the transaction
    db::TransactionGuard tx(conn);
    // Asked again inside the transaction, since another workstation may have finished its own
    // set-up while this one was being filled in.
    if (!NoAccessCodeYet(conn))
        return false;
    if (EmployeeExists(conn, userId)) {
        conn.execute(QStringLiteral("UPDATE PASSWORD..tbPasswordMain SET AccessCode = ?, IsAdministrator = 1 "
                                    "WHERE EmployeeID = ?"),
                     {hash, userId});
    } else {
        // Names are stored trimmed and in capitals, the middle name as an empty text.
        conn.execute(
            QStringLiteral("INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName, "
                           "Position, originaldepartment, AccessCode, IsAdministrator) "
                           "VALUES (?, ?, ?, '', 'ADMINISTRATOR', ?, ?, 1)"),
            {userId, lastName.trimmed().toUpper(), firstName.trimmed().toUpper(), departmentCode, hash});
    }
    // An existing employee may already have access to the department; the look-up avoids a second
    // row for it.
    if (conn.open(QStringLiteral("SELECT EmployeeID FROM PASSWORD..tbPasswordDeptAccess WHERE EmployeeID = ? AND "
                                 "DepartmentCode = ?"),
                  {userId, departmentCode})
            .IsEmpty()) {
        conn.execute(QStringLiteral("INSERT INTO PASSWORD..tbPasswordDeptAccess (EmployeeID, DepartmentCode) "
                                    "VALUES (?, ?)"),
                     {userId, departmentCode});
    }
    QString rights;
    db::Recordset list =
        conn.open(QStringLiteral("SELECT ItemID FROM STATION..tbNurseUserSettings WHERE Status = 'A'"));
    // A bar precedes each id: items "12" and "15" give "|12|15", and a list without active items
    // gives an empty text.
    for (list.MoveFirst(); !list.Eof(); list.MoveNext())
        rights += u'|' + list.Text(0).trimmed();
    // The update doubles as the test for a row: a count of 0 means the employee has none yet, and
    // one is inserted. EmployeeID stands last in both statements, so the values keep the same
    // order.
    if (conn.execute(QStringLiteral("UPDATE STATION..tbNurseUserRights SET EmployeeRights = ?, UpdatedBy = ?, "
                                    "UpdatedOn = GETDATE() WHERE EmployeeID = ?"),
                     {rights, userId, userId}) == 0) {
        conn.execute(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeRights, UpdatedBy, UpdatedOn, "
                                    "EmployeeID) VALUES (?, ?, GETDATE(), ?)"),
                     {rights, userId, userId});
    }
    // A db::DbError from a statement above leaves the function before this line, so the account,
    // access and rights are never committed in part.
    tx.Commit();
    return true;
}

} // namespace suite
