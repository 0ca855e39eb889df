#include "TestDb.h"

#include "db/DbError.h"
#include "foundation/Globals.h"
#include "suite/db/EmbeddedDatabase.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

namespace {

// What the schema template depends on: the schema scripts and the code that runs them (the
// test program itself, by its size and time).
QString TemplateKey()
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    QDirIterator scripts(QStringLiteral(":/suite/db/schema"), {QStringLiteral("*.sql")}, QDir::Files);
    QStringList names;
    while (scripts.hasNext())
        names << scripts.next();
    names.sort();
    for (const QString& name : names) {
        QFile f(name);
        if (f.open(QIODevice::ReadOnly)) {
            hash.addData(name.toUtf8());
            hash.addData(f.readAll());
        }
    }
    const QFileInfo program(QCoreApplication::applicationFilePath());
    hash.addData(program.absoluteFilePath().toUtf8());
    hash.addData(QByteArray::number(program.size()));
    hash.addData(QByteArray::number(program.lastModified().toMSecsSinceEpoch()));
    return QString::fromLatin1(hash.result().toHex().left(16));
}

void CopyFiles(const QString& from, const QString& to)
{
    const QDir source(from);
    for (const QString& name : source.entryList(QDir::Files)) {
        if (!QFile::copy(source.filePath(name), QDir(to).filePath(name)))
            throw db::DbError(QStringLiteral("Cannot copy the template database file ") + name + u'.');
    }
}

// A database with every schema script applied, made once and shared by the test programs of
// this build (each test runs in its own process): a test copies its files instead of running
// every script again.
QString SchemaTemplate()
{
    static QString folder;
    if (!folder.isEmpty())
        return folder;
    const QDir root(QDir::tempPath() + QStringLiteral("/er-test-templates"));
    if (!root.mkpath(QStringLiteral(".")))
        throw db::DbError(QStringLiteral("Cannot create the template database folder."));
    const QString key = TemplateKey();
    const QString target = root.filePath(key);
    const QString ready = root.filePath(key + QStringLiteral(".ready"));
    if (!QFileInfo::exists(ready)) {
        QLockFile lock(root.filePath(key + QStringLiteral(".lock")));
        lock.setStaleLockTime(60000);
        if (!lock.lock())
            throw db::DbError(QStringLiteral("Cannot lock the template database folder."));
        if (!QFileInfo::exists(ready)) {
            QDir(target).removeRecursively();
            const QString building = target + QStringLiteral(".building");
            QDir(building).removeRecursively();
            suite::OpenEmbeddedDatabase(building, false).reset(); // closing folds the journal in
            if (!QDir().rename(building, target))
                throw db::DbError(QStringLiteral("Cannot place the template database."));
            QFile marker(ready);
            if (!marker.open(QIODevice::WriteOnly))
                throw db::DbError(QStringLiteral("Cannot mark the template database ready."));
        }
    }
    folder = target;
    return folder;
}

} // namespace

TestDb::TestDb(Content content)
{
    if (!m_dir.isValid())
        throw db::DbError(QStringLiteral("Cannot create a temporary folder."));
    db::Connection::SetEmbeddedDurability(false); // a test's database dies with the test
    CopyFiles(SchemaTemplate(), m_dir.path());
    // Demo rows take their dates from the clock a test may have fixed: loaded here, not copied.
    m_conn = suite::OpenEmbeddedDatabase(m_dir.path(), content == Content::Demo);
    foundation::ResetGlobals();
    foundation::SetSharedConnection(m_conn.get());
    foundation::SetProgramFolder(m_dir.path());
}

TestDb::~TestDb()
{
    foundation::SetSharedConnection(nullptr);
    foundation::SetProgramFolder(QString());
    db::SetFixedClock({});
}

void TestDb::Exec(const QString& sql, const db::Params& params)
{
    Own().execute(sql, params);
}

void TestDb::Disconnect()
{
    foundation::SetSharedConnection(nullptr);
}

QDateTime TestDb::DemoArrival()
{
    return Own()
        .open(QStringLiteral("SELECT AdmDate FROM PATIENT_DATA..tbOutPatient WHERE IDNum = '240002B'"))
        .DateTime(QStringLiteral("AdmDate"));
}
