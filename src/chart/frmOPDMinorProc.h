#pragma once

#include <QDialog>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace chart {

// "OPD Minor Procedure Form": prints the OPD minor procedure data sheet of the patient list's
// selected row; the procedure is only looked up for the nurse's reference. It writes nothing.
// The patient list's pop-up menu opens it.
class frmOPDMinorProc : public QDialog
{
    Q_OBJECT

public:
    explicit frmOPDMinorProc(QWidget* parent = nullptr);

    QLabel* llblEnterProc;
    QLineEdit* txtCode;
    std::array<QPushButton*, 3> cmdButton; // 0 "Save" (prints), 1 "Cancel", 2 "Search"

    // Where Save reads the visit: the patient list's selected row at that moment.
    std::function<QString()> SelectedVisit;

private:
    void cmdButton_Click(int index);
};

} // namespace chart
