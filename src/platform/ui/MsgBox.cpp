#include "ui/MsgBox.h"

#include "ui/CaptionFit.h"
#include "ui/ChoiceRecord.h"
#include "ui/KeyFilter.h"
#include "ui/TextWidth.h"
#include "ui/Twips.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>

#include <memory>
#include <vector>

namespace ui {

namespace {

// The prompts end their lines with CR LF as the original's boxes took them.
QString PlainLines(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// Whether `widget` is a box the user types in: where the keys were as a question came up, the keys
// that follow were meant for a box.
bool TypedIn(const QWidget* widget)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return !line->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return !plain->isReadOnly();
    if (const auto* rich = qobject_cast<const QTextEdit*>(widget))
        return !rich->isReadOnly();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
        return !spin->isReadOnly();
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->isEditable();
    return false;
}

// The boxes MsgBox is showing, innermost last.
QList<QPointer<QMessageBox>>& Shown()
{
    static QList<QPointer<QMessageBox>> shown;
    return shown;
}

// A key held while a question is up, to be typed again where the window goes on.
struct HeldKey
{
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

// How many questions are being asked (Show is on the stack that many times).
int g_asking = 0;

// Keys held while a question was up, on their way to the box they were meant for.
struct TypingOn
{
    std::vector<HeldKey> keys;
    size_t next = 0;
    int refusals = 0;         // FocusRefusedField's count as the question was answered
    QPointer<QWidget> window; // the window the keys were typed in
    QPointer<QWidget> modal;  // the modal window in front as it was asked, if any
    bool hadModal = false;
    bool settled = false; // a turn has passed since the asker had its answer
};

// Types the held keys one at a time, each at the keys' place as the one before has left it (Enter
// moves them on), once no question is being asked any more and the handler that asked has done
// with its answer, a turn later (a refusal may come then): not where the window refused (FocusRefusedField) and kept
// the keys on the box the question was about, nor once that window is gone. While a window the answer opened is in
// front (a sign-in, a reading), the keys wait for it to close.
void TypeOn(const std::shared_ptr<TypingOn>& t)
{
    if (t->next >= t->keys.size() || RefusalsMade() != t->refusals || !t->window || !t->window->isVisible() ||
        (t->hadModal && !t->modal))
        return;
    QWidget* const modal = QApplication::activeModalWidget();
    const bool waiting = g_asking > 0 || modal != t->modal.data();
    if (waiting || !t->settled) {
        t->settled = !waiting;
        QTimer::singleShot(waiting ? 10 : 0, qApp, [t] { TypeOn(t); });
        return;
    }
    QWidget* at = QApplication::focusWidget();
    if (!at)
        at = (modal ? modal : t->window.data())->focusWidget();
    if (!at)
        return;
    const HeldKey& k = t->keys.at(t->next++);
    QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, k.text);
    QKeyEvent release(QEvent::KeyRelease, k.key, k.modifiers, k.text);
    const QPointer<QWidget> still = at;
    QApplication::sendEvent(at, &press);
    if (still)
        QApplication::sendEvent(still, &release);
    QTimer::singleShot(0, qApp, [t] { TypeOn(t); });
}

// The keys of a question while it is up. A key it has no use for (a digit, a letter no button
// has) was meant for the box the keys were in: it is held, and from then on Enter, Space, Tab and
// the arrows are held with it, so that no key meant for the next box answers the question; only a
// button's letter (Y, N ...), Esc or a click answer it then.
class QuestionKeys : public QObject
{
public:
    explicit QuestionKeys(QMessageBox& box)
        : m_box(box)
    {
        for (QAbstractButton* button : box.buttons()) {
            const QKeySequence letter = QKeySequence::mnemonic(button->text());
            if (!letter.isEmpty())
                m_letters << letter[0].key();
        }
        qApp->installEventFilter(this);
    }
    ~QuestionKeys() override { qApp->removeEventFilter(this); }
    QuestionKeys(const QuestionKeys&) = delete;
    QuestionKeys& operator=(const QuestionKeys&) = delete;

    std::vector<HeldKey> held;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        auto* receiver = qobject_cast<QWidget*>(watched);
        if (!receiver || (receiver != &m_box && !m_box.isAncestorOf(receiver)))
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (Answers(*key))
            return false;
        if (event->type() == QEvent::KeyPress)
            held.push_back({key->key(), key->modifiers(), key->text()});
        else
            key->accept(); // no shortcut either: the key comes as a key press, to be held
        return true;
    }

private:
    bool Answers(const QKeyEvent& key) const
    {
        switch (key.key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
        case Qt::Key_AltGr:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_Escape:
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            return held.empty();
        default:
            return !(key.modifiers() & Qt::ControlModifier) && m_letters.contains(key.key());
        }
    }

    QMessageBox& m_box;
    QList<int> m_letters;
};

class RealMsgBox : public MsgBoxHandler
{
public:
    int ShowMessage(const QString& prompt, int style, const QString& title) override
    {
        QPointer<QWidget> typedIn = QApplication::focusWidget();
        if (!TypedIn(typedIn))
            typedIn = nullptr;
        const QPointer<QWidget> modalAtAsk = QApplication::activeModalWidget();
        QMessageBox box(QApplication::activeWindow());
        Shown().push_back(&box);
        box.setTextFormat(Qt::PlainText); // a prompt holding "<" is text, never markup
        box.setText(PlainLines(prompt));
        box.setWindowTitle(title);
        switch (style & 0x70) {
        case vbCritical:
            box.setIcon(QMessageBox::Critical);
            break;
        case vbQuestion:
            box.setIcon(QMessageBox::Question);
            break;
        case vbExclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case vbInformation:
            box.setIcon(QMessageBox::Information);
            break;
        default:
            break;
        }
        struct Button
        {
            QMessageBox::StandardButton qt;
            int answer;
        };
        QList<Button> buttons;
        switch (style & 7) {
        case vbOKCancel:
            buttons = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
            break;
        case vbAbortRetryIgnore:
            buttons = {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
            break;
        case vbYesNoCancel:
            buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
            break;
        case vbYesNo:
            buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
            break;
        case vbRetryCancel:
            buttons = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
            break;
        default:
            buttons = {{QMessageBox::Ok, vbOK}};
            break;
        }
        QMessageBox::StandardButtons set;
        for (const auto& b : buttons)
            set |= b.qt;
        box.setStandardButtons(set);
        const int defaultIndex = (style & vbDefaultButton3) ? 2 : (style & vbDefaultButton2) ? 1 : 0;
        if (defaultIndex < buttons.size())
            box.setDefaultButton(buttons.at(defaultIndex).qt);
        std::optional<QuestionKeys> keys;
        if (buttons.size() > 1)
            keys.emplace(box);
        const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
        Shown().removeAll(&box);
        if (keys && !keys->held.empty() && typedIn) {
            // The keys go on where the asker leaves them once it has done with the answer.
            auto t = std::make_shared<TypingOn>();
            t->keys = std::move(keys->held);
            t->refusals = RefusalsMade();
            t->window = typedIn->window();
            t->modal = modalAtAsk;
            t->hadModal = modalAtAsk != nullptr;
            QTimer::singleShot(0, qApp, [t] { TypeOn(t); });
        }
        keys.reset();
        for (const auto& b : buttons) {
            if (b.qt == pressed)
                return b.answer;
        }
        // Closed by Esc or the title bar: Cancel where there is one, else the only button.
        return (style & 7) == vbOKOnly ? vbOK : ((style & 7) == vbYesNo ? vbNo : vbCancel);
    }

    std::optional<QString>
    ShowInput(const QString& prompt, const QString& title, const QString& defaultText, std::optional<QPoint> at) override
    {
        QInputDialog dialog(QApplication::activeWindow());
        dialog.setWindowTitle(title);
        dialog.setLabelText(PlainLines(prompt));
        if (auto* label = dialog.findChild<QLabel*>())
            label->setTextFormat(Qt::PlainText);
        dialog.setTextValue(defaultText);
        if (at) {
            const QScreen* screen = dialog.parentWidget() ? dialog.parentWidget()->screen() : dialog.screen();
            dialog.move(screen->geometry().topLeft() + *at / TwipsPerPixel);
        }
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.textValue();
    }
};

RealMsgBox& Real()
{
    static RealMsgBox real;
    return real;
}

MsgBoxHandler* g_handler = nullptr;
ModalHook g_modalHook;

MsgBoxHandler& Handler()
{
    return g_handler ? *g_handler : Real();
}

} // namespace

QString DefaultTitle()
{
    return QStringLiteral("ER");
}

namespace {

// Shows the box and hands it to the record of what was asked: every box with more than an OK
// button is a question, with what its Yes does as its asker says (none through MsgBox itself).
int Show(const QString& prompt, int style, const QString& title, std::optional<YesDoes> yes, std::source_location where)
{
    if ((style & 7) != vbOKOnly && ChoicesWatched()) {
        Choice asked;
        asked.kind = Choice::Kind::Question;
        const QWidget* focus = QApplication::focusWidget();
        const QWidget* front = focus                               ? focus
                               : QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                                   : QApplication::activeWindow();
        asked.window = WindowName(front);
        if (TypedIn(focus))
            asked.control = focus->objectName();
        asked.prompt = prompt;
        asked.title = title.isEmpty() ? DefaultTitle() : title;
        asked.style = style;
        asked.yes = yes ? YesDoesName(*yes) : QString();
        asked.where = where;
        NoteChoice(asked);
    }
    ++g_asking;
    const auto asked = qScopeGuard([] { --g_asking; });
    return Handler().ShowMessage(prompt, style, title.isEmpty() ? DefaultTitle() : title);
}

// The default button that answers No: the second (No, or Cancel where Yes is OK).
int NoByDefault(int style)
{
    return (style & ~(vbDefaultButton2 | vbDefaultButton3)) | vbDefaultButton2;
}

} // namespace

int MsgBox(const QString& prompt, int style, const QString& title, std::source_location where)
{
    return Show(prompt, style, title, std::nullopt, where);
}

bool YesCosts(YesDoes yes)
{
    return yes == YesDoes::DropsEntries || yes == YesDoes::DeletesStored || yes == YesDoes::AddsCharge;
}

QString YesDoesName(YesDoes yes)
{
    switch (yes) {
    case YesDoes::DropsEntries:
        return QStringLiteral("drops entries");
    case YesDoes::DeletesStored:
        return QStringLiteral("deletes stored rows");
    case YesDoes::AddsCharge:
        return QStringLiteral("adds a charge");
    case YesDoes::Stores:
        return QStringLiteral("stores");
    case YesDoes::SignsInAgain:
        return QStringLiteral("signs in again");
    case YesDoes::GoesOn:
        return QStringLiteral("goes on");
    case YesDoes::Prints:
        return QStringLiteral("prints");
    case YesDoes::Shows:
        return QStringLiteral("shows");
    }
    return {};
}

int Ask(YesDoes yes, const QString& question, int style, const QString& title, std::source_location where)
{
    return Show(question, YesCosts(yes) ? NoByDefault(style) : style, title, yes, where);
}

bool AskDropEntries(const QString& question, int icon, const QString& title, std::source_location where)
{
    return Ask(YesDoes::DropsEntries, question, vbYesNo | (icon & 0x70), title, where) == vbYes;
}

bool AskDeleteStored(const QString& question, int icon, const QString& title, std::source_location where)
{
    return Ask(YesDoes::DeletesStored, question, vbYesNo | (icon & 0x70), title, where) == vbYes;
}

bool AskAddCharge(const QString& question, int icon, const QString& title, std::source_location where)
{
    return Ask(YesDoes::AddsCharge, question, vbYesNo | (icon & 0x70), title, where) == vbYes;
}

bool MayClose(bool hasEntries, const QString& question, std::source_location where)
{
    return !hasEntries || AskDropEntries(question, vbQuestion, QStringLiteral("Confirmation"), where);
}

bool IsAskedBox(const QWidget* widget)
{
    if (!widget)
        return false;
    for (const QPointer<QMessageBox>& box : Shown()) {
        if (box.data() == widget)
            return true;
    }
    return false;
}

std::optional<QString>
InputBox(const QString& prompt, const QString& title, const QString& defaultText, std::optional<QPoint> at)
{
    return Handler().ShowInput(prompt, title.isEmpty() ? DefaultTitle() : title, defaultText, at);
}

void SetMsgBoxHandler(MsgBoxHandler* handler)
{
    g_handler = handler;
}

void FitCaption(QWidget* window)
{
    // Title bars draw in a bold face of the system font; the icon and up to three buttons take
    // the rest, as much on any common window manager.
    constexpr int kIconAndButtons = 150;
    QFont title = QApplication::font(window);
    title.setBold(true);
    const int needed = TextWidth(title, window->windowTitle()) + kIconAndButtons;
    if (window->minimumWidth() < needed && window->maximumWidth() >= needed)
        window->setMinimumWidth(needed);
}

int ShowModal(QDialog* window)
{
    FitCaption(window);
    if (g_modalHook)
        return g_modalHook(window);
    return window->exec();
}

void SetModalHook(ModalHook hook)
{
    g_modalHook = std::move(hook);
}

} // namespace ui
