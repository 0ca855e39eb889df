#pragma once

#include <QDialog>
#include <QString>

#include <array>

class QLabel;

namespace components {
class clsPatientSearch;
}

namespace shell {

// What the patient information window shows.
struct PatientInfo
{
    std::array<QString, 5> info; // hospital no., admission no., admission date, room, account
    QString patient;
};

// The chosen row of the patient list (columns 1 to 4: hospital number, admission number, name,
// admission date) with the visit the patient-search component holds for it. `inPatients` is the
// list's "In Patient" view.
PatientInfo PatientInfoFor(const std::array<QString, 4>& row, bool inPatients, components::clsPatientSearch& search);

// "Patient - Personal Information".
class frmInfo : public QDialog
{
    Q_OBJECT

public:
    explicit frmInfo(const PatientInfo& info, QWidget* parent = nullptr);

private:
    std::array<QLabel*, 5> lblHopital;
    std::array<QLabel*, 5> lblInfo;
    QLabel* lblPatient;
};

} // namespace shell
