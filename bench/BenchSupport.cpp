/*
 * Times a piece of the program's work, compares it with plain SQLite running the same statements,
 * and turns the figures into a table of goals met or missed. The work is first run under a
 * statement observer; the SQL and values it caught are then replayed through RawSqlite on a
 * connection of its own. RunPaired times both sides in turn, while MeasureOpening times a window
 * alone and uses the replay as a check on the rows read. Results are kept as Measures in the one
 * Summary behind Results(), which RunAll prints and turns into the exit code. A failed raw
 * statement or size check throws, and RunAll then stops with exit code 2.
 */
#include "BenchSupport.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/SqliteFunctions.h"
#include "db/StatementObserver.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cstdio>
#include <sqlite3.h>
#include <stdexcept>
#include <string>

namespace bench {

Paired RunPaired(benchmark::State& state, const std::function<void()>& body, const std::function<void()>& raw)
{
    return RunPaired(state, body, raw, {});
}

// Runs both sides once per iteration and keeps their times as pairs. pairRatio is the median of
// the ratios within the pairs, not the ratio of the medians: measured {2, 9} against raw {1, 3}
// gives ratios 2 and 3, so 2.5, where the medians 5.5 and 2 would give 2.75.
Paired RunPaired(benchmark::State& state,
                 const std::function<void()>& body,
                 const std::function<void()>& raw,
                 const std::function<void()>& before)
{
    std::vector<double> measured;
    std::vector<double> baseline;
    // One side timed after its untimed set-up.
    const auto timed = [&before](const std::function<void()>& side) {
        // The set-up runs ahead of the clock. An empty function must be skipped, since calling it
        // would throw.
        if (before)
            before();
        const auto start = Clock::now();
        side();
        return Seconds(start, Clock::now());
    };
    // One run of each side with its time thrown away, so that caches are filled and the raw
    // statements prepared before the first pair counts.
    timed(raw);
    timed(body);
    bool rawFirst = true;
    for (auto _ : state) {
        // The order flips with each pair: raw then body, next body then raw. What one side leaves
        // in the caches for the other then does not favour the same side throughout.
        if (rawFirst) {
            baseline.push_back(timed(raw));
            measured.push_back(timed(body));
        } else {
            measured.push_back(timed(body));
            baseline.push_back(timed(raw));
        }
        rawFirst = !rawFirst;
    }
    // This marks the benchmark as failed but does not leave the function; the lines below still
    // work on short or empty vectors, because Median and Spread return 0 for them.
    if (measured.size() < static_cast<std::size_t>(kMinPairedRuns))
        state.SkipWithError("fewer than 10 runs of each side");
    Paired result;
    std::vector<double> ratios;
    for (std::size_t i = 0; i < measured.size() && i < baseline.size(); ++i) {
        // A raw time of zero would divide by zero, so such a pair is left out of the ratios but
        // stays in the medians.
        if (baseline[i] > 0)
            ratios.push_back(measured[i] / baseline[i]);
    }
    result.pairRatio = Median(std::move(ratios));
    // The spreads are worked out from copies, before the same vectors are moved into Median.
    result.spread = Spread(measured);
    result.rawSpread = Spread(baseline);
    result.seconds = Median(std::move(measured));
    result.rawSeconds = Median(std::move(baseline));
    state.counters["median_us"] = result.seconds * 1e6;
    state.counters["raw_median_us"] = result.rawSeconds * 1e6;
    state.counters["ratio_to_raw"] = result.Ratio();
    return result;
}

// A missing, unreadable, zero or negative ER_BENCH_RUNS leaves runs alone. Otherwise the value can
// lower the count, but not below kMinPairedRuns: with runs at 30, a value of 50 still gives 30 and
// a value of 1 is raised to the minimum.
int Runs(int runs)
{
    bool ok = false;
    const int most = qEnvironmentVariableIntValue("ER_BENCH_RUNS", &ok);
    return ok && most > 0 ? std::min(runs, std::max(most, kMinPairedRuns)) : runs;
}

// Takes its values by copy because nth_element reorders them. An empty list gives 0.
double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    if (values.size() % 2 == 1)
        return *middle;
    // nth_element leaves nothing larger than the upper middle value in front of it, so the largest
    // of that front part is the lower middle value. {4, 1, 3, 2} has 3 at index 2 and 2 as the
    // largest before it, which gives 2.5.
    const double upper = *middle;
    return (upper + *std::max_element(values.begin(), middle)) / 2;
}

// Half the distance between the quartiles, as a share of the median. {10, 11, 12, 13, 14} has
// quartiles 11 and 13 and median 12, so 2 / 2 / 12, about 0.083. Fewer than four values, or a
// median of 0, give 0.
double Spread(std::vector<double> values)
{
    if (values.size() < 4)
        return 0;
    std::sort(values.begin(), values.end());
    const auto at = [&values](double fraction) {
        // Interpolates between neighbours: for {1, 2, 3, 4} the fraction 0.25 falls at position
        // 0.75 and gives 1.75. The upper index is held at the last element, so fraction 1 stays in
        // range.
        const double pos = fraction * static_cast<double>(values.size() - 1);
        const auto low = static_cast<std::size_t>(pos);
        const std::size_t high = std::min(low + 1, values.size() - 1);
        return values[low] + (values[high] - values[low]) * (pos - static_cast<double>(low));
    };
    const double median = at(0.5);
    return median > 0 ? (at(0.75) - at(0.25)) / 2 / median : 0;
}

// Returns OK without showing anything, so an unattended run does not stop at a box. The count and
// the latest prompt are kept for the bench to report.
int CountingMsgBox::ShowMessage(const QString& prompt, int, const QString&)
{
    ++count;
    last = prompt;
    return ui::vbOK;
}

std::optional<QString>
CountingMsgBox::ShowInput(const QString& prompt, const QString&, const QString&, std::optional<QPoint>)
{
    // Input boxes share the counter with message boxes and come back without a text.
    ++count;
    last = prompt;
    return std::nullopt;
}

// Opens STATION.db as the main database and attaches the named databases from the same folder
// under their own names, so captured SQL that uses those schema names runs unchanged.
RawSqlite::RawSqlite(const QString& folder, const QStringList& attached, bool writable)
{
    const QByteArray station = QDir(folder).filePath(QStringLiteral("STATION.db")).toUtf8();
    // Neither choice includes SQLITE_OPEN_CREATE, so a missing STATION.db is an error rather than
    // a new, empty database.
    const int flags = writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    if (sqlite3_open_v2(station.constData(), &m_db, flags, nullptr) != SQLITE_OK) {
        // The destructor does not run when a constructor throws, so the handle is closed here.
        // SQLite normally hands one out even when the open fails.
        sqlite3_close(m_db);
        throw std::runtime_error("cannot open STATION.db");
    }
    // The program's own functions and text comparison, so that both sides compare alike.
    db::RegisterSqliteFunctions(m_db);
    for (const QString& name : attached) {
        const QByteArray file = QDir(folder).filePath(name + QStringLiteral(".db")).toUtf8();
        const QByteArray sql = QByteArray("ATTACH DATABASE ? AS ") + name.toLatin1();
        sqlite3_stmt* attach = nullptr;
        // The result needs no check of its own: a failed prepare leaves attach null, sqlite3_step
        // then reports misuse, and the rc test below throws.
        sqlite3_prepare_v2(m_db, sql.constData(), -1, &attach, nullptr);
        sqlite3_bind_text(attach, 1, file.constData(), -1, SQLITE_TRANSIENT);
        const int rc = sqlite3_step(attach);
        // Finalized before the possible close, since sqlite3_close refuses to close a connection
        // that still has statements.
        sqlite3_finalize(attach);
        if (rc != SQLITE_DONE) {
            sqlite3_close(m_db);
            throw std::runtime_error("cannot attach a database");
        }
    }
    for (const QString& name : QStringList{QStringLiteral("main")} + attached) {
        const QByteArray schema = name.toLatin1();
        // These settings hold per attached database, hence the loop over schemas. A negative
        // cache_size is a size in KiB; a positive one would count pages.
        const QByteArray cache = "PRAGMA " + schema + ".cache_size=" + QByteArray::number(-db::kEmbeddedCacheKiB);
        const QByteArray map = "PRAGMA " + schema + ".mmap_size=" + QByteArray::number(db::kEmbeddedMapBytes);
        sqlite3_exec(m_db, cache.constData(), nullptr, nullptr, nullptr);
        sqlite3_exec(m_db, map.constData(), nullptr, nullptr, nullptr);
        if (writable) {
            // With FULL a commit waits until the data is synced to disk, so the raw side of a save
            // pays for its commit too.
            const QByteArray sync = "PRAGMA " + schema + ".synchronous=FULL";
            sqlite3_exec(m_db, sync.constData(), nullptr, nullptr, nullptr);
        }
    }
}

RawSqlite::~RawSqlite()
{
    // The kept statements go first; with any of them left, sqlite3_close would fail and the
    // connection would stay open.
    for (const auto& kept : m_prepared)
        sqlite3_finalize(kept.second);
    sqlite3_close(m_db);
}

namespace {

// Copies folders recursively and throws at the first entry that fails. QFile::copy does not
// overwrite, so the target should be new, and hidden files are not listed and so not copied.
void CopyTree(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        throw std::runtime_error("cannot create " + to.toStdString());
    const QDir source(from);
    for (const QFileInfo& entry : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = QDir(to).filePath(entry.fileName());
        if (entry.isDir())
            CopyTree(entry.filePath(), target);
        else if (!QFile::copy(entry.filePath(), target))
            throw std::runtime_error("cannot copy " + entry.filePath().toStdString());
    }
}

} // namespace

// Generates the data once into a template folder under the temporary path and gives this object a
// copy of its own. Later runs find the template and pay for the copying alone, and what a run
// writes does not reach the template.
PrivateCopy::PrivateCopy(const QString& name, const std::function<void(const QString& folder)>& generate)
{
    const QString templ = QDir::temp().filePath(name);
    const QString complete = QDir(templ).filePath(QStringLiteral("complete"));
    if (!QFile::exists(complete)) {
        // The process id keeps two runs from generating into the same folder. A folder left by an
        // earlier process with the same id is cleared first.
        const QString staging = QStringLiteral("%1.staging-%2").arg(templ).arg(QCoreApplication::applicationPid());
        QDir(staging).removeRecursively();
        if (!QDir().mkpath(staging))
            throw std::runtime_error("cannot create " + staging.toStdString());
        std::printf("Generating the template %s ...\n", qPrintable(templ));
        std::fflush(stdout);
        generate(staging);
        // Written after generate has returned, so a folder holding this mark was generated to the
        // end. An interrupted run leaves a staging folder without it.
        QFile mark(QDir(staging).filePath(QStringLiteral("complete")));
        if (!mark.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot mark " + staging.toStdString());
        mark.close();
        // Another run may have finished the same template meanwhile, and be copying it: either copy
        // is whole, so the first one in place stays. Only a template without its mark (one an older
        // run left) is removed first.
        if (!QDir().rename(staging, templ) && !QFile::exists(complete)) {
            QDir(templ).removeRecursively();
            QDir().rename(staging, templ);
        }
        // After a successful rename there is nothing left at this path; otherwise this drops the
        // staging copy that lost to another run's template.
        QDir(staging).removeRecursively();
        m_generated = true;
    }
    // The copy goes in the run's own folder when scripts/bench gives one.
    const QString runs = qEnvironmentVariable("ER_BENCH_RUN_DIR", QDir::tempPath());
    QTemporaryDir made(QDir(runs).filePath(QStringLiteral("er-bench-run-XXXXXX")));
    if (!made.isValid())
        throw std::runtime_error("cannot create a private folder");
    // The QTemporaryDir object ends with this constructor, but its folder has to last until the
    // PrivateCopy destructor removes it.
    made.setAutoRemove(false);
    m_folder = made.path();
    CopyTree(templ, m_folder);
    // The mark describes the template, not the copy, so it is taken out again.
    QFile::remove(QDir(m_folder).filePath(QStringLiteral("complete")));
}

PrivateCopy::~PrivateCopy()
{
    QDir(m_folder).removeRecursively();
}

// A model of strings and nothing else.
class PlainFillModel : public QAbstractTableModel
{
public:
    int rowCount(const QModelIndex& parent = {}) const override
    {
        // The table is flat: a valid parent is a cell, and cells have no rows below them.
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_columns; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        const QStringList& row = m_rows[static_cast<std::size_t>(index.row())];
        // A row may be shorter than the column count; its missing cells show as empty text.
        return index.column() < row.size() ? row.at(index.column()) : QString();
    }
    void Set(std::vector<QStringList> rows, int columns)
    {
        // Rows and column count change together between the two reset calls, so the view does not
        // ask for cells of a half-changed model.
        beginResetModel();
        m_rows = std::move(rows);
        m_columns = columns;
        endResetModel();
    }

private:
    std::vector<QStringList> m_rows;
    int m_columns = 0;
};

// The model is declared ahead of the view, so the view is destroyed first and does not outlive the
// model it shows.
struct PlainFill::Parts
{
    PlainFillModel model;
    QTableView view;
};

PlainFill::PlainFill()
    : m_parts(std::make_unique<Parts>())
{
    m_parts->view.setModel(&m_parts->model);
    m_parts->view.resize(1024, 600);
    // The view must be visible, since repaint does nothing on a hidden widget.
    m_parts->view.show();
}

// Defined here because the unique_ptr needs the complete Parts type to delete it.
PlainFill::~PlainFill() = default;

void PlainFill::Fill(std::vector<QStringList> rows, int columns)
{
    m_parts->model.Set(std::move(rows), columns);
    // repaint draws at once instead of queueing an update, so the painting falls within the
    // caller's time.
    m_parts->view.repaint();
}

int PlainFill::Rows() const
{
    return m_parts->model.rowCount();
}

namespace {

// The first `columns` fields of the row `s` stands on, as SQLite gives them as text: the least a
// window does to show a cell.
QStringList RowTexts(sqlite3_stmt* s, int columns)
{
    QStringList row;
    row.reserve(columns);
    // A NULL column gives a null pointer and 0 bytes, which becomes a null QString.
    for (int c = 0; c < columns; ++c)
        row.append(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c)));
    return row;
}

} // namespace

// Runs the statements one by one and fills the view with the largest result alone, while read
// counts the rows of them all. Results of 1, 40 and 12 rows give read 53 and filled 40. cells
// limits the columns taken from a row; columns is the width the model reports.
RowsFilled RunAndFill(RawSqlite& raw, const std::vector<Statement>& statements, PlainFill& fill, int cells, int columns)
{
    RowsFilled counts;
    std::vector<QStringList> rows;
    std::vector<QStringList> found;
    for (const Statement& statement : statements) {
        found.clear();
        counts.read += raw.Run({statement}, [&found, cells](sqlite3_stmt* s) {
            found.push_back(RowTexts(s, std::min(sqlite3_column_count(s), cells)));
        });
        // Swapping avoids copying the rows; the former best ends up in found and is cleared on the
        // next round. On a tie the earlier result stays.
        if (found.size() > rows.size())
            rows.swap(found);
    }
    counts.filled = static_cast<int>(rows.size());
    fill.Fill(std::move(rows), columns);
    return counts;
}

std::vector<TextRows> RunForLists(RawSqlite& raw, const std::vector<Statement>& statements)
{
    std::vector<TextRows> lists;
    TextRows rows;
    for (const Statement& statement : statements) {
        // The vector may have been moved from in the previous round, and clear brings it back to a
        // known empty state.
        rows.clear();
        raw.Run({statement}, [&rows](sqlite3_stmt* s) { rows.push_back(RowTexts(s, sqlite3_column_count(s))); });
        // A result of one row or none is not treated as a list and is left out, though its row was
        // still read.
        if (rows.size() > 1)
            lists.push_back(std::move(rows));
    }
    return lists;
}

// Shows one view per list, or a single view with all rows joined in order when how is
// Lists::InOne. Returns the number of rows the models hold afterwards.
int ShowLists(std::vector<TextRows> lists, std::vector<std::unique_ptr<PlainFill>>& fills, Lists how)
{
    if (how == Lists::InOne && lists.size() > 1) {
        for (std::size_t i = 1; i < lists.size(); ++i)
            lists.front().insert(lists.front().end(),
                                 std::make_move_iterator(lists[i].begin()),
                                 std::make_move_iterator(lists[i].end()));
        lists.resize(1);
    }
    // The caller keeps the views between calls, so widgets are built just when more lists turn up
    // than before.
    while (fills.size() < lists.size())
        fills.push_back(std::make_unique<PlainFill>());
    int shown = 0;
    for (std::size_t i = 0; i < lists.size(); ++i) {
        qsizetype columns = 0;
        // The widest row sets the column count, which matters when joined lists differ in width.
        // It is worked out before the rows are moved into the view.
        for (const QStringList& row : lists[i])
            columns = std::max(columns, row.size());
        fills[i]->Fill(std::move(lists[i]), static_cast<int>(columns));
        shown += fills[i]->Rows();
    }
    return shown;
}

// Returns a value so that a fixture can make the call as a member initialiser, ahead of the member
// that sets up its hospital.
bool SyncAsTheProgram()
{
    db::Connection::SetEmbeddedDurability(true);
    return true;
}

std::vector<Statement> CaptureStatements(const std::function<void()>& work)
{
    return CaptureStatementsUntil(nullptr, work);
}

// Records statements until the save probe reports the given point; the work itself still runs to
// its end. A null point records everything. The observer is a single shared hook that is cleared
// afterwards, so a capture inside another one would leave the outer one recording nothing more.
std::vector<Statement> CaptureStatementsUntil(const char* point, const std::function<void()>& work)
{
    std::vector<Statement> statements;
    bool reached = false;
    // SQL is kept as UTF-8 bytes, the form RawSqlite passes to SQLite and uses to look up its
    // prepared statements.
    db::SetStatementObserver([&statements, &reached](const QString& sql, const db::Params& values) {
        if (!reached)
            statements.push_back({sql.toUtf8(), values});
    });
    if (point) {
        db::SetSaveProbe([&reached, point](const char* at) {
            if (qstrcmp(at, point) == 0)
                reached = true;
        });
    }
    // Both hooks hold references to local variables, so they must be removed before this function
    // is left, by return or by exception.
    const auto stop = [point] {
        db::SetStatementObserver(nullptr);
        if (point)
            db::SetSaveProbe({});
    };
    try {
        work();
    } catch (...) {
        stop();
        throw;
    }
    stop();
    return statements;
}

// Runs the statements in order and returns the number of rows they produced. With a row callback
// the caller reads the columns; without one each column is fetched here by its type, so the raw
// side does the reading too. A failing statement throws, and those before it stay done unless a
// surrounding transaction is rolled back.
int RawSqlite::Run(const std::vector<Statement>& statements, const std::function<void(sqlite3_stmt*)>& row)
{
    // For the benches' own test: a raw side whose statement fails, which must stop the bench.
    static const bool failing = qEnvironmentVariableIsSet("ER_BENCH_TEST_FAILING_RAW");
    static const std::vector<Statement> failingStatement{{QByteArrayLiteral("SELECT * FROM tbNoSuchTable"), {}}};
    int rows = 0;
    for (const Statement& s : failing ? failingStatement : statements) {
        sqlite3_stmt* statement = nullptr;
        // Statements are prepared once per SQL text and kept until the destructor, so repeated
        // runs pay for binding and stepping but not for parsing.
        for (const auto& kept : m_prepared) {
            if (kept.first == s.sql)
                statement = kept.second;
        }
        if (!statement) {
            if (sqlite3_prepare_v2(m_db, s.sql.constData(), int(s.sql.size()), &statement, nullptr) != SQLITE_OK)
                throw std::runtime_error(std::string("raw statement failed: ") + sqlite3_errmsg(m_db) + ": " +
                                         s.sql.left(200).constData());
            m_prepared.emplace_back(s.sql, statement);
        }
        // Bound as the program binds them (a picture as a blob, never as text).
        for (int i = 0; i < s.values.size(); ++i)
            db::BindSqliteValue(statement, i + 1, s.values.at(i));
        const int columns = sqlite3_column_count(statement);
        std::size_t bytes = 0;
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            ++rows;
            if (row) {
                row(statement);
                continue;
            }
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(statement, c)) {
                case SQLITE_INTEGER:
                    // Numbers add 1 when they are not zero; the sum means nothing in itself and
                    // just makes use of the value read.
                    bytes += static_cast<std::size_t>(sqlite3_column_int64(statement, c) != 0);
                    break;
                case SQLITE_FLOAT:
                    bytes += static_cast<std::size_t>(sqlite3_column_double(statement, c) != 0);
                    break;
                case SQLITE_NULL:
                    break;
                case SQLITE_BLOB:
                    sqlite3_column_blob(statement, c);
                    bytes += static_cast<std::size_t>(sqlite3_column_bytes(statement, c));
                    break;
                default:
                    sqlite3_column_text(statement, c);
                    bytes += static_cast<std::size_t>(sqlite3_column_bytes(statement, c));
                }
            }
        }
        // Keeps the compiler from dropping the column reads as work without a result.
        benchmark::DoNotOptimize(bytes);
        if (rc != SQLITE_DONE) {
            // The text is copied before the reset, as later calls on the connection may replace
            // SQLite's message. The reset then keeps a failed statement in the cache from staying
            // active during a rollback.
            const std::string message =
                std::string("raw statement failed: ") + sqlite3_errmsg(m_db) + ": " + s.sql.left(200).constData();
            sqlite3_reset(statement);
            throw std::runtime_error(message);
        }
        // A statement has to be reset before it can be bound again. Clearing the bindings keeps
        // values of this run out of the next one that uses the same SQL.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    return rows;
}

// Returns a copy in which string values made of Q and nine digits get a prefix: with n = 3,
// Q000000123 becomes RAW3-Q000000123. A replay with its own n thus uses numbers that differ from
// the captured ones. Other values, and numbers inside a longer text, stay as they are.
std::vector<Statement> WithOwnRequestNumbers(const std::vector<Statement>& statements, int n)
{
    static const QRegularExpression requestNumber(QStringLiteral("^Q\\d{9}$"));
    std::vector<Statement> renumbered = statements;
    for (Statement& s : renumbered) {
        for (QVariant& value : s.values) {
            if (value.typeId() == QMetaType::QString && requestNumber.match(value.toString()).hasMatch())
                value = QStringLiteral("RAW%1-").arg(n) + value.toString();
        }
    }
    return renumbered;
}

int CountWrites(const std::vector<Statement>& statements)
{
    return static_cast<int>(std::count_if(statements.begin(), statements.end(), [](const Statement& s) {
        // Seven characters are enough for the longest verb tested, REPLACE. A write that begins
        // with another word, such as WITH, is not counted.
        const QByteArray verb = s.sql.trimmed().left(7).toUpper();
        return verb.startsWith("INSERT") || verb.startsWith("UPDATE") || verb.startsWith("DELETE") ||
               verb.startsWith("REPLACE");
    }));
}

void CheckSize(const QString& what, long long measured, long long expected)
{
    if (measured != expected)
        throw std::runtime_error(
            QStringLiteral("size check: %1: %2, set up %3").arg(what).arg(measured).arg(expected).toStdString());
}

// Extra rows are accepted, because an opening may also read rows that do not belong to the list
// being measured.
void CheckSizeAtLeast(const QString& what, long long measured, long long expected)
{
    if (measured < expected)
        throw std::runtime_error(QStringLiteral("size check: %1: %2, set up at least %3")
                                     .arg(what)
                                     .arg(measured)
                                     .arg(expected)
                                     .toStdString());
}

// Does the work once more for real, so a save leaves one more slip behind. It compares the number
// of statements, not their text or values.
void CheckRepeats(const QString& what, const std::function<void()>& work, const std::vector<Statement>& caught)
{
    CheckSize(what + QStringLiteral(", statements run again after the timed runs"),
              static_cast<long long>(CaptureStatements(work).size()),
              static_cast<long long>(caught.size()));
}

// Replays the list as one unit: a captured BEGIN is used as it stands, and otherwise the list is
// wrapped in a transaction here. Nesting the two would fail, since SQLite has no transaction
// within a transaction.
int RawSqlite::RunInTransaction(const std::vector<Statement>& statements)
{
    // A save that opened its own transaction was caught with its BEGIN and COMMIT.
    const bool ownTransaction = std::any_of(statements.begin(), statements.end(), [](const Statement& s) {
        return s.sql.trimmed().toUpper().startsWith("BEGIN");
    });
    // IMMEDIATE takes the write lock at the start, so a conflict with another writer shows up here
    // and not halfway through the statements.
    if (!ownTransaction && sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("raw BEGIN failed: ") + sqlite3_errmsg(m_db));
    int rows = 0;
    try {
        rows = Run(statements);
    } catch (...) {
        // Some errors make SQLite roll back by itself. Autocommit is 0 while a transaction is
        // still open, and just then is there something to roll back.
        if (sqlite3_get_autocommit(m_db) == 0)
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    // The captured COMMIT was among the statements and has already run.
    if (ownTransaction)
        return rows;
    if (sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("raw COMMIT failed: ") + sqlite3_errmsg(m_db));
    return rows;
}

int RawSqlite::ForEachRow(const char* sql,
                          const std::vector<QByteArray>& params,
                          const std::function<void(sqlite3_stmt*)>& row)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(m_db));
    // SQLITE_STATIC makes no copy of the text. That holds because params outlives the statement,
    // which is finalized before returning.
    for (std::size_t i = 0; i < params.size(); ++i)
        sqlite3_bind_text(statement, static_cast<int>(i) + 1, params[i].constData(), -1, SQLITE_STATIC);
    int rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        row(statement);
        ++rows;
    }
    sqlite3_finalize(statement);
    return rows;
}

RawSqlite::Result RawSqlite::Read(const char* sql, const std::vector<QByteArray>& params)
{
    Result result;
    result.rows = ForEachRow(sql, params, [&result](sqlite3_stmt* statement) {
        const int columns = sqlite3_column_count(statement);
        for (int i = 0; i < columns; ++i) {
            // The text is asked for first, so that the byte count is that of the column's text
            // form, for numbers as well.
            sqlite3_column_text(statement, i);
            result.bytes += static_cast<std::size_t>(sqlite3_column_bytes(statement, i));
        }
    });
    return result;
}

namespace {

// For the benches' own test: every time goal is one no run can meet, so that the verdicts must
// reach the exit code.
void ImpossibleGoalForTests(Measure& measure)
{
    static const bool impossible = qEnvironmentVariableIsSet("ER_BENCH_TEST_IMPOSSIBLE_GOAL");
    if (!impossible || measure.kind == Kind::Detail)
        return;
    measure.target = QStringLiteral("< 0 ms (test)");
    measure.met = false;
}

} // namespace

void Summary::Add(Measure measure)
{
    ImpossibleGoalForTests(measure);
    m_measures.push_back(std::move(measure));
}

// Replaces the line of the same name in place, so a benchmark that runs again keeps one line at
// its old position. An unknown name is appended.
void Summary::Set(Measure measure)
{
    ImpossibleGoalForTests(measure);
    for (Measure& m : m_measures) {
        if (m.name == measure.name) {
            m = std::move(measure);
            return;
        }
    }
    Add(std::move(measure));
}

// A measure without a goal cannot fail, and an empty summary counts as met.
bool Summary::AllMet() const
{
    return std::all_of(m_measures.begin(), m_measures.end(), [](const Measure& m) {
        return (m.target.isEmpty() || m.met) && (m.ratioTarget.isEmpty() || m.ratioMet);
    });
}

QString KindName(Kind kind)
{
    switch (kind) {
    case Kind::Opening:
        return QStringLiteral("opening");
    case Kind::DataLoad:
        return QStringLiteral("data load");
    case Kind::Save:
        return QStringLiteral("save");
    case Kind::Poll:
        return QStringLiteral("poll");
    case Kind::Named:
        return QStringLiteral("named");
    case Kind::Detail:
        return QStringLiteral("detail");
    }
    return {};
}

void Summary::Print() const
{
    const auto cell = [](const QString& text) { return text.isEmpty() ? QStringLiteral("-") : text; };
    const auto met = [](const QString& goal, bool ok) {
        return goal.isEmpty() ? QStringLiteral("-") : (ok ? QStringLiteral("met") : QStringLiteral("NOT MET"));
    };
    std::vector<std::array<QString, 8>> lines;
    lines.push_back({QStringLiteral("Measure"),
                     QStringLiteral("Kind"),
                     QStringLiteral("Value"),
                     QStringLiteral("Goal"),
                     QStringLiteral("Met"),
                     QStringLiteral("Ratio"),
                     QStringLiteral("Ratio goal"),
                     QStringLiteral("Met")});
    for (const Measure& m : m_measures)
        lines.push_back({m.name,
                         KindName(m.kind),
                         m.value,
                         cell(m.target),
                         met(m.target, m.met),
                         cell(m.ratio),
                         cell(m.ratioTarget),
                         met(m.ratioTarget, m.ratioMet)});
    // Widths are taken over the heading and all lines, so the columns line up whatever the longest
    // name is.
    std::array<qsizetype, 8> widths{};
    for (const auto& l : lines) {
        for (std::size_t i = 0; i < l.size(); ++i)
            widths[i] = std::max(widths[i], l[i].size());
    }
    std::printf("\n");
    for (const auto& l : lines) {
        QString text;
        // Columns 2 and 5, Value and Ratio, are aligned to the right and the rest to the left.
        for (std::size_t i = 0; i < l.size(); ++i)
            text += (i == 2 || i == 5 ? l[i].rightJustified(widths[i]) : l[i].leftJustified(widths[i])) +
                    QStringLiteral("  ");
        std::printf("%s\n", text.trimmed().toUtf8().constData());
    }
    std::fflush(stdout);
    // scripts/bench gathers every bench's lines into one table: bench, measure, kind, value, goal,
    // verdict; a ratio is a line of its own.
    const QString table = qEnvironmentVariable("ER_BENCH_TABLE");
    if (table.isEmpty())
        return;
    QFile out(table);
    // Appending lets several benches write to one table. If the file cannot be opened, the printed
    // table is all there is.
    if (!out.open(QIODevice::Append | QIODevice::Text))
        return;
    const QString bench = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const auto line = [&out, &bench](const QString& measure,
                                     const QString& kind,
                                     const QString& value,
                                     const QString& goal,
                                     const QString& verdict) {
        out.write((QStringList{bench, measure, kind, value, goal, verdict}.join(u'\t') + u'\n').toUtf8());
    };
    for (const Measure& m : m_measures) {
        const QString kind = KindName(m.kind);
        line(m.name, kind, m.value, cell(m.target), met(m.target, m.met));
        if (!m.ratio.isEmpty() || !m.ratioTarget.isEmpty())
            line(m.name,
                 kind + QStringLiteral(", ratio to raw"),
                 cell(m.ratio),
                 cell(m.ratioTarget),
                 met(m.ratioTarget, m.ratioMet));
    }
}

Summary& Results()
{
    static Summary summary;
    return summary;
}

// Catches the statements of one untimed opening, checks with a raw replay that they return enough
// rows, then times the openings. The goal is judged on the median of its own clock readings.
double MeasureOpening(benchmark::State& state,
                      const QString& name,
                      double goalSeconds,
                      const std::function<void()>& open,
                      const std::function<void()>& close,
                      const RowsSetUp& rows)
{
    const auto openAndClose = [&] {
        open();
        if (close)
            close();
    };
    const std::vector<Statement> statements = CaptureStatements(openAndClose);
    // An empty folder turns the row check off. The raw connection is closed at the end of this
    // block, before the timing begins.
    if (!rows.folder.isEmpty()) {
        RawSqlite raw(rows.folder, db::AttachedDatabases());
        CheckSizeAtLeast(name + QStringLiteral(", rows read"), raw.Run(statements), rows.atLeast);
    }
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = Clock::now();
        open();
        times.push_back(Seconds(start, Clock::now()));
        if (close) {
            // The opening's own time is already taken at this point; the pause keeps the closing
            // out of the library's figure as well.
            state.PauseTiming();
            close();
            state.ResumeTiming();
        }
    }
    CheckRepeats(name, openAndClose, statements);
    const double spread = Spread(times);
    const double median = Median(std::move(times));
    state.counters["median_us"] = median * 1e6;
    state.counters["statements"] = static_cast<double>(statements.size());
    Results().Set({Kind::Opening,
                   QStringLiteral("%1 (%2 statements)").arg(name).arg(statements.size()),
                   MillisWithSpread(median, spread),
                   {},
                   Below(goalSeconds),
                   median < goalSeconds,
                   {},
                   false});
    return median;
}

// Below kRatioFloorRawSeconds the ratio is shown with the raw time but is not judged, and the time
// goal becomes the stricter of goalSeconds and kSmallWorkGoalSeconds. Above it both goals count; a
// time equal to its goal misses, while a ratio equal to its goal is met.
Measure PairedLine(Kind kind, const QString& name, const Paired& times, double goalSeconds, double ratioGoal)
{
    const QString value = MillisWithSpread(times.seconds, times.spread);
    if (times.rawSeconds < kRatioFloorRawSeconds) {
        const double goal = std::min(goalSeconds, kSmallWorkGoalSeconds);
        return {kind,
                name,
                value,
                Ratio(times.Ratio()) + QStringLiteral(" (raw ") + Millis(times.rawSeconds) + QStringLiteral(")"),
                Below(goal),
                times.seconds < goal,
                {},
                false};
    }
    return {kind,
            name,
            value,
            Ratio(times.Ratio()),
            Below(goalSeconds),
            times.seconds < goalSeconds,
            QStringLiteral("<= %1 x").arg(ratioGoal, 0, 'f', 2),
            times.Ratio() <= ratioGoal};
}

// Goals under a millisecond are written in microseconds: 0.0005 gives "< 500 us" and 0.040 gives
// "< 40 ms".
QString Below(double seconds)
{
    if (seconds < 1e-3)
        return QStringLiteral("< %1 us").arg(seconds * 1e6);
    return QStringLiteral("< %1 ms").arg(seconds * 1e3);
}

QString Millis(double seconds)
{
    return QString::number(seconds * 1e3, 'f', 3) + QStringLiteral(" ms");
}

namespace {

QString WithSpread(const QString& value, double spread)
{
    // The spread is a fraction here, so 0.083 is written as +-8.3%.
    return value + QStringLiteral(" +-") + QString::number(spread * 100, 'f', 1) + u'%';
}

} // namespace

QString MillisWithSpread(double seconds, double spread)
{
    return WithSpread(Millis(seconds), spread);
}

QString MegabytesWithSpread(double bytes, double spread)
{
    return WithSpread(Megabytes(bytes), spread);
}

QString Ratio(double ratio)
{
    return QString::number(ratio, 'f', 2) + QStringLiteral(" x");
}

QString Megabytes(double bytes)
{
    return QString::number(bytes / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" MB");
}

// Returns 0 when all goals are met, 1 for an unknown argument, a before that returned false or a
// missed goal, and 2 when a benchmark threw. argc is a reference because Initialize removes the
// flags it has used.
int RunAll(int& argc, char** argv, const std::function<bool()>& before)
{
    // As the program itself runs: with TZ set the C library reads the zone file once, not
    // for every local time it works out.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (before && !before())
        return 1;
    try {
        benchmark::RunSpecifiedBenchmarks();
    } catch (const std::exception& e) {
        // A raw side that failed, or a fixture that is not what the bench set up: no figure of
        // this run can be trusted.
        std::fprintf(stderr, "bench stopped: %s\n", e.what());
        // The lines gathered before the failure are still printed, but exit code 2 marks the run
        // as stopped even if all of them met their goals.
        Results().Print();
        return 2;
    }
    benchmark::Shutdown();
    Results().Print();
    return Results().AllMet() ? 0 : 1;
}

} // namespace bench
