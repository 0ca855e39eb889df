#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace registration {

// "Unpaid Bill Detected": asks whether the registration of a patient with unpaid old accounts
// (the current patient) goes on. Shown with ui::ShowModal; its answer is
// G().RegisterWithBalance (true only after a signed-in user allowed it and the override was
// logged). The caller sets RegisterWithBalance false and writes lblPatientName.
class frmBalanceCheck : public QDialog
{
    Q_OBJECT

public:
    explicit frmBalanceCheck(QWidget* parent = nullptr);

    // Not shown when its load failed (answers Rejected at once).
    int exec() override;

    void Command1_Click(); // Yes
    void Command2_Click(); // No
    void Command3_Click(); // Print Balance

    QLabel* lblMessage;
    QLabel* lblPatientName;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;

    QString PatientName() const { return m_patientName; }
    QString PatientAddress() const { return m_patientAddress; }

private:
    // The load: the patient's name and address for printing; false (after the error box) when
    // they could not be read.
    bool LoadPatient();

    bool m_loaded = false;
    QString m_patientName;
    QString m_patientAddress;
};

} // namespace registration
