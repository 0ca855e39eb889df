#pragma once

#include "chart/profile/ClinicalSummaryTab.h"
#include "chart/profile/PatientProfileTab.h"
#include "chart/ClinicalChart.h"
#include "chart/orders/RequestEntry.h"
#include "chart/results/ResultLists.h"
#include "chart/orders/ScheduleRequestTab.h"
#include "foundation/PatientLookups.h"
#include "registration/ChartHandOver.h"

#include <QWidget>

#include <array>
#include <memory>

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

class ChartView;
class NursesNotesTab;
class PrecautionsAlert;
class RequestStatusTab;
class ResultsTab;
class SendRequestsTab;
class VitalSignsTab;

// The patient chart ("Clinical Procedures"): one patient's working window inside the main
// window. The patient list opens it on a visit; the start-up timer loads the header; the tabs
// load their contents when chosen. The controls are public: the chart's action buttons, the
// request-status tab and the pickers work on them by name.
class frmFinal : public QWidget,
                 public registration::IChartWindow,
                 public IOrderChart,
                 public IProfileChart,
                 public ISummaryChart,
                 public IScheduleChart,
                 public IResultsChart,
                 public IClinicalChart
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
    void OfferUnsentOrders() override;

    // foundation::IChartPatientView
    QString ChartVisitNumber() const override;
    QString ChartTitle() const override;
    void SetChartTitle(const QString& title) override;

    // IOrderChart: the send tab's grids as the request windows and pickers see them.
    QString ChartRoom() const override;
    bool ChartVAPatient() const override { return VAPatient; }
    ui::FlexGrid& OrderGrid() override { return *mshflexOrders; }
    ui::FlexGrid& ProfileGrid() override { return *mshflexProfileList; }
    foundation::ILabExamList* LabExamList() override;

    // IResultsChart: the header's patient as the results pages print it.
    ResultsPatient ResultsPatientNow() const override;
    // The clinical tabs' view of the chart.
    QString ChartHospNum() const override;
    QString ChartIdNum() const override;
    QString ChartPatientName() const override;
    void ReloadChartHeader() override;
    void RefreshClinicalSummary() override;
    void PrintCurrentAdmissionSummary() override;

    // "&Save": sends the order list.
    void cmdSave_Click();
    // The send tab's set-up: empty order and profile grids, the lists and pickers filled again.
    void Form_Initialize();
    // Closes the department pickers (the neurology picker too when asked).
    void UnloadPickers(bool withNeurology);

    QString HospNum() const;
    QString IdNum() const;

    // Loads the header for the key boxes, then the request-status tab, the tags and the
    // request buttons. Raises on a failed read (the later steps do not run).
    void Get_PatientHeader();
    // Reloads the request grids of the visit.
    void Get_CanPenProc();
    // "&Back to Patient List".
    void cmdExit_Click();
    // The start-up timer's tick: the header, then the tab strip and the precautions alert.
    void Timer1_Timer();
    // False when the last header load failed: the request controls stay off.
    bool HeaderLoaded() const { return m_headerLoaded; }
    // In-patient or out-patient, from the chart's own visit number.
    bool IsInPatient() const override;

    // IClinicalChart: the header as the clinical tabs see it.
    QString ClinicalIdNum() const override;
    QString ClinicalHospNum() const override;
    QString ClinicalPatientName() const override;
    QString ClinicalRoom() const override;
    QString ClinicalSex() const override;
    QString ClinicalAge() const override;
    QString ClinicalDateAdmitted() const override;

    RequestStatusTab* requestStatus() const { return m_requestStatus; }
    SendRequestsTab* sendRequests() const { return m_sendRequests; }
    PatientProfileTab* profile() const { return m_profile; }
    PrecautionsAlert* precautions() const { return m_precautions; }
    // The pages of the other tabs are built when first shown, or when a command needs them.
    ClinicalSummaryTab* clinicalSummary();
    ScheduleRequestTab* schedule();
    ResultsTab* results();
    VitalSignsTab* vitalSigns();
    NursesNotesTab* nursesNotes();
    // The page of a tab exists (built at opening or shown since).
    bool PageBuilt(int tab) const;
    // The chart as its header load, actions, send tab and order save see it. Made at its first
    // use, once the controls are built.
    ChartView& View();

    // Set by the header load.
    bool VAPatient = false;
    QString AccountNumber;
    // The complete address of the chart's patient, set by each header load.
    QString ChartPatientAddress;

signals:
    // After each header load that got past the visit's own fields; the request buttons follow it.
    void PatientHeaderLoaded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

public:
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
    std::array<QPushButton*, 3> cmdChiefIDSearch;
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
    ui::FlexGrid* mshflexProfileList; // hidden: member exams of the ordered profiles
    QPushButton* cmdSave;
    QPushButton* cmdDelete;

    // Request status: the page the request-status tab fills.
    QWidget* fraRequestStatus;

    // Results
    QTabWidget* tabSSTab2;
    std::array<QPushButton*, 3> cmdResultX;
    std::array<QPushButton*, 3> cmdResultU;
    std::array<QPushButton*, 3> cmdCTExit;

    // Vital signs, nurses' notes: the save and edit buttons of their tabs, once built.
    QPushButton* cmdSaveVitalSign = nullptr;
    std::array<QPushButton*, 2> cmdSaveNotes{};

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
    QWidget* PlainPage(int tab);
    void Form_Load();
    void ApplyPatientKind();
    // The save buttons of the notes and vital-signs pages, for the visit's kind (pages built).
    void ApplyPatientKindToPages();
    void tabSSTab1_Click(int tab);
    void SetRequestControlsEnabled(bool enabled);
    // Offers the orders still in the grid for sending (the "IMPORTANT MESSAGE" alert).
    void SendUnsentOrdersWhenAsked();

    std::unique_ptr<ChartView> m_view;
    RequestStatusTab* m_requestStatus = nullptr;
    SendRequestsTab* m_sendRequests = nullptr;
    PrecautionsAlert* m_precautions = nullptr;
    ResultsTab* m_results = nullptr;
    PatientProfileTab* m_profile = nullptr;
    ClinicalSummaryTab* m_summary = nullptr;
    ScheduleRequestTab* m_schedule = nullptr;
    VitalSignsTab* m_vitalSigns = nullptr;
    NursesNotesTab* m_nursesNotes = nullptr;
    bool m_headerLoaded = false;
    bool m_headerFailed = false;
};

} // namespace chart
