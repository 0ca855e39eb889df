/*
 * Reads a stored text, either plain or RTF, into plain text and, when wanted, simple html with
 * bold, italic and underline. IsRichText picks the route: plain text only has its line ends evened
 * out and its html escaped, while RTF goes through Read. Read walks the characters once, keeps a
 * stack of State for the open groups, gathers text in a run and hands it to Writer with the state
 * it was written under. The run therefore has to be flushed before the state changes. ReadAny
 * repeats the reading with hidden destinations kept when damaged RTF yielded no text.
 */
#include "text/RichText.h"

#include <QStringDecoder>
#include <QVector>

namespace text {

namespace {

// The formatting in force at one point of the RTF. It is saved at "{" and put back at "}", so
// whatever a group changes, `skip` and `unicodeSkip` included, ends with the group.
struct State
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool skip = false; // inside a destination that holds no text
    int unicodeSkip = 1;
};

// A control word against a name, the name's length known without measuring it (every control
// word of every row of a list is compared with these).
template <qsizetype N>
bool Is(QStringView word, const char16_t (&name)[N])
{
    // N counts the literal's closing zero, so u"par" has N = 4 and matches words of three
    // characters.
    return word.size() == N - 1 && word == QStringView(name, N - 1);
}

// Destinations whose text is not part of the document.
bool IsSkippedDestination(QStringView word)
{
    // Names are matched whole and in lower case. The views point at literals, which live as long
    // as the program.
    static const QStringView names[] = {u"fonttbl",
                                        u"colortbl",
                                        u"stylesheet",
                                        u"info",
                                        u"pict",
                                        u"header",
                                        u"footer",
                                        u"headerl",
                                        u"headerr",
                                        u"footerl",
                                        u"footerr",
                                        u"listtable",
                                        u"listoverridetable",
                                        u"rsidtbl",
                                        u"generator",
                                        u"xmlnstbl",
                                        u"themedata",
                                        u"datastore",
                                        u"latentstyles",
                                        u"filetbl",
                                        u"revtbl",
                                        u"object",
                                        u"fldinst"};
    for (const QStringView name : names) {
        if (word.size() == name.size() && word == name)
            return true;
    }
    return false;
}

// Writes the plain text, and the html beside it unless only the plain text is wanted (a list
// shows the plain text of each of its rows).
class Writer
{
public:
    explicit Writer(bool withHtml)
        : m_withHtml(withHtml)
    {}

    void Text(const QString& s, const State& st)
    {
        if (st.skip || s.isEmpty())
            return;
        m_plain += s;
        if (!m_withHtml)
            return;
        // The tags have to be brought up to date before the text is added, or it would take the
        // formatting of the previous run.
        Format(st);
        m_html += s.toHtmlEscaped();
    }
    void Break(const State& st)
    {
        if (st.skip)
            return;
        m_plain += u'\n';
        if (!m_withHtml)
            return;
        Format(st);
        m_html += QStringLiteral("<br>");
    }
    void Tab(const State& st)
    {
        if (st.skip)
            return;
        m_plain += u'\t';
        if (!m_withHtml)
            return;
        Format(st);
        m_html += QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;");
    }
    RichTextContent Done()
    {
        // Going back to the default state closes the tags still open.
        if (m_withHtml)
            Format(State{});
        // A document ends with a paragraph mark that is not a blank line of its own.
        while (m_plain.endsWith(u'\n')) {
            m_plain.chop(1);
            // The test keeps the chop from cutting into a closing tag or text when the html does
            // not end in a break; without html it is simply false.
            if (m_html.endsWith(QStringLiteral("<br>")))
                m_html.chop(4);
        }
        return {m_plain, m_html};
    }

private:
    // Brings the open tags in line with `st`. They nest as b, i, u, so closing an outer one first
    // closes those inside it, and the last three calls reopen what is still wanted. With all three
    // open and only bold ended, this writes "</u></i></b><i><u>".
    void Format(const State& st)
    {
        auto toggle = [this](bool& current, bool wanted, const char* tag) {
            if (current == wanted)
                return;
            m_html += wanted ? QStringLiteral("<%1>").arg(QLatin1String(tag))
                             : QStringLiteral("</%1>").arg(QLatin1String(tag));
            current = wanted;
        };
        // Close inner tags first so that the markup stays nested.
        if (m_u && !st.underline)
            toggle(m_u, false, "u");
        if (m_i && !st.italic) {
            toggle(m_u, false, "u");
            toggle(m_i, false, "i");
        }
        if (m_b && !st.bold) {
            toggle(m_u, false, "u");
            toggle(m_i, false, "i");
            toggle(m_b, false, "b");
        }
        toggle(m_b, st.bold, "b");
        toggle(m_i, st.italic, "i");
        toggle(m_u, st.underline, "u");
    }

    bool m_withHtml;
    QString m_plain;
    QString m_html;
    // Which tags are open in m_html at present; only Format changes them, so that they match the
    // markup written.
    bool m_b = false;
    bool m_i = false;
    bool m_u = false;
};

QString Cp1252(int byte)
{
    QStringDecoder decoder("Windows-1252");
    const char c = static_cast<char>(byte);
    // Where Qt offers no such decoder, or it gives nothing, the byte is taken as the code point
    // itself. Byte 0xE9 is the same letter both ways, but 0x93 is a curly quote only through the
    // decoder.
    QString s = decoder.isValid() ? decoder(QByteArrayView(&c, 1)) : QString(QChar(byte));
    return s.isEmpty() ? QString(QChar(byte)) : s;
}

int HexValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - '0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - 'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - 'A' + 10;
    // Tells the caller that the character is not a hex digit, which 0 could not.
    return -1;
}

QString PlainLines(const QString& stored)
{
    QString plain = stored;
    // Only the pair is replaced; a carriage return on its own stays.
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return plain;
}

RichTextContent PlainContent(const QString& stored)
{
    const QString plain = PlainLines(stored);
    // Escaping comes before the breaks are put in, since otherwise the "<br>" tags would be
    // escaped too.
    QString html = plain.toHtmlEscaped();
    html.replace(u'\n', QStringLiteral("<br>"));
    return {plain, html};
}

} // namespace

bool IsRichText(const QString& stored)
{
    // Leading white space is allowed before the brace. Read trims the text in the same way, so its
    // positions start at that brace.
    return stored.trimmed().startsWith(QStringLiteral("{\\rtf"));
}

namespace {

// Declared ahead because ReadAny calls it before its definition.
RichTextContent Read(const QString& stored, bool keepDestinations, bool withHtml, bool* balanced);

RichTextContent ReadAny(const QString& stored, bool withHtml)
{
    if (!IsRichText(stored))
        return PlainContent(stored);
    bool balanced = true;
    RichTextContent content = Read(stored, false, withHtml, &balanced);
    // Damaged text whose groups never close may hide everything in a table it never leaves:
    // then whatever text it holds is shown.
    if (!balanced && content.plain.trimmed().isEmpty())
        content = Read(stored, true, withHtml, &balanced);
    return content;
}

} // namespace

RichTextContent ReadRichText(const QString& stored)
{
    return ReadAny(stored, true);
}

QString RichTextPlain(const QString& stored)
{
    // Plain text takes a shortcut here that spares building html nobody asked for.
    if (!IsRichText(stored))
        return PlainLines(stored);
    return ReadAny(stored, false).plain;
}

namespace {

RichTextContent Read(const QString& stored, bool keepDestinations, bool withHtml, bool* balanced)
{
    Writer out(withHtml);
    QVector<State> stack;
    State st;
    const QString s = stored.trimmed();
    const int n = static_cast<int>(s.size());
    int pendingSkip = 0; // characters still to drop after a \u
    QString run;
    // Call this before any change to `st` and before a break or tab, as the run is written with
    // the state at the time of the flush.
    auto flush = [&] {
        out.Text(run, st);
        run.resize(0); // its room kept for the next run
    };

    for (int i = 0; i < n; ++i) {
        const QChar c = s.at(i);
        if (c == u'{') {
            flush();
            // `st` itself is left as it is, so an inner group inherits the outer formatting and an
            // outer `skip`.
            stack.push_back(st);
            // "{\*\word" marks a destination the reader may ignore.
            if (!keepDestinations && i + 2 < n && s.at(i + 1) == u'\\' && s.at(i + 2) == u'*')
                st.skip = true;
            continue;
        }
        if (c == u'}') {
            flush();
            // A closing brace too many is ignored and leaves the state alone.
            if (!stack.isEmpty())
                st = stack.takeLast();
            continue;
        }
        // Line ends in the RTF source are only layout; breaks in the text come from control words
        // such as \par. They do not use up `pendingSkip` either.
        if (c == u'\r' || c == u'\n')
            continue;
        if (c != u'\\') {
            if (pendingSkip > 0) {
                --pendingSkip;
                continue;
            }
            run += c;
            continue;
        }
        // A control word or symbol.
        if (i + 1 >= n)
            break;
        const QChar next = s.at(i + 1);
        if (next == u'\\' || next == u'{' || next == u'}') {
            run += next;
            ++i;
            continue;
        }
        if (next == u'\'') {
            const int hi = i + 2 < n ? HexValue(s.at(i + 2)) : -1;
            const int lo = i + 3 < n ? HexValue(s.at(i + 3)) : -1;
            // Steps over the quote and both digits, whether or not they are valid, so a bad escape
            // is dropped whole.
            i += 3;
            if (hi < 0 || lo < 0) {
                i = std::min(i, n - 1);
                continue;
            }
            if (pendingSkip > 0) {
                --pendingSkip;
                continue;
            }
            run += Cp1252(hi * 16 + lo);
            continue;
        }
        if (!next.isLetter()) {
            // \~ non-breaking space, \- optional hyphen, \* handled above, others ignored.
            if (next == u'~')
                run += u' ';
            ++i;
            continue;
        }
        // A control word is a run of letters, an optional signed number and one optional blank.
        // For "\b0 text" the word is "b", the number 0, and the blank is swallowed, so the text
        // starts at "t".
        int j = i + 1;
        while (j < n && s.at(j).isLetter())
            ++j;
        const QStringView word = QStringView(s).mid(i + 1, j - i - 1);
        int k = j;
        if (k < n && (s.at(k) == u'-' || s.at(k).isDigit()))
            ++k;
        while (k < n && s.at(k).isDigit())
            ++k;
        const QStringView numberText = QStringView(s).mid(j, k - j);
        bool hasNumber = false;
        const int number = numberText.toInt(&hasNumber);
        if (k < n && s.at(k) == u' ')
            ++k; // the delimiting blank belongs to the control word
        // Stops on the last character used, because the loop adds one.
        i = k - 1;

        // A table row ends a line and a cell ends in a tab, so tables come out as tabbed lines.
        if (Is(word, u"par") || Is(word, u"line") || Is(word, u"row")) {
            flush();
            out.Break(st);
        } else if (Is(word, u"tab") || Is(word, u"cell")) {
            flush();
            out.Tab(st);
        } else if (Is(word, u"b")) {
            flush();
            // \b and \b1 switch on, \b0 switches off; italic and underline below follow the same
            // rule.
            st.bold = !hasNumber || number != 0;
        } else if (Is(word, u"i")) {
            flush();
            st.italic = !hasNumber || number != 0;
        } else if (Is(word, u"ul")) {
            flush();
            st.underline = !hasNumber || number != 0;
        } else if (Is(word, u"ulnone")) {
            flush();
            st.underline = false;
        } else if (Is(word, u"plain")) {
            flush();
            st.bold = st.italic = st.underline = false;
        } else if (Is(word, u"uc")) {
            // A negative count is raised to 0, which means no fallback characters are dropped.
            st.unicodeSkip = hasNumber ? std::max(0, number) : 1;
        } else if (Is(word, u"u") && hasNumber) {
            if (pendingSkip == 0)
                run += QChar(static_cast<char16_t>(number < 0 ? number + 65536 : number));
            pendingSkip = st.unicodeSkip;
        } else if (Is(word, u"emdash")) {
            run += QChar(0x2014);
        } else if (Is(word, u"endash")) {
            run += QChar(0x2013);
        } else if (Is(word, u"bullet")) {
            run += QChar(0x2022);
        } else if (Is(word, u"lquote") || Is(word, u"rquote")) {
            run += u'\'';
        } else if (Is(word, u"ldblquote") || Is(word, u"rdblquote")) {
            run += u'"';
        } else if (!keepDestinations && IsSkippedDestination(word)) {
            // Text before the word is written first; from here on the group is silent until its
            // closing brace restores the state.
            flush();
            st.skip = true;
        }
        if (!Is(word, u"u"))
            pendingSkip = 0;
    }
    // Writes what followed the last control word or brace.
    flush();
    *balanced = stack.isEmpty();
    return out.Done();
}

} // namespace

} // namespace text
