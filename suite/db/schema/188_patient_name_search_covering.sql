-- The name search shows the birth date and sex of each patient it finds: with them in the name
-- index the search reads the index alone, never the patient rows it passes over.
DROP INDEX IF EXISTS PATIENT_DATA..ix_tbMaster_Name;
CREATE INDEX IF NOT EXISTS PATIENT_DATA..ix_tbMaster_Name ON tbMaster (LastName, FirstName, MiddleName, HospNum, BirthDate, SEX);
