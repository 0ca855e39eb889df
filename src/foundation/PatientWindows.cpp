/*
 * Keeps one process-wide list of open patient windows, as plain pointers it does not own, so a
 * window must be removed before it is destroyed, and closes windows together with their MDI frame.
 */
#include "foundation/PatientWindows.h"

#include <QMdiSubWindow>
#include <QWidget>

namespace foundation {

namespace {

QList<IPatientWindow*>& Open()
{
    static QList<IPatientWindow*> windows;
    return windows;
}

} // namespace

void AddPatientWindow(IPatientWindow* window)
{
    if (window && !Open().contains(window))
        Open().append(window);
}

void RemovePatientWindow(IPatientWindow* window)
{
    Open().removeAll(window);
}

QList<IPatientWindow*> OpenPatientWindows()
{
    return Open();
}

void ClosePatientWindows()
{
    // Closing a window may change the list, so a copy is walked, last added first, and a window no
    // longer listed is skipped.
    const QList<IPatientWindow*> snapshot = Open();
    for (auto it = snapshot.crbegin(); it != snapshot.crend(); ++it) {
        if (Open().contains(*it))
            (*it)->ClosePatientWindow();
    }
}

bool CloseWithFrame(QWidget* window)
{
    // The sub-window asks the window inside it before it closes.
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    QWidget* closing = frame ? static_cast<QWidget*>(frame) : window;
    if (!closing->close())
        return false;
    // With WA_DeleteOnClose Qt deletes the widget itself; a refused close deletes nothing.
    if (!closing->testAttribute(Qt::WA_DeleteOnClose))
        closing->deleteLater();
    return true;
}

} // namespace foundation
