// Loading an open ER visit into the registration window: what the save wrote comes back, and
// each site and setting adds what it keeps.
#include "VisitLoadFixture.h"
#include "registration/BirthDate.h"
#include "registration/Dependents.h"
#include "registration/RegistrationSave.h"
#include "ui/FlexGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

using registration::ReadRegistrationValues;
using registration::RegistrationValues;

// Produces a stored visit either by saving a filled window or by changing rows of the demo
// database, then loads it into a fresh window and compares the boxes. The window that saved is
// never the one that loads, so no value can pass merely by having stayed on the screen.
class VisitLoad : public VisitLoadFixture
{
protected:
    // Plays the sign-in dialog by setting the validated user and accepting. The function stays in
    // modal, so it answers later dialogs too, including those of a second save. The user is
    // captured by value because the function outlives this call.
    void SignInAs(const QString& user)
    {
        modal = [user](QDialog*) {
            foundation::G().ValidatedUserID = user;
            return int(QDialog::Accepted);
        };
    }
    // Goes through the toolbar action, so the checks and messages of a real save run too. Callers
    // read the outcome from the title of the last message box.
    void Save() { form->Toolbar1Buttons[2]->trigger(); }

    // A new patient's whole visit as a clerk enters it, company account.
    void FillWholeVisit()
    {
        // The reference is good only until Reopen, which destroys this window and builds another.
        auto& w = *form;
        w.txtName[0]->setText(QStringLiteral("SANTOS"));
        w.txtName[1]->setText(QStringLiteral("MARIA"));
        w.txtName[2]->setText(QStringLiteral("LUNA"));
        w.txtTitle->setText(QStringLiteral("MS."));
        w.optSex[1]->setChecked(true);
        w.mskBirthDate->setText(QStringLiteral("02/29/1984"));
        // The age is worked out for the fixed clock's day and not the real one, so it stays the
        // same whenever the test runs: from 02/29/1984 to 03/10/2026 is 42 years. The result is
        // dereferenced unchecked, so the birth date here has to be a valid one.
        w.txtBirth->setText(QString::number(*registration::AgeInYears(QDate(1984, 2, 29), Now().date())));
        w.optSenior[1]->setChecked(true);
        w.txtCivil->setText(QStringLiteral("M"));
        w.lblCivil->setText(QStringLiteral("MARRIED"));
        w.txtNationality->setText(QStringLiteral("FIL"));
        w.txtReligion->setText(QStringLiteral("RC"));
        w.txtTown->setText(QStringLiteral("2400"));
        w.txtStreet->setText(QStringLiteral("12 RIZAL ST"));
        w.txtBarangay->setText(QStringLiteral("POBLACION"));
        w.txtBirthPlace->setText(QStringLiteral("DAGUPAN"));
        w.txtTelNo->setText(QStringLiteral("075-522-0000"));
        w.txtMobile->setText(QStringLiteral("0917-000-0000"));
        w.txtEmail->setText(QStringLiteral("maria@example.ph"));
        w.txtHousehold->setText(QStringLiteral("HH-12"));
        w.txtOccupation->setText(QStringLiteral("NURSE"));
        w.txtEducAttainment->setText(QStringLiteral("COLLEGE"));
        w.txtEmergencyName->setText(QStringLiteral("SANTOS, PEDRO"));
        w.txtEmergencyAddress->setText(QStringLiteral("12 RIZAL ST"));
        w.txtEmergencyTelNo->setText(QStringLiteral("0917-111-1111"));
        w.txtEmergencyReltoPx->setText(QStringLiteral("HUSBAND"));
        w.txtMother->setText(QStringLiteral("LUNA, ROSA"));
        w.txtMotherAddress->setText(QStringLiteral("SAN CARLOS"));
        w.txtMotherTelNo->setText(QStringLiteral("0917-222-2222"));
        w.txtFather->setText(QStringLiteral("LUNA, JOSE"));
        w.txtFatherAddress->setText(QStringLiteral("SAN CARLOS"));
        w.txtFatherTelNo->setText(QStringLiteral("0917-333-3333"));
        w.txtSpousename->setText(QStringLiteral("SANTOS, PEDRO"));
        w.txtSpouseAddress->setText(QStringLiteral("12 RIZAL ST"));
        w.txtSpouseTelNo->setText(QStringLiteral("0917-111-1111"));
        w.txtSpouseEmail->setText(QStringLiteral("pedro@example.ph"));
        w.txtSpouseEmployer->setText(QStringLiteral("NORTHLINK MINING"));
        w.txtSpouseEmployerAddress->setText(QStringLiteral("SAN CARLOS CITY"));
        w.txtSpouseEmployerTelNo->setText(QStringLiteral("075-632-1111"));
        w.txtSpouseEmployerFax->setText(QStringLiteral("075-632-1112"));
        w.txtInformantName->setText(QStringLiteral("SANTOS, PEDRO"));
        w.txtInformantAddress->setText(QStringLiteral("12 RIZAL ST"));
        w.txtInformantContact->setText(QStringLiteral("0917-111-1111"));
        w.txtInformantRelation->setText(QStringLiteral("HUSBAND"));
        w.txtAdmissionType[0]->setText(QStringLiteral("EMR"));
        w.txtAdmissionType[1]->setText(QStringLiteral("EMERGENCY"));
        w.txtService[0]->setText(QStringLiteral("MED"));
        w.txtDoctor[0]->setText(QStringLiteral("D0101"));
        w.txtChief->setPlainText(QStringLiteral("FEVER FOR 3 DAYS"));
        w.txtChiefID[0]->setText(QStringLiteral("CC01"));
        w.optAccountType[0]->setChecked(true); // company: the classification goes to "Company/..."
        w.txtAccount->setText(QStringLiteral("C002"));
        w.lblAccount->setText(QStringLiteral("MAHARLIKA HEALTH CARE INC."));
        w.optClass[1]->setChecked(true); // then the clerk makes it "Private"
        w.txtLOANum->setText(QStringLiteral("LOA-0001"));
        w.txtApprovalNo->setText(QStringLiteral("APP-0001"));
        w.chkHouseCase->setChecked(true);
        w.chkQuarlow->setChecked(true);
        w.txtBP[0]->setText(QStringLiteral("120"));
        w.txtBP[1]->setText(QStringLiteral("80"));
        w.txtTemperature->setText(QStringLiteral("37.5"));
        w.txtPulse->setText(QStringLiteral("88"));
        w.txtRespiratory->setText(QStringLiteral("20"));
        w.txtWeight->setText(QStringLiteral("60"));
        w.txtHeight->setText(QStringLiteral("160"));
        w.txtOxygenSat->setText(QStringLiteral("98"));
        w.txtWaist->setText(QStringLiteral("80"));
        w.chkRenal->setChecked(true);
        w.txtReferred->setText(QStringLiteral("PANGASINAN PROVINCIAL HOSPITAL"));
        // The code is a plain member of the window beside the box with the name, so filling the
        // box by hand does not supply it.
        w.ReferralHospitalCode = QStringLiteral("H02");
        w.optHowADM[2]->setChecked(true);
        w.optBrought[1]->setChecked(true);
        w.txtBroughtByName->setText(QStringLiteral("SANTOS, PEDRO"));
        w.txtBroughtByRelation->setText(QStringLiteral("HUSBAND"));
        w.txtBroughtByTel->setText(QStringLiteral("0917-111-1111"));
        w.txtAdmDiagnosis->setPlainText(QStringLiteral("DENGUE FEVER, T/C"));
        w.optPhilhealth[0]->setChecked(true);
        w.txtPHIC->setText(QStringLiteral("01-111111111-1"));
        w.optCareOff[0]->setChecked(true);
        w.txtMembership->setText(QStringLiteral("NS"));
        w.optHMO[0]->setChecked(true);
        w.txtHMOInsurance->setText(QStringLiteral("MAXICARE"));
        w.optSCcard[1]->setChecked(true);
        w.optEmployed[0]->setChecked(true);
        w.optEmployeeType[1]->setChecked(true);
        w.optLocation[0]->setChecked(true);
        w.txtPosition->setText(QStringLiteral("STAFF NURSE"));
        w.txtEmployer->setText(QStringLiteral("DAGUPAN DOCTORS HOSPITAL"));
        w.txtEmployerAddress->setText(QStringLiteral("DAGUPAN CITY"));
        w.txtEmployerTelNo->setText(QStringLiteral("075-522-1111"));
        w.txtEmployerFax->setText(QStringLiteral("075-522-1112"));
        w.txtEmployerEmail->setText(QStringLiteral("hr@example.ph"));
        // Dependents are rows of a grid and not boxes, so the row is added through the helper of
        // the registration code.
        registration::AddDependent(*w.mshflexDependents, QStringLiteral("SANTOS, JUAN"), QDate(2015, 6, 1));
        w.txtERRegMeds->setPlainText(QStringLiteral("PARACETAMOL 500MG"));
        w.optAddMedLegal[1]->setChecked(true);
        w.optCase[0]->setChecked(true);
        w.txtLvlUrgency->setText(QStringLiteral("2"));
        w.optArrivalCondition[3]->setChecked(true);
        w.optPWD[0]->setChecked(true);
        w.optPWDCard[0]->setChecked(true);
        w.txtPWDCard->setText(QStringLiteral("PWD-0001"));
        w.optVehicular[1]->setChecked(true);
        w.dtpDOA->setDate(Now().date());
        // Both times lie before the fixed clock's 14:00, and arrival at 13:15 comes before being
        // seen at 13:30. They differ, so swapped columns would show up.
        w.dtpTOA->setTime(QTime(13, 15, 0));
        w.dtpDateSeen->setDate(Now().date());
        w.dtpTimeSeen->setTime(QTime(13, 30, 0));
    }

    // The visit just saved, loaded into a new window as Edit Record does.
    void LoadSaved(const std::function<void()>& beforeLoad = {})
    {
        // The save chooses the visit number, so the test takes it from the row with the highest
        // rowid. This finds the right visit only while no other one has been inserted since. The
        // hospital number is then read from that same row.
        const QString idNum = Text(QStringLiteral("SELECT IDNum FROM PATIENT_DATA..tbOutPatient ORDER BY rowid DESC LIMIT 1"));
        const QString hospNum =
            Text(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?"), {idNum});
        // The new window is built first, beforeLoad runs next and the load comes last. What
        // beforeLoad sets is therefore in force during the load and cannot be changed by building
        // the window.
        Reopen();
        if (beforeLoad)
            beforeLoad();
        Load(hospNum, idNum);
    }
};

// Every value the save writes comes back into the same box, and saving the loaded visit again
// records no identity change.
TEST_F(VisitLoad, WholeVisitSavedComesBackFieldByField)
{
    // Switched on before the window is built, so that saving and loading both run under the same
    // settings. Several of them decide whether a stored value is shown at all: without ERRenalTag,
    // for example, the renal box stays unchecked after a load, and the comparison below would
    // fail.
    for (const char* key : {"ERShowInformant",
                            "ShowApprovalNo",
                            "ERShowAddlInfo",
                            "ERRenalTag",
                            "ERSearchReferral",
                            "EREnableBroughtByInfo",
                            "ERTimeSeenArrived",
                            "ERVehicularAccident",
                            "EREnableColumnChecking",
                            "DisableDataSheet"})
        On(key);
    Reopen();
    FillWholeVisit();
    // Read before the save, so that it holds what was entered and not what saving may have put
    // into the window.
    const RegistrationValues saved = ReadRegistrationValues(*form);
    SignInAs(QStringLiteral("N1001"));
    Save();
    // Stops the test when there is no message at all, since last() must not be called on an empty
    // list.
    ASSERT_FALSE(box.All().isEmpty());
    ASSERT_EQ(box.All().last().title, QStringLiteral("Saved Successfully")) << box.Texts().join(u'|').toStdString();

    LoadSaved();
    const RegistrationValues loaded = ReadRegistrationValues(*form);
    EXPECT_TRUE(box.Texts().isEmpty()) << box.Texts().join(u'|').toStdString();
    // The numbers are checked only for being present, and the visit number for its closing B,
    // because the values read before the save are no measure for them.
    EXPECT_FALSE(loaded.hospNum.isEmpty());
    EXPECT_TRUE(loaded.idNum.endsWith(u'B'));
    EXPECT_FALSE(loaded.erNum.isEmpty());
    // Compared as text down to the second, so that a fraction of a second lost in storage makes no
    // difference.
    EXPECT_EQ(loaded.registered.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss")),
              saved.registered.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss")));
// A macro and not a function, so that a failure prints the name of the field. It uses the local
// names loaded and saved, and is undefined again after the list because the next test defines its
// own.
#define SAME(field) EXPECT_EQ(loaded.field, saved.field) << #field
    SAME(oldPatient);
    SAME(name);
    SAME(title);
    SAME(sex);
    SAME(birthDateText);
    SAME(age);
    SAME(birthPlace);
    SAME(civil);
    SAME(nationality);
    SAME(religion);
    SAME(town);
    SAME(barangay);
    SAME(street);
    SAME(telNo);
    SAME(mobile);
    SAME(email);
    SAME(household);
    SAME(occupation);
    SAME(educAttainment);
    SAME(emergencyName);
    SAME(emergencyAddress);
    SAME(emergencyTelNo);
    SAME(emergencyRelation);
    SAME(mother);
    SAME(motherAddress);
    SAME(motherTelNo);
    SAME(father);
    SAME(fatherAddress);
    SAME(fatherTelNo);
    SAME(spouseName);
    SAME(spouseAddress);
    SAME(spouseTelNo);
    SAME(spouseEmail);
    SAME(spouseEmployer);
    SAME(spouseEmployerAddress);
    SAME(spouseEmployerTelNo);
    SAME(spouseEmployerFax);
    SAME(informantName);
    SAME(informantAddress);
    SAME(informantRelation);
    SAME(informantContact);
    SAME(broughtByName);
    SAME(broughtByRelation);
    SAME(broughtByTel);
    SAME(admissionType);
    SAME(services);
    SAME(chief);
    SAME(chiefIds);
    SAME(optClass);
    SAME(company);
    SAME(account);
    SAME(loaNum);
    SAME(approvalNo);
    SAME(houseCase);
    SAME(quarlow);
    SAME(bp);
    SAME(temperature);
    SAME(pulse);
    SAME(respiratory);
    SAME(weight);
    SAME(height);
    SAME(oxygenSat);
    SAME(waist);
    SAME(renal);
    SAME(referred);
    SAME(howAdm);
    SAME(broughtBy);
    SAME(admDiagnosis);
    SAME(philhealth);
    SAME(phic);
    SAME(careOffPhic);
    SAME(membership);
    SAME(hmoInsurance);
    SAME(senior);
    SAME(seniorCard);
    SAME(seniorCardNumber);
    SAME(employeeType);
    SAME(location);
    SAME(position);
    SAME(employer);
    SAME(employerAddress);
    SAME(employerTelNo);
    SAME(employerFax);
    SAME(employerEmail);
    SAME(regMeds);
    SAME(addMedLegal);
    SAME(emergencyCase);
    SAME(lvlUrgency);
    SAME(arrivalCondition);
    SAME(pwd);
    SAME(pwdCard);
    SAME(vehicular);
    SAME(arrived);
    SAME(seen);
    SAME(referralHospitalCode);
#undef SAME
    // Compared slot by slot, so that a failure names the doctor. Only the first doctor box was
    // filled in; the other slots show that its code does not spread to them.
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(loaded.doctors[i], saved.doctors[i]) << "doctor " << i;
    // Stops here on a wrong count, because first() needs a row.
    ASSERT_EQ(loaded.dependents.size(), 1);
    EXPECT_EQ(loaded.dependents.first().name, QStringLiteral("SANTOS, JUAN"));
    EXPECT_FALSE(form->lblChiefID[0]->text().trimmed().isEmpty()); // looked up again

    // Correcting the visit: the loaded identity is the snapshot, so saving it again logs no change.
    EXPECT_EQ(form->OldLastName, loaded.name[0]);
    EXPECT_EQ(form->OldBirthDate, loaded.birthDateText);
    EXPECT_EQ(form->OldCivilStatus, loaded.civil);
    // Both counts are taken after the first save and compared again after the second one, so rows
    // that the demo data or the first save wrote do not matter.
    const int visits = Text(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbOutPatient")).toInt();
    const QString changes =
        Text(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Remarks LIKE 'Updated %'"));
    // Earlier messages are removed, so that the success title checked below can only come from the
    // second save.
    box.Clear();
    Save();
    ASSERT_FALSE(box.All().isEmpty());
    ASSERT_EQ(box.All().last().title, QStringLiteral("Saved Successfully")) << box.Texts().join(u'|').toStdString();
    // An unchanged count means that the second save corrected the visit in place and did not add
    // another one.
    EXPECT_EQ(Text(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbOutPatient")).toInt(), visits);
    EXPECT_EQ(Text(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Remarks LIKE 'Updated %'")),
              changes);
}

// The trauma and seafarer details that the seafarer mode (and sites ZOEB and QZ) keep.
TEST_F(VisitLoad, SeafarerVisitComesBackWithItsTraumaAndVesselDetails)
{
    // The other settings of the test above stay off here, so their boxes would not come back. For
    // that reason only the trauma and seafarer fields are compared below.
    for (const char* key : {"DisableDataSheet"})
        On(key);
    Reopen();
    foundation::G().HospitalSeafarerMode = true;
    FillWholeVisit();
    auto& w = *form;
    // Each box gets its own text, "TRAUMA 0" to "TRAUMA 3", so that values stored in the wrong
    // order are noticed.
    for (size_t i = 0; i < 4; ++i)
        w.txtTrauma[i]->setText(QStringLiteral("TRAUMA %1").arg(i));
    w.optMedicoLegalYes->setChecked(true);
    w.optCondition[1]->setChecked(true);
    w.chkResponse[1]->setChecked(true);
    w.txtSeafarer->setText(QStringLiteral("SF-77"));
    w.txtVesselCode->setText(QStringLiteral("V01"));
    w.txtVesselName->setText(QStringLiteral("MV SANTA ELVIRA STAR"));
    // These two dates are kept and compared as text in month/day/year form. A swap of month and
    // day could not pass unseen, since 15 is no month.
    w.dtpEmbarkment->setText(QStringLiteral("01/15/2026"));
    w.dtpdisEmbarkment->setText(QStringLiteral("03/01/2026"));
    w.txtManningAgency->setText(QStringLiteral("OCEANLINK MANNING"));
    w.txtBedNumber->setText(QStringLiteral("B-07"));
    w.txtActionSlipNo->setText(QStringLiteral("AS-100"));
    w.chkHemo->setChecked(true);
    w.chkRepat->setChecked(true);
    const RegistrationValues saved = ReadRegistrationValues(w);
    SignInAs(QStringLiteral("N1001"));
    Save();
    ASSERT_FALSE(box.All().isEmpty());
    ASSERT_EQ(box.All().last().title, QStringLiteral("Saved Successfully")) << box.Texts().join(u'|').toStdString();

    // The mode is set once more for the new window, after it is built and before it loads, just as
    // it was set after Reopen for the window that saved.
    LoadSaved([] { foundation::G().HospitalSeafarerMode = true; });
    const RegistrationValues loaded = ReadRegistrationValues(*form);
#define SAME(field) EXPECT_EQ(loaded.field, saved.field) << #field
    SAME(trauma);
    SAME(medicoLegal);
    SAME(condition);
    SAME(response);
    SAME(seafarer);
    SAME(vesselCode);
    SAME(vesselName);
    SAME(embarkedText);
    SAME(disembarkedText);
    SAME(manningAgency);
    SAME(bedNumber);
    SAME(actionSlipNo);
    SAME(hemo);
    // This box was not ticked, unlike the hemo and repat boxes, so it shows that a load does not
    // tick all three together.
    SAME(chemo);
    SAME(repat);
#undef SAME
    // The embarkation date joins the identity snapshot: the old value must equal what the load put
    // in the box.
    EXPECT_EQ(form->OldEmbarkedDate, loaded.embarkedText);
}

// One distinguishing box per site or setting: what the load shows with the condition and
// without it, for the same stored visit.
TEST_F(VisitLoad, EachSiteAndSettingVariantChangesItsOwnBox)
{
    // Patient 10002's open visit, with everything the variants read.
    const QDateTime earlier = Now().addDays(-2);
    // Stored once for all variants, so that a difference between two loads can come only from the
    // condition. The values are chosen to tell sources apart: the visit's account 10002 is not the
    // C002 shown without site QZ, and patient type S is not admission type EMR. The admission lies
    // two days back, on 8 March 2026, because pickers of an earlier day behave differently from
    // those of today.
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET AdmDate = ?, HospPlan = 'P', AccountNum = '10002', "
                           "HMOApprovalNum = 'APP-9', isRenal = 1, ReferredFromID = 'H02', PatientType = 'S', "
                           "AdmType = 'EMR' WHERE IDNum = '240002B'"),
            {earlier});
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatientHistory SET WorkingDiagnosis = 'ACUTE GE', "
                           "BroughtbyName = 'VILLANUEVA, JOY' WHERE IDNum = '240002B'"));
    // Only the bed number is set here. The urgency level "3" and the emergency case that two
    // variants expect were in the visit's row beforehand.
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbERMaster SET BedNumber = 'B-3' WHERE IDNum = '240002B'"));
    db.Exec(QStringLiteral(
        "INSERT INTO PATIENT_DATA..tbInformant (IDNum, InformantName) VALUES ('240002B', 'VILLANUEVA, JOY')"));

    struct Variant
    {
        const char* name;
        // Gets the fixture as an argument, because a lambda without captures has no other way to
        // it. The members called through it have to be public: the test body belongs to a class
        // derived from VisitLoad, and C++ does not let it reach protected members through a plain
        // VisitLoad reference.
        std::function<void(VisitLoad&)> condition;
        // Reads its box from the window passed in, since each run has a new window and a stored
        // pointer to a box would dangle.
        std::function<QString(registration::frmRegister&)> box;
        // The two expected values must differ, otherwise a variant would pass even if its
        // condition did nothing.
        QString withIt;
        QString withoutIt;
    };
    // Turns a state into text, so that check boxes and locks can be compared in the same table as
    // the contents of boxes.
    const auto yesNo = [](bool on) { return on ? QStringLiteral("yes") : QStringLiteral("no"); };
    const Variant variants[] = {
        {"site QZ: the account is the visit record's alone",
         [](VisitLoad&) { foundation::G().HospitalClientCode = QStringLiteral("QZ"); },
         [](registration::frmRegister& w) { return w.txtAccount->text(); },
         "10002",
         "C002"},
        {"site QZ: the expiration cannot be set before the admission",
         [](VisitLoad&) { foundation::G().HospitalClientCode = QStringLiteral("QZ"); },
         [earlier](registration::frmRegister& w) {
             // The minimum must be the admission day itself, 8 March 2026, and not the fixed
             // clock's 10 March.
             return w.dtpExpiration->minimumDate() == earlier.date() ? QStringLiteral("admission day")
                                                                     : QStringLiteral("other");
         },
         "admission day",
         "other"},
        {"site ZOEB: bed number",
         [](VisitLoad&) { foundation::G().HospitalClientCode = QStringLiteral("ZOEB"); },
         [](registration::frmRegister& w) { return w.txtBedNumber->text(); },
         "B-3",
         ""},
        {"seafarer mode: admission type from the patient class",
         [](VisitLoad&) { foundation::G().HospitalSeafarerMode = true; },
         [](registration::frmRegister& w) { return w.txtAdmissionType[1]->text(); },
         "SERVICE",
         "EMERGENCY"},
        {"ERRegSelectAdmType: admission type read by patient type",
         [](VisitLoad& t) { t.On("ERRegSelectAdmType"); },
         [](registration::frmRegister& w) { return w.txtAdmissionType[0]->text(); },
         "S",
         "EMR"},
        {"NursingEditAdmissionTime: an earlier day's pickers stay usable",
         [](VisitLoad&) { foundation::G().NursingEditAdmissionTime = true; },
         [yesNo](registration::frmRegister& w) {
             // Both the date and the time picker have to be usable. With the setting off this same
             // visit gives "no", because its admission is not today's.
             return yesNo(w.dtpDateRegister[0]->isEnabled() && w.dtpDateRegister[1]->isEnabled());
         },
         "yes",
         "no"},
        {"NursingEditOldPatientName: the names stay editable",
         [](VisitLoad&) { foundation::G().NursingEditOldPatientName = true; },
         [yesNo](registration::frmRegister& w) { return yesNo(!w.txtName[0]->isReadOnly()); },
         "yes",
         "no"},
        {"ShowApprovalNo",
         [](VisitLoad& t) { t.On("ShowApprovalNo"); },
         [](registration::frmRegister& w) { return w.txtApprovalNo->text(); },
         "APP-9",
         ""},
        {"ERRenalTag",
         [](VisitLoad& t) { t.On("ERRenalTag"); },
         [yesNo](registration::frmRegister& w) { return yesNo(w.chkRenal->isChecked()); },
         "yes",
         "no"},
        {"WorkingDiagnosis",
         [](VisitLoad& t) { t.On("ERWorkingDiagnosis"); },
         [](registration::frmRegister& w) { return w.txtWorkingDiagnosis->toPlainText(); },
         "ACUTE GE",
         ""},
        {"SearchReferred: referral code",
         [](VisitLoad& t) { t.On("ERSearchReferral"); },
         [](registration::frmRegister& w) { return w.ReferralHospitalCode; },
         "H02",
         ""},
        {"EREnableBroughtByInfo",
         [](VisitLoad& t) { t.On("EREnableBroughtByInfo"); },
         [](registration::frmRegister& w) { return w.txtBroughtByName->text(); },
         "VILLANUEVA, JOY",
         ""},
        {"EREnableColumnChecking: level of urgency",
         [](VisitLoad& t) { t.On("EREnableColumnChecking"); },
         [](registration::frmRegister& w) { return w.txtLvlUrgency->text(); },
         "3",
         ""},
        {"ShowAddlInfo: urgency option",
         [](VisitLoad& t) { t.On("ERShowAddlInfo"); },
         [yesNo](registration::frmRegister& w) { return yesNo(w.optCase[0]->isChecked()); },
         "yes",
         "no"},
        {"informant frame shown",
         [](VisitLoad& t) { t.Informant()->show(); },
         [](registration::frmRegister& w) { return w.txtInformantName->text(); },
         "VILLANUEVA, JOY",
         ""},
    };
    for (const Variant& variant : variants) {
        // Each variant is loaded first without and then with its condition, which proves that the
        // box does not already show the expected value by itself.
        for (const bool on : {false, true}) {
            SCOPED_TRACE(std::string(variant.name) + (on ? " (on)" : " (off)"));
            // Settings and globals go back to their defaults before the window is built, so that
            // nothing of the variant before is left in the new window or in its load.
            Undo();
            foundation::ResetGlobals();
            Reopen();
            // Hidden for each run, so that only the last variant, which shows the frame again,
            // gets the informant's name.
            form->fraInformant->hide();
            // Applied after the window is built, so the condition has to work through the load and
            // not through the window's construction.
            if (on)
                variant.condition(*this);
            Load(QStringLiteral("10002"), QStringLiteral("240002B"));
            EXPECT_EQ(variant.box(*form), on ? variant.withIt : variant.withoutIt);
            EXPECT_TRUE(box.Texts().isEmpty()) << box.Texts().join(u'|').toStdString();
        }
    }
}

TEST_F(VisitLoad, RegistrationPickersFollowTheDayOfTheVisit)
{
    // Three hours before the fixed 14:00 is 11:00 on the same day, so this visit still counts as
    // today's.
    const QDateTime today = Now().addSecs(-3 * 3600);
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET AdmDate = ? WHERE IDNum = '240001B'"), {today});
    Reopen();
    Load(QStringLiteral("10001"), QStringLiteral("240001B"));
    // Minimum and maximum are the same day: the date of a visit of today cannot be moved, while
    // the time shows the stored 11:00.
    EXPECT_EQ(form->dtpDateRegister[0]->minimumDate(), Now().date());
    EXPECT_EQ(form->dtpDateRegister[0]->maximumDate(), Now().date());
    EXPECT_EQ(form->dtpDateRegister[1]->time(), today.time());

    // Seven days back is 3 March 2026. The minimum then has to open to 1990, since a picker still
    // limited to today would not accept the stored date, and both pickers are locked instead.
    const QDateTime lastWeek = Now().addDays(-7);
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET AdmDate = ? WHERE IDNum = '240001B'"), {lastWeek});
    Reopen();
    Load(QStringLiteral("10001"), QStringLiteral("240001B"));
    EXPECT_EQ(form->dtpDateRegister[0]->date(), lastWeek.date());
    EXPECT_EQ(form->dtpDateRegister[0]->minimumDate(), QDate(1990, 1, 1));
    EXPECT_FALSE(form->dtpDateRegister[0]->isEnabled());
    EXPECT_FALSE(form->dtpDateRegister[1]->isEnabled());
}

// The master record's own values: identity snapshot, senior citizen, spouse frame, account.
TEST_F(VisitLoad, MasterRecordCasesOfTheLoad)
{
    struct Case
    {
        const char* name;
        QDate birth; // stored; invalid: none
        const char* civil;
        const char* account;
        const char* age; // shown
        bool senior;
        bool spouseEnabled;
        bool company;
    };
    const QDate today = Now().date();
    // On 10 March 2026 a birth date of 10 March 1966 gives exactly 60 and a senior citizen; 11
    // March 1966 gives 59 and none, one day short of the limit. Without a birth date the stored
    // age of 41 is shown. An empty account falls back to the patient's own number, 10002, and only
    // C002 makes it a company account.
    const Case cases[] = {
        {"60 today, married, own account", today.addYears(-60), "M", "10002", "60", true, true, false},
        {"59 until tomorrow, single, company", today.addYears(-60).addDays(1), "S", "C002", "59", false, false, true},
        {"no birth date, no account of its own", QDate(), "S", "", "41", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stored age is 41 in each case, which is wrong for the first two on purpose: the age
        // shown there must come from the birth date. A missing birth date is bound as a null of
        // type QDate.
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET BirthDate = ?, Age = '41', CivilStatusID = ?, "
                               "AccountNum = ? WHERE HospNum = '10002'"),
                {c.birth.isValid() ? QVariant(c.birth) : QVariant(QMetaType::fromType<QDate>()),
                 QString::fromLatin1(c.civil),
                 QString::fromLatin1(c.account)});
        Reopen();
        Load(QStringLiteral("10002"), QStringLiteral("240002B"));
        // Holds in each case, also without a birth date; a snapshot that differed from the box
        // would look like a change of identity at the next save.
        EXPECT_EQ(form->OldBirthDate, form->mskBirthDate->text());
        if (c.birth.isValid()) {
            EXPECT_EQ(form->mskBirthDate->text(), c.birth.toString(QStringLiteral("MM/dd/yyyy")));
        } else {
            // A masked box may still return its separators when no date is in it, so isEmpty()
            // would be the wrong question.
            EXPECT_TRUE(registration::IsMaskEmpty(form->mskBirthDate->text()))
                << form->mskBirthDate->text().toStdString();
        }
        EXPECT_EQ(form->txtBirth->text(), QString::fromLatin1(c.age));
        EXPECT_EQ(form->optSenior[0]->isChecked(), c.senior);
        EXPECT_EQ(form->optSenior[1]->isChecked(), !c.senior);
        EXPECT_EQ(form->fraSpouse->isEnabled(), c.spouseEnabled);
        EXPECT_EQ(form->optAccountType[0]->isChecked(), c.company);
        EXPECT_EQ(form->optAccountType[1]->isChecked(), !c.company);
        EXPECT_EQ(form->txtAccount->text(), c.company ? QStringLiteral("C002") : QStringLiteral("10002"));
        // Asks for the button's own hidden flag. isVisible() would also be false when a parent,
        // such as a page not in front, is not showing.
        EXPECT_EQ(form->cmdAccredited->isHidden(), !c.company);
        if (c.company) {
            EXPECT_TRUE(form->txtHospital[0]->isReadOnly());
        }
        EXPECT_TRUE(form->ExistingPatientLoaded);
        // The patient type is locked for both options, because a loaded visit already belongs to a
        // registered patient.
        EXPECT_FALSE(form->optType[0]->isEnabled());
        EXPECT_FALSE(form->optType[1]->isEnabled());
    }
}

// A visit whose patient master cannot be found still loads from the visit's own rows.
TEST_F(VisitLoad, VisitWithoutItsMasterRecordLoadsTheVisitRows)
{
    // The visit and its ER row move to the same number, 99999, which no master record has. They
    // must agree, since the visit is opened by visit and hospital number together.
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET HospNum = '99999' WHERE IDNum = '240002B'"));
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbERMaster SET HospNum = '99999' WHERE IDNum = '240002B'"));
    Reopen();
    Load(QStringLiteral("99999"), QStringLiteral("240002B"));
    EXPECT_FALSE(form->ExistingPatientLoaded);
    // The name comes from the master record, so it stays empty; the boxes checked below are filled
    // from the visit's own rows.
    EXPECT_TRUE(form->txtName[0]->text().isEmpty());
    EXPECT_EQ(form->txtHospital[2]->text(), QStringLiteral("240002B"));
    EXPECT_EQ(form->txtHospital[3]->text(), QStringLiteral("ER24-00102"));
    EXPECT_EQ(form->txtLOANum->text(), QStringLiteral("LOA-5521"));
    EXPECT_EQ(form->txtChiefID[0]->text(), QStringLiteral("CC03"));
    EXPECT_EQ(form->txtBP[0]->text(), QStringLiteral("120"));
    EXPECT_TRUE(form->optClass[1]->isChecked()); // stored "P"
}

// A failing statement ends the load with the boxes filled so far; the caller shows the error.
TEST_F(VisitLoad, DatabaseErrorIsRaisedToTheCaller)
{
    Reopen();
    foundation::Patient().Choose(QStringLiteral("10001"), QStringLiteral("240001B"));
    // The steps of Load are written out here so that the column can be renamed between them. The
    // visit opens while the table is still whole, and the error then has to come from
    // LoadOpenVisit.
    ASSERT_TRUE(components::PatientSearch().PatientClass().clsOutPatient().OpenOutPatient(QStringLiteral("240001B"),
                                                                                          QStringLiteral("10001")));
    db.Exec(QStringLiteral("ALTER TABLE PATIENT_DATA..tbOutPatient RENAME COLUMN LOANum TO LOANumber"));
    EXPECT_ANY_THROW(registration::LoadOpenVisit(*form));
    // The visit number and temperature were written before the failing statement and stay: the
    // load does not take back what it has already filled in.
    EXPECT_EQ(form->txtHospital[2]->text(), QStringLiteral("240001B"));
    EXPECT_EQ(form->txtTemperature->text(), QStringLiteral("37.2"));
}

} // namespace
