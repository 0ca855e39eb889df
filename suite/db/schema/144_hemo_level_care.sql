-- The hemodialysis unit's side of the ER's notifications, and the level of care per shift.

-- Dialyzers and access types the unit offers (1 = usable).
CREATE TABLE IF NOT EXISTS HEMODIALYSIS..tbHemoDialyzer (
    DialyzerID TEXT PRIMARY KEY,
    Description TEXT,
    Status INTEGER
);
CREATE TABLE IF NOT EXISTS HEMODIALYSIS..tbHemoAccess (
    AccessID TEXT PRIMARY KEY,   -- digits; the list order
    Description TEXT,
    STATUS INTEGER
);

-- Requests for a treatment sent to the unit: pending while recordstatus is null or empty.
CREATE TABLE IF NOT EXISTS HEMODIALYSIS..tbHemo_Communication (
    RequestNum INTEGER PRIMARY KEY AUTOINCREMENT, -- the key the list shows and the revoke takes
    HospNum TEXT,
    idnum TEXT,
    Transdate TEXT,              -- when it was sent (server clock)
    StationID TEXT,              -- station that sent it
    WardID TEXT,
    RoomID TEXT,
    PatientClass TEXT,           -- "P", "S" or empty
    TreatmentDate TEXT,          -- date and time asked for
    Duration TEXT,
    AccessType TEXT,
    DialyzerID TEXT,
    ConsultantID TEXT,
    ResidentID TEXT,
    Diagnosis TEXT,
    Dialyzate TEXT,
    Heparin TEXT,
    Others TEXT,
    ProtamineSulfate TEXT,
    TransactionType TEXT,        -- "0" cash, "1" charge
    PatientType TEXT,            -- "I" admission, "O" ER or out-patient visit
    TreatmentType TEXT,          -- "0" HD, "1" HDF, "2" SLED, "3" CRRT
    PriorityLevel TEXT,          -- "0" A, "1" B, "2" C
    BFR TEXT,
    DFR TEXT,
    UserID TEXT,
    recordstatus TEXT,           -- "R" revoked; the unit sets its own marks
    RevokeDate TEXT
);
CREATE INDEX IF NOT EXISTS HEMODIALYSIS..ix_tbHemo_Communication_idnum ON tbHemo_Communication (idnum);
CREATE INDEX IF NOT EXISTS HEMODIALYSIS..ix_tbHemo_Communication_StationID ON tbHemo_Communication (StationID, Transdate);

-- Nursing shift names ('1' = offered).
CREATE TABLE IF NOT EXISTS STATION..tbNurseShifts (
    Shift TEXT,
    Status TEXT
);

-- Level of care of a visit per date and shift.
CREATE TABLE IF NOT EXISTS STATION..TBNURSELOC (
    IDNum TEXT NOT NULL,
    Transdate TEXT NOT NULL,     -- the date of the entry
    Shift TEXT NOT NULL DEFAULT '',
    LevelOfCare TEXT,            -- "1".."4"
    NurseID TEXT,
    StampDate TEXT,
    RoomID TEXT,
    StationID TEXT,
    UNIQUE (IDNum, Transdate, Shift)
);
