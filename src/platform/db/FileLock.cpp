#include "db/FileLock.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

FileLock::FileLock(const QString& path)
    : m_path(QFile::encodeName(path))
{
}

FileLock::~FileLock()
{
    Release();
}

FileLock::Take FileLock::TryTake()
{
    m_reason.clear();
    while (m_fd < 0) {
        int fd = ::open(m_path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
        // A folder of that name is opened as a folder (for reading: no folder opens for writing).
        const bool folder = fd < 0 && errno == EISDIR;
        if (folder)
            fd = ::open(m_path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            const int error = errno;
            m_reason = SystemReason(error);
            struct stat standing = {};
            // Nothing there, or a disk that takes no writes: the folder refuses the file.
            if (error == EROFS || ::lstat(m_path.constData(), &standing) != 0)
                return Take::CannotMake;
            return Take::Unlockable;
        }
        if (folder) {
            // A folder takes no lock of a range (that needs it open for writing): the lock of the
            // whole of it, which two opens hold apart in the same way.
            if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
                const int error = errno;
                ::close(fd);
                if (error == EWOULDBLOCK)
                    return Take::HeldElsewhere;
                m_reason = SystemReason(error);
                return Take::Unlockable;
            }
        } else {
            // A lock of the open file itself: two opens conflict, in one program as in two.
            struct flock whole = {};
            whole.l_type = F_WRLCK;
            whole.l_whence = SEEK_SET;
            if (::fcntl(fd, F_OFD_SETLK, &whole) != 0) {
                const int error = errno;
                ::close(fd);
                if (error == EAGAIN || error == EACCES)
                    return Take::HeldElsewhere;
                m_reason = SystemReason(error);
                return Take::Unlockable;
            }
        }
        struct stat held = {};
        struct stat named = {};
        if (::fstat(fd, &held) == 0 && ::stat(m_path.constData(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino)
            m_fd = fd;
        else
            ::close(fd); // its holder was done and removed it: the lock is taken on the file anew
    }
    return Take::Taken;
}

void FileLock::Release()
{
    if (m_fd < 0)
        return;
    ::unlink(m_path.constData()); // a folder standing there stays
    ::close(m_fd);
    m_fd = -1;
}

} // namespace db
