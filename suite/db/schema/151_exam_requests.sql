-- Exam request entry: the neurology price list (the other departments have theirs in the build file).
CREATE TABLE IF NOT EXISTS BUILD_FILE..tbCoNeuroExam (
    NeuroExamID TEXT PRIMARY KEY,
    NeuroExam TEXT,
    RateA REAL, RateB REAL, RateC REAL, RateD REAL, RateE REAL, RateF REAL, RateG REAL, RateH REAL, RateI REAL,
    FixRate TEXT,
    Status TEXT
);
CREATE INDEX IF NOT EXISTS BUILD_FILE..ix_tbCoNeuroExam_Name ON tbCoNeuroExam (NeuroExam);
