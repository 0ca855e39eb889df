-- Vital-sign readings of a visit (the patient profile reads them too, and may have made the table
-- already). The reading number is given here; the values are kept as the nurse typed them.
-- TRANSDATE is the date and time the reading was taken.
CREATE TABLE IF NOT EXISTS STATION..tbNurseVitalSigns (
    TransNum INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNUM TEXT,
    TRANSDATE TEXT,
    BP TEXT,
    TEMPERATURE TEXT,
    PULSERATE TEXT,
    RESPRATE TEXT,
    O2Sat TEXT,
    NInitial TEXT,
    Protocol TEXT,
    ProcItemID TEXT,
    Status TEXT
);
CREATE INDEX IF NOT EXISTS STATION..ix_tbNurseVitalSigns_Visit ON tbNurseVitalSigns (IDNUM, TRANSDATE);

-- The monitoring marker of a visit: its current profile and when the next reading is due
-- (sp_Update_MarkerForMonitor); the reading list shows the due time.
CREATE TABLE IF NOT EXISTS STATION..tbNurseMonitorMarker (
    IDNum TEXT PRIMARY KEY,
    BP TEXT,
    TEMPERATURE TEXT,
    PULSERATE TEXT,
    RESPRATE TEXT,
    UserID TEXT,
    Protocol TEXT,
    ProcItemID TEXT,
    Status TEXT,
    LastDone TEXT,
    NextDue TEXT
);

-- Nurses' notes of a visit, by shift; Problem is set in problem mode only.
CREATE TABLE IF NOT EXISTS STATION..tbNurseNotes (
    TransNum INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum TEXT NOT NULL,
    Transdate TEXT,
    Dayshift TEXT,
    Notes TEXT,
    UserID TEXT,
    StationID TEXT,
    Problem TEXT
);
CREATE INDEX IF NOT EXISTS STATION..ix_tbNurseNotes_Visit ON tbNurseNotes (IDNum, Transdate);
