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
#include "ui/WorkArea.h"

#include <QAction>
#include <QApplication>
#include <QChildEvent>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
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

namespace shell {

namespace {

mdiERMenu* g_instance = nullptr;

// Runs a shut-down step; a failing step does not stop the ones after it.
template <typename Step>
void Ignoring(Step step)
{
    try {
        step();
    } catch (...) {
    }
}

// The windows the main window opened and that go with their closing (its children in the work
// area, its modeless windows of their own), taken down at once: no close question is asked and
// nothing a window does as it closes runs. A modal window is left to its own loop.
void TakeDownOpenWindows(QWidget& main, QMdiArea& area)
{
    QList<QPointer<QWidget>> windows;
    for (QMdiSubWindow* sub : area.subWindowList())
        windows << sub;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top == &main || top->isModal() || top == QApplication::activeModalWidget())
            continue;
        for (QWidget* owner = top->parentWidget(); owner; owner = owner->parentWidget()) {
            if (owner == &main) {
                windows << top;
                break;
            }
        }
    }
    for (const QPointer<QWidget>& w : std::as_const(windows)) {
        if (w && w->testAttribute(Qt::WA_DeleteOnClose))
            Ignoring([&w] { delete w.data(); });
    }
}

// A child larger than the main window's work area is cut to it, so that its own buttons stay
// within reach.
void FitChild(QMdiSubWindow* sub, const QSize& area)
{
    if (area.isValid() && !area.isEmpty())
        sub->resize(sub->size().boundedTo(area));
}

// A child's frame that takes the focus itself (as X11 gives it when the main window is active again
// after a window over it closed) hands it on to the child's own control, which the keys are for:
// the one that last had it, else the first the Tab key reaches.
void KeysToChildControl(QMdiSubWindow* sub)
{
    QWidget* child = sub->widget();
    if (!child)
        return;
    QWidget* target = child->focusWidget();
    if (!target || !target->isVisible() || !target->isEnabled() || target->focusPolicy() == Qt::NoFocus) {
        target = nullptr;
        for (QWidget* w = child->nextInFocusChain(); w && w != child; w = w->nextInFocusChain()) {
            if (child->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                target = w;
                break;
            }
        }
    }
    (target ? target : child)->setFocus(Qt::OtherFocusReason);
}

void PassFrameFocus(QMdiSubWindow* sub)
{
    if (sub->widget() && sub->hasFocus())
        KeysToChildControl(sub);
}

// Keeps the main window's title: its caption, and in brackets the caption of the child in front
// while a child fills the work area (maximised, as the patient list is). A child opened over the
// maximised list keeps its own size, so the MDI area's own renaming, which names the maximised
// child only, would name the list behind it; it can also leave a closed child's name behind. This
// puts the title right after every such change.
class TitleKeeper : public QObject
{
public:
    TitleKeeper(QWidget* window, QMdiArea* area)
        : QObject(area)
        , m_window(window)
        , m_area(area)
    {
        QObject::connect(area, &QMdiArea::subWindowActivated, this, [this] { Schedule(); });
        // The maximised child renames the main window on changes of its own (a child over it
        // closing, its activation changing), after the title here was put right.
        QObject::connect(window, &QWidget::windowTitleChanged, this, [this] { Schedule(); });
        area->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The maximised child answers every change of the main window's title by appending its
        // own name; the title set here already names the child in front.
        if (watched == m_window)
            return m_setting && event->type() == QEvent::WindowTitleChange;
        switch (event->type()) {
        case QEvent::ChildAdded:
            if (watched == m_area->viewport()) {
                if (auto* sub = qobject_cast<QMdiSubWindow*>(static_cast<QChildEvent*>(event)->child()))
                    sub->installEventFilter(this);
            }
            break;
        case QEvent::WindowStateChange:
        case QEvent::WindowTitleChange:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Close:
            Schedule();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // After the MDI area's own renaming, which runs while a child changes state.
    void Schedule()
    {
        if (m_pending)
            return;
        m_pending = true;
        QTimer::singleShot(0, this, [this] {
            m_pending = false;
            Update();
        });
    }

    void Update()
    {
        QString title = MainWindowCaption(foundation::ProgramVersion());
        const QMdiSubWindow* active = m_area->currentSubWindow();
        const QList<QMdiSubWindow*> children = m_area->subWindowList();
        const bool filled = std::any_of(children.cbegin(), children.cend(), [](const QMdiSubWindow* sub) {
            return sub->isMaximized() && sub->isVisible();
        });
        // A child without a title of its own adds nothing (no empty " - []").
        if (filled && active && active->isVisible() && active->widget() && !active->widget()->windowTitle().isEmpty())
            title += QStringLiteral(" - [") + active->widget()->windowTitle() + u']';
        if (m_window->windowTitle() == title)
            return;
        // Installed last, this filter sees the change before the maximised child does.
        m_window->installEventFilter(this);
        m_setting = true;
        m_window->setWindowTitle(title);
        m_setting = false;
        m_window->removeEventFilter(this);
    }

    QWidget* m_window;
    QMdiArea* m_area;
    bool m_pending = false;
    bool m_setting = false;
};

} // namespace

mdiERMenu::mdiERMenu(QWidget* parent)
    : QMainWindow(parent)
    , m_mdiArea(new ui::WorkArea(this))
    , m_agent(new AgentControl(this, m_mdiArea->viewport()))
    , m_commands(std::make_unique<MainCommands>(*this))
{
    g_instance = this;
    setObjectName(QStringLiteral("mdiERMenu"));
    setWindowTitle(MainWindowCaption(foundation::ProgramVersion()));
    // The design size, within the screen's work area less a title bar: the size the window takes
    // on a screen smaller than the design (on a larger one it fills the screen, ShowOnScreen).
    QSize size = DesignSize;
    if (const QScreen* shown = screen())
        size = size.boundedTo(shown->availableGeometry().size() - QSize(0, 40));
    resize(size);
    m_mdiArea->setObjectName(QStringLiteral("MDIClient"));
    // A dialog-like child keeps its design size even when the patient list below it is maximised.
    m_mdiArea->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    // A child closing gives the front to the one in front before it (a viewer closed, its chart).
    m_mdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    setCentralWidget(m_mdiArea);
    new TitleKeeper(this, m_mdiArea);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(now); sub && sub->mdiArea() == m_mdiArea)
            QTimer::singleShot(0, sub, [sub] { PassFrameFocus(sub); });
    });

    m_menu = BuildMainMenu(menuBar());
    ui::GiveChildAccessKeysPriority(*this, *menuBar());
    for (QMenu* menu : std::as_const(m_menu.menus))
        menu->setToolTipsVisible(true);
    BuildToolbar();
    BuildStatusBar();
    m_polls = new AlertPolls(*this, {cmdPanicLab, cmdCommunication, txtPanic, ctrToolBar011, m_agent});
    ConnectToolbarControl();
    m_commands->BindMenu();
    BindReportMenuCommands(*m_commands, *this);
    ApplyAvailability();
}

mdiERMenu::~mdiERMenu()
{
    // The components that shut-down leaves are released when the program ends.
    ReleaseSiblings();
    foundation::SetChargeSlipLabel({});
    if (g_instance == this)
        g_instance = nullptr;
}

mdiERMenu* mdiERMenu::Instance()
{
    return g_instance;
}

QAction* mdiERMenu::Entry(const QString& name) const
{
    if (QAction* entry = m_menu.Entry(name))
        return entry;
    for (QAction* button : Toolbar1->findChildren<QAction*>()) {
        if (button->objectName() == name)
            return button;
    }
    return nullptr;
}

QMenu* mdiERMenu::InquiryMenu() const
{
    return m_menu.Menu(QStringLiteral("mnuInquiry"));
}

QMenu* mdiERMenu::ReportsMenu() const
{
    return m_menu.Menu(QStringLiteral("mnuReports"));
}

QAction* mdiERMenu::ToolbarButton(const QString& key) const
{
    for (QAction* button : Toolbar1->actions()) {
        if (button->data().toString() == key)
            return button;
    }
    return nullptr;
}

QStringList mdiERMenu::EntryNames() const
{
    QStringList names = m_menu.entries.keys();
    for (QAction* button : Toolbar1->findChildren<QAction*>())
        names << button->objectName();
    names << cmdPanicLab->objectName() << cmdCommunication->objectName() << txtPanic->objectName()
          << cmdLBAbnormal->objectName();
    return names;
}

// An entry whose command needs a window this program does not have yet starts greyed.
void mdiERMenu::ApplyAvailability()
{
    QList<QAction*> actions = m_menu.entries.values();
    actions += Toolbar1->findChildren<QAction*>();
    for (QAction* action : std::as_const(actions)) {
        if (IsCommandAvailable(action->objectName()))
            continue;
        action->setEnabled(false);
        action->setToolTip(QString::fromLatin1(NotAvailableText));
    }
    // An alert button stays live, so that a click on an alert that shows says why nothing opens.
    for (QPushButton* button : {cmdPanicLab, cmdCommunication, cmdLBAbnormal}) {
        if (!IsCommandAvailable(button->objectName()))
            button->setToolTip(QString::fromLatin1(NotAvailableText));
    }
}

void mdiERMenu::SetEntryEnabled(const QString& name, bool on)
{
    if (QAction* entry = Entry(name))
        entry->setEnabled(on && IsCommandAvailable(name));
}

void mdiERMenu::SetEntryVisible(const QString& name, bool on)
{
    if (QAction* entry = Entry(name))
        entry->setVisible(on);
}

bool mdiERMenu::IsEntryVisible(const QString& name) const
{
    const QAction* entry = Entry(name);
    return entry && entry->isVisible();
}

void mdiERMenu::SetEntryText(const QString& name, const QString& text)
{
    if (QAction* entry = Entry(name))
        entry->setText(text);
}

void mdiERMenu::PopUpInquiryMenu(const QPoint& globalPos)
{
    InquiryMenu()->popup(globalPos);
}

void mdiERMenu::AddChildWindow(QWidget* window)
{
    QMdiSubWindow* sub = m_mdiArea->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    FitChild(sub, m_mdiArea->viewport()->size()); // a wide chart scrolls inside its frame
    // A window larger than the area (the chart) takes the whole of it, as the list does, rather
    // than a part left beside the others.
    if (!m_mdiArea->viewport()->rect().contains(QRect(QPoint(), window->sizeHint())))
        sub->setWindowState(sub->windowState() | Qt::WindowMaximized);
}

void mdiERMenu::HideProgress()
{
    ProgressBar1->hide();
}

void mdiERMenu::RunCommand(const QString& entry)
{
    m_commands->Run(entry);
}

// After a command of the menu bar or the toolbar (and the dialogs it showed) the keys are back in
// the window in front, in the control that had them, not on the menu bar or a toolbar button;
// a command that gave them to a window of its own or to a child's control keeps it so.
void mdiERMenu::KeysBackToChild()
{
    QTimer::singleShot(0, this, [this] {
        if (!isActiveWindow())
            return;
        QWidget* focus = QApplication::focusWidget();
        if (focus && m_mdiArea->isAncestorOf(focus))
            return;
        if (QMdiSubWindow* sub = m_mdiArea->activeSubWindow())
            KeysToChildControl(sub);
    });
}

// A window over the main one closed (after its close question, whose box had the front) or a box
// of its own answered: as the main window is active again, keys left on no control of a child
// (on the main window, the work area or a child's frame) go back to the control of the child in
// front that had them. Moved there directly, the list keeps the row it stood on.
void mdiERMenu::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    QTimer::singleShot(0, this, [this] {
        if (!isActiveWindow())
            return;
        QWidget* focus = QApplication::focusWidget();
        QMdiSubWindow* sub = m_mdiArea->activeSubWindow();
        if (!sub || !sub->widget())
            return;
        const bool onNoControl = !focus || focus == this || focus == m_mdiArea || focus == m_mdiArea->viewport() ||
                                 qobject_cast<QMdiSubWindow*>(focus);
        if (onNoControl)
            KeysToChildControl(sub);
    });
}

void mdiERMenu::BuildStatusBar()
{
    StbEr = new QStatusBar(this);
    StbEr->setObjectName(QStringLiteral("StbEr"));
    setStatusBar(StbEr);
    m_panels = BuildStatusPanels(StbEr);
}

void mdiERMenu::closeEvent(QCloseEvent* event)
{
    Unload();
    event->accept();
    QCoreApplication::exit(0);
}

void mdiERMenu::Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    // The program ends at once: its windows go first, without their questions, while the
    // connection their going may still use is open.
    Ignoring([this] { TakeDownOpenWindows(*this, *m_mdiArea); });
    SiblingReferences& refs = Siblings();
    if (SG().StartupComplete) {
        for (SiblingReferences::Ref* nurse :
             {&refs.NurseResults, &refs.NurseRequests, &refs.NurseConfinement, &refs.NurseConfinementResults}) {
            Ignoring([nurse] {
                if (auto* activity = dynamic_cast<NurseActivityComponent*>(nurse->get()))
                    activity->Class_Terminate();
            });
            Ignoring([nurse] { nurse->reset(); });
        }
    }
    Ignoring([&refs] {
        components::SetPatientSearch(nullptr);
        refs.PatientSearch.reset();
    });
    Ignoring([&refs] { refs.DrugLookup.reset(); });
    Ignoring([&refs] { refs.DrugList.reset(); });
    Ignoring([&refs] { refs.DrugListPlain.reset(); });
    Ignoring([&refs] { refs.KeyPressFilter.reset(); });
    Ignoring([&refs] {
        foundation::SetSharedConnection(nullptr);
        refs.CF4Entry = nullptr; // a form of the current user's classes
        refs.CurrentUser.reset();
    });
    Ignoring([&refs] {
        components::SetCodeSearch(nullptr);
        refs.CodeSearch.reset();
    });
    Ignoring([&refs] { refs.LabResultViewer.reset(); });
    Ignoring([&refs] { refs.ICDSearch.reset(); });
    Ignoring([] { ReleaseResultClasses(); });
    Ignoring([&refs] {
        if (foundation::Parameters().EnableCytologyButton())
            refs.PathologyRequest.reset();
    });
    Ignoring([this] { m_agent->Unload(QStringLiteral("Merlin")); });
    Ignoring([] { devices::StopWave(); }); // a panic sound still playing ends with the program
    Ignoring([this] {
        m_mdiArea->closeAllSubWindows();
        foundation::UnloadAllForms(this);
    });
    m_instanceLock.Unlock();
}

void mdiERMenu::ShowPatientList()
{
    QWidget* list = PatientList();
    if (!list)
        list = ui::CreateWindow(QStringLiteral("frmSearch"), this);
    if (!list)
        return;
    ShowChild(list);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(list->parentWidget()))
        sub->showMaximized();
}

std::optional<PatientListEntry> mdiERMenu::ListEntry(PatientListRow which) const
{
    const auto* list = WindowAs<IPatientList>(PatientList());
    return list ? list->Entry(which) : std::nullopt;
}

QWidget* mdiERMenu::PatientList() const
{
    for (QMdiSubWindow* sub : m_mdiArea->subWindowList()) {
        if (sub->widget() && sub->widget()->objectName() == u"frmSearch")
            return sub->widget();
    }
    return nullptr;
}

// A window of the program: a dialog or window stands on its own, anything else goes inside.
void mdiERMenu::ShowChild(QWidget* window)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    if (!sub && !window->isWindow()) {
        sub = m_mdiArea->addSubWindow(window);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->adjustSize(); // its design size, within the main window
        FitChild(sub, m_mdiArea->viewport()->size());
    }
    if (sub) {
        sub->show();
        m_mdiArea->setActiveSubWindow(sub);
        window->show();
        // The keys go to the control the window chose, else to the window.
        QWidget* inner = window->focusWidget();
        (inner && window->isAncestorOf(inner) ? inner : window)->setFocus();
        return;
    }
    window->show();
    window->raise();
    window->activateWindow();
}

namespace {

void OpenRadiologyInquiry(mdiERMenu& window, const QString& department, const QString& caption)
{
    SG().RadiologyInquiryDept = department;
    window.ShowWindowModal(QStringLiteral("frmXray"), [&caption](QWidget& inquiry) { inquiry.setWindowTitle(caption); });
}

} // namespace

void mdiERMenu::OpenXrayInquiry()
{
    OpenRadiologyInquiry(*this, QStringLiteral("XR"), QStringLiteral("Xray Examination Inquiry"));
}

void mdiERMenu::OpenUltrasoundInquiry()
{
    OpenRadiologyInquiry(*this, QStringLiteral("US"), QStringLiteral("Ultrasound Examination Inquiry"));
}

void mdiERMenu::OpenCTInquiry()
{
    OpenRadiologyInquiry(*this, QStringLiteral("CT"), QStringLiteral("Ct-Scan Examination Inquiry"));
}

bool mdiERMenu::ShowWindowModal(const QString& name,
                                const std::function<void(QWidget&)>& prepare,
                                const std::function<void(QWidget&)>& after)
{
    std::unique_ptr<QWidget> window(ui::CreateWindow(name, this));
    if (!window)
        return false;
    if (prepare)
        prepare(*window);
    if (auto* dialog = qobject_cast<QDialog*>(window.get())) {
        ui::ShowModal(dialog);
        if (after)
            after(*window);
        return true;
    }
    // Not a dialog: shown on its own, in front of the rest of the program.
    QWidget* shown = window.release();
    shown->setAttribute(Qt::WA_DeleteOnClose);
    shown->setWindowModality(Qt::ApplicationModal);
    ShowChild(shown);
    return true;
}

QWidget* mdiERMenu::ShowWindowModeless(const QString& name,
                                       const std::function<void(QWidget&)>& prepare,
                                       const ui::WindowFactory& make)
{
    QWidget* window = m_modeless.value(name);
    const bool isNew = !window;
    if (isNew) {
        window = make ? make(this) : ui::CreateWindow(name, this);
        if (!window)
            return nullptr;
        window->setAttribute(Qt::WA_DeleteOnClose);
        m_modeless.insert(name, window);
    }
    try {
        if (prepare)
            prepare(*window);
    } catch (...) {
        if (isNew)
            delete window;
        throw;
    }
    ShowChild(window);
    return window;
}

void mdiERMenu::CloseModeless(const QString& name)
{
    QPointer<QWidget> open = m_modeless.value(name);
    if (open && !open->close())
        return; // the window stayed (the user kept its entries)
    m_modeless.remove(name);
}

} // namespace shell
