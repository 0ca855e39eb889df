/*
 * Reaches through Qt to the ODBC statement handle under a query and sets the execution time limit
 * on it.
 */
#include "db/OdbcStatement.h"

#include "db/DbError.h"

#include <QSqlQuery>
#include <QSqlResult>

#include <sql.h>
#include <sqlext.h>

namespace db {

namespace {

SQLHANDLE StatementHandle(const QSqlQuery& query)
{
    const QSqlResult* result = query.result();
    const QVariant handle = result ? result->handle() : QVariant();
    // The type must match exactly, because the cast below reads the variant's storage as a
    // SQLHANDLE.
    if (!handle.isValid() || handle.metaType() != QMetaType::fromType<SQLHANDLE>())
        throw DbError(QStringLiteral("The statement has no ODBC handle."));
    SQLHANDLE statement = *static_cast<const SQLHANDLE*>(handle.constData());
    if (!statement)
        throw DbError(QStringLiteral("The statement has no ODBC handle."));
    return statement;
}

} // namespace

bool SetStatementTimeout(QSqlQuery& query, int seconds)
{
    // ODBC takes an integer attribute in the pointer argument itself, so the number is cast, not
    // its address.
    return SQL_SUCCEEDED(SQLSetStmtAttr(StatementHandle(query),
                                        SQL_ATTR_QUERY_TIMEOUT,
                                        reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(seconds)),
                                        SQL_IS_UINTEGER));
}

} // namespace db
