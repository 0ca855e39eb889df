-- ER visits for the result entry: one to send home, one with a pending laboratory request, one
-- for admission, one expired (its death record kept). Precautions leave a gap in their numbers.
INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, SEX, BirthDate, BirthPlace, CivilStatusID,
    NationalityID, ReligionID, ZipCode, Barangay, HouseStreet, TelNum, AccountNum, PatientStatus, DateCreated) VALUES
    ('40101', 'VILLANUEVA', 'TERESITA', 'DIAZ', 'F', '1979-05-14', 'DAGUPAN', 'M', 'FIL', 'RC', '2400', 'PANTAL',
     '9 REYES ST.', '0917-555-4101', '40101', '', datetime('now', 'localtime', '-1 days')),
    ('40102', 'MANALO', 'BENJAMIN', 'SORIANO', 'M', '1990-11-02', 'CALASIAO', 'S', 'FIL', 'RC', '2418', 'NALSIAN',
     '3 RIZAL ST.', '0917-555-4102', '40102', '', datetime('now', 'localtime', '-1 days')),
    ('40103', 'GATCHALIAN', 'REMEDIOS', 'LIM', 'F', '1952-07-21', 'LINGAYEN', 'W', 'FIL', 'RC', '2401', 'POBLACION',
     '21 BONIFACIO ST.', '0917-555-4103', '40103', '', datetime('now', 'localtime', '-1 days')),
    ('40104', 'DOMINGO', 'ARTEMIO', NULL, 'M', NULL, 'BINMALEY', 'M', 'FIL', 'RC', '2417', 'BALOGO',
     '12 LUNA ST.', '0917-555-4104', '40104', '', datetime('now', 'localtime', '-1 days'));
UPDATE PATIENT_DATA..tbMasterCounter SET NextHospNum = 40105 WHERE NextHospNum < 40105;

INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate, RecordStatus, VisitType, OpdType,
    HospPlan, RateType, IsSpecial, ServiceID1, DoctorID1, OPDStatus, UserID) VALUES
    ('280101B', '40101', '40101', datetime('now', 'localtime', '-3 hours'), NULL, '', 'E', 'O', 'P', 'A', '0', 'MED',
     'D0101', '', 'N1002'),
    ('280102B', '40102', '40102', datetime('now', 'localtime', '-4 hours'), NULL, '', 'E', 'N', 'P', 'A', '0', 'SUR',
     'D0102', '', 'N1002'),
    ('280103B', '40103', '40103', datetime('now', 'localtime', '-6 hours'), NULL, '', 'E', 'O', 'P', 'A', '0', 'MED',
     'D0104', '', 'N1003'),
    ('280104B', '40104', '40104', datetime('now', 'localtime', '-2 hours'), NULL, '', 'E', 'N', 'P', 'A', '0', 'MED',
     'D0101', 'D', 'N1003');

INSERT INTO PATIENT_DATA..tbOutPatientHistory (IDNum, HowAdm, BroughtBy, BloodPressure, Temperature, PulseRate,
    RespiratoryRate, ChiefComplaints, ChiefComplaintID1, AdmDiagnosis, Findings) VALUES
    ('280101B', 'A', '1', '120/80', '38.2', '96', '20', 'FEVER', 'CC02', 'ACUTE FEBRILE ILLNESS', NULL),
    ('280102B', 'A', '1', '130/80', '37.0', '88', '18', 'LACERATED WOUND', 'CC03', 'LACERATED WOUND, LEFT HAND', NULL),
    ('280103B', 'D', '2', '90/60', '38.9', '118', '28', 'DIFFICULTY OF BREATHING', 'CC06', 'PNEUMONIA, HIGH RISK',
     'COMMUNITY-ACQUIRED PNEUMONIA, HIGH RISK'),
    ('280104B', 'D', '3', NULL, NULL, NULL, NULL, 'UNRESPONSIVE', NULL, 'DEAD ON ARRIVAL', 'DEAD ON ARRIVAL');

INSERT INTO PATIENT_DATA..tbERMaster (IDNum, HospNum, ERNum, PatientClassification, EmergencyLevel, isEmergencyCase,
    ERClassification, DcrDate, UserID, TransDate) VALUES
    ('280101B', '40101', 'ER24-00401', 'P', 4, 0, NULL, NULL, 'N1002', datetime('now', 'localtime', '-3 hours')),
    ('280102B', '40102', 'ER24-00402', 'P', 4, 0, NULL, NULL, 'N1002', datetime('now', 'localtime', '-4 hours')),
    ('280103B', '40103', 'ER24-00403', 'P', 2, 1, NULL, NULL, 'N1003', datetime('now', 'localtime', '-6 hours')),
    ('280104B', '40104', 'ER24-00404', 'P', 1, 1, '2', NULL, 'N1003', datetime('now', 'localtime', '-2 hours'));

INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, HospNum, IDNum, PatientKind, RevenueID, ItemID, Description,
    Amount, Quantity, Requestdate, RequestDocID, UserID, StationID, Stat, RecordStatus) VALUES
    ('R0001801', '40102', '280102B', 'O', 'XR', 'X001', 'HAND AP/LATERAL', '450', '1',
     datetime('now', 'localtime', '-3 hours'), 'D0102', 'N1002', 'ER', '0', '');

INSERT INTO STATION..tbERDeathMaster (HospNum, DeathType, DateTimeExpired, DateTimeReleased, FuneralParlor, UserID)
    VALUES ('40104', 'D', datetime('now', 'localtime', '-2 hours'), datetime('now', 'localtime', '-1 hours'),
     'LA PAZ FUNERAL HOMES', 'N1003');

INSERT INTO BUILD_FILE..tbCoPrecautions (PrecautionID, Precaution, Color, Status) VALUES
    ('4', 'REVERSE ISOLATION', '12632256', 'I'), ('5', 'DROPLET PRECAUTION', '8454016', 'A');
