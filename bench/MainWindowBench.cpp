// The main window on a hospital of 100 000 patients: start-up from the accepted log-in to the
// patient list on screen (and the memory it then holds), in fresh processes, the patient list's load, and each
// alert poll of the main window, every one against the raw SQLite work for the same rows.

#include "BenchSupport.h"
#include "LargeHospital.h"
#include "app/ProgramParts.h"
#include "components/clsCodeSearch.h"
#include "components/clsCurrentuser.h"
#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/StatementObserver.h"
#include "foundation/Globals.h"
#include "foundation/LoadHospitalSettings.h"
#include "foundation/clsParameters.h"
#include "registration/PatientListQuery.h"
#include "registration/frmSearch.h"
#include "shell/AlertPolls.h"
#include "shell/ShellGlobals.h"
#include "shell/StartupRules.h"
#include "shell/mdiERMenu.h"
#include "ui/FlexGrid.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace {

using bench::Clock;
using bench::Seconds;

constexpr double kPollTargetSeconds = 0.002;
constexpr double kPollTargetRatio = 1.5;
constexpr double kListTargetRatio = 2.0;
constexpr double kMemoryTargetBytes = 80.0 * 1024 * 1024;
constexpr double kLogInTargetSeconds = 0.100;

// Resident memory of this process, from /proc/self/status ("VmRSS" or "VmHWM").
double StatusBytes(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toDouble() * 1024;
    }
    return 0;
}

// The pragmas that give every file `cacheKiB` of page cache (0 = SQLite's default) and
// `mapMegabytes` of memory mapping.
QStringList PageCachePragmas(int cacheKiB, qint64 mapMegabytes)
{
    QStringList pragmas;
    for (const QString& name : QStringList{QStringLiteral("main")} + db::AttachedDatabases()) {
        pragmas << QStringLiteral("PRAGMA %1.cache_size=%2").arg(name).arg(cacheKiB ? -cacheKiB : -2000)
                << QStringLiteral("PRAGMA %1.mmap_size=%2").arg(name).arg(mapMegabytes * 1024 * 1024);
    }
    return pragmas;
}

// The page cache and mapping the raw side reads through: the program's at every moment, so
// that neither side reads through a smaller cache than the other.
QStringList& RawPageCachePragmas()
{
    static QStringList pragmas;
    return pragmas;
}

// The page cache and memory mapping of every file of the program's connection, for the
// measurement that chose them, and of every raw side opened after.
void SetPageCache(int cacheKiB, qint64 mapMegabytes)
{
    RawPageCachePragmas() = PageCachePragmas(cacheKiB, mapMegabytes);
    for (const QString& pragma : std::as_const(RawPageCachePragmas())) {
        if (pragma.contains(QStringLiteral(".cache_size=")))
            foundation::Db().execute(pragma);
        else
            foundation::Db().open(pragma);
    }
}

// The hospital, installed as the program's shared connection and folder, with the settings the
// windows read loaded; boxes are counted, never shown.
struct World
{
    World()
    {
        foundation::SetProgramFolder(hospital.ProgramFolder());
        Install();
        ui::SetMsgBoxHandler(&boxes);
        ui::SetModalHook([](QDialog*) { return int(QDialog::Accepted); });
        // What the generator held is no part of the program.
        malloc_trim(0);
        // ER_BENCH_PAGE_CACHE=KiB,MB runs everything under another page cache and mapping.
        if (const QByteArray cache = qgetenv("ER_BENCH_PAGE_CACHE"); !cache.isEmpty())
            SetPageCache(cache.split(',').value(0).toInt(), cache.split(',').value(1).toLongLong());
    }

    void Install()
    {
        foundation::SetSharedConnection(&hospital.Conn());
        foundation::LoadHospitalSettings();
        foundation::Parameters().LoadParameters();
    }

    bench::LargeHospital hospital{bench::SizeFromEnvironment()};
    bench::CountingMsgBox boxes;
};

World& TheWorld()
{
    static World world;
    return world;
}

// A raw side on the hospital, reading through the page cache the program's connection has now.
std::unique_ptr<bench::RawSqlite> OpenRaw()
{
    auto raw = std::make_unique<bench::RawSqlite>(TheWorld().hospital.DataFolder(), db::AttachedDatabases());
    for (const QString& pragma : std::as_const(RawPageCachePragmas())) {
        if (sqlite3_exec(raw->Handle(), pragma.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error("raw side: " + pragma.toStdString() + " failed");
    }
    return raw;
}

// ---- start-up --------------------------------------------------------------------------------

// Answers the log-in window as the nurse would, noting when it was accepted; every other modal
// window (the splash) closes at once.
void ScriptLogIn(Clock::time_point& accepted)
{
    ui::SetModalHook([&accepted](QDialog* dialog) {
        if (dialog->objectName() != u"frmLogin")
            return int(QDialog::Accepted);
        dialog->findChild<QLineEdit*>(QStringLiteral("txtUserID"))->setText(QString::fromLatin1(bench::kLogInUser));
        dialog->findChild<QLineEdit*>(QStringLiteral("txtAccessCode"))
            ->setText(QString::fromLatin1(bench::kLogInCode));
        dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        accepted = Clock::now();
        return dialog->result();
    });
}

// The argument on which the bench runs as one log-in process (see BM_StartupToPatientList).
constexpr char kLogInChild[] = "--log-in-process";
// Eleven: the median of five fresh processes moved by more than 5% from one whole run to the next.
constexpr int kLogInProcesses = 11;

// One log-in in this fresh process, on its own fresh copy of the hospital: from the accepted
// log-in to the patient list on screen. Prints "log-in <seconds> <rows shown> <resident bytes>
// <boxes>" and answers the exit code. The embedded clock stands at `censusTime`, the same for
// every process of a measure: the census keeps discharged visits for a number of days counted
// to the minute, so that a visit passing that mark between two processes would change the list.
int LogInProcess(const QDateTime& censusTime)
{
    db::SetFixedClock(censusTime);
    // The program's connection is the only one in the process, as on a workstation: the
    // hospital is copied for it, never opened by the bench (a connection of the bench's would
    // add its page cache and mapped pages to the program's memory).
    bench::LargeHospital hospital{bench::SizeFromEnvironment(), bench::LargeHospital::Opening::CopyOnly};
    foundation::SetProgramFolder(hospital.ProgramFolder());
    bench::CountingMsgBox boxes;
    ui::SetMsgBoxHandler(&boxes);
    malloc_trim(0); // what the copy held is no part of the program
    app::RegisterProgramParts(hospital.ProgramFolder());
    const int boxesBefore = boxes.count;
    Clock::time_point accepted{};
    ScriptLogIn(accepted);
    auto window = std::make_unique<shell::mdiERMenu>();
    if (window->Load() != shell::mdiERMenu::LoadResult::Running) {
        std::fprintf(stderr, "start-up did not reach the running state\n");
        return 2;
    }
    window->show();
    window->Polls().Timer1_Timer(); // the start timer's one tick, fired by hand
    QApplication::processEvents();
    const double seconds = Seconds(accepted, Clock::now());
    const double rss = StatusBytes("VmRSS");
    int rows = -1;
    if (auto* list = window->PatientList())
        rows = list->findChild<ui::FlexGrid*>(QStringLiteral("mshflexList"))->Rows() - 1;
    std::printf("log-in %.9f %d %.0f %d\n", seconds, rows, rss, boxes.count - boxesBefore);
    std::fflush(stdout);
    window->close();
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}

// Start-up is measured in fresh processes, as a nurse meets it: caches cold, nothing of an
// earlier log-in kept. Each run starts this bench again as one log-in process; the lines are
// the medians of the processes.
void BM_StartupToPatientList(benchmark::State& state)
{
    TheWorld(); // the template exists before the processes copy it
    std::vector<double> seconds;
    std::vector<double> resident;
    int listRows = -1;
    int boxes = 0;
    const QString censusTime = QString::number(QDateTime::currentMSecsSinceEpoch());
    for (auto _ : state) {
        QProcess process;
        process.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kLogInChild), censusTime});
        const bool finished = process.waitForFinished(10 * 60 * 1000);
        const QByteArray out = process.readAllStandardOutput();
        if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            throw std::runtime_error("a log-in process failed: " +
                                     process.readAllStandardError().trimmed().toStdString());
        QList<QByteArray> fields;
        for (const QByteArray& line : out.split('\n'))
            if (line.startsWith("log-in "))
                fields = line.split(' ');
        if (fields.size() != 5)
            throw std::runtime_error("a log-in process said no time: " + out.toStdString());
        const int rows = fields[2].toInt();
        // Every log-in shows the same census, and the census is not empty.
        bench::CheckSizeAtLeast(QStringLiteral("log-in to patient list, rows shown"), rows, 1);
        if (listRows >= 0)
            bench::CheckSize(
                QStringLiteral("log-in to patient list, rows shown against the first process's"), rows, listRows);
        listRows = rows;
        seconds.push_back(fields[1].toDouble());
        resident.push_back(fields[3].toDouble());
        boxes += fields[4].toInt();
    }
    bench::CheckSize(QStringLiteral("log-in to patient list, error boxes"), boxes, 0);
    const double spread = bench::Spread(seconds);
    const double rssSpread = bench::Spread(resident);
    const double median = bench::Median(seconds);
    const double rss = bench::Median(resident);
    state.counters["median_ms"] = median * 1e3;
    state.counters["list_rows"] = listRows;
    state.counters["rss_list_shown_MB"] = rss / (1024 * 1024);
    const auto processes = static_cast<long long>(seconds.size());
    bench::Results().Set(
        {bench::Kind::Named,
         QStringLiteral("log-in to patient list (%1 rows), median of %2 fresh processes").arg(listRows).arg(processes),
         bench::MillisWithSpread(median, spread),
         {},
         bench::Below(kLogInTargetSeconds),
         median < kLogInTargetSeconds,
         {},
         false});
    bench::Results().Set({bench::Kind::Named,
                          QStringLiteral("resident memory, list shown, median of %1 fresh processes").arg(processes),
                          bench::MegabytesWithSpread(rss, rssSpread),
                          {},
                          QStringLiteral("< 80 MB"),
                          rss < kMemoryTargetBytes,
                          {},
                          false});
}
BENCHMARK(BM_StartupToPatientList)->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(kLogInProcesses))->UseRealTime();

// ---- the patient list ------------------------------------------------------------------------

// Turns a setting of the nursing setup on for the life of the object.
class NursingSetting
{
public:
    NursingSetting(const QString& key, bool on)
        : m_key(key)
        , m_on(on)
    {
        if (!m_on)
            return;
        foundation::Db().execute(
            QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, '1', '1')"), {m_key});
        foundation::Parameters().LoadParameters();
    }
    ~NursingSetting()
    {
        if (!m_on)
            return;
        foundation::Db().execute(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = ?"), {m_key});
        foundation::Parameters().LoadParameters();
    }
    NursingSetting(const NursingSetting&) = delete;
    NursingSetting& operator=(const NursingSetting&) = delete;

private:
    QString m_key;
    bool m_on;
};

enum ListCase
{
    OutPatients,
    InPatients,
    OutPatientsWithCovidColours,
};

// Each load runs as the Search button runs it; the baseline is the statements that load ran.
void PatientListLoad(benchmark::State& state, ListCase which, const QString& variant = {})
{
    World& world = TheWorld();
    const bool inPatients = which == InPatients;
    const NursingSetting covid(QStringLiteral("NURSEShowCovidPatients"), which == OutPatientsWithCovidColours);
    const std::unique_ptr<bench::RawSqlite> rawSide = OpenRaw();
    bench::RawSqlite& raw = *rawSide;
    bench::PlainFill rawFill;

    const int boxesBefore = world.boxes.count;
    auto list = std::make_unique<registration::frmSearch>(); // its load runs the list once
    if (inPatients)
        list->findChild<QRadioButton*>(QStringLiteral("optPatientType_0"))->setChecked(true);
    auto* grid = list->findChild<ui::FlexGrid*>(QStringLiteral("mshflexList"));
    const std::vector<bench::Statement> statements = bench::CaptureStatements([&list] { list->cmdSearch_Click(); });
    int rawRows = 0;
    const bench::Paired times = bench::RunPaired(
        state,
        [&list] { list->cmdSearch_Click(); },
        [&] { rawRows = bench::RunAndFill(raw, statements, rawFill, 12, 13).filled; });
    const int rows = grid->Rows() - 1;
    // The list shows the rows its statements read, the same statements every Search, and no box.
    bench::CheckSize(QStringLiteral("patient list load, rows shown against rows read"), rows, rawRows);
    bench::CheckRepeats(
        QStringLiteral("patient list load"), [&list] { list->cmdSearch_Click(); }, statements);
    bench::CheckSize(QStringLiteral("patient list load, error boxes"), world.boxes.count - boxesBefore, 0);
    list.reset();

    state.counters["rows"] = rows;
    state.counters["raw_rows"] = rawRows;
    state.counters["statements"] = static_cast<double>(statements.size());
    state.counters["error_boxes"] = world.boxes.count - boxesBefore;
    const QString kind = which == InPatients ? QStringLiteral("in-patients")
                         : which == OutPatients ? QStringLiteral("ER/out-patients")
                                                : QStringLiteral("ER/out-patients, COVID colours");
    bench::Results().Set({bench::Kind::DataLoad,
                          QStringLiteral("patient list load, %1 (%2 rows, %3 statements)%4")
                              .arg(kind)
                              .arg(rows)
                              .arg(statements.size())
                              .arg(variant),
                          bench::MillisWithSpread(times.seconds, times.spread),
                          bench::Ratio(times.Ratio()),
                          {},
                          false,
                          QStringLiteral("<= 2 x raw + fill"),
                          times.Ratio() <= kListTargetRatio});
}

void BM_PatientListOutPatients(benchmark::State& state)
{
    PatientListLoad(state, OutPatients);
}
BENCHMARK(BM_PatientListOutPatients)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(bench::Runs(30));

void BM_PatientListInPatients(benchmark::State& state)
{
    PatientListLoad(state, InPatients);
}
BENCHMARK(BM_PatientListInPatients)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(bench::Runs(30));

void BM_PatientListCovidColours(benchmark::State& state)
{
    PatientListLoad(state, OutPatientsWithCovidColours);
}
BENCHMARK(BM_PatientListCovidColours)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(bench::Runs(30));

// The measurement behind the page cache: the list under SQLite's defaults and under larger
// caches and mappings, each after the system's file cache is the same (the files are warm).
void BM_PatientListPageCache(benchmark::State& state)
{
    const int cacheKiB = static_cast<int>(state.range(0));
    SetPageCache(cacheKiB, state.range(1));
    PatientListLoad(state,
                    OutPatients,
                    QStringLiteral(", cache %1, mmap %2 MB")
                        .arg(cacheKiB ? QStringLiteral("%1 MB").arg(cacheKiB / 1024) : QStringLiteral("default 2 MB"))
                        .arg(state.range(1)));
    SetPageCache(db::kEmbeddedCacheKiB, db::kEmbeddedMapBytes / (1024 * 1024)); // as opened
}
BENCHMARK(BM_PatientListPageCache)
    ->Args({0, 0})
    ->Args({16 * 1024, 0})
    ->Args({0, 256})
    ->Args({16 * 1024, 256})
    ->Args({64 * 1024, 1024})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(bench::Runs(30));

// ---- the alert polls -------------------------------------------------------------------------

struct Poll
{
    const char* name;
    const char* procedure;
    QVariantList args;
};

const std::vector<Poll>& Polls()
{
    static const std::vector<Poll> polls{
        {"total ER count", "Patient_Data..GetTotalERCount", {}},
        {"discharge notice count", "PATIENT_DATA..spER_LoadDischargeNoticeCount", {}},
        {"panic lab results", "Station..GetLBAbnormalResult", {}},
        {"results to print", "Station..sp_Nurse_Get_ResultsAutoPrint", {QStringLiteral("ER")}},
        {"discharge instructions",
         "STATION..sp_Nurse_Get_Patient_ForDischargeInstructions_MedicationSheet",
         {QStringLiteral("ER")}},
        {"OPD transfers", "Station..sp_Nurse_Get_Patient_ForERAdmissionFromOPD", {}},
        {"due for discharge", "Patient_Data..sp_Get_ER_PatientList_For_Dcr", {}},
    };
    return polls;
}

void BM_Poll(benchmark::State& state)
{
    World& world = TheWorld();
    const Poll& poll = Polls().at(static_cast<std::size_t>(state.range(0)));
    state.SetLabel(poll.name);
    const std::unique_ptr<bench::RawSqlite> rawSide = OpenRaw();
    bench::RawSqlite& raw = *rawSide;
    const QString procedure = QString::fromLatin1(poll.procedure);
    const int boxesBefore = world.boxes.count;
    int rows = 0;
    int rawRows = 0;
    // As the main window polls: open the record set, test for a row, read the first field.
    const auto call = [&] {
        const db::Recordset rs = foundation::Db().callProc(procedure, poll.args);
        if (!(rs.Bof() && rs.Eof()))
            benchmark::DoNotOptimize(rs.Value(0));
        rows = rs.RecordCount();
    };
    const std::vector<bench::Statement> statements = bench::CaptureStatements(call);
    if (qEnvironmentVariableIsSet("ER_BENCH_SHOW_STATEMENTS")) {
        for (const bench::Statement& statement : statements)
            std::printf("%s\n", statement.sql.constData());
    }
    const bench::Paired times = bench::RunPaired(state, call, [&] { rawRows = raw.Run(statements); });
    // A count answers one row for any number of rows counted.
    if (!(statements.size() == 1 && rows == 1))
        bench::CheckSize(
            QStringLiteral("poll: %1, rows against rows read").arg(QString::fromLatin1(poll.name)), rows, rawRows);
    bench::CheckRepeats(QStringLiteral("poll: %1").arg(QString::fromLatin1(poll.name)), call, statements);
    state.counters["rows"] = rows;
    state.counters["raw_rows"] = rawRows;
    state.counters["statements"] = static_cast<double>(statements.size());
    state.counters["error_boxes"] = world.boxes.count - boxesBefore;
    bench::Results().Set(bench::PairedLine(bench::Kind::Poll,
                                           QStringLiteral("poll: %1 (%2 rows, %3 statements)")
                                               .arg(QString::fromLatin1(poll.name))
                                               .arg(rows)
                                               .arg(statements.size()),
                                           times,
                                           kPollTargetSeconds,
                                           kPollTargetRatio));
}
BENCHMARK(BM_Poll)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(bench::Runs(200));

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("TZ")) // as the program does
        qputenv("TZ", ":/etc/localtime");
    QApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], kLogInChild) == 0)
        return LogInProcess(QDateTime::fromMSecsSinceEpoch(QByteArray(argv[2]).toLongLong()));
    return bench::RunAll(argc, argv, [] {
        try {
            const World& world = TheWorld();
            std::printf("Hospital in %s: %s in %.1f s\n",
                        qPrintable(world.hospital.ProgramFolder()),
                        world.hospital.Generated() ? "generated" : "reused",
                        world.hospital.GenerationSeconds());
            return true;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "Cannot make the hospital: %s\n", e.what());
            return false;
        }
    });
}
