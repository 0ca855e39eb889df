// The patient profile of a patient with 40 previous admissions, and View of a confinement with
// 200 medications and 60 results, on a hospital of 100 000 patients, against the raw SQLite work
// of the statements each ran and a plain fill of what they showed: a model-backed list of the rows
// the profile lists, a plain document of the lines the summary writes.

#include "BenchSupport.h"
#include "HospitalProgram.h"
#include "LargeHospital.h"

#include "chart/profile/ClinicalSummaryTab.h"
#include "chart/profile/PatientProfileTab.h"
#include "chart/frmFinal.h"
#include "components/PatientSearch.h"
#include "db/Connection.h"
#include "db/Dialect.h"
#include "foundation/Globals.h"
#include "foundation/LoadHospitalSettings.h"
#include "foundation/clsParameters.h"
#include "shell/ShellGlobals.h"
#include "suite/components/ConfinementComponents.h"
#include "suite/components/NurseRequestComponent.h"
#include "suite/components/PatientSearchComponent.h"
#include "suite/db/Procedures.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QDialog>
#include <QTextDocument>
#include <QTextEdit>

#include <memory>
#include <stdexcept>

namespace {

constexpr int kPreviousAdmissions = 40;
constexpr int kMedications = 200;
constexpr int kResults = 60;
constexpr int kIterations = 30;

// Holds the hospital, the components and one open chart that both benchmarks work on. The chart is
// declared last and so would be destroyed first, but main already releases it before the
// application ends.
struct World
{
    World()
    {
        bench::UseHospital(hospital);
        ui::SetMsgBoxHandler(&boxes);
        // Every modal dialog is accepted at once, so none can stop a run waiting for a user.
        ui::SetModalHook([](QDialog*) { return int(QDialog::Accepted); });
        search = suite::CreatePatientSearchComponent();
        auto* s = dynamic_cast<components::clsPatientSearch*>(search.get());
        s->InitConnection(hospital.Conn(), QString());
        components::SetPatientSearch(s);
        shell::Siblings().NurseRequests = suite::CreateNurseRequestComponent();
        shell::Siblings().NurseConfinement = suite::CreateConfinementComponent();
        shell::Siblings().NurseConfinementResults = suite::CreateConfinementResultsComponent();
        foundation::SetLoggedInEmployee(QStringLiteral("N1001"), QStringLiteral("REYES, ANA"));
        // Prepare comes before the chart because it sets the hospNum and idNum that ShowPatient is
        // given.
        Prepare();
        chart = std::make_unique<chart::frmFinal>();
        chart->ShowPatient(hospNum, idNum);
        // Called directly, so the timer's work is done here during set-up and not left for a timer
        // to fire, perhaps in the middle of a measurement.
        chart->Timer1_Timer();
    }

    // The first ER patient on the census, given 40 discharged admissions with profiles, the
    // last of them with 200 medications and 60 results (once per hospital).
    void Prepare()
    {
        db::Connection& conn = hospital.Conn();
        const db::Recordset open = conn.open(QStringLiteral("SELECT IDNum, HospNum FROM PATIENT_DATA..tbOutPatient "
                                                            "WHERE DcrDate IS NULL AND VisitType = 'E' ORDER BY IDNum"));
        if (open.Eof())
            throw std::runtime_error("no ER patient on the census");
        idNum = open.Text(QStringLiteral("IDNum"));
        hospNum = open.Text(QStringLiteral("HospNum"));
        // The id of the last admission, PB00039: the number 39 padded to five digits. It must be
        // built the same way as adm in the loop below. It is set before the early return because
        // the benchmarks need it on later runs too.
        confinement = QStringLiteral("PB%1").arg(kPreviousAdmissions - 1, 5, 10, QChar(u'0'));
        // The last admission stands for the whole set. All rows are committed together, so if it
        // is there, the others and their medications and results are too.
        const bool have = conn.open(QStringLiteral("SELECT 1 FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"),
                                    {confinement})
                              .RecordCount() > 0;
        if (have)
            return;
        db::TransactionGuard tx(conn);
        // Admissions begin 4000 days back and follow every 90 days. The last one starts 39 * 90 =
        // 3510 days later, about 490 days ago, so all of them are over, and stays of 4 days never
        // overlap.
        const QDateTime start = QDateTime::currentDateTime().addDays(-4000);
        for (int i = 0; i < kPreviousAdmissions; ++i) {
            const QString adm = QStringLiteral("PB%1").arg(i, 5, 10, QChar(u'0'));
            const QDateTime at = start.addDays(i * 90);
            conn.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AccountNum, AdmDate, "
                                        "DcrDate, RoomID) VALUES (?, ?, ?, ?, ?, '302')"),
                         {adm, hospNum, hospNum, at, at.addDays(4)});
            conn.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientHistory (IDNum, FinalDiagnosis) VALUES (?, ?)"),
                         {adm, QStringLiteral("DIAGNOSIS %1").arg(i)});
            conn.execute(QStringLiteral("INSERT INTO STATION..tbNurseProfile (HospNum, IDNum, Others, PastHistory, "
                                        "PshOthers, PH1, FH1, Transdate) VALUES (?, ?, 'FAMILY', 'PAST', 'SOCIAL', '2', "
                                        "'3', ?)"),
                         {hospNum, adm, at.addDays(1)});
        }
        // Medications belong to the confinement through its IDNum. The hourly steps give each of
        // the 200 a time of its own.
        for (int i = 0; i < kMedications; ++i)
            conn.execute(QStringLiteral("INSERT INTO STATION..tbConfinementMedication (IDNum, TransDate, DrugName, "
                                        "Dosage, Quantity) VALUES (?, ?, ?, '1 TAB TID', 3)"),
                         {confinement, start.addSecs(i * 3600), QStringLiteral("MEDICINE NUMBER %1").arg(i)});
        // Kind runs through 2, 3 and 4 in turn, so the 60 results are split into 20 of each.
        for (int i = 0; i < kResults; ++i)
            conn.execute(QStringLiteral("INSERT INTO RADIOLOGY..tbConfinementExam (IDNum, Kind, Examination, ExamDate, "
                                        "Interpretation) VALUES (?, ?, ?, ?, 'NO ACUTE FINDINGS.')"),
                         {confinement, QString::number(2 + i % 3), QStringLiteral("EXAM %1").arg(i), start});
        tx.Commit();
    }

    bench::LargeHospital hospital{bench::SizeFromEnvironment()};
    bench::CountingMsgBox boxes;
    std::unique_ptr<components::SiblingComponent> search;
    QString idNum;
    QString hospNum;
    QString confinement;
    std::unique_ptr<chart::frmFinal> chart;
};

// A function static outlives main and with it the QApplication, which is why main resets the chart
// itself instead of leaving it to the destructor.
World& TheWorld()
{
    static World world;
    return world;
}

// `setUpRows`: the rows the bench gave the patient, which the lists must show at least. The raw
// side is the statements the work ran and a plain fill of the lists they read.
void Measure(benchmark::State& state,
             const QString& name,
             double target,
             int setUpRows,
             bench::Lists how,
             const std::function<void()>& work)
{
    // The order matters: the work runs once to capture its statements, then the timed pairs run,
    // then the checks. The box count is taken before all of it, so a box from any of these runs
    // shows in error_boxes. The name must still hold a place marker, which the number of
    // statements fills.
    World& world = TheWorld();
    bench::RawSqlite raw(world.hospital.DataFolder(), db::AttachedDatabases());
    // Kept outside the timed lambda, so the plain lists live on from one pass to the next.
    std::vector<std::unique_ptr<bench::PlainFill>> fills;
    const int boxesBefore = world.boxes.count;
    const std::vector<bench::Statement> statements = bench::CaptureStatements(work);
    int rawRows = 0;
    const bench::Paired times = bench::RunPaired(
        state, work, [&] { rawRows = bench::ShowLists(bench::RunForLists(raw, statements), fills, how); });
    // At least, not exactly, because the patient may have rows of the hospital's own besides those
    // set up here.
    bench::CheckSizeAtLeast(name.arg(statements.size()) + QStringLiteral(", rows listed"), rawRows, setUpRows);
    bench::CheckRepeats(name.arg(statements.size()), work, statements);
    state.counters["statements"] = static_cast<double>(statements.size());
    state.counters["raw_rows"] = rawRows;
    state.counters["error_boxes"] = world.boxes.count - boxesBefore;
    bench::Results().Set(bench::PairedLine(bench::Kind::DataLoad, name.arg(statements.size()), times, target));
}

void BM_ProfileLoad(benchmark::State& state)
{
    World& world = TheWorld();
    // The name is filled in two steps. The first arg puts in 40, then the replace turns %2 into
    // %1, leaving "40 previous admissions (%1 statements)" for Measure to complete once it has
    // counted.
    Measure(state,
            QStringLiteral("profile load, %1 previous admissions (%2 statements)")
                .arg(kPreviousAdmissions)
                .replace(QStringLiteral("%2"), QStringLiteral("%1")),
            0.100,
            kPreviousAdmissions,
            bench::Lists::Apart,
            [&] { world.chart->profile()->Get_PatientProfile(); });
}
BENCHMARK(BM_ProfileLoad)->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(kIterations));

// The summary's raw side is its statements and a plain document filled with the lines the View
// wrote, in one piece: the floor of any program that shows this text in a rich-text box.
void BM_SummaryView(benchmark::State& state)
{
    World& world = TheWorld();
    chart::ClinicalSummaryTab& tab = *world.chart->clinicalSummary();
    tab.Refresh();
    // Selects the confinement with the medications and results before View is called; the id is in
    // column 1, and row 0 is passed over. If it were not found, the check on the rows read below
    // would catch it.
    for (int r = 1; r < tab.mshflexClin->Rows(); ++r)
        if (tab.mshflexClin->TextMatrix(r, 1) == world.confinement)
            tab.mshflexClin->SetRow(r);
    const auto work = [&] { tab.View(); };
    bench::RawSqlite raw(world.hospital.DataFolder(), db::AttachedDatabases());
    const int boxesBefore = world.boxes.count;
    const std::vector<bench::Statement> statements = bench::CaptureStatements(work);
    const QString name = QStringLiteral("clinical summary View, %1 medications and %2 results (%3 statements)")
                             .arg(kMedications)
                             .arg(kResults)
                             .arg(statements.size());
    // The text is there because CaptureStatements has already run View once. It is taken a single
    // time, so the raw side is timed on filling the document and not on extracting the text.
    const QString lines = tab.rtbClinical->toPlainText();
    QTextDocument plain;
    int rawRows = 0;
    const bench::Paired times = bench::RunPaired(state, work, [&] {
        rawRows = raw.Run(statements);
        plain.setPlainText(lines);
    });
    // 200 medications and 60 results make 260 rows at the least; a View of another confinement
    // would fall short.
    bench::CheckSizeAtLeast(name + QStringLiteral(", rows read"), rawRows, kMedications + kResults);
    // Each line of plain text becomes one block of the document, so the block count is the number
    // of lines. It should be at least one for each medication.
    if (plain.blockCount() < kMedications)
        throw std::runtime_error("the summary wrote fewer lines than the medications set up");
    bench::CheckRepeats(name, work, statements);
    state.counters["statements"] = static_cast<double>(statements.size());
    state.counters["raw_rows"] = rawRows;
    state.counters["lines"] = plain.blockCount();
    state.counters["error_boxes"] = world.boxes.count - boxesBefore;
    bench::Results().Set(bench::PairedLine(bench::Kind::DataLoad, name, times, 0.150));
}
BENCHMARK(BM_SummaryView)->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(kIterations));

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The result is kept in a variable so that the chart can be released between the last
    // benchmark and the end of main, while app still exists.
    const int result = bench::RunAll(argc, argv);
    // The chart goes before the application does.
    TheWorld().chart.reset();
    return result;
}
