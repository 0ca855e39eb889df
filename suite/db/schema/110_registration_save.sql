-- The registration save: visit and ER number counters, supervisor approvals, informants.

-- Last visit number and last ER number given (ER_NewIDNum, ER_NewERNum); one row.
CREATE TABLE IF NOT EXISTS PATIENT_DATA..tbERNumberCounter (
    LastIDNum INTEGER NOT NULL,
    LastERNum INTEGER NOT NULL
);
INSERT INTO PATIENT_DATA..tbERNumberCounter (LastIDNum, LastERNum) SELECT 0, 0 WHERE NOT EXISTS (SELECT 1 FROM PATIENT_DATA..tbERNumberCounter);

-- A supervisor's approval recorded with a transaction (sp_Save_Supervisor_Transaction).
CREATE TABLE IF NOT EXISTS STATION..tbSupervisorTransaction (
    TransactionID INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum TEXT,
    RefNum TEXT,
    ItemID TEXT,
    SupervisorID TEXT,
    RevenueID TEXT,
    Remarks TEXT,
    Amount REAL,
    Quantity REAL,
    TransDate TEXT
);
CREATE INDEX IF NOT EXISTS STATION..ix_tbSupervisorTransaction_IDNum ON tbSupervisorTransaction (IDNum);

-- The informant of a visit (sp_Med_InsertUpdateInformant).
CREATE TABLE IF NOT EXISTS PATIENT_DATA..tbInformant (
    IDNum TEXT PRIMARY KEY,
    InformantName TEXT,
    InformantAddress TEXT,
    InformantRelation TEXT,
    InformantContact TEXT
);

-- Who revoked a visit and when (sp_ER_RevokePatient).
ALTER TABLE PATIENT_DATA..tbOutPatient ADD COLUMN RevokedDate TEXT;
