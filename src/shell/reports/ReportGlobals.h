#pragma once

#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QTime>

namespace shell {

// Program-wide values of report printing. The parameter dialogs write the period; the report
// commands and launchers read it right after the dialog closes. A null date = nothing chosen.
struct ReportGlobals
{
    QDate ReportDateFrom;
    QDate ReportDateTo;
    QTime ReportTimeFrom; // null where the dialog has no times
    QTime ReportTimeTo;
    QString ReportShift; // "1", "2" or "3"

    // Set by the trauma diagram before it prints; LoadReport puts TraumaPicture in and clears the
    // flag. The picture travels in memory, never through a file.
    bool TraumaPictureFlag = false;
    QImage TraumaPicture;

    // frmReportDate's mode (0 day, 1 month, 2 year), kept from one showing to the next.
    int ReportDateMode = 0;

    bool HasPeriod() const { return ReportDateFrom.isValid() || ReportDateTo.isValid(); }
    // The period's ends as date and time: the chosen time, or the start of the day. Null when
    // that end was not chosen.
    QDateTime PeriodFrom() const { return At(ReportDateFrom, ReportTimeFrom); }
    QDateTime PeriodTo() const { return At(ReportDateTo, ReportTimeTo); }
    // The ends in the one text form that report files taking text expect: "mm/dd/yyyy", followed
    // by " HH:mm:ss" where the dialog has times. Empty when that end was not chosen.
    QString DateFromText() const;
    QString DateToText() const;
    void ClearPeriod();
    // A period of whole days, as the dialogs without times give it: no times are left over.
    void SetDays(const QDate& from, const QDate& to);

private:
    static QDateTime At(const QDate& date, const QTime& time)
    {
        return date.isValid() ? QDateTime(date, time.isValid() ? time : QTime(0, 0)) : QDateTime();
    }
};

ReportGlobals& RG();
// Back to the start-up values; also lets go of the open report.
void ResetReportGlobals();

// The server's date as last read by GetServerDate; read now when it never was.
QDate LastServerDate();

} // namespace shell
