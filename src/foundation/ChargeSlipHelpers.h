#pragma once

#include <QString>

#include <functional>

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
