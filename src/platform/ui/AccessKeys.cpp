#include "ui/AccessKeys.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

namespace ui {

namespace {

bool Answers(const QWidget& w)
{
    return w.isVisible() && w.isEnabled();
}

bool KeyOf(const QString& caption, const QKeySequence& key)
{
    return QKeySequence::mnemonic(caption) == key;
}

// The MDI sub-window that holds `w`, if any.
QWidget* SubWindowOf(QWidget* w)
{
    for (; w && !w->isWindow(); w = w->parentWidget()) {
        if (w->windowType() == Qt::SubWindow)
            return w;
    }
    return nullptr;
}

class ChildKeysFirst final : public QObject
{
public:
    ChildKeysFirst(QWidget& window, QMenuBar& menuBar)
        : QObject(&window)
        , m_window(&window)
        , m_menuBar(&menuBar)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The override is asked of the focus widget first and reaches the main window when no
        // control along the way takes the key; the menu bar's shortcuts are matched right after.
        if (watched != m_window || event->type() != QEvent::ShortcutOverride || !m_menuBar || !m_menuBar->isEnabled())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() != Qt::AltModifier || key->key() < Qt::Key_0 || key->key() > Qt::Key_Z)
            return false;
        QWidget* child = SubWindowOf(QApplication::focusWidget());
        if (!child || !HasAccessKey(*child, QKeySequence(Qt::ALT | Qt::Key(key->key()))))
            return false;
        // Stands aside for this key press only.
        m_menuBar->setEnabled(false);
        QTimer::singleShot(0, m_menuBar, [bar = m_menuBar] {
            if (bar)
                bar->setEnabled(true);
        });
        return false;
    }

private:
    QWidget* m_window;
    QPointer<QMenuBar> m_menuBar;
};

// The window (or MDI child) that a control's access keys belong to.
QWidget* KeyScopeOf(QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        if (w->isWindow() || w->windowType() == Qt::SubWindow)
            return w;
    }
    return nullptr;
}

// The button of the page in front that answers `key` where the page's tab strip answers it too.
QAbstractButton* PageButtonFor(QWidget& scope, const QKeySequence& key)
{
    for (QTabWidget* tabs : scope.findChildren<QTabWidget*>()) {
        if (!Answers(*tabs) || KeyScopeOf(tabs) != &scope || !tabs->currentWidget())
            continue;
        const QTabBar& bar = *tabs->tabBar();
        bool shared = false;
        for (int i = 0; i < bar.count() && !shared; ++i)
            shared = bar.isTabEnabled(i) && bar.isTabVisible(i) && KeyOf(bar.tabText(i), key);
        if (!shared)
            continue;
        for (QAbstractButton* button : tabs->currentWidget()->findChildren<QAbstractButton*>()) {
            if (Answers(*button) && KeyOf(button->text(), key))
                return button;
        }
    }
    return nullptr;
}

// Alt and a key that both a tab and a button of the page in front answer: the shortcut is
// overridden (so the tab stays where it is) and the key press that follows presses the button.
class PageKeysFirst final : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() != Qt::AltModifier || key->key() < Qt::Key_0 || key->key() > Qt::Key_Z ||
            watched != QApplication::focusWidget())
            return false;
        if (event->type() == QEvent::KeyPress) {
            QPointer<QAbstractButton> button = m_pending;
            m_pending = nullptr;
            if (!button || m_pendingKey != key->key())
                return false;
            button->animateClick();
            return true;
        }
        QWidget* scope = KeyScopeOf(QApplication::focusWidget());
        QAbstractButton* button = scope ? PageButtonFor(*scope, QKeySequence(Qt::ALT | Qt::Key(key->key()))) : nullptr;
        m_pending = button;
        m_pendingKey = key->key();
        if (!button)
            return false;
        event->accept();
        return true;
    }

private:
    QPointer<QAbstractButton> m_pending;
    int m_pendingKey = 0;
};

// An entry of the menu bar itself (one that opens no menu) chosen by the arrows and Enter or the
// space bar: the menu bar leaves its keyboard mode first, which gives the keys back to the control
// that had them, and the entry's command runs once the key press is over, as from its access key
// or a click. Run within the key press, a window the command opens would hand the keys back to
// the menu bar as it closes, where the arrows and typing do nothing.
class EntriesAfterKeyboardMode final : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space)
            return false;
        auto* bar = static_cast<QMenuBar*>(watched);
        QPointer<QAction> entry = bar->activeAction();
        if (!bar->hasFocus() || !entry || entry->menu() || !entry->isEnabled())
            return false;
        QKeyEvent leave(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &leave);
        QMetaObject::invokeMethod(
            bar,
            [entry] {
                if (entry && entry->isEnabled())
                    entry->trigger();
            },
            Qt::QueuedConnection);
        return true;
    }
};

// Alt pressed and released alone puts the menu bar under the keys (a letter or the arrows and
// Enter choose an entry), whatever access keys the window in front claims.
class AltKeyNavigation final : public QProxyStyle
{
public:
    int styleHint(StyleHint hint,
                  const QStyleOption* option,
                  const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
    // The entry under the keys (Alt alone, then the arrows) shows as chosen: the style draws a
    // menu bar entry highlighted only while its menu is open.
    void drawControl(ControlElement element,
                     const QStyleOption* option,
                     QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element == CE_MenuBarItem && widget && widget->hasFocus() && (option->state & State_Selected)) {
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                QStyleOptionMenuItem shown(*item);
                shown.state |= State_Sunken;
                QProxyStyle::drawControl(element, &shown, painter, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

} // namespace

bool HasAccessKey(const QWidget& root, const QKeySequence& key)
{
    for (const QWidget* w : root.findChildren<QWidget*>()) {
        if (!Answers(*w))
            continue;
        if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            if (KeyOf(button->text(), key))
                return true;
        } else if (const auto* tabs = qobject_cast<const QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (tabs->isTabEnabled(i) && tabs->isTabVisible(i) && KeyOf(tabs->tabText(i), key))
                    return true;
            }
        } else if (const auto* box = qobject_cast<const QGroupBox*>(w)) {
            if (KeyOf(box->title(), key))
                return true;
        } else if (const auto* label = qobject_cast<const QLabel*>(w)) {
            if (label->buddy() && Answers(*label->buddy()) && KeyOf(label->text(), key))
                return true;
        }
    }
    return false;
}

void InstallPageAccessKeys()
{
    static QPointer<PageKeysFirst> filter;
    if (!filter) {
        filter = new PageKeysFirst(qApp);
        qApp->installEventFilter(filter);
    }
}

void GiveChildAccessKeysPriority(QWidget& window, QMenuBar& menuBar)
{
    new ChildKeysFirst(window, menuBar);
    auto* style = new AltKeyNavigation;
    style->setParent(&menuBar);
    menuBar.setStyle(style);
    menuBar.installEventFilter(new EntriesAfterKeyboardMode(&menuBar));
}

} // namespace ui
