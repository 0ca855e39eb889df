-- A returning patient with everything the registration window loads: other master
-- information, PhilHealth, MSS number, educational attainment, and an unpaid old account.
UPDATE PATIENT_DATA..tbMaster SET Mobile = '0917-555-0777', Email = 'mgalvez@example.com', Position = 'STAFF NURSE',
    EmployeeType = 2, WorkLocation = '1', EmployerName = 'DAGUPAN DOCTORS HOSPITAL',
    EmployerAddress = 'AREZ ST., DAGUPAN CITY', EmployerFax = '075-522-0001',
    EmployerEmail = 'hr@example.com', SpouseName = 'GALVEZ, JOHN', SpouseEmail = 'jgalvez@example.com',
    HMOInsurance = 'MEDICARD', Household = '4', PatientType = 'P', MSSNum = 'MSS-0457',
    MSSDiscountExpiry = date('now', 'localtime', '-10 days'), Educational = 'COLLEGE GRADUATE',
    Own_PHICMemberNumber = '02-111222333-4'
WHERE HospNum = '10007';
INSERT INTO PATIENT_DATA..tbMaster2 (HospNum, PHICNum, Philhealth, ReligionID)
    SELECT '10007', '02-111222333-4', '1', 'PROT'
    WHERE NOT EXISTS (SELECT 1 FROM PATIENT_DATA..tbMaster2 WHERE HospNum = '10007');

-- Her discharged visit of two days ago left charges that were never paid.
INSERT INTO BILLING..tbBillOPDailyOut (HospNum, IdNum, ItemID, Description, RevenueID, Quantity, Amount, TransDate, Status,
    UserID, PatientKind, DrCr, RoomID, StationID, RequestDocID, Refnum, ARCode, PackageID, MarkUp, RecordStatus) VALUES
    ('10007', '240005B', '5914', 'EMERGENCY ROOM FEE', 'ER', 1, 300, datetime('now', 'localtime', '-2 days'), 'X', 'N1001',
     'O', 'D', 'ER/OPD', 'ER', ' ', 'C0998T', 'AR-ER', '', 0, ''),
    ('10007', '240005B', 'M002', 'CEFTRIAXONE 1G VIAL', 'PH', 2, 700, datetime('now', 'localtime', '-2 days'), 'X', 'N1001',
     'O', 'D', 'ER/OPD', 'ER', ' ', 'C0998T', 'AR-PH', '', 0, '');
