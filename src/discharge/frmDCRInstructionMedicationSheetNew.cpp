/*
 * Lets a nurse write a patient's discharge instructions, medicines and follow-up, next to a home
 * care plan page, and saves and prints them. One class serves three variants; widgets a variant
 * may lack are tested for null before use. The first show runs SetUpSheet, which either fills the
 * sheet for the chart's visit or shows the patient list with the other pages disabled until a
 * patient is opened. The values as loaded are kept in the m_loaded members and compared with the
 * boxes, both to warn before closing and to tell the save whether anything changed. Saving goes
 * through checks, a sign-in, the database write and then printing or closing.
 */
#include "discharge/frmDCRInstructionMedicationSheetNew.h"

#include "components/CodeSearch.h"
#include "db/Connection.h"
#include "discharge/DischargeMedications.h"
#include "discharge/HomeCarePlanPage.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/SharedHelpers.h"
#include "foundation/clsParameters.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "shell/ShellGlobals.h"
#include "shell/reports/ReportLoader.h"
#include "text/Convert.h"
#include "ui/EnterKeys.h"
#include "ui/FlexGrid.h"
#include "ui/KeyFilter.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"
#include "ui/WindowRegistry.h"

#include <QDateTimeEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

namespace discharge {

namespace {

const QString kSheetNotification = QStringLiteral("Notification");

void TellNurse(const QString& text)
{
    ui::MsgBox(text, ui::vbInformation | ui::vbOKOnly, kSheetNotification);
}

// The constructor uses this name as the object name and RegisterDischargeSheetWindows as the
// registry key, so both follow a change made here.
QString WindowName(SheetVariant variant)
{
    switch (variant) {
    case SheetVariant::Base:
        return QStringLiteral("frmDCRInstructionMedicationSheet");
    case SheetVariant::Site:
        return QStringLiteral("frmDCRInstructionMedicationSheetZIN");
    case SheetVariant::Live:
        break;
    }
    return QStringLiteral("frmDCRInstructionMedicationSheetNew");
}

} // namespace

frmDCRInstructionMedicationSheetNew::frmDCRInstructionMedicationSheetNew(QWidget* parent, SheetVariant variant)
    : QDialog(parent)
    , m_variant(variant)
{
    setObjectName(WindowName(variant));
    setWindowTitle(QStringLiteral("Discharge Instructions & Medications Sheet / Home Care Plan"));
    // The widgets have to exist before the connections and the tab order below can use them.
    BuildLayout();

    // QDialog::reject is virtual, so these signals reach the override in this class, which asks
    // before unsaved entries are lost.
    connect(HomeCarePlan, &HomeCarePlanPage::closeRequested, this, &QDialog::reject);
    connect(imgLegend_1, &QPushButton::clicked, this, &QDialog::reject);
    // An exception must not leave a Qt slot, so errors from the reload are caught and shown right
    // here.
    connect(cmdRefreshList, &QPushButton::clicked, this, [this] {
        try {
            SetUpSheet();
        } catch (const std::exception& e) {
            foundation::ShowErrorBox(e);
        }
    });
    connect(
        mshFlexDcrList, &ui::FlexGrid::DblClick, this, &frmDCRInstructionMedicationSheetNew::mshFlexDcrList_DblClick);
    connect(
        mshFlexDcrList, &ui::FlexGrid::EnterCell, this, &frmDCRInstructionMedicationSheetNew::mshFlexDcrList_EnterCell);
    // Enter (13) opens the row as a double-click does. The key comes by reference and is set to 0
    // first, to mark it as used.
    connect(mshFlexDcrList, &ui::FlexGrid::KeyPress, this, [this](int& keyAscii) {
        if (keyAscii == 13) {
            keyAscii = 0;
            mshFlexDcrList_DblClick();
        }
    });
    // m_setUp keeps out page changes made before the first set-up, and tab 1 is enabled only while
    // a patient's pages are open, so coming to the list without one does nothing.
    connect(tabDcr, &QTabWidget::currentChanged, this, [this](int index) {
        // Brought to front by the keyboard as well as by a click.
        if (index == 0 && !ChartMode() && m_setUp && tabDcr->isTabEnabled(1))
            tabDcr_Click(0);
    });
    if (SSTab2)
        connect(SSTab2, &QTabWidget::currentChanged, this, &frmDCRInstructionMedicationSheetNew::SSTab2_Click);
    if (cmdSearchDoctor)
        connect(
            cmdSearchDoctor, &QPushButton::clicked, this, &frmDCRInstructionMedicationSheetNew::cmdSearchDoctor_Click);
    // cmdClose is connected without a test of its own, so a variant that has cmdSaveMedication
    // must have cmdClose as well.
    if (cmdSaveMedication) {
        connect(cmdSaveMedication,
                &QPushButton::clicked,
                this,
                &frmDCRInstructionMedicationSheetNew::cmdSaveMedication_Click);
        connect(cmdClose, &QPushButton::clicked, this, &frmDCRInstructionMedicationSheetNew::cmdClose_Click);
    }
    imgPatient->hide();
    lblPatient->hide();
    // The keyboard's way through the sheet: follow-up, diet, the inner pages, then the buttons.
    // The inner pages stand in the way just before their tabs, which take the keys for them: Tab
    // from the last button goes on round the window, never back to the tabs. The drug cell's entry
    // box comes after the grid, so that Tab from a cell goes on to the buttons.
    QList<QWidget*> walk{txtCheckUp, cmdSearchDoctor, dtpFollowUp, txtCheckInOn, txtDiet};
    if (SSTab2)
        walk << SSTab2 << SSTab2->tabBar();
    walk << txtDCRInstructions;
    if (grdMedications)
        walk << grdMedications->grdDrugs << grdMedications->txtEntry;
    walk << txtDCRMedications << lblExit[0] << lblExit[1] << lblExit[2];
    // Widgets this variant lacks are null in the list and are dropped before neighbours are
    // linked: from A, null, B the loop below makes the single step A to B.
    walk.removeAll(nullptr);
    for (qsizetype i = 1; i < walk.size(); ++i)
        setTabOrder(walk[i - 1], walk[i]);
    // Enter goes from the diet into the instructions; the inner pages' tabs are Tab's stop only.
    if (SSTab2)
        ui::SkipOnEnter(SSTab2->tabBar());
    txtCheckUp->installEventFilter(this);
    txtDCRInstructions->installEventFilter(this);
    ui::InstallKeyFilter(this);
    resize(980, 700);
}

frmDCRInstructionMedicationSheetNew::~frmDCRInstructionMedicationSheetNew() = default;

// Only keeps the numbers and loads nothing; the loading is left to SetUpSheet, which runs at the
// first show.
void frmDCRInstructionMedicationSheetNew::TakeChartHandOver(const chart::ChartHandOver& handOver)
{
    m_chartIdNum = handOver.header.idNum;
    m_chartHospNum = handOver.header.hospNum;
    m_chartHandedOver = true;
}

// Reads the shared flag at each call instead of a copy taken at opening. Changing the flag while
// the window is open therefore changes how its buttons, tabs and saves behave.
bool frmDCRInstructionMedicationSheetNew::ChartMode() const
{
    return shell::SG().DischargeSheetFromChart;
}

void frmDCRInstructionMedicationSheetNew::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can be shown more than once, for example after being hidden. Setting it up again
    // would wipe what the nurse has typed. The flag is set before the attempt, so a failed set-up
    // is not repeated by the next show; cmdRefreshList can run it again.
    if (m_setUp)
        return;
    m_setUp = true;
    try {
        SetUpSheet();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

bool frmDCRInstructionMedicationSheetNew::eventFilter(QObject* watched, QEvent* event)
{
    // The special keys belong to the Live variant; in the others the boxes keep their normal
    // behaviour.
    if (event->type() != QEvent::KeyPress || m_variant != SheetVariant::Live)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == txtCheckUp && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        txtCheckUp_Enter();
        return true;
    }
    // Enter types a line of the instructions; Tab goes on to the medicines, whose page comes up
    // with the first line's drug cell taking the keys.
    if (watched == txtDCRInstructions && key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier && SSTab2 &&
        SSTab2->isTabEnabled(1)) {
        // Changing the page emits currentChanged, which runs SSTab2_Click and so starts the entry
        // in the grid. The key is consumed, so no tab character gets into the instructions.
        SSTab2->setCurrentIndex(1);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Gives the follow-up from the date picker where there is one, else from the text box. Loading,
// comparing and saving all have to use this one text, or a mere difference in format would look
// like a change.
QString frmDCRInstructionMedicationSheetNew::FollowUpText() const
{
    if (dtpFollowUp)
        return text::FormatDateTime(dtpFollowUp->dateTime());
    return txtCheckInOn ? txtCheckInOn->text() : QString();
}

// Empties the boxes together with the loaded values they are compared with. Clearing only one side
// would make an untouched sheet look edited.
void frmDCRInstructionMedicationSheetNew::ClearSheet()
{
    for (QLineEdit* box : {txtADMDate, txtADMTime, txtDcrDate, txtDcrTime, txtAge, txtSex, txtCS, txtDoctors})
        box->clear();
    if (txtDiet)
        txtDiet->clear();
    txtDCRInstructions->clear();
    if (txtDCRMedications)
        txtDCRMedications->clear();
    m_loadedInstructions.clear();
    m_loadedCheckUpTo.clear();
    m_loadedCheckUpInOn.clear();
    m_loadedMedications.clear();
    // Goes with the sheet to the save as its transNum, so the number of the sheet shown before
    // must not remain.
    m_sheetTransNum = 0;
    m_loadedDiet.clear();
    // The grid is not emptied here, so the lines it holds now become the ones to compare with. The
    // follow-up is treated alike, because a date picker always shows some date.
    m_loadedLines = grdMedications ? grdMedications->LinesToSave() : QVector<DischargeMedicationLine>{};
    m_shownFollowUp = FollowUpText();
}

// Every box that belongs to one patient, so that nothing of the patient chosen before is shown
// (or saved) for the next one.
void frmDCRInstructionMedicationSheetNew::ClearPatientFields()
{
    ClearSheet();
    txtIDnum->clear();
    txtFinalDiagnosis->clear();
    txtCheckUp->clear();
    if (txtCheckInOn)
        txtCheckInOn->clear();
    m_patientHospNum.clear();
    // The home care plan page keeps its own hospital number, which has to go together with
    // m_patientHospNum.
    HomeCarePlan->SetHospitalNumber(QString());
    for (QLineEdit* box : {HomeCarePlan->txtName,
                           HomeCarePlan->txtPhysician,
                           HomeCarePlan->txtAge2,
                           HomeCarePlan->txtAdmNum,
                           HomeCarePlan->txtDoc,
                           HomeCarePlan->txtReceivedBy,
                           HomeCarePlan->txtGuardian,
                           HomeCarePlan->txtDiscNurse})
        box->clear();
    HomeCarePlan->ClearTexts();
    SetOpeningDates();
    if (grdMedications)
        grdMedications->LoadMedications(QString());
}

void frmDCRInstructionMedicationSheetNew::SetOpeningDates()
{
    // Has to come before the read of G().ServerDateTime, so that the opening dates follow the
    // server's clock.
    foundation::GetServerDate();
    const QDateTime now = foundation::G().ServerDateTime;
    HomeCarePlan->SetOpeningDates(now);
    if (dtpFollowUp)
        dtpFollowUp->setDateTime(now);
}

void frmDCRInstructionMedicationSheetNew::EnablePatientPages(bool on)
{
    // Page 0 is the patient list and is switched separately, so the loop starts at 1.
    for (int page = 1; page < tabDcr->count(); ++page)
        tabDcr->setTabEnabled(page, on);
}

void frmDCRInstructionMedicationSheetNew::ApplyButtonRule()
{
    // Exactly one of the two save buttons is visible: lblExit[1] saves and prints, lblExit[2] only
    // saves. Outside the chart it is the printing one. In chart mode it is the other, unless a
    // parameter allows printing; Live and Base each have their own parameter, and Site has none.
    bool print = !ChartMode();
    if (m_variant == SheetVariant::Live && foundation::Parameters().AllowPrintHCPDraftER())
        print = true;
    if (m_variant == SheetVariant::Base && foundation::Parameters().AllowPrintHCPDraft())
        print = true;
    lblExit[1]->setVisible(print);
    lblExit[2]->setVisible(!print);
    if (print)
        HomeCarePlan->ShowPrintButtons();
    else
        HomeCarePlan->ShowDraftButtons();
}

// Starts the window afresh: the texts are cleared, then the sheet is filled for the chart's visit
// or the patient list is loaded. It also runs after a printed save in the Base and Site variants,
// and when the list is refreshed.
void frmDCRInstructionMedicationSheetNew::SetUpSheet()
{
    // Set here as well, so that a set-up run before the first show is not repeated by showEvent.
    m_setUp = true;
    ClearSheet();
    HomeCarePlan->ClearTexts();
    tabDcr->setCurrentIndex(0);
    if (ChartMode()) {
        ClearPatientFields();
        tabDcr->setTabEnabled(0, true);
        const bool found = FillChartHeader();
        // The list has no use while the sheet belongs to the chart's visit, so its tab is closed
        // and the sheet's page comes up instead.
        tabDcr->setTabEnabled(0, false);
        // Without a visit there is nothing to write the pages for: they stay disabled.
        EnablePatientPages(found);
        tabDcr->setCurrentIndex(1);
        imgPatient->hide();
        lblPatient->hide();
        lblPatient->clear();
        // The keys start in the sheet's first entry, as they do for a patient chosen in the list.
        if (found)
            txtCheckUp->setFocus(Qt::OtherFocusReason);
    } else {
        tabDcr->setTabEnabled(0, true);
        // The pages are closed before the list is read, so an error while reading cannot leave
        // them open.
        EnablePatientPages(false);
        LoadPatientList();
        // The keys start in the list: the arrows choose a patient, Enter opens the sheet.
        mshFlexDcrList->setFocus(Qt::OtherFocusReason);
    }
    ApplyButtonRule();
    if (grdMedications)
        grdMedications->SetEntryLengths();
}

// The chart's visit: the chart handed it over; a window opened without the chart takes the
// program's current patient.
void frmDCRInstructionMedicationSheetNew::mshFlexDcrList_EnterCell()
{
    ui::FlexGrid& grid = *mshFlexDcrList;
    // The selection is held in column 1, the column whose text colour is read below.
    if (grid.Col() != 1 && grid.Cols() > 1)
        grid.SetCol(1);
    const int row = grid.CurrentRow();
    // Header rows carry no patient.
    if (row < grid.FixedRows())
        return;
    // The colour that marks a patient as for discharge or discharged is copied to the selection,
    // so that the highlight does not hide it on the current row.
    const QColor fore = grid.CellForeColor(row, 1);
    if (fore == kForDischarge || fore == kDischarged)
        grid.SetForeColorSel(fore);
}

void frmDCRInstructionMedicationSheetNew::tabDcr_Click(int index)
{
    // Disabling the pages below makes this test stop a second call, so it does not matter whether
    // a click and a page change both lead here.
    if (index != 0 || ChartMode() || !tabDcr->isTabEnabled(1))
        return;
    try {
        // Back to the list: the sheet is set up again, the list keeps its rows.
        ClearSheet();
        HomeCarePlan->ClearTexts();
        EnablePatientPages(false);
        ApplyButtonRule();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmDCRInstructionMedicationSheetNew::SSTab2_Click(int index)
{
    // Page 1 holds the medicine grid. The entry starts on each arrival, by mouse or by key.
    if (index == 1 && grdMedications)
        grdMedications->StartEntry();
}

bool frmDCRInstructionMedicationSheetNew::HasUnsavedEntries() const
{
    // No patient chosen: nothing to lose. Else what differs from the sheet as it was loaded (a
    // sheet never saved shows its follow-up date already: that alone is no entry).
    if (text::TrimBlanks(txtIDnum->text()).isEmpty())
        return false;
    // Blanks at either end are not a change: "low salt " equals "low salt".
    const auto differs = [](const QString& a, const QString& b) { return text::TrimBlanks(a) != text::TrimBlanks(b); };
    if (differs(m_loadedInstructions, txtDCRInstructions->toPlainText()) ||
        differs(m_loadedCheckUpTo, txtCheckUp->text()) || differs(m_shownFollowUp, FollowUpText()))
        return true;
    // The Live variant keeps its medicines as grid lines, which are compared further down, so this
    // text box counts only in the others.
    if (txtDCRMedications && m_variant != SheetVariant::Live &&
        differs(m_loadedMedications, txtDCRMedications->toPlainText()))
        return true;
    if (txtDiet && differs(m_loadedDiet, txtDiet->text()))
        return true;
    // Typing still held in a cell's entry box counts by itself, besides lines that differ from the
    // loaded ones.
    return grdMedications && (grdMedications->EditorHoldsTyping() || grdMedications->LinesToSave() != m_loadedLines);
}

const QString kUnsavedDataLost = QStringLiteral("Are you sure to close the window? Unsaved data will be lost.");

// Esc and the window's close button end up here too, as QDialog routes both through reject(). A
// successful save leaves by accept() and is not asked.
void frmDCRInstructionMedicationSheetNew::reject()
{
    if (!m_leaveAnswered && !ui::MayClose(HasUnsavedEntries(), kUnsavedDataLost))
        return;
    QDialog::reject();
}

// Tells the save whether the sheet differs from the loaded one; it is not the test for unsaved
// entries. The follow-up is compared with m_loadedCheckUpInOn, not with the date first shown: on a
// sheet never saved that is "", so a date in the picker already counts as changed. The diet and
// the grid lines are left out.
bool frmDCRInstructionMedicationSheetNew::ChangedFlag() const
{
    auto differs = [](const QString& a, const QString& b) { return text::TrimBlanks(a) != text::TrimBlanks(b); };
    bool changed = differs(m_loadedInstructions, txtDCRInstructions->toPlainText()) ||
                   differs(m_loadedCheckUpTo, txtCheckUp->text()) || differs(m_loadedCheckUpInOn, FollowUpText());
    if (txtDCRMedications && m_variant != SheetVariant::Live)
        changed = changed || differs(m_loadedMedications, txtDCRMedications->toPlainText());
    return changed;
}

// Shows the sign-in until a user signs in, asking after each cancelled one; false when the nurse
// answers No.
bool frmDCRInstructionMedicationSheetNew::SignIn(const QString& question)
{
    for (;;) {
        // The returned user is only tested for being empty. The saves take the user from
        // G().ValidatedUserID afterwards, so they must come after this call.
        if (!foundation::SignInForCommand(this).isEmpty())
            return true;
        const int answer = ui::Ask(ui::YesDoes::SignsInAgain,
                                   QStringLiteral("Selected transaction(s) will not be saved. \r\n") + question,
                                   ui::vbQuestion | ui::vbYesNo,
                                   QStringLiteral("Confirmation"));
        if (answer != ui::vbYes)
            return false;
    }
}

// The reports take their values by position, three for Live and four for the others, which also
// get the name. The values come as arguments, so printing does not depend on what the boxes hold
// by then.
void frmDCRInstructionMedicationSheetNew::PrintSheet(const QString& idNum, const QString& hospNum, const QString& name)
{
    const QString folder = foundation::ProgramFolder();
    if (m_variant == SheetVariant::Live) {
        shell::LoadReport(folder + QStringLiteral("/Reports/DischargeInstructions_MedicationSheetNew.rpt"),
                          {text::TrimBlanks(idNum), hospNum, foundation::G().HospitalAddress});
    } else {
        shell::LoadReport(folder + QStringLiteral("/Reports/DischargeInstructions_MedicationSheet.rpt"),
                          {text::TrimBlanks(idNum), hospNum, foundation::G().HospitalAddress, name});
    }
    shell::ShowReport(false, QString(), false, false, 125);
}

// Checks the entries and the visit, asks for the sign-in, writes the sheet and then prints or
// closes. Each check that fails returns before anything is written.
void frmDCRInstructionMedicationSheetNew::SaveSheet(bool print)
{
    try {
        const bool changed = ChangedFlag();
        const QString instructions = text::TrimBlanks(txtDCRInstructions->toPlainText());
        const QString medications = txtDCRMedications ? text::TrimBlanks(txtDCRMedications->toPlainText()) : QString();
        // Base needs both texts, and the focus goes to the first empty one. The other variants
        // need only the instructions.
        if (m_variant == SheetVariant::Base && (instructions.isEmpty() || medications.isEmpty())) {
            TellNurse(QStringLiteral("Please enter discharge instructions and discharge medications."));
            ui::FocusRefusedField(instructions.isEmpty() ? txtDCRInstructions : txtDCRMedications);
            return;
        }
        if (instructions.isEmpty()) {
            TellNurse(QStringLiteral("Please enter discharge instructions."));
            ui::FocusRefusedField(txtDCRInstructions);
            return;
        }
        // An empty text means the visit may be saved. It is asked before the sign-in, so that the
        // nurse does not sign in for a sheet that will be refused.
        if (const QString refusal = SheetVisitRefusal(foundation::Db(), txtIDnum->text()); !refusal.isEmpty()) {
            TellNurse(refusal);
            return;
        }
        if (!SignIn(m_variant == SheetVariant::Site
                        ? QStringLiteral("Are you sure you want to save Discharge Instructions?")
                        : QStringLiteral("Are you sure you want to save Discharge Instructions and Medications?")))
            return;
        DischargeSheetUpdate sheet;
        sheet.idNum = text::TrimBlanks(txtIDnum->text());
        sheet.instructions = instructions;
        sheet.medications = medications;
        sheet.userId = text::TrimBlanks(foundation::G().ValidatedUserID);
        sheet.checkUpTo = text::TrimBlanks(txtCheckUp->text());
        sheet.checkUpInOn = text::TrimBlanks(FollowUpText());
        sheet.changed = changed;
        sheet.transNum = m_sheetTransNum;
        sheet.diet = txtDiet ? txtDiet->text() : QString();
        sheet.withDiet = m_variant == SheetVariant::Live;
        // Live stores the sheet together with its medicine lines and uses the grid without a null
        // test, so that variant must have one. The other two send the medicines as plain text and
        // without the diet.
        if (m_variant == SheetVariant::Live)
            SaveDischargeSheet(foundation::Db(), sheet, grdMedications->LinesToSave(), grdMedications->WithRemarks());
        else
            UpdateDischargeSheet(foundation::Db(), sheet);
        const QString idNum = sheet.idNum;
        const QString hospNum = m_patientHospNum;
        const QString name = HomeCarePlan->txtName->text();
        TellNurse(m_variant == SheetVariant::Site
                      ? QStringLiteral("Discharge Instructions successfully saved.")
                      : QStringLiteral("Discharge Instructions and Medications successfully saved."));
        // Live closes first and prints afterwards. The sheet is saved by then, so an error in
        // printing is shown but undoes nothing.
        if (m_variant == SheetVariant::Live) {
            accept();
            if (print)
                PrintSheet(idNum, hospNum, name);
            return;
        }
        if (!print) {
            accept();
            return;
        }
        // Base and Site stay open after printing and are set up again instead of closing.
        PrintSheet(idNum, hospNum, name);
        SetUpSheet();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e); // the window stays open with its entries
    }
}

void frmDCRInstructionMedicationSheetNew::cmdSaveMedication_Click()
{
    try {
        const bool changed = ChangedFlag();
        const QString medications = text::TrimBlanks(txtDCRMedications->toPlainText());
        // Only the medicines are required here, but the instructions and the follow-up are written
        // along with them.
        if (medications.isEmpty()) {
            TellNurse(QStringLiteral("Please enter medications."));
            ui::FocusRefusedField(txtDCRMedications);
            return;
        }
        if (const QString refusal = SheetVisitRefusal(foundation::Db(), txtIDnum->text()); !refusal.isEmpty()) {
            TellNurse(refusal);
            return;
        }
        if (!SignIn(QStringLiteral("Are you sure you want to save medication sheet?")))
            return;
        DischargeSheetUpdate sheet;
        sheet.idNum = text::TrimBlanks(txtIDnum->text());
        sheet.instructions = text::TrimBlanks(txtDCRInstructions->toPlainText());
        sheet.medications = medications;
        sheet.userId = text::TrimBlanks(foundation::G().ValidatedUserID);
        sheet.checkUpTo = text::TrimBlanks(txtCheckUp->text());
        sheet.checkUpInOn = text::TrimBlanks(FollowUpText());
        sheet.changed = changed;
        sheet.transNum = m_sheetTransNum;
        sheet.withDiet = false;
        UpdateDischargeSheet(foundation::Db(), sheet);
        TellNurse(QStringLiteral("Medication sheet successfully saved."));
        // From the chart the window closes without printing; otherwise the sheet is printed and
        // the window set up again.
        if (ChartMode()) {
            accept();
            return;
        }
        PrintSheet(sheet.idNum, m_patientHospNum, HomeCarePlan->txtName->text());
        SetUpSheet();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmDCRInstructionMedicationSheetNew::cmdClose_Click()
{
    // Asks every time, whether or not anything was changed. The flag then keeps reject() from
    // asking the same question again, and is taken back afterwards so that later closings are
    // checked as usual.
    if (!ui::MayClose(true, kUnsavedDataLost))
        return;
    m_leaveAnswered = true;
    reject();
    m_leaveAnswered = false;
}

void frmDCRInstructionMedicationSheetNew::lblExit_Click(int index)
{
    // 0 closes, 1 saves and prints, 2 only saves; ApplyButtonRule decides which of the last two
    // can be seen.
    if (index == 0)
        reject();
    else
        SaveSheet(index == 1);
}

// On false the box keeps its text. On true it holds "Last, First" instead of what was typed.
bool frmDCRInstructionMedicationSheetNew::LookUpDoctor(QLineEdit* box, const QString& searchText)
{
    components::CodeSearchComponent& codes = components::CodeSearch();
    if (!codes.SearchListing(searchText, components::CodeSearchDoctor))
        return false;
    const components::CodeSearchDoctorRecord& doctor = codes.DoctorRecord();
    box->setText(text::TrimBlanks(doctor.LastName) + QStringLiteral(", ") + text::TrimBlanks(doctor.FirstName));
    return true;
}

void frmDCRInstructionMedicationSheetNew::txtCheckUp_Enter()
{
    try {
        // Enter on a name already picked moves on, where a second look-up of the name would pick
        // it again and never let the nurse go on by Enter.
        const QString typed = text::TrimBlanks(txtCheckUp->text());
        // After a pick the box holds exactly the remembered name, so Enter moves on. Once a letter
        // is changed the texts differ and Enter searches again; an empty box always searches.
        if (!typed.isEmpty() && typed == m_pickedCheckUp) {
            ui::FocusNextField(txtCheckUp);
            return;
        }
        if (!LookUpDoctor(txtCheckUp, typed)) {
            ui::FocusNextField(txtCheckUp);
            return;
        }
        // A pick moves on too: what the nurse types next (the diet) must not join the doctor's
        // name in the box.
        m_pickedCheckUp = text::TrimBlanks(txtCheckUp->text());
        ui::FocusNextField(txtCheckUp);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmDCRInstructionMedicationSheetNew::cmdSearchDoctor_Click()
{
    try {
        // The button searches even for a name already picked, and moves the focus on only when a
        // doctor was found.
        if (LookUpDoctor(txtCheckUp, text::TrimBlanks(txtCheckUp->text())))
            ui::FocusNextField(txtCheckUp);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void RegisterDischargeSheetWindows()
{
    for (SheetVariant variant : {SheetVariant::Live, SheetVariant::Base, SheetVariant::Site}) {
        // The variant is captured by value, because the registry calls this function after the
        // loop has ended. Each call makes a new window, owned by the parent if there is one.
        ui::RegisterWindow(WindowName(variant), [variant](QWidget* parent) -> QWidget* {
            return new frmDCRInstructionMedicationSheetNew(parent, variant);
        });
    }
}

} // namespace discharge
