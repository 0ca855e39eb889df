-- Home care plan templates of the ER; the old fever plan is no longer offered.
INSERT INTO STATION..tbHCPInterpretation (Description, Status, ActivityLevel, DietInstruction, Treatment, WhatToObserve,
    Consideration, StationID, UserID, TransDate) VALUES
    ('ACUTE GASTROENTERITIS', 1, 'Rest at home for 2 days.', 'Small frequent meals; oral rehydration solution.',
     'Take medicines as prescribed.', 'Persistent vomiting, bloody stools, signs of dehydration.',
     'Wash hands before meals.', 'ER', 'N1001', datetime('now', 'localtime', '-30 days')),
    ('ANKLE SPRAIN', 1, 'Keep the foot raised; no sports for 2 weeks.', 'Regular diet.',
     'Cold compress 20 minutes every 4 hours.', 'Increasing swelling, numbness, bluish toes.',
     'Return for follow-up after 1 week.', 'ER', 'N1001', datetime('now', 'localtime', '-30 days')),
    ('FEVER (OLD)', 0, 'Rest.', 'Plenty of fluids.', 'Paracetamol as needed.', 'Fever above 39 degrees.', '', 'ER',
     'N1001', datetime('now', 'localtime', '-400 days'));
