#pragma once

class QKeySequence;
class QMenuBar;
class QWidget;

namespace ui {

// True when `root` holds a shown, enabled control whose access key is `key` (Alt and a letter or
// digit): a button, a tab, a group box, or a label that names a buddy.
bool HasAccessKey(const QWidget& root, const QKeySequence& key);

// A child window's access keys win over the menu bar's while it is the active one: when an
// access key is pressed inside an MDI sub-window that has a control of its own for it, the menu
// bar of `window` stands aside for that key press; Alt pressed and released alone still reaches
// every entry of the menu bar. An entry of the menu bar itself chosen by its keys (the arrows and
// Enter) runs its command after the menu bar has left its keyboard mode, so that whatever window it
// opens gives the keys back, as it closes, to the control that had them. Installed once on the
// main window.
void GiveChildAccessKeysPriority(QWidget& window, QMenuBar& menuBar);

// A page's own button wins an access key that its tab strip shares: Alt and the key press the
// button of the page in front ("&Save" on a page of a strip that has a "&Send Requests" tab)
// rather than bring up the tab. Installed once, at the program's start, with the shared keys.
void InstallPageAccessKeys();

} // namespace ui
