-- Cash assessment: the cash-basis patient BAUTISTA, LIGAYA (240003B) has lines in every state:
-- unpaid (slip 3000, 060), revoked, given by the cashier and paid under an official receipt.
INSERT INTO BILLING..tbCashAssessment (HospNum, idnum, PatientName, TransDate, AssessNum, AssessType, RevenueID, ItemID,
    Description, Quantity, UnitPrice, Amount, RequestDocID, StationID, UserID, ORNumber, RecordStatus, RevokeBy,
    RevokeReason) VALUES
    ('10003', '240003B', 'BAUTISTA, LIGAYA', datetime('now', 'localtime', '-80 minutes'), 'ER2990', 'C', 'PH', 'M001',
     'PARACETAMOL 500MG TAB', 2, 5, 10, '', 'ER', 'N1001', '', 'R', 'N1001', 'WRONG ITEM'),
    ('10003', '240003B', 'BAUTISTA, LIGAYA', datetime('now', 'localtime', '-80 minutes'), 'ER2990', 'C', 'HS', 'H001',
     'ECG 12 LEADS', 1, 350, 350, '', 'ER', 'N1001', 'GIVEN', '', NULL, NULL),
    ('10003', '240003B', 'BAUTISTA, LIGAYA', datetime('now', 'localtime', '-70 minutes'), 'ER2991', 'C', 'ER', '5914',
     'EMERGENCY ROOM FEE', 1, 300, 300, '', 'ER', 'N1001', 'OR-778812', '', NULL, NULL);
