-- Returns of issued items: the ER posts returned medicines and prints request forms; the chest-pain
-- patient (240001B) has medicines and supplies issued yesterday under two charge slips (on the
-- stock card, the charge ledger of stock items), a return posted directly, a return request the
-- pharmacy posted, one still pending and one revoked; the lacerated-wound patient (240002B) has a
-- nebule issued.
UPDATE PATIENT_DATA..tbHospitalInfo SET IsAllowPostReturnMedicinesInER = 1;
UPDATE STATION..tbNursing_Settings SET PrintPHCSRequest = 1;

UPDATE INVENTORY..tbInvCMCounter SET CreditMemo = 1000, AdjustmentSlip = 200;

INSERT INTO INVENTORY..tbInvStockCard (IDNum, HospNum, ItemID, RefNum, CreditMemoNum, PackageID, LocationID, RevenueID,
    TransType, Quantity, UnitPrice, Amount, TransDate, UserID, Remarks) VALUES
    ('240001B', '10001', 'M001', 'C0997T', NULL, '', '20', 'PH', 'C', 10, 5, 50, datetime('now', 'localtime', '-1 days', '-160 minutes'), 'N1001', NULL),
    ('240001B', '10001', 'M003', 'C0997T', NULL, '', '20', 'PH', 'C', 4, 30, 120, datetime('now', 'localtime', '-1 days', '-160 minutes'), 'N1001', NULL),
    ('240001B', '10001', 'M001', 'C0996T', NULL, '', '20', 'PH', 'C', 6, 5, 30, datetime('now', 'localtime', '-1 days', '-130 minutes'), 'N1001', NULL),
    ('240001B', '10001', 'M002', 'C0996T', NULL, '', '20', 'PH', 'C', 2, 350, 700, datetime('now', 'localtime', '-1 days', '-130 minutes'), 'N1001', NULL),
    ('240001B', '10001', 'S001', 'C0996T', NULL, '', '21', 'CS', 'C', 3, 45, 135, datetime('now', 'localtime', '-1 days', '-130 minutes'), 'N1001', NULL),
    ('240002B', '10002', 'M003', 'C0995T', NULL, '', '20', 'PH', 'C', 2, 30, 60, datetime('now', 'localtime', '-100 minutes'), 'N1001', NULL),
    -- Returned directly under CM000998: one nebule.
    ('240001B', '10001', 'M003', 'C0997T', 'CM000998', '', '20', 'PC', 'C', -1, 30, -30, datetime('now', 'localtime', '-1 days', '-70 minutes'), 'N1001', 'UNUSED'),
    -- Sent as a return request under CM000999 and posted by the pharmacy: one vial.
    ('240001B', '10001', 'M002', 'C0996T', 'CM000999', '', '20', 'PC', 'C', -1, 350, -350, datetime('now', 'localtime', '-1 days', '-40 minutes'), 'P2001', 'DISCONTINUED');

INSERT INTO INVENTORY..tbPharmaCommunication (IDNum, HospNum, ChargeSlip, ItemID, CreditMemo, RevenueID, QtyIssued, Quantity,
    Amount, isPosted, RecordStatus, Remarks, UserID, StationID, TransDate, ReturnRequest, PostedBy, PostedDate) VALUES
    ('240001B', '10001', 'C0997T', 'M003', 'CM000998', 'PC', 4, 1, 30, 1, '', 'UNUSED', 'N1001', 'ER',
     datetime('now', 'localtime', '-1 days', '-70 minutes'), 0, 'N1001', datetime('now', 'localtime', '-1 days', '-70 minutes')),
    ('240001B', '10001', 'C0996T', 'M002', 'CM000999', 'PC', 2, 1, 350, 1, '', 'DISCONTINUED', 'N1001', 'ER',
     datetime('now', 'localtime', '-1 days', '-60 minutes'), 1, 'P2001', datetime('now', 'localtime', '-1 days', '-40 minutes')),
    ('240001B', '10001', 'C0997T', 'M001', 'CM001000', 'PC', 10, 2, 10, NULL, '', 'PATIENT REFUSED', 'N1001', 'ER',
     datetime('now', 'localtime', '-1 days', '-30 minutes'), 1, NULL, NULL),
    ('240001B', '10001', 'C0996T', 'S001', 'CM000997', 'CC', 3, 1, 45, NULL, 'R', 'WRONG SIZE', 'N1001', 'ER',
     datetime('now', 'localtime', '-1 days', '-90 minutes'), 1, NULL, NULL);

INSERT INTO BILLING..tbBillAdjustInfo (IdNum, RevenueID, ItemID, Amount, SupervisorID, Quantity, Refnum, Remarks, TransDate) VALUES
    ('240001B', 'PC', 'M003', 30, '', 1, 'CM000998', 'UNUSED', datetime('now', 'localtime', '-1 days', '-70 minutes')),
    ('240001B', 'PC', 'M002', 350, '', 1, 'CM000999', 'DISCONTINUED', datetime('now', 'localtime', '-1 days', '-40 minutes'));

INSERT INTO INVENTORY..tbPharmaCMPrint (UserID, RefNum, IdNum, Description, Quantity, Amount, ChargeSlip, QtyIssued) VALUES
    ('N1001', 'CM000998', '240001B', 'SALBUTAMOL SALBUTAMOL 2.5MG/2.5ML NEBULE (SALBUTAMOL NEBULE 2.5MG)', 1, 30, 'C0997T', 4);
