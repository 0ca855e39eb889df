#pragma once

#include <QDialog>

class QDateEdit;
class QPushButton;

namespace shell {

// The date-range dialog: "&View" leaves the period in ReportDateFrom and ReportDateTo as
// "mm/dd/yyyy"; "&Close" leaves them empty. Callers may set the caption before showing it.
class frmReport : public QDialog
{
    Q_OBJECT

public:
    explicit frmReport(QWidget* parent = nullptr);

private:
    void cmdOption_Click(int index);

    QDateEdit* dtpFrom;
    QDateEdit* dtpTo;
    QPushButton* cmdOption_0;
    QPushButton* cmdOption_1;
};

} // namespace shell
