/*
 * Finds the patient for the registration window and decides whether and how the registration goes
 * on. RunSearch clears what an earlier search left, FindPatient looks the patient up, and then
 * either NewPatient prepares an empty entry or FoundPatient runs the checks, looks at an open
 * visit and fills the window. The chosen numbers are shared through Patient(), and the user's
 * answer about an open visit passes through SG().MessageChoice, which CheckOPDExist sets by its
 * dialog and FoundPatient reads afterwards. The manual entry of an old hospital number is a
 * separate path at the end.
 */
#include "registration/RegistrationSearch.h"

#include "components/PatientSearch.h"
#include "foundation/CurrentPatient.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/PatientChecks.h"
#include "foundation/TextLog.h"
#include "foundation/clsParameters.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "registration/PatientLoad.h"
#include "registration/RegistrationLookup.h"
#include "registration/RegistrationRevoke.h"
#include "registration/RegistrationSaveCommand.h"
#include "registration/VisitLoad.h"
#include "registration/frmBalanceCheck.h"
#include "registration/frmMasterSearch.h"
#include "registration/frmMessage.h"
#include "registration/frmRegister.h"
#include "shell/ShellGlobals.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/MsgBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolTip>

namespace registration {

namespace {

using foundation::G;
using foundation::Parameters;
using foundation::Patient;
using shell::SG;

const QString Notification = QStringLiteral("Notification");
const QString Confirmation = QStringLiteral("Confirmation");
// The OPD visit of a transfer, which the transfer list gives the window and the save reads.
const char* const OPDTransferProperty = "OPDCommunicationIdNum";

void Tell(const QString& message, int icon = ui::vbInformation, const QString& title = Notification)
{
    ui::MsgBox(message, ui::vbOKOnly | icon, title);
}

bool Asked(const QString& question, int icon)
{
    // Only an explicit Yes counts; any other way of leaving the question is a No.
    return ui::Ask(ui::YesDoes::GoesOn, question, ui::vbYesNo | icon, Confirmation) == ui::vbYes;
}

void SetOption(QRadioButton* option, bool on)
{
    if (on) {
        option->setChecked(true);
    } else if (option->isChecked()) {
        // Qt does not let the checked button of an auto-exclusive group be unchecked directly.
        // Exclusivity is lifted for the moment of the change and put back at once, which leaves
        // the group with no selection.
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
}

QString PatientName()
{
    // Reads the shared master record, so that record must already hold the patient in question.
    // RunSearch sees to this before FoundPatient runs.
    const components::PatientMasterRecord& m = components::PatientSearch().PatientMaster();
    return m.LastName + QStringLiteral(", ") + m.FirstName + u' ' + m.MiddleName;
}

// The current patient's numbers, kept together as one visit.
void SetCurrent(const QString& hospNum, const QString& idNum)
{
    // Two empty numbers mean no patient at all. A hospital number with an empty visit number is a
    // valid choice: a known patient without a chosen visit.
    if (hospNum.isEmpty() && idNum.isEmpty())
        Patient().Clear();
    else
        Patient().Choose(hospNum, idNum);
}

// How the patient was found: the hospital number, or nullopt for a new patient.
struct Found
{
    // {} stands for a new patient, {true, true} for a number that was handed over and whose record
    // must still be read, {true, false} for a name match that has already filled the master
    // record.
    bool found = false;
    bool load = false; // the master record is still to be loaded by its number
};

Found FindPatient(frmRegister& w)
{
    auto& g = G();
    // The three ways to a patient are tried in a fixed order: the search dialog if the setting
    // asks for it, then the number handed over by an OPD transfer, then a match on the typed
    // names.
    if (g.NursingUseSearchDialog) {
        // Cleared first, so that a dialog closed without a choice leaves it empty and is not
        // mistaken for the previous selection. An empty number leads to a new patient.
        G().SearchDialogHospNum.clear();
        frmMasterSearch dialog(&w);
        dialog.txtName[0]->setText(w.txtName[0]->text());
        ui::ShowModal(&dialog);
        const QString chosen = text::TrimBlanks(G().SearchDialogHospNum);
        if (chosen.isEmpty())
            return {};
        SetCurrent(chosen, QString());
        return {true, true};
    }
    if (SG().RegisterFromOPDCommunication) {
        const QString handed = text::TrimBlanks(G().SearchDialogHospNum);
        if (handed.isEmpty())
            return {};
        // The visit number comes along from the transfer, so FoundPatient sees a visit already
        // chosen and does not replace it with another open one.
        SetCurrent(handed, w.property(OPDTransferProperty).toString());
        return {true, true};
    }
    components::clsPatientSearch& search = components::PatientSearch();
    const bool found = search.ValidatePatient(w.txtName[0]->text(), w.txtName[1]->text(), w.txtName[2]->text());
    // Runs for a failed match too: if the record then has no hospital number, this clears the
    // current patient.
    SetCurrent(search.PatientMaster().HospitalNumber, QString());
    return {found, false};
}

// Check 1. False: the registration stops.
bool PassesUnpaidAccounts(frmRegister& w, const QString& hospNum)
{
    // No amount, zero and a negative amount all pass; only a balance above zero, such as 0.01,
    // goes on to the decision below.
    const std::optional<double> amount = OldAccountsAmount(foundation::Db(), hospNum);
    if (!amount || *amount <= 0)
        return true;
    // The answer comes back through this global. Starting from false means that a dialog which
    // leaves it untouched refuses the registration.
    G().RegisterWithBalance = false;
    if (Parameters().AllowPrintUnpaidBalance()) {
        frmBalanceCheck dialog(&w);
        dialog.lblPatientName->setText(PatientName());
        ui::ShowModal(&dialog);
    } else {
        // Without the dialog the setting decides alone. The message appears either way, so with
        // DontRegisterWBalance off the clerk is told of the debt and the registration still goes
        // on.
        G().RegisterWithBalance = !Parameters().DontRegisterWBalance();
        Tell(QStringLiteral("Record shows that the patient has an unpaid bill of ") + FormatUnpaidAmount(*amount),
             ui::vbCritical);
    }
    return G().RegisterWithBalance;
}

// Keeps the decision apart from its effect: BlacklistVerdict only asks and tells, and PassesChecks
// then continues, resets the window or closes it.
enum class Verdict
{
    GoOn,
    Reset,
    Close
};

// Check 3, with the supervisor's override.
Verdict BlacklistVerdict(frmRegister& w, const QString& hospNum)
{
    if (!IsBlacklistedPatient(foundation::Db(), hospNum))
        return Verdict::GoOn;
    auto& g = G();
    // While bypassing is permitted, both a No to the question and a cancelled supervisor sign-in
    // leave `supervisor` empty and end in a reset.
    if (!Parameters().NoBlackListByPass()) {
        g.SupervisorUserID.clear();
        QString supervisor;
        if (Asked(QStringLiteral("Record shows that patient ") + PatientName() +
                      QStringLiteral(" is tagged as blacklisted! Do you still want to register the patient?"),
                  ui::vbCritical))
            supervisor = foundation::SupervisorSignIn(&w);
        if (supervisor.isEmpty())
            return Verdict::Reset;
        // The save records who approved this patient.
        SetBlacklistApproval(w, supervisor);
        return Verdict::GoOn;
    }
    // From here on there is no override. Site FORVY gets its own wording and keeps the window open
    // after a reset; the other sites have it closed.
    if (g.HospitalClientCode == u"FORVY") {
        Tell(QStringLiteral("THE PATIENT IS A PARTY TO A PN., HENCE BLACKLISTED FOR THE DURATION OF THE PN."));
        return Verdict::Reset;
    }
    Tell(QStringLiteral("Record shows that patient ") + PatientName() + QStringLiteral(" is tagged as blacklisted."));
    return Verdict::Close;
}

// Checks 1 to 5; false when the patient was refused (the window is reset or closed).
bool PassesChecks(frmRegister& w, const QString& hospNum)
{
    db::Connection& conn = foundation::Db();
    // The order of the checks decides which message the clerk sees first, as the first refusal
    // ends the method. Each refusal has already reset or closed the window, so the caller must
    // only return.
    if (!PassesUnpaidAccounts(w, hospNum)) {
        w.Form_Initialize();
        return false;
    }
    if (IsCurrentlyConfined(conn, hospNum)) {
        Tell(QStringLiteral("Record shows that patient ") + PatientName() + QStringLiteral(" is currently confined."));
        w.Form_Initialize();
        return false;
    }
    switch (BlacklistVerdict(w, hospNum)) {
    case Verdict::GoOn:
        break;
    case Verdict::Reset:
        w.Form_Initialize();
        return false;
    case Verdict::Close:
        w.EntriesTyped = false; // refused: nothing of it is kept
        w.close();
        return false;
    }
    // The setting is tested first, then the database, then the user: with the setting off there is
    // no query, and only an absconded patient brings up the question.
    if (Parameters().ERNotifyAbsconded() && IsAbsconded(conn, hospNum) &&
        !Asked(QStringLiteral("Patient was tagged as Absconded from his/her last visit to the hospital. Would you like "
                              "to continue registration?"),
               ui::vbQuestion)) {
        w.Form_Initialize();
        return false;
    }
    // Unlike the absconded check this one offers no choice; a recent request always ends the
    // registration here.
    if (HasRecentAdmissionRequest(conn, hospNum)) {
        Tell(QStringLiteral("Record shows that patient ") + PatientName() +
             QStringLiteral(" was tagged for admission within the past 12 hours.") + QStringLiteral("\r\n\r\n") +
             QStringLiteral("Please double-check at the admitting department."));
        w.Form_Initialize();
        return false;
    }
    return true;
}

void FoundPatient(frmRegister& w)
{
    auto& g = G();
    // The names of a patient on record stay readable but locked unless the setting allows changing
    // them, since this window's save also writes the patient master.
    const bool locked = !g.NursingEditOldPatientName;
    for (QLineEdit* name : w.txtName)
        name->setReadOnly(locked);
    // Off once the search has an outcome; RunSearch turns it on again when it clears the window
    // for another patient.
    w.SearchOnEnter = false;
    const QString hospNum = Patient().HospNum();
    if (!PassesChecks(w, hospNum))
        return;

    // Check 6: an open OPD or ER visit.
    if (const auto open = FindOpenVisit(foundation::Db(), hospNum, g.HospitalClientCode)) {
        if (Patient().IdNum().isEmpty())
            SetCurrent(hospNum, open->idNum); // a visit handed over by the transfer list stays
        // An empty ER number is what tells an OPD visit from an ER visit here.
        if (Parameters().AutoDischargeOPD() && open->erNum.isEmpty()) {
            // An OPD visit: the save discharges it and the patient gets a new ER visit.
            w.OPDVisitToDischarge = open->idNum;
            // Dropping the visit number makes this a new visit. With open OPD visit 500,
            // OPDVisitToDischarge keeps 500 while the current patient has no visit, so
            // CheckOPDExist below returns early without a question and the master data is filled
            // in.
            SetCurrent(hospNum, QString());
        }
    }
    // In a transfer the OPD visit is the very reason for the registration, so the user is not
    // asked about it.
    if (!SG().RegisterFromOPDCommunication)
        CheckOPDExist(w);

    // Empty if no question was shown, since RunSearch cleared it at the start. Only "C" and "R"
    // stop here; any other value goes on to fill the window.
    const QString choice = SG().MessageChoice;
    if (choice == u"C") {
        Patient().Clear();
        w.Form_Initialize();
        return;
    }
    if (choice == u"R")
        return; // the revoke took the window off the screen
    FillFromPatientMaster(w);
}

} // namespace

QString NewPatientNotice()
{
    return QStringLiteral("No record found: new patient. Go on with the first name.");
}

namespace {

void NewPatient(frmRegister& w)
{
    // Expects the current patient to be cleared already. The patient type is set to the second
    // option and both options are disabled, so the clerk cannot turn a new patient into an old one
    // by hand.
    w.SearchOnEnter = false;
    w.optType[1]->setChecked(true);
    w.optType[0]->setEnabled(false);
    w.optType[1]->setEnabled(false);
    for (int i : {0, 2, 3})
        w.txtHospital[i]->setReadOnly(true); // the save gives the numbers
    // No record of the typed name: the clerk goes on with the first name of a new patient.
    // Before any name (the window's own first look-up) the last name waits for typing.
    if (w.txtName[0]->text().trimmed().isEmpty() || !w.txtName[1]->isEnabled()) {
        w.txtName[0]->setFocus();
    } else {
        w.txtName[1]->setFocus();
        QToolTip::showText(w.txtName[1]->mapToGlobal(QPoint(0, w.txtName[1]->height())), NewPatientNotice(),
                           w.txtName[1]);
    }
    // The reader port is open only while a new patient is being entered here; the next search
    // closes it again before looking anyone up.
    if (Parameters().EnableRFID())
        w.OpenRFIDPort();
}

void RunSearch(frmRegister& w)
{
    auto& g = G();
    // A hospital number in the box means a patient is already on the window, so the clerk is asked
    // before those entries go. A transfer skips the question.
    if (!SG().RegisterFromOPDCommunication && !text::TrimBlanks(w.txtHospital[0]->text()).isEmpty()) {
        if (!ui::AskDropEntries(
                QStringLiteral("Searching new patient will clear the information of the current patient.") +
                    QStringLiteral("\r\n\r\nDo you want to proceed?"),
                ui::vbQuestion,
                Confirmation))
            return;
        // No to the second question keeps the entries: a patient found next would load over them.
        if (!w.cmdIgnore_Click())
            return;
        w.txtName[0]->setFocus();
        w.SearchOnEnter = true;
    }
    // Everything an earlier search could leave behind is emptied before FindPatient: the chosen
    // visit, the answer about it and the OPD visit to discharge. A leftover discharge, for
    // instance, would make the save close another patient's visit.
    Patient().Clear();
    SG().MessageChoice.clear();
    w.OPDVisitToDischarge.clear();
    // An approval belongs to the patient it was given for.
    g.SupervisorUserID.clear();
    // The approval is held in two places, the global and the window's property. The save reads the
    // property, so clearing the global alone would let it pass to the next patient.
    SetBlacklistApproval(w, QString());
    // Only a transfer carries an OPD visit into the save.
    if (!SG().RegisterFromOPDCommunication)
        w.setProperty(OPDTransferProperty, QString());
    w.EnableRegistrationEntry(true);
    if (Parameters().EnableRFID())
        w.CloseRFIDPort();

    const Found how = FindPatient(w);
    if (!how.found) {
        NewPatient(w);
        return;
    }
    // The master record is read only when FindPatient asks for it; the name match has filled it
    // already. It must be in place before FoundPatient, whose messages take the patient's name
    // from it.
    if (how.load && !components::PatientSearch().PatientMaster().LoadPatient(Patient().HospNum())) {
        Tell(QStringLiteral("Invalid patient record."));
        return;
    }
    FoundPatient(w);
}

} // namespace

void SearchPatient(frmRegister& w)
{
    // A failure in any step of the search, a database query for example, ends it with an error
    // box; std exceptions do not reach the caller.
    try {
        RunSearch(w);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void CheckOPDExist(frmRegister& w)
{
    auto& g = G();
    const QString hospNum = Patient().HospNum();
    const QString idNum = Patient().IdNum();
    // The usual place to continue typing. The box can be disabled, and Qt gives no focus to a
    // disabled widget, hence the test.
    const auto focusBirthPlace = [&w] {
        if (w.txtBirthPlace->isEnabled())
            w.txtBirthPlace->setFocus();
    };
    // Without both numbers there is no visit to look at. This is the normal way out for a patient
    // with no open visit, and MessageChoice then stays empty.
    if (hospNum.isEmpty() || idNum.isEmpty()) {
        focusBirthPlace();
        return;
    }
    // An empty result means the visit exists without an ER registration, for example one made at
    // OPD.
    const std::optional<ERRegistration> er = ReadERRegistration(foundation::Db(), hospNum, idNum);
    if (er)
        w.txtHospital[3]->setText(er->erNum);
    // Applies where only ER registrations may be edited here. An edit started for a particular
    // visit gets the refusal at once and its flag is dropped; otherwise IsERRegistered decides
    // whether a message appears. The window is reset in both cases.
    if (!er && g.NursingERRegisteredOnly) {
        const QString refusal =
            QStringLiteral("Can't edit patient's information. The patient was not registered using the ER module.");
        if (SG().RegisterEditVisit) {
            Tell(refusal);
            SG().RegisterEditVisit = false;
        } else if (!foundation::IsERRegistered(idNum, hospNum)) {
            Tell(refusal);
            if (g.HospitalClientCode == u"QARV")
                Tell(QStringLiteral("If patient was registered at OPD, Hemodialysis or other department, please ask "
                                    "the department to discharge the patient."));
        }
        w.optType[1]->setChecked(true);
        w.optType[0]->setEnabled(false);
        w.optType[1]->setEnabled(false);
        for (int i : {0, 2, 3})
            w.txtHospital[i]->setReadOnly(true);
        w.txtName[0]->setFocus();
        w.Form_Initialize();
        focusBirthPlace();
        return;
    }
    const QString letter = er ? er->classification : QString();
    // "W" selects option 0, "P" option 1, and everything else, an absent registration included,
    // option 2.
    SetOption(letter == u"W" ? w.optClass[0] : letter == u"P" ? w.optClass[1] : w.optClass[2], true);
    // Site QARV has two further options, set after the general choice. With "S", option 2 is
    // selected above, option 4 is then cleared and option 3 selected; with "P", option 1 is
    // followed by option 4.
    if (g.HospitalClientCode == u"QARV") {
        SetOption(w.optClass[4], letter == u"P");
        SetOption(w.optClass[3], letter == u"S");
    }
    // If no open outpatient record is found there is nothing to ask, and the method ends with the
    // ER number and class filled in.
    if (!components::PatientSearch().PatientClass().clsOutPatient().OpenOutPatient(idNum, hospNum)) {
        focusBirthPlace();
        return;
    }
    // Only an answer given in this showing counts.
    SG().MessageChoice.clear();
    {
        // The inner block destroys the dialog before its answer is acted on, so it is gone when
        // the window is reset, hidden or closed below.
        frmMessage dialog(&w);
        ui::ShowModal(&dialog);
    }
    // After a cancel the window is kept for another patient, except when it was opened to edit one
    // visit: then it has no further use and closes.
    if (SG().MessageChoice == u"C") {
        w.Form_Initialize();
        if (SG().RegisterEditVisit)
            w.close();
        SG().RegisterEditVisit = false;
        return;
    }
    if (SG().MessageChoice == u"R") {
        // Hidden before the revoke, so that its sign-in and messages do not appear over a
        // registration that is about to go.
        w.hide();
        RevokeRegistration(&w, hospNum, idNum);
        // Whatever the outcome (a refused sign-in too), no hidden registration window is left.
        w.EntriesTyped = false;
        w.close();
        return;
    }
    // Reached for every answer other than "C" and "R", an empty one included: the open visit is
    // loaded for editing.
    w.EnableRegistrationEntry(true);
    LoadOpenVisit(w);
    focusBirthPlace();
}

void ManualHospNumEntry(frmRegister& w)
{
    // Starts as false, so a failed query counts as not available and the entry is refused after
    // the error box.
    bool available = false;
    try {
        // Tests the number now in the box, not a new one: if it already belongs to a patient, it
        // must not be replaced by hand.
        available = IsHospNumAvailable(foundation::Db(), w.txtHospital[0]->text());
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
    if (!available) {
        Tell(QStringLiteral("Not Allowed! Cannot Edit Hospital Number."), ui::vbCritical, QStringLiteral("Error"));
        return;
    }
    WriteClickLog(QStringLiteral("Clicked Manual Entry;"));
    ShowManualHospNumEntry(w);
}

void ShowManualHospNumEntry(frmRegister& w)
{
    w.ManualHospNum.clear();
    // A cancelled input box gives no value, which is turned into an empty string and handled like
    // an empty entry.
    w.ManualHospNum = ui::InputBox(QStringLiteral("Enter Old Hospital Number."),
                                   QStringLiteral("Manual Hospital Number Entry."),
                                   QString())
                          .value_or(QString());
    if (text::TrimBlanks(w.ManualHospNum).isEmpty()) {
        Tell(QStringLiteral("Please enter 'Old Hospital Number' and click ok for verification."));
        return;
    }
    try {
        // Only a number that is not in use goes into the box, from where the save reads it as the
        // patient's hospital number.
        if (IsHospNumAvailable(foundation::Db(), w.ManualHospNum)) {
            Tell(QStringLiteral("Hospital Number Available."));
            w.txtHospital[0]->setText(w.ManualHospNum);
            // A free number has no stored dependents: the grid is the whole list the save writes.
            w.mshflexDependents->setProperty("dependentsLoaded", true);
        } else {
            Tell(QStringLiteral("Hospital Number Not Available. Hospital Number already in Use!"),
                 ui::vbCritical,
                 QStringLiteral("Error"));
            // The box is emptied so that no earlier number remains after the refusal; the clerk
            // has to start the entry again.
            w.txtHospital[0]->clear();
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void WriteClickLog(const QString& text)
{
    // An error is shown but not passed on, so ManualHospNumEntry still reaches its input box when
    // the log cannot be written.
    try {
        foundation::WriteTextLog(text);
    } catch (const std::exception& e) {
        // The log traces the command; it never stops it.
        foundation::ShowErrorBox(e);
    }
}

} // namespace registration
