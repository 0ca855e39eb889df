#pragma once

#include <QList>
#include <QString>

namespace db {

// Rewrites a statement written for SQL Server into SQLite's dialect: three-part names
// (DB..table, DB.dbo.table) to the schema the database is attached under, SELECT TOP n to
// LIMIT n, the date part of DATEDIFF and DATEADD to a text, ISNULL, LEFT and RIGHT to the
// names SQLite knows. Quoted texts, [names] and comments are left alone. Raises DbError for a
// TOP that SQLite has no form for (PERCENT, WITH TIES, a TOP inside a UNION).
QString ToSqliteDialect(const QString& sql);

// A word or sign of SQLite's dialect that SQL Server refuses or reads otherwise, found in a
// statement's code (texts, quoted names and comments are passed over). `word` is how the rule
// names it ("LIMIT", "||", "AS TEXT", "TOP ?", "IFNULL"); `at` is where it starts in the text.
struct DialectFault
{
    QString word;
    qsizetype at = 0;
};

// Every such word or sign of `sql`, in order: LIMIT, OFFSET without FETCH, ||, ==, TRUE,
// FALSE, INSERT OR, ON CONFLICT, RETURNING, GLOB, REGEXP, PRAGMA, ATTACH, AS TEXT, TOP ? without
// parentheses, and SQLite's functions (IFNULL, SUBSTR, INSTR, LENGTH, TRIM, datetime, date,
// strftime, julianday, typeof, printf, group_concat, last_insert_rowid, changes).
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

// The attached schema that holds a hospital database's tables (STATION is the main file;
// Cardio and capd, one table each, live in it too: SQLite attaches at most ten files).
QString SchemaOf(const QString& database);

// Names of the hospital databases, as the program writes them.
const QStringList& HospitalDatabases();
// The ones that get a file of their own beside STATION.
const QStringList& AttachedDatabases();

// "DB..name", "DB.dbo.name", "name" -> "DB..NAME" upper-cased, for catalogue look-ups.
QString NormalizeProcName(const QString& name);

} // namespace db
