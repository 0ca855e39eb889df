/*
 * Asks the database what its procedures and tables look like, so that callers can adapt to it.
 * Both probes answer with a plain number and hand a failure to TrapOutsideSave, after which 0
 * stands for "unknown".
 */
#include "foundation/SchemaProbes.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Dialect.h"
#include "db/ProcedureCatalogue.h"
#include "db/Recordset.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/clsParameters.h"

#include <algorithm>

namespace foundation {

int GetSPParamCount(const QString& database, const QString& procedure)
{
    try {
        db::Connection& conn = Db();
        // The database name goes into the statement as a name, so it must be one we know.
        QString known;
        for (const QString& name : db::HospitalDatabases()) {
            // The spelling from the known list is used from here on, not the caller's, so no text
            // from outside enters the statement.
            if (name.compare(database.trimmed(), Qt::CaseInsensitive) == 0)
                known = name;
        }
        if (known.isEmpty())
            throw db::DbError(QStringLiteral("Database '") + database + QStringLiteral("' does not exist."));

        // The embedded database takes the count from the program's own procedure catalogue; a
        // negative count is raised to 0.
        if (conn.GetKind() == db::Connection::Kind::Embedded)
            return std::max(0, db::ProcedureParamCount(known + QStringLiteral("..") + procedure));

        const db::Recordset rs = conn.open(QStringLiteral("SELECT COUNT(1) as ParamCount FROM ") + known +
                                               QStringLiteral(".information_schema.parameters WHERE specific_name = ?"),
                                           {procedure});
        return rs.IsEmpty() ? 0 : rs.Integer(QStringLiteral("ParamCount"));
    } catch (const std::exception& e) {
        TrapOutsideSave(e);
        return 0;
    }
}

int Check_ColumnExists(const QString& table, const QString& column)
{
    if (!Parameters().EREnableColumnChecking())
        return 0;
    try {
        const db::Recordset rs = Db().callProc(QStringLiteral("PATIENT_DATA..Get_if_ColumnExists"), {table, column});
        // The procedure answers with a row when the column exists, so no row means 2, which
        // callers must keep apart from 0.
        return rs.IsEmpty() ? 2 : 1;
    } catch (const std::exception& e) {
        TrapOutsideSave(e);
        return 0;
    }
}

} // namespace foundation
