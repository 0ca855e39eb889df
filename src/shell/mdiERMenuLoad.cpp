/*
 * Brings the main window up as one ordered sequence inside Load: instance lock, log-in, settings,
 * tailoring, sibling components, hand-over of the database connection, polls. The steps pass their
 * results through shared state, chiefly Siblings(), foundation::G() and foundation::Parameters(),
 * so their order matters: the connection comes from the logged-in user, and the hand-over works on
 * siblings created before it. A start-up that stops ends either in an unload, answered as
 * Unloaded, or in a SiblingCreationFailed exception, answered as EndedAtOnce with no shut-down.
 */
#include "shell/mdiERMenu.h"

#include "components/CodeSearch.h"
#include "components/PatientSearch.h"
#include "components/clsCurrentuser.h"
#include "db/Connection.h"
#include "devices/WavePlayer.h"
#include "foundation/ChargeSlipHelpers.h"
#include "foundation/ErrorBox.h"
#include "foundation/FormHelpers.h"
#include "foundation/Globals.h"
#include "foundation/LoadHospitalSettings.h"
#include "foundation/SharedHelpers.h"
#include "foundation/StationLog.h"
#include "foundation/StationLogRemarks.h"
#include "foundation/clsParameters.h"
#include "shell/AlertPolls.h"
#include "shell/AssistantCharacter.h"
#include "shell/CommandAvailability.h"
#include "shell/MainCommands.h"
#include "shell/ReportMenuCommands.h"
#include "shell/ShellGlobals.h"
#include "shell/SiblingInterfaces.h"
#include "shell/StartupRules.h"
#include "shell/StatusPanels.h"
#include "shell/ctrToolBar01.h"
#include "ui/AccessKeys.h"
#include "ui/MsgBox.h"
#include "ui/WindowRegistry.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <cstdlib>

// The main window's start: the settings, the user, the tailoring of menus and toolbar, and the
// connection handed to the sibling components.

namespace shell {

namespace {

const QString CurrentUserProgId = QStringLiteral("Pyrrhane.clsCurrentuser");

} // namespace

// Answers Running after the whole sequence has passed. A refused lock, a failed log-in, a missing
// assistant character and a std::exception all end in UnloadDuringStartup, so a new step that
// fails should leave by the same way.
mdiERMenu::LoadResult mdiERMenu::Load()
{
    // While this is set, a failed CreateSiblingObject throws back to Load instead of ending the
    // process.
    m_loading = true;
    // The guard holds a reference to the member, so the flag is cleared on every way out of Load,
    // by return or by exception.
    const struct LoadingEnd
    {
        bool& flag;
        ~LoadingEnd() { flag = false; }
    } loadingEnd{m_loading};
    try {
        // Taken before the log-in, so a second copy stops before it asks for a user. Two causes
        // are told apart by name, an unwritable folder and a lock that cannot be held; what
        // remains is reported as another copy running.
        if (!m_instanceLock.TryLock(foundation::ProgramFolder())) {
            if (m_instanceLock.FolderUnwritable())
                ui::MsgBox(QStringLiteral("The program's folder ") + QDir::toNativeSeparators(foundation::ProgramFolder()) +
                               QStringLiteral(" cannot be written. The program needs to write there to run. Please "
                                              "notify your IT department."),
                           ui::vbCritical,
                           QStringLiteral("Notification"));
            else if (m_instanceLock.Unlockable())
                ui::MsgBox(QStringLiteral("The program's lock ") +
                               QDir::toNativeSeparators(
                                   QDir(foundation::ProgramFolder()).filePath(InstanceLock::LockFileName())) +
                               QStringLiteral(" cannot be held (") + m_instanceLock.Reason() +
                               QStringLiteral("). Without it the program cannot tell whether another copy of it runs "
                                              "from the same folder, and does not start. Please notify your IT "
                                              "department."),
                           ui::vbCritical,
                           QStringLiteral("Notification"));
            else
                ui::MsgBox(QStringLiteral("Program is already loaded."), ui::vbInformation, QStringLiteral("Notification"));
            return UnloadDuringStartup();
        }
        // Stays false through log-in, settings and picture, and turns true before the siblings
        // exist. It therefore does not mean that Load has finished.
        SG().StartupComplete = false;
        setWindowTitle(MainWindowCaption(foundation::ProgramVersion()));

        CreateCurrentUser();
        if (!Siblings().CurrentUser->Connected()) {
            // One failure, one message: a log-in that has said why it stopped is not told again.
            if (!Siblings().CurrentUser->FailureTold())
                ui::MsgBox(QStringLiteral("Connection to server failed."), ui::vbCritical, QStringLiteral("Connection"));
            return UnloadDuringStartup();
        }
        components::clsCurrentuser& user = *Siblings().CurrentUser;
        // The address of the user's own connection is shared, not a second connection. The current
        // user held in Siblings() has to outlive whatever uses it.
        foundation::SetSharedConnection(&user.SQLConnection());
        foundation::SetLoggedInEmployee(user.EmployeeCode(), user.EmployeeName());

        // The patient list shows them when a patient is chosen.
        SetEntryVisible(QString::fromLatin1(ResultEntryButton), false);
        SetEntryEnabled(QStringLiteral("mnuResult"), false);

        foundation::LoadHospitalSettings();
        foundation::LoadHBPSSettings();

        // With the notice disabled the character is not loaded at all, so its absence does no
        // harm; with the notice on, a failed load ends the start-up.
        if (!foundation::Parameters().DisableERDcrNotice() && !LoadAssistantCharacter()) {
            ui::MsgBox(QStringLiteral("There's something wrong with Microsoft Agent Merlin.\r\n\r\n"
                                      "Please make sure he's not missing."),
                       ui::vbCritical,
                       QStringLiteral("Warning"));
            return UnloadDuringStartup();
        }
        LoadMainPicture();

        SG().StartupComplete = true;
        // The station has to be set before WriteLogInRow, which writes G().StationID into the log.
        foundation::G().StationID = QStringLiteral("ER");
        foundation::G().StationName = QStringLiteral("Emergency Room");

        WriteLogInRow();
        ShowUserAndServer();
        TuneConnection();

        // Read once, so the three tailoring passes work from the same inputs whatever the steps
        // between them change.
        const TailoringInputs inputs = CurrentTailoringInputs();
        ApplyTailoring(TailorFirstRows(inputs));
        // Has to precede SetUpCodeSearch, HandConnectionOver and GetAffiliatedOnly, which look
        // their components up in Siblings() and skip or refuse one that is not there.
        CreateSiblingComponents();
        ApplyTailoring(TailorMiddleRows(inputs));
        SetUpCodeSearch();
        HandConnectionOver();

        user.CorvantaClasses().SetUseClasses(true);
        user.CorvantaClasses().initwithdb();
        GetAffiliatedOnly(true);
        ApplyTailoring(TailorLastStep(inputs));
        // Started after the last tailoring pass, although a RunTimer step in an earlier pass may
        // already have run a single poll.
        m_polls->Start();
        return LoadResult::Running;
    } catch (const SiblingCreationFailed&) {
        // The message has been shown where the exception was thrown, and Unload is left out on
        // purpose, as EndedAtOnce promises.
        return LoadResult::EndedAtOnce;
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
        return UnloadDuringStartup();
    }
}

// Both sides of the whole screen must reach the design size of 1024 x 768. A 1366 x 768 screen
// passes and is maximised; a 1280 x 720 screen fails on its height and gets a plain show().
void mdiERMenu::ShowOnScreen()
{
    const QScreen* shown = screen();
    if (shown && shown->size().width() >= DesignSize.width() && shown->size().height() >= DesignSize.height()) {
        // Maximising is the window manager's; with none (a kiosk session, a plain X server) the
        // request goes unanswered. The window takes the screen's free area itself first, so it
        // fills the screen whatever manages the windows.
        setGeometry(shown->availableGeometry());
        showMaximized();
    } else {
        show();
    }
}

// The early ends of Load go through here, so that Unloaded is answered after Unload has run and
// the caller need not unload again.
mdiERMenu::LoadResult mdiERMenu::UnloadDuringStartup()
{
    Unload();
    return LoadResult::Unloaded;
}

// Does not return null: a caller gets a component, or control does not come back to it. The server
// name is accepted but not used.
std::unique_ptr<components::SiblingComponent> mdiERMenu::CreateSiblingObject(const QString& progId,
                                                                             const QString& /*serverName*/)
{
    std::unique_ptr<components::SiblingComponent> made;
    try {
        made = components::CreateSiblingObject(progId);
    } catch (const std::exception&) {
        // An exception and a null answer count as the same failure and lead to the same message
        // below.
        made.reset();
    }
    if (made)
        return made;
    ui::MsgBox(components::CannotCreateObjectText(progId), ui::vbInformation, QStringLiteral("Notification"));
    // Throwing lets Load unwind and answer EndedAtOnce. Once loading is over, std::exit ends the
    // process without unwinding, so local objects up the call stack are not destroyed.
    if (m_loading)
        throw SiblingCreationFailed{};
    std::exit(EXIT_FAILURE); // the program ends at once, without its shut-down
}

void mdiERMenu::CreateCurrentUser()
{
    std::unique_ptr<components::SiblingComponent> made = CreateSiblingObject(CurrentUserProgId);
    // A component of another type counts as one that could not be created; `made` still owns it
    // then and deletes it when the exception leaves.
    auto* user = dynamic_cast<components::clsCurrentuser*>(made.get());
    if (!user) {
        ui::MsgBox(
            components::CannotCreateObjectText(CurrentUserProgId), ui::vbInformation, QStringLiteral("Notification"));
        throw SiblingCreationFailed{};
    }
    // Ownership moves from the general pointer to the typed one in Siblings(). It is released
    // after the cast has succeeded, and nothing stands between release and reset that could lose
    // it.
    made.release();
    Siblings().CurrentUser.reset(user);
    user->SetPasswordDeptCode(QStringLiteral("33"));
    user->SethwndParentForm(this);
    user->CorvantaClasses().SetUseClasses(true);
    // Comes last, so that department code, parent window and class switch are in place for the
    // log-in. Load tests Connected() as soon as this returns.
    user->ShowMain();
}

// Turns every exception into false, so Load has one failure to report, whatever the cause.
bool mdiERMenu::LoadAssistantCharacter()
{
    try {
        return m_agent->Load(QStringLiteral("merlin"),
                             QDir(foundation::ProgramFolder()).filePath(QStringLiteral("merlin.acs")));
    } catch (...) {
        return false;
    }
}

void mdiERMenu::LoadMainPicture()
{
    try {
        const QPixmap picture(QDir(foundation::ProgramFolder()).filePath(QStringLiteral("Main Menu1.jpg")));
        // A missing or unreadable file gives a null pixmap, not an exception, and the background
        // is then left alone.
        if (!picture.isNull())
            m_mdiArea->setBackground(QBrush(picture));
    } catch (...) {
        // the window keeps its plain background
    }
}

void mdiERMenu::WriteLogInRow()
{
    const QString employee = CurrentUser().EmployeeCode();
    foundation::WriteStationLog(
        employee, foundation::remarks::LogIn(foundation::ProgramVersion()), employee, foundation::G().StationID);
}

void mdiERMenu::ShowUserAndServer()
{
    const components::clsCurrentuser& user = CurrentUser();
    const auto& p = foundation::Parameters();
    const QString label = ServerLabel(p.HideServerIP(), user.ServerName(), p.LiveServer(), p.TestServer());
    m_panels[1]->setText(user.Initial());
    m_panels[2]->setText(user.EmployeeName());
    m_panels[7]->setText(ServerPanelText(QString::fromLatin1(ServerPanelDesignText), label));
}

void mdiERMenu::TuneConnection()
{
    // Record sets are always read to the client here, and the connection has no time-out of
    // its own to set; what is left is the server date for the date panel.
    foundation::GetServerDate();
    // The tool tip reads the date from G().ServerDateTime, not from a result of the call above, so
    // that call has to come first.
    m_panels[6]->setToolTip(QLocale::system().toString(foundation::G().ServerDateTime.date(), QLocale::LongFormat));
}

// Applies the steps in the order given, so for the same entry and property the later step wins.
// Control calls and timer steps name no menu entry and are dealt with first; the kinds in the
// switch need an entry.
void mdiERMenu::ApplyTailoring(const std::vector<TailorStep>& steps)
{
    for (const TailorStep& step : steps) {
        if (step.kind == TailorStep::ControlCall) {
            // Any target other than lblCS_Visibility runs the OPDCom check, so a new control call
            // needs a branch of its own here.
            if (step.target == u"lblCS_Visibility")
                ctrToolBar011->lblCS_Visibility(step.flag);
            else
                ctrToolBar011->tmrCheck_OPDCom_Timer();
            continue;
        }
        if (step.kind == TailorStep::StartTimer || step.kind == TailorStep::StopTimer) {
            // Looks among the window's direct children by object name; a timer that belongs to a
            // child object is not found, and the step is passed over.
            if (auto* timer = findChild<QTimer*>(step.target, Qt::FindDirectChildrenOnly))
                step.kind == TailorStep::StartTimer ? timer->start() : timer->stop();
            continue;
        }
        if (step.kind == TailorStep::RunTimer) {
            m_polls->RunPoll(step.target); // the poll shows its own error box and start-up goes on
            continue;
        }
        QAction* entry = Entry(step.target);
        // A step for an entry this window does not have is skipped without a message.
        if (!entry)
            continue;
        switch (step.kind) {
        case TailorStep::Visible:
            entry->setVisible(step.flag);
            break;
        case TailorStep::Enabled:
            // Goes through SetEntryEnabled, not straight to the action, so that its rule for
            // entries without a window holds for tailoring too.
            SetEntryEnabled(step.target, step.flag);
            break;
        case TailorStep::Caption:
            entry->setText(step.text);
            break;
        case TailorStep::ToolTip:
            entry->setToolTip(step.text);
            break;
        default:
            break;
        }
    }
}

// Fills the slots of Siblings() in the order SiblingCreationOrder gives, which depends on two
// hospital settings. One failure throws out of the loop, leaving the later slots unfilled.
void mdiERMenu::CreateSiblingComponents()
{
    SiblingReferences& refs = Siblings();
    const auto& p = foundation::Parameters();
    for (const SiblingToCreate& sibling :
         SiblingCreationOrder(foundation::G().HospitalDrugListByGeneric, p.EnableCytologyButton())) {
        refs.*sibling.slot = CreateSiblingObject(sibling.progId, foundation::G().HospitalMTSServerName);
        // Passes on a plain pointer while the slot keeps ownership; a component of another type is
        // passed on as null.
        if (sibling.slot == &SiblingReferences::PatientSearch)
            components::SetPatientSearch(dynamic_cast<components::clsPatientSearch*>(refs.PatientSearch.get()));
        // The ICD search gets its connection at this point of the loop, so it must come before
        // NurseConfinement in the creation order. With its slot still empty the cast gives null
        // and the connection is not set.
        if (sibling.slot == &SiblingReferences::NurseConfinement) {
            if (auto* icd = dynamic_cast<ActiveConnectionUser*>(refs.ICDSearch.get()))
                icd->SetActiveConnection(CurrentUser().SQLConnection());
        }
    }
    // Points into the current user's classes instead of creating a component, so it is valid no
    // longer than that user.
    if (p.ShowCF4())
        refs.CF4Entry = &CurrentUser().CorvantaClasses().clsCF4();
}

void mdiERMenu::SetUpCodeSearch()
{
    auto* codeSearch = dynamic_cast<components::CodeSearchComponent*>(Siblings().CodeSearch.get());
    if (!codeSearch)
        return;
    codeSearch->SetMTS_Server(foundation::G().HospitalMTSServerName);
    codeSearch->SetSearchMode(true);
    codeSearch->Initialize_Classes();
    codeSearch->SetConnection(CurrentUser().SQLConnection());
    codeSearch->SetCompanyName(foundation::G().HospitalCompanyName);
    // Published last, so that whoever picks up the shared code search finds server, mode,
    // connection and company name already set.
    components::SetCodeSearch(codeSearch);
}

// Builds the hand-over as a list of links, each answering whether its component took the
// connection, and lets RunHandOverChain run them.
void mdiERMenu::HandConnectionOver()
{
    SiblingReferences& refs = Siblings();
    // The link keeps a reference to the slot and looks inside it when run. An empty slot or a
    // component that takes no connection answers false.
    auto takes = [](const SiblingReferences::Ref& component) {
        return [&component]() {
            auto* taker = dynamic_cast<ConnectionHandOver*>(component.get());
            return taker && taker->InitConnection(CurrentUser().SQLConnection());
        };
    };
    std::vector<std::function<bool()>> chain{
        [&refs] {
            db::Connection& conn = CurrentUser().SQLConnection();
            // The concrete type is tried first because its InitConnection also takes the server
            // name; another component in this slot gets the connection alone.
            if (auto* search = dynamic_cast<components::clsPatientSearch*>(refs.PatientSearch.get()))
                return search->InitConnection(conn, foundation::G().HospitalMTSServerName);
            auto* taker = dynamic_cast<ConnectionHandOver*>(refs.PatientSearch.get());
            return taker && taker->InitConnection(conn);
        },
        takes(refs.RVSLookup),
        takes(refs.DrugLookup),
        takes(refs.DrugList),
        takes(refs.PatientRecord),
        takes(refs.IssuedMedicines),
        takes(refs.ChargeSlipList),
        // The plain list is the pick list of every charge, assessment and supply window, whatever
        // list the first one is: it always takes the connection.
        takes(refs.DrugListPlain),
        [&refs] {
            if (auto* switches = dynamic_cast<DrugListSwitches*>(refs.DrugListPlain.get()))
                switches->SetDrugsORCSR(false);
            // Answers true even when the list has no such switch, so its absence does not count as
            // a failed hand-over.
            return true;
        },
    };
    RunHandOverChain(chain);
}

// Sets the switch, despite its name, and reads nothing back. With the SearchAffiliatedOnly
// parameter off the value is dropped, so passing false then does not reach the code search either.
void mdiERMenu::GetAffiliatedOnly(bool value)
{
    try {
        if (!foundation::Parameters().SearchAffiliatedOnly())
            return;
        if (auto* codeSearch = dynamic_cast<components::CodeSearchComponent*>(Siblings().CodeSearch.get()))
            codeSearch->SetAffiliatedOnly(value);
    } catch (...) {
        // the switch is a convenience: a failure leaves the search as it was
    }
}
} // namespace shell
