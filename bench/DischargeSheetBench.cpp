// The discharge instruction sheet on a hospital of 100 000 patients with every visit's notices
// and sheets: the list of the patients due for a sheet (the main window's alert and the sheet's
// list) against the raw reads it ran, and saving a sheet with 20 medicines (the update, the
// delete and the inserts in one transaction) against the raw writes of the same rows.

#include "BenchSupport.h"
#include "HospitalProgram.h"
#include "LargeHospital.h"
#include "db/Connection.h"
#include "db/Dialect.h"
#include "discharge/DischargeMedications.h"
#include "foundation/Globals.h"
#include "foundation/LoadHospitalSettings.h"
#include "foundation/clsParameters.h"
#include "suite/db/Procedures.h"

#include <QApplication>

#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>

namespace {

constexpr int kMedicines = 20;

struct World
{
    World()
    {
        bench::UseHospital(hospital);
        ui::SetMsgBoxHandler(&boxes);
        const db::Recordset open = hospital.Conn().open(QStringLiteral(
            "SELECT IDNum FROM PATIENT_DATA..tbOutPatient WHERE DcrDate IS NULL AND VisitType = 'E' ORDER BY IDNum"));
        if (open.Eof())
            throw std::runtime_error("no ER patient on the census");
        sheet.idNum = open.Text(QStringLiteral("IDNum"));
        sheet.instructions = QString(QStringLiteral("Take the medicines as listed; don't skip a dose. ")).repeated(40);
        sheet.userId = QStringLiteral("N1001");
        sheet.checkUpTo = QStringLiteral("SANTOS, ANA");
        sheet.checkUpInOn = QStringLiteral("05/20/2024 09:00:00");
        sheet.diet = QStringLiteral("SOFT DIET");
        for (int i = 1; i <= kMedicines; ++i)
            lines.append({QStringLiteral("MEDICINE %1 500MG TAB").arg(i), QStringLiteral("1 TAB"), QStringLiteral("TID"),
                          QStringLiteral("7 DAYS"), QStringLiteral("8AM"), QStringLiteral("2PM"), QStringLiteral("8PM"),
                          QString()});
    }

    // The first save writes the sheet; every later one updates it by its number, as the window
    // sends a loaded sheet.
    void Save()
    {
        discharge::SaveDischargeSheet(hospital.Conn(), sheet, lines, false);
        if (sheet.transNum == 0) {
            sheet.transNum = hospital.Conn()
                                 .open(QStringLiteral("SELECT TransNum FROM STATION..tbNurseDischargeInstructions "
                                                      "WHERE IDNum = ?"),
                                       {sheet.idNum})
                                 .Value(0)
                                 .toInt();
            sheet.changed = false;
        }
    }

    bool durable = bench::SyncAsTheProgram();
    bench::LargeHospital hospital{bench::SizeFromEnvironment()};
    bench::CountingMsgBox boxes;
    discharge::DischargeSheetUpdate sheet;
    QVector<discharge::DischargeMedicationLine> lines;
};

World& TheWorld()
{
    static World world;
    return world;
}

void BM_PatientsDueForASheet(benchmark::State& state)
{
    World& world = TheWorld();
    bench::RawSqlite raw(world.hospital.DataFolder(), db::AttachedDatabases());
    int rows = 0;
    int rawRows = 0;
    // As the alert reads it: open the record set and look at its first row.
    const auto call = [&] {
        const db::Recordset rs = foundation::Db().callProc(
            QStringLiteral("STATION..sp_Nurse_Get_Patient_ForDischargeInstructions_MedicationSheet"),
            {QStringLiteral("ER")});
        if (!rs.Eof())
            benchmark::DoNotOptimize(rs.Value(0));
        rows = rs.RecordCount();
    };
    const std::vector<bench::Statement> statements = bench::CaptureStatements(call);
    if (qEnvironmentVariableIsSet("ER_BENCH_SHOW_STATEMENTS")) {
        for (const bench::Statement& statement : statements)
            std::printf("%s\n", statement.sql.constData());
    }
    const bench::Paired times = bench::RunPaired(state, call, [&] { rawRows = raw.Run(statements); });
    // The procedure's rows are the raw statements' rows, the same statements every poll.
    bench::CheckSize(QStringLiteral("patients due for a discharge sheet, rows"), rows, rawRows);
    bench::CheckRepeats(QStringLiteral("patients due for a discharge sheet"), call, statements);
    state.counters["rows"] = rows;
    state.counters["raw_rows"] = rawRows;
    state.counters["statements"] = static_cast<double>(statements.size());
    state.counters["error_boxes"] = world.boxes.count;
    bench::Results().Set(bench::PairedLine(
        bench::Kind::Poll,
        QStringLiteral("patients due for a discharge sheet (%1 rows, %2 statements)").arg(rows).arg(statements.size()),
        times,
        0.002,
        1.5));
}
BENCHMARK(BM_PatientsDueForASheet)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(bench::Runs(200));

void BM_SaveSheetWith20Medicines(benchmark::State& state)
{
    World& world = TheWorld();
    world.Save(); // the sheet stands; every run below saves it again whole
    // Every statement of the save: the update procedure's read of the sheet and the writes (the
    // transaction's own statements are the baseline's BEGIN and COMMIT).
    std::vector<bench::Statement> statements;
    int writes = 0;
    const std::vector<bench::Statement> caught = bench::CaptureStatements([&] { world.Save(); });
    for (bench::Statement s : caught) {
        const QByteArray verb = s.sql.trimmed().left(6).toUpper();
        if (verb == "INSERT" || verb == "UPDATE" || verb == "DELETE")
            ++writes;
        else if (verb != "SELECT")
            continue;
        statements.push_back(std::move(s));
    }
    if (qEnvironmentVariableIsSet("ER_BENCH_SHOW_STATEMENTS")) {
        for (const bench::Statement& statement : statements)
            std::printf("%s\n", statement.sql.constData());
    }
    bench::RawSqlite raw(world.hospital.DataFolder(), db::AttachedDatabases(), true);
    const auto rawWrites = [&] {
        sqlite3_exec(raw.Handle(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        raw.Run(statements);
        if (sqlite3_exec(raw.Handle(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(raw.Handle()));
    };
    // A row for every medicine at least, the same statements every time.
    bench::CheckSizeAtLeast(QStringLiteral("discharge sheet save, writes"), writes, kMedicines);
    const bench::Paired times = bench::RunPaired(state, [&] { world.Save(); }, rawWrites);
    bench::CheckRepeats(
        QStringLiteral("discharge sheet save"), [&] { world.Save(); }, caught);
    state.counters["writes"] = writes;
    state.counters["statements"] = static_cast<double>(statements.size());
    state.counters["error_boxes"] = world.boxes.count;
    bench::Results().Set(
        bench::PairedLine(bench::Kind::Save,
                          QStringLiteral("discharge sheet save, %1 medicines (%2 writes)").arg(kMedicines).arg(writes),
                          times,
                          0.030));
}
BENCHMARK(BM_SaveSheetWith20Medicines)->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(30));

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::RunAll(argc, argv, [] {
        try {
            const World& world = TheWorld();
            std::printf("Hospital in %s: %s in %.1f s\n",
                        qPrintable(world.hospital.ProgramFolder()),
                        world.hospital.Generated() ? "generated" : "reused",
                        world.hospital.GenerationSeconds());
            return true;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "Cannot make the hospital: %s\n", e.what());
            return false;
        }
    });
}
