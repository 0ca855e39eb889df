#pragma once

#include "db/Recordset.h"

#include <QString>
#include <QVariantList>
#include <QVector>

#include <functional>

namespace db {

class Connection;

// One call of a stored procedure on the embedded database. Output values are written
// into `args` at their positions.
struct ProcCall
{
    QString name;
    QVariantList& args;
    const QVector<bool>& isOutput;

    QVariant Arg(int i) const { return i < args.size() ? args.at(i) : QVariant(); }
    QString Text(int i) const; // null or missing gives ""
    // A date argument: a bound date, or its text ("mm/dd/yyyy", with a time or not); invalid
    // when it is neither.
    QDate Date(int i) const;
    void SetOutput(int i, const QVariant& v)
    {
        if (i < args.size())
            args[i] = v;
    }
};

using ProcFn = std::function<Recordset(Connection&, ProcCall&)>;

// The stand-ins for the hospital's stored procedures, by three-part name (case ignored).
// Filled once at start-up (suite/db) before any procedure is called.
// `paramCount` is the number of parameters the procedure declares on the server (what
// information_schema.parameters would count); -1 when nobody asks.
void RegisterProcedure(const QString& name, ProcFn fn, int paramCount = -1);
const ProcFn* FindProcedure(const QString& name);
int ProcedureParamCount(const QString& name); // -1 when unknown or not registered

} // namespace db
