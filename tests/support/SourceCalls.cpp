/*
 * Finds function bodies and the calls inside them in C++ text, by scanning characters and brackets
 * rather than parsing the language. The text is held in three copies of equal length: as written,
 * with comments and directives blanked, and with the insides of literals blanked too. Structure is
 * searched in the last one, and an offset found there cuts the readable text from the others. The
 * constructor records the bodies first, since a call is reported only with the body that holds it.
 * Calls point into that record, so they are valid only as long as the object is.
 */
#include "support/SourceCalls.h"

#include <algorithm>

namespace {

bool IsNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// The offset after a literal that opens at `i` (a '"' or a '\''), raw ones too.
qsizetype LiteralEnd(const QString& src, qsizetype i)
{
    const qsizetype n = src.size();
    const QChar quote = src.at(i);
    if (quote == u'"' && i > 0 && src.at(i - 1) == u'R') {
        const qsizetype opening = src.indexOf(u'(', i);
        if (opening < 0)
            return n;
        // The delimiter between the quote and the bracket is part of the ending: R"x(a)b)x" closes
        // at )x" and not at the first closing bracket.
        const QString close = u')' + src.mid(i + 1, opening - i - 1) + u'"';
        const qsizetype at = src.indexOf(close, opening + 1);
        return at < 0 ? n : at + close.size();
    }
    qsizetype j = i + 1;
    // A line break also ends an ordinary literal, so a stray quote does not swallow the rest of
    // the source. The character after a backslash is stepped over, so \" does not close it.
    while (j < n && src.at(j) != quote && src.at(j) != u'\n') {
        if (src.at(j) == u'\\')
            ++j;
        ++j;
    }
    return std::min(j + 1, n);
}

// `src` with its comments and preprocessor lines blanked, and, with `literals`, the insides of its
// literals too: the same length, its line breaks kept.
QString Blanked(const QString& src, bool literals)
{
    // Characters are replaced, never removed, so an offset means the same place in the source and
    // in each blanked copy.
    QString out = src;
    const qsizetype n = src.size();
    const auto blank = [&out](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to && k < out.size(); ++k) {
            if (out.at(k) != u'\n')
                out[k] = u' ';
        }
    };
    // True while only blanks have been seen on the line; a # later in the line starts no
    // directive.
    bool lineStart = true;
    for (qsizetype i = 0; i < n;) {
        const QChar c = src.at(i);
        const QChar next = i + 1 < n ? src.at(i + 1) : QChar();
        if (c == u'\n') {
            lineStart = true;
            ++i;
            continue;
        }
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (lineStart && c == u'#') {
            qsizetype end = i;
            // A directive continued over its line breaks.
            do {
                end = src.indexOf(u'\n', end + 1);
            } while (end > 0 && src.at(end - 1) == u'\\');
            end = end < 0 ? n : end;
            blank(i, end);
            i = end;
            continue;
        }
        lineStart = false;
        if (c == u'/' && next == u'/') {
            const qsizetype end = src.indexOf(u'\n', i);
            blank(i, end < 0 ? n : end);
            i = end < 0 ? n : end;
            continue;
        }
        if (c == u'/' && next == u'*') {
            const qsizetype end = src.indexOf(QStringLiteral("*/"), i + 2);
            blank(i, end < 0 ? n : end + 2);
            i = end < 0 ? n : end + 2;
            continue;
        }
        // A digit separator (1'000) is no literal.
        if (c == u'\'' && i > 0 && src.at(i - 1).isDigit()) {
            ++i;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            const qsizetype end = LiteralEnd(src, i);
            // The quotes stay, so the literal still shows as an argument, while brackets, commas
            // and semicolons inside it are hidden from the scans.
            if (literals)
                blank(i + 1, end - 1);
            i = end;
            continue;
        }
        ++i;
    }
    return out;
}

// Where the bracket that opens at `open` closes, counting (), [] and {}; -1 when it never does.
qsizetype Matching(const QString& code, qsizetype open)
{
    // One depth serves all three kinds, which is enough for code whose brackets pair up. The text
    // needs its literals blanked, or a bracket in a string would be counted.
    int depth = 0;
    for (qsizetype i = open; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == u'(' || c == u'[' || c == u'{')
            ++depth;
        else if ((c == u')' || c == u']' || c == u'}') && --depth == 0)
            return i;
    }
    return -1;
}

// The pieces of `code[from, to)` split at its commas outside brackets, as (start, end) pairs.
std::vector<std::pair<qsizetype, qsizetype>>
SplitAtCommas(const QString& code, qsizetype from, qsizetype to, bool angles)
{
    // Angle brackets count only when asked for: in a parameter list QMap<int, QString> m is one
    // piece, but in call arguments < may be a comparison. The > of -> closes nothing.
    std::vector<std::pair<qsizetype, qsizetype>> pieces;
    int depth = 0;
    qsizetype start = from;
    for (qsizetype i = from; i < to; ++i) {
        const QChar c = code.at(i);
        if (c == u'(' || c == u'[' || c == u'{' || (angles && c == u'<'))
            ++depth;
        else if (c == u')' || c == u']' || c == u'}' || (angles && c == u'>' && code.at(i - 1) != u'-'))
            --depth;
        else if (c == u',' && depth == 0) {
            pieces.emplace_back(start, i);
            start = i + 1;
        }
    }
    if (!code.mid(from, to - from).trimmed().isEmpty())
        pieces.emplace_back(start, to);
    return pieces;
}

// The identifier that ends just before `at` (blanks skipped), with its "::" qualification.
QString NameBefore(const QString& code, qsizetype at)
{
    qsizetype end = at;
    while (end > 0 && code.at(end - 1).isSpace())
        --end;
    qsizetype start = end;
    // Gives Foo::Bar for "void Foo::Bar(" and Foo::~Foo for a destructor.
    while (start > 0 && (IsNameChar(code.at(start - 1)) || code.at(start - 1) == u':' || code.at(start - 1) == u'~'))
        --start;
    return code.mid(start, end - start).trimmed();
}

} // namespace

// Members are initialized in the order the class declares them, so m_text has to be declared
// before the two copies made from it.
SourceCalls::SourceCalls(QString file, QString text)
    : m_file(std::move(file))
    , m_text(std::move(text))
    , m_code(Blanked(m_text, true))
    , m_withLiterals(Blanked(m_text, false))
{
    FindFunctions();
}

// Walks the code once with a stack of open braces. The text from statementStart to a { is the
// header that tells what the brace opens. Only the outermost body is recorded, so lambdas and
// local classes count as part of the function around them.
void SourceCalls::FindFunctions()
{
    enum class Kind
    {
        Scope, // namespace, class, struct, enum: statements go on inside
        Body,  // a function body
        Data,  // a braced initializer at scope level
    };
    struct Open
    {
        Kind kind;
        qsizetype at;
        qsizetype headerStart;
    };
    std::vector<Open> stack;
    qsizetype statementStart = 0;
    const QString& code = m_code;
    static const QRegularExpression scopeWord(QStringLiteral(R"(\b(namespace|class|struct|enum|union)\b)"));
    static const QRegularExpression trailing(
        QStringLiteral(R"(^\s*(const|override|final|noexcept|mutable|volatile|&|&&|\s|->\s*[\w:<>,\s*&]+)*$)"));
    const auto insideFunction = [&stack] {
        return std::any_of(stack.begin(), stack.end(), [](const Open& o) { return o.kind == Kind::Body; });
    };
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (insideFunction()) {
            // Within a body a brace is pushed just to be balanced, so that the } that pops the
            // Body entry is the function's own.
            if (c == u'{') {
                stack.push_back({Kind::Data, i, i});
            } else if (c == u'}' && !stack.empty()) {
                const Open top = stack.back();
                stack.pop_back();
                if (top.kind == Kind::Body) {
                    // No body is recorded inside another, so the last function is the one being
                    // closed.
                    m_functions.back().close = i;
                    statementStart = i + 1;
                }
            }
            continue;
        }
        if (c == u';') {
            statementStart = i + 1;
        } else if (c == u':' && i + 1 < code.size() && code.at(i + 1) != u':' && i > 0 && code.at(i - 1) != u':') {
            // An access label ends what came before it; an initializer list does not (it follows ')').
            const QString before = code.mid(statementStart, i - statementStart).trimmed();
            if (before == u"public" || before == u"private" || before == u"protected" || before.endsWith(u" public") ||
                before.endsWith(u" private") || before.endsWith(u" protected") || before.endsWith(u"signals") ||
                before.endsWith(u"slots"))
                statementStart = i + 1;
        } else if (c == u'(' || c == u'[') {
            // Brackets in a header are skipped whole: a lambda or an initializer inside them is no body.
            const qsizetype close = Matching(code, i);
            if (close > 0)
                i = close;
        } else if (c == u'{') {
            const QString header = code.mid(statementStart, i - statementStart);
            Kind kind = Kind::Data;
            // The header at its own level: what stands outside its brackets.
            QString level;
            int depth = 0;
            for (const QChar h : header) {
                if (h == u'(' || h == u'[' || h == u'{')
                    ++depth;
                else if (h == u')' || h == u']' || h == u'}')
                    --depth;
                else if (depth == 0)
                    level += h;
            }
            // A scope word counts only before the first bracket, so a parameter such as struct tm*
            // t makes no scope. With an = there, as in struct P p = {1, 2}, the braces are an
            // initializer.
            const qsizetype firstParen = header.indexOf(u'(');
            const QString beforeParen = firstParen < 0 ? level : header.left(firstParen);
            if (scopeWord.match(beforeParen).hasMatch() && !beforeParen.contains(u'=')) {
                kind = Kind::Scope;
            } else if (!level.contains(u'=') || level.contains(QStringLiteral("operator"))) {
                // Reached when no = stands at the header's own level, or when it may be part of a
                // name such as operator==. The = of a default argument is inside brackets and not
                // counted.
                const qsizetype lastClose = header.lastIndexOf(u')');
                const qsizetype lastBrace = header.lastIndexOf(u'}');
                // A constructor's initializer list may end with a braced member.
                static const QRegularExpression initializers(QStringLiteral(R"(\)\s*:(?!:))"));
                // In Foo() : m_a{1}, m_b(2) {} the brace after m_a stays Data, since ": m_a" is no
                // trailing qualifier, and the last one is a Body because it follows m_b(2). Where
                // m_a{1} comes last, the header ends in } and this test decides.
                const bool constructor = initializers.match(header).hasMatch() && header.trimmed().endsWith(u'}');
                if (constructor ||
                    (lastClose > 0 && lastClose > lastBrace && trailing.match(header.mid(lastClose + 1)).hasMatch()))
                    kind = Kind::Body;
            }
            stack.push_back({kind, i, statementStart});
            if (kind == Kind::Body) {
                Function f;
                f.open = i;
                // Until the closing brace is met the range is empty, so a body that never closes
                // encloses nothing.
                f.close = i;
                // The name before the parameters: before an initializer list, the last brackets'.
                QString head = header;
                // Cuts "Foo(int a) : m_a(a)" back to "Foo(int a) "; otherwise the last brackets
                // would be those of m_a.
                int d = 0;
                for (qsizetype k = 0; k < head.size(); ++k) {
                    const QChar h = head.at(k);
                    if (h == u'(' || h == u'[' || h == u'{')
                        ++d;
                    else if (h == u')' || h == u']' || h == u'}')
                        --d;
                    else if (d == 0 && h == u':' && k > 0 && head.at(k - 1) == u')') {
                        head = head.left(k);
                        break;
                    } else if (d == 0 && h == u':' && k + 1 < head.size() && head.at(k + 1) != u':' &&
                               head.at(k - 1) != u':' && head.left(k).trimmed().endsWith(u')')) {
                        head = head.left(k);
                        break;
                    }
                }
                const qsizetype close = head.lastIndexOf(u')');
                qsizetype open = -1;
                // Steps back over nested pairs, such as those of a default QString(), to the
                // opening bracket of the parameters themselves.
                for (qsizetype k = close, depthBack = 0; k >= 0; --k) {
                    if (head.at(k) == u')')
                        ++depthBack;
                    else if (head.at(k) == u'(' && --depthBack == 0) {
                        open = k;
                        break;
                    }
                }
                if (open > 0) {
                    f.name = NameBefore(head, open);
                    // head is a prefix of header, so adding statementStart turns its offsets into
                    // offsets in code.
                    const qsizetype base = statementStart;
                    for (const auto& [from, to] : SplitAtCommas(code, base + open + 1, base + close, true)) {
                        QString parameter = code.mid(from, to - from).simplified();
                        QString fallback;
                        if (const qsizetype eq = parameter.indexOf(u'='); eq > 0) {
                            // Taken from the original text because literals are blanked in code:
                            // QString t = "x" gives the name t and the default "x", quotes
                            // included.
                            fallback = m_text.mid(from, to - from).simplified();
                            fallback = fallback.mid(fallback.indexOf(u'=') + 1).trimmed();
                            parameter = parameter.left(eq).trimmed();
                        }
                        // The name is the last run of name characters: title in const QString&
                        // title.
                        qsizetype end = parameter.size();
                        while (end > 0 && !IsNameChar(parameter.at(end - 1)))
                            --end;
                        qsizetype start = end;
                        while (start > 0 && IsNameChar(parameter.at(start - 1)))
                            --start;
                        // Both lists grow together, so a default has the same index as its
                        // parameter and is empty where none is written.
                        f.parameters << parameter.mid(start, end - start);
                        f.defaults << fallback;
                    }
                }
                m_functions.push_back(f);
            } else if (kind == Kind::Scope) {
                statementStart = i + 1;
            }
        } else if (c == u'}' && !stack.empty()) {
            const Open top = stack.back();
            stack.pop_back();
            // A braced initializer in an initializer list belongs to the header that follows it.
            if (top.kind == Kind::Scope)
                statementStart = i + 1;
        }
    }
}

const SourceCalls::Function* SourceCalls::Enclosing(qsizetype at) const
{
    // Recorded bodies do not overlap, so the first match is the only one. The braces themselves
    // lie outside the range.
    for (const Function& f : m_functions) {
        if (f.open < at && at < f.close)
            return &f;
    }
    return nullptr;
}

bool SourceCalls::BodyHolds(const Function& function, const QRegularExpression& pattern) const
{
    // Searches the copy with comments and literals blanked, so words inside them cannot match.
    // Both braces are part of the searched text.
    return pattern.match(QStringView(m_code).mid(function.open, function.close - function.open + 1)).hasMatch();
}

int SourceCalls::LineAt(qsizetype at) const
{
    // Lines count from 1. An offset found in a blanked copy gives the right line too, since line
    // breaks are kept there.
    return 1 + static_cast<int>(QStringView(m_text).left(at).count(u'\n'));
}

std::vector<SourceCalls::Call> SourceCalls::CallsOf(const QString& name) const
{
    std::vector<Call> calls;
    const QString& withComments = m_withLiterals;
    // The name goes in unescaped, so a|b finds either and the capture tells which. The lookbehind
    // keeps execute from matching inside reexecute, while conn.execute still matches.
    const QRegularExpression pattern(QStringLiteral(R"((?<![\w])(%1)\s*\()").arg(name));
    // Matching resumes right after the opening bracket, so a call within another call's arguments
    // gets an entry of its own.
    for (const QRegularExpressionMatch& m : pattern.globalMatch(m_code)) {
        const qsizetype at = m.capturedStart(1);
        const Function* in = Enclosing(at);
        // A match outside a body, such as a declaration or a function's own header, is not
        // reported.
        if (!in)
            continue;
        const qsizetype open = m.capturedEnd(0) - 1;
        const qsizetype close = Matching(m_code, open);
        if (close < 0)
            continue;
        Call call;
        call.name = m.captured(1);
        call.at = at;
        call.line = LineAt(at);
        call.in = in;
        call.written = withComments.mid(at, close + 1 - at).simplified();
        // Split by the blanked code but cut from the readable one, so f("a, b", c) gives two
        // arguments. simplified() also folds a run of blanks inside a literal into one.
        for (const auto& [from, to] : SplitAtCommas(m_code, open + 1, close, false))
            call.arguments << withComments.mid(from, to - from).simplified();
        calls.push_back(call);
    }
    return calls;
}

// Gives a null string when the argument holds no literal. Only the first piece is read: "a" "b"
// gives a.
QString SourceCalls::FirstLiteral(const QString& argument)
{
    qsizetype i = argument.indexOf(u'"');
    if (i < 0)
        return {};
    if (i > 0 && argument.at(i - 1) == u'R') {
        const qsizetype opening = argument.indexOf(u'(', i);
        const QString close = u')' + argument.mid(i + 1, opening - i - 1) + u'"';
        const qsizetype end = argument.indexOf(close, opening + 1);
        // Both searches are checked here: a raw literal without its opening bracket or its ending
        // gives a null string.
        return opening < 0 || end < 0 ? QString() : argument.mid(opening + 1, end - opening - 1);
    }
    QString text;
    for (++i; i < argument.size() && argument.at(i) != u'"'; ++i) {
        if (argument.at(i) == u'\\' && i + 1 < argument.size()) {
            const QChar e = argument.at(++i);
            text += e == u'n' ? QChar(u'\n') : e == u't' ? QChar(u'\t') : e == u'r' ? QChar(u'\r') : e;
            continue;
        }
        text += argument.at(i);
    }
    return text;
}

bool SourceCalls::Names(const QString& argument, const QString& identifier)
{
    // An empty identifier would leave only the lookarounds, which match almost anywhere.
    if (identifier.isEmpty())
        return false;
    const QString code = Blanked(argument, true);
    // Member and qualified names do not count: id is found in f(id), but not in row.id, row->id,
    // X::id or idNum.
    return QRegularExpression(QStringLiteral(R"((?<![\w.>:])%1(?![\w]))").arg(QRegularExpression::escape(identifier)))
        .match(code)
        .hasMatch();
}
