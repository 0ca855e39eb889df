#pragma once

#include "db/SqlTokens.h"

#include <QList>
#include <QString>

namespace db {

// What the select lists of a statement hold that the server refuses and SQLite answers: where
// each starts in the text.
struct SelectListFaults
{
    // A column neither grouped nor inside an aggregate, in a query with a GROUP BY: SQLite
    // answers with one record's value for the group.
    QList<qsizetype> ungrouped;
    // The same in a query without GROUP BY that selects an aggregate (one group then). A statement
    // built in pieces may add its GROUP BY in another piece: read whole, where it is sent.
    QList<qsizetype> besideAggregate;
    // A comparison selected as a value (a = b, COUNT(*) > 0): SQLite selects 1 or 0.
    QList<qsizetype> comparisons;
};

// Reads every query of `sql` (`code`: its tokens that are neither blank nor comments).
SelectListFaults ReadSelectLists(const QString& sql, const QList<const SqlToken*>& code);

} // namespace db
