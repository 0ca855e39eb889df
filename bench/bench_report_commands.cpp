// Every report command of the main window, run as a click runs it (dialog answered, a shift
// chosen, values built, report opened, its rows fetched and laid out) for last month (or its
// year) on the generated hospital, by a user with the income rights 18 and 21: the commands of
// the table and the seven with their own steps. Each command's time is the median of eleven runs
// taken in turns with the other commands, and beside it the median of its raw side, each with the
// spread of its runs. The raw side is the same statements run on a plain sqlite3 connection with
// their rows read as texts, the least any program does before laying them out (a plain text
// document of the pages' lines is no floor: it costs more than the report's whole page layout).
// Month and day reports aim under 1 s, year reports under 2 s, each within 2x its raw side where
// this takes 100 ms or more (below that the fixed cost of the dialog is most of the time, and is
// shown, not judged). Also shown: any read of a large table that uses no index. The trauma sheet
// runs at HOPRA, the one site where it is a report; the statement of account is a window, counted
// by its lines; the diagnosis per service picks the medical service in its code search.

#include "BenchSupport.h"
#include "LargeHospital.h"
#include "app/ProgramParts.h"
#include "components/CodeSearch.h"
#include "db/Connection.h"
#include "db/Dialect.h"
#include "foundation/CurrentPatient.h"
#include "foundation/Globals.h"
#include "foundation/LoadHospitalSettings.h"
#include "foundation/clsParameters.h"
#include "reports/ReportDocument.h"
#include "shell/ReportCommands.h"
#include "shell/WindowContracts.h"
#include "shell/mdiERMenu.h"
#include "shell/reports/ReportGlobals.h"
#include "shell/reports/ReportLoader.h"
#include "suite/components/CodeSearchComponent.h"
#include "ui/MsgBox.h"
#include "ui/WindowRegistry.h"

#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <vector>
#include <cstdio>
#include <sqlite3.h>

namespace {

using bench::Clock;
using bench::Seconds;

constexpr double kGoalSeconds = 1.0;
constexpr double kYearGoalSeconds = 2.0;
// Eleven: enough for a year report's median to hold within 5% from one whole run to the next on
// a quiet machine (five did not), at about twenty seconds a round.
constexpr int kTimedRounds = 11;
constexpr double kMostRatio = 2.0;
constexpr double kRatioFloorSeconds = 0.1;

// The commands with their own steps, run through the window as its menu runs them.
const char* const kOwnStepCommands[] = {"mnuPatientLedger",
                                        "mnuLedger",
                                        "mnuReprintDsheet",
                                        "mnuTrauma",
                                        "mnuSOA",
                                        "mnuPxDiagnosisPerService",
                                        "mnuAuthorityRoomingIn"};

// The patient list's current row, for the forms of the pop-up menu.
class ListOfOne : public QWidget, public shell::IPatientList
{
public:
    explicit ListOfOne(QWidget* parent, shell::PatientListEntry row)
        : QWidget(parent)
        , m_row(std::move(row))
    {
        setObjectName(QStringLiteral("frmSearch"));
    }
    std::optional<shell::PatientListEntry> Entry(shell::PatientListRow) const override { return m_row; }
    bool ShowsInPatients() const override { return false; }

private:
    shell::PatientListEntry m_row;
};

// Rows of a table, counted once.
int RowsOf(sqlite3* db, const QString& table)
{
    static QHash<QString, int> counts;
    if (auto it = counts.find(table); it != counts.end())
        return it.value();
    int n = 0;
    sqlite3_stmt* stmt = nullptr;
    const QByteArray sql = "SELECT COUNT(*) FROM " + table.toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        n = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    counts.insert(table, n);
    return n;
}

// The statement's reads of large tables (10 000 rows and more) that no index serves, from
// SQLite's own plan.
QStringList UnindexedReads(sqlite3* db, const QByteArray& sql)
{
    constexpr int kLarge = 10000;
    // Alias -> table, as the statement names them.
    QHash<QString, QString> tables;
    static const QRegularExpression named(QStringLiteral(R"(\b(?:(\w+)\.)?(tb\w+)\b(?:\s+(?:AS\s+)?([A-Za-z]\w*))?)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QString text = QString::fromUtf8(sql);
    for (auto it = named.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const QString table = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1) + u'.' + m.captured(2);
        tables.insert(m.captured(2).toLower(), table);
        if (!m.captured(3).isEmpty())
            tables.insert(m.captured(3).toLower(), table);
    }
    QStringList found;
    sqlite3_stmt* stmt = nullptr;
    const QByteArray explain = "EXPLAIN QUERY PLAN " + sql;
    if (sqlite3_prepare_v2(db, explain.constData(), -1, &stmt, nullptr) != SQLITE_OK)
        return {QStringLiteral("(no plan: ") + QString::fromUtf8(sqlite3_errmsg(db)) + u')'};
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const QString detail = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)));
        if (!detail.startsWith(QStringLiteral("SCAN ")))
            continue;
        const QString name = detail.mid(5).section(u' ', 0, 0).toLower();
        if (const auto it = tables.constFind(name); it != tables.constEnd() && RowsOf(db, it.value()) >= kLarge)
            found << detail + QStringLiteral(" (") + it.value() + u')';
    }
    sqlite3_finalize(stmt);
    return found;
}

struct Outcome
{
    QString entry;
    QString file;
    std::function<void()> run;
    bool year = false;
    std::vector<double> times;
    double seconds = 0; // the median of `times`
    double spread = 0;  // of `times`, as bench::Spread gives it
    std::vector<bench::Statement> statements; // the reads it made, for the raw side
    std::vector<double> rawTimes;
    double rawSeconds = 0; // the median of `rawTimes`
    double rawSpread = 0;
    int rows = 0;
    int pages = 0;
    // The document shown, kept as the viewer keeps it while the report is on screen: it goes
    // when the report is closed, after the clock has stopped.
    std::shared_ptr<const reports::ReportDocument> shownDocument;
    QStringList unindexed;
    bool shown = false;
};

int RunCommands(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("TZ")) // as the program does: the zone file read once, not at every local time
        qputenv("TZ", ":/etc/localtime");
    QApplication app(argc, argv);

    bench::LargeHospital hospital{bench::SizeFromEnvironment()};
    foundation::SetProgramFolder(hospital.ProgramFolder());
    app::RegisterProgramParts(hospital.ProgramFolder()); // the code search and the statement of account among them
    foundation::SetSharedConnection(&hospital.Conn());
    foundation::LoadHospitalSettings();
    foundation::Parameters().LoadParameters();
    foundation::SetLoggedInEmployee(QString::fromLatin1(bench::kLogInUser), QStringLiteral("BENCH, NURSE"));
    // The income reports ask for rights 18 and 21: the bench's user has them.
    hospital.Conn().execute(QStringLiteral("DELETE FROM STATION..tbNurseUserRights WHERE EmployeeID = ?"),
                            {QString::fromLatin1(bench::kLogInUser)});
    hospital.Conn().execute(
        QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES (?, '|18|21')"),
        {QString::fromLatin1(bench::kLogInUser)});
    QDir(hospital.ProgramFolder()).mkpath(QStringLiteral("Reports"));
    for (const QString& name : QDir(QStringLiteral(ER_SOURCE_DIR "/Reports")).entryList(QDir::Files)) {
        const QString target = QDir(hospital.ProgramFolder()).filePath(QStringLiteral("Reports/") + name);
        QFile::remove(target);
        QFile::copy(QStringLiteral(ER_SOURCE_DIR "/Reports/") + name, target);
    }
    bench::CountingMsgBox boxes;
    ui::SetMsgBoxHandler(&boxes);

    // Last month, whole; day reports take its fifteenth.
    const QDate today = db::EmbeddedNow().date();
    const QDate from = QDate(today.year(), today.month(), 1).addMonths(-1);
    const QDate to = from.addMonths(1).addDays(-1);
    const QDate day = from.addDays(14);
    Outcome* current = nullptr;
    ui::SetModalHook([&](QDialog* d) {
        // The statement of account is a window: its lines are what it shows.
        if (d->objectName() == u"frmSOA") {
            if (current) {
                current->shown = true;
                if (auto* grid = d->findChild<QTableWidget*>(QStringLiteral("grdSOA")))
                    current->rows = grid->rowCount();
            }
            return static_cast<int>(QDialog::Accepted);
        }
        // The code search of the diagnosis per service: the medical service.
        if (d->objectName() == u"frmCodeSearch") {
            if (auto* list = d->findChild<QTableWidget*>(QStringLiteral("lvwList"))) {
                for (int r = 0; r < list->rowCount(); ++r)
                    if (list->item(r, 0) && list->item(r, 0)->text().trimmed() == u"MED")
                        list->setCurrentCell(r, 0);
            }
            if (auto* ok = d->findChild<QPushButton*>(QStringLiteral("cmdOK")))
                ok->click();
            return d->result();
        }
        for (const char* name : {"dtpMonth", "dtpYear", "dtpFrom"})
            if (auto* e = d->findChild<QDateEdit*>(QString::fromLatin1(name)))
                e->setDate(from);
        if (auto* e = d->findChild<QDateEdit*>(QStringLiteral("dtpTo")))
            e->setDate(to);
        if (auto* e = d->findChild<QDateEdit*>(QStringLiteral("dtpDate")))
            e->setDate(day);
        // The date-and-shift dialog: the first shift.
        if (auto* shift = d->findChild<QRadioButton*>(QStringLiteral("Option1_0")))
            shift->setChecked(true);
        if (auto* ok = d->findChild<QPushButton*>(QStringLiteral("cmdOption_0")))
            ok->click();
        return d->result();
    });

    // The patient of the forms: an ER visit of that month.
    const db::Recordset visit =
        hospital.Conn().open(QStringLiteral("SELECT o.IDNum, o.HospNum FROM PATIENT_DATA..tbOutPatient o "
                                            "INNER JOIN PATIENT_DATA..tbERMaster e ON e.IDNum = o.IDNum "
                                            "WHERE o.AdmDate >= ? AND o.AdmDate < ? ORDER BY o.AdmDate LIMIT 1"),
                             {day, day.addDays(1)});
    const QString idNum = visit.Text(QStringLiteral("IDNum"));
    const QString hospNum = visit.Text(QStringLiteral("HospNum"));
    foundation::Patient().Choose(hospNum, idNum);
    ui::RegisterWindow(QStringLiteral("frmSearch"), [&](QWidget* parent) -> QWidget* {
        return new ListOfOne(parent, shell::PatientListEntry{hospNum, idNum, QString(), QString()});
    });
    shell::mdiERMenu window;
    window.ShowPatientList();
    // The code search as the start-up sets it up after log-in, which the bench does not go through.
    const std::unique_ptr<components::SiblingComponent> codeSearchOwner = suite::CreateCodeSearchComponent();
    auto* codeSearch = dynamic_cast<components::CodeSearchComponent*>(codeSearchOwner.get());
    codeSearch->SetSearchMode(true);
    codeSearch->Initialize_Classes();
    codeSearch->SetConnection(hospital.Conn());
    components::SetCodeSearch(codeSearch);

    shell::SetShowReportHook([&current](const shell::ShownReport& s) {
        if (!current)
            return;
        current->shown = true;
        current->rows = static_cast<int>(s.document->Data().main.rows.size());
        current->pages = s.document->PageCount();
        current->shownDocument = s.document;
    });

    bench::RawSqlite raw(hospital.DataFolder(), db::AttachedDatabases());
    std::vector<Outcome> outcomes;
    // ER_BENCH_ONLY=mnuERAdmYear,mnuSOA: those commands only (to profile one).
    const QStringList only = qEnvironmentVariable("ER_BENCH_ONLY").split(u',', Qt::SkipEmptyParts);
    for (const QString& entry : shell::ReportEntries()) {
        // Every variant of the entry: the site that picks it, and the one for everywhere else.
        for (const shell::ReportRow& row : shell::AllReportRows()) {
            if (entry != QLatin1String(row.entry))
                continue;
            Outcome o;
            o.entry = entry + (row.site ? QStringLiteral(" (") + QString::fromLatin1(row.site) + u')' : QString());
            o.file = QString::fromLatin1(row.file);
            // A year report: asked for a year, or for a date whose year it covers ("Y").
            o.year = row.dialog == shell::ReportDialog::Year ||
                     (row.dialog == shell::ReportDialog::Date && row.dateMode == 2) ||
                     std::any_of(row.values.begin(), row.values.end(), [](const shell::ReportValue& v) {
                         return v.kind == shell::ReportValue::Kind::Text && std::string_view(v.text) == "Y";
                     });
            o.run = [&row] { shell::RunReportRow(row); };
            outcomes.push_back(std::move(o));
        }
    }
    for (const char* entry : kOwnStepCommands) {
        Outcome o;
        o.entry = QString::fromLatin1(entry);
        o.file = QStringLiteral("(its own steps)");
        o.run = [&window, entry] { window.RunCommand(QString::fromLatin1(entry)); };
        if (std::string_view(entry) == "mnuTrauma") {
            o.entry += QStringLiteral(" (HOPRA)");
            o.run = [&window, entry] {
                auto& g = foundation::G();
                const QString site = g.HospitalClientCode;
                g.HospitalClientCode = QStringLiteral("HOPRA");
                window.RunCommand(QString::fromLatin1(entry));
                g.HospitalClientCode = site;
            };
        }
        outcomes.push_back(std::move(o));
    }
    if (!only.isEmpty())
        std::erase_if(outcomes, [&only](const Outcome& o) { return !only.contains(o.entry.section(u' ', 0, 0)); });
    // Untimed once (caches as a second click finds them), with its statements caught.
    for (Outcome& o : outcomes) {
        current = &o;
        const int boxesBefore = boxes.count;
        o.run();
        const std::vector<bench::Statement> statements = bench::CaptureStatements(o.run);
        o.shownDocument.reset();
        shell::ClearReportApplication();
        for (const bench::Statement& st : statements) {
            o.unindexed << UnindexedReads(raw.Handle(), st.sql);
            const QByteArray head = st.sql.trimmed().left(6).toUpper();
            if (head == "SELECT" || head.startsWith("WITH"))
                o.statements.push_back(st);
        }
        o.unindexed.removeDuplicates();
        if (boxes.count != boxesBefore)
            o.unindexed << QStringLiteral("box: ") + boxes.last;
        current = nullptr;
    }
    // Timed in turns: every command once per round, so that no command runs on a cache the same
    // command has just warmed more than the others.
    // The raw side runs beside its command, before it in one round and after it in the next.
    const auto runRaw = [&raw](Outcome& o) {
        const auto start = Clock::now();
        bench::RunForLists(raw, o.statements); // a raw statement that fails stops the bench
        o.rawTimes.push_back(Seconds(start, Clock::now()));
    };
    const int rounds = bench::Runs(kTimedRounds);
    for (int round = 0; round < rounds; ++round) {
        for (Outcome& o : outcomes) {
            if (round % 2 == 1)
                runRaw(o);
            current = &o;
            const auto start = Clock::now();
            o.run();
            o.times.push_back(Seconds(start, Clock::now()));
            o.shownDocument.reset();
            shell::ClearReportApplication();
            current = nullptr;
            if (round % 2 == 0)
                runRaw(o);
        }
    }
    for (Outcome& o : outcomes) {
        o.seconds = bench::Median(o.times);
        o.spread = bench::Spread(o.times);
        o.rawSeconds = bench::Median(o.rawTimes);
        o.rawSpread = bench::Spread(o.rawTimes);
    }

    std::printf("\nReport commands for %s to %s (day reports %s), %d patients\n",
                qPrintable(from.toString(QStringLiteral("MM/dd/yyyy"))),
                qPrintable(to.toString(QStringLiteral("MM/dd/yyyy"))),
                qPrintable(day.toString(QStringLiteral("MM/dd/yyyy"))),
                hospital.Size().patients);
    std::printf(
        "%-34s %-40s %18s %18s %7s %5s %7s %6s %-6s %s\n",
        "command", "report", "median", "raw", "ratio", "goal", "rows", "pages", "", "notes (large tables read unindexed)");
    const Outcome* slowest = nullptr;
    bool allMet = true;
    for (const Outcome& o : outcomes) {
        const double goal = o.year ? kYearGoalSeconds : kGoalSeconds;
        const double ratio = o.rawSeconds > 0 ? o.seconds / o.rawSeconds : 0;
        const bool ratioMet = o.rawSeconds < kRatioFloorSeconds || ratio <= kMostRatio;
        const bool met = o.shown && o.seconds < goal && ratioMet && o.unindexed.isEmpty();
        QStringList notes = o.unindexed;
        if (!o.shown)
            notes.prepend(QStringLiteral("nothing shown"));
        else if (o.rows == 0)
            notes.prepend(QStringLiteral("no rows"));
        std::printf("%-34s %-40s %18s %18s %7s %4.0fs %7d %6d %-6s %s\n",
                    qPrintable(o.entry),
                    qPrintable(o.file),
                    qPrintable(bench::MillisWithSpread(o.seconds, o.spread)),
                    qPrintable(bench::MillisWithSpread(o.rawSeconds, o.rawSpread)),
                    qPrintable(bench::Ratio(ratio)),
                    goal,
                    o.rows,
                    o.pages,
                    met ? "met" : "MISSED",
                    notes.isEmpty() ? "-" : qPrintable(notes.join(QStringLiteral("; "))));
        if (!slowest || o.seconds > slowest->seconds)
            slowest = &o;
        allMet = allMet && met;
        // A report's run is a data load: its rows read and laid out.
        bench::Results().Set({bench::Kind::DataLoad,
                              QStringLiteral("report %1 (%2 rows)").arg(o.entry).arg(o.rows),
                              bench::MillisWithSpread(o.seconds, o.spread),
                              bench::Ratio(ratio) + QStringLiteral(" (raw ") +
                                  bench::MillisWithSpread(o.rawSeconds, o.rawSpread) + u')',
                              bench::Below(goal),
                              o.shown && o.seconds < goal && o.unindexed.isEmpty(),
                              // Below 100 ms raw the dialog is most of the time: shown, not judged.
                              o.rawSeconds < kRatioFloorSeconds ? QString() : QStringLiteral("<= 2.00 x"),
                              ratioMet});
    }
    if (slowest)
        std::printf("\nslowest: %s, %s (goals: under 1 s a month or day report, 2 s a year report, within 2x "
                    "the raw side where this takes 100 ms or more)\n",
                    qPrintable(slowest->entry),
                    qPrintable(bench::Millis(slowest->seconds)));
    std::printf("%s\n", allMet ? "every command met its goal" : "SOME COMMANDS MISSED THEIR GOAL");
    bench::Results().Print();
    ui::SetModalHook({});
    shell::SetShowReportHook({});
    components::SetCodeSearch(nullptr);
    return allMet ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        return RunCommands(argc, argv);
    } catch (const std::exception& e) {
        // A raw statement that failed: no figure of this run can be trusted.
        std::fprintf(stderr, "bench stopped: %s\n", e.what());
        return 2;
    }
}
