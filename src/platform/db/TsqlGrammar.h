#pragma once

// The T-SQL the program writes, read by its grammar: the statements, clauses, functions, types,
// date parts and operators it uses, and nothing else, so that a form outside them is refused
// whatever word it is spelled with. Operands are typed where the statement and the embedded
// schema tell (a literal, a column of a known table, a function's result), so that a text meets
// no number where the server would turn one into the other.
#include "db/ServerDialect.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace db {

// What an operand holds, as far as the statement and the embedded schema tell.
enum class ValueKind : unsigned char
{
    Unknown,
    Text,
    Number,
    Date
};

// The kinds of the embedded database's columns, upper-case: by "TABLE.COLUMN", by the column's
// name alone (Unknown where two tables disagree), and the tables the schema makes.
struct ColumnKinds
{
    QHash<QString, ValueKind> ofTableColumn;
    QHash<QString, ValueKind> ofColumn;
    QSet<QString> tables;
};

// The columns the CREATE TABLE and ALTER TABLE ... ADD statements of `scripts` make, by the
// types SQLite gives them: INTEGER, REAL, NUMERIC and the like a number, TEXT a text.
ColumnKinds ColumnKindsOf(const QStringList& scripts);

// The kinds the grammar types a column by; set before statements are read (none: every column
// is of an unknown kind).
void SetColumnKinds(ColumnKinds kinds);

// Where `sql` leaves the grammar of the T-SQL the program writes. A statement sent is read
// whole; a text written in a source may be a piece of one (read from any clause on, %1 standing
// for what the code puts in), and a form its end cuts short is marked so. Each fault names the
// word where the reading stops (ILIKE, ::, BOOLEAN, OVER), or the form it stops at ("LTRIM of 2
// arguments", "VARCHAR without its length", "text + number", "\"text\"").
QList<DialectFault> GrammarFaults(const QString& sql, StatementText text);

} // namespace db
