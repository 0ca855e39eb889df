#pragma once

#include <QDialog>

class QDateEdit;
class QPushButton;

namespace shell {

// One month: "OK" leaves its first and last day in ReportDateFrom and ReportDateTo; "Cancel"
// leaves both as they were (callers empty them first).
class frmReportMonth : public QDialog
{
    Q_OBJECT

public:
    explicit frmReportMonth(QWidget* parent = nullptr);

private:
    void cmdOption_Click(int index);

    QDateEdit* dtpMonth;
    QPushButton* cmdOption_0;
    QPushButton* cmdOption_1;
};

} // namespace shell
