-- Made-up employees of the ER (department 33) with their rights, doctors, residents and the
-- standard cancellation remarks. No access code is set here: the first start of the program
-- asks for the administrator's.
INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName, Initial, Position, DoctorID, originaldepartment) VALUES
    ('N1001', 'DALISAY', 'MARICEL', 'RAMOS', 'MRD', 'CHARGE NURSE', NULL, '33'),
    ('N1002', 'VILLAFLOR', 'JOEL', 'SANTOS', 'JSV', 'STAFF NURSE', NULL, '33'),
    ('N1003', 'PANGANIBAN', 'LIZA', 'CRUZ', 'LCP', 'STAFF NURSE', NULL, '33'),
    ('C2001', 'MAGBANUA', 'RODEL', 'TAN', 'RTM', 'ER CLERK', NULL, '33'),
    ('R3001', 'ESCALANTE', 'PAOLO', 'DIZON', 'PDE', 'RESIDENT PHYSICIAN', 'D0104', '33'),
    ('R3002', 'TUMANDA', 'GRACE', 'LIM', 'GLT', 'RESIDENT PHYSICIAN', 'D0105', '33'),
    ('O4001', 'BALTAZAR', 'HERMIE', 'ONG', 'HOB', 'OR NURSE', NULL, '29'),
    -- The laboratory's medical technologists, who verify the demo's results (no access to the ER).
    ('MT01', 'LARDIZABAL', 'NENITA', 'OCAMPO', 'NOL', 'MEDICAL TECHNOLOGIST', NULL, NULL),
    ('MT02', 'MACASAET', 'JOVITO', 'REYES', 'JRM', 'MEDICAL TECHNOLOGIST', NULL, NULL);

INSERT INTO PASSWORD..tbPasswordDeptAccess (EmployeeID, DepartmentCode) VALUES
    ('N1001', '33'),
    ('N1002', '33'),
    ('N1003', '33'),
    ('C2001', '33'),
    ('R3001', '33'),
    ('R3002', '33'),
    ('O4001', '29'),
    ('O4001', '33');

INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES
    ('N1001', '|1|2|3|6|9|10|11|13|14|15|22|25|29|31|32'),
    ('N1002', '|1|2|3|6|10|11|14|15'),
    ('N1003', '|1|3|10|11'),
    ('C2001', '|9|13|14|18|19|21'),
    ('R3001', '|1|10|11|15'),
    ('R3002', '|1|10|11|15'),
    ('O4001', '|25|36|37');

INSERT INTO STATION..tbNurseCMRemarks (GroupID, Code, Remarks, Status) VALUES
    (7, 'CM01', 'WRONG ENTRY', 'A'),
    (7, 'CM02', 'DUPLICATE POSTING', 'A'),
    (7, 'CM03', 'ITEM NOT USED', 'A'),
    (7, 'CM04', 'PATIENT REFUSED', 'A'),
    (7, 'CM05', 'WRONG PATIENT', 'A'),
    (7, 'CM06', 'CHANGE OF DOCTOR''S ORDER', 'A');

INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, PHICRole, PhilHealthNum, PHICExpireDate, PRCExpireDate) VALUES
    ('D0101', 'SALVADOR', 'ERNESTO', 'GUZMAN', NULL, '1101-2345678-9', '2030/12/31', '2031-06-30 00:00:00'),
    ('D0102', 'MONTEMAYOR', 'CECILIA', 'REYES', NULL, '1101-3456789-0', '2030/12/31', '2030-09-15 00:00:00'),
    ('D0103', 'ILAGAN', 'RAFAEL', 'CUENCO', NULL, NULL, NULL, '2022-01-31 00:00:00'),
    ('D0104', 'ESCALANTE', 'PAOLO', 'DIZON', NULL, NULL, NULL, '2032-03-31 00:00:00'),
    ('D0105', 'TUMANDA', 'GRACE', 'LIM', NULL, NULL, NULL, '2032-03-31 00:00:00');

INSERT INTO STATION..tbERDoctorResident (DoctorID, DoctorName, ResidentID, ResidentName, UserID, TransDate) VALUES
    ('D0101', 'SALVADOR, ERNESTO', 'R3001', 'ESCALANTE, PAOLO DIZON', 'N1001', datetime('now'));
