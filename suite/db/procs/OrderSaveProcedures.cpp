// Stand-ins of the procedures behind sending the chart's order list: the request line with its
// nurse log book row, the room check, the laboratory staging and request form, the bypass note
// and the departments' direct charging.
#include "db/Connection.h"
#include "db/Counter.h"
#include "db/DbError.h"
#include "db/ProcedureCatalogue.h"
#include "suite/db/procs/LookupsRows.h"
#include "suite/db/procs/ProcAreas.h"

#include <QDateTime>

namespace suite {

namespace {

using db::Connection;
using db::ProcCall;
using db::Recordset;

// A date-time argument as the caller bound it; a text one is kept as sent.
QVariant When(const ProcCall& call, int i)
{
    const QVariant v = call.Arg(i);
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        return v;
    const QString text = call.Text(i).trimmed();
    if (text.isEmpty())
        return QVariant();
    for (const char* format : {"MM/dd/yyyy hh:mm:ss AP", "MM/dd/yyyy h:mm:ss AP", "MM/dd/yyyy"}) {
        const QDateTime parsed = QDateTime::fromString(text, QString::fromLatin1(format));
        if (parsed.isValid())
            return parsed;
    }
    return text;
}

int Flag(const QVariant& v)
{
    return v.toString().trimmed() == u"1" ? 1 : 0;
}

// One request line: a new request number, the line in the departments' queue (active, so the
// department sees it and the chart lists it as pending) and its nurse log book row. Arguments
// as the chart sends them: 27; 32 at the site with the to-include flag; one more, the schedule
// date, when the hospital schedules exams. The pharmacy and supply windows send the first 23
// (their 17th is the STAT mark, their 18th the generic-search mark). Returns the request number.
Recordset AppendNurseLogBook(Connection& conn, ProcCall& call)
{
    const int count = static_cast<int>(call.args.size());
    if (count != 23 && count != 27 && count != 28 && count != 32 && count != 33)
        throw db::DbError(QStringLiteral("Nurse_AppendNurseLogBook takes 23, 27, 28, 32 or 33 values, not %1.").arg(count));
    const std::optional<qint64> drawn = db::DrawCounter(conn, QStringLiteral("STATION..tbNurseRequestCounter"),
                                                        QString(), QVariant(), QStringLiteral("LastRequestNum"));
    if (!drawn)
        throw db::DbError(QStringLiteral("The request number counter is missing."));
    const QString requestNum = QStringLiteral("Q%1").arg(*drawn, 9, 10, QChar(u'0'));
    const bool qarv = count >= 32;
    const int toIncludeArg = 31;
    const int scheduleArg = qarv ? 32 : 27;
    const QVariant when = When(call, 8);
    conn.execute(
        QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, HospNum, IDNum, PatientKind, ItemID, "
                       "Amount, Quantity, DosageID, SectionID, Requestdate, RevenueID, RequestDocID, UserID, Remarks, "
                       "Description, StationID, Stat, GenericSearch, SpecimenID, TransplantID, DialysisID, AMPickUp, "
                       "RequestDocName, PortableMachine, ReasonOfProcedure, OrderReference, toinclude, ScheduleDate, "
                       "RecordStatus) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL)"),
        {requestNum, call.Text(0).trimmed(), call.Text(1).trimmed(), call.Text(2), call.Text(3), call.Text(4),
         call.Text(5), call.Text(6), call.Text(7), when, call.Text(9).trimmed(), call.Text(10), call.Text(12),
         call.Text(13), call.Text(14), call.Text(15), call.Text(16), call.Text(17), call.Text(18), call.Text(19),
         call.Text(20), Flag(call.Arg(21)), call.Text(22), Flag(call.Arg(23)), call.Text(24), call.Text(25),
         qarv ? Flag(call.Arg(toIncludeArg)) : 0, count > scheduleArg ? When(call, scheduleArg) : QVariant()});
    conn.execute(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (RequestNum, HospNum, IDNum, RevenueID, ItemID, "
                                "Description, Quantity, Stat, UserID, StationID, Requestdate) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {requestNum, call.Text(0).trimmed(), call.Text(1).trimmed(), call.Text(9).trimmed(), call.Text(3),
                  call.Text(14), call.Text(5), call.Text(16), call.Text(12), call.Text(15), when});
    return Rows({QStringLiteral("RequestNum")}, {{requestNum}});
}

// A row with the patient's room and its station when the admission's room is no longer the one
// the chart shows; ER and out-patient visits stay where they are registered.
Recordset CheckPatientRoom(Connection& conn, ProcCall& call)
{
    const QString idNum = call.Text(0).trimmed();
    const QString shown = call.Text(2).trimmed();
    const QStringList fields{QStringLiteral("RoomID"), QStringLiteral("StationID")};
    if (idNum.isEmpty() || idNum.endsWith(u'B', Qt::CaseInsensitive))
        return Rows(fields, {});
    const Recordset now = conn.open(QStringLiteral("SELECT COALESCE(p.RoomID, '') AS RoomID, "
                                                   "COALESCE(r.StationID, '') AS StationID "
                                                   "FROM PATIENT_DATA..tbPatient p LEFT JOIN BUILD_FILE..tbCoRoom r "
                                                   "ON r.RoomID = p.RoomID WHERE p.IDNum = ? AND p.DcrDate IS NULL"),
                                    {idNum});
    if (now.IsEmpty())
        return Rows(fields, {});
    const QString room = now.Text(QStringLiteral("RoomID")).trimmed();
    if (room.isEmpty() || room.compare(shown, Qt::CaseInsensitive) == 0)
        return Rows(fields, {});
    return Rows(fields, {{room, now.Text(QStringLiteral("StationID")).trimmed()}});
}

// One laboratory row of the request form's staging: exam, specimen, section, user, STAT,
// station, date, then the workstation, the visit and the request number of the line.
Recordset SaveStatRequest(Connection& conn, ProcCall& call)
{
    conn.execute(QStringLiteral("INSERT INTO STATION..tbNurse_StatRequest (ExamID, SpecimenID, SectionID, UserID, Stat, "
                                "StationID, TransDate, Workstation, IDNum, RequestNum) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {call.Text(0), call.Text(1), call.Text(2), call.Text(3).trimmed(), call.Text(4), call.Text(5),
                  When(call, 6), call.Text(7), call.Text(8).trimmed(), call.Text(9).trimmed()});
    return {};
}

// The staged laboratory rows of a visit for a user at a workstation, in the order staged:
// visit, user, laboratory reference number (not needed here), workstation.
Recordset GetLabStatRequest(Connection& conn, ProcCall& call)
{
    return conn.open(QStringLiteral("SELECT SectionID, Stat, ExamID, SpecimenID, RequestNum "
                                    "FROM STATION..tbNurse_StatRequest "
                                    "WHERE IDNum = ? AND UserID = ? AND Workstation = ? ORDER BY StagingID"),
                     {call.Text(0).trimmed(), call.Text(1).trimmed(), call.Text(3)});
}

// The cash-basis bypass note of a request line.
Recordset AppendBillAdjustInfo(Connection& conn, ProcCall& call)
{
    conn.execute(QStringLiteral("INSERT INTO BILLING..tbBillAdjustInfo (IdNum, RevenueID, ItemID, Amount, "
                                "SupervisorID, Quantity, Refnum, Remarks, TransDate) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, GETDATE())"),
                 {call.Text(0).trimmed(), call.Text(1), call.Text(2), call.Arg(3).toDouble(), call.Text(4).trimmed(),
                  call.Arg(5).toDouble(), call.Text(6).trimmed(), call.Text(7)});
    return {};
}

// Charges the visit's sent, not yet charged request lines of one department by the user: one
// charge line each, under `refnum` (the line's own request number when empty), which the line
// keeps as its reference number; the user's department charging rows at the workstation note
// them.
void ChargeSentRequests(Connection& conn, const QString& idNum, const QString& userId, const QString& workstation,
                        const QString& dept, const QString& refnum)
{
    const bool inPatient = !idNum.endsWith(u'B', Qt::CaseInsensitive);
    const QString bill =
        inPatient ? QStringLiteral("BILLING..tbBillDailyBill") : QStringLiteral("BILLING..tbBillOPDailyOut");
    const Recordset lines = conn.open(
        QStringLiteral("SELECT RequestNum, HospNum, ItemID, Description, Quantity, Amount, PatientKind, StationID, "
                       "RequestDocID, RequestDocName FROM STATION..tbNurseCommunicationFile "
                       "WHERE IDNum = ? AND RevenueID = ? AND UserID = ? AND COALESCE(RecordStatus, '') = '' "
                       "AND ReferenceNum IS NULL ORDER BY RequestNum"),
        {idNum, dept, userId});
    for (Recordset rs = lines; !rs.Eof(); rs.MoveNext()) {
        const QString requestNum = rs.Text(QStringLiteral("RequestNum"));
        const QString reference = refnum.isEmpty() ? requestNum : refnum;
        double qty = rs.Text(QStringLiteral("Quantity")).trimmed().toDouble();
        if (qty == 0)
            qty = 1;
        const double price = rs.Text(QStringLiteral("Amount")).trimmed().toDouble();
        // The table name comes from the two fixed names above.
        conn.execute(QStringLiteral("INSERT INTO ") + bill +
                         QStringLiteral(" (HospNum, IdNum, ItemID, Description, RevenueID, Quantity, Amount, TransDate, "
                                        "UserID, PatientKind, DrCr, StationID, RequestDocID, RequestDocName, Refnum, "
                                        "RecordStatus) VALUES (?, ?, ?, ?, ?, ?, ?, GETDATE(), ?, ?, 'D', ?, ?, ?, ?, '')"),
                     {rs.Text(QStringLiteral("HospNum")), idNum, rs.Text(QStringLiteral("ItemID")),
                      rs.Text(QStringLiteral("Description")), dept, qty, price * qty, userId,
                      rs.Text(QStringLiteral("PatientKind")), rs.Text(QStringLiteral("StationID")),
                      rs.Text(QStringLiteral("RequestDocID")), rs.Text(QStringLiteral("RequestDocName")), reference});
        conn.execute(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET ReferenceNum = ? WHERE RequestNum = ?"),
                     {reference, requestNum});
        conn.execute(QStringLiteral("UPDATE STATION..tbNurseLogBook SET ReferenceNum = ? WHERE RequestNum = ?"),
                     {reference, requestNum});
        conn.execute(QStringLiteral("INSERT INTO STATION..tbNurse_DepartmentCharging (UserID, Workstation, IDNum, "
                                    "RevenueID, RequestNum, Refnum, TransDate) VALUES (?, ?, ?, ?, ?, ?, GETDATE())"),
                     {userId, workstation, idNum, dept, requestNum, reference});
    }
}

// The laboratory's direct charging of the visit's sent laboratory requests: one new reference
// number for all of them.
Recordset LabNurseCharging2(Connection& conn, ProcCall& call)
{
    const QString idNum = call.Text(0).trimmed();
    const Recordset owners = conn.open(QStringLiteral("SELECT DISTINCT UserID FROM STATION..tbNurseCommunicationFile "
                                                      "WHERE IDNum = ? AND RevenueID = 'LB' "
                                                      "AND COALESCE(RecordStatus, '') = '' AND ReferenceNum IS NULL"),
                                       {idNum});
    if (owners.IsEmpty())
        return {};
    const std::optional<qint64> drawn = db::DrawCounter(conn, QStringLiteral("LABORATORY..tbLabChargeCounter"),
                                                        QString(), QVariant(), QStringLiteral("LastReferenceNum"));
    if (!drawn)
        throw db::DbError(QStringLiteral("The laboratory reference number counter is missing."));
    const QString refnum = QStringLiteral("LC%1").arg(*drawn, 8, 10, QChar(u'0'));
    for (Recordset rs = owners; !rs.Eof(); rs.MoveNext())
        ChargeSentRequests(conn, idNum, rs.Text(QStringLiteral("UserID")), QString(), QStringLiteral("LB"), refnum);
    return {};
}

// Call A (request number empty): the newest laboratory request line of the visit sent by the
// user, by when it was sent (request numbers of other programs need not sort by time). Call B
// (fourth value "X"): the reference number the laboratory charged it under.
Recordset GetRequestNumReferenceNum(Connection& conn, ProcCall& call)
{
    const QString idNum = call.Text(0).trimmed();
    const QString userId = call.Text(1).trimmed();
    const QString requestNum = call.Text(2).trimmed();
    if (call.Text(3).trimmed().compare(QStringLiteral("X"), Qt::CaseInsensitive) == 0) {
        return conn.open(QStringLiteral("SELECT RequestNum, COALESCE(ReferenceNum, '') AS ReferenceNum "
                                        "FROM STATION..tbNurseCommunicationFile "
                                        "WHERE RequestNum = ? AND IDNum = ? AND ReferenceNum IS NOT NULL"),
                         {requestNum, idNum});
    }
    return conn.open(
        QStringLiteral("SELECT RequestNum, COALESCE(ReferenceNum, '') AS ReferenceNum "
                       "FROM STATION..tbNurseCommunicationFile "
                       "WHERE IDNum = ? AND UserID = ? AND RevenueID = 'LB' "
                       "AND COALESCE(RecordStatus, '') = '' ORDER BY Requestdate DESC, RequestNum DESC LIMIT 1"),
        {idNum, userId});
}

// X-ray, ultrasound, CT or heart-station direct charging: visit, user, then the workstation.
Recordset DepartmentCharging(Connection& conn, ProcCall& call, const QString& dept)
{
    ChargeSentRequests(conn, call.Text(0).trimmed(), call.Text(1).trimmed(), call.Text(2), dept, QString());
    return {};
}

// Empties the request form's staging of a user at a workstation.
Recordset CleanUpLabRequestForm(Connection& conn, ProcCall& call)
{
    conn.execute(QStringLiteral("DELETE FROM LABORATORY..tbLabRequestForm WHERE StagingUser = ? AND Workstation = ?"),
                 {call.Text(0).trimmed(), call.Text(1)});
    return {};
}

// One exam on the request form: "NS", exam, specimen, staging user, section, nurse, STAT,
// account, request number, doctor, date, user, then the workstation.
Recordset SaveRequestForm(Connection& conn, ProcCall& call)
{
    conn.execute(
        QStringLiteral("INSERT INTO LABORATORY..tbLabRequestForm (RequestType, ExamID, ExamName, SpecimenID, "
                       "SpecimenName, StagingUser, SectionID, Nurse, Stat, AccountNum, RequestNum, DoctorID, "
                       "RequestDate, UserID, Workstation) "
                       "VALUES (?, ?, COALESCE((SELECT LabExam FROM BUILD_FILE..tbCoLabExam WHERE LabexamID = ?), ?), ?, "
                       "COALESCE((SELECT Description FROM BUILD_FILE..tbCoSpecimen WHERE SpecimenID = ?), ''), "
                       "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {call.Text(0), call.Text(1), call.Text(1), call.Text(1), call.Text(2), call.Text(2), call.Text(3).trimmed(),
         call.Text(4), call.Text(5), call.Text(6), call.Text(7), call.Text(8), call.Text(9), When(call, 10),
         call.Text(11), call.Text(12)});
    return {};
}

// The rows of one request form for the report: the staging of a user at a workstation, one
// laboratory section. A row's request type prints as the form's header names it, "STAT" or
// "ROUTINE", whether it was staged as its flag ("Y" STAT) or as that text.
Recordset LabRequestFormRows(Connection& conn, ProcCall& call)
{
    return conn.open(QStringLiteral("SELECT SectionID, ExamID, ExamName, SpecimenName, CASE WHEN TRIM(Stat) IN ('Y', "
                                    "'STAT') THEN 'STAT' ELSE 'ROUTINE' END AS Stat, RequestNum, DoctorID, "
                                    "RequestDate FROM LABORATORY..tbLabRequestForm "
                                    "WHERE StagingUser = ? AND Workstation = ? AND COALESCE(TRIM(SectionID), '') = ? "
                                    "ORDER BY FormLineID"),
                     {call.Text(0).trimmed(), call.Text(1), call.Text(2).trimmed()});
}

} // namespace

void RegisterOrderSaveProcedures()
{
    db::RegisterProcedure(QStringLiteral("STATION..Nurse_AppendNurseLogBook"), AppendNurseLogBook);
    db::RegisterProcedure(QStringLiteral("STATION..Nurse_CheckPatientRoom"), CheckPatientRoom, 3);
    db::RegisterProcedure(QStringLiteral("STATION..sp_Nurse_SaveStatRequest"), SaveStatRequest, 10);
    db::RegisterProcedure(QStringLiteral("STATION..sp_Nurse__GetLabStatRequest_RequestNumber"), GetLabStatRequest, 4);
    db::RegisterProcedure(QStringLiteral("STATION..sp_Nurse_Append_tbBillAdjustInfo"), AppendBillAdjustInfo, 8);
    db::RegisterProcedure(QStringLiteral("STATION..sp_Nurse_Get_RequestNum_ReferenceNum"), GetRequestNumReferenceNum, 4);
    db::RegisterProcedure(QStringLiteral("LABORATORY..Lab_NurseCharging2"), LabNurseCharging2, 1);
    for (const char* dept : {"XR", "US", "CT", "HS"}) {
        const QString code = QString::fromLatin1(dept);
        db::RegisterProcedure(QStringLiteral("STATION..sp_Nurse_Save_%1Charging").arg(code),
                              [code](Connection& conn, ProcCall& call) { return DepartmentCharging(conn, call, code); },
                              3);
    }
    db::RegisterProcedure(QStringLiteral("LABORATORY..Lab_CleanUp_tbLabRequestForm"), CleanUpLabRequestForm, 2);
    db::RegisterProcedure(QStringLiteral("LABORATORY..Lab_SaveRequestForm"), SaveRequestForm, 13);
    db::RegisterProcedure(QStringLiteral("LABORATORY..Lab_RequestFormRows"), LabRequestFormRows, 3);
}

} // namespace suite
