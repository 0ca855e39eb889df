// Stand-ins of the ER census procedures: the patient list of the ER and the registered ER visits.
#include "suite/db/procs/ProcAreas.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/ProcedureCatalogue.h"
#include "text/Convert.h"

namespace suite {

namespace {

using db::Connection;
using db::ProcCall;
using db::Recordset;

// A visit stays on the census for a day after its discharge, while the nurses finish its work.
constexpr int kDaysShownAfterDischarge = 1;

// Typed text as plain data in a LIKE pattern: the pattern characters lose their meaning.
QString LikePrefix(const QString& typed)
{
    QString pattern;
    for (const QChar ch : typed) {
        if (ch == u'!' || ch == u'%' || ch == u'_')
            pattern += u'!';
        pattern += ch;
    }
    return pattern + u'%';
}

// The search boxes: a last-name prefix, exact numbers; empty ones filter nothing.
void AddSearch(QString& where, db::Params& params, const ProcCall& call, int first, const QString& visitTable)
{
    if (const QString last = call.Text(first); !last.isEmpty()) {
        where += QStringLiteral(" AND M.LastName LIKE ? ESCAPE '!'");
        params << LikePrefix(last);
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
    const QVariant v = call.Arg(i);
    QDate date;
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        date = v.toDate();
    else
        date = text::ParseDate(v.toString().trimmed());
    if (!date.isValid())
        throw db::DbError(QStringLiteral("Conversion failed when converting date and/or time from character string."));
    return date;
}

QVariant DateValue(const Recordset& rs, const QString& field)
{
    const QDateTime at = rs.DateTime(field);
    return at.isValid() ? QVariant(at) : QVariant();
}

QString NameOf(const Recordset& rs, const QString& last, const QString& first, const QString& middle)
{
    if (rs.IsNull(last))
        return {};
    QString name = rs.Text(last).trimmed() + QStringLiteral(", ") + rs.Text(first).trimmed();
    if (!middle.isEmpty() && !rs.Text(middle).trimmed().isEmpty())
        name += u' ' + rs.Text(middle).trimmed();
    return name;
}

// The ER census of one kind: "A" admissions, any other kind out-patient and ER visits. Fields
// by position: hospital number, visit number, name, admission, discharge and billing dates,
// cash-basis flag and remark, days in the ER (admissions: the room), clearance, registered by,
// pending-requests flag.
Recordset PatientList(Connection& conn, const ProcCall& call, bool byAdmissionDate)
{
    const bool inPatients = call.Text(0).trimmed().compare(u"A", Qt::CaseInsensitive) == 0;
    const QString visits = inPatients ? QStringLiteral("PATIENT_DATA..tbPatient") : QStringLiteral("PATIENT_DATA..tbOutPatient");
    const QDateTime now = db::EmbeddedNow();

    QString sql = QStringLiteral(
                      "SELECT V.HospNum, V.IDNum, V.AdmDate, V.DcrDate, V.BillingDate, V.UserID, V.RoomID, "
                      "M.LastName, M.FirstName, M.MiddleName, P2.OkeyER, P2.CashBasisRemarks, "
                      "U.LastName AS UserLastName, U.FirstName AS UserFirstName, "
                      "CASE WHEN EXISTS (SELECT 1 FROM STATION..tbNurseDischargeNotice N WHERE N.IDNUM = V.IDNum "
                      "AND N.ClearDate IS NOT NULL AND COALESCE(N.RECORDSTATUS, '') <> 'R') THEN 1 ELSE 0 END AS Cleared, "
                      "CASE WHEN EXISTS (SELECT 1 FROM STATION..tbNurseCommunicationFile R WHERE R.IDNum = V.IDNum "
                      "AND COALESCE(TRIM(R.RecordStatus), '') = '') THEN 1 ELSE 0 END AS Pending "
                      "FROM ") +
                  visits +
                  QStringLiteral(" V "
                                 "LEFT OUTER JOIN PATIENT_DATA..tbMaster M ON M.HospNum = V.HospNum "
                                 "LEFT OUTER JOIN PATIENT_DATA..tbPatient2 P2 ON P2.IDNum = V.IDNum "
                                 "LEFT OUTER JOIN PASSWORD..tbPasswordMain U ON U.EmployeeID = V.UserID "
                                 "WHERE (V.DcrDate IS NULL OR V.DcrDate >= ?)");
    db::Params params{now.addDays(-kDaysShownAfterDischarge)};
    if (!inPatients)
        sql += QStringLiteral(" AND COALESCE(V.RecordStatus, '') <> 'R'");
    AddSearch(sql, params, call, 1, QStringLiteral("V"));
    if (byAdmissionDate) {
        sql += QStringLiteral(" AND V.AdmDate >= ? AND V.AdmDate < ?");
        params << QDateTime(DateArg(call, 4), QTime(0, 0)) << QDateTime(DateArg(call, 5).addDays(1), QTime(0, 0));
    }
    sql += QStringLiteral(" ORDER BY M.LastName, M.FirstName, V.AdmDate");
    Recordset rs = conn.open(sql, params);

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
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const QDateTime admitted = rs.DateTime(QStringLiteral("AdmDate"));
        const QDateTime discharged = rs.DateTime(QStringLiteral("DcrDate"));
        QVariant ninth;
        if (inPatients)
            ninth = rs.Text(QStringLiteral("RoomID"));
        else if (admitted.isValid())
            ninth = admitted.date().daysTo((discharged.isValid() ? discharged : now).date());
        const bool cashBasis = !rs.IsNull(QStringLiteral("OkeyER")) && rs.Number(QStringLiteral("OkeyER")) == 0;
        QString registeredBy = NameOf(rs, QStringLiteral("UserLastName"), QStringLiteral("UserFirstName"), QString());
        if (registeredBy.isEmpty())
            registeredBy = rs.Text(QStringLiteral("UserID"));
        rows.append({rs.Text(QStringLiteral("HospNum")),
                     rs.Text(QStringLiteral("IDNum")),
                     NameOf(rs, QStringLiteral("LastName"), QStringLiteral("FirstName"), QStringLiteral("MiddleName")),
                     DateValue(rs, QStringLiteral("AdmDate")),
                     DateValue(rs, QStringLiteral("DcrDate")),
                     DateValue(rs, QStringLiteral("BillingDate")),
                     cashBasis ? 1 : 0,
                     cashBasis ? rs.Text(QStringLiteral("CashBasisRemarks")) : QString(),
                     ninth,
                     rs.Flag(QStringLiteral("Cleared")) ? QStringLiteral("YES") : QStringLiteral("NO"),
                     registeredBy,
                     rs.Flag(QStringLiteral("Pending")) ? QStringLiteral("Y") : QStringLiteral("N")});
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
                                 "LEFT OUTER JOIN PATIENT_DATA..tbMaster M ON M.HospNum = V.HospNum "
                                 "WHERE COALESCE(V.RecordStatus, '') <> 'R' AND V.DcrDate IS ") +
                  (previous ? QStringLiteral("NOT NULL") : QStringLiteral("NULL"));
    db::Params params;
    AddSearch(sql, params, call, 2, QStringLiteral("V"));
    sql += QStringLiteral(" ORDER BY V.AdmDate DESC, V.IDNum");
    Recordset rs = conn.open(sql, params);

    const QStringList fields{QStringLiteral("Hospital #"),
                             QStringLiteral("Admission #"),
                             QStringLiteral("Patient Name"),
                             QStringLiteral("Admission Date"),
                             QStringLiteral("Discharged Date"),
                             QStringLiteral("Billing Date")};
    QVector<QVariantList> rows;
    rows.reserve(rs.RecordCount());
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        rows.append({rs.Text(QStringLiteral("HospNum")),
                     rs.Text(QStringLiteral("IDNum")),
                     NameOf(rs, QStringLiteral("LastName"), QStringLiteral("FirstName"), QStringLiteral("MiddleName")),
                     DateValue(rs, QStringLiteral("AdmDate")),
                     DateValue(rs, QStringLiteral("DcrDate")),
                     DateValue(rs, QStringLiteral("BillingDate"))});
    }
    return Recordset(fields, rows);
}

} // namespace

void RegisterPatientListProcedures()
{
    using db::RegisterProcedure;
    RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_Get_ER_PatientList_New"), GetERPatientListNew, 4);
    RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_Get_ER_PatientList_New_by_AdmDate"), GetERPatientListNewByAdmDate, 6);
    RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_Get_ER_PatientList"), GetERPatientList, 5);
}

} // namespace suite
