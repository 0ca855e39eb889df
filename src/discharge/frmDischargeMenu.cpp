/*
 * Shows a dialog with two independent tabs, one discharging the patient and one moving the patient
 * to another room. The constructor builds both and reads the admission date and the server's date,
 * which together bound the discharge date. SaveDischarge_Click passes a series of checks before it
 * asks for confirmation and stores the discharge. On the other tab ValidateNewRoom looks the typed
 * room up and keeps its number and rate in m_validRoom and m_roomRate, and SaveNewRoom_Click
 * stores those rather than the raw text. Exceptions from the database calls end in an error box.
 */
#include "discharge/frmDischargeMenu.h"

#include "components/PatientSearch.h"
#include "db/Connection.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/SharedHelpers.h"
#include "foundation/SignIn.h"
#include "text/Convert.h"
#include "ui/DatePicker.h"
#include "ui/KeyFilter.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace discharge {

namespace {

const QString kMenuNotification = QStringLiteral("Notification");
// Zero-based positions in optResults and optDisposition. The two values are equal only because
// both captions stand fourth in their lists; reordering either list means changing its own
// constant.
constexpr int kDied = 3;      // "Died" among the results
constexpr int kAutopsied = 3; // "Autopsied" among the dispositions

// Gives a 12-hour time, such as 02:05:09 PM for 14:05:09, and an empty text for an invalid time.
// The result is not just shown: both save methods put it into the date and time they send to the
// database, so a change of format changes what is stored.
QString ClockText(const QTime& t)
{
    return t.toString(QStringLiteral("hh:mm:ss AP"));
}

// Unchecks a radio button of an exclusive group.
void Uncheck(QRadioButton* option)
{
    if (!option->isChecked())
        return;
    QButtonGroup* group = option->group();
    // An exclusive group ignores an attempt to uncheck its checked button, so the exclusivity is
    // lifted for the one call and put back afterwards. The group is then left with no choice at
    // all until the user clicks again.
    if (group)
        group->setExclusive(false);
    option->setChecked(false);
    if (group)
        group->setExclusive(true);
}

// Returns the position of the checked button counted from 1, as text, or an empty text when none
// is checked. "Improved" is at index 1 and gives "2"; "HPR" is at index 5 and gives "6". The order
// of the captions therefore decides the codes that are stored.
QString CheckedCode(const auto& options)
{
    for (std::size_t i = 0; i < options.size(); ++i)
        if (options[i]->isChecked())
            return QString::number(i + 1);
    return QString();
}

} // namespace

// Builds and connects the controls first and loads the dates last, so a failure while loading
// still leaves a working window with its Cancel buttons.
frmDischargeMenu::frmDischargeMenu(const DischargeMenuPatient& patient, QWidget* parent)
    : QDialog(parent)
    , m_patient(patient)
{
    setObjectName(QStringLiteral("frmDischargeMenu"));
    setWindowTitle(QStringLiteral("Discharge Patient/Room Transfer"));
    auto* top = new QVBoxLayout(this);
    tabs = ui::named<QTabWidget>(this, QStringLiteral("tabs"));
    top->addWidget(tabs);
    auto readOnly = [this](const QString& name) {
        auto* box = ui::named<QLineEdit>(this, name);
        box->setReadOnly(true);
        return box;
    };
    // Makes the save and cancel buttons of one tab and appends them as a right-aligned row. Index
    // 0 is the saving button and 1 is Cancel, which the connections below rely on; "cmdOptions"
    // becomes cmdOptions_0 and cmdOptions_1.
    auto buttonRow = [this](QVBoxLayout* into, const QString& name, const QString& save) {
        std::array<QPushButton*, 2> b{ui::named<QPushButton>(this, name + QStringLiteral("_0"), save),
                                      ui::named<QPushButton>(this, name + QStringLiteral("_1"), QStringLiteral("&Cancel"))};
        auto* row = new QHBoxLayout;
        row->addStretch();
        for (QPushButton* button : b) {
            row->addWidget(button);
        }
        into->addLayout(row);
        return b;
    };

    // Discharge Patient
    auto* dischargeTab = new QWidget(tabs);
    auto* dischargeLayout = new QVBoxLayout(dischargeTab);
    auto* dates = new QFormLayout;
    txtAdmDate = readOnly(QStringLiteral("txtAdmDate"));
    txtAdmTime = readOnly(QStringLiteral("txtAdmTime"));
    // The discharge moment is entered in two controls, the date here and the time in dtpDCRTime;
    // SaveDischarge_Click joins them into one text.
    dtpDCRDate = {ui::named<QDateEdit>(this, QStringLiteral("dtpDCR_0"))};
    dtpDCRDate[0]->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtpDCRDate[0]->setCalendarPopup(true);
    dtpDCRTime = ui::named<QTimeEdit>(this, QStringLiteral("dtpDCR_1"));
    dtpDCRTime->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    dates->addRow(QStringLiteral("Admission Date"), txtAdmDate);
    dates->addRow(QStringLiteral("Admission Time"), txtAdmTime);
    dates->addRow(QStringLiteral("Discharge Date"), dtpDCRDate[0]);
    dates->addRow(QStringLiteral("Discharge Time"), dtpDCRTime);
    dischargeLayout->addLayout(dates);
    auto* choices = new QHBoxLayout;
    auto* resultFrame = new QGroupBox(QStringLiteral("Result"), dischargeTab);
    auto* resultLayout = new QVBoxLayout(resultFrame);
    // A button group is exclusive by default, so at most one result is checked; the dispositions
    // get a group of their own and do not affect it directly. The link between the two is made by
    // the click handlers.
    auto* results = new QButtonGroup(this);
    const std::array<QString, 5> resultCaptions{QStringLiteral("Recovered"), QStringLiteral("Improved"),
                                                QStringLiteral("Unimproved"), QStringLiteral("Died"),
                                                QStringLiteral("Diagnosis Only")};
    for (int i = 0; i < 5; ++i) {
        optResults[i] = ui::named<QRadioButton>(resultFrame, QStringLiteral("optResults_%1").arg(i), resultCaptions[i]);
        results->addButton(optResults[i], i);
        resultLayout->addWidget(optResults[i]);
        // clicked comes from the user only, not from setChecked, so the handlers can change the
        // other buttons without setting each other off.
        connect(optResults[i], &QRadioButton::clicked, this, &frmDischargeMenu::optResults_Click);
    }
    auto* dispositionFrame = new QGroupBox(QStringLiteral("Disposition"), dischargeTab);
    auto* dispositionLayout = new QVBoxLayout(dispositionFrame);
    auto* dispositions = new QButtonGroup(this);
    const std::array<QString, 6> dispositionCaptions{QStringLiteral("Discharged"), QStringLiteral("Transferred"),
                                                     QStringLiteral("Absconded"),  QStringLiteral("Autopsied"),
                                                     QStringLiteral("DAMA/HAMA"),  QStringLiteral("HPR")};
    for (int i = 0; i < 6; ++i) {
        optDisposition[i] = ui::named<QRadioButton>(dispositionFrame, QStringLiteral("optDisposition_%1").arg(i),
                                                    dispositionCaptions[i]);
        dispositions->addButton(optDisposition[i], i);
        dispositionLayout->addWidget(optDisposition[i]);
        connect(optDisposition[i], &QRadioButton::clicked, this, [this, i] { optDisposition_Click(i); });
    }
    choices->addWidget(resultFrame);
    choices->addWidget(dispositionFrame);
    dischargeLayout->addLayout(choices);
    auto* legend = new QLabel(QStringLiteral("* DAMA - Discharge Against Medical Advice      * HAMA - Home Against "
                                             "Medical Advice              * HPR     - Home per Request"),
                              dischargeTab);
    legend->setWordWrap(true);
    dischargeLayout->addWidget(legend);
    cmdOptions = buttonRow(dischargeLayout, QStringLiteral("cmdOptions"), QStringLiteral("&Save"));
    tabs->addTab(dischargeTab, QStringLiteral("Discharge Patient"));

    // Room Transfer
    auto* roomTab = new QWidget(tabs);
    auto* roomLayout = new QVBoxLayout(roomTab);
    auto* roomForm = new QFormLayout;
    txtOldRoom = readOnly(QStringLiteral("txtOldRoom"));
    txtOldStation = readOnly(QStringLiteral("txtOldStation"));
    txtNewRoom = ui::named<QLineEdit>(this, QStringLiteral("txtNewRoom"));
    // Enter in this box is dealt with by the returnPressed connection below, which moves on only
    // when the room is accepted.
    txtNewRoom->setProperty("enterHandled", true);
    txtNewStation = readOnly(QStringLiteral("txtNewStation"));
    txtTimeTransfer = readOnly(QStringLiteral("txtTimeTransfer"));
    dtpTimeTransfer = ui::named<QTimeEdit>(this, QStringLiteral("dtpTimeTransfer"));
    dtpTimeTransfer->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    // Starts at the workstation's time of opening and then stands still until the user changes it.
    // This is the time that gets saved; txtTimeTransfer beside it is only a running clock.
    dtpTimeTransfer->setTime(QTime::currentTime());
    roomForm->addRow(QStringLiteral("Old Room Number"), txtOldRoom);
    roomForm->addRow(QStringLiteral("Old Station"), txtOldStation);
    roomForm->addRow(QStringLiteral("New Room Number"), txtNewRoom);
    roomForm->addRow(QStringLiteral("New Station"), txtNewStation);
    roomForm->addRow(QStringLiteral("Time Transferrred"), txtTimeTransfer);
    roomForm->addRow(QString(), dtpTimeTransfer);
    roomLayout->addLayout(roomForm);
    cmdTransfer = buttonRow(roomLayout, QStringLiteral("cmdTransfer"), QStringLiteral("&Save"));
    tabs->addTab(roomTab, QStringLiteral("Room Transfer"));

    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, [this] { txtTimeTransfer->setText(ClockText(QTime::currentTime())); });
    clock->start(1000);
    // Fills the clock at once, since the timer first fires after a full second.
    txtTimeTransfer->setText(ClockText(QTime::currentTime()));

    ui::InstallKeyFilter(this);
    foundation::DiscardApostrophes(this);
    connect(cmdOptions[0], &QPushButton::clicked, this, &frmDischargeMenu::SaveDischarge_Click);
    connect(cmdOptions[1], &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdTransfer[0], &QPushButton::clicked, this, &frmDischargeMenu::SaveNewRoom_Click);
    connect(cmdTransfer[1], &QPushButton::clicked, this, &QDialog::reject);
    connect(txtNewRoom, &QLineEdit::returnPressed, this, [this] {
        if (ValidateNewRoom())
            ui::FocusNextField(txtNewRoom);
    });
    // Pressing Enter emits returnPressed and then editingFinished, and leaving the box emits the
    // latter too. After an accepted room the text equals m_validRoom, so the room is not looked up
    // twice. An empty box with no accepted room also compares equal, so it can be left without a
    // lookup.
    connect(txtNewRoom, &QLineEdit::editingFinished, this, [this] {
        if (txtNewRoom->text() != m_validRoom)
            ValidateNewRoom();
    });

    txtOldRoom->setText(patient.room);
    // The old station is the one held in the global settings, not one read from the patient.
    txtOldStation->setText(foundation::G().StationName);
    // If this fails the window still opens. An admission date that was not read stays invalid, its
    // two boxes stay blank, and SaveDischarge_Click refuses to go on.
    try {
        m_admitted = components::PatientSearch().Admission().AdmissionDate;
        // Refreshes ServerDateTime, so it has to come before the next line reads it. The server's
        // day, not the workstation's, is the latest discharge date allowed.
        foundation::GetServerDate();
        m_serverDate = foundation::G().ServerDateTime.date();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
    txtAdmDate->setText(m_admitted.date().toString(QStringLiteral("MM/dd/yyyy")));
    txtAdmTime->setText(ClockText(m_admitted.time()));
    ui::SetDateRange(dtpDCRDate[0], m_admitted.date(), m_serverDate);
    dtpDCRDate[0]->setDate(m_serverDate);
}

// Ties "Died" to "Autopsied": choosing Autopsied checks Died, and choosing another disposition
// clears Died if it was checked. Other results are left alone, so Improved stays checked when the
// user picks Transferred.
void frmDischargeMenu::optDisposition_Click(int index)
{
    if (index == kAutopsied)
        optResults[kDied]->setChecked(true);
    else
        Uncheck(optResults[kDied]);
}

// Applies the same tie from the side of the results, after the clicked button has already been
// checked. With Autopsied chosen, a click on Recovered jumps back to Died; with another
// disposition or none, a click on Died is taken back.
void frmDischargeMenu::optResults_Click()
{
    if (optDisposition[kAutopsied]->isChecked())
        optResults[kDied]->setChecked(true);
    else
        Uncheck(optResults[kDied]);
}

// Accepts the typed room only if the patient search knows it. On success the box, the station,
// m_validRoom and m_roomRate are all set from the same record. An empty text, an unknown room and
// an exception share the other way out: the stored room and rate are cleared and the cursor
// returns to the box.
bool frmDischargeMenu::ValidateNewRoom()
{
    try {
        components::clsPatientSearch& search = components::PatientSearch();
        if (!txtNewRoom->text().trimmed().isEmpty() && search.ValidateRoom(txtNewRoom->text().trimmed())) {
            const components::RoomInfo& room = search.Room();
            // The box takes over the room number as the search spells it. The callers compare the
            // box with m_validRoom, so both must receive the same text.
            txtNewRoom->setText(room.RoomID);
            txtNewStation->setText(room.Station.Description);
            m_validRoom = room.RoomID;
            m_roomRate = room.RoomRate;
            return true;
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
    // Clearing both keeps the room and rate of an earlier lookup from being saved under a newly
    // typed number.
    m_validRoom.clear();
    m_roomRate = 0;
    txtNewStation->clear();
    txtNewRoom->setFocus();
    return false;
}

// Runs its checks in order and stops at the first that fails, leaving the window open with its
// entries: discharge order present, order processed by billing, date in range, no pending
// requests. The question comes after them all, so a Yes leads straight to the storing.
void frmDischargeMenu::SaveDischarge_Click()
{
    try {
        db::Connection& conn = foundation::Db();
        const db::Recordset order =
            conn.callProc(QStringLiteral("STATION..Nurse_CheckDischargeNotice"), {m_patient.idNum});
        if (order.IsEmpty()) {
            ui::MsgBox(QStringLiteral("You are not allowed to discharge this patient. Please process/send first the "
                                      "Discharge Order to Billing Dept."),
                       ui::vbExclamation, kMenuNotification);
            return;
        }
        // An existing order is not enough; its status must be P. Blanks around the stored value
        // are ignored.
        if (order.Text(QStringLiteral("RecordStatus")).trimmed() != QStringLiteral("P")) {
            ui::MsgBox(QStringLiteral("You are not allowed to discharge this patient. Wait for the Billing to print the "
                                      "Processing Sheet."),
                       ui::vbExclamation, kMenuNotification);
            return;
        }
        const QDate dischargeDate = dtpDCRDate[0]->date();
        // Compares whole days, with both ends allowed: for an admission on the 10th and a server
        // date of the 12th, the 10th, 11th and 12th pass. The test of m_admitted covers an
        // admission date that could not be loaded.
        if (!m_admitted.isValid() || dischargeDate < m_admitted.date() || dischargeDate > m_serverDate) {
            ui::MsgBox(QStringLiteral("Invalid discharge date."), ui::vbExclamation, kMenuNotification);
            ui::FocusRefusedField(dtpDCRDate[0]);
            return;
        }
        // A single row is enough to block the discharge.
        if (!conn.callProc(QStringLiteral("STATION..List_PendingRequest"), {m_patient.idNum}).IsEmpty()) {
            ui::MsgBox(QStringLiteral("Patient has pending request(s)! Can't discharge this patient."), ui::vbExclamation,
                       kMenuNotification);
            return;
        }
        const QString result = CheckedCode(optResults);
        const QString disposition = CheckedCode(optDisposition);
        const QString when = text::FormatDate(dischargeDate) + u' ' + ClockText(dtpDCRTime->time());
        if (ui::Ask(ui::YesDoes::Stores,
                    QStringLiteral("The Patient is about to be discharged. Do you want to proceed?"),
                    ui::vbCritical | ui::vbYesNo,
                    QStringLiteral("WARNING")) != ui::vbYes)
            return;
        // The window tests no right: the discharge is the logged-in user's.
        if (components::PatientSearch().Admission().DischargePatient(m_patient.idNum, when, result, disposition,
                                                                     foundation::EmployeeCode(),
                                                                     m_patient.room, m_patient.attendingDoctorCode))
            ui::MsgBox(QStringLiteral("Patient successfully discharged."), ui::vbInformation, kMenuNotification);
        accept();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmDischargeMenu::SaveNewRoom_Click()
{
    try {
        if (txtNewRoom->text().trimmed().isEmpty()) {
            ui::MsgBox(QStringLiteral("Can't Save a Blank New Room"), ui::vbOKOnly);
            ui::FocusRefusedField(txtNewRoom);
            return;
        }
        // The room moved to is one the patient search knows, with its own rate.
        if (txtNewRoom->text() != m_validRoom && !ValidateNewRoom())
            return;
        // From here on the accepted room is used, not the text of the box. It was either looked up
        // earlier and left unchanged, or looked up again just now.
        const QString room = m_validRoom;
        if (ui::Ask(ui::YesDoes::Stores,
                    QStringLiteral("Are you sure you want to Transfer this patient ") + QStringLiteral(" to Room ") +
                        room,
                    ui::vbQuestion | ui::vbYesNo) != ui::vbYes) {
            // A refusal here closes the whole window, unlike on the discharge tab, where it
            // returns to the entries.
            reject();
            return;
        }
        // The date is fetched again at the moment of saving, as the window may have been open for
        // a while; the time is the one set in dtpTimeTransfer.
        foundation::GetServerDate();
        const QString when =
            text::FormatDate(foundation::G().ServerDateTime.date()) + u' ' + ClockText(dtpTimeTransfer->time());
        // The values go to the procedure by position, so their order matters. Room and rate come
        // from the same lookup and belong together.
        foundation::Db().callProc(QStringLiteral("PATIENT_DATA..sp_Adm_RoomTransfer"),
                                  {m_patient.idNum, room, when, foundation::EmployeeCode(), m_roomRate,
                                   QStringLiteral("0")});
        ui::MsgBox(QStringLiteral("Patient Successfully Transfered to ") + room, ui::vbOKOnly);
        // Reached only when the procedure call did not throw, so listeners hear of stored
        // transfers only. It is emitted before the window closes.
        emit RoomTransferred(room);
        accept();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

} // namespace discharge
