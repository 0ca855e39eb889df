// Stand-ins of the procedures that the main menu's census, age, package, doctor, demography and
// confinement reports and the patient forms read their rows from.
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/ProcedureCatalogue.h"
#include "suite/db/procs/CensusRules.h"
#include "suite/db/procs/ProcAreas.h"
#include "text/Address.h"
#include "text/Convert.h"

#include <QDate>
#include <QHash>

#include <algorithm>
#include <map>

namespace suite {

namespace {

using db::Connection;
using db::ProcCall;
using db::Recordset;

// The period of whole days from argument `i` to argument `i + 1`, both ends included.
struct Period
{
    // First day of the period, counted from its midnight.
    QDate from;
    // Exclusive so that queries can test "< end" and still take in the whole last day: with an end
    // of 1 April, a visit at 23:50 on 31 March is inside and one at 00:00 on 1 April is outside.
    QDate end; // exclusive
};

// Reads two neighbouring arguments of the call, so a report whose period comes first passes 0 for
// `i`. Bad input throws a DbError that carries the procedure's name, and therefore the callers can
// use the result without testing it again.
Period PeriodArgs(const ProcCall& call, int i)
{
    const QDate from = call.Date(i);
    const QDate to = call.Date(i + 1);
    // Validity is tested before the order of the dates, because comparing an invalid QDate would
    // say nothing useful about the period.
    if (!from.isValid() || !to.isValid())
        throw db::DbError(call.name + QStringLiteral(": the period's dates are not valid."));
    // Equal dates pass, as they mean a period of one day: 5 March to 5 March becomes [5 March, 6
    // March).
    if (to < from)
        throw db::DbError(call.name + QStringLiteral(": the period ends before it starts."));
    // The caller's last day is inclusive, so one day is added to get the exclusive end: 1 March to
    // 31 March is returned as 1 March and 1 April.
    return {from, to.addDays(1)};
}

// The single-day counterpart of PeriodArgs: it throws on a missing or unreadable date, so a report
// never runs for an invalid day.
QDate DayArg(const ProcCall& call, int i)
{
    const QDate day = call.Date(i);
    if (!day.isValid())
        throw db::DbError(call.name + QStringLiteral(": the date is not valid."));
    return day;
}

// Whole years from the birth date to `on`; -1 when the birth date is unknown.
int AgeOn(const QVariant& birth, const QDate& on)
{
    // The birth date may be null, for instance when the LEFT JOIN found no patient row. It then
    // gives an invalid date and takes the -1 path below.
    const QDate born = DayOf(birth);
    // A birth date after `on` is treated as unknown too, so the age is never a negative count of
    // years. Callers need to test for one value below zero and no more.
    if (!born.isValid() || !on.isValid() || born > on)
        return -1;
    // The difference of the calendar years is one too high until the birthday has come round,
    // which the next test corrects.
    int years = on.year() - born.year();
    // Born 15 June 2000, a patient is 24 - 1 = 23 on 14 June 2024 and 24 on the 15th. Someone born
    // on 29 February turns a year older on 1 March in a common year, since the 28th still compares
    // as before the 29th.
    if (on.month() < born.month() || (on.month() == born.month() && on.day() < born.day()))
        --years;
    return years;
}

// Turns AgeOn's -1 into an empty text, so that an unknown age prints as a blank and a newborn as
// "0".
QString AgeText(int years)
{
    return years < 0 ? QString() : QString::number(years);
}

// The age groups of the ER's statistics, after a one-digit key that sorts them youngest first
// (the reports print the text after it and order their groups by the key).
QString AgeGroup(int years)
{
    // The unknown age is tested first, as -1 would otherwise pass for "under 1 year". Its key 9
    // sorts it after the real groups and leaves the digit 8 free between them.
    if (years < 0)
        return QStringLiteral("9 AGE NOT RECORDED");
    // The tests run upwards and each relies on the ones before it, so only the upper limit is
    // written. An age of 15 fails "< 15", passes "< 25" and lands in group 4. Adding a group means
    // keeping this order, the one-digit key and the single space after it, because the callers cut
    // the text at position 2.
    if (years < 1)
        return QStringLiteral("1 UNDER 1 YEAR");
    if (years < 5)
        return QStringLiteral("2 1 - 4 YEARS");
    if (years < 15)
        return QStringLiteral("3 5 - 14 YEARS");
    if (years < 25)
        return QStringLiteral("4 15 - 24 YEARS");
    if (years < 45)
        return QStringLiteral("5 25 - 44 YEARS");
    if (years < 60)
        return QStringLiteral("6 45 - 59 YEARS");
    return QStringLiteral("7 60 YEARS AND ABOVE");
}

// The stored letter is trimmed and compared without regard to case. A null, a blank or another
// letter reads as UNKNOWN, so the patient form always has a word to print here.
QString SexText(const QVariant& sex)
{
    const QString s = sex.toString().trimmed().toUpper();
    return s == u"M" ? QStringLiteral("MALE") : (s == u"F" ? QStringLiteral("FEMALE") : QStringLiteral("UNKNOWN"));
}

// Rows read by name: a small reader over one result. Names are the literals of the callers, so
// each is looked up once and then found by its address.
class Reader
{
public:
    // Keeps a reference, not a copy, so the Recordset must outlive the Reader. The reports declare
    // the result first and the Reader after it for this reason.
    explicit Reader(const Recordset& rs)
        : m_rs(rs)
    {}
    QVariant operator()(const QVariantList& row, const char* name) const
    {
        // The hash compares the pointers and not the characters. The same name written in two
        // places may have two addresses and be looked up twice, which costs a little time but
        // gives the same position. A name built in a temporary buffer must not be passed, since
        // its address could be used again for another name.
        auto it = m_index.find(name);
        if (it == m_index.end())
            it = m_index.insert(name, m_rs.FieldIndex(QString::fromLatin1(name)));
        // A negative position is cached like the others and gives a null QVariant. A misspelt or
        // unselected column therefore shows up as an empty value in the report and not as an
        // error, so check the names here against the SELECT when a column comes out blank.
        return it.value() < 0 ? QVariant() : row.at(it.value());
    }

private:
    // Positions in m_index belong to this one result; another query needs its own Reader.
    const Recordset& m_rs;
    // Mutable because the lookup is a const call that fills the cache as it goes.
    mutable QHash<const char*, int> m_index;
};

// The columns of an ER visit that most reports show, with the patient, the visit's disposition
// letter and the admission that came from it. A visit is the ER's when it has its ER registration
// row; out-patient visits share the table.
const QString kVisitColumns = QStringLiteral(
    "o.IDNum, o.HospNum, o.AccountNum, o.AdmDate, o.DcrDate, o.OPDStatus, o.OpdType, o.HospPlan, o.PackageID, o.ServiceID1, "
    "o.DoctorID1, o.DoctorID2, o.DoctorID3, o.DoctorID4, o.DoctorID5, e.ERNum, m.LastName, m.FirstName, "
    "m.MiddleName, m.SEX, m.BirthDate, m.ZipCode, "
    "(SELECT MIN(p.IDNum) FROM PATIENT_DATA..tbPatient p WHERE p.OPDIDNum = o.IDNum) AS AdmittedAs ");
// The inner join is what limits the visits to the ER's. The patient is joined loosely, so a visit
// whose hospital number has no patient row is still counted, with its name, sex and birth date
// null. The aliases o, e and m are used by the conditions added later, and the closing space lets
// a WHERE or a further JOIN follow directly.
const QString kVisitTables = QStringLiteral("FROM PATIENT_DATA..tbOutPatient o "
                                            "INNER JOIN PATIENT_DATA..tbERMaster e ON e.IDNum = o.IDNum "
                                            "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum ");

// ER visits registered in [from, end), revoked ones left out, by time of registration.
Recordset VisitsRegistered(Connection& conn, const QVariant& from, const QVariant& end)
{
    // The bounds are bound as QVariants, so that the period reports can pass plain dates and the
    // day census the limits of its shifts. The range test also drops visits without a registration
    // date, which lets the callers group by that date without testing it. IDNum breaks ties, so
    // the order is the same on each run.
    return conn.open(QStringLiteral("SELECT ") + kVisitColumns + kVisitTables +
                         QStringLiteral("WHERE o.AdmDate >= ? AND o.AdmDate < ? AND ") +
                         NotRevoked(QStringLiteral("o")) + QStringLiteral(" ORDER BY o.AdmDate, o.IDNum"),
                     {from, end});
}

// The visit's disposition as every list names it: its stored letter by the site's scheme.
class Dispositions
{
public:
    // The scheme is read once here and kept by value, so labelling a row needs no further query.
    // Make one object per report, outside the row loop.
    explicit Dispositions(Connection& conn)
        : m_scheme(DispositionSchemeOf(conn))
    {}
    QString operator()(const Reader& r, const QVariantList& v) const
    {
        // The label depends on the letter and also on whether the visit has a discharge date. The
        // result behind the Reader must select both OPDStatus and DcrDate, or the missing one
        // would read as null and change the label.
        return DispositionLabel(r(v, "OPDStatus").toString(), !r(v, "DcrDate").isNull(), m_scheme);
    }

private:
    // The site's reading of the stored letters, fixed for the life of the object.
    DispositionScheme m_scheme;
};

// The visit's attending doctor's code, by the hospital's rule (text::AttendingDoctorOf).
class AttendingDoctors
{
public:
    // The hospital's setting is fetched once per report, as Dispositions does with its scheme.
    explicit AttendingDoctors(Connection& conn)
        : m_firstAttends(FirstDoctorAttends(conn))
    {}
    QVariant operator()(const Reader& r, const QVariantList& v) const
    {
        // Just the first two doctor columns take part in the choice; the setting tells the rule
        // which of them attends. Doctors three to five can never be returned.
        return text::AttendingDoctorOf(r(v, "DoctorID1"), r(v, "DoctorID2"), m_firstAttends);
    }

private:
    // True when the hospital's rule lets the first doctor attend.
    bool m_firstAttends;
};

// An admission came from the visit.
bool Admitted(const Reader& r, const QVariantList& v)
{
    // AdmittedAs is the lowest admission number linked to the visit, null when there is none. A
    // null becomes an empty text, so both null and blank mean not admitted. The bool result is
    // added straight to counters by some reports.
    return !r(v, "AdmittedAs").toString().trimmed().isEmpty();
}

// The shift follows from the hour alone, so the minutes do not matter. The time must be valid;
// DayCensus passes registration times that its query has already tested against a range.
QString ShiftOf(const QVariant& at)
{
    return ShiftLabel(ShiftAtHour(DateOf(at).time().hour()));
}

// Needs LastName, FirstName and MiddleName in the result under just these names, which holds for
// the visit columns as well as for the admission queries.
QString Name(const Reader& r, const QVariantList& v)
{
    return PatientNameOf(r(v, "LastName"), r(v, "FirstName"), r(v, "MiddleName"));
}

// Code tables read once per report: id -> text.
QHash<QString, QString> CodeTable(Connection& conn, const QString& sql)
{
    // Columns are taken by position: the query must select the id first and its text second. Ids
    // are trimmed and put in upper case, the same form that Lookup gives its key, so both sides
    // must change together. If two rows share an id after that, the later one replaces the
    // earlier.
    QHash<QString, QString> names;
    const Recordset rs = conn.open(sql);
    for (const QVariantList& row : rs.Rows())
        names.insert(row.at(0).toString().trimmed().toUpper(), row.at(1).toString().trimmed());
    return names;
}

QHash<QString, QString> DoctorNames(Connection& conn)
{
    // The same id-to-text table as CodeTable builds, kept apart because a doctor's name is put
    // together from three columns. Its keys have the same trimmed upper-case form, so Lookup and
    // DoctorCensus can use it.
    QHash<QString, QString> names;
    const Recordset rs =
        conn.open(QStringLiteral("SELECT DoctorID, LastName, FirstName, MiddleName FROM BUILD_FILE..tbCoDoctor"));
    for (const QVariantList& row : rs.Rows())
        names.insert(row.at(0).toString().trimmed().toUpper(), DoctorName(row.at(1), row.at(2), row.at(3)));
    return names;
}

// Three outcomes: a blank or null code gives `none`, a known code gives its text, and an unknown
// code gives the code itself. With no entry for it, " med1 " comes back as "MED1", so the reader
// of the report sees which code lacks a name and the row is not lost.
QString Lookup(const QHash<QString, QString>& table, const QVariant& code, const QString& none)
{
    const QString key = code.toString().trimmed().toUpper();
    if (key.isEmpty())
        return none;
    // The second argument is the default for a code that is not in the table. A code that is there
    // with an empty text still returns that empty text.
    return table.value(key, key);
}

// The report day's ER visits (from 6 AM to 6 AM, as its shifts run) with their shift and
// disposition.
Recordset DayCensus(Connection& conn, ProcCall& call)
{
    const QDate day = DayArg(call, 0);
    // Shift number 0 asks for the whole report day and not for one shift. A visit at 2 AM on 11
    // March therefore belongs to the census of 10 March.
    const ShiftWindow reportDay = ShiftWindowOf(day, 0);
    const Recordset visits = VisitsRegistered(conn, reportDay.from, reportDay.to);
    const Reader r(visits);
    const Dispositions dispositionOf(conn);
    // Each row below lists its values in the order of these names, as the two are matched by
    // position alone. A column added, moved or removed must be changed in both places, here and in
    // the other reports.
    const QStringList fields{QStringLiteral("Shift"),
                             QStringLiteral("Disposition"),
                             QStringLiteral("ERNum"),
                             QStringLiteral("IDNum"),
                             QStringLiteral("HospNum"),
                             QStringLiteral("PatientName"),
                             QStringLiteral("Sex"),
                             QStringLiteral("Age"),
                             QStringLiteral("AdmDate"),
                             QStringLiteral("DcrDate")};
    QVector<QVariantList> rows;
    for (const QVariantList& v : visits.Rows()) {
        // The age is taken on the report day for the whole list, also for visits registered after
        // midnight, so one patient has one age throughout the report.
        rows.push_back({ShiftOf(r(v, "AdmDate")),
                        dispositionOf(r, v),
                        r(v, "ERNum"),
                        r(v, "IDNum"),
                        r(v, "HospNum"),
                        Name(r, v),
                        r(v, "SEX"),
                        AgeText(AgeOn(r(v, "BirthDate"), day)),
                        DateValue(r(v, "AdmDate")),
                        DateValue(r(v, "DcrDate"))});
    }
    // Rows keep the order of VisitsRegistered, by time of registration, so the shifts follow one
    // another as the day ran.
    return Recordset(fields, std::move(rows));
}

// ER visits of a period, one row each with the patient's age group.
Recordset AgeOfPatient(Connection& conn, ProcCall& call)
{
    // The period takes arguments 0 and 1; its exclusive end goes straight into the visit query.
    const Period p = PeriodArgs(call, 0);
    const Recordset visits = VisitsRegistered(conn, p.from, p.end);
    const Reader r(visits);
    const Dispositions dispositionOf(conn);
    const QStringList fields{QStringLiteral("AgeGroup"),
                             QStringLiteral("AgeOrder"),
                             QStringLiteral("IDNum"),
                             QStringLiteral("HospNum"),
                             QStringLiteral("PatientName"),
                             QStringLiteral("Sex"),
                             QStringLiteral("Age"),
                             QStringLiteral("AdmDate"),
                             QStringLiteral("Disposition")};
    // A multimap sorts the groups by their digit and keeps rows with an equal key in the order
    // they were added. Within a group the visits thus stay in order of registration without a
    // second sort.
    std::multimap<QString, QVariantList> byGroup;
    for (const QVariantList& v : visits.Rows()) {
        // The age is that of the registration day, not of today, so a report on a past period
        // gives the same groups whenever it is run. A patient with a birthday between two visits
        // can appear in two groups.
        const int age = AgeOn(r(v, "BirthDate"), DateOf(r(v, "AdmDate")).date());
        const QString group = AgeGroup(age);
        // Splits the group at its fixed layout: "3 5 - 14 YEARS" gives the text "5 - 14 YEARS"
        // from position 2 and the number 3 from the first character. The whole text stays the key
        // of the map.
        byGroup.emplace(group,
                        QVariantList{group.mid(2),
                                     group.left(1).toInt(),
                                     r(v, "IDNum"),
                                     r(v, "HospNum"),
                                     Name(r, v),
                                     r(v, "SEX"),
                                     AgeText(age),
                                     DateValue(r(v, "AdmDate")),
                                     dispositionOf(r, v)});
    }
    QVector<QVariantList> rows;
    // The binding is a non-const reference, so each row can be moved out instead of copied. The
    // map holds emptied rows after this loop and must not be read again.
    for (auto& [group, row] : byGroup)
        rows.push_back(std::move(row));
    return Recordset(fields, std::move(rows));
}

// Admissions of a period that came from the ER, with the patient's age group.
Recordset AgeOfInPatient(Connection& conn, ProcCall& call)
{
    // The period is matched against the admission's own date, not against the date of the visit it
    // came from.
    const Period p = PeriodArgs(call, 0);
    // An admission is taken when it carries a visit number; null and empty text both mean it has
    // none. The patient is joined loosely, so an admission without a patient row stays in the list
    // and falls into the group of unrecorded ages.
    const Recordset adm = conn.open(
        QStringLiteral("SELECT a.IDNum, a.HospNum, a.OPDIDNum, a.AdmDate, a.RoomID, m.LastName, m.FirstName, "
                       "m.MiddleName, m.SEX, m.BirthDate FROM PATIENT_DATA..tbPatient a "
                       "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = a.HospNum "
                       "WHERE a.AdmDate >= ? AND a.AdmDate < ? AND a.OPDIDNum IS NOT NULL AND a.OPDIDNum <> '' "
                       "ORDER BY a.AdmDate"),
        {p.from, p.end});
    const Reader r(adm);
    // There is no disposition here: these rows come from the admissions, which do not select the
    // visit's OPDStatus that Dispositions needs. The number of the visit is given as ERVisit
    // instead, next to the admission's own IDNum.
    const QStringList fields{QStringLiteral("AgeGroup"),
                             QStringLiteral("AgeOrder"),
                             QStringLiteral("IDNum"),
                             QStringLiteral("ERVisit"),
                             QStringLiteral("HospNum"),
                             QStringLiteral("PatientName"),
                             QStringLiteral("Sex"),
                             QStringLiteral("Age"),
                             QStringLiteral("AdmDate"),
                             QStringLiteral("RoomID")};
    // Grouped as in AgeOfPatient, by the digit of the age group and then in the order of the
    // query, which is by admission date.
    std::multimap<QString, QVariantList> byGroup;
    for (const QVariantList& v : adm.Rows()) {
        // Age on the day of admission. It can differ by a year from the age at the visit if the
        // birthday fell between the two.
        const int age = AgeOn(r(v, "BirthDate"), DateOf(r(v, "AdmDate")).date());
        const QString group = AgeGroup(age);
        byGroup.emplace(group,
                        QVariantList{group.mid(2),
                                     group.left(1).toInt(),
                                     r(v, "IDNum"),
                                     r(v, "OPDIDNum"),
                                     r(v, "HospNum"),
                                     Name(r, v),
                                     r(v, "SEX"),
                                     AgeText(age),
                                     DateValue(r(v, "AdmDate")),
                                     r(v, "RoomID")});
    }
    QVector<QVariantList> rows;
    for (auto& [group, row] : byGroup)
        rows.push_back(std::move(row));
    return Recordset(fields, std::move(rows));
}

// The ER's census now: every visit the census holds, with its account, service and doctor.
Recordset CensusAllPatients(Connection& conn, ProcCall& call)
{
    // The condition arrives as SQL text and the values for its placeholders. Both are used in one
    // statement below, which adds no placeholders of its own; if one is ever added, its value must
    // go in at the matching position of the list.
    const SqlCondition census = CensusCondition(QStringLiteral("o"), true);
    const Recordset visits =
        conn.open(QStringLiteral("SELECT ") + kVisitColumns + QStringLiteral(", c.Company ") + kVisitTables +
                      QStringLiteral("LEFT JOIN BUILD_FILE..tbCoCompany c ON c.AccountNum = "
                                     "o.AccountNum WHERE ") +
                      // The plus keeps the sort off the registration-date index: the census is
                      // found by its discharge dates.
                      census.sql + QStringLiteral(" ORDER BY +o.AdmDate, o.IDNum"),
                  census.params);
    // The date is optional here, so it is tested and replaced by today instead of going through
    // DayArg, which would throw. It affects the printed ages and nothing else: which visits are
    // listed is settled by the census condition.
    const QDate asOf = call.Date(0).isValid() ? call.Date(0) : db::EmbeddedNow().date();
    // Both code tables are loaded whole before the loop, so naming a visit's service and doctor
    // costs a hash lookup and not a query per row.
    const auto services = CodeTable(conn, QStringLiteral("SELECT ServiceID, Service FROM BUILD_FILE..tbcoservice"));
    const auto doctors = DoctorNames(conn);
    const Reader r(visits);
    const Dispositions dispositionOf(conn);
    const QStringList fields{QStringLiteral("Disposition"),
                             QStringLiteral("ERNum"),
                             QStringLiteral("IDNum"),
                             QStringLiteral("HospNum"),
                             QStringLiteral("PatientName"),
                             QStringLiteral("Sex"),
                             QStringLiteral("Age"),
                             QStringLiteral("AdmDate"),
                             QStringLiteral("Account"),
                             QStringLiteral("Service"),
                             QStringLiteral("Doctor")};
    QVector<QVariantList> rows;
    for (const QVariantList& v : visits.Rows()) {
        // A visit without a service or a doctor prints a blank in that column, while a code with
        // no entry prints as the code. The company's name comes from the extra join and is null
        // when the account is not a company's.
        rows.push_back({dispositionOf(r, v),
                        r(v, "ERNum"),
                        r(v, "IDNum"),
                        r(v, "HospNum"),
                        Name(r, v),
                        r(v, "SEX"),
                        AgeText(AgeOn(r(v, "BirthDate"), asOf)),
                        DateValue(r(v, "AdmDate")),
                        AccountLabel(r(v, "AccountNum"), r(v, "HospNum"), r(v, "Company")),
                        Lookup(services, r(v, "ServiceID1"), QString()),
                        Lookup(doctors, r(v, "DoctorID1"), QString())});
    }
    return Recordset(fields, std::move(rows));
}

// Day by day over a period: ER visits, new and old patients, men and women, admitted, and the
// ER visits discharged that day.
Recordset CensusStatistics(Connection& conn, ProcCall& call)
{
    // The same bounds serve both queries below, one on the registration date and the other on the
    // discharge date.
    const Period p = PeriodArgs(call, 0);
    const Recordset visits = VisitsRegistered(conn, p.from, p.end);
    // The ER's own discharges, as its patients are the ER's visits: not every out-patient visit.
    const Recordset discharges = conn.open(QStringLiteral("SELECT o.DcrDate FROM PATIENT_DATA..tbOutPatient o "
                                                          "INNER JOIN PATIENT_DATA..tbERMaster e ON e.IDNum = o.IDNum "
                                                          "WHERE o.DcrDate >= ? AND o.DcrDate < ? AND ") +
                                               NotRevoked(QStringLiteral("o")),
                                           {p.from, p.end});
    // Counters of one calendar day. They start at zero because the map creates a day at its first
    // mention, from either a visit or a discharge.
    struct Day
    {
        int visits = 0, newPx = 0, oldPx = 0, male = 0, female = 0, admitted = 0, discharged = 0;
    };
    // Ordered by date, so the rows come out day by day. A day with neither a registration nor a
    // discharge is never created and has no row.
    std::map<QDate, Day> days;
    const Reader r(visits);
    for (const QVariantList& v : visits.Rows()) {
        // Creates the day on first use and returns a reference to it, so the increments below go
        // to the entry in the map and not to a copy.
        Day& d = days[DateOf(r(v, "AdmDate")).date()];
        ++d.visits;
        // Anything but "N" counts as an old patient, a blank included, so new and old always add
        // up to the visits.
        const QString type = r(v, "OpdType").toString().trimmed().toUpper();
        (type == u"N" ? d.newPx : d.oldPx)++;
        // Other values are left out of both counts, so men and women together can be fewer than
        // the day's visits.
        const QString sex = r(v, "SEX").toString().trimmed().toUpper();
        if (sex == u"M")
            ++d.male;
        else if (sex == u"F")
            ++d.female;
        if (Admitted(r, v))
            ++d.admitted;
    }
    // Discharges are counted on their own day, whenever the visit began. A patient registered at
    // 23:00 on 31 March and discharged at 02:00 on 1 April adds a discharge to 1 April, and a
    // report starting that day can show more discharges than visits.
    for (const QVariantList& v : discharges.Rows())
        ++days[DateOf(v.at(0)).date()].discharged;
    const QStringList fields{QStringLiteral("CensusDate"),
                             QStringLiteral("Visits"),
                             QStringLiteral("NewPatients"),
                             QStringLiteral("OldPatients"),
                             QStringLiteral("Male"),
                             QStringLiteral("Female"),
                             QStringLiteral("Admitted"),
                             QStringLiteral("Discharged")};
    QVector<QVariantList> rows;
    // The values follow the order of `fields`, not the order in which the members of Day are
    // declared, though the two agree at present.
    for (const auto& [day, d] : days)
        rows.push_back({day, d.visits, d.newPx, d.oldPx, d.male, d.female, d.admitted, d.discharged});
    return Recordset(fields, std::move(rows));
}

// ER visits of a period by the service that saw them, with the doctor.
Recordset CensusByService(Connection& conn, ProcCall& call)
{
    const Period p = PeriodArgs(call, 0);
    const Recordset visits = VisitsRegistered(conn, p.from, p.end);
    const auto services = CodeTable(conn, QStringLiteral("SELECT ServiceID, Service FROM BUILD_FILE..tbcoservice"));
    const auto doctors = DoctorNames(conn);
    const Reader r(visits);
    const Dispositions dispositionOf(conn);
    const QStringList fields{QStringLiteral("Service"),
                             QStringLiteral("IDNum"),
                             QStringLiteral("PatientName"),
                             QStringLiteral("Sex"),
                             QStringLiteral("AdmDate"),
                             QStringLiteral("Doctor"),
                             QStringLiteral("Disposition")};
    // Keyed by the service's text, so the headings are alphabetical and two codes with the same
    // text share one heading. Within a service the visits stay in order of registration.
    std::multimap<QString, QVariantList> byService;
    for (const QVariantList& v : visits.Rows()) {
        // A visit without a service gets a heading of its own and is not dropped. It sorts among
        // the others under N, not at the end.
        const QString service = Lookup(services, r(v, "ServiceID1"), QStringLiteral("NO SERVICE GIVEN"));
        byService.emplace(service,
                          QVariantList{service,
                                       r(v, "IDNum"),
                                       Name(r, v),
                                       r(v, "SEX"),
                                       DateValue(r(v, "AdmDate")),
                                       Lookup(doctors, r(v, "DoctorID1"), QString()),
                                       dispositionOf(r, v)});
    }
    QVector<QVariantList> rows;
    for (auto& [service, row] : byService)
        rows.push_back(std::move(row));
    return Recordset(fields, std::move(rows));
}

// The same period summed by service: patients, men, women, new and old, admitted.
Recordset CensusByServiceSummary(Connection& conn, ProcCall& call)
{
    const Period p = PeriodArgs(call, 0);
    const Recordset visits = VisitsRegistered(conn, p.from, p.end);
    const auto services = CodeTable(conn, QStringLiteral("SELECT ServiceID, Service FROM BUILD_FILE..tbcoservice"));
    const Reader r(visits);
    // Totals of one service. A visit of unknown sex is in the total and in neither of the other
    // two, so the men and women need not add up to it.
    struct Sum
    {
        int total = 0, male = 0, female = 0, newPx = 0, admitted = 0;
    };
    std::map<QString, Sum> sums;
    for (const QVariantList& v : visits.Rows()) {
        // Uses the same lookup and the same text for a missing service as CensusByService. The two
        // must stay alike, or the totals would no longer match the headings of the detailed list.
        Sum& s = sums[Lookup(services, r(v, "ServiceID1"), QStringLiteral("NO SERVICE GIVEN"))];
        ++s.total;
        const QString sex = r(v, "SEX").toString().trimmed().toUpper();
        // A comparison gives true or false, which adds 1 or 0. Three visits with M, F and a blank
        // leave total 3, male 1 and female 1.
        s.male += sex == u"M";
        s.female += sex == u"F";
        s.newPx += r(v, "OpdType").toString().trimmed().toUpper() == u"N";
        s.admitted += Admitted(r, v);
    }
    const QStringList fields{QStringLiteral("Service"),
                             QStringLiteral("Patients"),
                             QStringLiteral("Male"),
                             QStringLiteral("Female"),
                             QStringLiteral("NewPatients"),
                             QStringLiteral("Admitted")};
    QVector<QVariantList> rows;
    // The map hands the services out in alphabetical order, the same order as the headings of the
    // detailed report.
    for (const auto& [service, s] : sums)
        rows.push_back({service, s.total, s.male, s.female, s.newPx, s.admitted});
    return Recordset(fields, std::move(rows));
}

// ER visits of a period of one kind, by account: "C" company and "H" HMO are the kind of the
// visit's account as every page counts it; the other letters ("I" in-patient, "O" out-patient, "W"
// walk-in, "P" private) its patient type as the registration and the disposition wrote it.
Recordset CensusByPatientType(Connection& conn, ProcCall& call)
{
    const Period p = PeriodArgs(call, 0);
    // Trimmed and put in upper case, since the letter is compared here and then bound into the
    // query as it stands.
    const QString kind = call.Text(2).trimmed().toUpper();
    // Decides which SQL expression the letter is compared with: the kind of the account for C and
    // H, the patient type for the rest. Both branches bind exactly one value, so the parameter
    // list is the same for either.
    const bool plan = kind == u"C" || kind == u"H";
    // The placeholders are filled in order: start, end, then the kind. The kind's condition must
    // therefore stay after the two date tests. The company join serves both the account rule,
    // which refers to alias c, and the heading of each row.
    const Recordset visits =
        conn.open(QStringLiteral("SELECT ") + kVisitColumns + QStringLiteral(", c.Company ") + kVisitTables +
                      QStringLiteral("LEFT JOIN BUILD_FILE..tbCoCompany c ON c.AccountNum = o.AccountNum "
                                     "WHERE o.AdmDate >= ? AND o.AdmDate < ? AND ") +
                      (plan ? AccountKindSql(QStringLiteral("o"), QStringLiteral("c")) + QStringLiteral(" = ? AND ")
                            : QStringLiteral("(") + PatientTypeSql(QStringLiteral("o"), QStringLiteral("e")) +
                                  QStringLiteral(") = ? AND ")) +
                      NotRevoked(QStringLiteral("o")) + QStringLiteral(" ORDER BY o.AdmDate, o.IDNum"),
                  {p.from, p.end, kind});
    const Reader r(visits);
    const Dispositions dispositionOf(conn);
    // Account must stay the first column, because the sort below compares the first value of each
    // row.
    const QStringList fields{QStringLiteral("Account"),
                             QStringLiteral("IDNum"),
                             QStringLiteral("HospNum"),
                             QStringLiteral("PatientName"),
                             QStringLiteral("Sex"),
                             QStringLiteral("AdmDate"),
                             QStringLiteral("Disposition")};
    QVector<QVariantList> rows;
    for (const QVariantList& v : visits.Rows()) {
        rows.push_back({AccountLabel(r(v, "AccountNum"), r(v, "HospNum"), r(v, "Company")),
                        r(v, "IDNum"),
                        r(v, "HospNum"),
                        Name(r, v),
                        r(v, "SEX"),
                        DateValue(r(v, "AdmDate")),
                        dispositionOf(r, v)});
    }
    // Each account's visits together under its heading, by time of registration within it.
    std::stable_sort(rows.begin(), rows.end(), [](const QVariantList& a, const QVariantList& b) {
        // Compares nothing but the heading, so rows of one account count as equal and the stable
        // sort leaves them in the query's order by AdmDate and IDNum. An ordinary sort could mix
        // up the times within an account.
        return a.first().toString() < b.first().toString();
    });
    return Recordset(fields, std::move(rows));
}

// This month (or year) against the same one a year before: one row per measure.
Recordset Comparative(Connection& conn, ProcCall& call)
{
    // Any day of the month or year will do, as the period is worked out from it below.
    const QDate day = DayArg(call, 0);
    // Any text other than Y, a blank included, means a comparison by month.
    const bool year = call.Text(1).trimmed().toUpper() == u"Y";
    // For 15 March 2024 the month runs from 1 March to 1 April 2024 and the year from 1 January
    // 2024 to 1 January 2025, with the end exclusive. The whole month or year is taken, not the
    // part up to the given day.
    const QDate from = year ? QDate(day.year(), 1, 1) : QDate(day.year(), day.month(), 1);
    const QDate end = year ? from.addYears(1) : from.addMonths(1);
    // Counted by the server: a year of visits is too many rows to fetch for seven figures.
    struct Counts
    {
        // One period's figures, filled by the lambda below. Company and HMO are kinds of account,
        // so visits with other accounts are in neither.
        int visits = 0, newPx = 0, oldPx = 0, male = 0, female = 0, admitted = 0, company = 0, hmo = 0;
    };
    // Runs the same statement for both periods, so the two columns of the report are always
    // counted by one set of rules. COUNT(*) counts joined rows: a join added here must find at
    // most one row per visit. The admission is tested with EXISTS for that reason, so a visit with
    // two admissions still counts once.
    auto count = [&conn](const QDate& f, const QDate& e) {
        const Recordset rs = conn.open(
            QStringLiteral("SELECT COUNT(*) AS Visits, "
                           "SUM(CASE WHEN o.OpdType = 'N' THEN 1 ELSE 0 END) AS NewPx, "
                           "SUM(CASE WHEN m.SEX = 'M' THEN 1 ELSE 0 END) AS Male, "
                           "SUM(CASE WHEN m.SEX = 'F' THEN 1 ELSE 0 END) AS Female, "
                           "SUM(CASE WHEN ") +
                AccountKindSql(QStringLiteral("o"), QStringLiteral("c")) +
                QStringLiteral(" = 'C' THEN 1 ELSE 0 END) AS Company, SUM(CASE WHEN ") +
                AccountKindSql(QStringLiteral("o"), QStringLiteral("c")) +
                QStringLiteral(" = 'H' THEN 1 ELSE 0 END) AS Hmo, "
                           "SUM(CASE WHEN EXISTS (SELECT 1 FROM PATIENT_DATA..tbPatient p WHERE p.OPDIDNum = o.IDNum) "
                           "THEN 1 ELSE 0 END) AS Admitted ") +
                kVisitTables +
                QStringLiteral("LEFT JOIN BUILD_FILE..tbCoCompany c ON c.AccountNum = o.AccountNum "
                               "WHERE o.AdmDate >= ? AND o.AdmDate < ? AND ") +
                NotRevoked(QStringLiteral("o")),
            {f, e});
        Counts c;
        // With no visits in the period COUNT gives 0, while the SUM columns are null in SQL;
        // Integer is what turns them into numbers.
        c.visits = rs.Integer(QStringLiteral("Visits"));
        c.newPx = rs.Integer(QStringLiteral("NewPx"));
        // Worked out and not queried, so the two always add up to the visits: 120 visits with 45
        // new leave 75 old. A blank type falls among the old, as in CensusStatistics.
        c.oldPx = c.visits - c.newPx;
        c.male = rs.Integer(QStringLiteral("Male"));
        c.female = rs.Integer(QStringLiteral("Female"));
        c.admitted = rs.Integer(QStringLiteral("Admitted"));
        c.company = rs.Integer(QStringLiteral("Company"));
        c.hmo = rs.Integer(QStringLiteral("Hmo"));
        return c;
    };
    const Counts now = count(from, end);
    // Both bounds move back together, so March 2024 is set against 1 March to 1 April 2023. They
    // always lie on the first of a month, so a 29 February never has to be adjusted.
    const Counts before = count(from.addYears(-1), end.addYears(-1));
    const QStringList fields{QStringLiteral("Measure"),
                             QStringLiteral("ThisPeriod"),
                             QStringLiteral("LastYear"),
                             QStringLiteral("Difference")};
    QVector<QVariantList> rows;
    // The difference is this period minus last year's, negative when the number fell: 120 against
    // 150 gives -30.
    auto add = [&rows](const char* measure, int a, int b) {
        rows.push_back({QString::fromLatin1(measure), a, b, a - b});
    };
    // The rows appear in the order of these calls. The measures overlap, since one visit can be
    // new, male and admitted at once, so the column has no meaningful sum.
    add("ER patients", now.visits, before.visits);
    add("New patients", now.newPx, before.newPx);
    add("Old patients", now.oldPx, before.oldPx);
    add("Male", now.male, before.male);
    add("Female", now.female, before.female);
    add("Admitted from the ER", now.admitted, before.admitted);
    // Company and HMO accounts apart, by the one account rule, as the monthly ER report counts them.
    add("Company accounts", now.company, before.company);
    add("HMO accounts", now.hmo, before.hmo);
    return Recordset(fields, std::move(rows));
}

// Confined patients: "0" those confined now, "1" those admitted in the period.
Recordset ConfinedPatients(Connection& conn, ProcCall& call)
{
    // "0" picks the patients confined now; other values take the branch with the period.
    const QString mode = call.Text(2).trimmed();
    const QString columns =
        QStringLiteral("SELECT a.IDNum, a.HospNum, a.OPDIDNum, a.AdmDate, a.DcrDate, a.RoomID, a.AdmittingDr, "
                       "m.LastName, m.FirstName, m.MiddleName, m.SEX, m.BirthDate, r.StationID "
                       "FROM PATIENT_DATA..tbPatient a "
                       "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = a.HospNum "
                       "LEFT JOIN BUILD_FILE..tbCoRoom r ON r.RoomID = a.RoomID ");
    // Declared before the branch because the Reader below keeps a reference to it. Both branches
    // select the same columns, so a single loop can build the rows of either.
    Recordset adm;
    if (mode == u"0") {
        // Still confined means that no discharge date is set. The dates of the call are not read
        // at all in this mode, so they may be blank without raising an error.
        adm = conn.open(columns + QStringLiteral("WHERE a.DcrDate IS NULL ORDER BY r.StationID, a.RoomID"));
    } else {
        // The period is read in this branch alone, where it is needed and where bad dates should
        // stop the report. Patients admitted in the period are listed whether or not they have
        // been discharged since.
        const Period p = PeriodArgs(call, 0);
        adm = conn.open(columns +
                            QStringLiteral("WHERE a.AdmDate >= ? AND a.AdmDate < ? ORDER BY r.StationID, a.AdmDate"),
                        {p.from, p.end});
    }
    const auto doctors = DoctorNames(conn);
    // Ages are as of today in both modes, also when the listed period lies in the past. This
    // differs from AgeOfInPatient, which takes the age on admission.
    const QDate today = db::EmbeddedNow().date();
    const Reader r(adm);
    const QStringList fields{QStringLiteral("Station"),
                             QStringLiteral("IDNum"),
                             QStringLiteral("HospNum"),
                             QStringLiteral("PatientName"),
                             QStringLiteral("Sex"),
                             QStringLiteral("Age"),
                             QStringLiteral("RoomID"),
                             QStringLiteral("AdmDate"),
                             QStringLiteral("DcrDate"),
                             QStringLiteral("FromER"),
                             QStringLiteral("Doctor")};
    QVector<QVariantList> rows;
    for (const QVariantList& v : adm.Rows()) {
        // The station comes from the room, so it is null both when the admission has no room and
        // when its room is not in the room table. Both go under "NO ROOM"; in the second case the
        // RoomID column still shows the stored room.
        const QString station = r(v, "StationID").toString().trimmed();
        rows.push_back({station.isEmpty() ? QStringLiteral("NO ROOM") : station,
                        r(v, "IDNum"),
                        r(v, "HospNum"),
                        Name(r, v),
                        r(v, "SEX"),
                        AgeText(AgeOn(r(v, "BirthDate"), today)),
                        r(v, "RoomID"),
                        DateValue(r(v, "AdmDate")),
                        DateValue(r(v, "DcrDate")),
                        r(v, "OPDIDNum"),
                        Lookup(doctors, r(v, "AdmittingDr"), QString())});
    }
    return Recordset(fields, std::move(rows));
}

// ER visits of a period that took a package: one row per visit ("D"), or one per package ("S").
Recordset Packages(Connection& conn, ProcCall& call)
{
    const Period p = PeriodArgs(call, 0);
    // Trimmed but not put in upper case: it is bound to the query and compared with the stored
    // visit type as given.
    const QString visitType = call.Text(2).trimmed();
    // Any value other than S gives the detailed list.
    const bool summary = call.Text(3).trimmed().toUpper() == u"S";
    // Visits without a package are left out by the query, null and empty text alike. The package
    // table is joined loosely, so a visit whose package is no longer listed there still appears.
    const Recordset visits =
        conn.open(QStringLiteral("SELECT ") + kVisitColumns + QStringLiteral(", k.Package ") + kVisitTables +
                      QStringLiteral("LEFT JOIN BUILD_FILE..tbCoADmPackage k ON k.PackageID = o.PackageID "
                                     "WHERE o.AdmDate >= ? AND o.AdmDate < ? AND o.VisitType = ? "
                                     "AND o.PackageID IS NOT NULL AND o.PackageID <> '' AND ") +
                      NotRevoked(QStringLiteral("o")) + QStringLiteral(" ORDER BY k.Package, o.AdmDate"),
                  {p.from, p.end, visitType});
    const Reader r(visits);
    const Dispositions dispositionOf(conn);
    // Falls back to the stored id when the package has no name, so such visits keep a heading.
    // Both forms of the report use this, which keeps their package names the same.
    auto packageOf = [&r](const QVariantList& v) {
        const QString name = r(v, "Package").toString().trimmed();
        return name.isEmpty() ? r(v, "PackageID").toString().trimmed() : name;
    };
    QVector<QVariantList> rows;
    // The summary returns early with three columns and the detail has seven, so a caller has to
    // read the result according to the mode it asked for.
    if (summary) {
        std::map<QString, std::pair<int, int>> counts; // patients, admitted
        for (const QVariantList& v : visits.Rows()) {
            // Visits are counted, so a patient who took the same package twice counts as two. The
            // map creates the pair with zeros and sorts the packages by name.
            auto& c = counts[packageOf(v)];
            ++c.first;
            c.second += Admitted(r, v);
        }
        for (const auto& [package, c] : counts)
            rows.push_back({package, c.first, c.second});
        return Recordset({QStringLiteral("Package"), QStringLiteral("Patients"), QStringLiteral("Admitted")},
                         std::move(rows));
    }
    for (const QVariantList& v : visits.Rows())
        rows.push_back({packageOf(v),
                        r(v, "IDNum"),
                        r(v, "HospNum"),
                        Name(r, v),
                        r(v, "SEX"),
                        DateValue(r(v, "AdmDate")),
                        dispositionOf(r, v)});
    return Recordset({QStringLiteral("Package"),
                      QStringLiteral("IDNum"),
                      QStringLiteral("HospNum"),
                      QStringLiteral("PatientName"),
                      QStringLiteral("Sex"),
                      QStringLiteral("AdmDate"),
                      QStringLiteral("Disposition")},
                     std::move(rows));
}

// Each doctor of each ER visit in a period: one row per doctor and patient.
Recordset DoctorCensus(Connection& conn, ProcCall& call)
{
    const Period p = PeriodArgs(call, 0);
    const Recordset visits = VisitsRegistered(conn, p.from, p.end);
    const auto doctors = DoctorNames(conn);
    const Reader r(visits);
    const Dispositions dispositionOf(conn);
    const AttendingDoctors attendingOf(conn);
    // Keyed by the doctor's name, so the list is alphabetical and each doctor's visits stay in
    // order of registration.
    std::multimap<QString, QVariantList> byDoctor;
    // The Reader takes these names as literals, whose addresses last for the whole run, as its
    // cache needs.
    const char* columns[] = {"DoctorID1", "DoctorID2", "DoctorID3", "DoctorID4", "DoctorID5"};
    for (const QVariantList& v : visits.Rows()) {
        // Starts empty for each visit. Declared outside the loop, it would let a doctor appear
        // with one visit in the whole report.
        QStringList seen;
        // The visit's attending doctor by the hospital's rule; every other doctor of it co-manages.
        const QString attending = attendingOf(r, v).toString().trimmed().toUpper();
        for (int i = 0; i < 5; ++i) {
            const QString id = r(v, columns[i]).toString().trimmed().toUpper();
            // Skips empty columns and a doctor who is entered twice on one visit. With D1, D2, D1
            // and two blanks, the visit gives two rows, one for D1 and one for D2.
            if (id.isEmpty() || seen.contains(id))
                continue;
            seen << id;
            // The name is looked up by the normalised id, with the id standing in for a doctor who
            // is not in the table. The role is decided by the id and not by the name, so two
            // doctors of the same name are still told apart there.
            const QString doctor = doctors.value(id, id);
            byDoctor.emplace(doctor,
                             QVariantList{doctor,
                                          id == attending ? QStringLiteral("ATTENDING") : QStringLiteral("CO-MANAGING"),
                                          r(v, "IDNum"),
                                          Name(r, v),
                                          DateValue(r(v, "AdmDate")),
                                          dispositionOf(r, v)});
        }
    }
    QVector<QVariantList> rows;
    for (auto& [doctor, row] : byDoctor)
        rows.push_back(std::move(row));
    return Recordset({QStringLiteral("Doctor"),
                      QStringLiteral("Role"),
                      QStringLiteral("IDNum"),
                      QStringLiteral("PatientName"),
                      QStringLiteral("AdmDate"),
                      QStringLiteral("Disposition")},
                     std::move(rows));
}

// The hospital's doctors: "A" those whose licence is still valid today, "I" the others.
Recordset ListDoctors(Connection& conn, ProcCall& call)
{
    // Only "I" asks for the others; a blank or any other letter gives the active doctors.
    const bool active = call.Text(0).trimmed().toUpper() != u"I";
    // Values are taken by position below, so the order of the SELECT matters: 0 is the id, 1 to 3
    // the name, 4 the PhilHealth number and 5 the expiry date.
    const Recordset rs = conn.open(QStringLiteral(
        "SELECT DoctorID, LastName, FirstName, MiddleName, PhilHealthNum, PRCExpireDate FROM BUILD_FILE..tbCoDoctor "
        "ORDER BY LastName, FirstName"));
    const QDate today = db::EmbeddedNow().date();
    QVector<QVariantList> rows;
    for (const QVariantList& v : rs.Rows()) {
        const QDate expires = DateOf(v.at(5)).date();
        // A doctor without a recorded expiry date counts as valid. The last day itself is still
        // valid: a licence expiring on 10 May is active on the 10th and not on the 11th.
        const bool valid = !expires.isValid() || expires >= today;
        // Keeps the doctors on the side that was asked for. The two lists share the one test, so
        // on a given day a doctor is in exactly one of them.
        if (valid != active)
            continue;
        rows.push_back({v.at(0),
                        DoctorName(v.at(1), v.at(2), v.at(3)),
                        v.at(4),
                        expires.isValid() ? QVariant(expires) : QVariant()});
    }
    return Recordset({QStringLiteral("DoctorID"),
                      QStringLiteral("Doctor"),
                      QStringLiteral("PhilHealthNum"),
                      QStringLiteral("LicenceExpires")},
                     std::move(rows));
}

// ER visits of a period by where the patients live: province and town, men and women.
Recordset Demography(Connection& conn, ProcCall& call)
{
    const Period p = PeriodArgs(call, 0);
    const Recordset visits = VisitsRegistered(conn, p.from, p.end);
    // Maps a zip code to its town and province, in that order. If a zip code occurs twice in the
    // table, the row read last is the one kept.
    QHash<QString, std::pair<QString, QString>> places;
    const Recordset addr = conn.open(QStringLiteral("SELECT ZipCode, Town, Province FROM BUILD_FILE..tbCoAddress"));
    for (const QVariantList& v : addr.Rows())
        places.insert(v.at(0).toString().trimmed(), {v.at(1).toString().trimmed(), v.at(2).toString().trimmed()});
    const Reader r(visits);
    struct Sum
    {
        int male = 0, female = 0, total = 0;
    };
    std::map<std::pair<QString, QString>, Sum> sums;
    for (const QVariantList& v : visits.Rows()) {
        // A patient without a zip code and one whose code is not in the table both get the default
        // pair. The pair is town first, so "ADDRESS NOT RECORDED" is the town and "UNKNOWN" the
        // province.
        const auto place = places.value(r(v, "ZipCode").toString().trimmed(),
                                        {QStringLiteral("ADDRESS NOT RECORDED"), QStringLiteral("UNKNOWN")});
        // The pair is turned round to make the province the first part of the key. The map then
        // sorts by province and by town within it, and towns of the same name in two provinces
        // stay apart.
        Sum& s = sums[{place.second, place.first}];
        const QString sex = r(v, "SEX").toString().trimmed().toUpper();
        s.male += sex == u"M";
        s.female += sex == u"F";
        // Counts each visit, also when the sex is neither M nor F, so the total can exceed men
        // plus women.
        ++s.total;
    }
    QVector<QVariantList> rows;
    // `place` is the turned key here: first is the province, second the town.
    for (const auto& [place, s] : sums)
        rows.push_back({place.first, place.second, s.male, s.female, s.total});
    return Recordset({QStringLiteral("Province"),
                      QStringLiteral("Town"),
                      QStringLiteral("Male"),
                      QStringLiteral("Female"),
                      QStringLiteral("Total")},
                     std::move(rows));
}

// One visit for the patient forms: an ER visit, or an admission, with the patient, the
// clinical history and the attending doctor. An ER visit's room is the ER, named as the chart's
// header names it. No row when the visit is unknown.
Recordset PatientForm(Connection& conn, ProcCall& call)
{
    const QString idNum = call.Text(0).trimmed();
    // Shared by both queries below so that the patient's part of the form is the same for a visit
    // and an admission. It ends with a space because FROM follows directly, and it relies on both
    // queries naming the tables m and m2.
    const QString patientColumns =
        QStringLiteral("m.LastName, m.FirstName, m.MiddleName, m.SEX, m.BirthDate, m.BirthPlace, m.CivilStatusID, "
                       "m.HouseStreet, m.Barangay, m.ZipCode, m.TelNum, m.Occupation, m.ContactName, "
                       "m.ContactRelationship, m.ContactTelNumber, m.ContactAddress, m2.PHICNum ");
    // An ER visit has no room of its own: its forms name the place as the chart's header does.
    Recordset rs = conn.open(QStringLiteral("SELECT o.IDNum, o.HospNum, o.AdmDate, ") +
                                 AttendingDoctorColumn(conn, QStringLiteral("o")) +
                                 QStringLiteral(" AS DoctorID, e.ERNum, 'ER/OPD' AS RoomID, "
                                                "h.ChiefComplaints, h.BloodPressure, h.Temperature, h.PulseRate, "
                                                "h.RespiratoryRate, h.Height, h.Weight, h.Findings") +
                                 VisitDiagnosisColumns() + QStringLiteral(", ") + patientColumns +
                                 QStringLiteral("FROM PATIENT_DATA..tbOutPatient o "
                                                "LEFT JOIN PATIENT_DATA..tbERMaster e ON e.IDNum = o.IDNum "
                                                "LEFT JOIN PATIENT_DATA..tbOutPatientHistory h ON h.IDNum = o.IDNum "
                                                "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum "
                                                "LEFT JOIN PATIENT_DATA..tbMaster2 m2 ON m2.HospNum = o.HospNum") +
                                 VisitDiagnosisJoins(QStringLiteral("o")) + QStringLiteral("WHERE o.IDNum = ?"),
                             {idNum});
    // Visits are tried first and admissions only if none is found, so a number present in both
    // tables would show the visit. If neither has it, the result keeps its column names and has no
    // rows.
    if (rs.IsEmpty()) {
        // Gives each column the name it has in the visit query, so the loop below need not know
        // which query answered. What the admission does not supply, such as the ER number, the
        // vital signs and the coded diagnosis, is filled with an empty text or null. A column
        // added to one query needs its counterpart here.
        rs = conn.open(
            QStringLiteral(
                "SELECT a.IDNum, a.HospNum, a.AdmDate, a.AttendingDr1 AS DoctorID, '' AS ERNum, a.RoomID, "
                "h.ChiefComplaint AS ChiefComplaints, NULL AS DxCode, NULL AS DxDescription, "
                "h.AdmDiagnosis AS DxWritten, '' AS BloodPressure, '' AS Temperature, "
                "'' AS PulseRate, '' AS RespiratoryRate, h.Height, h.Weight, '' AS Findings, ") +
                patientColumns +
                QStringLiteral("FROM PATIENT_DATA..tbPatient a "
                               "LEFT JOIN PATIENT_DATA..tbPatientHistory h ON h.IDNum = a.IDNum "
                               "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = a.HospNum "
                               "LEFT JOIN PATIENT_DATA..tbMaster2 m2 ON m2.HospNum = a.HospNum "
                               "WHERE a.IDNum = ?"),
            {idNum});
    }
    // Made after the fallback has had its chance to replace `rs`, because the cached positions
    // hold for one result and the two queries list their columns in different orders.
    const Reader r(rs);
    const auto doctors = DoctorNames(conn);
    // Maps a zip code to its town and province joined in one line. Keys are put in upper case
    // because the Lookup below does the same with the patient's code.
    QHash<QString, QString> towns;
    const Recordset addr = conn.open(QStringLiteral("SELECT ZipCode, Town, Province FROM BUILD_FILE..tbCoAddress"));
    for (const QVariantList& a : addr.Rows())
        towns.insert(a.at(0).toString().trimmed().toUpper(),
                     text::AddressLine({a.at(1).toString(), a.at(2).toString()}));
    const auto civil =
        CodeTable(conn, QStringLiteral("SELECT CivilStatusID, CivilStatus FROM BUILD_FILE..tbCoCivilStatus"));
    QVector<QVariantList> rows;
    for (const QVariantList& v : rs.Rows()) {
        // Also the day on which the age is taken, so a form printed again later shows the age at
        // the visit. Without a valid date the age falls back to today and the date itself is
        // returned as null.
        const QDateTime admitted = DateOf(r(v, "AdmDate"));
        // A blank zip code adds nothing to the address, while one that is not in the table appears
        // as the code itself at the end of the address line.
        const QString town = Lookup(towns, r(v, "ZipCode"), QString());
        rows.push_back(
            {r(v, "IDNum"),
             r(v, "HospNum"),
             r(v, "ERNum"),
             admitted.isValid() ? QVariant(admitted) : QVariant(),
             Name(r, v),
             r(v, "LastName"),
             r(v, "FirstName"),
             r(v, "MiddleName"),
             SexText(r(v, "SEX")),
             DateValue(r(v, "BirthDate")),
             AgeText(AgeOn(r(v, "BirthDate"), admitted.isValid() ? admitted.date() : db::EmbeddedNow().date())),
             r(v, "BirthPlace"),
             Lookup(civil, r(v, "CivilStatusID"), QString()),
             text::AddressLine({r(v, "HouseStreet").toString(), r(v, "Barangay").toString(), town}),
             r(v, "TelNum"),
             r(v, "Occupation"),
             r(v, "ContactName"),
             r(v, "ContactRelationship"),
             r(v, "ContactTelNumber"),
             r(v, "ContactAddress"),
             r(v, "PHICNum"),
             r(v, "RoomID"),
             r(v, "ChiefComplaints"),
             DiagnosisText(r(v, "DxCode"), r(v, "DxDescription"), r(v, "DxWritten"), QString()),
             r(v, "BloodPressure"),
             r(v, "Temperature"),
             r(v, "PulseRate"),
             r(v, "RespiratoryRate"),
             r(v, "Height"),
             r(v, "Weight"),
             r(v, "Findings"),
             Lookup(doctors, r(v, "DoctorID"), QString())});
    }
    // Must name the 32 values above in the same order, since nothing but the position ties a value
    // to its name. A swap of two text columns would raise no error and print under the wrong
    // label.
    return Recordset({QStringLiteral("IDNum"),
                      QStringLiteral("HospNum"),
                      QStringLiteral("ERNum"),
                      QStringLiteral("AdmDate"),
                      QStringLiteral("PatientName"),
                      QStringLiteral("LastName"),
                      QStringLiteral("FirstName"),
                      QStringLiteral("MiddleName"),
                      QStringLiteral("Sex"),
                      QStringLiteral("BirthDate"),
                      QStringLiteral("Age"),
                      QStringLiteral("BirthPlace"),
                      QStringLiteral("CivilStatus"),
                      QStringLiteral("Address"),
                      QStringLiteral("TelNum"),
                      QStringLiteral("Occupation"),
                      QStringLiteral("ContactName"),
                      QStringLiteral("ContactRelationship"),
                      QStringLiteral("ContactTelNumber"),
                      QStringLiteral("ContactAddress"),
                      QStringLiteral("PHICNum"),
                      QStringLiteral("RoomID"),
                      QStringLiteral("ChiefComplaints"),
                      QStringLiteral("Diagnosis"),
                      QStringLiteral("BloodPressure"),
                      QStringLiteral("Temperature"),
                      QStringLiteral("PulseRate"),
                      QStringLiteral("RespiratoryRate"),
                      QStringLiteral("Height"),
                      QStringLiteral("Weight"),
                      QStringLiteral("Findings"),
                      QStringLiteral("Doctor")},
                     std::move(rows));
}

} // namespace

// Has to run before a report calls one of these procedures. Each entry ties the full name,
// database prefix included, to the function that answers it, so the text must match the name used
// in the call.
void RegisterReportsMainProcedures()
{
    // The number after the function covers the arguments it reads: DayCensus reads argument 0 and
    // is given 1. Raise it when a function starts to read a further argument.
    db::RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_ER_Rpt_DayCensus"), DayCensus, 1);
    db::RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_ER_Rpt_AgeOfPatient"), AgeOfPatient, 2);
    db::RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_ER_Rpt_AgeOfInPatient"), AgeOfInPatient, 2);
    db::RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_ER_Rpt_CensusAllPatients"), CensusAllPatients, 2);
    db::RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_ER_Rpt_CensusStatistics"), CensusStatistics, 2);
    db::RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_ER_Rpt_CensusByService"), CensusByService, 2);
    db::RegisterProcedure(
        QStringLiteral("PATIENT_DATA..sp_ER_Rpt_CensusByServiceSummary"), CensusByServiceSummary, 2);
    db::RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_ER_Rpt_CensusByPatientType"), CensusByPatientType, 3);
    db::RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_ER_Rpt_Comparative"), Comparative, 2);
    db::RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_ER_Rpt_ConfinedPatients"), ConfinedPatients, 3);
    // Four arguments: the two dates of the period, the visit type and the letter that picks detail
    // or summary, read at positions 0 to 3.
    db::RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_ER_Rpt_Packages"), Packages, 4);
    db::RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_ER_Rpt_DoctorCensus"), DoctorCensus, 2);
    // Registered under BUILD_FILE, the database that holds the doctor table it reads, and not
    // under PATIENT_DATA like the others here.
    db::RegisterProcedure(QStringLiteral("BUILD_FILE..sp_ER_Rpt_ListDoctors"), ListDoctors, 1);
    db::RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_ER_Rpt_Demography"), Demography, 2);
    db::RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_ER_Rpt_PatientForm"), PatientForm, 1);
}

} // namespace suite
