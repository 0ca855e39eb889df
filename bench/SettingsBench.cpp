// Cost of a settings reload (hospital row, nursing row, settings table) against reading the
// same rows straight from the SQLite files.

#include "BenchSupport.h"
#include "db/Connection.h"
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

// The three reads of a reload; every column of every row is fetched.
std::size_t ReadAll(bench::RawSqlite& raw)
{
    return raw.Read("SELECT * FROM PATIENT_DATA.tbHospitalInfo").bytes +
           raw.Read("SELECT * FROM main.tbNursing_Settings").bytes +
           raw.Read("SELECT * FROM main.tbNurseSetup WHERE status = '1'").bytes;
}

void BM_LoadHospitalSettings(benchmark::State& state)
{
    DemoDatabase& demo = Demo();
    bench::RawSqlite raw(demo.dir.path(), {QStringLiteral("PATIENT_DATA")});
    const int boxesBefore = demo.boxes.count;
    bench::RunPaired(
        state,
        [] {
            foundation::LoadHospitalSettings();
            benchmark::DoNotOptimize(foundation::G().HospitalCompanyName);
        },
        [&raw] { benchmark::DoNotOptimize(ReadAll(raw)); });
    state.counters["error_boxes"] = demo.boxes.count - boxesBefore;
}
BENCHMARK(BM_LoadHospitalSettings)->Unit(benchmark::kMicrosecond);

void BM_RawSqliteReads(benchmark::State& state)
{
    bench::RawSqlite raw(Demo().dir.path(), {QStringLiteral("PATIENT_DATA")});
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadAll(raw));
}
BENCHMARK(BM_RawSqliteReads)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv); // Qt SQL loads its drivers through the application object
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
