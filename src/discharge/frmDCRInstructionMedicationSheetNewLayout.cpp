/*
 * Creates the controls of the discharge sheet and arranges them as the pages of tabDcr. The
 * SheetVariant decides the shape: the Live sheet gets a date picker, a diet box and a medication
 * grid, while Base and Site get a free-text follow-up box and a medications text, which Site puts
 * on a page of its own. Controls that a sheet lacks keep their nullptr, so code using them must
 * test the pointer or the variant. PlanOptions carries the same choice over to the home care plan
 * page. The three exit buttons are connected here, each passing its index to lblExit_Click.
 */
#include "discharge/frmDCRInstructionMedicationSheetNew.h"

#include "discharge/DischargeMedications.h"
#include "discharge/HomeCarePlanPage.h"
#include "ui/ButtonPicture.h"
#include "ui/EnterKeys.h"
#include "ui/FlexGrid.h"
#include "ui/Named.h"

#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

// The sheet's pages and their controls: the patient list, the sheet, the home care plan and, on
// the site's sheet, the medications.
namespace discharge {

namespace {

// A header box: read-only, and passed by when the nurse tabs through the entries.
QLineEdit* ReadOnlyBox(QWidget* parent, const char* name)
{
    auto* box = ui::named<QLineEdit>(parent, QLatin1String(name));
    box->setReadOnly(true);
    // ClickFocus takes the box out of the Tab order but still lets the nurse click into it, for
    // instance to select and copy the text.
    box->setFocusPolicy(Qt::ClickFocus);
    return box;
}

// Turns the sheet variant into the options of the home care plan page. Live keeps the defaults of
// HomeCarePlanPageOptions. Both earlier sheets switch on draftCloses and reportBeforeClose, and
// the two doctor options are true for Base and false for Site.
HomeCarePlanPageOptions PlanOptions(SheetVariant variant)
{
    HomeCarePlanPageOptions options;
    if (variant != SheetVariant::Live) {
        options.draftCloses = true;
        options.reportBeforeClose = true;
        options.unfilteredDoctorList = variant == SheetVariant::Base;
        options.doctorFromPlan = variant == SheetVariant::Base;
    }
    return options;
}

} // namespace

// Needs m_variant set beforehand and may run only once per window, because a widget accepts a
// single top-level layout. The control pointers declared without a default hold nothing usable
// until this has run, so anything that touches them, including further signal connections, has to
// come after it.
void frmDCRInstructionMedicationSheetNew::BuildLayout()
{
    const SheetVariant variant = m_variant;
    const bool live = variant == SheetVariant::Live;
    const bool site = variant == SheetVariant::Site;

    auto* outer = new QVBoxLayout(this);
    auto* banner = new QHBoxLayout;
    // A label without a buddy shows a single "&" as it stands; the tab and button captions further
    // down need "&&" for the same result.
    lblInfo = ui::named<QLabel>(
        this, QStringLiteral("lblInfo"), QStringLiteral("Discharge Instructions & Medications Sheet / Home Care Plan"));
    QFont bold = lblInfo->font();
    bold.setBold(true);
    lblInfo->setFont(bold);
    imgPatient = ui::named<QLabel>(this, QStringLiteral("imgPatient"));
    lblPatient = ui::named<QLabel>(this, QStringLiteral("lblPatient"));
    lblPatient->setFont(bold);
    imgLegend_1 = ui::named<QPushButton>(this, QStringLiteral("imgLegend_1"), QStringLiteral("X"));
    imgLegend_1->setToolTip(QStringLiteral("Close"));
    // Without focus the X is skipped by Tab, and clicking it leaves the cursor in the field being
    // typed in.
    imgLegend_1->setFocusPolicy(Qt::NoFocus);
    banner->addWidget(lblInfo);
    banner->addStretch();
    banner->addWidget(imgPatient);
    banner->addWidget(lblPatient);
    banner->addWidget(imgLegend_1);
    outer->addLayout(banner);

    tabDcr = ui::named<QTabWidget>(this, QStringLiteral("tabDcr"));
    outer->addWidget(tabDcr);

    // Page 0: the patients due for discharge instructions.
    auto* listPage = new QWidget;
    auto* listLayout = new QVBoxLayout(listPage);
    mshFlexDcrList = ui::named<ui::FlexGrid>(listPage, QStringLiteral("mshFlexDcrList"));
    mshFlexDcrList->SetSelectionMode(ui::FlexGrid::flexSelectionByRow);
    listLayout->addWidget(mshFlexDcrList);
    auto* legend = new QHBoxLayout;
    lblLegend_0 = ui::named<QLabel>(listPage, QStringLiteral("lblLegend_0"), QStringLiteral("LEGEND:"));
    // A label does not paint its palette's Window colour by itself, so setAutoFillBackground is
    // what makes the square visible. The palette is changed as a copy and has to be set back on
    // the label.
    auto swatch = [listPage](const char* name, const QColor& colour) {
        auto* shape = ui::named<QLabel>(listPage, QLatin1String(name));
        shape->setFixedSize(16, 16);
        shape->setAutoFillBackground(true);
        QPalette p = shape->palette();
        p.setColor(QPalette::Window, colour);
        shape->setPalette(p);
        return shape;
    };
    auto legendLabel = [listPage](const char* name, const QString& caption, const QColor& colour) {
        auto* label = ui::named<QLabel>(listPage, QLatin1String(name), caption);
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, colour);
        label->setPalette(p);
        return label;
    };
    Shape1 = swatch("Shape1", kForDischarge);
    Label1_2 = legendLabel("Label1_2", QStringLiteral("For Discharge"), kForDischarge);
    Shape2 = swatch("Shape2", kDischarged);
    Label1_1 = legendLabel("Label1_1", QStringLiteral("Discharged Patient(s)"), kDischarged);
    cmdRefreshList = ui::named<QPushButton>(listPage, QStringLiteral("cmdRefreshList"), QStringLiteral("Refresh List"));
    legend->addWidget(lblLegend_0);
    legend->addWidget(Shape1);
    legend->addWidget(Label1_2);
    legend->addSpacing(16);
    legend->addWidget(Shape2);
    legend->addWidget(Label1_1);
    legend->addStretch();
    legend->addWidget(cmdRefreshList);
    listLayout->addLayout(legend);
    // The order of the addTab calls fixes the page numbers that tabDcr_Click receives: 0 the list,
    // 1 the sheet, 2 the home care plan, 3 the site's medications. A page inserted in between
    // would shift the ones behind it. Each page starts without a parent and belongs to tabDcr from
    // its addTab call on.
    tabDcr->addTab(listPage, QStringLiteral("List of Patients for Discharge or Discharged Today"));

    // Page 1: the sheet.
    auto* sheetPage = new QWidget;
    auto* sheetLayout = new QVBoxLayout(sheetPage);
    Frame2 = ui::named<QGroupBox>(sheetPage, QStringLiteral("Frame2"), QStringLiteral("Patient Information"));
    auto* header = new QGridLayout(Frame2);
    // The diagnosis can run over several lines, so it is not a ReadOnlyBox and gets the same two
    // settings by hand. The height limit keeps it from taking room from the entries below.
    txtFinalDiagnosis = ui::named<QPlainTextEdit>(Frame2, QStringLiteral("txtFinalDiagnosis"));
    txtFinalDiagnosis->setReadOnly(true);
    txtFinalDiagnosis->setFocusPolicy(Qt::ClickFocus);
    txtFinalDiagnosis->setMaximumHeight(48);
    txtDoctors = ReadOnlyBox(Frame2, "txtDoctors");
    txtCS = ReadOnlyBox(Frame2, "txtCS");
    txtAge = ReadOnlyBox(Frame2, "txtAge");
    txtSex = ReadOnlyBox(Frame2, "txtSex");
    txtIDnum = ReadOnlyBox(Frame2, "txtIDnum");
    txtADMDate = ReadOnlyBox(Frame2, "txtADMDate");
    txtADMTime = ReadOnlyBox(Frame2, "txtADMTime");
    txtDcrDate = ReadOnlyBox(Frame2, "txtDcrDate");
    txtDcrTime = ReadOnlyBox(Frame2, "txtDcrTime");
    // Puts a caption in the given column and its box in the next one, so a row holds up to three
    // pairs, starting at columns 0, 2 and 4. For example put(1, 2, ...) sets "Civil Status" in
    // column 2 and txtCS in column 3.
    auto put = [header](int row, int col, const QString& caption, QWidget* box) {
        header->addWidget(new QLabel(caption), row, col);
        header->addWidget(box, row, col + 1);
    };
    header->addWidget(new QLabel(QStringLiteral("Final Diagnosis")), 0, 0);
    // Spans columns 1 to 5, the full width left beside its caption when a row carries three pairs.
    header->addWidget(txtFinalDiagnosis, 0, 1, 1, 5);
    put(1, 0, QStringLiteral("Attending Physician(s)"), txtDoctors);
    put(1, 2, QStringLiteral("Civil Status"), txtCS);
    put(1, 4, QStringLiteral("Admission No."), txtIDnum);
    put(2, 0, QStringLiteral("Age"), txtAge);
    put(2, 2, QStringLiteral("Sex"), txtSex);
    put(3, 0, QStringLiteral("Admission Date"), txtADMDate);
    put(3, 2, QStringLiteral("Admission Time"), txtADMTime);
    put(4, 0, QStringLiteral("Discharge Date"), txtDcrDate);
    put(4, 2, QStringLiteral("Discharge Time"), txtDcrTime);
    sheetLayout->addWidget(Frame2);

    auto* followUp = new QGridLayout;
    txtCheckUp = ui::named<QLineEdit>(sheetPage, QStringLiteral("txtCheckUp"));
    // A dynamic property, which the line edit itself does not act on. Whatever honours it looks it
    // up by this exact name, so a misspelling compiles and simply has no effect.
    txtCheckUp->setProperty("noUpperCase", true);
    followUp->addWidget(
        new QLabel(live ? QStringLiteral("Follow-up/Check-up with") : QStringLiteral("Follow-up/Check-up With")), 0, 0);
    followUp->addWidget(txtCheckUp, 0, 1);
    // The Live row fills columns 0 to 4: caption, doctor, search button, "On/In" and the date
    // picker, with the diet box below spanning columns 1 to 4. The other sheets have no search
    // button, so their "On/In" moves up to column 2.
    if (live) {
        txtCheckUp->setProperty("enterHandled", true);
        cmdSearchDoctor = ui::named<QPushButton>(sheetPage, QStringLiteral("cmdSearchDoctor"), QStringLiteral("..."));
        cmdSearchDoctor->setToolTip(QStringLiteral("Show All Doctors"));
        ui::SkipOnEnter(cmdSearchDoctor); // Enter in the box goes on to the follow-up date
        followUp->addWidget(cmdSearchDoctor, 0, 2);
        dtpFollowUp = ui::named<QDateTimeEdit>(sheetPage, QStringLiteral("dtpFollowUp"));
        // In this format MM is the month and mm the minutes, and AP switches to the 12-hour clock:
        // 14:05 is shown as 02:05 PM.
        dtpFollowUp->setDisplayFormat(QStringLiteral("MM/dd/yyyy hh:mm AP"));
        dtpFollowUp->setCalendarPopup(true);
        followUp->addWidget(new QLabel(QStringLiteral("On/In")), 0, 3);
        followUp->addWidget(dtpFollowUp, 0, 4);
        txtDiet = ui::named<QLineEdit>(sheetPage, QStringLiteral("txtDiet"));
        txtDiet->setProperty("noUpperCase", true);
        followUp->addWidget(new QLabel(QStringLiteral("Diet:")), 1, 0);
        followUp->addWidget(txtDiet, 1, 1, 1, 4);
    } else {
        txtCheckInOn = ui::named<QLineEdit>(sheetPage, QStringLiteral("txtCheckInOn"));
        txtCheckInOn->setProperty("noUpperCase", true);
        followUp->addWidget(new QLabel(QStringLiteral("On/In")), 0, 2);
        followUp->addWidget(txtCheckInOn, 0, 3);
    }
    sheetLayout->addLayout(followUp);

    auto* instructionsFrame =
        ui::named<QGroupBox>(sheetPage, QStringLiteral("fraDCRInstructions"), QStringLiteral("Discharge Instructions"));
    auto* instructionsLayout = new QVBoxLayout(instructionsFrame);
    txtDCRInstructions = ui::named<QTextEdit>(instructionsFrame, QStringLiteral("txtDCRInstructions"));
    // On the site sheet, pasted or dropped text loses its formatting; the other two variants
    // accept it. The setting governs what the user puts in, not what the program sets.
    txtDCRInstructions->setAcceptRichText(!site);
    instructionsLayout->addWidget(txtDCRInstructions);
    // The instructions frame was created on sheetPage; addTab moves it into SSTab2 on the Live
    // sheet, while the other sheets place it straight into the page. Either way it is stretched to
    // take the spare height.
    if (live) {
        SSTab2 = ui::named<QTabWidget>(sheetPage, QStringLiteral("SSTab2"));
        SSTab2->addTab(instructionsFrame, QStringLiteral("SPECIAL INSTRUCTIONS"));
        grdMedications = new DischargeMedicationGrid;
        grdMedications->setObjectName(QStringLiteral("grdMedications"));
        SSTab2->addTab(grdMedications, QStringLiteral("DISCHARGE MEDICATIONS"));
        sheetLayout->addWidget(SSTab2, 1);
    } else {
        sheetLayout->addWidget(instructionsFrame, 1);
    }

    // Stays null except on the site sheet. The page is filled here but added to tabDcr only at the
    // end, so that it comes after the home care plan.
    QWidget* medicationsPage = nullptr;
    if (variant == SheetVariant::Base) {
        auto* frame = ui::named<QGroupBox>(
            sheetPage, QStringLiteral("fraDCRMedications"), QStringLiteral("Discharge Medications"));
        auto* frameLayout = new QVBoxLayout(frame);
        txtDCRMedications = ui::named<QTextEdit>(frame, QStringLiteral("txtDCRMedications"));
        frameLayout->addWidget(txtDCRMedications);
        sheetLayout->addWidget(frame, 1);
    } else if (site) {
        medicationsPage = new QWidget;
        auto* pageLayout = new QVBoxLayout(medicationsPage);
        auto* frame9 =
            ui::named<QGroupBox>(medicationsPage, QStringLiteral("Frame9"), QStringLiteral("Discharge Medications"));
        auto* frame9Layout = new QVBoxLayout(frame9);
        txtDCRMedications = ui::named<QTextEdit>(frame9, QStringLiteral("txtDCRMedications"));
        txtDCRMedications->setAcceptRichText(false);
        frame9Layout->addWidget(txtDCRMedications);
        auto* frame10 =
            ui::named<QGroupBox>(medicationsPage, QStringLiteral("Frame10"), QStringLiteral("Patient Information"));
        auto* frame10Layout = new QGridLayout(frame10);
        const char* const captions[] = {"Final Diagnosis",
                                        "Attending Physician(s)",
                                        "Civil Status",
                                        "Age",
                                        "Sex",
                                        "Admission No.",
                                        "Discharge Time",
                                        "Admission Date",
                                        "Admission Time",
                                        "Discharge Date"};
        // Ten boxes in two columns of caption and box. Index i gives the name Text(i + 2), the row
        // i / 2 and the caption column 0 or 2. For i = 5 that is "Admission No." with Text7, in
        // row 2, caption in column 2 and box in column 3. The captions must stay in step with the
        // index.
        for (int i = 0; i < 10; ++i) {
            // The temporary byte array behind constData() lives until the end of the whole
            // statement, so the pointer stays valid during the call; it must not be kept beyond
            // it.
            Text[static_cast<size_t>(i)] =
                ReadOnlyBox(frame10, QStringLiteral("Text%1").arg(i + 2).toLatin1().constData());
            frame10Layout->addWidget(new QLabel(QLatin1String(captions[i])), i / 2, (i % 2) * 2);
            frame10Layout->addWidget(Text[static_cast<size_t>(i)], i / 2, (i % 2) * 2 + 1);
        }
        pageLayout->addWidget(frame10);
        pageLayout->addWidget(frame9, 1);
        auto* buttons = new QHBoxLayout;
        cmdSaveMedication =
            ui::named<QPushButton>(medicationsPage, QStringLiteral("cmdSaveMedication"), QStringLiteral("Save"));
        cmdClose = ui::named<QPushButton>(medicationsPage, QStringLiteral("cmdClose"), QStringLiteral("Close"));
        buttons->addStretch();
        buttons->addWidget(cmdSaveMedication);
        buttons->addWidget(cmdClose);
        pageLayout->addLayout(buttons);
    }

    auto* exits = new QHBoxLayout;
    exits->addStretch();
    // The order is that of the indexes lblExit_Click receives: 0 leaves, 1 saves and prints, 2
    // saves a draft.
    const QString captions[] = {site ? QStringLiteral("Exit") : QStringLiteral("Close"),
                                QStringLiteral("Save && Print"),
                                QStringLiteral("Save as Draft")};
    for (int i = 0; i < 3; ++i) {
        lblExit[static_cast<size_t>(i)] =
            ui::named<QPushButton>(sheetPage, QStringLiteral("lblExit_%1").arg(i), captions[i]);
        exits->addWidget(lblExit[static_cast<size_t>(i)]);
        // The index is captured by value; a reference to the loop variable would be dangling by
        // the time a button is clicked.
        connect(lblExit[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { lblExit_Click(i); });
    }
    // Each button with its picture box; the mouse over "Close" or "Save & Print" lights its own.
    const int pictureOf[] = {0, 1, 4};
    for (int i = 0; i < 3; ++i) {
        imgOption[static_cast<size_t>(i)] = new ui::ButtonPicture(*exits, lblExit[static_cast<size_t>(i)],
                                                              QStringLiteral("imgOption_%1").arg(pictureOf[i]), i < 2);
    }
    sheetLayout->addLayout(exits);
    tabDcr->addTab(sheetPage,
                   site ? QStringLiteral("Discharge Instructions")
                        : QStringLiteral("Discharge Instructions && Medications Sheet Entry")); // "&&": one "&" shown

    // Page 2: the home care plan; page 3 of the site sheet: its medications.
    HomeCarePlan = new HomeCarePlanPage(nullptr, PlanOptions(variant));
    tabDcr->addTab(HomeCarePlan, QStringLiteral("Home Care Plan"));
    // For Live and Base the pointer is still null and tabDcr ends with page 2.
    if (medicationsPage)
        tabDcr->addTab(medicationsPage, QStringLiteral("Medications Sheet Entry"));
}

} // namespace discharge
