-- The results the departments give back for a visit, as the chart's results tab reads them.

-- Radiology results, one row per resulted request of the X-ray ("XR"), ultrasound ("US") and
-- CT ("CT") sections. The interpretation itself stays in the section's result table.
CREATE TABLE IF NOT EXISTS RADIOLOGY..tbRadioResultMaster (
    RequestNum TEXT NOT NULL,
    RevenueID TEXT NOT NULL,
    IDNum TEXT,
    HospNum TEXT,
    ItemCode TEXT,
    ExamName TEXT,
    TransDate TEXT,
    ResultDate TEXT,
    DrLastName TEXT,             -- the radiologist or sonologist who read it
    DrFirstName TEXT,
    DrMiddleName TEXT,
    XrayNum TEXT,                -- film number
    TelNum TEXT,
    ControlNum TEXT,
    RadCode TEXT,
    Radiologist2 TEXT,
    Radiologist3 TEXT,
    Radiologist4 TEXT,
    Remarks TEXT,
    RoomID TEXT,
    FileNum TEXT,
    TranscribedBy TEXT,
    VerifiedBy TEXT,
    XraySectionID TEXT,          -- "Q" mammography
    PRIMARY KEY (RequestNum, RevenueID)
);
CREATE INDEX IF NOT EXISTS RADIOLOGY..ix_tbRadioResultMaster_Visit ON tbRadioResultMaster (IDNum, RevenueID, ResultDate);

-- The interpretations, rich text as the radiology module writes them.
CREATE TABLE IF NOT EXISTS RADIOLOGY..tbXRResult (Requestnum TEXT PRIMARY KEY, Interpretation TEXT);
CREATE TABLE IF NOT EXISTS RADIOLOGY..tbUlResult (Requestnum TEXT PRIMARY KEY, ItemCode TEXT, Interpretation TEXT);
CREATE TABLE IF NOT EXISTS RADIOLOGY..tbCTResult (Requestnum TEXT PRIMARY KEY, Interpretation TEXT);

-- Print jobs of radiology results: the rows one user staged for one admission, which the
-- result report prints.
CREATE TABLE IF NOT EXISTS RADIOLOGY..tbRadioResult (
    StageID INTEGER PRIMARY KEY AUTOINCREMENT,
    UserID TEXT NOT NULL,
    AdmNum TEXT NOT NULL,
    PatientName TEXT,
    HospNum TEXT,
    DoctorName TEXT,
    ExamName TEXT,
    CivilStatus TEXT,
    Age TEXT,
    Sex TEXT,
    XrayNum TEXT,
    RoomID TEXT,
    TransDate TEXT,
    Interpretation TEXT,
    ReadingDoctor TEXT,
    Address TEXT,
    TelNum TEXT,
    ControlNum TEXT,
    Radiologist2 TEXT,
    Remarks TEXT,
    RadCode TEXT,
    Radiologist3 TEXT,
    Radiologist4 TEXT,
    FileNum TEXT
);
CREATE INDEX IF NOT EXISTS RADIOLOGY..ix_tbRadioResult_Job ON tbRadioResult (UserID, AdmNum);

-- Laboratory sections by code, with the names the chart colours its rows by.
CREATE TABLE IF NOT EXISTS LABORATORY..tbLabSection (SectionID TEXT PRIMARY KEY, SectionName TEXT NOT NULL);

-- The heart station's log book: one row per exam; the members of a package name it.
CREATE TABLE IF NOT EXISTS Cardio..tbHrtLogBook (
    RequestNum TEXT PRIMARY KEY,
    IDNum TEXT,
    HospNum TEXT,
    ExamName TEXT,
    TransDate TEXT,
    ResultDate TEXT,
    FormType TEXT,               -- report form letter; empty for a package
    TreadmillType INTEGER,
    AttnDoctor TEXT,
    Cardiologist TEXT,
    PackageNum TEXT,             -- the package request a member exam belongs to
    Findings TEXT,
    Interpretation TEXT
);
CREATE INDEX IF NOT EXISTS Cardio..ix_tbHrtLogBook_Visit ON tbHrtLogBook (IDNum, PackageNum);

-- Results of rehabilitation medicine ("PT"), nuclear medicine ("NU"), pulmonary ("PU") and
-- neurology ("NE").
CREATE TABLE IF NOT EXISTS STATION..tbNurseAncillaryResults (
    ResultID INTEGER PRIMARY KEY AUTOINCREMENT,
    Department TEXT NOT NULL,
    RequestNum TEXT,
    RefNum TEXT,                 -- charge slip
    IDNum TEXT,
    HospNum TEXT,
    ExamCode TEXT,
    ExamName TEXT,
    TransDate TEXT,
    ResultDate TEXT,
    DrLastName TEXT,
    DrFirstName TEXT,
    DrMiddleName TEXT,
    Interpretation TEXT,
    Result TEXT,
    InitialEvaluation TEXT,
    Endorsement TEXT,
    FormType TEXT,               -- pulmonary: "A" arterial blood gas
    Section TEXT,                -- neurology: "A" EEG, else EMG and NCV
    FileNumber TEXT,             -- neurology: key of its reports
    ReadingData TEXT             -- neurology: the measured values of the study
);
CREATE INDEX IF NOT EXISTS STATION..ix_tbNurseAncillaryResults_Visit ON tbNurseAncillaryResults (IDNum, Department);
CREATE INDEX IF NOT EXISTS STATION..ix_tbNurseAncillaryResults_File ON tbNurseAncillaryResults (FileNumber);
