// Stand-ins of the receivable search: discharged accounts by last name, hospital number or
// visit number, and the cash-basis mark of a visit.
#include "db/Connection.h"
#include "db/Like.h"
#include "db/ProcedureCatalogue.h"
#include "suite/db/procs/LookupsRows.h"
#include "suite/db/procs/ProcAreas.h"

namespace suite {

namespace {

using db::Connection;
using db::ProcCall;
using db::Recordset;

// A date column as the server hands it over: the stored date and time, empty for none.
QString ReceivableDate(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

// Kind "A" admissions, "O" ER and out-patient visits, discharged ones only (billing takes late
// charges until the bill is invoiced); the boxes filter by a last-name prefix, the hospital
// number and the visit number, empty ones filtering nothing.
Recordset GetRecievableERPatient(Connection& conn, ProcCall& call)
{
    const bool admissions = call.Text(0).trimmed().compare(QStringLiteral("A"), Qt::CaseInsensitive) == 0;
    const QString table = admissions ? QStringLiteral("PATIENT_DATA..tbPatient") : QStringLiteral("PATIENT_DATA..tbOutPatient");
    QString sql = QStringLiteral("SELECT V.HospNum, V.IDNum, M.LastName, M.FirstName, M.MiddleName, V.AdmDate, "
                                 "V.DcrDate, V.BillingDate FROM ") +
                  table +
                  QStringLiteral(" V INNER JOIN PATIENT_DATA..tbMaster M ON M.HospNum = V.HospNum "
                                 "WHERE V.DcrDate IS NOT NULL");
    db::Params params;
    if (const QString last = call.Text(1); !last.isEmpty())
        sql += QStringLiteral(" AND ") + db::BeginsWithCondition(conn, QStringLiteral("M.LastName"), last, params);
    if (const QString hosp = call.Text(2); !hosp.isEmpty()) {
        sql += QStringLiteral(" AND V.HospNum = ?");
        params << hosp;
    }
    if (const QString idNum = call.Text(3); !idNum.isEmpty()) {
        sql += QStringLiteral(" AND V.IDNum = ?");
        params << idNum;
    }
    sql += QStringLiteral(" ORDER BY M.LastName, M.FirstName, M.MiddleName, V.AdmDate DESC");
    Recordset found = conn.open(sql, params);
    QVector<QVariantList> rows;
    rows.reserve(found.RecordCount());
    // The columns by their place in the statement above.
    const auto text = [](const QVariantList& row, int i) { return row.at(i).isNull() ? QString() : row.at(i).toString(); };
    for (const QVariantList& row : found.Rows()) {
        const QString name =
            text(row, 2).trimmed() + QStringLiteral(", ") + text(row, 3).trimmed() + u' ' + text(row, 4).trimmed();
        rows.append({text(row, 0), text(row, 1), name, ReceivableDate(row.at(5)), ReceivableDate(row.at(6)),
                     ReceivableDate(row.at(7))});
    }
    return Rows({QStringLiteral("Hospital #"), QStringLiteral("Admission #"), QStringLiteral("Patient Name"),
                 QStringLiteral("Admission Date"), QStringLiteral("Discharged Date"), QStringLiteral("Billing Date")},
                rows);
}

// A row when the visit's charges are on cash basis (its ER clearance not given).
Recordset CheckPatientIfCashBasis(Connection& conn, ProcCall& call)
{
    return conn.open(QStringLiteral("SELECT IDNum FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ? AND OkeyER = 0"),
                     {call.Text(0).trimmed()});
}

} // namespace

void RegisterReceivableProcedures()
{
    db::RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_Get_Recievable_ERPatient"), GetRecievableERPatient, 4);
    db::RegisterProcedure(QStringLiteral("Station..sp_Nurse_Check_Patient_If_CashBasis"), CheckPatientIfCashBasis, 2);
}

} // namespace suite
