#pragma once

#include "db/Connection.h"

#include <QString>

// Checks the request windows run before they accept an ancillary exam or an item. Unless a
// check says otherwise, a database error is left to the caller's handler; a check that traps
// its errors does so outside a save only: inside one (a transaction open on the shared
// connection) it raises, so that the save rolls back.
namespace foundation {

// The Routine/STAT/Schedule option group of the request-details window.
class ILabStatOptions
{
public:
    static constexpr int Routine = 0;
    static constexpr int Stat = 1;
    static constexpr int Schedule = 2;

    virtual ~ILabStatOptions() = default;
    virtual void SelectOption(int index) = 0;
    virtual void EnableOption(int index) = 0;
};

// The department has already cleared the patient.
bool Check_ClearedDepartment(const QString& idNum, const QString& departmentCode);
// Medicine of this item requested earlier is still not administered (error box, false).
bool HasNotAdministeredMeds(const QString& idNum, const QString& itemCode, int mode);
// The visit still has active request lines.
bool HasPendingRequests(const QString& idNum);
// The request line is to be included with a previous sample (error box, false).
bool IsRequestToInclude(const QString& requestNumber);

// Most units one request line of the exam may carry; 1 unless it is a procedure with an open quantity.
double GetLabMaxQty(const QString& examCode);
double GetXrayMaxQty(const QString& examCode);
double GetUltraMaxQty(const QString& examCode);

// The same exam is pending: says so and answers true.
bool Check_PendingExamRequest(const QString& idNum, const QString& examCode, const QString& departmentCode);
// Processed (or posted) today: asks whether to repeat; true when the user answers No.
bool Check_ProcessedToday(const QString& idNum, const QString& examCode, const QString& departmentCode);
bool Check_PostedToday(const QString& idNum, const QString& itemCode, const QString& departmentCode);

// The specimen name of a laboratory exam; the code goes to specimenCode and RequestSpecimenCode.
QString GetDefaultSpecimen(const QString& examCode, QString& specimenCode);
// The statement SetLabStatOption sends: over ODBC it asks the server for its weekday number.
QString LabStatStatement(db::Connection::Kind kind);
// Routine or STAT for a laboratory exam by its STAT flag, the server's weekday and hour.
void SetLabStatOption(const QString& examCode, ILabStatOptions& window);

// The admission is on cash basis for ER charges: no charge may be posted.
bool Check_ERCashBasis(const QString& idNum);
// The request must not be revoked (a message has said why). An empty description is named
// in the messages, and given back, as the messages name it.
bool Check_RequestRevoke(const QString& requestNumber, QString& description);

} // namespace foundation
