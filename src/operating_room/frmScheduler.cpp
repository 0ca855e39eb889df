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

QLineEdit* HeaderBox(QWidget* parent, const QString& name)
{
    auto* box = ui::named<QLineEdit>(parent, name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::ClickFocus);
    // A text wider than its box shows from its start, not its end.
    QObject::connect(box, &QLineEdit::textChanged, box, [box] { box->setCursorPosition(0); });
    return box;
}

QString PatientNameOf(const components::PatientMasterData& p)
{
    return text::TrimBlanksRight(p.LastName) + QStringLiteral(", ") + text::TrimBlanksRight(p.FirstName) + u' ' +
           text::TrimBlanksRight(p.MiddleName);
}

QString DateTimeOrEmpty(const QDateTime& when)
{
    return when.isValid() ? text::FormatDateTime(when) : QString();
}

void Refuse(const QString& message)
{
    ui::MsgBox(message, ui::vbCritical, kSchedulerNotification);
}

} // namespace

frmScheduler::frmScheduler(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmScheduler"));
    setWindowTitle(QStringLiteral("OR Schedule Request Entry"));
    // Header
    auto* header = ui::named<QGroupBox>(this, QStringLiteral("Frame3"));
    auto* hg = new QGridLayout(header);
    const std::pair<const char*, QLineEdit**> boxes[] = {
        {"Patient Name", &txtPatient}, {"Attending Dr.", &txtDoctor}, {"ADM. Date", &txtDateAdmitted},
        {"Admission#", &txtID},        {"Hospital #", &txtPno},       {"Room #", &txtRoom},
        {"Birthdate", &txtDob},        {"Status", &txtStatus},        {"Diet", &txtAdiet},
        {"Age", &txtAge},              {"Ht.           cm.", &txtHt}, {"Wt.          kg.", &txtWt},
        {"Sex", &txtSex},              {"B.T.", &txtBloodType},       {"Patient Acct.", &txtAccount},
        {"Adm. Diagnosis", &txtDiagnosis}, {"DCR. Date", &txtDateDischarged}};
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
        hg->addWidget(label, i / 6, (i % 6) * 2);
        hg->addWidget(*box, i / 6, (i % 6) * 2 + 1);
        ++i;
    }
    // The header tells whom the request is for: the name box is wide enough for the whole name.
    connect(txtPatient, &QLineEdit::textChanged, this, [this](const QString& name) {
        constexpr int kFrameAndMargins = 16;
        constexpr int kWidest = 420; // a name longer still shows from its start
        txtPatient->setMinimumWidth(std::min(ui::TextWidth(txtPatient->font(), name) + kFrameAndMargins, kWidest));
    });
    // The discharge date is kept below the strip, as on the paper form: filled, not seen.
    txtDateDischarged->hide();
    hg->itemAtPosition(2, 8)->widget()->hide();
    lblPhilhealth[0] = ui::named<QLabel>(header, QStringLiteral("lblPhilhealth_0"), QStringLiteral("PHIC TYPE "));
    lblPhilhealth[1] = ui::named<QLabel>(header, QStringLiteral("lblPhilhealth_1"));
    lblPhilhealth[1]->setStyleSheet(QStringLiteral("font-weight: bold;"));
    hg->addWidget(lblPhilhealth[0], 2, 10);
    hg->addWidget(lblPhilhealth[1], 2, 11);

    // Request
    auto* request = ui::named<QGroupBox>(this, QStringLiteral("fraSchedule"), QStringLiteral("Request for Operation Schedule"));
    auto* rg = new QGridLayout(request);
    txtOperation[0] = ui::named<QLineEdit>(request, QStringLiteral("txtOperation_0"));
    txtOperation[1] = ui::named<QLineEdit>(request, QStringLiteral("txtOperation_1"));
    txtOperation[0]->setReadOnly(true);
    txtOperation[0]->setFocusPolicy(Qt::NoFocus);
    cmdProcedure = ui::named<QPushButton>(request, QStringLiteral("cmdProcedure"), QStringLiteral("..."));
    int row = 0;
    rg->addWidget(new QLabel(QStringLiteral("Procedure:"), request), row, 0);
    rg->addWidget(txtOperation[1], row, 1);
    rg->addWidget(txtOperation[0], row, 2);
    rg->addWidget(cmdProcedure, row, 3);
    for (int s = 0; s < 8; ++s)
        txtSurgeon[static_cast<std::size_t>(s)] = ui::named<QLineEdit>(request, QStringLiteral("txtSurgeon_%1").arg(s));
    for (int s = 0; s < 4; ++s) {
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
    cboStartTime->lineEdit()->setProperty("noUpperCase", true);
    cboStartTime->addItems(chart::StartTimeEntries());
    cboStartTime->addItems({QStringLiteral("On Call AM"), QStringLiteral("On Call PM"), QStringLiteral("Emergency")});
    txtScheduleRemarks = ui::named<QPlainTextEdit>(request, QStringLiteral("txtScheduleRemarks"));
    txtScheduleRemarks->setTabChangesFocus(true);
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
    rg->setRowStretch(row + 1, 1);

    // Day plan and its details panel
    Schedule1 = new DayPlan(this);
    auto* planArea = new QScrollArea(this);
    planArea->setObjectName(QStringLiteral("Shape12"));
    planArea->setWidget(Schedule1);
    planArea->setWidgetResizable(true);
    cmdList = ui::named<QPushButton>(this, QStringLiteral("cmdSaveSchedule_3"), QStringLiteral("List of OR Schedule Requests"));
    pictSchedule = ui::named<QGroupBox>(this, QStringLiteral("pictSchedule"), QStringLiteral("Schedule Details"));
    auto* dg = new QGridLayout(pictSchedule);
    txtScheduleRoom = HeaderBox(pictSchedule, QStringLiteral("txtScheduleRoom_2"));
    txtScheduleDate = HeaderBox(pictSchedule, QStringLiteral("txtDuration_5"));
    txtStartTime = HeaderBox(pictSchedule, QStringLiteral("txtDuration_2"));
    txtLength = HeaderBox(pictSchedule, QStringLiteral("txtDuration_3"));
    txtDetails = ui::named<QPlainTextEdit>(pictSchedule, QStringLiteral("txtDuration_4"));
    txtDetails->setReadOnly(true);
    cmdCloseDetails = ui::named<QPushButton>(pictSchedule, QStringLiteral("cmdSaveSchedule_2"), QStringLiteral("Close"));
    dg->addWidget(new QLabel(QStringLiteral("Scheduled Details"), pictSchedule), 0, 0, 1, 2);
    const std::pair<const char*, QWidget*> details[] = {{"Room", txtScheduleRoom},
                                                        {"Schedule Date", txtScheduleDate},
                                                        {"Starting Time", txtStartTime},
                                                        {"Length/Duration", txtLength},
                                                        {"Details", txtDetails}};
    int d = 1;
    for (const auto& [caption, w] : details) {
        dg->addWidget(new QLabel(QString::fromLatin1(caption), pictSchedule), d, 0);
        dg->addWidget(w, d, 1);
        ++d;
    }
    dg->addWidget(cmdCloseDetails, d, 1, Qt::AlignRight);
    pictSchedule->hide();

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

    for (QLineEdit* box : {txtOperation[1], txtSurgeon[1], txtSurgeon[3], txtSurgeon[5], txtSurgeon[7],
                           txtAnesthesiologist[1], txtAnesthesiologist[0]})
        box->setProperty("enterHandled", true);
    ui::InstallKeyFilter(this);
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
    connect(txtAnesthesiologist[0], &QLineEdit::returnPressed, this,
            [this] { DoctorLookup(txtAnesthesiologist[0], txtAnesthesiologist[1], true); });
    connect(txtAnesthesiologist[1], &QLineEdit::textEdited, txtAnesthesiologist[0], &QLineEdit::clear);
    connect(cmdProcedure, &QPushButton::clicked, this, &frmScheduler::ProcedureLookup);
    connect(txtOperation[1], &QLineEdit::returnPressed, this, [this] {
        if (foundation::Parameters().ORScheduleProcedureFreeTyping())
            foundation::MoveToNextField(txtOperation[1]);
        else
            ProcedureLookup();
    });
    connect(txtOperation[1], &QLineEdit::textEdited, this, [this] {
        if (!foundation::Parameters().ORScheduleProcedureFreeTyping())
            txtOperation[0]->clear();
    });
    connect(chkClearance, &QCheckBox::clicked, this, &frmScheduler::chkClearance_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmScheduler::cmdSave_Click);
    connect(cmdList, &QPushButton::clicked, this, &frmScheduler::cmdList_Click);
    connect(cmdCloseDetails, &QPushButton::clicked, this, &frmScheduler::cmdCloseDetails_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(Schedule1, &DayPlan::Clicked, this, &frmScheduler::Schedule1_Click);
    cmdProcedure->setVisible(!foundation::Parameters().ORScheduleProcedureFreeTyping());
}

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
    m_headerLoaded = true;
    txtOperation[1]->setFocus();
}

void frmScheduler::Get_PatientHeader()
{
    for (QLineEdit* box : {txtPatient, txtDoctor, txtDateAdmitted, txtRoom, txtDob, txtStatus, txtAge, txtHt, txtWt,
                           txtSex, txtBloodType, txtAccount, txtDiagnosis, txtDateDischarged})
        box->clear();
    const QString idNum = text::TrimBlanks(txtID->text());
    const QString hospNum = txtPno->text();
    auto& patient = foundation::Patient();
    patient.Choose(text::TrimBlanks(hospNum), idNum);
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
            if (!history.IsEmpty()) {
                txtDiagnosis->setText(history.Text(QStringLiteral("AdmDiagnosis")));
                txtHt->setText(history.Text(QStringLiteral("Height")));
                txtWt->setText(history.Text(QStringLiteral("Weight")));
            }
            const QString roomClass = a.Room.RoomClassID;
            const QString roomRate = text::NumberText(a.Room.RoomRate);
            patient.Edit([&](foundation::PatientDetails& details) {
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
                txtRoom->setText(QStringLiteral("ER/OPD"));
                visit.Station = QStringLiteral("ER/OP Department");
                txtPatient->setText(PatientNameOf(p));
                txtSex->setText(p.Sex);
                txtStatus->setText(p.CivilStatus.Description);
                txtDob->setText(text::FormatDate(p.BirthDate));
                txtAge->setText(p.Age);
                visit.AttendingDoctorCode = v.Doctor1.Code;
                txtDoctor->setText(foundation::Parameters().Doc1AttendingDR() ? v.Doctor1.CompleteName
                                                                               : v.Doctor2.CompleteName);
                txtAccount->setText(hospNum == account ? QStringLiteral("PERSONAL") : v.Account.Company);
            }
            txtDateAdmitted->setText(DateTimeOrEmpty(v.AdmissionDate));
            txtDateDischarged->setText(v.DischargeDate.isValid() ? text::FormatDate(v.DischargeDate.date()) : QString());
            const QString admitted = text::FormatDateTime(v.AdmissionDate);
            const QString discharged = v.DischargeDate.isValid() ? text::FormatDateTime(v.DischargeDate) : QString();
            patient.Edit([&](foundation::PatientDetails& details) {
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
    if (!membership.IsEmpty()) {
        visit.Membership = membership.Text(QStringLiteral("Membership"));
        visit.AdmissionType = membership.Text(QStringLiteral("ADMType"));
        visit.PhilHealth = visit.Membership;
    }
    const bool sameChecking = foundation::Parameters().OutInPHICSameChecking();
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

void frmScheduler::Reset_ScheduleRequest()
{
    foundation::GetServerDate();
    const QDateTime now = foundation::G().ServerDateTime;
    dtpSchedule0->setMinimumDate(now.date());
    dtpSchedule0->setMaximumDate(now.date().addDays(6));
    dtpSchedule0->setDate(now.date());
    cboStartTime->setEditText(chart::HourEntry(now.time()));
    Load_ORRooms();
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
    m_clearance = chart::ClearanceDetails();
    pictSchedule->hide();
}

void frmScheduler::Load_ORRooms()
{
    try {
        db::Connection& conn = foundation::Db();
        Schedule1->ClearRooms();
        const db::Recordset rooms = conn.callProc(QStringLiteral("SCHEDULE..sp_List_ORRooms"));
        for (const QVariantList& row : rooms.Rows())
            Schedule1->AddRoom(row.value(rooms.FieldIndex(QStringLiteral("Room Name"))).toString());
        const db::Recordset day = conn.open(
            QStringLiteral("Select StartTime,DayLength,ScheduleIncrement from SCHEDULE..tbORApplication"));
        if (!day.IsEmpty()) {
            const QString start = day.Text(QStringLiteral("StartTime"));
            QTime time = QTime::fromString(start, QStringLiteral("HH:mm:ss"));
            if (!time.isValid())
                time = text::ParseDateTime(start).time();
            Schedule1->SetDaySettings(time,
                                      day.Integer(QStringLiteral("DayLength")),
                                      day.Integer(QStringLiteral("ScheduleIncrement")));
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e); // the rooms added so far stay; the reset goes on
    }
}

void frmScheduler::Load_ORSchedule()
{
    Schedule1->ClearBookings();
    db::Recordset rs = foundation::Db().callProc(QStringLiteral("SCHEDULE..sp_Get_ORSCHEDULE"), {m_planDate});
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        Booking b;
        b.date = m_planDate;
        b.room = rs.Text(QStringLiteral("RoomName"));
        b.start = rs.DateTime(QStringLiteral("StartTime"));
        b.length = rs.Integer(QStringLiteral("Length"));
        b.text = rs.Text(QStringLiteral("Description"));
        b.category = rs.Text(QStringLiteral("CategoryName"));
        Schedule1->AddBooking(b);
    }
}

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
            chkClearance->setChecked(true);
        } else {
            m_clearance = chart::ClearanceDetails();
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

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

void frmScheduler::cmdSave_Click()
{
    try {
        if (RefusedWhenCleared())
            return;
        const bool freeTyping = foundation::Parameters().ORScheduleProcedureFreeTyping();
        if (freeTyping ? text::TrimBlanks(txtOperation[1]->text()).size() < 6
                       : text::TrimBlanks(txtOperation[0]->text()).isEmpty()) {
            Refuse(QStringLiteral("Please enter operation procedure."));
            return;
        }
        if (txtSurgeon[0]->text().isEmpty()) {
            Refuse(QStringLiteral("Please enter surgeon."));
            return;
        }
        const QString startTime = cboStartTime->currentText();
        if (!chart::IsUntimedStart(startTime)) {
            foundation::GetServerDate();
            const auto start = chart::RequestedStart(dtpSchedule0->date(), startTime);
            const QDateTime now = foundation::G().ServerDateTime;
            const QDateTime nowToTheSecond(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
            if (!start || *start <= nowToTheSecond) {
                Refuse(QStringLiteral("You have entered an invalid Starting Time for the operation."));
                return;
            }
        }
        QString userId;
        while ((userId = foundation::SignInForCommand(this)).isEmpty()) {
            if (ui::MsgBox(QStringLiteral("Selected charge(s) will not be saved! \r\nAre you sure you want to request "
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
        Reset_ScheduleRequest();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e); // the entries stay
    }
}

} // namespace operating_room
