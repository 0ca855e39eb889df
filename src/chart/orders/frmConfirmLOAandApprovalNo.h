#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace chart {

// "Confirm LOA and Approval Numbers": the LOA and HMO approval numbers stored for one visit of
// one patient; OK with both boxes filled stores them, with their two activity-log rows.
class frmConfirmLOAandApprovalNo : public QDialog
{
    Q_OBJECT

public:
    // strLOAgetHospNum and strLOAgetIdNum: the patient and visit whose numbers are shown.
    frmConfirmLOAandApprovalNo(const QString& strLOAgetHospNum, const QString& strLOAgetIdNum, QWidget* parent = nullptr);

    QLineEdit* txtLOANum;
    QLineEdit* txtApprovalNum;
    QPushButton* cmdClick_1; // OK
    QPushButton* cmdClick_0; // Cancel

private:
    void cmdOK_Click();

    QString m_hospNum;
    QString m_idNum;
};

// Stores the two numbers on the visit row of this patient and, when a row was changed, the
// activity-log rows of both, all in one transaction. True when a row was changed.
bool StoreLOAandApprovalNo(const QString& hospNum,
                           const QString& idNum,
                           const QString& loaNum,
                           const QString& approvalNum,
                           const QString& userId);

} // namespace chart
