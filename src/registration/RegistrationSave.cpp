/*
 * Turns the registration window into a plain value object and stores it as one database
 * transaction. ReadRegistrationValues copies the widgets, SaveContext carries the site settings,
 * and SaveRegistration works from these two without touching the window. Inside the save the order
 * matters: the patient master is stored first and yields the hospital number, then the visit and
 * ER numbers are fixed, and the later writes use them as keys. The caller's values are replaced
 * only after the commit, so a failed save can be tried again with the same entries.
 */
#include "registration/RegistrationSave.h"

#include "components/PatientSearch.h"
#include "db/Connection.h"
#include "foundation/Globals.h"
#include "foundation/SharedHelpers.h"
#include "foundation/StationLog.h"
#include "foundation/TextLog.h"
#include "foundation/clsParameters.h"
#include "registration/BirthDate.h"
#include "registration/Dependents.h"
#include "registration/ErFee.h"
#include "registration/RegistrationDetails.h"
#include "registration/VisitNumbers.h"
#include "registration/frmRegister.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <exception>

namespace registration {

namespace {

QString Text(const QLineEdit* box)
{
    // A box the window does not have reads as empty, and the helpers below treat a missing check
    // box or option as not chosen.
    return box ? box->text() : QString();
}

QString Text(const QPlainTextEdit* box)
{
    return box ? box->toPlainText() : QString();
}

int Checked(const QCheckBox* box)
{
    return box && box->isChecked() ? 1 : 0;
}

bool Selected(const QRadioButton* option)
{
    return option && option->isChecked();
}

template <size_t N>
int SelectedIndex(const std::array<QRadioButton*, N>& options)
{
    // Gives the position of the first chosen option, or -1 when none is; the save relies on -1 to
    // tell an unanswered question from the first answer, 0.
    for (size_t i = 0; i < N; ++i) {
        if (Selected(options[i]))
            return static_cast<int>(i);
    }
    return -1;
}

template <size_t N, size_t M>
void Texts(std::array<QString, N>& out, const std::array<QLineEdit*, M>& boxes)
{
    // Copies as many entries as the shorter array has; further elements of out keep their value.
    for (size_t i = 0; i < N && i < M; ++i)
        out[i] = Text(boxes[i]);
}

bool Shown(const QWidget* w)
{
    // isHidden asks for the widget's own hide state. isVisible would also be false for a frame on
    // a tab page that is not in front.
    return w && !w->isHidden();
}

bool AtSite(const SaveContext& ctx, const char* site)
{
    return ctx.site == QLatin1String(site);
}

// Fills the patient master from the entries.
void FillPatientMaster(components::PatientMasterRecord& m, const RegistrationValues& v)
{
    // The names lose their outer blanks on the way into the master, while v keeps them as typed.
    m.LastName = v.name[0].trimmed();
    m.FirstName = v.name[1].trimmed();
    m.MiddleName = v.name[2].trimmed();
    // With no sex chosen (-1) the master keeps the one it has.
    if (v.sex >= 0)
        m.Sex = v.sex == 0 ? QStringLiteral("M") : QStringLiteral("F");
    m.BirthPlace = v.birthPlace;
    m.BirthDate = MaskDate(v.birthDateText).toDate();
    m.Age = v.age;
    m.Nationality.Code = v.nationality;
    m.Address.Barangay = v.barangay;
    m.Address.HouseStreet = v.street;
    m.Address.ZipCode = v.town;
    m.CivilStatus.Code = v.civil;
    m.Account.AccountNumber = v.account;
    // This may still be empty for a new patient; SaveRegistration reads the number back from the
    // master after Update.
    m.HospitalNumber = v.hospNum;
    m.telnumber = v.telNo;
    m.Occupation = v.occupation;
    m.Contact = {v.emergencyName, v.emergencyAddress, v.emergencyTelNo, v.emergencyRelation};
    m.Spouse = {v.spouseName, v.spouseAddress, v.spouseTelNo};
    m.Father = {v.father, v.fatherAddress, v.fatherTelNo};
    m.Mother = {v.mother, v.motherAddress, v.motherTelNo};
    m.Employer = {v.employer, v.employerAddress, v.employerTelNo};
}

// A number that the ZOEB site shows through its pattern: each "#" takes the next digit of the
// number, read from the right; other characters stay. An empty pattern leaves the number.
QString FormatHospNum(const QString& number, const QString& pattern)
{
    if (pattern.isEmpty())
        return number;
    QString out = pattern;
    // Digits are placed from the right: 12345 through ##-##-## gives 01-23-45, the spare place
    // taking a zero.
    int next = static_cast<int>(number.size()) - 1;
    for (qsizetype i = out.size() - 1; i >= 0; --i) {
        if (out[i] == u'#')
            out[i] = next >= 0 ? number[next--] : u'0';
    }
    // Digits the pattern has no room for go in front, so none is lost: 1234567 through ##-##-##
    // gives 123-45-67.
    return next >= 0 ? number.left(next + 1) + out : out;
}

void Reached(const char* point)
{
    db::ReachSaveProbe(point);
}

void TextLogQuietly(const QString& line)
{
    try {
        foundation::WriteTextLog(line);
    } catch (const std::exception&) {
        // A log that cannot be written does not stop the save it traces.
    }
}

} // namespace

SaveContext SaveContext::FromSettings()
{
    const auto& p = foundation::Parameters();
    const auto& g = foundation::G();
    // Only settings are filled in. The user, the hospital number pattern, the supervisor, the OPD
    // transfer and the flag for editing an open visit are not set here, so the caller has to
    // supply them before SaveRegistration.
    SaveContext ctx;
    ctx.site = g.HospitalClientCode;
    ctx.seafarerMode = g.HospitalSeafarerMode;
    ctx.noClassificationTag = g.NursingNoClassificationTag;
    ctx.autoDischargeOPD = p.AutoDischargeOPD();
    ctx.enableCAP = p.EnableCAPMonitoring();
    ctx.showApprovalNo = p.ShowApprovalNo();
    ctx.showTabIndex4 = p.ERShowTabIndex4();
    ctx.showAddlInfo = p.ShowAddlInfo();
    ctx.renalTag = p.ERRenalTag();
    ctx.searchReferred = p.SearchReferred();
    ctx.autoRoomCharge = p.AutoRoomCharge();
    ctx.broughtByInfo = p.EREnableBroughtByInfo();
    ctx.workingDiagnosis = p.WorkingDiagnosis();
    ctx.timeSeenArrived = p.TimeSeenArrived();
    ctx.vehicularAccident = p.VehicularAccident();
    return ctx;
}

namespace {

// The patient: numbers, name, birth, address, contacts, family, informant and who brought him.
void ReadPatient(RegistrationValues& v, const frmRegister& w)
{
    v.hospNum = Text(w.txtHospital[0]);
    v.idNum = Text(w.txtHospital[2]);
    v.erNum = Text(w.txtHospital[3]);
    // Date and time come from two separate pickers and are joined here. The pickers are used
    // without a null test, so unlike the text boxes they must exist.
    v.registered = QDateTime(w.dtpDateRegister[0]->date(), w.dtpDateRegister[1]->time());
    v.oldPatient = Selected(w.optType[0]);
    Texts(v.name, w.txtName);
    v.title = Text(w.txtTitle);
    v.sex = SelectedIndex(w.optSex);
    v.birthDateText = MaskValue(Text(w.mskBirthDate));
    v.age = Text(w.txtBirth);
    v.birthPlace = Text(w.txtBirthPlace);
    v.civil = Text(w.txtCivil);
    v.nationality = Text(w.txtNationality);
    v.religion = Text(w.txtReligion);
    v.town = Text(w.txtTown);
    v.barangay = Text(w.txtBarangay);
    v.street = Text(w.txtStreet);
    v.telNo = Text(w.txtTelNo);
    v.mobile = Text(w.txtMobile);
    v.email = Text(w.txtEmail);
    v.household = Text(w.txtHousehold);
    v.occupation = Text(w.txtOccupation);
    v.educAttainment = Text(w.txtEducAttainment);
    v.emergencyName = Text(w.txtEmergencyName);
    v.emergencyAddress = Text(w.txtEmergencyAddress);
    v.emergencyTelNo = Text(w.txtEmergencyTelNo);
    v.emergencyRelation = Text(w.txtEmergencyReltoPx);
    v.mother = Text(w.txtMother);
    v.motherAddress = Text(w.txtMotherAddress);
    v.motherTelNo = Text(w.txtMotherTelNo);
    v.father = Text(w.txtFather);
    v.fatherAddress = Text(w.txtFatherAddress);
    v.fatherTelNo = Text(w.txtFatherTelNo);
    v.spouseName = Text(w.txtSpousename);
    v.spouseAddress = Text(w.txtSpouseAddress);
    v.spouseTelNo = Text(w.txtSpouseTelNo);
    v.spouseEmail = Text(w.txtSpouseEmail);
    v.spouseEmployer = Text(w.txtSpouseEmployer);
    v.spouseEmployerAddress = Text(w.txtSpouseEmployerAddress);
    v.spouseEmployerTelNo = Text(w.txtSpouseEmployerTelNo);
    v.spouseEmployerFax = Text(w.txtSpouseEmployerFax);
    // The save writes the informant only when this is true.
    v.informantShown = Shown(w.fraInformant);
    v.informantName = Text(w.txtInformantName);
    v.informantAddress = Text(w.txtInformantAddress);
    v.informantRelation = Text(w.txtInformantRelation);
    v.informantContact = Text(w.txtInformantContact);
    v.broughtByName = Text(w.txtBroughtByName);
    v.broughtByRelation = Text(w.txtBroughtByRelation);
    v.broughtByTel = Text(w.txtBroughtByTel);
}

// The visit: admission, doctors, services, complaints, account, vital signs and diagnoses.
void ReadVisit(RegistrationValues& v, const frmRegister& w)
{
    Texts(v.admissionType, w.txtAdmissionType);
    Texts(v.doctors, w.txtDoctor);
    Texts(v.services, w.txtService);
    v.chief = Text(w.txtChief);
    Texts(v.chiefIds, w.txtChiefID);
    // Kept as separate flags because WorkOutClassification looks at different positions for
    // different sites.
    for (size_t i = 0; i < v.optClass.size(); ++i)
        v.optClass[i] = Selected(w.optClass[i]);
    v.patientType = w.cboType ? w.cboType->currentText() : QString();
    // The first account option is the company one; any other state, including no choice, makes the
    // save use the patient's own hospital number as the account.
    v.company = Selected(w.optAccountType[0]);
    v.account = Text(w.txtAccount);
    v.loaNum = Text(w.txtLOANum);
    v.approvalNo = Text(w.txtApprovalNo);
    v.actionSlipNo = Text(w.txtActionSlipNo);
    v.houseCase = Checked(w.chkHouseCase);
    v.quarlow = Checked(w.chkQuarlow);
    Texts(v.bp, w.txtBP);
    v.temperature = Text(w.txtTemperature);
    v.pulse = Text(w.txtPulse);
    v.respiratory = Text(w.txtRespiratory);
    v.weight = Text(w.txtWeight);
    v.height = Text(w.txtHeight);
    v.oxygenSat = Text(w.txtOxygenSat);
    v.waist = Text(w.txtWaist);
    // The flags go by position, so this order must stay in step with the code that reads cap.
    v.cap = {Checked(w.chkRR), Checked(w.chkPR), Checked(w.chkTemp), Checked(w.chkSBP), Checked(w.chkDBP),
             Checked(w.chkSepsis)};
    v.renal = Checked(w.chkRenal);
    v.referred = Text(w.txtReferred);
    v.howAdm = SelectedIndex(w.optHowADM);
    v.broughtBy = SelectedIndex(w.optBrought);
    v.admDiagnosisShown = Shown(w.frAdmDiagnosis);
    v.admDiagnosis = Text(w.txtAdmDiagnosis);
    v.workingDiagnosis = Text(w.txtWorkingDiagnosis);
}

// PhilHealth, HMO, senior citizen card, employer and dependents.
void ReadBenefits(RegistrationValues& v, const frmRegister& w)
{
    v.philhealth = SelectedIndex(w.optPhilhealth);
    v.phic = Text(w.txtPHIC);
    v.careOffPhic = Text(w.txtCareOffPHIC);
    v.membership = Text(w.txtMembership);
    v.hmoInsurance = Text(w.txtHMOInsurance);
    v.senior = SelectedIndex(w.optSenior);
    v.seniorCard = SelectedIndex(w.optSCcard);
    v.seniorCardNumber = Text(w.txtSCcard);
    v.employeeType = SelectedIndex(w.optEmployeeType);
    v.location = SelectedIndex(w.optLocation);
    v.position = Text(w.txtPosition);
    v.employer = Text(w.txtEmployer);
    v.employerAddress = Text(w.txtEmployerAddress);
    v.employerTelNo = Text(w.txtEmployerTelNo);
    v.employerFax = Text(w.txtEmployerFax);
    v.employerEmail = Text(w.txtEmployerEmail);
    // The grid must exist. Its dependentsLoaded property, read below, counts as false when it was
    // never set, which leaves a returning patient's stored dependents alone.
    for (const Dependent& d : GridDependents(*w.mshflexDependents))
        v.dependents.append(RegistrationValues::DependentRow{d.name, d.birthDate});
    // A returning patient's stored list is rewritten only when it was read into the grid.
    v.dependentsLoaded = v.hospNum.trimmed().isEmpty() || w.mshflexDependents->property("dependentsLoaded").toBool();
}

// Condition at arrival, trauma, medico-legal, seafarer and the programs ticked.
void ReadConditionAndPrograms(RegistrationValues& v, const frmRegister& w)
{
    v.condition = SelectedIndex(w.optCondition);
    v.response = {Checked(w.chkResponse[0]), Checked(w.chkResponse[1])};
    Texts(v.trauma, w.txtTrauma);
    // Two separate buttons are folded into the same coding as the option arrays: 0 for Yes, 1 for
    // No, -1 for no answer.
    v.medicoLegal = Selected(w.optMedicoLegalYes) ? 0 : Selected(w.optMedicoLegalNo) ? 1 : -1;
    v.seafarer = Text(w.txtSeafarer);
    v.vesselName = Text(w.txtVesselName);
    v.vesselCode = Text(w.txtVesselCode);
    v.embarkedText = MaskValue(Text(w.dtpEmbarkment));
    v.disembarkedText = MaskValue(Text(w.dtpdisEmbarkment));
    v.manningAgency = Text(w.txtManningAgency);
    v.bedNumber = Text(w.txtBedNumber);
    v.expiration = w.dtpExpiration->date();
    v.hemo = Checked(w.chkHemo);
    v.chemo = Checked(w.chkChemo);
    v.omp = Checked(w.chkOMP);
    v.dots = Checked(w.chkDOTS);
    v.diabet = Checked(w.chkDiabet);
    v.cpClearance = Checked(w.chkCPClearance);
    v.rehab = Checked(w.chkRehab);
    v.rTherapy = Checked(w.chkRTherapy);
    v.homeCare = Checked(w.chkHomeCare);
    v.peme = Checked(w.chkPEME);
    v.repat = Checked(w.chkRepat);
}

// Medicines, case, urgency, disability, accident, and the times of arrival and of being seen.
void ReadArrival(RegistrationValues& v, const frmRegister& w)
{
    v.regMeds = Text(w.txtERRegMeds);
    v.addMedLegal = SelectedIndex(w.optAddMedLegal);
    v.emergencyCase = SelectedIndex(w.optCase);
    v.lvlUrgency = Text(w.txtLvlUrgency);
    v.arrivalCondition = SelectedIndex(w.optArrivalCondition);
    v.pwd = SelectedIndex(w.optPWD);
    v.pwdCard = Text(w.txtPWDCard);
    v.vehicular = SelectedIndex(w.optVehicular);
    v.arrived = QDateTime(w.dtpDOA->date(), w.dtpTOA->time());
    v.seen = QDateTime(w.dtpDateSeen->date(), w.dtpTimeSeen->time());
}

// The values as the window loaded them: the save audits what changed.
void ReadLoadedValues(RegistrationValues& v, const frmRegister& w)
{
    v.oldLastName = w.OldLastName;
    v.oldFirstName = w.OldFirstName;
    v.oldMiddleName = w.OldMiddleName;
    v.oldSex = w.OldSex;
    // The old dates pass through MaskValue like the ones typed in the window, so that old and new
    // text are in the same form when compared.
    v.oldBirthDate = MaskValue(w.OldBirthDate);
    v.oldCivilStatus = w.OldCivilStatus;
    v.oldNationality = w.OldNationality;
    v.oldReligion = w.OldReligion;
    v.oldZipCode = w.OldZipCode;
    v.oldBarangay = w.OldBarangay;
    v.oldStreet = w.OldStreet;
    v.oldEmbarkedDate = MaskValue(w.OldEmbarkedDate);
    v.oldDisembarkedDate = MaskValue(w.OldDisembarkedDate);
    v.opdVisitToDischarge = w.OPDVisitToDischarge;
    v.referralHospitalCode = w.ReferralHospitalCode;
}

} // namespace

RegistrationValues ReadRegistrationValues(const frmRegister& w)
{
    RegistrationValues v;
    // ReadPatient must come before ReadBenefits, which looks at v.hospNum to decide whether the
    // dependents may be rewritten.
    ReadPatient(v, w);
    ReadVisit(v, w);
    ReadBenefits(v, w);
    ReadConditionAndPrograms(v, w);
    ReadArrival(v, w);
    ReadLoadedValues(v, w);
    return v;
}

QString WorkOutClassification(db::Connection& conn, const RegistrationValues& v, const SaveContext& ctx)
{
    QString code;
    // QARV reads options 3 and 4 and allows an empty code. Elsewhere options 0 and 1 give W and P,
    // and everything else, also no choice at all, gives C.
    if (AtSite(ctx, "QARV"))
        code = v.optClass[3] ? QStringLiteral("S") : v.optClass[4] ? QStringLiteral("P") : QString();
    else
        code = v.optClass[0] ? QStringLiteral("W") : v.optClass[1] ? QStringLiteral("P") : QStringLiteral("C");
    if (ctx.noClassificationTag) {
        const db::Recordset rs = conn.open(QStringLiteral("SELECT AdmissiontypeID FROM BUILD_FILE..tbCoAdmissionType "
                                                          "WHERE AdmissionType = ?"),
                                           {v.patientType});
        // The code found for the patient type replaces the one from the options, and a null there
        // empties it. Without a matching row the code from the options stays.
        if (!rs.IsEmpty())
            code = rs.Value(0).isNull() ? QString() : rs.Value(0).toString();
    }
    return code;
}

SaveOutcome SaveRegistration(db::Connection& conn, RegistrationValues& values, const SaveContext& ctx)
{
    // Work on a copy: a rolled-back save leaves the caller's entries as they were.
    RegistrationValues v = values;
    SaveOutcome out;
    // The writes through conn from here on stand or fall together: an exception leaves the
    // function before Commit, and the guard rolls them back.
    db::TransactionGuard tx(conn);

    if (ctx.autoDischargeOPD && !v.opdVisitToDischarge.isEmpty()) {
        conn.callProc(QStringLiteral("Patient_Data..AutoDischargeOPDUponERRegistration"), {v.opdVisitToDischarge});
        foundation::WriteStationLog(
            v.opdVisitToDischarge, QStringLiteral("Auto discharge OPD upon ER Registration"), ctx.userId, QStringLiteral("ER"));
    }

    // This is a reference to the search's own master record, not a copy, so the changes made here
    // are seen by its other users.
    components::PatientMasterRecord& master = components::PatientSearch().PatientMaster();
    FillPatientMaster(master, v);
    master.Update();
    const bool zoeb = AtSite(ctx, "ZOEB");
    // The number is read back after Update, as a new patient's entry is empty until then. From
    // here v.hospNum is the key of the later writes; at ZOEB it is the patterned form.
    v.hospNum = zoeb ? FormatHospNum(master.HospitalNumber, ctx.hospNumFormat) : master.HospitalNumber;

    // Numbers that came with the entries are kept, so saving an open visit again does not draw new
    // ones.
    if (v.idNum.isEmpty())
        v.idNum = GetNewIDNum(conn);
    if (v.erNum.isEmpty())
        v.erNum = GetNewERNum(conn);
    Reached("numbers");

    LogIdentityChanges(v, ctx.userId);
    TextLogQuietly(QStringLiteral("Registration: Hospital No: ") + v.hospNum + QStringLiteral(", ID No: ") + v.idNum +
                   QStringLiteral(", ER No: ") + v.erNum);

    const QString classification = WorkOutClassification(conn, v, ctx);
    // The self-paying patient's account is the hospital number, which is settled only now; that is
    // why the master is updated a second time.
    if (!v.company)
        v.account = v.hospNum;
    master.Account.AccountNumber = v.account;
    master.Update();

    WriteErVisitRecord(conn, ErVisitRecordArgs(v, classification, ctx.userId, ctx.enableCAP));
    Reached("visit record");

    // The three answers are recoded for the procedure. Employee type options 0, 1 and 2 become 1,
    // 2 and 3, and no choice becomes 0; location becomes "1" or "2"; PhilHealth Yes is "1" and No
    // is "0". Location and PhilHealth stay empty when unanswered.
    const int employeeType = v.employeeType >= 0 ? v.employeeType + 1 : 0;
    const QString location = v.location == 0 ? QStringLiteral("1") : v.location == 1 ? QStringLiteral("2") : QString();
    const QString philhealth = v.philhealth == 0 ? QStringLiteral("1") : v.philhealth == 1 ? QStringLiteral("0") : QString();
    conn.callProc(QStringLiteral("PATIENT_DATA..sp_Update_Other_Master_Info"),
                  {v.hospNum, v.mobile, v.email, v.position, employeeType, location, v.employerFax, v.employerEmail,
                   v.spouseEmployer, v.spouseEmployerAddress, v.spouseEmployerTelNo, v.spouseEmployerFax, v.spouseEmail,
                   philhealth, v.hmoInsurance, v.household});
    // The senior citizen's card number that the validation required is kept with the patient.
    if (v.senior == 0 && v.seniorCard == 0 && !v.seniorCardNumber.trimmed().isEmpty())
        conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET SeniorCitizenID = ? WHERE HospNum = ?"),
                     {v.seniorCardNumber.trimmed(), v.hospNum});

    if (v.informantShown)
        conn.callProc(QStringLiteral("PATIENT_DATA..sp_Med_InsertUpdateInformant"),
                      {v.idNum, v.informantName, v.informantAddress, v.informantRelation, v.informantContact});
    // This and the other tbOutPatient updates below create no row, so they come after the visit
    // record is written.
    if (ctx.showApprovalNo)
        conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET HMOApprovalNum = ? WHERE IDNum = ?"),
                     {v.approvalNo, v.idNum});
    if (AtSite(ctx, "QZ"))
        SaveAdditionalInformation(conn, v, classification);
    if (zoeb || ctx.seafarerMode) {
        SaveAdditionalInformation(conn, v, classification);
        conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET VesID = ? WHERE IDNum = ?"),
                     {v.vesselCode, v.idNum});
    }
    if (ctx.showTabIndex4)
        SaveAdditionalInformation(conn, v, classification);

    if (v.dependentsLoaded) {
        // One form of the key for the delete and the inserts.
        const QString key = v.hospNum.trimmed();
        // The stored list is replaced whole: a dependent removed from the grid disappears, and a
        // loaded grid without names leaves the patient with none. Without the dependentsLoaded
        // test, a grid that was never read would wipe the list.
        conn.execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbMasterDependent WHERE SeqNum = ?"), {key});
        for (const auto& d : v.dependents) {
            if (d.name.isEmpty())
                continue;
            // A birth date that cannot be parsed is passed on as the typed text rather than
            // dropped.
            const QDate birth = text::ParseDate(d.birthDate.trimmed());
            conn.callProc(QStringLiteral("PATIENT_DATA..sp_ER_Save_Master_Dependents"),
                          {key, d.name, birth.isValid() ? QVariant(birth) : QVariant(d.birthDate)});
        }
    }

    UpdateRegistrationDetails(conn, v, ctx);
    Reached("details");
    UpdateVisitClinicalData(conn, v, ctx);
    if (ctx.showAddlInfo)
        UpdateAdditionalVisitData(conn, v, ctx);
    if (ctx.renalTag)
        conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET isRenal = ? WHERE IDNum = ?"),
                     {v.renal, v.idNum});
    if (ctx.searchReferred) {
        // Emptying the referral text also drops the hospital code, otherwise the visit would keep
        // pointing to the earlier hospital.
        if (v.referred.trimmed().isEmpty())
            v.referralHospitalCode.clear();
        conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET ReferredFromID = ? WHERE IDNum = ?"),
                     {v.referralHospitalCode, v.idNum});
    }
    // An edit of an open visit posts no fee, so saving the visit again does not charge it again.
    if (ctx.autoRoomCharge && !ctx.editOfOpenVisit) {
        // Called for its effect on G().ServerDateTime, which dates the fee on the next line. What
        // PostERFee returns goes into out.feeError and does not stop the save.
        foundation::GetServerDate();
        out.feeError = PostERFee(conn, v.hospNum, v.idNum, ctx.userId, foundation::G().ServerDateTime);
    }
    // Passes on both the OPD visit and the ER visit that follows it; RevokeVisit calls the same
    // procedure with "1" as the last argument.
    if (ctx.fromOPDTransfer)
        conn.callProc(QStringLiteral("STATION..sp_Nurse_SaveTo_tbTransferfromOPDtoER"),
                      {v.hospNum, ctx.opdTransferIdNum, v.idNum, QStringLiteral("0")});
    // A blank supervisor number, also one made of spaces, means that no supervisor had to permit
    // the registration, and no row is written.
    if (!ctx.supervisorId.trimmed().isEmpty())
        conn.callProc(QStringLiteral("STATION..sp_Save_Supervisor_Transaction"),
                      {v.idNum, QString(), QString(), ctx.supervisorId, QString(),
                       QStringLiteral("Registration of Patient(Blocklisted) with Supervisor Permission"), 0, 0});
    Reached("commit");
    tx.Commit();

    // Reached only after the commit. The caller gets back the numbers just drawn, the account and
    // any cleared referral code, so a further save of the same values keeps this visit's numbers
    // instead of drawing new ones.
    values = v;
    out.hospNum = v.hospNum;
    out.idNum = v.idNum;
    out.erNum = v.erNum;
    out.classificationCode = classification;
    return out;
}

} // namespace registration
