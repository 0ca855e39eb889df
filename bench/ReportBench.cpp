// Rendering a 10 000-row ER census to PDF, against reading the same rows straight from the
// SQLite files: pages per second and the ratio of the whole render to the raw query.

#include "BenchSupport.h"
#include "db/Connection.h"
#include "foundation/Globals.h"
#include "reports/Report.h"
#include "reports/ReportData.h"
#include "reports/ReportDocument.h"
#include "reports/ReportPrint.h"
#include "suite/db/EmbeddedDatabase.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kVisits = 10000;
const QDate kDay(2026, 3, 15);

// A hospital with 10 000 ER visits registered over one census day (7 AM to 7 AM).
struct CensusDatabase
{
    CensusDatabase()
    {
        if (!dir.isValid())
            throw std::runtime_error("no temporary folder");
        conn = suite::OpenEmbeddedDatabase(dir.path(), false);
        foundation::SetSharedConnection(conn.get());
        QDir(dir.path()).mkpath(QStringLiteral("Reports"));
        report = QDir(dir.path()).filePath(QStringLiteral("Reports/ReportERCensus.RPT"));
        QFile::copy(QStringLiteral(ER_SOURCE_DIR "/Reports/ReportERCensus.RPT"), report);

        db::TransactionGuard tx(*conn);
        conn->execute(QStringLiteral(
            "INSERT INTO BUILD_FILE..tbCoCompany (AccountNum, Company) VALUES ('C100', 'BAYANIHAN HMO')"));
        static const char* const last[] = {
            "DELA CRUZ", "REYES", "SANTOS", "GARCIA", "MENDOZA", "TORRES", "AQUINO", "RAMOS"};
        static const char* const first[] = {"JUAN", "MARIA", "JOSE", "ANA", "PEDRO", "LUZ", "RAMON", "ELENA"};
        const QDateTime start(kDay, QTime(7, 0));
        for (int i = 0; i < kVisits; ++i) {
            const QString hosp = QStringLiteral("H%1").arg(i, 6, 10, QChar(u'0'));
            const QString visit = QStringLiteral("%1B").arg(i, 8, 10, QChar(u'0'));
            conn->execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, "
                                         "MiddleName, SEX) VALUES (?, ?, ?, ?, ?)"),
                          {hosp,
                           QString::fromLatin1(last[i % 8]),
                           QString::fromLatin1(first[(i / 8) % 8]),
                           QStringLiteral("M."),
                           i % 2 ? QStringLiteral("F") : QStringLiteral("M")});
            conn->execute(
                QStringLiteral(
                    "INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate, RecordStatus) "
                    "VALUES (?, ?, ?, ?, '')"),
                {visit, hosp, i % 5 ? hosp : QStringLiteral("C100"), start.addSecs(i * 8)});
            conn->execute(
                QStringLiteral("INSERT INTO PATIENT_DATA..tbERMaster (IDNum, HospNum, ERNum) VALUES (?, ?, ?)"),
                {visit, hosp, QStringLiteral("E-%1").arg(i, 6, 10, QChar(u'0'))});
        }
        tx.Commit();
    }

    QTemporaryDir dir;
    std::unique_ptr<db::Connection> conn;
    QString report;
};

CensusDatabase& Census()
{
    static CensusDatabase census;
    return census;
}

// The census's query on a plain sqlite3 connection, every column of every row fetched.
int ReadRawCensus(bench::RawSqlite& raw)
{
    static const char* sql = "SELECT e.ERNum, o.IDNum, o.HospNum, o.AccountNum, o.AdmDate, o.DcrDate, "
                             "m.LastName, m.FirstName, m.MiddleName, m.SEX, c.Company "
                             "FROM PATIENT_DATA.tbOutPatient o "
                             "INNER JOIN PATIENT_DATA.tbERMaster e ON e.IDNum = o.IDNum "
                             "LEFT JOIN PATIENT_DATA.tbMaster m ON m.HospNum = o.HospNum "
                             "LEFT JOIN BUILD_FILE.tbCoCompany c ON c.AccountNum = o.AccountNum "
                             "WHERE o.AdmDate >= '2026-03-15 07:00:00' AND o.AdmDate < '2026-03-16 07:00:00' "
                             "AND (o.RecordStatus IS NULL OR o.RecordStatus <> 'R') ORDER BY o.AdmDate, o.IDNum";
    return raw.Read(sql).rows;
}

using bench::Clock;
using bench::Seconds;

void BM_CensusToPdf(benchmark::State& state)
{
    CensusDatabase& census = Census();
    bench::RawSqlite raw(census.dir.path(), {QStringLiteral("PATIENT_DATA"), QStringLiteral("BUILD_FILE")});
    int rawRows = 0;
    const double rawSeconds = bench::SecondsPerCall(10, [&] { rawRows = ReadRawCensus(raw); });
    // Where the fetch goes: the data source alone.
    const double procSeconds = bench::SecondsPerCall(5, [&] {
        benchmark::DoNotOptimize(census.conn->callProc(QStringLiteral("PATIENT_DATA..sp_ER_CensusByShift"),
                                                       {QStringLiteral("03/15/2026"), QStringLiteral("4")})
                                     .RecordCount());
    });

    const QString pdf = QDir(census.dir.path()).filePath(QStringLiteral("census.pdf"));
    double fetch = 0;
    double layout = 0;
    double print = 0;
    int pages = 0;
    int rows = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        auto report = reports::Report::Open(census.report);
        report->SetText(1, QStringLiteral("SAN ROQUE GENERAL HOSPITAL"));
        report->SetText(2, QStringLiteral("12 Mabini St., Quezon City"));
        const QVariantList values{QStringLiteral("03/15/2026 10:15:02 AM"),
                                  QStringLiteral("03/15/2026 10:15:02 AM"),
                                  QStringLiteral("SAN ROQUE GENERAL HOSPITAL"),
                                  QStringLiteral("12 Mabini St., Quezon City"),
                                  QStringLiteral("4")};
        for (int i = 0; i < values.size(); ++i)
            report->SetParameterValue(i, values.at(i));
        reports::ReportData data = reports::FetchReport(*report, *census.conn);
        const auto t1 = Clock::now();
        const reports::ReportDocument document(std::move(data));
        const auto t2 = Clock::now();
        reports::WritePdf(document, pdf);
        const auto t3 = Clock::now();
        fetch += Seconds(t0, t1);
        layout += Seconds(t1, t2);
        print += Seconds(t2, t3);
        pages = document.PageCount();
        rows = static_cast<int>(document.Data().main.rows.size());
    }
    const double n = static_cast<double>(state.iterations());
    const double render = (fetch + layout + print) / n;
    state.counters["rows"] = rows;
    state.counters["raw_rows"] = rawRows;
    state.counters["pages"] = pages;
    state.counters["pages_per_second"] = pages / render;
    state.counters["raw_query_ms"] = rawSeconds * 1e3;
    state.counters["fetch_ms"] = fetch / n * 1e3;
    state.counters["source_ms"] = procSeconds * 1e3;
    state.counters["layout_ms"] = layout / n * 1e3;
    state.counters["pdf_ms"] = print / n * 1e3;
    state.counters["ratio_to_raw"] = render / rawSeconds;
}
BENCHMARK(BM_CensusToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv); // fonts and printers need the GUI application
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
