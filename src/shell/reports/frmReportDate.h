#pragma once

#include <QDialog>

class QDateEdit;
class QPushButton;

namespace shell {

// One date, shown as a day, a month or a year: "OK" leaves the whole picked date in both
// ReportDateFrom and ReportDateTo; "Cancel" leaves them empty.
class frmReportDate : public QDialog
{
    Q_OBJECT

public:
    explicit frmReportDate(QWidget* parent = nullptr);

    // 0 day, 1 month, 2 year; any other value shows days. The mode stays for later showings.
    static void SetMode(int mode);

private:
    void cmdOption_Click(int index);

    QDateEdit* dtpDate;
    QPushButton* cmdOption_0;
    QPushButton* cmdOption_1;
};

} // namespace shell
