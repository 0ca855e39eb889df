#pragma once

#include <QList>

class QWidget;

// The open windows that work on one patient's visit (the chart and the windows it opens). Each
// enters the list while it lives; a registration's save or revoke closes them all through the
// one routine below, asking each window through its contract.
namespace foundation {

class IPatientWindow
{
public:
    virtual ~IPatientWindow() = default;
    // Closes the window and what it opened. False when the window refused to close.
    virtual bool ClosePatientWindow() = 0;
};

void AddPatientWindow(IPatientWindow* window);
void RemovePatientWindow(IPatientWindow* window);
QList<IPatientWindow*> OpenPatientWindows();

// Closes every open patient window, the last opened first. The list is copied first and each
// window is asked only while it is still open, so a window closed (or deleted) by another one
// in the meantime is skipped.
void ClosePatientWindows();

// Closes a child window with the frame the user sees (its MDI sub-window, when it has one),
// and deletes it once the event loop runs. False when it refused to close.
bool CloseWithFrame(QWidget* window);

} // namespace foundation
