#include "shell/InstanceLock.h"

#include "db/FileLock.h"

#include <QDir>

namespace shell {

InstanceLock::InstanceLock() = default;

InstanceLock::~InstanceLock() = default;

bool InstanceLock::TryLock(const QString& folder)
{
    m_unwritable = false;
    m_unlockable = false;
    m_reason.clear();
    if (IsLocked())
        return true;
    auto lock = std::make_unique<db::FileLock>(QDir(folder).filePath(LockFileName()));
    switch (lock->TryTake()) {
    case db::FileLock::Take::HeldElsewhere:
        return false;
    case db::FileLock::Take::CannotMake:
        // Only a lock held by a running program is another copy; a file that cannot be made is the folder.
        m_unwritable = true;
        m_reason = lock->Reason();
        return false;
    case db::FileLock::Take::Unlockable:
        // No copy can be told from none: a second copy would run beside the first.
        m_unlockable = true;
        m_reason = lock->Reason();
        return false;
    case db::FileLock::Take::Taken:
        break;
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
    return m_lock != nullptr;
}

} // namespace shell
