-- Nursing profile (history and physical examination) of a visit, written by Nurse_Save_Profile.
CREATE TABLE IF NOT EXISTS STATION..tbNurseProfile (
    HospNum TEXT,
    IDNum TEXT,
    BriefHistory TEXT,
    PEskin TEXT, PEheadneck TEXT, PEthorax TEXT, PEabdomen TEXT, PEextremeties TEXT,
    PElympnodes TEXT, PEgenitalia TEXT, PErectal TEXT, PEneurological TEXT,
    PH1 TEXT, PH2 TEXT, PH3 TEXT, PH4 TEXT,
    PSH1 TEXT, PSH2 TEXT, PSH3 TEXT,
    FH1 TEXT, FH2 TEXT, FH3 TEXT, FH4 TEXT,
    Transdate TEXT,
    UserID TEXT,
    Others TEXT, PEOthers TEXT, PastHistory TEXT, PshOthers TEXT,
    Feeding TEXT, CurrentMedication TEXT, CourseWard TEXT, AdmImpression TEXT, GrowthDevHistory TEXT,
    ImmunizationStatus TEXT, PhysicalExamination TEXT,
    Smoker TEXT, Alcoholic TEXT, DrugUser TEXT, SmokePackYears TEXT,
    General TEXT, Chest TEXT, Heart TEXT, internal TEXT, Speculum TEXT, PEHEEnt TEXT,
    PRIMARY KEY (HospNum, IDNum)
);
CREATE INDEX IF NOT EXISTS STATION..ix_tbNurseProfile_Latest ON tbNurseProfile (HospNum, Transdate);

-- Vital-sign readings of a visit (the profile shows an admission's first reading).
CREATE TABLE IF NOT EXISTS STATION..tbNurseVitalSigns (
    TransNum INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNUM TEXT,
    TRANSDATE TEXT,
    BP TEXT,
    TEMPERATURE TEXT,
    PULSERATE TEXT,
    RESPRATE TEXT,
    O2Sat TEXT,
    NInitial TEXT,
    Protocol TEXT,
    ProcItemID TEXT,
    Status TEXT
);
CREATE INDEX IF NOT EXISTS STATION..ix_tbNurseVitalSigns_IDNum ON tbNurseVitalSigns (IDNUM);

-- What the clinical summary lists of a confinement: its medications and its X-ray (Kind "2"),
-- ultrasound ("3") and CT ("4") examinations with their interpretations.
CREATE TABLE IF NOT EXISTS STATION..tbConfinementMedication (
    MedicationID INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum TEXT,
    TransDate TEXT,
    DrugName TEXT,
    Dosage TEXT,
    Quantity REAL
);
CREATE INDEX IF NOT EXISTS STATION..ix_tbConfinementMedication_IDNum ON tbConfinementMedication (IDNum);

CREATE TABLE IF NOT EXISTS RADIOLOGY..tbConfinementExam (
    ExamID INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum TEXT,
    Kind TEXT,
    Examination TEXT,
    ExamDate TEXT,
    Interpretation TEXT
);
CREATE INDEX IF NOT EXISTS RADIOLOGY..ix_tbConfinementExam_IDNum ON tbConfinementExam (IDNum, Kind);

-- Operating-room schedule requests: the 27 values of sp_Save_RequestORSchedule, a request code
-- and number, and the status ("Pending", "Confirmed", "Revoked").
CREATE TABLE IF NOT EXISTS SCHEDULE..tbORScheduleRequest (
    RequestNum INTEGER PRIMARY KEY AUTOINCREMENT,
    RequestCode TEXT,
    ScheduleStart TEXT,
    Details TEXT,
    ScheduleEnd TEXT,
    IDNum TEXT,
    UserID TEXT,
    ProcedureCode TEXT,
    SurgeonCode TEXT,
    AnesthesiologistCode TEXT,
    HospNum TEXT,
    StationID TEXT,
    Remarks TEXT,
    Extra12 TEXT, Extra13 TEXT, Extra14 TEXT,
    CoSurgeon1 TEXT,
    CoSurgeon2 TEXT,
    Extra17 TEXT, Extra18 TEXT,
    CoSurgeon3 TEXT,
    ClearanceCON TEXT,
    ClearanceBO TEXT,
    ClearanceBlood TEXT,
    ClearanceCPP TEXT,
    BloodRemarks TEXT,
    BORemarks TEXT,
    ProcedureName TEXT,
    UntimedStart TEXT,
    Status TEXT,
    RequestDate TEXT,
    RevokedBy TEXT,
    RevokedDate TEXT
);
CREATE INDEX IF NOT EXISTS SCHEDULE..ix_tbORScheduleRequest_Station ON tbORScheduleRequest (StationID, RequestNum);
