#include "suite/db/EmbeddedDatabase.h"

#include "db/DataFiles.h"
#include "db/DbError.h"
#include "db/Dialect.h"
#include "db/FileLock.h"
#include "db/Saves.h"
#include "suite/db/Procedures.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <QThread>
#include <QTimeZone>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace suite {

namespace {

// The reason of `e` to put in parentheses inside a sentence: without the stop it may end with.
QString Parenthesised(const db::DbError& e)
{
    QString reason = db::ReasonOf(e).trimmed();
    while (reason.endsWith(u'.'))
        reason.chop(1);
    return QStringLiteral(" (") + reason + u')';
}

QStringList Scripts(const QString& folder)
{
    QDir dir(QStringLiteral(":/suite/db/") + folder);
    QStringList names = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    return names;
}

QString ReadScript(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw db::DbError(QStringLiteral("Cannot read the database script ") + path + u'.');
    return QString::fromUtf8(f.readAll());
}

void EnsureVersionTable(db::Connection& conn)
{
    conn.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS main.tbSchemaScripts (Name TEXT PRIMARY KEY, "
                                "AppliedOn TEXT)"));
}

// One demo time: `args` are the modifiers after 'now' ('localtime', 'start of day', '-3 days',
// '+90 minutes'), read as the embedded database reads them, from the load time. A time counted
// from the start of a day that falls today is drawn into the part of today already gone, in
// proportion (today's demo traffic keeps its order and lies wholly before the load, whatever the
// hour); a time on a later day (a booking, a follow-up) and one marked 'as planned' (today's
// bookings) are left where they are.
QDateTime DemoTime(const QStringList& args, const QDateTime& loadTime)
{
    static const QRegularExpression offset(QStringLiteral(R"(^([+-]\d+)\s+(day|hour|minute|second)s?$)"));
    const QDateTime localNow(loadTime.toLocalTime().date(), loadTime.toLocalTime().time(), QTimeZone::utc());
    QDateTime t(loadTime.toUTC().date(), loadTime.toUTC().time(), QTimeZone::utc());
    bool fromDayStart = false;
    bool planned = false;
    for (const QString& arg : args) {
        const QRegularExpressionMatch m = offset.match(arg);
        if (arg == u"as planned") {
            planned = true;
        } else if (arg == u"localtime") {
            t = localNow;
        } else if (arg == u"start of day") {
            t = QDateTime(t.date(), QTime(0, 0), QTimeZone::utc());
            fromDayStart = true;
        } else if (m.hasMatch()) {
            const qint64 n = m.captured(1).toLongLong();
            const QString unit = m.captured(2);
            t = unit == u"day"      ? t.addDays(n)
                : unit == u"hour"   ? t.addSecs(n * 3600)
                : unit == u"minute" ? t.addSecs(n * 60)
                                    : t.addSecs(n);
        } else {
            throw db::DbError(QStringLiteral("The demo time modifier '") + arg + QStringLiteral("' is not known."));
        }
    }
    const QDateTime today(localNow.date(), QTime(0, 0), QTimeZone::utc());
    if (fromDayStart && !planned && t >= today && t < today.addDays(1)) {
        const qint64 gone = today.secsTo(localNow);
        t = today.addSecs(today.secsTo(t) * gone / (24 * 3600));
    }
    return t;
}

// The demo's times count back from the moment the demo is loaded: every datetime('now', ...),
// date('now', ...) and strftime(format, 'now', ...) of a demo script becomes the literal it
// stands for at `loadTime` (see DemoTime), so that one load reads one clock (a test's fixed one
// included).
QString DemoTimes(const QString& script, const QDateTime& loadTime)
{
    static const QRegularExpression call(
        QStringLiteral(R"(\b(datetime|date|strftime)\(\s*(?:'([^']*)'\s*,\s*)?'now'((?:\s*,\s*'[^']*')*)\s*\))"));
    static const QRegularExpression arg(QStringLiteral(R"('([^']*)')"));
    QString out;
    qsizetype from = 0;
    for (auto it = call.globalMatch(script); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QStringList args;
        for (auto a = arg.globalMatch(m.captured(3)); a.hasNext();)
            args << a.next().captured(1);
        const QDateTime t = DemoTime(args, loadTime);
        QString text;
        if (m.captured(1) == u"datetime") {
            text = t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        } else if (m.captured(1) == u"date") {
            text = t.toString(QStringLiteral("yyyy-MM-dd"));
        } else {
            QString format = m.captured(2);
            format.replace(QStringLiteral("%m"), QStringLiteral("MM"))
                .replace(QStringLiteral("%d"), QStringLiteral("dd"))
                .replace(QStringLiteral("%Y"), QStringLiteral("yyyy"))
                .replace(QStringLiteral("%H"), QStringLiteral("HH"))
                .replace(QStringLiteral("%I"), QStringLiteral("hh"))
                .replace(QStringLiteral("%M"), QStringLiteral("mm"))
                .replace(QStringLiteral("%S"), QStringLiteral("ss"))
                .replace(QStringLiteral("%p"), QStringLiteral("AP"));
            text = t.toString(format);
        }
        out += QStringView(script).mid(from, m.capturedStart() - from);
        out += u'\'' + text + u'\'';
        from = m.capturedEnd();
    }
    out += QStringView(script).mid(from);
    return out;
}

// The statements of a script: separated by ";" at a line end, "--" comments left out.
QStringList Statements(const QString& script)
{
    static const QRegularExpression comment(QStringLiteral("--[^\\n]*"));
    static const QRegularExpression endOfStatement(QStringLiteral(";\\s*(\\r?\\n|$)"));
    QString body = script;
    body.remove(comment);
    QStringList statements;
    for (const QString& statement : body.split(endOfStatement, Qt::SkipEmptyParts)) {
        if (!statement.trimmed().isEmpty())
            statements << statement.trimmed();
    }
    return statements;
}

bool HasColumn(db::Connection& conn, const QString& database, const QString& table, const QString& column)
{
    return !conn.open(QStringLiteral("SELECT name FROM pragma_table_info(?, ?) WHERE name = ? COLLATE SQLTEXT"),
                      {table, db::SchemaOf(database), column})
                .IsEmpty();
}

// An index the schema scripts leave in a database: where, on which table, and the statement that
// makes it.
struct SchemaIndex
{
    QString database; // as the script names it
    QString schema;
    QString name;
    QString table;
    QString statement;
};

// Every index the schema scripts leave, in its last form: one dropped and made anew by a later
// script counts as made there.
const QList<SchemaIndex>& SchemaIndexes()
{
    static const QList<SchemaIndex> indexes = [] {
        static const QRegularExpression create(
            QStringLiteral(R"(^CREATE\s+(?:UNIQUE\s+)?INDEX\s+(?:IF\s+NOT\s+EXISTS\s+)?(\w+)\.\.(\w+)\s+ON\s+(\w+))"),
            QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression drop(QStringLiteral(R"(^DROP\s+INDEX\s+(?:IF\s+EXISTS\s+)?(\w+)\.\.(\w+))"),
                                             QRegularExpression::CaseInsensitiveOption);
        QList<SchemaIndex> found;
        const auto forget = [&found](const QString& schema, const QString& name) {
            found.removeIf([&](const SchemaIndex& index) {
                return index.schema == schema && index.name.compare(name, Qt::CaseInsensitive) == 0;
            });
        };
        for (const QString& name : Scripts(QStringLiteral("schema"))) {
            for (const QString& statement : Statements(ReadScript(QStringLiteral(":/suite/db/schema/") + name))) {
                if (const QRegularExpressionMatch m = create.match(statement); m.hasMatch()) {
                    const QString schema = db::SchemaOf(m.captured(1));
                    forget(schema, m.captured(2));
                    found.append({m.captured(1), schema, m.captured(2), m.captured(3), statement});
                } else if (const QRegularExpressionMatch d = drop.match(statement); d.hasMatch()) {
                    forget(db::SchemaOf(d.captured(1)), d.captured(2));
                }
            }
        }
        return found;
    }();
    return indexes;
}

// Every index the schema makes is there, whatever file was put back from a backup made before
// its script: the statements that name an index fail without it, and the others read whole
// tables. What is missing is made (on a table the file has); a whole database takes no write
// lock.
void EnsureIndexes(db::Connection& conn)
{
    const db::EmbeddedOnly own;
    QSet<QString> present; // "schema.name", lower case
    for (const QString& schema : QStringList{QStringLiteral("main")} + db::AttachedDatabases()) {
        const db::Recordset rs = conn.open(QStringLiteral("SELECT name FROM ") + schema +
                                           QStringLiteral(".sqlite_master WHERE type IN ('index', 'table')"));
        for (const QVariantList& row : rs.Rows())
            present.insert((schema + u'.' + row.at(0).toString()).toLower());
    }
    QList<SchemaIndex> missing;
    for (const SchemaIndex& index : SchemaIndexes()) {
        if (!present.contains((index.schema + u'.' + index.name).toLower()) &&
            present.contains((index.schema + u'.' + index.table).toLower()))
            missing << index;
    }
    if (missing.isEmpty())
        return;
    db::TransactionGuard tx(conn);
    for (const SchemaIndex& index : missing) {
        try {
            conn.execute(index.statement);
        } catch (const db::DbError& e) {
            if (e.Held())
                throw;
            throw db::DbError(QStringLiteral("The index ") + index.name + QStringLiteral(" of the ") +
                              index.database +
                              QStringLiteral(" database cannot be made") + Parenthesised(e) +
                              QStringLiteral(". The program cannot start. Please notify your IT department."));
        }
    }
    tx.Commit();
}

// Every file has its record of the demo scripts it has had, whatever file was put back from a
// backup made before the record: a demo script asks each file's record. A missing record is made
// as its schema script made it, taking what STATION knows.
void EnsureDemoRecords(db::Connection& conn)
{
    const db::EmbeddedOnly own;
    static const QString key = QStringLiteral("schema/190_demo_records.sql");
    QStringList missing;
    for (const QString& schema : db::AttachedDatabases()) {
        if (conn.open(QStringLiteral("SELECT name FROM ") + schema +
                      QStringLiteral(".sqlite_master WHERE type = 'table' AND name = 'tbDemoScripts'"))
                .IsEmpty())
            missing << schema;
    }
    if (missing.isEmpty())
        return;
    static const QRegularExpression record(QStringLiteral(R"((\w+)\.\.tbDemoScripts)"));
    QString script;
    for (const QString& statement : Statements(ReadScript(QStringLiteral(":/suite/db/") + key))) {
        const QRegularExpressionMatch m = record.match(statement);
        if (m.hasMatch() && missing.contains(db::SchemaOf(m.captured(1))))
            script += statement + QStringLiteral(";\n");
    }
    db::TransactionGuard tx(conn);
    RunScript(conn, script, key);
    tx.Commit();
}

// The columns of each key of a table: its primary key and every unique index, by name.
QList<QStringList> KeysOf(db::Connection& conn, const QString& schema, const QString& table)
{
    QList<QStringList> keys;
    QStringList primary;
    const db::Recordset columns =
        conn.open(QStringLiteral("SELECT name FROM pragma_table_info(?, ?) WHERE pk > 0 ORDER BY pk"), {table, schema});
    for (const QVariantList& row : columns.Rows())
        primary << row.at(0).toString();
    if (!primary.isEmpty())
        keys << primary;
    const db::Recordset indexes =
        conn.open(QStringLiteral("SELECT name FROM pragma_index_list(?, ?) WHERE \"unique\" = 1"), {table, schema});
    for (const QVariantList& index : indexes.Rows()) {
        QStringList key;
        const db::Recordset parts = conn.open(QStringLiteral("SELECT name FROM pragma_index_info(?, ?) ORDER BY seqno"),
                                              {index.at(0).toString(), schema});
        for (const QVariantList& part : parts.Rows())
            key << part.at(0).toString();
        if (!key.isEmpty() && !key.contains(QString())) // an index on an expression keys no column
            keys << key;
    }
    return keys;
}

// A demo row goes in only where its key is absent: the rows the statement gives are gathered
// aside, and only those that no row of the table matches on one of its keys (among the columns
// given) go in. Returns false, having done nothing, for a table with no such key.
bool InsertAbsentRows(db::Connection& conn,
                      const QString& database,
                      const QString& table,
                      const QString& columnList,
                      const QString& rows,
                      bool orIgnore)
{
    const QString schema = db::SchemaOf(database);
    const QString target = schema + u'.' + table;
    QStringList given;
    for (const QString& column : columnList.split(u','))
        given << column.trimmed();
    const auto isGiven = [&given](const QString& column) { return given.contains(column, Qt::CaseInsensitive); };
    QStringList absent;
    for (const QStringList& key : KeysOf(conn, schema, table)) {
        if (!std::all_of(key.begin(), key.end(), isGiven))
            continue;
        QStringList same;
        for (const QString& column : key)
            same << QStringLiteral("t.") + column + QStringLiteral(" = d.") + column;
        absent << QStringLiteral("NOT EXISTS (SELECT 1 FROM ") + target + QStringLiteral(" AS t WHERE ") +
                      same.join(QStringLiteral(" AND ")) + u')';
    }
    if (absent.isEmpty())
        return false;
    const QString columns = given.join(QStringLiteral(", "));
    conn.execute(QStringLiteral("DROP TABLE IF EXISTS temp.DemoRows"));
    conn.execute(QStringLiteral("CREATE TEMP TABLE DemoRows AS SELECT ") + columns + QStringLiteral(" FROM ") + target +
                 QStringLiteral(" WHERE 1 = 0"));
    conn.execute(QStringLiteral("INSERT INTO temp.DemoRows (") + columns + QStringLiteral(") ") + rows);
    // A statement that let its own repeats give way still does.
    conn.execute((orIgnore ? QStringLiteral("INSERT OR IGNORE INTO ") : QStringLiteral("INSERT INTO ")) + target +
                 QStringLiteral(" (") + columns + QStringLiteral(") SELECT ") + columns +
                 QStringLiteral(" FROM temp.DemoRows AS d WHERE ") + absent.join(QStringLiteral(" AND ")));
    conn.execute(QStringLiteral("DROP TABLE temp.DemoRows"));
    return true;
}

// Whether the file of `database` has had the demo script `key`. STATION's own record is the one
// that made the script run: its statements always run.
bool FileHadDemoScript(db::Connection& conn, const QString& database, const QString& key)
{
    const QString schema = db::SchemaOf(database);
    if (schema.isEmpty() || schema == u"main")
        return false;
    return !conn.open(QStringLiteral("SELECT Name FROM ") + schema + QStringLiteral(".tbDemoScripts WHERE Name = ?"),
                      {key})
                .IsEmpty();
}

// The scripts not yet applied run in one transaction with their record: an upgrade stopped on
// the way leaves the database as it was, and the next start runs it again whole.
void ApplyFolder(db::Connection& conn, const QString& folder)
{
    const db::EmbeddedOnly own;
    const QDateTime loadTime = db::EmbeddedNow();
    const auto pending = [&] {
        QStringList keys;
        for (const QString& name : Scripts(folder)) {
            const QString key = folder + u'/' + name;
            if (conn.open(QStringLiteral("SELECT Name FROM main.tbSchemaScripts WHERE Name = ?"), {key}).IsEmpty())
                keys << key;
        }
        return keys;
    };
    const bool recorded =
        !conn.open(QStringLiteral("SELECT name FROM main.sqlite_master WHERE name = 'tbSchemaScripts'")).IsEmpty();
    if (recorded && pending().isEmpty())
        return; // nothing to do: no write lock taken
    db::TransactionGuard tx(conn);
    EnsureVersionTable(conn);
    for (const QString& key : pending()) {
        QString script = ReadScript(QStringLiteral(":/suite/db/") + key);
        if (folder == u"demo")
            script = DemoTimes(script, loadTime);
        RunScript(conn, script, key, folder == u"demo");
        conn.execute(QStringLiteral("INSERT INTO main.tbSchemaScripts (Name, AppliedOn) VALUES (?, GETDATE())"), {key});
        if (folder == u"demo") {
            for (const QString& schema : db::AttachedDatabases()) {
                conn.execute(QStringLiteral("INSERT INTO ") + schema +
                                 QStringLiteral(".tbDemoScripts (Name) SELECT ? "
                                                "WHERE NOT EXISTS (SELECT 1 FROM ") +
                                 schema + QStringLiteral(".tbDemoScripts WHERE Name = ?)"),
                             {key, key});
            }
        }
    }
    tx.Commit();
}

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The folders where the program has made its database, one a line, in a file kept outside them.
bool Recorded(const QString& record, const QString& folder)
{
    QFile file(record);
    if (record.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QString wanted = QDir::cleanPath(QDir(folder).absolutePath());
    QTextStream in(&file);
    while (!in.atEnd()) {
        if (QDir::cleanPath(in.readLine().trimmed()) == wanted)
            return true;
    }
    return false;
}

void Record(const QString& record, const QString& folder)
{
    if (record.isEmpty() || Recorded(record, folder))
        return;
    QFile file(record);
    // Without the record a later loss of the files would go unnoticed, but the database itself is
    // sound: the start goes on.
    if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        file.write((QDir::cleanPath(QDir(folder).absolutePath()) + u'\n').toUtf8());
}

// Every file of a database made before must be there, non-empty, a database, and the one its
// name says; a damaged file would otherwise only show later as missing tables.
void CheckFilesAtStart(db::Connection& conn, const QString& folder)
{
    const QStringList files = db::EmbeddedFiles(folder);
    const auto problem = [&](qsizetype index, const QString& what) {
        return db::DbError(QStringLiteral("The data file ") + Native(files.at(index)) + u' ' + what +
                           QStringLiteral(" The program cannot start. Please notify your IT department."));
    };
    const auto unreadable = [&](qsizetype index, const QString& detail) {
        return QFileInfo(files.at(index)).size() == 0
                   ? problem(index, QStringLiteral("is empty."))
                   : problem(index, QStringLiteral("is damaged (") + detail + u')' + u'.');
    };
    bool marked = false;
    try {
        if (conn.open(QStringLiteral("SELECT name FROM main.sqlite_master WHERE name = 'tbSchemaScripts'")).IsEmpty())
            throw unreadable(0, QStringLiteral("it holds none of the program's tables"));
        marked = !conn.open(QStringLiteral("SELECT Name FROM main.tbSchemaScripts WHERE Name = ?"),
                            {QStringLiteral("schema/096_data_files.sql")})
                      .IsEmpty();
    } catch (const db::DbError& e) {
        if (e.Held() || e.Description().startsWith(QStringLiteral("The data file ")))
            throw;
        throw unreadable(0, e.Description());
    }
    const QStringList names = QStringList{QStringLiteral("STATION")} + db::AttachedDatabases();
    if (!marked) {
        // Made before the files named themselves (the schema scripts name them now): each file
        // that the earlier scripts gave tables must still hold some.
        static const QStringList withTables{QStringLiteral("PATIENT_DATA"),
                                            QStringLiteral("BUILD_FILE"),
                                            QStringLiteral("INVENTORY"),
                                            QStringLiteral("BILLING"),
                                            QStringLiteral("LABORATORY"),
                                            QStringLiteral("MEDICARE"),
                                            QStringLiteral("PASSWORD")};
        for (qsizetype i = 1; i < names.size(); ++i) {
            if (!withTables.contains(names.at(i)))
                continue;
            bool empty = false;
            try {
                empty = conn.open(QStringLiteral("SELECT name FROM ") + names.at(i) +
                                  QStringLiteral(".sqlite_master WHERE type = 'table'"))
                            .IsEmpty();
            } catch (const db::DbError& e) {
                if (e.Held())
                    throw;
                throw unreadable(i, e.Description());
            }
            if (empty)
                throw unreadable(i, QStringLiteral("it holds none of the program's tables"));
        }
        return;
    }
    for (qsizetype i = 0; i < names.size(); ++i) {
        db::Recordset rs;
        try {
            rs = conn.open(QStringLiteral("SELECT Name FROM ") + names.at(i) + QStringLiteral("..tbDataFile"));
        } catch (const db::DbError& e) {
            if (e.Held())
                throw;
            throw unreadable(i, e.Description());
        }
        if (rs.IsEmpty() || rs.Text(QStringLiteral("Name")).compare(names.at(i), Qt::CaseInsensitive) != 0)
            throw problem(i, QStringLiteral("is not the ") + names.at(i) + QStringLiteral(" database."));
    }
}

// A first start builds the database in a folder of its own inside the data folder and moves it
// in whole, so that a start killed on the way leaves no half-made database behind; being inside,
// the files move in by renaming even where the data folder is a disk or share of its own. The
// marker says the build is whole and only its placing is left.
QString Aside(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral(".building"));
}

QString AsideWhole(const QString& folder)
{
    return Aside(folder) + QStringLiteral(".whole");
}

// Where earlier versions built beside the data folder, and left a build stopped on the way or
// one they could not move across devices.
QString EarlierAside(const QString& folder)
{
    return QDir::cleanPath(QDir(folder).absolutePath()) + QStringLiteral(".building");
}

QString EarlierAsideWhole(const QString& folder)
{
    return EarlierAside(folder) + QStringLiteral(".whole");
}

// The folder's entries on the disk: a file renamed into it stays there after a power cut.
void SyncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

QString CannotPlace(const QString& folder)
{
    return QStringLiteral("Cannot put the new database in place at ") + Native(folder) + QStringLiteral(": ") +
           QString::fromLocal8Bit(std::strerror(errno));
}

// Moves one built file into the data folder. From another device (a build an earlier version
// left beside the folder) it is copied to a name of its own in the folder first and renamed
// there; the file built stays until the copy is in place, so a move stopped on the way is done
// again whole.
void MoveInto(const QString& file, const QString& into, const QString& folder)
{
    if (::rename(QFile::encodeName(file).constData(), QFile::encodeName(into).constData()) == 0)
        return;
    if (errno != EXDEV)
        throw db::DbError(CannotPlace(folder));
    const QString copy = into + QStringLiteral(".placing");
    QFile::remove(copy);
    if (!QFile::copy(file, copy)) {
        QFile::remove(copy);
        throw db::DbError(QStringLiteral("Cannot put the new database in place at ") + Native(folder) + u'.');
    }
    QFile written(copy);
    if (!written.open(QIODevice::ReadWrite) || ::fsync(written.handle()) != 0 ||
        ::rename(QFile::encodeName(copy).constData(), QFile::encodeName(into).constData()) != 0) {
        const QString text = CannotPlace(folder);
        QFile::remove(copy);
        throw db::DbError(text);
    }
    QFile::remove(file);
}

// Moves the whole database built in `aside` into `folder`, file by file; a placing stopped on the
// way is finished by the next start (the marker stays until the last file is in).
void PlaceAside(const QString& aside, const QString& whole, const QString& folder)
{
    if (QDir(aside).exists()) {
        for (const QString& file : db::EmbeddedFiles(aside)) {
            if (QFileInfo::exists(file))
                MoveInto(file, QDir(folder).filePath(QFileInfo(file).fileName()), folder);
        }
        SyncFolder(folder);
        QDir(aside).removeRecursively();
    }
    QFile::remove(whole);
}

// The scripts of the start (schema, and demo rows when asked for) applied to the database in
// `folder`. A start that cannot write them says which file refused and why, not what a save
// refused in a window says: there are no entries on the screen yet. A file another program holds
// is told by the start as a whole.
void BringUpToDate(db::Connection& conn, const QString& folder, bool withDemo)
{
    try {
        ApplySchema(conn);
        EnsureDemoRecords(conn);
        if (withDemo)
            LoadDemoData(conn);
    } catch (const db::DbError& e) {
        if (e.Held() || e.Description().startsWith(QStringLiteral("The data file ")))
            throw; // a file lost under the start says so itself
        const QStringList files = db::FilesRefusingWrites(conn);
        const QString what =
            files.isEmpty()
                ? QStringLiteral("The database in the folder ") + Native(folder) +
                      QStringLiteral(" cannot be brought up to date")
                : (files.size() == 1 ? QStringLiteral("The data file ") : QStringLiteral("The data files ")) +
                      files.join(QStringLiteral(", ")) + QStringLiteral(" cannot be written");
        throw db::DbError(what + Parenthesised(e) +
                          QStringLiteral(". The program cannot start. Please notify your IT department."));
    }
}

// Builds the database aside (what a killed build left there is thrown away first) and puts it
// in place. What stops the build is told of the data folder: the folder it is built in is the
// program's own business.
void BuildAside(const QString& folder, bool withDemo)
{
    const QString aside = Aside(folder);
    QDir(aside).removeRecursively();
    try {
        auto conn = db::Connection::OpenEmbedded(aside);
        ApplySchema(*conn);
        if (withDemo)
            LoadDemoData(*conn);
    } catch (const db::DbError& e) {
        if (e.Held())
            throw;
        throw db::DbError(QStringLiteral("The new database cannot be made in the data folder ") + Native(folder) +
                          Parenthesised(e) + QStringLiteral(". The program cannot start. Please notify your IT department."));
    }
    QFile whole(AsideWhole(folder));
    if (!whole.open(QIODevice::WriteOnly) || !whole.flush() || ::fsync(whole.handle()) != 0)
        throw db::DbError(QStringLiteral("Cannot put the new database in place at ") + Native(folder) + u'.');
    whole.close();
    SyncFolder(folder);
    PlaceAside(aside, AsideWhole(folder), folder);
}

// The data folder, made for the owner only where the start makes it.
void MakeFolder(const QString& folder)
{
    if (QDir(folder).exists())
        return;
    if (!QDir().mkpath(folder))
        throw db::DbError(QStringLiteral("Cannot create the database folder ") + Native(folder) + u'.');
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// One program at a time opens the database of a folder (makes, places or brings it up to date):
// the one that holds the system's lock on the file ".building.lock" (a file that a killed start or
// a power cut left behind holds nothing, whatever it holds).
class StartLock
{
public:
    explicit StartLock(const QString& folder)
        : m_lock(Aside(folder) + QStringLiteral(".lock"))
    {}

    // Whether the start is this program's now: false while another program holds it. Where the
    // file cannot be made (a folder the program may only read: Unwritable()) or takes no lock, the
    // start goes on without the lock rather than wait for one no program can hold.
    bool TryTake()
    {
        if (!m_taken) {
            const db::FileLock::Take take = m_lock.TryTake();
            m_taken = take != db::FileLock::Take::HeldElsewhere;
            if (take == db::FileLock::Take::CannotMake)
                m_unwritable = m_lock.Reason();
        }
        return m_taken;
    }
    // Why the data folder refused the lock's file (the system's reason), else empty.
    QString Unwritable() const { return m_unwritable; }

private:
    db::FileLock m_lock;
    bool m_taken = false;
    QString m_unwritable;
};

// The start in a data folder the program may not write: the database lives there, its every save
// writes a journal beside its file, and a first start makes its files there.
QString UnwritableFolderText(const QString& folder, const QString& reason)
{
    return QStringLiteral("The data folder ") + Native(folder) + QStringLiteral(" cannot be written (") + reason +
           QStringLiteral("). The program keeps its database there: the user who runs the program needs the right "
                          "to write in that folder. The program cannot start. Please notify your IT department.");
}

// How long a start waits for another program's start without a word.
constexpr int kQuietStartWaitMilliseconds = 1000;

QString StartWaitText(const QString& folder)
{
    return QStringLiteral("Another workstation is opening the database in the data folder ") + Native(folder) +
           QStringLiteral(". The program starts as soon as it has finished.");
}

// Takes the folder's start, waiting for another program that holds it: quietly for a moment,
// then on the screen until the folder is free or the user stops waiting (StartCancelled).
void TakeStart(StartLock& lock, const QString& folder, const StartScreen& screen)
{
    QElapsedTimer waited;
    waited.start();
    while (!lock.TryTake()) {
        if (waited.elapsed() >= kQuietStartWaitMilliseconds && screen.wait) {
            if (!screen.wait(StartWaitText(folder), [&lock] { return lock.TryTake(); }) || !lock.TryTake())
                throw StartCancelled();
            return;
        }
        if (waited.elapsed() >= db::BusyWaitMilliseconds())
            throw db::DbError(QStringLiteral("Another workstation is opening the database in the data folder ") +
                              Native(folder) + QStringLiteral(". The program cannot start until it has finished."));
        QThread::msleep(50);
    }
}

bool SameContent(const QString& one, const QString& other)
{
    QFile a(one);
    QFile b(other);
    if (a.size() != b.size() || !a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly))
        return false;
    while (!a.atEnd()) {
        if (a.read(1 << 20) != b.read(1 << 20))
            return false;
    }
    return true;
}

// Whether a whole build left in `aside` may be placed in `folder`: it replaces no file that holds
// data. Each data file the folder holds must be one the build has moved in already (none of that
// name left in the build, or the very same file, copied in before the build's own was removed).
bool MayPlace(const QString& aside, const QString& folder)
{
    for (const QString& file : db::EmbeddedFiles(folder)) {
        const QString built = QDir(aside).filePath(QFileInfo(file).fileName());
        if (QFileInfo::exists(file) && QFileInfo::exists(built) && !SameContent(file, built))
            return false;
    }
    return true;
}

// A whole build a start may put in the data folder: where it lies, its marker, and what made it.
struct Build
{
    QString aside;
    QString whole;
    QString madeBy;
};

// Every build a start may place, in the order it places them: one an earlier version left beside
// the folder, and one a start left inside it (stopped after its marker, or put there by hand).
QList<Build> Builds(const QString& folder)
{
    return {{EarlierAside(folder), EarlierAsideWhole(folder), QStringLiteral("an earlier version of the program")},
            {Aside(folder), AsideWhole(folder), QStringLiteral("an earlier start of the program")}};
}

// A build the start left where it is, told once: its text and its marker, which records the telling.
struct KeptBuild
{
    QString text;
    QString marker;
};

void MarkNamed(const QString& marker)
{
    QFile file(marker);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write("named\n");
}

// A commit over several files lists their journals in a super-journal, named after the main file
// with "-mj" and a random part; while a journal names it, it decides whether that commit is undone.
// One that no journal it lists names in a form SQLite plays back (a commit stopped before they
// named it or were made whole, or after they were done with it) is never read again: the start
// removes it, holding the write lock of every file meanwhile so that no commit is under way. A file
// another program writes now leaves it for a later start.
bool NamedByAJournal(const QString& superJournal)
{
    QFile list(superJournal);
    if (!list.open(QIODevice::ReadOnly))
        return true;
    static const QByteArray magic = QByteArray::fromHex("d9d505f920a163d7");
    const QString self = QFileInfo(superJournal).canonicalFilePath();
    for (const QByteArray& child : list.readAll().split('\0')) {
        QFile journal(QFile::decodeName(child));
        if (child.isEmpty() || !journal.exists())
            continue;
        // Its end: the super-journal's path, its length, a checksum and the journal's magic.
        const qint64 size = journal.size();
        if (!journal.open(QIODevice::ReadOnly))
            return true;
        // A journal whose header was never written (it begins with a zero byte: its commit was
        // stopped before the journal was made whole) is never played back: SQLite leaves it until
        // its file's next save removes it, and reads no super-journal for it.
        if (journal.read(1) == QByteArray(1, '\0'))
            continue;
        if (size < 16 || !journal.seek(size - 16))
            continue;
        const QByteArray tail = journal.read(16);
        if (tail.size() != 16 || tail.mid(8) != magic)
            continue;
        const auto* len = reinterpret_cast<const unsigned char*>(tail.constData());
        const qint64 length = (qint64(len[0]) << 24) | (len[1] << 16) | (len[2] << 8) | len[3];
        if (length <= 0 || length > size - 16 || !journal.seek(size - 16 - length))
            continue;
        if (QFileInfo(QFile::decodeName(journal.read(length))).canonicalFilePath() == self)
            return true;
    }
    return false;
}

void RemoveStraySuperJournals(db::Connection& conn, const QString& folder)
{
    const QFileInfo main(db::EmbeddedFiles(folder).first());
    const QStringList found =
        QDir(folder).entryList({main.fileName() + QStringLiteral("-mj*")}, QDir::Files | QDir::Hidden);
    if (found.isEmpty())
        return;
    try {
        const db::NoLockWait atOnce;
        db::TransactionGuard everyFile(conn); // ends unwritten
        for (const QString& name : found) {
            const QString path = QDir(folder).filePath(name);
            if (!NamedByAJournal(path))
                QFile::remove(path);
        }
    } catch (const db::DbError&) {
    }
}

// Places every whole build left for the folder where it replaces no file that holds data;
// otherwise the build stays where it is, and `kept` names it (once: not after its marker records
// the naming).
void PlaceBuilds(const QString& folder, QList<KeptBuild>& kept)
{
    for (const Build& build : Builds(folder)) {
        if (!QFileInfo::exists(build.whole))
            continue;
        if (MayPlace(build.aside, folder)) {
            PlaceAside(build.aside, build.whole, folder);
            continue;
        }
        QFile marker(build.whole);
        if (marker.open(QIODevice::ReadOnly) && marker.size() == 0)
            kept << KeptBuild{QStringLiteral("A database built by ") + build.madeBy + QStringLiteral(" was left at ") +
                                  Native(build.aside) + QStringLiteral(". It was not put in the data folder ") +
                                  Native(folder) +
                                  QStringLiteral(", which holds a database of its own, and is left where it is. "
                                                 "Please notify your IT department."),
                              build.whole};
    }
}

// The journals in `folder` whose data file is not there: a file's rollback journal or write-ahead
// log, and the super-journals of commits over several files (named after STATION's file). SQLite
// plays such a journal into whatever file of that name comes next, so a database made or put in
// beside it would be damaged: the start is refused, naming them, before it places any file. An
// empty one (a commit stopped as it made its journal) holds nothing SQLite would play back, nor does
// a write-ahead log's shared-memory index ("-shm", which SQLite rebuilds from the log): where no other
// stops the start, those are removed and the start goes on.
void RefuseJournalsWithoutTheirFiles(const QString& folder)
{
    QStringList found;
    QStringList empty;
    for (const QString& file : db::EmbeddedFiles(folder)) {
        if (QFileInfo::exists(file))
            continue;
        const QString name = QFileInfo(file).fileName();
        const QStringList journals =
            QDir(folder).entryList({name + QStringLiteral("-journal"), name + QStringLiteral("-wal"),
                                    name + QStringLiteral("-mj*"), name + QStringLiteral("-shm")},
                                   QDir::Files | QDir::Hidden | QDir::System,
                                   QDir::Name);
        for (const QString& journal : journals) {
            const QString path = QDir(folder).filePath(journal);
            if (QFileInfo(path).size() == 0 || journal.endsWith(QStringLiteral("-shm")))
                empty << path;
            else
                found << Native(path);
        }
    }
    if (found.isEmpty()) {
        for (const QString& path : empty) {
            if (!QFile::remove(path))
                found << Native(path);
        }
    }
    if (found.isEmpty())
        return;
    found.sort();
    throw db::DbError(QStringLiteral("The data folder ") + Native(folder) +
                      QStringLiteral(" holds journals of data files that are not there: ") +
                      found.join(QStringLiteral(", ")) +
                      QStringLiteral(". A database made or put in beside them would be damaged by them. The program "
                                     "cannot start. Please notify your IT department."));
}

std::unique_ptr<db::Connection>
OpenOrMake(const QString& folder, bool withDemo, const QString& madeRecord, const StartScreen& screen, QList<KeptBuild>& kept)
{
    // One program at a time makes or places a database; a whole database built aside by a start
    // that was stopped is put in place first.
    MakeFolder(folder);
    StartLock start(folder);
    TakeStart(start, folder, screen);
    if (!start.Unwritable().isEmpty())
        throw db::DbError(UnwritableFolderText(folder, start.Unwritable()));
    db::ReachSaveProbe("start taken"); // a start killed here leaves the lock's file behind
    RefuseJournalsWithoutTheirFiles(folder);
    PlaceBuilds(folder, kept);
    QStringList missing;
    QStringList empty;
    const QStringList files = db::EmbeddedFiles(folder);
    for (const QString& file : files) {
        const QFileInfo info(file);
        if (!info.exists())
            missing << Native(file);
        else if (!info.isFile()) // a folder (or a device, a pipe) in a data file's place
            throw db::DbError(QStringLiteral("The data file ") + Native(file) +
                              QStringLiteral(" is not a file. The program cannot start. Please notify your IT "
                                             "department."));
        else if (info.size() == 0)
            empty << Native(file);
    }
    const bool fresh = missing.size() == files.size();
    if (fresh && Recorded(madeRecord, folder))
        throw db::DbError(QStringLiteral("The database files are missing from the folder ") + Native(folder) +
                          QStringLiteral(". The program made its database there before and does not start "
                                         "afresh without them. Please notify your IT department."));
    if (!fresh && !missing.isEmpty())
        throw db::DbError(QStringLiteral("The data files ") + missing.join(QStringLiteral(", ")) +
                          QStringLiteral(" are missing. The program cannot start. Please notify your IT department."));
    // Every open writes each file's header: an empty file was emptied since. Told before SQLite
    // touches it.
    if (!fresh && !empty.isEmpty())
        throw db::DbError(QStringLiteral("The data file ") + empty.first() +
                          QStringLiteral(" is empty. The program cannot start. Please notify your IT department."));
    // A build that was stopped before it was whole is of no use.
    if (!QFileInfo::exists(EarlierAsideWhole(folder)))
        QDir(EarlierAside(folder)).removeRecursively();
    if (fresh)
        BuildAside(folder, withDemo);
    else if (!QFileInfo::exists(AsideWhole(folder)))
        QDir(Aside(folder)).removeRecursively();
    auto conn = db::Connection::OpenEmbedded(folder);
    if (!fresh)
        CheckFilesAtStart(*conn, folder);
    BringUpToDate(*conn, folder, withDemo);
    EnsureIndexes(*conn);
    RemoveStraySuperJournals(*conn, folder);
    Record(madeRecord, folder);
    return conn;
}

// A start that gave up waiting for another program's lock names the file held, found once its
// own connection has let go of every lock.
QString HeldAtStartText(const QString& file, const QString& folder)
{
    if (file.isEmpty())
        return QStringLiteral("Another workstation is holding the data files in the folder ") + Native(folder) +
               QStringLiteral(". The program cannot start until they are free.");
    return QStringLiteral("Another workstation is holding the data file ") + Native(file) +
           QStringLiteral(". The program cannot start until the file is free.");
}

} // namespace

void RunScript(db::Connection& conn, const QString& script, const QString& scriptName, bool demo)
{
    const db::EmbeddedOnly own;
    // Column types are written in capitals; "TEXT" alone gets the server-like collation.
    static const QRegularExpression textColumn(QStringLiteral(R"((?<=\s)TEXT(?=\s*[,)\s])(?!\s+COLLATE))"));
    // SQLite has no "IF NOT EXISTS" for a column: one the table has already is not added again.
    static const QRegularExpression addColumn(QStringLiteral(R"(^ALTER\s+TABLE\s+(\w+)\.\.(\w+)\s+ADD\s+(?:COLUMN\s+)?(\w+))"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression insert(
        QStringLiteral(R"(^INSERT\s+(OR\s+IGNORE\s+)?INTO\s+(\w+)\.\.(\w+)\s*\(([^()]*)\)\s*(.*)$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression writes(
        QStringLiteral(R"(^(?:INSERT\s+(?:OR\s+IGNORE\s+)?INTO|UPDATE|DELETE\s+FROM)\s+(\w+)\.\.)"),
        QRegularExpression::CaseInsensitiveOption);
    for (QString statement : Statements(script)) {
        if (statement.startsWith(QStringLiteral("CREATE TABLE"), Qt::CaseInsensitive))
            statement.replace(textColumn, QStringLiteral("TEXT COLLATE SQLTEXT"));
        try {
            if (const QRegularExpressionMatch m = addColumn.match(statement);
                m.hasMatch() && HasColumn(conn, m.captured(1), m.captured(2), m.captured(3)))
                continue;
            // A demo statement leaves alone a file that has had its script (a STATION put back from
            // an older backup runs the script again), and adds no row whose key is there already.
            if (const QRegularExpressionMatch w = writes.match(statement);
                demo && w.hasMatch() && FileHadDemoScript(conn, w.captured(1), scriptName))
                continue;
            if (const QRegularExpressionMatch m = insert.match(statement);
                demo && m.hasMatch() &&
                InsertAbsentRows(
                    conn, m.captured(2), m.captured(3), m.captured(4), m.captured(5), !m.captured(1).isEmpty()))
                continue;
            conn.execute(statement);
        } catch (const db::DbError& e) {
            throw db::DbError(scriptName + QStringLiteral(": ") + db::ReasonOf(e) + QStringLiteral(" in: ") +
                              statement.left(200));
        }
    }
}

void ApplySchema(db::Connection& conn)
{
    ApplyFolder(conn, QStringLiteral("schema"));
}

void LoadDemoData(db::Connection& conn)
{
    ApplyFolder(conn, QStringLiteral("demo"));
}

std::unique_ptr<db::Connection> OpenEmbeddedDatabase(const QString& folder,
                                                     bool withDemo,
                                                     const QString& madeRecord,
                                                     const StartScreen& screen)
{
    const db::EmbeddedOnly own; // its schema and demo scripts, and the checks of its files
    RegisterProcedures();
    try {
        QList<KeptBuild> kept;
        auto conn = OpenOrMake(folder, withDemo, madeRecord, screen, kept);
        // Told once the folder is free for the other workstations' starts.
        if (screen.tell) {
            for (const KeptBuild& build : kept) {
                screen.tell(build.text);
                MarkNamed(build.marker);
            }
        }
        return conn;
    } catch (const db::DbError& e) {
        if (!e.Held())
            throw;
        throw db::DbError(HeldAtStartText(e.HeldFile().isEmpty() ? db::FileHeldElsewhere(folder) : e.HeldFile(), folder));
    }
}

} // namespace suite
