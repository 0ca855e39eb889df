/*
 * Turns the entries of an operating-room request into the values its stored procedure takes, and
 * reads and writes the start times a user can enter. A start is either an untimed word or a clock
 * time; IsUntimedStart tells them apart, and ScheduleRequestValues sends the two differently.
 * Nothing here keeps state.
 */
#include "chart/orders/ScheduleRequest.h"

#include "text/Convert.h"

#include <QStringList>

namespace chart {

bool IsUntimedStart(const QString& startTime)
{
    const QString upper = startTime.toUpper();
    return upper == u"ON CALL AM" || upper == u"ON CALL PM" || upper == u"EMERGENCY";
}

std::optional<QDateTime> RequestedStart(const QDate& date, const QString& startTime)
{
    const QString t = text::TrimBlanks(startTime).toUpper();
    if (t.isEmpty())
        return QDateTime(date, QTime(0, 0));
    // Tried in order until one fits: "2 pm" is upper-cased and read by "h AP" as 14:00, "14:30"
    // falls through to "H:mm", and a bare "14" fits none, so no start comes back.
    static const char* const formats[] = {"h:mm:ss AP", "h:mm AP", "h AP", "h:mm:ssAP", "h:mmAP", "hAP",
                                          "H:mm:ss",    "H:mm"};
    for (const char* format : formats) {
        const QTime time = QTime::fromString(t, QString::fromLatin1(format));
        if (time.isValid())
            return QDateTime(date, time);
    }
    return std::nullopt;
}

QVariantList ScheduleRequestValues(const ScheduleRequestInput& in)
{
    const bool untimed = IsUntimedStart(in.StartTime);
    // An untimed word is sent as midnight of the date, "05/04/2024 00:00:00" for 4 May 2024, and
    // the word itself travels as the last value.
    const QString start = in.ScheduleDate.toString(QStringLiteral("MM/dd/yyyy ")) +
                          (untimed ? QStringLiteral("00:00:00") : in.StartTime);
    const QString details = QStringLiteral("Patient Name :") + in.PatientName + QStringLiteral(" Procedure :") +
                            in.ProcedureName + QStringLiteral(" Surgeon:") + in.SurgeonName +
                            QStringLiteral(" Anesthesiologist :") + in.AnesthesiologistName + u' ';
    const ClearanceDetails& c = in.Clearance;
    // The values go by position, so the empty strings must keep their places; the third co-surgeon
    // stands 19th, apart from the other two at 15 and 16.
    return {start,
            details,
            start,
            in.IdNum,
            in.UserID,
            in.ProcedureCode,
            in.SurgeonCode,
            in.AnesthesiologistCode,
            in.HospNum,
            in.StationID,
            in.Remarks,
            QString(),
            QString(),
            QString(),
            in.CoSurgeonCodes[0],
            in.CoSurgeonCodes[1],
            QString(),
            QString(),
            in.CoSurgeonCodes[2],
            QString::number(c.intOp1),
            QString::number(c.intOp2),
            QString::number(c.intOp3),
            QString::number(c.intOp4),
            c.strBlood,
            c.strBO,
            in.ProcedureName,
            untimed ? in.StartTime : QString()};
}

QString HourEntry(const QTime& time)
{
    return QTime(time.hour(), 0).toString(QStringLiteral("h:00:00 AP"));
}

QStringList StartTimeEntries()
{
    QStringList entries;
    for (int hour = 1; hour <= 23; ++hour)
        entries << HourEntry(QTime(hour, 0));
    return entries;
}

} // namespace chart
