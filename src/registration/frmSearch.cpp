/*
 * Lists in-patient or out-patient visits in a grid and keeps the program's current patient in step
 * with the row the user is on. LoadPatientList builds a filter from the boxes, dates and type
 * buttons, fills and colours the rows, and then runs cell entry for the first one. Entering a row
 * records its two numbers, while a click goes on to look up the details and signal the menus;
 * double-click, Enter and the links open the chart. Row positions are shared through ListState(),
 * and the m_loading and m_inCellEntry flags keep the grid's signals from running cell entry at the
 * wrong time.
 */
#include "registration/frmSearch.h"

#include "components/PatientSearch.h"
#include "db/Recordset.h"
#include "foundation/BoundGrid.h"
#include "foundation/ErrorBox.h"
#include "foundation/CurrentPatient.h"
#include "foundation/Globals.h"
#include "foundation/PatientChecks.h"
#include "foundation/PatientLookups.h"
#include "foundation/clsParameters.h"
#include "registration/ChartHandOver.h"
#include "registration/PatientListState.h"
#include "registration/PatientListQuery.h"
#include "registration/SearchBoxKeys.h"
#include "shell/CommandAvailability.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/KeyFilter.h"
#include "ui/ListOffer.h"
#include "ui/MsgBox.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace registration {

namespace {

// The keys that move the list from row to row.
bool IsRowKey(const QKeyEvent& key)
{
    // An arrow with Alt, Shift or Meta is left to the grid as it is. Ctrl and the keypad flag are
    // not in the mask, so keys carrying those still count as row moves.
    if (key.modifiers() & (Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier))
        return false;
    return ui::IsRowMoveKey(key.key());
}

using foundation::G;
using foundation::Parameters;
using Column = PatientListColumn;

// Runs one step of a load that goes on whatever the step raises.
template <typename Step>
void IgnoringErrors(Step step)
{
    // A throw skips the rest of its own step and nothing more, which is why callers split their
    // work into several calls. Exceptions not derived from std::exception still pass through.
    try {
        step();
    } catch (const std::exception&) {
        // The list's load and cell entry show no message; the next step runs.
    }
}

// The texts a row click takes from a visit's dates: empty for a date that is not there.
QString DateText(const QDateTime& at)
{
    return at.isValid() ? text::ToText(QVariant(at)).value_or(QString()) : QString();
}

// The list's rows into the grid, each field in its column from 1; the stored dates are
// rearranged as text.
void FillPatientRows(ui::FlexGrid& grid, const db::Recordset& rows)
{
    // The caller's redraw setting is put back at the end, so a load that has already switched
    // drawing off keeps it off until its rows are coloured.
    const bool redraw = grid.Redraw();
    grid.SetRedraw(false);
    // Columns are added but not taken away: 14 fields would need 15 columns, because column 0
    // holds no field, while a narrower recordset keeps the columns the caller set up.
    if (grid.Cols() < rows.FieldCount() + 1)
        grid.SetCols(rows.FieldCount() + 1);
    grid.SetRows(rows.RecordCount() + 1);
    const int cols = grid.Cols();
    int r = 1;
    for (const QVariantList& row : rows.Rows()) {
        for (int c = 0; c < cols; ++c) {
            // Field 0 goes to column 1, field 1 to column 2 and so on. Column 0 and columns past
            // the end of the record are blanked, so no text from an earlier list stays in them.
            const int field = c - 1;
            if (c < 1 || field >= row.size()) {
                grid.SetTextMatrix(r, c, QString());
                continue;
            }
            const bool isDate =
                c == Column::AdmissionDate || c == Column::DischargeDate || c == Column::BillingDate;
            grid.SetTextMatrix(r, c, isDate ? ListDateText(row.at(field)) : ListCellText(row.at(field)));
        }
        ++r;
    }
    grid.SetRedraw(redraw);
}

} // namespace

frmSearch::frmSearch(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_host(parent)
    , m_entries(shell::WindowAs<shell::IMainWindowEntries>(parent))
{
    setObjectName(QStringLiteral("frmSearch"));
    setWindowTitle(QStringLiteral("Patient List"));
    BuildLayout();
    ui::InstallKeyFilter(this);
    m_keys = new SearchBoxKeys(this, txtSearch, [this] { cmdSearch_Click(); });
    ListState().PatientListWindow = this;

    // Out-patients when the window opens; the click handlers come after the choice.
    optPatientType[1]->setChecked(true);
    for (int i = 0; i < 2; ++i) {
        connect(optPatientType[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optPatientType_Click(i);
        });
    }
    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    connect(cmdDates, &QPushButton::clicked, this, [this] { cmdDates_Click(); });
    for (int i = 0; i < 2; ++i)
        connect(cmdOKClose[i], &QPushButton::clicked, this, [this, i] { cmdOKClose_Click(i); });
    connect(mshflexList, &ui::FlexGrid::EnterCell, this, [this] { mshflexList_EnterCell(); });
    connect(mshflexList, &ui::FlexGrid::Click, this, [this] { mshflexList_Click(); });
    connect(mshflexList, &ui::FlexGrid::DblClick, this, [this] { mshflexList_DblClick(); });
    connect(mshflexList, &ui::FlexGrid::KeyPress, this, [this](int& keyAscii) { mshflexList_KeyPress(keyAscii); });
    // In a Qt item view mouse presses arrive at the viewport and keys at the view itself, so the
    // filter has to sit on both.
    mshflexList->viewport()->installEventFilter(this);
    mshflexList->installEventFilter(this); // the menu key (or Shift+F10) on the list
    for (QLabel* link : lblProcedures)
        link->installEventFilter(this);

    // Form_Load.
    InitPatientList();
    frmDateEntry->hide();
    m_searchByAdmissionDate = false;
    cmdDates->setVisible(Parameters().EREnablePxSearchbyAdmDate());
    ShowLegend();
}

frmSearch::~frmSearch() = default;

// Returns the window to having no patient chosen, at opening and on a change of patient type. It
// ends in a full search, so CurrentPatientRow is set to 0 here and is 1 again on return.
void frmSearch::InitPatientList()
{
    ListState().CurrentPatientRow = 0;
    lblLegend[1]->clear();
    lblLegend[1]->hide();
    const bool showType = !G().NursingHidePatientType;
    for (QWidget* w : {static_cast<QWidget*>(Label2),
                       static_cast<QWidget*>(Line2),
                       static_cast<QWidget*>(optPatientType[0]),
                       static_cast<QWidget*>(optPatientType[1])})
        w->setVisible(showType);
    // The chart links stay off until a click on a row that has both numbers turns them on.
    SetLinksEnabled(false);
    cmdSearch_Click(); // the load resets the grid itself
}

void frmSearch::cmdSearch_Click()
{
    LoadPatientList();
    ListState().CurrentPatientRow = 1;
    // Inside an MDI area the frame around this form is what has to be maximized. As a window of
    // its own it is maximized once visible, and the OR keeps its other state bits.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->showMaximized();
    else if (isVisible())
        setWindowState(windowState() | Qt::WindowMaximized);
}

// Searches the rows already loaded and runs no query. The first match is made current and clicked,
// so its details and menus follow; true means the row was found, even if the click then reported a
// problem. A blank number or a visit not in the list gives false.
bool frmSearch::ChooseVisit(const QString& idNum)
{
    const QString visit = idNum.trimmed();
    for (int r = 1; r < mshflexList->Rows() && !visit.isEmpty(); ++r) {
        if (mshflexList->TextMatrix(r, Column::IdNum).trimmed() != visit)
            continue;
        mshflexList->SetRow(r);
        mshflexList_Click();
        return true;
    }
    return false;
}

// Moves the grid's row without choosing a patient, since m_loading makes mshflexList_EnterCell
// return at once. A row past the end is brought back to the last one: in a grid of 5 rows, asking
// for 9 stands on 4.
void frmSearch::StandOnRow(int row)
{
    const int last = mshflexList->Rows() - 1;
    if (row < 1 || last < 1)
        return;
    m_loading = true;
    // Errors are swallowed here so that the flag is lowered again whatever SetRow raises.
    IgnoringErrors([&] { mshflexList->SetRow(std::min(row, last)); });
    m_loading = false;
}

void frmSearch::LoadPatientList()
{
    const bool inPatients = optPatientType[0]->isChecked();
    m_loading = true;
    // Done before the query, so a failed or empty search leaves no patient from the previous list.
    foundation::Patient().Clear();
    lblRecNum->clear();
    // Setting up the grid is a step of its own: if part of it throws, the query below still runs.
    IgnoringErrors([&] {
        mshflexList->setEnabled(true);
        mshflexList->SetRedraw(false);
        mshflexList->SetRows(2);
        mshflexList->Clear();
        mshflexList->SetFormatString(PatientListHeader());
        mshflexList->SetCols(13);
        // Widths for columns 0 to 8. The marker column gets room when the pending legend is on and
        // shrinks to 1 otherwise; a width of 0 keeps a column out of sight with its text still
        // readable by code.
        const int widths[] = {Parameters().PendingLegend() ? 250 : 1, 960, 960, 3840, 2160, 2160, 2160, 0, 0};
        for (int c = 0; c < 9; ++c)
            mshflexList->SetColWidth(c, widths[c]);
        if (inPatients)
            mshflexList->SetColWidth(Column::Days, 960);
        else
            mshflexList->SetColWidth(Column::Days, Parameters().ShowERNoDays() ? 1000 : 0);
        // In-patients too: a column left at the grid's default width cuts the names off.
        mshflexList->SetColWidth(Column::RegisteredBy, Parameters().ShowRegisteredBy() ? 3840 : 0);
        // These two are hidden but must stay in the grid, because the row painting reads their
        // text back from the cells.
        mshflexList->SetColWidth(Column::Clearance, 0);
        mshflexList->SetColWidth(Column::Pending, 0);
    });
    // Set after the clear above, so the kind follows the list even while no patient is chosen.
    foundation::Patient().SetKind(ListKind());

    PatientListFilter filter;
    filter.inPatients = inPatients;
    filter.lastName = txtSearch[0]->text();
    filter.hospNum = txtSearch[1]->text();
    filter.idNum = txtSearch[2]->text();
    filter.byAdmissionDate = m_searchByAdmissionDate;
    filter.startDate = dtpStartDate->date();
    filter.endDate = dtpEndDate->date();
    try {
        const db::Recordset rows = QueryPatientList(foundation::Db(), filter);
        // The grid keeps the header and the one empty row made above, and the counter is hidden
        // because there is nothing to count.
        if (rows.RecordCount() < 1) {
            lblRecNum->hide();
            SetLinksEnabled(false);
        } else {
            lblRecNum->show();
            FillPatientRows(*mshflexList, rows);
            if (mshflexList->Rows() < 2)
                mshflexList->SetRows(2);
            // Two rows mean a single record, which counts as a list when its hospital number is
            // filled; with more rows the test is not needed.
            if (mshflexList->Rows() > 2 || !mshflexList->TextMatrix(1, Column::HospNum).trimmed().isEmpty()) {
                mshflexList->setEnabled(true);
                // One look-up for the whole list; a failure shows once and paints no row in
                // that colour.
                QSet<QString> separateClaims;
                // With the setting off the set stays empty and the extra query is not run.
                if (Parameters().ShowCovidPatients()) {
                    separateClaims = foundation::Trapped(QSet<QString>(), [&] {
                        return VisitsAllowingSeparateClaim(foundation::Db(), inPatients, EarliestDischarge(rows));
                    });
                }
                // Has to come after the fill, as it reads the cells, and before cell entry, which
                // takes the selection colour from the painted row.
                PaintPatientRows(separateClaims);
                mshflexList->SetRow(1);
                // Shown or not yet: the keys are the list's when the window has them.
                mshflexList->setFocus();
                // Lowered early on this path: SetRow(1) above still ran under the flag, and the
                // direct call below would return at once if it were set.
                m_loading = false;
                mshflexList_EnterCell();
            } else {
                mshflexList->SetRows(2);
                mshflexList->setEnabled(false);
            }
        }
    } catch (const std::exception&) {
        // A failed query leaves the header and one empty row, the grid off and the counter blank.
        IgnoringErrors([&] {
            foundation::ResetToOneEmptyRow(*mshflexList);
            mshflexList->setEnabled(false);
            lblRecNum->show();
        });
    }
    // Covers the paths that did not lower the flag themselves: an empty result, a blank single row
    // and a failed query.
    m_loading = false;
    mshflexList->SetRedraw(true);
    // Sent after an empty or failed load as well, once the flag is down and drawing is back on.
    emit PatientListLoaded();
}

// Turns a "Y" in the hidden pending column into a "+" in the marker column, and blanks the marker
// for other text. With the legend setting off the marker column is not touched.
void frmSearch::PaintPendingMarker(int row)
{
    if (!Parameters().PendingLegend())
        return;
    const bool pending = mshflexList->TextMatrix(row, Column::Pending) == u"Y";
    mshflexList->SetTextMatrix(row, Column::Marker, pending ? QStringLiteral("+") : QString());
    if (pending) {
        QFont marker = mshflexList->font();
        marker.setPointSize(12);
        mshflexList->SetCellForeColor(row, Column::Marker, Qt::black);
        mshflexList->SetCellAlignment(row, Column::Marker, Qt::AlignLeft | Qt::AlignBottom);
        mshflexList->SetCellFont(row, Column::Marker, marker);
    }
}

void frmSearch::MarkPendingRequests(const QString& idNum)
{
    const QString visit = idNum.trimmed();
    if (visit.isEmpty())
        return;
    // The loop goes on after a match, so a visit that stands in several rows is marked in each of
    // them. The "Y" is written to the cell itself, so a later repaint keeps the marker until the
    // list is loaded again.
    for (int r = 1; r < mshflexList->Rows(); ++r) {
        if (mshflexList->TextMatrix(r, Column::IdNum).trimmed() != visit)
            continue;
        mshflexList->SetTextMatrix(r, Column::Pending, QStringLiteral("Y"));
        PaintPendingMarker(r);
    }
}

// Gathers what the colour rules need from the row's own cells, lets PaintRow decide, and applies
// the answer. The settings are read once before the loop, so the whole list is painted by the same
// rules.
void frmSearch::PaintPatientRows(const QSet<QString>& separateClaims)
{
    const auto& settings = Parameters();
    RowColourSettings rules;
    rules.disableCash = G().NursingDisableCash;
    rules.showWithClearance = settings.ERShowWithClearance();
    rules.showMultiDiagnosis = settings.ShowCovidPatients();
    const bool redraw = mshflexList->Redraw();
    mshflexList->SetRedraw(false);
    for (int r = 1; r < mshflexList->Rows(); ++r) {
        PaintPendingMarker(r);
        RowCells cells;
        cells.row = r;
        cells.billingDate = mshflexList->TextMatrix(r, Column::BillingDate);
        cells.cashFlag = mshflexList->TextMatrix(r, Column::CashFlag);
        // A column index is valid while it is below the column count, so the clearance text is
        // read when the grid is wide enough and is empty otherwise.
        cells.hasClearanceColumn = mshflexList->Cols() > Column::Clearance;
        cells.clearance = cells.hasClearanceColumn ? mshflexList->TextMatrix(r, Column::Clearance) : QString();
        cells.multiDiagnosis = rules.showMultiDiagnosis && separateClaims.contains(mshflexList->TextMatrix(r, Column::IdNum));
        const RowColours colours = PaintRow(cells, rules);
        // The flag is overwritten in the cell and not just in the local copy, so the caption
        // mshflexList_EnterCell makes for a billed row is built from "0".
        if (colours.billed)
            mshflexList->SetTextMatrix(r, Column::CashFlag, QStringLiteral("0"));
        // Colours start at column 1, as the bold loop does, which leaves the marker column with
        // its own look.
        mshflexList->SetRowColors(r, 1, colours.fore, colours.back);
        if (colours.bold) {
            for (int c = 1; c < mshflexList->Cols(); ++c)
                mshflexList->SetCellFontBold(r, c, true);
        }
    }
    mshflexList->SetRedraw(redraw);
}

void frmSearch::mshflexList_EnterCell()
{
    // A row the list stands on unlit (the view's own, as the keys come into a list nobody moved
    // in) is no patient chosen.
    const int row = ui::ChosenRow(*mshflexList);
    // Turns away calls made during a load, calls nested in this handler, and header rows or no
    // chosen row.
    if (m_loading || m_inCellEntry || row < mshflexList->FixedRows())
        return;
    // Moving the column below can raise EnterCell again; the flag makes that inner call return.
    // The steps that follow swallow their errors, so the flag is lowered at the end.
    m_inCellEntry = true;
    IgnoringErrors([&] {
        // Another row is another patient; the rows of one list are all of its kind.
        foundation::Patient().Choose(mshflexList->TextMatrix(row, Column::HospNum),
                                     mshflexList->TextMatrix(row, Column::IdNum));
        foundation::Patient().SetKind(ListKind());
        ListState().CurrentPatientListRow = row;
        ListState().CurrentPatientRow = row;
    });
    IgnoringErrors([&] { mshflexList->SetCol(Column::HospNum); });
    // Where SelectionFollowsColour agrees, the selected text takes the row's painted colour, so
    // the row keeps it while highlighted. A cell with no colour of its own gives an invalid
    // QColor, and the palette's text colour is used.
    IgnoringErrors([&] {
        const QColor fore = mshflexList->CellForeColor(row, Column::HospNum);
        if (SelectionFollowsColour(fore))
            mshflexList->SetForeColorSel(fore.isValid() ? fore : palette().color(QPalette::Text));
    });
    // No caption means the legend is both emptied and hidden, so the remark of the previous row
    // does not stay on screen.
    IgnoringErrors([&] {
        const auto caption =
            CashRemarkCaption(mshflexList->TextMatrix(row, Column::CashFlag),
                                               mshflexList->TextMatrix(row, Column::CashRemark),
                                               G().NursingDisableCash);
        lblLegend[1]->setText(caption.value_or(QString()));
        lblLegend[1]->setVisible(caption.has_value());
    });
    IgnoringErrors([&] { lblRecNum->setText(RecordCounterText(row, mshflexList->Rows() - 1)); });
    m_inCellEntry = false;
}

// Fills the current patient in stages: the two numbers, then name and address, then the visit's
// room and dates, then the account. PatientMenusEnabled is sent last, so a visit that is not found
// returns with the numbers set but without that signal.
void frmSearch::mshflexList_Click()
{
    try {
        auto& patient = foundation::Patient();
        auto& state = ListState();
        const int row = mshflexList->Row();
        const QString hospNum = mshflexList->TextMatrix(row, Column::HospNum);
        const QString idNum = mshflexList->TextMatrix(row, Column::IdNum);
        patient.Choose(hospNum, idNum);
        // The kind is blank until the visit has been found, so a failed look-up does not leave the
        // kind that cell entry had set.
        patient.SetKind(QString());
        state.CurrentPatientListRow = row;
        // A row lacking a number has by now been recorded as the list row but not as
        // CurrentPatientRow, and the links are left as they were.
        if (hospNum.isEmpty() || idNum.isEmpty())
            return;
        SetLinksEnabled(true);
        state.CurrentPatientRow = row;

        auto& search = components::PatientSearch();
        // A patient not found here does not stop the click: name and address are not filled in,
        // and the visit is still looked up.
        if (search.ValidatePatient(hospNum.trimmed())) {
            const auto& master = search.PatientMaster();
            patient.Edit([&master](foundation::PatientDetails& p) {
                p.Name = PatientNameText(master.LastName, master.FirstName, master.MiddleName);
                p.Address = master.Address.CompleteAddress;
            });
        }
        const auto noRecords = [] {
            ui::MsgBox(QStringLiteral("No records found."), ui::vbInformation, QStringLiteral("Notification"));
        };
        components::AccountInfo account;
        // The type button decides which look-up runs. Both branches set the visit menus before
        // looking, so these follow the list's type even when the visit is missing, and both leave
        // the account for the shared step below.
        if (optPatientType[0]->isChecked()) {
            EnableVisitMenus(false);
            if (!search.ValidateAdmission(idNum)) {
                noRecords();
                return;
            }
            const auto& admission = search.Admission();
            patient.Edit([&admission](foundation::PatientDetails& p) {
                p.Kind = QStringLiteral("I");
                p.RoomClass = admission.Room.RoomClassID;
                p.RoomID = admission.Room.RoomID;
                p.RoomRate = text::NumberText(admission.Room.RoomRate);
                p.AdmissionDate = DateText(admission.AdmissionDate);
                p.DischargeDate = DateText(admission.DischargeDate);
            });
            account = admission.Account;
        } else {
            EnableVisitMenus(true);
            auto& visit = search.PatientClass().clsOutPatient();
            if (!visit.OpenOutPatient(idNum, hospNum)) {
                noRecords();
                return;
            }
            patient.Edit([&visit](foundation::PatientDetails& p) {
                // No room is read from an out-patient visit: class and room get fixed texts and
                // the rate is emptied, so nothing from an in-patient stays behind.
                p.RoomClass = QStringLiteral("A");
                p.AdmissionDate = DateText(visit.AdmissionDate);
                p.DischargeDate = DateText(visit.DischargeDate);
                p.RoomID = QStringLiteral("OPD");
                p.RoomRate.clear();
                p.Kind = QStringLiteral("O");
            });
            account = visit.Account;
        }
        const AccountText accountText = AccountOf(hospNum, account.AccountNumber, account.Company);
        patient.Edit([&accountText](foundation::PatientDetails& p) {
            p.AccountNumber = accountText.number;
            p.AccountCompany = accountText.company;
        });
        // Sent for out-patients. Result Entry is switched off elsewhere, when the list changes to
        // in-patients or the window closes.
        if (patient.Kind() == u"O")
            emit ResultEntryAvailable(true);
        emit PatientMenusEnabled(true);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmSearch::mshflexList_DblClick()
{
    try {
        MarkChartResultsStale();
        // Uses the row stored by the last click or cell entry and not the grid's row, so one of
        // those has to have run first.
        OpenChartFromRow(ListState().CurrentPatientListRow, 0, true);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmSearch::OpenChartFromRow(int row, int tab, bool withProblem)
{
    // The row can come from shared state set while an earlier, longer list was loaded. With 5 grid
    // rows, 1 to 4 are accepted.
    if (row < 1 || row >= mshflexList->Rows())
        return;
    ChartRequest request;
    request.hospNum = mshflexList->TextMatrix(row, Column::HospNum);
    request.idNum = mshflexList->TextMatrix(row, Column::IdNum);
    // A row without both numbers opens nothing.
    if (request.hospNum.isEmpty() || request.idNum.isEmpty())
        return;
    // Until the chart is in the program, the links, the double-click and Enter say so.
    if (shell::RefuseWithoutWindows(QStringLiteral("frmFinal")))
        return;
    request.tab = tab;
    // The problem is looked up when the caller asks for it and the setting is on; the links pass
    // false and skip it.
    if (withProblem && Parameters().ShowCovidPatients())
        request.problem = foundation::GetPatientProblem(mshflexList->TextMatrix(row, Column::IdNum));
    OpenChart(m_host, request);
}

void frmSearch::mshflexList_KeyPress(int& keyAscii)
{
    // The space bar chooses the row as a click on it does (the current patient, Result Entry and
    // the patient's menus); Enter opens the chart as a double-click does.
    if (keyAscii == 32) {
        // The reference hands 0 back to the grid in place of the space. Enter is passed back
        // unchanged.
        keyAscii = 0;
        mshflexList_Click();
        return;
    }
    if (keyAscii != 13)
        return;
    // The click goes first because the double-click handler opens the row that the click stores in
    // CurrentPatientListRow.
    mshflexList_Click();
    mshflexList_DblClick();
}

void frmSearch::mshflexList_RightClick(int row, const QPoint& globalPos)
{
    // A press below the last row arrives as -1 from rowAt; the grid then keeps its row, and the
    // menu is for that one.
    try {
        // The row under the pointer becomes the current one before the row click.
        if (row >= 1 && row < mshflexList->Rows())
            mshflexList->SetRow(row);
        mshflexList_Click();
        // Read back after the click, so a row without a visit number opens no menu.
        const QString idNum = foundation::Patient().IdNum();
        if (idNum.isEmpty() || !m_entries)
            return;
        const QString tagOR = QStringLiteral("mnuTagOR");
        // The wording depends on the patient just clicked, so it is set right before the menu
        // opens; with the entry hidden the tag is not looked up.
        if (m_entries->IsEntryVisible(tagOR)) {
            m_entries->SetEntryText(tagOR,
                                    foundation::IsTaggedForOR(idNum) ? QStringLiteral("Untag as for Operation")
                                                                     : QStringLiteral("Tag for Operation"));
        }
        m_entries->PopUpInquiryMenu(globalPos);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmSearch::optPatientType_Click(int index)
{
    try {
        InitPatientList();
        // Has to follow the load, which gives the focus to the list when it finds rows.
        txtSearch[0]->setFocus();
        m_keys->ClearOtherBoxes(0);
        // Index 0 is in-patients: Result Entry, the visit menus and the operation tag all go off.
        // For out-patients the visit menus come on and the tag follows its setting, while Result
        // Entry waits for a row to be clicked.
        if (index == 0) {
            emit ResultEntryAvailable(false);
            EnableVisitMenus(false);
            emit TagForORVisible(false);
        } else {
            EnableVisitMenus(true);
            emit TagForORVisible(G().NursingTagForOR);
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmSearch::cmdDates_Click()
{
    // The last server date read; the button does not read it again.
    const QDate day = G().ServerDateTime.date();
    // Both ends start on the same day, a range of one day. Without a valid server date the two
    // boxes keep what they had.
    if (day.isValid()) {
        dtpStartDate->setDate(day);
        dtpEndDate->setDate(day);
    }
    frmDateEntry->show();
}

void frmSearch::cmdOKClose_Click(int index)
{
    try {
        frmDateEntry->hide();
        // Button 0 turns the date filter on, and it stays on for later searches too. The other
        // button turns it off without reloading, so the rows on screen stay until the next search.
        m_searchByAdmissionDate = index == 0;
        if (index == 0)
            cmdSearch_Click();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmSearch::lblProcedures_Click(int index)
{
    try {
        MarkChartResultsStale();
        // The link's position picks the chart tab: link 0 opens tab 0, link 1 opens tab 2 and link
        // 2 opens tab 6. The index must be 0 to 2, which the loop in eventFilter ensures.
        static constexpr int tabs[] = {0, 2, 6};
        OpenChartFromRow(ui::TakenRow(*mshflexList), tabs[index], false);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Underlines the link the pointer has entered and takes the underline off the other two.
void frmSearch::lblProcedures_MouseMove(int index)
{
    for (int i = 0; i < 3; ++i) {
        QFont font = lblProcedures[i]->font();
        font.setUnderline(i == index);
        lblProcedures[i]->setFont(font);
    }
}

void frmSearch::SetLinksEnabled(bool enabled)
{
    for (QLabel* link : lblProcedures)
        link->setEnabled(enabled);
}

void frmSearch::EnableVisitMenus(bool enabled)
{
    emit VisitMenusEnabled(enabled);
}

QString frmSearch::ListKind() const
{
    return optPatientType[0]->isChecked() ? QStringLiteral("I") : QStringLiteral("O");
}

std::optional<shell::PatientListEntry> frmSearch::Entry(shell::PatientListRow which) const
{
    // The grid's own row is the answer unless one of the two stored rows is asked for. Those can
    // differ: a click on a row lacking a number moves the Chosen row but not the Current one.
    int row = mshflexList->Row();
    if (which == shell::PatientListRow::Chosen)
        row = ListState().CurrentPatientListRow;
    else if (which == shell::PatientListRow::Current)
        row = ListState().CurrentPatientRow;
    if (row <= 0)
        return std::nullopt;
    return shell::PatientListEntry{mshflexList->TextMatrix(row, Column::HospNum),
                                   mshflexList->TextMatrix(row, Column::IdNum),
                                   mshflexList->TextMatrix(row, Column::Name),
                                   mshflexList->TextMatrix(row, Column::AdmissionDate)};
}

bool frmSearch::ShowsInPatients() const
{
    return optPatientType[0]->isChecked();
}

// The links need a new row click before they work again; the focus goes back to the list so the
// keys move its rows at once.
void frmSearch::ChartClosed()
{
    SetLinksEnabled(false);
    mshflexList->setFocus();
}

void frmSearch::closeEvent(QCloseEvent* event)
{
    // Both signals go out before the window closes, since the menus they control act on a patient
    // chosen here.
    emit ResultEntryAvailable(false);
    emit PatientMenusEnabled(false);
    event->accept();
}

bool frmSearch::eventFilter(QObject* watched, QEvent* event)
{
    // The keyboard's context menu (the menu key, or Shift+F10 as on the desktop) acts on the
    // current row as a right click on it does.
    const auto* key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
    // The keypad flag is masked out, so it does not matter to the match, but Ctrl or Alt held as
    // well does not count as Shift+F10.
    const bool shiftF10 =
        key && key->key() == Qt::Key_F10 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier;
    if (watched == mshflexList &&
        (shiftF10 || (event->type() == QEvent::ContextMenu &&
                      static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard))) {
        // The keyboard gives no pointer position, so the menu opens at the centre of the current
        // row's cell in column 1.
        const int row = mshflexList->Row();
        const QRect cell = mshflexList->visualRect(mshflexList->model()->index(row, 1));
        mshflexList_RightClick(row, mshflexList->viewport()->mapToGlobal(cell.center()));
        return true;
    }
    // The event sent on below passes through this same filter again; m_movingByKey makes that
    // second pass skip this branch and reach the grid.
    if (watched == mshflexList && key && !m_movingByKey && IsRowKey(*key)) {
        // The list moves first; a row the keys move it to is chosen as a click chooses it (the
        // current patient and the menus a click enables).
        const int before = mshflexList->CurrentRow();
        m_movingByKey = true;
        QCoreApplication::sendEvent(mshflexList, event);
        m_movingByKey = false;
        // Up on the first row or Down on the last leaves the row unchanged, so no click runs and
        // the patient is not looked up again. The result is true because the grid has already had
        // the key and would otherwise move twice.
        if (mshflexList->CurrentRow() != before && mshflexList->CurrentRow() >= 1)
            mshflexList_Click();
        return true;
    }
    if (watched == mshflexList->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            // The position is in viewport coordinates, which is what rowAt expects; the menu needs
            // the screen position instead.
            mshflexList_RightClick(mshflexList->rowAt(mouse->position().toPoint().y()),
                                   mouse->globalPosition().toPoint());
            return true;
        }
        // Other buttons go on to the grid, which does its own selecting and clicking.
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        if (watched != lblProcedures[i])
            continue;
        if (event->type() == QEvent::Enter)
            lblProcedures_MouseMove(i);
        // A link acts when the left button is released, and just while it is enabled. The event is
        // not consumed here, so the label still handles it.
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && lblProcedures[i]->isEnabled())
            lblProcedures_Click(i);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace registration
