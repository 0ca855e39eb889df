// The receivable update on a hospital of 100 000 patients: the patient search by the first three
// letters of a last name (the search and the cash-basis marks of its rows, as the search window
// runs them), and posting a late-charge slip of 30 lines to a billed admission; each against plain
// SQLite running the statements they ran.

#include "BenchSupport.h"
#include "LargeHospital.h"

#include "charges/ReceivablePosting.h"
#include "charges/frmSearchRecievable.h"
#include "components/SiblingComponents.h"
#include "components/SiblingRegistry.h"
#include "db/Connection.h"
#include "db/Dialect.h"
#include "foundation/Globals.h"
#include "suite/components/SiblingComponents.h"
#include "suite/db/Procedures.h"

#include <QApplication>
#include <QLineEdit>

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace {

constexpr int kLines = 30;
constexpr int kIterations = 40;

struct ReceivableWorld
{
    ReceivableWorld()
    {
        foundation::SetSharedConnection(&hospital.Conn());
        suite::RegisterProcedures();
        suite::RegisterSiblingComponents();
        auto made = components::CreateSiblingObject(QString::fromLatin1(components::DrugProgId));
        drug.reset(dynamic_cast<components::clsDrug*>(made.release()));
        if (!drug || !drug->InitConnection(hospital.Conn()))
            throw std::runtime_error("no drug component");
        db::Connection& conn = hospital.Conn();
        if (conn.open(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbERChargeSlip")).Value(0).toInt() == 0)
            conn.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbERChargeSlip (ChargeSlip, IChargeSlip, OChargeSlip, "
                                        "AssessNum) VALUES (1, 1, 1, 1)"));
        const db::Recordset billed = conn.open(
            QStringLiteral("SELECT IDNum, HospNum, RoomID FROM PATIENT_DATA..tbPatient WHERE DcrDate IS NOT NULL "
                           "ORDER BY IDNum DESC"));
        if (billed.Eof())
            throw std::runtime_error("no discharged admission");
        visit.idNum = billed.Text(QStringLiteral("IDNum"));
        visit.hospNum = billed.Text(QStringLiteral("HospNum"));
        visit.room = billed.Text(QStringLiteral("RoomID"));
        visit.userId = QStringLiteral("N1001");
        visit.workstation = QStringLiteral("BENCH");
        prefix = conn.open(QStringLiteral("SELECT LastName FROM PATIENT_DATA..tbMaster WHERE HospNum = ?"), {visit.hospNum})
                     .Text(QStringLiteral("LastName"))
                     .left(3);
        for (int i = 0; i < kLines; ++i) {
            charges::ChargeLine l;
            const bool stock = i % 2 == 1;
            l.dept = stock ? QStringLiteral("PH") : QStringLiteral("ER");
            l.itemCode = QStringLiteral("R%1").arg(i, 3, 10, QLatin1Char('0'));
            l.description = QStringLiteral("LATE ITEM %1").arg(i);
            l.quantity = QStringLiteral("2");
            l.unitPrice = QStringLiteral("150");
            l.amount = QStringLiteral("300");
            l.location = stock ? QStringLiteral("20") : QString();
            lines.push_back(l);
        }
    }

    bool durable = bench::SyncAsTheProgram();
    bench::LargeHospital hospital{bench::SizeFromEnvironment()};
    std::unique_ptr<components::clsDrug> drug;
    charges::ReceivableVisit visit;
    QString prefix;
    std::vector<charges::ChargeLine> lines;
};

ReceivableWorld& World()
{
    static ReceivableWorld world;
    return world;
}

QString Column(sqlite3_stmt* statement, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, i)),
                             sqlite3_column_bytes(statement, i));
}

// The least the search can do: its statements straight on SQLite, and the found rows in a plain
// model-backed fill of the list's seven columns as it shows them (a blank first column, the two
// numbers, the name joined, the three dates). The list's statement runs first; the rest (the
// cash-basis marks) as caught. Answers the rows the statements read.
int RawSearchAndFill(bench::RawSqlite& raw, const std::vector<bench::Statement>& reads, bench::PlainFill& fill)
{
    std::vector<QStringList> shown;
    int rows = raw.Run({reads.front()}, [&shown](sqlite3_stmt* s) {
        shown.push_back({QString(), Column(s, 0), Column(s, 1),
                         Column(s, 2) + QStringLiteral(", ") + Column(s, 3) + u' ' + Column(s, 4), Column(s, 5),
                         Column(s, 6), Column(s, 7)});
    });
    rows += raw.Run({reads.begin() + 1, reads.end()});
    fill.Fill(std::move(shown), 7);
    return rows;
}

void BM_ReceivableSearch(benchmark::State& state)
{
    ReceivableWorld& world = World();
    charges::ReceivableAccount account;
    charges::frmSearchRecievable search(account, nullptr);
    search.resize(900, 500);
    search.show();
    search.txtSearch[0]->setText(world.prefix);
    const std::vector<bench::Statement> reads = bench::CaptureStatements([&] { search.Search(); });
    bench::RawSqlite raw(world.hospital.DataFolder(), db::AttachedDatabases());
    bench::PlainFill fill;
    int rows = 0;
    // Both sides end with their list painted.
    const bench::Paired times = bench::RunPaired(
        state,
        [&] {
            search.Search();
            search.repaint();
        },
        [&] { rows = RawSearchAndFill(raw, reads, fill); });
    // The discharged patient the name was taken from at least, the same statements every Search.
    bench::CheckSizeAtLeast(QStringLiteral("receivable search, rows read"), rows, 1);
    bench::CheckRepeats(
        QStringLiteral("receivable search"), [&] { search.Search(); }, reads);
    state.counters["statements"] = static_cast<double>(reads.size());
    state.counters["raw_rows"] = rows;
    bench::Results().Set(
        bench::PairedLine(bench::Kind::Named,
                          QStringLiteral("receivable search, last name \"%1\" (%2 rows read, %3 statements)")
                              .arg(world.prefix)
                              .arg(rows)
                              .arg(reads.size()),
                          times,
                          0.020));
}
BENCHMARK(BM_ReceivableSearch)->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(kIterations));

void BM_PostReceivableSlip(benchmark::State& state)
{
    ReceivableWorld& world = World();
    const charges::PostingContext ctx = charges::ReceivablePostingContext(world.visit);
    const charges::ChargeCheckContext check = charges::ReceivableCheckContext();
    const auto post = [&] { charges::PostChargeLines(world.hospital.Conn(), *world.drug, world.lines, ctx, check); };
    // The raw side replays every statement the posting ran, its reads too, in its transaction.
    const std::vector<bench::Statement> caught = bench::CaptureStatements(post);
    const int writes = bench::CountWrites(caught);
    bench::RawSqlite raw(world.hospital.DataFolder(), db::AttachedDatabases(), true);
    const auto rawWrites = [&] { raw.RunInTransaction(caught); };
    // A row for every line at least, the same statements every time.
    bench::CheckSizeAtLeast(QStringLiteral("receivable posting, writes"), writes, kLines);
    const bench::Paired times = bench::RunPaired(state, post, rawWrites);
    bench::CheckRepeats(QStringLiteral("receivable posting"), post, caught);
    state.counters["writes"] = writes;
    bench::Results().Set(
        bench::PairedLine(bench::Kind::Save,
                          QStringLiteral("receivable posting, %1 lines, save to commit (%2 statements, %3 writes)")
                              .arg(kLines)
                              .arg(caught.size())
                              .arg(writes),
                          times,
                          0.060));
}
BENCHMARK(BM_PostReceivableSlip)->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(kIterations));

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return bench::RunAll(argc, argv);
}
