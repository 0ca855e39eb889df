-- PhilHealth case rates (read only here; the PhilHealth claims module keeps them).
CREATE TABLE IF NOT EXISTS MEDICARE..tbMedPackage (
    PackageID TEXT PRIMARY KEY,
    Package TEXT,
    Amount REAL,
    PF REAL,
    HCIPercentage REAL,
    PFPercentage REAL,
    CaseRatePercentage REAL,    -- 50: a second case rate is paid at the percentages
    isAllowSecondCR INTEGER
);

-- ICD-10 codes that carry a medical case rate; Description may hold ";"-separated alternatives.
CREATE TABLE IF NOT EXISTS MEDICARE..tbMed_MedicalCaseRates (
    ICDCode TEXT PRIMARY KEY,
    PackageID TEXT,
    Description TEXT
);

-- RVS procedures that carry a case rate.
CREATE TABLE IF NOT EXISTS MEDICARE..tbMed_Procedures (
    RVSCODE TEXT PRIMARY KEY,
    Description TEXT,
    PackageID TEXT,
    Status TEXT                 -- '1' active
);
CREATE INDEX IF NOT EXISTS MEDICARE..ix_tbMed_Procedures_Description ON tbMed_Procedures (Description);

-- The relative value scale.
CREATE TABLE IF NOT EXISTS MEDICARE..tbMedRVS (
    node_key TEXT PRIMARY KEY,
    description TEXT,
    Unit REAL
);

-- Visits whose PhilHealth benefits billing has computed.
CREATE TABLE IF NOT EXISTS MEDICARE..TBMEDACTUAL (
    IDNUM TEXT PRIMARY KEY
);

-- The ICD and RVS codes of a visit's discharge order, in the order they were saved.
CREATE TABLE IF NOT EXISTS STATION..tbPxICDRVS (
    LineID INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNUM TEXT,
    ICD TEXT,
    RVS TEXT,
    ICDDescription TEXT,
    RVSDescription TEXT,
    CASETYPE TEXT               -- "1" first, "2" second case rate, else untagged
);
CREATE INDEX IF NOT EXISTS STATION..ix_tbPxICDRVS_ICD ON tbPxICDRVS (IDNUM, ICD);
CREATE INDEX IF NOT EXISTS STATION..ix_tbPxICDRVS_RVS ON tbPxICDRVS (IDNUM, RVS);

-- Possible final descriptions of a code.
CREATE TABLE IF NOT EXISTS STATION..TBPHICSUBDESC (
    CODE TEXT,
    SubDesc TEXT,
    "Order" INTEGER
);
CREATE INDEX IF NOT EXISTS STATION..ix_TBPHICSUBDESC_CODE ON TBPHICSUBDESC (CODE, "Order");

-- Operations recorded for a visit, with the PhilHealth RVS code of each; the case-rate order lists
-- them as the visit's posted procedures.
CREATE TABLE IF NOT EXISTS STATION..tbORMasterFile (
    OperatingNum INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNUM TEXT,
    HospNum TEXT,
    USERID TEXT,
    REFNUM TEXT,
    PHICCODE TEXT,
    TransDate TEXT,
    OperationDate TEXT,
    RVSPoints REAL
);
CREATE INDEX IF NOT EXISTS STATION..ix_tbORMasterFile_IDNUM ON tbORMasterFile (IDNUM);
