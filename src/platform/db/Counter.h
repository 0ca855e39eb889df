#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace db {

class Connection;

// Advances a counter and returns its new value, inside the caller's open transaction: the
// update comes first and takes the row's lock, so no other workstation draws the same number
// before this one commits, and a rollback gives the number back. None when the counter row is
// missing (the caller says which counter); DbError outside a transaction. Table and column
// names come from the caller's code, never from input; an empty `keyColumn` means a table of
// one counter row.
std::optional<qint64> DrawCounter(Connection& conn,
                   const QString& table,
                   const QString& keyColumn,
                   const QVariant& key,
                   const QString& valueColumn);

} // namespace db
