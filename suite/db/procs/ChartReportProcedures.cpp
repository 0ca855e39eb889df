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
                           "COALESCE(m.MiddleName, ''), o.AdmDate, ") +
                DoctorNameSql(QStringLiteral("d")) +
                QStringLiteral(", s.Service "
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
        // Each visit's disposition named as the ER record's scheme of the site reads its letter.
        const DispositionScheme site = DispositionSchemeOf(conn);
        const Recordset visits = conn.open(
            QStringLiteral("SELECT o.IDNum, o.HospNum, m.LastName, m.FirstName, m.MiddleName, o.AdmDate, o.DcrDate, "
                           "o.OPDStatus "
                           "FROM PATIENT_DATA..tbOutPatient o "
                           "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum "
                           "WHERE o.VisitType = 'E' AND o.DcrDate >= ? AND o.DcrDate < ? AND ") +
                NotRevoked(QStringLiteral("o")),
            {from, from.addDays(1)});
        for (const QVariantList& v : visits.Rows())
            conn.execute(QStringLiteral("INSERT INTO STATION..tbNurseDischargeList (StationID, ListDate, IDNum, HospNum, "
                                        "PatientName, AdmDate, DcrDate, Disposition) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                         {station, dayText, v.at(0), v.at(1),
                          v.at(2).toString() + QStringLiteral(", ") + v.at(3).toString() + u' ' + v.at(4).toString(),
                          v.at(5), v.at(6), DispositionLabel(v.at(7).toString(), true, site)});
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

// The ER patients still in the ER, with their diets. Arguments: the station.
Recordset DietList(Connection& conn, ProcCall& call)
{
    if (call.Text(0).trimmed() != u"ER")
        return conn.open(QStringLiteral("SELECT NULL AS IDNum WHERE 1 = 0"));
    return conn.open(
        QStringLiteral("SELECT o.IDNum, o.HospNum, m.LastName, m.FirstName, m.MiddleName, o.RoomID, o.AdmDate, "
                       "COALESCE(dt.Diet, '') AS Diet, COALESCE(p2.DietRemarks, '') AS DietRemarks "
                       "FROM PATIENT_DATA..tbOutPatient o LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum "
                       "LEFT JOIN PATIENT_DATA..tbPatient2 p2 ON p2.IDNum = o.IDNum "
                       "LEFT JOIN BUILD_FILE..tbCoDiet dt ON dt.DietID = p2.DietID "
                       "WHERE o.VisitType = 'E' AND o.DcrDate IS NULL AND ") +
        NotRevoked(QStringLiteral("o")) + QStringLiteral(" ORDER BY m.LastName, m.FirstName"));
}

const char* const kRequestColumns =
    "SELECT c.RequestNum, c.IDNum, c.HospNum, m.LastName, m.FirstName, m.MiddleName, "
    "COALESCE(r.ItemName, c.RevenueID) AS Department, c.Description, c.Requestdate, c.RequestDocName, c.ProcessDate, "
    "CASE WHEN c.RecordStatus = 'X' THEN 'DONE' WHEN c.RecordStatus = 'R' THEN 'REVOKED' ELSE 'PENDING' END AS Status "
    "FROM STATION..tbNurseCommunicationFile c LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = c.HospNum "
    "LEFT JOIN BUILD_FILE..tbCoRevenueCode r ON r.RevenueID = c.RevenueID ";

// The requests of a station in a period of whole days. Arguments: from, to, the station, "1" for
// the processed ones by the day they were processed (else all by the day requested).
Recordset StationRequests(Connection& conn, ProcCall& call)
{
    const QDate from = DayArg(call, 0);
    const QDate to = DayArg(call, 1);
    const bool processed = call.Text(3).trimmed() == u"1";
    const QString when = processed ? QStringLiteral("c.ProcessDate") : QStringLiteral("c.Requestdate");
    return conn.open(QString::fromLatin1(kRequestColumns) + QStringLiteral("WHERE c.StationID = ? AND ") + when +
                         QStringLiteral(" >= ? AND ") + when + QStringLiteral(" < ?") +
                         (processed ? QStringLiteral(" AND c.RecordStatus = 'X'") : QString()) +
                         QStringLiteral(" ORDER BY 7, ") + when,
                     {call.Text(2).trimmed(), QDateTime(from, QTime(0, 0)), QDateTime(to.addDays(1), QTime(0, 0))});
}

// The processed requests of a visit. Arguments: the visit, the station ("" every station).
Recordset VisitProcessedRequests(Connection& conn, ProcCall& call)
{
    const QString station = call.Text(1).trimmed();
    return conn.open(QString::fromLatin1(kRequestColumns) +
                         QStringLiteral("WHERE c.IDNum = ? AND c.RecordStatus = 'X' AND (? = '' OR c.StationID = ?) "
                                        "ORDER BY 7, c.Requestdate"),
                     {call.Text(0).trimmed(), station, station});
}

// The medicines ("PH") or supplies ("CS") posted to a visit. Arguments: the visit, whether
// amounts are shown.
Recordset PostedItems(Connection& conn, ProcCall& call, const QString& revenue)
{
    const bool showAmount = call.Arg(1).toBool() || call.Text(1).trimmed() == u"1";
    // The user who posted a line by name, as every list prints a user.
    return conn.open(QStringLiteral("SELECT b.TransDate, b.Refnum, b.ItemID, b.Description, b.Quantity, "
                                    "CASE WHEN ? = 1 THEN b.Amount END AS Amount, ") +
                         UserNameSql(QStringLiteral("b.UserID"), QStringLiteral("u")) + QStringLiteral(" AS UserID FROM ") +
                         StandingChargeLines(QStringLiteral("b")) + UserNameJoin(QStringLiteral("b.UserID"), QStringLiteral("u")) +
                         QStringLiteral("WHERE b.IdNum = ? AND b.RevenueID = ? ORDER BY b.TransDate"),
                     {showAmount ? 1 : 0, call.Text(0).trimmed(), revenue});
}

// The statement of account: the visit's charges by department, the hospital bill per
// department (doctors' fees apart) and the doctors' fees. Arguments: the visit.
Recordset SoaLedger(Connection& conn, ProcCall& call)
{
    return conn.open(QStringLiteral("SELECT COALESCE(r.ItemName, b.RevenueID) AS Department, b.TransDate, b.Refnum, "
                                    "b.Description, b.Quantity, b.Amount FROM ") +
                         StandingChargeLines(QStringLiteral("b")) +
                         QStringLiteral("LEFT JOIN BUILD_FILE..tbCoRevenueCode r ON r.RevenueID = b.RevenueID "
                                        "WHERE b.IdNum = ? ORDER BY 1, b.TransDate"),
                     {call.Text(0).trimmed()});
}

// The statement's hospital bill: the visit's charges but the doctors' professional fees
// (departments "MD" and "SN"), by department.
Recordset SoaHospitalBill(Connection& conn, ProcCall& call)
{
    return conn.open(
        QStringLiteral("SELECT COALESCE(r.ItemName, b.RevenueID) AS Department, SUM(b.Amount) AS Amount FROM ") +
            StandingChargeLines(QStringLiteral("b")) +
            QStringLiteral("LEFT JOIN BUILD_FILE..tbCoRevenueCode r ON r.RevenueID = b.RevenueID "
                           "WHERE b.IdNum = ? AND b.RevenueID NOT IN ('MD', 'SN') "
                           "GROUP BY COALESCE(r.ItemName, b.RevenueID) ORDER BY 1"),
        {call.Text(0).trimmed()});
}

// Its professional fees: each fee line with the doctor its code names, for the one doctor rule.
Recordset SoaMedicalFee(Connection& conn, ProcCall& call)
{
    return conn.open(QStringLiteral("SELECT d.LastName AS DrLast, d.FirstName AS DrFirst, d.MiddleName AS DrMiddle, "
                                    "b.TransDate, b.Amount FROM ") +
                         StandingChargeLines(QStringLiteral("b")) +
                         QStringLiteral("LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = b.ItemID "
                                        "WHERE b.IdNum = ? AND b.RevenueID IN ('MD', 'SN') ORDER BY b.TransDate"),
                     {call.Text(0).trimmed()});
}

} // namespace

void RegisterChartReportProcedures()
{
    using db::RegisterProcedure;
    RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_Adm_CensusByStation"), CensusByStation, 2);
    RegisterProcedure(QStringLiteral("STATION..Nurse_dischargeList"), DischargeList, 2);
    RegisterProcedure(QStringLiteral("STATION..Nurse_UpdatePatientHistory"), UpdatePatientHistory, 4);
    RegisterProcedure(QStringLiteral("STATION..sp_ER_RptDietList"), DietList, 1);
    RegisterProcedure(QStringLiteral("STATION..sp_ER_RptStationRequests"), StationRequests, 4);
    RegisterProcedure(QStringLiteral("STATION..sp_ER_RptVisitProcessedRequests"), VisitProcessedRequests, 2);
    RegisterProcedure(
        QStringLiteral("BILLING..sp_ER_RptPostedMedicines"),
        [](Connection& conn, ProcCall& call) { return PostedItems(conn, call, QStringLiteral("PH")); }, 2);
    RegisterProcedure(
        QStringLiteral("BILLING..sp_ER_RptPostedSupplies"),
        [](Connection& conn, ProcCall& call) { return PostedItems(conn, call, QStringLiteral("CS")); }, 2);
    RegisterProcedure(QStringLiteral("BILLING..sp_ER_SOALedger"), SoaLedger, 1);
    RegisterProcedure(QStringLiteral("BILLING..sp_ER_SOAHospitalBill"), SoaHospitalBill, 1);
    RegisterProcedure(QStringLiteral("BILLING..sp_ER_SOAMedicalFee"), SoaMedicalFee, 1);
}

} // namespace suite
