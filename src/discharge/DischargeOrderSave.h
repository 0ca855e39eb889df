#pragma once

#include "discharge/CaseRateRows.h"
#include "discharge/ProfessionalFees.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace db {
class Connection;
}

// Writing a discharge order: the preliminary save ("S") and the send to billing ("F") of the
// case-rate order, the plain order's send, and the revokes; each one transaction.
namespace discharge {

// One item of the billing checklist as the grid holds it.
struct ChecklistItem
{
    QString description; // column 2
    QString number;      // column 3, read as a number
    QString status;      // column 4: "0" not marked, "1" pending, "2" done
};

// Everything an order writes, read from its window.
struct DischargeOrder
{
    QString idNum;
    QString pName;
    QString patientKind; // "I" or "O", from the visit number
    QDateTime ordered;
    QDateTime billUpTo;
    QDateTime operation; // invalid: no operation, stored as NULL
    QString medDiagnosis; // the free-text diagnosis, used when diagnoses are not coded
    QString remarks;
    bool qarv = false;
    bool icdDischarge = false;        // HospitalICDDischarge: coded diagnoses written with the order
    bool hideCaseRateOptions = false; // only the other doctors' grid is written
    bool autoOrderTime = false;       // HospitalAutoDischargeOrderTime
    bool withOperation = false;       // site QARV's "With Operation?" answer
    QString operationText;            // site QARV's operation procedure
    DiagnosisRows diagnoses;
    FeeGrids fees;
    bool storeChecklist = false; // the send stores the items done
    std::vector<ChecklistItem> checklist;
    bool postAdditionalFee = false; // ERFeeOnDCRNotice: the send posts the additional ER fee
    QString openedStatus;           // the notice's status as the window read it, trimmed; "" none
};

enum class OrderWrite
{
    Save, // preliminary, status "S"
    Send, // final, status "F"
};

struct OrderWriteResult
{
    QString refusal;      // not empty: nothing was written, for this reason
    QString feeNotPosted; // not empty: the order stands but the additional ER fee was not posted
};

// The texts that go to billing with the notice.
QString OperationSummary(const DischargeOrder& order, OrderWrite kind);
QString DiagnosisSummary(const DischargeOrder& order);
QString FeeSummary(const DischargeOrder& order);

// Writes the order in one transaction: the notice's status is read again first (an order sent
// meanwhile from another workstation is refused), then the fees, the diagnoses and their ICD/RVS
// rows, the notice, and on the send the checklist and the additional ER fee. The fee is posted
// inside a savepoint of its own: its failure takes back only the fee. Raises db::DbError;
// nothing is written then.
OrderWriteResult WriteDischargeOrder(db::Connection& conn,
                                     const DischargeOrder& order,
                                     OrderWrite kind,
                                     const QString& userId,
                                     const QDateTime& serverNow);

// The plain order's send: the notice with 13 values and, when asked, the additional ER fee, in
// one transaction (the fee as above).
struct PlainOrder
{
    QString idNum;
    QString pName;
    QString patientKind;
    QDateTime ordered;
    QDateTime billUpTo;
    QDateTime operation; // invalid: stored as NULL
    QString medDiagnosis;
    QString operationText;
    QString medicalFees;
    QString remarks;
    bool postAdditionalFee = false;
};
OrderWriteResult SendPlainOrder(db::Connection& conn, const PlainOrder& order, const QString& userId,
                                const QDateTime& serverNow);

// The revoke of a case-rate order: the fees (caseRateOrder), the diagnoses and ICD/RVS rows
// (icdDischarge) unless kept, and billing's revoke, in one transaction.
struct RevokeOptions
{
    bool retainData = false;
    bool caseRateOrder = false;
    bool icdDischarge = false;
};
void RevokeDischargeOrder(db::Connection& conn,
                          const QString& idNum,
                          const QString& userId,
                          const QString& reason,
                          const RevokeOptions& options);

// RequireDcrInstructionsBeforeClearance, read again for every send; false when it cannot be read.
bool LoadDcrInstructionsRule(db::Connection& conn);
// The visit's discharge instructions are complete: instructions written and medicines given,
// as lines of the sheet or as the older sheets' text. Raises db::DbError.
bool HasCompleteDischargeInstructions(db::Connection& conn, const QString& idNum);

} // namespace discharge
