// Stand-ins of the procedures behind the registration look-up's checks and the revoke checks of
// the already-registered dialog.
#include "db/Connection.h"
#include "db/ProcedureCatalogue.h"
#include "suite/db/procs/CensusRules.h"
#include "suite/db/procs/ProcAreas.h"

namespace suite {

namespace {

using db::Connection;
using db::ProcCall;
using db::Recordset;

// Standing charges of one account: debits less credits, revoked lines left out.
const char* const kStandingCharges =
    "SELECT COALESCE(SUM(CASE WHEN DrCr = 'C' THEN -Amount ELSE Amount END), 0) FROM %1 "
    "WHERE IdNum = A.IDNum AND COALESCE(RecordStatus, '') <> 'R'";

// The unpaid balance of the patient's closed accounts (billing date set): their standing
// charges less the payments received on them.
Recordset ComputePatientsOldAccounts(Connection& conn, ProcCall& call)
{
    const QString opd = QString::fromLatin1(kStandingCharges).arg(QStringLiteral("BILLING..tbBillOPDailyOut"));
    const QString ipd = QString::fromLatin1(kStandingCharges).arg(QStringLiteral("BILLING..tbBillDailyBill"));
    const QString paid =
        QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM BILLING..tbBillPayment WHERE IdNum = A.IDNum");
    return conn.open(QStringLiteral("SELECT COALESCE(SUM(Due), 0) AS Amount FROM ("
                                    "SELECT (") + opd + QStringLiteral(") + (") + ipd + QStringLiteral(") - (") + paid +
                         QStringLiteral(") AS Due FROM ("
                                        "SELECT IDNum FROM PATIENT_DATA..tbOutPatient O "
                                        "WHERE HospNum = ? AND BillingDate IS NOT NULL AND ") +
                         NotRevoked(QStringLiteral("O")) +
                         QStringLiteral(" UNION SELECT IDNum FROM PATIENT_DATA..tbPatient "
                                        "WHERE HospNum = ? AND BillingDate IS NOT NULL) A) D"),
                     {call.Text(0).trimmed(), call.Text(0).trimmed()});
}

// 1 when the patient carries an active absconded tag, 0 otherwise.
Recordset CheckIfAbsconded(Connection& conn, ProcCall& call)
{
    return conn.open(QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM STATION..tbNurseAbscondedPatient "
                                    "WHERE HospNum = ? AND COALESCE(RecordStatus, '') = '') "
                                    "THEN 1 ELSE 0 END AS Absconded"),
                     {call.Text(0).trimmed()});
}

// The patient's latest open visit (not discharged, not revoked) with its ER number, if any.
Recordset CheckOPDRegistered(Connection& conn, ProcCall& call)
{
    return conn.open(QStringLiteral("SELECT TOP 1 P.IDNum AS IdNum, COALESCE(E.ERNum, '') AS ERNum "
                                    "FROM PATIENT_DATA..tbOutPatient P "
                                    "LEFT JOIN PATIENT_DATA..tbERMaster E ON E.IDNum = P.IDNum "
                                    "WHERE P.HospNum = ? AND P.DcrDate IS NULL "
                                    "AND COALESCE(P.RecordStatus, '') <> 'R' "
                                    "ORDER BY P.AdmDate DESC"),
                     {call.Text(0)});
}

// Standing charges that the station posted to the visit.
Recordset GetPatientBalance(Connection& conn, ProcCall& call)
{
    return conn.open(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN DrCr = 'C' THEN -Amount ELSE Amount END), 0) "
                                    "AS Balance FROM BILLING..tbBillOPDailyOut "
                                    "WHERE HospNum = ? AND IdNum = ? AND StationID = ? "
                                    "AND COALESCE(RecordStatus, '') <> 'R'"),
                     {call.Text(0), call.Text(1), call.Text(2)});
}

} // namespace

void RegisterRegistrationLookupProcedures()
{
    db::RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_Adm_ComputePatientsOldAccounts"), ComputePatientsOldAccounts, 1);
    db::RegisterProcedure(QStringLiteral("Station..CheckIfAbsconded"), CheckIfAbsconded, 1);
    // One argument, or two at the site that passes '1' (ignored here).
    db::RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_Check_OPDRegistered"), CheckOPDRegistered, -1);
    db::RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_ER_Get_PatientBalance"), GetPatientBalance, 3);
}

} // namespace suite
