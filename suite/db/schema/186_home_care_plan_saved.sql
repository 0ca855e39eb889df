-- The home care plan of a visit (one per visit), as the nurse last saved it.
CREATE TABLE IF NOT EXISTS STATION..tbNurseHomeCarePlan (
    IDNum TEXT PRIMARY KEY,
    PatientName TEXT,
    Age TEXT,
    OrderDate TEXT,
    ActivityLevel TEXT,
    DietInstruction TEXT,
    Treatment TEXT,
    WhatToObserve TEXT,
    Consideration TEXT,
    DescriptionID TEXT,          -- the template it started from (tbHCPInterpretation.Code)
    DocName TEXT,                -- follow-up doctor
    DocDate TEXT,                -- follow-up date
    ReceivedBy TEXT,
    ReceivedDate TEXT,
    GuardianName TEXT,
    DischargeNurse TEXT,
    UserID TEXT,
    TransDate TEXT
);
