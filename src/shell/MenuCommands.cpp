// The navigation commands of the main menu: right checks, what each hands the window it opens,
// and the windows themselves (those of later folders through the window registry, with their
// inputs as properties and child controls of the names they carry).
#include "components/CodeSearch.h"
#include "components/PatientSearch.h"
#include "components/clsCurrentuser.h"
#include "db/Connection.h"
#include "foundation/CheckUserRight.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/PatientChecks.h"
#include "foundation/PatientLookups.h"
#include "foundation/clsParameters.h"
#include "foundation/frmBuildFile.h"
#include "foundation/frmProperties.h"
#include "foundation/frmSupervisorAccessCode.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "foundation/frmUserLogs.h"
#include "foundation/frmUserRights.h"
#include "shell/CommandAvailability.h"
#include "shell/ShellGlobals.h"
#include "shell/frmInfo.h"
#include "shell/mdiERMenu.h"
#include "shell/reports/frmCensusbyShift.h"
#include "shell/reports/frmOtherReports.h"
#include "shell/reports/frmStockMonitoring.h"
#include "ui/FlexGrid.h"
#include "ui/MsgBox.h"
#include "ui/WindowRegistry.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

namespace shell {

namespace {

// Title of the boxes here that refuse or inform; the failed password check in mnuUser_Click has a
// title of its own.
const QString Notification = QStringLiteral("Notification");

// The text of a child control (label caption or text box) of a window of another folder.
void SetChildText(QWidget& window, const char* name, const QString& text)
{
    // A label is tried before a text box of the same name. A window with neither is left as it is,
    // so a wrong name shows as an unfilled field and not as an error.
    const QString objectName = QString::fromLatin1(name);
    if (auto* label = window.findChild<QLabel*>(objectName))
        label->setText(text);
    else if (auto* box = window.findChild<QLineEdit*>(objectName))
        box->setText(text);
}

} // namespace

// Stores the command under the entry's name and routes the action's click through RunCommand by
// that name. The command is stored even when the menu lacks the entry; just the connection is left
// out. Bind a name once: a second call replaces the command but connects the action again, so one
// click would run the new command twice.
void mdiERMenu::Bind(const char* entry, Command command)
{
    const QString name = QString::fromLatin1(entry);
    m_commands.insert(name, std::move(command));
    if (QAction* action = m_menu.Entry(name))
        connect(action, &QAction::triggered, this, [this, name] { RunCommand(name); });
}

// The names must match the menu's objectNames exactly, since a wrong one gets no connection and no
// message here. Two handlers serve two entries each: mnuResult_Click and mnuReprintLab_Click.
void mdiERMenu::BindCommands()
{
    Bind("mnuPatientList", [this] { mnuPatientList_Click(); });
    Bind("mnuUpdatePatient", [this] { mnuUpdatePatient_Click(); });
    Bind("mnuERPatientAdmission", [this] { mnuERPatientAdmission_Click(); });
    Bind("mnuHCPTemplates", [this] { mnuHCPTemplates_Click(); });
    Bind("mnuUser", [this] { mnuUser_Click(); });
    Bind("mnuLogs", [this] { mnuLogs_Click(); });
    Bind("mnuBuild", [this] { mnuBuild_Click(); });
    Bind("mnuMarkUp", [this] { mnuMarkUp_Click(); });
    Bind("mnuRFID", [this] { mnuRFID_Click(); });
    Bind("mnuExitNa", [this] { mnuExitNa_Click(); });
    Bind("mnuResult", [this] { mnuResult_Click(); });
    Bind("mnuResultDischarge", [this] { mnuResult_Click(); });
    Bind("mnuRevoke", [this] { mnuRevoke_Click(); });
    Bind("mnuClinOperation", [this] { mnuClinOperation_Click(); });
    Bind("mnuRecvbles", [this] { mnuRecvbles_Click(); });
    Bind("mnuAssess", [this] { mnuAssess_Click(); });
    Bind("mnuAnatomical", [this] { mnuAnatomical_Click(); });
    Bind("mnuCensusByShift", [this] { mnuCensusByShift_Click(); });
    Bind("mnuCSFTemplate", [this] { mnuCSFTemplate_Click(); });
    Bind("mnuVarMenu", [this] { mnuVarMenu_Click(); });
    Bind("mnuPHCSonHand", [this] { mnuPHCSonHand_Click(); });
    Bind("mnuReprintLab", [this] { mnuReprintLab_Click(); });
    Bind("mnuReprintLab2", [this] { mnuReprintLab_Click(); });
    Bind("mnuAdjustmentSlip", [this] { mnuAdjustmentSlip_Click(); });
    Bind("mnuMedCertificate", [this] { mnuMedCertificate_Click(); });
    Bind("mnuORSchedule", [this] { mnuORSchedule_Click(); });
    Bind("mnuInfo", [this] { mnuInfo_Click(); });
    Bind("mnuCF4", [this] { mnuCF4_Click(); });
    Bind("mnuTagOR", [this] { mnuTagOR_Click(); });
    Bind("mnuEdit", [this] { mnuEdit_Click(); });
    Bind("mnuFluidIO", [this] { mnuFluidIO_Click(); });
    Bind("mnuPatientProblem", [this] { mnuPatientProblem_Click(); });
    Bind("mnuConsentSpecialTreatment", [this] { mnuConsentSpecialTreatment_Click(); });

    // The alert buttons show while their poll finds rows; one whose window is not in this
    // program stays greyed like the menu entries.
    for (QPushButton* button : {cmdPanicLab, cmdCommunication}) {
        // The button's own objectName is the key, so it has to be set before this runs.
        if (IsCommandAvailable(button->objectName()))
            continue;
        button->setEnabled(false);
        button->setToolTip(QString::fromLatin1(NotAvailableText));
    }
}

// Runs the command bound to the entry and shows a std::exception from it in an error box. Qt does
// not support exceptions leaving a slot into its event loop, so the handlers below let theirs pass
// and rely on this catch.
void mdiERMenu::RunCommand(const QString& entry)
{
    // A copy, so the call does not depend on the table staying unchanged while the command has its
    // windows open. An unknown name gives an empty function and the click does nothing.
    const Command command = m_commands.value(entry);
    if (!command)
        return;
    try {
        command();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// True means stop: the user lacks the right and has been shown the refusal. This is the reverse of
// CheckUserRight, so a handler can return on it before it opens a window.
bool mdiERMenu::RightRefused(const char* rightCode, const char* refusal)
{
    if (foundation::CheckUserRight(QString::fromLatin1(rightCode)))
        return false;
    ui::MsgBox(QString::fromLatin1(refusal), ui::vbInformation, Notification);
    return true;
}

// Reads a cell of the patient list's grid. A row of 0 or less stands for the grid's current row:
// with the cursor on row 3, row 0 reads row 3 and row 5 reads row 5. Without a list or grid the
// answer is an empty string. The handlers here take column 1 as the hospital number, 2 as the
// visit number and 3 as the name.
QString mdiERMenu::PatientListCell(int row, int column) const
{
    QWidget* list = PatientList();
    auto* grid = list ? list->findChild<ui::FlexGrid*>(QStringLiteral("mshflexList")) : nullptr;
    if (!grid)
        return QString();
    const int r = row > 0 ? row : grid->Row();
    return grid->TextMatrix(r, column);
}

// Creates the named window, lets prepare fill it and shows it. False means that no window was
// created and neither callback ran. A dialog is still alive when after runs, so its results can be
// read there. Because prepare is called before this returns, the handlers' lambdas may capture
// locals by reference.
bool mdiERMenu::ShowWindowModal(const QString& name,
                                const std::function<void(QWidget&)>& prepare,
                                const std::function<void(QWidget&)>& after)
{
    // Owned here until it is released below, so an exception from prepare or from the dialog
    // deletes the window.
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
    // From here the window deletes itself when closed. This path returns with the window still
    // open, so after is not called and the caller cannot read a result yet.
    shown->setAttribute(Qt::WA_DeleteOnClose);
    shown->setWindowModality(Qt::ApplicationModal);
    ShowChild(shown);
    return true;
}

// Opens the named window, or takes the one already open, so that a name has one window at a time.
// Prepare also runs for a window that is already open and must be able to fill it a second time.
// Returns null when the window cannot be created.
QWidget* mdiERMenu::ShowWindowModeless(const QString& name, const std::function<void(QWidget&)>& prepare)
{
    QWidget* window = m_modeless.value(name);
    const bool isNew = !window;
    if (isNew) {
        window = ui::CreateWindow(name, this);
        if (!window)
            return nullptr;
        window->setAttribute(Qt::WA_DeleteOnClose);
        // Entered before prepare runs, so a request for the same name from inside prepare finds
        // this window and does not create another.
        m_modeless.insert(name, window);
    }
    try {
        if (prepare)
            prepare(*window);
    } catch (...) {
        // A window made by this call has not been shown yet, so the user could not close it; it is
        // deleted here. One that was open before stays, with whatever prepare had already changed.
        if (isNew)
            delete window;
        throw;
    }
    ShowChild(window);
    return window;
}

void mdiERMenu::CloseModeless(const QString& name)
{
    // take() drops the entry before the window closes, so the next ShowWindowModeless for this
    // name builds a new one even if the old one is still waiting to be deleted.
    if (QPointer<QWidget> open = m_modeless.take(name))
        open->close();
}

// File

void mdiERMenu::mnuPatientList_Click()
{
    ShowPatientList();
}

void mdiERMenu::mnuUpdatePatient_Click()
{
    ShowWindowModal(QStringLiteral("frmPatientIndex"));
}

void mdiERMenu::mnuERPatientAdmission_Click()
{
    ShowWindowModal(QStringLiteral("frmListERAdmission"));
}

void mdiERMenu::mnuHCPTemplates_Click()
{
    if (RightRefused("31", "Sorry, you don't have access right to this function."))
        return;
    ShowWindowModal(QStringLiteral("frmHCPTemplate"));
}

void mdiERMenu::mnuUser_Click()
{
    if (!CurrentUser().CheckUserSettings()) {
        ui::MsgBox(QStringLiteral("Invalid password."), ui::vbCritical, QStringLiteral("Warning"));
        return;
    }
    foundation::frmUserRights rights(this);
    ui::ShowModal(&rights);
}

void mdiERMenu::mnuLogs_Click()
{
    if (RightRefused("32", "Sorry, you don't have access right to this function."))
        return;
    foundation::frmUserLogs logs(this);
    ui::ShowModal(&logs);
}

void mdiERMenu::mnuBuild_Click()
{
    // The cast gives null when the code search object is absent or of another type, and
    // ShowBuildFile is then handed that null.
    foundation::ShowBuildFile(dynamic_cast<components::clsCodeSearch*>(Siblings().CodeSearch.get()), this);
}

void mdiERMenu::mnuMarkUp_Click()
{
    ShowWindowModal(QStringLiteral("frmMarkupSettings"));
}

void mdiERMenu::mnuRFID_Click()
{
    foundation::frmProperties properties(this);
    ui::ShowModal(&properties);
}

void mdiERMenu::mnuExitNa_Click()
{
    // close() sends the window a close event, the same path as closing it by its frame, so a close
    // handler still has its say.
    close();
}

// Menu bar

void mdiERMenu::mnuResult_Click()
{
    if (RightRefused("15", "Sorry, you don't have access right for ER Result Entry."))
        return;
    ShowWindowModal(QStringLiteral("frmUpdateERRecord"));
}

void mdiERMenu::mnuRevoke_Click()
{
    auto& g = foundation::G();
    // The sign-in reports its result through this global. Without the clear, the ID of an earlier
    // sign-in would open the revoke window even after a cancelled one.
    g.SupervisorUserID.clear();
    {
        foundation::frmSupervisorAccessCode signIn(this);
        signIn.SubTitle()->setText(QStringLiteral("Please sign-in to revoke discharge record."));
        ui::ShowModal(&signIn);
    }
    if (!g.SupervisorUserID.isEmpty())
        ShowWindowModal(QStringLiteral("frmRevokeDischarge"));
    // The visit may have changed: the patient search reads it again.
    if (g.CurrentIdNum.trimmed().isEmpty() || !components::HasPatientSearch())
        return;
    components::clsPatientSearch& search = components::PatientSearch();
    // The last letter picks the kind of visit: 1001B goes to OpenOutPatient, 1001 to
    // ValidateAdmission. The refresh follows only if that call succeeds. This step also runs when
    // the sign-in was cancelled.
    if (g.CurrentIdNum.endsWith(u'B')) {
        if (search.PatientClass().clsOutPatient().OpenOutPatient(g.CurrentIdNum))
            search.PatientClass().clsOutPatient().Refresh();
    } else if (search.ValidateAdmission(g.CurrentIdNum)) {
        search.PatientClass().clsAdmission().Refresh();
    }
}

void mdiERMenu::mnuClinOperation_Click()
{
    if (RightRefused("25", "Sorry, you don't have access right on Clinical Operation."))
        return;
    // A row of 0 or less means that no patient was chosen. The lambda has to test for it, because
    // PatientListCell would read such a row as the grid's current one and fill in a patient nobody
    // chose.
    const int row = ChosenPatientOfList().CurrentPatientListRow;
    ShowWindowModal(QStringLiteral("frmPatientIndexOR"), [this, row](QWidget& window) {
        if (row <= 0)
            return;
        SetChildText(window, "txtID", PatientListCell(row, 2));
        SetChildText(window, "txtHospNum", PatientListCell(row, 1));
        // Called by name after both numbers are in place, as the window's class is not known here.
        // It is found only if declared as a slot or Q_INVOKABLE with one bool parameter; otherwise
        // nothing is called.
        QMetaObject::invokeMethod(&window, "txtHospNum_Validate", Q_ARG(bool, true));
    });
}

void mdiERMenu::mnuRecvbles_Click()
{
    if (RightRefused("13", "Sorry, you don't have access right for Receivable Entry."))
        return;
    // These names and mnuReprintLab below must exist in the menu, since the result of Entry is
    // used directly. The changes are made before the window opens, and this handler does not undo
    // them.
    for (const char* name : {"mnuInfo", "mnuLedger", "mnuRS"})
        Entry(QString::fromLatin1(name))->setEnabled(false);
    Entry(QStringLiteral("mnuReprintLab"))->setVisible(false);
    ShowWindowModeless(QStringLiteral("frmRecievable"));
}

void mdiERMenu::mnuAssess_Click()
{
    if (RightRefused("9", "Sorry, you don't have access right for Assessment Entry."))
        return;
    ShowWindowModeless(QStringLiteral("frmAssessmentEntry"), [](QWidget& window) {
        auto* departments = window.findChild<QTreeWidget*>(QStringLiteral("lvwDepartments"));
        // A click with the window already open runs this again; without the clear the departments
        // would be listed twice.
        if (departments)
            departments->clear();
        // An exception here passes through ShowWindowModeless, which deletes a window it has just
        // created, and ends in RunCommand's error box.
        db::Recordset rs = foundation::Db().callProc(QStringLiteral("PATIENT_DATA..sp_ER_ChargingCodes"));
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            if (departments)
                new QTreeWidgetItem(departments,
                                    {rs.Text(QStringLiteral("RevenueID")), rs.Text(QStringLiteral("ItemName"))});
        }
        SetChildText(window, "lblDeptCode", foundation::G().StationID);
        window.setWindowTitle(QStringLiteral("CASH ASSESSMENT ENTRY"));
    });
}

// Reports

void mdiERMenu::mnuAnatomical_Click()
{
    // The picker hands back its choice in these two globals. They are cleared first, so that a
    // value found afterwards is a new choice, and again at the end, so that the choice does not
    // stay behind as the current patient for other commands.
    auto& g = foundation::G();
    g.CurrentHospNum.clear();
    g.CurrentIdNum.clear();
    try {
        ShowWindowModal(QStringLiteral("frmRegisteredERPatient"));
        if (!g.CurrentHospNum.isEmpty() || !g.CurrentIdNum.isEmpty()) {
            const QString hospNum = g.CurrentHospNum;
            const QString idNum = g.CurrentIdNum;
            ShowWindowModal(QStringLiteral("frmAnatomicalDiagram"), [&hospNum, &idNum](QWidget& window) {
                window.setProperty("SetSex", foundation::GetPatientSex(hospNum));
                window.setProperty("SetIDNum", idNum);
                window.setProperty("SetHospNum", hospNum);
                window.setWindowTitle(QStringLiteral("Trauma Diagram - ") + foundation::GetPatientName(hospNum));
            });
        }
    } catch (...) {
        g.CurrentHospNum.clear();
        g.CurrentIdNum.clear();
        // Thrown on after the clearing, so that RunCommand still shows the error.
        throw;
    }
    g.CurrentHospNum.clear();
    g.CurrentIdNum.clear();
}

void mdiERMenu::mnuCensusByShift_Click()
{
    frmCensusbyShift census(this);
    ui::ShowModal(&census);
}

void mdiERMenu::mnuCSFTemplate_Click()
{
    ShowWindowModal(QStringLiteral("frmCSFDoctors"), [](QWidget& window) { window.setProperty("Mode", 1); });
}

void mdiERMenu::mnuVarMenu_Click()
{
    // One window: a second click brings the open one to the front.
    const QString name = QStringLiteral("frmOtherReports");
    // This window is constructed directly and not through the registry, so the handler does the
    // bookkeeping of ShowWindowModeless itself: delete on close, and an entry in the same table
    // under the window's name.
    QWidget* reports = m_modeless.value(name);
    if (!reports) {
        reports = new frmOtherReports(this);
        reports->setAttribute(Qt::WA_DeleteOnClose);
        m_modeless.insert(name, reports);
    }
    ShowChild(reports);
}

void mdiERMenu::mnuPHCSonHand_Click()
{
    frmStockMonitoring stocks(this);
    ui::ShowModal(&stocks);
}

void mdiERMenu::mnuReprintLab_Click()
{
    const auto& g = foundation::G();
    if (g.CurrentIdNum.isEmpty() || g.CurrentHospNum.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select patient."), ui::vbInformation, Notification);
        return;
    }
    const QString name = ChosenPatientOfList().CurrentPatientName;
    ShowWindowModal(QStringLiteral("frmReprintLabForm"), [&g, &name](QWidget& window) {
        window.setProperty("SetIDNum", g.CurrentIdNum);
        window.setProperty("PXName", name);
    });
}

// Inquiry

void mdiERMenu::mnuAdjustmentSlip_Click()
{
    // Row 0 is the grid's current row. With no patient list both texts are empty, and the window
    // opens all the same.
    const QString idNo = PatientListCell(0, 2);
    const QString name = PatientListCell(0, 3);
    ShowWindowModal(QStringLiteral("frmAdjustmentSlip"), [&idNo, &name](QWidget& window) {
        window.setProperty("IDNo", idNo);
        window.setProperty("PXName", name);
    });
}

void mdiERMenu::mnuMedCertificate_Click()
{
    const QString name = ChosenPatientOfList().CurrentPatientName;
    ShowWindowModal(QStringLiteral("frmMedCert"), [&name](QWidget& window) {
        window.setProperty("IdNum", foundation::G().CurrentIdNum);
        window.setProperty("PName", name);
    });
}

void mdiERMenu::mnuORSchedule_Click()
{
    const auto& g = foundation::G();
    // Without a current patient the command ends here with no message, unlike mnuReprintLab_Click.
    if (g.CurrentIdNum.isEmpty() || g.CurrentHospNum.isEmpty())
        return;
    const QString hospNum = PatientListCell(0, 1);
    const QString idNum = PatientListCell(0, 2);
    ShowWindowModeless(QStringLiteral("frmScheduler"), [&hospNum, &idNum](QWidget& window) {
        SetChildText(window, "txtPno", hospNum);
        SetChildText(window, "txtId", idNum);
    });
}

void mdiERMenu::mnuInfo_Click()
{
    QWidget* list = PatientList();
    const int row = ChosenPatientOfList().CurrentPatientRow;
    std::array<QString, 4> cells;
    // Columns 1 to 4 land in cells 0 to 3. The row test is needed because PatientListCell would
    // take row 0 as the grid's cursor row and show a patient where none is current.
    for (int column = 1; column <= 4; ++column)
        cells[column - 1] = row > 0 ? PatientListCell(row, column) : QString();
    auto* inPatients = list ? list->findChild<QRadioButton*>(QStringLiteral("optPatientType_0")) : nullptr;
    frmInfo info(PatientInfoFor(cells, inPatients && inPatients->isChecked(), components::PatientSearch()), this);
    ui::ShowModal(&info);
}

void mdiERMenu::mnuCF4_Click()
{
    const auto& g = foundation::G();
    const QString name = ChosenPatientOfList().CurrentPatientName;
    components::clsCurrentuser& user = CurrentUser();
    // A reference to the library's own form object, so the values set below land in it. They have
    // to be in place before ShowEntry, which takes no arguments.
    components::CF4Form& form = user.CorvantaClasses().clsCF4();
    form.IdNum = g.CurrentIdNum;
    form.StationID = g.StationID;
    form.Title = QStringLiteral("PhilHealth CF4 Entries ") + QStringLiteral(" - ") + name + QStringLiteral(" ( ") +
                 g.CurrentIdNum + QStringLiteral(" )");
    form.ShowPrint = foundation::Parameters().NursePrintCF4();
    form.HospitalName = g.HospitalCompanyName;
    form.HospitalAddress = g.HospitalAddress;
    form.ReportPath = QDir(foundation::ProgramFolder()).filePath(QStringLiteral("Reports"));
    form.EmployeeCode = user.EmployeeCode();
    form.ShowEntry();
}

void mdiERMenu::mnuTagOR_Click()
{
    auto& g = foundation::G();
    // The entry's caption decides what the click does. The comparison is exact: any other text,
    // even the same words with an access key mark, leads to the branch that removes the tag.
    if (Entry(QStringLiteral("mnuTagOR"))->text() == u"Tag for Operation") {
        const QString name = ChosenPatientOfList().CurrentPatientName;
        ShowWindowModal(QStringLiteral("frmORTag"), [&g, &name](QWidget& window) {
            window.setProperty("AdmNum", g.CurrentIdNum);
            SetChildText(window, "lblPxName", name);
        });
        return;
    }
    // Cleared so that an earlier validation does not count for this one: if the window closes
    // without setting an ID, the tag stays.
    g.ValidatedUserID.clear();
    {
        foundation::frmTransaction_UserValidation signIn(this);
        ui::ShowModal(&signIn);
    }
    if (g.ValidatedUserID.isEmpty())
        return;
    foundation::Db().execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbERForOR WHERE IDNum = ?"), {g.CurrentIdNum});
    ui::MsgBox(QStringLiteral("Patient was successfully untagged for operation."), ui::vbInformation, Notification);
}

void mdiERMenu::mnuEdit_Click()
{
    auto& g = foundation::G();
    // The list's current row becomes the program's current patient, and remains so when the edit
    // is refused below.
    g.CurrentHospNum = PatientListCell(0, 1);
    g.CurrentIdNum = PatientListCell(0, 2);
    if (g.NursingERRegisteredOnly && !foundation::IsERRegistered(g.CurrentIdNum, g.CurrentHospNum)) {
        ui::MsgBox(
            QStringLiteral("Can't edit patient's information. The patient was not registered using the ER module."),
            ui::vbInformation,
            Notification);
        return;
    }
    SG().RegisterEditVisit = true;
    CloseModeless(QStringLiteral("frmRegister")); // its unloading clears RegisterEditMode
    SG().RegisterEditMode = true;
    // The old window has been dropped from the table, so this creates a new one, with
    // RegisterEditMode already set while it is built. Check_OPDExist is called by name after the
    // window is shown and has to be a slot or Q_INVOKABLE.
    if (QWidget* registration = ShowWindowModeless(QStringLiteral("frmRegister")))
        QMetaObject::invokeMethod(registration, "Check_OPDExist");
}

void mdiERMenu::mnuFluidIO_Click()
{
    const QString idNum = PatientListCell(0, 2);
    const QString name = PatientListCell(0, 3);
    ShowWindowModal(QStringLiteral("frmFluid"), [&idNum, &name](QWidget& window) {
        SetChildText(window, "lblID", idNum);
        SetChildText(window, "lblPatient", name);
    });
}

void mdiERMenu::mnuPatientProblem_Click()
{
    components::CorvantaLibrary& classes = CurrentUser().CorvantaClasses();
    // patientproblems() takes no arguments, so the patient has to be handed over before it is
    // called.
    classes.SetPatient(PatientListCell(0, 1), PatientListCell(0, 2), QString(), false);
    classes.patientproblems();
}

void mdiERMenu::mnuConsentSpecialTreatment_Click()
{
    ShowWindowModeless(QStringLiteral("frmConsentSpecialTreatment"),
                       [](QWidget& window) { SetChildText(window, "txtAdmNum", foundation::G().CurrentIdNum); });
}

// Alert buttons

void mdiERMenu::cmdPanicLab_Click()
{
    ShowWindowModal(QStringLiteral("frmPanicValues"));
}

void mdiERMenu::cmdCommunication_Click()
{
    // Both timers rest while the window is open and start again below. The error is caught inside
    // this handler because one that left it would skip the restart.
    tmrButton->stop();
    tmrComm->stop();
    try {
        ShowWindowModal(QStringLiteral("frmAutoPrint"));
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e); // the alert and its blink come back all the same
    }
    tmrButton->start();
    tmrComm->start();
    // Polls at once, so the button's state does not wait for the timer's next interval.
    tmrComm_Timer();
}

} // namespace shell
