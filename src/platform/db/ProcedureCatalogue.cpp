/*
 * Keeps one process-wide table from normalized procedure name to function and parameter count, and
 * reads a call's arguments as text or dates.
 */
#include "db/ProcedureCatalogue.h"

#include "db/Dialect.h"
#include "text/Convert.h"

#include <QHash>

namespace db {

namespace {
struct Entry
{
    ProcFn fn;
    int paramCount;
};

QHash<QString, Entry>& Catalogue()
{
    static QHash<QString, Entry> catalogue;
    return catalogue;
}
} // namespace

QString ProcCall::Text(int i) const
{
    const QVariant v = Arg(i);
    return v.isNull() ? QString() : v.toString();
}

QDate ProcCall::Date(int i) const
{
    const QVariant v = Arg(i);
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    // Text is tried as a plain date first, then as a date with a time, which is dropped.
    const QDate date = text::ParseDate(Text(i).trimmed());
    return date.isValid() ? date : text::ParseDateTime(Text(i).trimmed()).date();
}

void RegisterProcedure(const QString& name, ProcFn fn, int paramCount)
{
    // A second registration under the same normalized name replaces the first.
    Catalogue().insert(NormalizeProcName(name), Entry{std::move(fn), paramCount});
}

const ProcFn* FindProcedure(const QString& name)
{
    const auto it = Catalogue().constFind(NormalizeProcName(name));
    // The pointer leads into the table itself, so it holds only until the next registration.
    return it == Catalogue().constEnd() ? nullptr : &it.value().fn;
}

int ProcedureParamCount(const QString& name)
{
    const auto it = Catalogue().constFind(NormalizeProcName(name));
    return it == Catalogue().constEnd() ? -1 : it.value().paramCount;
}

} // namespace db
