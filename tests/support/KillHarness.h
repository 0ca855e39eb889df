#pragma once

#include "support/SqliteFaults.h"

#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace db {
class Connection;
}

// Kills a save inside its commit, over and over, and checks after each kill that the data files
// agree with one another. The children are the test program run again; each runs one save.
namespace killharness {

// In a child started by Run, before it opens its database: the files go through the fault layer
// and the connection waits for the disk at every commit (a commit over several files is atomic
// only so). A child started otherwise writes without waiting for the disk, as every test does.
void PrepareChild();

// In a child: runs `save`; under Run with the kill the parent chose (ER_KILL_AT_OP: the process
// ends at that write, sync or deletion of the save's commit), and unarmed it prints how many such
// operations the commit had, for the parent.
void RunSave(const std::function<void()>& save);

using StartChild = std::function<std::unique_ptr<QProcess>(const QMap<QString, QString>& env)>;

struct Outcome
{
    int kills = 0; // children ended inside the commit
    int whole = 0; // children that finished their save first
};

// Runs one child unkilled to learn which tables a whole save changes and how long its commit is,
// then `trials` children killed at operations spread evenly over the commit. After each, the
// tables of every file are either all as before or all changed as by the whole save, and every
// file passes SQLite's integrity check; `check` (optional) returns a fault it finds, empty when
// none. Failures are reported through GoogleTest.
Outcome Run(db::Connection& conn, int trials, const StartChild& start, const std::function<QString()>& check = {});

// A digest of every table of every file, by "schema.table"; and the tables whose digests differ.
QMap<QString, QByteArray> TableDigests(db::Connection& conn);
QStringList ChangedTables(const QMap<QString, QByteArray>& before, const QMap<QString, QByteArray>& after);

// The trials of a run: `normal` in the ordinary tests, ER_KILL_TRIALS when set.
int Trials(int normal);
// The trials of a kill run that is short in the ordinary tests and long outside them:
// ER_KILL_TRIALS when set, else 200 under ER_LONG_RUNS=1, else `normal`.
int ShortOrLongTrials(int normal);

// This test program started again as a child that runs only the test `testName` (a gtest filter),
// with `env` added to its environment; output and errors merged.
std::unique_ptr<QProcess> StartSelf(const QString& testName, const QMap<QString, QString>& env);

// In a child: when the parent named a point (ER_KILL_AT_POINT), the save probe ends the process
// when the save reaches it, as a power cut: no unwinding, no rollback.
void ArmPointKill();

// A child's database: the folder the parent put in `folderVariable`, opened after PrepareChild,
// made the shared connection, with the point kill armed. Null when the variable is not set (the
// test was not started as a child).
std::unique_ptr<db::Connection> OpenChildDatabase(const char* folderVariable);

// Kills one child at each of `points` of its save (`start` receives ER_KILL_AT_POINT in its
// environment). After each kill the child must have ended at its point, every file must pass
// SQLite's integrity check, and `check(point)` adds the save's own expectations.
void KillAtPoints(db::Connection& conn,
                  const QStringList& points,
                  const StartChild& start,
                  const std::function<void(const QString& point)>& check);

} // namespace killharness
