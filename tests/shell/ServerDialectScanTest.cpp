// Every statement the program and the report files send must read on SQL Server: the embedded
// database reads SQLite, so a word of SQLite's own dialect passes every other test. Nor may one
// leave a session setting changed for the statements after it on the shared connection. The scan
// reads the statements where they are written: the string literals of the sources (adjacent
// ones joined, as the compiler joins them) and the statements of the report files.
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/ServerDialect.h"
#include "db/ProcedureCatalogue.h"
#include "db/Savepoint.h"
#include "db/SqlTokens.h"
#include "reports/ReportTestSupport.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest-spi.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// One statement, or a piece of one, where it is written.
struct Written
{
    QString file; // relative to the source tree
    QString text;
    std::vector<std::pair<qsizetype, int>> lines; // (offset in text, line of the file) of each piece
    int LineAt(qsizetype at) const
    {
        int line = lines.empty() ? 0 : lines.front().second;
        for (const auto& [start, at_line] : lines) {
            if (start <= at)
                line = at_line;
        }
        return line;
    }
};

struct Allowed
{
    const char* file;      // relative to the source tree
    const char* statement; // the literal, as written (blanks run together)
    const char* reason;
};

// Texts that are meant for the embedded database alone, that name the words themselves, or that
// are no statements.
const Allowed kAllowed[] = {
    {"src/platform/db/SqliteConnection.cpp", "ATTACH DATABASE ? AS ", "the embedded back end attaches the hospital's database files"},
    {"src/platform/db/SqliteConnection.cpp", "PRAGMA foreign_keys=ON", "the embedded back end sets up its own SQLite files"},
    {"src/platform/db/SqliteConnection.cpp", "PRAGMA ", "the embedded back end sets up its own SQLite files"},
    {"src/platform/db/Connection.cpp", "BEGIN IMMEDIATE", "the embedded back end's own transaction"},
    {"src/platform/db/SqliteConnection.cpp", "BEGIN IMMEDIATE", "the embedded back end asks which file another program holds"},
    {"src/platform/db/SqliteConnection.cpp", "BEGIN EXCLUSIVE", "the embedded back end asks which file another program holds"},
    {"src/platform/db/Savepoint.h", "SAVEPOINT ", "the embedded back end's own savepoint"},
    {"src/platform/db/Savepoint.h", "RELEASE SAVEPOINT ", "the embedded back end's own savepoint"},
    {"src/platform/db/Savepoint.h", "ROLLBACK TO SAVEPOINT ", "the embedded back end's own savepoint"},
    {"src/platform/db/Dialect.cpp", " LIMIT ", "the rewriter writes SQLite's form of TOP"},
    {"src/platform/db/ServerDialect.cpp",
     "LIMIT TRUE FALSE RETURNING GLOB REGEXP PRAGMA ATTACH AUTOINCREMENT SAVEPOINT CURRENT_DATE CURRENT_TIME",
     "the list of SQLite's words"},
    {"src/platform/db/ServerDialect.cpp",
     "INSERT OR,REPLACE INTO,ON CONFLICT,AS TEXT,ROLLBACK TO,NULLS FIRST,NULLS LAST,COLLATE NOCASE,COLLATE BINARY,"
     "COLLATE RTRIM,BEGIN IMMEDIATE,BEGIN DEFERRED,BEGIN EXCLUSIVE",
     "the list of SQLite's pairs of words"},
    {"src/platform/db/ServerDialect.cpp", "OFFSET", "the rule's own word"},
    {"src/platform/db/ServerDialect.cpp", "TOP ?", "the rule's own words"},
    {"src/foundation/ProfileGrids.cpp", " in the ORDER LIST is included in this Profile(", "a message to the nurse"},
    {"src/platform/reports/ReportDefinition.cpp", "ATTACH", "ChangesData: the words a report's statement may not hold"},
    {"src/platform/reports/ReportDefinition.cpp", "PRAGMA", "ChangesData: the words a report's statement may not hold"},
};

// Whether a literal is a statement or a piece of one. Messages and captions are written in
// sentence case and share words with statements ("Please select the patient from the list"): a
// key word marks a statement on its own when written in capitals, and in any case within a form
// that only a statement has (ORDER BY, a three-part name, UPDATE t SET, LIMIT 1, WHERE a =), as
// does a '?' where a value goes.
bool ReadsAsSql(const QString& text)
{
    static const QSet<QString> keyWords{
        QStringLiteral("SELECT"),  QStringLiteral("FROM"),     QStringLiteral("WHERE"),     QStringLiteral("JOIN"),
        QStringLiteral("ORDER"),   QStringLiteral("GROUP"),    QStringLiteral("UPDATE"),    QStringLiteral("INSERT"),
        QStringLiteral("DELETE"),  QStringLiteral("VALUES"),   QStringLiteral("SET"),       QStringLiteral("AND"),
        QStringLiteral("OR"),      QStringLiteral("LIMIT"),    QStringLiteral("OFFSET"),    QStringLiteral("UNION"),
        QStringLiteral("CASE"),    QStringLiteral("WHEN"),     QStringLiteral("CAST"),      QStringLiteral("COALESCE"),
        QStringLiteral("ISNULL"),  QStringLiteral("IFNULL"),   QStringLiteral("TOP"),       QStringLiteral("EXEC"),
        QStringLiteral("PRAGMA"),  QStringLiteral("ATTACH"),   QStringLiteral("CREATE"),    QStringLiteral("DROP"),
        QStringLiteral("ALTER"),   QStringLiteral("TRIM"),     QStringLiteral("AS"),        QStringLiteral("ON"),
        QStringLiteral("BETWEEN"), QStringLiteral("DISTINCT"), QStringLiteral("RETURNING"), QStringLiteral("LIKE")};
    // Two words that stand together only in a statement.
    static const QSet<QString> pairs{
        QStringLiteral("ORDER BY"),        QStringLiteral("GROUP BY"),        QStringLiteral("INSERT INTO"),
        QStringLiteral("INSERT OR"),       QStringLiteral("REPLACE INTO"),    QStringLiteral("DELETE FROM"),
        QStringLiteral("UNION ALL"),       QStringLiteral("INNER JOIN"),      QStringLiteral("LEFT JOIN"),
        QStringLiteral("RIGHT JOIN"),      QStringLiteral("OUTER JOIN"),      QStringLiteral("CROSS JOIN"),
        QStringLiteral("IS NULL"),         QStringLiteral("NOT NULL"),        QStringLiteral("SELECT TOP"),
        QStringLiteral("SELECT DISTINCT"), QStringLiteral("ON CONFLICT"),     QStringLiteral("CREATE TABLE"),
        QStringLiteral("CREATE INDEX"),    QStringLiteral("CREATE VIEW"),     QStringLiteral("DROP TABLE"),
        QStringLiteral("ALTER TABLE"),     QStringLiteral("NULLS FIRST"),     QStringLiteral("NULLS LAST"),
        QStringLiteral("COLLATE NOCASE"),  QStringLiteral("COLLATE BINARY"),  QStringLiteral("COLLATE RTRIM"),
        QStringLiteral("BEGIN IMMEDIATE"), QStringLiteral("BEGIN DEFERRED"),  QStringLiteral("BEGIN EXCLUSIVE"),
        QStringLiteral("ROLLBACK TO"),     QStringLiteral("RELEASE SAVEPOINT"), QStringLiteral("SAVE TRANSACTION")};
    // Words no message holds.
    static const QSet<QString> ownWords{QStringLiteral("PRAGMA"),       QStringLiteral("AUTOINCREMENT"),
                                        QStringLiteral("SAVEPOINT"),    QStringLiteral("CURRENT_DATE"),
                                        QStringLiteral("CURRENT_TIME"), QStringLiteral("IFNULL"),
                                        QStringLiteral("GROUP_CONCAT"), QStringLiteral("JULIANDAY"),
                                        QStringLiteral("STRFTIME"),     QStringLiteral("GETDATE")};
    const QList<db::SqlToken> tokens = db::TokenizeSql(text);
    QList<const db::SqlToken*> code;
    for (const db::SqlToken& t : tokens) {
        if (t.IsCode())
            code.push_back(&t);
    }
    const auto kind = [&](qsizetype k) { return k < code.size() ? code.at(k)->kind : db::SqlTokenKind::Space; };
    const auto word = [&](qsizetype k) {
        return kind(k) == db::SqlTokenKind::Word ? db::TokenText(text, *code.at(k)).toString().toUpper() : QString();
    };
    const auto symbol = [&](qsizetype k) {
        return kind(k) == db::SqlTokenKind::Symbol ? text.at(code.at(k)->start) : QChar();
    };
    const auto isName = [&](qsizetype k) {
        return kind(k) == db::SqlTokenKind::Word || kind(k) == db::SqlTokenKind::QuotedName;
    };
    for (qsizetype k = 0; k < code.size(); ++k) {
        const QChar before = k > 0 ? symbol(k - 1) : QChar();
        if (symbol(k) == u'?' && !before.isNull() && QStringView(u"=<>(,").contains(before))
            return true;
        // DB..table, DB.dbo.table
        if (isName(k) && symbol(k + 1) == u'.' &&
            ((symbol(k + 2) == u'.' && isName(k + 3)) ||
             (word(k + 2) == u"DBO" && symbol(k + 3) == u'.' && isName(k + 4))))
            return true;
        if (kind(k) != db::SqlTokenKind::Word)
            continue;
        const QStringView written = db::TokenText(text, *code.at(k));
        if (keyWords.contains(written.toString()))
            return true;
        const QString w = word(k);
        if (ownWords.contains(w) || pairs.contains(w + u' ' + word(k + 1)))
            return true;
        if (w == u"LIMIT" && (kind(k + 1) == db::SqlTokenKind::Number || symbol(k + 1) == u'?'))
            return true;
        if (w == u"SELECT" && symbol(k + 1) == u'*')
            return true;
        if (w == u"UPDATE" && isName(k + 1) && word(k + 2) == u"SET")
            return true;
        // WHERE a = ..., WHERE t.a LIKE ...
        if (w == u"WHERE" && isName(k + 1)) {
            const qsizetype after = symbol(k + 2) == u'.' && isName(k + 3) ? k + 4 : k + 2;
            const QString op = word(after);
            if ((!symbol(after).isNull() && QStringView(u"=<>!").contains(symbol(after))) || op == u"LIKE" ||
                op == u"IN" || op == u"IS" || op == u"BETWEEN")
                return true;
        }
    }
    return false;
}

bool IsIdentifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// The string literals of a C++ source, adjacent ones joined (only blanks and comments between
// them). Escapes are read; raw literals are taken as written.
std::vector<Written> LiteralsOf(const QString& file, const QString& src)
{
    std::vector<Written> groups;
    const qsizetype n = src.size();
    int line = 1;
    qsizetype i = 0;
    bool joining = false; // the last thing seen was a literal, with only blanks and comments after it
    const auto advance = [&](qsizetype to) {
        for (qsizetype j = i; j < to && j < n; ++j) {
            if (src.at(j) == u'\n')
                ++line;
        }
        i = std::min(to, n);
    };
    while (i < n) {
        const QChar c = src.at(i);
        const QChar next = i + 1 < n ? src.at(i + 1) : QChar();
        if (c.isSpace()) {
            advance(i + 1);
            continue;
        }
        // The file names of #include lines are no statements.
        if (c == u'#' && src.mid(i, 8) == QLatin1String("#include")) {
            const qsizetype end = src.indexOf(u'\n', i);
            joining = false;
            advance(end < 0 ? n : end);
            continue;
        }
        if (c == u'/' && next == u'/') {
            const qsizetype end = src.indexOf(u'\n', i);
            advance(end < 0 ? n : end);
            continue;
        }
        if (c == u'/' && next == u'*') {
            const qsizetype end = src.indexOf(QStringLiteral("*/"), i + 2);
            advance(end < 0 ? n : end + 2);
            continue;
        }
        if (c == u'\'') {
            qsizetype j = i + 1;
            while (j < n && src.at(j) != u'\'') {
                if (src.at(j) == u'\\')
                    ++j;
                ++j;
            }
            joining = false;
            advance(j + 1);
            continue;
        }
        if (c == u'"') {
            // A raw literal: R"delim( ... )delim", the R perhaps after u8, u, U or L.
            qsizetype prefix = i;
            while (prefix > 0 && IsIdentifierChar(src.at(prefix - 1)))
                --prefix;
            static const QStringList rawPrefixes{QStringLiteral("R"), QStringLiteral("uR"), QStringLiteral("UR"),
                                                 QStringLiteral("LR"), QStringLiteral("u8R")};
            const bool raw = rawPrefixes.contains(src.mid(prefix, i - prefix));
            QString text;
            qsizetype end = n;
            if (raw) {
                const qsizetype opening = src.indexOf(u'(', i);
                const QString close = u')' + src.mid(i + 1, opening - i - 1) + u'"';
                const qsizetype at = opening < 0 ? -1 : src.indexOf(close, opening + 1);
                text = opening < 0 || at < 0 ? QString() : src.mid(opening + 1, at - opening - 1);
                end = at < 0 ? n : at + close.size();
            } else {
                qsizetype j = i + 1;
                while (j < n && src.at(j) != u'"' && src.at(j) != u'\n') {
                    if (src.at(j) == u'\\' && j + 1 < n) {
                        const QChar e = src.at(j + 1);
                        text += e == u'n' ? QChar(u'\n') : e == u't' ? QChar(u'\t') : e == u'r' ? QChar(u'\r') : e;
                        j += 2;
                        continue;
                    }
                    text += src.at(j);
                    ++j;
                }
                end = j + 1;
            }
            if (!joining || groups.empty())
                groups.push_back(Written{file, QString(), {}});
            groups.back().lines.emplace_back(groups.back().text.size(), line);
            groups.back().text += text;
            joining = true;
            advance(end);
            continue;
        }
        joining = false;
        advance(i + 1);
    }
    return groups;
}

// Every statement of a report file, its subreports' too, with the line it stands on.
std::vector<Written> StatementsOf(const QString& file, const QString& json, int& walked)
{
    // The statements as the loader reads them, to know none was missed below.
    const std::function<void(const QJsonObject&)> count = [&](const QJsonObject& o) {
        if (!o.value(QStringLiteral("source")).toObject().value(QStringLiteral("statement")).toString().isEmpty())
            ++walked;
        const QJsonObject subs = o.value(QStringLiteral("subreports")).toObject();
        for (auto it = subs.begin(); it != subs.end(); ++it)
            count(it.value().toObject());
    };
    count(QJsonDocument::fromJson(json.toUtf8()).object());

    static const QRegularExpression statement(QStringLiteral(R"re("statement"\s*:\s*("(?:[^"\\]|\\.)*"))re"));
    std::vector<Written> found;
    const QStringList lines = json.split(u'\n');
    for (int l = 0; l < lines.size(); ++l) {
        for (const QRegularExpressionMatch& m : statement.globalMatch(lines.at(l))) {
            const QString text =
                QJsonDocument::fromJson((u'[' + m.captured(1) + u']').toUtf8()).array().at(0).toString();
            if (!text.isEmpty())
                found.push_back(Written{file, text, {{0, l + 1}}});
        }
    }
    return found;
}

// The statements of `written` that SQL Server does not read, each as "file:line: "word" in:
// statement", but for those the allow-list names; `used` gets the entries that matched.
QStringList FaultsOf(const std::vector<Written>& written, QSet<const Allowed*>& used)
{
    QStringList faults;
    for (const Written& w : written) {
        const QList<db::DialectFault> found = db::ServerDialectFaults(w.text);
        if (found.isEmpty())
            continue;
        const QString statement = w.text.simplified();
        const auto allowed = std::find_if(std::begin(kAllowed), std::end(kAllowed), [&](const Allowed& a) {
            return w.file == QLatin1String(a.file) && statement == QString::fromUtf8(a.statement).simplified();
        });
        if (allowed != std::end(kAllowed)) {
            used << allowed;
            continue;
        }
        for (const db::DialectFault& f : found)
            faults << w.file + u':' + QString::number(w.LineAt(f.at)) + QStringLiteral(": \"") + f.word +
                          QStringLiteral("\" in: ") + statement;
    }
    return faults;
}

// The literals of a source that read as statements.
std::vector<Written> StatementsIn(const QString& file, const QString& source)
{
    std::vector<Written> statements;
    for (Written& w : LiteralsOf(file, source)) {
        if (ReadsAsSql(w.text))
            statements.push_back(std::move(w));
    }
    return statements;
}

} // namespace

TEST(ServerDialect, StatementsOfTheProgramAndTheReportFilesReadOnTheServer)
{
    const QDir root(SourceDir());
    std::vector<Written> statements;
    QStringList embeddedOnly; // sources outside the embedded back end that pass statements by the gate
    for (const QString& folder : {QStringLiteral("src"), QStringLiteral("suite/components")}) {
        QDirIterator sources(root.filePath(folder),
                             {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                             QDir::Files,
                             QDirIterator::Subdirectories);
        while (sources.hasNext()) {
            QFile source(sources.next());
            ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << source.fileName().toStdString();
            const QString file = root.relativeFilePath(source.fileName());
            const QString text = QString::fromUtf8(source.readAll());
            if (!file.startsWith(QLatin1String("src/platform/db/")) && text.contains(QLatin1String("EmbeddedOnly")))
                embeddedOnly << file;
            for (Written& w : StatementsIn(file, text))
                statements.push_back(std::move(w));
        }
    }
    EXPECT_TRUE(embeddedOnly.isEmpty()) << "statements of the program are checked as the server reads them: "
                                        << embeddedOnly.join(QStringLiteral(", ")).toStdString();
    int walked = 0;
    size_t fromSources = statements.size();
    QDirIterator reports(root.filePath(QStringLiteral("Reports")), QDir::Files);
    while (reports.hasNext()) {
        QFile report(reports.next());
        ASSERT_TRUE(report.open(QIODevice::ReadOnly)) << report.fileName().toStdString();
        for (Written& w :
             StatementsOf(root.relativeFilePath(report.fileName()), QString::fromUtf8(report.readAll()), walked))
            statements.push_back(std::move(w));
    }
    EXPECT_EQ(statements.size() - fromSources, static_cast<size_t>(walked)) << "a report statement was not read";
    EXPECT_GT(fromSources, 500U);

    QSet<const Allowed*> used;
    QStringList faults = FaultsOf(statements, used);
    // The program's one connection keeps a session setting past the batch that set it.
    for (const Written& w : statements) {
        for (const QString& setting : db::SessionSettingsLeftChanged(w.text))
            faults << w.file + u':' + QString::number(w.LineAt(0)) + QStringLiteral(": leaves ") + setting +
                          QStringLiteral(" changed: ") + w.text.simplified();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    for (const Allowed& a : kAllowed)
        EXPECT_TRUE(used.contains(&a)) << "the allow-list names " << a.file << " \"" << a.statement
                                       << "\", found no more";
}

namespace {

// SQLite's own forms as the code would write them: a statement put together from two pieces,
// the form whole in one of them, and `word` the rule's name for it.
struct Probe
{
    const char* head;
    const char* tail;
    const char* word;
};

const Probe kProbes[] = {
    {"select a from t where b = ?", " limit 1", "LIMIT"},
    {"select a from t", " where b = \"NPO\"", "\"text\""},
    {"select a from t", " where max(b, c) > ?", "MAX(a, b)"},
    {"select a from t", " where min(b, ?) < 2", "MIN(a, b)"},
    {"replace into t (a, b)", " values (?, ?)", "REPLACE INTO"},
    {"select a from t", " where b is ?", "IS ?"},
    {"select a from t", " where b is not 1", "IS value"},
    {"select a from t", " where b < current_date", "CURRENT_DATE"},
    {"select a from t", " where b < current_time", "CURRENT_TIME"},
    {"select a from t", " order by a collate nocase", "COLLATE NOCASE"},
    {"select a from t", " order by a nulls first", "NULLS FIRST"},
    {"select a from t", " order by a nulls last", "NULLS LAST"},
    {"create table if not exists t", " (a int)", "IF NOT EXISTS"},
    {"create table t", " (a integer primary key autoincrement)", "AUTOINCREMENT"},
    {"savepoint ", "s1", "SAVEPOINT"},
    {"release savepoint ", "s1", "RELEASE"},
    {"rollback to ", "s1", "ROLLBACK TO"},
    {"begin immediate", " transaction", "BEGIN IMMEDIATE"},
    {"select top 1 distinct a", " from t", "TOP n DISTINCT"},
    {"select a from t", " order by rowid", "rowid"},
    {"select a from t", " not indexed where b = ?", "NOT INDEXED"},
    {"select a from t", " where substring(a, 2) = ?", "SUBSTRING(a, b)"},
    {"select a from t", " where json_extract(b, '$.c') = ?", "json_extract"},
    {"select a from t", " where b ->> '$.c' = ?", "->"},
    {"select a, b, count(*) from t group by a", " order by a", "ungrouped column"},
};

// `sql` in capitals, in small letters, and with each word's first letter a capital.
QStringList Cases(const QString& sql)
{
    QString mixed = sql.toLower();
    for (qsizetype i = 0; i < mixed.size(); ++i) {
        if (mixed.at(i).isLetter() && (i == 0 || !IsIdentifierChar(mixed.at(i - 1))))
            mixed[i] = mixed.at(i).toUpper();
    }
    return {sql.toUpper(), sql.toLower(), mixed};
}

// A probe's text as it stands between a C++ literal's quotes.
QString Escaped(const QString& sql)
{
    return QString(sql).replace(u'"', QStringLiteral("\\\""));
}

} // namespace

// Each form, in each case, whole in one literal and in pieces: the scan names the file and line
// of the literal that holds it.
TEST(ServerDialect, TheScanRefusesEachOfSqlitesFormsInAnyCase)
{
    QString source;
    int line = 1;
    struct Expected
    {
        QString fault;
        QString word;
    };
    std::vector<Expected> expected;
    for (const Probe& p : kProbes) {
        const QStringList heads = Cases(QString::fromUtf8(p.head));
        const QStringList tails = Cases(QString::fromUtf8(p.tail));
        for (int c = 0; c < heads.size(); ++c) {
            const QString& head = heads.at(c);
            const QString& tail = tails.at(c);
            source += QStringLiteral("const QString head = QStringLiteral(\"%1\");\n").arg(Escaped(head));
            source += QStringLiteral("conn.open(head + QStringLiteral(\"%1\"));\n").arg(Escaped(tail));
            source += QStringLiteral("conn.open(QStringLiteral(\"%1\"));\n").arg(Escaped(head + tail));
            const QList<db::DialectFault> headFaults = db::ServerDialectFaults(head);
            const bool inHead = std::any_of(headFaults.begin(), headFaults.end(), [&](const db::DialectFault& f) {
                return f.word == QString::fromUtf8(p.word);
            });
            const auto fault = [&](int at, const QString& statement) {
                return QStringLiteral("probe.cpp:%1: \"%2\" in: %3")
                    .arg(at)
                    .arg(QString::fromUtf8(p.word), statement.simplified());
            };
            expected.push_back({fault(inHead ? line : line + 1, inHead ? head : tail), QString::fromUtf8(p.word)});
            expected.push_back({fault(line + 2, head + tail), QString::fromUtf8(p.word)});
            line += 3;
        }
    }
    QSet<const Allowed*> used;
    const QStringList faults = FaultsOf(StatementsIn(QStringLiteral("probe.cpp"), source), used);
    for (const Expected& e : expected)
        EXPECT_TRUE(faults.contains(e.fault)) << "not refused: " << e.fault.toStdString();
}

namespace {

// The test failures that `send` brings about, kept from the running test.
QStringList FailuresOf(const std::function<void()>& send)
{
    ::testing::TestPartResultArray results;
    {
        const ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        send();
    }
    QStringList failures;
    for (int i = 0; i < results.size(); ++i)
        failures << QString::fromStdString(results.GetTestPartResult(i).message());
    return failures;
}

// Sends `sql`; the database has none of the probes' tables, so most fail after the check.
void Send(db::Connection& conn, const QString& sql)
{
    try {
        conn.open(sql);
    } catch (const db::DbError&) {
        // no such table: the gate has spoken before
    }
}

} // namespace

// The same forms put together at run time and sent through a connection: the test that sends
// one fails, naming the word and the statement, each time it is sent.
TEST(ServerDialect, TheConnectionRefusesEachOfSqlitesFormsInAnyCase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::unique_ptr<db::Connection> conn = db::Connection::OpenEmbedded(dir.path());
    QStringList sent;
    QStringList words;
    for (const Probe& p : kProbes) {
        const QStringList heads = Cases(QString::fromUtf8(p.head));
        const QStringList tails = Cases(QString::fromUtf8(p.tail));
        for (int c = 0; c < heads.size(); ++c) {
            sent << heads.at(c) + tails.at(c);
            words << QString::fromUtf8(p.word);
        }
    }
    sent << sent.first();
    words << words.first();
    const QStringList failures = FailuresOf([&] {
        for (const QString& sql : sent)
            Send(*conn, sql);
    });
    ASSERT_EQ(failures.size(), sent.size()) << failures.join(u'\n').toStdString();
    for (int i = 0; i < sent.size(); ++i) {
        EXPECT_TRUE(failures.at(i).contains(QStringLiteral("statement sent: ") + sent.at(i).simplified()) &&
                    failures.at(i).contains(words.at(i)))
            << failures.at(i).toStdString();
    }
}

// What the embedded database runs for itself never reaches a server: its set-up, its savepoints
// and the stand-ins of the server's procedures pass the check, and the program's statements
// after them are checked again.
TEST(ServerDialect, TheEmbeddedDatabasesOwnStatementsPassTheConnection)
{
    db::RegisterProcedure(QStringLiteral("STATION..spServerDialectProbe"), [](db::Connection& c, db::ProcCall&) {
        c.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS main.tbProbe (A INTEGER PRIMARY KEY AUTOINCREMENT)"));
        return c.open(QStringLiteral("SELECT A FROM main.tbProbe LIMIT 1"));
    });
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::unique_ptr<db::Connection> conn;
    EXPECT_TRUE(FailuresOf([&] {
                    conn = db::Connection::OpenEmbedded(dir.path());
                    conn->callProc(QStringLiteral("STATION..spServerDialectProbe"));
                    db::TransactionGuard save(*conn);
                    db::Savepoint step(*conn, "step");
                    EXPECT_TRUE(step.RollBack());
                    db::Savepoint next(*conn, "next");
                    next.Release();
                    save.Commit();
                }).isEmpty());
    const QStringList failures =
        FailuresOf([&] { Send(*conn, QStringLiteral("SELECT A FROM main.tbProbe ORDER BY A LIMIT 1")); });
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.first().contains(QStringLiteral("LIMIT"))) << failures.first().toStdString();
}
