#include "discharge/DoctorRoles.h"

#include "db/Connection.h"
#include "foundation/ErrorBox.h"
#include "text/Convert.h"

#include <stdexcept>

namespace discharge {

namespace {

// The first row's value as text ("" for none or a Null); a failed look-up shows the error box
// and gives "".
QString FirstText(db::Connection& conn, const QString& sql, const QString& value)
{
    return foundation::Trapped(QString(), [&] {
        const db::Recordset rs = conn.open(sql, {value});
        return rs.IsEmpty() || rs.Value(0).isNull() ? QString() : rs.Text(0);
    });
}

} // namespace

QStringList ActiveDoctorRoles(db::Connection& conn)
{
    QStringList roles;
    const db::Recordset rs =
        conn.open(QStringLiteral("SELECT Role FROM STATION..tbPHICDxRole WHERE Status = 'Y' ORDER BY Role"));
    for (const QVariantList& row : rs.Rows())
        roles << row.value(0).toString();
    return roles;
}

qint64 GetRoleColor(db::Connection& conn, const QString& role)
{
    return foundation::Trapped(qint64{0}, [&]() -> qint64 {
        const db::Recordset rs =
            conn.open(QStringLiteral("SELECT RoleColor FROM STATION..tbPHICDxRole WHERE Role = ?"), {role});
        if (rs.IsEmpty())
            return 0;
        // A role without a colour is an error of the table, shown; its rows stay black.
        if (rs.Value(0).isNull())
            throw std::runtime_error("Invalid use of Null");
        return static_cast<qint64>(text::RoundHalfEven(text::Val(rs.Text(0))));
    });
}

QString GetRoleID(db::Connection& conn, const QString& role)
{
    return FirstText(conn, QStringLiteral("SELECT RoleID FROM STATION..tbPHICDxRole WHERE Role = ?"), role);
}

QString GetRoleName(db::Connection& conn, const QString& roleId)
{
    return FirstText(conn, QStringLiteral("SELECT Role FROM STATION..tbPHICDxRole WHERE RoleID = ?"), roleId);
}

QString GetDoctorPHICRole(db::Connection& conn, const QString& doctorId)
{
    return FirstText(
        conn, QStringLiteral("SELECT COALESCE(PHICRole, '') FROM BUILD_FILE..tbCoDoctor WHERE DoctorID = ?"), doctorId);
}

} // namespace discharge
