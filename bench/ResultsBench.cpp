// The chart's results tab for an ER patient with 500 results on a hospital of 100 000 patients:
// loading each department page and laying out the laboratory results by day, against the raw
// SQLite work of the statements they ran.

#include "BenchSupport.h"
#include "HospitalProgram.h"
#include "LargeHospital.h"

#include "chart/ChartWindows.h"
#include "chart/results/LabResults.h"
#include "chart/results/ResultLists.h"
#include "chart/results/ResultsTab.h"
#include "chart/frmFinal.h"
#include "components/PatientSearch.h"
#include "db/Connection.h"
#include "db/Dialect.h"
#include "foundation/CurrentPatient.h"
#include "foundation/Globals.h"
#include "foundation/LoadHospitalSettings.h"
#include "foundation/clsParameters.h"
#include "registration/ChartHandOver.h"
#include "shell/ShellGlobals.h"
#include "suite/components/NurseRequestComponent.h"
#include "suite/components/PatientSearchComponent.h"
#include "suite/components/ResultComponents.h"
#include "suite/db/Procedures.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QDialog>
#include <QTabWidget>

#include <memory>
#include <stdexcept>

namespace {

// Measures how long the chart takes to show a patient's results, page by page and as a day-by-day
// laboratory table. A shared World opens one real chart on an ER patient and, where needed, first
// stores 500 results for that patient. Each benchmark captures the statements of one load, then
// times the load against those statements run on a plain connection with a simple fill of cells.
// Afterwards it checks that the load still reads the same, so the capture must come before the
// timing and the checks after it.
constexpr int kIterations = 30;
constexpr double kPageTarget = 0.100;
constexpr double kTabularTarget = 0.150;
// 500 results of the visit: 260 laboratory results over 13 days and four sections, 40 of
// each radiology section and of the heart station, 20 of each other department.
constexpr int kLab = 260;
// Stored once for each of three sections, 120 in all. With 260 laboratory, 40 heart and 4 x 20
// other results this makes the 500.
constexpr int kRadiology = 40;
constexpr int kHeart = 40;
constexpr int kOther = 20;

// Indexed by the benchmark argument 0 to 8, the same number that is cast to ResultsTab::Page and
// given to PageLayout. A new page has to be added at the same position in all of them.
const char* const kPageNames[] = {"X-ray", "ultrasound", "CT", "laboratory", "heart station",
                                  "rehabilitation", "nuclear", "pulmonary", "neurology"};

// The list each page fills, in page order: its columns are the cells the raw side shows.
const chart::ResultListLayout& PageLayout(int page)
{
    // Pages 0 to 2, the radiology ones, share one list and arrive at the default, as would any
    // number not listed here.
    switch (page) {
    case 3:
        return chart::LabListLayout();
    case 4:
        return chart::HeartListLayout();
    case 5:
        return chart::PTListLayout();
    case 6:
        return chart::NuclearListLayout();
    case 7:
        return chart::PulmoListLayout();
    case 8:
        return chart::NeuroListLayout();
    default:
        return chart::RadiologyListLayout();
    }
}

struct World
{
    // The order matters: handlers and components are in place before the chart opens, and the
    // patient is known before it is chosen.
    World()
    {
        bench::UseHospital(hospital);
        ui::SetMsgBoxHandler(&boxes);
        // Whatever dialog reaches the hook, the answer is Accepted, so the bench needs nobody to
        // press a button.
        ui::SetModalHook([](QDialog*) { return int(QDialog::Accepted); });
        search = suite::CreatePatientSearchComponent();
        auto* s = dynamic_cast<components::clsPatientSearch*>(search.get());
        // The component gets its connection before it is published to the program. `search` keeps
        // the ownership, while the global holds a bare pointer.
        s->InitConnection(hospital.Conn(), QString());
        components::SetPatientSearch(s);
        shell::Siblings().NurseRequests = suite::CreateNurseRequestComponent();
        shell::Siblings().NurseResults = suite::CreateNurseResultsComponent();
        foundation::SetLoggedInEmployee(QStringLiteral("N1001"), QStringLiteral("REYES, ANA"));
        chart::RegisterWindows();
        // Must come before the next lines even when the results already exist, because it also
        // fills in idNum and hospNum.
        AddResults();
        foundation::Patient().Choose(hospNum, idNum);
        registration::ChartRequest request{hospNum, idNum, chart::frmFinal::SendRequests, std::nullopt};
        chart = qobject_cast<chart::frmFinal*>(registration::OpenChart(nullptr, request));
        // The cast gives null both when no window came back and when it is of another class;
        // either way there is nothing to measure.
        if (!chart)
            throw std::runtime_error("the chart did not open");
        // Called directly, so the chart's timer work is done here and not left to a timer firing
        // during the measurements.
        chart->Timer1_Timer();
    }

    // The first ER patient on the census, given its 500 results (once per hospital).
    void AddResults()
    {
        db::Connection& conn = hospital.Conn();
        // Ordered by IDNum so that a reused hospital gives the same patient again as long as its
        // open visits are unchanged.
        const db::Recordset open = conn.open(QStringLiteral("SELECT IDNum, HospNum FROM PATIENT_DATA..tbOutPatient "
                                                            "WHERE DcrDate IS NULL AND VisitType = 'E' ORDER BY IDNum"));
        if (open.Eof())
            throw std::runtime_error("no ER patient on the census");
        idNum = open.Text(QStringLiteral("IDNum"));
        hospNum = open.Text(QStringLiteral("HospNum"));
        const int have = conn.open(QStringLiteral("SELECT COUNT(*) AS N FROM LABORATORY..tbLabResults WHERE IDNum = ?"),
                                   {idNum})
                             .Value(0)
                             .toInt();
        // The laboratory rows stand for the whole set: all the inserts below share one
        // transaction, so they are stored together. For the same reason a changed count for
        // another department does not reach a hospital that was filled earlier. A patient with
        // fewer than 260 results gets the full 260 on top of them.
        if (have >= kLab)
            return;
        db::TransactionGuard tx(conn);
        // The day offset i / 20 runs from 0 to 12, so the last results are dated one day ago and
        // none lies in the future.
        const QDateTime start = QDateTime::currentDateTime().addDays(-13);
        const char* sections[] = {"CHE", "HEM", "SER", "CMI"};
        // Result 47 is exam 7 of day 2: section HEM (7 / 5 = 1), request BL000047, reference BS2
        // shared with the other 19 of that day, value 47 % 9 + 1 = 3. It is dated 7 minutes after
        // that day's start and verified 10 minutes later. The value always lies within the stored
        // normal range of 1 to 9.
        for (int i = 0; i < kLab; ++i) {
            const int exam = i % 20;
            conn.execute(QStringLiteral("INSERT INTO LABORATORY..tbLabResults (RequestNum, ReferenceNum, HospNum, IDNum, "
                                        "StationID, Section, LabExamID, Exam, Result, NormalValue, Resultdate, "
                                        "VerifiedDate) VALUES (?, ?, ?, ?, 'ER', ?, ?, ?, ?, '1 - 9', ?, ?)"),
                         {QStringLiteral("BL%1").arg(i, 6, 10, QChar(u'0')), QStringLiteral("BS%1").arg(i / 20),
                          hospNum, idNum, QString::fromLatin1(sections[exam / 5]), QStringLiteral("BE%1").arg(exam),
                          QStringLiteral("BENCH EXAM %1").arg(exam), QString::number(i % 9 + 1),
                          start.addDays(i / 20).addSecs(exam * 60), start.addDays(i / 20).addSecs(exam * 60 + 600)});
        }
        const char* radiology[] = {"XR", "US", "CT"};
        for (const char* section : radiology) {
            // A result takes two rows, the master row and its text, tied together by the request
            // number; number 7 of the first section is BXR00007. The section within the number
            // keeps the three series apart.
            for (int i = 0; i < kRadiology; ++i) {
                const QString request = QStringLiteral("B%1%2").arg(QString::fromLatin1(section)).arg(i, 5, 10, QChar(u'0'));
                conn.execute(QStringLiteral("INSERT INTO RADIOLOGY..tbRadioResultMaster (RequestNum, RevenueID, IDNum, "
                                            "HospNum, ItemCode, ExamName, TransDate, ResultDate, DrLastName, "
                                            "DrFirstName, DrMiddleName, RadCode) VALUES (?, ?, ?, ?, 'X001', "
                                            "'BENCH EXAM', ?, ?, 'MANALO', 'GRACE', 'DIZON', 'RAD01')"),
                             {request, QString::fromLatin1(section), idNum, hospNum, start.addSecs(i * 60),
                              start.addSecs(i * 60 + 3600)});
                // A section other than XR or US takes the CT table, so a new section needs a
                // branch of its own.
                const QString table = QString::fromLatin1(section) == u"XR"   ? QStringLiteral("RADIOLOGY..tbXRResult")
                                      : QString::fromLatin1(section) == u"US" ? QStringLiteral("RADIOLOGY..tbUlResult")
                                                                              : QStringLiteral("RADIOLOGY..tbCTResult");
                // A table name cannot be bound as a parameter, so it is joined into the statement;
                // it is one of the three literals above. The text is stored as RTF.
                conn.execute(QStringLiteral("INSERT INTO ") + table +
                                 QStringLiteral(" (Requestnum, Interpretation) VALUES (?, ?)"),
                             {request, QStringLiteral("{\\rtf1\\ansi \\b Findings\\b0 : unremarkable study.\\par}")});
            }
        }
        for (int i = 0; i < kHeart; ++i)
            conn.execute(QStringLiteral("INSERT INTO Cardio..tbHrtLogBook (RequestNum, IDNum, HospNum, ExamName, "
                                        "TransDate, ResultDate, FormType, AttnDoctor, Cardiologist) VALUES "
                                        "(?, ?, ?, 'ECG', ?, ?, 'I', 'DR. A', 'DR. C')"),
                         {QStringLiteral("BHS%1").arg(i, 5, 10, QChar(u'0')), idNum, hospNum, start.addSecs(i * 60),
                          start.addSecs(i * 60 + 600)});
        // These departments share one table and are told apart by its Department column. The
        // counter restarts for each, so file numbers such as F7 repeat, while request numbers such
        // as BPT7 and BNU7 differ.
        for (const char* dept : {"PT", "NU", "PU", "NE"}) {
            for (int i = 0; i < kOther; ++i)
                conn.execute(QStringLiteral("INSERT INTO STATION..tbNurseAncillaryResults (Department, RequestNum, "
                                            "RefNum, IDNum, HospNum, ExamCode, ExamName, TransDate, ResultDate, "
                                            "DrLastName, Interpretation, FormType, Section, FileNumber) VALUES "
                                            "(?, ?, 'CS', ?, ?, 'E', 'BENCH EXAM', ?, ?, 'LIM', 'NORMAL', 'A', 'A', ?)"),
                             {QString::fromLatin1(dept), QStringLiteral("B%1%2").arg(QString::fromLatin1(dept)).arg(i),
                              idNum, hospNum, start.addSecs(i * 60), start.addSecs(i * 60 + 600),
                              QStringLiteral("F%1").arg(i)});
        }
        tx.Commit();
    }

    // Declared first and so destroyed last: the search component, which was given this connection,
    // goes before it.
    bench::LargeHospital hospital{bench::SizeFromEnvironment()};
    bench::CountingMsgBox boxes;
    std::unique_ptr<components::SiblingComponent> search;
    QString idNum;
    QString hospNum;
    // Points to the window OpenChart returned; the World does not delete it.
    chart::frmFinal* chart = nullptr;
};

World& TheWorld()
{
    // Built by whichever benchmark runs first, before its timing starts, and kept for the others.
    static World world;
    return world;
}

void BM_ResultsPage(benchmark::State& state)
{
    World& world = TheWorld();
    const auto page = static_cast<chart::ResultsTab::Page>(state.range(0));
    chart::ResultsTab& tab = *world.chart->results();
    bench::RawSqlite raw(world.hospital.DataFolder(), db::AttachedDatabases());
    // The counter runs on through all the benchmarks, so each one reports the difference from its
    // own start.
    const int boxesBefore = world.boxes.count;
    const std::vector<bench::Statement> statements = bench::CaptureStatements([&] { tab.Reload(page); });
    // Run once before the timing, which shows that the statements work on the plain connection and
    // gives the row count the timed runs must match.
    const int caughtRows = raw.Run(statements);
    // The raw side: the statements, and the rows the page lists in a plain fill of its columns.
    bench::PlainFill rawFill;
    // The raw fill is sized by the list the page really shows, so both sides handle a comparable
    // number of cells.
    const int columns = PageLayout(static_cast<int>(state.range(0))).cols;
    int rawRows = 0;
    const bench::Paired times = bench::RunPaired(
        state,
        [&] { tab.Reload(page); },
        [&] { rawRows = bench::RunAndFill(raw, statements, rawFill, columns - 1, columns).read; });
    // The page reads what it read when caught, with the same statements: the runs added nothing.
    const QString what = QStringLiteral("results page %1").arg(QString::fromLatin1(kPageNames[state.range(0)]));
    // A different count would mean that the data changed during the runs, and the two sides would
    // no longer have done the same work.
    bench::CheckSize(what + QStringLiteral(", rows read"), rawRows, caughtRows);
    bench::CheckRepeats(
        what, [&] { tab.Reload(page); }, statements);
    state.counters["statements"] = static_cast<double>(statements.size());
    state.counters["raw_rows"] = rawRows;
    state.counters["error_boxes"] = world.boxes.count - boxesBefore;
    bench::Results().Set(bench::PairedLine(bench::Kind::DataLoad,
                                           QStringLiteral("results page %1 (%2 rows read)")
                                               .arg(QString::fromLatin1(kPageNames[state.range(0)]))
                                               .arg(rawRows),
                                           times,
                                           kPageTarget));
}
// Both ends are included, which gives nine runs, one for each name in kPageNames.
BENCHMARK(BM_ResultsPage)->DenseRange(0, 8)->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(kIterations));

void BM_TabularLayout(benchmark::State& state)
{
    World& world = TheWorld();
    // A grid of the benchmark's own, apart from the chart, so that the layout work is measured by
    // itself.
    ui::FlexGrid grid;
    auto& layout = chart::LabTabularFormat();
    // The layout is reached by reference and keeps this number, so it is set once, before the
    // first load, and holds for the repeats.
    layout.AdmissionNumber = world.idNum;
    bench::RawSqlite raw(world.hospital.DataFolder(), db::AttachedDatabases());
    const int boxesBefore = world.boxes.count;
    const std::vector<bench::Statement> statements = bench::CaptureStatements([&] { layout.Load_Results(grid); });
    // The raw side: the statements, and the results they read in a plain fill as wide as the layout.
    bench::PlainFill rawFill;
    // Read after the captured load, which has given the grid its columns; taken earlier, it would
    // be the width of an unfilled grid.
    const int columns = grid.Cols();
    int rawRows = 0;
    const bench::Paired times = bench::RunPaired(
        state,
        [&] { layout.Load_Results(grid); },
        [&] { rawRows = bench::RunAndFill(raw, statements, rawFill, columns, columns).read; });
    // A lower limit and not an exact count, since the patient may have had laboratory results
    // before the 260 were added.
    bench::CheckSizeAtLeast(QStringLiteral("tabular laboratory layout, rows read"), rawRows, kLab);
    bench::CheckRepeats(
        QStringLiteral("tabular laboratory layout"), [&] { layout.Load_Results(grid); }, statements);
    // The same grid is loaded over and over, so this is the height after the last load and not a
    // sum.
    state.counters["grid_rows"] = grid.Rows();
    state.counters["error_boxes"] = world.boxes.count - boxesBefore;
    bench::Results().Set(bench::PairedLine(bench::Kind::DataLoad,
                                           QStringLiteral("tabular laboratory layout, %1 results").arg(kLab),
                                           times,
                                           kTabularTarget));
}
BENCHMARK(BM_TabularLayout)->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(kIterations));

} // namespace

int main(int argc, char** argv)
{
    // Must exist before the first benchmark runs, because the World opens the chart's window
    // there.
    QApplication app(argc, argv);
    return bench::RunAll(argc, argv);
}
