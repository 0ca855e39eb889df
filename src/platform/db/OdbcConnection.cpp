#include "db/Connection.h"

#include "db/ConnectionPaths.h"
#include "db/DbError.h"
#include "db/OdbcStatement.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

namespace db {

namespace {

// The rows of the query's current result.
Recordset ReadRows(QSqlQuery& q)
{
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
        throw ErrorOf(q.lastError());
    return Recordset(std::move(fields), std::move(rows));
}

} // namespace

// The last result that has columns: a batch or a procedure may first send row counts (an
// update without SET NOCOUNT ON) or other results, and the server raises an error of a later
// statement only when its result is reached.
Recordset Fetch(QSqlQuery& q)
{
    Recordset rows;
    do {
        if (q.isSelect())
            rows = ReadRows(q);
    } while (q.nextResult());
    if (q.lastError().isValid())
        throw ErrorOf(q.lastError());
    return rows;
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
        throw ErrorOf(conn->m_db.lastError());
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

// ODBC only: every statement is prepared here. Forward-only before the prepare (the server
// hands a procedure's results and output values to a forward-only cursor alone), then the timeout.
QSqlQuery Connection::Prepare(const QString& sql)
{
    CheckOpen();
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    ObserveStatement(sql);
    if (!q.prepare(sql))
        throw ErrorOf(q.lastError());
    // A driver that cannot time statements out still runs them.
    SetStatementTimeout(q, kStatementTimeoutSeconds);
    return q;
}

// ODBC only: the embedded database never comes here.
QSqlQuery Connection::Run(const QString& sql, const Params& params)
{
    QSqlQuery q = Prepare(Translate(sql));
    for (const QVariant& p : params)
        q.addBindValue(p);
    if (!q.exec())
        throw ErrorOf(q.lastError());
    return q;
}

} // namespace db
