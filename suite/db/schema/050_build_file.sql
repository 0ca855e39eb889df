-- Code tables of the hospital ("build file"): price lists, rate classes, exams, rooms and the
-- codes the look-ups and the code-search component read. Doctors (tbCoDoctor) come with the
-- access-control tables.

CREATE TABLE IF NOT EXISTS BUILD_FILE..tbCoAddress (
    ZipCode TEXT PRIMARY KEY,
    Town TEXT,
    Province TEXT
);
CREATE INDEX IF NOT EXISTS BUILD_FILE..ix_tbCoAddress_Town ON tbCoAddress (Town);

CREATE TABLE IF NOT EXISTS BUILD_FILE..tbCoAdmissionType (
    AdmissionTypeID TEXT PRIMARY KEY,
    AdmissionType TEXT,
    Status TEXT                  -- '1' active
);

CREATE TABLE IF NOT EXISTS BUILD_FILE..tbCoADmPackage (
    PackageID TEXT PRIMARY KEY,
    Package TEXT
);

CREATE TABLE IF NOT EXISTS BUILD_FILE..tbCoChiefComplaint (
    ChiefComplaintID TEXT PRIMARY KEY,
    ChiefComplaint TEXT
);

CREATE TABLE IF NOT EXISTS BUILD_FILE..tbCoCivilStatus (
    CivilStatusID TEXT PRIMARY KEY,
    CivilStatus TEXT
);

CREATE TABLE IF NOT EXISTS BUILD_FILE..tbCoCompany (
    AccountNum TEXT PRIMARY KEY,
    Company TEXT,
    Address TEXT,
    Class TEXT,                  -- "S" account under employee's medicine
    IsHMO INTEGER DEFAULT 0,     -- members are priced as HMO patients
    IsVA INTEGER DEFAULT 0,      -- VA account (VA mark-ups apply)
    Status TEXT
);
CREATE INDEX IF NOT EXISTS BUILD_FILE..ix_tbCoCompany_Company ON tbCoCompany (Company);

CREATE TABLE IF NOT EXISTS BUILD_FILE..tbCoDiet (
    DietID TEXT PRIMARY KEY,
    Diet TEXT,
    Remark TEXT
);

CREATE TABLE IF NOT EXISTS BUILD_FILE..tbCoDoctorBill (
    DoctorBillID INTEGER PRIMARY KEY AUTOINCREMENT,
    DoctorID TEXT,
    Description TEXT,
    Amount REAL,
    Status INTEGER               -- 1 active
);
CREATE INDEX IF NOT EXISTS BUILD_FILE..ix_tbCoDoctorBill_DoctorID ON tbCoDoctorBill (DoctorID);

CREATE TABLE IF NOT EXISTS BUILD_FILE..tbcoHospital (
    HospitalID TEXT PRIMARY KEY,
    HospitalName TEXT
);
CREATE INDEX IF NOT EXISTS BUILD_FILE..ix_tbcoHospital_Name ON tbcoHospital (HospitalName);

CREATE TABLE IF NOT EXISTS BUILD_FILE..tbCoNationality (
    NationalityID TEXT PRIMARY KEY,
    Nationality TEXT,
    IsForeign INTEGER DEFAULT 0  -- foreigners are international patients
);

CREATE TABLE IF NOT EXISTS BUILD_FILE..tbCoReligion (
    ReligionID TEXT PRIMARY KEY,
    Religion TEXT
);

CREATE TABLE IF NOT EXISTS BUILD_FILE..tbcoservice (
    ServiceID TEXT PRIMARY KEY,
    Service TEXT
);

CREATE TABLE IF NOT EXISTS BUILD_FILE..tbCoStation (
    StationID TEXT PRIMARY KEY,
    Station TEXT
);

CREATE TABLE IF NOT EXISTS BUILD_FILE..tbCoDosage (
    DosageID TEXT PRIMARY KEY,
    Frequency TEXT
);

CREATE TABLE IF NOT EXISTS BUILD_FILE..tbCoRoom (
    RoomID TEXT PRIMARY KEY,
    StationID TEXT,
    RoomClassID TEXT,            -- rate class of the room
    RoomRate REAL,
    Accomodation TEXT,
    Status TEXT
);

CREATE TABLE IF NOT EXISTS BUILD_FILE..tbCoRevenueCode (
    RevenueID TEXT PRIMARY KEY,
    ItemName TEXT,
    LocationID TEXT,             -- stock location; empty for departments without stock
    StockCardRevenueID TEXT,     -- "PH" pharmacy
    isPackage INTEGER
);

-- Exams of the ancillary departments: price per rate class A to I, fixed-rate mark, quantity rule.
CREATE TABLE IF NOT EXISTS BUILD_FILE..tbCoLabExam (
    LabexamID TEXT PRIMARY KEY,
    LabExam TEXT,
    LabSectionID TEXT,
    stat TEXT,                   -- "Y" STAT, "N" routine, '' by day and hour
    Isprocedure INTEGER,
    Openquantity INTEGER,
    MaxQty INTEGER,
    RateA REAL, RateB REAL, RateC REAL, RateD REAL, RateE REAL, RateF REAL, RateG REAL, RateH REAL, RateI REAL,
    FixRate TEXT,
    Status TEXT
);
CREATE INDEX IF NOT EXISTS BUILD_FILE..ix_tbCoLabExam_Name ON tbCoLabExam (LabExam);

CREATE TABLE IF NOT EXISTS BUILD_FILE..tbCoXrayExam (
    XrayexamID TEXT PRIMARY KEY,
    XrayExam TEXT,
    Isprocedure INTEGER,
    Openquantity INTEGER,
    MaxQty INTEGER,
    RateA REAL, RateB REAL, RateC REAL, RateD REAL, RateE REAL, RateF REAL, RateG REAL, RateH REAL, RateI REAL,
    FixRate TEXT,
    Status TEXT
);
CREATE INDEX IF NOT EXISTS BUILD_FILE..ix_tbCoXrayExam_Name ON tbCoXrayExam (XrayExam);

CREATE TABLE IF NOT EXISTS BUILD_FILE..tbCoUltraExam (
    UltraExamID TEXT PRIMARY KEY,
    UltraExam TEXT,
    Isprocedure INTEGER,
    Openquantity INTEGER,
    MaxQty INTEGER,
    RateA REAL, RateB REAL, RateC REAL, RateD REAL, RateE REAL, RateF REAL, RateG REAL, RateH REAL, RateI REAL,
    FixRate TEXT,
    Status TEXT
);
CREATE INDEX IF NOT EXISTS BUILD_FILE..ix_tbCoUltraExam_Name ON tbCoUltraExam (UltraExam);

CREATE TABLE IF NOT EXISTS BUILD_FILE..tbCoCTExam (
    CtExamID TEXT PRIMARY KEY,
    CTExam TEXT,
    Isprocedure INTEGER,
    Openquantity INTEGER,
    MaxQty INTEGER,
    RateA REAL, RateB REAL, RateC REAL, RateD REAL, RateE REAL, RateF REAL, RateG REAL, RateH REAL, RateI REAL,
    FixRate TEXT,
    Status TEXT
);
CREATE INDEX IF NOT EXISTS BUILD_FILE..ix_tbCoCTExam_Name ON tbCoCTExam (CTExam);

CREATE TABLE IF NOT EXISTS BUILD_FILE..tbCoHSExam (
    HSExamID TEXT PRIMARY KEY,
    HSExam TEXT,
    RateA REAL, RateB REAL, RateC REAL, RateD REAL, RateE REAL, RateF REAL, RateG REAL, RateH REAL, RateI REAL,
    FixRate TEXT,
    Status TEXT
);
CREATE INDEX IF NOT EXISTS BUILD_FILE..ix_tbCoHSExam_Name ON tbCoHSExam (HSExam);

CREATE TABLE IF NOT EXISTS BUILD_FILE..tbCoNucExam (
    NucExamID TEXT PRIMARY KEY,
    NuclearExam TEXT,
    RateA REAL, RateB REAL, RateC REAL, RateD REAL, RateE REAL, RateF REAL, RateG REAL, RateH REAL, RateI REAL,
    FixRate TEXT,
    Status TEXT
);
CREATE INDEX IF NOT EXISTS BUILD_FILE..ix_tbCoNucExam_Name ON tbCoNucExam (NuclearExam);

CREATE TABLE IF NOT EXISTS BUILD_FILE..tbCoPTExam (
    PTExamID TEXT PRIMARY KEY,
    PTExam TEXT,
    RateA REAL, RateB REAL, RateC REAL, RateD REAL, RateE REAL, RateF REAL, RateG REAL, RateH REAL, RateI REAL,
    FixRate TEXT,
    Status TEXT
);
CREATE INDEX IF NOT EXISTS BUILD_FILE..ix_tbCoPTExam_Name ON tbCoPTExam (PTExam);

CREATE TABLE IF NOT EXISTS BUILD_FILE..tbCoRTSExam (
    RTSExamID TEXT PRIMARY KEY,
    RTSExam TEXT,
    RateA REAL, RateB REAL, RateC REAL, RateD REAL, RateE REAL, RateF REAL, RateG REAL, RateH REAL, RateI REAL,
    FixRate TEXT,
    Status TEXT
);
CREATE INDEX IF NOT EXISTS BUILD_FILE..ix_tbCoRTSExam_Name ON tbCoRTSExam (RTSExam);

-- Services of the departments without an exam list, by section ("OR", "ER", "OX", "AA" chief
-- complaints, "EA" anaesthesia types, ...).
CREATE TABLE IF NOT EXISTS BUILD_FILE..tbCoOtherRevenue (
    OtherSectionID TEXT,
    OtherRevenueID TEXT,
    OtherRevenue TEXT,
    SectionID TEXT,              -- "PRC" operating-room procedure, "HS" heart-station procedure
    IsOpenCLose TEXT,            -- '1' piped-oxygen item
    RateA REAL, RateB REAL, RateC REAL, RateD REAL, RateE REAL, RateF REAL, RateG REAL, RateH REAL, RateI REAL,
    FixRate TEXT,
    Status TEXT,
    PRIMARY KEY (OtherSectionID, OtherRevenueID)
);
CREATE INDEX IF NOT EXISTS BUILD_FILE..ix_tbCoOtherRevenue_Item ON tbCoOtherRevenue (OtherRevenueID);

CREATE TABLE IF NOT EXISTS BUILD_FILE..tbCoPackageItems (
    PackageID TEXT,
    RevenueID TEXT,
    SummaryCode TEXT,
    ItemID TEXT,
    Quantity REAL,
    Amount REAL,
    LocationID TEXT
);
CREATE INDEX IF NOT EXISTS BUILD_FILE..ix_tbCoPackageItems_PackageID ON tbCoPackageItems (PackageID);

CREATE TABLE IF NOT EXISTS BUILD_FILE..tbcoPatientClass (
    ClassCode TEXT PRIMARY KEY,
    Classification TEXT,
    STATUS INTEGER               -- 1 active
);

CREATE TABLE IF NOT EXISTS BUILD_FILE..tbCoPrecautions (
    PrecautionID TEXT PRIMARY KEY,
    Precaution TEXT,
    Color TEXT,
    Status TEXT                  -- "A" active
);

CREATE TABLE IF NOT EXISTS BUILD_FILE..tbCoVessel (
    VesselCode TEXT PRIMARY KEY,
    VesselName TEXT
);
CREATE INDEX IF NOT EXISTS BUILD_FILE..ix_tbCoVessel_Name ON tbCoVessel (VesselName);

CREATE TABLE IF NOT EXISTS BUILD_FILE..tbExecPackageCode (
    PackageID TEXT PRIMARY KEY,
    Description TEXT
);

CREATE TABLE IF NOT EXISTS BUILD_FILE..tbicddiagmain (
    code TEXT PRIMARY KEY,
    Description TEXT
);

CREATE TABLE IF NOT EXISTS BUILD_FILE..tbPatientProblem (
    PPCODE TEXT PRIMARY KEY,
    DESCRIPTION TEXT,
    AllowSeparateClaim TEXT      -- '1' separate claim allowed
);

-- Laboratory specimens, the specimens each exam may take, and the member exams of profiles.
CREATE TABLE IF NOT EXISTS BUILD_FILE..tbCoSpecimen (
    SpecimenID TEXT PRIMARY KEY,
    Description TEXT
);

CREATE TABLE IF NOT EXISTS BUILD_FILE..tbCoLabExamSpecimen (
    LabExamID TEXT,
    SpecimenID TEXT,
    SortOrder INTEGER,
    PRIMARY KEY (LabExamID, SpecimenID)
);

CREATE TABLE IF NOT EXISTS BUILD_FILE..tbCoLabProfile (
    ProfileID TEXT,              -- the profile's own laboratory exam code
    ExamID TEXT,
    SortOrder INTEGER,
    PRIMARY KEY (ProfileID, ExamID)
);

-- Doctors affiliated with the hospital (the code search can list only these).
CREATE TABLE IF NOT EXISTS BUILD_FILE..tbCoDoctorAffiliated (
    DoctorID TEXT PRIMARY KEY
);
