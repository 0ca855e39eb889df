-- New ER visits of the demo hospital are numbered after the demo visits.
UPDATE PATIENT_DATA..tbERNumberCounter SET LastIDNum = 300000, LastERNum = 1000;
