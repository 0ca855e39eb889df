-- Operating-room staff (department 29), the rooms, and two recorded operations: the repaired hand
-- of the ER visit of VILLANUEVA in the last two hours and an appendectomy of the admission of
-- SORIANO a day ago.
INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName, Initial, Position, DoctorID, originaldepartment) VALUES
    ('OR101', 'BERNARDO', 'CARMELITA', 'AQUINO', 'CAB', 'OR NURSE', NULL, '29'),
    ('OR102', 'BERNAL', 'DANILO', 'REYES', 'DRB', 'OR NURSE', NULL, '29'),
    ('OR103', 'QUIAMBAO', 'ROWENA', 'LIM', 'RLQ', 'SCRUB NURSE', NULL, '29'),
    ('OR104', 'TORRALBA', 'FELIX', '', 'FT', 'CIRCULATING NURSE', NULL, '29');

INSERT INTO SCHEDULE..tbORRoom (RoomID, RoomName, STATUS, SORTORDER) VALUES
    ('OR1', 'OR 1', 'Y', 1), ('OR2', 'OR 2', 'Y', 2), ('OR3', 'OR 3 (MINOR)', NULL, 3),
    ('OR4', 'OR 4', 'Y', 4), ('OR5', 'DELIVERY ROOM', 'Y', 5), ('OR6', 'OR 6 (CLOSED)', 'N', 6);

UPDATE STATION..tbORMasterFile SET SurgeonID1 = 'D0102', SurgeonID2 = 'D0104', AnestheID = 'D0101',
    Anesthesia = 'GENERAL ANESTHESIA', SnurseID1 = 'OR103', CnurseID1 = 'OR104', ProcedureID = 'OR02',
    Category = '2', SC = 'Y', ORNumber = 'OR 2', PatientKind = 'O', StationID = 'ER',
    PatientIn = strftime('%I:%M:%S %p', 'now', 'localtime', '-100 minutes'),
    AnesthesiaTime = strftime('%I:%M:%S %p', 'now', 'localtime', '-90 minutes'),
    OperationTime1 = strftime('%I:%M:%S %p', 'now', 'localtime', '-80 minutes'),
    OperationTime2 = strftime('%I:%M:%S %p', 'now', 'localtime', '-50 minutes'),
    PatientOut = strftime('%I:%M:%S %p', 'now', 'localtime', '-35 minutes'),
    AnesthesiaDate = strftime('%m/%d/%Y', 'now', 'localtime', '-90 minutes'),
    CuttingDate = strftime('%m/%d/%Y', 'now', 'localtime', '-80 minutes'),
    ClosingDate = strftime('%m/%d/%Y', 'now', 'localtime', '-50 minutes'),
    OperationDateEnd = strftime('%m/%d/%Y', 'now', 'localtime', '-35 minutes'),
    AnesDoneDate = strftime('%m/%d/%Y', 'now', 'localtime', '-50 minutes'),
    prod = 'LACERATED WOUND, LEFT HAND', psod = 'LACERATED WOUND, LEFT HAND, REPAIRED',
    Remarks = 'Tolerated the procedure well'
    WHERE IDNUM = '240002B' AND REFNUM = 'OR-1001';

INSERT INTO STATION..tbORMasterFile (IDNUM, HospNum, USERID, REFNUM, PHICCODE, TransDate, OperationDate, RVSPoints,
    SurgeonID1, AnestheID, Anesthesia, SnurseID1, CnurseID1, ProcedureID, Category, SC, ORNumber, PatientKind,
    StationID, PatientIn, AnesthesiaTime, OperationTime1, OperationTime2, PatientOut, AnesthesiaDate, CuttingDate,
    ClosingDate, OperationDateEnd, AnesDoneDate, prod, psod, Remarks)
VALUES ('2400123', '10006', 'N1001', 'OR-0907', '10060', datetime('now', 'localtime', '-21 hours'),
    date('now', 'localtime', '-24 hours'), 10, 'D0102', 'D0101', 'SPINAL ANESTHESIA', 'OR101', 'OR102', 'OR01', '3',
    'Y', 'OR 1', 'I', 'ER', strftime('%I:%M:%S %p', 'now', 'localtime', '-24 hours'),
    strftime('%I:%M:%S %p', 'now', 'localtime', '-1425 minutes'), strftime('%I:%M:%S %p', 'now', 'localtime', '-1410 minutes'),
    strftime('%I:%M:%S %p', 'now', 'localtime', '-1340 minutes'), strftime('%I:%M:%S %p', 'now', 'localtime', '-22 hours'),
    strftime('%m/%d/%Y', 'now', 'localtime', '-1425 minutes'), strftime('%m/%d/%Y', 'now', 'localtime', '-1410 minutes'),
    strftime('%m/%d/%Y', 'now', 'localtime', '-1340 minutes'), strftime('%m/%d/%Y', 'now', 'localtime', '-22 hours'),
    strftime('%m/%d/%Y', 'now', 'localtime', '-1340 minutes'), 'ACUTE APPENDICITIS', 'ACUTE APPENDICITIS, RUPTURED',
    'Drain removed on the second day');

-- The charge nurse records operations and may reset them.
UPDATE STATION..tbNurseUserRights SET EmployeeRights = EmployeeRights || '|36|37' WHERE EmployeeID = 'N1001';

-- The day plan runs from 7:00 AM for 12 hours in steps of 30 minutes; this week's bookings.
INSERT INTO SCHEDULE..tbORApplication (StartTime, DayLength, ScheduleIncrement) VALUES ('07:00:00', 12, 30);
INSERT INTO SCHEDULE..tbORSchedule (RoomID, StartTime, Length, Description, CategoryName) VALUES
    ('OR1', datetime('now', 'localtime', 'start of day', '+8 hours', 'as planned'), 120, 'CHOLECYSTECTOMY - SANTOS, J.', 'Major'),
    ('OR1', datetime('now', 'localtime', 'start of day', '+11 hours', 'as planned'), 60, 'HERNIORRHAPHY - SALVADOR, E.', 'Medium'),
    ('OR2', datetime('now', 'localtime', 'start of day', '+9 hours', 'as planned'), 90, 'OPEN REDUCTION - MONTEMAYOR, C.', 'Major'),
    ('OR4', datetime('now', 'localtime', 'start of day', '+13 hours', '+30 minutes', 'as planned'), 45, 'EXCISION OF MASS', 'Minor'),
    ('OR5', datetime('now', 'localtime', 'start of day', '+15 hours', 'as planned'), 60, 'CESAREAN SECTION', 'Major'),
    ('OR2', datetime('now', 'localtime', '+1 days', 'start of day', '+9 hours'), 60, 'WOUND DEBRIDEMENT - VILLANUEVA', 'Minor'),
    ('OR1', datetime('now', 'localtime', '+2 days', 'start of day', '+10 hours'), 120, 'APPENDECTOMY', 'Major');

-- Requests of the station in every status besides the pending one of VILLANUEVA.
INSERT INTO SCHEDULE..tbORScheduleRequest (RequestCode, ScheduleStart, Details, ScheduleEnd, IDNum, UserID, ProcedureCode,
    SurgeonCode, AnesthesiologistCode, HospNum, StationID, Remarks, ClearanceCON, ClearanceBO, ClearanceBlood,
    ClearanceCPP, BloodRemarks, BORemarks, ProcedureName, UntimedStart, Status, RequestDate) VALUES
    ('ORR000002', datetime('now', 'localtime', 'start of day', '+13 hours', 'as planned'),
     'Patient Name :DELA PAZ, ROSARIO MENDOZA Procedure :APPENDECTOMY Surgeon:MONTEMAYOR, CECILIA Anesthesiologist : ',
     datetime('now', 'localtime', 'start of day', '+13 hours', 'as planned'), '240001B', 'N1001', 'OR01', 'D0102', 'D0101', '10001',
     'ER', '', '1', '0', '1', '0', 'TYPED AND CROSSMATCHED', '', 'APPENDECTOMY', '', 'Confirmed',
     datetime('now', 'localtime', '-150 minutes')),
    ('ORR000003', datetime('now', 'localtime', 'start of day'),
     'Patient Name :DELA PAZ, ROSARIO MENDOZA Procedure :WOUND DEBRIDEMENT Surgeon:MONTEMAYOR, CECILIA Anesthesiologist : ',
     datetime('now', 'localtime', 'start of day'), '240001B', 'N1001', 'OR02', 'D0102', '', '10001', 'ER', '', '0', '0',
     '0', '0', '', '', 'WOUND DEBRIDEMENT', 'On Call PM', 'Revoked', datetime('now', 'localtime', '-160 minutes'));

-- The demo offers the clinical operation command and the tag for operation.
UPDATE STATION..tbNurseSetup SET value = '1' WHERE Field = 'ERShowClinOperation';
UPDATE STATION..tbNursing_Settings SET TagforOR = 1;
-- Operations are recorded without posted charges: the index lists the recorded ones and offers
-- "New Procedure" for the visit chosen in the patient list.
UPDATE STATION..tbNurseSetup SET value = '1' WHERE Field = 'ClinicalOperationWithNoPostCharge';
