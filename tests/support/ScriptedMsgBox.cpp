/*
 * Stands in for the user in tests: a box is checked against the open transaction, recorded, then
 * answered from the front of a queue or, when that is empty, with a default. Messages and inputs
 * have separate queues. Construction installs the handler and destruction clears it.
 */
#include "ScriptedMsgBox.h"

#include "db/Connection.h"
#include "foundation/Globals.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// No box may open while a save's transaction is open: the save would wait on the user with
// its locks held, and commit after an error it had already reported.
void FailIfInsideSave(const QString& prompt)
{
    // ADD_FAILURE does not stop the test, so the box is still recorded and answered.
    if (foundation::HasSharedConnection() && foundation::Db().InTransaction())
        ADD_FAILURE() << "A box was shown while a transaction is open: " << prompt.toStdString();
}

} // namespace

ScriptedMsgBox::ScriptedMsgBox()
{
    ui::SetMsgBoxHandler(this);
}

ScriptedMsgBox::~ScriptedMsgBox()
{
    ui::SetMsgBoxHandler(nullptr);
}

QStringList ScriptedMsgBox::Texts() const
{
    QStringList texts;
    for (const auto& s : m_shown)
        texts << s.prompt;
    return texts;
}

int ScriptedMsgBox::ShowMessage(const QString& prompt, int style, const QString& title)
{
    FailIfInsideSave(prompt);
    m_shown.push_back({prompt, style, title, std::nullopt});
    // Emptied before it runs, so a message box opened by the callback does not start it again.
    // Such a nested box takes the front answer first, as this one's is read afterwards.
    if (auto during = std::exchange(m_during, {}))
        during();
    if (!m_answers.empty()) {
        const int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    // The low three bits of the style hold the button set; icon flags are masked off.
    const int buttons = style & 7;
    switch (buttons) {
    case ui::vbYesNo:
    case ui::vbYesNoCancel:
        return ui::vbYes;
    case ui::vbRetryCancel:
        return ui::vbRetry;
    case ui::vbAbortRetryIgnore:
        return ui::vbAbort;
    default:
        return ui::vbOK;
    }
}

std::optional<QString> ScriptedMsgBox::ShowInput(const QString& prompt,
                                                 const QString& title,
                                                 const QString& defaultText,
                                                 std::optional<QPoint> at)
{
    FailIfInsideSave(prompt);
    m_shown.push_back({prompt, -1, title, at});
    if (!m_inputs.empty()) {
        const auto [given, text] = m_inputs.front();
        m_inputs.pop_front();
        if (!given)
            return std::nullopt;
        return text;
    }
    return defaultText;
}
