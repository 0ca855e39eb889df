// Cost of a settings reload (hospital row, nursing row, settings table) against the same
// statements, captured from the reload, run straight on the SQLite files.

#include "BenchSupport.h"
#include "db/Connection.h"
#include "db/Dialect.h"
#include "foundation/Globals.h"
#include "foundation/LoadHospitalSettings.h"
#include "suite/db/EmbeddedDatabase.h"
#include "ui/MsgBox.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>

namespace {

struct DemoDatabase
{
    DemoDatabase()
    {
        if (!dir.isValid())
            throw std::runtime_error("no temporary folder");
        conn = suite::OpenEmbeddedDatabase(dir.path(), true);
        foundation::SetSharedConnection(conn.get());
        ui::SetMsgBoxHandler(&boxes);
    }

    QTemporaryDir dir;
    std::unique_ptr<db::Connection> conn;
    bench::CountingMsgBox boxes;
};

DemoDatabase& Demo()
{
    static DemoDatabase demo;
    return demo;
}

void BM_LoadHospitalSettings(benchmark::State& state)
{
    DemoDatabase& demo = Demo();
    bench::RawSqlite raw(demo.dir.path(), db::AttachedDatabases());
    const auto reload = [] {
        foundation::LoadHospitalSettings();
        benchmark::DoNotOptimize(foundation::G().HospitalCompanyName);
    };
    // The baseline is the reads a reload makes, as it made them.
    const std::vector<bench::Statement> statements = bench::CaptureStatements(reload);
    const int boxesBefore = demo.boxes.count;
    int rawRows = 0;
    const bench::Paired times = bench::RunPaired(state, reload, [&] { rawRows = raw.Run(statements); });
    // The demo's settings read, the same statements every reload, and no box.
    bench::CheckSizeAtLeast(QStringLiteral("settings reload, rows read"), rawRows, 1);
    bench::CheckRepeats(QStringLiteral("settings reload"), reload, statements);
    bench::CheckSize(QStringLiteral("settings reload, error boxes"), demo.boxes.count - boxesBefore, 0);
    state.counters["statements"] = static_cast<double>(statements.size());
    state.counters["error_boxes"] = demo.boxes.count - boxesBefore;
    // No goal is set for the reload; the figure is kept to watch it.
    bench::Results().Set({bench::Kind::DataLoad,
                          QStringLiteral("settings reload (%1 statements)").arg(statements.size()),
                          bench::MillisWithSpread(times.seconds, times.spread),
                          bench::Ratio(times.Ratio()),
                          {},
                          false,
                          {},
                          false});
}
BENCHMARK(BM_LoadHospitalSettings)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(bench::Runs(200));

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv); // Qt SQL loads its drivers through the application object
    return bench::RunAll(argc, argv);
}
