-- Clinical assessments: every clinical department of the station is offered (exams with their
-- rates, the laboratory's specimens: none for L031, one for L001, several for L003), with
-- medicines, supplies, oxygen and doctors' fees.
INSERT INTO BUILD_FILE..tbERDepartmentLists (ListName, RevenueID, SortOrder) VALUES
    ('CLINICAL', 'LB', 5), ('CLINICAL', 'XR', 6), ('CLINICAL', 'US', 7), ('CLINICAL', 'CT', 8),
    ('CLINICAL', 'PH', 9), ('CLINICAL', 'CS', 10), ('CLINICAL', 'MD', 11), ('CLINICAL', 'OX', 12);

-- A cash credit memo: BAUTISTA, LIGAYA (240003B) paid a second item under receipt OR-778812.
INSERT INTO BILLING..tbCashAssessment (HospNum, idnum, PatientName, TransDate, AssessNum, AssessType, RevenueID, ItemID,
    Description, Quantity, UnitPrice, Amount, RequestDocID, StationID, UserID, ORNumber, RecordStatus) VALUES
    ('10003', '240003B', 'BAUTISTA, LIGAYA', datetime('now', 'localtime', '-70 minutes'), 'ER2991', 'C', 'PH', 'M001',
     'PARACETAMOL 500MG TAB', 4, 5, 20, '', 'ER', 'N1001', 'OR-778812', '');

-- A revoked walk-in line.
INSERT INTO BILLING..tbCashAssessment (HospNum, idnum, PatientName, TransDate, AssessNum, AssessType, RevenueID, ItemID,
    Description, Quantity, UnitPrice, Amount, RequestDocID, StationID, UserID, ORNumber, RecordStatus, RevokeBy,
    RevokeReason) VALUES
    ('CASH', 'CASH', 'DIZON, ARNEL', datetime('now', 'localtime', 'start of day', '+480 minutes'), 'C2050T', 'W', 'ER',
     '5914', 'EMERGENCY ROOM FEE', 1, 300, 300, '', 'ER', 'N1001', '', 'R', 'N1001', 'WRONG PATIENT');

-- A package sold through the pharmacy: priced by the package's rate of the room class.
INSERT INTO INVENTORY..tbInvMaster (ItemID, DrugName, Description, GenericName, ItemClass, Unit, Route, SellingPriceIn,
    SellingPriceOut, Status) VALUES
    ('KIT1P', 'WOUND CARE PACKAGE', 'WOUND CARE PACKAGE (DRESSING SET)', '', 'SUPPLY', 'SET', '', 420, 400, 'A');
INSERT INTO INVENTORY..tbInvStockBalance (LocationID, ItemID, OnHand) VALUES ('20', 'KIT1P', 40);
INSERT INTO INVENTORY..tbInvPackage (PackageID, Description, RateA, RateB, RateC, RateD, RateE) VALUES
    ('KIT1P', 'WOUND CARE PACKAGE', 380, 395, 410, 425, 440);
