-- The ER census names each visit's patient: with the names in an index by hospital number the list
-- reads the index alone, never the patient rows scattered over the whole file.
CREATE INDEX IF NOT EXISTS PATIENT_DATA..ix_tbMaster_ListName ON tbMaster (HospNum, LastName, FirstName, MiddleName);
