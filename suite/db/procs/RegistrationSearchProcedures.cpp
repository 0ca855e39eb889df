// Stand-in of the procedure behind the registration window's accredited-doctors list.
#include "db/Connection.h"
#include "db/ProcedureCatalogue.h"
#include "suite/db/procs/ProcAreas.h"

namespace suite {

namespace {

using db::Connection;
using db::ProcCall;
using db::Recordset;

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
    db::RegisterProcedure(QStringLiteral("BUILD_FILE..Bui_GetDoctors_UnderInsurance"), DoctorsUnderInsurance, 1);
}

} // namespace suite
