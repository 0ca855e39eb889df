#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>

#include <array>
#include <functional>

namespace db {
class Connection;
}

namespace registration {

class frmRegister;

// The entries of the registration window as the save uses them, read in one go (after the
// apostrophes became backquotes). An option group is the index of its selected button, -1 for
// none; a check box is 0 or 1.
struct RegistrationValues
{
    // The three number boxes; the save fills the empty ones.
    QString hospNum; // txtHospital(0)
    QString idNum;   // txtHospital(2)
    QString erNum;   // txtHospital(3)
    QDateTime registered;
    bool oldPatient = false; // optType(0)

    std::array<QString, 3> name; // last, first, middle as typed
    QString title;
    int sex = -1; // 0 male, 1 female
    QString birthDateText; // the mask as typed; empty where the box holds no date
    QString age;
    QString birthPlace, civil, nationality, religion, town, barangay, street, telNo, mobile, email, household,
        occupation, educAttainment;
    QString emergencyName, emergencyAddress, emergencyTelNo, emergencyRelation;
    QString mother, motherAddress, motherTelNo, father, fatherAddress, fatherTelNo;
    QString spouseName, spouseAddress, spouseTelNo, spouseEmail, spouseEmployer, spouseEmployerAddress,
        spouseEmployerTelNo, spouseEmployerFax;
    bool informantShown = false;
    QString informantName, informantAddress, informantRelation, informantContact;
    QString broughtByName, broughtByRelation, broughtByTel;

    std::array<QString, 2> admissionType; // code, description
    std::array<QString, 5> doctors, services;
    QString chief;
    std::array<QString, 3> chiefIds;
    std::array<bool, 5> optClass{};
    QString patientType; // cboType text
    bool company = false; // optAccountType(0)
    QString account, loaNum, approvalNo, actionSlipNo;
    int houseCase = 0, quarlow = 0;
    std::array<QString, 2> bp;
    QString temperature, pulse, respiratory, weight, height, oxygenSat, waist;
    std::array<int, 6> cap{}; // RR, PR, temperature, SBP, DBP, sepsis
    int renal = 0;
    QString referred;
    int howAdm = -1, broughtBy = -1;
    bool admDiagnosisShown = false;
    QString admDiagnosis, workingDiagnosis;

    int philhealth = -1; // 0 yes, 1 no
    QString phic, careOffPhic, membership, hmoInsurance;
    int seniorCard = -1; // optSCcard: 0 yes
    int senior = -1;     // optSenior: 0 yes
    QString seniorCardNumber;
    int employeeType = -1, location = -1;
    QString position, employer, employerAddress, employerTelNo, employerFax, employerEmail;
    struct DependentRow
    {
        QString name;
        QString birthDate;
    };
    QList<DependentRow> dependents;
    bool dependentsLoaded = true; // false: the stored list could not be read, so it is kept

    int condition = -1;
    std::array<int, 2> response{};
    std::array<QString, 4> trauma;
    int medicoLegal = -1; // 0 yes, 1 no
    QString seafarer, vesselName, vesselCode, embarkedText, disembarkedText, manningAgency, bedNumber;
    QDate expiration;
    int hemo = 0, chemo = 0, omp = 0, dots = 0, diabet = 0, cpClearance = 0, rehab = 0, rTherapy = 0, homeCare = 0,
        peme = 0, repat = 0;

    QString regMeds;
    int addMedLegal = -1, emergencyCase = -1, arrivalCondition = -1, pwd = -1, vehicular = -1;
    QString lvlUrgency, pwdCard;
    QDateTime arrived, seen;

    // Identity as loaded, for the audit (empty for a new patient).
    QString oldLastName, oldFirstName, oldMiddleName, oldSex, oldBirthDate, oldCivilStatus, oldNationality,
        oldReligion, oldZipCode, oldBarangay, oldStreet, oldEmbarkedDate, oldDisembarkedDate;

    QString opdVisitToDischarge;
    QString referralHospitalCode;
};

// The settings and sign-in results one save runs under.
struct SaveContext
{
    QString site; // HospitalClientCode
    QString userId;       // the user who signed in for this save
    QString supervisorId; // a supervisor's approval obtained for this patient, else empty
    bool fromOPDTransfer = false;
    QString opdTransferIdNum;
    bool editOfOpenVisit = false; // MessageChoice "E"
    QString hospNumFormat;        // site ZOEB: the number pattern for new hospital numbers

    bool autoDischargeOPD = false, enableCAP = false, showApprovalNo = false, seafarerMode = false,
         showTabIndex4 = false, showAddlInfo = false, renalTag = false, searchReferred = false,
         autoRoomCharge = false, broughtByInfo = false, workingDiagnosis = false, timeSeenArrived = false,
         vehicularAccident = false, noClassificationTag = false;

    // Filled from the program's settings and globals.
    static SaveContext FromSettings();
};

// What the save tells afterwards.
struct SaveOutcome
{
    QString hospNum, idNum, erNum;
    QString classificationCode;
    QString feeError; // not empty: the fee was not posted (the registration was)
};

// The save reaches the probe of db::SetSaveProbe at "numbers", "visit record", "details", "fee"
// and "commit".

// Reads the window's entries.
RegistrationValues ReadRegistrationValues(const frmRegister& w);

// The database part of the save, in one transaction on `conn`: the patient master, the
// numbers, the audit, the visit record and its companion rows, the detail updates, the fee
// (under a savepoint of its own), the transfer and the supervisor's record. Any failure rolls
// everything back and is raised; `values` then keeps the entries as they were. Shows nothing.
SaveOutcome SaveRegistration(db::Connection& conn, RegistrationValues& values, const SaveContext& ctx);

// The patient classification code of a save (W/P/C, QARV S/P/"", or the admission type id).
QString WorkOutClassification(db::Connection& conn, const RegistrationValues& v, const SaveContext& ctx);

} // namespace registration
