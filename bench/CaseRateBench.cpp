// The case-rate discharge order on a hospital of 100 000 patients with PhilHealth tables of a
// realistic size: opening the order of a visit with nine stored diagnoses and 20 posted
// procedures, and entering one ICD row with its package fees, each against the raw SQLite work
// of the statements it ran.

#include "BenchSupport.h"
#include "LargeHospital.h"
#include "components/PatientSearch.h"
#include "components/SiblingComponents.h"
#include "db/Connection.h"
#include "db/Dialect.h"
#include "discharge/frmHBPSCaseRate.h"
#include "foundation/Globals.h"
#include "foundation/LoadHospitalSettings.h"
#include "foundation/clsParameters.h"
#include "shell/ShellGlobals.h"
#include "suite/components/PatientSearchComponent.h"
#include "suite/db/Procedures.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>

#include <memory>
#include <stdexcept>

namespace {

constexpr int kIterations = 30;
// Codes and procedures are dealt over the packages by remainder, so packages are shared: 7000
// codes over 1500 packages give PK0 to PK999 five codes each and the others four, and 4500
// procedures give each package exactly three.
constexpr int kPackages = 1500;
constexpr int kCaseRateCodes = 7000;
constexpr int kProcedures = 4500;
constexpr int kStoredDiagnoses = 9;
constexpr int kPostedProcedures = 20;

// The ICD-10 search as the nurse uses it: the code typed is the code picked.
struct TypedCode : components::ICDCodeSearch
{
    // The connection is ignored because this search looks nothing up, so a code entry under
    // measure carries no statement of the search itself.
    void SetActiveConnection(db::Connection&) override {}
    db::Connection* ActiveConnection() const override { return nullptr; }
    // Accepts whatever text it is given, unchecked, and leaves it in clsICD.ICDCode as the picked
    // code. The second argument plays no part.
    bool ValidateICDCode(const QString& text, const QString&) override
    {
        clsICD.ICDCode = text;
        return true;
    }
};

// The last digit of `i` goes after the point and the rest before it, padded to three digits: 7
// gives B000.7, 100 gives B010.0 and 4321 gives B432.1. Different numbers give different codes,
// and the 7000 seeded ones run from B000.0 to B699.9.
QString Icd(int i)
{
    return QStringLiteral("B%1.%2").arg(i / 10, 3, 10, QChar(u'0')).arg(i % 10);
}
// Consecutive numbers from 60000, so the seeded procedures are 60000 to 64499.
QString Rvs(int i)
{
    return QStringLiteral("%1").arg(60000 + i);
}

// The program's global state set up for one nurse on one hospital, shared by both benchmarks. The
// globals are given pointers to `hospital` and `boxes`, so a World has to outlive every window
// opened on it.
struct World
{
    World()
    {
        foundation::SetProgramFolder(hospital.ProgramFolder());
        // The shared connection is in place before the settings and parameters are loaded, since
        // those loads are handed no connection of their own.
        foundation::SetSharedConnection(&hospital.Conn());
        foundation::LoadHospitalSettings();
        foundation::Parameters().LoadParameters();
        // Switched on after the loads, so that whatever the hospital's own settings say cannot
        // leave the case-rate order off.
        foundation::G().NursingCaseRateDischargeOrder = true;
        foundation::G().HospitalICDDischarge = true;
        suite::RegisterProcedures();
        ui::SetMsgBoxHandler(&boxes);
        // Every dialog that reaches the hook is answered as accepted, so no run stops to wait for
        // a user.
        ui::SetModalHook([](QDialog*) { return int(QDialog::Accepted); });
        search = suite::CreatePatientSearchComponent();
        // `search` keeps ownership; the program's patient search is set to this plain pointer into
        // it.
        auto* s = dynamic_cast<components::clsPatientSearch*>(search.get());
        s->InitConnection(hospital.Conn(), QString());
        components::SetPatientSearch(s);
        shell::Siblings().ICDSearch = std::make_unique<TypedCode>();
        foundation::SetLoggedInEmployee(QStringLiteral("N1001"), QStringLiteral("REYES, ANA"));
        PhilHealthTables();
        idNum = VisitWithOrder();
    }

    // Packages, case-rate codes, procedures and the relative value scale (once per hospital).
    void PhilHealthTables()
    {
        db::Connection& conn = hospital.Conn();
        // The package count stands for all five tables, because they are filled in one transaction
        // with a single commit at the end. Raising only the number of codes or procedures
        // therefore adds nothing to a hospital that already has its packages.
        if (conn.open(QStringLiteral("SELECT COUNT(*) FROM MEDICARE..tbMedPackage")).Value(0).toInt() >= kPackages)
            return;
        db::TransactionGuard tx(conn);
        for (int p = 0; p < kPackages; ++p)
            conn.execute(QStringLiteral("INSERT INTO MEDICARE..tbMedPackage (PackageID, Package, Amount, PF, "
                                        "HCIPercentage, PFPercentage, CaseRatePercentage, isAllowSecondCR) VALUES "
                                        "(?, ?, ?, ?, 70, 30, ?, ?)"),
                         {QStringLiteral("PK%1").arg(p),
                          QStringLiteral("Case rate package %1").arg(p),
                          5000 + 10 * p,
                          1500 + 3 * p,
                          p % 3 == 0 ? 50 : 100,
                          p % 2});
        for (int i = 0; i < kCaseRateCodes; ++i) {
            conn.execute(QStringLiteral("INSERT INTO MEDICARE..tbMed_MedicalCaseRates (ICDCode, PackageID, "
                                        "Description) VALUES (?, ?, ?)"),
                         {Icd(i), QStringLiteral("PK%1").arg(i % kPackages), QStringLiteral("Diagnosis %1").arg(i)});
            // OR IGNORE lets a code the hospital's diagnosis list already holds keep its row
            // instead of failing the whole fill.
            conn.execute(QStringLiteral("INSERT OR IGNORE INTO BUILD_FILE..tbicddiagmain (code, Description) "
                                        "VALUES (?, ?)"),
                         {Icd(i), QStringLiteral("DIAGNOSIS %1").arg(i)});
        }
        for (int i = 0; i < kProcedures; ++i) {
            conn.execute(QStringLiteral("INSERT INTO MEDICARE..tbMed_Procedures (RVSCODE, Description, PackageID, "
                                        "Status) VALUES (?, ?, ?, '1')"),
                         {Rvs(i), QStringLiteral("Procedure %1").arg(i), QStringLiteral("PK%1").arg(i % kPackages)});
            conn.execute(
                QStringLiteral("INSERT INTO MEDICARE..tbMedRVS (node_key, description, Unit) VALUES (?, ?, ?)"),
                {Rvs(i), QStringLiteral("PROCEDURE %1").arg(i), 1 + i % 20});
        }
        tx.Commit();
    }

    // The first ER patient on the census, with nine stored diagnoses and 20 posted procedures.
    QString VisitWithOrder()
    {
        db::Connection& conn = hospital.Conn();
        // The fixed order makes the choice repeatable: the same hospital yields the same visit,
        // which the check for stored rows below relies on.
        const db::Recordset open =
            conn.open(QStringLiteral("SELECT IDNum FROM PATIENT_DATA..tbOutPatient "
                                     "WHERE DcrDate IS NULL AND VisitType = 'E' ORDER BY IDNum"));
        if (open.Eof())
            throw std::runtime_error("no ER patient on the census");
        const QString visit = open.Text(QStringLiteral("IDNum"));
        if (!conn.open(QStringLiteral("SELECT 1 FROM STATION..tbPxICDRVS WHERE IDNUM = ?"), {visit}).IsEmpty())
            return visit;
        db::TransactionGuard tx(conn);
        // Diagnoses B010.0 to B010.8, each written both to the patient's diagnoses and to the
        // order's own table. The first is the primary one; the first two carry case types 1 and 2,
        // and the first three also a procedure code, 60000 to 60002.
        for (int i = 0; i < kStoredDiagnoses; ++i) {
            conn.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientDiagnosis (IDNUM, DIAGNOSISID, "
                                        "ORDERNUMBER, PRIMARYDIAGNOSIS) VALUES (?, ?, ?, ?)"),
                         {visit, Icd(100 + i), i + 1, i == 0 ? QStringLiteral("Y") : QStringLiteral("N")});
            conn.execute(QStringLiteral("INSERT INTO STATION..tbPxICDRVS (IDNUM, ICD, RVS, ICDDescription, "
                                        "RVSDescription, CASETYPE) VALUES (?, ?, ?, ?, '', ?)"),
                         {visit,
                          Icd(100 + i),
                          i < 3 ? Rvs(i) : QString(),
                          QStringLiteral("FINAL %1").arg(i),
                          i == 0   ? QStringLiteral("1")
                          : i == 1 ? QStringLiteral("2")
                                   : QString()});
        }
        // Operation times step back an hour each, from one to 20 hours ago, so no two procedures
        // share a time. The first three codes are also those stored beside the diagnoses.
        for (int i = 0; i < kPostedProcedures; ++i)
            conn.execute(QStringLiteral("INSERT INTO STATION..tbORMasterFile (IDNUM, PHICCODE, OperationDate, "
                                        "RVSPoints) VALUES (?, ?, ?, ?)"),
                         {visit, Rvs(i), QDateTime::currentDateTime().addSecs(-3600 * (i + 1)), 4});
        tx.Commit();
        return visit;
    }

    // Declared first, so it is built before the members that use its connection and destroyed
    // after them.
    bench::LargeHospital hospital{bench::SizeFromEnvironment()};
    bench::CountingMsgBox boxes;
    std::unique_ptr<components::SiblingComponent> search;
    QString idNum;
};

// Built on the first call, from within a benchmark, so the QApplication made in main already
// exists. If the set-up throws, the next call tries it again.
World& TheWorld()
{
    static World world;
    return world;
}

// Form_Load takes no argument, so the visit must be handed over before it runs.
std::unique_ptr<discharge::frmHBPSCaseRate> OpenOrder(const QString& idNum)
{
    auto order = std::make_unique<discharge::frmHBPSCaseRate>();
    chart::ChartHandOver handOver;
    handOver.header.idNum = idNum;
    handOver.header.patient = QStringLiteral("BENCH, PATIENT");
    order->TakeChartHandOver(handOver);
    order->Form_Load();
    return order;
}

void BM_OpenOrder(benchmark::State& state)
{
    World& world = TheWorld();
    const int boxesBefore = world.boxes.count;
    std::unique_ptr<discharge::frmHBPSCaseRate> order;
    bench::MeasureOpening(
        state,
        QStringLiteral("case-rate order opening, %1 diagnoses, %2 procedures")
            .arg(kStoredDiagnoses)
            .arg(kPostedProcedures),
        0.150,
        [&] { order = OpenOrder(world.idNum); },
        [&order] { order.reset(); },
        {world.hospital.DataFolder(), kStoredDiagnoses + kPostedProcedures});
    // The part of the opening that is the window itself, with no row read.
    state.counters["window_only_ms"] =
        1000 * bench::SecondsPerCall(10, [] { std::make_unique<discharge::frmHBPSCaseRate>().reset(); });
    // A difference, because the counter in World runs on across the set-up and both benchmarks.
    state.counters["error_boxes"] = world.boxes.count - boxesBefore;
}
// The number of runs is worked out while the program's static objects are initialised, before
// main, so ER_BENCH_RUNS has to be set before the program starts.
BENCHMARK(BM_OpenOrder)->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(kIterations));

void BM_EnterICDRow(benchmark::State& state)
{
    World& world = TheWorld();
    bench::RawSqlite raw(world.hospital.DataFolder(), db::AttachedDatabases());
    std::unique_ptr<discharge::frmHBPSCaseRate> order = OpenOrder(world.idNum);
    // Fixed once, outside `enter`, so every run fills this same row even if the grid grows after
    // an entry.
    const int row = order->Diagnoses().Rows() - 1; // the first free row
    const auto enter = [&] {
        order->mshflxICD->SetRow(row);
        order->mshflxICD->SetCol(discharge::kDxIcd);
        // Code B432.1 belongs to package PK1321 (4321 mod 1500), seeded with an amount of 18210
        // and a PF of 5463.
        order->txtDiagEntry->setText(Icd(4321));
        order->txtDiagEntry_KeyDown(13);
    };
    const int boxesBefore = world.boxes.count;
    // This capture is itself a first entry, so the timed runs meet a row that is already filled.
    // It must come before the pairing, whose raw side replays what was caught.
    const std::vector<bench::Statement> statements = bench::CaptureStatements(enter);
    int rawRows = 0;
    const bench::Paired times = bench::RunPaired(state, enter, [&] { rawRows = raw.Run(statements); });
    // The code's package fees read, and the same statements every time.
    bench::CheckSizeAtLeast(QStringLiteral("one ICD row, rows read"), rawRows, 1);
    bench::CheckRepeats(QStringLiteral("one ICD row"), enter, statements);
    state.counters["statements"] = static_cast<double>(statements.size());
    state.counters["error_boxes"] = world.boxes.count - boxesBefore;
    // The goals are 20 ms and, by default, twice the raw time: a raw median of 3 ms allows 6 ms.
    // With a raw median under 0.2 ms the ratio is not judged and the time goal tightens to 1 ms.
    bench::Results().Set(bench::PairedLine(
        bench::Kind::DataLoad,
        QStringLiteral("case-rate order, one ICD row with its package fees (%1 statements)").arg(statements.size()),
        times,
        0.020));
}
BENCHMARK(BM_EnterICDRow)->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(kIterations));

} // namespace

int main(int argc, char** argv)
{
    // Must exist before the benchmarks run, as they build widgets.
    QApplication app(argc, argv);
    return bench::RunAll(argc, argv);
}
