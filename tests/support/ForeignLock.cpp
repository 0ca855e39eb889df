/*
 * Takes locks on files from outside the program's own connections, so that a test can watch the
 * program meet them. The SQLite hold is a transaction left open on a raw handle from constructor
 * to destructor; the folder hold is a system lock on an open file. Each lasts as long as its
 * object or until it is released.
 */
#include "support/ForeignLock.h"

#include "db/DbError.h"
#include "db/Saves.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

ForeignLock::ForeignLock(const QString& file, Hold hold)
{
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &m_handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the file to hold");
    // A bare BEGIN takes no lock until something is read, so the reading hold also queries
    // sqlite_master.
    const char* take = hold == Hold::Writing      ? "BEGIN IMMEDIATE"
                       : hold == Hold::Committing ? "BEGIN EXCLUSIVE"
                                                  : "BEGIN; SELECT COUNT(*) FROM sqlite_master";
    if (sqlite3_exec(m_handle, take, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(m_handle));
}

ForeignLock::~ForeignLock()
{
    sqlite3_exec(m_handle, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(m_handle);
}

QString DbErrorWhileHeld(const QString& file, ForeignLock::Hold hold, const std::function<void()>& step)
{
    const ForeignLock held(file, hold);
    try {
        step();
    } catch (const db::DbError& e) {
        return e.Description();
    }
    return {};
}

ShortBusyWait::ShortBusyWait(int milliseconds)
{
    db::SetBusyWaitMilliseconds(milliseconds);
}

ShortBusyWait::~ShortBusyWait()
{
    db::SetBusyWaitMilliseconds(db::kBusyWaitMilliseconds);
}

HeldStart::HeldStart(const QString& folder)
{
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(QStringLiteral(".building.lock")));
    m_fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    struct flock whole = {};
    // The zero l_len covers the whole file, and F_OFD_SETLK demands the zero l_pid. Such a lock
    // belongs to this open file, so closing the descriptor ends it.
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (m_fd < 0 || ::fcntl(m_fd, F_OFD_SETLK, &whole) != 0)
        throw std::runtime_error("cannot hold the folder's start");
}

void HeldStart::Release()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}
