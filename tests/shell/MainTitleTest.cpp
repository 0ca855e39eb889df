// The main window's title names the window in front: the patient list maximised, then the chart
// opened from it by Enter, then the list again.
#include "ProgramFixture.h"
#include "chart/ChartFromListSupport.h"
#include "chart/frmFinal.h"
#include "shell/mdiERMenu.h"
#include "suite/db/EmbeddedDatabase.h"
#include "ui/RegisteredWindows.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace {

class MainTitle : public shelltest::ProgramFixture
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

    static QString Title(const QWidget& window)
    {
        QApplication::processEvents();
        return window.windowTitle();
    }
};

TEST_F(MainTitle, TheTitleNamesTheWindowInFront)
{
    AnswerFirstLogIn();
    shell::mdiERMenu window;
    ASSERT_EQ(window.Load(), shell::mdiERMenu::LoadResult::Running) << box.Texts().join(u'\n').toStdString();
    ui::SetModalHook([](QDialog*) { return int(QDialog::Rejected); });
    window.resize(1366, 698);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const QString caption = shell::MainWindowCaption(foundation::ProgramVersion());

    window.ShowPatientList();
    auto* list = qobject_cast<registration::frmSearch*>(window.PatientList());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Title(window), caption + " - [" + list->windowTitle() + "]");

    chart::frmFinal* chart = EnterOnVisit(*list, QStringLiteral("240002B"));
    ASSERT_NE(chart, nullptr);
    ASSERT_FALSE(chart->windowTitle().isEmpty());
    EXPECT_EQ(Title(window), caption + " - [" + chart->windowTitle() + "]");

    // The list brought back in front by the window menu's keys, then the chart again.
    auto* area = window.findChild<QMdiArea*>();
    area->activateNextSubWindow();
    ASSERT_EQ(area->activeSubWindow()->widget(), list);
    EXPECT_EQ(Title(window), caption + " - [" + list->windowTitle() + "]");
    area->activatePreviousSubWindow();
    EXPECT_EQ(Title(window), caption + " - [" + chart->windowTitle() + "]");

    // The chart closed: the list is in front again.
    ASSERT_TRUE(chart->parentWidget()->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Title(window), caption + " - [" + list->windowTitle() + "]");
    window.close();
}

} // namespace
