/*
 * Sends one request list to the station database as a single unit of work. SaveRequestLines takes
 * the server's clock once, then for each line calls the log-book procedure with the values
 * RequestLineValues lays out and finds the request number that came of it. That number is what
 * ties the line's frequency and its bypass note to the request, so both wait for it. The context
 * is only read, so the lines of one save share their department, visit, doctor and date.
 */
#include "pharmacy/RequestSave.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "text/Convert.h"

namespace pharmacy {

namespace {

// The match is exact, so a department other than "CS" takes the pharmacy path.
bool IsSupplies(const RequestSaveContext& ctx)
{
    return ctx.department == u"CS";
}

// The request number of the line just sent: the procedure returns it; a server whose procedure
// returns nothing gives the newest active line of the visit, department and item.
QString SentRequestNumber(db::Connection& conn, const db::Recordset& sent, const RequestLine& line,
                          const RequestSaveContext& ctx)
{
    // A row without this column also falls through to the lookup; a blank number in the column is
    // returned as it is.
    if (!sent.IsEmpty() && sent.HasField(QStringLiteral("RequestNum")))
        return text::TrimBlanks(sent.Text(QStringLiteral("RequestNum")));
    // Runs on the connection that sent the line, so it sees that line before the commit.
    // Requestnum decides between rows of the same date.
    const db::Recordset back =
        conn.open(QStringLiteral("Select Isnull(Requestnum,'') Requestnum From STATION..tbNurseCommunicationFile "
                                 "Where IDNum = ? and RevenueID = ? and ItemID = ? and Isnull(RecordStatus,'') = '' "
                                 "Order By Requestdate Desc, Requestnum Desc"),
                  {text::TrimBlanks(ctx.idNum), ctx.department, text::TrimBlanks(line.code)});
    // Nothing found gives an empty string, not an exception, so the result list still gets one
    // entry for the line.
    return back.IsEmpty() ? QString() : text::TrimBlanks(back.Text(QStringLiteral("Requestnum")));
}

// The typed dosage of a line is the frequency of its request and of its log-book row.
void WriteFrequency(db::Connection& conn, const QString& requestNum, const RequestLine& line,
                    const RequestSaveContext& ctx)
{
    // Works on a copy, so the caller's line keeps its apostrophes; 5' is stored as 5`. The value
    // is bound as a parameter, so the swap changes only the stored text.
    QString value = line.frequency;
    value.replace(u'\'', u'`');
    // Shared by both updates, so their placeholders must stay in this order.
    const db::Params params{value, requestNum, ctx.idNum, line.code};
    conn.execute(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET Frequency = ? "
                                "WHERE RequestNum = ? and Idnum = ? and ItemID = ?"),
                 params);
    conn.execute(QStringLiteral("UPDATE STATION..tbNurseLogBook SET Frequency = ? "
                                "WHERE RequestNum = ? and Idnum = ? and ItemID = ?"),
                 params);
}

// An id of blanks only counts as no supervisor. The answer depends on the context alone, so it
// holds for the whole save.
bool WritesNote(const RequestSaveContext& ctx)
{
    if (text::TrimBlanks(ctx.supervisorId).isEmpty())
        return false;
    // Supplies also need the reason the supervisor gave.
    return !IsSupplies(ctx) || !text::TrimBlanks(ctx.supervisorReason).isEmpty();
}

} // namespace

// The values are matched to the procedure's parameters by position: adding, dropping or moving one
// shifts those after it. Amount and quantity go as the text of the line, not as numbers.
QVariantList RequestLineValues(const RequestLine& line, const RequestSaveContext& ctx, const QDateTime& savedAt)
{
    const bool supplies = IsSupplies(ctx);
    // Supplies send an empty dosage and the mark "0" whatever the line holds.
    return {ctx.hospNum,
            ctx.idNum,
            ctx.patientKind,
            line.code,
            line.amount,
            line.quantity,
            supplies ? QString() : line.dosage,
            QStringLiteral(" "),
            savedAt,
            ctx.department,
            ctx.doctorCode,
            QStringLiteral(" "),
            ctx.userId,
            line.remarks,
            line.description,
            ctx.stationId,
            line.stat,
            supplies ? QStringLiteral("0") : text::TrimBlanks(line.genericMark),
            QStringLiteral("0"),
            QStringLiteral("0"),
            QStringLiteral("0"),
            0,
            ctx.doctorName};
}

RequestSaveResult SaveRequestLines(db::Connection& conn, const std::vector<RequestLine>& lines,
                                   const RequestSaveContext& ctx)
{
    RequestSaveResult result;
    // Opened before the first statement, so an exception from any later step leaves without
    // reaching Commit.
    db::TransactionGuard tx(conn);
    const db::Recordset now = conn.open(QStringLiteral("select GETDATE() AS Tdate"));
    result.savedAt = now.DateTime(QStringLiteral("Tdate"));
    if (!result.savedAt.isValid())
        throw db::DbError(QStringLiteral("The server did not return its date."));
    const bool note = WritesNote(ctx);
    for (const RequestLine& line : lines) {
        const db::Recordset sent = conn.callProc(QStringLiteral("STATION..Nurse_AppendNurseLogBook"),
                                                 RequestLineValues(line, ctx, result.savedAt));
        // Must come before the frequency and the note, since both carry this number.
        const QString requestNum = SentRequestNumber(conn, sent, line, ctx);
        result.requestNumbers << requestNum;
        db::ReachSaveProbe("request");
        if (ctx.writeFrequency)
            WriteFrequency(conn, requestNum, line, ctx);
        if (note) {
            // Here amount and quantity go as numbers, unlike in the request itself. For a pharmacy
            // request the reason may be empty, and the text then starts at " Note:".
            conn.callProc(QStringLiteral("STATION..sp_Nurse_Append_tbBillAdjustInfo"),
                          {text::TrimBlanks(ctx.idNum), ctx.department, text::TrimBlanks(line.code),
                           text::Val(text::TrimBlanks(line.amount)), text::TrimBlanks(ctx.supervisorId),
                           text::Val(text::TrimBlanks(line.quantity)), requestNum,
                           text::TrimBlanks(ctx.supervisorReason) +
                               QStringLiteral(" Note: By pass Cash Basis Condition For STAT Request.")});
        }
        db::ReachSaveProbe("lines");
    }
    db::ReachSaveProbe("commit");
    tx.Commit();
    return result;
}

} // namespace pharmacy
