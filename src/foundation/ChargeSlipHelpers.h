#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace db {
class Connection;
}

// Charge-slip and credit-memo numbers and stock. Unless a procedure says otherwise, a database
// error is left to the caller's handler; one that traps its errors does so outside a save only:
// inside one (a transaction open on the shared connection) it raises, so that the save rolls back.
namespace foundation {

// Where ShowNextChargeSlip writes: the count label of the main window's toolbar (set by the
// main window; none: only LastChargeSlipNumber changes).
void SetChargeSlipLabel(std::function<void(const QString&)> setText);
// The next plain charge-slip number into LastChargeSlipNumber and the toolbar's count label.
void ShowNextChargeSlip();

// The reference number is already used by a posting (trimmed).
bool Check_RefNumUsed(const QString& refNum);

// How charge-slip numbers are written: plain "C" + n + "T" from the counter's ChargeSlip, or
// (the BIR form) "ER1" + OChargeSlip for an ER or out-patient visit and "ER2" + IChargeSlip for
// an admission, each through the mask.
struct ChargeSlipForm
{
    bool bir = false;
    QString birMask; // BirCSlipFormat
    // From the settings: the BIR form needs both NewCSlipFormat and FifteenCSlipFormat.
    static ChargeSlipForm FromSettings();
};

// The number n written through a format mask of "0" (a digit, or 0 when none is left) and "#"
// (a digit when one is left); other characters stay; digits the mask has no room for lead.
QString FormatSlipNumber(qint64 n, const QString& mask);

// Draws the next charge-slip number of PATIENT_DATA..tbERChargeSlip for the visit, inside the
// caller's open transaction, so that two workstations never share one and a rollback gives it
// back; a number already used as a reference (Check_RefNumUsed) is passed over and consumed.
// None when the counter row is missing. Every window that posts under a slip draws here.
// `plainMask` is the plain form's number picture ("C" + n through it + "T"); empty: n as it is.
std::optional<QString> DrawChargeSlip(db::Connection& conn,
                                      const QString& idNum,
                                      const ChargeSlipForm& form = {},
                                      const QString& plainMask = {});
// The item was already posted under that reference number (error box, false).
bool Check_RefNumItemUsed(const QString& refNum, const QString& itemId);
// The credit-memo number is already on the stock card.
bool IsCreditMemoPosted(const QString& creditMemoNum);
// Stock on hand of an item at a location; 0 when none.
qint32 GetDrugOnHand(const QString& locationId, const QString& itemId);

// Staging of credit-memo print lines.
void ErasePharmaCM(const QString& userId, const QString& idNum, const QString& refNum);
void AppendPharmaCM(const QString& userId,
                    const QString& refNum,
                    const QString& description,
                    double quantity,
                    double amount,
                    const QString& chargeSlip,
                    int quantityIssued,
                    const QString& idNum);

} // namespace foundation
