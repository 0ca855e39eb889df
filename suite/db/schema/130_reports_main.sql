-- Index behind the period reports of the main menu: admissions by date.
CREATE INDEX IF NOT EXISTS PATIENT_DATA..ix_tbPatient_AdmDate ON tbPatient (AdmDate);
