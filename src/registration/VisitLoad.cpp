/*
 * Fills the registration window from a stored out-patient visit and the patient's master record.
 * LoadOpenVisit runs the steps in a fixed order over one Visit, which carries the window, the
 * connection, the two numbers and the site code. Order matters: early steps write the number boxes
 * that later queries use as keys, and selecting an option can run a rule that changes other boxes,
 * so stored values are written after it. Informant and other master information follow only when
 * the master record was found. Exceptions go to the caller, except in the Load_ functions of
 * VisitDetailLoaders, which show their own.
 */
#include "registration/VisitLoad.h"

#include "components/CodeSearch.h"
#include "components/PatientSearch.h"
#include "components/SiblingComponents.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "foundation/CurrentPatient.h"
#include "foundation/Globals.h"
#include "foundation/SchemaProbes.h"
#include "foundation/SharedHelpers.h"
#include "foundation/clsParameters.h"
#include "registration/BirthDate.h"
#include "registration/PatientLoad.h"
#include "registration/RegisterHooks.h"
#include "registration/RegistrationCodes.h"
#include "registration/RegistrationWidgets.h"
#include "registration/VisitDetailLoaders.h"
#include "registration/frmRegister.h"
#include "shell/ShellGlobals.h"
#include "ui/DatePicker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <stdexcept>

namespace registration {

namespace {

using foundation::G;
using foundation::Parameters;

const QString kDateFormat = QStringLiteral("MM/dd/yyyy");

// What every step reads: the visit and patient the load is for, the site and the connection.
struct Visit
{
    frmRegister& form;
    db::Connection& conn;
    // The two numbers are copies taken when the load starts, so they stay the same for its whole
    // length even if the current patient changes meanwhile.
    QString hospNum; // CurrentHospNum
    QString idNum;   // CurrentIdNum
    QString site;

    bool AtSite(const char* code) const { return site == QLatin1String(code); }
    // The trimmed Admission No. box, which the later steps key on.
    QString BoxIdNum() const { return form.txtHospital[2]->text().trimmed(); }
    // The first row of a statement keyed on the Admission No. box.
    db::Recordset ByBoxIdNum(const QString& sql) const { return conn.open(sql, {BoxIdNum()}); }
};

// Selects the first entry whose code equals `code`; no match leaves the box as it was.
void ListMatch(QComboBox* box, const QStringList& codes, const QString& code)
{
    // The box and codes run in parallel: codes[i] belongs to entry i. The double bound keeps the
    // index inside both when their lengths differ. The comparison is exact, so a code with extra
    // blanks or in another case does not match.
    for (int i = 0; i < box->count() && i < codes.size(); ++i) {
        if (codes.at(i) == code) {
            box->setCurrentIndex(i);
            return;
        }
    }
}

// The whole number at the start of a text ("61 yrs" gives 61); 0 when there is none.
int LeadingNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    qsizetype digits = 0;
    // Nine digits at most keep the number inside an int: 999999999 fits, ten digits might not. A
    // sign or letter at the front gives no digits and so 0.
    while (digits < trimmed.size() && digits < 9 && trimmed.at(digits).isDigit())
        ++digits;
    return digits == 0 ? 0 : trimmed.left(digits).toInt();
}

void Select(QRadioButton* option)
{
    option->setChecked(true); // a change runs the option's rule, as a click does
}

void SetFlag(QCheckBox* box, const db::Recordset& rs, const QString& column)
{
    box->setChecked(rs.Flag(column));
}

// A stored date as the masked date boxes show it; an empty value leaves the mask empty.
QString MaskText(const db::Recordset& rs, const QString& column)
{
    const QString stored = rs.Text(column).trimmed();
    if (stored.isEmpty())
        return QString();
    const QDateTime when = rs.DateTime(column);
    // A value that is present but not readable as a date is shown as stored rather than lost.
    return when.isValid() ? when.toString(kDateFormat) : stored;
}

// Writes a masked date box; the identity snapshot takes the box's own text so that an
// untouched box never reads as a change.
QString SetMaskBox(QLineEdit* box, const QString& text)
{
    box->setText(text);
    return box->text();
}

// Step 1: the visit record's numbers, date, services, doctors and account.
void LoadVisitRecord(const Visit& v, const components::OutPatientRecord& op)
{
    frmRegister& f = v.form;
    // This box comes first because BoxIdNum and the loaders in VisitDetailLoaders take the visit
    // number from it.
    f.txtHospital[2]->setText(op.IdNumber);
    // The server time is fetched before G().ServerDateTime is read, here for today's date and
    // again in LoadMasterRecord for the age.
    foundation::GetServerDate();
    const QDate today = G().ServerDateTime.date();
    const QDateTime admitted = op.AdmissionDate;
    if (v.AtSite("QZ") && admitted.isValid())
        ui::SetEarliestDate(f.dtpExpiration, admitted.date());

    QDateTimeEdit* date = f.dtpDateRegister[0];
    QDateTimeEdit* time = f.dtpDateRegister[1];
    // The range is set before the date. For a visit admitted today both ends are today, so the
    // date cannot be moved. For an older visit, or one without a date, both pickers are locked and
    // the lower end goes back to 1990 so that the stored date fits.
    ui::SetLatestDate(date, today);
    if (admitted.isValid() && admitted.date() == today) {
        ui::SetEarliestDate(date, today);
    } else {
        date->setEnabled(false);
        time->setEnabled(false);
        ui::SetEarliestDate(date, QDate(1990, 1, 1));
    }
    // Comes after the lock above so that the permission wins for older visits too. It changes
    // whether the pickers can be used, not the date range.
    if (G().NursingEditAdmissionTime) {
        date->setEnabled(true);
        time->setEnabled(true);
    }
    if (admitted.isValid()) {
        date->setDate(admitted.date());
        time->setTime(admitted.time());
    }

    const components::CodeDescription* services[] = {
        &op.Service1, &op.Service2, &op.Service3, &op.Service4, &op.Service5};
    const components::DoctorName* doctors[] = {&op.Doctor1, &op.Doctor2, &op.Doctor3, &op.Doctor4, &op.Doctor5};
    // Entry i of both arrays goes to index i, and the doctor's name to the box five further on:
    // doctor 2 has the code in txtDoctor[1] and the name in txtDoctor[6].
    for (size_t i = 0; i < 5; ++i) {
        f.txtService[i]->setText(services[i]->Code);
        components::KeepStoredCode(*f.txtService[i], services[i]->Code);
        f.lblServiceDesc[i]->setText(services[i]->Description);
        f.txtDoctor[i]->setText(doctors[i]->Code);
        components::KeepStoredCode(*f.txtDoctor[i], doctors[i]->Code);
        f.txtDoctor[i + 5]->setText(doctors[i]->CompleteName);
    }

    // P and C choose the account type and whether the accredited button shows; another plan value
    // leaves both as they were.
    if (op.HospPlan == u"P") {
        Select(f.optAccountType[1]);
        f.cmdAccredited->hide();
    } else if (op.HospPlan == u"C") {
        Select(f.optAccountType[0]);
        f.cmdAccredited->show();
    }
    // The account is written after the option, so the stored number stands whatever the option's
    // rule did to the boxes.
    f.txtAccount->setText(op.Account.AccountNumber);
    f.lblAccount->setText(op.Account.Company);
}

// Step 2: the visit history of the record, then the columns it does not carry.
void LoadVisitHistory(const Visit& v, const components::OutPatientRecord& op)
{
    frmRegister& f = v.form;
    const components::OPDHistoryInfo& history = op.OPDHistory;
    f.txtWeight->setText(history.Weight);
    // Set_BloodPressure may empty the text it is given, so it gets a copy and the record stays
    // unchanged.
    QString bloodPressure = history.BloodPressure;
    Set_BloodPressure(f, bloodPressure);
    f.txtTemperature->setText(history.Temperature);
    f.txtChief->setPlainText(history.ChiefComplaint);
    f.txtPulse->setText(history.PulseRate);

    const db::Recordset rs =
        v.conn.open(QStringLiteral("SELECT Height, RespiratoryRate, HowAdm FROM PATIENT_DATA..tbOutPatientHistory "
                                   "WHERE IDNum = ?"),
                    {v.idNum});
    if (!rs.IsEmpty()) {
        f.txtRespiratory->setText(rs.Text(QStringLiteral("RespiratoryRate")));
        f.txtHeight->setText(rs.Text(QStringLiteral("Height")));
        // The position of the letter in ABCD is the option index: "C" gives 2. The length test
        // below is needed because an empty text is found at position 0 and "BC" at 1, though
        // neither is a single code letter.
        const int how = QStringLiteral("ABCD").indexOf(rs.Text(QStringLiteral("HowAdm")));
        if (rs.Text(QStringLiteral("HowAdm")).size() == 1 && how >= 0)
            Select(f.optHowADM[static_cast<size_t>(how)]);
    }
    bool isNumber = false;
    // Codes 1 to 6 map to indexes 0 to 5, so "3" selects optBrought[2]. Text that is not a number,
    // or a number outside the range, selects nothing.
    const int broughtBy = history.BroughtBy.Code.trimmed().toInt(&isNumber);
    if (isNumber && broughtBy >= 1 && broughtBy <= 6)
        Select(f.optBrought[static_cast<size_t>(broughtBy - 1)]);
}

// Step 4: trauma and seafarer details of the sites that keep them.
void LoadTraumaAndSeafarer(const Visit& v)
{
    frmRegister& f = v.form;
    // The statements of this step are keyed on the visit number, except the one on tbMaster, which
    // is about the patient and is keyed on the hospital number.
    db::Recordset rs =
        v.conn.open(QStringLiteral("SELECT NOI, TOI, POI, DOI, hasMedicoLegal, ArrivalCondition, "
                                   "VerbalStimuli, PainfulStimuli FROM PATIENT_DATA..tbOutPatientHistory "
                                   "WHERE IDNum = ?"),
                    {v.idNum});
    if (!rs.IsEmpty()) {
        const char* columns[] = {"NOI", "TOI", "POI", "DOI"};
        for (size_t i = 0; i < 4; ++i)
            f.txtTrauma[i]->setText(rs.Text(QString::fromLatin1(columns[i])));
        const QString medicoLegal = rs.Text(QStringLiteral("hasMedicoLegal")).trimmed();
        if (medicoLegal == u"1")
            Select(f.optMedicoLegalYes);
        else if (medicoLegal == u"2")
            Select(f.optMedicoLegalNo);
        const QString condition = rs.Text(QStringLiteral("ArrivalCondition")).trimmed();
        if (condition == u"1")
            Select(f.optCondition[0]);
        else if (condition == u"2")
            Select(f.optCondition[1]);
        SetFlag(f.chkResponse[0], rs, QStringLiteral("VerbalStimuli"));
        SetFlag(f.chkResponse[1], rs, QStringLiteral("PainfulStimuli"));
    }

    rs = v.conn.open(QStringLiteral("SELECT CurrentVessel, EmbarkedDate, DisEmbarkedDate, "
                                    "ISNULL(PatientType, '') AS PatientType, ManningAgency "
                                    "FROM PATIENT_DATA..tbMaster WHERE HospNum = ?"),
                     {v.hospNum});
    if (!rs.IsEmpty()) {
        f.txtVesselName->setText(rs.Text(QStringLiteral("CurrentVessel")));
        // LoadOtherMasterInfo writes these two dates again when its procedure returns a row, and
        // takes the snapshot for detecting changes there.
        f.dtpEmbarkment->setText(MaskText(rs, QStringLiteral("EmbarkedDate")));
        f.dtpdisEmbarkment->setText(MaskText(rs, QStringLiteral("DisEmbarkedDate")));
        f.txtManningAgency->setText(rs.Text(QStringLiteral("ManningAgency")));
        ListMatch(f.cboClass, f.PatientClassCodes, rs.Text(QStringLiteral("PatientType")));
    }

    rs = v.conn.open(QStringLiteral("SELECT BedNumber, SeaFarer FROM PATIENT_DATA..tbERMaster WHERE IDNum = ?"),
                     {v.idNum});
    if (!rs.IsEmpty()) {
        f.txtBedNumber->setText(rs.Text(QStringLiteral("BedNumber")));
        f.txtSeafarer->setText(rs.Text(QStringLiteral("SeaFarer")));
    }

    // The left join keeps the visit row when its vessel code has no entry in tbCoVessel. Running
    // after the tbMaster statement, this puts the vessel of the visit in place of the patient's
    // current vessel.
    rs = v.conn.open(QStringLiteral("SELECT op.VesID, cv.VesselName FROM PATIENT_DATA..tbOutPatient op "
                                    "LEFT OUTER JOIN BUILD_FILE..tbCoVessel cv ON op.VesID = cv.VesselCode "
                                    "WHERE op.IDNum = ?"),
                     {v.idNum});
    if (!rs.IsEmpty()) {
        f.txtVesselName->setText(rs.Text(QStringLiteral("VesselName")));
        f.txtVesselCode->setText(rs.Text(QStringLiteral("VesID")));
    }

    // ISNULL turns a null flag into 0, so its box is cleared rather than left with an earlier
    // tick.
    rs = v.conn.open(
        QStringLiteral(
            "SELECT ActionSlipNum, ISNULL(IsHemodialysis, 0) AS IsHemodialysis, ISNULL(IsChemo, 0) AS IsChemo, "
            "ISNULL(isOMP, 0) AS isOMP, ISNULL(DOTS, 0) AS DOTS, ISNULL(isDiabet, 0) AS isDiabet, "
            "ISNULL(isCPClearance, 0) AS isCPClearance, ISNULL(isRehab, 0) AS isRehab, "
            "ISNULL(IsRadiotherapy, 0) AS IsRadiotherapy, ISNULL(isHomeCare, 0) AS isHomeCare, "
            "ISNULL(isPEME, 0) AS isPEME, ISNULL(isREPAT, 0) AS isREPAT, ISNULL(AdmType, '') AS AdmType "
            "FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?"),
        {v.idNum});
    if (!rs.IsEmpty()) {
        f.txtActionSlipNo->setText(rs.Text(QStringLiteral("ActionSlipNum")));
        // Pairs each box with its column in the statement above; a new flag needs both an entry
        // here and a column there.
        const std::pair<QCheckBox*, const char*> flags[] = {
            {f.chkHemo, "IsHemodialysis"},
            {f.chkChemo, "IsChemo"},
            {f.chkOMP, "isOMP"},
            {f.chkDOTS, "DOTS"},
            {f.chkDiabet, "isDiabet"},
            {f.chkCPClearance, "isCPClearance"},
            {f.chkRehab, "isRehab"},
            {f.chkRTherapy, "IsRadiotherapy"},
            {f.chkHomeCare, "isHomeCare"},
            {f.chkPEME, "isPEME"},
            {f.chkRepat, "isREPAT"},
        };
        for (const auto& [box, column] : flags)
            SetFlag(box, rs, QString::fromLatin1(column));
        ListMatch(f.cboType, f.AdmissionTypeIDs, rs.Text(QStringLiteral("AdmType")));
    }
}

// Step 5: sponsor, letter of authority, house case, admission type and referral text.
void LoadAdmissionDetails(const Visit& v)
{
    frmRegister& f = v.form;
    // There are three cases. By default AdmType is joined to the admission types. In seafarer mode
    // PatientType is joined to the patient classes. With ERRegSelectAdmType the code comes from
    // PatientType, but its name is still looked up among the admission types.
    QString idColumn = QStringLiteral("AdmType");
    QString typeTable = QStringLiteral("BUILD_FILE..tbCoAdmissionType B ON A.%1 = B.AdmissionTypeID");
    QString typeName = QStringLiteral("B.AdmissionType");
    if (G().HospitalSeafarerMode) {
        idColumn = QStringLiteral("PatientType");
        typeTable = QStringLiteral("BUILD_FILE..tbcoPatientClass B ON A.%1 = B.ClassCode");
        typeName = QStringLiteral("B.Classification");
    } else if (Parameters().ERRegSelectAdmType()) {
        idColumn = QStringLiteral("PatientType");
    }
    // Column and table names come from the fixed choices above, never from input.
    const QString sql = QStringLiteral("SELECT ReferredBy, CAST(ISNULL(A.Quarlow, 0) AS INTEGER) AS Quarlow, "
                                       "ISNULL(A.LOANum, '') AS LOA, "
                                       "CAST(ISNULL(A.ISHouseCase, 0) AS INTEGER) AS HouseCase, "
                                       "ISNULL(A.%1, '') AS AdmTypeID, ISNULL(%2, '') AS AdmType "
                                       "FROM PATIENT_DATA..tbOutPatient A LEFT OUTER JOIN %3 "
                                       "WHERE A.HospNum = ? AND A.IDNum = ?")
                            .arg(idColumn, typeName, typeTable.arg(idColumn));
    // typeTable has its own %1 filled before it goes in as %3, so in seafarer mode the join reads
    // "BUILD_FILE..tbcoPatientClass B ON A.PatientType = B.ClassCode". Both numbers must match, so
    // a visit number stored under another patient gives no row.
    const db::Recordset rs = v.conn.open(sql, {v.hospNum, v.idNum});
    if (rs.IsEmpty())
        return;
    f.chkQuarlow->setChecked(rs.Flag(QStringLiteral("Quarlow")));
    f.txtLOANum->setText(rs.Text(QStringLiteral("LOA")));
    f.chkHouseCase->setChecked(rs.Flag(QStringLiteral("HouseCase")));
    f.txtAdmissionType[0]->setText(rs.Text(QStringLiteral("AdmTypeID")));
    f.txtAdmissionType[1]->setText(rs.Text(QStringLiteral("AdmType")));
    f.txtReferred->setText(rs.Text(QStringLiteral("ReferredBy")));
}

// Step 8: the patient master record. False when the patient-search component has none.
bool LoadMasterRecord(const Visit& v)
{
    frmRegister& f = v.form;
    components::clsPatientSearch& search = components::PatientSearch();
    // On false this step has not touched the window, and LoadOpenVisit then skips the informant
    // and the other master information.
    if (!search.ValidatePatient(v.hospNum))
        return false;
    components::PatientMasterRecord& m = search.PatientMaster();
    m.Refresh();
    f.ExistingPatientLoaded = true;
    RegisterPatientFound = true;

    f.txtName[0]->setText(m.LastName);
    f.txtName[1]->setText(m.FirstName);
    f.txtName[2]->setText(m.MiddleName);
    // The Old fields keep the identity as it was stored, so that a later change can be told from
    // an untouched box. They come from the record, except the birth date below, which is read back
    // from its box because the mask may alter the text.
    f.OldLastName = m.LastName;
    f.OldFirstName = m.FirstName;
    f.OldMiddleName = m.MiddleName;
    f.OldSex = m.Sex;
    f.OldCivilStatus = m.CivilStatus.Code;
    f.OldNationality = m.Nationality.Code;
    f.OldReligion = m.religion.Code;
    f.OldZipCode = m.Address.ZipCode;
    f.OldBarangay = m.Address.Barangay;
    f.OldStreet = m.Address.HouseStreet;
    const bool namesLocked = !G().NursingEditOldPatientName;
    for (QLineEdit* name : f.txtName)
        name->setReadOnly(namesLocked);
    // A value other than "M", an empty one included, selects the second option.
    Select(m.Sex == u"M" ? f.optSex[0] : f.optSex[1]);
    f.OldBirthDate = SetMaskBox(f.mskBirthDate, m.BirthDate.isValid() ? m.BirthDate.toString(kDateFormat) : QString());

    // The one age rule; a patient without a birth date keeps the age typed for him.
    const std::optional<int> age = AgeInYears(m.BirthDate, G().ServerDateTime.date());
    f.txtBirth->setText(age ? QString::number(*age) : m.Age);
    // The age is read back from the box because it can be typed text: "61 yrs" gives 61, and a
    // text without a leading number gives 0. The senior option thus follows the same age that the
    // window shows.
    Select(IsSeniorAge(LeadingNumber(f.txtBirth->text())) ? f.optSenior[0] : f.optSenior[1]);

    // The type options are closed to the user here, yet the Select further down still works, since
    // setChecked also acts on a disabled button.
    f.optType[0]->setEnabled(false);
    f.optType[1]->setEnabled(false);
    // The hospital number has to be in its box before the account comparison below and before
    // LoadOtherMasterInfo, which both read it from there.
    f.txtHospital[0]->setText(m.HospitalNumber);
    f.txtNationality->setText(m.Nationality.Code);
    components::KeepStoredCode(*f.txtNationality, m.Nationality.Code);
    f.lblNationality->setText(m.Nationality.Description);
    f.txtReligion->setText(m.religion.Code);
    components::KeepStoredCode(*f.txtReligion, m.religion.Code);
    f.lblReligion->setText(m.religion.Description);
    f.txtBarangay->setText(m.Address.Barangay);
    f.txtStreet->setText(m.Address.HouseStreet);
    f.txtTown->setText(m.Address.ZipCode);
    components::KeepStoredCode(*f.txtTown, m.Address.ZipCode);
    f.lblTown->setText(m.Address.Town + QStringLiteral(", ") + m.Address.Province);
    f.txtBirthPlace->setText(m.BirthPlace);
    f.txtCivil->setText(m.CivilStatus.Code);
    components::KeepStoredCode(*f.txtCivil, m.CivilStatus.Code);
    f.lblCivil->setText(m.CivilStatus.Description);
    Select(IsNewPatient(f) ? f.optType[1] : f.optType[0]);
    ShowMSSNumber(f);
    // The label filled just above decides here: its description, compared in any letter case, must
    // be MARRIED. The caption colour goes by the code in txtCivil instead, with "2" giving red.
    f.fraSpouse->setEnabled(f.lblCivil->text().toUpper() == u"MARRIED");
    const QColor spouseCaption = f.txtCivil->text() == u"2" ? QColor(0xFF, 0, 0) : QColor(Qt::black);
    for (const char* label : {"lblSpousenameCaption", "lblSpouseAddressCaption"})
        widgets::SetCaptionColor(f, QString::fromLatin1(label), spouseCaption);

    // At site QZ the account stays as LoadVisitRecord set it; elsewhere the account of the master
    // record replaces it.
    if (!v.AtSite("QZ")) {
        const QString account = m.Account.AccountNumber;
        // No account of its own is the patient's own account, as for a patient found by the look-up.
        if (account.trimmed().isEmpty() || account == f.txtHospital[0]->text()) {
            // The option is selected before the boxes are filled and disabled, because a change
            // runs its rule at that moment and could otherwise undo them.
            Select(f.optAccountType[1]);
            f.txtAccount->setText(account.trimmed().isEmpty() ? f.txtHospital[0]->text() : account);
            f.lblAccount->clear();
            f.txtAccount->setEnabled(false);
            f.lblAccount->setEnabled(false);
            f.cmdAccredited->hide();
        } else {
            // The boxes are opened again in case an earlier load disabled them, and the account is
            // again written after the option so that the option's rule cannot replace it.
            f.txtAccount->setEnabled(true);
            f.lblAccount->setEnabled(true);
            Select(f.optAccountType[0]);
            f.txtAccount->setText(account);
            f.lblAccount->setText(m.Account.Company);
            f.txtBirth->setReadOnly(true);
            // Locks the hospital number, the admission number and the ER number; index 1 is left
            // out.
            for (size_t i : {size_t(0), size_t(2), size_t(3)})
                f.txtHospital[i]->setReadOnly(true);
            if (f.txtBirthPlace->isEnabled())
                f.txtBirthPlace->setFocus();
            f.cmdAccredited->show();
        }
    }

    f.txtTelNo->setText(m.telnumber);
    f.txtOccupation->setText(m.Occupation);
    f.txtEmergencyName->setText(m.Contact.ContactName);
    f.txtEmergencyAddress->setText(m.Contact.ContactAddress);
    f.txtEmergencyTelNo->setText(m.Contact.ContactTelNumber);
    f.txtEmergencyReltoPx->setText(m.Contact.ContactRelationship);
    f.txtSpousename->setText(m.Spouse.SpouseName);
    f.txtSpouseAddress->setText(m.Spouse.SpouseAddress);
    f.txtSpouseTelNo->setText(m.Spouse.SpouseTelNumber);
    f.txtFather->setText(m.Father.FatherName);
    f.txtFatherAddress->setText(m.Father.FatherAddress);
    f.txtFatherTelNo->setText(m.Father.FatherTelNumber);
    f.txtMother->setText(m.Mother.MotherName);
    f.txtMotherAddress->setText(m.Mother.MotherAddress);
    f.txtMotherTelNo->setText(m.Mother.MotherTelNumber);
    f.txtEmployer->setText(m.Employer.EmployerName);
    f.txtEmployerAddress->setText(m.Employer.EmployerAddress);
    f.txtEmployerTelNo->setText(m.Employer.EmployerTelNumber);
    return true;
}

// Step 9: the informant of the visit, through the informant component.
void LoadInformant(const Visit& v)
{
    frmRegister& f = v.form;
    // The cast gives null both when no component is held and when it is of another class. The
    // exception leaves LoadOpenVisit as well, so the steps after this one do not run.
    auto* informant = dynamic_cast<components::Informant*>(shell::Siblings().PatientInformant.get());
    if (!informant)
        throw std::runtime_error("The informant component PatientInformant was not created.");
    informant->LoadInformant(f.txtHospital[2]->text(), v.conn);
    f.txtInformantName->setText(informant->InformantName);
    f.txtInformantAddress->setText(informant->InformantAddress);
    f.txtInformantContact->setText(informant->InformantTelNumber);
    f.txtInformantRelation->setText(informant->InformantRelationship);
    // The relation text is the sign that patient and informant are the same person, and it must
    // match exactly. Other texts leave the box as it was.
    if (f.txtInformantRelation->text() == u"Informant is Patient")
        f.chkSamePatient->setChecked(true);
}

// Step 10: the other master information, dependents, PhilHealth and education.
void LoadOtherMasterInfo(const Visit& v)
{
    frmRegister& f = v.form;
    const db::Recordset rs =
        v.conn.callProc(QStringLiteral("Patient_data..sp_Get_Other_Master_Info"), {f.txtHospital[0]->text().trimmed()});
    if (!rs.IsEmpty()) {
        const auto text = [&rs](const char* column) { return rs.Text(QString::fromLatin1(column)); };
        f.txtMobile->setText(text("CellNum"));
        f.txtEmail->setText(text("Email"));
        f.txtHousehold->setText(text("Household"));
        f.txtSpouseEmail->setText(text("SpouseEmail"));
        f.txtSpouseEmployer->setText(text("SpouseEMPName"));
        f.txtSpouseEmployerAddress->setText(text("SpouseEMPAddress"));
        f.txtSpouseEmployerTelNo->setText(text("SpouseEMPTelNum"));
        f.txtSpouseEmployerFax->setText(text("SpouseEMPFax"));
        f.txtEmployerFax->setText(text("EmployerFax"));
        f.txtEmployerEmail->setText(text("EmployerEmail"));
        f.txtPosition->setText(text("Position"));
        f.txtHMOInsurance->setText(text("Insurance"));
        f.txtSCcard->setText(text("SeniorCitizenID"));
        // Replaces the dates that LoadTraumaAndSeafarer may have written. The snapshot is the text
        // as the mask shows it, so it can be compared directly with the box later.
        f.OldEmbarkedDate = SetMaskBox(f.dtpEmbarkment, MaskText(rs, QStringLiteral("EmbarkedDate")));
        f.OldDisembarkedDate = SetMaskBox(f.dtpdisEmbarkment, MaskText(rs, QStringLiteral("DisEmbarkedDate")));
        // An entry selects index 0 and an empty one index 1. For the insurance, a text of blanks
        // alone counts as empty.
        Select(f.txtHMOInsurance->text().trimmed().isEmpty() ? f.optHMO[1] : f.optHMO[0]);
        Select(f.txtSCcard->text().isEmpty() ? f.optSCcard[1] : f.optSCcard[0]);
        // Load_AdditionalInfo handles its own errors, and both numbers it reads from txtHospital
        // are in place by now.
        if (Parameters().ShowAddlInfo())
            Load_AdditionalInfo(f);
        SelectPhilHealthAndEmployment(f, text("Philhealth"), text("EmploymentLocation"), text("EmploymentType"));
    }
    // These three are outside the test on the row, so they run even when the procedure returned
    // nothing.
    f.Load_Dependents();
    LoadPhilHealthNumbers(f);
    LoadEducationalAttainment(f);
}

// Step 11: the ER number and the stored classification, again after the account type's rule
// changed the classification options.
void LoadClassification(const Visit& v)
{
    frmRegister& f = v.form;
    const db::Recordset rs =
        v.conn.open(QStringLiteral("SELECT ERNum, PatientClassification "
                                   "FROM PATIENT_DATA..tbERMaster WHERE HospNum = ? AND IDNum = ?"),
                    {v.hospNum, v.idNum});
    if (rs.IsEmpty())
        return;
    f.txtHospital[3]->setText(rs.Text(QStringLiteral("ERNum")));
    const QString letter = rs.Text(QStringLiteral("PatientClassification"));
    // "W" selects index 0 and "P" index 1; another letter, or none, selects index 2.
    Select(letter == u"W" ? f.optClass[0] : letter == u"P" ? f.optClass[1] : f.optClass[2]);
}

// Step 12: the chief complaint codes, each looked up as Enter in its box does.
void LoadChiefComplaintCodes(const Visit& v)
{
    frmRegister& f = v.form;
    // Emptied first, because the function returns early without a history row and codes of an
    // earlier visit would then remain.
    for (size_t i = 0; i < 3; ++i) {
        f.txtChiefID[i]->clear();
        f.lblChiefID[i]->clear();
    }
    const db::Recordset rs =
        v.ByBoxIdNum(QStringLiteral("SELECT ChiefComplaintID1, ChiefComplaintID2, ChiefComplaintID3 "
                                    "FROM PATIENT_DATA..tbOutPatientHistory WHERE IDNum = ?"));
    if (rs.IsEmpty())
        return;
    for (size_t i = 0; i < 3; ++i) {
        f.txtChiefID[i]->setText(rs.Text(QStringLiteral("ChiefComplaintID%1").arg(i + 1)));
        components::KeepStoredCode(*f.txtChiefID[i], f.txtChiefID[i]->text());
    }
    // The look-ups have a loop of their own, so that the three codes are in their boxes before the
    // first one runs.
    const RegisterHooks hooks = HooksOf(f);
    for (size_t i = 0; i < 3; ++i) {
        if (!f.txtChiefID[i]->text().trimmed().isEmpty())
            LookUpCode(hooks, f.txtChiefID[i]->objectName());
    }
}

// Steps 13 to 19: what the settings add.
void LoadSettingDetails(const Visit& v)
{
    frmRegister& f = v.form;
    const auto& settings = Parameters();
    if (settings.ERRenalTag()) {
        const db::Recordset rs =
            v.ByBoxIdNum(QStringLiteral("SELECT isRenal FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?"));
        if (!rs.IsEmpty())
            SetFlag(f.chkRenal, rs, QStringLiteral("isRenal"));
    }

    // isHidden tells whether the frame itself was hidden. isVisible would also be false while the
    // window is not shown or another tab page is in front, and the diagnosis would then be missed.
    if (!f.frAdmDiagnosis->isHidden())
        Load_AdmDiagnosis(f);
    if (settings.WorkingDiagnosis())
        Load_WorkingDiagnosis(f);

    if (settings.SearchReferred()) {
        const db::Recordset rs =
            v.ByBoxIdNum(QStringLiteral("SELECT ReferredFromID FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?"));
        if (!rs.IsEmpty())
            f.ReferralHospitalCode = rs.Text(QStringLiteral("ReferredFromID"));
    }

    if (settings.EREnableBroughtByInfo()) {
        const db::Recordset rs = v.ByBoxIdNum(QStringLiteral("SELECT BroughtbyName, BroughtbyRel, BroughtbyTel "
                                                             "FROM PATIENT_DATA..tbOutPatientHistory WHERE IDNum = ?"));
        if (!rs.IsEmpty()) {
            f.txtBroughtByName->setText(rs.Text(QStringLiteral("BroughtbyName")));
            f.txtBroughtByRelation->setText(rs.Text(QStringLiteral("BroughtbyRel")));
            f.txtBroughtByTel->setText(rs.Text(QStringLiteral("BroughtbyTel")));
        }
    }

    // The schema carries both columns; the probe only tells whether column checking is on.
    if (foundation::Check_ColumnExists(QStringLiteral("tbERMaster"), QStringLiteral("EmergencyLevel")) == 1) {
        const db::Recordset rs =
            v.ByBoxIdNum(QStringLiteral("SELECT EmergencyLevel FROM PATIENT_DATA..tbERMaster WHERE IDNum = ?"));
        if (!rs.IsEmpty())
            f.txtLvlUrgency->setText(rs.Text(QStringLiteral("EmergencyLevel")));
    }
    // A probe result other than 1 skips the statement and leaves the box unchanged.
    if (foundation::Check_ColumnExists(QStringLiteral("tbOutPatientHistory"), QStringLiteral("ERRegMedications")) ==
        1) {
        const db::Recordset rs = v.ByBoxIdNum(
            QStringLiteral("SELECT ERRegMedications FROM PATIENT_DATA..tbOutPatientHistory WHERE IDNum = ?"));
        if (!rs.IsEmpty())
            f.txtERRegMeds->setPlainText(rs.Text(QStringLiteral("ERRegMedications")));
    }

    // Runs after step 4, so a name found here takes the place of the type that ListMatch selected
    // from AdmType; here the code is OpdType. In a box that is not editable, setCurrentText
    // changes nothing when no entry has that name.
    if (settings.SearchReferred()) {
        const db::Recordset rs = v.ByBoxIdNum(QStringLiteral("SELECT AD.AdmissionType AS AdmissionType "
                                                             "FROM PATIENT_DATA..tbOutPatient OP "
                                                             "LEFT OUTER JOIN BUILD_FILE..tbCoAdmissionType AD "
                                                             "ON OP.OpdType = AD.AdmissionTypeID WHERE OP.IDNum = ?"));
        if (!rs.IsEmpty())
            f.cboType->setCurrentText(rs.Text(QStringLiteral("AdmissionType")));
    }
}

} // namespace

// The current patient and the out-patient record must be in place before the call: this function
// reads both and selects neither. Step 1 has to stay ahead of Load_OxygenWaist and the steps that
// use BoxIdNum, which would otherwise query with the number left in the box.
void LoadOpenVisit(frmRegister& form)
{
    Visit v{
        form, foundation::Db(), foundation::Patient().HospNum(), foundation::Patient().IdNum(), G().HospitalClientCode};
    // op refers into the patient search component and is used by the first two steps alone, before
    // LoadMasterRecord calls ValidatePatient on the same component.
    const components::OutPatientRecord& op = components::PatientSearch().PatientClass().clsOutPatient();

    LoadVisitRecord(v, op);
    LoadVisitHistory(v, op);
    Load_OxygenWaist(form);
    if (v.AtSite("ZOEB") || v.AtSite("QZ") || G().HospitalSeafarerMode)
        LoadTraumaAndSeafarer(v);
    LoadAdmissionDetails(v);

    if (Parameters().ShowApprovalNo()) {
        const db::Recordset rs =
            v.conn.open(QStringLiteral("SELECT HMOApprovalNum AS ApprovalNo FROM PATIENT_DATA..tbOutPatient "
                                       "WHERE HospNum = ? AND IDNum = ?"),
                        {v.hospNum, v.idNum});
        if (!rs.IsEmpty())
            form.txtApprovalNo->setText(rs.Text(QStringLiteral("ApprovalNo")));
    }

    const db::Recordset title =
        v.conn.open(QStringLiteral("SELECT Title FROM PATIENT_DATA..tbMaster WHERE HospNum = ?"), {v.hospNum});
    if (!title.IsEmpty())
        form.txtTitle->setText(title.Text(QStringLiteral("Title")));

    // Without a master record the window still gets the classification, the complaint codes and
    // the setting details, as those come from the visit tables.
    if (LoadMasterRecord(v)) {
        if (!form.fraInformant->isHidden())
            LoadInformant(v);
        LoadOtherMasterInfo(v);
    }

    LoadClassification(v);
    LoadChiefComplaintCodes(v);
    LoadSettingDetails(v);
}

} // namespace registration
