// Stand-ins of the procedures behind the report and inquiry menus: the ER visits of a period as
// the registry, census and statistics reports read them, the leading causes, and the two that
// prepare a table before their report reads it.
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

using Window = ShiftWindow;

// The period a report asks for: "M" the month of `from`, "Y" its year, "S" one shift of its
// day (`shift` "1" to "3"), anything else the days `from` to `to` (both included; `to` missing
// gives the one day).
Window PeriodOf(const QString& procedure, QDate from, QDate to, const QString& span, const QString& shift)
{
    // Only `from` has to be valid, since every span is built from it. The caller passes its own
    // procedure name so that the error tells which report was asked for.
    if (!from.isValid())
        throw db::DbError(procedure + QStringLiteral(": the report date is not valid."));
    const QString s = span.trimmed().toUpper();
    if (s == u"M") {
        // Each window runs from its first moment up to, but not including, its end, which is why
        // the queries test `>=` the start and `<` the end. For 17 December 2024 and "M" the window
        // is 1 December 2024 00:00 to 1 January 2025 00:00; addMonths carries the year over.
        const QDate first(from.year(), from.month(), 1);
        return {QDateTime(first, QTime(0, 0)), QDateTime(first.addMonths(1), QTime(0, 0))};
    }
    if (s == u"Y") {
        const QDate first(from.year(), 1, 1);
        return {QDateTime(first, QTime(0, 0)), QDateTime(first.addYears(1), QTime(0, 0))};
    }
    // Here the shift number picks the hours and `to` is ignored. Text that is not a number becomes
    // 0 in toInt.
    if (s == u"S")
        return ShiftWindowOf(from, shift.trimmed().toInt());
    // The missing end is filled in before the two dates are compared: an invalid QDate sorts
    // before every valid one, so the swap below would otherwise move it into `from`.
    if (!to.isValid())
        to = from;
    // Dates given in reverse order are accepted and turned round, so the window cannot have its
    // end before its start.
    if (to < from)
        std::swap(from, to);
    // The end is midnight after the last day, so that day counts in full. From 3 to 5 March gives
    // 3 March 00:00 to 6 March 00:00, and a visit at 23:59:59 on the 5th is still inside.
    return {QDateTime(from, QTime(0, 0)), QDateTime(to.addDays(1), QTime(0, 0))};
}

// Turns a patient type code into the word printed for it. Case and surrounding blanks do not
// matter: " w " gives WALK-IN. ReportVisits uses it for display only; its TYPE filter compares the
// raw code.
QString PatientTypeText(const QString& code)
{
    static const QHash<QString, QString> texts = {
        {QStringLiteral("I"), QStringLiteral("INPATIENT")},
        {QStringLiteral("O"), QStringLiteral("OUTPATIENT")},
        {QStringLiteral("W"), QStringLiteral("WALK-IN")},
        {QStringLiteral("P"), QStringLiteral("PRIVATE")},
    };
    const QString c = code.trimmed().toUpper();
    // A code that is not in the table is shown as it is, in capitals, so an unexpected type stays
    // visible in the report; only a blank one becomes UNCLASSIFIED.
    return texts.value(c, c.isEmpty() ? QStringLiteral("UNCLASSIFIED") : c);
}

// Age in completed years on the given day, or -1 when either date is missing. A birth date after
// `on` can also give a negative number, so the caller treats anything below 0 as unknown.
int AgeOn(const QDate& birth, const QDate& on)
{
    if (!birth.isValid() || !on.isValid())
        return -1;
    int age = on.year() - birth.year();
    // The year difference is one too high until the birthday has come round. Born 15 June 2000 and
    // seen 14 June 2024: 24 less 1 is 23; a day later it is 24. Someone born on 29 February gains
    // the year on 1 March in a common year.
    if (on.month() < birth.month() || (on.month() == birth.month() && on.day() < birth.day()))
        --age;
    return age;
}

// Which visits of the period a report keeps; what became of a visit is read in the site's scheme.
bool Keep(const QString& filter, const QString& extra, text::DispositionKind disposition, bool employee,
          double stayHours, const QString& patientType, const QString& serviceId)
{
    using K = text::DispositionKind;
    const QString f = filter.trimmed().toUpper();
    if (f == u"ABSCONDED")
        return disposition == K::Absconded;
    if (f == u"EMPLOYEE")
        return employee;
    // Either condition is enough: a death of whatever length of stay, or a stay of 24 hours or
    // more whatever its outcome. The caller passes 0 hours for a visit with no discharge date, so
    // such a visit can pass only as a death.
    if (f == u"DEATH24")
        return text::IsDeath(disposition) || stayHours >= 24;
    if (f == u"TRANSFERRED")
        return disposition == K::Referred;
    // `extra` is compared with the type code, such as "I", and not with the word INPATIENT. A
    // blank `extra` matches visits whose type is blank.
    if (f == u"TYPE")
        return patientType.trimmed().compare(extra.trimmed(), Qt::CaseInsensitive) == 0;
    if (f == u"SERVICE") // the ER's out-patients of one service: not those sent up for admission
        return disposition != K::Admitted && serviceId.trimmed().compare(extra.trimmed(), Qt::CaseInsensitive) == 0;
    // "ALL", an empty filter and any word not listed above end here and keep the visit, so a
    // misspelt filter gives the full list and no error.
    return true;
}

// The ER visits registered in a period, revoked visits left out, one row per visit with what
// the registry, census and statistics reports show of it.
// Arguments: from, to, span ("", "M", "Y", "S"), filter ("ALL", "ABSCONDED", "EMPLOYEE",
// "DEATH24", "TRANSFERRED", "TYPE", "SERVICE"), extra (the shift, patient type or service).
Recordset ReportVisits(Connection& conn, ProcCall& call)
{
    // One argument serves three purposes: the shift number for span "S", the patient type for
    // filter "TYPE" and the service for filter "SERVICE". A call can therefore give only one of
    // these values.
    const QString extra = call.Text(4);
    const Window w = PeriodOf(call.name, call.Date(0), call.Date(1), call.Text(2), extra);
    // Read once before the loop and used for every row, both by the filter and by the printed
    // disposition, so the two judge a visit by the same scheme.
    const DispositionScheme site = DispositionSchemeOf(conn);
    // The inner join to tbERMaster is what limits out-patient records to ER visits. The other
    // tables written out here are left joined, so a visit with no matching doctor, address or
    // company still gives a row, and the gaps are filled with words such as NO DOCTOR further
    // down. The period and the revoked check are applied in SQL; the report's own filter is
    // applied in Keep, because it needs the disposition worked out in code.
    const Recordset visits = conn.open(
        QStringLiteral(
            "SELECT e.ERNum, o.IDNum, o.HospNum, o.AccountNum, o.AdmDate, o.DcrDate, o.OPDStatus, o.OpdType, "
            "o.ServiceID1, s.Service, o.DoctorID1, d.LastName AS DrLast, d.FirstName AS DrFirst, "
            "d.MiddleName AS DrMiddle, "
            "m.LastName, m.FirstName, m.MiddleName, m.SEX, m.BirthDate, m.EmployeeType, m.HouseStreet, m.Barangay, "
            "a.Town, a.Province, c.Company, t.AdmissionType, e.TimeArrived, e.TimeSeen, e.ReferredTo") +
            VisitDiagnosisColumns() + QStringLiteral(", ") + PatientTypeSql(QStringLiteral("o"), QStringLiteral("e")) +
            QStringLiteral(" AS PatientType "
            "FROM PATIENT_DATA..tbOutPatient o "
            "INNER JOIN PATIENT_DATA..tbERMaster e ON e.IDNum = o.IDNum "
            "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum "
            "LEFT JOIN BUILD_FILE..tbcoservice s ON s.ServiceID = o.ServiceID1 "
            "LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = o.DoctorID1 "
            "LEFT JOIN BUILD_FILE..tbCoAddress a ON a.ZipCode = m.ZipCode "
            "LEFT JOIN BUILD_FILE..tbCoCompany c ON c.AccountNum = o.AccountNum "
            "LEFT JOIN BUILD_FILE..tbCoAdmissionType t ON t.AdmissionTypeID = o.AdmType") +
            VisitDiagnosisJoins(QStringLiteral("o")) + QStringLiteral("WHERE o.AdmDate >= ? AND o.AdmDate < ? AND ") +
            NotRevoked(QStringLiteral("o")) + QStringLiteral(" ORDER BY o.AdmDate, o.IDNum"),
        {w.from, w.to});

    // These names pair by position with the values pushed for each visit below. A column added,
    // removed or moved here needs the same change there, or later values appear under the wrong
    // heading.
    const QStringList fields{
        QStringLiteral("ERNum"),        QStringLiteral("IDNum"),       QStringLiteral("HospNum"),
        QStringLiteral("PatientName"),  QStringLiteral("Sex"),         QStringLiteral("Age"),
        QStringLiteral("Address"),      QStringLiteral("Town"),        QStringLiteral("Province"),
        QStringLiteral("AdmDate"),      QStringLiteral("DcrDate"),     QStringLiteral("ServiceID"),
        QStringLiteral("Service"),      QStringLiteral("Doctor"),      QStringLiteral("Disposition"),
        QStringLiteral("DiagnosisCode"), QStringLiteral("Diagnosis"),  QStringLiteral("StayHours"),
        QStringLiteral("WaitMinutes"),  QStringLiteral("Account"),     QStringLiteral("PatientType"),
        QStringLiteral("AdmissionType"), QStringLiteral("Shift"),      QStringLiteral("ReferredTo"),
        QStringLiteral("NewPatient"),   QStringLiteral("Patients")};
    QVector<QVariantList> rows;
    const QString filter = call.Text(3);
    // Positions are looked up by name once, ahead of the loop, so the order of the SELECT list may
    // change freely, and a long period does not repeat the name search for each row.
    auto at = [&visits](const char* name) { return visits.FieldIndex(QString::fromLatin1(name)); };
    const int fEr = at("ERNum"), fId = at("IDNum"), fHosp = at("HospNum"), fAcct = at("AccountNum"),
              fAdm = at("AdmDate"), fDcr = at("DcrDate"), fStatus = at("OPDStatus"), fOpdType = at("OpdType"),
              fType = at("PatientType"), fSvcId = at("ServiceID1"), fSvc = at("Service"), fDrLast = at("DrLast"),
              fDrFirst = at("DrFirst"), fDrMiddle = at("DrMiddle"), fLast = at("LastName"), fFirst = at("FirstName"), fMiddle = at("MiddleName"),
              fSex = at("SEX"), fBirth = at("BirthDate"), fEmp = at("EmployeeType"), fStreet = at("HouseStreet"),
              fBrgy = at("Barangay"), fTown = at("Town"), fProv = at("Province"), fCompany = at("Company"),
              fAdmType = at("AdmissionType"), fArrived = at("TimeArrived"), fSeen = at("TimeSeen"),
              fRefTo = at("ReferredTo"), fDxCode = at("DxCode"), fDx = at("DxDescription"),
              fDxWritten = at("DxWritten");
    for (const QVariantList& v : visits.Rows()) {
        const QDateTime adm = DateOf(v.at(fAdm));
        const QDateTime dcr = DateOf(v.at(fDcr));
        // Hours as a fraction: 90 minutes is 1.5. A visit lacking either date counts as 0 hours
        // here, while the StayHours cell is left empty when there is no discharge date.
        const double stay = adm.isValid() && dcr.isValid() ? adm.secsTo(dcr) / 3600.0 : 0;
        const QString status = v.at(fStatus).toString();
        const bool employee = v.at(fEmp).toInt() > 0;
        // The filter runs before names, address and labels are put together, so visits that are
        // dropped cost little. It sees the stay unrounded: 23.96 hours prints as 24 but does not
        // reach the limit of DEATH24.
        if (!Keep(filter, extra, text::DispositionKindOf(status, dcr.isValid(), site), employee, stay,
                  v.at(fType).toString(), v.at(fSvcId).toString()))
            continue;
        const QDateTime arrived = DateOf(v.at(fArrived));
        const QDateTime seen = DateOf(v.at(fSeen));
        const QString doctor = DoctorName(v.at(fDrLast), v.at(fDrFirst), v.at(fDrMiddle));
        const QString town = v.at(fTown).toString().trimmed();
        // Age is taken on the day of the visit and not today, so a report on an old period prints
        // the same ages whenever it is run.
        const int age = AgeOn(DayOf(v.at(fBirth)), adm.date());
        const QString service = v.at(fSvc).toString().trimmed();
        // Blank town, province, service, doctor and admission type get a fixed word, so that
        // grouping on them gives a named group. Unknown age, dates and times stay null instead.
        // Stay is rounded to a tenth of an hour (100 minutes is 1.67, shown as 1.7) and waiting
        // time drops the odd seconds (119 seconds is 1 minute). Only "N" counts as NEW; a blank
        // type is OLD. The closing 1 lets a sum over Patients count visits.
        rows.push_back({v.at(fEr),
                        v.at(fId),
                        v.at(fHosp),
                        PatientNameOf(v.at(fLast), v.at(fFirst), v.at(fMiddle)),
                        v.at(fSex),
                        age >= 0 ? QVariant(age) : QVariant(),
                        text::AddressLine({v.at(fStreet).toString(), v.at(fBrgy).toString(), town,
                                           v.at(fProv).toString()}),
                        town.isEmpty() ? QStringLiteral("UNKNOWN") : town,
                        v.at(fProv).toString().trimmed().isEmpty() ? QStringLiteral("UNKNOWN") : v.at(fProv),
                        adm.isValid() ? QVariant(adm) : QVariant(),
                        dcr.isValid() ? QVariant(dcr) : QVariant(),
                        v.at(fSvcId),
                        service.isEmpty() ? QStringLiteral("NO SERVICE") : service,
                        doctor.isEmpty() ? QStringLiteral("NO DOCTOR") : doctor,
                        DispositionLabel(status, dcr.isValid(), site),
                        v.at(fDxCode),
                        DiagnosisText(v.at(fDxCode), v.at(fDx), v.at(fDxWritten)),
                        dcr.isValid() ? QVariant(qRound(stay * 10) / 10.0) : QVariant(),
                        arrived.isValid() && seen.isValid() ? QVariant(arrived.secsTo(seen) / 60) : QVariant(),
                        AccountLabel(v.at(fAcct), v.at(fHosp), v.at(fCompany)),
                        PatientTypeText(v.at(fType).toString()),
                        v.at(fAdmType).toString().trimmed().isEmpty() ? QStringLiteral("NOT GIVEN") : v.at(fAdmType),
                        adm.isValid() ? ShiftLabel(ShiftAtHour(adm.time().hour())) : QString(),
                        v.at(fRefTo),
                        v.at(fOpdType).toString().trimmed().compare(QStringLiteral("N"), Qt::CaseInsensitive) == 0
                            ? QStringLiteral("NEW")
                            : QStringLiteral("OLD"),
                        1});
    }
    return Recordset(fields, std::move(rows));
}

// The ten diagnoses most often given to ER visits in a period (both dates included), each
// visit's diagnosis as every print names it.
Recordset LeadingCauses(Connection& conn, ProcCall& call)
{
    // The empty span makes PeriodOf take the two dates as whole days.
    const Window w = PeriodOf(call.name, call.Date(0), call.Date(1), QString(), QString());
    // Only two columns are selected and the loop reads them by position: 0 is the diagnosis code,
    // 1 its description. Their order must stay as it is.
    const Recordset visits = conn.open(
        QStringLiteral("SELECT ") + QString::fromLatin1(VisitDiagnosisCode) + QStringLiteral(", ") +
            QString::fromLatin1(VisitDiagnosisDescription) +
            QStringLiteral(" FROM PATIENT_DATA..tbOutPatient o "
                           "INNER JOIN PATIENT_DATA..tbERMaster e ON e.IDNum = o.IDNum") +
            VisitDiagnosisJoins(QStringLiteral("o")) + QStringLiteral("WHERE o.AdmDate >= ? AND o.AdmDate < ? AND ") +
            NotRevoked(QStringLiteral("o")),
        {w.from, w.to});
    struct Cause
    {
        QString code;
        QString description;
        int cases = 0;
    };
    QHash<QString, Cause> byCode;
    for (const QVariantList& v : visits.Rows()) {
        // Trimming and capitals bring spellings of one code together, so "j18.9 " and "J18.9" add
        // to the same count.
        const QString code = v.at(0).toString().trimmed().toUpper();
        if (code.isEmpty()) // a visit without a coded diagnosis is no cause
            continue;
        // The first visit with a code creates its entry with a count of 0; later ones find it
        // again.
        Cause& c = byCode[code];
        c.code = code;
        // A code the ICD table has no description for stands in its own column only.
        const QString named = DiagnosisText(code, v.at(1), QVariant());
        // DiagnosisText giving back the bare code means there is no description to show. Printing
        // it would repeat the Code column, so the description is left empty.
        c.description = named == code ? QString() : named;
        ++c.cases;
    }
    // The hash has no useful order of its own, so its values are copied to a list that can be
    // sorted.
    QVector<Cause> causes(byCode.begin(), byCode.end());
    // Most cases first, and equal counts by code. The second rule fixes the order of ties, so the
    // same data gives the same ranks on each run and the same codes make the cut at ten.
    std::sort(causes.begin(), causes.end(), [](const Cause& a, const Cause& b) {
        return a.cases != b.cases ? a.cases > b.cases : a.code < b.code;
    });
    QVector<QVariantList> rows;
    // Ranks run from 1 without sharing: two causes with 8 cases each take, say, ranks 3 and 4.
    // With fewer than ten causes the list is simply shorter, and a cause tied with the tenth is
    // left off.
    for (int i = 0; i < causes.size() && i < 10; ++i)
        rows.push_back({i + 1, causes.at(i).code, causes.at(i).description, causes.at(i).cases});
    return Recordset({QStringLiteral("Rank"), QStringLiteral("Code"), QStringLiteral("Diagnosis"), QStringLiteral("Cases")},
                     std::move(rows));
}

// The ER visits of one shift ("S" and the shift) or of a year ("Y"), counted by month and
// service: the summary of ER admissions. Arguments: the date, the span, the shift.
Recordset SummaryAdmission(Connection& conn, ProcCall& call)
{
    // No end date is passed, so a span other than "M", "Y" or "S" covers just the one day given.
    const Window w = PeriodOf(call.name, call.Date(0), QDate(), call.Text(1), call.Text(2));
    const DispositionScheme site = DispositionSchemeOf(conn);
    const Recordset visits = conn.open(
        QStringLiteral("SELECT o.AdmDate, s.Service, o.OpdType, o.OPDStatus, o.DcrDate "
                       "FROM PATIENT_DATA..tbOutPatient o "
                       "INNER JOIN PATIENT_DATA..tbERMaster e ON e.IDNum = o.IDNum "
                       "LEFT JOIN BUILD_FILE..tbcoservice s ON s.ServiceID = o.ServiceID1 "
                       "WHERE o.AdmDate >= ? AND o.AdmDate < ? AND ") +
            NotRevoked(QStringLiteral("o")) + QStringLiteral(" ORDER BY o.AdmDate"),
        {w.from, w.to});
    // The columns overlap and are not meant to add up to `patients`: one visit can be new,
    // admitted and discharged at once and then raises four of these numbers.
    struct Counts
    {
        int patients = 0, fresh = 0, admitted = 0, discharged = 0, expired = 0, absconded = 0;
    };
    // The map keeps its keys sorted by month and then service name, so the result rows come out in
    // report order with no further sort. A month and service with no visits have no row.
    std::map<std::pair<QString, QString>, Counts> byMonthAndService;
    for (const QVariantList& v : visits.Rows()) {
        const QDateTime adm = DateOf(v.at(0));
        const QString month = adm.isValid() ? adm.toString(QStringLiteral("yyyy-MM")) : QString();
        // The key is the service name, not its ID, so two services of the same name share one row
        // here. SummaryService counts by ID instead.
        const QString service =
            v.at(1).toString().trimmed().isEmpty() ? QStringLiteral("NO SERVICE") : v.at(1).toString().trimmed();
        Counts& c = byMonthAndService[{month, service}];
        const bool discharged = DateOf(v.at(4)).isValid();
        const text::DispositionKind kind = text::DispositionKindOf(v.at(3).toString(), discharged, site);
        ++c.patients;
        c.fresh += v.at(2).toString().trimmed().compare(QStringLiteral("N"), Qt::CaseInsensitive) == 0 ? 1 : 0;
        c.admitted += kind == text::DispositionKind::Admitted ? 1 : 0;
        c.expired += text::IsDeath(kind) ? 1 : 0;
        c.absconded += kind == text::DispositionKind::Absconded ? 1 : 0;
        c.discharged += discharged ? 1 : 0;
    }
    // The month prints as "mm/yyyy" and sorts by its "yyyy-mm" key.
    QVector<QVariantList> rows;
    // The key is cut up for display: "2024-03" gives "03" from position 5 and "2024" from the
    // left, joined as "03/2024". The uncut key goes out as MonthOrder because the printed form
    // would put 01/2025 before 03/2024.
    for (const auto& [key, c] : byMonthAndService)
        rows.push_back({key.first.isEmpty() ? QString() : key.first.mid(5) + u'/' + key.first.left(4),
                        key.first,
                        key.second,
                        c.patients,
                        c.fresh,
                        c.admitted,
                        c.discharged,
                        c.expired,
                        c.absconded});
    return Recordset({QStringLiteral("Month"), QStringLiteral("MonthOrder"), QStringLiteral("Service"), QStringLiteral("Patients"),
                      QStringLiteral("NewPatients"), QStringLiteral("Admitted"), QStringLiteral("Discharged"),
                      QStringLiteral("Expired"), QStringLiteral("Absconded")},
                     std::move(rows));
}

// Fills PATIENT_DATA..tbERSummaryService with the period's ER visits by service, in place of
// what it held: the summary report reads it afterwards.
Recordset SummaryService(Connection& conn, ProcCall& call)
{
    const QDate from = call.Date(0);
    const QDate to = call.Date(1);
    const Window w = PeriodOf(call.name, from, to, QString(), QString());
    const DispositionScheme site = DispositionSchemeOf(conn);
    // The visits are read and counted before the transaction below begins, so it covers only the
    // rewriting of the table.
    const Recordset visits = conn.open(
        QStringLiteral("SELECT o.ServiceID1, s.Service, o.OpdType, o.OPDStatus, o.DcrDate "
                       "FROM PATIENT_DATA..tbOutPatient o "
                       "INNER JOIN PATIENT_DATA..tbERMaster e ON e.IDNum = o.IDNum "
                       "LEFT JOIN BUILD_FILE..tbcoservice s ON s.ServiceID = o.ServiceID1 "
                       "WHERE o.AdmDate >= ? AND o.AdmDate < ? AND ") +
            NotRevoked(QStringLiteral("o")),
        {w.from, w.to});
    struct Counts
    {
        QString service;
        int patients = 0, fresh = 0, admitted = 0, discharged = 0, expired = 0;
    };
    // Counted by service ID in capitals. Visits without a service collect under the empty ID,
    // while an ID that has no name in tbcoservice keeps its own row, also labelled NO SERVICE.
    QHash<QString, Counts> byService;
    for (const QVariantList& v : visits.Rows()) {
        const QString id = v.at(0).toString().trimmed().toUpper();
        Counts& c = byService[id];
        c.service = v.at(1).toString().trimmed().isEmpty() ? QStringLiteral("NO SERVICE") : v.at(1).toString().trimmed();
        ++c.patients;
        const QDateTime dcr = DateOf(v.at(4));
        const text::DispositionKind kind = text::DispositionKindOf(v.at(3).toString(), dcr.isValid(), site);
        c.fresh += v.at(2).toString().trimmed().compare(QStringLiteral("N"), Qt::CaseInsensitive) == 0 ? 1 : 0;
        c.admitted += kind == text::DispositionKind::Admitted ? 1 : 0;
        c.expired += text::IsDeath(kind) ? 1 : 0;
        // A discharge counts only if it falls before the end of the period. With a period ending
        // 31 January, a patient registered that evening and discharged on 1 February at 02:00 adds
        // to Patients but not to Discharged.
        c.discharged += dcr.isValid() && dcr < w.to ? 1 : 0;
    }

    // The delete and the inserts are committed together. Done one by one, a failure halfway could
    // leave the table empty or with only some of the services.
    db::TransactionGuard tx(conn);
    // There is no condition, so the table holds the figures of one period at a time: those of the
    // latest run. A period without visits leaves it empty.
    conn.execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbERSummaryService"));
    for (auto it = byService.cbegin(); it != byService.cend(); ++it) {
        const Counts& c = it.value();
        // The stored period comes from the window and not from the arguments, because PeriodOf may
        // have swapped the dates or filled in a missing end. The window ends at midnight after the
        // last day, hence one day less: an end of 1 February is stored as 31 January.
        conn.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbERSummaryService (ServiceID, Service, Patients, "
                                    "NewPatients, Admitted, Discharged, Expired, PeriodFrom, PeriodTo) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {it.key(), c.service, c.patients, c.fresh, c.admitted, c.discharged, c.expired,
                      w.from.date(), w.to.date().addDays(-1)});
    }
    tx.Commit();
    // No rows are returned; the outcome of the call is the content of the table.
    return {};
}

// Fills PATIENT_DATA..tbAdmPatientData with the data sheet of one admission, in place of what it
// held for it: the in-patient data sheet reads it afterwards.
Recordset AdmPatientData(Connection& conn, ProcCall& call)
{
    const QString idNum = call.Text(0).trimmed();
    // Only tbPatient has to hold the admission. The other tables are left joined, so missing
    // history, company or address details leave gaps in the sheet without losing it. The doctor's
    // name columns get their own aliases because tbMaster's have the same names and values are
    // fetched by name below.
    const Recordset adm = conn.open(
        QStringLiteral("SELECT p.IDNum, p.HospNum, p.AdmDate, p.RoomID, p.OPDIDNum, p.AccountNum, "
                       "m.LastName, m.FirstName, m.MiddleName, m.SEX, m.BirthDate, cs.CivilStatus, m.HouseStreet, "
                       "m.Barangay, a.Town, a.Province, d.LastName AS DrLast, d.FirstName AS DrFirst, "
                       "d.MiddleName AS DrMiddle, "
                       "h.AdmDiagnosis, c.Company "
                       "FROM PATIENT_DATA..tbPatient p "
                       "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = p.HospNum "
                       "LEFT JOIN BUILD_FILE..tbCoCivilStatus cs ON cs.CivilStatusID = m.CivilStatusID "
                       "LEFT JOIN BUILD_FILE..tbCoAddress a ON a.ZipCode = m.ZipCode "
                       "LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = p.AttendingDr1 "
                       "LEFT JOIN PATIENT_DATA..tbPatientHistory h ON h.IDNum = p.IDNum "
                       "LEFT JOIN BUILD_FILE..tbCoCompany c ON c.AccountNum = p.AccountNum "
                       "WHERE p.IDNum = ?"),
        {idNum});

    db::TransactionGuard tx(conn);
    // Only this admission's sheet is removed; those prepared for others stay. Deleting first also
    // keeps a repeated call from adding a second row.
    conn.execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbAdmPatientData WHERE IDNum = ?"), {idNum});
    // For an ID not found in tbPatient the delete still takes effect and nothing is inserted, so
    // the report finds no sheet rather than an outdated one.
    if (adm.RecordCount() > 0) {
        auto f = [&adm](const char* name) { return adm.Value(QString::fromLatin1(name)); };
        const QString address = text::AddressLine({f("HouseStreet").toString(), f("Barangay").toString(),
                                                   f("Town").toString(), f("Province").toString()});
        const QString doctor = DoctorName(f("DrLast"), f("DrFirst"), f("DrMiddle"));
        conn.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbAdmPatientData (IDNum, HospNum, PatientName, Sex, "
                                    "BirthDate, CivilStatus, Address, AdmDate, RoomID, Doctor, Service, Diagnosis, "
                                    "Account, ERVisit, PreparedOn) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {f("IDNum"), f("HospNum"), PatientNameOf(f("LastName"), f("FirstName"), f("MiddleName")),
                      f("SEX"), DateValue(f("BirthDate")), f("CivilStatus"), address, DateValue(f("AdmDate")),
                      f("RoomID"), doctor, QString(),
                      f("AdmDiagnosis"), AccountLabel(f("AccountNum"), f("HospNum"), f("Company")), f("OPDIDNum"),
                      QDateTime::currentDateTime()});
    }
    tx.Commit();
    return {};
}

// The verified results of one laboratory section for a visit, cancelled ones left out.
// Arguments: the visit, the section.
Recordset VisitResults(Connection& conn, ProcCall& call)
{
    // CASE takes the first condition that holds, so a result marked both panic and abnormal shows
    // PANIC. The status test names NULL separately because in SQL `NULL <> 'R'` is not true, and
    // results with no status would be dropped without it.
    return conn.open(
        QStringLiteral("SELECT l.IDNum, l.HospNum, m.LastName, m.FirstName, m.MiddleName, m.SEX, l.Exam, l.Result, "
                       "l.Unit, l.NormalValue, CASE WHEN l.IsPanic = 1 THEN 'PANIC' WHEN l.IsAbnormal = 1 "
                       "THEN 'ABNORMAL' ELSE '' END AS Flag, l.Resultdate, ") +
            UserNameSql(QStringLiteral("l.VerifiedBy"), QStringLiteral("u")) +
            QStringLiteral(" AS VerifiedBy FROM LABORATORY..tbLabResults l "
                           "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = l.HospNum") +
            UserNameJoin(QStringLiteral("l.VerifiedBy"), QStringLiteral("u")) +
            QStringLiteral("WHERE l.IDNum = ? AND l.Section = ? AND l.VerifiedDate IS NOT NULL AND "
                       "(l.RecordStatus IS NULL OR l.RecordStatus <> 'R') ORDER BY l.Resultdate, l.Exam"),
        {call.Text(0).trimmed(), call.Text(1).trimmed()});
}

// The charge lines of a visit that stand, credits negative. Argument: the visit.
Recordset VisitCharges(Connection& conn, ProcCall& call)
{
    // StandingChargeLines stands where a table name would, so the rule for which lines count is
    // kept there and this query adds only the visit. A department without a name in
    // tbCoRevenueCode shows its revenue ID.
    return conn.open(QStringLiteral("SELECT b.TransDate, COALESCE(r.ItemName, b.RevenueID) AS Department, b.Refnum, "
                                    "b.Description, b.Quantity, b.Amount, ") +
                         UserNameSql(QStringLiteral("b.UserID"), QStringLiteral("u")) + QStringLiteral(" AS UserID FROM ") +
                         StandingChargeLines(QStringLiteral("b")) + UserNameJoin(QStringLiteral("b.UserID"), QStringLiteral("u")) +
                         QStringLiteral("LEFT JOIN BUILD_FILE..tbCoRevenueCode r ON r.RevenueID = ") +
                         ChargeDepartmentSql(QStringLiteral("b")) + QStringLiteral(" "
                                        "WHERE b.IdNum = ? ORDER BY b.TransDate"),
                     {call.Text(0).trimmed()});
}

// The charge lines a station posted in a period of whole days that stand. Arguments: from, to,
// the station, whether amounts are shown, "1" for medicines and supplies only.
Recordset StationCharges(Connection& conn, ProcCall& call)
{
    const Window w = PeriodOf(call.name, call.Date(0), call.Date(1), QString(), QString());
    // A flag that cannot be read counts as false, so amounts are shown only when clearly asked
    // for.
    const bool showAmount = text::ToFlag(call.Arg(3)).value_or(false);
    const bool supplies = call.Text(4).trimmed() == u"1";
    // The five values are bound in the order of their question marks: show amounts, station,
    // start, end, supplies only. With amounts off, the CASE has no ELSE and gives NULL, so the
    // column stays but is empty. With supplies at 0 the test `? = 0` holds for each line and the
    // revenue codes do not matter; at 1 only PH and CS pass. ORDER BY 1 sorts by Department, the
    // first column.
    return conn.open(
        QStringLiteral("SELECT COALESCE(r.ItemName, b.RevenueID) AS Department, b.IdNum, b.ItemID, b.Description, "
                       "b.Quantity, CASE WHEN ? = 1 THEN ") +
            SignedAmount(QStringLiteral("b")) +
            QStringLiteral(" END AS Amount, b.TransDate FROM BILLING..tbBillOPDailyOut b LEFT JOIN BUILD_FILE..tbCoRevenueCode r "
                       "ON r.RevenueID = b.RevenueID WHERE b.StationID = ? AND b.TransDate >= ? AND b.TransDate < ? "
                       "AND (? = 0 OR b.RevenueID IN ('PH', 'CS')) AND ") +
            ChargeStands(QStringLiteral("b")) + QStringLiteral(" ORDER BY 1, b.TransDate"),
        {showAmount ? 1 : 0, call.Text(2).trimmed(), w.from, w.to, supplies ? 1 : 0});
}

// Requests of the stations: those of one visit with their state, or, with no visit, those
// still pending at a station ("" every station). Arguments: the visit, the station.
Recordset RequestList(Connection& conn, ProcCall& call)
{
    const QString idNum = call.Text(0).trimmed();
    const QString station = call.Text(1).trimmed();
    // Both queries below share this text and sort by column number, where 1 is Station and 8 is
    // Department. A column put in before either of them changes the sort, so those numbers must be
    // adjusted with it.
    const QString columns = QStringLiteral(
        "SELECT COALESCE(s.Station, c.StationID) AS Station, c.RequestNum, c.IDNum, c.HospNum, m.LastName, "
        "m.FirstName, c.Description, COALESCE(r.ItemName, c.RevenueID) AS Department, c.Requestdate, "
        "c.RequestDocName, CASE WHEN c.RecordStatus = 'X' THEN 'DONE' WHEN c.RecordStatus = 'R' THEN 'REVOKED' "
        "ELSE 'PENDING' END AS Status, c.ProcessDate "
        "FROM STATION..tbNurseCommunicationFile c LEFT JOIN BUILD_FILE..tbCoStation s ON s.StationID = c.StationID "
        "LEFT JOIN BUILD_FILE..tbCoRevenueCode r ON r.RevenueID = c.RevenueID "
        "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = c.HospNum ");
    // With a visit given, the station argument is ignored and requests in every state are listed,
    // done and revoked ones included.
    if (!idNum.isEmpty())
        return conn.open(columns + QStringLiteral("WHERE c.IDNum = ? ORDER BY 8, c.Requestdate"), {idNum});
    // The station is bound twice: once to test whether it is empty, once to compare. With "" the
    // first test holds for each row and all stations are listed; otherwise only rows of that
    // station pass.
    return conn.open(columns + QStringLiteral("WHERE (c.RecordStatus IS NULL OR c.RecordStatus = '') "
                                              "AND (? = '' OR c.StationID = ?) ORDER BY 1, c.Requestdate"),
                     {station, station});
}

} // namespace

// The functions above are private to this file, so registering them here is what makes them
// callable by procedure name. The number beside each is how many arguments it reads: ReportVisits
// reads positions 0 to 4, hence 5. A function that starts to read another argument needs its
// number raised too.
void RegisterReportMenuProcedures()
{
    db::RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_ER_ReportVisits"), ReportVisits, 5);
    db::RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_ER_LeadingCauses"), LeadingCauses, 2);
    db::RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_ER_SummaryAdmission"), SummaryAdmission, 3);
    db::RegisterProcedure(QStringLiteral("PATIENT_DATA..ER_SummaryService"), SummaryService, 2);
    db::RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_Adm_PatientData"), AdmPatientData, 1);
    db::RegisterProcedure(QStringLiteral("LABORATORY..sp_ER_VisitResults"), VisitResults, 2);
    db::RegisterProcedure(QStringLiteral("BILLING..sp_ER_VisitCharges"), VisitCharges, 1);
    db::RegisterProcedure(QStringLiteral("BILLING..sp_ER_StationCharges"), StationCharges, 5);
    db::RegisterProcedure(QStringLiteral("STATION..sp_ER_RequestList"), RequestList, 2);
}

} // namespace suite
