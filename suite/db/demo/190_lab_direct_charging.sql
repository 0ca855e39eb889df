-- The laboratory charges the requests the ER sends at once: each order save gets the reference
-- (charge-slip) number its laboratory exams are charged under, which its request form prints and
-- its reprint reads them back by.
UPDATE PATIENT_DATA..tbHospitalInfo SET IsLBDirectCharging = 1;
