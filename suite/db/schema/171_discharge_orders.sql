-- Professional fees of a visit's discharge order, one row per listed doctor.
CREATE TABLE IF NOT EXISTS STATION..tbNurseProfFees (
    LineID INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum TEXT,
    DoctorID TEXT,
    DoctorName TEXT,
    PF REAL,
    OrderNumber INTEGER,
    CaseType TEXT,              -- "1" first, "2" second case rate, "" or NULL other doctors
    RoleID TEXT
);
CREATE INDEX IF NOT EXISTS STATION..ix_tbNurseProfFees_IDNum ON tbNurseProfFees (IDNum, CaseType, OrderNumber);

-- PhilHealth roles of the doctors who bill a professional fee.
CREATE TABLE IF NOT EXISTS STATION..tbPHICDxRole (
    RoleID TEXT PRIMARY KEY,
    Role TEXT,
    RoleColor INTEGER,
    Status TEXT
);
