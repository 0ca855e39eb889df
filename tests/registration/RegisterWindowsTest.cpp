/*
 * Checks the patient list and the patient picker as the window registry creates them, by name,
 * inside a main window. The fixture registers the windows and stores one patient with one visit,
 * which the tests then find in row 1 of the grid. The list is followed from creation through
 * search, row selection and patient type change to closing, watching which main window entries it
 * switches. Most of this runs against a fake main window; one test compares the entry names with
 * the real one.
 */
#include "registration/RegisterWindows.h"

#include "PatientListFixture.h"
#include "registration/frmRegisteredERPatient.h"
#include "registration/frmSearch.h"
#include "shell/mdiERMenu.h"
#include "support/Find.h"
#include "ui/FlexGrid.h"
#include "ui/WindowRegistry.h"

#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTest>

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
        // The registry is reached through free functions and outlives the fixture, so the names
        // are taken out again before the base cleans up.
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
    // Asking again by name must answer with the same open window, not a second child.
    EXPECT_EQ(ui::CreateWindow(QStringLiteral("frmSearch"), &main), window);
    list->show();
    const int hiddenBefore = main.progressHidden;
    list->cmdSearch_Click();
    EXPECT_EQ(main.progressHidden, hiddenBefore + 1);

    ui::FlexGrid& grid = *Find<ui::FlexGrid>(*list, "mshflexList");
    // Row 0 holds the headings, so the visit is in row 1. visualRect gives viewport coordinates,
    // which is why the mouse events go to the viewport and not to the grid.
    const QPoint row1 = grid.visualRect(grid.model()->index(1, 1)).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, row1);
    EXPECT_TRUE(main.Named("mnuResult")->isEnabled());
    EXPECT_TRUE(main.Named("Toolbar1_3")->isVisible());
    EXPECT_TRUE(main.Named("mnuEdit")->isEnabled());
    EXPECT_TRUE(main.Named("mnuTrauma")->isEnabled());
    EXPECT_FALSE(main.Named("mnuReprintDsheet")->isEnabled()); // AllowInPatientDataSheet is off
    EXPECT_TRUE(main.Named("mnuInfo")->isEnabled());
    EXPECT_TRUE(main.Named("mnuRS")->isEnabled());
    EXPECT_TRUE(main.Named("mnuReprintLab")->isVisible());

    QTest::mousePress(grid.viewport(), Qt::RightButton, {}, row1);
    EXPECT_TRUE(main.inquiry->isVisible());
    main.inquiry->hide();

    // Changing the patient type drops the selection's effect: entries switched on by the click on
    // the row go off or hide again.
    Find<QRadioButton>(*list, "optPatientType_0")->click();
    EXPECT_FALSE(main.Named("mnuResult")->isEnabled());
    EXPECT_FALSE(main.Named("Toolbar1_3")->isVisible());
    EXPECT_FALSE(main.Named("mnuEdit")->isEnabled());
    EXPECT_FALSE(main.Named("mnuTagOR")->isVisible());

    QPointer<QWidget> closing = list;
    list->parentWidget()->close();
    // Deferred deletes normally wait for the event loop, which does not run here. Without this
    // call the QPointer would still be set and the checks after closing would come too early.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull());
    EXPECT_FALSE(main.Named("mnuInfo")->isEnabled());
    EXPECT_FALSE(main.Named("mnuReprintLab")->isVisible());
    EXPECT_TRUE(registration::ListState().PatientListWindow.isNull());
}

TEST_F(RegisterWindowsTest, OpeningTheListLoadsItOnce)
{
    FakeMainWindow main;
    int loads = 0;
    QWidget* window = ui::CreateWindow(QStringLiteral("frmSearch"), &main);
    auto* list = qobject_cast<registration::frmSearch*>(window);
    ASSERT_NE(list, nullptr);
    // Connected after the window was created, so the first load is not counted and the expected
    // count stays 0 unless the second CreateWindow loads again.
    QObject::connect(list, &registration::frmSearch::PatientListLoaded, [&loads] { ++loads; });
    EXPECT_EQ(registration::ListState().PatientListWindow.data(), window);
    EXPECT_EQ(Find<ui::FlexGrid>(*list, "mshflexList")->TextMatrix(1, 2), QStringLiteral("V1B"));
    EXPECT_EQ(main.progressHidden, 0); // the load ran before the list was linked
    EXPECT_EQ(ui::CreateWindow(QStringLiteral("frmSearch"), &main), window);
    EXPECT_EQ(loads, 0); // the open list is answered, not loaded again
}

// The entries the list switches are entries of the program's main window.
TEST_F(RegisterWindowsTest, TheListSwitchesEntriesTheMainWindowHas)
{
    // The real main window is used here, since a fake could hold a name the program lacks.
    shell::mdiERMenu main;
    const QStringList entries = main.EntryNames();
    for (const QString& name : registration::MainWindowEntriesUsed())
        EXPECT_TRUE(entries.contains(name)) << name.toStdString();
}

TEST_F(RegisterWindowsTest, ThePickerIsRegistered)
{
    // With no parent given, nothing else deletes the picker, so the test owns it.
    std::unique_ptr<QWidget> picker(ui::CreateWindow(QStringLiteral("frmRegisteredERPatient"), nullptr));
    EXPECT_NE(qobject_cast<registration::frmRegisteredERPatient*>(picker.get()), nullptr);
}
