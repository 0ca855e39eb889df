/*
 * Wraps SQLite's default file system in a second one that passes calls on and, on the way, counts
 * operations, ends the process or returns errors. Install makes the wrapper the default; from then
 * on Open hands SQLite files whose methods consult the global switches before forwarding to the
 * real file. The functions after Install only set or read those switches, so they act on files
 * already open too, except for the read-only name, which is looked at when a file is opened. A
 * commit hook on each new connection tells the counter when a commit begins.
 */
#include "support/SqliteFaults.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <string>

#include <unistd.h>

namespace sqlitefaults {

namespace {

// SQLite allocates one block per open file: this struct, then the real file system's own file
// object. `base` must stay first, since SQLite's sqlite3_file pointer is cast straight to
// FaultFile. The alignment rounds the size up to a multiple of 8, so that the real object behind
// it starts aligned.
struct alignas(8) FaultFile
{
    sqlite3_file base;
    sqlite3_file* real;
    const char* name; // valid until the file is closed
    int lastErrno;    // the system's error of the last failed operation, as SQLite's own layer keeps it
};

sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs;
sqlite3_io_methods g_methods;

bool g_counting = false;
bool g_committing = false;
bool g_everyCommit = false; // counting from arming on, across every commit
int g_killAt = 0;
int g_ops = 0;
std::string g_failName;
bool g_failWrites = true;
std::string g_readOnlyName;
bool g_diskFull = false;

FaultFile* Of(sqlite3_file* f)
{
    return reinterpret_cast<FaultFile*>(f);
}

// Runs before the operation is forwarded: with g_killAt 3, two operations reach the disk and the
// third never does.
void Count()
{
    if (!g_counting || !g_committing)
        return;
    ++g_ops;
    if (g_killAt > 0 && g_ops >= g_killAt)
        ::_exit(kKilledExitCode);
}

std::string g_lostName;
// LoseFileAt: the file to lose, and the operation (reads included) from which it is lost.
std::string g_losingName;
int g_loseAt = 0;
int g_operations = 0;

// Every read, write, sync and truncation of any file counts towards LoseFileAt's point.
void Tick()
{
    if (g_loseAt <= 0)
        return;
    // Callers tick before they ask Lost, so the operation that reaches the point already fails:
    // with g_loseAt 3, two pass and the third is refused. Zeroing g_loseAt then freezes
    // g_operations at 3.
    if (++g_operations >= g_loseAt) {
        g_lostName = g_losingName;
        g_loseAt = 0;
    }
}

// Matches the whole last part of the path: "BILLING.db" fits "/tmp/a/BILLING.db" but neither
// "/tmp/a/OLDBILLING.db" nor "/tmp/a/BILLING.db-journal". The length test comes first because the
// index would wrap below zero on a shorter path. SQLite gives temporary files a null name, which
// matches nothing.
bool Named(const FaultFile* f, const std::string& name)
{
    if (name.empty() || !f->name)
        return false;
    const size_t length = std::strlen(f->name);
    return length >= name.size() + 1 && f->name[length - name.size() - 1] == '/' &&
           std::strcmp(f->name + length - name.size(), name.c_str()) == 0;
}

bool Lost(const FaultFile* f)
{
    return !g_lostName.empty() && (Named(f, g_lostName) || Named(f, g_lostName + "-journal"));
}

// Write and Truncate ask with `write` true, Sync with false; a lost file fails for both.
bool Failing(const FaultFile* f, bool write)
{
    if (Lost(f))
        return true;
    return write == g_failWrites && Named(f, g_failName);
}

int Close(sqlite3_file* f)
{
    return Of(f)->real->pMethods->xClose(Of(f)->real);
}
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset)
{
    Tick();
    // A read failing with EIO: SQLite's own layer reports it so, and SQLite then calls the file
    // damaged ("database disk image is malformed").
    if (Lost(Of(f))) {
        Of(f)->lastErrno = EIO;
        return SQLITE_IOERR_CORRUPTFS;
    }
    return Of(f)->real->pMethods->xRead(Of(f)->real, buffer, amount, offset);
}
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset)
{
    Tick();
    Count();
    if (Failing(Of(f), true)) {
        Of(f)->lastErrno = EIO;
        return SQLITE_IOERR_WRITE;
    }
    if (g_diskFull) {
        Of(f)->lastErrno = ENOSPC;
        return SQLITE_FULL; // as SQLite's own layer tells a write the system refused for want of space
    }
    return Of(f)->real->pMethods->xWrite(Of(f)->real, buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size)
{
    Tick();
    Count();
    if (Failing(Of(f), true))
        return SQLITE_IOERR_TRUNCATE;
    return Of(f)->real->pMethods->xTruncate(Of(f)->real, size);
}
int Sync(sqlite3_file* f, int flags)
{
    Tick();
    Count();
    if (Failing(Of(f), false))
        return SQLITE_IOERR_FSYNC;
    return Of(f)->real->pMethods->xSync(Of(f)->real, flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size)
{
    return Of(f)->real->pMethods->xFileSize(Of(f)->real, size);
}
int Lock(sqlite3_file* f, int level)
{
    return Of(f)->real->pMethods->xLock(Of(f)->real, level);
}
int Unlock(sqlite3_file* f, int level)
{
    return Of(f)->real->pMethods->xUnlock(Of(f)->real, level);
}
int CheckReservedLock(sqlite3_file* f, int* out)
{
    return Of(f)->real->pMethods->xCheckReservedLock(Of(f)->real, out);
}
int FileControl(sqlite3_file* f, int op, void* arg)
{
    // The real file never saw an injected failure, so its own errno would not tell of it.
    if (op == SQLITE_FCNTL_LAST_ERRNO && Of(f)->lastErrno != 0) {
        *static_cast<int*>(arg) = Of(f)->lastErrno;
        return SQLITE_OK;
    }
    return Of(f)->real->pMethods->xFileControl(Of(f)->real, op, arg);
}
int SectorSize(sqlite3_file* f)
{
    return Of(f)->real->pMethods->xSectorSize(Of(f)->real);
}
int DeviceCharacteristics(sqlite3_file* f)
{
    return Of(f)->real->pMethods->xDeviceCharacteristics(Of(f)->real);
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out)
{
    return Of(f)->real->pMethods->xShmMap(Of(f)->real, region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags)
{
    return Of(f)->real->pMethods->xShmLock(Of(f)->real, offset, n, flags);
}
void ShmBarrier(sqlite3_file* f)
{
    Of(f)->real->pMethods->xShmBarrier(Of(f)->real);
}
int ShmUnmap(sqlite3_file* f, int deleteFlag)
{
    return Of(f)->real->pMethods->xShmUnmap(Of(f)->real, deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out)
{
    // A lost file gives no mapped pages: SQLite then reads them, and the read fails.
    if (Lost(Of(f))) {
        *out = nullptr;
        return SQLITE_OK;
    }
    return Of(f)->real->pMethods->xFetch(Of(f)->real, offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page)
{
    return Of(f)->real->pMethods->xUnfetch(Of(f)->real, offset, page);
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags)
{
    FaultFile* file = Of(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->name = name;
    file->lastErrno = 0;
    // Opened as the system opens a file it lets the program only read.
    if (Named(file, g_readOnlyName) && (flags & SQLITE_OPEN_READWRITE))
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    const int rc = g_real->xOpen(g_real, name, file->real, flags, outFlags);
    // SQLite calls xClose even after a failed open if pMethods is set, so it is set only when the
    // real open left something to close.
    file->base.pMethods = file->real->pMethods ? &g_methods : nullptr;
    return rc;
}

// With a rollback journal that is deleted, the deletion is what completes the commit, so a kill
// must be able to land just before it. Deletions do not move LoseFileAt's point.
int Delete(sqlite3_vfs*, const char* name, int syncDir)
{
    Count();
    return g_real->xDelete(g_real, name, syncDir);
}

// The first commit after arming is the save's: from then on operations count; a later commit
// is another save's and ends the counting.
int OnCommit(void*)
{
    if (g_counting && !g_everyCommit) {
        if (g_committing)
            g_counting = false;
        g_committing = true;
    }
    // Any other value would make SQLite turn the commit into a rollback.
    return 0;
}

int HookCommits(sqlite3* db, const char**, const sqlite3_api_routines*)
{
    sqlite3_commit_hook(db, &OnCommit, nullptr);
    return SQLITE_OK;
}

} // namespace

void Install()
{
    // A second run would find the wrapper itself as the default, and its calls would forward to
    // themselves without end.
    if (g_real)
        return;
    g_real = sqlite3_vfs_find(nullptr);
    g_vfs = *g_real;
    g_vfs.zName = "er_faults";
    // Room for both objects that Open lays out in one block.
    g_vfs.szOsFile = int(sizeof(FaultFile)) + g_real->szOsFile;
    g_vfs.xOpen = &Open;
    g_vfs.xDelete = &Delete;
    g_vfs.pNext = nullptr;
    // Version 3 tells SQLite that the shared memory and Fetch methods are present, so the real
    // file must have them as well.
    g_methods = sqlite3_io_methods{3,         &Close,      &Read,     &Write,   &Truncate, &Sync,
                                   &FileSize, &Lock,       &Unlock,   &CheckReservedLock,
                                   &FileControl, &SectorSize, &DeviceCharacteristics,
                                   &ShmMap,   &ShmLock,    &ShmBarrier, &ShmUnmap, &Fetch, &Unfetch};
    sqlite3_vfs_register(&g_vfs, 1);
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&HookCommits));
}

void DiskFull(bool full)
{
    g_diskFull = full;
}

// With `killAt` 0 nothing is ended: a test can count a save's operations first, then repeat it
// with each point from 1 to that count.
void ArmKill(int killAt, bool fromCommit)
{
    g_killAt = killAt;
    g_ops = 0;
    g_everyCommit = !fromCommit;
    g_committing = !fromCommit;
    g_counting = true;
}

int Disarm()
{
    g_counting = false;
    g_committing = false;
    g_everyCommit = false;
    g_killAt = 0;
    return g_ops;
}

void FailFile(const QString& fileName, bool writes)
{
    g_failName = fileName.toStdString();
    g_failWrites = writes;
}

void ReadOnlyFile(const QString& fileName)
{
    g_readOnlyName = fileName.toStdString();
}

void LoseFile(const QString& fileName)
{
    g_lostName = fileName.toStdString();
    // Cancels a pending LoseFileAt, which would otherwise replace the name later.
    g_loseAt = 0;
}

void LoseFileAt(const QString& fileName, int operation)
{
    g_lostName.clear();
    g_losingName = fileName.toStdString();
    g_operations = 0;
    g_loseAt = operation;
    // Tick ignores a point of 0 or less, so the file is lost here at once.
    if (operation <= 0)
        g_lostName = g_losingName;
}

int OperationsSinceLoseFileAt()
{
    return g_operations;
}

} // namespace sqlitefaults
