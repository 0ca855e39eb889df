-- The ER's death records, and the indexes the census, death,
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

CREATE INDEX IF NOT EXISTS BILLING..ix_tbBillOPDailyOut_StationDate ON tbBillOPDailyOut (StationID, TransDate);
CREATE INDEX IF NOT EXISTS BILLING..ix_tbBillDailyBill_StationDate ON tbBillDailyBill (StationID, TransDate);
CREATE INDEX IF NOT EXISTS BILLING..ix_tbCashAssessment_TypeDate ON tbCashAssessment (AssessType, TransDate);
CREATE INDEX IF NOT EXISTS PATIENT_DATA..ix_tbERRecordUpdate_TransDate ON tbERRecordUpdate (TransDate);
