-- Demo code tables: addresses, accounts, rooms, departments, exams with their prices by rate class.
INSERT INTO BUILD_FILE..tbCoAddress (ZipCode, Town, Province) VALUES
    ('2400', 'SANTA ELVIRA', 'PANGASINAN'), ('2401', 'LINGAYEN', 'PANGASINAN'), ('2404', 'ALAMINOS', 'PANGASINAN'),
    ('2420', 'DAGUPAN CITY', 'PANGASINAN'), ('2428', 'URDANETA CITY', 'PANGASINAN');

INSERT INTO BUILD_FILE..tbCoCivilStatus (CivilStatusID, CivilStatus) VALUES
    ('S', 'SINGLE'), ('M', 'MARRIED'), ('W', 'WIDOWED'), ('X', 'SEPARATED');

INSERT INTO BUILD_FILE..tbCoNationality (NationalityID, Nationality, IsForeign) VALUES
    ('FIL', 'FILIPINO', 0), ('USA', 'AMERICAN', 1), ('JPN', 'JAPANESE', 1);

INSERT INTO BUILD_FILE..tbCoReligion (ReligionID, Religion) VALUES
    ('RC', 'ROMAN CATHOLIC'), ('INC', 'IGLESIA NI CRISTO'), ('PROT', 'PROTESTANT'), ('ISL', 'ISLAM');

INSERT INTO BUILD_FILE..tbCoCompany (AccountNum, Company, Address, Class, IsHMO, IsVA, Status) VALUES
    ('C001', 'NORTHLINK MINING CORP.', 'SAN CARLOS CITY', '', 0, 0, 'A'),
    ('C002', 'MAHARLIKA HEALTH CARE INC.', 'DAGUPAN CITY', '', 1, 0, 'A'),
    ('C003', 'VETERANS MEDICAL ASSISTANCE OFFICE', 'LINGAYEN', '', 0, 1, 'A'),
    ('C004', 'LIWAYWAY EMPLOYEES MEDICINE FUND', 'SANTA ELVIRA', 'S', 0, 0, 'A');

INSERT INTO BUILD_FILE..tbcoservice (ServiceID, Service) VALUES
    ('MED', 'INTERNAL MEDICINE'), ('SUR', 'SURGERY'), ('PED', 'PEDIATRICS'), ('OB', 'OBSTETRICS AND GYNECOLOGY');

INSERT INTO BUILD_FILE..tbCoStation (StationID, Station) VALUES
    ('ER', 'EMERGENCY ROOM'), ('3F', '3RD FLOOR NURSING STATION'), ('4F', '4TH FLOOR NURSING STATION'), ('ICU', 'INTENSIVE CARE UNIT');

INSERT INTO BUILD_FILE..tbCoRoom (RoomID, StationID, RoomClassID, RoomRate, Accomodation, Status) VALUES
    ('301', '3F', 'B', 1500, 'SEMI-PRIVATE', 'A'),
    ('302', '3F', 'W', 600, 'WARD', 'A'),
    ('401', '4F', 'A', 2500, 'PRIVATE', 'A'),
    ('ICU1', 'ICU', 'D', 4500, 'INTENSIVE CARE', 'A'),
    ('409', '4F', '', 0, 'UNCLASSIFIED', 'A');

INSERT INTO BUILD_FILE..tbCoDiet (DietID, Diet, Remark) VALUES
    ('DT01', 'REGULAR DIET', ''), ('DT02', 'LOW SALT, LOW FAT DIET', 'NO ADDED SALT'), ('DT03', 'NPO', 'NOTHING BY MOUTH');

-- A dosage's frequency is the number of doses a day: a request line takes it as its quantity.
INSERT INTO BUILD_FILE..tbCoDosage (DosageID, Frequency) VALUES
    ('OD', '1'), ('BID', '2'), ('TID', '3'), ('Q4', '6'), ('PRN', '1');

INSERT INTO BUILD_FILE..tbCoChiefComplaint (ChiefComplaintID, ChiefComplaint) VALUES
    ('CC01', 'CHEST PAIN'), ('CC02', 'FEVER'), ('CC03', 'LACERATED WOUND'), ('CC04', 'ABDOMINAL PAIN'),
    ('CC05', 'DIZZINESS'), ('CC06', 'DIFFICULTY OF BREATHING');

INSERT INTO BUILD_FILE..tbCoADmPackage (PackageID, Package) VALUES
    ('AP01', 'PNEUMONIA CARE PACKAGE'), ('AP02', 'DENGUE WATCH PACKAGE');
INSERT INTO BUILD_FILE..tbExecPackageCode (PackageID, Description) VALUES
    ('EX01', 'EXECUTIVE CHECK-UP GOLD');

INSERT INTO BUILD_FILE..tbPatientProblem (PPCODE, DESCRIPTION, AllowSeparateClaim) VALUES
    ('PP01', 'HYPERTENSION', '0'), ('PP02', 'DIABETES MELLITUS TYPE 2', '0'), ('PP03', 'ANIMAL BITE', '1');

INSERT INTO BUILD_FILE..tbicddiagmain (code, Description) VALUES
    ('I20.0', 'UNSTABLE ANGINA'), ('S61.9', 'OPEN WOUND OF WRIST AND HAND, UNSPECIFIED'),
    ('J18.9', 'PNEUMONIA, UNSPECIFIED'), ('K29.1', 'OTHER ACUTE GASTRITIS'), ('H81.1', 'BENIGN PAROXYSMAL VERTIGO');

INSERT INTO BUILD_FILE..tbCoAdmissionType (AdmissionTypeID, AdmissionType, Status) VALUES
    ('EMR', 'EMERGENCY', '1'), ('ELC', 'ELECTIVE', '1');
INSERT INTO BUILD_FILE..tbcoPatientClass (ClassCode, Classification, STATUS) VALUES
    ('P', 'PAY', 1), ('S', 'SERVICE', 1), ('C', 'CHARITY', 1);
INSERT INTO BUILD_FILE..tbCoPrecautions (PrecautionID, Precaution, Color, Status) VALUES
    ('1', 'FALL PRECAUTION', '65535', 'A'), ('2', 'CONTACT PRECAUTION', '255', 'A'), ('3', 'AIRBORNE PRECAUTION', '16711680', 'A');
INSERT INTO BUILD_FILE..tbcoHospital (HospitalID, HospitalName) VALUES
    ('H01', 'PANGASINAN PROVINCIAL HOSPITAL'), ('H02', 'DAGUPAN DOCTORS HOSPITAL');
INSERT INTO BUILD_FILE..tbCoVessel (VesselCode, VesselName) VALUES ('V01', 'MV SANTA ELVIRA STAR');

INSERT INTO BUILD_FILE..tbCoDoctorBill (DoctorID, Description, Amount, Status) VALUES
    ('D0101', 'ER CONSULTATION', 500, 1), ('D0102', 'ER CONSULTATION', 600, 1), ('D0105', 'ER CONSULTATION', 0, 1);
INSERT INTO BUILD_FILE..tbCoDoctorAffiliated (DoctorID) VALUES ('D0101'), ('D0102'), ('D0105');

INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, LocationID, StockCardRevenueID, isPackage) VALUES
    ('LB', 'LABORATORY', '', '', 0), ('XR', 'X-RAY', '', '', 0), ('US', 'ULTRASOUND', '', '', 0),
    ('CT', 'CT SCAN', '', '', 0), ('HS', 'HEART STATION', '', '', 0), ('PT', 'PHYSICAL THERAPY', '', '', 0),
    ('PA', 'PULMONARY', '', '', 0), ('NU', 'NUCLEAR MEDICINE', '', '', 0), ('PH', 'PHARMACY', '20', 'PH', 0),
    ('CS', 'CENTRAL SUPPLY', '21', 'CS', 0), ('ER', 'EMERGENCY ROOM', '', '', 0), ('MD', 'DOCTORS FEES', '', '', 0),
    ('OX', 'OXYGEN', '', '', 0), ('OR', 'OPERATING ROOM', '', '', 0), ('PK', 'PACKAGES', '', '', 1);

-- Laboratory: STAT flag "Y" (always STAT), "N" (always routine) or '' (by day and hour).
INSERT INTO BUILD_FILE..tbCoLabExam (LabexamID, LabExam, LabSectionID, stat, Isprocedure, Openquantity, MaxQty,
    RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, FixRate, Status) VALUES
    ('L001', 'COMPLETE BLOOD COUNT', 'HEM', '', 0, 0, NULL, 250, 275, 300, 325, 350, 200, 260, 280, 300, 'N', 'A'),
    ('L002', 'URINALYSIS', 'CM', 'N', 0, 0, NULL, 120, 130, 140, 150, 160, 100, 125, 135, 145, 'N', 'A'),
    ('L003', 'TROPONIN I', 'CHE', 'Y', 0, 0, NULL, 1500, 1600, 1700, 1800, 1900, 1200, 1550, 1650, 1750, 'Y', 'A'),
    ('L004', 'SODIUM', 'CHE', '', 0, 0, NULL, 200, 210, 220, 230, 240, 160, 205, 215, 225, 'N', 'A'),
    ('L005', 'POTASSIUM', 'CHE', '', 0, 0, NULL, 200, 210, 220, 230, 240, 160, 205, 215, 225, 'N', 'A'),
    ('L006', 'CHLORIDE', 'CHE', '', 0, 0, NULL, 200, 210, 220, 230, 240, 160, 205, 215, 225, 'N', 'A'),
    ('L010', 'SERUM ELECTROLYTES PROFILE', 'CHE', '', 0, 0, NULL, 550, 580, 610, 640, 670, 450, 560, 600, 630, 'N', 'A'),
    ('L020', 'BLOOD TYPING', 'BB', '', 0, 0, NULL, 150, 160, 170, 180, 190, 120, 155, 165, 175, 'N', 'A'),
    ('L031', 'CAPILLARY BLOOD GLUCOSE', 'CHE', '', 1, 1, 6, 80, 85, 90, 95, 100, 60, 82, 88, 92, 'N', 'A'),
    ('L032', 'ARTERIAL BLOOD GAS', 'CHE', 'Y', 1, 1, NULL, 900, 950, 1000, 1050, 1100, 700, 920, 970, 990, 'N', 'A');

INSERT INTO BUILD_FILE..tbCoSpecimen (SpecimenID, Description) VALUES
    ('S01', 'WHOLE BLOOD (EDTA)'), ('S02', 'SERUM'), ('S03', 'URINE'), ('S04', 'PLASMA (HEPARIN)'), ('S05', 'ARTERIAL BLOOD');
INSERT INTO BUILD_FILE..tbCoLabExamSpecimen (LabExamID, SpecimenID, SortOrder) VALUES
    ('L001', 'S01', 1), ('L002', 'S03', 1), ('L003', 'S02', 1), ('L003', 'S04', 2), ('L004', 'S02', 1),
    ('L005', 'S02', 1), ('L006', 'S02', 1), ('L010', 'S02', 1), ('L020', 'S01', 1), ('L032', 'S05', 1);
INSERT INTO BUILD_FILE..tbCoLabProfile (ProfileID, ExamID, SortOrder) VALUES
    ('L010', 'L004', 1), ('L010', 'L005', 2), ('L010', 'L006', 3);

INSERT INTO BUILD_FILE..tbCoXrayExam (XrayexamID, XrayExam, Isprocedure, Openquantity, MaxQty,
    RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, FixRate, Status) VALUES
    ('X001', 'CHEST PA', 0, 0, NULL, 400, 420, 440, 460, 480, 320, 410, 430, 450, 'N', 'A'),
    ('X002', 'SKULL APL', 0, 0, NULL, 550, 570, 590, 610, 630, 450, 560, 580, 600, 'N', 'A'),
    ('X010', 'FLUOROSCOPY (PER SPOT FILM)', 1, 1, 4, 700, 730, 760, 790, 820, 560, 710, 740, 770, 'N', 'A');
INSERT INTO BUILD_FILE..tbCoUltraExam (UltraExamID, UltraExam, Isprocedure, Openquantity, MaxQty,
    RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, FixRate, Status) VALUES
    ('U001', 'WHOLE ABDOMEN ULTRASOUND', 0, 0, NULL, 1800, 1900, 2000, 2100, 2200, 1500, 1850, 1950, 2050, 'N', 'A'),
    ('U002', 'PELVIC ULTRASOUND', 0, 0, NULL, 1200, 1250, 1300, 1350, 1400, 1000, 1220, 1280, 1320, 'N', 'A');
INSERT INTO BUILD_FILE..tbCoCTExam (CtExamID, CTExam, Isprocedure, Openquantity, MaxQty,
    RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, FixRate, Status) VALUES
    ('C001', 'CT SCAN, HEAD (PLAIN)', 0, 0, NULL, 4500, 4700, 4900, 5100, 5300, 3800, 4600, 4800, 5000, 'Y', 'A');
INSERT INTO BUILD_FILE..tbCoHSExam (HSExamID, HSExam, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI,
    FixRate, Status) VALUES
    ('H001', 'ELECTROCARDIOGRAM (12 LEADS)', 350, 370, 390, 410, 430, 280, 360, 380, 400, 'N', 'A'),
    ('H002', '2D ECHO', 3000, 3150, 3300, 3450, 3600, 2500, 3050, 3200, 3350, 'Y', 'A');
INSERT INTO BUILD_FILE..tbCoNucExam (NucExamID, NuclearExam, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI,
    FixRate, Status) VALUES
    ('N001', 'THYROID SCAN', 3500, 3600, 3700, 3800, 3900, 3000, 3550, 3650, 3750, 'N', 'A');
INSERT INTO BUILD_FILE..tbCoPTExam (PTExamID, PTExam, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI,
    FixRate, Status) VALUES
    ('P001', 'CHEST PHYSIOTHERAPY', 300, 320, 340, 360, 380, 250, 310, 330, 350, 'N', 'A');
INSERT INTO BUILD_FILE..tbCoRTSExam (RTSExamID, RTSExam, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI,
    FixRate, Status) VALUES
    ('R001', 'NEBULIZATION', 150, 160, 170, 180, 190, 120, 155, 165, 175, 'N', 'A'),
    ('R002', 'SPIROMETRY', 900, 950, 1000, 1050, 1100, 750, 920, 970, 990, 'N', 'A');

-- Services by section: ER procedures and the ER fee, chief complaints (AA), OR procedures, anaesthesia, oxygen.
INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherSectionID, OtherRevenueID, OtherRevenue, SectionID, IsOpenCLose,
    RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, FixRate, Status) VALUES
    ('ER', '5914', 'EMERGENCY ROOM FEE', '', '0', 300, 300, 300, 300, 300, 300, 300, 300, 330, 'Y', 'A'),
    ('ER', '5920', 'SUTURING, MINOR', 'PRC', '0', 800, 850, 900, 950, 1000, 650, 820, 870, 920, 'N', 'A'),
    ('ER', '5921', 'INCISION AND DRAINAGE', 'PRC', '0', 1000, 1050, 1100, 1150, 1200, 800, 1020, 1070, 1120, 'N', 'A'),
    ('ER', '5930', 'ECG READING AT BEDSIDE', 'HS', '0', 250, 260, 270, 280, 290, 200, 255, 265, 275, 'N', 'A'),
    ('AA', 'CC01', 'CHEST PAIN', '', '0', 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 'A'),
    ('AA', 'CC02', 'FEVER', '', '0', 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 'A'),
    ('AA', 'CC03', 'LACERATED WOUND', '', '0', 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 'A'),
    ('AA', 'CC04', 'ABDOMINAL PAIN', '', '0', 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 'A'),
    ('AA', 'CC05', 'DIZZINESS', '', '0', 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 'A'),
    ('AA', 'CC06', 'DIFFICULTY OF BREATHING', '', '0', 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 'A'),
    ('OR', 'OR01', 'APPENDECTOMY', 'PRC', '0', 15000, 15500, 16000, 16500, 17000, 12000, 15200, 15700, 16200, 'N', 'A'),
    ('OR', 'OR02', 'WOUND DEBRIDEMENT', 'PRC', '0', 5000, 5200, 5400, 5600, 5800, 4000, 5100, 5300, 5500, 'N', 'A'),
    ('OR', 'OR09', 'OR TABLE USE', 'FEE', '0', 2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 'Y', 'A'),
    ('EA', 'EA01', 'GENERAL ANESTHESIA', '', '0', 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 'A'),
    ('EA', 'EA02', 'SPINAL ANESTHESIA', '', '0', 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 'A'),
    ('OX', 'OX01', 'OXYGEN, PIPED (PER HOUR)', '', '1', 60, 60, 60, 60, 60, 60, 60, 60, 66, 'Y', 'A'),
    ('OX', 'OX02', 'OXYGEN TANK (PER PSI)', '', '0', 2, 2, 2, 2, 2, 2, 2, 2, 2.2, 'Y', 'A');

INSERT INTO BUILD_FILE..tbCoPackageItems (PackageID, RevenueID, SummaryCode, ItemID, Quantity, Amount, LocationID) VALUES
    ('PK01', 'PH', 'MED', 'M001', 2, 30, '20'), ('PK01', 'CS', 'SUP', 'S001', 1, 45, '21');
