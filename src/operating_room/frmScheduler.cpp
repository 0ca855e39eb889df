/*
 * Runs the entry window for operating-room requests: one visit's header, the bookings of the
 * current day, and a form that is checked and then saved by a stored procedure. SetPatient writes
 * the two visit numbers, from which Get_PatientHeader loads everything else; the first show, or a
 * new visit after it, runs that and then Reset_ScheduleRequest. The lookups fill a code box and a
 * name box as a pair, and saving tests the codes. Loading a header also rewrites the shared
 * current patient and current visit, so its effect reaches beyond this window. Clearance details
 * are held in m_clearance until a reset drops them.
 */
#include "operating_room/frmScheduler.h"

#include "chart/ChartHeader.h"
#include "chart/orders/frmScheduleRequestStatus.h"
#include "components/CodeSearch.h"
#include "components/PatientSearch.h"
#include "db/Connection.h"
#include "foundation/CurrentPatient.h"
#include "foundation/ErrorBox.h"
#include "foundation/ExamRequestChecks.h"
#include "foundation/FormHelpers.h"
#include "foundation/Globals.h"
#include "foundation/PatientLookups.h"
#include "foundation/SharedHelpers.h"
#include "foundation/clsParameters.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "operating_room/DayPlan.h"
#include "operating_room/frmOthers.h"
#include "text/Convert.h"
#include "text/PrintRules.h"
#include "ui/DatePicker.h"
#include "ui/KeyFilter.h"
#include "ui/MsgBox.h"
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

namespace operating_room {

namespace {

const QString kSchedulerNotification = QStringLiteral("Notification");

// Gives "Last, First Middle"; for Doe, Jane and an empty middle name the result is "Doe, Jane "
// with a blank at its end, since the separator is added regardless.
QString PatientNameOf(const components::PatientMasterData& p)
{
    return text::TrimBlanksRight(p.LastName) + QStringLiteral(", ") + text::TrimBlanksRight(p.FirstName) + u' ' +
           text::TrimBlanksRight(p.MiddleName);
}

// An invalid date, such as the discharge of a visit still open, gives an empty text instead of a
// formatted one.
QString DateTimeOrEmpty(const QDateTime& when)
{
    return when.isValid() ? text::FormatDateTime(when) : QString();
}

// Shows the message and returns normally; it stops nothing by itself, so the caller has to set the
// focus and leave.
void Refuse(const QString& message)
{
    ui::MsgBox(message, ui::vbCritical, kSchedulerNotification);
}

} // namespace

// BuildLayout has to come first, because it creates the widgets that the property, the key filter
// and the connections below use. No patient data is read here; that waits for the first show.
frmScheduler::frmScheduler(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmScheduler"));
    setWindowTitle(QStringLiteral("OR Schedule Request Entry"));
    BuildLayout();

    // Each of these seven boxes gets its own returnPressed handler below, so Enter in them is
    // marked as already dealt with.
    for (QLineEdit* box : {txtOperation[1], txtSurgeon[1], txtSurgeon[3], txtSurgeon[5], txtSurgeon[7],
                           txtAnesthesiologist[1], txtAnesthesiologist[0]})
        box->setProperty("enterHandled", true);
    ui::InstallKeyFilter(this);
    // Codes sit at even and names at odd indexes: s = 0 pairs boxes 0 and 1 for the surgeon, s = 3
    // pairs boxes 6 and 7 for the last co-surgeon. The lambdas copy the two pointers, so each
    // connection keeps its own pair after the loop has moved on.
    for (int s = 0; s < 4; ++s) {
        QLineEdit* code = txtSurgeon[static_cast<std::size_t>(s * 2)];
        QLineEdit* name = txtSurgeon[static_cast<std::size_t>(s * 2 + 1)];
        connect(cmdSurgeon[static_cast<std::size_t>(s)], &QPushButton::clicked, this,
                [this, code, name] { DoctorLookup(code, name, false); });
        connect(name, &QLineEdit::returnPressed, this, [this, code, name] { DoctorLookup(code, name, true); });
        // A name typed over the looked-up one no longer stands for its code.
        connect(name, &QLineEdit::textEdited, code, &QLineEdit::clear);
    }
    connect(cmdAnes, &QPushButton::clicked, this,
            [this] { DoctorLookup(txtAnesthesiologist[0], txtAnesthesiologist[1], false); });
    connect(txtAnesthesiologist[1], &QLineEdit::returnPressed, this,
            [this] { DoctorLookup(txtAnesthesiologist[0], txtAnesthesiologist[1], true); });
    // Enter in the code box starts the same search, and the text searched for is still that of the
    // name box.
    connect(txtAnesthesiologist[0], &QLineEdit::returnPressed, this,
            [this] { DoctorLookup(txtAnesthesiologist[0], txtAnesthesiologist[1], true); });
    // textEdited fires for typing but not for setText, so a name written by DoctorLookup does not
    // wipe the code set just before it.
    connect(txtAnesthesiologist[1], &QLineEdit::textEdited, txtAnesthesiologist[0], &QLineEdit::clear);
    connect(cmdProcedure, &QPushButton::clicked, this, &frmScheduler::ProcedureLookup);
    // With free typing Enter just moves on, as a lookup would replace the typed wording; otherwise
    // it searches. The parameter is read at each key press, not once.
    connect(txtOperation[1], &QLineEdit::returnPressed, this, [this] {
        if (foundation::Parameters().ORScheduleProcedureFreeTyping())
            foundation::MoveToNextField(txtOperation[1]);
        else
            ProcedureLookup();
    });
    // Under free typing the code box is never filled, so there is nothing to clear. Otherwise an
    // edited procedure must lose its code, or saving would accept the old code with a new wording.
    connect(txtOperation[1], &QLineEdit::textEdited, this, [this] {
        if (!foundation::Parameters().ORScheduleProcedureFreeTyping())
            txtOperation[0]->clear();
    });
    // clicked, unlike toggled, is not sent by setChecked, so the untick in Reset_ScheduleRequest
    // and the tick after the dialog do not call the handler again.
    connect(chkClearance, &QCheckBox::clicked, this, &frmScheduler::chkClearance_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmScheduler::cmdSave_Click);
    connect(cmdList, &QPushButton::clicked, this, &frmScheduler::cmdList_Click);
    connect(cmdCloseDetails, &QPushButton::clicked, this, &frmScheduler::cmdCloseDetails_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(Schedule1, &DayPlan::Clicked, this, &frmScheduler::Schedule1_Click);
    // Read once, when the window is built: a later change of the parameter does not show or hide
    // the button in an open window.
    cmdProcedure->setVisible(!foundation::Parameters().ORScheduleProcedureFreeTyping());
}

// Before the first show this just stores the two numbers, and showEvent loads the visit from them.
// Once m_headerLoaded is set no further load comes from showing the window, so it has to be done
// here.
void frmScheduler::SetPatient(const shell::PatientRef& patient)
{
    txtPno->setText(patient.hospNum);
    txtID->setText(patient.idNum);
    // Another visit while open: its own header and a new request (nothing of the one before).
    if (m_headerLoaded) {
        try {
            Get_PatientHeader();
            Reset_ScheduleRequest();
        } catch (const std::exception& e) {
            foundation::ShowErrorBox(e);
        }
    }
}

// Loads the visit at the first show only; hiding and showing the window again keeps the entries
// typed so far.
void frmScheduler::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_headerLoaded)
        return;
    try {
        Get_PatientHeader();
        Reset_ScheduleRequest();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
    // Set even when the load failed, so showing the window again does not repeat the error;
    // handing over a visit through SetPatient does load again.
    m_headerLoaded = true;
    txtOperation[1]->setFocus();
}

// Fills the header from the numbers in txtID and txtPno, which is why those two are not among the
// boxes cleared. Clearing first matters because each later step writes only when its record is
// found; a visit without one then shows blanks, not the previous patient's data.
void frmScheduler::Get_PatientHeader()
{
    for (QLineEdit* box : {txtPatient, txtDoctor, txtDateAdmitted, txtRoom, txtDob, txtStatus, txtAge, txtHt, txtWt,
                           txtSex, txtBloodType, txtAccount, txtDiagnosis, txtDateDischarged})
        box->clear();
    const QString idNum = text::TrimBlanks(txtID->text());
    const QString hospNum = txtPno->text();
    auto& patient = foundation::Patient();
    patient.Choose(text::TrimBlanks(hospNum), idNum);
    // The day count is zeroed before the look-up, so a visit that is not found does not keep an
    // earlier count.
    patient.Edit([](foundation::PatientDetails& details) { details.PatientDays = 0; });
    // The visit object is shared and is changed through this reference; its membership fields are
    // emptied because the membership query further down writes them only when it returns a row.
    chart::ChartVisit& visit = chart::CurrentVisit();
    visit.PhilHealth.clear();
    visit.Membership.clear();
    visit.AdmissionType.clear();
    lblPhilhealth[1]->setText(QStringLiteral(" "));
    components::clsPatientSearch& search = components::PatientSearch();
    db::Connection& conn = foundation::Db();
    if (!foundation::IsOutPatientVisit(idNum)) {
        patient.SetKind(QStringLiteral("I"));
        if (search.ValidateAdmission(idNum)) {
            components::AdmissionRecord& a = search.Admission();
            const components::PatientMasterRecord& p = a.Patient();
            txtPatient->setText(PatientNameOf(p));
            txtSex->setText(p.Sex);
            txtStatus->setText(p.CivilStatus.Description);
            txtDob->setText(p.BirthDate.isValid() ? text::FormatDate(p.BirthDate) : QString());
            txtDiagnosis->setText(a.History.AdmittingDiagnosis);
            txtHt->setText(a.History.Height);
            txtWt->setText(a.History.Weight);
            // Starts as the admission's account number and is replaced by the one in the patient
            // master when that loads. It goes to the shared details, while the account box shows
            // the result of GetAccountCompanies.
            QString account = a.Account.AccountNumber;
            txtAccount->setText(foundation::GetAccountCompanies(idNum));
            visit.Station = a.Room.Station.Description;
            txtAge->setText(a.Age);
            txtRoom->setText(a.Room.RoomID);
            txtDateAdmitted->setText(DateTimeOrEmpty(a.AdmissionDate));
            txtDateDischarged->setText(DateTimeOrEmpty(a.DischargeDate));
            visit.AttendingDoctorCode = a.AttendingDoctor1.Code;
            txtDoctor->setText(a.AttendingDoctor1.CompleteName);
            QString address;
            if (search.PatientMaster().LoadPatient(hospNum)) {
                address = search.PatientMaster().Address.CompleteAddress;
                account = search.PatientMaster().Account.AccountNumber;
                txtBloodType->setText(search.PatientMaster().BloodType);
            }
            const db::Recordset history = conn.open(
                QStringLiteral("SELECT AdmDiagnosis, ChiefComplaint, AdmImpression, Height, Weight "
                               "FROM PATIENT_DATA..tbpatienthistory WHERE IDNUM = ?"),
                {idNum});
            // A history row takes precedence over the diagnosis, height and weight already shown
            // from the admission; without a row those values stay.
            if (!history.IsEmpty()) {
                txtDiagnosis->setText(history.Text(QStringLiteral("AdmDiagnosis")));
                txtHt->setText(history.Text(QStringLiteral("Height")));
                txtWt->setText(history.Text(QStringLiteral("Weight")));
            }
            const QString roomClass = a.Room.RoomClassID;
            const QString roomRate = text::NumberText(a.Room.RoomRate);
            const int days = foundation::PatientDaysTo(a.AdmissionDate, foundation::G().ServerDateTime);
            // Comes after the boxes are filled, because the shared name is taken from txtPatient.
            patient.Edit([&](foundation::PatientDetails& details) {
                details.PatientDays = days;
                details.Name = txtPatient->text();
                details.RoomClass = roomClass;
                details.RoomRate = roomRate;
                details.AccountNumber = account;
                if (!address.isEmpty())
                    details.Address = address;
            });
        }
    } else {
        patient.SetKind(QStringLiteral("O"));
        components::OutPatientRecord& v = search.PatientClass().clsOutPatient();
        // Two records are needed for an out-patient: the visit gives dates, doctors and account,
        // the patient master gives name, sex and birth date. If only the visit opens, the dates
        // and history are still shown and the name stays blank.
        if (v.OpenOutPatient(idNum, hospNum)) {
            const db::Recordset history = conn.open(
                QStringLiteral("SELECT AdmDiagnosis, AdmImpression, Height, Weight "
                               "FROM PATIENT_DATA..tboutpatienthistory WHERE IDNUM = ?"),
                {idNum});
            if (!history.IsEmpty()) {
                txtDiagnosis->setText(history.Text(QStringLiteral("AdmDiagnosis")));
                txtHt->setText(history.Text(QStringLiteral("Height")));
                txtWt->setText(history.Text(QStringLiteral("Weight")));
            }
            const QString account = v.Account.AccountNumber;
            if (v.Patient().LoadPatient(hospNum)) {
                const components::PatientMasterRecord& p = v.Patient();
                // Fixed texts stand in for room and station on an out-patient visit; the shared
                // details below likewise get the fixed class "A" and room "OPD", with an empty
                // rate.
                txtRoom->setText(QStringLiteral("ER/OPD"));
                visit.Station = QStringLiteral("ER/OP Department");
                txtPatient->setText(PatientNameOf(p));
                txtSex->setText(p.Sex);
                txtStatus->setText(p.CivilStatus.Description);
                txtDob->setText(text::FormatDate(p.BirthDate));
                txtAge->setText(p.Age);
                visit.AttendingDoctorCode = v.Doctor1.Code;
                txtDoctor->setText(text::AttendingDoctorOf(
                    v.Doctor1.CompleteName, v.Doctor2.CompleteName, foundation::Parameters().Doc1AttendingDR()));
                txtAccount->setText(text::AccountLabel(account, hospNum, v.Account.Company));
            }
            txtDateAdmitted->setText(DateTimeOrEmpty(v.AdmissionDate));
            // The box shows the discharge day without its time, unlike for an admission; the
            // shared details receive the full date and time from the text built below.
            txtDateDischarged->setText(v.DischargeDate.isValid() ? text::FormatDate(v.DischargeDate.date()) : QString());
            const QString admitted = text::FormatDateTime(v.AdmissionDate);
            const QString discharged = v.DischargeDate.isValid() ? text::FormatDateTime(v.DischargeDate) : QString();
            const int days = foundation::PatientDaysTo(v.AdmissionDate, foundation::G().ServerDateTime);
            patient.Edit([&](foundation::PatientDetails& details) {
                details.PatientDays = days;
                details.Name = txtPatient->text();
                details.RoomClass = QStringLiteral("A");
                details.RoomID = QStringLiteral("OPD");
                details.RoomRate.clear();
                details.AdmissionDate = admitted;
                details.DischargeDate = discharged;
                details.AccountNumber = account;
            });
        }
    }
    // PhilHealth status
    const db::Recordset membership =
        conn.callProc(QStringLiteral("Station..sp_Get_Patient_ADMTypeMembership"), {idNum});
    // Runs for both kinds of visit. With no row the three fields stay empty from the clearing
    // above.
    if (!membership.IsEmpty()) {
        visit.Membership = membership.Text(QStringLiteral("Membership"));
        visit.AdmissionType = membership.Text(QStringLiteral("ADMType"));
        visit.PhilHealth = visit.Membership;
    }
    const bool sameChecking = foundation::Parameters().OutInPHICSameChecking();
    // Has a value only for an out-patient visit, with separate checking, whose master row was
    // found. A null column is read as "0" by the query, so "row without a value" and "no row or
    // not asked" remain distinct for PhilHealthCaption.
    std::optional<QString> master;
    if (!sameChecking && foundation::IsOutPatientVisit(idNum)) {
        const db::Recordset rs = conn.open(QStringLiteral("SELECT Isnull(Philhealth,'0') As Philhealth "
                                                          "FROM PATIENT_DATA..tbMaster2 WHERE Hospnum = ?"),
                                           {text::TrimBlanks(hospNum)});
        if (!rs.IsEmpty())
            master = rs.Text(0);
    }
    lblPhilhealth[1]->setText(chart::PhilHealthCaption(idNum, sameChecking, visit.PhilHealth, master));
}

// Starts an empty request and reloads the day plan; run after each header load and after each
// successful save. The visit's header is left as it is, so several requests can be entered for one
// patient.
void frmScheduler::Reset_ScheduleRequest()
{
    // Refreshes the server time held in the globals, which the next line reads; the dates below
    // follow the server and not the workstation's clock.
    foundation::GetServerDate();
    const QDateTime now = foundation::G().ServerDateTime;
    // Seven days can be chosen, today included: on the 10th, the 10th to the 16th. The limits are
    // moved before the date is set, because a date edit keeps its value inside its current range.
    ui::SetEarliestDate(dtpSchedule0, now.date());
    ui::SetLatestDate(dtpSchedule0, now.date().addDays(6));
    dtpSchedule0->setDate(now.date());
    cboStartTime->setEditText(chart::HourEntry(now.time()));
    Load_ORRooms();
    // Must be set before Load_ORSchedule, which loads the bookings of this date. Picking another
    // date for the request does not change it, so the plan stays on the current day.
    m_planDate = now.date();
    Load_ORSchedule();
    for (QLineEdit* box : txtOperation)
        box->clear();
    for (QLineEdit* box : txtSurgeon)
        box->clear();
    for (QLineEdit* box : txtAnesthesiologist)
        box->clear();
    txtScheduleRemarks->clear();
    // The clearance details belong to one request: a new request starts without them.
    chkClearance->setChecked(false);
    // Unticking by code does not run chkClearance_Click, so the details have to be dropped here as
    // well.
    m_clearance = chart::ClearanceDetails();
    pictSchedule->hide();
}

void frmScheduler::Load_ORRooms()
{
    try {
        LoadRooms(*Schedule1, foundation::Db());
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e); // the rooms added so far stay; the reset goes on
    }
}

// Has no handler of its own: an error ends the reset at this point and is shown by whichever
// method started it.
void frmScheduler::Load_ORSchedule()
{
    LoadBookings(*Schedule1, foundation::Db(), m_planDate);
}

// The index tells only whether a booking was hit, with a negative one meaning none; the data shown
// comes from the plan's own selection. A booking without text opens no panel.
void frmScheduler::Schedule1_Click(int booking)
{
    if (booking < 0)
        return;
    const Booking b = Schedule1->SelectedBooking();
    if (b.text.isEmpty())
        return;
    txtScheduleRoom->setText(b.room);
    txtScheduleDate->setText(text::FormatDate(b.date));
    txtStartTime->setText(text::FormatDateTime(b.start));
    txtLength->setText(QString::number(b.length));
    txtDetails->setPlainText(b.text);
    pictSchedule->show();
}

// Searches by the name box and writes the code and "Last, First" of the chosen doctor. When the
// search returns false both boxes stay as they were. moveOn is true for Enter, where the user is
// typing on to the next field, and false for the button.
void frmScheduler::DoctorLookup(QLineEdit* code, QLineEdit* name, bool moveOn)
{
    try {
        components::CodeSearchComponent& search = components::CodeSearch();
        search.SetSearchMode(true);
        if (!search.SearchListing(name->text(), components::CodeSearchDoctor))
            return;
        const auto& doctor = search.DoctorRecord();
        code->setText(doctor.ResultCode);
        name->setText(text::TrimBlanks(doctor.LastName) + QStringLiteral(", ") + text::TrimBlanks(doctor.FirstName));
        if (moveOn)
            foundation::MoveToNextField(name);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Same pattern as DoctorLookup, but the section "OR" is set before the search, and the focus is
// not moved on afterwards. This is the one place that fills the procedure code.
void frmScheduler::ProcedureLookup()
{
    try {
        components::CodeSearchComponent& search = components::CodeSearch();
        search.SetOtherSectionID(QStringLiteral("OR"));
        search.SetSearchMode(true);
        if (!search.SearchListing(txtOperation[1]->text(), components::CodeSearchOtherRevenue))
            return;
        txtOperation[0]->setText(search.OtherRevenueRecord().ResultCode);
        txtOperation[1]->setText(search.OtherRevenueRecord().OtherRevenue);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmScheduler::chkClearance_Click(bool ticked)
{
    try {
        if (ticked) {
            frmOthers others(m_clearance, this);
            ui::ShowModal(&others);
            // The dialog's result is not looked at: the box ends up ticked however it was closed.
            // Unticking is what discards the details.
            chkClearance->setChecked(true);
        } else {
            m_clearance = chart::ClearanceDetails();
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Returns true when the user has been told and the caller must stop. Saving, the request list and
// closing the details panel each ask this before doing anything else.
bool frmScheduler::RefusedWhenCleared()
{
    if (!foundation::Check_ClearedDepartment(txtID->text(), QStringLiteral("OR")))
        return false;
    ui::MsgBox(QStringLiteral("Patient was already cleared by (Operating Room Department). If you have requests to "
                              "make, please notify the Billing staff immediately for further instructions."),
               ui::vbInformation,
               kSchedulerNotification);
    return true;
}

void frmScheduler::cmdList_Click()
{
    try {
        if (RefusedWhenCleared())
            return;
        chart::frmScheduleRequestStatus list(this);
        ui::ShowModal(&list);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmScheduler::cmdCloseDetails_Click()
{
    try {
        if (RefusedWhenCleared())
            return;
        pictSchedule->hide();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Checks run in a fixed order: clearance, procedure, surgeon, start, sign-in. The user is asked to
// sign in only when the entries have passed, and each refusal leaves them in place.
void frmScheduler::cmdSave_Click()
{
    try {
        if (RefusedWhenCleared())
            return;
        const bool freeTyping = foundation::Parameters().ORScheduleProcedureFreeTyping();
        // Free typing asks for at least six characters after trimming, so "Suture" passes and
        // "Graft" does not. Otherwise the code must be there, and as typing clears it, a procedure
        // that was typed but not looked up is refused.
        if (freeTyping ? text::TrimBlanks(txtOperation[1]->text()).size() < 6
                       : text::TrimBlanks(txtOperation[0]->text()).isEmpty()) {
            Refuse(QStringLiteral("Please enter operation procedure."));
            ui::FocusRefusedField(txtOperation[1]); // the box the procedure is typed or searched in
            return;
        }
        // Tests the code, not the name, so a surgeon's name that was typed without a lookup is
        // refused. Co-surgeons and anesthesiologist may stay empty.
        if (txtSurgeon[0]->text().isEmpty()) {
            Refuse(QStringLiteral("Please enter surgeon."));
            ui::FocusRefusedField(txtSurgeon[1]); // the box the surgeon is typed in
            return;
        }
        const QString startTime = cboStartTime->currentText();
        // An untimed start has no moment to compare with the clock, so it skips the whole check.
        if (!chart::IsUntimedStart(startTime)) {
            // The window may have been open for a while; without a fresh server time the start
            // would be compared with the moment of the last reset.
            foundation::GetServerDate();
            const auto start = chart::RequestedStart(dtpSchedule0->date(), startTime);
            const QDateTime now = foundation::G().ServerDateTime;
            const QDateTime nowToTheSecond(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
            // No value means the date and text gave no usable start. The start must lie after the
            // current second: at 14:00:00 a start of 14:00:00 is refused and 14:00:01 passes.
            if (!start || *start <= nowToTheSecond) {
                Refuse(QStringLiteral("You have entered an invalid Starting Time for the operation."));
                ui::FocusRefusedField(cboStartTime);
                return;
            }
        }
        QString userId;
        // Repeats until someone has signed in. After an empty user, Yes goes back to the sign-in,
        // and any other answer leaves without saving, with the entries kept.
        while ((userId = foundation::SignInForCommand(this)).isEmpty()) {
            if (ui::Ask(ui::YesDoes::SignsInAgain,
                        QStringLiteral("Selected charge(s) will not be saved! \r\nAre you sure you want to request "
                                       "schedule?"),
                        ui::vbQuestion | ui::vbYesNo,
                        QStringLiteral("Confirmation")) != ui::vbYes)
                return;
        }
        chart::ScheduleRequestInput in;
        in.ScheduleDate = dtpSchedule0->date();
        in.StartTime = startTime;
        in.PatientName = txtPatient->text();
        in.ProcedureName = txtOperation[1]->text();
        in.ProcedureCode = txtOperation[0]->text();
        in.SurgeonName = txtSurgeon[1]->text();
        in.SurgeonCode = txtSurgeon[0]->text();
        // Boxes 2, 4 and 6 are the co-surgeons' codes; their names are not sent, while surgeon and
        // anesthesiologist go with both code and name.
        in.CoSurgeonCodes = {txtSurgeon[2]->text(), txtSurgeon[4]->text(), txtSurgeon[6]->text()};
        in.AnesthesiologistName = txtAnesthesiologist[1]->text();
        in.AnesthesiologistCode = txtAnesthesiologist[0]->text();
        in.IdNum = txtID->text();
        in.HospNum = txtPno->text();
        in.StationID = foundation::G().StationID;
        in.UserID = userId;
        in.Remarks = txtScheduleRemarks->toPlainText();
        in.Clearance = m_clearance;
        foundation::Db().callProc(QStringLiteral("SCHEDULE..sp_Save_RequestORSchedule"),
                                  chart::ScheduleRequestValues(in));
        ui::MsgBox(QStringLiteral("Request for schedule of operation saved."), ui::vbInformation, kSchedulerNotification);
        // Reached only when the procedure call did not throw, so the form is emptied for the next
        // request after a save and never after a failed one.
        Reset_ScheduleRequest();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e); // the entries stay
    }
}

} // namespace operating_room
