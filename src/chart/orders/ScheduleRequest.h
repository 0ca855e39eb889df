#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantList>

#include <array>
#include <optional>

// The operating-room schedule request as SCHEDULE..sp_Save_RequestORSchedule takes it, shared
// by the chart's schedule tab and the operating-room scheduler.
namespace chart {

// The clearances entered for one request: CON, B.O, blood and CP/P (1 "( + )", 2 "( - )",
// 0 none) and the blood and B.O remarks. A request without clearance details sends these
// defaults.
struct ClearanceDetails
{
    int intOp1 = 0;
    int intOp2 = 0;
    int intOp3 = 0;
    int intOp4 = 0;
    QString strBlood;
    QString strBO;
};

struct ScheduleRequestInput
{
    QDate ScheduleDate;
    QString StartTime; // as typed or picked: a clock time or one of the untimed words
    QString PatientName;
    QString ProcedureName;
    QString ProcedureCode; // empty when the procedure was typed
    QString SurgeonName;
    QString SurgeonCode;
    std::array<QString, 3> CoSurgeonCodes;
    QString AnesthesiologistName;
    QString AnesthesiologistCode;
    QString IdNum;
    QString HospNum;
    QString StationID;
    QString UserID;
    QString Remarks;
    ClearanceDetails Clearance;
};

// "ON CALL AM", "ON CALL PM" or "EMERGENCY", in any letter case: no fixed hour.
bool IsUntimedStart(const QString& startTime);
// The requested start: the date at the typed clock time (an empty text is midnight); none when
// the text cannot be read as a time.
std::optional<QDateTime> RequestedStart(const QDate& date, const QString& startTime);
// The 27 values of the procedure, in its order.
QVariantList ScheduleRequestValues(const ScheduleRequestInput& in);
inline constexpr int kScheduleRequestValues = 27;

// The fixed entries of the starting-time list: every whole hour from 1:00:00 AM to 11:00:00 PM.
QStringList StartTimeEntries();
// The hour of a moment as the list writes it ("2:00:00 PM" at 2:37 PM).
QString HourEntry(const QTime& time);

} // namespace chart
