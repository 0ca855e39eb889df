-- Pathology requests of the laboratory: cytology examinations and surgical pathology
-- consultations, each numbered by its own counter.

-- One counter row per form kind: "0" cytology, "1" surgical pathology.
CREATE TABLE IF NOT EXISTS LABORATORY..tbLabPathologyCounter (
    FormKind TEXT PRIMARY KEY,
    LastControlNum INTEGER NOT NULL DEFAULT 0
);
INSERT INTO LABORATORY..tbLabPathologyCounter (FormKind, LastControlNum) SELECT * FROM (VALUES ('0', 0), ('1', 0))
WHERE NOT EXISTS (SELECT 1 FROM LABORATORY..tbLabPathologyCounter);

CREATE TABLE IF NOT EXISTS LABORATORY..tbLabCytologyRequest (
    RequestID INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum TEXT,
    HospNum TEXT,
    ControlNum TEXT,
    RoomID TEXT,
    Specimen TEXT,
    ClinicalHistory TEXT,
    XRayFindings TEXT,
    ClinicalImpression TEXT,
    Remarks TEXT,
    RequestDate TEXT
);
CREATE INDEX IF NOT EXISTS LABORATORY..ix_tbLabCytologyRequest_Control ON tbLabCytologyRequest (ControlNum);

CREATE TABLE IF NOT EXISTS LABORATORY..tbLabSurgicalRequest (
    RequestID INTEGER PRIMARY KEY AUTOINCREMENT,
    RequestKind TEXT,            -- the procedure's leading argument
    IDNum TEXT,
    HospNum TEXT,
    ControlNum TEXT,
    RoomID TEXT,
    TissueSource TEXT,
    OperationType TEXT,
    OperationFindings TEXT,
    PreviousOperations TEXT,
    PreviousRadiation TEXT,
    MenstrualHistory TEXT,
    ClinicalData TEXT,
    ClinicalDiagnosis TEXT,
    Questions TEXT,
    RequestDate TEXT
);
CREATE INDEX IF NOT EXISTS LABORATORY..ix_tbLabSurgicalRequest_Control ON tbLabSurgicalRequest (ControlNum);

-- The reprint lists read the visit's laboratory lines by print group and by charge slip.
CREATE INDEX IF NOT EXISTS STATION..ix_tbNurseCommunicationFile_PrintGroup ON tbNurseCommunicationFile (IDNum, PrintGroup);
CREATE INDEX IF NOT EXISTS STATION..ix_tbNurseCommunicationFile_Reference ON tbNurseCommunicationFile (IDNum, ReferenceNum);
