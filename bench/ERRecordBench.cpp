// The ER record update on a hospital of 100 000 patients, for a patient with 200 visits: opening
// the window on one visit (its load) and saving the record, each against the raw SQLite work of
// the statements it ran.

#include "BenchSupport.h"
#include "HospitalProgram.h"
#include "LargeHospital.h"
#include "components/PatientSearch.h"
#include "db/Connection.h"
#include "db/Dialect.h"
#include "discharge/ERRecord.h"
#include "discharge/frmUpdateERRecord.h"
#include "foundation/Globals.h"
#include "foundation/LoadHospitalSettings.h"
#include "foundation/clsParameters.h"
#include "suite/components/PatientSearchComponent.h"
#include "suite/db/Procedures.h"

#include <QApplication>
#include <QDialog>

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace {

constexpr int kIterations = 30;
// The total for the patient, the open visit and those the generator gave included.
constexpr int kVisits = 200;

// The search component is declared after the hospital whose connection it uses, so it is destroyed
// before that connection closes.
struct World
{
    World()
    {
        bench::UseHospital(hospital);
        ui::SetMsgBoxHandler(&boxes);
        // Modal dialogs are answered with Rejected at once, so none can hold up the run.
        ui::SetModalHook([](QDialog*) { return int(QDialog::Rejected); });
        // The unique_ptr keeps the ownership; the globals get only the bare pointer, so search
        // must live as long as the window code may use it.
        search = suite::CreatePatientSearchComponent();
        auto* s = dynamic_cast<components::clsPatientSearch*>(search.get());
        s->InitConnection(hospital.Conn(), QString());
        components::SetPatientSearch(s);
        foundation::SetLoggedInEmployee(QStringLiteral("N1001"), QStringLiteral("REYES, ANA"));
        PatientWithManyVisits();
    }

    // The first ER patient on the census, given earlier ER visits up to kVisits in all.
    void PatientWithManyVisits()
    {
        db::Connection& conn = hospital.Conn();
        const db::Recordset open =
            conn.open(QStringLiteral("SELECT IDNum, HospNum, AdmDate FROM PATIENT_DATA..tbOutPatient "
                                     "WHERE DcrDate IS NULL AND VisitType = 'E' ORDER BY IDNum"));
        if (open.Eof())
            throw std::runtime_error("no ER patient on the census");
        idNum = open.Text(QStringLiteral("IDNum"));
        hospNum = open.Text(QStringLiteral("HospNum"));
        admitted = open.DateTime(QStringLiteral("AdmDate"));
        // The count includes the open visit, and the loop starts from it so that the total comes
        // to kVisits. With 4 visits present, i runs from 4 to 199 and adds 196.
        const int have =
            conn.open(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbOutPatient WHERE HospNum = ?"), {hospNum})
                .Value(0)
                .toInt();
        // One transaction holds the four inserts of every added visit, so there is a single commit
        // instead of one for each statement.
        db::TransactionGuard tx(conn);
        for (int i = have; i < kVisits; ++i) {
            // Hospital number 200000 and i = 4 give BER200000004B. The leading letters keep these
            // numbers apart from the generator's, which start with a digit.
            const QString visit = QStringLiteral("BER%1%2B").arg(hospNum).arg(i, 3, 10, QChar(u'0'));
            // Each added visit lies a week before the one added just ahead of it and lasts three
            // hours, so they do not overlap: i = 4 is 35 days before the open visit, i = 199 is
            // 1400 days before it.
            const QDateTime when = admitted.addDays(-7 * (i + 1));
            conn.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate, "
                                        "DcrDate, RecordStatus, VisitType, OpdType, ServiceID1, OPDStatus) "
                                        "VALUES (?, ?, ?, ?, ?, '', 'E', 'O', 'MED', 'E')"),
                         {visit, hospNum, hospNum, when, when.addSecs(3 * 3600)});
            conn.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbERMaster (IDNum, HospNum, ERNum, "
                                        "ERClassification, DcrDate) VALUES (?, ?, ?, '8', ?)"),
                         {visit, hospNum, QStringLiteral("BER-%1").arg(i), when.addSecs(3 * 3600)});
            conn.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatientHistory (IDNum, Findings, "
                                        "ChiefComplaints) VALUES (?, 'OLD FINDINGS', 'OLD COMPLAINT')"),
                         {visit});
            conn.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbERRecordUpdate (HospNum, IDNum, TransDate, "
                                        "UserID, Remarks) VALUES (?, ?, ?, 'N1001', 'ER Record Update')"),
                         {hospNum, visit, when.addSecs(3 * 3600)});
        }
        tx.Commit();
    }

    // The record the timed saves write. Its times come from the visit's own admission, not from
    // the clock, so each call gives the same values and a repeated save can run the same
    // statements.
    discharge::ERRecordSave Record() const
    {
        discharge::ERRecordSave r;
        r.hospNum = hospNum;
        r.idNum = idNum;
        r.opdStatus = QStringLiteral("E");
        // Services and doctors have five places each; only the first is filled.
        r.services = {QStringLiteral("MED"), QString(), QString(), QString(), QString()};
        r.doctors = {QStringLiteral("D0101"), QString(), QString(), QString(), QString()};
        r.findings = QStringLiteral("ACUTE GASTROENTERITIS");
        r.medications = QStringLiteral("ORAL REHYDRATION SALTS");
        r.chiefComplaints = QStringLiteral("LOOSE BOWEL MOVEMENT");
        r.admitted = admitted;
        r.discharged = admitted.addSecs(3600);
        r.erClass = QStringLiteral("8");
        r.userId = QStringLiteral("N1001");
        r.dischargeRemarks = QStringLiteral("HOME");
        r.briefHistory = QStringLiteral("TWO DAYS");
        r.withdrawAdmissionRequest = true;
        return r;
    }

    bool durable = bench::SyncAsTheProgram(); // before the hospital opens its connection
    bench::LargeHospital hospital{bench::SizeFromEnvironment()};
    bench::CountingMsgBox boxes;
    std::unique_ptr<components::SiblingComponent> search;
    QString idNum;
    QString hospNum;
    QDateTime admitted;
};

// Built on the first call, once the QApplication exists. Both benchmarks share it, so the visits
// are added only once and the saves of one run stay in the database for whatever follows.
World& TheWorld()
{
    static World world;
    return world;
}

// The opening's reads: the load of the visit's stored result into a window already built. The
// building of the window's controls, which reads nothing, is reported beside it.
void BM_OpenWindow(benchmark::State& state)
{
    World& world = TheWorld();
    bench::RawSqlite raw(world.hospital.DataFolder(), db::AttachedDatabases());
    const int boxesBefore = world.boxes.count;
    discharge::frmUpdateERRecord window;
    window.SetPatient({world.hospNum, world.idNum, QStringLiteral("BENCH, PATIENT")});
    const std::vector<bench::Statement> statements = bench::CaptureStatements([&] { window.LoadERRecord(); });
    // The patient's own visits, no more, and the same statements after the timed loads.
    bench::CheckSize(
        QStringLiteral("ER record window, visits of the patient"),
        world.hospital.Conn()
            .open(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbOutPatient WHERE HospNum = ?"), {world.hospNum})
            .Value(0)
            .toInt(),
        kVisits);
    // Set by the raw side on every replay and checked after the timing: if the replay returned no
    // row, the baseline would have measured nothing.
    int rawRows = 0;
    const bench::Paired times = bench::RunPaired(
        state, [&] { window.LoadERRecord(); }, [&] { rawRows = raw.Run(statements); });
    bench::CheckSizeAtLeast(QStringLiteral("ER record window, rows read"), rawRows, 1);
    bench::CheckRepeats(
        QStringLiteral("ER record window"), [&] { window.LoadERRecord(); }, statements);
    // Each call builds a window and destroys it at once, so the figure holds both. The average of
    // ten calls in seconds is turned into milliseconds.
    state.counters["window_only_ms"] =
        1000 * bench::SecondsPerCall(10, [] { std::make_unique<discharge::frmUpdateERRecord>().reset(); });
    state.counters["statements"] = static_cast<double>(statements.size());
    // The box counter belongs to the shared World, so the count from before this benchmark is
    // taken off.
    state.counters["error_boxes"] = world.boxes.count - boxesBefore;
    bench::Results().Set(
        bench::PairedLine(bench::Kind::DataLoad,
                          QStringLiteral("ER record window, load of a visit, patient with %1 visits (%2 statements)")
                              .arg(kVisits)
                              .arg(statements.size()),
                          times,
                          0.100));
}
BENCHMARK(BM_OpenWindow)->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(kIterations));

void BM_SaveRecord(benchmark::State& state)
{
    World& world = TheWorld();
    // Made once, outside the timed part, so that filling in its strings is not counted as saving.
    const discharge::ERRecordSave record = world.Record();
    // The raw side replays every statement the save ran, its reads too, in its transaction.
    const std::vector<bench::Statement> caught =
        bench::CaptureStatements([&] { discharge::SaveERRecord(world.hospital.Conn(), record); });
    // Counts the writing statements only, for the check and the label; the raw side still replays
    // the reads among them.
    const int writes = bench::CountWrites(caught);
    bench::RawSqlite raw(world.hospital.DataFolder(), db::AttachedDatabases(), true);
    // ER_BENCH_POINTS set: the time between the save's probe points, for five saves.
    if (qEnvironmentVariableIsSet("ER_BENCH_POINTS")) {
        // These saves run before the paired timing and only print, so they do not enter the
        // reported times.
        for (int round = 0; round < 5; ++round) {
            auto last = bench::Clock::now();
            const auto start = last;
            // Each point prints the time since the point before it, the first one since the start
            // of the save, and then moves last forward.
            db::SetSaveProbe([&last](const char* point) {
                const auto now = bench::Clock::now();
                std::printf("  %s: %.2f ms\n", point, 1000 * bench::Seconds(last, now));
                last = now;
            });
            discharge::SaveERRecord(world.hospital.Conn(), record);
            // The probe holds a reference to last, which ends with this round, so it has to be
            // taken off before the round closes.
            db::SetSaveProbe({});
            std::printf("  whole: %.2f ms\n", 1000 * bench::Seconds(start, bench::Clock::now()));
        }
    }
    const auto save = [&] { discharge::SaveERRecord(world.hospital.Conn(), record); };
    bench::CheckSizeAtLeast(QStringLiteral("ER record save, writes"), writes, 1);
    const bench::Paired times = bench::RunPaired(state, save, [&] { raw.RunInTransaction(caught); });
    bench::CheckRepeats(QStringLiteral("ER record save"), save, caught);
    state.counters["writes"] = writes;
    bench::Results().Set(bench::PairedLine(
        bench::Kind::Save,
        QStringLiteral("ER record save, save to commit (%1 statements, %2 writes)").arg(caught.size()).arg(writes),
        times,
        0.030));
}
BENCHMARK(BM_SaveRecord)->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(kIterations));

} // namespace

int main(int argc, char** argv)
{
    // Has to exist before a benchmark builds a window, as Qt widgets need an application object.
    QApplication app(argc, argv);
    return bench::RunAll(argc, argv);
}
