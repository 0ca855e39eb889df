#include "shell/InstanceLock.h"

#include "db/FileLock.h"

#include <QDir>

namespace shell {

InstanceLock::InstanceLock() = default;

InstanceLock::~InstanceLock() = default;

bool InstanceLock::TryLock(const QString& folder)
{
    m_unwritable = false;
    if (IsLocked())
        return true;
    auto lock = std::make_unique<db::FileLock>(QDir(folder).filePath(LockFileName()));
    switch (lock->TryTake()) {
    case db::FileLock::Take::HeldElsewhere:
        return false;
    case db::FileLock::Take::CannotMake:
        // Only a lock held by a running program is another copy; a file that cannot be made is the folder.
        m_unwritable = true;
        return false;
    case db::FileLock::Take::Taken:
    case db::FileLock::Take::Unlockable: // no copy can be told from none: the program runs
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
