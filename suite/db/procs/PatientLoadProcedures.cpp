// Stand-ins of the registration look-up's patient procedures and functions: the other master
// information, the new-patient test, the master patient search, the open-ER test, and the
// unpaid-bill dialog's name, address and override log.
#include "db/Connection.h"
#include "db/Like.h"
#include "db/ProcedureCatalogue.h"
#include "suite/db/procs/CensusRules.h"
#include "suite/db/procs/ProcAreas.h"
#include "text/Address.h"
#include "text/Convert.h"

#include <QDate>
#include <QStringList>

#include <algorithm>

namespace suite {

namespace {

using db::Connection;
using db::ProcCall;
using db::Recordset;

// Whole years from `birth` to `on`, counted on the calendar; empty without a birth date.
QString AgeOn(const QDate& birth, const QDate& on)
{
    if (!birth.isValid() || !on.isValid() || birth > on)
        return QString();
    int years = on.year() - birth.year();
    if (on.month() < birth.month() || (on.month() == birth.month() && on.day() < birth.day()))
        --years;
    return QString::number(years);
}

const char* const kAddressColumns = "M.HouseStreet, M.Barangay, A.Town, A.Province";
const char* const kAddressJoin = " LEFT OUTER JOIN BUILD_FILE..tbCoAddress A ON A.ZipCode = M.ZipCode ";

QString AddressOf(const Recordset& rows)
{
    return text::AddressLine({rows.Text(QStringLiteral("HouseStreet")), rows.Text(QStringLiteral("Barangay")),
                              rows.Text(QStringLiteral("Town")), rows.Text(QStringLiteral("Province"))});
}

// One row of what sp_Update_Other_Master_Info wrote, with the seafarer dates and the
// PhilHealth membership of the second master row; no row without a master record.
Recordset OtherMasterInfo(Connection& conn, ProcCall& call)
{
    return conn.open(QStringLiteral("SELECT M.Mobile AS CellNum, M.Email, M.Household, M.SpouseEmail, "
                                    "M.SpouseEmployer AS SpouseEMPName, M.SpouseEmployerAddress AS SpouseEMPAddress, "
                                    "M.SpouseEmployerTelNo AS SpouseEMPTelNum, M.SpouseEmployerFax AS SpouseEMPFax, "
                                    "M.EmployerFax, M.EmployerEmail, M.Position, M.HMOInsurance AS Insurance, "
                                    "M.SeniorCitizenID, M.EmbarkedDate, M.DisEmbarkedDate, "
                                    "COALESCE(M2.Philhealth, M.PHICCode) AS Philhealth, "
                                    "M.WorkLocation AS EmploymentLocation, M.EmployeeType AS EmploymentType "
                                    "FROM PATIENT_DATA..tbMaster M "
                                    "LEFT OUTER JOIN PATIENT_DATA..tbMaster2 M2 ON M2.HospNum = M.HospNum "
                                    "WHERE M.HospNum = ?"),
                     {call.Text(0).trimmed()});
}

// "N" (an old patient) when the patient had a visit or an admission before that day, not
// counting revoked visits; "Y" otherwise.
Recordset IsNewPatient(Connection& conn, ProcCall& call)
{
    const QDate day = call.Date(0);
    const QString hospNum = call.Text(1).trimmed();
    const Recordset earlier = conn.open(
        QStringLiteral("SELECT 1 FROM PATIENT_DATA..tbOutPatient WHERE HospNum = ? AND date(AdmDate) < ? "
                       "AND COALESCE(RecordStatus, '') <> 'R' "
                       "UNION ALL SELECT 1 FROM PATIENT_DATA..tbPatient WHERE HospNum = ? AND date(AdmDate) < ?"),
        {hospNum, day, hospNum, day});
    return Recordset({QStringLiteral("isNew")}, {{earlier.IsEmpty() ? QStringLiteral("Y") : QStringLiteral("N")}});
}

// The strftime pattern of a birth-date key "yyyy", "yyyy.mm" or "yyyy.mm.dd".
QString KeyPattern(const QString& key)
{
    switch (key.count(u'.')) {
    case 0:
        return QStringLiteral("%Y");
    case 1:
        return QStringLiteral("%Y.%m");
    default:
        return QStringLiteral("%Y.%m.%d");
    }
}

// Patients of the master matching every criterion given: names by their beginning, sex and
// hospital number exactly, the birth-date key, and the age (or ages) on today's date. Empty
// texts and the ages 0 and 0 restrict nothing.
Recordset MasterPatientSearch(Connection& conn, ProcCall& call)
{
    db::Params params;
    QStringList where;
    const char* const names[] = {"M.LastName", "M.FirstName", "M.MiddleName"};
    for (int i = 0; i < 3; ++i) {
        const QString name = call.Text(i).trimmed();
        if (!name.isEmpty())
            where << db::BeginsWithCondition(conn, QString::fromLatin1(names[i]), name, params);
    }
    if (const QString sex = call.Text(3).trimmed(); !sex.isEmpty()) {
        where << QStringLiteral("M.SEX = ?");
        params << sex;
    }
    if (const QString hospNum = call.Text(4).trimmed(); !hospNum.isEmpty()) {
        where << QStringLiteral("M.HospNum = ?");
        params << hospNum;
    }
    if (const QString key = call.Text(5).trimmed(); !key.isEmpty()) {
        where << QStringLiteral("strftime(?, M.BirthDate) = ?");
        params << KeyPattern(key) << key;
    }
    const int age1 = std::abs(static_cast<int>(text::Val(call.Text(6))));
    const int age2 = std::abs(static_cast<int>(text::Val(call.Text(7))));
    const QDate today = db::EmbeddedNow().date();
    if (age1 != 0 || age2 != 0) {
        const int youngest = std::min(age1, age2);
        const int oldest = std::max(age1, age2);
        // Born after the day `oldest + 1` years ago and on or before the day `youngest` years ago.
        where << QStringLiteral("date(M.BirthDate) > ? AND date(M.BirthDate) <= ?");
        params << today.addYears(-(oldest + 1)) << today.addYears(-youngest);
    }
    const QString sql = QStringLiteral("SELECT M.LastName, M.FirstName, M.MiddleName, M.HospNum, M.BirthDate, ") +
                        QString::fromLatin1(kAddressColumns) + QStringLiteral(" FROM PATIENT_DATA..tbMaster M") +
                        QString::fromLatin1(kAddressJoin) +
                        (where.isEmpty() ? QString() : QStringLiteral("WHERE ") + where.join(QStringLiteral(" AND "))) +
                        QStringLiteral(" ORDER BY M.LastName, M.FirstName, M.MiddleName, M.HospNum");
    Recordset found = conn.open(sql, params);
    QVector<QVariantList> rows;
    for (found.MoveFirst(); !found.Eof(); found.MoveNext()) {
        const QDate birth = text::ParseDateTime(found.Text(QStringLiteral("BirthDate"))).date();
        rows.push_back({found.Text(QStringLiteral("LastName")), found.Text(QStringLiteral("FirstName")),
                        found.Text(QStringLiteral("MiddleName")), found.Text(QStringLiteral("HospNum")),
                        birth.isValid() ? birth.toString(QStringLiteral("MM/dd/yyyy")) : QString(), AgeOn(birth, today),
                        AddressOf(found)});
    }
    return Recordset({QStringLiteral("Last Name"), QStringLiteral("First Name"), QStringLiteral("Middle Name"),
                      QStringLiteral("Hosp. No."), QStringLiteral("Birth Date"), QStringLiteral("Age"),
                      QStringLiteral("Address")},
                     rows);
}

// A row when the patient has an ER registration whose visit is neither discharged nor revoked.
Recordset ERCheckPatient(Connection& conn, ProcCall& call)
{
    return conn.open(QStringLiteral("SELECT E.IDNum FROM PATIENT_DATA..tbERMaster E "
                                    "JOIN PATIENT_DATA..tbOutPatient P ON P.IDNum = E.IDNum "
                                    "WHERE E.HospNum = ? AND P.DcrDate IS NULL "
                                    "AND COALESCE(P.RecordStatus, '') <> 'R'"),
                     {call.Text(0).trimmed()});
}

Recordset PatientName(Connection& conn, ProcCall& call)
{
    const Recordset rows = conn.open(
        QStringLiteral("SELECT LastName, FirstName, MiddleName FROM PATIENT_DATA..tbMaster WHERE HospNum = ?"),
        {call.Text(0).trimmed()});
    QVariant name;
    if (!rows.IsEmpty()) {
        name = (rows.Text(QStringLiteral("LastName")).trimmed() + QStringLiteral(", ") +
                rows.Text(QStringLiteral("FirstName")).trimmed() + u' ' +
                rows.Text(QStringLiteral("MiddleName")).trimmed())
                   .trimmed();
    }
    return Recordset({QStringLiteral("PxName")}, {{name}});
}

Recordset CompleteAddress(Connection& conn, ProcCall& call)
{
    const Recordset rows = conn.open(QStringLiteral("SELECT ") + QString::fromLatin1(kAddressColumns) +
                                         QStringLiteral(" FROM PATIENT_DATA..tbMaster M") +
                                         QString::fromLatin1(kAddressJoin) + QStringLiteral("WHERE M.HospNum = ?"),
                                     {call.Text(0).trimmed()});
    return Recordset({QStringLiteral("PxAddress")}, {{rows.IsEmpty() ? QVariant() : QVariant(AddressOf(rows))}});
}

// Who let a patient with unpaid old accounts register, and when.
Recordset SaveAdmitWithBalanceLogs(Connection& conn, ProcCall& call)
{
    conn.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbAdmitWithBalanceLogs (HospNum, UserID, TransDate) "
                                "VALUES (?, ?, ?)"),
                 {call.Text(0).trimmed(), call.Text(1).trimmed(), db::EmbeddedNow()});
    return {};
}

// The patient's accounts with an unpaid balance: (hospital number, "true" for open accounts too,
// one visit number or empty for all). Revoked visits are no accounts.
Recordset PatientUnpaidAccounts(Connection& conn, ProcCall& call)
{
    const QString sql =
        QStringLiteral("SELECT v.IDNum, v.AccountKind, v.AdmDate, v.DcrDate, SUM(") + SignedAmount(QStringLiteral("b")) +
        QStringLiteral(") AS Balance FROM (SELECT IDNum, HospNum, AdmDate, DcrDate, 'ER/OUT-PATIENT' AS AccountKind "
                       "FROM PATIENT_DATA..tbOutPatient O WHERE ") +
        NotRevoked(QStringLiteral("O")) +
        QStringLiteral(" UNION ALL SELECT IDNum, HospNum, AdmDate, DcrDate, 'IN-PATIENT' AS AccountKind FROM "
                       "PATIENT_DATA..tbPatient) v JOIN (SELECT IdNum, Amount, DrCr, RecordStatus FROM "
                       "BILLING..tbBillOPDailyOut UNION ALL SELECT IdNum, Amount, DrCr, RecordStatus FROM "
                       "BILLING..tbBillDailyBill) b ON b.IdNum = v.IDNum WHERE ") +
        ChargeStands(QStringLiteral("b")) +
        QStringLiteral(" AND v.HospNum = ? AND (? = 'true' OR v.DcrDate IS NOT NULL) AND (? = '' OR v.IDNum = ?) "
                       "GROUP BY v.IDNum, v.AccountKind, v.AdmDate, v.DcrDate HAVING SUM(") +
        SignedAmount(QStringLiteral("b")) + QStringLiteral(") > 0 ORDER BY v.AdmDate, v.IDNum");
    const QString visit = call.Text(2).trimmed();
    return conn.open(sql, {call.Text(0).trimmed(), call.Text(1).trimmed(), visit, visit});
}

} // namespace

void RegisterPatientLoadProcedures()
{
    db::RegisterProcedure(QStringLiteral("Patient_data..sp_Get_Other_Master_Info"), OtherMasterInfo, 1);
    db::RegisterProcedure(QStringLiteral("STATION..fn_isNewPatient"), IsNewPatient, 2);
    db::RegisterProcedure(QStringLiteral("Patient_Data..sp_Adm_MasterPatientSearch"), MasterPatientSearch, 8);
    db::RegisterProcedure(QStringLiteral("Patient_data..sp_ER_CheckPatient"), ERCheckPatient, 1);
    db::RegisterProcedure(QStringLiteral("Patient_data..fn_GetPatientName"), PatientName, 1);
    db::RegisterProcedure(QStringLiteral("Patient_Data..fn_GetCompleteAddress"), CompleteAddress, 1);
    db::RegisterProcedure(QStringLiteral("Patient_data..sp_Adm_SaveAdmitWithBalanceLogs"), SaveAdmitWithBalanceLogs, 2);
    db::RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_Adm_PatientUnpaidAccounts"), PatientUnpaidAccounts, 3);
}

} // namespace suite
