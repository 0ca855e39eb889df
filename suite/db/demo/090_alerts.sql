-- Something for each alert of the main window: a panic value, verified results waiting to be
-- printed, a patient due for discharge instructions, a discharge notice to clear, and a patient
-- the OPD sends to the ER.

-- The troponin of the chest-pain patient came back far above its panic limit; the blood count
-- of the febrile child is only abnormal.
INSERT INTO LABORATORY..tbLabResults (RequestNum, ReferenceNum, HospNum, IDNum, StationID, Section, LabExamID, Exam,
    Result, Unit, NormalValue, MinValue, MaxValue, PanicValue, IsAbnormal, IsPanic, Resultdate, VerifiedBy,
    VerifiedDate) VALUES
    ('R0000101', 'C1001', '10001', '240001B', 'ER', 'CHE', 'L003', 'TROPONIN I', '2.80', 'ng/mL', '0.00 - 0.04',
     '0.00', '0.04', '> 0.50', 1, 1, datetime('now', 'localtime', '-35 minutes'), 'MT01',
     datetime('now', 'localtime', '-30 minutes')),
    ('R0000801', 'C1002', '10104', '240104B', 'ER', 'HEM', 'L001', 'WBC COUNT', '15.2', 'x10^9/L', '5.0 - 10.0',
     '5.0', '10.0', '', 1, 0, datetime('now', 'localtime', '-20 minutes'), 'MT02',
     datetime('now', 'localtime', '-15 minutes')),
    ('R0000801', 'C1002', '10104', '240104B', 'ER', 'HEM', 'L001', 'HEMOGLOBIN', '128', 'g/L', '120 - 160',
     '120', '160', '', 0, 0, datetime('now', 'localtime', '-20 minutes'), 'MT02',
     datetime('now', 'localtime', '-15 minutes'));

-- Verified results of the ER's requests, not printed yet.
INSERT INTO STATION..tbNurseVerifiedResults (RequestNum, RevenueID, HospNum, IDNum, StationID, ItemID, ExamName,
    ReferenceNum, TransDate, ReadingDoctor) VALUES
    ('R0000801', 'LB', '10104', '240104B', 'ER', 'L001', 'COMPLETE BLOOD COUNT', 'C1002',
     datetime('now', 'localtime', '-15 minutes'), NULL),
    ('R0000103', 'XR', '10003', '240003B', 'ER', 'X001', 'CHEST PA', 'C1003', datetime('now', 'localtime', '-10 minutes'),
     'MANALO, GRACE DIZON');

-- The gastritis patient is to go home: the order was sent, the ER has not cleared it, and no
-- instruction sheet has been written.
INSERT INTO STATION..tbNurseDischargeNotice (IDNUM, HospNum, RECORDSTATUS, OrderedDate, Noticedate, UserID, PatientName,
    PatientKind, FinalDiagnosis, Remarks, DischargeNurse) VALUES
    ('240004B', '10005', 'F', datetime('now', 'localtime', '-25 minutes'), datetime('now', 'localtime', '-20 minutes'),
     'N1001', 'FERRER, ANNA LISA CRUZ', 'O', 'ACUTE GASTRITIS', 'MAY GO HOME', 'N1002');

-- A patient of the OPD waiting to be seen in the ER.
INSERT INTO STATION..tbTransferfromOPDtoER (HospNum, OPDIDNum, TransferDate, ReferringDoctor, Reason, SentBy) VALUES
    ('10007', '240160B', datetime('now', 'localtime', '-10 minutes'), 'DR. LUCIA PANGANIBAN',
     'PERSISTENT VOMITING, FOR IV HYDRATION', 'OPD01');
