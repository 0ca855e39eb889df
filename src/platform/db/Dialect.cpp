#include "db/Dialect.h"

#include "db/DbError.h"
#include "db/SqlTokens.h"

#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>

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
    // Every call of a procedure asks again for the same few names (polls every few seconds).
    static QHash<QString, QString> normalized;
    if (const auto it = normalized.constFind(name); it != normalized.constEnd())
        return *it;
    const auto m = threePart.match(name);
    const QString result = m.hasMatch() ? m.captured(1).toUpper() + QStringLiteral("..") + m.captured(2).toUpper()
                                        : name.trimmed().toUpper();
    if (normalized.size() < 4096)
        normalized.insert(name, result);
    return result;
}

namespace {

// One change to the statement: `length` characters at `at` give way to `text`.
struct Edit
{
    qsizetype at;
    qsizetype length;
    QString text;
};

class Rewriter
{
public:
    explicit Rewriter(const QString& sql)
        : m_sql(sql)
        , m_tokens(TokenizeSql(sql))
    {
        for (qsizetype i = 0; i < m_tokens.size(); ++i) {
            if (m_tokens.at(i).IsCode())
                m_code.push_back(i);
        }
    }

    QString Run()
    {
        for (qsizetype k = 0; k < m_code.size(); ++k) {
            if (Word(k).isEmpty())
                continue;
            if (!MapName(k) && !MapFunction(k))
                MoveTop(k);
        }
        if (m_edits.isEmpty())
            return m_sql;
        std::stable_sort(m_edits.begin(), m_edits.end(), [](const Edit& a, const Edit& b) { return a.at > b.at; });
        QString out = m_sql;
        for (const Edit& e : m_edits)
            out.replace(e.at, e.length, e.text);
        return out;
    }

private:
    // The k-th token that is neither blank nor a comment.
    const SqlToken* Code(qsizetype k) const
    {
        return k >= 0 && k < m_code.size() ? &m_tokens.at(m_code.at(k)) : nullptr;
    }

    // The word of a Word token, else empty.
    QStringView Word(qsizetype k) const
    {
        const SqlToken* t = Code(k);
        return t && t->kind == SqlTokenKind::Word ? TokenText(m_sql, *t) : QStringView();
    }

    bool IsSymbol(qsizetype k, char16_t c) const
    {
        const SqlToken* t = Code(k);
        return t && t->kind == SqlTokenKind::Symbol && m_sql.at(t->start) == c;
    }

    bool IsWordAt(qsizetype k, QStringView word) const
    {
        const SqlToken* t = Code(k);
        return t && IsWord(m_sql, *t, word);
    }

    bool IsName(qsizetype k) const
    {
        const SqlToken* t = Code(k);
        return t && (t->kind == SqlTokenKind::Word || (t->kind == SqlTokenKind::QuotedName && t->closed));
    }

    // DB..name and DB.dbo.name become schema.name.
    bool MapName(qsizetype k)
    {
        if (IsSymbol(k - 1, u'.') || !IsSymbol(k + 1, u'.'))
            return false;
        qsizetype table = k + 2;
        if (!IsSymbol(table, u'.')) {
            const SqlToken* owner = Code(table);
            if (!owner || UnquotedName(m_sql, *owner).compare(u"dbo", Qt::CaseInsensitive) != 0 ||
                !IsSymbol(table + 1, u'.'))
                return false;
            ++table;
        }
        ++table;
        if (!IsName(table))
            return false;
        const QString schema = SchemaOf(Word(k).toString());
        if (schema.isEmpty())
            return false;
        const SqlToken& first = *Code(k);
        m_edits.push_back({first.start, Code(table - 1)->end() - first.start, schema + u'.'});
        return true;
    }

    bool MapFunction(qsizetype k)
    {
        if (!IsSymbol(k + 1, u'(') || IsSymbol(k - 1, u'.'))
            return false;
        const QStringView word = Word(k);
        const SqlToken& t = *Code(k);
        // LEFT and RIGHT are join words to SQLite: as functions they go by other names.
        if (word.compare(u"LEFT", Qt::CaseInsensitive) == 0 || word.compare(u"RIGHT", Qt::CaseInsensitive) == 0) {
            m_edits.push_back({t.start, 0, QStringLiteral("ER_")});
            return true;
        }
        if (word.compare(u"ISNULL", Qt::CaseInsensitive) == 0) {
            m_edits.push_back({t.start, t.length, QStringLiteral("IFNULL")});
            return true;
        }
        // The date part of DATEDIFF and DATEADD is a bare word on the server, a text to our functions.
        if (word.compare(u"DATEDIFF", Qt::CaseInsensitive) == 0 || word.compare(u"DATEADD", Qt::CaseInsensitive) == 0) {
            const QStringView part = Word(k + 2);
            if (!part.isEmpty() && IsSymbol(k + 3, u',')) {
                const SqlToken& p = *Code(k + 2);
                m_edits.push_back({p.start, p.length, u'\'' + part.toString() + u'\''});
            }
            return true;
        }
        return false;
    }

    // SELECT [DISTINCT|ALL] TOP n moves to a LIMIT n at the end of its own (sub)query.
    bool MoveTop(qsizetype k)
    {
        if (!IsWordAt(k, u"TOP"))
            return false;
        qsizetype select = k - 1;
        if (IsWordAt(select, u"DISTINCT") || IsWordAt(select, u"ALL"))
            --select;
        if (!IsWordAt(select, u"SELECT"))
            return false;

        qsizetype last = k + 1; // the number, or the ')' around it
        const bool parens = IsSymbol(last, u'(');
        if (parens)
            ++last;
        const SqlToken* number = Code(last);
        bool whole = false;
        if (number && number->kind == SqlTokenKind::Number)
            (void)TokenText(m_sql, *number).toLongLong(&whole);
        if (!whole)
            throw DbError(QStringLiteral("SELECT TOP needs a whole number on the embedded database."));
        const QString count = TokenText(m_sql, *number).toString();
        if (parens) {
            ++last;
            if (!IsSymbol(last, u')'))
                throw DbError(QStringLiteral("SELECT TOP needs a whole number on the embedded database."));
        }
        if (IsWordAt(last + 1, u"PERCENT"))
            throw DbError(QStringLiteral("SELECT TOP ... PERCENT cannot be run on the embedded database."));
        if (IsWordAt(last + 1, u"WITH") && IsWordAt(last + 2, u"TIES"))
            throw DbError(QStringLiteral("SELECT TOP ... WITH TIES cannot be run on the embedded database."));

        // The end of this query: the ')' closing the parentheses it stands in, a ';', or the end.
        int depth = 0;
        qsizetype end = last;
        for (qsizetype j = last + 1; j < m_code.size(); ++j) {
            if (IsSymbol(j, u'(')) {
                ++depth;
            } else if (IsSymbol(j, u')')) {
                if (depth == 0)
                    break;
                --depth;
            } else if (depth == 0 && IsSymbol(j, u';')) {
                break;
            } else if (depth == 0 && (IsWordAt(j, u"UNION") || IsWordAt(j, u"EXCEPT") || IsWordAt(j, u"INTERSECT"))) {
                // A LIMIT there would cut the whole compound, not this one query.
                throw DbError(QStringLiteral("SELECT TOP in a UNION cannot be run on the embedded database."));
            }
            end = j;
        }

        // Drop "TOP n" token by token with the blank after each, leaving any comment among them; the
        // LIMIT goes after the query's last token, before any comment that ends the line.
        qsizetype dropEnd = 0;
        for (qsizetype j = k; j <= last; ++j) {
            dropEnd = Code(j)->end();
            const qsizetype after = m_code.at(j) + 1;
            if (after < m_tokens.size() && m_tokens.at(after).kind == SqlTokenKind::Space)
                dropEnd = m_tokens.at(after).end();
            m_edits.push_back({Code(j)->start, dropEnd - Code(j)->start, QString()});
        }
        m_edits.push_back({end == last ? dropEnd : Code(end)->end(), 0, QStringLiteral(" LIMIT ") + count});
        return true;
    }

    const QString& m_sql;
    QList<SqlToken> m_tokens;
    QList<qsizetype> m_code;
    QList<Edit> m_edits;
};

} // namespace

QString ToSqliteDialect(const QString& sql)
{
    return Rewriter(sql).Run();
}

namespace {

// The columns of a grouped query's select list that are neither grouped nor inside an aggregate:
// the server refuses such a statement (error 8120), SQLite runs it and gives one record's value
// for the whole group. Read conservatively: a query it cannot read through (GROUP BY ROLLUP, CUBE,
// GROUPING SETS or ALL, a select list of *) is passed over, and so is anything inside a subquery
// or a window function; a query's own subqueries are read as queries of their own.
class GroupingReader
{
public:
    GroupingReader(const QString& sql, const QList<const SqlToken*>& code)
        : m_sql(sql)
        , m_code(code)
        , m_close(code.size(), code.size())
    {
        QList<qsizetype> open;
        for (qsizetype k = 0; k < code.size(); ++k) {
            if (IsSymbol(k, u'(')) {
                open.push_back(k);
            } else if (IsSymbol(k, u')') && !open.isEmpty()) {
                m_close[open.takeLast()] = k;
            }
        }
    }

    QList<qsizetype> Ungrouped()
    {
        for (qsizetype k = 0; k < m_code.size(); ++k) {
            if (IsWordAt(k, u"SELECT"))
                ReadQuery(k);
        }
        return m_found;
    }

private:
    using Range = std::pair<qsizetype, qsizetype>; // [first, end)

    bool IsSymbol(qsizetype k, char16_t c) const
    {
        return k >= 0 && k < m_code.size() && m_code.at(k)->kind == SqlTokenKind::Symbol && m_sql.at(m_code.at(k)->start) == c;
    }
    bool IsWordAt(qsizetype k, QStringView word) const
    {
        return k >= 0 && k < m_code.size() && IsWord(m_sql, *m_code.at(k), word);
    }
    bool IsName(qsizetype k) const
    {
        return k >= 0 && k < m_code.size() &&
               (m_code.at(k)->kind == SqlTokenKind::Word || m_code.at(k)->kind == SqlTokenKind::QuotedName);
    }
    // A token as the comparison of two expressions reads it: words and names in capitals, a
    // quoted name without its quotes.
    QString Normal(qsizetype k) const
    {
        const SqlToken& t = *m_code.at(k);
        if (t.kind == SqlTokenKind::Word || t.kind == SqlTokenKind::QuotedName)
            return UnquotedName(m_sql, t).toUpper();
        return TokenText(m_sql, t).toString();
    }
    // The ')' of the '(' at k (the end when it is not closed).
    qsizetype Close(qsizetype k) const { return m_close.at(k); }

    static bool IsKeyWord(const QString& upper)
    {
        static const QSet<QString> words{
            QStringLiteral("CASE"),         QStringLiteral("WHEN"),           QStringLiteral("THEN"),
            QStringLiteral("ELSE"),         QStringLiteral("END"),            QStringLiteral("AND"),
            QStringLiteral("OR"),           QStringLiteral("NOT"),            QStringLiteral("IS"),
            QStringLiteral("NULL"),         QStringLiteral("IN"),             QStringLiteral("LIKE"),
            QStringLiteral("BETWEEN"),      QStringLiteral("ESCAPE"),         QStringLiteral("EXISTS"),
            QStringLiteral("ANY"),          QStringLiteral("ALL"),            QStringLiteral("SOME"),
            QStringLiteral("DISTINCT"),     QStringLiteral("AS"),             QStringLiteral("COLLATE"),
            QStringLiteral("AT"),           QStringLiteral("TIME"),           QStringLiteral("ZONE"),
            QStringLiteral("DEFAULT"),      QStringLiteral("CURRENT_TIMESTAMP"), QStringLiteral("CURRENT_USER"),
            QStringLiteral("SESSION_USER"), QStringLiteral("SYSTEM_USER"),    QStringLiteral("USER"),
            QStringLiteral("TRUE"),         QStringLiteral("FALSE"),          QStringLiteral("NEXT"),
            QStringLiteral("VALUE"),        QStringLiteral("FOR")};
        return words.contains(upper);
    }
    static bool IsAggregate(const QString& upper)
    {
        static const QSet<QString> names{QStringLiteral("COUNT"),       QStringLiteral("COUNT_BIG"),
                                         QStringLiteral("SUM"),         QStringLiteral("AVG"),
                                         QStringLiteral("MIN"),         QStringLiteral("MAX"),
                                         QStringLiteral("STDEV"),       QStringLiteral("STDEVP"),
                                         QStringLiteral("VAR"),         QStringLiteral("VARP"),
                                         QStringLiteral("STRING_AGG"),  QStringLiteral("GROUPING"),
                                         QStringLiteral("GROUPING_ID"), QStringLiteral("CHECKSUM_AGG"),
                                         QStringLiteral("APPROX_COUNT_DISTINCT"),
                                         QStringLiteral("GROUP_CONCAT")};
        return names.contains(upper);
    }

    // The end of the query whose SELECT is at k: the ')' around it, a ';', a UNION, EXCEPT or
    // INTERSECT, or a statement that follows it in the batch.
    qsizetype QueryEnd(qsizetype k) const
    {
        static const QStringList next = QStringLiteral(
            "UNION EXCEPT INTERSECT SELECT INSERT UPDATE DELETE EXEC EXECUTE DECLARE SET IF BEGIN END RETURN WHILE "
            "PRINT")
                                            .split(u' ');
        for (qsizetype j = k + 1; j < m_code.size(); ++j) {
            if (IsSymbol(j, u'(')) {
                j = Close(j);
                continue;
            }
            if (IsSymbol(j, u')') || IsSymbol(j, u';'))
                return j;
            for (const QString& w : next) {
                // END closes a CASE of the select list too: only a query's clauses end it.
                if (IsWordAt(j, w) && !(w == u"END" && CaseDepth(k, j) > 0))
                    return j;
            }
        }
        return m_code.size();
    }
    // How many CASE are open between k and j at the query's own level.
    int CaseDepth(qsizetype k, qsizetype j) const
    {
        int depth = 0;
        for (qsizetype i = k + 1; i < j; ++i) {
            if (IsSymbol(i, u'(')) {
                i = Close(i);
            } else if (IsWordAt(i, u"CASE")) {
                ++depth;
            } else if (IsWordAt(i, u"END")) {
                --depth;
            }
        }
        return depth;
    }

    // The first token at the query's own level in [from, end) that is `word` (followed by `then`
    // where given), else end.
    qsizetype Find(qsizetype from, qsizetype end, QStringView word, QStringView then = {}) const
    {
        for (qsizetype j = from; j < end; ++j) {
            if (IsSymbol(j, u'(')) {
                j = Close(j);
                continue;
            }
            if (IsWordAt(j, word) && (then.isEmpty() || IsWordAt(j + 1, then)))
                return j;
        }
        return end;
    }

    // The items of a list in [from, end), cut at the commas of its own level.
    QList<Range> Items(qsizetype from, qsizetype end) const
    {
        QList<Range> items;
        qsizetype start = from;
        for (qsizetype j = from; j < end; ++j) {
            if (IsSymbol(j, u'(')) {
                j = std::min(Close(j), end - 1);
            } else if (IsSymbol(j, u',')) {
                items.push_back({start, j});
                start = j + 1;
            }
        }
        if (start < end)
            items.push_back({start, end});
        return items;
    }

    struct Column
    {
        QString qualifier; // empty when the name stands alone
        QString name;
    };

    // The column name that starts at k (a, t.a, [t].[a], DB..t.a), with the token after it.
    std::pair<Column, qsizetype> ColumnAt(qsizetype k) const
    {
        QStringList parts{Normal(k)};
        qsizetype j = k + 1;
        while (IsSymbol(j, u'.')) {
            ++j;
            if (IsSymbol(j, u'.'))
                ++j; // DB..t
            if (!IsName(j))
                break;
            parts << Normal(j);
            ++j;
        }
        Column c;
        c.name = parts.takeLast();
        c.qualifier = parts.join(u'.');
        return {c, j};
    }

    void ReadQuery(qsizetype select)
    {
        const qsizetype end = QueryEnd(select);
        const qsizetype from = Find(select + 1, end, u"FROM");
        const qsizetype group = Find(from, end, u"GROUP", u"BY");
        if (from == end || group == end)
            return;
        if (Find(group + 2, end, u"WITH") != end || IsWordAt(group + 2, u"ALL") || IsWordAt(group + 2, u"ROLLUP") ||
            IsWordAt(group + 2, u"CUBE") || IsWordAt(group + 2, u"GROUPING"))
            return; // WITH ROLLUP, GROUP BY ALL, ROLLUP (...), CUBE (...), GROUPING SETS (...)
        const qsizetype groupEnd = std::min(Find(group + 2, end, u"HAVING"), Find(group + 2, end, u"ORDER", u"BY"));
        m_grouped.clear();
        m_groupedColumns.clear();
        for (const Range& item : Items(group + 2, groupEnd)) {
            QStringList tokens;
            for (qsizetype j = item.first; j < item.second; ++j)
                tokens << Normal(j);
            m_grouped << tokens;
            if (IsName(item.first)) {
                const auto [column, after] = ColumnAt(item.first);
                if (after == item.second)
                    m_groupedColumns << column;
            }
        }

        // The select list: past DISTINCT or ALL and TOP n [PERCENT] [WITH TIES].
        qsizetype first = select + 1;
        if (IsWordAt(first, u"DISTINCT") || IsWordAt(first, u"ALL"))
            ++first;
        if (IsWordAt(first, u"TOP")) {
            first = IsSymbol(first + 1, u'(') ? Close(first + 1) + 1 : first + 2;
            if (IsWordAt(first, u"PERCENT"))
                ++first;
            if (IsWordAt(first, u"WITH") && IsWordAt(first + 1, u"TIES"))
                first += 2;
        }
        // SELECT ... INTO t FROM: the list ends at INTO.
        const QList<Range> items = Items(first, std::min(from, Find(first, from, u"INTO")));
        for (const Range& item : items) {
            if (IsSymbol(item.second - 1, u'*'))
                return; // * and t.*: not read
        }
        for (Range item : items) {
            // name = expression, @variable = expression
            if (IsName(item.first) && IsSymbol(item.first + 1, u'=') && !IsSymbol(item.first + 2, u'='))
                item.first += 2;
            // expression AS alias, expression alias
            if (item.second - item.first >= 3 && IsWordAt(item.second - 2, u"AS"))
                item.second -= 2;
            else if (item.second - item.first >= 2 && EndsOperand(item.second - 2) &&
                     (IsName(item.second - 1) || m_code.at(item.second - 1)->kind == SqlTokenKind::Text) &&
                     !IsWordAt(item.second - 1, u"END") && !IsSymbol(item.second - 2, u'.') && !TextPrefix(item.second - 2))
                item.second -= 1;
            ReadItem(item);
        }
    }

    // The token at k ends an operand: a name or number, a text, or a ')'.
    bool EndsOperand(qsizetype k) const
    {
        const SqlToken& t = *m_code.at(k);
        if (t.kind == SqlTokenKind::Word)
            return !IsKeyWord(Normal(k)) || Normal(k) == u"END" || Normal(k) == u"NULL";
        return t.kind == SqlTokenKind::QuotedName || t.kind == SqlTokenKind::Number || t.kind == SqlTokenKind::Text ||
               IsSymbol(k, u')');
    }

    // N'text': the N of a text of wide characters.
    bool TextPrefix(qsizetype k) const
    {
        return IsWordAt(k, u"N") && k + 1 < m_code.size() && m_code.at(k + 1)->kind == SqlTokenKind::Text &&
               m_code.at(k + 1)->start == m_code.at(k)->end();
    }

    // The length of a grouped expression that stands whole at k, else 0.
    qsizetype GroupedAt(qsizetype k, qsizetype end) const
    {
        if (IsSymbol(k - 1, u'.'))
            return 0;
        qsizetype longest = 0;
        for (const QStringList& tokens : m_grouped) {
            const qsizetype n = tokens.size();
            if (n <= longest || k + n > end || IsSymbol(k + n, u'.'))
                continue;
            bool same = true;
            for (qsizetype i = 0; i < n && same; ++i)
                same = Normal(k + i) == tokens.at(i);
            if (same)
                longest = n;
        }
        return longest;
    }

    bool IsGrouped(const Column& c) const
    {
        return std::any_of(m_groupedColumns.begin(), m_groupedColumns.end(), [&](const Column& g) {
            return g.name == c.name && (g.qualifier.isEmpty() || c.qualifier.isEmpty() || g.qualifier == c.qualifier);
        });
    }

    // Past the OVER (...) or WITHIN GROUP (...) that follows a call's ')' at k.
    qsizetype PastWindow(qsizetype k) const
    {
        qsizetype j = k + 1;
        if (IsWordAt(j, u"WITHIN") && IsWordAt(j + 1, u"GROUP") && IsSymbol(j + 2, u'('))
            j = Close(j + 2) + 1;
        if (IsWordAt(j, u"OVER") && IsSymbol(j + 1, u'('))
            j = Close(j + 1) + 1;
        return j;
    }

    void ReadItem(const Range& item)
    {
        static const QStringList typeFirst{QStringLiteral("CONVERT"), QStringLiteral("TRY_CONVERT")};
        static const QStringList partFirst{QStringLiteral("DATEADD"),  QStringLiteral("DATEDIFF"),
                                           QStringLiteral("DATEDIFF_BIG"), QStringLiteral("DATEPART"),
                                           QStringLiteral("DATENAME"), QStringLiteral("DATETRUNC"),
                                           QStringLiteral("DATE_BUCKET")};
        for (qsizetype j = item.first; j < item.second;) {
            if (const qsizetype n = GroupedAt(j, item.second)) {
                j += n;
                continue;
            }
            const SqlToken& t = *m_code.at(j);
            if (IsSymbol(j, u'(') && IsWordAt(j + 1, u"SELECT")) {
                j = Close(j) + 1; // a subquery: read as a query of its own
                continue;
            }
            if (t.kind != SqlTokenKind::Word && t.kind != SqlTokenKind::QuotedName) {
                ++j;
                continue;
            }
            const QString word = Normal(j);
            if (t.kind == SqlTokenKind::Word && IsSymbol(j + 1, u'(')) {
                const qsizetype close = Close(j + 1);
                const qsizetype past = PastWindow(close);
                if (past != close + 1 || IsAggregate(word)) {
                    j = past; // an aggregate, or a window function: its arguments are no group's
                    continue;
                }
                j += 2;
                // The type of CONVERT, the date part of DATEADD ...: words, no columns.
                if ((typeFirst.contains(word) || partFirst.contains(word)) && IsName(j)) {
                    ++j;
                    if (IsSymbol(j, u'('))
                        j = Close(j) + 1;
                }
                continue;
            }
            if (t.kind == SqlTokenKind::Word &&
                (word.startsWith(u'@') || IsKeyWord(word) || TextPrefix(j) || word.at(0).isDigit())) {
                ++j;
                continue;
            }
            if (IsWordAt(j - 1, u"AS") || IsWordAt(j - 1, u"COLLATE")) {
                // CAST(a AS varchar(10)), a COLLATE name: a type or a collation
                ++j;
                if (IsSymbol(j, u'('))
                    j = Close(j) + 1;
                continue;
            }
            const auto [column, after] = ColumnAt(j);
            if (IsSymbol(after, u'(')) {
                j = after; // dbo.f(a): a function of the database, its arguments read on
                continue;
            }
            if (!IsGrouped(column))
                m_found.push_back(t.start);
            j = after;
        }
    }

    const QString& m_sql;
    const QList<const SqlToken*>& m_code;
    QList<qsizetype> m_close; // per '(' its ')'
    QList<QStringList> m_grouped;
    QList<Column> m_groupedColumns;
    QList<qsizetype> m_found;
};

QList<qsizetype> UngroupedColumns(const QString& sql, const QList<const SqlToken*>& code)
{
    return GroupingReader(sql, code).Ungrouped();
}

} // namespace

QList<DialectFault> ServerDialectFaults(const QString& sql)
{
    // Words SQL Server does not read at all, or reads as something else.
    static const QStringList words =
        QStringLiteral("LIMIT TRUE FALSE RETURNING GLOB REGEXP PRAGMA ATTACH AUTOINCREMENT SAVEPOINT CURRENT_DATE "
                       "CURRENT_TIME")
            .split(u' ');
    // SQLite's functions that the server lacks, or has with another meaning: the core, date and
    // time, aggregate, window, math and JSON functions of SQLite, less those the server has alike
    // (ABS, CHAR, COALESCE, CONCAT, IIF, NULLIF, REPLACE, ROUND, SIGN, SOUNDEX, UNICODE, UPPER,
    // LOWER, LTRIM, RTRIM, the aggregates COUNT, SUM, AVG, MIN, MAX and STRING_AGG, the ranking
    // and offset window functions, and the math functions ACOS to TAN that both spell alike).
    // TRIM only from the server's 2017 version on; FORMAT formats as printf does here and by
    // .NET patterns there; LOG is base 10 here and natural there, its base the other argument.
    static const QStringList functions = QStringLiteral(
        // core
        "IFNULL SUBSTR INSTR LENGTH TRIM typeof printf format changes last_insert_rowid total_changes hex unhex "
        "quote random randomblob zeroblob octet_length likelihood likely unlikely load_extension "
        "sqlite_compileoption_get sqlite_compileoption_used sqlite_offset sqlite_source_id sqlite_version subtype "
        // date and time
        "date time datetime julianday unixepoch strftime timediff "
        // aggregate and window
        "group_concat total nth_value "
        // math
        "acosh asinh atanh atan2 ceil cosh ln log log2 mod pow sinh tanh trunc "
        // JSON
        "json jsonb json_array jsonb_array json_array_insert jsonb_array_insert json_array_length "
        "json_error_position json_extract jsonb_extract json_insert jsonb_insert json_object jsonb_object "
        "json_patch jsonb_patch json_pretty json_remove jsonb_remove json_replace jsonb_replace json_set "
        "jsonb_set json_type json_valid json_quote json_group_array jsonb_group_array json_group_object "
        "jsonb_group_object json_each jsonb_each json_tree jsonb_tree")
                                                  .split(u' ');
    // Functions both have, with a number of arguments only SQLite takes: the server's range.
    static const struct
    {
        QStringView name;
        int least;
        int most;
        QString word;
    } arities[] = {{u"MAX", 1, 1, QStringLiteral("MAX(a, b)")},
                   {u"MIN", 1, 1, QStringLiteral("MIN(a, b)")},
                   {u"SUBSTRING", 3, 3, QStringLiteral("SUBSTRING(a, b)")},
                   {u"CHAR", 1, 1, QStringLiteral("CHAR(a, b)")},
                   {u"LTRIM", 1, 1, QStringLiteral("LTRIM(a, b)")},
                   {u"RTRIM", 1, 1, QStringLiteral("RTRIM(a, b)")},
                   {u"ROUND", 2, 3, QStringLiteral("ROUND(a)")}};
    // Two words that SQL Server reads otherwise, or not at all.
    static const QStringList pairs = QStringLiteral("INSERT OR,REPLACE INTO,ON CONFLICT,AS TEXT,ROLLBACK TO,"
                                                    "NULLS FIRST,NULLS LAST,COLLATE NOCASE,COLLATE BINARY,"
                                                    "COLLATE RTRIM,BEGIN IMMEDIATE,BEGIN DEFERRED,BEGIN EXCLUSIVE")
                                         .split(u',');
    const QList<SqlToken> tokens = TokenizeSql(sql);
    QList<const SqlToken*> code;
    for (const SqlToken& t : tokens) {
        if (t.IsCode())
            code.push_back(&t);
    }
    const auto isWord = [&](qsizetype k, QStringView word) {
        return k >= 0 && k < code.size() && IsWord(sql, *code.at(k), word);
    };
    const auto isSymbol = [&](qsizetype k, char16_t c) {
        return k >= 0 && k < code.size() && code.at(k)->kind == SqlTokenKind::Symbol && sql.at(code.at(k)->start) == c;
    };
    // Two signs written as one (||, ==): the second starts where the first ends.
    const auto isPair = [&](qsizetype k, char16_t c) {
        return isSymbol(k, c) && isSymbol(k + 1, c) && code.at(k + 1)->start == code.at(k)->end();
    };
    // The list's spelling of `word`, else null.
    const auto named = [](const QStringList& list, QStringView word) -> const QString* {
        const auto it = std::find_if(
            list.begin(), list.end(), [&](const QString& w) { return w.compare(word, Qt::CaseInsensitive) == 0; });
        return it == list.end() ? nullptr : &*it;
    };
    // The pair of words that starts at the k-th token, else null.
    const auto pairAt = [&](qsizetype k) -> const QString* {
        const auto it = std::find_if(pairs.begin(), pairs.end(), [&](const QString& p) {
            const qsizetype blank = p.indexOf(u' ');
            return isWord(k, QStringView(p).left(blank)) && isWord(k + 1, QStringView(p).mid(blank + 1));
        });
        return it == pairs.end() ? nullptr : &*it;
    };
    // The k-th token starts a statement.
    const auto opens = [&](qsizetype k) { return k == 0 || isSymbol(k - 1, u';'); };
    // The k-th token names a type: CAST(a AS time(0)), CONVERT(time(0), a).
    const auto typePlace = [&](qsizetype k) {
        return isWord(k - 1, u"AS") ||
               (isSymbol(k - 1, u'(') && (isWord(k - 2, u"CONVERT") || isWord(k - 2, u"TRY_CONVERT")));
    };
    // The number of arguments in a function's parentheses from the '(' at k.
    const auto argumentsOf = [&](qsizetype k) {
        int depth = 0;
        int arguments = 1;
        for (qsizetype j = k; j < code.size(); ++j) {
            if (isSymbol(j, u'('))
                ++depth;
            else if (isSymbol(j, u')') && --depth == 0)
                return j == k + 1 ? 0 : arguments;
            else if (depth == 1 && isSymbol(j, u','))
                ++arguments;
        }
        return arguments;
    };
    // The k-th token stands where a value goes: after a comparison, LIKE, THEN or ELSE, or in
    // the list of an IN or of VALUES.
    QList<bool> valueLists; // per open '(': whether it holds values
    const auto valuePlace = [&](qsizetype k) {
        if (k == 0)
            return false;
        const SqlToken& before = *code.at(k - 1);
        if (before.kind == SqlTokenKind::Symbol)
            return QStringView(u"=<>").contains(sql.at(before.start)) ||
                   ((isSymbol(k - 1, u'(') || isSymbol(k - 1, u',')) && !valueLists.isEmpty() && valueLists.last());
        return isWord(k - 1, u"LIKE") || isWord(k - 1, u"THEN") || isWord(k - 1, u"ELSE");
    };

    QList<DialectFault> faults;
    for (qsizetype k = 0; k < code.size(); ++k) {
        const SqlToken& t = *code.at(k);
        const auto fault = [&](const QString& word) { faults.push_back({word, t.start}); };
        if (isSymbol(k, u'(')) {
            valueLists.push_back((isWord(k - 1, u"IN") || isWord(k - 1, u"VALUES")) && !isWord(k + 1, u"SELECT"));
        } else if (isSymbol(k, u')') && !valueLists.isEmpty()) {
            valueLists.pop_back();
        } else if (t.kind == SqlTokenKind::QuotedName && sql.at(t.start) == u'"' && valuePlace(k)) {
            // The server reads "NPO" as a column's name; SQLite takes it for a text when no column has that name.
            fault(QStringLiteral("\"text\""));
            continue;
        }
        if (isPair(k, u'|')) {
            fault(QStringLiteral("||"));
            ++k;
            continue;
        }
        if (isPair(k, u'=')) {
            fault(QStringLiteral("=="));
            ++k;
            continue;
        }
        if (isSymbol(k, u'-') && isSymbol(k + 1, u'>') && code.at(k + 1)->start == t.end()) {
            // SQLite's JSON operators -> and ->>.
            fault(QStringLiteral("->"));
            ++k;
            continue;
        }
        if (t.kind != SqlTokenKind::Word)
            continue;
        const QStringView word = TokenText(sql, t);
        if (const QString* w = named(words, word)) {
            fault(*w);
        } else if (isWord(k, u"OFFSET")) {
            bool fetch = false;
            for (qsizetype j = k + 1; j < code.size() && !fetch && !isSymbol(j, u';'); ++j)
                fetch = isWord(j, u"FETCH");
            if (!fetch)
                fault(QStringLiteral("OFFSET"));
        } else if (const QString* p = pairAt(k)) {
            fault(*p);
        } else if (isWord(k, u"TOP") && isSymbol(k + 1, u'?')) {
            fault(QStringLiteral("TOP ?"));
        } else if (isWord(k, u"TOP") && (isWord(k + 2, u"DISTINCT") || isWord(k + 4, u"DISTINCT")) &&
                   (code.at(k + 1)->kind == SqlTokenKind::Number ||
                    (isSymbol(k + 1, u'(') && isSymbol(k + 3, u')')))) {
            // The server takes DISTINCT before TOP only.
            fault(QStringLiteral("TOP n DISTINCT"));
        } else if (isWord(k, u"ROWID") || isWord(k, u"_ROWID_")) {
            fault(QStringLiteral("rowid"));
        } else if (isWord(k, u"NOT") && isWord(k + 1, u"INDEXED")) {
            fault(QStringLiteral("NOT INDEXED"));
        } else if (isWord(k, u"INDEXED") && isWord(k + 1, u"BY")) {
            fault(QStringLiteral("INDEXED BY"));
        } else if (isWord(k, u"IS")) {
            const qsizetype value = isWord(k + 1, u"NOT") ? k + 2 : k + 1;
            if (isSymbol(value, u'?'))
                fault(QStringLiteral("IS ?"));
            else if (!isWord(value, u"NULL"))
                fault(QStringLiteral("IS value"));
        } else if (isWord(k, u"IF") && isWord(k + 1, u"NOT") && isWord(k + 2, u"EXISTS") &&
                   (isWord(k - 1, u"TABLE") || isWord(k - 1, u"INDEX") || isWord(k - 1, u"VIEW") ||
                    isWord(k - 1, u"TRIGGER"))) {
            fault(QStringLiteral("IF NOT EXISTS"));
        } else if (isWord(k, u"RELEASE") && opens(k)) {
            fault(QStringLiteral("RELEASE"));
        } else if (!isSymbol(k + 1, u'(') || isSymbol(k - 1, u'.') || typePlace(k)) {
            continue; // no call of the server's own functions: a name, a column of that name, or a type
        } else if (const auto a = std::find_if(std::begin(arities), std::end(arities),
                                               [&](const auto& e) { return isWord(k, e.name); });
                   a != std::end(arities)) {
            const int given = argumentsOf(k + 1);
            if (given < a->least || given > a->most)
                fault(a->word);
        } else if (const QString* f = named(functions, word)) {
            fault(*f);
        }
    }
    for (const qsizetype at : UngroupedColumns(sql, code))
        faults.push_back({QStringLiteral("ungrouped column"), at});
    std::stable_sort(faults.begin(), faults.end(), [](const DialectFault& a, const DialectFault& b) { return a.at < b.at; });
    return faults;
}

QStringList SessionSettingsLeftChanged(const QString& sql)
{
    // Settings turned ON or OFF, and whether the program works with each one on.
    static const QHash<QString, bool> switched{
        {QStringLiteral("NOCOUNT"), false},
        {QStringLiteral("XACT_ABORT"), false},
        {QStringLiteral("ANSI_NULLS"), true},
        {QStringLiteral("ANSI_PADDING"), true},
        {QStringLiteral("ANSI_WARNINGS"), true},
        {QStringLiteral("ANSI_NULL_DFLT_ON"), true},
        {QStringLiteral("ANSI_NULL_DFLT_OFF"), false},
        {QStringLiteral("ANSI_DEFAULTS"), false},
        {QStringLiteral("QUOTED_IDENTIFIER"), true},
        {QStringLiteral("CONCAT_NULL_YIELDS_NULL"), true},
        {QStringLiteral("ARITHABORT"), false},
        {QStringLiteral("ARITHIGNORE"), false},
        {QStringLiteral("NUMERIC_ROUNDABORT"), false},
        {QStringLiteral("IMPLICIT_TRANSACTIONS"), false},
        {QStringLiteral("CURSOR_CLOSE_ON_COMMIT"), false},
        {QStringLiteral("REMOTE_PROC_TRANSACTIONS"), false},
        {QStringLiteral("FMTONLY"), false},
        {QStringLiteral("NOEXEC"), false},
        {QStringLiteral("PARSEONLY"), false},
        {QStringLiteral("FORCEPLAN"), false},
        {QStringLiteral("NO_BROWSETABLE"), false},
        {QStringLiteral("SHOWPLAN_ALL"), false},
        {QStringLiteral("SHOWPLAN_TEXT"), false},
        {QStringLiteral("SHOWPLAN_XML"), false},
        {QStringLiteral("STATISTICS"), false},      // STATISTICS IO, TIME ... ON
        {QStringLiteral("IDENTITY_INSERT"), false}, // IDENTITY_INSERT table ON
        {QStringLiteral("OFFSETS"), false}};        // OFFSETS SELECT, FROM ... ON
    // Settings given a value, and the value the program works under (empty: none known, so any
    // value set is a change).
    static const QHash<QString, QString> valued{{QStringLiteral("ROWCOUNT"), QStringLiteral("0")},
                                                {QStringLiteral("LOCK_TIMEOUT"), QStringLiteral("-1")},
                                                {QStringLiteral("DEADLOCK_PRIORITY"), QStringLiteral("NORMAL")},
                                                {QStringLiteral("TRANSACTION"), QStringLiteral("READ COMMITTED")},
                                                {QStringLiteral("TEXTSIZE"), QString()},
                                                {QStringLiteral("DATEFORMAT"), QString()},
                                                {QStringLiteral("DATEFIRST"), QString()},
                                                {QStringLiteral("LANGUAGE"), QString()},
                                                {QStringLiteral("CONTEXT_INFO"), QString()},
                                                {QStringLiteral("QUERY_GOVERNOR_COST_LIMIT"), QString()}};

    const QList<SqlToken> tokens = TokenizeSql(sql);
    QList<const SqlToken*> code;
    for (const SqlToken& t : tokens) {
        if (t.IsCode())
            code.push_back(&t);
    }
    const auto text = [&](qsizetype k) {
        return k >= 0 && k < code.size() ? TokenText(sql, *code.at(k)).toString() : QString();
    };
    const auto word = [&](qsizetype k) {
        return k >= 0 && k < code.size() && code.at(k)->kind == SqlTokenKind::Word ? text(k).toUpper() : QString();
    };
    const auto isSymbol = [&](qsizetype k, char16_t c) {
        return k >= 0 && k < code.size() && code.at(k)->kind == SqlTokenKind::Symbol && sql.at(code.at(k)->start) == c;
    };
    const auto isOnOff = [&](qsizetype k) { return word(k) == u"ON" || word(k) == u"OFF"; };

    QStringList order;              // each setting once, as first set
    QHash<QString, QString> last;   // setting -> the value its last SET gave
    QHash<QString, QString> normal; // setting -> the value the program works under
    const auto set = [&](const QString& name, const QString& value, const QString& usual) {
        if (!last.contains(name))
            order << name;
        last.insert(name, value);
        normal.insert(name, usual);
    };

    for (qsizetype k = 0; k < code.size(); ++k) {
        if (word(k) != u"SET")
            continue;
        const QString name = word(k + 1);
        // SET @variable = ..., and an UPDATE's SET column = ..., set no session.
        if (name.isEmpty() || isSymbol(k + 2, u'='))
            continue;
        if (switched.contains(name)) {
            // One or more settings, then ON or OFF: SET ANSI_NULLS, QUOTED_IDENTIFIER ON.
            QStringList names;
            qsizetype j = k + 1;
            while (j < code.size() && !isOnOff(j)) {
                const QString w = word(j);
                if (w == u"IDENTITY_INSERT") {
                    QString table;
                    for (++j; j < code.size() && !isOnOff(j); ++j)
                        table += text(j);
                    names << w + u' ' + table.toUpper();
                    break;
                }
                if (w == u"STATISTICS") {
                    for (++j; j < code.size() && !isOnOff(j); ++j) {
                        if (!word(j).isEmpty())
                            names << w + u' ' + word(j);
                    }
                    break;
                }
                if (w == u"OFFSETS") {
                    while (j < code.size() && !isOnOff(j))
                        ++j;
                    names << w;
                    break;
                }
                if (!switched.contains(w))
                    break;
                names << w;
                ++j;
                if (isSymbol(j, u','))
                    ++j;
            }
            if (!isOnOff(j))
                continue;
            for (const QString& n : names)
                set(n, word(j), switched.value(n.section(u' ', 0, 0)) ? QStringLiteral("ON") : QStringLiteral("OFF"));
            k = j;
        } else if (valued.contains(name)) {
            if (name == u"TRANSACTION") {
                // SET TRANSACTION ISOLATION LEVEL READ COMMITTED | SNAPSHOT | ...
                if (word(k + 2) != u"ISOLATION" || word(k + 3) != u"LEVEL")
                    continue;
                QString level = word(k + 4);
                if (level == u"READ" || level == u"REPEATABLE")
                    level += u' ' + word(k + 5);
                set(QStringLiteral("TRANSACTION ISOLATION LEVEL"), level, valued.value(name));
                continue;
            }
            // The value: a word, a number, a text, a @variable, or a negative number.
            const QString value = isSymbol(k + 2, u'-') ? u'-' + text(k + 3) : text(k + 2).toUpper();
            set(name, value, valued.value(name));
        }
    }

    QStringList changed;
    for (const QString& name : order) {
        const QString usual = normal.value(name);
        if (usual.isEmpty() || last.value(name) != usual)
            changed << name;
    }
    return changed;
}

namespace {

DialectRefusal& Gate()
{
    static DialectRefusal refused;
    return refused;
}

thread_local int t_embeddedOnly = 0;

} // namespace

void SetServerDialectGate(DialectRefusal refused)
{
    Gate() = std::move(refused);
}

void CheckServerDialect(const QString& sql)
{
    if (!Gate() || t_embeddedOnly > 0)
        return;
    static QMutex guard;
    static QHash<QString, QList<DialectFault>> read;
    QList<DialectFault> faults;
    {
        const QMutexLocker lock(&guard);
        if (const auto it = read.constFind(sql); it != read.constEnd()) {
            faults = it.value();
        } else {
            if (read.size() > 8192)
                read.clear();
            faults = read.insert(sql, ServerDialectFaults(sql)).value();
        }
    }
    if (!faults.isEmpty())
        Gate()(sql, faults);
}

EmbeddedOnly::EmbeddedOnly()
{
    ++t_embeddedOnly;
}

EmbeddedOnly::~EmbeddedOnly()
{
    --t_embeddedOnly;
}

} // namespace db
