/*
 * Shows and takes down the sign of a database wait, with a static flag that pairs each override
 * cursor set with one restore.
 */
#include "ui/DatabaseWait.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QStatusBar>

namespace ui {

namespace {

QStatusBar* MainStatusBar()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* main = qobject_cast<QMainWindow*>(top);
        if (!main || !main->isVisible())
            continue;
        if (auto* bar = main->findChild<QStatusBar*>())
            return bar;
    }
    return nullptr;
}

} // namespace

QString DatabaseWaitText()
{
    return QStringLiteral("Waiting for another workstation to finish saving...");
}

void ShowDatabaseWait(bool waiting)
{
    static bool shown = false;
    // Override cursors stack: a second true would push another that a single false could not take
    // down.
    if (waiting == shown)
        return;
    shown = waiting;
    QStatusBar* bar = MainStatusBar();
    if (waiting) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        if (bar) {
            bar->showMessage(DatabaseWaitText());
            bar->repaint();
        }
    } else {
        QGuiApplication::restoreOverrideCursor();
        // A message that replaced the wait line meanwhile is left standing; without a bar only the
        // cursor changes.
        if (bar && bar->currentMessage() == DatabaseWaitText()) {
            bar->clearMessage();
            bar->repaint();
        }
    }
}

} // namespace ui
