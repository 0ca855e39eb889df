/*
 * Adapts the chart window to the ChartView interface, so that code working on the chart can go
 * through that interface instead of frmFinal. The constructor copies the chart's widget members
 * into the base's fields once, while the state queries and actions are forwarded to the live
 * window at each call. frmFinal::View() builds the adapter on first use and then hands out the
 * same object.
 */
#include "chart/frmFinal.h"

#include "chart/ChartView.h"

namespace chart {

namespace {

// The chart's view of itself for the code it is made of (ChartView.h).
class FinalView : public ChartView
{
public:
    explicit FinalView(frmFinal& chart)
        : ChartView(chart.AccountNumber, chart.ChartPatientAddress, chart.VAPatient)
        , m_chart(chart)
    {
        // These assignments run once, so the chart's widgets must exist before the first call of
        // View(). A member that the chart reassigns later would not be picked up here.
        fraDashBoard = chart.fraDashBoard;
        txtPno = chart.txtPno;
        txtID = chart.txtID;
        txtPatient = chart.txtPatient;
        txtSex = chart.txtSex;
        txtStatus = chart.txtStatus;
        txtDob = chart.txtDob;
        txtAge = chart.txtAge;
        txtRoom = chart.txtRoom;
        txtDiagnosis = chart.txtDiagnosis;
        txtImpression = chart.txtImpression;
        txtHt = chart.txtHt;
        txtWt = chart.txtWt;
        txtAccount = chart.txtAccount;
        txtDateAdmitted = chart.txtDateAdmitted;
        txtTimeAdmitted = chart.txtTimeAdmitted;
        txtDateDischarged = chart.txtDateDischarged;
        txtDrCode = chart.txtDrCode;
        txtDoctor1 = chart.txtDoctor1;
        txtDoctor2 = chart.txtDoctor2;
        txtDoctor3 = chart.txtDoctor3;
        txtBloodType = chart.txtBloodType;
        txtAdiet = chart.txtAdiet;
        txtChief = chart.txtChief;
        txtChiefID = chart.txtChiefID;
        lblChiefID = chart.lblChiefID;
        lblFinal = chart.lblFinal;
        Label20 = chart.Label20;
        lblPhilhealth = chart.lblPhilhealth;
        txtAdmDiagnosis = chart.txtAdmDiagnosis;
        txtChiefComplaints = chart.txtChiefComplaints;
        txtMannerOfAdmission = chart.txtMannerOfAdmission;
        cmdNextPatient = chart.cmdNextPatient;
        cmdDischargeMedication = chart.cmdDischargeMedication;
        tabSSTab1 = chart.tabSSTab1;
        fraCommonExams = chart.fraCommonExams;
        lstListLaboratory = chart.lstListLaboratory;
        lstListXray = chart.lstListXray;
        lstListUltra = chart.lstListUltra;
        lstListOthers = chart.lstListOthers;
        cmdLabMore = chart.cmdLabMore;
        cmdXrayMore = chart.cmdXrayMore;
        cmdUltraMore = chart.cmdUltraMore;
        mshflexOrders = chart.mshflexOrders;
        mshflexProfileList = chart.mshflexProfileList;
        cmdSave = chart.cmdSave;
        cmdDelete = chart.cmdDelete;
        Timer1 = chart.Timer1;
    }

    QWidget* Window() const override { return &m_chart; }
    // The chart itself serves as the order interface, so the result lives exactly as long as the
    // window.
    IOrderChart& Orders() override { return m_chart; }
    bool IsInPatient() const override { return m_chart.IsInPatient(); }
    bool HeaderLoaded() const override { return m_chart.HeaderLoaded(); }
    void Get_CanPenProc() override { m_chart.Get_CanPenProc(); }
    void Form_Initialize() override { m_chart.Form_Initialize(); }
    RequestStatusTab* requestStatus() const override { return m_chart.requestStatus(); }
    PrecautionsAlert* precautions() const override { return m_chart.precautions(); }
    // The callback runs at each later PatientHeaderLoaded signal, until the context or the chart
    // is destroyed. A header loaded before this call does not trigger it, so a caller that may
    // come late has to ask HeaderLoaded() as well.
    void WhenHeaderLoaded(QObject* context, std::function<void()> run) override
    {
        QObject::connect(&m_chart, &frmFinal::PatientHeaderLoaded, context, std::move(run));
    }

private:
    // Not owned: it is the chart that holds this view, in m_view.
    frmFinal& m_chart;
};

// Both classes declare these values for themselves. A change on one side alone stops the build,
// instead of letting code behind the view work with other numbers than the window.
static_assert(frmFinal::SendRequests == ChartView::kSendRequestsTab);
static_assert(frmFinal::kActionButtons == ChartView::kActionButtons);

} // namespace

ChartView& frmFinal::View()
{
    // Created on demand, after which the references already handed out stay valid for as long as
    // m_view keeps the object.
    if (!m_view)
        m_view = std::make_unique<FinalView>(*this);
    return *m_view;
}

} // namespace chart
