-- AQUINO's ER visit (240101B) is kept nothing by mouth for a procedure, so that the station's diet
-- list prints a diet and its remarks apart from the room an ER visit does not have.
UPDATE PATIENT_DATA..tbPatient2 SET DietID = 'DT03', DietRemarks = 'FOR ENDOSCOPY IN THE MORNING'
    WHERE IDNum = '240101B' AND DietID IS NULL;
