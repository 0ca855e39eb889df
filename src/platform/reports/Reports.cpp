// The report engine: report files, rendering, viewing, printing and export.
