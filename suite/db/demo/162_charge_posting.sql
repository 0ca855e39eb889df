-- Charge posting: ER packages of stock and non-stock items, radiology discounts and a
-- posted slip of the chest-pain patient to reprint and revoke.
INSERT INTO BUILD_FILE..tbCoADmPackage (PackageID, Package) VALUES
    ('ERP1', 'ER SUTURE PACKAGE'), ('ERP2', 'ER NEBULIZATION PACKAGE');
INSERT INTO BUILD_FILE..tbCoPackageItems (PackageID, RevenueID, SummaryCode, ItemID, Quantity, Amount, LocationID) VALUES
    ('ERP1', 'ER', 'PRC', '5920', 1, 800, ''), ('ERP1', 'CS', 'SUP', 'S002', 2, 56, '21'),
    ('ERP1', 'PH', 'MED', 'M001', 3, 15, '20'),
    ('ERP2', 'PH', 'MED', 'M003', 2, 60, '20'), ('ERP2', 'CS', 'SUP', 'S001', 1, 45, '21');

INSERT INTO RADIOLOGY..tbRadioDiscountType (HospNum, DiscType) VALUES ('10001', 'SM');
INSERT INTO RADIOLOGY..tbRadioDiscount (DiscType, MSSClassification, Rate) VALUES
    ('SM', '', 0.20), ('QF', 'C1', 0.50), ('QF', 'C2', 0.75);

-- Slip C0993T of the chest-pain patient, yesterday: a suture and gloves from central supply.
INSERT INTO BILLING..tbBillOPDailyOut (HospNum, IdNum, ItemID, Description, RevenueID, Quantity, Amount, TransDate, Status,
    UserID, PatientKind, DrCr, RoomID, StationID, RequestDocID, Refnum, ARCode, PackageID, MarkUp, RecordStatus) VALUES
    ('10001', '240001B', '5920', 'SUTURING, MINOR', 'ER', 1, 800, datetime('now', 'localtime', '-1 days', '-100 minutes'), 'X',
     'N1001', 'O', 'D', 'ER/OPD', 'ER', 'D0101', 'C0993T', 'AR-ER', '', 0, '');
INSERT INTO INVENTORY..tbInvStockCard (IDNum, HospNum, ItemID, RefNum, CreditMemoNum, PackageID, LocationID, RevenueID,
    TransType, Quantity, UnitPrice, Amount, TransDate, UserID) VALUES
    ('240001B', '10001', 'S002', 'C0993T', NULL, '', '21', 'CS', 'ISSUE', 2, 28, 56, datetime('now', 'localtime', '-1 days', '-100 minutes'),
     'N1001');
