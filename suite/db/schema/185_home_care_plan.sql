-- Home care plan templates of a station: five texts under a title.
CREATE TABLE IF NOT EXISTS STATION..tbHCPInterpretation (
    Code INTEGER PRIMARY KEY AUTOINCREMENT,
    Description TEXT,
    Status INTEGER,              -- 1 active, other inactive
    ActivityLevel TEXT,
    DietInstruction TEXT,
    Treatment TEXT,
    WhatToObserve TEXT,
    Consideration TEXT,
    StationID TEXT,
    UserID TEXT,
    TransDate TEXT
);
CREATE INDEX IF NOT EXISTS STATION..ix_tbHCPInterpretation_Title ON tbHCPInterpretation (StationID, Description);
