#pragma once

#include <QDate>
#include <QString>

namespace shell {

// Program-wide values of report printing. The parameter dialogs write the period; the report
// commands and launchers read it right after the dialog closes. Empty text = nothing chosen.
struct ReportGlobals
{
    QString ReportDateFrom;
    QString ReportDateTo;
    QString ReportTimeFrom; // "HH:mm:ss"
    QString ReportTimeTo;
    QString ReportShift; // "1", "2" or "3"

    // Set by the trauma diagram before it prints; LoadReport puts the picture in and clears it.
    bool TraumaPictureFlag = false;

    // frmReportDate's mode (0 day, 1 month, 2 year), kept from one showing to the next.
    int ReportDateMode = 0;
};

ReportGlobals& RG();
// Back to the start-up values; also lets go of the open report.
void ResetReportGlobals();

// The server's date as last read by GetServerDate; read now when it never was.
QDate LastServerDate();

} // namespace shell
