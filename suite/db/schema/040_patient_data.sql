-- Patients, ER and out-patient visits, in-patient admissions.
-- A visit number ending in "B" is an ER or out-patient visit (tbOutPatient and its history);
-- any other number is an admission (tbPatient, tbPatient2, tbPatientHistory).

-- Patient master: one row per hospital number.
CREATE TABLE IF NOT EXISTS PATIENT_DATA..tbMaster (
    HospNum TEXT PRIMARY KEY,
    OldHospNum TEXT,
    LastName TEXT,
    FirstName TEXT,
    MiddleName TEXT,
    Title TEXT,
    SEX TEXT,
    BirthDate TEXT,
    BirthPlace TEXT,
    Age TEXT,
    CivilStatusID TEXT,
    NationalityID TEXT,
    ReligionID TEXT,
    BloodType TEXT,
    ZipCode TEXT,
    Barangay TEXT,
    HouseStreet TEXT,
    TelNum TEXT,
    Occupation TEXT,
    AccountNum TEXT,
    ContactName TEXT,
    ContactAddress TEXT,
    ContactTelNumber TEXT,
    ContactRelationship TEXT,
    SpouseName TEXT,
    SpouseAddress TEXT,
    SpouseTelNumber TEXT,
    FatherName TEXT,
    FatherAddress TEXT,
    FatherTelNumber TEXT,
    MotherName TEXT,
    MotherAddress TEXT,
    MotherTelNumber TEXT,
    EmployerName TEXT,
    EmployerAddress TEXT,
    EmployerTelNumber TEXT,
    PatientStatus TEXT,          -- "B" blacklisted
    PatientType TEXT,            -- patient class code
    MSSNum TEXT,
    MSSDiscountExpiry TEXT,
    MSSClassification TEXT,
    Educational TEXT,
    Own_PHICMemberNumber TEXT,
    PWDID TEXT,
    SeniorCitizenID TEXT,
    CurrentVessel TEXT,
    ManningAgency TEXT,
    EmbarkedDate TEXT,
    DisEmbarkedDate TEXT,
    CardNumber TEXT,             -- RFID card
    -- other master information (sp_Update_Other_Master_Info)
    Mobile TEXT,
    Email TEXT,
    Position TEXT,
    EmployeeType INTEGER,
    WorkLocation TEXT,
    EmployerFax TEXT,
    EmployerEmail TEXT,
    SpouseEmployer TEXT,
    SpouseEmployerAddress TEXT,
    SpouseEmployerTelNo TEXT,
    SpouseEmployerFax TEXT,
    SpouseEmail TEXT,
    PHICCode TEXT,
    HMOInsurance TEXT,
    Household TEXT,
    DateCreated TEXT,
    UserID TEXT
);
CREATE INDEX IF NOT EXISTS PATIENT_DATA..ix_tbMaster_Name ON tbMaster (LastName, FirstName, MiddleName);
CREATE INDEX IF NOT EXISTS PATIENT_DATA..ix_tbMaster_CardNumber ON tbMaster (CardNumber);
CREATE INDEX IF NOT EXISTS PATIENT_DATA..ix_tbMaster_OldHospNum ON tbMaster (OldHospNum);

-- Next hospital number given by the patient-search component to a new patient.
CREATE TABLE IF NOT EXISTS PATIENT_DATA..tbMasterCounter (
    NextHospNum INTEGER NOT NULL
);
INSERT INTO PATIENT_DATA..tbMasterCounter (NextHospNum) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM PATIENT_DATA..tbMasterCounter);

-- Second master row: PhilHealth and religion.
CREATE TABLE IF NOT EXISTS PATIENT_DATA..tbMaster2 (
    HospNum TEXT PRIMARY KEY,
    PHICNum TEXT,
    Philhealth TEXT,             -- "0" not a member
    ReligionID TEXT
);

CREATE TABLE IF NOT EXISTS PATIENT_DATA..tbMasterAllergies (
    HospNum TEXT PRIMARY KEY,
    AllergyID1 TEXT, AllergyID2 TEXT, AllergyID3 TEXT, AllergyID4 TEXT,
    AllergyID5 TEXT, AllergyID6 TEXT, AllergyID7 TEXT, AllergyID8 TEXT,
    AllergyID9 TEXT, AllergyID10 TEXT, AllergyID11 TEXT, AllergyID12 TEXT,
    Others TEXT
);

CREATE TABLE IF NOT EXISTS PATIENT_DATA..tbMasterDependent (
    DependentID INTEGER PRIMARY KEY AUTOINCREMENT,
    SeqNum TEXT,                 -- hospital number
    DependentName TEXT,
    Relationship TEXT,
    BirthDate TEXT
);
CREATE INDEX IF NOT EXISTS PATIENT_DATA..ix_tbMasterDependent_SeqNum ON tbMasterDependent (SeqNum);

-- ER or out-patient visit.
CREATE TABLE IF NOT EXISTS PATIENT_DATA..tbOutPatient (
    IDNum TEXT PRIMARY KEY,
    HospNum TEXT,
    AccountNum TEXT,             -- = HospNum for a personal account
    AdmDate TEXT,
    DcrDate TEXT,                -- NULL while open
    BillingDate TEXT,            -- set when billing closes the account
    InvoiceNum TEXT,             -- set when the bill is invoiced
    RecordStatus TEXT,           -- "R" revoked
    VisitType TEXT,              -- "E" ER visit
    OpdType TEXT,                -- "O" old, "N" new
    HospPlan TEXT,               -- "C" company, "P" personal
    OPDStatus TEXT,              -- disposition letter
    RateType TEXT,               -- OPD classification rate type ("A" cash, "H" HMO, ...)
    IsSpecial TEXT,              -- special patient (1 or 9 = rate class F)
    RoomID TEXT,
    PackageID TEXT,
    LOANum TEXT,
    HMOApprovalNum TEXT,
    MedicareType TEXT,
    Used_PHICMemberNumber TEXT,
    AdmType TEXT,
    PatientType TEXT,
    ReferredBy TEXT,
    ReferredFrom TEXT,
    ReferredFromID TEXT,
    ReferredToID TEXT,
    PrecautionID INTEGER,
    Quarlow INTEGER,
    ISHouseCase INTEGER,
    VesID TEXT,
    ActionSlipNum TEXT,
    ExpirationDate TEXT,
    IsHemodialysis INTEGER,
    IsChemo INTEGER,
    isOMP INTEGER,
    DOTS INTEGER,
    isDiabet INTEGER,
    isCPClearance INTEGER,
    isRehab INTEGER,
    IsRadiotherapy INTEGER,
    isHomeCare INTEGER,
    isPEME INTEGER,
    isREPAT INTEGER,
    isRenal INTEGER,
    LateCharges INTEGER,
    ServiceID1 TEXT, ServiceID2 TEXT, ServiceID3 TEXT, ServiceID4 TEXT, ServiceID5 TEXT,
    DoctorID1 TEXT, DoctorID2 TEXT, DoctorID3 TEXT, DoctorID4 TEXT, DoctorID5 TEXT,
    -- community-acquired pneumonia monitoring flags ("0"/"1")
    CAPRespiratoryRate TEXT,
    CAPPulseRate TEXT,
    CAPTemperature TEXT,
    CAPSystolic TEXT,
    CAPDiastolic TEXT,
    CAPSepsis TEXT,
    UserID TEXT
);
CREATE INDEX IF NOT EXISTS PATIENT_DATA..ix_tbOutPatient_HospNum ON tbOutPatient (HospNum, DcrDate);
CREATE INDEX IF NOT EXISTS PATIENT_DATA..ix_tbOutPatient_AdmDate ON tbOutPatient (AdmDate);

-- Clinical history of an ER or out-patient visit.
CREATE TABLE IF NOT EXISTS PATIENT_DATA..tbOutPatientHistory (
    IDNum TEXT PRIMARY KEY,
    Precautions TEXT,
    HowAdm TEXT,                 -- "A" ambulatory, "B" armborne, "C" wheelchair, "D" stretcher
    BroughtBy TEXT,              -- "1".."6"
    BroughtbyName TEXT,
    BroughtbyRel TEXT,
    BroughtbyTel TEXT,
    Height TEXT,
    Weight TEXT,
    BloodPressure TEXT,
    Temperature TEXT,
    PulseRate TEXT,
    RespiratoryRate TEXT,
    OxygenSaturation TEXT,
    GCS TEXT,
    Pain TEXT,
    PainScale TEXT,
    Waist TEXT,
    NOI TEXT,
    TOI TEXT,
    POI TEXT,
    DOI TEXT,
    hasMedicoLegal INTEGER,
    ArrivalCondition INTEGER,
    VerbalStimuli INTEGER,
    PainfulStimuli INTEGER,
    isVehicular INTEGER,
    ChiefComplaints TEXT,
    ChiefComplaintID1 TEXT,
    ChiefComplaintID2 TEXT,
    ChiefComplaintID3 TEXT,
    ERRegMedications TEXT,
    AdmDiagnosis TEXT,
    WorkingDiagnosis TEXT,
    AdmImpression TEXT,
    BriefHistory TEXT,
    PhysicalExamination TEXT,
    GrowthDevHistory TEXT,
    CourseWard TEXT,
    ImmunizationStatus TEXT,
    Findings TEXT,
    Medications TEXT,
    Diagnosis1 TEXT, Diagnosis2 TEXT, Diagnosis3 TEXT, Diagnosis4 TEXT, Diagnosis5 TEXT
);

-- ER registration row of a visit registered through the ER module.
CREATE TABLE IF NOT EXISTS PATIENT_DATA..tbERMaster (
    IDNum TEXT PRIMARY KEY,
    HospNum TEXT,
    ERNum TEXT,
    PatientClassification TEXT,  -- "P" pay, "S" service, or the registration's class code
    EmergencyLevel INTEGER,
    isPWD INTEGER,
    isEmergencyCase INTEGER,
    ArrivalCondition INTEGER,
    TimeArrived TEXT,
    TimeSeen TEXT,
    BedNumber TEXT,
    SeaFarer TEXT,
    AdjustmentRemarks TEXT,
    ERClassification TEXT,
    ERClassID1 TEXT, ERClassID2 TEXT, ERClassID3 TEXT, ERClassID4 TEXT, ERClassID5 TEXT,
    ReasonofReferral TEXT,
    ReferredTo TEXT,
    DischargeRemarks TEXT,
    DischargeCondition INTEGER,
    DateTimeTransferred TEXT,
    DcrDate TEXT,
    UserID TEXT,
    TransDate TEXT
);
CREATE INDEX IF NOT EXISTS PATIENT_DATA..ix_tbERMaster_HospNum ON tbERMaster (HospNum);
CREATE INDEX IF NOT EXISTS PATIENT_DATA..ix_tbERMaster_ERNum ON tbERMaster (ERNum);

-- In-patient admission.
CREATE TABLE IF NOT EXISTS PATIENT_DATA..tbPatient (
    IDNum TEXT PRIMARY KEY,
    HospNum TEXT,
    OPDIDNum TEXT,               -- ER visit the admission came from
    AccountNum TEXT,
    AccountNumII TEXT,
    AdmDate TEXT,
    DcrDate TEXT,                -- NULL while confined
    BillingDate TEXT,
    InvoiceNum TEXT,
    RoomID TEXT,
    HowAdm TEXT,
    MedicareType TEXT,           -- "NN" none
    RateType TEXT,
    IsSpecial TEXT,
    ResultCode TEXT,             -- discharge result
    DispositionCode TEXT,
    DischargedBy TEXT,
    LateCharges INTEGER,
    OkeyLab INTEGER DEFAULT 1,   -- 0: the department's charges are on cash basis
    OkeyXray INTEGER DEFAULT 1,
    OkeyUltra INTEGER DEFAULT 1,
    OkeyPT INTEGER DEFAULT 1,
    OkeyCT INTEGER DEFAULT 1,
    OkeyRTS INTEGER DEFAULT 1,
    OkeyAU INTEGER DEFAULT 1,
    OkeyNU INTEGER DEFAULT 1,
    OkeyHS INTEGER DEFAULT 1,
    OkeyPH INTEGER DEFAULT 1,
    OkeyCS INTEGER DEFAULT 1,
    AdmittingDr TEXT,
    AttendingDr1 TEXT, AttendingDr2 TEXT, AttendingDr3 TEXT, AttendingDr4 TEXT, AttendingDr5 TEXT,
    AttendingDr6 TEXT, AttendingDr7 TEXT, AttendingDr8 TEXT, AttendingDr9 TEXT, AttendingDr10 TEXT,
    AttendingDr11 TEXT, AttendingDr12 TEXT, AttendingDr13 TEXT, AttendingDr14 TEXT, AttendingDr15 TEXT,
    AttendingDr16 TEXT, AttendingDr17 TEXT,
    ReferringDr TEXT, ReferringDr2 TEXT, ReferringDr3 TEXT, ReferringDr4 TEXT, ReferringDr5 TEXT,
    UserID TEXT
);
CREATE INDEX IF NOT EXISTS PATIENT_DATA..ix_tbPatient_HospNum ON tbPatient (HospNum, DcrDate);
CREATE INDEX IF NOT EXISTS PATIENT_DATA..ix_tbPatient_OPDIDNum ON tbPatient (OPDIDNum);

-- Room history of an admission (room transfers).
CREATE TABLE IF NOT EXISTS PATIENT_DATA..tbPatientRoomHistory (
    TransferID INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum TEXT,
    OldRoomID TEXT,
    NewRoomID TEXT,
    RoomRate REAL,
    TransferDate TEXT,
    UserID TEXT
);
CREATE INDEX IF NOT EXISTS PATIENT_DATA..ix_tbPatientRoomHistory_IDNum ON tbPatientRoomHistory (IDNum);

-- Second row of a visit: package, class, tags, diet. ER visits get one for the chart's tags.
CREATE TABLE IF NOT EXISTS PATIENT_DATA..tbPatient2 (
    IDNum TEXT PRIMARY KEY,
    PackageId TEXT,
    PatientClass TEXT,           -- "P" pay, "S" service
    transplantID TEXT,           -- "0"/"1"
    dialysisID TEXT,             -- "0"/"1"/"2"
    VIP INTEGER,
    OkeyER INTEGER,              -- 0: the admission is on cash basis for ER charges
    PatientsMed INTEGER,
    DietID TEXT,
    DietRemarks TEXT,
    AdmissiontypeID TEXT,
    LevelOfCare TEXT
);

-- Clinical history of an admission.
CREATE TABLE IF NOT EXISTS PATIENT_DATA..tbPatientHistory (
    IDNum TEXT PRIMARY KEY,
    Precautions TEXT,
    AdmDiagnosis TEXT,
    ChiefComplaint TEXT,
    AdmImpression TEXT,
    Height TEXT,
    Weight TEXT,
    BriefHistory TEXT,
    PhysicalExamination TEXT,
    CourseWard TEXT,
    ImmunizationStatus TEXT,
    GrowthDevHistory TEXT,
    FinalDiagnosis TEXT,
    Procedures TEXT
);

CREATE TABLE IF NOT EXISTS PATIENT_DATA..tbPatientDiagnosis (
    IDNUM TEXT,
    DIAGNOSISID TEXT,
    ORDERNUMBER INTEGER,
    PRIMARYDIAGNOSIS TEXT
);
CREATE INDEX IF NOT EXISTS PATIENT_DATA..ix_tbPatientDiagnosis_IDNUM ON tbPatientDiagnosis (IDNUM, ORDERNUMBER);

CREATE TABLE IF NOT EXISTS PATIENT_DATA..tbPatientImage (
    IDNum TEXT,
    FileName TEXT,
    HospNum TEXT,
    DoctorID TEXT,
    TransDate TEXT,
    FileType TEXT,
    FileSize INTEGER,
    imgnote TEXT,
    PatImage BLOB,
    PRIMARY KEY (IDNum, FileName)
);

-- Requests for admission of an ER visit.
CREATE TABLE IF NOT EXISTS PATIENT_DATA..tbER_Admitting_Communication (
    RequestID INTEGER PRIMARY KEY AUTOINCREMENT,
    HospNum TEXT,
    OPDIDNum TEXT,
    RequestDate TEXT,
    RequestedBy TEXT,
    AdmittingDiagnosis TEXT,
    ChiefComplaints TEXT,
    DietID TEXT,
    DietName TEXT,
    DietRemarks TEXT,
    RecordStatus TEXT,           -- ''/NULL open, "A" admitted, "S", "R" closed
    UserID TEXT
);
CREATE INDEX IF NOT EXISTS PATIENT_DATA..ix_tbER_Admitting_Communication_Visit ON tbER_Admitting_Communication (HospNum, OPDIDNum);
CREATE INDEX IF NOT EXISTS PATIENT_DATA..ix_tbER_Admitting_Communication_Visit2 ON tbER_Admitting_Communication (OPDIDNum);

-- Patients tagged for an operation.
CREATE TABLE IF NOT EXISTS PATIENT_DATA..tbERForOR (
    IDNum TEXT,
    Transdate TEXT,
    Remarks TEXT,
    UserID TEXT
);
CREATE INDEX IF NOT EXISTS PATIENT_DATA..ix_tbERForOR_IDNum ON tbERForOR (IDNum);

-- The single counter row of charge-slip and assessment numbers.
CREATE TABLE IF NOT EXISTS PATIENT_DATA..tbERChargeSlip (
    ChargeSlip INTEGER,
    IChargeSlip INTEGER,
    OChargeSlip INTEGER,
    AssessNum INTEGER
);

-- Audit rows of ER record updates.
CREATE TABLE IF NOT EXISTS PATIENT_DATA..tbERRecordUpdate (
    UpdateID INTEGER PRIMARY KEY AUTOINCREMENT,
    HospNum TEXT,
    IDNum TEXT,
    TransDate TEXT,
    UserID TEXT,
    Remarks TEXT
);
CREATE INDEX IF NOT EXISTS PATIENT_DATA..ix_tbERRecordUpdate_HospNum ON tbERRecordUpdate (HospNum, TransDate);

-- PhilHealth membership types.
CREATE TABLE IF NOT EXISTS PATIENT_DATA..tbAdmPHICTable (
    PHICCode TEXT PRIMARY KEY,
    Description TEXT
);

-- VA mark-ups by patient kind, source ("INV" stock, "PRC" services) and item ('' = every item).
CREATE TABLE IF NOT EXISTS PATIENT_DATA..tbVAMarkUp (
    PatientKind TEXT,
    SourceCode TEXT,
    ItemID TEXT,
    MarkUp TEXT,
    PRIMARY KEY (PatientKind, SourceCode, ItemID)
);
