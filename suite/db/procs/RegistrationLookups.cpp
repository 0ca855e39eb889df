// Stand-ins of the registration window's own code look-ups: patient classes and admission
// types, by code or by the beginning of their name.
#include "db/Connection.h"
#include "db/Like.h"
#include "db/ProcedureCatalogue.h"
#include "suite/db/procs/ProcAreas.h"

namespace suite {

namespace {

using db::Connection;
using db::ProcCall;
using db::Recordset;

// Active rows of a code table whose code is the text, or failing that whose name begins with
// it (every active row for an empty text). Description comes first and Code second: the
// first read takes them by name, the picker by position. Table and column names come from code.
Recordset ActiveCodes(Connection& conn,
                      const QString& text,
                      const QString& table,
                      const QString& codeColumn,
                      const QString& nameColumn,
                      const QString& activeCondition)
{
    const QString select = QStringLiteral("SELECT ") + nameColumn + QStringLiteral(" AS Description, ") + codeColumn +
                           QStringLiteral(" AS Code FROM ") + table + QStringLiteral(" WHERE ") + activeCondition;
    const QString key = text.trimmed();
    if (!key.isEmpty()) {
        Recordset exact = conn.open(select + QStringLiteral(" AND ") + codeColumn + QStringLiteral(" = ?"), {key});
        if (!exact.IsEmpty())
            return exact;
    }
    db::Params params;
    const QString condition = db::BeginsWithCondition(conn, nameColumn, key, params);
    return conn.open(select + QStringLiteral(" AND ") + condition + QStringLiteral(" ORDER BY ") + nameColumn, params);
}

Recordset PatientClass(Connection& conn, ProcCall& call)
{
    return ActiveCodes(conn,
                       call.Text(0),
                       QStringLiteral("BUILD_FILE..tbcoPatientClass"),
                       QStringLiteral("ClassCode"),
                       QStringLiteral("Classification"),
                       QStringLiteral("STATUS = 1"));
}

Recordset SearchAdmissionType(Connection& conn, ProcCall& call)
{
    return ActiveCodes(conn,
                       call.Text(0),
                       QStringLiteral("BUILD_FILE..tbCoAdmissionType"),
                       QStringLiteral("AdmissionTypeID"),
                       QStringLiteral("AdmissionType"),
                       QStringLiteral("Status = '1'"));
}

} // namespace

void RegisterRegistrationProcedures()
{
    db::RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_Adm_PatientClass"), PatientClass, 1);
    db::RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_Adm_SearchAdmissionType"), SearchAdmissionType, 1);
}

} // namespace suite
