/*
 * Creates the chart's controls and lays them out; it loads no data and connects no signals. The
 * frmChart constructor calls the builders, each of which fills the window's public pointers and,
 * the header apart, returns a page for a tab. The lblInfo labels must already exist, because the
 * builders place them beside the code boxes. The details page must come before "Others", which
 * fetches one label from it by object name. Object names and array indexes are relied on by the
 * rest of the class, so changing one here means changing its users too.
 */
#include "operating_room/frmChart.h"

#include "ui/DatePicker.h"
#include "ui/Named.h"

#include <QComboBox>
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
#include <QVBoxLayout>

// The chart's header and tab pages: their controls and places.
namespace operating_room {

namespace {

// The parent owns the box. Callers pass the frame the box will stand in, so that frame's layout
// can take it without moving it to another parent.
QLineEdit* Box(QWidget* parent, const QString& name, bool readOnly = false)
{
    auto* box = ui::named<QLineEdit>(parent, name);
    box->setReadOnly(readOnly);
    return box;
}

// Shows a twelve-hour clock with seconds: 14:05:00 reads 02:05:00 PM.
QTimeEdit* TimeBox(QWidget* parent, const QString& name)
{
    auto* edit = ui::named<QTimeEdit>(parent, name);
    edit->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    return edit;
}

// Fills the caller's array: index 0 is "Complete", index 1 "Incomplete". Radio buttons with the
// same parent exclude each other, so each pair needs a frame of its own; in one shared parent,
// answering for the sutures would clear the answer for the instruments. Neither button is checked
// at first, so "not answered" can be told from both answers.
QGroupBox* OptionFrame(QWidget* parent, const QString& title, std::array<QRadioButton*, 2>& options, const QString& name)
{
    auto* frame = new QGroupBox(title, parent);
    auto* row = new QHBoxLayout(frame);
    options[0] = ui::named<QRadioButton>(frame, name + QStringLiteral("_0"), QStringLiteral("Complete"));
    options[1] = ui::named<QRadioButton>(frame, name + QStringLiteral("_1"), QStringLiteral("Incomplete"));
    row->addWidget(options[0]);
    row->addWidget(options[1]);
    row->addStretch(1);
    return frame;
}

} // namespace

// Fills the group box the constructor made, which is why it returns nothing. All its boxes are
// read-only: they show the patient and take no entries.
void frmChart::BuildHeader(QWidget* page)
{
    txtPatient = Box(page, QStringLiteral("txtPatient"), true);
    // The admission number shown here is also read back from the box as the key for printing,
    // logging and resetting.
    txtID = Box(page, QStringLiteral("txtID"), true);
    txtPno = Box(page, QStringLiteral("txtPno"), true);
    txtDoctor1 = Box(page, QStringLiteral("txtDoctor1"), true);
    txtDoctor2 = Box(page, QStringLiteral("txtDoctor2"), true);
    txtDoctor3 = Box(page, QStringLiteral("txtDoctor3"), true);
    txtDateAdmitted = Box(page, QStringLiteral("txtDateAdmitted"), true);
    txtDateDischarged = Box(page, QStringLiteral("txtDateDischarged"), true);
    txtDiagnosis = Box(page, QStringLiteral("txtDiagnosis"), true);
    txtSex = Box(page, QStringLiteral("txtSex"), true);
    txtDob = Box(page, QStringLiteral("txtDob"), true);
    txtRoom = Box(page, QStringLiteral("txtRoom"), true);
    txtAge = Box(page, QStringLiteral("txtAge"), true);
    auto* grid = new QGridLayout(page);
    // The order of this table is the order on screen, three pairs to a row. A new field goes in
    // here and needs no position of its own.
    const std::pair<const char*, QLineEdit*> cells[] = {
        {"Patient Name:", txtPatient}, {"Admission #", txtID},       {"Hospital #", txtPno},
        {"Admitting Dr.:", txtDoctor1}, {"Attending Dr. 1:", txtDoctor2}, {"Attending Dr. 2:", txtDoctor3},
        {"Adm. Date", txtDateAdmitted}, {"Dcr. Date", txtDateDischarged}, {"Admitting Diagnosis", txtDiagnosis},
        {"Sex", txtSex},               {"Birthdate", txtDob},         {"Room #", txtRoom},
        {"Age", txtAge}};
    // Each pair takes two grid columns. For i = 4, "Attending Dr. 1:", the caption lands in row 1,
    // column 2 and its box in column 3; i = 12, the age, starts row 4.
    int i = 0;
    for (const auto& [caption, box] : cells) {
        grid->addWidget(new QLabel(QString::fromLatin1(caption), page), i / 3, (i % 3) * 2);
        grid->addWidget(box, i / 3, (i % 3) * 2 + 1);
        // Tab passes these boxes by and goes on to the entry fields, but a click still lets the
        // user select and copy the text.
        box->setFocusPolicy(Qt::ClickFocus);
        ++i;
    }
}

// Builds the main page frame by frame, then sets the frames out in two columns. In the staff
// frames column 0 is the caption, column 1 the code box and column 2 the label for the name that
// belongs to the code.
QWidget* frmChart::BuildDetailsTab()
{
    auto* page = new QWidget(this);
    // Surgeons
    Frame1 = ui::named<QGroupBox>(page, QStringLiteral("Frame1"), QStringLiteral("Surgeons"));
    auto* g1 = new QGridLayout(Frame1);
    const char* const surgeonCaptions[] = {"Surgeon    :", "1st Asst. :", "2nd Asst. :"};
    // One index serves box, caption, label and row, and Connect() relies on box i belonging to
    // label i.
    for (int i = 0; i < 3; ++i) {
        txtSurgeon[static_cast<std::size_t>(i)] = Box(Frame1, QStringLiteral("txtSurgeon_%1").arg(i));
        g1->addWidget(new QLabel(QString::fromLatin1(surgeonCaptions[i]), Frame1), i, 0);
        g1->addWidget(txtSurgeon[static_cast<std::size_t>(i)], i, 1);
        g1->addWidget(lblInfo[static_cast<std::size_t>(i)], i, 2);
    }
    // Takes names as free text and has no look-up, so it also covers the column the name labels
    // use.
    txtOtherSurgeons = Box(Frame1, QStringLiteral("txtOtherSurgeons"));
    g1->addWidget(new QLabel(QStringLiteral("Others"), Frame1), 3, 0);
    g1->addWidget(txtOtherSurgeons, 3, 1, 1, 2);
    // Anaesthesiologists
    fraAnesthesiologists =
        ui::named<QGroupBox>(page, QStringLiteral("fraAnesthesiologists"), QStringLiteral("Anesthesiologists"));
    auto* g2 = new QGridLayout(fraAnesthesiologists);
    // The lead anaesthesiologist has a box of its own and the two assistants share an array. Their
    // labels are 7, 10 and 12, and Connect() must name the same ones.
    txtAnesthesiologist = Box(fraAnesthesiologists, QStringLiteral("txtAnesthesiologist"));
    txtAnesth[0] = Box(fraAnesthesiologists, QStringLiteral("txtAnesth_0"));
    txtAnesth[1] = Box(fraAnesthesiologists, QStringLiteral("txtAnesth_1"));
    g2->addWidget(new QLabel(QStringLiteral("Anesthesiologist :"), fraAnesthesiologists), 0, 0);
    g2->addWidget(txtAnesthesiologist, 0, 1);
    g2->addWidget(lblInfo[7], 0, 2);
    g2->addWidget(new QLabel(QStringLiteral("1st Asst. :"), fraAnesthesiologists), 1, 0);
    g2->addWidget(txtAnesth[0], 1, 1);
    g2->addWidget(lblInfo[10], 1, 2);
    g2->addWidget(new QLabel(QStringLiteral("2nd Asst. :"), fraAnesthesiologists), 2, 0);
    g2->addWidget(txtAnesth[1], 2, 1);
    g2->addWidget(lblInfo[12], 2, 2);
    // Kept as a member because its required mark is set separately from that of the frame round
    // it.
    lblAnesthesia = ui::named<QLabel>(fraAnesthesiologists, QStringLiteral("lblAnesthesia"), QStringLiteral("Anesthesia Type"));
    txtAnesthesia = Box(fraAnesthesiologists, QStringLiteral("txtAnesthesia"));
    g2->addWidget(lblAnesthesia, 3, 0);
    g2->addWidget(txtAnesthesia, 3, 1, 1, 2);
    // Scrub and circulating nurses
    fraScrub = ui::named<QGroupBox>(page, QStringLiteral("fraScrub"), QStringLiteral("Scrub Nurses"));
    auto* g3 = new QGridLayout(fraScrub);
    // Two of the three scrub boxes stand here; the element with index 2 is created further down,
    // in the "Procedure/Room" frame.
    txtSNurse[0] = Box(fraScrub, QStringLiteral("txtSNurse_0"));
    txtSNurse[1] = Box(fraScrub, QStringLiteral("txtSNurse_1"));
    txtSOthers = Box(fraScrub, QStringLiteral("txtSOthers"));
    g3->addWidget(new QLabel(QStringLiteral("S. Nurse 1:"), fraScrub), 0, 0);
    g3->addWidget(txtSNurse[0], 0, 1);
    g3->addWidget(lblInfo[3], 0, 2);
    g3->addWidget(new QLabel(QStringLiteral("S. Nurse 2:"), fraScrub), 1, 0);
    g3->addWidget(txtSNurse[1], 1, 1);
    g3->addWidget(lblInfo[4], 1, 2);
    g3->addWidget(new QLabel(QStringLiteral("Others"), fraScrub), 2, 0);
    g3->addWidget(txtSOthers, 2, 1, 1, 2);
    fraCirculating = ui::named<QGroupBox>(page, QStringLiteral("fraCirculating"), QStringLiteral("Circulating Nurses"));
    auto* g4 = new QGridLayout(fraCirculating);
    // Labels 5 and 6 belong to these boxes, following 3 and 4 of the scrub nurses.
    txtCNurse[0] = Box(fraCirculating, QStringLiteral("txtCNurse_0"));
    txtCNurse[1] = Box(fraCirculating, QStringLiteral("txtCNurse_1"));
    txtCOthers = Box(fraCirculating, QStringLiteral("txtCOthers"));
    g4->addWidget(new QLabel(QStringLiteral("C. Nurse 1:"), fraCirculating), 0, 0);
    g4->addWidget(txtCNurse[0], 0, 1);
    g4->addWidget(lblInfo[5], 0, 2);
    g4->addWidget(new QLabel(QStringLiteral("C. Nurse 2:"), fraCirculating), 1, 0);
    g4->addWidget(txtCNurse[1], 1, 1);
    g4->addWidget(lblInfo[6], 1, 2);
    g4->addWidget(new QLabel(QStringLiteral("Others"), fraCirculating), 2, 0);
    g4->addWidget(txtCOthers, 2, 1, 1, 2);
    // Procedure and room
    Frame7 = ui::named<QGroupBox>(page, QStringLiteral("Frame7"), QStringLiteral("Procedure/Room"));
    auto* g5 = new QGridLayout(Frame7);
    lblOPerformed = ui::named<QLabel>(Frame7, QStringLiteral("lblOPerformed"), QStringLiteral("Procedure"));
    // Created editable; Opening() makes it read-only unless a parameter allows an operation
    // without a posted charge.
    txtOPerformed = Box(Frame7, QStringLiteral("txtOPerformed"));
    cboORRoom = ui::named<QComboBox>(Frame7, QStringLiteral("cboORRoom"));
    // Editable, so a room missing from the list can be typed in.
    cboORRoom->setEditable(true);
    lblCategory = ui::named<QLabel>(Frame7, QStringLiteral("lblCategory"), QStringLiteral("Category"));
    // Left empty here: the entries depend on the site's settings, so Opening() fills the list.
    cboCategory = ui::named<QComboBox>(Frame7, QStringLiteral("cboCategory"));
    lblSponge = ui::named<QLabel>(Frame7, QStringLiteral("lblSponge"), QStringLiteral("Sponge Count :"));
    // The pair gets a plain widget as its parent, which keeps the two buttons exclusive as a group
    // of their own and lets them share one grid cell.
    auto* spongeBox = new QWidget(Frame7);
    auto* spongeRow = new QHBoxLayout(spongeBox);
    // Without this the inner margins would indent the buttons against the boxes above and below
    // them.
    spongeRow->setContentsMargins(0, 0, 0, 0);
    // These captions are defaults; one site has them changed to "Complete" and "Incomplete" while
    // opening.
    optSponge[0] = ui::named<QRadioButton>(spongeBox, QStringLiteral("optSponge_0"), QStringLiteral("Yes"));
    optSponge[1] = ui::named<QRadioButton>(spongeBox, QStringLiteral("optSponge_1"), QStringLiteral("No"));
    spongeRow->addWidget(optSponge[0]);
    spongeRow->addWidget(optSponge[1]);
    txtSNurse[2] = Box(Frame7, QStringLiteral("txtSNurse_2"));
    auto* roomLabel = new QLabel(QStringLiteral("OR Rm#. :"), Frame7);
    // Opening() finds the label by this name to mark it as required and uses the result unchecked,
    // so the name must not change on one side alone.
    roomLabel->setObjectName(QStringLiteral("lblORRoom"));
    g5->addWidget(lblOPerformed, 0, 0);
    g5->addWidget(txtOPerformed, 0, 1);
    g5->addWidget(lblInfo[9], 0, 2);
    g5->addWidget(roomLabel, 1, 0);
    g5->addWidget(cboORRoom, 1, 1);
    g5->addWidget(lblCategory, 2, 0);
    g5->addWidget(cboCategory, 2, 1);
    g5->addWidget(lblSponge, 3, 0);
    g5->addWidget(spongeBox, 3, 1);
    g5->addWidget(new QLabel(QStringLiteral("Nurse"), Frame7), 4, 0);
    g5->addWidget(txtSNurse[2], 4, 1);
    g5->addWidget(lblInfo[13], 4, 2);
    // Dates and times
    Frame6 = ui::named<QGroupBox>(page, QStringLiteral("Frame6"), QStringLiteral("Date/Time of Operation"));
    auto* g6 = new QGridLayout(Frame6);
    // Each step of the operation has a date and a time picker of its own, so an operation that
    // runs past midnight can be entered.
    dtpOp = ui::NewDatePicker(Frame6, QStringLiteral("dtpOp"));
    dtpTimeIn = TimeBox(Frame6, QStringLiteral("dtpTimeIn"));
    dtpAnesDate = ui::NewDatePicker(Frame6, QStringLiteral("dtpAnesDate"));
    dtpAnesTime = TimeBox(Frame6, QStringLiteral("dtpAnesTime"));
    dtpCutDate = ui::NewDatePicker(Frame6, QStringLiteral("dtpCutDate"));
    dtpCuttingTime = TimeBox(Frame6, QStringLiteral("dtpCuttingTime"));
    dtpCloseDate = ui::NewDatePicker(Frame6, QStringLiteral("dtpCloseDate"));
    dtpClosingTime = TimeBox(Frame6, QStringLiteral("dtpClosingTime"));
    dtpAnesDoneDate = ui::NewDatePicker(Frame6, QStringLiteral("dtpAnesDoneDate"));
    dtpAnesDone = TimeBox(Frame6, QStringLiteral("dtpAnesDone"));
    dtpOut = ui::NewDatePicker(Frame6, QStringLiteral("dtpOut"));
    dtpTimeOut = TimeBox(Frame6, QStringLiteral("dtpTimeOut"));
    dtpOperation0 = ui::NewDatePicker(Frame6, QStringLiteral("dtpOperation_0"));
    dtpOperation3 = TimeBox(Frame6, QStringLiteral("dtpOperation_3"));
    // These two are in no row of the table below. A child that is not hidden appears with its
    // parent, and without a layout it would lie over the frame's corner.
    dtpOperation0->hide();
    dtpOperation3->hide();
    // These two captions are members, unlike those of the other rows, because Opening() shows or
    // hides them together with their pickers.
    lblOperation12 = ui::named<QLabel>(Frame6, QStringLiteral("lblOperation_12"), QStringLiteral("Anes. Done Date:"));
    lblOperation8 = ui::named<QLabel>(Frame6, QStringLiteral("lblOperation_8"), QStringLiteral("Anes. Done Time:"));
    // The rows follow the course of the operation, from coming in to going out. Widgets in the
    // fifth row can be hidden at opening; a grid gives hidden widgets no room, so the last row
    // moves up.
    const struct
    {
        QWidget* dateLabel;
        QWidget* date;
        QWidget* timeLabel;
        QWidget* time;
    } rows[] = {
        {new QLabel(QStringLiteral("Date In:"), Frame6), dtpOp, new QLabel(QStringLiteral("Time In:"), Frame6), dtpTimeIn},
        {new QLabel(QStringLiteral("Anesthesia Date:"), Frame6), dtpAnesDate,
         new QLabel(QStringLiteral("Anesthesia Time:"), Frame6), dtpAnesTime},
        {new QLabel(QStringLiteral("Cutting Date:"), Frame6), dtpCutDate,
         new QLabel(QStringLiteral("Cutting Time:"), Frame6), dtpCuttingTime},
        {new QLabel(QStringLiteral("Closing Date:"), Frame6), dtpCloseDate,
         new QLabel(QStringLiteral("Closing Time:"), Frame6), dtpClosingTime},
        {lblOperation12, dtpAnesDoneDate, lblOperation8, dtpAnesDone},
        {new QLabel(QStringLiteral("Date Out :"), Frame6), dtpOut, new QLabel(QStringLiteral("Time Out:"), Frame6),
         dtpTimeOut}};
    int r = 0;
    for (const auto& row : rows) {
        g6->addWidget(row.dateLabel, r, 0);
        g6->addWidget(row.date, r, 1);
        g6->addWidget(row.timeLabel, r, 2);
        g6->addWidget(row.time, r, 3);
        ++r;
    }
    // AROD, remarks, prophylaxis
    fraAROD = ui::named<QGroupBox>(page, QStringLiteral("fraAROD"), QStringLiteral("AROD"));
    auto* g7 = new QHBoxLayout(fraAROD);
    txtAROD = Box(fraAROD, QStringLiteral("txtAROD"));
    // The button is the way to this look-up. Enter in the box beside it is not connected to one.
    cmdAROD = ui::named<QPushButton>(fraAROD, QStringLiteral("cmdAROD"), QStringLiteral("..."));
    g7->addWidget(txtAROD);
    g7->addWidget(cmdAROD);
    // The stretch gives the name the width left over by the box and the button.
    g7->addWidget(lblInfo[8], 1);
    fraRemarks = ui::named<QGroupBox>(page, QStringLiteral("fraRemarks"), QStringLiteral("Remarks"));
    auto* g8 = new QVBoxLayout(fraRemarks);
    txtRemarks = ui::named<QPlainTextEdit>(fraRemarks, QStringLiteral("txtRemarks"));
    g8->addWidget(txtRemarks);
    // Stands directly on the page and not in a frame; it joins the grid in the last row, below.
    txtProphylaxis = Box(page, QStringLiteral("txtProphylaxis"));

    // The frames were created with the page as parent, so the grid just gives them their places.
    // Hidden frames, such as the AROD one at some sites, leave their cell empty.
    auto* grid = new QGridLayout(page);
    grid->addWidget(Frame1, 0, 0);
    grid->addWidget(fraAnesthesiologists, 0, 1);
    grid->addWidget(fraScrub, 1, 0);
    grid->addWidget(fraCirculating, 1, 1);
    grid->addWidget(Frame7, 2, 0);
    grid->addWidget(Frame6, 2, 1);
    grid->addWidget(fraAROD, 3, 0);
    grid->addWidget(fraRemarks, 3, 1);
    auto* prophylaxis = new QHBoxLayout;
    auto* prophylaxisLabel = new QLabel(QStringLiteral("Antiobiotic Prophylaxis Given"), page);
    // This name lets BuildOthersTab() find the label and keep it as the fourth element of Label1.
    prophylaxisLabel->setObjectName(QStringLiteral("Label1_3"));
    prophylaxis->addWidget(prophylaxisLabel);
    prophylaxis->addWidget(txtProphylaxis, 1);
    // Row 4, from column 0, one row high and two columns wide, so the line runs under both columns
    // of frames.
    grid->addLayout(prophylaxis, 4, 0, 1, 2);
    return page;
}

// Builds the page with the RVS code on top and the ten long texts in inner tabs below it.
QWidget* frmChart::BuildOthersTab()
{
    auto* page = new QWidget(this);
    const char* const captions[] = {"RVS Code (PHIC)", "RVS Description", "RVS Points", "Antiobiotic Prophylaxis Given"};
    // Creates the first three labels, whose required marks Opening() sets and clears as one group;
    // the fourth already stands on the details page.
    for (int i = 0; i < 3; ++i)
        Label1[static_cast<std::size_t>(i)] =
            ui::named<QLabel>(page, QStringLiteral("Label1_%1").arg(i), QString::fromLatin1(captions[i]));
    // The search covers the whole dialog, and the details page is already part of it. Were this
    // page built first, the result would be null.
    Label1[3] = findChild<QLabel*>(QStringLiteral("Label1_3"));
    txtPhicCode = Box(page, QStringLiteral("txtPhicCode"));
    txtRVSDescription = Box(page, QStringLiteral("txtRVSDescription"));
    auto* grid = new QGridLayout(page);
    // Here the captions stand above their fields, in row 0 over row 1, so code, description and
    // points read as one line.
    grid->addWidget(Label1[0], 0, 0);
    grid->addWidget(txtPhicCode, 1, 0);
    grid->addWidget(Label1[1], 0, 1);
    grid->addWidget(txtRVSDescription, 1, 1);
    grid->addWidget(Label1[2], 0, 2);
    // The points are a label and not a box: the user cannot type them. They are cleared with the
    // description as soon as the code is edited.
    grid->addWidget(lblInfo[15], 1, 2);
    SSTab1 = ui::named<QTabWidget>(page, QStringLiteral("SSTab1"));
    const char* const tabs[] = {"Prep-Operative Diagnosis",
                                "Post-Operative Diagnosis",
                                "Prep-Operative Condition",
                                "Post-Operative Condition",
                                "Meds./ I. V.",
                                "Drains",
                                "Pathological Findings",
                                "Operation Techniques",
                                "Operative Findings",
                                "Operation Done (Specific Description)"};
    // Entry i is the page of tab i, and Opening() hides tabs by these numbers: hiding tab 9 takes
    // away "Operation Done (Specific Description)" together with txtEntry[9]. A tab inserted in
    // the middle would shift the ones after it, so the numbers there would have to follow.
    for (int i = 0; i < 10; ++i) {
        auto* entry = ui::named<QPlainTextEdit>(SSTab1, QStringLiteral("txtEntry_%1").arg(i));
        txtEntry[static_cast<std::size_t>(i)] = entry;
        SSTab1->addTab(entry, QString::fromLatin1(tabs[i]));
    }
    grid->addWidget(SSTab1, 2, 0, 1, 3);
    // Height left over goes to the row with the texts; the code line above keeps its natural
    // height.
    grid->setRowStretch(2, 1);
    return page;
}

// The sponge count here uses optSpongeCount, a pair separate from optSponge on the details page.
// Opening() shows one of the two and hides the other, so code reading the answer has to know which
// is in use.
QWidget* frmChart::BuildCountsTab()
{
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    column->addWidget(OptionFrame(page, QStringLiteral("Instruments"), optInstruments, QStringLiteral("optInstruments")));
    column->addWidget(OptionFrame(page, QStringLiteral("Sutures/Blade"), optSutures, QStringLiteral("optSutures")));
    column->addWidget(OptionFrame(page, QStringLiteral("Sponge Count"), optSpongeCount, QStringLiteral("optSpongeCount")));
    // Takes up the free height at the bottom, so the three frames stay together at the top.
    column->addStretch(1);
    return page;
}

// Built for every site, although Opening() shows the page at one of them. The pointers are
// therefore valid everywhere, and Connect() can link the times without asking for the site.
QWidget* frmChart::BuildAnesthesiaTab()
{
    auto* page = new QWidget(this);
    SSTab3 = ui::named<QTabWidget>(page, QStringLiteral("SSTab3"));
    auto* info = new QWidget(SSTab3);
    auto* g = new QGridLayout(info);
    txtProposed = Box(info, QStringLiteral("txtProposed"));
    txtFoodIntake = Box(info, QStringLiteral("txtFoodIntake"));
    txtORNo = Box(info, QStringLiteral("txtORNo"));
    // Connect() copies this time to the anaesthesia time on the details page, and ties "Time
    // Ended:" to the time the anaesthesia was done.
    dtpTimeStart = TimeBox(info, QStringLiteral("dtpTimeStart"));
    dtpTimeEnd = TimeBox(info, QStringLiteral("dtpTimeEnd"));
    txtFluids = Box(info, QStringLiteral("txtFluids"));
    txtBloodLoss = Box(info, QStringLiteral("txtBloodLoss"));
    txtBloodProd = Box(info, QStringLiteral("txtBloodProd"));
    // The eight fields fill rows 0 to 7 in this order. The frames to their right span the same
    // rows, so a field added here calls for new spans below.
    const std::pair<const char*, QWidget*> fields[] = {{"Operation Proposed:", txtProposed},
                                                       {"Food Intake:", txtFoodIntake},
                                                       {"OR #:", txtORNo},
                                                       {"Time Started:", dtpTimeStart},
                                                       {"Time Ended:", dtpTimeEnd},
                                                       {"Total Fluids:", txtFluids},
                                                       {"Est. Blood Loss:", txtBloodLoss},
                                                       {"Blood/Products:", txtBloodProd}};
    int r = 0;
    for (const auto& [caption, w] : fields) {
        g->addWidget(new QLabel(QString::fromLatin1(caption), info), r, 0);
        g->addWidget(w, r, 1);
        ++r;
    }
    auto* pre = ui::named<QGroupBox>(info, QStringLiteral("Frame2"), QStringLiteral("Pre Operative"));
    auto* post = ui::named<QGroupBox>(info, QStringLiteral("Frame4"), QStringLiteral("Post Operative"));
    auto* gp = new QGridLayout(pre);
    auto* gq = new QGridLayout(post);
    // The first four captions belong before the operation, the last four after it. The two halves
    // are in different orders: blood pressure is index 0 before and index 7 after, so the same
    // reading is not simply four places on.
    const char* const vitals[] = {"Blood Pressure:",
                                  "Temperature:",
                                  "Pulse Rate:",
                                  "Respiratory Rate:",
                                  "Respiratory Rate:",
                                  "Pulse Rate:",
                                  "O2 Saturation:",
                                  "Blood Pressure:"};
    // The index picks frame and row: i = 2 is the pulse rate before the operation, in row 2 of the
    // left-hand grid variable, and i = 5 the pulse rate after it, in row 1 of the other.
    for (int i = 0; i < 8; ++i) {
        QGroupBox* frame = i < 4 ? pre : post;
        QGridLayout* fg = i < 4 ? gp : gq;
        txtPreop[static_cast<std::size_t>(i)] = Box(frame, QStringLiteral("txtPreop_%1").arg(i));
        fg->addWidget(new QLabel(QString::fromLatin1(vitals[i]), frame), i % 4, 0);
        fg->addWidget(txtPreop[static_cast<std::size_t>(i)], i % 4, 1);
    }
    // Follows the four readings in rows 0 to 3 and exists in the "Post Operative" frame alone.
    txtStatus = Box(post, QStringLiteral("txtStatus"));
    gq->addWidget(new QLabel(QStringLiteral("Status:"), post), 4, 0);
    gq->addWidget(txtStatus, 4, 1);
    auto* to = new QHBoxLayout;
    const char* const places[] = {"RR", "WARD", "ICU"};
    // The buttons have the frame as their parent, so they exclude each other although they stand
    // in a nested layout. Another radio button placed in this frame would join the same group.
    for (int i = 0; i < 3; ++i) {
        optTO[static_cast<std::size_t>(i)] =
            ui::named<QRadioButton>(post, QStringLiteral("optTO_%1").arg(i), QString::fromLatin1(places[i]));
        to->addWidget(optTO[static_cast<std::size_t>(i)]);
    }
    gq->addWidget(new QLabel(QStringLiteral("TO:"), post), 5, 0);
    gq->addLayout(to, 5, 1);
    // Each frame covers four of the eight field rows in column 2: "Pre Operative" beside rows 0 to
    // 3, "Post Operative" beside rows 4 to 7.
    g->addWidget(pre, 0, 2, 4, 1);
    g->addWidget(post, 4, 2, 4, 1);
    SSTab3->addTab(info, QStringLiteral("Other Info"));
    // Makes one free-text page for the inner tabs. The tab widget is the parent from the start, so
    // the editor has an owner before addTab() places it.
    const auto notes = [this](const QString& name) {
        return ui::named<QPlainTextEdit>(SSTab3, name);
    };
    txtSystemReview = notes(QStringLiteral("txtSystemReview"));
    txtPremedication = notes(QStringLiteral("txtPremedication"));
    txtInductions = notes(QStringLiteral("txtInductions"));
    txtMaintenance = notes(QStringLiteral("txtMaintenance"));
    SSTab3->addTab(txtSystemReview, QStringLiteral("System Review,PERT, PE"));
    SSTab3->addTab(txtPremedication, QStringLiteral("Premedication - Dose, Route, Time & Effects"));
    SSTab3->addTab(txtInductions, QStringLiteral("Inductions"));
    SSTab3->addTab(txtMaintenance, QStringLiteral("Maintenance"));
    // The inner tabs are the page's one item, so they grow with it.
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(SSTab3);
    return page;
}

} // namespace operating_room
