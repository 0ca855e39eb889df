#include "registration/RegisterWindows.h"

#include "PatientListFixture.h"
#include "registration/frmRegisteredERPatient.h"
#include "registration/frmSearch.h"
#include "support/Find.h"
#include "ui/FlexGrid.h"
#include "ui/WindowRegistry.h"

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>

namespace {

// The parts of the main window the list drives, named as the main window names them.
class FakeMainWindow : public QMainWindow
{
public:
    FakeMainWindow()
    {
        setCentralWidget(new QMdiArea(this));
        auto* inquiry = menuBar()->addMenu(QStringLiteral("&Inquiry"));
        inquiry->setObjectName(QStringLiteral("mnuInquiry"));
        for (const char* name : {"mnuResult",
                                 "mnuEdit",
                                 "mnuReprintDsheet",
                                 "mnuTrauma",
                                 "mnuTagOR",
                                 "mnuInfo",
                                 "mnuLedger",
                                 "mnuRS",
                                 "mnuReprintLab"}) {
            QAction* action = inquiry->addAction(QLatin1String(name));
            action->setObjectName(QLatin1String(name));
            action->setEnabled(false);
        }
        Named("mnuTagOR")->setVisible(false);
        Named("mnuReprintLab")->setVisible(false);
        auto* toolbar = addToolBar(QStringLiteral("Toolbar"));
        toolbar->setObjectName(QStringLiteral("Toolbar1"));
        toolbar->addAction(QStringLiteral("Patient List"))->setData(QStringLiteral("Open"));
        result = toolbar->addAction(QStringLiteral("Result Entry"));
        result->setData(QStringLiteral("Result"));
        result->setVisible(false);
        progress = new QProgressBar(this);
        progress->setObjectName(QStringLiteral("ProgressBar1"));
    }

    QAction* Named(const char* name) { return Find<QAction>(*this, QLatin1String(name)); }

    QAction* result;
    QProgressBar* progress;
};

} // namespace

class RegisterWindowsTest : public PatientListFixture
{
protected:
    void SetUp() override
    {
        PatientListFixture::SetUp();
        registration::RegisterWindows();
        Patient(QStringLiteral("H1"), QStringLiteral("SANTOS"), QStringLiteral("ANA"));
        Visit(QStringLiteral("V1B"), QStringLiteral("H1"), Now().addSecs(-3600));
    }

    void TearDown() override
    {
        ui::UnregisterWindow(QStringLiteral("frmSearch"));
        ui::UnregisterWindow(QStringLiteral("frmRegisteredERPatient"));
        PatientListFixture::TearDown();
    }
};

TEST_F(RegisterWindowsTest, ThePatientListIsOneMdiChildThatDrivesTheMainWindowEntries)
{
    FakeMainWindow main;
    main.show();
    QWidget* window = ui::CreateWindow(QStringLiteral("frmSearch"), &main);
    auto* list = qobject_cast<registration::frmSearch*>(window);
    ASSERT_NE(list, nullptr);
    EXPECT_NE(qobject_cast<QMdiSubWindow*>(list->parentWidget()), nullptr);
    EXPECT_EQ(ui::CreateWindow(QStringLiteral("frmSearch"), &main), window);
    list->show();
    list->cmdSearch_Click();
    EXPECT_FALSE(main.progress->isVisible());

    ui::FlexGrid& grid = *Find<ui::FlexGrid>(*list, "mshflexList");
    const QPoint row1 = grid.visualRect(grid.model()->index(1, 1)).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, row1);
    EXPECT_TRUE(main.Named("mnuResult")->isEnabled());
    EXPECT_TRUE(main.result->isVisible());
    EXPECT_TRUE(main.Named("mnuEdit")->isEnabled());
    EXPECT_TRUE(main.Named("mnuTrauma")->isEnabled());
    EXPECT_FALSE(main.Named("mnuReprintDsheet")->isEnabled()); // AllowInPatientDataSheet is off
    EXPECT_TRUE(main.Named("mnuInfo")->isEnabled());
    EXPECT_TRUE(main.Named("mnuRS")->isEnabled());
    EXPECT_TRUE(main.Named("mnuReprintLab")->isVisible());

    QTest::mousePress(grid.viewport(), Qt::RightButton, {}, row1);
    auto* inquiry = Find<QMenu>(main, "mnuInquiry");
    EXPECT_TRUE(inquiry->isVisible());
    inquiry->hide();

    Find<QRadioButton>(*list, "optPatientType_0")->click();
    EXPECT_FALSE(main.Named("mnuResult")->isEnabled());
    EXPECT_FALSE(main.result->isVisible());
    EXPECT_FALSE(main.Named("mnuEdit")->isEnabled());
    EXPECT_FALSE(main.Named("mnuTagOR")->isVisible());

    QPointer<QWidget> closing = list;
    list->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull());
    EXPECT_FALSE(main.Named("mnuInfo")->isEnabled());
    EXPECT_FALSE(main.Named("mnuReprintLab")->isVisible());
    EXPECT_TRUE(registration::CurrentPatient().PatientListWindow.isNull());
}

TEST_F(RegisterWindowsTest, ReloadOpensTheListWhenItIsNotOpen)
{
    FakeMainWindow main;
    registration::ReloadPatientList(&main);
    auto* list = qobject_cast<registration::frmSearch*>(registration::CurrentPatient().PatientListWindow.data());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Find<ui::FlexGrid>(*list, "mshflexList")->TextMatrix(1, 2), QStringLiteral("V1B"));
}

TEST_F(RegisterWindowsTest, ThePickerIsRegistered)
{
    std::unique_ptr<QWidget> picker(ui::CreateWindow(QStringLiteral("frmRegisteredERPatient"), nullptr));
    EXPECT_NE(qobject_cast<registration::frmRegisteredERPatient*>(picker.get()), nullptr);
}
