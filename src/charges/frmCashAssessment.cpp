/*
 * Lets one visit's charges be assessed in a grid and stored as a slip, with the visit's posted
 * slip lines listed below it. The constructor builds the controls, wires the handlers and starts
 * the entry under the cash policy; a hand-over or a later activation of the window then reads the
 * list. Saving checks, confirms, signs in, stores, empties the grid, prints if the site prints
 * slips and reads the list again. Revoking and reprinting start from the list line taken or the
 * ticked lines. The list's cells are shared state: ticks, keys and statuses are read back from
 * their texts, so a reload replaces all of them.
 */
#include "charges/frmCashAssessment.h"

#include "charges/AssessmentSlips.h"
#include "charges/ChargeEntry.h"
#include "charges/ChargeGrid.h"
#include "chart/ChartHeader.h"
#include "chart/orders/RequestEntry.h"
#include "chart/orders/frmRequestingDoctor.h"
#include "db/Connection.h"
#include "foundation/BoundGrid.h"
#include "foundation/CheckUserRight.h"
#include "foundation/CurrentPatient.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/LoadHospitalSettings.h"
#include "foundation/PatientChecks.h"
#include "foundation/ProfileGrids.h"
#include "foundation/SharedHelpers.h"
#include "foundation/clsParameters.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "shell/reports/ReportLoader.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/ListOffer.h"
#include "ui/MsgBox.h"
#include "ui/TextWidth.h"
#include "ui/TickMarks.h"
#include "ui/Twips.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace charges {

using foundation::G;
using foundation::Parameters;

namespace {

const QString kCashNote = QStringLiteral("Notification");
const QString kCashConfirm = QStringLiteral("Confirmation");
// A line's tick is nothing but the text of its cell. Toggling, resetting and collecting the ticked
// lines compare or write these same two strings, so a cell filled with another mark would count as
// not ticked when the lines are revoked.
const QString& kUnticked = ui::UntickedBox;
const QString& kTicked = ui::TickedBox;

// True for an explicit Yes only; any other result of the box counts as a refusal, and the callers
// then return without storing or revoking.
bool CashAskYes(ui::YesDoes yes, const QString& text, int icon = ui::vbQuestion)
{
    return ui::Ask(yes, text, icon | ui::vbYesNo, kCashConfirm) == ui::vbYes;
}

} // namespace

// QDialog is the first base and is therefore constructed before ChargeFrame receives the reference
// to it. Changing the order of the bases in the class would hand the frame a dialog that does not
// exist yet.
frmCashAssessment::frmCashAssessment(QWidget* parent)
    : QDialog(parent)
    , ChargeFrame(static_cast<QDialog&>(*this))
{
    setObjectName(QStringLiteral("frmCashAssessment"));
    setWindowTitle(QStringLiteral("Cash Assessment Entry"));
    SetLeaveQuestion(QStringLiteral("Are you sure you want to leave Cash Assessment?"));
    BuildLayout();
    StartEntry(CashAssessmentPolicy());
    // Comes last, when the window is complete, and is paired with RemovePatientWindow in the
    // destructor.
    foundation::AddPatientWindow(this);
}

ChargeEntryPolicy CashAssessmentPolicy()
{
    // Fields not assigned below keep the values of the shared assessment policy, so a change there
    // reaches this window too.
    ChargeEntryPolicy p = AssessmentSlipPolicy();
    // Evaluated at each call, not once at construction. The user's right is looked up only when
    // the supervisor setting is on: with both settings on and right "29" missing the result is
    // false, and the window revokes one line at a time.
    p.multiSelectRevoke = [] {
        return Parameters().MultiCancelChargeAssess() &&
               (!Parameters().MultiCancelChargeSuperVisor() || foundation::CheckUserRight(QStringLiteral("29")));
    };
    p.texts.unknownDepartment =
        QStringLiteral("Department code does not exist! Please refer to the list of department codes.");
    p.texts.zeroAmount = QStringLiteral("Record(s) indicate that the amount of the item is zero! \r\nPlease contact "
                                        "EDP for further assistance.");
    p.stockOrder = ChargeStockOrder::PickedDuplicateFirst;
    p.siteMarkUpKept = false;
    p.siteMarkUpOnFile = true;
    p.floorRefusalResetsAmount = true;
    p.doctorFeeRefusalClearsFrom = ChargeCol::Line;
    return p;
}

frmCashAssessment::~frmCashAssessment()
{
    // The destructor's body runs before the base classes are torn down, so the window is still
    // whole when it is taken out.
    foundation::RemovePatientWindow(this);
}

void frmCashAssessment::BuildLayout()
{
    auto* layout = new QVBoxLayout(this);
    // The labels are picked out by position. Indexes 10 to 12 must stay in step with the order of
    // AssessmentHeader(), because SiteLayout moves and renames the labels kept here.
    std::array<QLabel*, 16> captions{};
    BuildHeader(*layout, AssessmentHeader(), nullptr, captions);
    lblAge = captions[10];
    lblLabel12 = captions[11];
    lblBloodType = captions[12];
    lblAge->setObjectName(QStringLiteral("lblAge"));
    lblLabel12->setObjectName(QStringLiteral("lblLabel12"));
    lblBloodType->setObjectName(QStringLiteral("lblBloodType"));
    BuildEntryArea(*layout, {.deptFrame = nullptr});

    // The row's layout is returned so that the credit memo button can be appended behind the
    // shared buttons.
    QHBoxLayout& buttons = AddCommandRow(
        *layout,
        kAssessmentCommands,
        Command1,
        [this](int i) { Command1_Click(i); },
        {"Reprint", "Revoke"},
        [this](int i) { cmdOption_Click(i); });
    cmdCashCM = new QPushButton(QStringLiteral("Cash Credit Memo"), this);
    cmdCashCM->setObjectName(QStringLiteral("cmdCashCM"));
    // Always in its place, as every button of the row: enabled for a paid line only.
    cmdCashCM->setEnabled(false);
    // Handled stands between the signal and the work because an exception must not travel out of a
    // slot into Qt's event loop.
    connect(cmdCashCM, &QPushButton::clicked, this, [this] { foundation::Handled([this] { cmdCashCM_Click(); }); });
    buttons.addWidget(cmdCashCM);

    BuildList(*layout,
              {"List of Cash Assessment Entered",
               "No Assessment Entered",
               "Note :  To cancel assessment, click on the List of Cash Assessment Entered.Use the Arrow Keys to "
               "choose and then press the Enter Key or Double Click the Assessment."});
    resize(1000, 720);
    // The list is the next stop after the entry box, the buttons (each with its access key) after it.
    setTabOrder(txtEntry, mshflexList);

    // Every click on the list, also on its fixed tick column, which a cell click never reports.
    connect(mshflexList, &ui::FlexGrid::Click, this, [this] {
        foundation::Handled([this] { ListClicked(mshflexList->MouseCol() == CashListCol::Tick); });
    });
    connect(mshflexList, &ui::FlexGrid::cellDoubleClicked, this, [this] { mshflexList_DblClick(); });
    // Revoke takes the ticked lines where several are revoked at once; the double-click its own.
    AttachSlipList({[this] { ListClicked(mshflexList->Col() == CashListCol::Tick); },
                    [this] { Reprint(); },
                    [this] { MultipleRevoke() ? RevokeChecked() : RevokeOne(); },
                    [this] { RevokeOne(); }},
                   false);
    // A key press has no mouse column to read, so each callback states outright what it means:
    // ListClicked(false) chooses the line, ListClicked(true) also toggles its tick where several
    // lines can be revoked at once.
    AttachPostedListKeys(*mshflexList,
                         {[this] { ListClicked(false); },
                          [this] { mshflexList_DblClick(); },
                          [this] { ListClicked(true); },
                          [this] { return MultipleRevoke(); }});
}

void frmCashAssessment::Form_Load()
{
    // Besides emptying the entry, this switches the list off. ListClicked and Reprint do nothing
    // on a disabled list, and LoadAssessmentList then keeps no position, so after a save the list
    // starts at its first line again.
    m_charges->Reset();
    mshflexList->setEnabled(false);
    SiteLayout();
    m_loaded = true;
}

// Runs again with each Form_Load, thus after every save, and has to be repeatable: it counts from
// row 1 each time and places the same widgets in the same cells.
void frmCashAssessment::SiteLayout()
{
    if (G().HospitalClientCode != u"QARV")
        return;
    // Age, sex and blood type stand one under the other in a column of their own at the header's
    // right, each as wide as its text needs (so "Born as/Sex" is read whole).
    int row = 1;
    using Place = std::pair<QLabel*, QLineEdit*>;
    // The counter gives age row 1, the sex field row 2 and blood type row 3, all with 4 as the
    // second coordinate.
    for (const auto& [caption, box] :
         std::initializer_list<Place>{{lblAge, txtAge}, {lblLabel12, txtSex}, {lblBloodType, txtBloodType}})
        PlaceInHeader(caption, box, {row++, 4});
    lblLabel12->setText(QStringLiteral("Born as/Sex"));
}

void frmCashAssessment::TakeChartHandOver(const chart::ChartHandOver& handOver)
{
    // On false the window is set up for the visit: the list is off until it is read, and the
    // options are disabled. On true these steps are skipped and only the list is read again.
    if (!TakeHandOver(handOver)) {
        mshflexList->setEnabled(false);
        SiteLayout();
        m_loaded = true;
        DisableOptions();
        // The window opens with the keys in the entry box over the first department cell.
        if (!txtEntry->isHidden())
            txtEntry->setFocus();
    }
    // A failing query is dealt with here and does not travel back into the chart that handed the
    // visit over.
    foundation::Handled([this] { LoadAssessmentList(); });
}

bool frmCashAssessment::ClosePatientWindow()
{
    return foundation::CloseWithFrame(this);
}

void frmCashAssessment::changeEvent(QEvent* event)
{
    // A dialog closing over this window can activate it again, so the list may be reloaded between
    // two steps of a command. Values needed after a dialog are best read before it opens, as
    // Reprint does.
    QDialog::changeEvent(event);
    if (ActivatedAfterLoad(*event))
        foundation::Handled([this] { LoadAssessmentList(); });
}

// Slip list ---------------------------------------------------------------------------------------

bool frmCashAssessment::MultipleRevoke() const
{
    return m_charges->Policy().multiSelectRevoke();
}

// Notes the current line's key, empties the grid, reads the visit's lines, sizes and colours the
// columns, resets the ticks and finally looks for the noted key. The position has to come last,
// since the earlier steps move the current cell to (1, 1).
void frmCashAssessment::LoadAssessmentList()
{
    ui::FlexGrid& g = *mshflexList;
    // The line the list stands on is found again, by its key, once the list is read anew (after a
    // revoke, when the window is active again): the next Enter acts on the line the nurse was on.
    const int on = g.CurrentRow();
    // A position is worth keeping only if the list was on, showed this same visit and stood on a
    // line; row 0 is the heading. The visit is compared here because m_listVisit is overwritten
    // just below.
    const bool onALine = g.isEnabled() && m_listVisit == txtID->text() && on >= 1 && on < g.Rows();
    const QString keptLine = onALine ? g.TextMatrix(on, CashListCol::LineKey) : QString();
    // Column 0 holds the ticks, so the kept column is at least 1.
    const int keptCol = std::max(g.Col(), 1);
    m_listVisit = txtID->text();
    g.Clear();
    // The heading and one blank line: what remains when the visit has no slips.
    g.SetRows(2);
    g.SetCols(12);
    const db::Recordset rs =
        foundation::Db().callProc(QStringLiteral("PATIENT_DATA..sp_ER_AssessmentStatus"), {txtID->text()});
    // The columns' widths first: the dates widen theirs where it is too narrow for them.
    const int widths[] = {1, 1000, 2500, 1000, 1000, G().HospitalShowAmount ? 3000 : 0, 1600, 1000, 2500, 1000, 1000, 1000};
    // The widths are in twips. A width of 0 hides a column, and NarrowShownColumns leaves such a
    // column hidden. The tick column's width of 1 is replaced further down.
    for (int c = 0; c < 12 && c < g.Cols(); ++c)
        g.SetColWidth(c, widths[c]);
    ShowList(rs.IsEmpty());
    if (!rs.IsEmpty()) {
        // The binding has to come first: the fitting measures the cell texts and the greying reads
        // the status texts that it puts in.
        foundation::BindRecordset(g, rs);
        foundation::ShowDateColumn(g, QStringLiteral("TransDate"));
        NarrowShownColumns();
        GreyRevokedLines();
        cmdOption[1]->show();
        // The move to the first line is not the user's choice, so the grid's signals are held back
        // until the end of this block.
        const QSignalBlocker block(&g);
        g.setCurrentCell(1, 1);
    }
    g.SetColWidth(CashListCol::Tick, MultipleRevoke() ? 300 : 0);
    // This looks at the setting alone, while the width above also depends on the user's right.
    // Without the right the boxes are written but stay in a column of width 0.
    if (Parameters().MultiCancelChargeAssess())
        FormatCheckColumn();
    // The first line with the kept key is taken. If the key is gone, or none was kept, the current
    // cell stays where the steps above left it.
    for (int r = 1; r < g.Rows() && g.isEnabled() && !keptLine.isEmpty(); ++r) {
        if (g.TextMatrix(r, CashListCol::LineKey) != keptLine)
            continue;
        const QSignalBlocker block(&g);
        // The column is limited to those present now: a kept column 11 in a list of 8 columns
        // becomes 7.
        g.setCurrentCell(r, std::min(keptCol, g.Cols() - 1));
        break;
    }
    // Reprint and Revoke stay as they were: only the window's load and a click on the list set them.
    QWidget* keys = focusWidget();
    // The focus is read before this call because Qt moves it away from a button that gets
    // disabled; afterwards it could no longer be told that the keys had been on it.
    EnableCashCMButton();
    // Keys left on a button that is off now go back to the entry, not down the Tab chain to the
    // grid under it.
    if (keys == cmdCashCM && !keys->isEnabled())
        KeysBackToGrid(txtEntry, mshflexEntry)->setFocus(Qt::OtherFocusReason);
}

// The columns that are only shown (the description, read whole in the line's text beside it, the
// quantity, amount, department and item) take no more than their texts need, so that the status
// at the end of a line is in sight; the status itself is read whole, a receipt number to its last
// digit.
void frmCashAssessment::NarrowShownColumns()
{
    ui::FlexGrid& g = *mshflexList;
    // Adds 12 pixels of room to the longest text and converts to twips: a text 100 pixels wide
    // needs 112 * TwipsPerPixel.
    const auto needed = [&g](int col) {
        return (g.fontMetrics().horizontalAdvance(foundation::LongestText(g, col)) + 12) * ui::TwipsPerPixel;
    };
    const auto fit = [&g, &needed](int col, int most) {
        if (col >= g.Cols() || g.ColWidth(col) <= 0)
            return;
        // The cap cuts long texts and short ones get just their need: with a cap of 1200, a need
        // of 3000 becomes 1200 and a need of 700 stays 700.
        g.SetColWidth(col, std::min(needed(col), most));
    };
    fit(CashListCol::Description, 1200);
    for (const int col : {CashListCol::Quantity, CashListCol::Amount, CashListCol::Department, CashListCol::Item})
        fit(col, 1000);
    // The opposite rule to the columns above: the status may grow beyond its width but is not made
    // narrower.
    if (CashListCol::Status < g.Cols() && g.ColWidth(CashListCol::Status) > 0)
        g.SetColWidth(CashListCol::Status, std::max(g.ColWidth(CashListCol::Status), needed(CashListCol::Status)));
}

// A revoked line stays listed, greyed: what still stands reads at a glance.
void frmCashAssessment::GreyRevokedLines()
{
    ui::FlexGrid& g = *mshflexList;
    const QColor grey = palette().color(QPalette::Disabled, QPalette::Text);
    for (int r = 1; r < g.Rows(); ++r) {
        if (ClassifyAssessmentStatus(g.TextMatrix(r, CashListCol::Status)) != AssessmentState::Revoked)
            continue;
        // Starts at the line key, so the tick column keeps its own colours.
        for (int c = CashListCol::LineKey; c < g.Cols(); ++c)
            g.SetCellForeColor(r, c, grey);
    }
}

void frmCashAssessment::FormatCheckColumn()
{
    ui::FlexGrid& g = *mshflexList;
    if (!g.isEnabled())
        return;
    // Drawn as boxes, as every list of ticked lines, in the fixed column's own colours.
    ui::DrawTickMarks(g, CashListCol::Tick);
    // Each load starts with nothing ticked, so a selection lasts only until the list is next read.
    for (int r = 1; r < g.Rows(); ++r)
        g.SetTextMatrix(r, CashListCol::Tick, kUnticked);
    const QSignalBlocker block(&g);
    g.setCurrentCell(1, 1);
}

void frmCashAssessment::ListClicked(bool onTick)
{
    if (!mshflexList->isEnabled())
        return;
    ListLineChosen();
    if (MultipleRevoke())
        ToggleSlipCheck(onTick);
    // Comes after the line is chosen, since the button depends on the status of the chosen line.
    EnableCashCMButton();
}

void frmCashAssessment::ToggleSlipCheck(bool onTick)
{
    ui::FlexGrid& g = *mshflexList;
    if (!onTick)
        return;
    const int row = ui::TakenRow(g);
    // The row is tested first, so a status is never looked up for something that is not a line. A
    // refused line has already been explained to the user by IsSlipLocked and gets no tick.
    if (row < 1 || IsSlipLocked(row))
        return;
    g.SetTextMatrix(row, CashListCol::Tick, g.TextMatrix(row, CashListCol::Tick) == kUnticked ? kTicked : kUnticked);
}

// More than a query: it shows the reason for the refusal before returning true, so callers add no
// message of their own and should ask once per action.
bool frmCashAssessment::IsSlipLocked(int row)
{
    const QString refusal =
        RevokeRefusal(mshflexList->TextMatrix(row, CashListCol::Status), mshflexList->TextMatrix(row, CashListCol::LineText));
    if (refusal.isEmpty())
        return false;
    ui::MsgBox(refusal, ui::vbExclamation, kCashNote);
    return true;
}

void frmCashAssessment::RevokeOne()
{
    const int row = ui::TakenRow(*mshflexList);
    if (row < 1 || IsSlipLocked(row))
        return;
    // An empty user means that nobody signed in; nothing has been written at this point.
    const QString user = foundation::SignInForCommand(this, true);
    if (user.isEmpty())
        return;
    const QString text = mshflexList->TextMatrix(row, CashListCol::LineText);
    const int changed = RevokeAssessmentLines(foundation::Db(), txtID->text(),
                                              {mshflexList->TextMatrix(row, CashListCol::LineKey)}, user,
                                              G().ValidationReason);
    // The number of changed lines decides, not the status on screen, which may be out of date by
    // now. The list is read again in both cases.
    if (changed == 1)
        ui::MsgBox(text + QStringLiteral(" successfully revoked."), ui::vbInformation, kCashNote);
    else
        ui::MsgBox(QStringLiteral("Can't revoke ") + text +
                       QStringLiteral(". It was revoked or processed by the cashier meanwhile."),
                   ui::vbExclamation, kCashNote);
    LoadAssessmentList();
}

void frmCashAssessment::RevokeChecked()
{
    ui::FlexGrid& g = *mshflexList;
    // The keys are copied before any dialog opens, because a reload in between would clear the
    // ticks.
    QStringList keys;
    for (int r = 1; r < g.Rows(); ++r) {
        if (g.TextMatrix(r, CashListCol::Tick) == kTicked)
            keys << g.TextMatrix(r, CashListCol::LineKey);
    }
    if (keys.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select items to revoke."), ui::vbInformation, kCashNote);
        return;
    }
    if (foundation::Check_AccountClosed(txtID->text(), true))
        return;
    cmdOption[0]->setEnabled(false);
    const QString user =
        SignInOrGiveUp(this,
                       true,
                       QStringLiteral("Selected charges will not be revoked. \r\nAre you sure you want to revoke this "
                                      "charge?"));
    if (user.isEmpty())
        return;
    // The right is tested for the person who has just signed in, who need not be the one logged
    // in.
    if (!foundation::CheckUserRight(QStringLiteral("22"), user)) {
        ui::MsgBox(QStringLiteral("Sorry, you don't have access right to revoke charges."), ui::vbInformation,
                   kCashNote);
        return;
    }
    if (G().HospitalSupervisorCodeForCancellation) {
        // Repeats until a supervisor signs in or the user declines to try again. Nothing is
        // revoked before the loop is left through the sign-in.
        for (;;) {
            if (!foundation::SupervisorSignIn(this).isEmpty())
                break;
            if (!CashAskYes(
                    ui::YesDoes::SignsInAgain,
                    QStringLiteral("Selected charge(s) were not revoked. \r\nAre you sure you want to revoke this "
                                   "charge?")))
                return;
        }
    }
    const int changed = RevokeAssessmentLines(foundation::Db(), txtID->text(), keys, user, G().ValidationReason);
    // A partial result is possible: with 3 lines ticked and 2 changed, the message reads "2 of 3
    // line(s) revoked".
    if (changed == keys.size())
        ui::MsgBox(QStringLiteral(" Successfully revoked."), ui::vbInformation, kCashNote);
    else
        ui::MsgBox(QString::number(changed) + QStringLiteral(" of ") + QString::number(keys.size()) +
                       QStringLiteral(" line(s) revoked. The others were revoked or processed by the cashier "
                                      "meanwhile."),
                   ui::vbExclamation, kCashNote);
    LoadAssessmentList();
}

void frmCashAssessment::Reprint()
{
    if (!mshflexList->isEnabled())
        return;
    // A QPointer turns null if the widget is destroyed while the dialogs are open.
    const QPointer<QWidget> askedFrom = ReprintAskedFrom();
    // The line is read now: the sign-in's closing reloads the list.
    const int row = ui::TakenRow(*mshflexList);
    if (row < 1)
        return;
    const QString slip = mshflexList->TextMatrix(row, CashListCol::SlipNumber).trimmed();
    // Parsed and formatted again so that the copy shows the time in the same form as the print
    // made on saving.
    const QString when = text::FormatDateTime(text::ParseDateTime(mshflexList->TextMatrix(row, CashListCol::When).trimmed()));
    const QString user = mshflexList->TextMatrix(row, CashListCol::User).trimmed();
    // The sign-in stands first in the condition, so it is asked for even where the site prints no
    // slips.
    if (!SignedInToReprint() || !G().HospitalPrintChargeSlip)
        return;
    PrepareSlipPrint(foundation::Db(), slip);
    // A reprint is a copy: the requesting doctor the slip was saved under, as the first print named.
    ShowSlipForm(SlipFormValues(slip, when, SlipRequestingDoctor(foundation::Db(), slip), user, QString()),
                 QStringLiteral("Reprint Assessment Slip"),
                 false,
                 askedFrom);
}

// Buttons -----------------------------------------------------------------------------------------

void frmCashAssessment::reject()
{
    if (MayReject())
        QDialog::reject();
}

void frmCashAssessment::Command1_Click(int index)
{
    // Only saving and refreshing are handed over; the remaining indexes are left to
    // RunAssessmentCommand.
    RunAssessmentCommand(
        index, [this] { Save(); }, [this] { LoadAssessmentList(); });
}

AssessmentSlip frmCashAssessment::SlipOfGrid() const
{
    return GridSlip(txtPno->text(), txtID->text(), txtPatient->text());
}

// Each refusal before the slip is stored returns with the grid untouched, so the typed lines are
// still there for another try.
void frmCashAssessment::Save()
{
    const QString blankCharge = QStringLiteral("Can't save a blank charge. Please enter a charge first.");
    if (!SlipReadyToSave(
            {blankCharge, QStringLiteral("Can't save a blank data. Please enter charges first."), blankCharge}))
        return;
    if (!CashAskYes(
            ui::YesDoes::Stores,
            QStringLiteral("Please verify that items entered are true and correct especially the Department Code "
                           "and the Item Code.\n\r\r\nDo you want to proceed in saving these charges?")))
        return;
    const QString user = SignInOrGiveUp(
        this,
        false,
        QStringLiteral("Selected charge(s) will not be saved. \r\n\r\nAre you sure you want to save these "
                       "charges?"));
    if (user.isEmpty())
        return;
    // Stays empty when the site does not ask or no line of the grid needs a requesting doctor.
    chart::RequestingDoctor doctor;
    if (G().HospitalClientCode != u"QARV" && foundation::NeedsRequestingDoctor(*mshflexEntry)) {
        doctor = chart::AskRequestingDoctor(this, m_handOver.attendingDoctorCode);
    }
    AssessmentSlip slip = SlipToSave([this] { return SlipOfGrid(); }, user, doctor);
    const QString number = SaveAssessmentSlip(foundation::Db(), slip, CashSlipNumbering());
    const QString doctorName = slip.doctorName;
    // The grid is emptied as soon as the slip is stored and before anything is printed, so a
    // failing print cannot leave stored lines behind to be saved a second time. If storing throws,
    // this is not reached and the lines remain.
    Form_Load();
    if (txtEntry->isVisible())
        txtEntry->setFocus();
    if (G().HospitalPrintChargeSlip) {
        const QString when = text::FormatDateTime(slip.when);
        ShowSlipForm(SlipFormValues(number, when, doctorName, std::nullopt, QString()),
                     QStringLiteral("Print Assessment Slip"),
                     false,
                     KeysBackToGrid(txtEntry, mshflexEntry));
    }
    LoadAssessmentList();
}

} // namespace charges
