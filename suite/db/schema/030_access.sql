-- Access control: employees and their access codes, department access, user rights,
-- cancellation remarks, doctors and the doctor-resident link; also what the further
-- classes of the current-user library keep (CF4 entries).

-- Employees of the hospital. AccessCode holds an Argon2id hash, empty until one is set;
-- no access code is ever stored in the clear.
CREATE TABLE IF NOT EXISTS PASSWORD..tbPasswordMain (
    EmployeeID TEXT PRIMARY KEY,
    LastName TEXT,
    FirstName TEXT,
    MiddleName TEXT,
    Initial TEXT,
    Position TEXT,
    DoctorID TEXT,
    originaldepartment TEXT,
    AccessCode TEXT,
    IsAdministrator INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS PASSWORD..ix_tbPasswordMain_originaldepartment ON tbPasswordMain (originaldepartment);
CREATE INDEX IF NOT EXISTS PASSWORD..ix_tbPasswordMain_LastName ON tbPasswordMain (LastName);

-- The same employees under the names other modules join on (read only), with the columns the
-- hospital's file of them keeps: no middle name.
CREATE VIEW IF NOT EXISTS PASSWORD..tbPasswordMaster AS
    SELECT EmployeeID, LastName AS Lastname, FirstName AS Firstname
    FROM tbPasswordMain;

-- Departments of the employee database and the station each one serves.
CREATE TABLE IF NOT EXISTS PASSWORD..tbPasswordDepartment (
    DepartmentCode TEXT PRIMARY KEY,
    Description TEXT,
    StationID TEXT
);
CREATE INDEX IF NOT EXISTS PASSWORD..ix_tbPasswordDepartment_StationID ON tbPasswordDepartment (StationID);

-- The departments an employee may sign in to.
CREATE TABLE IF NOT EXISTS PASSWORD..tbPasswordDeptAccess (
    EmployeeID TEXT NOT NULL,
    DepartmentCode TEXT NOT NULL,
    PRIMARY KEY (EmployeeID, DepartmentCode)
);
CREATE INDEX IF NOT EXISTS PASSWORD..ix_tbPasswordDeptAccess_DepartmentCode ON tbPasswordDeptAccess (DepartmentCode);

INSERT INTO PASSWORD..tbPasswordDepartment (DepartmentCode, Description, StationID) SELECT * FROM (VALUES
    ('33', 'EMERGENCY ROOM', 'ER'),
    ('29', 'OPERATING ROOM', 'OR'))
WHERE NOT EXISTS (SELECT 1 FROM PASSWORD..tbPasswordDepartment);

-- User rights of an employee: "|1|2|29", a bar before each right code.
CREATE TABLE IF NOT EXISTS STATION..tbNurseUserRights (
    EmployeeID TEXT PRIMARY KEY,
    EmployeeRights TEXT,
    UpdatedBy TEXT,
    UpdatedOn TEXT
);

-- The right codes and their names (listed when Status is 'A').
CREATE TABLE IF NOT EXISTS STATION..tbNurseUserSettings (
    ItemID TEXT PRIMARY KEY,
    Description TEXT,
    Status TEXT
);

INSERT INTO STATION..tbNurseUserSettings (ItemID, Description, Status) SELECT * FROM (VALUES
    ('1', 'Request exams, medicines and supplies', 'A'),
    ('2', 'Cancel and revoke requests', 'A'),
    ('3', 'Post charges', 'A'),
    ('6', 'Change diet and send discharge order', 'A'),
    ('9', 'Assessment entry', 'A'),
    ('10', 'View results', 'A'),
    ('11', 'Patient profile and clinical summary', 'A'),
    ('13', 'Receivable update', 'A'),
    ('14', 'ER registration', 'A'),
    ('15', 'ER result entry', 'A'),
    ('16', 'View radiology results', 'A'),
    ('17', 'View results from the statement of account', 'A'),
    ('18', 'Detailed income report', 'A'),
    ('19', 'View statement of account', 'A'),
    ('21', 'Summary income report', 'A'),
    ('22', 'Revoke charges and assessments', 'A'),
    ('24', 'View vital signs', 'A'),
    ('25', 'Clinical operation', 'A'),
    ('26', 'Build file', 'A'),
    ('29', 'Supervisor', 'A'),
    ('31', 'Home care plan templates', 'A'),
    ('32', 'User logs', 'A'),
    ('36', 'Save clinical operation', 'A'),
    ('37', 'Reset clinical operation', 'A'),
    ('38', 'Revoke packages', 'A'))
WHERE NOT EXISTS (SELECT 1 FROM STATION..tbNurseUserSettings);

-- Standard remarks offered as cancellation reasons (group 7: credit memos).
CREATE TABLE IF NOT EXISTS STATION..tbNurseCMRemarks (
    RemarksID INTEGER PRIMARY KEY AUTOINCREMENT,
    GroupID INTEGER NOT NULL,
    Code TEXT,
    Remarks TEXT,
    Status TEXT
);
CREATE INDEX IF NOT EXISTS STATION..ix_tbNurseCMRemarks_GroupID ON tbNurseCMRemarks (GroupID, Status);

-- Doctors of the hospital.
CREATE TABLE IF NOT EXISTS BUILD_FILE..tbCoDoctor (
    DoctorID TEXT PRIMARY KEY,
    LastName TEXT,
    FirstName TEXT,
    MiddleName TEXT,
    PHICRole TEXT,
    PhilHealthNum TEXT,
    PHICExpireDate TEXT,
    PRCExpireDate TEXT
);
CREATE INDEX IF NOT EXISTS BUILD_FILE..ix_tbCoDoctor_LastName ON tbCoDoctor (LastName);

-- A doctor and a resident of the station that belong together (one row per pair).
CREATE TABLE IF NOT EXISTS STATION..tbERDoctorResident (
    DoctorID TEXT NOT NULL,
    DoctorName TEXT,
    ResidentID TEXT NOT NULL,
    ResidentName TEXT,
    UserID TEXT,
    TransDate TEXT,
    PRIMARY KEY (DoctorID, ResidentID)
);
CREATE INDEX IF NOT EXISTS STATION..ix_tbERDoctorResident_ResidentID ON tbERDoctorResident (ResidentID);

-- PhilHealth CF4 entries of a visit, kept by the current-user library's CF4 form.
CREATE TABLE IF NOT EXISTS MEDICARE..tbCF4Entry (
    IdNum TEXT PRIMARY KEY,
    ChiefComplaint TEXT,
    PresentIllness TEXT,
    PastHistory TEXT,
    PhysicalExam TEXT,
    CourseInER TEXT,
    UserID TEXT,
    StationID TEXT,
    TransDate TEXT
);
