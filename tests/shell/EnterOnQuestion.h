#pragma once

// A question met as the nurse meets it: the real box in front, Enter pressed on it.
#include "support/Awaited.h"
#include "support/ScriptedMsgBox.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTest>

#include <functional>

namespace shelltest {

// Where the keys go on a box in front: its control that has them, else the box.
inline QWidget* KeysOn(QMessageBox& box)
{
    QWidget* at = QApplication::focusWidget();
    return at && box.isAncestorOf(at) ? at : &box;
}

// The boxes answered as the scripted handler answers them, but for the questions that begin with
// `question`: those come up as the real box, and the nurse presses Enter on the box in front.
class EnterOnQuestion : public ui::MsgBoxHandler
{
public:
    EnterOnQuestion(ScriptedMsgBox& scripted, QString question)
        : m_scripted(scripted)
        , m_question(std::move(question))
    {
        ui::SetMsgBoxHandler(this);
    }
    ~EnterOnQuestion() override { ui::SetMsgBoxHandler(&m_scripted); }
    EnterOnQuestion(const EnterOnQuestion&) = delete;
    EnterOnQuestion& operator=(const EnterOnQuestion&) = delete;

    int ShowMessage(const QString& prompt, int style, const QString& title) override
    {
        if (!prompt.startsWith(m_question))
            return m_scripted.ShowMessage(prompt, style, title);
        asked << title + QStringLiteral(": ") + prompt;
        const QPointer<QWidget> under = QApplication::activeWindow();
        ui::SetMsgBoxHandler(nullptr);
        awaited::Waiting enter = awaited::WhenBoxInFront([](QMessageBox& box) {
            QWidget* at = QApplication::focusWidget();
            QTest::keyClick(at && box.isAncestorOf(at) ? at : &box, Qt::Key_Return);
        });
        const int answer = ui::MsgBox(prompt, style, title);
        enter.Drop();
        ui::SetMsgBoxHandler(this);
        // The window manager's part, which the headless screen skips: the window the box was
        // over takes the front again.
        if (under && under->isVisible())
            (void)awaited::TakesTheFront(*under);
        return answer;
    }
    std::optional<QString> ShowInput(const QString& prompt,
                                     const QString& title,
                                     const QString& defaultText,
                                     std::optional<QPoint> at) override
    {
        return m_scripted.ShowInput(prompt, title, defaultText, at);
    }

    QStringList asked; // each question met, after its title

private:
    ScriptedMsgBox& m_scripted;
    QString m_question;
};

// The boxes answered as the scripted handler answers them, but for the question that begins with
// `question`: it comes up as the real box, and `onTheBox` is what the nurse does on it (the keys
// she types on, her answer).
class TypedOnQuestion : public ui::MsgBoxHandler
{
public:
    TypedOnQuestion(ScriptedMsgBox& scripted, QString question, std::function<void(QMessageBox&)> onTheBox)
        : m_scripted(scripted)
        , m_question(std::move(question))
        , m_onTheBox(std::move(onTheBox))
    {
        ui::SetMsgBoxHandler(this);
    }
    ~TypedOnQuestion() override { ui::SetMsgBoxHandler(&m_scripted); }
    TypedOnQuestion(const TypedOnQuestion&) = delete;
    TypedOnQuestion& operator=(const TypedOnQuestion&) = delete;

    int ShowMessage(const QString& prompt, int style, const QString& title) override
    {
        if (!prompt.startsWith(m_question))
            return m_scripted.ShowMessage(prompt, style, title);
        const QPointer<QWidget> under = QApplication::activeWindow();
        ui::SetMsgBoxHandler(nullptr);
        awaited::Waiting met = awaited::WhenBoxInFront(m_onTheBox);
        const int answer = ui::MsgBox(prompt, style, title);
        met.Drop();
        ui::SetMsgBoxHandler(this);
        // The window manager's part, which the headless screen skips: the window the box was
        // over takes the front again.
        if (under && under->isVisible())
            (void)awaited::TakesTheFront(*under);
        return answer;
    }
    std::optional<QString> ShowInput(const QString& prompt,
                                     const QString& title,
                                     const QString& defaultText,
                                     std::optional<QPoint> at) override
    {
        return m_scripted.ShowInput(prompt, title, defaultText, at);
    }

private:
    ScriptedMsgBox& m_scripted;
    QString m_question;
    std::function<void(QMessageBox&)> m_onTheBox;
};

} // namespace shelltest
