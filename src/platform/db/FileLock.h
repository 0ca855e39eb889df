#pragma once

#include <QByteArray>
#include <QString>

namespace db {

// A lock on one file of a folder, held by the system for the running program that took it: the
// system lets it go when that program ends, however it ends (a kill, a power cut), so a file left
// behind holds nothing, whatever it holds (nothing at all, the number of a program long gone or
// of another one that runs). Only a running program that holds the lock holds it. The holder
// removes the file when it lets go; one who took the lock on a file removed meanwhile takes it
// again on the file of that name. A folder standing where the file goes is locked as it stands
// (and left there): two programs cannot both hold it.
class FileLock
{
public:
    enum class Take
    {
        Taken,         // the lock is this program's now (again, when it was already)
        HeldElsewhere, // another running program holds it
        CannotMake,    // nothing stands there and the folder refuses the file (no right, a
                       // read-only disk, no such folder)
        Unlockable,    // what stands there cannot be locked (a socket, a file the program may not
                       // open, a file system that keeps no locks): nothing can say whether
                       // another program runs; Reason() says why
    };

    explicit FileLock(const QString& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    Take TryTake();
    bool Held() const { return m_fd >= 0; }
    // Why the last TryTake could not make or lock the file, as the system says it.
    QString Reason() const { return m_reason; }
    // Lets the lock go and removes its file.
    void Release();

private:
    QByteArray m_path;
    int m_fd = -1;
    QString m_reason;
};

} // namespace db
