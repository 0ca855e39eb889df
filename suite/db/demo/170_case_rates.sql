-- PhilHealth case rates and the coded discharge order.
UPDATE PATIENT_DATA..tbHospitalInfo SET UseICDNurseDischarge = 1, ERClearFinalDiag = 1;
UPDATE STATION..tbNursing_Settings SET ERDOrderCaseRate = 1;
UPDATE STATION..tbNurseSetup SET value = '1' WHERE Field = 'EnableDischargeOrderOPD';

-- Packages: one that may be a second case rate, one that may not, two paid at their
-- percentages as a second case rate.
INSERT INTO MEDICARE..tbMedPackage (PackageID, Package, Amount, PF, HCIPercentage, PFPercentage, CaseRatePercentage,
    isAllowSecondCR) VALUES
    ('MCR-PNEU2', 'Pneumonia II (moderate risk)', 15000, 4500, NULL, NULL, 100, 1),
    ('MCR-GAST', 'Acute gastritis', 6000, 1800, NULL, NULL, 100, 0),
    ('MCR-ANGI', 'Unstable angina', 20000, 6000, 70, 30, 50, 1),
    ('PCR-WOUND', 'Simple wound repair', 10000, 3000, 35, 15, 50, 1),
    ('PCR-DRAIN', 'Incision and drainage', 8000, 2400, 70, 30, 50, 0);

INSERT INTO MEDICARE..tbMed_MedicalCaseRates (ICDCode, PackageID, Description) VALUES
    ('J18.9', 'MCR-PNEU2', 'Pneumonia, unspecified; Community-acquired pneumonia, moderate risk'),
    ('K29.1', 'MCR-GAST', 'Other acute gastritis'),
    ('I20.0', 'MCR-ANGI', 'Unstable angina'),
    ('J15.9', 'MCR-PNEU2', 'Bacterial pneumonia, unspecified');

INSERT INTO BUILD_FILE..tbicddiagmain (code, Description) VALUES
    ('J15.9', 'BACTERIAL PNEUMONIA, UNSPECIFIED'), ('R50.9', 'FEVER, UNSPECIFIED');

INSERT INTO STATION..TBPHICSUBDESC (CODE, SubDesc, "Order") VALUES
    ('I20.0', 'UNSTABLE ANGINA', 1),
    ('I20.0', 'CRESCENDO ANGINA', 2),
    ('I20.0', 'PREINFARCTION SYNDROME', 3);

INSERT INTO MEDICARE..tbMed_Procedures (RVSCODE, Description, PackageID, Status) VALUES
    ('12001', 'Simple repair of superficial wounds, 2.5 cm or less', 'PCR-WOUND', '1'),
    ('10060', 'Incision and drainage of abscess, simple', 'PCR-DRAIN', '1'),
    ('11042', 'Debridement, subcutaneous tissue', 'PCR-WOUND', '0');

INSERT INTO MEDICARE..tbMedRVS (node_key, description, Unit) VALUES
    ('12001', 'SIMPLE REPAIR OF SUPERFICIAL WOUNDS', 4),
    ('10060', 'INCISION AND DRAINAGE OF ABSCESS', 3),
    ('12002', 'SIMPLE REPAIR OF SUPERFICIAL WOUNDS, 2.6 CM TO 7.5 CM', 5);

-- The lacerated hand of the ER visit was repaired; the admitted pneumonia has its diagnosis
-- saved with the first case rate.
INSERT INTO STATION..tbORMasterFile (IDNUM, HospNum, USERID, REFNUM, PHICCODE, TransDate, OperationDate, RVSPoints)
VALUES ('240002B', '10002', 'N1001', 'OR-1001', '12001', datetime('now', 'localtime', '-30 minutes'),
    datetime('now', 'localtime', '-100 minutes'), 4);

INSERT INTO PATIENT_DATA..tbPatientDiagnosis (IDNUM, DIAGNOSISID, ORDERNUMBER, PRIMARYDIAGNOSIS) VALUES
    ('2400123', 'J18.9', 1, 'Y');
INSERT INTO STATION..tbPxICDRVS (IDNUM, ICD, RVS, ICDDescription, RVSDescription, CASETYPE) VALUES
    ('2400123', 'J18.9', '', 'COMMUNITY-ACQUIRED PNEUMONIA, MODERATE RISK', '', '1');
