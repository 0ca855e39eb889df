-- Requests of the demo ER patients in every state: open, processed, processed with a result,
-- revoked, and open but requested from another station.
UPDATE STATION..tbNurseCommunicationFile SET ResultDate = datetime('now', 'localtime', '-120 minutes'),
    ResultBy = 'HS02' WHERE RequestNum = 'R0000102';

INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, HospNum, IDNum, PatientKind, RevenueID, ItemID, Description,
    Amount, Quantity, SectionID, Requestdate, RequestDocID, RequestDocName, UserID, Remarks, StationID, Stat, SpecimenID,
    TransplantID, DialysisID, toinclude, RecordStatus, ProcessDate, ProcessBy, RevokeBy, RevokeDate, RevokeReason,
    ResultDate, ResultBy) VALUES
    ('R0001411', '10001', '240001B', 'O', 'XR', 'X004', 'ABDOMEN UPRIGHT AND SUPINE', '650', '1', ' ', datetime('now', 'localtime', '-145 minutes'),
     'D0101', 'SALVADOR, ERNESTO', 'N1001', 'PORTABLE', 'ER', 'N', '0', '0', '0', 0, NULL, NULL, NULL, NULL, NULL, NULL,
     NULL, NULL),
    ('R0001412', '10001', '240001B', 'O', 'LB', 'L044', 'PROTHROMBIN TIME', '450', '1', 'HEM',
     datetime('now', 'localtime', '-155 minutes'), 'D0101', 'SALVADOR, ERNESTO', 'N1001', NULL, 'ER', 'Y', 'S01', '0', '0', 0,
     'X', datetime('now', 'localtime', '-130 minutes'), 'LB01', NULL, NULL, NULL, NULL, NULL),
    ('R0001413', '10001', '240001B', 'O', 'US', 'U001', 'WHOLE ABDOMEN ULTRASOUND', '1200', '1', ' ',
     datetime('now', 'localtime', '-158 minutes'), 'D0101', 'SALVADOR, ERNESTO', 'N1001', NULL, 'ER', 'N', '0', '0', '0', 0,
     'R', NULL, NULL, 'N1001', datetime('now', 'localtime', '-150 minutes'), 'DOUBLE ENTRY', NULL, NULL),
    ('R0001414', '10001', '240001B', 'O', 'LB', 'L002', 'URINALYSIS', '120', '1', 'CLM',
     datetime('now', 'localtime', '-140 minutes'), 'D0101', 'SALVADOR, ERNESTO', 'N1002', NULL, '3F', 'N', 'S03', '0', '0', 0,
     NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    ('R0001415', '10003', '240003B', 'O', 'HS', 'H001', 'ELECTROCARDIOGRAM (12 LEADS)', '350', '1', ' ',
     datetime('now', 'localtime', '-90 minutes'), 'D0104', 'ESCALANTE, PAOLO', 'N1001', NULL, 'ER', 'N', '0', '0', '0', 0,
     'X', datetime('now', 'localtime', '-70 minutes'), 'HS01', NULL, NULL, NULL, datetime('now', 'localtime', '-60 minutes'),
     'HS02');

-- A clinical assessment slip entered for the first patient.
INSERT INTO BILLING..tbCashAssessment (HospNum, idnum, PatientName, TransDate, AssessNum, AssessType, RevenueID, ItemID,
    Description, Quantity, UnitPrice, Amount, RequestDocID, RequestDocName, StationID, UserID, ORNumber, RecordStatus) VALUES
    ('10001', '240001B', 'DELA PAZ, ROSARIO MENDOZA', datetime('now', 'localtime', '-100 minutes'), '3001', 'L', 'LB', 'L003',
     'TROPONIN I', 1, 1500, 1500, 'D0101', 'SALVADOR, ERNESTO', 'ER', 'N1001', '', '');
