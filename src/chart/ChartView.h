#pragma once

#include <QString>

#include <array>
#include <functional>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QObject;
class QPushButton;
class QTabWidget;
class QTimer;
class QWidget;

namespace ui {
class FlexGrid;
}

namespace chart {

class IOrderChart;
class PrecautionsAlert;
class RequestStatusTab;

// The chart window as the code it is made of sees it: the header load, the action buttons, the
// send tab, the order save and the missing-information dialog. It lists the boxes, lists and
// buttons they work on, the values the header load keeps and the commands they run on the chart,
// so that none of them needs the chart window's own header. The chart makes its view once its
// controls are built (frmFinal::View()); the controls stay the chart's.
class ChartView
{
public:
    static constexpr int kActionButtons = 13;
    static constexpr int kSendRequestsTab = 0; // the "Send Requests" tab's index

    ChartView(QString& accountNumber, QString& chartPatientAddress, bool& vaPatient)
        : AccountNumber(accountNumber)
        , ChartPatientAddress(chartPatientAddress)
        , VAPatient(vaPatient)
    {}
    virtual ~ChartView() = default;
    ChartView(const ChartView&) = delete;
    ChartView& operator=(const ChartView&) = delete;

    // The chart window, as the parent of what its code opens.
    virtual QWidget* Window() const = 0;
    // The send tab's grids as the request windows and pickers see them.
    virtual IOrderChart& Orders() = 0;
    // In-patient or out-patient, from the chart's own visit number.
    virtual bool IsInPatient() const = 0;
    // False when the last header load failed.
    virtual bool HeaderLoaded() const = 0;
    // Reloads the request grids of the visit.
    virtual void Get_CanPenProc() = 0;
    // The send tab's set-up: empty order and profile grids, the lists and pickers filled again.
    virtual void Form_Initialize() = 0;
    virtual RequestStatusTab* requestStatus() const = 0;
    virtual PrecautionsAlert* precautions() const = 0;
    // Runs `run` after each header load that got past the visit's own fields, while `context` lives.
    virtual void WhenHeaderLoaded(QObject* context, std::function<void()> run) = 0;

    // Header
    QFrame* fraDashBoard = nullptr;
    QLineEdit* txtPno = nullptr;
    QLineEdit* txtID = nullptr;
    QLineEdit* txtPatient = nullptr;
    QLineEdit* txtSex = nullptr;
    QLineEdit* txtStatus = nullptr;
    QLineEdit* txtDob = nullptr;
    QLineEdit* txtAge = nullptr;
    QLineEdit* txtRoom = nullptr;
    QLineEdit* txtDiagnosis = nullptr;
    QLineEdit* txtImpression = nullptr;
    QLineEdit* txtHt = nullptr;
    QLineEdit* txtWt = nullptr;
    QLineEdit* txtAccount = nullptr;
    QLineEdit* txtDateAdmitted = nullptr;
    QLineEdit* txtTimeAdmitted = nullptr;
    QLineEdit* txtDateDischarged = nullptr;
    QLineEdit* txtDrCode = nullptr;
    QLineEdit* txtDoctor1 = nullptr;
    QLineEdit* txtDoctor2 = nullptr;
    QLineEdit* txtDoctor3 = nullptr;
    QLineEdit* txtBloodType = nullptr;
    QLineEdit* txtAdiet = nullptr;
    QLineEdit* txtChief = nullptr;
    std::array<QLineEdit*, 3> txtChiefID{};
    std::array<QLabel*, 3> lblChiefID{};
    std::array<QLabel*, 22> lblFinal{};
    QLabel* Label20 = nullptr;
    std::array<QLabel*, 2> lblPhilhealth{};
    // The profile tab's admission boxes, filled by the header load.
    QLineEdit* txtAdmDiagnosis = nullptr;
    QLineEdit* txtChiefComplaints = nullptr;
    QLineEdit* txtMannerOfAdmission = nullptr;

    // Action buttons
    std::array<QPushButton*, kActionButtons> cmdNextPatient{};
    QPushButton* cmdDischargeMedication = nullptr;

    QTabWidget* tabSSTab1 = nullptr;

    // Send requests
    QGroupBox* fraCommonExams = nullptr;
    QListWidget* lstListLaboratory = nullptr;
    QListWidget* lstListXray = nullptr;
    QListWidget* lstListUltra = nullptr;
    QListWidget* lstListOthers = nullptr;
    QPushButton* cmdLabMore = nullptr;
    QPushButton* cmdXrayMore = nullptr;
    QPushButton* cmdUltraMore = nullptr;
    ui::FlexGrid* mshflexOrders = nullptr;
    ui::FlexGrid* mshflexProfileList = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelete = nullptr;

    // The start-up timer.
    QTimer* Timer1 = nullptr;

    // Set by the header load.
    QString& AccountNumber;
    QString& ChartPatientAddress;
    bool& VAPatient;
};

} // namespace chart
