-- The anaesthesia record of VILLANUEVA's wound repair (OR-1001) keeps every entry, each other than
-- its fellows (his readings before and after the operation among them), so that a page printing
-- them apart shows which is which.
UPDATE STATION..tbORMasterFile SET OperationProposed = 'REPAIR OF LACERATION, LEFT HAND', ManualORNo = 'OR2-0457',
    FoodIntake = 'NOTHING BY MOUTH 6 HOURS', PreOPBP = '130/85', PreOPTemp = '36.9', PreOPPR = '92', PreOPRR = '20',
    PostOPBP = '110/70', PostOPPR = '80', PostOPRR = '16', PostOPO2Sat = '98', PostOPStatus = 'AWAKE, STABLE',
    TotalFluids = '500 ML', BloodLoss = '50 ML', BloodProducts = 'NONE GIVEN', Premedication = 'MIDAZOLAM 2 MG IV',
    Inductions = 'PROPOFOL 150 MG IV', Maintenance = 'ISOFLURANE 1.5%', SystemReview = 'UNREMARKABLE'
    WHERE IDNUM = '240002B' AND REFNUM = 'OR-1001' AND COALESCE(PreOPBP, '') = '' AND COALESCE(PostOPBP, '') = ''
    AND COALESCE(Premedication, '') = '';
