/*
 * Creates the schedule window's widgets, stores them in the public pointers of frmScheduler and
 * arranges them: header on top, request form at the left, day plan with its details panel and the
 * list button at the right. It must run once, before anything touches those pointers, since they
 * have no value until then. No signal that loads or saves data is connected here; the connections
 * made are for the display of long texts. Date limits and entries are set later by the reset.
 */
#include "operating_room/frmScheduler.h"

#include "operating_room/DayPlan.h"
#include "ui/DatePicker.h"
#include "ui/Named.h"
#include "ui/TextWidth.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

// The schedule window's header, request frame, day plan and details panel.
namespace operating_room {

namespace {

// Makes a display box, used for the header and for the details panel. Click focus keeps it out of
// the Tab order, while its text can still be selected and copied.
QLineEdit* HeaderBox(QWidget* parent, const QString& name)
{
    auto* box = ui::named<QLineEdit>(parent, name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::ClickFocus);
    // A text wider than its box shows from its start, not its end.
    QObject::connect(box, &QLineEdit::textChanged, box, [box] { box->setCursorPosition(0); });
    return box;
}

} // namespace

void frmScheduler::BuildLayout()
{
    // Header
    auto* header = ui::named<QGroupBox>(this, QStringLiteral("Frame3"));
    auto* hg = new QGridLayout(header);
    // Holds the addresses of the member pointers, so that the loop below can assign the members
    // themselves. The order decides the place in the grid.
    const std::pair<const char*, QLineEdit**> boxes[] = {
        {"Patient Name", &txtPatient}, {"Attending Dr.", &txtDoctor}, {"ADM. Date", &txtDateAdmitted},
        {"Admission#", &txtID},        {"Hospital #", &txtPno},       {"Room #", &txtRoom},
        {"Birthdate", &txtDob},        {"Status", &txtStatus},        {"Diet", &txtAdiet},
        {"Age", &txtAge},              {"Ht.           cm.", &txtHt}, {"Wt.          kg.", &txtWt},
        {"Sex", &txtSex},              {"B.T.", &txtBloodType},       {"Patient Acct.", &txtAccount},
        {"Adm. Diagnosis", &txtDiagnosis}, {"DCR. Date", &txtDateDischarged}};
    // Matched to the table above by position alone: a field added to or moved in one list needs
    // the same change in the other, or boxes get the wrong object names.
    const QString names[] = {QStringLiteral("txtPatient"), QStringLiteral("txtDoctor"), QStringLiteral("txtDateAdmitted"),
                             QStringLiteral("txtID"), QStringLiteral("txtPno"), QStringLiteral("txtRoom"),
                             QStringLiteral("txtDob"), QStringLiteral("txtStatus"), QStringLiteral("txtAdiet"),
                             QStringLiteral("txtAge"), QStringLiteral("txtHt"), QStringLiteral("txtWt"),
                             QStringLiteral("txtSex"), QStringLiteral("txtBloodType"), QStringLiteral("txtAccount"),
                             QStringLiteral("txtDiagnosis"), QStringLiteral("txtDateDischarged")};
    int i = 0;
    for (const auto& [caption, box] : boxes) {
        *box = HeaderBox(header, names[i]);
        auto* label = new QLabel(QString::fromLatin1(caption), header);
        // Six fields to a row, each taking a label column and a box column. Age, at index 9, gets
        // row 1, with its label in column 6 and its box in column 7.
        hg->addWidget(label, i / 6, (i % 6) * 2);
        hg->addWidget(*box, i / 6, (i % 6) * 2 + 1);
        ++i;
    }
    // The header tells whom the request is for: the name box is wide enough for the whole name and
    // the admission date for its time (the header has no room for more: a longer account or
    // diagnosis shows from its start).
    // What room is left goes first to the doctor's name and the admission number and diagnosis.
    for (int c = 1; c < 12; c += 2)
        hg->setColumnStretch(c, c == 3 || c == 7 ? 2 : 1);
    for (QLineEdit* box : {txtPatient, txtDateAdmitted})
        connect(box, &QLineEdit::textChanged, this, [box](const QString& shown) {
            // Upper limit for the minimum width: a text needing 510 pixels gets 420, one needing
            // 180 gets 180. The minimum follows each change, so a shorter name gives the room
            // back.
            constexpr int kWidest = 420;
            box->setMinimumWidth(std::min(ui::BoxWidthFor(*box, shown), kWidest));
        });
    // The discharge date is kept below the strip, as on the paper form: filled, not seen.
    txtDateDischarged->hide();
    // This is the caption of the discharge date: index 16 falls in row 2, column 8. The position
    // has to be changed if the table of fields changes.
    hg->itemAtPosition(2, 8)->widget()->hide();
    lblPhilhealth[0] = ui::named<QLabel>(header, QStringLiteral("lblPhilhealth_0"), QStringLiteral("PHIC TYPE "));
    lblPhilhealth[1] = ui::named<QLabel>(header, QStringLiteral("lblPhilhealth_1"));
    lblPhilhealth[1]->setStyleSheet(QStringLiteral("font-weight: bold;"));
    // Columns 10 and 11 of row 2 are the pair right after the last field, where an eighteenth
    // entry in the table would also land.
    hg->addWidget(lblPhilhealth[0], 2, 10);
    hg->addWidget(lblPhilhealth[1], 2, 11);

    // Request
    auto* request = ui::named<QGroupBox>(this, QStringLiteral("fraSchedule"), QStringLiteral("Request for Operation Schedule"));
    auto* rg = new QGridLayout(request);
    // Index 0 is the code and index 1 the wording, as the lookups and the save expect; on screen
    // the wording stands first.
    txtOperation[0] = ui::named<QLineEdit>(request, QStringLiteral("txtOperation_0"));
    txtOperation[1] = ui::named<QLineEdit>(request, QStringLiteral("txtOperation_1"));
    // The procedure is kept as typed, whether it is searched for or typed freely.
    txtOperation[1]->setProperty("noUpperCase", true);
    // Read-only and without focus, so the code can come from a lookup but not from the keyboard.
    txtOperation[0]->setReadOnly(true);
    txtOperation[0]->setFocusPolicy(Qt::NoFocus);
    cmdProcedure = ui::named<QPushButton>(request, QStringLiteral("cmdProcedure"), QStringLiteral("..."));
    // Current grid row, raised before each new line of the form: procedure 0, surgeons 1 to 4,
    // anesthesiologist 5, and on to the buttons in row 10.
    int row = 0;
    rg->addWidget(new QLabel(QStringLiteral("Procedure:"), request), row, 0);
    rg->addWidget(txtOperation[1], row, 1);
    rg->addWidget(txtOperation[0], row, 2);
    rg->addWidget(cmdProcedure, row, 3);
    // All eight boxes are created before the lookup buttons. Qt's default Tab order follows
    // creation, so Tab passes through the names before it reaches the buttons.
    for (int s = 0; s < 8; ++s)
        txtSurgeon[static_cast<std::size_t>(s)] = ui::named<QLineEdit>(request, QStringLiteral("txtSurgeon_%1").arg(s));
    for (int s = 0; s < 4; ++s) {
        // Object names count from 1 and indexes from 0: for s = 2 the button is named cmdSurgeon3
        // and belongs to name box 5 and code box 4.
        cmdSurgeon[static_cast<std::size_t>(s)] =
            ui::named<QPushButton>(request, QStringLiteral("cmdSurgeon%1").arg(s + 1), QStringLiteral("..."));
        ++row;
        rg->addWidget(new QLabel(s == 0 ? QStringLiteral("Surgeon") : QStringLiteral("Co - Surgeon"), request), row, 0);
        rg->addWidget(txtSurgeon[static_cast<std::size_t>(s * 2 + 1)], row, 1);
        rg->addWidget(txtSurgeon[static_cast<std::size_t>(s * 2)], row, 2);
        rg->addWidget(cmdSurgeon[static_cast<std::size_t>(s)], row, 3);
        txtSurgeon[static_cast<std::size_t>(s * 2)]->setFocusPolicy(Qt::ClickFocus);
        // The code box keeps keys as they come; the name box upper-cases them.
        txtSurgeon[static_cast<std::size_t>(s * 2)]->setProperty("noUpperCase", true);
    }
    txtAnesthesiologist[0] = ui::named<QLineEdit>(request, QStringLiteral("txtAnesthesiologist_0"));
    txtAnesthesiologist[1] = ui::named<QLineEdit>(request, QStringLiteral("txtAnesthesiologist_1"));
    // Tab skips the code box, yet it can be clicked and typed in, unlike the procedure code.
    txtAnesthesiologist[0]->setFocusPolicy(Qt::ClickFocus);
    cmdAnes = ui::named<QPushButton>(request, QStringLiteral("cmdAnes"), QStringLiteral("..."));
    ++row;
    rg->addWidget(new QLabel(QStringLiteral("Anesthesiologist"), request), row, 0);
    rg->addWidget(txtAnesthesiologist[1], row, 1);
    rg->addWidget(txtAnesthesiologist[0], row, 2);
    rg->addWidget(cmdAnes, row, 3);
    dtpSchedule0 = ui::NewDatePicker(request, QStringLiteral("dtpSchedule_0"));
    cboStartTime = ui::named<QComboBox>(request, QStringLiteral("cboStartTime"));
    cboStartTime->setEditable(true);
    // The start keeps the letter case it is typed in ("On Call AM" is sent as shown).
    cboStartTime->setProperty("noUpperCase", true);
    // An editable combo box takes its keys in an inner line edit, so the property goes there too.
    // That line edit exists only after setEditable(true); before it lineEdit() returns null.
    cboStartTime->lineEdit()->setProperty("noUpperCase", true);
    cboStartTime->addItems(chart::StartTimeEntries());
    // These three follow the timed entries. As the box is editable, other texts can be entered
    // too, and the start is checked when saving.
    cboStartTime->addItems({QStringLiteral("On Call AM"), QStringLiteral("On Call PM"), QStringLiteral("Emergency")});
    txtScheduleRemarks = ui::named<QPlainTextEdit>(request, QStringLiteral("txtScheduleRemarks"));
    chkClearance = ui::named<QCheckBox>(request, QStringLiteral("chkClearance"), QStringLiteral("Clearance Details"));
    cmdSave = ui::named<QPushButton>(request, QStringLiteral("cmdSaveSchedule_0"), QStringLiteral("Save"));
    cmdClose = ui::named<QPushButton>(request, QStringLiteral("cmdClose"), QStringLiteral("Close"));
    ++row;
    rg->addWidget(new QLabel(QStringLiteral("Schedule Date:"), request), row, 0);
    rg->addWidget(dtpSchedule0, row, 1);
    ++row;
    rg->addWidget(new QLabel(QStringLiteral("Starting Time :"), request), row, 0);
    rg->addWidget(cboStartTime, row, 1);
    ++row;
    rg->addWidget(new QLabel(QStringLiteral("Remarks"), request), row, 0, Qt::AlignTop);
    rg->addWidget(txtScheduleRemarks, row, 1, 1, 3);
    ++row;
    rg->addWidget(chkClearance, row, 1);
    ++row;
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    rg->addLayout(buttons, row, 0, 1, 4);
    // The empty row below the buttons takes the spare height, which keeps the form's lines
    // together at the top.
    rg->setRowStretch(row + 1, 1);

    // Day plan and its details panel
    Schedule1 = new DayPlan(this);
    auto* planArea = new QScrollArea(this);
    planArea->setObjectName(QStringLiteral("Shape12"));
    // The scroll area takes ownership of the plan here, so Schedule1 must not be deleted
    // separately.
    planArea->setWidget(Schedule1);
    planArea->setWidgetResizable(true);
    cmdList = ui::named<QPushButton>(this, QStringLiteral("cmdSaveSchedule_3"), QStringLiteral("List of OR Schedule Requests"));
    pictSchedule = ui::named<QGroupBox>(this, QStringLiteral("pictSchedule"), QStringLiteral("Schedule Details"));
    auto* dg = new QGridLayout(pictSchedule);
    // The object names in this panel differ from the member names, for example txtDuration_5 for
    // txtScheduleDate; a search by object name has to use the former.
    txtScheduleRoom = HeaderBox(pictSchedule, QStringLiteral("txtScheduleRoom_2"));
    txtScheduleDate = HeaderBox(pictSchedule, QStringLiteral("txtDuration_5"));
    txtStartTime = HeaderBox(pictSchedule, QStringLiteral("txtDuration_2"));
    txtLength = HeaderBox(pictSchedule, QStringLiteral("txtDuration_3"));
    txtDetails = ui::named<QPlainTextEdit>(pictSchedule, QStringLiteral("txtDuration_4"));
    txtDetails->setReadOnly(true);
    cmdCloseDetails = ui::named<QPushButton>(pictSchedule, QStringLiteral("cmdSaveSchedule_2"), QStringLiteral("Close"));
    dg->addWidget(new QLabel(QStringLiteral("Scheduled Details"), pictSchedule), 0, 0, 1, 2);
    // Plain pointers are enough here, since these boxes already exist; the table only pairs them
    // with captions.
    const std::pair<const char*, QWidget*> details[] = {{"Room", txtScheduleRoom},
                                                        {"Schedule Date", txtScheduleDate},
                                                        {"Starting Time", txtStartTime},
                                                        {"Length/Duration", txtLength},
                                                        {"Details", txtDetails}};
    // Row 0 holds the panel's title. After the five entries d is 6, which is the row of the Close
    // button.
    int d = 1;
    for (const auto& [caption, w] : details) {
        dg->addWidget(new QLabel(QString::fromLatin1(caption), pictSchedule), d, 0);
        dg->addWidget(w, d, 1);
        ++d;
    }
    dg->addWidget(cmdCloseDetails, d, 1, Qt::AlignRight);
    // Stays hidden until a click on a booking fills it.
    pictSchedule->hide();

    // The inner layouts are created without a parent and pass to the outer one through addLayout.
    // The plan has the stretch, so it gives up height when the details panel appears.
    auto* right = new QVBoxLayout;
    right->addWidget(planArea, 1);
    right->addWidget(pictSchedule);
    right->addWidget(cmdList, 0, Qt::AlignLeft);
    auto* body = new QHBoxLayout;
    body->addWidget(request);
    body->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addLayout(body, 1);
    resize(1300, 700);
}

} // namespace operating_room
