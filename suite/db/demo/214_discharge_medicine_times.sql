-- DIZON's draft discharge sheet (240463B): the paracetamol is taken while she is awake, not at
-- night, so that the sheet's times of the day differ within a line as well as between its lines.
UPDATE STATION..tbNurseDischargeMedications SET TimeC = '', Remarks = 'WHILE AWAKE'
    WHERE IDNum = '240463B' AND Drug = 'PARACETAMOL 500MG TAB' AND TimeC = '/' AND COALESCE(Remarks, '') = '';
