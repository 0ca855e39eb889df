/*
 * Writes time-stamped lines to a daily log file through POSIX calls. WriteTextLog checks the
 * setting, prepares the folder, refreshes the shared G().ServerDateTime and hands a finished line
 * to AppendWhole. One clock reading serves both file name and stamp, so they agree even around
 * midnight.
 */
#include "foundation/TextLog.h"

#include "foundation/Globals.h"
#include "foundation/SharedHelpers.h"
#include "foundation/clsParameters.h"
#include "text/Convert.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace foundation {

void CreateFolder(const QString& path)
{
    // mkdir makes only the last folder of the path; its parent must already exist.
    QDir().mkdir(path);
}

namespace {

[[noreturn]] void RaiseFileError(const QString& what, const QString& path, int error)
{
    throw std::runtime_error((what + QDir::toNativeSeparators(path) + QStringLiteral(": ") +
                              QString::fromLocal8Bit(std::strerror(error)))
                                 .toStdString());
}

// Appends `line` whole or not at all: a write cut short (a full disk) takes back what it wrote,
// so the file never holds a torn line. Errors carry the system's own reason.
void AppendWhole(const QString& path, const QByteArray& line)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        RaiseFileError(QStringLiteral("Cannot open the log file "), path, errno);
    struct stat before = {};
    const bool sized = ::fstat(fd, &before) == 0;
    qsizetype written = 0;
    // Kept apart from errno, which ftruncate and close may overwrite before the error is raised.
    int error = 0;
    while (written < line.size()) {
        const ssize_t n = ::write(fd, line.constData() + written, size_t(line.size() - written));
        // A signal arrived before any byte was written; the same piece is tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so it is reported as a full disk.
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        written += n;
    }
    // Example: a 200-byte file that took 25 bytes of a 60-byte line is cut back to 200. This needs
    // a regular file whose earlier size is known.
    if (error != 0 && written > 0 && sized && S_ISREG(before.st_mode))
        (void)!::ftruncate(fd, before.st_size);
    ::close(fd);
    if (error != 0)
        RaiseFileError(QStringLiteral("Cannot write the log file "), path, error);
}

} // namespace

void WriteTextLog(const QString& text)
{
    if (!Parameters().ActivateWriteToLog())
        return;
    const QString folder = QDir(ProgramFolder()).filePath(QStringLiteral("temp"));
    CreateFolder(folder);

    GetServerDate();
    const QDateTime now = G().ServerDateTime;
    // A slash in the date would be taken as a folder separator in the path.
    const QString fileName =
        QStringLiteral("ERLogs ") + text::FormatDate(now.date()).replace(u'/', u'.') + QStringLiteral(".txt");
    AppendWhole(QDir(folder).filePath(fileName),
                (text + u'(' + text::FormatDateTime(now) + QStringLiteral(")\r\n")).toUtf8());
}

} // namespace foundation
