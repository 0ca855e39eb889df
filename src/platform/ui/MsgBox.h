#pragma once

#include <QPoint>
#include <QString>

#include <functional>
#include <optional>
#include <source_location>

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

// Shows a message box and answers the button pressed. A box with more buttons than OK is a
// question: it asks through Ask or one of the Ask functions below, which say what its Yes does.
int MsgBox(const QString& prompt,
           int style = vbOKOnly,
           const QString& title = QString(),
           std::source_location where = std::source_location::current());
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

// What a question's Yes (or OK) does. Every question of every window says it as it asks.
enum class YesDoes
{
    // These cost what the user did not choose: Enter answers No.
    DropsEntries,  // throws away what the user typed
    DeletesStored, // deletes, revokes or replaces rows already stored
    AddsCharge,    // adds a charge the user did not type
                // These keep the buttons and the default the window gives them.
    Stores,       // stores what the user typed or chose (a save, a send, a discharge, a transfer)
    SignsInAgain, // shows the sign-in again for the command that asked it
    GoesOn,       // takes an answer about the line, the item or the patient and goes on with the step
    Prints,       // prints, or chooses the paper or the page
    Shows,        // shows something more
};
// Whether Yes to a question of that kind costs what the user did not choose.
bool YesCosts(YesDoes yes);
// Its name in the record of what a run asked ("drops entries", "adds a charge", ...).
QString YesDoesName(YesDoes yes);

// Asks `question` with the buttons, icon and default of `style` and answers the button pressed;
// for a kind whose Yes costs (YesCosts), No (or Cancel where there is no No) is the default
// whatever `style` says.
int Ask(YesDoes yes,
        const QString& question,
        int style,
        const QString& title = QString(),
        std::source_location where = std::source_location::current());

// A question whose Yes throws away what the user typed (a close, a clear, a new patient, a revoke
// or delete of lines not saved): Yes and No, No the default so that Enter keeps the entries.
// True when the user answered Yes. Every such question of every window asks through here.
bool AskDropEntries(const QString& question,
                    int icon = vbQuestion,
                    const QString& title = QString(),
                    std::source_location where = std::source_location::current());
// A question whose Yes deletes, revokes or replaces rows already stored (a reset of saved lines, a
// revoke, a delete of a saved record): Yes and No, No the default so that Enter keeps what is
// stored. True when the user answered Yes. Every such question of every window asks through here.
bool AskDeleteStored(const QString& question,
                     int icon = vbQuestion,
                     const QString& title = QString(),
                     std::source_location where = std::source_location::current());
// A question whose Yes adds to a line a charge the user did not type (a fee, a surcharge): Yes and
// No, No the default so that Enter charges only what was typed. True when the user answered Yes.
bool AskAddCharge(const QString& question,
                  int icon = vbQuestion,
                  const QString& title = QString(),
                  std::source_location where = std::source_location::current());

// Whether a window may close: at once when it holds no entries, else when the user answers Yes
// to `question` (AskDropEntries, under the title "Confirmation").
bool MayClose(bool hasEntries, const QString& question, std::source_location where = std::source_location::current());

// Runs a window modally and answers its result code. Tests install a hook that acts on the
// window (fills it, presses its buttons) instead of blocking.
int ShowModal(QDialog* window);
using ModalHook = std::function<int(QDialog*)>;
void SetModalHook(ModalHook hook); // empty = run for real

} // namespace ui
