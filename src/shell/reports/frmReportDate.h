#pragma once

#include <QDialog>

class QDateEdit;
class QPushButton;

namespace shell {

// The day a one-date dialog offers first: the server's calendar day, or the report day in progress
// (text::ReportDayOf) for a report counted from six in the morning.
enum class OfferedDay
{
    Calendar,
    ReportDay
};

// One date, shown as a day, a month or a year: "OK" leaves the whole picked date in both
// ReportDateFrom and ReportDateTo; "Cancel" leaves them empty.
class frmReportDate : public QDialog
{
    Q_OBJECT

public:
    explicit frmReportDate(QWidget* parent = nullptr, OfferedDay offered = OfferedDay::Calendar);

    // 0 day, 1 month, 2 year; any other value shows days. The mode stays for later showings.
    static void SetMode(int mode);

private:
    void cmdOption_Click(int index);

    QDateEdit* dtpDate;
    QPushButton* cmdOption_0;
    QPushButton* cmdOption_1;
};

} // namespace shell
