#pragma once

// What the benchmarks share: timing, a plain sqlite3 reader on the embedded files (the
// baseline each measure is a ratio to), a message box that counts instead of showing, and the
// closing summary table.

#include "ui/MsgBox.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <benchmark/benchmark.h>
#include <array>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// Mean seconds of one call of `fn`, over `rounds` calls.
template <typename Fn>
double SecondsPerCall(int rounds, Fn&& fn)
{
    const auto start = Clock::now();
    for (int i = 0; i < rounds; ++i)
        fn();
    return Seconds(start, Clock::now()) / rounds;
}

// The measured work and its raw counterpart, run one after the other in every iteration so
// that both see the same machine load; which goes first alternates, so neither always meets the
// caches the other left. Each side runs once untimed first. Sets the counters "median_us",
// "raw_median_us" and "ratio_to_raw" (of the medians) and answers the two medians in seconds.
// Give the benchmark at least kMinPairedRuns iterations.
struct Paired
{
    double seconds = 0;
    double rawSeconds = 0;
    double spread = 0;    // of the measured side, as Spread gives it
    double rawSpread = 0; // of the raw side
    // The median of each run's time over the raw run beside it: the two sides of a pair meet the
    // host alike, so a slower spell of the host moves both and leaves the ratio.
    double pairRatio = 0;
    double Ratio() const { return pairRatio > 0 ? pairRatio : (rawSeconds > 0 ? seconds / rawSeconds : 0); }
};
inline constexpr int kMinPairedRuns = 10;
Paired RunPaired(benchmark::State& state, const std::function<void()>& body, const std::function<void()>& raw);
// The same, with `before` run untimed before each side (and each untimed first run): the set-up
// both sides start from, such as removing the rows earlier runs saved, so that neither side pays
// for it nor meets the other's rows.
Paired RunPaired(benchmark::State& state,
                 const std::function<void()>& body,
                 const std::function<void()>& raw,
                 const std::function<void()>& before);

// The runs of a benchmark: `runs`, or fewer when ER_BENCH_RUNS asks for fewer (a quick check
// that the benches run, never a figure to judge), but never under kMinPairedRuns.
int Runs(int runs);

// The middle value (the mean of the two middle ones for an even count); 0 for none.
double Median(std::vector<double> values);
// How far the runs stray from their median: half the distance between the first and third
// quartiles, as a fraction of the median (0.03 for +-3%); 0 for fewer than four runs.
double Spread(std::vector<double> values);

// A statement as the program sent it to SQLite: its text after translation and the values
// bound to it. The baselines run exactly these, never a retyped copy.
struct Statement
{
    QByteArray sql;
    QVariantList values;
};
// Both sides of a save wait for the disk at every commit, as the program does: sets the
// program's embedded connections durable (the raw side's writable connection is always so).
// Call it before the hospital's connection opens (it answers true, to initialise a member
// declared before the hospital).
bool SyncAsTheProgram();

// The statements the embedded connection ran during `work`, in order.
std::vector<Statement> CaptureStatements(const std::function<void()>& work);
// The same, only those run before the save probe reached `point` (a save's "committed": what
// follows its commit is no part of the save); all of them when it was never reached.
std::vector<Statement> CaptureStatementsUntil(const char* point, const std::function<void()>& work);

// The statements with every request number of the chart's orders ("Q" and nine digits) made
// replay `n`'s own, so that a replay's rows never meet the program's. Run before the clock starts.
std::vector<Statement> WithOwnRequestNumbers(const std::vector<Statement>& statements, int n);

// The writes among `statements` (INSERT, UPDATE, DELETE, REPLACE): what a save's line names.
int CountWrites(const std::vector<Statement>& statements);

// Stops the bench when what it measured is not the size it set up: `what` of the measure came
// to `measured` where the set-up gives `expected` (rows read, lines shown, statements run). A
// figure of another fixture is no figure: throws, and the bench ends as stopped.
void CheckSize(const QString& what, long long measured, long long expected);
// The same for a floor: at least `expected` (a list that also shows the hospital's own rows).
void CheckSizeAtLeast(const QString& what, long long measured, long long expected);
// Runs `work` once more after its timed runs and stops the bench unless it ran as many
// statements as when it was caught: the runs did not change what is measured.
void CheckRepeats(const QString& what, const std::function<void()>& work, const std::vector<Statement>& caught);

// A generated data set kept as a template in the temporary folder under `name` (which carries
// the generator's version and the size): made once by `generate` into a staging folder that is
// renamed into place when complete, and never opened again except to be copied. Every run works
// on a private copy of its own, removed when the copy goes; so runs neither share rows nor see
// what an earlier run wrote.
class PrivateCopy
{
public:
    PrivateCopy(const QString& name, const std::function<void(const QString& folder)>& generate);
    ~PrivateCopy();
    PrivateCopy(const PrivateCopy&) = delete;
    PrivateCopy& operator=(const PrivateCopy&) = delete;

    QString Folder() const { return m_folder; }
    // This run generated the template.
    bool Generated() const { return m_generated; }

private:
    QString m_folder;
    bool m_generated = false;
};

// The least a data load's rows cost on screen, the baseline every data load adds to its raw
// statements: a table view over a minimal model of strings, filled in one reset and laid out.
// Needs a QApplication.
class PlainFill
{
public:
    PlainFill();
    ~PlainFill();
    PlainFill(const PlainFill&) = delete;
    PlainFill& operator=(const PlainFill&) = delete;

    // Shows `rows` (each of `columns` texts or fewer) in place of what was shown.
    void Fill(std::vector<QStringList> rows, int columns);
    int Rows() const;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

class RawSqlite;
// The raw side of a data load: `statements` straight on SQLite, then the rows of the one that
// read the most (the rows the window lists) in `fill`: their first `cells` fields as text, in
// `columns` columns (the window's). Answers the rows read by all and the rows filled.
struct RowsFilled
{
    int read = 0;
    int filled = 0;
};
RowsFilled
RunAndFill(RawSqlite& raw, const std::vector<Statement>& statements, PlainFill& fill, int cells, int columns);

// Rows read by a raw side, each the texts of its columns.
using TextRows = std::vector<QStringList>;

// The raw side of a data load up to its fill: `statements` run on `raw` as RawSqlite::Run runs
// them, answering the rows of those that read more than one row, statement by statement, each
// row the texts of its columns as SQLite gives them (the least a window does to show a cell). A
// statement's single row goes into boxes, not a list, and is read but not kept.
std::vector<TextRows> RunForLists(RawSqlite& raw, const std::vector<Statement>& statements);

// How a window shows the lists its statements read: each in a list of its own, or one after
// another in one place (a document of several lists).
enum class Lists
{
    Apart,
    InOne,
};

// The raw side's fill: `lists` in plain model-backed views as the window shows them, one view of
// `fills` for each (made as needed) or all in the first. Answers the rows shown.
int ShowLists(std::vector<TextRows> lists, std::vector<std::unique_ptr<PlainFill>>& fills, Lists how);

// Any box during a run is a fault of the data; count it instead of showing it.
class CountingMsgBox : public ui::MsgBoxHandler
{
public:
    int ShowMessage(const QString& prompt, int style, const QString& title) override;
    std::optional<QString> ShowInput(const QString& prompt,
                                     const QString& title,
                                     const QString& defaultText,
                                     std::optional<QPoint> at) override;
    int count = 0;
    QString last; // the last box's text, to say what went wrong
};

// A second, plain sqlite3 connection (read-only unless asked) on the embedded files: STATION as main, the
// named databases attached under their names, with the program's text comparison and the
// program's page cache and memory mapping, so that neither side reads through a smaller cache.
class RawSqlite
{
public:
    // Read-only unless `writable`; a writable one syncs every commit, as the program does.
    RawSqlite(const QString& folder, const QStringList& attached, bool writable = false);
    ~RawSqlite();
    RawSqlite(const RawSqlite&) = delete;
    RawSqlite& operator=(const RawSqlite&) = delete;

    struct Result
    {
        int rows = 0;
        std::size_t bytes = 0;
    };
    // Runs `sql` with text parameters, fetching every column of every row as text.
    Result Read(const char* sql, const std::vector<QByteArray>& params = {});
    // Runs captured statements as the program bound them, reading every column of every row
    // in its stored type (text as UTF-8 bytes, never converted); the rows of all of them.
    // With `row`, each row goes to it instead. A statement that fails throws: the bench stops.
    int Run(const std::vector<Statement>& statements, const std::function<void(sqlite3_stmt*)>& row = nullptr);
    // Runs them as above inside one transaction, committed as the program commits (needs a
    // writable connection): the raw side of a save. Statements caught with their own BEGIN
    // run as caught.
    int RunInTransaction(const std::vector<Statement>& statements);
    // The same, handing each row to `row` instead.
    int ForEachRow(const char* sql,
                   const std::vector<QByteArray>& params,
                   const std::function<void(sqlite3_stmt*)>& row);

    sqlite3* Handle() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
    std::vector<std::pair<QByteArray, sqlite3_stmt*>> m_prepared; // kept, as the program keeps its own
};

// What a line measures, which sets its goals:
// - Opening: construction to the window shown and painted; a time goal only (construction and
//   paint have no raw counterpart).
// - DataLoad: a list's Search, a Reload, a page's or tab's fill; its time goal and at most 2x its
//   raw statements plus a plain fill of the same rows.
// - Save: click to commit; its time goal and at most 2x the raw replay of every statement it ran,
//   in one transaction, both sides durable.
// - Poll: under 2 ms and at most 1.5x its raw statements.
// - Named: a goal set for that measure by name (the log-in, memory, the name search, ...).
// - Detail: where another line's time goes; no goal of its own.
enum class Kind
{
    Opening,
    DataLoad,
    Save,
    Poll,
    Named,
    Detail,
};
QString KindName(Kind kind);

// The summary printed after the benchmarks: each measure, its kind, its ratio, its target and
// whether it was met.
struct Measure
{
    Kind kind = Kind::Named;
    QString name;
    QString value;  // as printed, with its unit
    QString ratio;  // empty when the measure has none
    QString target; // the goal for the value, as printed; empty when the measure has none
    bool met = false;
    QString ratioTarget; // the goal for the ratio, as printed; empty when there is none
    bool ratioMet = false;
};

class Summary
{
public:
    void Add(Measure measure);
    // Replaces an earlier measure of the same name (a benchmark may run more than once).
    void Set(Measure measure);
    void Print() const;
    bool Empty() const { return m_measures.empty(); }
    // Every goal of every measure met.
    bool AllMet() const;

private:
    std::vector<Measure> m_measures;
};

Summary& Results();

// Runs the benchmarks the command line names and prints the summary of goals: the body of
// every bench program's main, once its application object exists. `before` runs after the
// arguments are read and before the first benchmark; it answers false to stop with exit code 1.
// Exit code 1 also when a goal is missed.
int RunAll(int& argc, char** argv, const std::function<bool()>& before = {});

// What an opening must read, as the bench set it up: its statements, run raw on the embedded
// files in `folder`, read at least `atLeast` rows.
struct RowsSetUp
{
    QString folder;
    int atLeast = 0;
};

// A window opening, timed alone: `open` builds the window and shows it painted, `close` (when
// given) takes it down untimed after each run. The first run, untimed, catches its statements;
// with `rows` they must read the rows set up, and after the timed runs the opening must run as
// many statements again, or the bench stops. Sets the opening's line, `name` with its number of
// statements and a time goal only, and answers the median seconds.
double MeasureOpening(benchmark::State& state,
                      const QString& name,
                      double goalSeconds,
                      const std::function<void()>& open,
                      const std::function<void()>& close = {},
                      const RowsSetUp& rows = {});

// Below this raw time a ratio measures a function call and the host rather than the work: such a
// line is judged by its time alone, under kSmallWorkGoalSeconds (or its own goal when tighter),
// and its ratio is printed beside it without a verdict.
inline constexpr double kRatioFloorRawSeconds = 0.0002;
inline constexpr double kSmallWorkGoalSeconds = 0.001;

// The line of a measure timed against its raw side: under `goalSeconds`, and at most
// `ratioGoal` times the raw side (2x for a data load or a save, 1.5x for a poll). Its value
// carries the spread of its runs.
Measure PairedLine(Kind kind, const QString& name, const Paired& times, double goalSeconds, double ratioGoal = 2.0);

// A time goal as printed: "< 100 ms", "< 5 us".
QString Below(double seconds);

// "1.234 ms", "0.87 x", "123.4 MB".
QString Millis(double seconds);
// "1.234 ms +-2.1%": a time and the spread of the runs it is the median of.
QString MillisWithSpread(double seconds, double spread);
QString Ratio(double ratio);
QString Megabytes(double bytes);
// "57.8 MB +-0.4%".
QString MegabytesWithSpread(double bytes, double spread);

// Surnames the generated hospitals draw from.
inline constexpr std::array<const char*, 40> kLastNames{
    "DELA CRUZ", "REYES",    "SANTOS",   "GARCIA",    "MENDOZA",  "TORRES",    "AQUINO",   "RAMOS",
    "BAUTISTA",  "VILLANUEVA", "CASTRO", "RIVERA",    "FERNANDEZ", "LOPEZ",   "GONZALES", "PEREZ",
    "NAVARRO",   "DOMINGO",  "SALAZAR",  "MERCADO",   "TOLENTINO", "ILAGAN",  "PADILLA",  "ESPIRITU",
    "MAGBANUA",  "PANGANIBAN", "VILLAFLOR", "DALISAY", "ESCALANTE", "TUMANDA", "BALTAZAR", "CRUZ",
    "MARQUEZ",   "SORIANO",  "DIZON",    "MANALO",    "CABRERA",  "DE LEON",   "PASCUAL",  "JAVIER"};

} // namespace bench
