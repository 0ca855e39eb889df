-- VILLANUEVA's wound repair (OR-1001) had a second scrub nurse and a second circulating nurse, so
-- that a page naming the whole team tells each nurse's place apart from the others.
UPDATE STATION..tbORMasterFile SET SnurseID2 = 'OR101' WHERE IDNUM = '240002B' AND REFNUM = 'OR-1001' AND COALESCE(SnurseID2, '') = '';
UPDATE STATION..tbORMasterFile SET CnurseID2 = 'OR102' WHERE IDNUM = '240002B' AND REFNUM = 'OR-1001' AND COALESCE(CnurseID2, '') = '';
