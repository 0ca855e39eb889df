// Stand-ins of the procedures behind the registration window's own look-ups: patient classes,
// admission types and the doctors an HMO accredits.
#include "db/Connection.h"
#include "db/Like.h"
#include "db/ProcedureCatalogue.h"
#include "suite/db/procs/ProcAreas.h"

namespace suite {

namespace {

using db::Connection;
using db::ProcCall;
using db::Recordset;

// A code taken exactly, or else the names beginning with the text, as (Description, Code).
Recordset CodeOrName(Connection& conn, const QString& select, const QString& codeColumn, const QString& nameColumn,
                     const QString& text)
{
    Recordset exact = conn.open(select + QStringLiteral(" AND ") + codeColumn + QStringLiteral(" = ?"), {text});
    if (!exact.IsEmpty() || text.isEmpty())
        return exact.IsEmpty() ? conn.open(select + QStringLiteral(" ORDER BY ") + nameColumn) : exact;
    return conn.open(select + QStringLiteral(" AND ") + nameColumn + QLatin1String(db::kLikeEscaped) +
                         QStringLiteral(" ORDER BY ") + nameColumn,
                     {db::BeginsWith(text)});
}

Recordset PatientClass(Connection& conn, ProcCall& call)
{
    return CodeOrName(conn,
                      QStringLiteral("SELECT Classification AS Description, ClassCode AS Code "
                                     "FROM BUILD_FILE..tbcoPatientClass WHERE COALESCE(STATUS, 1) = 1"),
                      QStringLiteral("ClassCode"),
                      QStringLiteral("Classification"),
                      call.Text(0).trimmed());
}

Recordset AdmissionType(Connection& conn, ProcCall& call)
{
    return CodeOrName(conn,
                      QStringLiteral("SELECT AdmissionType AS Description, AdmissionTypeID AS Code "
                                     "FROM BUILD_FILE..tbCoAdmissionType WHERE COALESCE(Status, '1') = '1'"),
                      QStringLiteral("AdmissionTypeID"),
                      QStringLiteral("AdmissionType"),
                      call.Text(0).trimmed());
}

Recordset DoctorsUnderInsurance(Connection& conn, ProcCall& call)
{
    return conn.open(QStringLiteral("SELECT TRIM(D.LastName) || ', ' || TRIM(D.FirstName) || "
                                    "CASE WHEN COALESCE(TRIM(D.MiddleName), '') = '' THEN '' "
                                    "ELSE ' ' || TRIM(D.MiddleName) END AS \"Doctor Name\" "
                                    "FROM BUILD_FILE..tbCoDoctorInsurance I "
                                    "JOIN BUILD_FILE..tbCoDoctor D ON D.DoctorID = I.DoctorID "
                                    "WHERE I.AccountNum = ? ORDER BY D.LastName, D.FirstName"),
                     {call.Text(0).trimmed()});
}

} // namespace

void RegisterRegistrationSearchProcedures()
{
    db::RegisterProcedure(QStringLiteral("Patient_Data..sp_Adm_PatientClass"), PatientClass, 1);
    db::RegisterProcedure(QStringLiteral("Patient_Data..sp_Adm_SearchAdmissionType"), AdmissionType, 1);
    db::RegisterProcedure(QStringLiteral("BUILD_FILE..Bui_GetDoctors_UnderInsurance"), DoctorsUnderInsurance, 1);
}

} // namespace suite
