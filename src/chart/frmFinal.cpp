/*
 * Runs one patient's chart window: it joins the tabs to the controls, switches controls by site,
 * settings and kind of visit, and loads a visit when asked. ShowPatient stores the keys, clears
 * what the previous visit left and starts Timer1, whose tick fills the header and then the request
 * lists. The results, vital signs, notes, summary and schedule pages are built on first need, so
 * their pointers are null until then and have to be tested or reached through their builder
 * methods. The number in txtID decides whether the visit counts as in-patient, so it must be set
 * before the kind is applied.
 */
#include "chart/frmFinal.h"

#include "chart/ChartActions.h"
#include "chart/ChartHeader.h"
#include "chart/ChartView.h"
#include "chart/clinical/NursesNotesTab.h"
#include "chart/orders/OrderSave.h"
#include "chart/clinical/PrecautionsAlert.h"
#include "chart/orders/RequestStatusTab.h"
#include "chart/results/ResultsTab.h"
#include "chart/orders/SendRequestsTab.h"
#include "chart/clinical/VitalSignsTab.h"
#include "chart/orders/frmMessageAlert.h"
#include "foundation/CheckUserRight.h"
#include "foundation/CurrentPatient.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/LoadHospitalSettings.h"
#include "foundation/PatientLookups.h"
#include "foundation/PatientWindows.h"
#include "foundation/clsParameters.h"
#include "registration/PatientListState.h"
#include "registration/frmSearch.h"
#include "shell/CommandAvailability.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/KeyFilter.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"
#include "ui/WindowRegistry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace chart {

namespace {

// The chart among the open patient windows: asked to close, it closes with its frame, and the
// windows it opened go with it. It leaves the list as the chart goes.
class ChartPatientWindow : public QObject, public foundation::IPatientWindow
{
public:
    // The chart is its parent, so Qt deletes it with the chart and no pointer to it has to be
    // kept. Joining the list in the constructor and leaving it in the destructor keeps the two in
    // step.
    explicit ChartPatientWindow(frmFinal& chart)
        : QObject(&chart)
        , m_chart(chart)
    {
        foundation::AddPatientWindow(this);
    }
    ~ChartPatientWindow() override { foundation::RemovePatientWindow(this); }

    bool ClosePatientWindow() override { return foundation::CloseWithFrame(&m_chart); }

private:
    frmFinal& m_chart;
};

using foundation::G;
using foundation::Parameters;

bool IsSite(const char* code)
{
    return G().HospitalClientCode == QLatin1String(code);
}

void Notify(const QString& text)
{
    ui::MsgBox(text, ui::vbInformation, QStringLiteral("Notification"));
}

} // namespace

// The order here matters. BuildLayout comes first because the later steps use its controls, and
// the send, request-status and profile objects must exist before Form_Initialize and Form_Load,
// which call them.
frmFinal::frmFinal(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmFinal"));
    setWindowTitle(QStringLiteral("Clinical Procedures"));
    setAttribute(Qt::WA_DeleteOnClose);
    BuildLayout();
    m_sendRequests = new SendRequestsTab(View());
    connect(cmdSave, &QPushButton::clicked, this, &frmFinal::cmdSave_Click);
    m_requestStatus = new RequestStatusTab(fraRequestStatus);
    m_requestStatus->setObjectName(QStringLiteral("RequestStatusTab"));
    fraRequestStatus->layout()->addWidget(m_requestStatus);
    connect(m_requestStatus, &RequestStatusTab::Progress, ProgressBarMeter, &QProgressBar::setValue);
    // The alert gets a function instead of a copied number, so it reads the visit on show at that
    // moment, even after ShowPatient has moved the chart to another patient.
    m_precautions = new PrecautionsAlert(cmdNextPatient[4], tmrPrecautions, tmrBlinkPrecautions,
                                         [this] { return txtID->text(); }, this);
    AttachChartActions(View());
    ProfileChartControls profile;
    profile.tabPatientProfile = tabPatientProfile;
    profile.fraPastMedical = fraPastMedical;
    profile.fraAllergies = fraAllergies;
    profile.fraPersonalSocial = fraPersonalSocial;
    profile.fraFamHistory = fraFamHistory;
    profile.fraHistory = fraHistory;
    profile.txtAdmDiagnosis = txtAdmDiagnosis;
    profile.txtChiefComplaints = txtChiefComplaints;
    profile.txtMannerOfAdmission = txtMannerOfAdmission;
    profile.txtImpression = txtImpression;
    profile.fraChiefComplaints = fraChiefComplaints;
    profile.txtChief = txtChief;
    profile.txtChiefID = txtChiefID;
    profile.lblChiefID = lblChiefID;
    profile.cmdChiefIDSearch = cmdChiefIDSearch;
    profile.cmdSaveprofile = cmdSaveprofile;
    profile.cmdUpdate = cmdUpdate;
    m_profile = new PatientProfileTab(*this, profile, tabPages[PatientProfile]);
    tabPages[PatientProfile]->layout()->addWidget(m_profile);

    connect(Timer1, &QTimer::timeout, this, &frmFinal::Timer1_Timer);
    // Connected after the layout is built, so a currentChanged raised while the tabs are being
    // added does not run the handler on a half-made chart.
    connect(tabSSTab1, &QTabWidget::currentChanged, this, &frmFinal::tabSSTab1_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmFinal::cmdExit_Click);
    // Key preview: the chart sees the keys of every control inside it first.
    qApp->installEventFilter(this);
    new ChartPatientWindow(*this);
    // A failed set-up is shown to the user but does not leave the constructor, so the opener still
    // gets a chart window.
    try {
        Form_Initialize();
        Form_Load();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

frmFinal::~frmFinal()
{
    // The filter is removed while the chart is still whole, because eventFilter reads the tab
    // strip and the notes page.
    qApp->removeEventFilter(this);
}

ResultsTab* frmFinal::results()
{
    if (!m_results) {
        m_results = new ResultsTab(*tabSSTab2, cmdResultX, cmdResultU, cmdCTExit, *this, this);
        if (Parameters().EnablePulmoResultPrint())
            m_results->ApplyPulmoPrintLayout();
    }
    return m_results;
}

VitalSignsTab* frmFinal::vitalSigns()
{
    if (!m_vitalSigns) {
        m_vitalSigns = ui::named<VitalSignsTab>(tabPages[VitalSigns], QStringLiteral("VitalSignsTab"), *this);
        tabPages[VitalSigns]->layout()->addWidget(m_vitalSigns);
        m_vitalSigns->show(); // at once: a page built on a shown chart would otherwise show later
        // The button pointer must be set before ApplyPatientKindToPages runs: that method takes a
        // non-null m_vitalSigns as proof that cmdSaveVitalSign can be used. The call is needed
        // because the visit's kind was applied before this page existed.
        cmdSaveVitalSign = m_vitalSigns->cmdSaveVitalSign;
        ApplyPatientKindToPages();
    }
    return m_vitalSigns;
}

NursesNotesTab* frmFinal::nursesNotes()
{
    if (!m_nursesNotes) {
        m_nursesNotes = ui::named<NursesNotesTab>(tabPages[NursesNotes], QStringLiteral("NursesNotesTab"), *this);
        tabPages[NursesNotes]->layout()->addWidget(m_nursesNotes);
        m_nursesNotes->show();
        // As with vital signs, both button pointers are filled before the kind of visit is applied
        // to them.
        cmdSaveNotes = {m_nursesNotes->cmdSaveNotes[0], m_nursesNotes->cmdSaveNotes[1]};
        ApplyPatientKindToPages();
    }
    return m_nursesNotes;
}

ClinicalSummaryTab* frmFinal::clinicalSummary()
{
    if (!m_summary) {
        m_summary = new ClinicalSummaryTab(*this, tabPages[ClinicalSummary]);
        tabPages[ClinicalSummary]->layout()->addWidget(m_summary);
        m_summary->show();
    }
    return m_summary;
}

ScheduleRequestTab* frmFinal::schedule()
{
    if (!m_schedule) {
        m_schedule = new ScheduleRequestTab(*this, dtpSchedule[0], tabPages[ScheduleOperation]);
        tabPages[ScheduleOperation]->layout()->addWidget(m_schedule);
        m_schedule->show();
    }
    return m_schedule;
}

bool frmFinal::PageBuilt(int tab) const
{
    switch (tab) {
    case ViewResults:
        return m_results != nullptr;
    case VitalSigns:
        return m_vitalSigns != nullptr;
    case NursesNotes:
        return m_nursesNotes != nullptr;
    case ClinicalSummary:
        return m_summary != nullptr;
    case ScheduleOperation:
        return m_schedule != nullptr;
    default:
        // The remaining tabs are made with the chart, so a valid index is enough. TabCount is 8,
        // so 7 is the last tab and both -1 and 8 give false.
        return tab >= 0 && tab < TabCount;
    }
}

void frmFinal::Form_Load()
{
    // The settings are loaded before the reads of G() and Parameters() below, which decide what
    // the chart shows.
    foundation::LoadHospitalSettings();
    const auto& g = G();
    const auto& p = Parameters();

    // Tab 7 and "View SOP" only where the hospital shows its procedures.
    tabSSTab1->setTabVisible(ScheduleOperation, g.HospitalShowSOP);
    if (auto* viewSop = findChild<QPushButton*>(QStringLiteral("cmdViewSOP")))
        viewSop->setVisible(g.HospitalShowSOP);
    // Without a valid server time the schedule date keeps the value it already has.
    if (g.ServerDateTime.isValid())
        dtpSchedule[0]->setDate(g.ServerDateTime.date());
    for (int tab : {5, 6, 8})
        tabSSTab2->setTabVisible(tab, IsSite("QARV"));
    for (QPushButton* view : {cmdResultX[2], cmdResultU[2], cmdCTExit[2]})
        view->setVisible(g.HospitalNursePrint);

    if (IsSite("ZINTO")) {
        tabSSTab1->setTabText(RequestStatus, QStringLiteral("Request Status"));
        tabSSTab1->setTabVisible(VitalSigns, false);
        tabSSTab1->setTabVisible(NursesNotes, false);
        for (int tab : {1, 2, 4})
            tabPatientProfile->setTabVisible(tab, false);
        for (QWidget* w : std::initializer_list<QWidget*>{fraPastMedical, fraAllergies, fraPersonalSocial, fraFamHistory,
                                                          fraHistory, lblLabel47, lblLabel49, txtChiefComplaints,
                                                          txtMannerOfAdmission})
            w->hide();
        fraChiefComplaints->hide();
    }

    m_profile->ApplyLayout();

    lblFinal[14]->setText(QStringLiteral("Ht.           ") + p.ERHeightUnit());
    Label12->setText(p.ERHeightUnit());
    cmdNextPatient[8]->setVisible(p.EnableHemoNotification());
    cmdNextPatient[9]->setVisible(p.EnableCytologyButton());
    cmdDischargeMedication->setVisible(p.EnableDischargeMedication());
    if (IsSite("QARV")) {
        lblFinal[9]->setText(QStringLiteral("Born as/Sex"));
        cmdNextPatient[11]->show();
    }
    if (g.NursingCaseRateDischargeOrder)
        cmdNextPatient[6]->setText(QStringLiteral("ICD/RVS - Discharge Order"));
    Shape2->setVisible(p.ShowCovidPatients());
    Label2[1]->setVisible(p.ShowCovidPatients());
    lblFinal[20]->setVisible(p.ShowCovidPatients());
    txtProblem->setVisible(p.ShowCovidPatients());
    if (IsSite("ZOEB") || g.HospitalSeafarerMode) {
        tabSSTab1->setTabVisible(NursesNotes, false);
        tabSSTab1->setTabVisible(ClinicalSummary, false);
    }
    if (!p.NurseFinalFormResize()) {
        // The design layout: the buttons stand beside the tab strip, which takes the space the
        // chart's frame leaves (never more than the screen: its pages' lists give way).
        tabSSTab1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
}

// The switches that depend on the visit's kind: the chart's own visit number decides it.
void frmFinal::ApplyPatientKind()
{
    // Reads the kind from txtID, so callers set that box first. It runs for each patient shown,
    // and again when a header load follows a failed one.
    const auto& g = G();
    const auto& p = Parameters();
    ApplyPatientKindToPages();
    if (IsInPatient()) {
        const bool editable = !p.InpatientViewOnly();
        for (QWidget* w : std::initializer_list<QWidget*>{fraCommonExams, cmdNextPatient[3], cmdSaveprofile, cmdUpdate})
            w->setEnabled(editable);
        // The loop stops at 11 although there are 13 buttons, so button 12 keeps its state.
        // Buttons 6 and 7 get a second decision further down.
        for (int i = 0; i <= 11; ++i)
            cmdNextPatient[i]->setEnabled(editable);
        fraChiefComplaints->hide();
    } else {
        fraCommonExams->setEnabled(true);
        cmdNextPatient[3]->setEnabled(false);
        // Form_Load hides this frame at the same site, so the site test is repeated here;
        // otherwise the first out-patient would bring the frame back.
        fraChiefComplaints->setVisible(!IsSite("ZINTO"));
        cmdSaveprofile->setEnabled(true);
        cmdUpdate->setEnabled(true);
    }

    // An in-patient's chart in view-only mode cancels nothing.
    m_requestStatus->SetViewOnly(IsInPatient() && p.InpatientViewOnly());

    const QString package = text::TrimBlanks(foundation::GetAdmissionPackage(txtID->text(), VisitKind(txtID->text())));
    // The whole title is written anew, which also drops anything an earlier header load put into
    // the caption.
    setWindowTitle(package.isEmpty() ? QStringLiteral("Clinical Procedures") : QStringLiteral("Package Type : ") + package);

    // This must follow the loop above, because it overrides it for buttons 6 and 7. For an
    // in-patient who may be edited, with NursingDisableCash on, the loop turns button 7 on and
    // this block turns it off again.
    if (IsInPatient()) {
        if (p.InpatientViewOnly()) {
            cmdNextPatient[7]->setEnabled(false);
            cmdNextPatient[6]->setEnabled(false);
        } else {
            cmdNextPatient[7]->setEnabled(!g.NursingDisableCash);
            cmdNextPatient[6]->setEnabled(!g.NursingInpatientClearanceOff);
        }
    } else {
        cmdNextPatient[7]->setEnabled(!g.NursingDisableCash);
        cmdNextPatient[6]->setEnabled(p.EnableDischargeOrderOPD());
    }
}

void frmFinal::ApplyPatientKindToPages()
{
    const auto& p = Parameters();
    const bool inPatient = IsInPatient();
    // The page pointer guards the button pointers, which stay null until the page is built.
    // In-patient notes follow the view-only setting, and those of other visits follow EREditNotes.
    if (m_nursesNotes) {
        for (QPushButton* b : cmdSaveNotes)
            b->setEnabled(inPatient ? !p.InpatientViewOnly() : p.EREditNotes());
    }
    // Vital signs can be saved only for an in-patient outside view-only mode. Unlike the notes,
    // there is no setting that opens them for other visits.
    if (m_vitalSigns)
        cmdSaveVitalSign->setEnabled(inPatient && !p.InpatientViewOnly());
}

bool frmFinal::IsInPatient() const
{
    // Only the kind "I" counts as in-patient; the chart treats every other result as out-patient.
    return VisitKind(txtID->text()) == u"I";
}

QString frmFinal::ClinicalIdNum() const
{
    return txtID->text();
}

QString frmFinal::ClinicalHospNum() const
{
    return txtPno->text();
}

QString frmFinal::ClinicalPatientName() const
{
    return txtPatient->text();
}

QString frmFinal::ClinicalRoom() const
{
    return txtRoom->text();
}

QString frmFinal::ClinicalSex() const
{
    return txtSex->text();
}

QString frmFinal::ClinicalAge() const
{
    return txtAge->text();
}

QString frmFinal::ClinicalDateAdmitted() const
{
    return txtDateAdmitted->text();
}

QString frmFinal::HospNum() const
{
    return txtPno->text();
}

QString frmFinal::IdNum() const
{
    return txtID->text();
}

QString frmFinal::ChartHospNum() const
{
    return txtPno->text();
}

QString frmFinal::ChartIdNum() const
{
    return txtID->text();
}

QString frmFinal::ChartPatientName() const
{
    return txtPatient->text();
}

void frmFinal::ReloadChartHeader()
{
    Get_PatientHeader();
}

void frmFinal::RefreshClinicalSummary()
{
    // Goes through the builder method, so it also works when the summary tab has not been opened
    // yet.
    clinicalSummary()->Refresh();
}

void frmFinal::PrintCurrentAdmissionSummary()
{
    clinicalSummary()->PrintCurrentAdmission();
}

QString frmFinal::ChartVisitNumber() const
{
    return txtID->text();
}

QString frmFinal::ChartTitle() const
{
    return windowTitle();
}

void frmFinal::SetChartTitle(const QString& title)
{
    setWindowTitle(title);
}

QString frmFinal::ChartRoom() const
{
    return txtRoom->text();
}

ResultsPatient frmFinal::ResultsPatientNow() const
{
    // The values fill ResultsPatient by position and all of them are strings, so two swapped
    // entries would still compile and print under the wrong heading. Keep this order in step with
    // the struct.
    return {txtID->text(),     txtPno->text(),  txtPatient->text(),  txtAge->text(),        txtSex->text(),
            txtRoom->text(),   txtStatus->text(), txtDoctor2->text(), txtBloodType->text(), ChartPatientAddress};
}

foundation::ILabExamList* frmFinal::LabExamList()
{
    return m_sendRequests->LabList();
}

void frmFinal::Form_Initialize()
{
    m_sendRequests->Form_Initialize();
}

void frmFinal::cmdSave_Click()
{
    SendOrderList(View());
}

void frmFinal::ShowPatient(const QString& hospNum, const QString& idNum)
{
    try {
        // The results and vital signs of this opening load afresh when their tabs are chosen.
        foundation::Patient().Choose(text::TrimBlanks(hospNum), text::TrimBlanks(idNum));
        // Nothing of the previous chart's visit carries over.
        CurrentVisit() = ChartVisit();
        // Set after Choose, so the marks fall on the patient just chosen. The vital signs mark is
        // taken off again in tabSSTab1_Click once the readings are loaded.
        foundation::Patient().Edit([](foundation::PatientDetails& d) {
            for (bool* flag : {&d.XrayResultsStale, &d.UltrasoundResultsStale, &d.CTResultsStale, &d.LabResultsStale,
                               &d.HeartResultsStale, &d.PTResultsStale, &d.NuclearResultsStale, &d.PulmoResultsStale,
                               &d.NeuroResultsStale, &d.VitalSignsStale})
                *flag = true;
        });
        // Orders and ticks of another visit are never sent for this one.
        const QString shown = text::TrimBlanks(txtID->text());
        // The old number is compared before txtID is overwritten below. Opening the same visit
        // again keeps its unsent orders, and on a new chart the box is empty, so the set-up
        // already done by the constructor is not repeated.
        if (!shown.isEmpty() && shown != text::TrimBlanks(idNum)) {
            UnloadPickers(true);
            Form_Initialize();
            // Nothing of the previous patient's results stays on the results tab.
            if (m_results)
                m_results->Clear();
        }
        txtPno->setText(hospNum);
        txtID->setText(idNum);
        // Nothing of the previous patient's requests, profile or summary stays while this one loads.
        m_requestStatus->Clear();
        // The profile page always exists, so it is cleared without a test, unlike the summary and
        // schedule pages below.
        m_profile->Clear();
        // Pages not built yet start on this patient when first shown.
        if (m_summary)
            m_summary->Clear();
        if (m_schedule)
            m_schedule->ClearEntries();
        // Must come after txtID is set, because the kind of visit is read from that box.
        ApplyPatientKind();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
    // The header loads once the opener's event has returned.
    Timer1->start();
}

void frmFinal::ShowTab(int tab)
{
    // An index outside the strip is ignored. The results tab needs its own path below because
    // setCurrentIndex raises currentChanged only when the index really changes.
    if (tab < 0 || tab >= TabCount)
        return;
    // Opened again on the tab it shows (another patient's results): the tab is entered anew.
    if (tab == ViewResults && tabSSTab1->currentIndex() == tab)
        tabSSTab1_Click(tab);
    else
        tabSSTab1->setCurrentIndex(tab);
}

void frmFinal::SetProblem(const QString& problem)
{
    txtProblem->setText(problem);
}

QString frmFinal::PatientIdNum() const
{
    return txtID->text();
}

void frmFinal::Timer1_Timer()
{
    // Stopped at once, so each start gives a single load even if the timer is a repeating one.
    Timer1->stop();
    try {
        if (m_headerFailed) {
            // A load that failed turned the request controls off; a new one starts from the
            // states of the patient's kind again.
            m_requestStatus->setEnabled(true);
            for (QWidget* w : std::initializer_list<QWidget*>{cmdSave, cmdDelete, mshflexOrders})
                w->setEnabled(true);
            ApplyPatientKind();
            // Lowered before the new load starts; if that load fails too, the handler below raises
            // it again.
            m_headerFailed = false;
        }
        Get_PatientHeader();
    } catch (const std::exception& e) {
        // The chart stays open on the keys it was given; nothing can be requested for a
        // patient whose header did not load.
        SetRequestControlsEnabled(false);
        m_headerFailed = true;
        foundation::ShowErrorBox(e);
    }
    // A separate try, so the tab strip is enabled and the first results page chosen even when the
    // header did not load.
    try {
        tabSSTab1->setEnabled(true);
        tabSSTab2->setCurrentIndex(0);
        if (!Parameters().NewPrecaution() && text::ToFlag(G().NursingShowPrecautions).value_or(false))
            m_precautions->Start();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmFinal::SetRequestControlsEnabled(bool enabled)
{
    // The flag moves with the controls, so HeaderLoaded() answers false as soon as a failed load
    // has turned them off.
    m_headerLoaded = enabled;
    for (QWidget* w : std::initializer_list<QWidget*>{fraCommonExams, lstListLaboratory, lstListXray, lstListUltra,
                                                      lstListOthers, cmdLabMore, cmdXrayMore, cmdUltraMore,
                                                      mshflexOrders, cmdSave, cmdDelete, m_requestStatus})
        w->setEnabled(enabled);
    // This can turn buttons off but never on: passing true leaves a button that the visit's kind
    // disabled as it was. For example, with button 7 off, true && false keeps it off. Buttons 4
    // and 12 are left out, and 4 is the one handed to the precautions alert.
    for (int i : {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11})
        cmdNextPatient[i]->setEnabled(enabled && cmdNextPatient[i]->isEnabled());
}

void frmFinal::Get_PatientHeader()
{
    // Lowered first, so an exception from any step before the tags are done leaves the header
    // marked as not loaded.
    m_headerLoaded = false;
    LoadHeaderFields(View());

    // 6. The request-status tab.
    pctMeter->show();
    lblMeter->setEnabled(true);
    lblMeter->show();
    // The bar starts from zero because the request-status tab moves it through its Progress signal
    // while Get_CanPenProc runs.
    ProgressBarMeter->setValue(0);
    Get_CanPenProc();
    pctMeter->hide();

    // 7. Tags into the caption.
    foundation::LoadChartPatientTags(*this);
    // Raised before the signal below, so slots that ask HeaderLoaded() during it already get true.
    m_headerLoaded = true;
    // 8. Request buttons.
    emit PatientHeaderLoaded();

    // 9. Clinical-department assessment.
    cmdNextPatient[10]->setEnabled(IsInPatient() && Parameters().InpatientViewOnly() ? false
                                                                                      : !G().NursingDisableCash);
}

void frmFinal::Get_CanPenProc()
{
    m_requestStatus->Load(text::TrimBlanks(txtPno->text()), text::TrimBlanks(txtID->text()));
}

void frmFinal::tabSSTab1_Click(int tab)
{
    try {
        // Moving back to the send tab raises currentChanged, so this handler runs again inside the
        // call. It then lands in the default case and does nothing, which ends the chain.
        auto refuse = [this](const char* text) {
            Notify(QString::fromLatin1(text));
            tabSSTab1->setCurrentIndex(SendRequests);
        };
        switch (tab) {
        case ViewResults:
            // The right is checked before results() is called, so a refused user does not cause
            // the page to be built.
            if (!foundation::CheckUserRight(QStringLiteral("10")))
                refuse("Sorry, you don't have access right to View Results.");
            else
                results()->EnterResultsTab();
            break;
        case VitalSigns:
            // Once per patient the list opens the chart on.
            vitalSigns();
            if (foundation::Patient().Details().VitalSignsStale) {
                m_vitalSigns->Get_VitalSigns();
                // The mark is cleared only after the readings are loaded. If the load throws, it
                // stays set and the next choice of the tab tries again.
                foundation::Patient().Edit([](foundation::PatientDetails& d) { d.VitalSignsStale = false; });
            }
            m_vitalSigns->FocusFirstReading();
            break;
        case NursesNotes:
            // The builder call comes first, which makes m_nursesNotes usable on the next line.
            nursesNotes()->Get_NurseShifts();
            m_nursesNotes->Get_NursesNotes();
            break;
        case PatientProfile:
            if (!foundation::CheckUserRight(QStringLiteral("11")))
                refuse("Sorry, you don't have access right to update Patient Profile.");
            else
                m_profile->Get_PatientProfile();
            break;
        case ClinicalSummary:
            // Asks for the same right as the profile tab, and both tabs load through
            // Get_PatientProfile.
            if (!foundation::CheckUserRight(QStringLiteral("11")))
                refuse("Sorry, you don't have access right to view Clinical Summary.");
            else {
                clinicalSummary();
                m_profile->Get_PatientProfile();
            }
            break;
        case ScheduleOperation:
            // The page is made as it first comes up: the keys, which no field of it could take
            // before, go to its first field.
            if (!m_schedule) {
                schedule();
                if (!QApplication::focusWidget())
                    m_schedule->dtpSchedule0->setFocus(Qt::OtherFocusReason);
            }
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
        // A page that failed to load is not left on show; the chart goes back to the send tab.
        tabSSTab1->setCurrentIndex(SendRequests);
    }
}

void frmFinal::cmdExit_Click()
{
    try {
        // Unsent orders are offered before the exit question, so answering No there does not undo
        // orders already sent. An exception while sending skips the rest and the chart stays open.
        SendUnsentOrdersWhenAsked();
        if (!ui::AskDropEntries(QStringLiteral("Do you want to exit?"), ui::vbQuestion, QStringLiteral("Confirmation")))
            return;
        UnloadPickers(true);
        // Null when no patient list window is open; the chart then closes without telling one.
        auto* list = qobject_cast<registration::frmSearch*>(registration::ListState().PatientListWindow.data());
        // Inside the main window the chart sits in a subwindow frame, and closing that frame takes
        // the chart with it. Without a frame the chart closes itself.
        QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
        if (frame)
            frame->close();
        else
            close();
        if (list)
            list->ChartClosed();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Does nothing when the grid holds no unsent orders, and the alert is not shown then. Exceptions
// are left to the two callers, which both catch and show them.
void frmFinal::SendUnsentOrdersWhenAsked()
{
    // Orders still in the grid: the nurse may send them before leaving.
    if (HasUnsentOrders(*mshflexOrders) && AskRequestsNotSent(this)) {
        tabSSTab1->setCurrentIndex(SendRequests);
        SendOrderList(View());
    }
}

void frmFinal::OfferUnsentOrders()
{
    try {
        SendUnsentOrdersWhenAsked();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmFinal::UnloadPickers(bool withNeurology)
{
    m_sendRequests->UnloadPickers(withNeurology);
}

void frmFinal::closeEvent(QCloseEvent* event)
{
    try {
        // The chart may be closed before the tick that ShowPatient started has come; stopping the
        // timer keeps a header load from starting on a closing chart.
        Timer1->stop();
        m_precautions->Stop();
        UnloadPickers(false);
        m_requestStatus->ResetPanels();
        // The shared pointer is cleared only if it still names this chart, so another chart
        // registered there since is not lost.
        if (registration::ListState().ChartWindow == this)
            registration::ListState().ChartWindow = nullptr;
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
    // Outside the try, so an error during the tidying up cannot keep the window open.
    event->accept();
}

void frmFinal::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!Parameters().NurseFinalFormResize())
        return;
    m_sendRequests->ArrangeSendRequestsTab();
    // The tab strip's size is in pixels, and the arranging method is given twips, hence the factor
    // on both sides.
    m_requestStatus->ArrangeRequestStatusTab(tabSSTab1->width() * ui::TwipsPerPixel,
                                                 tabSSTab1->height() * ui::TwipsPerPixel);
}

namespace {

// Ctrl+Tab forward, Ctrl+Shift+Tab back: 1, -1; 0 for any other key.
int TabStep(const QKeyEvent& key)
{
    if (!(key.modifiers() & Qt::ControlModifier))
        return 0;
    // Qt usually reports Shift+Tab as Key_Backtab, which means back by itself; Key_Tab with Shift
    // held is accepted as the other form of the same keys.
    if (key.key() == Qt::Key_Backtab || (key.key() == Qt::Key_Tab && (key.modifiers() & Qt::ShiftModifier)))
        return -1;
    return key.key() == Qt::Key_Tab ? 1 : 0;
}

} // namespace

bool frmFinal::eventFilter(QObject* watched, QEvent* event)
{
    // Installed on the application, the filter sees the events of every object, so it lets other
    // kinds go at once. Both kinds kept here are QKeyEvents, which the cast further down relies
    // on.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return QWidget::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // Keys of other windows pass untouched. isAncestorOf does not reach across a window border, so
    // a dialog opened from the chart keeps its own keys as well.
    if (!widget || (widget != this && !isAncestorOf(widget)))
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Ctrl+Tab and Ctrl+Shift+Tab go between the chart's tabs, as a click on them does, before
    // the main window takes them to go between its windows.
    if (const int step = TabStep(*key)) {
        // Accepting the override makes Qt send the key on as a normal key press instead of firing
        // a shortcut. The tab changes only on that press, so one stroke moves one step.
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        const int count = tabSSTab1->count();
        for (int i = 1, tab = tabSSTab1->currentIndex(); i < count; ++i) {
            // Adding count keeps the sum from going negative. With 8 tabs, back from tab 0 gives
            // (0 - 1 + 8) % 8 = 7; if tab 7 is hidden, the next round gives 6. The loop ends
            // before coming round to the current tab, so with no other usable tab nothing changes.
            const int next = (tab + step * i + count) % count;
            if (tabSSTab1->isTabVisible(next) && tabSSTab1->isTabEnabled(next)) {
                tabSSTab1->setCurrentIndex(next);
                break;
            }
        }
        // The key is consumed even if no other tab could be chosen, so the main window does not
        // act on it.
        return true;
    }
    // Other shortcut overrides pass on, so only real key presses reach the apostrophe test. That
    // test checks m_nursesNotes first, since the notes page may not be built yet.
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    // The apostrophe is never typed into the chart; the note boxes turn it into a backquote.
    if (key->text() == QStringLiteral("'") && !(m_nursesNotes && m_nursesNotes->IsNoteBox(widget)))
        return true;
    return QWidget::eventFilter(watched, event);
}

} // namespace chart
