#pragma once

#include <QSet>
#include <QTimer>
#include <QString>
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

// Runs the polls of the window timers, trapping their errors. A failing poll shows the error
// box once: while that box is open the same poll's later ticks do nothing, so a database that has
// gone away does not stack a new box every few seconds, and the window stays usable.
class PollErrors
{
public:
    // `failed` runs before the box shows, to switch off what the failure switches off.
    void Run(const QString& poll, const std::function<void()>& body, const std::function<void()>& failed = {});

private:
    QSet<QString> m_open;
};

} // namespace shell
