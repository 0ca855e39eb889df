-- Sending the chart's order list: request numbers, the nurse log book, the working space of one
-- user at one workstation, the laboratory request form's staging and direct charging.

-- Last request number given to a request line (Nurse_AppendNurseLogBook); one row.
CREATE TABLE IF NOT EXISTS STATION..tbNurseRequestCounter (
    LastRequestNum INTEGER NOT NULL
);
INSERT INTO STATION..tbNurseRequestCounter (LastRequestNum) SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM STATION..tbNurseRequestCounter);

-- The laboratory's reference number of a directly charged request line.
ALTER TABLE STATION..tbNurseCommunicationFile ADD COLUMN ReferenceNum TEXT;

-- The nurse log book: one line per request line sent from a station (same request number).
CREATE TABLE IF NOT EXISTS STATION..tbNurseLogBook (
    RequestNum TEXT PRIMARY KEY,
    HospNum TEXT,
    IDNum TEXT,
    RevenueID TEXT,
    ItemID TEXT,
    Description TEXT,
    Quantity TEXT,
    Stat TEXT,
    UserID TEXT,
    StationID TEXT,
    Requestdate TEXT,
    ReferenceNum TEXT,
    Frequency TEXT
);
CREATE INDEX IF NOT EXISTS STATION..ix_tbNurseLogBook_Visit ON tbNurseLogBook (IDNum, RevenueID, ItemID);

-- Laboratory rows of the last order save of a user at a workstation that go on the laboratory
-- request form. Keyed by user AND workstation: one user signed in at two workstations keeps
-- two separate sets.
CREATE TABLE IF NOT EXISTS STATION..tbNurse_StatRequest (
    StagingID INTEGER PRIMARY KEY AUTOINCREMENT,
    UserID TEXT NOT NULL,
    Workstation TEXT NOT NULL,
    IDNum TEXT,
    RequestNum TEXT,
    ExamID TEXT,
    SpecimenID TEXT,
    SectionID TEXT,
    Stat TEXT,
    StationID TEXT,
    TransDate TEXT
);
CREATE INDEX IF NOT EXISTS STATION..ix_tbNurse_StatRequest_User ON tbNurse_StatRequest (UserID, Workstation);

-- Request lines that the last order save of a user at a workstation charged directly.
CREATE TABLE IF NOT EXISTS STATION..tbNurse_DepartmentCharging (
    UserID TEXT NOT NULL,
    Workstation TEXT NOT NULL,
    IDNum TEXT,
    RevenueID TEXT,
    RequestNum TEXT,
    Refnum TEXT,
    TransDate TEXT
);
CREATE INDEX IF NOT EXISTS STATION..ix_tbNurse_DepartmentCharging_User ON tbNurse_DepartmentCharging (UserID, Workstation);

-- Last reference number given by the laboratory's direct charging; one row.
CREATE TABLE IF NOT EXISTS LABORATORY..tbLabChargeCounter (
    LastReferenceNum INTEGER NOT NULL
);
INSERT INTO LABORATORY..tbLabChargeCounter (LastReferenceNum) SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM LABORATORY..tbLabChargeCounter);

-- The laboratory request form's staging, per staging user and workstation; the report file
-- reads it.
CREATE TABLE IF NOT EXISTS LABORATORY..tbLabRequestForm (
    FormLineID INTEGER PRIMARY KEY AUTOINCREMENT,
    StagingUser TEXT NOT NULL,
    Workstation TEXT NOT NULL,
    RequestType TEXT,            -- "NS" nursing station
    ExamID TEXT,
    ExamName TEXT,
    SpecimenID TEXT,
    SpecimenName TEXT,
    SectionID TEXT,
    Nurse TEXT,
    Stat TEXT,
    AccountNum TEXT,
    RequestNum TEXT,
    DoctorID TEXT,
    RequestDate TEXT,
    UserID TEXT
);
CREATE INDEX IF NOT EXISTS LABORATORY..ix_tbLabRequestForm_User ON tbLabRequestForm (StagingUser, Workstation);
