#pragma once

// The check that every statement the program sends reads on SQL Server as it reads on the
// embedded database: the words and signs of SQLite's own dialect, the forms that give another
// answer there, and the session settings a batch leaves changed on the shared connection.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace db {

// The words, and pairs of words, of SQLite's dialect that the check refuses wherever they stand,
// and the key words after which NOT NULL is no postfix test: one list each, which the scan of the
// program's sources passes by where they are written.
inline constexpr char kSqliteWords[] =
    "LIMIT TRUE FALSE RETURNING GLOB REGEXP PRAGMA ATTACH AUTOINCREMENT SAVEPOINT CURRENT_DATE CURRENT_TIME";
inline constexpr char kSqlitePairs[] =
    "INSERT OR,UPDATE OR,REPLACE INTO,ON CONFLICT,AS TEXT,AS BLOB,ROLLBACK TO,NULLS FIRST,NULLS LAST,COLLATE NOCASE,"
    "COLLATE BINARY,COLLATE RTRIM,BEGIN IMMEDIATE,BEGIN DEFERRED,BEGIN EXCLUSIVE,WITH RECURSIVE";
inline constexpr char kOperandEndingWords[] =
    "AND OR NOT IS WHERE ON WHEN THEN ELSE HAVING SELECT SET IF WHILE RETURN EXISTS BY";
// The words that make a condition of a value (a comparison's signs aside): the server's tests and
// predicates of a function's form, and SQLite's own tests (named by rules of their own).
inline constexpr char kConditionTests[] = "IS LIKE IN BETWEEN EXISTS CONTAINS FREETEXT GLOB REGEXP MATCH NOTNULL ISNULL NULL";
// The words before a '(' that opens no function's arguments.
inline constexpr char kNoFunctionBefore[] =
    "IN VALUES EXISTS AS ON AND OR NOT WHERE FROM JOIN INTO TABLE VIEW INDEX WHEN THEN ELSE OVER SELECT KEY "
    "REFERENCES USING WITH BY HAVING UNIQUE CHECK IF WHILE RETURN TOP DECLARE PROCEDURE PROC FUNCTION";

// A word or sign of SQLite's dialect that SQL Server refuses or reads otherwise, found in a
// statement's code (texts, quoted names and comments are passed over). `word` is how the rule
// names it ("LIMIT", "||", "AS TEXT", "TOP ?", "IFNULL"); `at` is where it starts in the text.
struct DialectFault
{
    QString word;
    qsizetype at = 0;
    // The form runs to the end of the text (a condition the text's end cuts short), where a
    // statement built in pieces may go on: a piece is not refused for it, the statement sent is.
    bool cutShort = false;
};

// How a text came to be read: sent whole to the database, or written in a source, where a
// literal may be a piece of a statement (its start or its end in another piece).
enum class StatementText
{
    Sent,
    Written
};

// Every such word or sign of `sql`, in order: LIMIT, OFFSET without FETCH, ||, ==, TRUE,
// FALSE, INSERT OR, UPDATE OR, REPLACE INTO, ON CONFLICT, RETURNING, GLOB, REGEXP, PRAGMA, ATTACH,
// AS TEXT, AS BLOB, TOP ? without parentheses, TOP n before DISTINCT, rowid, INDEXED BY and NOT
// INDEXED, SUBSTRING of two arguments, IS with a value other than NULL, the postfix tests NOTNULL,
// ISNULL and NOT NULL (outside a table's definition), USING ( outside a MERGE, NATURAL JOIN, WITH
// RECURSIVE, an empty IN (), CURRENT_DATE, CURRENT_TIME, COLLATE NOCASE (BINARY, RTRIM), NULLS
// FIRST or LAST, IF NOT EXISTS in a CREATE, AUTOINCREMENT, SAVEPOINT, RELEASE, ROLLBACK TO, BEGIN
// IMMEDIATE (DEFERRED, EXCLUSIVE), a `back-quoted` name, a x'..' blob, a "double-quoted" text
// where a value goes (after a comparison or a sign, in a list of IN or VALUES, in a select list,
// as a function's argument), an @name the batch does not declare (SQLite's named parameter; the
// program binds ?), a text added to a number ('text' + number: the server reads the text as a
// number), the type DOUBLE (the server's is FLOAT), a condition that is a value alone (WHERE a
// AND b, a join's ON a, a searched CASE's WHEN a: "value as a condition", which SQLite takes for
// true when not zero), the JSON operators -> and ->>, MAX, MIN, CHAR, LTRIM and RTRIM of more than
// one argument and ROUND of one, SQLite's functions that the server lacks or reads otherwise (its
// core, date and time, aggregate, window, math and JSON functions: IFNULL, SUBSTR, datetime,
// group_concat, log, json_extract ...); in a select list, a column that is neither grouped nor
// inside an aggregate where the query has a GROUP BY ("ungrouped column", which SQLite answers
// with one record's value) or, without one, an aggregate beside it ("column beside an
// aggregate": a statement built in pieces is read for it whole, where it is sent), and a
// comparison selected as a value ("comparison as a value", 1 or 0 to SQLite). Key words are read
// in any case.
QList<DialectFault> SqliteDialectFaults(const QString& sql);

// The words and signs above, the first reading; a statement they pass is then read by the grammar
// of the T-SQL the program writes (db/TsqlGrammar.h), which refuses any other form.
QList<DialectFault> ServerDialectFaults(const QString& sql, StatementText text = StatementText::Sent);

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
// and savepoints, its schema and demo scripts, the stand-ins of the server's procedures), or a
// test's own tables and scratch database: no statement of the program's, and the gate passes
// them over.
class EmbeddedOnly
{
public:
    EmbeddedOnly();
    ~EmbeddedOnly();
    EmbeddedOnly(const EmbeddedOnly&) = delete;
    EmbeddedOnly& operator=(const EmbeddedOnly&) = delete;
};

} // namespace db
