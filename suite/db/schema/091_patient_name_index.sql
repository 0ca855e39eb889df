-- The name search reads patients in name order: with the hospital number in the index it
-- stops at its first 500 without sorting every patient of a common name.
DROP INDEX IF EXISTS PATIENT_DATA..ix_tbMaster_Name;
CREATE INDEX IF NOT EXISTS PATIENT_DATA..ix_tbMaster_Name ON tbMaster (LastName, FirstName, MiddleName, HospNum);
