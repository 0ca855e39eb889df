#include "db/ProcedureCatalogue.h"

#include "db/Dialect.h"

#include <QHash>

namespace db {

namespace {
QHash<QString, ProcFn>& Catalogue()
{
    static QHash<QString, ProcFn> catalogue;
    return catalogue;
}
} // namespace

QString ProcCall::Text(int i) const
{
    const QVariant v = Arg(i);
    return v.isNull() ? QString() : v.toString();
}

void RegisterProcedure(const QString& name, ProcFn fn)
{
    Catalogue().insert(NormalizeProcName(name), std::move(fn));
}

const ProcFn* FindProcedure(const QString& name)
{
    const auto it = Catalogue().constFind(NormalizeProcName(name));
    return it == Catalogue().constEnd() ? nullptr : &it.value();
}

QStringList RegisteredProcedures()
{
    return Catalogue().keys();
}

} // namespace db
