#pragma once

#include <QString>
#include <QStringList>

namespace db {

class Connection;

// The paths of the embedded database's files in `folder`: STATION first, then the attached
// databases in their order.
QStringList EmbeddedFiles(const QString& folder);

// Embedded database: raises DbError, naming the file, when a data file has been removed or
// replaced since the connection opened. From then on every statement of the connection raises
// the same error, so nothing more goes into files nobody will read again. Saves check at their
// start (a transaction, or a write of its own); polls check at every tick. A server's
// connection has nothing to check.
void CheckDataFiles(Connection& conn);

// The message once a data file has gone; empty while all is well.
QString DataFilesLost(const Connection& conn);

// Embedded database: the data files that the last failed statement could not write, because
// SQLite holds them read-only or the system refused their last operation (a failing or full
// disk); empty when the failure lies with no file of its own (a journal that cannot be made),
// and over ODBC.
QStringList FilesRefusingWrites(const Connection& conn);

// Embedded database: the data file of `folder` that another program holds locked now, asked of
// each file without waiting: for `reading`, first the one it commits (which no one may read);
// then the first one it writes (or commits), else the first one it reads; empty when none is held.
// Asked only while this program holds no lock of its own, which would count as another's.
QString FileHeldElsewhere(const QString& folder, bool reading = false);

} // namespace db
