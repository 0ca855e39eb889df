// The main window on a hospital of 100 000 patients: start-up from the accepted log-in to the
// patient list on screen (and the memory it then holds), the patient list's load, and each
// alert poll of the main window, every one against the raw SQLite work for the same rows.

#include "BenchSupport.h"
#include "LargeHospital.h"
#include "app/ProgramParts.h"
#include "components/clsCodeSearch.h"
#include "components/clsCurrentuser.h"
#include "db/Connection.h"
#include "foundation/Globals.h"
#include "foundation/LoadHospitalSettings.h"
#include "foundation/clsParameters.h"
#include "registration/PatientListQuery.h"
#include "registration/frmSearch.h"
#include "shell/ShellGlobals.h"
#include "shell/StartupRules.h"
#include "shell/AlertPolls.h"
#include "shell/mdiERMenu.h"
#include "ui/FlexGrid.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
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
constexpr double kListTargetRatio = 2.0;
constexpr double kMemoryTargetBytes = 150.0 * 1024 * 1024;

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
    }

    void Install()
    {
        foundation::SetSharedConnection(&hospital.Conn());
        foundation::LoadHospitalSettings();
        foundation::Parameters().LoadParameters();
    }

    bench::LargeHospital hospital;
    bench::CountingMsgBox boxes;
};

World& TheWorld()
{
    static World world;
    return world;
}

// The census cut-off the stand-ins apply: open visits and those discharged since yesterday.
QByteArray CensusCutOff()
{
    return db::EmbeddedNow().addDays(-1).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
}

bench::RawSqlite OpenRaw()
{
    return bench::RawSqlite(TheWorld().hospital.DataFolder(),
                            {QStringLiteral("PATIENT_DATA"), QStringLiteral("PASSWORD"), QStringLiteral("LABORATORY")});
}

// ---- start-up --------------------------------------------------------------------------------

// The program's parts, with the current user reading its settings from the hospital's program
// folder.
void RegisterProgramParts()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    app::RegisterProgramParts(TheWorld().hospital.ProgramFolder());
}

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

void BM_StartupToPatientList(benchmark::State& state)
{
    World& world = TheWorld();
    RegisterProgramParts();
    const double rssBefore = StatusBytes("VmRSS");
    const int boxesBefore = world.boxes.count;
    std::vector<double> runs;
    double rssShown = 0;
    int listRows = 0;
    bool failed = false;
    for (auto _ : state) {
        Clock::time_point accepted{};
        ScriptLogIn(accepted);
        auto window = std::make_unique<shell::mdiERMenu>();
        if (window->Load() != shell::mdiERMenu::LoadResult::Running) {
            failed = true;
            state.SkipWithError("start-up did not reach the running state");
            break;
        }
        window->show();
        window->Polls().Timer1_Timer(); // the start timer's one tick, fired by hand
        QApplication::processEvents();
        runs.push_back(Seconds(accepted, Clock::now()));
        if (runs.size() == 1)
            rssShown = StatusBytes("VmRSS");
        if (auto* list = window->PatientList())
            listRows = list->findChild<ui::FlexGrid*>(QStringLiteral("mshflexList"))->Rows() - 1;

        window->close();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shell::ResetShellGlobals();
    }
    ui::SetModalHook([](QDialog*) { return int(QDialog::Accepted); });
    world.Install();
    if (failed || runs.size() < 2)
        return;

    // The first start-up meets cold caches (fonts, statements, pages); the others are warm.
    const double first = runs.front();
    const double warm = bench::Median(std::vector<double>(runs.begin() + 1, runs.end()));
    state.counters["first_ms"] = first * 1e3;
    state.counters["warm_median_ms"] = warm * 1e3;
    state.counters["list_rows"] = listRows;
    state.counters["rss_before_MB"] = rssBefore / (1024 * 1024);
    state.counters["rss_list_shown_MB"] = rssShown / (1024 * 1024);
    state.counters["rss_peak_MB"] = StatusBytes("VmHWM") / (1024 * 1024);
    state.counters["error_boxes"] = world.boxes.count - boxesBefore;
    bench::Results().Set({QStringLiteral("start-up to patient list (first)"), bench::Millis(first), {}, {}, true});
    bench::Results().Set({QStringLiteral("start-up to patient list (warm)"), bench::Millis(warm), {}, {}, true});
    bench::Results().Set({QStringLiteral("resident memory, list shown"),
                          bench::Megabytes(rssShown),
                          {},
                          QStringLiteral("< 150 MB"),
                          rssShown < kMemoryTargetBytes});
}
BENCHMARK(BM_StartupToPatientList)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// ---- the patient list ------------------------------------------------------------------------

// The census statement of the list's stand-in, straight on SQLite.
QByteArray RawCensus(bool inPatients)
{
    return QByteArray(
               "SELECT V.HospNum, V.IDNum, V.AdmDate, V.DcrDate, V.BillingDate, V.UserID, V.RoomID, "
               "M.LastName, M.FirstName, M.MiddleName, P2.OkeyER, P2.CashBasisRemarks, "
               "U.LastName AS UserLastName, U.FirstName AS UserFirstName, "
               "CASE WHEN EXISTS (SELECT 1 FROM main.tbNurseDischargeNotice N WHERE N.IDNUM = V.IDNum "
               "AND N.ClearDate IS NOT NULL AND (N.RECORDSTATUS IS NULL OR N.RECORDSTATUS <> 'R')) "
               "THEN 1 ELSE 0 END AS Cleared, "
               "CASE WHEN EXISTS (SELECT 1 FROM main.tbNurseCommunicationFile R WHERE R.IDNum = V.IDNum "
               "AND COALESCE(TRIM(R.RecordStatus), '') = '') THEN 1 ELSE 0 END AS Pending "
               "FROM PATIENT_DATA.") +
           (inPatients ? "tbPatient" : "tbOutPatient") +
           " V "
           "LEFT OUTER JOIN PATIENT_DATA.tbMaster M ON M.HospNum = V.HospNum "
           "LEFT OUTER JOIN PATIENT_DATA.tbPatient2 P2 ON P2.IDNum = V.IDNum "
           "LEFT OUTER JOIN PASSWORD.tbPasswordMain U ON U.EmployeeID = V.UserID "
           "WHERE (V.DcrDate IS NULL OR V.DcrDate >= ?) " +
           (inPatients ? "" : "AND (V.RecordStatus IS NULL OR V.RecordStatus <> 'R') ") +
           "ORDER BY M.LastName, M.FirstName, V.AdmDate";
}

QString Column(sqlite3_stmt* statement, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, i)),
                             sqlite3_column_bytes(statement, i));
}

// The least a list can do: the raw rows into a grid of the list's 13 columns, as text.
int RawQueryAndFill(bench::RawSqlite& raw, const char* sql, ui::FlexGrid& grid)
{
    QVector<QStringList> rows;
    raw.ForEachRow(sql, {CensusCutOff()}, [&rows](sqlite3_stmt* s) {
        rows.append({Column(s, 0),
                     Column(s, 1),
                     Column(s, 7) + QStringLiteral(", ") + Column(s, 8) + u' ' + Column(s, 9),
                     Column(s, 2),
                     Column(s, 3),
                     Column(s, 4),
                     Column(s, 10),
                     Column(s, 11),
                     Column(s, 6),
                     Column(s, 14),
                     Column(s, 12) + QStringLiteral(", ") + Column(s, 13),
                     Column(s, 15)});
    });
    grid.SetRedraw(false);
    grid.SetRows(2);
    grid.SetCols(13);
    grid.SetRows(static_cast<int>(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < 12; ++c)
            grid.SetTextMatrix(r + 1, c + 1, rows.at(r).at(c));
    }
    grid.SetRedraw(true);
    return static_cast<int>(rows.size());
}

void PatientListLoad(benchmark::State& state, bool inPatients)
{
    World& world = TheWorld();
    bench::RawSqlite raw = OpenRaw();
    ui::FlexGrid rawGrid;
    const QByteArray sql = RawCensus(inPatients);
    int rawRows = RawQueryAndFill(raw, sql.constData(), rawGrid); // warms the caches as the list's first load does

    // Where the time goes: the query alone, and the list's procedure alone.
    const double rawQuerySeconds =
        bench::SecondsPerCall(5, [&] { benchmark::DoNotOptimize(raw.Read(sql.constData(), {CensusCutOff()}).rows); });
    registration::PatientListFilter filter;
    filter.inPatients = inPatients;
    const double procedureSeconds = bench::SecondsPerCall(5, [&filter] {
        benchmark::DoNotOptimize(registration::QueryPatientList(foundation::Db(), filter).RecordCount());
    });

    const int boxesBefore = world.boxes.count;
    auto list = std::make_unique<registration::frmSearch>(); // its load runs the list once
    if (inPatients)
        list->findChild<QRadioButton*>(QStringLiteral("optPatientType_0"))->setChecked(true);
    auto* grid = list->findChild<ui::FlexGrid*>(QStringLiteral("mshflexList"));
    const bench::Paired times = bench::RunPaired(
        state, [&list] { list->cmdSearch_Click(); }, [&] { rawRows = RawQueryAndFill(raw, sql.constData(), rawGrid); });
    const int rows = grid->Rows() - 1;
    list.reset();

    state.counters["rows"] = rows;
    state.counters["raw_rows"] = rawRows;
    state.counters["raw_query_us"] = rawQuerySeconds * 1e6;
    state.counters["procedure_us"] = procedureSeconds * 1e6;
    state.counters["error_boxes"] = world.boxes.count - boxesBefore;
    const QString kind = inPatients ? QStringLiteral("in-patients") : QStringLiteral("ER/out-patients");
    bench::Results().Set({QStringLiteral("patient list load, %1 (%2 rows)").arg(kind).arg(rows),
                          bench::Millis(times.seconds),
                          bench::Ratio(times.Ratio()),
                          QStringLiteral("<= 2 x raw + fill"),
                          times.Ratio() <= kListTargetRatio && rows == rawRows});
}

void BM_PatientListOutPatients(benchmark::State& state)
{
    PatientListLoad(state, false);
}
BENCHMARK(BM_PatientListOutPatients)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

void BM_PatientListInPatients(benchmark::State& state)
{
    PatientListLoad(state, true);
}
BENCHMARK(BM_PatientListInPatients)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// ---- the alert polls -------------------------------------------------------------------------

struct Poll
{
    const char* name;
    const char* procedure;
    QVariantList args;
    // The same rows straight from SQLite, with the values `bind` names.
    const char* rawSql;
    enum Bind
    {
        None,
        CensusCutOff,
        Today,
        Station
    } bind;
};

const char* const kRawDueForDischarge =
    "SELECT COUNT(*) FROM PATIENT_DATA.tbOutPatient V WHERE (V.DcrDate IS NULL OR V.DcrDate >= ?) "
    "AND (V.RecordStatus IS NULL OR V.RecordStatus <> 'R') AND V.DcrDate IS NULL AND EXISTS (SELECT 1 FROM "
    "main.tbNurseDischargeNotice SDO WHERE SDO.IDNUM = V.IDNum AND SDO.RECORDSTATUS IN ('F', 'P'))";

const char* const kRawDischargeInstructions =
    "SELECT V.IDNum, V.HospNum, M.LastName, M.FirstName, M.MiddleName, V.DcrDate, "
    "(SELECT MAX(N.Noticedate) FROM main.tbNurseDischargeNotice N WHERE N.IDNUM = V.IDNum "
    "AND N.RECORDSTATUS IN ('F', 'P')) AS Noticedate, V.AdmDate, V.RoomID, V.UserID "
    "FROM PATIENT_DATA.tbOutPatient V LEFT OUTER JOIN PATIENT_DATA.tbMaster M ON M.HospNum = V.HospNum "
    "WHERE (V.RecordStatus IS NULL OR V.RecordStatus <> 'R') AND ((V.DcrDate IS NULL AND EXISTS (SELECT 1 FROM "
    "main.tbNurseDischargeNotice SDO WHERE SDO.IDNUM = V.IDNum AND SDO.RECORDSTATUS IN ('F', 'P'))) "
    "OR (V.DcrDate >= ? AND V.DcrDate < ?)) AND NOT EXISTS (SELECT 1 FROM main.tbNurseDischargeInstructions S "
    "WHERE S.IDNum = V.IDNum) "
    "ORDER BY CASE WHEN V.DcrDate IS NULL THEN 0 ELSE 1 END, M.LastName, M.FirstName, V.IDNum";

const std::vector<Poll>& Polls()
{
    static const std::vector<Poll> polls{
        {"total ER count",
         "Patient_Data..GetTotalERCount",
         {},
         "SELECT COUNT(*) FROM PATIENT_DATA.tbOutPatient V WHERE (V.DcrDate IS NULL OR V.DcrDate >= ?) "
         "AND (V.RecordStatus IS NULL OR V.RecordStatus <> 'R')",
         Poll::CensusCutOff},
        {"discharge notice count",
         "PATIENT_DATA..spER_LoadDischargeNoticeCount",
         {},
         "SELECT COUNT(*) FROM main.tbNurseDischargeNotice N WHERE N.ClearDate IS NULL "
         "AND N.RECORDSTATUS IN ('F', 'P')",
         Poll::None},
        {"panic lab results",
         "Station..GetLBAbnormalResult",
         {},
         "SELECT R.HospNum, R.IDNum, M.LastName, M.FirstName, M.MiddleName, R.ReferenceNum, R.Exam, R.PanicValue, "
         "R.Result, R.Unit, R.Resultdate, R.RequestNum FROM LABORATORY.tbLabResults R "
         "LEFT OUTER JOIN PATIENT_DATA.tbMaster M ON M.HospNum = R.HospNum "
         "WHERE R.IsPanic = 1 AND R.ERPanicPrintDate IS NULL AND R.StationID = ? "
         "AND R.VerifiedDate IS NOT NULL AND COALESCE(R.RecordStatus, '') <> 'R' ORDER BY R.Resultdate, R.ResultID",
         Poll::Station},
        {"results to print",
         "Station..sp_Nurse_Get_ResultsAutoPrint",
         {QStringLiteral("ER")},
         "SELECT R.RequestNum, R.RevenueID, R.IDNum FROM main.tbNurseVerifiedResults R "
         "WHERE R.StationID = ? AND R.PrintDate IS NULL AND R.RevenueID IN ('LB', 'XR', 'CT', 'US') "
         "ORDER BY R.RevenueID, R.TransDate, R.RequestNum",
         Poll::Station},
        {"discharge instructions",
         "STATION..sp_Nurse_Get_Patient_ForDischargeInstructions_MedicationSheet",
         {QStringLiteral("ER")},
         kRawDischargeInstructions,
         Poll::Today},
        {"OPD transfers",
         "Station..sp_Nurse_Get_Patient_ForERAdmissionFromOPD",
         {},
         "SELECT T.TransferID, T.HospNum, T.OPDIDNum, M.LastName, M.FirstName, M.MiddleName, T.TransferDate, "
         "T.ReferringDoctor, T.Reason, T.SentBy FROM main.tbTransferfromOPDtoER T "
         "LEFT OUTER JOIN PATIENT_DATA.tbMaster M ON M.HospNum = T.HospNum "
         "WHERE T.Status IS NULL ORDER BY T.TransferDate, T.TransferID",
         Poll::None},
        {"due for discharge",
         "Patient_Data..sp_Get_ER_PatientList_For_Dcr",
         {},
         kRawDueForDischarge,
         Poll::CensusCutOff},
    };
    return polls;
}

std::vector<QByteArray> RawParams(Poll::Bind bind)
{
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    const QDate today = db::EmbeddedNow().date();
    switch (bind) {
    case Poll::CensusCutOff:
        return {CensusCutOff()};
    case Poll::Today:
        return {QDateTime(today, QTime(0, 0)).toString(format).toUtf8(),
                QDateTime(today.addDays(1), QTime(0, 0)).toString(format).toUtf8()};
    case Poll::Station:
        return {QByteArrayLiteral("ER")};
    case Poll::None:
        break;
    }
    return {};
}

void BM_Poll(benchmark::State& state)
{
    World& world = TheWorld();
    const Poll& poll = Polls().at(static_cast<std::size_t>(state.range(0)));
    state.SetLabel(poll.name);
    bench::RawSqlite raw = OpenRaw();
    const std::vector<QByteArray> params = RawParams(poll.bind);
    const QString procedure = QString::fromLatin1(poll.procedure);
    const int boxesBefore = world.boxes.count;
    int rows = 0;
    int rawRows = 0;
    // As the main window polls: open the record set, test for a row, read the first field.
    const bench::Paired times = bench::RunPaired(
        state,
        [&] {
            const db::Recordset rs = foundation::Db().callProc(procedure, poll.args);
            if (!(rs.Bof() && rs.Eof()))
                benchmark::DoNotOptimize(rs.Value(0));
            rows = rs.RecordCount();
        },
        [&] { rawRows = raw.Read(poll.rawSql, params).rows; });
    state.counters["rows"] = rows;
    state.counters["raw_rows"] = rawRows;
    state.counters["error_boxes"] = world.boxes.count - boxesBefore;
    bench::Results().Set({QStringLiteral("poll: %1 (%2 rows)").arg(QString::fromLatin1(poll.name)).arg(rows),
                          bench::Millis(times.seconds),
                          bench::Ratio(times.Ratio()),
                          QStringLiteral("< 2 ms"),
                          times.seconds < kPollTargetSeconds && rows == rawRows});
}
BENCHMARK(BM_Poll)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("TZ")) // as the program does
        qputenv("TZ", ":/etc/localtime");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    try {
        const World& world = TheWorld();
        std::printf("Hospital in %s: %s in %.1f s\n",
                    qPrintable(world.hospital.ProgramFolder()),
                    world.hospital.Generated() ? "generated" : "reused",
                    world.hospital.GenerationSeconds());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Cannot make the hospital: %s\n", e.what());
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::Results().Print();
    return 0;
}
