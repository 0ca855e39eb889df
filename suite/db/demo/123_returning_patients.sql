-- The earlier visits of the returning patients: DELA PAZ (10001) and VILLANUEVA (10002), whose
-- visits of today were registered as old patients, and OCAMPO (10004), blacklisted after his
-- last visit. Each came to the ER on the day his master record was made and went home.
INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate, RecordStatus, VisitType, OpdType,
    HospPlan, RateType, IsSpecial, ServiceID1, DoctorID1, OPDStatus, UserID) VALUES
    ('235001B', '10001', '10001', datetime('now', 'localtime', '-30 days'), datetime('now', 'localtime', '-30 days', '+3 hours'),
     '', 'E', 'N', 'P', 'A', '0', 'MED', 'D0101', 'E', 'N1001'),
    ('235002B', '10002', '10002', datetime('now', 'localtime', '-20 days'), datetime('now', 'localtime', '-20 days', '+2 hours'),
     '', 'E', 'N', 'P', 'A', '0', 'SUR', 'D0102', 'E', 'N1001'),
    ('235004B', '10004', '10004', datetime('now', 'localtime', '-400 days'), datetime('now', 'localtime', '-400 days', '+4 hours'),
     '', 'E', 'N', 'P', 'A', '0', 'MED', 'D0101', 'E', 'N1001');
INSERT INTO PATIENT_DATA..tbERMaster (IDNum, HospNum, ERNum, PatientClassification, EmergencyLevel, isEmergencyCase,
    DcrDate, UserID, TransDate) VALUES
    ('235001B', '10001', 'ER23-05001', 'P', 4, 0, datetime('now', 'localtime', '-30 days', '+3 hours'), 'N1001',
     datetime('now', 'localtime', '-30 days')),
    ('235002B', '10002', 'ER23-05002', 'P', 4, 0, datetime('now', 'localtime', '-20 days', '+2 hours'), 'N1001',
     datetime('now', 'localtime', '-20 days')),
    ('235004B', '10004', 'ER23-05004', 'P', 4, 0, datetime('now', 'localtime', '-400 days', '+4 hours'), 'N1001',
     datetime('now', 'localtime', '-400 days'));
