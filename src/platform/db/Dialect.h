#pragma once

// The gate every statement passes before the rewrite, with EmbeddedOnly, which its own statements
// pass it by.
#include "db/ServerDialect.h"

#include <QString>
#include <QStringList>

namespace db {

// Rewrites a statement written for SQL Server into SQLite's dialect: three-part names
// (DB..table, DB.dbo.table) to the schema the database is attached under, SELECT TOP n to
// LIMIT n, the date part of DATEDIFF and DATEADD to a text, ISNULL, LEFT and RIGHT to the
// names SQLite knows. Quoted texts, [names] and comments are left alone. Raises DbError for a
// TOP that SQLite has no form for (PERCENT, WITH TIES, a TOP inside a UNION).
QString ToSqliteDialect(const QString& sql);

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
