/*
 * Runs the discharge order window, which shows the notice stored for the patient or starts a new
 * one from the server clock, then sends it, revokes it or watches its status. The patient number
 * must be handed over before the window is first shown, because that first show runs Form_Load,
 * and everything it reads is looked up by that number. Form_Load settles the patient kind,
 * refreshes the visit record, reads the server time and lets Check_Notice fill the fields if a
 * notice exists. The kind decides whether dates come from the admission or the out-patient record.
 * Sending and revoking both need a sign-in, and the window closes once they succeed.
 */
#include "discharge/frmHBPS.h"

#include "components/KeyPressFilter.h"
#include "components/PatientSearch.h"
#include "db/Connection.h"
#include "discharge/DischargeOrderSave.h"
#include "foundation/CurrentPatient.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/SharedHelpers.h"
#include "foundation/clsParameters.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "shell/ShellGlobals.h"
#include "shell/WindowContracts.h"
#include "text/Convert.h"
#include "ui/DatePicker.h"
#include "ui/KeyFilter.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"
#include "ui/WindowRegistry.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace discharge {

namespace {

// An invalid date gives a null QDateTime whatever the time is, while an invalid time counts as
// midnight: 5 March with no valid time becomes 5 March 00:00.
QDateTime PlainAt(const QDate& date, const QTime& time)
{
    return date.isValid() ? QDateTime(date, time.isValid() ? time : QTime(0, 0)) : QDateTime();
}

// Asks the registered key filter first and falls back to the static rule when none is registered
// or it is of another type. The answer is used only from 1 to 0xFFFF, since a QChar holds one
// UTF-16 unit; otherwise the typed character comes back unchanged.
QChar PlainUpper(QChar ch)
{
    const int code = ch.unicode();
    const auto* filter = dynamic_cast<const components::KeyPressFilter*>(shell::Siblings().KeyPressFilter.get());
    const int upper = filter ? filter->AllUppers(code) : components::KeyPressFilter::UpperKey(code);
    return upper > 0 && upper <= 0xFFFF ? QChar(static_cast<char16_t>(upper)) : ch;
}

} // namespace

// Command1[0] is null on purpose of the numbering, so code that walks the array must start at 1.
// The editors take their group box as parent, so each box has to be initialised before its
// contents; C++ follows the order in which the class declares the members, not the order of this
// list.
frmHBPS::frmHBPS(QWidget* parent)
    : QDialog(parent)
    , dtpOrder(ui::NewDatePicker(this, QStringLiteral("dtpOrder")))
    , dtpOrderTime(ui::named<QTimeEdit>(this, QStringLiteral("dtpOrderTime")))
    , dtpBillDate{ui::NewDatePicker(this, QStringLiteral("dtpBill_0"))}
    , dtpBillTime(ui::named<QTimeEdit>(this, QStringLiteral("dtpBill_1")))
    , fraDiagnosis(ui::named<QGroupBox>(this, QStringLiteral("fraDiagnosis"), QStringLiteral("Medical Diagnosis")))
    , txtMedDiagnosis(ui::named<QPlainTextEdit>(fraDiagnosis, QStringLiteral("txtMedDiagnosis")))
    , fraFees(ui::named<QGroupBox>(this, QStringLiteral("fraFees"), QStringLiteral("Medical Fees")))
    , lblMed(ui::named<QLabel>(
          fraFees, QStringLiteral("lblMed"), QStringLiteral("Doctor's Name                              Amount")))
    , txtMedicalFees(ui::named<QPlainTextEdit>(fraFees, QStringLiteral("txtMedicalFees")))
    , fraRemarks(ui::named<QGroupBox>(this, QStringLiteral("fraRemarks"), QStringLiteral("Remarks")))
    , txtRemarks(ui::named<QPlainTextEdit>(fraRemarks, QStringLiteral("txtRemarks")))
    , optWithOperation{ui::named<QRadioButton>(this, QStringLiteral("optWithOperation_0"), QStringLiteral("Yes")),
                       ui::named<QRadioButton>(this, QStringLiteral("optWithOperation_1"), QStringLiteral("No"))}
    , fraOperation(
          ui::named<QGroupBox>(this, QStringLiteral("fraOperation"), QStringLiteral("Operation Information")))
    , dtpOperation(ui::NewDatePicker(fraOperation, QStringLiteral("dtpOperation")))
    , dtpOperTime(ui::named<QTimeEdit>(fraOperation, QStringLiteral("dtpOperTime")))
    , txtOperation(ui::named<QPlainTextEdit>(fraOperation, QStringLiteral("txtOperation")))
    , Command1{nullptr,
               ui::named<QPushButton>(
                   this, QStringLiteral("Command1_1"), QStringLiteral("&Send Final Discharge Order to Billing")),
               ui::named<QPushButton>(this, QStringLiteral("Command1_2"), QStringLiteral("&Close"))}
    , cmdRevoke(ui::named<QPushButton>(this, QStringLiteral("cmdRevoke"), QStringLiteral("&Revoke Discharge Order")))
    , cmdAdjustment(ui::named<QPushButton>(this, QStringLiteral("cmdAdjustment"), QStringLiteral("Adjustment Slip")))
    , StatusBar1(ui::named<QStatusBar>(this, QStringLiteral("StatusBar1")))
    , Timer1(ui::named<QTimer>(this, QStringLiteral("Timer1")))
{
    setObjectName(QStringLiteral("frmHBPS"));
    setWindowTitle(QStringLiteral("Discharge Order"));
    BuildLayout();
    // Stays off until Check_Notice finds a notice that is still open.
    cmdRevoke->setEnabled(false);
    cmdAdjustment->setVisible(false);
    for (QTimeEdit* time : {dtpOrderTime, dtpBillTime, dtpOperTime})
        time->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    ui::InstallKeyFilter(this);
    // A filter on the dialog alone would miss the keys an editor consumes itself, so each editor
    // is watched directly.
    for (QPlainTextEdit* box : {txtMedDiagnosis, txtMedicalFees, txtOperation, txtRemarks})
        box->installEventFilter(this);
    installEventFilter(this);
    connect(Command1[1], &QPushButton::clicked, this, [this] { Command1_Click(1); });
    connect(Command1[2], &QPushButton::clicked, this, [this] { Command1_Click(2); });
    connect(cmdRevoke, &QPushButton::clicked, this, &frmHBPS::cmdRevoke_Click);
    connect(cmdAdjustment, &QPushButton::clicked, this, &frmHBPS::cmdAdjustment_Click);
    // The clicked signal comes from the user and not from setChecked, so code that sets these
    // buttons must also call SetOperationEnabled itself.
    connect(optWithOperation[0], &QRadioButton::clicked, this, [this] { optWithOperation_Click(0); });
    connect(optWithOperation[1], &QRadioButton::clicked, this, [this] { optWithOperation_Click(1); });
    connect(dtpOrder, &QDateEdit::dateChanged, this, [this] { LimitDate(dtpOrder, true); });
    connect(dtpOperation, &QDateEdit::dateChanged, this, [this] { LimitDate(dtpOperation, true); });
    connect(dtpBillDate[0], &QDateEdit::dateChanged, this, [this] { LimitDate(dtpBillDate[0], false); });
    // A change of the bill time renews the limits of the bill date; the time itself has no limits.
    connect(dtpBillTime, &QTimeEdit::timeChanged, this, [this] { LimitDate(dtpBillDate[0], false); });
    // The interval is set here, but the timer starts only at the end of Form_Load, when the notice
    // status is known.
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &frmHBPS::Timer1_Timer);
}

void frmHBPS::BuildLayout()
{
    // Panels are numbered from 1: the odd ones hold captions and the even ones their values, which
    // take the spare width. For example, i = 3 makes StatusBar1_Panel4 with stretch 1, the value
    // beside "BILLING DATE". SetPanel and StatusPanel find the labels by these names.
    for (int i = 0; i < 6; ++i) {
        auto* panel = ui::named<QLabel>(StatusBar1, QStringLiteral("StatusBar1_Panel%1").arg(i + 1));
        panel->setFrameShape(QFrame::StyledPanel);
        StatusBar1->addWidget(panel, i % 2 == 0 ? 0 : 1);
    }
    SetPanel(1, QStringLiteral("USERID"));
    SetPanel(3, QStringLiteral("BILLING DATE"));
    SetPanel(5, QStringLiteral("NOTICE DATE"));

    auto* dates = new QGridLayout;
    dates->addWidget(new QLabel(QStringLiteral("Ordered Date"), this), 0, 0);
    dates->addWidget(dtpOrder, 0, 1);
    dates->addWidget(new QLabel(QStringLiteral("Ordered Time "), this), 0, 2);
    dates->addWidget(dtpOrderTime, 0, 3);
    dates->addWidget(new QLabel(QStringLiteral("Bill Up To"), this), 1, 0);
    dates->addWidget(dtpBillDate[0], 1, 1);
    dates->addWidget(new QLabel(QStringLiteral("Bill Time"), this), 1, 2);
    dates->addWidget(dtpBillTime, 1, 3);
    (new QVBoxLayout(fraDiagnosis))->addWidget(txtMedDiagnosis);
    auto* fees = new QVBoxLayout(fraFees);
    fees->addWidget(lblMed);
    fees->addWidget(txtMedicalFees);
    (new QVBoxLayout(fraRemarks))->addWidget(txtRemarks);
    auto* withOperation = new QHBoxLayout;
    withOperation->addWidget(new QLabel(QStringLiteral("With Operation ?"), this));
    withOperation->addWidget(optWithOperation[0]);
    withOperation->addWidget(optWithOperation[1]);
    withOperation->addStretch(1);
    auto* operation = new QGridLayout(fraOperation);
    operation->addWidget(new QLabel(QStringLiteral("Operation Date"), fraOperation), 0, 0);
    operation->addWidget(dtpOperation, 0, 1);
    operation->addWidget(new QLabel(QStringLiteral("Operation Time"), fraOperation), 0, 2);
    operation->addWidget(dtpOperTime, 0, 3);
    operation->addWidget(new QLabel(QStringLiteral("Operation Procedure "), fraOperation), 1, 0);
    operation->addWidget(txtOperation, 1, 1, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdAdjustment);
    buttons->addStretch(1);
    buttons->addWidget(cmdRevoke);
    buttons->addWidget(Command1[1]);
    buttons->addWidget(Command1[2]);
    auto* main = new QVBoxLayout(this);
    main->addLayout(dates);
    main->addWidget(fraDiagnosis, 1);
    main->addWidget(fraFees, 1);
    main->addWidget(fraRemarks);
    main->addLayout(withOperation);
    main->addWidget(fraOperation);
    main->addLayout(buttons);
    main->addWidget(StatusBar1);
    resize(760, 640);
}

// The panel must be 1 to 6 and BuildLayout must already have made the labels, because the label
// found by name is used directly.
void frmHBPS::SetPanel(int panel, const QString& text)
{
    StatusBar1->findChild<QLabel*>(QStringLiteral("StatusBar1_Panel%1").arg(panel))->setText(text);
}

// A number without a panel gives an empty string.
QString frmHBPS::StatusPanel(int panel) const
{
    const auto* label = StatusBar1->findChild<QLabel*>(QStringLiteral("StatusBar1_Panel%1").arg(panel));
    return label ? label->text() : QString();
}

// Only stores the values. It has to come before the first show, since a later call does not load
// the fields again.
void frmHBPS::TakeChartHandOver(const chart::ChartHandOver& handOver)
{
    m_idNum = handOver.header.idNum;
    m_patient = handOver.header.patient;
}

void frmHBPS::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_loaded)
        return;
    // Set before the load, so a failed load is reported once and not repeated at the next show. It
    // also lets LimitDate act on changes made during the load.
    m_loaded = true;
    try {
        Form_Load();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Reads the visit again in place when the search already holds this patient, and otherwise opens
// it by number. Any kind other than "O" is handled as an admission. AdmissionDay and Form_Load
// read the same search object afterwards, so this has to run before them.
void frmHBPS::RefreshVisitRecord()
{
    components::clsPatientSearch& search = components::PatientSearch();
    const QString idNum = text::TrimBlanks(m_idNum);
    if (m_patientKind == u"O") {
        components::OutPatientRecord& visit = search.PatientClass().clsOutPatient();
        if (text::TrimBlanks(visit.IdNumber) == idNum)
            visit.Refresh();
        else
            visit.OpenOutPatient(idNum);
    } else if (text::TrimBlanks(search.Admission().IdNumber) == idNum) {
        search.Admission().Refresh();
    } else {
        search.ValidateAdmission(idNum);
    }
}

// Gives a null date when the search holds a different patient, and callers then leave the earliest
// date as it was. Without the number check, another patient's admission would limit these pickers.
QDate frmHBPS::AdmissionDay() const
{
    components::clsPatientSearch& search = components::PatientSearch();
    const bool out = m_patientKind == u"O";
    const QString loaded = out ? search.PatientClass().clsOutPatient().IdNumber : search.Admission().IdNumber;
    if (text::TrimBlanks(loaded) != text::TrimBlanks(m_idNum))
        return QDate();
    return out ? search.PatientClass().clsOutPatient().AdmissionDate.date() : search.Admission().AdmissionDate.date();
}

// Renews a picker's range: the admission day is the earliest, and the server's day is the latest
// when upperToday is set. With an admission on 3 March and a server date of 10 March, the order
// and operation dates run from 3 to 10 March, while the bill date gets no upper day.
void frmHBPS::LimitDate(QDateEdit* picker, bool upperToday)
{
    // Before the load there is neither a patient kind nor a refreshed record to take the admission
    // day from.
    if (!m_loaded)
        return;
    try {
        // Narrowing the range can move the date, and the dateChanged that follows would call this
        // method again.
        const QSignalBlocker block(picker);
        const QDate admitted = AdmissionDay();
        if (admitted.isValid())
            ui::SetEarliestDate(picker, admitted);
        if (upperToday)
            ui::SetLatestDate(picker, foundation::G().ServerDateTime.date());
        else
            ui::SetLatestDate(picker, {});
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Only locks or unlocks the fields and keeps their contents. Whether they are sent is decided in
// Command1_Click by the Yes button.
void frmHBPS::SetOperationEnabled(bool enabled)
{
    dtpOperation->setEnabled(enabled);
    dtpOperTime->setEnabled(enabled);
    txtOperation->setEnabled(enabled);
}

void frmHBPS::optWithOperation_Click(int index)
{
    // Needed before the fields open: a new order leaves this picker with today as both its
    // earliest and latest day, so no earlier operation could be chosen until the admission day is
    // applied.
    LimitDate(dtpOperation, true);
    SetOperationEnabled(index == 0);
}

void frmHBPS::Form_Load()
{
    SetPanel(4, QString());
    SetPanel(6, QString());
    SetOperationEnabled(false);
    // The patient's kind from the visit's own number.
    m_patientKind = foundation::VisitKind(text::TrimBlanks(m_idNum));
    // Branches on the patient kind, so the kind must be set first.
    RefreshVisitRecord();
    // Must come before Check_Notice, which takes the server's day as the latest order and
    // operation date.
    foundation::GetServerDate();
    // False means that no notice was found, or that reading it failed and the error was shown; in
    // both cases the fields are filled as for a new order.
    if (Check_Notice()) {
        components::clsPatientSearch& search = components::PatientSearch();
        const QDateTime billing = m_patientKind == u"I" ? search.Admission().BillingDate
                                                         : search.PatientClass().clsOutPatient().BillingDate;
        SetPanel(4, billing.isValid() ? text::FormatDateTime(billing) : QString());
    } else {
        optWithOperation[1]->setChecked(true);
        SetOperationEnabled(false);
        const QDateTime now = foundation::G().ServerDateTime;
        // Keeps dateChanged from running LimitDate between these steps, which would replace the
        // limits just set. The blocks last to the end of this branch.
        const QSignalBlocker b1(dtpOrder), b2(dtpBillDate[0]), b3(dtpOperation);
        for (QDateEdit* picker : {dtpOrder, dtpBillDate[0], dtpOperation})
            ui::SetEarliestDate(picker, now.date());
        ui::SetLatestDate(dtpOperation, now.date());
        dtpOrder->setDate(now.date());
        dtpBillDate[0]->setDate(now.date());
        dtpOperation->setDate(now.date());
        // The time picker is not blocked, so a changed time runs LimitDate for the bill date and
        // moves its earliest day from today to the admission day, if that is known.
        dtpBillTime->setTime(now.time());
        dtpOrderTime->setTime(now.time());
        dtpOperTime->setTime(now.time());
        // An in-patient order starts from the diagnosis and procedures in the admission history;
        // other kinds start with both boxes empty.
        if (m_patientKind == u"I") {
            const components::AdmissionRecord& admission = components::PatientSearch().Admission();
            txtMedDiagnosis->setPlainText(admission.History.FinalDiagnosis);
            txtOperation->setPlainText(admission.History.Procedures);
        } else {
            txtMedDiagnosis->clear();
            txtOperation->clear();
        }
    }
    SetPanel(2, foundation::EmployeeCode());
    // Started last, because Timer1_Timer decides by the status that Check_Notice has stored.
    Timer1->start();
    cmdAdjustment->setVisible(foundation::Parameters().AdjustmentSlip());
}

// Fills the window from the stored notice and returns true, or returns false without touching the
// fields when there is no row. An exception is shown and also gives false, possibly after some
// fields were filled.
bool frmHBPS::Check_Notice()
{
    try {
        const db::Recordset rs =
            foundation::Db().callProc(QStringLiteral("STATION..Nurse_CheckDcrNotice"), {text::TrimBlanks(m_idNum)});
        if (rs.IsEmpty())
            return false;
        const QString s = text::TrimBlanks(rs.Text(QStringLiteral("RecordStatus")));
        // Status "P" or "R" turns off both sending and revoking. Any other status turns both on,
        // including the revoke button that the constructor disabled.
        const bool closed = s == u"P" || s == u"R";
        Command1[1]->setEnabled(!closed);
        cmdRevoke->setEnabled(!closed);
        const QDate admitted = AdmissionDay();
        const QDate today = foundation::G().ServerDateTime.date();
        // The limits and dates below are set as a group, so the pickers must not start LimitDate
        // on each change.
        const QSignalBlocker b1(dtpOrder), b2(dtpBillDate[0]), b3(dtpOperation);
        for (QDateEdit* picker : {dtpOrder, dtpBillDate[0], dtpOperation}) {
            if (admitted.isValid())
                ui::SetEarliestDate(picker, admitted);
        }
        ui::SetLatestDate(dtpOrder, today);
        ui::SetLatestDate(dtpOperation, today);
        // A missing date leaves the picker as it was instead of clearing it; the order date below
        // follows the same rule.
        const QDateTime bill = rs.DateTime(QStringLiteral("BillUpTo"));
        if (bill.isValid()) {
            dtpBillDate[0]->setDate(bill.date());
            dtpBillTime->setTime(bill.time());
        }
        const QDateTime operation = rs.DateTime(QStringLiteral("OperationDate"));
        // The operation date alone decides between Yes and No; without it, any stored procedure
        // text is not shown.
        if (!operation.isValid()) {
            optWithOperation[1]->setChecked(true);
            SetOperationEnabled(false);
        } else {
            SetOperationEnabled(true);
            optWithOperation[0]->setChecked(true);
            dtpOperation->setDate(operation.date());
            dtpOperTime->setTime(operation.time());
            txtOperation->setPlainText(rs.Text(QStringLiteral("Procedures")));
        }
        const QDateTime ordered = rs.DateTime(QStringLiteral("OrderedDate"));
        if (ordered.isValid()) {
            dtpOrder->setDate(ordered.date());
            dtpOrderTime->setTime(ordered.time());
        }
        txtMedicalFees->setPlainText(rs.Text(QStringLiteral("MedicalFees")));
        txtRemarks->setPlainText(rs.Text(QStringLiteral("Remarks")));
        txtMedDiagnosis->setPlainText(rs.Text(QStringLiteral("FinalDiagnosis")));
        const QDateTime noticed = rs.DateTime(QStringLiteral("Noticedate"));
        // The notice date appears only for "P" or "F" with a valid date. With status "Y", for
        // example, the panel stays empty even if a date is stored.
        SetPanel(6, (s == u"P" || s == u"F") && noticed.isValid() ? text::FormatDateTime(noticed) : QString());
        QVariant status = rs.Value(QStringLiteral("RecordStatus"));
        // Kept for Timer1_Timer, with a null turned into blank so that it can be compared as text.
        m_noticeStatus = foundation::NullToBlank(status);
        return true;
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
        return false;
    }
}

void frmHBPS::Command1_Click(int index)
{
    if (index == 2) {
        close();
        return;
    }
    if (index != 1)
        return;
    QString userId;
    try {
        // An empty user id ends the action quietly, with the window still open and nothing sent.
        userId = foundation::SignInForCommand(this);
        if (userId.isEmpty())
            return;
        // Read again after the sign-in, so the order is sent with the current server time and not
        // the time at which the window was loaded.
        foundation::GetServerDate();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
        return;
    }
    PlainOrder order;
    order.idNum = m_idNum;
    order.pName = m_patient;
    order.patientKind = m_patientKind;
    order.ordered = PlainAt(dtpOrder->date(), dtpOrderTime->time());
    order.billUpTo = PlainAt(dtpBillDate[0]->date(), dtpBillTime->time());
    // "No" operation goes as no date and no procedure.
    if (optWithOperation[0]->isChecked()) {
        order.operation = PlainAt(dtpOperation->date(), dtpOperTime->time());
        order.operationText = txtOperation->toPlainText();
    }
    order.medDiagnosis = txtMedDiagnosis->toPlainText();
    order.medicalFees = txtMedicalFees->toPlainText();
    order.remarks = txtRemarks->toPlainText();
    // The parameter decides whether the additional ER fee is posted along with the order.
    order.postAdditionalFee = foundation::Parameters().ERFeeOnDCRNotice();
    OrderWriteResult result;
    // Has its own handler so that a failed save returns with the window open and the entries
    // intact for another attempt.
    try {
        result = SendPlainOrder(foundation::Db(), order, userId, foundation::G().ServerDateTime);
    } catch (const std::exception& e) {
        ui::MsgBox(QStringLiteral("Error while saving Discharge Order. \r\n\r\n") + QString::fromUtf8(e.what()),
                   ui::vbCritical,
                   QStringLiteral("Warning"));
        return;
    }
    // The order itself has been sent by now, so a fee that could not be posted is only reported;
    // the success message and the close still follow.
    if (!result.feeNotPosted.isEmpty())
        foundation::ShowErrorBox(QStringLiteral("The discharge order was sent, but the additional ER fee was not "
                                                "posted.\r\n") +
                                 result.feeNotPosted);
    ui::MsgBox(QStringLiteral("Discharge order successfully saved"), ui::vbInformation, QStringLiteral("Notification"));
    close();
}

// Asks for confirmation, then for a sign-in, and only then revokes; refusing either one leaves the
// order and the window as they are. The reason is taken from the globals after the sign-in has
// returned.
void frmHBPS::cmdRevoke_Click()
{
    try {
        if (!ui::AskDeleteStored(QStringLiteral("Are you sure you want to revoke the Discharge Order?"),
                                 ui::vbQuestion,
                                 QStringLiteral("Confirmation")))
            return;
        const QString userId = foundation::SignInForCommand(this, true);
        if (userId.isEmpty())
            return;
        RevokeDischargeOrder(foundation::Db(), m_idNum, userId, foundation::G().ValidationReason, RevokeOptions{});
        ui::MsgBox(QStringLiteral("Discharge order was successfully revoked."),
                   ui::vbExclamation,
                   QStringLiteral("Notification"));
        close();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmHBPS::cmdAdjustment_Click()
{
    try {
        QWidget* window = ui::CreateWindow(QStringLiteral("frmAdjustmentSlip"), this);
        if (!window)
            return;
        // The patient has to be set before the window is shown, because ShowModal holds this
        // method until the dialog is closed.
        if (auto* input = shell::WindowAs<shell::IPatientWindowInput>(window))
            input->SetPatient({QString(), m_idNum, m_patient});
        if (auto* dialog = qobject_cast<QDialog*>(window))
            ui::ShowModal(dialog);
        // This method owns the window it created and deletes it once the dialog has ended, also
        // when it was not a dialog and was never shown.
        delete window;
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmHBPS::Timer1_Timer()
{
    // Once: the watch stops itself before its message.
    if (m_noticeStatus != u"Y" || !Timer1->isActive())
        return;
    // The message box runs its own event loop, so a timer left running would tick each second
    // behind it and open further messages.
    Timer1->stop();
    ui::MsgBox(QStringLiteral("The patient`s Processing Sheet has been forwarded to Billing."),
               ui::vbInformation,
               QStringLiteral("Notification"));
    close();
}

// Drops apostrophes from the watched widgets and turns lower-case letters typed into the editors
// into capitals. Everything else goes on to QDialog.
bool frmHBPS::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->text() == u"'")
            return true; // an apostrophe is never typed
        auto* box = qobject_cast<QPlainTextEdit*>(watched);
        const QString typed = key->text();
        // Restricted to a single character, so key presses without text, such as arrows, pass
        // through untouched.
        if (box && typed.size() == 1 && typed.at(0).isLower()) {
            const QChar upper = PlainUpper(typed.at(0));
            // A letter with no different capital is entered as typed. Otherwise the capital is
            // sent in its place and the original is swallowed, or both would appear: "a" is resent
            // as "A", which is no longer lower case and so passes this filter.
            if (upper != typed.at(0)) {
                ui::ResendKeyAs(box, *key, QString(upper));
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace discharge
