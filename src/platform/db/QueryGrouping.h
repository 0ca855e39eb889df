#pragma once

#include "db/SqlTokens.h"

#include <QList>
#include <QString>

namespace db {

// Where each column of a grouped query's select list that is neither grouped nor inside an
// aggregate starts in `sql` (`code`: its tokens that are neither blank nor comments). The server
// refuses such a query; SQLite answers with one record's value for the group.
QList<qsizetype> UngroupedColumns(const QString& sql, const QList<const SqlToken*>& code);

} // namespace db
