#include "db/Connection.h"

#include "db/ConnectionPaths.h"
#include "db/DataFiles.h"
#include "db/DbError.h"
#include "db/Dialect.h"
#include "db/Saves.h"
#include "db/SqliteFunctions.h"
#include "db/StatementCache.h"
#include "db/StatementObserver.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QUuid>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {

// Dates reach SQLite as the ISO text the schema stores.
QVariant ForSqlite(const QVariant& v)
{
    switch (v.typeId()) {
    // An invalid date has no text: it is stored as a null, never as an empty text.
    case QMetaType::QDateTime:
        return v.isNull() || !v.toDateTime().isValid() ? QVariant(QMetaType::fromType<QString>())
                          : QVariant(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    case QMetaType::QDate:
        return v.isNull() || !v.toDate().isValid() ? QVariant(QMetaType::fromType<QString>())
                          : QVariant(v.toDate().toString(QStringLiteral("yyyy-MM-dd")));
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    default:
        return v;
    }
}

QVariant ColumnValue(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, column)),
                                   sqlite3_column_bytes(statement, column)));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>()); // a null, typed as the driver types it
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                                          sqlite3_column_bytes(statement, column)));
    }
}

// Texts that repeat down a column (names, sexes, wards, codes) read as one shared string: a
// report of thousands of rows would otherwise hold thousands of copies of a few names. A column
// whose first rows are mostly new texts (numbers, dates) stops looking.
class RepeatedTexts
{
public:
    QVariant Value(sqlite3_stmt* statement, int column)
    {
        if (m_off || sqlite3_column_type(statement, column) != SQLITE_TEXT)
            return ColumnValue(statement, column);
        const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        const int bytes = sqlite3_column_bytes(statement, column);
        ++m_looked;
        for (const QString& known : m_recent) {
            if (SameAscii(known, utf8, bytes)) {
                ++m_found;
                return QVariant(known);
            }
        }
        if (m_looked == kTrial && m_found < kTrial / 2)
            m_off = true;
        QString text = QString::fromUtf8(utf8, bytes);
        if (!m_off && IsAscii(utf8, bytes)) {
            m_recent[m_next] = text;
            m_next = (m_next + 1) % kKept;
        }
        return QVariant(std::move(text));
    }

private:
    static constexpr int kKept = 8;
    static constexpr int kTrial = 64;

    static bool IsAscii(const char* utf8, int bytes)
    {
        for (int i = 0; i < bytes; ++i) {
            if (static_cast<unsigned char>(utf8[i]) >= 0x80)
                return false;
        }
        return true;
    }

    // `known` holds ASCII only (it is kept only then): equal when the bytes are its letters.
    static bool SameAscii(const QString& known, const char* utf8, int bytes)
    {
        if (known.size() != bytes || known.isNull())
            return false;
        const QChar* letters = known.constData();
        for (int i = 0; i < bytes; ++i) {
            if (letters[i].unicode() != static_cast<unsigned char>(utf8[i]))
                return false;
        }
        return true;
    }

    std::array<QString, kKept> m_recent;
    int m_next = 0;
    int m_looked = 0;
    int m_found = 0;
    bool m_off = false;
};

QString SqliteError(sqlite3* handle)
{
    return QString::fromUtf8(sqlite3_errmsg(handle));
}

bool g_durable = true;
StatementObserver g_observer;
BusyWaitObserver g_busyObserver;
// Waits shown now, on any connection: a statement ends without looking for its own when none is.
std::atomic<int> g_waitsShown{0};
// The NoLockWait guards alive on this thread, and whether a statement gave up under them.
thread_local int t_noLockWait = 0;
thread_local bool t_lockMet = false;

// Tells the user interface that a wait has begun or ended; a failing callback never fails the
// statement.
void TellBusyWait(bool waiting)
{
    if (!g_busyObserver)
        return;
    try {
        g_busyObserver(waiting);
    } catch (...) {
        // Showing the wait is a courtesy: the statement goes on either way.
    }
}

// The journal every data file keeps: a rollback journal, under which SQLite commits a
// transaction over several attached files through one super-journal, all or nothing.
constexpr char kJournalMode[] = "delete";

// The first bytes of every SQLite database file.
constexpr char kSqliteHeader[] = "SQLite format 3";

// True when the file at `path` holds something other than a database: a torn or foreign
// header. An empty file is a database SQLite would fill anew; the start-up checks tell that.
bool NotADatabase(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return false;
    return file.read(sizeof kSqliteHeader) != QByteArray(kSqliteHeader, sizeof kSqliteHeader);
}

// Creates a missing data file empty for the owner only: SQLite would create it readable by
// every local account, and its journal files take the file's own permissions.
void CreateOwnerOnly(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd >= 0)
        ::close(fd);
}

} // namespace

// The files of each open embedded connection as they were opened, and the message once one of
// them has gone. Kept beside the connections rather than in them: only this file needs it.
QHash<const Connection*, FileWatch>& Watches()
{
    static QHash<const Connection*, FileWatch> watches;
    return watches;
}

namespace {

enum class Checked
{
    Whole,      // every file passes
    Damaged,    // a file fails the check
    Unreadable, // the check itself met a failing disk
};

// True when the system failed an operation on one of the connection's files (SQLite's layer
// keeps the last error of each): a read that fails with EIO comes back from SQLite as a damaged
// file.
bool DiskFailed(sqlite3* handle)
{
    for (const QString& name : QStringList{QStringLiteral("main")} + AttachedDatabases()) {
        int lastErrno = 0;
        if (sqlite3_file_control(handle, name.toUtf8().constData(), SQLITE_FCNTL_LAST_ERRNO, &lastErrno) == SQLITE_OK &&
            lastErrno != 0)
            return true;
    }
    return false;
}

// SQLite's quick check of every file of the connection, stopping at the first fault; `diskError`
// receives SQLite's message when a read fails.
Checked QuickCheck(sqlite3* handle, QString& diskError)
{
    for (const QString& name : QStringList{QStringLiteral("main")} + AttachedDatabases()) {
        const QByteArray sql = (QStringLiteral("PRAGMA ") + name + QStringLiteral(".quick_check(1)")).toUtf8();
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &statement, nullptr);
        QString result;
        if (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW)
            result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        const int code = sqlite3_errcode(handle) & 0xff;
        if (code == SQLITE_IOERR)
            diskError = SqliteError(handle);
        sqlite3_finalize(statement);
        if (code == SQLITE_IOERR)
            return Checked::Unreadable;
        if (result != u"ok")
            return Checked::Damaged;
    }
    return Checked::Whole;
}

// The connection's files that SQLite holds read-only or whose last operation the system refused.
QStringList FilesRefusingWrites(sqlite3* handle, const QString& folder)
{
    const QStringList names = QStringList{QStringLiteral("main")} + AttachedDatabases();
    const QStringList files = EmbeddedFiles(folder);
    QStringList refusing;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QByteArray name = names.at(i).toUtf8();
        int lastErrno = 0;
        const bool failed =
            sqlite3_file_control(handle, name.constData(), SQLITE_FCNTL_LAST_ERRNO, &lastErrno) == SQLITE_OK &&
            lastErrno != 0;
        if (sqlite3_db_readonly(handle, name.constData()) == 1 || failed)
            refusing << QDir::toNativeSeparators(files.at(i));
    }
    return refusing;
}

} // namespace

// SQLite's message for the last failure; a file that is not a database is named. SQLite tells a
// read that fails with EIO as a damaged file ("database disk image is malformed"), though the file
// is whole: a report of damage after a failing disk in the same save, while the system reports a
// failed operation on a file, or while every file passes the quick check, gives the disk's error,
// so that nobody restores a database that is sound.
QString SqliteFailure(sqlite3* handle, const Connection& conn)
{
    QString message = SqliteError(handle);
    const int code = sqlite3_errcode(handle) & 0xff;
    if ((code == SQLITE_BUSY || code == SQLITE_LOCKED) && t_noLockWait > 0)
        t_lockMet = true;
    const auto watch = Watches().find(&conn);
    if (watch != Watches().end()) {
        const bool writeRefused = code == SQLITE_READONLY || code == SQLITE_IOERR || code == SQLITE_FULL ||
                                  code == SQLITE_CANTOPEN || code == SQLITE_PERM;
        watch->refusingWrites = writeRefused ? FilesRefusingWrites(handle, watch->folder) : QStringList();
    }
    if (code == SQLITE_IOERR && watch != Watches().end() && conn.InTransaction())
        watch->diskError = message;
    if (code != SQLITE_NOTADB && code != SQLITE_CORRUPT)
        return message;
    if (watch != Watches().end() && !watch->diskError.isEmpty())
        return watch->diskError;
    if (DiskFailed(handle))
        return QString::fromUtf8(sqlite3_errstr(SQLITE_IOERR));
    QString diskError;
    switch (QuickCheck(handle, diskError)) {
    case Checked::Unreadable:
        return diskError;
    case Checked::Whole:
        return QString::fromUtf8(sqlite3_errstr(SQLITE_IOERR));
    case Checked::Damaged:
        break;
    }
    QStringList damaged;
    for (const QString& file : EmbeddedFiles(Watches().value(&conn).folder)) {
        if (NotADatabase(file))
            damaged << QDir::toNativeSeparators(file);
    }
    if (!damaged.isEmpty())
        message += QStringLiteral(": ") + damaged.join(QStringLiteral(", "));
    return message;
}

void ForgetDiskError(const Connection& conn)
{
    if (const auto watch = Watches().find(&conn); watch != Watches().end())
        watch->diskError.clear();
}

// The wait of one embedded connection for another program's lock: SQLite asks again and again
// while the lock is held; the wait ends after BusyWaitMilliseconds(). A wait longer than a blink
// is shown until the statement ends.
struct BusyWait
{
    std::chrono::steady_clock::time_point since;
    bool shown = false;

    static int Handler(void* data, int count)
    {
        if (t_noLockWait > 0) {
            t_lockMet = true;
            return 0;
        }
        auto* wait = static_cast<BusyWait*>(data);
        const auto now = std::chrono::steady_clock::now();
        if (count == 0)
            wait->since = now;
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(now - wait->since).count();
        const int limit = BusyWaitMilliseconds();
        if (waited >= limit)
            return 0;
        if (!wait->shown && waited >= kShownAfterMilliseconds) {
            wait->shown = true;
            ++g_waitsShown;
            TellBusyWait(true);
        }
        // Short naps first: most waits are another program's commit of a few milliseconds.
        static constexpr std::array<int, 8> kNaps{1, 2, 5, 10, 15, 20, 25, 50};
        const int nap = kNaps[std::min<size_t>(size_t(count), kNaps.size() - 1)];
        sqlite3_sleep(int(std::min<qint64>(nap, limit - waited)));
        return 1;
    }

    // The statement is over: a wait that was shown is taken down.
    void End()
    {
        if (shown) {
            shown = false;
            --g_waitsShown;
            TellBusyWait(false);
        }
    }

    static constexpr int kShownAfterMilliseconds = 300;
};

namespace {

bool LockRefused(sqlite3* handle)
{
    const int code = handle ? sqlite3_errcode(handle) & 0xff : SQLITE_OK;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// Another program kept its lock past the wait: the user is told so in her own words (a read's
// or a save's), and which file, where this program holds no lock that would hide it.
DbError HeldError(const DbError& e, sqlite3* handle, const Connection& conn, bool reading = false)
{
    const bool ownLocks = sqlite3_get_autocommit(handle) == 0;
    const QString file =
        ownLocks || t_noLockWait > 0 ? QString() : FileHeldElsewhere(Watches().value(&conn).folder, reading);
    return DbError(reading ? HeldFromReadingText(file) : HeldElsewhereText(file), e.Number()).MarkHeld(file);
}

// A write the disk had no room for: the user is told which data folder is full, that nothing was
// saved, and to try again once space is freed; SQLite's words stay its reason.
bool DiskFull(sqlite3* handle)
{
    return handle && (sqlite3_errcode(handle) & 0xff) == SQLITE_FULL;
}

DbError DiskFullError(const DbError& e, const Connection& conn)
{
    return DbError(DiskFullText(Watches().value(&conn).folder), e.Number()).MarkReason(e.Description());
}

// The error of a statement outside a transaction (a save of its own, or a read): one that gave up
// waiting for another program's lock says so, a read as a read; a save the disk had no room for
// says so; a check that gives way at once to a lock is left as it is, for its caller tells nothing.
DbError OwnStatementFailed(const DbError& e, sqlite3* handle, const Connection& conn, bool reading)
{
    if (e.Held() || t_noLockWait > 0 || !DataFilesLost(conn).isEmpty())
        return e;
    if (!reading && DiskFull(handle))
        return DiskFullError(e, conn);
    if (!LockRefused(handle))
        return e;
    return HeldError(e, handle, conn, reading);
}

// Whether a failed statement is a read of the program's own: its first word, and SQLite's own
// account where it got as far as preparing it (`readOnly` below 0 when it did not; a WITH may
// write). BEGIN, which SQLite counts as reading, opens a save; a procedure's statement is the
// procedure's, which may be a save that reads before it writes.
bool OnlyReads(const QString& sql, int readOnly)
{
    static const QRegularExpression read(QStringLiteral("^\\s*(SELECT|WITH)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    return readOnly != 0 && !RunningProcedure() && read.match(sql).hasMatch();
}

} // namespace

// The error of a save undone because of `e`: its text says so.
DbError NotSaved(const DbError& e, sqlite3* handle, const Connection& conn)
{
    if (e.Held() || !e.Reason().isEmpty() || e.Description().startsWith(NotSavedText(QString())))
        return e; // told already
    if (LockRefused(handle))
        return HeldError(e, handle, conn);
    if (DiskFull(handle))
        return DiskFullError(e, conn);
    return DbError(NotSavedText(e.Description()), e.Number());
}

void Connection::SetEmbeddedDurability(bool durable)
{
    g_durable = durable;
}

void SetStatementObserver(StatementObserver observer)
{
    g_observer = std::move(observer);
}

void ObserveStatement(const QString& sql)
{
    if (g_observer)
        g_observer(sql, {});
}

namespace {
std::atomic<int> g_busyWaitMilliseconds{kBusyWaitMilliseconds};
} // namespace

int BusyWaitMilliseconds()
{
    return g_busyWaitMilliseconds.load();
}

void SetBusyWaitMilliseconds(int milliseconds)
{
    g_busyWaitMilliseconds = milliseconds;
}

void SetBusyWaitObserver(BusyWaitObserver observer)
{
    g_busyObserver = std::move(observer);
}

NoLockWait::NoLockWait()
    : m_outerMet(t_lockMet)
{
    ++t_noLockWait;
    t_lockMet = false;
}

NoLockWait::~NoLockWait()
{
    --t_noLockWait;
    t_lockMet = m_outerMet || t_lockMet;
}

bool NoLockWait::LockMet() const
{
    return t_lockMet;
}

QStringList EmbeddedFiles(const QString& folder)
{
    const QDir dir(folder);
    QStringList files{dir.filePath(QStringLiteral("STATION.db"))};
    for (const QString& name : AttachedDatabases())
        files << dir.filePath(name + QStringLiteral(".db"));
    return files;
}

namespace {

// Every file on the rollback journal. A file an earlier version left in write-ahead-log mode
// changes only when no other program has it open: it is asked for a while, then the start is
// refused with the reason.
void SetJournals(Connection& conn, const QStringList& files)
{
    const QStringList names = QStringList{QStringLiteral("main")} + AttachedDatabases();
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString pragma = QStringLiteral("PRAGMA ") + names.at(i) + QStringLiteral(".journal_mode=") +
                               QString::fromLatin1(kJournalMode);
        QString mode;
        QString reason;
        for (int attempt = 0; attempt < 50; ++attempt) {
            try {
                mode = conn.open(pragma).Value(0).toString().toLower();
                reason.clear();
            } catch (const DbError& e) {
                reason = e.Description();
            }
            if (mode == QLatin1String(kJournalMode))
                break;
            sqlite3_sleep(100);
        }
        if (mode != QLatin1String(kJournalMode))
            throw DbError(QStringLiteral("The data file ") + QDir::toNativeSeparators(files.at(i)) +
                          QStringLiteral(" is still open in another program of an earlier version (") +
                          (reason.isEmpty() ? mode : reason) +
                          QStringLiteral("). Close the program on every workstation, then start it again."));
    }
}

} // namespace

// Every file keeps a rollback journal, so that a transaction over several files commits whole or
// not at all (SQLite's super-journal); a folder left in write-ahead-log mode by an earlier version
// is switched here. A statement that meets another program's lock waits for it (BusyWait).
std::unique_ptr<Connection> Connection::OpenEmbedded(const QString& folder)
{
    const EmbeddedOnly own; // attaching the files and setting them up
    std::unique_ptr<Connection> conn(new Connection(Kind::Embedded, QUuid::createUuid().toString()));
    conn->m_sqliteDialect = true;
    Watches()[conn.get()].folder = folder;
    if (!QDir(folder).exists()) {
        if (!QDir().mkpath(folder))
            throw DbError(QStringLiteral("Cannot create the database folder ") + folder + u'.');
        // The files hold the access-code hashes among the patients' records: the owner's only.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QDir dir(folder);
    const QStringList files = EmbeddedFiles(folder);
    for (const QString& file : files)
        CreateOwnerOnly(file);
    const QByteArray station = QDir::toNativeSeparators(files.first()).toUtf8();
    sqlite3* handle = nullptr;
    // A connection is used by the one thread that opened it: SQLite's lock around every call (three
    // for each value of a row read) is left out, which a list of thousands of rows notices.
    const int rc = sqlite3_open_v2(
        station.constData(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = handle ? SqliteError(handle) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(handle);
        throw DbError(message + QStringLiteral(": ") + QDir::toNativeSeparators(files.first()));
    }
    conn->m_sqlite = handle;
    conn->m_statements = std::make_unique<StatementCache>(handle);
    const auto busy = std::make_shared<BusyWait>();
    Watches()[conn.get()].busy = busy;
    sqlite3_busy_handler(handle, &BusyWait::Handler, busy.get());
    RegisterSqliteFunctions(handle);
    conn->m_databaseName = QStringLiteral("STATION");
    conn->m_serverName = QStringLiteral("(embedded)");
    for (const QString& name : AttachedDatabases()) {
        conn->execute(QStringLiteral("ATTACH DATABASE ? AS ") + name, {dir.filePath(name + QStringLiteral(".db"))});
    }
    SetJournals(*conn, files);
    conn->execute(QStringLiteral("PRAGMA foreign_keys=ON"));
    // Page cache and memory mapping of every file, chosen by the patient list's measurement:
    // SQLite's 2 MB cache re-read the census pages from the system at every load.
    for (const QString& name : QStringList{QStringLiteral("main")} + AttachedDatabases()) {
        conn->execute(QStringLiteral("PRAGMA ") + name + QStringLiteral(".cache_size=") +
                      QString::number(-kEmbeddedCacheKiB));
        conn->open(QStringLiteral("PRAGMA ") + name + QStringLiteral(".mmap_size=") +
                   QString::number(kEmbeddedMapBytes));
    }
    // Each file as it was opened: a file removed or put in its place later is noticed.
    for (const QString& file : files) {
        struct stat st = {};
        if (::stat(QFile::encodeName(file).constData(), &st) != 0)
            throw DbError(QStringLiteral("The data file ") + QDir::toNativeSeparators(file) +
                          QStringLiteral(" cannot be read."));
        Watches()[conn.get()].files.push_back(DataFile{file, quint64(st.st_dev), quint64(st.st_ino)});
    }
    // FULL: every journal and the super-journal reach the disk before the files are written.
    for (const QString& name : QStringList{QStringLiteral("main")} + AttachedDatabases())
        conn->execute(QStringLiteral("PRAGMA ") + name + QStringLiteral(".synchronous=") +
                      (g_durable ? QStringLiteral("FULL") : QStringLiteral("OFF")));
    return conn;
}

void CheckDataFiles(Connection& conn)
{
    if (!conn.IsOpen())
        throw DbError(QStringLiteral("Operation is not allowed when the object is closed."));
    const auto it = Watches().find(&conn);
    if (it == Watches().end())
        return; // a server's files are the server's business
    if (!it->lost.isEmpty())
        throw DbError(it->lost);
    for (const DataFile& file : std::as_const(it->files)) {
        struct stat st = {};
        const bool gone = ::stat(QFile::encodeName(file.path).constData(), &st) != 0;
        if (!gone && quint64(st.st_dev) == file.device && quint64(st.st_ino) == file.inode)
            continue;
        it->lost = QStringLiteral("The data file ") + QDir::toNativeSeparators(file.path) +
                   (gone ? QStringLiteral(" has been removed") : QStringLiteral(" has been replaced")) +
                   QStringLiteral(" while the program was running. Nothing more can be saved: close the "
                                  "program and notify your IT department.");
        throw DbError(it->lost);
    }
}

QString DataFilesLost(const Connection& conn)
{
    return Watches().value(&conn).lost;
}

QStringList FilesRefusingWrites(const Connection& conn)
{
    return Watches().value(&conn).refusingWrites;
}

// Each file is asked on a connection of its own that does not wait: first for the write lock
// (refused while another program writes or commits), then for the whole file (refused while
// another program only reads it).
QString FileHeldElsewhere(const QString& folder, bool reading)
{
    if (folder.isEmpty())
        return {};
    const QStringList files = EmbeddedFiles(folder);
    // A read is refused only by a file another program commits: that one is asked for first.
    std::vector<const char*> asks{"BEGIN IMMEDIATE", "BEGIN EXCLUSIVE"};
    if (reading)
        asks.insert(asks.begin(), "BEGIN; SELECT COUNT(*) FROM sqlite_master");
    for (const char* begin : asks) {
        for (const QString& file : files) {
            sqlite3* probe = nullptr;
            const QByteArray path = QFile::encodeName(file);
            if (sqlite3_open_v2(path.constData(), &probe, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
                SQLITE_OK) {
                sqlite3_close_v2(probe);
                continue;
            }
            const bool refused = (sqlite3_exec(probe, begin, nullptr, nullptr, nullptr) & 0xff) == SQLITE_BUSY;
            if (!refused)
                sqlite3_exec(probe, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close_v2(probe);
            if (refused)
                return file;
        }
    }
    return {};
}

// The embedded database goes straight through SQLite, reads and writes alike: the driver
// layer's copying of every value cost several times the statement itself. Values come out as
// whole numbers, doubles, text or bytes; a null typed as text.
int Connection::RunSqlite(const QString& sql, const Params& params, Recordset* rows, FirstValue* first)
{
    CheckOpen();
    // A wait for another program's lock that was shown ends with the statement.
    const auto endWait = qScopeGuard([this] {
        if (g_waitsShown.load(std::memory_order_relaxed) == 0)
            return;
        if (const auto it = Watches().constFind(this); it != Watches().constEnd() && it->busy)
            it->busy->End();
    });
    int readOnly = -1; // SQLite's account, once prepared
    const auto run = [&]() -> int {
        const StatementCache::Lease lease = m_statements->Get(sql, *this); // rewritten only when first prepared
        sqlite3_stmt* statement = lease.statement;
        if (!statement)
            return 0;
        readOnly = sqlite3_stmt_readonly(statement);
        const auto release = qScopeGuard([&] { StatementCache::Release(lease); });
        for (int i = 0; i < params.size(); ++i)
            BindSqliteValue(statement, i + 1, ForSqlite(params.at(i)));
        if (g_observer) {
            Params bound;
            bound.reserve(params.size());
            for (const QVariant& p : params)
                bound << ForSqlite(p);
            g_observer(Translate(sql), bound);
        }
        const int columns = sqlite3_column_count(statement);
        QVector<QVariantList> found;
        std::vector<RepeatedTexts> texts; // from the second row on: most reads return one row
        int step = SQLITE_ROW;
        if (first)
            first->column = columns > 0;
        while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
            if (first && !first->found && columns > 0) {
                first->value = ColumnValue(statement, 0);
                first->found = true;
            }
            if (!rows)
                continue;
            QVariantList row;
            row.reserve(columns);
            if (found.isEmpty()) {
                for (int c = 0; c < columns; ++c)
                    row << ColumnValue(statement, c);
            } else {
                if (texts.empty())
                    texts.resize(static_cast<size_t>(columns));
                for (int c = 0; c < columns; ++c)
                    row << texts[static_cast<size_t>(c)].Value(statement, c);
            }
            found.push_back(std::move(row));
        }
        if (step != SQLITE_DONE)
            throw DbError(SqliteFailure(m_sqlite, *this));
        if (rows && columns > 0)
            *rows = Recordset(StatementCache::Names(lease), std::move(found));
        return sqlite3_changes(m_sqlite);
    };
    if (m_transactionDepth == 0) {
        try {
            return run();
        } catch (const DbError& e) {
            throw OwnStatementFailed(e, m_sqlite, *this, OnlyReads(sql, readOnly));
        }
    }
    // Inside a save every failure undoes the whole save: the message says so.
    try {
        return run();
    } catch (const DbError& e) {
        if (!DataFilesLost(*this).isEmpty())
            throw;
        throw NotSaved(e, m_sqlite, *this);
    }
}

} // namespace db
