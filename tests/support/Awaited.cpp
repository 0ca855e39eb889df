#include "support/Awaited.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <utility>

namespace awaited {

namespace {

// How often a wait looks again: each look is cheap, and a slow machine only looks less often.
constexpr int kLookEveryMs = 5;

// The waits not yet over, each a child of this object.
QObject& Pending()
{
    static auto* pending = new QObject(qApp);
    return *pending;
}

// What a wait for a window, a box or a pop-up menu is for: the first one shown after the wait was
// made that `takes` accepts (the wait made last binds first: its key was the last one sent). Bound,
// the wait acts on that one alone, once `ready` holds for it.
struct Target
{
    std::function<bool(QWidget&)> takes;
    std::function<bool(QWidget&)> ready;
    std::function<void(QWidget&)> act;
    // A new wait for one ends an older one not bound yet: each key opens its own (pop-up menus).
    bool oneAtATime = false;
};

// How a window, a box or a menu is named in a failure.
std::string NameOf(const QWidget& w)
{
    if (const auto* menu = qobject_cast<const QMenu*>(&w)) {
        QStringList entries;
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator())
                entries << action->text();
        }
        const QString title = !menu->title().isEmpty() ? menu->title() : menu->objectName();
        return QStringLiteral("the pop-up menu %1(%2)")
            .arg(title.isEmpty() ? QString() : u'"' + title + QStringLiteral("\" "),
                 entries.join(QStringLiteral(" | ")))
            .toStdString();
    }
    const QString name = !w.objectName().isEmpty() ? w.objectName() : w.windowTitle();
    return (qobject_cast<const QMessageBox*>(&w) ? QStringLiteral("the message box \"%1\"")
                                                 : QStringLiteral("the window \"%1\""))
        .arg(name.isEmpty() ? QString::fromLatin1(w.metaObject()->className()) : name)
        .toStdString();
}

class Wait final : public QObject
{
public:
    Wait(std::function<bool()> ready, std::function<void()> act, std::string what, int boundMs)
        : QObject(&Pending())
        , m_ready(std::move(ready))
        , m_act(std::move(act))
        , m_what(std::move(what))
        , m_boundMs(boundMs)
    {
        m_since.start();
        m_timer.setInterval(kLookEveryMs);
        connect(&m_timer, &QTimer::timeout, this, [this] { Look(); });
        m_timer.start();
    }

    Wait(Target target, std::string what)
        : Wait({}, {}, std::move(what), kBoundMs)
    {
        m_target = std::move(target);
        m_targeted = true;
        Watch();
    }

    // A window, box or menu just shown: taken when this wait is for it and not bound yet.
    bool Bind(QWidget& shown)
    {
        if (!m_targeted || m_done || m_wasBound || !m_target.takes(shown))
            return false;
        m_bound = &shown;
        m_wasBound = true;
        m_boundName = NameOf(shown);
        return true;
    }
    // A window, box or menu hidden: lost when it is the one this wait is bound to.
    void Hidden(const QObject* hidden)
    {
        if (m_wasBound && !m_done && hidden == m_bound.data())
            m_lost = true;
    }
    bool Unbound() const { return m_targeted && !m_done && !m_wasBound; }
    bool OneAtATime() const { return m_target.oneAtATime; }
    // Ended by a newer wait for the same: its key opened nothing.
    void Superseded()
    {
        Fail(m_what + " was not opened before the test waited for the next one");
    }

private:
    static void Watch();

    void Look()
    {
        if (m_done)
            return;
        if (m_targeted) {
            if (m_wasBound && (m_lost || !m_bound)) {
                Fail(m_boundName + ", the one its key opened, closed before the test acted on it", false);
                return;
            }
            if (m_bound && m_target.ready(*m_bound)) {
                Over();
                QWidget& bound = *m_bound;
                const std::function<void(QWidget&)> act = std::move(m_target.act);
                act(bound);
                return;
            }
        } else if (m_ready()) {
            Over();
            // What the test does next may open a window whose loop runs within this call: the
            // wait is over before it starts.
            const std::function<void()> act = std::move(m_act);
            act();
            return;
        }
        if (m_since.elapsed() < m_boundMs)
            return;
        Fail(m_what + " did not come within " + std::to_string(m_boundMs / 1000) + " s");
    }

    void Over()
    {
        m_done = true;
        m_timer.stop();
        deleteLater();
    }

    // Fails the test naming `why`; `closeAll`: every modal window, box and pop-up menu open is
    // closed, so that the loop the test waits in ends.
    void Fail(const std::string& why, bool closeAll = true)
    {
        Over();
        ADD_FAILURE() << why;
        if (closeAll)
            CloseEveryModal();
    }

    std::function<bool()> m_ready;
    std::function<void()> m_act;
    std::string m_what;
    int m_boundMs;
    QElapsedTimer m_since;
    QTimer m_timer;
    bool m_done = false;
    bool m_targeted = false;
    Target m_target;
    QPointer<QWidget> m_bound;
    bool m_wasBound = false;
    bool m_lost = false;
    std::string m_boundName;
};

// The waits not over yet, the last made first.
QList<Wait*> PendingWaits()
{
    QList<Wait*> waits;
    const QObjectList children = Pending().children();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if (auto* wait = dynamic_cast<Wait*>(*it))
            waits << wait;
    }
    return waits;
}

// Sees every window, box and menu shown or hidden, and tells the waits.
class Watcher final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* shown = qobject_cast<QWidget*>(watched);
            if (shown && shown->isWindow()) {
                for (Wait* wait : PendingWaits()) {
                    if (wait->Bind(*shown))
                        break;
                }
            }
        } else if (event->type() == QEvent::Hide) {
            if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
                for (Wait* wait : PendingWaits())
                    wait->Hidden(watched);
            }
        }
        return false;
    }
};

void Wait::Watch()
{
    static Watcher* watcher = nullptr;
    if (!watcher) {
        watcher = new Watcher(qApp);
        qApp->installEventFilter(watcher);
    }
}

// A wait for `target`, named `what`. A pop-up menu's wait ends the older one not bound yet.
Waiting Awaiting(Target target, std::string what)
{
    if (target.oneAtATime) {
        for (Wait* older : PendingWaits()) {
            if (older->Unbound() && older->OneAtATime())
                older->Superseded();
        }
    }
    return Waiting(new Wait(std::move(target), std::move(what)));
}

// The modal window or box the user sees in front: shown, the top one, and the active window (the
// one her keys go to).
QWidget* InFront()
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal->isVisible() && QApplication::activeWindow() == modal ? modal : nullptr;
}

std::string Named(const QString& name)
{
    return name.isEmpty() ? std::string("a modal window or box") : name.toStdString();
}

} // namespace

Waiting When(std::function<bool()> ready, std::function<void()> act, std::string what, int boundMs)
{
    return Waiting(new Wait(std::move(ready), std::move(act), std::move(what), boundMs));
}

Waiting WhenInFront(const QString& name, std::function<void(QWidget&)> act)
{
    return Awaiting({[name](QWidget& shown) { return shown.isModal() && (name.isEmpty() || shown.objectName() == name); },
                     [](QWidget& bound) { return InFront() == &bound; },
                     std::move(act)},
                    Named(name) + " in front");
}

Waiting WhenInFront(QWidget& window, std::function<void()> act)
{
    const QPointer<QWidget> awaited = &window;
    return When([awaited] { return awaited && InFront() == awaited; },
                std::move(act),
                Named(window.objectName()) + " in front");
}

Waiting WhenBoxInFront(std::function<void(QMessageBox&)> act)
{
    return Awaiting({[](QWidget& shown) { return shown.isModal() && qobject_cast<QMessageBox*>(&shown) != nullptr; },
                     [](QWidget& bound) { return InFront() == &bound; },
                     [act = std::move(act)](QWidget& bound) { act(static_cast<QMessageBox&>(bound)); }},
                    "a message box in front");
}

Waiting WhenMenuOpen(std::function<void(QMenu&)> act)
{
    return Awaiting({[](QWidget& shown) { return qobject_cast<QMenu*>(&shown) != nullptr; },
                     [](QWidget& bound) { return bound.isVisible() && QApplication::activePopupWidget() == &bound; },
                     [act = std::move(act)](QWidget& bound) { act(static_cast<QMenu&>(bound)); },
                     true},
                    "a pop-up menu");
}

bool Until(std::function<bool()> ready, std::string what, int boundMs)
{
    bool came = false;
    Waiting wait = When(std::move(ready), [&came] { came = true; }, std::move(what), boundMs);
    // The wait itself ends within its bound, closing what keeps the loops below from returning.
    (void)QTest::qWaitFor([&came, &wait] { return came || wait.Over(); }, std::numeric_limits<int>::max());
    wait.Drop();
    return came;
}

bool Drained(std::string what)
{
    // Twice round the queue: what ran the first time may queue more (a close hands the front on,
    // the front's change sets the keys).
    for (int round = 0; round < 2; ++round) {
        auto ran = std::make_shared<bool>(false);
        QMetaObject::invokeMethod(qApp, [ran] { *ran = true; }, Qt::QueuedConnection);
        if (!Until([ran] { return *ran; }, what))
            return false;
    }
    return true;
}

bool PressOver()
{
    const auto down = [] {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->isDown())
                return true;
        return false;
    };
    return Until([down] { return !down(); }, "the end of a button's press") && Drained("the button's command");
}

bool TakesTheFront(QWidget& window)
{
    const QPointer<QWidget> shown = &window;
    const std::string name = Named(window.objectName());
    if (!Drained(name + " shown"))
        return false;
    if (shown && QApplication::activeWindow() != shown)
        shown->activateWindow(); // the window manager's part
    return Until([shown] { return shown && QApplication::activeWindow() == shown; }, name + " in front");
}

void CloseEveryModal()
{
    for (int i = 0; i < 100 && QApplication::activePopupWidget(); ++i)
        QApplication::activePopupWidget()->close();
    // A window that does not close when asked is hidden, which ends its loop all the same.
    for (int i = 0; i < 100; ++i) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            break;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->done(QDialog::Rejected);
        if (modal->isVisible())
            modal->hide();
    }
}

void DropPending()
{
    const QList<QObject*> pending = Pending().children();
    qDeleteAll(pending);
}

bool RestoreEventLoops()
{
    QEventLoop probe;
    QTimer::singleShot(0, &probe, [&probe] { probe.exit(0); });
    if (probe.exec() != -1)
        return false;
    // Only the application's own loop clears the end: run it, ended as soon as it has started.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    return true;
}

} // namespace awaited
