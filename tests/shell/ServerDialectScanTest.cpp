// Every statement the program and the report files send must read on SQL Server: the embedded
// database reads SQLite, so a word of SQLite's own dialect passes every other test. Nor may one
// leave a session setting changed for the statements after it on the shared connection. The scan
// reads the statements where they are written: the string literals of the sources (adjacent
// ones joined, as the compiler joins them) and the statements of the report files.
#include "db/Dialect.h"
#include "db/SqlTokens.h"
#include "reports/ReportTestSupport.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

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
    const char* file; // file name
    const char* word;
    const char* reason;
};

// Texts that are meant for the embedded database alone, or that name the words themselves.
const Allowed kAllowed[] = {
    {"SqliteConnection.cpp", "PRAGMA", "the embedded back end sets up its own SQLite files"},
    {"SqliteConnection.cpp", "ATTACH", "the embedded back end attaches the hospital's database files"},
    {"Dialect.cpp", "LIMIT", "the rewriter writes SQLite's form of TOP; the list of SQLite's words"},
    {"Dialect.cpp", "RETURNING", "the list of SQLite's words"},
    {"Dialect.cpp", "PRAGMA", "the list of SQLite's words"},
    {"Dialect.cpp", "ATTACH", "the list of SQLite's words"},
    {"Dialect.cpp", "OFFSET", "the rule's own word"},
    {"Dialect.cpp", "INSERT OR", "the rule's own words"},
    {"Dialect.cpp", "ON CONFLICT", "the rule's own words"},
    {"Dialect.cpp", "AS TEXT", "the rule's own words"},
    {"Dialect.cpp", "TOP ?", "the rule's own words"},
    {"ReportDefinition.cpp", "ATTACH", "ChangesData: the words a report's statement may not hold"},
    {"ReportDefinition.cpp", "PRAGMA", "ChangesData: the words a report's statement may not hold"},
};

// Upper-case words that only a statement holds, and '?' marks after a sign or "(" (a value's
// place, not a question): a literal with one of them is a statement or a piece of one. Messages
// and captions are written in sentence case.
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
    QStringView before;
    for (const db::SqlToken& t : db::TokenizeSql(text)) {
        const QStringView word = db::TokenText(text, t);
        if (t.kind == db::SqlTokenKind::Symbol && word == u"?" && before.size() == 1 &&
            QStringView(u"=<>(,").contains(before.front()))
            return true;
        if (t.kind == db::SqlTokenKind::Word && keyWords.contains(word.toString()))
            return true;
        if (t.IsCode())
            before = word;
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

} // namespace

TEST(ServerDialect, StatementsOfTheProgramAndTheReportFilesReadOnTheServer)
{
    const QDir root(SourceDir());
    std::vector<Written> statements;
    for (const QString& folder : {QStringLiteral("src"), QStringLiteral("suite/components")}) {
        QDirIterator sources(root.filePath(folder),
                             {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                             QDir::Files,
                             QDirIterator::Subdirectories);
        while (sources.hasNext()) {
            QFile source(sources.next());
            ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << source.fileName().toStdString();
            for (Written& w :
                 LiteralsOf(root.relativeFilePath(source.fileName()), QString::fromUtf8(source.readAll()))) {
                if (ReadsAsSql(w.text))
                    statements.push_back(std::move(w));
            }
        }
    }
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
    QStringList faults;
    for (const Written& w : statements) {
        for (const db::DialectFault& f : db::ServerDialectFaults(w.text)) {
            const QString name = QFileInfo(w.file).fileName();
            const auto allowed = std::find_if(std::begin(kAllowed), std::end(kAllowed), [&](const Allowed& a) {
                return name == QLatin1String(a.file) && f.word == QLatin1String(a.word);
            });
            if (allowed != std::end(kAllowed)) {
                used << allowed;
                continue;
            }
            faults << w.file + u':' + QString::number(w.LineAt(f.at)) + QStringLiteral(": \"") + f.word +
                          QStringLiteral("\" in: ") + w.text.simplified();
        }
        // The program's one connection keeps a session setting past the batch that set it.
        for (const QString& setting : db::SessionSettingsLeftChanged(w.text))
            faults << w.file + u':' + QString::number(w.LineAt(0)) + QStringLiteral(": leaves ") + setting +
                          QStringLiteral(" changed: ") + w.text.simplified();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    for (const Allowed& a : kAllowed)
        EXPECT_TRUE(used.contains(&a)) << "the allow-list names " << a.file << " " << a.word << ", found no more";
}
