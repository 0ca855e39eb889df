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
    // when another program holds it, or when no lock can be had: then FolderUnwritable() or
    // Unlockable().
    bool TryLock(const QString& folder);
    // The last TryLock could not make its lock file: the folder cannot be written (no right,
    // a read-only disk, no such folder), which says nothing about another running program.
    bool FolderUnwritable() const { return m_unwritable; }
    // The last TryLock found something at the lock's place that takes no lock (a socket, a file
    // the program may not open, a file system without locks): whether another copy runs cannot
    // be told. Reason() says why, as the system says it.
    bool Unlockable() const { return m_unlockable; }
    QString Reason() const { return m_reason; }
    void Unlock();
    bool IsLocked() const;

    static QString LockFileName() { return QStringLiteral("ER.lock"); }

private:
    std::unique_ptr<db::FileLock> m_lock;
    bool m_unwritable = false;
    bool m_unlockable = false;
    QString m_reason;
};

} // namespace shell
