-- Profiles, allergies, a previous admission with its confinement record, and operating-room
-- schedule requests.
INSERT INTO PATIENT_DATA..tbMasterAllergies (HospNum, AllergyID1, AllergyID2, AllergyID3, Others) VALUES
    ('10001', 'F2', 'M1', 'O2', 'SEAFOOD RASH'),
    ('10006', 'M2', NULL, NULL, '');
-- ROSARIO DELA PAZ was admitted last year and discharged.
INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate, RoomID, HowAdm, MedicareType,
    AdmittingDr, AttendingDr1, UserID) VALUES
    ('2300457', '10001', '10001', datetime('now', 'localtime', '-300 days'), datetime('now', 'localtime', '-295 days'),
     '302', 'A', 'NS', 'D0101', 'D0101', 'N1001');
INSERT INTO PATIENT_DATA..tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint, AdmImpression, FinalDiagnosis,
    BriefHistory, CourseWard) VALUES
    ('2300457', 'HYPERTENSIVE URGENCY', 'HEADACHE', 'HYPERTENSION STAGE 2', 'ESSENTIAL HYPERTENSION',
     'SEVERE HEADACHE FOR 2 DAYS', 'BP CONTROLLED ON DAY 3');
INSERT INTO STATION..tbNurseProfile (HospNum, IDNum, BriefHistory, PEskin, PEthorax, PH1, PH2, PH3, PH4, PSH1, PSH2,
    PSH3, FH1, FH2, FH3, FH4, Transdate, UserID, Others, PEOthers, PastHistory, PshOthers) VALUES
    ('10001', '2300457', 'SEVERE HEADACHE FOR 2 DAYS', 'warm, moist', 'clear breath sounds', '12', '', '', '', '2', '',
     '', '4', '5', '', '', datetime('now', 'localtime', '-299 days'), 'N1001', 'FATHER: STROKE', '',
     'HYPERTENSION SINCE 2010', 'OCCASIONAL DRINKER'),
    ('10001', '240001B', 'CHEST PAIN 2 HOURS PTA', 'warm', 'symmetrical chest expansion', '12', '14', '', '', '2', '',
     '', '4', '', '', '', datetime('now', 'localtime', '-2 hours'), 'N1001', 'FATHER: STROKE', '', 'HYPERTENSION SINCE 2010',
     'OCCASIONAL DRINKER');
INSERT INTO STATION..tbNurseVitalSigns (IDNUM, TRANSDATE, BP, TEMPERATURE, PULSERATE, RESPRATE, O2Sat, NInitial, Status)
VALUES ('2400123', datetime('now', 'localtime', '-20 hours'), '100/70', '37.8', '104', '24', '95', 'N1001', 'DONE');
INSERT INTO STATION..tbConfinementMedication (IDNum, TransDate, DrugName, Dosage, Quantity) VALUES
    ('2300457', datetime('now', 'localtime', '-300 days'), 'AMLODIPINE 10 MG TAB', '1 TAB OD', 5),
    ('2300457', datetime('now', 'localtime', '-299 days'), 'LOSARTAN 50 MG TAB', '1 TAB BID', 8),
    ('2300457', datetime('now', 'localtime', '-299 days'), 'PARACETAMOL 500 MG TAB', '1 TAB Q4H PRN', 6),
    ('240001B', datetime('now', 'localtime', '-2 hours'), 'ASPIRIN 80 MG TAB', '4 TABS STAT', 4);
INSERT INTO RADIOLOGY..tbConfinementExam (IDNum, Kind, Examination, ExamDate, Interpretation) VALUES
    ('2300457', '2', 'CHEST PA', datetime('now', 'localtime', '-300 days'), 'CARDIOMEGALY, LEFT VENTRICULAR FORM.'),
    ('2300457', '3', 'KIDNEYS, URINARY BLADDER', datetime('now', 'localtime', '-299 days'), 'NORMAL SONOGRAPHIC FINDINGS.'),
    ('2300457', '4', 'CRANIAL CT, PLAIN', datetime('now', 'localtime', '-300 days'), 'NO INTRACRANIAL HEMORRHAGE.');
INSERT INTO SCHEDULE..tbORScheduleRequest (RequestCode, ScheduleStart, Details, ScheduleEnd, IDNum, UserID, ProcedureCode,
    SurgeonCode, AnesthesiologistCode, HospNum, StationID, Remarks, ClearanceCON, ClearanceBO, ClearanceBlood,
    ClearanceCPP, BloodRemarks, BORemarks, ProcedureName, UntimedStart, Status, RequestDate) VALUES
    ('ORR000001', datetime('now', 'localtime', '+1 days', 'start of day', '+9 hours'),
     'Patient Name :VILLANUEVA, MARCO SANTOS Procedure :WOUND DEBRIDEMENT Surgeon:SANTOS, JOSE Anesthesiologist : ',
     datetime('now', 'localtime', '+1 days', 'start of day', '+9 hours'), '240002B', 'N1001', 'OR02', 'D0101', '',
     '10002', 'ER', 'FOR WOUND DEBRIDEMENT', '0', '0', '0', '0', '', '', 'WOUND DEBRIDEMENT', '', 'Pending',
     datetime('now', 'localtime', '-1 hours'));
