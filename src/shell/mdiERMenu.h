#pragma once

#include "shell/InstanceLock.h"
#include "shell/MainMenu.h"
#include "shell/PollErrors.h"
#include "shell/Tailoring.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QMdiArea;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTimer;
class QToolBar;

namespace components {
class SiblingComponent;
}

namespace shell {

class AgentControl;
class ctrToolBar01;

// The main window: loading it is the program's start-up, closing it the shut-down.
class mdiERMenu : public QMainWindow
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

    // Creates a sibling component by its name. When it cannot be created: "Cannot create
    // object ..." and the program ends at once (during start-up Load answers EndedAtOnce).
    std::unique_ptr<components::SiblingComponent> CreateSiblingObject(const QString& progId,
                                                                      const QString& serverName = QString());
    void GetAffiliatedOnly(bool value);

    // Called by the toolbar alert control.
    void cmdDcrInstructions_Click();
    void lblCS_Click(int index);

    // Menu entries and toolbar buttons by name (objectName), for the windows that switch them.
    QAction* Entry(const QString& name) const;
    QMenu* InquiryMenu() const;
    QMenu* ReportsMenu() const;
    QAction* ToolbarButton(const QString& key) const;
    AgentControl& Agent1() const { return *m_agent; }
    ctrToolBar01& ToolbarControl() const { return *ctrToolBar011; }
    qint16 BlinkPhase() const { return m_blinkPhase; }
    qint32 DischargeDueTicks() const { return m_dischargeDueTicks; }

    // A command as a click on its entry (or toolbar key "Toolbar1:<key>") runs it, whatever
    // state the entry is in. Errors end up in the error box.
    void RunCommand(const QString& entry);

    // The patient list: shown (opened first when none is open).
    void ShowPatientList();
    QWidget* PatientList() const;

    // The start timer and the timers' polls, also run as procedures.
    void Timer1_Timer();
    void TimerDischargeNotice_Timer();
    void tmrDCRInstructions_Timer();
    void tmrPlayPanicValue_Timer();
    void tmrTotalCurrent_Timer();
    void tmrLBAbnormal_Timer();
    void tmrComm_Timer();
    void tmrButton_Timer();
    void tmrMerlin_Timer();
    void tmrNotice_Timer();

    // Calls into the toolbar alert control.
    void ToolbarControl_lblCS_Visibility(bool visible);
    void ToolbarControl_tmrCheck_OPDCom_Timer();

    // The discharge-notice list (menu, or a double-click on the assistant character) and the
    // panic-value box.
    void mnuListDischargeNotice_Click();
    void txtPanic_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct SiblingCreationFailed
    {
    };

    // Building
    void BuildToolbar();
    void BuildStatusBar();
    void BuildTimers();
    void BuildAlerts();
    void AnnounceDischargeNotice();
    void PutCharacterAway();
    void BindCommands();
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

    // Commands (MenuCommands.cpp)
    using Command = std::function<void()>;
    void Bind(const char* entry, Command command);
    void mnuExitNa_Click();
    void mnuPatientList_Click();
    void mnuUpdatePatient_Click();
    void mnuERPatientAdmission_Click();
    void mnuHCPTemplates_Click();
    void mnuUser_Click();
    void mnuLogs_Click();
    void mnuBuild_Click();
    void mnuMarkUp_Click();
    void mnuRFID_Click();
    void mnuResult_Click();
    void mnuRevoke_Click();
    void mnuClinOperation_Click();
    void mnuRecvbles_Click();
    void mnuAssess_Click();
    void mnuAnatomical_Click();
    void mnuCensusByShift_Click();
    void mnuCSFTemplate_Click();
    void mnuVarMenu_Click();
    void mnuPHCSonHand_Click();
    void mnuReprintLab_Click();
    void mnuAdjustmentSlip_Click();
    void mnuMedCertificate_Click();
    void mnuORSchedule_Click();
    void mnuInfo_Click();
    void mnuCF4_Click();
    void mnuTagOR_Click();
    void mnuEdit_Click();
    void mnuFluidIO_Click();
    void mnuPatientProblem_Click();
    void mnuConsentSpecialTreatment_Click();
    void cmdPanicLab_Click();
    void cmdCommunication_Click();
    void Toolbar1_ButtonClick(const QString& key);
    void Toolbar1_ButtonMenuClick(const QString& key);

    // Windows of later folders, through the window registry. `prepare` hands the window its
    // inputs before it is shown. A modal window is a QDialog; it is deleted after it closes.
    bool ShowWindowModal(const QString& name,
                         const std::function<void(QWidget&)>& prepare = {},
                         const std::function<void(QWidget&)>& after = {});
    QWidget* ShowWindowModeless(const QString& name, const std::function<void(QWidget&)>& prepare = {});
    void CloseModeless(const QString& name);
    void ShowChild(QWidget* window);
    // Column 1 to 4 of a row of the patient list; the current row when `row` is 0.
    QString PatientListCell(int row, int column) const;
    bool RightRefused(const char* rightCode, const char* refusal);

    QMdiArea* m_mdiArea;
    MenuTree m_menu;
    QToolBar* Toolbar1;
    QPushButton* cmdPanicLab;
    QPushButton* cmdCommunication;
    QLineEdit* txtPanic;
    QProgressBar* ProgressBar1;
    ctrToolBar01* ctrToolBar011;
    QStatusBar* StbEr;
    std::array<QLabel*, 8> m_panels{};
    AgentControl* m_agent;

    QTimer* Timer1;
    QTimer* TimerDischargeNotice;
    QTimer* tmrDCRInstructions;
    QTimer* tmrPlayPanicValue;
    QTimer* tmrTotalCurrent;
    QTimer* tmrLBAbnormal;
    QTimer* tmrComm;
    QTimer* tmrButton;
    QTimer* tmrMerlin;
    QTimer* tmrNotice;

    qint16 m_blinkPhase = 0;
    qint32 m_dischargeDueTicks = 0;
    PollErrors m_pollErrors;

    QHash<QString, Command> m_commands;
    QHash<QString, Command> m_polls;              // timer polls by timer name
    QHash<QString, QPointer<QWidget>> m_modeless; // open modeless windows by name
    InstanceLock m_instanceLock;
    bool m_loading = false;
    bool m_unloaded = false;
};

} // namespace shell
