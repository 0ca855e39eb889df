-- The nursing sheets: the fluid sheet of the day the ER visit 240001B has stayed, and the diet
-- order behind the current diet of the admission 2400123.
INSERT INTO STATION..tbNurseFluid (IDNum, DateEntered, Shift, Oral, Parenteral, InputTotal, Urine, Drainage, Others,
    OutputTotal, NurseID, Transdate, Hostname) VALUES
    ('240001B', date('now', 'localtime', '-20 hours'), '0', '400', '1000', '1400', '600', '50', '', '650', 'N1001',
     datetime('now', 'localtime', '-20 hours'), 'ER-STATION-1'),
    ('240001B', date('now', 'localtime', '-14 hours'), '1', '250', '1000', '1250', '500', '30', 'EMESIS 100', '630', 'N1001',
     datetime('now', 'localtime', '-14 hours'), 'ER-STATION-1'),
    ('240001B', date('now', 'localtime', '-8 hours'), '2', '100', '800', '900', '450', '20', '', '470', 'N1002',
     datetime('now', 'localtime', '-8 hours'), 'ER-STATION-2'),
    ('240001B', date('now', 'localtime', '-2 hours'), '3', '750', '2800', '3550', '1550', '100', 'EMESIS 100', '1750', 'N1002',
     datetime('now', 'localtime', '-2 hours'), 'ER-STATION-2');

INSERT INTO STATION..tbNurseDietOrder (IDNum, HospNum, DietID, OrderDate, Remarks, OrderedBy, ExtraMeal, Remarks2) VALUES
    ('2400123', (SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IDNum = '2400123'), 'DT02',
     datetime('now', 'localtime', '-20 hours'), 'LOW SALT', 'DALISAY, MARICEL', '', '');
