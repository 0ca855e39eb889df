/*
 * Holds the one ReportGlobals object that the dialogs write and the report commands read, and
 * turns its period into text. It also resets those values and supplies the server's date. The
 * period has to be read before another dialog clears it.
 */
#include "shell/reports/ReportGlobals.h"

#include "foundation/Globals.h"
#include "foundation/SharedHelpers.h"
#include "shell/reports/ReportLoader.h"
#include "text/Convert.h"

namespace shell {

namespace {

ReportGlobals g_reportGlobals;

// The date decides: without one the text is empty even when a time is set.
QString PeriodText(const QDate& date, const QTime& time)
{
    if (!date.isValid())
        return {};
    QString out = text::FormatDate(date);
    if (time.isValid())
        out += u' ' + time.toString(QStringLiteral("HH:mm:ss"));
    return out;
}

} // namespace

QString ReportGlobals::DateFromText() const
{
    return PeriodText(ReportDateFrom, ReportTimeFrom);
}

QString ReportGlobals::DateToText() const
{
    return PeriodText(ReportDateTo, ReportTimeTo);
}

void ReportGlobals::SetDays(const QDate& from, const QDate& to)
{
    ClearPeriod();
    ReportDateFrom = from;
    ReportDateTo = to;
}

void ReportGlobals::ClearPeriod()
{
    ReportDateFrom = QDate();
    ReportDateTo = QDate();
    ReportTimeFrom = QTime();
    ReportTimeTo = QTime();
}

ReportGlobals& RG()
{
    return g_reportGlobals;
}

void ResetReportGlobals()
{
    g_reportGlobals = ReportGlobals();
    // The open report is held by the loader, not in this struct, so the assignment above does not
    // release it.
    ClearReportApplication();
}

QDate LastServerDate()
{
    if (!foundation::G().ServerDateTime.isValid())
        foundation::GetServerDate();
    return foundation::G().ServerDateTime.date();
}

} // namespace shell
