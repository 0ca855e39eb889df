#pragma once

#include <QString>

namespace foundation {

// Inserts one row into the activity log STATION..tbStationLogs: the four values as passed,
// the date and workstation name from the server (GetDate(), Host_Name()). Runs on the shared
// connection, so a row written while the caller's transaction is open commits or rolls back
// with it. Outside a save it never fails towards the caller: any error (no connection, no
// table) is ignored and no row is written. Inside a save the error is raised, and the save
// fails with it. Remark texts are in StationLogRemarks.h.
void WriteStationLog(const QString& idNum, const QString& remarks, const QString& userId, const QString& stationId);

} // namespace foundation
