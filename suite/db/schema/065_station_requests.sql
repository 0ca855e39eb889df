-- Station data behind the request, discharge and pricing checks.

-- Ancillary, pharmacy and central-supply request lines sent from the chart.
CREATE TABLE IF NOT EXISTS STATION..tbNurseCommunicationFile (
    RequestNum TEXT PRIMARY KEY,
    HospNum TEXT,
    IDNum TEXT,
    PatientKind TEXT,
    RevenueID TEXT,
    ItemID TEXT,
    Description TEXT,
    Amount TEXT,
    Quantity TEXT,
    DosageID TEXT,
    SectionID TEXT,
    Requestdate TEXT,
    RequestDocID TEXT,
    RequestDocName TEXT,
    UserID TEXT,
    Remarks TEXT,
    StationID TEXT,              -- requesting station
    Stat TEXT,
    GenericSearch TEXT,
    SpecimenID TEXT,
    TransplantID TEXT,
    DialysisID TEXT,
    AMPickUp INTEGER,
    PortableMachine INTEGER,
    ReasonOfProcedure TEXT,
    OrderReference TEXT,
    toinclude INTEGER,           -- 1: to be included with a previous sample
    ScheduleDate TEXT,
    PrintGroup TEXT,
    Frequency TEXT,
    RecordStatus TEXT,           -- NULL/'' active, "R" revoked, "X" processed
    ProcessDate TEXT,
    ProcessBy TEXT,
    RevokeBy TEXT,
    RevokeDate TEXT,
    RevokeReason TEXT
);
CREATE INDEX IF NOT EXISTS STATION..ix_tbNurseCommunicationFile_Visit ON tbNurseCommunicationFile (IDNum, RevenueID, ItemID);
CREATE INDEX IF NOT EXISTS STATION..ix_tbNurseCommunicationFile_Status ON tbNurseCommunicationFile (IDNum, RecordStatus);

-- Discharge notice (discharge order) of a visit.
CREATE TABLE IF NOT EXISTS STATION..tbNurseDischargeNotice (
    NoticeID INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNUM TEXT,
    HospNum TEXT,
    RECORDSTATUS TEXT,           -- "S" saved, "F" sent, "P" processing sheet printed, "R", "Y"
    BillUpTo TEXT,
    OperationDate TEXT,
    Procedures TEXT,
    OrderedDate TEXT,
    MedicalFees TEXT,
    Remarks TEXT,
    FinalDiagnosis TEXT,
    Noticedate TEXT,
    UserID TEXT,
    PatientName TEXT,
    PatientKind TEXT,
    ClearDate TEXT,
    ClearUserID TEXT,
    ClearRemarks TEXT,
    DischargeNurse TEXT
);
CREATE INDEX IF NOT EXISTS STATION..ix_tbNurseDischargeNotice_IDNUM ON tbNurseDischargeNotice (IDNUM, RECORDSTATUS);

-- Patient problems recorded for a visit.
CREATE TABLE IF NOT EXISTS STATION..tbPatientProblem (
    idnum TEXT,
    PPCODE TEXT,
    UserID TEXT,
    TransDate TEXT
);
CREATE INDEX IF NOT EXISTS STATION..ix_tbPatientProblem_idnum ON tbPatientProblem (idnum);

-- Clearance of a visit by a department ("PH", "CS", "ER", "OR", ...).
CREATE TABLE IF NOT EXISTS STATION..tbNurseDepartmentClearance (
    IDNum TEXT,
    RevenueID TEXT,
    ClearDate TEXT,
    ClearedBy TEXT,
    PRIMARY KEY (IDNum, RevenueID)
);

-- Medicines issued to a visit and how much of them the nurses administered.
CREATE TABLE IF NOT EXISTS STATION..tbNursePatientMedicines (
    IDNum TEXT,
    ItemID TEXT,
    QtyIssued REAL,
    QtyAdministered REAL,
    TransDate TEXT
);
CREATE INDEX IF NOT EXISTS STATION..ix_tbNursePatientMedicines_Visit ON tbNursePatientMedicines (IDNum, ItemID);

-- Accounts-receivable code per department, system and mode ("1" posting, "2" revoke, "3" receivable).
CREATE TABLE IF NOT EXISTS STATION..tbARCodes (
    RevenueID TEXT,
    SystemCode TEXT,
    Mode TEXT,
    ARCode TEXT,
    PRIMARY KEY (RevenueID, SystemCode, Mode)
);

-- Rates of an item in a rate class that the price list has no column for (room classes), and
-- the HMO rates by class.
CREATE TABLE IF NOT EXISTS STATION..tbNurseRateByClass (
    RevenueID TEXT,
    ItemID TEXT,
    RateClass TEXT,
    Rate REAL,
    PRIMARY KEY (RevenueID, ItemID, RateClass)
);

CREATE TABLE IF NOT EXISTS STATION..tbNurseHMORateByClass (
    RevenueID TEXT,
    ItemID TEXT,
    RateClass TEXT,
    HMORate REAL,
    PRIMARY KEY (RevenueID, ItemID, RateClass)
);

-- Doctors' fees by rate class.
CREATE TABLE IF NOT EXISTS STATION..tbNurseDoctorRate (
    DoctorID TEXT,
    RateClass TEXT,
    Amount REAL,
    PRIMARY KEY (DoctorID, RateClass)
);

-- Drugs on the national formulary.
CREATE TABLE IF NOT EXISTS STATION..tbPNFDrugs (
    ItemID TEXT PRIMARY KEY
);
