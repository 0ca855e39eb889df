-- Exams of the CT, heart station, nuclear medicine, physical therapy and audiometry pickers; one
-- of each list is no longer offered.
INSERT INTO BUILD_FILE..tbCoNucExam (NucExamID, NuclearExam, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH,
    RateI, FixRate, Status) VALUES
    ('N002', 'BONE SCAN (WHOLE BODY)', 6500, 6700, 6900, 7100, 7300, 5500, 6600, 6800, 7000, 'N', 'A');
INSERT INTO BUILD_FILE..tbCoPTExam (PTExamID, PTExam, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI,
    FixRate, Status) VALUES
    ('P002', 'ULTRASOUND THERAPY', 450, 470, 490, 510, 530, 380, 460, 480, 500, 'N', 'A');

INSERT INTO STATION..CTExams (Code, Description, Status) VALUES
    ('C001', 'CT SCAN, HEAD (PLAIN)', 'A'),
    ('C002', 'CT SCAN, CHEST (WITH CONTRAST)', 'A'),
    ('C003', 'CT SCAN, WHOLE ABDOMEN', 'A'),
    ('C009', 'CT SCAN, SINUSES (OLD)', 'I');

INSERT INTO STATION..HSExams (Code, Description, Status) VALUES
    ('H001', 'ELECTROCARDIOGRAM (12 LEADS)', 'A'),
    ('H002', '2D ECHO', 'A'),
    ('H009', 'VECTORCARDIOGRAM (OLD)', 'I');

INSERT INTO STATION..NuclearExams (Code, Description, Status) VALUES
    ('N001', 'THYROID SCAN', 'A'),
    ('N002', 'BONE SCAN (WHOLE BODY)', 'A'),
    ('N009', 'GALLIUM SCAN (OLD)', 'I');

INSERT INTO STATION..PTExams (Code, Description, Status) VALUES
    ('P001', 'CHEST PHYSIOTHERAPY', 'A'),
    ('P002', 'ULTRASOUND THERAPY', 'A'),
    ('P009', 'DIATHERMY (OLD)', 'I');

INSERT INTO STATION..AudioExams (Code, Description, Status) VALUES
    ('A001', 'PURE TONE AUDIOMETRY', 'A'),
    ('A002', 'TYMPANOMETRY', 'A'),
    ('A003', 'SPEECH AUDIOMETRY', 'A'),
    ('A009', 'BEKESY AUDIOMETRY (OLD)', 'I');

-- Standard operating procedures of the ER and its neighbours.
INSERT INTO STATION..tbSOP (SOPCode, SOPTitle, QPNumber, SOPDescription, Department) VALUES
    ('ER-001', 'TRIAGE OF ER PATIENTS', 'QP-ER-01',
     'Every patient is seen by the triage nurse on arrival.' || char(13) || char(10) ||
     'Vital signs are taken and the triage category is written on the chart.', 'ER'),
    ('ER-002', 'BLOOD TRANSFUSION', 'QP-ER-02',
     'Two nurses check the patient''s name, blood type and unit number at the bedside before the transfusion starts.',
     'ER'),
    ('ER-003', 'CODE BLUE RESPONSE', 'QP-ER-03',
     'The first responder calls the code, starts compressions and sends for the crash cart.', 'ER'),
    ('LB-001', 'SPECIMEN LABELLING', 'QP-LB-01',
     'Label every specimen at the bedside with the patient''s name, hospital number and the time of collection.', 'LB'),
    ('XR-001', 'PORTABLE X-RAY REQUESTS', 'QP-XR-01',
     'Request a portable machine only for patients who cannot be moved to the X-ray room.', 'XR'),
    ('ER-004', 'PATIENT TRANSFER TO THE WARDS', NULL, NULL, NULL);
