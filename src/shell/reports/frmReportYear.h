#pragma once

#include <QDialog>

class QDateEdit;
class QPushButton;

namespace shell {

// One year: "OK" leaves its first and last day (January 1 and December 31) in ReportDateFrom
// and ReportDateTo; "Cancel" leaves both as they were (callers empty them first).
class frmReportYear : public QDialog
{
    Q_OBJECT

public:
    explicit frmReportYear(QWidget* parent = nullptr);

private:
    void cmdOption_Click(int index);

    QDateEdit* dtpYear;
    QPushButton* cmdOption_0;
    QPushButton* cmdOption_1;
};

} // namespace shell
