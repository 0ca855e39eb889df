#pragma once

// Private to the database layer: what the one Connection shares between its two paths, the
// embedded database (SqliteConnection.cpp) and a server reached through ODBC (OdbcConnection.cpp).

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class QSqlQuery;
struct sqlite3;

namespace db {

class Connection;
class DbError;
class Recordset;

// The files of each open embedded connection as they were opened, and the message once one of
// them has gone. Kept beside the connections rather than in them: only the connection's own files need it.
struct DataFile
{
    QString path;
    quint64 device = 0;
    quint64 inode = 0;
};

struct BusyWait;

struct FileWatch
{
    QString folder;
    QVector<DataFile> files;
    QString lost;
    std::shared_ptr<BusyWait> busy; // the connection's wait for other programs' locks
    QString diskError;              // SQLite's message for a failing disk met in the save now running
    QStringList refusingWrites;     // the files the last failed statement could not write
};

QHash<const Connection*, FileWatch>& Watches();

// Embedded: SQLite's message for the last failure. A file SQLite reads as damaged because its
// disk failed (in the same save, or by the system's own error), or that passes SQLite's quick
// check, is told as the disk's error.
QString SqliteFailure(sqlite3* handle, const Connection& conn);
// Embedded: a save starts; the disk errors of an earlier one are forgotten.
void ForgetDiskError(const Connection& conn);

// Embedded: the error of a save undone because of `e`.
DbError NotSaved(const DbError& e, sqlite3* handle, const Connection& conn);

// Whether this thread runs the embedded stand-in of a server's procedure: its statements are the
// procedure's, which may save, and a read among them that meets another program's lock is told as
// a save is.
bool RunningProcedure();

// ODBC: shows the statement observer (StatementObserver.h) the text handed to the driver.
void ObserveStatement(const QString& sql);

// ODBC: the last result of the query that has columns.
Recordset Fetch(QSqlQuery& q);

} // namespace db
