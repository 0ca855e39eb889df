-- Hemodialysis notification and level of care in the demo: the chart shows its
-- "Notification for Hemodialysis" button; VILLANUEVA (240002B) already has a pending request,
-- so a second one is refused; SORIANO's admission (2400123) has a level-of-care history.
UPDATE STATION..tbNurseSetup SET value = '1' WHERE Field = 'EnableHemoNotification';

INSERT INTO HEMODIALYSIS..tbHemoDialyzer (DialyzerID, Description, Status) VALUES
    ('DZ01', 'FX 60 HIGH FLUX', 1),
    ('DZ02', 'FX 80 HIGH FLUX', 1),
    ('DZ03', 'POLYFLUX 14L', 1),
    ('DZ04', 'REXEED 15L', 1),
    ('DZ09', 'HEMOFLOW F6 (OLD STOCK)', 0);

INSERT INTO HEMODIALYSIS..tbHemoAccess (AccessID, Description, STATUS) VALUES
    ('1', 'AV FISTULA', 1),
    ('2', 'AV GRAFT', 1),
    ('3', 'IJ CATHETER', 1),
    ('4', 'FEMORAL CATHETER', 1),
    ('10', 'PERMCATH', 1),
    ('5', 'SUBCLAVIAN CATHETER', 0);

INSERT INTO STATION..tbNurseShifts (Shift, Status) VALUES
    ('7AM-3PM', '1'),
    ('3PM-11PM', '1'),
    ('11PM-7AM', '1'),
    ('6AM-6PM', '0');

INSERT INTO HEMODIALYSIS..tbHemo_Communication (HospNum, idnum, Transdate, StationID, WardID, RoomID, PatientClass,
    TreatmentDate, Duration, AccessType, DialyzerID, ConsultantID, ResidentID, Diagnosis, Dialyzate, Heparin, Others,
    ProtamineSulfate, TransactionType, PatientType, TreatmentType, PriorityLevel, BFR, DFR, UserID, recordstatus) VALUES
    ('10002', '240002B', datetime('now', 'localtime', '-1 hours'), 'ER', 'ER', 'ER/OPD', 'P',
     datetime('now', 'localtime', 'start of day', '+1 days', '+9 hours'), '4', 'IJ CATHETER', 'DZ01', 'D0101', '',
     'ACUTE KIDNEY INJURY', 'Bicarb', 'Regular/dose', 'ON OXYGEN 2 LPM', '10 MG', '1', 'O', '0', '1', '300', '500',
     'N1001', NULL);

INSERT INTO STATION..TBNURSELOC (IDNum, Transdate, Shift, LevelOfCare, NurseID, StampDate, RoomID, StationID) VALUES
    ('2400123', date('now', 'localtime', '-1 days'), '7AM-3PM', '3', 'N1001', datetime('now', 'localtime', '-1 days', '-2 hours'), '301', '3F'),
    ('2400123', date('now', 'localtime', '-1 days'), '3PM-11PM', '2', 'N1002', datetime('now', 'localtime', '-20 hours'), '301', '3F'),
    ('2400123', date('now', 'localtime'), '7AM-3PM', '2', 'N1001', datetime('now', 'localtime', '-1 hours'), '301', '3F');
