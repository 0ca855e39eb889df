/*
 * Builds the form for requesting an operation schedule, checks what was entered and sends it to
 * the database. The lookups fill a name box and its code box together, and typing in a name box
 * empties the code, so a code that is present belongs to the name beside it. Save runs its checks
 * in a fixed order, asks for a sign-in, hands the entries to ScheduleRequestValues and then resets
 * the form. The patient comes from the chart passed to the constructor, the station and the
 * server's time from the shared globals.
 */
#include "chart/orders/ScheduleRequestTab.h"

#include "chart/orders/ScheduleRequest.h"
#include "chart/orders/frmScheduleRequestStatus.h"
#include "components/CodeSearch.h"
#include "db/Connection.h"
#include "foundation/ErrorBox.h"
#include "foundation/ExamRequestChecks.h"
#include "foundation/Globals.h"
#include "foundation/SharedHelpers.h"
#include "foundation/clsParameters.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "text/Convert.h"
#include "ui/DatePicker.h"
#include "ui/KeyFilter.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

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
#include <QVBoxLayout>

namespace chart {

namespace {

using foundation::G;

// Only shows the message; the caller still has to set the focus and return.
void Refuse(const QString& text)
{
    ui::MsgBox(text, ui::vbCritical, QStringLiteral("Notification"));
}

const QString kInvalidStart = QStringLiteral("You have entered an invalid Starting Time for the operation.");

} // namespace

// The chart is asked for the patient at each save, not copied here, so it must outlive the tab.
// The date picker is made by the caller, and the request frame becomes its parent.
ScheduleRequestTab::ScheduleRequestTab(IScheduleChart& chart, QDateEdit* picker, QWidget* parent)
    : QWidget(parent)
    , dtpSchedule0(picker)
    , m_chart(chart)
{
    setObjectName(QStringLiteral("ScheduleRequestTab"));
    cmdSaveSchedule[3] =
        ui::named<QPushButton>(this, QStringLiteral("cmdSaveSchedule_3"), QStringLiteral("List of OR Schedule Requests"));
    fraSchedule = ui::named<QGroupBox>(this, QStringLiteral("fraSchedule"), QStringLiteral("Request for Operation Schedule"));
    cboStartTime = ui::named<QComboBox>(fraSchedule, QStringLiteral("cboStartTime"));
    cboStartTime->setEditable(true);
    // Adding entries to an empty combo box selects the first one; the next two lines undo that, so
    // the form doesn't open with 1:00:00 AM already chosen.
    cboStartTime->addItems(StartTimeEntries());
    cboStartTime->setCurrentIndex(-1);
    cboStartTime->setEditText(QString());
    // Box 1 holds the procedure's name and the hidden box 0 its code.
    for (int i = 0; i < 2; ++i)
        txtOperation[i] = ui::named<QLineEdit>(fraSchedule, QStringLiteral("txtOperation_%1").arg(i));
    txtOperation[0]->hide();
    txtOperation[0]->setReadOnly(true);
    // Even boxes hold codes and the odd box after each the name: 0 and 1 for the surgeon, then 2
    // and 3, 4 and 5, 6 and 7 for the co-surgeons.
    for (int i = 0; i < 8; ++i)
        txtSurgeon[i] = ui::named<QLineEdit>(fraSchedule, QStringLiteral("txtSurgeon_%1").arg(i));
    for (int i = 0; i < 2; ++i)
        txtAnesthesiologist[i] = ui::named<QLineEdit>(fraSchedule, QStringLiteral("txtAnesthesiologist_%1").arg(i));
    txtScheduleRemarks = ui::named<QPlainTextEdit>(fraSchedule, QStringLiteral("txtScheduleRemarks"));
    chkClearance = ui::named<QCheckBox>(fraSchedule, QStringLiteral("chkClearance"), QStringLiteral("Clearance Details"));
    cmdSaveSchedule[0] = ui::named<QPushButton>(fraSchedule, QStringLiteral("cmdSaveSchedule_0"), QStringLiteral("Save"));
    cmdProcedure = ui::named<QPushButton>(fraSchedule, QStringLiteral("cmdProcedure"), QStringLiteral("..."));
    Command1 = ui::named<QPushButton>(fraSchedule, QStringLiteral("Command1"), QStringLiteral("..."));
    Command3 = ui::named<QPushButton>(fraSchedule, QStringLiteral("Command3"), QStringLiteral("..."));
    Command4 = ui::named<QPushButton>(fraSchedule, QStringLiteral("Command4"), QStringLiteral("..."));
    Command5 = ui::named<QPushButton>(fraSchedule, QStringLiteral("Command5"), QStringLiteral("..."));
    Command2 = ui::named<QPushButton>(fraSchedule, QStringLiteral("Command2"), QStringLiteral("..."));

    dtpSchedule0->setParent(fraSchedule);
    // Qt hides a widget when its parent changes, so the picker has to be shown again.
    dtpSchedule0->show();
    auto* grid = new QGridLayout(fraSchedule);
    int row = 0;
    // Adds one row: caption, box, then an optional code box and lookup button in columns 2 and 3.
    // It advances row itself, so after the nine calls below row is 9, the line the clearance box
    // and Save share.
    auto put = [&](const char* caption, QWidget* box, QWidget* code = nullptr, QPushButton* button = nullptr) {
        grid->addWidget(new QLabel(QString::fromLatin1(caption), fraSchedule), row, 0);
        grid->addWidget(box, row, 1);
        if (code)
            grid->addWidget(code, row, 2);
        if (button)
            grid->addWidget(button, row, 3);
        ++row;
    };
    put("Schedule Date:", dtpSchedule0);
    put("Starting Time :", cboStartTime);
    put("Procedure:", txtOperation[1], nullptr, cmdProcedure);
    put("Surgeon", txtSurgeon[1], txtSurgeon[0], Command1);
    put("Co - Surgeon", txtSurgeon[3], txtSurgeon[2], Command3);
    put("Co - Surgeon", txtSurgeon[5], txtSurgeon[4], Command4);
    put("Co - Surgeon", txtSurgeon[7], txtSurgeon[6], Command5);
    put("Anesthesiologist", txtAnesthesiologist[1], txtAnesthesiologist[0], Command2);
    put("Remarks", txtScheduleRemarks);
    grid->addWidget(chkClearance, row, 1);
    grid->addWidget(cmdSaveSchedule[0], row, 3);
    // Codes come from a lookup alone: these boxes can't be typed in, and the Tab key passes over
    // them.
    for (QLineEdit* code : {txtSurgeon[0], txtSurgeon[2], txtSurgeon[4], txtSurgeon[6], txtAnesthesiologist[0]}) {
        code->setMaximumWidth(80);
        code->setReadOnly(true);
        code->setFocusPolicy(Qt::NoFocus);
    }
    // The list's button stands beside the request frame, so that the frame fits a short screen.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* side = new QVBoxLayout;
    side->addWidget(cmdSaveSchedule[3]);
    side->addStretch(1);
    auto* column = new QVBoxLayout;
    column->addWidget(fraSchedule);
    column->addStretch(1);
    layout->addLayout(column);
    layout->addLayout(side);
    layout->addStretch(1);

    connect(cmdSaveSchedule[0], &QPushButton::clicked, this, [this] { cmdSaveSchedule_Click(0); });
    connect(cmdSaveSchedule[3], &QPushButton::clicked, this, [this] { cmdSaveSchedule_Click(3); });
    connect(cmdProcedure, &QPushButton::clicked, this, &ScheduleRequestTab::cmdProcedure_Click);
    // Each button is paired with its name box first and its code box second, the order
    // DoctorLookup expects; swapping them would put the code in the name box.
    const std::pair<QPushButton*, std::pair<QLineEdit*, QLineEdit*>> doctors[] = {
        {Command1, {txtSurgeon[1], txtSurgeon[0]}},
        {Command3, {txtSurgeon[3], txtSurgeon[2]}},
        {Command4, {txtSurgeon[5], txtSurgeon[4]}},
        {Command5, {txtSurgeon[7], txtSurgeon[6]}},
        {Command2, {txtAnesthesiologist[1], txtAnesthesiologist[0]}}};
    for (const auto& [button, boxes] : doctors) {
        QLineEdit* name = boxes.first;
        QLineEdit* code = boxes.second;
        connect(button, &QPushButton::clicked, this, [this, name, code] { DoctorLookup(name, code); });
        // A name changed by hand no longer names the doctor picked before.
        connect(name, &QLineEdit::textEdited, code, &QLineEdit::clear);
    }
    // The same rule for the procedure: with free typing on, an edited name is therefore sent with
    // an empty code.
    connect(txtOperation[1], &QLineEdit::textEdited, txtOperation[0], &QLineEdit::clear);
}

// Searches for what is typed in the name box, limited to the OR section, which is set before the
// listing opens. When nothing is picked both boxes keep their contents.
void ScheduleRequestTab::cmdProcedure_Click()
{
    try {
        auto& search = components::CodeSearch();
        search.SetOtherSectionID(QStringLiteral("OR"));
        if (search.SearchListing(txtOperation[1]->text(), components::CodeSearchOtherRevenue)) {
            // setText doesn't emit textEdited, so writing the name on the next line leaves this
            // code in place.
            txtOperation[0]->setText(search.OtherRevenueRecord().ResultCode);
            txtOperation[1]->setText(search.OtherRevenueRecord().OtherRevenue);
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Serves the surgeon, the co-surgeons and the anesthesiologist alike. A search that returns false
// changes neither box, so an earlier pick survives it.
void ScheduleRequestTab::DoctorLookup(QLineEdit* name, QLineEdit* code)
{
    try {
        auto& search = components::CodeSearch();
        if (search.SearchListing(name->text(), components::CodeSearchDoctor)) {
            const auto& doctor = search.DoctorRecord();
            code->setText(doctor.ResultCode);
            // Each part is trimmed before joining, so blanks around a stored name don't end up
            // before the comma: "Cruz  " and "Ana " give "Cruz, Ana".
            name->setText(text::TrimBlanks(doctor.LastName) + QStringLiteral(", ") + text::TrimBlanks(doctor.FirstName));
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// True means the message has been shown and the caller must stop. Both saving a request and
// opening the list of requests go through it.
bool ScheduleRequestTab::RefuseWhenCleared()
{
    if (!foundation::Check_ClearedDepartment(m_chart.ChartIdNum(), QStringLiteral("OR")))
        return false;
    ui::MsgBox(QStringLiteral("Patient is already cleared by (Operating Room Department). If you have requests to make, "
                              "please notify the Billing staff immediately for further instructions."),
               ui::vbInformation, QStringLiteral("Notification"));
    return true;
}

// Catches what Save and the list throw, since an exception must not escape from a slot into Qt's
// event loop. Indexes other than 0 and 3 do nothing.
void ScheduleRequestTab::cmdSaveSchedule_Click(int index)
{
    try {
        if (index == 0) {
            Save();
        } else if (index == 3) {
            if (RefuseWhenCleared())
                return;
            frmScheduleRequestStatus list(this);
            ui::ShowModal(&list);
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void ScheduleRequestTab::Save()
{
    // 1
    if (RefuseWhenCleared())
        return;
    // 2
    const bool freeTyping = foundation::Parameters().ORScheduleProcedureFreeTyping();
    // With free typing the name needs at least six characters after trimming, so " ORIF " counts
    // as four and is refused. Without it the code must be present, which means the procedure was
    // picked from the search.
    if (freeTyping ? text::TrimBlanks(txtOperation[1]->text()).size() < 6
                   : text::TrimBlanks(txtOperation[0]->text()).isEmpty()) {
        Refuse(QStringLiteral("Please enter operation procedure."));
        ui::FocusRefusedField(txtOperation[1]); // the box the procedure is typed or searched in
        return;
    }
    // 3
    if (txtSurgeon[0]->text().isEmpty()) {
        Refuse(QStringLiteral("Please enter surgeon."));
        ui::FocusRefusedField(txtSurgeon[1]); // the box the surgeon is typed in
        return;
    }
    // 4
    const QString startTime = cboStartTime->currentText();
    // Untimed words name no hour to compare, so they skip this check.
    if (!IsUntimedStart(startTime)) {
        // Called just before ServerDateTime is read, so that the start is judged by the server's
        // clock and not by the workstation's.
        foundation::GetServerDate();
        const auto start = RequestedStart(dtpSchedule0->date(), startTime);
        const QDateTime now = G().ServerDateTime;
        // An unreadable time and one not later than now get the same refusal. At 2:37:05 PM
        // today's 2:00:00 PM is refused and 3:00:00 PM passes; an empty text counts as midnight,
        // so it fails for today but passes for a later date.
        if (!start || *start <= QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()))) {
            Refuse(kInvalidStart);
            ui::FocusRefusedField(cboStartTime);
            return;
        }
    }
    // 5
    QString userId;
    // An empty id means nobody signed in. Yes goes back to the sign-in, any other answer leaves
    // without saving, and the entries stay on the form.
    while ((userId = foundation::SignInForCommand(this)).isEmpty()) {
        if (ui::Ask(ui::YesDoes::SignsInAgain,
                    QStringLiteral("Selected charge(s) will not be saved. \r\nAre you sure you want to request "
                                   "schedule?"),
                    ui::vbQuestion | ui::vbYesNo,
                    QStringLiteral("Confirmation")) != ui::vbYes)
            return;
    }
    // 6
    ScheduleRequestInput in;
    in.ScheduleDate = dtpSchedule0->date();
    // The same text that was checked above, not read again from the box.
    in.StartTime = startTime;
    in.PatientName = m_chart.ChartPatientName();
    in.ProcedureName = txtOperation[1]->text();
    in.ProcedureCode = txtOperation[0]->text();
    in.SurgeonName = txtSurgeon[1]->text();
    in.SurgeonCode = txtSurgeon[0]->text();
    in.CoSurgeonCodes = {txtSurgeon[2]->text(), txtSurgeon[4]->text(), txtSurgeon[6]->text()};
    in.AnesthesiologistName = txtAnesthesiologist[1]->text();
    in.AnesthesiologistCode = txtAnesthesiologist[0]->text();
    in.IdNum = m_chart.ChartIdNum();
    in.HospNum = m_chart.ChartHospNum();
    in.StationID = G().StationID;
    in.UserID = userId;
    in.Remarks = txtScheduleRemarks->toPlainText();
    // If this throws, the message and the reset below are skipped, so the entries remain for
    // another try.
    foundation::Db().callProc(QStringLiteral("SCHEDULE..sp_Save_RequestORSchedule"), ScheduleRequestValues(in));
    // 7
    ui::MsgBox(QStringLiteral("Request for schedule of operation saved."), ui::vbInformation,
               QStringLiteral("Notification"));
    Reset_ScheduleRequest();
}

// Uses the server time as last stored and doesn't fetch it again. That moment becomes both the
// picker's earliest value and its current one.
void ScheduleRequestTab::Reset_ScheduleRequest()
{
    const QDateTime now = G().ServerDateTime;
    ui::SetEarliestDateTime(dtpSchedule0, now);
    dtpSchedule0->setDateTime(now);
    cboStartTime->setEditText(HourEntry(now.time()));
    ClearEntries();
    // Has to follow ClearEntries, which empties the start time; at 2:37 PM the box ends up with
    // "2:00:00 PM".
    cboStartTime->setEditText(HourEntry(now.time()));
}

// Empties the code boxes along with the names, so no code of the previous request can go out with
// the next one. The schedule date is left to the caller.
void ScheduleRequestTab::ClearEntries()
{
    cboStartTime->setEditText(QString());
    for (QLineEdit* box : txtOperation)
        box->clear();
    for (QLineEdit* box : txtSurgeon)
        box->clear();
    for (QLineEdit* box : txtAnesthesiologist)
        box->clear();
    txtScheduleRemarks->clear();
    chkClearance->setChecked(false);
}

} // namespace chart
