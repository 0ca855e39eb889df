-- What the ER patient list reads beyond the visit tables.

-- Why an account was placed on cash basis (OkeyER = 0); the list shows it for the chosen row.
-- The stored remark ends with a separator that the list leaves off.
ALTER TABLE PATIENT_DATA..tbPatient2 ADD COLUMN CashBasisRemarks TEXT;

-- The census reads the open visits and those discharged since yesterday.
CREATE INDEX IF NOT EXISTS PATIENT_DATA..ix_tbOutPatient_DcrDate ON tbOutPatient (DcrDate);
CREATE INDEX IF NOT EXISTS PATIENT_DATA..ix_tbPatient_DcrDate ON tbPatient (DcrDate);
