-- Assessment slip printing: the lines of one slip as the slip report prints them, keyed by the
-- slip, so that one workstation's print never empties another's.
CREATE TABLE IF NOT EXISTS PATIENT_DATA..tbERAssessPrint (
    LineID INTEGER PRIMARY KEY AUTOINCREMENT,
    AssessNum TEXT,
    RevenueID TEXT,
    ItemID TEXT,
    Description TEXT,
    Quantity REAL,
    UnitPrice REAL,
    Amount REAL
);
CREATE INDEX IF NOT EXISTS PATIENT_DATA..ix_tbERAssessPrint_AssessNum ON tbERAssessPrint (AssessNum);
