-- The exams and departments offered on the chart's send-requests tab. The chart shows the active
-- exams marked common; the codes agree with the departments' price lists in BUILD_FILE.
CREATE TABLE IF NOT EXISTS STATION..LaboratoryExams (
    Code TEXT PRIMARY KEY,
    Description TEXT,
    sectioncode TEXT,
    Status TEXT,                 -- "A" active
    Common TEXT                  -- "Y" shown on the chart
);

CREATE TABLE IF NOT EXISTS STATION..XrayExams (
    Code TEXT PRIMARY KEY,
    Description TEXT,
    Status TEXT,
    Common TEXT
);

CREATE TABLE IF NOT EXISTS STATION..UltraExams (
    Code TEXT PRIMARY KEY,
    Description TEXT,
    Status TEXT,
    Common TEXT
);

-- The other departments: the chart opens the department's exam picker or the request window.
CREATE TABLE IF NOT EXISTS STATION..OtherExams (
    RevenueID TEXT PRIMARY KEY,
    ItemName TEXT
);
