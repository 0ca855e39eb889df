#pragma once

#include <QDialog>

class QDateEdit;
class QPushButton;
class QRadioButton;

namespace shell {

// One date and a shift: "&View" leaves the date in ReportDateFrom and the shift ("1" to "3")
// in ReportShift; ReportDateTo stays empty. Callers set the caption first.
class frmReportRange : public QDialog
{
    Q_OBJECT

public:
    explicit frmReportRange(QWidget* parent = nullptr);

private:
    void cmdOption_Click(int index);

    QDateEdit* dtpDate;
    QRadioButton* Option1_0;
    QRadioButton* Option1_1;
    QRadioButton* Option1_2;
    QPushButton* cmdOption_0;
    QPushButton* cmdOption_1;
};

} // namespace shell
