-- Returns of issued medicines and supplies: the credit-memo and adjustment-slip counters of the
-- drug component, and what a return request keeps beside its quantities.

-- One row: the last credit-memo and adjustment-slip numbers drawn.
CREATE TABLE IF NOT EXISTS INVENTORY..tbInvCMCounter (
    CreditMemo INTEGER NOT NULL,
    AdjustmentSlip INTEGER NOT NULL
);
INSERT INTO INVENTORY..tbInvCMCounter (CreditMemo, AdjustmentSlip) SELECT 0, 0 WHERE NOT EXISTS (SELECT 1 FROM INVENTORY..tbInvCMCounter);

ALTER TABLE INVENTORY..tbPharmaCommunication ADD COLUMN QtyIssued REAL;
ALTER TABLE INVENTORY..tbPharmaCommunication ADD COLUMN StationID TEXT;
ALTER TABLE INVENTORY..tbPharmaCommunication ADD COLUMN ReturnRequest INTEGER; -- 1: sent to wait for the pharmacy
ALTER TABLE INVENTORY..tbPharmaCommunication ADD COLUMN PostedBy TEXT;
ALTER TABLE INVENTORY..tbPharmaCommunication ADD COLUMN PostedDate TEXT;
CREATE INDEX IF NOT EXISTS INVENTORY..ix_tbPharmaCommunication_CreditMemo ON tbPharmaCommunication (CreditMemo);
CREATE INDEX IF NOT EXISTS INVENTORY..ix_tbPharmaCommunication_Visit2 ON tbPharmaCommunication (IDNum, RecordStatus);
