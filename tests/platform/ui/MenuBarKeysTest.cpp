#include "ui/AccessKeys.h"

#include "support/Awaited.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A main window whose menu bar has an entry of its own ("&Result") that opens a modal window, and
// a box that has the keys.
struct WindowWithEntry
{
    WindowWithEntry()
    {
        box = new QLineEdit(&window);
        window.setCentralWidget(box);
        entry = window.menuBar()->addAction(QStringLiteral("&Result"));
        window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
        ui::GiveChildAccessKeysPriority(window, *window.menuBar());
        QObject::connect(entry, &QAction::triggered, &window, [this] {
            keysAtCommand = QApplication::focusWidget();
            QDialog opened(&window);
            opened.setObjectName(QStringLiteral("opened"));
            awaited::WhenInFront(opened, [&opened] { QTest::keyClick(&opened, Qt::Key_Escape); });
            opened.exec();
            ++runs;
        });
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window, awaited::kBoundMs));
        box->setFocus();
    }

    QMainWindow window;
    QLineEdit* box = nullptr;
    QAction* entry = nullptr;
    QWidget* keysAtCommand = nullptr;
    int runs = 0;
};

} // namespace

// The entry reached by Alt alone and the arrows, then Enter or the space bar: its command runs once
// the menu bar has given the keys back to the box, so the window it opens hands them back there.
TEST(MenuBarKeys, AnEntryChosenByItsKeysRunsWithTheKeysBackWhereTheyWere)
{
    for (const Qt::Key choose : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(choose);
        WindowWithEntry w;
        QMenuBar& bar = *w.window.menuBar();
        QTest::keyPress(w.box, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(w.box, Qt::Key_Alt, Qt::AltModifier);
        ASSERT_EQ(QApplication::focusWidget(), &bar);
        ASSERT_EQ(bar.activeAction(), w.entry);
        QTest::keyClick(&bar, choose);
        EXPECT_TRUE(QTest::qWaitFor([&w] { return w.runs == 1; }, awaited::kBoundMs));
        EXPECT_EQ(w.keysAtCommand, w.box) << "the command ran with the keys on the menu bar";
        EXPECT_TRUE(QTest::qWaitFor([&w] { return QApplication::focusWidget() == w.box; }, awaited::kBoundMs));
        EXPECT_EQ(bar.activeAction(), nullptr);
    }
}

// Its access key runs it as it always did: once, the keys where they were.
TEST(MenuBarKeys, TheAccessKeyRunsTheCommandOnceWithTheKeysWhereTheyWere)
{
    WindowWithEntry w;
    QTest::keyClick(w.box, Qt::Key_R, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&w] { return w.runs == 1; }, awaited::kBoundMs));
    EXPECT_EQ(w.keysAtCommand, w.box);
    QApplication::processEvents();
    EXPECT_EQ(w.runs, 1);
    EXPECT_EQ(QApplication::focusWidget(), w.box);
}
