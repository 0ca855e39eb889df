#pragma once

#include <QString>

#include <memory>

namespace db {
class FileLock;
}

namespace shell {

// One running program per program folder: the system's lock on a file of the folder, held while
// the program runs and let go by the system when it ends, however it ends. A second program
// started from the same folder cannot take it; a file that no running program holds stops none.
class InstanceLock
{
public:
    InstanceLock();
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when this is the only running program of `folder` (the lock is then held). False
    // when another program holds it, or when no lock can be made: then FolderUnwritable().
    bool TryLock(const QString& folder);
    // The last TryLock could not make its lock file: the folder cannot be written (no right,
    // a read-only disk, no such folder), which says nothing about another running program.
    bool FolderUnwritable() const { return m_unwritable; }
    void Unlock();
    bool IsLocked() const;

    static QString LockFileName() { return QStringLiteral("ER.lock"); }

private:
    std::unique_ptr<db::FileLock> m_lock;
    bool m_unwritable = false;
};

} // namespace shell
