#pragma once

#include "support/ScriptedMsgBox.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <functional>
#include <gtest/gtest.h>

// The ways a user closes a window: Esc and Ctrl+F4 where the focus is, or the close button of
// its title bar.
enum class CloseWay
{
    Esc,
    CloseButton,
    CtrlF4,
};

inline constexpr CloseWay kCloseWays[] = {CloseWay::Esc, CloseWay::CloseButton, CloseWay::CtrlF4};

inline const char* NameOf(CloseWay way)
{
    switch (way) {
    case CloseWay::Esc:
        return "Esc";
    case CloseWay::CloseButton:
        return "close button";
    case CloseWay::CtrlF4:
        return "Ctrl+F4";
    }
    return "";
}

// Closes `window` the given way; the keys go to the window's focus, or to the window.
inline void CloseAs(QWidget& window, CloseWay way)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus || (focus != &window && !window.isAncestorOf(focus)))
        focus = &window;
    switch (way) {
    case CloseWay::Esc:
        QTest::keyClick(focus, Qt::Key_Escape);
        break;
    case CloseWay::CtrlF4:
        QTest::keyClick(focus, Qt::Key_F4, Qt::ControlModifier);
        break;
    case CloseWay::CloseButton:
        window.close();
        break;
    }
}

// Closes `window` the given way as the user does and checks what is asked: an empty window closes
// at once; with entries `question` is asked, No keeps the window (`kept` checks its entries are
// still there) and the same way answered Yes closes it.
inline void ExpectClosingAsks(QWidget& window,
                              CloseWay way,
                              bool entries,
                              ScriptedMsgBox& box,
                              const QString& question,
                              const std::function<void()>& kept = {})
{
    box.Clear();
    if (entries)
        box.Answer(ui::vbNo);
    CloseAs(window, way);
    if (entries) {
        EXPECT_EQ(box.Texts(), QStringList{question});
        EXPECT_TRUE(window.isVisible());
        if (kept)
            kept();
        box.Clear();
        box.Answer(ui::vbYes);
        CloseAs(window, way);
        EXPECT_EQ(box.Count(), 1);
    } else {
        EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
    }
    EXPECT_FALSE(window.isVisible());
}
