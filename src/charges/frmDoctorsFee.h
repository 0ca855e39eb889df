#pragma once

#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;

namespace ui {
class FlexGrid;
}

namespace charges {

// The professional fees of one doctor (active rows of the doctors' fee table with an amount);
// a double click or Enter on a row picks its amount. Serves every entry window that charges a
// doctor's fee: set DoctorCode and DoctorName, ask SearchRecord, show it modally, read
// SelectedDoctorFee.
class frmDoctorsFee : public QDialog
{
    Q_OBJECT

public:
    explicit frmDoctorsFee(QWidget* parent = nullptr);

    QString DoctorCode;
    QString DoctorName;
    // The amount picked; 0 after a showing closed without a pick.
    double SelectedDoctorFee = 0;

    // The doctor has at least one counting fee row. Shows nothing.
    bool SearchRecord() const;

    ui::FlexGrid* mshFlexDoctorsFee;
    QLabel* lblDoctor;
    QGroupBox* fraMessage;
    QLabel* lblMsg;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void Pick();
};

} // namespace charges
