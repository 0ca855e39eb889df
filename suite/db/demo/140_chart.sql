-- The chart: the nursing settings show the precautions alert, so that the demo ER patients with
-- precautions recorded (240001B, 240003B) open with a blinking "Precautions" button.
UPDATE STATION..tbNursing_Settings SET ShowPrecautions = 'True';
