-- The laboratory, X-ray and ultrasound services the cashier's windows charge: the hospital's
-- revenue file holds its common exams under codes of their own (LSV, XSV, USV), with the exams'
-- names and prices. An exam's own code is never a service code of its department: the clinical
-- window looks a code up as a service first, and takes it as an exam (with its specimen and
-- portable-machine questions) only when no service has it.
INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherSectionID, OtherRevenueID, OtherRevenue, SectionID, IsOpenCLose,
    RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, FixRate, Status) VALUES
    ('LB', 'LSV01', 'COMPLETE BLOOD COUNT', 'HEM', '0', 250, 275, 300, 325, 350, 200, 260, 280, 300, 'N', 'A'),
    ('LB', 'LSV02', 'URINALYSIS', 'CM', '0', 120, 130, 140, 150, 160, 100, 125, 135, 145, 'N', 'A'),
    ('LB', 'LSV03', 'TROPONIN I', 'CHE', '0', 1500, 1600, 1700, 1800, 1900, 1200, 1550, 1650, 1750, 'Y', 'A'),
    ('LB', 'LSV10', 'SERUM ELECTROLYTES PROFILE', 'CHE', '0', 550, 580, 610, 640, 670, 450, 560, 600, 630, 'N', 'A'),
    ('LB', 'LSV20', 'BLOOD TYPING', 'BB', '0', 150, 160, 170, 180, 190, 120, 155, 165, 175, 'N', 'A'),
    ('XR', 'XSV01', 'CHEST PA', '', '0', 400, 420, 440, 460, 480, 320, 410, 430, 450, 'N', 'A'),
    ('XR', 'XSV02', 'SKULL APL', '', '0', 550, 570, 590, 610, 630, 450, 560, 580, 600, 'N', 'A'),
    ('XR', 'XSV03', 'CERVICAL SPINE APL', '', '0', 600, 630, 660, 690, 720, 480, 610, 640, 670, 'N', 'A'),
    ('US', 'USV01', 'WHOLE ABDOMEN ULTRASOUND', '', '0', 1800, 1900, 2000, 2100, 2200, 1500, 1850, 1950, 2050, 'N', 'A'),
    ('US', 'USV02', 'PELVIC ULTRASOUND', '', '0', 1200, 1250, 1300, 1350, 1400, 1000, 1220, 1280, 1320, 'N', 'A');
