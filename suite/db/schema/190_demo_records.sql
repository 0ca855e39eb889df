-- The demo scripts each file has had. The start's own record lives in STATION alone, so a STATION
-- put back from an older backup would otherwise have the demo run again over the other files.
-- A database made before this record takes what STATION knows.
CREATE TABLE IF NOT EXISTS PATIENT_DATA..tbDemoScripts (Name TEXT PRIMARY KEY);
CREATE TABLE IF NOT EXISTS BUILD_FILE..tbDemoScripts (Name TEXT PRIMARY KEY);
CREATE TABLE IF NOT EXISTS INVENTORY..tbDemoScripts (Name TEXT PRIMARY KEY);
CREATE TABLE IF NOT EXISTS BILLING..tbDemoScripts (Name TEXT PRIMARY KEY);
CREATE TABLE IF NOT EXISTS RADIOLOGY..tbDemoScripts (Name TEXT PRIMARY KEY);
CREATE TABLE IF NOT EXISTS LABORATORY..tbDemoScripts (Name TEXT PRIMARY KEY);
CREATE TABLE IF NOT EXISTS SCHEDULE..tbDemoScripts (Name TEXT PRIMARY KEY);
CREATE TABLE IF NOT EXISTS MEDICARE..tbDemoScripts (Name TEXT PRIMARY KEY);
CREATE TABLE IF NOT EXISTS HEMODIALYSIS..tbDemoScripts (Name TEXT PRIMARY KEY);
CREATE TABLE IF NOT EXISTS PASSWORD..tbDemoScripts (Name TEXT PRIMARY KEY);
INSERT INTO PATIENT_DATA..tbDemoScripts (Name) SELECT s.Name FROM STATION..tbSchemaScripts s
    WHERE s.Name LIKE 'demo/%' AND NOT EXISTS (SELECT 1 FROM PATIENT_DATA..tbDemoScripts d WHERE d.Name = s.Name);
INSERT INTO BUILD_FILE..tbDemoScripts (Name) SELECT s.Name FROM STATION..tbSchemaScripts s
    WHERE s.Name LIKE 'demo/%' AND NOT EXISTS (SELECT 1 FROM BUILD_FILE..tbDemoScripts d WHERE d.Name = s.Name);
INSERT INTO INVENTORY..tbDemoScripts (Name) SELECT s.Name FROM STATION..tbSchemaScripts s
    WHERE s.Name LIKE 'demo/%' AND NOT EXISTS (SELECT 1 FROM INVENTORY..tbDemoScripts d WHERE d.Name = s.Name);
INSERT INTO BILLING..tbDemoScripts (Name) SELECT s.Name FROM STATION..tbSchemaScripts s
    WHERE s.Name LIKE 'demo/%' AND NOT EXISTS (SELECT 1 FROM BILLING..tbDemoScripts d WHERE d.Name = s.Name);
INSERT INTO RADIOLOGY..tbDemoScripts (Name) SELECT s.Name FROM STATION..tbSchemaScripts s
    WHERE s.Name LIKE 'demo/%' AND NOT EXISTS (SELECT 1 FROM RADIOLOGY..tbDemoScripts d WHERE d.Name = s.Name);
INSERT INTO LABORATORY..tbDemoScripts (Name) SELECT s.Name FROM STATION..tbSchemaScripts s
    WHERE s.Name LIKE 'demo/%' AND NOT EXISTS (SELECT 1 FROM LABORATORY..tbDemoScripts d WHERE d.Name = s.Name);
INSERT INTO SCHEDULE..tbDemoScripts (Name) SELECT s.Name FROM STATION..tbSchemaScripts s
    WHERE s.Name LIKE 'demo/%' AND NOT EXISTS (SELECT 1 FROM SCHEDULE..tbDemoScripts d WHERE d.Name = s.Name);
INSERT INTO MEDICARE..tbDemoScripts (Name) SELECT s.Name FROM STATION..tbSchemaScripts s
    WHERE s.Name LIKE 'demo/%' AND NOT EXISTS (SELECT 1 FROM MEDICARE..tbDemoScripts d WHERE d.Name = s.Name);
INSERT INTO HEMODIALYSIS..tbDemoScripts (Name) SELECT s.Name FROM STATION..tbSchemaScripts s
    WHERE s.Name LIKE 'demo/%' AND NOT EXISTS (SELECT 1 FROM HEMODIALYSIS..tbDemoScripts d WHERE d.Name = s.Name);
INSERT INTO PASSWORD..tbDemoScripts (Name) SELECT s.Name FROM STATION..tbSchemaScripts s
    WHERE s.Name LIKE 'demo/%' AND NOT EXISTS (SELECT 1 FROM PASSWORD..tbDemoScripts d WHERE d.Name = s.Name);
