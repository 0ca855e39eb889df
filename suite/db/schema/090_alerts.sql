-- What the main window's alerts read: laboratory results with panic values, verified results
-- waiting to be printed, discharge instruction sheets, and patients the OPD sends to the ER.
-- The alerts poll every few seconds on the window thread, so each of them reads an index.

-- Laboratory results, one row per test of a request. The laboratory writes them; the ER reads
-- them in the chart, in the tabular layout and in the panic-value alert.
CREATE TABLE IF NOT EXISTS LABORATORY..tbLabResults (
    ResultID INTEGER PRIMARY KEY AUTOINCREMENT,
    RequestNum TEXT,             -- the ward's request line (STATION..tbNurseCommunicationFile)
    ReferenceNum TEXT,           -- charge slip
    HospNum TEXT,
    IDNum TEXT,                  -- visit or admission number
    StationID TEXT,              -- requesting station
    Section TEXT,                -- laboratory section
    LabExamID TEXT,
    Exam TEXT,
    Result TEXT,
    Unit TEXT,
    NormalValue TEXT,            -- normal range as printed
    MinValue TEXT,
    MaxValue TEXT,
    PanicValue TEXT,             -- the panic limit the result crossed
    IsAbnormal INTEGER NOT NULL DEFAULT 0,
    IsPanic INTEGER NOT NULL DEFAULT 0,
    Resultdate TEXT,
    VerifiedBy TEXT,
    VerifiedDate TEXT,           -- NULL until the laboratory releases the result
    ERPanicPrintDate TEXT,       -- NULL while a panic value waits for the ER to open it
    ERPanicPrintBy TEXT,
    RecordStatus TEXT            -- "R" cancelled by the laboratory
);
CREATE INDEX IF NOT EXISTS LABORATORY..ix_tbLabResults_Visit ON tbLabResults (IDNum, Section, LabExamID, Resultdate);
CREATE INDEX IF NOT EXISTS LABORATORY..ix_tbLabResults_RequestNum ON tbLabResults (RequestNum);
-- Panic values still waiting: a handful among all results ever made.
CREATE INDEX IF NOT EXISTS LABORATORY..ix_tbLabResults_PanicWaiting ON tbLabResults (StationID, Resultdate)
    WHERE IsPanic = 1 AND ERPanicPrintDate IS NULL;

-- Verified results of the ancillary departments ("LB", "XR", "CT", "US") for the requesting
-- station to print, one row per request. The department adds the row when it verifies the
-- result; sp_Comm_UpdateMasterFile marks it printed.
CREATE TABLE IF NOT EXISTS STATION..tbNurseVerifiedResults (
    RequestNum TEXT NOT NULL,
    RevenueID TEXT NOT NULL,
    HospNum TEXT,
    IDNum TEXT,
    StationID TEXT,
    ItemID TEXT,
    ExamName TEXT,
    ReferenceNum TEXT,           -- charge slip
    TransDate TEXT,              -- when the result was verified
    ReadingDoctor TEXT,          -- radiology: "LAST, FIRST MIDDLE" of the reader
    PrintDate TEXT,              -- NULL while waiting to be printed
    PRIMARY KEY (RequestNum, RevenueID)
);
CREATE INDEX IF NOT EXISTS STATION..ix_tbNurseVerifiedResults_Waiting ON tbNurseVerifiedResults (StationID, RevenueID, TransDate)
    WHERE PrintDate IS NULL;
CREATE INDEX IF NOT EXISTS STATION..ix_tbNurseVerifiedResults_IDNum ON tbNurseVerifiedResults (IDNum);

-- Discharge instruction sheet of a visit.
CREATE TABLE IF NOT EXISTS STATION..tbNurseDischargeInstructions (
    TransNum INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum TEXT,
    Instructions TEXT,
    Medications TEXT,            -- free text of sheets written before the medication lines
    CheckUpTo TEXT,              -- follow-up doctor
    CheckUpInOn TEXT,            -- follow-up date, or the "on/in" text of older sheets
    Diet TEXT,
    EncodedBy TEXT,
    EncodedDate TEXT,
    UpdatedBy TEXT,
    UpdatedDate TEXT,
    IsChanged INTEGER
);
CREATE INDEX IF NOT EXISTS STATION..ix_tbNurseDischargeInstructions_IDNum ON tbNurseDischargeInstructions (IDNum);

-- Patients the out-patient department sends to the ER. A transfer waits while Status is NULL;
-- sp_Nurse_SaveTo_tbTransferfromOPDtoER records the ER's action: "0" registered in the ER,
-- "1" ER registration revoked, "2" refused.
CREATE TABLE IF NOT EXISTS STATION..tbTransferfromOPDtoER (
    TransferID INTEGER PRIMARY KEY AUTOINCREMENT,
    HospNum TEXT,
    OPDIDNum TEXT,               -- the OPD visit
    ERIDNum TEXT,                -- the ER visit it became
    TransferDate TEXT,
    ReferringDoctor TEXT,
    Reason TEXT,
    SentBy TEXT,                 -- OPD user
    Status TEXT,
    ActionDate TEXT
);
CREATE INDEX IF NOT EXISTS STATION..ix_tbTransferfromOPDtoER_Waiting ON tbTransferfromOPDtoER (TransferDate) WHERE Status IS NULL;
CREATE INDEX IF NOT EXISTS STATION..ix_tbTransferfromOPDtoER_Visit ON tbTransferfromOPDtoER (HospNum, OPDIDNum);

-- The alert counts read these without touching the tables.
CREATE INDEX IF NOT EXISTS PATIENT_DATA..ix_tbOutPatient_Census ON tbOutPatient (DcrDate, RecordStatus, IDNum);
CREATE INDEX IF NOT EXISTS STATION..ix_tbNurseDischargeNotice_Waiting ON tbNurseDischargeNotice (RECORDSTATUS)
    WHERE ClearDate IS NULL;
-- Sent orders, few among all the notices ever written.
CREATE INDEX IF NOT EXISTS STATION..ix_tbNurseDischargeNotice_Status ON tbNurseDischargeNotice (RECORDSTATUS, IDNUM);
