-- VILLANUEVA's ER record (240002B) holds the findings and the medications of his wound, each its
-- own text, so that a certificate or summary printing them one under the other shows which is which.
UPDATE PATIENT_DATA..tbOutPatientHistory SET Findings = 'LACERATION 3 CM, LEFT PALM, NO TENDON INJURY'
    WHERE IDNum = '240002B' AND COALESCE(Findings, '') = '';
UPDATE PATIENT_DATA..tbOutPatientHistory SET Medications = 'MEFENAMIC ACID 500 MG CAP, 1 CAP EVERY 8 HOURS AS NEEDED'
    WHERE IDNum = '240002B' AND COALESCE(Medications, '') = '';
