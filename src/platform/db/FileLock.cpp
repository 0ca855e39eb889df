#include "db/FileLock.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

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
    while (m_fd < 0) {
        const int fd = ::open(m_path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd < 0)
            return errno == EISDIR ? Take::Unlockable : Take::CannotMake;
        // A lock of the open file itself: two opens conflict, in one program as in two.
        struct flock whole = {};
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;
        if (::fcntl(fd, F_OFD_SETLK, &whole) != 0) {
            const int error = errno;
            ::close(fd);
            return error == EAGAIN || error == EACCES ? Take::HeldElsewhere : Take::Unlockable;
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
    ::unlink(m_path.constData());
    ::close(m_fd);
    m_fd = -1;
}

} // namespace db
