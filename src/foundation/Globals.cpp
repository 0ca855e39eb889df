/*
 * Holds the module's process-wide state in file-local variables and hands it out through free
 * functions. The connection is only borrowed: it must be set and open before Db() is used, and
 * must outlive its use here.
 */
#include "foundation/Globals.h"

#include "foundation/CurrentPatient.h"

#include "db/Connection.h"
#include "db/DbError.h"

#include <QCoreApplication>

namespace foundation {

namespace {
Globals g_globals;
db::Connection* g_connection = nullptr;
QString g_employeeCode;
QString g_employeeName;
QString g_programFolder;
} // namespace

Globals& G()
{
    return g_globals;
}

void ResetGlobals()
{
    // Assigned in place, so references obtained from G() stay valid. The connection, employee and
    // program folder are not reset.
    g_globals = Globals();
    Patient().Clear();
}

void SetSharedConnection(db::Connection* conn)
{
    g_connection = conn;
}

db::Connection& Db()
{
    if (!g_connection || !g_connection->IsOpen())
        throw db::DbError(QStringLiteral("Operation is not allowed when the object is closed."));
    return *g_connection;
}

bool HasSharedConnection()
{
    return g_connection && g_connection->IsOpen();
}

void SetLoggedInEmployee(const QString& code, const QString& name)
{
    g_employeeCode = code;
    g_employeeName = name;
}

QString EmployeeCode()
{
    return g_employeeCode;
}

QString EmployeeName()
{
    return g_employeeName;
}

QString ProgramFolder()
{
    // An empty folder means no override, so setting an empty one restores the executable's folder.
    if (!g_programFolder.isEmpty())
        return g_programFolder;
    return QCoreApplication::applicationDirPath();
}

void SetProgramFolder(const QString& folder)
{
    g_programFolder = folder;
}

QString ProgramVersion()
{
    return QStringLiteral(ER_VERSION);
}

} // namespace foundation
