// Sending an order list of 20 exams from the chart of an ER patient on a hospital of 100 000
// patients: from the click of Save (its checks, the requesting doctor and the sign-in answered
// at once) to the commit, against plain SQLite replaying every statement it ran to the commit.

#include "BenchSupport.h"
#include "HospitalProgram.h"
#include "LargeHospital.h"
#include "chart/ChartWindows.h"
#include "chart/orders/OrderSave.h"
#include "chart/orders/RequestEntry.h"
#include "chart/frmFinal.h"
#include "chart/orders/frmRequestingDoctor.h"
#include "components/PatientSearch.h"
#include "db/Connection.h"
#include "db/Dialect.h"
#include "foundation/CurrentPatient.h"
#include "foundation/Globals.h"
#include "foundation/LoadHospitalSettings.h"
#include "foundation/clsParameters.h"
#include "registration/ChartHandOver.h"
#include "registration/PatientListState.h"
#include "shell/ShellGlobals.h"
#include "shell/reports/ReportLoader.h"
#include "suite/components/NurseRequestComponent.h"
#include "suite/components/PatientSearchComponent.h"
#include "suite/db/Procedures.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>

#include <map>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>

namespace {

constexpr int kExams = 20;
constexpr int kIterations = 60;
constexpr double kTargetSeconds = 0.050;
constexpr double kTargetRatio = 2.0;

struct World
{
    World()
    {
        bench::UseHospital(hospital);
        ui::SetMsgBoxHandler(&boxes);
        // The requesting doctor and the sign-in answer at once.
        ui::SetModalHook([](QDialog* dialog) {
            if (auto* prompt = qobject_cast<chart::frmRequestingDoctor*>(dialog)) {
                prompt->txtRequestingDoctor_1->setText(QStringLiteral("D0101"));
                prompt->txtRequestingDoctor_0->setText(QStringLiteral("SALVADOR, ERNESTO"));
            } else if (dialog->objectName() == u"frmTransaction_UserValidation") {
                foundation::G().ValidatedUserID = QStringLiteral("N1001");
            }
            return int(QDialog::Accepted);
        });
        // The request form is staged and laid out, not shown.
        shell::SetShowReportHook([](const shell::ShownReport&) {});
        search = suite::CreatePatientSearchComponent();
        auto* s = dynamic_cast<components::clsPatientSearch*>(search.get());
        s->InitConnection(hospital.Conn(), QString());
        components::SetPatientSearch(s);
        shell::Siblings().NurseRequests = suite::CreateNurseRequestComponent();
        foundation::SetLoggedInEmployee(QStringLiteral("N1001"), QStringLiteral("REYES, ANA"));
        chart::RegisterWindows();
        const db::Recordset open = hospital.Conn().open(
            QStringLiteral("SELECT IDNum, HospNum FROM PATIENT_DATA..tbOutPatient "
                           "WHERE DcrDate IS NULL AND VisitType = 'E' AND BillingDate IS NULL ORDER BY IDNum DESC"));
        if (open.Eof())
            throw std::runtime_error("no ER patient on the census");
        idNum = open.Text(QStringLiteral("IDNum"));
        hospNum = open.Text(QStringLiteral("HospNum"));
        ForgetEarlierRuns();
        foundation::Patient().Choose(hospNum, idNum);
        registration::ChartRequest request{hospNum, idNum, chart::frmFinal::SendRequests, std::nullopt};
        chart = qobject_cast<chart::frmFinal*>(registration::OpenChart(nullptr, request));
        if (!chart)
            throw std::runtime_error("the chart did not open");
        chart->Timer1_Timer();
        QCoreApplication::processEvents();
        // The request form's report file as the program ships it.
        foundation::SetProgramFolder(QStringLiteral(ER_SOURCE_DIR));
    }

    // The hospital is kept between runs: the requests that earlier runs sent for this visit (the
    // program's "Q" numbers and the raw side's "RAW" ones) go, so every run starts alike.
    void ForgetEarlierRuns()
    {
        for (const char* table : {"STATION..tbNurseCommunicationFile", "STATION..tbNurseLogBook",
                                  "STATION..tbNurse_StatRequest"}) {
            hospital.Conn().execute(QStringLiteral("DELETE FROM %1 WHERE IDNum = ? AND "
                                                   "(RequestNum LIKE 'Q%' OR RequestNum LIKE 'RAW%')")
                                        .arg(QString::fromLatin1(table)),
                                    {idNum});
        }
    }

    // 20 exams as the send tab lists them: ten laboratory, five X-ray, three ultrasound, two CT.
    void FillOrders()
    {
        ui::FlexGrid& grid = *chart->mshflexOrders;
        chart::SetUpOrderGrid(grid);
        for (int i = 0; i < kExams; ++i) {
            const char* dept = i < 10 ? "LB" : i < 15 ? "XR" : i < 18 ? "US" : "CT";
            const int r = chart::NextOrderRow(grid);
            grid.SetTextMatrix(r, chart::OrderCol::Dept, QString::fromLatin1(dept));
            grid.SetTextMatrix(r, chart::OrderCol::Code, QStringLiteral("%1%2").arg(QString::fromLatin1(dept)).arg(i));
            grid.SetTextMatrix(r, chart::OrderCol::Description, QStringLiteral("EXAM %1").arg(i));
            grid.SetTextMatrix(r, chart::OrderCol::Qty, QStringLiteral("1"));
            grid.SetTextMatrix(r, chart::OrderCol::Amount, QStringLiteral("350"));
            grid.SetTextMatrix(r, chart::OrderCol::Section, i < 10 ? (i % 2 ? QStringLiteral("HEM") : QStringLiteral("CHE")) : QString());
            grid.SetTextMatrix(r, chart::OrderCol::Stat, i % 3 ? QStringLiteral("N") : QStringLiteral("Y"));
            grid.SetTextMatrix(r, chart::OrderCol::Specimen, i < 10 ? QStringLiteral("S01") : QStringLiteral("0"));
            grid.SetTextMatrix(r, chart::OrderCol::AMPickUp, QStringLiteral("0"));
        }
    }

    bool durable = bench::SyncAsTheProgram();
    bench::LargeHospital hospital{bench::SizeFromEnvironment()};
    bench::CountingMsgBox boxes;
    std::unique_ptr<components::SiblingComponent> search;
    QString idNum;
    QString hospNum;
    chart::frmFinal* chart = nullptr;
};

World& TheWorld()
{
    static World world;
    return world;
}

void BM_SaveOrderList(benchmark::State& state)
{
    World& world = TheWorld();
    const int boxesBefore = world.boxes.count;
    // Each click finds the patient as the first did, not with every earlier list pending nor
    // with the raw side's rows: both sides start there, untimed.
    const auto forgetAndFill = [&world] {
        world.ForgetEarlierRuns();
        world.FillOrders();
    };
    const auto click = [&world] {
        if (!chart::SendOrderList(world.chart->View()))
            throw std::runtime_error("the order list was not sent");
    };
    // The raw side replays every statement the click ran up to its commit, its reads too (the
    // request form, the tab reload and the fresh order entry after the commit count on neither
    // side), each replay renumbered before the clock starts.
    forgetAndFill();
    const std::vector<bench::Statement> caught = bench::CaptureStatementsUntil("committed", click);
    const int writes = bench::CountWrites(caught);
    std::vector<std::vector<bench::Statement>> replays;
    for (int i = 0; i < static_cast<int>(state.max_iterations) + 2; ++i)
        replays.push_back(bench::WithOwnRequestNumbers(caught, i + 1));
    bench::RawSqlite raw(world.hospital.DataFolder(), db::AttachedDatabases(), true);
    std::size_t next = 0;
    const auto replay = [&] {
        if (next == replays.size())
            throw std::runtime_error("more replays than prepared");
        raw.RunInTransaction(replays[next++]);
    };

    // Click to commit: the clock stops when the save's commit has returned.
    std::vector<double> clickToCommit;
    std::vector<double> beforeFirstLine; // the checks and dialogs, then the save's start
    bench::Clock::time_point clicked;
    bool firstLine = true;
    db::SetSaveProbe([&](const char* point) {
        const QByteArray at(point);
        if (at == "lines" && firstLine) {
            firstLine = false;
            beforeFirstLine.push_back(bench::Seconds(clicked, bench::Clock::now()));
        } else if (at == "committed") {
            clickToCommit.push_back(bench::Seconds(clicked, bench::Clock::now()));
        }
    });
    const bench::Paired times = bench::RunPaired(
        state,
        [&] {
            firstLine = true;
            clicked = bench::Clock::now();
            click();
        },
        replay,
        forgetAndFill);
    db::SetSaveProbe({});
    // A row for every exam at least; every run (the untimed one too) reached its commit, and the
    // click still runs the statements it ran when caught.
    bench::CheckSizeAtLeast(QStringLiteral("order save, writes"), writes, kExams);
    bench::CheckSize(QStringLiteral("order save, saves committed"),
                     static_cast<long long>(clickToCommit.size()),
                     static_cast<long long>(state.iterations()) + 1);
    forgetAndFill();
    bench::CheckSize(QStringLiteral("order save, statements to the commit run again after the timed runs"),
                     static_cast<long long>(bench::CaptureStatementsUntil("committed", click).size()),
                     static_cast<long long>(caught.size()));
    const double seconds = bench::Median(clickToCommit);
    const double ratio = times.rawSeconds > 0 ? seconds / times.rawSeconds : 0;
    state.counters["click_to_commit_us"] = seconds * 1e6;
    state.counters["click_to_commit_ratio"] = ratio;
    state.counters["to_first_line_us"] = bench::Median(beforeFirstLine) * 1e6;
    state.counters["writes"] = writes;
    state.counters["error_boxes"] = world.boxes.count - boxesBefore;
    bench::Results().Set({bench::Kind::Save,
                          QStringLiteral("order save, %1 exams, click to commit (%2 statements, %3 writes)")
                              .arg(kExams)
                              .arg(caught.size())
                              .arg(writes),
                          bench::MillisWithSpread(seconds, bench::Spread(clickToCommit)),
                          bench::Ratio(ratio),
                          QStringLiteral("< 50 ms"),
                          seconds < kTargetSeconds,
                          QStringLiteral("<= 2.00 x"),
                          ratio <= kTargetRatio});
}
BENCHMARK(BM_SaveOrderList)->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(kIterations));

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::RunAll(argc, argv);
}
