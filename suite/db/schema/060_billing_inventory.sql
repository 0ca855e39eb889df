-- Stock, charge lines and assessments that the look-ups and the posting windows share.

CREATE TABLE IF NOT EXISTS INVENTORY..tbInvLocation (
    LocationID TEXT PRIMARY KEY,
    Location TEXT,
    InventoryType TEXT           -- "C" central supply; other values pharmacy
);

CREATE TABLE IF NOT EXISTS INVENTORY..tbInvMaster (
    ItemID TEXT PRIMARY KEY,
    DrugName TEXT,
    Description TEXT,
    GenericName TEXT,
    ItemClass TEXT,
    Unit TEXT,
    Route TEXT,
    SellingPriceIn REAL,
    SellingPriceOut REAL,
    Status TEXT
);
CREATE INDEX IF NOT EXISTS INVENTORY..ix_tbInvMaster_DrugName ON tbInvMaster (DrugName);

-- Stock on hand per location and item; every stock-card movement changes it.
CREATE TABLE IF NOT EXISTS INVENTORY..tbInvStockBalance (
    LocationID TEXT,
    ItemID TEXT,
    OnHand REAL,
    PRIMARY KEY (LocationID, ItemID)
);

CREATE TABLE IF NOT EXISTS INVENTORY..tbInvPackage (
    PackageID TEXT PRIMARY KEY,
    Description TEXT,
    RateA REAL, RateB REAL, RateC REAL, RateD REAL, RateE REAL
);

-- Stock card: one row per stock movement.
CREATE TABLE IF NOT EXISTS INVENTORY..tbInvStockCard (
    SequenceNumber INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum TEXT,
    HospNum TEXT,
    ItemID TEXT,
    RefNum TEXT,                 -- charge slip of the posting
    CreditMemoNum TEXT,          -- credit memo of a return
    PackageID TEXT,
    LocationID TEXT,
    RevenueID TEXT,
    TransType TEXT,
    Quantity REAL,
    UnitPrice REAL,
    Amount REAL,
    TransDate TEXT,
    UserID TEXT,
    DosageID TEXT,
    Remarks TEXT
);
CREATE INDEX IF NOT EXISTS INVENTORY..ix_tbInvStockCard_RefNum ON tbInvStockCard (RefNum, ItemID);
CREATE INDEX IF NOT EXISTS INVENTORY..ix_tbInvStockCard_CreditMemoNum ON tbInvStockCard (CreditMemoNum);
CREATE INDEX IF NOT EXISTS INVENTORY..ix_tbInvStockCard_Visit ON tbInvStockCard (IDNum, ItemID, RefNum);

CREATE TABLE IF NOT EXISTS INVENTORY..tbInvSwitch (
    IDKey TEXT PRIMARY KEY,      -- '89' room-class rate of stock items
    KeyValue INTEGER,
    Description TEXT
);

-- Return requests of issued items ("PC" pharmacy, "CC" central supply).
CREATE TABLE IF NOT EXISTS INVENTORY..tbPharmaCommunication (
    CommunicationID INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum TEXT,
    HospNum TEXT,
    ChargeSlip TEXT,
    ItemID TEXT,
    CreditMemo TEXT,
    RevenueID TEXT,
    Quantity REAL,
    Amount REAL,
    isPosted INTEGER,            -- NULL while waiting for pharmacy or central supply
    RecordStatus TEXT,           -- NULL/'' active, "R" revoked
    Remarks TEXT,
    UserID TEXT,
    TransDate TEXT
);
CREATE INDEX IF NOT EXISTS INVENTORY..ix_tbPharmaCommunication_Visit ON tbPharmaCommunication (IDNum, ChargeSlip, ItemID);

-- Credit-memo lines staged for printing.
CREATE TABLE IF NOT EXISTS INVENTORY..tbPharmaCMPrint (
    LineID INTEGER PRIMARY KEY AUTOINCREMENT,
    UserID TEXT,
    RefNum TEXT,
    IdNum TEXT,
    Description TEXT,
    Quantity REAL,
    Amount REAL,
    ChargeSlip TEXT,
    QtyIssued INTEGER
);
CREATE INDEX IF NOT EXISTS INVENTORY..ix_tbPharmaCMPrint_Key ON tbPharmaCMPrint (UserID, IdNum, RefNum);

-- Oxygen tank readings.
CREATE TABLE IF NOT EXISTS INVENTORY..tbCSROxygen (
    ReadingID INTEGER PRIMARY KEY AUTOINCREMENT,
    ItemID TEXT,
    TankNum TEXT,
    IDNum TEXT,
    TransDate TEXT,
    InitialR REAL,
    LastR REAL,
    UserID TEXT
);
CREATE INDEX IF NOT EXISTS INVENTORY..ix_tbCSROxygen_Tank ON tbCSROxygen (ItemID, TankNum, TransDate);

-- In-patient charge lines.
CREATE TABLE IF NOT EXISTS BILLING..tbBillDailyBill (
    BillID INTEGER PRIMARY KEY AUTOINCREMENT,
    HospNum TEXT,
    IdNum TEXT,
    ItemID TEXT,
    Description TEXT,
    RevenueID TEXT,
    Quantity REAL,
    Amount REAL,
    TransDate TEXT,
    Status TEXT,
    UserID TEXT,
    PatientKind TEXT,
    DrCr TEXT,                   -- "D" debit, "C" credit
    RoomID TEXT,
    StationID TEXT,              -- posting department
    RequestDocID TEXT,
    RequestDocName TEXT,
    Refnum TEXT,                 -- charge slip
    ARCode TEXT,
    PackageID TEXT,
    MarkUp REAL,
    RecordStatus TEXT
);
CREATE INDEX IF NOT EXISTS BILLING..ix_tbBillDailyBill_Refnum ON tbBillDailyBill (Refnum, ItemID);
CREATE INDEX IF NOT EXISTS BILLING..ix_tbBillDailyBill_Visit ON tbBillDailyBill (IdNum, RevenueID, ItemID);

-- ER and out-patient charge lines (visit numbers ending in "B").
CREATE TABLE IF NOT EXISTS BILLING..tbBillOPDailyOut (
    BillID INTEGER PRIMARY KEY AUTOINCREMENT,
    HospNum TEXT,
    IdNum TEXT,
    ItemID TEXT,
    Description TEXT,
    RevenueID TEXT,
    Quantity REAL,
    Amount REAL,
    TransDate TEXT,
    Status TEXT,
    UserID TEXT,
    PatientKind TEXT,
    DrCr TEXT,
    RoomID TEXT,
    StationID TEXT,
    RequestDocID TEXT,
    RequestDocName TEXT,
    Refnum TEXT,
    ARCode TEXT,
    PackageID TEXT,
    MarkUp REAL,
    RecordStatus TEXT
);
CREATE INDEX IF NOT EXISTS BILLING..ix_tbBillOPDailyOut_Refnum ON tbBillOPDailyOut (Refnum, ItemID);
CREATE INDEX IF NOT EXISTS BILLING..ix_tbBillOPDailyOut_Visit ON tbBillOPDailyOut (IdNum, RevenueID, ItemID);

-- Assessment lines: items a patient pays first at the cashier (cash, clinical and walk-in).
CREATE TABLE IF NOT EXISTS BILLING..tbCashAssessment (
    AssessID INTEGER PRIMARY KEY AUTOINCREMENT,
    HospNum TEXT,
    idnum TEXT,                  -- "CASH" for walk-in
    PatientName TEXT,
    TransDate TEXT,
    AssessNum TEXT,              -- assessment slip number
    AssessType TEXT,             -- "C" cash, "L" clinical, "W" walk-in
    RevenueID TEXT,
    ItemID TEXT,
    Description TEXT,
    Quantity REAL,
    UnitPrice REAL,
    Amount REAL,
    RequestDocID TEXT,
    RequestDocName TEXT,
    Remarks TEXT,
    SpecimenID TEXT,
    StationID TEXT,
    UserID TEXT,
    ORNumber TEXT,               -- set when the cashier is paid; "Given" when processed
    PaidDate TEXT,
    RecordStatus TEXT,           -- NULL/'' active, "R" revoked
    RevokeBy TEXT,
    RevokeDate TEXT,
    RevokeReason TEXT
);
CREATE INDEX IF NOT EXISTS BILLING..ix_tbCashAssessment_idnum ON tbCashAssessment (idnum, RecordStatus);
CREATE INDEX IF NOT EXISTS BILLING..ix_tbCashAssessment_AssessNum ON tbCashAssessment (AssessNum);

-- Counter row of cash credit-memo advice numbers.
CREATE TABLE IF NOT EXISTS BILLING..tbAssessmentNum (
    CMAdvisenum INTEGER
);

CREATE TABLE IF NOT EXISTS BILLING..tbBillAdjustInfo (
    AdjustID INTEGER PRIMARY KEY AUTOINCREMENT,
    IdNum TEXT,
    RevenueID TEXT,
    ItemID TEXT,
    Amount REAL,
    SupervisorID TEXT,
    Quantity REAL,
    Refnum TEXT,
    Remarks TEXT,
    TransDate TEXT
);
CREATE INDEX IF NOT EXISTS BILLING..ix_tbBillAdjustInfo_Refnum ON tbBillAdjustInfo (Refnum);

-- Kidney-fund credits.
CREATE TABLE IF NOT EXISTS BILLING..tbVellCDFTransaction (
    TransID INTEGER PRIMARY KEY AUTOINCREMENT,
    HospNum TEXT,
    Amount REAL,
    TransDate TEXT
);
CREATE INDEX IF NOT EXISTS BILLING..ix_tbVellCDFTransaction_HospNum ON tbVellCDFTransaction (HospNum);

-- Peritoneal-dialysis stock and first-package patients.
CREATE TABLE IF NOT EXISTS capd..tbcapdware_Invent (
    TransType TEXT,              -- 'ZPACKAGE AND CASERATE'
    ItemID TEXT,
    Description TEXT,
    PRIMARY KEY (TransType, ItemID)
);

CREATE TABLE IF NOT EXISTS capd..tbCapdZFirstPackage (
    HospNum TEXT,
    IDNum TEXT,
    LastPDTransaction TEXT
);
CREATE INDEX IF NOT EXISTS capd..ix_tbCapdZFirstPackage_HospNum ON tbCapdZFirstPackage (HospNum);
CREATE INDEX IF NOT EXISTS capd..ix_tbCapdZFirstPackage_IDNum ON tbCapdZFirstPackage (IDNum);
