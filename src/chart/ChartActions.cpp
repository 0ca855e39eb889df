/*
 * Turns the chart's button clicks and function keys into the windows they open. An action
 * typically checks that the window is in the program, then the user's right, then a gate on the
 * visit and settings; after that it builds a hand-over from the chart's header and shows the
 * window. Modal windows block until closed, so code after them can reload what they may have
 * changed. The actions reach the chart only through its host interface, and standard exceptions
 * end in an error box at the click or key entry point. AttachChartActions wires it all to one
 * chart, whose window owns the helper objects.
 */
#include "chart/ChartActions.h"

#include "chart/CashAssessmentGate.h"
#include "chart/ChartHeader.h"
#include "chart/ChartStatement.h"
#include "chart/clinical/PrecautionsAlert.h"
#include "chart/orders/RequestStatusTab.h"
#include "chart/frmCheckData.h"
#include "chart/ChartView.h"
#include "components/PatientSearch.h"
#include "components/SiblingComponents.h"
#include "db/Connection.h"
#include "foundation/CheckUserRight.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "shell/CommandAvailability.h"
#include "shell/ShellGlobals.h"
#include "text/Convert.h"
#include "ui/MsgBox.h"
#include "ui/WindowRegistry.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace chart {

namespace {

// Windows opened by each button; "" for button 12, which has no action.
const char* const kButtonWindows[] = {
    "frmHtWt",                        // 0 Height and Weight
    "frmPharmacyRequest",             // 1 Pharmacy
    "frmPharmacyRequest",             // 2 Central Supply
    "frmPostDiet",                    // 3 Change Diet
    "frmPrecautions",                 // 4 Precautions
    "frmCharge",                      // 5 Post Charges
    "frmHBPS,frmHBPSCaseRate",        // 6 Send Discharge Order
    "frmCashAssessment",              // 7 CASH Assessment Entry
    "frmNotificationforHemodialysis", // 8 Notification for Hemodialysis
    "frmCytology",                    // 9 the histopathology request component
    "frmAssessmentClinical",          // 10 Assessment for Clinical Dept
    "frmReprintLabFormQARV",          // 11 Reprint Laboratory Requests
    "",                               // 12 never shown
};
// Taken from the table, so a new row extends the index checks by itself. The row number is the
// button's index and must match the cases in Run.
constexpr int kButtons = static_cast<int>(std::size(kButtonWindows));
const QString kDischargeSheet = QStringLiteral("frmDCRInstructionMedicationSheetNew");

// Keeps a button greyed while its windows are not in the program, whatever the header load
// enables.
class Greyed : public QObject
{
public:
    // `windows` is read each time, so a button follows the window it would open now.
    Greyed(QPushButton* button, std::function<QString()> windows)
        : QObject(button)
        , m_windows(std::move(windows))
    {
        // Installed before the first Apply, so later changes of the enabled state are caught too.
        // Qt sends EnabledChange after the state has changed, which lets Apply look at the new
        // state.
        button->installEventFilter(this);
        Apply(button);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::EnabledChange)
            Apply(static_cast<QPushButton*>(watched));
        // The event is only observed; the button must still get it to repaint itself.
        return false;
    }

private:
    void Apply(QPushButton* button) const
    {
        if (shell::WindowsRegistered(m_windows())) {
            // This wipes whatever tool tip the button had each time its enabled state changes.
            // Code that sets a tip of its own must therefore do so after calling setEnabled, as
            // Enable does below.
            button->setToolTip(QString());
            return;
        }
        button->setToolTip(QString::fromLatin1(shell::NotAvailableText));
        // Disabling sends another EnabledChange and so brings the filter back here. The test ends
        // that second round, because the button is already off by then.
        if (button->isEnabled())
            button->setEnabled(false);
    }

    std::function<QString()> m_windows;
};

// The discharge-order button needs the one window its gate opens under the settings: the
// case-rate order or the plain one.
QString WindowsNeeded(int index)
{
    // The table row of button 6 names both order windows, while only one of them is opened under
    // the current setting. The setting is read at each call.
    if (index == 6)
        return foundation::G().NursingCaseRateDischargeOrder ? QStringLiteral("frmHBPSCaseRate")
                                                             : QStringLiteral("frmHBPS");
    return WindowsOfButton(index);
}

void Tell(const QString& text)
{
    ui::MsgBox(text, ui::vbInformation | ui::vbOKOnly, QStringLiteral("Notification"));
}

QList<shell::ChargingDepartment> ReadDepartments(const QString& procedure, const db::Params& params)
{
    db::Recordset rs = foundation::Db().callProc(procedure, params);
    QList<shell::ChargingDepartment> list;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        list.append({rs.Text(QStringLiteral("RevenueID")), rs.Text(QStringLiteral("ItemName"))});
    return list;
}

// The chart's patient as every window it opens takes it.
ChartHandOver HandOverOf(const IChartActionHost& host)
{
    // Fills only what is the same for every window. Departments, revenue code, caption, signed-in
    // user and the chart pointer keep their defaults, and the caller sets those its window needs
    // before showing it.
    ChartHandOver handOver;
    handOver.header = host.Header();
    handOver.vaPatient = host.IsVAPatient();
    handOver.stationCode = foundation::G().StationID;
    const ChartVisit& visit = CurrentVisit();
    handOver.attendingDoctorCode = visit.AttendingDoctorCode;
    handOver.membership = visit.Membership;
    handOver.admissionType = visit.AdmissionType;
    handOver.accountCompany = visit.AccountCompany;
    handOver.rateClass = visit.RateClass;
    return handOver;
}

void HandOverTo(QWidget& window, const std::optional<ChartHandOver>& handOver)
{
    // No value means the window is opened without the chart's data, as the height and weight, diet
    // and precautions windows are. A window that does not implement the hand-over contract is
    // skipped without an error.
    if (!handOver)
        return;
    if (auto* taker = shell::WindowAs<IChartHandOverWindow>(&window))
        taker->TakeChartHandOver(*handOver);
}

// Shows the window modal and returns once it has closed.
void ShowModalWindow(const QString& name, const std::optional<ChartHandOver>& handOver, IChartActionHost& host)
{
    QWidget* window = ui::CreateWindow(name, host.Window());
    if (!window)
        return;
    // The values go in before the window is shown. If taking them fails, the window has never been
    // visible and no close would remove it, so it is deleted here and the error goes on to the
    // entry point.
    try {
        HandOverTo(*window, handOver);
    } catch (...) {
        delete window;
        throw;
    }
    // A dialog runs its own modal loop and is deleted here, after that loop has returned.
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        ui::ShowModal(dialog);
        delete dialog;
        return;
    }
    // A plain window has no modal loop, so one is run here until the window is destroyed. The
    // guard covers a window that is destroyed while being shown: the loop's quit would then come
    // before exec and have no effect, and exec would wait for a signal that has already passed.
    QPointer<QWidget> guard(window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    // The loop waits for destruction, not for hiding, so it depends on the delete-on-close
    // attribute set above.
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->show();
    if (guard)
        loop.exec();
}

// One modeless window per name, kept by the main window: opened again, it takes the hand-over
// again and comes to the front. A chart without the main window opens a window of its own.
void ShowModelessWindow(const QString& name, const ChartHandOver& handOver, IChartActionHost& host)
{
    QWidget* chart = host.Window();
    // The main window is looked for from the chart's top-level window, as the chart itself may be
    // a page inside it.
    if (auto* modeless = shell::WindowAs<shell::IModelessWindows>(chart->window())) {
        QWidget* open = modeless->OpenModeless(name, [&handOver](QWidget& window) { HandOverTo(window, handOver); });
        if (open) {
            open->raise();
            open->activateWindow();
        }
        return;
    }
    QWidget* window = ui::CreateWindow(name, chart);
    if (!window)
        return;
    // No pointer to this window is kept, so closing it has to free it.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // A widget with a parent would otherwise be drawn inside the chart; the flag makes it a
    // separate window while the chart still owns it.
    if (window->parentWidget())
        window->setWindowFlag(Qt::Window);
    try {
        HandOverTo(*window, handOver);
    } catch (...) {
        delete window;
        throw;
    }
    window->show();
}

QString DoctorSignIn(QWidget* parent)
{
    return foundation::SignInForCommand(parent);
}

} // namespace

QString WindowsOfButton(int index)
{
    // An index outside the table gives the same empty text as button 12, so callers need only one
    // test for "no window".
    if (index < 0 || index >= kButtons)
        return QString();
    return QString::fromLatin1(kButtonWindows[index]);
}

bool IsButtonAvailable(int index)
{
    const QString windows = WindowsNeeded(index);
    // A button without a window counts as available, since nothing it needs can be missing.
    return windows.isEmpty() || shell::WindowsRegistered(windows);
}

void GreyUnavailableButtons(QPushButton* const* buttons, int count, QPushButton* dischargeMedication)
{
    // Stops at the shorter of the two lengths, so neither the caller's array nor the table is read
    // past its end.
    for (int i = 0; i < count && i < kButtons; ++i) {
        const QString windows = WindowsOfButton(i);
        // Each helper is a child of its button and goes with it. The lambda asks again on every
        // change, so button 6 follows the case-rate setting even if that changes after this call.
        if (buttons[i] && !windows.isEmpty())
            new Greyed(buttons[i], [i] { return WindowsNeeded(i); });
    }
    if (dischargeMedication)
        new Greyed(dischargeMedication, [] { return kDischargeSheet; });
}

ChartActions::ChartActions(IChartActionHost& host, QObject* parent)
    : QObject(parent)
    , m_host(host)
{}

void ChartActions::Click(int index)
{
    // Clicks arrive through a Qt signal, and an exception must not travel back through Qt's event
    // delivery. A failed database read therefore ends as a message and the chart stays open.
    try {
        Run(index);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

bool ChartActions::KeyDown(int key)
{
    try {
        RunKey(key);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
    // F11 never reaches the focused control; the other keys go on after their action.
    return key == Qt::Key_F11;
}

void ChartActions::DischargeMedicationClick()
{
    try {
        // Read by the sheet: work on the chart patient instead of offering its list.
        shell::SG().DischargeSheetFromChart = true;
        if (shell::RefuseWithoutWindows(kDischargeSheet))
            return;
        ShowModalWindow(kDischargeSheet, HandOverOf(m_host), m_host);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Shows the refusal itself, so a caller that gets false simply returns. The code is the right's
// number as text, such as "6" for both a new diet and a discharge order.
bool ChartActions::HasRight(const char* code, const QString& refusal)
{
    if (foundation::CheckUserRight(QString::fromLatin1(code)))
        return true;
    Tell(refusal);
    return false;
}

DbGateLookups ChartActions::Lookups()
{
    // The visit is the one in the header at this moment. The callbacks hold this object, so the
    // lookups must not outlive it; here they live for a single action. The reload ignores its
    // argument and does the same work for either value.
    return DbGateLookups(
        m_host.Visit(),
        [this](bool) { return m_host.ReloadRequests(); },
        [this] { return DoctorSignIn(m_host.Window()); });
}

void ChartActions::Run(int index)
{
    const QString windows = WindowsNeeded(index);
    if (windows.isEmpty())
        return; // button 12 has no action
    if (shell::RefuseWithoutWindows(windows))
        return;
    // One reading of the visit and the settings serves the gate of this click. The hand-over is
    // built later and reads the header again.
    const GateVisit visit = m_host.Visit();
    const GateSettings settings = GateSettings::Current();
    switch (index) {
    case 0:
        ShowModalWindow(QStringLiteral("frmHtWt"), {}, m_host);
        // The modal window has closed by now, so the shared admission record picks up what was
        // saved in it.
        components::PatientSearch().Admission().Refresh();
        break;
    case 1: {
        if (!HasRight("1", QStringLiteral("Sorry, you don't have access right to request medicines.")))
            return;
        DbGateLookups lookups = Lookups();
        if (!PharmacyButtonGate(visit, settings, lookups))
            return;
        ChartHandOver handOver = HandOverOf(m_host);
        // Pharmacy and central supply share one window; this code tells it which department it
        // works for. Button 2 passes "CS" instead.
        handOver.revenueCode = QStringLiteral("PH");
        ShowModalWindow(QStringLiteral("frmPharmacyRequest"), handOver, m_host);
        // Reached only after the window was opened. A refused right or gate has returned earlier,
        // and the status grids are left as they were.
        m_host.ReloadRequests();
        break;
    }
    case 2: {
        if (!HasRight("1", QStringLiteral("Sorry, you don't have access right to request Central Supplies.")))
            return;
        ChartHandOver handOver = HandOverOf(m_host);
        handOver.revenueCode = QStringLiteral("CS");
        ShowModalWindow(QStringLiteral("frmPharmacyRequest"), handOver, m_host);
        m_host.ReloadRequests();
        break;
    }
    case 3:
        if (!HasRight("6", QStringLiteral("Sorry, you don't have access right to post New Diet.")))
            return;
        ShowModalWindow(QStringLiteral("frmPostDiet"), {}, m_host);
        // The diet window gives nothing back to this code, so the header's diet box is filled from
        // the database once it has closed.
        ReadBackDiet();
        break;
    case 4:
        ShowModalWindow(QStringLiteral("frmPrecautions"), {}, m_host);
        m_host.CheckPrecautions();
        break;
    case 5: {
        if (!HasRight("3", QStringLiteral("Sorry, you don't have access right to Post Charges.")))
            return;
        DbGateLookups lookups = Lookups();
        if (!PostChargesGate(visit, settings, lookups))
            return;
        ChartHandOver handOver = HandOverOf(m_host);
        // Read only after the right and the gate have passed, so a refused click costs no query
        // for departments.
        handOver.departments = ReadDepartments(QStringLiteral("PATIENT_DATA..sp_ER_ChargingCodes"), {});
        handOver.caption = QStringLiteral("POST CHARGES");
        // Modeless: the call returns while the window may still be open, so nothing that depends
        // on its result can follow here.
        ShowModelessWindow(QStringLiteral("frmCharge"), handOver, m_host);
        break;
    }
    case 6:
        if (!HasRight("6", QStringLiteral("Sorry, you don't have access right to send clearance/Discharge Order.")))
            return;
        OpenDischargeOrder(DischargeOrderVariant::Button);
        break;
    case 7: {
        if (!HasRight("9", QStringLiteral("Sorry, you don't have access right for Assessment Entry.")))
            return;
        DbGateLookups lookups = Lookups();
        // The gate has already told the user to post charges instead, so there is no further
        // message.
        if (!CashAssessmentGate(visit.idNum, settings, lookups))
            return;
        ChartHandOver handOver = HandOverOf(m_host);
        handOver.departments = ReadDepartments(QStringLiteral("PATIENT_DATA..sp_ER_ChargingCodes"), {});
        handOver.caption = QStringLiteral("Cash Assessment Entry");
        ShowModelessWindow(QStringLiteral("frmCashAssessment"), handOver, m_host);
        break;
    }
    case 8:
        ShowModalWindow(QStringLiteral("frmNotificationforHemodialysis"), HandOverOf(m_host), m_host);
        break;
    case 10: {
        ChartHandOver handOver = HandOverOf(m_host);
        // The second parameter passes the CashIfPostCharge setting as a number: 1 when it is on, 0
        // when it is off. The visit number is trimmed for the procedure, while the header in the
        // hand-over keeps its text as shown.
        handOver.departments = ReadDepartments(QStringLiteral("STATION..sp_Nurse_Get_Assess_ClinicalDeparment"),
                                               {visit.idNum.trimmed(), settings.CashIfPostCharge ? 1 : 0});
        ShowModalWindow(QStringLiteral("frmAssessmentClinical"), handOver, m_host);
        break;
    }
    case 9: {
        // The suite's histopathology request, on the chart's visit.
        auto* request = dynamic_cast<components::clsHistopathRequest*>(shell::Siblings().PathologyRequest.get());
        if (!request)
            throw std::runtime_error("Object variable or With block variable not set");
        // Reached only with a component of the expected type. A missing one throws above, and
        // Click turns that into an error box.
        request->ShowRequest(visit.idNum.trimmed(), m_host.Window());
        break;
    }
    case 11:
        ShowModalWindow(QStringLiteral("frmReprintLabFormQARV"), HandOverOf(m_host), m_host);
        break;
    default:
        break;
    }
}

void ChartActions::RunKey(int key)
{
    const GateSettings settings = GateSettings::Current();
    const GateVisit visit = m_host.Visit();
    switch (key) {
    case Qt::Key_F5:
        m_host.RestartStartUp();
        break;
    case Qt::Key_F6:
    case Qt::Key_F7: {
        // Comes before the right check, so under this setting an in-patient gets the same message
        // whatever rights the user has.
        if (settings.InpatientViewOnly && visit.inPatient) {
            Tell(QStringLiteral("Sorry, requesting or charging for inpatients is disabled."));
            return;
        }
        const bool medicines = key == Qt::Key_F6;
        if (!HasRight("1",
                      medicines
                          ? QStringLiteral("Sorry, you don't have access right to Request Medicines.")
                          : QStringLiteral("Sorry, you don't have access right to request from Central Supplies.")))
            return;
        DbGateLookups lookups = Lookups();
        if (medicines) {
            // The gate runs first, and the window check only if it passes. Either refusal returns
            // before the reload at the end of this case.
            if (!RequestMedicinesGate(visit, settings, lookups) || shell::RefuseWithoutWindows(QStringLiteral("frmPHEntry")))
                return;
            ShowModalWindow(QStringLiteral("frmPHEntry"), HandOverOf(m_host), m_host);
        } else {
            if (!CentralSupplyGate(visit, settings, lookups) || shell::RefuseWithoutWindows(QStringLiteral("frmCSREntry")))
                return;
            ShowModalWindow(QStringLiteral("frmCSREntry"), HandOverOf(m_host), m_host);
        }
        m_host.ReloadRequests();
        break;
    }
    case Qt::Key_F9:
        if (settings.InpatientViewOnly && visit.inPatient) {
            Tell(QStringLiteral("Sorry, this feature is disabled."));
            return;
        }
        if (settings.InpatientClearanceOff) {
            if (visit.inPatient)
                Tell(QStringLiteral("Sorry, this feature is disabled."));
            return;
        }
        // For an out-patient visit the key does nothing, and shows no message, unless the setting
        // allows discharge orders there.
        if (!visit.inPatient && !settings.EnableDischargeOrderOPD)
            return;
        if (!HasRight("6", QStringLiteral("Sorry, you don't have access right to send clearance/Discharge Order.")))
            return;
        OpenDischargeOrder(DischargeOrderVariant::Key);
        break;
    case Qt::Key_F10: {
        // The ICD-10 look-up of its component; what is picked there is not used here.
        auto* search = dynamic_cast<components::ICDCodeSearch*>(shell::Siblings().ICDSearch.get());
        if (!search)
            throw std::runtime_error("Object variable or With block variable not set");
        // The look-up is not tied to the chart's patient: it gets an empty search text and no
        // visit number.
        search->SearchICD(QString(), false, false);
        break;
    }
    case Qt::Key_F11:
        if (!HasRight("19", QStringLiteral("Sorry, you don't have access right to View Statement Of Account.")))
            return;
        ShowStatementOfAccount(m_host);
        break;
    default:
        break;
    }
}

void ChartActions::OpenDischargeOrder(DischargeOrderVariant variant)
{
    const GateVisit visit = m_host.Visit();
    // The doctor access of the order is decided by who signs in for this opening, and nobody else.
    QString signedIn;
    // Built here and not with Lookups(), because the name from the sign-in has to be kept for the
    // hand-over. It stays empty when the gate decides without asking for a sign-in.
    DbGateLookups lookups(
        visit,
        [this](bool) { return m_host.ReloadRequests(); },
        [this, &signedIn] {
            signedIn = DoctorSignIn(m_host.Window());
            return signedIn;
        });
    switch (DischargeOrderGate(variant, visit, GateSettings::Current(), lookups)) {
    // No order window was opened, so the patient record needs no refresh.
    case DischargeOrderWindow::None:
        return;
    case DischargeOrderWindow::CaseRate:
        // The key path arrives here without the window check that Run makes for the button. The
        // check also names the window the gate really chose.
        if (shell::RefuseWithoutWindows(QStringLiteral("frmHBPSCaseRate")))
            return;
        {
            ChartHandOver handOver = HandOverOf(m_host);
            // Only the case-rate order is told who signed in; the plain order below gets no name.
            handOver.signedInUser = text::TrimBlanks(signedIn);
            // The order may call back into the chart through this pointer. The host stays valid
            // for that, as ShowModalWindow returns only after the window has closed.
            handOver.chart = &m_host;
            ShowModalWindow(QStringLiteral("frmHBPSCaseRate"), handOver, m_host);
        }
        break;
    case DischargeOrderWindow::Plain:
        if (shell::RefuseWithoutWindows(QStringLiteral("frmHBPS")))
            return;
        {
            ChartHandOver handOver = HandOverOf(m_host);
            handOver.chart = &m_host;
            ShowModalWindow(QStringLiteral("frmHBPS"), handOver, m_host);
        }
        break;
    }
    // Uses the patient kind read before the order was opened, so the refreshed record matches the
    // visit the order was for.
    RefreshPatientRecord(visit.inPatient);
}

void ChartActions::RefreshPatientRecord(bool inPatient)
{
    components::clsPatientSearch& search = components::PatientSearch();
    if (inPatient)
        search.Admission().Refresh();
    else
        search.PatientClass().clsOutPatient().Refresh();
}

void ChartActions::ReadBackDiet()
{
    // The box shows what the admission row holds; no row leaves it empty.
    const db::Recordset rs = foundation::Db().open(
        QStringLiteral("SELECT tbCoDiet.Diet,tbpatient2.DietID FROM PATIENT_DATA..tbpatient2 AS tbpatient2 "
                       "LEFT OUTER JOIN BUILD_FILE..tbCoDiet AS tbCoDiet ON tbpatient2.DietID = tbCoDiet.DietID "
                       "where tbpatient2.Idnum = ?"),
        {m_host.Visit().idNum});
    m_host.SetDiet(rs.Eof() ? QString() : rs.Text(QStringLiteral("Diet")));
}

namespace {

PendingAnswer ToAnswer(PendingState state)
{
    switch (state) {
    case PendingState::None:
        return PendingAnswer::None;
    case PendingState::Some:
        return PendingAnswer::Some;
    case PendingState::Unknown:
        break;
    }
    // Unknown, and a value outside the enumeration, both end here, so a doubtful state is never
    // reported as "nothing pending".
    return PendingAnswer::Unknown;
}

// The chart window as its actions see it.
class FinalChartHost : public IChartActionHost
{
public:
    explicit FinalChartHost(ChartView& chart)
        : m_chart(chart)
    {}
    QWidget* Window() override { return m_chart.Window(); }
    GateVisit Visit() const override
    {
        // The values are matched by position: visit number, hospital number, patient name,
        // in-patient flag. A change in the order of GateVisit's fields must be repeated here.
        return {m_chart.txtID->text(), m_chart.txtPno->text(), m_chart.txtPatient->text(), m_chart.IsInPatient()};
    }
    bool IsVAPatient() const override { return m_chart.VAPatient; }
    ChartHeaderValues Header() const override
    {
        ChartHeaderValues h;
        h.patient = m_chart.txtPatient->text();
        h.doctor1 = m_chart.txtDoctor1->text();
        h.doctor2 = m_chart.txtDoctor2->text();
        h.doctor3 = m_chart.txtDoctor3->text();
        h.idNum = m_chart.txtID->text();
        h.hospNum = m_chart.txtPno->text();
        h.dateAdmitted = m_chart.txtDateAdmitted->text();
        h.dateDischarged = m_chart.txtDateDischarged->text();
        h.dob = m_chart.txtDob->text();
        h.room = m_chart.txtRoom->text();
        h.age = m_chart.txtAge->text();
        h.sex = m_chart.txtSex->text();
        h.bloodType = m_chart.txtBloodType->text();
        h.status = m_chart.txtStatus->text();
        h.diet = m_chart.txtAdiet->text();
        h.diagnosis = m_chart.txtDiagnosis->text();
        h.account = m_chart.txtAccount->text();
        return h;
    }
    PendingAnswer ReloadRequests() override
    {
        // The reload has to come before the question, or Pending would answer from the grids'
        // earlier contents.
        m_chart.Get_CanPenProc();
        return ToAnswer(m_chart.requestStatus()->Pending());
    }
    // Only starts the timer at one millisecond. The start-up steps run from the event loop after
    // the key handler has returned, not inside it.
    void RestartStartUp() override { m_chart.Timer1->start(1); }
    void CheckPrecautions() override { m_chart.precautions()->tmrPrecautions_Timer(); }
    void SetDiet(const QString& diet) override { m_chart.txtAdiet->setText(diet); }

private:
    ChartView& m_chart;
};

// Key preview of the chart: the function keys act whichever control of the chart has the focus.
class ChartKeys : public QObject
{
public:
    ChartKeys(QWidget& chart, ChartActions& actions)
        : QObject(&chart)
        , m_chart(chart)
        , m_actions(actions)
    {
        // Installed on the application, so it sees the events of every window. The checks in
        // eventFilter pick out the presses that belong to this chart.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A release heard while a key's action runs (in a window it opened) belongs to that press.
        if (event->type() == QEvent::KeyRelease && m_running == 0)
            m_ran = {};
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* press = static_cast<QKeyEvent*>(event);
        const int key = press->key();
        // Qt numbers the function keys in sequence, so this lets F5 to F11 through. F8 has no
        // action: it passes the range test and then goes on to the focused control.
        if (key < Qt::Key_F5 || key > Qt::Key_F11)
            return false;
        // Once per key press: when it reaches the focused control of the chart, not again as it
        // travels up to the control's parents, nor when a control (the tab bar) is handed the
        // same press twice.
        QWidget* focus = QApplication::focusWidget();
        // With a focused widget, only the delivery to that widget counts, and it must be the chart
        // or lie inside it. Qt's isAncestorOf is false across windows, so a key pressed in a
        // window opened from the chart does not start a chart action. Without a focused widget,
        // only a press sent to the chart itself counts.
        const bool atChart =
            focus ? watched == focus && (focus == &m_chart || m_chart.isAncestorOf(focus)) : watched == &m_chart;
        // The address alone would not do, because a later event can be created at the same place
        // in memory; the timestamp tells the two apart.
        const Press pressed{event, press->timestamp()};
        if (!atChart || pressed == m_ran)
            return false;
        // Noted before the action runs, since the action may open a modal window and process
        // further events before it returns.
        m_ran = pressed;
        // While this is above 0, key releases do not clear the noted press. KeyDown catches
        // standard exceptions itself, so they do not skip the decrement.
        ++m_running;
        const bool taken = m_actions.KeyDown(key);
        --m_running;
        // True stops the press here, which KeyDown asks for only with F11.
        return taken;
    }

private:
    struct Press
    {
        const QEvent* event = nullptr;
        quint64 timestamp = 0;
        bool operator==(const Press&) const = default;
    };

    QWidget& m_chart;
    ChartActions& m_actions;
    Press m_ran;       // the press last run, until a key is released
    int m_running = 0; // actions running (a window they opened has its own key loop)
};

// Owns the host and the actions for the chart's life.
class ChartActionsOwner : public QObject
{
public:
    explicit ChartActionsOwner(ChartView& chart)
        : QObject(chart.Window())
        , m_host(chart)
        , m_actions(m_host, this)
    {}
    ChartActions& Actions() { return m_actions; }

private:
    FinalChartHost m_host;
    // Declared after the host because it keeps a reference to it: the host is built first and
    // destroyed last. Its parent is this owner, but as a member it is destroyed before the owner's
    // QObject part deletes children, so it is not deleted twice.
    ChartActions m_actions;
};

// A control turned off by the account's rule says which rule in its tool tip.
void Enable(QWidget* widget, const std::optional<bool>& state, const QString& offReason)
{
    // An empty state means the rule has no say, so both the enabled state and the tool tip stay
    // untouched.
    if (!state)
        return;
    // Must come before the tool tip. On an action button a change of state makes Greyed clear the
    // tip, and a reason set earlier would be lost.
    widget->setEnabled(*state);
    const char* const ruleTip = "ruleToolTip";
    if (!*state && !offReason.isEmpty()) {
        widget->setToolTip(offReason);
        // Marks the tip as set by the rule. When the control is turned on again, only a marked tip
        // is removed, and tips from elsewhere survive.
        widget->setProperty(ruleTip, true);
    } else if (widget->property(ruleTip).toBool()) {
        widget->setToolTip(QString());
        widget->setProperty(ruleTip, false);
    }
}

} // namespace

ChartActions* AttachChartActions(ChartView& chart)
{
    // Not kept in a variable beyond this function because the chart's window is its parent and
    // deletes it.
    auto* owner = new ChartActionsOwner(chart);
    ChartActions& actions = owner->Actions();
    for (int i = 0; i < ChartView::kActionButtons; ++i)
        QObject::connect(chart.cmdNextPatient[i], &QPushButton::clicked, &actions, [&actions, i] { actions.Click(i); });
    QObject::connect(
        chart.cmdDischargeMedication, &QPushButton::clicked, &actions, &ChartActions::DischargeMedicationClick);
    GreyUnavailableButtons(chart.cmdNextPatient.data(), ChartView::kActionButtons, chart.cmdDischargeMedication);
    // Also owned by the chart's window; Qt drops the application filter when this object is
    // destroyed.
    new ChartKeys(*chart.Window(), actions);
    AttachMissingInformation(chart);
    // The rule is applied again after each header load, because another patient can have another
    // account basis. Errors are caught inside, as this runs outside Click and KeyDown.
    chart.WhenHeaderLoaded(&actions, [&chart] {
        try {
            Set_RequestButtons(chart);
        } catch (const std::exception& e) {
            foundation::ShowErrorBox(e);
        }
    });
    return &actions;
}

void Set_RequestButtons(ChartView& chart)
{
    const QString idNum = chart.txtID->text();
    // The same number from the header box serves both the rule and the database reads, so the two
    // cannot be about different visits.
    DbRequestButtonLookups lookups(idNum);
    const RequestButtonStates states = RequestButtonEnabling(idNum, GateSettings::Current(), lookups);
    const QString& why = states.offReason;
    // A list and its "more" button share one state, so the button cannot stay open for a
    // department whose list is off.
    Enable(chart.lstListLaboratory, states.laboratory, why);
    Enable(chart.cmdLabMore, states.laboratory, why);
    Enable(chart.lstListXray, states.xray, why);
    Enable(chart.cmdXrayMore, states.xray, why);
    Enable(chart.lstListUltra, states.ultra, why);
    Enable(chart.cmdUltraMore, states.ultra, why);
    Enable(chart.lstListOthers, states.others, why);
    // Greyed by the account's rule, the action buttons say why as the exam lists do.
    Enable(chart.cmdNextPatient[1], states.pharmacy, why);
    // Positions 1 and 2 are the pharmacy and central supply buttons, in the order of
    // kButtonWindows.
    Enable(chart.cmdNextPatient[2], states.supply, why);
}

} // namespace chart
