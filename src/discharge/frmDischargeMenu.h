#pragma once

#include <QDate>
#include <QDialog>
#include <QString>

#include <array>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimeEdit;
class QTimer;

namespace discharge {

// The chart's in-patient as the discharge window takes it.
struct DischargeMenuPatient
{
    QString idNum;               // the chart's admission number
    QString room;                // the chart's room
    QString attendingDoctorCode; // the first attending doctor
};

// "Discharge Patient/Room Transfer": discharges the chart's in-patient with a result and a
// disposition, or moves the patient to another room. The admission date is the one loaded in the
// patient search. Each action asks the sign-in and records that user.
class frmDischargeMenu : public QDialog
{
    Q_OBJECT

public:
    explicit frmDischargeMenu(const DischargeMenuPatient& patient, QWidget* parent = nullptr);

    QTabWidget* tabs;
    QLineEdit* txtAdmDate;
    QLineEdit* txtAdmTime;
    std::array<QDateEdit*, 1> dtpDCRDate;
    QTimeEdit* dtpDCRTime;
    std::array<QRadioButton*, 5> optResults;     // codes "1" to "5"
    std::array<QRadioButton*, 6> optDisposition; // codes "1" to "6"
    std::array<QPushButton*, 2> cmdOptions;      // 0 save the discharge, 1 cancel
    QLineEdit* txtOldRoom;
    QLineEdit* txtOldStation;
    QLineEdit* txtNewRoom;
    QLineEdit* txtNewStation;
    QLineEdit* txtTimeTransfer;
    QTimeEdit* dtpTimeTransfer;
    std::array<QPushButton*, 2> cmdTransfer; // 0 save the new room, 1 cancel

signals:
    // The patient moved: the chart shows the new room and reads its header again.
    void RoomTransferred(const QString& room);

private:
    void optDisposition_Click(int index);
    void optResults_Click();
    bool ValidateNewRoom();
    void SaveDischarge_Click();
    void SaveNewRoom_Click();

    DischargeMenuPatient m_patient;
    QDateTime m_admitted;
    QDate m_serverDate;
    QString m_validRoom; // the room last validated, with its rate
    double m_roomRate = 0;
};

} // namespace discharge
