#pragma once

class QPushButton;
class QToolBar;
class QWidget;

// Enter's way through a window with the shared key handling (KeyFilter.h). FocusNextField passes
// read-only boxes by, brings up the page of a tab strip that holds the next field, and moves past
// the other options of a group when Enter is pressed on an option.
namespace ui {

// Enter on an option: the focus goes to the first field after the option's group.
bool FocusPastOptions(QWidget* option);

// Keeps a control (a look-up button) out of Enter's way: FocusNextField passes it by, while Tab
// still stops on it.
void SkipOnEnter(QWidget* control);

// A window that gives `button` the keys as it opens, on purpose (OK on an answer it offers), keeps
// them there: the rule that opens windows on their first field passes it by.
void OpensOnButton(QPushButton* button);
// Whether a window gives `control` the keys as it opens on purpose (OpensOnButton).
bool OpensOnButtonOnPurpose(const QWidget& control);

// The buttons of a tool bar take no focus of their own; these stop on Tab as every button does
// (and stay out of Enter's way, as look-up buttons do).
void ToolbarOnTab(QToolBar& bar);

// Enter in the last field of `window` (the next stop in tab order being a push button) presses
// `button`; Enter in the other fields moves on.
void PressOnLastField(QWidget* window, QPushButton* button);

} // namespace ui
