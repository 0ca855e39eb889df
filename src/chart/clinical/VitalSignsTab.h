#pragma once

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace chart {

class IClinicalChart;
class ctrlVSDateAndTime;

// The six monitoring profiles, numbered "1".."6" in this order.
extern const std::array<QString, 6> MonitoringProfile;

// One reading as the save writes it.
struct VitalSignReading
{
    QString idNum;
    QDateTime taken;
    QString bloodPressure; // "sys/dia"
    QString temperature;
    QString pulseRate;
    QString respiratoryRate;
    QString oxygenSaturation;
    QString protocol;  // profile text, empty without a profile
    QString profileId; // "1".."6", empty without a profile
    QString nurseId;   // who signed the save
};

// A new reading and its monitoring marker, in one transaction. Raises on failure; nothing is
// then written.
void SaveNewVitalSigns(const VitalSignReading& reading);
// Rewrites reading `transNum` of the visit with its activity-log row, in one transaction. A
// reading no longer on file raises; nothing is then written.
void SaveEditedVitalSigns(const QString& transNum, const VitalSignReading& reading);
// Deletes reading `transNum` of the visit with its activity-log row, in one transaction. A
// reading no longer on file raises.
void DeleteVitalSigns(const QString& transNum, const QString& idNum, const QString& userId);
// Whether `userId` entered reading `transNum` of the visit. Raises when that cannot be read.
bool Check_VitalSignAuthor(const QString& transNum, const QString& idNum, const QString& userId);

// The "Vita&L Signs" page of the chart: the readings of the visit, the entry boxes with their
// checks, new and edited readings, cancel, delete and print.
class VitalSignsTab : public QWidget
{
    Q_OBJECT

public:
    // The boxes in tab order.
    enum Box { Systolic, Diastolic, Temperature, RespiratoryRate, PulseRate, OxygenSaturation, BoxCount };

    explicit VitalSignsTab(const IClinicalChart& chart, QWidget* parent = nullptr);

    // Resets the entry area and reloads the readings; the error box on a failure.
    void Get_VitalSigns();
    // The page has come up: the keys go to the systolic box, where a reading starts.
    void FocusFirstReading();
    bool EditMode() const;
    QString EditingVitalSignTransNum() const { return m_editingTransNum; }

    void cmdSaveVitalSign_Click();
    void cmdEditVitalSigns_Click();
    void cmdCancelEditVitalSigns_Click();
    void cmdDeleteVitalSign_Click();
    void cmdPrintVitalSigns_Click();

    ui::FlexGrid* mshflexProcessed3;
    QGroupBox* fraVitalSigns;
    std::array<QLineEdit*, 2> txtBloodPressure;
    QLineEdit* txtTemperature;
    QLineEdit* txtRespiratoryrate;
    QLineEdit* txtPulserate;
    QLineEdit* txtO2Sat;
    QGroupBox* fraMonitoringProfile;
    QComboBox* cmbProfile;
    ctrlVSDateAndTime* ctrlVSDateAndTime1;
    QPushButton* cmdSaveVitalSign;
    QPushButton* cmdEditVitalSigns;
    QPushButton* cmdDeleteVitalSign;
    QPushButton* cmdCancelEditVitalSigns;
    QPushButton* cmdPrintVitalSigns;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadVitalSigns();
    QLineEdit* BoxAt(int box) const;
    // Enter in a box: true when its check passed.
    bool CheckOnEnter(int box);
    bool CheckBloodPressurePair();
    bool AskEntryCorrect(QLineEdit* box);
    void ClearBoxes();
    void SetEntryMode();
    QString Cell(int col) const;

    const IClinicalChart& m_chart;
    QString m_editingTransNum;
};

} // namespace chart
