#pragma once

#include "registration/ChartHandOver.h"

#include <QWidget>

#include <array>

class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimer;

namespace ui {
class FlexGrid;
}

namespace chart {

class ChartHeader;
class PrecautionsAlert;

// The patient chart ("Clinical Procedures"): one patient's working window inside the main
// window. The patient list opens it on a visit; the start-up timer loads the header; the tabs
// load their contents when chosen. The controls are public: the chart's action buttons, the
// request-status tab and the pickers work on them by name.
class frmFinal : public QWidget, public registration::IChartWindow
{
    Q_OBJECT

public:
    // Main tabs, by index.
    enum Tab { SendRequests = 0, RequestStatus, ViewResults, VitalSigns, NursesNotes, PatientProfile,
               ClinicalSummary, ScheduleOperation, TabCount };
    static constexpr int kActionButtons = 13;

    explicit frmFinal(QWidget* parent = nullptr);
    ~frmFinal() override;

    // registration::IChartWindow
    void ShowPatient(const QString& hospNum, const QString& idNum) override;
    void ShowTab(int tab) override;
    void SetProblem(const QString& problem) override;
    QString PatientIdNum() const override;

    QString HospNum() const;
    QString IdNum() const;

    // Header
    QFrame* fraDashBoard;
    QLineEdit* txtPno;
    QLineEdit* txtID;
    QLineEdit* txtPatient;
    QLineEdit* txtSex;
    QLineEdit* txtStatus;
    QLineEdit* txtDob;
    QLineEdit* txtAge;
    QLineEdit* txtRoom;
    QLineEdit* txtDiagnosis;
    QLineEdit* txtImpression;
    QLineEdit* txtHt;
    QLineEdit* txtWt;
    QLineEdit* txtAccount;
    QLineEdit* txtDateAdmitted;
    QLineEdit* txtTimeAdmitted;
    QLineEdit* txtDateDischarged;
    QLineEdit* txtDrCode;
    QLineEdit* txtDoctor1;
    QLineEdit* txtDoctor2;
    QLineEdit* txtDoctor3;
    QLineEdit* txtBloodType;
    QLineEdit* txtAdiet;
    QLineEdit* txtProblem;
    QGroupBox* fraChiefComplaints;
    QLineEdit* txtChief;
    std::array<QLineEdit*, 3> txtChiefID;
    std::array<QLabel*, 3> lblChiefID;
    std::array<QLabel*, 22> lblFinal; // captions of the header boxes; 21: the visit's service
    QLabel* Label20;                  // admission type
    std::array<QLabel*, 2> lblPhilhealth;
    QLabel* Label12; // height unit
    QFrame* Shape2;
    std::array<QLabel*, 2> Label2;
    QFrame* pctMeter;
    QLabel* lblMeter;
    QProgressBar* ProgressBarMeter;

    // Action buttons
    std::array<QPushButton*, kActionButtons> cmdNextPatient;
    QPushButton* cmdExit;
    QPushButton* cmdDischargeMedication;

    // Tabs
    QTabWidget* tabSSTab1;
    std::array<QWidget*, TabCount> tabPages;

    // Send requests
    QGroupBox* fraCommonExams;
    QListWidget* lstListLaboratory;
    QListWidget* lstListXray;
    QListWidget* lstListUltra;
    QListWidget* lstListOthers;
    QPushButton* cmdLabMore;
    QPushButton* cmdXrayMore;
    QPushButton* cmdUltraMore;
    ui::FlexGrid* mshflexOrders;
    QPushButton* cmdSave;
    QPushButton* cmdDelete;

    // Request status: the page the request-status tab fills.
    QWidget* fraRequestStatus;

    // Results
    QTabWidget* tabSSTab2;
    std::array<QPushButton*, 3> cmdResultX;
    std::array<QPushButton*, 3> cmdResultU;
    std::array<QPushButton*, 3> cmdCTExit;

    // Vital signs, nurses' notes
    QPushButton* cmdSaveVitalSign;
    std::array<QPushButton*, 2> cmdSaveNotes;

    // Patient profile
    QTabWidget* tabPatientProfile;
    QGroupBox* fraAdmInfo;
    QLineEdit* txtAdmDiagnosis;
    QLineEdit* txtChiefComplaints;
    QLineEdit* txtMannerOfAdmission;
    QLabel* lblLabel47;
    QLabel* lblLabel49;
    QGroupBox* fraPastMedical;
    QGroupBox* fraAllergies;
    QGroupBox* fraPersonalSocial;
    QGroupBox* fraFamHistory;
    QGroupBox* fraHistory;
    QPushButton* cmdSaveprofile;
    QPushButton* cmdUpdate;

    // Operation schedule
    std::array<QDateEdit*, 1> dtpSchedule;

    // Timers
    QTimer* Timer1;
    QTimer* tmrPrecautions;
    QTimer* tmrBlinkPrecautions;

private:
    void BuildLayout();
    QWidget* NotAvailablePage(int tab);
};

} // namespace chart
