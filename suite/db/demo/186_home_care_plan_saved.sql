-- The home care plan of the sprained ankle sent home today, from its template; follow-up in a week.
INSERT INTO STATION..tbNurseHomeCarePlan (IDNum, PatientName, Age, OrderDate, ActivityLevel, DietInstruction, Treatment,
    WhatToObserve, Consideration, DescriptionID, DocName, DocDate, ReceivedBy, ReceivedDate, GuardianName,
    DischargeNurse, UserID, TransDate)
SELECT '240103B', 'TOLENTINO, RAFAEL GARCIA', '27', datetime(date('now', 'localtime', '-150 minutes')), ActivityLevel, DietInstruction,
    Treatment, WhatToObserve, Consideration, CAST(Code AS TEXT), 'MONTEMAYOR, CECILIA',
    datetime(date('now', 'localtime', '+7 days')), 'RAFAEL TOLENTINO', datetime(date('now', 'localtime', '-150 minutes')),
    'MARIA TOLENTINO', 'MARICEL SANTOS', 'N1001', datetime('now', 'localtime', '-150 minutes')
FROM STATION..tbHCPInterpretation WHERE Description = 'ANKLE SPRAIN' AND StationID = 'ER';
