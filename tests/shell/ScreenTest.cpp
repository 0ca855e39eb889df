// The main window on an ordinary 1366 x 768 screen, and the keyboard's state in its status bar.
#include "ShellTestSupport.h"
#include "shell/mdiERMenu.h"
#include "support/Awaited.h"
#include "support/Find.h"
#include "ui/KeyFilter.h"
#include "ui/Named.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A 1366 x 768 screen less a task bar (40) and the window's title bar (30).
constexpr QSize kScreenClient(1366, 698);

const char* const kAlerts[] = {"cmdPanicLab",
                               "txtPanic",
                               "cmdCommunication",
                               "ProgressBar1",
                               "ctrToolBar011",
                               "lblCS_0",
                               "lblCS_1",
                               "cmdDcrInstructions",
                               "cmdOPDCom"};

QRect RectIn(const QWidget& window, const QWidget& control)
{
    return QRect(control.mapTo(&window, QPoint(0, 0)), control.size());
}

void ShowAt(QWidget& window, QSize size)
{
    window.resize(size);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, awaited::kBoundMs));
    QCoreApplication::processEvents();
}

TEST(Screen, MainWindowWithEveryAlertFitsA1366By768Screen)
{
    shell::mdiERMenu window;
    for (const char* name : kAlerts)
        Find<QWidget>(window, name)->show(); // every alert up at once
    Find<QLabel>(window, "lblCS_1")->setText(QStringLiteral("128"));
    Find<QLabel>(window, "StbEr_3")->setText(QStringLiteral("DELA CRUZ-MAGSAYSAY, MARIA CONCEPCION BEATRIZ ")); // a long name
    Find<QLabel>(window, "StbEr_8")->setText(QStringLiteral("Server Name : HOSPITAL-DATABASE-SERVER-01.LOCAL"));

    EXPECT_LE(window.minimumSizeHint().width(), kScreenClient.width());
    EXPECT_LE(window.minimumSizeHint().height(), kScreenClient.height());
    ShowAt(window, kScreenClient);
    EXPECT_EQ(window.size(), kScreenClient);

    for (const char* name : kAlerts) {
        auto* control = Find<QWidget>(window, name);
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->isVisible()) << name; // not pushed into the toolbar's overflow
        EXPECT_TRUE(window.rect().contains(RectIn(window, *control))) << name;
    }
    for (int i = 1; i <= 8; ++i) {
        auto* panel = Find<QLabel>(window, "StbEr_" + QString::number(i));
        EXPECT_TRUE(panel->isVisible()) << i;
        EXPECT_GT(panel->width(), 0) << i;
        EXPECT_TRUE(window.rect().contains(RectIn(window, *panel))) << i;
    }
    // The fixed texts show whole.
    for (const char* name : {"StbEr_1", "StbEr_4", "StbEr_5"}) {
        auto* panel = Find<QLabel>(window, name);
        EXPECT_GE(panel->contentsRect().width(), panel->fontMetrics().horizontalAdvance(panel->text())) << name;
    }
}

// The alerts coming up after log-in move no toolbar button and open no overflow.
TEST(Screen, TheToolbarKeepsItsLayoutAsAlertsComeUp)
{
    shell::mdiERMenu window;
    ShowAt(window, kScreenClient);
    auto* toolbar = Find<QToolBar>(window, "Toolbar1");
    ASSERT_NE(toolbar, nullptr);
    const auto faces = [toolbar] {
        QList<QRect> rects;
        for (QAction* action : toolbar->actions()) {
            if (QWidget* face = toolbar->widgetForAction(action))
                rects << face->geometry();
        }
        return rects;
    };
    const QList<QRect> before = faces();
    for (const char* name : kAlerts)
        Find<QWidget>(window, name)->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(faces(), before);
    auto* overflow = toolbar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    EXPECT_TRUE(!overflow || !overflow->isVisible());
}

// However narrow the window, the toolbar alert control (the patient count and its two buttons)
// and the alert strip stay in sight at the right; the ordinary buttons give way into their
// overflow first.
TEST(Screen, TheAlertsStayInSightAndTheButtonsGiveWayFirst)
{
    const struct
    {
        int width;
        bool overflow;
    } cases[] = {{kScreenClient.width(), false}, {1024, true}};
    for (const auto& c : cases) {
        shell::mdiERMenu window;
        for (const char* name : kAlerts)
            Find<QWidget>(window, name)->show();
        ShowAt(window, QSize(c.width, kScreenClient.height()));
        ASSERT_EQ(window.width(), c.width);
        for (const char* name : kAlerts) {
            auto* control = Find<QWidget>(window, name);
            EXPECT_TRUE(control->isVisible()) << name << " at " << c.width;
            EXPECT_TRUE(window.rect().contains(RectIn(window, *control))) << name << " at " << c.width;
        }
        // The count sits at the right end of the row.
        auto* count = Find<QWidget>(window, "ctrToolBar011");
        EXPECT_GE(RectIn(window, *count).right(), c.width - 40) << c.width;
        auto* toolbar = Find<QToolBar>(window, "Toolbar1");
        auto* overflow = toolbar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        EXPECT_EQ(overflow && overflow->isVisible(), c.overflow) << c.width;
        int shown = 0;
        for (QAction* action : toolbar->actions())
            shown += toolbar->widgetForAction(action)->isVisible() ? 1 : 0;
        EXPECT_EQ(shown < 6, c.overflow) << c.width;
        EXPECT_GE(shown, 1) << c.width; // the first button stays
    }
}

TEST(Screen, ChildWindowsStayWithinTheMainWindow)
{
    shell::mdiERMenu window;
    ShowAt(window, kScreenClient);
    window.RunCommand(QStringLiteral("mnuVarMenu"));
    auto* launcher = Find<QWidget>(window, "frmOtherReports");
    ASSERT_NE(launcher, nullptr);
    auto* sub = qobject_cast<QMdiSubWindow*>(launcher->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(window.centralWidget()->rect().contains(RectIn(*window.centralWidget(), *sub)));
}

class TitleFollowsChild : public ::testing::Test
{
protected:
    TitleFollowsChild()
    {
        ui::RegisterWindow(QStringLiteral("frmSearch"), [](QWidget* parent) -> QWidget* {
            auto* list = new shelltest::FakePatientList(parent);
            list->setWindowTitle(QStringLiteral("ER Patient List"));
            return list;
        });
    }
    ~TitleFollowsChild() override { ui::UnregisterWindow(QStringLiteral("frmSearch")); }

    QString Title()
    {
        QCoreApplication::processEvents();
        return window.windowTitle();
    }
    QString Caption() const { return shell::MainWindowCaption(foundation::ProgramVersion()); }

    shell::mdiERMenu window;
};

// "Other Reports" keeps its design size over the maximised patient list, and the title bar
// always names the child in front.
TEST_F(TitleFollowsChild, OtherReportsOpensAtItsDesignSizeOverTheList)
{
    ShowAt(window, kScreenClient);
    window.ShowPatientList();
    EXPECT_EQ(Title(), Caption() + " - [ER Patient List]");

    window.RunCommand(QStringLiteral("mnuVarMenu"));
    auto* launcher = Find<QWidget>(window, "frmOtherReports");
    ASSERT_NE(launcher, nullptr);
    auto* sub = qobject_cast<QMdiSubWindow*>(launcher->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_FALSE(sub->isMaximized());
    EXPECT_LT(sub->width(), 500);
    EXPECT_LT(sub->height(), 300);
    EXPECT_EQ(Title(), Caption() + " - [Other Reports]"); // in front of the list

    sub->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Title(), Caption() + " - [ER Patient List]");
}

TEST_F(TitleFollowsChild, AClosedMaximisedChildLeavesNoNameBehind)
{
    ShowAt(window, kScreenClient);
    window.RunCommand(QStringLiteral("mnuVarMenu"));
    auto* sub = qobject_cast<QMdiSubWindow*>(Find<QWidget>(window, "frmOtherReports")->parentWidget());
    ASSERT_NE(sub, nullptr);
    sub->showMaximized();
    EXPECT_EQ(Title(), Caption() + " - [Other Reports]");
    sub->showNormal();
    EXPECT_EQ(Title(), Caption());
    sub->showMaximized();
    sub->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Title(), Caption());
}

// The lock panels show the keyboard, not the keys the program sends on: a box that upper-cases
// what is typed does not light CAPS.
TEST(StatusPanels, CapsFollowsTheKeyboardNotTheUpperCasing)
{
    shell::mdiERMenu window;
    auto* caps = Find<QLabel>(window, "StbEr_4");
    QWidget entry;
    auto* box = ui::named<QLineEdit>(&entry, QStringLiteral("txtName"));
    new QVBoxLayout(&entry);
    entry.layout()->addWidget(box);
    ui::InstallKeyFilter(&entry);
    ShowAt(entry, QSize(300, 60));
    box->setFocus();

    QTest::keyClicks(box, "cruz");
    EXPECT_EQ(box->text(), QStringLiteral("CRUZ"));
    EXPECT_FALSE(caps->isEnabled());

    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_A, QStringLiteral("A"), Qt::NoModifier); // Caps Lock on
    EXPECT_TRUE(caps->isEnabled());
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_A, QStringLiteral("a"), Qt::NoModifier); // and off again
    EXPECT_FALSE(caps->isEnabled());
    EXPECT_EQ(box->text(), QStringLiteral("CRUZAA"));
}

} // namespace
