// Stand-ins the charge window reads: the visit's posted charges, company prices and the kidney
// fund of a patient.
#include "db/Connection.h"
#include "db/ProcedureCatalogue.h"
#include "suite/db/procs/CensusRules.h"
#include "suite/db/procs/ProcAreas.h"

namespace suite {

namespace {

using db::Connection;
using db::ProcCall;
using db::Recordset;

// The station's charge lines of the visit (services) and the stock-card movements under a slip
// (medicines and supplies), each original and each reversal as its own row, oldest first; the
// posting user as the slip printed him: "(code) name".
Recordset ListAllERCharges(Connection& conn, ProcCall& call)
{
    // The caller passes hospital number, visit, station, but the query binds visit before hospital
    // number in each branch. Keep the two orders apart when editing either side.
    const QString hospNum = call.Text(0).trimmed();
    const QString idNum = call.Text(1).trimmed();
    const QString station = call.Text(2).trimmed();
    // AppendCharging picks one bill table by the visit's "B" suffix; reading both here spares that
    // test. The stock-card branch has no station condition, so it binds two values where the
    // others bind three, eight in all. ORDER BY goes by column position: 7 is TransDate, 14 is
    // Part, 13 is Seq. Rows with the same time thus come as outpatient lines, then daily bill,
    // then stock card, each by its own sequence. A column added before these shifts the numbers.
    return conn.open(
        QStringLiteral("SELECT L.RevenueID, L.ItemID, L.Description, L.Quantity, L.Amount, L.Refnum, L.TransDate, ") +
            SlipUserSql(QStringLiteral("L.UserID"), QStringLiteral("P")) +
            QStringLiteral(" AS UserID, L.LocationID, L.PackageID, L.Spare, L.DosageID, L.Seq, L.Part FROM (SELECT RevenueID, ItemID, Description, Quantity, Amount, Refnum, TransDate, UserID, "
                       "'' AS LocationID, COALESCE(PackageID, '') AS PackageID, '' AS Spare, '' AS DosageID, "
                       "BillID AS Seq, 0 AS Part FROM BILLING..tbBillOPDailyOut "
                       "WHERE IdNum = ? AND HospNum = ? AND StationID = ? "
                       "UNION ALL SELECT RevenueID, ItemID, Description, Quantity, Amount, Refnum, TransDate, UserID, "
                       "'', COALESCE(PackageID, ''), '', '', BillID, 1 FROM BILLING..tbBillDailyBill "
                       "WHERE IdNum = ? AND HospNum = ? AND StationID = ? "
                       "UNION ALL SELECT S.RevenueID, S.ItemID, COALESCE(M.DrugName, ''), S.Quantity, S.Amount, "
                       "S.RefNum, S.TransDate, S.UserID, COALESCE(S.LocationID, ''), COALESCE(S.PackageID, ''), '', "
                       "COALESCE(S.DosageID, ''), S.SequenceNumber, 2 FROM INVENTORY..tbInvStockCard S "
                       "LEFT JOIN INVENTORY..tbInvMaster M ON M.ItemID = S.ItemID "
                       "WHERE S.IDNum = ? AND S.HospNum = ? AND COALESCE(S.RefNum, '') <> '') L") +
            UserNameJoin(QStringLiteral("L.UserID"), QStringLiteral("P")) + QStringLiteral("ORDER BY 7, 14, 13"),
        {idNum, hospNum, station, idNum, hospNum, station, idNum, hospNum});
}

// The price is looked up per item and location, in that argument order; a pair without a price
// gives an empty recordset, not a zero.
Recordset GetCompanyPrice(Connection& conn, ProcCall& call)
{
    return conn.open(QStringLiteral("SELECT CompanyPrice FROM INVENTORY..tbInvCompanyPrice "
                                    "WHERE ItemID = ? AND LocationID = ?"),
                     {call.Text(0).trimmed(), call.Text(1).trimmed()});
}

// The billed transactions of a visit: its charge lines and its stock-card movements.
Recordset KidneyTransactions(Connection& conn, const QString& idNum)
{
    // UNION ALL keeps two identical charges as two rows; a plain UNION would merge them and lower
    // any total taken from the result. Column names come from the first SELECT, and the constants
    // keep the three branches the same width. Stock-card rows carry an empty DrCr, and those with
    // a null or empty RefNum are left out. No row order is promised.
    return conn.open(QStringLiteral("SELECT RevenueID, Amount, '' AS LocationID, 0 AS hemorequest, ItemID, DrCr, "
                                    "'' AS LGRP FROM BILLING..tbBillDailyBill WHERE IdNum = ? "
                                    "UNION ALL SELECT RevenueID, Amount, '', 0, ItemID, DrCr, '' "
                                    "FROM BILLING..tbBillOPDailyOut WHERE IdNum = ? "
                                    "UNION ALL SELECT RevenueID, Amount, LocationID, 0, ItemID, '', '' "
                                    "FROM INVENTORY..tbInvStockCard WHERE IDNum = ? AND COALESCE(RefNum, '') <> ''"),
                     {idNum, idNum, idNum});
}

Recordset KidneyAdmission(Connection& conn, ProcCall& call)
{
    return KidneyTransactions(conn, call.Text(0).trimmed());
}

// Same rows as KidneyAdmission, but the visit is the second argument here; the first is not read.
Recordset KidneyConsolidated(Connection& conn, ProcCall& call)
{
    return KidneyTransactions(conn, call.Text(1).trimmed());
}

Recordset UtilizedCDF(Connection& conn, ProcCall& call)
{
    // SUM without GROUP BY returns one row even when the patient has no entries, and Amount is
    // then NULL, not 0.
    return conn.open(QStringLiteral("SELECT SUM(Amount) AS Amount FROM BILLING..tbVellCDFUtilized WHERE HospNum = ?"),
                     {call.Text(0).trimmed()});
}

} // namespace

void RegisterChargeEntryProcedures()
{
    using db::RegisterProcedure;
    RegisterProcedure(QStringLiteral("PATIENT_DATA..List_All_ERCharges"), ListAllERCharges, 3);
    RegisterProcedure(QStringLiteral("Inventory..sp_Get_CompanyPrice"), GetCompanyPrice, 2);
    // Both kidney procedures are registered with two arguments though each handler reads one, so
    // swapping the handlers would search by the wrong argument.
    RegisterProcedure(QStringLiteral("billing..sp_billing_search_for_patient_transactions_Kidney"), KidneyAdmission, 2);
    RegisterProcedure(QStringLiteral("billing..sp_billing_search_for_patient_transactions_Kidney_Consolidated"),
                      KidneyConsolidated,
                      2);
    RegisterProcedure(QStringLiteral("Billing..sp_Vell_Get_UtilizedCDF"), UtilizedCDF, 1);
}

} // namespace suite
