// The embedded database's own costs: one insert inside a save against the same insert through
// Qt SQL (prepared anew each time) and through a raw SQLite statement kept prepared; and the
// patient name search on a hospital of a million patients.

#include "BenchSupport.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "suite/components/PatientSearchRecords.h"
#include "suite/db/EmbeddedDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <random>
#include <stdexcept>
#include <utility>

namespace {

const QString kInsert = QStringLiteral("INSERT INTO STATION..tbBenchRows (Code, Amount, Stamp) VALUES (?, ?, ?)");

struct InsertDatabase
{
    InsertDatabase()
    {
        if (!dir.isValid())
            throw std::runtime_error("no temporary folder");
        conn = db::Connection::OpenEmbedded(dir.path());
        conn->execute(QStringLiteral("CREATE TABLE STATION..tbBenchRows (Code TEXT, Amount REAL, Stamp TEXT)"));
    }
    QTemporaryDir dir;
    std::unique_ptr<db::Connection> conn;
};

db::Params RowValues(int i)
{
    return {QStringLiteral("C%1").arg(i), i * 0.5, QDateTime(QDate(2024, 7, 11), QTime(13, 5, 9))};
}

// One insert inside an open transaction through the connection, paired with a raw statement
// kept prepared on a second handle of the same file (its own table, so neither waits).
void BM_InsertInTransaction(benchmark::State& state)
{
    InsertDatabase data;
    sqlite3* raw = nullptr;
    sqlite3_open_v2(QDir(data.dir.path()).filePath(QStringLiteral("raw.db")).toUtf8().constData(),
                    &raw,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                    nullptr);
    sqlite3_exec(raw, "CREATE TABLE tbBenchRows (Code TEXT, Amount REAL, Stamp TEXT)", nullptr, nullptr, nullptr);
    // The raw side prepares the statement the connection ran, captured, not retyped.
    const std::vector<bench::Statement> captured =
        bench::CaptureStatements([&data] { data.conn->execute(kInsert, RowValues(0)); });
    sqlite3_stmt* insert = nullptr;
    if (captured.size() != 1 ||
        sqlite3_prepare_v2(raw, captured.front().sql.constData(), -1, &insert, nullptr) != SQLITE_OK) {
        state.SkipWithError("the insert was not captured");
        sqlite3_close(raw);
        return;
    }
    sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    data.conn->BeginTrans();
    int i = 0;
    int j = 0;
    const bench::Paired paired = bench::RunPaired(
        state,
        [&] { data.conn->execute(kInsert, RowValues(++i)); },
        [&] {
            const QByteArray code = QStringLiteral("C%1").arg(++j).toUtf8();
            const QByteArray stamp = QByteArrayLiteral("2024-07-11 13:05:09");
            sqlite3_bind_text(insert, 1, code.constData(), int(code.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(insert, 2, j * 0.5);
            sqlite3_bind_text(insert, 3, stamp.constData(), int(stamp.size()), SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        });
    data.conn->CommitTrans();
    sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    // Every run inserted its row: the captured one and one for each run, on both sides.
    bench::CheckSize(QStringLiteral("insert in a transaction, rows inserted"),
                     data.conn->open(QStringLiteral("SELECT COUNT(*) FROM STATION..tbBenchRows")).Value(0).toInt(),
                     i + 1);
    sqlite3_finalize(insert);
    sqlite3_close(raw);
    bench::Results().Set({bench::Kind::Named,
                          QStringLiteral("insert in a transaction"),
                          bench::MillisWithSpread(paired.seconds, paired.spread),
                          bench::Ratio(paired.Ratio()),
                          QStringLiteral("under 5 us"),
                          paired.seconds < 5e-6,
                          {},
                          false});
}
// A fixed count of paired runs: left to the library, its first one-run estimate fails the
// ten-run floor and stops the measure.
BENCHMARK(BM_InsertInTransaction)->Unit(benchmark::kMicrosecond)->Iterations(bench::Runs(20000));

// The same insert as the connection ran it before: Qt SQL, a query prepared for every run.
void BM_InsertThroughQtSql(benchmark::State& state)
{
    InsertDatabase data;
    {
        QSqlDatabase qt = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-qt"));
        qt.setDatabaseName(QDir(data.dir.path()).filePath(QStringLiteral("qt.db")));
        if (!qt.open())
            throw std::runtime_error("cannot open the Qt SQL database");
        QSqlQuery(QStringLiteral("CREATE TABLE t (Code TEXT, Amount REAL, Stamp TEXT)"), qt);
        qt.transaction();
        int i = 0;
        for (auto _ : state) {
            QSqlQuery q(qt);
            q.setForwardOnly(true);
            q.prepare(QStringLiteral("INSERT INTO t VALUES (?, ?, ?)"));
            for (const QVariant& v : RowValues(++i))
                q.addBindValue(v.typeId() == QMetaType::QDateTime
                                   ? QVariant(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                                   : v);
            q.exec();
        }
        qt.commit();
        qt.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-qt"));
}
BENCHMARK(BM_InsertThroughQtSql)->Unit(benchmark::kMicrosecond);

// ---- name search at a million patients ---------------------------------------------------

// A million, or ER_BENCH_NAMES (1 000 at least) for a quick run.
int NamedPatients()
{
    bool ok = false;
    const int names = qEnvironmentVariableIntValue("ER_BENCH_NAMES", &ok);
    return ok && names >= 1000 ? names : 1000000;
}
const int kPatients = NamedPatients();
constexpr int kNamesVersion = 3; // raise when the generated rows change

const std::array<const char*, 16> kFirstNames{"JUAN", "MARIA", "JOSE", "ANA", "PEDRO", "LUZ", "RAMON", "ELENA",
                                              "ANTONIO", "ROSA", "MIGUEL", "CARMEN", "PAOLO", "GRACE", "RODEL",
                                              "LIZA"};

// The common name searched: last name and the start of the first.
const QLatin1String kCommonLast("SANTOS");
const QLatin1String kCommonFirst("MA");

// The patients of a large hospital: a private copy of a template generated once.
db::Connection& Patients()
{
    static const bench::PrivateCopy copy(
        QStringLiteral("er-bench-names-v%1-%2").arg(kNamesVersion).arg(kPatients), [](const QString& folder) {
            auto c = suite::OpenEmbeddedDatabase(folder, false);
            c->execute(
                QStringLiteral("CREATE TABLE IF NOT EXISTS main.tbBenchNames (Version INTEGER, Patients INTEGER, "
                               "CommonNames INTEGER)"));
            std::mt19937 dice(20260315);
            const auto pick = [&dice](const auto& list) {
                return QString::fromLatin1(list[std::uniform_int_distribution<std::size_t>(0, list.size() - 1)(dice)]);
            };
            db::TransactionGuard tx(*c);
            c->execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbMaster"));
            c->execute(QStringLiteral("DELETE FROM main.tbBenchNames"));
            int common = 0; // the common name's patients, which its search is checked against
            for (int p = 0; p < kPatients; ++p) {
                const QString last = pick(bench::kLastNames);
                const QString first = pick(kFirstNames);
                if (last == kCommonLast && first.startsWith(kCommonFirst))
                    ++common;
                c->execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, "
                                          "MiddleName, SEX, BirthDate) VALUES (?, ?, ?, ?, ?, '1980-01-01')"),
                           {QString::number(200000 + p),
                            last,
                            first,
                            pick(bench::kLastNames),
                            p % 2 ? QStringLiteral("M") : QStringLiteral("F")});
            }
            c->execute(QStringLiteral("INSERT INTO main.tbBenchNames VALUES (?, ?, ?)"),
                       {kNamesVersion, kPatients, common});
            tx.Commit();
            c->execute(QStringLiteral("ANALYZE"));
        });
    static std::unique_ptr<db::Connection> conn = suite::OpenEmbeddedDatabase(copy.Folder(), false);
    return *conn;
}

// `expected`: the rows the generated names give (the search shows 500 at most).
void NameSearch(benchmark::State& state, const QString& last, const QString& first, const char* label, int expected)
{
    db::Connection& conn = Patients();
    std::vector<double> seconds;
    int found = 0;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        found = static_cast<int>(suite::patientsearch::FindPatients(conn, last, first, QString()).size());
        seconds.push_back(bench::Seconds(start, bench::Clock::now()));
    }
    bench::CheckSize(QStringLiteral("name search, %1, rows found").arg(QLatin1String(label)), found, expected);
    const double spread = bench::Spread(seconds);
    const double median = bench::Median(std::move(seconds));
    state.counters["median_us"] = median * 1e6;
    state.counters["rows"] = found;
    bench::Results().Set(
        {bench::Kind::Named,
         QStringLiteral("name search, %1 (%2 rows) at %3 patients").arg(QLatin1String(label)).arg(found).arg(kPatients),
         bench::MillisWithSpread(median, spread),
         {},
         QStringLiteral("under 5 ms"),
         median < 0.005,
         {},
         false});
}

void BM_NameSearchNotThere(benchmark::State& state)
{
    NameSearch(state, QStringLiteral("NOBODYHERE"), QString(), "a name not there", 0);
}
BENCHMARK(BM_NameSearchNotThere)->Unit(benchmark::kMillisecond);

void BM_NameSearchCommonName(benchmark::State& state)
{
    // As many as were generated, up to the 500 the search shows.
    const int common =
        Patients().open(QStringLiteral("SELECT CommonNames FROM main.tbBenchNames")).Value(0).toInt();
    NameSearch(state, QString(kCommonLast).toLower(), kCommonFirst, "a common name", std::min(common, 500));
}
BENCHMARK(BM_NameSearchCommonName)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv); // Qt SQL loads its drivers through the application object
    bench::SyncAsTheProgram();
    return bench::RunAll(argc, argv);
}
