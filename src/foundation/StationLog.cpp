#include "foundation/StationLog.h"

#include "db/Connection.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"

namespace foundation {

namespace {
// A text that was never set is still a text to the table, not a NULL.
QString AsText(const QString& s)
{
    return s.isNull() ? QStringLiteral("") : s;
}
} // namespace

void WriteStationLog(const QString& idNum, const QString& remarks, const QString& userId, const QString& stationId)
{
    try {
        Db().execute(
            QStringLiteral("Insert Into STATION..tbStationLogs(Idnum,Transdate,Remarks,UserID,Hostname,StationID) "
                           "Values(?,GetDate(),?,?,Host_Name(),?)"),
            {AsText(idNum), AsText(remarks), AsText(userId), AsText(stationId)});
    } catch (...) {
        // The log never stops the action it records, except a save: there every step counts.
        IgnoreOutsideSave();
    }
}

} // namespace foundation
