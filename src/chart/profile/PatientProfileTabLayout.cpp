// The pages of the patient profile and where their controls stand.
#include "chart/profile/PatientProfileTab.h"

#include "chart/profile/QZControls.h"
#include "ui/Named.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextDocument>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace chart {

namespace {

// The page's QPlainTextEdit members are created here, so they all start read-only and take typing
// only after setReadOnly(false) is called on them. The parent passed in is where a box begins, not
// always where it ends: adding it to a frame's layout later makes it that frame's child.
QPlainTextEdit* NewText(QWidget* parent, const QString& name)
{
    auto* box = ui::named<QPlainTextEdit>(parent, name);
    box->setReadOnly(true);
    // One line at the least: the box takes the height its page leaves and scrolls itself.
    box->setMinimumHeight(box->fontMetrics().lineSpacing() + 2 * box->frameWidth() +
                          2 * static_cast<int>(box->document()->documentMargin()) + 2);
    return box;
}

// Single-line counterpart of NewText, used for the vital signs and the last-admission boxes, which
// start read-only too. Line edits that arrive through ProfileChartControls do not pass through
// here and keep the state the chart gave them.
QLineEdit* NewLine(QWidget* parent, const QString& name)
{
    auto* box = ui::named<QLineEdit>(parent, name);
    box->setReadOnly(true);
    return box;
}

// Because the layout belongs to the new frame, addWidget makes `inside` a child of that frame,
// whatever parent it was created with. From then on it is hidden, disabled and destroyed together
// with the frame, so hiding fraFeedingHistory also takes txtFeeding off the page.
QGroupBox* NewGroup(QWidget* parent, const QString& name, const QString& caption, QWidget* inside)
{
    auto* frame = ui::named<QGroupBox>(parent, name, caption);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(inside);
    return frame;
}

// A checkbox array laid out in `columns` columns inside a frame's layout.
template <std::size_t N>
void NewChecks(std::array<QCheckBox*, N>& boxes, QGroupBox* frame, const QString& name,
               const std::array<const char*, N>& captions, int columns, QGridLayout* grid)
{
    // Boxes and captions share N, so a caption table of another length does not compile. The grid
    // fills row by row: with 4 columns, box 9 stands in row 9 / 4 = 2, column 9 % 4 = 1. `columns`
    // must be above zero.
    for (std::size_t i = 0; i < N; ++i) {
        // The array index becomes part of the object name, as in chkAllergy_9. Reordering a
        // caption table therefore changes which caption a given name and index stand for.
        boxes[i] = ui::named<QCheckBox>(frame, QStringLiteral("%1_%2").arg(name).arg(i), QString::fromLatin1(captions[i]));
        grid->addWidget(boxes[i], static_cast<int>(i) / columns, static_cast<int>(i) % columns);
    }
}

// The findings of a region, `columns` to a row.
std::vector<QCheckBox*> FindingChecks(
    QWidget* parent, const QString& name, std::initializer_list<const char*> captions, QGridLayout* layout, int columns)
{
    // Captions keep their list order in the returned vector, so index, object name suffix and grid
    // cell all follow from the position in the list. With 3 columns, the fifth finding has index 4
    // and stands in row 1, column 1.
    std::vector<QCheckBox*> boxes;
    int i = 0;
    for (const char* caption : captions) {
        auto* box =
            ui::named<QCheckBox>(parent, QStringLiteral("%1_%2").arg(name).arg(i), QString::fromLatin1(caption));
        layout->addWidget(box, i / columns, i % columns);
        ++i;
        boxes.push_back(box);
    }
    return boxes;
}

} // namespace

// Creates the controls that most pointers of the class refer to. Those single pointers have no
// initial value in the class, so nothing may read them before this has run. The tab widget must
// already hold five pages, and the five shared history and allergy frames must already have
// layouts, since neither is checked here.
void PatientProfileTab::BuildPages()
{
    QWidget* admitting = c.tabPatientProfile->widget(0);
    // Page 0 must arrive with a QVBoxLayout. With any other layout the cast gives null, and the
    // addLayout call for the seafarer row further down would go through that null pointer.
    auto* admittingLayout = qobject_cast<QVBoxLayout*>(admitting->layout());

    c.fraAllergies->setTitle(QStringLiteral("Allergies:"));
    auto* allergyGrid = new QGridLayout;
    // The index of a box in chkAllergy is also its index in kAllergyCaptions and in the code table
    // behind AllergyCode and AllergyBox, so the three must keep the same order.
    NewChecks(chkAllergy, c.fraAllergies, QStringLiteral("chkAllergy"), kAllergyCaptions, 4, allergyGrid);
    txtAllergyOthers = NewText(c.fraAllergies, QStringLiteral("txtAllergyOthers"));
    c.fraAllergies->layout()->addItem(allergyGrid);
    c.fraAllergies->layout()->addWidget(txtAllergyOthers);

    c.fraPastMedical->setTitle(QStringLiteral("Past Medical History:"));
    auto* pastGrid = new QGridLayout;
    // Eighteen boxes in 4 columns make four full rows and a fifth with two. The position matters
    // beyond the layout: HistoryBox and IndexCode count boxes from 1, so chkPH[0] corresponds to
    // the number 1.
    NewChecks(chkPH, c.fraPastMedical, QStringLiteral("chkPH"), kPastHistoryCaptions, 4, pastGrid);
    txtPastHistory = NewText(c.fraPastMedical, QStringLiteral("txtPastHistory"));
    c.fraPastMedical->layout()->addItem(pastGrid);
    c.fraPastMedical->layout()->addWidget(txtPastHistory);

    c.fraFamHistory->setTitle(QStringLiteral("Family History:"));
    auto* familyGrid = new QGridLayout;
    NewChecks(chkFH, c.fraFamHistory, QStringLiteral("chkFH"), kFamilyHistoryCaptions, 4, familyGrid);
    txtFMOthers = NewText(c.fraFamHistory, QStringLiteral("txtFMOthers"));
    c.fraFamHistory->layout()->addItem(familyGrid);
    c.fraFamHistory->layout()->addWidget(txtFMOthers);

    c.fraPersonalSocial->setTitle(QString());
    // A QLabel without a buddy shows the ampersand as it is, while a group box title would take it
    // as a shortcut marker and not draw it.
    c.fraPersonalSocial->layout()->addWidget(new QLabel(QStringLiteral("Personal & Social History"), c.fraPersonalSocial));
    auto* socialGrid = new QGridLayout;
    NewChecks(chkPSH, c.fraPersonalSocial, QStringLiteral("chkPSH"), kSocialHistoryCaptions, 3, socialGrid);
    txtPSH = NewText(c.fraPersonalSocial, QStringLiteral("txtPSH"));
    c.fraPersonalSocial->layout()->addItem(socialGrid);
    c.fraPersonalSocial->layout()->addWidget(txtPSH);

    c.fraHistory->setTitle(QString());
    c.fraHistory->layout()->addWidget(
        new QLabel(QStringLiteral("History of Present Illness/Obstetric History"), c.fraHistory));
    txtBriefHistory = NewText(c.fraHistory, QStringLiteral("txtBriefHistory"));
    c.fraHistory->layout()->addWidget(txtBriefHistory);

    QZPastMedicalHistory_ = new QZPastMedicalHistory(admitting);
    QZFamilyMedicalHistory_ = new QZFamilyMedicalHistory(admitting);
    QZPersonalSocialHistory_ = new QZPersonalSocialHistory(admitting);
    auto* seafarerRow = new QHBoxLayout;
    // The list type is spelled out because the three controls are of different classes, and a bare
    // brace list of their pointers would have no common type to deduce.
    for (QWidget* w : std::initializer_list<QWidget*>{QZPastMedicalHistory_, QZFamilyMedicalHistory_,
                                                      QZPersonalSocialHistory_}) {
        // An explicit hide keeps the control hidden when its page is shown, and a hidden widget
        // takes no room in the row. Page 0 therefore opens with only the standard frames until
        // show() is called on these controls.
        w->hide();
        seafarerRow->addWidget(w);
    }
    admittingLayout->addLayout(seafarerRow);

    // Physical examination
    QWidget* exam = c.tabPatientProfile->widget(1);
    // Pages 1 to 4 get their layout here, unlike page 0, so they must come without one: Qt refuses
    // a second layout on the same widget.
    auto* examGrid = new QGridLayout(exam);
    examGrid->setContentsMargins(4, 4, 4, 4);
    struct Region
    {
        // Points at the class member itself, so the loop below both creates the box and stores it
        // in the member through the same table row.
        QPlainTextEdit** box;
        const char* name;
        const char* label;
    };
    // The first five entries must stay in the order of the if chain in the loop. Each pass
    // compares the new box with members already assigned; moving Thorax ahead of Skin would make
    // the chain read txtSkin before it has a value.
    const Region regions[] = {{&txtSkin, "txtSkin", "Skin"},
                              {&txtHeadNeck, "txtHeadNeck", "Head/ Neck"},
                              {&txtThorax, "txtThorax", "Thorax"},
                              {&txtAbdomen, "txtAbdomen", "Abdomen"},
                              {&txtExtremeties, "txtExtremeties", "Extre- meties"},
                              {&txtLympNodes, "txtLympNodes", "Lymp Nodes"},
                              {&txtGenitalia, "txtGenitalia", "Genitalia"},
                              {&txtRectal, "txtRectal", "Rectal"},
                              {&txtNeurological, "txtNeurological", "Neuro Exam"},
                              {&txtOtherPE, "txtOtherPE", "Other Physical Examination Data"}};
    // The regions with findings to tick in the left column, the others in the right one.
    int row = 0;
    // Each side of the page counts its own rows. Skin to Extremeties take rows 0 to 4 on the left,
    // and Lymp Nodes to Other Physical Examination Data take rows 0 to 4 on the right.
    int plainRow = 0;
    for (const Region& r : regions) {
        *r.box = NewText(exam, QString::fromLatin1(r.name));
        auto* label = new QLabel(QString::fromLatin1(r.label), exam);
        auto* checks = new QGridLayout;
        // Pointer comparison picks the findings of the region, which works because *r.box was
        // stored in the member just above. A region that matches no branch leaves `checks` without
        // boxes.
        if (*r.box == txtSkin)
            chkSkin = FindingChecks(
                exam, QStringLiteral("chkSkin"), {"warm", "moist", "no pallor", "no jaundice"}, checks, 4);
        else if (*r.box == txtHeadNeck)
            chkHeadNeck = FindingChecks(
                exam,
                QStringLiteral("chkHeadNeck"),
                {"anicteric sclera", "pink palpebral conjunctive", "no TPC", "no CLAD", "no nasal discharge"},
                checks,
                3);
        else if (*r.box == txtThorax)
            chkThorax = FindingChecks(exam,
                                      QStringLiteral("chkThorax"),
                                      {"symmetrical chest expansion",
                                       "no retractions",
                                       "normal rate regular rhythm",
                                       "a dynamic precordium",
                                       "clear breath sounds",
                                       "(-) murmur"},
                                      checks,
                                      2);
        else if (*r.box == txtAbdomen)
            chkAbdomen = FindingChecks(
                exam,
                QStringLiteral("chkAbdomen"),
                {"flabby", "soft", "normo active bowel sound", "(+) direct tenderness at the lumbar aread"},
                checks,
                2);
        else if (*r.box == txtExtremeties)
            chkExtremities = FindingChecks(exam,
                                           QStringLiteral("chkExtremities"),
                                           {"full and equal pulses", "no edema", "no gross deformities"},
                                           checks,
                                           3);
        // No findings means the region belongs to the right-hand side. The unused grid was never
        // given a parent or added to a layout, so it has to be deleted by hand.
        if (checks->isEmpty()) {
            delete checks;
            label->setWordWrap(true);
            examGrid->addWidget(label, plainRow, 4);
            examGrid->addWidget(*r.box, plainRow, 5);
            ++plainRow;
            continue;
        }
        examGrid->addWidget(label, row, 0);
        examGrid->addWidget(*r.box, row, 1);
        // Gives the stretch to one column past the last used, which keeps the ticks together at
        // the left. For Skin, with columns 0 to 3 in use, the empty column 4 takes up the spare
        // width.
        checks->setColumnStretch(checks->columnCount(), 1);
        examGrid->addLayout(checks, row, 2);
        ++row;
    }
    // The grid has six columns: label, box and ticks on the left, a gap of at least 8 pixels, then
    // label and box on the right. Only the two box columns grow with the window.
    examGrid->setColumnStretch(1, 1);
    examGrid->setColumnStretch(5, 1);
    examGrid->setColumnMinimumWidth(3, 8);
    // The rows that span the page must start below the longer side. Both sides now end at 5, so
    // the vital signs go to row 5 and the seafarer examination to row 6; a region added on either
    // side moves them down.
    row = std::max(row, plainRow);
    auto* vitals = new QHBoxLayout;
    vitals->addWidget(new QLabel(QStringLiteral("Vital Signs"), exam));
    struct Vital
    {
        // Works as in Region: the address of the member lets the loop fill txtHeight to txtRR. The
        // table order is the order of the boxes from left to right.
        QLineEdit** box;
        const char* name;
        const char* label;
    };
    const Vital vitalBoxes[] = {{&txtHeight, "txtHeight", "Height (cm.)"}, {&txtWeight, "txtWeight", "Weight (kg.)"},
                                {&txtBP, "txtBP", "BP"},                   {&txtTemp, "txtTemp", "Temp"},
                                {&txtPR, "txtPR", "PR (/min.)"},           {&txtRR, "txtRR", "RR (/min.)"}};
    for (const Vital& v : vitalBoxes) {
        *v.box = NewLine(exam, QString::fromLatin1(v.name));
        vitals->addWidget(new QLabel(QString::fromLatin1(v.label), exam));
        vitals->addWidget(*v.box);
    }
    vitals->addStretch(1);
    examGrid->addLayout(vitals, row++, 0, 1, 6);
    QZPhysicalExam_ = new QZPhysicalExam(exam);
    // Hidden at first like the seafarer controls of page 0, so its row stays collapsed under the
    // vital signs. It is a separate control and does not replace the region boxes by itself.
    QZPhysicalExam_->hide();
    examGrid->addWidget(QZPhysicalExam_, row, 0, 1, 6);

    // Course in the ward
    QWidget* course = c.tabPatientProfile->widget(2);
    txtCourseWard = NewText(course, QStringLiteral("txtCourseWard"));
    auto* courseLayout = new QVBoxLayout(course);
    // The box was created on the page, and NewGroup moves it into the frame. Only the frame is
    // then placed in the page's layout.
    courseLayout->addWidget(NewGroup(course, QStringLiteral("fraCourseWard"), QString(), txtCourseWard));

    // Previous admissions
    QWidget* previous = c.tabPatientProfile->widget(3);
    lvwPrevAdmissionList = ui::named<QTreeWidget>(previous, QStringLiteral("lvwPrevAdmissionList"));
    lvwPrevAdmissionList->setRootIsDecorated(false);
    // Rows added to the list must give their texts in this column order, since a tree item is
    // filled by column number.
    lvwPrevAdmissionList->setHeaderLabels({QStringLiteral("AdmissionDate"), QStringLiteral("Family History"),
                                           QStringLiteral("Past History"), QStringLiteral("Personal & Social History"),
                                           QStringLiteral("Final Diagnosis")});
    txtLastAdmission = NewLine(previous, QStringLiteral("txtLastAdmission"));
    txtLastDischarge = NewLine(previous, QStringLiteral("txtLastDischarge"));
    txtLastFinalDiagnosis = NewLine(previous, QStringLiteral("txtLastFinalDiagnosis"));
    auto* previousLayout = new QVBoxLayout(previous);
    // The stretch of 1 gives the list all the spare height; the last-admission boxes and the final
    // diagnosis keep their own height.
    previousLayout->addWidget(
        NewGroup(previous, QStringLiteral("fraPreviousAdm"), QStringLiteral("List Of Previous Admission"),
                 lvwPrevAdmissionList),
        1);
    auto* last = new QHBoxLayout;
    last->addWidget(txtLastAdmission);
    last->addWidget(txtLastDischarge);
    previousLayout->addLayout(last);
    previousLayout->addWidget(
        NewGroup(previous, QStringLiteral("fraLastFinalDiagnosis"), QStringLiteral("Previous Final Diagnosis"),
                 txtLastFinalDiagnosis));

    // Other info
    QWidget* other = c.tabPatientProfile->widget(4);
    txtGrowthDevHistory = NewText(other, QStringLiteral("txtGrowthDevHistory"));
    txtImmunizationStatus = NewText(other, QStringLiteral("txtImmunizationStatus"));
    txtFeeding = NewText(other, QStringLiteral("txtFeeding"));
    txtCurrentMedications = NewText(other, QStringLiteral("txtCurrentMedications"));
    fraGrowthDev = NewGroup(other, QStringLiteral("fraGrowthDev"), QStringLiteral("Growth and Development History"),
                            txtGrowthDevHistory);
    fraImmunization =
        NewGroup(other, QStringLiteral("fraImmunization"), QStringLiteral("Immunization Status"), txtImmunizationStatus);
    fraFeedingHistory = NewGroup(other, QStringLiteral("fraFeedingHistory"), QStringLiteral("Feeding History"), txtFeeding);
    fraCurrentMedications = NewGroup(other, QStringLiteral("fraCurrentMedications"),
                                     QStringLiteral("Current Medications"), txtCurrentMedications);
    // Both frames still get their cells in row 1 and take no room while hidden. Their texts have a
    // source only in the seafarer column of kProfileArguments; the standard column has none for
    // Feeding and CurrentMedication.
    fraFeedingHistory->hide();
    fraCurrentMedications->hide();
    auto* otherLayout = new QGridLayout(other);
    otherLayout->addWidget(fraGrowthDev, 0, 0);
    otherLayout->addWidget(fraImmunization, 0, 1);
    otherLayout->addWidget(fraFeedingHistory, 1, 0);
    otherLayout->addWidget(fraCurrentMedications, 1, 1);
}

// Takes over the chart's tab widget and its two buttons. Adding them to this widget's layouts
// makes them its children, so they are destroyed with it and the chart's pointers to them must not
// be used after that.
void PatientProfileTab::BuildButtons()
{
    c.cmdUpdate->setText(QStringLiteral("&Edit"));
    c.cmdUpdate->show();
    c.cmdSaveprofile->show();
    cmdProfileRefresh = ui::named<QPushButton>(this, QStringLiteral("cmdProfileRefresh"), QStringLiteral("Refresh"));
    cmdPhysicalExam =
        ui::named<QPushButton>(this, QStringLiteral("cmdPhysicalExam"), QStringLiteral("Print Physical Examination"));
    cmdViewSummary = ui::named<QPushButton>(this, QStringLiteral("cmdViewSummary"),
                                            QStringLiteral("Print Clinical Summary (Current Admission)"));
    // The buttons in a row under the pages, which keep the chart's width.
    auto* buttons = new QHBoxLayout;
    // The list order is the order in the row. The three own buttons must exist before this loop,
    // as their pointers are uninitialised until the calls above.
    for (QPushButton* b : {c.cmdUpdate, c.cmdSaveprofile, cmdProfileRefresh, cmdPhysicalExam, cmdViewSummary})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Only the pages have a stretch factor, so extra height goes to them and the button row stays
    // at its natural height.
    layout->addWidget(c.tabPatientProfile, 1);
    layout->addLayout(buttons);
}

} // namespace chart
