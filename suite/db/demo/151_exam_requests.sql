-- Exams of every department for request entry: more laboratory, X-ray, ultrasound and CT exams,
-- neurology and pulmonary exams, MRI and women's-centre services, with prices per rate class and
-- HMO rates by class.
INSERT INTO BUILD_FILE..tbCoLabExam (LabexamID, LabExam, LabSectionID, stat, Isprocedure, Openquantity, MaxQty,
    RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, FixRate, Status) VALUES
    ('L040', 'LIPID PROFILE', 'CHE', '', 0, 0, NULL, 900, 950, 1000, 1050, 1100, 750, 920, 970, 990, 'N', 'A'),
    ('L041', 'CHOLESTEROL', 'CHE', '', 0, 0, NULL, 250, 265, 280, 295, 310, 200, 255, 270, 285, 'N', 'A'),
    ('L042', 'TRIGLYCERIDES', 'CHE', '', 0, 0, NULL, 300, 315, 330, 345, 360, 240, 305, 320, 335, 'N', 'A'),
    ('L043', 'BLOOD CULTURE', 'MIC', 'N', 1, 1, 2, 1200, 1260, 1320, 1380, 1440, 1000, 1220, 1280, 1340, 'N', 'A'),
    ('L044', 'PROTHROMBIN TIME', 'HEM', '', 0, 0, NULL, 450, 470, 490, 510, 530, 360, 455, 475, 495, 'N', 'A');
INSERT INTO BUILD_FILE..tbCoLabExamSpecimen (LabExamID, SpecimenID, SortOrder) VALUES
    ('L040', 'S02', 1), ('L041', 'S02', 1), ('L042', 'S02', 1), ('L043', 'S01', 1), ('L043', 'S05', 2),
    ('L044', 'S04', 1);
INSERT INTO BUILD_FILE..tbCoLabProfile (ProfileID, ExamID, SortOrder) VALUES
    ('L040', 'L041', 1), ('L040', 'L042', 2);

INSERT INTO BUILD_FILE..tbCoXrayExam (XrayexamID, XrayExam, Isprocedure, Openquantity, MaxQty,
    RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, FixRate, Status) VALUES
    ('X003', 'CERVICAL SPINE APL', 0, 0, NULL, 600, 630, 660, 690, 720, 480, 610, 640, 670, 'N', 'A'),
    ('X004', 'ABDOMEN UPRIGHT AND SUPINE', 0, 0, NULL, 650, 680, 710, 740, 770, 520, 660, 690, 720, 'N', 'A');
INSERT INTO BUILD_FILE..tbCoUltraExam (UltraExamID, UltraExam, Isprocedure, Openquantity, MaxQty,
    RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, FixRate, Status) VALUES
    ('U003', 'KIDNEY, URETERS AND BLADDER ULTRASOUND', 0, 0, NULL, 1500, 1575, 1650, 1725, 1800, 1200, 1520, 1600,
     1680, 'N', 'A'),
    ('U004', 'DOPPLER STUDY (PER EXTREMITY)', 1, 1, 2, 2500, 2625, 2750, 2875, 3000, 2000, 2550, 2650, 2800, 'N', 'A');
INSERT INTO BUILD_FILE..tbCoCTExam (CtExamID, CTExam, Isprocedure, Openquantity, MaxQty,
    RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, FixRate, Status) VALUES
    ('C002', 'CT SCAN, CHEST (WITH CONTRAST)', 0, 0, NULL, 8500, 8900, 9300, 9700, 10100, 7000, 8700, 9000, 9400,
     'Y', 'A'),
    ('C003', 'CT SCAN, WHOLE ABDOMEN', 0, 0, NULL, 9500, 9950, 10400, 10850, 11300, 8000, 9700, 10000, 10500, 'Y', 'A');
INSERT INTO BUILD_FILE..tbCoRTSExam (RTSExamID, RTSExam, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI,
    FixRate, Status) VALUES
    ('R003', 'PULSE OXIMETRY', 100, 105, 110, 115, 120, 80, 102, 108, 112, 'N', 'A');
INSERT INTO BUILD_FILE..tbCoNeuroExam (NeuroExamID, NeuroExam, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH,
    RateI, FixRate, Status) VALUES
    ('E001', 'ELECTROENCEPHALOGRAM (EEG)', 2500, 2625, 2750, 2875, 3000, 2000, 2550, 2650, 2800, 'N', 'A'),
    ('E002', 'NERVE CONDUCTION VELOCITY', 3000, 3150, 3300, 3450, 3600, 2400, 3050, 3200, 3350, 'N', 'A');

-- MRI and the women's centre request their services from the other-revenue file by section.
INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherSectionID, OtherRevenueID, OtherRevenue, SectionID, IsOpenCLose,
    RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, FixRate, Status) VALUES
    ('MR', 'MR01', 'MRI, BRAIN (PLAIN)', '', '0', 12000, 12500, 13000, 13500, 14000, 10000, 12200, 12700, 13200,
     'Y', 'A'),
    ('MR', 'MR02', 'MRI, LUMBOSACRAL SPINE', '', '0', 13000, 13500, 14000, 14500, 15000, 11000, 13200, 13700, 14200,
     'Y', 'A'),
    ('WC', 'WC01', 'MAMMOGRAPHY, BILATERAL', '', '0', 2200, 2300, 2400, 2500, 2600, 1800, 2250, 2350, 2450, 'N', 'A');
INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, LocationID, StockCardRevenueID, isPackage) VALUES
    ('NE', 'NEUROLOGY', '', '', 0), ('MR', 'MRI', '', '', 0), ('WC', 'WOMEN''S CENTRE', '', '', 0);

INSERT INTO STATION..tbNurseHMORateByClass (RevenueID, ItemID, RateClass, HMORate) VALUES
    ('LB', 'L002', 'A', 110), ('LB', 'L040', 'A', 850), ('US', 'U001', 'A', 1700), ('CT', 'C001', 'A', 4200),
    ('PA', 'R001', 'A', 140), ('NE', 'E001', 'A', 2300), ('XR', 'X002', 'A', 0);
