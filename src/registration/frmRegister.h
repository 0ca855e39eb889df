#pragma once

#include "shell/WindowContracts.h"

#include <QDateTime>
#include <QStringList>
#include <QWidget>

#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolBar;

namespace ui {
class FlexGrid;
}

namespace registration {

// Set when the search or the visit load has loaded an existing patient's record; read by the
// account-type rule. Cleared by the window's reset.
inline bool RegisterPatientFound = false;

// The ER registration window ("EMERGENCY ROOM - Patient Registration"), modeless. Its controls
// are public: the entry rules, the look-up, the card reader and the save work on them from
// their own files. Arrays keep the control's index; objectName is name_index ("txtName_0").
// An index the window has no control for holds nullptr.
class frmRegister : public QWidget, public shell::IRegistrationWindow
{
    Q_OBJECT

public:
    explicit frmRegister(QWidget* parent = nullptr);
    ~frmRegister() override;

    // The patient look-up (reports its own errors) and the open-visit check of the current
    // patient (raises a db error to its caller).
    void Search_Patient() override;
    void Check_OPDExist() override;

    // The reset: runs at creation, after Ignore's confirmation and when the look-up abandons a
    // patient. Takes its dates from G().ServerDateTime as last read.
    void Form_Initialize();
    // The layout by site and settings: runs at first show and after Ignore. A failure is
    // raised to the caller.
    void Form_Load();
    // Enables or disables the tab strip, sex, birth and hospital frames, first and middle name.
    void EnableRegistrationEntry(bool enabled);
    // Empties the dependents grid; the dependent's birth-date picker gets the server date.
    void FormatDependentsGrid();
    // Fills the dependents grid with the stored dependents of txtHospital[0]; raises DbError.
    void Load_Dependents();
    // Fills cboClass/cboType and their code lists from the active rows; raises DbError.
    void LoadPatientCategoryLists();

    // Toolbar commands.
    void cmdRegistered_Click();
    void cmdSearch_Click();
    void cmdSave_Click();
    bool cmdIgnore_Click(); // true when the entries were dropped
    void cmdAddDependents_Click();
    void cmdDeleteDep_Click();
    void mskBirthDate_Enter();
    void dtpdisEmbarkment_Change();

    // Card reader hooks; the reader itself lives beside the window.
    void OpenRFIDPort();
    void CloseRFIDPort();

    // --- Window state ---
    QString strRegType;          // "A" search, "M" manual hospital number, empty from other openers
    bool SearchOnEnter = true;   // Enter in the last name starts the search
    bool CardDataLoaded = false; // a card read filled the name boxes
    bool EntriesTyped = false;   // something was typed since the last reset or save
    QStringList PatientClassCodes;  // ClassCode by cboClass position
    QStringList AdmissionTypeIDs;   // AdmissiontypeID by cboType position
    QString OPDVisitToDischarge;
    QString ReferralHospitalCode;
    QString OldLastName;
    QString OldFirstName;
    QString OldMiddleName;
    QString OldSex;
    QString OldBirthDate;
    QString OldCivilStatus;
    QString OldNationality;
    QString OldReligion;
    QString OldZipCode;
    QString OldBarangay;
    QString OldStreet;
    QString OldEmbarkedDate;
    QString OldDisembarkedDate;
    QString ManualHospNum;
    QString ClassificationCode;
    QByteArray CardBuffer;
    bool ExistingPatientLoaded = false;

    // --- Toolbar and hidden command buttons ---
    QToolBar* Toolbar1;
    // Keys "Registered", "Search", "Save", "Ignore", "ManualEntry"; objectNames Toolbar1_1 to _5.
    std::array<QAction*, 5> Toolbar1Buttons;
    QPushButton* cmdRegistered;
    QPushButton* cmdSearch;
    QPushButton* cmdSave;
    QPushButton* cmdIgnore;
    QPushButton* cmdOptions;
    QLabel* lblRegistered;
    QLabel* lblSearchPatient;
    QLabel* lblSave;
    QLabel* lblIgnore;
    QLabel* lblExit;

    // --- Header ---
    QGroupBox* fraName;
    std::array<QLineEdit*, 3> txtName;
    std::array<QLabel*, 3> lblNameCaption; // "Last Name", "First Name", "Middle Name"
    QLineEdit* txtTitle;
    QLabel* lblTitleCaption;
    QGroupBox* fraSex;
    std::array<QRadioButton*, 2> optSex;
    QGroupBox* fraBirth;
    QLineEdit* mskBirthDate;
    QLabel* lblBirthDateCaption;
    QLineEdit* txtBirth;
    QLabel* lblAgeCaption;
    QDateEdit* dtpBirth; // never shown
    QGroupBox* fraHospital;
    std::array<QLineEdit*, 4> txtHospital; // 0 Hospital No., 2 Admission No., 3 ER No.; 1 none
    std::array<QDateTimeEdit*, 2> dtpDateRegister; // 0 date, 1 time
    std::array<QRadioButton*, 2> optType;          // "Old", "New"
    QLabel* lblTypeCaption;

    QTabWidget* tabRegistration;

    // --- Tab 0 "Personal Information" ---
    QGroupBox* fraPersonal;
    QLineEdit* txtCivil;
    QLabel* lblCivil;
    QLabel* lblCivilCaption;
    QLineEdit* txtNationality;
    QLabel* lblNationality;
    QLabel* lblNationalityCaption;
    QLineEdit* txtReligion;
    QLabel* lblReligion;
    QLabel* lblReligionCaption;
    QLineEdit* txtBirthPlace;
    QLabel* lblBirthPlaceCaption;
    QLineEdit* txtStreet;
    QLabel* lblStreetCaption;
    QLineEdit* txtBarangay;
    QLabel* lblBarangayCaption;
    QLineEdit* txtTown;
    QLabel* lblTown;
    QLabel* lblTownCaption;
    QLineEdit* txtTelNo;
    QLabel* lblTelNoCaption;
    QLineEdit* txtMobile;
    QLabel* lblMobileCaption;
    QLineEdit* txtEmail;
    QLabel* lblEmailCaption;
    QLineEdit* txtHousehold;
    QLabel* lblHouseholdCaption;
    QLineEdit* txtOccupation;
    QLabel* lblOccupationCaption;
    QLineEdit* txtEducAttainment;
    QLabel* lblEducAttainmentCaption;
    QGroupBox* fraNotify;
    QLineEdit* txtEmergencyName;
    QLineEdit* txtEmergencyAddress;
    QLineEdit* txtEmergencyTelNo;
    QLineEdit* txtEmergencyReltoPx;
    QLabel* lblEmergencyNameCaption;
    QLabel* lblEmergencyAddressCaption;
    QLabel* lblEmergencyTelNoCaption;
    QGroupBox* fraMother;
    QLineEdit* txtMother;
    QLineEdit* txtMotherAddress;
    QLineEdit* txtMotherTelNo;
    QLabel* lblMotherCaption;
    QGroupBox* fraFather;
    QLineEdit* txtFather;
    QLineEdit* txtFatherAddress;
    QLineEdit* txtFatherTelNo;
    QGroupBox* fraSpouse;
    QLineEdit* txtSpousename;
    QLineEdit* txtSpouseAddress;
    QLineEdit* txtSpouseTelNo;
    QLineEdit* txtSpouseEmail;
    QLineEdit* txtSpouseEmployer;
    QLineEdit* txtSpouseEmployerAddress;
    QLineEdit* txtSpouseEmployerTelNo;
    QLineEdit* txtSpouseEmployerFax;
    QGroupBox* fraInformant;
    QCheckBox* chkSamePatient;
    QLineEdit* txtInformantName;
    QLineEdit* txtInformantAddress;
    QLineEdit* txtInformantContact;
    QLineEdit* txtInformantRelation;
    QGroupBox* fraBroughtByInfo;
    QLineEdit* txtBroughtByName;
    QLineEdit* txtBroughtByRelation;
    QLineEdit* txtBroughtByTel;

    // --- Tab 1 "Consultation Information" ---
    QGroupBox* fraTypeAdmission;
    std::array<QLineEdit*, 2> txtAdmissionType; // code, description
    QPushButton* cmdSearchAdmissionType;
    QGroupBox* fraDoctors;
    std::array<QLineEdit*, 10> txtDoctor; // 0-4 codes, 5-9 names
    std::array<QPushButton*, 5> cmdSearchDoctor;
    std::array<QLabel*, 5> lblDoctorCaption; // "1." to "5."
    std::array<QGroupBox*, 1> fraService;
    std::array<QLineEdit*, 5> txtService;
    std::array<QLabel*, 5> lblServiceDesc;
    std::array<QPushButton*, 5> cmdSearchService;
    QGroupBox* fraChiefComplaints;
    QPlainTextEdit* txtChief;
    std::array<QLineEdit*, 3> txtChiefID;
    std::array<QLabel*, 3> lblChiefID;
    std::array<QPushButton*, 3> cmdChiefIDSearch;
    QFrame* pctClass;
    QLabel* lblPatientClassification;
    std::array<QLabel*, 2> lblMSSNum;
    std::array<QRadioButton*, 5> optClass; // 0-2 in fraERClassification, 3-4 in pctClass
    QGroupBox* fraHospPlan;
    std::array<QRadioButton*, 2> optAccountType;
    QLineEdit* txtAccount;
    QLabel* lblAccount;
    QLabel* lblAccountCaption;
    QLineEdit* txtLOANum;
    QLabel* lblLOANumCaption;
    QLineEdit* txtApprovalNo;
    QLabel* lblApprovalNoCaption;
    QLineEdit* txtActionSlipNo;
    QLabel* lblActionSlip;
    QCheckBox* chkHouseCase;
    QCheckBox* chkQuarlow;
    QPushButton* cmdAccredited;
    QGroupBox* fraVital;
    std::array<QLineEdit*, 2> txtBP;
    QLineEdit* txtTemperature;
    QLineEdit* txtPulse;
    QLineEdit* txtRespiratory;
    QLineEdit* txtWeight;
    QLineEdit* txtHeight;
    QLabel* lblHeightCaption;
    QLineEdit* txtOxygenSat;
    QLineEdit* txtWaist;
    QCheckBox* chkRR;
    QCheckBox* chkPR;
    QCheckBox* chkTemp;
    QCheckBox* chkSBP;
    QCheckBox* chkDBP;
    QCheckBox* chkSepsis;
    QCheckBox* chkRenal;
    QGroupBox* fraReferred;
    QLineEdit* txtReferred;
    QPushButton* cmdSearchReferral;
    QGroupBox* fraHowADM;
    std::array<QRadioButton*, 4> optHowADM;
    QGroupBox* fraBroughtBy;
    std::array<QRadioButton*, 6> optBrought;
    QGroupBox* frAdmDiagnosis;
    QPlainTextEdit* txtAdmDiagnosis;
    QGroupBox* fraPxCategory;
    QComboBox* cboClass;
    QComboBox* cboType;
    QGroupBox* fraERClassification;
    QGroupBox* frWorkingDiagnosis;
    QPlainTextEdit* txtWorkingDiagnosis;

    // --- Tab 2 "Employment && Dependent" ---
    QGroupBox* fraHMO;
    std::array<QRadioButton*, 2> optHMO;
    QLineEdit* txtHMOInsurance;
    QGroupBox* fraDependents;
    QLineEdit* txtDependent;
    QDateEdit* dtpBirthDependent;
    QPushButton* cmdAddDependents;
    QPushButton* cmdDeleteDep;
    ui::FlexGrid* mshflexDependents;
    QGroupBox* fraSCcard;
    std::array<QRadioButton*, 2> optSCcard;
    QLineEdit* txtSCcard;
    QGroupBox* fraSC;
    std::array<QRadioButton*, 2> optSenior;
    QGroupBox* fraInsurance; // "With PhilHealth?"
    std::array<QRadioButton*, 2> optPhilhealth;
    QLineEdit* txtPHIC;
    QGroupBox* Frame1;
    std::array<QRadioButton*, 2> optCareOff;
    QLineEdit* txtCareOffPHIC;
    QLineEdit* txtMembership;
    QLabel* lblMembership;
    QPushButton* cmdMembership;
    QPushButton* cmdGetPHIC;
    QGroupBox* fraEmployment;
    QGroupBox* fraEmployed;
    std::array<QRadioButton*, 2> optEmployed;
    QGroupBox* fraEmployeeType;
    std::array<QRadioButton*, 3> optEmployeeType;
    QGroupBox* fraLocation;
    std::array<QRadioButton*, 2> optLocation;
    QLineEdit* txtPosition;
    QGroupBox* fraEmployer;
    QLineEdit* txtEmployer;
    QLineEdit* txtEmployerAddress;
    QLineEdit* txtEmployerTelNo;
    QLineEdit* txtEmployerFax;
    QLineEdit* txtEmployerEmail;

    // --- Tab 3 "Additional Information" ---
    // frmMember: 0 "Member Information", 1 "Condition on Arrival", 2 "Trauma", 3 "Medico Legal"
    // (tab 3); 4 "Medico Legal", 5 "Case", 6 "Condition on Arrival", 7 "Date/Time of Arrival",
    // 8 "Date/Time Seen", 9 "Vehicular Accident" (tab 4).
    std::array<QGroupBox*, 10> frmMember;
    std::array<QRadioButton*, 2> optCondition;
    std::array<QCheckBox*, 2> chkResponse;
    std::array<QLineEdit*, 4> txtTrauma;
    QRadioButton* optMedicoLegalYes;
    QRadioButton* optMedicoLegalNo;
    QLineEdit* txtSeafarer;
    QLineEdit* txtVesselName;
    QPushButton* cmdVessel;
    QLineEdit* txtVesselCode;
    QLineEdit* dtpEmbarkment;
    QLineEdit* dtpdisEmbarkment;
    QLabel* lblValidity;
    QLineEdit* txtManningAgency;
    QLabel* lblBedNo;
    QLineEdit* txtBedNumber;
    QLabel* lblExpirePeriod;
    QDateEdit* dtpExpiration;
    QCheckBox* chkCPClearance;
    QCheckBox* chkOMP;
    QCheckBox* chkRehab;
    QCheckBox* chkHomeCare;
    QCheckBox* chkDiabet;
    QCheckBox* chkHemo;
    QCheckBox* chkRTherapy;
    QCheckBox* chkDOTS;
    QCheckBox* chkPEME;
    QCheckBox* chkRepat;
    QCheckBox* chkChemo;

    // --- Tab 4 "Additional Information" ---
    QGroupBox* Frame2;
    QPlainTextEdit* txtERRegMeds;
    std::array<QRadioButton*, 2> optAddMedLegal;
    std::array<QRadioButton*, 2> optCase;
    QLineEdit* txtLvlUrgency;
    std::array<QRadioButton*, 6> optArrivalCondition;
    QGroupBox* fraPWD;
    std::array<QRadioButton*, 2> optPWD;
    QGroupBox* fraPWDCard;
    std::array<QRadioButton*, 2> optPWDCard;
    QLineEdit* txtPWDCard;
    QDateEdit* dtpDOA;
    QDateTimeEdit* dtpTOA;
    QDateEdit* dtpDateSeen;
    QDateTimeEdit* dtpTimeSeen;
    std::array<QRadioButton*, 2> optVehicular;

    // --- Accredited doctors panel ---
    QGroupBox* frAccredited;
    QListWidget* lstAccredited;
    QPushButton* cmdClose;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    // Ctrl+Tab and Ctrl+Shift+Tab: the next (or previous) tab shown, its first field focused.
    void ShowNextTab(int step);
    void ConnectControls();
    void Toolbar1_ButtonClick(const QString& key);

    bool m_loaded = false;           // the layout ran at first show
    bool m_sexByKey = false;         // the sex takes a choosing key before its choice is looked at
    bool m_birthDateFromSex = false; // the sex chosen by a key put the keys in the birth date
};

} // namespace registration
