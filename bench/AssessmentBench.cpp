// Assessments on a hospital of 100 000 patients: saving a clinical slip of 20 lines from the
// signed-in save to the commit, against plain SQLite running the same writes; and opening the
// walk-in window over 50 000 stored walk-in lines, against the raw reads it ran.
#include "BenchSupport.h"
#include "LargeHospital.h"

#include "charges/AssessmentSlips.h"
#include "charges/frmAssessmentEntry.h"
#include "db/Connection.h"
#include "db/Dialect.h"
#include "foundation/Globals.h"
#include "foundation/LoadHospitalSettings.h"
#include "foundation/clsParameters.h"
#include "suite/db/Procedures.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QDialog>

#include <sqlite3.h>

#include <stdexcept>

namespace {

constexpr int kClinicalLines = 20;
constexpr int kWalkInLines = 50000;
constexpr int kIterations = 30;

bool AssessmentWithoutSync()
{
    db::Connection::SetEmbeddedDurability(bench::DurableRun());
    return true;
}

struct AssessmentWorld
{
    AssessmentWorld()
    {
        foundation::SetProgramFolder(hospital.ProgramFolder());
        foundation::SetSharedConnection(&hospital.Conn());
        foundation::LoadHospitalSettings();
        foundation::Parameters().LoadParameters();
        suite::RegisterProcedures();
        ui::SetMsgBoxHandler(&boxes);
        ui::SetModalHook([](QDialog*) { return int(QDialog::Rejected); });
        db::Connection& conn = hospital.Conn();
        if (conn.open(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbERChargeSlip")).Value(0).toInt() == 0)
            conn.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbERChargeSlip (ChargeSlip, IChargeSlip, OChargeSlip, "
                                        "AssessNum) VALUES (1, 1, 1, 1)"));
        const db::Recordset open = conn.open(QStringLiteral(
            "SELECT IDNum, HospNum FROM PATIENT_DATA..tbOutPatient WHERE DcrDate IS NULL ORDER BY IDNum DESC"));
        if (open.Eof())
            throw std::runtime_error("no ER patient on the census");
        slip.idNum = open.Text(QStringLiteral("IDNum"));
        slip.hospNum = open.Text(QStringLiteral("HospNum"));
        slip.patientName = QStringLiteral("BENCH, PATIENT");
        slip.when = QDateTime::currentDateTime();
        slip.userId = QStringLiteral("N1001");
        for (int i = 0; i < kClinicalLines; ++i) {
            charges::AssessmentLine line;
            line.dept = i % 2 ? QStringLiteral("LB") : QStringLiteral("XR");
            line.item = QStringLiteral("B%1").arg(i, 3, 10, QLatin1Char('0'));
            line.quantity = QStringLiteral("1");
            line.amount = QStringLiteral("250");
            line.clinical = true;
            line.remarks = QStringLiteral("BENCH REMARKS");
            line.specimen = QStringLiteral("S01");
            slip.lines.append(line);
        }
        WalkInLines();
    }
    // The stored walk-in lines (once per hospital).
    void WalkInLines()
    {
        db::Connection& conn = hospital.Conn();
        const int have = conn.open(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbCashAssessment WHERE idnum = 'CASH' "
                                                  "AND AssessType = 'W'"))
                             .Value(0)
                             .toInt();
        if (have >= kWalkInLines)
            return;
        db::TransactionGuard tx(conn);
        const QDateTime start = QDateTime::currentDateTime().addDays(-400);
        for (int i = have; i < kWalkInLines; ++i)
            conn.execute(QStringLiteral("INSERT INTO BILLING..tbCashAssessment (HospNum, idnum, PatientName, TransDate, "
                                        "AssessNum, AssessType, RevenueID, ItemID, Description, Quantity, UnitPrice, Amount, "
                                        "StationID, UserID, ORNumber, RecordStatus) VALUES ('CASH', 'CASH', ?, ?, ?, 'W', "
                                        "'LB', 'L001', 'COMPLETE BLOOD COUNT', 1, 250, 250, 'ER', 'N1001', ?, '')"),
                         {QStringLiteral("WALK-IN %1").arg(i), start.addSecs(i * 600), QStringLiteral("C%1T").arg(900000 + i / 2),
                          i % 3 == 0 ? QStringLiteral("OR-%1").arg(i) : QString()});
        tx.Commit();
    }

    bool withoutSync = AssessmentWithoutSync();
    bench::LargeHospital hospital{bench::SizeFromEnvironment()};
    bench::CountingMsgBox boxes;
    charges::AssessmentSlip slip;
};

AssessmentWorld& TheAssessmentWorld()
{
    static AssessmentWorld world;
    return world;
}

void BM_SaveClinicalSlip(benchmark::State& state)
{
    AssessmentWorld& world = TheAssessmentWorld();
    const charges::SlipNumbering numbering;
    std::vector<bench::Statement> writes;
    for (bench::Statement& s : bench::CaptureStatements(
             [&] { charges::SaveAssessmentSlip(world.hospital.Conn(), world.slip, numbering); })) {
        const QByteArray verb = s.sql.trimmed().left(6).toUpper();
        if (verb == "INSERT" || verb == "UPDATE" || verb == "DELETE")
            writes.push_back(std::move(s));
    }
    bench::RawSqlite raw(world.hospital.DataFolder(), db::AttachedDatabases(), true);
    const auto rawWrites = [&] {
        sqlite3_exec(raw.Handle(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        raw.Run(writes);
        if (sqlite3_exec(raw.Handle(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(raw.Handle()));
    };
    const bench::Paired times = bench::RunPaired(
        state, [&] { charges::SaveAssessmentSlip(world.hospital.Conn(), world.slip, numbering); }, rawWrites);
    state.counters["save_to_commit_us"] = times.seconds * 1e6;
    state.counters["ratio"] = times.Ratio();
    state.counters["writes"] = static_cast<double>(writes.size());
    bench::Results().Set({QStringLiteral("clinical slip, %1 lines, save to commit (%2 writes)").arg(kClinicalLines).arg(writes.size()),
                          bench::Millis(times.seconds), bench::Ratio(times.Ratio()), QStringLiteral("< 40 ms"),
                          times.seconds < 0.040, QStringLiteral("<= 2.00 x"), times.Ratio() <= 2.0});
}
BENCHMARK(BM_SaveClinicalSlip)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

void BM_OpenWalkInWindow(benchmark::State& state)
{
    AssessmentWorld& world = TheAssessmentWorld();
    bench::RawSqlite raw(world.hospital.DataFolder(), db::AttachedDatabases());
    const int boxesBefore = world.boxes.count;
    auto open = [] {
        auto* window = new charges::frmAssessmentEntry;
        window->show();
        QCoreApplication::processEvents();
        delete window;
    };
    const std::vector<bench::Statement> statements = bench::CaptureStatements(open);
    int rawRows = 0;
    const bench::Paired times = bench::RunPaired(state, open, [&] { rawRows = raw.Run(statements); });
    state.counters["statements"] = static_cast<double>(statements.size());
    state.counters["raw_rows"] = rawRows;
    state.counters["error_boxes"] = world.boxes.count - boxesBefore;
    bench::Results().Set({QStringLiteral("walk-in window, %1 walk-in lines (%2 statements)").arg(kWalkInLines).arg(statements.size()),
                          bench::Millis(times.seconds), bench::Ratio(times.Ratio()), QStringLiteral("< 150 ms"),
                          times.seconds < 0.150, QStringLiteral("<= 2.00 x"), times.Ratio() <= 2.0});
}
BENCHMARK(BM_OpenWalkInWindow)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return bench::RunAll(argc, argv);
}
