// The laboratory lists and the reprint staging on a hospital of 100 000 patients with its whole
// result history: opening the panic-value list and the verified-results window, and staging a
// reprint of 20 charged exams, against the raw SQLite work of the statements they ran.

#include "BenchSupport.h"
#include "HospitalProgram.h"
#include "LargeHospital.h"
#include "chart/ChartWindows.h"
#include "chart/results/LabAlertLists.h"
#include "chart/orders/LabFormReprints.h"
#include "chart/results/VerifiedResultsWindow.h"
#include "db/Connection.h"
#include "db/Dialect.h"
#include "foundation/Globals.h"
#include "foundation/LoadHospitalSettings.h"
#include "foundation/clsParameters.h"
#include "suite/db/Procedures.h"

#include <QApplication>
#include <QDialog>

#include <stdexcept>

namespace {

// Times two windows as they open and one staging job, all on a World built at first use. World
// answers dialogs at once, logs an employee in and makes sure the hospital holds a slip of exams,
// panic values and verified results under the reference BENCH-CS. The window benchmarks go through
// Open, which has a time goal alone; the staging goes through Measure, which also replays the
// captured statements raw for a ratio. Both helpers report how many message boxes came up
// meanwhile.
constexpr int kIterations = 30;
// Goals are in seconds, so 0.050 is 50 ms.
constexpr double kListTarget = 0.050;
constexpr double kStagingTarget = 0.030;
constexpr double kTargetRatio = 1.5;
constexpr int kExams = 20;

// Being a static, it outlives every benchmark, which matters because the message box handler keeps
// a pointer to its boxes member.
struct World
{
    World()
    {
        bench::UseHospital(hospital);
        ui::SetMsgBoxHandler(&boxes);
        // Any modal dialog is answered Accepted without being run, so no benchmark waits for a
        // user.
        ui::SetModalHook([](QDialog*) { return int(QDialog::Accepted); });
        foundation::SetLoggedInEmployee(QStringLiteral("N1001"), QStringLiteral("REYES, ANA"));
        chart::RegisterWindows();
        // Comes last because it needs the hospital's connection, and it fills the header that the
        // reprint uses.
        AddWaiting();
    }

    // On the first ER patient of the census: 20 laboratory exams charged under one slip, a few
    // panic values and verified results of every department waiting (once per hospital).
    void AddWaiting()
    {
        db::Connection& conn = hospital.Conn();
        const db::Recordset open =
            conn.open(QStringLiteral("SELECT IDNum, HospNum FROM PATIENT_DATA..tbOutPatient "
                                     "WHERE DcrDate IS NULL AND VisitType = 'E' ORDER BY IDNum"));
        if (open.Eof())
            throw std::runtime_error("no ER patient on the census");
        // Filled before the early return below: the reprint needs the visit on every run, also
        // when the rows are already there.
        header.idNum = open.Text(QStringLiteral("IDNum"));
        header.hospNum = open.Text(QStringLiteral("HospNum"));
        // The exams under BENCH-CS mark a prepared hospital. With 20 or more of them nothing is
        // added, so repeated runs do not pile up rows.
        if (conn.open(QStringLiteral(
                          "SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile WHERE ReferenceNum = 'BENCH-CS'"))
                .Value(0)
                .toInt() >= kExams)
            return;
        // One transaction spans the three tables and is committed after the last insert, so the
        // count of exams above can stand for the panic values and verified results too.
        db::TransactionGuard tx(conn);
        const QDateTime now = QDateTime::currentDateTime();
        // Numbers run from BRQ0000 with item L000 to BRQ0019 with item L019; the first ten go to
        // section HEM, the other ten to CHE.
        for (int i = 0; i < kExams; ++i)
            conn.execute(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, HospNum, IDNum, "
                                        "PatientKind, RevenueID, ItemID, Description, SectionID, Requestdate, UserID, "
                                        "StationID, Stat, SpecimenID, TransplantID, DialysisID, ReferenceNum) VALUES "
                                        "(?, ?, ?, 'O', 'LB', ?, 'BENCH EXAM', ?, ?, 'N1001', 'ER', 'N', 'S01', '0', "
                                        "'0', 'BENCH-CS')"),
                         {QStringLiteral("BRQ%1").arg(i, 4, 10, QChar(u'0')),
                          header.hospNum,
                          header.idNum,
                          QStringLiteral("L%1").arg(i, 3, 10, QChar(u'0')),
                          i < 10 ? QStringLiteral("HEM") : QStringLiteral("CHE"),
                          now});
        // Every result is 7.1, above both the maximum of 5.1 and the panic limit of 6.0, in line
        // with the two flags set to 1.
        for (int i = 0; i < 12; ++i) {
            conn.execute(
                QStringLiteral("INSERT INTO LABORATORY..tbLabResults (RequestNum, ReferenceNum, HospNum, IDNum, "
                               "StationID, Section, LabExamID, Exam, Result, Unit, MinValue, MaxValue, PanicValue, "
                               "IsAbnormal, IsPanic, Resultdate, VerifiedDate) VALUES (?, 'BENCH-CS', ?, ?, 'ER', "
                               "'CHE', 'K', 'POTASSIUM', '7.1', 'mmol/L', '3.5', '5.1', '> 6.0', 1, 1, ?, ?)"),
                {QStringLiteral("BPV%1").arg(i), header.hospNum, header.idNum, now, now});
            // i % 4 walks through the departments, so the 12 rounds give each of them three
            // results; LB gets BVR0, BVR4 and BVR8.
            const char* depts[] = {"LB", "XR", "CT", "US"};
            conn.execute(
                QStringLiteral("INSERT INTO STATION..tbNurseVerifiedResults (RequestNum, RevenueID, HospNum, "
                               "IDNum, StationID, ItemID, ExamName, ReferenceNum, TransDate) VALUES (?, ?, ?, "
                               "?, 'ER', 'I1', 'BENCH RESULT', 'BENCH-CS', ?)"),
                {QStringLiteral("BVR%1").arg(i), QString::fromLatin1(depts[i % 4]), header.hospNum, header.idNum, now});
        }
        tx.Commit();
    }

    bench::LargeHospital hospital{bench::SizeFromEnvironment()};
    bench::CountingMsgBox boxes;
    chart::ChartHeaderValues header;
};

// First called inside a benchmark, after main has made the QApplication that the windows need.
World& TheWorld()
{
    static World world;
    return world;
}

// Times a save against its own statements replayed on plain SQLite and records the line.
void Measure(benchmark::State& state, const QString& name, double target, const std::function<void()>& work)
{
    World& world = TheWorld();
    bench::RawSqlite raw(world.hospital.DataFolder(), db::AttachedDatabases(), true);
    // Read before the capture, so a box raised by the capture, the timed runs or the repeat check
    // is counted.
    const int boxesBefore = world.boxes.count;
    const std::vector<bench::Statement> statements = bench::CaptureStatements(work);
    int rawRows = 0;
    // Each replay overwrites rawRows, so the counter shows the rows of the last one, not a sum.
    const bench::Paired times = bench::RunPaired(state, work, [&] { rawRows = raw.RunInTransaction(statements); });
    bench::CheckRepeats(name, work, statements);
    state.counters["statements"] = static_cast<double>(statements.size());
    state.counters["raw_rows"] = rawRows;
    state.counters["error_boxes"] = world.boxes.count - boxesBefore;
    bench::Results().Set(bench::PairedLine(bench::Kind::Save, name, times, target, kTargetRatio));
}

// The lists open as windows: a time goal only.
void Open(benchmark::State& state, const QString& name, const std::function<void()>& open)
{
    // Fetching the world first matters even though only its box counter is used here: it sets the
    // hospital, the login and the registered windows up before the first window is built.
    World& world = TheWorld();
    const int boxesBefore = world.boxes.count;
    bench::MeasureOpening(state, name, kListTarget, open);
    state.counters["error_boxes"] = world.boxes.count - boxesBefore;
}

void BM_OpenPanicValues(benchmark::State& state)
{
    // The window is a local of the lambda, so each call builds a new one and destroys it on
    // return; nothing carries over to the next call.
    Open(state, QStringLiteral("open the panic-value list"), [] { chart::frmPanicValues list; });
}
BENCHMARK(BM_OpenPanicValues)->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(kIterations));

void BM_OpenVerifiedResults(benchmark::State& state)
{
    // Built and destroyed per call, like the panic-value list.
    Open(state, QStringLiteral("open the verified-results window"), [] { chart::frmAutoPrint window; });
}
BENCHMARK(BM_OpenVerifiedResults)->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(kIterations));

// Depends on AddWaiting for both the visit in the header and the 20 exams charged under BENCH-CS.
void BM_StageReprint(benchmark::State& state)
{
    World& world = TheWorld();
    Measure(state, QStringLiteral("stage a reprint of %1 exams").arg(kExams), kStagingTarget, [&world] {
        const auto form = chart::StagePostedForm(world.hospital.Conn(),
                                                 world.header,
                                                 QStringLiteral("BENCH-CS"),
                                                 QStringLiteral("N1001"),
                                                 QStringLiteral("BENCH-WS"));
        // Throwing stops the run, so a staging that returns nothing cannot pass as a fast one.
        if (!form)
            throw std::runtime_error("the reprint staged nothing");
        // Sits inside the measured work, so every call is checked, the capture and the repeat
        // check included, and not just one sample.
        bench::CheckSize(
            QStringLiteral("reprint staging, rows staged"), static_cast<long long>(form->rows.size()), kExams);
    });
}
BENCHMARK(BM_StageReprint)->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(kIterations));

} // namespace

int main(int argc, char** argv)
{
    // A full QApplication, because the benchmarks build widgets; it has to exist before the first
    // call of TheWorld.
    QApplication app(argc, argv);
    return bench::RunAll(argc, argv);
}
