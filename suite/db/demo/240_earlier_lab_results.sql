-- VILLANUEVA's (10002) earlier visit (235002B) had its blood sugar and haemoglobin taken, so that the
-- historical laboratory print of his visit of today lists earlier results of the same tests.
INSERT INTO LABORATORY..tbLabResults (RequestNum, ReferenceNum, HospNum, IDNum, StationID, Section, LabExamID, Exam,
    Result, Unit, NormalValue, IsAbnormal, IsPanic, Resultdate, VerifiedBy, VerifiedDate) VALUES
    ('L2351', 'C2351', '10002', '235002B', 'ER', 'CHE', 'L010', 'FASTING BLOOD SUGAR', '101', 'mg/dL', '70 - 110', 0, 0,
     datetime('now', 'localtime', '-20 days', '+40 minutes'), 'MT02', datetime('now', 'localtime', '-20 days', '+55 minutes')),
    ('L2352', 'C2351', '10002', '235002B', 'ER', 'HEM', 'L002', 'HEMOGLOBIN', '141', 'g/L', '120 - 160', 0, 0,
     datetime('now', 'localtime', '-20 days', '+42 minutes'), 'MT02', datetime('now', 'localtime', '-20 days', '+57 minutes'));
