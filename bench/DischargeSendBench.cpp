// Sending the case-rate discharge order on a hospital of 100 000 patients: nine coded diagnoses
// and 15 doctors written with the notice, the checklist and the additional ER fee, against the
// raw writes of the same rows; and one tick of the order window's server clock against its raw
// read.

#include "BenchSupport.h"
#include "HospitalProgram.h"
#include "LargeHospital.h"
#include "db/Connection.h"
#include "db/Dialect.h"
#include "discharge/DischargeOrderSave.h"
#include "discharge/frmHBPSCaseRate.h"
#include "foundation/Globals.h"
#include "foundation/LoadHospitalSettings.h"
#include "foundation/clsParameters.h"
#include "suite/db/Procedures.h"

#include <QApplication>
#include <QDialog>

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace {

constexpr int kIterations = 30;
constexpr int kDiagnoses = 9;
constexpr int kDoctors = 15;

// The constructor body fills the order through the open hospital, so the members below are set up
// first, in the order they are declared. One World serves both benchmarks, and the order it holds
// stays the same from send to send.
struct World
{
    World()
    {
        bench::UseHospital(hospital);
        ui::SetMsgBoxHandler(&boxes);
        // A modal dialog raised during a send is answered with Accepted at once, since nobody is
        // there to press a button and a waiting dialog would stop the run.
        ui::SetModalHook([](QDialog*) { return int(QDialog::Accepted); });
        db::Connection& conn = hospital.Conn();
        const db::Recordset open = conn.open(QStringLiteral(
            "SELECT IDNum FROM PATIENT_DATA..tbOutPatient WHERE DcrDate IS NULL AND VisitType = 'E' ORDER BY IDNum"));
        if (open.Eof())
            throw std::runtime_error("no ER patient on the census");
        order.idNum = open.Text(QStringLiteral("IDNum"));
        order.pName = QStringLiteral("BENCH, PATIENT");
        order.patientKind = QStringLiteral("O");
        order.ordered = order.billUpTo = QDateTime::currentDateTime();
        order.icdDischarge = true;
        order.storeChecklist = true;
        order.postAdditionalFee = true;
        order.openedStatus = QStringLiteral("F"); // sent again: every run writes the whole order
        order.checklist = {{QStringLiteral("MDR"), QStringLiteral("1"), QStringLiteral("2")},
                           {QStringLiteral("CF1"), QStringLiteral("2"), QStringLiteral("2")}};
        // Rows count from 1 here and row 0 is left unfilled, hence one row more than the
        // diagnoses.
        order.diagnoses.SetRows(kDiagnoses + 1);
        for (int r = 1; r <= kDiagnoses; ++r) {
            // Gives each row its own code: r = 1 makes J11.9 and r = 9 makes J19.9.
            order.diagnoses.SetCell(r, discharge::kDxIcd, QStringLiteral("J%1.9").arg(10 + r));
            order.diagnoses.SetCell(r, discharge::kDxDescription, QStringLiteral("FINAL DIAGNOSIS %1").arg(r));
            // Only rows 1 and 2 carry a procedure code (12001 and 12002) and an ICD text; they are
            // the two tagged as first and second case below.
            if (r <= 2) {
                order.diagnoses.SetCell(r, discharge::kDxRvs, QStringLiteral("1200%1").arg(r));
                order.diagnoses.SetCell(r, discharge::kDxIcdText, QStringLiteral("ICD TEXT %1").arg(r));
            }
        }
        order.diagnoses.SetTag(1, discharge::CaseTag::First);
        order.diagnoses.SetTag(2, discharge::CaseTag::Second);
        for (int d = 0; d < kDoctors; ++d) {
            // Doctor 0 goes to the first case's grid, doctor 1 to the second's, and the other 13
            // to the grid of the rest.
            const discharge::FeeGrid grid = d == 0   ? discharge::FeeGrid::Case1
                                            : d == 1 ? discharge::FeeGrid::Case2
                                                     : discharge::FeeGrid::Other;
            auto& rows = order.fees.Rows(grid);
            discharge::FeeRow row{QStringLiteral("D%1").arg(100 + d), QStringLiteral("DOCTOR %1").arg(d),
                                  QStringLiteral("1,500"), {}, false, -1};
            // A grid of exactly two rows whose second has no code yet takes the doctor in that
            // blank row; otherwise the doctor is appended. Pushing without this test would leave
            // the blank row standing in the middle of the fees.
            if (rows.size() == 2 && rows[1].code.isEmpty())
                rows[1] = row;
            else
                rows.push_back(row);
        }
        // The additional ER fee is looked up under this code, so a price row has to exist. OR
        // IGNORE keeps a row that is already there instead of failing on it.
        conn.execute(QStringLiteral("INSERT OR IGNORE INTO BUILD_FILE..tbCoOtherRevenue (OtherSectionID, "
                                    "OtherRevenueID, OtherRevenue, RateA) VALUES ('ER', '5915', 'ADDITIONAL ER FEE', 150)"));
    }

    // Throws when the order is refused or the fee is not posted: a send that stopped early would
    // write fewer rows and its time would look better than it is.
    void Send()
    {
        const discharge::OrderWriteResult r = discharge::WriteDischargeOrder(
            hospital.Conn(), order, discharge::OrderWrite::Send, QStringLiteral("N1001"), QDateTime::currentDateTime());
        if (!r.refusal.isEmpty() || !r.feeNotPosted.isEmpty())
            throw std::runtime_error("the send did not go through");
    }

    bool durable = bench::SyncAsTheProgram(); // before the hospital opens its connection
    bench::LargeHospital hospital{bench::SizeFromEnvironment()};
    bench::CountingMsgBox boxes;
    discharge::DischargeOrder order;
};

// Built on the first call, which comes from a benchmark and so after main has made the
// QApplication. The second benchmark finds the hospital as the first one left it.
World& TheWorld()
{
    static World world;
    return world;
}

void BM_SendOrder(benchmark::State& state)
{
    World& world = TheWorld();
    world.Send(); // the order stands; every run below sends it again whole
    // The raw side replays every statement the send ran, its reads too.
    const std::vector<bench::Statement> writes = bench::CaptureStatements([&] { world.Send(); });
    // The third argument is passed where the replay writes; the clock tick below, which replays
    // with Run and no transaction, leaves it out.
    bench::RawSqlite raw(world.hospital.DataFolder(), db::AttachedDatabases(), true);
    const auto rawWrites = [&] { raw.RunInTransaction(writes); };
    // A row for every diagnosis and doctor at least, the same statements every time.
    bench::CheckSizeAtLeast(QStringLiteral("discharge order send, statements"),
                            static_cast<long long>(writes.size()),
                            kDiagnoses + kDoctors);
    const bench::Paired times = bench::RunPaired(state, [&] { world.Send(); }, rawWrites);
    bench::CheckRepeats(
        QStringLiteral("discharge order send"), [&] { world.Send(); }, writes);
    state.counters["writes"] = static_cast<double>(writes.size());
    state.counters["error_boxes"] = world.boxes.count;
    bench::Results().Set(bench::PairedLine(bench::Kind::Save,
                                           QStringLiteral("discharge order send, %1 diagnoses, %2 doctors (%3 writes)")
                                               .arg(kDiagnoses)
                                               .arg(kDoctors)
                                               .arg(writes.size()),
                                           times,
                                           0.040));
}
BENCHMARK(BM_SendOrder)->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(kIterations));

// The window is built once, outside the timed part, and is not shown. Its timer handler is called
// directly, so a tick is measured without the event loop or the timer's interval.
void BM_ClockTick(benchmark::State& state)
{
    World& world = TheWorld();
    discharge::frmHBPSCaseRate window;
    const std::vector<bench::Statement> statements =
        bench::CaptureStatements([&] { window.tmrServerDateTime_Timer(); });
    bench::RawSqlite raw(world.hospital.DataFolder(), db::AttachedDatabases());
    const bench::Paired times =
        bench::RunPaired(state, [&] { window.tmrServerDateTime_Timer(); }, [&] { raw.Run(statements); });
    bench::CheckRepeats(
        QStringLiteral("clock tick"), [&] { window.tmrServerDateTime_Timer(); }, statements);
    state.counters["statements"] = static_cast<double>(statements.size());
    bench::Results().Set(bench::PairedLine(
        bench::Kind::Poll,
        QStringLiteral("discharge order window, one clock tick (%1 statements)").arg(statements.size()),
        times,
        0.002,
        1.5));
}
BENCHMARK(BM_ClockTick)->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(200));

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return bench::RunAll(argc, argv);
}
