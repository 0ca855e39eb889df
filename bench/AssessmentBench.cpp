// Assessments on a hospital of 100 000 patients: saving a clinical slip of 20 lines and a cash
// slip of 30 lines from the signed-in save to the commit, against plain SQLite replaying every
// statement the save ran; opening the cash window for a visit with 300 assessment lines and the walk-in window
// over 50 000 stored walk-in lines, against the raw reads they ran.
#include "BenchSupport.h"
#include "HospitalProgram.h"
#include "LargeHospital.h"

#include "charges/AssessmentSlips.h"
#include "charges/frmAssessmentEntry.h"
#include "charges/frmCashAssessment.h"
#include "chart/ChartActions.h"
#include "db/Connection.h"
#include "db/Dialect.h"
#include "foundation/Globals.h"
#include "foundation/LoadHospitalSettings.h"
#include "foundation/clsParameters.h"
#include "suite/db/Procedures.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QDialog>

#include <sqlite3.h>

#include <stdexcept>

namespace {

constexpr int kClinicalLines = 20;
constexpr int kCashLines = 30;
constexpr int kVisitLines = 300;
constexpr int kWalkInLines = 50000;
// Passed through bench::Runs, so ER_BENCH_RUNS can lower it for a quick run but cannot raise it.
constexpr int kIterations = 30;

// The fixture the four benchmarks share, built once per process. The slips are saved for one open
// ER patient and the cash window is opened for another, so the lines stored by the save benchmarks
// do not add to the 300 lines the cash window is measured with.
struct AssessmentWorld
{
    AssessmentWorld()
    {
        bench::UseHospital(hospital);
        // The handler is a member of this object, so the pointer stays good as long as the world
        // does. Message boxes are counted and answered at once instead of waiting for a user.
        ui::SetMsgBoxHandler(&boxes);
        ui::SetModalHook([](QDialog*) { return int(QDialog::Rejected); });
        db::Connection& conn = hospital.Conn();
        // The row is added just when the table is empty, so a hospital that already has its slip
        // counters keeps them.
        if (conn.open(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbERChargeSlip")).Value(0).toInt() == 0)
            conn.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbERChargeSlip (ChargeSlip, IChargeSlip, OChargeSlip, "
                                        "AssessNum) VALUES (1, 1, 1, 1)"));
        // Takes the highest IDNum among patients without a discharge date. slip.idNum must be
        // filled before VisitLines runs, because that query binds it to exclude this patient.
        const db::Recordset open = conn.open(QStringLiteral(
            "SELECT IDNum, HospNum FROM PATIENT_DATA..tbOutPatient WHERE DcrDate IS NULL ORDER BY IDNum DESC"));
        if (open.Eof())
            throw std::runtime_error("no ER patient on the census");
        slip.idNum = open.Text(QStringLiteral("IDNum"));
        slip.hospNum = open.Text(QStringLiteral("HospNum"));
        slip.patientName = QStringLiteral("BENCH, PATIENT");
        slip.when = QDateTime::currentDateTime();
        slip.userId = QStringLiteral("N1001");
        for (int i = 0; i < kClinicalLines; ++i) {
            charges::AssessmentLine line;
            // Even lines go to XR and odd ones to LB, ten of each, with items B000 to B019 padded
            // to three digits.
            line.dept = i % 2 ? QStringLiteral("LB") : QStringLiteral("XR");
            line.item = QStringLiteral("B%1").arg(i, 3, 10, QLatin1Char('0'));
            line.quantity = QStringLiteral("1");
            line.amount = QStringLiteral("250");
            line.clinical = true;
            line.remarks = QStringLiteral("BENCH REMARKS");
            line.specimen = QStringLiteral("S01");
            slip.lines.append(line);
        }
        // The cash slip takes over the patient, time and user of the clinical one, then drops its
        // lines. The lines added below leave clinical, remarks and specimen at their defaults.
        cash = slip;
        cash.lines.clear();
        const char* depts[] = {"PH", "LB", "HS", "MD", "ER"};
        for (int i = 0; i < kCashLines; ++i) {
            charges::AssessmentLine line;
            // Cycles through the five departments, so 30 lines give six lines to each.
            line.dept = QString::fromLatin1(depts[i % 5]);
            line.item = QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0'));
            line.quantity = QStringLiteral("2");
            line.amount = QStringLiteral("125.50");
            cash.lines.append(line);
        }
        WalkInLines();
        VisitLines();
    }
    // The visit's stored assessment lines (once per hospital).
    void VisitLines()
    {
        db::Connection& conn = hospital.Conn();
        // Lowest open IDNum other than the slip's own patient. With a single open patient there is
        // no row, and the throw below stops the bench before anything is timed.
        const db::Recordset other = conn.open(QStringLiteral(
            "SELECT IDNum, HospNum FROM PATIENT_DATA..tbOutPatient WHERE DcrDate IS NULL AND IDNum <> ? ORDER BY IDNum"),
            {slip.idNum});
        if (other.Eof())
            throw std::runtime_error("no second ER patient on the census");
        visitIdNum = other.Text(QStringLiteral("IDNum"));
        visitHospNum = other.Text(QStringLiteral("HospNum"));
        const int have = conn.open(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbCashAssessment WHERE idnum = ?"),
                                   {visitIdNum})
                             .Value(0)
                             .toInt();
        // A hospital that already holds enough lines is left as it is; one with fewer is topped up
        // from where it stopped.
        if (have >= kVisitLines)
            return;
        // One transaction around the whole loop means one synced commit in place of up to 300.
        db::TransactionGuard tx(conn);
        const QDateTime start = QDateTime::currentDateTime().addDays(-2);
        for (int i = have; i < kVisitLines; ++i)
            conn.execute(QStringLiteral("INSERT INTO BILLING..tbCashAssessment (HospNum, idnum, PatientName, TransDate, "
                                        "AssessNum, AssessType, RevenueID, ItemID, Description, Quantity, UnitPrice, Amount, "
                                        "StationID, UserID, ORNumber, RecordStatus) VALUES (?, ?, 'BENCH, VISIT', ?, ?, 'C', "
                                        "'LB', 'L001', 'COMPLETE BLOOD COUNT', 1, 250, 250, 'ER', 'N1001', ?, '')"),
                         {visitHospNum, visitIdNum, start.addSecs(i * 300), QStringLiteral("C%1T").arg(800000 + i / 3),
                          i % 4 == 0 ? QStringLiteral("OR-%1").arg(i) : QString()});
        tx.Commit();
    }
    // The stored walk-in lines (once per hospital).
    void WalkInLines()
    {
        db::Connection& conn = hospital.Conn();
        // The condition names the same 'CASH' and 'W' values the insert below writes, so the count
        // sees the rows of an earlier fill.
        const int have = conn.open(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbCashAssessment WHERE idnum = 'CASH' "
                                                  "AND AssessType = 'W'"))
                             .Value(0)
                             .toInt();
        if (have >= kWalkInLines)
            return;
        db::TransactionGuard tx(conn);
        const QDateTime start = QDateTime::currentDateTime().addDays(-400);
        // Two lines share a number, from C900000T up to C924999T, and every third line has an OR
        // number. Steps of 600 seconds spread 50 000 lines over about 347 days, which fits in the
        // 400 days before now.
        for (int i = have; i < kWalkInLines; ++i)
            conn.execute(QStringLiteral("INSERT INTO BILLING..tbCashAssessment (HospNum, idnum, PatientName, TransDate, "
                                        "AssessNum, AssessType, RevenueID, ItemID, Description, Quantity, UnitPrice, Amount, "
                                        "StationID, UserID, ORNumber, RecordStatus) VALUES ('CASH', 'CASH', ?, ?, ?, 'W', "
                                        "'LB', 'L001', 'COMPLETE BLOOD COUNT', 1, 250, 250, 'ER', 'N1001', ?, '')"),
                         {QStringLiteral("WALK-IN %1").arg(i), start.addSecs(i * 600), QStringLiteral("C%1T").arg(900000 + i / 2),
                          i % 3 == 0 ? QStringLiteral("OR-%1").arg(i) : QString()});
        tx.Commit();
    }

    // Must stay declared above hospital. Members are initialised in declaration order, so this
    // call switches on durable commits before the hospital is built; the stored bool has no other
    // use here.
    bool durable = bench::SyncAsTheProgram();
    bench::LargeHospital hospital{bench::SizeFromEnvironment()};
    bench::CountingMsgBox boxes;
    charges::AssessmentSlip slip;
    charges::AssessmentSlip cash;
    QString visitIdNum;
    QString visitHospNum;
};

// Built at the first call, which comes from a running benchmark and so after main has made the
// QApplication. A throw from the constructor travels up to bench::RunAll, which ends the run with
// exit code 2.
AssessmentWorld& TheAssessmentWorld()
{
    static AssessmentWorld world;
    return world;
}

// Catches the statements of one real save, then times further saves against a raw replay of that
// list. The save here and the raw side work on the same data folder through separate connections.
void MeasureSlipSave(benchmark::State& state, const charges::AssessmentSlip& slip, const QString& what)
{
    AssessmentWorld& world = TheAssessmentWorld();
    const charges::SlipNumbering numbering;
    const auto save = [&] { charges::SaveAssessmentSlip(world.hospital.Conn(), slip, numbering); };
    // The raw side replays every statement the save ran, its reads too, in its transaction.
    const std::vector<bench::Statement> caught = bench::CaptureStatements(save);
    const int writes = bench::CountWrites(caught);
    bench::RawSqlite raw(world.hospital.DataFolder(), db::AttachedDatabases(), true);
    // A row for every line at least, the same statements every time.
    bench::CheckSizeAtLeast(what + QStringLiteral(", writes"), writes, slip.lines.size());
    const bench::Paired times = bench::RunPaired(state, save, [&] { raw.RunInTransaction(caught); });
    // Comes after the timed runs: a save that by now issues another number of statements would
    // make the replayed list a wrong baseline, and this throws.
    bench::CheckRepeats(what, save, caught);
    state.counters["save_to_commit_us"] = times.seconds * 1e6;
    state.counters["ratio"] = times.Ratio();
    state.counters["writes"] = writes;
    // The time goal is 40 ms. The ratio goal is PairedLine's default, and it is dropped when the
    // raw side is too quick for a steady ratio.
    bench::Results().Set(bench::PairedLine(
        bench::Kind::Save,
        QStringLiteral("%1, save to commit (%2 statements, %3 writes)").arg(what).arg(caught.size()).arg(writes),
        times,
        0.040));
}

void BM_SaveClinicalSlip(benchmark::State& state)
{
    MeasureSlipSave(state, TheAssessmentWorld().slip, QStringLiteral("clinical slip, %1 lines").arg(kClinicalLines));
}
// Registration runs before main, so ER_BENCH_RUNS is read at that point. A fixed iteration count
// keeps the library from choosing its own.
BENCHMARK(BM_SaveClinicalSlip)->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(kIterations));

void BM_SaveCashSlip(benchmark::State& state)
{
    MeasureSlipSave(state, TheAssessmentWorld().cash, QStringLiteral("cash slip, %1 lines").arg(kCashLines));
}
BENCHMARK(BM_SaveCashSlip)->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(kIterations));

void BM_OpenCashWindow(benchmark::State& state)
{
    AssessmentWorld& world = TheAssessmentWorld();
    // The box count belongs to the shared world, so the difference taken at the end covers this
    // benchmark alone.
    const int boxesBefore = world.boxes.count;
    chart::ChartHandOver handOver;
    handOver.header.idNum = world.visitIdNum;
    handOver.header.hospNum = world.visitHospNum;
    handOver.stationCode = QStringLiteral("ER");
    std::unique_ptr<charges::frmCashAssessment> window;
    // The opening covers construction, the chart hand-over, show and one pass of the event loop,
    // which lets the first paint take place inside the timed part.
    auto open = [&] {
        window = std::make_unique<charges::frmCashAssessment>();
        window->TakeChartHandOver(handOver);
        window->show();
        QCoreApplication::processEvents();
    };
    auto close = [&window] { window.reset(); };
    // The goal is 100 ms. The last argument makes MeasureOpening replay the opening's reads and
    // throw if they return fewer than 300 rows, so a window that skipped the visit's lines cannot
    // pass as fast.
    bench::MeasureOpening(state,
                          QStringLiteral("cash window, visit with %1 lines").arg(kVisitLines),
                          0.100,
                          open,
                          close,
                          {world.hospital.DataFolder(), kVisitLines});
    state.counters["error_boxes"] = world.boxes.count - boxesBefore;
}
BENCHMARK(BM_OpenCashWindow)->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(kIterations));

void BM_OpenWalkInWindow(benchmark::State& state)
{
    AssessmentWorld& world = TheAssessmentWorld();
    const int boxesBefore = world.boxes.count;
    std::unique_ptr<charges::frmAssessmentEntry> window;
    // No hand-over here: the window is built without a patient.
    auto open = [&window] {
        window = std::make_unique<charges::frmAssessmentEntry>();
        window->show();
        QCoreApplication::processEvents();
    };
    auto close = [&window] { window.reset(); };
    // The list shows every walk-in line: the opening reads all of them.
    bench::MeasureOpening(state,
                          QStringLiteral("walk-in window, all %1 stored walk-in lines listed").arg(kWalkInLines),
                          0.150,
                          open,
                          close,
                          {world.hospital.DataFolder(), kWalkInLines});
    state.counters["error_boxes"] = world.boxes.count - boxesBefore;
}
BENCHMARK(BM_OpenWalkInWindow)->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(kIterations));

} // namespace

int main(int argc, char** argv)
{
    // Widgets need a QApplication, so it is made before RunAll starts the first benchmark.
    QApplication app(argc, argv);
    return bench::RunAll(argc, argv);
}
