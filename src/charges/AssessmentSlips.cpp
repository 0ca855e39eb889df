/*
 * Turns grid rows into slip lines, stores a slip under a newly drawn number, revokes stored lines
 * and looks up the names a reprint needs. SaveAssessmentSlip opens the transaction that
 * DrawAssessmentSlipNumber and PrepareSlipPrint then work in, so the number, lines and print rows
 * stand or fall together. SlipNumbering carries the window's choice of number source into the
 * draw. Both revoke functions share RevokeThrough and differ in the procedure and visit they pass.
 */
#include "charges/AssessmentSlips.h"

#include "db/Connection.h"
#include "db/Counter.h"
#include "db/DbError.h"
#include "foundation/Globals.h"
#include "foundation/clsParameters.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"

namespace charges {

AssessmentLine GridLine(const ui::FlexGrid& g, int row)
{
    AssessmentLine line;
    line.dept = g.TextMatrix(row, 1);
    line.item = g.TextMatrix(row, 2);
    line.quantity = g.TextMatrix(row, 4);
    line.amount = g.TextMatrix(row, 6);
    // Column 14 exists only from 15 columns up; a narrower grid leaves psiOxygen false, so its
    // lines never get a monitoring record.
    if (g.Cols() > 14) {
        line.psiOxygen = text::Val(g.TextMatrix(row, 11).trimmed()) > 0;
        line.psiInitial = g.TextMatrix(row, 12);
        line.psiLast = g.TextMatrix(row, 13);
        line.psiTank = g.TextMatrix(row, 14);
    }
    return line;
}

void SetUpAssessmentGrid(ui::FlexGrid& g, int cols)
{
    g.Clear();
    g.SetFormatString(
        QStringLiteral("<# |<Dept.Code|<Item Code|< Item   Description    |<Quantity |<Unit Price|<Amount "));
    g.SetCols(cols);
    g.SetRows(2);
    for (int c = 0; c < cols; ++c)
        g.SetTextMatrix(1, c, QString());
    g.SetTextMatrix(1, 0, text::Str(1));
    g.SetRowHeightMin(g.RowHeight(1));
    g.SetColWidth(4, 1000);
    // Measured from column 3 as the header text left it, so this must come before column 3 gets
    // its own width below. With 2400 there, the line column gets 2400 / 3 + 50 = 850, columns 1
    // and 2 get 1400, and column 3 ends at 4 * 1000 = 4000.
    const int lineWidth = g.ColWidth(3) / 3 + 50;
    g.SetColWidth(0, lineWidth);
    g.SetColWidth(1, lineWidth * 2 - 300);
    g.SetColWidth(2, lineWidth * 2 - 300);
    g.SetColWidth(3, g.ColWidth(4) * 4);
    // Width 0 only hides the prices: the text stays in the cells, and GridLine still reads the
    // amount from column 6.
    const int amountWidth = foundation::G().HospitalShowAmount ? 1000 : 0;
    g.SetColWidth(5, amountWidth);
    g.SetColWidth(6, amountWidth);
}

// The words are compared trimmed, the receipt prefix on the untrimmed text: " given " and "or123"
// are both Paid, while " OR123" yields "O" and stays Unpaid.
AssessmentState ClassifyAssessmentStatus(const QString& status)
{
    const QString s = status.trimmed().toUpper();
    if (s == u"REVOKED")
        return AssessmentState::Revoked;
    // A receipt number: its first two characters are "OR", so a blank before them is no receipt.
    if (s == u"GIVEN" || status.left(2).toUpper().trimmed() == u"OR")
        return AssessmentState::Paid;
    return AssessmentState::Unpaid;
}

QString RevokeRefusal(const QString& status, const QString& lineText)
{
    switch (ClassifyAssessmentStatus(status)) {
    case AssessmentState::Revoked:
        return QStringLiteral("Can't revoke ") + lineText + QStringLiteral(". It was previously REVOKED.");
    case AssessmentState::Paid:
        return QStringLiteral("Can't revoke ") + lineText + QStringLiteral(". It was already PROCESSED by the CASHIER.");
    case AssessmentState::Unpaid:
        break;
    }
    // Empty text is the go-ahead, so callers test for emptiness.
    return {};
}

SlipNumbering CashSlipNumbering()
{
    SlipNumbering numbering;
    numbering.chargeForm = foundation::ChargeSlipForm::FromSettings();
    if (numbering.chargeForm.bir)
        numbering.source = SlipNumbering::Source::ChargeSlip;
    return numbering;
}

std::optional<QString> DrawAssessmentSlipNumber(db::Connection& conn, const QString& idNum, const SlipNumbering& numbering)
{
    // Charge-slip numbers are handed back as drawn, without the "ER" prefix or the mask.
    if (numbering.source == SlipNumbering::Source::ChargeSlip)
        return foundation::DrawChargeSlip(conn, idNum.trimmed(), numbering.chargeForm);
    const std::optional<qint64> next =
        db::DrawCounter(conn, QStringLiteral("PATIENT_DATA..tbERChargeSlip"), QString(), QVariant(), QStringLiteral("AssessNum"));
    if (!next)
        return std::nullopt;
    // The row holds the next number to hand out: ours is the one before the increment.
    const qint64 n = *next - 1;
    // The mask shapes the digits only, as "ER" is put in front afterwards. When the counter
    // answers 1201 and there is no mask, the slip is ER1200.
    return QStringLiteral("ER") + (numbering.mask.isEmpty() ? QString::number(n) : foundation::FormatSlipNumber(n, numbering.mask));
}

QString SaveAssessmentSlip(db::Connection& conn, const AssessmentSlip& slip, const SlipNumbering& numbering)
{
    db::TransactionGuard tx(conn);
    // Drawn inside the transaction, so a save that fails later also takes back the counter's step.
    const std::optional<QString> number = DrawAssessmentSlipNumber(conn, slip.idNum, numbering);
    if (!number || number->isEmpty())
        throw db::DbError(QStringLiteral("The slip-number counter (PATIENT_DATA..tbERChargeSlip) has no row: no slip "
                                         "number can be drawn."));
    db::ReachSaveProbe("number");
    const QString when = text::FormatDateTime(slip.when);
    for (const AssessmentLine& line : slip.lines) {
        // The values go by position, so their order is part of the contract with the procedure: 12
        // for an ordinary line, 14 once a clinical line appends remarks and specimen.
        db::Params values{slip.hospNum, slip.idNum,  slip.patientName, when,       line.item,       line.quantity,
                          *number,      line.amount, slip.userId,      line.dept,  slip.doctorCode, slip.doctorName};
        if (line.clinical) {
            values.append(line.remarks);
            values.append(line.specimen);
        }
        conn.callProc(QStringLiteral("PATIENT_DATA..sp_ER_AssessmentEntry"), values);
        db::ReachSaveProbe("line");
        // Both conditions count: a tank reading on a line of another department is not recorded.
        if (line.dept.trimmed() == u"OX" && line.psiOxygen) {
            conn.callProc(QStringLiteral("STATION..sp_Save_Oxygen_Monitoring"),
                          {slip.idNum.trimmed(), *number, line.item.trimmed(), text::Val(line.psiInitial),
                           text::Val(line.psiLast), line.quantity.trimmed(), line.amount.trimmed(),
                           line.psiTank.trimmed(), slip.userId, QStringLiteral("ER")});
            db::ReachSaveProbe("oxygen");
        }
    }
    // Runs after the loop because the print rows are built from the stored lines, and before the
    // commit so that a failure here discards the slip too.
    PrepareSlipPrint(conn, *number);
    db::ReachSaveProbe("commit");
    tx.Commit();
    return *number;
}

void PrepareSlipPrint(db::Connection& conn, const QString& slipNumber)
{
    conn.callProc(QStringLiteral("PATIENT_DATA..sp_ER_PrintAssessment"), {slipNumber.trimmed()});
}

// MAX over no matching rows still gives one row holding NULL, which becomes the empty text.
QString SlipRequestingDoctor(db::Connection& conn, const QString& slipNumber)
{
    // One save names one doctor for all of the slip's lines.
    return conn
        .openValue(QStringLiteral("SELECT MAX(RequestDocName) FROM BILLING..tbCashAssessment WHERE AssessNum = ?"),
                   {slipNumber.trimmed()})
        .toString()
        .trimmed();
}

// Cuts at the first ") ": in "(N12) Night Desk" it stands at 4, so the name starts at 6. "(N12)"
// alone has no such mark once trimmed and comes back whole.
QString SlipPosterName(const QString& listUser)
{
    const QString user = listUser.trimmed();
    const qsizetype close = user.indexOf(QStringLiteral(") "));
    if (!user.startsWith(u'(') || close < 0)
        return user;
    return user.mid(close + 2).trimmed();
}

namespace {

// Calls the procedure once for each key and adds up the "Revoked" figures it reports; a call
// without a row adds nothing, so the total can be below the number of keys. RevokeRefusal is not
// consulted here: a line whose status changed after it was listed is settled by the procedure. An
// error on a later key undoes the earlier ones, and an empty list answers 0.
int RevokeThrough(db::Connection& conn,
                  const QString& procedure,
                  const QString& idNum,
                  const QStringList& lineKeys,
                  const QString& userId,
                  const QString& reason)
{
    db::TransactionGuard tx(conn);
    int changed = 0;
    for (const QString& key : lineKeys) {
        const db::Recordset rs = conn.callProc(procedure, {idNum, key, userId, reason});
        if (!rs.IsEmpty())
            changed += static_cast<int>(rs.Number(QStringLiteral("Revoked")));
    }
    tx.Commit();
    return changed;
}

} // namespace

int RevokeAssessmentLines(db::Connection& conn,
                          const QString& idNum,
                          const QStringList& lineKeys,
                          const QString& userId,
                          const QString& reason)
{
    return RevokeThrough(conn, QStringLiteral("STATION..sp_Nurse_Revoke_Assessment"), idNum, lineKeys, userId, reason);
}

// "CASH" fills the visit argument for every walk-in line, so the key alone tells the lines apart.
int RevokeWalkInLines(db::Connection& conn, const QStringList& lineKeys, const QString& userId, const QString& reason)
{
    return RevokeThrough(conn, QStringLiteral("PATIENT_DATA..sp_ER_Revoke_Assessment"), QStringLiteral("CASH"), lineKeys,
                         userId, reason);
}

} // namespace charges
