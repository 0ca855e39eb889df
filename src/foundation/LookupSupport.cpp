/*
 * Turns one statement on the shared connection into the short answer a look-up needs, a yes for a
 * returned row or the first row's field as text, and calls scalar functions by the route the
 * database kind allows.
 */
#include "foundation/LookupSupport.h"

#include "foundation/Globals.h"

namespace foundation::lookup {

QString LastChar(const QString& s)
{
    return s.isEmpty() ? QString() : s.right(1);
}

bool SameKey(const QString& a, const QString& b)
{
    // Only trailing blanks are cut, so "a1 " equals "A1" while " A1" does not.
    return text::TrimBlanksRight(a).compare(text::TrimBlanksRight(b), Qt::CaseInsensitive) == 0;
}

bool HasRow(const QString& sql, const db::Params& params)
{
    return !Db().open(sql, params).IsEmpty();
}

QString FirstText(const db::Recordset& rows, const QString& field)
{
    if (rows.IsEmpty())
        return QString();
    return rows.Text(field);
}

db::Recordset
ScalarFunction(const QString& database, const QString& function, const QString& alias, const db::Params& args)
{
    db::Connection& conn = Db();
    if (conn.GetKind() == db::Connection::Kind::Embedded)
        return conn.callProc(database + QStringLiteral("..") + function, args);
    // One mark per argument: two arguments give "(?,?)", none gives "()".
    QStringList marks;
    for (qsizetype i = 0; i < args.size(); ++i)
        marks << QStringLiteral("?");
    // Names come from the callers' fixed texts; only the arguments are bound.
    return conn.open(QStringLiteral("SELECT ") + database + QStringLiteral(".dbo.") + function + u'(' +
                         marks.join(u',') + QStringLiteral(") AS ") + alias,
                     args);
}

} // namespace foundation::lookup
