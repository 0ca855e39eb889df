#pragma once

#include <QString>

#include <functional>

class QColor;
class QProgressBar;
class QTextCursor;
class QTextEdit;
class QWidget;

// Chores on windows and their controls shared by the module's windows.
namespace foundation {

// Turns every "'" into "`" in the line and text edits of `window` whose objectName, trimmed,
// begins with "txt" (all of them, at any depth). Other controls are left alone.
void ReplaceApostrophes(QWidget* window);

// Closes every open top-level window except the main window, the last opened first. The main
// window is `mainWindow`, or when none is given the window named "mdiERMenu". Errors are ignored.
void UnloadAllForms(const QWidget* mainWindow = nullptr);

// With last not 0: range 0 .. last - first + 1. With last 0 the bar is left alone.
void InitProgressBar(QProgressBar* bar, int first, int last);

// Writes one run into a rich-text box: sets the selection's font name, colour, size and
// italic (bold and underline stay), then replaces the selection by text + selection
// (putBefore) or selection + text. With nothing selected the text goes in at the caret.
void AppendClinicalText(QTextEdit* box,
                        const QString& text,
                        int fontSize,
                        const QString& fontName,
                        const QColor& colour,
                        bool italic,
                        bool putBefore);
// The same through `cursor` on the box's document, the box's own caret left where it was: a
// caller writing many runs moves the caret once, after the last.
void AppendClinicalText(QTextCursor& cursor,
                        const QString& text,
                        int fontSize,
                        const QString& fontName,
                        const QColor& colour,
                        bool italic,
                        bool putBefore);

// Moves the focus from `from` to the next control of its window in tab order, as Tab
// would (disabled, hidden and no-tab controls are passed over). Entry boxes call it when
// Enter has been accepted. Nothing happens when no other control can take the focus.
void MoveToNextField(QWidget* from);

// Opens the relative-value-scale pick list through `list` (the RVS component's List). A
// failure, or no component, shows the error box.
void ShowRVSList(const std::function<void()>& list);

} // namespace foundation
