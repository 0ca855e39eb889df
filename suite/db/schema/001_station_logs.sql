-- Activity log: one row per traced user action.
CREATE TABLE IF NOT EXISTS STATION..tbStationLogs (
    LogID INTEGER PRIMARY KEY AUTOINCREMENT,
    Idnum TEXT,
    Transdate TEXT,
    Remarks TEXT,
    UserID TEXT,
    Hostname TEXT,
    StationID TEXT
);
CREATE INDEX IF NOT EXISTS STATION..ix_tbStationLogs_Idnum ON tbStationLogs (Idnum);
CREATE INDEX IF NOT EXISTS STATION..ix_tbStationLogs_UserID ON tbStationLogs (UserID, Transdate);
CREATE INDEX IF NOT EXISTS STATION..ix_tbStationLogs_Transdate ON tbStationLogs (Transdate);
