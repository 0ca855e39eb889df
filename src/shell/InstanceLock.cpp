#include "shell/InstanceLock.h"

#include <QDir>
#include <QLockFile>

namespace shell {

InstanceLock::InstanceLock() = default;

InstanceLock::~InstanceLock() = default;

bool InstanceLock::TryLock(const QString& folder)
{
    m_unwritable = false;
    if (IsLocked())
        return true;
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(LockFileName()));
    // Held for the whole run: only a lock whose program no longer runs is stale, never by age.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        // Only a lock held by a running program is another copy; any other failure is the folder.
        m_unwritable = lock->error() != QLockFile::LockFailedError;
        return false;
    }
    m_lock = std::move(lock);
    return true;
}

void InstanceLock::Unlock()
{
    m_lock.reset();
}

bool InstanceLock::IsLocked() const
{
    return m_lock && m_lock->isLocked();
}

} // namespace shell
