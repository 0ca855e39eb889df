-- Loading a returning patient: the override of the unpaid-bill check.

-- Registrations let through despite unpaid old accounts (sp_Adm_SaveAdmitWithBalanceLogs).
CREATE TABLE IF NOT EXISTS PATIENT_DATA..tbAdmitWithBalanceLogs (
    LogID INTEGER PRIMARY KEY AUTOINCREMENT,
    HospNum TEXT,
    UserID TEXT,                 -- the user who signed in to allow it
    TransDate TEXT
);
CREATE INDEX IF NOT EXISTS PATIENT_DATA..ix_tbAdmitWithBalanceLogs_HospNum ON tbAdmitWithBalanceLogs (HospNum);

-- The master search looks patients up by birth date as well as by name.
CREATE INDEX IF NOT EXISTS PATIENT_DATA..ix_tbMaster_BirthDate ON tbMaster (BirthDate);
