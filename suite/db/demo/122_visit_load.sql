-- A second OPD patient waiting for the ER: she is already in the ER, so accepting her says so.
INSERT INTO STATION..tbTransferfromOPDtoER (HospNum, OPDIDNum, TransferDate, ReferringDoctor, Reason, SentBy) VALUES
    ('10003', '240171B', datetime('now', 'localtime', '-5 minutes'), 'DR. RAMON AQUINO',
     'HIGH GRADE FEVER, FOR ER WORK-UP', 'OPD02');

-- What the registration recorded besides the visit record for an open ER visit, so that its
-- correction shows it.
UPDATE PATIENT_DATA..tbOutPatientHistory SET OxygenSaturation = '95', Waist = '84'
    WHERE IDNum = '240001B';
INSERT INTO PATIENT_DATA..tbInformant (IDNum, InformantName, InformantAddress, InformantRelation, InformantContact)
    VALUES ('240001B', 'DELA PAZ, MIGUEL', '12 RIZAL ST. POBLACION', 'SON', '0917-555-0102');
