// Stand-in of the procedure behind the standard operating procedures list.
#include "db/Connection.h"
#include "db/ProcedureCatalogue.h"
#include "suite/db/procs/ProcAreas.h"

namespace suite {

namespace {

using db::Connection;
using db::ProcCall;
using db::Recordset;

// The procedures whose title or code holds the search text (case ignored, taken literally),
// by title; every procedure for an empty text. Nulls come back as empty texts.
Recordset LoadSOP(Connection& conn, ProcCall& call)
{
    return conn.open(QStringLiteral("SELECT COALESCE(SOPTitle, '') AS SOPTitle, COALESCE(SOPCode, '') AS SOPCode, "
                                    "COALESCE(QPNumber, '') AS QPNumber, "
                                    "COALESCE(SOPDescription, '') AS SOPDescription, "
                                    "COALESCE(Department, '') AS Department FROM STATION..tbSOP "
                                    "WHERE instr(upper(COALESCE(SOPTitle, '')), upper(?)) > 0 "
                                    "OR instr(upper(COALESCE(SOPCode, '')), upper(?)) > 0 "
                                    "ORDER BY SOPTitle, SOPCode"),
                     {call.Text(0), call.Text(0)});
}

} // namespace

void RegisterSOPProcedures()
{
    db::RegisterProcedure(QStringLiteral("station..sp_LoadSOP"), LoadSOP, 1);
}

} // namespace suite
