#pragma once

#include <QString>

#include <functional>

namespace db {

class DbError;

// Told when a statement of the embedded database starts waiting for another program's save
// (true) and when that wait is over (false): the user interface shows the wait meanwhile. The
// callback must not touch the connection that waits.
using BusyWaitObserver = std::function<void(bool waiting)>;
void SetBusyWaitObserver(BusyWaitObserver observer);

// How long a statement of the embedded database waits for another program's save before it
// gives up with "database is locked": 30 s. The tests shorten it to see the giving up.
constexpr int kBusyWaitMilliseconds = 30000;
int BusyWaitMilliseconds();
void SetBusyWaitMilliseconds(int milliseconds);

// While one lives, a statement of this thread on the embedded database that meets another
// program's lock gives up at once instead of waiting for it ("database is locked"). A check the
// window runs by itself on a timer takes it: it tries again at its next tick rather than hold the
// window, while a save the user asked for still waits. LockMet() tells whether a statement gave
// up so while it lived.
class NoLockWait
{
public:
    NoLockWait();
    ~NoLockWait();
    NoLockWait(const NoLockWait&) = delete;
    NoLockWait& operator=(const NoLockWait&) = delete;
    bool LockMet() const;

private:
    bool m_outerMet; // an enclosing one's finding, given back when this one ends
};

// The text of a save that failed and was rolled back: nothing is stored, the entries stay on the
// screen, and the system's reason follows. Every failure of a statement inside a transaction of
// the embedded database is raised with it.
QString NotSavedText(const QString& reason);

// The text of a save that gave up waiting for another program's lock (BusyWaitMilliseconds):
// nothing is stored and the entries stay on the screen for another try. `file` names the data file
// held, where it could be told which.
QString HeldElsewhereText(const QString& file = QString());

// The text of a save that the disk of the data folder `folder` had no room for: nothing is stored,
// and the entries stay on the screen for another try once space is freed.
QString DiskFullText(const QString& folder);

// The text of a read that gave up waiting for another program's lock: the file could not be read,
// another workstation holds it, and the user may try again. `file` as above.
QString HeldFromReadingText(const QString& file = QString());

// Whether a message already ends by telling the user what to do (try again, or notify the IT
// department): the error box then adds no second instruction.
bool TellsWhatToDo(const QString& text);

// The driver's own reason of an error, without the words NotSavedText (or a full disk's) put
// around it.
QString ReasonOf(const DbError& e);

} // namespace db
