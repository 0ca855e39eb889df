-- Classes of stock items (an item's ItemClass names one).
CREATE TABLE IF NOT EXISTS INVENTORY..tbInvClassification (
    ClassificationID TEXT PRIMARY KEY,
    Classification TEXT
);

-- Generic codes of the formulary: a medicine may be requested by its generic code when the
-- hospital lists its drugs by generic name.
CREATE TABLE IF NOT EXISTS INVENTORY..tbInvGeneric (
    GenericID TEXT PRIMARY KEY,
    GenericName TEXT,
    ClassificationID TEXT
);

-- In-patient selling price of an item by the room class of the admission (room-class pricing).
CREATE TABLE IF NOT EXISTS INVENTORY..tbInvRoomClassPrice (
    ItemID TEXT,
    RoomClassID TEXT,
    SellingPrice REAL,
    PRIMARY KEY (ItemID, RoomClassID)
);
