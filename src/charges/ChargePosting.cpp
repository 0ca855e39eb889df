/*
 * Checks the lines of a charge grid, posts them, and reverses lines posted earlier, with one
 * database connection passed in by the caller. CheckChargeLines stops at the first refusal it
 * finds; PostChargeLines does not repeat it and passes over incomplete lines without a message, so
 * the check has to come first, with the same context. PostChargeLines and RevokeCharges each open
 * a transaction guard before their first query and commit as the last database step, so an
 * exception on a later line also takes back the earlier ones. In both, a line with a location goes
 * to the stock card through clsDrug and any other line to a charging procedure of the STATION
 * database.
 */
#include "charges/ChargePosting.h"

#include "components/SiblingComponents.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "foundation/CurrentPatient.h"
#include "foundation/PricingLookups.h"
#include "foundation/StationLog.h"
#include "foundation/StationLogRemarks.h"
#include "text/Convert.h"
#include "ui/MsgBox.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace charges {

namespace {

QString TrimPosted(const QString& s)
{
    return text::TrimBlanks(s);
}

// A line by its description, else its item code, else its number in the grid.
QString LineName(const ChargeLine& line)
{
    if (!TrimPosted(line.description).isEmpty())
        return line.description;
    if (!TrimPosted(line.itemCode).isEmpty())
        return TrimPosted(line.itemCode);
    return QStringLiteral("line ") + QString::number(line.row);
}

} // namespace

bool ChargeLine::IsStock() const
{
    // A location of blanks only counts as no location. PostChargeLines branches on this between
    // the stock card and the charging procedure.
    return !TrimPosted(location).isEmpty();
}

bool ChargeLine::IsEmpty() const
{
    // These six cells alone decide. A line that holds just a packageId or an arCode still counts
    // as empty, and CheckChargeLines then does not ask for it to be completed.
    for (const QString* cell : {&dept, &itemCode, &description, &quantity, &unitPrice, &amount})
        if (!TrimPosted(*cell).isEmpty())
            return false;
    return true;
}

// Both the check of a Save and the posting loop use this test, so a line the check lets through as
// complete is also written, provided both get the same context.
bool IsCompleteLine(const ChargeLine& line, const ChargeCheckContext& ctx)
{
    // The quantity only has to be present; its value is not looked at here.
    if (TrimPosted(line.dept).isEmpty() || TrimPosted(line.itemCode).isEmpty() || TrimPosted(line.quantity).isEmpty())
        return false;
    const double price = text::Val(line.unitPrice);
    const double amount = text::Val(line.amount);
    if (price > 0 && amount > 0)
        return true;
    // With the setting on, price 0 and amount 0 pass, and so do price 150 and amount 0; with it
    // off, both are incomplete. A negative price or amount fails either way. The department of the
    // line is not consulted.
    return ctx.allowZeroAmountOR && price >= 0 && amount >= 0;
}

bool HasDuplicateLines(const std::vector<ChargeLine>& lines)
{
    std::set<std::tuple<QString, QString, QString>> keys;
    for (const ChargeLine& line : lines) {
        // Trimming makes "LB " and "LB" the same department. The comparison is case-sensitive, so
        // "lb" and "LB" stay different.
        auto key = std::make_tuple(TrimPosted(line.dept), TrimPosted(line.itemCode), TrimPosted(line.description));
        // Untouched lines share the same three blank texts and would otherwise be reported as
        // duplicates of each other.
        if (std::get<0>(key).isEmpty() && std::get<1>(key).isEmpty() && std::get<2>(key).isEmpty())
            continue;
        // insert() answers false in second when the key is already in the set, so the search ends
        // at the first repeat.
        if (!keys.insert(std::move(key)).second)
            return true;
    }
    return false;
}

// Stricter than HasDuplicateLines: equal parts join to equal texts, so a pair found there is found
// here too, besides pairs that only match once joined.
bool HasDuplicateJoinedLines(const std::vector<ChargeLine>& lines)
{
    std::set<QString> keys;
    for (const ChargeLine& line : lines) {
        QString key = TrimPosted(line.dept) + TrimPosted(line.itemCode) + TrimPosted(line.description);
        if (key.isEmpty())
            continue;
        if (!keys.insert(std::move(key)).second)
            return true;
    }
    return false;
}

// The order of the checks decides which message the user sees when several apply. Checks that
// concern the whole grid come before the line-by-line completeness and dosage checks, apart from
// the missing quantity, which comes early because its refusal also closes the entry box.
std::optional<ChargeRefusal> CheckChargeLines(const std::vector<ChargeLine>& lines, const ChargeCheckContext& ctx)
{
    const QString blank = QStringLiteral("Can't save a blank data. Please enter charges first.");
    // A fresh grid has one empty line, which this catches. Several empty lines get past it and are
    // refused by the search for a description below.
    if (lines.empty() || (lines.size() == 1 && lines.front().IsEmpty()))
        return ChargeRefusal{blank, ui::vbExclamation};
    for (const ChargeLine& line : lines) {
        // Both cells are tested untrimmed. A line "Gauze" with an empty quantity is refused here;
        // with a quantity of one blank it passes here and is refused further down as an incomplete
        // entry.
        if (!line.description.isEmpty() && line.quantity.isEmpty())
            return ChargeRefusal{QStringLiteral("Please enter quantity to request for ") + line.description +
                                     QStringLiteral("."),
                                 ui::vbInformation, line.row, true};
    }
    bool anything = false;
    // One description anywhere is enough. A grid with codes and quantities but no description gets
    // the same message as a blank one.
    for (const ChargeLine& line : lines)
        anything = anything || !TrimPosted(line.description).isEmpty();
    if (!anything)
        return ChargeRefusal{blank, ui::vbExclamation};
    if (ctx.joinedDuplicateKeys ? HasDuplicateJoinedLines(lines) : HasDuplicateLines(lines))
        return ChargeRefusal{QStringLiteral("Please double-check list for duplicate items."), ui::vbInformation};
    // Completeness and dosage are tested together for each line, so the user is sent to the first
    // row with either problem. Empty lines pass the completeness test, since the grid may end in
    // one. The dosage test needs the isPharmacyRevenue callback; when it is not set the test is
    // skipped, because calling an empty std::function throws.
    for (const ChargeLine& line : lines) {
        // A line begun and not finished would vanish from the posting: it is named instead.
        if (!line.IsEmpty() && !IsCompleteLine(line, ctx))
            return ChargeRefusal{QStringLiteral("Please complete the entry of ") + LineName(line) + QStringLiteral("."),
                                 ui::vbInformation, line.row};
        // A medicine needs its dosage only where the window asks for one.
        if (ctx.showDosage && line.dosageId.isEmpty() && ctx.isPharmacyRevenue && ctx.isPharmacyRevenue(line.dept))
            return ChargeRefusal{QStringLiteral("DOSAGE ID for ") + LineName(line) +
                                     QStringLiteral(" is empty. The system can't process the specified item."),
                                 ui::vbCritical, line.row};
    }
    return std::nullopt;
}

// No value means that nothing is known, and callers let the revoke go on; a value of 0 or less
// means that nothing is left to reverse. The two must stay apart.
std::optional<double> StandingAmount(db::Connection& conn, const QString& idNum, const PostedCharge& line)
{
    // The line is looked up by visit, item, slip and department. The description is not sent, so
    // lines that differ only in that are asked about with the same arguments.
    const db::Recordset rs = conn.callProc(QStringLiteral("PATIENT_DATA..sp_VerifyER_Charges"),
                                           {idNum, line.itemCode, line.slip, line.dept});
    if (rs.IsEmpty())
        return std::nullopt;
    const QVariant v = rs.Value(QStringLiteral("Amount"));
    // A procedure that sums no posted line answers Null: nothing is known to stand against the revoke.
    if (v.isNull())
        return std::nullopt;
    bool ok = false;
    const double amount = v.toDouble(&ok);
    if (!ok)
        throw RevokeRefused("The standing amount of " + line.description.toStdString() + " could not be read.");
    return amount;
}

void RevokeCharges(db::Connection& conn,
                   components::clsDrug& drug,
                   const std::vector<PostedCharge>& lines,
                   const RevokeContext& ctx)
{
    // Opened before the amounts are read, so a refusal on the third line also takes back the
    // reversals of the first two.
    db::TransactionGuard tx(conn);
    // Read once, so the lines of a batch that are dated with the time of the revoke share one
    // time.
    const QDateTime now = conn.open(QStringLiteral("select GETDATE() AS Tdate")).DateTime(QStringLiteral("Tdate"));
    for (const PostedCharge& line : lines) {
        const std::optional<double> standing = StandingAmount(conn, ctx.idNum, line);
        // A doctor's line may stand at 0 from the start where the hospital allows it, so 0 does
        // not prove it was already revoked. The department is compared untrimmed here;
        // ReadPostedCharge has trimmed it.
        const bool zeroDoctor = line.dept == u"MD" && ctx.allowZeroDoctorFee;
        // A standing amount of 0 or -50 refuses the batch, 0.01 does not, and an unknown amount
        // lets the line through.
        if (standing && *standing <= 0 && !zeroDoctor)
            throw RevokeRefused("Can't revoke " + line.description.toStdString() + ". The total amount is already zero(0).");
        const QString arCode = foundation::GetARCode(line.dept, QStringLiteral("ERM"), QStringLiteral("2"));
        if (!TrimPosted(line.location).isEmpty()) {
            // Location type "C" is booked under CS, and any other answer under PH. PostChargeLines
            // makes the same choice, so a reversal lands in the department of the original entry;
            // change both together.
            const QString stockDept =
                foundation::GetInventoryType(line.location) == u"C" ? QStringLiteral("CS") : QStringLiteral("PH");
            components::StockCardEntry entry;
            entry.hospNum = ctx.hospNum;
            entry.idNum = ctx.idNum;
            entry.itemId = line.itemCode;
            entry.transDate = now;
            entry.refNum = line.slip;
            // Quantity and amount are negated so that the movement cancels the posted one: a line
            // of 2 at 150.00 is entered as -2 and -150.
            entry.quantity = -text::Val(line.quantity);
            entry.amount = -text::Val(line.amount);
            entry.userId = TrimPosted(ctx.userId);
            entry.dosageId = line.dosage;
            entry.locationId = line.location;
            entry.roomId = ctx.stockRoom;
            entry.revenueId = stockDept;
            entry.drCr = QStringLiteral("D");
            entry.patientKind = ctx.patientKind;
            drug.AppendStockCard(entry);
            // The supervisor and the reason of a stock line are recorded through this call; the
            // stock-card entry does not carry them.
            conn.callProc(QStringLiteral("STATION..sp_Nurse_Append_tbBillAdjustInfo"),
                          {TrimPosted(ctx.idNum), stockDept, line.itemCode, -text::Val(line.amount),
                           TrimPosted(ctx.supervisorId), -text::Val(line.quantity), line.slip, TrimPosted(ctx.reason)});
            if (!TrimPosted(line.packageId).isEmpty()) {
                // The reversal just appended is found as the newest entry without a package for
                // this item and slip. The original entry of a package line was marked when posted,
                // so the filter passes it over. This has to run right after AppendStockCard,
                // before another entry can become the newest.
                const db::Recordset back = conn.open(
                    QStringLiteral("Select TOP 1 SequenceNumber From INVENTORY..tbInvStockcard Where IDNum = ? and "
                                   "ItemId = ? and RefNum = ? and COALESCE(PackageID,'') = '' ORDER BY SequenceNumber DESC"),
                    {ctx.idNum, line.itemCode, line.slip});
                // A Null sequence number reads as 0, so no update is sent for it.
                if (!back.IsEmpty() && back.Value(0).toLongLong() != 0)
                    conn.execute(QStringLiteral("Update INVENTORY..tbInvStockcard Set PackageID = ? Where SequenceNumber = ?"),
                                 {line.packageId, back.Value(0).toLongLong()});
            }
        } else {
            const QDateTime posted = text::ParseDateTime(line.postedAt);
            // The listed time is used only if it can be parsed; otherwise the line is dated with
            // the server's time of the revoke.
            const QVariant dated =
                ctx.datedAsPosted && posted.isValid() ? QVariant(text::FormatDateTime(posted)) : QVariant(now);
            // Quantity and amount go as listed, without the change of sign made for stock lines.
            // The call passes "C" where the posting call passes "D".
            conn.callProc(QStringLiteral("STATION..Nurse_UpdateCharging"),
                          {ctx.hospNum, ctx.idNum, line.itemCode, line.amount, line.quantity, dated, line.dept, ctx.userId,
                           ctx.patientKind, QStringLiteral("C"), ctx.room, line.slip, arCode, TrimPosted(ctx.supervisorId),
                           TrimPosted(ctx.reason)});
        }
        db::ReachSaveProbe("reversal");
    }
    tx.Commit();
}

// Opens no transaction of its own, so within PostChargeLines it is part of the posting. The
// workstation must be the name the staging rows are kept under, which for the charge window is
// db::HostName() both when saving and when reprinting.
void PrepareSlipReprint(db::Connection& conn, const QString& slip, const QString& workstation)
{
    conn.callProc(QStringLiteral("PATIENT_DATA..sp_ER_ReprintChargeSlip"), {TrimPosted(slip), workstation});
}

PostingResult PostChargeLines(db::Connection& conn,
                              components::clsDrug& drug,
                              const std::vector<ChargeLine>& lines,
                              const PostingContext& ctx,
                              const ChargeCheckContext& check)
{
    PostingResult result;
    db::TransactionGuard tx(conn);
    result.postedAt = conn.open(QStringLiteral("select GETDATE() AS Tdate")).DateTime(QStringLiteral("Tdate"));
    // Checked before anything is written, since this one time dates the charge lines, stock-card
    // entries and heart-station records.
    if (!result.postedAt.isValid())
        throw db::DbError(QStringLiteral("The server did not return its date."));
    const QString idNum = TrimPosted(ctx.idNum);
    const QString kind = foundation::VisitKind(ctx.idNum);

    for (const ChargeLine& line : lines) {
        if (!IsCompleteLine(line, check))
            continue;
        // The number is drawn at the first complete line, not before the loop, so a posting with
        // no complete line uses no number and returns an empty slip.
        if (result.slip.isEmpty()) {
            const std::optional<QString> drawn = foundation::DrawChargeSlip(conn, ctx.idNum, ctx.slipForm, ctx.slipMask);
            if (!drawn)
                throw db::DbError(QStringLiteral("The ER charge slip counter is missing."));
            result.slip = *drawn;
            // This workstation's earlier slips leave its staging; other workstations keep theirs.
            conn.execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbERChargePrint WHERE Workstation = ?"),
                         {ctx.workstation});
            db::ReachSaveProbe("number");
        }
        const QString& slip = result.slip;
        // A line is left out of the print staging only if it is a stock line, belongs to a package
        // and onlyShowPackageCSlip is on. With that setting the slip is staged as a whole after
        // the loop instead.
        const bool stage = !line.IsStock() || TrimPosted(line.packageId).isEmpty() || !ctx.onlyShowPackageCSlip;
        if (line.IsStock()) {
            const QString stockDept =
                foundation::GetInventoryType(line.location) == u"C" ? QStringLiteral("CS") : QStringLiteral("PH");
            components::StockCardEntry entry;
            entry.hospNum = ctx.hospNum;
            entry.idNum = ctx.idNum;
            entry.itemId = line.itemCode;
            entry.transDate = result.postedAt;
            entry.refNum = slip;
            entry.quantity = text::Val(line.quantity);
            entry.amount = text::Val(line.amount);
            entry.userId = ctx.userId;
            entry.dosageId = line.dosageId;
            entry.locationId = line.location;
            entry.roomId = ctx.room;
            entry.revenueId = stockDept;
            entry.patientKind = ctx.patientKind;
            drug.AppendStockCard(entry);
            db::ReachSaveProbe("stock card");
            if (!TrimPosted(line.packageId).isEmpty()) {
                // The entry just written: the newest of this item under the slip without a package.
                const db::Recordset written = conn.open(
                    QStringLiteral("Select TOP 1 SequenceNumber From INVENTORY..tbInvStockcard "
                                   "Where IDNum = ? and ItemId = ? and RefNum = ? and COALESCE(PackageID,'') = '' "
                                   "ORDER BY SequenceNumber DESC"),
                    {idNum, TrimPosted(line.itemCode), TrimPosted(slip)});
                const qint64 sequence = written.IsEmpty() ? 0 : written.Value(0).toLongLong();
                // When no entry is found, the stock card stays without its package id and the
                // posting goes on.
                if (sequence != 0)
                    conn.execute(QStringLiteral("Update INVENTORY..tbInvStockcard Set PackageID = ? Where SequenceNumber = ?"),
                                 {TrimPosted(line.packageId), sequence});
            }
        } else {
            // The values are passed by position, so their order must follow the parameters of the
            // procedure.
            conn.callProc(QStringLiteral("STATION..Nurse_AppendCharging"),
                          {ctx.hospNum,
                           ctx.idNum,
                           line.itemCode,
                           line.amount,
                           line.quantity,
                           result.postedAt,
                           line.dept,
                           QStringLiteral("X"),
                           ctx.userId,
                           line.description,
                           ctx.patientKind,
                           QStringLiteral("D"),
                           ctx.room,
                           ctx.stationId,
                           ctx.requestingDoctorCode,
                           TrimPosted(slip),
                           TrimPosted(line.arCode),
                           ctx.requestingDoctorName,
                           TrimPosted(line.packageId),
                           QVariant(),
                           text::Val(TrimPosted(line.markUp))});
            db::ReachSaveProbe("charge line");
        }
        if (stage) {
            conn.callProc(QStringLiteral("PATIENT_DATA..sp_ER_SaveChargePrint"),
                          {line.itemCode, line.amount, line.quantity, line.dept, line.description, TrimPosted(slip),
                           ctx.workstation});
        }
        // Oxygen lines get a monitoring record as well as their charge, but only when the PSI flag
        // is above 0.
        if (TrimPosted(line.dept) == u"OX" && text::Val(TrimPosted(line.psiFlag)) > 0) {
            conn.callProc(QStringLiteral("STATION..sp_Save_Oxygen_Monitoring"),
                          {idNum, slip, TrimPosted(line.itemCode), text::Val(TrimPosted(line.psiInitial)),
                           text::Val(TrimPosted(line.psiLast)), TrimPosted(line.quantity), TrimPosted(line.amount),
                           TrimPosted(line.tankNumber), ctx.userId, QStringLiteral("ER")});
        }
        if (ctx.resetLateCharges) {
            // The visit kind picks the table: "O" updates the out-patient row, any other kind the
            // in-patient row.
            conn.execute(kind == u"O" ? QStringLiteral("Update Patient_Data..tbOutPatient Set LateCharges = 0 Where IDNum = ?")
                                      : QStringLiteral("Update Patient_Data..tbPatient Set LateCharges = 0 Where IDNum = ?"),
                         {idNum});
            db::ReachSaveProbe("late charges");
        }
        // An unset isProcedure callback means no heart-station record. The record takes its own
        // requesting doctor if the context has one, else the doctor of the charge line.
        if (ctx.heartStationRecords && ctx.isProcedure && ctx.isProcedure(TrimPosted(line.itemCode))) {
            conn.callProc(QStringLiteral("Station..sp_ER_InsertCardioMasterfile"),
                          {ctx.hospNum, ctx.idNum, line.itemCode, line.amount, result.postedAt,
                           ctx.cardioRequestingDoctorCode.value_or(ctx.requestingDoctorCode), ctx.userId,
                           TrimPosted(slip), line.quantity, kind});
        }
        ++result.lines;
    }
    // Tests completeness as the loop does, so a package id on a skipped line does not count. A
    // true result also means that a slip was drawn, and the unused items can be recorded under it.
    const bool packagePosted = std::any_of(lines.begin(), lines.end(), [&](const ChargeLine& l) {
        return !TrimPosted(l.packageId).isEmpty() && IsCompleteLine(l, check);
    });
    if (packagePosted) {
        for (const UnusedPackageItem& item : ctx.unusedPackageItems) {
            conn.callProc(QStringLiteral("STATION..sp_Save_PackageItems_Unused"),
                          {idNum, TrimPosted(item.location), TrimPosted(item.mark), TrimPosted(item.itemCode),
                           TrimPosted(item.description), TrimPosted(item.quantity), TrimPosted(item.amount), ctx.userId,
                           result.slip});
        }
    }
    // Runs after the loop so that the lines are already written when the slip is staged, and
    // before the commit so that a failure here undoes the posting.
    if (ctx.onlyShowPackageCSlip && !result.slip.isEmpty())
        PrepareSlipReprint(conn, result.slip, ctx.workstation);
    // Does not depend on any line having been posted. The update addresses the out-patient table,
    // so the flag is meant for out-patient visits only, as Save sets it.
    if (ctx.writeApprovalNumber) {
        conn.execute(QStringLiteral("UPDATE Patient_Data..tbOutPatient SET HMOApprovalNum = ? WHERE HospNum = ? AND IDNum = ?"),
                     {ctx.approvalNumber, ctx.hospNum, ctx.idNum});
        foundation::WriteStationLog(ctx.idNum, foundation::remarks::UpdateHmoApprovalNum + ctx.approvalNumber,
                                    TrimPosted(ctx.userId), QStringLiteral("ER"));
    }
    db::ReachSaveProbe("commit");
    // Until this call succeeds nothing is kept; leaving the function earlier by an exception ends
    // the transaction without it.
    tx.Commit();
    return result;
}

} // namespace charges
