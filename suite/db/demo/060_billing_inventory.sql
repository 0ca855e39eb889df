-- Demo stock, charge lines, assessments and dialysis stock.
INSERT INTO INVENTORY..tbInvLocation (LocationID, Location, InventoryType) VALUES
    ('20', 'MAIN PHARMACY', 'P'), ('21', 'CENTRAL SUPPLY ROOM', 'C');

INSERT INTO INVENTORY..tbInvMaster (ItemID, DrugName, Description, GenericName, ItemClass, Unit, Route, SellingPriceIn,
    SellingPriceOut, Status) VALUES
    ('M001', 'PARACETAMOL 500MG TAB', 'PARACETAMOL 500MG TABLET', 'PARACETAMOL', 'DRUG', 'TAB', 'ORAL', 6, 5, 'A'),
    ('M002', 'CEFTRIAXONE 1G VIAL', 'CEFTRIAXONE 1G POWDER FOR INJECTION', 'CEFTRIAXONE', 'DRUG', 'VIAL', 'IV', 380, 350, 'A'),
    ('M003', 'SALBUTAMOL NEBULE 2.5MG', 'SALBUTAMOL 2.5MG/2.5ML NEBULE', 'SALBUTAMOL', 'DRUG', 'NEB', 'INHALATION', 35, 30, 'A'),
    ('M004', 'PERITONEAL DIALYSIS SOLUTION 2L', 'PD SOLUTION 1.5% 2L BAG', 'DEXTROSE', 'DRUG', 'BAG', 'IP', 650, 600, 'A'),
    ('S001', 'IV CANNULA G20', 'IV CANNULA GAUGE 20', '', 'SUPPLY', 'PC', '', 48, 45, 'A'),
    ('S002', 'SURGICAL GLOVES 7.5', 'STERILE SURGICAL GLOVES SIZE 7.5', '', 'SUPPLY', 'PAIR', '', 30, 28, 'A');

INSERT INTO INVENTORY..tbInvStockBalance (LocationID, ItemID, OnHand) VALUES
    ('20', 'M001', 1200), ('20', 'M002', 85), ('20', 'M003', 240), ('20', 'M004', 0), ('21', 'S001', 300), ('21', 'S002', 150);

INSERT INTO INVENTORY..tbInvPackage (PackageID, Description, RateA, RateB, RateC, RateD, RateE) VALUES
    ('PK01', 'ER FEVER KIT', 150, 165, 180, 195, 210), ('PK02', 'SUTURE KIT', 450, 480, 510, 540, 570);

INSERT INTO INVENTORY..tbInvSwitch (IDKey, KeyValue, Description) VALUES ('89', 0, 'ROOM CLASS RATE OF STOCK ITEMS');

-- Posted charges of the visit now admitted, under charge slip C1000T.
INSERT INTO BILLING..tbBillOPDailyOut (HospNum, IdNum, ItemID, Description, RevenueID, Quantity, Amount, TransDate, Status,
    UserID, PatientKind, DrCr, RoomID, StationID, RequestDocID, Refnum, ARCode, PackageID, MarkUp, RecordStatus) VALUES
    ('10006', '240006B', '5914', 'EMERGENCY ROOM FEE', 'ER', 1, 300, datetime('now', 'localtime', '-1 days', '-6 hours'), 'X', 'N1001',
     'O', 'D', 'ER/OPD', 'ER', ' ', 'C1000T', 'AR-ER', '', 0, ''),
    ('10006', '240006B', 'M002', 'CEFTRIAXONE 1G VIAL', 'PH', 1, 350, datetime('now', 'localtime', '-1 days', '-5 hours'), 'X', 'N1001',
     'O', 'D', 'ER/OPD', 'ER', 'D0101', 'C1000T', 'AR-PH', '', 0, '');
INSERT INTO INVENTORY..tbInvStockCard (IDNum, HospNum, ItemID, RefNum, CreditMemoNum, PackageID, LocationID, RevenueID,
    TransType, Quantity, UnitPrice, Amount, TransDate, UserID) VALUES
    ('240006B', '10006', 'M002', 'C1000T', NULL, '', '20', 'PH', 'ISSUE', 1, 350, 350, datetime('now', 'localtime', '-1 days', '-5 hours'),
     'N1001');

-- An unpaid cash assessment of a patient in the ER.
INSERT INTO BILLING..tbCashAssessment (HospNum, idnum, PatientName, TransDate, AssessNum, AssessType, RevenueID, ItemID,
    Description, Quantity, UnitPrice, Amount, RequestDocID, StationID, UserID, ORNumber, RecordStatus) VALUES
    ('10003', '240003B', 'BAUTISTA, LIGAYA', datetime('now', 'localtime', '-1 hours'), '3000', 'C', 'XR', 'X001', 'CHEST PA', 1, 400, 400,
     'D0104', 'ER', 'N1001', '', '');

INSERT INTO BILLING..tbAssessmentNum (CMAdvisenum) VALUES (501);

INSERT INTO capd..tbcapdware_Invent (TransType, ItemID, Description) VALUES
    ('ZPACKAGE AND CASERATE', 'M004', 'PERITONEAL DIALYSIS SOLUTION 2L');

-- The ER's own stock rooms, which the stock monitoring report lists: ER medicines and ER supplies.
INSERT INTO INVENTORY..tbInvLocation (LocationID, Location, InventoryType) VALUES
    ('EM', 'ER MEDICINES', 'P'), ('RS', 'ER SUPPLIES', 'C');
INSERT INTO INVENTORY..tbInvStockBalance (LocationID, ItemID, OnHand) VALUES
    ('EM', 'M001', 200), ('EM', 'M002', 12), ('EM', 'M003', 40), ('RS', 'S001', 60), ('RS', 'S002', 25);

-- ECG and doctors' consultation charges of the ER, for the income reports: the admitted visit's
-- (yesterday, charge slip C1000T) and the chest-pain patient's now in the ER (today, C0999T).
INSERT INTO BILLING..tbBillOPDailyOut (HospNum, IdNum, ItemID, Description, RevenueID, Quantity, Amount, TransDate, Status,
    UserID, PatientKind, DrCr, RoomID, StationID, RequestDocID, Refnum, ARCode, PackageID, MarkUp, RecordStatus) VALUES
    ('10006', '240006B', '5930', 'ECG READING AT BEDSIDE', 'HS', 1, 250, datetime('now', 'localtime', '-1 days', '-5 hours'), 'X',
     'N1001', 'O', 'D', 'ER/OPD', 'ER', 'D0101', 'C1000T', 'AR-HS', '', 0, ''),
    ('10006', '240006B', 'D0101', 'SALVADOR, ERNESTO', 'MD', 1, 500, datetime('now', 'localtime', '-1 days', '-4 hours'), 'X',
     'N1001', 'O', 'D', 'ER/OPD', 'ER', 'D0101', 'C1000T', 'AR-MD', '', 0, ''),
    ('10001', '240001B', 'H001', 'ELECTROCARDIOGRAM (12 LEADS)', 'HS', 1, 350, datetime('now', 'localtime', '-150 minutes'), 'X',
     'N1001', 'O', 'D', 'ER/OPD', 'ER', 'D0101', 'C0999T', 'AR-HS', '', 0, ''),
    ('10001', '240001B', 'D0101', 'SALVADOR, ERNESTO', 'MD', 1, 500, datetime('now', 'localtime', '-140 minutes'), 'X',
     'N1001', 'O', 'D', 'ER/OPD', 'ER', 'D0101', 'C0999T', 'AR-MD', '', 0, '');
