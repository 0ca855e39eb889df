#pragma once

#include "charges/modCDF.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace charges {

// "CDF": the patient's kidney-fund figures as the charge window last worked them out.
class frmCdfViewing : public QDialog
{
    Q_OBJECT

public:
    explicit frmCdfViewing(const CdfFigures& figures, QWidget* parent = nullptr);

    QGroupBox* fraDetails;
    QLineEdit* txtHospBill;
    QLineEdit* txtTotalCDF;
    QLineEdit* txtPaidCDF;
    QLineEdit* txtCDFBalance;
    QLineEdit* txtNetHospBill;
    QPushButton* cmdClose;
};

} // namespace charges
