#pragma once

#include "chart/ChartActions.h"

#include <QDate>
#include <QDialog>
#include <QString>

#include <array>

class QDateEdit;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTimeEdit;
class QTimer;

namespace discharge {

// "Discharge Order" without case rates: the free-text order the ER sends to billing for the
// chart's visit (final diagnosis, doctors' fees, remarks, operation), its revoke and the
// adjustment slip.
class frmHBPS : public QDialog, public chart::IChartHandOverWindow
{
    Q_OBJECT

public:
    explicit frmHBPS(QWidget* parent = nullptr);

    void TakeChartHandOver(const chart::ChartHandOver& handOver) override;

    void Form_Load();
    // Reads the visit's notice on file into the window; true when there is one.
    bool Check_Notice();
    void Command1_Click(int index);
    void cmdRevoke_Click();
    void cmdAdjustment_Click();
    void Timer1_Timer();

    QString IdNum() const { return m_idNum; }
    QString NoticeStatus() const { return m_noticeStatus; }
    QString PatientKind() const { return m_patientKind; }
    QString StatusPanel(int panel) const; // 1 to 6

    QDateEdit* dtpOrder;
    QTimeEdit* dtpOrderTime;
    std::array<QDateEdit*, 1> dtpBillDate; // dtpBill(0)
    QTimeEdit* dtpBillTime;                // dtpBill(1)
    QGroupBox* fraDiagnosis;
    QPlainTextEdit* txtMedDiagnosis;
    QGroupBox* fraFees;
    QLabel* lblMed;
    QPlainTextEdit* txtMedicalFees;
    QGroupBox* fraRemarks;
    QPlainTextEdit* txtRemarks;
    std::array<QRadioButton*, 2> optWithOperation;
    QGroupBox* fraOperation;
    QDateEdit* dtpOperation;
    QTimeEdit* dtpOperTime;
    QPlainTextEdit* txtOperation;
    std::array<QPushButton*, 3> Command1; // 1 send, 2 close (0 is not used)
    QPushButton* cmdRevoke;
    QPushButton* cmdAdjustment;
    QStatusBar* StatusBar1;
    QTimer* Timer1;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    void optWithOperation_Click(int index);
    void SetOperationEnabled(bool enabled);
    void RefreshVisitRecord();
    QDate AdmissionDay() const;
    void LimitDate(QDateEdit* picker, bool upperToday);
    void SetPanel(int panel, const QString& text);

    QString m_idNum;
    QString m_patient;
    QString m_patientKind;
    QString m_noticeStatus;
    bool m_loaded = false;
};

} // namespace discharge
