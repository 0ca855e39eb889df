/*
 * Runs the main window's menu, toolbar and alert commands by name and checks what they open,
 * refuse, store or hand over. The base fixture signs in a user and installs a modal hook, which
 * notes a dialog's name and answers it at once, so a command that shows a dialog returns without a
 * person. A test registers fake windows, sets rights and the current patient, builds an mdiERMenu
 * and calls RunCommand. The outcome is then read from the message box, the list of shown dialogs,
 * the database or the fake window. Patient, sign-in and edit state are globals, so a test has to
 * set them before the command that reads them.
 */
#include "ShellTestSupport.h"
#include "db/ProcedureCatalogue.h"
#include "foundation/CurrentPatient.h"
#include "foundation/frmSupervisorAccessCode.h"
#include "shell/CommandAvailability.h"
#include "shell/MainCommands.h"
#include "shell/Tailoring.h"
#include "shell/mdiERMenu.h"
#include "suite/components/PatientSearchComponent.h"
#include "support/Awaited.h"
#include "support/Find.h"
#include "support/Rows.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

namespace {

using shell::mdiERMenu;
using shelltest::Events;

// The main window as the commands find it after start-up: a logged-in user with the rights
// each test gives.
class MenuFixture : public shelltest::ShellFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, since the lines below already use its database connection.
        ShellFixture::SetUp();
        // Answers the charging-code procedure with two fixed rows, LB and XR. The assessment
        // command lists these codes; the test that counts the calls registers its own version over
        // this one.
        db::RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_ER_ChargingCodes"), [](db::Connection&, db::ProcCall&) {
            return db::Recordset({QStringLiteral("RevenueID"), QStringLiteral("ItemName")},
                                 {{QStringLiteral("LB"), QStringLiteral("LABORATORY")},
                                  {QStringLiteral("XR"), QStringLiteral("X-RAY")}});
        });
        // Installs the fake current user on the test's connection. Tests that inspect it rely on
        // this exact type: the CF4 test casts back to FakeCurrentUser without a runtime check.
        shell::Siblings().CurrentUser = std::make_unique<shelltest::FakeCurrentUser>(&db.Conn());
        shell::Siblings().CurrentUser->ShowMain();
        foundation::SetLoggedInEmployee(QStringLiteral("1001"), QStringLiteral("DELA CRUZ, JUAN"));
        // The name is noted before onModal runs, so a handler that looks at or changes state does
        // so with its dialog already in the list. Without a handler the dialog counts as
        // cancelled, which is why a test that needs a sign-in to succeed has to supply one.
        ui::SetModalHook([this](QDialog* dialog) {
            shown << dialog->objectName();
            if (onModal)
                return onModal(dialog);
            return int(QDialog::Rejected);
        });
    }
    void TearDown() override
    {
        // Windows without a parent are not destroyed with a test's main window. Those whose names
        // the fixture has noted in m_windows are deleted here, before the base fixture is torn
        // down, so that IsOpen in a later test does not find them.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (m_windows.contains(w->objectName()))
                delete w;
        ShellFixture::TearDown();
    }

    // Searches the top-level widgets, where a QDialog is listed even when it has a parent. A
    // window that exists but is hidden counts as not open, and a plain widget embedded in another
    // one is not found; tests look for such children with findChild on the main window.
    bool IsOpen(const QString& name) const
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible())
                return true;
        return false;
    }

    QStringList shown; // modal windows in the order shown
    // Handles a modal dialog while it is up and returns its result code. Values handed to a dialog
    // are read in here, because the dialog may be gone once RunCommand returns. Empty means that
    // the dialog is rejected.
    std::function<int(QDialog*)> onModal;
};

// --- The menu tree -------------------------------------------------------------------------

struct EntryCase
{
    // Serves both as the name to look up in the window and as the suffix of the test's name, so it
    // has to be unique in the table and may hold just letters, digits and underscores.
    const char* name;
    // The raw text with its mnemonic marks: "E&xit" underlines the x, while a doubled && as in
    // "Medicines && Supplies" shows one plain ampersand.
    QString caption;
    bool visible;
    // Compared just for entries that are visible and available. For a hidden one such as mnuBuild
    // the value records the design but is not checked.
    bool enabled;
};

class MenuTree : public MenuFixture, public ::testing::WithParamInterface<EntryCase>
{
};

TEST_P(MenuTree, EntryHasItsDesignState)
{
    // No window is registered and no command is run first, so the entry is read as the constructor
    // left it.
    mdiERMenu window;
    const EntryCase& c = GetParam();
    QAction* entry = window.Entry(QString::fromLatin1(c.name));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), c.caption);
    EXPECT_EQ(entry->isVisible(), c.visible);
    // Entries of later windows are greyed whatever their design state; a hidden entry reads as
    // disabled.
    if (c.visible && shell::IsCommandAvailable(entry->objectName())) {
        // An example: mnuLedger is visible and designed as disabled, so if its command is
        // available it must read as disabled. mnuBuild is hidden, so its "enabled" of true is
        // skipped, because Qt reports a hidden action as disabled.
        EXPECT_EQ(entry->isEnabled(), c.enabled);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Design,
    MenuTree,
    ::testing::Values(EntryCase{"mnuOpen", "&File", true, true},
                      EntryCase{"mnuExitNa", "E&xit", true, true},
                      EntryCase{"mnuBuild", "Build File", false, true},
                      EntryCase{"mnuRFID", "RFID Settings", false, true},
                      EntryCase{"mnuReports", "R&eports", true, true},
                      EntryCase{"mnuSubAbsconded_3", "By Period", true, true},
                      EntryCase{"mnuQARVAuditSummaryYear", "By Year", true, true},
                      EntryCase{"mnuHMOARSummary", "Summary", true, true},
                      EntryCase{"mnuConsultation", "Consultation Report", false, false},
                      EntryCase{"mnuPackage_1", "By Package (Summary)", true, true},
                      EntryCase{"mnuReplenishReport", "Replenishment Report (Medicines && Supplies)", false, true},
                      EntryCase{"mnuLedger", "Patient's Ledger", true, false},
                      EntryCase{"mnuVarMenu", "Other Reports", true, true},
                      EntryCase{"mnuClinOperation", "&Clinical Operation", false, true},
                      EntryCase{"mnuInquiry", "&Inquiry", false, true},
                      EntryCase{"mnuInfo", "Personal Info", true, false},
                      EntryCase{"mnuTagOR", "Tag for OR", false, true},
                      EntryCase{"mnuTrauma", "Trauma Diagram", false, false},
                      EntryCase{"mnuRegister", "Re&gister Patient", false, true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(MenuFixture, MenuBarHoldsTheTopEntriesInOrder)
{
    mdiERMenu window;
    QStringList bar;
    for (QAction* a : window.menuBar()->actions())
        bar << a->objectName();
    // Just the first eight places are fixed in order; mnuInquiry may stand anywhere in the bar.
    // Hidden entries are in the action list too: mnuClinOperation is invisible by design and still
    // holds the fifth place.
    EXPECT_EQ(bar.mid(0, 8),
              (QStringList{"mnuOpen",
                           "mnuResult",
                           "mnuRevoke",
                           "mnuReports",
                           "mnuClinOperation",
                           "mnuRecvbles",
                           "mnuListDischargeNotice",
                           "mnuAssess"}));
    EXPECT_TRUE(bar.contains("mnuInquiry"));
    EXPECT_EQ(window.InquiryMenu()->objectName(), "mnuInquiry");
    EXPECT_EQ(window.InquiryMenu()->actions().first()->objectName(), "mnuPatientProblem");
    EXPECT_EQ(window.InquiryMenu()->actions().last()->objectName(), "mnuSOA");
}

// --- Availability --------------------------------------------------------------------------

TEST_F(MenuFixture, LaterWindowsKeepTheirEntriesGreyed)
{
    // Nothing is registered before the window is built, so mnuResult has no window to open. This
    // is the opposite starting point to the test below, which registers frmUpdateERRecord first.
    mdiERMenu window;
    QAction* result = window.Entry(QStringLiteral("mnuResult"));
    EXPECT_FALSE(result->isEnabled());
    EXPECT_EQ(result->toolTip(), "Not available in this version");
    window.SetEntryEnabled(QStringLiteral("mnuResult"), true); // as the patient list does when a visit is chosen
    EXPECT_FALSE(result->isEnabled());
    // The same call does enable mnuInfo, which shows that the refusal for mnuResult comes from its
    // missing window and not from SetEntryEnabled doing nothing.
    window.SetEntryEnabled(QStringLiteral("mnuInfo"), true);
    EXPECT_TRUE(window.Entry(QStringLiteral("mnuInfo"))->isEnabled());
    EXPECT_FALSE(window.Entry(QStringLiteral("mnuAssess"))->isEnabled());
    EXPECT_TRUE(window.Entry(QStringLiteral("mnuLogs"))->isEnabled());
    EXPECT_TRUE(window.Entry(QStringLiteral("mnuPHCSonHand"))->isEnabled());
    EXPECT_TRUE(shell::UnavailableCommands().contains("mnuResult"));
    // The alert buttons stay live, since the polls may show them: a click says they open nothing yet.
    auto* panic = Find<QPushButton>(window, "cmdPanicLab");
    EXPECT_TRUE(panic->isEnabled());
    EXPECT_EQ(panic->toolTip(), "Not available in this version");
    EXPECT_EQ(Find<QPushButton>(window, "cmdCommunication")->toolTip(), "Not available in this version");
}

TEST_F(MenuFixture, RegisteringTheWindowMakesTheEntryAvailable)
{
    // One registration has to reach the menu entry, the toolbar button and the list of unavailable
    // commands alike, since they lead to the same window. It is done before the main window is
    // built, so the entries are checked as they start out.
    RegisterDialog(QStringLiteral("frmUpdateERRecord"));
    mdiERMenu window;
    EXPECT_TRUE(window.Entry(QStringLiteral("mnuResultDischarge"))->isEnabled());
    EXPECT_TRUE(window.ToolbarButton(QStringLiteral("Result"))->isEnabled());
    EXPECT_FALSE(shell::UnavailableCommands().contains("mnuResult"));
}

TEST_F(MenuFixture, RegisteringItsWindowMakesAnAlertButtonUsable)
{
    // With its window registered, the button's tooltip changes from the "not available" text to
    // the real hint, and the command opens the list. RunCommand takes the button's object name
    // here, just as it takes a menu entry's.
    RegisterDialog(QStringLiteral("frmPanicValues"));
    mdiERMenu window;
    auto* panic = Find<QPushButton>(window, "cmdPanicLab");
    EXPECT_TRUE(panic->isEnabled());
    EXPECT_EQ(panic->toolTip(), "There are available verified result(s) for printing! Click to view the results....");
    window.RunCommand(QStringLiteral("cmdPanicLab"));
    EXPECT_EQ(shown, QStringList{"frmPanicValues"});
}

// A command run from the toolbar or the menu bar (here the abnormal results' list, closed again)
// gives the keys back to the control of the window in front: the nurse's arrows and Enter go on
// where they were, not to the button that ran it.
TEST_F(MenuFixture, AfterACommandTheKeysAreBackInTheWindowInFront)
{
    RegisterDialog(QStringLiteral("frmLBAbnormal"));
    mdiERMenu window;
    auto* child = new QWidget;
    auto* field = new QLineEdit(child);
    window.AddChildWindow(child);
    window.show();
    window.activateWindow();
    // Focus is only meaningful in an active window: until this one is active, focusWidget would
    // not report the field and the checks below would say nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, awaited::kBoundMs));
    window.ShowChild(child);
    field->setFocus();
    window.menuBar()->setFocus(Qt::MenuBarFocusReason); // the menu bar walked by its keys
    // Makes sure that the focus has really left the field. Otherwise the last check would pass
    // even if the command gave nothing back.
    ASSERT_NE(QApplication::focusWidget(), field);
    Find<QPushButton>(window, "cmdLBAbnormal")->click();
    EXPECT_EQ(shown, QStringList{"frmLBAbnormal"});
    // Waits for the focus instead of reading it once, so the test also holds when it is given back
    // through the event loop after the click has returned. On failure the name of the widget that
    // has the focus is printed.
    EXPECT_TRUE(QTest::qWaitFor([field] { return QApplication::focusWidget() == field; }, awaited::kBoundMs))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
}

TEST_F(MenuFixture, AbnormalResultsButtonOpensItsList)
{
    RegisterDialog(QStringLiteral("frmLBAbnormal"));
    mdiERMenu window;
    Find<QPushButton>(window, "cmdLBAbnormal")->click();
    EXPECT_EQ(shown, QStringList{"frmLBAbnormal"});
}

// The menu design, the command table, the bindings and the tailoring rows name the same entries;
// a name one of them misspells would be skipped without a word.
TEST_F(MenuFixture, EveryTableNamesEntriesOfTheWindow)
{
    mdiERMenu window;
    const QStringList entries = window.EntryNames();
    // Two known names, one from the menu and one from a toolbar button's menu, show that the list
    // covers both kinds before the tables are measured against it.
    EXPECT_TRUE(entries.contains("mnuResult"));
    EXPECT_TRUE(entries.contains("ButtonMenu_Edit"));
    const std::pair<const char*, QStringList> tables[] = {
        {"command table", shell::CommandTableEntries()},
        {"bindings", window.Commands().Names()},
        {"tailoring", shell::TailoringTargets()},
    };
    for (const auto& [table, names] : tables) {
        // An empty table would pass the loop below without checking a thing, so emptiness is a
        // failure of its own.
        EXPECT_FALSE(names.isEmpty()) << table;
        for (const QString& name : names)
            EXPECT_TRUE(entries.contains(name)) << table << ": " << name.toStdString();
    }
}

// --- Right checks --------------------------------------------------------------------------

struct RightCase
{
    const char* name;
    const char* command;
    // The number of the right as it stands in the user's rights text, where a bar precedes each
    // number: right 31 is granted as "|31".
    const char* right;
    QString refusal;
    const char* window;
    // Tells how the opened window is found: a modal one passes through the hook and lands in the
    // list of shown dialogs, a modeless one stays open and is looked for on the screen.
    bool modal;
    const char* signIn = nullptr; // the sign-in shown first; the right is the signed-in user's
};

class RightChecks : public MenuFixture, public ::testing::WithParamInterface<RightCase>
{
};

// Runs one command twice in the same main window, first with rights that do not include the needed
// one, then with that right alone. The second run also shows that rights are not kept from the
// first, as they change in between without a new window.
TEST_P(RightChecks, RefusedWithoutTheRightAndOpenedWithIt)
{
    const RightCase& c = GetParam();
    const QString window = QString::fromLatin1(c.window);
    RegisterDialog(window);
    foundation::Patient().Choose(QString(), QStringLiteral("000123B"));
    // Holds one name or none, so the same comparisons serve commands with and without a sign-in:
    // signIn + {window} is one dialog for mnuLogs and two for mnuBuild.
    const QStringList signIn = c.signIn ? QStringList{QString::fromLatin1(c.signIn)} : QStringList();
    // The sign-in counts by the user ID it leaves behind, not by its result code: the handler
    // returns Rejected throughout, and frmBuildFile must still open in the second run.
    onModal = [&signIn](QDialog* dialog) {
        if (signIn.contains(dialog->objectName()))
            foundation::G().ValidatedUserID = QStringLiteral("1001");
        return int(QDialog::Rejected);
    };
    mdiERMenu menu;

    // None of the table's rights is 1, 2 or 3, but several begin with one of these digits, such as
    // 13, 25 and 31. Holding "|1" must not pass for holding "|13".
    Right(QStringLiteral("1001"), QStringLiteral("|1|2|3"));
    menu.RunCommand(QString::fromLatin1(c.command));
    EXPECT_EQ(box.Texts(), QStringList{c.refusal});
    // Stops the test here if there is not exactly one message, so the two lines below never index
    // into an empty list.
    ASSERT_EQ(box.Count(), 1);
    EXPECT_EQ(box.All()[0].title, "Notification");
    EXPECT_EQ(box.All()[0].style, ui::vbInformation);
    // For a command with a sign-in, the refusal comes after it, since the right belongs to the
    // user who signs in. For the others no dialog may have been shown.
    EXPECT_EQ(shown, signIn);
    EXPECT_FALSE(IsOpen(window));

    // Both records are emptied, so what the second run adds can be compared as a whole.
    box.Clear();
    shown.clear();
    Right(QStringLiteral("1001"), QStringLiteral("|") + QString::fromLatin1(c.right));
    menu.RunCommand(QString::fromLatin1(c.command));
    EXPECT_TRUE(box.Texts().isEmpty()) << box.Texts().join(u'\n').toStdString();
    if (c.modal)
        EXPECT_EQ(shown, signIn + QStringList{window});
    else
        EXPECT_TRUE(IsOpen(window));
}

// Refusal texts shared by several commands: two use the first, three the result entry text and
// four the registration text. The texts used once stand in the table itself.
const QString kNoAccessToFunction = QStringLiteral("Sorry, you don't have access right to this function.");
const QString kNoResultEntry = QStringLiteral("Sorry, you don't have access right for ER Result Entry.");
const QString kNoRegistration = QStringLiteral("Sorry, you don't have access right for ER Registration.");

// The same window can open in different ways: ButtonMenu_Register shows frmRegister as a modal
// dialog, while Toolbar1_2, ButtonMenu_Edit and ButtonMenu_NewPatient open it modeless. The modal
// flag therefore belongs to the command, not to the window.
INSTANTIATE_TEST_SUITE_P(
    Table,
    RightChecks,
    ::testing::Values(
        RightCase{"HCPTemplates", "mnuHCPTemplates", "31", kNoAccessToFunction, "frmHCPTemplate", true},
        RightCase{"UserLogs", "mnuLogs", "32", kNoAccessToFunction, "frmUserLogs", true},
        RightCase{"BuildFile",
                  "mnuBuild",
                  "26",
                  "Sorry, you don't have access right for Build File.",
                  "frmBuildFile",
                  true,
                  "frmTransaction_UserValidation"},
        RightCase{"ResultEntry", "mnuResult", "15", kNoResultEntry, "frmUpdateERRecord", true},
        RightCase{"ResultDischarge", "mnuResultDischarge", "15", kNoResultEntry, "frmUpdateERRecord", true},
        RightCase{"ResultButton", "Toolbar1_3", "15", kNoResultEntry, "frmUpdateERRecord", true},
        RightCase{"ClinicalOperation",
                  "mnuClinOperation",
                  "25",
                  "Sorry, you don't have access right on Clinical Operation.",
                  "frmPatientIndexOR",
                  true},
        RightCase{"Receivables",
                  "mnuRecvbles",
                  "13",
                  "Sorry, you don't have access right for Receivable Entry.",
                  "frmRecievable",
                  false},
        RightCase{"Assessment",
                  "mnuAssess",
                  "9",
                  "Sorry, you don't have access right for Assessment Entry.",
                  "frmAssessmentEntry",
                  false},
        RightCase{"RegisterButton", "Toolbar1_2", "14", kNoRegistration, "frmRegister", false},
        RightCase{"NewRegistration", "ButtonMenu_Register", "14", kNoRegistration, "frmRegister", true},
        RightCase{"EditPatient", "ButtonMenu_Edit", "14", kNoRegistration, "frmRegister", false},
        RightCase{"ManualMasterRecord", "ButtonMenu_NewPatient", "14", kNoRegistration, "frmRegister", false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// --- Commands ------------------------------------------------------------------------------

TEST_F(MenuFixture, UserSettingsNeedsTheAccessCodeConfirmed)
{
    // The script decides how the fake answers the access code check. The first run fails it and
    // must end in the message with no window; the second passes it and must reach frmUserRights in
    // the same main window.
    shelltest::Script().userSettings = false;
    mdiERMenu window;
    window.RunCommand(QStringLiteral("mnuUser"));
    EXPECT_EQ(box.Texts(), QStringList{"Invalid password."});
    EXPECT_EQ(box.All()[0].title, "Warning");
    EXPECT_EQ(box.All()[0].style, ui::vbCritical);
    EXPECT_TRUE(shown.isEmpty());

    shelltest::Script().userSettings = true;
    window.RunCommand(QStringLiteral("mnuUser"));
    EXPECT_EQ(shown, QStringList{"frmUserRights"});
}

TEST_F(MenuFixture, AnatomicalSheetOpensTheDiagramOfThePickedPatientAndClearsThePatient)
{
    RegisterDialog(QStringLiteral("frmRegisteredERPatient"));
    RegisterDialog(QStringLiteral("frmAnatomicalDiagram"));
    std::optional<shell::PatientRef> handed;
    std::optional<QString> sex;
    QString caption;
    // Plays both dialogs in turn. The first one picks the patient by setting the current patient,
    // as the command reads it from there; the second is the diagram, whose values are copied while
    // it is open.
    onModal = [&](QDialog* dialog) {
        if (dialog->objectName() == u"frmRegisteredERPatient") {
            foundation::Patient().Choose(QStringLiteral("H0001"), QStringLiteral("000123B"));
        } else {
            const auto* diagram = dynamic_cast<shelltest::FakePatientWindow*>(dialog);
            handed = diagram->handed;
            sex = diagram->sex;
            caption = dialog->windowTitle();
        }
        return int(QDialog::Accepted);
    };
    mdiERMenu window;
    window.RunCommand(QStringLiteral("mnuAnatomical"));
    EXPECT_EQ(shown, (QStringList{"frmRegisteredERPatient", "frmAnatomicalDiagram"}));
    ASSERT_TRUE(handed.has_value());
    EXPECT_EQ(handed->idNum, "000123B");
    EXPECT_EQ(handed->hospNum, "H0001");
    // Just that a sex was handed over is checked, not which, as no sex is set for this patient.
    EXPECT_TRUE(sex.has_value());
    EXPECT_TRUE(caption.startsWith("Trauma Diagram - "));
    // The pick serves this one diagram. The current patient is empty again afterwards, so a later
    // command cannot work on it by accident.
    EXPECT_TRUE(foundation::Patient().HospNum().isEmpty());
    EXPECT_TRUE(foundation::Patient().IdNum().isEmpty());
}

TEST_F(MenuFixture, AnatomicalSheetClosedWithoutAPatientOpensNoDiagram)
{
    RegisterDialog(QStringLiteral("frmRegisteredERPatient"));
    RegisterDialog(QStringLiteral("frmAnatomicalDiagram"));
    // A patient left from earlier work must not be taken for the pick. The picker is rejected by
    // the default hook, so no diagram may open for H0009, and the old choice is cleared as well.
    foundation::Patient().Choose(QStringLiteral("H0009"), QStringLiteral("000999B"));
    mdiERMenu window;
    window.RunCommand(QStringLiteral("mnuAnatomical"));
    EXPECT_EQ(shown, QStringList{"frmRegisteredERPatient"});
    EXPECT_TRUE(foundation::Patient().HospNum().isEmpty());
    EXPECT_TRUE(foundation::Patient().IdNum().isEmpty());
}

TEST_F(MenuFixture, ReprintLabFormNeedsAPatient)
{
    RegisterDialog(QStringLiteral("frmReprintLabForm"));
    mdiERMenu window;
    // A visit number with an empty hospital number is not enough. The refusal is tried through one
    // of the two reprint entries and the success through the other, so both are run.
    foundation::Patient().Choose(QString(), QStringLiteral("000123B"));
    window.RunCommand(QStringLiteral("mnuReprintLab2"));
    EXPECT_EQ(box.Texts(), QStringList{"Please select patient."});
    EXPECT_TRUE(shown.isEmpty());

    box.Clear();
    foundation::Patient().Choose(QStringLiteral("H0001"), QStringLiteral("000123B"));
    foundation::Patient().Edit([](foundation::PatientDetails& p) { p.Name = QStringLiteral("DOE, JOHN"); });
    std::optional<shell::PatientRef> handed;
    onModal = [&handed](QDialog* d) {
        handed = dynamic_cast<shelltest::FakePatientWindow*>(d)->handed;
        return int(QDialog::Accepted);
    };
    window.RunCommand(QStringLiteral("mnuReprintLab"));
    EXPECT_TRUE(box.Texts().isEmpty());
    ASSERT_TRUE(handed.has_value());
    EXPECT_EQ(handed->idNum, "000123B");
    EXPECT_EQ(handed->name, "DOE, JOHN");
}

TEST_F(MenuFixture, ORScheduleWithoutAPatientDoesNothing)
{
    RegisterDialog(QStringLiteral("frmScheduler"));
    mdiERMenu window;
    // The mirror of the case above: a hospital number but no visit. This command stays silent,
    // with neither a message nor a window.
    foundation::Patient().Choose(QStringLiteral("H0001"), QString());
    window.RunCommand(QStringLiteral("mnuORSchedule"));
    EXPECT_TRUE(box.Texts().isEmpty());
    EXPECT_FALSE(IsOpen(QStringLiteral("frmScheduler")));
}

TEST_F(MenuFixture, UntagForOperationAsksForTheSignInAndRemovesTheTag)
{
    db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbERForOR (IDNum) VALUES ('000123B')"));
    foundation::Patient().Choose(QString(), QStringLiteral("000123B"));
    mdiERMenu window;
    // The entry's own text decides what mnuTagOR does: with "Untag as for Operation" it removes
    // the tag, with "Tag for Operation" it opens the tag window, as the next test shows.
    window.Entry(QStringLiteral("mnuTagOR"))->setText(QStringLiteral("Untag as for Operation"));
    // Queries the table anew on each call, so it can be compared before and after the untagging.
    auto tagged = [this] {
        return db.Conn()
            .open(QStringLiteral("SELECT COUNT(*) AS n FROM PATIENT_DATA..tbERForOR WHERE IDNum = '000123B'"))
            .Integer(QStringLiteral("n"));
    };

    // An ID from an earlier sign-in must not let a cancelled one pass. If the command did not
    // clear it before asking, the tag would be removed here although nobody signed in.
    foundation::G().ValidatedUserID = QStringLiteral("LEFT OVER");
    window.RunCommand(QStringLiteral("mnuTagOR")); // the sign-in is cancelled
    EXPECT_EQ(shown, QStringList{"frmTransaction_UserValidation"});
    EXPECT_EQ(tagged(), 1);
    EXPECT_TRUE(box.Texts().isEmpty());

    // The same command again, now with a user ID left by the sign-in: the row goes from one to
    // none and the success message appears.
    onModal = [](QDialog*) {
        foundation::G().ValidatedUserID = QStringLiteral("1001");
        return int(QDialog::Accepted);
    };
    window.RunCommand(QStringLiteral("mnuTagOR"));
    EXPECT_EQ(tagged(), 0);
    EXPECT_EQ(box.Texts(), QStringList{"Patient was successfully untagged for operation."});
}

TEST_F(MenuFixture, TagForOperationHandsTheVisitToTheTagWindow)
{
    RegisterDialog(QStringLiteral("frmORTag"));
    foundation::Patient().Choose(QString(), QStringLiteral("000123B"));
    foundation::Patient().Edit([](foundation::PatientDetails& p) { p.Name = QStringLiteral("DOE, JOHN"); });
    std::optional<shell::PatientRef> handed;
    onModal = [&](QDialog* d) {
        handed = dynamic_cast<shelltest::FakePatientWindow*>(d)->handed;
        return int(QDialog::Accepted);
    };
    mdiERMenu window;
    // Sets the text that selects tagging. With the "Untag" text the command would ask for a
    // sign-in instead of handing the visit to frmORTag.
    window.SetEntryText(QStringLiteral("mnuTagOR"), QStringLiteral("Tag for Operation"));
    window.RunCommand(QStringLiteral("mnuTagOR"));
    ASSERT_TRUE(handed.has_value());
    EXPECT_EQ(handed->idNum, "000123B");
    EXPECT_EQ(handed->name, "DOE, JOHN");
}

TEST_F(MenuFixture, CF4EntryTitleKeepsItsBlanks)
{
    foundation::Patient().Choose(QString(), QStringLiteral("000123B"));
    foundation::Patient().Edit([](foundation::PatientDetails& p) { p.Name = QStringLiteral("DOE, JOHN"); });
    mdiERMenu window;
    // Emptied after the window is built, so the comparison below sees just what the command itself
    // adds.
    Events().clear();
    window.RunCommand(QStringLiteral("mnuCF4"));
    // The two blanks before the hyphen and those inside the brackets are part of the expected
    // title; the comparison is exact, so tidying them fails the test.
    EXPECT_EQ(Events(), QStringList{"CF4 ShowEntry PhilHealth CF4 Entries  - DOE, JOHN ( 000123B )"});
    const auto& form = static_cast<shelltest::FakeCurrentUser&>(shell::CurrentUser()).m_classes.m_cf4;
    EXPECT_EQ(form.EmployeeCode, "1001");
    EXPECT_EQ(form.StationID, "ER");
    EXPECT_TRUE(form.ReportPath.endsWith("Reports"));
}

TEST_F(MenuFixture, EditRegistrationRefusesAVisitRegisteredElsewhere)
{
    RegisterDialog(QStringLiteral("frmRegister"));
    // The stored setting stays at 1 through both runs. What changes between refusal and success is
    // the global flag NursingERRegisteredOnly, set to true here and to false below.
    rows::NursingSettings().Set(QStringLiteral("DisableERRegistrationIfOPD"), 1).Insert(db.Conn());
    foundation::G().NursingERRegisteredOnly = true;
    mdiERMenu window;
    window.RunCommand(QStringLiteral("mnuEdit"));
    EXPECT_EQ(box.Texts(),
              QStringList{"Can't edit patient's information. The patient was not registered using the ER module."});
    EXPECT_FALSE(IsOpen(QStringLiteral("frmRegister")));
    // A refused edit must leave the edit flag off, or the next registration opened could start in
    // edit mode.
    EXPECT_FALSE(shell::SG().RegisterEditMode);

    box.Clear();
    foundation::G().NursingERRegisteredOnly = false;
    window.RunCommand(QStringLiteral("mnuEdit"));
    EXPECT_TRUE(box.Texts().isEmpty());
    EXPECT_TRUE(IsOpen(QStringLiteral("frmRegister")));
    EXPECT_TRUE(shell::SG().RegisterEditVisit);
    EXPECT_TRUE(shell::SG().RegisterEditMode);
    const auto* registration = window.findChild<shelltest::FakePatientWindow*>(QStringLiteral("frmRegister"));
    ASSERT_NE(registration, nullptr);
    // Opening for an edit calls Check_OPDExist and nothing else on the window. The registration
    // button opens the same window but calls Search_Patient.
    EXPECT_EQ(registration->calls, QStringList{"Check_OPDExist"});
}

TEST_F(MenuFixture, ReceivableUpdateGreysThePatientEntriesBeforeItsWindowOpens)
{
    bool greyedFirst = false;
    m_windows << QStringLiteral("frmRecievable");
    mdiERMenu window;
    // The factory runs at the moment the window is created, so it can record whether the entries
    // were already greyed or hidden by then; a check after RunCommand could not tell the order. It
    // refers to the main window and is therefore registered after that is built.
    ui::RegisterWindow(QStringLiteral("frmRecievable"), [&greyedFirst, &window](QWidget* parent) -> QWidget* {
        greyedFirst = !window.Entry(QStringLiteral("mnuInfo"))->isEnabled() &&
                      !window.Entry(QStringLiteral("mnuRS"))->isEnabled() &&
                      !window.Entry(QStringLiteral("mnuReprintLab"))->isVisible();
        auto* d = new QDialog(parent);
        d->setObjectName(QStringLiteral("frmRecievable"));
        return d;
    });
    // Puts the three entries in the opposite state first, as mnuInfo starts out disabled; without
    // this the factory's check could succeed though the command had changed nothing.
    window.Entry(QStringLiteral("mnuInfo"))->setEnabled(true);
    window.Entry(QStringLiteral("mnuRS"))->setEnabled(true);
    window.Entry(QStringLiteral("mnuReprintLab"))->setVisible(true);

    // Refused: the entries stay as they were.
    Right(QStringLiteral("1001"), QStringLiteral("|1"));
    window.RunCommand(QStringLiteral("mnuRecvbles"));
    EXPECT_TRUE(window.Entry(QStringLiteral("mnuInfo"))->isEnabled());
    EXPECT_TRUE(window.Entry(QStringLiteral("mnuReprintLab"))->isVisible());
    EXPECT_FALSE(IsOpen(QStringLiteral("frmRecievable")));

    // Right 13 lets the command through. The order is read from greyedFirst, which starts as false
    // and so also fails if the factory is never called.
    Right(QStringLiteral("1001"), QStringLiteral("|13"));
    window.RunCommand(QStringLiteral("mnuRecvbles"));
    EXPECT_TRUE(greyedFirst);
    EXPECT_TRUE(IsOpen(QStringLiteral("frmRecievable")));
}

TEST_F(MenuFixture, AssessmentEntryListsTheChargingCodesOnceEachTime)
{
    Right(QStringLiteral("1001"), QStringLiteral("|9"));
    RegisterDialog(QStringLiteral("frmAssessmentEntry"));
    int listed = 0;
    // Replaces the fixture's procedure with one that counts its calls and returns the same two
    // rows.
    db::RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_ER_ChargingCodes"), [&listed](db::Connection&, db::ProcCall&) {
        ++listed;
        return db::Recordset({QStringLiteral("RevenueID"), QStringLiteral("ItemName")},
                             {{QStringLiteral("LB"), QStringLiteral("LABORATORY")},
                              {QStringLiteral("XR"), QStringLiteral("X-RAY")}});
    });
    mdiERMenu window;
    window.RunCommand(QStringLiteral("mnuAssess"));
    window.RunCommand(QStringLiteral("mnuAssess"));
    // One call for each time the entry is chosen, even though the second choice finds the window
    // already open: the codes are read again, not kept.
    EXPECT_EQ(listed, 2);
    const QList<shelltest::FakePatientWindow*> open =
        window.findChildren<shelltest::FakePatientWindow*>(QStringLiteral("frmAssessmentEntry"));
    ASSERT_EQ(open.size(), 1); // one window, brought forward the second time
    const shelltest::FakePatientWindow* assess = open.first();
    // Two departments, not four: the second listing must not add its rows to those of the first.
    EXPECT_EQ(assess->departments,
              (QList<shell::ChargingDepartment>{{QStringLiteral("LB"), QStringLiteral("LABORATORY")},
                                                {QStringLiteral("XR"), QStringLiteral("X-RAY")}}));
    EXPECT_EQ(assess->deptCode, "ER");
    EXPECT_EQ(assess->windowTitle(), "CASH ASSESSMENT ENTRY");
}

TEST_F(MenuFixture, RevokeDischargeNeedsTheSupervisor)
{
    RegisterDialog(QStringLiteral("frmRevokeDischarge"));
    // Refused or not, the current visit is read again into the patient search.
    rows::Visit(QStringLiteral("000123B"), QStringLiteral("H0001")).Insert(db.Conn());
    auto made = suite::CreatePatientSearchComponent();
    // The same object, now owned through its concrete type, since the test reads its patient
    // classes further down.
    std::unique_ptr<components::clsPatientSearch> search(dynamic_cast<components::clsPatientSearch*>(made.release()));
    ASSERT_TRUE(search->InitConnection(db.Conn(), QString()));
    // Registers a plain pointer; the test's unique_ptr remains the owner, so the pointer has to be
    // withdrawn before the object is destroyed.
    components::SetPatientSearch(search.get());
    // Withdraws the search when the test ends, also when an ASSERT leaves it early. It is declared
    // after the owner and is therefore destroyed before it.
    const struct SearchEnd
    {
        ~SearchEnd() { components::SetPatientSearch(nullptr); }
    } searchEnd;
    foundation::Patient().Choose(QString(), QStringLiteral("000123B"));
    QString heading;
    onModal = [&heading](QDialog* d) {
        // The heading is copied while the sign-in is open. The handler then rejects it without
        // setting a supervisor, which is the refused run.
        if (auto* signIn = qobject_cast<foundation::frmSupervisorAccessCode*>(d))
            heading = signIn->SubTitle()->text();
        return int(QDialog::Rejected);
    };
    mdiERMenu window;
    window.RunCommand(QStringLiteral("mnuRevoke"));
    EXPECT_EQ(heading, "Please sign-in to revoke discharge record.");
    EXPECT_EQ(shown, QStringList{"frmSupervisorAccessCode"});
    // The patient was chosen with an empty hospital number, so H0001 can come only from the stored
    // visit 000123B. That proves the visit was read again although the sign-in was refused.
    EXPECT_EQ(search->PatientClass().clsOutPatient().HospitalNumber, "H0001");

    shown.clear();
    onModal = [](QDialog* d) {
        // A supervisor's ID is left by the sign-in dialog alone; the revoke window that follows is
        // just accepted.
        if (d->objectName() == u"frmSupervisorAccessCode")
            foundation::G().SupervisorUserID = QStringLiteral("2002");
        return int(QDialog::Accepted);
    };
    window.RunCommand(QStringLiteral("mnuRevoke"));
    EXPECT_EQ(shown, (QStringList{"frmSupervisorAccessCode", "frmRevokeDischarge"}));
}

TEST_F(MenuFixture, OtherReportsOpensOneWindowHoweverOftenChosen)
{
    mdiERMenu window;
    window.show();
    window.RunCommand(QStringLiteral("mnuVarMenu"));
    window.RunCommand(QStringLiteral("mnuVarMenu"));
    // Counts the windows under the main window by name, so a second one would be found even if it
    // were hidden behind the first.
    const QList<QWidget*> open = window.findChildren<QWidget*>(QStringLiteral("frmOtherReports"));
    ASSERT_EQ(open.size(), 1);
    EXPECT_TRUE(open.first()->isVisible());
    EXPECT_TRUE(box.Texts().isEmpty());
}

// --- What the commands hand their windows ------------------------------------------------

struct HandOverCase
{
    const char* name;
    const char* command;
    const char* window;
    bool modal;
    // The patient the window must receive. An empty value is an expectation too: the window must
    // then get no patient at all.
    std::optional<shell::PatientRef> handed;
    // A further text given to the window besides the patient; in the table just the clinical
    // operation has one, the hospital number of the chosen row.
    std::optional<QString> validated = std::nullopt;
    int mode = 0;
};

// The three patients differ in hospital number, visit and name, so a command that reads the wrong
// source fails on whichever field is compared.
const shell::PatientRef kCursorRow{QStringLiteral("H0001"), QStringLiteral("000111B"), QStringLiteral("DOE, JOHN")};
const shell::PatientRef kChosenRow{QStringLiteral("H0002"), QStringLiteral("000222B"), QStringLiteral("ROE, JANE")};
const shell::PatientRef kCurrentPatient{QStringLiteral("H0009"), QStringLiteral("000999B"), QStringLiteral("POE, ANNA")};

// The patient list has its cursor on one patient while the chosen patient (the list row recorded
// when the patient was chosen) is another, and the current patient is a third visit: each command
// must read the source its window is meant to get.
class HandOver : public MenuFixture, public ::testing::WithParamInterface<HandOverCase>
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        m_windows << QStringLiteral("frmSearch");
        // The list is made when ShowPatientList asks for it, not here, so a test can still change
        // withChosen after SetUp. Without a chosen row both the chosen and the current entry of
        // the list stay blank, while the cursor is still on a patient.
        ui::RegisterWindow(QStringLiteral("frmSearch"), [this](QWidget* parent) -> QWidget* {
            auto* list = new shelltest::FakePatientList(parent);
            const auto entry = [](const shell::PatientRef& p) {
                return shell::PatientListEntry{p.hospNum, p.idNum, p.name, QString()};
            };
            list->cursor = entry(kCursorRow);
            if (withChosen)
                list->chosen = entry(kChosenRow);
            list->current = list->chosen;
            return list;
        });
        // Choose sets just the two numbers; the name is filled in through Edit and has to be set
        // as well, since the whole patient is compared.
        foundation::Patient().Choose(kCurrentPatient.hospNum, kCurrentPatient.idNum);
        foundation::Patient().Edit([](foundation::PatientDetails& p) { p.Name = kCurrentPatient.name; });
        // Needed for mnuClinOperation, which is refused without right 25. The other commands of
        // the table show no message with this right alone.
        Right(QStringLiteral("1001"), QStringLiteral("|25"));
    }

    // Read while the patient list is being created, so it must be set before ShowPatientList.
    bool withChosen = true;
};

TEST_P(HandOver, WindowGetsItsValues)
{
    const HandOverCase& c = GetParam();
    const QString name = QString::fromLatin1(c.window);
    RegisterDialog(name);
    struct Handed
    {
        std::optional<shell::PatientRef> patient;
        std::optional<QString> validated;
        int mode = 0;
    };
    // Stays empty until a window has been read. This keeps "no window was seen" apart from "a
    // window was seen that got no patient", which is the right outcome for mnuCSFTemplate.
    std::optional<Handed> got;
    const auto read = [&got](const shelltest::FakePatientWindow& fake) {
        got = Handed{fake.handed, fake.validated, fake.mode};
    };
    onModal = [&read](QDialog* dialog) {
        read(*dynamic_cast<shelltest::FakePatientWindow*>(dialog));
        return int(QDialog::Accepted);
    };
    mdiERMenu window;
    window.ShowPatientList();
    window.RunCommand(QString::fromLatin1(c.command));
    EXPECT_TRUE(box.Texts().isEmpty()) << box.Texts().join(u'\n').toStdString();
    // A modal window has been read by the hook while it was open. A modeless one is still there
    // after the command, so it is found under the main window and read now.
    if (c.modal) {
        EXPECT_EQ(shown, QStringList{name});
    } else {
        const auto* open = window.findChild<shelltest::FakePatientWindow*>(name);
        ASSERT_NE(open, nullptr);
        read(*open);
    }
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->patient, c.handed);
    EXPECT_EQ(got->validated, c.validated);
    EXPECT_EQ(got->mode, c.mode);
}

// Cursor, chosen row and current patient each serve at least two commands or values here. As an
// example, mnuClinOperation must pass ROE, JANE and her number H0002 although the cursor is on
// DOE, JOHN, while mnuCSFTemplate passes mode 1 and no patient.
INSTANTIATE_TEST_SUITE_P(
    Table,
    HandOver,
    ::testing::Values(
        HandOverCase{"AdjustmentSlip", "mnuAdjustmentSlip", "frmAdjustmentSlip", true, kCursorRow},
        HandOverCase{"FluidIO", "mnuFluidIO", "frmFluid", true, kCursorRow},
        HandOverCase{"ORSchedule", "mnuORSchedule", "frmScheduler", false, kCursorRow},
        HandOverCase{"ClinicalOperation",
                     "mnuClinOperation",
                     "frmPatientIndexOR",
                     true,
                     kChosenRow,
                     QStringLiteral("H0002")},
        HandOverCase{"MedicalCertificate", "mnuMedCertificate", "frmMedCert", true, kCurrentPatient},
        HandOverCase{"ConsentToTreatment",
                     "mnuConsentSpecialTreatment",
                     "frmConsentSpecialTreatment",
                     false,
                     kCurrentPatient},
        HandOverCase{"CSFTemplate", "mnuCSFTemplate", "frmCSFDoctors", true, std::nullopt, std::nullopt, 1}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(HandOver, ClinicalOperationWithoutAChosenPatientOpensTheIndexEmpty)
{
    RegisterDialog(QStringLiteral("frmPatientIndexOR"));
    withChosen = false;
    // Starts as false, so the test also fails if the dialog is never shown. The command must not
    // fall back on the cursor's row or on the current patient when no row is chosen.
    bool handedNothing = false;
    onModal = [&handedNothing](QDialog* dialog) {
        const auto* fake = dynamic_cast<shelltest::FakePatientWindow*>(dialog);
        handedNothing = !fake->handed && !fake->validated;
        return int(QDialog::Accepted);
    };
    mdiERMenu window;
    window.ShowPatientList();
    window.RunCommand(QStringLiteral("mnuClinOperation"));
    EXPECT_EQ(shown, QStringList{"frmPatientIndexOR"});
    EXPECT_TRUE(handedNothing);
}

TEST_F(HandOver, RegistrationButtonSearchesForThePatient)
{
    RegisterDialog(QStringLiteral("frmRegister"));
    // Replaces the right 25 given by SetUp; the registration button asks for 14.
    Right(QStringLiteral("1001"), QStringLiteral("|14"));
    mdiERMenu window;
    window.RunCommand(QStringLiteral("Toolbar1_2"));
    const auto* registration = window.findChild<shelltest::FakePatientWindow*>(QStringLiteral("frmRegister"));
    ASSERT_NE(registration, nullptr);
    EXPECT_EQ(registration->calls, QStringList{"Search_Patient"});
}

TEST_F(MenuFixture, PatientProblemGoesToTheCurrentUsersClasses)
{
    mdiERMenu window;
    Events().clear();
    window.RunCommand(QStringLiteral("mnuPatientProblem"));
    // The order matters: the patient is set on the user's classes before the problem list is
    // called.
    EXPECT_EQ(Events(), (QStringList{"SetPatient |||False", "patientproblems"}));
}

TEST_F(MenuFixture, ExitAsksOnlyFromTheToolbar)
{
    mdiERMenu window;
    window.show();
    // The answer is queued before the command runs, as the box would otherwise have no reply to
    // give. With No the window has to stay open.
    box.Answer(ui::vbNo);
    window.RunCommand(QStringLiteral("Toolbar1_5"));
    EXPECT_EQ(box.Texts(), QStringList{"Do wish to Exit?"});
    EXPECT_EQ(box.All()[0].style, ui::vbYesNo | ui::vbCritical | ui::vbDefaultButton2); // Enter keeps the program
    EXPECT_EQ(box.All()[0].title, "Message");
    EXPECT_TRUE(window.isVisible());

    box.Clear();
    // The menu's exit closes the window without a question, in the same window that just survived
    // the toolbar's exit.
    window.RunCommand(QStringLiteral("mnuExitNa"));
    EXPECT_TRUE(box.Texts().isEmpty());
    EXPECT_FALSE(window.isVisible());
}

TEST_F(MenuFixture, ACommandErrorEndsInTheErrorBox)
{
    // Takes away the object that mnuCF4 works through, so the command fails inside. RunCommand has
    // to turn the error into one message instead of letting it escape; just the end of the text is
    // compared, as the part before it depends on the error.
    shell::Siblings().CurrentUser.reset();
    mdiERMenu window;
    window.RunCommand(QStringLiteral("mnuCF4"));
    ASSERT_EQ(box.Count(), 1);
    EXPECT_EQ(box.All()[0].title, "Notification");
    EXPECT_TRUE(box.Texts()[0].endsWith("Please notify your IT department."));
}

} // namespace

