// The lists of a period that the demo fills, read back from their pages: on every visit's line the
// disposition, the diagnosis and the account read what the visit's stored rows give through the
// one rule every list shares, whichever list prints them and at whichever site; so do the group
// headings and counts that name them. The stored rows are read here straight from their tables.
#include "DemoReports.h"
#include "suite/db/procs/CensusRules.h"

#include <QDate>
#include <QHash>

#include <array>

#include <algorithm>
#include <functional>
#include <map>

namespace {

// A visit as its stored rows hold it.
struct StoredVisit
{
    QVariant hospNum, account, company, companyIsHmo;
    QString letter; // tbOutPatient.OPDStatus as stored
    bool discharged = false;
    QDateTime admitted, dischargedAt;
    bool er = false;      // it has its ER registration row
    bool revoked = false;
    bool admittedToWard = false;
    QString finalCode, erCode;          // tbPatientDiagnosis, tbOutPatientHistory.Diagnosis1
    QString admitting, working;         // tbOutPatientHistory.AdmDiagnosis, .WorkingDiagnosis
    QString findings;                   // tbOutPatientHistory.Findings, written by the ER result
};

// What a list's line must read of a visit.
enum class Read
{
    Disposition,      // the column "Disposition"
    DispositionGroup, // the group heading the line stands under
    Diagnosis,        // the column "Diagnosis"
    AccountGroup,     // the group heading, an account
};

// The settings a run of the lists reads the stored rows under: the hospital's site, whether its ER
// record captions "T" "KELD" and whether its registration writes the working diagnosis.
struct Settings
{
    bool keld = false;
    bool working = false;
};

struct ListCase
{
    const char* file;
    std::function<QVariantList(const QDate& from, const QDate& to)> values;
    const char* site; // the client code the list runs at; none for the demo's own
    std::vector<Read> reads;
};

class PeriodListColumns : public DemoReports
{
protected:
    void SetUp() override
    {
        DemoReports::SetUp();
        demoSite = Text(QStringLiteral("SELECT ClientName FROM PATIENT_DATA..tbHospitalInfo")).trimmed().toUpper();
    }

    QString Text(const QString& sql, const db::Params& params = {})
    {
        const db::Recordset rs = db.Own().open(sql, params);
        return rs.IsEmpty() ? QString() : rs.Text(0);
    }

    void AtSite(const QString& site)
    {
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET ClientName = ?"), {site});
        foundation::G().HospitalClientCode = site;
    }

    void Set(const Settings& s)
    {
        settings = s;
        for (const auto& [field, on] : {std::pair{"ERAdmDcrDisposition", s.keld}, std::pair{"ERWorkingDiagnosis", s.working}})
            db.Exec(QStringLiteral("UPDATE STATION..tbNurseSetup SET value = ? WHERE Field = ?"),
                    {on ? QStringLiteral("1") : QStringLiteral("0"), QString::fromLatin1(field)});
    }

    std::map<QString, StoredVisit> StoredVisits()
    {
        std::map<QString, StoredVisit> visits;
        const db::Recordset rs = db.Own().open(QStringLiteral(
            "SELECT o.IDNum, o.HospNum, o.AccountNum, o.OPDStatus, o.AdmDate, o.DcrDate, o.RecordStatus, e.ERNum, "
            "c.Company, f.DIAGNOSISID, h.Diagnosis1, h.AdmDiagnosis, h.WorkingDiagnosis, c.IsHMO, h.Findings, "
            "(SELECT COUNT(*) FROM PATIENT_DATA..tbPatient p WHERE p.OPDIDNum = o.IDNum) AS Admissions "
            "FROM PATIENT_DATA..tbOutPatient o "
            "LEFT JOIN PATIENT_DATA..tbERMaster e ON e.IDNum = o.IDNum "
            "LEFT JOIN BUILD_FILE..tbCoCompany c ON c.AccountNum = o.AccountNum "
            "LEFT JOIN PATIENT_DATA..tbPatientDiagnosis f ON f.IDNUM = o.IDNum AND f.ORDERNUMBER = 1 "
            "LEFT JOIN PATIENT_DATA..tbOutPatientHistory h ON h.IDNum = o.IDNum"));
        for (const QVariantList& row : rs.Rows()) {
            StoredVisit v;
            v.hospNum = row.at(1);
            v.account = row.at(2);
            v.letter = row.at(3).toString();
            v.admitted = suite::DateOf(row.at(4));
            v.dischargedAt = suite::DateOf(row.at(5));
            v.discharged = v.dischargedAt.isValid();
            v.revoked = row.at(6).toString().trimmed().toUpper() == u"R";
            v.er = !row.at(7).isNull();
            v.company = row.at(8);
            v.finalCode = row.at(9).toString().trimmed();
            v.erCode = row.at(10).toString().trimmed();
            v.admitting = row.at(11).toString();
            v.working = row.at(12).toString();
            v.companyIsHmo = row.at(13);
            v.findings = row.at(14).toString();
            v.admittedToWard = row.at(15).toInt() > 0;
            visits[row.at(0).toString().trimmed()] = v;
        }
        return visits;
    }

    // The visit's disposition and diagnosis through the rules every list shares, under the
    // settings of the run.
    QString Disposition(const StoredVisit& v, const QString& site) const
    {
        return suite::DispositionLabel(v.letter, v.discharged, {site, settings.keld});
    }
    // The diagnosis the ER record holds in words: what its result wrote at discharge, else what the
    // registration wrote (the working one where the hospital asks for it).
    QString Written(const StoredVisit& v) const
    {
        if (!v.findings.trimmed().isEmpty())
            return v.findings;
        return settings.working && !v.working.trimmed().isEmpty() ? v.working : v.admitting;
    }
    QString Diagnosis(const StoredVisit& v) const
    {
        const QString code = v.finalCode.isEmpty() ? v.erCode : v.finalCode;
        return suite::DiagnosisText(code.isEmpty() ? QVariant() : QVariant(code), icd.value(code), Written(v));
    }

    void ReadIcd()
    {
        const db::Recordset rs = db.Own().open(QStringLiteral("SELECT code, Description FROM BUILD_FILE..tbicddiagmain"));
        for (const QVariantList& row : rs.Rows())
            icd.insert(row.at(0).toString(), row.at(1));
    }

    QString demoSite;
    QHash<QString, QVariant> icd;
    Settings settings;
};

const QString kVisitNo = QStringLiteral("Visit No.");

// Letters a site's scheme has no name for, planted on some of the demo's visits: each list prints
// them as stored.
void PlantForeignLetters(TestDb& db)
{
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET OPDStatus = 'K' WHERE IDNum IN "
                           "('240005B', '240006B', '260003B')"));
}

// The other branch of each rule planted on the demo's latest visits: a referral ("T") and a
// transfer or death ("D") beside each other, and working diagnoses, some on visits that no code
// names.
void PlantOtherBranches(TestDb& db)
{
    const QString latest = QStringLiteral("SELECT IDNum FROM PATIENT_DATA..tbOutPatient WHERE VisitType = 'E' "
                                          "ORDER BY AdmDate DESC LIMIT %1 OFFSET %2");
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET OPDStatus = 'T' WHERE IDNum IN (") + latest.arg(2).arg(0) + u')');
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET OPDStatus = 'D' WHERE IDNum IN (") + latest.arg(2).arg(2) + u')');
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatientHistory SET WorkingDiagnosis = 'WORKING DX OF ' || IDNum"));
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatientHistory SET Diagnosis1 = NULL WHERE IDNum IN (") +
            latest.arg(6).arg(0) + QStringLiteral(")"));
    db.Exec(QStringLiteral("DELETE FROM PATIENT_DATA..tbPatientDiagnosis WHERE IDNUM IN (") + latest.arg(6).arg(0) + u')');
}

TEST_F(PeriodListColumns, EveryLineNamesItsStoredDispositionDiagnosisAndAccountByTheOneRule)
{
    ReadIcd();
    PlantForeignLetters(db);
    // The day lists print the day the demo's current visits came in; the lists by shift the report
    // day (from six in the morning) they came in on.
    const QDate today = db.DemoDay();
    const QDate erDay = db.DemoArrival().addSecs(-6 * 3600).date();
    using V = QVariantList;
    const auto range = [](const QDate& from, const QDate& to) { return V{from, to, QString()}; };
    const auto visits = [](const char* filter) {
        return [filter](const QDate& from, const QDate& to) {
            return V{from, to, QString(), QString::fromLatin1(filter), QString()};
        };
    };
    const auto day = [today](const QDate&, const QDate&) { return V{today, QStringLiteral("N1001"), QString()}; };
    const auto reportDay = [erDay](const QDate&, const QDate&) { return V{erDay, QStringLiteral("N1001"), QString()}; };
    using R = Read;
    const ListCase lists[] = {
        {"24HrCensus.RPT", reportDay, nullptr, {R::Disposition}},
        {"ER_GrandCensus_Report_New_Tindel.RPT", [erDay](const QDate&, const QDate&) { return V{QStringLiteral("NURSE"), erDay, QString()}; },
         "QARV", {R::DispositionGroup}},
        {"Age Of Patient.RPT", [](const QDate& f, const QDate& t) { return V{f, t, QString(), QString(), QString()}; }, "QARV",
         {R::Disposition}},
        {"CensusAllPatient_WUG.RPT", [today](const QDate&, const QDate&) { return V{today, QString(), QString()}; }, "WUG",
         {R::DispositionGroup}},
        {"DailyERLogbook.RPT",
         [](const QDate& f, const QDate& t) { return V{f, t, QString(), QString(), QStringLiteral("ALL"), QString()}; },
         nullptr, {R::Diagnosis, R::Disposition}},
        {"DailyOPDLogbook.RPT", range, nullptr, {R::Diagnosis, R::Disposition}},
        {"ERCensusPerHMO.RPT", day, nullptr, {R::Diagnosis, R::Disposition}},
        {"ERDischargeReport.RPT", range, nullptr, {R::Diagnosis, R::DispositionGroup}},
        {"ERLogbookDetailedByService.RPT", range, nullptr, {R::Diagnosis, R::Disposition}},
        {"ER_Census_By_PatientType.RPT", [](const QDate& f, const QDate& t) { return V{f, t, QStringLiteral("I"), QString()}; },
         "KAFTU", {R::Disposition, R::AccountGroup}},
        {"ER_Census_By_PatientType.RPT", [](const QDate& f, const QDate& t) { return V{f, t, QStringLiteral("W"), QString()}; },
         "KAFTU", {R::Disposition, R::AccountGroup}},
        {"ER_Census_By_PatientType.RPT", [](const QDate& f, const QDate& t) { return V{f, t, QStringLiteral("P"), QString()}; },
         "KAFTU", {R::Disposition, R::AccountGroup}},
        {"ER_Census_By_PatientType.RPT", [](const QDate& f, const QDate& t) { return V{f, t, QStringLiteral("C"), QString()}; },
         "KAFTU", {R::Disposition, R::AccountGroup}},
        {"ER_Census_By_PatientType.RPT", [](const QDate& f, const QDate& t) { return V{f, t, QStringLiteral("H"), QString()}; },
         "KAFTU", {R::Disposition, R::AccountGroup}},
        {"ER_Census_Report_New.RPT", range, nullptr, {R::Disposition}},
        {"ER_Discharges_Report_New.RPT", range, nullptr, {R::Disposition}},
        {"ER_Registry_Report_Tindel.rpt", visits("ALL"), "QARV", {R::Diagnosis, R::Disposition}},
        {"LengthOfStayDays.rpt", [](const QDate& f, const QDate& t) { return V{f, t, QString(), QString(), QString()}; }, nullptr,
         {R::Disposition}},
        {"MedicoLegalCensus.RPT", day, nullptr, {R::Diagnosis, R::Disposition}},
        {"MonthlyERCensus_BySpecialization.rpt", [](const QDate& f, const QDate& t) { return V{f, t, QString(), QString()}; },
         "KAFTU", {R::Disposition}},
        {"MonthlyReport.RPT", visits("ALL"), "KAFTU", {R::Diagnosis, R::DispositionGroup}},
        {"PackageReport_Detailed.RPT", [](const QDate& f, const QDate& t) { return V{f, t, QStringLiteral("E"), QString(), QStringLiteral("D")}; },
         nullptr, {R::Disposition}},
        {"ReportDoctor.RPT", range, nullptr, {R::Disposition}},
        {"ER_Daily_Admission_Census.RPT", [](const QDate& f, const QDate& t) { return V{f, t, QStringLiteral("0"), QString()}; },
         nullptr, {R::Disposition}},
        {"ERCensusPerType.RPT", day, nullptr, {R::Disposition}},
        {"ERAdmissionRecord.RPT", [erDay](const QDate&, const QDate&) { return V{erDay, QString(), QStringLiteral("S"), QString(), QString()}; },
         nullptr, {R::Disposition}},
        {"DailyERTransaction.RPT", [erDay](const QDate&, const QDate&) { return V{erDay, erDay, QString(), QString()}; },
         nullptr, {R::Disposition}},
        // QZ's record has no letter for the dead on arrival: the list is read where it has one.
        {"DeadonArrival.RPT", day, "QARV", {R::Diagnosis}},
        {"DailyMonitorERLOATransaction.RPT", day, nullptr, {R::Diagnosis}},
        {"ER_Employees_Report.rpt", visits("EMPLOYEE"), "QARV", {R::Diagnosis}},
        {"ER_ProfServices_Report_Tindel.rpt", visits("ALL"), "QARV", {R::Diagnosis}},
        {"Consultation Report.RPT",
         [](const QDate& f, const QDate& t) { return V{f, t, QString(), QString(), QString(), QStringLiteral("ALL"), QString()}; },
         "QARV", {R::Diagnosis}},
    };
    const QDate from = today.addDays(-60);
    // The demo's own settings; then the other branch of each rule, the lists of the demo's own site
    // run at QZ (where "D" is a transfer and "E" a patient sent home), the ER record captioning "T"
    // "KELD", and the registration writing the working diagnosis.
    for (const bool otherBranches : {false, true}) {
        SCOPED_TRACE(otherBranches ? "the other branches" : "the demo's settings");
        if (otherBranches) {
            PlantOtherBranches(db);
            Set({.keld = true, .working = true});
        }
        const std::map<QString, StoredVisit> stored = StoredVisits();
        for (const ListCase& list : lists) {
            const QString site =
                list.site ? QString::fromLatin1(list.site) : (otherBranches ? QStringLiteral("QZ") : demoSite);
            SCOPED_TRACE(std::string(list.file) + " at " + site.toStdString());
            AtSite(site);
            Print(QString::fromLatin1(list.file), list.values(from, today));
            ASSERT_FALSE(shown.isEmpty());
            const reports::ReportDocument& page = *shown.last().document;
            const QStringList keys = printed::KeysOf(page, kVisitNo);
            EXPECT_FALSE(keys.isEmpty()) << "the demo fills the list";
            for (const QString& key : keys) {
                const auto visit = stored.find(key);
                ASSERT_NE(visit, stored.end()) << key.toStdString() << " is no stored visit";
                const StoredVisit& v = visit->second;
                for (const Read read : list.reads) {
                    switch (read) {
                    case Read::Disposition:
                        EXPECT_EQ(printed::CellOf(page, kVisitNo, key, QStringLiteral("Disposition")).value_or(QStringLiteral("(none)")),
                                  Disposition(v, site))
                            << key.toStdString() << " under Disposition, letter \"" << v.letter.toStdString() << "\"";
                        break;
                    case Read::DispositionGroup:
                        EXPECT_EQ(printed::GroupOf(page, kVisitNo, key), Disposition(v, site))
                            << key.toStdString() << "'s group, letter \"" << v.letter.toStdString() << "\"";
                        break;
                    case Read::Diagnosis:
                        EXPECT_EQ(printed::CellOf(page, kVisitNo, key, QStringLiteral("Diagnosis")).value_or(QStringLiteral("(none)")),
                                  Diagnosis(v))
                            << key.toStdString() << " under Diagnosis";
                        break;
                    case Read::AccountGroup:
                        EXPECT_EQ(printed::GroupOf(page, kVisitNo, key), suite::AccountLabel(v.account, v.hospNum, v.company))
                            << key.toStdString() << "'s group, account \"" << v.account.toString().toStdString() << "\"";
                        break;
                    }
                }
            }
            // No group stands under an empty heading.
            for (const reports::ReportDocument::GroupMark& mark : page.GroupMarks())
                EXPECT_FALSE(mark.label.trimmed().isEmpty());
        }
    }
}

// The counts by disposition: the discharge report's group footers, the summary of the ER's
// out-patients and the DOH monthly census count each disposition the stored visits of the period
// give, under its name by the site's scheme, a letter the scheme lacks under the letter itself.
TEST_F(PeriodListColumns, CountsByDispositionCountTheStoredVisitsUnderTheirNames)
{
    PlantForeignLetters(db);
    const QDate today = QDate::currentDate();
    const QDate from = today.addDays(-60);
    const QDate month(today.year(), today.month(), 1);
    const std::map<QString, StoredVisit> stored = StoredVisits();
    for (const QString& site : {demoSite, QStringLiteral("QARV")}) {
        SCOPED_TRACE(site.toStdString());
        AtSite(site);
        // What the stored visits of a window give: each disposition's name and its visits.
        const auto expected = [&](const std::function<bool(const StoredVisit&)>& counted) {
            std::map<QString, int> counts;
            for (const auto& [id, v] : stored)
                if (v.er && !v.revoked && counted(v))
                    ++counts[Disposition(v, site)];
            return counts;
        };
        const auto within = [](const QDateTime& at, const QDate& first, const QDate& last) {
            return at.isValid() && at.date() >= first && at.date() <= last;
        };

        Print(QStringLiteral("ERDischargeReport.RPT"), {from, today, QString()});
        const QString words = PrintedWords(*shown.last().document);
        const auto discharged = expected([&](const StoredVisit& v) { return within(v.dischargedAt, from, today); });
        ASSERT_FALSE(discharged.empty());
        for (const auto& [name, count] : discharged)
            EXPECT_TRUE(words.contains(QStringLiteral("Discharged %1: %2").arg(name).arg(count)))
                << "Discharged " << name.toStdString() << ": " << count;

        Print(QStringLiteral("SummaryEROPDPatients.RPT"), {today, QString(), QStringLiteral("O"), QStringLiteral("M"), QString()});
        const auto outPatients = expected([&](const StoredVisit& v) {
            return !v.admittedToWard && within(v.admitted, month, month.addMonths(1).addDays(-1));
        });
        ASSERT_FALSE(outPatients.empty());
        for (const auto& [name, count] : outPatients)
            EXPECT_EQ(printed::CellOf(*shown.last().document, QStringLiteral("Disposition"), name, QStringLiteral("Patients"))
                          .value_or(QStringLiteral("(no line)")),
                      QString::number(count))
                << name.toStdString();

        Print(QStringLiteral("DOHMonthlySummary.RPT"), {today, QString(), QString()});
        const auto registered = expected([&](const StoredVisit& v) {
            return within(v.admitted, month, month.addMonths(1).addDays(-1));
        });
        for (const auto& [name, count] : registered)
            EXPECT_EQ(printed::CellOf(*shown.last().document, QStringLiteral("Item"), name, QStringLiteral("Patients"))
                          .value_or(QStringLiteral("(no line)")),
                      QString::number(count))
                << name.toStdString();
    }
}

// The moment the demo is loaded: the machine's own, or a fixed hour (the database's clock fixed from
// before the load until the test ends) on the 15th of the month before last, away from the
// machine's day, or on the first of this month.
struct LoadClock
{
    const char* name;
    QTime at; // none: the machine's clock
    bool onTheFirst = false;
};

class LoadedAtAnyHour : public ::testing::WithParamInterface<LoadClock>
{
protected:
    LoadedAtAnyHour()
    {
        const QDate today = QDate::currentDate();
        const QDate day = GetParam().onTheFirst ? QDate(today.year(), today.month(), 1)
                                                : QDate(today.year(), today.month(), 15).addMonths(-2);
        if (GetParam().at.isValid())
            db::SetFixedClock(QDateTime(day, GetParam().at));
    }
    ~LoadedAtAnyHour() override { db::SetFixedClock({}); }
};

// The demo loaded at the hour of the case; the fixed clock holds from before the fixture's
// database is made.
class PeriodListColumnsAtAnyHour : public LoadedAtAnyHour, public PeriodListColumns
{
};

// The counts of one disposition and the lists of one, at sites whose schemes read the same letter
// apart: the summary of ER admissions counts the admitted, the dead and the absconded of each
// service, and the lists of the absconded, the transferred, the dead or long-staying and the dead
// on arrival keep exactly the visits their disposition names, each over the days it covers (the
// month of the day asked for, or its first day to that day). Letters are planted on the month's
// latest visits, so that each site reads one of them otherwise: "D" is a transfer at QZ, "F"
// absconded at a general site and a referral at QARV, "X" a death at QARV only. Past midnight the
// day asked for is the day the demo's current visits came in, and the visits of the small hours
// come after it.
TEST_P(PeriodListColumnsAtAnyHour, EveryCountAndListOfOneDispositionReadsTheLetterInTheSitesScheme)
{
    const QDate today = db.DemoDay();
    const QDate month(today.year(), today.month(), 1);
    const QDate monthEnd = month.addMonths(1).addDays(-1);
    const db::Recordset ofTheMonth = db.Own().open(
        QStringLiteral("SELECT o.IDNum FROM PATIENT_DATA..tbOutPatient o JOIN PATIENT_DATA..tbERMaster e ON e.IDNum = "
                       "o.IDNum WHERE o.AdmDate >= ? AND o.AdmDate < ? AND (o.RecordStatus IS NULL OR o.RecordStatus <> 'R') "
                       "ORDER BY o.AdmDate DESC, o.IDNum LIMIT 6"),
        {QDateTime(month, QTime(0, 0)), QDateTime(monthEnd.addDays(1), QTime(0, 0))});
    ASSERT_EQ(ofTheMonth.RecordCount(), 6) << "the demo has ER visits this month";
    const char* letters[] = {"D", "F", "T", "S", "X", "A"};
    for (int i = 0; i < 6; ++i)
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET OPDStatus = ? WHERE IDNum = ?"),
                {QString::fromLatin1(letters[i]), ofTheMonth.Rows().at(i).at(0)});
    const std::map<QString, StoredVisit> stored = StoredVisits();
    const auto service = [this](const QString& visit) {
        const QString name = Text(QStringLiteral("SELECT s.Service FROM PATIENT_DATA..tbOutPatient o LEFT JOIN "
                                                 "BUILD_FILE..tbcoservice s ON s.ServiceID = o.ServiceID1 WHERE o.IDNum = ?"),
                                  {visit})
                                 .trimmed();
        return name.isEmpty() ? QStringLiteral("NO SERVICE") : name;
    };
    const auto inMonth = [&](const StoredVisit& v) {
        return v.er && !v.revoked && v.admitted.date() >= month && v.admitted.date() < month.addMonths(1);
    };
    using K = text::DispositionKind;
    for (const QString& site : {demoSite, QStringLiteral("QZ"), QStringLiteral("QARV")}) {
        SCOPED_TRACE(site.toStdString());
        AtSite(site);
        const text::DispositionScheme scheme{site, false};
        const auto kindOf = [&](const StoredVisit& v) { return text::DispositionKindOf(v.letter, v.discharged, scheme); };

        // The summary: each service's admitted, dead and absconded visits of the month.
        std::map<QString, std::array<int, 3>> expected;
        for (const auto& [id, v] : stored) {
            if (!inMonth(v))
                continue;
            std::array<int, 3>& counts = expected[service(id)];
            counts[0] += kindOf(v) == K::Admitted ? 1 : 0;
            counts[1] += text::IsDeath(kindOf(v)) ? 1 : 0;
            counts[2] += kindOf(v) == K::Absconded ? 1 : 0;
        }
        Print(QStringLiteral("SummaryERAdmission.RPT"), {today, QString(), QStringLiteral("M"), QString()});
        ASSERT_FALSE(shown.isEmpty());
        std::map<QString, std::array<int, 3>> printedCounts;
        for (const QStringList& line : printed::RowsUnder(*shown.last().document,
                                                          {QStringLiteral("Service"), QStringLiteral("Admitted"),
                                                           QStringLiteral("Expired"), QStringLiteral("Absconded")})) {
            if (line.value(0).endsWith(u':') || line.value(0).contains(QStringLiteral(": ")))
                continue; // a group's or the report's total line
            printedCounts[line.value(0)] = {line.value(1).toInt(), line.value(2).toInt(), line.value(3).toInt()};
        }
        EXPECT_EQ(printedCounts, expected);

        // The lists of one disposition, each with the first and last days it covers: the month of
        // the day asked for, or the month's first day to that day.
        const struct
        {
            const char* file;
            QVariantList values;
            QDate first, last;
            std::function<bool(const StoredVisit&)> kept;
        } lists[] = {
            {"ER Absconded.rpt", {month, today}, month, today, [&](const StoredVisit& v) { return kindOf(v) == K::Absconded; }},
            {"Transferred.RPT", {today, QString()}, month, monthEnd,
             [&](const StoredVisit& v) { return kindOf(v) == K::Referred; }},
            {"DeadonArrival.RPT", {today, QString()}, month, monthEnd,
             [&](const StoredVisit& v) { return kindOf(v) == K::DeadOnArrival; }},
            {"DOA_Repor.rpt", {month, today}, month, today, [&](const StoredVisit& v) { return kindOf(v) == K::DeadOnArrival; }},
            {"ERDeath_24hrConfinedPatient.RPT",
             {today, QString()},
             month,
             monthEnd,
             [&](const StoredVisit& v) {
                 return text::IsDeath(kindOf(v)) ||
                        (v.dischargedAt.isValid() && v.admitted.secsTo(v.dischargedAt) >= 24 * 3600);
             }},
        };
        for (const auto& list : lists) {
            SCOPED_TRACE(list.file);
            QStringList kept;
            for (const auto& [id, v] : stored)
                if (v.er && !v.revoked && v.admitted.date() >= list.first && v.admitted.date() <= list.last && list.kept(v))
                    kept << id;
            Print(QString::fromLatin1(list.file), list.values);
            ASSERT_FALSE(shown.isEmpty());
            QStringList keys = printed::KeysOf(*shown.last().document, kVisitNo);
            keys.sort();
            keys.removeDuplicates();
            EXPECT_EQ(keys, kept);
        }
    }
}

// The machine's hour; the small hours, when the demo's current visits came in the day before and
// some came after midnight; the last minute of a day; the small hours of a month's first day,
// when the day asked for is the last of the month before.
INSTANTIATE_TEST_SUITE_P(Hours,
                         PeriodListColumnsAtAnyHour,
                         ::testing::Values(LoadClock{"Now", QTime()},
                                           LoadClock{"At0030", QTime(0, 30)},
                                           LoadClock{"At0115", QTime(1, 15)},
                                           LoadClock{"At0559", QTime(5, 59)},
                                           LoadClock{"At2359", QTime(23, 59)},
                                           LoadClock{"At0115OnTheFirst", QTime(1, 15), true}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The kind of a visit's account as its stored rows give it: personal without an account or on the
// patient's own hospital number, HMO where the company file marks the account's company so,
// company otherwise.
QString StoredKind(const StoredVisit& v)
{
    const QString account = v.account.toString().trimmed();
    if (account.isEmpty() || account.compare(v.hospNum.toString().trimmed(), Qt::CaseInsensitive) == 0)
        return QStringLiteral("P");
    return v.companyIsHmo.toInt() != 0 ? QStringLiteral("H") : QStringLiteral("C");
}

// Every page that tells company, HMO and personal accounts apart counts the stored visits of the
// period under the same kind: the census by patient type and the census for receivables list each
// kind's visits, the monthly ER report counts them. The demo's HMO (MAHARLIKA HEALTH CARE INC.) is
// a company in the company file marked an HMO.
TEST_F(PeriodListColumns, EveryPageCountsAVisitsAccountUnderTheKindItsStoredRowsGive)
{
    const QDate today = db.DemoDay();
    const QDate from = today.addDays(-60);
    const std::map<QString, StoredVisit> stored = StoredVisits();
    std::map<QString, QStringList> byKind; // the ER visits of the period, by kind
    for (const auto& [id, v] : stored)
        if (v.er && !v.revoked && v.admitted.date() >= from && v.admitted.date() <= today)
            byKind[StoredKind(v)] << id;
    ASSERT_FALSE(byKind[QStringLiteral("H")].isEmpty()) << "the demo has HMO visits";
    ASSERT_FALSE(byKind[QStringLiteral("C")].isEmpty()) << "the demo has company visits";
    const auto sorted = [](QStringList l) {
        l.sort();
        l.removeDuplicates();
        return l;
    };

    AtSite(QStringLiteral("KAFTU"));
    for (const QString& kind : {QStringLiteral("C"), QStringLiteral("H")}) {
        SCOPED_TRACE(kind.toStdString());
        Print(QStringLiteral("ER_Census_By_PatientType.RPT"), {from, today, kind, QString()});
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(sorted(printed::KeysOf(*shown.last().document, kVisitNo)), sorted(byKind[kind]));
    }
    for (const QString& kind : {QStringLiteral("C"), QStringLiteral("H"), QStringLiteral("P")}) {
        SCOPED_TRACE(kind.toStdString());
        Print(QStringLiteral("MonthlyCensus.RPT"), {QString(), QString(), QStringLiteral("D"), kind, from, today, QString()});
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(sorted(printed::KeysOf(*shown.last().document, kVisitNo)), sorted(byKind[kind]));
    }

    AtSite(QStringLiteral("QARV"));
    // The comparative report counts this month's company and HMO accounts apart, HMO not as company.
    const QDate month(today.year(), today.month(), 1);
    std::map<QString, int> monthByKind;
    for (const auto& [id, v] : stored)
        if (v.er && !v.revoked && v.admitted.date() >= month && v.admitted.date() < month.addMonths(1))
            ++monthByKind[StoredKind(v)];
    ASSERT_GT(monthByKind[QStringLiteral("H")], 0) << "the demo has HMO visits this month";
    Print(QStringLiteral("ER Comparative Annual Report_Month.rpt"), {month});
    ASSERT_FALSE(shown.isEmpty());
    for (const auto& [kind, measure] : {std::pair{"C", "Company accounts"}, std::pair{"H", "HMO accounts"}})
        EXPECT_EQ(printed::CellOf(*shown.last().document, QStringLiteral("Measure"), QString::fromLatin1(measure),
                                  QStringLiteral("This Period"))
                      .value_or(QStringLiteral("(no line)")),
                  QString::number(monthByKind[QString::fromLatin1(kind)]))
            << measure;

    Print(QStringLiteral("Monthly_Report.RPT"),
          {QString(), QString(), QStringLiteral("MONTHLY ER REPORT"), from, today, QString()});
    ASSERT_FALSE(shown.isEmpty());
    for (const auto& [kind, name] : {std::pair{"P", "PERSONAL"}, std::pair{"C", "COMPANY"}, std::pair{"H", "HMO"}})
        EXPECT_EQ(printed::CellOf(*shown.last().document, QStringLiteral("Item"), QString::fromLatin1(name),
                                  QStringLiteral("Patients"))
                      .value_or(QStringLiteral("(no line)")),
                  QString::number(byKind[QString::fromLatin1(kind)].size()))
            << name;
}

// The demo's fullest patient tells the rules' sources apart: his ER record's written diagnosis is
// not his code's description, so a list that read the wrong one would print another text.
TEST_F(PeriodListColumns, TheFullestPatientsDiagnosisSourcesDiffer)
{
    ReadIcd();
    const StoredVisit v = StoredVisits().at(QStringLiteral("240002B"));
    ASSERT_FALSE(v.erCode.isEmpty());
    EXPECT_NE(v.admitting.trimmed(), icd.value(v.erCode).toString().trimmed());
    EXPECT_NE(v.admitting.trimmed(), QString());
}

} // namespace

namespace {

// The users a list prints are named: the discharge-notice status's "By" and the posted medicines'
// "Posted by" carry the employee's name, never the bare code.
TEST_F(PeriodListColumns, ListsNameTheUserWhereTheyPrintOne)
{
    const auto nameOf = [this](const QString& code) {
        return Text(QStringLiteral("SELECT LastName FROM PASSWORD..tbPasswordMain WHERE EmployeeID = ?"), {code}).trimmed();
    };
    Print(QStringLiteral("PatientDischargeNoticeStatus.RPT"), {QString(), QString()});
    const db::Recordset cleared = db.Own().open(QStringLiteral(
        "SELECT IDNUM, ClearUserID FROM STATION..tbNurseDischargeNotice WHERE COALESCE(ClearUserID, '') <> ''"));
    int named = 0;
    for (const QVariantList& row : cleared.Rows()) {
        const std::optional<QString> by =
            printed::CellOf(*shown.last().document, kVisitNo, row.at(0).toString().trimmed(), QStringLiteral("By"));
        if (!by)
            continue; // a notice off the census
        const QString code = row.at(1).toString().trimmed();
        EXPECT_TRUE(by->startsWith(nameOf(code) + u',')) << by->toStdString() << " for " << code.toStdString();
        ++named;
    }
    EXPECT_GT(named, 0) << "the demo's census holds a cleared notice";

    const QString visit = QStringLiteral("260009B");
    Print(QStringLiteral("Posted Medicines.rpt"), {visit, true});
    const db::Recordset posted = db.Own().open(
        QStringLiteral("SELECT DISTINCT UserID FROM BILLING..tbBillOPDailyOut WHERE IdNum = ? AND RevenueID = 'PH'"), {visit});
    ASSERT_FALSE(posted.IsEmpty());
    QStringList postedBy;
    for (const QStringList& line : printed::RowsUnder(*shown.last().document, {QStringLiteral("Charge Slip"), QStringLiteral("Posted by")}))
        postedBy << line.value(1);
    for (const QVariantList& row : posted.Rows()) {
        const QString code = row.at(0).toString().trimmed();
        EXPECT_TRUE(std::any_of(postedBy.begin(), postedBy.end(), [&](const QString& by) {
            return by.startsWith(nameOf(code) + u',');
        })) << code.toStdString() << " printed without the name " << nameOf(code).toStdString() << ": "
            << postedBy.join(u'|').toStdString();
    }
}

} // namespace
