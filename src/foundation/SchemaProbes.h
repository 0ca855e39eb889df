#pragma once

#include <QString>

namespace db {
class Recordset;
}

// Probes that let one build of the program run against databases of different versions.
namespace foundation {

// True when the record set has a field of that name (names compare without regard to case).
bool HasField(const db::Recordset& rs, const QString& name);
// Same answer, found by walking the fields in order.
bool HasFieldNoCase(const db::Recordset& rs, const QString& name);

// The number of parameters a stored procedure of `database` declares; 0 when unknown. On
// any error (no connection, a database that is not one of the hospital's) shows the error
// box and answers 0. The connection's current database is never changed.
int GetSPParamCount(const QString& database, const QString& procedure);

// 0 when the setting EREnableColumnChecking is off (the server is not asked) or the check
// failed (the error box is shown); 1 when the table has the column; 2 when it has not.
// Nothing adds a missing column: the schema carries every column the program uses.
int Check_ColumnExists(const QString& table, const QString& column);

} // namespace foundation
