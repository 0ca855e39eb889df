#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace charges {

// The mark-up chooser of "ER" lines: the active entries of the ER mark-up table. Shown modally by
// any entry grid; the opener reads MarkUpValue and MarkUpOperation once it has closed.
class frmMarkUp : public QDialog
{
    Q_OBJECT

public:
    explicit frmMarkUp(QWidget* parent = nullptr);

    // The chosen entry's value (a fraction for "*", an amount for "+"); 0 when none was chosen.
    double MarkUpValue = 0;
    // 1 multiply the price by 1 + the value, 2 add the value, 0 none.
    int MarkUpOperation = 0;

    QLabel* lblHeading;
    QCheckBox* chkMarkup;
    QLabel* lblType;
    ui::FlexGrid* mshFlexMarkUp;
    QPushButton* cmdOption;
    QPushButton* cmdCancel;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void Form_Load();
    void chkMarkup_Click();
    void cmdOption_Click();
};

} // namespace charges
