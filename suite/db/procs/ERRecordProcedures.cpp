// Stand-ins of the ER result record: the visit's disposition and result, the audit rows of its
// updates, the request for admission, and the patient's consultations for the index.
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/ProcedureCatalogue.h"
#include "suite/db/procs/ProcAreas.h"
#include "text/Convert.h"

namespace suite {

namespace {

using db::Connection;
using db::ProcCall;
using db::Recordset;

// A date-time argument: a date value as it is; a text as the server converts it; an empty text,
// a null or the word Null as null.
QVariant ERRecordMoment(const ProcCall& call, int i)
{
    const QVariant v = call.Arg(i);
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        return v.toDateTime().isValid() ? v : QVariant(QMetaType::fromType<QDateTime>());
    const QString textValue = v.toString().trimmed();
    if (textValue.isEmpty() || textValue.compare(QStringLiteral("Null"), Qt::CaseInsensitive) == 0)
        return QVariant(QMetaType::fromType<QDateTime>());
    const QDateTime when = text::ParseDateTime(textValue);
    if (!when.isValid())
        throw db::DbError(QStringLiteral("Conversion failed when converting date and/or time from character string."));
    return when;
}

// 27 arguments: numbers, letter, services, doctors, ICD-10 codes, findings, medications, chief
// complaints, admission and discharge moments, ER class, referral and user.
Recordset UpdateOPDHistory(Connection& conn, ProcCall& call)
{
    if (call.args.size() != 27)
        throw db::DbError(QStringLiteral("Procedure or function sp_ER_UpdateOPDHistory has too many arguments specified."));
    const QString hospNum = call.Text(0).trimmed();
    const QString idNum = call.Text(1).trimmed();
    auto t = [&](int i) { return QVariant(call.Text(i)); };
    const QVariant admitted = ERRecordMoment(call, 21);
    const QVariant discharged = ERRecordMoment(call, 22);
    const int visits = conn.execute(
        QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET OPDStatus = ?, ServiceID1 = ?, ServiceID2 = ?, "
                       "ServiceID3 = ?, ServiceID4 = ?, ServiceID5 = ?, DoctorID1 = ?, DoctorID2 = ?, DoctorID3 = ?, "
                       "DoctorID4 = ?, DoctorID5 = ?, AdmDate = ?, DcrDate = ? WHERE IDNum = ? AND HospNum = ?"),
        {t(2), t(3), t(4), t(5), t(6), t(7), t(8), t(9), t(10), t(11), t(12), admitted, discharged, idNum, hospNum});
    if (visits == 0)
        throw db::DbError(QStringLiteral("No ER visit ") + idNum + QStringLiteral(" of patient ") + hospNum + u'.');
    conn.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatientHistory (IDNum) SELECT ? WHERE NOT EXISTS "
                                "(SELECT 1 FROM PATIENT_DATA..tbOutPatientHistory WHERE IDNum = ?)"),
                 {idNum, idNum});
    conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatientHistory SET Diagnosis1 = ?, Diagnosis2 = ?, "
                                "Diagnosis3 = ?, Diagnosis4 = ?, Diagnosis5 = ?, Findings = ?, Medications = ?, "
                                "ChiefComplaints = ? WHERE IDNum = ?"),
                 {t(13), t(14), t(15), t(16), t(17), t(18), t(19), t(20), idNum});
    conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbERMaster SET ERClassification = ?, ReasonofReferral = ?, "
                                "ReferredTo = ?, DcrDate = ? WHERE IDNum = ?"),
                 {t(23), t(24), t(25), discharged, idNum});
    return {};
}

// One audit row: hospital number, visit, user, remark and the moment (null for Null).
Recordset UpdateProfile(Connection& conn, ProcCall& call)
{
    if (call.args.size() != 5)
        throw db::DbError(QStringLiteral("Procedure or function sp_ER_UpdateProfile has too many arguments specified."));
    const QVariant when = ERRecordMoment(call, 4);
    conn.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbERRecordUpdate (HospNum, IDNum, TransDate, UserID, Remarks) "
                                "VALUES (?, ?, ?, ?, ?)"),
                 {call.Text(0).trimmed(), call.Text(1).trimmed(), when.isNull() ? QVariant(db::EmbeddedNow()) : when,
                  call.Text(2), call.Text(3)});
    return {};
}

// The open request for admission of an ER visit, made now.
Recordset SaveAdmittingCommunication(Connection& conn, ProcCall& call)
{
    if (call.args.size() != 8)
        throw db::DbError(
            QStringLiteral("Procedure or function sp_ER_Save_Admitting_Communication has too many arguments specified."));
    conn.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbER_Admitting_Communication (HospNum, OPDIDNum, RequestDate, "
                                "RequestedBy, DietID, DietName, AdmittingDiagnosis, ChiefComplaints, DietRemarks, "
                                "RecordStatus, UserID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?)"),
                 {call.Text(0).trimmed(), call.Text(1).trimmed(), db::EmbeddedNow(), call.Text(2), call.Text(3),
                  call.Text(4), call.Text(5), call.Text(6), call.Text(7), call.Text(2)});
    return {};
}

// The patient's ER consultations, newest first; the third column is the visit number.
Recordset PatientIndex(Connection& conn, ProcCall& call)
{
    return conn.open(QStringLiteral("SELECT V.AdmDate AS [Adm. Date], V.DcrDate AS [Dcr. Date], V.IDNum AS [Adm.#], "
                                    "E.ERNum AS [ER #], V.OPDStatus AS [Status], "
                                    "COALESCE(H.Findings, '') AS [Findings] "
                                    "FROM PATIENT_DATA..tbOutPatient V "
                                    "JOIN PATIENT_DATA..tbERMaster E ON E.IDNum = V.IDNum "
                                    "LEFT JOIN PATIENT_DATA..tbOutPatientHistory H ON H.IDNum = V.IDNum "
                                    "WHERE V.HospNum = ? AND COALESCE(V.RecordStatus, '') <> 'R' "
                                    "ORDER BY V.AdmDate DESC"),
                     {call.Text(0).trimmed()});
}

// The patient's ER consultations for the past-consultation list: visit, ER number, date,
// first service and first doctor.
Recordset PastConsultations(Connection& conn, ProcCall& call)
{
    return conn.open(QStringLiteral("SELECT V.IDNum, E.ERNum, V.AdmDate, COALESCE(S.Service, ''), "
                                    "COALESCE(D.LastName || ', ' || D.FirstName, '') "
                                    "FROM PATIENT_DATA..tbOutPatient V "
                                    "JOIN PATIENT_DATA..tbERMaster E ON E.IDNum = V.IDNum "
                                    "LEFT JOIN BUILD_FILE..tbCoService S ON S.ServiceID = V.ServiceID1 "
                                    "LEFT JOIN BUILD_FILE..tbCoDoctor D ON D.DoctorID = V.DoctorID1 "
                                    "WHERE V.HospNum = ? AND COALESCE(V.RecordStatus, '') <> 'R' "
                                    "ORDER BY V.AdmDate DESC"),
                     {call.Text(0).trimmed()});
}

} // namespace

void RegisterERRecordProcedures()
{
    using db::RegisterProcedure;
    RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_ER_UpdateOPDHistory"), UpdateOPDHistory, 27);
    RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_ER_UpdateProfile"), UpdateProfile, 5);
    RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_ER_Save_Admitting_Communication"), SaveAdmittingCommunication, 8);
    RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_ER_PatientIndex"), PatientIndex, 1);
    RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_Get_ERPastConsultation"), PastConsultations, 1);
}

} // namespace suite
