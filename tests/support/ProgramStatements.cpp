/*
 * Pulls the SQL statements and stored procedure calls out of C++ sources and report JSON as text,
 * each with its file and line, without running the program. C++ goes through LiteralsOf, which
 * joins adjoining literals, and then ReadsAsSql, which sorts statements from messages; JSON goes
 * through StatementsOf. The statements of both paths are searched by ExecCallsOf for EXEC, and the
 * calls named by callProc or by a report's "procedure" are added to those. The sources and reports
 * are read under ER_SOURCE_DIR, the schema scripts from the Qt resources.
 */
#include "support/ProgramStatements.h"

#include "db/SqlTokens.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <functional>

namespace {

QString SourceTree()
{
    return qEnvironmentVariable("ER_SOURCE_DIR");
}

std::vector<std::pair<QString, QString>> FilesUnder(const QStringList& folders, const QStringList& patterns,
                                                    QDirIterator::IteratorFlags flags)
{
    // When ER_SOURCE_DIR is not set, the empty path makes QDir use the working directory.
    const QDir root(SourceTree());
    std::vector<std::pair<QString, QString>> files;
    for (const QString& folder : folders) {
        QDirIterator found(root.filePath(folder), patterns, QDir::Files, flags);
        while (found.hasNext()) {
            QFile file(found.next());
            // A file that cannot be opened is left out without an error.
            if (file.open(QIODevice::ReadOnly))
                files.emplace_back(root.relativeFilePath(file.fileName()), QString::fromUtf8(file.readAll()));
        }
    }
    // QDirIterator promises no order; sorting by relative path gives the same list on each run.
    std::sort(files.begin(), files.end());
    return files;
}

int LineOf(const QString& text, qsizetype at)
{
    return 1 + static_cast<int>(QStringView(text).left(at).count(u'\n'));
}

// The number of items of the list that opens at `open` ('{' or '(') up to its closing sign, at
// its own level: 0 for an empty list.
int ItemsOfList(const QString& src, qsizetype open)
{
    // Only commas at depth 1 separate items. In {a, f(b, c), "x,y"} the comma within f is at depth
    // 2 and the one in the literal is skipped with it, which gives 3.
    int depth = 0;
    int items = 1;
    bool any = false;
    for (qsizetype i = open; i < src.size(); ++i) {
        const QChar c = src.at(i);
        if (c == u'"' || c == u'\'') {
            // a literal: skipped whole
            for (++i; i < src.size() && src.at(i) != c; ++i) {
                // Steps over the escaped character, so that \" does not end the literal.
                if (src.at(i) == u'\\')
                    ++i;
            }
            any = true;
            continue;
        }
        if (c == u'(' || c == u'{' || c == u'[') {
            ++depth;
        } else if (c == u')' || c == u'}' || c == u']') {
            if (--depth == 0)
                return any ? items : 0;
        } else if (c == u',' && depth == 1) {
            ++items;
        } else if (!c.isSpace() && depth >= 1) {
            any = true;
        }
    }
    // The list never closes: the count is unknown, which -1 tells apart from an empty list.
    return -1;
}

// The EXEC calls of a statement: EXEC [@r =] DB..name a, b, ...
void ExecCallsOf(const Written& w, std::vector<ProcedureCall>& calls)
{
    const QList<db::SqlToken> tokens = db::TokenizeSql(w.text);
    // These point into `tokens`, which must stay alive and unchanged while they are used. Leaving
    // out the tokens that are no code lets the checks below look at neighbours by index.
    QList<const db::SqlToken*> code;
    for (const db::SqlToken& t : tokens) {
        if (t.IsCode())
            code.push_back(&t);
    }
    const auto isSymbol = [&](qsizetype k, char16_t c) {
        // An index past the end is simply no such symbol, so callers may look ahead freely.
        return k < code.size() && code.at(k)->kind == db::SqlTokenKind::Symbol && w.text.at(code.at(k)->start) == c;
    };
    for (qsizetype k = 0; k < code.size(); ++k) {
        if (!db::IsWord(w.text, *code.at(k), u"EXEC") && !db::IsWord(w.text, *code.at(k), u"EXECUTE"))
            continue;
        qsizetype j = k + 1;
        // Steps over "@r =", the variable that takes the return value, to reach the procedure's
        // name.
        if (j + 1 < code.size() && db::TokenText(w.text, *code.at(j)).startsWith(u'@') && isSymbol(j + 1, u'='))
            j += 2;
        QString name;
        // Joins the parts of the name without blanks: for EXEC DB..name ?, ? the pieces DB, two
        // dots and name become "DB..name", and the '?' ends it.
        for (; j < code.size() && (code.at(j)->kind == db::SqlTokenKind::Word || isSymbol(j, u'.')); ++j)
            name += db::TokenText(w.text, *code.at(j));
        // Only names qualified with a dot are recorded.
        if (!name.contains(u'.'))
            continue;
        static const QStringList statements{QStringLiteral("SELECT"), QStringLiteral("SET"), QStringLiteral("IF"),
                                            QStringLiteral("EXEC"), QStringLiteral("DECLARE"), QStringLiteral("INSERT"),
                                            QStringLiteral("UPDATE"), QStringLiteral("DELETE")};
        // The first token after the name makes the count 1 and each comma outside parentheses adds
        // one: "?, ISNULL(?, 0), ?" gives 3, as the comma within ISNULL is at depth 1.
        int arguments = 0;
        int depth = 0;
        for (; j < code.size() && !isSymbol(j, u';'); ++j) {
            // T-SQL needs no semicolon between statements, so a key word that begins the next one
            // also ends the arguments. Within parentheses it does not, since it may belong to a
            // subquery.
            if (depth == 0 && std::any_of(statements.begin(), statements.end(), [&](const QString& s) {
                    return db::IsWord(w.text, *code.at(j), s);
                }))
                break;
            if (isSymbol(j, u'('))
                ++depth;
            else if (isSymbol(j, u')'))
                --depth;
            else if (depth == 0 && isSymbol(j, u','))
                ++arguments;
            else if (arguments == 0)
                arguments = 1;
        }
        // The line is that of the EXEC word. The outer loop goes on from the next token, so a
        // further EXEC in the same text is found too.
        calls.push_back({w.file, w.LineAt(code.at(k)->start), name, arguments});
    }
}

} // namespace

std::vector<std::pair<QString, QString>> ProgramSources()
{
    return FilesUnder({QStringLiteral("src"), QStringLiteral("suite/components")},
                      {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                      QDirIterator::Subdirectories);
}

std::vector<std::pair<QString, QString>> SourcesUnder(const QStringList& folders)
{
    return FilesUnder(folders, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDirIterator::Subdirectories);
}

std::vector<std::pair<QString, QString>> ReportFiles()
{
    // An empty pattern list matches every file name; folders inside Reports are not entered.
    return FilesUnder({QStringLiteral("Reports")}, {}, QDirIterator::NoIteratorFlags);
}

QStringList SchemaScripts()
{
    // The scripts come in the order of their names, and from the resources built into the program,
    // so ER_SOURCE_DIR has no part in it.
    QStringList scripts;
    const QDir folder(QStringLiteral(":/suite/db/schema"));
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            scripts << QString::fromUtf8(file.readAll());
    }
    return scripts;
}

// Messages and captions are written in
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
    // An index past the end counts as a blank, so the patterns below can look several tokens ahead
    // without checking the size.
    const auto kind = [&](qsizetype k) { return k < code.size() ? code.at(k)->kind : db::SqlTokenKind::Space; };
    const auto word = [&](qsizetype k) {
        // Upper case lets the pairs and own words match however they are written; a token that is
        // no word gives an empty text, which completes no pair.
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
        // The '?' must follow a sign that calls for a value: "a = ?" is a statement, "Delete this
        // entry?" is not, as a word stands before its '?'.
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
        // Compared as written, not through word(), so "SELECT" matches here while "Select" has to
        // pass one of the forms below.
        if (keyWords.contains(written.toString()))
            return true;
        const QString w = word(k);
        if (ownWords.contains(w) || pairs.contains(w + u' ' + word(k + 1)))
            return true;
        // "limit 10" and "limit ?" count, "the limit is reached" does not.
        if (w == u"LIMIT" && (kind(k + 1) == db::SqlTokenKind::Number || symbol(k + 1) == u'?'))
            return true;
        if (w == u"SELECT" && symbol(k + 1) == u'*')
            return true;
        if (w == u"UPDATE" && isName(k + 1) && word(k + 2) == u"SET")
            return true;
        // WHERE a = ..., WHERE t.a LIKE ...
        if (w == u"WHERE" && isName(k + 1)) {
            // Finds the token after the column. In "where a = 1" it is two past WHERE; in "where
            // t.a like ..." the table and its dot move it to four past.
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

std::vector<Written> LiteralsOf(const QString& file, const QString& src)
{
    // One pass over the characters, knowing just enough C++ to tell literals from comments,
    // character constants and #include lines. Each result holds the text of a run of literals with
    // only blanks and comments between them, as C++ itself joins them.
    std::vector<Written> groups;
    const qsizetype n = src.size();
    int line = 1;
    qsizetype i = 0;
    bool joining = false; // the last thing seen was a literal, with only blanks and comments after it
    // The position moves only through here, so that each newline passed is counted and `line`
    // stays right even when a whole comment or literal is jumped over. It stops at the end of the
    // text.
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
        // Comments are skipped so that a quote inside one opens no literal. `joining` is left as
        // it was: a statement with a comment between its lines still comes out as one.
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
        // A character constant such as '"' must be passed whole, or its quote would seem to open a
        // string. The backslash check does the same for '\''.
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
            // Walks back over the letters just before the quote. Only an exact raw prefix counts,
            // so an identifier that merely ends in R does not make the literal raw.
            while (prefix > 0 && IsIdentifierChar(src.at(prefix - 1)))
                --prefix;
            static const QStringList rawPrefixes{QStringLiteral("R"), QStringLiteral("uR"), QStringLiteral("UR"),
                                                 QStringLiteral("LR"), QStringLiteral("u8R")};
            const bool raw = rawPrefixes.contains(src.mid(prefix, i - prefix));
            QString text;
            qsizetype end = n;
            if (raw) {
                const qsizetype opening = src.indexOf(u'(', i);
                // The closing sign repeats the delimiter: for R"re(x)re" it is )re" and the text
                // is x. Quotes and backslashes in between are plain text.
                const QString close = u')' + src.mid(i + 1, opening - i - 1) + u'"';
                const qsizetype at = opening < 0 ? -1 : src.indexOf(close, opening + 1);
                // A raw literal that never closes gives an empty text, and the rest of the file is
                // passed over with it.
                text = opening < 0 || at < 0 ? QString() : src.mid(opening + 1, at - opening - 1);
                end = at < 0 ? n : at + close.size();
            } else {
                qsizetype j = i + 1;
                // A plain literal cannot run over a line's end, so an unclosed quote spoils no
                // more than its own line.
                while (j < n && src.at(j) != u'"' && src.at(j) != u'\n') {
                    if (src.at(j) == u'\\' && j + 1 < n) {
                        const QChar e = src.at(j + 1);
                        // Newline, tab and return become the real characters, which the tokenizer
                        // then sees as blanks; of another escape the character after the backslash
                        // is kept, as for \" and \\.
                        text += e == u'n' ? QChar(u'\n') : e == u't' ? QChar(u'\t') : e == u'r' ? QChar(u'\r') : e;
                        j += 2;
                        continue;
                    }
                    text += src.at(j);
                    ++j;
                }
                end = j + 1;
            }
            // Code since the last literal, or no literal yet, starts a new group.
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

std::vector<Written> StatementsOf(const QString& file, const QString& json, int& walked)
{
    // The statements as the loader reads them, to know none was missed below.
    const std::function<void(const QJsonObject&)> count = [&](const QJsonObject& o) {
        // `walked` is added to and never reset here, so one counter can run over several reports;
        // the caller sets its start.
        if (!o.value(QStringLiteral("source")).toObject().value(QStringLiteral("statement")).toString().isEmpty())
            ++walked;
        const QJsonObject subs = o.value(QStringLiteral("subreports")).toObject();
        for (auto it = subs.begin(); it != subs.end(); ++it)
            count(it.value().toObject());
    };
    count(QJsonDocument::fromJson(json.toUtf8()).object());

    // The parsed JSON keeps no line numbers, so the statements are found again in the raw text,
    // line by line. A key and value on different lines would be missed, and the result would then
    // be shorter than the count in `walked`. Escaped quotes do not end the match.
    static const QRegularExpression statement(QStringLiteral(R"re("statement"\s*:\s*("(?:[^"\\]|\\.)*"))re"));
    std::vector<Written> found;
    const QStringList lines = json.split(u'\n');
    for (int l = 0; l < lines.size(); ++l) {
        for (const QRegularExpressionMatch& m : statement.globalMatch(lines.at(l))) {
            const QString text =
                QJsonDocument::fromJson((u'[' + m.captured(1) + u']').toUtf8()).array().at(0).toString();
            // Empty statements are left out here as in the count above, which keeps the two
            // comparable.
            if (!text.isEmpty())
                found.push_back(Written{file, text, {{0, l + 1}}});
        }
    }
    return found;
}

std::vector<Written> StatementsIn(const QString& file, const QString& source)
{
    std::vector<Written> statements;
    for (Written& w : LiteralsOf(file, source)) {
        if (ReadsAsSql(w.text))
            statements.push_back(std::move(w));
    }
    return statements;
}

std::vector<ProcedureCall> ProcedureCallsIn(const QString& file, const QString& source)
{
    std::vector<ProcedureCall> calls;
    static const QRegularExpression call(
        QStringLiteral(R"re(callProc\(\s*QStringLiteral\(\s*"([^"]+)"\s*\)\s*(,\s*\{|\))?)re"));
    for (const QRegularExpressionMatch& m : call.globalMatch(source)) {
        // Stays -1 when the arguments are neither absent nor a braced list, for example a
        // variable: their number cannot be read from the text.
        int arguments = -1;
        if (m.captured(2) == u")")
            arguments = 0;
        else if (!m.captured(2).isEmpty())
            arguments = ItemsOfList(source, m.capturedEnd(2) - 1);
        calls.push_back({file, LineOf(source, m.capturedStart()), m.captured(1), arguments});
    }
    // Calls written as EXEC inside a statement come after those made through callProc, so the
    // result is not in line order.
    for (const Written& w : StatementsIn(file, source))
        ExecCallsOf(w, calls);
    return calls;
}

std::vector<ProcedureCall> ProcedureCallsOf(const QString& file, const QString& json)
{
    std::vector<ProcedureCall> calls;
    const std::function<void(const QJsonObject&)> read = [&](const QJsonObject& report) {
        const QJsonObject source = report.value(QStringLiteral("source")).toObject();
        const QString procedure = source.value(QStringLiteral("procedure")).toString();
        if (!procedure.isEmpty()) {
            // The line is that of the first place the quoted name stands in the file, so a
            // procedure used by two subreports is given the same line twice. It is 0 when the raw
            // text does not hold the name as parsed, as when it is written with escapes.
            const qsizetype at = json.indexOf(QStringLiteral("\"") + procedure + u'"');
            calls.push_back({file, at < 0 ? 0 : LineOf(json, at), procedure,
                             static_cast<int>(source.value(QStringLiteral("arguments")).toArray().size())});
        }
        const QJsonObject subs = report.value(QStringLiteral("subreports")).toObject();
        for (auto it = subs.begin(); it != subs.end(); ++it)
            read(it.value().toObject());
    };
    read(QJsonDocument::fromJson(json.toUtf8()).object());
    // StatementsOf needs a counter to add to; this one is of no use here and is thrown away.
    for (const Written& w : [&] {
             int walked = 0;
             return StatementsOf(file, json, walked);
         }())
        ExecCallsOf(w, calls);
    return calls;
}
