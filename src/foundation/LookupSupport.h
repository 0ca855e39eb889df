#pragma once

#include "db/Connection.h"
#include "foundation/ErrorBox.h"

#include <QString>

#include <exception>

// How the shared look-ups run their statements and handle their errors.
namespace foundation::lookup {

// Blanks off both ends (not tabs or line breaks), as the original's Trim.
QString Trim(const QString& s);
// The last character of the text, or "" for an empty text.
QString LastChar(const QString& s);
// Equal as the hospital server compares keys: case and trailing blanks ignored.
bool SameKey(const QString& a, const QString& b);

// Runs fn; a failure shows the error box and gives `fallback`.
template <typename T, typename Fn>
T WithErrorBox(T fallback, Fn&& fn)
{
    try {
        return fn();
    } catch (const std::exception& e) {
        ShowErrorBox(e);
        return fallback;
    }
}

// Runs fn; a failure gives `fallback` without a message.
template <typename T, typename Fn>
T Silently(T fallback, Fn&& fn)
{
    try {
        return fn();
    } catch (const std::exception&) {
        return fallback;
    }
}

// True when the statement gives at least one row.
bool HasRow(const QString& sql, const db::Params& params);
// The first row's field as text ("" for null or no row).
QString FirstText(const db::Recordset& rows, const QString& field);

// "SELECT DB.dbo.function(?, ...) AS alias": on the embedded database the function is a
// stand-in of the procedure catalogue under "DB..function".
db::Recordset
ScalarFunction(const QString& database, const QString& function, const QString& alias, const db::Params& args);

} // namespace foundation::lookup
