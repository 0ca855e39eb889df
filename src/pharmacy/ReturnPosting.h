#pragma once

#include <QDateTime>
#include <QString>

#include <vector>

namespace db {
class Connection;
}
namespace components {
class clsDrug;
}

// Returns of issued medicines and supplies: the number formats of the return window, the credit
// memo that posts or sends every complete line in one transaction, the revoke of a pending
// return request, and the staging of a credit memo's print lines.
namespace pharmacy {

// A number through a format pattern of "#" (a digit written only when significant), "0" (a digit
// always written), "," (thousands) and "." (the decimal point, always written); rounded to the
// pattern's decimals, halves away from zero. "####.##": 5 -> "5.", 0 -> "."; "####.00": 0.5 ->
// ".50"; "###0.00": 0 -> "0.00"; "###,###,##0.00": 1234.5 -> "1,234.50".
QString FormatNumber(double x, const QString& pattern);

// A typed quantity the window accepts: digits with at most one decimal point ("" counts as 0).
bool IsPlainQuantity(const QString& text);

// One complete line of the return list: columns 0 to 6 of an entry line, as shown.
struct ReturnLine
{
    QString chargeSlip;
    QString code;
    QString description;
    QString qtyIssued;
    QString qtyReturned;
    QString stock;
    QString amount;
};

// Everything one credit memo writes besides its lines, fixed before the transaction starts.
struct CreditMemoContext
{
    bool supplies = false;   // "CC" from location "21"; else "PC" from "20"
    bool direct = true;      // posted at once; false: sent as return requests
    bool adjustment = false; // numbered from the adjustment-slip counter
    QString hospNum;
    QString idNum; // the visit number of the header
    QString doctor;
    QString room;
    QString patientKind;
    QString userId;       // the nurse who signed in for this post
    QString supervisorId; // the supervisor who approved it; empty when none was asked
    QString reason;       // the reason typed at the sign-in ("Allowed " when none was typed)
    QString stationId;
    bool reasonArgument = false; // the communication-file procedure takes the reason (13 parameters)
};

struct CreditMemoResult
{
    QString creditMemo;
    QDateTime postedAt;
};

QString ReturnKind(bool supplies);     // "PC" or "CC"
QString ReturnLocation(bool supplies); // "20" or "21"

// A credit-memo number is used when the stock card or a return request carries it.
bool IsCreditMemoUsed(db::Connection& conn, const QString& creditMemo);

// The transaction of a post: the number drawn (past every used one), then per line the stock card,
// the nurse log book, the communication file, the billing adjustment and the stock card's
// remarks (a direct return), and the print lines of the memo staged for the nurse; or nothing.
// Raises after rolling back. The save probe is reached at "number", after each "stock card"
// entry and "billing adjustment", and at "commit".
CreditMemoResult PostCreditMemo(db::Connection& conn,
                                components::clsDrug& drug,
                                const std::vector<ReturnLine>& lines,
                                const CreditMemoContext& ctx);

// The print line's description of the item the drug component has loaded: drug name and
// description, or generic name, description and the drug name in brackets; an "I" class adds its
// class text in brackets.
QString SlipDescription(const components::clsDrug& drug);

// The revoke of a return request of a visit, in one transaction with its activity-log row, only
// while the request is still pending. False when it was no longer pending (nothing written).
bool RevokeReturnRequest(db::Connection& conn,
                         const QString& idNum,
                         const QString& chargeSlip,
                         const QString& itemId,
                         const QString& creditMemo,
                         const QString& userId,
                         const QString& reason,
                         const QString& stationId);

} // namespace pharmacy
