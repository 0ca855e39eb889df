#include "db/Connection.h"

#include "db/DbError.h"
#include "db/Dialect.h"
#include "db/ProcedureCatalogue.h"
#include "db/SqliteFunctions.h"

#include <QDir>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include <sqlite3.h>

#include <memory>

namespace db {

namespace {

QString ErrorText(const QSqlError& e)
{
    const QString dbText = e.databaseText().trimmed();
    return dbText.isEmpty() ? e.text().trimmed() : dbText;
}

// Dates reach SQLite as the ISO text the schema stores.
QVariant ForSqlite(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.isNull() ? QVariant(QMetaType::fromType<QString>())
                          : QVariant(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    case QMetaType::QDate:
        return v.isNull() ? QVariant(QMetaType::fromType<QString>())
                          : QVariant(v.toDate().toString(QStringLiteral("yyyy-MM-dd")));
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    default:
        return v;
    }
}

Recordset Fetch(QSqlQuery& q)
{
    if (!q.isSelect())
        return {};
    const QSqlRecord rec = q.record();
    QStringList fields;
    fields.reserve(rec.count());
    for (int i = 0; i < rec.count(); ++i)
        fields << rec.fieldName(i);
    QVector<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        row.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            row << q.value(i);
        rows.push_back(std::move(row));
    }
    if (q.lastError().isValid())
        throw DbError(ErrorText(q.lastError()));
    return Recordset(std::move(fields), std::move(rows));
}

} // namespace

Connection::Connection(Kind kind, QString name)
    : m_kind(kind)
    , m_name(std::move(name))
{
}

Connection::~Connection()
{
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

namespace {
bool g_durable = true;
}

void Connection::SetEmbeddedDurability(bool durable)
{
    g_durable = durable;
}

std::unique_ptr<Connection> Connection::OpenEmbedded(const QString& folder)
{
    std::unique_ptr<Connection> conn(new Connection(Kind::Embedded, QUuid::createUuid().toString()));
    conn->m_sqliteDialect = true;
    if (!QDir().mkpath(folder))
        throw DbError(QStringLiteral("Cannot create the database folder ") + folder + u'.');
    const QDir dir(folder);
    conn->m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn->m_name);
    conn->m_db.setDatabaseName(dir.filePath(QStringLiteral("STATION.db")));
    conn->m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!conn->m_db.open())
        throw DbError(ErrorText(conn->m_db.lastError()));
    const QVariant handle = conn->m_db.driver()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0) {
        if (auto* h = *static_cast<sqlite3* const*>(handle.constData())) {
            RegisterSqliteFunctions(h);
            conn->m_sqlite = h;
        }
    }
    conn->m_databaseName = QStringLiteral("STATION");
    conn->m_serverName = QStringLiteral("(embedded)");
    for (const QString& name : AttachedDatabases()) {
        conn->execute(QStringLiteral("ATTACH DATABASE ? AS ") + name, {dir.filePath(name + QStringLiteral(".db"))});
    }
    conn->open(QStringLiteral("PRAGMA journal_mode=WAL"));
    conn->execute(QStringLiteral("PRAGMA foreign_keys=ON"));
    if (!g_durable) {
        conn->execute(QStringLiteral("PRAGMA main.synchronous=OFF"));
        for (const QString& name : AttachedDatabases())
            conn->execute(QStringLiteral("PRAGMA ") + name + QStringLiteral(".synchronous=OFF"));
    }
    return conn;
}

std::unique_ptr<Connection> Connection::OpenOdbc(const QString& connectionString, bool dialectOfSqlite)
{
    std::unique_ptr<Connection> conn(new Connection(Kind::Odbc, QUuid::createUuid().toString()));
    conn->m_sqliteDialect = dialectOfSqlite;
    conn->m_db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), conn->m_name);
    if (!conn->m_db.isValid())
        throw DbError(QStringLiteral("The ODBC database driver is not available."));
    conn->m_db.setDatabaseName(connectionString);
    conn->m_db.setConnectOptions(QStringLiteral("SQL_ATTR_CONNECTION_TIMEOUT=120;SQL_ATTR_LOGIN_TIMEOUT=30"));
    if (!conn->m_db.open())
        throw DbError(ErrorText(conn->m_db.lastError()));
    // Server and database names as the connection string gives them (never the password).
    for (const QString& part : connectionString.split(u';', Qt::SkipEmptyParts)) {
        const QString key = part.section(u'=', 0, 0).trimmed().toLower();
        const QString value = part.section(u'=', 1).trimmed();
        if (key == u"server" || key == u"servername")
            conn->m_serverName = value;
        else if (key == u"database")
            conn->m_databaseName = value;
    }
    return conn;
}

bool Connection::IsOpen() const
{
    return m_db.isOpen();
}

QString Connection::Translate(const QString& sql) const
{
    if (!m_sqliteDialect)
        return sql;
    // Programs send the same few statement texts over and over (polls, look-ups, settings):
    // rewrite each once.
    static QHash<QString, QString> cache;
    if (const auto it = cache.constFind(sql); it != cache.constEnd())
        return it.value();
    if (cache.size() > 4096)
        cache.clear();
    return cache.insert(sql, ToSqliteDialect(sql)).value();
}

QSqlQuery Connection::Run(const QString& sql, const Params& params)
{
    if (!m_db.isOpen())
        throw DbError(QStringLiteral("Operation is not allowed when the object is closed."));
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (!q.prepare(Translate(sql)))
        throw DbError(ErrorText(q.lastError()));
    for (const QVariant& p : params)
        q.addBindValue(m_kind == Kind::Embedded ? ForSqlite(p) : p);
    if (!q.exec())
        throw DbError(ErrorText(q.lastError()));
    return q;
}

Recordset Connection::open(const QString& sql, const Params& params)
{
    if (m_sqlite && m_db.isOpen())
        return OpenSqlite(sql, params);
    QSqlQuery q = Run(sql, params);
    return Fetch(q);
}

namespace {

void Bind(sqlite3_stmt* statement, int index, const QVariant& value)
{
    if (value.isNull()) {
        sqlite3_bind_null(statement, index);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        sqlite3_bind_blob(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::Int:
    case QMetaType::Bool:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        sqlite3_bind_int64(statement, index, value.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(statement, index, value.toDouble());
        break;
    default: {
        const QByteArray text = value.toString().toUtf8();
        sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        break;
    }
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

} // namespace

// The embedded database is read straight through SQLite: on long lists the driver layer's
// copying of every value cost several times the query itself. Values come out as the driver
// gives them (whole numbers, doubles, text, bytes; a null typed as text).
Recordset Connection::OpenSqlite(const QString& sql, const Params& params)
{
    const QByteArray text = Translate(sql).toUtf8();
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(m_sqlite, text.constData(), int(text.size()), &raw, &tail) != SQLITE_OK)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(m_sqlite)));
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    if (tail && !QByteArray(tail).trimmed().isEmpty())
        throw DbError(QStringLiteral("Unable to execute multiple statements at a time"));
    if (!raw)
        return {};
    for (int i = 0; i < params.size(); ++i)
        Bind(raw, i + 1, ForSqlite(params.at(i)));
    const int columns = sqlite3_column_count(raw);
    QStringList fields;
    fields.reserve(columns);
    for (int c = 0; c < columns; ++c)
        fields << QString::fromUtf8(sqlite3_column_name(raw, c));
    QVector<QVariantList> rows;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(raw)) == SQLITE_ROW) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << ColumnValue(raw, c);
        rows.push_back(std::move(row));
    }
    if (step != SQLITE_DONE)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(m_sqlite)));
    if (columns == 0)
        return {};
    return Recordset(std::move(fields), std::move(rows));
}

int Connection::execute(const QString& sql, const Params& params)
{
    QSqlQuery q = Run(sql, params);
    return q.numRowsAffected();
}

Recordset Connection::callProc(const QString& name, const Params& params)
{
    Params args = params;
    return callProc(name, args, QVector<bool>(args.size(), false));
}

Recordset Connection::callProc(const QString& name, Params& args, const QVector<bool>& isOutput)
{
    if (!m_db.isOpen())
        throw DbError(QStringLiteral("Operation is not allowed when the object is closed."));
    if (m_kind == Kind::Embedded) {
        const ProcFn* fn = FindProcedure(name);
        if (!fn)
            throw DbError(QStringLiteral("Could not find stored procedure '") + name + QStringLiteral("'."));
        ProcCall call{name, args, isOutput};
        return (*fn)(*this, call);
    }
    // ODBC: a procedure call with one bound value per argument.
    QStringList marks;
    for (int i = 0; i < args.size(); ++i)
        marks << QStringLiteral("?");
    QSqlQuery q(m_db);
    if (!q.prepare(QStringLiteral("{CALL ") + name + u'(' + marks.join(u',') + QStringLiteral(")}")))
        throw DbError(ErrorText(q.lastError()));
    for (int i = 0; i < args.size(); ++i) {
        const bool out = i < isOutput.size() && isOutput.at(i);
        q.bindValue(i, args.at(i), out ? QSql::InOut : QSql::In);
    }
    if (!q.exec())
        throw DbError(ErrorText(q.lastError()));
    Recordset rows = Fetch(q);
    for (int i = 0; i < args.size(); ++i) {
        if (i < isOutput.size() && isOutput.at(i))
            args[i] = q.boundValue(i);
    }
    return rows;
}

void Connection::BeginTrans()
{
    if (m_transactionDepth == 0) {
        if (m_kind == Kind::Embedded) {
            // Take the write lock at once: counters read inside are ours until commit.
            Run(QStringLiteral("BEGIN IMMEDIATE"), {});
        } else if (!m_db.transaction()) {
            throw DbError(ErrorText(m_db.lastError()));
        }
    }
    ++m_transactionDepth;
}

void Connection::CommitTrans()
{
    if (m_transactionDepth == 0)
        throw DbError(QStringLiteral("No transaction is active."));
    if (m_transactionDepth == 1) {
        if (m_kind == Kind::Embedded)
            Run(QStringLiteral("COMMIT"), {});
        else if (!m_db.commit())
            throw DbError(ErrorText(m_db.lastError()));
    }
    --m_transactionDepth;
}

void Connection::RollbackTrans()
{
    if (m_transactionDepth == 0)
        throw DbError(QStringLiteral("No transaction is active."));
    m_transactionDepth = 0;
    if (m_kind == Kind::Embedded)
        Run(QStringLiteral("ROLLBACK"), {});
    else if (!m_db.rollback())
        throw DbError(ErrorText(m_db.lastError()));
}

TransactionGuard::TransactionGuard(Connection& conn)
    : m_conn(conn)
{
    m_conn.BeginTrans();
}

TransactionGuard::~TransactionGuard()
{
    if (!m_done && m_conn.InTransaction()) {
        try {
            m_conn.RollbackTrans();
        } catch (...) {
            // The connection is gone; nothing is left to undo.
        }
    }
}

void TransactionGuard::Commit()
{
    m_conn.CommitTrans();
    m_done = true;
}

Command::Command(Connection& conn, QString procName)
    : m_conn(conn)
    , m_procName(std::move(procName))
{
}

void Command::AddParameter(const QString& name, const QVariant& value, bool output)
{
    m_names << name;
    m_values << value;
    m_output << output;
}

Recordset Command::Execute()
{
    return m_conn.callProc(m_procName, m_values, m_output);
}

QVariant Command::Parameter(const QString& name) const
{
    for (int i = 0; i < m_names.size(); ++i) {
        if (m_names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return m_values.at(i);
    }
    throw DbError(QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
}

} // namespace db
