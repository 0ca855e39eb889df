#pragma once

// A test waits for what it expects to happen (a box shown, a window in front, a menu open), never
// for a fixed time: it acts as soon as the thing has come, however slow the machine, and fails
// after a bounded wait when it does not come.
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <string>

class QMenu;
class QMessageBox;
class QWidget;

namespace awaited {

// How long a test waits for what it expects before it fails: far more than any machine needs.
inline constexpr int kBoundMs = 30000;

// A wait not over yet; dropped, it never acts nor fails.
class Waiting
{
public:
    Waiting() = default;
    explicit Waiting(QObject* wait)
        : m_wait(wait)
    {
    }
    bool Over() const { return !m_wait; }
    void Drop() { delete m_wait.data(); }

private:
    QPointer<QObject> m_wait;
};

// Runs `act` once `ready` holds, from the event loop running then (a modal window's or a box's
// own, which a key of the test opened), checking as events come. When `ready` does not hold
// within `boundMs`, the test fails naming `what`, and every modal window, box and pop-up menu
// open is closed, so that the loop the test waits in ends. A wait its test did not see end is
// dropped as the test ends.
Waiting When(std::function<bool()> ready, std::function<void()> act, std::string what, int boundMs = kBoundMs);

// Waits, as events come, until `ready` holds. False, the test failed naming `what`, when it does
// not hold within `boundMs`: every modal window and box open then is closed, so that one running
// within the wait cannot keep it from ending.
bool Until(std::function<bool()> ready, std::string what, int boundMs = kBoundMs);

// The waits for a window, a box or a menu below are made before the key that opens it is sent:
// each binds to the first one of its kind shown after it was made (the wait made last binds
// first), and acts on that one alone. When that one closes before the wait could act, the test
// fails naming it; a window, box or menu shown later is never taken for it.

// `act` on the modal window or box named `name` (any one when `name` is empty) shown next, once
// it is in front (shown on top of the others, and the active window, which her keys go to).
Waiting WhenInFront(const QString& name, std::function<void(QWidget&)> act);

// `act`, once `window` is the modal window in front.
Waiting WhenInFront(QWidget& window, std::function<void()> act);

// `act` on the message box shown next, once it is in front.
Waiting WhenBoxInFront(std::function<void(QMessageBox&)> act);

// `act` on the pop-up menu opened next, once it is open. Each key opens a menu of its own: a wait
// made while an older one has seen no menu yet fails the older one.
Waiting WhenMenuOpen(std::function<void(QMenu&)> act);

// What the program has queued by now has run, and what that queued in turn: a window's front
// handed to the window below once it closed, the keys set once a key press is over. False, the
// test failed naming `what`, when the queue does not come round within the bound.
bool Drained(std::string what = "the program's queued work");

// A button's press from the keyboard is over: the short animated press an access key gives it has
// ended, its command has run (with every window it opened and closed), and what it queued has run.
// False, the test failed, when the press does not end within the bound.
bool PressOver();

// `window`, just shown (or uncovered), takes the front and the keys, as the window manager gives
// them: where the headless screen leaves that out, they are given once what the program queued has
// run. False, the test failed, when the window is not in front within the bound.
bool TakesTheFront(QWidget& window);

// Closes every pop-up menu, box and modal window open, the last opened first; each one's event
// loop ends.
void CloseEveryModal();

// Drops the waits not yet over (the ending test's).
void DropPending();

// After a window ended the application's event loops (the main window's close does), every
// event loop started from then on ends at once, a modal window's too: they run again from here.
// True when they had been ended.
bool RestoreEventLoops();

} // namespace awaited
