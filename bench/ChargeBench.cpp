// The charge window on a hospital of 100 000 patients: opening it for a visit with 300 posted
// lines (the chart's hand-over to the posted charges on screen), and pricing one stock line and
// one service line from Enter in the item-code column to the priced row, each against the raw
// SQLite work of the statements it ran.

#include "BenchSupport.h"
#include "HospitalProgram.h"
#include "LargeHospital.h"
#include "charges/frmCharge.h"
#include "components/CodeSearch.h"
#include "components/SiblingComponents.h"
#include "components/SiblingRegistry.h"
#include "db/Connection.h"
#include "db/Dialect.h"
#include "foundation/Globals.h"
#include "foundation/LoadHospitalSettings.h"
#include "foundation/clsParameters.h"
#include "shell/ShellGlobals.h"
#include "suite/components/CodeSearchComponent.h"
#include "suite/components/SiblingComponents.h"
#include "suite/db/Procedures.h"
#include "ui/EntryGrid.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>

#include <memory>
#include <stdexcept>

namespace {

// Serves as both the fill target of VisitWithCharges and the row count reported with the opening
// time. Raising it on a hospital that is already filled adds only the missing lines.
constexpr int kPostedLines = 300;
constexpr int kIterations = 30;

// State shared by the three benchmarks: one hospital, the components the charge window relies on,
// and the hand-over that each window is given. The members are built before the constructor body
// runs, so the body can already use the hospital's connection and register the box counter by
// address.
struct World
{
    World()
    {
        bench::UseHospital(hospital);
        suite::RegisterSiblingComponents();
        ui::SetMsgBoxHandler(&boxes);
        // Answers a modal dialog as cancelled, since nobody is at the screen to close one during a
        // run.
        ui::SetModalHook([](QDialog*) { return int(QDialog::Rejected); });
        foundation::SetLoggedInEmployee(QStringLiteral("N1001"), QStringLiteral("REYES, ANA"));
        for (auto [ref, progId] : {std::pair{&shell::Siblings().DrugLookup, components::DrugProgId},
                                   std::pair{&shell::Siblings().DrugListPlain, components::ListDrugsProgId}}) {
            *ref = components::CreateSiblingObject(QString::fromLatin1(progId));
            // The cast is to a reference, so a component that cannot take a connection throws
            // std::bad_cast here instead of failing later in the middle of a measurement.
            dynamic_cast<components::ConnectionHandOver&>(**ref).InitConnection(hospital.Conn());
        }
        codeSearch = suite::CreateCodeSearchComponent();
        // A borrowed pointer: codeSearch keeps ownership, so the object handed to SetCodeSearch
        // lives as long as the world does.
        auto* search = dynamic_cast<components::CodeSearchComponent*>(codeSearch.get());
        search->SetConnection(hospital.Conn());
        search->SetSearchMode(false);
        components::SetCodeSearch(search);
        PriceLists();
        handOver = VisitWithCharges();
    }

    // The departments, the item and the service the lines charge (once per hospital).
    void PriceLists()
    {
        db::Connection& conn = hospital.Conn();
        // True when the query returns no row. Each insert below is guarded by it, so a hospital
        // that already holds the rows gets no duplicates.
        const auto missing = [&conn](const QString& sql, const db::Params& params) {
            return conn.open(sql, params).IsEmpty();
        };
        if (missing(QStringLiteral("SELECT 1 FROM BUILD_FILE..tbCoRevenueCode WHERE RevenueID = ?"), {"PH"}))
            conn.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, LocationID, "
                                        "StockCardRevenueID) VALUES ('PH', 'PHARMACY', '20', 'PH')"));
        if (missing(QStringLiteral("SELECT 1 FROM BUILD_FILE..tbCoRevenueCode WHERE RevenueID = ?"), {"ER"}))
            conn.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, LocationID) "
                                        "VALUES ('ER', 'EMERGENCY ROOM', '')"));
        // One check covers both inserts: the stock balance is written only when the item itself is
        // absent. Its location '20' is the one given to the PH department above.
        if (missing(QStringLiteral("SELECT 1 FROM INVENTORY..tbInvMaster WHERE ItemID = ?"), {"7100"})) {
            conn.execute(QStringLiteral("INSERT INTO INVENTORY..tbInvMaster (ItemID, DrugName, Description, "
                                        "SellingPriceIn, SellingPriceOut, Status) VALUES ('7100', "
                                        "'PARACETAMOL 500MG TAB', 'TABLET', 6, 5, 'A')"));
            conn.execute(QStringLiteral("INSERT INTO INVENTORY..tbInvStockBalance (LocationID, ItemID, OnHand) "
                                        "VALUES ('20', '7100', 100000)"));
        }
        if (missing(QStringLiteral("SELECT 1 FROM BUILD_FILE..tbCoOtherRevenue WHERE OtherRevenueID = ?"), {"5920"}))
            conn.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherSectionID, OtherRevenueID, "
                                        "OtherRevenue, SectionID, RateA, RateB, RateC, FixRate, Status) VALUES "
                                        "('ER', '5920', 'SUTURING, MINOR', 'PRC', 800, 850, 900, 'Y', 'A')"));
    }

    // The first ER patient on the census, given 300 posted lines (once per hospital).
    chart::ChartHandOver VisitWithCharges()
    {
        db::Connection& conn = hospital.Conn();
        // The ordering makes the first row the same visit from run to run while the census is
        // unchanged, so the count below finds the lines added to it earlier.
        const db::Recordset open =
            conn.open(QStringLiteral("SELECT IDNum, HospNum FROM PATIENT_DATA..tbOutPatient "
                                     "WHERE DcrDate IS NULL AND VisitType = 'E' ORDER BY IDNum"));
        if (open.Eof())
            throw std::runtime_error("no ER patient on the census");
        chart::ChartHandOver h;
        h.header.idNum = open.Text(QStringLiteral("IDNum"));
        h.header.hospNum = open.Text(QStringLiteral("HospNum"));
        h.header.room = QStringLiteral("ER/OPD");
        h.stationCode = QStringLiteral("ER");
        h.caption = QStringLiteral("POST CHARGES");
        h.departments = {{QStringLiteral("ER"), QStringLiteral("EMERGENCY ROOM")},
                         {QStringLiteral("PH"), QStringLiteral("PHARMACY")}};
        // Counts only lines of station ER, the station the inserts below write, so the loop can
        // resume where an earlier fill ended.
        const int have = conn.open(QStringLiteral("SELECT COUNT(*) AS N FROM BILLING..tbBillOPDailyOut "
                                                  "WHERE IdNum = ? AND StationID = 'ER'"),
                                   {h.header.idNum})
                             .Value(0)
                             .toInt();
        // The lines are a minute apart starting one day ago. The last, i = 299, falls 4 hours 59
        // minutes after the start and so is still in the past.
        const QDateTime at = QDateTime::currentDateTime().addDays(-1);
        // With 120 lines present, i runs from 120 to 299 and adds 180; with 300 or more it adds
        // none.
        for (int i = have; i < kPostedLines; ++i) {
            // The values follow from i, so a resumed fill continues the same pattern. Item codes
            // cycle through S0 to S39, every tenth line (i = 9, 19, ...) has quantity -1 and
            // amount -300, and five lines in a row share a reference number: i = 0 to 4 give
            // C5000T, i = 299 gives C5059T.
            conn.execute(QStringLiteral("INSERT INTO BILLING..tbBillOPDailyOut (HospNum, IdNum, ItemID, Description, "
                                        "RevenueID, Quantity, Amount, TransDate, UserID, StationID, Refnum) VALUES "
                                        "(?, ?, ?, 'SERVICE LINE', 'ER', ?, ?, ?, 'N1001', 'ER', ?)"),
                         {h.header.hospNum,
                          h.header.idNum,
                          QStringLiteral("S%1").arg(i % 40),
                          i % 10 == 9 ? -1 : 1,
                          i % 10 == 9 ? -300.0 : 300.0,
                          at.addSecs(i * 60),
                          QStringLiteral("C%1T").arg(5000 + i / 5)});
        }
        return h;
    }

    // Declared first so that it is destroyed last, after the code search that was given its
    // connection.
    bench::LargeHospital hospital{bench::SizeFromEnvironment()};
    bench::CountingMsgBox boxes;
    std::unique_ptr<components::SiblingComponent> codeSearch;
    chart::ChartHandOver handOver;
};

World& TheWorld()
{
    // Built on the first call, so the set-up cost falls on whichever benchmark runs first, before
    // its measuring starts. If the constructor throws, the next call tries again.
    static World world;
    return world;
}

// Types into the grid's editor and passes key code 13, Enter, straight to its handler without a Qt
// key event. The text goes to whichever cell the grid is on, so the department must be entered
// before the item.
void Enter(charges::frmCharge& window, const QString& text)
{
    window.txtEntry->setText(text);
    window.Entry().EditorKeyDown(13);
}

void BM_OpenChargeWindow(benchmark::State& state)
{
    World& world = TheWorld();
    // The box count is shared by all benchmarks, so each reports the difference from its own
    // start.
    const int boxesBefore = world.boxes.count;
    std::unique_ptr<charges::frmCharge> window;
    auto open = [&] {
        window = std::make_unique<charges::frmCharge>();
        window->TakeChartHandOver(world.handOver);
        window->show();
        // Handles the events that show() left pending, so their work counts as part of the
        // opening.
        QCoreApplication::processEvents();
    };
    auto close = [&window] { window.reset(); };
    bench::MeasureOpening(state,
                          QStringLiteral("charge window, %1 posted lines").arg(kPostedLines),
                          0.100,
                          open,
                          close,
                          {world.hospital.DataFolder(), kPostedLines});
    state.counters["error_boxes"] = world.boxes.count - boxesBefore;
}
BENCHMARK(BM_OpenChargeWindow)->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(kIterations));

// Enter on the item code of a line whose department is in, to the priced row.
void PriceLine(benchmark::State& state, const char* label, const QString& dept, const QString& item)
{
    World& world = TheWorld();
    bench::RawSqlite raw(world.hospital.DataFolder(), db::AttachedDatabases());
    charges::frmCharge window;
    window.TakeChartHandOver(world.handOver);
    window.show();
    const int boxesBefore = world.boxes.count;
    // Clears the charges and enters the department again. Without the reset, a description left in
    // row 1 by an earlier run would satisfy the check in price.
    auto ready = [&] {
        window.Charges().Reset();
        Enter(window, dept);
    };
    auto price = [&] {
        Enter(window, item);
        // An empty description means the item was not found or not accepted; throwing keeps such a
        // run from passing as a fast one.
        if (window.mshflexEntry->TextMatrix(1, charges::ChargeCol::Description).isEmpty())
            throw std::runtime_error("the line was not priced");
    };
    ready();
    // This one list drives the raw side, the repeat check and the statement count.
    const std::vector<bench::Statement> statements = bench::CaptureStatements(price);
    // The raw side: the same statements, then the priced row shown in a plain view of the grid's
    // columns. Both sides start from the department typed on a fresh line.
    bench::PlainFill rawFill;
    int rawRows = 0;
    const bench::Paired paired = bench::RunPaired(
        state,
        price,
        [&] { rawRows = bench::RunAndFill(raw, statements, rawFill, charges::ChargeCol::Count, charges::ChargeCol::Count).read; },
        ready);
    // The item's price read, and the same statements for every line.
    bench::CheckSizeAtLeast(QString::fromLatin1(label) + QStringLiteral(", rows read"), rawRows, 1);
    // The last run left a priced line behind, and CheckRepeats is handed price without ready, so
    // the fresh line is prepared here.
    ready();
    bench::CheckRepeats(QString::fromLatin1(label), price, statements);
    state.counters["statements"] = static_cast<double>(statements.size());
    state.counters["raw_rows"] = rawRows;
    state.counters["error_boxes"] = world.boxes.count - boxesBefore;
    // The goal is 0.010 seconds, 10 ms, for a priced line.
    bench::Results().Set(bench::PairedLine(bench::Kind::DataLoad,
                                           QStringLiteral("%1 (%2 statements)").arg(QLatin1String(label)).arg(statements.size()),
                                           paired,
                                           0.010));
}

void BM_PriceStockLine(benchmark::State& state)
{
    // The department and item must match rows written by PriceLists: here the stock item in
    // tbInvMaster.
    PriceLine(state, "stock line priced", QStringLiteral("PH"), QStringLiteral("7100"));
}
BENCHMARK(BM_PriceStockLine)->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(kIterations));

void BM_PriceServiceLine(benchmark::State& state)
{
    // 5920 is the service PriceLists puts in tbCoOtherRevenue under section ER, so this prices
    // from a different table than the stock line.
    PriceLine(state, "service line priced", QStringLiteral("ER"), QStringLiteral("5920"));
}
BENCHMARK(BM_PriceServiceLine)->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(kIterations));

} // namespace

int main(int argc, char** argv)
{
    // Must exist before RunAll, because the benchmarks create widgets.
    QApplication app(argc, argv);
    return bench::RunAll(argc, argv);
}
