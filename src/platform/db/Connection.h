#pragma once

#include "db/Recordset.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

using Params = QVariantList;

// Tests record each call of a stored procedure with the values it sends: once the gate has read
// the call (as "EXEC name ?, ..."), `observer` sees that text and the values. Empty (the
// program): none.
using CallObserver = std::function<void(const QString& sent, const Params& values)>;
void SetCallObserver(CallObserver observer);

class StatementCache;

// One open database: the embedded SQLite files, or a SQL Server reached through ODBC.
// Statements carry '?' placeholders and a list of values; nothing is ever pasted in.
class Connection
{
public:
    enum class Kind
    {
        Embedded,
        Odbc
    };

    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The embedded hospital database in `folder` (one file per hospital database).
    // Files that do not exist yet are created empty.
    static std::unique_ptr<Connection> OpenEmbedded(const QString& folder);
    // Throwaway databases (tests, benchmarks) need not wait for the disk at every commit; the
    // program never turns this on.
    static void SetEmbeddedDurability(bool durable);
    // Any ODBC data source. `dialectOfSqlite` is for tests that reach SQLite files
    // through the SQLite ODBC driver: statements are then rewritten as for SQLite.
    static std::unique_ptr<Connection> OpenOdbc(const QString& connectionString, bool dialectOfSqlite = false);

    Kind GetKind() const { return m_kind; }
    bool IsOpen() const;
    // Closes the connection; every later statement raises DbError.
    void Close();
    QString DatabaseName() const { return m_databaseName; }
    QString ServerName() const { return m_serverName; }

    Recordset open(const QString& sql, const Params& params = {});
    // The first field of the first row of a read, as open() gives it, for the reads of one value
    // (the server's clock): no record set is built. Raises as reading that field of the record
    // set would when the read returns no row or no column.
    QVariant openValue(const QString& sql, const Params& params = {});
    int execute(const QString& sql, const Params& params = {}); // rows affected
    // A stored procedure by its three-part name; on the embedded database the
    // procedure catalogue answers it. `args` receives output values in place there; over ODBC an
    // output flag raises DbError (the value is read as a row of a batch instead).
    Recordset callProc(const QString& name, const Params& params = {});
    Recordset callProc(const QString& name, Params& args, const QVector<bool>& isOutput);

    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    bool InTransaction() const { return m_transactionDepth > 0; }

    // The statement as it is sent to this connection's server.
    QString Translate(const QString& sql) const;

    // Seconds a statement may run on the server before it is cancelled.
    static constexpr int kStatementTimeoutSeconds = 120;

private:
    Connection(Kind kind, QString name);
    void CheckOpen() const;
    QSqlQuery Prepare(const QString& sql);
    QSqlQuery Run(const QString& sql, const Params& params);
    // The embedded database: one path for reads, writes and transactions. `rows` is null for
    // statements whose rows nobody reads; `first`, when given, gets the first row's first field
    // alone (and says whether there was one). The result is the number of rows changed.
    struct FirstValue
    {
        QVariant value;
        bool column = false; // the read returns a column
        bool found = false;  // and a row
    };
    int RunSqlite(const QString& sql, const Params& params, Recordset* rows, FirstValue* first = nullptr);

    Kind m_kind;
    sqlite3* m_sqlite = nullptr; // the embedded database's own handle
    std::unique_ptr<StatementCache> m_statements;
    bool m_sqliteDialect = false;
    QString m_name; // Qt connection name
    QString m_databaseName;
    QString m_serverName;
    QSqlDatabase m_db; // ODBC only
    int m_transactionDepth = 0;
};

// Rolls the transaction back unless Commit() was reached: a throw inside a save undoes it.
class TransactionGuard
{
public:
    explicit TransactionGuard(Connection& conn);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;
    void Commit();

private:
    Connection& m_conn;
    bool m_done = false;
};

// The one probe of every save: a save calls ReachSaveProbe at its named points (after its
// numbers, after a line, just before its commit ...). Tests stop the process there to show the
// save is all or nothing; benchmarks take the time. Empty: no probe, and a point costs nothing.
using SaveProbe = std::function<void(const char* point)>;
void SetSaveProbe(SaveProbe probe);
void ReachSaveProbe(const char* point);

// Declared types of procedure parameters, named as ADO names them.
enum DataType
{
    adEmpty,    // no declared type: the value goes as it is
    adVarChar,  // text; a null goes as a null text
    adInteger,  // 32-bit whole number
    adDouble,   // double
    adCurrency, // money: four decimals
    adNumeric,  // decimal number
    adDate,     // date and time
    adBoolean
};

// `value` as a parameter declared `type` and `size` binds it: a typed null for a null, numbers
// rounded and texts cut to `size` the way the server assigns them to the parameter. DbError
// when the value cannot be converted.
QVariant TypedValue(DataType type, int size, const QVariant& value);

// A stored procedure with named input and output parameters (ADO Command).
class Command
{
public:
    Command(Connection& conn, QString procName);
    void AddParameter(const QString& name, const QVariant& value, bool output = false);
    // A parameter as the procedure declares it: its type and size (texts: characters).
    void AddParameter(const QString& name, DataType type, int size, const QVariant& value, bool output = false);
    Recordset Execute();
    QVariant Parameter(const QString& name) const; // value after Execute (outputs included)

private:
    int IndexOf(const QString& name) const;

    Connection& m_conn;
    QString m_procName;
    QStringList m_names;
    Params m_values;
    QVector<bool> m_output;
};

// The embedded back end's clock (GETDATE()); tests fix it. Invalid = the machine's clock.
void SetFixedClock(const QDateTime& when);
QDateTime EmbeddedNow();
// The workstation name that HOST_NAME() answers on the embedded database.
QString HostName();

} // namespace db
