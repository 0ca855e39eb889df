#pragma once

#include <QPoint>
#include <QString>

#include <functional>
#include <optional>

class QDialog;
class QWidget;

// Message and input boxes, and modal windows, go through here so that tests can answer them.
namespace ui {

// Buttons and icons, combined with |, as the original's message box took them.
enum MsgBoxStyle : int
{
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

enum MsgBoxResult : int
{
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

// The title a box gets when the caller gives none (the program's name).
QString DefaultTitle();

// Shows a message box and answers the button pressed.
int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = QString());
// Shows an input box; nullopt when cancelled. `at`: where its top-left corner goes, in twips from
// the screen's top-left corner; none: the box is centred as dialogs are.
std::optional<QString> InputBox(const QString& prompt,
                                const QString& title = QString(),
                                const QString& defaultText = QString(),
                                std::optional<QPoint> at = std::nullopt);

// Where boxes go. The real one shows Qt dialogs; tests install one that records and answers.
class MsgBoxHandler
{
public:
    virtual ~MsgBoxHandler() = default;
    virtual int ShowMessage(const QString& prompt, int style, const QString& title) = 0;
    virtual std::optional<QString>
    ShowInput(const QString& prompt, const QString& title, const QString& defaultText, std::optional<QPoint> at) = 0;
};
// Installs a handler (not owned); nullptr puts the real one back.
void SetMsgBoxHandler(MsgBoxHandler* handler);

// A question whose Yes throws away what the user typed (a close, a clear, a new patient, a revoke
// or delete of lines not saved): Yes and No, No the default so that Enter keeps the entries.
// True when the user answered Yes. Every such question of every window asks through here.
bool AskDropEntries(const QString& question, int icon = vbQuestion, const QString& title = QString());
// A question whose Yes deletes, revokes or replaces rows already stored (a reset of saved lines, a
// revoke, a delete of a saved record): Yes and No, No the default so that Enter keeps what is
// stored. True when the user answered Yes. Every such question of every window asks through here.
bool AskDeleteStored(const QString& question, int icon = vbQuestion, const QString& title = QString());

// Whether a window may close: at once when it holds no entries, else when the user answers Yes
// to `question` (AskDropEntries, under the title "Confirmation").
bool MayClose(bool hasEntries, const QString& question);

// Runs a window modally and answers its result code. Tests install a hook that acts on the
// window (fills it, presses its buttons) instead of blocking.
int ShowModal(QDialog* window);
using ModalHook = std::function<int(QDialog*)>;
void SetModalHook(ModalHook hook); // empty = run for real

} // namespace ui
