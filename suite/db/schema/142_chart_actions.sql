-- The department lists the chart hands its charge and assessment windows.

-- Departments per list, in list order: 'CHARGING' (sp_ER_ChargingCodes: what the ER may charge
-- or assess) and 'CLINICAL' (sp_Nurse_Get_Assess_ClinicalDeparment).
CREATE TABLE IF NOT EXISTS BUILD_FILE..tbERDepartmentLists (
    ListName TEXT NOT NULL,
    RevenueID TEXT NOT NULL,
    SortOrder INTEGER NOT NULL,
    PRIMARY KEY (ListName, RevenueID)
);
