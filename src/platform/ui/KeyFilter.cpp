#include "ui/KeyFilter.h"

#include "ui/AccessKeys.h"
#include "ui/DatePicker.h"
#include "ui/EnterKeys.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVariant>

namespace ui {

namespace {

const char* const kInstalled = "erKeyFilter";
const char* const kNoUpperCase = "noUpperCase";
const char* const kEnterHandled = "enterHandled";
const char* const kEscapeHandled = "escapeHandled";
const char* const kSkipOnEnter = "skipOnEnter";
const char* const kPressOnLast = "pressOnLastField";
const char* const kClosed = "erClosedWindow";
const char* const kOpened = "erKeysPlaced";
const char* const kOpensOnButton = "opensOnButton";

// A box that only shows a value is no field to fill.
bool IsReadOnlyBox(const QWidget* w)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(w))
        return edit->isReadOnly();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(w))
        return text->isReadOnly();
    return false;
}

// The tab strip whose page (not the one shown) holds `w`, when `w` would show on that page.
QTabWidget* TabHolding(QWidget* w, QWidget* window, int& index)
{
    for (QWidget* page = w; page && page != window; page = page->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
        auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (!tabs)
            continue;
        index = tabs->indexOf(page);
        if (index < 0 || index == tabs->currentIndex() || !tabs->isTabVisible(index) || !tabs->isTabEnabled(index) ||
            !tabs->isVisibleTo(window) || !tabs->isEnabled() || !w->isVisibleTo(page))
            return nullptr;
        return tabs;
    }
    return nullptr;
}

// The next field after `from` in tab order, and the tab strip page that must come up for it.
QWidget* NextField(QWidget* from, QTabWidget*& tabs, int& page)
{
    tabs = nullptr;
    page = -1;
    if (!from)
        return nullptr;
    QWidget* window = from->window();
    int guard = 0;
    for (QWidget* next = from->nextInFocusChain(); next && next != from && guard < 10000;
         next = next->nextInFocusChain(), ++guard) {
        if ((next->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || next->focusProxy())
            continue;
        if (!window->isAncestorOf(next) || !next->isEnabled() || IsReadOnlyBox(next) ||
            next->property(kSkipOnEnter).toBool())
            continue;
        if (!next->isVisibleTo(window)) {
            // The next field on another page of a tab strip: that page comes up.
            tabs = TabHolding(next, window, page);
            if (!tabs)
                continue;
        }
        return next;
    }
    return nullptr;
}

// A control the user enters a value into (a box, a list, an option, a grid), as opposed to a
// command button or a tab strip's tabs.
bool IsFieldOfEntry(QWidget* w, QWidget* window)
{
    if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || w->focusProxy() || !window->isAncestorOf(w) ||
        !w->isVisibleTo(window) || !w->isEnabled() || IsReadOnlyBox(w))
        return false;
    if (qobject_cast<QTabBar*>(w))
        return false;
    if (qobject_cast<QAbstractButton*>(w))
        return qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
    return true;
}

// The first field of entry of `window` in tab order.
QWidget* FirstFieldOf(QWidget* window)
{
    int guard = 0;
    for (QWidget* w = window->nextInFocusChain(); w && w != window && guard < 10000; w = w->nextInFocusChain(), ++guard) {
        if (IsFieldOfEntry(w, window))
            return w;
    }
    return nullptr;
}

// The window whose opening places the keys: a window of its own, or the child in a frame of the
// main window.
QWidget* OpeningWindowOf(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            return w;
        if (w->isWindow())
            return w->windowType() == Qt::Window || w->windowType() == Qt::Dialog ? w : nullptr;
    }
    return nullptr;
}

// One filter on the application serves every window that asked for it; a widget belongs to the
// nearest such window above it, so nested windows never handle a key twice.
class KeyFilter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish) {
            NoAutomaticDefault(watched);
            TabLeavesTextBox(watched);
            TabLeavesList(watched);
            return false;
        }
        if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            FocusMarkShown(widget);
            // A button the keys were taken from at opening no longer has them.
            if (KeysOffOpeningCommand(widget))
                return true;
            if (TabOntoCheckedOption(widget, static_cast<QFocusEvent*>(event)->reason()))
                return true;
            CaretAfterText(widget, static_cast<QFocusEvent*>(event)->reason());
            return false;
        }
        if (event->type() == QEvent::Show && watched->isWidgetType() && IsOwnWindow(static_cast<QWidget*>(watched))) {
            ++WindowsShown();
            return false;
        }
        if (event->type() == QEvent::Hide && watched->isWidgetType()) {
            if (watched->property(kOpened).toBool())
                watched->setProperty(kOpened, false); // its next opening places the keys again
            if (IsOwnWindow(static_cast<QWidget*>(watched)))
                FrontToWindowBelow(static_cast<QWidget*>(watched));
            return false;
        }
        if (event->type() != QEvent::KeyPress || m_resending || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
        // An Alt+letter is a command or nothing: one that no command took types nothing in any
        // box or grid. Its key still reaches the windows' own key handlers. (A character composed
        // with Alt and the keypad's digits, or typed with AltGr, which is Ctrl+Alt, is kept.)
        const bool letterOrDigit =
            (key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z) ||
            (key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9 && !(key->modifiers() & Qt::KeypadModifier));
        if (letterOrDigit && (modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier) &&
            !key->text().isEmpty())
            KeyText::Clear(*key);
        if (key->key() == Qt::Key_F4 && modifiers == Qt::ControlModifier)
            return CloseOwnWindow(widget);
        const bool enter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier;
        QWidget* window = WindowOf(widget);
        if (!window)
            return enter && PressFocusedButton(widget);
        if (enter)
            return Enter(widget, window);
        if (key->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
            // A grid's cell editor takes Esc itself; with nothing to cancel it reaches the window.
            if (widget->property(kEscapeHandled).toBool())
                return false;
            if (auto* dialog = qobject_cast<QDialog*>(window)) {
                dialog->reject();
                return true;
            }
            return false;
        }
        return UpperCase(widget, *key);
    }

private:
    // The typed text of a key event, cleared where the key must type nothing.
    struct KeyText : QKeyEvent
    {
        static void Clear(QKeyEvent& key) { key.*(&KeyText::m_text) = QString(); }
    };

    // Enter in a box never presses a button nobody chose: only a button made the default on
    // purpose (setDefault) answers Enter pressed elsewhere in its dialog. Qt would make every
    // push button of a dialog an automatic default, and the first of them the dialog's default.
    // The buttons of Qt's own dialogs (in a button box) keep Qt's handling.
    static void NoAutomaticDefault(QObject* watched)
    {
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button || button->isDefault() || qobject_cast<QDialogButtonBox*>(button->parentWidget()))
            return;
        button->setAutoDefault(false);
    }

    // Tab in a multi-line box moves on to the next field, as in every other box; it never types a
    // tab character into the text.
    static void TabLeavesTextBox(QObject* watched)
    {
        if (auto* text = qobject_cast<QPlainTextEdit*>(watched))
            text->setTabChangesFocus(true);
        else if (auto* rich = qobject_cast<QTextEdit*>(watched))
            rich->setTabChangesFocus(true);
    }

    // Tab and Shift+Tab in a list or grid, and in the editor floating over its cells, go on to the
    // window's next or previous control, as in every other control; they never walk along the
    // cells (the arrows do), so nothing after a list is out of the keys' reach.
    static void TabLeavesList(QObject* watched)
    {
        if (auto* view = qobject_cast<QAbstractItemView*>(watched))
            view->setTabKeyNavigation(false);
    }

    // Tab and Shift+Tab onto a group of options stop on its checked option, whichever option the
    // keys stood on before, so that the arrows go from what is chosen and nothing is chosen on
    // the way; a group with none checked is entered where Tab lands.
    static bool TabOntoCheckedOption(QWidget* widget, Qt::FocusReason reason)
    {
        auto* option = qobject_cast<QRadioButton*>(widget);
        if (!option || option->isChecked() || !option->autoExclusive() || !option->parentWidget() ||
            (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason))
            return false;
        for (QRadioButton* other : option->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
            if (other != option && other->autoExclusive() && other->isChecked() && other->isVisible() &&
                other->isEnabled()) {
                other->setFocus(reason);
                return true;
            }
        }
        return false;
    }

    // A multi-line box reached by Tab (or Enter) takes what is typed after its text: the caret goes
    // to the end, so typing adds to the text and never splits or replaces it.
    static void CaretAfterText(QWidget* widget, Qt::FocusReason reason)
    {
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason)
            return;
        if (auto* text = qobject_cast<QPlainTextEdit*>(widget))
            text->moveCursor(QTextCursor::End);
        else if (auto* rich = qobject_cast<QTextEdit*>(widget))
            rich->moveCursor(QTextCursor::End);
    }

    // A window opens with the keys on its first field of entry. A window whose tab order starts
    // on a command button (Save, Send, Print) would leave one Enter from storing what the window
    // filled in by itself; the keys go to its first field instead. A button the window made its
    // default on purpose keeps them, and so does a window with no field to fill.
    static bool KeysOffOpeningCommand(QWidget* widget)
    {
        // A dialog sends itself a focus event as it shows: only the control that has the keys counts.
        if (!widget->hasFocus())
            return false;
        QWidget* window = OpeningWindowOf(widget);
        if (!window || window->property(kOpened).toBool() || !window->isVisible())
            return false;
        window->setProperty(kOpened, true);
        // A tool bar's button that stops on Tab (ToolbarOnTab) is a command as a push button is.
        auto* button = qobject_cast<QPushButton*>(widget);
        auto* tool = qobject_cast<QToolButton*>(widget);
        if (tool && !qobject_cast<QToolBar*>(tool->parentWidget()))
            tool = nullptr;
        if (!button && !tool)
            return false;
        if (button && (button->isDefault() || qobject_cast<QDialogButtonBox*>(button->parentWidget())))
            return false;
        if (widget->property(kOpensOnButton).toBool())
            return false;
        QWidget* field = FirstFieldOf(window);
        if (!field)
            return false;
        field->setFocus(Qt::TabFocusReason);
        return true;
    }

    // The control that has the keys shows it, however it got them: Qt marks the focus of a
    // check box, an option or a button only after the Tab key itself moved it, so a field
    // reached by Enter, or given the keys by a refusal, would look as if nothing had them.
    static void FocusMarkShown(QWidget* widget)
    {
        QWidget* window = widget->window();
        if (window && !window->testAttribute(Qt::WA_KeyboardFocusChange))
            window->setAttribute(Qt::WA_KeyboardFocusChange);
    }

    // A window of the program that closes hands the front, and with it the keys, to the window it
    // was opened over, as the window manager does after a plain close. After a close question
    // answered Yes the window closes right behind its box; the window manager then hands the
    // front to the window just gone and leaves none in front, so the keys would go nowhere. The
    // window below takes the front once the close is done, unless another window took it.
    static bool IsOwnWindow(const QWidget* w)
    {
        return w->isWindow() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog);
    }

    static int& WindowsShown()
    {
        static int shown = 0;
        return shown;
    }

    static void FrontToWindowBelow(QWidget* hidden)
    {
        if (!hidden->parentWidget())
            return;
        hidden->setProperty(kClosed, true);
        QPointer<QWidget> below = hidden->parentWidget()->window();
        QTimer::singleShot(0, qApp, [below, shownAtClose = WindowsShown()] {
            if (WindowsShown() != shownAtClose)
                return; // a window shown since takes the front
            QWidget* target = below;
            while (target && !target->isVisible())
                target = target->parentWidget() ? target->parentWidget()->window() : nullptr;
            // The front still on a window that has closed is the front nobody holds.
            QWidget* front = QApplication::activeWindow();
            const bool held = front && (front->isVisible() || !front->property(kClosed).toBool());
            if (!target || target == front || held)
                return;
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != target)
                return; // a window opened on the way holds the program
            target->activateWindow();
        });
    }

    // Ctrl+F4 closes a window of its own as its close button does, asking what the window asks
    // before it closes. A child of the main window has its frame's own Ctrl+F4; where the frame
    // leaves the key unanswered (maximised, or the key in a control of the child) the child's
    // frame is closed here, never the main window.
    static bool CloseOwnWindow(QWidget* widget)
    {
        QWidget* top = widget->window();
        if (!top || !top->isVisible())
            return false;
        if (qobject_cast<QMainWindow*>(top)) {
            for (QWidget* w = widget; w && w != top; w = w->parentWidget()) {
                if (auto* frame = qobject_cast<QMdiSubWindow*>(w)) {
                    frame->close();
                    return true;
                }
            }
            return false;
        }
        top->close();
        return true;
    }

    // Enter on a push button that has the focus presses it, in every window, as the space bar
    // does. A default button presses itself on Enter; any other would leave the key to its
    // dialog, which would press its default button instead.
    static bool PressFocusedButton(QWidget* widget)
    {
        if (auto* tool = qobject_cast<QToolButton*>(widget)) {
            if (tool->isEnabled())
                tool->click();
            return true;
        }
        auto* button = qobject_cast<QPushButton*>(widget);
        if (!button || button->autoDefault() || button->isDefault())
            return false;
        if (button->isEnabled())
            button->click();
        return true;
    }

    static QWidget* WindowOf(QWidget* widget)
    {
        for (QWidget* w = widget; w; w = w->parentWidget()) {
            if (w->property(kInstalled).toBool())
                return w;
            if (w->isWindow())
                return nullptr; // a popup or a window of its own
        }
        return nullptr;
    }

    // The editor inside a combo or spin box answers for its box.
    static QWidget* FieldOf(QWidget* widget)
    {
        QWidget* parent = widget->parentWidget();
        if (qobject_cast<QLineEdit*>(widget) && parent &&
            (qobject_cast<QComboBox*>(parent) || qobject_cast<QAbstractSpinBox*>(parent)))
            return parent;
        return widget;
    }

    static bool Enter(QWidget* widget, QWidget* window)
    {
        QWidget* field = FieldOf(widget);
        if (widget->property(kEnterHandled).toBool() || field->property(kEnterHandled).toBool())
            return false;
        if (qobject_cast<QPushButton*>(field) || qobject_cast<QToolButton*>(field)) {
            auto* button = static_cast<QAbstractButton*>(field);
            if (button->isEnabled())
                button->click();
            return true;
        }
        if (qobject_cast<QRadioButton*>(field)) {
            FocusPastOptions(field);
            return true;
        }
        if (qobject_cast<QLineEdit*>(field) || qobject_cast<QComboBox*>(field) ||
            qobject_cast<QAbstractSpinBox*>(field) || qobject_cast<QCheckBox*>(field)) {
            // The last field of a window that asks for it presses its button.
            auto* last = qobject_cast<QPushButton*>(window->property(kPressOnLast).value<QObject*>());
            QTabWidget* tabs = nullptr;
            int page = -1;
            if (last && qobject_cast<QPushButton*>(NextField(field, tabs, page))) {
                if (last->isEnabled())
                    last->click();
                return true;
            }
            FocusNextField(field);
            return true;
        }
        return false;
    }

    bool UpperCase(QWidget* widget, const QKeyEvent& key)
    {
        if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        const QString typed = key.text();
        const QString upper = typed.toUpper();
        if (typed.isEmpty() || upper == typed)
            return false;
        auto* edit = qobject_cast<QLineEdit*>(widget);
        auto* combo = qobject_cast<QComboBox*>(widget);
        // A password box keeps what was typed: changing the case would change the code.
        if (!(edit && !edit->isReadOnly() && edit->echoMode() == QLineEdit::Normal) && !(combo && combo->isEditable()))
            return false;
        if (widget->property(kNoUpperCase).toBool() || FieldOf(widget)->property(kNoUpperCase).toBool())
            return false;
        // The widget gets the key as if typed in capitals, so its own handlers see those.
        m_resending = true;
        ResendKeyAs(widget, key, upper);
        m_resending = false;
        return true;
    }

    bool m_resending = false;
};

} // namespace

void InstallProgramKeys()
{
    static QPointer<KeyFilter> filter;
    if (!filter) {
        filter = new KeyFilter(qApp);
        qApp->installEventFilter(filter);
    }
    InstallDateBoxKeys();
    InstallPageAccessKeys();
}

void InstallKeyFilter(QWidget* window)
{
    InstallProgramKeys();
    window->setProperty(kInstalled, true);
}

bool FocusNextField(QWidget* from)
{
    QTabWidget* tabs = nullptr;
    int page = -1;
    QWidget* next = NextField(from, tabs, page);
    if (!next)
        return false;
    if (tabs)
        tabs->setCurrentIndex(page);
    next->setFocus(Qt::TabFocusReason);
    return true;
}

namespace {
int g_refusals = 0;
} // namespace

int RefusalsMade()
{
    return g_refusals;
}

void FocusRefusedField(QWidget* field)
{
    if (!field)
        return;
    ++g_refusals;
    // A frame of options is refused as a whole: its chosen option, else its first, takes the keys.
    if (qobject_cast<QGroupBox*>(field) || field->focusPolicy() == Qt::NoFocus) {
        QWidget* frame = field;
        QWidget* first = nullptr;
        for (QAbstractButton* option : frame->findChildren<QAbstractButton*>()) {
            if (!option->isCheckable() || !option->isVisibleTo(frame) || !option->isEnabled())
                continue;
            if (option->isChecked()) {
                first = option;
                break;
            }
            if (!first)
                first = option;
        }
        if (first)
            field = first;
    }
    // Every page of a tab strip that holds the field comes up, outermost first.
    QList<QPair<QTabWidget*, QWidget*>> pages;
    for (QWidget* page = field; page && !page->isWindow(); page = page->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
        if (auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr)
            pages.prepend({tabs, page});
    }
    for (const auto& [tabs, page] : pages)
        tabs->setCurrentWidget(page);
    field->setFocus(Qt::OtherFocusReason);
}

bool IsEditingKey(const QKeyEvent& key)
{
    for (const QKeySequence::StandardKey edit : {QKeySequence::SelectAll,
                                                 QKeySequence::Copy,
                                                 QKeySequence::Paste,
                                                 QKeySequence::Cut,
                                                 QKeySequence::Undo,
                                                 QKeySequence::Redo}) {
        if (key.matches(edit))
            return true;
    }
    const auto modifiers = key.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier | Qt::ControlModifier);
    if (modifiers != Qt::NoModifier)
        return false;
    switch (key.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Insert:
        return true;
    default:
        return false;
    }
}

bool FocusPastOptions(QWidget* option)
{
    // A group of options is one field: Enter moves past its other options.
    QWidget* last = option;
    while (qobject_cast<QRadioButton*>(last->nextInFocusChain()) &&
           last->nextInFocusChain()->parentWidget() == option->parentWidget())
        last = last->nextInFocusChain();
    return FocusNextField(last);
}

void SkipOnEnter(QWidget* control)
{
    control->setProperty(kSkipOnEnter, true);
}

void OpensOnButton(QPushButton* button)
{
    button->setProperty(kOpensOnButton, true);
}

void ToolbarOnTab(QToolBar& bar)
{
    for (QAction* action : bar.actions()) {
        if (auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(action))) {
            button->setFocusPolicy(Qt::TabFocus);
            SkipOnEnter(button);
        }
    }
}

bool OpensOnButtonOnPurpose(const QWidget& control)
{
    return control.property(kOpensOnButton).toBool();
}

void PressOnLastField(QWidget* window, QPushButton* button)
{
    window->setProperty(kPressOnLast, QVariant::fromValue(static_cast<QObject*>(button)));
}

void FilterNameKey(int& keyAscii)
{
    if (keyAscii < 32)
        return;
    const char16_t upper = QChar(static_cast<char16_t>(keyAscii)).toUpper().unicode();
    const bool kept =
        (upper >= u'A' && upper <= u'Z') || upper == u',' || upper == u'-' || upper == u'Ñ' || upper == u' ';
    keyAscii = kept ? upper : 0;
}

void FilterDigitKey(int& keyAscii)
{
    if (keyAscii == 0 || keyAscii == 8 || (keyAscii >= '0' && keyAscii <= '9'))
        return;
    keyAscii = 0;
}

int KeyCodeOf(const QKeyEvent& event)
{
    const int key = event.key();
    const bool keypad = event.modifiers() & Qt::KeypadModifier;
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return keypad ? 96 + (key - Qt::Key_0) : key;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F16)
        return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Clear:
        return 12;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Pause:
        return 19;
    case Qt::Key_CapsLock:
        return 20;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Select:
        return 41;
    case Qt::Key_Execute:
        return 43;
    case Qt::Key_Print:
        return 44;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Help:
        return 47;
    case Qt::Key_NumLock:
        return 144;
    case Qt::Key_ScrollLock:
        return 145;
    // Shifted digits are their digit keys.
    case Qt::Key_ParenRight:
        return 48;
    case Qt::Key_Exclam:
        return 49;
    case Qt::Key_At:
        return 50;
    case Qt::Key_NumberSign:
        return 51;
    case Qt::Key_Dollar:
        return 52;
    case Qt::Key_Percent:
        return 53;
    case Qt::Key_AsciiCircum:
        return 54;
    case Qt::Key_Ampersand:
        return 55;
    case Qt::Key_ParenLeft:
        return 57;
    case Qt::Key_Asterisk:
        return keypad ? 106 : 56;
    case Qt::Key_Plus:
        return keypad ? 107 : 187;
    case Qt::Key_Minus:
        return keypad ? 109 : 189;
    case Qt::Key_Period:
        return keypad ? 110 : 190;
    case Qt::Key_Slash:
        return keypad ? 111 : 191;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
        return 186;
    case Qt::Key_Equal:
        return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return 188;
    case Qt::Key_Underscore:
        return 189;
    case Qt::Key_Greater:
        return 190;
    case Qt::Key_Question:
        return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
        return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
        return 222;
    default:
        return 0;
    }
}

int ShiftOf(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

void ResendKeyAs(QWidget* target, const QKeyEvent& key, const QString& text)
{
    QKeyEvent again(QEvent::KeyPress,
                    key.key(),
                    key.modifiers(),
                    key.nativeScanCode(),
                    key.nativeVirtualKey(),
                    key.nativeModifiers(),
                    text,
                    key.isAutoRepeat(),
                    key.count());
    QCoreApplication::sendEvent(target, &again);
}

int KeyAsciiOf(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Delete:
        return 0;
    default:
        break;
    }
    const QString typed = event.text();
    return typed.isEmpty() ? 0 : typed.at(0).unicode();
}

} // namespace ui
