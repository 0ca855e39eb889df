#include "BenchSupport.h"

#include "db/SqliteFunctions.h"

#include <QDir>

#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <stdexcept>

namespace bench {

Paired RunPaired(benchmark::State& state, const std::function<void()>& body, const std::function<void()>& raw)
{
    std::vector<double> measured;
    std::vector<double> baseline;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        raw();
        const auto t1 = Clock::now();
        body();
        const auto t2 = Clock::now();
        baseline.push_back(Seconds(t0, t1));
        measured.push_back(Seconds(t1, t2));
    }
    Paired result;
    result.seconds = Median(std::move(measured));
    result.rawSeconds = Median(std::move(baseline));
    state.counters["median_us"] = result.seconds * 1e6;
    state.counters["raw_median_us"] = result.rawSeconds * 1e6;
    state.counters["ratio_to_raw"] = result.Ratio();
    return result;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    if (values.size() % 2 == 1)
        return *middle;
    const double upper = *middle;
    return (upper + *std::max_element(values.begin(), middle)) / 2;
}

int CountingMsgBox::ShowMessage(const QString& prompt, int, const QString&)
{
    ++count;
    last = prompt;
    return ui::vbOK;
}

std::optional<QString> CountingMsgBox::ShowInput(const QString& prompt, const QString&, const QString&)
{
    ++count;
    last = prompt;
    return std::nullopt;
}

RawSqlite::RawSqlite(const QString& folder, const QStringList& attached)
{
    const QByteArray station = QDir(folder).filePath(QStringLiteral("STATION.db")).toUtf8();
    if (sqlite3_open_v2(station.constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(m_db);
        throw std::runtime_error("cannot open STATION.db");
    }
    // The program's own functions and text comparison, so that both sides compare alike.
    db::RegisterSqliteFunctions(m_db);
    for (const QString& name : attached) {
        const QByteArray file = QDir(folder).filePath(name + QStringLiteral(".db")).toUtf8();
        const QByteArray sql = QByteArray("ATTACH DATABASE ? AS ") + name.toLatin1();
        sqlite3_stmt* attach = nullptr;
        sqlite3_prepare_v2(m_db, sql.constData(), -1, &attach, nullptr);
        sqlite3_bind_text(attach, 1, file.constData(), -1, SQLITE_TRANSIENT);
        const int rc = sqlite3_step(attach);
        sqlite3_finalize(attach);
        if (rc != SQLITE_DONE) {
            sqlite3_close(m_db);
            throw std::runtime_error("cannot attach a database");
        }
    }
}

RawSqlite::~RawSqlite()
{
    sqlite3_close(m_db);
}

int RawSqlite::ForEachRow(const char* sql,
                          const std::vector<QByteArray>& params,
                          const std::function<void(sqlite3_stmt*)>& row)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(m_db));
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
            sqlite3_column_text(statement, i);
            result.bytes += static_cast<std::size_t>(sqlite3_column_bytes(statement, i));
        }
    });
    return result;
}

void Summary::Add(Measure measure)
{
    m_measures.push_back(std::move(measure));
}

void Summary::Set(Measure measure)
{
    for (Measure& m : m_measures) {
        if (m.name == measure.name) {
            m = std::move(measure);
            return;
        }
    }
    Add(std::move(measure));
}

void Summary::Print() const
{
    int nameWidth = 7;
    int valueWidth = 5;
    int ratioWidth = 5;
    int targetWidth = 6;
    for (const Measure& m : m_measures) {
        nameWidth = std::max(nameWidth, static_cast<int>(m.name.size()));
        valueWidth = std::max(valueWidth, static_cast<int>(m.value.size()));
        ratioWidth = std::max(ratioWidth, static_cast<int>(m.ratio.size()));
        targetWidth = std::max(targetWidth, static_cast<int>(m.target.size()));
    }
    const auto line = [&](const QString& name, const QString& value, const QString& ratio, const QString& target,
                          const QString& met) {
        std::printf("%s  %s  %s  %s  %s\n",
                    name.leftJustified(nameWidth).toUtf8().constData(),
                    value.rightJustified(valueWidth).toUtf8().constData(),
                    ratio.rightJustified(ratioWidth).toUtf8().constData(),
                    target.leftJustified(targetWidth).toUtf8().constData(),
                    met.toUtf8().constData());
    };
    std::printf("\n");
    line(QStringLiteral("Measure"), QStringLiteral("Value"), QStringLiteral("Ratio"), QStringLiteral("Target"),
         QStringLiteral("Met"));
    for (const Measure& m : m_measures)
        line(m.name,
             m.value,
             m.ratio,
             m.target.isEmpty() ? QStringLiteral("-") : m.target,
             m.target.isEmpty() ? QStringLiteral("-") : (m.met ? QStringLiteral("yes") : QStringLiteral("NO")));
    std::fflush(stdout);
}

Summary& Results()
{
    static Summary summary;
    return summary;
}

QString Millis(double seconds)
{
    return QString::number(seconds * 1e3, 'f', 3) + QStringLiteral(" ms");
}

QString Ratio(double ratio)
{
    return QString::number(ratio, 'f', 2) + QStringLiteral(" x");
}

QString Megabytes(double bytes)
{
    return QString::number(bytes / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" MB");
}

} // namespace bench
