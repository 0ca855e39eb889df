#pragma once

#include "chart/ChartActionHost.h"
#include "chart/orders/HemodialysisRequest.h"

#include <QDialog>
#include <QString>

#include <array>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;

namespace ui {
class FlexGrid;
}

namespace chart {

// The notification of a hemodialysis treatment for the chart's patient, sent to the hospital's
// hemodialysis unit, with the list of the station's requests for a revoke. The chart hands it
// the visit before showing it; it loads the patient when first shown.
class frmNotificationforHemodialysis : public QDialog, public IChartHandOverWindow
{
    Q_OBJECT

public:
    explicit frmNotificationforHemodialysis(QWidget* parent = nullptr);

    QString IdNum() const { return m_idNum; }
    void SetIdNum(const QString& value) { m_idNum = value; }
    QString HospNum() const { return m_hospNum; }
    void SetHospNum(const QString& value) { m_hospNum = value; }
    // The chart's visit: its admission or visit number and hospital number.
    void TakeChartHandOver(const ChartHandOver& handOver) override;

    // Refills the access types (error box, then the window closes).
    void Get_AccessType();
    // The opening: server date, patient box, access types. Runs once, when first shown.
    void Form_Load();
    bool Expanded() const { return m_expanded; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    void Load_PatientInfo();
    void Search_Dialyzer();
    void PickDialyzer();
    void LookUpDoctor(QLineEdit* name, QLineEdit* code);
    void Load_RequestList();
    void cmdOption_Click(int index);
    void cmdSend();
    void cmdList_Click();
    void cmdDialyzer_Click();
    void mshflexLsitHemodialysis_DblClick();
    HemoRequest ReadEntries() const;
    void CloseAfterError();

public:
    QGroupBox* fraHemodialysis;
    std::array<QLabel*, 26> lblInfo;
    std::array<QLabel*, 9> lblData;
    QDateEdit* dtpHemo_0; // treatment date
    QTimeEdit* dtpHemo_1; // treatment time
    QComboBox* cboDuration;
    QComboBox* cboAccessType;
    std::array<QLineEdit*, 2> txtDialyzer;
    QPushButton* cmdDialyzer;
    std::array<QLineEdit*, 2> txtConsultant;
    QPushButton* cmdConsultant;
    std::array<QLineEdit*, 2> txtResident;
    QPushButton* cmdResident;
    QLineEdit* txtDiagnosis;
    QComboBox* cboDialyzate;
    QComboBox* cboHeparin;
    QLineEdit* txtPS;
    QPlainTextEdit* txtOthers;
    QFrame* Picture1;
    std::array<QRadioButton*, 2> optTransaction;
    QFrame* Picture3;
    std::array<QRadioButton*, 4> optTreatment;
    QFrame* Picture4;
    std::array<QRadioButton*, 3> optLevel;
    QComboBox* cboDFR;
    QComboBox* cboBFR;
    QFrame* Picture6;
    ui::FlexGrid* mshflexDialyzer;
    std::array<QPushButton*, 2> cmdOption;
    QPushButton* cmdList;
    QGroupBox* fraList;
    ui::FlexGrid* mshflexLsitHemodialysis;

private:
    QButtonGroup* m_transaction;
    QButtonGroup* m_treatment;
    QButtonGroup* m_level;
    QString m_idNum;
    QString m_hospNum;
    bool m_loaded = false;
    bool m_expanded = false;
};

} // namespace chart
