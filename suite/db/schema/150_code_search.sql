-- Pulmonary and neurology exams offered by the chart's pick lists. Their codes agree with the
-- department price sources (the exam amount procedure and the rate-F tables of BUILD_FILE).
CREATE TABLE IF NOT EXISTS STATION..RTSExams (
    Code TEXT PRIMARY KEY,
    Description TEXT,
    Status TEXT                  -- "A" active
);

CREATE TABLE IF NOT EXISTS STATION..NeuroExams (
    Code TEXT PRIMARY KEY,
    Description TEXT,
    Status TEXT                  -- "A" active
);
