#include "db/ServerDialect.h"

#include "db/QueryGrouping.h"
#include "db/SqlTokens.h"
#include "db/TsqlGrammar.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <functional>

namespace db {

namespace {

// Where a condition of `code` is a value alone (WHERE a AND b, WHERE 1, a join's ON a, a searched
// CASE's WHEN a, IF a): where each such predicate starts in the text. A condition is read from
// its word to the word that ends it (or the end of the text), cut at AND and OR (BETWEEN's own AND
// kept); a predicate in parentheses is read as a condition of its own.
QList<DialectFault> ValuesAsConditions(const QString& sql, const QList<const SqlToken*>& code)
{
    const auto isWord = [&](qsizetype k, QStringView word) {
        return k >= 0 && k < code.size() && IsWord(sql, *code.at(k), word);
    };
    const auto isSymbol = [&](qsizetype k, char16_t c) {
        return k >= 0 && k < code.size() && code.at(k)->kind == SqlTokenKind::Symbol && sql.at(code.at(k)->start) == c;
    };
    const auto isAny = [&](qsizetype k, const QStringList& words) {
        return k >= 0 && k < code.size() && code.at(k)->kind == SqlTokenKind::Word &&
               words.contains(TokenText(sql, *code.at(k)).toString(), Qt::CaseInsensitive);
    };
    // The ')' that closes the '(' at k, else -1.
    QList<qsizetype> closing(code.size(), -1);
    {
        QList<qsizetype> open;
        for (qsizetype k = 0; k < code.size(); ++k) {
            if (isSymbol(k, u'('))
                open.push_back(k);
            else if (isSymbol(k, u')') && !open.isEmpty())
                closing[open.takeLast()] = k;
        }
    }
    // The END of the CASE at k, else -1 (BEGIN ... END blocks are told apart).
    QList<qsizetype> caseEnd(code.size(), -1);
    {
        QList<qsizetype> open; // CASE and BEGIN, by where they stand
        for (qsizetype k = 0; k < code.size(); ++k) {
            if (isWord(k, u"CASE") || (isWord(k, u"BEGIN") && !isWord(k + 1, u"TRAN") && !isWord(k + 1, u"TRANSACTION")))
                open.push_back(k);
            else if (isWord(k, u"END") && !open.isEmpty())
                caseEnd[open.takeLast()] = k;
        }
        for (qsizetype k = 0; k < code.size(); ++k) {
            if (!isWord(k, u"CASE"))
                caseEnd[k] = -1;
        }
    }
    // Past a parenthesis or a CASE that closes before `to`: the token where it closes, else k.
    const auto pastGroup = [&](qsizetype k, qsizetype to) {
        if (isSymbol(k, u'(') && closing.at(k) > 0 && closing.at(k) < to)
            return closing.at(k);
        if (caseEnd.at(k) > 0 && caseEnd.at(k) < to)
            return caseEnd.at(k);
        return k;
    };
    // The words that end a condition (a function of that name excepted: LEFT(a, 2)).
    static const QStringList ends = QStringLiteral(
        "GROUP ORDER HAVING UNION EXCEPT INTERSECT WHERE JOIN INNER LEFT RIGHT FULL CROSS OUTER SELECT INSERT UPDATE "
        "DELETE SET EXEC EXECUTE BEGIN END RETURN DECLARE IF ELSE WHILE OPTION FOR THEN WHEN FROM INTO VALUES")
                                        .split(u' ');
    // The tests that make a predicate of a value: a comparison, IS, LIKE, IN, BETWEEN, EXISTS, and
    // the server's own predicates of a function's form.
    static const QStringList tests = QString::fromLatin1(kConditionTests).split(u' ');
    QList<DialectFault> found;
    std::function<void(qsizetype, qsizetype)> condition = [&](qsizetype from, qsizetype to) {
        qsizetype start = from;
        bool between = false;
        for (qsizetype k = from; k <= to; ++k) {
            if (k < to) {
                if (const qsizetype past = pastGroup(k, to); past != k) {
                    k = past;
                    continue;
                }
                if (isWord(k, u"BETWEEN")) {
                    between = true;
                    continue;
                }
                if (isWord(k, u"AND") && between) {
                    between = false;
                    continue;
                }
                if (!isWord(k, u"AND") && !isWord(k, u"OR"))
                    continue;
            }
            // The predicate [start, k).
            qsizetype p = start;
            start = k + 1;
            while (p < k && isWord(p, u"NOT"))
                ++p;
            if (p >= k)
                continue;
            if (isSymbol(p, u'(') && closing.at(p) == k - 1 && !isWord(p + 1, u"SELECT")) {
                condition(p + 1, k - 1);
                continue;
            }
            bool tested = false;
            for (qsizetype j = p; j < k && !tested; ++j) {
                if (const qsizetype past = pastGroup(j, k); past != j)
                    j = past;
                else
                    tested = isSymbol(j, u'=') || isSymbol(j, u'<') || isSymbol(j, u'>') || isSymbol(j, u'!') ||
                             isAny(j, tests);
            }
            if (!tested)
                found.push_back({QStringLiteral("value as a condition"), code.at(p)->start, k == code.size()});
        }
    };
    // Whether the WHEN at k belongs to a searched CASE (CASE WHEN a ...), not to CASE x WHEN 1.
    const auto searched = [&](qsizetype k) {
        int depth = 0;
        int nested = 0;
        for (qsizetype j = k - 1; j >= 0; --j) {
            if (isSymbol(j, u')'))
                ++depth;
            else if (isSymbol(j, u'('))
                --depth;
            if (depth < 0)
                return false;
            if (depth > 0)
                continue;
            if (isWord(j, u"END"))
                ++nested;
            else if (isWord(j, u"CASE") && nested-- == 0)
                return isWord(j + 1, u"WHEN") && j + 1 == k;
        }
        return false;
    };
    // Whether the ON at k is a join's (or a MERGE's): a JOIN before it in its query. Elsewhere ON
    // names a table (CREATE INDEX i ON t) or a setting's value (SET NOCOUNT ON).
    const auto joins = [&](qsizetype k) {
        int depth = 0;
        for (qsizetype j = k - 1; j >= 0 && !isSymbol(j, u';'); --j) {
            if (isSymbol(j, u')'))
                ++depth;
            else if (isSymbol(j, u'(') && --depth < 0)
                return false;
            else if (depth == 0 && (isWord(j, u"JOIN") || isWord(j, u"MERGE")))
                return true;
            else if (depth == 0 && isWord(j, u"SELECT"))
                return false;
        }
        return false;
    };
    for (qsizetype k = 0; k < code.size(); ++k) {
        const bool opens = isWord(k, u"WHERE") || isWord(k, u"HAVING") || isWord(k, u"IF") || isWord(k, u"WHILE") ||
                           (isWord(k, u"ON") && joins(k)) || (isWord(k, u"WHEN") && searched(k));
        if (!opens)
            continue;
        qsizetype end = k + 1;
        while (end < code.size() && !isSymbol(end, u')') && !isSymbol(end, u';') &&
               !(isAny(end, ends) && !isSymbol(end + 1, u'('))) {
            if (const qsizetype past = pastGroup(end, code.size()); past != end)
                end = past;
            else if (isSymbol(end, u'(') || isWord(end, u"CASE"))
                break; // not closed in the text
            ++end;
        }
        condition(k + 1, end);
    }
    return found;
}

} // namespace

QList<DialectFault> ServerDialectFaults(const QString& sql, StatementText text)
{
    QList<DialectFault> faults = SqliteDialectFaults(sql);
    // What the words refuse the grammar would only refuse again, at the same place or after it. A
    // piece's fault that may be mended in another piece (cut short, a GROUP BY elsewhere) is no
    // refusal yet.
    const bool refused = std::any_of(faults.begin(), faults.end(), [&](const DialectFault& f) {
        return text == StatementText::Sent ||
               (!f.cutShort && f.word != QLatin1String("column beside an aggregate"));
    });
    if (!refused) {
        faults += GrammarFaults(sql, text);
        std::stable_sort(faults.begin(), faults.end(), [](const DialectFault& a, const DialectFault& b) { return a.at < b.at; });
    }
    return faults;
}

QList<DialectFault> SqliteDialectFaults(const QString& sql)
{
    // Words SQL Server does not read at all, or reads as something else.
    static const QStringList words = QString::fromLatin1(kSqliteWords).split(u' ');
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
    static const QStringList pairs = QString::fromLatin1(kSqlitePairs).split(u',');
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
    // The '(' at k opens a function's arguments: a name before it that is no key word, no type's
    // and no table's (INSERT INTO t (a, b), CREATE TABLE t (...)).
    const auto callAt = [&](qsizetype k) {
        if (k == 0 || code.at(k - 1)->kind != SqlTokenKind::Word || typePlace(k - 1))
            return false;
        static const QStringList notCalls = QString::fromLatin1(kNoFunctionBefore).split(u' ');
        if (named(notCalls, TokenText(sql, *code.at(k - 1))))
            return false;
        qsizetype first = k - 1; // the first part of a dotted name
        while (isSymbol(first - 1, u'.')) {
            qsizetype j = first - 1;
            while (isSymbol(j - 1, u'.'))
                --j;
            if (j - 1 < 0 || (code.at(j - 1)->kind != SqlTokenKind::Word && code.at(j - 1)->kind != SqlTokenKind::QuotedName))
                break;
            first = j - 1;
        }
        return !isWord(first - 1, u"INTO") && !isWord(first - 1, u"TABLE") && !isWord(first - 1, u"VIEW") &&
               !isWord(first - 1, u"INDEX") && !isWord(first - 1, u"ON") && !isWord(first - 1, u"REFERENCES") &&
               !isWord(first - 1, u"UPDATE") && !isWord(first - 1, u"INSERT") && !isWord(first - 1, u"MERGE");
    };
    // The k-th token stands where a value goes: after a comparison or an arithmetic sign, LIKE,
    // WHEN, THEN or ELSE, in the list of an IN or of VALUES, or among a function's arguments.
    QList<bool> valueLists; // per open '(': whether it holds values
    // Per open '(' (the statement's own first): whether a select list is being read there.
    QList<bool> selecting{false};
    static const QStringList selectEnds =
        QStringLiteral("FROM INTO WHERE GROUP ORDER HAVING UNION EXCEPT INTERSECT FOR OPTION").split(u' ');
    // The k-th token is an item of a select list, not its name (SELECT "a" = b).
    const auto selected = [&](qsizetype k) {
        return selecting.last() && !isSymbol(k + 1, u'=') &&
               (isWord(k - 1, u"SELECT") || isWord(k - 1, u"DISTINCT") || isWord(k - 1, u"ALL") || isSymbol(k - 1, u','));
    };
    const auto valuePlace = [&](qsizetype k) {
        if (k == 0)
            return false;
        const SqlToken& before = *code.at(k - 1);
        if (before.kind == SqlTokenKind::Symbol)
            return QStringView(u"=<>+-*/%").contains(sql.at(before.start)) ||
                   ((isSymbol(k - 1, u'(') || isSymbol(k - 1, u',')) && !valueLists.isEmpty() && valueLists.last());
        return isWord(k - 1, u"LIKE") || isWord(k - 1, u"WHEN") || isWord(k - 1, u"THEN") || isWord(k - 1, u"ELSE");
    };
    // The k-th token ends an operand: NOT NULL after it is SQLite's postfix test.
    const auto endsOperand = [&](qsizetype k) {
        if (k < 0)
            return false;
        const SqlToken& before = *code.at(k);
        if (before.kind == SqlTokenKind::Word) {
            static const QStringList keyWords = QString::fromLatin1(kOperandEndingWords).split(u' ');
            return !named(keyWords, TokenText(sql, before));
        }
        return before.kind == SqlTokenKind::QuotedName || before.kind == SqlTokenKind::Number ||
               before.kind == SqlTokenKind::Text || isSymbol(k, u')');
    };
    // A batch that defines a table (CREATE TABLE, ALTER TABLE, DECLARE @t TABLE) says NOT NULL of
    // its columns; one with a MERGE has USING (...).
    const auto batchHas = [&](QStringView word) {
        return std::any_of(code.begin(), code.end(), [&](const SqlToken* t) { return IsWord(sql, *t, word); });
    };
    const bool definesTables = batchHas(u"TABLE");
    const bool merges = batchHas(u"MERGE");

    // The variables the batch declares (DECLARE @a int, @b varchar(10)): a statement that does
    // not declare an @name sends SQLite's named parameter, which the server reads as a variable
    // never declared.
    QSet<QString> declared;
    {
        bool declaring = false;
        for (qsizetype k = 0; k < code.size(); ++k) {
            if (isWord(k, u"DECLARE") || isWord(k, u"PROCEDURE") || isWord(k, u"PROC") || isWord(k, u"FUNCTION"))
                declaring = true;
            else if (isSymbol(k, u';') || isWord(k, u"SELECT") || isWord(k, u"INSERT") || isWord(k, u"UPDATE") ||
                     isWord(k, u"DELETE") || isWord(k, u"SET") || isWord(k, u"EXEC") || isWord(k, u"BEGIN") ||
                     isWord(k, u"IF") || isWord(k, u"AS"))
                declaring = false;
            else if (declaring && code.at(k)->kind == SqlTokenKind::Word && sql.at(code.at(k)->start) == u'@')
                declared << TokenText(sql, *code.at(k)).toString().toUpper();
        }
    }
    // The k-th token stands in an EXEC's list of arguments (EXEC p @Code = 1: a parameter's name).
    const auto executes = [&](qsizetype k) {
        static const QStringList statements =
            QStringLiteral("SELECT INSERT UPDATE DELETE SET DECLARE IF WHILE BEGIN RETURN").split(u' ');
        for (qsizetype j = k - 1; j >= 0 && !isSymbol(j, u';'); --j) {
            if (isWord(j, u"EXEC") || isWord(j, u"EXECUTE"))
                return true;
            if (code.at(j)->kind == SqlTokenKind::Word && named(statements, TokenText(sql, *code.at(j))))
                return false;
        }
        return false;
    };

    QList<DialectFault> faults;
    for (qsizetype k = 0; k < code.size(); ++k) {
        const SqlToken& t = *code.at(k);
        const auto fault = [&](const QString& word) { faults.push_back({word, t.start}); };
        if (isWord(k, u"SELECT"))
            selecting.last() = true;
        else if (isSymbol(k, u';') || (t.kind == SqlTokenKind::Word && named(selectEnds, TokenText(sql, t))))
            selecting.last() = false;
        if (isSymbol(k, u'(')) {
            valueLists.push_back(((isWord(k - 1, u"IN") || isWord(k - 1, u"VALUES")) && !isWord(k + 1, u"SELECT")) ||
                                 callAt(k));
            selecting.push_back(false);
        } else if (isSymbol(k, u')') && !valueLists.isEmpty()) {
            valueLists.pop_back();
            if (selecting.size() > 1)
                selecting.pop_back();
        } else if (t.kind == SqlTokenKind::QuotedName && sql.at(t.start) == u'"' && (valuePlace(k) || selected(k))) {
            // The server reads "NPO" as a column's name; SQLite takes it for a text when no column has that name.
            fault(QStringLiteral("\"text\""));
            continue;
        } else if (t.kind == SqlTokenKind::Word && sql.at(t.start) == u'@' && !TokenText(sql, t).startsWith(u"@@") &&
                   !declared.contains(TokenText(sql, t).toString().toUpper()) && !(isSymbol(k + 1, u'=') && executes(k))) {
            fault(QStringLiteral("@name"));
            continue;
        } else if (isSymbol(k, u'+') && ((k > 0 && code.at(k - 1)->kind == SqlTokenKind::Text && k + 1 < code.size() &&
                                          code.at(k + 1)->kind == SqlTokenKind::Number) ||
                                         (k > 0 && code.at(k - 1)->kind == SqlTokenKind::Number && k + 1 < code.size() &&
                                          code.at(k + 1)->kind == SqlTokenKind::Text))) {
            // 'A' + 1: the server turns the text into a number (and fails on one that reads as none).
            fault(QStringLiteral("'text' + number"));
            continue;
        } else if (t.kind == SqlTokenKind::QuotedName && sql.at(t.start) == u'`') {
            fault(QStringLiteral("`name`"));
            continue;
        } else if (t.kind == SqlTokenKind::Text && k > 0 && code.at(k - 1)->end() == t.start &&
                   (isWord(k - 1, u"X"))) {
            // x'1F': a blob to SQLite, the column x followed by a text to the server.
            fault(QStringLiteral("x'..'"));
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
        } else if (isWord(k, u"NOTNULL") || (isWord(k, u"ISNULL") && !isSymbol(k + 1, u'('))) {
            // a NOTNULL, a ISNULL: SQLite's postfix tests
            fault(word.toString().toUpper());
        } else if (isWord(k, u"NOT") && isWord(k + 1, u"NULL") && !definesTables && endsOperand(k - 1)) {
            fault(QStringLiteral("NOT NULL"));
        } else if (isWord(k, u"USING") && isSymbol(k + 1, u'(') && !merges) {
            fault(QStringLiteral("USING ("));
        } else if (isWord(k, u"NATURAL") && (isWord(k + 1, u"JOIN") || isWord(k + 1, u"LEFT") ||
                                             isWord(k + 1, u"INNER") || isWord(k + 1, u"CROSS") ||
                                             isWord(k + 1, u"RIGHT") || isWord(k + 1, u"FULL"))) {
            fault(QStringLiteral("NATURAL JOIN"));
        } else if (isWord(k, u"IN") && isSymbol(k + 1, u'(') && isSymbol(k + 2, u')')) {
            fault(QStringLiteral("IN ()"));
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
        } else if (isWord(k, u"DOUBLE") && typePlace(k) && !isWord(k + 1, u"PRECISION")) {
            fault(QStringLiteral("DOUBLE"));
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
    faults += ValuesAsConditions(sql, code);
    const SelectListFaults lists = ReadSelectLists(sql, code);
    for (const qsizetype at : lists.ungrouped)
        faults.push_back({QStringLiteral("ungrouped column"), at});
    for (const qsizetype at : lists.besideAggregate)
        faults.push_back({QStringLiteral("column beside an aggregate"), at});
    for (const qsizetype at : lists.comparisons)
        faults.push_back({QStringLiteral("comparison as a value"), at});
    std::stable_sort(faults.begin(), faults.end(), [](const DialectFault& a, const DialectFault& b) { return a.at < b.at; });
    return faults;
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
