/*
 * Turns the rows of the chart's order grid into requests on the server and prints the laboratory
 * form for them. SendOrderList drives it: it checks the visit, asks for the doctor and the
 * sign-in, settles the approval number, then gathers everything into an OrderSaveContext.
 * SaveOrderList works from that context and the lines read from the grid, and does its database
 * work in one transaction. Printing, the pending mark and the reset of the order entry follow only
 * after its commit, so a printing failure cannot undo sent requests. Staging and form are tied
 * together by the same user and workstation, which both contexts must carry unchanged.
 */
#include "chart/orders/OrderSave.h"

#include "chart/ChartHeader.h"
#include "chart/ChartView.h"
#include "chart/orders/LabFormReprints.h"
#include "chart/orders/LabRequestForm.h"
#include "chart/orders/RequestEntry.h"
#include "chart/orders/frmConfirmLOAandApprovalNo.h"
#include "chart/orders/frmRequestingDoctor.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "foundation/CurrentPatient.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/LookupGlobals.h"
#include "foundation/PatientChecks.h"
#include "foundation/QuietAfterFailedSave.h"
#include "foundation/SignIn.h"
#include "foundation/StationLog.h"
#include "foundation/StationLogRemarks.h"
#include "foundation/clsParameters.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "registration/PatientListState.h"
#include "registration/frmSearch.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QApplication>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace chart {

// Row 0 is not an order, so a grid needs at least two rows. Only the department of row 1 decides;
// the column test comes first so that a grid not yet laid out is never asked for a cell it lacks.
bool HasUnsentOrders(ui::FlexGrid& orders)
{
    return orders.Rows() > 1 && orders.Cols() > OrderCol::Dept &&
           !text::TrimBlanks(orders.TextMatrix(1, OrderCol::Dept)).isEmpty();
}

std::vector<OrderLine> ReadOrderLines(ui::FlexGrid& orders)
{
    std::vector<OrderLine> lines;
    // When row 1 has a blank department the result is empty, whatever later rows hold.
    // SendOrderList makes the same test before it asks the user anything.
    if (!HasUnsentOrders(orders))
        return lines;
    // A column the grid does not have reads as empty text, so a narrower grid gives lines with
    // blank fields instead of an out-of-range read.
    auto cell = [&orders](int row, int col) {
        return col < orders.Cols() ? text::TrimBlanks(orders.TextMatrix(row, col)) : QString();
    };
    // Lines keep the order of the grid, and that is the order in which they are sent and in which
    // requestNumbers is filled.
    for (int r = 1; r < orders.Rows(); ++r) {
        OrderLine l;
        l.dept = cell(r, OrderCol::Dept);
        l.code = cell(r, OrderCol::Code);
        l.description = cell(r, OrderCol::Description);
        l.qty = cell(r, OrderCol::Qty);
        l.amount = cell(r, OrderCol::Amount);
        l.section = cell(r, OrderCol::Section);
        l.stat = cell(r, OrderCol::Stat);
        l.remarks = cell(r, OrderCol::Remarks);
        l.specimen = cell(r, OrderCol::Specimen);
        l.amPickUp = cell(r, OrderCol::AMPickUp);
        l.portable = cell(r, OrderCol::Portable);
        l.reason = cell(r, OrderCol::Reason);
        l.spare = cell(r, OrderCol::Spare);
        l.toInclude = cell(r, OrderCol::ToInclude);
        lines.push_back(l);
    }
    return lines;
}

// One instance for the whole program, handed out by reference. SaveOrderList clears it on entry
// and fills it after the commit, so after a failed save both numbers are empty.
LabChargeNumbers& LabCharge()
{
    static LabChargeNumbers numbers;
    return numbers;
}

// Reads as far as the text still looks like a number and ignores the rest: "-12.5 x" is cut to
// "-12.5", while "abc" and empty text give "0".
QString AmountAsNumber(const QString& amount)
{
    // The leading numeric part: blanks, a sign, digits and one decimal point.
    const QString t = text::TrimBlanks(amount);
    int end = 0;
    if (end < t.size() && (t[end] == u'-' || t[end] == u'+'))
        ++end;
    // Only the first decimal point is accepted: "1.2.3" stops at the second one with end at 3,
    // leaving "1.2".
    bool point = false;
    bool digits = false;
    for (; end < t.size(); ++end) {
        if (t[end].isDigit()) {
            digits = true;
        } else if (t[end] == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // A sign or a point alone, such as "-" or ".", moves end forward but holds no number, so the
    // digits are tracked separately.
    if (!digits)
        return QStringLiteral("0");
    return text::NumberText(t.left(end).toDouble());
}

// The procedure takes its values by position, so the order here is the contract: 27 values in the
// plain case, 32 with qarv. Blank and constant entries hold places and cannot be dropped without
// shifting all that follow.
QVariantList RequestLineValues(const OrderLine& line, const OrderSaveContext& ctx, const QDateTime& savedAt)
{
    // Empty or non-numeric text becomes 0, so these two positions carry an integer even when the
    // grid cell is blank.
    auto bare = [](const QString& v) { return v.toInt(); };
    QVariantList values{ctx.hospNum,
                        ctx.idNum,
                        ctx.patientKind,
                        line.code,
                        line.amount,
                        line.qty,
                        QStringLiteral(" "),
                        line.section,
                        savedAt,
                        line.dept,
                        ctx.doctorCode,
                        QStringLiteral(" "),
                        ctx.userId,
                        line.remarks,
                        line.description,
                        ctx.stationId,
                        line.stat,
                        QStringLiteral("0"),
                        line.specimen,
                        text::TrimBlanks(ctx.transplantCode),
                        text::TrimBlanks(ctx.dialysisCode),
                        bare(line.amPickUp),
                        ctx.doctorName,
                        bare(line.portable),
                        line.reason,
                        line.spare,
                        QString()};
    // These five must come before the schedule date. An empty toInclude is sent as "0" rather than
    // as blank text.
    if (ctx.qarv) {
        values << QString() << 0 << 0 << QString()
               << (line.toInclude.isEmpty() ? QStringLiteral("0") : line.toInclude);
    }
    // The date is the last value, at position 28, or 33 when the qarv values precede it. Without a
    // valid date an empty string still fills the place, so the count depends on the settings alone
    // and not on the line.
    if (ctx.withScheduleDate)
        values << (ctx.scheduleDate.isValid() ? QVariant(ctx.scheduleDate) : QVariant(QString()));
    return values;
}

namespace {

// Marks a named stage of SaveOrderList. "lines" is reached once for each line sent, inside the
// transaction; "committed" comes after it has ended.
void Reach(const char* point)
{
    db::ReachSaveProbe(point);
}

// The request number of the line just sent: the procedure returns it; a server whose
// procedure returns nothing gives the newest active line of the visit, department and item.
QString SentRequestNumber(db::Connection& conn, db::Recordset& sent, const OrderLine& line,
                          const OrderSaveContext& ctx)
{
    // The field is tested as well as the row, because a procedure may return a result without this
    // column. A number returned here is taken as it is, with no second query.
    if (!sent.IsEmpty() && sent.HasField(QStringLiteral("RequestNum")))
        return text::TrimBlanks(sent.Text(QStringLiteral("RequestNum")));
    // Runs on the save's own connection, so it can see the line just sent although nothing is
    // committed yet. The request number decides between rows of the same date, and only the first
    // row is used.
    const db::Recordset back =
        conn.open(QStringLiteral("Select Isnull(Requestnum,'') Requestnum From STATION..tbNurseCommunicationFile "
                                 "Where IDNum = ? and RevenueID = ? and ItemID = ? and Isnull(RecordStatus,'') = '' "
                                 "Order By Requestdate Desc, Requestnum Desc"),
                  {text::TrimBlanks(ctx.idNum), line.dept, line.code});
    return back.IsEmpty() ? QString() : text::TrimBlanks(back.Text(QStringLiteral("Requestnum")));
}

// Asks for the flag stored with the request, not the one on the order line. A null flag counts as
// 0, and an unknown request number gives false, so such a line is still staged for the form.
bool IsToInclude(db::Connection& conn, const QString& requestNum)
{
    return !conn.open(QStringLiteral("SELECT 1 FROM station..tbNurseCommunicationFile "
                                     "WHERE requestnum = ? and isnull(toinclude,0) = 1"),
                      {requestNum})
                .IsEmpty();
}

} // namespace

// An exception at any step before Commit leaves without a result, which SendOrderList reports as
// nothing sent. The steps depend on their order: the lines give the request numbers, those go into
// the staging, and the charging procedures run once all lines are in. An empty list would still
// clear the working rows and commit.
OrderSaveResult SaveOrderList(db::Connection& conn, const std::vector<OrderLine>& lines,
                              const OrderSaveContext& ctx)
{
    // The reference number of an earlier save never keys this save's form.
    LabCharge() = LabChargeNumbers();
    OrderSaveResult result;
    db::TransactionGuard tx(conn);
    // One server time serves every line, the staging and later the printed form, so they agree
    // with each other and do not depend on the workstation's clock.
    const db::Recordset now = conn.open(QStringLiteral("select GETDATE() AS Tdate"));
    result.savedAt = now.DateTime(QStringLiteral("Tdate"));
    if (!result.savedAt.isValid())
        throw db::DbError(QStringLiteral("The server did not return its date."));

    // The working space of this user at this workstation only: the same user signed in
    // elsewhere keeps its own rows.
    conn.execute(QStringLiteral("DELETE FROM STATION..tbNurse_StatRequest WHERE UserID = ? AND Workstation = ?"),
                 {ctx.userId, ctx.workstation});
    // The workstation here is the one the staging and charging calls below pass on, so it has to
    // be the same value throughout the save.
    conn.execute(QStringLiteral("DELETE FROM STATION..tbNurse_DepartmentCharging WHERE UserID = ? AND Workstation = ?"),
                 {ctx.userId, ctx.workstation});

    // These remember which departments occur in the list, so that each charging procedure runs
    // once for the save and not once per line.
    bool xray = false;
    bool ultrasound = false;
    bool ct = false;
    bool heart = false;
    for (const OrderLine& line : lines) {
        // The returned recordset is kept because SentRequestNumber looks there first for the
        // line's number.
        db::Recordset sent =
            conn.callProc(QStringLiteral("STATION..Nurse_AppendNurseLogBook"), RequestLineValues(line, ctx, result.savedAt));
        const QString requestNum = SentRequestNumber(conn, sent, line, ctx);
        result.requestNumbers << requestNum;
        Reach("lines");

        // The stored flag is queried only for a laboratory line with dontPrintToInclude on. A line
        // held back here is still sent; if all laboratory lines are held back, labStaged stays
        // false and neither the laboratory charging nor the form follows.
        if (line.dept == u"LB" && !(ctx.dontPrintToInclude && IsToInclude(conn, requestNum))) {
            conn.callProc(QStringLiteral("STATION..sp_Nurse_SaveStatRequest"),
                          {line.code, line.specimen, line.section, ctx.userId, line.stat, ctx.stationId,
                           result.savedAt, ctx.workstation, text::TrimBlanks(ctx.idNum), requestNum});
            result.labStaged = true;
        }
        xray = xray || line.dept == u"XR";
        ultrasound = ultrasound || line.dept == u"US";
        ct = ct || line.dept == u"CT";
        heart = heart || line.dept == u"HS";

        // Written once per line, and only with a supervisor in the context. The amount goes as a
        // number, so an amount without digits is sent as 0.
        if (!text::TrimBlanks(ctx.supervisorId).isEmpty()) {
            conn.callProc(QStringLiteral("STATION..sp_Nurse_Append_tbBillAdjustInfo"),
                          {text::TrimBlanks(ctx.idNum), line.dept, line.code, AmountAsNumber(line.amount).toDouble(),
                           text::TrimBlanks(ctx.supervisorId), 1, requestNum,
                           text::TrimBlanks(ctx.supervisorReason) +
                               QStringLiteral(" Note: By pass Cash Basis Condition For STAT Request.")});
        }
    }
    Reach("staging");

    // The request number is fetched before the charging procedure runs, and the second call passes
    // it back to obtain the reference number. If either call returns no row, its number stays
    // empty and the save goes on.
    if (ctx.labDirectCharging && result.labStaged) {
        const db::Recordset a = conn.callProc(QStringLiteral("STATION..sp_Nurse_Get_RequestNum_ReferenceNum"),
                                              {ctx.idNum, ctx.userId, QString(), QString()});
        if (!a.IsEmpty())
            result.labChargeRequestNum = a.Text(QStringLiteral("RequestNum"));
        conn.callProc(QStringLiteral("LABORATORY..Lab_NurseCharging2"), {text::TrimBlanks(ctx.idNum)});
        const db::Recordset b = conn.callProc(QStringLiteral("STATION..sp_Nurse_Get_RequestNum_ReferenceNum"),
                                              {ctx.idNum, ctx.userId, result.labChargeRequestNum, QStringLiteral("X")});
        if (!b.IsEmpty())
            result.labChargeReferenceNum = b.Text(QStringLiteral("ReferenceNum"));
        result.labCharged = true;
    }
    // A procedure runs when its setting is on and its department occurs in the list. Three XR
    // lines and one CT line with both settings on make two calls, not four.
    const struct
    {
        bool on;
        const char* proc;
    } charging[] = {{ctx.xrayDirectCharging && xray, "STATION..sp_Nurse_Save_XRCharging"},
                    {ctx.ultrasoundDirectCharging && ultrasound, "STATION..sp_Nurse_Save_USCharging"},
                    {ctx.ctDirectCharging && ct, "STATION..sp_Nurse_Save_CTCharging"},
                    {ctx.heartStationDirectCharging && heart, "STATION..sp_Nurse_Save_HSCharging"}};
    for (const auto& c : charging) {
        if (c.on) {
            conn.callProc(QString::fromLatin1(c.proc),
                          {text::TrimBlanks(ctx.idNum), text::TrimBlanks(ctx.userId), ctx.workstation});
        }
    }

    // The number is stored in the same transaction as the requests, so it is not committed without
    // them.
    if (ctx.writeApprovalNumber) {
        conn.execute(QStringLiteral("UPDATE patient_data..tboutpatient SET HMOApprovalNum = ? WHERE idnum = ?"),
                     {ctx.approvalNumber, ctx.idNum});
        foundation::WriteStationLog(ctx.idNum, foundation::remarks::UpdateHmoApprovalNum + ctx.approvalNumber,
                                    text::TrimBlanks(ctx.userId), QStringLiteral("ER"));
    }
    Reach("commit");
    tx.Commit();
    Reach("committed");
    // Published only now, so LabCharge() does not show numbers of a save that failed before its
    // commit.
    LabCharge().LabChargeRequestNum = result.labChargeRequestNum;
    LabCharge().LabChargeReferenceNum = result.labChargeReferenceNum;
    return result;
}

namespace {

// The comparison is exact, including upper and lower case.
bool IsSite(const char* code)
{
    return foundation::G().HospitalClientCode == QLatin1String(code);
}

void Notify(const QString& text, int icon, const QString& title = QStringLiteral("Notification"))
{
    ui::MsgBox(text, icon, title);
}

// The room check: a row means the patient was moved; its notice names the new room.
bool Check_PatientRoom(ChartView& chart)
{
    // The server compares against the room shown on the chart, so the chart's text must still be
    // what the user saw. A database error is raised to the caller and not taken as "not moved".
    const db::Recordset moved =
        foundation::Db().callProc(QStringLiteral("STATION..Nurse_CheckPatientRoom"),
                                  {chart.txtID->text(), chart.txtPno->text(), chart.txtRoom->text()});
    if (moved.IsEmpty())
        return false;
    Notify(QStringLiteral("Patient is transfered to room ") + moved.Text(QStringLiteral("RoomID")) +
               QStringLiteral("  -") + moved.Text(QStringLiteral("StationID")) + QStringLiteral("."),
           ui::vbInformation);
    return true;
}

// An admission without an admitting diagnosis sends nothing; an admission whose history row
// is missing has none either.
bool AdmittingDiagnosisMissing(const QString& idNum)
{
    const db::Recordset rs =
        foundation::Db().open(QStringLiteral("SELECT isnull(ADMDiagnosis,'') as ADMDiagnosis "
                                             "FROM Patient_data..tbPatientHistory WHERE Idnum = ?"),
                              {idNum});
    return rs.IsEmpty() || text::TrimBlanks(rs.Text(QStringLiteral("ADMDiagnosis"))).isEmpty();
}

// The pickers that go with the order list just sent.
void UnloadSavePickers(ChartView& chart)
{
    // The pickers are found by object name, so a renamed window would no longer be closed here.
    static const QStringList names{QStringLiteral("frmPTFile"), QStringLiteral("frmCTfile"),
                                   QStringLiteral("frmRTfile"), QStringLiteral("frmAudio"),
                                   QStringLiteral("frmNuclear")};
    // Looks through the widgets of the whole application, since the pickers need not be children
    // of the chart. The chart's own window is left out so that it cannot close itself.
    for (QWidget* w : QApplication::allWidgets()) {
        if (w != chart.Window() && names.contains(w->objectName()))
            w->close();
    }
}

// The order entry starts afresh: the pickers close, the grid empties and the lists reload.
void ResetOrderEntry(ChartView& chart)
{
    UnloadSavePickers(chart);
    chart.Form_Initialize();
}

// Has to run after the sign-in, because the user is taken from the global ValidatedUserID at this
// moment. The result is a snapshot: later changes to the globals do not reach a save under way.
OrderSaveContext SaveContext(ChartView& chart, const RequestingDoctor& doctor, const QString& approvalNumber,
                             bool writeApproval)
{
    const auto& g = foundation::G();
    const auto& p = foundation::Parameters();
    OrderSaveContext ctx;
    ctx.hospNum = chart.txtPno->text();
    ctx.idNum = chart.txtID->text();
    ctx.patientKind = VisitKind(chart.txtID->text());
    ctx.userId = g.ValidatedUserID;
    ctx.workstation = db::HostName();
    ctx.stationId = g.StationID;
    ctx.doctorCode = doctor.code;
    ctx.doctorName = doctor.name;
    ctx.transplantCode = foundation::LookupValues().TransplantCode;
    ctx.dialysisCode = foundation::LookupValues().DialysisCode;
    // The order entry asks no supervisor: an approval left behind by another command's
    // sign-in is not this order list's, so no bypass note is written.
    ctx.writeApprovalNumber = writeApproval;
    ctx.approvalNumber = approvalNumber;
    // Text that gives no valid date is not an error here; RequestLineValues then sends an empty
    // string in its place.
    ctx.scheduleDate = text::ParseDateTime(Requests().RequestScheduleDateTime);
    ctx.qarv = IsSite("QARV");
    ctx.withScheduleDate = p.ShowSchedExamReq();
    ctx.dontPrintToInclude = p.DontPrintToInclude();
    ctx.labDirectCharging = g.HospitalLabDirectCharging;
    ctx.xrayDirectCharging = g.HospitalXrayDirectCharging;
    ctx.ultrasoundDirectCharging = g.HospitalUltrasoundDirectCharging;
    ctx.ctDirectCharging = g.HospitalCTDirectCharging;
    ctx.heartStationDirectCharging = g.HospitalHeartStationDirectCharging;
    return ctx;
}

// User, workstation, doctor and codes come from the save's context and not from the globals again,
// so the form reads exactly the rows this save staged. encodedBy stays unset, which makes the form
// name the user who signed in. The patient's details are read from the chart, so this must come
// before the order entry is reset.
LabFormContext FormContext(ChartView& chart, const OrderSaveContext& save, const OrderSaveResult& result)
{
    const auto& p = foundation::Parameters();
    LabFormContext ctx;
    ctx.hospNum = chart.txtPno->text();
    ctx.idNum = chart.txtID->text();
    ctx.patientName = chart.txtPatient->text();
    ctx.age = chart.txtAge->text();
    ctx.sex = chart.txtSex->text();
    ctx.room = chart.txtRoom->text();
    ctx.accountNumber = chart.AccountNumber;
    ctx.userId = save.userId;
    ctx.workstation = save.workstation;
    ctx.doctorCode = save.doctorCode;
    ctx.doctorName = save.doctorName;
    ctx.transplantCode = save.transplantCode;
    ctx.dialysisCode = save.dialysisCode;
    ctx.referenceNum = result.labChargeReferenceNum;
    ctx.savedAt = result.savedAt;
    ctx.showReprintLab = p.ShowReprintLab();
    ctx.withLoaApproval = p.ERCheckLOAandApproval();
    ctx.autoPrint = p.AutoPrintLabRequest();
    return ctx;
}

// The form after the commit. The requests are saved whatever happens here, so a failure says
// so and offers the form again rather than inviting the nurse to send them twice.
void PrintFormAfterSave(const LabFormContext& ctx, QWidget* chart)
{
    // Each "Yes" repeats the staging as well as the printing; the loop ends when the form is
    // produced, nothing was staged or the user declines. Catching here also lets SendOrderList go
    // on to refresh and reset after a printing failure.
    for (;;) {
        try {
            const bool printed = ProduceLabRequestForm(foundation::Db(), ctx);
            // One site asks whether the form came out and offers it again.
            if (printed && IsSite("QARV"))
                OfferRequestFormReprint(ctx, chart);
            return;
        } catch (const std::exception& e) {
            const int answer = ui::Ask(
                ui::YesDoes::Prints,
                QStringLiteral("The requests were sent. The laboratory request form was not printed: ") +
                    QString::fromUtf8(e.what()) + QStringLiteral("\r\n\r\nDo you want to print the form again?"),
                ui::vbExclamation | ui::vbYesNo,
                QStringLiteral("Warning"));
            if (answer != ui::vbYes)
                return;
        }
    }
}

} // namespace

// A visit without an outpatient row gives empty text, the same as a row whose number is null.
QString Get_ApprovalNumber(const QString& idNum)
{
    return foundation::Trapped(QString(), [&] {
        const db::Recordset rs =
            foundation::Db().open(QStringLiteral(" select isnull(HMOApprovalNum,'') as ApprovalNo "
                                                 "from Patient_Data..tbOutPatient Where IDNum = ?"),
                                  {idNum});
        return rs.IsEmpty() ? QString() : rs.Text(QStringLiteral("ApprovalNo"));
    });
}

// The approval-number prompt, prefilled with the visit's stored number. False (after the
// reminder) when it was cancelled or left empty.
bool Ask_ApprovalNumber(const QString& idNum, QString& approvalNumber)
{
    return foundation::Trapped(false, [&] {
        const std::optional<QString> typed =
            ui::InputBox(QString(), QStringLiteral("Approval Number"), Get_ApprovalNumber(idNum));
        // A cancelled prompt has no value and becomes empty text, so it takes the same path as a
        // blank entry. The caller's variable is overwritten even when the result is false, and
        // blanks around an accepted number are kept.
        approvalNumber = typed.value_or(QString());
        if (!text::TrimBlanks(approvalNumber).isEmpty())
            return true;
        ui::MsgBox(QStringLiteral("Please enter 'Approval Number' and click ok for verification."), ui::vbInformation,
                   QStringLiteral("Notification"));
        return false;
    });
}

// Returns true only when the requests were committed. The first block holds the checks and
// questions that can stop the command before anything is written; the second does the saving. An
// exception in the first block is shown and ends the command.
bool SendOrderList(ChartView& chart)
{
    const auto& g = foundation::G();
    const auto& p = foundation::Parameters();
    QPushButton* save = chart.cmdSave;
    RequestingDoctor doctor;
    try {
        // Account closed, discharge order sent, nothing to send.
        if (foundation::Check_AccountClosed(chart.txtID->text(), true))
            return false;
        if (g.NursingNoRequestAfterDischargeOrder && foundation::HasDischargeNotice(chart.txtID->text())) {
            Notify(QStringLiteral("Final discharge order was already sent for ") + chart.txtPatient->text() +
                       QStringLiteral(".") + QStringLiteral("\r\n\r\n") +
                       QStringLiteral("You have to revoke the discharge order to send additional requests."),
                   ui::vbCritical);
            return false;
        }
        if (!HasUnsentOrders(*chart.mshflexOrders)) {
            Notify(QStringLiteral("No data to save. Please enter requests for this patient."), ui::vbInformation);
            return false;
        }
        // The room, the admitting diagnosis; a moved patient's list is discarded.
        const bool transferred = Check_PatientRoom(chart);
        const QString idNum = chart.txtID->text();
        const QString trimmedId = text::TrimBlanks(idNum);
        // The empty test is needed because all_of is true for an empty range. "12345" counts as an
        // admission, "12345B" does not.
        const bool admission = !trimmedId.isEmpty() &&
                               std::all_of(trimmedId.begin(), trimmedId.end(), [](QChar c) { return c.isDigit(); });
        if (IsSite("TELQ") && admission && AdmittingDiagnosisMissing(idNum)) {
            Notify(QStringLiteral("Can't save request with blank admitting diagnosis."), ui::vbCritical,
                   QStringLiteral("Information"));
            return false;
        }
        // The room notice was shown earlier, but the list is discarded only here. At the site that
        // checks the diagnosis, a moved patient without one returns above with the list still in
        // place.
        if (transferred) {
            ResetOrderEntry(chart);
            return false;
        }
        // The requesting doctor (none when the prompt was closed without OK), then who sends the
        // list. A sign-in cancelled or refused sends nothing; the orders stay on the chart.
        doctor = AskRequestingDoctor(chart.Window(), CurrentVisit().AttendingDoctorCode);
        // Asked after all checks, so nobody signs in for a list that cannot be sent. SaveContext
        // relies on the user this leaves behind.
        if (foundation::SignInForCommand(chart.Window()).isEmpty())
            return false;
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
        return false;
    }

    // Every way out from here on has to enable the button again: the early returns do it
    // themselves, the others reach the end of the function.
    save->setEnabled(false);
    // Declared outside the block so that an exception after the commit, caught at the end, does
    // not turn a sent list into a false result.
    bool saved = false;
    try {
        QString approvalNumber;
        bool writeApproval = false;
        if (foundation::IsOutPatientVisit(chart.txtID->text()) && p.ShowApprovalNo()) {
            if (p.ERCheckLOAandApproval()) {
                // The visit is checked again after the dialog, and that answer decides, not how
                // the dialog was closed. On this path writeApproval stays false, so the save
                // itself writes no approval number.
                if (!foundation::Check_LOAApproval(chart.txtPno->text(), chart.txtID->text())) {
                    frmConfirmLOAandApprovalNo confirm(chart.txtPno->text(), chart.txtID->text(), chart.Window());
                    ui::ShowModal(&confirm);
                    save->setEnabled(true);
                    if (!foundation::Check_LOAApproval(chart.txtPno->text(), chart.txtID->text()))
                        return false;
                }
            } else {
                if (!Ask_ApprovalNumber(chart.txtID->text(), approvalNumber)) {
                    save->setEnabled(true);
                    return false;
                }
                writeApproval = true;
            }
        }

        const OrderSaveContext ctx = SaveContext(chart, doctor, approvalNumber, writeApproval);
        OrderSaveResult result;
        // Only a failure of the save ends in this handler. It reports and falls through, so the
        // refresh below still runs with saved false.
        try {
            result = SaveOrderList(foundation::Db(), ReadOrderLines(*chart.mshflexOrders), ctx);
            saved = true;
        } catch (const std::exception& e) {
            // Nothing was sent: the list and its ticks stay for another try.
            ui::MsgBox(QStringLiteral("Error while saving request. ") + QString::fromUtf8(e.what()), ui::vbCritical,
                       QStringLiteral("Warning"));
        }
        if (saved) {
            foundation::G().ServerDateTime = result.savedAt;
            // The cast gives null when there is no patient list window or it is of another type;
            // the mark is then simply skipped.
            if (auto* list = qobject_cast<registration::frmSearch*>(registration::ListState().PatientListWindow.data()))
                list->MarkPendingRequests(chart.txtID->text());
            if (result.labStaged)
                PrintFormAfterSave(FormContext(chart, ctx, result), chart.Window());
        }
        foundation::RefreshAfterSave(saved, [&chart] { chart.Get_CanPenProc(); });
        // Comes last because the pending mark and the form above read the patient from the chart's
        // fields. After a failed save the grid is left alone so the list can be sent again.
        if (saved)
            ResetOrderEntry(chart);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
    save->setEnabled(true);
    return saved;
}

} // namespace chart
