#pragma once

#include "chart/orders/ScheduleRequest.h"
#include "shell/WindowContracts.h"

#include <QString>
#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace operating_room {

class DayPlan;

// "OR Schedule Request Entry": the header of one visit, the operating rooms' plan of the day and
// the request for an operating slot with its clearance details. Handed another visit while open,
// it shows that visit and starts a new request.
class frmScheduler : public QWidget, public shell::IPatientWindowInput
{
    Q_OBJECT

public:
    explicit frmScheduler(QWidget* parent = nullptr);

    // shell::IPatientWindowInput
    void SetPatient(const shell::PatientRef& patient) override;

    // The clearance details of the request being entered.
    const chart::ClearanceDetails& Clearance() const { return m_clearance; }

    // Header
    QLineEdit* txtPatient;
    QLineEdit* txtDoctor;
    QLineEdit* txtDateAdmitted;
    QLineEdit* txtID;
    QLineEdit* txtPno;
    QLineEdit* txtRoom;
    QLineEdit* txtDob;
    QLineEdit* txtStatus;
    QLineEdit* txtAdiet;
    QLineEdit* txtAge;
    QLineEdit* txtHt;
    QLineEdit* txtWt;
    QLineEdit* txtSex;
    QLineEdit* txtBloodType;
    QLineEdit* txtAccount;
    QLineEdit* txtDiagnosis;
    QLineEdit* txtDateDischarged;
    std::array<QLabel*, 2> lblPhilhealth;
    // Request
    std::array<QLineEdit*, 2> txtOperation;
    QPushButton* cmdProcedure;
    std::array<QLineEdit*, 8> txtSurgeon;
    std::array<QPushButton*, 4> cmdSurgeon;
    std::array<QLineEdit*, 2> txtAnesthesiologist;
    QPushButton* cmdAnes;
    QDateEdit* dtpSchedule0;
    QComboBox* cboStartTime;
    QPlainTextEdit* txtScheduleRemarks;
    QCheckBox* chkClearance;
    QPushButton* cmdSave;
    QPushButton* cmdClose;
    QPushButton* cmdList;
    // Day plan and details
    DayPlan* Schedule1;
    QGroupBox* pictSchedule;
    QLineEdit* txtScheduleRoom;
    QLineEdit* txtScheduleDate;
    QLineEdit* txtStartTime;
    QLineEdit* txtLength;
    QPlainTextEdit* txtDetails;
    QPushButton* cmdCloseDetails;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildLayout();
    void Get_PatientHeader();
    void Reset_ScheduleRequest();
    void Load_ORRooms();
    void Load_ORSchedule();
    void Schedule1_Click(int booking);
    void DoctorLookup(QLineEdit* code, QLineEdit* name, bool moveOn);
    void ProcedureLookup();
    void chkClearance_Click(bool ticked);
    bool RefusedWhenCleared();
    void cmdSave_Click();
    void cmdList_Click();
    void cmdCloseDetails_Click();

    chart::ClearanceDetails m_clearance;
    QDate m_planDate;
    bool m_headerLoaded = false;
};

} // namespace operating_room
