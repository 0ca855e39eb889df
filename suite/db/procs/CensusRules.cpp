/*
 * Builds the SQL fragments and value conversions that the procedures share for shifts, census
 * membership, charges, diagnoses and names. The SQL builders return text to splice into a caller's
 * statement, and the alias arguments are pasted in as they stand, so they must match the names
 * that statement uses. Some fragments work only together: the diagnosis columns need the diagnosis
 * joins, and the user name expressions need an employee row such as UserNameJoin gives. Several
 * rules exist twice, once in C++ and once in SQL, and both forms must change together. The
 * functions that take a connection query the stored settings on each call.
 */
#include "suite/db/procs/CensusRules.h"

#include "text/Convert.h"

#include <algorithm>

namespace suite {

namespace {

// A visit stays on the census for a day after its discharge, while the nurses finish its work.
constexpr int kDaysShownAfterDischarge = 1;

// Three shifts of this length must fill 24 hours; the window and hour arithmetic below rest on
// that.
constexpr int kShiftHours = 8;

// The hours written out in ShiftLabel must agree with what this returns.
int FirstHourOf(ShiftClock clock)
{
    return clock == ShiftClock::Report ? text::kReportDayFirstHour : 7;
}

} // namespace

ShiftWindow ShiftWindowOf(const QDate& day, int shift, ShiftClock clock)
{
    const QDateTime start(day, QTime(FirstHourOf(clock), 0));
    // An unknown shift number gets all three shifts, 24 hours from the clock's first hour.
    if (shift < 1 || shift > 3)
        return {start, start.addSecs(3 * kShiftHours * 3600)};
    // Shift 3 on the launcher's clock starts 16 hours after 7 AM, at 11 PM, and ends 24 hours
    // after it, at 7 AM of the next day.
    return {start.addSecs((shift - 1) * kShiftHours * 3600), start.addSecs(shift * kShiftHours * 3600)};
}

int ShiftAtHour(int hour, ShiftClock clock)
{
    // Adding 24 keeps the remainder from going negative for hours before the first shift: 3 AM on
    // the launcher's clock gives 3 - 7 + 24 = 20, and 20 / 8 + 1 is shift 3.
    const int sinceStart = (hour - FirstHourOf(clock) + 24) % 24;
    return sinceStart / kShiftHours + 1;
}

const QString& ShiftLabel(int shift, ShiftClock clock)
{
    // Static, because the function hands out references to these texts. Row 0 is the report clock,
    // row 1 the launcher's.
    static const QString labels[2][3] = {{QStringLiteral("1st Shift (6:00 AM - 2:00 PM)"),
                                          QStringLiteral("2nd Shift (2:00 PM - 10:00 PM)"),
                                          QStringLiteral("3rd Shift (10:00 PM - 6:00 AM)")},
                                         {QStringLiteral("1st Shift (7:00 AM - 3:00 PM)"),
                                          QStringLiteral("2nd Shift (3:00 PM - 11:00 PM)"),
                                          QStringLiteral("3rd Shift (11:00 PM - 7:00 AM)")}};
    // A shift outside 1 to 3 takes the nearest label, 0 the first and 9 the third, whereas
    // ShiftWindowOf gives such a number the whole day.
    return labels[clock == ShiftClock::Report ? 0 : 1][std::clamp(shift, 1, 3) - 1];
}

DispositionScheme DispositionSchemeOf(db::Connection& conn)
{
    // The column text starts with a comma, so the statement needs a first column of its own; the 1
    // is never read.
    const db::Recordset rs = conn.open(QStringLiteral("SELECT 1") + DispositionSchemeColumns());
    return text::DispositionSchemeOf(rs.Value(QStringLiteral("DispositionSite")),
                                     rs.Value(QStringLiteral("DispositionKeld")));
}

QString DispositionSchemeColumns()
{
    // MAX over no rows gives null, so the statement still returns its row when the setting is
    // absent or not at status '1'.
    return QStringLiteral(", (SELECT MAX(ClientName) FROM PATIENT_DATA..tbHospitalInfo) AS DispositionSite, "
                          "(SELECT MAX(value) FROM STATION..tbNurseSetup WHERE Field = 'ERAdmDcrDisposition' "
                          "AND status = '1') AS DispositionKeld");
}

QString AccountKindOf(const QVariant& account, const QVariant& hospNum, const QVariant& isHmo)
{
    if (!CompanyAccount(account, hospNum))
        return QStringLiteral("P");
    // A null isHmo, from a visit whose company has no row, converts to 0 and so counts as a
    // company.
    return isHmo.toInt() != 0 ? QStringLiteral("H") : QStringLiteral("C");
}

QString AccountKindSql(const QString& visit, const QString& company)
{
    // A missing HospNum becomes blank here and matches no account, since blank accounts were
    // already taken by the first test.
    return QStringLiteral("CASE WHEN TRIM(COALESCE(%1.AccountNum, '')) = '' OR UPPER(TRIM(%1.AccountNum)) = "
                          "UPPER(TRIM(COALESCE(%1.HospNum, ''))) THEN 'P' WHEN COALESCE(%2.IsHMO, 0) <> 0 THEN 'H' "
                          "ELSE 'C' END")
        .arg(visit, company);
}

QString AccountKindText(const QString& kind)
{
    // Any kind other than "H" and "C", an empty one included, reads as personal.
    if (kind == u"H")
        return QStringLiteral("HMO");
    return kind == u"C" ? QStringLiteral("COMPANY") : QStringLiteral("PERSONAL");
}

QString PatientTypeSql(const QString& visit, const QString& er)
{
    // The first branch that holds wins, so a type written on the visit hides even an admission.
    // Without an ER row the classification is null and the visit falls to 'O'.
    return QStringLiteral(
               "CASE WHEN TRIM(COALESCE(%1.PatientType, '')) <> '' THEN UPPER(TRIM(%1.PatientType)) "
               "WHEN UPPER(TRIM(COALESCE(%1.OPDStatus, ''))) = 'A' OR EXISTS (SELECT 1 FROM PATIENT_DATA..tbPatient "
               "pt WHERE pt.OPDIDNum = %1.IDNum) THEN 'I' "
               "WHEN UPPER(TRIM(COALESCE(%2.PatientClassification, ''))) IN ('W', 'P') "
               "THEN UPPER(TRIM(%2.PatientClassification)) ELSE 'O' END")
        .arg(visit, er);
}

SqlCondition CensusCondition(const QString& alias, bool erVisits)
{
    // The condition holds one placeholder, so its parameter must be bound at the place where the
    // text stands in the statement. A visit discharged at 10 AM drops off just after 10 AM of the
    // next day. The parentheses keep the OR together when more conditions follow.
    SqlCondition census{QStringLiteral("(%1.DcrDate IS NULL OR %1.DcrDate >= ?)").arg(alias),
                        {db::EmbeddedNow().addDays(-kDaysShownAfterDischarge)}};
    if (erVisits)
        census.sql += QStringLiteral(" AND ") + NotRevoked(alias);
    return census;
}

QString NotRevoked(const QString& alias)
{
    // The null test is needed because NULL <> 'R' is not true in SQL, which would drop the visits
    // without a status.
    return QStringLiteral("(%1.RecordStatus IS NULL OR %1.RecordStatus <> 'R')").arg(alias);
}

QString ChargeStands(const QString& alias)
{
    return NotRevoked(alias);
}

// A reversal is written as a credit with the amount already negative: a credit takes away
// whichever sign it was written with.
QString SignedAmount(const QString& alias)
{
    return QStringLiteral("CASE WHEN %1.DrCr = 'C' THEN -ABS(%1.Amount) ELSE %1.Amount END").arg(alias);
}

QString SignedQuantity(const QString& alias)
{
    // A credit of 2 and a credit of -2 both give -2; a debit keeps the sign it was written with.
    return QStringLiteral("CASE WHEN %1.DrCr = 'C' THEN -ABS(%1.Quantity) ELSE %1.Quantity END").arg(alias);
}

QString StandingChargeLines(const QString& alias)
{
    QString lines;
    // UNION matches columns by position and takes their names from the first SELECT, so all three
    // SELECTs must keep the same order. UNION ALL keeps two identical charge lines, which a plain
    // UNION would merge into one.
    for (const char* table : {"BILLING..tbBillOPDailyOut", "BILLING..tbBillDailyBill"}) {
        lines += QStringLiteral("SELECT l.TransDate, l.Refnum, l.ItemID, l.Description, ") +
                 SignedQuantity(QStringLiteral("l")) + QStringLiteral(" AS Quantity, ") +
                 SignedAmount(QStringLiteral("l")) +
                 QStringLiteral(" AS Amount, l.UserID, l.IdNum, l.RevenueID FROM ") + QString::fromLatin1(table) +
                 QStringLiteral(" l WHERE ") + ChargeStands(QStringLiteral("l")) + QStringLiteral(" UNION ALL ");
    }
    // The stock card carries its own signs: an issue adds, its reversal and a return take away.
    lines +=
        QStringLiteral("SELECT s.TransDate, s.RefNum, s.ItemID, COALESCE(m.DrugName, s.ItemID), s.Quantity, "
                       "s.Amount, s.UserID, s.IDNum, s.RevenueID FROM INVENTORY..tbInvStockCard s "
                       "LEFT JOIN INVENTORY..tbInvMaster m ON m.ItemID = s.ItemID WHERE COALESCE(s.RefNum, '') <> ''");
    // The trailing blank lets the caller append its WHERE or JOIN directly.
    return QStringLiteral("(") + lines + QStringLiteral(") ") + alias + u' ';
}

QString ErStockLedger()
{
    // The constant null RecordStatus and 'D' let these rows pass NotRevoked and the signed columns
    // unchanged, so a return stored as -50 stays -50. EXISTS tests for the ER row without
    // multiplying the stock lines, as a join to several rows would.
    return QStringLiteral("(SELECT s.TransDate, s.IDNum AS IdNum, s.HospNum, ") + ChargeDepartmentSql(QStringLiteral("s")) +
           QStringLiteral(" AS RevenueID, s.ItemID, COALESCE(m.DrugName, s.ItemID) AS Description, s.Quantity, s.Amount, "
                          "s.RefNum AS Refnum, s.UserID, 'ER' AS StationID, NULL AS RecordStatus, 'D' AS DrCr "
                          "FROM INVENTORY..tbInvStockCard s LEFT JOIN INVENTORY..tbInvMaster m ON m.ItemID = s.ItemID "
                          "WHERE COALESCE(s.RefNum, '') <> '' AND EXISTS (SELECT 1 FROM PATIENT_DATA..tbERMaster e "
                          "WHERE e.IDNum = s.IDNum))");
}

// The unary plus keeps the status out of the index seek: one seek per visit, not one per status,
// since the census polls probe this for every open visit.
QString SentDischargeOrder(const QString& alias)
{
    // The inner alias SDO is fixed, so the visit table of the caller must not carry that name.
    return QStringLiteral("EXISTS (SELECT 1 FROM STATION..tbNurseDischargeNotice SDO WHERE SDO.IDNUM = %1.IDNum "
                          "AND +SDO.RECORDSTATUS IN %2)")
        .arg(alias, QLatin1String(SentOrderStatuses));
}

QString NoticeWaitingForClearance(const QString& alias)
{
    // The two tests are not in parentheses; a caller that combines them with OR or NOT must add
    // its own.
    return QStringLiteral("%1.ClearDate IS NULL AND %1.RECORDSTATUS IN %2").arg(alias, QLatin1String(SentOrderStatuses));
}

QDateTime DateOf(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    return text::ParseDateTime(v.toString()); // the stored form takes its fast path
}

QDate DayOf(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString) {
        // The cast reads the string inside the variant without copying it, which is valid only
        // after the type check above. Text that is not in the stored form falls through to the
        // general parser.
        if (const auto stored = text::ReadStoredDateTime(QStringView(*static_cast<const QString*>(v.constData())).trimmed()))
            return stored->date;
    }
    return DateOf(v).date();
}

QVariant DateValue(const QVariant& v)
{
    const QDateTime at = DateOf(v);
    // An unreadable date becomes a null value rather than an invalid date-time.
    return at.isValid() ? QVariant(at) : QVariant();
}

QString PatientNameOf(const QVariant& last, const QVariant& first, const QVariant& middle)
{
    // A null last name stands for no person, as when a join found no row; a blank one still gives
    // the comma and the first name.
    if (last.isNull())
        return {};
    // Built in one piece: a report's procedure names every one of its rows.
    const QString lastText = last.toString();
    const QString firstText = first.toString();
    const QString middleText = middle.toString();
    // These views point into the three strings above, which must live until the name is built.
    const QStringView l = QStringView(lastText).trimmed();
    const QStringView f = QStringView(firstText).trimmed();
    const QStringView m = QStringView(middleText).trimmed();
    QString name;
    // The 3 covers the comma and blank after the last name and the blank before the middle name.
    name.reserve(l.size() + f.size() + m.size() + 3);
    name.append(l).append(u", ").append(f);
    if (!m.isEmpty())
        name.append(u' ').append(m);
    return name;
}

QString PatientNameSql(const QString& alias)
{
    // The first name goes through COALESCE because joining a null with || would make the whole
    // name null.
    return QStringLiteral("CASE WHEN %1.LastName IS NULL THEN '' ELSE TRIM(%1.LastName) || ', ' || "
                          "TRIM(COALESCE(%1.FirstName, '')) || CASE WHEN TRIM(COALESCE(%1.MiddleName, '')) <> '' "
                          "THEN ' ' || TRIM(%1.MiddleName) ELSE '' END END")
        .arg(alias);
}

QString DoctorNameSql(const QString& alias)
{
    // The outer TRIM drops the blank left over when the first or the middle name is missing.
    const QString given =
        QStringLiteral("TRIM(TRIM(COALESCE(%1.FirstName, '')) || ' ' || TRIM(COALESCE(%1.MiddleName, '')))").arg(alias);
    return QStringLiteral("CASE WHEN TRIM(COALESCE(%1.LastName, '')) = '' AND %2 = '' THEN '' ELSE 'DR. ' || CASE WHEN "
                          "TRIM(COALESCE(%1.LastName, '')) = '' THEN %2 WHEN %2 = '' THEN TRIM(%1.LastName) ELSE "
                          "TRIM(%1.LastName) || ', ' || %2 END END")
        .arg(alias, given);
}

bool FirstDoctorAttends(db::Connection& conn)
{
    const db::Recordset rs = conn.open(QStringLiteral("SELECT 1") + AttendingSettingColumn());
    return text::FirstDoctorAttends(rs.Value(QStringLiteral("AttendingSetting")));
}

QString AttendingSettingColumn()
{
    return QStringLiteral(", (SELECT MAX(value) FROM STATION..tbNurseSetup WHERE Field = 'ERDoc1AttendingDR' "
                          "AND status = '1') AS AttendingSetting");
}

QString AttendingDoctorColumn(db::Connection& conn, const QString& visit)
{
    // The setting is queried on each call, so fetch the column once while building a statement,
    // not for each row.
    return visit + u'.' +
           text::AttendingDoctorOf(QStringLiteral("DoctorID1"), QStringLiteral("DoctorID2"), FirstDoctorAttends(conn));
}

QString VisitDiagnosisJoins(const QString& visit)
{
    // The vdx_ aliases are fixed because VisitDiagnosisCode and the columns name them, so one
    // statement level can take these joins only once. The ICD join comes last, since its condition
    // reads the two joined before it.
    return QStringLiteral(" LEFT JOIN PATIENT_DATA..tbPatientDiagnosis vdx_final ON vdx_final.IDNUM = %1.IDNum "
                          "AND vdx_final.ORDERNUMBER = 1 "
                          "LEFT JOIN PATIENT_DATA..tbOutPatientHistory vdx_er ON vdx_er.IDNum = %1.IDNum "
                          "LEFT JOIN BUILD_FILE..tbicddiagmain vdx_icd ON vdx_icd.code = %2 ")
        .arg(visit, QString::fromLatin1(VisitDiagnosisCode));
}

QString WrittenDiagnosisSql(const QString& history)
{
    // The cast serves only the blank test; the column itself is returned, at its full length.
    return QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM STATION..tbNurseSetup WHERE Field = 'ERWorkingDiagnosis' "
                          "AND value = '1' AND status = '1') "
                          "AND LTRIM(RTRIM(COALESCE(CAST(%1.WorkingDiagnosis AS NVARCHAR(4000)), ''))) <> '' "
                          "THEN %1.WorkingDiagnosis ELSE %1.AdmDiagnosis END")
        .arg(history);
}

QString RecordDiagnosisSql(const QString& history)
{
    // The order is findings, then the working diagnosis where the setting is on, then the
    // admitting one.
    return QStringLiteral("CASE WHEN LTRIM(RTRIM(COALESCE(CAST(%1.Findings AS NVARCHAR(4000)), ''))) <> '' "
                          "THEN %1.Findings ELSE %2 END")
        .arg(history, WrittenDiagnosisSql(history));
}

QString VisitDiagnosisColumns()
{
    return QStringLiteral(", %1 AS DxCode, %2 AS DxDescription, %3 AS DxWritten")
        .arg(QLatin1String(VisitDiagnosisCode), QLatin1String(VisitDiagnosisDescription),
             RecordDiagnosisSql(QStringLiteral("vdx_er")));
}

QString ChartAge(const QVariant& masterAge, const QVariant& birthDate)
{
    const QString stored = masterAge.toString().trimmed();
    if (!stored.isEmpty())
        return stored;
    const QDate birth = DayOf(birthDate);
    const QDate today = db::EmbeddedNow().date();
    if (!birth.isValid())
        return {};
    int years = today.year() - birth.year();
    // Takes off the year whose birthday is still to come: born 20 May 2000, on 19 May 2024 the age
    // is 24 - 1 = 23.
    if (today.month() < birth.month() || (today.month() == birth.month() && today.day() < birth.day()))
        --years;
    // A birth date in the future shows 0 instead of a negative age.
    return QString::number(years < 0 ? 0 : years);
}

namespace {

// The employee's name as the employee-file row `employee` holds it, by text::PersonName: "Last,
// First Middle", a missing part leaving no blank behind; empty without any part.
QString EmployeeNameSql(const QString& employee)
{
    const QString last = QStringLiteral("TRIM(COALESCE(%1.LastName, ''))").arg(employee);
    const QString given =
        QStringLiteral("TRIM(TRIM(COALESCE(%1.FirstName, '')) || ' ' || TRIM(COALESCE(%1.MiddleName, '')))").arg(employee);
    // With both parts blank the first branch returns the blank given name, the empty result that
    // NoEmployeeNameSql tests for.
    return QStringLiteral("CASE WHEN %1 = '' THEN %2 WHEN %2 = '' THEN %1 ELSE %1 || ', ' || %2 END").arg(last, given);
}

// The employee row `employee` names nobody: no such employee, or no part of a name.
QString NoEmployeeNameSql(const QString& employee)
{
    // The OR stands bare, which fits its use directly between WHEN and THEN.
    return QStringLiteral("%1.EmployeeID IS NULL OR (%2) = ''").arg(employee, EmployeeNameSql(employee));
}

} // namespace

QString UserNameSql(const QString& user, const QString& employee)
{
    return QStringLiteral("CASE WHEN %2 THEN %1 ELSE %3 END")
        .arg(user, NoEmployeeNameSql(employee), EmployeeNameSql(employee));
}

QString UserNameJoin(const QString& user, const QString& employee)
{
    // A left join, so that a line whose user has no employee row stays in the result and shows the
    // code.
    return QStringLiteral(" LEFT JOIN PASSWORD..tbPasswordMain %2 ON %2.EmployeeID = %1 ").arg(user, employee);
}

QString SlipUserSql(const QString& user, const QString& employee)
{
    // Code 0123 gives "(0123) Last, First" here and "Last, First (0123)" in EncoderSql.
    return QStringLiteral("CASE WHEN %2 THEN %1 ELSE '(' || TRIM(%1) || ') ' || %3 END")
        .arg(user, NoEmployeeNameSql(employee), EmployeeNameSql(employee));
}

QString EncoderSql(const QString& user, const QString& employee)
{
    return QStringLiteral("CASE WHEN %2 THEN %1 ELSE %3 || ' (' || TRIM(%1) || ')' END")
        .arg(user, NoEmployeeNameSql(employee), EmployeeNameSql(employee));
}

QString ChargeDepartmentSql(const QString& alias)
{
    // Other departments pass through unchanged, and a null one stays null.
    return QStringLiteral("CASE %1.RevenueID WHEN 'PC' THEN 'PH' WHEN 'CC' THEN 'CS' ELSE %1.RevenueID END").arg(alias);
}

} // namespace suite
