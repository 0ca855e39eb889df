-- Sending the discharge order: billing's checklist, the doctors' PhilHealth roles, the additional
-- ER fee, and the adjustment slip and CSF template offered from the main menu.
UPDATE PATIENT_DATA..tbHospitalInfo SET IsAllowBillingCheckListEntry = 1;
UPDATE STATION..tbNursing_Settings SET ERSaveButtonDischargeOrder = 1;
UPDATE STATION..tbNurseSetup SET value = '1' WHERE Field IN ('ERAdjustmentSlip', 'ERCSFTemplate', 'ERFeeOnDCRNotice');

INSERT INTO STATION..tbNurse_BillingCheckListItems (ItemNo, Description, Status) VALUES
    (1, 'PHILHEALTH MEMBER DATA RECORD', '1'),
    (2, 'PHILHEALTH CLAIM FORM 1', '1'),
    (3, 'VALID ID OF MEMBER', '1'),
    (4, 'CERTIFICATE OF CONTRIBUTION', '1'),
    (5, 'HMO LETTER OF AUTHORITY', '1'),
    (6, 'OFFICIAL RECEIPT OF DEPOSIT', '1');

INSERT INTO STATION..tbPHICDxRole (RoleID, Role, RoleColor, Status) VALUES
    ('AN', 'Anesthesiologist', 8388736, 'Y'),
    ('CA', 'Cardiologist', 32768, 'Y'),
    ('PH', 'Physician', 16711680, 'Y'),
    ('RF', 'Referral', 4210816, 'Y'),
    ('SU', 'Surgeon', 255, 'Y');

UPDATE BUILD_FILE..tbCoDoctor SET PHICRole = 'SU' WHERE DoctorID = 'D0102';
UPDATE BUILD_FILE..tbCoDoctor SET PHICRole = 'AN' WHERE DoctorID = 'D0103';
UPDATE BUILD_FILE..tbCoDoctor SET PHICRole = 'CA' WHERE DoctorID = 'D0104';
UPDATE BUILD_FILE..tbCoDoctor SET PHICRole = 'RF', PhilHealthNum = '1102-4567890-1', PHICExpireDate = '2024/06/30'
    WHERE DoctorID = 'D0105';

INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherSectionID, OtherRevenueID, OtherRevenue, SectionID, IsOpenCLose,
    RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, FixRate, Status) VALUES
    ('ER', '5915', 'ADDITIONAL ER FEE', '', '0', 150, 150, 150, 150, 150, 150, 150, 150, 165, 'Y', 'A');

-- DELA PAZ was also seen by the cardiologist and the anaesthesiologist.
INSERT INTO STATION..tbPatientAdditionalDoctors (IDNum, DoctorID) VALUES ('240001B', 'D0104'), ('240001B', 'D0103');
