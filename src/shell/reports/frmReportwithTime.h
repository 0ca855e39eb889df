#pragma once

#include <QDialog>

class QDateEdit;
class QPushButton;
class QTimeEdit;

namespace shell {

// A period with times: "&View" leaves the dates in ReportDateFrom and ReportDateTo and the
// times (whole seconds) in ReportTimeFrom and ReportTimeTo. Callers set the caption.
class frmReportwithTime : public QDialog
{
    Q_OBJECT

public:
    explicit frmReportwithTime(QWidget* parent = nullptr);

private:
    void cmdOption_Click(int index);

    QDateEdit* dtpFrom;
    QDateEdit* dtpTo;
    QTimeEdit* dtpFromTime;
    QTimeEdit* dtpToTime;
    QPushButton* cmdOption_0;
    QPushButton* cmdOption_1;
};

} // namespace shell
