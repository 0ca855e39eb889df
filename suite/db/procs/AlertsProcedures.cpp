// Stand-ins of the procedures the main window polls for its alerts. Each runs every few seconds
// on the window thread, so each reads an index of 090_alerts.sql and returns a small result.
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

// The ER's own station: the laboratory flags panic values for the station that asked.
const QString kERStation = QStringLiteral("ER");

// A station argument compared as the server compares text: case and trailing blanks ignored.
bool IsERStation(const QString& station)
{
    return text::TrimBlanksRight(station).compare(kERStation, Qt::CaseInsensitive) == 0;
}

Recordset Count(Connection& conn, const QString& field, const QString& from, const SqlCondition& where)
{
    const Recordset rs = conn.open(QStringLiteral("SELECT COUNT(*) FROM ") + from + QStringLiteral(" WHERE ") + where.sql,
                                   where.params);
    return Recordset({field}, {{rs.Value(0).toInt()}});
}

// Current ER patients, by the census rule of the patient list.
Recordset GetTotalERCount(Connection& conn, ProcCall&)
{
    return Count(conn,
                 QStringLiteral("TotalCount"),
                 QStringLiteral("PATIENT_DATA..tbOutPatient V"),
                 CensusCondition(QStringLiteral("V"), true));
}

// ER patients still in the ER whose discharge order has been sent.
Recordset GetERPatientListForDcr(Connection& conn, ProcCall&)
{
    SqlCondition dueForDischarge = CensusCondition(QStringLiteral("V"), true);
    dueForDischarge.sql += QStringLiteral(" AND V.DcrDate IS NULL AND ") + SentDischargeOrder(QStringLiteral("V"));
    return Count(conn, QStringLiteral("TotalCount"), QStringLiteral("PATIENT_DATA..tbOutPatient V"), dueForDischarge);
}

// Discharge notices the ER has still to clear.
Recordset LoadDischargeNoticeCount(Connection& conn, ProcCall&)
{
    return Count(conn,
                 QStringLiteral("recCount"),
                 QStringLiteral("STATION..tbNurseDischargeNotice N"),
                 {NoticeWaitingForClearance(QStringLiteral("N")), {}});
}

// Verified results of the station waiting to be printed, of every department the printing
// window lists.
Recordset GetResultsAutoPrint(Connection& conn, ProcCall& call)
{
    return conn.open(QStringLiteral("SELECT R.RequestNum, R.RevenueID, R.IDNum FROM STATION..tbNurseVerifiedResults R "
                                    "WHERE R.StationID = ? AND R.PrintDate IS NULL "
                                    "AND R.RevenueID IN ('LB', 'XR', 'CT', 'US') "
                                    "ORDER BY R.RevenueID, R.TransDate, R.RequestNum"),
                     {call.Text(0)});
}

// The ER's patients who need a discharge instruction sheet: those whose discharge order was
// sent and those discharged on the server's date, while no sheet has been written for them.
// Columns by position: visit, hospital number, name, discharge date (null while the patient is
// still in), notice date, admission date, room, the user who registered the visit.
Recordset GetPatientForDischargeInstructions(Connection& conn, ProcCall& call)
{
    const QStringList fields{QStringLiteral("IDNum"),
                             QStringLiteral("HospNum"),
                             QStringLiteral("PatientName"),
                             QStringLiteral("DischargeDate"),
                             QStringLiteral("NoticeDate"),
                             QStringLiteral("AdmissionDate"),
                             QStringLiteral("RoomID"),
                             QStringLiteral("RegisteredBy")};
    if (!IsERStation(call.Text(0)))
        return Recordset(fields, {});

    // Two reads, each on its own index: those still in, then those discharged today. The
    // visit's own terms come first and the sheet last, so that only the visits left probe it.
    const QString statuses = QLatin1String(SentOrderStatuses);
    const QString select =
        QStringLiteral("SELECT V.IDNum, V.HospNum, M.LastName, M.FirstName, M.MiddleName, V.DcrDate, "
                       "(SELECT MAX(N.Noticedate) FROM STATION..tbNurseDischargeNotice N WHERE N.IDNUM = V.IDNum "
                       "AND N.RECORDSTATUS IN ") +
        statuses +
        QStringLiteral(") AS Noticedate, "
                       "V.AdmDate, V.RoomID, V.UserID "
                       "FROM PATIENT_DATA..tbOutPatient V "
                       "LEFT OUTER JOIN PATIENT_DATA..tbMaster M ON M.HospNum = V.HospNum WHERE ");
    const QString rest = QStringLiteral(" AND ") + NotRevoked(QStringLiteral("V")) +
                         QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM STATION..tbNurseDischargeInstructions S "
                                        "WHERE S.IDNum = V.IDNum) ORDER BY M.LastName, M.FirstName, V.IDNum");
    const QDate today = db::EmbeddedNow().date();
    // Those still in: each open visit probes its own notices. Sent statuses stay on every
    // notice ever cleared, so reading them all grows with the hospital's whole history.
    const Recordset stillIn =
        conn.open(select + QStringLiteral("V.DcrDate IS NULL AND ") + SentDischargeOrder(QStringLiteral("V")) + rest);
    const Recordset dischargedToday =
        conn.open(select + QStringLiteral("V.DcrDate >= ? AND V.DcrDate < ?") + rest,
                  {QDateTime(today, QTime(0, 0)), QDateTime(today.addDays(1), QTime(0, 0))});

    QVector<QVariantList> rows;
    rows.reserve(stillIn.RecordCount() + dischargedToday.RecordCount());
    for (const Recordset* rs : {&stillIn, &dischargedToday}) {
        for (const QVariantList& row : rs->Rows()) {
            rows.append({row.at(0).toString(),
                         row.at(1).toString(),
                         PatientNameOf(row.at(2), row.at(3), row.at(4)),
                         DateValue(row.at(5)),
                         DateValue(row.at(6)),
                         DateValue(row.at(7)),
                         row.at(8).toString(),
                         row.at(9).toString()});
        }
    }
    return Recordset(fields, rows);
}

// A value the lists show as it is: a text that is there (an absent one shows as empty text).
bool IsText(const QVariant& v)
{
    return v.typeId() == QMetaType::QString && !v.isNull();
}

// Panic values of the ER's laboratory results that the ER has not opened yet, oldest first.
// Columns by position as the panic-value list shows them, the request number last of those; the
// normal range follows for the abnormal list, which reads its columns by name.
Recordset GetLBAbnormalResult(Connection& conn, ProcCall&)
{
    Recordset rs =
        conn.open(QStringLiteral("SELECT R.HospNum, R.IDNum, M.LastName, M.FirstName, M.MiddleName, R.ReferenceNum, "
                                 "R.Exam, R.PanicValue, R.Result, R.Unit, R.Resultdate, R.RequestNum, R.MinValue, "
                                 "R.MaxValue "
                                 "FROM LABORATORY..tbLabResults R "
                                 "LEFT OUTER JOIN PATIENT_DATA..tbMaster M ON M.HospNum = R.HospNum "
                                 "WHERE R.IsPanic = 1 AND R.ERPanicPrintDate IS NULL AND R.StationID = ? "
                                 "AND R.VerifiedDate IS NOT NULL AND (R.RecordStatus IS NULL OR R.RecordStatus <> 'R') "
                                 "ORDER BY R.Resultdate, R.ResultID"),
                  {kERStation});
    const QStringList fields{QStringLiteral("Hospital No."),
                             QStringLiteral("Adm. No."),
                             QStringLiteral("Lastname"),
                             QStringLiteral("Firstname"),
                             QStringLiteral("Middlename"),
                             QStringLiteral("Ref. No."),
                             QStringLiteral("Exam"),
                             QStringLiteral("Panic Value"),
                             QStringLiteral("Result"),
                             QStringLiteral("Unit"),
                             QStringLiteral("Result Date"),
                             QStringLiteral("RequestNum"),
                             QStringLiteral("Min. Value"),
                             QStringLiteral("Max. Value")};
    QVector<QVariantList> rows = rs.TakeRows();
    for (QVariantList& row : rows) {
        for (int i = 0; i < row.size(); ++i)
            if (i == 10)
                row[i] = DateValue(row.at(i));
            else if (!IsText(row.at(i)))
                row[i] = QVariant(row.at(i).toString());
    }
    return Recordset(fields, std::move(rows));
}

// Patients the OPD sent to the ER that the ER has neither registered nor refused, oldest first.
// Column 1 is hidden by the list; 2 and 3 are the hospital number and the OPD visit.
Recordset GetPatientForERAdmissionFromOPD(Connection& conn, ProcCall&)
{
    Recordset rs = conn.open(QStringLiteral("SELECT T.TransferID, T.HospNum, T.OPDIDNum, ") + PatientNameSql(QStringLiteral("M")) +
                             QStringLiteral(", T.TransferDate, T.ReferringDoctor, T.Reason, T.SentBy "
                                            "FROM STATION..tbTransferfromOPDtoER T "
                                            "LEFT OUTER JOIN PATIENT_DATA..tbMaster M ON M.HospNum = T.HospNum "
                                            "WHERE T.Status IS NULL ORDER BY T.TransferDate, T.TransferID"));
    const QStringList fields{QStringLiteral("TransferID"),
                             QStringLiteral("Hospital #"),
                             QStringLiteral("OPD #"),
                             QStringLiteral("Patient Name"),
                             QStringLiteral("Date Referred"),
                             QStringLiteral("Referring Doctor"),
                             QStringLiteral("Reason"),
                             QStringLiteral("Sent By")};
    // Reshaped in place: the list shows text, and the referral date as a date.
    QVector<QVariantList> rows = rs.TakeRows();
    for (QVariantList& row : rows) {
        for (int i = 1; i < row.size(); ++i)
            if (i == 4)
                row[i] = DateValue(row.at(i));
            else if (!IsText(row.at(i)))
                row[i] = QVariant(row.at(i).toString());
    }
    return Recordset(fields, std::move(rows));
}

} // namespace

void RegisterAlertsProcedures()
{
    using db::RegisterProcedure;
    RegisterProcedure(QStringLiteral("PATIENT_DATA..GetTotalERCount"), GetTotalERCount, 0);
    RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_Get_ER_PatientList_For_Dcr"), GetERPatientListForDcr, 0);
    RegisterProcedure(QStringLiteral("PATIENT_DATA..spER_LoadDischargeNoticeCount"), LoadDischargeNoticeCount, 0);
    RegisterProcedure(QStringLiteral("STATION..sp_Nurse_Get_ResultsAutoPrint"), GetResultsAutoPrint, 1);
    RegisterProcedure(QStringLiteral("STATION..sp_Nurse_Get_Patient_ForDischargeInstructions_MedicationSheet"),
                      GetPatientForDischargeInstructions,
                      1);
    RegisterProcedure(QStringLiteral("STATION..GetLBAbnormalResult"), GetLBAbnormalResult, 0);
    RegisterProcedure(QStringLiteral("STATION..sp_Nurse_Get_Patient_ForERAdmissionFromOPD"),
                      GetPatientForERAdmissionFromOPD,
                      0);
}

} // namespace suite
