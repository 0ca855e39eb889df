#include "discharge/frmUpdateERRecord.h"

#include "chart/DepartmentGates.h"
#include "components/CodeSearch.h"
#include "components/NurseRequests.h"
#include "components/PatientSearch.h"
#include "components/SiblingComponents.h"
#include "components/clsCurrentuser.h"
#include "db/Connection.h"
#include "discharge/CaseRateLookups.h"
#include "discharge/frmPastConsultation.h"
#include "foundation/ErrorBox.h"
#include "foundation/FormHelpers.h"
#include "foundation/Globals.h"
#include "foundation/PatientChecks.h"
#include "foundation/PatientLookups.h"
#include "foundation/SharedHelpers.h"
#include "foundation/SignIn.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "registration/BirthDate.h"
#include "registration/PatientRefresh.h"
#include "registration/clsSearcher.h"
#include "shell/ShellGlobals.h"
#include "ui/DatePicker.h"
#include "ui/KeyFilter.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"
#include "ui/ScreenFit.h"
#include "ui/Twips.h"

#include <QCheckBox>
#include <QColor>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace discharge {

namespace {

const QString kNotification = QStringLiteral("Notification");
const QString kConfirmation = QStringLiteral("Confirmation");
const QString kDateForm = QStringLiteral("MM/dd/yyyy");
const QString kTimeForm = QStringLiteral("hh:mm:ss AP");

template <typename T>
T* Named(QWidget* parent, const QString& name)
{
    return ui::named<T>(parent, name);
}

QString Indexed(const char* name, int i)
{
    return QString::fromLatin1(name) + u'_' + QString::number(i);
}

QTimeEdit* NewTimePicker(QWidget* parent, const QString& name)
{
    auto* edit = Named<QTimeEdit>(parent, name);
    edit->setDisplayFormat(kTimeForm);
    return edit;
}

void Unselect(QAbstractButton* option)
{
    const bool exclusive = option->autoExclusive();
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(exclusive);
}

template <size_t N>
int FirstChecked(const std::array<QRadioButton*, N>& options, int last = static_cast<int>(N) - 1)
{
    for (int i = 0; i <= last && i < static_cast<int>(N); ++i) {
        if (options[static_cast<size_t>(i)]->isChecked())
            return i;
    }
    return -1;
}

void SetCaptionColour(QGroupBox* frame, bool red)
{
    frame->setStyleSheet(red ? QStringLiteral("QGroupBox::title { color: #FF0000; }")
                             : QStringLiteral("QGroupBox::title { color: #0000C0; }"));
}

components::CodeSearchComponent& Codes()
{
    return components::CodeSearch();
}

components::ICDCodeSearch& ICDSearch()
{
    auto* search = dynamic_cast<components::ICDCodeSearch*>(shell::Siblings().ICDSearch.get());
    if (!search)
        throw std::runtime_error("The ICD-10 search is not available.");
    return *search;
}

// Whether the visit still has pending ancillary requests; Unknown when the list cannot be read.
chart::PendingAnswer PendingRequests(const QString& idNum)
{
    try {
        auto* lists = dynamic_cast<components::NurseRequestLists*>(shell::Siblings().NurseRequests.get());
        if (!lists)
            throw std::runtime_error("The nurse-activity component is not available.");
        const db::Recordset rs =
            lists->GetRequests(foundation::Db(), idNum, components::NurseRequestLists::Pending);
        return rs.IsEmpty() ? chart::PendingAnswer::None : chart::PendingAnswer::Some;
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
        return chart::PendingAnswer::Unknown;
    }
}

} // namespace

frmUpdateERRecord::frmUpdateERRecord(QWidget* parent)
    : QDialog(parent)
    , m_settings(ERRecordSettings::Current())
    , m_hospNum(foundation::Patient().HospNum().trimmed())
    , m_idNum(foundation::Patient().IdNum().trimmed())
    , m_patientName(foundation::Patient().Name())
{
    setObjectName(QStringLiteral("frmUpdateERRecord"));
    BuildLayout();
    ApplyLayout();
    Resets();
    Connect();
    ui::InstallKeyFilter(this);
    foundation::DiscardApostrophes(this);
    ui::FitToScreen(this);
}

void frmUpdateERRecord::SetPatient(const shell::PatientRef& patient)
{
    m_hospNum = patient.hospNum.trimmed();
    m_idNum = patient.idNum.trimmed();
    m_patientName = patient.name;
    setWindowTitle(LayoutFor(m_settings).caption + QStringLiteral(" - ") + m_patientName);
    cmdPastConsultations->setEnabled(!m_hospNum.isEmpty());
    if (m_loaded)
        LoadERRecord();
}

void frmUpdateERRecord::BuildLayout()
{
    // Header.
    auto* fraName = Named<QGroupBox>(this, QStringLiteral("fraName"));
    fraName->setTitle(QStringLiteral("Patient Name"));
    auto* nameGrid = new QGridLayout(fraName);
    const char* nameCaptions[] = {"Last Name", "First Name", "Middle Name"};
    for (int i = 0; i < 3; ++i) {
        nameGrid->addWidget(new QLabel(QString::fromLatin1(nameCaptions[i]), fraName), 0, i);
        lblPatientName[static_cast<size_t>(i)] = Named<QLabel>(fraName, Indexed("lblPatientName", i));
        nameGrid->addWidget(lblPatientName[static_cast<size_t>(i)], 1, i);
    }
    auto* fraBirth = Named<QGroupBox>(this, QStringLiteral("fraBirth"));
    auto* birthGrid = new QGridLayout(fraBirth);
    birthGrid->addWidget(new QLabel(QStringLiteral("Birth Date"), fraBirth), 0, 0);
    birthGrid->addWidget(new QLabel(QStringLiteral("Age"), fraBirth), 0, 1);
    for (int i = 0; i < 2; ++i) {
        lblBirthDate[static_cast<size_t>(i)] = Named<QLabel>(fraBirth, Indexed("lblBirthDate", i));
        birthGrid->addWidget(lblBirthDate[static_cast<size_t>(i)], 1, i);
    }
    auto* fraSex = Named<QGroupBox>(this, QStringLiteral("fraSex"));
    fraSex->setTitle(QStringLiteral("Sex"));
    fraSex->setEnabled(false);
    auto* sexBox = new QHBoxLayout(fraSex);
    optSex = {new QRadioButton(QStringLiteral("Male"), fraSex), new QRadioButton(QStringLiteral("Female"), fraSex)};
    for (int i = 0; i < 2; ++i) {
        optSex[static_cast<size_t>(i)]->setObjectName(Indexed("optSex", i));
        sexBox->addWidget(optSex[static_cast<size_t>(i)]);
    }
    auto* fraHospital = Named<QGroupBox>(this, QStringLiteral("fraHospital"));
    auto* hospitalGrid = new QGridLayout(fraHospital);
    lblHospitalNo = Named<QLabel>(fraHospital, QStringLiteral("lblHospitalNo"));
    lblAdmissionNo = Named<QLabel>(fraHospital, QStringLiteral("lblAdmissionNo"));
    lblERNo = Named<QLabel>(fraHospital, QStringLiteral("lblERNo"));
    hospitalGrid->addWidget(new QLabel(QStringLiteral("Hospital No."), fraHospital), 0, 0);
    hospitalGrid->addWidget(lblHospitalNo, 0, 1);
    hospitalGrid->addWidget(new QLabel(QStringLiteral("Admission No."), fraHospital), 1, 0);
    hospitalGrid->addWidget(lblAdmissionNo, 1, 1);
    hospitalGrid->addWidget(new QLabel(QStringLiteral("ER No."), fraHospital), 2, 0);
    hospitalGrid->addWidget(lblERNo, 2, 1);

    cmdSave = ui::named<QPushButton>(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdExit = ui::named<QPushButton>(this, QStringLiteral("cmdExit"), QStringLiteral("&Exit"));
    cmdPastConsultations =
        ui::named<QPushButton>(this, QStringLiteral("cmdPastConsultations"), QStringLiteral("&Past Consultations"));
    for (QPushButton* b : {cmdSave, cmdExit, cmdPastConsultations})
        b->setAutoDefault(false);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdExit);
    buttons->addWidget(cmdPastConsultations);
    buttons->addStretch();

    auto* header = new QHBoxLayout;
    header->addWidget(fraName, 3);
    header->addWidget(fraBirth, 1);
    header->addWidget(fraSex, 1);
    header->addWidget(fraHospital, 1);
    header->addLayout(buttons);

    tabERRecord = Named<QTabWidget>(this, QStringLiteral("tabERRecord"));

    // Tab 0.
    auto* admitting = new QWidget(tabERRecord);
    auto* admittingGrid = new QGridLayout(admitting);
    fraPatientType = Named<QGroupBox>(admitting, QStringLiteral("fraPatientType"));
    auto* patientBox = new QVBoxLayout(fraPatientType);
    for (int i = 0; i < 6; ++i) {
        auto*& option = optPatient[static_cast<size_t>(i)];
        option = Named<QRadioButton>(fraPatientType, Indexed("optPatient", i));
        patientBox->addWidget(option);
    }
    fraERClassification = Named<QGroupBox>(admitting, QStringLiteral("fraERClassification"));
    auto* classGrid = new QGridLayout(fraERClassification);
    for (int i = 0; i < 14; ++i) {
        auto*& option = optERClass[static_cast<size_t>(i)];
        option = Named<QRadioButton>(fraERClassification, Indexed("optERClass", i));
        classGrid->addWidget(option, i % 7, i / 7);
    }
    fraERClass = Named<QGroupBox>(admitting, QStringLiteral("fraERClass"));
    fraERClass->setTitle(QStringLiteral("ER Procedure"));
    auto* procedureBox = new QVBoxLayout(fraERClass);
    const char* procedures[] = {"Adm. and Dcr. at ER", "Stayed > 24 hrs.", "Expired", "HEMO", "CIPD", "CAPD", "APD",
                                "Reffered", "Sent Home", "ESRD", "Transfered", "Stayed < 24 hrs.", "OTHERS"};
    for (int i = 0; i < 13; ++i) {
        auto*& box = chkERClass[static_cast<size_t>(i)];
        box = ui::named<QCheckBox>(fraERClass, Indexed("chkERClass", i), QString::fromLatin1(procedures[i]));
        const bool shown = i == 3 || i == 4 || i == 5 || i == 6 || i == 12;
        box->setVisible(shown);
        box->setEnabled(shown);
        procedureBox->addWidget(box);
    }
    fraCondition = Named<QGroupBox>(admitting, QStringLiteral("fraCondition"));
    fraCondition->setTitle(QStringLiteral("Condition on Discharge"));
    auto* conditionBox = new QHBoxLayout(fraCondition);
    const char* conditions[] = {"Stable", "Critical", "Expired"};
    for (int i = 0; i < 3; ++i) {
        auto*& option = optCondition[static_cast<size_t>(i)];
        option = ui::named<QRadioButton>(fraCondition, Indexed("optCondition", i), QString::fromLatin1(conditions[i]));
        conditionBox->addWidget(option);
    }
    fraReason = Named<QGroupBox>(admitting, QStringLiteral("fraReason"));
    fraReason->setTitle(QStringLiteral("Reason of Referral"));
    txtReasonofReferral = Named<QLineEdit>(fraReason, QStringLiteral("txtReasonofReferral"));
    (new QVBoxLayout(fraReason))->addWidget(txtReasonofReferral);
    fraReferredTo = Named<QGroupBox>(admitting, QStringLiteral("fraReferredTo"));
    auto* referredGrid = new QGridLayout(fraReferredTo);
    txtReferredTo = Named<QLineEdit>(fraReferredTo, QStringLiteral("txtReferredTo"));
    cmdSearchReferral = ui::named<QToolButton>(fraReferredTo, QStringLiteral("cmdSearchReferral"));
    cmdSearchReferral->setText(QStringLiteral("..."));
    dtpDateTransferred = ui::NewDatePicker(fraReferredTo, QStringLiteral("dtpDateTransferred"));
    dtpTimeTransferred = NewTimePicker(fraReferredTo, QStringLiteral("dtpTimeTransferred"));
    referredGrid->addWidget(txtReferredTo, 0, 0, 1, 3);
    referredGrid->addWidget(cmdSearchReferral, 0, 3);
    referredGrid->addWidget(new QLabel(QStringLiteral("Date Transferred:"), fraReferredTo), 1, 0);
    referredGrid->addWidget(dtpDateTransferred, 1, 1);
    referredGrid->addWidget(new QLabel(QStringLiteral("Time Transferred:"), fraReferredTo), 1, 2);
    referredGrid->addWidget(dtpTimeTransferred, 1, 3);

    auto* frame1 = Named<QGroupBox>(admitting, QStringLiteral("Frame1"));
    frame1->setTitle(QStringLiteral("Admission Information"));
    auto* frame1Grid = new QGridLayout(frame1);
    auto* typeBox = new QGroupBox(QStringLiteral("Type of Patient"), frame1);
    typeBox->setEnabled(false);
    auto* typeLayout = new QHBoxLayout(typeBox);
    optType = {ui::named<QRadioButton>(typeBox, QStringLiteral("optType_0"), QStringLiteral("Old")),
               ui::named<QRadioButton>(typeBox, QStringLiteral("optType_1"), QStringLiteral("New"))};
    typeLayout->addWidget(optType[0]);
    typeLayout->addWidget(optType[1]);
    dtpAdmDate = ui::NewDatePicker(frame1, QStringLiteral("dtpAdmDate"));
    dtpAdmTime = NewTimePicker(frame1, QStringLiteral("dtpAdmTime"));
    lblDcrDate = ui::named<QLabel>(frame1, QStringLiteral("lblDcrDate"), QStringLiteral("Dcr. Date"));
    mskDcrDate = Named<QLineEdit>(frame1, QStringLiteral("mskDcrDate"));
    mskDcrDate->setInputMask(QStringLiteral("99/99/9999; "));
    lblDcrTime = ui::named<QLabel>(frame1, QStringLiteral("lblDcrTime"), QStringLiteral("Dcr. Time"));
    dtpDcrTime = NewTimePicker(frame1, QStringLiteral("dtpDcrTime"));
    frame1Grid->addWidget(typeBox, 0, 0, 1, 4);
    frame1Grid->addWidget(new QLabel(QStringLiteral("Adm. Date"), frame1), 1, 0);
    frame1Grid->addWidget(dtpAdmDate, 1, 1);
    frame1Grid->addWidget(new QLabel(QStringLiteral("Adm. Time"), frame1), 1, 2);
    frame1Grid->addWidget(dtpAdmTime, 1, 3);
    frame1Grid->addWidget(lblDcrDate, 2, 0);
    frame1Grid->addWidget(mskDcrDate, 2, 1);
    frame1Grid->addWidget(lblDcrTime, 2, 2);
    frame1Grid->addWidget(dtpDcrTime, 2, 3);

    auto codeFrame = [](QWidget* parent, const QString& frameName, const QString& caption, const char* boxName,
                        const char* buttonName, const char* label, std::array<QLineEdit*, 10>& boxes,
                        std::array<QToolButton*, 5>& searchButtons) {
        auto* frame = ui::named<QGroupBox>(parent, frameName);
        frame->setTitle(caption);
        auto* grid = new QGridLayout(frame);
        for (int i = 0; i < 5; ++i) {
            boxes[static_cast<size_t>(i)] = ui::named<QLineEdit>(frame, Indexed(boxName, i));
            boxes[static_cast<size_t>(i + 5)] = ui::named<QLineEdit>(frame, Indexed(boxName, i + 5));
            boxes[static_cast<size_t>(i + 5)]->setReadOnly(true);
            boxes[static_cast<size_t>(i + 5)]->setEnabled(false);
            searchButtons[static_cast<size_t>(i)] = ui::named<QToolButton>(frame, Indexed(buttonName, i));
            searchButtons[static_cast<size_t>(i)]->setText(QStringLiteral("..."));
            if (label)
                grid->addWidget(new QLabel(QString::fromLatin1(label) + QString::number(i + 1), frame), i, 0);
            grid->addWidget(boxes[static_cast<size_t>(i)], i, 1);
            grid->addWidget(searchButtons[static_cast<size_t>(i)], i, 2);
            grid->addWidget(boxes[static_cast<size_t>(i + 5)], i, 3);
        }
        grid->setColumnStretch(3, 1);
        return frame;
    };
    auto* frame2 = codeFrame(admitting, QStringLiteral("Frame2"), QStringLiteral("Services"), "txtService", "cmdService",
                             "Service ID", txtService, cmdService);
    auto* frame12 = codeFrame(admitting, QStringLiteral("Frame12"), QStringLiteral("Doctors"), "txtDoctor", "cmdSearch",
                              "Doctor ID", txtDoctor, cmdSearch);
    for (int i = 0; i < 5; ++i)
        txtDoctor[static_cast<size_t>(i)]->setEnabled(false);

    admittingGrid->addWidget(fraPatientType, 0, 0, 2, 1);
    admittingGrid->addWidget(fraERClassification, 0, 1, 2, 1);
    admittingGrid->addWidget(fraERClass, 0, 2, 2, 1);
    admittingGrid->addWidget(fraCondition, 2, 0, 1, 2);
    admittingGrid->addWidget(fraReason, 3, 0, 1, 2);
    admittingGrid->addWidget(fraReferredTo, 4, 0, 1, 2);
    admittingGrid->addWidget(frame1, 2, 2, 3, 1);
    admittingGrid->addWidget(frame2, 5, 0, 1, 2);
    admittingGrid->addWidget(frame12, 5, 2);
    tabERRecord->addTab(admitting, QStringLiteral("Admitting/Discharge Info"));

    // Tab 1.
    auto* otherPage = new QWidget(tabERRecord);
    auto* otherGrid = new QGridLayout(otherPage);
    auto* fraHistory = Named<QGroupBox>(otherPage, QStringLiteral("fraHistory"));
    fraHistory->setTitle(QStringLiteral("Brief History"));
    txtBriefHistory = Named<QPlainTextEdit>(fraHistory, QStringLiteral("txtBriefHistory"));
    (new QVBoxLayout(fraHistory))->addWidget(txtBriefHistory);
    fraChief = Named<QGroupBox>(otherPage, QStringLiteral("fraChief"));
    fraChief->setTitle(QStringLiteral("Chief Complaints"));
    auto* chiefGrid = new QGridLayout(fraChief);
    txtChiefComplaints = Named<QPlainTextEdit>(fraChief, QStringLiteral("txtChiefComplaints"));
    chiefGrid->addWidget(txtChiefComplaints, 0, 0, 1, 4);
    for (int i = 0; i < 3; ++i) {
        const auto n = static_cast<size_t>(i);
        txtChiefID[n] = Named<QLineEdit>(fraChief, Indexed("txtChiefID", i));
        cmdChiefIDSearch[n] = Named<QToolButton>(fraChief, Indexed("cmdChiefIDSearch", i));
        cmdChiefIDSearch[n]->setText(QStringLiteral("..."));
        lblChiefID[n] = Named<QLabel>(fraChief, Indexed("lblChiefID", i));
        chiefGrid->addWidget(new QLabel(QString::number(i + 1) + u'.', fraChief), i + 1, 0);
        chiefGrid->addWidget(txtChiefID[n], i + 1, 1);
        chiefGrid->addWidget(cmdChiefIDSearch[n], i + 1, 2);
        chiefGrid->addWidget(lblChiefID[n], i + 1, 3);
    }
    auto* fraRemarks = Named<QGroupBox>(otherPage, QStringLiteral("fraRemarks"));
    fraRemarks->setTitle(QStringLiteral("Remarks"));
    txtRemarks = Named<QPlainTextEdit>(fraRemarks, QStringLiteral("txtRemarks"));
    (new QVBoxLayout(fraRemarks))->addWidget(txtRemarks);
    auto* frame4 = Named<QGroupBox>(otherPage, QStringLiteral("Frame4"));
    frame4->setTitle(QStringLiteral("Patient Diet"));
    auto* dietGrid = new QGridLayout(frame4);
    txtDietID = Named<QLineEdit>(frame4, QStringLiteral("txtDietID"));
    txtDietName = Named<QLineEdit>(frame4, QStringLiteral("txtDietName"));
    txtDietName->setReadOnly(true);
    cmdSearchDiet = Named<QToolButton>(frame4, QStringLiteral("cmdSearchDiet"));
    cmdSearchDiet->setText(QStringLiteral("..."));
    txtDietRemarks = Named<QLineEdit>(frame4, QStringLiteral("txtDietRemarks"));
    dietGrid->addWidget(txtDietID, 0, 0);
    dietGrid->addWidget(cmdSearchDiet, 0, 1);
    dietGrid->addWidget(txtDietName, 0, 2);
    dietGrid->addWidget(new QLabel(QStringLiteral("Diet Remarks:"), frame4), 1, 0);
    dietGrid->addWidget(txtDietRemarks, 1, 1, 1, 2);
    auto* frame3 = codeFrame(otherPage, QStringLiteral("Frame3"), QStringLiteral("ICD 10 Diagnosis Code"), "txtICDCode",
                             "cmdICD", nullptr, txtICDCode, cmdICD);
    fraDiagnosis = Named<QGroupBox>(otherPage, QStringLiteral("fraDiagnosis"));
    fraDiagnosis->setTitle(QStringLiteral("Diagnosis/Findings"));
    txtFindings = Named<QPlainTextEdit>(fraDiagnosis, QStringLiteral("txtFindings"));
    (new QVBoxLayout(fraDiagnosis))->addWidget(txtFindings);
    auto* fraMedications = Named<QGroupBox>(otherPage, QStringLiteral("fraMedications"));
    fraMedications->setTitle(QStringLiteral("Medications"));
    txtMedications = Named<QPlainTextEdit>(fraMedications, QStringLiteral("txtMedications"));
    (new QVBoxLayout(fraMedications))->addWidget(txtMedications);
    otherGrid->addWidget(fraHistory, 0, 0);
    otherGrid->addWidget(fraChief, 1, 0);
    otherGrid->addWidget(fraRemarks, 2, 0);
    otherGrid->addWidget(frame4, 3, 0);
    otherGrid->addWidget(frame3, 0, 1);
    otherGrid->addWidget(fraDiagnosis, 1, 1);
    otherGrid->addWidget(fraMedications, 2, 1, 2, 1);
    tabERRecord->addTab(otherPage, QStringLiteral("Other Information"));

    // Tab 2.
    auto* deathPage = new QWidget(tabERRecord);
    auto* deathGrid = new QGridLayout(deathPage);
    auto* frame6 = Named<QGroupBox>(deathPage, QStringLiteral("Frame6"));
    frame6->setTitle(QStringLiteral("Type of Death"));
    auto* deathTypeBox = new QVBoxLayout(frame6);
    optDeathType = {ui::named<QRadioButton>(frame6, QStringLiteral("optDeathType_0"), QStringLiteral("Dead on Arrival (DOA)")),
                    ui::named<QRadioButton>(frame6, QStringLiteral("optDeathType_1"), QStringLiteral("Natural Death"))};
    deathTypeBox->addWidget(optDeathType[0]);
    deathTypeBox->addWidget(optDeathType[1]);
    auto* frame7 = Named<QGroupBox>(deathPage, QStringLiteral("Frame7"));
    frame7->setTitle(QStringLiteral("Details"));
    auto* detailGrid = new QGridLayout(frame7);
    dtpDateExpired = ui::NewDatePicker(frame7, QStringLiteral("dtpDateExpired"));
    dtpTimeExpired = NewTimePicker(frame7, QStringLiteral("dtpTimeExpired"));
    dtpDateReleased = ui::NewDatePicker(frame7, QStringLiteral("dtpDateReleased"));
    dtpTimeReleased = NewTimePicker(frame7, QStringLiteral("dtpTimeReleased"));
    txtFuneral = Named<QLineEdit>(frame7, QStringLiteral("txtFuneral"));
    detailGrid->addWidget(new QLabel(QStringLiteral("Date Expired:"), frame7), 0, 0);
    detailGrid->addWidget(dtpDateExpired, 0, 1);
    detailGrid->addWidget(new QLabel(QStringLiteral("Time Expired:"), frame7), 0, 2);
    detailGrid->addWidget(dtpTimeExpired, 0, 3);
    detailGrid->addWidget(new QLabel(QStringLiteral("Date Released:"), frame7), 1, 0);
    detailGrid->addWidget(dtpDateReleased, 1, 1);
    detailGrid->addWidget(new QLabel(QStringLiteral("Time Released:"), frame7), 1, 2);
    detailGrid->addWidget(dtpTimeReleased, 1, 3);
    detailGrid->addWidget(new QLabel(QStringLiteral("Funeral Parlor:"), frame7), 2, 0);
    detailGrid->addWidget(txtFuneral, 2, 1, 1, 3);
    deathGrid->addWidget(frame6, 0, 0);
    deathGrid->addWidget(frame7, 0, 1);
    deathGrid->setRowStretch(1, 1);
    tabERRecord->addTab(deathPage, QStringLiteral("Death Info"));

    // Tab 3.
    auto* infectionPage = new QWidget(tabERRecord);
    auto* infectionBox = new QVBoxLayout(infectionPage);
    lblPrecautionInfo = ui::named<QLabel>(infectionPage, QStringLiteral("lblPrecautionInfo"),
                                          QStringLiteral("Please select one precaution control below."));
    infectionBox->addWidget(lblPrecautionInfo);
    for (int i = 0; i < 10; ++i) {
        auto*& option = optPrecaution[static_cast<size_t>(i)];
        option = ui::named<QRadioButton>(infectionPage, Indexed("optPrecaution", i),
                                         QStringLiteral("Precaution ") + QString::number(i + 1));
        option->setAutoFillBackground(true);
        infectionBox->addWidget(option);
    }
    infectionBox->addStretch();
    tabERRecord->addTab(infectionPage, QStringLiteral("Infection Control"));

    auto* top = new QVBoxLayout;
    top->addLayout(header);
    top->addWidget(tabERRecord, 1);
    ui::ScrollBody(this, top);

    for (QGroupBox* red : {fraPatientType, fraERClassification, fraCondition, fraReason, fraReferredTo, frame6})
        SetCaptionColour(red, true);
    for (QGroupBox* blue : {fraName, fraBirth, fraSex, fraHospital, frame1, frame2, frame12, fraHistory, fraChief,
                            fraRemarks, frame4, frame3, fraDiagnosis, fraMedications, frame7})
        SetCaptionColour(blue, false);
    fraReason->setEnabled(false);
    fraReferredTo->setEnabled(false);
    cmdPastConsultations->setVisible(false);
    cmdPastConsultations->setEnabled(false);

    // Typed characters are not upper-cased in any box of the window but the referral box.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        box->setProperty("noUpperCase", true);
    for (auto* boxes : {&txtService, &txtDoctor, &txtICDCode}) {
        for (int i = 0; i < 5; ++i)
            (*boxes)[static_cast<size_t>(i)]->setProperty("enterHandled", true);
    }
    for (QLineEdit* box : txtChiefID) {
        box->setProperty("enterHandled", true);
        box->installEventFilter(this);
    }
    txtDietID->setProperty("enterHandled", true);
    txtDietID->installEventFilter(this);
    txtReferredTo->installEventFilter(this);
    mskDcrDate->installEventFilter(this);
    for (auto* boxes : {&txtService, &txtDoctor, &txtICDCode}) {
        for (int i = 0; i < 5; ++i)
            (*boxes)[static_cast<size_t>(i)]->installEventFilter(this);
    }
}

void frmUpdateERRecord::ApplyLayout()
{
    const ERRecordLayout l = LayoutFor(m_settings);
    fraPatientType->setTitle(l.patientFrameCaption);
    fraERClassification->setTitle(l.erClassFrameCaption);
    fraReferredTo->setTitle(l.referredToFrameCaption);
    fraPatientType->setVisible(l.patientFrameVisible);
    fraERClass->setVisible(l.procedureFrameVisible);
    for (size_t i = 0; i < optPatient.size(); ++i) {
        optPatient[i]->setText(l.patient[i].caption);
        optPatient[i]->setVisible(l.patient[i].visible);
    }
    auto* classGrid = static_cast<QGridLayout*>(fraERClassification->layout());
    for (size_t i = 0; i < optERClass.size(); ++i) {
        const OptionLook& look = l.erClass[i];
        optERClass[i]->setText(look.caption);
        optERClass[i]->setVisible(look.visible);
        if (look.row >= 0 && look.column >= 0) {
            classGrid->removeWidget(optERClass[i]);
            classGrid->addWidget(optERClass[i], look.row, look.column);
        }
        if (look.width > 0)
            optERClass[i]->setFixedWidth(look.width / ui::TwipsPerPixel);
    }
    SetCaptionColour(fraDiagnosis, m_settings.requireDiagnosis);
    SetCaptionColour(fraChief, m_settings.requireComplaints);
    tabERRecord->setTabVisible(DeathTab, false);
    cmdSearchReferral->setVisible(l.searchReferralVisible);
    tabERRecord->setTabVisible(InfectionTab, l.precautionTabVisible);
    if (l.precautionTabVisible)
        FillPrecautionOptions();
    setWindowTitle(l.caption + QStringLiteral(" - ") + m_patientName);
    txtDietRemarks->setReadOnly(l.dietRemarksLocked);
    fraCondition->setVisible(l.conditionVisible);
    // The past consultations of the patient are offered whenever the window has a patient.
    cmdPastConsultations->setVisible(true);
    cmdPastConsultations->setEnabled(!m_hospNum.isEmpty());
    if (!m_settings.searchReferred)
        txtReferredTo->setProperty("noUpperCase", false);
}

void frmUpdateERRecord::Resets()
{
    for (QLabel* label : {lblAdmissionNo, lblBirthDate[0], lblBirthDate[1], lblERNo, lblHospitalNo, lblPatientName[0],
                          lblPatientName[1], lblPatientName[2]})
        label->clear();
    for (int i = 0; i < 5; ++i) {
        txtDoctor[static_cast<size_t>(i)]->clear();
        txtDoctor[static_cast<size_t>(i)]->setEnabled(true);
    }
    txtFindings->clear();
    txtMedications->clear();
    for (QRadioButton* option : {optSex[0], optSex[1], optType[0], optType[1]})
        Unselect(option);
    for (int i = 1; i <= 4; ++i)
        Unselect(optPatient[static_cast<size_t>(i)]);
    if (m_settings.noDefaultPatientCategory)
        Unselect(optPatient[0]);
    else
        SelectPatient(0);
}

void frmUpdateERRecord::FillPrecautionOptions()
{
    m_precautionIds = QStringList(10, QString());
    for (QRadioButton* option : optPrecaution)
        option->setVisible(false);
    try {
        const db::Recordset rs = foundation::Db().open(QStringLiteral(
            "SELECT PrecautionID, Precaution, Color FROM Build_File..tbCoPrecautions WHERE Status = 'A' "
            "ORDER BY PrecautionID"));
        int n = 0;
        for (const QVariantList& row : rs.Rows()) {
            const int i = n++;
            if (i >= 10)
                break;
            const QString id = row.value(0).toString().trimmed();
            if (id.isEmpty())
                continue;
            QRadioButton* option = optPrecaution[static_cast<size_t>(i)];
            m_precautionIds[i] = id;
            option->setText(row.value(1).toString());
            option->setVisible(true);
            bool ok = false;
            const qlonglong colour = row.value(2).toString().trimmed().toLongLong(&ok);
            QPalette palette = option->palette();
            // A stored colour is a Windows colour value: blue, green, red from the high byte down.
            palette.setColor(QPalette::Window,
                             ok ? QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF))
                                : palette.color(QPalette::Button));
            option->setPalette(palette);
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmUpdateERRecord::Connect()
{
    for (int i = 0; i < 6; ++i)
        connect(optPatient[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this, i] { optPatient_Click(i); });
    for (int i = 0; i < 14; ++i)
        connect(optERClass[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this, i] { optERClass_Click(i); });
    for (int i = 0; i < 10; ++i)
        connect(optPrecaution[static_cast<size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { optPrecaution_Click(i); });
    for (int i = 0; i < 3; ++i)
        connect(cmdChiefIDSearch[static_cast<size_t>(i)], &QToolButton::clicked, this, [this, i] { txtChiefID_Enter(i); });
    for (int i = 0; i < 5; ++i) {
        connect(cmdSearch[static_cast<size_t>(i)], &QToolButton::clicked, this, [this, i] { txtDoctor_Enter(i); });
        connect(cmdService[static_cast<size_t>(i)], &QToolButton::clicked, this, [this, i] { txtService_Enter(i); });
        connect(cmdICD[static_cast<size_t>(i)], &QToolButton::clicked, this, [this, i] { txtICDCode_Enter(i); });
    }
    connect(cmdSearchDiet, &QToolButton::clicked, this, &frmUpdateERRecord::cmdSearchDiet_Click);
    connect(cmdSearchReferral, &QToolButton::clicked, this, &frmUpdateERRecord::cmdSearchReferral_Click);
    connect(mskDcrDate, &QLineEdit::textChanged, this, [this] {
        if (mskDcrDate->displayText().trimmed().size() >= 10 && mskDcrDate->hasAcceptableInput())
            ValidateDischargeDate();
    });
    connect(cmdSave, &QPushButton::clicked, this, &frmUpdateERRecord::cmdSave_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdPastConsultations, &QPushButton::clicked, this, &frmUpdateERRecord::cmdPastConsultations_Click);
}

void frmUpdateERRecord::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_loaded)
        return;
    m_loaded = true;
    LoadERRecord();
}

void frmUpdateERRecord::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (m_settings.showConditionDischarge)
        fraCondition->setVisible(true);
}

// Option clicks.

void frmUpdateERRecord::SelectPatient(int index)
{
    QRadioButton* option = optPatient[static_cast<size_t>(index)];
    if (option->isChecked())
        return;
    option->setChecked(true);
    optPatient_Click(index);
}

void frmUpdateERRecord::SelectERClass(int index)
{
    QRadioButton* option = optERClass[static_cast<size_t>(index)];
    if (option->isChecked())
        return;
    option->setChecked(true);
    optERClass_Click(index);
}

void frmUpdateERRecord::SetReferralEnabled(bool on)
{
    fraReason->setEnabled(on);
    fraReferredTo->setEnabled(on);
}

void frmUpdateERRecord::optPatient_Click(int index)
{
    const QString& site = m_settings.site;
    if (index == 2 && !m_loadingDisposition) {
        const int answer = ui::MsgBox(
            QStringLiteral("Are you sure that this patient is for admission? \r\n\r\n"
                           "This will prompt the Admitting department to admit this patient.\r\n"
                           "Please verify correctly that the discharge date is the same as current date."),
            ui::vbYesNo | ui::vbQuestion, kConfirmation);
        if (answer == ui::vbYes) {
            for (int i : {7, 8}) {
                Unselect(optERClass[static_cast<size_t>(i)]);
                optERClass[static_cast<size_t>(i)]->setEnabled(false);
            }
            SelectERClass(0);
        } else {
            optERClass[7]->setEnabled(true);
            optERClass[8]->setEnabled(true);
            Unselect(optPatient[2]);
        }
    } else {
        optERClass[7]->setEnabled(true);
        optERClass[8]->setEnabled(true);
        if (site != SiteQZ && index == 1) {
            tabERRecord->setTabVisible(DeathTab, m_settings.showDeathInfo);
            LoadDeathRecord(lblHospitalNo->text());
        } else {
            tabERRecord->setTabVisible(DeathTab, false);
        }
    }
    m_loadingDisposition = false;
    if (site == SiteQZ) {
        if (index == 5) {
            SetReferralEnabled(true);
            fraReason->setTitle(QStringLiteral("Reason of Referral"));
            fraReferredTo->setTitle(QStringLiteral("Referred To"));
        } else {
            SetReferralEnabled(false);
            txtReasonofReferral->clear();
            txtReferredTo->clear();
        }
        if (index == 1) {
            SetReferralEnabled(true);
            fraReason->setTitle(QStringLiteral("Reason of Transfer"));
            fraReferredTo->setTitle(QStringLiteral("Transferred To"));
        }
    }
    if (m_settings.erAdmDcrDisposition) {
        SelectERClass(0);
        const int zoebMinorOr = site == SiteZOEB ? 4 : 8;
        const int classFor[] = {8, 2, -1, zoebMinorOr, 0, 7};
        if (index >= 0 && index < 6 && classFor[index] >= 0)
            SelectERClass(classFor[index]);
    }
}

void frmUpdateERRecord::optERClass_Click(int index)
{
    const QString& site = m_settings.site;
    if (index == 7) {
        SetReferralEnabled(true);
        if (site == SiteQZ) {
            fraReason->setTitle(QStringLiteral("Reason of Referral"));
            fraReferredTo->setTitle(QStringLiteral("Referred To"));
        }
    } else {
        SetReferralEnabled(false);
        txtReasonofReferral->clear();
        txtReferredTo->clear();
    }
    if (site == SiteQZ && index == 9) {
        SetReferralEnabled(true);
        fraReason->setTitle(QStringLiteral("Reason of Transfer"));
        fraReferredTo->setTitle(QStringLiteral("Transferred To"));
    }
    if (m_settings.Qarv()) {
        if (index == 1 || index == 5) {
            tabERRecord->setTabVisible(DeathTab, m_settings.showDeathInfo);
            LoadDeathRecord(lblHospitalNo->text());
        } else {
            tabERRecord->setTabVisible(DeathTab, false);
        }
    }
    if (m_settings.erNoDcrDateForAdm) {
        const bool shown = index != 2;
        for (QWidget* w : std::initializer_list<QWidget*>{lblDcrDate, mskDcrDate, lblDcrTime, dtpDcrTime})
            w->setVisible(shown);
        if (!shown) {
            mskDcrDate->setText(QString());
        } else if (m_storedDischarge.isValid()) {
            mskDcrDate->setText(m_storedDischarge.toString(kDateForm));
            dtpDcrTime->setTime(m_storedDischarge.time());
        }
    }
}

void frmUpdateERRecord::optPrecaution_Click(int index)
{
    for (int i = 0; i < 10; ++i) {
        QFont font = optPrecaution[static_cast<size_t>(i)]->font();
        font.setBold(i == index);
        optPrecaution[static_cast<size_t>(i)]->setFont(font);
    }
}

bool frmUpdateERRecord::ValidateDischargeDate()
{
    if (m_checkingDate || SkipsDischargeDate(m_settings, SelectedERClass()))
        return true;
    if (DischargeDateAccepted(mskDcrDate->displayText(), dtpAdmDate->date(), foundation::G().ServerDateTime))
        return true;
    m_checkingDate = true;
    ui::MsgBox(QStringLiteral("Invalid discharge date."), ui::vbInformation, kNotification);
    mskDcrDate->setText(QString());
    m_checkingDate = false;
    mskDcrDate->setFocus();
    return false;
}

bool frmUpdateERRecord::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && watched == mskDcrDate && isVisible()) {
        if (!mskDcrDate->displayText().trimmed().isEmpty() && mskDcrDate->displayText() != EmptyDateMask)
            ValidateDischargeDate();
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const int ascii = ui::KeyAsciiOf(*key);
    try {
        for (int i = 0; i < 3; ++i) {
            if (watched != txtChiefID[static_cast<size_t>(i)])
                continue;
            if (ascii == 8) {
                txtChiefID[static_cast<size_t>(i)]->clear();
                lblChiefID[static_cast<size_t>(i)]->clear();
                return true;
            }
            if (ascii == 13) {
                txtChiefID_Enter(i);
                return true;
            }
        }
        if (ascii == 13) {
            for (int i = 0; i < 5; ++i) {
                if (watched == txtDoctor[static_cast<size_t>(i)]) {
                    txtDoctor_Enter(i);
                    return true;
                }
                if (watched == txtService[static_cast<size_t>(i)]) {
                    txtService_Enter(i);
                    return true;
                }
                if (watched == txtICDCode[static_cast<size_t>(i)]) {
                    txtICDCode_Enter(i);
                    return true;
                }
            }
            if (watched == txtDietID) {
                cmdSearchDiet_Click();
                return true;
            }
            if (watched == txtReferredTo) {
                foundation::MoveToNextField(txtReferredTo);
                return true;
            }
        } else if (watched == txtReferredTo && m_settings.searchReferred && ascii != 8 && ascii != 0 && ascii != 9) {
            return true; // filled by the search; only shortened by hand
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Code fields.

void frmUpdateERRecord::txtChiefID_Enter(int index)
{
    const auto n = static_cast<size_t>(index);
    try {
        Codes().SetOtherSectionID(QStringLiteral("AA"));
        if (!Codes().SearchListing(txtChiefID[n]->text().trimmed(), components::CodeSearchOtherRevenue)) {
            ui::MsgBox(QStringLiteral("Chief complaint code does not exist."), ui::vbInformation, kNotification);
            return;
        }
        txtChiefID[n]->setText(Codes().OtherRevenueRecord().ResultCode);
        lblChiefID[n]->setText(u' ' + Codes().OtherRevenueRecord().OtherRevenue);
        foundation::MoveToNextField(txtChiefID[n]);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmUpdateERRecord::txtDoctor_Enter(int index)
{
    const auto n = static_cast<size_t>(index);
    try {
        if (!Codes().SearchListing(txtDoctor[n]->text(), components::CodeSearchDoctor)) {
            ui::MsgBox(QStringLiteral("Doctor code does not exist."), ui::vbInformation, kNotification);
            return;
        }
        const auto& doctor = Codes().DoctorRecord();
        txtDoctor[n]->setText(doctor.ResultCode);
        txtDoctor[n + 5]->setText(doctor.LastName.trimmed() + QStringLiteral(", ") + doctor.FirstName.trimmed());
        foundation::MoveToNextField(txtDoctor[n]);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmUpdateERRecord::txtService_Enter(int index)
{
    const auto n = static_cast<size_t>(index);
    try {
        if (!Codes().SearchListing(txtService[n]->text(), components::CodeSearchService)) {
            ui::MsgBox(QStringLiteral("Service code does not exist."), ui::vbInformation, kNotification);
            return;
        }
        txtService[n]->setText(Codes().ServiceRecord().ResultCode);
        txtService[n + 5]->setText(Codes().ServiceRecord().Service);
        foundation::MoveToNextField(txtService[n]);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmUpdateERRecord::txtICDCode_Enter(int index)
{
    const auto n = static_cast<size_t>(index);
    try {
        components::ICDCodeSearch& search = ICDSearch();
        if (search.SearchICD(txtICDCode[n]->text(), false, false)) {
            txtICDCode[n]->setText(search.clsICD.ICDCode);
            txtICDCode[n + 5]->setText(search.clsICD.Description);
        }
        foundation::MoveToNextField(txtICDCode[n]);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmUpdateERRecord::cmdSearchDiet_Click()
{
    try {
        if (Codes().SearchListing(txtDietID->text(), components::CodeSearchDiet)) {
            txtDietName->setText(Codes().DietRecord().Diet);
            txtDietID->setText(Codes().DietRecord().ResultCode);
        }
        const db::Recordset rs = foundation::Db().open(
            QStringLiteral("SELECT Remark FROM BUILD_FILE..tbcoDiet WHERE DietID = ?"), {txtDietID->text().trimmed()});
        if (!rs.IsEmpty())
            txtDietRemarks->setText(rs.Text(QStringLiteral("Remark")));
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmUpdateERRecord::cmdSearchReferral_Click()
{
    registration::clsSearcher& searcher = registration::Searcher();
    if (searcher.SearchHospital(txtReferredTo->text())) {
        txtReferredTo->setText(searcher.Description());
        m_referralHospitalCode = searcher.Code();
    }
}

void frmUpdateERRecord::cmdPastConsultations_Click()
{
    const std::optional<QString> chosen = ChoosePastConsultation(this, lblHospitalNo->text().trimmed(), m_idNum);
    if (!chosen)
        return;
    m_hospNum = lblHospitalNo->text().trimmed();
    m_idNum = *chosen;
    LoadERRecord();
}

// The load.

void frmUpdateERRecord::LoadDeathRecord(const QString& hospNum)
{
    try {
        const db::Recordset rs = foundation::Db().open(
            QStringLiteral("SELECT TOP 1 DateTimeExpired, DateTimeReleased, FuneralParlor, DeathType "
                           "FROM STATION..tbERDeathMaster WHERE HospNum = ?"),
            {hospNum.trimmed()});
        if (rs.IsEmpty()) {
            foundation::GetServerDate();
            const QDateTime now = foundation::G().ServerDateTime;
            for (QDateEdit* date : {dtpDateExpired, dtpDateReleased})
                date->setDate(now.date());
            for (QTimeEdit* time : {dtpTimeExpired, dtpTimeReleased})
                time->setTime(now.time());
            txtFuneral->clear();
            return;
        }
        const QDateTime expired = rs.DateTime(QStringLiteral("DateTimeExpired"));
        const QDateTime released = rs.DateTime(QStringLiteral("DateTimeReleased"));
        dtpDateExpired->setDate(expired.date());
        dtpTimeExpired->setTime(expired.time());
        dtpDateReleased->setDate(released.date());
        dtpTimeReleased->setTime(released.time());
        txtFuneral->setText(rs.Text(QStringLiteral("FuneralParlor")));
        const QString type = rs.Text(QStringLiteral("DeathType"));
        if (type == u"D")
            optDeathType[0]->setChecked(true);
        else if (type == u"N")
            optDeathType[1]->setChecked(true);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

namespace {

// Runs one step of the load in a trap of its own: its failure shows the error box (or, for the
// steps that end silently, nothing) and the load goes on with its next step.
void LoadStep(const std::function<void()>& step, bool silent = false)
{
    try {
        step();
    } catch (const std::exception& e) {
        if (!silent)
            foundation::ShowErrorBox(e);
    }
}

} // namespace

void frmUpdateERRecord::LoadERRecord()
{
    if (m_hospNum.isEmpty() || m_idNum.isEmpty())
        return;
    db::Connection& conn = foundation::Db();
    // Each step below traps its own failure: a read that fails leaves its fields as they were and
    // never keeps a later step (the chief-complaint codes the save writes back) from loading.
    bool opened = false;
    LoadStep([&] { opened = LoadVisit(); });
    if (!opened)
        return;
    LoadStep([&] {
        txtBriefHistory->clear(); // a failed read leaves it empty
        txtBriefHistory->setPlainText(GetBriefHistory());
    });
    LoadStep([&] { LoadERClassification(); });
    LoadStep([&] { LoadReferral(); });
    LoadStep([&] { LoadDischargeRemarks(); }, true);
    LoadStep([&] { LoadDateTimeTransferred(); }, true);
    if (m_settings.searchReferred) {
        LoadStep([&] {
            const db::Recordset outPatient = conn.open(
                QStringLiteral("SELECT ReferredToID FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?"), {m_idNum});
            if (!outPatient.IsEmpty())
                m_referralHospitalCode = outPatient.Text(QStringLiteral("ReferredToID"));
        });
    }
    if (m_settings.showConditionDischarge)
        LoadStep([&] { LoadDischargeCondition(); });
    if (m_settings.newPrecaution)
        LoadStep([&] { LoadPrecaution(); });
    LoadStep([&] { LoadPatientMaster(); });
    try {
        const db::Recordset diet = conn.open(
            QStringLiteral("SELECT TOP 1 DietID, DietName, DietRemarks FROM Patient_Data..tbER_Admitting_Communication "
                           "WHERE OPDIDNum = ? ORDER BY RequestID DESC"),
            {m_idNum});
        if (!diet.IsEmpty()) {
            txtDietID->setText(diet.Text(QStringLiteral("DietID")));
            txtDietName->setText(diet.Text(QStringLiteral("DietName")));
            txtDietRemarks->setText(diet.Text(QStringLiteral("DietRemarks")));
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
    LoadStep([&] { LoadChiefComplaints(); });
}

bool frmUpdateERRecord::LoadVisit()
{
    components::OutPatientRecord& visit = components::PatientSearch().PatientClass().clsOutPatient();
    if (!visit.OpenOutPatient(m_idNum, m_hospNum))
        return false;
    const QString& site = m_settings.site;
    lblHospitalNo->setText(m_hospNum);
    lblAdmissionNo->setText(m_idNum);
    dtpAdmDate->setDate(visit.AdmissionDate.date());
    dtpAdmTime->setTime(visit.AdmissionDate.time());
    foundation::GetServerDate();
    const QDateTime discharge = visit.DischargeDate.isValid() ? visit.DischargeDate : foundation::G().ServerDateTime;
    dtpDcrTime->setTime(discharge.time());
    m_storedDischarge = QDateTime(discharge.date(), QTime(discharge.time().hour(), discharge.time().minute(),
                                                          discharge.time().second()));
    // A stored date the discharge-date check refuses is reported here and left empty.
    mskDcrDate->setText(discharge.toString(kDateForm));
    if (visit.OPDType == u"O")
        optType[0]->setChecked(true);
    else if (visit.OPDType == u"N")
        optType[1]->setChecked(true);

    const QString letter = visit.OPDStatus;
    m_loadedLetter = letter;
    if (m_settings.Qarv()) {
        const int option = QarvDispositionOfLetter(letter);
        if (option >= 0)
            SelectERClass(option);
    } else {
        const int option = PatientCategoryOfLetter(letter);
        if (option == 2)
            m_loadingDisposition = true;
        if (option >= 0)
            SelectPatient(option);
    }
    if (m_settings.showDeathInfo && ((letter == u"D" && site != SiteQZ) || (letter == u"X" && m_settings.Qarv()))) {
        tabERRecord->setTabVisible(DeathTab, true);
        LoadDeathRecord(lblHospitalNo->text());
    }
    const components::CodeDescription* services[] = {&visit.Service1, &visit.Service2, &visit.Service3,
                                                     &visit.Service4, &visit.Service5};
    const components::DoctorName* doctors[] = {&visit.Doctor1, &visit.Doctor2, &visit.Doctor3, &visit.Doctor4,
                                               &visit.Doctor5};
    const components::CodeDescription* diagnoses[] = {&visit.OPDHistory.Diagnosis1, &visit.OPDHistory.Diagnosis2,
                                                      &visit.OPDHistory.Diagnosis3, &visit.OPDHistory.Diagnosis4,
                                                      &visit.OPDHistory.Diagnosis5};
    for (size_t i = 0; i < 5; ++i) {
        txtService[i]->setText(services[i]->Code);
        txtService[i + 5]->setText(services[i]->Description);
        txtDoctor[i]->setText(doctors[i]->Code);
        txtDoctor[i + 5]->setText(doctors[i]->CompleteName);
        txtICDCode[i]->setText(diagnoses[i]->Code);
        txtICDCode[i + 5]->setText(diagnoses[i]->Description);
    }
    txtFindings->setPlainText(visit.OPDHistory.Findings);
    txtMedications->setPlainText(visit.OPDHistory.Medications);
    txtChiefComplaints->setPlainText(visit.OPDHistory.ChiefComplaint);
    return true;
}

QString frmUpdateERRecord::GetBriefHistory() const
{
    const db::Recordset rs = foundation::Db().open(
        QStringLiteral("SELECT TOP 1 BriefHistory FROM PATIENT_DATA..tbOutPatientHistory WHERE IDNum = ?"), {m_idNum});
    return rs.IsEmpty() ? QString() : rs.Text(QStringLiteral("BriefHistory"));
}

db::Recordset frmUpdateERRecord::ERMasterRow(const QString& columns) const
{
    return foundation::Db().open(
        QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM PATIENT_DATA..tbERMaster WHERE HospNum = ? AND IDNum = ?"),
        {m_hospNum, m_idNum});
}

void frmUpdateERRecord::LoadERClassification()
{
    const db::Recordset master = ERMasterRow(QStringLiteral(
        "ERNum, ERClassification, ERClassID1, ERClassID2, ERClassID3, ERClassID4, ERClassID5"));
    if (master.IsEmpty())
        return;
    lblERNo->setText(master.Text(QStringLiteral("ERNum")));
    if (m_settings.Qarv()) {
        for (int i = 1; i <= 5; ++i) {
            bool ok = false;
            const int code = master.Text(QStringLiteral("ERClassID%1").arg(i)).trimmed().toInt(&ok);
            if (ok && code >= 0 && code < 13)
                chkERClass[static_cast<size_t>(code)]->setChecked(true);
        }
        return;
    }
    const QString stored = master.Text(QStringLiteral("ERClassification")).trimmed();
    bool ok = false;
    const int option = stored.toInt(&ok);
    if (!stored.isEmpty() && ok && option >= 0 && option <= 13)
        SelectERClass(option);
    else if (!stored.isEmpty())
        foundation::ShowErrorBox(QStringLiteral("The stored ER classification \"") + stored +
                                 QStringLiteral("\" is not one of the options."));
}

void frmUpdateERRecord::LoadReferral()
{
    const db::Recordset master = ERMasterRow(QStringLiteral("ReasonofReferral, ReferredTo"));
    if (master.IsEmpty())
        return;
    txtReasonofReferral->setText(master.Text(QStringLiteral("ReasonofReferral")));
    txtReferredTo->setText(master.Text(QStringLiteral("ReferredTo")));
}

void frmUpdateERRecord::LoadDischargeRemarks()
{
    const db::Recordset master = ERMasterRow(QStringLiteral("DischargeRemarks"));
    if (!master.IsEmpty())
        txtRemarks->setPlainText(master.Text(QStringLiteral("DischargeRemarks")));
}

void frmUpdateERRecord::LoadDateTimeTransferred()
{
    foundation::GetServerDate();
    const QDateTime now = foundation::G().ServerDateTime;
    dtpDateTransferred->setDate(now.date());
    dtpTimeTransferred->setTime(now.time());
    const db::Recordset master = ERMasterRow(QStringLiteral("DateTimeTransferred"));
    if (master.IsEmpty())
        return;
    const QDateTime transferred = master.DateTime(QStringLiteral("DateTimeTransferred"));
    const QDateTime moment = transferred.isValid() ? transferred : now;
    dtpDateTransferred->setDate(moment.date());
    dtpTimeTransferred->setTime(moment.time());
}

void frmUpdateERRecord::LoadDischargeCondition()
{
    const db::Recordset master = ERMasterRow(QStringLiteral("DischargeCondition"));
    if (master.IsEmpty())
        return;
    const QString condition = master.Text(QStringLiteral("DischargeCondition")).trimmed();
    const int n = condition.toInt();
    if (!condition.isEmpty() && n >= 0 && n <= 2)
        optCondition[static_cast<size_t>(n)]->setChecked(true);
}

void frmUpdateERRecord::LoadPrecaution()
{
    const db::Recordset outPatient = foundation::Db().open(
        QStringLiteral("SELECT PrecautionID FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?"), {m_idNum});
    if (outPatient.IsEmpty())
        return;
    const QString stored = outPatient.Text(QStringLiteral("PrecautionID")).trimmed();
    const int option = stored.isEmpty() ? -1 : static_cast<int>(m_precautionIds.indexOf(stored));
    if (option >= 0) {
        optPrecaution[static_cast<size_t>(option)]->setChecked(true);
        optPrecaution_Click(option);
    }
}

void frmUpdateERRecord::LoadPatientMaster()
{
    components::clsPatientSearch& search = components::PatientSearch();
    if (!search.ValidatePatient(m_hospNum))
        return;
    const components::PatientMasterRecord& p = search.PatientMaster();
    lblPatientName[0]->setText(p.LastName);
    lblPatientName[1]->setText(p.FirstName);
    lblPatientName[2]->setText(p.MiddleName);
    if (p.Sex == u"M")
        optSex[0]->setChecked(true);
    else if (p.Sex == u"F")
        optSex[1]->setChecked(true);
    lblBirthDate[0]->setText(p.BirthDate.isValid() ? p.BirthDate.toString(kDateForm) : QString());
    const std::optional<int> age = registration::AgeInYears(p.BirthDate, foundation::G().ServerDateTime.date());
    lblBirthDate[1]->setText(age ? QString::number(*age) : QString());
}

void frmUpdateERRecord::LoadChiefComplaints()
{
    const db::Recordset history = foundation::Db().open(
        QStringLiteral("SELECT ChiefComplaints, ChiefComplaintID1, ChiefComplaintID2, ChiefComplaintID3 "
                       "FROM PATIENT_DATA..tbOutPatientHistory WHERE IDNum = ?"),
        {m_idNum});
    if (history.IsEmpty())
        return;
    txtChiefComplaints->setPlainText(history.Text(QStringLiteral("ChiefComplaints")));
    for (int i = 0; i < 3; ++i) {
        const QString code = history.Text(QStringLiteral("ChiefComplaintID%1").arg(i + 1));
        txtChiefID[static_cast<size_t>(i)]->setText(code);
        lblChiefID[static_cast<size_t>(i)]->setText(foundation::GetChiefComplaint(code));
    }
}

// The save.

int frmUpdateERRecord::SelectedPatient() const
{
    return FirstChecked(optPatient);
}

int frmUpdateERRecord::SelectedERClass() const
{
    return FirstChecked(optERClass);
}

ERRecordEntry frmUpdateERRecord::Entry() const
{
    ERRecordEntry e;
    e.patientLoaded = !lblPatientName[0]->text().isEmpty();
    const int erClass = SelectedERClass();
    if (m_settings.Qarv()) {
        e.letter = QarvDispositionLetter(FirstChecked(optERClass, 7));
    } else {
        e.letter = PatientCategoryLetter(SelectedPatient(), m_settings.site);
        e.erClass = ERClassValue(erClass, m_settings.site, m_settings.showReferredDWX, m_settings.showK4ZBNewERClass);
    }
    e.erClassOption = erClass;
    e.forAdmissionOption = optPatient[2]->isChecked();
    e.dischargeMask = mskDcrDate->displayText();
    e.admitted = QDateTime(dtpAdmDate->date(), dtpAdmTime->time());
    e.dischargeTime = dtpDcrTime->time();
    e.findings = txtFindings->toPlainText();
    e.chiefComplaints = txtChiefComplaints->toPlainText();
    for (size_t i = 0; i < 3; ++i)
        e.chiefComplaintIds[i] = txtChiefID[i]->text();
    e.reasonOfReferral = txtReasonofReferral->text();
    e.referredTo = txtReferredTo->text();
    e.conditionChosen = FirstChecked(optCondition) >= 0;
    e.precautionChosen = FirstChecked(optPrecaution) >= 0;
    e.deathTabVisible = tabERRecord->isTabVisible(DeathTab);
    e.deathTypeChosen = FirstChecked(optDeathType) >= 0;
    return e;
}

ERRecordSave frmUpdateERRecord::RecordToSave(const QString& userId) const
{
    const ERRecordEntry e = Entry();
    ERRecordSave r;
    r.hospNum = lblHospitalNo->text().trimmed();
    r.idNum = lblAdmissionNo->text().trimmed();
    r.opdStatus = e.letter;
    for (size_t i = 0; i < 5; ++i) {
        r.services[i] = txtService[i]->text();
        r.doctors[i] = txtDoctor[i]->text();
        r.icdCodes[i] = txtICDCode[i]->text();
    }
    r.findings = txtFindings->toPlainText();
    r.medications = txtMedications->toPlainText();
    r.chiefComplaints = txtChiefComplaints->toPlainText();
    r.admitted = e.admitted;
    const QDate dischargeDate = MaskDate(e.dischargeMask);
    r.discharged = dischargeDate.isValid() ? QDateTime(dischargeDate, dtpDcrTime->time()) : QDateTime();
    r.erClass = e.erClass;
    r.reasonOfReferral = txtReasonofReferral->text();
    r.referredTo = txtReferredTo->text();
    r.userId = userId;
    r.writeReferralHospital = m_settings.searchReferred;
    r.referralHospitalCode = m_referralHospitalCode;
    r.dischargeRemarks = txtRemarks->toPlainText();
    r.writeProcedureClasses = m_settings.Qarv();
    for (int i = 0; i < 13; ++i) {
        if (chkERClass[static_cast<size_t>(i)]->isChecked())
            r.procedureClasses << QString::number(i);
    }
    if (e.deathTabVisible) {
        r.death = DeathRecordWrite::Replace;
        r.deathRecord.type = optDeathType[0]->isChecked() ? QStringLiteral("D") : QStringLiteral("N");
        r.deathRecord.expired = QDateTime(dtpDateExpired->date(), dtpTimeExpired->time());
        r.deathRecord.released = QDateTime(dtpDateReleased->date(), dtpTimeReleased->time());
        r.deathRecord.funeralParlor = txtFuneral->text();
    } else {
        const bool qarvNotDeath = m_settings.Qarv() && !optERClass[1]->isChecked() && !optERClass[5]->isChecked();
        const bool generalNotDeath = m_settings.site != SiteQZ && !optPatient[1]->isChecked();
        // Only a visit whose stored result was the death removes the patient's death record.
        if (m_settings.showDeathInfo && (qarvNotDeath || generalNotDeath) &&
            IsDeathLetter(m_loadedLetter, m_settings.site))
            r.death = DeathRecordWrite::Delete;
    }
    if (StoresTransferMoment(m_settings, e.erClassOption))
        r.transferred = QDateTime(dtpDateTransferred->date(), dtpTimeTransferred->time());
    for (size_t i = 0; i < 3; ++i)
        r.chiefComplaintIds[i] = txtChiefID[i]->text();
    r.briefHistory = txtBriefHistory->toPlainText();
    r.writePrecaution = m_settings.newPrecaution;
    const int precaution = FirstChecked(optPrecaution);
    r.precautionId = precaution >= 0 ? m_precautionIds.value(precaution) : QString();
    r.writeCondition = m_settings.showConditionDischarge;
    const int condition = FirstChecked(optCondition);
    if (condition >= 0)
        r.condition = condition;
    r.sendAdmissionRequest =
        SendsAdmissionRequest(m_settings, e.letter, e.dischargeMask, foundation::G().ServerDateTime.date());
    r.dietId = txtDietID->text();
    r.dietName = txtDietName->text();
    r.dietRemarks = txtDietRemarks->text();
    r.withdrawAdmissionRequest = e.letter != u"A";
    return r;
}

void frmUpdateERRecord::Stop(const GuardStop& stop)
{
    if (stop.dateCheck) {
        if (mskDcrDate->displayText().trimmed() == u"/  /") {
            ui::MsgBox(QStringLiteral("Invalid discharge date."), ui::vbInformation, kNotification);
            mskDcrDate->setText(QString());
            mskDcrDate->setFocus();
        } else {
            ValidateDischargeDate();
        }
        return;
    }
    ui::MsgBox(stop.message, stop.icon, kNotification);
    if (stop.tab >= 0)
        tabERRecord->setCurrentIndex(stop.tab);
    QWidget* focus = nullptr;
    switch (stop.focus) {
    case EntryField::ReasonOfReferral:
        focus = txtReasonofReferral;
        break;
    case EntryField::ReferredTo:
        focus = txtReferredTo;
        break;
    case EntryField::Findings:
        focus = txtFindings;
        break;
    case EntryField::ChiefComplaints:
        focus = txtChiefComplaints;
        break;
    case EntryField::None:
        break;
    }
    if (focus)
        focus->setFocus();
}

bool frmUpdateERRecord::CheckICDCodes(db::Connection& conn)
{
    for (size_t i = 0; i < 5; ++i) {
        QLineEdit* box = txtICDCode[i];
        const QString code = box->text().trimmed();
        if (code.isEmpty())
            continue;
        if (!IsValidICD(conn, code)) {
            ui::MsgBox(code + QStringLiteral(" is an invalid ICD. Please double-check the code."),
                       ui::vbInformation,
                       kNotification);
            for (int t = 0; t < tabERRecord->count(); ++t) {
                if (tabERRecord->widget(t)->isAncestorOf(box))
                    tabERRecord->setCurrentIndex(t);
            }
            box->setFocus();
            box->selectAll();
            return false;
        }
        // A code typed and left without a pick gets its description.
        if (txtICDCode[i + 5]->text().trimmed().isEmpty()) {
            QString description = GetICDDescription(conn, code);
            if (description.isEmpty())
                description = GetICDCaseRateDescription(conn, code);
            txtICDCode[i + 5]->setText(description);
        }
    }
    return true;
}

void frmUpdateERRecord::cmdSave_Click()
{
    try {
        const QString idNum = lblAdmissionNo->text().trimmed();
        const QString hospNum = lblHospitalNo->text().trimmed();
        db::Connection& conn = foundation::Db();
        // A guard whose look-up cannot be read refuses: the error box says why and nothing is saved.
        struct Unread
        {
        };
        const auto read = [](const std::function<bool()>& lookup) {
            try {
                return lookup();
            } catch (const std::exception& e) {
                foundation::ShowErrorBox(e);
                throw Unread{};
            }
        };
        ERRecordLookups lookups;
        lookups.pendingReturns = [&] { return read([&] { return HasPendingReturns(conn, idNum); }); };
        lookups.accountClosed = [&] { return read([&] { return foundation::Check_AccountClosed(idNum, false); }); };
        lookups.unpaidAssessments = [&] {
            return read([&] {
                return !conn.callProc(QStringLiteral("STATION..Check_UnpaidAssessments"), {idNum, QStringLiteral("ER")})
                            .IsEmpty();
            });
        };
        lookups.admissionRequestedToday = [&] {
            return read([&] {
                foundation::GetServerDate();
                return AdmissionRequestedToday(conn, hospNum, foundation::G().ServerDateTime.date());
            });
        };
        lookups.confirmNotForAdmission = [] {
            return ui::MsgBox(QStringLiteral("You tagged patient for discharge. Are you sure patient is not for admission?"),
                              ui::vbYesNo | ui::vbQuestion, kConfirmation) == ui::vbYes;
        };
        const ERRecordEntry entry = Entry();
        std::optional<GuardStop> stop;
        try {
            stop = CheckEntry(entry, m_settings, lookups);
        } catch (const Unread&) {
            return;
        }
        if (stop) {
            Stop(*stop);
            return;
        }
        if (!CheckICDCodes(conn))
            return;
        QString userId;
        for (;;) {
            userId = foundation::SignInForCommand(this);
            if (!userId.isEmpty())
                break;
            if (ui::MsgBox(QStringLiteral("Transaction was not saved. \r\nAre you sure you want to continue?"),
                           ui::vbYesNo | ui::vbQuestion, kConfirmation) != ui::vbYes)
                return;
        }
        if (!(m_settings.erNoDcrDateForAdm && entry.letter == u"A")) {
            const chart::PendingAnswer pending = PendingRequests(idNum);
            if (pending == chart::PendingAnswer::Unknown)
                return; // the error box has said why; an unread list is not "none"
            if (pending == chart::PendingAnswer::Some) {
                ui::MsgBox(QStringLiteral("Records indicate that this patient has pending requests. \r\n"
                                          "You can`t discharge this patient."),
                           ui::vbCritical, kNotification);
                return;
            }
        }
        if (entry.letter != u"A") {
            if (foundation::HasPendingERAdmitting(hospNum, idNum) &&
                ui::MsgBox(QStringLiteral("Patient has a pending admission request and will be revoked.\r\n\r\n"
                                          "Would you like to continue?"),
                           ui::vbYesNo | ui::vbQuestion, kConfirmation) != ui::vbYes)
                return;
            if (m_settings.dcrOrderValidateCF4) {
                components::CF4Form& cf4 = shell::CurrentUser().CorvantaClasses().clsCF4();
                cf4.IdNum = idNum;
                cf4.EmployeeCode = userId;
                if (!cf4.ValidateRequirements())
                    return;
            }
        }
        SaveERRecord(conn, RecordToSave(userId));
        ui::MsgBox(QStringLiteral("ER record successfully updated."), ui::vbExclamation, kNotification);
        registration::RefreshPatientWindows();
        accept();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

} // namespace discharge
