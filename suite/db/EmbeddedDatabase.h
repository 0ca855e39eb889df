#pragma once

#include "db/Connection.h"

#include <QString>

#include <memory>

namespace suite {

// Opens the embedded hospital database in `folder`, bringing its schema up to date. With
// `withDemo`, a database that has no demo rows yet gets them.
std::unique_ptr<db::Connection> OpenEmbeddedDatabase(const QString& folder, bool withDemo);

// Runs the schema scripts not yet applied, in their order. Raises DbError naming the script.
void ApplySchema(db::Connection& conn);
// Runs the demo-data scripts not yet applied.
void LoadDemoData(db::Connection& conn);

// Runs a script of statements separated by ";" at line ends; "--" comments are skipped.
// Text columns of CREATE TABLE get the collation that compares as the hospital server does.
void RunScript(db::Connection& conn, const QString& script, const QString& scriptName);

} // namespace suite
