-- Charge posting: slip print staging, oxygen and heart-station records, mark-ups, piped oxygen,
-- unused package items and the radiology discounts.

-- Lines of a charge slip about to be printed, kept apart by slip and workstation so that two
-- workstations posting at once each print their own.
CREATE TABLE IF NOT EXISTS PATIENT_DATA..tbERChargePrint (
    LineID INTEGER PRIMARY KEY AUTOINCREMENT,
    ChargeSlip TEXT,
    Workstation TEXT,
    ItemID TEXT,
    Amount TEXT,
    Quantity TEXT,
    RevenueID TEXT,
    Description TEXT
);
CREATE INDEX IF NOT EXISTS PATIENT_DATA..ix_tbERChargePrint_Slip ON tbERChargePrint (ChargeSlip, Workstation);

-- Oxygen used by a visit, read from the tank.
CREATE TABLE IF NOT EXISTS STATION..tbOxygenMonitoring (
    MonitorID INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum TEXT,
    ChargeSlip TEXT,
    ItemID TEXT,
    InitialReading REAL,
    LastReading REAL,
    Quantity TEXT,
    Amount TEXT,
    TankNum TEXT,
    UserID TEXT,
    StationID TEXT,
    TransDate TEXT
);
CREATE INDEX IF NOT EXISTS STATION..ix_tbOxygenMonitoring_Visit ON tbOxygenMonitoring (IDNum, ChargeSlip);

-- Heart-station procedures charged in the ER, for the cardiology department.
CREATE TABLE IF NOT EXISTS STATION..tbERCardioMaster (
    CardioID INTEGER PRIMARY KEY AUTOINCREMENT,
    HospNum TEXT,
    IDNum TEXT,
    ItemID TEXT,
    Amount TEXT,
    TransDate TEXT,
    RequestDocID TEXT,
    UserID TEXT,
    ChargeSlip TEXT,
    Quantity TEXT,
    PatientKind TEXT
);
CREATE INDEX IF NOT EXISTS STATION..ix_tbERCardioMaster_Visit ON tbERCardioMaster (IDNum, ChargeSlip);

-- Package items left out of a charged package.
CREATE TABLE IF NOT EXISTS STATION..tbPackageItemsUnused (
    UnusedID INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum TEXT,
    LocationID TEXT,
    Mark TEXT,
    ItemID TEXT,
    Description TEXT,
    Quantity TEXT,
    Amount TEXT,
    UserID TEXT,
    ChargeSlip TEXT
);

-- Piped oxygen switched on and off for a visit.
CREATE TABLE IF NOT EXISTS STATION..tbopenclosetank (
    TankID INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNUM TEXT,
    HospNum TEXT,
    ItemID TEXT,
    STATUS INTEGER,              -- 1 open
    openingtime TEXT,
    closingtime TEXT,
    Amount TEXT,
    UserID TEXT,
    StationID TEXT
);
CREATE INDEX IF NOT EXISTS STATION..ix_tbopenclosetank_Visit ON tbopenclosetank (IDNUM, STATUS);

-- Radiology discounts: the discount type of a patient, and the rate of each type and class.
CREATE TABLE IF NOT EXISTS RADIOLOGY..tbRadioDiscountType (
    HospNum TEXT PRIMARY KEY,
    DiscType TEXT
);
CREATE TABLE IF NOT EXISTS RADIOLOGY..tbRadioDiscount (
    DiscType TEXT,
    MSSClassification TEXT,
    Rate REAL,                   -- share of the price taken off
    PRIMARY KEY (DiscType, MSSClassification)
);
