#include "operating_room/frmChart.h"

#include "components/PatientSearch.h"
#include "db/Connection.h"
#include "discharge/CaseRateLookups.h"
#include "foundation/CurrentPatient.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/LoadHospitalSettings.h"
#include "foundation/SharedHelpers.h"
#include "foundation/StationLog.h"
#include "foundation/StationLogRemarks.h"
#include "foundation/clsParameters.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "foundation/CheckUserRight.h"
#include "shell/reports/ReportLoader.h"
#include "text/Convert.h"
#include "ui/DatePicker.h"
#include "ui/KeyFilter.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"
#include "ui/ScreenFit.h"

#include <QComboBox>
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
#include <QScreen>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace operating_room {

namespace {

const QString kChartNotification = QStringLiteral("Notification");

// A tab page in a scroll area of its own, which asks for the whole page where there is room.
QWidget* Scrolled(QWidget* page)
{
    auto* tab = new QWidget;
    auto* body = new QVBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->addWidget(page);
    ui::ScrollBody(tab, body);
    return tab;
}

QLineEdit* Box(QWidget* parent, const QString& name, bool readOnly = false)
{
    auto* box = ui::named<QLineEdit>(parent, name);
    box->setReadOnly(readOnly);
    return box;
}

QTimeEdit* TimeBox(QWidget* parent, const QString& name)
{
    auto* edit = ui::named<QTimeEdit>(parent, name);
    edit->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    return edit;
}

// Red marks a field the save requires; the mark is also kept as the property "required".
void MarkRequired(QWidget* w, bool red)
{
    w->setProperty("required", red);
    const QString colour = red ? QStringLiteral("#ff0000") : QStringLiteral("#000000");
    if (qobject_cast<QGroupBox*>(w))
        w->setStyleSheet(QStringLiteral("QGroupBox { color: ") + colour + QStringLiteral("; }"));
    else
        w->setStyleSheet(QStringLiteral("color: ") + colour + u';');
}

// An option pair or triple that may hold no choice at all.
void ClearOptions(std::initializer_list<QRadioButton*> options)
{
    for (QRadioButton* o : options) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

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

QDate DateOf(const QString& value)
{
    const QDateTime when = text::ParseDateTime(value.trimmed());
    return when.isValid() ? when.date() : QDate();
}

} // namespace

frmChart::frmChart(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmChart"));
    setWindowTitle(QStringLiteral("Operation Procedures Entry"));
    for (int i = 0; i < 16; ++i)
        lblInfo[static_cast<std::size_t>(i)] = ui::named<QLabel>(this, QStringLiteral("lblInfo_%1").arg(i));
    for (QLabel* l : lblInfo)
        l->setMinimumWidth(160);

    auto* layout = new QVBoxLayout(this);
    auto* header = new QGroupBox(QStringLiteral("Patient Info"), this);
    header->setObjectName(QStringLiteral("frame3"));
    BuildHeader(header);
    layout->addWidget(header);
    SSTab2 = ui::named<QTabWidget>(this, QStringLiteral("SSTab2"));
    // Each page scrolls inside its tab where the screen is short; the buttons stay below the tabs.
    SSTab2->addTab(Scrolled(BuildDetailsTab()), QStringLiteral("Operation Details"));
    SSTab2->addTab(Scrolled(BuildOthersTab()), QStringLiteral("Others"));
    SSTab2->addTab(Scrolled(BuildCountsTab()), QStringLiteral("Complete/Incomplete"));
    SSTab2->addTab(Scrolled(BuildAnesthesiaTab()), QStringLiteral("Anesthesia Record Entry"));
    layout->addWidget(SSTab2, 1);
    auto* buttons = new QHBoxLayout;
    const char* const captions[] = {"&Save", "&Close", "&Print", "&Anesthesia Record"};
    for (int i = 0; i < 4; ++i) {
        cmdOption[static_cast<std::size_t>(i)] =
            ui::named<QPushButton>(this, QStringLiteral("cmdOption_%1").arg(i), QString::fromLatin1(captions[i]));
    }
    cmdReset = ui::named<QPushButton>(this, QStringLiteral("cmdReset"), QStringLiteral("&Reset"));
    buttons->addWidget(cmdReset);
    buttons->addStretch(1);
    for (QPushButton* b : cmdOption)
        buttons->addWidget(b);
    layout->addLayout(buttons);
    // The design size, cut to the screen's free area less the title bar and borders.
    QSize design(1100, 720);
    if (const QScreen* shownOn = screen())
        design = design.boundedTo(shownOn->availableGeometry().size() - QSize(16, 40));
    resize(design);
    Connect();
}

void frmChart::BuildHeader(QWidget* page)
{
    txtPatient = Box(page, QStringLiteral("txtPatient"), true);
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
    const std::pair<const char*, QLineEdit*> cells[] = {
        {"Patient Name:", txtPatient}, {"Admission #", txtID},       {"Hospital #", txtPno},
        {"Admitting Dr.:", txtDoctor1}, {"Attending Dr. 1:", txtDoctor2}, {"Attending Dr. 2:", txtDoctor3},
        {"Adm. Date", txtDateAdmitted}, {"Dcr. Date", txtDateDischarged}, {"Admitting Diagnosis", txtDiagnosis},
        {"Sex", txtSex},               {"Birthdate", txtDob},         {"Room #", txtRoom},
        {"Age", txtAge}};
    int i = 0;
    for (const auto& [caption, box] : cells) {
        grid->addWidget(new QLabel(QString::fromLatin1(caption), page), i / 3, (i % 3) * 2);
        grid->addWidget(box, i / 3, (i % 3) * 2 + 1);
        box->setFocusPolicy(Qt::ClickFocus);
        ++i;
    }
}

QWidget* frmChart::BuildDetailsTab()
{
    auto* page = new QWidget(this);
    // Surgeons
    Frame1 = ui::named<QGroupBox>(page, QStringLiteral("Frame1"), QStringLiteral("Surgeons"));
    auto* g1 = new QGridLayout(Frame1);
    const char* const surgeonCaptions[] = {"Surgeon    :", "1st Asst. :", "2nd Asst. :"};
    for (int i = 0; i < 3; ++i) {
        txtSurgeon[static_cast<std::size_t>(i)] = Box(Frame1, QStringLiteral("txtSurgeon_%1").arg(i));
        g1->addWidget(new QLabel(QString::fromLatin1(surgeonCaptions[i]), Frame1), i, 0);
        g1->addWidget(txtSurgeon[static_cast<std::size_t>(i)], i, 1);
        g1->addWidget(lblInfo[static_cast<std::size_t>(i)], i, 2);
    }
    txtOtherSurgeons = Box(Frame1, QStringLiteral("txtOtherSurgeons"));
    g1->addWidget(new QLabel(QStringLiteral("Others"), Frame1), 3, 0);
    g1->addWidget(txtOtherSurgeons, 3, 1, 1, 2);
    // Anaesthesiologists
    fraAnesthesiologists =
        ui::named<QGroupBox>(page, QStringLiteral("fraAnesthesiologists"), QStringLiteral("Anesthesiologists"));
    auto* g2 = new QGridLayout(fraAnesthesiologists);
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
    lblAnesthesia = ui::named<QLabel>(fraAnesthesiologists, QStringLiteral("lblAnesthesia"), QStringLiteral("Anesthesia Type"));
    txtAnesthesia = Box(fraAnesthesiologists, QStringLiteral("txtAnesthesia"));
    g2->addWidget(lblAnesthesia, 3, 0);
    g2->addWidget(txtAnesthesia, 3, 1, 1, 2);
    // Scrub and circulating nurses
    fraScrub = ui::named<QGroupBox>(page, QStringLiteral("fraScrub"), QStringLiteral("Scrub Nurses"));
    auto* g3 = new QGridLayout(fraScrub);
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
    txtOPerformed = Box(Frame7, QStringLiteral("txtOPerformed"));
    cboORRoom = ui::named<QComboBox>(Frame7, QStringLiteral("cboORRoom"));
    cboORRoom->setEditable(true);
    lblCategory = ui::named<QLabel>(Frame7, QStringLiteral("lblCategory"), QStringLiteral("Category"));
    cboCategory = ui::named<QComboBox>(Frame7, QStringLiteral("cboCategory"));
    lblSponge = ui::named<QLabel>(Frame7, QStringLiteral("lblSponge"), QStringLiteral("Sponge Count :"));
    auto* spongeBox = new QWidget(Frame7);
    auto* spongeRow = new QHBoxLayout(spongeBox);
    spongeRow->setContentsMargins(0, 0, 0, 0);
    optSponge[0] = ui::named<QRadioButton>(spongeBox, QStringLiteral("optSponge_0"), QStringLiteral("Yes"));
    optSponge[1] = ui::named<QRadioButton>(spongeBox, QStringLiteral("optSponge_1"), QStringLiteral("No"));
    spongeRow->addWidget(optSponge[0]);
    spongeRow->addWidget(optSponge[1]);
    txtSNurse[2] = Box(Frame7, QStringLiteral("txtSNurse_2"));
    auto* roomLabel = new QLabel(QStringLiteral("OR Rm#. :"), Frame7);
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
    dtpOperation0->hide();
    dtpOperation3->hide();
    lblOperation12 = ui::named<QLabel>(Frame6, QStringLiteral("lblOperation_12"), QStringLiteral("Anes. Done Date:"));
    lblOperation8 = ui::named<QLabel>(Frame6, QStringLiteral("lblOperation_8"), QStringLiteral("Anes. Done Time:"));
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
    cmdAROD = ui::named<QPushButton>(fraAROD, QStringLiteral("cmdAROD"), QStringLiteral("..."));
    g7->addWidget(txtAROD);
    g7->addWidget(cmdAROD);
    g7->addWidget(lblInfo[8], 1);
    fraRemarks = ui::named<QGroupBox>(page, QStringLiteral("fraRemarks"), QStringLiteral("Remarks"));
    auto* g8 = new QVBoxLayout(fraRemarks);
    txtRemarks = ui::named<QPlainTextEdit>(fraRemarks, QStringLiteral("txtRemarks"));
    txtRemarks->setTabChangesFocus(true);
    g8->addWidget(txtRemarks);
    txtProphylaxis = Box(page, QStringLiteral("txtProphylaxis"));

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
    prophylaxisLabel->setObjectName(QStringLiteral("Label1_3"));
    prophylaxis->addWidget(prophylaxisLabel);
    prophylaxis->addWidget(txtProphylaxis, 1);
    grid->addLayout(prophylaxis, 4, 0, 1, 2);
    return page;
}

QWidget* frmChart::BuildOthersTab()
{
    auto* page = new QWidget(this);
    const char* const captions[] = {"RVS Code (PHIC)", "RVS Description", "RVS Points", "Antiobiotic Prophylaxis Given"};
    for (int i = 0; i < 3; ++i)
        Label1[static_cast<std::size_t>(i)] =
            ui::named<QLabel>(page, QStringLiteral("Label1_%1").arg(i), QString::fromLatin1(captions[i]));
    Label1[3] = findChild<QLabel*>(QStringLiteral("Label1_3"));
    txtPhicCode = Box(page, QStringLiteral("txtPhicCode"));
    txtRVSDescription = Box(page, QStringLiteral("txtRVSDescription"));
    auto* grid = new QGridLayout(page);
    grid->addWidget(Label1[0], 0, 0);
    grid->addWidget(txtPhicCode, 1, 0);
    grid->addWidget(Label1[1], 0, 1);
    grid->addWidget(txtRVSDescription, 1, 1);
    grid->addWidget(Label1[2], 0, 2);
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
    for (int i = 0; i < 10; ++i) {
        auto* entry = ui::named<QPlainTextEdit>(SSTab1, QStringLiteral("txtEntry_%1").arg(i));
        entry->setTabChangesFocus(true);
        txtEntry[static_cast<std::size_t>(i)] = entry;
        SSTab1->addTab(entry, QString::fromLatin1(tabs[i]));
    }
    grid->addWidget(SSTab1, 2, 0, 1, 3);
    grid->setRowStretch(2, 1);
    return page;
}

QWidget* frmChart::BuildCountsTab()
{
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    column->addWidget(OptionFrame(page, QStringLiteral("Instruments"), optInstruments, QStringLiteral("optInstruments")));
    column->addWidget(OptionFrame(page, QStringLiteral("Sutures/Blade"), optSutures, QStringLiteral("optSutures")));
    column->addWidget(OptionFrame(page, QStringLiteral("Sponge Count"), optSpongeCount, QStringLiteral("optSpongeCount")));
    column->addStretch(1);
    return page;
}

QWidget* frmChart::BuildAnesthesiaTab()
{
    auto* page = new QWidget(this);
    SSTab3 = ui::named<QTabWidget>(page, QStringLiteral("SSTab3"));
    auto* info = new QWidget(SSTab3);
    auto* g = new QGridLayout(info);
    txtProposed = Box(info, QStringLiteral("txtProposed"));
    txtFoodIntake = Box(info, QStringLiteral("txtFoodIntake"));
    txtORNo = Box(info, QStringLiteral("txtORNo"));
    dtpTimeStart = TimeBox(info, QStringLiteral("dtpTimeStart"));
    dtpTimeEnd = TimeBox(info, QStringLiteral("dtpTimeEnd"));
    txtFluids = Box(info, QStringLiteral("txtFluids"));
    txtBloodLoss = Box(info, QStringLiteral("txtBloodLoss"));
    txtBloodProd = Box(info, QStringLiteral("txtBloodProd"));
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
    const char* const vitals[] = {"Blood Pressure:",
                                  "Temperature:",
                                  "Pulse Rate:",
                                  "Respiratory Rate:",
                                  "Respiratory Rate:",
                                  "Pulse Rate:",
                                  "O2 Saturation:",
                                  "Blood Pressure:"};
    for (int i = 0; i < 8; ++i) {
        QGroupBox* frame = i < 4 ? pre : post;
        QGridLayout* fg = i < 4 ? gp : gq;
        txtPreop[static_cast<std::size_t>(i)] = Box(frame, QStringLiteral("txtPreop_%1").arg(i));
        fg->addWidget(new QLabel(QString::fromLatin1(vitals[i]), frame), i % 4, 0);
        fg->addWidget(txtPreop[static_cast<std::size_t>(i)], i % 4, 1);
    }
    txtStatus = Box(post, QStringLiteral("txtStatus"));
    gq->addWidget(new QLabel(QStringLiteral("Status:"), post), 4, 0);
    gq->addWidget(txtStatus, 4, 1);
    auto* to = new QHBoxLayout;
    const char* const places[] = {"RR", "WARD", "ICU"};
    for (int i = 0; i < 3; ++i) {
        optTO[static_cast<std::size_t>(i)] =
            ui::named<QRadioButton>(post, QStringLiteral("optTO_%1").arg(i), QString::fromLatin1(places[i]));
        to->addWidget(optTO[static_cast<std::size_t>(i)]);
    }
    gq->addWidget(new QLabel(QStringLiteral("TO:"), post), 5, 0);
    gq->addLayout(to, 5, 1);
    g->addWidget(pre, 0, 2, 4, 1);
    g->addWidget(post, 4, 2, 4, 1);
    SSTab3->addTab(info, QStringLiteral("Other Info"));
    const auto notes = [this](const QString& name) {
        auto* box = ui::named<QPlainTextEdit>(SSTab3, name);
        box->setTabChangesFocus(true);
        return box;
    };
    txtSystemReview = notes(QStringLiteral("txtSystemReview"));
    txtPremedication = notes(QStringLiteral("txtPremedication"));
    txtInductions = notes(QStringLiteral("txtInductions"));
    txtMaintenance = notes(QStringLiteral("txtMaintenance"));
    SSTab3->addTab(txtSystemReview, QStringLiteral("System Review,PERT, PE"));
    SSTab3->addTab(txtPremedication, QStringLiteral("Premedication - Dose, Route, Time & Effects"));
    SSTab3->addTab(txtInductions, QStringLiteral("Inductions"));
    SSTab3->addTab(txtMaintenance, QStringLiteral("Maintenance"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(SSTab3);
    return page;
}

void frmChart::Connect()
{
    ui::InstallKeyFilter(this);
    // The look-up boxes take their own Enter.
    for (QLineEdit* box : {txtSurgeon[0], txtSurgeon[1], txtSurgeon[2], txtAnesthesiologist, txtAnesth[0],
                           txtAnesth[1], txtSNurse[0], txtSNurse[1], txtSNurse[2], txtCNurse[0], txtCNurse[1],
                           txtAnesthesia, txtOPerformed, txtPhicCode})
        box->setProperty("enterHandled", true);
    for (int i = 0; i < 3; ++i) {
        connect(txtSurgeon[static_cast<std::size_t>(i)], &QLineEdit::returnPressed, this, [this, i] {
            DoctorLookup(txtSurgeon[static_cast<std::size_t>(i)], lblInfo[static_cast<std::size_t>(i)]);
        });
    }
    connect(txtAnesthesiologist, &QLineEdit::returnPressed, this, [this] { DoctorLookup(txtAnesthesiologist, lblInfo[7]); });
    connect(txtAnesth[0], &QLineEdit::returnPressed, this, [this] { DoctorLookup(txtAnesth[0], lblInfo[10]); });
    connect(txtAnesth[1], &QLineEdit::returnPressed, this, [this] { DoctorLookup(txtAnesth[1], lblInfo[12]); });
    const std::pair<QLineEdit*, QLabel*> staff[] = {{txtSNurse[0], lblInfo[3]},
                                                    {txtSNurse[1], lblInfo[4]},
                                                    {txtSNurse[2], lblInfo[13]},
                                                    {txtCNurse[0], lblInfo[5]},
                                                    {txtCNurse[1], lblInfo[6]}};
    for (const auto& [box, name] : staff)
        connect(box, &QLineEdit::returnPressed, this, [this, box = box, name = name] { StaffLookup(box, name); });
    connect(txtAnesthesia, &QLineEdit::returnPressed, this, &frmChart::AnesthesiaLookup);
    connect(txtOPerformed, &QLineEdit::returnPressed, this, &frmChart::ProcedureLookup);
    connect(cmdAROD, &QPushButton::clicked, this, &frmChart::cmdAROD_Click);
    connect(txtPhicCode, &QLineEdit::returnPressed, this, &frmChart::PhicCodeEnter);
    // Any change of the code takes the description and points of the code before away.
    connect(txtPhicCode, &QLineEdit::textEdited, this, [this] {
        txtRVSDescription->clear();
        lblInfo[15]->clear();
    });
    for (int i = 0; i < 4; ++i)
        connect(cmdOption[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    connect(cmdReset, &QPushButton::clicked, this, &frmChart::cmdReset_Click);
    // Linked pickers: "Time Started:" into "Anesthesia Time:"; "Time Ended:" and "Anes. Done Time:" together.
    connect(dtpTimeStart, &QTimeEdit::timeChanged, this, [this](QTime t) { dtpAnesTime->setTime(t); });
    connect(dtpTimeEnd, &QTimeEdit::timeChanged, this, [this](QTime t) {
        if (dtpAnesDone->time() != t)
            dtpAnesDone->setTime(t);
    });
    connect(dtpAnesDone, &QTimeEdit::timeChanged, this, [this](QTime t) {
        if (dtpTimeEnd->time() != t)
            dtpTimeEnd->setTime(t);
    });
    // The procedure name can be read whole in its tooltip.
    lblInfo[9]->setMouseTracking(true);
    lblInfo[9]->installEventFilter(this);
    // Every typed apostrophe becomes a backquote, in whichever box has the focus.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

bool frmChart::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->text() == u"'") {
            ui::ResendKeyAs(static_cast<QWidget*>(watched), *key, QStringLiteral("`"));
            return true;
        }
    } else if (event->type() == QEvent::MouseMove && watched == lblInfo[9]) {
        lblInfo[9]->setToolTip(lblInfo[9]->text());
    }
    return QDialog::eventFilter(watched, event);
}

bool frmChart::Open()
{
    if (m_opened)
        return !m_openFailed;
    m_opened = true;
    try {
        Opening();
        return true;
    } catch (const std::exception& e) {
        m_openFailed = true;
        foundation::ShowErrorBox(e);
        return false;
    }
}

void frmChart::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Shown without Open() (the window registry): the opening runs now, and a failure closes it.
    if (!m_opened && !Open())
        QTimer::singleShot(0, this, &QDialog::reject);
}

void frmChart::Opening()
{
    const auto& p = foundation::Parameters();
    foundation::LoadHospitalSettings();
    const auto& g = foundation::G();
    const QString site = g.HospitalClientCode;
    // Category list
    cboCategory->clear();
    cboCategory->addItems(CategoryList(false, false));
    cboCategory->setEnabled(!g.NursingORCategoryAuto);
    if (!g.NursingORCategoryAuto) {
        if (p.HideOpenHeartCategory())
            cboCategory->removeItem(3);
        if (p.HideMediumCategory())
            cboCategory->removeItem(1);
    }
    cboCategory->setCurrentIndex(-1);
    cmdOption[2]->setVisible(g.HospitalORTechPrint);
    // Site layouts
    for (int i = 0; i < 10; ++i)
        SSTab1->setTabVisible(i, true);
    fraAROD->setVisible(true);
    for (QWidget* w : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(fraAnesthesiologists),
                       static_cast<QWidget*>(fraScrub), static_cast<QWidget*>(fraCirculating),
                       static_cast<QWidget*>(Frame6), static_cast<QWidget*>(lblAnesthesia),
                       static_cast<QWidget*>(lblOPerformed), static_cast<QWidget*>(Label1[0]),
                       static_cast<QWidget*>(Label1[1]), static_cast<QWidget*>(Label1[2])})
        MarkRequired(w, true);
    MarkRequired(findChild<QLabel*>(QStringLiteral("lblORRoom")), true);
    MarkRequired(lblCategory, false);
    if (site == u"XEV") {
        SSTab1->setTabVisible(6, false);
        SSTab1->setTabVisible(2, false);
        SSTab1->setTabVisible(3, false);
        optSponge[0]->setText(QStringLiteral("Complete"));
        optSponge[1]->setText(QStringLiteral("Incomplete"));
        fraAROD->setVisible(false);
    } else {
        SSTab1->setTabVisible(9, false);
    }
    const bool qarv = site == u"QARV";
    if (qarv) {
        SSTab1->setTabVisible(2, false);
        SSTab1->setTabVisible(3, false);
        for (QWidget* w : {static_cast<QWidget*>(fraCirculating), static_cast<QWidget*>(fraAnesthesiologists),
                           static_cast<QWidget*>(fraScrub), static_cast<QWidget*>(lblAnesthesia)})
            MarkRequired(w, false);
    }
    SSTab2->setTabVisible(3, qarv);
    cmdOption[3]->setVisible(qarv);
    const bool noPostCharge = p.ClinicalOperationWithNoPostCharge();
    txtOPerformed->setReadOnly(!noPostCharge);
    // With the procedure typed freely the code box upper-cases; locked, it keeps the keys as they come.
    txtOPerformed->setProperty("noUpperCase", !noPostCharge);
    foundation::GetServerDate();
    InitializeEntry();
    SSTab2->setCurrentIndex(0);
    lblInfo[9]->setText(m_procedureName);
    txtOPerformed->setText(m_procedureId);
    LoadStoredOperation();
    if (p.DontRequirePHICCOde()) {
        for (int i = 0; i < 3; ++i)
            MarkRequired(Label1[static_cast<std::size_t>(i)], false);
    }
    cmdReset->setVisible(CurrentOperatingNum() != u"0");
    const bool anesthesiaDone = p.ShowAnesthesiaDone();
    for (QWidget* w : {static_cast<QWidget*>(lblOperation8), static_cast<QWidget*>(dtpAnesDone),
                       static_cast<QWidget*>(dtpAnesDoneDate), static_cast<QWidget*>(lblOperation12)})
        w->setVisible(anesthesiaDone);
    const bool completeInc = p.ShowCompleteInc();
    for (QWidget* w : {static_cast<QWidget*>(lblSponge), static_cast<QWidget*>(optSponge[0]),
                       static_cast<QWidget*>(optSponge[1])})
        w->setVisible(!completeInc);
    SSTab2->setTabVisible(2, completeInc);
    if (p.RequireChartCategory())
        MarkRequired(lblCategory, true);
    if (p.DontRequireAnes()) {
        MarkRequired(fraAnesthesiologists, false);
        MarkRequired(lblAnesthesia, false);
    }
    if (p.DontRequireScrub())
        MarkRequired(fraScrub, false);
    if (p.DontRequireCirc())
        MarkRequired(fraCirculating, false);
    if (site == u"WUNTAL")
        MarkRequired(Frame6, false);
    txtSurgeon[0]->setFocus();
}

void frmChart::InitializeEntry()
{
    LoadPatientHeader();
    const QDate admitted = DateOf(txtDateAdmitted->text());
    if (!admitted.isValid())
        throw std::runtime_error("Type mismatch");
    dtpOperation0->setMinimumDate(admitted);
    const QDateTime now = foundation::G().ServerDateTime;
    dtpOperation0->setDate(now.date());
    for (QTimeEdit* t : {dtpCuttingTime, dtpClosingTime, dtpOperation3, dtpAnesTime, dtpTimeIn, dtpTimeOut})
        t->setTime(now.time());
    for (QDateEdit* d : {dtpOp, dtpOut, dtpAnesDate, dtpCutDate, dtpCloseDate})
        d->setDate(now.date());
    if (SSTab2->isTabVisible(3)) {
        dtpTimeStart->setTime(now.time());
        dtpTimeEnd->setTime(now.time());
    }
    if (foundation::Parameters().ShowAnesthesiaDone()) {
        dtpAnesDone->setTime(now.time());
        dtpAnesDoneDate->setDate(now.date());
    }
    for (QLineEdit* box : {txtSurgeon[0], txtSurgeon[1], txtSurgeon[2], txtSNurse[0], txtSNurse[1], txtCNurse[0],
                           txtCNurse[1], txtAnesthesiologist, txtAnesthesia, txtAROD, txtOPerformed})
        box->clear();
    txtRemarks->clear();
    for (int i = 0; i < 8; ++i)
        txtEntry[static_cast<std::size_t>(i)]->clear();
    for (int i = 0; i <= 7; ++i)
        lblInfo[static_cast<std::size_t>(i)]->clear();
    lblInfo[9]->clear();
    optSponge[0]->setChecked(true);
    LoadORRooms();
}

void frmChart::LoadPatientHeader()
{
    const auto& patient = foundation::Patient();
    const QString idNum = patient.IdNum();
    txtID->setText(idNum);
    txtPno->setText(patient.HospNum());
    const auto nameOf = [](const components::PatientMasterData& p) {
        return text::TrimBlanksRight(p.LastName) + QStringLiteral(", ") + text::TrimBlanksRight(p.FirstName) + u' ' +
               text::TrimBlanksRight(p.MiddleName);
    };
    components::clsPatientSearch& search = components::PatientSearch();
    if (!foundation::IsOutPatientVisit(idNum)) {
        m_patientKind = QStringLiteral("I");
        if (!search.ValidateAdmission(idNum))
            return;
        components::AdmissionRecord& a = search.Admission();
        a.Refresh();
        txtPatient->setText(nameOf(a.Patient()));
        txtSex->setText(a.Patient().Sex);
        txtDob->setText(a.Patient().BirthDate.isValid() ? text::FormatDate(a.Patient().BirthDate) : QString());
        txtDiagnosis->setText(a.History.AdmittingDiagnosis);
        txtAge->setText(a.Age);
        txtRoom->setText(a.Room.RoomID);
        txtDateAdmitted->setText(text::FormatDateTime(a.AdmissionDate));
        txtDateDischarged->setText(a.DischargeDate.isValid() ? text::FormatDateTime(a.DischargeDate) : QString());
        txtDoctor2->setText(a.AttendingDoctor1.CompleteName);
        txtDoctor3->setText(a.AttendingDoctor2.CompleteName);
        txtDoctor1->setText(a.AdmittingDoctor.CompleteName);
        return;
    }
    m_patientKind = QStringLiteral("O");
    components::OutPatientRecord& visit = search.PatientClass().clsOutPatient();
    if (!visit.OpenOutPatient(idNum, txtPno->text()))
        return;
    if (visit.Patient().LoadPatient(txtPno->text())) {
        txtPatient->setText(nameOf(visit.Patient()));
        txtSex->setText(visit.Patient().Sex);
        txtDob->setText(text::FormatDate(visit.Patient().BirthDate));
        txtAge->setText(visit.Patient().Age);
        txtRoom->setText(QStringLiteral("OPD"));
        txtDoctor2->setText(visit.Doctor2.CompleteName);
        txtDoctor3->setText(visit.Doctor3.CompleteName);
        txtDoctor1->setText(visit.Doctor1.CompleteName);
    }
    txtDateAdmitted->setText(text::FormatDate(visit.AdmissionDate.date()));
    txtDateDischarged->setText(visit.DischargeDate.isValid() ? text::FormatDate(visit.DischargeDate.date()) : QString());
}

void frmChart::LoadORRooms()
{
    cboORRoom->clear();
    try {
        const db::Recordset rs = foundation::Db().open(
            QStringLiteral("SELECT RoomName as [Room Name] FROM SCHEDULE..tbORRoom where ISNULL(STATUS,'Y') = 'Y' "
                           "ORDER BY SORTORDER"));
        for (const QVariantList& row : rs.Rows())
            cboORRoom->addItem(row.value(0).toString());
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e); // the opening goes on without rooms
    }
    cboORRoom->setCurrentIndex(-1);
    cboORRoom->setEditText(QString());
}

void frmChart::LoadStoredOperation()
{
    const auto& patient = foundation::Patient();
    const db::Recordset rs = foundation::Db().callProc(
        QStringLiteral("STATION..sp_Get_ORDiagnosis"),
        {patient.HospNum(), patient.IdNum(), CurrentOperatingNum().trimmed().toLongLong()});
    if (rs.IsEmpty())
        return;
    const auto text = [&rs](const char* column) { return rs.Text(QString::fromLatin1(column)); };
    const auto setTime = [&text](QTimeEdit* picker, const char* column) {
        if (!text(column).isEmpty())
            picker->setTime(ParseTimeText(text(column)));
    };
    const auto setDate = [&text](QDateEdit* picker, const char* column) {
        if (!text(column).isEmpty())
            picker->setDate(DateOf(text(column)));
    };
    const bool anesthesiaTab = SSTab2->isTabVisible(3);
    for (int i = 0; i < 3; ++i)
        txtSurgeon[static_cast<std::size_t>(i)]->setText(rs.Text(QStringLiteral("SurgeonID%1").arg(i + 1)));
    txtSNurse[0]->setText(text("SnurseID1"));
    txtSNurse[1]->setText(text("SnurseID2"));
    txtCNurse[0]->setText(text("CnurseID1"));
    txtCNurse[1]->setText(text("CnurseID2"));
    txtAnesthesiologist->setText(text("AnestheID"));
    txtAnesthesia->setText(text("Anesthesia"));
    setTime(dtpCuttingTime, "OperationTime1");
    setTime(dtpClosingTime, "OperationTime2");
    setTime(dtpAnesTime, "AnesthesiaTime");
    if (anesthesiaTab)
        setTime(dtpTimeStart, "AnesthesiaTime");
    setDate(dtpOp, "OperationDate");
    setTime(dtpTimeIn, "PatientIn");
    setTime(dtpTimeOut, "PatientOut");
    setDate(dtpOut, "OperationDateEnd");
    setDate(dtpAnesDate, "AnesthesiaDate");
    setDate(dtpCutDate, "CuttingDate");
    setDate(dtpCloseDate, "ClosingDate");
    txtAnesth[0]->setText(text("Anesth1"));
    txtAnesth[1]->setText(text("Anesth2"));
    lblInfo[10]->setText(text("Anesth1Name"));
    lblInfo[12]->setText(text("Anesth2Name"));
    txtSNurse[2]->setText(text("Nurse3"));
    lblInfo[13]->setText(text("Nurse3Name"));
    txtAROD->setText(text("AROD"));
    txtRemarks->setPlainText(text("Remarks"));
    lblInfo[8]->setText(text("ARODoctor"));
    lblInfo[0]->setText(text("Surgeon1"));
    lblInfo[1]->setText(text("Surgeon2"));
    lblInfo[2]->setText(text("Surgeon3"));
    lblInfo[3]->setText(text("SNurse1"));
    lblInfo[4]->setText(text("SNurse2"));
    lblInfo[5]->setText(text("CNurse1"));
    lblInfo[6]->setText(text("CNurse2"));
    lblInfo[7]->setText(text("Anesthesiologist"));
    lblInfo[9]->setText(text("Procedures"));
    txtCOthers->setText(text("CNOthers"));
    txtSOthers->setText(text("SNOthers"));
    cboORRoom->setEditText(text("ORNumber"));
    if (rs.HasField(QStringLiteral("Prophylaxis")))
        txtProphylaxis->setText(text("Prophylaxis"));
    db::Connection& conn = foundation::Db();
    const QString site = foundation::G().HospitalClientCode;
    if (site == u"WUG" || site == u"XEV") {
        txtPhicCode->setText(m_procedureId);
        txtRVSDescription->setText(m_procedureName);
    } else {
        txtPhicCode->setText(text("PHICCode"));
        if (!text::TrimBlanks(txtPhicCode->text()).isEmpty())
            txtRVSDescription->setText(discharge::GetRVSDescription(conn, txtPhicCode->text()));
    }
    lblInfo[15]->setText(discharge::GetRVSUnit(conn, txtPhicCode->text()));
    txtOtherSurgeons->setText(text("OtherSurgeons"));
    const char* const notes[] = {"prod", "psod", "procnd", "psoc", "meds", "drains", "PF", "ot", "Opfindings"};
    for (int i = 0; i < 9; ++i)
        txtEntry[static_cast<std::size_t>(i)]->setPlainText(text(notes[i]));
    if (rs.HasField(QStringLiteral("SpecificDesc")))
        txtEntry[9]->setPlainText(text("SpecificDesc"));
    const QString category = foundation::G().NursingORCategoryAuto ? CategoryOfUnit(rs.Value(QStringLiteral("Unit")))
                                                                    : CategoryOfCode(text("Category"));
    cboCategory->setCurrentIndex(cboCategory->findText(category));
    const auto& p = foundation::Parameters();
    const auto choose = [](std::array<QRadioButton*, 2>& options, const QString& code) {
        if (code == u"Y")
            options[0]->setChecked(true);
        else if (code == u"N")
            options[1]->setChecked(true);
        else
            ClearOptions({options[0], options[1]});
    };
    if (p.ShowCompleteInc()) {
        choose(optSpongeCount, text("SC"));
        choose(optInstruments, text("Instrument"));
        choose(optSutures, text("Sutures"));
    } else if (text("SC") == u"Y") {
        optSponge[0]->setChecked(true);
    } else if (text("SC") == u"N") {
        optSponge[1]->setChecked(true);
    }
    if (p.ShowAnesthesiaDone() && !text("AnesthesiaEndTime").isEmpty()) {
        setTime(dtpAnesDone, "AnesthesiaEndTime");
        setDate(dtpAnesDoneDate, "AnesDoneDate");
        if (anesthesiaTab)
            setTime(dtpTimeEnd, "AnesthesiaEndTime");
    }
    if (anesthesiaTab)
        LoadAnesthesiaRecord(rs);
}

void frmChart::LoadAnesthesiaRecord(const db::Recordset& rs)
{
    const auto text = [&rs](const char* column) { return rs.Text(QString::fromLatin1(column)); };
    txtProposed->setText(text("OperationProposed"));
    txtFoodIntake->setText(text("FoodIntake"));
    txtORNo->setText(text("ManualORNo"));
    txtFluids->setText(text("TotalFluids"));
    txtBloodLoss->setText(text("BloodLoss"));
    txtBloodProd->setText(text("BloodProducts"));
    const char* const vitals[] = {
        "PreOPBP", "PreOPTemp", "PreOPPR", "PreOPRR", "PostOPRR", "PostOPPR", "PostOPO2Sat", "PostOPBP"};
    for (int i = 0; i < 8; ++i)
        txtPreop[static_cast<std::size_t>(i)]->setText(text(vitals[i]));
    txtStatus->setText(text("PostOPStatus"));
    const auto to = text::StrictNumber(text("PostOPTO").trimmed());
    ClearOptions({optTO[0], optTO[1], optTO[2]});
    if (to && (*to == 0 || *to == 1 || *to == 2))
        optTO[static_cast<std::size_t>(*to)]->setChecked(true);
    txtSystemReview->setPlainText(text("SystemReview"));
    txtPremedication->setPlainText(text("Premedication"));
    txtInductions->setPlainText(text("Inductions"));
    txtMaintenance->setPlainText(text("Maintenance"));
}

void frmChart::cmdOption_Click(int index)
{
    try {
        switch (index) {
        case 0:
            SaveOperationRecord();
            break;
        case 1:
            if (ui::MsgBox(QStringLiteral("Are you sure to close this window?"),
                           ui::vbYesNo | ui::vbQuestion,
                           QStringLiteral("Confirmation")) == ui::vbYes)
                accept();
            break;
        case 2:
            PrintRecord(QStringLiteral("OperationProcedure.RPT"), QStringLiteral("Sorry, no clinical operation record."), true);
            break;
        default:
            PrintRecord(QStringLiteral("AnesthesiaRecord.RPT"), QStringLiteral("Sorry, no anesthesia record to print."), false);
            break;
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmChart::PrintRecord(const QString& reportFile, const QString& noRecordMessage, bool writeLog)
{
    if (CurrentOperatingNum() == u"0") {
        ui::MsgBox(noRecordMessage, ui::vbInformation, kChartNotification);
        return;
    }
    shell::LoadReport(foundation::ProgramFolder() + QStringLiteral("\\Reports\\") + reportFile,
                      {txtID->text(), CurrentOperatingNum()});
    shell::ShowReport(false, QString(), false, true, 125);
    if (writeLog) {
        foundation::WriteStationLog(
            txtID->text(), foundation::remarks::PrintClinicalOperation, foundation::EmployeeCode(), QStringLiteral("OR"));
    }
}

void frmChart::cmdReset_Click()
{
    try {
        if (ui::MsgBox(QStringLiteral("Are you sure want to reset saved information for this operation?"),
                       ui::vbYesNo | ui::vbExclamation,
                       QStringLiteral("Confirmation")) != ui::vbYes)
            return;
        const QString user = foundation::SignInForCommand(this, true);
        if (user.isEmpty())
            return;
        if (!foundation::CheckUserRight(QStringLiteral("37"), user)) {
            ui::MsgBox(QStringLiteral("Sorry, you don't have access to reset clinical operations."),
                       ui::vbInformation,
                       kChartNotification);
            return;
        }
        ResetOperation(foundation::Db(),
                       CurrentOperatingNum().trimmed().toLongLong(),
                       txtID->text(),
                       foundation::G().ValidationReason,
                       user);
        ui::MsgBox(QStringLiteral("Information successfully reset."), ui::vbInformation, kChartNotification);
        accept();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

} // namespace operating_room
