#include "support/Awaited.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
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

private:
    void Look()
    {
        if (m_ready()) {
            m_timer.stop();
            // What the test does next may open a window whose loop runs within this call: the
            // wait is over before it starts.
            const std::function<void()> act = std::move(m_act);
            deleteLater();
            act();
            return;
        }
        if (m_since.elapsed() < m_boundMs)
            return;
        m_timer.stop();
        deleteLater();
        ADD_FAILURE() << m_what << " did not come within " << m_boundMs / 1000 << " s";
        CloseEveryModal();
    }

    std::function<bool()> m_ready;
    std::function<void()> m_act;
    std::string m_what;
    int m_boundMs;
    QElapsedTimer m_since;
    QTimer m_timer;
};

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
    return When(
        [name] {
            QWidget* front = InFront();
            return front && (name.isEmpty() || front->objectName() == name);
        },
        [act = std::move(act)] { act(*QApplication::activeModalWidget()); },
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
    return When(
        [] { return qobject_cast<QMessageBox*>(InFront()) != nullptr; },
        [act = std::move(act)] { act(*qobject_cast<QMessageBox*>(QApplication::activeModalWidget())); },
        "a message box in front");
}

Waiting WhenMenuOpen(std::function<void(QMenu&)> act)
{
    return When(
        [] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            return menu && menu->isVisible();
        },
        [act = std::move(act)] { act(*qobject_cast<QMenu*>(QApplication::activePopupWidget())); },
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
