-- Exams offered by the CT, heart station, nuclear medicine, physical therapy and audiometry
-- pickers. Their codes agree with the department price sources (the exam amount procedure and the
-- rate-F tables of BUILD_FILE); audiometry exams carry no price.
CREATE TABLE IF NOT EXISTS STATION..CTExams (
    Code TEXT PRIMARY KEY,
    Description TEXT,
    Status TEXT                  -- "A" active
);

CREATE TABLE IF NOT EXISTS STATION..HSExams (
    Code TEXT PRIMARY KEY,
    Description TEXT,
    Status TEXT
);

CREATE TABLE IF NOT EXISTS STATION..NuclearExams (
    Code TEXT PRIMARY KEY,
    Description TEXT,
    Status TEXT
);

CREATE TABLE IF NOT EXISTS STATION..PTExams (
    Code TEXT PRIMARY KEY,
    Description TEXT,
    Status TEXT
);

CREATE TABLE IF NOT EXISTS STATION..AudioExams (
    Code TEXT PRIMARY KEY,
    Description TEXT,
    Status TEXT
);

-- The hospital's standard operating procedures, read through station..sp_LoadSOP.
CREATE TABLE IF NOT EXISTS STATION..tbSOP (
    SOPCode TEXT PRIMARY KEY,
    SOPTitle TEXT,
    QPNumber TEXT,
    SOPDescription TEXT,
    Department TEXT
);
CREATE INDEX IF NOT EXISTS STATION..ix_tbSOP_Title ON tbSOP (SOPTitle);
