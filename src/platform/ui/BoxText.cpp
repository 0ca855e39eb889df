#include "ui/BoxText.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVariant>

namespace ui {

namespace {

const char* const kLimitProperty = "boxMaxLength";
constexpr int kQtDefaultLineLength = 32767;

bool Kept(QChar ch, bool multiLine)
{
    const char16_t c = ch.unicode();
    if ((c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069))
        return false;
    switch (ch.category()) {
    case QChar::Other_Control:
        return multiLine && (c == u'\n' || c == u'\t');
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return multiLine; // a multi-line box's own line breaks
    default:
        return true;
    }
}

// A line break of any kind, or a tab: in a single-line box a run of them is one blank.
bool SeparatesWords(QChar ch)
{
    switch (ch.unicode()) {
    case u'\t':
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case 0x85:   // next line
    case 0x2028: // line separator
    case 0x2029: // paragraph separator
        return true;
    default:
        return false;
    }
}

int Limit(const QWidget* box, int fallback)
{
    const QVariant set = box->property(kLimitProperty);
    return set.isValid() ? set.toInt() : fallback;
}

// The clipboard pasted into `box` as the rule keeps it, before the box's limit cuts it: a
// pasted line break takes the room of the one blank it becomes, not of the characters it was.
void PasteUnderRule(QLineEdit* box)
{
    if (!box->isReadOnly())
        box->insert(CleanBoxText(QGuiApplication::clipboard()->text(), false));
}

// The Paste of a line box's own menu.
QAction* PasteAction(const QMenu& menu)
{
    const QString paste = QLineEdit::tr("&Paste");
    for (QAction* action : menu.actions()) {
        if (action->objectName() == u"edit-paste" || action->text().section(u'\t', 0, 0) == paste)
            return action;
    }
    return nullptr;
}

// A line box's paste, by key or from its menu, goes through PasteUnderRule.
class LinePaste : public QObject
{
public:
    explicit LinePaste(QLineEdit* box)
        : QObject(box)
        , m_box(box)
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste) &&
            !m_box->isReadOnly()) {
            PasteUnderRule(m_box);
            return true;
        }
        if (event->type() == QEvent::ContextMenu && m_box->contextMenuPolicy() == Qt::DefaultContextMenu) {
            // The box's own menu, with its Paste taken under the rule.
            QMenu* menu = m_box->createStandardContextMenu();
            if (QAction* paste = PasteAction(*menu)) {
                QObject::disconnect(paste, &QAction::triggered, m_box, nullptr);
                QLineEdit* box = m_box;
                connect(paste, &QAction::triggered, box, [box] { PasteUnderRule(box); });
            }
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        return false;
    }

private:
    QLineEdit* m_box;
};

void FollowLineRule(QLineEdit* box)
{
    new LinePaste(box);
    // The box's own limit holds typed, pasted and set text alike.
    if (box->maxLength() == kQtDefaultLineLength)
        box->setMaxLength(kSingleLineMaxLength);
    QObject::connect(box, &QLineEdit::textChanged, box, [box](const QString& text) {
        const QString kept = CleanBoxText(text, false);
        if (kept == text)
            return;
        const int cursor = box->cursorPosition() - int(text.size() - kept.size());
        box->setText(kept); // raises textChanged once more, with nothing left to change
        box->setCursorPosition(qBound(0, cursor, int(kept.size())));
    });
}

// Cleans what each change put into the document, and cuts an editable box to its limit by
// taking back the end of what was just put in.
class PlainRule : public QObject
{
public:
    explicit PlainRule(QPlainTextEdit* box)
        : QObject(box)
        , m_box(box)
    {
        connect(box->document(), &QTextDocument::contentsChange, this, [this](int at, int, int added) {
            m_at = at;
            m_added = added;
        });
        connect(box, &QPlainTextEdit::textChanged, this, [this] { Apply(); });
    }

private:
    void Apply()
    {
        if (m_busy || m_added <= 0)
            return;
        m_busy = true;
        QTextDocument* doc = m_box->document();
        const int at = m_at; // the removals below report changes of their own
        int end = qMin(at + m_added, doc->characterCount() - 1);
        m_added = 0;
        QTextCursor cursor(doc);
        cursor.beginEditBlock(); // the removals are one step to undo
        for (int i = end - 1; i >= at; --i) {
            if (Kept(doc->characterAt(i), true))
                continue;
            cursor.setPosition(i);
            cursor.setPosition(i + 1, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            --end;
        }
        const int limit = Limit(m_box, kMultiLineMaxLength);
        const int length = doc->characterCount() - 1;
        if (!m_box->isReadOnly() && limit > 0 && length > limit) {
            // What was just put in gives way first; text set longer than the limit is cut at its end.
            const int excess = length - limit;
            int from = end - excess >= at ? end - excess : limit;
            int to = from + excess;
            // A character of two units goes whole, never its half.
            if (from > 0 && doc->characterAt(from).isLowSurrogate() && doc->characterAt(from - 1).isHighSurrogate())
                --from;
            if (doc->characterAt(to - 1).isHighSurrogate() && doc->characterAt(to).isLowSurrogate())
                ++to;
            cursor.setPosition(from);
            cursor.setPosition(to, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
        cursor.endEditBlock();
        m_busy = false;
    }

    QPlainTextEdit* m_box;
    int m_at = 0;
    int m_added = 0;
    bool m_busy = false;
};

} // namespace

QString CleanBoxText(const QString& text, bool multiLine)
{
    QString out;
    out.reserve(text.size());
    bool blank = false; // the run of line breaks and tabs now read has given its blank
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        // A multi-line box takes a carriage return, alone or before a line feed, as a line break.
        if (multiLine && ch == u'\r') {
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            out.append(u'\n');
        } else if (!multiLine && SeparatesWords(ch)) {
            // "12 RIZAL ST" and "POBLACION" on two lines stay two words on one.
            if (!blank)
                out.append(u' ');
            blank = true;
        } else if (ch.isSurrogate()) {
            // A character of two units stays whole; a half of one, as a limit's cut leaves it, goes.
            if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                out.append(ch);
                out.append(text.at(++i));
                blank = false;
            }
        } else if (Kept(ch, multiLine)) {
            out.append(ch);
            blank = false;
        }
    }
    return out;
}

void FollowBoxRule(QObject* object)
{
    if (auto* line = qobject_cast<QLineEdit*>(object))
        FollowLineRule(line);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(object))
        new PlainRule(plain);
}

void SetBoxMaxLength(QWidget* box, int length)
{
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setMaxLength(length);
    else
        box->setProperty(kLimitProperty, length);
}

} // namespace ui
