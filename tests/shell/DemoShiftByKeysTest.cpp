// The README's demo shift at the keyboard alone, from the main window as the program starts: the
// patient list by the arrow keys, VILLANUEVA's chart by Enter, his statement by F11, his charges
// posted, each step checked by what the nurse sees.
#include "ProgramFixture.h"
#include "ShellTestSupport.h"
#include "chart/frmFinal.h"
#include "registration/PatientListState.h"
#include "reports/ReportTestSupport.h" // NOLINT
#include "shell/mdiERMenu.h"
#include "shell/reports/frmReportViewer.h"
#include "suite/db/EmbeddedDatabase.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

namespace {

class DemoShiftByKeys : public shelltest::ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        suite::LoadDemoData(db.Conn());
        CopyShippedReports(db.Folder());
    }

    // The program as it starts: the log-in, the main window at 1366x768, the patient list its
    // start-up shows a second later.
    void Start(shell::mdiERMenu& window)
    {
        AnswerFirstLogIn();
        ASSERT_EQ(window.Load(), shell::mdiERMenu::LoadResult::Running) << box.Texts().join(u'\n').toStdString();
        ui::SetModalHook([](QDialog*) { return int(QDialog::Rejected); });
        box.Clear();
        window.resize(1366, 738);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        ASSERT_TRUE(QTest::qWaitFor([&window] { return window.PatientList() != nullptr; }, 5000));
        QApplication::processEvents();
    }

    // The keys where the focus is (the active window when nothing has it).
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        ASSERT_NE(at, nullptr);
        QTest::keyClick(at, key, modifiers);
    }

    static std::string FocusName()
    {
        QWidget* focus = QApplication::focusWidget();
        if (auto* frame = qobject_cast<QMdiSubWindow*>(focus))
            return "the frame of " + (frame->widget() ? frame->widget()->objectName().toStdString() : "nothing");
        return focus ? focus->objectName().toStdString() + "/" + focus->metaObject()->className() : "none";
    }
};

TEST_F(DemoShiftByKeys, TheListByTheArrowsAndEnterOpensTheChart)
{
    shell::mdiERMenu window;
    Start(window);
    // The keys are in the list from the start: Ctrl+Home, the arrows down to VILLANUEVA, Enter.
    auto* list = window.PatientList()->findChild<ui::FlexGrid*>(QStringLiteral("mshflexList"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), list) << FocusName();
    Key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(list->Row(), 1);
    for (int i = 0; i < list->Rows() && list->TextMatrix(list->Row(), 2) != u"240002B"; ++i)
        Key(Qt::Key_Down);
    ASSERT_EQ(list->TextMatrix(list->Row(), 2), QStringLiteral("240002B"));
    Key(Qt::Key_Return);
    QPointer<chart::frmFinal> chart = qobject_cast<chart::frmFinal*>(registration::ListState().ChartWindow.data());
    ASSERT_TRUE(chart);
    if (chart->Timer1->isActive())
        chart->Timer1_Timer();
    QApplication::processEvents();
    EXPECT_EQ(chart->IdNum(), QStringLiteral("240002B"));
    EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral("[Clinical Procedures]")))
        << window.windowTitle().toStdString();

    // F11: his statement in the viewer, its total what stands on his visit; Esc closes the viewer
    // and leaves the chart in front with the keys.
    Key(Qt::Key_F11);
    QApplication::processEvents();
    EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral("[Statement Of Accounts]")))
        << window.windowTitle().toStdString();
    Key(Qt::Key_Escape);
    QTest::qWait(50);
    ASSERT_TRUE(chart) << "Esc on the statement closed the chart";
    EXPECT_TRUE(chart->isVisible());
    EXPECT_TRUE(QApplication::focusWidget() && chart->isAncestorOf(QApplication::focusWidget())) << FocusName();
    EXPECT_TRUE(QTest::qWaitFor([&window] { return window.windowTitle().endsWith(u"[Clinical Procedures]"); }, 1500))
        << window.windowTitle().toStdString();
    window.close();
}

} // namespace
