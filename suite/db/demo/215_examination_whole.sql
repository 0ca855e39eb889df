-- DELA PAZ's examination of her ER visit (240001B) records every part of the body, each its own
-- finding, so that the printed examination shows which finding stands under which part.
UPDATE STATION..tbNurseProfile SET PEheadneck = 'no neck vein distention', PEabdomen = 'soft, non-tender',
    PEextremeties = 'no edema, pulses full', PElympnodes = 'not palpable', PEgenitalia = 'deferred',
    PErectal = 'not done', PEneurological = 'alert, oriented, no focal deficit', PEOthers = 'diaphoretic on arrival'
    WHERE IDNum = '240001B' AND COALESCE(PEheadneck, '') = '' AND COALESCE(PEabdomen, '') = ''
    AND COALESCE(PEOthers, '') = '';
