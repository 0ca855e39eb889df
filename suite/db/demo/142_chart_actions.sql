-- The departments the ER charges and assesses, and the clinical departments it assesses for.
INSERT INTO BUILD_FILE..tbERDepartmentLists (ListName, RevenueID, SortOrder) VALUES
    ('CHARGING', 'ER', 1), ('CHARGING', 'PH', 2), ('CHARGING', 'CS', 3), ('CHARGING', 'LB', 4),
    ('CHARGING', 'XR', 5), ('CHARGING', 'US', 6), ('CHARGING', 'CT', 7), ('CHARGING', 'HS', 8),
    ('CHARGING', 'MD', 9), ('CHARGING', 'OX', 10),
    ('CLINICAL', 'PT', 1), ('CLINICAL', 'PA', 2), ('CLINICAL', 'NU', 3), ('CLINICAL', 'HS', 4);
