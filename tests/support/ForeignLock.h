#pragma once

#include <QString>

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
