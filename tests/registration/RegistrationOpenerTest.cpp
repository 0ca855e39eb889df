// The registration window as a user reaches it from the main window.
#include "PatientListFixture.h"
#include "foundation/Globals.h"
#include "registration/RegisterWindows.h"
#include "registration/frmPatientRegType.h"
#include "registration/frmRegister.h"
#include "shell/CommandAvailability.h"
#include "shell/ShellGlobals.h"
#include "shell/mdiERMenu.h"
#include "support/Awaited.h"
#include "support/Find.h"
#include "ui/MsgBox.h"
#include "ui/WindowRegistry.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Each test here logs in one employee, gives that employee rights through Right, runs a command on
// a real mdiERMenu and looks for the window with Open. The window registry, the modal hook and the
// logged-in employee live outside the fixture object, so what SetUp or a test puts there has to be
// taken back in TearDown, or it reaches the next test.
class RegistrationOpener : public PatientListFixture
{
protected:
    void SetUp() override
    {
        PatientListFixture::SetUp();
        registration::RegisterWindows();
        foundation::SetLoggedInEmployee(QStringLiteral("1001"), QStringLiteral("DELA CRUZ, JUAN"));
    }

    // Undoes SetUp in reverse, the base fixture last. The modal hook is cleared here even though
    // just one test sets it, so that test needs no clean-up of its own when an assertion ends it
    // early.
    void TearDown() override
    {
        ui::SetModalHook({});
        // Names are removed one by one: a further window registered for these tests stays
        // registered unless it is added to this list.
        for (const char* name :
             {"frmSearch", "frmRegisteredERPatient", "frmRegister", "frmMessage", "frmPatientRegType"})
            ui::UnregisterWindow(QString::fromLatin1(name));
        foundation::SetLoggedInEmployee(QString(), QString());
        PatientListFixture::TearDown();
    }

    // The row goes to employee 1001, the same ID that SetUp logs in; with another ID the right
    // would not count for these tests. Call it before the command that needs the right.
    void Right(const QString& rights)
    {
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES (?, ?)"),
                {QStringLiteral("1001"), rights});
    }

    // Finds the window by object name among the children of main, and gives null when there is
    // none. A closed window that still waits for its deferred deletion is a child too and would be
    // found.
    static registration::frmRegister* Open(const shell::mdiERMenu& main)
    {
        return main.findChild<registration::frmRegister*>(QStringLiteral("frmRegister"));
    }
};

TEST_F(RegistrationOpener, RegistrationEntriesAreAvailableOnceTheWindowIsThere)
{
    EXPECT_TRUE(shell::IsCommandAvailable(QStringLiteral("Toolbar1_2")));
    EXPECT_TRUE(shell::IsCommandAvailable(QStringLiteral("ButtonMenu_Register")));
    for (const char* entry : {"mnuEdit", "ButtonMenu_Edit", "ButtonMenu_NewPatient"})
        EXPECT_TRUE(shell::IsCommandAvailable(QString::fromLatin1(entry))) << entry;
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
    // The shortcut belongs to the main window and fires only while that window is active, so the
    // key must not be sent before this wait succeeds.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main, awaited::kBoundMs));
    QTest::keyClick(main.windowHandle(), Qt::Key_R, Qt::ControlModifier);
    registration::frmRegister* form = Open(main);
    // If the program refused with a message instead of opening the window, the failure prints that
    // message.
    ASSERT_NE(form, nullptr) << box.Texts().join(u'|').toStdString();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(ui::IsWindowRegistered(QStringLiteral("frmRegister")));
    ASSERT_TRUE(QTest::qWaitForWindowActive(form, awaited::kBoundMs));
    EXPECT_EQ(QApplication::focusWidget(), form->txtName[0]);
    // The look-up ran at once and found nobody: the last name takes typing, keyboard only.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("SANTOS"));
    EXPECT_EQ(form->txtName[0]->text(), QStringLiteral("SANTOS"));
    EXPECT_EQ(box.Count(), 0);
}

TEST_F(RegistrationOpener, KeyboardOnlyCtrlRLastNameEnterLoadsTheReturningPatient)
{
    Right(QStringLiteral("|14"));
    Patient(QStringLiteral("20001"), QStringLiteral("QUIRINO"), QStringLiteral("ELENA"), QStringLiteral("SY"));
    // The patient picker of the search component: Enter takes the highlighted patient.
    ui::SetModalHook([](QDialog* dialog) {
        dialog->show();
        QTest::keyClick(dialog, Qt::Key_Return);
        // Read after the key press, so the caller gets the result that Enter produced.
        return dialog->result();
    });
    shell::mdiERMenu main;
    main.show();
    QApplication::setActiveWindow(&main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main, awaited::kBoundMs));
    QTest::keyClick(main.windowHandle(), Qt::Key_R, Qt::ControlModifier);
    registration::frmRegister* form = Open(main);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form, awaited::kBoundMs));
    // The keys go to whatever holds the focus, not to a named field, so the test also fails if the
    // window opens with the cursor elsewhere.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("QUIRINO"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(form->txtHospital[0]->text(), QStringLiteral("20001")) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(form->txtName[1]->text(), QStringLiteral("ELENA"));
    // The chosen patient has to reach the shared patient object as well as the fields of the form.
    EXPECT_EQ(foundation::Patient().HospNum(), QStringLiteral("20001"));
}

TEST_F(RegistrationOpener, WithoutTheRightTheWindowStaysClosed)
{
    // "|1" is the beginning of "|14", the right that opens the window in the other tests. A check
    // that accepted a partial match would let this employee in.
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
    // A QPointer turns null when its object is destroyed, so the test can ask about the first
    // window after it is gone.
    QPointer<registration::frmRegister> first = Open(main);
    ASSERT_NE(first, nullptr);
    first->txtName[0]->setText(QStringLiteral("CRUZ"));
    main.RunCommand(QStringLiteral("Toolbar1_2"));
    // No event loop runs here, so a deletion put off with deleteLater happens only when these
    // events are sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    registration::frmRegister* second = Open(main);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->txtName[0]->text().isEmpty());
}

TEST_F(RegistrationOpener, EveryRegistrationThatIsNotATransferStartsWithoutItsHandOver)
{
    Right(QStringLiteral("|14"));
    shell::mdiERMenu main;
    for (const char* command : {"Toolbar1_2", "ButtonMenu_Register"}) {
        // The three leftovers are set anew in each round, because the command before has cleared
        // them; otherwise the second command would pass without clearing anything.
        shell::SG().RegisterFromOPDCommunication = true;
        shell::SG().MessageChoice = QStringLiteral("R");
        foundation::G().SearchDialogHospNum = QStringLiteral("10001");
        main.RunCommand(QString::fromLatin1(command));
        EXPECT_FALSE(shell::SG().RegisterFromOPDCommunication) << command;
        EXPECT_NE(shell::SG().MessageChoice, QStringLiteral("R")) << command;
        EXPECT_EQ(foundation::G().SearchDialogHospNum, QString()) << command;
        ASSERT_NE(Open(main), nullptr) << command;
        // Close and delete before the next round, or Open could find this window and hide that the
        // second command opened none.
        Open(main)->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(RegistrationOpener, ManualHospnumSettingOpensTheTypeChoiceFirst)
{
    Right(QStringLiteral("|14"));
    Setting(QStringLiteral("ERAllowEnterManualHospnum"), QStringLiteral("1"));
    shell::mdiERMenu main;
    main.RunCommand(QStringLiteral("Toolbar1_2"));
    // With the setting on, the command stops at the choice dialog; the registration window is not
    // created until a type is picked.
    EXPECT_EQ(Open(main), nullptr);
    auto* choice = main.findChild<QDialog*>(QStringLiteral("frmPatientRegType"));
    ASSERT_NE(choice, nullptr);
    EXPECT_TRUE(choice->isVisible());
    EXPECT_EQ(box.Count(), 0);

    // The manual type: a fresh window without a look-up, its manual-entry button offered.
    shell::SG().RegisterFromOPDCommunication = true; // left by an accepted transfer
    Find<QPushButton>(*choice, "cmdRegType_1")->click();
    registration::frmRegister* form = Open(main);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->strRegType, QStringLiteral("M"));
    EXPECT_TRUE(form->Toolbar1Buttons[4]->isVisible());
    EXPECT_FALSE(shell::SG().RegisterFromOPDCommunication);
    // isEnabledTo leaves out the state of fraHospital itself, so this looks at the option's own
    // enabling even if the frame is disabled.
    EXPECT_TRUE(form->optType[0]->isEnabledTo(form->fraHospital)); // no look-up ran
}

TEST_F(RegistrationOpener, TheTypeChoiceNamesItsButtonsForTheSite)
{
    const struct
    {
        const char* site;
        const char* normal;
        const char* manual;
    } cases[] = {
        {"FEQIN", "ER Registration.", "Manual Hospnum Creation."},
        {"", "New Patient || Old Patient w/ Corvanta Data", "Old Patient w/ no Data"},
        {"FEQINX", "New Patient || Old Patient w/ Corvanta Data", "Old Patient w/ no Data"},
    };
    for (const auto& c : cases) {
        // Set before the dialog is built, as the texts are read straight after construction,
        // without showing it.
        foundation::G().HospitalClientCode = QString::fromLatin1(c.site);
        registration::frmPatientRegType choice;
        EXPECT_EQ(Find<QPushButton>(choice, "cmdRegType_0")->text(), QString::fromLatin1(c.normal)) << c.site;
        EXPECT_EQ(Find<QPushButton>(choice, "cmdRegType_1")->text(), QString::fromLatin1(c.manual)) << c.site;
    }

    // At FEQIN, from the toolbar: the renamed second button still registers with a manual number.
    Right(QStringLiteral("|14"));
    Setting(QStringLiteral("ERAllowEnterManualHospnum"), QStringLiteral("1"));
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET ClientName = 'FEQIN'"));
    // The loop above left FEQINX in this global. Database and global now both say FEQIN, whichever
    // of them the commands go by.
    foundation::G().HospitalClientCode = QStringLiteral("FEQIN");
    shell::mdiERMenu main;
    main.RunCommand(QStringLiteral("Toolbar1_2"));
    auto* choice = main.findChild<QDialog*>(QStringLiteral("frmPatientRegType"));
    ASSERT_NE(choice, nullptr);
    // Found by object name, which stays the same while the button's text changes with the site.
    auto* manual = Find<QPushButton>(*choice, "cmdRegType_1");
    EXPECT_EQ(manual->text(), QStringLiteral("Manual Hospnum Creation."));
    manual->click();
    ASSERT_NE(Open(main), nullptr);
    EXPECT_EQ(Open(main)->strRegType, QStringLiteral("M"));
}

} // namespace
