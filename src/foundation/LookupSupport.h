#pragma once

#include "db/Connection.h"
#include "foundation/ErrorBox.h"
#include "text/Convert.h"

#include <QString>

// How the shared look-ups run their statements. Their errors go through Trapped and
// TrappedSilently (foundation/ErrorBox.h): a box outside a save, a raise inside one.
namespace foundation::lookup {

// The last character of the text, or "" for an empty text.
QString LastChar(const QString& s);
// Equal as the hospital server compares keys: case and trailing blanks ignored.
bool SameKey(const QString& a, const QString& b);

// True when the statement gives at least one row.
bool HasRow(const QString& sql, const db::Params& params);
// The first row's field as text ("" for null or no row).
QString FirstText(const db::Recordset& rows, const QString& field);

// "SELECT DB.dbo.function(?, ...) AS alias": on the embedded database the function is a
// stand-in of the procedure catalogue under "DB..function".
db::Recordset
ScalarFunction(const QString& database, const QString& function, const QString& alias, const db::Params& args);

} // namespace foundation::lookup
