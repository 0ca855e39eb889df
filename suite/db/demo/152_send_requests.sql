-- The common exams of the chart's send-requests tab and its list of other departments.
INSERT INTO STATION..LaboratoryExams (Code, Description, sectioncode, Status, Common) VALUES
    ('L001', 'COMPLETE BLOOD COUNT', 'HEM', 'A', 'Y'),
    ('L002', 'URINALYSIS', 'CM', 'A', 'Y'),
    ('L003', 'TROPONIN I', 'CHE', 'A', 'Y'),
    ('L004', 'SODIUM', 'CHE', 'A', 'Y'),
    ('L005', 'POTASSIUM', 'CHE', 'A', 'Y'),
    ('L006', 'CHLORIDE', 'CHE', 'A', 'N'),
    ('L010', 'SERUM ELECTROLYTES PROFILE', 'CHE', 'A', 'Y'),
    ('L020', 'BLOOD TYPING', 'BB', 'A', 'Y'),
    ('L040', 'LIPID PROFILE', 'CHE', 'A', 'Y'),
    ('L044', 'PROTHROMBIN TIME', 'HEM', 'I', 'Y');
INSERT INTO STATION..XrayExams (Code, Description, Status, Common) VALUES
    ('X001', 'CHEST PA', 'A', 'Y'),
    ('X002', 'SKULL APL', 'A', 'Y'),
    ('X003', 'CERVICAL SPINE APL', 'A', 'Y'),
    ('X004', 'ABDOMEN UPRIGHT AND SUPINE', 'A', 'N');
INSERT INTO STATION..UltraExams (Code, Description, Status, Common) VALUES
    ('U001', 'WHOLE ABDOMEN ULTRASOUND', 'A', 'Y'),
    ('U002', 'PELVIC ULTRASOUND', 'A', 'Y'),
    ('U003', 'KIDNEY, URETERS AND BLADDER ULTRASOUND', 'A', 'Y');
INSERT INTO STATION..OtherExams (RevenueID, ItemName) VALUES
    ('PT', 'PHYSICAL THERAPY'), ('CT', 'CT SCAN'), ('PA', 'PULMONARY'), ('AU', 'AUDIOMETRY'),
    ('NU', 'NUCLEAR MEDICINE'), ('NE', 'NEUROLOGY'), ('HS', 'HEART STATION'), ('MR', 'MRI'),
    ('WC', 'WOMEN''S CENTRE');
