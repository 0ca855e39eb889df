#include "suite/db/EmbeddedDatabase.h"

#include "db/DbError.h"
#include "suite/db/Procedures.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace suite {

namespace {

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

void ApplyFolder(db::Connection& conn, const QString& folder)
{
    EnsureVersionTable(conn);
    for (const QString& name : Scripts(folder)) {
        const QString key = folder + u'/' + name;
        if (!conn.open(QStringLiteral("SELECT Name FROM main.tbSchemaScripts WHERE Name = ?"), {key}).IsEmpty())
            continue;
        db::TransactionGuard tx(conn);
        RunScript(conn, ReadScript(QStringLiteral(":/suite/db/") + key), key);
        conn.execute(QStringLiteral("INSERT INTO main.tbSchemaScripts (Name, AppliedOn) VALUES (?, GETDATE())"), {key});
        tx.Commit();
    }
}

} // namespace

void RunScript(db::Connection& conn, const QString& script, const QString& scriptName)
{
    static const QRegularExpression comment(QStringLiteral("--[^\\n]*"));
    // Column types are written in capitals; "TEXT" alone gets the server-like collation.
    static const QRegularExpression textColumn(QStringLiteral(R"((?<=\s)TEXT(?=\s*[,)\s])(?!\s+COLLATE))"));
    static const QRegularExpression endOfStatement(QStringLiteral(";\\s*(\\r?\\n|$)"));
    QString body = script;
    body.remove(comment);
    const QStringList statements = body.split(endOfStatement, Qt::SkipEmptyParts);
    for (QString statement : statements) {
        statement = statement.trimmed();
        if (statement.isEmpty())
            continue;
        if (statement.startsWith(QStringLiteral("CREATE TABLE"), Qt::CaseInsensitive))
            statement.replace(textColumn, QStringLiteral("TEXT COLLATE SQLTEXT"));
        try {
            conn.execute(statement);
        } catch (const db::DbError& e) {
            throw db::DbError(scriptName + QStringLiteral(": ") + e.Description() + QStringLiteral(" in: ") +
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

std::unique_ptr<db::Connection> OpenEmbeddedDatabase(const QString& folder, bool withDemo)
{
    RegisterProcedures();
    auto conn = db::Connection::OpenEmbedded(folder);
    ApplySchema(*conn);
    if (withDemo)
        LoadDemoData(*conn);
    return conn;
}

} // namespace suite
