// Stand-ins of the department lists the chart's charge and assessment buttons hand on.
#include "db/Connection.h"
#include "db/ProcedureCatalogue.h"
#include "suite/db/procs/ProcAreas.h"

namespace suite {

namespace {

using db::Connection;
using db::ProcCall;
using db::Recordset;

Recordset DepartmentList(Connection& conn, const QString& list)
{
    return conn.open(QStringLiteral("SELECT L.RevenueID, R.ItemName "
                                    "FROM BUILD_FILE..tbERDepartmentLists L "
                                    "INNER JOIN BUILD_FILE..tbCoRevenueCode R ON R.RevenueID = L.RevenueID "
                                    "WHERE L.ListName = ? "
                                    "ORDER BY L.SortOrder, L.RevenueID"),
                     {list});
}

Recordset ERChargingCodes(Connection& conn, ProcCall&)
{
    return DepartmentList(conn, QStringLiteral("CHARGING"));
}

// The clinical departments offered for a visit: the departments of the list 'CLINICAL', in list
// order. The rule is the same for every visit, ER or admission, and for either value of the cash
// flag (argument 2): the hospital's own procedure may narrow the list by both.
Recordset AssessClinicalDepartments(Connection& conn, ProcCall&)
{
    return DepartmentList(conn, QStringLiteral("CLINICAL"));
}

} // namespace

void RegisterChartActionProcedures()
{
    using db::RegisterProcedure;
    RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_ER_ChargingCodes"), ERChargingCodes, 0);
    RegisterProcedure(QStringLiteral("STATION..sp_Nurse_Get_Assess_ClinicalDeparment"), AssessClinicalDepartments, 2);
}

} // namespace suite
