// The case-rate order's save, send and revoke, its billing checklist and the doctors' roles.
#include "discharge/frmHBPSCaseRate.h"

#include "chart/ChartActions.h"
#include "components/KeyPressFilter.h"
#include "components/clsCurrentuser.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "discharge/CaseRateLookups.h"
#include "discharge/DoctorRoles.h"
#include "foundation/CurrentPatient.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/SharedHelpers.h"
#include "foundation/clsParameters.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "shell/ShellGlobals.h"
#include "shell/WindowContracts.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/KeyFilter.h"
#include "ui/ListOffer.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"
#include "ui/WindowRegistry.h"

#include <QAction>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

namespace discharge {

namespace {

// Shared by the checklist click and the role menu, which both refuse a change once the send
// button, Command1[1], is disabled.
const QString kOrderSent =
    QStringLiteral("Sorry, discharge order was already sent. You can no longer modify the data.");

void Notify(const QString& text, int icon = ui::vbInformation)
{
    ui::MsgBox(text, icon, QStringLiteral("Notification"));
}

// A Windows colour number (red in the low byte) as a colour.
QColor WindowsColor(qint64 value)
{
    // The lowest byte is red, the next green, the third blue, so 255 gives pure red and 16711680
    // (0xFF0000) gives pure blue. Higher bits are ignored.
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

// The key filter component's capitals; without one the same rule applies.
QChar UpperTyped(QChar ch)
{
    const int code = ch.unicode();
    // The cast yields null both when no filter is set and when it is of another type, and either
    // case falls back to the static rule. A result of zero or beyond 16 bits leaves the typed
    // character as it was.
    const auto* filter = dynamic_cast<const components::KeyPressFilter*>(shell::Siblings().KeyPressFilter.get());
    const int upper = filter ? filter->AllUppers(code) : components::KeyPressFilter::UpperKey(code);
    return upper > 0 && upper <= 0xFFFF ? QChar(static_cast<char16_t>(upper)) : ch;
}

// An invalid date gives a null date-time whatever the time is, while an invalid time on a valid
// date counts as midnight.
QDateTime At(const QDate& date, const QTime& time)
{
    return date.isValid() ? QDateTime(date, time.isValid() ? time : QTime(0, 0)) : QDateTime();
}

} // namespace

// Draws the box by code, with a green tick for 2, a red cross for 3 and nothing inside for any
// other index. PaintChecklistRow chooses the index from the item's status.
QPixmap ChecklistPicture(int index)
{
    QPixmap picture(20, 18);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::darkGray, 1));
    painter.drawRect(3, 2, 14, 14);
    if (index == 2) {
        painter.setPen(QPen(QColor(0, 160, 0), 2));
        painter.drawLine(6, 9, 9, 13);
        painter.drawLine(9, 13, 15, 5);
    } else if (index == 3) {
        painter.setPen(QPen(QColor(220, 0, 0), 2));
        painter.drawLine(6, 5, 14, 13);
        painter.drawLine(14, 5, 6, 13);
    }
    return picture;
}

// Copies the form, the diagnosis rows, the fees and the checklist into one value, so that
// WriteDischargeOrder gets everything without touching a widget. WriteOrder must refresh the
// server time before calling it.
DischargeOrder frmHBPSCaseRate::CollectOrder(OrderWrite kind) const
{
    const foundation::Globals& g = foundation::G();
    const foundation::clsParameters& p = foundation::Parameters();
    DischargeOrder order;
    order.idNum = m_idNum;
    order.pName = m_pName;
    order.patientKind = foundation::VisitKind(m_idNum);
    order.ordered = At(dtpOrder->date(), dtpOrderTime->time());
    // The form offers only a date for the billing limit, so the time of day comes from the server
    // clock held in the globals.
    order.billUpTo = At(dtpBill->date(), g.ServerDateTime.time());
    order.qarv = IsQARV();
    order.withOperation = optWithOperation[0]->isChecked();
    order.operationText = txtOperation->toPlainText();
    // The operation's date and time are filled only when the option is chosen; otherwise the
    // pickers' values stay out of the order. The operation text above is taken either way.
    if (order.withOperation)
        order.operation = At(dtpOperation->date(), dtpOperTime->time());
    order.medDiagnosis = txtMedDiagnosis->toPlainText();
    order.remarks = txtRemarks->toPlainText();
    order.icdDischarge = g.HospitalICDDischarge;
    order.hideCaseRateOptions = p.HideCaseRateOptions();
    order.autoOrderTime = g.HospitalAutoDischargeOrderTime;
    order.diagnoses = m_rows;
    order.fees = m_fees;
    // The checklist goes with a send, never with a plain save, and only while both its frame and
    // its grid are enabled. LoadBillingCheckList disables the grid when checklist entry is off,
    // which turns this flag off too.
    order.storeChecklist = kind == OrderWrite::Send && !p.HideBillingCheckList() && fraCheckList->isEnabled() &&
                           mshFlexCheckList->isEnabled();
    order.checklist = m_checklist;
    order.postAdditionalFee = kind == OrderWrite::Send && p.ERFeeOnDCRNotice();
    order.openedStatus = text::TrimBlanks(m_noticeStatus);
    return order;
}

// Index 0 saves, 2 leaves and any other index sends. The in-place entry boxes are hidden first in
// all cases. Exceptions from the checks of a save or send end in the catch here, so the form stays
// open with its entries.
void frmHBPSCaseRate::Command1_Click(int index)
{
    for (QLineEdit* box : {txtEntry, txtCase1Dr, txtCase2Dr, txtDiagEntry})
        box->setVisible(false);
    if (index == 2) {
        if (ui::AskDropEntries(QStringLiteral("Are you sure you want to leave this form?"),
                               ui::vbQuestion,
                               QStringLiteral("Confirmation")))
            Leave();
        return;
    }
    try {
        if (index == 0)
            SaveOrder();
        else
            SendOrder();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Runs from the cheapest refusal to the write: whether the order may still change, the ICD codes,
// the sign-in, the doctor rule, then WriteOrder. Each refusal returns with the form open, and only
// a finished write leaves it.
void frmHBPSCaseRate::SaveOrder()
{
    db::Connection& conn = foundation::Db();
    const foundation::Globals& g = foundation::G();
    // An order gone further may be saved only by a doctor still in time, or once billing
    // reopened it ("R").
    if (!m_doctorCanAmend && !Command1[1]->isEnabled()) {
        // Asked before the notice status, so computed benefits stop the save even when the notice
        // is reopened or the revoke button is enabled.
        if (IsBenefitComputed(conn, m_idNum)) {
            ui::MsgBox(QStringLiteral("Sorry, transaction will not proceed. PhilHealth benefits of ") + m_pName.toUpper() +
                           QStringLiteral(" was already computed. Please contact the Billing department."),
                       ui::vbCritical,
                       QStringLiteral("Warning"));
            return;
        }
        // Either an enabled revoke button or the status "R" is enough to go on. With the button
        // disabled, a status of " R " still passes because blanks are trimmed, while an empty
        // status is refused.
        if (!cmdRevoke->isEnabled() && text::TrimBlanks(m_noticeStatus) != u"R") {
            ui::MsgBox(QStringLiteral("Sorry, transaction will not proceed. Discharge notice was already processed. "
                                      "Please contact the Billing department."),
                       ui::vbCritical,
                       QStringLiteral("Warning"));
            return;
        }
    }
    if (g.HospitalICDDischarge) {
        // Row 0 is the heading. Rows without a code are skipped, and the first bad code stops the
        // save with the grid's cell placed on it, which works because m_rows and the grid share
        // row numbers.
        for (int r = 1; r < m_rows.Rows(); ++r) {
            const QString code = m_rows.Cell(r, kDxIcd);
            if (!code.isEmpty() && !IsValidICD(conn, code)) {
                Notify(code + QStringLiteral(" is an invalid ICD. Please double-check the code."));
                mshflxICD->SetRow(r);
                mshflxICD->SetCol(kDxIcd);
                ui::FocusRefusedField(mshflxICD);
                return;
            }
        }
    }
    QString userId;
    // An empty user id means the sign-in did not succeed. The loop goes on until there is an id or
    // the user declines another try, so nothing below runs without one.
    for (;;) {
        userId = foundation::SignInForCommand(this);
        if (!userId.isEmpty())
            break;
        if (ui::Ask(ui::YesDoes::SignsInAgain,
                    QStringLiteral("You have entered invalid user information.\r\n"
                                   "Are you sure you want to save discharge order information?"),
                    ui::vbYesNo | ui::vbInformation,
                    QStringLiteral("Notification")) != ui::vbYes)
            return;
    }
    // The test is on the id that has just signed in, so it has to come after the loop.
    if (m_doctorAccess && !IsDoctorUser(conn, userId)) {
        ui::MsgBox(QStringLiteral("Sorry, only doctors have access to saving ICD/RVS entries."),
                   ui::vbCritical,
                   QStringLiteral("Notification"));
        return;
    }
    // WriteOrder has already shown the reason, so no second message is needed and the entries stay
    // on the form.
    if (!WriteOrder(OrderWrite::Save, userId))
        return;
    // A save without doctor access on an order whose send button is disabled closes without a
    // message, since the hint to send next would not apply.
    if (m_doctorAccess)
        Notify(QStringLiteral("ICD/RVS succesfully updated."));
    else if (Command1[1]->isEnabled())
        ShowCustomMessage(QStringLiteral("Discharge order information successfully updated. \r\n\r\n"
                                         "Please click 'Send Final Discharge Order to Billing' when ready."));
    Leave();
}

// The checks of the send, in their order; false at the first that stops it (it said why).
bool frmHBPSCaseRate::SendChecks()
{
    db::Connection& conn = foundation::Db();
    const foundation::Globals& g = foundation::G();
    const bool requireInstructions = LoadDcrInstructionsRule(conn);

    // Without a chart there is no one to ask, so the answer counts as Unknown and the send is
    // refused below, just as for a failed read.
    const chart::PendingAnswer pending = m_chart ? m_chart->ReloadRequests() : chart::PendingAnswer::Unknown;
    if (pending == chart::PendingAnswer::Some) {
        Notify(QStringLiteral("You can't send discharge order at this time. There are still pending requests.\r\n"
                              "Please cancel pending requests first or notify concerned cost centers to process "
                              "requests for this patient."));
        return false;
    }
    if (pending == chart::PendingAnswer::Unknown) {
        // Not being able to read them is not "none pending".
        Notify(QStringLiteral("You can't send discharge order at this time. "
                              "The pending requests of the patient could not be read."));
        return false;
    }

    if (requireInstructions) {
        // Starts as incomplete, so a read that throws shows its error and then still stops the
        // send.
        bool complete = false;
        try {
            complete = HasCompleteDischargeInstructions(conn, m_idNum);
        } catch (const std::exception& e) {
            foundation::ShowErrorBox(e);
        }
        if (!complete) {
            Notify(QStringLiteral("Please complete discharge instructions for the patient before sending discharge "
                                  "order."));
            return false;
        }
    }

    // These stay false when ICD entry is off, so the checks that use them do not fire. With ICD
    // entry on, the first two start as true and a single fitting row clears them.
    bool noFinalDiagnosis = false;
    bool noFirstCaseRate = false;
    bool hasCaseRate = false;
    if (g.HospitalICDDischarge) {
        noFinalDiagnosis = true;
        noFirstCaseRate = true;
        for (int r = 1; r < m_rows.Rows(); ++r) {
            const QString code = m_rows.Cell(r, kDxIcd);
            if (!code.isEmpty()) {
                // Every coded row is checked, not only the first.
                if (!IsValidICD(conn, code)) {
                    ShowCustomMessage(code + QStringLiteral(" is an invalid ICD. Please double-check the code."));
                    mshflxICD->SetRow(r);
                    mshflxICD->SetCol(kDxIcd);
                    ui::FocusRefusedField(mshflxICD);
                    return false;
                }
                noFinalDiagnosis = false;
            }
            // The tag and the package are looked at on every row, even one without an ICD code.
            if (m_rows.Tag(r) == CaseTag::First)
                noFirstCaseRate = false;
            // A package counts only when it is filled and is not the text "No Case Rate." in
            // whatever case. A single row with a real package is enough to set the flag.
            const QString package = m_rows.Cell(r, kDxPackage);
            if (!package.isEmpty() && package.compare(QStringLiteral("No Case Rate."), Qt::CaseInsensitive) != 0)
                hasCaseRate = true;
        }
    }

    if (g.HospitalRequireFinalDiagnosis) {
        const QString missing = QStringLiteral("Patient's final diagnosis must be entered before sending discharge order.");
        if (g.HospitalICDDischarge) {
            if (noFinalDiagnosis) {
                ShowCustomMessage(missing);
                ui::FocusRefusedField(mshflxICD);
                return false;
            }
            // The first-case tag is asked for only within the final diagnosis rule, and only when
            // some row has a real package. If every package reads "No Case Rate.", the order
            // passes without a tag.
            if (g.HospitalRequireCaseRateTag && hasCaseRate && noFirstCaseRate) {
                Notify(QStringLiteral("Please tag PHIC First Case Rate."));
                ui::FocusRefusedField(mshflxICD);
                return false;
            }
        } else if (txtMedDiagnosis->toPlainText().trimmed().isEmpty()) {
            ShowCustomMessage(missing);
            ui::FocusRefusedField(txtMedDiagnosis);
            return false;
        }
    }

    if (g.HospitalRequireProfessionalFees) {
        // Outside QARV the totals of the three fee grids are tested; under QARV it is each
        // doctor's row in the last grid.
        if (!IsQARV()) {
            const qint64 case1 = m_fees.ComputeTotalPF(FeeGrid::Case1);
            const qint64 case2 = m_fees.ComputeTotalPF(FeeGrid::Case2);
            if (case1 + case2 + m_fees.ComputeTotalPF(FeeGrid::Other) == 0) {
                ShowCustomMessage(QStringLiteral("Professional fees must be entered before sending discharge order."));
                return false;
            }
            const QString doctors = g.HospitalMultipleDoctorsCaseRate ? QStringLiteral("Doctors") : QStringLiteral("Doctor");
            // Each case rate must reach its own minimum, and a surplus in one does not help the
            // other. With a minimum of 5000, fees of 3000 and 1500 total 4500 and stop the send,
            // while exactly 5000 passes.
            if (case1 < m_caseRate1PF) {
                ShowCustomMessage(QStringLiteral("The total amount for 'Case Rate 1 %1' must not be less than %2.")
                                      .arg(doctors, FormatFee(QString::number(m_caseRate1PF))));
                ui::FocusRefusedField(flxCaseRate1Dr);
                return false;
            }
            if (case2 < m_caseRate2PF) {
                ShowCustomMessage(QStringLiteral("The total amount for 'Case Rate 2 %1' must not be less than %2.")
                                      .arg(doctors, FormatFee(QString::number(m_caseRate2PF))));
                ui::FocusRefusedField(flxCaseRate2Dr);
                return false;
            }
        } else {
            const auto& rows = m_fees.Rows(FeeGrid::Other);
            // Only an empty amount beside a doctor's code is refused; a typed 0 is not empty and
            // passes. Row 0 is the heading, and the index serves as the grid row as well.
            for (std::size_t r = 1; r < rows.size(); ++r) {
                if (!rows[r].code.trimmed().isEmpty() && rows[r].amount.trimmed().isEmpty()) {
                    Notify(QStringLiteral("Please provide professional fees for all doctors."));
                    mshflxPF->SetRow(static_cast<int>(r));
                    ui::FocusRefusedField(mshflxPF);
                    return false;
                }
            }
        }
    }

    // Applies only when a diagnosis row has a real package, so it does not run when ICD entry is
    // off. m_allowLessThanOneDay waives it for the attempt.
    if (g.NursingPhilHealthOneDay && !m_allowLessThanOneDay && hasCaseRate && !Check_StayedOneDay(conn, m_idNum))
        return false;

    if (foundation::Parameters().DcrOrderValidateCF4()) {
        // The form object is borrowed from the current user's classes, so the patient and the
        // employee are set anew before each validation.
        components::CF4Form& cf4 = shell::CurrentUser().CorvantaClasses().clsCF4();
        cf4.IdNum = m_idNum;
        cf4.EmployeeCode = foundation::EmployeeCode();
        if (!cf4.ValidateRequirements())
            return false;
    }
    return true;
}

void frmHBPSCaseRate::SendOrder()
{
    const bool checked = SendChecks();
    // The waiver of the one-day rule is good for one attempt. It is cleared after the checks have
    // used it and before their result is acted on, so a refused send uses it up as well.
    m_allowLessThanOneDay = false;
    if (!checked)
        return;
    QString userId;
    for (;;) {
        // The question stands inside the loop, so a user who retries after a failed sign-in is
        // asked again before the next one. "No" is the default button, so a stray Enter does not
        // send.
        if (ui::Ask(ui::YesDoes::Stores,
                    QStringLiteral("Are you sure you want to send final discharge order to the Billing department?"),
                    ui::vbYesNo | ui::vbDefaultButton2 | ui::vbQuestion,
                    QStringLiteral("Notification")) != ui::vbYes)
            return;
        userId = foundation::SignInForCommand(this);
        if (!userId.isEmpty())
            break;
        if (ui::Ask(ui::YesDoes::SignsInAgain,
                    QStringLiteral("You have entered invalid user information. Selected transaction(s) will not be "
                                   "saved. \r\nAre you sure you want to Send Final Discharge Order to the Billing "
                                   "department?"),
                    ui::vbYesNo | ui::vbInformation,
                    QStringLiteral("Notification")) != ui::vbYes)
            return;
    }
    if (WriteOrder(OrderWrite::Send, userId))
        Leave();
}

// One transaction; its messages come after it ended. False when nothing was written.
bool frmHBPSCaseRate::WriteOrder(OrderWrite kind, const QString& userId)
{
    db::Connection& conn = foundation::Db();
    // Must come before CollectOrder, which takes the billing time from the server clock; the same
    // clock value is then handed to the write.
    foundation::GetServerDate();
    const DischargeOrder order = CollectOrder(kind);
    OrderWriteResult result;
    try {
        result = WriteDischargeOrder(conn, order, kind, userId, foundation::G().ServerDateTime);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
        return false;
    }
    // A refusal comes back as text instead of an exception. It counts as nothing written, so the
    // callers keep the form open.
    if (!result.refusal.isEmpty()) {
        ui::MsgBox(result.refusal, ui::vbCritical, QStringLiteral("Warning"));
        return false;
    }
    // A fee that could not be posted does not undo the order. The user is told, and the result is
    // still true, so SendOrder closes the form.
    if (!result.feeNotPosted.isEmpty())
        foundation::ShowErrorBox(QStringLiteral("The discharge order was sent, but the additional ER fee was not "
                                                "posted.\r\n") +
                                 result.feeNotPosted);
    return true;
}

// Asks first, then signs in, then revokes. Declining at either question leaves the order as it is,
// and an exception is shown with the form still open.
void frmHBPSCaseRate::cmdRevoke_Click()
{
    try {
        const foundation::Globals& g = foundation::G();
        // The warning differs because QARV orders speak of departments being uncleared, the others
        // of the diagnosis and fees being deleted.
        const QString lead =
            IsQARV() ? QStringLiteral("Revoking discharge order will unclear departments so they will be able to "
                                      "perform transactions on patient's account.")
                     : QStringLiteral("Revoking discharge order will also delete entered final diagnosis and "
                                      "professional fees. ");
        if (!ui::AskDeleteStored(lead + QStringLiteral("\r\n\r\nAre you sure you want to revoke the discharge order?"),
                                 ui::vbQuestion,
                                 QStringLiteral("Notification")))
            return;
        QString userId;
        for (;;) {
            userId = foundation::SignInForCommand(this, true);
            if (!userId.isEmpty())
                break;
            if (ui::Ask(ui::YesDoes::SignsInAgain,
                        QStringLiteral("You have entered invalid user information. \r\n"
                                       "Are you sure you want to revoke the discharge order?"),
                        ui::vbYesNo | ui::vbInformation,
                        QStringLiteral("Notification")) != ui::vbYes)
                return;
        }
        RevokeOptions options;
        options.retainData = foundation::Parameters().RetainDataRevokeDischarge();
        options.caseRateOrder = g.NursingCaseRateDischargeOrder;
        options.icdDischarge = g.HospitalICDDischarge;
        // g is a reference to the globals, so the validation reason is read here, after the
        // sign-in has run. The success message and the closing are reached only if this call does
        // not throw.
        RevokeDischargeOrder(foundation::Db(), m_idNum, userId, g.ValidationReason, options);
        Notify(QStringLiteral("Discharge order was successfully revoked."));
        Leave();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Opens the adjustment slip by its registered name and gives it the patient before it is shown.
// The modal call returns when the user is done, and the window is then deleted here.
void frmHBPSCaseRate::cmdAdjustment_Click()
{
    try {
        QWidget* window = ui::CreateWindow(QStringLiteral("frmAdjustmentSlip"), this);
        if (!window)
            return;
        if (auto* input = shell::WindowAs<shell::IPatientWindowInput>(window))
            input->SetPatient({QString(), m_idNum, m_pName});
        if (auto* dialog = qobject_cast<QDialog*>(window))
            ui::ShowModal(dialog);
        delete window;
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmHBPSCaseRate::LoadBillingCheckList()
{
    if (!foundation::G().HospitalBillingChecklistEntry) {
        // Disabling the grid also matters later: mshFlexCheckList_Click ignores clicks on it and
        // CollectOrder leaves the checklist out of the send.
        mshFlexCheckList->setEnabled(false);
        return;
    }
    fraCheckList->setEnabled(true);
    mshFlexCheckList->setEnabled(true);
    // Drawing is switched off while the grid is rebuilt and on again after the catch, so a failed
    // load does not leave it frozen.
    mshFlexCheckList->SetRedraw(false);
    try {
        mshFlexCheckList->Clear();
        mshFlexCheckList->SetCols(10);
        mshFlexCheckList->SetRows(2);
        // Emptied before the database call. If that fails, the list stays empty and the row check
        // in mshFlexCheckList_Click turns away clicks on the blank row.
        m_checklist.clear();
        const db::Recordset rs = foundation::Db().callProc(
            QStringLiteral("STATION..sp_Nurse_Get_Patient_BillingCheckList"), {text::TrimBlanks(m_idNum)});
        for (const QVariantList& row : rs.Rows())
            m_checklist.push_back({row.value(1).toString(), row.value(2).toString(), row.value(3).toString()});
        // One heading row is added, so three items make four rows and grid row r shows item r - 1.
        // No items leave only the heading and the loop below does not run.
        mshFlexCheckList->SetRows(static_cast<int>(m_checklist.size()) + 1);
        // Only column 1 with the picture and column 2 with the description are visible. The item
        // number in 3 and the status in 4 are kept at zero width.
        const int widths[] = {0, 300, 3400, 0, 0};
        for (int c = 0; c < 5; ++c)
            mshFlexCheckList->SetColWidth(c, widths[c]);
        for (int c = 5; c < 10; ++c)
            mshFlexCheckList->SetColWidth(c, 0);
        for (int r = 1; r < mshFlexCheckList->Rows(); ++r) {
            const ChecklistItem& item = m_checklist[static_cast<std::size_t>(r - 1)];
            mshFlexCheckList->SetTextMatrix(r, 2, item.description);
            mshFlexCheckList->SetTextMatrix(r, 3, item.number);
            mshFlexCheckList->SetRowHeight(r, 280);
            PaintChecklistRow(r);
            const int number = static_cast<int>(text::Val(item.number.trimmed()));
            // An item numbered 4 or 5 that is already marked "1" supplies the remarks, but only
            // while they are blank. If both are marked, the one listed first fills the box and the
            // other adds nothing.
            if (item.status.trimmed() == u"1" && (number == 4 || number == 5) &&
                txtRemarks->toPlainText().trimmed().isEmpty())
                txtRemarks->setPlainText(item.description.trimmed());
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
    mshFlexCheckList->SetRedraw(true);
}

// Status "0" shows an empty box, "1" a red cross and anything else a green tick. Takes the grid
// row, counted from 1, and at() throws if no item belongs to it.
void frmHBPSCaseRate::PaintChecklistRow(int row)
{
    const ChecklistItem& item = m_checklist.at(static_cast<std::size_t>(row - 1));
    const QString status = item.status.trimmed();
    const int picture = status == u"0" ? 1 : status == u"1" ? 3 : 2;
    mshFlexCheckList->SetTextMatrix(row, 4, item.status);
    mshFlexCheckList->SetTextMatrix(row, 1, QString());
    mshFlexCheckList->SetCellData(row, 1, Qt::DecorationRole, ChecklistPicture(picture));
}

// A click turns "1" into "2" and every other status into "1". An item at "0" therefore goes to
// "1", "2", "1" and so on, and does not return to "0". The change stays in m_checklist until the
// order is sent.
void frmHBPSCaseRate::mshFlexCheckList_Click()
{
    const int row = ui::ChosenRow(*mshFlexCheckList);
    if (!mshFlexCheckList->isEnabled() || row < 1 || row > static_cast<int>(m_checklist.size()))
        return;
    if (!Command1[1]->isEnabled()) {
        Notify(kOrderSent, ui::vbCritical);
        return;
    }
    ChecklistItem& item = m_checklist[static_cast<std::size_t>(row - 1)];
    const QString description = item.description.trimmed();
    bool isNumber = false;
    // The number must convert as a whole; text that does not convert leaves the remarks alone.
    // Items 1 to 5 write to the remarks here, a wider range than the two used at loading.
    const int number = item.number.trimmed().toInt(&isNumber);
    const bool carriesRemarks = isNumber && number >= 1 && number <= 5;
    QString remarks = txtRemarks->toPlainText();
    if (item.status.trimmed() == u"1") {
        item.status = QStringLiteral("2");
        // Takes every exact occurrence of the description out of the remarks, including one the
        // user typed. With remarks "A B" and description "B", "A" is left after trimming.
        if (carriesRemarks && !description.isEmpty())
            txtRemarks->setPlainText(remarks.remove(description).trimmed());
    } else {
        item.status = QStringLiteral("1");
        if (carriesRemarks)
            txtRemarks->setPlainText(remarks.isEmpty() ? description
                                                       : (remarks + u' ' + description).trimmed());
    }
    mshFlexCheckList->SetRedraw(false);
    mshFlexCheckList->SetCol(1);
    PaintChecklistRow(row);
    mshFlexCheckList->SetRedraw(true);
}

// Fills the role menu and the coloured labels from the active roles. Entries already in the menu
// are reused, so a repeated call renames them and does not add them twice.
void frmHBPSCaseRate::LoadDoctorRoles()
{
    try {
        const QStringList roles = ActiveDoctorRoles(foundation::Db());
        m_rolesLoaded = !roles.isEmpty();
        // This list is taken before the loop adds anything, so its size tells old entries from
        // new. With five entries and seven roles, 0 to 4 are renamed and 5 and 6 are created and
        // connected.
        const auto entries = mnuDocClass->actions();
        for (int i = 0; i < roles.size(); ++i) {
            QAction* entry = i < entries.size() ? entries[i]
                                                : ui::named<QAction>(mnuDocClass, QStringLiteral("mnuRoles_%1").arg(i));
            entry->setText(roles[i]);
            if (i >= entries.size()) {
                mnuDocClass->addAction(entry);
                // Only an entry added here is connected here; connecting a reused one again would
                // run mnuRoles_Click twice for one choice. The index is captured by value because
                // the loop variable is gone by then.
                connect(entry, &QAction::triggered, this, [this, i] { mnuRoles_Click(i); });
            }
            // There are labels for the first five roles only; later ones appear just in the menu.
            if (i < 5) {
                lblRoles[static_cast<std::size_t>(i)]->setText(roles[i]);
                QPalette palette = lblRoles[static_cast<std::size_t>(i)]->palette();
                palette.setColor(QPalette::WindowText, WindowsColor(GetRoleColor(foundation::Db(), roles[i])));
                lblRoles[static_cast<std::size_t>(i)]->setPalette(palette);
                lblRoles[static_cast<std::size_t>(i)]->setVisible(true);
            }
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Colours the current fee row for the role and writes the role in capitals to column 3, then puts
// the column back where it was. It has no catch of its own, so a failed colour lookup reaches the
// caller.
void frmHBPSCaseRate::ColorizeDx(const QString& role)
{
    const int row = mshflxPF->CurrentRow();
    const int col = mshflxPF->Col();
    if (row < 1 || row >= mshflxPF->Rows())
        return;
    mshflxPF->SetRowForeColor(row, WindowsColor(GetRoleColor(foundation::Db(), role)));
    m_feeEntry.SetFeeCell(FeeGrid::Other, row, 3, role.toUpper());
    mshflxPF->SetCol(col);
}

void frmHBPSCaseRate::mnuRoles_Click(int index)
{
    try {
        if (!Command1[1]->isEnabled()) {
            Notify(kOrderSent, ui::vbCritical);
            return;
        }
        const auto entries = mnuDocClass->actions();
        if (index < 0 || index >= entries.size())
            return;
        // The heading and rows outside the grid are left alone, so choosing a role with no doctor
        // row selected does nothing.
        const int row = mshflxPF->CurrentRow();
        if (row < 1 || row >= mshflxPF->Rows())
            return;
        // The menu text is the role as loaded, and the colour is looked up by that spelling; only
        // the cell gets the capitals.
        const QString role = entries[index]->text();
        mshflxPF->SetRowForeColor(row, WindowsColor(GetRoleColor(foundation::Db(), role)));
        mshflxPF->SetCol(0);
        m_feeEntry.SetFeeCell(FeeGrid::Other, row, 3, role.toUpper());
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// The remarks take no key once the order can no longer be sent; the four free-text boxes are
// typed in capitals. True when the key is used up here.
bool frmHBPSCaseRate::RemarksKey(QObject* watched, QKeyEvent* key)
{
    auto* box = qobject_cast<QPlainTextEdit*>(watched);
    if (!box || (box != txtRemarks && box != txtMedDiagnosis && box != txtMedicalFees && box != txtOperation))
        return false;
    if (box == txtRemarks && !Command1[1]->isEnabled()) {
        // Tab, Backtab, Escape and F1 to F35 still pass, so the user can leave the box. Every
        // other key is used up, the arrow keys included.
        const bool navigation = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
                                key->key() == Qt::Key_Escape || (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F35);
        return !navigation;
    }
    const QString typed = key->text();
    // Only a key that gives exactly one lowercase character is changed. The capital is sent as a
    // new key and the original is used up, or the letter would appear twice. The new key is no
    // longer lowercase, so it is not converted again.
    if (typed.size() == 1 && typed.at(0).isLower()) {
        const QChar upper = UpperTyped(typed.at(0));
        if (upper != typed.at(0)) {
            ui::ResendKeyAs(box, *key, QString(upper));
            return true;
        }
    }
    return false;
}

} // namespace discharge
