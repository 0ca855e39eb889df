// Stand-ins of the procedures behind returns of issued medicines and supplies: the amount charged
// for an item on its slip, the return communication file, the pending requests of a visit, the
// credit-memo print lines and the request transactions a form is reprinted from.
#include "suite/db/procs/ReturnProcedures.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/ProcedureCatalogue.h"
#include "suite/db/procs/CensusRules.h"
#include "suite/db/procs/ProcAreas.h"
#include "text/Convert.h"

#include <QDateTime>

#include <optional>

namespace suite {

namespace {

using db::Connection;
using db::ProcCall;
using db::Recordset;

// The comparison is exact and case-sensitive, so callers pass the code trimmed and in upper case,
// as SaveCreditMemoCommunicationFile does. PostReturnRequest picks the stock location from the
// same two codes, so a further kind would need a location there too.
bool IsReturnKind(const QString& kind)
{
    return kind == u"PC" || kind == u"CC";
}

// A bare number argument as the server reads it.
double ReturnNumber(const ProcCall& call, int i)
{
    // Values bound as double, int or 64-bit integer are taken directly, without a detour through
    // text. Every other type is read through its text form.
    const QVariant v = call.Arg(i);
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
        return v.toDouble();
    // Text must parse as a number once trimmed. Anything else raises the error below, so a bad
    // quantity or amount stops the save instead of being stored as 0.
    const std::optional<double> n = text::StrictNumber(call.Text(i).trimmed());
    if (!n)
        throw db::DbError(QStringLiteral("Error converting data type varchar to numeric."));
    return *n;
}

// The unit amount the item was charged at on its charge slip (its first issue there).
Recordset GetActualAmount(Connection& conn, ProcCall& call)
{
    // Quantity > 0 keeps returns out, since PostReturnRequest writes those to the same card, under
    // the same slip number, with a negative quantity. The lowest SequenceNumber wins when the item
    // was issued more than once on the slip, and a slip without such an issue gives no row.
    return conn.open(QStringLiteral("SELECT TOP 1 UnitPrice AS Amount FROM INVENTORY..tbInvStockCard "
                                    "WHERE RefNum = ? AND ItemID = ? AND RevenueID IN ('PH', 'CS') AND Quantity > 0 "
                                    "ORDER BY SequenceNumber"),
                     {call.Text(0).trimmed(), call.Text(1).trimmed()});
}

// One returned line. A line whose credit memo is already on the stock card for the item went
// back directly and is recorded as posted; any other waits for the pharmacy as a return request.
Recordset SaveCreditMemoCommunicationFile(Connection& conn, ProcCall& call)
{
    // Upper-casing comes before the check, so "pc " is accepted and stored as "PC". An invalid
    // kind throws before the database is touched.
    const QString kind = call.Text(2).trimmed().toUpper();
    if (!IsReturnKind(kind))
        throw db::DbError(QStringLiteral("Invalid return department '") + kind + u'\'');
    const QString idNum = call.Text(1).trimmed();
    const QString item = call.Text(3).trimmed();
    const QString slip = call.Text(7).trimmed();
    const QString memo = call.Text(8).trimmed();
    // Memo, item, slip and visit must all match on one stock card row. A memo that is on the card
    // only for another item of the same slip still leaves this line a request.
    const bool direct = !conn.open(QStringLiteral("SELECT 1 FROM INVENTORY..tbInvStockCard WHERE CreditMemoNum = ? "
                                                  "AND ItemID = ? AND RefNum = ? AND IDNum = ?"),
                                   {memo, item, slip, idNum})
                             .IsEmpty();
    // The values are bound by position, so their order must follow the placeholders. A request
    // gets isPosted NULL, ReturnRequest 1 and no poster or posting date (the CASE has no ELSE). A
    // direct return gets isPosted 1, ReturnRequest 0, the saving user as poster and the current
    // time. NULL matters here: PostReturnRequest looks for isPosted IS NULL, so a request stored
    // with 0 would never be found.
    conn.execute(QStringLiteral("INSERT INTO INVENTORY..tbPharmaCommunication (IDNum, HospNum, ChargeSlip, ItemID, "
                                "CreditMemo, RevenueID, QtyIssued, Quantity, Amount, isPosted, RecordStatus, Remarks, "
                                "UserID, StationID, TransDate, ReturnRequest, PostedBy, PostedDate) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?, ?, ?, GETDATE(), ?, ?, "
                                "CASE WHEN ? = 1 THEN GETDATE() END)"),
                 {idNum,
                  call.Text(0).trimmed(),
                  slip,
                  item,
                  memo,
                  kind,
                  ReturnNumber(call, 4),
                  ReturnNumber(call, 5),
                  ReturnNumber(call, 6),
                  direct ? QVariant(1) : QVariant(),
                  call.Text(12),
                  call.Text(10).trimmed(),
                  call.Text(11).trimmed(),
                  direct ? 0 : 1,
                  direct ? QVariant(call.Text(10).trimmed()) : QVariant(),
                  direct ? 1 : 0});
    return {};
}

// The return requests of a visit, newest first: pending, revoked and posted.
Recordset LoadPendingReturnedItems(Connection& conn, ProcCall& call)
{
    // ReturnRequest = 1 leaves out the lines saved as direct returns. The left join keeps a
    // request whose item is not in the item master, with a null description.
    const Recordset rs = conn.open(
        QStringLiteral("SELECT C.TransDate, C.ChargeSlip, C.ItemID, M.DrugName, C.Quantity, C.Amount, C.RecordStatus, "
                       "C.isPosted, C.CreditMemo FROM INVENTORY..tbPharmaCommunication C "
                       "LEFT JOIN INVENTORY..tbInvMaster M ON M.ItemID = C.ItemID "
                       "WHERE C.IDNum = ? AND C.ReturnRequest = 1 ORDER BY C.TransDate DESC, C.CommunicationID DESC"),
        {call.Text(0).trimmed()});
    QVector<QVariantList> rows;
    for (const QVariantList& r : rs.Rows()) {
        // A date that does not parse is shown as its stored text instead of a blank.
        const QDateTime when = text::ParseDateTime(r.value(0).toString());
        const bool revoked = r.value(6).toString().trimmed().compare(u"R", Qt::CaseInsensitive) == 0;
        // Both NULL and 0 count as not posted. Revoked is tested before posted below, so a line
        // with status R and isPosted 1 shows REVOKED.
        const bool posted = !r.value(7).isNull() && r.value(7).toInt() != 0;
        rows << QVariantList{when.isValid() ? text::FormatDateTime(when) : r.value(0).toString(),
                             r.value(1),
                             r.value(2),
                             r.value(3),
                             text::NumberText(r.value(4).toDouble()),
                             text::NumberText(r.value(5).toDouble()),
                             revoked  ? QStringLiteral("REVOKED")
                             : posted ? QStringLiteral("POSTED")
                                      : QStringLiteral("PENDING"),
                             r.value(8)};
    }
    return Recordset({QStringLiteral("TransDate"), QStringLiteral("ChargeSlip"), QStringLiteral("ItemID"),
                      QStringLiteral("Description"), QStringLiteral("Quantity"), QStringLiteral("Amount"),
                      QStringLiteral("Status"), QStringLiteral("CreditMemo")},
                     rows);
}

// The lines of one credit memo of a visit, as the stock card holds them, with what the memo
// printed when it was posted: the amount returned as a positive sum (the card holds it
// negative), the user by name and its encoder as "name (code)".
Recordset GetCMPrint(Connection& conn, ProcCall& call)
{
    // Only the amount loses its sign; Quantity comes as the card holds it. A posted return of 2
    // units worth 50 reads Quantity -2 and Amount 50. The name, encoder and join helpers must
    // share the alias P, and the join text has to bring its own blanks, as neither neighbouring
    // string has one at the seam.
    return conn.open(
        QStringLiteral("SELECT S.ItemID, S.Quantity, ABS(S.Amount) AS Amount, S.RefNum, ") +
            UserNameSql(QStringLiteral("S.UserID"), QStringLiteral("P")) + QStringLiteral(" AS DispenserName, ") +
            EncoderSql(QStringLiteral("S.UserID"), QStringLiteral("P")) +
            QStringLiteral(" AS Encoder FROM INVENTORY..tbInvStockCard S") +
            UserNameJoin(QStringLiteral("S.UserID"), QStringLiteral("P")) +
            QStringLiteral("WHERE S.IDNum = ? AND S.CreditMemoNum = ? ORDER BY S.SequenceNumber"),
        {call.Text(0).trimmed(), call.Text(1).trimmed()});
}

// Mode 1: the request transactions of a visit and department (one save of one user: the lines
// that share their request date), newest first, keyed by the first request number of each.
// Mode 0: the lines of the transaction with that key.
Recordset GetRequestByRevenueID(Connection& conn, ProcCall& call)
{
    const QString dept = call.Text(0).trimmed();
    const QString idNum = call.Text(1).trimmed();
    if (call.Text(2).trimmed() == u"1") {
        // The user's name is not a grouping column, hence the MIN around it; all lines of a group
        // have the same user, so it changes nothing. COUNT(*) equals the number of request lines
        // only while the name join yields at most one row per user.
        const Recordset rs = conn.open(
            QStringLiteral("SELECT MIN(C.RequestNum) AS RequestKey, C.Requestdate, C.UserID, COUNT(*) AS Items, MIN(") +
                UserNameSql(QStringLiteral("C.UserID"), QStringLiteral("P")) +
                QStringLiteral(") AS Nurse FROM STATION..tbNurseCommunicationFile C") +
                UserNameJoin(QStringLiteral("C.UserID"), QStringLiteral("P")) +
                QStringLiteral("WHERE C.IDNum = ? AND C.RevenueID = ? GROUP BY C.Requestdate, C.UserID "
                               "ORDER BY C.Requestdate DESC"),
            {idNum, dept});
        QVector<QVariantList> rows;
        for (const QVariantList& r : rs.Rows()) {
            const QDateTime when = text::ParseDateTime(r.value(1).toString());
            const QString nurse = r.value(4).toString().trimmed();
            // The "#" column is left empty, and a user without a name is shown by code. The last
            // column is the key a caller hands back as the fourth argument in mode 0.
            rows << QVariantList{QString(),
                                 when.isValid() ? text::FormatDateTime(when) : r.value(1).toString(),
                                 nurse.isEmpty() ? r.value(2).toString() : nurse,
                                 r.value(3).toInt(),
                                 r.value(0)};
        }
        return Recordset({QStringLiteral("#"), QStringLiteral("Date/Time Requested"), QStringLiteral("Requesting Nurse"),
                          QStringLiteral("No. of Items"), QStringLiteral("TransactionKey")},
                         rows);
    }
    const QString key = call.Text(3).trimmed();
    return conn.open(
        QStringLiteral("SELECT '' AS Num, C.ItemID, C.Description, C.Frequency, C.Quantity, C.Remarks "
                       "FROM STATION..tbNurseCommunicationFile C JOIN STATION..tbNurseCommunicationFile K "
                       "ON K.RequestNum = ? AND K.IDNum = C.IDNum AND K.RevenueID = C.RevenueID "
                       "AND K.Requestdate = C.Requestdate AND K.UserID = C.UserID "
                       "WHERE C.IDNum = ? AND C.RevenueID = ? ORDER BY C.RequestNum"),
        {key, idNum, dept});
}

} // namespace

// Posts the pending return requests that match visit, slip, item and memo, and returns how many
// lines were taken. The request update, stock card entry, balance and billing adjustment share one
// transaction, and an exception on the way skips the final commit.
int PostReturnRequest(db::Connection& conn,
                      const QString& idNum,
                      const QString& chargeSlip,
                      const QString& itemId,
                      const QString& creditMemo,
                      const QString& pharmacistId)
{
    db::TransactionGuard tx(conn);
    // The order of these four values must match the placeholders in the condition below, which the
    // SELECT and the UPDATE both use.
    const db::Params key{idNum.trimmed(), chargeSlip.trimmed(), itemId.trimmed(), creditMemo.trimmed()};
    const QString where = QStringLiteral(" WHERE IDNum = ? AND ChargeSlip = ? AND ItemID = ? AND CreditMemo = ? "
                                         "AND isPosted IS NULL AND COALESCE(RecordStatus, '') = ''");
    // The lines have to be read before the update, because once isPosted is 1 the same condition
    // no longer matches them.
    const Recordset rows = conn.open(
        QStringLiteral("SELECT CommunicationID, HospNum, RevenueID, Quantity, Amount, Remarks FROM "
                       "INVENTORY..tbPharmaCommunication") + where,
        key);
    // Taken first, so a revoke that comes later finds nothing pending.
    const int taken = conn.execute(QStringLiteral("UPDATE INVENTORY..tbPharmaCommunication SET isPosted = 1, "
                                                  "PostedBy = ?, PostedDate = GETDATE()") + where,
                                   db::Params{pharmacistId} + key);
    // Nothing was pending: the request is unknown, revoked or already posted. A repeated call
    // therefore ends here with 0 and does not return the stock twice.
    if (taken == 0) {
        tx.Commit();
        return 0;
    }
    for (const QVariantList& r : rows.Rows()) {
        // Kind CC goes to location 21 and every other kind to 20.
        const bool supplies = r.value(2).toString().trimmed().toUpper() == u"CC";
        const QString location = supplies ? QStringLiteral("21") : QStringLiteral("20");
        const double quantity = r.value(3).toDouble();
        const double amount = r.value(4).toDouble();
        // The request's amount is the total of the line, so the unit price is derived from it,
        // with 0 for a zero quantity to avoid the division. A return of 2 worth 50 is entered as
        // quantity -2, unit price 25 and amount -50.
        conn.execute(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (IDNum, HospNum, ItemID, RefNum, CreditMemoNum, "
                                    "PackageID, LocationID, RevenueID, TransType, Quantity, UnitPrice, Amount, TransDate, "
                                    "UserID, Remarks) VALUES (?, ?, ?, ?, ?, '', ?, ?, 'C', ?, ?, ?, GETDATE(), ?, ?)"),
                     {idNum.trimmed(), r.value(1), itemId.trimmed(), chargeSlip.trimmed(), creditMemo.trimmed(), location,
                      r.value(2), -quantity, quantity != 0 ? amount / quantity : 0.0, -amount, pharmacistId, r.value(5)});
        // The balance rises by the positive quantity although the card entry is negative. A null
        // OnHand counts as 0.
        conn.execute(QStringLiteral("UPDATE INVENTORY..tbInvStockBalance SET OnHand = COALESCE(OnHand, 0) + ? "
                                    "WHERE LocationID = ? AND ItemID = ?"),
                     {quantity, location, itemId.trimmed()});
        // Here Refnum holds the credit memo, whereas RefNum on the stock card holds the charge
        // slip. Amount and quantity stay positive, 50 and 2 in the example above.
        conn.execute(QStringLiteral("INSERT INTO BILLING..tbBillAdjustInfo (IdNum, RevenueID, ItemID, Amount, SupervisorID, "
                                    "Quantity, Refnum, Remarks, TransDate) VALUES (?, ?, ?, ?, '', ?, ?, ?, GETDATE())"),
                     {idNum.trimmed(), r.value(2), itemId.trimmed(), amount, quantity, creditMemo.trimmed(), r.value(5)});
    }
    // This point is reached with all writes done and none committed, so it must stay ahead of the
    // commit.
    db::ReachSaveProbe("posted");
    tx.Commit();
    return taken;
}

// Each number is one more than the highest argument index its procedure reads, such as 13 for the
// save, which reads up to index 12. Keep them in step when a procedure gains an argument.
// PostReturnRequest is not registered, being called directly as a function.
void RegisterReturnProcedures()
{
    using db::RegisterProcedure;
    RegisterProcedure(QStringLiteral("INVENTORY..Pharma_GetActualAmount"), GetActualAmount, 2);
    RegisterProcedure(QStringLiteral("STATION..sp_Nurse_Save_CreditMemo_CommunicationFile"),
                      SaveCreditMemoCommunicationFile, 13);
    RegisterProcedure(QStringLiteral("STATION..LoadPendingReturnedItems"), LoadPendingReturnedItems, 1);
    RegisterProcedure(QStringLiteral("INVENTORY..Pharma_GetCMPrint"), GetCMPrint, 2);
    RegisterProcedure(QStringLiteral("STATION..GetRequestByRevenueID"), GetRequestByRevenueID, 4);
}

} // namespace suite
