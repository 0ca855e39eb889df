-- Laboratory request forms to reprint and verified results on every tab of the printing window.

-- The chest-pain patient's troponin and prothrombin time went out on one form, charged under
-- one slip; the urinalysis on a form of its own.
UPDATE STATION..tbNurseCommunicationFile SET PrintGroup = '240001BN1001-A', ReferenceNum = COALESCE(ReferenceNum, 'C1001')
    WHERE RequestNum IN ('R0000101', 'R0001412');
UPDATE STATION..tbNurseCommunicationFile SET PrintGroup = '240001BN1001-B', ReferenceNum = COALESCE(ReferenceNum, 'C1004')
    WHERE RequestNum = 'R0001414';

-- A CT and an ultrasound result verified for the ER and not printed yet.
INSERT INTO STATION..tbNurseVerifiedResults (RequestNum, RevenueID, HospNum, IDNum, StationID, ItemID, ExamName,
    ReferenceNum, TransDate, ReadingDoctor) VALUES
    ('CT00201', 'CT', '10002', '240002B', 'ER', 'C001', 'CT SCAN, HEAD (PLAIN)', 'C2001',
     datetime('now', 'localtime', '-12 minutes'), 'MANALO, GRACE DIZON'),
    ('US00301', 'US', '10003', '240003B', 'ER', 'U001', 'WHOLE ABDOMEN ULTRASOUND', 'C3001',
     datetime('now', 'localtime', '-8 minutes'), 'TOLENTINO, MARK');

-- The laboratory forms can be reprinted from the main menu.
UPDATE STATION..tbNurseSetup SET value = '1' WHERE Field = 'ShowReprintLab';
