// The registration save of a new and of a returning patient on a hospital of 100 000 patients,
// against the statements the save ran, captured and replayed on a plain SQLite connection.
#include "BenchSupport.h"
#include "LargeHospital.h"

#include "components/PatientSearch.h"
#include "db/Dialect.h"
#include "foundation/Globals.h"
#include "registration/RegistrationSave.h"
#include "suite/components/PatientSearchComponent.h"

#include <QApplication>

#include <sqlite3.h>

#include <memory>

namespace {

struct Hospital
{
    Hospital()
    {
        foundation::SetSharedConnection(&hospital.Conn());
        ui::SetMsgBoxHandler(&boxes);
        search = suite::CreatePatientSearchComponent();
        auto* s = dynamic_cast<components::clsPatientSearch*>(search.get());
        s->InitConnection(hospital.Conn(), QString());
        components::SetPatientSearch(s);
        hospital.Conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbERNumberCounter SET LastIDNum = 900000, "
                                               "LastERNum = 900000"));
        if (hospital.Conn().open(QStringLiteral("SELECT 1 FROM PATIENT_DATA..tbERChargeSlip")).IsEmpty())
            hospital.Conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbERChargeSlip (ChargeSlip) VALUES (1)"));
    }

    bool durable = bench::SyncAsTheProgram();
    bench::LargeHospital hospital{bench::SizeFromEnvironment()};
    bench::CountingMsgBox boxes;
    std::unique_ptr<components::SiblingComponent> search;
    int serial = 0;
};

Hospital& H()
{
    static Hospital h;
    return h;
}

registration::RegistrationValues Values(const QString& hospNum, int n)
{
    registration::RegistrationValues v;
    v.hospNum = hospNum;
    v.registered = QDateTime::currentDateTime();
    v.name = {QStringLiteral("BENCH%1").arg(n), QStringLiteral("PATIENT"), QStringLiteral("SAVE")};
    v.sex = 0;
    v.birthDateText = QStringLiteral("01/01/1980");
    v.civil = QStringLiteral("S");
    v.chief = QStringLiteral("FEVER");
    v.bp = {QStringLiteral("120"), QStringLiteral("80")};
    v.dependents = {registration::RegistrationValues::DependentRow{QStringLiteral("CHILD"), QStringLiteral("01/01/2010")}};
    return v;
}

// The statements one save runs, captured as SQLite received them (its reads and its own
// transaction too), with the numbers the save drew, so that each replay can give its rows
// numbers of its own.
struct CapturedSave
{
    std::vector<bench::Statement> statements;
    registration::SaveOutcome outcome;
};

CapturedSave CaptureSave(Hospital& h, bool newPatient, const registration::SaveContext& ctx)
{
    const int n = ++h.serial;
    auto v = Values(newPatient ? QString() : QString::number(200000 + (n % 90000)), n);
    CapturedSave captured;
    captured.statements =
        bench::CaptureStatements([&] { captured.outcome = registration::SaveRegistration(h.hospital.Conn(), v, ctx); });
    return captured;
}

// The captured statements with the visit, ER and (for a new patient) hospital numbers of replay
// `n` in place of the captured save's own.
std::vector<bench::Statement> Renumbered(const CapturedSave& captured, bool newPatient, int n)
{
    const QString id = QStringLiteral("X%1B").arg(n);
    const QString er = QStringLiteral("XE%1").arg(n);
    const QString hosp = QStringLiteral("X%1").arg(n);
    std::vector<bench::Statement> statements = captured.statements;
    for (bench::Statement& s : statements) {
        for (QVariant& value : s.values) {
            if (value.typeId() != QMetaType::QString)
                continue;
            const QString text = value.toString();
            if (text == captured.outcome.idNum)
                value = id;
            else if (text == captured.outcome.erNum)
                value = er;
            else if (newPatient && text == captured.outcome.hospNum)
                value = hosp;
        }
    }
    return statements;
}

constexpr int kIterations = 40;
constexpr int kReplays = kIterations + 4; // the first replay checks, RunPaired warms up once

void Run(benchmark::State& state, bool newPatient)
{
    Hospital& h = H();
    registration::SaveContext ctx;
    ctx.userId = QStringLiteral("N1001");
    ctx.autoRoomCharge = true;
    // The baseline: every statement the save ran, as it bound them, in its transaction; only the
    // drawn numbers differ, renumbered before the clock starts.
    const CapturedSave captured = CaptureSave(h, newPatient, ctx);
    bench::RawSqlite raw(h.hospital.DataFolder(), db::AttachedDatabases(), true);
    std::vector<std::vector<bench::Statement>> replays;
    for (int i = 0; i < kReplays; ++i)
        replays.push_back(Renumbered(captured, newPatient, ++h.serial));
    std::size_t next = 0;
    const auto replay = [&] {
        if (next == replays.size())
            throw std::runtime_error("more replays than prepared");
        benchmark::DoNotOptimize(raw.RunInTransaction(replays[next++]));
    };
    replay(); // a save that does not replay stops the bench
    const bench::Paired paired = bench::RunPaired(
        state,
        [&] {
            const int n = ++h.serial;
            auto v = Values(newPatient ? QString() : QString::number(200000 + (n % 90000)), n);
            benchmark::DoNotOptimize(registration::SaveRegistration(h.hospital.Conn(), v, ctx));
        },
        replay);
    const QString name = newPatient ? QStringLiteral("registration save, new patient")
                                    : QStringLiteral("registration save, returning patient");
    // The same statements as the captured save after the timed ones: the runs saved alike.
    bench::CheckSize(name + QStringLiteral(", statements run again after the timed runs"),
                     static_cast<long long>(CaptureSave(h, newPatient, ctx).statements.size()),
                     static_cast<long long>(captured.statements.size()));
    bench::Results().Set(bench::PairedLine(bench::Kind::Save,
                                           QStringLiteral("%1 (%2 statements, %3 writes)")
                                               .arg(name)
                                               .arg(captured.statements.size())
                                               .arg(bench::CountWrites(captured.statements)),
                                           paired,
                                           0.020));
    state.counters["error_boxes"] = h.boxes.count;
}

void BM_SaveNewPatient(benchmark::State& state)
{
    Run(state, true);
}
BENCHMARK(BM_SaveNewPatient)->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(kIterations));

void BM_SaveReturningPatient(benchmark::State& state)
{
    Run(state, false);
}
BENCHMARK(BM_SaveReturningPatient)->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(kIterations));

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return bench::RunAll(argc, argv);
}
