#pragma once

#include "db/Connection.h"

#include <QString>

#include <optional>

namespace db {

// " LIKE ? ESCAPE '\'": the one escape character of every "begins with" search.
inline constexpr const char* kLikeEscaped = " LIKE ? ESCAPE '\\'";

// The LIKE pattern, bound to kLikeEscaped, of texts beginning with `text` taken literally
// (its %, _, [ and \ lose their meaning). The text is used as given: callers trim it if they mean to.
QString BeginsWith(const QString& text);

// The LIKE pattern, bound to kLikeEscaped, of `text` as a pattern: its % and _ are the wildcards
// they are to LIKE, while [ and \ are taken literally (SQL Server reads an unescaped [ as the
// start of a set of characters, SQLite as itself: escaped, both read it alike).
QString WildcardsKept(const QString& text);

// Bounds [low, high) in the embedded database's text order (case and trailing blanks
// ignored) holding every text that begins with `text`, so that an index can seek to them.
// Only the plain-ASCII start of `text` is used; none when that start is empty.
struct PrefixRange
{
    QString low;
    QString high;
};
std::optional<PrefixRange> PrefixRangeOf(const QString& text);

// "<column> LIKE ? ESCAPE '\'" for texts beginning with `text`, its values appended to
// `params`. On the embedded database a range on the column joins it, so that the column's
// index is used (the server seeks on a LIKE prefix by itself). `column` comes from code.
QString BeginsWithCondition(const Connection& conn, const QString& column, const QString& text, Params& params);

} // namespace db
