-- The billing checklist: the items billing asks for, and the items a visit's sent order marked done.
CREATE TABLE IF NOT EXISTS STATION..tbNurse_BillingCheckListItems (
    ItemNo INTEGER PRIMARY KEY,
    Description TEXT,
    Status TEXT                 -- "1" active
);
CREATE TABLE IF NOT EXISTS STATION..tbNurse_BillingCheckList (
    IDNum TEXT,
    ItemNo INTEGER,
    UserID TEXT,
    TransDate TEXT
);
CREATE INDEX IF NOT EXISTS STATION..ix_tbNurse_BillingCheckList_IDNum ON tbNurse_BillingCheckList (IDNum);

-- Doctors who saw a visit besides those of its admission row.
CREATE TABLE IF NOT EXISTS STATION..tbPatientAdditionalDoctors (
    LineID INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum TEXT,
    DoctorID TEXT
);
CREATE INDEX IF NOT EXISTS STATION..ix_tbPatientAdditionalDoctors_IDNum ON tbPatientAdditionalDoctors (IDNum);

-- Discharge medication lines of a visit's instruction sheet.
CREATE TABLE IF NOT EXISTS STATION..tbNurseDischargeMedications (
    LineID INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum TEXT,
    Drug TEXT,
    Dose TEXT,
    Frequency TEXT,
    Duration TEXT,
    TimeA TEXT,
    TimeB TEXT,
    TimeC TEXT,
    Remarks TEXT,
    Transdate TEXT,
    UserID TEXT
);
CREATE INDEX IF NOT EXISTS STATION..ix_tbNurseDischargeMedications_IDNum ON tbNurseDischargeMedications (IDNum);

-- The visits whose discharge orders billing took back, with who and why.
CREATE TABLE IF NOT EXISTS BILLING..tbBillRevokedHBPS (
    LineID INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum TEXT,
    UserID TEXT,
    Reason TEXT,
    RevokeDate TEXT
);
