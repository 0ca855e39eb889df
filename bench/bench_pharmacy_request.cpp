// Pharmacy requests on a hospital of 100 000 patients: saving a 30-line request (against plain
// SQLite replaying every statement the save ran), and the code step of one medicine line with every check on.

#include "BenchSupport.h"
#include "LargeHospital.h"
#include "components/CodeSearch.h"
#include "components/SiblingComponents.h"
#include "components/SiblingRegistry.h"
#include "db/Connection.h"
#include "db/Dialect.h"
#include "foundation/Globals.h"
#include "foundation/LoadHospitalSettings.h"
#include "foundation/clsParameters.h"
#include "pharmacy/RequestSave.h"
#include "pharmacy/frmPHEntry.h"
#include "shell/ShellGlobals.h"
#include "suite/components/SiblingComponents.h"
#include "suite/db/Procedures.h"
#include "ui/FlexGrid.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <cstdio>
#include <iterator>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace {

// Measures two things on one shared World: saving a list of request lines, paired with a raw
// replay of the captured statements, and one Return key press on a medicine code in the entry
// form. World switches the checks on in the database, reloads the settings so the program sees
// them, and restores the old values when it is destroyed. The save benchmark clears the visit's
// earlier requests before each run, so both sides start alike. The code step has no raw side and
// keeps its own list of times.
constexpr int kLines = 30;
constexpr int kIterations = 60;
constexpr double kSaveTarget = 0.040;
// In seconds. BM_MedicineCodeStep also spells this goal out as the text "< 10 ms", so the two have
// to change together.
constexpr double kCodeStepTarget = 0.010;
constexpr double kTargetRatio = 2.0;

// The order in the constructor counts: the old settings are read before they are overwritten, the
// reload follows the writes, and the visit is chosen before its earlier requests are deleted.
struct World
{
    World()
    {
        foundation::SetProgramFolder(hospital.ProgramFolder());
        foundation::SetSharedConnection(&hospital.Conn());
        suite::RegisterProcedures();
        suite::RegisterSiblingComponents();
        ui::SetMsgBoxHandler(&boxes);
        // A typed code that is not a number opens the pick list seeded with it, as a nurse
        // sees it: the benchmark picks the row of that code.
        ui::SetModalHook([](QDialog* dialog) {
            auto* list = dialog->findChild<QTableWidget*>();
            // A dialog without a table ends the loop at once. Otherwise the first row whose column
            // 0 reads M001 is picked by emitting the table's own double-click signal, so the
            // dialog's connected code does the choosing and its result is what goes back.
            for (int r = 0; list && r < list->rowCount(); ++r) {
                if (list->item(r, 0) && list->item(r, 0)->text() == u"M001") {
                    list->setCurrentCell(r, 0);
                    emit list->cellDoubleClicked(r, 0);
                    return dialog->result();
                }
            }
            // Any other dialog, or a list without that code, counts as cancelled, so the run never
            // waits for a user.
            return int(QDialog::Rejected);
        });
        auto make = [this](const char* progId) {
            std::unique_ptr<components::SiblingComponent> made =
                components::CreateSiblingObject(QString::fromLatin1(progId));
            // Only a component that offers ConnectionHandOver gets the connection. A null object
            // fails the cast as well and comes back as null.
            if (auto* handed = dynamic_cast<components::ConnectionHandOver*>(made.get()))
                handed->InitConnection(hospital.Conn());
            return made;
        };
        shell::Siblings().DrugLookup = make(components::DrugProgId);
        shell::Siblings().DrugList = make(components::ListDrugsProgId);
        // Every check of the code step on: formulary, Z package, stock, company price, VA. The
        // hospital is shared with the other benchmarks: ~World puts the settings back.
        SaveSettings();
        // Deleting before inserting leaves one row per key with the value 1, whether the key was
        // missing, switched off or already on.
        for (const char* key : kChecks) {
            hospital.Conn().execute(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = ?"),
                                    {QString::fromLatin1(key)});
            hospital.Conn().execute(
                QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, '1', '1')"),
                {QString::fromLatin1(key)});
        }
        hospital.Conn().execute(QStringLiteral("UPDATE STATION..tbNursing_Settings SET ERShowZeroOnHand = 1"));
        hospital.Conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET isCompanyPrice = 1"));
        // Both loads must follow the writes above; otherwise the program would go on with settings
        // read before the checks were switched on.
        foundation::LoadHospitalSettings();
        foundation::Parameters().LoadParameters();
        const db::Recordset open = hospital.Conn().open(
            QStringLiteral("SELECT IDNum, HospNum FROM PATIENT_DATA..tbOutPatient "
                           "WHERE DcrDate IS NULL AND VisitType = 'E' AND BillingDate IS NULL ORDER BY IDNum DESC"));
        if (open.Eof())
            throw std::runtime_error("no ER patient on the census");
        idNum = open.Text(QStringLiteral("IDNum"));
        hospNum = open.Text(QStringLiteral("HospNum"));
        // Needs idNum, which the delete is bound to, so it cannot move above the choice of the
        // visit.
        ForgetEarlierRuns();
    }

    // The constructor, SaveSettings and the destructor all walk this list, so a key added here is
    // saved, switched on and put back without further changes.
    static constexpr const char* kChecks[] = {"CheckPNF", "NoPNFByPass", "NurseCheckZPDFirstPackage"};

    // Has to run before the first setting is changed, or the benchmark's own values would be saved
    // as the old ones.
    void SaveSettings()
    {
        for (const char* key : kChecks) {
            const db::Recordset rs = hospital.Conn().open(
                QStringLiteral("SELECT value FROM STATION..tbNurseSetup WHERE Field = ?"), {QString::fromLatin1(key)});
            // One entry per key, in the order of kChecks. An invalid QVariant marks a key that had
            // no row, which tells the destructor to delete the key and insert nothing.
            saved.push_back(rs.IsEmpty() ? QVariant() : rs.Value(0));
        }
        zeroOnHand = hospital.Conn().open(QStringLiteral("SELECT ERShowZeroOnHand FROM STATION..tbNursing_Settings")).Value(0);
        companyPrice = hospital.Conn().open(QStringLiteral("SELECT isCompanyPrice FROM PATIENT_DATA..tbHospitalInfo")).Value(0);
    }

    // Runs at program exit, as the World is a static. The body comes before the members are
    // destroyed, so the hospital's connection can still be used.
    ~World()
    {
        // An exception leaving a destructor would end the program, so a failure is reported on
        // stderr instead.
        try {
            for (size_t i = 0; i < std::size(kChecks); ++i) {
                const QString key = QString::fromLatin1(kChecks[i]);
                hospital.Conn().execute(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = ?"), {key});
                // A key saved as 0 is inserted again with 0; a key that had no row stays deleted.
                if (saved[i].isValid())
                    hospital.Conn().execute(
                        QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, ?, '1')"),
                        {key, saved[i]});
            }
            hospital.Conn().execute(QStringLiteral("UPDATE STATION..tbNursing_Settings SET ERShowZeroOnHand = ?"), {zeroOnHand});
            hospital.Conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET isCompanyPrice = ?"), {companyPrice});
            // Also clears what the last save left behind, since the hospital is shared with other
            // benchmarks.
            ForgetEarlierRuns();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "the hospital's settings were not put back: %s\n", e.what());
        }
    }

    // Takes away the chosen visit's requests numbered Q or RAW and leaves its other rows alone.
    // The table name goes in through arg because SQL cannot bind a name as a parameter; the visit
    // is bound.
    void ForgetEarlierRuns()
    {
        for (const char* table : {"STATION..tbNurseCommunicationFile", "STATION..tbNurseLogBook"})
            hospital.Conn().execute(QStringLiteral("DELETE FROM %1 WHERE IDNum = ? AND "
                                                   "(RequestNum LIKE 'Q%' OR RequestNum LIKE 'RAW%')")
                                        .arg(QString::fromLatin1(table)),
                                    {idNum});
    }

    pharmacy::RequestSaveContext Context() const
    {
        pharmacy::RequestSaveContext ctx;
        ctx.department = QStringLiteral("PH");
        ctx.hospNum = hospNum;
        ctx.idNum = idNum;
        ctx.patientKind = QStringLiteral("O");
        ctx.userId = QStringLiteral("N1001");
        ctx.stationId = QStringLiteral("ER");
        ctx.doctorCode = QStringLiteral("D0101");
        ctx.doctorName = QStringLiteral("SALVADOR, ERNESTO");
        return ctx;
    }

    // The lines differ in code and description alone: B000 with MEDICINE 0 up to B029 with
    // MEDICINE 29.
    static std::vector<pharmacy::RequestLine> Lines()
    {
        std::vector<pharmacy::RequestLine> lines(kLines);
        for (int i = 0; i < kLines; ++i) {
            pharmacy::RequestLine& l = lines[static_cast<size_t>(i)];
            l.code = QStringLiteral("B%1").arg(i, 3, 10, QChar(u'0'));
            l.description = QStringLiteral("MEDICINE %1").arg(i);
            l.dosage = QStringLiteral("OD");
            l.quantity = QStringLiteral("2");
            l.amount = QStringLiteral("25.5");
            l.remarks = QStringLiteral("AFTER MEALS");
        }
        return lines;
    }

    // Initialised before the hospital because it is declared before it; the order of these two
    // lines matters.
    bool durable = bench::SyncAsTheProgram();
    bench::LargeHospital hospital{bench::SizeFromEnvironment()};
    bench::CountingMsgBox boxes;
    QString idNum;
    QString hospNum;
    // Runs parallel to kChecks: saved[i] belongs to kChecks[i].
    std::vector<QVariant> saved;
    QVariant zeroOnHand;
    QVariant companyPrice;
};

// Built on first use, so whichever benchmark runs first pays for the setup, before its timing
// starts.
World& TheWorld()
{
    static World world;
    return world;
}

void BM_SavePharmacyRequest(benchmark::State& state)
{
    World& world = TheWorld();
    const std::vector<pharmacy::RequestLine> lines = World::Lines();
    const pharmacy::RequestSaveContext ctx = world.Context();
    const auto save = [&] { pharmacy::SaveRequestLines(world.hospital.Conn(), lines, ctx); };
    // Both sides start from the patient without the rows of earlier runs, untimed.
    const auto forget = [&world] { world.ForgetEarlierRuns(); };
    // The capture has to start from the same state as the timed runs, or leftover requests could
    // change what the save does.
    forget();
    // The raw side replays every statement the save ran, its reads too, in its transaction; each
    // replay renumbered before the clock starts.
    const std::vector<bench::Statement> caught = bench::CaptureStatements(save);
    const int writes = bench::CountWrites(caught);
    std::vector<std::vector<bench::Statement>> replays;
    // Each replay uses up one list, and there are two more than the timed iterations, which leaves
    // room for runs outside the count. With 60 iterations that makes 62 lists, numbered 1 to 62.
    for (int i = 0; i < static_cast<int>(state.max_iterations) + 2; ++i)
        replays.push_back(bench::WithOwnRequestNumbers(caught, i + 1));
    bench::RawSqlite raw(world.hospital.DataFolder(), db::AttachedDatabases(), true);
    std::size_t next = 0;
    const auto replay = [&] {
        // Stops the run with a message rather than reading past the end of the prepared lists.
        if (next == replays.size())
            throw std::runtime_error("more replays than prepared");
        raw.RunInTransaction(replays[next++]);
    };
    // A row for every line at least, the same statements every time.
    bench::CheckSizeAtLeast(QStringLiteral("pharmacy request save, writes"), writes, kLines);
    // The last argument is the reset that puts the visit back before a run, outside the measured
    // time.
    const bench::Paired times = bench::RunPaired(state, save, replay, forget);
    // The repeat check compares against a capture made on a cleared visit, so the visit is cleared
    // here too.
    forget();
    bench::CheckRepeats(QStringLiteral("pharmacy request save"), save, caught);
    state.counters["save_us"] = times.seconds * 1e6;
    state.counters["ratio"] = times.Ratio();
    bench::Results().Set(bench::PairedLine(bench::Kind::Save,
                                           QStringLiteral("pharmacy request save, %1 lines (%2 statements, %3 writes)")
                                               .arg(kLines)
                                               .arg(caught.size())
                                               .arg(writes),
                                           times,
                                           kSaveTarget,
                                           kTargetRatio));
}
BENCHMARK(BM_SavePharmacyRequest)->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(kIterations));

// One form serves every iteration, so the cost of building and showing it stays out of the figure.
// Each round resets the line, enters the code and times just the key press.
void BM_MedicineCodeStep(benchmark::State& state)
{
    World& world = TheWorld();
    pharmacy::frmPHEntry form(pharmacy::frmPHEntry::Variant::Plain);
    chart::ChartHandOver handOver;
    handOver.header.idNum = world.idNum;
    handOver.header.hospNum = world.hospNum;
    // Together with the settings made by World, this brings the VA check into the step.
    handOver.vaPatient = true;
    form.TakeChartHandOver(handOver);
    form.show();
    std::vector<double> steps;
    for (auto _ : state) {
        // Back to the heading row and one line, with the cells from column 1 on emptied. Without
        // this the code of the round before would still stand there, and the check after the key
        // press would pass even if nothing had been filled.
        form.mshflexEntry->SetRows(2);
        for (int c = 1; c < form.mshflexEntry->Cols(); ++c)
            form.mshflexEntry->SetTextMatrix(1, c, QString());
        form.Entry().MoveTo(1, 1);
        // The text is set directly, before the clock starts, so typing it is not part of the time.
        form.txtEntry->setText(QStringLiteral("M001"));
        const bench::Clock::time_point start = bench::Clock::now();
        // The key press is handled before keyClick returns, including a pick list answered by the
        // modal hook, so the next clock reading marks the end of the step.
        QTest::keyClick(form.txtEntry, Qt::Key_Return);
        steps.push_back(bench::Seconds(start, bench::Clock::now()));
        // Looked at after the clock has stopped; a step that left the code cell unfilled ends the
        // run instead of counting as fast.
        if (form.mshflexEntry->TextMatrix(1, 1) != u"M001")
            throw std::runtime_error("the line was not filled");
        // Moves off the code cell, so the next round enters it again from another one.
        form.Entry().MoveTo(1, 2);
    }
    // Taken from the collected steps, because the benchmark's own loop time also includes
    // resetting the line.
    const double seconds = bench::Median(steps);
    state.counters["code_step_us"] = seconds * 1e6;
    // The ratio and its goal stay empty, as there is no raw side to compare with.
    bench::Results().Set({bench::Kind::DataLoad,
                          QStringLiteral("medicine code step, every check on"),
                          bench::MillisWithSpread(seconds, bench::Spread(steps)),
                          QString(),
                          QStringLiteral("< 10 ms"),
                          seconds < kCodeStepTarget,
                          QString(),
                          false});
}
BENCHMARK(BM_MedicineCodeStep)->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(kIterations));

} // namespace

int main(int argc, char** argv)
{
    // Must come before the QApplication, which reads the variable when it is constructed. A
    // platform already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::RunAll(argc, argv);
}
