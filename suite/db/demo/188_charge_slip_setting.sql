-- The head nurse keeps the charge-slip number (File > Charge Slip Setting).
UPDATE STATION..tbNurseUserRights SET EmployeeRights = EmployeeRights || '|26' WHERE EmployeeID = 'N1001';
