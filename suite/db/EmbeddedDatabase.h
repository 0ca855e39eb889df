#pragma once

#include "db/Connection.h"

#include <QString>

#include <exception>
#include <functional>
#include <memory>

namespace suite {

// What a start shows on the screen while it opens the database; every part may be left empty.
struct StartScreen
{
    // Another program is opening the database of the folder (making, placing or bringing it up to
    // date), and has been for a moment: `wait` shows `text` until `take` (asked again and again)
    // answers true, the folder being the start's then, and answers true itself; or it answers
    // false when the user stops waiting. None: the start waits as long as a save waits for another
    // program, then raises DbError.
    std::function<bool(const QString& text, const std::function<bool()>& take)> wait;
    // Something the start left alone and tells the user once, after the database has opened.
    std::function<void(const QString& text)> tell;
};

// The user stopped waiting for another program's start: the program does not start, and has
// nothing more to say.
class StartCancelled : public std::exception
{
public:
    const char* what() const noexcept override { return "The start was cancelled."; }
};

// Opens the embedded hospital database in `folder`, bringing its schema up to date. With
// `withDemo`, a database that has no demo rows yet gets them.
//
// A database is made anew only where none of its files exist. Otherwise every file must be
// there, non-empty and undamaged, each the database its name says: DbError names the file
// that is not. `madeRecord` (a file outside the folder; none when empty) records the folders
// where a database was made: a recorded folder whose files are all gone raises DbError naming
// the folder instead of starting with an empty database. One program at a time opens a folder:
// the others wait, and show it through `screen`.
std::unique_ptr<db::Connection> OpenEmbeddedDatabase(const QString& folder,
                                                     bool withDemo,
                                                     const QString& madeRecord = {},
                                                     const StartScreen& screen = {});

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
