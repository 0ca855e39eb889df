#pragma once

#include "shell/WindowContracts.h"

#include <QDialog>
#include <QString>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace discharge {

// "Adjustment Slip Printing": the remarks for the cashier about the patient's deposit, kept with
// the ER visit, logged and printed as the "Deposit Adjustment Slip".
class frmAdjustmentSlip : public QDialog, public shell::IPatientWindowInput
{
    Q_OBJECT

public:
    explicit frmAdjustmentSlip(QWidget* parent = nullptr);

    void SetPatient(const shell::PatientRef& patient) override;
    void SetPXName(const QString& name) { m_pxName = name; }
    void SetIDNo(const QString& idNo) { m_idNo = idNo; }

    void Form_Load();
    void cmdSavePrint_Click();

    QGroupBox* Frame1;
    QLineEdit* txtRemarks;
    QPushButton* cmdSavePrint;
    QPushButton* cmdClose;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void LoadAdjustmentRemarks();
    void PrintAdjustmentSlip(const QString& userName);

    QString m_pxName;
    QString m_idNo;
    bool m_loaded = false;
};

// Saves the visit's adjustment remarks with their log row, in one transaction. Raises db::DbError.
void SaveAdjustmentRemarks(const QString& idNo, const QString& remarks, const QString& userId);

} // namespace discharge
