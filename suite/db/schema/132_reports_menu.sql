-- Tables that report-preparing procedures fill before their reports read them, and indexes
-- behind the period reads of the report menus.

-- The summary by service of the last prepared period (PATIENT_DATA..ER_SummaryService).
CREATE TABLE IF NOT EXISTS PATIENT_DATA..tbERSummaryService (
    ServiceID TEXT,
    Service TEXT,
    Patients INTEGER,            -- ER visits of the period
    NewPatients INTEGER,         -- first visits ("N")
    Admitted INTEGER,            -- disposition "A"
    Discharged INTEGER,          -- discharged in the period
    Expired INTEGER,             -- disposition "D" or "X"
    PeriodFrom TEXT,
    PeriodTo TEXT
);

-- The data sheet of an admission as last prepared (PATIENT_DATA..sp_Adm_PatientData).
CREATE TABLE IF NOT EXISTS PATIENT_DATA..tbAdmPatientData (
    IDNum TEXT PRIMARY KEY,
    HospNum TEXT,
    PatientName TEXT,
    Sex TEXT,
    BirthDate TEXT,
    CivilStatus TEXT,
    Address TEXT,
    AdmDate TEXT,
    RoomID TEXT,
    Doctor TEXT,
    Service TEXT,
    Diagnosis TEXT,
    Account TEXT,
    ERVisit TEXT,
    PreparedOn TEXT
);

CREATE INDEX IF NOT EXISTS BILLING..ix_tbBillOPDailyOut_Station ON tbBillOPDailyOut (StationID, TransDate);
CREATE INDEX IF NOT EXISTS STATION..ix_tbNurseCommunicationFile_Pending ON tbNurseCommunicationFile (RecordStatus, StationID);
CREATE INDEX IF NOT EXISTS PATIENT_DATA..ix_tbERForOR_Transdate ON tbERForOR (Transdate);
