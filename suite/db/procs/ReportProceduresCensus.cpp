// Stand-ins of the procedures behind the ER's census, admission, discharge, death, income,
// audit and monthly census reports. Each reads its period as whole days (both ends included)
// or as the day, month or year around one date.
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/ProcedureCatalogue.h"
#include "suite/db/procs/CensusRules.h"
#include "suite/db/procs/ProcAreas.h"
#include "text/Convert.h"

#include <QDate>
#include <QHash>
#include <QMap>

#include <functional>

namespace suite {

namespace {

using db::Connection;
using db::ProcCall;
using db::Recordset;

// A date argument: a bound date, or its text ("mm/dd/yyyy", with a time or not).
QDate DateArg(const ProcCall& call, int i, bool required = true)
{
    const QDate date = call.Date(i);
    if (required && !date.isValid())
        throw db::DbError(call.name + QStringLiteral(": the report date is not valid."));
    return date;
}

// A period of whole days: [from, end).
struct Period
{
    QDate from;
    QDate end; // exclusive
};

Period Days(const ProcCall& call, int fromArg, int toArg)
{
    const QDate from = DateArg(call, fromArg);
    const QDate to = DateArg(call, toArg);
    if (to < from)
        throw db::DbError(call.name + QStringLiteral(": the period ends before it starts."));
    return {from, to.addDays(1)};
}

// The day, month or year ("D", "M", "Y") that holds `day`; a month when the letter is none of them.
Period Around(const QDate& day, const QString& letter)
{
    const QString l = letter.trimmed().toUpper();
    if (l == QStringLiteral("D"))
        return {day, day.addDays(1)};
    if (l == QStringLiteral("Y"))
        return {QDate(day.year(), 1, 1), QDate(day.year() + 1, 1, 1)};
    const QDate first(day.year(), day.month(), 1);
    return {first, first.addMonths(1)};
}


enum class DateColumn
{
    Registered,
    Discharged
};

struct VisitFilter
{
    DateColumn by = DateColumn::Registered;
    QDateTime from;
    QDateTime to; // exclusive
    bool erOnly = true;
    QString where; // more conditions on o (visit), c (account), h (history), with their values
    db::Params params;
    bool charges = false;  // adds the ER's charges of each visit
    bool diagnosis = true; // reads the coded diagnosis of each visit
};

const QStringList& VisitFields()
{
    static const QStringList fields{QStringLiteral("VisitDay"),      QStringLiteral("ERNum"),
                                    QStringLiteral("IDNum"),         QStringLiteral("HospNum"),
                                    QStringLiteral("PatientName"),   QStringLiteral("Sex"),
                                    QStringLiteral("Age"),           QStringLiteral("AdmDate"),
                                    QStringLiteral("DcrDate"),       QStringLiteral("Disposition"),
                                    QStringLiteral("Service"),       QStringLiteral("Doctor"),
                                    QStringLiteral("Account"),       QStringLiteral("PatientType"),
                                    QStringLiteral("LOANum"),        QStringLiteral("HMOApprovalNum"),
                                    QStringLiteral("Diagnosis"),     QStringLiteral("ChiefComplaint"),
                                    QStringLiteral("AdmissionType"), QStringLiteral("Shift"),
                                    QStringLiteral("StayHours"),     QStringLiteral("StayDays"),
                                    QStringLiteral("MedicoLegal"),   QStringLiteral("AdmittedAs"),
                                    QStringLiteral("ERCharges"),     QStringLiteral("VisitKind")};
    return fields;
}

int AgeAt(const QVariant& birth, const QDate& on)
{
    const QDate born = DayOf(birth);
    if (!born.isValid() || !on.isValid())
        return -1;
    int age = on.year() - born.year();
    if (on.month() < born.month() || (on.month() == born.month() && on.day() < born.day()))
        --age;
    return age;
}

// The stored columns VisitRows works its rows out from: the ER visits (or every out-patient
// visit) registered or discharged in a window, revoked visits left out, one row per visit in the
// order of the date the window is on.
Recordset VisitRecords(Connection& conn, const VisitFilter& f)
{
    const QString dateColumn =
        f.by == DateColumn::Registered ? QStringLiteral("o.AdmDate") : QStringLiteral("o.DcrDate");
    QString sql = QStringLiteral(
        "SELECT o.IDNum, o.HospNum, o.AccountNum, o.AdmDate, o.DcrDate, o.OPDStatus, o.LOANum, o.HMOApprovalNum, "
        "e.ERNum, m.LastName, m.FirstName, m.MiddleName, m.SEX, m.BirthDate, c.Company, c.IsHMO, s.Service, "
        "d.LastName AS DrLast, d.FirstName AS DrFirst, d.MiddleName AS DrMiddle, h.ChiefComplaints, h.hasMedicoLegal, "
        "t.AdmissionType, "
        "(SELECT MIN(p.IDNum) FROM PATIENT_DATA..tbPatient p WHERE p.OPDIDNum = o.IDNum) AS AdmittedAs");
    if (f.diagnosis)
        sql += VisitDiagnosisColumns();
    if (f.charges)
        // The unary plus keeps the station out of the index choice: one seek by visit, not a
        // walk over every line the ER ever posted.
        sql += QStringLiteral(", (SELECT SUM(") + SignedAmount(QStringLiteral("b")) +
               QStringLiteral(") FROM BILLING..tbBillOPDailyOut b WHERE b.IdNum = o.IDNum AND +b.StationID = 'ER' AND ") +
               ChargeStands(QStringLiteral("b")) + QStringLiteral(") AS ERCharges");
    sql += QStringLiteral(" FROM PATIENT_DATA..tbOutPatient o ");
    sql += f.erOnly ? QStringLiteral("INNER JOIN ") : QStringLiteral("LEFT JOIN ");
    sql += QStringLiteral("PATIENT_DATA..tbERMaster e ON e.IDNum = o.IDNum "
                          "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum "
                          "LEFT JOIN BUILD_FILE..tbCoCompany c ON c.AccountNum = o.AccountNum "
                          "LEFT JOIN BUILD_FILE..tbcoservice s ON s.ServiceID = o.ServiceID1 "
                          "LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = ");
    sql += AttendingDoctorColumn(conn, QStringLiteral("o"));
    sql += QStringLiteral(" LEFT JOIN PATIENT_DATA..tbOutPatientHistory h ON h.IDNum = o.IDNum "
                          "LEFT JOIN BUILD_FILE..tbCoAdmissionType t ON t.AdmissionTypeID = o.AdmType ");
    if (f.diagnosis)
        sql += VisitDiagnosisJoins(QStringLiteral("o"));
    sql += QStringLiteral("WHERE ");
    sql += dateColumn + QStringLiteral(" >= ? AND ") + dateColumn + QStringLiteral(" < ? AND ") +
           NotRevoked(QStringLiteral("o"));
    db::Params params{f.from, f.to};
    if (!f.where.isEmpty()) {
        sql += QStringLiteral(" AND ") + f.where;
        params += f.params;
    }
    sql += QStringLiteral(" ORDER BY ") + dateColumn + QStringLiteral(", o.IDNum");
    return conn.open(sql, params);
}

// The visit's diagnosis by the rule of every print, from the columns VisitRecords read for it.
struct DiagnosisColumns
{
    int code = -1, description = -1, written = -1;
    explicit DiagnosisColumns(const Recordset& rs)
        : code(rs.FieldIndex(QStringLiteral("DxCode")))
        , description(rs.FieldIndex(QStringLiteral("DxDescription")))
        , written(rs.FieldIndex(QStringLiteral("DxWritten")))
    {}
    QString operator()(const QVariantList& v) const
    {
        if (code < 0)
            return {};
        return DiagnosisText(v.at(code), v.at(description), v.at(written));
    }
};

// ER visits (or every out-patient visit) registered or discharged in a window, revoked visits
// left out, one row per visit in the order of the date the window is on.
Recordset VisitRows(Connection& conn, const VisitFilter& f)
{
    const Recordset rs = VisitRecords(conn, f);
    const DispositionScheme site = DispositionSchemeOf(conn);

    QVector<QVariantList> rows;
    rows.reserve(rs.RecordCount());
    const auto at = [&rs](const char* name) { return rs.FieldIndex(QString::fromLatin1(name)); };
    const int fId = at("IDNum"), fHosp = at("HospNum"), fAcct = at("AccountNum"), fAdm = at("AdmDate"),
              fDcr = at("DcrDate"), fStatus = at("OPDStatus"), fLoa = at("LOANum"), fApproval = at("HMOApprovalNum"),
              fEr = at("ERNum"), fLast = at("LastName"), fFirst = at("FirstName"), fMiddle = at("MiddleName"),
              fSex = at("SEX"), fBirth = at("BirthDate"), fCompany = at("Company"), fHmo = at("IsHMO"),
              fService = at("Service"), fDrLast = at("DrLast"), fDrFirst = at("DrFirst"), fDrMiddle = at("DrMiddle"),
              fComplaint = at("ChiefComplaints"), fLegal = at("hasMedicoLegal"), fType = at("AdmissionType"),
              fAdmitted = at("AdmittedAs"), fCharges = at("ERCharges");
    const DiagnosisColumns diagnosisOf(rs);
    for (const QVariantList& v : rs.Rows()) {
        const QDateTime adm = DateOf(v.at(fAdm));
        const QDateTime dcr = DateOf(v.at(fDcr));
        const QDateTime on = f.by == DateColumn::Registered ? adm : dcr;
        const QString diagnosis = diagnosisOf(v);
        const QString doctor = DoctorName(v.at(fDrLast), v.at(fDrFirst), v.at(fDrMiddle));
        const int age = AgeAt(v.at(fBirth), adm.date());
        const double hours = adm.isValid() && dcr.isValid() ? adm.secsTo(dcr) / 3600.0 : -1;
        QString type = v.at(fType).toString().trimmed();
        if (type.isEmpty())
            type = QStringLiteral("NOT GIVEN");
        QString service = v.at(fService).toString().trimmed();
        if (service.isEmpty())
            service = QStringLiteral("NO SERVICE GIVEN");
        rows.push_back(
            {on.date(),
             v.at(fEr),
             v.at(fId),
             v.at(fHosp),
             PatientNameOf(v.at(fLast), v.at(fFirst), v.at(fMiddle)),
             v.at(fSex),
             age >= 0 ? QVariant(age) : QVariant(),
             adm.isValid() ? QVariant(adm) : QVariant(),
             dcr.isValid() ? QVariant(dcr) : QVariant(),
             DispositionLabel(v.at(fStatus).toString(), dcr.isValid(), site),
             service,
             doctor,
             AccountLabel(v.at(fAcct), v.at(fHosp), v.at(fCompany)),
             AccountKindText(AccountKindOf(v.at(fAcct), v.at(fHosp), v.at(fHmo))),
             v.at(fLoa),
             v.at(fApproval),
             diagnosis,
             v.at(fComplaint),
             type,
             adm.isValid() ? ShiftLabel(ShiftAtHour(adm.time().hour())) : QString(),
             hours >= 0 ? QVariant(hours) : QVariant(),
             hours >= 0 ? QVariant(hours / 24.0) : QVariant(),
             v.at(fLegal).toInt() != 0 ? QStringLiteral("YES") : QString(),
             v.at(fAdmitted),
             fCharges >= 0 ? v.at(fCharges) : QVariant(),
             v.at(fEr).isNull() ? QStringLiteral("OPD") : QStringLiteral("ER")});
    }
    return Recordset(VisitFields(), std::move(rows));
}

VisitFilter InDays(const Period& p, DateColumn by = DateColumn::Registered)
{
    VisitFilter f;
    f.by = by;
    f.from = QDateTime(p.from, QTime(0, 0));
    f.to = QDateTime(p.end, QTime(0, 0));
    return f;
}

// The visits counted by the text `key` works out from each (one column of VisitRows' row):
// (caption, Patients), in the order of the texts. A year's summary reads tens of thousands of
// visits and needs none of their other columns.
Recordset CountVisits(const Recordset& visits,
                      const QString& caption,
                      const std::function<QString(const QVariantList&)>& key)
{
    QMap<QString, int> counts;
    for (const QVariantList& v : visits.Rows())
        ++counts[key(v)];
    QVector<QVariantList> rows;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        rows.push_back({it.key(), it.value()});
    return Recordset({caption, QStringLiteral("Patients")}, std::move(rows));
}

// --- census, admissions and discharges

// Type 1: ER patients registered in the period and admitted; 2: those discharged in the period
// without an admission (consultations); any other: every ER patient registered in the period.
Recordset DailyCensus(Connection& conn, ProcCall& call)
{
    const Period p = Days(call, 0, 1);
    const QString type = call.Text(2).trimmed();
    if (type == QStringLiteral("2")) {
        VisitFilter f = InDays(p, DateColumn::Discharged);
        f.where = QStringLiteral("NOT EXISTS (SELECT 1 FROM PATIENT_DATA..tbPatient p WHERE p.OPDIDNum = o.IDNum)");
        return VisitRows(conn, f);
    }
    VisitFilter f = InDays(p);
    if (type == QStringLiteral("1"))
        f.where = QStringLiteral("EXISTS (SELECT 1 FROM PATIENT_DATA..tbPatient p WHERE p.OPDIDNum = o.IDNum)");
    return VisitRows(conn, f);
}

// Walk-in patients assessed in the period: one row per assessment slip, revoked lines left out.
Recordset WalkInCensus(Connection& conn, ProcCall& call)
{
    const Period p = Days(call, 0, 1);
    return conn.open(QStringLiteral("SELECT a.AssessNum, MIN(a.PatientName) AS PatientName, MIN(a.TransDate) AS "
                                    "TransDate, COUNT(*) AS Items, SUM(a.Amount) AS Amount, MIN(a.ORNumber) AS "
                                    "ORNumber FROM BILLING..tbCashAssessment a WHERE a.AssessType = 'W' AND "
                                    "a.TransDate >= ? AND a.TransDate < ? AND ") +
                         NotRevoked(QStringLiteral("a")) +
                         QStringLiteral(" GROUP BY a.AssessNum ORDER BY MIN(a.TransDate), a.AssessNum"),
                     {p.from, p.end});
}

Recordset Admissions(Connection& conn, ProcCall& call)
{
    return VisitRows(conn, InDays(Days(call, 0, 1)));
}

Recordset Discharges(Connection& conn, ProcCall& call)
{
    return VisitRows(conn, InDays(Days(call, 0, 1), DateColumn::Discharged));
}

Recordset OpdLogbook(Connection& conn, ProcCall& call)
{
    VisitFilter f = InDays(Days(call, 0, 1));
    f.erOnly = false;
    return VisitRows(conn, f);
}

// ER patients of one day on an LOA, an HMO approval or a company account.
Recordset LoaTransactions(Connection& conn, ProcCall& call)
{
    const QDate day = DateArg(call, 0);
    VisitFilter f = InDays({day, day.addDays(1)});
    f.where = QStringLiteral("(COALESCE(o.LOANum, '') <> '' OR COALESCE(o.HMOApprovalNum, '') <> '' OR ") +
              AccountKindSql(QStringLiteral("o"), QStringLiteral("c")) + QStringLiteral(" <> 'P')");
    f.charges = true;
    return VisitRows(conn, f);
}

// ER patients registered in one shift of a day (the whole ER day when no shift is given).
Recordset ShiftVisits(Connection& conn, const ProcCall& call, const QString& shift, bool charges)
{
    const QString s = shift.trimmed();
    const ShiftWindow w = ShiftWindowOf(DateArg(call, 0), s.size() == 1 ? s.toInt() : 0);
    VisitFilter f;
    f.from = w.from;
    f.to = w.to;
    f.charges = charges;
    return VisitRows(conn, f);
}

Recordset AdmissionRecord(Connection& conn, ProcCall& call)
{
    return ShiftVisits(conn, call, call.Text(3), false);
}

Recordset DailyTransaction(Connection& conn, ProcCall& call)
{
    return ShiftVisits(conn, call, call.Text(2), true);
}

Recordset CensusPerType(Connection& conn, ProcCall& call)
{
    return VisitRows(conn, InDays(Around(DateArg(call, 0), QStringLiteral("M"))));
}

Recordset CensusPerHmo(Connection& conn, ProcCall& call)
{
    VisitFilter f = InDays(Around(DateArg(call, 0), QStringLiteral("M")));
    f.where = AccountKindSql(QStringLiteral("o"), QStringLiteral("c")) + QStringLiteral(" <> 'P'");
    return VisitRows(conn, f);
}

// The census of one kind of account ("H" HMO, "C" company, "P" personal) for accounts receivable:
// every patient under each account ("D"), or one line per account with its number of patients ("S").
Recordset MonthlyCensus(Connection& conn, ProcCall& call)
{
    VisitFilter f = InDays(Days(call, 4, 5));
    f.where = AccountKindSql(QStringLiteral("o"), QStringLiteral("c")) + QStringLiteral(" = ?");
    f.params = {call.Text(3).trimmed().toUpper()};
    const Recordset visits = VisitRows(conn, f);
    const bool summary = call.Text(2).trimmed().compare(QStringLiteral("S"), Qt::CaseInsensitive) == 0;
    const QStringList kept{QStringLiteral("Account"),
                           QStringLiteral("VisitDay"),
                           QStringLiteral("ERNum"),
                           QStringLiteral("IDNum"),
                           QStringLiteral("PatientName"),
                           QStringLiteral("Diagnosis")};
    QVector<int> at;
    for (const QString& k : kept)
        at << visits.FieldIndex(k);
    QVector<QVariantList> rows;
    QMap<QString, int> perAccount;
    for (const QVariantList& v : visits.Rows()) {
        if (summary) {
            ++perAccount[v.at(at.first()).toString()];
            continue;
        }
        QVariantList row;
        for (const int i : at)
            row << v.at(i);
        row << 1;
        rows.push_back(row);
    }
    for (auto it = perAccount.cbegin(); it != perAccount.cend(); ++it)
        rows.push_back({it.key(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), it.value()});
    QStringList fields = kept;
    fields << QStringLiteral("Patients");
    return Recordset(fields, std::move(rows));
}

// Keeps the visits dead on arrival, by the letters the hospital's scheme gives them (none at a site
// whose record has no such letter).
VisitFilter DeadOnArrival(Connection& conn, VisitFilter f)
{
    const QStringList letters =
        text::DispositionLetters(text::DispositionKind::DeadOnArrival, DispositionSchemeOf(conn));
    if (letters.isEmpty()) {
        f.where = QStringLiteral("1 = 0");
        return f;
    }
    QStringList marks;
    for (const QString& letter : letters) {
        marks << QStringLiteral("?");
        f.params << letter;
    }
    f.where = QStringLiteral("o.OPDStatus IN (") + marks.join(QStringLiteral(", ")) + u')';
    return f;
}

Recordset DeadOnArrivalMonth(Connection& conn, ProcCall& call)
{
    return VisitRows(conn, DeadOnArrival(conn, InDays(Around(DateArg(call, 0), QStringLiteral("M")))));
}

Recordset DeadOnArrivalPeriod(Connection& conn, ProcCall& call)
{
    return VisitRows(conn, DeadOnArrival(conn, InDays(Days(call, 0, 1))));
}

Recordset MedicoLegal(Connection& conn, ProcCall& call)
{
    VisitFilter f = InDays(Around(DateArg(call, 0), QStringLiteral("M")));
    // COALESCE keeps the history an outer join, so that the period's index leads the read.
    f.where = QStringLiteral("COALESCE(h.hasMedicoLegal, 0) = 1");
    return VisitRows(conn, f);
}

Recordset LengthOfStay(Connection& conn, ProcCall& call)
{
    return VisitRows(conn, InDays(Days(call, 0, 1), DateColumn::Discharged));
}

// The ER's figures of a period: patients seen, by kind of account, by disposition, admitted,
// medico-legal cases.
Recordset Figures(Connection& conn, const Period& p)
{
    VisitFilter f = InDays(p);
    f.diagnosis = false;
    const Recordset visits = VisitRows(conn, f);
    const int fType = visits.FieldIndex(QStringLiteral("PatientType"));
    const int fDisposition = visits.FieldIndex(QStringLiteral("Disposition"));
    const int fLegal = visits.FieldIndex(QStringLiteral("MedicoLegal"));
    const int fAdmitted = visits.FieldIndex(QStringLiteral("AdmittedAs"));
    QMap<QString, int> byType;
    QMap<QString, int> byDisposition;
    int legal = 0;
    int admitted = 0;
    for (const QVariantList& row : visits.Rows()) {
        ++byType[row.at(fType).toString()];
        ++byDisposition[row.at(fDisposition).toString()];
        legal += row.at(fLegal).toString().isEmpty() ? 0 : 1;
        admitted += row.at(fAdmitted).isNull() ? 0 : 1;
    }
    QVector<QVariantList> rows;
    const QString seen = QStringLiteral("1. PATIENTS SEEN");
    rows.push_back({seen, QStringLiteral("TOTAL ER PATIENTS"), visits.RecordCount()});
    for (auto it = byType.cbegin(); it != byType.cend(); ++it)
        rows.push_back({QStringLiteral("2. BY KIND OF ACCOUNT"), it.key(), it.value()});
    for (auto it = byDisposition.cbegin(); it != byDisposition.cend(); ++it)
        rows.push_back({QStringLiteral("3. BY DISPOSITION"), it.key(), it.value()});
    rows.push_back({QStringLiteral("4. OTHERS"), QStringLiteral("ADMITTED TO THE WARDS"), admitted});
    rows.push_back({QStringLiteral("4. OTHERS"), QStringLiteral("MEDICO-LEGAL CASES"), legal});
    return Recordset({QStringLiteral("Section"), QStringLiteral("Item"), QStringLiteral("Patients")}, std::move(rows));
}

Recordset DohMonthly(Connection& conn, ProcCall& call)
{
    return Figures(conn, Around(DateArg(call, 0), QStringLiteral("M")));
}

Recordset MonthlyReport(Connection& conn, ProcCall& call)
{
    return Figures(conn, Days(call, 0, 1));
}

// ER out-patients (not admitted) of the day, month or year, counted by disposition.
// The visits counted by their disposition.
Recordset SummaryOpd(Connection& conn, ProcCall& call)
{
    VisitFilter f = InDays(Around(DateArg(call, 0), call.Text(3)));
    f.where = QStringLiteral("NOT EXISTS (SELECT 1 FROM PATIENT_DATA..tbPatient p WHERE p.OPDIDNum = o.IDNum)");
    f.diagnosis = false;
    const Recordset visits = VisitRecords(conn, f);
    const int fStatus = visits.FieldIndex(QStringLiteral("OPDStatus"));
    const int fDcr = visits.FieldIndex(QStringLiteral("DcrDate"));
    const DispositionScheme site = DispositionSchemeOf(conn);
    return CountVisits(visits, QStringLiteral("Disposition"), [fStatus, fDcr, &site](const QVariantList& v) {
        return DispositionLabel(v.at(fStatus).toString(), DateOf(v.at(fDcr)).isValid(), site);
    });
}

// The visits counted by their diagnosis.
Recordset SummaryDiagnosis(Connection& conn, ProcCall& call)
{
    const Recordset visits = VisitRecords(conn, InDays(Around(DateArg(call, 0), call.Text(2))));
    const DiagnosisColumns diagnosisOf(visits);
    return CountVisits(visits, QStringLiteral("Diagnosis"), diagnosisOf);
}

// ER patients admitted to the wards in the month, with the admission's room.
Recordset IpdMonthly(Connection& conn, ProcCall& call)
{
    const Period p = Around(DateArg(call, 0), call.Text(3));
    return conn.open(
        QStringLiteral("SELECT p.IDNum, p.HospNum, p.OPDIDNum, p.AdmDate, p.DcrDate, p.RoomID, e.ERNum, m.LastName, "
                       "m.FirstName, m.MiddleName, m.SEX, d.LastName AS DrLast, d.FirstName AS DrFirst, "
                       "d.MiddleName AS DrMiddle "
                       "FROM PATIENT_DATA..tbPatient p "
                       "INNER JOIN PATIENT_DATA..tbERMaster e ON e.IDNum = p.OPDIDNum "
                       "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = p.HospNum "
                       "LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = p.AdmittingDr "
                       "WHERE p.AdmDate >= ? AND p.AdmDate < ? ORDER BY p.AdmDate, p.IDNum"),
        {p.from, p.end});
}

// --- deaths

// The death record's type as the ER record writes it: "D" dead on arrival, "N" natural death;
// another letter prints as stored.
QString DeathTypeText(const QString& stored)
{
    const QString type = stored.trimmed().toUpper();
    if (type == u"D")
        return QStringLiteral("Dead on Arrival (DOA)");
    if (type == u"N")
        return QStringLiteral("Natural Death");
    return type;
}

// Deaths recorded in the period, each with the ER visit the patient died in (the last one
// registered before the death).
Recordset Expired(Connection& conn, ProcCall& call)
{
    const Period p = Days(call, 0, 1);
    const Recordset deaths = conn.open(
        QStringLiteral("SELECT x.HospNum, x.DeathType, x.DateTimeExpired, x.DateTimeReleased, x.FuneralParlor, "
                       "m.LastName, m.FirstName, m.MiddleName, m.SEX, m.BirthDate FROM STATION..tbERDeathMaster x "
                       "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = x.HospNum "
                       "WHERE x.DateTimeExpired >= ? AND x.DateTimeExpired < ? ORDER BY x.DateTimeExpired"),
        {p.from, p.end});
    QVector<QVariantList> rows;
    for (const QVariantList& v : deaths.Rows()) {
        const QDateTime expired = DateOf(v.at(2));
        const Recordset visit =
            conn.open(QStringLiteral("SELECT o.IDNum, o.AdmDate, e.ERNum FROM PATIENT_DATA..tbOutPatient o "
                                     "INNER JOIN PATIENT_DATA..tbERMaster e ON e.IDNum = o.IDNum "
                                     "WHERE o.HospNum = ? AND o.AdmDate <= ? AND ") +
                          NotRevoked(QStringLiteral("o")) + QStringLiteral(" ORDER BY o.AdmDate DESC"),
                      {v.at(0), expired});
        const int age = AgeAt(v.at(9), expired.date());
        rows.push_back({v.at(0),
                        PatientNameOf(v.at(5), v.at(6), v.at(7)),
                        v.at(8),
                        age >= 0 ? QVariant(age) : QVariant(),
                        DeathTypeText(v.at(1).toString()),
                        DateValue(v.at(2)),
                        DateValue(v.at(3)),
                        v.at(4),
                        visit.IsEmpty() ? QVariant() : visit.Rows().first().at(0),
                        visit.IsEmpty() ? QVariant() : visit.Rows().first().at(2),
                        visit.IsEmpty() ? QVariant() : DateValue(visit.Rows().first().at(1))});
    }
    return Recordset({QStringLiteral("HospNum"),
                      QStringLiteral("PatientName"),
                      QStringLiteral("Sex"),
                      QStringLiteral("Age"),
                      QStringLiteral("DeathType"),
                      QStringLiteral("DateTimeExpired"),
                      QStringLiteral("DateTimeReleased"),
                      QStringLiteral("FuneralParlor"),
                      QStringLiteral("IDNum"),
                      QStringLiteral("ERNum"),
                      QStringLiteral("AdmDate")},
                     std::move(rows));
}

// --- charges and income

struct ChargeFilter
{
    Period period;
    QString station;
    QString revenue;      // empty: every department
    QString item;         // empty: every item
    QStringList revenues; // or one of these
};

// Charge lines that stand which a station posted in the period, out-patient and in-patient, the
// medicines and supplies of the stock card among them (ErStockLedger), credits negative so that sums
// come out net of them.
// The condition on the ledger `b` that picks the filter's lines, its values added to `params`.
QString ChargeWhere(const ChargeFilter& f, db::Params& params)
{
    QString where = QStringLiteral("b.StationID = ? AND b.TransDate >= ? AND b.TransDate < ? AND ") +
                    ChargeStands(QStringLiteral("b"));
    params << f.station << f.period.from << f.period.end;
    if (!f.revenue.isEmpty()) {
        where += QStringLiteral(" AND b.RevenueID = ?");
        params << f.revenue;
    }
    if (!f.revenues.isEmpty()) {
        where += QStringLiteral(" AND b.RevenueID IN (");
        for (int i = 0; i < f.revenues.size(); ++i) {
            where += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
            params << f.revenues.at(i);
        }
        where += u')';
    }
    if (!f.item.isEmpty()) {
        where += QStringLiteral(" AND b.ItemID = ?");
        params << f.item;
    }
    return where;
}

Recordset ChargeLines(Connection& conn, const ChargeFilter& f)
{
    db::Params params;
    const QString where = ChargeWhere(f, params);
    const QString columns =
        QStringLiteral("b.TransDate, b.IdNum, b.HospNum, b.RevenueID, COALESCE(r.ItemName, b.RevenueID) AS "
                       "Department, b.ItemID, b.Description, ") +
        SignedQuantity(QStringLiteral("b")) + QStringLiteral(" AS Quantity, ") + SignedAmount(QStringLiteral("b")) +
        QStringLiteral(" AS Amount, b.Refnum, b.UserID, m.LastName, m.FirstName, m.MiddleName, ");
    const QString joins = QStringLiteral(" b LEFT JOIN BUILD_FILE..tbCoRevenueCode r ON r.RevenueID = b.RevenueID "
                                         "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = b.HospNum WHERE ");
    db::Params all = params;
    all += params;
    all += params;
    return conn.open(QStringLiteral("SELECT ") + columns + QStringLiteral("'OUT-PATIENT' AS PatientKind FROM ") +
                         QStringLiteral("BILLING..tbBillOPDailyOut") + joins + where +
                         QStringLiteral(" UNION ALL SELECT ") + columns +
                         QStringLiteral("'IN-PATIENT' AS PatientKind FROM BILLING..tbBillDailyBill") + joins + where +
                         QStringLiteral(" UNION ALL SELECT ") + columns + QStringLiteral("'OUT-PATIENT' AS PatientKind FROM ") +
                         ErStockLedger() + joins + where + QStringLiteral(" ORDER BY 5, 1"),
                     all);
}

Recordset EquipmentCharges(Connection& conn, ProcCall& call)
{
    ChargeFilter f{Days(call, 0, 1), QStringLiteral("ER"), call.Text(3).trimmed(), call.Text(2).trimmed(), {}};
    if (f.revenue.isEmpty())
        throw db::DbError(call.name + QStringLiteral(": no department was given."));
    return ChargeLines(conn, f);
}

// The amounts are left out where the hospital does not show them.
Recordset Income(Connection& conn, ProcCall& call)
{
    Recordset lines = ChargeLines(conn, {Days(call, 0, 1), call.Text(2).trimmed(), {}, {}, {}});
    if (text::ToFlag(call.Arg(3)).value_or(true))
        return lines;
    const int f = lines.FieldIndex(QStringLiteral("Amount"));
    QVector<QVariantList> rows = lines.Rows();
    for (QVariantList& row : rows)
        row[f] = QVariant();
    return Recordset(lines.FieldNames(), std::move(rows));
}

// The lines of the filter summed by the department and, with `byDescription`, the item's
// description: the lines counted, their quantities and amounts as the ledger signs them (the
// amounts left out where `amounts` is false). Summed by the database, so that a year's lines are
// never fetched one by one.
Recordset ChargeSums(Connection& conn, const ChargeFilter& f, bool byDescription, bool amounts)
{
    db::Params params;
    const QString where = ChargeWhere(f, params);
    const QString keys = byDescription ? QStringLiteral("Department, Description") : QStringLiteral("Department");
    const QString lines =
        QStringLiteral("SELECT COALESCE(TRIM(COALESCE(r.ItemName, b.RevenueID)), '') AS Department, "
                       "COALESCE(TRIM(b.Description), '') AS "
                       "Description, ") +
        SignedQuantity(QStringLiteral("b")) + QStringLiteral(" AS Quantity, ") + SignedAmount(QStringLiteral("b")) +
        QStringLiteral(" AS Amount FROM %1 b LEFT JOIN BUILD_FILE..tbCoRevenueCode r ON r.RevenueID = b.RevenueID "
                       "WHERE ") +
        where;
    db::Params all = params;
    all += params;
    all += params;
    return conn.open(QStringLiteral("SELECT ") + keys +
                         QStringLiteral(", COUNT(*) AS Lines, TOTAL(Quantity) AS Quantity, CASE WHEN ? THEN "
                                        "TOTAL(Amount) END AS Amount FROM (") +
                         lines.arg(QStringLiteral("BILLING..tbBillOPDailyOut")) + QStringLiteral(" UNION ALL ") +
                         lines.arg(QStringLiteral("BILLING..tbBillDailyBill")) + QStringLiteral(" UNION ALL ") +
                         lines.arg(ErStockLedger()) + QStringLiteral(") GROUP BY ") + keys +
                         QStringLiteral(" ORDER BY ") + keys,
                     db::Params{amounts ? 1 : 0} + all);
}

Recordset IncomeSummary(Connection& conn, ProcCall& call)
{
    const bool amounts = call.args.size() < 4 || text::ToFlag(call.Arg(3)).value_or(true);
    return ChargeSums(conn, {Days(call, 0, 1), call.Text(2).trimmed(), {}, {}, {}}, false, amounts);
}

Recordset ProcedureCount(Connection& conn, ProcCall& call)
{
    return ChargeSums(conn, {Days(call, 0, 1), call.Text(2).trimmed(), {}, {}, {}}, true, true);
}

// Medicines and supplies the ER charged in the period, by item.
Recordset Consumption(Connection& conn, ProcCall& call)
{
    return ChargeSums(
        conn, {Days(call, 0, 1), QStringLiteral("ER"), {}, {}, {QStringLiteral("PH"), QStringLiteral("CS")}}, true, true);
}

// --- discharge notices

// Discharge notices of the patients on the ER census, with how far each has gone.
Recordset DischargeNoticeStatus(Connection& conn, ProcCall& call)
{
    const SqlCondition census = CensusCondition(QStringLiteral("o"), true);
    // The user who cleared the notice by name, as every list prints a user.
    QString sql = QStringLiteral("SELECT n.IDNUM, n.HospNum, n.RECORDSTATUS, n.Noticedate, n.ClearDate, ") +
                  UserNameSql(QStringLiteral("n.ClearUserID"), QStringLiteral("u")) +
                  QStringLiteral(" AS ClearedBy, n.FinalDiagnosis, "
                                 "m.LastName, m.FirstName, m.MiddleName, o.AdmDate, o.DcrDate FROM "
                                 "STATION..tbNurseDischargeNotice n "
                                 "INNER JOIN PATIENT_DATA..tbOutPatient o ON o.IDNum = n.IDNUM "
                                 "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = n.HospNum") +
                  UserNameJoin(QStringLiteral("n.ClearUserID"), QStringLiteral("u")) + QStringLiteral("WHERE ");
    sql += census.sql;
    db::Params params = census.params;
    // A visit number narrows the list to that visit; a station's code (the chart's station
    // report list passes its own) lists the station's notices.
    const QString visit = call.Text(0).trimmed();
    const bool station =
        !visit.isEmpty() &&
        !conn.open(QStringLiteral("SELECT StationID FROM BUILD_FILE..tbCoStation WHERE StationID = ?"), {visit}).Eof();
    if (!visit.isEmpty() && !station) {
        sql += QStringLiteral(" AND n.IDNUM = ?");
        params << visit;
    }
    sql += QStringLiteral(" ORDER BY n.Noticedate, n.IDNUM");
    const Recordset rs = conn.open(sql, params);
    QVector<QVariantList> rows;
    for (const QVariantList& v : rs.Rows()) {
        const QString status = v.at(2).toString().trimmed().toUpper();
        QString stage;
        if (!v.at(4).isNull())
            stage = QStringLiteral("CLEARED");
        else if (status == QStringLiteral("F"))
            stage = QStringLiteral("SENT TO BILLING");
        else if (status == QStringLiteral("P"))
            stage = QStringLiteral("PROCESSING SHEET PRINTED");
        else if (status == QStringLiteral("S"))
            stage = QStringLiteral("SAVED, NOT SENT");
        else
            stage = QStringLiteral("OTHER (") + status + u')';
        rows.push_back({v.at(0),
                        v.at(1),
                        PatientNameOf(v.at(7), v.at(8), v.at(9)),
                        stage,
                        DateValue(v.at(3)),
                        DateValue(v.at(4)),
                        v.at(5),
                        v.at(6),
                        DateValue(v.at(10)),
                        DateValue(v.at(11))});
    }
    return Recordset({QStringLiteral("IDNum"),
                      QStringLiteral("HospNum"),
                      QStringLiteral("PatientName"),
                      QStringLiteral("Status"),
                      QStringLiteral("NoticeDate"),
                      QStringLiteral("ClearDate"),
                      QStringLiteral("ClearedBy"),
                      QStringLiteral("FinalDiagnosis"),
                      QStringLiteral("AdmDate"),
                      QStringLiteral("DcrDate")},
                     std::move(rows));
}

} // namespace

void RegisterReportsCensusProcedures()
{
    const auto reg = [](const char* name, db::ProcFn fn, int count) {
        db::RegisterProcedure(QString::fromLatin1(name), std::move(fn), count);
    };
    reg("STATION..sp_ER_RptDailyCensus", DailyCensus, 3);
    reg("STATION..sp_ER_RptWalkInCensus", WalkInCensus, 3);
    reg("STATION..sp_ER_RptAdmissions", Admissions, 2);
    reg("STATION..sp_ER_RptDischarges", Discharges, 2);
    reg("STATION..sp_ER_RptOPDLogbook", OpdLogbook, 2);
    reg("STATION..sp_ER_RptLOATransactions", LoaTransactions, 2);
    reg("STATION..sp_ER_RptAdmissionRecord", AdmissionRecord, 4);
    reg("STATION..sp_ER_RptDailyTransaction", DailyTransaction, 3);
    reg("STATION..sp_ER_RptCensusPerType", CensusPerType, 2);
    reg("STATION..sp_ER_RptCensusPerHMO", CensusPerHmo, 2);
    reg("STATION..sp_ER_RptMonthlyCensus", MonthlyCensus, 6);
    reg("STATION..sp_ER_RptDOAMonth", DeadOnArrivalMonth, 2);
    reg("STATION..sp_ER_RptDOAPeriod", DeadOnArrivalPeriod, 2);
    reg("STATION..sp_ER_RptMedicoLegal", MedicoLegal, 2);
    reg("STATION..sp_ER_RptLengthOfStay", LengthOfStay, 2);
    reg("STATION..sp_ER_RptDOHMonthly", DohMonthly, 2);
    reg("STATION..sp_ER_RptMonthlyReport", MonthlyReport, 2);
    reg("STATION..sp_ER_RptSummaryOPD", SummaryOpd, 4);
    reg("STATION..sp_ER_RptSummaryDiagnosis", SummaryDiagnosis, 4);
    reg("STATION..sp_ER_RptIPDMonthly", IpdMonthly, 4);
    reg("STATION..sp_ER_RptExpired", Expired, 2);
    reg("STATION..sp_ER_RptEquipmentCharges", EquipmentCharges, 4);
    reg("STATION..sp_ER_RptIncomeDetailed", Income, 4);
    reg("STATION..sp_ER_RptIncomeSummary", IncomeSummary, 4);
    reg("STATION..sp_ER_RptProcedureCount", ProcedureCount, 3);
    reg("STATION..sp_ER_RptConsumption", Consumption, 2);
    reg("STATION..sp_ER_RptDischargeNoticeStatus", DischargeNoticeStatus, 1);
}

} // namespace suite
