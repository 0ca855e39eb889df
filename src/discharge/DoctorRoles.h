#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

// The PhilHealth roles of the doctors who bill a professional fee (STATION..tbPHICDxRole), each
// look-up one bound query. A role or doctor not found gives "" (0 for the colour).
namespace discharge {

// The active roles in alphabetical order.
QStringList ActiveDoctorRoles(db::Connection& conn);
// The role's colour as a Windows colour number (red in the low byte); 0 when none.
qint64 GetRoleColor(db::Connection& conn, const QString& role);
QString GetRoleID(db::Connection& conn, const QString& role);
QString GetRoleName(db::Connection& conn, const QString& roleId);
// The role id the doctor file gives the doctor.
QString GetDoctorPHICRole(db::Connection& conn, const QString& doctorId);

} // namespace discharge
