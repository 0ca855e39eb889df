/*
 * Describes, for each report page, which printed columns and captions to expect and the SQL that
 * reads the stored value behind each one; no statement is run here. ReportListPrints gathers the
 * descriptions from the builders below. Most builders join "SELECT ", a column fragment and a
 * shared FROM ... WHERE tail, so a fragment may use only the table aliases of its tail. In those
 * tails "?" stands for the line's or page's key, kGroup for the line's group heading and Given for
 * a parameter of the report. A list without a line key is read in row order, so its ORDER BY must
 * follow the printed order.
 */
#pragma once

// What the lists of the report menus print on each line: the line's own visit (by the number its
// "Visit No." column prints) read from the visit's stored rows, column by column, through the one
// rule each value has (the disposition, the diagnosis, the account, the doctor, a person's name).
// The reports run at the demo's site and at the sites that have rows of their own.
#include "shell/reports/WindowPrintValues.h"

#include <initializer_list>
#include <tuple>
#include <utility>

namespace window_prints {

// A fact of an ER visit that a list prints.
enum class VisitFact
{
    // An OPD visit has no tbERMaster row, so this fact, ReferredTo and WaitMinutes come back NULL
    // for it. Kind turns that same absence into "OPD". Facts read from tbOutPatient and tbMaster
    // do not depend on that row.
    ERNum,
    HospNum,
    Name,
    Sex,
    Age,        // at registration
    // Registered, TimeIn and Day read the same stored column, o.AdmDate, and differ only in their
    // form. VisitList pairs headings by fact and not by column, so a list grouped by Day beside a
    // Registered column gets no alike pair.
    Registered, // date and time
    TimeIn,     // the time of registration
    Day,        // the day of registration
    Discharged,
    DischargeDay,
    Disposition,
    Diagnosis,
    DiagnosisCode, // the code the diagnosis rule picks
    Service,
    Doctor, // the first doctor, by the doctor rule
    Account,
    Address,
    Complaint,
    LOA,
    Approval,
    ReferredTo,
    ERCharges,  // the charges the ER posted that stand
    AdmittedAs, // the admission that came from the visit
    Kind,       // "ER" for a visit registered in the ER, else "OPD"
    Shift,      // the report's shift of its registration
    AdmissionType,
    NewOld,
    AgeGroup, // the statistics' age group of the age at registration
    Package,  // the package's name, else its code
    LauncherShift, // the census by shift's own shift of the registration
    Movement,      // the line's group when the visit came in ("ADMISSIONS") or left ("DISCHARGES") in the period
    Town,     // of the patient's address, "UNKNOWN" without one
    Province,
    StayHours, // from registration to discharge
    StayDays,
    WaitMinutes, // from arrival to being seen
};

// A visit's stored rows, by its number.
inline const QString kVisitRow = QStringLiteral(
    " FROM PATIENT_DATA..tbOutPatient o LEFT JOIN PATIENT_DATA..tbERMaster e ON e.IDNum = o.IDNum "
    "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum "
    "LEFT JOIN PATIENT_DATA..tbOutPatientHistory h ON h.IDNum = o.IDNum "
    "LEFT JOIN BUILD_FILE..tbcoservice s ON s.ServiceID = o.ServiceID1 "
    "LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = o.DoctorID1 "
    "LEFT JOIN BUILD_FILE..tbCoCompany c ON c.AccountNum = o.AccountNum "
    "LEFT JOIN BUILD_FILE..tbCoAddress a ON a.ZipCode = m.ZipCode "
    "LEFT JOIN BUILD_FILE..tbCoAdmissionType t ON t.AdmissionTypeID = o.AdmType "
    "LEFT JOIN PATIENT_DATA..tbPatientDiagnosis pd ON pd.IDNUM = o.IDNum AND pd.ORDERNUMBER = 1 "
    "LEFT JOIN BUILD_FILE..tbicddiagmain fdx ON fdx.code = TRIM(pd.DIAGNOSISID) "
    "LEFT JOIN BUILD_FILE..tbicddiagmain rdx ON rdx.code = TRIM(h.Diagnosis1) WHERE o.IDNum = ?");

// The seconds from a visit's registration to its discharge.
inline const QString kStaySeconds = QStringLiteral(
    "(CAST(strftime('%s', o.DcrDate) AS INTEGER) - CAST(strftime('%s', o.AdmDate) AS INTEGER))");

// The diagnosis rule's columns of the visit, for Form::Diagnosis*.
inline QString VisitDiagnosisParts()
{
    // The form takes these columns by position: the coded diagnosis and its description, the
    // history's code and its description, then the written diagnosis. A statement that uses this
    // fragment needs the aliases pd, fdx, h and rdx, which both kVisitRow and ERVisitsBetween
    // join.
    return QStringLiteral("pd.DIAGNOSISID, fdx.Description, h.Diagnosis1, rdx.Description, ") +
           suite::WrittenDiagnosisSql(QStringLiteral("h"));
}

// What a list prints of the fact: the columns of the visit's rows and their form.
inline std::pair<QString, Form> VisitFactColumns(VisitFact fact)
{
    using F = VisitFact;
    // The switch has no default, so a compiler that checks enum switches can point at a fact added
    // to VisitFact without its columns here.
    switch (fact) {
    case F::ERNum:
        return {QStringLiteral("e.ERNum"), Form::Text};
    case F::HospNum:
        return {QStringLiteral("o.HospNum"), Form::Text};
    case F::Name:
        return {QStringLiteral("m.LastName, m.FirstName, m.MiddleName"), Form::Person};
    case F::Sex:
        return {QStringLiteral("m.SEX"), Form::Text};
    // The two columns are the birth date and the day the age is counted at. Passing the
    // registration keeps the age fixed however late the list is printed; ConfinedPX.RPT passes the
    // current time in the second place instead.
    case F::Age:
        return {QStringLiteral("m.BirthDate, o.AdmDate"), Form::Years};
    case F::Registered:
        return {QStringLiteral("o.AdmDate"), Form::DateTime};
    case F::TimeIn:
        return {QStringLiteral("o.AdmDate"), Form::Time};
    case F::Day:
        return {QStringLiteral("o.AdmDate"), Form::Date};
    case F::Discharged:
        return {QStringLiteral("o.DcrDate"), Form::DateTime};
    case F::DischargeDay:
        return {QStringLiteral("o.DcrDate"), Form::Date};
    // The form reads the letter, the discharge date, the site's scheme columns and the closing
    // literal in this order. ReportDoctor.RPT and SummaryEROPDPatients.RPT repeat the same run of
    // columns, so a change to the order has to be made in all three places.
    case F::Disposition:
        return {QStringLiteral("o.OPDStatus, o.DcrDate") + suite::DispositionSchemeColumns() + QStringLiteral(", ''"),
                Form::Disposition};
    case F::Diagnosis:
        return {VisitDiagnosisParts(), Form::ListDiagnosis};
    // The coded diagnosis comes first and the history's code is used only when it is missing or
    // blank. NULLIF turns a blank code into NULL, because COALESCE alone would stop at the blank
    // text.
    case F::DiagnosisCode:
        return {QStringLiteral("COALESCE(NULLIF(TRIM(pd.DIAGNOSISID), ''), TRIM(h.Diagnosis1))"), Form::Text};
    case F::Service:
        return {QStringLiteral("s.Service"), Form::Text};
    case F::Doctor:
        return {QStringLiteral("d.LastName, d.FirstName, d.MiddleName"), Form::Doctor};
    // The hospital number travels with the account number because an account equal to the
    // patient's own hospital number is a personal one, as the monthly census and the DOH figures
    // spell out in their SQL.
    case F::Account:
        return {QStringLiteral("o.AccountNum, o.HospNum, c.Company"), Form::Account};
    case F::Address:
        return {QStringLiteral("m.HouseStreet, m.Barangay, a.Town, a.Province"), Form::Address};
    case F::Complaint:
        return {QStringLiteral("h.ChiefComplaints"), Form::Text};
    case F::LOA:
        return {QStringLiteral("o.LOANum"), Form::Text};
    case F::Approval:
        return {QStringLiteral("o.HMOApprovalNum"), Form::Text};
    case F::ReferredTo:
        return {QStringLiteral("e.ReferredTo"), Form::Text};
    // The sum is taken in a subquery so that the visit stays one row however many charges it has.
    // SUM gives NULL and not 0 for a visit without standing ER charges, unlike the TOTAL used in
    // the count lists.
    case F::ERCharges:
        return {QStringLiteral("(SELECT SUM(") + suite::SignedAmount(QStringLiteral("b")) +
                    QStringLiteral(") FROM BILLING..tbBillOPDailyOut b WHERE b.IdNum = o.IDNum AND b.StationID = 'ER' AND ") +
                    suite::ChargeStands(QStringLiteral("b")) + u')',
                Form::Money};
    // MIN keeps this to one value if several admissions name the same visit, and gives NULL when
    // none does. The visit's own row is returned in either case.
    case F::AdmittedAs:
        return {QStringLiteral("(SELECT MIN(p.IDNum) FROM PATIENT_DATA..tbPatient p WHERE p.OPDIDNum = o.IDNum)"),
                Form::Text};
    // This rests on tbERMaster being joined with LEFT JOIN in kVisitRow; an inner join there would
    // drop the OPD visits before they could be named.
    case F::Kind:
        return {QStringLiteral("CASE WHEN e.IDNum IS NULL THEN 'OPD' ELSE 'ER' END"), Form::Text};
    // The hour is compared as a whole number, so minutes never move a visit: 13:59 has hour 13 and
    // is 1st shift, 14:00 is 2nd, 22:00 and 05:59 both fall to the ELSE as 3rd. The night shift
    // needs the ELSE because its hours wrap round midnight and no single BETWEEN covers them.
    case F::Shift:
        return {QStringLiteral("CASE WHEN CAST(strftime('%H', o.AdmDate) AS INTEGER) BETWEEN 6 AND 13 "
                               "THEN '1st Shift (6:00 AM - 2:00 PM)' WHEN CAST(strftime('%H', o.AdmDate) AS INTEGER) "
                               "BETWEEN 14 AND 21 THEN '2nd Shift (2:00 PM - 10:00 PM)' "
                               "ELSE '3rd Shift (10:00 PM - 6:00 AM)' END"),
                Form::Text};
    // A visit without a type, a type code with no row and a type with a blank name all end as "NOT
    // GIVEN", since the join leaves t NULL for the first two and NULLIF does the same for the
    // third.
    case F::AdmissionType:
        return {QStringLiteral("COALESCE(NULLIF(TRIM(t.AdmissionType), ''), 'NOT GIVEN')"), Form::Text};
    // Whatever is not "N", a missing type included, prints as "OLD". The count lists agree with
    // this because they work out Old as all visits less the new ones.
    case F::NewOld:
        return {QStringLiteral("CASE WHEN UPPER(TRIM(o.OpdType)) = 'N' THEN 'NEW' ELSE 'OLD' END"), Form::Text};
    case F::AgeGroup:
        return {QStringLiteral("m.BirthDate, o.AdmDate"), Form::AgeGroup};
    // A package code with no row, or with a blank name, prints as the trimmed code itself.
    // PackageReport_Summary.RPT uses the same expression as its line key, so the two must stay in
    // step.
    case F::Package:
        return {QStringLiteral("COALESCE(NULLIF(TRIM((SELECT k.Package FROM BUILD_FILE..tbCoADmPackage k WHERE "
                               "k.PackageID = o.PackageID)), ''), TRIM(o.PackageID))"),
                Form::Text};
    // A visit that came in and left within the period can stand on two lines, so the visit number
    // alone cannot tell which line is meant. The line's heading picks the date to test, and the
    // stored date must then lie in the period. A line under the wrong heading gives "NEITHER",
    // which matches no heading. The %1 is filled once with o.AdmDate and once with o.DcrDate.
    case F::Movement: {
        const QString in = QStringLiteral(" >= ") + Given("DateFrom") + QStringLiteral(" AND %1 < date(") +
                           Given("DateTo") + QStringLiteral(", '+1 day')");
        return {QStringLiteral("CASE WHEN ") + kGroup + QStringLiteral(" = 'ADMISSIONS' AND o.AdmDate") +
                    in.arg(QStringLiteral("o.AdmDate")) + QStringLiteral(" THEN 'ADMISSIONS' WHEN ") + kGroup +
                    QStringLiteral(" = 'DISCHARGES' AND o.DcrDate") + in.arg(QStringLiteral("o.DcrDate")) +
                    QStringLiteral(" THEN 'DISCHARGES' ELSE 'NEITHER' END"),
                Form::Text};
    }
    // The hours differ from those of VisitFact::Shift by one: a registration at 14:30 is 1st shift
    // here and 2nd there, and one at 06:30 is 3rd here and 1st there. The two facts are therefore
    // not interchangeable.
    case F::LauncherShift:
        // Its labels are the census's own clock's (7 AM - 3 PM, ...), for company and HMO patients
        // marked so where the census was asked for them (codes 5 to 8).
        return {QStringLiteral("CASE WHEN CAST(strftime('%H', o.AdmDate) AS INTEGER) BETWEEN 7 AND 14 THEN "
                               "'1st Shift (7:00 AM - 3:00 PM)' WHEN CAST(strftime('%H', o.AdmDate) AS INTEGER) BETWEEN "
                               "15 AND 22 THEN '2nd Shift (3:00 PM - 11:00 PM)' ELSE '3rd Shift (11:00 PM - 7:00 AM)' END "
                               "|| CASE WHEN ") +
                    Given("Shift") + QStringLiteral(" IN ('5', '6', '7', '8') THEN ' - Company/HMO' ELSE '' END"),
                Form::Text};
    // A patient without an address row and an address with a blank town both read "UNKNOWN".
    // SummaryOfDemography.RPT words a missing address differently, so its expression cannot be
    // shared with this one.
    case F::Town:
        return {QStringLiteral("COALESCE(NULLIF(TRIM(a.Town), ''), 'UNKNOWN')"), Form::Text};
    case F::Province:
        return {QStringLiteral("COALESCE(NULLIF(TRIM(a.Province), ''), 'UNKNOWN')"), Form::Text};
    // Dividing by 3600.0 and not 3600 keeps the fraction: a stay of 5400 seconds gives 1.5, where
    // whole-number division would give 1. A visit not yet discharged has no DcrDate, so the
    // difference and the hours are NULL.
    case F::StayHours:
        return {kStaySeconds + QStringLiteral(" / 3600.0"), Form::Tenths};
    // The same real division for days: 129600 seconds give 1.5. kStaySeconds carries its own
    // parentheses, without which the divisor would apply to the registration time alone.
    case F::StayDays:
        return {kStaySeconds + QStringLiteral(" / 86400.0"), Form::Hundredths};
    // Both sides are whole numbers here, so part minutes are cut off: 119 seconds give 1. A
    // missing arrival or seen time makes the result NULL.
    case F::WaitMinutes:
        return {QStringLiteral("(CAST(strftime('%s', e.TimeSeen) AS INTEGER) - CAST(strftime('%s', e.TimeArrived) AS "
                               "INTEGER)) / 60"),
                Form::Number};
    }
    // Reached only by a value that has no case above. The empty columns would leave a SELECT with
    // nothing to select, so the mistake would show when the statement is run.
    return {};
}

// A column of a list of visits, its heading with the fact it prints (a group heading as
// "[group Field]").
inline LineColumn VisitColumn(const char* heading, VisitFact fact)
{
    // The fragment goes between "SELECT " and kVisitRow, so it must hold plain columns or scalar
    // subqueries. An aggregate straight on the visit's row would return a row even for a visit
    // number that does not exist.
    const auto [columns, form] = VisitFactColumns(fact);
    return {QString::fromLatin1(heading), QStringLiteral("SELECT ") + columns + kVisitRow, form};
}

// A list of ER visits: each line read against the visit its "Visit No." column names.
inline WindowPrint VisitList(const char* file, std::initializer_list<std::pair<const char*, VisitFact>> columns)
{
    // No caption is given to find the page's key and the caption list is empty: a list of visits
    // has no single visit for its page, and everything is read line by line through lineKey.
    WindowPrint print{QString::fromLatin1(file), Family::ReportList, QString(), false, {}};
    print.lineKey = QStringLiteral("Visit No.");
    for (const auto& [heading, fact] : columns) {
        // A fact may be listed under several headings, as ERDeath_24hrConfinedPatient.RPT prints
        // Disposition both as a column and as a group. The inner loop adds a pair from the group
        // heading's side only, which gives one pair and not its mirror too. The headings are
        // compared as QLatin1String because comparing the bare pointers would compare addresses
        // and not text.
        print.lines.push_back(VisitColumn(heading, fact));
        // A column and the group heading of one fact print one value by their nature.
        for (const auto& [other, same] : columns)
            if (same == fact && QLatin1String(other) != QLatin1String(heading) &&
                QLatin1String(heading).startsWith(QLatin1String("[group ")))
                print.alike.push_back({QString::fromLatin1(heading), QString::fromLatin1(other)});
    }
    return print;
}

// --- Counts and sums over a period ------------------------------------------------------------

// The line's own key as a stored day, for a line keyed by a day printed "mm/dd/yyyy".
inline const QString kKeyDay = QStringLiteral("(substr(?, 7, 4) || '-' || substr(?, 1, 2) || '-' || substr(?, 4, 2))");

// The hospital's site as the stored rows hold it, for a statement's disposition by its scheme.
inline const QString kSite = QStringLiteral("(SELECT UPPER(TRIM(MAX(ClientName))) FROM PATIENT_DATA..tbHospitalInfo)");

// A visit `o` counted dead (on arrival or in the ER), absconded or sent up for admission by the
// letter its site's scheme gives it: at QARV "D" and "X" are deaths and "F" a referral; at QZ "D" is a
// transfer; elsewhere "D" is a death and "S" and "F" an absconding.
inline QString DeadSql()
{
    // The result is a condition for CountOf. A site name that is missing makes kSite NULL, so
    // neither WHEN holds and the general rule of the ELSE applies. The 0 for QZ keeps its "D" out
    // of the deaths.
    return QStringLiteral("CASE WHEN ") + kSite +
           QStringLiteral(" = 'QARV' THEN UPPER(TRIM(o.OPDStatus)) IN ('D', 'X') WHEN ") + kSite +
           QStringLiteral(" = 'QZ' THEN 0 ELSE UPPER(TRIM(o.OPDStatus)) = 'D' END");
}
inline QString AbscondedSql()
{
    // QARV is the one site tested here, because "F" means something else there. QZ falls to the
    // ELSE and counts both letters like the other sites.
    return QStringLiteral("CASE WHEN ") + kSite +
           QStringLiteral(" = 'QARV' THEN UPPER(TRIM(o.OPDStatus)) = 'S' ELSE UPPER(TRIM(o.OPDStatus)) IN ('S', 'F') END");
}
// This goes by the letter written on the visit, while kSentUpSql looks for an admission that names
// the visit. A visit marked "A" with no tbPatient row counts here and not there.
// SummaryERAdmission.RPT and ERSummaryByService.RPT use this one, so do not swap the two.
inline const QString kAdmittedSql = QStringLiteral("UPPER(TRIM(o.OPDStatus)) = 'A'");
// EXISTS and not a join, so a visit with two admissions is still counted once and the other counts
// of the same statement are not doubled.
inline const QString kSentUpSql =
    QStringLiteral("EXISTS (SELECT 1 FROM PATIENT_DATA..tbPatient p WHERE p.OPDIDNum = o.IDNum)");
// A NULL type makes this condition NULL, which CountOf counts as 0. For that reason Old is never
// counted by a condition of its own but as COUNT(*) less this count.
inline const QString kNewSql = QStringLiteral("UPPER(TRIM(o.OpdType)) = 'N'");

// The number of the rows where the condition holds.
inline QString CountOf(const QString& condition)
{
    // TOTAL gives 0 where SUM would give NULL when no row is left, so a line with no visits reads
    // as zero. A condition that is NULL takes the ELSE and adds nothing, so callers need no guard
    // against missing values.
    return QStringLiteral("TOTAL(CASE WHEN ") + condition + QStringLiteral(" THEN 1 ELSE 0 END)");
}

// The ER visits of a report's period, not revoked, with their patient, service and address: `from`
// and `to` name the statement's own day bounds (the first day, the day after the last).
inline QString ERVisitsBetween(const QString& from, const QString& to)
{
    // The inner join to tbERMaster is what limits the rows to ER visits; the other joins are LEFT
    // so that a missing patient, service or address does not lose a visit from the counts. The
    // text ends inside its WHERE, so callers add conditions with " AND ". Both bounds are SQL
    // expressions and not values, and the upper one is excluded.
    return QStringLiteral(" FROM PATIENT_DATA..tbOutPatient o JOIN PATIENT_DATA..tbERMaster e ON e.IDNum = o.IDNum "
                          "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum "
                          "LEFT JOIN BUILD_FILE..tbcoservice s ON s.ServiceID = o.ServiceID1 "
                          "LEFT JOIN BUILD_FILE..tbCoAddress a ON a.ZipCode = m.ZipCode "
                          "LEFT JOIN PATIENT_DATA..tbOutPatientHistory h ON h.IDNum = o.IDNum "
                          "LEFT JOIN PATIENT_DATA..tbPatientDiagnosis pd ON pd.IDNUM = o.IDNum AND pd.ORDERNUMBER = 1 "
                          "LEFT JOIN BUILD_FILE..tbicddiagmain fdx ON fdx.code = TRIM(pd.DIAGNOSISID) "
                          "LEFT JOIN BUILD_FILE..tbicddiagmain rdx ON rdx.code = TRIM(h.Diagnosis1) "
                          "WHERE o.AdmDate >= ") +
           from + QStringLiteral(" AND o.AdmDate < ") + to + QStringLiteral(" AND ") + suite::NotRevoked(QStringLiteral("o"));
}

// The period a report was given as its first and last day.
inline QString ERVisitsGiven(const char* first = "DateFrom", const char* last = "DateTo")
{
    // Adding a day to the last day and comparing with "less than" takes in the whole of it: with a
    // last day of 2024-01-31 the bound is 2024-02-01, so a visit at 23:59 on the 31st still
    // counts.
    return ERVisitsBetween(Given(first), QStringLiteral("date(") + Given(last) + QStringLiteral(", '+1 day')"));
}

// The period around a day a report was given: its month ("M"), its year ("Y"), else the day, by
// the given span or, for a report of one span, that span's letter ("'M'").
inline QString ERVisitsAround(const char* day, const QString& span)
{
    // For a report day of 2024-02-14, "M" gives 2024-02-01 up to 2024-03-01, "Y" gives 2024-01-01
    // up to 2025-01-01, and another letter gives the 14th alone. Both CASE expressions must know
    // the same letters, or the start and the end would belong to different periods.
    const QString d = Given(day);
    // A leading quote marks the span as a ready SQL literal; without it the text is the name of a
    // report parameter. DOHMonthlySummary.RPT passes the literal, and the two summaries by
    // disposition and by diagnosis pass "Period".
    const QString p = span.startsWith(u'\'') ? span : Given(span.toLatin1().constData());
    // The two-argument form of arg fills both markers in one pass, so text brought in by the first
    // value is not searched for markers again.
    const QString start = QStringLiteral("CASE UPPER(TRIM(%2)) WHEN 'M' THEN date(%1, 'start of month') WHEN 'Y' THEN "
                                         "date(%1, 'start of year') ELSE date(%1) END")
                              .arg(d, p);
    const QString end = QStringLiteral("CASE UPPER(TRIM(%2)) WHEN 'M' THEN date(%1, 'start of month', '+1 month') "
                                       "WHEN 'Y' THEN date(%1, 'start of year', '+1 year') ELSE date(%1, '+1 day') END")
                            .arg(d, p);
    return ERVisitsBetween(start, end);
}

// A service as the summaries name it: its name, "NO SERVICE GIVEN" without one.
inline const QString kServiceSql = QStringLiteral(
    "CASE WHEN TRIM(COALESCE(o.ServiceID1, '')) = '' THEN 'NO SERVICE GIVEN' ELSE COALESCE(TRIM(s.Service), "
    "UPPER(TRIM(o.ServiceID1))) END");

// A line of a list that counts or sums: its heading and the statement's value for the line.
struct Counted
{
    // The value is a fragment that CountList puts before the shared FROM, not a whole statement.
    // As the statement has no GROUP BY, the value must be an aggregate or stay constant over the
    // rows counted.
    const char* heading;
    QString value;
    // The default does more than format: CountList takes a Number column for a count, adds it to
    // the totals and lists it among the values that may coincide. A text or money column must name
    // its form to stay out of both.
    Form form = Form::Number;
};

// A list whose lines count the rows of `fromWhere` (which names the line's key with "?"): each
// column's value for the line, each total the sum of the stored lines.
inline WindowPrint CountList(const char* file, const char* lineKey, const QString& fromWhere,
                             const std::vector<Counted>& columns, const char* total = nullptr)
{
    // Without a GROUP BY each statement returns exactly one row, even when no visit matches, so a
    // line whose key finds nothing reads a count of 0 and not a missing row.
    WindowPrint print{QString::fromLatin1(file), Family::ReportList, QString(), false, {}};
    print.lineKey = QString::fromLatin1(lineKey);
    QStringList counts;
    for (const Counted& c : columns) {
        print.lines.push_back({QString::fromLatin1(c.heading), QStringLiteral("SELECT ") + c.value + fromWhere, c.form});
        // A province, a description or a group heading has no sum, so such a column stops here,
        // before the totals. Money columns stop here as well; a caller that wants their total adds
        // it itself, as the charge summaries do.
        if (c.form != Form::Number)
            continue;
        counts << QString::fromLatin1(c.heading);
        // A null label means the caller adds its own totals afterwards or the report prints none.
        if (total)
            print.totals.push_back({QString::fromLatin1(total), QString::fromLatin1(c.heading)});
    }
    // The counts of a short period's few visits may coincide on a page; each is read against its own
    // stored count, and the periods of many visits print them apart.
    print.alike.push_back(counts);
    return print;
}

// The same where the line's value is the number of rows whose printed form (a disposition, a
// diagnosis by its rule) is the line's key.
inline LineColumn CountByRule(const char* heading, const QString& rows, Form form)
{
    // Here the caller passes a complete statement, SELECT included, which returns one row for each
    // visit and not a count. The wording of a disposition or diagnosis is worked out by the form
    // and not in SQL, so the database could not compare it with the line's key.
    LineColumn column{QString::fromLatin1(heading), rows, form};
    column.countMatching = true;
    return column;
}

// Describes the reports whose lines count ER visits. Most go through CountList, with the line's
// key compared in SQL. Those keyed by a disposition or a diagnosis wording use CountByRule and are
// put together by hand.
inline std::vector<WindowPrint> CountPrints()
{
    std::vector<WindowPrint> prints;
    const QString patients = QStringLiteral("COUNT(*)");
    // Men and women are counted by their own letters, so a patient with another or no sex is in
    // neither count, and the two need not add up to the patients.
    const QString men = CountOf(QStringLiteral("UPPER(TRIM(m.SEX)) = 'M'"));
    const QString women = CountOf(QStringLiteral("UPPER(TRIM(m.SEX)) = 'F'"));

    // The census statistics: the ER visits of each day, and the day's discharges.
    const QString ofTheDay = ERVisitsBetween(kKeyDay, QStringLiteral("date(") + kKeyDay + QStringLiteral(", '+1 day')"));
    // The line is keyed by its printed day, which kKeyDay turns into a stored one: "03/05/2024"
    // becomes "2024-03-05" from its parts at places 7, 1 and 4. The day is both the lower bound
    // and, with one day added, the upper.
    prints.push_back(CountList("ER_Census_Stat.RPT", "Date", ofTheDay,
                               {{"ER Patients", patients},
                                {"New", CountOf(kNewSql)},
                                {"Old", QStringLiteral("COUNT(*) - ") + CountOf(kNewSql)},
                                {"Male", men},
                                {"Female", women},
                                {"Admitted", CountOf(kSentUpSql)}},
                               "Totals ("));
    // The discharges go by DcrDate, so they include visits registered on an earlier day and cannot
    // use the tail of the other columns. The column is therefore added after CountList, with its
    // own statement, and it needs its own entry in the totals.
    prints.back().lines.push_back(
        {QStringLiteral("Discharged"),
         QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbOutPatient o JOIN PATIENT_DATA..tbERMaster e ON e.IDNum = "
                        "o.IDNum WHERE o.DcrDate >= ") +
             kKeyDay + QStringLiteral(" AND o.DcrDate < date(") + kKeyDay + QStringLiteral(", '+1 day') AND ") +
             suite::NotRevoked(QStringLiteral("o")),
         Form::Number});
    prints.back().totals.push_back({QStringLiteral("Totals ("), QStringLiteral("Discharged")});

    // The demography: the period's visits by the town of the patient's address.
    const QString town = QStringLiteral("CASE WHEN a.ZipCode IS NULL THEN 'ADDRESS NOT RECORDED' ELSE TRIM(a.Town) END");
    // The key is compared with the same CASE that names the town, so visits without an address row
    // are counted under their own wording. The province goes through MIN because the town's visits
    // have been folded into one row.
    prints.push_back(CountList(
        "SummaryOfDemography.RPT", "Town / City", ERVisitsGiven() + QStringLiteral(" AND ") + town + QStringLiteral(" = ?"),
        {{"Male", men},
         {"Female", women},
         {"Total", patients},
         {"[group Province]", QStringLiteral("MIN(CASE WHEN a.ZipCode IS NULL THEN 'UNKNOWN' ELSE TRIM(a.Province) END)"),
          Form::Text}},
        "Grand total"));

    // The monthly census by specialization's summary, by service.
    WindowPrint byService =
        CountList("Sub", "Service", ERVisitsGiven() + QStringLiteral(" AND ") + kServiceSql + QStringLiteral(" = ?"),
                  {{"Patients", patients}, {"Male", men}, {"Female", women}, {"New", CountOf(kNewSql)},
                   {"Admitted", CountOf(kSentUpSql)}},
                  "Total");
    // These lines belong to a summary that is printed within another report, and this names that
    // report. It has to be set before the push_back, which stores a copy.
    byService.printedInto = QStringLiteral("MonthlyERCensus_BySpecialization.rpt");
    prints.push_back(byService);

    // The packages' summary.
    prints.push_back(CountList(
        "PackageReport_Summary.RPT", "Package",
        ERVisitsGiven() + QStringLiteral(" AND o.VisitType = ") + Given("VisitType") +
            QStringLiteral(" AND COALESCE(TRIM(o.PackageID), '') <> '' AND COALESCE(NULLIF(TRIM((SELECT k.Package FROM "
                           "BUILD_FILE..tbCoADmPackage k WHERE k.PackageID = o.PackageID)), ''), TRIM(o.PackageID)) = ?"),
        {{"Patients", patients}, {"Admitted", CountOf(kSentUpSql)}}, "Total ("));

    // The leading causes, by the code the diagnosis rule picks.
    const QString code = QStringLiteral("COALESCE(NULLIF(TRIM(pd.DIAGNOSISID), ''), NULLIF(TRIM(h.Diagnosis1), ''))");
    // The key is used twice: in the WHERE to pick the cases and in the subquery to look up the
    // description. MIN around the subquery keeps the statement an aggregate of one row. A visit
    // with neither code gives NULL, which equals no key, so it is not counted on any line.
    prints.push_back(CountList("ER_Top10_LeadingCauses.rpt", "ICD-10",
                               ERVisitsGiven() + QStringLiteral(" AND ") + code + QStringLiteral(" = ?"),
                               {{"Cases", patients},
                                // The code's description; none where the code has none.
                                {"Diagnosis",
                                 QStringLiteral("MIN((SELECT TRIM(x.Description) FROM BUILD_FILE..tbicddiagmain x WHERE "
                                                "x.code = ?))"),
                                 Form::Text}},
                               "Cases among the ten:"));

    // The summary of ER admissions: each service's visits of the day, shift, month or year, under
    // the month they came in.
    const QString day = Given("ReportDate");
    // This report has a span that ERVisitsAround does not know, "S" for one shift, so its bounds
    // are built here and passed to ERVisitsBetween directly.
    const QString span = QStringLiteral("UPPER(TRIM(") + Given("Span") + u')' + u')';
    // The shift's first hour: shift 1 gives 6, shift 2 gives 14 and shift 3 gives 22. These are
    // the same eight-hour shifts that VisitFact::Shift names.
    const QString shiftStart = QStringLiteral("(6 + 8 * (CAST(") + Given("Shift") + QStringLiteral(" AS INTEGER) - 1))");
    // For shift 2 on 2024-03-05 this is the day plus 14 hours. datetime is used in that branch
    // because date would drop the hour.
    const QString start =
        QStringLiteral("CASE %1 WHEN 'M' THEN date(%2, 'start of month') WHEN 'Y' THEN date(%2, 'start of year') WHEN 'S' "
                       "THEN datetime(%2, '+' || %3 || ' hours') ELSE date(%2) END")
            .arg(span, day, shiftStart);
    // Shift 3 ends at 22 + 8 = 30 hours after midnight, which SQLite carries over to 06:00 of the
    // next day. The parentheses in (%3 + 8) are needed because || binds tighter than + in SQLite.
    const QString end = QStringLiteral("CASE %1 WHEN 'M' THEN date(%2, 'start of month', '+1 month') WHEN 'Y' THEN "
                                       "date(%2, 'start of year', '+1 year') WHEN 'S' THEN datetime(%2, '+' || (%3 + 8) || "
                                       "' hours') ELSE date(%2, '+1 day') END")
                            .arg(span, day, shiftStart);
    // This wording differs from kServiceSql: a service code without a name reads "NO SERVICE"
    // here, while kServiceSql falls back to the code. Each report must be read with the wording it
    // prints.
    const QString summaryService = QStringLiteral("COALESCE(NULLIF(TRIM(s.Service), ''), 'NO SERVICE')");
    // A report of a year repeats a service under several months, so the service alone does not
    // identify a line. The text of the heading from its 7th character on is compared with the
    // visit's month as "mm/yyyy". The heading column gives the heading back only when visits were
    // counted under it, and NULL otherwise.
    prints.push_back(CountList("SummaryERAdmission.RPT", "Service",
                               ERVisitsBetween(start, end) + QStringLiteral(" AND strftime('%m/%Y', o.AdmDate) = substr(") +
                                   kGroup + QStringLiteral(", 7) AND ") + summaryService + QStringLiteral(" = ?"),
                               {{"Patients", patients},
                                {"New", CountOf(kNewSql)},
                                {"Admitted", CountOf(kAdmittedSql)},
                                {"Discharged", CountOf(QStringLiteral("o.DcrDate IS NOT NULL"))},
                                {"Expired", CountOf(DeadSql())},
                                {"Absconded", CountOf(AbscondedSql())},
                                {"[group Month]",
                                 QStringLiteral("CASE WHEN COUNT(*) > 0 THEN ") + kGroup + QStringLiteral(" END"),
                                 Form::Text}},
                               "All:"));

    // The summary by service of the period its group heading names ("Period mm/dd/yyyy to
    // mm/dd/yyyy"), by the service's name; the heading itself is the period the summary was built for.
    const auto groupDay = [](int at) {
        // The argument is the place, counted from 1, where a date begins in the heading: the first
        // at 8, after "Period ", and the second at 22, after " to ". From that place the month is
        // at +0, the day at +3 and the year at +6. "Period 01/15/2024 to 01/31/2024" with 8 gives
        // "2024-01-15".
        return QStringLiteral("(substr(%1, %2, 4) || '-' || substr(%1, %3, 2) || '-' || substr(%1, %4, 2))")
            .arg(kGroup)
            .arg(at + 6)
            .arg(at)
            .arg(at + 3);
    };
    // The day after the heading's last day, used both as the upper bound of the visits and as the
    // limit for their discharges.
    const QString toDay = QStringLiteral("date(") + groupDay(22) + QStringLiteral(", '+1 day')");
    // A visit counts as discharged only if it left before the period ended; one that left later is
    // still counted among the patients. SummaryERAdmission.RPT differs here: it counts any visit
    // that has a discharge date.
    prints.push_back(CountList("ERSummaryByService.RPT", "Service",
                               ERVisitsBetween(groupDay(8), toDay) + QStringLiteral(" AND ") + summaryService +
                                   QStringLiteral(" = ?"),
                               {{"Patients", patients},
                                {"New", CountOf(kNewSql)},
                                {"Admitted", CountOf(kAdmittedSql)},
                                {"Discharged", CountOf(QStringLiteral("o.DcrDate < ") + toDay)},
                                {"Expired", CountOf(DeadSql())}},
                               "All services:"));
    // This column is added by hand because it comes from the stored summary and not from the
    // visits. The counts trust the dates printed in the heading, so reading the heading from
    // tbERSummaryService is what ties those dates to stored rows.
    prints.back().lines.push_back(
        {QStringLiteral("[group PeriodFrom]"),
         QStringLiteral("SELECT 'Period ' || strftime('%m/%d/%Y', PeriodFrom) || ' to ' || strftime('%m/%d/%Y', PeriodTo) "
                        "FROM PATIENT_DATA..tbERSummaryService WHERE Service = ?")});

    // The figures of the month (DOH) or of a period: every visit once under its total, its kind of
    // account, its disposition by the site's scheme, and where it applies admitted and medico-legal.
    const auto figures = [&](const char* file, const QString& visits) {
        // UNION ALL needs the same number of columns in every branch. These rows have six, and the
        // "D" row has four before the scheme columns, so suite::DispositionSchemeColumns must add
        // exactly two. If it grows, the NULLs here and in the last two branches have to grow with
        // it.
        const QString each =
            QStringLiteral("SELECT 'T', %1, NULL, NULL, NULL, NULL") + visits + QStringLiteral(" UNION ALL ");
        // One visit gives several rows on purpose. An HMO patient sent up to the wards gives four:
        // the total, "HMO", the disposition and "ADMITTED TO THE WARDS". A "T" row brings its
        // item's name ready made, while a "D" row brings the raw letter and date for the form to
        // word. UNION ALL keeps repeated rows, which are the very things being counted.
        const QString rows =
            each.arg(QStringLiteral("'TOTAL ER PATIENTS'")) +
            each.arg(QStringLiteral("CASE WHEN TRIM(COALESCE(o.AccountNum, '')) = '' OR UPPER(TRIM(o.AccountNum)) = "
                                    "UPPER(TRIM(o.HospNum)) THEN 'PERSONAL' WHEN (SELECT c.IsHMO FROM BUILD_FILE..tbCoCompany "
                                    "c WHERE c.AccountNum = o.AccountNum) <> 0 THEN 'HMO' ELSE 'COMPANY' END")) +
            QStringLiteral("SELECT 'D', NULL, o.OPDStatus, o.DcrDate") + suite::DispositionSchemeColumns() + visits +
            QStringLiteral(" UNION ALL ") +
            QStringLiteral("SELECT 'T', 'ADMITTED TO THE WARDS', NULL, NULL, NULL, NULL") + visits + QStringLiteral(" AND ") +
            kSentUpSql + QStringLiteral(" UNION ALL SELECT 'T', 'MEDICO-LEGAL CASES', NULL, NULL, NULL, NULL") + visits +
            QStringLiteral(" AND COALESCE(h.hasMedicoLegal, 0) = 1");
        WindowPrint print{QString::fromLatin1(file), Family::ReportList, QString(), false, {}};
        print.lineKey = QStringLiteral("Item");
        print.lines.push_back(CountByRule("Patients", rows, Form::Figure));
        // The section follows from the item's name alone, so the statement reads no table. An item
        // not listed falls to "3. BY DISPOSITION", because the dispositions differ by site and
        // cannot be listed here; a new fixed item must be added to this CASE.
        print.lines.push_back({QStringLiteral("[group Section]"),
                               QStringLiteral("SELECT CASE ? WHEN 'TOTAL ER PATIENTS' THEN '1. PATIENTS SEEN' WHEN 'PERSONAL' "
                                              "THEN '2. BY KIND OF ACCOUNT' WHEN 'COMPANY' THEN '2. BY KIND OF ACCOUNT' WHEN "
                                              "'HMO' THEN '2. BY KIND OF ACCOUNT' WHEN 'ADMITTED TO THE WARDS' THEN "
                                              "'4. OTHERS' WHEN 'MEDICO-LEGAL CASES' THEN '4. OTHERS' ELSE "
                                              "'3. BY DISPOSITION' END")});
        prints.push_back(print);
    };
    // The inner quotes make the month a literal, since this report has one fixed span and no
    // parameter for it.
    figures("DOHMonthlySummary.RPT", ERVisitsAround("ReportDate", QStringLiteral("'M'")));
    figures("Monthly_Report.RPT", ERVisitsGiven());

    // The summary of ER out-patients (not sent up to the wards) by disposition, and of the ER's
    // patients by diagnosis, of the day, month or year the report names.
    WindowPrint opd{QStringLiteral("SummaryEROPDPatients.RPT"), Family::ReportList, QString(), false, {}};
    opd.lineKey = QStringLiteral("Disposition");
    // Each row is one visit with the columns Form::Disposition expects, and the line counts the
    // rows whose wording is its key. NOT before the EXISTS leaves out visits that an admission
    // names, whatever letter they carry.
    opd.lines.push_back(CountByRule("Patients",
                                    QStringLiteral("SELECT o.OPDStatus, o.DcrDate") + suite::DispositionSchemeColumns() +
                                        QStringLiteral(", ''") + ERVisitsAround("ReportDate", QStringLiteral("Period")) +
                                        QStringLiteral(" AND NOT ") + kSentUpSql,
                                    Form::Disposition));
    opd.totals.push_back({QStringLiteral("Total ER OPD patients"), QStringLiteral("Patients")});
    prints.push_back(opd);
    WindowPrint diagnoses{QStringLiteral("SummaryERDiagnosis.RPT"), Family::ReportList, QString(), false, {}};
    diagnoses.lineKey = QStringLiteral("Diagnosis");
    // Unlike the leading causes, which compare the code in SQL, this list is keyed by the
    // diagnosis as printed, so it hands over the columns of the rule and lets the form word each
    // visit.
    diagnoses.lines.push_back(CountByRule("Patients",
                                          QStringLiteral("SELECT ") + VisitDiagnosisParts() +
                                              ERVisitsAround("ReportDate", QStringLiteral("Period")),
                                          Form::ListDiagnosis));
    diagnoses.totals.push_back({QStringLiteral("Total ER patients"), QStringLiteral("Patients")});
    prints.push_back(diagnoses);
    return prints;
}

// --- Admissions, deaths, tags and the other lists of one row a line ---------------------------

// An admission's stored rows, by its number.
inline const QString kAdmissionRow = QStringLiteral(
    " FROM PATIENT_DATA..tbPatient a LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = a.HospNum "
    "LEFT JOIN PATIENT_DATA..tbERMaster e ON e.IDNum = a.OPDIDNum "
    "LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = a.AdmittingDr "
    "LEFT JOIN BUILD_FILE..tbCoRoom r ON r.RoomID = a.RoomID WHERE a.IDNum = ?");

// Each heading becomes a statement of its own on the same tail, so the columns of a line are read
// separately. The tail must therefore lead to the same single row each time; a tail that could
// find several rows needs an ORDER BY with LIMIT 1 or aggregates in its columns.
inline WindowPrint KeyedList(const char* file, const char* lineKey, const QString& row,
                             std::initializer_list<std::tuple<const char*, QString, Form>> columns)
{
    WindowPrint print{QString::fromLatin1(file), Family::ReportList, QString(), false, {}};
    print.lineKey = QString::fromLatin1(lineKey);
    for (const auto& [heading, value, form] : columns)
        print.lines.push_back({QString::fromLatin1(heading), QStringLiteral("SELECT ") + value + row, form});
    return print;
}

// Describes lists whose lines are keyed by an admission, a visit or a slip, then the doctors'
// list, whose lines also depend on their heading, and last the comparative statistics, whose lines
// are keyed by the name of a measure.
inline std::vector<WindowPrint> RowPrints()
{
    using T = std::tuple<const char*, QString, Form>;
    // Shared by the lists below because each of their tails that prints a patient's name joins
    // tbMaster as m.
    const QString name = QStringLiteral("m.LastName, m.FirstName, m.MiddleName");
    // In kAdmissionRow the alias a is the admission and not the address, as it is in kVisitRow, so
    // column fragments cannot be moved between the two. The tag list orders by time and takes one
    // row, which picks a visit's first tag. The walk-in list folds the lines of a slip into one
    // row with MIN, COUNT and SUM.
    std::vector<WindowPrint> prints{
        KeyedList("AgeOfInPatient.RPT", "Adm. No.", kAdmissionRow,
                  {T{"ER Visit", QStringLiteral("a.OPDIDNum"), Form::Text}, T{"Hospital #", QStringLiteral("a.HospNum"), Form::Text},
                   T{"Patient Name", name, Form::Person}, T{"Sex", QStringLiteral("m.SEX"), Form::Text},
                   T{"Age", QStringLiteral("m.BirthDate, a.AdmDate"), Form::Years},
                   T{"Admitted", QStringLiteral("a.AdmDate"), Form::DateTime}, T{"Room", QStringLiteral("a.RoomID"), Form::Text},
                   T{"[group AgeGroup]", QStringLiteral("m.BirthDate, a.AdmDate"), Form::AgeGroup}}),
        // The confined patients' ages are of today.
        KeyedList("ConfinedPX.RPT", "Adm. No.", kAdmissionRow,
                  {T{"Hospital #", QStringLiteral("a.HospNum"), Form::Text}, T{"Patient Name", name, Form::Person},
                   T{"Sex", QStringLiteral("m.SEX"), Form::Text},
                   T{"Age", QStringLiteral("m.BirthDate, datetime('now', 'localtime')"), Form::Years},
                   T{"Room", QStringLiteral("a.RoomID"), Form::Text}, T{"Admitted", QStringLiteral("a.AdmDate"), Form::DateTime},
                   T{"Discharged", QStringLiteral("a.DcrDate"), Form::DateTime},
                   T{"ER Visit", QStringLiteral("a.OPDIDNum"), Form::Text},
                   T{"Admitting Doctor", QStringLiteral("d.LastName, d.FirstName, d.MiddleName"), Form::Doctor},
                   T{"[group Station]", QStringLiteral("'Station: ' || COALESCE(NULLIF(TRIM(r.StationID), ''), 'NO ROOM')"),
                     Form::Text}}),
        KeyedList("ERIPDMonthlyCensus.RPT", "Admission No.", kAdmissionRow,
                  {T{"Admitted", QStringLiteral("a.AdmDate"), Form::DateTime}, T{"ER Visit No.", QStringLiteral("a.OPDIDNum"), Form::Text},
                   T{"ER No.", QStringLiteral("e.ERNum"), Form::Text}, T{"Patient Name", name, Form::Person},
                   T{"Sex", QStringLiteral("m.SEX"), Form::Text}, T{"Room", QStringLiteral("a.RoomID"), Form::Text},
                   T{"Admitting Doctor", QStringLiteral("d.LastName, d.FirstName, d.MiddleName"), Form::Doctor},
                   T{"Discharged", QStringLiteral("a.DcrDate"), Form::DateTime}}),
        // A visit tagged for the operating room, by its tag.
        KeyedList("ERForOperation.RPT", "Visit No.",
                  QStringLiteral(" FROM PATIENT_DATA..tbERForOR t JOIN PATIENT_DATA..tbOutPatient o ON o.IDNum = t.IDNum "
                                 "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum ") +
                      UserJoin(QStringLiteral("t.UserID")) + QStringLiteral(" WHERE t.IDNum = ? ORDER BY t.Transdate LIMIT 1"),
                  {T{"Tagged", QStringLiteral("t.Transdate"), Form::DateTime}, T{"Hospital #", QStringLiteral("o.HospNum"), Form::Text},
                   T{"Patient Name", name, Form::Person}, T{"Operation / Remarks", QStringLiteral("t.Remarks"), Form::Text},
                   T{"Tagged by", UserColumns(QStringLiteral("t.UserID")), Form::User},
                   T{"Discharged", QStringLiteral("o.DcrDate"), Form::DateTime}}),
        // A death, by the ER visit it came after: the visit's patient's death record.
        KeyedList("Expired Patient.RPT", "Visit No.",
                  QStringLiteral(" FROM PATIENT_DATA..tbOutPatient o JOIN PATIENT_DATA..tbERMaster e ON e.IDNum = o.IDNum "
                                 "JOIN STATION..tbERDeathMaster x ON x.HospNum = o.HospNum "
                                 "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum WHERE o.IDNum = ?"),
                  {T{"Expired", QStringLiteral("x.DateTimeExpired"), Form::DateTime}, T{"ER No.", QStringLiteral("e.ERNum"), Form::Text},
                   T{"Patient Name", name, Form::Person}, T{"Sex", QStringLiteral("m.SEX"), Form::Text},
                   T{"Age", QStringLiteral("m.BirthDate, x.DateTimeExpired"), Form::Years},
                   T{"Registered", QStringLiteral("o.AdmDate"), Form::DateTime},
                   T{"Body Released", QStringLiteral("x.DateTimeReleased"), Form::DateTime},
                   T{"Funeral Parlor", QStringLiteral("x.FuneralParlor"), Form::Text},
                   T{"[group DeathType]",
                     QStringLiteral("CASE UPPER(TRIM(x.DeathType)) WHEN 'D' THEN 'Dead on Arrival (DOA)' WHEN 'N' THEN "
                                    "'Natural Death' ELSE UPPER(TRIM(x.DeathType)) END"),
                     Form::Text}}),
        // A walk-in's assessment slip, its lines that stand.
        KeyedList("ER_Daily_WalkIn_Census.RPT", "Assessment No.",
                  QStringLiteral(" FROM BILLING..tbCashAssessment w WHERE w.AssessNum = ? AND w.AssessType = 'W' AND ") +
                      suite::NotRevoked(QStringLiteral("w")),
                  {T{"Assessed", QStringLiteral("MIN(w.TransDate)"), Form::DateTime},
                   T{"Walk-in Patient", QStringLiteral("MIN(w.PatientName)"), Form::Text},
                   T{"Items", QStringLiteral("COUNT(*)"), Form::Number}, T{"Amount", QStringLiteral("SUM(w.Amount)"), Form::Money},
                   T{"O.R. No.", QStringLiteral("MIN(w.ORNumber)"), Form::Text}}),
    };
    // This relies on the walk-in census being the last entry of the list above and on nothing
    // having been pushed since. A report added at the end of that list would otherwise take this
    // total.
    prints.back().totals.push_back({QStringLiteral("Total walk-in patients:"), QStringLiteral("Amount")});

    // A doctor's line of a visit: under the doctor's heading, one of the visit's doctors, attending
    // when he is its first.
    const QString doctors = QStringLiteral("d1.DoctorID = o.DoctorID1 OR d1.DoctorID = o.DoctorID2 OR d1.DoctorID = "
                                           "o.DoctorID3 OR d1.DoctorID = o.DoctorID4 OR d1.DoctorID = o.DoctorID5");
    // A plain visit tail without the doctor joined, because a visit can have five doctors and a
    // join on them would repeat the visit's row.
    const QString visit = QStringLiteral(" FROM PATIENT_DATA..tbOutPatient o LEFT JOIN PATIENT_DATA..tbMaster m ON "
                                         "m.HospNum = o.HospNum WHERE o.IDNum = ?");
    // A visit stands once under each of its doctors, so Role and the heading need kGroup as well
    // as the visit number. The heading is looked up among the five doctors and comes back NULL if
    // none has that name. Role compares the first doctor's name with the heading, and a visit
    // without a first doctor gives "CO-MANAGING". The parentheses round the OR chain matter, since
    // AND binds tighter than OR.
    prints.push_back(KeyedList(
        "ReportDoctor.RPT", "Visit No.", visit,
        {T{"Patient Name", name, Form::Person}, T{"Registered", QStringLiteral("o.AdmDate"), Form::DateTime},
         T{"Disposition", QStringLiteral("o.OPDStatus, o.DcrDate") + suite::DispositionSchemeColumns() + QStringLiteral(", ''"),
           Form::Disposition},
         T{"Role",
           QStringLiteral("CASE WHEN (SELECT ") + suite::DoctorNameSql(QStringLiteral("d1")) +
               QStringLiteral(" FROM BUILD_FILE..tbCoDoctor d1 WHERE d1.DoctorID = o.DoctorID1) = ") + kGroup +
               QStringLiteral(" THEN 'ATTENDING' ELSE 'CO-MANAGING' END"),
           Form::Text},
         T{"[group Doctor]",
           QStringLiteral("(SELECT MAX(") + suite::DoctorNameSql(QStringLiteral("d1")) +
               QStringLiteral(") FROM BUILD_FILE..tbCoDoctor d1 WHERE (") + doctors + QStringLiteral(") AND ") +
               suite::DoctorNameSql(QStringLiteral("d1")) + QStringLiteral(" = ") + kGroup + u')',
           Form::Text}}));

    // The comparative statistics: each measure of the month or year and of the same one a year
    // before, counted on the stored visits.
    const auto comparative = [&prints](const char* file, const char* start, const char* unit) {
        // Both bounds move together: the start is shifted first and the end is worked out from the
        // shifted start. With a month starting 2024-03-01, "+0 days" gives March 2024 and "-1
        // year" gives 2023-03-01 up to 2023-04-01.
        const auto visitsOf = [&](const char* shift) {
            const QString first = QStringLiteral("date(") + Given(start) + QStringLiteral(", '") +
                                  QLatin1String(shift) + QStringLiteral("')");
            return ERVisitsBetween(first, QStringLiteral("date(") + first + QStringLiteral(", '+1 ") +
                                              QLatin1String(unit) + QStringLiteral("')"));
        };
        // The line's key is the name of the measure, so one CASE serves the eight lines of the
        // report. A name that is not listed gives NULL and not 0. The names must match the printed
        // ones letter for letter.
        const QString measure =
            QStringLiteral("CASE ? WHEN 'ER patients' THEN COUNT(*) WHEN 'New patients' THEN %1 WHEN 'Old patients' THEN "
                           "COUNT(*) - %1 WHEN 'Male' THEN %2 WHEN 'Female' THEN %3 WHEN 'Admitted from the ER' THEN %4 "
                           "WHEN 'Company accounts' THEN %5 WHEN 'HMO accounts' THEN %6 END")
                .arg(CountOf(kNewSql), CountOf(QStringLiteral("UPPER(TRIM(m.SEX)) = 'M'")),
                     CountOf(QStringLiteral("UPPER(TRIM(m.SEX)) = 'F'")), CountOf(kSentUpSql),
                     CountOf(QStringLiteral("(") + suite::AccountKindSql(QStringLiteral("o"), QStringLiteral("c")) +
                             QStringLiteral(") = 'C'")),
                     CountOf(QStringLiteral("(") + suite::AccountKindSql(QStringLiteral("o"), QStringLiteral("c")) +
                             QStringLiteral(") = 'H'")));
        const QString company = QStringLiteral(" LEFT JOIN BUILD_FILE..tbCoCompany c ON c.AccountNum = o.AccountNum");
        // The account kind needs the company as c, which ERVisitsBetween does not join, and a join
        // cannot follow its WHERE. So the join is put in before the text " WHERE o.AdmDate". If
        // ERVisitsBetween began its WHERE differently, nothing would be replaced and the alias c
        // would be unknown to the statement.
        const auto with = [&company](QString visits) {
            return visits.replace(QStringLiteral(" WHERE o.AdmDate"), company + QStringLiteral(" WHERE o.AdmDate"));
        };
        const QString thisPeriod = QStringLiteral("SELECT ") + measure + with(visitsOf("+0 days"));
        const QString lastYear = QStringLiteral("SELECT ") + measure + with(visitsOf("-1 year"));
        WindowPrint print{QString::fromLatin1(file), Family::ReportList, QString(), false, {}};
        print.lineKey = QStringLiteral("Measure");
        // The difference is worked out from the two statements themselves, each as a scalar
        // subquery in parentheses, so it cannot drift from the two columns beside it. It holds the
        // key twice, once in each subquery.
        print.lines = {{QStringLiteral("This Period"), thisPeriod, Form::Number},
                       {QStringLiteral("Same Period Last Year"), lastYear, Form::Number},
                       {QStringLiteral("Difference"),
                        QStringLiteral("SELECT (") + thisPeriod + QStringLiteral(") - (") + lastYear + u')', Form::Number}};
        // The three may well print the same number: 8 visits against 4 a year before give a
        // difference of 4.
        print.alike = {{QStringLiteral("This Period"), QStringLiteral("Same Period Last Year"), QStringLiteral("Difference")}};
        prints.push_back(print);
    };
    comparative("ER Comparative Annual Report_Month.rpt", "MonthStart", "month");
    comparative("ER Comparative Annual Report.rpt", "YearStart", "year");
    return prints;
}

// --- Charges, results, requests and the files of codes ------------------------------------------

// The charge lines of a period that stand, as the ledgers keep them (both bill tables), signed,
// with their department's name: `where` picks them further.
inline QString LedgerGiven(const QString& where, const char* from = "DateFrom", const char* to = "DateTo")
{
    // The table's name is left as %1 so that both bill tables go through the same columns, period
    // and charge rule. The department is the revenue code's name, or the code itself where it has
    // none. Callers see these columns through the alias x, so a column a new report needs must be
    // added to this SELECT first.
    const QString lines =
        QStringLiteral("SELECT COALESCE(TRIM(COALESCE(r.ItemName, b.RevenueID)), '') AS Department, "
                       "COALESCE(TRIM(b.Description), '') AS Description, b.RevenueID, b.StationID, b.ItemID, b.Refnum, "
                       "b.TransDate, b.IdNum, b.HospNum, ") +
        suite::SignedQuantity(QStringLiteral("b")) + QStringLiteral(" AS Quantity, ") + suite::SignedAmount(QStringLiteral("b")) +
        QStringLiteral(" AS Amount FROM BILLING..%1 b LEFT JOIN BUILD_FILE..tbCoRevenueCode r ON r.RevenueID = b.RevenueID "
                       "WHERE b.TransDate >= ") +
        Given(from) + QStringLiteral(" AND b.TransDate < date(") + Given(to) + QStringLiteral(", '+1 day') AND ") +
        suite::ChargeStands(QStringLiteral("b"));
    // UNION ALL and not UNION: two charges alike in every column are still two charges, and UNION
    // would merge them. The patient is joined once, outside, and with LEFT JOIN, so a charge whose
    // patient is not found still counts.
    return QStringLiteral(" FROM (") + lines.arg(QStringLiteral("tbBillOPDailyOut")) + QStringLiteral(" UNION ALL ") +
           lines.arg(QStringLiteral("tbBillDailyBill")) +
           QStringLiteral(") x LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = x.HospNum WHERE ") + where;
}

// Describes the sums of charges, the code files and the lists of charge and log lines. The first
// two find a line by its key, and the last have no key and depend on their ORDER BY.
inline std::vector<WindowPrint> ChargeAndCodePrints()
{
    using T = std::tuple<const char*, QString, Form>;
    std::vector<WindowPrint> prints;
    const QString sums = QStringLiteral("COUNT(*)");
    // The totals are passed as a list of their own because CountList would leave out Amount, a
    // money column, and because the consumption report prints no total for Charges. No label is
    // given to CountList, so no total is added twice.
    const auto summed = [&prints](const char* file, const char* lineKey, const QString& fromWhere,
                                  const char* total, bool group, std::initializer_list<const char*> totals) {
        std::vector<Counted> columns{{"Charges", QStringLiteral("COUNT(*)")},
                                     {"Quantity", QStringLiteral("TOTAL(x.Quantity)")},
                                     {"Amount", QStringLiteral("TOTAL(x.Amount)"), Form::Money}};
        // The department may stand bare beside COUNT(*) because the WHERE already holds it to one
        // value, the line's heading. With no charges the CASE gives NULL, so a wrong heading is
        // not confirmed.
        if (group)
            columns.push_back({"[group Department]", QStringLiteral("CASE WHEN COUNT(*) > 0 THEN x.Department END"),
                               Form::Text});
        WindowPrint print = CountList(file, lineKey, fromWhere, columns);
        for (const char* heading : totals)
            print.totals.push_back({QString::fromLatin1(total), QString::fromLatin1(heading)});
        prints.push_back(print);
    };
    // The income by department, by department and item, and the ER's medicines and supplies by item.
    summed("IncomeReportTRUZ.rpt", "Department",
           LedgerGiven(QStringLiteral("x.StationID = ") + Given("StationID") + QStringLiteral(" AND x.Department = ?")),
           "Total income", false, {"Charges", "Quantity", "Amount"});
    // The same description can be charged under two departments, so the line is found by its
    // heading and its item together.
    summed("ProcedureCountTRUZ.rpt", "Procedure / Item",
           LedgerGiven(QStringLiteral("x.StationID = ") + Given("StationID") + QStringLiteral(" AND x.Department = ") +
                       kGroup + QStringLiteral(" AND x.Description = ?")),
           "Total", true, {"Charges", "Quantity", "Amount"});
    // The station and the two departments are fixed in the statement here, whereas the income and
    // procedure reports take the station from their parameters.
    summed("Cssr ConsumptionReport.rpt", "Item",
           LedgerGiven(QStringLiteral("x.StationID = 'ER' AND x.RevenueID IN ('PH', 'CS') AND x.Department = ") + kGroup +
                       QStringLiteral(" AND x.Description = ?")),
           "Total consumption", true, {"Quantity", "Amount"});
    (void)sums;

    // The codes' files: the doctors, the procedures and supplies, the medicines, the stock.
    prints.push_back(KeyedList(
        "ListDoctors.RPT", "Code",
        QStringLiteral(" FROM BUILD_FILE..tbCoDoctor d WHERE d.DoctorID = ?"),
        {T{"Doctor", QStringLiteral("d.LastName, d.FirstName, d.MiddleName"), Form::Doctor},
         T{"PhilHealth No.", QStringLiteral("d.PhilHealthNum"), Form::Text},
         T{"PRC Licence Valid Until", QStringLiteral("d.PRCExpireDate"), Form::Date}}));
    // The supply's own row is found by code alone; the section is printed as its stored ID and not
    // looked up by name.
    prints.push_back(KeyedList(
        "ListProcedures.RPT", "Code", QStringLiteral(" FROM BUILD_FILE..tbCoOtherRevenue x WHERE x.OtherRevenueID = ?"),
        {T{"Procedure / Supply", QStringLiteral("x.OtherRevenue"), Form::Text}, T{"Rate A", QStringLiteral("x.RateA"), Form::Money},
         T{"Rate B", QStringLiteral("x.RateB"), Form::Money}, T{"[group Section]", QStringLiteral("x.OtherSectionID"), Form::Text}}));
    // The procedures and the medicines come from two files with codes of their own, so the same
    // code could stand in both; the heading's kind decides which is meant. The names Kind, Code,
    // Description and Price come from the first SELECT of the union, and the second must keep the
    // same order.
    prints.push_back(KeyedList(
        "ListProceduresMeds.RPT", "Code",
        QStringLiteral(" FROM (SELECT 'CLINICAL PROCEDURES' AS Kind, OtherRevenueID AS Code, OtherRevenue AS Description, "
                       "RateA AS Price FROM BUILD_FILE..tbCoOtherRevenue UNION ALL SELECT 'PHARMACY', ItemID, "
                       "COALESCE(DrugName, Description), SellingPriceOut FROM INVENTORY..tbInvMaster) x WHERE x.Code = ? "
                       "AND x.Kind = ") + kGroup,
        {T{"Description", QStringLiteral("x.Description"), Form::Text}, T{"Price", QStringLiteral("x.Price"), Form::Money},
         T{"[group Kind]", QStringLiteral("x.Kind"), Form::Text}}));
    // An item has a balance at each location, so the item code alone would find several rows; the
    // report's location narrows them to one balance. The alias m is the item master in this tail
    // and not the patient.
    prints.push_back(KeyedList(
        "StockMonitoring.RPT", "Item Code",
        QStringLiteral(" FROM INVENTORY..tbInvStockBalance b LEFT JOIN INVENTORY..tbInvMaster m ON m.ItemID = b.ItemID "
                       "LEFT JOIN INVENTORY..tbInvLocation l ON l.LocationID = b.LocationID WHERE b.ItemID = ? AND "
                       "b.LocationID = ") + Given("Location"),
        {T{"Item Name", QStringLiteral("m.DrugName"), Form::Text}, T{"Description", QStringLiteral("m.Description"), Form::Text},
         T{"Unit", QStringLiteral("m.Unit"), Form::Text}, T{"On Hand", QStringLiteral("b.OnHand"), Form::Number},
         T{"[group Location]", QStringLiteral("COALESCE(l.Location, b.LocationID)"), Form::Text}}));

    // The charges of a period the doctors and the heart station were paid for, in the order printed
    // (each doctor's, each exam's lines by the time posted).
    const auto ordered = [&prints](const char* file, const QString& fromWhere, std::vector<LineColumn> columns,
                                   const char* total) {
        // No lineKey is set, because several charges can share a visit number and no printed
        // column identifies a line. The n-th printed line is read against the n-th stored row.
        WindowPrint print{QString::fromLatin1(file), Family::ReportList, QString(), false, {}};
        // The columns come in holding only their fragments and leave holding whole statements. As
        // they share one tail, its ORDER BY included, the n-th row of each column belongs to the
        // same charge. The vector was passed by value, so the caller's list is not changed.
        for (LineColumn& c : columns)
            c.stored = QStringLiteral("SELECT ") + c.stored + fromWhere;
        print.lines = columns;
        print.totals.push_back({QString::fromLatin1(total), QStringLiteral("Amount")});
        prints.push_back(print);
    };
    const QString patient = QStringLiteral("m.LastName, m.FirstName, m.MiddleName");
    // For these charges ItemID holds the doctor's code. A charge whose code finds no doctor is
    // sorted, and below headed, by its description. Sorting by ItemID after the names keeps the
    // lines of two doctors of the same name from mixing.
    const QString ofDoctors = QStringLiteral(
        " FROM BILLING..tbBillOPDailyOut b LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = b.HospNum "
        "LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = b.ItemID WHERE b.RevenueID IN ('MD', 'SN') AND b.StationID = 'ER' "
        "AND b.TransDate >= ") + Given("DateFrom") + QStringLiteral(" AND b.TransDate <= ") + Given("DateTo") +
        QStringLiteral(" AND ") + suite::ChargeStands(QStringLiteral("b")) +
        QStringLiteral(" ORDER BY COALESCE(d.LastName, b.Description), d.FirstName, b.ItemID, b.TransDate");
    ordered("DoctorServicesIncomeCensus.RPT", ofDoctors,
            {{QStringLiteral("Date Posted"), QStringLiteral("b.TransDate"), Form::DateTime},
             {QStringLiteral("Visit No."), QStringLiteral("b.IdNum")},
             {QStringLiteral("Hospital #"), QStringLiteral("b.HospNum")},
             {QStringLiteral("Patient Name"), patient, Form::Person},
             {QStringLiteral("Qty"), QStringLiteral("b.Quantity"), Form::Number},
             {QStringLiteral("Amount"), suite::SignedAmount(QStringLiteral("b")), Form::Money},
             {QStringLiteral("[group DoctorID]"),
              QStringLiteral("CASE WHEN d.DoctorID IS NULL THEN TRIM(b.Description) ELSE ") +
                  suite::DoctorNameSql(QStringLiteral("d")) + QStringLiteral(" END")}},
            "Total consultations:");
    // The heart station's charges are narrowed to ECGs by their description, since the revenue
    // code covers its other work too. Sorting by description keeps the lines of an exam together
    // under their heading.
    const QString ofEcg = QStringLiteral(
        " FROM BILLING..tbBillOPDailyOut b LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = b.HospNum WHERE b.RevenueID = "
        "'HS' AND b.StationID = 'ER' AND (b.Description LIKE '%ECG%' OR b.Description LIKE '%ELECTROCARDIOGRAM%') AND "
        "b.TransDate >= ") + Given("DateFrom") + QStringLiteral(" AND b.TransDate < date(") + Given("DateTo") +
        QStringLiteral(", '+1 day') AND ") + suite::ChargeStands(QStringLiteral("b")) +
        QStringLiteral(" ORDER BY b.Description, b.TransDate");
    ordered("ECGIncomeCensus.RPT", ofEcg,
            {{QStringLiteral("Date Posted"), QStringLiteral("b.TransDate"), Form::DateTime},
             {QStringLiteral("Visit No."), QStringLiteral("b.IdNum")},
             {QStringLiteral("Hospital #"), QStringLiteral("b.HospNum")},
             {QStringLiteral("Patient Name"), patient, Form::Person},
             {QStringLiteral("Qty"), QStringLiteral("b.Quantity"), Form::Number},
             {QStringLiteral("Amount"), suite::SignedAmount(QStringLiteral("b")), Form::Money},
             {QStringLiteral("[group Exam]"), QStringLiteral("b.Description")}},
            "Total ECG exams:");
    // An equipment's charges of a period, by the item's name.
    ordered("EquipmentPostCharge.RPT",
            LedgerGiven(QStringLiteral("x.StationID = 'ER' AND x.RevenueID = ") + Given("RevenueID") +
                        QStringLiteral(" AND (") + Given("ItemID") + QStringLiteral(" = '' OR x.ItemID = ") +
                        Given("ItemID") + QStringLiteral(") ORDER BY x.Description, x.Department, x.TransDate")),
            {{QStringLiteral("Date Posted"), QStringLiteral("x.TransDate"), Form::DateTime},
             {QStringLiteral("Charge Slip"), QStringLiteral("x.Refnum")},
             {QStringLiteral("Visit No."), QStringLiteral("x.IdNum")},
             {QStringLiteral("Patient Name"), patient, Form::Person},
             {QStringLiteral("Qty"), QStringLiteral("x.Quantity"), Form::Number},
             {QStringLiteral("Amount"), QStringLiteral("x.Amount"), Form::Money},
             {QStringLiteral("[group Description]"), QStringLiteral("x.Description")}},
            "Total equipment charges:");
    // Adds the quantity to the total of Amount that ordered has already set. It must directly
    // follow the equipment report, since prints.back() is whichever report was pushed last.
    prints.back().totals.push_back({QStringLiteral("Total equipment charges:"), QStringLiteral("Qty")});

    // The audit trail of a period: every action logged at the ER's station.
    const QString logs = QStringLiteral(" FROM STATION..tbStationLogs l") + UserJoin(QStringLiteral("l.UserID")) +
                         QStringLiteral(" WHERE l.Transdate >= ") + Given("DateFrom") +
                         QStringLiteral(" AND l.Transdate < date(") + Given("DateTo") +
                         QStringLiteral(", '+1 day') AND l.StationID = 'ER'");
    // The same reading by row order as the charge lists, but over the log and without totals. Only
    // the order differs from one trail to the other, so it is passed in and put after the shared
    // WHERE.
    const auto audit = [&](const char* file, const QString& order, std::vector<LineColumn> columns) {
        WindowPrint print{QString::fromLatin1(file), Family::ReportList, QString(), false, {}};
        for (LineColumn& c : columns)
            c.stored = QStringLiteral("SELECT ") + c.stored + logs + order;
        print.lines = columns;
        prints.push_back(print);
    };
    // Sorted by user first because the report is grouped by user; sorting by time alone would
    // match the lines to another user's actions. The heading uses the alias p, which the user join
    // in the shared tail has to provide.
    audit("Audit_report.RPT", QStringLiteral(" ORDER BY l.UserID, l.Transdate"),
          {{QStringLiteral("Date and Time"), QStringLiteral("l.Transdate"), Form::DateTime},
           {QStringLiteral("Visit No."), QStringLiteral("l.Idnum")},
           {QStringLiteral("Action"), QStringLiteral("l.Remarks")},
           {QStringLiteral("Workstation"), QStringLiteral("l.Hostname")},
           {QStringLiteral("[group UserID]"),
            QStringLiteral("'User: ' || TRIM(l.UserID) || ' - ' || ") + suite::UserNameSql(QStringLiteral("l.UserID"), QStringLiteral("p"))}});
    // This trail has no groups and runs by time across the users, so the user's ID and name are
    // columns of each line.
    audit("CardioAuditReport.RPT", QStringLiteral(" ORDER BY l.Transdate"),
          {{QStringLiteral("Date and Time"), QStringLiteral("l.Transdate"), Form::DateTime},
           {QStringLiteral("User"), QStringLiteral("l.UserID")},
           {QStringLiteral("Name"), UserColumns(QStringLiteral("l.UserID")), Form::User},
           {QStringLiteral("Visit No."), QStringLiteral("l.Idnum")},
           {QStringLiteral("Action"), QStringLiteral("l.Remarks")}});
    return prints;
}

// --- The forms of one patient the pop-up menu prints ---------------------------------------------

// A patient form's caption with the stored value of the visit it stands for (by its "Visit No.:").
// The patient's sex as the forms print it.
inline const QString kSexWord =
    QStringLiteral("CASE UPPER(TRIM(m.SEX)) WHEN 'M' THEN 'MALE' WHEN 'F' THEN 'FEMALE' ELSE 'UNKNOWN' END");

// Gives the caption with a complete statement for the visit. Where a page needs a pattern of its
// own, the callers pass an empty caption and take only the stored statement from the result.
inline StoredCaption FormCaption(const char* caption, const QString& columns, Form form = Form::Text)
{
    // kVisitRow is cut at its first " WHERE", the civil status and the second patient table are
    // joined, and the condition is put back, since a join cannot follow a WHERE. This holds as
    // long as no subquery with a WHERE is added to the joins of kVisitRow. The text is built once,
    // on the first call.
    static const QString row = kVisitRow.left(kVisitRow.indexOf(QStringLiteral(" WHERE"))) +
                               QStringLiteral(" LEFT JOIN BUILD_FILE..tbCoCivilStatus cs ON cs.CivilStatusID = "
                                              "m.CivilStatusID LEFT JOIN PATIENT_DATA..tbMaster2 m2 ON m2.HospNum = "
                                              "o.HospNum WHERE o.IDNum = ?");
    return {QString::fromLatin1(caption), QStringLiteral("SELECT ") + columns + row, form};
}

// Describes the forms that are each printed for one visit. They are read by caption and not by
// line, and the visit is found by the number after "Visit No.:".
inline std::vector<WindowPrint> PatientFormPrints()
{
    const auto name = [] {
        // A function and not a fixed caption, because the head uses it whole and the wristband
        // takes only its statement.
        return FormCaption("Patient name:", QStringLiteral("m.LastName, m.FirstName, m.MiddleName"), Form::Person);
    };
    // The head every form of one patient prints.
    const std::vector<StoredCaption> head{
        name(),
        FormCaption("Hospital No.:", QStringLiteral("o.HospNum")),
        FormCaption("ER No.:", QStringLiteral("e.ERNum")),
        FormCaption("Sex / Age:", QStringLiteral("m.SEX, m.BirthDate, o.AdmDate"), Form::SexAndAge),
        FormCaption("Date admitted:", QStringLiteral("o.AdmDate"), Form::DateTime),
        FormCaption("Address:", QStringLiteral("m.HouseStreet, m.Barangay, a.Town, a.Province"), Form::Address),
        FormCaption("Attending doctor:", QStringLiteral("d.LastName, d.FirstName, d.MiddleName"), Form::Doctor),
    };
    // The burn assessments print the vitals but the respiratory rate.
    const std::vector<StoredCaption> burnVitals{
        FormCaption("Blood pressure:", QStringLiteral("h.BloodPressure")),
        FormCaption("Temperature:", QStringLiteral("h.Temperature")),
        FormCaption("Pulse rate:", QStringLiteral("h.PulseRate")),
        FormCaption("Weight (kg):", QStringLiteral("h.Weight")),
    };
    // Built from the burn forms' list so that a change to a shared vital reaches both kinds of
    // form.
    const std::vector<StoredCaption> vitals =
        WithCaptions(burnVitals, {FormCaption("Respiratory rate:", QStringLiteral("h.RespiratoryRate"))});
    // The burn assessments' fluid line works with the weight again: one value by its nature.
    const QString parkland = QStringLiteral("Fluids (Parkland): 4 mL x weight in kg (");
    // The fluid line has no caption and value of the usual shape, so a pattern is given. It takes
    // what stands between the opening bracket that ends the text and the next closing one: "weight
    // in kg (60)" gives "60". Its stored value is the same h.Weight that "Weight (kg):" reads.
    const std::vector<StoredCaption> burn = WithCaptions(
        WithCaptions(head, burnVitals),
        {{parkland, FormCaption("", QStringLiteral("h.Weight")).stored, Form::Text,
          Wrapped(parkland) + QStringLiteral("([^)]*)\\)")}});
    const auto burnForm = [&burn, &parkland](const char* file) {
        WindowPrint print{QString::fromLatin1(file), Family::Record, QStringLiteral("Visit No.:"), false, burn};
        // The weight is printed twice on the form, so the two captions are expected to agree, and
        // this keeps that from being taken for a mix-up of two values.
        print.alike = {{QStringLiteral("Weight (kg):"), parkland}};
        return print;
    };
    const auto form = [](const char* file, std::vector<StoredCaption> captions) {
        return WindowPrint{QString::fromLatin1(file), Family::Record, QStringLiteral("Visit No.:"), false, captions};
    };
    // Puts a form's own captions after the shared head, which stays unchanged because it is passed
    // on and not edited.
    const auto with = [&head](std::vector<StoredCaption> more) { return WithCaptions(head, more); };
    // Missing values behave differently by how a fragment is joined. "h.Height || ' cm'" is NULL
    // without a height, while the contact person uses COALESCE and reads " ()" when both parts are
    // missing. The patterns take values that have no caption on their own line: the findings are
    // the line below theirs, the wristband's name is the first line, and its sex and age come from
    // a line such as "M / 34 yrs", where the age may be empty.
    return {
        form("AcknowledgementForm.rpt", head),
        form("AuthorityToRoomingIn.rpt",
             {FormCaption("Patient:", QStringLiteral("m.LastName, m.FirstName, m.MiddleName"), Form::Person),
              FormCaption("Hospital #:", QStringLiteral("o.HospNum")),
              FormCaption("Sex:", kSexWord),
              FormCaption("Address:", QStringLiteral("m.HouseStreet, m.Barangay, a.Town, a.Province"), Form::Address),
              FormCaption("ER No.:", QStringLiteral("e.ERNum"))}),
        form("AuthorizationForm.rpt", head),
        form("RulesAndRegulations.rpt", head),
        burnForm("BurnAssessmentAdult.rpt"),
        burnForm("BurnAssessmentPedia.rpt"),
        form("BurnChart.rpt",
             with({FormCaption("Height:", QStringLiteral("h.Height || ' cm'")),
                   FormCaption("Weight:", QStringLiteral("h.Weight || ' kg'"))})),
        form("ConsultationSheet.rpt",
             WithCaptions(with({FormCaption("Chief complaint:", QStringLiteral("h.ChiefComplaints"))}), vitals)),
        form("ClinicalHistory.RPT",
             WithCaptions(with({FormCaption("Chief complaint:", QStringLiteral("h.ChiefComplaints")),
                                FormCaption("Diagnosis:", VisitDiagnosisParts(), Form::DiagnosisAlone),
                                FormCaption("Height (cm):", QStringLiteral("h.Height")),
                                FormCaption("Birth date:", QStringLiteral("m.BirthDate"), Form::Date),
                                FormCaption("Civil status:", QStringLiteral("cs.CivilStatus")),
                                FormCaption("Occupation:", QStringLiteral("m.Occupation")),
                                FormCaption("Contact person:",
                                            QStringLiteral("TRIM(COALESCE(m.ContactName, '')) || ' (' || "
                                                           "TRIM(COALESCE(m.ContactRelationship, '')) || ')'")),
                                // The findings print under their caption.
                                {QStringLiteral("Findings / course in the ER:"),
                                 FormCaption("", QStringLiteral("h.Findings")).stored,
                                 Form::Text,
                                 QStringLiteral("Findings / course in the ER:\\n([^\\n]*)")}}),
                          vitals)),
        form("CSFComplete.rpt",
             with({FormCaption("Birth date:", QStringLiteral("m.BirthDate"), Form::Date),
                   FormCaption("Last name:", QStringLiteral("m.LastName")),
                   FormCaption("First name:", QStringLiteral("m.FirstName")),
                   FormCaption("Middle name:", QStringLiteral("m.MiddleName")),
                   FormCaption("Sex:", kSexWord),
                   FormCaption("Contact no.:", QStringLiteral("m.TelNum")),
                   FormCaption("PhilHealth No.:", QStringLiteral("m2.PHICNum")),
                   // An ER visit's room, as the chart's header names it.
                   FormCaption("Room:", QStringLiteral("'ER/OPD'"))})),
        form("WristbandER.RPT",
             {FormCaption("Hosp. No.:", QStringLiteral("o.HospNum")),
              FormCaption("ER No.:", QStringLiteral("e.ERNum")),
              FormCaption("Born:", QStringLiteral("m.BirthDate"), Form::Date),
              FormCaption("Admitted:", QStringLiteral("o.AdmDate"), Form::DateTime),
              FormCaption("Dr.:", QStringLiteral("d.LastName, d.FirstName, d.MiddleName"), Form::Doctor),
              // The band's first line is the patient's name; its age under it.
              {QStringLiteral("{PatientName}"), name().stored, Form::Person, QStringLiteral("^([^\\n]*)")},
              {QStringLiteral("{Sex} / {Age} yrs"),
               FormCaption("", QStringLiteral("m.SEX, m.BirthDate, o.AdmDate")).stored,
               Form::SexAndAge,
               QStringLiteral("\\n([A-Z]+ / \\d*) yrs\\n")}}),
    };
}

// The totals of a list of visits, each the sum of the stored lines of its column (`rounded`: as the
// lines print them, for a list whose rows hold the rounded values).
inline WindowPrint WithTotals(WindowPrint print, const char* label, std::initializer_list<const char*> headings,
                              bool rounded = false)
{
    // Each heading must be one of the print's own line columns, since the total is a sum over that
    // column. Whether rounding comes first can show: two stays of 1.24 hours sum to 2.48, printed
    // 2.5, but as printed lines they are 1.2 + 1.2 = 2.4. Of the lists below, "Length Of Stay.RPT"
    // alone asks for the rounded sum.
    for (const char* heading : headings)
        print.totals.push_back({QString::fromLatin1(label), QString::fromLatin1(heading), rounded});
    return print;
}

// The ER ledger of a visit: its head as the chart names the visit, and each charge line of the
// visit that stands, under its department, in the order posted.
inline WindowPrint PatientLedgerPrint()
{
    const QString visit = QStringLiteral(
        " FROM PATIENT_DATA..tbOutPatient o LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum "
        "LEFT JOIN BUILD_FILE..tbCoAddress z ON z.ZipCode = m.ZipCode "
        "LEFT JOIN BUILD_FILE..tbCoCompany c ON c.AccountNum = o.AccountNum WHERE o.IDNum = ?");
    // The lines have no key of their own, so they are read in this order, department first and
    // then the time posted. A charge whose department has no name is sorted and printed by its
    // revenue code, and the ORDER BY and the Department column must use the same expression.
    const QString lines = QStringLiteral(" FROM ") + suite::StandingChargeLines(QStringLiteral("b")) +
                          QStringLiteral(" LEFT JOIN BUILD_FILE..tbCoRevenueCode r ON r.RevenueID = ") +
                          suite::ChargeDepartmentSql(QStringLiteral("b")) +
                          QStringLiteral(" WHERE b.IdNum = ? ORDER BY COALESCE(r.ItemName, b.RevenueID), b.TransDate");
    // Makes each column from the one tail, so the n-th row of one column and the n-th of another
    // are the same charge.
    const auto line = LinesFrom(lines);
    // This print is read in both ways: the head by caption for the visit named after "Visit No.:",
    // and the charges as lines in stored order.
    WindowPrint print{QStringLiteral("Patient_Ledger.RPT"),
                      Family::ReportList,
                      QStringLiteral("Visit No.:"),
                      false,
                      {
                          {QStringLiteral("Patient:"), QStringLiteral("SELECT m.LastName, m.FirstName, m.MiddleName") + visit,
                           Form::Person},
                          {QStringLiteral("Hospital #:"), QStringLiteral("SELECT o.HospNum") + visit},
                          {QStringLiteral("Address:"),
                           QStringLiteral("SELECT m.HouseStreet, m.Barangay, z.Town, z.Province") + visit, Form::Address},
                          // The account's number with the account, and the ER visit's room, as the
                          // patient list's row names them.
                          {QStringLiteral("Account:"), QStringLiteral("SELECT o.AccountNum, o.HospNum, c.Company") + visit,
                           Form::NumberedAccount},
                          {QStringLiteral("Room:"), QStringLiteral("SELECT 'OPD'") + visit},
                          {QStringLiteral("Admitted:"), QStringLiteral("SELECT o.AdmDate") + visit, Form::DateTime},
                          {QStringLiteral("Discharged:"), QStringLiteral("SELECT o.DcrDate") + visit, Form::DateTime},
                      },
                      {{QStringLiteral("Total charges:"), QStringLiteral("Amount")}},
                      {line("Date", "b.TransDate", Form::DateTime), line("Department", "COALESCE(r.ItemName, b.RevenueID)"),
                       line("Reference", "b.Refnum"), line("Particulars", "b.Description"),
                       line("Qty", "b.Quantity", Form::Number), line("Amount", "b.Amount", Form::Money),
                       line("[group Department]", "COALESCE(r.ItemName, b.RevenueID)")}};
    // The department is printed on the line and again as the heading above it, from the same
    // expression. The pair is written by hand because this print does not go through VisitList,
    // which finds such pairs itself.
    print.alike.push_back({QStringLiteral("Department"), QStringLiteral("[group Department]")});
    return print;
}

// The medicines and supplies a station posted on the day, to be replenished, under their
// department, in the order posted.
inline WindowPrint ReplenishmentPrint()
{
    // The report's day is used for both bounds, with a day added to the upper one, so the period
    // is that one day from midnight to midnight. The lines follow the departments and then the
    // time posted, which has to match the page because no line key is set.
    const QString lines =
        QStringLiteral(" FROM BILLING..tbBillOPDailyOut b LEFT JOIN BUILD_FILE..tbCoRevenueCode r ON r.RevenueID = "
                       "b.RevenueID WHERE b.StationID = ") +
        Given("StationID") + QStringLiteral(" AND b.TransDate >= ") + Given("ReportDate") +
        QStringLiteral(" AND b.TransDate < date(") + Given("ReportDate") +
        QStringLiteral(", '+1 day') AND b.RevenueID IN ('PH', 'CS') AND ") + suite::ChargeStands(QStringLiteral("b")) +
        QStringLiteral(" ORDER BY COALESCE(r.ItemName, b.RevenueID), b.TransDate");
    const auto line = LinesFrom(lines);
    // The total is taken over "Qty to replenish" although its label speaks of lines, so the label
    // cannot be used to tell which column is summed.
    WindowPrint print{QStringLiteral("ReplenishmentReport.RPT"), Family::ReportList, QString(), false, {},
                      {{QStringLiteral("Lines:"), QStringLiteral("Qty to replenish")}},
                      {line("Item Code", "b.ItemID"), line("Description", "b.Description"), line("Visit No.", "b.IdNum"),
                       line("Posted", "b.TransDate", Form::DateTime), line("Qty to replenish", "b.Quantity", Form::Number),
                       line("[group Department]", "COALESCE(r.ItemName, b.RevenueID)")}};
    return print;
}

// The requests still pending at the station chosen (every station without one), each read against
// its stored request, under its station's name, in the order asked.
inline WindowPrint PendingRequestsPrint()
{
    // A request is pending while its record status is missing or blank; COALESCE is needed because
    // comparing NULL with a blank would leave such a request out. The parentheses round the
    // station test keep its OR from undoing the pending test before it.
    const QString lines =
        QStringLiteral(" FROM STATION..tbNurseCommunicationFile c LEFT JOIN BUILD_FILE..tbCoStation s ON s.StationID = "
                       "c.StationID LEFT JOIN BUILD_FILE..tbCoRevenueCode r ON r.RevenueID = c.RevenueID LEFT JOIN "
                       "PATIENT_DATA..tbMaster m ON m.HospNum = c.HospNum WHERE TRIM(COALESCE(c.RecordStatus, '')) = '' "
                       "AND (") +
        Given("StationID") + QStringLiteral(" = '' OR c.StationID = ") + Given("StationID") +
        QStringLiteral(") ORDER BY COALESCE(s.Station, c.StationID), c.Requestdate");
    const auto line = LinesFrom(lines);
    // The two empty lists are the captions and the totals, of which this page has none to read.
    // Station and department fall back to their codes when no name is found, in the columns as in
    // the ORDER BY.
    return {QStringLiteral("List_Of_All_PendingRequest_ByAll_Station.Rpt"), Family::ReportList, QString(), false, {}, {},
            {line("Requested", "c.Requestdate", Form::DateTime), line("Request No.", "c.RequestNum"),
             line("Visit No.", "c.IDNum"), line("Patient Name", "m.LastName || ', ' || m.FirstName"),
             line("Department", "COALESCE(r.ItemName, c.RevenueID)"), line("Request", "c.Description"),
             line("Doctor", "c.RequestDocName"), line("[group Station]", "COALESCE(s.Station, c.StationID)")}};
}

// The entry point that joins the lists written here with those of the four builders. The changes
// to single reports come after the lists they touch are in place, so the order of the steps
// matters.
inline std::vector<WindowPrint> ReportListPrints()
{
    using F = VisitFact;
    // A heading must be spelled as the page prints it, while the fact decides what is read:
    // Discharged stands under "Left", "Out" and "Transferred" in different reports. Lists whose
    // total is a plain sum of a column are wrapped in WithTotals; the others are left without
    // totals here.
    std::vector<WindowPrint> prints{
        VisitList("24HrCensus.RPT",
                  {{"ER No.", F::ERNum}, {"Hospital #", F::HospNum}, {"Patient Name", F::Name}, {"Sex", F::Sex},
                   {"Age", F::Age}, {"Time In", F::TimeIn}, {"Disposition", F::Disposition},
                   {"Discharged", F::Discharged}, {"[group Shift]", F::Shift}}),
        VisitList("AdmissionType_Monthly_Report.RPT",
                  {{"ER No.", F::ERNum}, {"Hospital #", F::HospNum}, {"Patient Name", F::Name}, {"Sex", F::Sex},
                   {"Age", F::Age}, {"Registered", F::Registered}, {"Service", F::Service},
                   {"Disposition", F::Disposition}, {"[group AdmissionType]", F::AdmissionType}}),
        VisitList("Age Of Patient.RPT",
                  {{"Hospital #", F::HospNum}, {"Patient Name", F::Name}, {"Sex", F::Sex}, {"Age", F::Age},
                   {"Date Registered", F::Registered}, {"Disposition", F::Disposition},
                   {"[group AgeGroup]", F::AgeGroup}}),
        VisitList("CensusAllPatient_WUG.RPT",
                  {{"ER No.", F::ERNum}, {"Patient Name", F::Name}, {"Sex", F::Sex}, {"Age", F::Age},
                   {"Registered", F::Registered}, {"Account", F::Account}, {"Service", F::Service},
                   {"Doctor", F::Doctor}, {"[group Disposition]", F::Disposition}}),
        VisitList("Consultation Report.RPT",
                  {{"ER No.", F::ERNum}, {"Hospital #", F::HospNum}, {"Patient Name", F::Name}, {"Sex", F::Sex},
                   {"Age", F::Age}, {"Address", F::Address}, {"Registered", F::Registered},
                   {"Diagnosis", F::Diagnosis}, {"[group Province]", F::Province}, {"[group Town]", F::Town}}),
        VisitList("DOA_Repor.rpt",
                  {{"ER No.", F::ERNum}, {"Patient Name", F::Name}, {"Sex", F::Sex}, {"Age", F::Age},
                   {"Registered", F::Registered}, {"Attending Doctor", F::Doctor}, {"Diagnosis", F::Diagnosis},
                   {"[group VisitDay]", F::Day}}),
        VisitList("DailyERLogbook.RPT",
                  {{"Date/Time", F::Registered}, {"ER No.", F::ERNum}, {"Hospital #", F::HospNum},
                   {"Patient Name", F::Name}, {"Sex", F::Sex}, {"Age", F::Age}, {"Address", F::Address},
                   {"Diagnosis", F::Diagnosis}, {"Doctor", F::Doctor}, {"Disposition", F::Disposition}}),
        WithTotals(VisitList("DailyERTransaction.RPT",
                             {{"ER No.", F::ERNum}, {"Patient Name", F::Name}, {"Time In", F::TimeIn},
                              {"Account", F::Account}, {"Attending Doctor", F::Doctor}, {"Disposition", F::Disposition},
                              {"ER Charges", F::ERCharges}, {"[group Shift]", F::Shift}}),
                   "Total ER patients:", {"ER Charges"}),
        WithTotals(VisitList("DailyMonitorERLOATransaction.RPT",
                             {{"ER No.", F::ERNum}, {"Patient Name", F::Name}, {"Registered", F::Registered},
                              {"LOA No.", F::LOA}, {"Approval No.", F::Approval}, {"Diagnosis", F::Diagnosis},
                              {"ER Charges", F::ERCharges}, {"[group Account]", F::Account}}),
                   "Total ER/LOA transactions:", {"ER Charges"}),
        VisitList("DailyOPDLogbook.RPT",
                  {{"Kind", F::Kind}, {"Patient Name", F::Name}, {"Sex", F::Sex}, {"Age", F::Age},
                   {"Time In", F::TimeIn}, {"Chief Complaint", F::Complaint}, {"Diagnosis", F::Diagnosis},
                   {"Attending Doctor", F::Doctor}, {"Disposition", F::Disposition}, {"[group VisitDay]", F::Day}}),
        VisitList("DeadonArrival.RPT",
                  {{"Date", F::Day}, {"ER No.", F::ERNum}, {"Patient Name", F::Name}, {"Sex", F::Sex}, {"Age", F::Age},
                   {"Registered", F::Registered}, {"Attending Doctor", F::Doctor}, {"Diagnosis", F::Diagnosis}}),
        VisitList("ER Absconded.rpt",
                  {{"ER No.", F::ERNum}, {"Hospital #", F::HospNum}, {"Patient Name", F::Name}, {"Sex", F::Sex},
                   {"Age", F::Age}, {"Registered", F::Registered}, {"Left", F::Discharged}, {"Service", F::Service},
                   {"Doctor", F::Doctor}}),
        VisitList("ERAdmissionRecord.RPT",
                  {{"ER No.", F::ERNum}, {"Hospital #", F::HospNum}, {"Patient Name", F::Name}, {"Sex", F::Sex},
                   {"Age", F::Age}, {"Time In", F::TimeIn}, {"Chief Complaint", F::Complaint},
                   {"Service", F::Service}, {"Attending Doctor", F::Doctor}, {"Disposition", F::Disposition},
                   {"[group Shift]", F::Shift}}),
        VisitList("ERCensusPerHMO.RPT",
                  {{"Date", F::Day}, {"ER No.", F::ERNum}, {"Patient Name", F::Name}, {"LOA No.", F::LOA},
                   {"Approval No.", F::Approval}, {"Diagnosis", F::Diagnosis}, {"Disposition", F::Disposition},
                   {"[group Account]", F::Account}}),
        VisitList("ERCensusPerService.RPT",
                  {{"Registered", F::Registered}, {"ER No.", F::ERNum}, {"Hospital #", F::HospNum},
                   {"Patient Name", F::Name}, {"Sex", F::Sex}, {"Age", F::Age}, {"Disposition", F::Disposition},
                   {"[group Service]", F::Service}}),
        VisitList("ERCensusPerType.RPT",
                  {{"Date", F::Day}, {"ER No.", F::ERNum}, {"Patient Name", F::Name}, {"Sex", F::Sex}, {"Age", F::Age},
                   {"Service", F::Service}, {"Disposition", F::Disposition},
                   {"[group AdmissionType]", F::AdmissionType}}),
        VisitList("ERDeath_24hrConfinedPatient.RPT",
                  {{"ER No.", F::ERNum}, {"Hospital #", F::HospNum}, {"Patient Name", F::Name}, {"Sex", F::Sex},
                   {"Age", F::Age}, {"Registered", F::Registered}, {"Out", F::Discharged},
                   {"Disposition", F::Disposition}, {"Hours", F::StayHours}, {"[group Disposition]", F::Disposition}}),
        VisitList("ERDischargeReport.RPT",
                  {{"ER No.", F::ERNum}, {"Patient Name", F::Name}, {"Registered", F::Registered},
                   {"Discharged", F::Discharged}, {"Diagnosis", F::Diagnosis}, {"Attending Doctor", F::Doctor},
                   {"Account", F::Account}, {"[group Disposition]", F::Disposition}}),
        VisitList("ERLogbookDetailedByService.RPT",
                  {{"Date", F::Day}, {"ER No.", F::ERNum}, {"Patient Name", F::Name}, {"Sex", F::Sex}, {"Age", F::Age},
                   {"Attending Doctor", F::Doctor}, {"Diagnosis", F::Diagnosis}, {"Disposition", F::Disposition},
                   {"[group Service]", F::Service}}),
        VisitList("EROPDDiagnosisPerService.RPT",
                  {{"ER No.", F::ERNum}, {"Hospital #", F::HospNum}, {"Patient Name", F::Name}, {"Sex", F::Sex},
                   {"Age", F::Age}, {"Registered", F::Registered}, {"Service", F::Service},
                   {"ICD-10", F::DiagnosisCode}, {"[group Diagnosis]", F::Diagnosis}}),
        VisitList("ER_Census_By_PatientType.RPT",
                  {{"Hospital #", F::HospNum}, {"Patient Name", F::Name}, {"Sex", F::Sex},
                   {"Registered", F::Registered}, {"Disposition", F::Disposition}, {"[group Account]", F::Account}}),
        VisitList("ER_Census_Report_New.RPT",
                  {{"ER No.", F::ERNum}, {"Patient Name", F::Name}, {"Sex", F::Sex}, {"Age", F::Age},
                   {"Time In", F::TimeIn}, {"Service", F::Service}, {"Attending Doctor", F::Doctor},
                   {"Account", F::Account}, {"Disposition", F::Disposition}, {"[group VisitDay]", F::Day}}),
        VisitList("ER_Daily_Admission_Census.RPT",
                  {{"ER No.", F::ERNum}, {"Patient Name", F::Name}, {"Sex", F::Sex}, {"Age", F::Age},
                   {"Registered", F::Registered}, {"Discharged", F::Discharged}, {"Service", F::Service},
                   {"Attending Doctor", F::Doctor}, {"Disposition", F::Disposition}, {"Admitted As", F::AdmittedAs}}),
        VisitList("ER_Discharges_Report_New.RPT",
                  {{"ER No.", F::ERNum}, {"Patient Name", F::Name}, {"Sex", F::Sex}, {"Age", F::Age},
                   {"Registered", F::Registered}, {"Discharged", F::Discharged}, {"Attending Doctor", F::Doctor},
                   {"Disposition", F::Disposition}, {"[group VisitDay]", F::DischargeDay}}),
        VisitList("ER_Employees_Report.rpt",
                  {{"ER No.", F::ERNum}, {"Hospital #", F::HospNum}, {"Patient Name", F::Name}, {"Sex", F::Sex},
                   {"Age", F::Age}, {"Registered", F::Registered}, {"Diagnosis", F::Diagnosis}, {"Doctor", F::Doctor}}),
        VisitList("ER_GrandCensus_Report_New_Tindel.RPT",
                  {{"ER No.", F::ERNum}, {"Hospital #", F::HospNum}, {"Patient Name", F::Name}, {"Sex", F::Sex},
                   {"Age", F::Age}, {"Time In", F::TimeIn}, {"Shift", F::Shift}, {"Discharged", F::Discharged},
                   {"[group Disposition]", F::Disposition}}),
        VisitList("ER_ProfServices_Report_Tindel.rpt",
                  {{"ER No.", F::ERNum}, {"Hospital #", F::HospNum}, {"Patient Name", F::Name}, {"Sex", F::Sex},
                   {"Age", F::Age}, {"Registered", F::Registered}, {"Service", F::Service},
                   {"Diagnosis", F::Diagnosis}, {"[group Doctor]", F::Doctor}}),
        VisitList("ER_Registry_Report_Tindel.rpt",
                  {{"ER No.", F::ERNum}, {"Hospital #", F::HospNum}, {"Patient Name", F::Name}, {"Sex", F::Sex},
                   {"Age", F::Age}, {"Address", F::Address}, {"Registered", F::Registered},
                   {"Diagnosis", F::Diagnosis}, {"Disposition", F::Disposition}, {"[group Service]", F::Service}}),
        WithTotals(VisitList("Length Of Stay.RPT",
                  {{"ER No.", F::ERNum}, {"Hospital #", F::HospNum}, {"Patient Name", F::Name}, {"Sex", F::Sex},
                   {"Age", F::Age}, {"Registered", F::Registered}, {"Discharged", F::Discharged},
                   {"Disposition", F::Disposition}, {"Hours", F::StayHours}}), "Patients: ", {"Hours"},
                   true),
        WithTotals(VisitList("LengthOfStayDays.rpt",
                  {{"ER No.", F::ERNum}, {"Patient Name", F::Name}, {"Registered", F::Registered},
                   {"Discharged", F::Discharged}, {"Disposition", F::Disposition}, {"Hours", F::StayHours},
                   {"Days", F::StayDays}, {"[group VisitDay]", F::DischargeDay}}), "Total: ", {"Hours", "Days"}),
        VisitList("MedicoLegalCensus.RPT",
                  {{"Date", F::Day}, {"ER No.", F::ERNum}, {"Patient Name", F::Name}, {"Sex", F::Sex}, {"Age", F::Age},
                   {"Time In", F::TimeIn}, {"Chief Complaint", F::Complaint}, {"Diagnosis", F::Diagnosis},
                   {"Attending Doctor", F::Doctor}, {"Disposition", F::Disposition}}),
        VisitList("MonthlyCensus.RPT",
                  {{"Date", F::Day}, {"ER No.", F::ERNum}, {"Patient Name", F::Name}, {"Diagnosis", F::Diagnosis},
                   {"[group Account]", F::Account}}),
        VisitList("MonthlyERCensus_BySpecialization.rpt",
                  {{"Patient Name", F::Name}, {"Sex", F::Sex}, {"Registered", F::Registered}, {"Doctor", F::Doctor},
                   {"Disposition", F::Disposition}, {"[group Service]", F::Service}}),
        VisitList("MonthlyReport.RPT",
                  {{"ER No.", F::ERNum}, {"Hospital #", F::HospNum}, {"Patient Name", F::Name}, {"Sex", F::Sex},
                   {"Age", F::Age}, {"Registered", F::Registered}, {"Service", F::Service}, {"New/Old", F::NewOld},
                   {"Diagnosis", F::Diagnosis}, {"[group Disposition]", F::Disposition}}),
        VisitList("PackageReport_Detailed.RPT",
                  {{"Hospital #", F::HospNum}, {"Patient Name", F::Name}, {"Sex", F::Sex},
                   {"Registered", F::Registered}, {"Disposition", F::Disposition}, {"[group Package]", F::Package}}),
        WithTotals(VisitList("PxWaitingTime.RPT",
                  {{"ER No.", F::ERNum}, {"Hospital #", F::HospNum}, {"Patient Name", F::Name}, {"Sex", F::Sex},
                   {"Age", F::Age}, {"Registered", F::Registered}, {"Seen by", F::Doctor},
                   {"Minutes waited", F::WaitMinutes}}), "Patients: ", {"Minutes waited"}),
        VisitList("ReportERCensus.RPT",
                  {{"ER No.", F::ERNum}, {"Hospital #", F::HospNum}, {"Patient Name", F::Name}, {"Sex", F::Sex},
                   {"Time Registered", F::TimeIn}, {"Account", F::Account}, {"Discharged", F::Discharged},
                   {"[group Shift]", F::LauncherShift}}),
        VisitList("SummaryOfAdmAndDcr.RPT",
                  {{"ER No.", F::ERNum}, {"Hospital #", F::HospNum}, {"Patient Name", F::Name},
                   {"Registered", F::Registered}, {"Discharged", F::Discharged}, {"[group Movement]", F::Movement}}),
        VisitList("Transferred.RPT",
                  {{"ER No.", F::ERNum}, {"Hospital #", F::HospNum}, {"Patient Name", F::Name}, {"Sex", F::Sex},
                   {"Age", F::Age}, {"Registered", F::Registered}, {"Transferred", F::Discharged},
                   {"Transferred to", F::ReferredTo}, {"Diagnosis", F::Diagnosis}}),
    };
    // The daily census lists the day's admissions (1) and the day's visits sent home (2) under the
    // day it counts them by.
    const auto census = std::find_if(prints.begin(), prints.end(), [](const WindowPrint& p) {
        // The result is used below without a test for end(), so the daily admission census has to
        // stay in the list above under exactly this name.
        return p.file == u"ER_Daily_Admission_Census.RPT";
    });
    // The day depends on a parameter of the report, which no VisitFact covers, so the column is
    // written out here. It still ends in kVisitRow and is read by the line's visit number like the
    // rest. A census type other than "2" takes the registration day.
    census->lines.push_back({QStringLiteral("[group VisitDay]"),
                                   QStringLiteral("SELECT CASE WHEN ") + Given("CensusType") +
                                       QStringLiteral(" = '2' THEN o.DcrDate ELSE o.AdmDate END") + kVisitRow,
                                   Form::Date});
    // This insert can move the vector's storage, after which the iterator census is no longer
    // valid. Any further change to that report has to be made before this line.
    prints.insert(prints.end(), {PatientLedgerPrint(), ReplenishmentPrint(), PendingRequestsPrint()});
    // The four lists are built once each and copied to the end in this order. They are added
    // before the search for the monthly census, which then runs over the complete set.
    for (const std::vector<WindowPrint>& more :
         {CountPrints(), RowPrints(), ChargeAndCodePrints(), PatientFormPrints()})
        prints.insert(prints.end(), more.begin(), more.end());
    // The monthly census by account counts each visit once on its line, or, laid out as a summary,
    // each account's visits of the period on the account's line.
    for (WindowPrint& p : prints)
        if (p.file == u"MonthlyCensus.RPT") {
            // Set for this report alone among those here, because its summary layout has lines
            // that stand for an account, which is otherwise the group heading.
            p.groupLines = true;
            // The key can be a visit number or an account's name, so the same key is tried against
            // both. A visit number finds one visit and gives 1; an account's name finds its visits
            // of the period and gives their number. The CASE must word the account as the line
            // prints it: "PERSONAL" for a blank account or the patient's own number, else the
            // company's name, else the account number.
            p.lines.push_back(
                {QStringLiteral("Patients"),
                 QStringLiteral("SELECT COUNT(*)") + ERVisitsGiven() +
                     QStringLiteral(" AND (o.IDNum = ? OR (CASE WHEN TRIM(COALESCE(o.AccountNum, '')) = '' OR "
                                    "UPPER(TRIM(o.AccountNum)) = UPPER(TRIM(o.HospNum)) THEN 'PERSONAL' ELSE COALESCE("
                                    "NULLIF(TRIM((SELECT c.Company FROM BUILD_FILE..tbCoCompany c WHERE c.AccountNum = "
                                    "o.AccountNum)), ''), TRIM(o.AccountNum)) END) = ?)"),
                 Form::Number});
            // Summing the column gives the number of visits in either layout, since the detailed
            // lines count 1 each.
            p.totals.push_back({QStringLiteral("Total patients"), QStringLiteral("Patients")});
        }
    return prints;
}

} // namespace window_prints
