#pragma once

#include <QString>

#include <array>

class QLabel;
class QStatusBar;

namespace shell {

inline constexpr const char* ServerPanelDesignText = "Server Name";

// The eight panels of the main window's status bar, named StbEr_1 to StbEr_8: the user's
// initial (caption and value), the user's name, Caps Lock and Num Lock, time and date of the
// workstation, and the server. The clock and the two lock panels keep themselves up to date.
std::array<QLabel*, 8> BuildStatusPanels(QStatusBar* bar);

// The lock state a typed key shows: Caps Lock from a letter typed with or without Shift, Num
// Lock from a key of the number pad. Nothing is known from other keys.
struct LockKeyState
{
    bool known = false;
    bool on = false;
};
LockKeyState CapsLockFromKey(const QString& text, bool shift);
LockKeyState NumLockFromKey(int key, bool keypad);

} // namespace shell
