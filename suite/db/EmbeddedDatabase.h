#pragma once

#include "db/Connection.h"

#include <QString>

#include <memory>

namespace suite {

// Opens the embedded hospital database in `folder`, bringing its schema up to date. With
// `withDemo`, a database that has no demo rows yet gets them.
//
// A database is made anew only where none of its files exist. Otherwise every file must be
// there, non-empty and undamaged, each the database its name says: DbError names the file
// that is not. `madeRecord` (a file outside the folder; none when empty) records the folders
// where a database was made: a recorded folder whose files are all gone raises DbError naming
// the folder instead of starting with an empty database.
std::unique_ptr<db::Connection>
OpenEmbeddedDatabase(const QString& folder, bool withDemo, const QString& madeRecord = {});

// Runs the schema scripts not yet applied, in their order. Raises DbError naming the script.
void ApplySchema(db::Connection& conn);
// Runs the demo-data scripts not yet applied.
void LoadDemoData(db::Connection& conn);

// Runs a script of statements separated by ";" at line ends; "--" comments are skipped.
// Text columns of CREATE TABLE get the collation that compares as the hospital server does.
// A `demo` script (`scriptName` is its record) writes no file that has had it, and its INSERTs add
// only the rows whose key the table does not hold yet.
void RunScript(db::Connection& conn, const QString& script, const QString& scriptName, bool demo = false);

} // namespace suite
