-- DIZON's home care plan (240463B) names her husband as the guardian beside herself as the one
-- who received it, so that the plan's page tells the two apart from its other, empty lines.
UPDATE STATION..tbNurseHomeCarePlan SET GuardianName = 'JOSE DIZON'
    WHERE IDNum = '240463B' AND COALESCE(GuardianName, '') = '';
