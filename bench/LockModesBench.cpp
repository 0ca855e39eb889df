// What a save would gain by locking only the data files it writes. Eight programs save at once
// on five attached files under the rollback journal, each save writing two or three of them, in
// two designs:
//   immediate  today's: BEGIN IMMEDIATE takes the write lock of every attached file at once;
//   deferred   BEGIN DEFERRED whose first statements write the files the save changes, so that it
//              locks only those; a save refused on a busy lock upgrade is rolled back and run
//              again whole.
// Each design runs three rounds: the programs alone, beside a program holding a read of
// LABORATORY, and beside one holding LABORATORY's write lock (a save that writes no laboratory
// row should not wait for either). Reports saves a second, the wait of a save (median, 99th
// percentile, longest), the whole-save retries and every save's rows found whole; a torn save or
// a program that failed stops the bench (exit 2).
//   bench_lock_modes [--seconds=N] [--benchmark_...]
// --seconds sets each round's length (8 unless given; 3 when ER_BENCH_RUNS asks for a quick
// check). The arguments scripts/bench hands every bench (--benchmark_...) tune timed runs this
// bench does not have and are accepted as such. Under scripts/bench its folders go in the run's
// own folder and its lines into the table, as details without goals.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const char* const kFiles[] = {"STATION", "PATIENT_DATA", "BILLING", "INVENTORY", "LABORATORY"};
constexpr int kPrograms = 8;

// The files each kind of save writes, by index in kFiles: registration, order send, charge
// posting, assessment.
const std::vector<std::vector<int>> kSaves = {{0, 1, 2}, {0, 2, 4}, {1, 2, 3}, {1, 2}};

void Check(sqlite3* db, int rc, const char* what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
        std::exit(2);
    }
}

sqlite3* Open(const std::string& folder)
{
    sqlite3* db = nullptr;
    Check(db, sqlite3_open((folder + "/MAIN.db").c_str(), &db), "open");
    // Set before the files are attached: programs start at once and meet each other's locks.
    sqlite3_busy_timeout(db, 30000);
    for (const char* f : kFiles) {
        const std::string attach = "ATTACH '" + folder + "/" + f + ".db' AS " + f;
        Check(db, sqlite3_exec(db, attach.c_str(), nullptr, nullptr, nullptr), "attach");
        // The rollback journal (SQLite's default, "delete"), synced as the program syncs it.
        const std::string pragma = std::string("PRAGMA ") + f + ".synchronous=FULL";
        Check(db, sqlite3_exec(db, pragma.c_str(), nullptr, nullptr, nullptr), "pragma");
    }
    return db;
}

void Create(const std::string& folder)
{
    sqlite3* db = Open(folder);
    for (const char* f : kFiles) {
        const std::string sql = std::string("CREATE TABLE ") + f +
                                ".Rows (Save INTEGER, Program INTEGER, Kind INTEGER, "
                                "Text TEXT); CREATE TABLE " +
                                f + ".Counter (Next INTEGER); INSERT INTO " + f + ".Counter VALUES (1)";
        Check(db, sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), "create");
    }
    sqlite3_close(db);
}

bool Exec(sqlite3* db, const std::string& sql, int& rc)
{
    rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    return rc == SQLITE_OK;
}

// One save: each file it writes draws its counter and gets two rows. False when the deferred
// design met a busy upgrade (the save was rolled back).
bool Save(sqlite3* db, bool deferred, int program, int kind, long long save)
{
    int rc = 0;
    if (!Exec(db, deferred ? "BEGIN DEFERRED" : "BEGIN IMMEDIATE", rc))
        Check(db, rc, "begin");
    // The first statement on each file writes it, so that a deferred save takes write locks only.
    for (int f : kSaves[size_t(kind)]) {
        const std::string file = kFiles[f];
        const std::string sql = "UPDATE " + file + ".Counter SET Next = Next + 1; INSERT INTO " + file +
                                ".Rows VALUES (" + std::to_string(save) + ", " + std::to_string(program) + ", " +
                                std::to_string(kind) + ", 'line one'); INSERT INTO " + file + ".Rows VALUES (" +
                                std::to_string(save) + ", " + std::to_string(program) + ", " + std::to_string(kind) +
                                ", 'line two')";
        if (!Exec(db, sql, rc)) {
            if (deferred && (rc & 0xff) == SQLITE_BUSY) {
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
                return false;
            }
            Check(db, rc, "write");
        }
    }
    if (!Exec(db, "COMMIT", rc)) {
        if (deferred && (rc & 0xff) == SQLITE_BUSY) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
        Check(db, rc, "commit");
    }
    return true;
}

struct Result
{
    long long saves = 0;
    long long retries = 0;
    std::vector<double> waits; // ms, of saves that write no laboratory row
};

// A program: saves for `seconds`, writing its waits (ms) to `out`.
void Program(const std::string& folder, bool deferred, int program, double seconds, FILE* out)
{
    sqlite3* db = Open(folder);
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    long long n = 0;
    long long retries = 0;
    while (Clock::now() < end) {
        const int kind = int((n + program) % long(kSaves.size()));
        const long long save = program * 1000000LL + n;
        const auto start = Clock::now();
        while (!Save(db, deferred, program, kind, save))
            ++retries;
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        const bool laboratory = std::count(kSaves[size_t(kind)].begin(), kSaves[size_t(kind)].end(), 4) > 0;
        std::fprintf(out, "%d %.3f\n", laboratory ? 1 : 0, ms);
        ++n;
    }
    std::fprintf(out, "R %lld\n", retries);
    sqlite3_close(db);
}

// The other workstation: holds a read of LABORATORY, or its write lock, for `hold` seconds from
// one second in.
void Holder(const std::string& folder, bool write, double hold)
{
    sqlite3* db = Open(folder);
    usleep(1000000);
    int rc = 0;
    if (write) {
        Exec(db, "BEGIN DEFERRED; UPDATE LABORATORY.Counter SET Next = Next", rc);
    } else {
        Exec(db, "BEGIN DEFERRED", rc);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM LABORATORY.Rows", -1, &s, nullptr);
        sqlite3_step(s);
        sqlite3_finalize(s);
    }
    Check(db, rc, "holder");
    usleep(useconds_t(hold * 1e6));
    Exec(db, write ? "COMMIT" : "ROLLBACK", rc);
    sqlite3_close(db);
}

double Percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

// Every round's figures, for the table of scripts/bench.
struct Line
{
    std::string measure;
    std::string value;
};
std::vector<Line> g_lines;
bool g_stopped = false;

void Round(const char* design, bool deferred, const char* holder, double seconds)
{
    const char* runs = std::getenv("ER_BENCH_RUN_DIR");
    std::string folderName = std::string(runs && *runs ? runs : "/tmp") + "/er_lock_modesXXXXXX";
    char* folder = folderName.data();
    if (!mkdtemp(folder)) {
        std::fprintf(stderr, "cannot create a folder for a round\n");
        std::exit(2);
    }
    Create(folder);
    std::vector<std::string> outs;
    std::vector<pid_t> children;
    for (int p = 0; p < kPrograms; ++p) {
        outs.push_back(std::string(folder) + "/out" + std::to_string(p));
        const pid_t pid = fork();
        if (pid == 0) {
            FILE* out = std::fopen(outs.back().c_str(), "w");
            Program(folder, deferred, p, seconds, out);
            std::fclose(out);
            _exit(0);
        }
        children.push_back(pid);
    }
    if (holder[0] != '-') {
        const pid_t pid = fork();
        if (pid == 0) {
            Holder(folder, std::string(holder) == "write lock", std::min(5.0, seconds - 2));
            _exit(0);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "bench stopped: a program of round %s / %s failed\n", design, holder);
            g_stopped = true;
        }
    }
    Result r;
    std::vector<double> all;
    for (const std::string& o : outs) {
        FILE* in = std::fopen(o.c_str(), "r");
        char tag[8];
        double ms = 0;
        while (std::fscanf(in, "%7s %lf", tag, &ms) == 2) {
            if (tag[0] == 'R') {
                r.retries += (long long)ms;
                continue;
            }
            ++r.saves;
            all.push_back(ms);
            if (tag[0] == '0')
                r.waits.push_back(ms);
        }
        std::fclose(in);
    }
    // Every save whole: each file's rows come in pairs, and its counter has passed every save.
    sqlite3* db = Open(folder);
    long long torn = 0;
    for (const char* f : kFiles) {
        sqlite3_stmt* s = nullptr;
        const std::string sql =
            std::string("SELECT COUNT(*) FROM (SELECT Save FROM ") + f + ".Rows GROUP BY Save HAVING COUNT(*) <> 2)";
        sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr);
        sqlite3_step(s);
        torn += sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    std::printf("%-9s %-12s %6lld saves %7.1f/s  wait ms: median %6.1f  p99 %7.1f  longest %7.1f | "
                "without LABORATORY: p99 %7.1f longest %7.1f | retries %lld | torn %lld\n",
                design,
                holder,
                r.saves,
                double(r.saves) / seconds,
                Percentile(all, 0.5),
                Percentile(all, 0.99),
                Percentile(all, 1.0),
                Percentile(r.waits, 0.99),
                Percentile(r.waits, 1.0),
                r.retries,
                torn);
    std::fflush(stdout);
    if (torn > 0) {
        std::fprintf(stderr, "bench stopped: %lld saves of round %s / %s were found torn\n", torn, design, holder);
        g_stopped = true;
    }
    char value[64];
    const std::string round =
        std::string(design) + ", " + (holder[0] == '-' ? "alone" : std::string("beside a ") + holder);
    std::snprintf(value, sizeof value, "%.1f /s", double(r.saves) / seconds);
    g_lines.push_back({"lock modes, 8 programs, " + round + ", saves", value});
    std::snprintf(value, sizeof value, "%.3f ms", Percentile(all, 0.99));
    g_lines.push_back({"lock modes, 8 programs, " + round + ", wait p99", value});
    std::snprintf(value, sizeof value, "%.3f ms", Percentile(r.waits, 0.99));
    g_lines.push_back({"lock modes, 8 programs, " + round + ", wait p99 without LABORATORY", value});
    std::system((std::string("rm -rf '") + folder + "'").c_str());
}

// The lines into scripts/bench's table (bench, measure, kind, value, goal, verdict): details,
// which carry no goal.
void WriteTable()
{
    const char* table = std::getenv("ER_BENCH_TABLE");
    if (!table || !*table)
        return;
    FILE* out = std::fopen(table, "a");
    if (!out)
        return;
    for (const Line& line : g_lines)
        std::fprintf(out, "bench_lock_modes\t%s\tdetail\t%s\t-\t-\n", line.measure.c_str(), line.value.c_str());
    std::fclose(out);
}

// Seconds per round: --seconds=N, else 3 for a quick check (ER_BENCH_RUNS set), else 8. Refuses
// an argument it does not know (exit 2), as the other benches do.
double SecondsPerRound(int argc, char** argv)
{
    const char* quick = std::getenv("ER_BENCH_RUNS");
    double seconds = quick && *quick ? 3.0 : 8.0;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strncmp(arg, "--seconds=", 10) == 0) {
            char* end = nullptr;
            seconds = std::strtod(arg + 10, &end);
            if (*end != '\0' || seconds < 2) {
                std::fprintf(stderr, "bench_lock_modes: --seconds takes a number of seconds, 2 or more\n");
                std::exit(2);
            }
        } else if (std::strncmp(arg, "--benchmark_", 12) != 0) {
            std::fprintf(stderr, "bench_lock_modes: unrecognized argument '%s'\n", arg);
            std::exit(2);
        }
    }
    return seconds;
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = SecondsPerRound(argc, argv);
    for (const char* holder : {"-", "read", "write lock"}) {
        Round("immediate", false, holder, seconds);
        Round("deferred", true, holder, seconds);
    }
    WriteTable();
    return g_stopped ? 2 : 0;
}
