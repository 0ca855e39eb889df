#pragma once

#include "ui/MsgBox.h"

#include <QList>
#include <QStringList>

#include <deque>
#include <functional>

// Records every message and input box and answers them from a script (default: OK/Yes for
// messages, the default text for inputs). Installed for its lifetime. A box shown while the
// shared connection has a transaction open fails the running test.
class ScriptedMsgBox : public ui::MsgBoxHandler
{
public:
    struct Shown
    {
        QString prompt;
        int style;
        QString title;
        std::optional<QPoint> at; // an input box's place, in twips
    };

    ScriptedMsgBox();
    ~ScriptedMsgBox() override;

    void Answer(int button) { m_answers.push_back(button); }
    void AnswerInput(const QString& text) { m_inputs.push_back({true, text}); }
    void CancelInput() { m_inputs.push_back({false, QString()}); }
    // Runs once while the next message box is open, as the rest of the program could (timers).
    void WhileNextShown(std::function<void()> during) { m_during = std::move(during); }

    QStringList Texts() const;
    const QList<Shown>& All() const { return m_shown; }
    int Count() const { return static_cast<int>(m_shown.size()); }
    void Clear() { m_shown.clear(); }

    int ShowMessage(const QString& prompt, int style, const QString& title) override;
    std::optional<QString> ShowInput(const QString& prompt,
                                     const QString& title,
                                     const QString& defaultText,
                                     std::optional<QPoint> at) override;

private:
    QList<Shown> m_shown;
    std::deque<int> m_answers;
    std::deque<std::pair<bool, QString>> m_inputs; // false: cancelled
    std::function<void()> m_during;
};
