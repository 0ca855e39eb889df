// Returns on a hospital of 100 000 patients: posting a credit memo of 20 returned lines (from the
// transaction's start to its commit) against plain SQLite running the same statements, and
// opening the issued-items list of a visit with 300 issued lines against the raw read it ran.

#include "BenchSupport.h"
#include "LargeHospital.h"

#include "components/SiblingComponents.h"
#include "components/SiblingRegistry.h"
#include "db/Connection.h"
#include "db/Dialect.h"
#include "foundation/Globals.h"
#include "pharmacy/ReturnPosting.h"
#include "suite/components/SiblingComponents.h"
#include "suite/db/Procedures.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QDialog>
#include <QTableWidget>

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace {

// Two benchmarks share one prepared visit: one posts a credit memo again and again, the other
// opens the visit's issued-items list. The shared world is built on first use; it seeds the stock
// rows, picks the visit and prepares the lines to return. The posting benchmark first catches the
// statements of one posting, then times posting and replay in pairs. The list benchmark answers
// the modal dialog through a hook that counts its rows. Both check the amount of work done, so a
// run that posted or showed too little is not taken for a fast one.
constexpr int kReturnLines = 20;
constexpr int kIssuedLines = 300;
constexpr int kIterations = 60;

// Creates the component by its program id and takes over ownership from the registry's pointer. A
// wrong type gives null from the cast, and the test below then stops before InitConnection is
// called; any failed step throws, so the caller never gets a null pointer.
template <typename T>
std::unique_ptr<T> Made(const char* progId, db::Connection& conn)
{
    auto made = components::CreateSiblingObject(QString::fromLatin1(progId));
    std::unique_ptr<T> typed(dynamic_cast<T*>(made.release()));
    auto* handed = dynamic_cast<components::ConnectionHandOver*>(typed.get());
    if (!typed || !handed || !handed->InitConnection(conn))
        throw std::runtime_error("a component did not start");
    return typed;
}

struct ReturnWorld
{
    ReturnWorld()
    {
        db::Connection& conn = hospital.Conn();
        foundation::SetSharedConnection(&conn);
        // The registrations must come before the two Made calls, which look their components up by
        // program id.
        suite::RegisterProcedures();
        suite::RegisterSiblingComponents();
        drug = Made<components::clsDrug>(components::DrugProgId, conn);
        issued = Made<components::clsIssuedMedicines>(components::IssuedMedicinesProgId, conn);
        // Takes the undischarged visit with the highest IDNum; both benchmarks work on this visit.
        const db::Recordset open = conn.open(QStringLiteral(
            "SELECT IDNum, HospNum FROM PATIENT_DATA..tbOutPatient WHERE DcrDate IS NULL ORDER BY IDNum DESC"));
        if (open.Eof())
            throw std::runtime_error("no ER patient on the census");
        ctx.idNum = open.Text(QStringLiteral("IDNum"));
        ctx.hospNum = open.Text(QStringLiteral("HospNum"));
        ctx.room = QStringLiteral("ER-1");
        ctx.stationId = QStringLiteral("ER");
        ctx.patientKind = QStringLiteral("O");
        ctx.userId = QStringLiteral("N1001");
        ctx.reason = QStringLiteral("UNUSED");
        ctx.reasonArgument = true;
        // 150 items issued to the visit under two charge slips: 300 issued lines.
        if (conn.open(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE IDNum = ? AND RefNum LIKE 'CRB%'"),
                      {ctx.idNum})
                .Value(0)
                .toInt() < kIssuedLines) {
            // One transaction for the whole seeding, instead of a commit for each of its 600
            // inserts (150 items, four rows each).
            db::TransactionGuard tx(conn);
            for (int i = 0; i < kIssuedLines / 2; ++i) {
                // Pads to three digits: i = 7 gives RB007. The return lines below build their
                // codes the same way and must stay in step with this.
                const QString item = QStringLiteral("RB%1").arg(i, 3, 10, QLatin1Char('0'));
                // OR IGNORE keeps an item that is already there, so seeding can run again over a
                // partly filled hospital.
                conn.execute(QStringLiteral("INSERT OR IGNORE INTO INVENTORY..tbInvMaster (ItemID, DrugName, Description, "
                                            "GenericName, ItemClass) VALUES (?, ?, 'BENCH ITEM', '', 'DRUG')"),
                             {item, QStringLiteral("RETURN BENCH ") + item});
                conn.execute(QStringLiteral("INSERT OR IGNORE INTO INVENTORY..tbInvStockBalance (LocationID, ItemID, OnHand) "
                                            "VALUES ('20', ?, 100000)"),
                             {item});
                // Each item goes on both slips, which turns 150 items into 300 lines; kIssuedLines
                // must therefore be even.
                for (const char* slip : {"CRB1T", "CRB2T"}) {
                    conn.execute(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (IDNum, HospNum, ItemID, RefNum, "
                                                "LocationID, RevenueID, TransType, Quantity, UnitPrice, Amount, TransDate, "
                                                "UserID) VALUES (?, ?, ?, ?, '20', 'PH', 'C', 100000, 5, 500000, GETDATE(), 'N1001')"),
                                 {ctx.idNum, ctx.hospNum, item, QString::fromLatin1(slip)});
                }
            }
            tx.Commit();
        }
        // Returns one unit each of RB000 to RB019 from the first slip. kReturnLines must not
        // exceed the 150 seeded items, or a line would name an item that was never issued.
        for (int i = 0; i < kReturnLines; ++i) {
            const QString item = QStringLiteral("RB%1").arg(i, 3, 10, QLatin1Char('0'));
            lines.push_back({QStringLiteral("CRB1T"), item, QStringLiteral("RETURN BENCH ") + item, QStringLiteral("100000"),
                             QStringLiteral("1"), QString(), QStringLiteral("5.00")});
        }
    }

    // Members are initialised in this order: the sync setting is made before the hospital is
    // opened, and the constructor body runs after both. Destruction is in reverse, so the
    // components go before the hospital whose connection they were given.
    bool durable = bench::SyncAsTheProgram();
    bench::LargeHospital hospital{bench::SizeFromEnvironment()};
    std::unique_ptr<components::clsDrug> drug;
    std::unique_ptr<components::clsIssuedMedicines> issued;
    pharmacy::CreditMemoContext ctx;
    std::vector<pharmacy::ReturnLine> lines;
};

ReturnWorld& TheReturnWorld()
{
    // Built at the first call and kept until the program ends, so the cost of seeding falls
    // outside the timed runs.
    static ReturnWorld world;
    return world;
}

void BM_PostCreditMemo(benchmark::State& state)
{
    ReturnWorld& world = TheReturnWorld();
    const auto post = [&] { pharmacy::PostCreditMemo(world.hospital.Conn(), *world.drug, world.lines, world.ctx); };
    std::vector<bench::Statement> statements;
    // This runs one real posting. The full list is kept unchanged for the repeat check further
    // down.
    const std::vector<bench::Statement> caught = bench::CaptureStatements(post);
    for (bench::Statement s : caught) {
        // Only reads and writes are replayed. A caught BEGIN or COMMIT is dropped here, because
        // the raw side opens and commits its own transaction.
        const QByteArray verb = s.sql.trimmed().left(6).toUpper();
        if (verb == "INSERT" || verb == "UPDATE" || verb == "DELETE" || verb == "SELECT")
            statements.push_back(std::move(s));
    }
    // Opens the same data folder as the program's connection, so both sides write to the same
    // database files.
    bench::RawSqlite raw(world.hospital.DataFolder(), db::AttachedDatabases(), true);
    const auto rawStatements = [&] {
        // IMMEDIATE takes the write lock at the start, rather than at the first write after some
        // reads.
        sqlite3_exec(raw.Handle(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        raw.Run(statements);
        if (sqlite3_exec(raw.Handle(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(raw.Handle()));
    };
    // A statement for every line at least, the same statements every time.
    bench::CheckSizeAtLeast(
        QStringLiteral("credit memo, statements"), static_cast<long long>(statements.size()), kReturnLines);
    const bench::Paired times = bench::RunPaired(state, post, rawStatements);
    bench::CheckRepeats(QStringLiteral("credit memo"), post, caught);
    state.counters["statements"] = static_cast<double>(statements.size());
    bench::Results().Set(bench::PairedLine(bench::Kind::Save,
                                           QStringLiteral("credit memo, %1 lines, start to commit (%2 statements)")
                                               .arg(kReturnLines)
                                               .arg(statements.size()),
                                           times,
                                           0.040));
}
// A fixed count, since every iteration adds another memo to the data; otherwise the library would
// choose the count from the measured speed.
BENCHMARK(BM_PostCreditMemo)->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(kIterations));

void BM_OpenIssuedList(benchmark::State& state)
{
    ReturnWorld& world = TheReturnWorld();
    int shown = 0;
    // The list is built and filled, then closed without a pick.
    ui::SetModalHook([&](QDialog* dialog) {
        // A dialog without a table leaves the count as it was; if none ever has one it stays 0 and
        // the size check fails.
        if (auto* table = dialog->findChild<QTableWidget*>())
            shown = table->rowCount();
        return int(QDialog::Rejected);
    });
    const auto open = [&] { world.issued->ListIssuedbyDrugs(world.ctx.idNum, QStringLiteral("List of Issued Medicines")); };
    bench::MeasureOpening(state, QStringLiteral("issued-items list, %1 lines, open").arg(kIssuedLines), 0.100, open);
    // The hook holds a reference to the local row count, so it must be removed before this
    // function returns.
    ui::SetModalHook({});
    bench::CheckSizeAtLeast(QStringLiteral("issued-items list, lines shown"), shown, kIssuedLines);
    state.counters["lines_shown"] = shown;
}
BENCHMARK(BM_OpenIssuedList)->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(kIterations));

} // namespace

int main(int argc, char** argv)
{
    // Has to exist before any widget is created, and the list benchmark opens a dialog.
    QApplication app(argc, argv);
    return bench::RunAll(argc, argv);
}
