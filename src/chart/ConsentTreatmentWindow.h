#pragma once

#include "shell/WindowContracts.h"

#include <QDialog>

#include <array>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace chart {

// The main menu's consent window: prints the patient's authorization form ("Authorization Form")
// for an operating-room procedure picked from the other-revenue list or typed. The main menu opens
// it modeless on the current patient, whose visit number it keeps while it stays open. It
// writes nothing.
class frmConsentSpecialTreatment : public QDialog, public shell::IPatientWindowInput
{
    Q_OBJECT

public:
    explicit frmConsentSpecialTreatment(QWidget* parent = nullptr);

    // shell::IPatientWindowInput: the visit the form is printed for.
    void SetPatient(const shell::PatientRef& patient) override;

    QGroupBox* Frame1;
    QLineEdit* txtDesc;
    QLineEdit* txtAdmNum; // hidden
    std::array<QPushButton*, 3> cmdBut; // 0 "Ok", 1 "Cancel", 2 "Search"

private:
    void cmdBut_Click(int index);
};

} // namespace chart
