/*
 * Draws the next number of a counter kept in a table column: an UPDATE adds one, then a SELECT
 * with the same WHERE clause and values reads the result back. Both run in the transaction the
 * caller has begun.
 */
#include "db/Counter.h"

#include "db/Connection.h"
#include "db/DbError.h"

namespace db {

std::optional<qint64> DrawCounter(Connection& conn,
                   const QString& table,
                   const QString& keyColumn,
                   const QVariant& key,
                   const QString& valueColumn)
{
    if (!conn.InTransaction())
        throw DbError(QStringLiteral("A counter is drawn only inside a transaction."));
    QString where;
    Params params;
    if (!keyColumn.isEmpty()) {
        where = QStringLiteral(" WHERE ") + keyColumn + QStringLiteral(" = ?");
        params << key;
    }
    // COALESCE counts a null as 0, so a row still null draws 1, and a row at 41 draws 42.
    const int changed = conn.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + valueColumn +
                                         QStringLiteral(" = COALESCE(") + valueColumn + QStringLiteral(", 0) + 1") +
                                         where,
                                     params);
    if (changed == 0)
        return std::nullopt;
    // By now the rows are already advanced; the caller's rollback is what takes that back.
    if (changed > 1)
        throw DbError(QStringLiteral("The counter ") + table + u'.' + valueColumn + QStringLiteral(" is not one row."));
    const Recordset rows =
        conn.open(QStringLiteral("SELECT ") + valueColumn + QStringLiteral(" FROM ") + table + where, params);
    if (rows.IsEmpty())
        return std::nullopt;
    return rows.Value(0).toLongLong();
}

} // namespace db
