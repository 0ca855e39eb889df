/*
 * Opens the order for the visit in m_idNum: Form_Load runs a fixed series of steps that fill the
 * grids, apply the saved notice or start a new order, then adapt the frames to the settings and
 * the user. Later steps rely on earlier ones: the posted operations in m_posted feed the diagnosis
 * grid, and m_noticeExists from Check_Notice decides how the order time is shown. The steps that
 * hide or lock controls come late, so that they prevail over what was shown or enabled before. An
 * exception that leaves a step is shown to the user and ends the series there.
 */
#include "discharge/frmHBPSCaseRate.h"

#include "components/PatientSearch.h"
#include "db/Connection.h"
#include "discharge/CaseRateLookups.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/SharedHelpers.h"
#include "foundation/clsParameters.h"
#include "text/Convert.h"
#include "ui/DatePicker.h"
#include "ui/FlexGrid.h"

#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimeEdit>
#include <QTimer>

// The order's opening: the grids set up and filled, the saved notice read and shown, the frames
// as the settings and the user's access have them.
namespace discharge {

namespace {

// Changes one role in a copy of the frame's palette, so its other colours stay as they are.
void RedCaption(QGroupBox* frame)
{
    QPalette palette = frame->palette();
    palette.setColor(QPalette::WindowText, kRed);
    frame->setPalette(palette);
}

// A NULL field becomes an invalid QDateTime, so callers test isValid() before they touch a picker.
QDateTime Stored(const db::Recordset& rs, const QString& field)
{
    return rs.IsNull(field) ? QDateTime() : rs.DateTime(field);
}

} // namespace

void frmHBPSCaseRate::Form_Load()
{
    // Set before the work starts, so it stays true even when a step below throws.
    m_loaded = true;
    try {
        const foundation::clsParameters& p = foundation::Parameters();
        db::Connection& conn = foundation::Db();
        // The clock starts ahead of the steps, so a step that fails does not leave it stopped.
        tmrServerDateTime->start();

        // 1 to 4.
        PrepareOpeningFrames();
        // 5. The fee and operation grids.
        LoadFeeAndOperationGrids();
        // 6. The diagnosis grid.
        LoadDiagnosisGrid(conn);
        // 7. The saved notice, or a new order on the server's date.
        LoadNoticeOrNewOrder();
        // 8, 9.
        ApplyOrderTime();
        // 10. The billing checklist, or the frames beside it take its place.
        LoadBillingCheckListFrame();
        // 11. One doctor list without case rates.
        ApplyHiddenCaseRateOptions();
        // 12. The doctor's view, for a doctor who signed in for this opening.
        ApplyDoctorAccess(conn);

        // 13.
        cmdAdjustment->setVisible(p.AdjustmentSlip());
    } catch (const std::exception& e) {
        // The window stays open with whatever the finished steps set up; the steps after the
        // failing one are skipped.
        foundation::ShowErrorBox(e);
    }
}

void frmHBPSCaseRate::PrepareOpeningFrames()
{
    const foundation::Globals& g = foundation::G();
    // Only the two values that may have no date are emptied: the billing date in 4 and the notice
    // date in 6. Panel 2 gets its text in ApplyOrderTime.
    for (int panel : {4, 6})
        StatusBar1->findChild<QLabel*>(QStringLiteral("StatusBar1_Panel%1").arg(panel))->clear();
    dtpOperation->setEnabled(false);
    dtpOperTime->setEnabled(false);
    txtOperation->setEnabled(false);
    Command1[0]->setVisible(g.NursingDischargeOrderSaveButton);
    // Both the old and the coded frame are marked, here and for the fees below, because which of
    // the two is shown is settled in a later step.
    if (g.HospitalRequireFinalDiagnosis) {
        RedCaption(fraOldDiagnosis);
        RedCaption(fraICDDiagnosis);
    }
    if (g.HospitalRequireProfessionalFees) {
        RedCaption(fraOldPF);
        RedCaption(fraGridPF);
    }
    lblCase1->setText(g.HospitalMultipleDoctorsCaseRate ? QStringLiteral("Case Rate 1 Doctors:")
                                                        : QStringLiteral("Case Rate 1 Doctor:"));
    lblcase2->setText(g.HospitalMultipleDoctorsCaseRate ? QStringLiteral("Case Rate 2 Doctors:")
                                                        : QStringLiteral("Case Rate 2 Doctor:"));
}

// With the case-rate setting off this changes nothing, and m_posted is not filled. With it on, the
// grids are laid out before the fees are read into them. A QARV order keeps the single blank
// operation row, since its posted procedures are not read.
void frmHBPSCaseRate::LoadFeeAndOperationGrids()
{
    const foundation::Globals& g = foundation::G();
    const bool qarv = IsQARV();
    if (g.NursingCaseRateDischargeOrder) {
        fraGridPF->setVisible(true);
        fraOldPF->setVisible(false);
        fraNewOR->setVisible(true);
        lblWOperation->setVisible(false);
        SetUpOperationGrid();
        m_feeEntry.SetUpFeeGrids();
        m_feeEntry.LoadFees();
        if (!qarv)
            LoadPostedProcedures();
    }
}

// Must follow LoadFeeAndOperationGrids, because both reads below work with m_posted. The stored
// diagnoses come first and the posted operations are added to the same m_rows; a QARV order takes
// neither the posted operations nor the totals.
void frmHBPSCaseRate::LoadDiagnosisGrid(db::Connection& conn)
{
    const foundation::Globals& g = foundation::G();
    const bool qarv = IsQARV();
    if (g.HospitalICDDischarge) {
        fraICDDiagnosis->setVisible(true);
        fraOldDiagnosis->setVisible(false);
        m_diagnosisEntry.SetUpDiagnosisGrid();
        mshflxICD->SetRow(1);
        mshflxICD->SetCol(kDxIcd);
        Trap([&] { LoadStoredDiagnoses(conn, m_idNum, qarv, m_posted, m_rows, *this); });
        // The search buttons sit beside rows 1 to 9, which the grid has before and after the
        // posted operations are copied into it: the grid is painted once, with both.
        if (!qarv)
            Trap([&] { AddPostedProcedures(conn, m_idNum, m_posted, m_rows, *this); });
        // Painting waits until m_rows is complete, and the buttons are placed after it, beside the
        // painted rows.
        m_diagnosisEntry.PaintDiagnoses();
        PlaceICDSearchButtons();
        if (!qarv)
            UpdateCaseRateTotals();
        // Leaves the ICD column current at the end, whatever column the painting and the button
        // placing used.
        mshflxICD->SetCol(kDxIcd);
    }
}

// Check_Notice fills the controls itself when there is a notice, so this adds only the billing
// date for that case. A new order gets the server's date and time, not the workstation's.
void frmHBPSCaseRate::LoadNoticeOrNewOrder()
{
    const foundation::Globals& g = foundation::G();
    const bool saved = Check_Notice();
    RefreshVisitRecord();
    if (saved) {
        // Read after RefreshVisitRecord, which has put this visit into the shared search object;
        // before that the date could belong to another patient.
        const QDateTime billing = VisitBillingDate();
        StatusBar1->findChild<QLabel*>(QStringLiteral("StatusBar1_Panel4"))
            ->setText(billing.isValid() ? text::FormatDateTime(billing) : QString());
    } else {
        // Option 1 is the one without an operation, so the operation's date, time and text stay
        // disabled until that changes.
        optWithOperation[1]->setChecked(true);
        dtpOperation->setEnabled(false);
        dtpOperTime->setEnabled(false);
        txtOperation->setEnabled(false);
        // Must come before the date and time are taken from g.ServerDateTime, or the order would
        // start on an older reading.
        foundation::GetServerDate();
        const QDate d = g.ServerDateTime.date();
        const QTime t = g.ServerDateTime.time();
        // Setting the dates is not a change by the user; the blockers keep the pickers' signals
        // from their handlers until the end of this branch.
        const QSignalBlocker b1(dtpOrder), b2(dtpBill), b3(dtpOperation);
        for (QDateEdit* picker : {dtpOrder, dtpBill, dtpOperation})
            ui::SetEarliestDate(picker, d);
        // Together with the earliest date this leaves the operation a single day. With a server
        // date of 10 March, the order and bill dates can be 10 March or later, the operation just
        // 10 March.
        ui::SetLatestDate(dtpOperation, d);
        dtpOrder->setDate(d);
        dtpBill->setDate(d);
        dtpOperation->setDate(d);
        dtpOrderTime->setTime(t);
        dtpOperTime->setTime(t);
    }
}

// Needs m_noticeExists, so it runs after LoadNoticeOrNewOrder. The setting for automatic time
// decides whether the pickers can be edited; the notice decides whether the time or the label in
// its place is seen.
void frmHBPSCaseRate::ApplyOrderTime()
{
    const foundation::Globals& g = foundation::G();
    dtpOrder->setEnabled(!g.HospitalAutoDischargeOrderTime);
    dtpOrderTime->setEnabled(!g.HospitalAutoDischargeOrderTime);
    lblAuto->setEnabled(!m_noticeExists);
    lblAuto->setVisible(!m_noticeExists);
    dtpOrderTime->setVisible(m_noticeExists);
    StatusBar1->findChild<QLabel*>(QStringLiteral("StatusBar1_Panel2"))->setText(foundation::EmployeeCode());
    Timer1->start();
}

// When the parameter hides the checklist, its items are not loaded either.
void frmHBPSCaseRate::LoadBillingCheckListFrame()
{
    const foundation::clsParameters& p = foundation::Parameters();
    if (p.HideBillingCheckList())
        fraCheckList->setVisible(false);
    else
        LoadBillingCheckList();
}

// Runs after the grids are set up, because it reverses part of that: lblWOperation, hidden for
// case rates, is shown again here along with its frame. The entry boxes are hidden with their
// grids so that none stays open over an empty place.
void frmHBPSCaseRate::ApplyHiddenCaseRateOptions()
{
    const foundation::clsParameters& p = foundation::Parameters();
    if (p.HideCaseRateOptions()) {
        for (QWidget* w : std::initializer_list<QWidget*>{lblCase1,
                                                          flxCaseRate1Dr,
                                                          txtCase1Dr,
                                                          lblcase2,
                                                          flxCaseRate2Dr,
                                                          txtCase2Dr,
                                                          lblNote,
                                                          Label7[0],
                                                          Label7[1],
                                                          Label7[2],
                                                          Shape1,
                                                          lblTotalPHICLegend,
                                                          Label12[0],
                                                          Label12[1],
                                                          lblHF,
                                                          lblPF,
                                                          Label5})
            w->setVisible(false);
        fraOperationQARV->setVisible(true);
        lblWOperation->setVisible(true);
        // Equal minimum and maximum pin the height. The minimum has to be lowered too, as
        // BuildLayout set it to Px(4200), above this maximum.
        fraICDDiagnosis->setMinimumHeight(Px(3330));
        fraICDDiagnosis->setMaximumHeight(Px(3330));
        // The grid below this caption is now the one doctor list left, so it takes a general
        // heading.
        Label13_0->setText(QStringLiteral("Doctors"));
        if (p.ShowDoctorRoles())
            LoadDoctorRoles();
    }
}

// Has no effect unless the parameter is on. A signed-in doctor may then work on the diagnoses
// while the fees in mshflxPF, the remarks and the order's dates are locked; for another user it is
// the diagnosis frame that is locked.
void frmHBPSCaseRate::ApplyDoctorAccess(db::Connection& conn)
{
    const foundation::clsParameters& p = foundation::Parameters();
    if (p.HBPSDoctorAccess()) {
        if (IsDoctorUser(conn, m_doctorUserId)) {
            m_doctorAccess = true;
            // Hiding holds whatever Check_Notice decided: a send or revoke button it enabled still
            // cannot be clicked.
            Command1[1]->setVisible(false);
            cmdRevoke->setVisible(false);
            mshflxPF->setEnabled(false);
            txtRemarks->setReadOnly(true);
            // Disabling the frame disables the pickers inside it, even where ApplyOrderTime
            // enabled them.
            fraDcrInfo->setEnabled(false);
            cmdResetDoctors->setVisible(false);
            fraICDDiagnosis->setEnabled(true);
        } else {
            fraICDDiagnosis->setEnabled(false);
            m_doctorAccess = false;
        }
    }
}

// Row 0 holds the headers and row 1 is blank. The widths, the headers and the cells in
// LoadPostedProcedures are matched by position, so a new column needs an entry in all three and a
// higher count.
void frmHBPSCaseRate::SetUpOperationGrid()
{
    flxRVS->Clear();
    flxRVS->SetFixedCols(0);
    flxRVS->SetCols(7);
    flxRVS->SetRows(2);
    const int widths[] = {1000, 4000, 1000, 1300, 1200, 1500, 4000};
    const char* const headers[] = {
        "RVS Code", "Description", "RUV Points", "Operation Date", "Hospital Fee", "Professional Fee", "Case Rate"};
    for (int c = 0; c < 7; ++c) {
        flxRVS->SetColWidth(c, widths[c]);
        flxRVS->SetTextMatrix(0, c, QString::fromLatin1(headers[c]));
    }
    // Until procedures are read, the one empty row of the layout.
    m_posted.assign(1, PostedProcedure{});
}

// Catches its own errors, so a failed read shows its message and the opening goes on with the
// blank row.
void frmHBPSCaseRate::LoadPostedProcedures()
{
    try {
        // Read into a local first: if the read throws or finds nothing, m_posted and the grid
        // still agree on one blank row.
        std::vector<PostedProcedure> posted = ReadPostedProcedures(foundation::Db(), m_idNum);
        if (posted.empty())
            return; // the empty layout stays
        m_posted = std::move(posted);
        // One row more than the procedures, for the headers: three procedures make four rows, and
        // m_posted[0] is shown in row 1.
        flxRVS->SetRows(static_cast<int>(m_posted.size()) + 1);
        for (int i = 0; i < static_cast<int>(m_posted.size()); ++i) {
            const PostedProcedure& p = m_posted[static_cast<size_t>(i)];
            const QString cells[] = {
                p.code, p.description, p.ruv, p.operationDate, p.hospitalFee, p.profFee, p.caseRate};
            for (int c = 0; c < 7; ++c)
                flxRVS->SetTextMatrix(i + 1, c, cells[c]);
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Returns false with the controls untouched when the visit has no notice. Otherwise the record
// status sets the buttons first, a doctor's access may then widen them, and the saved values are
// shown last. Database errors are not caught here and reach the caller.
bool frmHBPSCaseRate::Check_Notice()
{
    m_doctorCanAmend = false;
    const db::Recordset rs = foundation::Db().callProc(QStringLiteral("STATION..Nurse_CheckDcrNotice"), {m_idNum});
    if (rs.IsEmpty()) {
        m_noticeExists = false;
        return false;
    }
    const QString s = text::TrimBlanks(rs.Text(QStringLiteral("RecordStatus")));
    const bool xev = foundation::G().HospitalClientCode == u"XEV";
    // For P and F sending is off, and saving stays on for just one client code. Revoking is open
    // for F but not for P.
    if (s == u"P" || s == u"F") {
        Command1[0]->setEnabled(xev);
        Command1[1]->setEnabled(false);
        cmdRevoke->setEnabled(s == u"F");
    } else if (s == u"R") {
        Command1[0]->setEnabled(true);
        Command1[1]->setEnabled(false);
        cmdRevoke->setEnabled(false);
    } else {
        // For a status other than P, F or R, saving and sending are both on, and the revoke button
        // keeps the state it had.
        Command1[0]->setEnabled(true);
        Command1[1]->setEnabled(true);
    }
    // Comes after the status rules because it overrides them. Example: status F turns save and
    // send off for most clients; a doctor still within the time limit gets both back and
    // m_doctorCanAmend becomes true. Past the limit the buttons stay as the status set them.
    if (foundation::Parameters().HBPSDoctorAccess() && s == u"F") {
        if (IsDoctorUser(foundation::Db(), m_doctorUserId)) {
            m_doctorAccess = true;
            if (!HasPassedHBPSTimeLimit(foundation::Db(), m_idNum)) {
                Command1[0]->setEnabled(true);
                Command1[1]->setEnabled(true);
                m_doctorCanAmend = true;
            }
        } else {
            m_doctorAccess = false;
        }
    }
    // A saved order shows its dates with no limits until the first change.
    const QSignalBlocker b1(dtpOrder), b2(dtpBill), b3(dtpOperation);
    // Limits go before the dates are set, since a picker does not accept a date outside its range
    // and an old order's dates could fall there.
    for (QDateEdit* picker : {dtpOrder, dtpBill, dtpOperation})
        ui::SetDateRange(picker, {}, {});
    const QDateTime billUpTo = Stored(rs, QStringLiteral("BillUpTo"));
    if (billUpTo.isValid())
        dtpBill->setDate(billUpTo.date());
    const QDateTime operation = Stored(rs, QStringLiteral("OperationDate"));
    // No stored operation date means no operation, whatever the Procedures field holds; that field
    // is not read in this case.
    if (!operation.isValid()) {
        optWithOperation[0]->setChecked(false);
        optWithOperation[1]->setChecked(true);
        SetOperationEntered(false);
    } else {
        const QString procedures = rs.Text(QStringLiteral("Procedures"));
        // A date alone is not enough: a blank text or "NONE" in any letter case still selects the
        // option without an operation. "None" becomes "NONE", so entered is false and index 1 is
        // checked; the date, time and text are shown all the same.
        const bool entered = !(procedures.isEmpty() || procedures.toUpper() == u"NONE");
        optWithOperation[entered ? 0 : 1]->setChecked(true);
        SetOperationEntered(entered);
        dtpOperation->setDate(operation.date());
        dtpOperTime->setTime(operation.time());
        txtOperation->setPlainText(procedures);
    }
    const QDateTime ordered = Stored(rs, QStringLiteral("OrderedDate"));
    if (ordered.isValid()) {
        dtpOrder->setDate(ordered.date());
        dtpOrderTime->setTime(ordered.time());
    }
    // The free-text fields are filled even if their frames are hidden in favour of the coded
    // grids.
    txtMedicalFees->setPlainText(rs.Text(QStringLiteral("MedicalFees")));
    txtRemarks->setPlainText(rs.Text(QStringLiteral("Remarks")));
    txtMedDiagnosis->setPlainText(rs.Text(QStringLiteral("FinalDiagnosis")));
    const QDateTime noticed = Stored(rs, QStringLiteral("Noticedate"));
    // The notice date is shown for P and F only; with another status the panel is blank even if a
    // date is stored.
    StatusBar1->findChild<QLabel*>(QStringLiteral("StatusBar1_Panel6"))
        ->setText((s == u"P" || s == u"F") && noticed.isValid() ? text::FormatDateTime(noticed) : QString());
    QVariant status = rs.Value(QStringLiteral("RecordStatus"));
    m_noticeStatus = foundation::NullToBlank(status);
    // Set at the end, so a read that throws above leaves the flag as it was.
    m_noticeExists = true;
    return true;
}

// The search object is shared, so its record may be another patient's. If it already holds this
// visit it is read again for current values, otherwise the visit is opened. The record's number is
// trimmed before comparing, as padding would make the same visit look different.
void frmHBPSCaseRate::RefreshVisitRecord()
{
    components::clsPatientSearch& search = components::PatientSearch();
    // The window's own visit, whatever the search held before (an earlier patient's record).
    if (foundation::IsOutPatientVisit(m_idNum)) {
        components::OutPatientRecord& visit = search.PatientClass().clsOutPatient();
        if (text::TrimBlanks(visit.IdNumber) == m_idNum)
            visit.Refresh();
        else
            visit.OpenOutPatient(m_idNum);
    } else if (text::TrimBlanks(search.Admission().IdNumber) == m_idNum) {
        search.Admission().Refresh();
    } else {
        search.ValidateAdmission(m_idNum);
    }
}

// Reads nothing from the database: it takes the date from the record RefreshVisitRecord prepared,
// choosing between outpatient and admission by the same test, so the two must stay in step.
QDateTime frmHBPSCaseRate::VisitBillingDate() const
{
    components::clsPatientSearch& search = components::PatientSearch();
    return foundation::IsOutPatientVisit(m_idNum) ? search.PatientClass().clsOutPatient().BillingDate
                                                  : search.Admission().BillingDate;
}

} // namespace discharge
