#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace db {

// A statement cut into tokens the way SQL Server and SQLite both read it. Quoted texts and
// names, and comments, are single tokens, so that nothing inside them is taken for SQL.
enum class SqlTokenKind
{
    Space,
    Word,         // a name or key word: letters, digits, _, @, #, $
    Number,       // 12, 1.5, .5, 1e3
    Text,         // 'a ''quoted'' text'
    QuotedName,   // "name", [name] or `name`
    LineComment,  // -- to the end of the line (the line break is not part of it)
    BlockComment, // /* ... */
    Symbol        // any other single character: ( ) , . ; ? = ...
};

struct SqlToken
{
    SqlTokenKind kind = SqlTokenKind::Symbol;
    qsizetype start = 0;
    qsizetype length = 0;
    bool closed = true; // false for a quote or block comment that runs to the end of the text

    qsizetype end() const { return start + length; }
    bool IsCode() const; // neither blank nor a comment
};

// Every character of `sql` lies in exactly one token, in order. A block comment ends at its
// first "*/", as SQLite ends it (SQL Server nests them; callers that care check for "/*"
// inside one).
QList<SqlToken> TokenizeSql(QStringView sql);

// The token's text.
inline QStringView TokenText(QStringView sql, const SqlToken& t)
{
    return sql.mid(t.start, t.length);
}

// A Word token equal to `word`, case ignored.
bool IsWord(QStringView sql, const SqlToken& t, QStringView word);

// The text of a name token without its quotes: [a]]b] -> a]b, "a""b" -> a"b, other tokens as they are.
QString UnquotedName(QStringView sql, const SqlToken& t);

} // namespace db
