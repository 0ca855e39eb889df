/*
 * Drives the patient registration window: it resets the form, routes toolbar and keyboard input,
 * and leaves searching, saving and layout to free functions that take the form. The constructor
 * builds, connects and resets the controls; the first show then loads the settings and applies the
 * layout. Form_Initialize brings the form back to an empty state, locked but for the start of a
 * search. EntriesTyped, raised by eventFilter as the user types, decides whether closing asks
 * first. The date checks refresh the server time in G() before they use it.
 */
#include "registration/frmRegister.h"

#include "components/CodeSearch.h"

#include "db/DbError.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/LoadHospitalSettings.h"
#include "foundation/SharedHelpers.h"
#include "foundation/clsParameters.h"
#include "registration/BirthDate.h"
#include "registration/CardReader.h"
#include "registration/Dependents.h"
#include "registration/RegisterHooks.h"
#include "registration/RegistrationCommands.h"
#include "registration/RegistrationLayout.h"
#include "registration/RegistrationSaveCommand.h"
#include "registration/RegistrationSearch.h"
#include "registration/RegistrationValidation.h"
#include "shell/ShellGlobals.h"
#include "ui/DatePicker.h"
#include "ui/EnterKeys.h"
#include "ui/FlexGrid.h"
#include "ui/KeyFilter.h"
#include "ui/MsgBox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolBar>

#include <algorithm>
#include <utility>

namespace registration {

namespace {

using foundation::G;
using foundation::Parameters;

const QString Notification = QStringLiteral("Notification");

// An option group with nothing selected. Qt keeps one exclusive button checked, so exclusivity is
// lifted while the button is cleared.
void ClearOption(QRadioButton* option)
{
    // Null is accepted and skipped, and a button that is not checked keeps its exclusivity
    // untouched.
    if (!option || !option->isChecked())
        return;
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(true);
}

template <std::size_t N>
void ClearOptions(const std::array<QRadioButton*, N>& options)
{
    for (QRadioButton* option : options)
        ClearOption(option);
}

void Clear(std::initializer_list<QLineEdit*> boxes)
{
    for (QLineEdit* box : boxes)
        box->clear();
}

void Uncheck(std::initializer_list<QCheckBox*> boxes)
{
    for (QCheckBox* box : boxes)
        box->setChecked(false);
}

void SetServerTime(QDateTimeEdit* time, const QDateTime& now)
{
    time->setTime(now.time());
}

// The keys that choose an option: the space bar and the arrows.
bool IsChoosingKey(const QKeyEvent& key)
{
    // Keys of the numeric pad carry KeypadModifier and still count; with Ctrl, Alt or Shift the
    // key is no choice.
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    switch (key.key()) {
    case Qt::Key_Space:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return true;
    default:
        return false;
    }
}

} // namespace

frmRegister::frmRegister(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmRegister"));
    // Comes first because the connections, the key filter and the reset all use the controls.
    BuildControls();
    ConnectControls();
    // Installed on the application, so it sees the events of other windows too and eventFilter has
    // to pick out its own. Qt drops the filter when the form is destroyed.
    qApp->installEventFilter(this); // key preview
    Form_Initialize();
    // A new window keeps the design's "Personal" account; only a later reset leaves none chosen.
    optAccountType[1]->setChecked(true);
    // The option rules answer choices made from here on, not the design's preselection.
    ConnectRegistrationEntry(*this);
}

frmRegister::~frmRegister() = default;

// Exceptions must not travel through a Qt signal, so the wrapped handlers catch their own and show
// them.
void frmRegister::ConnectControls()
{
    for (QAction* button : Toolbar1Buttons) {
        connect(button, &QAction::triggered, this, [this, button] {
            try {
                Toolbar1_ButtonClick(button->data().toString());
            } catch (const std::exception& e) {
                foundation::ShowErrorBox(e);
            }
        });
    }
    connect(cmdAddDependents, &QPushButton::clicked, this, [this] {
        try {
            cmdAddDependents_Click();
        } catch (const std::exception& e) {
            foundation::ShowErrorBox(e);
        }
    });
    connect(cmdDeleteDep, &QPushButton::clicked, this, &frmRegister::cmdDeleteDep_Click);
    connect(dtpdisEmbarkment, &QLineEdit::textChanged, this, [this] {
        try {
            dtpdisEmbarkment_Change();
        } catch (const std::exception& e) {
            foundation::ShowErrorBox(e);
        }
    });
}

// Apart from ManualEntry, the click is logged before the command runs, so that it is written even
// when the command throws. An unknown key does nothing.
void frmRegister::Toolbar1_ButtonClick(const QString& key)
{
    if (key == u"Registered") {
        WriteClickLog(QStringLiteral("Clicked Registered;"));
        cmdRegistered_Click();
    } else if (key == u"Search") {
        WriteClickLog(QStringLiteral("Clicked Search;"));
        cmdSearch_Click();
    } else if (key == u"Save") {
        WriteClickLog(QStringLiteral("Clicked Save;"));
        cmdSave_Click();
    } else if (key == u"Ignore") {
        WriteClickLog(QStringLiteral("Clicked Ignore;"));
        cmdIgnore_Click();
        txtName[0]->setFocus();
        SearchOnEnter = true;
    } else if (key == u"ManualEntry") {
        ManualHospNumEntry(*this); // logs the click only when the entry is allowed
    }
}

void frmRegister::Search_Patient()
{
    SearchPatient(*this);
}

void frmRegister::Check_OPDExist()
{
    CheckOPDExist(*this);
}

void frmRegister::cmdRegistered_Click()
{
    // Editing a registered visit is not an OPD transfer.
    shell::ClearRegistrationHandOver();
    RegisteredPatient(HooksOf(*this));
}

void frmRegister::cmdSearch_Click()
{
    Search_Patient();
}

void frmRegister::cmdSave_Click()
{
    RunRegistrationSave(*this);
}

bool frmRegister::cmdIgnore_Click()
{
    return IgnoreEntries(HooksOf(*this));
}

void frmRegister::OpenRFIDPort()
{
    OpenRegisterCardReader(*this);
}

void frmRegister::CloseRFIDPort()
{
    CloseRegisterCardReader(*this);
}

// txtName[0] is not among these controls, so it can still be typed in while the rest is locked.
void frmRegister::EnableRegistrationEntry(bool enabled)
{
    tabRegistration->setEnabled(enabled);
    fraSex->setEnabled(enabled);
    fraBirth->setEnabled(enabled);
    fraHospital->setEnabled(enabled);
    txtName[1]->setEnabled(enabled);
    txtName[2]->setEnabled(enabled);
}

// Empties the form for the next patient. The controls are reset one by one, so an entry control
// added to the form needs a line here too, or the last patient's value stays in it.
void frmRegister::Form_Initialize()
{
    // Falls back to the workstation clock while there is no valid server time, which can happen
    // because the constructor runs this before Form_Load asks for it.
    const QDateTime now = G().ServerDateTime.isValid() ? G().ServerDateTime : QDateTime::currentDateTime();
    const bool tab3Shown = tabRegistration->isTabVisible(3);
    const auto& settings = Parameters();

    ClearRegistrationSaveState(*this);
    components::ForgetStoredCodes(*this);
    // eventFilter raises this flag for key presses, so emptying the boxes by code below does not
    // bring it back through there.
    EntriesTyped = false;
    FormatDependentsGrid();
    tabRegistration->setCurrentIndex(0);
    Clear({txtMobile, txtEmail, txtPosition, txtEmployerFax, txtEmployerEmail, txtSpouseEmployer,
           txtSpouseEmployerAddress, txtSpouseEmployerTelNo, txtSpouseEmployerFax, txtSpouseEmail, txtHMOInsurance,
           txtPHIC, txtHousehold, txtEducAttainment, txtEmergencyName, txtEmergencyAddress, txtEmergencyTelNo,
           txtEmergencyReltoPx, txtSpousename, txtSpouseAddress, txtSpouseTelNo, txtFather, txtFatherAddress,
           txtFatherTelNo, txtMother, txtMotherAddress, txtMotherTelNo});
    for (QLineEdit* doctor : txtDoctor)
        doctor->clear();
    Clear({txtEmployer, txtEmployerAddress, txtEmployerTelNo});
    ClearOptions(optEmployed);
    ClearOptions(optLocation);
    ClearOptions(optEmployeeType);
    ClearOptions(optPhilhealth);
    ClearOptions(optSenior);
    ClearOptions(optHMO);
    ClearOptions(optSCcard);
    Clear({txtReligion, txtTelNo, txtOccupation});
    lblReligion->clear();
    optClass[2]->setEnabled(true);
    RegisterPatientFound = false;
    for (QLineEdit* name : txtName)
        name->clear();
    for (QString* old : {&OldLastName, &OldFirstName, &OldMiddleName, &OldSex, &OldBirthDate, &OldCivilStatus,
                         &OldNationality, &OldReligion, &OldZipCode, &OldBarangay, &OldStreet, &OldEmbarkedDate,
                         &OldDisembarkedDate})
        old->clear();
    ClearOptions(optSex);
    optSex[0]->setEnabled(true);
    optSex[1]->setEnabled(true);
    // The birth date's mask is set again, which empties it; the vital signs go with it.
    mskBirthDate->setInputMask(QString());
    mskBirthDate->clear();
    Clear({txtBP[0], txtBP[1], txtTemperature, txtPulse, txtRespiratory});
    mskBirthDate->setInputMask(BirthDateMask(u'/'));
    Clear({txtBirth, txtHospital[0], txtHospital[2], txtHospital[3]});
    ui::SetLatestDate(dtpDateRegister[0], now.date());
    dtpDateRegister[0]->setDate(now.date());
    SetServerTime(dtpDateRegister[1], now);
    optType[1]->setChecked(true);
    optType[0]->setEnabled(true);
    optType[1]->setEnabled(true);
    Clear({txtBirthPlace, txtBarangay, txtNationality, txtStreet, txtTown, txtCivil});
    lblNationality->clear();
    lblTown->clear();
    lblCivil->clear();
    for (int i = 0; i < 5; ++i) {
        txtService[i]->clear();
        lblServiceDesc[i]->clear();
    }
    ClearOptions(optAccountType);
    Clear({txtAccount, txtLOANum, txtApprovalNo, txtWeight});
    lblAccount->clear();
    Uncheck({chkHouseCase, chkQuarlow});
    Clear({txtAdmissionType[0], txtAdmissionType[1]});
    // For QARV option 0 of the optBrought and optHowADM groups keeps its state; for other clients
    // these groups are cleared completely.
    const bool qarv = G().HospitalClientCode == u"QARV";
    for (int i = 0; i < 6; ++i) {
        if (!(qarv && i == 0))
            ClearOption(optBrought[i]);
    }
    for (int i = 0; i < 4; ++i) {
        if (!(qarv && i == 0))
            ClearOption(optHowADM[i]);
    }
    for (QLineEdit* name : txtName) {
        name->setEnabled(true);
        name->setReadOnly(false);
    }
    txtChief->clear();
    for (int i = 0; i < 3; ++i) {
        txtChiefID[i]->clear();
        lblChiefID[i]->clear();
    }
    Clear({txtOxygenSat, txtWaist, txtHeight});
    // Skipped as a whole when tab 3 is hidden; its controls then keep what they held.
    if (tab3Shown) {
        for (QLineEdit* box : txtTrauma)
            box->clear();
        ClearOption(optMedicoLegalYes);
        ClearOption(optMedicoLegalNo);
        // With the mask in place clear() would leave the separators, so the mask is taken off, the
        // box emptied and the mask set again.
        for (QLineEdit* date : {dtpEmbarkment, dtpdisEmbarkment}) {
            date->setInputMask(QString());
            date->clear();
            date->setInputMask(BirthDateMask(u'/'));
        }
        Clear({txtVesselName, txtSeafarer});
        ClearOptions(optCondition);
        Uncheck({chkResponse[0], chkResponse[1]});
        Clear({txtBedNumber, txtActionSlipNo});
        Uncheck({chkHemo, chkChemo, chkOMP, chkDOTS, chkDiabet, chkCPClearance, chkRTherapy, chkHomeCare, chkRehab});
        dtpExpiration->setDate(now.date());
        Clear({txtInformantName, txtInformantAddress, txtInformantContact, txtInformantRelation});
        chkSamePatient->setChecked(false);
        if (settings.TimeSeenArrived()) {
            dtpDOA->setDate(now.date());
            SetServerTime(dtpTOA, now);
            dtpDateSeen->setDate(now.date());
            SetServerTime(dtpTimeSeen, now);
        }
    }
    // Must come after the loop that enables the txtName boxes: it locks txtName[1] and txtName[2]
    // again.
    EnableRegistrationEntry(false);
    SearchOnEnter = true;
    if (G().NursingPersonalAsCharge)
        optClass[2]->setChecked(true);
    else
        ClearOption(optClass[2]);
    if (qarv) {
        ClearOption(optClass[3]);
        ClearOption(optClass[4]);
    }
    if (settings.ShowAddlInfo()) {
        ClearOptions(optAddMedLegal);
        ClearOptions(optCase);
        ClearOptions(optArrivalCondition);
        ClearOptions(optPWD);
        ClearOptions(optPWDCard);
        txtPWDCard->clear();
    }
    if (settings.ERRenalTag())
        chkRenal->setChecked(false);
    txtAdmDiagnosis->clear();
    txtWorkingDiagnosis->clear();
    ReferralHospitalCode.clear();
    ExistingPatientLoaded = false;
}

void frmRegister::Form_Load()
{
    // The layout takes the server time as an input, so the server date has to be read before
    // ApplyLayout.
    try {
        foundation::LoadHospitalSettings();
        foundation::GetServerDate();
        ApplyLayout(*this, CurrentLayoutInputs(strRegType, G().ServerDateTime));
    } catch (const std::exception& e) {
        // The opener or Ignore reports it; the source tells where it came from.
        throw db::DbError(db::DescriptionOf(e) + QStringLiteral(" Form_Load"));
    }
}

void frmRegister::FormatDependentsGrid()
{
    const QDate today = G().ServerDateTime.isValid() ? G().ServerDateTime.date() : QDate::currentDate();
    ui::SetLatestDate(dtpBirthDependent, today);
    dtpBirthDependent->setDate(today);
    SetUpDependentsGrid(*mshflexDependents);
}

void frmRegister::Load_Dependents()
{
    // Dropped first and set again only after the fill: if the read throws, it stays false and the
    // save does not take a half-read list for the patient's full one.
    mshflexDependents->setProperty("dependentsLoaded", false);
    SetUpDependentsGrid(*mshflexDependents);
    FillDependentsGrid(*mshflexDependents, LoadDependents(foundation::Db(), txtHospital[0]->text().trimmed()));
    mshflexDependents->setProperty("dependentsLoaded", true); // the save may rewrite the list
}

void frmRegister::cmdAddDependents_Click()
{
    if (txtDependent->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please provide dependent's name."), ui::vbInformation, Notification);
        ui::FocusRefusedField(txtDependent);
        return;
    }
    // Read afresh, because the window may have stayed open past midnight and the check needs
    // today's date.
    foundation::GetServerDate();
    const QDate today = G().ServerDateTime.date();
    if (!IsValidDependentBirthDate(dtpBirthDependent->date(), today)) {
        ui::MsgBox(QStringLiteral("Please provide a valid birth date."), ui::vbInformation, Notification);
        ui::FocusRefusedField(dtpBirthDependent);
        return;
    }
    AddDependent(*mshflexDependents, txtDependent->text(), dtpBirthDependent->date());
    txtDependent->clear();
    ui::SetLatestDate(dtpBirthDependent, today);
    dtpBirthDependent->setDate(today);
}

void frmRegister::cmdDeleteDep_Click()
{
    // No single row is taken out: the whole grid is set up anew and the birth date goes back to
    // today.
    FormatDependentsGrid();
}

void frmRegister::LoadPatientCategoryLists()
{
    // Box rows and code lists run in parallel: row i of cboClass stands for PatientClassCodes[i],
    // and cboType goes with AdmissionTypeIDs in the same way. Clear and fill them together, or a
    // choice gives the wrong code.
    cboClass->clear();
    cboType->clear();
    PatientClassCodes.clear();
    AdmissionTypeIDs.clear();
    const PatientCategoryLists lists = ReadPatientCategoryLists(foundation::Db());
    for (const CodedEntry& entry : lists.classes) {
        cboClass->addItem(entry.text);
        PatientClassCodes << entry.code;
    }
    for (const CodedEntry& entry : lists.admissionTypes) {
        cboType->addItem(entry.text);
        AdmissionTypeIDs << entry.code;
    }
    // A combo box selects its first item when it is filled from empty; -1 takes that back, so
    // nothing is chosen for the user.
    cboClass->setCurrentIndex(-1);
    cboType->setCurrentIndex(-1);
}

// Called by eventFilter for Enter in the birth date. A blank date opens the age box instead; a
// good date fills the age and answers the senior question; a bad one is refused with a message.
void frmRegister::mskBirthDate_Enter()
{
    if (IsMaskEmpty(mskBirthDate->text())) {
        // Nothing typed: the age may be typed in its place.
        txtBirth->setEnabled(true);
        txtBirth->setReadOnly(false);
        ui::FocusNextField(mskBirthDate);
        return;
    }
    foundation::GetServerDate();
    // The test of the save: a real date, not in the future and after 1800.
    QString birthText = mskBirthDate->text().trimmed();
    // A failed test and an age that cannot be worked out both end as an empty optional, so one
    // refusal covers the two.
    const std::optional<int> age = IsValidBirthDate(birthText, G().ServerDateTime.date())
                                       ? AgeInYears(MaskedDate(mskBirthDate->text()), G().ServerDateTime.date())
                                       : std::nullopt;
    if (!age) {
        ui::MsgBox(QStringLiteral("You have entered an invalid birthdate."), ui::vbCritical, Notification);
        ui::FocusRefusedField(mskBirthDate);
        return;
    }
    txtBirth->setText(QString::number(*age));
    // The age now follows from the date, so it is locked against typing; the blank branch above
    // unlocks it.
    txtBirth->setEnabled(false);
    txtBirth->setReadOnly(true);
    QRadioButton* answer = IsSeniorAge(*age) ? optSenior[0] : optSenior[1];
    answer->setChecked(true); // a change of the answer runs its rule through toggled
    ui::FocusNextField(mskBirthDate);
}

void frmRegister::dtpdisEmbarkment_Change()
{
    foundation::GetServerDate();
    // This runs at each change of the text, so half-typed dates are the normal case: they give an
    // invalid date and lblValidity stays as it was.
    const QDate disembarked = MaskedDate(dtpdisEmbarkment->text());
    if (!disembarked.isValid())
        return;
    lblValidity->setVisible(CheckMembershipLapsed(disembarked, G().ServerDateTime.date()));
}

void frmRegister::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_loaded)
        return;
    // Set before the load, so a failed Form_Load is reported once and not tried again at the next
    // show.
    m_loaded = true;
    try {
        Form_Load();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmRegister::changeEvent(QEvent* event)
{
    // The event comes when the window gains activation and when it loses it; only the gain counts
    // here.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        SearchOnEnter = true;
    QWidget::changeEvent(event);
}

void frmRegister::closeEvent(QCloseEvent* event)
{
    // Typed entries are not lost without the question of "Ignore Entries".
    if (EntriesTyped && !ui::AskDropEntries(QStringLiteral("Unsaved data will be lost. Are you sure to ignore changes?"),
                                            ui::vbQuestion,
                                            QStringLiteral("Confirmation"))) {
        event->ignore();
        return;
    }
    EntriesTyped = false;
    // An error from the card reader is shown but does not stop the window from closing.
    try {
        if (Parameters().EnableRFID())
            CloseRFIDPort();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
    // Shared state that outlives this window, so the edit mode is ended here.
    shell::SG().RegisterEditMode = false;
    QWidget::closeEvent(event);
}

// Sees a key before its widget does; returning true swallows it. The order of the tests counts:
// the sex options and the Enter that follows them come first, then the mark for typed entries,
// then the tests that replace or take over a key.
bool frmRegister::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QWidget::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // Keys also pass through Qt's window object, which is no QWidget, and are let through there.
    // isAncestorOf is false across windows, so a dialog opened over the form keeps its keys.
    if (!widget || (widget != this && !isAncestorOf(widget)))
        return QWidget::eventFilter(watched, event);
    if (auto* sex = qobject_cast<QRadioButton*>(widget); sex && !m_sexByKey &&
                                                         IsChoosingKey(*static_cast<QKeyEvent*>(event)) &&
                                                         std::ranges::find(optSex, sex) != optSex.end()) {
        // The sex chosen at the keyboard puts the keys in the birth date, as a click does; an
        // Enter pressed there next, before anything is typed, is the nurse leaving the sex: it
        // leaves the keys in the birth date instead of passing it by for the age.
        m_sexByKey = true;
        // sendEvent comes through this filter again, and m_sexByKey lets that second pass go on to
        // the button. Returning true below stops the first delivery, so the button gets the key
        // once.
        QCoreApplication::sendEvent(sex, event);
        m_sexByKey = false;
        // Looked at only after the button has handled the key, since that may move the focus.
        // Releases are watched as well as presses, because the space bar checks a button on
        // release.
        if (QApplication::focusWidget() == mskBirthDate)
            m_birthDateFromSex = true;
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    // Read and cleared at once, so the mark serves one key press. Example: space on a sex option
    // moves to the birth date and sets the mark; the first Enter there is swallowed and the mark
    // is gone; a second Enter reaches mskBirthDate_Enter, which finds the mask empty, opens the
    // age box and moves on.
    const bool fromSex = std::exchange(m_birthDateFromSex, false);
    const int pressed = static_cast<QKeyEvent*>(event)->key();
    if (fromSex && widget == mskBirthDate && IsMaskEmpty(mskBirthDate->text()) &&
        (pressed == Qt::Key_Return || pressed == Qt::Key_Enter))
        return true;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Only printable characters in an editable text box count as typed. Tab, Enter and Backspace
    // carry control characters, which isPrint() turns down.
    if (!key->text().isEmpty() && key->text().at(0).isPrint() &&
        ((qobject_cast<QLineEdit*>(widget) && !static_cast<QLineEdit*>(widget)->isReadOnly()) ||
         (qobject_cast<QPlainTextEdit*>(widget) && !static_cast<QPlainTextEdit*>(widget)->isReadOnly())))
        EntriesTyped = true;
    // Key preview: an apostrophe typed anywhere in the window arrives as a backquote.
    if (key->text() == u"'") {
        // For example O'Neil is entered as O`Neil. The replaced key no longer matches the test
        // above, so it is not replaced a second time.
        ui::ResendKeyAs(widget, *key, QStringLiteral("`"));
        return true;
    }
    if (widget == mskBirthDate && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        // Enter is swallowed even after a refusal or an error, so that no other Enter handling
        // moves the focus as well.
        try {
            mskBirthDate_Enter();
        } catch (const std::exception& e) {
            foundation::ShowErrorBox(e);
        }
        return true;
    }
    if (qobject_cast<QRadioButton*>(widget) && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // The modifier test above ignores KeypadModifier, so the Enter of the numeric pad works
        // too.
        ui::FocusPastOptions(widget); // an option group is one field of the Enter chain
        return true;
    }
    // Keys without text, such as the arrows, are let through; a character that
    // IsEmbarkationDateKey turns down is swallowed.
    if (widget == dtpEmbarkment && !key->text().isEmpty() && !IsEmbarkationDateKey(ui::KeyAsciiOf(*key)))
        return true;
    return QWidget::eventFilter(watched, event);
}

} // namespace registration
