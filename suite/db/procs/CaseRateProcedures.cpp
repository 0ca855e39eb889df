// Stand-ins of the case-rate discharge order: the saved notice, the stored diagnoses, the posted
// procedures, the one-day stay and the doctor's time limit.
#include "db/Connection.h"
#include "db/ProcedureCatalogue.h"
#include "suite/db/procs/LookupsRows.h"
#include "suite/db/procs/ProcAreas.h"
#include "text/Convert.h"

namespace suite {

namespace {

using db::Connection;
using db::ProcCall;
using db::Recordset;

// The time a doctor may still change a sent order.
constexpr qint64 kDoctorAmendSeconds = 24 * 3600;

Recordset NurseCheckDcrNotice(Connection& conn, ProcCall& call)
{
    return conn.open(QStringLiteral("SELECT RECORDSTATUS AS RecordStatus, BillUpTo, OperationDate, Procedures, "
                                    "OrderedDate, MedicalFees, Remarks, FinalDiagnosis, Noticedate "
                                    "FROM STATION..tbNurseDischargeNotice WHERE NoticeID = "
                                    "(SELECT MAX(NoticeID) FROM STATION..tbNurseDischargeNotice WHERE IDNUM = ?)"),
                     {call.Text(0)});
}

// The visit's diagnoses in the order saved, ICD code first; the columns after it follow the
// order's grid (RVS code, description, RVS description, package, fees, operation date). The
// operation paired with a diagnosis is the case-rate row's to give.
Recordset NurseGetICDDiagnosis(Connection& conn, ProcCall& call)
{
    return conn.open(QStringLiteral("SELECT D.DIAGNOSISID AS ICD, NULL AS RVS, "
                                    "(SELECT X.ICDDescription FROM STATION..tbPxICDRVS X WHERE X.IDNUM = D.IDNUM "
                                    "AND X.ICD = D.DIAGNOSISID ORDER BY X.LineID LIMIT 1) AS Description, "
                                    "NULL AS RVSDescription, NULL AS Package, NULL AS HospitalFee, NULL AS ProfFee, "
                                    "NULL AS OperationDate "
                                    "FROM PATIENT_DATA..tbPatientDiagnosis D WHERE D.IDNUM = ? ORDER BY D.ORDERNUMBER"),
                     {call.Text(0)});
}

Recordset GetPatientCurrentPostedProcedure(Connection& conn, ProcCall& call)
{
    const Recordset rs = conn.open(
        QStringLiteral("SELECT O.PHICCODE, COALESCE(MP.Description, R.description) AS Description, "
                       "COALESCE(O.RVSPoints, R.Unit) AS RUV, O.OperationDate, "
                       "COALESCE(P.Amount, 0) - COALESCE(P.PF, 0) AS HospitalFee, COALESCE(P.PF, 0) AS ProfFee, "
                       "P.Package "
                       "FROM STATION..tbORMasterFile O "
                       "LEFT OUTER JOIN MEDICARE..tbMed_Procedures MP ON MP.RVSCODE = O.PHICCODE "
                       "LEFT OUTER JOIN MEDICARE..tbMedRVS R ON R.node_key = O.PHICCODE "
                       "LEFT OUTER JOIN MEDICARE..tbMedPackage P ON P.PackageID = MP.PackageID "
                       "WHERE O.IDNUM = ? AND COALESCE(O.PHICCODE, '') <> '' ORDER BY O.OperatingNum"),
        {call.Text(0)});
    QVector<QVariantList> rows;
    for (const QVariantList& row : rs.Rows()) {
        const QDateTime done = text::ParseDateTime(row.value(3).toString());
        rows.push_back({row.value(0),
                        row.value(1).toString().toUpper(),
                        row.value(2).isNull() ? QVariant() : QVariant(text::NumberText(row.value(2).toDouble())),
                        done.isValid() ? text::FormatDate(done.date()) : QString(),
                        text::NumberText(row.value(4).toDouble()),
                        text::NumberText(row.value(5).toDouble()),
                        row.value(6)});
    }
    return Recordset({QStringLiteral("RVS Code"),
                      QStringLiteral("Description"),
                      QStringLiteral("RUV Points"),
                      QStringLiteral("Operation Date"),
                      QStringLiteral("Hospital Fee"),
                      QStringLiteral("Professional Fee"),
                      QStringLiteral("Case Rate")},
                     rows);
}

// A row once the visit is a day old.
Recordset CheckIfStayedOneDay(Connection& conn, ProcCall& call)
{
    const auto visit = FindVisit(conn, call.Text(0));
    if (!visit || !visit->admDate.isValid() || visit->admDate.secsTo(db::EmbeddedNow()) < 24 * 3600)
        return Recordset({QStringLiteral("IDNum")}, {});
    return Recordset({QStringLiteral("IDNum")}, {{visit->idNum}});
}

// A row once the sent order is older than the time a doctor has to change it.
Recordset HBPSPassedTimeLimit(Connection& conn, ProcCall& call)
{
    const Recordset rs =
        conn.open(QStringLiteral("SELECT Noticedate FROM STATION..tbNurseDischargeNotice WHERE IDNUM = ? "
                                 "AND RECORDSTATUS = 'F' ORDER BY NoticeID DESC LIMIT 1"),
                  {call.Text(0)});
    const QDateTime sent = rs.IsEmpty() ? QDateTime() : rs.DateTime(QStringLiteral("Noticedate"));
    // The hospital's limit in hours (STATION..tbNurseSetup "HBPSTimeLimitHours"), a day by default.
    const Recordset limit = conn.open(
        QStringLiteral("SELECT value FROM STATION..tbNurseSetup WHERE Field = 'HBPSTimeLimitHours'"));
    const double hours = limit.IsEmpty() ? 0 : limit.Value(0).toDouble();
    const qint64 seconds = hours > 0 ? static_cast<qint64>(hours * 3600) : kDoctorAmendSeconds;
    if (!sent.isValid() || sent.secsTo(db::EmbeddedNow()) <= seconds)
        return Recordset({QStringLiteral("IDNum")}, {});
    return Recordset({QStringLiteral("IDNum")}, {{call.Text(0)}});
}

} // namespace

void RegisterCaseRateProcedures()
{
    using db::RegisterProcedure;
    RegisterProcedure(QStringLiteral("STATION..Nurse_CheckDcrNotice"), NurseCheckDcrNotice, 1);
    RegisterProcedure(QStringLiteral("STATION..Nurse_GetICDDiagnosis"), NurseGetICDDiagnosis, 1);
    RegisterProcedure(
        QStringLiteral("STATION..sp_Get_Patient_CurrentPostedProcedure"), GetPatientCurrentPostedProcedure, 1);
    RegisterProcedure(QStringLiteral("STATION..CheckIfStayedOneDay"), CheckIfStayedOneDay, 1);
    RegisterProcedure(QStringLiteral("STATION..HBPSPassedTimeLimit"), HBPSPassedTimeLimit, 1);
}

} // namespace suite
