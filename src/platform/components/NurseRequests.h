#pragma once

#include "db/Recordset.h"

#include <QString>

namespace db {
class Connection;
}

namespace components {

// The request lists of the nurse-activity component (Stobwell.clsRequest).
class NurseRequestLists
{
public:
    // The kinds of list GetRequests gives.
    static inline const QString Processed = QStringLiteral("1");
    static inline const QString Pending = QStringLiteral("2");
    static inline const QString WithResults = QStringLiteral("3");

    virtual ~NurseRequestLists() = default;

    // The requests of a visit in one state, one row each, in the order they were made, with
    // twelve fields: "ITEM DESCRIPTION", "QTY", "DEPT", "Request Date/Time", "Code",
    // "REQUESTED BY", "PROCESS DATE/TIME", "PROCESSED BY", "RESULT DATE/TIME", "RESULT BY",
    // "Remarks" and the request number. Dates are text "mm/dd/yyyy hh:mm:ss AM/PM". Another
    // status gives no row. Reads through the connection it is given; raises db::DbError.
    virtual db::Recordset GetRequests(db::Connection& connection, const QString& admissionNumber,
                                      const QString& status) = 0;
};

} // namespace components
