/*
 * Cuts SQL text into tokens in one pass from left to right and answers small questions about
 * single tokens. A token holds a position and a length rather than text, so the helpers that take
 * one must be given the same text it was cut from. The first character, at times with the one
 * after it, picks the kind; the chosen branch moves the end forward, and the next token starts
 * there. An unclosed quote or block comment raises no error: it takes the rest of the text and is
 * marked as not closed.
 */
#include "db/SqlTokens.h"

namespace db {

namespace {

bool IsWordStart(QChar c)
{
    return c.isLetter() || c == u'_' || c == u'@' || c == u'#';
}

bool IsWordPart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'@' || c == u'#' || c == u'$';
}

// ASCII digits only, narrower than IsWordPart: a digit of another script can continue a word, but
// standing first it becomes a Symbol.
bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The end of a quote opened at `i` and closed by `close`, a doubled `close` standing for itself:
// the position after the closing character, or the text's size when it is never closed.
qsizetype QuoteEnd(QStringView sql, qsizetype i, QChar close, bool& closed)
{
    const qsizetype n = sql.size();
    qsizetype j = i + 1;
    while (j < n) {
        if (sql.at(j) == close) {
            // In 'a''b' the pair at 2 and 3 is skipped as one, and the quote at 5 closes, giving
            // 6.
            if (j + 1 < n && sql.at(j + 1) == close) {
                j += 2;
                continue;
            }
            closed = true;
            return j + 1;
        }
        ++j;
    }
    closed = false;
    return n;
}

} // namespace

bool SqlToken::IsCode() const
{
    return kind != SqlTokenKind::Space && kind != SqlTokenKind::LineComment && kind != SqlTokenKind::BlockComment;
}

QList<SqlToken> TokenizeSql(QStringView sql)
{
    QList<SqlToken> tokens;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        // Null at the end of the text, so a last "-" or "/" falls through to Symbol.
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        SqlToken t;
        t.start = i;
        // Already past the first character: no token is empty, and the loop must advance.
        qsizetype end = i + 1;
        if (c.isSpace()) {
            t.kind = SqlTokenKind::Space;
            while (end < n && sql.at(end).isSpace())
                ++end;
        } else if (c == u'\'') {
            t.kind = SqlTokenKind::Text;
            end = QuoteEnd(sql, i, u'\'', t.closed);
        } else if (c == u'"' || c == u'`') {
            t.kind = SqlTokenKind::QuotedName;
            end = QuoteEnd(sql, i, c, t.closed);
        } else if (c == u'[') {
            t.kind = SqlTokenKind::QuotedName;
            end = QuoteEnd(sql, i, u']', t.closed);
        } else if (c == u'-' && next == u'-') {
            t.kind = SqlTokenKind::LineComment;
            while (end < n && sql.at(end) != u'\n')
                ++end;
        } else if (c == u'/' && next == u'*') {
            t.kind = SqlTokenKind::BlockComment;
            const qsizetype close = sql.indexOf(u"*/", i + 2);
            t.closed = close >= 0;
            end = close >= 0 ? close + 2 : n;
        } else if (IsDigit(c) || (c == u'.' && IsDigit(next))) {
            t.kind = SqlTokenKind::Number;
            while (end < n && (IsDigit(sql.at(end)) || sql.at(end) == u'.'))
                ++end;
            const auto digitAt = [&](qsizetype at) { return at < n && IsDigit(sql.at(at)); };
            if (end < n && (sql.at(end) == u'e' || sql.at(end) == u'E')) {
                qsizetype exp = end + 1;
                if (exp < n && (sql.at(exp) == u'+' || sql.at(exp) == u'-'))
                    ++exp;
                // The exponent is taken only with a digit: "1e+5" is one number, while "1e+x"
                // gives 1, e, + and x.
                if (digitAt(exp)) {
                    end = exp;
                    while (digitAt(end))
                        ++end;
                }
            }
        } else if (IsWordStart(c)) {
            t.kind = SqlTokenKind::Word;
            while (end < n && IsWordPart(sql.at(end)))
                ++end;
        } else {
            t.kind = SqlTokenKind::Symbol;
        }
        t.length = end - i;
        tokens.push_back(t);
        i = end;
    }
    return tokens;
}

bool IsWord(QStringView sql, const SqlToken& t, QStringView word)
{
    return t.kind == SqlTokenKind::Word && TokenText(sql, t).compare(word, Qt::CaseInsensitive) == 0;
}

QString UnquotedName(QStringView sql, const SqlToken& t)
{
    const QStringView text = TokenText(sql, t);
    if (t.kind != SqlTokenKind::QuotedName || text.size() < 2)
        return text.toString();
    const QChar close = text.front() == u'[' ? QChar(u']') : text.front();
    // An unclosed name loses its opening quote only: [ab gives ab.
    QString inner = text.mid(1, t.closed ? text.size() - 2 : text.size() - 1).toString();
    inner.replace(QString(2, close), QString(close));
    return inner;
}

} // namespace db
