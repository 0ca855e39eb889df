#include "db/Connection.h"
#include "db/Counter.h"
#include "db/ProcedureCatalogue.h"
#include "suite/db/procs/CensusRules.h"
#include "suite/db/procs/ProcAreas.h"

#include <QDateTime>

// The laboratory request lists the reprints read, the verified-results lists and their marking,
// and the pathology requests of the laboratory.
namespace suite {

namespace {

using db::Connection;
using db::ProcCall;
using db::Recordset;

// Laboratory lines of a visit and station that the laboratory charged (posted). Kind "0": the
// list, one row per exam. Kind "1": the exams charged under one charge slip, as staged.
Recordset LaboratoryExamPosted(Connection& conn, ProcCall& call)
{
    const QString idNum = call.Text(0).trimmed();
    const QString station = call.Text(1).trimmed();
    if (call.Text(3).trimmed() == u"1") {
        return conn.open(QStringLiteral("SELECT C.SectionID AS Section, C.Stat AS Type, C.TransplantID AS TRANSPLANT, "
                                        "C.DialysisID AS DIALYSIS, C.ItemID AS Code, C.SpecimenID AS Specimen, "
                                        "C.Requestdate AS \"CHARGE DATE\", C.UserID AS NURSE, C.RequestNum "
                                        "FROM STATION..tbNurseCommunicationFile C "
                                        "WHERE C.IDNum = ? AND C.StationID = ? AND C.ReferenceNum = ? "
                                        "AND C.RevenueID = 'LB' AND COALESCE(C.RecordStatus, '') <> 'R' "
                                        "ORDER BY C.RequestNum"),
                         {idNum, station, call.Text(2).trimmed()});
    }
    return conn.open(
        QStringLiteral("SELECT C.ItemID AS CODE, C.Description AS DESCRIPTION, C.ReferenceNum AS "
                       "\"CHARGE SLIP\", C.Requestdate AS \"CHARGE DATE/TIME\", C.SectionID AS SECTION, "
                       "CASE WHEN TRIM(COALESCE(C.Stat, '')) = 'Y' THEN 'STAT' ELSE 'ROUTINE' END AS TYPE, "
                       "C.SpecimenID AS SPECIMEN, C.DialysisID AS DIALYSIS, C.TransplantID AS TRANSPLANT, "
                       "C.RequestNum AS REQUESTNUM, C.UserID AS NURSE, C.ProcessBy AS CNURSE "
                       "FROM STATION..tbNurseCommunicationFile C "
                       "WHERE C.IDNum = ? AND C.StationID = ? AND C.RevenueID = 'LB' "
                       "AND C.ReferenceNum IS NOT NULL AND COALESCE(C.RecordStatus, '') <> 'R' "
                       "ORDER BY C.ReferenceNum, C.RequestNum"),
        {idNum, station});
}

// Laboratory requests of a visit and station. Kind "0": the list, one row per exam. Kind "1":
// the exams of one print group, as staged; a line without a print group belongs to none.
Recordset LaboratoryRequests(Connection& conn, ProcCall& call)
{
    const QString idNum = call.Text(0).trimmed();
    const QString station = call.Text(1).trimmed();
    if (call.Text(3).trimmed() == u"1") {
        return conn.open(
            QStringLiteral("SELECT COALESCE(S.SectionName, C.SectionID) AS Section, C.Stat AS Type, "
                           "C.TransplantID AS TRANSPLANT, C.DialysisID AS DIALYSIS, C.SectionID, "
                           "C.ItemID AS Code, C.SpecimenID, C.Requestdate, C.UserID AS ProcessBy, "
                           "C.RequestNum FROM STATION..tbNurseCommunicationFile C "
                           "LEFT JOIN LABORATORY..tbLabSection S ON S.SectionID = C.SectionID "
                           "WHERE C.IDNum = ? AND C.StationID = ? AND C.PrintGroup = ? AND C.PrintGroup <> '' "
                           "AND C.RevenueID = 'LB' AND COALESCE(C.RecordStatus, '') <> 'R' "
                           "ORDER BY C.RequestNum"),
            {idNum, station, call.Text(2).trimmed()});
    }
    return conn.open(QStringLiteral("SELECT C.ItemID AS Code, C.Description, C.Requestdate, "
                                    "COALESCE(C.RequestDocName, '') AS RequestedBy, "
                                    "COALESCE(S.SectionName, C.SectionID) AS Section, C.Stat AS Type, "
                                    "COALESCE(P.Description, C.SpecimenID) AS Specimen, C.RequestNum, C.PrintGroup, "
                                    "C.ReferenceNum AS ChargeSlip, C.Remarks "
                                    "FROM STATION..tbNurseCommunicationFile C "
                                    "LEFT JOIN LABORATORY..tbLabSection S ON S.SectionID = C.SectionID "
                                    "LEFT JOIN BUILD_FILE..tbCoSpecimen P ON P.SpecimenID = C.SpecimenID "
                                    "WHERE C.IDNum = ? AND C.StationID = ? AND C.RevenueID = 'LB' "
                                    "AND COALESCE(C.RecordStatus, '') <> 'R' ORDER BY C.Requestdate, C.RequestNum"),
                     {idNum, station});
}

// Verified laboratory results of the station waiting to be printed. Columns by position:
// patient, exam, verified date, charge slip, request number, visit, hospital number.
Recordset LabAutoPrint(Connection& conn, ProcCall& call)
{
    return conn.open(QStringLiteral("SELECT ") + PatientNameSql(QStringLiteral("M")) +
                         QStringLiteral(" AS Patient, R.ExamName AS Examination, R.TransDate AS \"Date Verified\", "
                                        "R.ReferenceNum AS \"Charge Slip\", R.RequestNum AS \"Request No.\", "
                                        "R.IDNum AS \"Adm. No.\", R.HospNum AS \"Hosp. No.\" "
                                        "FROM STATION..tbNurseVerifiedResults R "
                                        "LEFT JOIN PATIENT_DATA..tbMaster M ON M.HospNum = R.HospNum "
                                        "WHERE R.StationID = ? AND R.RevenueID = 'LB' AND R.PrintDate IS NULL "
                                        "ORDER BY R.TransDate, R.RequestNum"),
                     {call.Text(0).trimmed()});
}

// Verified radiology results of the station waiting to be printed; kind 1 X-ray, 2 CT, 3
// ultrasound. Columns by position as the printing window reads them; the doctor is the visit's
// attending doctor as the chart's header names him, whom the chart's own print of a result names.
Recordset RadiologyAutoPrint(Connection& conn, ProcCall& call)
{
    const int kind = call.Text(1).trimmed().toInt();
    const QString dept = kind == 1 ? QStringLiteral("XR") : kind == 2 ? QStringLiteral("CT") : QStringLiteral("US");
    if (kind < 1 || kind > 3)
        return Recordset({QStringLiteral("Patient")}, {});
    Recordset rs = conn.open(
        QStringLiteral("SELECT ") + PatientNameSql(QStringLiteral("M")) +
            QStringLiteral(
                " AS Patient, R.ExamName AS Examination, R.TransDate AS \"Date Verified\", "
                "R.ReferenceNum AS \"Charge Slip\", R.RequestNum AS \"Request No.\", R.IDNum AS \"Adm. No.\", "
                "R.HospNum AS \"Hosp. No.\", COALESCE(A.RoomID, '') AS Room, COALESCE(M.SEX, '') AS Sex, "
                "M.Age AS Age, '' AS Address, COALESCE(S.CivilStatus, M.CivilStatusID, '') AS "
                "\"Civil Status\", ") +
            PatientNameSql(QStringLiteral("D")) +
            QStringLiteral(" AS Doctor, "
                           "COALESCE(R.ReadingDoctor, '') AS \"Read By\", M.BirthDate, V.IDNum AS ERVisit "
                           "FROM STATION..tbNurseVerifiedResults R "
                           "LEFT JOIN PATIENT_DATA..tbMaster M ON M.HospNum = R.HospNum "
                           "LEFT JOIN BUILD_FILE..tbCoCivilStatus S ON S.CivilStatusID = M.CivilStatusID "
                           "LEFT JOIN PATIENT_DATA..tbOutPatient V ON V.IDNum = R.IDNum "
                           "LEFT JOIN PATIENT_DATA..tbPatient A ON A.IDNum = R.IDNum "
                           "LEFT JOIN BUILD_FILE..tbCoDoctor D ON D.DoctorID = COALESCE(A.AttendingDr1, ") +
            AttendingDoctorColumn(conn, QStringLiteral("V")) +
            QStringLiteral(") WHERE R.StationID = ? AND R.RevenueID = ? AND R.PrintDate IS NULL "
                           "ORDER BY R.TransDate, R.RequestNum"),
        {call.Text(0).trimmed(), dept});
    // The patient's address as the master record gives it whole, the civil status by name, the
    // age and the room (an ER visit's is "ER/OPD", an admission's its room) as the chart shows them.
    QStringList fields = rs.FieldNames();
    QVector<QVariantList> rows = rs.TakeRows();
    const auto address = fields.indexOf(QStringLiteral("Address"));
    const auto hospNum = fields.indexOf(QStringLiteral("Hosp. No."));
    const auto age = fields.indexOf(QStringLiteral("Age"));
    const auto room = fields.indexOf(QStringLiteral("Room"));
    const auto birth = fields.indexOf(QStringLiteral("BirthDate"));
    const auto erVisit = fields.indexOf(QStringLiteral("ERVisit"));
    for (QVariantList& row : rows) {
        row[age] = ChartAge(row.at(age), row.at(birth));
        if (!row.at(erVisit).isNull())
            row[room] = QStringLiteral("ER/OPD");
        row.resize(birth);
        const Recordset complete =
            conn.callProc(QStringLiteral("Patient_Data..fn_GetCompleteAddress"), {row.at(hospNum)});
        row[address] = complete.IsEmpty() || complete.IsNull(QStringLiteral("PxAddress"))
                           ? QString()
                           : complete.Text(QStringLiteral("PxAddress"));
    }
    fields.resize(birth);
    return Recordset(fields, std::move(rows));
}

// Marks a verified result printed: it leaves the lists.
Recordset UpdateMasterFile(Connection& conn, ProcCall& call)
{
    conn.execute(QStringLiteral("UPDATE STATION..tbNurseVerifiedResults SET PrintDate = GETDATE() "
                                "WHERE RequestNum = ? AND RevenueID = ? AND PrintDate IS NULL"),
                 {call.Text(0).trimmed(), call.Text(1).trimmed()});
    return {};
}

// The next control number of a pathology form kind ("0" cytology, "1" surgical), drawn inside
// the caller's transaction; no row when the kind has no counter.
Recordset GenerateControlNumber(Connection& conn, ProcCall& call)
{
    const std::optional<qint64> next = db::DrawCounter(conn,
                                                       QStringLiteral("LABORATORY..tbLabPathologyCounter"),
                                                       QStringLiteral("FormKind"),
                                                       call.Text(0).trimmed(),
                                                       QStringLiteral("LastControlNum"));
    const QString prefix = call.Text(0).trimmed() == u"1" ? QStringLiteral("SP") : QStringLiteral("CY");
    if (!next)
        return Recordset({QStringLiteral("CNumber")}, {});
    return Recordset({QStringLiteral("CNumber")},
                     {{prefix + QStringLiteral("%1").arg(*next, 6, 10, QLatin1Char('0'))}});
}

Recordset SaveCytologyRequest(Connection& conn, ProcCall& call)
{
    conn.execute(QStringLiteral("INSERT INTO LABORATORY..tbLabCytologyRequest (IDNum, HospNum, ControlNum, RoomID, "
                                "Specimen, ClinicalHistory, XRayFindings, ClinicalImpression, Remarks, RequestDate) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, GETDATE())"),
                 {call.Text(0),
                  call.Text(1),
                  call.Text(2),
                  call.Text(3),
                  call.Text(4),
                  call.Text(5),
                  call.Text(6),
                  call.Text(7),
                  call.Text(8)});
    return {};
}

Recordset SaveSurgicalRequest(Connection& conn, ProcCall& call)
{
    QVariantList values;
    for (int i = 0; i < 14; ++i)
        values << call.Text(i);
    conn.execute(
        QStringLiteral("INSERT INTO LABORATORY..tbLabSurgicalRequest (RequestKind, IDNum, HospNum, ControlNum, "
                       "RoomID, TissueSource, OperationType, OperationFindings, PreviousOperations, "
                       "PreviousRadiation, MenstrualHistory, ClinicalData, ClinicalDiagnosis, Questions, "
                       "RequestDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, GETDATE())"),
        values);
    return {};
}

// The request of a control number with its patient, for the printed forms.
Recordset PathologyFormRow(Connection& conn, const QString& table, const QString& controlNum)
{
    // The table name comes from the two fixed names of the registrations below.
    db::Recordset rs = conn.open(QStringLiteral("SELECT R.*, ") + PatientNameSql(QStringLiteral("M")) +
                                     QStringLiteral(" AS PatientName, COALESCE(M.SEX, '') AS Sex, M.Age AS Age, "
                                                    "M.BirthDate AS PatientBirthDate FROM ") +
                                     table +
                                     QStringLiteral(" R LEFT JOIN PATIENT_DATA..tbMaster M ON M.HospNum = R.HospNum "
                                                    "WHERE R.ControlNum = ? ORDER BY R.RequestID DESC LIMIT 1"),
                                 {controlNum.trimmed()});
    // The patient's age as the chart shows it: the age box, else his years from his birth date.
    const int age = rs.FieldIndex(QStringLiteral("Age"));
    const int born = rs.FieldIndex(QStringLiteral("PatientBirthDate"));
    const QStringList fields = rs.FieldNames();
    QVector<QVariantList> rows = rs.TakeRows();
    for (QVariantList& row : rows)
        row[age] = ChartAge(row.at(age), row.at(born));
    return db::Recordset(fields, std::move(rows));
}

} // namespace

void RegisterLabFormProcedures()
{
    using db::RegisterProcedure;
    RegisterProcedure(QStringLiteral("STATION..sp_Nurse_Get_LaboratoryExamPosted"), LaboratoryExamPosted, 4);
    RegisterProcedure(QStringLiteral("STATION..Get_LaboratoryRequests"), LaboratoryRequests, 4);
    RegisterProcedure(QStringLiteral("STATION..sp_Nurse_Get_LabAutoPrint"), LabAutoPrint, 1);
    RegisterProcedure(QStringLiteral("STATION..sp_Nurse_Get_RadiologyAutoPrint"), RadiologyAutoPrint, 2);
    RegisterProcedure(QStringLiteral("STATION..sp_Comm_UpdateMasterFile"), UpdateMasterFile, 2);
    RegisterProcedure(QStringLiteral("LABORATORY..Lab_RequestForm_GenerateControlNumber"), GenerateControlNumber, 1);
    RegisterProcedure(QStringLiteral("LABORATORY..Lab_RequestForm_Cytology_SaveRequest"), SaveCytologyRequest, 9);
    RegisterProcedure(QStringLiteral("LABORATORY..Lab_RequestForm_Surgical_SaveRequest"), SaveSurgicalRequest, 14);
    RegisterProcedure(
        QStringLiteral("LABORATORY..Lab_RequestForm_CytologyRow"),
        [](Connection& conn, ProcCall& call) {
            return PathologyFormRow(conn, QStringLiteral("LABORATORY..tbLabCytologyRequest"), call.Text(0));
        },
        1);
    RegisterProcedure(
        QStringLiteral("LABORATORY..Lab_RequestForm_SurgicalRow"),
        [](Connection& conn, ProcCall& call) {
            return PathologyFormRow(conn, QStringLiteral("LABORATORY..tbLabSurgicalRequest"), call.Text(0));
        },
        1);
}

} // namespace suite
