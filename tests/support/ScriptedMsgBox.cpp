#include "ScriptedMsgBox.h"

#include <utility>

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
    m_shown.push_back({prompt, style, title});
    if (auto during = std::exchange(m_during, {}))
        during();
    if (!m_answers.empty()) {
        const int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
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

std::optional<QString> ScriptedMsgBox::ShowInput(const QString& prompt, const QString& title, const QString& defaultText)
{
    m_shown.push_back({prompt, -1, title});
    if (!m_inputs.empty()) {
        const auto [given, text] = m_inputs.front();
        m_inputs.pop_front();
        if (!given)
            return std::nullopt;
        return text;
    }
    return defaultText;
}
