-- Fluid intake and output sheet: one row per visit, day and shift ("0" 7 AM to 3 PM, "1" 3 PM to
-- 11 PM, "2" 11 PM to 7 AM, "3" the 24-hour total). The day is a date value ("yyyy-MM-dd" here),
-- so every workstation reads the same day whatever its date format. The values are kept as typed.
CREATE TABLE IF NOT EXISTS STATION..tbNurseFluid (
    FluidID INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum TEXT,
    DateEntered TEXT,
    Shift TEXT,
    Oral TEXT,
    Parenteral TEXT,
    InputTotal TEXT,
    Urine TEXT,
    Drainage TEXT,
    Others TEXT,
    OutputTotal TEXT,
    NurseID TEXT,
    Transdate TEXT,
    Hostname TEXT
);
CREATE INDEX IF NOT EXISTS STATION..ix_tbNurseFluid_Visit ON tbNurseFluid (IDNum, DateEntered, Shift);

-- Diet orders posted from the chart (Nurse_AppendDiet); the visit's current diet is the one in
-- PATIENT_DATA..tbPatient2.
CREATE TABLE IF NOT EXISTS STATION..tbNurseDietOrder (
    DietOrderID INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum TEXT,
    HospNum TEXT,
    DietID TEXT,
    OrderDate TEXT,
    Remarks TEXT,
    OrderedBy TEXT,
    ExtraMeal TEXT, -- "Y" or ""
    Remarks2 TEXT
);
CREATE INDEX IF NOT EXISTS STATION..ix_tbNurseDietOrder_Visit ON tbNurseDietOrder (IDNum, OrderDate);
