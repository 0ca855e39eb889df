/*
 * Shows a patient's requests in three grids (processed, pending, with results) beside the
 * assessments and the station reports, and lets the user revoke pending ones. Get_CanPenProc is
 * the centre: loading, refreshing and a finished revocation go through it, and it empties the
 * grids before it reads them again. m_pending records what is known of the pending list and
 * controls what the user may do with it. Positions live in m_layout in twips; the handlers change
 * the boxes there, then call Place to move the widgets.
 */
#include "chart/orders/RequestStatusTab.h"

#include "chart/orders/RequestRevoke.h"
#include "chart/orders/StationReports.h"
#include "components/NurseRequests.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "foundation/BoundGrid.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/clsParameters.h"
#include "shell/CommandAvailability.h"
#include "shell/ShellGlobals.h"
#include "ui/FlexGrid.h"
#include "ui/ListOffer.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"

#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyledItemDelegate>

#include <cmath>
#include <exception>
#include <stdexcept>

namespace chart {

namespace {

const QColor Teal(0, 128, 128);
const QColor Navy(0, 0, 128);

// Column 0 of the pending grid: its "q" and "þ" marks drawn as an empty and a ticked box.
class TickColumnDelegate : public QStyledItemDelegate
{
public:
    explicit TickColumnDelegate(ui::FlexGrid* grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid)
    {}

protected:
    // Runs after the base class has filled the option from the cell, so these settings win.
    // Changes go to the drawing option alone: the cell keeps its mark, which the revoke code
    // compares with TickedMark.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->backgroundBrush = m_grid->BackColorFixed();
        option->palette.setColor(QPalette::Text, m_grid->ForeColorFixed());
        // Without this the highlight of the selected row would be drawn over the box column.
        option->state &= ~QStyle::State_Selected;
        if (option->text == UntickedMark || option->text == TickedMark) {
            option->text = option->text == TickedMark ? QString(QChar(0x2611)) : QString(QChar(0x2610));
            option->font.setPointSize(14);
            option->palette.setColor(QPalette::Text, QColor(255, 255, 255));
            option->displayAlignment = Qt::AlignCenter;
        }
    }

private:
    ui::FlexGrid* m_grid;
};

void Style(ui::FlexGrid* grid, const QColor& selected)
{
    grid->SetBackColor(grid->palette().color(QPalette::ToolTipBase));
    grid->SetForeColor(grid->palette().color(QPalette::WindowText));
    grid->SetBackColorFixed(Teal);
    grid->SetForeColorFixed(grid->palette().color(QPalette::HighlightedText));
    grid->SetBackColorSel(selected);
    grid->SetForeColorSel(grid->palette().color(QPalette::HighlightedText));
}

void Put(QWidget* w, const Box& b)
{
    // The division is done in double so that lround has a fraction to work on: at 15 twips to a
    // pixel, 1000 twips give 66.67 and so 67, where integer division would give 66.
    w->setGeometry(std::lround(b.left / double(ui::TwipsPerPixel)), std::lround(b.top / double(ui::TwipsPerPixel)),
                   std::lround(b.width / double(ui::TwipsPerPixel)), std::lround(b.height / double(ui::TwipsPerPixel)));
}

// The cast gives null both when the component is not set and when it is of another type. The
// exception ends in the error box of Get_CanPenProc or Reload_PendingRequests.
components::NurseRequestLists& NurseRequests()
{
    auto* lists = dynamic_cast<components::NurseRequestLists*>(shell::Siblings().NurseRequests.get());
    if (!lists)
        throw std::runtime_error("Object variable or With block variable not set");
    return *lists;
}

bool MultiRevoke()
{
    return foundation::Parameters().MultiRevokePending();
}

} // namespace

RequestStatusTab::RequestStatusTab(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("RequestStatusTab");
    // Captions and grids are numbered differently: caption 1 belongs to grid 0 (processed), 2 to
    // grid 1 (pending) and 3 to grid 2 (results), while caption 0 heads the reports grid.
    static const char* const captions[] = {"Reports", "List of Processed Requests", "List of Pending Requests",
                                           "List of Exams with Results"};
    for (int i = 0; i < 4; ++i) {
        auto* caption = new QLabel(QString::fromLatin1(captions[i]), this);
        caption->setObjectName(QStringLiteral("imgRequest_%1").arg(i));
        QFont font = caption->font();
        font.setBold(true);
        caption->setFont(font);
        caption->setStyleSheet(QStringLiteral("color: #008080;"));
        caption->setCursor(i == 0 ? Qt::ArrowCursor : Qt::PointingHandCursor);
        // A QLabel has no click signal, so eventFilter picks up the mouse press.
        caption->installEventFilter(this);
        imgRequest[static_cast<size_t>(i)] = caption;
    }
    for (int i = 0; i < 3; ++i) {
        auto* grid = new ui::FlexGrid(this);
        grid->setObjectName(QStringLiteral("mshflexProcessed_%1").arg(i));
        grid->SetSelectionMode(ui::FlexGrid::flexSelectionByRow);
        Style(grid, i == 1 ? Navy : Teal);
        connect(grid, &ui::FlexGrid::Click, this, [this, i] { mshflexProcessed_Click(i); });
        connect(grid, &ui::FlexGrid::DblClick, this, [this, i] { mshflexProcessed_DblClick(i); });
        mshflexProcessed[static_cast<size_t>(i)] = grid;
    }
    ui::FlexGrid* pending = mshflexProcessed[1];
    // The view does not take ownership of a column delegate; the grid passed as parent is what
    // deletes it.
    pending->setItemDelegateForColumn(0, new TickColumnDelegate(pending));
    // The keyboard's way to the mouse actions: Space ticks the current row, Enter cancels it.
    connect(pending, &ui::FlexGrid::KeyPress, this, [this, pending](int& key) {
        if (key == 32 && MultiRevoke() && !m_viewOnly) {
            const int r = ui::TakenRow(*pending);
            // The range test keeps a tick off the header row and copes with there being no current
            // row.
            if (r >= 1 && r < pending->Rows())
                pending->SetTextMatrix(r, 0, pending->TextMatrix(r, 0) == UntickedMark ? TickedMark : UntickedMark);
            key = 0;
        } else if (key == 13) {
            key = 0;
            // Goes through the double-click handler so that its tests hold for the keyboard too:
            // Enter does nothing while several rows can be ticked, in view-only mode or with no
            // pending request.
            mshflexProcessed_DblClick(1);
        }
    });

    mshflexReports = new ui::FlexGrid(this);
    mshflexReports->setObjectName("mshflexReports");
    mshflexReports->setEnabled(false);
    AttachStationReports(*mshflexReports);

    fraList = new QGroupBox(QStringLiteral("List of Assessment Entered"), this);
    fraList->setObjectName("fraList");
    fraList->installEventFilter(this);
    // A child of the frame: its box is measured from the frame's corner, and it is hidden and
    // shown together with the frame.
    mshflexList = new ui::FlexGrid(fraList);
    mshflexList->setObjectName("mshflexList");
    mshflexList->SetSelectionMode(ui::FlexGrid::flexSelectionByRow);
    Style(mshflexList, mshflexList->palette().color(QPalette::Highlight));

    cmdRevoke = new QPushButton(QStringLiteral("Revoke"), this);
    cmdRevoke->setObjectName("cmdRevoke");
    cmdRevoke->setVisible(false);
    connect(cmdRevoke, &QPushButton::clicked, this, &RequestStatusTab::cmdRevoke_Click);

    cmdViewSOP = new QPushButton(QStringLiteral("View SOP"), this);
    cmdViewSOP->setObjectName("cmdViewSOP");
    connect(cmdViewSOP, &QPushButton::clicked, this, &RequestStatusTab::cmdViewSOP_Click);

    cmdView0 = new QPushButton(QStringLiteral("Refresh"), this);
    cmdView0->setObjectName("cmdView_0");
    connect(cmdView0, &QPushButton::clicked, this, &RequestStatusTab::cmdView_Click);

    m_layout = DesignedRequestStatusLayout();
    Place(m_layout);
    // Comes last because it touches the grids and buttons created above.
    Clear();
}

RequestStatusTab::~RequestStatusTab() = default;

// Returns false for an empty visit number or when reading any of the lists failed; the error box
// has been shown by then in the second case.
bool RequestStatusTab::Load(const QString& hospNum, const QString& idNum)
{
    m_hospNum = hospNum;
    m_idNum = idNum;
    Get_CanPenProc();
    return m_loadOk;
}

void RequestStatusTab::Clear()
{
    m_hospNum.clear();
    m_idNum.clear();
    // Unknown, not None: with no patient loaded RefuseWhilePending must still refuse.
    m_pending = PendingState::Unknown;
    m_loadOk = false;
    const bool multi = MultiRevoke();
    FormatRequestGrid(*mshflexProcessed[1], true, multi);
    mshflexProcessed[1]->setEnabled(false);
    FormatEmptyRequestGrid(*mshflexProcessed[0]);
    FormatEmptyRequestGrid(*mshflexProcessed[2]);
    mshflexList->Clear();
    mshflexList->SetRows(2);
    mshflexList->setEnabled(false);
    cmdRevoke->setVisible(false);
    cmdView0->setEnabled(false);
    cmdViewSOP->setVisible(false);
}

void RequestStatusTab::SetViewOnly(bool viewOnly)
{
    m_viewOnly = viewOnly;
    ApplyPendingState();
}

// The one place that turns the pending state and view-only mode into enabled and visible controls,
// so it must be called after either changes. The grid needs at least one pending request, the
// Revoke button only a patient and the multi-revoke setting.
void RequestStatusTab::ApplyPendingState()
{
    mshflexProcessed[1]->setEnabled(!m_viewOnly && m_pending == PendingState::Some);
    cmdRevoke->setVisible(!m_viewOnly && MultiRevoke() && !m_idNum.isEmpty());
}

void RequestStatusTab::Get_CanPenProc()
{
    if (m_idNum.isEmpty()) {
        Clear();
        return;
    }
    const bool multi = MultiRevoke();
    // Stays false until the last list is in, so a failure halfway is reported by Load.
    m_loadOk = false;
    cmdView0->setEnabled(true);
    cmdViewSOP->setVisible(foundation::G().HospitalShowSOP);
    const bool sopAvailable = ui::IsWindowRegistered(QStringLiteral("frmSOP"));
    cmdViewSOP->setEnabled(sopAvailable);
    cmdViewSOP->setToolTip(sopAvailable ? QString() : QString::fromLatin1(shell::NotAvailableText));
    // All three request grids are emptied before the first query, so a failure cannot leave an
    // earlier patient's rows on the screen.
    FormatRequestGrid(*mshflexProcessed[0], false, multi);
    FormatRequestGrid(*mshflexProcessed[1], true, multi);
    FormatRequestGrid(*mshflexProcessed[2], false, multi);
    m_pending = PendingState::Unknown;
    ApplyPendingState();
    try {
        // Pending requests are read first: if a later list fails, m_pending is already settled and
        // RefuseWhilePending can still give a definite answer.
        if (!LoadPending())
            return;
        LoadProcessedList(0, components::NurseRequestLists::Processed);
        LoadProcessedList(2, components::NurseRequestLists::WithResults);
        LoadAssessments();
        m_loadOk = true;
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Reads the pending list alone and leaves the other lists and m_loadOk as they were. After a
// failure the grid stays formatted and disabled, with the state Unknown.
void RequestStatusTab::Reload_PendingRequests()
{
    if (m_idNum.isEmpty()) {
        Clear();
        return;
    }
    FormatRequestGrid(*mshflexProcessed[1], true, MultiRevoke());
    m_pending = PendingState::Unknown;
    ApplyPendingState();
    try {
        LoadPending();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

bool RequestStatusTab::RefuseWhilePending(const QString& pendingMessage, int style, const QString& title)
{
    // Reads the lists again first, so the decision rests on what the database holds now and not on
    // what was last shown.
    Get_CanPenProc();
    switch (m_pending) {
    case PendingState::None:
        return false;
    case PendingState::Some:
        ui::MsgBox(pendingMessage, style, title);
        return true;
    case PendingState::Unknown:
        break;
    }
    // A list that could not be read counts as a refusal, since requests may be waiting that nobody
    // has seen.
    ui::MsgBox(PendingUnknownText, ui::vbExclamation | ui::vbOKOnly, QStringLiteral("Notification"));
    return true;
}

// A failure leaves as an exception, before m_pending is set, so the state stays Unknown.
bool RequestStatusTab::LoadPending()
{
    ui::FlexGrid& grid = *mshflexProcessed[1];
    const db::Recordset rs = NurseRequests().GetRequests(foundation::Db(), m_idNum,
                                                         components::NurseRequestLists::Pending);
    if (!rs.IsEmpty())
        foundation::BindRecordset(grid, rs);
    // Known from here on: what the list holds, not what its first cell shows.
    m_pending = rs.IsEmpty() ? PendingState::None : PendingState::Some;
    // Follows the bind so that the check column is prepared on the rows just loaded.
    if (MultiRevoke())
        InitPendingCheckColumn(grid);
    ApplyPendingState();
    return true;
}

// The caller must have formatted the grid, because the records are written straight into row 1 and
// below.
bool RequestStatusTab::LoadProcessedList(int index, const QString& status)
{
    ui::FlexGrid& grid = *mshflexProcessed[static_cast<size_t>(index)];
    db::Recordset rs = NurseRequests().GetRequests(foundation::Db(), m_idNum, status);
    if (rs.IsEmpty()) {
        FormatEmptyRequestGrid(grid);
        return true;
    }
    // In the order of grid columns 1 to 11, which is why the loop reads fields[c - 1]: column 3
    // shows "DEPT".
    static const char* const fields[] = {"ITEM DESCRIPTION", "QTY", "DEPT", "Request Date/Time", "Code",
                                         "REQUESTED BY", "PROCESS DATE/TIME", "PROCESSED BY", "RESULT DATE/TIME",
                                         "RESULT BY", "Remarks"};
    grid.SetRedraw(false);
    const int count = rs.RecordCount();
    int row = 1;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), ++row) {
        // The first record uses the blank row that is already there; each further one adds its
        // own.
        if (row > 1)
            grid.AddItem(QString());
        for (int c = 1; c <= 11; ++c)
            grid.SetTextMatrix(row, c, rs.Text(QString::fromLatin1(fields[c - 1])));
        // Percentage of rows done: row 3 of 4 gives 75. The count cannot be zero here, as an empty
        // list has returned above.
        emit Progress(static_cast<int>(static_cast<float>(row) / static_cast<float>(count) * 100.0f));
    }
    grid.SetRedraw(true);
    grid.setEnabled(true);
    return true;
}

bool RequestStatusTab::LoadAssessments()
{
    mshflexList->Clear();
    mshflexList->SetRows(2);
    mshflexList->SetCols(12);
    // Twips for each column; a width of 0 hides it. Column 5 is hidden as well when amounts are
    // not to be shown.
    static const int widths[] = {1, 0, 0, 1000, 0, 3000, 0, 0, 2500, 1000, 0, 1000};
    for (int c = 0; c < 12; ++c)
        mshflexList->SetColWidth(c, widths[c]);
    if (!foundation::G().HospitalShowAmount)
        mshflexList->SetColWidth(5, 0);
    mshflexList->setEnabled(true);
    const db::Recordset rs = foundation::Db().callProc(QStringLiteral("STATION..sp_Nurse_Clinical_AssessmentStatus"),
                                                       {m_idNum, QStringLiteral("ER")});
    // Column 0 is not a data column, so 12 columns hold 11 fields; a result of 13 fields widens
    // the grid to 14.
    if (mshflexList->Cols() < rs.FieldCount() + 1)
        mshflexList->SetCols(rs.FieldCount() + 1);
    // Titles are written even when there are no records, so an empty list still shows its header.
    for (int f = 0; f < rs.FieldCount(); ++f)
        mshflexList->SetTextMatrix(0, f + 1, rs.FieldName(f));
    if (!rs.IsEmpty()) {
        foundation::BindRecordset(*mshflexList, rs);
        if (mshflexList->Rows() > 1)
            mshflexList->SetRow(1);
    }
    return true;
}

void RequestStatusTab::Place(const RequestStatusLayout& l)
{
    Put(imgRequest[1], l.processedCaption);
    Put(mshflexProcessed[0], l.processed);
    Put(imgRequest[3], l.resultsCaption);
    Put(mshflexProcessed[2], l.results);
    Put(fraList, l.assessmentFrame);
    Put(mshflexList, l.assessmentList);
    Put(imgRequest[2], l.pendingCaption);
    Put(mshflexProcessed[1], l.pending);
    Put(cmdRevoke, l.revoke);
    Put(imgRequest[0], l.reportsCaption);
    Put(mshflexReports, l.reports);
    Put(cmdViewSOP, l.viewSOP);
    Put(cmdView0, l.refresh);
}

void RequestStatusTab::ArrangeRequestStatusTab(int stripWidth, int stripHeight)
{
    // Remembered because closing an enlarged panel arranges the tab again without being given a
    // size.
    m_stripWidth = stripWidth;
    m_stripHeight = stripHeight;
    // The qualifier is needed: inside the class the bare name would find this method and not the
    // free function that computes the boxes.
    chart::ArrangeRequestStatusTab(m_layout, stripWidth, stripHeight);
    Place(m_layout);
}

void RequestStatusTab::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Where the chart arranges the tab to its strip, it does so itself; a panel shown large keeps
    // its place until it is shown small again.
    if (foundation::Parameters().NurseFinalFormResize() || m_panelExpanded)
        return;
    // The widget measures in pixels and the layout in twips, hence the conversion.
    m_layout = RequestStatusLayoutOnPage(width() * ui::TwipsPerPixel, height() * ui::TwipsPerPixel);
    Place(m_layout);
}

// Brings the hidden panels back and clears the flag, but moves nothing; the boxes change when the
// layout is next computed.
void RequestStatusTab::ResetPanels()
{
    if (m_panelExpanded)
        ShowRequestPanels(true);
    m_panelExpanded = false;
}

// The buttons are not included, so they stay usable beside an enlarged panel.
void RequestStatusTab::ShowRequestPanels(bool visible)
{
    for (QLabel* caption : imgRequest)
        caption->setVisible(visible);
    for (ui::FlexGrid* grid : mshflexProcessed)
        grid->setVisible(visible);
    fraList->setVisible(visible);
    mshflexReports->setVisible(visible);
}

// The first click on a caption enlarges its grid over the other panels and the next one restores
// them. m_panelExpanded is shared with fraList_DblClick, so one panel at a time is large.
void RequestStatusTab::imgRequest_Click(int index)
{
    if (index < 1 || index > 3)
        return;
    RequestStatusLayout& l = m_layout;
    Box* const grids[] = {&l.processed, &l.pending, &l.results};
    // A reference into m_layout: changing it changes the layout that Place applies at the end.
    Box& grid = *grids[index - 1];
    if (!m_panelExpanded) {
        ShowRequestPanels(false);
        imgRequest[static_cast<size_t>(index)]->setVisible(true);
        mshflexProcessed[static_cast<size_t>(index - 1)]->setVisible(true);
        m_savedPanel = grid;
        // The lower edge of the assessment frame is the lower limit for each enlarged grid.
        const int bottom = l.assessmentFrame.top + l.assessmentFrame.height;
        if (index == 1) {
            // Reaches the right edge of the pending grid: with the left at 100 and pending at
            // 6000, 5000 wide, the width becomes 10900.
            grid.width = l.pending.left + l.pending.width - grid.left;
            grid.height = bottom - grid.top;
        } else if (index == 2) {
            // Pending grows to the left, so the left edge is moved first and the width is then
            // taken from the saved right edge.
            grid.left = l.processed.left;
            grid.width = m_savedPanel.left + m_savedPanel.width - grid.left;
            grid.height = bottom - grid.top;
            m_savedPendingCaptionLeft = l.pendingCaption.left;
            l.pendingCaption.left = l.processedCaption.left;
        } else {
            // The top must move up before the height is worked out from it.
            grid.top = l.processed.top;
            grid.width = l.pending.left + l.pending.width - grid.left;
            grid.height = bottom - grid.top;
            m_savedResultsCaptionTop = l.resultsCaption.top;
            l.resultsCaption.top = l.processedCaption.top;
        }
        m_panelExpanded = true;
    } else {
        ShowRequestPanels(true);
        // With the resize setting on, the strip may have changed while the panel was large, so the
        // boxes are computed anew. A strip size of 0 means none was given yet, and the tab's own
        // size serves instead.
        if (foundation::Parameters().NurseFinalFormResize())
            chart::ArrangeRequestStatusTab(l, m_stripWidth ? m_stripWidth : width() * ui::TwipsPerPixel,
                                           m_stripHeight ? m_stripHeight : height() * ui::TwipsPerPixel);
        else
            grid = m_savedPanel;
        if (index == 2)
            l.pendingCaption.left = m_savedPendingCaptionLeft;
        else if (index == 3)
            l.resultsCaption.top = m_savedResultsCaptionTop;
        m_panelExpanded = false;
    }
    Place(l);
}

// Enlarges the assessment frame, or puts it back by computing the whole layout from the strip, so
// no box is saved here.
void RequestStatusTab::fraList_DblClick()
{
    RequestStatusLayout& l = m_layout;
    const int stripWidth = m_stripWidth ? m_stripWidth : width() * ui::TwipsPerPixel;
    const int stripHeight = m_stripHeight ? m_stripHeight : height() * ui::TwipsPerPixel;
    if (!m_panelExpanded) {
        ShowRequestPanels(false);
        fraList->setVisible(true);
        l.assessmentFrame.top = l.processedCaption.top;
        // The limit of 0 keeps a small strip from giving a negative size: a height of 1000 less
        // 1250 becomes 0.
        l.assessmentFrame.width = std::max(0, stripWidth - 750);
        l.assessmentFrame.height = std::max(0, stripHeight - 1250);
        l.assessmentList.width = std::max(0, l.assessmentFrame.width - 100);
        l.assessmentList.height = std::max(0, l.assessmentFrame.height - 500);
        m_panelExpanded = true;
    } else {
        ShowRequestPanels(true);
        chart::ArrangeRequestStatusTab(l, stripWidth, stripHeight);
        m_panelExpanded = false;
    }
    Place(l);
}

// Exceptions are caught and shown here because they must not pass through Qt's event loop.
// Returning true ends the handling of the event; other events go on to the base class.
bool RequestStatusTab::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < 4; ++i) {
            if (watched == imgRequest[static_cast<size_t>(i)]) {
                try {
                    imgRequest_Click(i);
                } catch (const std::exception& e) {
                    foundation::ShowErrorBox(e);
                }
                return true;
            }
        }
    }
    if (event->type() == QEvent::MouseButtonDblClick && watched == fraList) {
        try {
            fraList_DblClick();
        } catch (const std::exception& e) {
            foundation::ShowErrorBox(e);
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void RequestStatusTab::mshflexProcessed_Click(int index)
{
    if (index == 1 && MultiRevoke() && !m_viewOnly)
        TogglePendingCheck(*mshflexProcessed[1]);
}

void RequestStatusTab::mshflexProcessed_DblClick(int index)
{
    // While rows are ticked by clicking, a double-click would get in the way of the ticks, so it
    // does nothing on any of the three grids.
    if (MultiRevoke())
        return;
    // A double-click on the processed or results grid is a refresh.
    if (index != 1) {
        Get_CanPenProc();
        return;
    }
    if (m_viewOnly || m_pending != PendingState::Some)
        return;
    ui::FlexGrid& pending = *mshflexProcessed[1];
    const int row = ui::TakenRow(pending);
    // The outcome decides on the reload; row is tested first, so with no row taken nothing is
    // asked.
    if (row >= 1 && ReloadAfterCancel(CancelPendingRequest(window(), pending, row)))
        Get_CanPenProc();
}

void RequestStatusTab::cmdRevoke_Click()
{
    // Tested here as well as in ApplyPendingState, so the command does not depend on the button
    // being hidden.
    if (m_viewOnly || m_idNum.isEmpty())
        return;
    if (ReloadAfterRevoke(RevokeTickedRequests(window(), *mshflexProcessed[1])))
        Get_CanPenProc();
}

void RequestStatusTab::cmdView_Click()
{
    Get_CanPenProc();
}

void RequestStatusTab::cmdViewSOP_Click()
{
    QWidget* sop = ui::CreateWindow(QStringLiteral("frmSOP"), window());
    if (!sop)
        return;
    if (auto* dialog = qobject_cast<QDialog*>(sop)) {
        ui::ShowModal(dialog);
        // A modal dialog has closed by now and is deleted here; any other window stays open after
        // this method returns and deletes itself when closed.
        delete dialog;
    } else {
        sop->setAttribute(Qt::WA_DeleteOnClose);
        sop->show();
    }
}

} // namespace chart
