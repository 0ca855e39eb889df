-- Receivable update: accounts discharged and billed that billing has not invoiced take late
-- charges. PADILLA (10107, 2400202) and the ER visit 240102B are billed and open; CASTRO's
-- earlier admission (10108, 2400204) is invoiced; 10106's earlier admission (2400205) is billed
-- on cash basis and the one before it (2400206) is on cash basis and not billed yet (SALAZAR).
INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate, BillingDate, InvoiceNum, RoomID,
    HowAdm, MedicareType, AdmittingDr, AttendingDr1, UserID, LateCharges) VALUES
    ('2400204', '10108', '10108', datetime('now', 'localtime', '-40 days'), datetime('now', 'localtime', '-36 days'),
     datetime('now', 'localtime', '-36 days'), 'INV-0042', '301', 'A', 'NN', 'D0104', 'D0104', 'C2001', 0),
    ('2400205', '10106', '10106', datetime('now', 'localtime', '-20 days'), datetime('now', 'localtime', '-17 days'),
     datetime('now', 'localtime', '-17 days'), NULL, '302', 'A', 'NN', 'D0101', 'D0101', 'C2001', 1),
    ('2400206', '10106', '10106', datetime('now', 'localtime', '-60 days'), datetime('now', 'localtime', '-58 days'),
     NULL, NULL, '302', 'A', 'NN', 'D0101', 'D0101', 'C2001', 0);
INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, PatientClass, transplantID, dialysisID, OkeyER, CashBasisRemarks) VALUES
    ('2400204', 'P', '0', '0', 1, NULL),
    ('2400205', 'P', '0', '0', 0, 'DEPOSIT NOT YET PAID;'),
    ('2400206', 'P', '0', '0', 0, 'DEPOSIT NOT YET PAID;');
UPDATE PATIENT_DATA..tbPatient SET LateCharges = 1 WHERE IDNum = '2400202';
UPDATE PATIENT_DATA..tbOutPatient SET LateCharges = 1 WHERE IDNum = '240102B';
