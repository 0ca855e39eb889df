-- A demo database made before its visits' dispositions were all letters of the ER record
-- keeps none other: those visits went home.
UPDATE PATIENT_DATA..tbOutPatient SET OPDStatus = 'E' WHERE OPDStatus = 'I' AND VisitType = 'E';
