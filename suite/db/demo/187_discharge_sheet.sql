-- Patients due for discharge instructions: one whose discharge order was sent while she is still
-- in the ER, one sent home earlier today, and one still in whose sheet was saved as a draft with
-- its medicines and home care plan (opened from her chart).
INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, SEX, BirthDate, BirthPlace, CivilStatusID,
    NationalityID, ReligionID, ZipCode, Barangay, HouseStreet, TelNum, AccountNum, PatientStatus, DateCreated) VALUES
    ('10461', 'SAMONTE', 'LORNA', 'ABRIL', 'F', '1969-09-05', 'DAGUPAN', 'M', 'FIL', 'RC', '2400', 'PANTAL',
     '19 PEREZ BLVD.', '0917-555-4601', '10461', '', datetime('now', 'localtime', '-1 days')),
    ('10462', 'ROXAS', 'ALFREDO', 'BENITEZ', 'M', '1955-02-14', 'CALASIAO', 'W', 'FIL', 'RC', '2418', 'NALSIAN',
     '3 RIZAL EXT.', '0917-555-4602', '10462', '', datetime('now', 'localtime', '-1 days')),
    ('10463', 'DIZON', 'TERESA', 'MALLARI', 'F', '1982-11-23', 'LINGAYEN', 'S', 'FIL', 'INC', '2401', 'CALMAY',
     '27 LUNA ST.', '0917-555-4603', '10463', '', datetime('now', 'localtime', '-1 days'));
UPDATE PATIENT_DATA..tbMasterCounter SET NextHospNum = 10464 WHERE NextHospNum < 10464;

INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate, RecordStatus, VisitType, OpdType,
    HospPlan, RateType, IsSpecial, ServiceID1, DoctorID1, DoctorID2, OPDStatus, UserID) VALUES
    ('240461B', '10461', '10461', datetime('now', 'localtime', '-4 hours'), NULL, '', 'E', 'N', 'P', 'A', '0', 'MED',
     'D0101', 'D0104', '', 'N1001'),
    ('240462B', '10462', '10462', datetime('now', 'localtime', '-1 days', '-2 hours'),
     max(datetime('now', 'localtime', 'start of day'), datetime('now', 'localtime', '-1 hours')), '', 'E', 'N', 'P',
     'A', '0', 'MED', 'D0101', 'D0102', 'E', 'N1001'),
    ('240463B', '10463', '10463', datetime('now', 'localtime', '-5 hours'), NULL, '', 'E', 'N', 'P', 'A', '0', 'MED',
     'D0104', 'D0101', '', 'N1001');

INSERT INTO PATIENT_DATA..tbOutPatientHistory (IDNum, HowAdm, BroughtBy, BloodPressure, Temperature, PulseRate,
    RespiratoryRate, ChiefComplaints, AdmDiagnosis, Diagnosis1) VALUES
    ('240461B', 'A', '1', '130/80', '37.4', '92', '20', 'VOMITING', 'ACUTE GASTROENTERITIS', 'A09'),
    ('240462B', 'A', '1', '150/90', '36.9', '80', '18', 'CHEST DISCOMFORT', 'HYPERTENSIVE URGENCY', 'I10'),
    ('240463B', 'A', '1', '120/80', '38.2', '96', '20', 'PAINFUL URINATION', 'URINARY TRACT INFECTION', 'N39.0');

INSERT INTO PATIENT_DATA..tbERMaster (IDNum, HospNum, ERNum, PatientClassification, EmergencyLevel, isEmergencyCase,
    DcrDate, UserID, TransDate) VALUES
    ('240461B', '10461', 'ER24-00461', 'P', 4, 0, NULL, 'N1001', datetime('now', 'localtime', '-4 hours')),
    ('240462B', '10462', 'ER24-00462', 'P', 3, 1,
     max(datetime('now', 'localtime', 'start of day'), datetime('now', 'localtime', '-1 hours')), 'N1001',
     datetime('now', 'localtime', '-1 days', '-2 hours')),
    ('240463B', '10463', 'ER24-00463', 'P', 4, 0, NULL, 'N1001', datetime('now', 'localtime', '-5 hours'));

INSERT INTO STATION..tbNurseDischargeNotice (IDNUM, HospNum, RECORDSTATUS, OrderedDate, Noticedate, UserID, PatientName,
    PatientKind, FinalDiagnosis, Remarks, DischargeNurse) VALUES
    ('240461B', '10461', 'F', datetime('now', 'localtime', '-30 minutes'), datetime('now', 'localtime', '-25 minutes'),
     'N1001', 'SAMONTE, LORNA ABRIL', 'O', 'ACUTE GASTROENTERITIS', 'MAY GO HOME', 'N1002'),
    ('240463B', '10463', 'F', datetime('now', 'localtime', '-40 minutes'), datetime('now', 'localtime', '-35 minutes'),
     'N1001', 'DIZON, TERESA MALLARI', 'O', 'URINARY TRACT INFECTION', 'MAY GO HOME', 'N1002');

-- Her draft: the follow-up with the attending doctor in a week, the diet, two medicines and the plan.
INSERT INTO STATION..tbNurseDischargeInstructions (IDNum, Instructions, Medications, CheckUpTo, CheckUpInOn, Diet,
    EncodedBy, EncodedDate, UpdatedBy, UpdatedDate, IsChanged) VALUES
    ('240463B', 'Drink 8 to 10 glasses of water a day. Finish all the antibiotics even when you feel better. '
     || 'Come back at once for fever above 38.5, flank pain or vomiting.', '', 'SALVADOR, ERNESTO',
     strftime('%m/%d/%Y', 'now', 'localtime', '+7 days') || ' 09:00:00 AM', 'Regular diet; avoid coffee and soft drinks',
     'N1001', datetime('now', 'localtime', '-20 minutes'), 'N1001', datetime('now', 'localtime', '-20 minutes'), 1);

INSERT INTO STATION..tbNurseDischargeMedications (IDNum, Drug, Dose, Frequency, Duration, TimeA, TimeB, TimeC, Remarks,
    Transdate, UserID) VALUES
    ('240463B', 'CEFUROXIME 500MG TAB', '1 TAB', 'BID', '7 DAYS', '/', '', '/', '',
     datetime('now', 'localtime', '-20 minutes'), 'N1001'),
    ('240463B', 'PARACETAMOL 500MG TAB', '1 TAB', 'Q4', '3 DAYS', '/', '/', '/', '',
     datetime('now', 'localtime', '-20 minutes'), 'N1001');

INSERT INTO STATION..tbNurseHomeCarePlan (IDNum, PatientName, Age, OrderDate, ActivityLevel, DietInstruction, Treatment,
    WhatToObserve, Consideration, DescriptionID, DocName, DocDate, ReceivedBy, ReceivedDate, GuardianName,
    DischargeNurse, UserID, TransDate) VALUES
    ('240463B', 'DIZON, TERESA MALLARI', '44', datetime(date('now', 'localtime')), 'Light activities; rest when tired.',
     'Plenty of fluids.', 'Take the antibiotics on time.', 'Fever, flank pain, blood in the urine.',
     'Do not hold urine for long.', '', 'SALVADOR, ERNESTO', datetime(date('now', 'localtime', '+7 days')),
     'TERESA DIZON', datetime(date('now', 'localtime')), '', 'MARICEL SANTOS', 'N1001',
     datetime('now', 'localtime', '-20 minutes'));
