#pragma once

#include <QString>

#include <exception>

namespace foundation {

// The one message for trapped errors (ui::ShowErrorBox), for a caught error or a description.
void ShowErrorBox(const std::exception& e);
void ShowErrorBox(const QString& description);

// The text a code field's key handler shows for a trapped error: the error's number (that of a
// database error, else 5), the handler's name between blanks, and the description.
QString HandlerErrorText(const std::exception& e, const QString& handler);

// True while the shared connection has a transaction open, i.e. a save is running.
bool InsideSave();

// For helpers that trap their own errors; call only from inside a catch block. Inside a save
// the error being handled is raised again: the save rolls back and its handler shows the box
// once the transaction is closed. Outside a save the helper keeps its own answer to the error:
// the error box (TrapOutsideSave) or nothing at all (IgnoreOutsideSave).
void TrapOutsideSave(const std::exception& e);
void IgnoreOutsideSave();

// Runs fn, a window's handler; a failure shows the error box and the window stays usable.
template <typename Fn>
void Handled(Fn&& fn)
{
    try {
        fn();
    } catch (const std::exception& e) {
        ShowErrorBox(e);
    }
}

// Runs fn; a failure shows the error box and gives `fallback`, or raises inside a save.
template <typename T, typename Fn>
T Trapped(T fallback, Fn&& fn)
{
    try {
        return fn();
    } catch (const std::exception& e) {
        TrapOutsideSave(e);
        return fallback;
    }
}

// Runs fn; a failure gives `fallback` without a message, or raises inside a save.
template <typename T, typename Fn>
T TrappedSilently(T fallback, Fn&& fn)
{
    try {
        return fn();
    } catch (const std::exception&) {
        IgnoreOutsideSave();
        return fallback;
    }
}

} // namespace foundation
