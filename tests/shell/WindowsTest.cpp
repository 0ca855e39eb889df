/*
 * Checks the shell's windows by their object names and properties, with no waiting on real time.
 * The middle tests follow one path: a list row, a patient-kind flag and a patient search object go
 * through PatientInfoFor, whose result fills the labels of frmInfo, and a menu command of
 * mdiERMenu then leads to the same labels. The other tests stand alone: the splash's timer, the
 * functions that infer lock keys from a key press, and the state of a freshly built main window.
 */
#include "ShellTestSupport.h"
#include "shell/StatusPanels.h"
#include "shell/frmInfo.h"
#include "shell/frmSplash.h"
#include "shell/mdiERMenu.h"
#include "suite/components/PatientSearchComponent.h"
#include "support/Find.h"

#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

TEST(frmSplash, ClosesItselfOnItsFirstTick)
{
    shell::frmSplash splash;
    splash.show();
    auto* timer = Find<QTimer>(splash, "Timer1");
    EXPECT_EQ(timer->interval(), 1000);
    EXPECT_TRUE(timer->isActive());
    // Calling the signal by name fires the tick at once, so the test need not run an event loop
    // for the 1000 ms. QTimer's timeout is a private signal and can't be emitted directly from
    // here.
    QMetaObject::invokeMethod(timer, "timeout");
    EXPECT_FALSE(timer->isActive());
    EXPECT_FALSE(splash.isVisible());
    EXPECT_EQ(splash.result(), QDialog::Accepted);
}

// Gives each test its own search object and one list row; a test fills in only the account or room
// it needs.
class PatientInformation : public ::testing::Test
{
protected:
    PatientInformation()
    {
        auto made = suite::CreatePatientSearchComponent();
        // The factory's pointer is of a more general type, so it is cast down. release() gives up
        // ownership first, leaving search as the sole owner.
        search.reset(dynamic_cast<components::clsPatientSearch*>(made.release()));
    }
    std::unique_ptr<components::clsPatientSearch> search;
    // The order of the cells matters: hospital number, visit number, name, admission time. The
    // name ends up in patient, not in info, so the fourth cell becomes info[2].
    const std::array<QString, 4> row{QStringLiteral("H0001"),
                                     QStringLiteral("000123B"),
                                     QStringLiteral("DOE, JOHN"),
                                     QStringLiteral("2024-03-05 14:07:09")};
};

TEST_F(PatientInformation, OutPatientsShowTheOPDRoomAndAPersonalAccount)
{
    // The account number equals the row's hospital number, which is what makes info[4] read
    // PERSONAL below.
    search->PatientClass().clsOutPatient().Account.AccountNumber = QStringLiteral("H0001");
    const shell::PatientInfo shown = shell::PatientInfoFor(row, false, *search);
    EXPECT_EQ(shown.info[0], "H0001");
    EXPECT_EQ(shown.info[1], "000123B");
    // The stored 24-hour time is shown month first on a 12-hour clock: 14:07:09 becomes 02:07:09
    // PM.
    EXPECT_EQ(shown.info[2], "03/05/2024 02:07:09 PM");
    EXPECT_EQ(shown.info[3], "ER/OPD");
    EXPECT_EQ(shown.info[4], "PERSONAL");
    EXPECT_EQ(shown.patient, "DOE, JOHN");
}

TEST_F(PatientInformation, InPatientsShowTheAdmissionsRoomAndCompany)
{
    // With the flag true, room and account are taken from Admission() instead of the out-patient
    // object.
    search->Admission().Room.RoomID = QStringLiteral("301-A");
    search->Admission().Account.AccountNumber = QStringLiteral("C0042");
    search->Admission().Account.Company = QStringLiteral("ACME CORP");
    const shell::PatientInfo shown = shell::PatientInfoFor(row, true, *search);
    EXPECT_EQ(shown.info[3], "301-A");
    EXPECT_EQ(shown.info[4], "ACME CORP");
    // The account is the patient's own, as every page tells it: his hospital number in any case, or none.
    for (const char* own : {"h0001", " H0001 ", ""}) {
        // Company still holds ACME CORP from above, so PERSONAL here proves that the account
        // number decides and the company name is passed over.
        search->Admission().Account.AccountNumber = QString::fromLatin1(own);
        EXPECT_EQ(shell::PatientInfoFor(row, true, *search).info[4], "PERSONAL") << own;
    }
}

TEST_F(PatientInformation, WindowShowsTheValuesUnderItsCaptions)
{
    // C0042 differs from the row's H0001, so the company name is expected instead of PERSONAL.
    search->PatientClass().clsOutPatient().Account.AccountNumber = QStringLiteral("C0042");
    search->PatientClass().clsOutPatient().Account.Company = QStringLiteral("ACME CORP");
    shell::frmInfo info(shell::PatientInfoFor(row, false, *search));
    EXPECT_EQ(info.windowTitle(), "Patient - Personal Information");
    // The trailing space belongs to the caption, and the comparison is exact.
    EXPECT_EQ(Find<QLabel>(info, "lblHopital_2")->text(), "Admission Date ");
    EXPECT_EQ(Find<QLabel>(info, "lblInfo_3")->text(), "ER/OPD");
    EXPECT_EQ(Find<QLabel>(info, "lblInfo_4")->text(), "ACME CORP");
    EXPECT_EQ(Find<QLabel>(info, "lblPatient")->text(), "DOE, JOHN");
}

class PersonalInfoCommand : public shelltest::ShellFixture
{
};

// The command reads the chosen row of the open patient list and the list's patient kind.
TEST_F(PersonalInfoCommand, ReadsTheChosenRowOfThePatientList)
{
    auto made = suite::CreatePatientSearchComponent();
    std::unique_ptr<components::clsPatientSearch> search(dynamic_cast<components::clsPatientSearch*>(made.release()));
    // Only a raw pointer is registered; the local unique_ptr keeps ownership, so the registration
    // is cleared at the end of the test before the object is destroyed.
    components::SetPatientSearch(search.get());
    ui::RegisterWindow(QStringLiteral("frmSearch"), [](QWidget* parent) -> QWidget* {
        auto* list = new shelltest::FakePatientList(parent);
        // The cursor and current rows name different patients, so the name shown tells which one
        // the command read: ROE, JANE means current.
        list->cursor = shell::PatientListEntry{QStringLiteral("H0001"), QStringLiteral("000111B"), QStringLiteral("DOE, JOHN"), {}};
        list->current = shell::PatientListEntry{QStringLiteral("H0002"), QStringLiteral("000777B"), QStringLiteral("ROE, JANE"), {}};
        return list;
    });
    m_windows << QStringLiteral("frmSearch");
    QString patient;
    QString room;
    // The hook is handed the dialog and returns its result in place of a user. The label texts are
    // copied into locals here so that they can be checked after the command returns.
    ui::SetModalHook([&](QDialog* d) {
        patient = d->findChild<QLabel*>(QStringLiteral("lblPatient"))->text();
        room = d->findChild<QLabel*>(QStringLiteral("lblInfo_3"))->text();
        return int(QDialog::Accepted);
    });
    shell::mdiERMenu window;
    // The list must be open before the command runs, as the command takes its patient from it.
    window.ShowPatientList();
    window.RunCommand(QStringLiteral("mnuInfo"));
    EXPECT_EQ(patient, "ROE, JANE");
    EXPECT_EQ(room, "ER/OPD");
    components::SetPatientSearch(nullptr);
}

// One key press and what it should reveal about Caps Lock; name only labels a failure.
struct LockCase
{
    const char* name;
    QString text;
    bool shift;
    bool known;
    // Compared only when known is true; otherwise the value is a filler.
    bool on;
};

TEST(StatusPanels, CapsLockIsReadFromTypedLetters)
{
    // A letter's case and Shift together give the answer: Caps Lock is on when exactly one of
    // "upper case" and "Shift held" is true. "A" with Shift is therefore off, while "a" with Shift
    // is on. A digit or empty text reveals nothing.
    const LockCase cases[] = {{"lower", "a", false, true, false},
                              {"upper", "A", false, true, true},
                              {"shifted_upper", "A", true, true, false},
                              {"shifted_lower", "a", true, true, true},
                              {"digit", "1", false, false, false},
                              {"none", "", false, false, false}};
    for (const LockCase& c : cases) {
        const shell::LockKeyState state = shell::CapsLockFromKey(c.text, c.shift);
        EXPECT_EQ(state.known, c.known) << c.name;
        if (c.known) {
            EXPECT_EQ(state.on, c.on) << c.name;
        }
    }
    // The same keypad key yields 7 with Num Lock on and Home with it off, so both are conclusive
    // when the second argument is true. With false, a 7 leaves the state unknown.
    EXPECT_TRUE(shell::NumLockFromKey(Qt::Key_7, true).on);
    EXPECT_FALSE(shell::NumLockFromKey(Qt::Key_Home, true).on);
    EXPECT_TRUE(shell::NumLockFromKey(Qt::Key_Home, true).known);
    EXPECT_FALSE(shell::NumLockFromKey(Qt::Key_7, false).known);
}

TEST(MainWindow, HasItsTimersToolbarAndStatusBar)
{
    shell::mdiERMenu window;
    // Intervals are in milliseconds. Building the window sets them but must start none of these
    // timers.
    const std::pair<const char*, int> timers[] = {{"Timer1", 1000},
                                                  {"TimerDischargeNotice", 1000},
                                                  {"tmrDCRInstructions", 60000},
                                                  {"tmrPlayPanicValue", 5000},
                                                  {"tmrTotalCurrent", 60000},
                                                  {"tmrLBAbnormal", 30000},
                                                  {"tmrComm", 5000},
                                                  {"tmrButton", 50},
                                                  {"tmrMerlin", 15000},
                                                  {"tmrNotice", 60000}};
    for (const auto& [name, interval] : timers) {
        auto* timer = Find<QTimer>(window, name);
        // An assertion rather than an expectation, since the next lines dereference the pointer.
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->interval(), interval) << name;
        EXPECT_FALSE(timer->isActive()) << name;
    }
    // The order is part of the check: button names count from 1, so "Open" must be Toolbar1_1 and
    // "Com" Toolbar1_6.
    const char* keys[] = {"Open", "Register", "Result", "Report", "Exit", "Com"};
    for (int i = 0; i < 6; ++i) {
        QAction* button = window.ToolbarButton(QString::fromLatin1(keys[i]));
        ASSERT_NE(button, nullptr) << keys[i];
        EXPECT_EQ(button->objectName(), "Toolbar1_" + QString::number(i + 1));
    }
    EXPECT_EQ(window.ToolbarButton(QStringLiteral("Exit"))->toolTip(), "Exit Application");
    EXPECT_EQ(window.ToolbarButton(QStringLiteral("Open"))->text(), "Patient List");
    EXPECT_NE(window.Entry(QStringLiteral("ButtonMenu_NewPatient")), nullptr);
    // The window is never shown, so isVisible() would be false for every child. isHidden() is true
    // only for a widget that is itself hidden.
    EXPECT_TRUE(Find<QWidget>(window, "cmdPanicLab")->isHidden());
    EXPECT_TRUE(Find<QWidget>(window, "cmdCommunication")->isHidden());
    EXPECT_TRUE(Find<QWidget>(window, "txtPanic")->isHidden());
    // Nothing fills the progress bar before a search, and no alert shows the abnormal-results button.
    EXPECT_TRUE(Find<QWidget>(window, "ProgressBar1")->isHidden());
    auto* abnormal = Find<QPushButton>(window, "cmdLBAbnormal");
    EXPECT_TRUE(abnormal->isHidden());
    EXPECT_EQ(abnormal->property("backColor").value<QColor>(), QColor(255, 128, 128));
    EXPECT_NE(Find<QWidget>(window, "ctrToolBar011"), nullptr);
    // Status bar panels are numbered from 1, like the toolbar buttons.
    for (int panel = 1; panel <= 8; ++panel)
        EXPECT_NE(window.findChild<QLabel*>("StbEr_" + QString::number(panel)), nullptr) << panel;
    // Instance() must already point to this window once it is constructed, without it being shown.
    EXPECT_EQ(shell::mdiERMenu::Instance(), &window);
}

} // namespace
