#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace shell {

class mdiERMenu;

// The main window's commands by entry name (menu entries, toolbar buttons "Toolbar1_<n>" and
// "ButtonMenu_<key>", alert buttons): the right checks, what each hands the window it opens,
// and the windows themselves.
class MainCommands
{
public:
    using Command = std::function<void()>;

    explicit MainCommands(mdiERMenu& window);

    // A command under an entry's name. A menu entry of that name runs it when triggered.
    void Bind(const QString& entry, Command command);
    // The menu commands.
    void BindMenu();
    // Runs the entry's command; errors end up in the error box. False when the entry has none.
    bool Run(const QString& entry) const;
    // Every entry name that has a command.
    QStringList Names() const { return m_commands.keys(); }

    void Toolbar1_ButtonClick(const QString& key);
    void Toolbar1_ButtonMenuClick(const QString& key);

private:
    bool RightRefused(const char* rightCode, const char* refusal);

    void mnuExitNa_Click();
    void mnuPatientList_Click();
    void mnuUpdatePatient_Click();
    void mnuERPatientAdmission_Click();
    void mnuHCPTemplates_Click();
    void mnuUser_Click();
    void mnuLogs_Click();
    void mnuBuild_Click();
    void mnuMarkUp_Click();
    void mnuChargeSlip_Click();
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
    void mnuOPDMinorProc_Click();

    mdiERMenu& m_window;
    QHash<QString, Command> m_commands;
};

} // namespace shell
