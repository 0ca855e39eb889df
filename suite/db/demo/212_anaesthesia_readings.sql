-- The anaesthesia record of VILLANUEVA's wound repair (OR-1001) keeps his readings before and
-- after the operation, each other than its fellow, so that a page printing them apart shows which
-- is which.
UPDATE STATION..tbORMasterFile SET PreOPBP = '130/85', PreOPTemp = '36.9', PreOPPR = '92', PreOPRR = '20',
    PostOPBP = '110/70', PostOPPR = '80', PostOPRR = '16', PostOPO2Sat = '98', BloodLoss = '50 ML',
    TotalFluids = '500 ML'
    WHERE IDNUM = '240002B' AND REFNUM = 'OR-1001' AND COALESCE(PreOPBP, '') = '' AND COALESCE(PostOPBP, '') = '';
