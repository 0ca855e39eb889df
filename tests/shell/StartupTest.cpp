#include "ShellTestSupport.h"
#include "foundation/Globals.h"
#include "shell/AssistantCharacter.h"
#include "shell/InstanceLock.h"
#include "shell/AlertPolls.h"
#include "shell/mdiERMenu.h"
#include "support/Awaited.h"
#include "support/Find.h"
#include "support/KillHarness.h"
#include "support/Rows.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QSysInfo>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <functional>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The child prints this line once it has the lock and the parent waits for it, so both sides have
// to use the same text.
constexpr char kHoldingLine[] = "ER_HOLDING_PROGRAM_FOLDER";

using shell::mdiERMenu;
using shelltest::Events;
using shelltest::Script;
using Result = mdiERMenu::LoadResult;

// The helpers filter the shared event list without changing it and keep its order, so their
// results can be compared with whole expected sequences.
class Startup : public shelltest::ShellFixture
{
protected:
    QStringList Created() const
    {
        // Drops the seven characters of "create " and keeps the rest: "create
        // Fennick.clsListDrugs" yields "Fennick.clsListDrugs". A component created twice is listed
        // twice.
        QStringList created;
        for (const QString& e : Events())
            if (e.startsWith(u"create "))
                created << e.mid(7);
        return created;
    }
    QStringList Matching(const QString& prefix) const
    {
        // Unlike Created, this keeps the prefix in the result. A trailing space in the prefix
        // matters: "init " leaves out "initwithdb".
        QStringList found;
        for (const QString& e : Events())
            if (e.startsWith(prefix))
                found << e;
        return found;
    }
};

TEST_F(Startup, SecondInstanceSaysAlreadyLoadedAndDoesNothingElse)
{
    // The lock is held by another object in this same process, which must count as held just as a
    // lock of another process does. It stays held until the end of the test.
    shell::InstanceLock running;
    ASSERT_TRUE(running.TryLock(db.Folder()));

    mdiERMenu window;
    EXPECT_EQ(window.Load(), Result::Unloaded);

    EXPECT_EQ(box.Texts(), QStringList{"Program is already loaded."});
    EXPECT_EQ(box.All()[0].title, "Notification");
    EXPECT_EQ(box.All()[0].style, ui::vbInformation);
    EXPECT_TRUE(Events().isEmpty()) << Events().join(u'\n').toStdString(); // no log-in
    EXPECT_EQ(LogRows(), 0);
}

TEST_F(Startup, AnUnwritableProgramFolderIsNamedNotTakenForARunningCopy)
{
    // Not even the system's administrator may make a file here.
    const QString unwritable = QStringLiteral("/sys");
    // The program folder is a global setting. It is put back straight after Load, ahead of the
    // first ASSERT, because a failing ASSERT leaves the test at once and later tests would start
    // with the wrong folder.
    foundation::SetProgramFolder(unwritable);
    mdiERMenu window;
    EXPECT_EQ(window.Load(), Result::Unloaded);
    foundation::SetProgramFolder(db.Folder());

    ASSERT_EQ(box.Count(), 1);
    EXPECT_FALSE(box.Texts()[0].contains("already loaded"));
    EXPECT_TRUE(box.Texts()[0].contains("The program's folder /sys cannot be written")) << box.Texts()[0].toStdString();
    EXPECT_EQ(box.All()[0].style, ui::vbCritical);
    EXPECT_TRUE(Events().isEmpty()) << Events().join(u'\n').toStdString(); // no log-in
}

// The side of another copy of the program, started from the folder in ER_HOLD_PROGRAM_FOLDER: it
// takes the folder's lock, says so and runs until it is killed.
TEST(RunningCopyChild, Hold)
{
    // In an ordinary run of all tests the variable is not set and the test skips itself; otherwise
    // it would sit waiting for input with nobody to end it.
    const QString folder = qEnvironmentVariable("ER_HOLD_PROGRAM_FOLDER");
    if (folder.isEmpty())
        GTEST_SKIP() << "run by the single-copy tests only";
    shell::InstanceLock running;
    ASSERT_TRUE(running.TryLock(folder));
    std::printf("%s\n", kHoldingLine);
    // Output to a pipe is buffered. Without the flush the line would stay in this process while it
    // blocks below, and the parent would wait for it until its time ran out.
    std::fflush(stdout);
    // Keeps the process, and with it the lock object above, alive while the parent does its
    // checks.
    std::getchar(); // until killed
}

// Another copy of the program that runs from `folder` and holds its lock (RunningCopyChild.Hold).
std::unique_ptr<QProcess> StartHoldingCopy(const QString& folder)
{
    std::unique_ptr<QProcess> other =
        killharness::StartSelf(QStringLiteral("RunningCopyChild.Hold"), {{"ER_HOLD_PROGRAM_FOLDER", folder}});
    // The line may arrive in pieces, so the output is gathered until it is complete. The loop also
    // ends when nothing more comes within the bound or the child has ended, and the check after it
    // then fails with whatever was said.
    QByteArray said;
    while (!said.contains(kHoldingLine) && other->waitForReadyRead(awaited::kBoundMs))
        said += other->readAll();
    EXPECT_TRUE(said.contains(kHoldingLine)) << said.toStdString();
    return other;
}

// Another copy of the program runs from `folder`: a start meets its lock held and says only so, no
// log-in. Once that copy is killed (what stands at the lock stays behind, and holds nothing), the
// next start runs.
void MeetARunningCopyThenItsEnd(const QString& folder, ScriptedMsgBox& box)
{
    const std::unique_ptr<QProcess> other = StartHoldingCopy(folder);
    // StartHoldingCopy returns a value and so can report a failure but not stop the test. Going on
    // without a held lock would make the checks below meaningless, so the stop is made here.
    ASSERT_FALSE(::testing::Test::HasFailure());
    box.Clear();
    Events().clear();
    {
        // The inner block destroys the refused window before the other copy is killed, so that the
        // later start begins with a fresh one.
        mdiERMenu window;
        EXPECT_EQ(window.Load(), Result::Unloaded);
    }
    EXPECT_EQ(box.Texts(), QStringList{"Program is already loaded."});
    EXPECT_TRUE(Events().isEmpty()) << Events().join(u'\n').toStdString(); // no log-in

    // kill only asks for the end. The wait makes sure the process is really gone, since the system
    // frees its lock no earlier than that.
    other->kill();
    ASSERT_TRUE(other->waitForFinished(awaited::kBoundMs));
    // The lock file is still there after the kill, so the successful start below shows that its
    // mere presence does not count as a running copy.
    ASSERT_TRUE(QFileInfo::exists(QDir(folder).filePath(shell::InstanceLock::LockFileName())));
    box.Clear();
    mdiERMenu window;
    EXPECT_EQ(window.Load(), Result::Running) << box.Texts().join(u'\n').toStdString();
    window.close();
}

// Only a running copy is another copy: a lock file that no running program holds (made empty by a
// power cut between making and writing it, naming a program long gone, naming a running program
// that is not this one, a folder of that name) stops no start. A copy that runs is met, and once
// it is killed, the next start runs.
TEST_F(Startup, OnlyARunningCopyStopsTheStart)
{
    const QString lock = QDir(db.Folder()).filePath(shell::InstanceLock::LockFileName());
    // Returns an action that writes the file when called, not now, so that each case can set its
    // scene just before its own start. Path and content are captured by value because the action
    // outlives this call.
    const auto written = [lock](const QByteArray& content) {
        return [lock, content] {
            QFile file(lock);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(content);
        };
    };
    struct Case
    {
        const char* what;
        std::function<void()> leave;
    };
    // The cases differ in what a start finds at the lock's path. For a process number that is in
    // use but holds nothing, the parent of this test process serves: it is another program and is
    // running during the test.
    const Case cases[] = {
        {"empty", written({})},
        {"naming a program that is gone", written("999999\nER\nlocalhost\n")},
        {"naming a running program that holds nothing",
         written(QByteArray::number(qint64(::getppid())) + "\nER\n" + QSysInfo::machineHostName().toUtf8() + '\n')},
        {"a folder", [lock] { ASSERT_TRUE(QDir().mkpath(lock)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Runs before the window is made, so Load meets what the case left. The inner block then
        // ends the window before the path is cleared for the next case.
        c.leave();
        box.Clear();
        {
            mdiERMenu window;
            EXPECT_EQ(window.Load(), Result::Running) << box.Texts().join(u'\n').toStdString();
            window.close();
        }
        // The path may hold a file or an empty folder by now. remove deals with the first and
        // rmdir with the second; the call that does not fit fails without effect, so neither
        // result is checked.
        QFile::remove(lock);
        QDir().rmdir(lock);
    }

    // Another copy running from the folder.
    MeetARunningCopyThenItsEnd(db.Folder(), box);
}

// A folder standing where the lock's file goes is the lock: the copy that runs holds it, and a
// second copy started from the same folder meets it held. Once the first is killed the next start
// runs, and the folder is left where it stood.
TEST_F(Startup, AFolderWhereTheLockStandsIsHeldByTheCopyThatRuns)
{
    const QString lock = QDir(db.Folder()).filePath(shell::InstanceLock::LockFileName());
    ASSERT_TRUE(QDir().mkpath(lock));
    MeetARunningCopyThenItsEnd(db.Folder(), box);
    // The start and the close must not have replaced or removed the folder. It is deleted here by
    // the test itself.
    EXPECT_TRUE(QFileInfo(lock).isDir());
    QDir().rmdir(lock);
}

// What stands where the lock goes and takes no lock (a socket) is named with the system's reason:
// the program cannot tell a second copy from none, and does not start.
TEST_F(Startup, WhatTakesNoLockWhereTheLockStandsIsNamedAndStopsTheStart)
{
    const QString lock = QDir(db.Folder()).filePath(shell::InstanceLock::LockFileName());
    {
        const QByteArray path = QFile::encodeName(lock);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        // The path has to be shorter than the field, not equal to it, so that one zero byte of the
        // cleared structure is left to end it. With the 108 bytes of Linux, 107 are the most that
        // fit.
        ASSERT_LT(size_t(path.size()), sizeof address.sun_path);
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(socket, 0);
        // Binding is what creates the socket's entry in the folder. Closing the descriptor does
        // not remove that entry, so Load finds something at the lock's path that is neither file
        // nor folder.
        ASSERT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ::close(socket); // its file stays
    }
    {
        mdiERMenu window;
        EXPECT_EQ(window.Load(), Result::Unloaded);
    }
    ASSERT_EQ(box.Count(), 1);
    // The system's reason stands between the brackets and can differ from one system to another,
    // so the text is checked at its start and its end and not as a whole.
    EXPECT_TRUE(box.Texts()[0].startsWith(QStringLiteral("The program's lock ") + QDir::toNativeSeparators(lock) +
                                          QStringLiteral(" cannot be held (")))
        << box.Texts()[0].toStdString();
    EXPECT_TRUE(box.Texts()[0].endsWith(QStringLiteral(
        "). Without it the program cannot tell whether another copy of it runs from the same folder, and does not "
        "start. Please notify your IT department.")))
        << box.Texts()[0].toStdString();
    EXPECT_EQ(box.All()[0].style, ui::vbCritical);
    EXPECT_TRUE(Events().isEmpty()) << Events().join(u'\n').toStdString(); // no log-in
}

TEST_F(Startup, TheLockIsFreeAgainOnceTheFirstProgramHasClosed)
{
    {
        // The first window is closed and destroyed before the lock is tried. With the window still
        // alive the test would not show that a finished program gives the lock back.
        mdiERMenu first;
        ASSERT_EQ(first.Load(), Result::Running);
        first.close();
    }
    shell::InstanceLock next;
    EXPECT_TRUE(next.TryLock(db.Folder()));
}

TEST_F(Startup, FailedConnectionShowsOnlyItsMessageLoadsNothingAndWritesNoRow)
{
    Script().connects = false;
    // The hospital row is there on purpose: an empty company name afterwards then means that the
    // row was not read, not that there was nothing to read.
    rows::HospitalInfo(QStringLiteral("GENERAL HOSPITAL")).Insert(db.Conn());

    mdiERMenu window;
    EXPECT_EQ(window.Load(), Result::Unloaded);

    EXPECT_EQ(box.Texts(), QStringList{"Connection to server failed."});
    EXPECT_EQ(box.All()[0].title, "Connection");
    EXPECT_EQ(box.All()[0].style, ui::vbCritical);
    EXPECT_TRUE(foundation::G().HospitalCompanyName.isEmpty());
    EXPECT_EQ(LogRows(), 0);
    // The unload ran the shut-down with start-up incomplete: the user is released, nothing terminated.
    EXPECT_EQ(
        Events(),
        (QStringList{
            "create Pyrrhane.clsCurrentuser", "UseClasses True", "ShowMain 33", "release Pyrrhane.clsCurrentuser"}));
}

TEST_F(Startup, LogsInWritesTheLogInRowAndFillsTheStatusBar)
{
    rows::HospitalInfo(QStringLiteral("GENERAL HOSPITAL")).Insert(db.Conn());
    mdiERMenu window;
    ASSERT_EQ(window.Load(), Result::Running);

    EXPECT_TRUE(box.Texts().isEmpty()) << box.Texts().join(u'\n').toStdString();
    EXPECT_EQ(window.windowTitle(), "Corvanta - Emergency Room " + foundation::ProgramVersion());
    EXPECT_EQ(foundation::G().HospitalCompanyName, "GENERAL HOSPITAL");
    EXPECT_TRUE(shell::SG().StartupComplete);
    EXPECT_EQ(foundation::EmployeeCode(), "1001");

    // Reads the row back from the database itself, so what is checked is what was stored. The
    // count is asserted first because the fields below need a row to read from.
    db::Recordset log =
        db.Own().open(QStringLiteral("SELECT Idnum, Remarks, UserID, StationID FROM STATION..tbStationLogs"));
    ASSERT_EQ(log.RecordCount(), 1);
    EXPECT_EQ(log.Text(QStringLiteral("Idnum")), "1001");
    EXPECT_EQ(log.Text(QStringLiteral("Remarks")), "Log In: Version: " + foundation::ProgramVersion());
    EXPECT_EQ(log.Text(QStringLiteral("UserID")), "1001");
    EXPECT_EQ(log.Text(QStringLiteral("StationID")), "ER");

    EXPECT_EQ(Find<QLabel>(window, "StbEr_1")->text(), "USER'S INITIAL ");
    EXPECT_EQ(Find<QLabel>(window, "StbEr_2")->text(), "JDC");
    EXPECT_EQ(Find<QLabel>(window, "StbEr_3")->text(), "DELA CRUZ, JUAN");
    EXPECT_EQ(Find<QLabel>(window, "StbEr_8")->text(), "Server Name : 10.0.0.5");
    EXPECT_FALSE(Find<QLabel>(window, "StbEr_7")->toolTip().isEmpty());

    // No result setting is made in this test, so the toolbar button has to be hidden and the menu
    // entry disabled, while the start timer is already running.
    EXPECT_FALSE(window.ToolbarButton(QStringLiteral("Result"))->isVisible());
    EXPECT_FALSE(window.Entry(QStringLiteral("mnuResult"))->isEnabled());
    EXPECT_TRUE(Find<QTimer>(window, "Timer1")->isActive());
    EXPECT_NE(window.Agent1().Character(QStringLiteral("Merlin")), nullptr);
    window.close();
}

TEST_F(Startup, CreatesTheComponentsInOrderAndHandsTheConnectionDownTheChain)
{
    // The two settings bring in the optional parts: the first adds Dunmarrow.clsHistopathRequest
    // as the last creation, the second is there for the CF4Entry check at the end. With the
    // current user in front, 19 creations are expected, the user and 18 siblings.
    Setting("EnableCytologyButton");
    Setting("ERShowCF4");
    mdiERMenu window;
    ASSERT_EQ(window.Load(), Result::Running);

    EXPECT_EQ(Created(),
              (QStringList{"Pyrrhane.clsCurrentuser",
                           "Fennick.clsListDrugs",
                           "Fellquay.clsPatientSearch",
                           "Kelvorn.Informant",
                           "Garrowby.clsDrug",
                           "Fennick.clsListDrugs",
                           "Merrowdyn.Labresultviewer",
                           "Sorrelbay.KeyPress",
                           "Peltwick.clsCodeSearch",
                           "Brackwater.ICDCodeSearch",
                           "Stobwell.clsRequest",
                           "Stobwell.clsResults",
                           "Stobwell.clsConfinementResults",
                           "Stobwell.clsConfinement",
                           "Bellquist.clsChargeSlip",
                           "Trannock.clsIssuedMedicines",
                           "Wexmoor.Patient",
                           "Lintwhistle.RVS",
                           "Dunmarrow.clsHistopathRequest"}));
    // Both drug lists take the connection, whatever the generic setting: the second one is the
    // pick list of the charge windows.
    EXPECT_EQ(Matching(QStringLiteral("init ")),
              (QStringList{"init Fellquay.clsPatientSearch",
                           "init Lintwhistle.RVS",
                           "init Garrowby.clsDrug",
                           "init Fennick.clsListDrugs",
                           "init Wexmoor.Patient",
                           "init Trannock.clsIssuedMedicines",
                           "init Bellquist.clsChargeSlip",
                           "init Fennick.clsListDrugs"}));
    // Two lists were created but just one is told DrugsORCSR False. The event carries no more than
    // the program id, so it cannot say which of the two it was.
    EXPECT_EQ(Matching(QStringLiteral("DrugsORCSR")), QStringList{"DrugsORCSR Fennick.clsListDrugs False"});
    EXPECT_EQ(Matching(QStringLiteral("ActiveConnection")), QStringList{"ActiveConnection Brackwater.ICDCodeSearch"});
    EXPECT_EQ(Events().filter(QStringLiteral("initwithdb")).size(), 1);
    // Both references come from the same class here, so the events alone could not show whether
    // one object had been used twice. The comparison proves that there are two.
    EXPECT_NE(shell::Siblings().DrugList, shell::Siblings().DrugListPlain);
    EXPECT_NE(shell::Siblings().CF4Entry, nullptr);
    window.close();
}

TEST_F(Startup, GenericDrugListTakesTheConnectionOnBothLists)
{
    rows::HospitalInfo(QString()).Set(QStringLiteral("Bygeneric"), 1).Insert(db.Conn());
    mdiERMenu window;
    ASSERT_EQ(window.Load(), Result::Running);
    // Index 1 is the first sibling, since index 0 is the current user, who is created before the
    // log-in.
    EXPECT_EQ(Created().at(1), "Ostervane.clsListGeneric");
    EXPECT_TRUE(Matching(QStringLiteral("init ")).contains("init Ostervane.clsListGeneric"));
    EXPECT_TRUE(Matching(QStringLiteral("init ")).contains("init Fennick.clsListDrugs"));
    EXPECT_FALSE(Created().contains("Dunmarrow.clsHistopathRequest")); // EnableCytologyButton off
    window.close();
}

TEST_F(Startup, RefusedFirstHandOverStopsTheChainButNotTheStartUp)
{
    // The refusing component still notes its init before it answers, so its event is expected
    // below. What must be absent is the init of Lintwhistle.RVS, the next in the chain, and all
    // that follow.
    shelltest::RefusingHandOver() << QStringLiteral("Fellquay.clsPatientSearch");
    mdiERMenu window;
    ASSERT_EQ(window.Load(), Result::Running);

    EXPECT_EQ(Matching(QStringLiteral("init ")), QStringList{"init Fellquay.clsPatientSearch"});
    EXPECT_TRUE(Matching(QStringLiteral("DrugsORCSR")).isEmpty());
    // The initwithdb call is noted although the chain was refused, so it does not hang on the
    // chain's answer.
    const qsizetype init = Events().indexOf(QStringLiteral("initwithdb"));
    ASSERT_GE(init, 0);
    EXPECT_EQ(Events().at(init - 1), "UseClasses True");
    EXPECT_TRUE(Find<QTimer>(window, "Timer1")->isActive());
    EXPECT_TRUE(box.Texts().isEmpty());
    window.close();
}

TEST_F(Startup, AComponentThatCannotBeCreatedEndsTheProgramAtOnce)
{
    // Fellquay.clsPatientSearch is the second sibling in the creation order. Fennick.clsListDrugs
    // is therefore made before the failure and has to be the last creation noted.
    components::UnregisterSibling(QStringLiteral("Fellquay.clsPatientSearch"));
    mdiERMenu window;
    // EndedAtOnce differs from Unloaded in that no shut-down runs: the user and the drug list
    // already exist, yet no release is noted for them.
    EXPECT_EQ(window.Load(), Result::EndedAtOnce);

    EXPECT_EQ(box.Texts(), QStringList{"Cannot create object Fellquay.clsPatientSearch. Register this DLL."});
    EXPECT_EQ(box.All()[0].title, "Notification");
    EXPECT_EQ(box.All()[0].style, ui::vbInformation);
    // Nothing after it was created, and no shut-down ran.
    EXPECT_EQ(Created().last(), "Fennick.clsListDrugs");
    EXPECT_TRUE(Matching(QStringLiteral("release ")).isEmpty());
    EXPECT_FALSE(Find<QTimer>(window, "Timer1")->isActive());
}

TEST_F(Startup, AnUnregisteredCurrentUserEndsTheProgramBeforeTheLogIn)
{
    // The current user is needed for the log-in itself, so this failure comes before a log row can
    // be written.
    components::UnregisterSibling(QStringLiteral("Pyrrhane.clsCurrentuser"));
    mdiERMenu window;
    EXPECT_EQ(window.Load(), Result::EndedAtOnce);
    EXPECT_EQ(box.Texts(), QStringList{"Cannot create object Pyrrhane.clsCurrentuser. Register this DLL."});
    EXPECT_EQ(LogRows(), 0);
}

TEST_F(Startup, HistopathologyComponentIsOnlyNeededWhenItsButtonIsOn)
{
    components::UnregisterSibling(QStringLiteral("Dunmarrow.clsHistopathRequest"));
    {
        mdiERMenu window;
        EXPECT_EQ(window.Load(), Result::Running);
        window.close();
    }
    Setting("EnableCytologyButton");
    // The shell's globals outlast the first window. They are reset so that the second start works
    // from a fresh state with the setting just made.
    shell::ResetShellGlobals();
    mdiERMenu window;
    EXPECT_EQ(window.Load(), Result::EndedAtOnce);
    // The box is not cleared between the two starts, so the last message is the one that belongs
    // to the second.
    EXPECT_EQ(box.Texts().last(), "Cannot create object Dunmarrow.clsHistopathRequest. Register this DLL.");
}

TEST_F(Startup, MissingCharacterEndsStartUpAfterTheSettingsWithoutALogRow)
{
    // Takes away the character's file with discharge notices left on. Load gives up with a
    // message, before the log-in row is written and before StartupComplete is set.
    QFile::remove(QDir(db.Folder()).filePath(QStringLiteral("merlin.acs")));
    mdiERMenu window;
    EXPECT_EQ(window.Load(), Result::Unloaded);
    EXPECT_EQ(
        box.Texts(),
        QStringList{"There's something wrong with Microsoft Agent Merlin.\r\n\r\nPlease make sure he's not missing."});
    EXPECT_EQ(box.All()[0].title, "Warning");
    EXPECT_EQ(box.All()[0].style, ui::vbCritical);
    EXPECT_EQ(LogRows(), 0);
    EXPECT_FALSE(shell::SG().StartupComplete);
}

TEST_F(Startup, WithDischargeNoticesOffTheCharacterFileIsNotNeeded)
{
    // The same file is missing as in the test above, and this setting alone turns the failure into
    // a normal start: no character is loaded and the notice entry is hidden.
    Setting("DisableERDcrNotice");
    QFile::remove(QDir(db.Folder()).filePath(QStringLiteral("merlin.acs")));
    mdiERMenu window;
    ASSERT_EQ(window.Load(), Result::Running);
    EXPECT_TRUE(box.Texts().isEmpty());
    EXPECT_EQ(window.Agent1().Character(QStringLiteral("merlin")), nullptr);
    EXPECT_FALSE(window.Entry(QStringLiteral("mnuListDischargeNotice"))->isVisible());
    window.close();
}

TEST_F(Startup, ServerPanelFollowsTheHiddenServerSettings)
{
    Setting("HideServerIP");
    // This is the server the log-in test sees named openly in the panel. Hidden and equal to the
    // live setting, it has to read LIVE SERVER.
    Setting("LiveServerIP", QStringLiteral("10.0.0.5"));
    mdiERMenu window;
    ASSERT_EQ(window.Load(), Result::Running);
    EXPECT_EQ(Find<QLabel>(window, "StbEr_8")->text(), "Server Name : LIVE SERVER");
    window.close();
}

TEST_F(Startup, StartTimerShowsTheSplashThenThePatientList)
{
    Setting("DisableERDcrNotice");
    QStringList order;
    RegisterDialog(QStringLiteral("frmSearch"));
    ui::RegisterWindow(QStringLiteral("frmSearch"), [&order](QWidget* parent) -> QWidget* {
        order << QStringLiteral("frmSearch");
        auto* list = new QWidget(parent);
        list->setObjectName(QStringLiteral("frmSearch"));
        return list;
    });
    // Notes the dialog's name and accepts it at once, so the splash does not wait for a user. The
    // list is no modal dialog and is noted by its own factory above; together they give the order
    // of appearance.
    ui::SetModalHook([&order](QDialog* dialog) {
        order << dialog->objectName();
        return int(QDialog::Accepted);
    });
    mdiERMenu window;
    ASSERT_EQ(window.Load(), Result::Running);
    // Calls the timer's handler directly instead of waiting for the interval. The handler also has
    // to stop the timer, or the splash and the list would come up again.
    window.Polls().Timer1_Timer();
    EXPECT_EQ(order, (QStringList{"frmSplash", "frmSearch"}));
    EXPECT_FALSE(Find<QTimer>(window, "Timer1")->isActive());
    EXPECT_NE(window.PatientList(), nullptr);
    EXPECT_FALSE(Find<QTimer>(window, "tmrNotice")->isActive());
    window.close();
}

TEST_F(Startup, StartTimerArmsTheNoticeAndCountTimers)
{
    // The two timers hang on different sources: the notice timer on a column of the hospital row,
    // the count timer on a setting. In the test above the notice timer stays off.
    rows::HospitalInfo(QString()).Set(QStringLiteral("IsShowERDischargeNotice"), 1).Insert(db.Conn());
    Setting("ERShowTotalCurrent");
    ui::SetModalHook([](QDialog*) { return int(QDialog::Accepted); });
    mdiERMenu window;
    ASSERT_EQ(window.Load(), Result::Running);
    window.Polls().Timer1_Timer();
    EXPECT_TRUE(Find<QTimer>(window, "tmrNotice")->isActive());
    EXPECT_TRUE(Find<QTimer>(window, "tmrTotalCurrent")->isActive());
    window.close();
}

TEST_F(Startup, ShutDownTerminatesNurseComponentsThenReleasesInOrder)
{
    {
        mdiERMenu window;
        ASSERT_EQ(window.Load(), Result::Running);
        // Drops the events of the start-up, so that index 0 below is the first step of the
        // shut-down.
        Events().clear();
        window.close();
        EXPECT_EQ(window.Agent1().Character(QStringLiteral("merlin")), nullptr);
    }
    // Taken after the inner block, so the list also holds the releases that come with the end of
    // the window and not just those made by close.
    const QStringList shutDown = Events();
    // Four components with two events each fill places 0 to 7. Each one is terminated directly
    // before its own release, and the next is not touched until then.
    EXPECT_EQ(shutDown.mid(0, 8),
              (QStringList{"terminate Stobwell.clsResults",
                           "release Stobwell.clsResults",
                           "terminate Stobwell.clsRequest",
                           "release Stobwell.clsRequest",
                           "terminate Stobwell.clsConfinement",
                           "release Stobwell.clsConfinement",
                           "terminate Stobwell.clsConfinementResults",
                           "release Stobwell.clsConfinementResults"}));
    // Nine plain releases follow in places 8 to 16, which is why the rest is counted from 17. With
    // the 4 before and the 5 after, 18 releases match the current user and the 17 siblings made
    // without the histopathology component.
    EXPECT_EQ(shutDown.mid(8, 9),
              (QStringList{"release Fellquay.clsPatientSearch",
                           "release Garrowby.clsDrug",
                           "release Fennick.clsListDrugs",
                           "release Fennick.clsListDrugs",
                           "release Sorrelbay.KeyPress",
                           "release Pyrrhane.clsCurrentuser",
                           "release Peltwick.clsCodeSearch",
                           "release Merrowdyn.Labresultviewer",
                           "release Brackwater.ICDCodeSearch"}));
    // The informant, charge-slip list, issued medicines, patient record and RVS go when the
    // program ends (here, with the window).
    EXPECT_EQ(QStringList(shutDown.mid(17)).filter(QStringLiteral("release ")).size(), 5);
}

TEST_F(Startup, ShutDownAfterAFailedStartUpTerminatesNothing)
{
    // Start-up breaks off before any sibling is created, so the shut-down finds the current user
    // alone: one release and nothing to terminate.
    QFile::remove(QDir(db.Folder()).filePath(QStringLiteral("merlin.acs")));
    mdiERMenu window;
    ASSERT_EQ(window.Load(), Result::Unloaded);
    EXPECT_TRUE(Matching(QStringLiteral("terminate ")).isEmpty());
    EXPECT_EQ(Matching(QStringLiteral("release ")), QStringList{"release Pyrrhane.clsCurrentuser"});
}

} // namespace
