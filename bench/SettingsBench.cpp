// Cost of a settings reload (hospital row, nursing row, settings table) against reading the
// same rows straight from the SQLite files.

#include "db/Connection.h"
#include "foundation/Globals.h"
#include "foundation/LoadHospitalSettings.h"
#include "suite/db/EmbeddedDatabase.h"
#include "ui/MsgBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cctype>
#include <chrono>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>

namespace {

// Any box during a run is a fault of the demo data; count it instead of showing it.
class CountingMsgBox : public ui::MsgBoxHandler
{
public:
    int ShowMessage(const QString&, int, const QString&) override
    {
        ++count;
        return ui::vbOK;
    }
    std::optional<QString> ShowInput(const QString&, const QString&, const QString&) override { return std::nullopt; }
    int count = 0;
};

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
    CountingMsgBox boxes;
};

DemoDatabase& Demo()
{
    static DemoDatabase demo;
    return demo;
}

// The server-like text comparison the schema declares: case and trailing blanks ignored.
int CompareText(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    const auto* p = static_cast<const unsigned char*>(a);
    const auto* q = static_cast<const unsigned char*>(b);
    while (lengthA > 0 && p[lengthA - 1] == ' ')
        --lengthA;
    while (lengthB > 0 && q[lengthB - 1] == ' ')
        --lengthB;
    const int n = std::min(lengthA, lengthB);
    for (int i = 0; i < n; ++i) {
        const int x = std::tolower(p[i]);
        const int y = std::tolower(q[i]);
        if (x != y)
            return x - y;
    }
    return lengthA - lengthB;
}

// A second, plain sqlite3 connection on the same files.
class RawReader
{
public:
    explicit RawReader(const QString& folder)
    {
        const QByteArray station = QDir(folder).filePath(QStringLiteral("STATION.db")).toUtf8();
        const QByteArray patientData = QDir(folder).filePath(QStringLiteral("PATIENT_DATA.db")).toUtf8();
        if (sqlite3_open_v2(station.constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open STATION.db");
        sqlite3_create_collation(m_db, "SQLTEXT", SQLITE_UTF8, nullptr, CompareText);
        sqlite3_stmt* attach = nullptr;
        sqlite3_prepare_v2(m_db, "ATTACH DATABASE ? AS PATIENT_DATA", -1, &attach, nullptr);
        sqlite3_bind_text(attach, 1, patientData.constData(), -1, SQLITE_TRANSIENT);
        const int rc = sqlite3_step(attach);
        sqlite3_finalize(attach);
        if (rc != SQLITE_DONE)
            throw std::runtime_error("cannot attach PATIENT_DATA.db");
    }
    ~RawReader() { sqlite3_close(m_db); }
    RawReader(const RawReader&) = delete;
    RawReader& operator=(const RawReader&) = delete;

    // The three reads of a reload; every column of every row is fetched.
    std::size_t ReadAll()
    {
        return Read("SELECT * FROM PATIENT_DATA.tbHospitalInfo") + Read("SELECT * FROM main.tbNursing_Settings") +
               Read("SELECT * FROM main.tbNurseSetup WHERE status = '1'");
    }

private:
    std::size_t Read(const char* sql)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        std::size_t bytes = 0;
        const int columns = sqlite3_column_count(statement);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int i = 0; i < columns; ++i) {
                sqlite3_column_text(statement, i);
                bytes += static_cast<std::size_t>(sqlite3_column_bytes(statement, i));
            }
        }
        sqlite3_finalize(statement);
        return bytes;
    }

    sqlite3* m_db = nullptr;
};

using Clock = std::chrono::steady_clock;

double SecondsPerRawRead(RawReader& raw, int rounds)
{
    const auto start = Clock::now();
    for (int i = 0; i < rounds; ++i)
        benchmark::DoNotOptimize(raw.ReadAll());
    return std::chrono::duration<double>(Clock::now() - start).count() / rounds;
}

void BM_LoadHospitalSettings(benchmark::State& state)
{
    DemoDatabase& demo = Demo();
    RawReader raw(demo.dir.path());
    const double rawSeconds = SecondsPerRawRead(raw, 200);
    const int boxesBefore = demo.boxes.count;

    const auto start = Clock::now();
    for (auto _ : state) {
        foundation::LoadHospitalSettings();
        benchmark::DoNotOptimize(foundation::G().HospitalCompanyName);
    }
    const double loadSeconds =
        std::chrono::duration<double>(Clock::now() - start).count() / static_cast<double>(state.iterations());

    state.counters["raw_us"] = rawSeconds * 1e6;
    state.counters["ratio_to_raw"] = loadSeconds / rawSeconds;
    state.counters["error_boxes"] = demo.boxes.count - boxesBefore;
}
BENCHMARK(BM_LoadHospitalSettings)->Unit(benchmark::kMicrosecond);

void BM_RawSqliteReads(benchmark::State& state)
{
    RawReader raw(Demo().dir.path());
    for (auto _ : state)
        benchmark::DoNotOptimize(raw.ReadAll());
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
