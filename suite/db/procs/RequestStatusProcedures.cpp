#include "db/Connection.h"
#include "db/ProcedureCatalogue.h"
#include "suite/db/procs/CensusRules.h"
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
// line key, item code, department, quantity, line text, slip number, amount, user (as the slip
// printed them), date, requesting doctor, status ("REVOKED", the OR number once paid, else
// "UNPAID"), remarks.
Recordset ClinicalAssessmentStatus(Connection& conn, ProcCall& call)
{
    return conn.open(QStringLiteral("SELECT A.AssessID, A.ItemID, A.RevenueID, A.Quantity, A.Description, A.AssessNum, "
                                    "A.Amount, ") +
                         SlipUserSql(QStringLiteral("A.UserID"), QStringLiteral("P")) +
                         QStringLiteral(" AS UserID, A.TransDate, A.RequestDocName, "
                                        "CASE WHEN A.RecordStatus = 'R' THEN 'REVOKED' "
                                        "WHEN COALESCE(RTRIM(A.ORNumber), '') <> '' THEN A.ORNumber ELSE 'UNPAID' END "
                                        "AS Status, A.Remarks "
                                        "FROM BILLING..tbCashAssessment A") +
                         UserNameJoin(QStringLiteral("A.UserID"), QStringLiteral("P")) +
                         QStringLiteral("WHERE A.idnum = ? AND A.AssessType = 'L' AND A.StationID = ? "
                                        "ORDER BY A.TransDate, A.AssessID"),
                     {call.Text(0).trimmed(), call.Text(1).trimmed()});
}

} // namespace

void RegisterRequestStatusProcedures()
{
    db::RegisterProcedure(QStringLiteral("STATION..sp_Nurse_Revoke_Request"), RevokeRequest, 3);
    db::RegisterProcedure(QStringLiteral("STATION..sp_Nurse_Clinical_AssessmentStatus"), ClinicalAssessmentStatus, 2);
}

} // namespace suite
