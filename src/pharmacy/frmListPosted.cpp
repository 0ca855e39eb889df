/*
 * Lists everything posted to one visit, totals it, and reprints the credit memo of a returned
 * line. The caller gives the mode and the visit number first, then calls Form_Load, which lays out
 * the empty list and lets LoadVisit fill the patient labels, the grid and the totals. Moving to a
 * row decides whether the print button is enabled, and the button runs GetChargeRecords, which
 * stages the memo's lines for the signed-in employee and opens the slip. LoadVisit sets m_visit,
 * and the listing, the staging and the reprint all work on that number. The patient and drug
 * components are shared by the whole program, so they are loaded again right before their values
 * are used.
 */
#include "pharmacy/frmListPosted.h"

#include "pharmacy/ReturnPosting.h"

#include "components/SiblingComponents.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "foundation/ChargeSlipHelpers.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "shell/ShellGlobals.h"
#include "shell/reports/ReportLoader.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/ListOffer.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"
#include "ui/Twips.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <cmath>

namespace pharmacy {

using foundation::G;

namespace {

constexpr int kPostedGridWidth = 11000; // twips

// The list's current cell shows its own colour over the row selection, marked by a dotted frame
// rather than the style's tinted one, which would hide that colour; every other cell is painted by
// the grid's delegate as before.
class CurrentCellOverSelection : public QStyledItemDelegate
{
public:
    // The view is the parent, so this delegate is deleted with it. The wrapped painter is only
    // borrowed: setItemDelegate does not delete the delegate it replaces, and this class must not
    // do so either.
    CurrentCellOverSelection(QAbstractItemView* view, QAbstractItemDelegate* painter)
        : QStyledItemDelegate(view)
        , m_view(view)
        , m_painter(painter)
    {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // A current cell without a background colour of its own has nothing to uncover, so it
        // takes the ordinary path and keeps the selection colour.
        if (index != m_view->currentIndex() || !index.data(Qt::BackgroundRole).isValid()) {
            m_painter->paint(painter, option, index);
            return;
        }
        // The option is const, so a copy is changed. Without State_Selected the wrapped painter
        // uses the cell's own colours, and without State_HasFocus the style draws no frame of its
        // own under the dotted one.
        QStyleOptionViewItem own(option);
        own.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        m_painter->paint(painter, own, index);
        if (option.state & QStyle::State_HasFocus) {
            // The view uses one painter for many cells, so the pen and brush are put back;
            // otherwise the dotted pen would carry over into the cells painted next.
            painter->save();
            painter->setPen(QPen(option.palette.color(QPalette::Text), 1, Qt::DotLine));
            painter->setBrush(Qt::NoBrush);
            // With a pen one pixel wide drawRect reaches one pixel past the given width and
            // height, so a 100 by 20 cell is outlined with a 99 by 19 rectangle to stay inside it.
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
            painter->restore();
        }
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return m_painter->sizeHint(option, index);
    }

private:
    QAbstractItemView* m_view;
    QAbstractItemDelegate* m_painter;
};

// A shared component as its concrete type. dynamic_cast gives null both for an unset pointer and
// for a component of another type, and either case raises here instead of handing out a null
// reference.
template <typename T>
T& PostedSibling(const std::unique_ptr<components::SiblingComponent>& ref)
{
    auto* c = dynamic_cast<T*>(ref.get());
    if (!c)
        throw db::DbError(QStringLiteral("Object variable or With block variable not set"));
    return *c;
}

} // namespace

frmListPosted::frmListPosted(QWidget* parent)
    : QDialog(parent)
    , Frame1(ui::named<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("&List of Posted Medicines")))
    , flexMSHList(ui::named<ui::FlexGrid>(this, QStringLiteral("flexMSHList")))
    , lblTotalPosted(ui::named<QLabel>(this, QStringLiteral("lblTotalPosted")))
    , lblTotalReturn(ui::named<QLabel>(this, QStringLiteral("lblTotalReturn")))
    , lblAdjusted(ui::named<QLabel>(this, QStringLiteral("lblAdjusted")))
    , lblTotal(ui::named<QLabel>(this, QStringLiteral("lblTotal")))
    , cmdPrint(ui::named<QPushButton>(this, QStringLiteral("cmdPrint"), QStringLiteral("&Reprint CM")))
    , cmdClose(ui::named<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close")))
{
    setObjectName(QStringLiteral("frmListPosted"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
    auto* info = ui::named<QGroupBox>(this, QStringLiteral("fraPatInfo"), QStringLiteral("Patient Information"));
    auto* header = new QGridLayout(info);
    const char* captions[] = {"Hospital No.", "Name", "Doctor", "Station", "Room No.", "Age", "Sex", "&Admission No."};
    for (int i = 0; i < 8; ++i) {
        QLabel* value = ui::named<QLabel>(info, QStringLiteral("lblPatInfo_%1").arg(i));
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        lblPatInfo[static_cast<size_t>(i)] = value;
        auto* caption = new QLabel(QString::fromLatin1(captions[i]), info);
        // An access key in a caption goes to the list, the first control after it.
        caption->setBuddy(flexMSHList);
        // Eight fields in two blocks of four rows, caption and value side by side: field 5 goes to
        // row 1, caption in column 2 and value in column 3.
        header->addWidget(caption, i % 4, (i / 4) * 2);
        header->addWidget(value, i % 4, (i / 4) * 2 + 1);
    }
    header->setColumnStretch(1, 1);
    header->setColumnStretch(3, 1);
    auto* list = new QVBoxLayout(Frame1);
    flexMSHList->setParent(Frame1);
    flexMSHList->setMinimumSize(kPostedGridWidth / ui::TwipsPerPixel, 250);
    list->addWidget(flexMSHList);
    auto* totals = new QGridLayout;
    const std::pair<const char*, QLabel*> sums[] = {
        {"Total Posted:", lblTotalPosted}, {"Total Returned:", lblTotalReturn}, {"Total Adjusted:", lblAdjusted}, {"Total:", lblTotal}};
    int col = 0;
    for (const auto& [caption, label] : sums) {
        totals->addWidget(new QLabel(QString::fromLatin1(caption), this), 0, col++);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totals->addWidget(label, 0, col++);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addLayout(totals, 1);
    for (QPushButton* b : {cmdPrint, cmdClose}) {
        buttons->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(info);
    layout->addWidget(Frame1, 1);
    layout->addLayout(buttons);
    cmdPrint->setEnabled(false);
    flexMSHList->SetFixedCols(0);
    flexMSHList->SetSelectionMode(ui::FlexGrid::flexSelectionByRow);
    // The argument is evaluated before the call, so itemDelegate() still returns the grid's own
    // delegate and the new one wraps that.
    flexMSHList->setItemDelegate(new CurrentCellOverSelection(flexMSHList, flexMSHList->itemDelegate()));
    // Without tracking Qt reports mouse moves only while a button is held, and the tool tip below
    // depends on moves without one.
    flexMSHList->setMouseTracking(true);
    // Entering a cell by keyboard must update the print button as a click does, so the click
    // handler is called from here too.
    connect(flexMSHList, &ui::FlexGrid::EnterCell, this, [this] {
        PaintCurrentCell(QPalette::ToolTipBase);
        flexMSHList_Click();
    });
    connect(flexMSHList, &ui::FlexGrid::LeaveCell, this, [this] { PaintCurrentCell(QPalette::Base); });
    flexMSHList->installEventFilter(this);
    connect(flexMSHList, &ui::FlexGrid::Click, this, [this] { flexMSHList_Click(); });
    connect(flexMSHList, &ui::FlexGrid::MouseMove, this, [this] {
        const int r = flexMSHList->MouseRow();
        // Column 13 has no width in the list; its text is shown as the tool tip of the row under
        // the mouse. Row 0 is the heading and has none.
        if (r >= 1 && r < flexMSHList->Rows() && flexMSHList->Cols() > 13)
            flexMSHList->setToolTip(flexMSHList->TextMatrix(r, 13));
    });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    // Runs here in the medicine mode, the default; Form_Load repeats it once the caller has chosen
    // the mode.
    SetUpList();
}

// Focus can come back to the list without a change of cell, so the highlight is painted here as
// well. The event is only observed and goes on to the base class.
bool frmListPosted::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == flexMSHList && event->type() == QEvent::FocusIn)
        PaintCurrentCell(QPalette::ToolTipBase);
    return QDialog::eventFilter(watched, event);
}

void frmListPosted::PaintCurrentCell(QPalette::ColorRole role)
{
    ui::FlexGrid& g = *flexMSHList;
    const int r = g.CurrentRow();
    const int c = g.Col();
    // The grid can have no current cell, or one that lies outside it after the rows or columns
    // were reduced; then there is nothing to paint.
    if (g.Rows() == 0 || r < 0 || c < 0 || r >= g.Rows() || c >= g.Cols())
        return;
    g.SetCellBackColor(r, c, g.palette().color(role));
    g.SetCellForeColor(r, c, g.palette().color(QPalette::Text));
}

// Brings the list back to its empty state: the headings for the mode and one blank row. It runs
// again on each load, so what an earlier visit left in the grid is gone before new rows arrive.
void frmListPosted::SetUpList()
{
    const QString caption = m_isCSRMode ? QStringLiteral("List of Posted Supplies") : QStringLiteral("List of Posted Medicines");
    setWindowTitle(caption);
    Frame1->setTitle(caption);
    ui::FlexGrid& g = *flexMSHList;
    g.Clear();
    g.SetFixedCols(0);
    // Fourteen columns although only eight get a heading here; LoadVisit writes the query's field
    // names over the whole heading row. The width table below has exactly one entry for each of
    // the fourteen.
    g.SetCols(14);
    g.SetRows(2);
    const QStringList headers{QStringLiteral("Trans. Date"),
                              QStringLiteral("Ref. #"),
                              QStringLiteral("Issued by"),
                              m_isCSRMode ? QStringLiteral("Supply Name") : QStringLiteral("Drug Name"),
                              m_isCSRMode ? QStringLiteral("Item Code") : QStringLiteral("Drug Code"),
                              QStringLiteral("Transaction"),
                              QStringLiteral("Quantity"),
                              QStringLiteral("Encoder")};
    for (int c = 0; c < headers.size(); ++c) {
        g.SetTextMatrix(0, c, headers.at(c));
        g.SetColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    }
    // 11000 / 11 gives a unit of 1000 twips, so column 0 is 1200 wide, column 1 is 1100 and column
    // 2 is 2900. The last two get 0 and are hidden.
    const int w = static_cast<int>(text::RoundHalfEven(kPostedGridWidth / 11.0));
    const int widths[] = {w + 200, w + 100, 3 * w - 100, 3 * w - 100, w, w + 100, w, w, w, 3 * w - 100, 3 * w - 100, w, 0, 0};
    for (int c = 0; c < 14; ++c)
        g.SetColWidth(c, widths[c]);
}

// A blank visit number leaves the empty list. Errors from the load end here in a message box.
void frmListPosted::Form_Load()
{
    try {
        SetUpList();
        if (!text::TrimBlanks(m_idNum).isEmpty())
            LoadVisit();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Loads the patient first, then the postings. A visit that is not found returns before anything in
// the window is cleared.
void frmListPosted::LoadVisit()
{
    components::Patient& patient = PostedSibling<components::Patient>(shell::Siblings().PatientRecord);
    if (!patient.LoadInfo(text::TrimBlanks(m_idNum))) {
        ui::MsgBox(QStringLiteral("Patient number not found."), ui::vbInformation, QStringLiteral("Notification"));
        return;
    }
    for (QLabel* l : lblPatInfo)
        l->clear();
    SetUpList();
    const QString values[] = {patient.HospitalNumber,
                              patient.PatientName,
                              patient.Doctor,
                              patient.StationID + QStringLiteral(" - ") + patient.Station,
                              patient.RoomNumber + QStringLiteral(" - ") + patient.Room,
                              patient.Age,
                              patient.Sex.left(1),
                              patient.AdmissionNumber};
    for (int i = 0; i < 8; ++i)
        lblPatInfo[static_cast<size_t>(i)]->setText(u' ' + values[i]);
    // The number comes from the loaded patient record, not from the text the caller gave, and is
    // the key for the listing and for a later reprint.
    m_visit = patient.AdmissionNumber;
    auto& drug = PostedSibling<components::clsDrug>(shell::Siblings().DrugLookup);
    const db::Recordset rs = m_isCSRMode ? drug.ListPostedCSR(m_visit, 2) : drug.ListPostedDrugs(m_visit, 2);
    ui::FlexGrid& g = *flexMSHList;
    if (rs.IsEmpty()) {
        SetUpList();
        return;
    }
    g.SetRedraw(false);
    // At least fourteen columns stay even when the query returns fewer, because the hidden columns
    // and the tool tip count on them. One row is added for the heading: 5 records need 6 rows.
    g.SetCols(std::max(14, rs.FieldCount()));
    g.SetRows(rs.RecordCount() + 1);
    // The field names replace the headings SetUpList wrote.
    for (int c = 0; c < rs.FieldCount(); ++c)
        g.SetTextMatrix(0, c, rs.FieldName(c));
    int row = 1;
    for (const QVariantList& r : rs.Rows()) {
        for (int c = 0; c < r.size(); ++c)
            g.SetTextMatrix(row, c, r.at(c).toString());
        ++row;
    }
    // A fifteenth column exists only when the query returns more than fourteen fields. Its width
    // is 3 * (1000 + 200) = 3600 twips.
    if (g.Cols() > 14) {
        const int w = static_cast<int>(text::RoundHalfEven(kPostedGridWidth / 11.0));
        g.SetColWidth(14, 3 * (w + 200));
    }
    ComputeTotals();
    g.SetRedraw(true);
    // Row 1 is there because an empty result has already returned above.
    g.setCurrentCell(1, 0);
}

// Adds up the amounts in column 7 by the kind in column 5, reading the text in the grid, so it
// must run after the rows are filled. Case and outer blanks of the kind are ignored, and a kind
// that is neither issued nor adjusted counts as returned.
void frmListPosted::ComputeTotals()
{
    m_posted = m_returned = m_adjusted = 0;
    const ui::FlexGrid& g = *flexMSHList;
    for (int r = 1; r < g.Rows(); ++r) {
        const QString kind = text::TrimBlanks(g.TextMatrix(r, 5)).toUpper();
        // A copy, because remove() changes the string. The thousands commas go first: "1,250.50"
        // is converted as "1250.50".
        QString amountText = g.TextMatrix(r, 7);
        const double amount = text::Val(amountText.remove(u','));
        if (kind == u"ISSUED")
            m_posted += amount;
        else if (kind == u"ADJUSTED")
            m_adjusted += amount;
        else
            m_returned += amount;
    }
    const QString pattern = QStringLiteral("###,###,##0.00");
    lblTotalPosted->setText(FormatNumber(m_posted, pattern));
    lblTotalReturn->setText(FormatNumber(m_returned, pattern));
    lblAdjusted->setText(FormatNumber(m_adjusted, pattern));
    // Returns and adjustments both lower the total: 1000 issued, 200 returned and 50 adjusted show
    // "750.00".
    lblTotal->setText(FormatNumber(m_posted - m_adjusted - m_returned, pattern));
}

void frmListPosted::flexMSHList_Click()
{
    const ui::FlexGrid& g = *flexMSHList;
    const int r = ui::ChosenRow(g);
    // Only a returned line has a credit memo to print. The comparison here is exact in case,
    // unlike the one in ComputeTotals.
    cmdPrint->setEnabled(r >= 1 && r < g.Rows() && text::TrimBlanks(g.TextMatrix(r, 5)) == u"Returned");
}

void frmListPosted::cmdPrint_Click()
{
    try {
        // Disabled while the reprint runs, so a second click cannot start another one over the
        // same staged lines.
        cmdPrint->setEnabled(false);
        const ui::FlexGrid& g = *flexMSHList;
        const int r = ui::TakenRow(g);
        // The row is tested again because the button is enabled at the end of this method without
        // a look at the row.
        if (r >= 1 && text::TrimBlanks(g.TextMatrix(r, 5)) == u"Returned")
            GetChargeRecords(m_visit, text::TrimBlanks(g.TextMatrix(r, 1)), 1);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
    cmdPrint->setEnabled(true);
}

// Reads the memo's lines, replaces the employee's staged copy of them, and opens the slip with the
// header values. Any mode other than 1 does nothing.
void frmListPosted::GetChargeRecords(const QString& visit, const QString& reference, int mode)
{
    if (mode != 1)
        return;
    db::Connection& conn = foundation::Db();
    const db::Recordset remarksRs = conn.open(
        QStringLiteral("Select COALESCE(Remarks,'') As Remarks From BILLING..tbBillAdjustInfo Where Refnum = ?"),
        {text::TrimBlanks(reference)});
    const QString remarks = remarksRs.IsEmpty() ? QString() : remarksRs.Text(QStringLiteral("Remarks"));
    try {
        const db::Recordset lines = conn.callProc(QStringLiteral("Inventory.dbo.Pharma_GetCMPrint"),
                                                  {text::TrimBlanks(visit), text::TrimBlanks(reference)});
        // A memo without lines ends here, before the staged lines are erased and before a report
        // is opened.
        if (lines.IsEmpty())
            return;
        const QString dispenser = lines.Text(QStringLiteral("DispenserName"));
        const QString encoder = lines.Text(QStringLiteral("Encoder"));
        const QString employee = foundation::EmployeeCode();
        // Lines staged by an earlier print of the same memo are removed first; without this a
        // second reprint would show each line twice. The employee, visit and memo number must
        // match those given to AppendPharmaCM below.
        foundation::ErasePharmaCM(employee, m_visit, text::TrimBlanks(reference));
        auto& drug = PostedSibling<components::clsDrug>(shell::Siblings().DrugLookup);
        const QString location = ReturnLocation(m_isCSRMode);
        for (int i = 0; i < lines.RecordCount(); ++i) {
            const QVariantList& row = lines.Rows().at(i);
            const int item = lines.FieldIndex(QStringLiteral("ItemID"));
            // The search loads the item into the shared component, and SlipDescription reads it
            // from there, so the two must stay together. An item not found at the location has no
            // description to print and is skipped.
            if (!drug.SearchDrug(row.value(item).toString(), location))
                continue;
            // The quantity is staged without its sign, so -3 is printed as 3; the amount is passed
            // as it was read.
            foundation::AppendPharmaCM(employee,
                                       text::TrimBlanks(reference),
                                       SlipDescription(drug),
                                       std::fabs(row.value(lines.FieldIndex(QStringLiteral("Quantity"))).toDouble()),
                                       row.value(lines.FieldIndex(QStringLiteral("Amount"))).toDouble(),
                                       row.value(lines.FieldIndex(QStringLiteral("RefNum"))).toString(),
                                       0,
                                       m_visit);
        }
        auto& patient = PostedSibling<components::Patient>(shell::Siblings().PatientRecord);
        // Loaded again because the shared component may have moved to another patient since the
        // list was filled.
        if (!patient.LoadInfo(visit))
            return;
        // The report gets these by position, so the order must match its parameters.
        const QVariantList values{text::TrimBlanks(patient.PatientName),
                                  text::TrimBlanks(patient.AdmissionNumber),
                                  text::TrimBlanks(patient.RoomNumber),
                                  text::TrimBlanks(patient.HospitalNumber),
                                  text::TrimBlanks(dispenser),
                                  text::TrimBlanks(encoder),
                                  text::TrimBlanks(employee),
                                  text::TrimBlanks(reference),
                                  G().HospitalCompanyName,
                                  G().HospitalAddress,
                                  remarks};
        shell::LoadReport(foundation::ProgramFolder() + QStringLiteral("/Reports/CMSlip.rpt"), values);
        shell::ShowReport(false, QStringLiteral("Reprint Credit Memo Slip"), false, true, 125);
    } catch (const std::exception& e) {
        // The method's name is added to the message, which cmdPrint_Click then shows.
        throw db::DbError(QString::fromUtf8(e.what()) + QStringLiteral(" (frmListPosted.GetChargeRecords)"));
    }
}

} // namespace pharmacy
