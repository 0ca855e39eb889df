-- VILLANUEVA (240002B) arrived a little before he was registered and was seen soon after: his ER
-- record keeps both times, so that a page printing them beside the registration tells them apart.
UPDATE PATIENT_DATA..tbERMaster SET TimeArrived = datetime('now', 'localtime', '-125 minutes')
    WHERE IDNum = '240002B' AND TimeArrived IS NULL;
UPDATE PATIENT_DATA..tbERMaster SET TimeSeen = datetime('now', 'localtime', '-110 minutes')
    WHERE IDNum = '240002B' AND TimeSeen IS NULL;
