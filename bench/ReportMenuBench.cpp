// Each command of the report and inquiry menus rendered for one month on the generated
// hospital of 100 000 patients: the time from the parameter list to the laid-out pages (the
// preparing procedure included), and every large table its statements scan without an index.

#include "BenchSupport.h"
#include "LargeHospital.h"
#include "db/Connection.h"
#include "db/Dialect.h"
#include "foundation/CurrentPatient.h"
#include "foundation/Globals.h"
#include "foundation/LoadHospitalSettings.h"
#include "reports/Report.h"
#include "reports/ReportDocument.h"
#include "shell/ReportMenuCommands.h"
#include "shell/reports/ReportGlobals.h"
#include "shell/reports/ReportLoader.h"
#include "suite/db/EmbeddedDatabase.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace {

// Times the menu's reports one by one on a shared generated hospital and looks for slow reads in
// their query plans. The world is built once: it sets up the program's globals, refreshes the
// report files, and picks the newest visit and a whole month to report on. RenderRow turns one
// menu row into laid-out pages through those globals, so its steps depend on their order.
// BM_MenuReport times RenderRow, then runs it once more under capture and passes the statements to
// FullScans.
struct World
{
    World()
    {
        // The folder and the connection are put in place before the settings are loaded, as
        // LoadHospitalSettings is handed neither of them.
        foundation::SetProgramFolder(hospital.ProgramFolder());
        foundation::SetSharedConnection(&hospital.Conn());
        foundation::LoadHospitalSettings();
        foundation::SetLoggedInEmployee(QString::fromLatin1(bench::kLogInUser), QStringLiteral("BENCH NURSE"));
        const QDir source(QStringLiteral(ER_SOURCE_DIR "/Reports"));
        QDir(hospital.ProgramFolder()).mkpath(QStringLiteral("Reports"));
        for (const QString& name : source.entryList(QDir::Files)) {
            const QString to = QDir(hospital.ProgramFolder()).filePath(QStringLiteral("Reports/") + name);
            // QFile::copy does not overwrite an existing file. On a reused hospital the reports of
            // an earlier run would otherwise stay in place and be measured instead of the current
            // ones.
            QFile::remove(to);
            QFile::copy(source.filePath(name), to);
        }
        ui::SetMsgBoxHandler(&boxes);
        db::Recordset last = hospital.Conn().open(
            QStringLiteral("SELECT IDNum, AdmDate FROM PATIENT_DATA..tbOutPatient ORDER BY AdmDate DESC LIMIT 1"));
        visit = last.Text(QStringLiteral("IDNum"));
        // The last whole month of the generated history.
        const QDate newest = last.DateTime(QStringLiteral("AdmDate")).date().addMonths(-1);
        // With a newest visit on 31 March 2026, addMonths(-1) gives 28 February, so the month runs
        // from 1 to 28 February. The newest month is passed over because its data may stop
        // partway.
        monthFirst = QDate(newest.year(), newest.month(), 1);
        monthLast = monthFirst.addMonths(1).addDays(-1);
    }

    bench::LargeHospital hospital{bench::SizeFromEnvironment()};
    bench::CountingMsgBox boxes;
    QString visit;
    QDate monthFirst;
    QDate monthLast;
};

World& TheWorld()
{
    // If the constructor throws, the static stays unbuilt and the next call tries again.
    static World world;
    return world;
}

// The tables that grow with the hospital: a read of one of them must go through an index.
const QStringList kLargeTables{QStringLiteral("tbOutPatient"),  QStringLiteral("tbERMaster"),
                               QStringLiteral("tbMaster"),      QStringLiteral("tbPatient"),
                               QStringLiteral("tbBillOPDailyOut"), QStringLiteral("tbNurseCommunicationFile"),
                               QStringLiteral("tbLabResults"),  QStringLiteral("tbPatientDiagnosis")};

// The full scans of large tables in the plans of the statements.
QStringList FullScans(const std::vector<bench::Statement>& statements)
{
    bench::RawSqlite raw(TheWorld().hospital.DataFolder(), db::AttachedDatabases());
    QStringList scans;
    for (const bench::Statement& s : statements) {
        // Plans are read for statements that begin with SELECT; writes and statements with another
        // first word are passed over.
        if (!s.sql.trimmed().toUpper().startsWith("SELECT"))
            continue;
        // The captured values go along with the prefixed statement, so its placeholders are bound
        // as they were in the real run.
        bench::Statement plan{QByteArray("EXPLAIN QUERY PLAN ") + s.sql, s.values};
        raw.Run({plan}, [&scans](sqlite3_stmt* row) {
            // Column 3 of an EXPLAIN QUERY PLAN row holds the readable step, after the id, the
            // parent and an unused column.
            const QString detail = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(row, 3)));
            if (!detail.startsWith(QStringLiteral("SCAN ")))
                return;
            for (const QString& table : kLargeTables) {
                // The space before the name keeps tbMaster from matching inside tbERMaster. A step
                // such as "SCAN tbMaster USING COVERING INDEX ..." is not reported, as it walks an
                // index and not the table.
                if (detail.contains(u' ' + table, Qt::CaseInsensitive) && !detail.contains(QStringLiteral("INDEX")))
                    scans << detail;
            }
        });
    }
    return scans;
}

// One command's report for the month: its period, its parameter list, the preparing procedure
// where it has one, the file loaded and its pages laid out.
void RenderRow(const shell::MenuReportRow& row)
{
    World& w = TheWorld();
    auto& rg = shell::RG();
    // The globals are shared by all the rows, so the period of the previous report is cleared
    // first.
    rg.ClearPeriod();
    switch (row.dialog) {
    case shell::PeriodDialog::Day:
    case shell::PeriodDialog::DateMode0:
    case shell::PeriodDialog::DateMode1:
    case shell::PeriodDialog::DateMode2:
    case shell::PeriodDialog::Shift:
        // Reports on a single day take the 15th, the first of the month plus 14 days, as both ends
        // of the period. The other dialogs fall to the default and get the whole month.
        rg.SetDays(w.monthFirst.addDays(14), w.monthFirst.addDays(14));
        rg.ReportShift = QStringLiteral("1");
        break;
    default:
        rg.SetDays(w.monthFirst, w.monthLast);
        break;
    }
    // Chosen before the values are built, since the current patient is global state that is not
    // passed to MenuReportValues.
    foundation::Patient().Choose(QString(), w.visit);
    // Runs after the period is set, because it takes its dates from there, and before the report
    // is loaded, so that its work is done when the report reads its data.
    if (row.summaryService)
        foundation::Db().callProc(QStringLiteral("PATIENT_DATA..ER_SummaryService"), {rg.ReportDateFrom, rg.ReportDateTo});
    QVariantList values = shell::MenuReportValues(row, nullptr);
    for (int i = 0; i < static_cast<int>(row.args.size()); ++i) {
        // values[i] belongs to row.args[i]; the two lists must keep the same order, and `values`
        // may not be the shorter one.
        if (row.args[static_cast<size_t>(i)].kind == shell::ReportArg::ListVisit)
            values[i] = w.visit;
    }
    // Folder and file name are joined as they are, so one of the two must bring the separator.
    shell::LoadReport(foundation::ProgramFolder() + QString::fromLatin1(row.file), values);
    const auto document = shell::RenderReport(*shell::ReportApplication());
    benchmark::DoNotOptimize(document->PageCount());
}

void BM_MenuReport(benchmark::State& state)
{
    // The benchmark argument is an index into the menu's table; at() throws if it is out of range.
    const shell::MenuReportRow& row = shell::MenuReportRows().at(static_cast<size_t>(state.range(0)));
    const QString name = QString::fromLatin1(row.entry) + (row.site ? QStringLiteral(" (") + QString::fromLatin1(row.site) + u')' : QString());
    state.SetLabel(name.toStdString());
    std::vector<double> seconds;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        RenderRow(row);
        seconds.push_back(bench::Seconds(start, bench::Clock::now()));
    }
    // This extra render comes after the timed loop, so that neither the capture nor the plan
    // queries count in the times.
    const QStringList scans = FullScans(bench::CaptureStatements([&row] { RenderRow(row); }));
    // The middle of three times, so one slow first render does not decide: 1.8, 0.4 and 0.5 s give
    // 0.5 s.
    const double median = bench::Median(seconds);
    // Both conditions must hold: a report of 0.4 s with one full scan misses the goal, and the
    // scan is shown beside its name.
    bench::Results().Set({QStringLiteral("menu report %1%2").arg(name, scans.isEmpty() ? QString() : QStringLiteral(" SCANS: ") + scans.join(QStringLiteral("; "))),
                          bench::Millis(median), QString(), QStringLiteral("< 1 s, no full scan"),
                          median < 1.0 && scans.isEmpty(), QString(), false});
}

void Rows(benchmark::internal::Benchmark* b)
{
    // Called while the benchmark is registered, before main runs, so MenuReportRows() must work
    // without a QApplication or a hospital.
    for (int i = 0; i < static_cast<int>(shell::MenuReportRows().size()); ++i)
        b->Arg(i);
}

BENCHMARK(BM_MenuReport)->Apply(Rows)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // Set before QApplication is constructed, which reads it to choose the platform; a value given
    // by the user wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::RunAll(argc, argv, [] {
        try {
            // The first use of the world, placed under the catch so that a failure while building
            // the hospital is printed and reported as false. It needs the QApplication made above.
            const World& world = TheWorld();
            std::printf("Hospital in %s: %s; month %s to %s\n", qPrintable(world.hospital.ProgramFolder()),
                        world.hospital.Generated() ? "generated" : "reused",
                        qPrintable(world.monthFirst.toString(Qt::ISODate)),
                        qPrintable(world.monthLast.toString(Qt::ISODate)));
            return true;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "Cannot make the hospital: %s\n", e.what());
            return false;
        }
    });
}
