// Stand-ins of the chart's procedures: the membership and admission type of a visit.
#include "db/Connection.h"
#include "db/ProcedureCatalogue.h"
#include "suite/db/procs/ProcAreas.h"

namespace suite {

namespace {

using db::Connection;
using db::ProcCall;
using db::Recordset;

// One row (Membership, ADMType) for a known visit: the PhilHealth membership of its medicare
// type ("" for none) and its admission type; no row for an unknown visit.
Recordset GetPatientADMTypeMembership(Connection& conn, ProcCall& call)
{
    const QString idNum = call.Text(0).trimmed();
    const bool erVisit = idNum.endsWith(u'B');
    const QString sql =
        erVisit ? QStringLiteral("SELECT ISNULL(P.Description, '') AS Membership, ISNULL(V.AdmType, '') AS ADMType "
                                 "FROM PATIENT_DATA..tbOutPatient V "
                                 "LEFT OUTER JOIN PATIENT_DATA..tbAdmPHICTable P ON P.PHICCode = V.MedicareType "
                                 "WHERE V.IDNum = ?")
                : QStringLiteral("SELECT ISNULL(P.Description, '') AS Membership, "
                                 "ISNULL(A2.AdmissiontypeID, '') AS ADMType "
                                 "FROM PATIENT_DATA..tbPatient A "
                                 "LEFT OUTER JOIN PATIENT_DATA..tbPatient2 A2 ON A2.IDNum = A.IDNum "
                                 "LEFT OUTER JOIN PATIENT_DATA..tbAdmPHICTable P ON P.PHICCode = A.MedicareType "
                                 "WHERE A.IDNum = ?");
    return conn.open(sql, {idNum});
}

} // namespace

void RegisterChartProcedures()
{
    db::RegisterProcedure(QStringLiteral("STATION..sp_Get_Patient_ADMTypeMembership"), GetPatientADMTypeMembership, 1);
}

} // namespace suite
