#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/ProcedureCatalogue.h"
#include "suite/db/procs/ProcAreas.h"
#include "text/Convert.h"

namespace suite {

namespace {

// PATIENT_DATA..Get_if_ColumnExists table, column: one row when the table has the column,
// none when it has not (or there is no such table). The table is looked for in PATIENT_DATA
// first, then in the other hospital databases; names are bound, never pasted.
db::Recordset GetIfColumnExists(db::Connection& conn, db::ProcCall& call)
{
    const QStringList fields{QStringLiteral("TABLE_NAME"), QStringLiteral("COLUMN_NAME")};
    const QString table = text::TrimBlanksRight(call.Text(0));
    const QString column = text::TrimBlanksRight(call.Text(1));
    QStringList schemas{QStringLiteral("PATIENT_DATA"), QStringLiteral("main")};
    for (const QString& name : db::AttachedDatabases()) {
        if (!schemas.contains(name))
            schemas << name;
    }
    for (const QString& schema : schemas) {
        const db::Recordset rs =
            conn.open(QStringLiteral("SELECT name FROM pragma_table_info(?, ?) WHERE name = ? COLLATE SQLTEXT"),
                      {table, schema, column});
        if (!rs.IsEmpty())
            return db::Recordset(fields, {{table, rs.Text(0)}});
    }
    return db::Recordset(fields, {});
}

} // namespace

void RegisterLogsProcedures()
{
    db::RegisterProcedure(QStringLiteral("PATIENT_DATA..Get_if_ColumnExists"), GetIfColumnExists, 2);
}

} // namespace suite
