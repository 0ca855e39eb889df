#pragma once

#include <QString>

#include <functional>

struct sqlite3;

// Another program holding one data file of the embedded database, as a database browser or a
// backup tool would: it opens that file alone and keeps its lock until it is destroyed.
class ForeignLock
{
public:
    enum class Hold
    {
        Writing,   // a write under way (the file's write lock)
        Committing, // the whole file (no one else reads it)
        Reading    // a read under way
    };
    ForeignLock(const QString& file, Hold hold);
    ~ForeignLock();
    ForeignLock(const ForeignLock&) = delete;
    ForeignLock& operator=(const ForeignLock&) = delete;

private:
    sqlite3* m_handle = nullptr;
};

// What `step` raises (the DbError's description; empty when it raises none) while another program
// holds `file` so.
QString DbErrorWhileHeld(const QString& file, ForeignLock::Hold hold, const std::function<void()>& step);

// While one lives, a statement gives up waiting for another program's lock after `milliseconds`
// instead of the program's thirty seconds.
class ShortBusyWait
{
public:
    explicit ShortBusyWait(int milliseconds = 300);
    ~ShortBusyWait();
    ShortBusyWait(const ShortBusyWait&) = delete;
    ShortBusyWait& operator=(const ShortBusyWait&) = delete;
};

// Another workstation's start holding the data folder `folder` (making or bringing up to date its
// database): it holds the system's lock on the folder's ".building.lock" until Release or its end.
class HeldStart
{
public:
    explicit HeldStart(const QString& folder);
    ~HeldStart() { Release(); }
    HeldStart(const HeldStart&) = delete;
    HeldStart& operator=(const HeldStart&) = delete;
    void Release();

private:
    int m_fd = -1;
};
