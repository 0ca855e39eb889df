-- More patients in the ER, in the states the patient list colours: cash basis, billed,
-- discharged and cleared but not yet out, pending requests; and in-patients the ER serves.
INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, SEX, BirthDate, BirthPlace, CivilStatusID,
    NationalityID, ReligionID, ZipCode, Barangay, HouseStreet, TelNum, AccountNum, PatientStatus, DateCreated) VALUES
    ('10101', 'AQUINO', 'LEONARDO', 'PASCUAL', 'M', '1966-04-22', 'DAGUPAN', 'M', 'FIL', 'RC', '2400', 'PANTAL',
     '5 GOMEZ ST.', '0917-555-1101', '10101', '', datetime('now', 'localtime', '-90 days')),
    ('10102', 'MERCADO', 'JOSEFINA', 'LLANES', 'F', '1958-12-03', 'CALASIAO', 'W', 'FIL', 'RC', '2418', 'NALSIAN',
     '14 BURGOS ST.', '0917-555-1102', '10102', '', datetime('now', 'localtime', '-1 days')),
    ('10103', 'TOLENTINO', 'RAFAEL', 'GARCIA', 'M', '1999-08-15', 'SAN FABIAN', 'S', 'FIL', 'INC', '2433', 'LIPIT',
     '2 JACINTO ST.', '0917-555-1103', 'C001', '', datetime('now', 'localtime', '-1 days')),
    ('10104', 'ESPIRITU', 'CARMELA', NULL, 'F', '2012-02-27', 'DAGUPAN', 'S', 'FIL', 'RC', '2400', 'CARANGLAAN',
     '31 PEREZ BLVD.', '0917-555-1104', '10104', '', datetime('now', 'localtime', '-1 days')),
    ('10105', 'ILAGAN', 'NESTOR', 'BALUYOT', 'M', '1984-06-09', 'MANGALDAN', 'M', 'FIL', 'RC', '2432', 'SALAY',
     '8 ZAMORA ST.', '0917-555-1105', '10105', '', datetime('now', 'localtime', '-1 days')),
    ('10106', 'SALAZAR', 'DOMINGO', 'RIVERA', 'M', '1949-10-30', 'BINMALEY', 'M', 'FIL', 'RC', '2417', 'BALOGO',
     '40 ROXAS ST.', '0917-555-1106', '10106', '', datetime('now', 'localtime', '-3 days')),
    ('10107', 'PADILLA', 'ROSALINDA', 'FLORES', 'F', '1973-03-18', 'LINGAYEN', 'M', 'FIL', 'RC', '2401', 'MALIMPUEC',
     '17 LAUREL ST.', '0917-555-1107', 'C002', '', datetime('now', 'localtime', '-4 days')),
    ('10108', 'CASTRO', 'EMILIO', 'NAVARRO', 'M', '1961-01-25', 'URDANETA', 'M', 'FIL', 'PROT', '2428', 'NANCAYASAN',
     '6 OSMENA ST.', '0917-555-1108', '10108', '', datetime('now', 'localtime', '-2 days'));
UPDATE PATIENT_DATA..tbMasterCounter SET NextHospNum = 10109 WHERE NextHospNum < 10109;

-- ER visits: cash basis (open), billed after discharge, discharged and cleared, pending requests,
-- an open one with a problem that allows a separate claim, and an earlier visit.
INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate, BillingDate, RecordStatus,
    VisitType, OpdType, HospPlan, RateType, IsSpecial, ServiceID1, DoctorID1, OPDStatus, UserID) VALUES
    ('240101B', '10101', '10101', datetime('now', 'localtime', '-5 hours'), NULL, NULL, '', 'E', 'O', 'P', 'A', '0',
     'MED', 'D0101', '', 'C2001'),
    ('240102B', '10102', '10102', datetime('now', 'localtime', '-7 hours'), datetime('now', 'localtime', '-3 hours'),
     datetime('now', 'localtime', '-1 hours'), '', 'E', 'N', 'P', 'A', '0', 'MED', 'D0104', 'E', 'C2001'),
    ('240103B', '10103', 'C001', datetime('now', 'localtime', '-6 hours'), datetime('now', 'localtime', '-2 hours'),
     NULL, '', 'E', 'N', 'C', 'C', '0', 'SUR', 'D0102', 'E', 'N1002'),
    ('240104B', '10104', '10104', datetime('now', 'localtime', '-50 minutes'), NULL, NULL, '', 'E', 'N', 'P', 'A', '0',
     'PED', 'D0105', '', 'N1002'),
    ('240105B', '10105', '10105', datetime('now', 'localtime', '-1 days', '-4 hours'), NULL, NULL, '', 'E', 'N', 'P',
     'A', '0', 'SUR', 'D0102', '', 'N1003'),
    ('240106B', '10101', '10101', datetime('now', 'localtime', '-30 days'), datetime('now', 'localtime', '-30 days',
     '+3 hours'), datetime('now', 'localtime', '-30 days', '+4 hours'), '', 'E', 'O', 'P', 'A', '0', 'MED', 'D0101',
     'E', 'C2001');

INSERT INTO PATIENT_DATA..tbOutPatientHistory (IDNum, HowAdm, BroughtBy, BloodPressure, Temperature, PulseRate,
    RespiratoryRate, ChiefComplaints, AdmDiagnosis) VALUES
    ('240101B', 'A', '1', '140/90', '37.0', '88', '20', 'HEADACHE', 'HYPERTENSIVE URGENCY'),
    ('240102B', 'C', '2', '110/70', '36.9', '80', '18', 'BODY WEAKNESS', 'DEHYDRATION'),
    ('240103B', 'A', '1', '120/80', '37.1', '86', '18', 'SPRAINED ANKLE', 'ANKLE SPRAIN, RIGHT'),
    ('240104B', 'B', '2', '100/60', '38.6', '118', '26', 'FEVER', 'ACUTE FEBRILE ILLNESS'),
    ('240105B', 'A', '1', '130/80', '37.0', '90', '20', 'DOG BITE, LEFT LEG', 'ANIMAL BITE, CATEGORY II'),
    ('240106B', 'A', '1', '150/100', '36.8', '84', '18', 'HEADACHE', 'HYPERTENSION');

INSERT INTO PATIENT_DATA..tbERMaster (IDNum, HospNum, ERNum, PatientClassification, EmergencyLevel, isEmergencyCase,
    DcrDate, UserID, TransDate) VALUES
    ('240101B', '10101', 'ER24-00201', 'P', 3, 1, NULL, 'C2001', datetime('now', 'localtime', '-5 hours')),
    ('240102B', '10102', 'ER24-00202', 'P', 4, 0, datetime('now', 'localtime', '-3 hours'), 'C2001',
     datetime('now', 'localtime', '-7 hours')),
    ('240103B', '10103', 'ER24-00203', 'P', 4, 0, datetime('now', 'localtime', '-2 hours'), 'N1002',
     datetime('now', 'localtime', '-6 hours')),
    ('240104B', '10104', 'ER24-00204', 'P', 2, 1, NULL, 'N1002', datetime('now', 'localtime', '-50 minutes')),
    ('240105B', '10105', 'ER24-00205', 'S', 3, 1, NULL, 'N1003', datetime('now', 'localtime', '-1 days', '-4 hours')),
    ('240106B', '10101', 'ER24-00150', 'P', 3, 1, datetime('now', 'localtime', '-30 days', '+3 hours'), 'C2001',
     datetime('now', 'localtime', '-30 days'));

-- In-patients: on cash basis with a pending request, discharged and billed, cleared for discharge.
INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate, BillingDate, RoomID, HowAdm,
    MedicareType, AdmittingDr, AttendingDr1, UserID) VALUES
    ('2400201', '10106', '10106', datetime('now', 'localtime', '-3 days'), NULL, NULL, '302', 'C', 'NN', 'D0101',
     'D0101', 'C2001'),
    ('2400202', '10107', 'C002', datetime('now', 'localtime', '-4 days'), datetime('now', 'localtime', '-5 hours'),
     datetime('now', 'localtime', '-4 hours'), '301', 'A', 'NN', 'D0102', 'D0102', 'C2001'),
    ('2400203', '10108', '10108', datetime('now', 'localtime', '-2 days'), NULL, NULL, 'ICU1', 'D', 'NN', 'D0104',
     'D0104', 'N1001');

INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, PatientClass, transplantID, dialysisID, OkeyER, CashBasisRemarks) VALUES
    ('240101B', 'P', '0', '0', 0, 'NO PROMISSORY NOTE YET;'),
    ('240102B', 'P', '0', '0', 0, 'UNSETTLED PREVIOUS ACCOUNT;'),
    ('2400201', 'P', '0', '0', 0, 'DEPOSIT NOT YET PAID;'),
    ('2400202', 'P', '0', '0', 1, NULL),
    ('2400203', 'P', '0', '0', 1, NULL);

INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, HospNum, IDNum, PatientKind, RevenueID, ItemID, Description,
    Amount, Quantity, Requestdate, RequestDocID, UserID, StationID, Stat, RecordStatus) VALUES
    ('R0000801', '10104', '240104B', 'O', 'LB', 'L001', 'COMPLETE BLOOD COUNT', '250', '1',
     datetime('now', 'localtime', '-40 minutes'), 'D0105', 'N1002', 'ER', 'Y', NULL),
    ('R0000802', '10106', '2400201', 'I', 'XR', 'X001', 'CHEST PA', '400', '1',
     datetime('now', 'localtime', '-2 hours'), 'D0101', 'N1001', 'ER', 'N', NULL);

INSERT INTO STATION..tbNurseDischargeNotice (IDNUM, HospNum, RECORDSTATUS, OrderedDate, Noticedate, UserID, PatientName,
    PatientKind, FinalDiagnosis, ClearDate, ClearUserID, ClearRemarks, DischargeNurse) VALUES
    ('240103B', '10103', 'F', datetime('now', 'localtime', '-3 hours'), datetime('now', 'localtime', '-3 hours'),
     'N1002', 'TOLENTINO, RAFAEL GARCIA', 'O', 'ANKLE SPRAIN, RIGHT', datetime('now', 'localtime', '-150 minutes'),
     'N1001', 'CLEARED FOR HOME', 'N1002'),
    ('2400203', '10108', 'F', datetime('now', 'localtime', '-4 hours'), datetime('now', 'localtime', '-4 hours'),
     'N1001', 'CASTRO, EMILIO NAVARRO', 'I', 'COMMUNITY-ACQUIRED PNEUMONIA', datetime('now', 'localtime', '-1 hours'),
     'N1001', 'CLEARED FOR TRANSFER', 'N1003');

INSERT INTO STATION..tbPatientProblem (idnum, PPCODE, UserID, TransDate) VALUES
    ('240105B', 'PP03', 'N1003', datetime('now', 'localtime', '-1 days', '-3 hours'));

-- Show the clearance colour and the admission-date search on the demo hospital's list.
UPDATE STATION..tbNurseSetup SET value = '1' WHERE Field IN ('ERShowWithClearance', 'EREnablePxSearchbyAdmDate');
