// Stand-ins of the ER census procedures: the patient list of the ER and the registered ER visits.
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Like.h"
#include "db/ProcedureCatalogue.h"
#include "suite/db/procs/CensusRules.h"
#include "suite/db/procs/ProcAreas.h"
#include "text/Convert.h"

namespace suite {

namespace {

using db::Connection;
using db::ProcCall;
using db::Recordset;

// The search boxes: a last-name prefix, exact numbers; empty ones filter nothing.
void AddSearch(const Connection& conn,
               QString& where,
               db::Params& params,
               const ProcCall& call,
               int first,
               const QString& visitTable)
{
    if (const QString last = call.Text(first); !last.isEmpty()) {
        where += QStringLiteral(" AND ") + db::BeginsWithCondition(conn, QStringLiteral("M.LastName"), last, params);
    }
    if (const QString hosp = call.Text(first + 1); !hosp.isEmpty()) {
        where += QStringLiteral(" AND ") + visitTable + QStringLiteral(".HospNum = ?");
        params << hosp;
    }
    if (const QString idNum = call.Text(first + 2); !idNum.isEmpty()) {
        where += QStringLiteral(" AND ") + visitTable + QStringLiteral(".IDNum = ?");
        params << idNum;
    }
}

// A date argument: a date value, or a date text as the server would convert it.
QDate DateArg(const ProcCall& call, int i)
{
    const QDate date = call.Date(i);
    if (!date.isValid())
        throw db::DbError(QStringLiteral("Conversion failed when converting date and/or time from character string."));
    return date;
}

// A date column as the list takes it: the stored text as it is (the list reads it as text),
// any other form as a date value.
QVariant ListDate(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QString && text::ReadStoredDateTime(v.toString()))
        return v;
    return DateValue(v);
}

// The day of a date column, without building a date and time for a stored text.
QDate DayOf(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QString) {
        if (const auto fields = text::ReadStoredDateTime(v.toString()))
            return fields->date;
    }
    return DateOf(v).date();
}

// The ER census of one kind: "A" admissions, any other kind out-patient and ER visits. Fields
// by position: hospital number, visit number, name, admission, discharge and billing dates,
// cash-basis flag and remark, days in the ER (admissions: the room), clearance, registered by,
// pending-requests flag.
Recordset PatientList(Connection& conn, const ProcCall& call, bool byAdmissionDate)
{
    const bool inPatients = call.Text(0).trimmed().compare(u"A", Qt::CaseInsensitive) == 0;
    const QString visits =
        inPatients ? QStringLiteral("PATIENT_DATA..tbPatient") : QStringLiteral("PATIENT_DATA..tbOutPatient");
    const QDate today = db::EmbeddedNow().date();

    QString sql =
        QStringLiteral(
            "SELECT V.HospNum, V.IDNum, V.AdmDate, V.DcrDate, V.BillingDate, V.UserID, V.RoomID, "
            "M.LastName, M.FirstName, M.MiddleName, P2.OkeyER, P2.CashBasisRemarks, ") +
        UserNameSql(QStringLiteral("V.UserID"), QStringLiteral("U")) + QStringLiteral(" AS RegisteredBy, "
            "CASE WHEN EXISTS (SELECT 1 FROM STATION..tbNurseDischargeNotice N WHERE N.IDNUM = V.IDNum "
            "AND N.ClearDate IS NOT NULL AND (N.RECORDSTATUS IS NULL OR N.RECORDSTATUS <> 'R')) THEN 1 ELSE 0 END AS Cleared, "
            "CASE WHEN EXISTS (SELECT 1 FROM STATION..tbNurseCommunicationFile R WHERE R.IDNum = V.IDNum "
            "AND COALESCE(TRIM(R.RecordStatus), '') = '') THEN 1 ELSE 0 END AS Pending "
            "FROM ") +
        visits +
        QStringLiteral(" V "
                       // The names from their own index: without statistics SQLite would
                       // take the key's and read each patient's row besides.
                       "LEFT OUTER JOIN PATIENT_DATA..tbMaster M INDEXED BY ix_tbMaster_ListName "
                       "ON M.HospNum = V.HospNum "
                       "LEFT OUTER JOIN PATIENT_DATA..tbPatient2 P2 ON P2.IDNum = V.IDNum") +
        UserNameJoin(QStringLiteral("V.UserID"), QStringLiteral("U")) + QStringLiteral("WHERE ");
    const SqlCondition census = CensusCondition(QStringLiteral("V"), !inPatients);
    sql += census.sql;
    db::Params params = census.params;
    AddSearch(conn, sql, params, call, 1, QStringLiteral("V"));
    if (byAdmissionDate) {
        sql += QStringLiteral(" AND V.AdmDate >= ? AND V.AdmDate < ?");
        params << QDateTime(DateArg(call, 4), QTime(0, 0)) << QDateTime(DateArg(call, 5).addDays(1), QTime(0, 0));
    }
    sql += QStringLiteral(" ORDER BY M.LastName, M.FirstName, V.AdmDate");
    const Recordset rs = conn.open(sql, params);

    // Columns of the statement above, by position.
    enum
    {
        HospNum,
        IDNum,
        AdmDate,
        DcrDate,
        BillingDate,
        UserID,
        RoomID,
        LastName,
        FirstName,
        MiddleName,
        OkeyER,
        CashBasisRemarks,
        RegisteredBy,
        Cleared,
        Pending
    };
    const QStringList fields{QStringLiteral("HospNum"),
                             QStringLiteral("IDNum"),
                             QStringLiteral("PatientName"),
                             QStringLiteral("AdmDate"),
                             QStringLiteral("DcrDate"),
                             QStringLiteral("BillingDate"),
                             QStringLiteral("CashBasis"),
                             QStringLiteral("CashBasisRemarks"),
                             inPatients ? QStringLiteral("RoomID") : QStringLiteral("NoOfDays"),
                             QStringLiteral("Clearance"),
                             QStringLiteral("RegisteredBy"),
                             QStringLiteral("Pending")};
    QVector<QVariantList> rows;
    rows.reserve(rs.RecordCount());
    for (const QVariantList& row : rs.Rows()) {
        QVariant ninth;
        if (inPatients) {
            ninth = row.at(RoomID).toString();
        } else if (const QDate admitted = DayOf(row.at(AdmDate)); admitted.isValid()) {
            const QDate discharged = DayOf(row.at(DcrDate));
            ninth = admitted.daysTo(discharged.isValid() ? discharged : today);
        }
        const bool cashBasis = !row.at(OkeyER).isNull() && row.at(OkeyER).toDouble() == 0;
        rows.append({row.at(HospNum).toString(),
                     row.at(IDNum).toString(),
                     PatientNameOf(row.at(LastName), row.at(FirstName), row.at(MiddleName)),
                     ListDate(row.at(AdmDate)),
                     ListDate(row.at(DcrDate)),
                     ListDate(row.at(BillingDate)),
                     cashBasis ? 1 : 0,
                     cashBasis ? row.at(CashBasisRemarks).toString() : QString(),
                     ninth,
                     row.at(Cleared).toInt() != 0 ? QStringLiteral("YES") : QStringLiteral("NO"),
                     row.at(RegisteredBy).toString(),
                     row.at(Pending).toInt() != 0 ? QStringLiteral("Y") : QStringLiteral("N")});
    }
    return Recordset(fields, rows);
}

Recordset GetERPatientListNew(Connection& conn, ProcCall& call)
{
    return PatientList(conn, call, false);
}

Recordset GetERPatientListNewByAdmDate(Connection& conn, ProcCall& call)
{
    return PatientList(conn, call, true);
}

// Registered ER visits: "0" the open ones, "1" the earlier (discharged) ones.
Recordset GetERPatientList(Connection& conn, ProcCall& call)
{
    const bool previous = call.Text(1).trimmed() == u"1";
    QString sql = QStringLiteral("SELECT V.HospNum, V.IDNum, V.AdmDate, V.DcrDate, V.BillingDate, "
                                 "M.LastName, M.FirstName, M.MiddleName "
                                 "FROM PATIENT_DATA..tbERMaster E "
                                 "INNER JOIN PATIENT_DATA..tbOutPatient V ON V.IDNum = E.IDNum "
                                 // The names from their own index: without statistics SQLite would
                       // take the key's and read each patient's row besides.
                       "LEFT OUTER JOIN PATIENT_DATA..tbMaster M INDEXED BY ix_tbMaster_ListName "
                       "ON M.HospNum = V.HospNum "
                                 "WHERE ") +
                  NotRevoked(QStringLiteral("V")) + QStringLiteral(" AND V.DcrDate IS ") +
                  (previous ? QStringLiteral("NOT NULL") : QStringLiteral("NULL"));
    db::Params params;
    AddSearch(conn, sql, params, call, 2, QStringLiteral("V"));
    sql += QStringLiteral(" ORDER BY V.AdmDate DESC, V.IDNum");
    const Recordset rs = conn.open(sql, params);

    const QStringList fields{QStringLiteral("Hospital #"),
                             QStringLiteral("Admission #"),
                             QStringLiteral("Patient Name"),
                             QStringLiteral("Admission Date"),
                             QStringLiteral("Discharged Date"),
                             QStringLiteral("Billing Date")};
    QVector<QVariantList> rows;
    rows.reserve(rs.RecordCount());
    for (const QVariantList& row : rs.Rows()) {
        rows.append({row.at(0).toString(),
                     row.at(1).toString(),
                     PatientNameOf(row.at(5), row.at(6), row.at(7)),
                     DateValue(row.at(2)),
                     DateValue(row.at(3)),
                     DateValue(row.at(4))});
    }
    return Recordset(fields, rows);
}

// The patient's dependents: name, then birth date.
Recordset GetMasterDependents(Connection& conn, ProcCall& call)
{
    return conn.open(QStringLiteral("SELECT DependentName, BirthDate FROM PATIENT_DATA..tbMasterDependent "
                                    "WHERE SeqNum = ? ORDER BY DependentID"),
                     {call.Text(0).trimmed()});
}

} // namespace

void RegisterPatientListProcedures()
{
    using db::RegisterProcedure;
    RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_Get_ER_PatientList_New"), GetERPatientListNew, 4);
    RegisterProcedure(
        QStringLiteral("PATIENT_DATA..sp_Get_ER_PatientList_New_by_AdmDate"), GetERPatientListNewByAdmDate, 6);
    RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_Get_ER_PatientList"), GetERPatientList, 5);
    RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_ER_Get_Master_Dependents"), GetMasterDependents, 1);
}

} // namespace suite
