#pragma once

#include <QString>
#include <Qt>

class QKeyEvent;
class QWidget;

// The keys every window shares: Enter moves to the next field, Esc closes a dialog and typed
// text is upper-cased. Plus the key codes and filters the windows' own key handlers use.
namespace ui {

// Switches the shared key handling on for a window and everything inside it (installed once per
// window; a second call does nothing). For the window's widgets:
// - a line edit (or editable combo box) upper-cases typed letters, unless it has the property
//   "noUpperCase" set to true (read at every key, so a window may switch it) or hides its text
//   as a password box;
// - Enter in a line edit, combo box, date edit or check box moves the focus to the next field in
//   tab order; a widget with the property "enterHandled" set to true gets the Enter itself (its
//   own handler looks the code up and then calls FocusNextField); Enter on a push button presses
//   it; multi-line text boxes keep their Enter;
// - Esc in a QDialog rejects it.
// Every window of the program (with or without it) opens with the keys on its first field of
// entry when its tab order would start them on a command button, and a multi-line box reached by
// Tab puts the caret after its text.
void InstallKeyFilter(QWidget* window);
// The keys of the whole program, switched on at its start: Ctrl+F4 in any window of its own (not
// the main window, whose children have their frames' Ctrl+F4) closes that window as its close
// button does, with the questions the window asks before it closes; Enter (the keypad's too) on a
// push button that has the focus presses it, in every window; no push button is a dialog's
// default unless its window made it one (setDefault), so Enter in a box presses no button nobody
// chose; an Alt+letter that no command takes types nothing; a window that closes hands the front,
// and the keys, to the window it was opened over when no other window took it.
void InstallProgramKeys();

// Moves the focus to the next field of the window in tab order (what the original did by sending
// a Tab key). False when there is none.
bool FocusNextField(QWidget* from);

// Gives the keys to the field a refusal names, in sight: every tab strip page that holds it comes
// up, and a frame of options gives them to its chosen option, else its first.
void FocusRefusedField(QWidget* field);
// How many refusals FocusRefusedField has made since the program began (a question's held keys go
// on only where the window went on).
int RefusalsMade();

// The keys that edit or move in a box as in every box (Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z,
// Home, End, the arrows with or without Shift, Backspace, Delete): a window's own rule about its
// keys never takes these from the box.
bool IsEditingKey(const QKeyEvent& key);

// Name entry: codes below 32 pass; others become their upper-case character and stay only when it
// is a letter A to Z, a comma, a hyphen, Ñ or a blank; every other key becomes 0 (dropped).
void FilterNameKey(int& keyAscii);
// Digit entry: keeps 0, 8 (Backspace) and "0" to "9"; every other code becomes 0.
void FilterDigitKey(int& keyAscii);

// The original's key code of a key event (13 Enter, 27 Esc, 38 Up, 40 Down, 65 "A", 112 F1, ...);
// 0 for a key it has no code for.
int KeyCodeOf(const QKeyEvent& event);
// Shift state: 1 Shift, 2 Ctrl, 4 Alt, added together.
int ShiftOf(Qt::KeyboardModifiers modifiers);
// The character code a key types (13 Enter, 27 Esc, 8 Backspace, 9 Tab); 0 when it types none.
int KeyAsciiOf(const QKeyEvent& event);
// Sends `key` to `target` again, typing `text` (a capital in place of a small letter).
void ResendKeyAs(QWidget* target, const QKeyEvent& key, const QString& text);

} // namespace ui
