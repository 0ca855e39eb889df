-- Demo patients: four in the ER now, one ER visit discharged, one patient admitted from the ER.
INSERT INTO PATIENT_DATA..tbMaster (HospNum, OldHospNum, LastName, FirstName, MiddleName, SEX, BirthDate, BirthPlace,
    CivilStatusID, NationalityID, ReligionID, BloodType, ZipCode, Barangay, HouseStreet, TelNum, Occupation, AccountNum,
    ContactName, ContactAddress, ContactTelNumber, ContactRelationship, PatientStatus, SeniorCitizenID, DateCreated) VALUES
    ('10001', 'P-88231', 'DELA PAZ', 'ROSARIO', 'MENDOZA', 'F', '1950-03-14', 'DAGUPAN', 'W', 'FIL', 'RC', 'O+', '2400',
     'POBLACION', '12 RIZAL ST.', '0917-555-0101', 'RETIRED TEACHER', '10001', 'DELA PAZ, MIGUEL', '12 RIZAL ST.',
     '0917-555-0102', 'SON', '', 'SC-2015-0412', datetime('now', 'localtime', '-30 days')),
    ('10002', NULL, 'VILLANUEVA', 'MARCO', 'SANTOS', 'M', '1988-07-02', 'SAN CARLOS', 'M', 'FIL', 'RC', 'A+', '2420',
     'BONUAN', '45 QUEZON AVE.', '0918-555-0201', 'ENGINEER', 'C002', 'VILLANUEVA, JOY', '45 QUEZON AVE.',
     '0918-555-0202', 'WIFE', '', NULL, datetime('now', 'localtime', '-20 days')),
    ('10003', NULL, 'BAUTISTA', 'LIGAYA', NULL, 'F', '1995-11-20', 'SANTA ELVIRA', 'S', 'FIL', 'INC', 'B+', '2400',
     'SAN JOSE', '7 MABINI ST.', '0919-555-0301', 'CASHIER', '10003', 'BAUTISTA, ELENA', '7 MABINI ST.',
     '0919-555-0302', 'MOTHER', '', NULL, datetime('now', 'localtime', '-10 days')),
    ('10004', NULL, 'OCAMPO', 'TEODORO', 'REYES', 'M', '1979-01-09', 'LINGAYEN', 'M', 'FIL', 'RC', 'O-', '2401',
     'CALMAY', '3 LUNA ST.', '0920-555-0401', 'DRIVER', '10004', 'OCAMPO, LINDA', '3 LUNA ST.',
     '0920-555-0402', 'WIFE', 'B', NULL, datetime('now', 'localtime', '-400 days')),
    ('10005', NULL, 'FERRER', 'ANNA LISA', 'CRUZ', 'F', '2001-05-30', 'ALAMINOS', 'S', 'FIL', 'RC', 'AB+', '2404',
     'LUCAP', '88 DEL PILAR ST.', '0921-555-0501', 'STUDENT', 'C003', 'FERRER, RAMON', '88 DEL PILAR ST.',
     '0921-555-0502', 'FATHER', '', NULL, datetime('now', 'localtime', '-5 days')),
    ('10006', NULL, 'SORIANO', 'BENJAMIN', 'DIAZ', 'M', '1942-09-17', 'URDANETA', 'W', 'FIL', 'RC', 'A-', '2428',
     'ANONAS', '21 BONIFACIO ST.', '0922-555-0601', 'FARMER', '10006', 'SORIANO, CARMEN', '21 BONIFACIO ST.',
     '0922-555-0602', 'DAUGHTER', '', NULL, datetime('now', 'localtime', '-60 days')),
    ('10007', NULL, 'GALVEZ', 'MARICEL', 'TAN', 'F', '1990-02-11', 'DAGUPAN', 'M', 'USA', 'PROT', 'O+', '2420',
     'TAPUAC', '9 ARELLANO ST.', '0923-555-0701', 'NURSE', '10007', 'GALVEZ, JOHN', '9 ARELLANO ST.',
     '0923-555-0702', 'HUSBAND', '', NULL, datetime('now', 'localtime', '-3 days'));
UPDATE PATIENT_DATA..tbMasterCounter SET NextHospNum = 10008;

INSERT INTO PATIENT_DATA..tbMaster2 (HospNum, PHICNum, Philhealth, ReligionID) VALUES
    ('10001', '01-234567890-1', '1', 'RC'),
    ('10006', '01-345678901-2', '1', 'RC');

-- ER visits.
INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate, RecordStatus, VisitType, OpdType,
    HospPlan, RateType, IsSpecial, MedicareType, LOANum, HMOApprovalNum, ServiceID1, DoctorID1, DoctorID2, OPDStatus,
    PackageID, UserID) VALUES
    ('240001B', '10001', '10001', datetime('now', 'localtime', '-1 days', '-3 hours'), NULL, '', 'E', 'O', 'P', 'A', '0', 'NS', '', '', 'MED',
     'D0101', 'D0104', '', NULL, 'N1001'),
    ('240002B', '10002', 'C002', datetime('now', 'localtime', '-2 hours'), NULL, '', 'E', 'O', 'C', 'H', '0', '', 'LOA-5521', '', 'SUR',
     'D0102', NULL, '', NULL, 'N1001'),
    ('240003B', '10003', '10003', datetime('now', 'localtime', '-90 minutes'), NULL, '', 'E', 'N', 'P', 'A', '1', '', '', '', 'MED',
     'D0104', NULL, '', 'AP02', 'N1001'),
    ('240004B', '10005', 'C003', datetime('now', 'localtime', '-40 minutes'), NULL, '', 'E', 'N', 'C', 'C', '0', '', 'LOA-6010',
     'APP-7781', 'PED', 'D0105', NULL, '', NULL, 'N1001'),
    ('240005B', '10007', '10007', datetime('now', 'localtime', '-2 days'), datetime('now', 'localtime', '-2 days', '+4 hours'), '', 'E', 'N', 'P',
     'A', '0', '', '', '', 'OB', 'D0102', NULL, 'E', NULL, 'N1001'),
    ('240006B', '10006', '10006', datetime('now', 'localtime', '-1 days', '-6 hours'), datetime('now', 'localtime', '-1 days', '-2 hours'), '', 'E',
     'O', 'P', 'A', '0', 'NS', '', '', 'MED', 'D0101', NULL, 'A', NULL, 'N1001');

INSERT INTO PATIENT_DATA..tbOutPatientHistory (IDNum, Precautions, HowAdm, BroughtBy, Height, Weight, BloodPressure,
    Temperature, PulseRate, RespiratoryRate, ChiefComplaints, ChiefComplaintID1, AdmDiagnosis, Diagnosis1, Findings) VALUES
    ('240001B', 'FALL PRECAUTION', 'C', '2', '152', '58', '150/90', '37.2', '96', '22', 'CHEST PAIN', 'CC01',
     'ACUTE CORONARY SYNDROME, T/C', 'I20.0', ''),
    ('240002B', '', 'A', '1', '170', '72', '120/80', '36.8', '84', '18', 'LACERATED WOUND, LEFT HAND', 'CC03',
     'LACERATED WOUND', 'S61.9', ''),
    ('240003B', 'CONTACT PRECAUTION', 'A', '2', '158', '50', '110/70', '38.9', '110', '24', 'FEVER AND COUGH', 'CC02',
     'COMMUNITY-ACQUIRED PNEUMONIA', 'J18.9', ''),
    ('240004B', '', 'B', '2', '160', '48', '100/60', '37.0', '88', '20', 'ABDOMINAL PAIN', 'CC04', 'ACUTE GASTRITIS',
     'K29.1', ''),
    ('240005B', '', 'A', '1', '163', '61', '120/80', '37.5', '90', '20', 'DIZZINESS', 'CC05', 'VERTIGO', 'H81.1',
     'IMPROVED, SENT HOME'),
    ('240006B', 'FALL PRECAUTION', 'D', '4', '165', '60', '90/60', '36.5', '120', '28', 'DIFFICULTY OF BREATHING', 'CC06',
     'PNEUMONIA, HIGH RISK', 'J18.9', 'FOR ADMISSION');

INSERT INTO PATIENT_DATA..tbERMaster (IDNum, HospNum, ERNum, PatientClassification, EmergencyLevel, isEmergencyCase,
    DcrDate, UserID, TransDate) VALUES
    ('240001B', '10001', 'ER24-00101', 'P', 2, 1, NULL, 'N1001', datetime('now', 'localtime', '-1 days', '-3 hours')),
    ('240002B', '10002', 'ER24-00102', 'P', 3, 1, NULL, 'N1001', datetime('now', 'localtime', '-2 hours')),
    ('240003B', '10003', 'ER24-00103', 'S', 3, 1, NULL, 'N1001', datetime('now', 'localtime', '-90 minutes')),
    ('240004B', '10005', 'ER24-00104', 'P', 4, 0, NULL, 'N1001', datetime('now', 'localtime', '-40 minutes')),
    ('240005B', '10007', 'ER24-00098', 'P', 4, 0, datetime('now', 'localtime', '-2 days', '+4 hours'), 'N1001', datetime('now', 'localtime', '-2 days')),
    ('240006B', '10006', 'ER24-00099', 'S', 1, 1, datetime('now', 'localtime', '-1 days', '-2 hours'), 'N1001',
     datetime('now', 'localtime', '-1 days', '-6 hours'));

-- The patient admitted from the ER.
INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, OPDIDNum, AccountNum, AccountNumII, AdmDate, DcrDate, RoomID, HowAdm,
    MedicareType, RateType, IsSpecial, AdmittingDr, AttendingDr1, AttendingDr2, UserID) VALUES
    ('2400123', '10006', '240006B', '10006', 'C001', datetime('now', 'localtime', '-1 days', '-2 hours'), NULL, '301', 'D', 'NS', '',
     '0', 'D0101', 'D0101', 'D0104', 'N1001');

INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, PackageId, PatientClass, transplantID, dialysisID, VIP, OkeyER, PatientsMed,
    DietID, DietRemarks, AdmissiontypeID, LevelOfCare) VALUES
    ('2400123', 'AP01', 'S', '0', '0', 1, 1, 0, 'DT02', 'LOW SALT', 'EMR', '2');

INSERT INTO PATIENT_DATA..tbPatientHistory (IDNum, Precautions, AdmDiagnosis, ChiefComplaint, AdmImpression, Height, Weight)
VALUES ('2400123', 'FALL PRECAUTION; ASPIRATION PRECAUTION', 'PNEUMONIA, HIGH RISK', 'DIFFICULTY OF BREATHING',
     'PCAP-HR', '165', '60');

-- A request for admission of the visit now admitted, and one still open.
INSERT INTO PATIENT_DATA..tbER_Admitting_Communication (HospNum, OPDIDNum, RequestDate, RequestedBy, AdmittingDiagnosis,
    ChiefComplaints, RecordStatus, UserID) VALUES
    ('10006', '240006B', datetime('now', 'localtime', '-1 days', '-3 hours'), 'D0101', 'PNEUMONIA, HIGH RISK', 'DIFFICULTY OF BREATHING',
     'A', 'N1001'),
    ('10001', '240001B', datetime('now', 'localtime', '-1 hours'), 'D0101', 'ACUTE CORONARY SYNDROME', 'CHEST PAIN', '', 'N1001');

INSERT INTO PATIENT_DATA..tbERForOR (IDNum, Transdate, Remarks, UserID) VALUES
    ('240002B', datetime('now', 'localtime', '-1 hours'), 'FOR WOUND DEBRIDEMENT', 'N1001');

INSERT INTO PATIENT_DATA..tbERChargeSlip (ChargeSlip, IChargeSlip, OChargeSlip, AssessNum) VALUES (1001, 5001, 7001, 3001);

INSERT INTO PATIENT_DATA..tbAdmPHICTable (PHICCode, Description) VALUES
    ('NS', 'NHIP SPONSORED'), ('NE', 'NHIP EMPLOYED'), ('NI', 'NHIP INDIVIDUALLY PAYING'), ('NN', 'NON-MEMBER');

INSERT INTO PATIENT_DATA..tbVAMarkUp (PatientKind, SourceCode, ItemID, MarkUp) VALUES
    ('O', 'INV', '', '0.10'), ('O', 'PRC', '', '0.05'), ('I', 'INV', '', '0.10'), ('I', 'PRC', '', '0.05');
