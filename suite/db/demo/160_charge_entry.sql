-- Charge entry: mark-ups, company prices, an inactive item, oxygen tank readings and a patient
-- with kidney-fund rows.
INSERT INTO STATION..tbERMarkUp (MarkupID, Description, MarkUp, Operation, Status) VALUES
    ('M01', 'AFTER OFFICE HOURS', 0.1, '*', 'A'),
    ('M02', 'EMERGENCY TRAY', 50, '+', 'A'),
    ('M03', 'OLD HOLIDAY RATE', 0.3, '*', 'I');

INSERT INTO INVENTORY..tbInvMaster (ItemID, DrugName, Description, GenericName, ItemClass, Unit, Route, SellingPriceIn,
    SellingPriceOut, Status) VALUES
    ('7005', 'RANITIDINE 50MG AMPULE', 'RANITIDINE 50MG/2ML AMPULE', 'RANITIDINE', 'DRUG', 'AMP', 'IV', 45, 40, 'I');
INSERT INTO INVENTORY..tbInvStockBalance (LocationID, ItemID, OnHand) VALUES ('20', '7005', 30);

INSERT INTO INVENTORY..tbInvCompanyPrice (ItemID, LocationID, CompanyPrice) VALUES
    ('M002', '20', 360), ('S001', '21', 46);

INSERT INTO INVENTORY..tbCSROxygen (ItemID, TankNum, IDNum, TransDate, InitialR, LastR, UserID) VALUES
    ('OX02', '7', '', '2026-01-05 08:00:00', 2000, 1500, 'N1001'),
    ('OX02', '8', '', '2026-01-06 09:00:00', 1800, 0, 'N1001');

INSERT INTO BILLING..tbVellCDFTransaction (HospNum, Amount, TransDate) VALUES
    ('30002', 20000, '2025-11-02 10:00:00'), ('30002', 30000, '2025-12-01 10:00:00');
INSERT INTO BILLING..tbVellCDFUtilized (HospNum, Amount, TransDate) VALUES ('30002', 500, '2025-12-15 10:00:00');
