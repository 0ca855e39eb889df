#pragma once

class QVariant;
struct sqlite3;
struct sqlite3_stmt;

namespace db {

// Binds `value` to parameter `index` as the embedded connection binds every value: bytes as a
// blob, whole numbers and flags as integers, doubles as such, anything else as UTF-8 text, a
// null as a null.
void BindSqliteValue(sqlite3_stmt* statement, int index, const QVariant& value);

// The SQL Server functions and text comparison that statements rely on, registered on
// every embedded connection: GETDATE, HOST_NAME, LEN, LEFT and RIGHT (as ER_LEFT,
// ER_RIGHT), CHARINDEX, DATEDIFF, DATEADD, and the collation SQLTEXT (case and trailing blanks ignored).
void RegisterSqliteFunctions(sqlite3* handle);

} // namespace db
