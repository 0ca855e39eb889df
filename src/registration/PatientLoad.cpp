/*
 * Fills the registration window for an existing patient from the refreshed patient-search record,
 * then from queries and stored routines. The form is the shared state: later steps read boxes that
 * earlier ones set, such as the hospital number, the visit number and the employer, so the order
 * of calls matters. Values the save compares go into the form's Old fields during loading. Options
 * are switched through Select so that their click rules run, which ties some texts to a place
 * before or after an option. FillAccount comes last and settles which account and identity boxes
 * can be edited.
 */
#include "registration/PatientLoad.h"

#include "components/CodeSearch.h"
#include "components/PatientSearch.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "foundation/CurrentPatient.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/LookupSupport.h"
#include "foundation/SharedHelpers.h"
#include "foundation/clsParameters.h"
#include "registration/BirthDate.h"
#include "registration/frmRegister.h"
#include "shell/ShellGlobals.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace registration {

using foundation::G;

namespace {

const QString kDateFormat = QStringLiteral("MM/dd/yyyy");

// Selecting an option runs its click rule when it was not selected (the window's option rules
// listen for that); one already selected stays as it is.
void Select(QRadioButton* option)
{
    option->setChecked(true);
}

// Qt refuses to uncheck the checked button of an auto-exclusive group, so exclusivity is lifted
// for the change and then put back as it was. This is how a group can end with no choice at all.
void Deselect(QRadioButton* option)
{
    const bool exclusive = option->autoExclusive();
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(exclusive);
}

// The patient the window shows: its Hospital No., or the current patient before the box is set.
QString PatientNumber(const frmRegister& form)
{
    const QString shown = form.txtHospital[0]->text().trimmed();
    return shown.isEmpty() ? foundation::Patient().HospNum() : shown;
}

// A date of the database as the window's date boxes show it; empty for no date.
QString DateText(const QString& value)
{
    // Any time of day is dropped: 5 March 2024 shows as 03/05/2024. Text that cannot be read as a
    // date gives an empty box, the same as no date.
    const QDate date = text::ParseDateTime(value.trimmed()).date();
    return date.isValid() ? date.toString(kDateFormat) : QString();
}

void FillBirthDate(frmRegister& form, const components::PatientMasterData& master)
{
    form.mskBirthDate->setText(master.BirthDate.isValid() ? master.BirthDate.toString(kDateFormat) : QString());
    // The snapshot is what the box shows, so an unchanged box is no change to the save.
    form.OldBirthDate = form.mskBirthDate->text();
    // Without a birth date the box and its snapshot are both empty, and the age and senior option
    // keep what they had.
    if (!master.BirthDate.isValid())
        return;
    // Must come before the age is worked out, which counts up to G().ServerDateTime and not to the
    // workstation's clock.
    foundation::GetServerDate();
    // The calendar age, as every other age of registration: the days / 365 of old put a
    // patient a year ahead in the days before a birthday.
    const std::optional<int> age = AgeInYears(master.BirthDate, G().ServerDateTime.date());
    if (!age)
        return;
    // Someone born on 10 June 1964 is 59 on 9 June 2024; the 21914 days between, divided by 365,
    // would already give 60. The senior option is judged from this same age.
    form.txtBirth->setText(QString::number(*age));
    Select(IsSeniorAge(*age) ? form.optSenior[0] : form.optSenior[1]);
}

void FillPatientClass(frmRegister& form)
{
    const db::Recordset rows = foundation::Db().open(
        QStringLiteral("SELECT ISNULL(PatientType, '') AS PatientType FROM Patient_data..tbmaster WHERE hospnum = ?"),
        {PatientNumber(form)});
    if (rows.IsEmpty())
        return;
    const QString type = rows.Text(QStringLiteral("PatientType"));
    // The combo entries and PatientClassCodes run in parallel, so a position in one is used in the
    // other. Taking the smallest of the counts keeps the index valid in both. If no code matches,
    // the selection stays as it was.
    const int entries = std::min({form.cboClass->count(), static_cast<int>(form.PatientClassCodes.size()), 21});
    for (int i = 0; i < entries; ++i) {
        if (form.PatientClassCodes.at(i) == type) {
            form.cboClass->setCurrentIndex(i);
            return;
        }
    }
}

void FillPWDCard(frmRegister& form)
{
    const db::Recordset rows = foundation::Db().open(
        QStringLiteral("SELECT PWDID FROM PATIENT_DATA..tbMaster WHERE HospNum = ?"), {form.txtHospital[0]->text().trimmed()});
    // With no master row, both the card box and its options stay untouched.
    if (rows.IsEmpty())
        return;
    const QString pwdId = rows.Text(QStringLiteral("PWDID"));
    form.txtPWDCard->setText(pwdId);
    // A stored card number selects the first option. Without one, the second is selected only when
    // optPWD[0] is checked; otherwise the card options are left as they are.
    if (!pwdId.isEmpty())
        Select(form.optPWDCard[0]);
    else if (form.optPWD[0]->isChecked())
        Select(form.optPWDCard[1]);
}

void FillOtherMasterInfo(frmRegister& form, const components::PatientMasterData& master)
{
    const db::Recordset row = foundation::Db().callProc(QStringLiteral("Patient_data..sp_Get_Other_Master_Info"),
                                                        {form.txtHospital[0]->text().trimmed()});
    // No row ends the step here. The emergency contact boxes, though taken from the master record,
    // and the options below then keep what they had.
    if (row.IsEmpty())
        return;
    auto t = [&row](const char* field) { return row.Text(QLatin1String(field)); };
    form.txtMobile->setText(t("CellNum"));
    form.txtEmail->setText(t("Email"));
    form.txtHousehold->setText(t("Household"));
    form.txtSpouseEmail->setText(t("SpouseEmail"));
    form.txtSpouseEmployer->setText(t("SpouseEMPName"));
    form.txtSpouseEmployerAddress->setText(t("SpouseEMPAddress"));
    form.txtSpouseEmployerTelNo->setText(t("SpouseEMPTelNum"));
    form.txtSpouseEmployerFax->setText(t("SpouseEMPFax"));
    form.txtEmployerFax->setText(t("EmployerFax"));
    form.txtEmployerEmail->setText(t("EmployerEmail"));
    form.txtPosition->setText(t("Position"));
    form.txtHMOInsurance->setText(t("Insurance"));
    form.txtSCcard->setText(t("SeniorCitizenID"));
    form.txtEmergencyName->setText(master.Contact.ContactName);
    form.txtEmergencyAddress->setText(master.Contact.ContactAddress);
    form.txtEmergencyTelNo->setText(master.Contact.ContactTelNumber);
    form.txtEmergencyReltoPx->setText(master.Contact.ContactRelationship);
    form.dtpEmbarkment->setText(DateText(t("EmbarkedDate")));
    // Read back from the box, as with the birth date, so that the date's formatting does not count
    // as a change.
    form.OldEmbarkedDate = form.dtpEmbarkment->text();
    form.dtpdisEmbarkment->setText(DateText(t("DisEmbarkedDate")));
    form.OldDisembarkedDate = form.dtpdisEmbarkment->text();

    // The insurance and card boxes are set first: "No" empties its box.
    Select(form.txtHMOInsurance->text().trimmed().isEmpty() ? form.optHMO[1] : form.optHMO[0]);
    Select(form.txtSCcard->text().isEmpty() ? form.optSCcard[1] : form.optSCcard[0]);
    if (foundation::Parameters().ShowAddlInfo())
        FillPWDCard(form);

    // Reads txtEmployer, which FillFromPatientMaster has to fill before it calls this function.
    SelectPhilHealthAndEmployment(form, t("Philhealth"), t("EmploymentLocation"), t("EmploymentType"));
}

void FillAccount(frmRegister& form, const components::PatientMasterData& master)
{
    const QString account = master.Account.AccountNumber.trimmed();
    // A blank account and one equal to the patient's own hospital number mean the same: with
    // hospital number 1001, both "" and "1001" take this branch.
    if (account.isEmpty() || account == form.txtHospital[0]->text().trimmed()) {
        // The patient pays for himself.
        Select(form.optAccountType[1]);
        // Set after the option, so these values stand whatever its click rule puts in the boxes. A
        // blank account shows the hospital number in its place.
        form.txtAccount->setText(account.isEmpty() ? form.txtHospital[0]->text() : account);
        form.lblAccount->clear();
        form.txtAccount->setEnabled(false);
        form.lblAccount->setEnabled(false);
        form.cmdAccredited->setVisible(false);
        return;
    }
    // A company account: the identity is the company's record and stays as loaded.
    form.txtAccount->setEnabled(true);
    form.lblAccount->setEnabled(true);
    form.optSex[0]->setEnabled(true);
    form.optSex[1]->setEnabled(true);
    form.txtBirth->setReadOnly(false);
    // Names are locked while sex and age are opened for input, so a company account does not
    // freeze the whole identity.
    for (QLineEdit* name : form.txtName)
        name->setReadOnly(true);
    // txtHospital[1] is left out and keeps its present state.
    for (int i : {0, 2, 3})
        form.txtHospital[i]->setReadOnly(true);
    form.cmdAccredited->setVisible(true);
}

} // namespace

void FillFromPatientMaster(frmRegister& form)
{
    components::PatientMasterRecord& record = components::PatientSearch().PatientMaster();
    // The record is refreshed before it is copied. The rest of the fill works from that copy, so
    // all boxes and Old fields come from one reading of it.
    record.Refresh();
    const components::PatientMasterData master = record;
    // Both flags are set before any option is selected, so click rules that run during the fill
    // already see them. They also stay set if a later query raises.
    form.ExistingPatientLoaded = true;
    RegisterPatientFound = true;

    // Names and the identity as loaded, which the save compares with the boxes.
    form.txtName[0]->setText(master.LastName.trimmed());
    form.txtName[1]->setText(master.FirstName.trimmed());
    form.txtName[2]->setText(master.MiddleName.trimmed());
    // Trimmed just like the boxes, so that stored blanks around a name are not taken for an edit.
    form.OldLastName = master.LastName.trimmed();
    form.OldFirstName = master.FirstName.trimmed();
    form.OldMiddleName = master.MiddleName.trimmed();
    form.OldSex = master.Sex;
    form.OldCivilStatus = master.CivilStatus.Code;
    form.OldNationality = master.Nationality.Code;
    form.OldReligion = master.religion.Code;
    form.OldZipCode = master.Address.ZipCode;
    form.OldBarangay = master.Address.Barangay;
    form.OldStreet = master.Address.HouseStreet;

    // Any value but "M", a blank one included, selects the second option, while OldSex keeps the
    // value as stored.
    Select(master.Sex == u"M" ? form.optSex[0] : form.optSex[1]);
    FillBirthDate(form, master);
    // This stops the user from choosing, not the program: one of the two is still selected below,
    // once the hospital number is in its box.
    form.optType[0]->setEnabled(false);
    form.optType[1]->setEnabled(false);

    // The queries further down look the patient up by this box, and FillAccount compares the
    // account with it, so it has to be set before them.
    form.txtHospital[0]->setText(master.HospitalNumber);
    // When registration starts from the OPD communication, the box keeps its present content.
    // LoadPhilHealthNumbers later uses whatever visit number stands here.
    if (!shell::SG().RegisterFromOPDCommunication)
        form.txtHospital[2]->setText(foundation::Patient().IdNum());

    form.txtNationality->setText(master.Nationality.Code);
    components::KeepStoredCode(*form.txtNationality, master.Nationality.Code);
    form.lblNationality->setText(master.Nationality.Description);
    form.txtBarangay->setText(master.Address.Barangay);
    form.txtStreet->setText(master.Address.HouseStreet);
    form.txtTown->setText(master.Address.ZipCode);
    components::KeepStoredCode(*form.txtTown, master.Address.ZipCode);
    form.lblTown->setText(master.Address.Town + QStringLiteral(", ") + master.Address.Province);
    form.txtBirthPlace->setText(master.BirthPlace);
    form.txtCivil->setText(master.CivilStatus.Code);
    components::KeepStoredCode(*form.txtCivil, master.CivilStatus.Code);
    form.lblCivil->setText(master.CivilStatus.Description);

    // IsNewPatient takes the hospital number from the form, not as an argument, so this cannot
    // move above the line that sets it.
    Select(IsNewPatient(form) ? form.optType[1] : form.optType[0]);
    ShowMSSNumber(form);

    // With the parameter off, the parents' boxes are not cleared; they keep what they held.
    if (foundation::Parameters().CarryParentsInfo()) {
        form.txtFather->setText(master.Father.FatherName);
        form.txtFatherAddress->setText(master.Father.FatherAddress);
        form.txtFatherTelNo->setText(master.Father.FatherTelNumber);
        form.txtMother->setText(master.Mother.MotherName);
        form.txtMotherAddress->setText(master.Mother.MotherAddress);
        form.txtMotherTelNo->setText(master.Mother.MotherTelNumber);
    }
    if (G().HospitalClientCode == u"QZ")
        FillPatientClass(form);
    // Goes by the description shown in lblCivil, not by the code, and ignores case: "Married"
    // opens the spouse group. The label must therefore be filled first.
    form.fraSpouse->setEnabled(form.lblCivil->text().toUpper() == u"MARRIED");

    form.txtTelNo->setText(master.telnumber);
    form.txtReligion->setText(master.religion.Code);
    components::KeepStoredCode(*form.txtReligion, master.religion.Code);
    form.lblReligion->setText(master.religion.Description);
    form.txtSpousename->setText(master.Spouse.SpouseName);
    form.txtSpouseAddress->setText(master.Spouse.SpouseAddress);
    form.txtSpouseTelNo->setText(master.Spouse.SpouseTelNumber);
    form.txtOccupation->setText(master.Occupation);
    form.txtEmployer->setText(master.Employer.EmployerName);
    form.txtEmployerAddress->setText(master.Employer.EmployerAddress);
    form.txtEmployerTelNo->setText(master.Employer.EmployerTelNumber);

    // Has to follow the employer box above, because an empty one makes this step clear the
    // employment options.
    FillOtherMasterInfo(form, master);

    form.Load_Dependents();
    LoadPhilHealthNumbers(form);
    LoadEducationalAttainment(form);

    // Last, so that option rules set off by the steps above cannot undo what this enables or
    // locks.
    FillAccount(form, master);
}

bool IsNewPatient(frmRegister& form)
{
    // Refreshes the server time that is passed to the function as its first argument.
    foundation::GetServerDate();
    const db::Recordset rows = foundation::lookup::ScalarFunction(
        QStringLiteral("STATION"), QStringLiteral("fn_isNewPatient"), QStringLiteral("isNew"),
        {G().ServerDateTime, form.txtHospital[0]->text()});
    // Only an "N" makes the patient a returning one. No row, a blank or any other answer counts as
    // new.
    return rows.IsEmpty() || rows.Text(QStringLiteral("isNew")).trimmed() != u"N";
}

void ShowMSSNumber(frmRegister& form)
{
    if (G().HospitalClientCode != u"QARV")
        return;
    // The date refresh is inside the trap too, so a failure there also leaves the labels without a
    // message and the rest of the fill goes on.
    foundation::TrappedSilently(0, [&form] {
        const db::Recordset rows = foundation::Db().open(
            QStringLiteral("SELECT MSSNum, MSSDiscountExpiry FROM PATIENT_DATA..tbMaster WHERE HOSPNUM = ?"),
            {form.txtHospital[0]->text().trimmed()});
        if (rows.IsEmpty())
            return 0;
        foundation::GetServerDate();
        const QString expiry = rows.Text(QStringLiteral("MSSDiscountExpiry"));
        // A blank or unreadable expiry leaves the label's colour as it was.
        if (!expiry.trimmed().isEmpty()) {
            const QDate until = text::ParseDateTime(expiry.trimmed()).date();
            if (until.isValid()) {
                QPalette palette = form.lblMSSNum[1]->palette();
                // The expiry day itself still counts as valid: with an expiry of 30 June the text
                // is black on 30 June and magenta from 1 July.
                palette.setColor(QPalette::WindowText,
                                 G().ServerDateTime.date() > until ? QColor(192, 0, 192) : QColor(Qt::black));
                form.lblMSSNum[1]->setPalette(palette);
            }
        }
        form.lblMSSNum[0]->setText(QStringLiteral("MSS No.: ") + rows.Text(QStringLiteral("MSSNum")));
        // Shows the expiry as stored, even when it could not be read as a date for the colour.
        form.lblMSSNum[1]->setText(QStringLiteral("MSS Expiry: ") + expiry);
        return 0;
    });
}

void LoadPhilHealthNumbers(frmRegister& form)
{
    foundation::Trapped(0, [&form] {
        db::Connection& conn = foundation::Db();
        // The number in tbMaster wins, and the one in tbMaster2 serves when it is null. ISNULL
        // does not replace an empty text, so a blank own number is taken as it is. The query
        // starts from tbMaster2, so a patient without a row there leaves the box unchanged.
        const db::Recordset own = conn.open(
            QStringLiteral("SELECT ISNULL(M.Own_PHICMemberNumber, M2.PHICNum) AS PHICNum "
                           "FROM PATIENT_DATA..tbMaster2 M2 "
                           "LEFT OUTER JOIN PATIENT_DATA..tbMaster M ON M.HospNum = M2.HospNum "
                           "WHERE M2.HospNum = ?"),
            {PatientNumber(form)});
        if (!own.IsEmpty())
            form.txtPHIC->setText(own.Text(QStringLiteral("PHICNum")));
        // The outer join keeps the visit even when its membership type has no entry in the PHIC
        // table; the number and type are then still loaded. Without a visit row, these boxes keep
        // what they held.
        const db::Recordset visit = conn.open(
            QStringLiteral("SELECT ISNULL(P.Used_PHICMemberNumber, '') AS CareOffPHIC, P.MedicareType, "
                           "PT.PHICDescription FROM PATIENT_DATA..tbOutPatient P "
                           "LEFT OUTER JOIN MEDICARE..tbAdmPHICTable PT ON PT.PHICCode = P.MedicareType "
                           "WHERE IDNum = ?"),
            {form.txtHospital[2]->text().trimmed()});
        if (!visit.IsEmpty()) {
            form.txtCareOffPHIC->setText(visit.Text(QStringLiteral("CareOffPHIC")));
            form.txtMembership->setText(visit.Text(QStringLiteral("MedicareType")));
            components::KeepStoredCode(*form.txtMembership, form.txtMembership->text());
            form.lblMembership->setText(visit.Text(QStringLiteral("PHICDescription")));
        }
        // Taken from the box, not from the query, so a number already standing there counts when
        // no row was found. With no number, neither option is selected.
        const QString pin = form.txtPHIC->text().trimmed();
        if (pin.isEmpty())
            return 0;
        // The same number in both boxes means the patient uses his own membership. A different or
        // blank visit number selects the second option.
        Select(form.txtCareOffPHIC->text().trimmed() == pin ? form.optCareOff[0] : form.optCareOff[1]);
        return 0;
    });
}

void LoadEducationalAttainment(frmRegister& form)
{
    foundation::TrappedSilently(0, [&form] {
        // PatientNumber falls back to the current patient, so this works even while the hospital
        // number box is still empty.
        const db::Recordset rows = foundation::Db().open(
            QStringLiteral("SELECT Educational FROM PATIENT_DATA..tbMaster WHERE HospNum = ?"), {PatientNumber(form)});
        if (!rows.IsEmpty())
            form.txtEducAttainment->setText(rows.Text(QStringLiteral("Educational")));
        return 0;
    });
}

void SelectPhilHealthAndEmployment(frmRegister& form,
                                   const QString& philhealth,
                                   const QString& location,
                                   const QString& type)
{
    // Any other value, a blank included, leaves both options as they are.
    if (philhealth == u"1")
        Select(form.optPhilhealth[0]);
    else if (philhealth == u"0")
        Select(form.optPhilhealth[1]);

    // The choice rests on the employer box, not on an argument, so the box has to be filled before
    // the call.
    if (!form.txtEmployer->text().trimmed().isEmpty()) {
        Select(form.optEmployed[0]);
    } else {
        // Deselect is needed because Select can only move a choice within a group, not remove it.
        Deselect(form.optEmployed[1]);
        for (QRadioButton* employeeType : form.optEmployeeType)
            Deselect(employeeType);
        for (QRadioButton* place : form.optLocation)
            Deselect(place);
    }
    // Applied after the clearing above, so stored values still count without an employer: location
    // "2" and type "3" select optLocation[1] and optEmployeeType[2].
    const QString where = location.trimmed();
    if (where == u"1")
        Select(form.optLocation[0]);
    else if (where == u"2")
        Select(form.optLocation[1]);
    const double kind = text::Val(type);
    // Compared as a number, then shifted to an index from 0: type 2 picks optEmployeeType[1]. A
    // fraction such as 1.5 equals none of the three, so the cast never has to round.
    if (kind == 1 || kind == 2 || kind == 3)
        Select(form.optEmployeeType[static_cast<int>(kind) - 1]);
}

} // namespace registration
