// Another program holding the data files while the main window runs its checks: the checks give
// way without a box, the window takes the nurse's keys, and the program closes.
#include "DemoShift.h"
#include "chart/clinical/PrecautionsAlert.h"
#include "chart/frmFinal.h"
#include "db/Connection.h"
#include "db/Saves.h"
#include "shell/AlertPolls.h"
#include "shell/ctrToolBar01.h"
#include "shell/mdiERMenu.h"
#include "support/Awaited.h"
#include "support/Find.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSet>
#include <QTimer>

#include <algorithm>

namespace {

class HeldDataFile : public shelltest::DemoShift
{
protected:
    // Every check the main window runs on a timer, and the chart's.
    static const QStringList& PollTimers()
    {
        static const QStringList names{QStringLiteral("tmrTotalCurrent"),
                                       QStringLiteral("tmrDCRInstructions"),
                                       QStringLiteral("tmrLBAbnormal"),
                                       QStringLiteral("tmrComm"),
                                       QStringLiteral("tmrNotice")};
        return names;
    }
};

TEST_F(HeldDataFile, ChecksGiveWayQuietlyTheWindowTakesKeysAndCloses)
{
    // A wait that would hold the window gives up in a second here, not in thirty; every wait
    // longer than a blink is told.
    int waits = 0;
    db::SetBusyWaitMilliseconds(1000);
    db::SetBusyWaitObserver([&waits](bool waiting) { waits += waiting ? 1 : 0; });
    const auto waitBack = qScopeGuard([] {
        db::SetBusyWaitMilliseconds(db::kBusyWaitMilliseconds);
        db::SetBusyWaitObserver({});
    });
    shell::mdiERMenu window;
    Start(window);
    QPointer<chart::frmFinal> chart = ChartByKeys(window, QStringLiteral("240002B"));
    ASSERT_TRUE(chart);
    ASSERT_NE(chart->precautions(), nullptr);
    auto* count = window.ToolbarControl().findChild<QLabel*>(QStringLiteral("lblCS_1"));
    const QString counted = count->text();
    ASSERT_FALSE(counted.isEmpty());
    box.Clear();

    // Another program's save holds every file: no one else reads them until it ends.
    auto other = db::Connection::OpenEmbedded(db.Folder());
    OwnStatements(*other).execute(QStringLiteral("BEGIN EXCLUSIVE"));
    auto release = qScopeGuard([&other] { OwnStatements(*other).execute(QStringLiteral("ROLLBACK")); });

    // Each check as its timer runs it: none shows a box, none changes what it showed.
    for (const QString& name : PollTimers())
        ASSERT_TRUE(window.Polls().RunPoll(name)) << name.toStdString();
    for (int tick = 0; tick < 1800; ++tick)
        window.Polls().TimerDischargeNotice_Timer();
    EXPECT_EQ(window.Polls().DischargeDueTicks(), 1799); // the half-hourly read asks again at the next tick
    window.ToolbarControl().tmrCheck_OPDCom_Timer();
    chart->precautions()->tmrPrecautions_Timer();
    EXPECT_TRUE(box.Texts().isEmpty()) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(waits, 0);
    EXPECT_FALSE(count->isHidden());
    EXPECT_EQ(count->text(), counted);

    // The checks on their timers, many times a second, while the nurse types a name in the list.
    QList<QTimer*> timers{window.ToolbarControl().findChild<QTimer*>(QStringLiteral("tmrCheck_OPDCom")),
                          chart->findChild<QTimer*>(QStringLiteral("tmrPrecautions"))};
    for (const QString& name : PollTimers())
        timers << window.findChild<QTimer*>(name);
    for (QTimer* timer : timers) {
        ASSERT_NE(timer, nullptr);
        timer->start(5);
    }
    QSet<QTimer*> ran;
    QObject ticks;
    for (QTimer* timer : timers)
        QObject::connect(timer, &QTimer::timeout, &ticks, [&ran, timer] { ran.insert(timer); });
    auto* search = Find<QLineEdit>(*window.PatientList(), "txtSearch_0");
    search->clear();
    for (const QChar c : QStringLiteral("SANTOS"))
        QApplication::postEvent(search, new QKeyEvent(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c)));
    EXPECT_TRUE(QTest::qWaitFor([search] { return search->text() == u"SANTOS"; }, awaited::kBoundMs))
        << search->text().toStdString();
    // Each check still on its timer runs again after the name is typed.
    ran.clear();
    EXPECT_TRUE(QTest::qWaitFor(
        [&ran, &timers] {
            return std::all_of(timers.begin(), timers.end(), [&ran](QTimer* t) { return !t->isActive() || ran.contains(t); });
        },
        awaited::kBoundMs));
    EXPECT_TRUE(box.Texts().isEmpty()) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(waits, 0);

    // The program closes while the other still holds the files.
    window.close();
    EXPECT_FALSE(window.isVisible());
    release.dismiss();
    OwnStatements(*other).execute(QStringLiteral("ROLLBACK"));
}

} // namespace
