#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace registration {

// "Confirm Registration": the user confirms a new patient's name before the save goes on.
// RegistrationConfirmed() is true only when Continue was pressed; Cancel, Esc and the close box
// all leave it false.
class frmRegConfirm : public QDialog
{
    Q_OBJECT

public:
    explicit frmRegConfirm(QWidget* parent = nullptr);

    void SetPatientName(const QString& name);
    bool RegistrationConfirmed() const { return m_confirmed; }

private:
    QLabel* lblName;
    QPushButton* cmdContinue;
    QPushButton* cmdIgnore;
    bool m_confirmed = false;
};

// Shows the dialog modal for `name` and answers whether the user pressed Continue.
bool ConfirmRegistration(const QString& name, QWidget* parent = nullptr);

} // namespace registration
