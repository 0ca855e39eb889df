#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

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
