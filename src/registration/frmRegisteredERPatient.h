#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class FlexGrid;
}

namespace registration {

// "List of Registered ER Patients": a modal picker of current or previous ER registrations. The
// chosen visit comes back as the current patient (foundation::Patient()); closing it any other
// way leaves no current patient.
class frmRegisteredERPatient : public QDialog
{
    Q_OBJECT

public:
    explicit frmRegisteredERPatient(QWidget* parent = nullptr);

private:
    void LoadRegisteredPatients();
    void Command1_Click();
    void txtSearch_Change(int index);
    void mshflexList_EnterCell();
    void ShowRecordCounter();
    void ChooseCurrentRow();

    std::array<QLineEdit*, 3> txtSearch;
    QPushButton* Command1;
    QLabel* lblRecNum;
    std::array<QRadioButton*, 2> optView;
    ui::FlexGrid* mshflexList;
    bool m_loading = false;
};

} // namespace registration
