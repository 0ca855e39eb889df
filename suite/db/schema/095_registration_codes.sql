-- Code tables of the registration window that the build file does not hold: PhilHealth
-- membership kinds (the membership look-up and the visit's membership label) and the
-- PhilHealth member list that a patient's member number is taken from.

CREATE TABLE IF NOT EXISTS MEDICARE..tbAdmPHICTable (
    PHICCode TEXT PRIMARY KEY,
    PHICDescription TEXT,
    Status INTEGER DEFAULT 1     -- 1 active
);
CREATE INDEX IF NOT EXISTS MEDICARE..ix_tbAdmPHICTable_Description ON tbAdmPHICTable (PHICDescription);

CREATE TABLE IF NOT EXISTS MEDICARE..tbMedMember (
    MemberNumber TEXT PRIMARY KEY,
    LastName TEXT,
    FirstName TEXT,
    MiddleName TEXT
);
CREATE INDEX IF NOT EXISTS MEDICARE..ix_tbMedMember_Name ON tbMedMember (LastName, FirstName, MiddleName);

-- The registration look-ups search these names by their beginning.
CREATE INDEX IF NOT EXISTS BUILD_FILE..ix_tbCoAdmissionType_Name ON tbCoAdmissionType (AdmissionType);
CREATE INDEX IF NOT EXISTS BUILD_FILE..ix_tbcoPatientClass_Name ON tbcoPatientClass (Classification);
CREATE INDEX IF NOT EXISTS BUILD_FILE..ix_tbcoservice_Name ON tbcoservice (Service);
