#include "db/Dialect.h"

#include "db/DbError.h"
#include "db/SqlTokens.h"

#include <QHash>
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

} // namespace db
