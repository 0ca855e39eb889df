-- VILLANUEVA's visit (240002B) is co-managed: its second doctor is another than its attending one,
-- so that a page naming both tells them apart.
UPDATE PATIENT_DATA..tbOutPatient SET DoctorID2 = 'D0101' WHERE IDNum = '240002B' AND DoctorID2 IS NULL;
