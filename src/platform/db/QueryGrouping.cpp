#include "db/QueryGrouping.h"

#include <QSet>
#include <QStringList>

#include <algorithm>

namespace db {

namespace {

// The columns of a grouped query's select list that are neither grouped nor inside an aggregate
// (a query with an aggregate and no GROUP BY is one group): the server refuses such a statement
// (error 8120), SQLite runs it and gives one record's value for the whole group. Read
// conservatively: a query it cannot read through (GROUP BY ROLLUP, CUBE,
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

    SelectListFaults Read()
    {
        for (qsizetype k = 0; k < m_code.size(); ++k) {
            if (IsWordAt(k, u"SELECT"))
                ReadQuery(k);
        }
        return {m_ungrouped, m_besideAggregate, m_comparisons};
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
        // A SELECT without FROM ends its list at a WHERE (SELECT 1 WHERE ...).
        const QList<Range> items = SelectList(select, from == end ? Find(select + 1, end, u"WHERE") : from);
        for (const Range& item : items)
            FindComparisons(item);
        if (from == end)
            return;
        const qsizetype group = Find(from, end, u"GROUP", u"BY");
        m_grouped.clear();
        m_groupedColumns.clear();
        m_found = group == end ? &m_besideAggregate : &m_ungrouped;
        if (group == end) {
            // No GROUP BY: an aggregate makes the whole result one group, and a plain column
            // beside it is no group's (the server refuses it; SQLite gives one record's value).
            if (std::none_of(items.begin(), items.end(), [&](const Range& item) { return HasAggregate(item); }))
                return;
        } else {
            if (Find(group + 2, end, u"WITH") != end || IsWordAt(group + 2, u"ALL") ||
                IsWordAt(group + 2, u"ROLLUP") || IsWordAt(group + 2, u"CUBE") || IsWordAt(group + 2, u"GROUPING"))
                return; // WITH ROLLUP, GROUP BY ALL, ROLLUP (...), CUBE (...), GROUPING SETS (...)
            const qsizetype groupEnd =
                std::min(Find(group + 2, end, u"HAVING"), Find(group + 2, end, u"ORDER", u"BY"));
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
        }
        for (const Range& item : items) {
            if (IsSymbol(item.second - 1, u'*'))
                return; // * and t.*: not read
        }
        for (const Range& item : items)
            ReadItem(item);
    }

    // The items of the select list of the SELECT at k, which runs to `from` (or to the query's
    // end), each without its alias or its "name =": past DISTINCT or ALL and TOP n [PERCENT]
    // [WITH TIES], up to an INTO.
    QList<Range> SelectList(qsizetype select, qsizetype from) const
    {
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
        QList<Range> items = Items(first, std::min(from, Find(first, from, u"INTO")));
        for (Range& item : items) {
            // name = expression, @variable = expression
            if (IsName(item.first) && IsSymbol(item.first + 1, u'=') && !IsSymbol(item.first + 2, u'='))
                item.first += 2;
            // expression AS alias, expression alias
            if (item.second - item.first >= 3 && IsWordAt(item.second - 2, u"AS"))
                item.second -= 2;
            else if (item.second - item.first >= 2 && EndsOperand(item.second - 2) &&
                     (IsName(item.second - 1) || m_code.at(item.second - 1)->kind == SqlTokenKind::Text) &&
                     !IsWordAt(item.second - 1, u"END") && !IsSymbol(item.second - 2, u'.') &&
                     !TextPrefix(item.second - 2))
                item.second -= 1;
        }
        return items;
    }

    // An aggregate (not a window function) among the item's own calls, its arguments' calls
    // included; a subquery's are its own.
    bool HasAggregate(const Range& item) const
    {
        for (qsizetype j = item.first; j < item.second; ++j) {
            if (IsSymbol(j, u'(') && IsWordAt(j + 1, u"SELECT")) {
                j = Close(j);
                continue;
            }
            if (m_code.at(j)->kind == SqlTokenKind::Word && IsSymbol(j + 1, u'(') && !IsSymbol(j - 1, u'.') &&
                IsAggregate(Normal(j)) && PastWindow(Close(j + 1)) == Close(j + 1) + 1)
                return true;
        }
        return false;
    }

    // A comparison whose value the item selects (a = b, a > 1): the server has no truth value
    // to select, SQLite gives 1 or 0. Those of a CASE's WHEN, of IIF's test and of a subquery are
    // conditions.
    void FindComparisons(const Range& item)
    {
        int whens = 0; // WHEN ... THEN open at this level
        for (qsizetype j = item.first; j < item.second; ++j) {
            if (IsSymbol(j, u'(')) {
                const qsizetype close = Close(j);
                if (IsWordAt(j + 1, u"SELECT") || IsWordAt(j - 1, u"EXISTS")) {
                    j = close;
                } else if (IsWordAt(j - 1, u"IIF")) {
                    // IIF(test, a, b): the test is a condition, the values are read.
                    const QList<Range> arguments = Items(j + 1, close);
                    for (qsizetype a = 1; a < arguments.size(); ++a)
                        FindComparisons(arguments.at(a));
                    j = close;
                }
                continue;
            }
            if (IsWordAt(j, u"WHEN")) {
                ++whens;
            } else if (IsWordAt(j, u"THEN")) {
                --whens;
            } else if (IsSymbol(j, u'-') && IsSymbol(j + 1, u'>') && m_code.at(j + 1)->start == m_code.at(j)->end()) {
                // SQLite's -> and ->>: no comparison (the dialect's words name them)
                j += IsSymbol(j + 2, u'>') && m_code.at(j + 2)->start == m_code.at(j + 1)->end() ? 2 : 1;
            } else if (whens == 0 && m_code.at(j)->kind == SqlTokenKind::Symbol &&
                       QStringView(u"<>=!").contains(m_sql.at(m_code.at(j)->start))) {
                m_comparisons.push_back(m_code.at(j)->start);
                // <=, >=, <>, != are one comparison
                if (j + 1 < item.second && m_code.at(j + 1)->kind == SqlTokenKind::Symbol &&
                    QStringView(u"<>=").contains(m_sql.at(m_code.at(j + 1)->start)))
                    ++j;
            }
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
                m_found->push_back(t.start);
            j = after;
        }
    }

    const QString& m_sql;
    const QList<const SqlToken*>& m_code;
    QList<qsizetype> m_close; // per '(' its ')'
    QList<QStringList> m_grouped;
    QList<Column> m_groupedColumns;
    QList<qsizetype> m_ungrouped;
    QList<qsizetype> m_besideAggregate;
    QList<qsizetype>* m_found = &m_ungrouped; // the list of the query read
    QList<qsizetype> m_comparisons;
};

} // namespace

SelectListFaults ReadSelectLists(const QString& sql, const QList<const SqlToken*>& code)
{
    return GroupingReader(sql, code).Read();
}

} // namespace db
