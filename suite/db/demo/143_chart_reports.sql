-- The station reports of the chart's request-status tab, by name.
INSERT INTO STATION..tbNurse_ReportList (ReportType, ReportName, RecordStatus) VALUES
    ('0', 'Diet List', 1),
    ('1', 'Census Report by Station', 1),
    ('2', 'Discharged List', 1),
    ('3', 'List of Request and Orders', 1),
    ('4', 'Posted Medicines', 1),
    ('5', 'Posted Supplies', 1),
    ('6', 'List of Processed Requests', 1),
    ('7', 'Patient Discharge Notice Status', 1),
    ('8', 'Income Report (Detailed)', 1),
    ('9', 'Income Report (Summary)', 1),
    ('5', 'Supplies (old list)', 0);
