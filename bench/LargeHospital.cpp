/*
 * Generates a made-up hospital in the embedded database and gives each benchmark a private copy of
 * it. The constructor names a template after the generator version and the sizes, hands
 * PrivateCopy a callback that fills it through Generate, then writes the program's files and opens
 * the copy. Generate writes patients, visits and admissions in one transaction, drawing its values
 * from Dice and leaving each visit's trail through History. It also collects the visits of today
 * and the latest past ones in Made(), which FillAlerts reads as the last step before the commit.
 */
#include "LargeHospital.h"

#include "BenchSupport.h"
#include "components/AccessCodeSettings.h"
#include "db/DbError.h"
#include "suite/db/EmbeddedDatabase.h"
#include "suite/db/procs/AccessProcedures.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QSettings>

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>
#include <random>
#include <stdexcept>

namespace bench {

namespace {

// Raise it whenever the generated rows change: an older hospital is then made anew.
constexpr int kGeneratorVersion = 7;

// Year first and zero-padded, so comparing two stamps as text gives their order in time.
const QString kStampFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

const std::array<const char*, 32> kFirstNames{
    "JUAN",  "MARIA", "JOSE",   "ANA",    "PEDRO",  "LUZ",    "RAMON",   "ELENA",  "ANTONIO", "ROSA",  "MIGUEL",
    "CARMEN", "PAOLO", "GRACE", "RODEL",  "LIZA",   "JOEL",   "MARICEL", "NESTOR", "JOSEFINA", "RAFAEL", "CARMELA",
    "DOMINGO", "EMILIO", "ROSALINDA", "LEONARDO", "HERMIE", "CECILIA", "ERNESTO", "TERESA", "VICENTE", "AURORA"};
// The lists' lengths are the ranges of the draws, so adding or removing an entry changes the rows
// and needs a higher kGeneratorVersion.
const std::array<const char*, 6> kUsers{"N1001", "N1002", "N1003", "C2001", "R3001", "R3002"};
const std::array<const char*, 4> kRooms{"301", "302", "401", "ICU1"};
const std::array<const char*, 4> kResultDepartments{"LB", "XR", "CT", "US"};

// One statement run for every row (the connection keeps it prepared).
class Insert
{
public:
    // Keeps a reference to the connection, which therefore has to outlive the Insert.
    Insert(db::Connection& conn, QString sql)
        : m_conn(conn)
        , m_sql(std::move(sql))
    {}

    // The values go to the question marks by position, so their number and order must follow the
    // statement's.
    void Row(const QVariantList& values) { m_conn.execute(m_sql, values); }

private:
    db::Connection& m_conn;
    QString m_sql;
};

// Deterministic: every run on every machine makes the same hospital, relative to its clock.
class Dice
{
public:
    // Gives 0 to n - 1 with equal chance. n must be at least 1, because the distribution needs a
    // range that is not empty.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_engine); }
    // Percent(25) holds for the draws 0 to 24 out of 0 to 99; 0 never holds and 100 always does.
    bool Percent(int p) { return Below(100) < p; }

private:
    // The seed is fixed, so every Dice starts the same sequence. One draw more or less shifts all
    // the later ones of that object, which changes the rows and calls for a higher
    // kGeneratorVersion.
    std::mt19937 m_engine{20260315};
};

// The clock's wall time, as a UTC value: the arithmetic of a million stamps then never asks
// the system for the time zone.
QDateTime WallClockNow()
{
    // The date and time are relabelled, not converted: 08:00 on the clock becomes 08:00 UTC.
    // Adding a day is then 24 hours on the face of the clock too, with no daylight-saving step.
    const QDateTime now = db::EmbeddedNow();
    return QDateTime(now.date(), now.time(), Qt::UTC);
}

QString Stamp(const QDateTime& at)
{
    return at.toString(kStampFormat);
}

QString Latin(const char* text)
{
    return QString::fromLatin1(text);
}

QString ERVisitNumber(int k)
{
    // k counts from 0, so the first visit is 00000001B. The padding to eight digits makes the text
    // order the order of the visits, which a query sorted by IDNum relies on.
    return QStringLiteral("%1B").arg(k + 1, 8, 10, QChar(u'0'));
}

QString AdmissionNumber(int k)
{
    // k = 0 gives 30000001. Without the B at the end it cannot equal an ER visit's number, and
    // both kinds share tbPatient2.
    return QString::number(30000000 + k + 1);
}

QString HospNumber(int patient)
{
    // Patients count from 0: patient 37 has the number 200037.
    return QString::number(200000 + patient);
}

QVariant Null()
{
    // A variant that has the string type but no value, for columns to be left NULL. It is not the
    // same as the empty string, which stands for a blank status in the visits' rows.
    return QVariant(QMetaType::fromType<QString>());
}

// A visit as the alerts' rows need it.
struct Visit
{
    QString idNum;
    QString hospNum;
    QDateTime admitted;
    QDateTime discharged; // invalid while open
};

// Filled by Generate in the order the visits are made and read by FillAlerts, so the last element
// of each list is its newest visit number.
struct MadeVisits
{
    std::vector<Visit> openER;
    std::vector<Visit> dischargedToday;
    std::vector<Visit> recentlyDischarged; // the latest historic ER visits, newest last
};

// What every past visit left behind, as a hospital collects it over the years: the requests
// sent for it, its cleared discharge notice, its laboratory results, the results printed for it
// and its instruction sheet. The polls must stay fast against all of it, not against a sample.
class History
{
public:
    // Prepares one Insert for each table. The fixed columns are written into the statements; the
    // methods below must pass the rest in the order of the question marks.
    explicit History(db::Connection& conn)
        : m_request(conn,
                    QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, HospNum, IDNum, "
                                   "PatientKind, RevenueID, ItemID, Description, Requestdate, UserID, StationID, "
                                   "RecordStatus, ProcessDate) VALUES (?, ?, ?, ?, 'LB', 'CBC', "
                                   "'COMPLETE BLOOD COUNT', ?, ?, 'ER', ?, ?)"))
        , m_notice(conn,
                   QStringLiteral("INSERT INTO STATION..tbNurseDischargeNotice (IDNUM, HospNum, RECORDSTATUS, "
                                  "OrderedDate, Noticedate, UserID, PatientKind, ClearDate, ClearUserID, "
                                  "DischargeNurse) VALUES (?, ?, ?, ?, ?, ?, 'O', ?, ?, ?)"))
        , m_lab(conn,
                QStringLiteral("INSERT INTO LABORATORY..tbLabResults (RequestNum, ReferenceNum, HospNum, IDNum, "
                               "StationID, Section, LabExamID, Exam, Result, Unit, NormalValue, MinValue, MaxValue, "
                               "PanicValue, IsAbnormal, IsPanic, Resultdate, VerifiedBy, VerifiedDate, "
                               "ERPanicPrintDate, ERPanicPrintBy, RecordStatus) "
                               "VALUES (?, ?, ?, ?, 'ER', 'CHEM', 'K', 'POTASSIUM', ?, 'mmol/L', '3.5 - 5.1', "
                               "'3.5', '5.1', ?, ?, ?, ?, 'MT01', ?, ?, ?, '')"))
        , m_verified(conn,
                     QStringLiteral("INSERT INTO STATION..tbNurseVerifiedResults (RequestNum, RevenueID, HospNum, "
                                    "IDNum, StationID, ItemID, ExamName, ReferenceNum, TransDate, PrintDate) "
                                    "VALUES (?, ?, ?, ?, 'ER', 'X01', 'RESULT', ?, ?, ?)"))
        , m_problem(conn,
                    QStringLiteral("INSERT INTO STATION..tbPatientProblem (idnum, PPCODE, UserID, TransDate) "
                                   "VALUES (?, ?, ?, ?)"))
        , m_sheet(conn,
                  QStringLiteral("INSERT INTO STATION..tbNurseDischargeInstructions (IDNum, Instructions, "
                                 "CheckUpTo, CheckUpInOn, Diet, EncodedBy, EncodedDate) VALUES (?, "
                                 "'REST. PLENTY OF FLUIDS.', 'D0101', 'ONE WEEK', 'REGULAR', ?, ?)"))
    {}

    // A request line of the visit: pending ones have neither status nor process date.
    void Request(const Visit& v, const QString& kind, const QDateTime& at, const QString& user, bool pending)
    {
        // The number is raised before use, so the first is R000000001, and it runs on through the
        // whole generation. A processed request gets its process date ten minutes after it was
        // sent.
        m_request.Row({QStringLiteral("R%1").arg(++m_requests, 9, 10, QChar(u'0')),
                       v.hospNum,
                       v.idNum,
                       kind,
                       Stamp(at),
                       user,
                       pending ? Null() : QVariant(QStringLiteral("X")),
                       pending ? Null() : QVariant(Stamp(at.addSecs(600)))});
    }

    void Notice(const Visit& v, const QString& status, const QDateTime& ordered, bool cleared, const QString& user)
    {
        // The notice follows the order by 5 minutes and the clearance by 30. The same user stands
        // as sender, clearer and discharge nurse; an uncleared notice has neither clearing date
        // nor clearing user.
        m_notice.Row({v.idNum,
                      v.hospNum,
                      status,
                      Stamp(ordered),
                      Stamp(ordered.addSecs(300)),
                      user,
                      cleared ? QVariant(Stamp(ordered.addSecs(1800))) : Null(),
                      cleared ? QVariant(user) : Null(),
                      user});
    }

    // A potassium result; a panic value is opened by the ER unless `waiting`.
    void LabResult(const Visit& v, const QDateTime& at, bool panic, bool waiting, const QString& user)
    {
        // One count gives both numbers of the row, so request LR000000007 has reference
        // CS000000007.
        ++m_results;
        // An ordinary result is 4.2, inside 3.5 to 5.1; a panic one is 6.9, above the 6.5 of its
        // panic value. It is verified after 15 minutes and, if panic and not waiting, opened after
        // 30. For an ordinary result waiting makes no difference: its opening columns stay NULL.
        m_lab.Row({QStringLiteral("LR%1").arg(m_results, 9, 10, QChar(u'0')),
                   QStringLiteral("CS%1").arg(m_results, 9, 10, QChar(u'0')),
                   v.hospNum,
                   v.idNum,
                   panic ? QStringLiteral("6.9") : QStringLiteral("4.2"),
                   panic ? QVariant(QStringLiteral("> 6.5")) : Null(),
                   panic ? 1 : 0,
                   panic ? 1 : 0,
                   Stamp(at),
                   Stamp(at.addSecs(900)),
                   panic && !waiting ? QVariant(Stamp(at.addSecs(1800))) : Null(),
                   panic && !waiting ? QVariant(user) : Null()});
    }

    void VerifiedResult(const Visit& v, const QString& department, const QDateTime& at, bool printed)
    {
        // Counted apart from the laboratory results, so the same CS number in the two tables does
        // not tie their rows together.
        ++m_verifiedCount;
        m_verified.Row({QStringLiteral("VR%1").arg(m_verifiedCount, 9, 10, QChar(u'0')),
                        department,
                        v.hospNum,
                        v.idNum,
                        QStringLiteral("CS%1").arg(m_verifiedCount, 9, 10, QChar(u'0')),
                        Stamp(at),
                        printed ? QVariant(Stamp(at.addSecs(600))) : Null()});
    }

    void Problem(const Visit& v, const QString& code, const QString& user)
    {
        // Entered 20 minutes after the admission.
        m_problem.Row({v.idNum, code, user, Stamp(v.admitted.addSecs(1200))});
    }

    void Sheet(const Visit& v, const QString& user, const QDateTime& at) { m_sheet.Row({v.idNum, user, Stamp(at)}); }

private:
    Insert m_request;
    Insert m_notice;
    Insert m_lab;
    Insert m_verified;
    Insert m_problem;
    Insert m_sheet;
    // The counters live as long as the History object. Generate passes the same object on to
    // FillAlerts, so the alert rows continue the numbers; a second object would start them at 1
    // again.
    int m_requests = 0;
    int m_results = 0;
    int m_verifiedCount = 0;
};

// Shared by Generate, which empties and fills it, and FillAlerts. It stays empty in a process that
// found its template ready, so nothing outside the generation may count on it.
MadeVisits& Made()
{
    static MadeVisits made;
    return made;
}

// Declared here because Generate calls it and its body stands further down, after the members of
// LargeHospital.
void FillAlerts(db::Connection& conn, History& history);

} // namespace

HospitalSize SizeFromEnvironment()
{
    // Starts with the default sizes, which stay when the variable is missing, is not a number or
    // is below 1000.
    HospitalSize size;
    bool ok = false;
    const int patients = qEnvironmentVariableIntValue("ER_BENCH_PATIENTS", &ok);
    // Below a thousand patients the census's open visits would outnumber the visits made.
    if (ok && patients >= 1000) {
        // Only patients and visits follow the variable, at three visits a patient: 50000 gives
        // 150000 visits. The numbers of patients in the ER, discharged today and confined keep
        // their defaults.
        size.patients = patients;
        size.visits = patients * 3;
    }
    return size;
}

LargeHospital::LargeHospital(const HospitalSize& size, Opening opening)
    : m_size(size)
{
    const auto start = Clock::now();
    // The template's name carries everything its rows depend on.
    const QString name = QStringLiteral("er-bench-hospital-v%1-%2-%3-%4-%5-%6-%7")
                             .arg(kGeneratorVersion)
                             .arg(size.patients)
                             .arg(size.visits)
                             .arg(size.admissionsPercent)
                             .arg(size.openERVisits)
                             .arg(size.dischargedToday)
                             .arg(size.openAdmissions);
    // The callback works on the template's folder and borrows m_conn for it, because Generate
    // writes through that member. Everything in it, the folder included, must be finished when it
    // returns.
    m_copy = std::make_unique<PrivateCopy>(name, [this](const QString& folder) {
        const QString data = QDir(folder).filePath(QStringLiteral("data"));
        if (!QDir().mkpath(data))
            throw db::DbError(QStringLiteral("Cannot create ") + data);
        m_conn = suite::OpenEmbeddedDatabase(data, true);
        Generate();
        // Gathers the query planner's statistics once the rows are in. They are stored in the
        // database files, so each copy has them without running this again.
        m_conn->execute(QStringLiteral("ANALYZE"));
        // Closes the template before the callback returns, so no connection is holding its files
        // when the private copy is used.
        m_conn.reset();
    });
    m_generated = m_copy->Generated();
    m_programFolder = m_copy->Folder();
    // Needs m_programFolder, set just above, and runs for every copy, whether the template was
    // generated or reused.
    WriteProgramFiles();
    // With another value of opening the files are left closed for the program itself to open, and
    // Conn() then throws.
    if (opening == Opening::Open)
        m_conn = suite::OpenEmbeddedDatabase(DataFolder(), true);
    // Covers the whole constructor, so it is more than zero for a reused template as well: copying
    // and opening count too.
    m_generationSeconds = Seconds(start, Clock::now());
}

db::Connection& LargeHospital::Conn()
{
    if (!m_conn)
        throw std::logic_error("the hospital was copied for the program to open, not opened");
    return *m_conn;
}

LargeHospital::~LargeHospital()
{
    m_conn.reset(); // closed before its private folder goes
}

QString LargeHospital::DataFolder() const
{
    return QDir(m_programFolder).filePath(QStringLiteral("data"));
}

// The current-user component's settings (the embedded database in data/, no demo rows added
// at log-in: they are there already) and the assistant character beside the program.
void LargeHospital::WriteProgramFiles() const
{
    QSettings settings(components::CurrentUserSettingsFile(m_programFolder), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Connection/Type"), QStringLiteral("Embedded"));
    // A relative name, matching the subfolder that DataFolder() returns, so the program opens the
    // same database as the benchmark.
    settings.setValue(QStringLiteral("Connection/DataFolder"), QStringLiteral("data"));
    settings.setValue(QStringLiteral("Connection/DemoData"), QStringLiteral("false"));
    settings.sync();
    const QString character = QDir(m_programFolder).filePath(QStringLiteral("merlin.acs"));
    // The source path is joined at compile time from the ER_SOURCE_DIR macro. A file already in
    // the folder is kept.
    if (!QFile::exists(character))
        QFile::copy(QStringLiteral(ER_SOURCE_DIR "/src/app/merlin.acs"), character);
}

void LargeHospital::Generate()
{
    db::Connection& conn = *m_conn;
    Dice dice;
    MadeVisits& made = Made();
    // Emptied first: a second hospital generated in the same process would otherwise add its
    // visits to those of the first.
    made = MadeVisits();
    const QDateTime now = WallClockNow();
    const QDateTime midnight(now.date(), QTime(0, 0), Qt::UTC);
    // The span from which today's discharges are drawn: at 08:00 it is 28800 seconds, so they fall
    // after midnight. The floor of 60 keeps the range of the draw from being empty when the run
    // starts right at midnight.
    const int secondsToday = std::max(60, static_cast<int>(midnight.secsTo(now)));
    // Two days back, to keep the past apart from the present. A past ER visit starts less than an
    // hour after this moment and lasts 10 hours at most, so it ended over 36 hours ago, while the
    // open ER visits began within the last 36.
    const QDateTime historyEnd = now.addDays(-2);
    // Five years in seconds, 157680000. It is 64 bits wide because it is multiplied by visit
    // numbers below, which would overflow an int.
    constexpr qint64 kHistorySeconds = 5LL * 365 * 24 * 3600;

    // Everything up to the commit at the end is one transaction: a commit for each of these rows
    // would make the generation far slower.
    db::TransactionGuard tx(conn);
    // The log-in account's access code: the cheapest hash, so that log-in stays out of the way.
    suite::SetEmployeeAccessCode(
        conn, QString::fromLatin1(kLogInUser), QString::fromLatin1(kLogInCode), suite::HashCost::Minimal);

    Insert master(conn,
                  QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, SEX, "
                                 "BirthDate, BirthPlace, CivilStatusID, NationalityID, ReligionID, ZipCode, Barangay, "
                                 "HouseStreet, TelNum, AccountNum, PatientStatus, DateCreated) "
                                 "VALUES (?, ?, ?, ?, ?, ?, 'DAGUPAN', 'S', 'FIL', 'RC', '2400', 'PANTAL', ?, ?, ?, '', ?)"));
    for (int p = 0; p < m_size.patients; ++p) {
        const QString hosp = HospNumber(p);
        // 80 * 365 is 29200 days, so births run from the start of 1940 into December 2019.
        const QDate born = QDate(1940, 1, 1).addDays(dice.Below(80 * 365));
        // One patient in ten has no middle name. House numbers repeat after 200 patients and
        // telephone numbers after 10000, so neither identifies a patient; the hospital number
        // does, and it serves as the account number too.
        master.Row({hosp,
                    Latin(kLastNames[dice.Below(kLastNames.size())]),
                    Latin(kFirstNames[dice.Below(kFirstNames.size())]),
                    dice.Percent(10) ? Null() : QVariant(Latin(kLastNames[dice.Below(kLastNames.size())])),
                    dice.Percent(50) ? QStringLiteral("M") : QStringLiteral("F"),
                    born.toString(QStringLiteral("yyyy-MM-dd")),
                    QStringLiteral("%1 MABINI ST.").arg(1 + p % 200),
                    QStringLiteral("0917-555-%1").arg(p % 10000, 4, 10, QChar(u'0')),
                    hosp,
                    Stamp(historyEnd.addSecs(-dice.Below(kHistorySeconds / 60) * 60LL))});
    }

    Insert outPatient(conn,
                      QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate, "
                                     "BillingDate, RecordStatus, VisitType, OpdType, HospPlan, RateType, IsSpecial, "
                                     "ServiceID1, DoctorID1, OPDStatus, UserID) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'O', ?, 'A', '0', 'MED', 'D0101', ?, ?)"));
    Insert erMaster(conn,
                    QStringLiteral("INSERT INTO PATIENT_DATA..tbERMaster (IDNum, HospNum, ERNum, TransDate, UserID) "
                                   "VALUES (?, ?, ?, ?, ?)"));
    // Gets one row for every ER or out-patient visit and one for every admission.
    Insert patient2(conn,
                    QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, PatientClass, OkeyER, CashBasisRemarks) "
                                   "VALUES (?, 'P', ?, ?)"));
    Insert admission(conn,
                     QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, OPDIDNum, AccountNum, AdmDate, "
                                    "DcrDate, BillingDate, RoomID, MedicareType, UserID) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'NN', ?)"));
    History history(conn);
    // What the ER charged each past visit (about twenty lines, a few cancelled, a few returned),
    // what its users did to it, and the patients who died in the ER, as the income, procedure,
    // consumption, audit and death reports read them.
    Insert charge(conn,
                  QStringLiteral("INSERT INTO BILLING..tbBillOPDailyOut (HospNum, IdNum, ItemID, Description, RevenueID, "
                                 "Quantity, Amount, TransDate, UserID, PatientKind, DrCr, StationID, Refnum, "
                                 "RecordStatus) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'O', ?, 'ER', ?, ?)"));
    Insert activity(conn,
                    QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, "
                                   "StationID) VALUES (?, ?, ?, ?, 'ER-PC01', 'ER')"));
    Insert death(conn,
                 QStringLiteral("INSERT INTO STATION..tbERDeathMaster (HospNum, DeathType, DateTimeExpired, "
                                "DateTimeReleased, FuneralParlor, UserID) VALUES (?, ?, ?, ?, 'LA FUNERARIA PAZ', ?)"));
    struct ChargeItem
    {
        const char* revenue;
        const char* item;
        const char* description;
        int price;
    };
    static const ChargeItem kChargeItems[] = {{"PH", "PH0001", "PARACETAMOL 500MG TAB", 5},
                                              {"PH", "PH0002", "CEFUROXIME 750MG VIAL", 450},
                                              {"PH", "PH0003", "PLAIN NSS 1L", 95},
                                              {"CS", "CS0001", "IV CANNULA G18", 60},
                                              {"CS", "CS0002", "SYRINGE 5CC", 12},
                                              {"CS", "CS0003", "GAUZE PAD", 8},
                                              {"LB", "CBC", "COMPLETE BLOOD COUNT", 250},
                                              {"LB", "UA", "URINALYSIS", 120},
                                              {"XR", "CXR", "CHEST PA", 400},
                                              {"ER", "5914", "EMERGENCY ROOM FEE", 300},
                                              {"ER", "5920", "SUTURING", 650},
                                              {"OX", "OX01", "OXYGEN PER HOUR", 150}};
    constexpr int kChargeItemCount = static_cast<int>(std::size(kChargeItems));
    // Writes 15 to 25 lines, 20 on average, five minutes apart. The 25th would fall 125 minutes
    // after admission, past the end of a two-hour stay, so the time is capped at the discharge.
    // That needs a visit that has ended, which is the only kind it is called for.
    const auto addCharges = [&](const Visit& v, const QString& user) {
        const int lines = 15 + dice.Below(11);
        // All the lines of a visit carry one slip number, such as CS00000001B.
        const QString slip = QStringLiteral("CS") + v.idNum;
        for (int i = 0; i < lines; ++i) {
            const ChargeItem& item = kChargeItems[dice.Below(kChargeItemCount)];
            const int quantity = 1 + dice.Below(3);
            const QDateTime at = std::min(v.admitted.addSecs(300LL * (i + 1)), v.discharged);
            // The amount is the line's total: 3 vials at 450 make 1350. The C and the R are drawn
            // separately, so a line can have both.
            charge.Row({v.hospNum,
                        v.idNum,
                        QString::fromLatin1(item.item),
                        QString::fromLatin1(item.description),
                        QString::fromLatin1(item.revenue),
                        quantity,
                        quantity * item.price,
                        Stamp(at),
                        user,
                        dice.Percent(4) ? QStringLiteral("C") : QStringLiteral("D"),
                        slip,
                        dice.Percent(5) ? QStringLiteral("R") : QString()});
        }
    };
    // Three entries for a visit: at admission, half an hour later and at discharge. They stay in
    // time order because the shortest past visit lasts two hours.
    const auto addActivity = [&](const Visit& v, const QString& user) {
        activity.Row({v.idNum, Stamp(v.admitted), QStringLiteral("Save Registration Info"), user});
        activity.Row({v.idNum, Stamp(v.admitted.addSecs(1800)), QStringLiteral("Request Entry"), user});
        activity.Row({v.idNum, Stamp(v.discharged), QStringLiteral("Discharge Patient"), user});
    };
    QSet<QString> dead; // a patient dies once
    // A patient already in the set gets no second death row, and the visit then keeps the status
    // it was written with.
    const auto addDeath = [&](const Visit& v, const QString& user) {
        if (dead.contains(v.hospNum))
            return;
        dead.insert(v.hospNum);
        const bool deadOnArrival = dice.Percent(50);
        death.Row({v.hospNum,
                   deadOnArrival ? QStringLiteral("D") : QStringLiteral("N"),
                   Stamp(v.discharged),
                   Stamp(v.discharged.addSecs(3 * 3600)),
                   user});
        // Changes a row that has to be there already, so the visit is written to tbOutPatient
        // before its history is added.
        conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET OPDStatus = 'D' WHERE IDNum = ?"),
                     {v.idNum});
    };
    // The requests follow at ten-minute steps from the given time. Where pending ones are allowed,
    // about one in four is; otherwise the test stops before the draw and uses up no number.
    const auto addRequests = [&](const Visit& v, const QString& kind, const QDateTime& at, int count,
                                 bool mayBePending) {
        for (int i = 0; i < count; ++i)
            history.Request(v, kind, at.addSecs(600 * (i + 1)), Latin(kUsers[dice.Below(kUsers.size())]),
                            mayBePending && dice.Percent(25));
    };
    // A past ER visit's trail: one or two requests, the discharge notice cleared, a result or
    // two (one in ten a panic value the ER opened), the results printed, and nearly always the
    // instruction sheet.
    const auto addVisitHistory = [&](const Visit& v) {
        // Draws anew on each call, so the steps of one visit are usually the work of different
        // users.
        const auto user = [&dice] { return Latin(kUsers[dice.Below(kUsers.size())]); };
        addRequests(v, QStringLiteral("O"), v.admitted, 1 + dice.Below(2), false);
        // Ordered an hour before the discharge, which puts the clearance half an hour before it.
        history.Notice(v, QStringLiteral("P"), v.discharged.addSecs(-3600), true, user());
        const int results = 1 + dice.Below(2);
        // Results come one and two hours after admission, within the shortest stay. Panic ones are
        // passed as not waiting, so no past visit adds to the panic alert.
        for (int i = 0; i < results; ++i)
            history.LabResult(v, v.admitted.addSecs(3600 * (i + 1)), dice.Percent(10), false, user());
        history.VerifiedResult(
            v, Latin(kResultDepartments[static_cast<std::size_t>(dice.Below(kResultDepartments.size()))]),
            v.admitted.addSecs(5400), true);
        // About one past visit in twenty is left without a sheet.
        if (dice.Percent(95))
            history.Sheet(v, user(), v.discharged);
        if (dice.Percent(20))
            history.Problem(v, dice.Percent(25) ? QStringLiteral("COVID") : QStringLiteral("HPN"), user());
        addCharges(v, user());
        addActivity(v, user());
        if (dice.Percent(1))
            addDeath(v, user());
    };
    // Problems of the visits: a COVID-19 diagnosis allows a separate claim.
    conn.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbPatientProblem (PPCODE, DESCRIPTION, AllowSeparateClaim) "
                                "VALUES ('COVID', 'COVID-19', '1'), ('HPN', 'HYPERTENSION', '0')"));

    // ER and out-patient visits: the history, oldest first, then today's.
    const int admissions = m_size.visits * m_size.admissionsPercent / 100;
    // The visits are split by index: those below historic are past, the next openERVisits are in
    // the ER now, and the last dischargedToday left today. historic must be above zero, since it
    // is a divisor and the range of a draw below.
    const int erVisits = m_size.visits - admissions;
    const int onCensus = m_size.openERVisits + m_size.dischargedToday;
    const int historic = erVisits - onCensus;
    for (int k = 0; k < erVisits; ++k) {
        const QString idNum = ERVisitNumber(k);
        QString hosp;
        QDateTime admitted;
        QDateTime discharged;
        bool billed = false;
        QString status;
        if (k < historic) {
            hosp = HospNumber(dice.Below(m_size.patients));
            // Spreads the visits evenly over the five years, with up to an hour of chance on top:
            // k = 0 falls at the start and k = historic / 2 about two and a half years in.
            // Multiplying before dividing loses less than a second; dividing first would lose a
            // fraction for every visit.
            admitted = historyEnd.addSecs(-kHistorySeconds + kHistorySeconds * k / historic + dice.Below(3600));
            // A stay of 2 to 10 hours.
            discharged = admitted.addSecs(3600 * (2 + dice.Below(9)));
            billed = dice.Percent(90);
            status = dice.Percent(1) ? QStringLiteral("R") : QString();
        } else {
            const int j = k - historic; // distinct patients for the ones in the ER now
            // Steps of 37 scatter the patients: j = 0, 1, 2 give 200000, 200037, 200074. With
            // 100000 patients, which share no factor with 37, no number comes back before all have
            // been used.
            hosp = HospNumber(j * 37 % m_size.patients);
            if (j < m_size.openERVisits) {
                admitted = now.addSecs(-dice.Below(36 * 3600));
            } else {
                // Drawn within today; the admission three hours earlier may still fall on
                // yesterday.
                discharged = now.addSecs(-dice.Below(secondsToday));
                admitted = discharged.addSecs(-3 * 3600);
                billed = dice.Percent(50);
            }
        }
        const bool company = dice.Percent(15);
        // Visits of today are all ER visits, of the past ones about 70 in 100; the rest are
        // out-patient visits.
        const bool er = k >= historic || dice.Percent(70);
        // A company visit is charged to one of the accounts C001 to C004, others to the patient's
        // own number. billed is set only where there is a discharge, so the billing date, an hour
        // later, is not worked out from an invalid date.
        outPatient.Row({idNum,
                        hosp,
                        company ? QStringLiteral("C00%1").arg(1 + dice.Below(4)) : hosp,
                        Stamp(admitted),
                        discharged.isValid() ? QVariant(Stamp(discharged)) : Null(),
                        billed ? QVariant(Stamp(discharged.addSecs(3600))) : Null(),
                        status,
                        er ? QStringLiteral("E") : QStringLiteral("O"),
                        company ? QStringLiteral("C") : QStringLiteral("P"),
                        discharged.isValid() ? QStringLiteral("I") : QString(),
                        Latin(kUsers[dice.Below(kUsers.size())])});
        if (er) {
            erMaster.Row({idNum,
                          hosp,
                          QStringLiteral("ER-%1").arg(k + 1, 7, 10, QChar(u'0')),
                          Stamp(admitted),
                          Latin(kUsers[dice.Below(kUsers.size())])});
        }
        // Only open visits can be on cash basis, about one in twenty. They get a 0 with a remark;
        // all others get a 1 and no remark.
        const bool cashBasis = !discharged.isValid() && dice.Percent(5);
        patient2.Row({idNum,
                      cashBasis ? 0 : 1,
                      cashBasis ? QVariant(QStringLiteral("NO VALID ID PRESENTED;")) : Null()});
        const Visit visit{idNum, hosp, admitted, discharged};
        if (k >= historic) {
            // Two requests each, some still pending, for those in the ER and those discharged
            // today alike.
            addRequests(visit, QStringLiteral("O"), admitted, 2, true);
            if (dice.Percent(30))
                history.Problem(visit, dice.Percent(30) ? QStringLiteral("COVID") : QStringLiteral("HPN"),
                                Latin(kUsers[dice.Below(kUsers.size())]));
            (discharged.isValid() ? made.dischargedToday : made.openER).push_back(visit);
        } else {
            if (er)
                addVisitHistory(visit);
            else
                addRequests(visit, QStringLiteral("O"), admitted, 1, false);
            // Keeps the last 1000 past visits, of both types. FillAlerts takes 300 of them, so
            // this margin must not fall below that number.
            if (k >= historic - 1000)
                made.recentlyDischarged.push_back(visit);
        }
    }

    // Admissions: the history, then the patients confined now.
    const int historicAdmissions = admissions - m_size.openAdmissions;
    // Split by index like the visits: those below historicAdmissions have ended, the others are
    // confined now and have neither discharge nor billing date.
    for (int k = 0; k < admissions; ++k) {
        QString hosp;
        QDateTime admitted;
        QDateTime discharged;
        bool billed = false;
        if (k < historicAdmissions) {
            hosp = HospNumber(dice.Below(m_size.patients));
            admitted =
                historyEnd.addSecs(-kHistorySeconds + kHistorySeconds * k / historicAdmissions + dice.Below(3600));
            // long gone: none of them is still on the census
            discharged = std::min(admitted.addDays(1 + dice.Below(10)), historyEnd);
            billed = dice.Percent(95);
        } else {
            // The same steps of 37, started 60000 patients further on: with 100000 patients the
            // first one confined is 260000, where the first one in the ER is 200000.
            hosp = HospNumber(((k - historicAdmissions) * 37 + 60000) % m_size.patients);
            admitted = now.addSecs(-dice.Below(10 * 24 * 3600));
        }
        const QString idNum = AdmissionNumber(k);
        // About 40 in 100 name an ER visit they came from, drawn from the past ones, so the number
        // exists in tbOutPatient.
        admission.Row({idNum,
                       hosp,
                       dice.Percent(40) ? QVariant(ERVisitNumber(dice.Below(historic))) : Null(),
                       hosp,
                       Stamp(admitted),
                       discharged.isValid() ? QVariant(Stamp(discharged)) : Null(),
                       billed ? QVariant(Stamp(discharged.addSecs(3600))) : Null(),
                       Latin(kRooms[dice.Below(kRooms.size())]),
                       Latin(kUsers[dice.Below(kUsers.size())])});
        const bool cashBasis = !discharged.isValid() && dice.Percent(5);
        patient2.Row({idNum,
                      cashBasis ? 0 : 1,
                      cashBasis ? QVariant(QStringLiteral("FOR PROMISSORY NOTE;")) : Null()});
        const Visit visit{idNum, hosp, admitted, discharged};
        // Those confined now have two requests that may be pending; past admissions have one to
        // three, all processed.
        addRequests(visit, QStringLiteral("I"), admitted, k >= historicAdmissions ? 2 : 1 + dice.Below(3),
                    k >= historicAdmissions);
    }
    // Runs last because it picks from the visits collected above, and inside the same transaction,
    // so the template gets the alerts together with the visits.
    FillAlerts(conn, history);
    tx.Commit();
}

namespace {

// What the alerts are for today: notices of the patients in the ER, results waiting to be
// opened or printed, today's discharges without a sheet, and transfers from the OPD.
void FillAlerts(db::Connection& conn, History& history)
{
    // Starts from the seed again, so a draw added in Generate does not shift the draws made here.
    Dice dice;
    const MadeVisits& made = Made();
    // Read again, so the ages below are counted from a moment slightly later than the one Generate
    // started with.
    const QDateTime now = WallClockNow();
    const auto user = [&dice] { return Latin(kUsers[dice.Below(kUsers.size())]); };
    // The newest historic visits, which the transfers belong to.
    const auto recent = [&made](int i) -> const Visit& {
        // Counts back from the newest: recent(0) is the last past visit. at() throws if fewer were
        // collected than are asked for.
        return made.recentlyDischarged.at(made.recentlyDischarged.size() - 1 - static_cast<std::size_t>(i));
    };

    // Every one of them has a cleared notice. The last 15 get no sheet further down, which leaves
    // them due for one.
    for (const Visit& v : made.dischargedToday)
        history.Notice(v, QStringLiteral("P"), v.discharged.addSecs(-3600), true, user());
    // Patients still in the ER: some orders sent and waiting for clearance, a few only saved.
    for (std::size_t i = 0; i < 50 && i < made.openER.size(); ++i) {
        // Steps of 7 spread the notices over the ER's patients. The first 40 are sent and the last
        // 10 only saved; none is cleared.
        const Visit& v = made.openER.at(i * 7 % made.openER.size());
        history.Notice(v, i < 40 ? QStringLiteral("F") : QStringLiteral("S"), now.addSecs(-dice.Below(4 * 3600)),
                       false, user());
    }
    // Results of the patients in the ER now: four panic values the ER has not opened yet.
    for (int i = 0; i < 30; ++i) {
        const Visit& v = made.openER.at(static_cast<std::size_t>(i) * 11 % made.openER.size());
        // True for i = 0, 1, 10 and 20. It is passed as waiting as well, so these four are
        // unopened; the other 26 results are ordinary.
        const bool panic = i % 10 == 0 || i == 1;
        history.LabResult(v, now.addSecs(-dice.Below(3 * 3600)), panic, panic, user());
    }
    for (int i = 0; i < 12; ++i) {
        // Twelve unprinted results from the last two hours, the four departments in turn, so three
        // of each.
        const Visit& v = made.openER.at(static_cast<std::size_t>(i) * 13 % made.openER.size());
        history.VerifiedResult(v, Latin(kResultDepartments[static_cast<std::size_t>(i) % kResultDepartments.size()]),
                               now.addSecs(-dice.Below(2 * 3600)), false);
    }
    // Most of today's discharges have their sheet; the rest are what the alert is for.
    for (std::size_t i = 0; i + 15 < made.dischargedToday.size(); ++i)
        history.Sheet(made.dischargedToday.at(i), user(), made.dischargedToday.at(i).discharged);

    Insert transfer(conn,
                    QStringLiteral("INSERT INTO STATION..tbTransferfromOPDtoER (HospNum, OPDIDNum, ERIDNum, TransferDate, "
                                   "ReferringDoctor, Reason, SentBy, Status, ActionDate) "
                                   "VALUES (?, ?, ?, ?, 'D0102', 'FOR EMERGENCY CARE', ?, ?, ?)"));
    for (int i = 0; i < 300; ++i) {
        // The five newest are still waiting: sent within the last hour, with no ER visit, status
        // or action date yet.
        const bool waiting = i < 5;
        const Visit& v = recent(i);
        // A settled transfer was sent half an hour before the ER admission and acted on 20 minutes
        // later, so ten minutes before the patient was admitted.
        const QDateTime at = waiting ? now.addSecs(-dice.Below(3600)) : v.admitted.addSecs(-1800);
        // Among the settled ones i = 20, 40 and so on to 280 get a 2, which makes 14; the other
        // 281 get a 0.
        const QString status = waiting ? QString() : (i % 20 == 0 ? QStringLiteral("2") : QStringLiteral("0"));
        // Only a transfer with status 0 names the ER visit it led to; for a waiting one or a 2 the
        // column stays NULL.
        transfer.Row({v.hospNum,
                      QStringLiteral("OPD%1").arg(i, 6, 10, QChar(u'0')),
                      waiting || status == u"2" ? Null() : QVariant(v.idNum),
                      Stamp(at),
                      user(),
                      waiting ? Null() : QVariant(status),
                      waiting ? Null() : QVariant(Stamp(at.addSecs(1200)))});
    }
}

} // namespace

} // namespace bench
