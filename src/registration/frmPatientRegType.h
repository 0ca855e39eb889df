#pragma once

#include <QDialog>

#include <array>

class QGroupBox;
class QPushButton;

namespace registration {

// "Patient Registration Type", shown modeless by the main toolbar when hospital numbers may be
// typed by hand: the normal registration (with the patient look-up) or an old patient whose
// hospital number exists only on paper. Either opens a fresh registration window.
class frmPatientRegType : public QDialog
{
    Q_OBJECT

public:
    explicit frmPatientRegType(QWidget* parent = nullptr);

    QGroupBox* frmSelection;
    std::array<QPushButton*, 2> cmdRegType;

private:
    void cmdRegType_Click(int index);
};

} // namespace registration
