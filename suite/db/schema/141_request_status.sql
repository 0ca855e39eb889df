-- When a department gives the result of a processed request line, and who gave it.
ALTER TABLE STATION..tbNurseCommunicationFile ADD COLUMN ResultDate TEXT;
ALTER TABLE STATION..tbNurseCommunicationFile ADD COLUMN ResultBy TEXT;
