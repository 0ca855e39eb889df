#include "db/Dialect.h"

#include <QRegularExpression>
#include <QStringList>

namespace db {

const QStringList& AttachedDatabases()
{
    static const QStringList names{QStringLiteral("PATIENT_DATA"),
                                   QStringLiteral("BUILD_FILE"),
                                   QStringLiteral("INVENTORY"),
                                   QStringLiteral("BILLING"),
                                   QStringLiteral("RADIOLOGY"),
                                   QStringLiteral("LABORATORY"),
                                   QStringLiteral("SCHEDULE"),
                                   QStringLiteral("MEDICARE"),
                                   QStringLiteral("HEMODIALYSIS"),
                                   QStringLiteral("PASSWORD")};
    return names;
}

// STATION is the main file; Cardio and capd live in it.
const QStringList& HospitalDatabases()
{
    static const QStringList names =
        QStringList{QStringLiteral("STATION")} + AttachedDatabases() + QStringList{QStringLiteral("Cardio"), QStringLiteral("capd")};
    return names;
}

QString SchemaOf(const QString& database)
{
    for (const QString& name : AttachedDatabases()) {
        if (name.compare(database, Qt::CaseInsensitive) == 0)
            return name;
    }
    for (const QString& name : HospitalDatabases()) {
        if (name.compare(database, Qt::CaseInsensitive) == 0)
            return QStringLiteral("main");
    }
    return {};
}

QString NormalizeProcName(const QString& name)
{
    static const QRegularExpression threePart(QStringLiteral(R"(^\s*\[?(\w+)\]?\s*\.\s*(?:\[?dbo\]?)?\s*\.\s*\[?(\w+)\]?\s*$)"),
                                              QRegularExpression::CaseInsensitiveOption);
    const auto m = threePart.match(name);
    if (m.hasMatch())
        return m.captured(1).toUpper() + QStringLiteral("..") + m.captured(2).toUpper();
    return name.trimmed().toUpper();
}

namespace {

// Splits the statement into runs outside quotes (rewritable) and quoted runs (kept).
struct Run
{
    QString text;
    bool quoted;
};

QList<Run> SplitQuoted(const QString& sql)
{
    QList<Run> runs;
    QString current;
    int i = 0;
    const int n = static_cast<int>(sql.size());
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"') {
            if (!current.isEmpty())
                runs.push_back({current, false});
            current.clear();
            int j = i + 1;
            while (j < n) {
                if (sql.at(j) == c) {
                    if (j + 1 < n && sql.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            runs.push_back({sql.mid(i, j - i + 1), true});
            i = j + 1;
            continue;
        }
        current += c;
        ++i;
    }
    if (!current.isEmpty())
        runs.push_back({current, false});
    return runs;
}

QString MapNames(const QString& run)
{
    static const QRegularExpression name(
        QStringLiteral(R"(\b([A-Za-z_]\w*)\s*\.\s*(?:dbo)?\s*\.\s*(\[?[A-Za-z_#][\w#]*\]?))"),
        QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype last = 0;
    auto it = name.globalMatch(run);
    while (it.hasNext()) {
        const auto m = it.next();
        const QString schema = SchemaOf(m.captured(1));
        if (schema.isEmpty())
            continue;
        out += run.mid(last, m.capturedStart() - last);
        out += schema + u'.' + m.captured(2);
        last = m.capturedEnd();
    }
    out += run.mid(last);
    // LEFT and RIGHT are join words to SQLite: as functions they go by other names.
    static const QRegularExpression leftRight(QStringLiteral(R"(\b(LEFT|RIGHT)\s*\()"),
                                              QRegularExpression::CaseInsensitiveOption);
    out.replace(leftRight, QStringLiteral("ER_\\1("));
    static const QRegularExpression isNull(QStringLiteral(R"(\bISNULL\s*\()"), QRegularExpression::CaseInsensitiveOption);
    out.replace(isNull, QStringLiteral("IFNULL("));
    // The date part of DATEDIFF is a bare word on the server, a text to our function.
    static const QRegularExpression datePart(QStringLiteral(R"(\b(DATEDIFF|DATEADD)\s*\(\s*([A-Za-z]+)\s*,)"),
                                             QRegularExpression::CaseInsensitiveOption);
    out.replace(datePart, QStringLiteral("\\1('\\2',"));
    return out;
}

// Moves "TOP n" after SELECT to a LIMIT at the end of its own (sub)query.
QString MoveTop(QString sql)
{
    static const QRegularExpression top(QStringLiteral(R"(\b(SELECT(\s+DISTINCT)?)\s+TOP\s*\(?\s*(\d+)\s*\)?\s+)"),
                                        QRegularExpression::CaseInsensitiveOption);
    for (;;) {
        const auto m = top.match(sql);
        if (!m.hasMatch())
            return sql;
        const QString limit = QStringLiteral(" LIMIT ") + m.captured(3);
        // Depth of parentheses at the SELECT, ignoring quoted text.
        int depth = 0;
        QChar quote;
        for (qsizetype i = 0; i < m.capturedStart(); ++i) {
            const QChar c = sql.at(i);
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == u'\'' || c == u'"') {
                quote = c;
            } else if (c == u'(') {
                ++depth;
            } else if (c == u')') {
                --depth;
            }
        }
        qsizetype insertAt = sql.size();
        if (depth > 0) {
            int d = 0;
            quote = QChar();
            for (qsizetype i = m.capturedEnd(); i < sql.size(); ++i) {
                const QChar c = sql.at(i);
                if (!quote.isNull()) {
                    if (c == quote)
                        quote = QChar();
                } else if (c == u'\'' || c == u'"') {
                    quote = c;
                } else if (c == u'(') {
                    ++d;
                } else if (c == u')') {
                    if (d == 0) {
                        insertAt = i;
                        break;
                    }
                    --d;
                }
            }
        } else {
            while (insertAt > 0 && (sql.at(insertAt - 1).isSpace() || sql.at(insertAt - 1) == u';'))
                --insertAt;
        }
        sql.insert(insertAt, limit);
        sql.replace(m.capturedStart(), m.capturedLength(), m.captured(1) + u' ');
    }
}

} // namespace

QString ToSqliteDialect(const QString& sql)
{
    QString out;
    for (const Run& run : SplitQuoted(sql))
        out += run.quoted ? run.text : MapNames(run.text);
    if (out.contains(QStringLiteral("TOP"), Qt::CaseInsensitive))
        out = MoveTop(out);
    return out;
}

} // namespace db
