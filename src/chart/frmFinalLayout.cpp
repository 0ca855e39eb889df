// The controls of the chart and where they stand.
#include "chart/frmFinal.h"
#include "shell/CommandAvailability.h"
#include "ui/DatePicker.h"
#include "ui/FlexGrid.h"
#include "ui/Named.h"
#include "ui/ScreenFit.h"
#include "ui/TextWidth.h"
#include "ui/WrappingButton.h"

#include <QDateEdit>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace chart {

namespace {

// How a box of the chart takes its width.
enum class Width
{
    GivesWay, // as wide as its text where there is room, narrower where there is not
    Whole,    // never narrower than its text: the boxes a nurse reads to know whose chart it is
};

// A read-only box of the chart that asks for the width of the text it shows.
class ChartBox : public QLineEdit
{
public:
    // The policy is fixed at construction. The box itself is an ordinary line edit, and only its
    // two size hints differ from the base class.
    ChartBox(Width width, QWidget* parent)
        : QLineEdit(parent)
        , m_width(width)
    {
        // A layout keeps the size hints it has already asked for, so the box must announce each
        // change of text. Without this call a name loaded after the chart opens would stay in the
        // width measured for the single space. Setting the same text again emits no signal and
        // costs no new layout.
        connect(this, &QLineEdit::textChanged, this, [this] { updateGeometry(); });
    }

    // The preferred width follows the text under either policy, while the height stays the one the
    // line edit works out for itself.
    QSize sizeHint() const override { return {WidthFor(text()), QLineEdit::sizeHint().height()}; }

    // This is where the two policies part. A Whole box gives its text width as the minimum, so the
    // row cannot squeeze it; a GivesWay box leaves its text out of the sum and can shrink as far
    // as the four-character floor.
    QSize minimumSizeHint() const override
    {
        return {WidthFor(m_width == Width::Whole ? text() : QString()), QLineEdit::minimumSizeHint().height()};
    }

private:
    // The box's width showing `shown` whole, and at the least a code of four characters.
    int WidthFor(const QString& shown) const
    {
        // Taking the larger of the two keeps a blank or very short box usable: a box showing "12"
        // is still as wide as one showing "0000", while a long name takes its own width.
        return std::max(ui::BoxWidthFor(*this, shown), ui::BoxWidthFor(*this, QStringLiteral("0000")));
    }

    Width m_width;
};

// A button of a few dots, as narrow as they are.
void NarrowButton(QPushButton* button)
{
    // Measured once, from the caption and font the button has at this moment, plus 16 pixels for
    // its edges. The caption must therefore be set before the call, and a later change of caption
    // or font does not change the width.
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(button->text()) + 16);
}

// Callers receive a plain QLineEdit pointer, so the width policy has to be chosen here. Leaving it
// out gives a box that may be cut short when its row is crowded.
QLineEdit* NewBox(QWidget* parent, const QString& name, Width width = Width::GivesWay)
{
    auto* box = ui::named<ChartBox>(parent, name, width);
    // Read-only stops typing but not setText, so code can go on filling the box.
    box->setReadOnly(true);
    // A chart that has just opened shows a single space in its boxes.
    box->setText(QStringLiteral(" "));
    return box;
}

// The frame comes with an empty vertical layout that it owns. Whoever fills the frame adds widgets
// through frame->layout() and must not install a second layout on it.
QGroupBox* NewFrame(QWidget* parent, const QString& name, const QString& caption)
{
    auto* frame = ui::named<QGroupBox>(parent, name, caption);
    (new QVBoxLayout(frame))->setContentsMargins(4, 2, 4, 4);
    return frame;
}

} // namespace

// The page is made a child of tabSSTab1, so that widget must exist before the first call. The page
// does not become a tab here: the caller stores it in tabPages, and the addTab loop of BuildLayout
// puts it in the strip.
QWidget* frmFinal::PlainPage(int tab)
{
    // The number in the object name is the tab's index, so tab 5 becomes "tabPage_5".
    auto* page = ui::named<QWidget>(tabSSTab1, QStringLiteral("tabPage_%1").arg(tab));
    // Passing the page to the constructor installs the layout on it and gives the page ownership,
    // which is why the pointer need not be kept.
    new QVBoxLayout(page);
    return page;
}

// Builds the whole form in one pass: header, progress strip, action buttons and tab pages first,
// then the outer layouts that place them, then the timers. The order matters, because parents are
// created before their children and the pages are collected in tabPages before they are added as
// tabs. It is meant to run once per form, since a second run would overwrite every stored pointer
// with a new widget.
void frmFinal::BuildLayout()
{
    // Header
    fraDashBoard = ui::named<QFrame>(this, QStringLiteral("fraDashBoard"));
    fraDashBoard->setFrameShape(QFrame::StyledPanel);
    // All labels are created before any caption is set, so the table below can address them by
    // index in any order.
    for (int i = 0; i < static_cast<int>(lblFinal.size()); ++i)
        lblFinal[i] = ui::named<QLabel>(fraDashBoard, QStringLiteral("lblFinal_%1").arg(i));
    // Each caption carries its label's index, so entries can be reordered freely, but an index
    // must stay within lblFinal. The rows further down choose labels by these same numbers.
    const std::pair<int, const char*> captions[] = {
        {0, "Hospital #"}, {1, "Adm/Visit #"}, {2, "Patient"},     {3, "Civil Status"}, {4, "Birth Date"},
        {5, "Age"},        {6, "Room"},        {7, "Diagnosis"},   {8, "Impression"},   {9, "Sex"},
        {10, "Account"},   {11, "Admitted"},   {12, "Time"},       {13, "Discharged"},  {14, "Ht.           "},
        {15, "Wt."},       {16, "Doctors"},    {17, "Blood Type"}, {18, "Diet"},        {19, "Dr. Code"},
        {20, "Problem"},   {21, "Service: "}};
    for (const auto& [index, text] : captions)
        lblFinal[index]->setText(QString::fromLatin1(text));
    // Boxes marked Whole keep their full text at any window width; those without the mark are the
    // ones that shrink first when a row runs short.
    txtPno = NewBox(fraDashBoard, QStringLiteral("txtPno"), Width::Whole);
    txtID = NewBox(fraDashBoard, QStringLiteral("txtID"), Width::Whole);
    txtPatient = NewBox(fraDashBoard, QStringLiteral("txtPatient"), Width::Whole);
    txtSex = NewBox(fraDashBoard, QStringLiteral("txtSex"), Width::Whole);
    txtStatus = NewBox(fraDashBoard, QStringLiteral("txtStatus"));
    txtDob = NewBox(fraDashBoard, QStringLiteral("txtDob"), Width::Whole);
    txtAge = NewBox(fraDashBoard, QStringLiteral("txtAge"), Width::Whole);
    txtRoom = NewBox(fraDashBoard, QStringLiteral("txtRoom"), Width::Whole);
    txtDiagnosis = NewBox(fraDashBoard, QStringLiteral("txtDiagnosis"));
    txtImpression = NewBox(fraDashBoard, QStringLiteral("txtImpression"));
    txtHt = NewBox(fraDashBoard, QStringLiteral("txtHt"));
    txtWt = NewBox(fraDashBoard, QStringLiteral("txtWt"));
    txtAccount = NewBox(fraDashBoard, QStringLiteral("txtAccount"), Width::Whole);
    txtDateAdmitted = NewBox(fraDashBoard, QStringLiteral("txtDateAdmitted"));
    txtTimeAdmitted = NewBox(fraDashBoard, QStringLiteral("txtTimeAdmitted"));
    txtDateDischarged = NewBox(fraDashBoard, QStringLiteral("txtDateDischarged"));
    txtDrCode = NewBox(fraDashBoard, QStringLiteral("txtDrCode"));
    txtDoctor1 = NewBox(fraDashBoard, QStringLiteral("txtDoctor1"));
    txtDoctor2 = NewBox(fraDashBoard, QStringLiteral("txtDoctor2"));
    txtDoctor3 = NewBox(fraDashBoard, QStringLiteral("txtDoctor3"));
    txtBloodType = NewBox(fraDashBoard, QStringLiteral("txtBloodType"));
    txtAdiet = NewBox(fraDashBoard, QStringLiteral("txtAdiet"));
    txtProblem = NewBox(fraDashBoard, QStringLiteral("txtProblem"));
    Label12 = ui::named<QLabel>(fraDashBoard, QStringLiteral("Label12"));
    Label20 = ui::named<QLabel>(fraDashBoard, QStringLiteral("Label20"));
    // The first label is the caption and the second holds the value. The second starts with a
    // single space, like the read-only boxes.
    lblPhilhealth = {ui::named<QLabel>(fraDashBoard, QStringLiteral("lblPhilhealth_0"), QStringLiteral("PhilHealth")),
                     ui::named<QLabel>(fraDashBoard, QStringLiteral("lblPhilhealth_1"), QStringLiteral(" "))};
    Shape2 = ui::named<QFrame>(fraDashBoard, QStringLiteral("Shape2"));
    Shape2->setFrameShape(QFrame::Box);
    // A fixed size keeps the small box from being stretched by the row it stands in.
    Shape2->setFixedSize(18, 12);
    Label2 = {ui::named<QLabel>(fraDashBoard, QStringLiteral("Label2_0")),
              ui::named<QLabel>(fraDashBoard, QStringLiteral("Label2_1"), QStringLiteral("Patient Problem"))};
    fraChiefComplaints = ui::named<QGroupBox>(fraDashBoard, QStringLiteral("fraChiefComplaints"),
                                              QStringLiteral("Chief Complaints"));
    txtChief = NewBox(fraChiefComplaints, QStringLiteral("txtChief"));
    // The complaint line across, the three codes under it, one to a row.
    auto* chiefLayout = new QGridLayout(fraChiefComplaints);
    chiefLayout->setContentsMargins(4, 2, 4, 2);
    chiefLayout->setVerticalSpacing(2);
    // The complaint spans all four columns used by the code rows below: number, code, search
    // button and description.
    chiefLayout->addWidget(txtChief, 0, 0, 1, 4);
    // The grid row is i + 1 because row 0 holds the complaint. For i = 0 this gives the number
    // "1." in row 1, and for i = 2 the number "3." in row 3.
    for (int i = 0; i < 3; ++i) {
        txtChiefID[i] = NewBox(fraChiefComplaints, QStringLiteral("txtChiefID_%1").arg(i), Width::Whole);
        lblChiefID[i] = ui::named<QLabel>(fraChiefComplaints, QStringLiteral("lblChiefID_%1").arg(i));
        cmdChiefIDSearch[i] =
            ui::named<QPushButton>(fraChiefComplaints, QStringLiteral("cmdChiefIDSearch_%1").arg(i), QStringLiteral("..."));
        // Called after the button has its dots, since the width is measured from the caption.
        NarrowButton(cmdChiefIDSearch[i]);
        chiefLayout->addWidget(new QLabel(QStringLiteral("%1.").arg(i + 1), fraChiefComplaints), i + 1, 0);
        chiefLayout->addWidget(txtChiefID[i], i + 1, 1);
        chiefLayout->addWidget(cmdChiefIDSearch[i], i + 1, 2);
        chiefLayout->addWidget(lblChiefID[i], i + 1, 3);
    }
    // Spare width goes to the description column, so the number, code and search button stay close
    // together on the left.
    chiefLayout->setColumnStretch(3, 1);

    // Four rows across the chart's width, so that the pages keep the height of a short screen.
    // Each row takes the width of its own boxes: the boxes of the patient's identity show their
    // text whole, the others give way where a row is short of room.
    auto* rows = new QVBoxLayout;
    rows->setSpacing(2);
    // Each call appends a new line under the previous ones and returns it for filling, so the
    // order of the calls is the order of the rows on screen. The lambda holds a copy of the
    // pointer, and the lines belong to rows.
    auto row = [rows] {
        auto* line = new QHBoxLayout;
        line->setSpacing(4);
        rows->addLayout(line);
        return line;
    };
    // A caption and its box. A box with a stretch takes a share of the room its row has over; one
    // without keeps the width of its text.
    auto put = [](QHBoxLayout* line, QWidget* label, QWidget* box, int stretch = 0) {
        // A null label means that the box follows the one before it without a caption, as the
        // second and third doctor do.
        if (label)
            line->addWidget(label);
        line->addWidget(box, stretch);
    };
    // The same variable is pointed at each new row in turn, so every put call fills the row most
    // recently started.
    QHBoxLayout* line = row();
    put(line, lblFinal[0], txtPno);
    put(line, lblFinal[1], txtID);
    // The patient's name has the one stretch in this row, so it receives the spare width while the
    // other identity boxes stay at the width of their text.
    put(line, lblFinal[2], txtPatient, 1);
    put(line, lblFinal[9], txtSex);
    put(line, lblFinal[3], txtStatus);
    put(line, lblFinal[4], txtDob);
    put(line, lblFinal[5], txtAge);
    line = row();
    put(line, lblFinal[6], txtRoom);
    put(line, lblFinal[17], txtBloodType);
    // Diagnosis and impression share the room at 3 to 2: where their size limits allow it, 500
    // pixels between them become 300 and 200.
    put(line, lblFinal[7], txtDiagnosis, 3);
    put(line, lblFinal[8], txtImpression, 2);
    put(line, lblFinal[18], txtAdiet);
    put(line, lblFinal[14], txtHt);
    line->addWidget(Label12);
    line = row();
    put(line, lblFinal[10], txtAccount, 1);
    put(line, lblFinal[11], txtDateAdmitted);
    put(line, lblFinal[12], txtTimeAdmitted);
    put(line, lblFinal[13], txtDateDischarged);
    put(line, lblFinal[19], txtDrCode);
    put(line, lblFinal[15], txtWt);
    // The value here is a label and not a box, which put accepts because it takes any widget.
    put(line, lblPhilhealth[0], lblPhilhealth[1]);
    line = row();
    // The three doctors and the patient problem further along have equal stretches, so a long name
    // in one does not claim the spare room from the others.
    put(line, lblFinal[16], txtDoctor1, 1);
    put(line, nullptr, txtDoctor2, 1);
    put(line, nullptr, txtDoctor3, 1);
    line->addWidget(Label20);
    line->addWidget(Shape2);
    line->addWidget(Label2[0]);
    put(line, Label2[1], txtProblem, 1);
    line->addWidget(lblFinal[21]);
    auto* header = new QHBoxLayout(fraDashBoard);
    header->setContentsMargins(4, 2, 4, 2);
    header->setSpacing(4);
    // The rows take the extra width of the header, and the chief complaints frame on the right
    // keeps its own.
    header->addLayout(rows, 1);
    header->addWidget(fraChiefComplaints);
    // Label 21 has a place in the fourth row but takes no room while hidden. Label 20 was given no
    // place in any row, so it must stay hidden or it would be drawn over the other controls; the
    // visible caption of the problem box is Label2[1].
    for (auto* label : {lblFinal[20], lblFinal[21]})
        label->hide();
    lblFinal[20]->setBuddy(txtProblem);

    // Progress of the request-status load.
    pctMeter = ui::named<QFrame>(this, QStringLiteral("pctMeter"));
    lblMeter = ui::named<QLabel>(pctMeter, QStringLiteral("lblMeter"), QStringLiteral("Loading requests..."));
    ProgressBarMeter = ui::named<QProgressBar>(pctMeter, QStringLiteral("ProgressBarMeter"));
    auto* meterLayout = new QHBoxLayout(pctMeter);
    meterLayout->setContentsMargins(0, 0, 0, 0);
    meterLayout->addWidget(lblMeter);
    meterLayout->addWidget(ProgressBarMeter, 1);
    // While hidden, the strip takes no height in the outer layout, so the tabs move down when it
    // is shown and back up when it is hidden again.
    pctMeter->hide();

    // Action buttons
    const char* actions[kActionButtons] = {"Height and Weight",
                                           "&Pharmacy",
                                           "&Central Supply",
                                           "Change &Diet",
                                           "Precautions",
                                           "Post Charges",
                                           "Send Discharge Order",
                                           "CASH Assessment Entry",
                                           "Notification for Hemodialysis",
                                           "Cytology && Surg. Pathology Exam",
                                           "Assessment for Clinical Dept",
                                           "Reprint Laboratory Requests",
                                           "Phihealth CF4 Entries"};
    auto* buttons = ui::named<QWidget>(this, QStringLiteral("fraActions"));
    auto* buttonLayout = new QVBoxLayout(buttons);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    // A caption's position in the table is the button's index and also the number in its object
    // name. Inserting a caption in the middle would shift the buttons picked by number below. The
    // doubled ampersand in one caption shows as a single one instead of marking a shortcut key.
    for (int i = 0; i < kActionButtons; ++i) {
        cmdNextPatient[i] = ui::named<QPushButton>(buttons, QStringLiteral("cmdNextPatient_%1").arg(i),
                                                   QString::fromLatin1(actions[i]));
        cmdNextPatient[i]->setAutoFillBackground(true);
        buttonLayout->addWidget(cmdNextPatient[i]);
    }
    // By position these are Precautions, Notification for Hemodialysis, Cytology, Reprint
    // Laboratory Requests and the CF4 entries. They keep their places in the column, so showing
    // one later needs no change of layout.
    for (int i : {4, 8, 9, 11, 12})
        cmdNextPatient[i]->hide();
    // Height and Weight and Send Discharge Order stay visible but cannot be pressed until other
    // code enables them.
    for (int i : {0, 6})
        cmdNextPatient[i]->setEnabled(false);
    // The stretch takes up the spare height, which pushes the buttons added after it to the bottom
    // of the column.
    buttonLayout->addStretch(1);
    cmdExit = ui::named<QPushButton>(buttons, QStringLiteral("cmdExit"), QStringLiteral("&Back to Patient List"));
    // Its long caption breaks into lines: the column keeps the width of its other buttons and the
    // request lists beside it the width their names need.
    cmdDischargeMedication =
        ui::named<ui::WrappingButton>(buttons,
                                      QStringLiteral("cmdDischargeMedication"),
                                      QStringLiteral("Discharge Instructions and Medications Sheet/Home Care Plan"));
    cmdDischargeMedication->hide();
    buttonLayout->addWidget(cmdExit);
    buttonLayout->addWidget(cmdDischargeMedication);

    // Tabs
    tabSSTab1 = ui::named<QTabWidget>(this, QStringLiteral("tabSSTab1"));
    // The captions are matched to tabPages by position, so this order must agree with the tab
    // constants used as indexes below.
    const char* tabs[TabCount] = {"&Send Requests",   "Nurses Activity Request", "&View  Results",
                                  "Vita&L Signs",     "&Nurses Notes",           "Patient Pro&File",
                                  "&Clinical Summary", "Schedule Operation"};

    // Send requests: the lists side by side, the order grid on their right, the buttons below.
    auto* send = ui::named<QWidget>(tabSSTab1, QStringLiteral("tabPage_0"));
    fraCommonExams =
        ui::named<QGroupBox>(send, QStringLiteral("fraCommonExams"), QStringLiteral("Common Diagnostic Exams"));
    lstListLaboratory = ui::named<QListWidget>(fraCommonExams, QStringLiteral("lstListLaboratory"));
    lstListXray = ui::named<QListWidget>(fraCommonExams, QStringLiteral("lstListXray"));
    lstListUltra = ui::named<QListWidget>(fraCommonExams, QStringLiteral("lstListUltra"));
    lstListOthers = ui::named<QListWidget>(fraCommonExams, QStringLiteral("lstListOthers"));
    cmdLabMore = ui::named<QPushButton>(fraCommonExams, QStringLiteral("cmdLabMore"),
                                        QStringLiteral("Search Laboratory Exams"));
    cmdXrayMore = ui::named<QPushButton>(fraCommonExams, QStringLiteral("cmdXrayMore"), QStringLiteral("Search Xray Exams"));
    cmdUltraMore = ui::named<QPushButton>(fraCommonExams, QStringLiteral("cmdUltraMore"),
                                          QStringLiteral("Search Ultrasound Exams"));
    mshflexOrders = ui::named<ui::FlexGrid>(fraCommonExams, QStringLiteral("mshflexOrders"));
    // This grid is a child of the page and not of the exams frame, because it stands below the
    // frame. It takes no room until it is shown.
    mshflexProfileList = ui::named<ui::FlexGrid>(send, QStringLiteral("mshflexProfileList"));
    mshflexProfileList->hide();
    cmdSave = ui::named<QPushButton>(fraCommonExams, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdDelete = ui::named<QPushButton>(fraCommonExams, QStringLiteral("cmdDelete"), QStringLiteral("&Delete"));
    auto* lblOthers = ui::named<QLabel>(fraCommonExams, QStringLiteral("lblOtherDepartments"),
                                        QStringLiteral("Other Departments"));
    auto* lblLabel16 = ui::named<QLabel>(fraCommonExams, QStringLiteral("lblLabel16"),
                                         QStringLiteral("Orders:            Examination's Name"));
    QFont fixed(QStringLiteral("Courier New"));
    // If Courier New is not installed, the hint asks for another fixed-width font, so characters
    // in these three lists keep equal widths.
    fixed.setStyleHint(QFont::Monospace);
    for (QListWidget* list : {lstListLaboratory, lstListXray, lstListUltra})
        list->setFont(fixed);
    auto* common = new QGridLayout(fraCommonExams);
    common->addWidget(new QLabel(QStringLiteral("Laboratory"), fraCommonExams), 0, 0);
    common->addWidget(new QLabel(QStringLiteral("X-ray"), fraCommonExams), 0, 1);
    common->addWidget(new QLabel(QStringLiteral("Ultrasound"), fraCommonExams), 0, 2);
    common->addWidget(lblOthers, 0, 3);
    // The heading and the order grid below it span columns 4 to 6, the last two of which also hold
    // the Save and Delete buttons.
    common->addWidget(lblLabel16, 0, 4, 1, 3);
    common->addWidget(lstListLaboratory, 1, 0);
    common->addWidget(lstListXray, 1, 1);
    common->addWidget(lstListUltra, 1, 2);
    common->addWidget(lstListOthers, 1, 3);
    common->addWidget(mshflexOrders, 1, 4, 1, 3);
    common->addWidget(cmdLabMore, 2, 0);
    common->addWidget(cmdXrayMore, 2, 1);
    common->addWidget(cmdUltraMore, 2, 2);
    // Column 4 is left empty in this row, and since it does the stretching, Save and Delete stand
    // at the right end under the order grid.
    common->addWidget(cmdSave, 2, 5);
    common->addWidget(cmdDelete, 2, 6);
    // The other departments' list is a quarter wider than an exam list.
    for (int c : {0, 1, 2})
        common->setColumnStretch(c, 4);
    common->setColumnStretch(3, 5);
    // The stretches add up to 4 + 4 + 4 + 5 + 16 = 33. With 1320 pixels to share, each exam list
    // would get 160, the other departments 200 and column 4 640. Columns 5 and 6 have no stretch
    // and keep the width of their buttons.
    common->setColumnStretch(4, 16);
    // Extra height goes to the lists and the order grid; the headings and buttons keep theirs.
    common->setRowStretch(1, 1);
    auto* sendLayout = new QVBoxLayout(send);
    sendLayout->addWidget(fraCommonExams);
    sendLayout->addWidget(mshflexProfileList);
    tabPages[SendRequests] = send;

    // Request status: the request-status tab goes in this frame.
    auto* status = ui::named<QWidget>(tabSSTab1, QStringLiteral("tabPage_1"));
    fraRequestStatus = ui::named<QWidget>(status, QStringLiteral("fraRequestStatus"));
    new QVBoxLayout(fraRequestStatus);
    // Cleared here because the margin loop near the end reaches only the layout of each page
    // itself, not the layouts nested inside it.
    fraRequestStatus->layout()->setContentsMargins(0, 0, 0, 0);
    auto* statusLayout = new QVBoxLayout(status);
    statusLayout->addWidget(fraRequestStatus);
    tabPages[RequestStatus] = status;

    // Results
    tabPages[ViewResults] = ui::named<QWidget>(tabSSTab1, QStringLiteral("tabPage_%1").arg(ViewResults));
    new QVBoxLayout(tabPages[ViewResults]);
    tabSSTab2 = ui::named<QTabWidget>(tabPages[ViewResults], QStringLiteral("tabSSTab2"));
    const char* results[] = {"&X-ray",   "&Ultrasound", "CT-Scan",   "&Laboratory", "Heart Station",
                             "Rehabilitation Medicine", "Nuclear", "Pulmonary", "Neurology"};
    // The pages must be added before the buttons below are made, since those find their parents by
    // tab index: 0 for X-ray, 1 for Ultrasound and 2 for CT-Scan.
    for (const char* caption : results)
        tabSSTab2->addTab(new QWidget(tabSSTab2), QString::fromLatin1(caption));
    for (int i = 0; i < 3; ++i) {
        cmdResultX[i] = ui::named<QPushButton>(tabSSTab2->widget(0), QStringLiteral("cmdResultX_%1").arg(i));
        cmdResultU[i] = ui::named<QPushButton>(tabSSTab2->widget(1), QStringLiteral("cmdResultU_%1").arg(i));
        cmdCTExit[i] = ui::named<QPushButton>(tabSSTab2->widget(2), QStringLiteral("cmdCTExit_%1").arg(i));
    }
    // The third button of each group is the viewer button. It starts disabled, so other code has
    // to enable it when there is something to view.
    for (QPushButton* view : {cmdResultX[2], cmdResultU[2], cmdCTExit[2]}) {
        view->setText(QStringLiteral("View"));
        view->setEnabled(false);
    }
    tabPages[ViewResults]->layout()->addWidget(tabSSTab2);

    // Vital signs and nurses' notes: their tabs fill these pages.
    for (int tab : {VitalSigns, NursesNotes}) {
        tabPages[tab] = ui::named<QWidget>(tabSSTab1, QStringLiteral("tabPage_%1").arg(tab));
        new QVBoxLayout(tabPages[tab]);
    }

    // Patient profile: the admission information the header fills.
    tabPages[PatientProfile] = PlainPage(PatientProfile);
    tabPatientProfile = ui::named<QTabWidget>(tabPages[PatientProfile], QStringLiteral("tabPatientProfile"));
    const char* profile[] = {"Admitting Information", "Physical Examination", "Course in the Ward",
                             "Previous Admission Info", "Other Info"};
    for (const char* caption : profile)
        tabPatientProfile->addTab(new QWidget(tabPatientProfile), QString::fromLatin1(caption));
    // Valid only after the loop above has added the pages; index 0 is Admitting Information, and
    // the frames below are its children.
    QWidget* admitting = tabPatientProfile->widget(0);
    fraAdmInfo = ui::named<QGroupBox>(admitting, QStringLiteral("fraAdmInfo"), QStringLiteral("Admission Information"));
    txtAdmDiagnosis = NewBox(fraAdmInfo, QStringLiteral("txtAdmDiagnosis"));
    txtChiefComplaints = NewBox(fraAdmInfo, QStringLiteral("txtChiefComplaints"));
    txtMannerOfAdmission = NewBox(fraAdmInfo, QStringLiteral("txtMannerOfAdmission"));
    lblLabel47 = ui::named<QLabel>(fraAdmInfo, QStringLiteral("lblLabel47"), QStringLiteral("Chief Complaints"));
    lblLabel49 = ui::named<QLabel>(fraAdmInfo, QStringLiteral("lblLabel49"), QStringLiteral("Manner of Admission"));
    auto* admLayout = new QGridLayout(fraAdmInfo);
    admLayout->setContentsMargins(4, 2, 4, 4);
    admLayout->addWidget(new QLabel(QStringLiteral("Admitting Diagnosis"), fraAdmInfo), 0, 0);
    admLayout->addWidget(txtAdmDiagnosis, 0, 1);
    admLayout->addWidget(lblLabel47, 1, 0);
    admLayout->addWidget(txtChiefComplaints, 1, 1);
    admLayout->addWidget(lblLabel49, 2, 0);
    admLayout->addWidget(txtMannerOfAdmission, 2, 1);
    auto* admittingLayout = new QVBoxLayout(admitting);
    admittingLayout->addWidget(fraAdmInfo);
    fraPastMedical = NewFrame(admitting, QStringLiteral("fraPastMedical"), QStringLiteral("Past Medical History"));
    fraAllergies = NewFrame(admitting, QStringLiteral("fraAllergies"), QStringLiteral("Allergies"));
    fraPersonalSocial = NewFrame(admitting, QStringLiteral("fraPersonalSocial"), QStringLiteral("Personal/Social"));
    fraFamHistory = NewFrame(admitting, QStringLiteral("fraFamHistory"), QStringLiteral("Family History"));
    fraHistory = NewFrame(admitting, QStringLiteral("fraHistory"), QStringLiteral("History"));
    // Two columns of frames: the page keeps the height of a short screen.
    admittingLayout->removeWidget(fraAdmInfo);
    auto* frames = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    // The order in each list is the order from top to bottom. The admission information leads the
    // left column and the past medical history the right.
    for (QGroupBox* frame : {fraAdmInfo, fraAllergies, fraFamHistory})
        left->addWidget(frame);
    for (QGroupBox* frame : {fraPastMedical, fraPersonalSocial, fraHistory})
        right->addWidget(frame);
    // Equal stretches divide the page's width evenly between the two columns.
    frames->addLayout(left, 1);
    frames->addLayout(right, 1);
    admittingLayout->setContentsMargins(4, 4, 4, 4);
    admittingLayout->addLayout(frames, 1);
    cmdSaveprofile = ui::named<QPushButton>(admitting, QStringLiteral("cmdSaveprofile"), QStringLiteral("&Save"));
    cmdUpdate = ui::named<QPushButton>(admitting, QStringLiteral("cmdUpdate"), QStringLiteral("&Update"));
    // The profile, summary and schedule tabs fill their pages.
    tabPages[ClinicalSummary] = PlainPage(ClinicalSummary);
    tabPages[ScheduleOperation] = PlainPage(ScheduleOperation);
    dtpSchedule[0] = ui::NewDatePicker(tabPages[ScheduleOperation], QStringLiteral("dtpSchedule_0"));

    // Tabs are added in index order, so a tab's position in the strip equals its index in
    // tabPages. Every entry must have been set by now, because addTab needs a real page and the
    // margin loop below dereferences each one.
    for (int i = 0; i < TabCount; ++i)
        tabSSTab1->addTab(tabPages[i], QString::fromLatin1(tabs[i]));
    // Enabled by the start-up timer, once the header is loaded.
    tabSSTab1->setEnabled(false);

    // The pages use the whole of the tab strip: a 1366 x 768 screen leaves little height.
    for (QWidget* page : tabPages) {
        // A page without a layout is passed over, so one can be added to tabPages without having
        // to install a layout first.
        if (page->layout())
            page->layout()->setContentsMargins(0, 0, 0, 0);
    }
    auto* body = new QHBoxLayout;
    // The tabs take the spare width, and the button column keeps the width its captions need.
    body->addWidget(tabSSTab1, 1);
    body->addWidget(buttons);
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(fraDashBoard);
    layout->addWidget(pctMeter);
    // The body alone has a stretch, so extra height goes to the tabs while the header and the
    // progress strip keep their own.
    layout->addLayout(body, 1);
    // Wider than a small screen: the chart scrolls inside its frame rather than being cut.
    ui::ScrollBody(this, layout);

    // Timers
    Timer1 = ui::named<QTimer>(this, QStringLiteral("Timer1"));
    // One millisecond and a single shot: once started, the timer fires one time, as soon as
    // control is back in the event loop and the interval has passed. None of the three timers is
    // started in this method.
    Timer1->setInterval(1);
    Timer1->setSingleShot(true);
    tmrPrecautions = ui::named<QTimer>(this, QStringLiteral("tmrPrecautions"));
    // Once a minute, repeating until stopped, because a QTimer is not single-shot unless told to
    // be.
    tmrPrecautions->setInterval(60000);
    tmrBlinkPrecautions = ui::named<QTimer>(this, QStringLiteral("tmrBlinkPrecautions"));
    // Twenty ticks a second while it runs, so whatever is connected to it should be quick.
    tmrBlinkPrecautions->setInterval(50);
}

} // namespace chart
