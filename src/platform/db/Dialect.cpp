#include "db/Dialect.h"

#include "db/DbError.h"
#include "db/SqlTokens.h"

#include <QHash>
#include <QMutex>
#include <QRegularExpression>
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

QList<DialectFault> ServerDialectFaults(const QString& sql)
{
    // Words SQL Server does not read at all, or reads as something else.
    static const QStringList words =
        QStringLiteral("LIMIT TRUE FALSE RETURNING GLOB REGEXP PRAGMA ATTACH AUTOINCREMENT SAVEPOINT CURRENT_DATE "
                       "CURRENT_TIME")
            .split(u' ');
    // SQLite's functions; the server has none of them (TRIM only from its 2017 version on).
    static const QStringList functions{QStringLiteral("IFNULL"),
                                       QStringLiteral("SUBSTR"),
                                       QStringLiteral("INSTR"),
                                       QStringLiteral("LENGTH"),
                                       QStringLiteral("TRIM"),
                                       QStringLiteral("datetime"),
                                       QStringLiteral("date"),
                                       QStringLiteral("strftime"),
                                       QStringLiteral("julianday"),
                                       QStringLiteral("typeof"),
                                       QStringLiteral("printf"),
                                       QStringLiteral("group_concat"),
                                       QStringLiteral("last_insert_rowid"),
                                       QStringLiteral("changes")};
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
        } else if (isWord(k, u"SUBSTRING") && isSymbol(k + 1, u'(') && !isSymbol(k - 1, u'.') &&
                   argumentsOf(k + 1) == 2) {
            // The server's SUBSTRING takes a length always.
            fault(QStringLiteral("SUBSTRING(a, b)"));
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
        } else if ((isWord(k, u"MAX") || isWord(k, u"MIN")) && isSymbol(k + 1, u'(') && !isSymbol(k - 1, u'.') &&
                   argumentsOf(k + 1) > 1) {
            fault(word.toString().toUpper() + QStringLiteral("(a, b)"));
        } else if (const QString* f = named(functions, word); f && isSymbol(k + 1, u'(') && !isSymbol(k - 1, u'.')) {
            fault(*f);
        }
    }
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
