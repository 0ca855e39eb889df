#include "db/Connection.h"
#include "db/ProcedureCatalogue.h"
#include "suite/db/procs/ProcAreas.h"

namespace suite {

namespace {

using db::Connection;
using db::ProcCall;
using db::Recordset;

// Marks an open request line revoked with who, when and why; a processed or already revoked
// line stays as it is.
Recordset RevokeRequest(Connection& conn, ProcCall& call)
{
    conn.execute(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'R', RevokeBy = ?, "
                                "RevokeDate = GETDATE(), RevokeReason = ? "
                                "WHERE RequestNum = ? AND COALESCE(RTRIM(RecordStatus), '') = ''"),
                 {call.Text(1), call.Text(2), call.Text(0).trimmed()});
    return {};
}

// The clinical assessment lines of a visit entered at a station, twelve fields by position:
// line key, item code, department, quantity, line text, slip number, amount, user, date,
// requesting doctor, status ("REVOKED", the OR number once paid, else "UNPAID"), remarks.
Recordset ClinicalAssessmentStatus(Connection& conn, ProcCall& call)
{
    return conn.open(QStringLiteral("SELECT AssessID, ItemID, RevenueID, Quantity, Description, AssessNum, Amount, "
                                    "UserID, TransDate, RequestDocName, "
                                    "CASE WHEN RecordStatus = 'R' THEN 'REVOKED' "
                                    "WHEN COALESCE(RTRIM(ORNumber), '') <> '' THEN ORNumber ELSE 'UNPAID' END "
                                    "AS Status, Remarks "
                                    "FROM BILLING..tbCashAssessment "
                                    "WHERE idnum = ? AND AssessType = 'L' AND StationID = ? "
                                    "ORDER BY TransDate, AssessID"),
                     {call.Text(0).trimmed(), call.Text(1).trimmed()});
}

} // namespace

void RegisterRequestStatusProcedures()
{
    db::RegisterProcedure(QStringLiteral("STATION..sp_Nurse_Revoke_Request"), RevokeRequest, 3);
    db::RegisterProcedure(QStringLiteral("STATION..sp_Nurse_Clinical_AssessmentStatus"), ClinicalAssessmentStatus, 2);
}

} // namespace suite
