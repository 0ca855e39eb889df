#pragma once

#include "shell/InstanceLock.h"
#include "shell/MainMenu.h"
#include "shell/Tailoring.h"
#include "shell/WindowContracts.h"
#include "ui/WindowRegistry.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QSize>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QMdiArea;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QToolBar;

namespace components {
class SiblingComponent;
}

namespace shell {

class AgentControl;
class AlertPolls;
class MainCommands;
class ctrToolBar01;

// The main window: loading it is the program's start-up, closing it the shut-down. Its
// commands (MainCommands) and its timers (AlertPolls) are parts of it.
class mdiERMenu : public QMainWindow, public IMainWindowEntries, public IModelessWindows
{
    Q_OBJECT

public:
    enum class LoadResult
    {
        Running,    // start-up finished: show the window and run
        Unloaded,   // start-up unloaded the window (shut-down has run): end the program
        EndedAtOnce // a sibling component could not be created: end now, without shut-down
    };

    explicit mdiERMenu(QWidget* parent = nullptr);
    ~mdiERMenu() override;

    // The program's main window while one exists.
    static mdiERMenu* Instance();

    LoadResult Load();
    // Shows the window after a start-up that answered Running: maximised over the screen's work
    // area on a screen at least the design size, so that the whole toolbar is in sight at once.
    void ShowOnScreen();

    // The window's size as designed.
    static constexpr QSize DesignSize{1024, 768};

    // Creates a sibling component by its name. When it cannot be created: "Cannot create
    // object ..." and the program ends at once (during start-up Load answers EndedAtOnce).
    std::unique_ptr<components::SiblingComponent> CreateSiblingObject(const QString& progId,
                                                                      const QString& serverName = QString());
    void GetAffiliatedOnly(bool value);

    MainCommands& Commands() const { return *m_commands; }
    AlertPolls& Polls() const { return *m_polls; }

    // Menu entries and toolbar buttons by name (objectName).
    QAction* Entry(const QString& name) const;
    QAction* MenuEntry(const QString& name) const { return m_menu.Entry(name); }
    QMenu* InquiryMenu() const;
    QMenu* ReportsMenu() const;
    QAction* ToolbarButton(const QString& key) const;
    AgentControl& Agent1() const { return *m_agent; }
    ctrToolBar01& ToolbarControl() const { return *ctrToolBar011; }
    // Every menu entry, toolbar button and alert button name.
    QStringList EntryNames() const;

    // The entries as the program switches them. An entry whose window is not in this program
    // stays off with "Not available in this version", whatever is asked.
    void SetEntryEnabled(const QString& name, bool on) override;
    void SetEntryVisible(const QString& name, bool on) override;
    bool IsEntryVisible(const QString& name) const override;
    void SetEntryText(const QString& name, const QString& text) override;
    void PopUpInquiryMenu(const QPoint& globalPos) override;
    void AddChildWindow(QWidget* window) override;
    void HideProgress() override;

    // A command as a click on its entry (or toolbar button "Toolbar1_<n>") runs it, whatever
    // state the entry is in. Errors end up in the error box.
    void RunCommand(const QString& entry);

    // The patient list: shown (opened first when none is open).
    void ShowPatientList();
    QWidget* PatientList() const;
    // A row of the open patient list; nullopt without a list or such a row.
    std::optional<PatientListEntry> ListEntry(PatientListRow which) const;

    // Windows of later folders, through the window registry (or `make`). `prepare` hands the
    // window its inputs before it is shown. A modal window is a QDialog; it is deleted after it
    // closes. A modeless window is one of its name: a second call brings it forward.
    bool ShowWindowModal(const QString& name,
                         const std::function<void(QWidget&)>& prepare = {},
                         const std::function<void(QWidget&)>& after = {});
    QWidget* ShowWindowModeless(const QString& name,
                                const std::function<void(QWidget&)>& prepare = {},
                                const ui::WindowFactory& make = {});
    void CloseModeless(const QString& name) override;
    QWidget* OpenModeless(const QString& name, const std::function<void(QWidget&)>& prepare) override
    {
        return ShowWindowModeless(name, prepare);
    }
    void ShowChild(QWidget* window);
    // The keys back to the control of the window in front after a command (see the .cpp).
    void KeysBackToChild();

    // The X-ray, ultrasound and CT inquiry of the current patient, each with its department and
    // caption. No menu entry, button or key of the program runs them.
    void OpenXrayInquiry();
    void OpenUltrasoundInquiry();
    void OpenCTInquiry();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct SiblingCreationFailed
    {
    };

    // Building
    void BuildToolbar();
    void ConnectToolbarControl();
    void BuildStatusBar();
    void ApplyAvailability();

    // Start-up steps
    void CreateCurrentUser();
    bool LoadAssistantCharacter();
    void LoadMainPicture();
    void WriteLogInRow();
    void ShowUserAndServer();
    void TuneConnection();
    void ApplyTailoring(const std::vector<TailorStep>& steps);
    void CreateSiblingComponents();
    void SetUpCodeSearch();
    void HandConnectionOver();
    LoadResult UnloadDuringStartup();

    // Shut-down
    void Unload();

    QMdiArea* m_mdiArea;
    MenuTree m_menu;
    QToolBar* Toolbar1;
    QPushButton* cmdPanicLab;
    QPushButton* cmdCommunication;
    QPushButton* cmdLBAbnormal;
    QLineEdit* txtPanic;
    QProgressBar* ProgressBar1;
    ctrToolBar01* ctrToolBar011;
    QStatusBar* StbEr;
    std::array<QLabel*, 8> m_panels{};
    AgentControl* m_agent;
    std::unique_ptr<MainCommands> m_commands;
    AlertPolls* m_polls; // a child of the window

    QHash<QString, QPointer<QWidget>> m_modeless; // open modeless windows by name
    InstanceLock m_instanceLock;
    bool m_loading = false;
    bool m_unloaded = false;
};

} // namespace shell
