/*
 * Reads SQL against the part of SQL Server's grammar listed here and reports the first token that
 * does not fit, then the places where a text meets a number. GrammarFaults builds a Reader, which
 * turns the text into tokens and walks them by recursive descent with m_k as its cursor; a misfit
 * is thrown as a Refusal. The walk also collects operands, the pairs that meet and the scopes of
 * queries, and TypeOperands works out their kinds after it, since a select list is read before its
 * FROM. Column kinds come from a schema shared by the whole process: ColumnKindsOf reads it from
 * scripts and SetColumnKinds stores it, and until then columns have no known kind.
 */
#include "db/TsqlGrammar.h"

#include "db/SqlTokens.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace db {

namespace {

// ---------------------------------------------------------------------------------------------
// The forms the program writes. A function, type, date part or setting the program starts to use
// is added here, one line each; the grammar's statements and clauses are its code below.

// What a function gives.
enum class Gives : unsigned char
{
    Number,
    Text,
    Date,
    FirstKnown, // the kind of its first argument of a known kind (COALESCE, MAX ...)
    Cast        // the type it is cast to
};

// How a function takes its arguments.
enum class Takes : unsigned char
{
    Values,
    DatePart,  // a date part first: DATEADD(day, 1, d)
    Aggregate, // DISTINCT x, or * for COUNT
    Cast       // CAST(x AS type)
};

// `least` and `most` bound the arguments as Call counts them: a date part counts as one, so does
// the * of COUNT, and CAST(x AS type) is one in all.
struct ServerFunction
{
    const char* name;
    int least;
    int most;
    Gives gives;
    Takes takes = Takes::Values;
};

constexpr int kMany = 255;

// Names stand in upper case, because FunctionNamed compares them exactly with the upper-cased
// word. Call refuses a function that is not listed.
const ServerFunction kFunctions[] = {
    {"ABS", 1, 1, Gives::Number},
    {"CAST", 1, 1, Gives::Cast, Takes::Cast},
    {"CHARINDEX", 2, 3, Gives::Number},
    {"COALESCE", 2, kMany, Gives::FirstKnown},
    {"COUNT", 1, 1, Gives::Number, Takes::Aggregate},
    {"DATEADD", 3, 3, Gives::Date, Takes::DatePart},
    {"DATEDIFF", 3, 3, Gives::Number, Takes::DatePart},
    {"DATEPART", 2, 2, Gives::Number, Takes::DatePart},
    {"GETDATE", 0, 0, Gives::Date},
    {"HOST_NAME", 0, 0, Gives::Text},
    {"ISNULL", 2, 2, Gives::FirstKnown},
    {"LEFT", 2, 2, Gives::Text},
    {"LEN", 1, 1, Gives::Number},
    {"LTRIM", 1, 1, Gives::Text},
    {"MAX", 1, 1, Gives::FirstKnown, Takes::Aggregate},
    {"NULLIF", 2, 2, Gives::FirstKnown},
    {"RIGHT", 2, 2, Gives::Text},
    {"RTRIM", 1, 1, Gives::Text},
    {"SUM", 1, 1, Gives::Number, Takes::Aggregate},
};

// The types a value is cast to or a variable declared with; `length`: written with its length
// in parentheses (the server's default length cuts a text short where SQLite keeps it whole).
struct ServerType
{
    const char* name;
    bool length;
    ValueKind kind;
};

// Names in upper case, as TypeNamed compares exactly; Type refuses a type that is not listed.
const ServerType kTypes[] = {
    {"INT", false, ValueKind::Number},
    {"INTEGER", false, ValueKind::Number},
    {"NVARCHAR", true, ValueKind::Text},
    {"VARCHAR", true, ValueKind::Text},
};

// The date parts of DATEADD, DATEDIFF and DATEPART.
const char* const kDateParts[] = {"day", "dd", "dw", "hh", "hour", "minute", "month", "second", "year"};

// The comparisons.
const char* const kComparisons[] = {"=", "<>", "<", ">", "<=", ">="};

// The session settings a batch sets (SET NOCOUNT ON).
const char* const kSettings[] = {"NOCOUNT"};

// Words that are no name: the server's reserved words among the grammar's.
const char* const kReserved[] = {
    "ADD",     "ALL",       "ALTER",      "AND",     "ANY",      "AS",          "ASC",     "BEGIN",     "BETWEEN",
    "BY",      "CASE",      "CHECK",      "COLLATE", "COMMIT",   "CONSTRAINT",  "CREATE",  "CROSS",     "CURRENT",
    "DECLARE", "DEFAULT",   "DELETE",     "DESC",    "DISTINCT", "DROP",        "ELSE",    "END",       "ESCAPE",
    "EXCEPT",  "EXEC",      "EXECUTE",    "EXISTS",  "FETCH",    "FOR",         "FOREIGN", "FROM",      "FULL",
    "GROUP",   "HAVING",    "IF",         "IN",      "INDEX",    "INNER",       "INSERT",  "INTERSECT", "INTO",
    "IS",      "JOIN",      "KEY",        "LEFT",    "LIKE",     "NOT",         "NULL",    "OF",        "OFF",
    "ON",      "OPTION",    "OR",         "ORDER",   "OUTER",    "OVER",        "PERCENT", "PIVOT",     "PRIMARY",
    "PROC",    "PROCEDURE", "REFERENCES", "RETURN",  "RIGHT",    "ROLLBACK",    "SAVE",    "SELECT",    "SET",
    "SOME",    "TABLE",     "THEN",       "TOP",     "TRAN",     "TRANSACTION", "UNION",   "UNIQUE",    "UPDATE",
    "VALUES",  "VIEW",      "WHEN",       "WHERE",   "WHILE",    "WITH",
};

// ---------------------------------------------------------------------------------------------

ColumnKinds& Kinds()
{
    // One schema for the process, read by each Reader while it types operands and empty until
    // SetColumnKinds fills it.
    static ColumnKinds kinds;
    return kinds;
}

template <typename List>
bool Listed(const List& list, QStringView upper)
{
    // Case is ignored, so a list may be written in either case: the date parts are in lower case
    // while the words tested are in upper case.
    return std::any_of(std::begin(list), std::end(list), [&](const char* w) {
        return upper.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    });
}

// The set compares exactly, so the word has to be in upper case already. Tokens that are no words
// have an empty word and are not reserved.
bool IsReserved(const QString& upper)
{
    static const QSet<QString> reserved = [] {
        QSet<QString> words;
        for (const char* w : kReserved)
            words.insert(QLatin1String(w));
        return words;
    }();
    return !upper.isEmpty() && reserved.contains(upper);
}

// Null for a name not listed. Otherwise the pointer leads into the static table, so an operand can
// keep it.
const ServerFunction* FunctionNamed(QStringView upper)
{
    const auto f = std::find_if(std::begin(kFunctions), std::end(kFunctions), [&](const ServerFunction& s) {
        return upper == QLatin1String(s.name);
    });
    return f == std::end(kFunctions) ? nullptr : f;
}

const ServerType* TypeNamed(QStringView upper)
{
    const auto t = std::find_if(
        std::begin(kTypes), std::end(kTypes), [&](const ServerType& s) { return upper == QLatin1String(s.name); });
    return t == std::end(kTypes) ? nullptr : t;
}

const QString& KindName(ValueKind kind)
{
    // The kind's number is the index here: the names have to stay in the order of ValueKind, and a
    // new kind needs a name.
    static const QString names[] = {
        QStringLiteral("value"), QStringLiteral("text"), QStringLiteral("number"), QStringLiteral("date")};
    return names[static_cast<int>(kind)];
}

// A token of the statement's code, words upper-cased once.
struct Token
{
    SqlTokenKind kind = SqlTokenKind::Symbol;
    // Offsets into the statement's text, `end` one past the last character. A token merged from
    // two, such as N'x' or %1, spans both.
    qsizetype start = 0;
    qsizetype end = 0;
    QString word;      // Word tokens, upper-case
    QString name;      // Word and [bracketed] name tokens, upper-case, without brackets
    bool hole = false; // %1 in a text written in a source: what the code puts in
};

// An operand, kept to be typed once the statement's tables are all known.
struct Operand
{
    enum class Is : unsigned char
    {
        Literal,
        Column,
        Variable,
        Call,
        Arithmetic,
        Case,
        Subquery,
        // A ?, a NULL, what the code puts in, or a value that stands in another piece. It has no
        // kind and so causes no fault by itself.
        Unknown
    };
    Is is = Is::Unknown;
    ValueKind kind = ValueKind::Unknown; // a literal's, a cast's, a call's that gives one kind
    bool readsAsNumber = false;          // a text literal that reads as a number ('12')
    qsizetype at = 0;                    // where it (an operator: the sign) stands in the text
    // The query that was open when the operand was read, as an index into the scopes; the search
    // for a column's table starts there and goes outwards. -1 outside a query.
    int scope = -1;
    QString qualifier; // a column's table or alias, upper-case
    QString name;      // a column's or variable's name, upper-case; an operator's sign
    // Operands this one is made of, as indices, since the list they stand in moves as it grows: an
    // operator's sides, a call's arguments, the results of a CASE, or the first column of a
    // subquery.
    std::vector<int> parts;
    const ServerFunction* function = nullptr;
};

// Two operands the server compares or assigns: a text meets a number there.
struct Meeting
{
    // Both sides are indices into the Reader's operands. For a value being stored, the left one is
    // the column.
    int left;
    int right;
    qsizetype at;
    QString sign; // "=", "<>", "IN" ...; empty: the right is stored in the left column
};

// A table or a derived table a query reads from.
struct Source
{
    QString alias; // upper-case; a table's own name where it has no alias
    QString table; // upper-case, without its database; empty for a derived table or a hole
    // The scope of the query this source stands for, a derived table or a name from WITH; -1 for a
    // table.
    int derived = -1;
};

// What a query or a changing statement can see. A scope stays in the list after it is closed,
// because operands refer to it by index when they are typed.
struct Scope
{
    // The scope around this one, whose tables an inner column may name too; -1 for the outermost.
    int outer = -1;
    std::vector<Source> sources;
    std::vector<std::pair<QString, int>> outputs; // a query's select list: name, operand
};

// Thrown at the token that does not fit. Predicate and Piece catch it to try another reading; what
// they let through ends the walk in Faults.
struct Refusal
{
    // An index into the tokens; their count, when the text ended too soon.
    qsizetype token;
    QString word;
};

class Reader
{
public:
    Reader(const QString& sql, StatementText text)
        : m_sql(sql)
        , m_written(text == StatementText::Written)
    {
        const QList<SqlToken> tokens = TokenizeSql(sql);
        QList<const SqlToken*> code;
        // Pointers into `tokens`, which is const and stays in place while they are used.
        for (const SqlToken& t : tokens) {
            if (t.IsCode())
                code.push_back(&t);
        }
        for (qsizetype i = 0; i < code.size(); ++i) {
            const SqlToken& t = *code.at(i);
            const SqlToken* next = i + 1 < code.size() ? code.at(i + 1) : nullptr;
            Token token{t.kind, t.start, t.end(), {}, {}, false};
            if (t.kind == SqlTokenKind::Word)
                token.word = TokenText(sql, t).toString().toUpper();
            if (t.kind == SqlTokenKind::Word || t.kind == SqlTokenKind::QuotedName)
                token.name = UnquotedName(sql, t).toUpper();
            // In a source, a % with digits right behind it becomes a single token: %1 is a hole,
            // while in `a % 1` the blank keeps the two apart. `++i` then steps over the digits
            // already taken.
            if (m_written && t.kind == SqlTokenKind::Symbol && sql.at(t.start) == u'%' && next &&
                next->kind == SqlTokenKind::Number && next->start == t.end() &&
                std::all_of(
                    sql.begin() + next->start, sql.begin() + next->end(), [](QChar c) { return c.isDigit(); })) {
                token.hole = true;
                token.end = next->end();
                ++i;
            } else if (token.word == u"N" && next && next->kind == SqlTokenKind::Text && next->start == t.end()) {
                token = {SqlTokenKind::Text, t.start, next->end(), {}, {}, false}; // N'national text'
                ++i;
            }
            m_t.push_back(token);
        }
    }

    // The fault of grammar, if there is one, comes first and is the only one of its sort, as the
    // walk stops there; the faults of kinds follow.
    QList<DialectFault> Faults()
    {
        QList<DialectFault> faults;
        // A word alone in a source is a word the code looks for, not a piece of a statement.
        if (m_written && m_t.size() == 1 && m_t.front().kind == SqlTokenKind::Word)
            return faults;
        try {
            // A written text that does not open with a statement is read as a piece of one. A text
            // not from a source is read as whole statements throughout.
            if (m_written && !StatementAt(0))
                Piece();
            else
                Batch();
        } catch (const Refusal& r) {
            // A text that ended too soon has no token to point at, so the fault is placed at the
            // end of the text. The last value marks this case for a written text, which another
            // piece may go on with.
            const bool end = r.token >= Size();
            faults.push_back({r.word, end ? m_sql.size() : m_t.at(r.token).start, end && m_written});
        }
        // Runs after a refusal too, over the operands read up to it, so a text can have both sorts
        // of fault.
        TypeOperands();
        faults += m_typed;
        return faults;
    }

private:
    qsizetype Size() const { return static_cast<qsizetype>(m_t.size()); }
    bool End(qsizetype k) const { return k >= Size(); }

    bool Sym(qsizetype k, char16_t c) const
    {
        // A hole keeps the kind Symbol and starts with a %, so it has to be ruled out here or it
        // would pass for that sign.
        return !End(k) && m_t.at(k).kind == SqlTokenKind::Symbol && !m_t.at(k).hole && m_sql.at(m_t.at(k).start) == c;
    }

    // The symbol at k and the one right after it, with no blank between.
    bool Pair(qsizetype k, char16_t a, char16_t b) const
    {
        return Sym(k, a) && Sym(k + 1, b) && m_t.at(k + 1).start == m_t.at(k).end;
    }

    // `w` has to be in upper case, as the token's word is. Tokens of other kinds have an empty
    // word and match nothing here.
    bool Word(qsizetype k, const char* w) const { return !End(k) && m_t.at(k).word == QLatin1String(w); }
    bool Reserved(qsizetype k) const { return !End(k) && IsReserved(m_t.at(k).word); }
    bool Hole(qsizetype k) const { return !End(k) && m_t.at(k).hole; }

    bool Variable(qsizetype k) const
    {
        // Words that start with @@ pass this test too; Primary turns them away before it asks.
        return !End(k) && m_t.at(k).kind == SqlTokenKind::Word && m_t.at(k).word.startsWith(u'@');
    }

    // A name: a word that is no key word, a [bracketed] name, or what the code puts in.
    bool Name(qsizetype k) const
    {
        if (End(k))
            return false;
        const Token& t = m_t.at(k);
        if (t.hole)
            return true;
        // Both [x] and "x" come as QuotedName, but only the bracketed one counts as a name; Refuse
        // reports the other as a quoted text.
        if (t.kind == SqlTokenKind::QuotedName)
            return m_sql.at(t.start) == u'[';
        return t.kind == SqlTokenKind::Word && !t.word.startsWith(u'@') && !Reserved(k);
    }

    const QString& NameText(qsizetype k) const { return m_t.at(k).name; }

    [[noreturn]] void Refuse(qsizetype k, const QString& word = {}) const
    {
        // Settled before the token is looked at: past the end there is none to look at, and a word
        // given by the caller goes before the token's own.
        if (!word.isEmpty() || End(k))
            throw Refusal{k, word.isEmpty() ? QStringLiteral("end of the statement") : word};
        const Token& t = m_t.at(k);
        // The server reads a name there, SQLite a text where no column has that name.
        if (t.kind == SqlTokenKind::QuotedName && m_sql.at(t.start) == u'"')
            throw Refusal{k, QStringLiteral("\"text\"")};
        if (Pair(k, u':', u':'))
            throw Refusal{k, QStringLiteral("::")};
        throw Refusal{k, t.word.isEmpty() ? m_sql.mid(t.start, t.end - t.start) : t.word};
    }

    // The cursor moves only past a token that fits. Expect and ExpectWord refuse a misfit; Take
    // and TakeSym answer false and leave the cursor for the next choice.
    void Expect(char16_t c)
    {
        if (!Sym(m_k, c))
            Refuse(m_k);
        ++m_k;
    }

    void ExpectWord(const char* w)
    {
        if (!Word(m_k, w))
            Refuse(m_k);
        ++m_k;
    }

    bool Take(const char* w)
    {
        if (!Word(m_k, w))
            return false;
        ++m_k;
        return true;
    }

    bool TakeSym(char16_t c)
    {
        if (!Sym(m_k, c))
            return false;
        ++m_k;
        return true;
    }

    // ---- statements ----

    bool StatementAt(qsizetype k) const
    {
        // An opening parenthesis starts a statement only in a text not from a source; in a piece
        // it may as well open a list or a condition.
        if (Sym(k, u'('))
            return !m_written && Word(k + 1, "SELECT");
        static const char* const starts[] = {
            "SELECT", "WITH", "INSERT", "UPDATE", "DELETE", "EXEC", "EXECUTE", "DECLARE", "SAVE", "ROLLBACK"};
        if (!End(k) && Listed(starts, m_t.at(k).word))
            return true;
        // In a source, SET opens an UPDATE's list too: a statement when it sets a variable or a setting.
        return Word(k, "SET") &&
               (!m_written || Variable(k + 1) || Hole(k + 1) || (!End(k + 1) && Listed(kSettings, m_t.at(k + 1).word)));
    }

    void Batch()
    {
        // Semicolons may be missing or doubled: a statement ends where its own rules stop reading,
        // and the next one starts there. A token left over by one statement is refused as the
        // start of the next.
        while (!End(m_k)) {
            if (!TakeSym(u';'))
                Statement();
        }
    }

    void Statement()
    {
        if (Word(m_k, "SELECT") || Word(m_k, "WITH") || Sym(m_k, u'('))
            SelectStatement();
        else if (Word(m_k, "INSERT"))
            Insert();
        else if (Word(m_k, "UPDATE"))
            Update();
        else if (Word(m_k, "DELETE"))
            Delete();
        else if (Word(m_k, "EXEC") || Word(m_k, "EXECUTE"))
            Exec();
        else if (Word(m_k, "DECLARE"))
            Declare();
        else if (Word(m_k, "SET"))
            Set();
        else if (Word(m_k, "SAVE") || Word(m_k, "ROLLBACK"))
            Transaction();
        else
            Refuse(m_k);
    }

    void SelectStatement()
    {
        if (Take("WITH")) {
            do {
                const qsizetype name = m_k;
                if (!Name(name))
                    Refuse(name);
                ++m_k;
                ExpectWord("AS");
                Expect(u'(');
                const int s = QueryExpression();
                Expect(u')');
                // Entered after its query has been read, so the name stands for that query in what
                // follows and not inside the query itself.
                m_ctes.push_back({NameText(name), s});
            } while (TakeSym(u','));
        }
        const int first = QueryExpression();
        if (Take("ORDER")) {
            ExpectWord("BY");
            const int outer = m_scope;
            // The query closed its scope before ORDER BY was reached. It is opened again here so
            // that the sorted columns find the query's tables, those of the first query in a
            // UNION.
            m_scope = first;
            OrderList();
            m_scope = outer;
        }
    }

    // A query, or queries joined by UNION: the scope of the first, whose select list names the columns.
    int QueryExpression()
    {
        const int first = QueryTerm();
        while (Word(m_k, "UNION")) {
            ++m_k;
            Take("ALL");
            QueryTerm();
        }
        return first;
    }

    int QueryTerm()
    {
        if (TakeSym(u'(')) {
            const int s = QueryExpression();
            Expect(u')');
            return s;
        }
        return SelectBlock();
    }

    // Reads the clauses in their fixed order. One out of place, such as a FROM after the WHERE,
    // stays unread and is refused by whoever goes on from there. The index returned stays good
    // after Close, and callers use it to reach the select list.
    int SelectBlock()
    {
        ExpectWord("SELECT");
        const int scope = Open();
        if (!Take("DISTINCT"))
            Take("ALL");
        // TOP (expression) or TOP 10: without the parentheses only a plain number is taken, so TOP
        // @n is refused.
        if (Take("TOP")) {
            if (TakeSym(u'(')) {
                Expression();
                Expect(u')');
            } else if (!End(m_k) && m_t.at(m_k).kind == SqlTokenKind::Number) {
                ++m_k;
            } else {
                Refuse(m_k);
            }
        }
        do
            SelectItem(scope);
        while (TakeSym(u','));
        if (Take("FROM"))
            TableSources();
        if (Take("WHERE"))
            Condition();
        if (Take("GROUP")) {
            ExpectWord("BY");
            do
                Expression();
            while (TakeSym(u','));
        }
        if (Take("HAVING"))
            Condition();
        Close();
        return scope;
    }

    // The token at k may follow a name as its alias: what ends a select item or a table.
    bool EndsItem(qsizetype k) const { return End(k) || Sym(k, u',') || Sym(k, u')') || Sym(k, u';') || Reserved(k); }

    QString Alias()
    {
        if (Take("AS")) {
            if (!Name(m_k))
                Refuse(m_k);
            return NameText(m_k++);
        }
        // Without AS, a name is an alias only if the item ends after it. In `a b, c` the b is one;
        // in `a b.c` it is left unread.
        if (Name(m_k) && EndsItem(m_k + 1))
            return NameText(m_k++);
        return {};
    }

    void SelectItem(int scope)
    {
        // A star adds no output, as its columns are not worked out here; callers that want a
        // query's first column therefore check for an empty list.
        if (TakeSym(u'*'))
            return;
        if (Name(m_k) && Sym(m_k + 1, u'.') && Sym(m_k + 2, u'*')) {
            m_k += 3;
            return;
        }
        // Both `name = value` and `@v = value` give the item its name in front. With a second =
        // right after, this form does not apply and the sign is refused later.
        if ((Name(m_k) || Variable(m_k)) && Sym(m_k + 1, u'=') && !Sym(m_k + 2, u'=')) {
            const QString name = NameText(m_k);
            m_k += 2;
            const int value = Expression(); // before the scope is looked up: a subquery adds scopes
            m_scopes[scope].outputs.emplace_back(name, value);
            return;
        }
        const int value = Expression();
        QString name = Alias();
        // A column without an alias goes by its own name. Another value without one keeps its
        // place in the list under an empty name.
        if (name.isEmpty() && m_operands.at(value).is == Operand::Is::Column)
            name = m_operands.at(value).name;
        m_scopes[scope].outputs.emplace_back(name, value);
    }

    void OrderList()
    {
        do {
            Expression();
            if (!Take("ASC"))
                Take("DESC");
        } while (TakeSym(u','));
    }

    void Insert()
    {
        ExpectWord("INSERT");
        Take("INTO");
        const QString table = TableName();
        const int scope = Open();
        // The target is the one table its listed columns can belong to.
        m_scopes[scope].sources.push_back({table, table, -1});
        std::vector<int> columns;
        // A parenthesis before SELECT opens the query to insert from, not a list of columns.
        if (Sym(m_k, u'(') && !Word(m_k + 1, "SELECT")) {
            ++m_k;
            do {
                if (!Name(m_k))
                    Refuse(m_k);
                columns.push_back(ColumnOperand(m_k, {}, NameText(m_k)));
                ++m_k;
            } while (TakeSym(u','));
            Expect(u')');
        }
        if (Take("VALUES")) {
            do {
                Expect(u'(');
                size_t i = 0;
                do {
                    const qsizetype at = m_k;
                    const int value = Expression();
                    // Values meet the listed columns by position: (a, b) VALUES (1, 'x') pairs a
                    // with 1 and b with 'x'. Without a list there is nothing to pair.
                    if (i < columns.size())
                        m_meetings.push_back({columns.at(i), value, m_t.at(at).start, {}});
                    ++i;
                } while (TakeSym(u','));
                Expect(u')');
            } while (TakeSym(u','));
        } else if (Take("DEFAULT")) {
            ExpectWord("VALUES");
        } else {
            // Closed before the query is read, so that the query's columns are not looked up in
            // the table being filled.
            Close();
            SelectStatement();
            return;
        }
        Close();
    }

    void Update()
    {
        ExpectWord("UPDATE");
        const QString target = TableName();
        const int scope = Open();
        ExpectWord("SET");
        do
            Assignment();
        while (TakeSym(u','));
        if (Take("FROM"))
            TableSources();
        // Done after the FROM, since only then it shows whether the target is an alias from there.
        // The columns of SET were read earlier, but they are typed after the walk and find the
        // source all the same.
        NameTarget(scope, target);
        if (Take("WHERE"))
            Condition();
        Close();
    }

    void Assignment()
    {
        const qsizetype at = m_k;
        int column = -1;
        // A variable or a hole has no column kind to check against, so `column` stays -1 and no
        // meeting is recorded.
        if (Variable(m_k) || Hole(m_k)) {
            ++m_k;
        } else {
            column = ColumnReference();
            if (m_operands.at(column).is != Operand::Is::Column)
                Refuse(at);
        }
        if (!Sym(m_k, u'=') || Sym(m_k + 1, u'='))
            Refuse(m_k);
        ++m_k;
        const int value = Expression();
        if (column >= 0)
            m_meetings.push_back({column, value, m_t.at(at).start, {}});
    }

    // UPDATE a SET ... FROM t a (or DELETE a FROM t a): the target may be an alias of a table of
    // the FROM; else it is a table of its own, first of the statement's sources.
    void NameTarget(int scope, const QString& target)
    {
        auto& sources = m_scopes[scope].sources;
        if (std::none_of(sources.begin(), sources.end(), [&](const Source& s) { return s.alias == target; }))
            sources.insert(sources.begin(), {target, target, -1});
    }

    void Delete()
    {
        ExpectWord("DELETE");
        Take("FROM");
        const QString target = TableName();
        const int scope = Open();
        // The second FROM of DELETE FROM a FROM t a, or the first one of DELETE a FROM t a, where
        // the Take above found none. In DELETE FROM t it is absent.
        if (Take("FROM"))
            TableSources();
        NameTarget(scope, target);
        if (Take("WHERE"))
            Condition();
        Close();
    }

    void Exec()
    {
        ++m_k;
        // EXEC @r = p keeps the procedure's return value; the variable and the sign are stepped
        // over.
        if (Variable(m_k) && Sym(m_k + 1, u'='))
            m_k += 2;
        TableName(); // the procedure
        // A procedure without arguments ends at the end, at a semicolon or where another statement
        // starts, as nothing has to stand between the two.
        if (End(m_k) || Sym(m_k, u';') || StatementAt(m_k))
            return;
        do {
            // An argument may be given by name, @p = value, or by position.
            if (Variable(m_k) && Sym(m_k + 1, u'='))
                m_k += 2;
            if (!Take("DEFAULT"))
                Expression();
            Take("OUTPUT");
        } while (TakeSym(u','));
    }

    void Declare()
    {
        ExpectWord("DECLARE");
        do {
            const qsizetype name = m_k;
            if (!Variable(name) && !Hole(name))
                Refuse(name);
            ++m_k;
            const ValueKind kind = Type();
            // Kept in upper case with its @, the form in which Primary names a variable, so KindOf
            // finds it. The name behind a hole is not known and nothing is kept.
            if (Variable(name))
                m_variables.insert(m_t.at(name).word, kind);
            if (TakeSym(u'='))
                Expression();
        } while (TakeSym(u','));
    }

    void Set()
    {
        ExpectWord("SET");
        if (Variable(m_k) || Hole(m_k)) {
            ++m_k;
            Expect(u'=');
            Expression();
            return;
        }
        // Beyond variables, SET takes the listed settings with ON or OFF and refuses the rest.
        if (End(m_k) || !Listed(kSettings, m_t.at(m_k).word))
            Refuse(m_k);
        ++m_k;
        if (!Take("ON") && !Take("OFF"))
            Refuse(m_k);
    }

    // SAVE TRANSACTION s, ROLLBACK TRANSACTION s: a savepoint on the server.
    void Transaction()
    {
        ++m_k;
        if (!Take("TRANSACTION") && !Take("TRAN"))
            Refuse(m_k);
        // The savepoint's name is required: ROLLBACK TRANSACTION alone is refused.
        if (!Name(m_k))
            Refuse(m_k);
        ++m_k;
    }

    // A table's name, DB..table or DB.dbo.table or table: the table, upper-case (empty for a hole).
    QString TableName()
    {
        if (!Name(m_k))
            Refuse(m_k);
        QString last = NameText(m_k++);
        while (Sym(m_k, u'.')) {
            ++m_k;
            // In DB..table the second dot is left for the next turn of the loop, which takes it
            // and reads the table.
            if (Sym(m_k, u'.'))
                continue;
            if (!Name(m_k))
                Refuse(m_k);
            last = NameText(m_k++);
        }
        return last;
    }

    void TableSources()
    {
        do
            TableSource();
        while (TakeSym(u','));
    }

    void TableSource()
    {
        PrimarySource();
        // JOIN, INNER JOIN and LEFT [OUTER] JOIN go on; other joins end the loop. RIGHT, FULL and
        // CROSS are reserved, so they cannot pass for an alias either and are refused by what
        // reads on.
        for (;;) {
            if (Take("INNER")) {
                ExpectWord("JOIN");
            } else if (Take("LEFT")) {
                Take("OUTER");
                ExpectWord("JOIN");
            } else if (!Take("JOIN")) {
                return;
            }
            Joined();
        }
    }

    void Joined()
    {
        // What the code puts in stands for the joined table with its condition.
        if (PrimarySource() && !Word(m_k, "ON"))
            return;
        ExpectWord("ON");
        Condition();
    }

    // A table, or a derived table; true for what the code puts in.
    bool PrimarySource()
    {
        if (Sym(m_k, u'(') && Word(m_k + 1, "SELECT")) {
            ++m_k;
            const int derived = QueryExpression();
            Expect(u')');
            const QString alias = Alias();
            // A derived table has to have an alias; the fault is placed where the alias was looked
            // for.
            if (alias.isEmpty())
                Refuse(m_k);
            m_scopes[m_scope].sources.push_back({alias, {}, derived});
            return false;
        }
        const bool hole = Hole(m_k);
        const QString table = TableName();
        const QString alias = Alias();
        // A name given by a WITH read earlier stands for its query: the source gets that query's
        // scope instead of a table's name, and its columns are typed from the select list.
        const auto cte = std::find_if(m_ctes.begin(), m_ctes.end(), [&](const auto& c) { return c.first == table; });
        if (m_scope >= 0)
            m_scopes[m_scope].sources.push_back({alias.isEmpty() ? table : alias,
                                                 cte == m_ctes.end() ? table : QString(),
                                                 cte == m_ctes.end() ? -1 : cte->second});
        return hole;
    }

    // ---- conditions ----

    void Condition()
    {
        // OR binds loosest, then AND, then NOT. These levels check the form and answer nothing;
        // what they leave behind are the operands and meetings of their predicates.
        AndCondition();
        while (Take("OR"))
            AndCondition();
    }

    void AndCondition()
    {
        NotCondition();
        while (Take("AND"))
            NotCondition();
    }

    void NotCondition()
    {
        // Takes a run of NOTs, which may be empty; the loop needs no body.
        while (Take("NOT")) {
        }
        Predicate();
    }

    struct Mark
    {
        qsizetype k;
        size_t operands;
        size_t meetings;
        size_t scopes;
        size_t sources;
    };

    Mark Marked() const
    {
        return {m_k,
                m_operands.size(),
                m_meetings.size(),
                m_scopes.size(),
                m_scope >= 0 ? m_scopes.at(m_scope).sources.size() : 0};
    }

    void Back(const Mark& m)
    {
        m_k = m.k;
        m_operands.resize(m.operands);
        m_meetings.resize(m.meetings);
        m_scopes.resize(m.scopes);
        if (m_scope >= 0)
            m_scopes[m_scope].sources.resize(m.sources);
    }

    // Whether the token at k goes on an operand: a sign or a test (then the parentheses before it
    // held a value, not a condition).
    bool OperandGoesOn(qsizetype k) const
    {
        static const char16_t signs[] = {u'+', u'-', u'*', u'/', u'%', u'=', u'<', u'>', u'!'};
        return std::any_of(std::begin(signs), std::end(signs), [&](char16_t c) { return Sym(k, c); }) ||
               Word(k, "LIKE") || Word(k, "IN") || Word(k, "IS") || Word(k, "BETWEEN") || Word(k, "NOT");
    }

    void Predicate()
    {
        if (Take("EXISTS")) {
            Expect(u'(');
            QueryExpression();
            Expect(u')');
            return;
        }
        if (Sym(m_k, u'(') && !Word(m_k + 1, "SELECT")) {
            // A condition in parentheses, or a value that starts with one: (a + b) > c.
            const Mark mark = Marked();
            // Token -1 stands before the whole text: if the condition was read well and only a
            // sign after it forced the second reading, that reading's refusal is the one reported.
            Refusal first{-1, {}};
            try {
                ++m_k;
                Condition();
                Expect(u')');
                // (a = 1) ends here. For (a + b) > c the condition was refused at the closing
                // parenthesis, and the parentheses are read again as a value.
                if (!OperandGoesOn(m_k))
                    return;
            } catch (const Refusal& r) {
                first = r;
            }
            Back(mark);
            try {
                PredicateTail(Expression());
            } catch (const Refusal& r) {
                // If both readings fail, the refusal that got further into the text is reported.
                throw r.token >= first.token ? r : first;
            }
            return;
        }
        PredicateTail(Expression());
    }

    // The comparison's sign at k, and how many tokens it takes (0: none).
    int ComparisonAt(qsizetype k, QString& sign) const
    {
        if (Sym(k, u'=')) {
            sign = QStringLiteral("=");
            return 1;
        }
        for (const char16_t first : {u'<', u'>', u'!'}) {
            if (!Sym(k, first))
                continue;
            // Joins signs the grammar does not have as well, such as !=, so that PredicateTail can
            // refuse and report the sign whole instead of its first half.
            for (const char16_t second : {u'>', u'=', u'<'}) {
                if (Pair(k, first, second)) {
                    sign = QString(QChar(first)) + QChar(second);
                    return 2;
                }
            }
            sign = QString(QChar(first));
            return 1;
        }
        return 0;
    }

    void PredicateTail(int left)
    {
        const qsizetype at = m_k;
        QString sign;
        if (const int n = ComparisonAt(m_k, sign)) {
            // The sign may be a real one and still not be among kComparisons: != stops here, <>
            // goes on.
            if (!Listed(kComparisons, sign))
                Refuse(m_k, sign);
            m_k += n;
            if (Word(m_k, "ALL") || Word(m_k, "ANY") || Word(m_k, "SOME"))
                Refuse(m_k);
            m_meetings.push_back({left, Expression(), m_t.at(at).start, sign});
            return;
        }
        // The NOT of NOT LIKE, NOT BETWEEN and NOT IN. `at` still points at it, so a fault in the
        // test is placed there.
        Take("NOT");
        if (Take("LIKE")) {
            Expression();
            if (Take("ESCAPE"))
                Expression();
            return;
        }
        if (Take("BETWEEN")) {
            const int low = Expression();
            ExpectWord("AND");
            const int high = Expression();
            // The value meets each bound by itself, so a number BETWEEN 'a' AND 'b' gives two
            // faults at the same place.
            m_meetings.push_back({left, low, m_t.at(at).start, QStringLiteral("BETWEEN")});
            m_meetings.push_back({left, high, m_t.at(at).start, QStringLiteral("BETWEEN")});
            return;
        }
        if (Take("IN")) {
            Expect(u'(');
            if (Word(m_k, "SELECT")) {
                const int s = QueryExpression();
                // The value meets the first column of the query; after SELECT * the list is empty
                // and there is nothing to meet.
                if (!m_scopes.at(s).outputs.empty())
                    m_meetings.push_back(
                        {left, m_scopes.at(s).outputs.front().second, m_t.at(at).start, QStringLiteral("IN")});
            } else {
                do
                    m_meetings.push_back({left, Expression(), m_t.at(at).start, QStringLiteral("IN")});
                while (TakeSym(u','));
            }
            Expect(u')');
            return;
        }
        // Asked at `at` and not at the cursor: in `x NOT IS NULL` the NOT stands there, so the
        // form is refused.
        if (Word(at, "IS")) {
            ++m_k;
            Take("NOT");
            ExpectWord("NULL");
            return;
        }
        Refuse(m_k); // a value alone is no condition to the server
    }

    // ---- values ----

    int Add(Operand o)
    {
        // Stamps the operand with the query open right now, and the index returned stays good
        // while the list grows.
        o.scope = m_scope;
        m_operands.push_back(std::move(o));
        return static_cast<int>(m_operands.size()) - 1;
    }

    // Sums of terms, terms of products: each level folds its operators left to right over the
    // level below it.
    int Expression() { return Operations(&Reader::Term, u'+', u'-'); }
    int Term() { return Operations(&Reader::Unary, u'*', u'/'); }

    int Operations(int (Reader::*operand)(), char16_t one, char16_t other)
    {
        int left = (this->*operand)();
        while (Sym(m_k, one) || Sym(m_k, other)) {
            const qsizetype at = m_k++;
            const int right = (this->*operand)();
            // The result becomes the left side of the next sign: a - b + c is kept as (a - b) + c.
            left = Arithmetic(at, {left, right});
        }
        return left;
    }

    // `at` is the index of the sign's token. The sign is kept as the operand's name, which
    // TypeOperands puts in the fault's words.
    int Arithmetic(qsizetype at, std::vector<int> parts)
    {
        Operand o;
        o.is = Operand::Is::Arithmetic;
        o.at = m_t.at(at).start;
        o.name = m_sql.at(m_t.at(at).start);
        o.parts = std::move(parts);
        return Add(std::move(o));
    }

    int Unary()
    {
        if (Sym(m_k, u'-') || Sym(m_k, u'+')) {
            const qsizetype at = m_k++;
            // Calls itself, so signs may repeat. The operand gets a single part, by which
            // TypeOperands tells a sign before a value from one between two.
            return Arithmetic(at, {Unary()});
        }
        return Primary();
    }

    int Primary()
    {
        if (End(m_k))
            Refuse(m_k);
        const Token& t = m_t.at(m_k);
        Operand o;
        o.at = t.start;
        if (t.hole) {
            ++m_k;
            return Add(o);
        }
        switch (t.kind) {
        case SqlTokenKind::Number:
            ++m_k;
            o.is = Operand::Is::Literal;
            o.kind = ValueKind::Number;
            return Add(o);
        case SqlTokenKind::Text: {
            ++m_k;
            o.is = Operand::Is::Literal;
            o.kind = ValueKind::Text;
            // The opening quote is searched for because an N may stand before it. For N'12' at 0
            // the quote is at 1 and the token ends at 5, so 5 - 1 - 2 = 2 characters are read from
            // index 2.
            const qsizetype open = m_sql.indexOf(u'\'', t.start);
            bool number = false;
            // Blanks around the digits are dropped first, so ' 12 ' reads as a number too.
            // TextBesideNumber lets such a literal stand beside a number.
            m_sql.mid(open + 1, t.end - open - 2).trimmed().toDouble(&number);
            o.readsAsNumber = number;
            return Add(o);
        }
        case SqlTokenKind::QuotedName:
            if (!Name(m_k))
                Refuse(m_k);
            return ColumnReference();
        case SqlTokenKind::Symbol:
            // The value bound to a parameter is not known here, so the operand keeps no kind.
            if (TakeSym(u'?'))
                return Add(o);
            if (Sym(m_k, u'(')) {
                ++m_k;
                if (Word(m_k, "SELECT")) {
                    const int s = QueryExpression();
                    Expect(u')');
                    o.is = Operand::Is::Subquery;
                    // A subquery used as a value takes the kind of its first column.
                    if (!m_scopes.at(s).outputs.empty())
                        o.parts.push_back(m_scopes.at(s).outputs.front().second);
                    return Add(o);
                }
                const int inner = Expression();
                Expect(u')');
                // Parentheses add no operand of their own; the inner one stands for both.
                return inner;
            }
            Refuse(m_k);
        default:
            break;
        }
        // The server's own @@ variables are refused, before the test for variables below would
        // accept them.
        if (t.word.startsWith(QLatin1String("@@")))
            Refuse(m_k);
        if (Variable(m_k)) {
            o.is = Operand::Is::Variable;
            o.name = t.word;
            ++m_k;
            return Add(o);
        }
        if (Take("NULL"))
            return Add(o);
        if (Word(m_k, "CASE"))
            return Case();
        // LEFT and RIGHT are reserved and so no names; the parenthesis right after tells the
        // function from the join. This stands before the column test, as a name followed by a
        // parenthesis is a call.
        if (Sym(m_k + 1, u'(') && (Name(m_k) || Word(m_k, "LEFT") || Word(m_k, "RIGHT")))
            return Call();
        if (Name(m_k))
            return ColumnReference();
        Refuse(m_k);
    }

    int ColumnOperand(qsizetype at, const QString& qualifier, const QString& name)
    {
        Operand o;
        o.is = Operand::Is::Column;
        o.at = m_t.at(at).start;
        o.qualifier = qualifier;
        o.name = name;
        return Add(o);
    }

    // A column: name, alias.name, table.name, DB..table.name.
    int ColumnReference()
    {
        const qsizetype at = m_k;
        if (!Name(at))
            Refuse(at);
        QStringList parts{NameText(m_k++)};
        bool hole = Hole(at);
        while (Sym(m_k, u'.')) {
            ++m_k;
            if (Sym(m_k, u'.')) {
                // The missing schema of DB..table.name is kept as an empty part, so the qualifier
                // still stands second from the end: of DB, empty, TABLE, NAME it is TABLE.
                parts << QString();
                continue;
            }
            if (!Name(m_k))
                Refuse(m_k);
            hole = hole || Hole(m_k);
            parts << NameText(m_k++);
        }
        // With a hole in the name it is not known which column is meant, so the operand gets no
        // kind.
        if (hole)
            return Add(Operand{});
        return ColumnOperand(at, parts.size() > 1 ? parts.at(parts.size() - 2) : QString(), parts.last());
    }

    int Call()
    {
        const qsizetype at = m_k;
        // Looked up by `word`, which is empty for a [bracketed] name: [LEN](x) is refused as no
        // known function.
        const ServerFunction* f = FunctionNamed(m_t.at(at).word);
        if (!f)
            Refuse(at);
        m_k += 2;
        Operand o;
        o.is = Operand::Is::Call;
        o.at = m_t.at(at).start;
        o.function = f;
        int given = 0;
        if (f->takes == Takes::Cast) {
            o.parts.push_back(Expression());
            ExpectWord("AS");
            o.kind = Type();
            given = 1;
        } else if (!Sym(m_k, u')')) {
            if (f->takes == Takes::DatePart) {
                if (End(m_k) || m_t.at(m_k).kind != SqlTokenKind::Word || !Listed(kDateParts, m_t.at(m_k).word))
                    Refuse(m_k);
                // The date part is counted as an argument but is no operand; `parts` holds values
                // alone.
                ++m_k;
                ++given;
                Expect(u',');
            }
            if (f->takes == Takes::Aggregate && QLatin1String(f->name) == QLatin1String("COUNT") && Sym(m_k, u'*')) {
                ++m_k;
                ++given;
            } else {
                if (f->takes == Takes::Aggregate)
                    Take("DISTINCT");
                do {
                    o.parts.push_back(Expression());
                    ++given;
                } while (TakeSym(u','));
            }
        }
        // Checked before the closing parenthesis is taken and reported at the function's name:
        // LEN(a, b) gives "LEN of 2 arguments".
        if (given < f->least || given > f->most)
            Refuse(at, QStringLiteral("%1 of %2 arguments").arg(QLatin1String(f->name)).arg(given));
        Expect(u')');
        return Add(std::move(o));
    }

    int Case()
    {
        Operand o;
        o.is = Operand::Is::Case;
        o.at = m_t.at(m_k).start;
        ++m_k;
        // Stays -1 for CASE WHEN condition. In CASE x WHEN 1, the x is read here and each WHEN
        // holds a value that meets it.
        int operand = -1;
        if (!Word(m_k, "WHEN"))
            operand = Expression();
        if (!Word(m_k, "WHEN"))
            Refuse(m_k);
        while (Word(m_k, "WHEN")) {
            const qsizetype at = m_k++;
            if (operand < 0)
                Condition();
            else
                m_meetings.push_back({operand, Expression(), m_t.at(at).start, QStringLiteral("WHEN")});
            ExpectWord("THEN");
            // Only the results after THEN and ELSE become parts, so a CASE has the kind of what it
            // gives, not of what it tests.
            o.parts.push_back(Expression());
        }
        if (Take("ELSE"))
            o.parts.push_back(Expression());
        ExpectWord("END");
        return Add(std::move(o));
    }

    ValueKind Type()
    {
        const qsizetype at = m_k;
        const ServerType* type = End(at) ? nullptr : TypeNamed(m_t.at(at).word);
        if (!type)
            Refuse(at);
        ++m_k;
        // VARCHAR(20) and VARCHAR(MAX) pass; VARCHAR alone is refused at the type's own name.
        if (type->length) {
            if (!Sym(m_k, u'('))
                Refuse(at, QStringLiteral("%1 without its length").arg(QLatin1String(type->name)));
            ++m_k;
            if (Word(m_k, "MAX") || (!End(m_k) && m_t.at(m_k).kind == SqlTokenKind::Number))
                ++m_k;
            else
                Refuse(m_k);
            Expect(u')');
        }
        return type->kind;
    }

    // ---- a piece of a statement, written in a source ----

    bool JoinAt(qsizetype k) const
    {
        // LEFT counts only with JOIN or OUTER behind it, since LEFT( in a piece is the function.
        return Word(k, "JOIN") || (Word(k, "INNER") && Word(k + 1, "JOIN")) ||
               (Word(k, "LEFT") && (Word(k + 1, "JOIN") || Word(k + 1, "OUTER")));
    }

    // Read from whatever clause the piece starts in: each clause by the grammar, its start and end
    // elsewhere.
    void Piece()
    {
        Open(); // the statement's own query, its tables unknown
        // A turn takes at least one token or refuses, which is what ends the loop.
        while (!End(m_k)) {
            // What a piece's other pieces open or go on with: a list, parentheses, a dotted name.
            if (TakeSym(u';') || TakeSym(u',') || TakeSym(u')') || TakeSym(u'(') || TakeSym(u'.') || Take("ASC") ||
                Take("DESC") || Take("END") || Take("DISTINCT")) {
                continue;
            }
            // Asked before the clauses: SET @v = 1 is a statement, while SET name = 1 goes on to
            // the branch that reads the list of an UPDATE.
            if (StatementAt(m_k)) {
                Statement();
            } else if (Take("FROM")) {
                TableSources();
            } else if (JoinAt(m_k)) {
                while (!Word(m_k, "JOIN"))
                    ++m_k; // INNER, LEFT, OUTER
                ++m_k;
                Joined();
            } else if (Take("WHERE") || Take("HAVING") || Take("ON") || Take("AND") || Take("OR") || Take("NOT")) {
                Condition();
            } else if (Take("WHEN")) {
                // Whether this CASE tests conditions or compares a value was settled in another
                // piece, so the WHEN is tried as a condition first and then as a value.
                const Mark mark = Marked();
                try {
                    Condition();
                } catch (const Refusal&) {
                    Back(mark);
                    Expression();
                }
            } else if (Take("ORDER") || Take("GROUP")) {
                ExpectWord("BY");
                OrderList();
            } else if (Take("UNION")) {
                // Only the words are taken here; the query behind them is read as a statement in
                // the next turn.
                Take("ALL");
            } else if (Take("VALUES")) {
                do {
                    Expect(u'(');
                    // The columns these values go to stand in another piece, so no meetings are
                    // recorded.
                    do
                        Expression();
                    while (TakeSym(u','));
                    Expect(u')');
                } while (TakeSym(u','));
            } else if (Take("THEN") || Take("ELSE") || Take("ESCAPE")) {
                Expression();
            } else if (Take("SET")) {
                do
                    Assignment();
                while (TakeSym(u','));
            } else if (Take("AS")) {
                if (!Name(m_k))
                    Refuse(m_k);
                ++m_k;
            } else if (Take("INTO")) {
                TableName();
            } else if (Take("TOP")) {
                Primary();
            } else {
                QString sign;
                if (ComparisonAt(m_k, sign) || Word(m_k, "LIKE") || Word(m_k, "IN") || Word(m_k, "IS") ||
                    Word(m_k, "BETWEEN")) {
                    PredicateTail(Add(Operand{})); // a test whose value is in another piece
                } else {
                    const int value = Expression();
                    // A value alone is accepted in a piece, with an alias after it, as it may
                    // belong to a select list. A sign or a test after it makes it the left side of
                    // a predicate.
                    if (!OperandGoesOn(m_k)) {
                        Alias();
                        continue;
                    }
                    PredicateTail(value);
                }
                // The conditions joined to this predicate belong to it and are read on here.
                while (Take("AND") || Take("OR"))
                    NotCondition();
            }
        }
    }

    // ---- scopes and kinds ----

    int Open()
    {
        Scope s;
        s.outer = m_scope;
        m_scopes.push_back(std::move(s));
        // Kept as an index and not a pointer: opening another scope may move the list.
        m_scope = static_cast<int>(m_scopes.size()) - 1;
        return m_scope;
    }

    // Steps back to the query around; the scope itself stays, for the operands that name it.
    void Close() { m_scope = m_scopes.at(m_scope).outer; }

    // A column's kind in `source`; false where the source does not have it or is not known.
    bool KindIn(const Source& source, const QString& column, ValueKind& kind, int depth) const
    {
        if (source.derived >= 0) {
            for (const auto& [name, operand] : m_scopes.at(source.derived).outputs) {
                if (name == column) {
                    // A derived column may lead to another derived table and so on. `depth` grows
                    // with each such step, and past 8 the kind is given up as unknown.
                    kind = depth > 8 ? ValueKind::Unknown : KindOf(operand, depth + 1);
                    return true;
                }
            }
            return false;
        }
        // Keys are TABLE.COLUMN in upper case, as ColumnKindsOf writes them.
        const auto it = Kinds().ofTableColumn.constFind(source.table + u'.' + column);
        if (it == Kinds().ofTableColumn.constEnd())
            return false;
        kind = *it;
        return true;
    }

    bool Known(const Source& source) const
    {
        // A derived table lists its own columns and a table has to be in the schema. Of other
        // sources it cannot be said which columns they lack.
        return source.derived >= 0 || (!source.table.isEmpty() && Kinds().tables.contains(source.table));
    }

    ValueKind ColumnKind(const Operand& column, int depth) const
    {
        bool anySource = false;
        // From the query the column was read in outwards, so an inner table hides an outer one.
        for (int s = column.scope; s >= 0; s = m_scopes.at(s).outer) {
            const Scope& scope = m_scopes.at(s);
            anySource = anySource || !scope.sources.empty();
            // With a qualifier, the nearest source of that alias decides, even if it does not have
            // the column: the kind is then unknown and the search goes no further out.
            if (!column.qualifier.isEmpty()) {
                const auto named = std::find_if(scope.sources.begin(), scope.sources.end(), [&](const Source& source) {
                    return source.alias == column.qualifier;
                });
                if (named == scope.sources.end())
                    continue;
                ValueKind kind = ValueKind::Unknown;
                KindIn(*named, column.name, kind, depth);
                return kind;
            }
            int found = 0;
            bool unknown = false;
            ValueKind kind = ValueKind::Unknown;
            for (const Source& source : scope.sources) {
                if (!Known(source))
                    unknown = true;
                else if (KindIn(source, column.name, kind, depth))
                    ++found;
            }
            // One known source with the column settles it, even beside an unknown one. Two make
            // the name ambiguous, and with none found an unknown source may be the owner; both
            // give no kind. The search goes outwards only when all sources here are known to lack
            // the column.
            if (found == 1)
                return kind;
            if (found > 1 || unknown)
                return ValueKind::Unknown;
        }
        if (anySource)
            return ValueKind::Unknown;
        // No table is named (a piece of a statement): the column's kind wherever the schema has it.
        return Kinds().ofColumn.value(column.name, ValueKind::Unknown);
    }

    ValueKind KindOf(int i, int depth = 0) const
    {
        const Operand& o = m_operands.at(i);
        switch (o.is) {
        case Operand::Is::Literal:
            return o.kind;
        case Operand::Is::Column:
            return ColumnKind(o, depth);
        case Operand::Is::Variable:
            // A variable that this text does not declare has no known kind.
            return m_variables.value(o.name, ValueKind::Unknown);
        case Operand::Is::Call:
            switch (o.function->gives) {
            case Gives::Number:
                return ValueKind::Number;
            case Gives::Text:
                return ValueKind::Text;
            case Gives::Date:
                return ValueKind::Date;
            case Gives::Cast:
                return o.kind;
            case Gives::FirstKnown:
                break;
            }
            [[fallthrough]];
        case Operand::Is::Case:
        case Operand::Is::Subquery:
            // The first part with a known kind decides: COALESCE(NULL, 0) is a number, since NULL
            // has no kind.
            for (const int part : o.parts) {
                if (const ValueKind kind = KindOf(part, depth); kind != ValueKind::Unknown)
                    return kind;
            }
            return ValueKind::Unknown;
        case Operand::Is::Arithmetic:
            // A sum is a number only if all its parts are. With a text in it the kind is unknown,
            // so 'a' + 1 = 2 is reported once, at the +, and not again at the comparison.
            for (const int part : o.parts) {
                if (KindOf(part, depth) != ValueKind::Number)
                    return ValueKind::Unknown;
            }
            return ValueKind::Number;
        case Operand::Is::Unknown:
            break;
        }
        return ValueKind::Unknown;
    }

    // A text as the server takes it beside a number: a literal that reads as one converts.
    bool TextBesideNumber(int i, ValueKind kind) const
    {
        // Beside a number, the literal '12' passes while 'x', a text column or a date does not.
        return (kind == ValueKind::Text &&
                !(m_operands.at(i).is == Operand::Is::Literal && m_operands.at(i).readsAsNumber)) ||
               kind == ValueKind::Date;
    }

    // Where a text meets a number: in arithmetic (the server turns the text into a number, or
    // joins two texts, where SQLite adds them as numbers), compared, or stored in a number column.
    void TypeOperands()
    {
        for (const Operand& o : m_operands) {
            if (o.is != Operand::Is::Arithmetic)
                continue;
            std::vector<ValueKind> kinds;
            for (const int part : o.parts)
                kinds.push_back(KindOf(part));
            // One text or date is enough, whatever the other side is. Unlike in a meeting, a
            // literal that reads as a number counts as text here.
            if (std::none_of(kinds.begin(), kinds.end(), [](ValueKind k) {
                    return k == ValueKind::Text || k == ValueKind::Date;
                }))
                continue;
            // A sign before a single value gives words like "-text", one between two gives "text +
            // number".
            const QString word = kinds.size() == 1
                                     ? o.name + KindName(kinds.front())
                                     : KindName(kinds.front()) + u' ' + o.name + u' ' + KindName(kinds.back());
            m_typed.push_back({word, o.at});
        }
        for (const Meeting& m : m_meetings) {
            const ValueKind left = KindOf(m.left);
            const ValueKind right = KindOf(m.right);
            // A comparison is a fault whichever side holds the number. A stored value, with no
            // sign, is one only when the column is the number: name = 5 passes in a SET and is
            // reported in a WHERE.
            const bool meets = (left == ValueKind::Number && TextBesideNumber(m.right, right)) ||
                               (right == ValueKind::Number && TextBesideNumber(m.left, left) && !m.sign.isEmpty());
            if (!meets)
                continue;
            m_typed.push_back({m.sign.isEmpty() ? KindName(right) + QStringLiteral(" into a number column")
                                                : KindName(left) + u' ' + m.sign + u' ' + KindName(right),
                               m.at});
        }
    }

    // A reference, so the text has to outlive the Reader.
    const QString& m_sql;
    // Whether the text comes from a source, where holes and pieces are allowed.
    const bool m_written;
    std::vector<Token> m_t;
    // The cursor: the index of the next token to read, which may equal their count.
    qsizetype m_k = 0;
    std::vector<Operand> m_operands;
    std::vector<Meeting> m_meetings;
    std::vector<Scope> m_scopes;
    int m_scope = -1;
    // Names given by WITH, in upper case, and the scopes of their queries.
    std::vector<std::pair<QString, int>> m_ctes;
    QHash<QString, ValueKind> m_variables;
    // Faults of kinds, gathered apart so that Faults can put them after the fault of grammar.
    QList<DialectFault> m_typed;
};

} // namespace

// Reads the CREATE TABLE and ALTER TABLE ... ADD statements of the scripts and passes over the
// rest. Names come out in upper case, the form in which the Reader looks them up.
ColumnKinds ColumnKindsOf(const QStringList& scripts)
{
    ColumnKinds kinds;
    QHash<QString, ValueKind> byName;
    QSet<QString> mixed;
    const auto add = [&](const QString& table, const QString& column, const QString& type) {
        // The kind follows from a part of the type's name: BIGINT contains INT, NVARCHAR contains
        // CHAR. Types with none of these parts, such as DATETIME or BLOB, give no known kind.
        const ValueKind kind = type.contains(QLatin1String("INT")) || type.contains(QLatin1String("REAL")) ||
                                       type.contains(QLatin1String("NUM")) || type.contains(QLatin1String("FLOA")) ||
                                       type.contains(QLatin1String("DOUB")) || type.contains(QLatin1String("DEC"))
                                   ? ValueKind::Number
                               : type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("TEXT"))
                                   ? ValueKind::Text
                                   : ValueKind::Unknown;
        kinds.ofTableColumn.insert(table + u'.' + column, kind);
        // A column name that has two kinds in different tables is noted and stays noted, whatever
        // comes later; its kind by name alone is then unknown.
        if (const auto it = byName.constFind(column); it != byName.constEnd() && *it != kind)
            mixed.insert(column);
        byName.insert(column, kind);
    };
    for (const QString& script : scripts) {
        const QList<SqlToken> all = TokenizeSql(script);
        QList<const SqlToken*> code;
        for (const SqlToken& t : all) {
            if (t.IsCode())
                code.push_back(&t);
        }
        // Empty for a symbol and past the end, so the tests below may look ahead without a check
        // of their own.
        const auto word = [&](qsizetype k) {
            return k < code.size() && code.at(k)->kind != SqlTokenKind::Symbol
                       ? UnquotedName(script, *code.at(k)).toUpper()
                       : QString();
        };
        const auto symbol = [&](qsizetype k, char16_t c) {
            return k < code.size() && code.at(k)->kind == SqlTokenKind::Symbol && script.at(code.at(k)->start) == c;
        };
        // The table named from k on (DB..t, DB.t, t): its name, and k past it.
        const auto tableAt = [&](qsizetype& k) {
            QString last = word(k++);
            while (symbol(k, u'.')) {
                ++k;
                if (!symbol(k, u'.'))
                    last = word(k++);
            }
            return last;
        };
        for (qsizetype k = 0; k < code.size(); ++k) {
            if (word(k) == u"CREATE" && word(k + 1) == u"TABLE") {
                k += 2;
                // Steps over the three words of IF NOT EXISTS.
                if (word(k) == u"IF")
                    k += 3;
                const QString table = tableAt(k);
                kinds.tables.insert(table);
                // A table without a list of columns is still entered as known, with no columns of
                // its own.
                if (!symbol(k, u'('))
                    continue;
                // Each column's definition: its name, its type, then anything to the ',' at this level.
                int depth = 0;
                // True where a definition is about to start. In (a NUMERIC(10, 2), b TEXT) the
                // comma inside the inner parentheses is at depth 1 and passed over; the next one
                // is at depth 0, and b is read as a column.
                bool first = true;
                for (++k; k < code.size(); ++k) {
                    if (symbol(k, u'(')) {
                        ++depth;
                    } else if (symbol(k, u')')) {
                        // At depth 0 this parenthesis closes the table's own list.
                        if (depth-- == 0)
                            break;
                    } else if (symbol(k, u',') && depth == 0) {
                        first = true;
                    } else if (first && depth == 0) {
                        first = false;
                        static const QStringList constraints =
                            QStringLiteral("PRIMARY UNIQUE FOREIGN CHECK CONSTRAINT").split(u' ');
                        // A definition that opens with one of these words is a constraint of the
                        // table, not a column.
                        if (!constraints.contains(word(k)))
                            add(table, word(k), word(k + 1));
                    }
                }
            } else if (word(k) == u"ALTER" && word(k + 1) == u"TABLE") {
                k += 2;
                const QString table = tableAt(k);
                if (word(k) != u"ADD")
                    continue;
                ++k;
                // COLUMN is optional: SQLite allows it after ADD, while SQL Server goes without
                // it.
                if (word(k) == u"COLUMN")
                    ++k;
                add(table, word(k), word(k + 1));
            }
        }
    }
    // Entered last, when all scripts have shown which names are mixed. This list serves pieces in
    // which no table is named.
    for (auto it = byName.constBegin(); it != byName.constEnd(); ++it)
        kinds.ofColumn.insert(it.key(), mixed.contains(it.key()) ? ValueKind::Unknown : it.value());
    return kinds;
}

// Replaces the whole schema, so it has to come before the checks that are to know the new kinds.
void SetColumnKinds(ColumnKinds kinds)
{
    Kinds() = std::move(kinds);
}

QList<DialectFault> GrammarFaults(const QString& sql, StatementText text)
{
    // The Reader lives for this call alone, within the life of `sql`, to which it holds a
    // reference.
    return Reader(sql, text).Faults();
}

} // namespace db
