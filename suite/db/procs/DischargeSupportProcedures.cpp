// Stand-ins of the discharge support: the ward's discharge notices and their clearance by the ER,
// the ER's requests for admission, and the revoke of an ER discharge.
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/ProcedureCatalogue.h"
#include "suite/db/procs/CensusRules.h"
#include "suite/db/procs/LookupsRows.h"
#include "suite/db/procs/ProcAreas.h"
#include "text/Convert.h"

namespace suite {

namespace {

using db::Connection;
using db::ProcCall;
using db::Recordset;

// The room of a visit: the admission's, else the ER visit's.
const char* const kNoticeVisitJoins = "LEFT OUTER JOIN PATIENT_DATA..tbPatient P ON P.IDNum = N.IDNUM "
                                      "LEFT OUTER JOIN PATIENT_DATA..tbOutPatient V ON V.IDNum = N.IDNUM ";

// The notices sent to the ER: those still to clear, and those cleared on the server's date, the
// oldest notice first.
Recordset LoadDischargeNotice(Connection& conn, ProcCall&)
{
    const QDate today = db::EmbeddedNow().date();
    Recordset rs = conn.open(QStringLiteral("SELECT N.PatientName, COALESCE(P.RoomID, V.RoomID, ''), N.IDNUM, "
                                            "COALESCE(N.DischargeNurse, ''), N.Noticedate, N.ClearDate "
                                            "FROM STATION..tbNurseDischargeNotice N ") +
                                 QLatin1String(kNoticeVisitJoins) +
                                 QStringLiteral("WHERE N.RECORDSTATUS IN ") + QLatin1String(SentOrderStatuses) +
                                 QStringLiteral(" AND (N.ClearDate IS NULL OR N.ClearDate >= ?) "
                                                "ORDER BY N.Noticedate, N.NoticeID"),
                             {QDateTime(today, QTime(0, 0))});
    QVector<QVariantList> rows = rs.TakeRows();
    for (QVariantList& row : rows) {
        row[0] = row.at(0).toString();
        row[4] = DateValue(row.at(4));
        row[5] = DateValue(row.at(5));
    }
    return Recordset({QStringLiteral("PatientName"), QStringLiteral("RoomID"), QStringLiteral("IdNum"),
                      QStringLiteral("DischargeNurse"), QStringLiteral("Noticedate"), QStringLiteral("ClearDate")},
                     std::move(rows));
}

// The last notice sent for the admission, with the patient and the visit and its attending doctor
// (an admission's own, an ER visit's by the hospital's rule); the user who cleared it as "(code)
// name", the form the window names the clearing user in.
Recordset LoadDischargeNoticePatient(Connection& conn, ProcCall& call)
{
    Recordset rs = conn.open(
        QStringLiteral(
            "SELECT M.LastName, M.FirstName, M.MiddleName, N.HospNum, N.IDNUM, COALESCE(P.AdmDate, V.AdmDate), "
            "COALESCE(P.RoomID, V.RoomID, ''), ") +
            DoctorNameSql(QStringLiteral("D")) +
            QStringLiteral(", N.Noticedate, N.OrderedDate, N.DischargeNurse, N.Remarks, ") +
            UserNameSql(QStringLiteral("N.ClearUserID"), QStringLiteral("CU")) +
            QStringLiteral(", N.ClearDate, N.ClearRemarks FROM STATION..tbNurseDischargeNotice N ") +
            QLatin1String(kNoticeVisitJoins) + UserNameJoin(QStringLiteral("N.ClearUserID"), QStringLiteral("CU")) +
            QStringLiteral("LEFT OUTER JOIN PATIENT_DATA..tbMaster M ON M.HospNum = N.HospNum "
                           "LEFT OUTER JOIN BUILD_FILE..tbCoDoctor D ON D.DoctorID = COALESCE(P.AttendingDr1, ") +
            AttendingDoctorColumn(conn, QStringLiteral("V")) +
            QStringLiteral(") WHERE N.IDNUM = ? AND N.RECORDSTATUS IN ") + QLatin1String(SentOrderStatuses) +
            QStringLiteral(" ORDER BY N.NoticeID DESC LIMIT 1"),
        {call.Text(0).trimmed()});
    QVector<QVariantList> rows = rs.TakeRows();
    for (QVariantList& row : rows) {
        for (int i : {5, 8, 9, 13})
            row[i] = DateValue(row.at(i));
    }
    return Recordset({QStringLiteral("LastName"), QStringLiteral("FirstName"), QStringLiteral("MiddleName"),
                      QStringLiteral("HospNum"), QStringLiteral("IdNum"), QStringLiteral("AdmDate"),
                      QStringLiteral("RoomID"), QStringLiteral("Doctor"), QStringLiteral("Noticedate"),
                      QStringLiteral("OrderedDate"), QStringLiteral("DischargeNurse"), QStringLiteral("Remarks"),
                      QStringLiteral("UserID"), QStringLiteral("ClearDate"), QStringLiteral("ClearRemarks")},
                     std::move(rows));
}

// Clears the admission's notice now; a notice that is no longer waiting (another workstation
// cleared it) raises, so that one clearance stands.
Recordset ClearPatientForDischarge(Connection& conn, ProcCall& call)
{
    const int cleared = conn.execute(
        QStringLiteral("UPDATE STATION..tbNurseDischargeNotice SET ClearDate = ?, ClearUserID = ?, ClearRemarks = ? "
                       "WHERE IDNUM = ? AND ") +
            NoticeWaitingForClearance(QStringLiteral("tbNurseDischargeNotice")),
        {db::EmbeddedNow(), call.Text(1), call.Text(2), call.Text(0).trimmed()});
    if (cleared == 0)
        throw db::DbError(QStringLiteral("The discharge notice of ") + call.Text(0).trimmed() +
                          QStringLiteral(" is not waiting for clearance."));
    return {};
}

// The ER's requests for admission still open, and those the admitting department took today.
// Twelve columns; 2 the hospital number, 3 the ER visit, 12 the status ("Pending" while open).
Recordset GetListPatientForAdmission(Connection& conn, ProcCall&)
{
    const QDate today = db::EmbeddedNow().date();
    Recordset rs = conn.open(
        QStringLiteral("SELECT ") + PatientNameSql(QStringLiteral("M")) +
            QStringLiteral(", C.HospNum, C.OPDIDNum, C.RequestDate, C.RequestedBy, COALESCE(C.AdmittingDiagnosis, ''), "
                           "COALESCE(C.DietID, ''), COALESCE(C.DietName, ''), COALESCE(A.IDNum, ''), "
                           "COALESCE(C.ChiefComplaints, ''), COALESCE(A.RoomID, ''), "
                           "CASE WHEN COALESCE(C.RecordStatus, '') = '' THEN 'Pending' ELSE 'Admitted' END "
                           "FROM PATIENT_DATA..tbER_Admitting_Communication C "
                           "LEFT OUTER JOIN PATIENT_DATA..tbMaster M ON M.HospNum = C.HospNum "
                           "LEFT OUTER JOIN PATIENT_DATA..tbPatient A ON A.OPDIDNum = C.OPDIDNum AND A.HospNum = C.HospNum "
                           "WHERE COALESCE(C.RecordStatus, '') = '' "
                           "OR (C.RecordStatus = 'A' AND A.AdmDate >= ? AND A.AdmDate < ?) "
                           "ORDER BY C.RequestDate, C.RequestID"),
        {QDateTime(today, QTime(0, 0)), QDateTime(today.addDays(1), QTime(0, 0))});
    QVector<QVariantList> rows = rs.TakeRows();
    for (QVariantList& row : rows)
        row[3] = DateValue(row.at(3));
    return Recordset({QStringLiteral("Patient Name"), QStringLiteral("Hospital #"), QStringLiteral("ER #"),
                      QStringLiteral("Date Requested"), QStringLiteral("Requested By"), QStringLiteral("Diagnosis"),
                      QStringLiteral("Diet ID"), QStringLiteral("Diet"), QStringLiteral("Adm. #"),
                      QStringLiteral("Chief Complaints"), QStringLiteral("Room"), QStringLiteral("Status")},
                     std::move(rows));
}

// Reopens the ER visit and ends its open request for admission. The discharge is undone whole:
// the visit and its ER row lose their discharge date, and the visit its disposition letter, as
// registration left it, so that no page names an open visit by how it ended. The user id, when
// sent, is the one who revoked.
Recordset RevokeDischarge(Connection& conn, ProcCall& call)
{
    if (call.args.size() < 2 || call.args.size() > 3)
        throw db::DbError(QStringLiteral("Procedure or function sp_ER_RevokeDischarge has too many arguments specified."));
    const QString hospNum = call.Text(0).trimmed();
    const QString idNum = call.Text(1).trimmed();
    conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET DcrDate = NULL, OPDStatus = NULL "
                                "WHERE IDNum = ? AND HospNum = ?"),
                 {idNum, hospNum});
    conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbERMaster SET DcrDate = NULL WHERE IDNum = ?"), {idNum});
    conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbER_Admitting_Communication SET RecordStatus = 'R', "
                                "UserID = COALESCE(?, UserID) WHERE OPDIDNum = ? AND HospNum = ? "
                                "AND COALESCE(RecordStatus, '') = ''"),
                 {call.args.size() > 2 ? QVariant(call.Text(2)) : QVariant(QMetaType::fromType<QString>()), idNum,
                  hospNum});
    return {};
}

// The admission's last discharge notice: its status ("P" once billing printed the processing
// sheet); no row when no order was sent.
Recordset CheckDischargeNotice(Connection& conn, ProcCall& call)
{
    return conn.open(QStringLiteral("SELECT RECORDSTATUS AS RecordStatus FROM STATION..tbNurseDischargeNotice "
                                    "WHERE IDNUM = ? ORDER BY NoticeID DESC LIMIT 1"),
                     {call.Text(0).trimmed()});
}

// The admission's requests still open.
Recordset ListPendingRequest(Connection& conn, ProcCall& call)
{
    return conn.open(QStringLiteral("SELECT RequestNum FROM STATION..tbNurseCommunicationFile "
                                    "WHERE IDNum = ? AND COALESCE(RecordStatus, '') = ''"),
                     {call.Text(0).trimmed()});
}

// Moves a confined patient to another room; an admission that is not confined raises.
Recordset RoomTransfer(Connection& conn, ProcCall& call)
{
    const QString idNum = call.Text(0).trimmed();
    const QString room = call.Text(1).trimmed();
    const QDateTime when = text::ParseDateTime(call.Text(2).trimmed());
    if (!when.isValid())
        throw db::DbError(QStringLiteral("Conversion failed when converting date and/or time from character string."));
    conn.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientRoomHistory (IDNum, OldRoomID, NewRoomID, RoomRate, "
                                "TransferDate, UserID) SELECT IDNum, RoomID, ?, ?, ?, ? FROM PATIENT_DATA..tbPatient "
                                "WHERE IDNum = ? AND DcrDate IS NULL"),
                 {room, call.Arg(4).toDouble(), when, call.Text(3), idNum});
    const int moved = conn.execute(
        QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET RoomID = ? WHERE IDNum = ? AND DcrDate IS NULL"), {room, idNum});
    if (moved == 0)
        throw db::DbError(QStringLiteral("No confined patient ") + idNum + u'.');
    return {};
}

// A home care plan template: a new one (empty code) gets the next code of the table; an edited
// one keeps its code. Arguments: the five texts, title, status, user, code, station.
Recordset BuildHCP(Connection& conn, ProcCall& call)
{
    if (call.args.size() != 10)
        throw db::DbError(QStringLiteral("Procedure or function BuildHCP has too many arguments specified."));
    const QString code = call.Text(8).trimmed();
    const db::Params texts{call.Text(0), call.Text(1), call.Text(2), call.Text(3), call.Text(4), call.Text(5),
                           call.Text(6).trimmed() == QStringLiteral("1") ? 1 : 0, call.Text(7), db::EmbeddedNow()};
    if (code.isEmpty()) {
        db::Params insert = texts;
        insert << call.Text(9).trimmed();
        conn.execute(QStringLiteral("INSERT INTO STATION..tbHCPInterpretation (ActivityLevel, DietInstruction, Treatment, "
                                    "WhatToObserve, Consideration, Description, Status, UserID, TransDate, StationID) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     insert);
        return {};
    }
    db::Params update = texts;
    update << code;
    if (conn.execute(QStringLiteral("UPDATE STATION..tbHCPInterpretation SET ActivityLevel = ?, DietInstruction = ?, "
                                    "Treatment = ?, WhatToObserve = ?, Consideration = ?, Description = ?, Status = ?, "
                                    "UserID = ?, TransDate = ? WHERE Code = ?"),
                     update) == 0)
        throw db::DbError(QStringLiteral("No home care plan template ") + code + u'.');
    return {};
}

QString SheetDoctorName(Connection& conn, const QString& code)
{
    if (code.trimmed().isEmpty())
        return QString();
    const Recordset rs = conn.open(
        QStringLiteral("SELECT LastName, FirstName, MiddleName FROM BUILD_FILE..tbCoDoctor WHERE DoctorID = ?"), {code});
    if (rs.IsEmpty())
        return QString();
    QString name = rs.Text(0).trimmed() + QStringLiteral(", ") + rs.Text(1).trimmed();
    if (!rs.Text(2).trimmed().isEmpty())
        name += u' ' + rs.Text(2).trimmed();
    return name;
}

// The instruction sheet last saved for a visit, with the patient's civil status, sex and age at
// admission, the attending doctor and the final diagnosis (the discharge order's, else the
// admitting one). No row when no sheet was saved. The earlier sheets' procedure gives no diet.
Recordset GetDischargeSheet(Connection& conn, ProcCall& call, bool withDiet)
{
    QStringList fields{QStringLiteral("CivilStatus"), QStringLiteral("Sex"), QStringLiteral("Age"),
                       QStringLiteral("Physician"), QStringLiteral("FinalDiagnosis"), QStringLiteral("Instructions"),
                       QStringLiteral("Medications"), QStringLiteral("CheckUpTo"), QStringLiteral("CheckUpInOn"),
                       QStringLiteral("TransNum")};
    if (withDiet)
        fields << QStringLiteral("Diet");
    const QString idNum = call.Text(0).trimmed();
    const Recordset sheet = conn.open(QStringLiteral("SELECT TransNum, Instructions, Medications, CheckUpTo, CheckUpInOn, "
                                                     "Diet FROM STATION..tbNurseDischargeInstructions WHERE IDNum = ? "
                                                     "ORDER BY TransNum DESC LIMIT 1"),
                                      {idNum});
    if (sheet.IsEmpty())
        return Recordset(fields, {});

    const bool erVisit = idNum.endsWith(u'B', Qt::CaseInsensitive);
    // The visit's attending doctor: an ER visit's by the hospital's rule, an admission's own.
    const Recordset visit =
        erVisit
            ? conn.open(
                  QStringLiteral("SELECT V.HospNum, V.AdmDate, ") + AttendingDoctorColumn(conn, QStringLiteral("V")) +
                      QStringLiteral(", ") + WrittenDiagnosisSql(QStringLiteral("H")) +
                      QStringLiteral(" AS AdmDiagnosis FROM PATIENT_DATA..tbOutPatient V LEFT OUTER JOIN "
                                     "PATIENT_DATA..tbOutPatientHistory H ON H.IDNum = V.IDNum WHERE V.IDNum = ?"),
                  {idNum})
            : conn.open(QStringLiteral("SELECT P.HospNum, P.AdmDate, P.AttendingDr1, H.AdmDiagnosis "
                                       "FROM PATIENT_DATA..tbPatient P LEFT OUTER JOIN "
                                       "PATIENT_DATA..tbPatientHistory H ON H.IDNum = P.IDNum WHERE P.IDNum = ?"),
                        {idNum});
    QVariant civilStatus, sex, age, physician, diagnosis;
    if (!visit.IsEmpty()) {
        const Recordset master = conn.open(QStringLiteral("SELECT C.CivilStatus, M.SEX, M.BirthDate "
                                                          "FROM PATIENT_DATA..tbMaster M LEFT OUTER JOIN "
                                                          "BUILD_FILE..tbCoCivilStatus C ON C.CivilStatusID = "
                                                          "M.CivilStatusID WHERE M.HospNum = ?"),
                                           {visit.Value(0)});
        if (!master.IsEmpty()) {
            civilStatus = master.Value(0);
            sex = master.Value(1);
            const QDate born = master.DateTime(QStringLiteral("BirthDate")).date();
            const QDate admitted = visit.DateTime(QStringLiteral("AdmDate")).date();
            if (born.isValid() && admitted.isValid())
                age = QString::number(std::max(YearsBetween(born, admitted), 0));
        }
        physician = SheetDoctorName(conn, visit.Text(2));
        diagnosis = visit.Value(3);
    }
    const Recordset notice = conn.open(QStringLiteral("SELECT FinalDiagnosis FROM STATION..tbNurseDischargeNotice "
                                                      "WHERE IDNUM = ? AND COALESCE(FinalDiagnosis, '') <> '' "
                                                      "ORDER BY NoticeID DESC LIMIT 1"),
                                       {idNum});
    if (!notice.IsEmpty())
        diagnosis = notice.Value(0);

    QVariantList row{civilStatus,       sex,
                     age,               physician,
                     diagnosis,         sheet.Value(1),
                     sheet.Value(2),    sheet.Value(3),
                     sheet.Value(4),    sheet.Value(0)};
    if (withDiet)
        row << sheet.Value(5);
    return Recordset(fields, {row});
}

Recordset GetERDischargeSheet(Connection& conn, ProcCall& call)
{
    return GetDischargeSheet(conn, call, true);
}

Recordset GetNurseDischargeSheet(Connection& conn, ProcCall& call)
{
    return GetDischargeSheet(conn, call, false);
}

// A flag argument: a bound Boolean or number, or the word True or False.
bool FlagArgument(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString) {
        const QString word = v.toString().trimmed();
        return word.compare(u"true", Qt::CaseInsensitive) == 0 || word == u"1" || word == u"-1";
    }
    return v.toBool();
}

// The discharge instruction sheet of a visit, 9 or 10 values: visit, instructions, medications,
// user (who encodes), user (who updates), follow-up doctor, follow-up date (or the "on/in" text),
// changed flag, transaction number and the diet. A new sheet is inserted; the visit's sheet is
// updated, by its transaction number when one is sent, else by the visit (its latest sheet).
// Without the tenth value the diet stays as it is.
Recordset UpdateDischargeInstructionsSheet(Connection& conn, ProcCall& call)
{
    if (call.args.size() > 10)
        throw db::DbError(QStringLiteral("Procedure or function sp_Nurse_Update_DischargeInstructions_MedicationsSheet "
                                         "has too many arguments specified."));
    if (call.args.size() < 9)
        throw db::DbError(QStringLiteral("Procedure or function sp_Nurse_Update_DischargeInstructions_MedicationsSheet "
                                         "expects a parameter which was not supplied."));
    const QString idNum = call.Text(0).trimmed();
    const int changed = FlagArgument(call.Arg(7)) ? 1 : 0;
    bool numeric = false;
    const qint64 transNum = call.Text(8).trimmed().isEmpty() ? 0 : call.Text(8).trimmed().toLongLong(&numeric);
    if (!call.Text(8).trimmed().isEmpty() && !numeric)
        throw db::DbError(QStringLiteral("Error converting data type varchar to int."));
    const bool withDiet = call.args.size() == 10;
    const QDateTime now = db::EmbeddedNow();

    // The visit's sheet by its number; a number that names no sheet of the visit (or none sent)
    // finds the visit's sheet, so that a visit keeps one sheet.
    Recordset sheet;
    if (transNum != 0)
        sheet = conn.open(QStringLiteral("SELECT TransNum FROM STATION..tbNurseDischargeInstructions "
                                         "WHERE TransNum = ? AND IDNum = ?"),
                          {transNum, idNum});
    if (sheet.IsEmpty())
        sheet = conn.open(QStringLiteral("SELECT TransNum FROM STATION..tbNurseDischargeInstructions WHERE IDNum = ? "
                                         "ORDER BY TransNum DESC LIMIT 1"),
                          {idNum});
    if (sheet.IsEmpty()) {
        conn.execute(QStringLiteral("INSERT INTO STATION..tbNurseDischargeInstructions (IDNum, Instructions, Medications, "
                                    "CheckUpTo, CheckUpInOn, Diet, EncodedBy, EncodedDate, IsChanged) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {idNum, call.Text(1), call.Text(2), call.Text(5), call.Text(6),
                      withDiet ? QVariant(call.Text(9)) : QVariant(QMetaType::fromType<QString>()), call.Text(3), now,
                      changed});
        return {};
    }
    db::Params values{call.Text(1), call.Text(2), call.Text(5), call.Text(6)};
    if (withDiet)
        values << call.Text(9);
    values << call.Text(4) << now << changed << sheet.Value(0);
    conn.execute(QStringLiteral("UPDATE STATION..tbNurseDischargeInstructions SET Instructions = ?, Medications = ?, "
                                "CheckUpTo = ?, CheckUpInOn = ?, ") +
                     (withDiet ? QStringLiteral("Diet = ?, ") : QString()) +
                     QStringLiteral("UpdatedBy = ?, UpdatedDate = ?, IsChanged = ? WHERE TransNum = ?"),
                 values);
    return {};
}

// The medication lines of a visit's sheet in the order written: drug, dose, frequency,
// duration, the three times and the remarks, named as the medication grid heads them.
Recordset LoadNurseMedications(Connection& conn, ProcCall& call)
{
    Recordset rs = conn.open(QStringLiteral("SELECT COALESCE(Drug, ''), COALESCE(Dose, ''), COALESCE(Frequency, ''), "
                                            "COALESCE(Duration, ''), COALESCE(TimeA, ''), COALESCE(TimeB, ''), "
                                            "COALESCE(TimeC, ''), COALESCE(Remarks, '') "
                                            "FROM STATION..tbNurseDischargeMedications WHERE IDNum = ? ORDER BY LineID"),
                             {call.Text(0).trimmed()});
    return Recordset({QStringLiteral("Drugs"), QStringLiteral("Dose"), QStringLiteral("Frequency"),
                      QStringLiteral("Duration"), QStringLiteral("A"), QStringLiteral("P"), QStringLiteral("N"),
                      QStringLiteral("Remarks")},
                     rs.TakeRows());
}

} // namespace

void RegisterDischargeSupportProcedures()
{
    using db::RegisterProcedure;
    RegisterProcedure(QStringLiteral("PATIENT_DATA..spER_LoadDischargeNotice"), LoadDischargeNotice, 0);
    RegisterProcedure(QStringLiteral("PATIENT_DATA..spER_LoadDischargeNoticePatient"), LoadDischargeNoticePatient, 1);
    RegisterProcedure(QStringLiteral("PATIENT_DATA..spER_ClearPatientForDischarge"), ClearPatientForDischarge, 3);
    RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_ER_Get_List_Patient_ForAdmission"), GetListPatientForAdmission, 0);
    RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_ER_RevokeDischarge"), RevokeDischarge, 3);
    RegisterProcedure(QStringLiteral("STATION..Nurse_CheckDischargeNotice"), CheckDischargeNotice, 1);
    RegisterProcedure(QStringLiteral("STATION..List_PendingRequest"), ListPendingRequest, 1);
    RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_Adm_RoomTransfer"), RoomTransfer, 6);
    RegisterProcedure(QStringLiteral("STATION..BuildHCP"), BuildHCP, 10);
    RegisterProcedure(QStringLiteral("STATION..sp_ER_Get_DischargeInstructions_MedicationsSheet"), GetERDischargeSheet, 1);
    RegisterProcedure(QStringLiteral("STATION..sp_Nurse_Get_DischargeInstructions_MedicationsSheet"),
                      GetNurseDischargeSheet,
                      1);
    RegisterProcedure(QStringLiteral("STATION..sp_Nurse_Update_DischargeInstructions_MedicationsSheet"),
                      UpdateDischargeInstructionsSheet, 10);
    RegisterProcedure(QStringLiteral("STATION..LoadNurseMedications"), LoadNurseMedications, 1);
}

} // namespace suite
