// The chart's own access keys win over the main window's menu bar while the chart is the active
// window: on DELA PAZ's chart, opened from the patient list by keys, each tab's key shows its page
// and runs no command of the main window. The main window's title names the chart in front.
#include "ProgramFixture.h"
#include "chart/ChartFromListSupport.h"
#include "chart/frmFinal.h"
#include "shell/AlertPolls.h"
#include "shell/mdiERMenu.h"
#include "suite/db/EmbeddedDatabase.h"
#include "support/Awaited.h"
#include "ui/AccessKeys.h"
#include "ui/RegisteredWindows.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

class ChartAccessKeys : public shelltest::ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        m_windows << ui::RegisteredWindowNames();
        suite::LoadDemoData(db.Conn());
    }
    void TearDown() override
    {
        if (QWidget* open = registration::ListState().ChartWindow)
            delete open;
        ProgramFixture::TearDown();
    }
};

TEST_F(ChartAccessKeys, EachTabKeyShowsItsPageAndRunsNoMenuCommand)
{
    AnswerFirstLogIn();
    shell::mdiERMenu window;
    ASSERT_EQ(window.Load(), shell::mdiERMenu::LoadResult::Running) << box.Texts().join(u'\n').toStdString();
    QStringList opened;
    ui::SetModalHook([&opened](QDialog* dialog) {
        // The start timer's splash comes by itself a second after the start (on a slow run,
        // while the keys are pressed): it is no key's doing.
        if (dialog->objectName() != u"frmSplash")
            opened << dialog->objectName();
        return int(QDialog::Rejected);
    });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, awaited::kBoundMs));
    // Where the clinical operation entry is shown, its key meets the clinical summary's.
    window.MenuEntry(QStringLiteral("mnuClinOperation"))->setVisible(true);
    QStringList ran;
    for (QAction* action : window.menuBar()->actions()) {
        QObject::connect(action, &QAction::triggered, &window, [&ran, action] { ran << action->objectName(); });
        if (QMenu* menu = action->menu())
            QObject::connect(menu, &QMenu::aboutToShow, &window, [&ran, menu] { ran << menu->objectName(); });
    }

    window.Polls().Timer1_Timer(); // the start-up tick: the splash, then the list
    auto* list = qobject_cast<registration::frmSearch*>(window.PatientList());
    ASSERT_NE(list, nullptr);
    chart::frmFinal* chart = EnterOnVisit(*list, QStringLiteral("240001B"));
    ASSERT_NE(chart, nullptr);
    opened.clear();
    struct KeyCase
    {
        const char* caption;
        Qt::Key key;
        int tab;
        const char* menuCaption; // the menu bar's entry on the same key
        int presses;             // the chart's own controls on the key take their turns
    };
    // "&Central Supply" shares the clinical summary's key within the chart: the first press goes
    // to the button, the next to the tab.
    const KeyCase cases[] = {
        {"Vita&L Signs", Qt::Key_L, chart::frmFinal::VitalSigns, "&List Discharge Notices", 1},
        {"&Send Requests", Qt::Key_S, chart::frmFinal::SendRequests, "Re&sult Entry", 1},
        {"Patient Pro&File", Qt::Key_F, chart::frmFinal::PatientProfile, "&File", 1},
        {"&Clinical Summary", Qt::Key_C, chart::frmFinal::ClinicalSummary, "&Clinical Operation", 2}};
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.caption);
        chart->tabSSTab1->setCurrentIndex(chart::frmFinal::NursesNotes);
        chart->tabSSTab1->tabBar()->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(chart->isAncestorOf(QApplication::focusWidget()));
        // Both the chart and the menu bar answer the key.
        ASSERT_TRUE(ui::HasAccessKey(*chart, QKeySequence(Qt::ALT | c.key)));
        bool onMenuBar = false;
        for (QAction* action : window.menuBar()->actions())
            onMenuBar = onMenuBar || (action->isVisible() && action->text() == QString::fromLatin1(c.menuCaption));
        ASSERT_TRUE(onMenuBar);

        for (int i = 0; i < c.presses; ++i) {
            QTest::keyClick(QApplication::focusWidget(), c.key, Qt::AltModifier);
            QApplication::processEvents();
        }
        EXPECT_EQ(chart->tabSSTab1->currentIndex(), c.tab);
        EXPECT_EQ(chart->tabSSTab1->tabText(chart->tabSSTab1->currentIndex()), QString::fromLatin1(c.caption));
        EXPECT_TRUE(ran.isEmpty()) << ran.join(u'|').toStdString();
        EXPECT_TRUE(opened.isEmpty()) << opened.join(u'|').toStdString();
        EXPECT_TRUE(window.menuBar()->isEnabled());
    }

    // Outside the chart the menu bar keeps its keys.
    list->setFocus();
    QApplication::processEvents();
    ASSERT_FALSE(ui::HasAccessKey(*list, QKeySequence(Qt::ALT | Qt::Key_L)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_EQ(ran, QStringList{QStringLiteral("mnuListDischargeNotice")});
    window.close();
}

// The main window's title names the window in front: the maximised patient list, then the chart
// opened from it by Enter, the list brought back, and the list again once the chart is closed.
TEST_F(ChartAccessKeys, TheMainTitleNamesTheWindowInFront)
{
    AnswerFirstLogIn();
    shell::mdiERMenu window;
    ASSERT_EQ(window.Load(), shell::mdiERMenu::LoadResult::Running) << box.Texts().join(u'\n').toStdString();
    ui::SetModalHook([](QDialog*) { return int(QDialog::Rejected); });
    window.resize(1366, 698);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, awaited::kBoundMs));
    const QString caption = shell::MainWindowCaption(foundation::ProgramVersion());
    const auto titleOf = [](const QWidget& main) {
        QApplication::processEvents();
        return main.windowTitle();
    };

    window.Polls().Timer1_Timer(); // the start-up tick: the splash, then the list
    auto* list = qobject_cast<registration::frmSearch*>(window.PatientList());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(titleOf(window), caption + " - [" + list->windowTitle() + "]");

    chart::frmFinal* chart = EnterOnVisit(*list, QStringLiteral("240002B"));
    ASSERT_NE(chart, nullptr);
    ASSERT_FALSE(chart->windowTitle().isEmpty());
    EXPECT_EQ(titleOf(window), caption + " - [" + chart->windowTitle() + "]");

    // The list brought back in front by the window menu's keys, then the chart again.
    auto* area = window.findChild<QMdiArea*>();
    area->activateNextSubWindow();
    ASSERT_EQ(area->activeSubWindow()->widget(), list);
    EXPECT_EQ(titleOf(window), caption + " - [" + list->windowTitle() + "]");
    area->activatePreviousSubWindow();
    EXPECT_EQ(titleOf(window), caption + " - [" + chart->windowTitle() + "]");

    // The chart closed: the list is in front again.
    ASSERT_TRUE(chart->parentWidget()->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(titleOf(window), caption + " - [" + list->windowTitle() + "]");
    window.close();
}

} // namespace
