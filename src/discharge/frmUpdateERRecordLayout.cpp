/*
 * Builds the controls of the ER record window in code and then fits them to the settings.
 * BuildLayout creates the widgets, keeps pointers to the ones used later in members, lays them out
 * on four tab pages and hooks the window into the events of certain boxes. ApplyLayout asks
 * LayoutFor what m_settings calls for and changes captions, visibility, grid cells and colours on
 * those same widgets. BuildLayout therefore has to run first, since ApplyLayout uses the member
 * pointers without checking them.
 */
#include "discharge/frmUpdateERRecord.h"

#include "ui/DatePicker.h"
#include "ui/Named.h"
#include "ui/ScreenFit.h"
#include "ui/Twips.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

// The window's controls and their places, and the captions and options the settings show.
namespace discharge {

namespace {

// With AP in the format, hh counts on the 12-hour clock, so 13:05:09 shows as 01:05:09 PM.
const QString kTimeForm = QStringLiteral("hh:mm:ss AP");

// For widgets that have no text when made. Those with a caption known in advance call ui::named
// directly with a third argument.
template <typename T>
T* Named(QWidget* parent, const QString& name)
{
    return ui::named<T>(parent, name);
}

// Joins base name and index with an underscore: "optPatient" and 3 give "optPatient_3". The names
// written out by hand below, such as "optType_0", follow the same pattern and must keep to it.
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
// The call replaces the frame's whole style sheet, so the last call wins and any other rule set on
// the frame itself is lost. ApplyLayout relies on this to recolour two frames after BuildLayout
// has coloured them.
void SetCaptionColour(QGroupBox* frame, bool red)
{
    frame->setStyleSheet(red ? QStringLiteral("QGroupBox::title { color: #FF0000; }")
                             : QStringLiteral("QGroupBox::title { color: #0000C0; }"));
}

} // namespace

// Each control is created with its frame or page as parent, so Qt's parent tree owns it and the
// members are plain pointers that must not be deleted. A second call would build a second set of
// widgets and leave the members pointing at the new ones. The settings at the end must stay last,
// because findChildren sees only the boxes that exist by then.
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
    // Label 0 falls under "Birth Date" and label 1 under "Age", the captions placed in row 0 just
    // above.
    for (int i = 0; i < 2; ++i) {
        lblBirthDate[static_cast<size_t>(i)] = Named<QLabel>(fraBirth, Indexed("lblBirthDate", i));
        birthGrid->addWidget(lblBirthDate[static_cast<size_t>(i)], 1, i);
    }
    auto* fraSex = Named<QGroupBox>(this, QStringLiteral("fraSex"));
    fraSex->setTitle(QStringLiteral("Sex"));
    // A disabled frame disables its children too, so the user cannot change the sex, while code
    // can still check either button.
    fraSex->setEnabled(false);
    auto* sexBox = new QHBoxLayout(fraSex);
    optSex = {new QRadioButton(QStringLiteral("Male"), fraSex), new QRadioButton(QStringLiteral("Female"), fraSex)};
    for (int i = 0; i < 2; ++i) {
        // These two buttons were made with a plain new, so they get their object names here.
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
    // Created without a parent; the header takes it over in addLayout below, and the header in
    // turn is taken over by the top layout.
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdExit);
    buttons->addWidget(cmdPastConsultations);
    // The stretch takes the spare height and keeps the three buttons together at the top.
    buttons->addStretch();

    auto* header = new QHBoxLayout;
    // The numbers are stretch factors: spare width is shared 3:1:1:1 among the four frames. The
    // button column has none and keeps about its preferred width.
    header->addWidget(fraName, 3);
    header->addWidget(fraBirth, 1);
    header->addWidget(fraSex, 1);
    header->addWidget(fraHospital, 1);
    header->addLayout(buttons);

    // The order of the addTab calls below fixes the page indexes 0 to 3. ApplyLayout picks pages
    // by DeathTab and InfectionTab, so a page inserted or moved here means checking those
    // constants.
    tabERRecord = Named<QTabWidget>(this, QStringLiteral("tabERRecord"));

    // Tab 0.
    auto* admitting = new QWidget(tabERRecord);
    auto* admittingGrid = new QGridLayout(admitting);
    // Radio buttons with the same parent exclude one another in Qt. Giving each set of options its
    // own frame lets one choice be made per frame instead of one for the whole page.
    fraPatientType = Named<QGroupBox>(admitting, QStringLiteral("fraPatientType"));
    auto* patientBox = new QVBoxLayout(fraPatientType);
    for (int i = 0; i < 6; ++i) {
        // A reference to the array element, so that the assignment below stores the new button in
        // the member. With a plain pointer the member would stay unset. The caption is left empty
        // here, as ApplyLayout writes it.
        auto*& option = optPatient[static_cast<size_t>(i)];
        option = Named<QRadioButton>(fraPatientType, Indexed("optPatient", i));
        patientBox->addWidget(option);
    }
    fraERClassification = Named<QGroupBox>(admitting, QStringLiteral("fraERClassification"));
    auto* classGrid = new QGridLayout(fraERClassification);
    for (int i = 0; i < 14; ++i) {
        auto*& option = optERClass[static_cast<size_t>(i)];
        option = Named<QRadioButton>(fraERClassification, Indexed("optERClass", i));
        // Fills two columns of seven, top to bottom: option 9 goes to row 2, column 1. This is the
        // starting place, which ApplyLayout may change for single options.
        classGrid->addWidget(option, i % 7, i / 7);
    }
    fraERClass = Named<QGroupBox>(admitting, QStringLiteral("fraERClass"));
    fraERClass->setTitle(QStringLiteral("ER Procedure"));
    auto* procedureBox = new QVBoxLayout(fraERClass);
    // The position in this list is the index in chkERClass, so inserting or reordering a caption
    // would shift the meaning of the indexes used below.
    const char* procedures[] = {"Adm. and Dcr. at ER", "Stayed > 24 hrs.", "Expired", "HEMO", "CIPD", "CAPD", "APD",
                                "Reffered", "Sent Home", "ESRD", "Transfered", "Stayed < 24 hrs.", "OTHERS"};
    for (int i = 0; i < 13; ++i) {
        auto*& box = chkERClass[static_cast<size_t>(i)];
        box = ui::named<QCheckBox>(fraERClass, Indexed("chkERClass", i), QString::fromLatin1(procedures[i]));
        // Leaves HEMO, CIPD, CAPD, APD and OTHERS in view. The other eight boxes are still
        // created, so every element of chkERClass points to a box; hidden ones take no room in the
        // layout. Being check boxes, several can be ticked at once.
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
    // Spans three columns so that the search button lines up with the fourth column, which holds
    // the time picker in the row below.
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
    // Old or New is display only for the user, by the same means as the sex frame.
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
    // Each 9 demands a digit, and the space after the semicolon is the character shown for an
    // empty place. The slashes belong to the text, so a box with nothing typed reads as "//" and a
    // test with isEmpty() does not find it blank. The mask checks for digits, not for a real
    // calendar date.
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

    // Builds a frame of five rows, each with a code box, a search button and a name box, and
    // writes the pointers into the caller's arrays. Codes take indexes 0 to 4 and names 5 to 9, so
    // the name for code i is at i + 5: row 2 holds code 2, button 2 and name 7. A null label
    // leaves column 0 empty; otherwise the row number is added to it, as in "Service ID1".
    auto codeFrame = [](QWidget* parent, const QString& frameName, const QString& caption, const char* boxName,
                        const char* buttonName, const char* label, std::array<QLineEdit*, 10>& boxes,
                        std::array<QToolButton*, 5>& searchButtons) {
        auto* frame = ui::named<QGroupBox>(parent, frameName);
        frame->setTitle(caption);
        auto* grid = new QGridLayout(frame);
        for (int i = 0; i < 5; ++i) {
            boxes[static_cast<size_t>(i)] = ui::named<QLineEdit>(frame, Indexed(boxName, i));
            boxes[static_cast<size_t>(i + 5)] = ui::named<QLineEdit>(frame, Indexed(boxName, i + 5));
            // The name is filled in by code only; being disabled as well as read-only, it also
            // takes no focus.
            boxes[static_cast<size_t>(i + 5)]->setReadOnly(true);
            boxes[static_cast<size_t>(i + 5)]->setEnabled(false);
            // A code is short: its name beside it has the room, and shows from its start.
            QLineEdit* code = boxes[static_cast<size_t>(i)];
            // Room for ten digits in the box's current font.
            code->setMaximumWidth(code->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
            QLineEdit* name = boxes[static_cast<size_t>(i + 5)];
            // Setting a text leaves the cursor at its end, which would scroll a long name to its
            // tail. Moving the cursor does not change the text, so the handler does not trigger
            // itself. The box is also the context object, so the connection ends with it and the
            // captured pointer stays valid.
            QObject::connect(name, &QLineEdit::textChanged, name, [name] { name->setCursorPosition(0); });
            searchButtons[static_cast<size_t>(i)] = ui::named<QToolButton>(frame, Indexed(buttonName, i));
            searchButtons[static_cast<size_t>(i)]->setText(QStringLiteral("..."));
            if (label)
                grid->addWidget(new QLabel(QString::fromLatin1(label) + QString::number(i + 1), frame), i, 0);
            grid->addWidget(boxes[static_cast<size_t>(i)], i, 1);
            grid->addWidget(searchButtons[static_cast<size_t>(i)], i, 2);
            grid->addWidget(boxes[static_cast<size_t>(i + 5)], i, 3);
        }
        // Spare width goes to the name column.
        grid->setColumnStretch(3, 1);
        return frame;
    };
    auto* frame2 = codeFrame(admitting, QStringLiteral("Frame2"), QStringLiteral("Services"), "txtService", "cmdService",
                             "Service ID", txtService, cmdService);
    auto* frame12 = codeFrame(admitting, QStringLiteral("Frame12"), QStringLiteral("Doctors"), "txtDoctor", "cmdSearch",
                              "Doctor ID", txtDoctor, cmdSearch);
    // The doctor codes cannot be typed while disabled, unlike the service and ICD codes; their
    // search buttons stay enabled. The name boxes at 5 to 9 were already disabled by codeFrame.
    for (int i = 0; i < 5; ++i)
        txtDoctor[static_cast<size_t>(i)]->setEnabled(false);

    admittingGrid->addWidget(fraPatientType, 0, 0, 2, 1);
    admittingGrid->addWidget(fraERClassification, 0, 1, 2, 1);
    admittingGrid->addWidget(fraERClass, 0, 2, 2, 1);
    admittingGrid->addWidget(fraCondition, 2, 0, 1, 2);
    admittingGrid->addWidget(fraReason, 3, 0, 1, 2);
    admittingGrid->addWidget(fraReferredTo, 4, 0, 1, 2);
    // Spans rows 2 to 4, beside the condition, reason and referral frames stacked on the left.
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
    // Row 0 holds the free text, so complaint i sits in row i + 1 and is numbered the same: index
    // 0 is in row 1 as "1.".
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
    // Read-only but left enabled, so the name can still be selected and copied.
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
    // Two rows high, to match Remarks and Patient Diet on the left.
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
    // The empty row 1 takes the spare height and keeps both frames at the top of the page.
    deathGrid->setRowStretch(1, 1);
    tabERRecord->addTab(deathPage, QStringLiteral("Death Info"));

    // Tab 3.
    auto* infectionPage = new QWidget(tabERRecord);
    auto* infectionBox = new QVBoxLayout(infectionPage);
    lblPrecautionInfo = ui::named<QLabel>(infectionPage, QStringLiteral("lblPrecautionInfo"),
                                          QStringLiteral("Please select one precaution control below."));
    infectionBox->addWidget(lblPrecautionInfo);
    // The page itself is the parent, which makes the ten options one exclusive set. "Precaution 1"
    // to "Precaution 10" are starting captions; ApplyLayout calls FillPrecautionOptions when the
    // tab is to be shown.
    for (int i = 0; i < 10; ++i) {
        auto*& option = optPrecaution[static_cast<size_t>(i)];
        option = ui::named<QRadioButton>(infectionPage, Indexed("optPrecaution", i),
                                         QStringLiteral("Precaution ") + QString::number(i + 1));
        // Makes Qt paint the option's background from its palette, so a background colour set
        // there becomes visible.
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
    // Style sheets reach down to child widgets, so the "Type of Patient" box inside frame1 turns
    // blue with it. fraDiagnosis and fraChief are blue only until ApplyLayout decides their
    // colour.
    for (QGroupBox* blue : {fraName, fraBirth, fraSex, fraHospital, frame1, frame2, frame12, fraHistory, fraChief,
                            fraRemarks, frame4, frame3, fraDiagnosis, fraMedications, frame7})
        SetCaptionColour(blue, false);
    // Disabling the frame also blocks the boxes, button and pickers in it. Enabling the frame
    // again brings them back together, since none of them is disabled on its own.
    fraReason->setEnabled(false);
    fraReferredTo->setEnabled(false);
    cmdPastConsultations->setVisible(false);
    cmdPastConsultations->setEnabled(false);

    // Typed characters are not upper-cased in any box of the window but the referral box.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        box->setProperty("noUpperCase", true);
    // Stops at 5 to mark the code boxes and pass over the names in the upper half of each array.
    for (auto* boxes : {&txtService, &txtDoctor, &txtICDCode}) {
        for (int i = 0; i < 5; ++i)
            (*boxes)[static_cast<size_t>(i)]->setProperty("enterHandled", true);
    }
    for (QLineEdit* box : txtChiefID) {
        box->setProperty("enterHandled", true);
        // The window's eventFilter now sees this box's events before the box does.
        box->installEventFilter(this);
    }
    txtDietID->setProperty("enterHandled", true);
    txtDietID->installEventFilter(this);
    // This box and the discharge date below are watched as well, but do not carry the enterHandled
    // mark.
    txtReferredTo->installEventFilter(this);
    mskDcrDate->installEventFilter(this);
    for (auto* boxes : {&txtService, &txtDoctor, &txtICDCode}) {
        for (int i = 0; i < 5; ++i)
            (*boxes)[static_cast<size_t>(i)]->installEventFilter(this);
    }
}

// Uses m_settings and m_hospNum as they stand at the call, so both have to be set before it, and a
// later change shows only after another call.
void frmUpdateERRecord::ApplyLayout()
{
    const ERRecordLayout l = LayoutFor(m_settings);
    fraPatientType->setTitle(l.patientFrameCaption);
    fraERClassification->setTitle(l.erClassFrameCaption);
    fraReferredTo->setTitle(l.referredToFrameCaption);
    fraPatientType->setVisible(l.patientFrameVisible);
    fraERClass->setVisible(l.procedureFrameVisible);
    // The loop runs over the buttons, so l.patient needs an entry for each of the six; the same
    // holds for l.erClass and its fourteen.
    for (size_t i = 0; i < optPatient.size(); ++i) {
        optPatient[i]->setText(l.patient[i].caption);
        optPatient[i]->setVisible(l.patient[i].visible);
    }
    // The cast is unchecked and holds because BuildLayout gives this frame a QGridLayout. Another
    // kind of layout there would need a change here.
    auto* classGrid = static_cast<QGridLayout*>(fraERClassification->layout());
    for (size_t i = 0; i < optERClass.size(); ++i) {
        const OptionLook& look = l.erClass[i];
        optERClass[i]->setText(look.caption);
        optERClass[i]->setVisible(look.visible);
        // A negative row or column means the option stays where it is. Visible options need cells
        // of their own: one moved to row 2, column 1 would lie over option 9 if that one is shown
        // and has not been moved.
        if (look.row >= 0 && look.column >= 0) {
            // Takes the option out of the layout only. It remains a child of the frame and keeps
            // its checked state.
            classGrid->removeWidget(optERClass[i]);
            classGrid->addWidget(optERClass[i], look.row, look.column);
        }
        // The width is given in twips and Qt wants pixels. Zero or less sets nothing and leaves
        // the size to the layout.
        if (look.width > 0)
            optERClass[i]->setFixedWidth(look.width / ui::TwipsPerPixel);
    }
    // A red caption marks an entry the settings require; otherwise the caption goes back to blue.
    SetCaptionColour(fraDiagnosis, m_settings.requireDiagnosis);
    SetCaptionColour(fraChief, m_settings.requireComplaints);
    // Hiding a tab keeps its index, so InfectionTab below still points to the right page.
    tabERRecord->setTabVisible(DeathTab, false);
    cmdSearchReferral->setVisible(l.searchReferralVisible);
    tabERRecord->setTabVisible(InfectionTab, l.precautionTabVisible);
    if (l.precautionTabVisible)
        FillPrecautionOptions();
    ShowTitle();
    txtDietRemarks->setReadOnly(l.dietRemarksLocked);
    fraCondition->setVisible(l.conditionVisible);
    // The past consultations of the patient are offered whenever the window has a patient.
    cmdPastConsultations->setVisible(true);
    // The button is always visible after this call, but can be pressed only when there is a
    // hospital number.
    cmdPastConsultations->setEnabled(!m_hospNum.isEmpty());
    // BuildLayout set noUpperCase on this box along with the other line edits; the mark is taken
    // off when referrals are not searched for.
    if (!m_settings.searchReferred)
        txtReferredTo->setProperty("noUpperCase", false);
}

} // namespace discharge
