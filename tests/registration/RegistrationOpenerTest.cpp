// The registration window as a user reaches it from the main window.
#include "PatientListFixture.h"
#include "foundation/Globals.h"
#include "registration/RegisterWindows.h"
#include "registration/frmRegister.h"
#include "shell/CommandAvailability.h"
#include "shell/mdiERMenu.h"
#include "support/Find.h"
#include "ui/WindowRegistry.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

class RegistrationOpener : public PatientListFixture
{
protected:
    void SetUp() override
    {
        PatientListFixture::SetUp();
        registration::RegisterWindows();
        foundation::SetLoggedInEmployee(QStringLiteral("1001"), QStringLiteral("DELA CRUZ, JUAN"));
    }

    void TearDown() override
    {
        for (const char* name : {"frmSearch", "frmRegisteredERPatient", "frmRegister"})
            ui::UnregisterWindow(QString::fromLatin1(name));
        foundation::SetLoggedInEmployee(QString(), QString());
        PatientListFixture::TearDown();
    }

    void Right(const QString& rights)
    {
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES (?, ?)"),
                {QStringLiteral("1001"), rights});
    }

    static registration::frmRegister* Open(const shell::mdiERMenu& main)
    {
        return main.findChild<registration::frmRegister*>(QStringLiteral("frmRegister"));
    }
};

TEST_F(RegistrationOpener, RegistrationEntriesAreAvailableOnceTheWindowIsThere)
{
    EXPECT_TRUE(shell::IsCommandAvailable(QStringLiteral("Toolbar1_2")));
    EXPECT_TRUE(shell::IsCommandAvailable(QStringLiteral("ButtonMenu_Register")));
    // Opening a visit for editing comes with the look-up.
    EXPECT_FALSE(shell::IsCommandAvailable(QStringLiteral("mnuEdit")));
    shell::mdiERMenu main;
    EXPECT_TRUE(Find<QAction>(main, "Toolbar1_2")->isEnabled());
    EXPECT_NE(Find<QAction>(main, "Toolbar1_2")->toolTip(), QStringLiteral("Not available in this version"));
}

TEST_F(RegistrationOpener, CtrlROpensTheWindowAwaitingTheLastName)
{
    Right(QStringLiteral("|14"));
    shell::mdiERMenu main;
    main.show();
    QApplication::setActiveWindow(&main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    QTest::keyClick(main.windowHandle(), Qt::Key_R, Qt::ControlModifier);
    registration::frmRegister* form = Open(main);
    ASSERT_NE(form, nullptr) << box.Texts().join(u'|').toStdString();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(ui::IsWindowRegistered(QStringLiteral("frmRegister")));
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    EXPECT_EQ(QApplication::focusWidget(), form->txtName[0]);
    // The last name takes typing, keyboard only; the rest waits for the search.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("SANTOS"));
    EXPECT_EQ(form->txtName[0]->text(), QStringLiteral("SANTOS"));
    EXPECT_FALSE(form->txtName[1]->isEnabled());
    EXPECT_EQ(box.Count(), 0);
}

TEST_F(RegistrationOpener, WithoutTheRightTheWindowStaysClosed)
{
    Right(QStringLiteral("|1"));
    shell::mdiERMenu main;
    main.RunCommand(QStringLiteral("Toolbar1_2"));
    EXPECT_EQ(Open(main), nullptr);
    EXPECT_EQ(box.Texts(), QStringList{"Sorry, you don't have access right for ER Registration."});
}

TEST_F(RegistrationOpener, OpeningAgainReplacesTheOpenWindow)
{
    Right(QStringLiteral("|14"));
    shell::mdiERMenu main;
    main.RunCommand(QStringLiteral("Toolbar1_2"));
    QPointer<registration::frmRegister> first = Open(main);
    ASSERT_NE(first, nullptr);
    first->txtName[0]->setText(QStringLiteral("CRUZ"));
    main.RunCommand(QStringLiteral("Toolbar1_2"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    registration::frmRegister* second = Open(main);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->txtName[0]->text().isEmpty());
}

TEST_F(RegistrationOpener, ManualHospnumSettingWithoutTheTypeWindowSaysSo)
{
    Right(QStringLiteral("|14"));
    Setting(QStringLiteral("ERAllowEnterManualHospnum"), QStringLiteral("1"));
    shell::mdiERMenu main;
    main.RunCommand(QStringLiteral("Toolbar1_2"));
    EXPECT_EQ(Open(main), nullptr);
    EXPECT_EQ(box.Texts(), QStringList{"Not available in this version"});
}

} // namespace
