-- Demo requests, clearances and the price data behind the rate-class look-ups.
INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, HospNum, IDNum, PatientKind, RevenueID, ItemID, Description,
    Amount, Quantity, SectionID, Requestdate, RequestDocID, RequestDocName, UserID, StationID, Stat, SpecimenID,
    TransplantID, DialysisID, toinclude, RecordStatus, ProcessDate, ProcessBy) VALUES
    ('R0000101', '10001', '240001B', 'O', 'LB', 'L003', 'TROPONIN I', '1500', '1', 'CHE', datetime('now', 'localtime', '-150 minutes'),
     'D0101', 'SALVADOR, ERNESTO', 'N1001', 'ER', 'Y', 'S02', '0', '0', 0, NULL, NULL, NULL),
    ('R0000102', '10001', '240001B', 'O', 'HS', 'H001', 'ELECTROCARDIOGRAM (12 LEADS)', '350', '1', ' ',
     datetime('now', 'localtime', '-160 minutes'), 'D0101', 'SALVADOR, ERNESTO', 'N1001', 'ER', 'Y', '0', '0', '0', 0, 'X',
     datetime('now', 'localtime', '-140 minutes'), 'HS01'),
    ('R0000103', '10003', '240003B', 'O', 'XR', 'X001', 'CHEST PA', '400', '1', ' ', datetime('now', 'localtime', '-80 minutes'),
     'D0104', 'ESCALANTE, PAOLO', 'N1001', 'ER', 'N', '0', '0', '0', 0, NULL, NULL, NULL),
    ('R0000104', '10003', '240003B', 'O', 'LB', 'L001', 'COMPLETE BLOOD COUNT', '250', '1', 'HEM',
     datetime('now', 'localtime', '-75 minutes'), 'D0104', 'ESCALANTE, PAOLO', 'N1001', '3F', '', 'S01', '0', '0', 1, NULL, NULL, NULL);

INSERT INTO STATION..tbNurseDischargeNotice (IDNUM, HospNum, RECORDSTATUS, OrderedDate, Noticedate, UserID, PatientName,
    PatientKind, FinalDiagnosis) VALUES
    ('240006B', '10006', 'F', datetime('now', 'localtime', '-1 days', '-3 hours'), datetime('now', 'localtime', '-1 days', '-3 hours'), 'N1001',
     'SORIANO, BENJAMIN DIAZ', 'O', 'PNEUMONIA, HIGH RISK');

INSERT INTO STATION..tbPatientProblem (idnum, PPCODE, UserID, TransDate) VALUES
    ('240001B', 'PP01', 'N1001', datetime('now', 'localtime', '-2 hours')),
    ('240002B', 'PP03', 'N1001', datetime('now', 'localtime', '-1 hours'));

INSERT INTO STATION..tbNurseDepartmentClearance (IDNum, RevenueID, ClearDate, ClearedBy) VALUES
    ('240006B', 'PH', datetime('now', 'localtime', '-1 days', '-2 hours'), 'PH01');

INSERT INTO STATION..tbNursePatientMedicines (IDNum, ItemID, QtyIssued, QtyAdministered, TransDate) VALUES
    ('240006B', 'M002', 2, 1, datetime('now', 'localtime', '-1 days', '-3 hours'));

INSERT INTO STATION..tbARCodes (RevenueID, SystemCode, Mode, ARCode) VALUES
    ('ER', 'ERM', '1', 'AR-ER'), ('ER', 'ERM', '2', 'RV-ER'), ('ER', 'ERM', '3', 'RU-ER'),
    ('PH', 'ERM', '1', 'AR-PH'), ('PH', 'ERM', '2', 'RV-PH'), ('PH', 'ERM', '3', 'RU-PH'),
    ('LB', 'ERM', '1', 'AR-LB'), ('LB', 'ERM', '2', 'RV-LB'), ('LB', 'ERM', '3', 'RU-LB'),
    ('XR', 'ERM', '1', 'AR-XR'), ('XR', 'ERM', '2', 'RV-XR'), ('XR', 'ERM', '3', 'RU-XR'),
    ('MD', 'ERM', '1', 'AR-MD'), ('MD', 'ERM', '2', 'RV-MD'), ('MD', 'ERM', '3', 'RU-MD');

-- Ward rooms (class W) have rates of their own; HMO members have HMO rates by class.
INSERT INTO STATION..tbNurseRateByClass (RevenueID, ItemID, RateClass, Rate) VALUES
    ('LB', 'L001', 'W', 230), ('XR', 'X001', 'W', 380), ('ER', '5920', 'W', 750);
INSERT INTO STATION..tbNurseHMORateByClass (RevenueID, ItemID, RateClass, HMORate) VALUES
    ('LB', 'L001', 'A', 210), ('LB', 'L001', 'I', 240), ('XR', 'X001', 'A', 350), ('ER', '5920', 'A', 700);

INSERT INTO STATION..tbNurseDoctorRate (DoctorID, RateClass, Amount) VALUES
    ('D0101', 'A', 500), ('D0101', 'B', 700), ('D0102', 'A', 600), ('D0102', 'H', 450), ('D0104', 'A', 400);

INSERT INTO STATION..tbPNFDrugs (ItemID) VALUES ('M001'), ('M002'), ('M003');
