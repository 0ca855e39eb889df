// Stand-ins of the procedures behind the chart's vital signs and nurses' notes.
#include "components/NurseRequests.h"
#include "db/Connection.h"
#include "db/ProcedureCatalogue.h"
#include "suite/db/procs/CensusRules.h"
#include "suite/db/procs/ProcAreas.h"
#include "text/Convert.h"

namespace suite {

namespace {

using db::Connection;
using db::ProcCall;
using db::Recordset;

// A date-time argument: bound as a date, or its text in any of the program's forms.
QVariant DateTimeArg(const ProcCall& call, int i)
{
    const QVariant v = call.Arg(i);
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        return v;
    const QDateTime when = text::ParseDateTime(call.Text(i));
    return when.isValid() ? QVariant(when) : QVariant(call.Text(i));
}

// STATION..Nurse_UpdateVitalSigns visit, taken, BP, temperature, pulse, respiration, nurse, O2,
// protocol, profile, status, remarks: a new reading (the empty remarks are not kept).
Recordset UpdateVitalSigns(Connection& conn, ProcCall& call)
{
    conn.execute(QStringLiteral("INSERT INTO STATION..tbNurseVitalSigns (IDNUM, TRANSDATE, BP, TEMPERATURE, PULSERATE, "
                                "RESPRATE, NInitial, O2Sat, Protocol, ProcItemID, Status) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {call.Text(0), DateTimeArg(call, 1), call.Text(2), call.Text(3), call.Text(4), call.Text(5),
                  call.Text(6), call.Text(7), call.Text(8), call.Text(9), call.Text(10)});
    return {};
}

// STATION..sp_Update_MarkerForMonitor visit, BP, temperature, pulse, respiration, nurse,
// protocol, profile, status: the visit's marker, with the next reading due by its profile.
Recordset UpdateMarkerForMonitor(Connection& conn, ProcCall& call)
{
    const QString idNum = text::TrimBlanks(call.Text(0));
    const int interval = components::MonitoringMinutes(call.Text(7));
    const QDateTime now = conn.open(QStringLiteral("SELECT GETDATE() AS Tdate")).DateTime(QStringLiteral("Tdate"));
    const QVariant due = interval > 0 ? QVariant(now.addSecs(interval * 60LL)) : QVariant();
    const db::Params values{call.Text(1), call.Text(2), call.Text(3), call.Text(4), call.Text(5),
                            call.Text(6), call.Text(7), call.Text(8), now, due, idNum};
    const int changed = conn.execute(
        QStringLiteral("UPDATE STATION..tbNurseMonitorMarker SET BP = ?, TEMPERATURE = ?, PULSERATE = ?, RESPRATE = ?, "
                       "UserID = ?, Protocol = ?, ProcItemID = ?, Status = ?, LastDone = ?, NextDue = ? "
                       "WHERE IDNum = ?"),
        values);
    if (changed == 0)
        conn.execute(QStringLiteral("INSERT INTO STATION..tbNurseMonitorMarker (BP, TEMPERATURE, PULSERATE, RESPRATE, "
                                    "UserID, Protocol, ProcItemID, Status, LastDone, NextDue, IDNum) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     values);
    return {};
}

// STATION..Nurse_GetNotes visit: date-time, shift, author's name, author's user id and note
// number of each note, newest first.
Recordset GetNotes(Connection& conn, ProcCall& call)
{
    Recordset stored = conn.open(
        QStringLiteral("SELECT n.Transdate, n.Dayshift, ") + UserNameSql(QStringLiteral("n.UserID"), QStringLiteral("p")) +
            QStringLiteral(" AS EnteredBy, n.UserID, n.TransNum FROM STATION..tbNurseNotes n") +
            UserNameJoin(QStringLiteral("n.UserID"), QStringLiteral("p")) +
            QStringLiteral("WHERE n.IDNum = ? ORDER BY n.Transdate DESC, n.TransNum DESC"),
        {call.Text(0)});
    // Each column found once for the whole list.
    const int when = stored.FieldIndex(QStringLiteral("Transdate"));
    const int shift = stored.FieldIndex(QStringLiteral("Dayshift"));
    const int enteredBy = stored.FieldIndex(QStringLiteral("EnteredBy"));
    const int user = stored.FieldIndex(QStringLiteral("UserID"));
    const int note = stored.FieldIndex(QStringLiteral("TransNum"));
    QVector<QVariantList> rows;
    rows.reserve(stored.RecordCount());
    for (stored.MoveFirst(); !stored.Eof(); stored.MoveNext()) {
        rows.push_back({stored.DateTimeText(when), stored.Value(shift), stored.Text(enteredBy), stored.Value(user),
                        stored.Value(note)});
    }
    return Recordset({QStringLiteral("Date / Time"), QStringLiteral("Shift"), QStringLiteral("Entered By"),
                      QStringLiteral("User ID"), QStringLiteral("TransNum")},
                     rows);
}

// STATION..Nurse_SaveNursingNotes visit, date-time, text, shift, user, station [, problem].
Recordset SaveNursingNotes(Connection& conn, ProcCall& call)
{
    conn.execute(QStringLiteral("INSERT INTO STATION..tbNurseNotes (IDNum, Transdate, Notes, Dayshift, UserID, "
                                "StationID, Problem) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {call.Text(0), DateTimeArg(call, 1), call.Text(2), call.Text(3), call.Text(4), call.Text(5),
                  call.args.size() > 6 ? QVariant(call.Text(6)) : QVariant()});
    return {};
}

// STATION..sp_Nurse_Update_NurseNotes_New shift, date-time, text, note number: author and
// problem stay.
Recordset UpdateNurseNotes(Connection& conn, ProcCall& call)
{
    conn.execute(QStringLiteral("UPDATE STATION..tbNurseNotes SET Dayshift = ?, Transdate = ?, Notes = ? "
                                "WHERE TransNum = ?"),
                 {call.Text(0), DateTimeArg(call, 1), call.Text(2), call.Arg(3)});
    return {};
}

} // namespace

void RegisterClinicalChartProcedures()
{
    using db::RegisterProcedure;
    RegisterProcedure(QStringLiteral("STATION..Nurse_UpdateVitalSigns"), UpdateVitalSigns, 12);
    RegisterProcedure(QStringLiteral("STATION..sp_Update_MarkerForMonitor"), UpdateMarkerForMonitor, 9);
    RegisterProcedure(QStringLiteral("STATION..Nurse_GetNotes"), GetNotes, 1);
    RegisterProcedure(QStringLiteral("STATION..Nurse_SaveNursingNotes"), SaveNursingNotes, 6);
    RegisterProcedure(QStringLiteral("STATION..Nurse_SaveNursingNotes_with_Focus"), SaveNursingNotes, 7);
    RegisterProcedure(QStringLiteral("STATION..sp_Nurse_Update_NurseNotes_New"), UpdateNurseNotes, 4);
}

} // namespace suite
