-- Mark-up types of "ER" lines (Status "A" active, "I" inactive; Operation "*" or "+").
CREATE TABLE IF NOT EXISTS STATION..tbERMarkUp (
    MarkupID TEXT PRIMARY KEY,
    Description TEXT,
    MarkUp REAL,
    Operation TEXT,
    Status TEXT
);

-- The site's mark-up percentage of stock lines (first row; kept as text).
CREATE TABLE IF NOT EXISTS STATION..tbCoMarkUp (
    Markup TEXT
);

-- Company prices of stock items per location.
CREATE TABLE IF NOT EXISTS INVENTORY..tbInvCompanyPrice (
    ItemID TEXT,
    LocationID TEXT,
    CompanyPrice REAL,
    PRIMARY KEY (ItemID, LocationID)
);

-- Kidney fund already used by a patient.
CREATE TABLE IF NOT EXISTS BILLING..tbVellCDFUtilized (
    UtilizedID INTEGER PRIMARY KEY AUTOINCREMENT,
    HospNum TEXT,
    Amount REAL,
    TransDate TEXT
);
CREATE INDEX IF NOT EXISTS BILLING..ix_tbVellCDFUtilized_HospNum ON tbVellCDFUtilized (HospNum);
