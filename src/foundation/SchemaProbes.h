#pragma once

#include <QString>

// Probes that let one build of the program run against databases of different versions.
namespace foundation {

// The number of parameters a stored procedure of `database` declares; 0 when unknown. On
// any error (no connection, a database that is not one of the hospital's) shows the error
// box and answers 0. The connection's current database is never changed.
int GetSPParamCount(const QString& database, const QString& procedure);

// 0 when the setting EREnableColumnChecking is off (the server is not asked) or the check
// failed (the error box is shown); 1 when the table has the column; 2 when it has not. Inside a
// save (a transaction open on the shared connection) both probes raise instead of the box.
// Nothing adds a missing column: the schema carries every column the program uses.
int Check_ColumnExists(const QString& table, const QString& column);

} // namespace foundation
