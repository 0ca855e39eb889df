-- Members who share a name are told apart by their birth dates when the registration
-- looks a patient's PhilHealth number up.
ALTER TABLE MEDICARE..tbMedMember ADD COLUMN BirthDate TEXT;
