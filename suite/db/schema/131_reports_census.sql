-- The ER's death records, the active state of doctors, and the indexes the census, death,
-- income, audit and walk-in reports read their periods through.
CREATE TABLE IF NOT EXISTS STATION..tbERDeathMaster (
    HospNum TEXT PRIMARY KEY,
    DeathType TEXT,              -- "D" died in the ER, "N" dead on arrival
    DateTimeExpired TEXT,
    DateTimeReleased TEXT,
    FuneralParlor TEXT,
    UserID TEXT
);
CREATE INDEX IF NOT EXISTS STATION..ix_tbERDeathMaster_Expired ON tbERDeathMaster (DateTimeExpired);

ALTER TABLE BUILD_FILE..tbCoDoctor ADD COLUMN Status TEXT COLLATE SQLTEXT; -- "A" active, "I" inactive

CREATE INDEX BILLING..ix_tbBillOPDailyOut_StationDate ON tbBillOPDailyOut (StationID, TransDate);
CREATE INDEX BILLING..ix_tbBillDailyBill_StationDate ON tbBillDailyBill (StationID, TransDate);
CREATE INDEX BILLING..ix_tbCashAssessment_TypeDate ON tbCashAssessment (AssessType, TransDate);
CREATE INDEX PATIENT_DATA..ix_tbPatient_AdmDate ON tbPatient (AdmDate);
CREATE INDEX PATIENT_DATA..ix_tbERRecordUpdate_TransDate ON tbERRecordUpdate (TransDate);
