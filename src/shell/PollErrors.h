#pragma once

#include <QString>
#include <QTimer>
#include <QVariantList>

#include <functional>

namespace shell {

// Switches a timer on; one already running keeps its rhythm (QTimer::start would begin its
// interval anew).
inline void SwitchOn(QTimer* timer)
{
    if (!timer->isActive())
        timer->start();
}

// A poll's question: does the procedure answer with any row?
bool PollHasRows(const QString& procedure, const QVariantList& args = {});

// Runs the polls of the main window and its toolbar control, trapping their errors. They share
// one error box: while it is open every poll's tick does nothing, so a database that has gone
// away shows one box, not one per poll piling up, and the window stays usable. Each poll first
// checks that the data files are still the ones opened; a lost file is reported once. A poll
// never waits for another program's lock on the data files: a busy file is no failure, the tick
// gives way quietly and the next one asks again.
class PollErrors
{
public:
    enum class Tick
    {
        Done,   // the poll ran to its end
        Busy,   // another program held the data files: nothing done, nothing shown
        Failed, // it failed (and was reported), or did not run while a poll's box was open
    };

    // `failed` runs before the box shows, to switch off what the failure switches off.
    Tick Run(const std::function<void()>& body, const std::function<void()>& failed = {});
    bool BoxOpen() const { return m_boxOpen; }

private:
    bool m_boxOpen = false;
    bool m_lostFilesReported = false;
};

} // namespace shell
