#pragma once

struct sqlite3;

namespace db {

// The SQL Server functions and text comparison that statements rely on, registered on
// every embedded connection: GETDATE, HOST_NAME, LEN, LEFT and RIGHT (as ER_LEFT,
// ER_RIGHT), CHARINDEX, DATEDIFF, DATEADD, and the collation SQLTEXT (case and trailing blanks ignored).
void RegisterSqliteFunctions(sqlite3* handle);

} // namespace db
