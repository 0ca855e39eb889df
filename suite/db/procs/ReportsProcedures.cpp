// Stand-ins of the procedures that report files read their rows from.
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/ProcedureCatalogue.h"
#include "suite/db/procs/CensusRules.h"
#include "suite/db/procs/ProcAreas.h"
#include "text/Convert.h"

#include <QDate>

namespace suite {

namespace {

using db::Connection;
using db::ProcCall;
using db::Recordset;

// The hour of a stored "yyyy-MM-dd HH:mm:ss", read from its text: parsing each of thousands of
// rows into a local date-time would look the time zone up for every one.
int HourOf(const QVariant& stored)
{
    const QString s = stored.toString();
    if (const auto at = text::ReadStoredDateTime(s))
        return at->time.hour();
    return text::ParseDateTime(s).time().hour();
}

// The census launcher's label of the shift of `hour`, for company and HMO patients marked so.
// One shared text per label: thousands of rows carry three or six labels, and the report's group
// sort finds two rows of one label equal without comparing their letters.
const QString& CensusShiftLabel(int hour, bool company)
{
    static const QString companyLabels[3] = {
        ShiftLabel(1, ShiftClock::CensusLauncher) + QStringLiteral(" - Company/HMO"),
        ShiftLabel(2, ShiftClock::CensusLauncher) + QStringLiteral(" - Company/HMO"),
        ShiftLabel(3, ShiftClock::CensusLauncher) + QStringLiteral(" - Company/HMO")};
    const int shift = ShiftAtHour(hour, ShiftClock::CensusLauncher);
    return company ? companyLabels[shift - 1] : ShiftLabel(shift, ShiftClock::CensusLauncher);
}

// The ER visits registered and those discharged in a period of whole days (both ends
// included), revoked visits left out: one row per movement, admissions first, each by its date.
Recordset SummaryOfAdmAndDcr(Connection& conn, ProcCall& call)
{
    const QDate from = call.Date(0);
    const QDate to = call.Date(1);
    if (!from.isValid() || !to.isValid())
        throw db::DbError(QStringLiteral("STATION..sp_ER_SummaryOfAdmAndDcr: the period's dates are not valid."));
    const QDate end = to.addDays(1);
    const QString columns =
        QStringLiteral("e.ERNum, o.IDNum, o.HospNum, m.LastName, m.FirstName, m.MiddleName, o.AdmDate, o.DcrDate "
                       "FROM PATIENT_DATA..tbOutPatient o "
                       "INNER JOIN PATIENT_DATA..tbERMaster e ON e.IDNum = o.IDNum "
                       "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum ");
    return conn.open(QStringLiteral("SELECT 'ADMISSIONS' AS Movement, o.AdmDate AS MovedOn, ") + columns +
                         QStringLiteral("WHERE o.AdmDate >= ? AND o.AdmDate < ? AND ") +
                         NotRevoked(QStringLiteral("o")) +
                         QStringLiteral(" UNION ALL SELECT 'DISCHARGES' AS Movement, o.DcrDate AS MovedOn, ") +
                         columns + QStringLiteral("WHERE o.DcrDate >= ? AND o.DcrDate < ? AND ") +
                         NotRevoked(QStringLiteral("o")) + QStringLiteral(" ORDER BY 1, 2"),
                     {from, end, from, end});
}

// Census of the ER visits registered on a day, by shift. Shift codes: "1" to "3" one shift,
// "4" all; "5" to "8" the same for patients on a company or HMO account. Any other code
// (none chosen) gives every patient of the day.
Recordset CensusByShift(Connection& conn, ProcCall& call)
{
    QDate day = call.Arg(0).typeId() == QMetaType::QDate ? call.Arg(0).toDate() : text::ParseDate(call.Text(0));
    if (!day.isValid())
        day = text::ParseDateTime(call.Text(0)).date();
    const QString code = call.Text(1).trimmed();
    const int n = code.size() == 1 && code.at(0) >= u'1' && code.at(0) <= u'8' ? code.toInt() : 0;
    const bool companyOnly = n >= 5;
    const ShiftWindow window = ShiftWindowOf(day, n == 0 ? 4 : (n - 1) % 4 + 1, ShiftClock::CensusLauncher);

    const Recordset visits =
        conn.open(QStringLiteral("SELECT e.ERNum, o.IDNum, o.HospNum, o.AccountNum, o.AdmDate, o.DcrDate, "
                                 "m.LastName, m.FirstName, m.MiddleName, m.SEX, c.Company "
                                 "FROM PATIENT_DATA..tbOutPatient o "
                                 "INNER JOIN PATIENT_DATA..tbERMaster e ON e.IDNum = o.IDNum "
                                 "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum "
                                 "LEFT JOIN BUILD_FILE..tbCoCompany c ON c.AccountNum = o.AccountNum "
                                 "WHERE o.AdmDate >= ? AND o.AdmDate < ? AND ") +
                      NotRevoked(QStringLiteral("o")) + QStringLiteral(" ORDER BY o.AdmDate, o.IDNum"),
                  {window.from, window.to});

    const QStringList fields{QStringLiteral("Shift"),
                             QStringLiteral("ERNum"),
                             QStringLiteral("IDNum"),
                             QStringLiteral("HospNum"),
                             QStringLiteral("PatientName"),
                             QStringLiteral("Sex"),
                             QStringLiteral("AdmDate"),
                             QStringLiteral("Account"),
                             QStringLiteral("DcrDate")};
    QVector<QVariantList> rows;
    rows.reserve(visits.RecordCount());
    const int fErNum = visits.FieldIndex(QStringLiteral("ERNum"));
    const int fIdNum = visits.FieldIndex(QStringLiteral("IDNum"));
    const int fHospNum = visits.FieldIndex(QStringLiteral("HospNum"));
    const int fAccount = visits.FieldIndex(QStringLiteral("AccountNum"));
    const int fAdm = visits.FieldIndex(QStringLiteral("AdmDate"));
    const int fDcr = visits.FieldIndex(QStringLiteral("DcrDate"));
    const int fLast = visits.FieldIndex(QStringLiteral("LastName"));
    const int fFirst = visits.FieldIndex(QStringLiteral("FirstName"));
    const int fMiddle = visits.FieldIndex(QStringLiteral("MiddleName"));
    const int fSex = visits.FieldIndex(QStringLiteral("SEX"));
    const int fCompany = visits.FieldIndex(QStringLiteral("Company"));
    for (const QVariantList& v : visits.Rows()) {
        if (companyOnly && !CompanyAccount(v.at(fAccount), v.at(fHospNum)))
            continue;
        QString name = v.at(fLast).toString().trimmed();
        const QString first = (v.at(fFirst).toString().trimmed() + u' ' + v.at(fMiddle).toString().trimmed()).trimmed();
        if (!first.isEmpty())
            name += QStringLiteral(", ") + first;
        rows.push_back({CensusShiftLabel(HourOf(v.at(fAdm)), companyOnly),
                        v.at(fErNum),
                        v.at(fIdNum),
                        v.at(fHospNum),
                        name,
                        v.at(fSex),
                        v.at(fAdm),
                        AccountLabel(v.at(fAccount), v.at(fHospNum), v.at(fCompany)),
                        v.at(fDcr)});
    }
    return Recordset(fields, std::move(rows));
}

} // namespace

void RegisterReportsProcedures()
{
    db::RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_ER_CensusByShift"), CensusByShift, 2);
    db::RegisterProcedure(QStringLiteral("STATION..sp_ER_SummaryOfAdmAndDcr"), SummaryOfAdmAndDcr, 2);
}

} // namespace suite
