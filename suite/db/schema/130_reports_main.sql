-- Indexes behind the period reports of the main menu: admissions and discharges by date, ER
-- discharges by date, record updates by date.
CREATE INDEX PATIENT_DATA..ix_tbPatient_AdmDate ON tbPatient (AdmDate);
CREATE INDEX PATIENT_DATA..ix_tbPatient_DcrDate ON tbPatient (DcrDate);
CREATE INDEX PATIENT_DATA..ix_tbOutPatient_DcrDate ON tbOutPatient (DcrDate);
