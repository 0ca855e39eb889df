-- Returning patients whom the registration look-up stops: one with an unpaid bill of an earlier
-- account, one who absconded from his last visit. (The demo already has a confined patient,
-- 10006, a blacklisted one, 10004, one with a recent admission request, 10001, and patients
-- with an open ER visit, 10002, 10003 and 10005.)
INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, SEX, BirthDate, BirthPlace, CivilStatusID,
    NationalityID, ReligionID, ZipCode, Barangay, HouseStreet, TelNum, AccountNum, PatientStatus, DateCreated) VALUES
    ('10120', 'AGUSTIN', 'PEDRO', 'LOPEZ', 'M', '1970-06-12', 'DAGUPAN', 'M', 'FIL', 'RC', '2400', 'PANTAL',
     '19 TAYUG ST.', '0917-555-1201', '10120', '', datetime('now', 'localtime', '-200 days')),
    ('10121', 'NAVARRO', 'CORAZON', 'DIAZ', 'F', '1985-09-03', 'CALASIAO', 'S', 'FIL', 'RC', '2418', 'NALSIAN',
     '3 PALMA ST.', '0917-555-1202', '10121', '', datetime('now', 'localtime', '-100 days'));
UPDATE PATIENT_DATA..tbMasterCounter SET NextHospNum = 10122 WHERE NextHospNum < 10122;

INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate, BillingDate, RecordStatus,
    VisitType, OpdType, HospPlan, RateType, IsSpecial, ServiceID1, DoctorID1, OPDStatus, UserID) VALUES
    ('240120B', '10120', '10120', datetime('now', 'localtime', '-60 days'), datetime('now', 'localtime', '-60 days', '+5 hours'),
     datetime('now', 'localtime', '-60 days', '+6 hours'), '', 'E', 'N', 'P', 'A', '0', 'MED', 'D0101', 'E', 'N1001'),
    ('240121B', '10121', '10121', datetime('now', 'localtime', '-20 days'), datetime('now', 'localtime', '-20 days', '+2 hours'),
     NULL, '', 'E', 'N', 'P', 'A', '0', 'SUR', 'D0102', 'E', 'N1001');
INSERT INTO PATIENT_DATA..tbERMaster (IDNum, HospNum, ERNum, PatientClassification, EmergencyLevel, isEmergencyCase,
    DcrDate, UserID, TransDate) VALUES
    ('240120B', '10120', 'ER24-00120', 'P', 3, 1, datetime('now', 'localtime', '-60 days', '+5 hours'), 'N1001',
     datetime('now', 'localtime', '-60 days')),
    ('240121B', '10121', 'ER24-00121', 'P', 4, 0, datetime('now', 'localtime', '-20 days', '+2 hours'), 'N1001',
     datetime('now', 'localtime', '-20 days'));

-- The earlier account of 10120: 1750.50 charged, 1000.00 paid, 750.50 still due.
INSERT INTO BILLING..tbBillOPDailyOut (HospNum, IdNum, ItemID, Description, RevenueID, Quantity, Amount, TransDate, Status,
    UserID, PatientKind, DrCr, RoomID, StationID, RequestDocID, Refnum, ARCode, PackageID, MarkUp, RecordStatus) VALUES
    ('10120', '240120B', '5914', 'EMERGENCY ROOM FEE', 'ER', 1, 300, datetime('now', 'localtime', '-60 days'), 'X', 'N1001',
     'O', 'D', 'ER/OPD', 'ER', ' ', 'C0901T', 'AR-ER', '', 0, ''),
    ('10120', '240120B', 'M002', 'CEFTRIAXONE 1G VIAL', 'PH', 4, 1450.5, datetime('now', 'localtime', '-60 days'), 'X', 'N1001',
     'O', 'D', 'ER/OPD', 'ER', 'D0101', 'C0901T', 'AR-PH', '', 0, '');
INSERT INTO BILLING..tbBillPayment (HospNum, IdNum, ORNumber, Amount, PaidDate) VALUES
    ('10120', '240120B', 'OR-88120', 1000, datetime('now', 'localtime', '-60 days', '+6 hours'));

INSERT INTO STATION..tbNurseAbscondedPatient (HospNum, IDNum, TagDate, UserID, RecordStatus) VALUES
    ('10121', '240121B', datetime('now', 'localtime', '-20 days', '+2 hours'), 'N1001', '');

-- The demo hospital asks about patients who absconded.
UPDATE STATION..tbNurseSetup SET value = '1' WHERE Field = 'ERNotifyAbsconded';
