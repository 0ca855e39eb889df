// Stand-ins of the procedures behind the chart's station reports and its missing-information
// dialog: the census and discharged list of a station on one day, and the visit's history update.
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/ProcedureCatalogue.h"
#include "suite/db/procs/CensusRules.h"
#include "suite/db/procs/ProcAreas.h"

#include <QDate>

namespace suite {

namespace {

using db::Connection;
using db::ProcCall;
using db::Recordset;

QDate DayArg(const ProcCall& call, int i)
{
    const QDate day = call.Date(i);
    if (!day.isValid())
        throw db::DbError(call.name + QStringLiteral(": the report date is not valid."));
    return day;
}

// The ER visits and admissions of the station on the census that day: registered before the
// day ends and not discharged before it began. Arguments: the day, the station.
Recordset CensusByStation(Connection& conn, ProcCall& call)
{
    const QDate day = DayArg(call, 0);
    const QString station = call.Text(1).trimmed();
    const QString dayText = day.toString(Qt::ISODate);
    const QDateTime from(day, QTime(0, 0));
    const QDateTime end = from.addDays(1);
    db::TransactionGuard tx(conn);
    conn.execute(QStringLiteral("DELETE FROM STATION..tbNurseCensusByStation WHERE StationID = ? AND CensusDate = ?"),
                 {station, dayText});
    if (station == u"ER") {
        conn.execute(
            QStringLiteral("INSERT INTO STATION..tbNurseCensusByStation (StationID, CensusDate, IDNum, HospNum, "
                           "PatientName, AdmDate, Doctor, Service) "
                           "SELECT ?, ?, o.IDNum, o.HospNum, "
                           "COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') || ' ' || "
                           "COALESCE(m.MiddleName, ''), o.AdmDate, "
                           "COALESCE(d.LastName, '') || ', ' || COALESCE(d.FirstName, ''), s.Service "
                           "FROM PATIENT_DATA..tbOutPatient o "
                           "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum "
                           "LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = o.DoctorID1 "
                           "LEFT JOIN BUILD_FILE..tbcoservice s ON s.ServiceID = o.ServiceID1 "
                           "WHERE o.VisitType = 'E' AND o.AdmDate < ? AND (o.DcrDate IS NULL OR o.DcrDate >= ?) AND ") +
                NotRevoked(QStringLiteral("o")),
            {station, dayText, end, from});
    }
    tx.Commit();
    return {};
}

// The ER visits of the station discharged that day. Arguments: the station, the day.
Recordset DischargeList(Connection& conn, ProcCall& call)
{
    const QString station = call.Text(0).trimmed();
    const QDate day = DayArg(call, 1);
    const QString dayText = day.toString(Qt::ISODate);
    const QDateTime from(day, QTime(0, 0));
    db::TransactionGuard tx(conn);
    conn.execute(QStringLiteral("DELETE FROM STATION..tbNurseDischargeList WHERE StationID = ? AND ListDate = ?"),
                 {station, dayText});
    if (station == u"ER") {
        conn.execute(
            QStringLiteral("INSERT INTO STATION..tbNurseDischargeList (StationID, ListDate, IDNum, HospNum, "
                           "PatientName, AdmDate, DcrDate, Disposition) "
                           "SELECT ?, ?, o.IDNum, o.HospNum, "
                           "COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') || ' ' || "
                           "COALESCE(m.MiddleName, ''), o.AdmDate, o.DcrDate, "
                           "CASE o.OPDStatus WHEN 'A' THEN 'ADMITTED' WHEN 'T' THEN 'TRANSFERRED' "
                           "WHEN 'D' THEN 'EXPIRED' WHEN 'S' THEN 'ABSCONDED' ELSE 'SENT HOME' END "
                           "FROM PATIENT_DATA..tbOutPatient o "
                           "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum "
                           "WHERE o.VisitType = 'E' AND o.DcrDate >= ? AND o.DcrDate < ? AND ") +
                NotRevoked(QStringLiteral("o")),
            {station, dayText, from, from.addDays(1)});
    }
    tx.Commit();
    return {};
}

// The admitting diagnosis and chief complaints of the visit's history row, and its diet.
// Arguments: the visit, the diet code (empty keeps the diet), the diagnosis, the complaints.
Recordset UpdatePatientHistory(Connection& conn, ProcCall& call)
{
    const QString idNum = call.Text(0).trimmed();
    if (idNum.isEmpty())
        throw db::DbError(call.name + QStringLiteral(": no visit number."));
    const QString diet = call.Text(1).trimmed();
    const QString diagnosis = call.Text(2);
    const QString complaints = call.Text(3);
    const bool erVisit = idNum.endsWith(u'B');
    const QString table = erVisit ? QStringLiteral("PATIENT_DATA..tbOutPatientHistory")
                                  : QStringLiteral("PATIENT_DATA..tbPatientHistory");
    const QString complaintColumn = erVisit ? QStringLiteral("ChiefComplaints") : QStringLiteral("ChiefComplaint");
    if (conn.open(QStringLiteral("SELECT IDNum FROM ") + table + QStringLiteral(" WHERE IDNum = ?"), {idNum}).Eof())
        conn.execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (IDNum) VALUES (?)"), {idNum});
    conn.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET AdmDiagnosis = ?, ") + complaintColumn +
                     QStringLiteral(" = ? WHERE IDNum = ?"),
                 {diagnosis, complaints, idNum});
    if (!diet.isEmpty()) {
        if (conn.open(QStringLiteral("SELECT IDNum FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?"), {idNum}).Eof())
            conn.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum) VALUES (?)"), {idNum});
        conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET DietID = ? WHERE IDNum = ?"), {diet, idNum});
    }
    return {};
}

} // namespace

void RegisterChartReportProcedures()
{
    using db::RegisterProcedure;
    RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_Adm_CensusByStation"), CensusByStation, 2);
    RegisterProcedure(QStringLiteral("STATION..Nurse_dischargeList"), DischargeList, 2);
    RegisterProcedure(QStringLiteral("STATION..Nurse_UpdatePatientHistory"), UpdatePatientHistory, 4);
}

} // namespace suite
