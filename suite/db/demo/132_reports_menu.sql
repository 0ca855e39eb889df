-- Visits of the last days for the report menus: each disposition (consultation, admission,
-- absconded, referred, death), an employee, long stays, diagnoses, laboratory results of every
-- section, charges of the ER and pending requests.
INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, SEX, BirthDate, CivilStatusID,
    NationalityID, ReligionID, ZipCode, Barangay, HouseStreet, AccountNum, PatientStatus, EmployeeType, DateCreated) VALUES
    ('8810201', 'BAUTISTA', 'LORNA', 'DIAZ', 'F', '1980-05-11', 'M', 'FIL', 'RC', '2401', 'POBLACION', '3 RIZAL ST.',
     '8810201', '', 1, datetime('now', 'localtime', '-400 days')),
    ('8810202', 'CORPUZ', 'ALFREDO', 'MANUEL', 'M', '1955-09-02', 'M', 'FIL', 'RC', '2404', 'LUCAP', '9 QUEZON AVE.',
     '8810202', '', 0, datetime('now', 'localtime', '-6 days')),
    ('8810203', 'DOMINGO', 'TERESITA', 'VELASCO', 'F', '1992-11-23', 'S', 'FIL', 'INC', '2420', 'BONUAN', '21 MABINI ST.',
     '8810203', '', 0, datetime('now', 'localtime', '-5 days')),
    ('8810204', 'FERRER', 'ARNEL', 'CRUZ', 'M', '1970-02-14', 'M', 'FIL', 'RC', '2428', 'SAN VICENTE', '4 LUNA ST.',
     '8810204', '', 0, datetime('now', 'localtime', '-4 days')),
    ('8810205', 'LAGMAN', 'MARITES', 'SORIANO', 'F', '2019-07-30', 'S', 'FIL', 'RC', '2400', 'PANTAL', '12 DEL PILAR ST.',
     '8810205', '', 0, datetime('now', 'localtime', '-3 days')),
    ('8810206', 'HERRERA', 'VICENTE', 'TAN', 'M', '1938-03-08', 'W', 'FIL', 'RC', '2401', 'MALIMPUEC', '7 BONIFACIO ST.',
     '8810206', '', 0, datetime('now', 'localtime', '-3 days'));

INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate, RecordStatus, VisitType, OpdType,
    HospPlan, RateType, IsSpecial, AdmType, PatientType, ServiceID1, DoctorID1, DoctorID2, OPDStatus, UserID) VALUES
    ('880201B', '8810201', '8810201', datetime('now', 'localtime', '-2 days', '-9 hours'),
     datetime('now', 'localtime', '-2 days', '-6 hours'), '', 'E', 'O', 'P', 'A', '0', 'EMR', 'P', 'MED', 'D0101', NULL,
     'E', 'C2001'),
    ('880202B', '8810202', 'C001', datetime('now', 'localtime', '-2 days', '-3 hours'),
     datetime('now', 'localtime', '-1 days', '+2 hours'), '', 'E', 'N', 'C', 'C', '0', 'EMR', 'I', 'MED', 'D0104',
     'D0101', 'A', 'C2001'),
    ('880203B', '8810203', '8810203', datetime('now', 'localtime', '-1 days', '-10 hours'),
     datetime('now', 'localtime', '-1 days', '-8 hours'), '', 'E', 'N', 'P', 'A', '0', 'ELC', 'W', 'OB', 'D0105', NULL,
     'S', 'N1002'),
    ('880204B', '8810204', '8810204', datetime('now', 'localtime', '-3 days', '-5 hours'),
     datetime('now', 'localtime', '-3 days', '+1 hours'), '', 'E', 'N', 'P', 'A', '0', 'EMR', 'O', 'SUR', 'D0102', NULL,
     'T', 'N1002'),
    ('880205B', '8810205', '8810205', datetime('now', 'localtime', '-1 days', '-4 hours'),
     datetime('now', 'localtime', '-1 days', '-1 hours'), '', 'E', 'N', 'P', 'A', '0', 'EMR', 'O', 'PED', 'D0105', NULL,
     'E', 'N1003'),
    ('880206B', '8810206', '8810206', datetime('now', 'localtime', '-3 days', '-2 hours'),
     datetime('now', 'localtime', '-2 days', '+1 hours'), '', 'E', 'N', 'P', 'A', '0', 'EMR', 'O', 'MED', 'D0101', NULL,
     'D', 'N1003'),
    -- revoked: on no report
    ('880207B', '8810203', '8810203', datetime('now', 'localtime', '-1 days', '-6 hours'), NULL, 'R', 'E', 'O', 'P', 'A',
     '0', 'EMR', 'O', 'OB', 'D0105', NULL, '', 'N1002');

INSERT INTO PATIENT_DATA..tbERMaster (IDNum, HospNum, ERNum, PatientClassification, EmergencyLevel, isEmergencyCase,
    TimeArrived, TimeSeen, ReferredTo, DateTimeTransferred, DischargeRemarks, DcrDate, UserID, TransDate) VALUES
    ('880201B', '8810201', 'ER88-00291', 'P', 4, 0, datetime('now', 'localtime', '-2 days', '-9 hours', '-10 minutes'),
     datetime('now', 'localtime', '-2 days', '-9 hours', '+15 minutes'), NULL, NULL, 'IMPROVED',
     datetime('now', 'localtime', '-2 days', '-6 hours'), 'C2001', datetime('now', 'localtime', '-2 days', '-9 hours')),
    ('880202B', '8810202', 'ER88-00292', 'P', 2, 1, datetime('now', 'localtime', '-2 days', '-3 hours', '-5 minutes'),
     datetime('now', 'localtime', '-2 days', '-3 hours', '+5 minutes'), NULL, NULL, 'FOR ADMISSION',
     datetime('now', 'localtime', '-1 days', '+2 hours'), 'C2001', datetime('now', 'localtime', '-2 days', '-3 hours')),
    ('880203B', '8810203', 'ER88-00293', 'P', 4, 0, datetime('now', 'localtime', '-1 days', '-10 hours'),
     datetime('now', 'localtime', '-1 days', '-9 hours', '-20 minutes'), NULL, NULL, 'LEFT WITHOUT NOTICE',
     datetime('now', 'localtime', '-1 days', '-8 hours'), 'N1002', datetime('now', 'localtime', '-1 days', '-10 hours')),
    ('880204B', '8810204', 'ER88-00294', 'P', 2, 1, datetime('now', 'localtime', '-3 days', '-5 hours'),
     datetime('now', 'localtime', '-3 days', '-5 hours', '+8 minutes'), 'SAN MARCELO PROVINCIAL HOSPITAL',
     datetime('now', 'localtime', '-3 days', '+1 hours'), 'REFERRED FOR NEUROSURGERY',
     datetime('now', 'localtime', '-3 days', '+1 hours'), 'N1002', datetime('now', 'localtime', '-3 days', '-5 hours')),
    ('880205B', '8810205', 'ER88-00295', 'P', 3, 1, datetime('now', 'localtime', '-1 days', '-4 hours'),
     datetime('now', 'localtime', '-1 days', '-4 hours', '+30 minutes'), NULL, NULL, 'IMPROVED',
     datetime('now', 'localtime', '-1 days', '-1 hours'), 'N1003', datetime('now', 'localtime', '-1 days', '-4 hours')),
    ('880206B', '8810206', 'ER88-00296', 'S', 1, 1, datetime('now', 'localtime', '-3 days', '-2 hours'),
     datetime('now', 'localtime', '-3 days', '-2 hours', '+2 minutes'), NULL, NULL, 'EXPIRED',
     datetime('now', 'localtime', '-2 days', '+1 hours'), 'N1003', datetime('now', 'localtime', '-3 days', '-2 hours'));

INSERT INTO PATIENT_DATA..tbPatientDiagnosis (IDNUM, DIAGNOSISID, ORDERNUMBER, PRIMARYDIAGNOSIS) VALUES
    ('880201B', 'K29.1', 1, 'Y'), ('880202B', 'I20.0', 1, 'Y'), ('880203B', 'H81.1', 1, 'Y'),
    ('880204B', 'S61.9', 1, 'Y'), ('880205B', 'J18.9', 1, 'Y'), ('880206B', 'J18.9', 1, 'Y'),
    ('240102B', 'K29.1', 1, 'Y'), ('240103B', 'S61.9', 1, 'Y');

-- The admission of the chest-pain patient, for the in-patient data sheet.
INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, OPDIDNum, AccountNum, AdmDate, DcrDate, RoomID, HowAdm,
    AdmittingDr, AttendingDr1, UserID) VALUES
    ('8800291', '8810202', '880202B', 'C001', datetime('now', 'localtime', '-1 days', '+2 hours'), NULL, '302', 'E',
     'D0104', 'D0104', 'C2001');

-- Results of every laboratory section for the abdominal-pain patient.
INSERT INTO LABORATORY..tbLabResults (RequestNum, ReferenceNum, HospNum, IDNum, StationID, Section, LabExamID, Exam,
    Result, Unit, NormalValue, IsAbnormal, IsPanic, Resultdate, VerifiedBy, VerifiedDate) VALUES
    ('R8820101', 'C2101', '8810201', '880201B', 'ER', 'CHE', 'L010', 'CREATININE', '88', 'umol/L', '53 - 115', 0, 0,
     datetime('now', 'localtime', '-2 days', '-8 hours'), 'MT01', datetime('now', 'localtime', '-2 days', '-8 hours')),
    ('R8820101', 'C2101', '8810201', '880201B', 'ER', 'CHE', 'L011', 'AMYLASE', '310', 'U/L', '28 - 100', 1, 0,
     datetime('now', 'localtime', '-2 days', '-8 hours'), 'MT01', datetime('now', 'localtime', '-2 days', '-8 hours')),
    ('R8820102', 'C2101', '8810201', '880201B', 'ER', 'HEM', 'L001', 'WBC COUNT', '11.8', 'x10^9/L', '5.0 - 10.0', 1, 0,
     datetime('now', 'localtime', '-2 days', '-8 hours'), 'MT02', datetime('now', 'localtime', '-2 days', '-8 hours')),
    ('R8820103', 'C2101', '8810201', '880201B', 'ER', 'SER', 'L020', 'HBsAg', 'NON-REACTIVE', '', 'NON-REACTIVE', 0, 0,
     datetime('now', 'localtime', '-2 days', '-8 hours'), 'MT02', datetime('now', 'localtime', '-2 days', '-8 hours')),
    ('R8820104', 'C2101', '8810201', '880201B', 'ER', 'MIC', 'L030', 'URINE CULTURE', 'NO GROWTH AFTER 48 HOURS', '', '',
     0, 0, datetime('now', 'localtime', '-2 days', '-7 hours'), 'MT01', datetime('now', 'localtime', '-2 days', '-7 hours')),
    ('R8820105', 'C2101', '8810201', '880201B', 'ER', 'CMI', 'L040', 'URINALYSIS - PUS CELLS', '2-4', '/hpf', '0 - 5', 0, 0,
     datetime('now', 'localtime', '-2 days', '-8 hours'), 'MT02', datetime('now', 'localtime', '-2 days', '-8 hours'));

-- Charges posted by the ER on the new visits; one of them cancelled.
INSERT INTO BILLING..tbBillOPDailyOut (HospNum, IdNum, ItemID, Description, RevenueID, Quantity, Amount, TransDate,
    Status, UserID, PatientKind, DrCr, StationID, Refnum, RecordStatus) VALUES
    ('8810201', '880201B', 'ERF', 'EMERGENCY ROOM FEE', 'ER', 1, 500, datetime('now', 'localtime', '-2 days', '-9 hours'),
     '', 'C2001', 'O', 'D', 'ER', 'ER2101', ''),
    ('8810201', '880201B', 'M001', 'OMEPRAZOLE 40MG VIAL', 'PH', 1, 450, datetime('now', 'localtime', '-2 days', '-8 hours'),
     '', 'C2001', 'O', 'D', 'ER', 'PH2101', ''),
    ('8810202', '880202B', 'ERF', 'EMERGENCY ROOM FEE', 'ER', 1, 500, datetime('now', 'localtime', '-2 days', '-3 hours'),
     '', 'C2001', 'O', 'D', 'ER', 'ER2102', ''),
    ('8810202', '880202B', 'S010', 'IV CANNULA G18', 'CS', 2, 90, datetime('now', 'localtime', '-2 days', '-3 hours'),
     '', 'C2001', 'O', 'D', 'ER', 'CS2102', ''),
    ('8810205', '880205B', 'ERF', 'EMERGENCY ROOM FEE', 'ER', 1, 500, datetime('now', 'localtime', '-1 days', '-4 hours'),
     '', 'N1003', 'O', 'D', 'ER', 'ER2105', ''),
    ('8810205', '880205B', 'M002', 'PARACETAMOL 250MG/5ML SYRUP', 'PH', 1, 85,
     datetime('now', 'localtime', '-1 days', '-3 hours'), '', 'N1003', 'O', 'D', 'ER', 'PH2105', ''),
    ('8810205', '880205B', 'M003', 'SALBUTAMOL NEBULE', 'PH', 3, 120, datetime('now', 'localtime', '-1 days', '-3 hours'),
     '', 'N1003', 'O', 'D', 'ER', 'PH2106', 'R');

-- Requests of the ER and of a ward still waiting for their departments.
INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, HospNum, IDNum, PatientKind, RevenueID, ItemID, Description,
    Amount, Quantity, Requestdate, RequestDocID, RequestDocName, UserID, StationID, RecordStatus) VALUES
    ('R8820501', '8810205', '880205B', 'O', 'XR', 'X001', 'CHEST PA', '350', '1',
     datetime('now', 'localtime', '-1 days', '-3 hours'), 'D0105', 'DR. PAZ', 'N1003', 'ER', NULL),
    ('R8820502', '8810205', '880205B', 'O', 'LB', 'L001', 'COMPLETE BLOOD COUNT', '250', '1',
     datetime('now', 'localtime', '-1 days', '-3 hours'), 'D0105', 'DR. PAZ', 'N1003', 'ER', 'X'),
    ('R8820503', '10006', '2400123', 'I', 'LB', 'L010', 'CREATININE', '220', '1',
     datetime('now', 'localtime', '-5 hours'), 'D0101', 'DR. SALVADOR', 'N2001', '3F', '');

INSERT INTO PATIENT_DATA..tbERForOR (IDNum, Transdate, Remarks, UserID) VALUES
    ('880204B', datetime('now', 'localtime', '-3 days', '-4 hours'), 'FOR CRANIOTOMY, REFERRED OUT', 'N1002');
