// Start-up with the suite's own current user (its log-in answered by script), patient search,
// code search and the other sibling components.
#include "ProgramFixture.h"
#include "ShellTestSupport.h"
#include "app/ProgramParts.h"
#include "components/CodeSearch.h"
#include "components/PatientSearch.h"
#include "components/SiblingComponents.h"
#include "shell/AlertPolls.h"
#include "shell/mdiERMenu.h"
#include "suite/components/CurrentUser.h"
#include "suite/db/EmbeddedDatabase.h"
#include "shell/ctrToolBar01.h"
#include "shell/AssistantCharacter.h"
#include "suite/components/SiblingComponents.h"
#include "support/Awaited.h"
#include "support/Find.h"
#include "support/ForeignLock.h"
#include "support/KillHarness.h"
#include "support/PermissionsHold.h"
#include "support/SqliteFaults.h"
#include "suite/components/AccountStore.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

namespace {

class StartupWithSuite : public shelltest::ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        m_windows << QStringLiteral("frmSearch") << QStringLiteral("frmRegisteredERPatient");
    }

    // Answers the first-administrator window and then the log-in window.
    void AnswerLogIn(const QString& code)
    {
        ui::SetModalHook([this, code](QDialog* dialog) {
            shown << dialog->objectName();
            auto set = [dialog](const char* name, const QString& text) {
                if (auto* edit = dialog->findChild<QLineEdit*>(QString::fromLatin1(name)); edit && !edit->isReadOnly())
                    edit->setText(text);
            };
            set("txtUserID", QStringLiteral("ADMIN1"));
            set("txtLastName", QStringLiteral("SANTOS"));
            set("txtFirstName", QStringLiteral("ROSA"));
            set("txtAccessCode", code);
            set("txtConfirmAccessCode", code);
            dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            if (dialog->isVisible() || dialog->result() != QDialog::Accepted) {
                dialog->reject();
                return int(QDialog::Rejected);
            }
            return dialog->result();
        });
    }

    QStringList shown;
};

TEST_F(StartupWithSuite, LogsInAndHandsTheConnectionToTheSuitesComponents)
{
    AnswerLogIn(QStringLiteral("first-Admin#1"));
    shell::mdiERMenu window;
    ASSERT_EQ(window.Load(), shell::mdiERMenu::LoadResult::Running) << box.Texts().join(u'\n').toStdString();

    EXPECT_EQ(shown, (QStringList{"frmFirstAdministrator", "frmLogin"}));
    EXPECT_EQ(foundation::EmployeeCode(), "ADMIN1");
    EXPECT_EQ(Find<QLabel>(window, "StbEr_2")->text(), "RS");
    db::Recordset log = db.Own().open(QStringLiteral("SELECT Idnum, Remarks FROM STATION..tbStationLogs"));
    ASSERT_EQ(log.RecordCount(), 1);
    EXPECT_EQ(log.Text(QStringLiteral("Idnum")), "ADMIN1");
    EXPECT_EQ(log.Text(QStringLiteral("Remarks")), "Log In: Version: " + foundation::ProgramVersion());
    ASSERT_TRUE(components::HasPatientSearch());
    ASSERT_TRUE(components::HasCodeSearch());
    EXPECT_TRUE(components::CodeSearch().SearchMode());
    // The chain ran to its last step, which sets the plain drug list to supplies.
    auto* plain = dynamic_cast<components::clsListDrugs*>(shell::Siblings().DrugListPlain.get());
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->DrugsORCSR());
    window.close();
    EXPECT_FALSE(components::HasPatientSearch());
    EXPECT_FALSE(foundation::HasSharedConnection());
}

TEST_F(StartupWithSuite, TheDemoHospitalRaisesItsAlerts)
{
    suite::LoadDemoData(db.Conn());
    AnswerLogIn(QStringLiteral("first-Admin#1"));
    shell::mdiERMenu window;
    ASSERT_EQ(window.Load(), shell::mdiERMenu::LoadResult::Running) << box.Texts().join(u'\n').toStdString();
    ui::SetModalHook([](QDialog*) { return int(QDialog::Rejected); }); // the splash
    box.Clear();
    window.Polls().Timer1_Timer();
    window.Polls().tmrNotice_Timer();

    EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'\n').toStdString();
    EXPECT_FALSE(Find<QWidget>(window, "cmdPanicLab")->isHidden());
    EXPECT_FALSE(Find<QWidget>(window, "txtPanic")->isHidden());
    EXPECT_TRUE(Find<QTimer>(window, "tmrPlayPanicValue")->isActive());
    const auto& control = window.ToolbarControl();
    EXPECT_FALSE(Find<QWidget>(control, "cmdDcrInstructions")->isHidden());
    EXPECT_FALSE(Find<QWidget>(control, "cmdOPDCom")->isHidden());
    EXPECT_FALSE(Find<QLabel>(control, "lblCS_1")->isHidden());
    EXPECT_GT(Find<QLabel>(control, "lblCS_1")->text().toInt(), 0);
    EXPECT_TRUE(Find<QTimer>(window, "tmrButton")->isActive());
    EXPECT_TRUE(Find<QTimer>(window, "tmrMerlin")->isActive());
    ASSERT_NE(window.Agent1().Character(QStringLiteral("merlin")), nullptr);
    EXPECT_EQ(window.Agent1().Character(QStringLiteral("merlin"))->BalloonText(), "You have discharge notice.");
    window.close();
}

// A first start on an ordinary 1366 x 768 screen: the window opens over the screen's work area
// with the patient count and the alert buttons in sight, and the count answers its click.
TEST_F(StartupWithSuite, TheCountAndAlertButtonsAreInSightAfterTheLogIn)
{
    suite::LoadDemoData(db.Conn());
    AnswerLogIn(QStringLiteral("first-Admin#1"));
    shell::mdiERMenu window;
    ASSERT_EQ(window.Load(), shell::mdiERMenu::LoadResult::Running) << box.Texts().join(u'\n').toStdString();
    ui::SetModalHook([](QDialog*) { return int(QDialog::Rejected); });
    window.Polls().Timer1_Timer();
    window.Polls().tmrNotice_Timer();
    window.ShowOnScreen();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, awaited::kBoundMs));
    QCoreApplication::processEvents();

    EXPECT_TRUE(window.isMaximized());
    EXPECT_EQ(window.frameGeometry().size(), window.screen()->availableGeometry().size());
    // Where nothing answers the request to maximise (no window manager), the window stays where
    // it was put before the request: over the screen's free area too, not at its design size.
    EXPECT_EQ(window.normalGeometry(), window.screen()->availableGeometry());
    const auto& control = window.ToolbarControl();
    for (const char* name : {"lblCS_0", "lblCS_1", "cmdDcrInstructions", "cmdOPDCom"}) {
        auto* alert = Find<QWidget>(control, name);
        ASSERT_NE(alert, nullptr) << name;
        EXPECT_TRUE(alert->isVisible()) << name;
        const QRect rect(alert->mapTo(&window, QPoint(0, 0)), alert->size());
        EXPECT_TRUE(window.rect().contains(rect)) << name;
    }
    // The discharge-instructions button has no caption: it shows its picture.
    EXPECT_FALSE(Find<QPushButton>(control, "cmdDcrInstructions")->icon().isNull());
    auto* count = Find<QLabel>(control, "lblCS_1");
    const QString patients = count->text();
    EXPECT_GT(patients.toInt(), 0);
    count->setText(QStringLiteral("0"));
    QTest::mouseClick(count, Qt::LeftButton);
    EXPECT_EQ(count->text(), patients);
    box.Clear();
    window.close();
}

TEST_F(StartupWithSuite, CancelledLogInEndsWithTheConnectionMessage)
{
    ui::SetModalHook([this](QDialog* dialog) {
        shown << dialog->objectName();
        return int(QDialog::Rejected);
    });
    shell::mdiERMenu window;
    EXPECT_EQ(window.Load(), shell::mdiERMenu::LoadResult::Unloaded);
    EXPECT_EQ(shown, QStringList{"frmFirstAdministrator"});
    EXPECT_EQ(box.Texts(), QStringList{"Connection to server failed."});
    EXPECT_EQ(LogRows(), 0);
}

// A start that stops before the log-in tells why once, in its own words, and then ends as a start
// without a connection does, with no second box: another program holding a data file past the
// wait; the user cancelling the wait for another workstation's start (nothing to tell); a full
// disk at a first start; journals without their data files. A log-in the user cancelled is the
// one that says "Connection to server failed." (above).
TEST_F(StartupWithSuite, AStartThatStopsTellsWhyOnce)
{
    sqlitefaults::Install();
    const QString data = QDir(db.Folder()).filePath(QStringLiteral("data"));
    const auto copyFiles = [this, &data] {
        ASSERT_TRUE(QDir().mkpath(data));
        for (const QString& file : QDir(db.Folder()).entryList({QStringLiteral("*.db")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(QDir(db.Folder()).filePath(file), QDir(data).filePath(file)));
    };
    const QString held = QDir(data).filePath(QStringLiteral("PATIENT_DATA.db"));
    const QString journal = QDir(data).filePath(QStringLiteral("STATION.db-journal"));
    struct Case
    {
        const char* what;
        std::function<void()> prepare;
        std::function<std::shared_ptr<void>()> during; // what holds while the start runs
        QStringList says;
    };
    const Case cases[] = {
        {"a data file held past the wait", copyFiles,
         [&held] {
             struct Held
             {
                 explicit Held(const QString& file)
                     : lock(file, ForeignLock::Hold::Committing)
                 {}
                 ShortBusyWait shortWait;
                 ForeignLock lock;
             };
             return std::make_shared<Held>(held);
         },
         {QStringLiteral("Another workstation is holding the data file ") + QDir::toNativeSeparators(held) +
          QStringLiteral(". The program cannot start until the file is free.")}},
        {"the wait for another start cancelled", copyFiles,
         [&data] { return std::make_shared<HeldStart>(data); }, {}},
        {"a full disk at a first start", [] {},
         [] {
             sqlitefaults::DiskFull(true);
             return std::shared_ptr<void>(nullptr, [](void*) { sqlitefaults::DiskFull(false); });
         },
         {QStringLiteral("The new database cannot be made in the data folder ") + QDir::toNativeSeparators(data) +
          QStringLiteral(" (database or disk is full). The program cannot start. Please notify your IT department.")}},
        {"a journal without its data file",
         [&data, &journal] {
             ASSERT_TRUE(QDir().mkpath(data));
             QFile file(journal);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(QByteArray(1024, 'j'));
         },
         [] { return std::shared_ptr<void>(); },
         {QStringLiteral("The data folder ") + QDir::toNativeSeparators(data) +
          QStringLiteral(" holds journals of data files that are not there: ") + QDir::toNativeSeparators(journal) +
          QStringLiteral(". A database made or put in beside them would be damaged by them. The program cannot "
                         "start. Please notify your IT department.")}},
        {"a data folder the program may only read",
         [&data] {
             ASSERT_TRUE(QDir().mkpath(data));
             ASSERT_TRUE(QFile::setPermissions(data, QFile::ReadOwner | QFile::ExeOwner));
         },
         [&data] {
             return std::shared_ptr<void>(new PermissionsHold, [data](void* hold) {
                 delete static_cast<PermissionsHold*>(hold);
                 QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
             });
         },
         {QStringLiteral("The data folder ") + QDir::toNativeSeparators(data) +
          QStringLiteral(" cannot be written (") + QString::fromLocal8Bit(std::strerror(EACCES)) +
          QStringLiteral("). The program keeps its database there: the user who runs the program needs the right to "
                         "write in that folder. The program cannot start. Please notify your IT department.")}},
    };
    const QString program = db.Folder();
    components::RegisterSibling(QStringLiteral("Pyrrhane.clsCurrentuser"),
                                [program] { return std::make_unique<suite::CurrentUser>(program); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(data).removeRecursively();
        c.prepare();
        shown.clear();
        box.Clear();
        ui::SetModalHook([this](QDialog* dialog) {
            shown << dialog->objectName();
            return int(QDialog::Rejected); // the wait box: Cancel
        });
        {
            const std::shared_ptr<void> holding = c.during();
            shell::mdiERMenu window;
            EXPECT_EQ(window.Load(), shell::mdiERMenu::LoadResult::Unloaded);
        }
        EXPECT_EQ(box.Texts(), c.says);
        if (!c.says.isEmpty()) {
            EXPECT_EQ(box.All().front().title, QStringLiteral("Connection"));
        }
        EXPECT_FALSE(shown.contains(QStringLiteral("frmLogin"))) << shown.join(u',').toStdString();
        EXPECT_EQ(LogRows(), 0);
    }
}

// Two workstations start on one new folder and both reach the first administrator: the second's
// OK says once that an access code has been set meanwhile (no call for the IT department after
// its own instruction), and goes on to the log-in, where the first one's administrator logs in.
TEST_F(StartupWithSuite, TheSecondOfTwoFirstAdministratorsGoesOnToTheLogIn)
{
    const QString code = QStringLiteral("first-Admin#1");
    ui::SetModalHook([this, &code](QDialog* dialog) {
        shown << dialog->objectName();
        auto set = [dialog](const char* name, const QString& text) {
            if (auto* edit = dialog->findChild<QLineEdit*>(QString::fromLatin1(name)); edit && !edit->isReadOnly())
                edit->setText(text);
        };
        if (dialog->objectName() == u"frmFirstAdministrator") {
            // The other workstation's OK comes first.
            auto other = db::Connection::OpenEmbedded(db.Folder());
            EXPECT_TRUE(suite::CreateFirstAdministrator(*other, QStringLiteral("ADMIN2"), QStringLiteral("REYES"),
                                                        QStringLiteral("ANA"), code, QStringLiteral("33")));
            set("txtUserID", QStringLiteral("ADMIN1"));
            set("txtLastName", QStringLiteral("SANTOS"));
            set("txtFirstName", QStringLiteral("ROSA"));
            set("txtConfirmAccessCode", code);
            set("txtAccessCode", code);
        } else {
            set("txtUserID", QStringLiteral("ADMIN2"));
            set("txtAccessCode", code);
        }
        dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        if (dialog->isVisible() || dialog->result() != QDialog::Accepted) {
            dialog->reject();
            return int(QDialog::Rejected);
        }
        return dialog->result();
    });
    shell::mdiERMenu window;
    ASSERT_EQ(window.Load(), shell::mdiERMenu::LoadResult::Running) << box.Texts().join(u'\n').toStdString();

    EXPECT_EQ(box.Texts(), QStringList{"An access code has been set meanwhile; please log in."});
    EXPECT_EQ(box.All().front().title, QStringLiteral("First Administrator"));
    EXPECT_EQ(shown, (QStringList{"frmFirstAdministrator", "frmLogin"}));
    EXPECT_EQ(foundation::EmployeeCode(), "ADMIN2");
    EXPECT_EQ(db.Own().openValue(QStringLiteral("SELECT COUNT(*) FROM PASSWORD..tbPasswordMain WHERE EmployeeID = 'ADMIN1'")).toInt(),
              0);
    window.close();
}

} // namespace

// The heap the start-up grows into is taken in one step and offered to the system for large pages
// (the flag "hg" on the heap's mapping), so that the thousands of pages the start-up touches are
// not each a fault of their own.
//
// The step is the start's, in a process whose heap nothing has grown yet: the check runs in this
// program started again for it alone (StartupHeapChild), not after the tests before it.
TEST(StartupHeapChild, TakesTheHeap)
{
    if (qEnvironmentVariable("ER_HEAP_CHILD") != u"1")
        GTEST_SKIP() << "run by StartupHeap only";
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer keeps a heap of its own";
#else
    app::RegisterProgramParts(QDir::tempPath());
    QFile maps(QStringLiteral("/proc/self/smaps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    // The heap may lie in several mappings: the part advised is one of its own.
    bool inHeap = false;
    qint64 heapKiB = 0;
    bool advised = false;
    static const QRegularExpression mapping(QStringLiteral("^[0-9a-f]+-[0-9a-f]+ "));
    for (const QByteArray& line : maps.readAll().split('\n')) {
        if (mapping.match(QString::fromLatin1(line)).hasMatch())
            inHeap = line.endsWith("[heap]");
        if (!inHeap)
            continue;
        if (line.startsWith("Size:"))
            heapKiB += line.mid(5).trimmed().split(' ').value(0).toLongLong();
        if (line.startsWith("VmFlags:") && line.mid(8).split(' ').contains("hg"))
            advised = true;
    }
    EXPECT_GE(heapKiB, 32 * 1024);
    EXPECT_TRUE(advised);
#endif
}

TEST(StartupHeap, TheProgramsPartsTakeTheHeapInOneStepForLargePages)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer keeps a heap of its own";
#endif
    const std::unique_ptr<QProcess> child =
        killharness::StartSelf(QStringLiteral("StartupHeapChild.*"), {{QStringLiteral("ER_HEAP_CHILD"), QStringLiteral("1")}});
    ASSERT_TRUE(child->waitForFinished(awaited::kBoundMs));
    const QString said = QString::fromLocal8Bit(child->readAll());
    EXPECT_EQ(child->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child->exitCode(), 0) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("[  PASSED  ] 1 test")) && !said.contains(QStringLiteral("SKIPPED")))
        << said.toStdString();
}
