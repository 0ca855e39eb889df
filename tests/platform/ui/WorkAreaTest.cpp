#include "ui/WorkArea.h"

#include "support/Awaited.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A main window whose work area holds two windows; the first, in front, has the keys on its
// button, which opens a dialog of two pages over it.
struct TwoWindows
{
    TwoWindows()
    {
        area = new ui::WorkArea(&window);
        window.setCentralWidget(area);
        other = area->addSubWindow(new QLineEdit);
        auto* chart = new QWidget;
        auto* layout = new QVBoxLayout(chart);
        layout->addWidget(new QLineEdit(chart));
        button = new QPushButton(QStringLiteral("Sheet"), chart);
        layout->addWidget(button);
        front = area->addSubWindow(chart);
        window.resize(800, 600);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window, awaited::kBoundMs));
        area->setActiveSubWindow(front);
        button->setFocus();
        QApplication::processEvents();
    }

    QMainWindow window;
    ui::WorkArea* area = nullptr;
    QMdiSubWindow* other = nullptr;
    QMdiSubWindow* front = nullptr;
    QPushButton* button = nullptr;
};

// Ctrl+Tab in a dialog opened over a window of the work area turns the dialog's page; the work
// area keeps its window in front, and once the dialog closes the keys are back on the button that
// opened it.
TEST(WorkArea, CtrlTabInADialogOverItsWindowTurnsTheDialogsPageAndLeavesTheWindowsBehind)
{
    TwoWindows program;
    QDialog sheet(program.button);
    auto* pages = new QTabWidget(&sheet);
    auto* first = new QLineEdit;
    pages->addTab(first, QStringLiteral("One"));
    pages->addTab(new QLineEdit, QStringLiteral("Two"));
    (new QVBoxLayout(&sheet))->addWidget(pages);
    int pageAfterKey = -1;
    auto wait = awaited::WhenInFront(sheet, [&] {
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Tab, Qt::ControlModifier);
        pageAfterKey = pages->currentIndex();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    sheet.exec();
    EXPECT_EQ(pageAfterKey, 1);
    ASSERT_TRUE(awaited::TakesTheFront(program.window));
    EXPECT_EQ(program.area->activeSubWindow(), program.front);
    EXPECT_EQ(QApplication::focusWidget(), program.button);
}

// In the work area itself Ctrl+Tab still steps to the next window.
TEST(WorkArea, CtrlTabInItsWindowStepsToTheNext)
{
    TwoWindows program;
    QTest::keyClick(program.button, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(awaited::Until([&program] { return program.area->activeSubWindow() == program.other; },
                               "the other window in front"));
}

} // namespace
