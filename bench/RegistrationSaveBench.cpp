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
        db::Connection::SetEmbeddedDurability(false);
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

    bench::LargeHospital hospital;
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

// Transaction control is left to the raw side, which wraps the captured statements itself.
bool ControlsTransaction(const QByteArray& sql)
{
    const QByteArray head = sql.trimmed().left(9).toUpper();
    return head.startsWith("BEGIN") || head.startsWith("COMMIT") || head.startsWith("ROLLBACK") ||
           head.startsWith("SAVEPOINT") || head.startsWith("RELEASE") || head.startsWith("END");
}

// The statements one save runs, captured as SQLite received them. The captured save's own
// rows are taken out again, so that replaying its statements meets no key already used.
std::vector<bench::Statement> CaptureSave(Hospital& h, bool newPatient, const registration::SaveContext& ctx)
{
    db::Connection& conn = h.hospital.Conn();
    const int n = ++h.serial;
    auto v = Values(newPatient ? QString() : QString::number(200000 + (n % 90000)), n);
    registration::SaveOutcome outcome;
    std::vector<bench::Statement> all =
        bench::CaptureStatements([&] { outcome = registration::SaveRegistration(conn, v, ctx); });
    for (const char* table : {"tbOutPatient", "tbOutPatientHistory", "tbERMaster", "tbInformant"})
        conn.execute(QStringLiteral("DELETE FROM PATIENT_DATA..") + QLatin1String(table) +
                         QStringLiteral(" WHERE IDNum = ?"),
                     {outcome.idNum});
    if (newPatient) {
        for (const char* table : {"tbMaster", "tbMaster2"})
            conn.execute(QStringLiteral("DELETE FROM PATIENT_DATA..") + QLatin1String(table) +
                             QStringLiteral(" WHERE HospNum = ?"),
                         {outcome.hospNum});
    }
    std::vector<bench::Statement> statements;
    for (bench::Statement& s : all) {
        if (!ControlsTransaction(s.sql))
            statements.push_back(std::move(s));
    }
    return statements;
}

void Run(benchmark::State& state, bool newPatient)
{
    Hospital& h = H();
    registration::SaveContext ctx;
    ctx.userId = QStringLiteral("N1001");
    ctx.autoRoomCharge = true;
    // The baseline: the same statements, as the save bound them, in one plain transaction. It is
    // rolled back, so each replay writes the same keys again; a rollback costs no more than the
    // save's commit.
    const std::vector<bench::Statement> statements = CaptureSave(h, newPatient, ctx);
    bench::RawSqlite raw(h.hospital.DataFolder(), db::AttachedDatabases(), true);
    const auto replay = [&] {
        sqlite3_exec(raw.Handle(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        try {
            benchmark::DoNotOptimize(raw.Run(statements));
        } catch (...) {
            sqlite3_exec(raw.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
        sqlite3_exec(raw.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    };
    try {
        replay();
    } catch (const std::exception& e) {
        state.SkipWithError((std::string("the captured save does not replay: ") + e.what()).c_str());
        return;
    }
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
    bench::Results().Set({name, bench::Millis(paired.seconds), bench::Ratio(paired.Ratio()), QStringLiteral("< 20 ms"),
                          paired.seconds < 0.020, QStringLiteral("<= 2.00 x"), paired.Ratio() <= 2.0});
    state.counters["error_boxes"] = h.boxes.count;
}

void BM_SaveNewPatient(benchmark::State& state)
{
    Run(state, true);
}
BENCHMARK(BM_SaveNewPatient)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_SaveReturningPatient(benchmark::State& state)
{
    Run(state, false);
}
BENCHMARK(BM_SaveReturningPatient)->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return bench::RunAll(argc, argv);
}
