// Stand-ins of the cash credit memo advice: the paid items of an official receipt with their
// advice state, the advice line record and the rows of the advice slip.
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/ProcedureCatalogue.h"
#include "suite/db/procs/ProcAreas.h"

namespace suite {

namespace {

using db::Connection;
using db::ProcCall;
using db::Recordset;

// The items of the visit paid under the receipt, nine fields by position: picture, line key,
// item code, description, quantity, amount, advice state ("0" none, "1" processed by the
// cashier, "2" pending), selection mark and advice number. A line on an advice shows its latest.
Recordset PatientCashCM(Connection& conn, ProcCall& call)
{
    return conn.open(QStringLiteral("SELECT '' AS Pic, CAST(a.AssessID AS TEXT) AS LineNo, a.ItemID, a.Description, "
                                    "a.Quantity, a.Amount, COALESCE(m.Status, '0') AS CMStatus, '' AS Selected, "
                                    "COALESCE(m.AdviseNum, '') AS AdviseNum "
                                    "FROM BILLING..tbCashAssessment a "
                                    "LEFT JOIN BILLING..tbCashCMAdvise m ON m.AdviseID = (SELECT MAX(x.AdviseID) FROM "
                                    "BILLING..tbCashCMAdvise x WHERE x.AssessID = CAST(a.AssessID AS TEXT)) "
                                    "WHERE a.idnum = ? AND TRIM(a.ORNumber) = ? AND COALESCE(a.RecordStatus, '') <> 'R' "
                                    "ORDER BY a.AssessID"),
                     {call.Text(0).trimmed(), call.Text(2).trimmed()});
}

double CMNumber(const ProcCall& call, int i)
{
    bool ok = false;
    const double n = call.Text(i).trimmed().toDouble(&ok);
    if (!ok)
        throw db::DbError(QStringLiteral("Error converting data type varchar to numeric."));
    return n;
}

// One pending advice line.
Recordset SaveCMAdvise(Connection& conn, ProcCall& call)
{
    conn.execute(QStringLiteral("INSERT INTO BILLING..tbCashCMAdvise (AssessID, AdviseNum, ORNumber, PatientName, ItemID, "
                                "UnitPrice, Quantity, Amount, UserID, TransDate, Status) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '2')"),
                 {call.Text(0).trimmed(), call.Text(1).trimmed(), call.Text(2).trimmed(), call.Text(3), call.Text(4).trimmed(),
                  CMNumber(call, 5), CMNumber(call, 6), CMNumber(call, 7), call.Text(8).trimmed(), db::EmbeddedNow()});
    return {};
}

// The lines the advice slip prints.
Recordset CashCMPrintRows(Connection& conn, ProcCall& call)
{
    return conn.open(QStringLiteral("SELECT m.ItemID, COALESCE(a.Description, '') AS Description, m.Quantity, m.UnitPrice, "
                                    "m.Amount, m.PatientName FROM BILLING..tbCashCMAdvise m "
                                    "LEFT JOIN BILLING..tbCashAssessment a ON CAST(a.AssessID AS TEXT) = m.AssessID "
                                    "WHERE m.AdviseNum = ? ORDER BY m.AdviseID"),
                     {call.Text(0).trimmed()});
}

} // namespace

void RegisterCashCMProcedures()
{
    db::RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_Get_Patient_CashCM"), PatientCashCM, 3);
    db::RegisterProcedure(QStringLiteral("BILLING..spCash_SaveCMAdvise"), SaveCMAdvise, 9);
    db::RegisterProcedure(QStringLiteral("BILLING..sp_CashCM_PrintRows"), CashCMPrintRows, 1);
}

} // namespace suite
