/*
 * Runs SQL and stored procedures over one of two back ends, an embedded SQLite handle or a
 * QSqlDatabase over ODBC, chosen when the connection is constructed. Queries and procedure calls
 * pass the dialect check first, then split by back end. Transactions nest through a depth counter:
 * the outermost begin and commit reach the database, while a rollback at any depth ends the whole
 * transaction. TransactionGuard ties that to a scope, and Command gathers arguments for callProc.
 */
#include "db/Connection.h"

#include "db/ConnectionPaths.h"
#include "db/DataFiles.h"
#include "db/DbError.h"
#include "db/Dialect.h"
#include "db/ServerDialect.h"
#include "db/ProcedureCatalogue.h"
#include "db/StatementCache.h"
#include "text/Convert.h"

#include <QHash>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <memory>

namespace db {

namespace {
// Counted per thread, and as a depth rather than a flag, so a procedure that calls another still
// counts as running after the inner one returns.
thread_local int t_procedureDepth = 0;

CallObserver& Observer()
{
    static CallObserver observer;
    return observer;
}
} // namespace

bool RunningProcedure()
{
    return t_procedureDepth > 0;
}

void SetCallObserver(CallObserver observer)
{
    Observer() = std::move(observer);
}

Connection::Connection(Kind kind, QString name)
    : m_kind(kind)
    , m_name(std::move(name))
{
}

Connection::~Connection()
{
    Close();
    // Qt wants no QSqlDatabase object left on a connection when removeDatabase is called, so the
    // member lets go of it first.
    m_db = QSqlDatabase();
    if (m_kind == Kind::Odbc)
        QSqlDatabase::removeDatabase(m_name);
}

void Connection::Close()
{
    // The entry is keyed by this object's address; left behind, it could be taken for that of a
    // later connection at the same address.
    Watches().remove(this);
    // Cached statements go before the handle: sqlite3_close_v2 keeps a database open in the
    // background until its last statement is finalized.
    m_statements.reset();
    if (m_sqlite) {
        sqlite3_close_v2(m_sqlite);
        m_sqlite = nullptr;
    }
    if (m_db.isValid())
        m_db.close();
    // A commit or rollback after closing then raises "No transaction is active." instead of
    // reaching a closed database.
    m_transactionDepth = 0;
}

bool Connection::IsOpen() const
{
    return m_kind == Kind::Embedded ? m_sqlite != nullptr : m_db.isOpen();
}

void Connection::CheckOpen() const
{
    if (!IsOpen())
        throw DbError(QStringLiteral("Operation is not allowed when the object is closed."));
    // An embedded handle can still be open after its files are lost; the text recorded in the
    // watch is then raised.
    if (m_kind == Kind::Embedded) {
        if (const auto it = Watches().constFind(this); it != Watches().constEnd() && !it->lost.isEmpty())
            throw DbError(it->lost);
    }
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
    // Bounds the memory used by texts that differ each time; the whole cache is dropped and
    // refills as statements recur.
    if (cache.size() > 4096)
        cache.clear();
    return cache.insert(sql, ToSqliteDialect(sql)).value();
}

Recordset Connection::open(const QString& sql, const Params& params)
{
    CheckServerDialect(sql);
    if (m_kind == Kind::Embedded) {
        Recordset rows;
        RunSqlite(sql, params, &rows);
        return rows;
    }
    QSqlQuery q = Run(sql, params);
    return Fetch(q);
}

QVariant Connection::openValue(const QString& sql, const Params& params)
{
    if (m_kind != Kind::Embedded) {
        Recordset rs = open(sql, params);
        rs.MoveFirst();
        return rs.Value(0);
    }
    CheckServerDialect(sql);
    FirstValue first;
    RunSqlite(sql, params, nullptr, &first);
    // Without a value, the error tells a result with a column but no row from one with no column
    // at all.
    if (!first.found)
        throw DbError(first.column ? Recordset::NoCurrentRowMessage() : Recordset::NoSuchFieldMessage());
    return first.value;
}

int Connection::execute(const QString& sql, const Params& params)
{
    CheckServerDialect(sql);
    if (m_kind == Kind::Embedded) {
        // A write on its own is a save of its own; inside a transaction the start checked.
        if (m_transactionDepth == 0)
            CheckDataFiles(*this);
        return RunSqlite(sql, params, nullptr);
    }
    QSqlQuery q = Run(sql, params);
    // Qt gives -1 here when the driver cannot tell the number of rows.
    return q.numRowsAffected();
}

Recordset Connection::callProc(const QString& name, const Params& params)
{
    // Works on a copy, so the caller's arguments stay unchanged; with every output flag false, the
    // call is also allowed over ODBC.
    Params args = params;
    return callProc(name, args, QVector<bool>(args.size(), false));
}

Recordset Connection::callProc(const QString& name, Params& args, const QVector<bool>& isOutput)
{
    CheckOpen();
    // The call as T-SQL writes it (over ODBC it goes as {CALL name(?, ...)}): the gate reads it as
    // it reads every statement sent, with the number of arguments sent.
    QString sent = QStringLiteral("EXEC ") + name;
    // Two arguments for a procedure P give "EXEC P ?, ?"; none give "EXEC P".
    for (qsizetype i = 0; i < args.size(); ++i)
        sent += i == 0 ? QStringLiteral(" ?") : QStringLiteral(", ?");
    CheckServerDialect(sent);
    // Told before the call runs, so the observer also sees calls that then fail.
    if (Observer())
        Observer()(sent, args);
    if (m_kind == Kind::Embedded) {
        const ProcFn* fn = FindProcedure(name);
        if (!fn)
            throw DbError(QStringLiteral("Could not find stored procedure '") + name + QStringLiteral("'."));
        ProcCall call{name, args, isOutput};
        const EmbeddedOnly standIn;
        ++t_procedureDepth;
        // Lowers the depth when the procedure throws as well; otherwise RunningProcedure would
        // stay true on this thread.
        const auto done = qScopeGuard([] { --t_procedureDepth; });
        return (*fn)(*this, call);
    }
    // ODBC: a procedure call with one bound value per argument. Output values are not read here:
    // the driver copies them inside exec(), before the procedure's results are fetched, so a value
    // sent after a result would come back empty. A caller reads it as a row of a batch instead.
    if (isOutput.contains(true))
        throw DbError(QStringLiteral("Output parameters of ") + name +
                      QStringLiteral(" cannot be read over ODBC: read the value as a row of the batch."));
    QStringList marks;
    for (int i = 0; i < args.size(); ++i)
        marks << QStringLiteral("?");
    QSqlQuery q = Prepare(QStringLiteral("{CALL ") + name + u'(' + marks.join(u',') + QStringLiteral(")}"));
    for (int i = 0; i < args.size(); ++i)
        q.bindValue(i, args.at(i));
    if (!q.exec())
        throw ErrorOf(q.lastError());
    return Fetch(q);
}

void Connection::BeginTrans()
{
    if (m_transactionDepth == 0) {
        CheckOpen();
        if (m_kind == Kind::Embedded) {
            CheckDataFiles(*this);
            ForgetDiskError(*this);
            // Take the write lock at once: counters read inside are ours until commit. Another
            // program's save is waited for.
            try {
                RunSqlite(QStringLiteral("BEGIN IMMEDIATE"), {}, nullptr);
            } catch (const DbError& e) {
                throw NotSaved(e, m_sqlite, *this);
            }
        } else if (!m_db.transaction()) {
            throw ErrorOf(m_db.lastError());
        }
    }
    // Reached only when the begin succeeded, so a failed one leaves the depth at 0 and nothing to
    // roll back. A nested begin just counts, and needs its own commit.
    ++m_transactionDepth;
}

void Connection::CommitTrans()
{
    if (m_transactionDepth == 0)
        throw DbError(QStringLiteral("No transaction is active."));
    // An inner commit saves nothing yet: at depth 2 it only lowers the count to 1, and the outer
    // level can still undo its work.
    if (m_transactionDepth == 1) {
        if (m_kind == Kind::Embedded)
            RunSqlite(QStringLiteral("COMMIT"), {}, nullptr);
        else if (!m_db.commit())
            throw ErrorOf(m_db.lastError());
    }
    // A failed commit throws before this line, so the depth stays 1 and the transaction can still
    // be rolled back.
    --m_transactionDepth;
}

void Connection::RollbackTrans()
{
    if (m_transactionDepth == 0)
        throw DbError(QStringLiteral("No transaction is active."));
    // Cleared at once for all levels and before the rollback is tried, so an outer CommitTrans
    // raises an error rather than seeming to save work already undone.
    m_transactionDepth = 0;
    if (m_kind == Kind::Embedded) {
        if (!m_sqlite)
            throw DbError(QStringLiteral("Operation is not allowed when the object is closed."));
        // Undone also once the files are lost; SQLite may have ended it already (a full disk).
        if (sqlite3_get_autocommit(m_sqlite) == 0 &&
            sqlite3_exec(m_sqlite, "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK)
            throw DbError(SqliteFailure(m_sqlite, *this));
    } else if (!m_db.rollback()) {
        throw ErrorOf(m_db.lastError());
    }
}

namespace {

SaveProbe& Probe()
{
    static SaveProbe probe;
    return probe;
}

} // namespace

void SetSaveProbe(SaveProbe probe)
{
    Probe() = std::move(probe);
}

void ReachSaveProbe(const char* point)
{
    if (Probe())
        Probe()(point);
}

TransactionGuard::TransactionGuard(Connection& conn)
    : m_conn(conn)
{
    // If this throws, the guard was never constructed and its destructor does not run, so no
    // rollback is tried.
    m_conn.BeginTrans();
}

TransactionGuard::~TransactionGuard()
{
    // An inner guard may have rolled everything back already; the outer one then finds no
    // transaction and does nothing. Exceptions are caught because one leaving a destructor would
    // end the program.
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
    // Set after the commit, so that when the commit throws the destructor still rolls back.
    m_done = true;
}

Command::Command(Connection& conn, QString procName)
    : m_conn(conn)
    , m_procName(std::move(procName))
{
}

void Command::AddParameter(const QString& name, const QVariant& value, bool output)
{
    // The three lists share one index. Names serve only for look-up here: callProc gets the values
    // by position, so parameters must be added in the procedure's order.
    m_names << name;
    m_values << value;
    m_output << output;
}

void Command::AddParameter(const QString& name, DataType type, int size, const QVariant& value, bool output)
{
    AddParameter(name, TypedValue(type, size, value), output);
}

Recordset Command::Execute()
{
    // The values go by reference, so an output written back into them is what Parameter returns
    // afterwards.
    return m_conn.callProc(m_procName, m_values, m_output);
}

int Command::IndexOf(const QString& name) const
{
    // With a name added twice, the first one is found.
    for (int i = 0; i < m_names.size(); ++i) {
        if (m_names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    throw DbError(
        QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
}

QVariant Command::Parameter(const QString& name) const
{
    return m_values.at(IndexOf(name));
}

// Converts a value to the declared type before it is bound. A null becomes a null of that type,
// except under adEmpty, which passes the value through untouched.
QVariant TypedValue(DataType type, int size, const QVariant& value)
{
    const auto nullOf = [](QMetaType t) { return QVariant(t); };
    // Called only for values that are not null; text such as "12.5" is accepted, while "abc" or an
    // empty text raises.
    const auto number = [&value]() {
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (!ok)
            throw DbError(QStringLiteral("Application uses a value of the wrong type for the current operation."));
        return d;
    };
    switch (type) {
    case adEmpty:
        return value;
    case adVarChar: {
        if (value.isNull())
            return nullOf(QMetaType::fromType<QString>());
        const QString text = value.toString();
        // Longer text is cut without an error: "abcdef" with size 4 becomes "abcd". A size of 0 or
        // less means no limit.
        return size > 0 ? text.left(size) : text;
    }
    case adInteger:
        // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
        return value.isNull() ? nullOf(QMetaType::fromType<int>())
                              : QVariant(static_cast<int>(text::RoundHalfEven(number())));
    case adDouble:
    case adNumeric:
        return value.isNull() ? nullOf(QMetaType::fromType<double>()) : QVariant(number());
    // For example 1.23456 is scaled to 12345.6, rounded to 12346 and stored as 1.2346.
    case adCurrency:
        // Money keeps four decimals.
        return value.isNull() ? nullOf(QMetaType::fromType<double>())
                              : QVariant(text::RoundHalfEven(number() * 10000.0) / 10000.0);
    case adDate: {
        if (value.isNull())
            return nullOf(QMetaType::fromType<QDateTime>());
        if (value.typeId() == QMetaType::QDateTime)
            return value;
        // A date without a time becomes midnight of that day.
        if (value.typeId() == QMetaType::QDate)
            return QDateTime(value.toDate(), QTime(0, 0));
        const QDateTime when = text::ParseDateTime(value.toString().trimmed());
        if (!when.isValid())
            throw DbError(QStringLiteral("Application uses a value of the wrong type for the current operation."));
        return when;
    }
    case adBoolean:
        // A value that cannot be read as a flag becomes false, where the numeric and date types
        // raise an error.
        return value.isNull() ? nullOf(QMetaType::fromType<bool>()) : QVariant(text::ToFlag(value).value_or(false));
    }
    return value;
}

} // namespace db
