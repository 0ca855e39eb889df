-- The nursing sheets: today's and yesterday's fluid sheet of the ER visit 240001B, and the diet
-- order behind the current diet of the admission 2400123.
INSERT INTO STATION..tbNurseFluid (IDNum, DateEntered, Shift, Oral, Parenteral, InputTotal, Urine, Drainage, Others,
    OutputTotal, NurseID, Transdate, Hostname) VALUES
    ('240001B', date('now', 'localtime', '-1 day'), '0', '400', '1000', '1400', '600', '50', '', '650', 'N1001',
     datetime('now', 'localtime', '-1 day', 'start of day', '+15 hours'), 'ER-STATION-1'),
    ('240001B', date('now', 'localtime', '-1 day'), '1', '250', '1000', '1250', '500', '30', 'EMESIS 100', '630', 'N1001',
     datetime('now', 'localtime', '-1 day', 'start of day', '+23 hours'), 'ER-STATION-1'),
    ('240001B', date('now', 'localtime', '-1 day'), '2', '100', '800', '900', '450', '20', '', '470', 'N1002',
     datetime('now', 'localtime', 'start of day', '+7 hours'), 'ER-STATION-2'),
    ('240001B', date('now', 'localtime', '-1 day'), '3', '750', '2800', '3550', '1550', '100', 'EMESIS 100', '1750', 'N1002',
     datetime('now', 'localtime', 'start of day', '+7 hours'), 'ER-STATION-2'),
    ('240001B', date('now', 'localtime'), '0', '300', '1000', '1300', '550', '40', '', '590', 'N1001',
     datetime('now', 'localtime', 'start of day', '+15 hours'), 'ER-STATION-1');

INSERT INTO STATION..tbNurseDietOrder (IDNum, HospNum, DietID, OrderDate, Remarks, OrderedBy, ExtraMeal, Remarks2) VALUES
    ('2400123', (SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IDNum = '2400123'), 'DT02',
     datetime('now', 'localtime', '-1 day', 'start of day', '+9 hours'), 'LOW SALT', 'DALISAY, MARICEL', '', '');
