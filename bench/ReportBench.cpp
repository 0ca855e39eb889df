// Rendering a 10 000-row ER census to PDF, against the statement its data source ran, read
// straight from the SQLite files: pages per second and the ratio of the whole render to it.

#include "BenchSupport.h"
#include "db/Connection.h"
#include "db/Dialect.h"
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

// Measures what the program spends on turning a census report into a PDF, set against the bare SQL
// reads behind it. Census() builds a temporary hospital once, and the benchmark and its checks
// share it. A first render is captured to learn which statements it runs; Render and a replay of
// those statements are then timed as a pair. Render also splits its own time into fetch, layout
// and PDF writing, which are reported beside the whole. The capture has to come before the timing,
// as the raw side has nothing to run without it.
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
        // Hands out a bare pointer while `conn` keeps the ownership, so the database must stay
        // alive as long as program code may use the shared connection.
        foundation::SetSharedConnection(conn.get());
        QDir(dir.path()).mkpath(QStringLiteral("Reports"));
        report = QDir(dir.path()).filePath(QStringLiteral("Reports/ReportERCensus.RPT"));
        QFile::copy(QStringLiteral(ER_SOURCE_DIR "/Reports/ReportERCensus.RPT"), report);

        // One transaction spans the 30,001 inserts (three per visit and the company), so SQLite
        // commits once instead of once per row. The raw connection opened later can read the rows
        // because they are committed by then.
        db::TransactionGuard tx(*conn);
        conn->execute(QStringLiteral(
            "INSERT INTO BUILD_FILE..tbCoCompany (AccountNum, Company) VALUES ('C100', 'BAYANIHAN HMO')"));
        static const char* const last[] = {
            "DELA CRUZ", "REYES", "SANTOS", "GARCIA", "MENDOZA", "TORRES", "AQUINO", "RAMOS"};
        static const char* const first[] = {"JUAN", "MARIA", "JOSE", "ANA", "PEDRO", "LUZ", "RAMON", "ELENA"};
        const QDateTime start(kDay, QTime(7, 0));
        // Visit 13 becomes patient H000013 with visit 00000013B and ER number E-000013, named
        // TORRES (13 % 8 = 5), MARIA (13 / 8 = 1), sex F as 13 is odd. The 64 name pairs repeat,
        // but the numbers are unique.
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
            // Visits divisible by 5 go on company account C100, 2,000 in all; the others carry the
            // patient's own number. Admissions are 8 seconds apart, so the last one, 79,992
            // seconds after 7 AM, falls at 05:13:12 the next morning. More than 10,800 visits
            // would run past the census day.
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

    // Declared before `conn` because members are destroyed in reverse order: the connection goes
    // first, and then the folder with the database files is removed.
    QTemporaryDir dir;
    std::unique_ptr<db::Connection> conn;
    QString report;
};

CensusDatabase& Census()
{
    // Built on the first call, so the inserts stay outside the timed runs as long as that call
    // comes before RunPaired.
    static CensusDatabase census;
    return census;
}

using bench::Clock;
using bench::Seconds;

// The same limit is spelled out in the "<= 4 x raw" text of the result line; change both together.
constexpr double kRatioGoal = 4.0;

// One render as the program makes it: the report opened with its values, its data fetched,
// laid out and written to PDF. Adds each phase's seconds to `phases`.
struct Phases
{
    // The three vectors grow together, so one index means the same render in each of them.
    std::vector<double> fetch;
    std::vector<double> layout;
    std::vector<double> pdf;
};

int Render(const CensusDatabase& census, const QString& pdf, Phases* phases, int* rows)
{
    // The fetch phase starts here, so it covers opening the report file and setting its texts and
    // values as well as the queries.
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
    // The data is moved into the document, so `data` must not be read after this; the row count
    // below is taken from the document instead.
    const reports::ReportDocument document(std::move(data));
    const auto t2 = Clock::now();
    reports::WritePdf(document, pdf);
    const auto t3 = Clock::now();
    // Null for renders that are not timed, such as the capture and the repeat check, so their
    // times stay out of the medians. The entries are added after t3 and do not count in a phase.
    if (phases) {
        phases->fetch.push_back(Seconds(t0, t1));
        phases->layout.push_back(Seconds(t1, t2));
        phases->pdf.push_back(Seconds(t2, t3));
    }
    if (rows)
        *rows = static_cast<int>(document.Data().main.rows.size());
    return document.PageCount();
}

void BM_CensusToPdf(benchmark::State& state)
{
    CensusDatabase& census = Census();
    const QString pdf = QDir(census.dir.path()).filePath(QStringLiteral("census.pdf"));
    // A second connection to the same files, so the replay bypasses the program's own database
    // layer.
    bench::RawSqlite raw(census.dir.path(), db::AttachedDatabases());
    // The baseline is what the report's data source ran, captured from a render.
    const std::vector<bench::Statement> statements =
        bench::CaptureStatements([&] { Render(census, pdf, nullptr, nullptr); });
    int rawRows = 0;
    int rows = 0;
    int pages = 0;
    Phases phases;
    // The first function is the program's side and the second the raw side; both leave their
    // counts in the variables above for the checks that follow.
    const bench::Paired times = bench::RunPaired(
        state,
        [&] { pages = Render(census, pdf, &phases, &rows); },
        [&] { rawRows = raw.Run(statements); });
    // The report lays out the rows its statements read, the same statements every render.
    bench::CheckSize(QStringLiteral("census, rows laid out against rows read"), rows, rawRows);
    // All the admissions lie within the one census day, so a report with fewer than 10,000 rows
    // has lost visits and its time would not be comparable.
    bench::CheckSizeAtLeast(QStringLiteral("census, rows laid out"), rows, kVisits);
    bench::CheckRepeats(
        QStringLiteral("census"), [&] { Render(census, pdf, nullptr, nullptr); }, statements);
    state.counters["rows"] = rows;
    state.counters["raw_rows"] = rawRows;
    state.counters["statements"] = static_cast<double>(statements.size());
    state.counters["pages"] = pages;
    // Uses the time of a whole render: 200 pages in 0.5 s count as 400 pages per second. The test
    // avoids a division by zero.
    state.counters["pages_per_second"] = times.seconds > 0 ? pages / times.seconds : 0;
    state.counters["fetch_median_ms"] = bench::Median(phases.fetch) * 1e3;
    state.counters["layout_median_ms"] = bench::Median(phases.layout) * 1e3;
    state.counters["pdf_median_ms"] = bench::Median(phases.pdf) * 1e3;
    // The final value states whether the goal is met: 200 ms against a raw 50 ms is a ratio of
    // exactly 4 and still passes.
    bench::Results().Set({bench::Kind::Named,
                          QStringLiteral("census of %1 rows to PDF (%2 pages)").arg(rows).arg(pages),
                          bench::MillisWithSpread(times.seconds, times.spread),
                          bench::Ratio(times.Ratio()),
                          {},
                          false,
                          QStringLiteral("<= 4 x raw"),
                          times.Ratio() <= kRatioGoal});
    // Each phase beside the raw statement: where the render's time goes.
    const std::pair<const char*, const std::vector<double>*> shown[] = {
        {"  of which fetch", &phases.fetch}, {"  of which layout", &phases.layout}, {"  of which pdf", &phases.pdf}};
    // Each phase is divided by the raw time, not by the whole render: a layout of 75 ms over a raw
    // 50 ms shows 1.5. As these are separate medians, they need not add up to the render's own
    // time.
    for (const auto& [label, seconds] : shown) {
        bench::Results().Set({bench::Kind::Detail,
                              QString::fromLatin1(label),
                              bench::MillisWithSpread(bench::Median(*seconds), bench::Spread(*seconds)),
                              bench::Ratio(bench::Median(*seconds) / times.rawSeconds),
                              {},
                              false,
                              {},
                              false});
    }
    // The raw time is the unit of the ratios above, hence the fixed 1.
    bench::Results().Set({bench::Kind::Detail,
                          QStringLiteral("  raw statement"),
                          bench::MillisWithSpread(times.rawSeconds, times.rawSpread),
                          bench::Ratio(1),
                          {},
                          false,
                          {},
                          false});
}
BENCHMARK(BM_CensusToPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(bench::Runs(25));

} // namespace

int main(int argc, char** argv)
{
    // Has to be set before QApplication is constructed, which is when Qt picks its platform
    // plugin. A value already in the environment is kept, so the bench can still run on a real
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv); // fonts and printers need the GUI application
    return bench::RunAll(argc, argv);
}
