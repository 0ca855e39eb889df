#pragma once

#include "shell/WindowContracts.h"

#include <QDialog>
#include <QString>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace ui {
class FlexGrid;
}

namespace operating_room {

class frmChart;

// "Update Patient Operating Procedure": a patient found by hospital number or name, with the
// operations of the patient; a row opens the operation record, "New Procedure" a new one for the
// visit handed over by the patient list.
class frmPatientIndexOR : public QDialog, public shell::IPatientIndexWindow
{
    Q_OBJECT

public:
    explicit frmPatientIndexOR(QWidget* parent = nullptr);

    // shell::IPatientIndexWindow: the visit of the patient list's row, then its look-up.
    void SetPatient(const shell::PatientRef& patient) override;
    void txtHospNum_Validate(bool cancel) override;

    // Made for each opening of a record; tests answer it.
    using ChartOpener = std::function<void(frmChart& chart)>;
    void SetChartOpener(ChartOpener opener) { m_openChart = std::move(opener); }

    void done(int result) override;

    QLineEdit* txtHospNum;
    QLineEdit* txtPatientName;
    std::array<QLineEdit*, 3> txtAddress;
    QLineEdit* txtBirthDate;
    QLineEdit* txtAge;
    QLineEdit* txtSex;
    QLineEdit* txtBloodType;
    QLineEdit* txtID;
    QTabWidget* tabAdmissions;
    ui::FlexGrid* grdAdmissionList;
    ui::FlexGrid* grdUpdates;
    QPushButton* cmdNew;
    QPushButton* cmdRefresh;
    QPushButton* cmdClose;
    QLabel* Label3;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool LookUp();
    void txtHospNum_Enter();
    void Activate();
    void grdAdmissionList_DblClick();
    void cmdNew_Click();
    void cmdRefresh_Click();
    void ShowChart(frmChart& chart);

    ChartOpener m_openChart;
};

} // namespace operating_room
