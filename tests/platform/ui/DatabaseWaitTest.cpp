#include "ui/DatabaseWait.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QStatusBar>

#include <gtest/gtest.h>

// The wait for another workstation's save: the wait cursor and the status bar's line, both
// taken down when the wait ends (and shown once however often it is told).
TEST(DatabaseWait, ShowsTheWaitCursorAndTheLineUntilTheWaitEnds)
{
    QMainWindow window;
    window.statusBar()->showMessage(QString());
    window.show();
    ui::ShowDatabaseWait(true);
    ui::ShowDatabaseWait(true);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_EQ(window.statusBar()->currentMessage(), ui::DatabaseWaitText());
    ui::ShowDatabaseWait(false);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(window.statusBar()->currentMessage().isEmpty());
}
