#pragma once

#include <QString>
#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace chart {

// What the schedule tab sees of the chart: its patient.
class IScheduleChart
{
public:
    virtual ~IScheduleChart() = default;
    virtual QString ChartHospNum() const = 0;
    virtual QString ChartIdNum() const = 0;
    virtual QString ChartPatientName() const = 0;
};

// The "Schedule Operation" page: a request for an operating-room slot for the chart's patient,
// and the station's list of requests.
class ScheduleRequestTab : public QWidget
{
    Q_OBJECT

public:
    // `picker` is the chart's schedule-date picker, which the chart's load sets.
    ScheduleRequestTab(IScheduleChart& chart, QDateEdit* picker, QWidget* parent);

    void cmdSaveSchedule_Click(int index); // 0 save, 3 list
    void cmdProcedure_Click();
    // Doctor look-up of a name box (index into txtSurgeon 1, 3, 5, 7, or -1 for the anesthesiologist).
    void DoctorLookup(QLineEdit* name, QLineEdit* code);
    void Reset_ScheduleRequest();
    // Another patient: the entries emptied (the date and its earliest day stay).
    void ClearEntries();

    QDateEdit* dtpSchedule0;
    QComboBox* cboStartTime;
    std::array<QLineEdit*, 2> txtOperation{};
    std::array<QLineEdit*, 8> txtSurgeon{};
    std::array<QLineEdit*, 2> txtAnesthesiologist{};
    QPlainTextEdit* txtScheduleRemarks;
    QCheckBox* chkClearance;
    QGroupBox* fraSchedule;
    QPushButton* cmdProcedure;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command5;
    std::array<QPushButton*, 4> cmdSaveSchedule{}; // 0 and 3 exist

private:
    bool RefuseWhenCleared();
    void Save();

    IScheduleChart& m_chart;
};

} // namespace chart
