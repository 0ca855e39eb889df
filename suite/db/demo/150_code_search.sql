-- Pulmonary and neurology exams of the chart's pick lists; one of each is no longer offered.
INSERT INTO STATION..RTSExams (Code, Description, Status) VALUES
    ('R001', 'NEBULIZATION', 'A'),
    ('R002', 'SPIROMETRY', 'A'),
    ('R003', 'PULSE OXIMETRY', 'A'),
    ('R009', 'INCENTIVE SPIROMETRY (OLD)', 'I');

INSERT INTO STATION..NeuroExams (Code, Description, Status) VALUES
    ('E001', 'ELECTROENCEPHALOGRAM (EEG)', 'A'),
    ('E002', 'NERVE CONDUCTION VELOCITY', 'A'),
    ('E009', 'EVOKED POTENTIAL (OLD)', 'I');
