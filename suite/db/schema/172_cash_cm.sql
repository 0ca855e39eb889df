-- Cash credit memo advices: the paid assessment lines the cashier is to refund, one row per line,
-- under the advice number drawn from BILLING..tbAssessmentNum. Status "2" pending, "1" processed
-- by the cashier.
CREATE TABLE IF NOT EXISTS BILLING..tbCashCMAdvise (
    AdviseID INTEGER PRIMARY KEY AUTOINCREMENT,
    AssessID TEXT,
    AdviseNum TEXT,
    ORNumber TEXT,
    PatientName TEXT,
    ItemID TEXT,
    UnitPrice REAL,
    Quantity REAL,
    Amount REAL,
    UserID TEXT,
    TransDate TEXT,
    Status TEXT
);
CREATE INDEX IF NOT EXISTS BILLING..ix_tbCashCMAdvise_AssessID ON tbCashCMAdvise (AssessID);
CREATE INDEX IF NOT EXISTS BILLING..ix_tbCashCMAdvise_AdviseNum ON tbCashCMAdvise (AdviseNum);
-- Walk-in slip lines listed newest first.
CREATE INDEX IF NOT EXISTS BILLING..ix_tbCashAssessment_WalkIn ON tbCashAssessment (idnum, AssessType, TransDate);
