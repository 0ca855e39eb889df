#pragma once

#include <QString>

// A layer over SQLite's file system for tests: it ends the process in the middle of a commit,
// or makes one data file fail, as a kill -9 or a failing disk would.
namespace sqlitefaults {

// The exit code of a process ended by the layer.
inline constexpr int kKilledExitCode = 77;

// Puts the layer under every database opened from now on (once per process). Until armed it
// passes everything through.
void Install();

// Counts the writes, syncs, truncations and deletions of files from the next commit on (or from
// now on, without `fromCommit`); with `killAt` above 0 the process ends at once (no unwinding,
// no rollback) at that operation.
void ArmKill(int killAt, bool fromCommit = true);
// Stops counting; returns the operations counted since ArmKill.
int Disarm();

// While set, writes (`writes`) or syncs (`!writes`) of the file whose name is `fileName`
// (e.g. "BILLING.db", not its journal) fail with an I/O error. An empty name stops it.
void FailFile(const QString& fileName, bool writes);
// While set, the file named `fileName` is opened from then on as one the system lets the
// program only read (SQLite then holds it read-only). An empty name stops it.
void ReadOnlyFile(const QString& fileName);
// While set, every write of every file fails as on a full disk.
void DiskFull(bool full);
// While set, every read, write, sync and truncation of the file named `fileName` and of its
// journal fails with the system's EIO, as on storage that is gone: a read as SQLite's own layer
// reports EIO (which SQLite tells as a damaged file), the others as I/O errors. An empty name
// stops it.
void LoseFile(const QString& fileName);
// As LoseFile, from the `operation`-th read, write, sync or truncation of any file on, counted
// from now: the storage goes away in the middle of what runs next. LoseFile(QString()) stops it.
void LoseFileAt(const QString& fileName, int operation);
// The operations counted since LoseFileAt (all of them, when the point was never reached).
int OperationsSinceLoseFileAt();

} // namespace sqlitefaults
