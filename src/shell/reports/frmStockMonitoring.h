#pragma once

#include <QDialog>

class QPushButton;
class QRadioButton;

namespace shell {

// "Stock Monitoring": stock on hand of the ER's medicines or supplies, in the modal viewer.
class frmStockMonitoring : public QDialog
{
    Q_OBJECT

public:
    explicit frmStockMonitoring(QWidget* parent = nullptr);

private:
    void cmdBtn_Click(int index);

    QRadioButton* optLocations_0;
    QRadioButton* optLocations_1;
    QPushButton* cmdBtn_0;
    QPushButton* cmdBtn_1;
};

} // namespace shell
