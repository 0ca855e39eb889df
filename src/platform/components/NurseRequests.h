#pragma once

#include "db/Recordset.h"

#include <QString>

namespace db {
class Connection;
}

namespace components {

// Minutes between two vital-sign readings under a monitoring profile "1".."6" (once every shift,
// every hour, every 2 hours, every 4 hours, every 15 minutes, every 30 minutes); 0 for none.
inline int MonitoringMinutes(const QString& profile)
{
    static const int minutes[] = {480, 60, 120, 240, 15, 30};
    const int n = profile.trimmed().toInt();
    return n >= 1 && n <= 6 ? minutes[n - 1] : 0;
}

// The request lists of the nurse-activity component (Stobwell.clsRequest).
class NurseRequestLists
{
public:
    // The kinds of list GetRequests gives.
    static inline const QString Processed = QStringLiteral("1");
    static inline const QString Pending = QStringLiteral("2");
    static inline const QString WithResults = QStringLiteral("3");
    // Not a request list: the vital-sign readings of the visit.
    static inline const QString VitalSigns = QStringLiteral("4");

    virtual ~NurseRequestLists() = default;

    // The requests of a visit in one state, one row each, in the order they were made, with
    // twelve fields: "ITEM DESCRIPTION", "QTY", "DEPT", "Request Date/Time", "Code",
    // "REQUESTED BY", "PROCESS DATE/TIME", "PROCESSED BY", "RESULT DATE/TIME", "RESULT BY",
    // "Remarks" and the request number. Dates are text "mm/dd/yyyy hh:mm:ss AM/PM". Another
    // status gives no row. Kind VitalSigns gives the readings of the visit instead, oldest first,
    // with thirteen fields: "Date / Time" (text "mm/dd/yyyy hh:mm:ss AM/PM"), "BLOOD PRESSURE",
    // "Temperature", "RESPIRATORY RATE", "Pulse RATE", "Oxygen Saturation", "Encoder" (the
    // nurse's name), "ItemID" (monitoring profile), "Protocol", "Remarks", "Remarks2",
    // "ScheduleTime" (when the next reading is due by its profile) and "TransNum". Reads
    // through the connection it is given; raises db::DbError.
    virtual db::Recordset GetRequests(db::Connection& connection, const QString& admissionNumber,
                                      const QString& status) = 0;
};

} // namespace components
