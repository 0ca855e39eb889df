#pragma once

// The check that every statement the program sends reads on SQL Server as it reads on the
// embedded database: the words and signs of SQLite's own dialect, the forms that give another
// answer there, and the session settings a batch leaves changed on the shared connection.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace db {

// A word or sign of SQLite's dialect that SQL Server refuses or reads otherwise, found in a
// statement's code (texts, quoted names and comments are passed over). `word` is how the rule
// names it ("LIMIT", "||", "AS TEXT", "TOP ?", "IFNULL"); `at` is where it starts in the text.
struct DialectFault
{
    QString word;
    qsizetype at = 0;
};

// Every such word or sign of `sql`, in order: LIMIT, OFFSET without FETCH, ||, ==, TRUE,
// FALSE, INSERT OR, UPDATE OR, REPLACE INTO, ON CONFLICT, RETURNING, GLOB, REGEXP, PRAGMA, ATTACH,
// AS TEXT, AS BLOB, TOP ? without parentheses, TOP n before DISTINCT, rowid, INDEXED BY and NOT
// INDEXED, SUBSTRING of two arguments, IS with a value other than NULL, the postfix tests NOTNULL,
// ISNULL and NOT NULL (outside a table's definition), USING ( outside a MERGE, NATURAL JOIN, WITH
// RECURSIVE, an empty IN (), CURRENT_DATE, CURRENT_TIME, COLLATE NOCASE (BINARY, RTRIM), NULLS
// FIRST or LAST, IF NOT EXISTS in a CREATE, AUTOINCREMENT, SAVEPOINT, RELEASE, ROLLBACK TO, BEGIN
// IMMEDIATE (DEFERRED, EXCLUSIVE), a `back-quoted` name, a x'..' blob, a "double-quoted" text
// where a value goes, the JSON operators -> and ->>, MAX, MIN, CHAR, LTRIM and RTRIM of more than
// one argument and ROUND of one, SQLite's functions that the server lacks or reads otherwise (its
// core, date and time, aggregate, window, math and JSON functions: IFNULL, SUBSTR, datetime,
// group_concat, log, json_extract ...); in a select list, a column that is neither grouped nor
// inside an aggregate where the query has a GROUP BY ("ungrouped column", which SQLite answers
// with one record's value) or, without one, an aggregate beside it ("column beside an
// aggregate": a statement built in pieces is read for it whole, where it is sent), and a
// comparison selected as a value ("comparison as a value", 1 or 0 to SQLite). Key words are read
// in any case.
QList<DialectFault> ServerDialectFaults(const QString& sql);

// The session settings a batch leaves changed when it ends: a SET that lasts for the connection's
// session, not the batch (NOCOUNT, XACT_ABORT, the ANSI options, QUOTED_IDENTIFIER, ROWCOUNT,
// TEXTSIZE, DATEFORMAT, LANGUAGE, TRANSACTION ISOLATION LEVEL, IDENTITY_INSERT ...), whose last SET
// in the batch does not give the value the program works under (the ODBC connection's: NOCOUNT
// off, the ANSI options and QUOTED_IDENTIFIER on, ROWCOUNT 0, READ COMMITTED ...). A setting
// without a known value (DATEFORMAT, LANGUAGE, TEXTSIZE ...) counts as changed whenever it is set.
// Each setting is named once, upper-case ("NOCOUNT", "TRANSACTION ISOLATION LEVEL",
// "IDENTITY_INSERT t"), in the order first set. A SET of a variable or of an UPDATE's columns is
// no session setting; texts, quoted names and comments are passed over.
QStringList SessionSettingsLeftChanged(const QString& sql);

// The check of every statement the program sends, before the embedded database's rewrite: each
// statement is handed to `refused` with its faults (none for a statement the server reads), then
// runs as ever. The tests switch it on; empty (the program): no check.
using DialectRefusal = std::function<void(const QString& sql, const QList<DialectFault>& faults)>;
void SetServerDialectGate(DialectRefusal refused);
// Checks `sql` when the gate is on and no EmbeddedOnly lives on this thread. Each text is read
// once: the program sends the same few texts over and over.
void CheckServerDialect(const QString& sql);

// While one lives, the statements this thread sends are the embedded database's own (its set-up
// and savepoints, its schema and demo scripts, the stand-ins of the server's procedures): they
// never reach a server, and the gate passes them over.
class EmbeddedOnly
{
public:
    EmbeddedOnly();
    ~EmbeddedOnly();
    EmbeddedOnly(const EmbeddedOnly&) = delete;
    EmbeddedOnly& operator=(const EmbeddedOnly&) = delete;
};

} // namespace db
