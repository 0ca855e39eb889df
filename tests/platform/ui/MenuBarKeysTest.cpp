#include "ui/AccessKeys.h"

#include "support/Awaited.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QImage>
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

// The entry under the keys shows as chosen: after Alt alone the first entry looks other than it
// does once the right arrow has moved the keys to the next one, and the next one in turn.
TEST(MenuBarKeys, TheEntryUnderTheKeysShowsAsChosen)
{
    WindowWithEntry w;
    QMenuBar& bar = *w.window.menuBar();
    const QList<QAction*> entries = bar.actions();
    ASSERT_GE(entries.size(), 2);
    const auto look = [&bar](QAction* entry) { return bar.grab(bar.actionGeometry(entry)).toImage(); };
    QTest::keyPress(w.box, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(w.box, Qt::Key_Alt, Qt::AltModifier);
    ASSERT_EQ(bar.activeAction(), entries.at(0));
    const QImage firstChosen = look(entries.at(0));
    const QImage secondAside = look(entries.at(1));
    QTest::keyClick(&bar, Qt::Key_Right);
    ASSERT_EQ(bar.activeAction(), entries.at(1));
    EXPECT_NE(look(entries.at(0)), firstChosen) << "the entry under the keys looks like the others";
    EXPECT_NE(look(entries.at(1)), secondAside) << "the entry under the keys looks like the others";
    QTest::keyClick(&bar, Qt::Key_Escape);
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
