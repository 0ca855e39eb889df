/*
 * Posts returned items under a credit memo number and withdraws return requests that are still
 * pending. PostCreditMemo draws an unused number, then files each line under it; a direct posting
 * also writes the stock card, the billing adjustment and the memo's print lines, while other
 * postings only file the line. ReturnKind and ReturnLocation give the codes those rows carry, and
 * SlipDescription words the print line from the drug just looked up. RevokeReturnRequest works in
 * a transaction of its own. FormatNumber and IsPlainQuantity are text helpers that touch no
 * database.
 */
#include "pharmacy/ReturnPosting.h"

#include "components/SiblingComponents.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "foundation/ChargeSlipHelpers.h"
#include "foundation/StationLog.h"
#include "foundation/StationLogRemarks.h"
#include "text/Convert.h"

#include <QRegularExpression>

#include <cmath>

namespace pharmacy {

// Formats by a pattern of 0, # and comma. With "#,##0.00", 1234.5 scales to 123450, splits into
// whole 1234 and fraction "50", and comes out as "1,234.50".
QString FormatNumber(double x, const QString& pattern)
{
    const qsizetype point = pattern.indexOf(u'.');
    const QString intPattern = point < 0 ? pattern : pattern.left(point);
    const QString decPattern = point < 0 ? QString() : pattern.mid(point + 1);
    // Each character after the point allows a decimal, and each 0 among them demands one: "0.0#"
    // gives at least one and at most two.
    const int maxDecimals = static_cast<int>(decPattern.size());
    const int minDecimals = static_cast<int>(decPattern.count(u'0'));
    const int minIntDigits = static_cast<int>(intPattern.count(u'0'));
    const bool thousands = intPattern.contains(u',');

    const double scale = std::pow(10.0, maxDecimals);
    // Rounding comes before the split so that a carry reaches the whole part: 1.999 to two
    // decimals becomes 200, hence "2.00".
    const double scaled = std::round(std::fabs(x) * scale); // halves away from zero
    const double whole = std::floor(scaled / scale);
    // The zero padding keeps the place of small fractions: 1.05 leaves 5, which must read "05".
    QString fraction = maxDecimals > 0 ? QStringLiteral("%1").arg(static_cast<qint64>(scaled - whole * scale), maxDecimals,
                                                                  10, QLatin1Char('0'))
                                       : QString();
    // Drops only the optional zeros: under "0.0#" the fraction "50" becomes "5", and "00" stops at
    // "0".
    while (fraction.size() > minDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    // A zero whole part starts with no digit, so 0.5 gives ".50" under "#.00" and "0.50" under
    // "0.00".
    QString digits = whole > 0 ? QString::number(static_cast<qint64>(whole)) : QString();
    while (digits.size() < minIntDigits)
        digits.prepend(u'0');
    if (thousands) {
        // Goes from right to left so an inserted comma does not move the places still to come:
        // 1234567 takes one at 4, then at 1. Stopping above 0 keeps "123" free of a leading comma.
        for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
            digits.insert(i, u',');
    }
    // Tests the rounded value too, so -0.001 to two decimals reads "0.00", not "-0.00".
    const bool negative = x < 0 && scaled > 0;
    // The point stays even when the fraction is emptied: 5 under "0.##" gives "5.".
    return (negative ? QStringLiteral("-") : QString()) + digits + (point < 0 ? QString() : QStringLiteral(".") + fraction);
}

// Digits with at most one point: "2.5", ".5" and "3." pass, while a sign, a thousands comma or an
// exponent fails. Empty text and a lone "." pass too, so a caller that needs an amount must check
// for that itself.
bool IsPlainQuantity(const QString& text)
{
    static const QRegularExpression plain(QStringLiteral("^\\d*(\\.\\d*)?$"));
    return plain.match(text.trimmed()).hasMatch();
}

QString ReturnKind(bool supplies)
{
    return supplies ? QStringLiteral("CC") : QStringLiteral("PC");
}

// Serves both as the location of the stock card entry and as the place where the drug is looked up
// for the print line.
QString ReturnLocation(bool supplies)
{
    return supplies ? QStringLiteral("21") : QStringLiteral("20");
}

// A number found in either table counts as used; the second query runs only when the first finds
// nothing.
bool IsCreditMemoUsed(db::Connection& conn, const QString& creditMemo)
{
    const QString cm = text::TrimBlanks(creditMemo);
    return !conn.open(QStringLiteral("SELECT TOP 1 1 FROM INVENTORY..tbInvStockCard WHERE CreditMemoNum = ?"), {cm}).IsEmpty() ||
           !conn.open(QStringLiteral("SELECT TOP 1 1 FROM INVENTORY..tbPharmaCommunication WHERE CreditMemo = ?"), {cm})
                .IsEmpty();
}

// Reads the item the drug object holds now, so a successful SearchDrug has to come first. Generic
// G, description D and name N give "G D (N)"; without a generic it is "N D".
QString SlipDescription(const components::clsDrug& drug)
{
    const components::DrugItem& item = drug.Drug();
    const QString generic = text::TrimBlanks(item.GenericName);
    QString description = generic.isEmpty()
                              ? text::TrimBlanks(item.DrugName) + u' ' + text::TrimBlanks(item.Description)
                              : generic + u' ' + text::TrimBlanks(item.Description) + QStringLiteral(" (") +
                                    text::TrimBlanks(item.DrugName) + u')';
    if (item.Classification.ClassificationCode == u"I")
        description += QStringLiteral(" (") + item.Classification.Classification + u')';
    return description;
}

CreditMemoResult PostCreditMemo(db::Connection& conn,
                                components::clsDrug& drug,
                                const std::vector<ReturnLine>& lines,
                                const CreditMemoContext& ctx)
{
    // Checked before the transaction opens, so an empty list draws no memo number.
    if (lines.empty())
        throw db::DbError(QStringLiteral("There is no line to post."));
    CreditMemoResult result;
    db::TransactionGuard tx(conn);
    result.postedAt = conn.open(QStringLiteral("select GETDATE() AS Tdate")).DateTime(QStringLiteral("Tdate"));
    if (!result.postedAt.isValid())
        throw db::DbError(QStringLiteral("The server did not return its date."));
    // Drawn here, so two workstations never share a number; one already used goes by.
    do {
        // The adjustment flag chooses which of the two counters the number comes from, and the
        // loop draws again from that same counter.
        result.creditMemo = text::TrimBlanks(ctx.adjustment ? drug.UpdateAdjustmentSlip() : drug.UpdateCreditMemo());
    } while (IsCreditMemoUsed(conn, result.creditMemo));
    const QString& cm = result.creditMemo;
    db::ReachSaveProbe("number");

    const QString kind = ReturnKind(ctx.supplies);
    const QString location = ReturnLocation(ctx.supplies);
    const QString idNum = text::TrimBlanks(ctx.idNum);
    const QString userId = text::TrimBlanks(ctx.userId);
    const QString reason = text::TrimBlanks(ctx.reason);
    // Done once, ahead of the loop that appends print lines under this same user, visit and memo
    // number.
    foundation::ErasePharmaCM(userId, idNum, cm);
    for (const ReturnLine& line : lines) {
        const QString slip = text::TrimBlanks(line.chargeSlip);
        const double returned = text::Val(line.qtyReturned);
        const double issued = text::Val(line.qtyIssued);
        const double amount = text::Val(line.amount);
        if (ctx.direct) {
            components::StockCardEntry entry;
            entry.hospNum = ctx.hospNum;
            entry.idNum = ctx.idNum;
            entry.itemId = line.code;
            entry.transDate = result.postedAt;
            entry.refNum = slip;
            // Back into the location's stock.
            entry.quantity = -returned;
            // Quantity and amount change sign together: 2 returned for 50 enter the card as -2 and
            // -50. The communication file and the billing adjustment below take them unnegated.
            entry.amount = -amount;
            entry.userId = userId;
            entry.locationId = location;
            entry.roomId = ctx.room;
            entry.revenueId = kind;
            entry.patientKind = ctx.patientKind;
            entry.creditMemoNum = cm;
            drug.AppendStockCard(entry);
            db::ReachSaveProbe("stock card");
            conn.execute(QStringLiteral("Update STATION..tbNurseLogBook Set StationID = ? Where IDNum = ? and RevenueID = ? "
                                        "and ItemID = ? and ReferenceNum = ?"),
                         {text::TrimBlanks(ctx.stationId), idNum, kind, text::TrimBlanks(line.code), slip});
        }
        // Matched to the procedure's parameters by position, so the order must hold.
        db::Params file{text::TrimBlanks(ctx.hospNum),
                        idNum,
                        kind,
                        line.code,
                        issued,
                        returned,
                        amount,
                        line.chargeSlip,
                        cm,
                        QString(),
                        userId,
                        ctx.stationId};
        // The optional reason goes last, as a thirteenth value, so the twelve before it keep their
        // places.
        if (ctx.reasonArgument)
            file << reason;
        conn.callProc(QStringLiteral("STATION..sp_Nurse_Save_CreditMemo_CommunicationFile"), file);
        if (ctx.direct) {
            conn.callProc(QStringLiteral("STATION..sp_Nurse_Append_tbBillAdjustInfo"),
                          {idNum, kind, line.code, amount, text::TrimBlanks(ctx.supervisorId), returned, cm, reason});
            db::ReachSaveProbe("billing adjustment");
            // Needs the stock card entry appended above. It selects by memo number alone, so each
            // pass marks the memo's earlier lines again with the same reason; an empty reason
            // leaves the remarks alone.
            if (!reason.isEmpty())
                conn.execute(QStringLiteral("Update INVENTORY..tbInvStockcard Set Remarks = ? Where CreditMemoNum = ?"),
                             {reason, cm});
            // The memo's print lines, as the reprint stages them.
            const QString description =
                drug.SearchDrug(line.code, location) ? SlipDescription(drug) : text::TrimBlanks(line.description);
            // The issued quantity is capped before the cast and loses its fraction: 40000 goes as
            // 32767, 2.5 as 2.
            foundation::AppendPharmaCM(userId, cm, description, returned, amount, slip,
                                       static_cast<int>(std::min(issued, 32767.0)), idNum);
        }
    }
    db::ReachSaveProbe("commit");
    tx.Commit();
    return result;
}

// Returns true only when a pending request was marked "R" and the change committed; database
// errors are not turned into false.
bool RevokeReturnRequest(db::Connection& conn,
                         const QString& idNum,
                         const QString& chargeSlip,
                         const QString& itemId,
                         const QString& creditMemo,
                         const QString& userId,
                         const QString& reason,
                         const QString& stationId)
{
    db::TransactionGuard tx(conn);
    // Only while pending: a request the pharmacy posted meanwhile stays posted.
    const int revoked = conn.execute(QStringLiteral("UPDATE INVENTORY..TBPHARMACOMMUNICATION SET RecordStatus = 'R' "
                                                    "WHERE IDNum = ? and ChargeSlip = ? and ItemID = ? and CreditMemo = ? "
                                                    "and isPosted IS NULL and COALESCE(RecordStatus, '') = ''"),
                                     {idNum, chargeSlip, itemId, creditMemo});
    // No row matched: it leaves without a commit and before the station log is written, so only an
    // actual revocation is logged.
    if (revoked == 0)
        return false;
    foundation::WriteStationLog(idNum,
                                foundation::remarks::RevokedPostReturnRequest + chargeSlip + u':' + itemId + u':' +
                                    creditMemo + u':' + reason,
                                userId,
                                stationId);
    db::ReachSaveProbe("revoke");
    tx.Commit();
    return true;
}

} // namespace pharmacy
