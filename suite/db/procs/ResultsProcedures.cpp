// Stand-ins of the result lists, look-ups and print staging that the chart's results tab uses.
#include "db/Connection.h"
#include "db/ProcedureCatalogue.h"
#include "db/Recordset.h"
#include "suite/db/procs/ProcAreas.h"
#include "text/Convert.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

#include <utility>

namespace suite {

namespace {

using db::Connection;
using db::ProcCall;
using db::Recordset;

// Stored date-times as the lists show them ("mm/dd/yyyy hh:mm:ss AM"); other text as it stands.
QVariant DateText(const QVariant& v)
{
    if (v.isNull())
        return QVariant();
    // The stored form read field by field: no date-time is built for each row of a list.
    if (const auto stored = text::ReadStoredDateTime(QStringView(v.toString()).left(19)))
        return QVariant(text::FormatDateTime(*stored));
    const QDateTime when = QDateTime::fromString(v.toString().left(19), Qt::ISODate);
    return when.isValid() ? QVariant(text::FormatDateTime(when)) : v;
}

// The rows of `rs` under new names, the columns in `dates` shown as dates.
Recordset Renamed(Recordset rs, const QStringList& names, const QList<int>& dates)
{
    QVector<QVariantList> rows = rs.TakeRows();
    for (QVariantList& row : rows) {
        for (int c : dates)
            row[c] = DateText(row.at(c));
    }
    return Recordset(names, std::move(rows));
}

// The resulted exams of one department of STATION..tbNurseAncillaryResults for a visit.
Recordset Ancillary(Connection& conn, const QString& department, const QString& columns, const QString& idNum)
{
    return conn.open(QStringLiteral("SELECT ") + columns +
                         QStringLiteral(" FROM STATION..tbNurseAncillaryResults WHERE IDNum = ? AND Department = ? "
                                        "AND ResultDate IS NOT NULL ORDER BY ResultDate, ResultID"),
                     {idNum, department});
}

const QString DoctorColumns = QStringLiteral("RequestNum, ExamName, TransDate, ResultDate, DrLastName, DrFirstName, "
                                             "DrMiddleName, Interpretation");

Recordset GetNuclear(Connection& conn, ProcCall& call)
{
    return Renamed(Ancillary(conn, QStringLiteral("NU"), DoctorColumns, call.Text(0)),
                   {QStringLiteral("TRANS. NO."), QStringLiteral("EXAM. NAME"), QStringLiteral("TRANS. DATE"),
                    QStringLiteral("RESULT DATE"), QStringLiteral("DR. LASTNAME"), QStringLiteral("DR. FIRSTNAME"),
                    QStringLiteral("Dr. MiddleName"), QStringLiteral("Interpretation")},
                   {2, 3});
}

Recordset GetPulmo(Connection& conn, ProcCall& call)
{
    return Renamed(Ancillary(conn, QStringLiteral("PU"), DoctorColumns + QStringLiteral(", FormType"), call.Text(0)),
                   {QStringLiteral("TRANS. NO."), QStringLiteral("EXAM. NAME"), QStringLiteral("TRANS. DATE"),
                    QStringLiteral("RESULT DATE"), QStringLiteral("DR. LASTNAME"), QStringLiteral("DR. FIRSTNAME"),
                    QStringLiteral("Dr. MiddleName"), QStringLiteral("Interpretation"), QStringLiteral("FormType")},
                   {2, 3});
}

Recordset GetPT(Connection& conn, ProcCall& call)
{
    return Renamed(Ancillary(conn, QStringLiteral("PT"),
                             QStringLiteral("RefNum, RequestNum, ExamName, ResultDate, Result, InitialEvaluation, "
                                            "Endorsement"),
                             call.Text(0)),
                   {QStringLiteral("REF. NO"), QStringLiteral("REQ. NO"), QStringLiteral("EXAM. NAME"),
                    QStringLiteral("RESULT DATE"), QStringLiteral("result"), QStringLiteral("INITIALEVALUATION"),
                    QStringLiteral("Endorsement")},
                   {3});
}

Recordset GetNeuro(Connection& conn, ProcCall& call)
{
    return Renamed(Ancillary(conn, QStringLiteral("NE"),
                             QStringLiteral("ExamCode, ExamName, TransDate, RefNum, RequestNum, Section, FileNumber"),
                             call.Text(0)),
                   {QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Request Date/Time"),
                    QStringLiteral("Charge Slip"), QStringLiteral("Request No."), QStringLiteral("Section"),
                    QStringLiteral("File Number")},
                   {2});
}

// The visit's heart-station results; the members of a package come through the package.
Recordset GetHrt(Connection& conn, ProcCall& call)
{
    return Renamed(conn.open(QStringLiteral("SELECT RequestNum, ExamName, TransDate, ResultDate, FormType, AttnDoctor, "
                                            "Cardiologist FROM Cardio..tbHrtLogBook WHERE IDNum = ? AND "
                                            "COALESCE(PackageNum, '') = '' AND ResultDate IS NOT NULL "
                                            "ORDER BY ResultDate, RequestNum"),
                             {call.Text(0)}),
                   {QStringLiteral("Request No."), QStringLiteral("EXAMINATION NAME"), QStringLiteral("TRANS. DATE"),
                    QStringLiteral("RESULT DATE"), QStringLiteral("Form"), QStringLiteral("ATTN. DOCTOR"),
                    QStringLiteral("CARDIOLOGIST")},
                   {2, 3});
}

// Member exams of a package result. Arguments: the visit, the package's request number.
Recordset PackageExams(Connection& conn, ProcCall& call)
{
    return conn.open(QStringLiteral("SELECT FormType, RequestNum FROM Cardio..tbHrtLogBook WHERE IDNum = ? AND "
                                    "PackageNum = ? ORDER BY RequestNum"),
                     {call.Text(0).trimmed(), call.Text(1).trimmed()});
}

// The section of a kind number of the radiology look-up: 1 X-ray, 2 CT, 3 ultrasound.
QString LookupSection(const QString& kind)
{
    const QString k = kind.trimmed();
    return k == u"1" ? QStringLiteral("XR") : k == u"2" ? QStringLiteral("CT") : k == u"3" ? QStringLiteral("US") : QString();
}

// The interpretation of a request from its section's table.
const char* InterpretationJoin = "LEFT JOIN RADIOLOGY..tbXRResult x ON m.RevenueID = 'XR' AND x.Requestnum = m.RequestNum "
                                 "LEFT JOIN RADIOLOGY..tbUlResult u ON m.RevenueID = 'US' AND u.Requestnum = m.RequestNum "
                                 "LEFT JOIN RADIOLOGY..tbCTResult c ON m.RevenueID = 'CT' AND c.Requestnum = m.RequestNum ";

// The radiology result of a request. Arguments: the request number, the kind (1 X-ray, 2 CT,
// 3 ultrasound).
Recordset RadiologyResults(Connection& conn, ProcCall& call)
{
    return conn.open(QStringLiteral("SELECT m.XrayNum, COALESCE(x.Interpretation, u.Interpretation, c.Interpretation) "
                                    "AS Interpretation, m.TelNum, m.ControlNum, m.Radiologist2, m.Remarks, m.RadCode, "
                                    "m.Radiologist3, m.Radiologist4 FROM RADIOLOGY..tbRadioResultMaster m ") +
                         QLatin1String(InterpretationJoin) +
                         QStringLiteral("WHERE m.RequestNum = ? AND m.RevenueID = ? AND m.ResultDate IS NOT NULL"),
                     {call.Text(0).trimmed(), LookupSection(call.Text(1))});
}

// The same result as the inquiry reads it. Arguments: the kind ("2" X-ray, "3" ultrasound,
// "1" CT), the request number.
Recordset RadioResultInquiry(Connection& conn, ProcCall& call)
{
    const QString k = call.Text(0).trimmed();
    const QString section =
        k == u"2" ? QStringLiteral("XR") : k == u"3" ? QStringLiteral("US") : k == u"1" ? QStringLiteral("CT") : QString();
    return conn.open(QStringLiteral("SELECT ExamName AS Examination, RoomID, TransDate, "
                                    "TRIM(COALESCE(DrLastName, '') || ', ' || COALESCE(DrFirstName, '') || ' ' || "
                                    "COALESCE(DrMiddleName, '')) AS Radiologist, FileNum AS Filenum, Radiologist2, "
                                    "Remarks, TranscribedBy, VerifiedBy, XraySectionID "
                                    "FROM RADIOLOGY..tbRadioResultMaster WHERE RequestNum = ? AND RevenueID = ? "
                                    "AND ResultDate IS NOT NULL"),
                     {call.Text(1).trimmed(), section});
}

// The X-ray, ultrasound or CT exams of a patient that have results, newest first: seven columns
// of the request, then its interpretation. Argument: the hospital number.
Recordset PatientRadiology(Connection& conn, ProcCall& call, const QString& section)
{
    const Recordset rs = conn.open(
        QStringLiteral("SELECT m.RequestNum, m.ExamName, m.TransDate, m.ResultDate, m.DrLastName, m.DrFirstName, "
                       "m.DrMiddleName, m.FileNum, m.RoomID, COALESCE(x.Interpretation, u.Interpretation, "
                       "c.Interpretation) AS Interpretation FROM RADIOLOGY..tbRadioResultMaster m ") +
            QLatin1String(InterpretationJoin) +
            QStringLiteral("WHERE m.HospNum = ? AND m.RevenueID = ? AND m.ResultDate IS NOT NULL "
                           "ORDER BY m.ResultDate DESC, m.RequestNum"),
        {call.Text(0).trimmed(), section});
    QVector<QVariantList> rows;
    for (const QVariantList& r : rs.Rows()) {
        const QString given = (r.value(5).toString().trimmed() + u' ' + r.value(6).toString().trimmed()).trimmed();
        const QString last = r.value(4).toString().trimmed();
        const QString radiologist = given.isEmpty() ? last : last + QStringLiteral(", ") + given;
        rows << QVariantList{r.value(0), r.value(1), DateText(r.value(2)), DateText(r.value(3)), radiologist,
                             r.value(7), r.value(8), r.value(9)};
    }
    return Recordset({QStringLiteral("Request No."), QStringLiteral("Examination"), QStringLiteral("Trans. Date"),
                      QStringLiteral("Result Date"), QStringLiteral("Radiologist"), QStringLiteral("File No."),
                      QStringLiteral("Room"), QStringLiteral("Interpretation")},
                     rows);
}

Recordset GetXray(Connection& conn, ProcCall& call)
{
    return PatientRadiology(conn, call, QStringLiteral("XR"));
}

Recordset GetUltra(Connection& conn, ProcCall& call)
{
    return PatientRadiology(conn, call, QStringLiteral("US"));
}

Recordset GetCT(Connection& conn, ProcCall& call)
{
    return PatientRadiology(conn, call, QStringLiteral("CT"));
}

// Stages one print row of a radiology result for the user and admission. The standard call
// gives 24 values; the shorter one of one site gives 21 (its employee code is the 19th). The
// 16th is the file number in both.
Recordset RadioResultPrint(Connection& conn, ProcCall& call)
{
    const bool standard = call.args.size() >= 24;
    auto a = [&call](int n) { return call.Text(n - 1); };
    if (standard) {
        conn.execute(QStringLiteral("INSERT INTO RADIOLOGY..tbRadioResult (UserID, AdmNum, PatientName, HospNum, "
                                    "DoctorName, ExamName, CivilStatus, Age, Sex, XrayNum, RoomID, TransDate, "
                                    "Interpretation, ReadingDoctor, Address, TelNum, FileNum, ControlNum, Radiologist2, "
                                    "Remarks, RadCode, Radiologist3, Radiologist4) VALUES "
                                    "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {a(18).trimmed(), a(8).trimmed(), a(1), a(2), a(3), a(4), a(5), a(6), a(7), a(9), a(10), a(11),
                      a(12), a(13), a(14), a(15), a(16), a(17), a(19), a(20), a(22), a(23), a(24)});
    } else {
        conn.execute(QStringLiteral("INSERT INTO RADIOLOGY..tbRadioResult (UserID, AdmNum, PatientName, HospNum, "
                                    "DoctorName, ExamName, CivilStatus, Age, Sex, RoomID, TransDate, Interpretation, "
                                    "ReadingDoctor, FileNum, Radiologist2, Remarks) VALUES "
                                    "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {a(19).trimmed(), a(8).trimmed(), a(1), a(2), a(3), a(4), a(5), a(6), a(7), a(10), a(11), a(12),
                      a(13), a(16), a(20), a(21)});
    }
    return {};
}

// The staged rows of a print job. Arguments: the user, the admission. A report that does not
// name an admission of the user's rows (one site passes a caption there) prints the user's
// latest job.
Recordset RadioResultReport(Connection& conn, ProcCall& call)
{
    const QString user = call.Text(0).trimmed();
    const QString admission = call.Text(1).trimmed();
    return conn.open(QStringLiteral("SELECT * FROM RADIOLOGY..tbRadioResult WHERE UserID = ? AND AdmNum = "
                                    "COALESCE((SELECT AdmNum FROM RADIOLOGY..tbRadioResult WHERE UserID = ? AND "
                                    "AdmNum = ? LIMIT 1), (SELECT AdmNum FROM RADIOLOGY..tbRadioResult WHERE "
                                    "UserID = ? ORDER BY StageID DESC LIMIT 1)) ORDER BY StageID"),
                     {user, user, admission, user});
}

// The visit's laboratory results in the layout's order: by section, exam, then date. The
// section is its name.
Recordset LabNormalValues(Connection& conn, ProcCall& call)
{
    return conn.open(QStringLiteral("SELECT COALESCE(s.SectionName, l.Section) AS Section, l.Exam, l.NormalValue, "
                                    "l.LabExamID, l.Resultdate, l.Result AS result "
                                    "FROM LABORATORY..tbLabResults l "
                                    "LEFT JOIN LABORATORY..tbLabSection s ON s.SectionID = l.Section "
                                    "WHERE l.IDNum = ? AND l.VerifiedDate IS NOT NULL AND "
                                    "(l.RecordStatus IS NULL OR l.RecordStatus <> 'R') "
                                    "ORDER BY 1, l.Exam, l.Resultdate, l.ResultID"),
                     {call.Text(0).trimmed()});
}

// The days the visit's results span: the first day and the number of days to the last.
Recordset LabMaxCol(Connection& conn, ProcCall& call)
{
    const Recordset span = conn.open(QStringLiteral("SELECT MIN(Resultdate) AS FirstDay, MAX(Resultdate) AS LastDay "
                                                    "FROM LABORATORY..tbLabResults WHERE IDNum = ? AND "
                                                    "VerifiedDate IS NOT NULL AND "
                                                    "(RecordStatus IS NULL OR RecordStatus <> 'R')"),
                                     {call.Text(0).trimmed()});
    const QDate first = span.DateTime(QStringLiteral("FirstDay")).date();
    const QDate last = span.DateTime(QStringLiteral("LastDay")).date();
    if (!first.isValid() || !last.isValid())
        return {};
    return Recordset({QStringLiteral("maxcol"), QStringLiteral("StartDate")},
                     {{static_cast<int>(first.daysTo(last)) + 1, QDateTime(first, QTime(0, 0))}});
}

// The laboratory results of a patient, or of one visit, one exam or one charge slip, with
// their section names. Arguments: hospital number, visit, charge slip, request number, exam,
// from and to date ("mm/dd/yyyy"); an empty argument does not filter.
Recordset PatientLabResults(Connection& conn, ProcCall& call)
{
    const QDate from = call.Date(5);
    const QDate to = call.Date(6);
    return conn.open(
        QStringLiteral("SELECT l.IDNum, l.HospNum, l.RequestNum, l.ReferenceNum, COALESCE(s.SectionName, l.Section) "
                       "AS SectionName, l.LabExamID, l.Exam, l.Result, l.Unit, l.NormalValue, "
                       "CASE WHEN l.IsPanic = 1 THEN 'PANIC' WHEN l.IsAbnormal = 1 THEN 'ABNORMAL' ELSE '' END AS Flag, "
                       "l.Resultdate, CAST(l.Result AS REAL) AS ResultValue, l.VerifiedBy "
                       "FROM LABORATORY..tbLabResults l LEFT JOIN LABORATORY..tbLabSection s ON s.SectionID = l.Section "
                       "WHERE l.VerifiedDate IS NOT NULL AND (l.RecordStatus IS NULL OR l.RecordStatus <> 'R') "
                       "AND (? = '' OR l.HospNum = ?) AND (? = '' OR l.IDNum = ?) AND (? = '' OR l.ReferenceNum = ?) "
                       "AND (? = '' OR l.RequestNum = ?) AND (? = '' OR l.LabExamID = ?) "
                       "AND (? IS NULL OR l.Resultdate >= ?) AND (? IS NULL OR l.Resultdate < ?) "
                       "ORDER BY 5, l.Resultdate, l.Exam, l.ResultID"),
        {call.Text(0).trimmed(), call.Text(0).trimmed(), call.Text(1).trimmed(), call.Text(1).trimmed(),
         call.Text(2).trimmed(), call.Text(2).trimmed(), call.Text(3).trimmed(), call.Text(3).trimmed(),
         call.Text(4).trimmed(), call.Text(4).trimmed(), from.isValid() ? QVariant(from.startOfDay()) : QVariant(),
         from.isValid() ? QVariant(from.startOfDay()) : QVariant(),
         to.isValid() ? QVariant(to.addDays(1).startOfDay()) : QVariant(),
         to.isValid() ? QVariant(to.addDays(1).startOfDay()) : QVariant()});
}

// One result of the pulmonary, nuclear or neurology reports. Arguments: the department, the
// request number or (neurology) the file number, the hospital number, and for the data of a
// neurology study the study whose rows are wanted: "EMG" electromyography (the results of section
// "E"), "NCV" nerve conduction (those of any other section but "A", the EEG's). A study's result is
// printed once, under its own study.
Recordset AncillaryReport(Connection& conn, ProcCall& call)
{
    const QString study = call.args.size() > 3 ? call.Text(3).trimmed().toUpper() : QString();
    return conn.open(QStringLiteral("SELECT r.*, TRIM(COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') || "
                                    "' ' || COALESCE(m.MiddleName, '')) AS PatientName, m.Sex "
                                    "FROM STATION..tbNurseAncillaryResults r "
                                    "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = r.HospNum "
                                    "WHERE r.Department = ? AND (r.RequestNum = ? OR r.FileNumber = ?) "
                                    "AND (? = '' OR r.HospNum = ?) "
                                    "AND (? = '' OR (? = 'EMG' AND UPPER(TRIM(COALESCE(r.Section, ''))) = 'E') OR "
                                    "(? = 'NCV' AND UPPER(TRIM(COALESCE(r.Section, ''))) NOT IN ('A', 'E'))) "
                                    "ORDER BY r.ResultID"),
                     {call.Text(0).trimmed(), call.Text(1).trimmed(), call.Text(1).trimmed(), call.Text(2).trimmed(),
                      call.Text(2).trimmed(), study, study, study});
}

// One heart-station exam of the log book with its patient. Arguments: up to three texts, one
// of which is the request number (the reports pass the positions where their callers put it).
Recordset HeartReport(Connection& conn, ProcCall& call)
{
    return conn.open(QStringLiteral("SELECT h.*, TRIM(COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') || "
                                    "' ' || COALESCE(m.MiddleName, '')) AS PatientName, m.Sex "
                                    "FROM Cardio..tbHrtLogBook h LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = h.HospNum "
                                    "WHERE h.RequestNum IN (?, ?, ?)"),
                     {call.Text(0).trimmed(), call.Text(1).trimmed(), call.Text(2).trimmed()});
}

} // namespace

void RegisterResultsProcedures()
{
    db::RegisterProcedure(QStringLiteral("STATION..Nurse_GetHrt"), GetHrt, 1);
    db::RegisterProcedure(QStringLiteral("STATION..Nurse_GetPT"), GetPT, 1);
    db::RegisterProcedure(QStringLiteral("STATION..Nurse_GetNuclear"), GetNuclear, 1);
    db::RegisterProcedure(QStringLiteral("STATION..Nurse_GetPulmo"), GetPulmo, 1);
    db::RegisterProcedure(QStringLiteral("STATION..Nurse_GetNeuro"), GetNeuro, 1);
    db::RegisterProcedure(QStringLiteral("STATION..sp_Nurse_HS_Result_PackageExams"), PackageExams, 2);
    db::RegisterProcedure(QStringLiteral("STATION..sp_Nurse_Get_RadiologyResults"), RadiologyResults, 2);
    db::RegisterProcedure(QStringLiteral("STATION..spNurse_Get_RadioResultInquiry"), RadioResultInquiry, 2);
    db::RegisterProcedure(QStringLiteral("RADIOLOGY..SPRADIO_ResultPrint"), RadioResultPrint, 24);
    // Named without a database: they run in the connection's own.
    db::RegisterProcedure(QStringLiteral("Nurse_GetXray"), GetXray, 1);
    db::RegisterProcedure(QStringLiteral("Nurse_GetUltra"), GetUltra, 1);
    db::RegisterProcedure(QStringLiteral("Nurse_GetCT"), GetCT, 1);
    db::RegisterProcedure(QStringLiteral("RADIOLOGY..sp_ER_RadioResultReport"), RadioResultReport, 2);
    db::RegisterProcedure(QStringLiteral("STATION..sp_Nurse_GetPatient_LabResult_MaxCol"), LabMaxCol, 1);
    db::RegisterProcedure(QStringLiteral("STATION..sp_Nurse_GetPatient_LabResult_NormalValues"), LabNormalValues, 1);
    db::RegisterProcedure(QStringLiteral("LABORATORY..sp_ER_PatientResults"), PatientLabResults, 7);
    db::RegisterProcedure(QStringLiteral("STATION..sp_ER_AncillaryResult"), AncillaryReport, 4);
    db::RegisterProcedure(QStringLiteral("Cardio..sp_ER_HeartResult"), HeartReport, 3);
}

} // namespace suite
