#pragma once

#include <QDialog>

class QDateTimeEdit;
class QPushButton;
class QRadioButton;

namespace shell {

// "Daily Census Report": the ER census of one day, by shift, in the modal viewer. It stays
// open for another shift or date.
class frmCensusbyShift : public QDialog
{
    Q_OBJECT

public:
    explicit frmCensusbyShift(QWidget* parent = nullptr);

private:
    void Command1_Click(int index);

    QDateTimeEdit* dtpDate;
    QRadioButton* Option1[8];
    QPushButton* Command1_0;
    QPushButton* Command1_1;
};

} // namespace shell
