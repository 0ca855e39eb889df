#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace shell {

// One running program per program folder: a lock file in the folder, held while the program
// runs. A second program started from the same folder cannot take it.
class InstanceLock
{
public:
    InstanceLock();
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when this is the only running program of `folder` (the lock is then held).
    bool TryLock(const QString& folder);
    void Unlock();
    bool IsLocked() const;

    static QString LockFileName() { return QStringLiteral("ER.lock"); }

private:
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace shell
