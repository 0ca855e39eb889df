-- Pharmacy and central-supply requests: classes and generic codes of the medicines, a medicine
-- whose name holds an apostrophe, dosage codes with a number of doses, a room-class price and a
-- medicine still pending for the visit 240003B.
INSERT INTO INVENTORY..tbInvClassification (ClassificationID, Classification) VALUES
    ('DRUG', 'MEDICINE'), ('ANALG', 'ANALGESIC'), ('ANTIB', 'ANTIBIOTIC'), ('SUPPLY', 'MEDICAL SUPPLY');

INSERT INTO INVENTORY..tbInvGeneric (GenericID, GenericName, ClassificationID) VALUES
    ('G01', 'PARACETAMOL', 'ANALG'), ('G02', 'CEFTRIAXONE', 'ANTIB');

INSERT INTO INVENTORY..tbInvMaster (ItemID, DrugName, Description, GenericName, ItemClass, Unit, Route, SellingPriceIn,
    SellingPriceOut, Status) VALUES
    ('M006', 'MOTHER''S BEST ORS SACHET', 'ORAL REHYDRATION SALTS 20.5G', 'ORAL REHYDRATION SALTS', 'DRUG', 'SACHET', 'Oral',
     18, 15, 'A'),
    ('M007', 'RANITIDINE 150MG TAB', 'RANITIDINE 150MG TABLET', 'RANITIDINE', 'DRUG', 'TAB', 'Oral', 9, 8, 'I');
INSERT INTO INVENTORY..tbInvStockBalance (LocationID, ItemID, OnHand) VALUES ('20', 'M006', 2), ('20', 'M007', 40);

INSERT INTO BUILD_FILE..tbCoDosage (DosageID, Frequency) VALUES ('Q6H', '4'), ('Q8H', '3');

INSERT INTO INVENTORY..tbInvRoomClassPrice (ItemID, RoomClassID, SellingPrice) VALUES ('M002', 'B', 400);

INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, HospNum, IDNum, PatientKind, RevenueID, ItemID, Description,
    Amount, Quantity, DosageID, Requestdate, RequestDocID, RequestDocName, UserID, StationID, Stat, RecordStatus) VALUES
    ('R0000170', '10003', '240003B', 'O', 'PH', 'M003', 'SALBUTAMOL NEBULE 2.5MG', '30', '1', 'PRN',
     datetime('now', 'localtime', '-30 minutes'), 'D0104', 'REYES, ANTONIO', 'N1001', 'ER', 'Y', NULL);
