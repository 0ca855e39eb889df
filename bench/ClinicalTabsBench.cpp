// The chart's clinical tabs on a hospital of 100 000 patients: loading the vital-signs tab of a
// visit with 500 readings and the nurses' notes tab with 300 notes, and storing a full-size
// trauma diagram view, each against the raw SQLite work of the statements it ran (and, for a
// tab, a plain model-backed fill of the rows it lists).

#include "BenchSupport.h"
#include "HospitalProgram.h"
#include "LargeHospital.h"

#include "chart/ChartWindows.h"
#include "chart/clinical/NursesNotesTab.h"
#include "chart/clinical/VitalSignsTab.h"
#include "chart/frmFinal.h"
#include "chart/clinical/trauma/BodyOutlines.h"
#include "chart/clinical/trauma/TraumaPictures.h"
#include "components/PatientSearch.h"
#include "db/Connection.h"
#include "db/Dialect.h"
#include "foundation/CurrentPatient.h"
#include "foundation/Globals.h"
#include "foundation/LoadHospitalSettings.h"
#include "foundation/clsParameters.h"
#include "shell/ShellGlobals.h"
#include "suite/components/NurseRequestComponent.h"
#include "suite/components/PatientSearchComponent.h"
#include "suite/db/Procedures.h"

#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>

#include <memory>
#include <stdexcept>

namespace {

constexpr int kReadings = 500;
constexpr int kNotes = 300;
constexpr int kIterations = 30;
constexpr double kTabSeconds = 0.060;
constexpr double kStoreSeconds = 0.050;

struct World
{
    World()
    {
        bench::UseHospital(hospital);
        ui::SetMsgBoxHandler(&boxes);
        ui::SetModalHook([](QDialog*) { return int(QDialog::Accepted); });
        search = suite::CreatePatientSearchComponent();
        auto* s = dynamic_cast<components::clsPatientSearch*>(search.get());
        s->InitConnection(hospital.Conn(), QString());
        components::SetPatientSearch(s);
        shell::Siblings().NurseRequests = suite::CreateNurseRequestComponent();
        foundation::SetLoggedInEmployee(QStringLiteral("N1001"), QStringLiteral("REYES, ANA"));
        chart::RegisterWindows();
        Fill();
        chart = std::make_unique<chart::frmFinal>();
        chart->ShowPatient(hospNum, idNum);
        chart->Timer1_Timer();
        foundation::G().NursingEditDeleteVitalSigns = true;
    }

    // The first ER patient on the census, given 500 readings and 300 notes (once per hospital).
    void Fill()
    {
        db::Connection& conn = hospital.Conn();
        const db::Recordset open = conn.open(QStringLiteral("SELECT IDNum, HospNum FROM PATIENT_DATA..tbOutPatient "
                                                            "WHERE DcrDate IS NULL AND VisitType = 'E' ORDER BY IDNum"));
        if (open.Eof())
            throw std::runtime_error("no ER patient on the census");
        idNum = open.Text(QStringLiteral("IDNum"));
        hospNum = open.Text(QStringLiteral("HospNum"));
        const QDateTime at = QDateTime::currentDateTime().addDays(-2);
        db::TransactionGuard tx(conn);
        const int readings = conn.open(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseVitalSigns WHERE IDNUM = ?"),
                                       {idNum})
                                 .Value(0)
                                 .toInt();
        for (int i = readings; i < kReadings; ++i)
            conn.execute(QStringLiteral("INSERT INTO STATION..tbNurseVitalSigns (IDNUM, TRANSDATE, BP, TEMPERATURE, "
                                        "PULSERATE, RESPRATE, NInitial, O2Sat, Protocol, ProcItemID, Status) VALUES "
                                        "(?, ?, '120/80', '37.0', '80', '20', ?, '98', 'Every 15 minutes', '5', 'DONE')"),
                         {idNum, at.addSecs(i * 300), i % 2 ? QStringLiteral("N1001") : QStringLiteral("N1002")});
        const int notes =
            conn.open(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseNotes WHERE IDNum = ?"), {idNum}).Value(0).toInt();
        for (int i = notes; i < kNotes; ++i)
            conn.execute(QStringLiteral("INSERT INTO STATION..tbNurseNotes (IDNum, Transdate, Dayshift, Notes, UserID, "
                                        "StationID) VALUES (?, ?, '6AM-6PM', ?, ?, 'ER')"),
                         {idNum, at.addSecs(i * 500), QStringLiteral("Patient resting comfortably. ").repeated(8),
                          i % 2 ? QStringLiteral("N1001") : QStringLiteral("N1002")});
        tx.Commit();
    }

    bench::LargeHospital hospital{bench::SizeFromEnvironment()};
    bench::CountingMsgBox boxes;
    std::unique_ptr<components::SiblingComponent> search;
    QString idNum;
    QString hospNum;
    std::unique_ptr<chart::frmFinal> chart;

    // The world is a static, destroyed after main has ended the application: a window cannot
    // be taken down without it, and the process ends anyway.
    ~World()
    {
        if (!QCoreApplication::instance())
            (void)chart.release();
    }
};

World& TheWorld()
{
    static World world;
    return world;
}

void Report(benchmark::State& state,
            bench::Kind kind,
            const QString& what,
            const bench::Paired& times,
            int statements,
            int rawRows,
            int errors,
            double target)
{
    state.counters["statements"] = statements;
    state.counters["raw_rows"] = rawRows;
    state.counters["error_boxes"] = errors;
    bench::Results().Set(bench::PairedLine(kind, what, times, target));
}

// A tab's load against its statements run raw and a plain model-backed fill of each list they
// read (the notes tab's shifts fill its shift boxes), and `showBoxes`, what the tab shows besides
// its lists filled by the plainest means; a save against its statements replayed raw, in the
// transaction the save opened and committed (caught with its BEGIN and COMMIT).
void Measure(benchmark::State& state,
             bench::Kind kind,
             const QString& what,
             const std::function<void()>& run,
             int setUpRows,
             double target,
             const std::function<void()>& showBoxes = {})
{
    World& world = TheWorld();
    // Writable: the trauma store's raw side runs its writes too.
    bench::RawSqlite raw(world.hospital.DataFolder(), db::AttachedDatabases(), true);
    std::vector<std::unique_ptr<bench::PlainFill>> fills;
    const int boxesBefore = world.boxes.count;
    // Caught on the second run: what every timed run does (a store's first run inserts where
    // the later ones update).
    run();
    const std::vector<bench::Statement> statements = bench::CaptureStatements(run);
    int rawRows = 0;
    const auto rawSide = [&] {
        if (kind != bench::Kind::DataLoad) {
            rawRows = raw.Run(statements);
            return;
        }
        rawRows = bench::ShowLists(bench::RunForLists(raw, statements), fills, bench::Lists::Apart);
        if (showBoxes)
            showBoxes();
    };
    const bench::Paired times = bench::RunPaired(state, run, rawSide);
    bench::CheckSizeAtLeast(
        what + (kind == bench::Kind::DataLoad ? QStringLiteral(", rows listed") : QStringLiteral(", rows read")),
        rawRows,
        setUpRows);
    bench::CheckRepeats(what, run, statements);
    Report(state,
           kind,
           what,
           times,
           static_cast<int>(statements.size()),
           rawRows,
           world.boxes.count - boxesBefore,
           target);
}

void BM_VitalSignsTab(benchmark::State& state)
{
    Measure(
        state,
        bench::Kind::DataLoad,
        QStringLiteral("vital-signs tab, %1 readings").arg(kReadings),
        [] { TheWorld().chart->vitalSigns()->Get_VitalSigns(); },
        kReadings,
        kTabSeconds);
}
BENCHMARK(BM_VitalSignsTab)->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(kIterations));

// Besides its list the tab shows the first note in the box below it: the raw side puts the same
// text in a plain text box, the floor of any program that shows a note.
void BM_NursesNotesTab(benchmark::State& state)
{
    chart::NursesNotesTab& notes = *TheWorld().chart->nursesNotes();
    const auto load = [&notes] {
        notes.Get_NurseShifts();
        notes.Get_NursesNotes();
    };
    load();
    const QString shown = notes.txtPrevNotes->toPlainText();
    if (shown.isEmpty())
        throw std::runtime_error("the notes tab showed no note below its list");
    QPlainTextEdit box;
    Measure(
        state,
        bench::Kind::DataLoad,
        QStringLiteral("nurses' notes tab, %1 notes").arg(kNotes),
        load,
        kNotes,
        kTabSeconds,
        [&box, &shown] { box.setPlainText(shown); });
}
BENCHMARK(BM_NursesNotesTab)->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(kIterations));

void BM_StoreDiagramView(benchmark::State& state)
{
    const QImage view = chart::OutlinePicture(chart::Outline::MenFront);
    Measure(
        state,
        bench::Kind::Save,
        QStringLiteral("trauma diagram view store, 800 x 550"),
        [&view] {
            World& w = TheWorld();
            chart::StoreViewPicture({w.idNum, w.hospNum, false}, chart::FrontBackView, view);
        },
        0,
        kStoreSeconds);
}
BENCHMARK(BM_StoreDiagramView)->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(kIterations));

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return bench::RunAll(argc, argv);
}
