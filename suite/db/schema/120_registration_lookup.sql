-- The registration look-up: payments on closed accounts (unpaid old accounts) and the
-- absconded tag of a patient's visit.

-- Payments received on a patient's account (visit or admission).
CREATE TABLE IF NOT EXISTS BILLING..tbBillPayment (
    PaymentID INTEGER PRIMARY KEY AUTOINCREMENT,
    HospNum TEXT,
    IdNum TEXT,
    ORNumber TEXT,
    Amount REAL,
    PaidDate TEXT
);
CREATE INDEX IF NOT EXISTS BILLING..ix_tbBillPayment_Visit ON tbBillPayment (IdNum);

-- A patient who left the hospital without being discharged, by visit.
CREATE TABLE IF NOT EXISTS STATION..tbNurseAbscondedPatient (
    HospNum TEXT,
    IDNum TEXT,
    TagDate TEXT,
    UserID TEXT,
    RecordStatus TEXT            -- "" active, "R" revoked
);
CREATE INDEX IF NOT EXISTS STATION..ix_tbNurseAbscondedPatient_HospNum ON tbNurseAbscondedPatient (HospNum);
