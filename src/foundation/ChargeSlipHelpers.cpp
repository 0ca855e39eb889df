/*
 * Hands out charge-slip numbers, tests whether a number is already taken, and calls the procedures
 * behind drug stock and credit-memo lines. ShowNextChargeSlip only reads the counter row, while
 * DrawChargeSlip advances it, formats the number and repeats until the result is unused. Both the
 * draw and Check_RefNumUsed rely on the same three-table query. A draw runs on the connection its
 * caller passes in and so belongs to that caller's transaction; the other database calls go
 * through Db().
 */
#include "foundation/ChargeSlipHelpers.h"

#include "db/Connection.h"
#include "db/Counter.h"
#include "foundation/Globals.h"
#include "foundation/CurrentPatient.h"
#include "foundation/clsParameters.h"
#include "foundation/LookupGlobals.h"
#include "foundation/LookupSupport.h"
#include "text/Convert.h"

namespace foundation {

using namespace lookup;

namespace {
// The callback sits in a function-local static, so it exists from the first use on and is empty
// until SetChargeSlipLabel stores one.
std::function<void(const QString&)>& ChargeSlipLabel()
{
    static std::function<void(const QString&)> setText;
    return setText;
}
} // namespace

void SetChargeSlipLabel(std::function<void(const QString&)> setText)
{
    ChargeSlipLabel() = std::move(setText);
}

void ShowNextChargeSlip()
{
    // This read reserves nothing: another workstation may draw the number shown before this one
    // does.
    const db::Recordset rows = Db().open(QStringLiteral("Select ChargeSlip from PATIENT_DATA..tbERChargeSlip"));
    // Without a counter row both the label and LastChargeSlipNumber keep what they had.
    if (rows.IsEmpty())
        return;
    const QString next = text::TrimBlanks(rows.Text(QStringLiteral("ChargeSlip")));
    LookupValues().LastChargeSlipNumber = next;
    // Calling an empty std::function throws, so the label is tested first.
    if (ChargeSlipLabel())
        ChargeSlipLabel()(next);
}

namespace {

// Each of the three selects has its own placeholder, so callers bind the same number three times.
// Only the presence of a row matters, which is why UNION ALL may return duplicates.
const QString kRefNumUsed = QStringLiteral("Select Refnum "
                                 "From BILLING..tbBillDailyBill "
                                 "Where Refnum = ?"
                                 " Union All "
                                 " Select Refnum "
                                 "From BILLING..tbBillOPDailyOut "
                                 "Where Refnum = ?"
                                 " Union All "
                                 " Select Refnum "
                                 "From INVENTORY..tbInvStockcard "
                                 "Where Refnum = ?");

} // namespace

bool Check_RefNumUsed(const QString& refNum)
{
    const QString number = text::TrimBlanks(refNum);
    return HasRow(kRefNumUsed, {number, number, number});
}

ChargeSlipForm ChargeSlipForm::FromSettings()
{
    const auto& p = Parameters();
    ChargeSlipForm form;
    // The mask is filled in even when the BIR form is off; DrawChargeSlip then does not apply it.
    form.bir = !p.NewCSlipFormat().isEmpty() && p.FifteenCSlipFormat();
    form.birMask = p.BirCSlipFormat();
    return form;
}

// Walks the mask from right to left and uses up the digits from the last one. 1234 through
// "00-0000" fills the four right-hand places, keeps the dash and pads the rest, giving "00-1234".
QString FormatSlipNumber(qint64 n, const QString& mask)
{
    const QString digits = QString::number(n);
    QString out;
    qsizetype next = digits.size() - 1;
    for (qsizetype i = mask.size() - 1; i >= 0; --i) {
        const QChar c = mask[i];
        if (c == u'0')
            out.prepend(next >= 0 ? digits[next--] : u'0');
        else if (c == u'#') {
            // Once the digits have run out a "#" adds nothing, so 7 through "##0" is just "7".
            if (next >= 0)
                out.prepend(digits[next--]);
        } else {
            // Literal characters stay even when no digit is left to their left: 5 through "#-00"
            // gives "-05".
            out.prepend(c);
        }
    }
    // Digits left over go in front, so no part of the number is lost: 12345 through "000" gives
    // "12" + "345".
    return next >= 0 ? digits.left(next + 1) + out : out;
}

std::optional<QString> DrawChargeSlip(db::Connection& conn,
                                      const QString& idNum,
                                      const ChargeSlipForm& form,
                                      const QString& plainMask)
{
    const bool erVisit = IsOutPatientVisit(idNum);
    // The BIR form counts ER and out-patient slips apart from admissions, so both counters can
    // reach the same n; the ER1 and ER2 prefixes keep the slips distinct. The plain form has one
    // counter for both.
    const QString column = !form.bir ? QStringLiteral("ChargeSlip")
                           : erVisit ? QStringLiteral("OChargeSlip")
                                     : QStringLiteral("IChargeSlip");
    // Each pass advances the counter by one, so the loop ends at the first unused number or when
    // there is no counter row.
    for (;;) {
        const std::optional<qint64> next =
            db::DrawCounter(conn, QStringLiteral("PATIENT_DATA..tbERChargeSlip"), QString(), QVariant(), column);
        if (!next)
            return std::nullopt;
        // The row holds the next number to hand out: ours is the one before the increment.
        const qint64 n = *next - 1;
        // A counter moved from 500 to 501 gives n = 500, which without a mask becomes "C500T". In
        // the BIR form with the mask "000000" an out-patient visit gets "ER1000500".
        const QString plain = plainMask.isEmpty() ? QString::number(n) : FormatSlipNumber(n, plainMask);
        const QString slip = !form.bir ? u'C' + plain + u'T'
                                       : (erVisit ? QStringLiteral("ER1") : QStringLiteral("ER2")) +
                                             FormatSlipNumber(n, form.birMask);
        // Runs on conn and not through Check_RefNumUsed, so that it also sees what the caller's
        // open transaction has posted but not yet committed.
        if (conn.open(kRefNumUsed, {slip, slip, slip}).IsEmpty())
            return slip;
    }
}

bool Check_RefNumItemUsed(const QString& refNum, const QString& itemId)
{
    return Trapped(false, [&] {
        // Reference and item alternate in the value list because each select takes its own pair.
        // Neither is trimmed here, unlike in Check_RefNumUsed.
        return HasRow(QStringLiteral("Select Refnum From BILLING..tbBillDailyBill Where Refnum = ? and ItemID = ? "
                                     "Union All "
                                     "Select Refnum From BILLING..tbBillOPDailyOut Where Refnum = ? and ItemID = ? "
                                     "Union All "
                                     "Select Refnum From INVENTORY..tbInvStockcard Where Refnum = ? and ItemID = ?"),
                      {refNum, itemId, refNum, itemId, refNum, itemId});
    });
}

bool IsCreditMemoPosted(const QString& creditMemoNum)
{
    // Rows of any visit count, since IdNum is selected but not filtered on.
    return Db().open(QStringLiteral("Select IdNum "
                                    "from INVENTORY..tbInvStockCard "
                                    "Where CreditMemoNum = ?"),
                     {text::TrimBlanks(creditMemoNum)})
               .RecordCount() > 0;
}

qint32 GetDrugOnHand(const QString& locationId, const QString& itemId)
{
    const db::Recordset rows = Db().callProc(QStringLiteral("INVENTORY..Drug_Invent"), {locationId, itemId});
    if (rows.IsEmpty())
        return 0;
    // Halves go to the even neighbour, so 2.5 on hand is reported as 2 and 3.5 as 4.
    return static_cast<qint32>(text::RoundHalfEven(rows.Number(QStringLiteral("OnHand"))));
}

void ErasePharmaCM(const QString& userId, const QString& idNum, const QString& refNum)
{
    db::Command command(Db(), QStringLiteral("Inventory.dbo.Pharma_EraseCM"));
    command.AddParameter(QStringLiteral("@strID"), db::adVarChar, 10, userId);
    command.AddParameter(QStringLiteral("@strIdNum"), db::adVarChar, 10, idNum);
    command.AddParameter(QStringLiteral("@strRefNum"), db::adVarChar, 10, refNum);
    command.Execute();
}

void AppendPharmaCM(const QString& userId,
                    const QString& refNum,
                    const QString& description,
                    double quantity,
                    double amount,
                    const QString& chargeSlip,
                    int quantityIssued,
                    const QString& idNum)
{
    db::Command command(Db(), QStringLiteral("Inventory.dbo.Pharma_AppendCM"));
    command.AddParameter(QStringLiteral("@strUserID"), db::adVarChar, 10, userId);
    command.AddParameter(QStringLiteral("@strRefNum"), db::adVarChar, 10, refNum);
    // Cut to the declared size of the parameter, so a longer description loses its tail here.
    command.AddParameter(QStringLiteral("@strDescription"), db::adVarChar, 90, description.left(90));
    command.AddParameter(QStringLiteral("@intQuantity"), db::adDouble, 0, quantity);
    // Despite its name this parameter carries the amount; the quantity went into @intQuantity.
    command.AddParameter(QStringLiteral("@monQuantity"), db::adCurrency, 0, amount);
    command.AddParameter(QStringLiteral("@strChargeSlip"), db::adVarChar, 10, chargeSlip);
    command.AddParameter(QStringLiteral("@intQtyIssued"), db::adInteger, 0, quantityIssued);
    command.AddParameter(QStringLiteral("@strIdNum"), db::adVarChar, 10, idNum);
    command.Execute();
}

} // namespace foundation
