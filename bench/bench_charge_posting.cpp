// Posting a charge slip of 30 lines (15 services, 15 medicines and supplies) for an ER patient on
// a hospital of 100 000 patients: from the confirmed save to the commit, against plain SQLite
// replaying every statement the posting ran, its reads too.

#include "BenchSupport.h"
#include "LargeHospital.h"

#include "charges/ChargePosting.h"
#include "components/SiblingComponents.h"
#include "components/SiblingRegistry.h"
#include "db/Connection.h"
#include "db/Dialect.h"
#include "foundation/Globals.h"
#include "suite/components/SiblingComponents.h"
#include "suite/db/Procedures.h"

#include <QCoreApplication>

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace {

// Builds one shared World on first use, then times the same prepared lines through PostChargeLines
// and, side by side, a raw replay of the statements that posting ran. The statements are captured
// once before timing, and that list feeds the replay, the count of writes and the closing repeat
// check. World holds what the posting needs: the connection, the drug component, an open
// outpatient visit as context and the lines. The result is recorded with a time goal and a ratio
// goal.
constexpr int kLines = 30;
constexpr int kIterations = 60;
constexpr double kTargetSeconds = 0.060;
constexpr double kTargetRatio = 2.0;

// The constructor body runs after the members below are initialised, so the hospital's connection
// is there from its first line.
struct World
{
    World()
    {
        foundation::SetSharedConnection(&hospital.Conn());
        suite::RegisterProcedures();
        suite::RegisterSiblingComponents();
        auto made = components::CreateSiblingObject(QString::fromLatin1(components::DrugProgId));
        // A null here stands for both no object made and an object of another type, so the one
        // check below covers either case as well as a refused connection.
        drug.reset(dynamic_cast<components::clsDrug*>(made.release()));
        if (!drug || !drug->InitConnection(hospital.Conn()))
            throw std::runtime_error("no drug component");
        db::Connection& conn = hospital.Conn();
        // The row is seeded only into an empty table; a hospital that already has one keeps it.
        if (conn.open(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbERChargeSlip")).Value(0).toInt() == 0)
            conn.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbERChargeSlip (ChargeSlip, IChargeSlip, OChargeSlip, "
                                        "AssessNum) VALUES (1, 1, 1, 1)"));
        // Highest IDNum first among the visits with no DcrDate; only the first row is read.
        const db::Recordset open = conn.open(QStringLiteral(
            "SELECT IDNum, HospNum FROM PATIENT_DATA..tbOutPatient WHERE DcrDate IS NULL ORDER BY IDNum DESC"));
        if (open.Eof())
            throw std::runtime_error("no ER patient on the census");
        ctx.idNum = open.Text(QStringLiteral("IDNum"));
        ctx.hospNum = open.Text(QStringLiteral("HospNum"));
        ctx.room = QStringLiteral("ER-1");
        ctx.stationId = QStringLiteral("ER");
        ctx.patientKind = QStringLiteral("O");
        ctx.userId = QStringLiteral("N1001");
        ctx.workstation = QStringLiteral("BENCH");
        // Odd lines are stock: i = 0 gives ER, B000 and no location, i = 1 gives PH, B001 and
        // location 20. Thirty lines therefore split 15 and 15.
        for (int i = 0; i < kLines; ++i) {
            charges::ChargeLine l;
            const bool stock = i % 2 == 1;
            l.dept = stock ? QStringLiteral("PH") : QStringLiteral("ER");
            l.itemCode = QStringLiteral("B%1").arg(i, 3, 10, QLatin1Char('0'));
            l.description = QStringLiteral("BENCH ITEM %1").arg(i);
            l.quantity = QStringLiteral("2");
            l.unitPrice = QStringLiteral("150");
            l.amount = QStringLiteral("300");
            l.location = stock ? QStringLiteral("20") : QString();
            lines.push_back(l);
        }
    }

    // Members initialise in the order they are declared, so this call runs before the hospital is
    // built on the next line. Keep it first.
    bool durable = bench::SyncAsTheProgram();
    bench::LargeHospital hospital{bench::SizeFromEnvironment()};
    // Declared after the hospital, so it is destroyed before the connection it was given.
    std::unique_ptr<components::clsDrug> drug;
    charges::PostingContext ctx;
    std::vector<charges::ChargeLine> lines;
};

// The static is built at the first call, from inside the benchmark, when main has already made the
// application object.
World& TheWorld()
{
    static World world;
    return world;
}

void BM_PostChargeSlip(benchmark::State& state)
{
    World& world = TheWorld();
    const auto post = [&] { charges::PostChargeLines(world.hospital.Conn(), *world.drug, world.lines, world.ctx, {}); };
    // The raw side replays every statement the posting ran, its reads too, in its transaction.
    const std::vector<bench::Statement> caught = bench::CaptureStatements(post);
    const int writes = bench::CountWrites(caught);
    bench::RawSqlite raw(world.hospital.DataFolder(), db::AttachedDatabases(), true);
    const auto rawWrites = [&] { raw.RunInTransaction(caught); };
    // A row for every line at least, the same statements every time.
    bench::CheckSizeAtLeast(QStringLiteral("charge posting, writes"), writes, kLines);
    const bench::Paired times = bench::RunPaired(state, post, rawWrites);
    // Comes after RunPaired so that its work stays out of the measured times.
    bench::CheckRepeats(QStringLiteral("charge posting"), post, caught);
    // Seconds to microseconds: the 0.060 goal would show here as 60000.
    state.counters["save_to_commit_us"] = times.seconds * 1e6;
    state.counters["ratio"] = times.Ratio();
    state.counters["writes"] = writes;
    bench::Results().Set(
        bench::PairedLine(bench::Kind::Save,
                          QStringLiteral("charge posting, %1 lines, save to commit (%2 statements, %3 writes)")
                              .arg(kLines)
                              .arg(caught.size())
                              .arg(writes),
                          times,
                          kTargetSeconds,
                          kTargetRatio));
}
BENCHMARK(BM_PostChargeSlip)->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(kIterations));

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return bench::RunAll(argc, argv);
}
