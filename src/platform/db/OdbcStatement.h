#pragma once

class QSqlQuery;

namespace db {

// The statement handle under a prepared QODBC query: Qt offers no option for these.
// Raises DbError when the query has no ODBC statement handle (not prepared, not ODBC). False
// when the driver refuses the timeout (it still runs statements, untimed).
bool SetStatementTimeout(QSqlQuery& query, int seconds);

} // namespace db
