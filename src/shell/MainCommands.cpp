/*
 * Carries out the commands of the main window's menu and toolbar. BindMenu stores a handler under
 * each menu entry's name, and a triggered entry goes through Run, which shows errors and gives the
 * keys back to the child window. The handlers check rights or a sign-in where needed, take the
 * patient from the list or from foundation::Patient(), and open a window through m_window, often
 * with a callback that hands it the patient. The toolbar methods are separate entry points that do
 * not pass through Run, except for the "Audit" key.
 */
#include "shell/MainCommands.h"

#include "components/CodeSearch.h"
#include "components/PatientSearch.h"
#include "components/clsCurrentuser.h"
#include "db/Connection.h"
#include "foundation/CheckUserRight.h"
#include "foundation/CurrentPatient.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/PatientChecks.h"
#include "foundation/PatientLookups.h"
#include "foundation/clsParameters.h"
#include "foundation/frmBuildFile.h"
#include "foundation/frmProperties.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "foundation/frmUserLogs.h"
#include "foundation/frmUserRights.h"
#include "shell/CommandAvailability.h"
#include "shell/ReportCommands.h"
#include "shell/ShellGlobals.h"
#include "shell/WindowContracts.h"
#include "shell/frmInfo.h"
#include "shell/mdiERMenu.h"
#include "shell/reports/frmCensusbyShift.h"
#include "shell/reports/frmOtherReports.h"
#include "shell/reports/frmStockMonitoring.h"
#include "ui/MsgBox.h"

#include <QAction>
#include <QCursor>
#include <QDir>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>

namespace shell {

namespace {

const QString Notification = QStringLiteral("Notification");

// Hands `value` to the window when it offers the contract.
template <typename Contract, typename Hand>
void HandTo(QWidget& window, Hand hand)
{
    if (auto* contract = WindowAs<Contract>(&window))
        hand(*contract);
}

// A window that does not offer IPatientWindowInput is left as it is; it still opens, but without
// being given a patient.
void HandPatient(QWidget& window, const PatientRef& patient)
{
    HandTo<IPatientWindowInput>(window, [&patient](IPatientWindowInput& input) { input.SetPatient(patient); });
}

} // namespace

MainCommands::MainCommands(mdiERMenu& window)
    : m_window(window)
{
}

// Stores the command even when the window has no menu entry of that name, so Run can still start
// it by name. The connection holds the name and not the command, which is looked up at each click.
// Bind an entry only once: a second call replaces the command but adds another connection, and one
// click would then run it twice.
void MainCommands::Bind(const QString& entry, Command command)
{
    m_commands.insert(entry, std::move(command));
    if (QAction* action = m_window.MenuEntry(entry))
        QObject::connect(action, &QAction::triggered, &m_window, [this, entry] { Run(entry); });
}

void MainCommands::BindMenu()
{
    // Two entries may share one handler: mnuResult and mnuResultDischarge both lead to
    // mnuResult_Click, and mnuReprintLab and mnuReprintLab2 to mnuReprintLab_Click. A name here
    // must equal the menu entry's name, or the click is never connected.
    const std::pair<const char*, void (MainCommands::*)()> commands[] = {
        {"mnuPatientList", &MainCommands::mnuPatientList_Click},
        {"mnuUpdatePatient", &MainCommands::mnuUpdatePatient_Click},
        {"mnuERPatientAdmission", &MainCommands::mnuERPatientAdmission_Click},
        {"mnuHCPTemplates", &MainCommands::mnuHCPTemplates_Click},
        {"mnuUser", &MainCommands::mnuUser_Click},
        {"mnuLogs", &MainCommands::mnuLogs_Click},
        {"mnuBuild", &MainCommands::mnuBuild_Click},
        {"mnuMarkUp", &MainCommands::mnuMarkUp_Click},
        {"mnuChargeSlip", &MainCommands::mnuChargeSlip_Click},
        {"mnuRFID", &MainCommands::mnuRFID_Click},
        {"mnuExitNa", &MainCommands::mnuExitNa_Click},
        {"mnuResult", &MainCommands::mnuResult_Click},
        {"mnuResultDischarge", &MainCommands::mnuResult_Click},
        {"mnuRevoke", &MainCommands::mnuRevoke_Click},
        {"mnuClinOperation", &MainCommands::mnuClinOperation_Click},
        {"mnuRecvbles", &MainCommands::mnuRecvbles_Click},
        {"mnuAssess", &MainCommands::mnuAssess_Click},
        {"mnuAnatomical", &MainCommands::mnuAnatomical_Click},
        {"mnuCensusByShift", &MainCommands::mnuCensusByShift_Click},
        {"mnuCSFTemplate", &MainCommands::mnuCSFTemplate_Click},
        {"mnuVarMenu", &MainCommands::mnuVarMenu_Click},
        {"mnuPHCSonHand", &MainCommands::mnuPHCSonHand_Click},
        {"mnuReprintLab", &MainCommands::mnuReprintLab_Click},
        {"mnuReprintLab2", &MainCommands::mnuReprintLab_Click},
        {"mnuAdjustmentSlip", &MainCommands::mnuAdjustmentSlip_Click},
        {"mnuMedCertificate", &MainCommands::mnuMedCertificate_Click},
        {"mnuORSchedule", &MainCommands::mnuORSchedule_Click},
        {"mnuInfo", &MainCommands::mnuInfo_Click},
        {"mnuCF4", &MainCommands::mnuCF4_Click},
        {"mnuTagOR", &MainCommands::mnuTagOR_Click},
        {"mnuEdit", &MainCommands::mnuEdit_Click},
        {"mnuFluidIO", &MainCommands::mnuFluidIO_Click},
        {"mnuPatientProblem", &MainCommands::mnuPatientProblem_Click},
        {"mnuConsentSpecialTreatment", &MainCommands::mnuConsentSpecialTreatment_Click},
        {"mnuOPDMinorProc", &MainCommands::mnuOPDMinorProc_Click},
    };
    // The handler pointer is copied into the lambda, because the array is gone once this method
    // returns while the stored command lives on.
    for (const auto& [entry, handler] : commands)
        Bind(QString::fromLatin1(entry), [this, handler = handler] { (this->*handler)(); });
    BindReportCommands(*this);
}

// The result tells whether a command is bound to the entry, not whether it succeeded: a command
// that throws has its error shown and still gives true.
bool MainCommands::Run(const QString& entry) const
{
    // The command is copied out of the table, so it stays valid while it runs even if the table
    // changes. An unknown entry gives an empty command, which must not be called.
    const Command command = m_commands.value(entry);
    if (!command)
        return false;
    // Handlers can let database and window errors pass up to here. Qt does not support exceptions
    // leaving a slot, so they have to end in this method.
    try {
        command();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
    // Reached after success and after a shown error alike, so the keyboard focus is handled the
    // same way in both cases.
    m_window.KeysBackToChild();
    return true;
}

// True means refused, with the message already shown, so callers simply return. The right is
// checked without naming a user, unlike in mnuChargeSlip_Click.
bool MainCommands::RightRefused(const char* rightCode, const char* refusal)
{
    if (foundation::CheckUserRight(QString::fromLatin1(rightCode)))
        return false;
    ui::MsgBox(QString::fromLatin1(refusal), ui::vbInformation, Notification);
    return true;
}

// File

void MainCommands::mnuPatientList_Click()
{
    m_window.ShowPatientList();
}

void MainCommands::mnuUpdatePatient_Click()
{
    m_window.ShowWindowModal(QStringLiteral("frmPatientIndex"));
}

void MainCommands::mnuERPatientAdmission_Click()
{
    m_window.ShowWindowModal(QStringLiteral("frmListERAdmission"));
}

void MainCommands::mnuHCPTemplates_Click()
{
    if (RightRefused("31", "Sorry, you don't have access right to this function."))
        return;
    m_window.ShowWindowModal(QStringLiteral("frmHCPTemplate"));
}

void MainCommands::mnuUser_Click()
{
    if (!CurrentUser().CheckUserSettings()) {
        ui::MsgBox(QStringLiteral("Invalid password."), ui::vbCritical, QStringLiteral("Warning"));
        return;
    }
    // The dialog lives on the stack and is destroyed when the handler returns, so ShowModal has to
    // block until it is closed. The other handlers that call ui::ShowModal rely on the same thing.
    foundation::frmUserRights rights(&m_window);
    ui::ShowModal(&rights);
}

void MainCommands::mnuLogs_Click()
{
    if (RightRefused("32", "Sorry, you don't have access right to this function."))
        return;
    foundation::frmUserLogs logs(&m_window);
    ui::ShowModal(&logs);
}

void MainCommands::mnuBuild_Click()
{
    // The cast gives null when the sibling is absent or of another class, and that null is passed
    // on to ShowBuildFile.
    foundation::ShowBuildFile(dynamic_cast<components::clsCodeSearch*>(Siblings().CodeSearch.get()), &m_window);
}

void MainCommands::mnuMarkUp_Click()
{
    m_window.ShowWindowModal(QStringLiteral("frmMarkupSettings"));
}

// The next charge-slip number, for a user who signs in and holds right 26.
void MainCommands::mnuChargeSlip_Click()
{
    const QString userId = foundation::SignInForCommand(&m_window).trimmed();
    // An empty id ends the command without a message.
    if (userId.isEmpty())
        return;
    // The right is checked for the person who has just signed in, who need not be the user the
    // program is running for.
    if (!foundation::CheckUserRight(QStringLiteral("26"), userId)) {
        ui::MsgBox(QStringLiteral("Sorry, you don't have access right for Charge Slip Setting."),
                   ui::vbInformation,
                   Notification);
        return;
    }
    m_window.ShowWindowModal(QStringLiteral("frmChargeSlipVerification"));
}

void MainCommands::mnuRFID_Click()
{
    foundation::frmProperties properties(&m_window);
    ui::ShowModal(&properties);
}

void MainCommands::mnuExitNa_Click()
{
    m_window.close();
}

// Menu bar

void MainCommands::mnuResult_Click()
{
    if (RightRefused("15", "Sorry, you don't have access right for ER Result Entry."))
        return;
    m_window.ShowWindowModal(QStringLiteral("frmUpdateERRecord"));
}

void MainCommands::mnuRevoke_Click()
{
    // An empty sign-in only skips the window; the refresh below runs either way.
    if (!foundation::SupervisorSignIn(&m_window, QStringLiteral("Please sign-in to revoke discharge record.")).isEmpty())
        m_window.ShowWindowModal(QStringLiteral("frmRevokeDischarge"));
    // The visit may have changed: the patient search reads it again.
    const QString idNum = foundation::Patient().IdNum();
    // The visit number is read after the window has closed, so the refresh follows the patient who
    // is current by then. With no visit or no patient search there is nothing to refresh.
    if (idNum.trimmed().isEmpty() || !components::HasPatientSearch())
        return;
    components::clsPatientSearch& search = components::PatientSearch();
    // Outpatient visits and admissions are held in different classes of the search. Each one is
    // refreshed only when the visit could be opened or validated first.
    if (foundation::IsOutPatientVisit(idNum)) {
        if (search.PatientClass().clsOutPatient().OpenOutPatient(idNum))
            search.PatientClass().clsOutPatient().Refresh();
    } else if (search.ValidateAdmission(idNum)) {
        search.PatientClass().clsAdmission().Refresh();
    }
}

void MainCommands::mnuClinOperation_Click()
{
    if (RightRefused("25", "Sorry, you don't have access right on Clinical Operation."))
        return;
    // The chosen row is read before the window opens. When there is none, the window still opens,
    // but without a patient.
    const std::optional<PatientListEntry> chosen = m_window.ListEntry(PatientListRow::Chosen);
    m_window.ShowWindowModal(QStringLiteral("frmPatientIndexOR"), [&chosen](QWidget& window) {
        if (!chosen)
            return;
        HandTo<IPatientIndexWindow>(window, [&chosen](IPatientIndexWindow& index) {
            // The patient goes in before the validation call, which would otherwise run without
            // the chosen patient's numbers.
            index.SetPatient(chosen->Ref());
            index.txtHospNum_Validate(true);
        });
    });
}

void MainCommands::mnuRecvbles_Click()
{
    if (RightRefused("13", "Sorry, you don't have access right for Receivable Entry."))
        return;
    // These menu changes are made before the window opens, and this method does not undo them.
    for (const char* name : {"mnuInfo", "mnuLedger", "mnuRS"})
        m_window.SetEntryEnabled(QString::fromLatin1(name), false);
    m_window.SetEntryVisible(QStringLiteral("mnuReprintLab"), false);
    m_window.ShowWindowModeless(QStringLiteral("frmRecievable"));
}

void MainCommands::mnuAssess_Click()
{
    if (RightRefused("9", "Sorry, you don't have access right for Assessment Entry."))
        return;
    m_window.ShowWindowModeless(QStringLiteral("frmAssessmentEntry"), [](QWidget& window) {
        // The departments are read inside the callback, so the procedure runs only when there is a
        // window to fill. Without any rows the window gets an empty list.
        QList<ChargingDepartment> departments;
        db::Recordset rs = foundation::Db().callProc(QStringLiteral("PATIENT_DATA..sp_ER_ChargingCodes"));
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            departments.append({rs.Text(QStringLiteral("RevenueID")), rs.Text(QStringLiteral("ItemName"))});
        HandTo<IAssessmentEntryWindow>(window, [&departments](IAssessmentEntryWindow& entry) {
            entry.ShowDepartments(departments, foundation::G().StationID);
        });
        window.setWindowTitle(QStringLiteral("CASH ASSESSMENT ENTRY"));
    });
}

// Reports

void MainCommands::mnuAnatomical_Click()
{
    // The current patient serves as the channel between the two windows: it is emptied, the first
    // window may fill it, and the second opens for whoever is found there. It is emptied again at
    // the end, so a patient selected before this command is no longer current afterwards.
    auto& patient = foundation::Patient();
    patient.Clear();
    try {
        m_window.ShowWindowModal(QStringLiteral("frmRegisteredERPatient"));
        // Either number is enough to count as a pick; when both are empty, nothing was picked and
        // the diagram is not opened.
        if (!patient.HospNum().isEmpty() || !patient.IdNum().isEmpty()) {
            // A copy, so the diagram keeps its patient even if the current patient changes while
            // it is open.
            const PatientRef picked = patient.Ref();
            m_window.ShowWindowModal(QStringLiteral("frmAnatomicalDiagram"), [&picked](QWidget& window) {
                const QString sex = foundation::GetPatientSex(picked.hospNum);
                HandTo<IAnatomicalDiagramWindow>(window, [&picked, &sex](IAnatomicalDiagramWindow& diagram) {
                    diagram.ShowDiagramOf(picked, sex);
                });
                window.setWindowTitle(QStringLiteral("Trauma Diagram - ") + foundation::GetPatientName(picked.hospNum));
            });
        }
    } catch (...) {
        // Clears the patient on failure too, then rethrows so that Run can show the error.
        patient.Clear();
        throw;
    }
    patient.Clear();
}

void MainCommands::mnuCensusByShift_Click()
{
    frmCensusbyShift census(&m_window);
    ui::ShowModal(&census);
}

void MainCommands::mnuCSFTemplate_Click()
{
    m_window.ShowWindowModal(QStringLiteral("frmCSFDoctors"), [](QWidget& window) {
        HandTo<ICSFDoctorsWindow>(window, [](ICSFDoctorsWindow& doctors) { doctors.SetMode(1); });
    });
}

void MainCommands::mnuVarMenu_Click()
{
    // One window: a second click brings the open one to the front.
    m_window.ShowWindowModeless(
        QStringLiteral("frmOtherReports"), {}, [](QWidget* parent) -> QWidget* { return new frmOtherReports(parent); });
}

void MainCommands::mnuPHCSonHand_Click()
{
    frmStockMonitoring stocks(&m_window);
    ui::ShowModal(&stocks);
}

void MainCommands::mnuReprintLab_Click()
{
    const auto& patient = foundation::Patient();
    // Both numbers are needed here, whereas mnuAnatomical_Click accepts either one.
    if (patient.IdNum().isEmpty() || patient.HospNum().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select patient."), ui::vbInformation, Notification);
        return;
    }
    const PatientRef ref = patient.Ref();
    m_window.ShowWindowModal(QStringLiteral("frmReprintLabForm"),
                             [&ref](QWidget& window) { HandPatient(window, ref); });
}

// Inquiry

void MainCommands::mnuAdjustmentSlip_Click()
{
    // The patient comes from the row under the list's cursor, not from the current patient.
    // Without such a row, a default entry is used and the window opens with an empty reference.
    const PatientRef ref = m_window.ListEntry(PatientListRow::Cursor).value_or(PatientListEntry()).Ref();
    m_window.ShowWindowModal(QStringLiteral("frmAdjustmentSlip"), [&ref](QWidget& window) { HandPatient(window, ref); });
}

void MainCommands::mnuMedCertificate_Click()
{
    const PatientRef ref = foundation::Patient().Ref();
    m_window.ShowWindowModal(QStringLiteral("frmMedCert"), [&ref](QWidget& window) { HandPatient(window, ref); });
}

void MainCommands::mnuORSchedule_Click()
{
    const auto& patient = foundation::Patient();
    if (patient.IdNum().isEmpty() || patient.HospNum().isEmpty())
        return;
    const PatientRef ref = m_window.ListEntry(PatientListRow::Cursor).value_or(PatientListEntry()).Ref();
    QWidget* window =
        m_window.ShowWindowModeless(QStringLiteral("frmScheduler"), [&ref](QWidget& w) { HandPatient(w, ref); });
    // It opens maximized inside the main window.
    if (auto* frame = window ? qobject_cast<QMdiSubWindow*>(window->parentWidget()) : nullptr)
        frame->showMaximized();
}

void MainCommands::mnuInfo_Click()
{
    const PatientListEntry current = m_window.ListEntry(PatientListRow::Current).value_or(PatientListEntry());
    // The list window may not be there, in which case the information is read as for a list that
    // does not show inpatients.
    const IPatientList* list = WindowAs<IPatientList>(m_window.PatientList());
    const std::array<QString, 4> cells{current.hospNum, current.idNum, current.name, current.admissionDate};
    frmInfo info(PatientInfoFor(cells, list && list->ShowsInPatients(), components::PatientSearch()), &m_window);
    ui::ShowModal(&info);
}

void MainCommands::mnuCF4_Click()
{
    const auto& g = foundation::G();
    const auto& patient = foundation::Patient();
    components::clsCurrentuser& user = CurrentUser();
    // The form is a reference to an object that outlives this call, so values from an earlier
    // patient may still be in it. Set every field again before ShowEntry.
    components::CF4Form& form = user.CorvantaClasses().clsCF4();
    form.IdNum = patient.IdNum();
    form.StationID = g.StationID;
    // The pieces join with two spaces before the dash: a patient named A with visit 12 gives
    // "PhilHealth CF4 Entries  - A ( 12 )".
    form.Title = QStringLiteral("PhilHealth CF4 Entries ") + QStringLiteral(" - ") + patient.Name() +
                 QStringLiteral(" ( ") + patient.IdNum() + QStringLiteral(" )");
    form.ShowPrint = foundation::Parameters().NursePrintCF4();
    form.HospitalName = g.HospitalCompanyName;
    form.HospitalAddress = g.HospitalAddress;
    form.ReportPath = QDir(foundation::ProgramFolder()).filePath(QStringLiteral("Reports"));
    form.EmployeeCode = user.EmployeeCode();
    form.ShowEntry();
}

void MainCommands::mnuTagOR_Click()
{
    const PatientRef patient = foundation::Patient().Ref();
    // The caption of the menu entry decides what the click does: exactly "Tag for Operation" opens
    // the tagging window, and any other text leads to untagging. Changing the caption elsewhere
    // therefore changes this command. The entry must exist, as the pointer is not tested.
    if (m_window.MenuEntry(QStringLiteral("mnuTagOR"))->text() == u"Tag for Operation") {
        m_window.ShowWindowModal(QStringLiteral("frmORTag"), [&patient](QWidget& window) { HandPatient(window, patient); });
        return;
    }
    // Untagging needs a sign-in; an empty answer leaves the record as it is.
    if (foundation::SignInForCommand(&m_window).isEmpty())
        return;
    // Removes every row of that visit. The visit number was taken before the sign-in, so the
    // sign-in cannot change whose rows are deleted.
    foundation::Db().execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbERForOR WHERE IDNum = ?"), {patient.idNum});
    ui::MsgBox(QStringLiteral("Patient was successfully untagged for operation."), ui::vbInformation, Notification);
}

void MainCommands::mnuEdit_Click()
{
    auto& g = foundation::G();
    auto& patient = foundation::Patient();
    const PatientListEntry cursor = m_window.ListEntry(PatientListRow::Cursor).value_or(PatientListEntry());
    // The row under the cursor becomes the current patient before the check below, and remains so
    // even when the edit is refused.
    patient.Choose(cursor.hospNum, cursor.idNum);
    if (g.NursingERRegisteredOnly && !foundation::IsERRegistered(patient.IdNum(), patient.HospNum())) {
        ui::MsgBox(
            QStringLiteral("Can't edit patient's information. The patient was not registered using the ER module."),
            ui::vbInformation,
            Notification);
        return;
    }
    // Cleared before the edit flags are set, so that the clearing cannot undo them.
    ClearRegistrationHandOver();
    SG().RegisterEditVisit = true;
    m_window.CloseModeless(QStringLiteral("frmRegister")); // its unloading clears RegisterEditMode
    SG().RegisterEditMode = true;
    // Nothing more happens when the window could not be opened or does not offer the registration
    // contract; the flags set above remain.
    if (auto* registration = WindowAs<IRegistrationWindow>(m_window.ShowWindowModeless(QStringLiteral("frmRegister"))))
        registration->Check_OPDExist();
}

void MainCommands::mnuFluidIO_Click()
{
    const PatientRef ref = m_window.ListEntry(PatientListRow::Cursor).value_or(PatientListEntry()).Ref();
    m_window.ShowWindowModal(QStringLiteral("frmFluid"), [&ref](QWidget& window) { HandPatient(window, ref); });
}

void MainCommands::mnuPatientProblem_Click()
{
    const PatientListEntry cursor = m_window.ListEntry(PatientListRow::Cursor).value_or(PatientListEntry());
    components::CorvantaLibrary& classes = CurrentUser().CorvantaClasses();
    // The library has to know the patient before patientproblems is called, as that call takes no
    // arguments.
    classes.SetPatient(cursor.hospNum, cursor.idNum, QString(), false);
    classes.patientproblems();
}

void MainCommands::mnuConsentSpecialTreatment_Click()
{
    const PatientRef ref = foundation::Patient().Ref();
    m_window.ShowWindowModeless(QStringLiteral("frmConsentSpecialTreatment"),
                                [&ref](QWidget& window) { HandPatient(window, ref); });
}

// The form prints for the list's selected row, read when it prints.
void MainCommands::mnuOPDMinorProc_Click()
{
    m_window.ShowWindowModeless(QStringLiteral("frmOPDMinorProc"));
}

// Toolbar

void MainCommands::Toolbar1_ButtonClick(const QString& key)
{
    if (key == u"Open") {
        m_window.ShowPatientList();
    } else if (key == u"Register") {
        if (RightRefused("14", "Sorry, you don't have access right for ER Registration."))
            return;
        // With manual hospital numbers allowed, the click leads to frmPatientRegType, and the
        // direct registration below is not reached. A null window means it could not be opened,
        // and the user is told so.
        if (foundation::Parameters().ERAllowEnterManualHospnum()) {
            if (!m_window.ShowWindowModeless(QStringLiteral("frmPatientRegType")))
                ui::MsgBox(QString::fromLatin1(NotAvailableText), ui::vbInformation, Notification);
            return;
        }
        // An open registration is closed first, because a modeless window that is already open
        // would be brought to the front with its old contents. The hand-over is cleared before the
        // new window can read it.
        m_window.CloseModeless(QStringLiteral("frmRegister"));
        ClearRegistrationHandOver();
        if (auto* registration =
                WindowAs<IRegistrationWindow>(m_window.ShowWindowModeless(QStringLiteral("frmRegister"))))
            registration->Search_Patient();
    } else if (key == u"Result") {
        if (RightRefused("15", "Sorry, you don't have access right for ER Result Entry."))
            return;
        // Only the visit number is required here. The menu command for the same window,
        // mnuResult_Click, opens it without this test.
        if (foundation::Patient().IdNum().isEmpty()) {
            ui::MsgBox(QStringLiteral("Please select patient to update record."), ui::vbInformation, Notification);
            return;
        }
        m_window.ShowWindowModal(QStringLiteral("frmUpdateERRecord"));
    } else if (key == u"Report") {
        // popup returns at once, so the handler ends while the menu is still open at the mouse
        // pointer.
        m_window.ReportsMenu()->popup(QCursor::pos());
    } else if (key == u"Exit") {
        if (ui::AskDropEntries(QStringLiteral("Do wish to Exit?"), ui::vbCritical, QStringLiteral("Message")))
            m_window.close();
    }
    // "Com" and any other key: nothing.
}

void MainCommands::Toolbar1_ButtonMenuClick(const QString& key)
{
    if (key == u"Exit") {
        // Passed on to the button's handler, so the same question is asked before the window
        // closes.
        Toolbar1_ButtonClick(key);
    } else if (key == u"Register") {
        if (RightRefused("14", "Sorry, you don't have access right for ER Registration."))
            return;
        m_window.CloseModeless(QStringLiteral("frmRegister"));
        // A registration of its own: a transfer accepted earlier does not carry into it.
        ClearRegistrationHandOver();
        // Opened modally and without the Search_Patient call that the "Register" button makes on
        // its modeless window.
        m_window.ShowWindowModal(QStringLiteral("frmRegister"));
    } else if (key == u"Edit" || key == u"NewPatient") {
        if (RightRefused("14", "Sorry, you don't have access right for ER Registration."))
            return;
        // "Edit" and "NewPatient" do the same thing. The right is tested here because
        // mnuEdit_Click does not test it; since the call bypasses Run, an exception goes on to
        // this method's caller.
        mnuEdit_Click();
    } else if (key == u"Audit") {
        // mnuAudit is not in BindMenu's own table. If no command is bound under that name, Run
        // returns false and the click has no effect.
        Run(QStringLiteral("mnuAudit"));
    }
}

} // namespace shell
