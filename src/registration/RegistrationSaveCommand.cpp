/*
 * Runs the Save command of the registration window in three stages: checks and sign-in, the
 * database save, then the steps that follow a commit. RunRegistrationSave drives them, and a false
 * from CheckBeforeSave ends the command with nothing written. The window's entries travel as
 * RegistrationValues and the settings as SaveContext into SaveRegistration, whose SaveOutcome then
 * feeds AfterSave. A supervisor's approval waits in a property of the window between the patient
 * search and the save.
 */
#include "registration/RegistrationSaveCommand.h"

#include "components/clsCurrentuser.h"
#include "db/DbError.h"
#include "foundation/ErrorBox.h"
#include "foundation/FormHelpers.h"
#include "foundation/Globals.h"
#include "foundation/PatientChecks.h"
#include "foundation/PatientWindows.h"
#include "foundation/StationLog.h"
#include "foundation/TextLog.h"
#include "foundation/clsParameters.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "registration/PatientListState.h"
#include "registration/PatientRefresh.h"
#include "registration/RegistrationSave.h"
#include "registration/RegistrationValidation.h"
#include "registration/frmRegConfirm.h"
#include "registration/frmRegister.h"
#include "registration/frmSearch.h"
#include "shell/ShellGlobals.h"
#include "shell/reports/ReportLoader.h"
#include "ui/KeyFilter.h"
#include "ui/MsgBox.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <exception>

namespace registration {

namespace {

// The two property names below are keys of dynamic properties on the window. OPDCommunicationIdNum
// is also spelled out in RegistrationSearch.cpp, which clears it, so both spellings must stay
// equal.
const QString Notification = QStringLiteral("Notification");
const char* const ApprovalProperty = "blacklistApproval";
const char* const OPDTransferProperty = "OPDCommunicationIdNum";

// The message; the keys go to the field it names, when it names one.
bool Stop(const QString& message, QWidget* field = nullptr)
{
    // The message is modal, so the focus moves only after the user has closed it. The result is
    // always false, which lets a check end with "return Stop(...)".
    ui::MsgBox(message, ui::vbOKOnly | ui::vbInformation, Notification);
    ui::FocusRefusedField(field);
    return false;
}

QString Description(const std::exception& e)
{
    // A DbError carries its own description; the text of other exceptions is read as UTF-8.
    const auto* dbError = dynamic_cast<const db::DbError*>(&e);
    return dbError ? dbError->Description() : QString::fromUtf8(e.what());
}

void CloseWindow(frmRegister* window)
{
    window->EntriesTyped = false; // saved: nothing to ask about

    // Inside an MDI area the window sits in a QMdiSubWindow, and closing the inner widget alone is
    // not the same as closing its frame. The second close serves a window without such a frame.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        sub->close();
    window->close();
}

// Part A: the checks before anything is written. False ends the command.
bool CheckBeforeSave(frmRegister& w)
{
    const auto& p = foundation::Parameters();
    auto& g = foundation::G();
    const QString crlf = QStringLiteral("\r\n");
    // This concerns an existing visit only: an empty admission number means a new one, and a
    // transfer from OPD has no ER registration to ask for yet.
    if (!shell::SG().RegisterFromOPDCommunication && !w.txtHospital[2]->text().isEmpty() && g.NursingERRegisteredOnly &&
        !foundation::IsERRegistered(w.txtHospital[2]->text(), w.txtHospital[0]->text()))
        return Stop(QStringLiteral("Can't edit patient's information. The patient was not registered using the ER module."));
    // Only a patient without a hospital number can become a duplicate; one found by the search
    // already has a number and skips this query.
    if (w.txtHospital[0]->text().isEmpty() && IsDuplicatePatient(w))
        return Stop(QStringLiteral("Sorry, a record was found with the same patient name and birth date.") + crlf + crlf +
                    QStringLiteral("Please use existing hospital number of the patient.") + crlf +
                    QStringLiteral("Click Ignore Entries button then Search Patient to find the patient's records."));
    // Blank, "0" and " 0 " all count as not entered, as the text is trimmed before the comparison.
    const auto zeroOrEmpty = [](const QLineEdit* box) {
        const QString t = box->text().trimmed();
        return t.isEmpty() || t == u"0";
    };
    // With both boxes unfilled the focus goes to the height; with a height of 160 and an empty
    // weight it goes to the weight.
    if (p.AllowNoHtandWt() && (zeroOrEmpty(w.txtHeight) || zeroOrEmpty(w.txtWeight)))
        return Stop(QStringLiteral("Please enter valid HEIGHT & WEIGHT of patient.") + crlf + crlf +
                        QStringLiteral("Value cannot be ZERO!"),
                    zeroOrEmpty(w.txtHeight) ? w.txtHeight : w.txtWeight);
    if (!ValidateRegistration(w))
        return false;
    // An empty admission number marks a new visit, so saving changes to an existing visit does not
    // ask for this confirmation.
    if (p.AddlRegConfirm() && w.txtHospital[2]->text().trimmed().isEmpty()) {
        const QString name = w.txtName[0]->text() + QStringLiteral(", ") + w.txtName[1]->text() + u' ' + w.txtName[2]->text();
        if (!ConfirmRegistration(name, &w))
            return false;
    }
    // Must run before ReadRegistrationValues, which expects the entries with the apostrophes
    // already replaced.
    foundation::ReplaceApostrophes(&w);
    // A lone decimal point is no number, so the temperature is saved as not entered.
    if (w.txtTemperature->text().trimmed() == u".")
        w.txtTemperature->clear();
    // In manual mode ("M") the hospital number must be typed by the user; an empty box would
    // otherwise reach the save, which fills empty number boxes itself.
    if (p.ERAllowEnterManualHospnum() && w.strRegType == u"M" && w.txtHospital[0]->text().isEmpty())
        return Stop(QStringLiteral("Please Enter the patient's hospital number assigned by Medical Records Department.") +
                    crlf + crlf + QStringLiteral("Click MANUAL HOSPNUM ENTRY button above."));
    if (p.ERRequireTypeofAdmission() && w.txtAdmissionType[1]->text().isEmpty())
        return Stop(QStringLiteral("Type of Admission is Required!."), w.txtAdmissionType[0]);
    // The sign-in comes last so that nobody signs in for entries that a check would refuse. An
    // empty result ends the command; after a successful one the save takes the user from
    // ValidatedUserID.
    return !foundation::SignInForCommand(&w).isEmpty();
}

// Part C: after the commit.
void AfterSave(frmRegister& w, const SaveOutcome& out, const RegistrationValues& v)
{
    const auto& p = foundation::Parameters();
    auto& g = foundation::G();
    foundation::WriteStationLog(out.idNum, QStringLiteral("Save Registration Info"), g.ValidatedUserID, QStringLiteral("ER"));
    // A fee error does not undo the registration, which is already committed. The user is told to
    // look at the charges, and the normal steps go on below.
    if (!out.feeError.isEmpty()) {
        foundation::ShowErrorBox(out.feeError);
        ui::MsgBox(QStringLiteral("There was a problem charging Emergency Room Fee. Please double-check list of charges."),
                   ui::vbOKOnly | ui::vbCritical, Notification);
    }
    ui::MsgBox(QStringLiteral("Hospital Number : ") + out.hospNum + QString(24, u' ') + QStringLiteral("\r\n") +
                   QStringLiteral("Admission Number : ") + out.idNum + QStringLiteral("\r\n") +
                   QStringLiteral("ER Number : ") + out.erNum,
               ui::vbOKOnly | ui::vbInformation,
               QStringLiteral("Saved Successfully"));
    // The report takes the trimmed admission number as its only parameter and must be loaded
    // before it is shown.
    if (!p.DisableDataSheet()) {
        shell::LoadReport(foundation::ProgramFolder() + QStringLiteral("/Reports/DataSheet.RPT"), {out.idNum.trimmed()});
        shell::ShowReport(false, QStringLiteral("ER DATA SHEET"), false, true, 125);
    }
    if (p.CF4AfterRegistration()) {
        // This is a reference to the form held by the current user's classes, not a new one, so
        // each field is set again here before ShowEntry; a field left out could keep the value of
        // the previous patient.
        components::CF4Form& cf4 = shell::CurrentUser().CorvantaClasses().clsCF4();
        cf4.IdNum = out.idNum;
        cf4.StationID = g.StationID;
        // For last name DOE, first name JANE, middle name ROE and admission 1001 the title ends in
        // "DOE, JANE ROE ( 1001 )".
        cf4.Title = QStringLiteral("PhilHealth CF4 Entries  - ") + v.name[0] + QStringLiteral(", ") + v.name[1] + u' ' +
                    v.name[2] + QStringLiteral(" ( ") + out.idNum + QStringLiteral(" )");
        cf4.ShowPrint = p.NursePrintCF4();
        cf4.HospitalName = g.HospitalCompanyName;
        cf4.HospitalAddress = g.HospitalAddress;
        cf4.ReportPath = foundation::ProgramFolder() + QStringLiteral("/Reports");
        cf4.EmployeeCode = g.ValidatedUserID;
        cf4.ShowEntry();
    }
    // The lists are refreshed while the window still exists; closing it is the last step.
    RefreshAfterRegistration();
    CloseWindow(&w);
}

} // namespace

void SetBlacklistApproval(frmRegister& w, const QString& supervisorId)
{
    // Kept on the window itself, so two registration windows cannot share an approval and it
    // disappears with its window.
    w.setProperty(ApprovalProperty, supervisorId);
}

QString BlacklistApproval(const frmRegister& w)
{
    // A property that was never set reads as an empty string, which means no approval.
    return w.property(ApprovalProperty).toString();
}

void ClearRegistrationSaveState(frmRegister& w)
{
    w.setProperty(ApprovalProperty, QString());
}

void RefreshAfterRegistration()
{
    RefreshPatientWindows();
}

void RunRegistrationSave(frmRegister& w)
{
    // Separates the two kinds of failure in the handler below: before the commit the window stays
    // open for another try, after it the window closes so the same entries are not saved again.
    bool committed = false;
    try {
        if (!CheckBeforeSave(w))
            return;
        RegistrationValues values = ReadRegistrationValues(w);
        SaveContext ctx = SaveContext::FromSettings();
        // Read only after CheckBeforeSave, since its sign-in decides whose ID this is.
        ctx.userId = foundation::G().ValidatedUserID;
        ctx.supervisorId = BlacklistApproval(w);
        ctx.fromOPDTransfer = shell::SG().RegisterFromOPDCommunication;
        ctx.opdTransferIdNum = w.property(OPDTransferProperty).toString();
        // MessageChoice is left by the patient search, which clears it at its start; here only "E"
        // matters.
        ctx.editOfOpenVisit = shell::SG().MessageChoice == u"E";
        if (ctx.site == u"ZOEB")
            ctx.hospNumFormat = shell::CurrentUser().CorvantaClasses().clsHospInfo().HospNumFormat();
        // `values` is passed by reference and may be filled in by the save, so the account and the
        // referral code are copied back from it below and not from the earlier entries.
        const SaveOutcome out = SaveRegistration(foundation::Db(), values, ctx);
        committed = true;
        // The approval was for this one save, so it goes as soon as the commit is done, before any
        // later step can fail.
        ClearRegistrationSaveState(w);
        // The window gets the final numbers before AfterSave, so it shows them while the messages
        // and reports are on screen.
        w.txtHospital[0]->setText(out.hospNum);
        w.txtHospital[2]->setText(out.idNum);
        w.txtHospital[3]->setText(out.erNum);
        w.txtAccount->setText(values.account);
        w.ClassificationCode = out.classificationCode;
        w.ReferralHospitalCode = values.referralHospitalCode;
        AfterSave(w, out, values);
    } catch (const std::exception& e) {
        const QString description = Description(e);
        // Writing the log can fail too, for example on a full disk; without its own handler that
        // error would replace the one the user needs to see.
        try {
            foundation::WriteTextLog(QStringLiteral("Registration not saved: ") + description);
        } catch (const std::exception&) {
            // The message below still tells the user.
        }
        ui::MsgBox(QStringLiteral("Saving new ER patient. ") + QStringLiteral("\r\n\r\n") + description,
                   ui::vbOKOnly | ui::vbCritical,
                   QStringLiteral("Warning"));
        // A saved registration stays saved; its window closes as after any save.
        if (committed)
            CloseWindow(&w);
    }
}

} // namespace registration
