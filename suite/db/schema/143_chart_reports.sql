-- The chart's station report list and the work data its census and discharged-list reports read.

-- Station reports offered on the chart's request-status tab; ReportType "0".."9" picks the report.
CREATE TABLE IF NOT EXISTS STATION..tbNurse_ReportList (
    ReportType TEXT NOT NULL,
    ReportName TEXT NOT NULL,
    RecordStatus INTEGER NOT NULL DEFAULT 1   -- 1 listed
);

-- Census of a station on one day, prepared by sp_Adm_CensusByStation for CensusByStation_WUG.rpt.
CREATE TABLE IF NOT EXISTS STATION..tbNurseCensusByStation (
    StationID TEXT NOT NULL,
    CensusDate TEXT NOT NULL,                 -- the day, "yyyy-mm-dd"
    IDNum TEXT NOT NULL,
    HospNum TEXT,
    PatientName TEXT,
    AdmDate TEXT,
    Doctor TEXT,
    Service TEXT,
    PRIMARY KEY (StationID, CensusDate, IDNum)
);

-- Patients of a station discharged on one day, prepared by Nurse_dischargeList for
-- NurseDischargeReport.rpt.
CREATE TABLE IF NOT EXISTS STATION..tbNurseDischargeList (
    StationID TEXT NOT NULL,
    ListDate TEXT NOT NULL,                   -- the day, "yyyy-mm-dd"
    IDNum TEXT NOT NULL,
    HospNum TEXT,
    PatientName TEXT,
    AdmDate TEXT,
    DcrDate TEXT,
    Disposition TEXT,
    PRIMARY KEY (StationID, ListDate, IDNum)
);
