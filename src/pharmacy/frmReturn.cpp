/*
 * Runs the window where issued items are picked onto a grid and posted as a return under a credit
 * memo number. Form_Load rebuilds the window from the properties: it lays out the grids, fills the
 * patient header, takes the current memo number and opens the first cell for entry. While the user
 * types, the shared EntryGrid moves one floating editor over the grid, and each cell change
 * recomputes which buttons are enabled. Post signs the user in, copies the complete lines into a
 * hidden second grid, hands them to PostCreditMemo, prints the slip when returns are direct, and
 * then runs Form_Load again. Two flags carry state between calls: m_linesPosted stops the same
 * lines from being posted twice, and m_closing stops the closing questions from being repeated.
 */
#include "pharmacy/frmReturn.h"

#include "pharmacy/frmListPosted.h"
#include "pharmacy/frmPendingReturnedItems.h"

#include "components/SiblingComponents.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "foundation/CurrentPatient.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/PatientChecks.h"
#include "foundation/SchemaProbes.h"
#include "foundation/clsParameters.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "shell/ShellGlobals.h"
#include "shell/reports/ReportLoader.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/KeyFilter.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"
#include "ui/Twips.h"
#include "ui/UpDown.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace pharmacy {

using foundation::G;
using Commit = ui::EntryGrid::Commit;

namespace {

const QString kReturnConfirmation = QStringLiteral("Confirmation");
constexpr int kReturnGridWidth = 10155; // twips

// Fetches a shared component as its concrete type. A dynamic_cast of a null pointer gives null, so
// an empty slot and a component of another type both end in the same DbError, which the command
// handlers show in an error box.
template <typename T>
T& Sibling(const std::unique_ptr<components::SiblingComponent>& ref)
{
    auto* c = dynamic_cast<T*>(ref.get());
    if (!c)
        throw db::DbError(QStringLiteral("Object variable or With block variable not set"));
    return *c;
}

} // namespace

// Builds the controls, then the entry helper, then the connections. The order matters: LayOutGrids
// calls into m_entry, so the helper must exist first, and the signals are connected last so that
// laying out the grid does not run the handlers.
frmReturn::frmReturn(QWidget* parent)
    : QDialog(parent)
    , fraPatInfo(ui::named<QGroupBox>(this, QStringLiteral("fraPatInfo"), QStringLiteral("Patient Information")))
    , Label1_0(ui::named<QLabel>(this, QStringLiteral("Label1_0"), QStringLiteral("&Admission No.")))
    , Frame1(ui::named<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("&List of Requests")))
    , flexMSEntry(ui::named<ui::FlexGrid>(this, QStringLiteral("flexMSEntry")))
    , txtEntry(ui::named<QLineEdit>(this, QStringLiteral("txtEntry")))
    , cmdEntry(ui::named<QToolButton>(this, QStringLiteral("cmdEntry")))
    , UpDown(ui::named<ui::UpDown>(this, QStringLiteral("UpDown")))
    , cmdPrintSave(ui::named<QPushButton>(this, QStringLiteral("cmdPrintSave"), QStringLiteral("&Post")))
    , cmdClearRow(ui::named<QPushButton>(this, QStringLiteral("cmdClearRow"), QStringLiteral("&Delete Row")))
    , cmdClose(ui::named<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close")))
    , cmdPosted(ui::named<QPushButton>(this, QStringLiteral("cmdPosted"), QStringLiteral("List of Posted Medicines")))
    , cmdRevoke(ui::named<QPushButton>(this, QStringLiteral("cmdRevoke"), QStringLiteral("&Pending Requests")))
    , cmdSave(ui::named<QPushButton>(this, QStringLiteral("cmdSave"), QStringLiteral("&Save")))
    , mshflexReturnDrugs(ui::named<ui::FlexGrid>(this, QStringLiteral("mshflexReturnDrugs")))
    , m_entry(nullptr)
{
    setObjectName(QStringLiteral("frmReturn"));
    setWindowTitle(QStringLiteral("Post Returned Medicines"));
    // Columns the entry cursor may not be placed in. Of the 12 columns this leaves 1, 4 and 7:
    // code, returned quantity and remarks.
    m_lockedCols = {2, 3, 5, 6, 8, 9, 10, 11, 0};

    // The patient header: four rows of caption and value.
    auto* header = new QGridLayout(fraPatInfo);
    const auto caption = [this](const QString& text) { return new QLabel(text, fraPatInfo); };
    // The label numbers do not follow the order on screen: 0 is the hospital number, 1 station, 2
    // name, 3 doctor, 4 room, 5 credit memo, 6 total, 7 age, 8 sex and 9 the admission number.
    // Form_Load, Post and the dialogs opened from here all rely on these numbers.
    for (int i = 0; i < 10; ++i) {
        lblPatInfo[static_cast<size_t>(i)] = ui::named<QLabel>(fraPatInfo, QStringLiteral("lblPatInfo_%1").arg(i));
        lblPatInfo[static_cast<size_t>(i)]->setFrameShape(QFrame::Panel);
        lblPatInfo[static_cast<size_t>(i)]->setFrameShadow(QFrame::Sunken);
    }
    Label1_0->setParent(fraPatInfo);
    const auto value = [this](int i) { return lblPatInfo[static_cast<size_t>(i)]; };
    header->addWidget(Label1_0, 0, 0);
    // Its access key goes to the entry list, the first control after it.
    Label1_0->setBuddy(flexMSEntry);
    header->addWidget(value(9), 0, 1);
    header->addWidget(caption(QStringLiteral("Name")), 0, 2);
    header->addWidget(value(2), 0, 3, 1, 3);
    header->addWidget(caption(QStringLiteral("Hospital No.")), 1, 0);
    header->addWidget(value(0), 1, 1);
    header->addWidget(caption(QStringLiteral("Doctor")), 1, 2);
    header->addWidget(value(3), 1, 3, 1, 3);
    header->addWidget(caption(QStringLiteral("Credit Memo")), 2, 0);
    header->addWidget(value(5), 2, 1);
    header->addWidget(caption(QStringLiteral("Room No.")), 2, 2);
    header->addWidget(value(4), 2, 3);
    header->addWidget(caption(QStringLiteral("Age")), 2, 4);
    header->addWidget(value(7), 2, 5);
    header->addWidget(caption(QStringLiteral("Total Charges")), 3, 0);
    header->addWidget(value(6), 3, 1);
    header->addWidget(caption(QStringLiteral("Station")), 3, 2);
    header->addWidget(value(1), 3, 3);
    header->addWidget(caption(QStringLiteral("Sex")), 3, 4);
    header->addWidget(value(8), 3, 5);
    header->setColumnStretch(3, 1);

    // The entry grid with its floating editor, "..." button and up-down control.
    auto* list = new QVBoxLayout(Frame1);
    flexMSEntry->setParent(Frame1);
    list->addWidget(flexMSEntry);
    flexMSEntry->setMinimumSize(kReturnGridWidth / ui::TwipsPerPixel + 4, 3135 / ui::TwipsPerPixel);
    // The floating controls must share the grid's parent so that their positions are in the same
    // coordinates as the grid and they can lie on top of it.
    for (QWidget* w : {static_cast<QWidget*>(txtEntry), static_cast<QWidget*>(cmdEntry), static_cast<QWidget*>(UpDown)})
        w->setParent(Frame1);
    txtEntry->setStyleSheet(QStringLiteral("background-color: #FFFFE1;"));
    QFont bold(QStringLiteral("Arial"));
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    txtEntry->setFont(bold);
    cmdEntry->setText(QStringLiteral("..."));
    cmdEntry->setFixedWidth(20);
    txtEntry->hide();

    // This grid is never laid out for the user; it holds the complete lines that
    // CollectReturnLines gathers for posting.
    mshflexReturnDrugs->hide();
    cmdSave->hide();
    cmdSave->setEnabled(false);
    // Stays hidden until Form_Load finds that returns go out as requests.
    cmdRevoke->hide();

    auto* side = new QVBoxLayout;
    for (QPushButton* b : {cmdPrintSave, cmdClearRow, cmdClose}) {
        b->setMinimumSize(1600 / ui::TwipsPerPixel, 850 / ui::TwipsPerPixel);
        side->addWidget(b);
    }
    side->addStretch(1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(Frame1, 1);
    middle->addLayout(side);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cmdPosted);
    bottom->addWidget(cmdRevoke);
    bottom->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraPatInfo);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);

    m_entry = new ui::EntryGrid(this, flexMSEntry, txtEntry, nullptr, this);
    ConfigureEntry();
    LayOutGrids();

    // The handler catches everything itself, because an exception must not escape from a slot into
    // Qt's event handling.
    connect(flexMSEntry, &ui::FlexGrid::EnterCell, this, [this] {
        try {
            UpdateButtons();
        } catch (const std::exception& e) {
            foundation::ShowErrorBox(e);
        }
    });
    connect(flexMSEntry, &ui::FlexGrid::Scroll, this, [this] { flexMSEntry_Scroll(); });
    connect(cmdEntry, &QToolButton::clicked, this, [this] { cmdEntry_Click(); });
    connect(UpDown, &ui::UpDown::UpClick, this, [this] { UpDownStep(true); });
    connect(UpDown, &ui::UpDown::DownClick, this, [this] { UpDownStep(false); });
    connect(cmdPrintSave, &QPushButton::clicked, this, [this] { cmdPrintSave_Click(); });
    connect(cmdClearRow, &QPushButton::clicked, this, [this] { cmdClearRow_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { CloseCommand(); });
    connect(cmdPosted, &QPushButton::clicked, this, [this] { cmdPosted_Click(); });
    connect(cmdRevoke, &QPushButton::clicked, this, [this] { cmdRevoke_Click(); });
    txtEntry->installEventFilter(this);
    flexMSEntry->installEventFilter(this);
}

frmReturn::~frmReturn() = default;

// Sets the rules by which the shared EntryGrid works for this window: which columns take the
// cursor, which keys they accept, which button stands beside the editor and what happens when a
// cell is committed. It runs once from the constructor; Form_Load does not repeat it.
void frmReturn::ConfigureEntry()
{
    ui::EntryGrid& e = *m_entry;
    e.SetKeyCol(ColCode);
    e.SetLastEntryCol(ColRemarks);
    e.SetMaxLength(ColIssued, 8);
    e.SetMaxLength(ColReturned, 5);
    // The skipped columns that are not hidden (the hidden ones are skipped by their width).
    const int skipped[] = {ColDescription, ColIssued, ColStock, ColAmount, ColUnitAmount, ColChargeSlip};
    for (int slot = 0; slot < 6; ++slot)
        e.SetExemptSlot(slot, skipped[slot]);
    // The same test as IsLockedCol, so a change to m_lockedCols also changes where the cursor may
    // go.
    e.SetPlaceableRule([this](int col, int) { return !IsLockedCol(col); });
    // No line is opened or appended by typing; the grid keeps the fixed number of rows that
    // LayOutGrids gives it.
    e.SetOpenLineRule([](int, int) { return false; });
    e.SetMayAppend([] { return false; });
    e.SetClickEntersCell(true);
    e.SetF3Action([] {});
    e.SetApostropheTyped(true);
    e.SetActiveKeys(ui::EntryGrid::KeyEnter | ui::EntryGrid::KeyUpDown);
    e.SetEditorButtons(cmdEntry, UpDown);
    e.SetEditorButton(ColChargeSlip, ui::EntryGrid::EditorButton::Ellipsis);
    e.SetEditorButton(ColCode, ui::EntryGrid::EditorButton::Ellipsis);
    e.SetEditorButton(ColReturned, ui::EntryGrid::EditorButton::UpDown);
    // Codes come from a pick only; quantities take digits and a point; remarks are upper case.
    e.SetUpperKey([this](int key) {
        switch (flexMSEntry->Col()) {
        case ColCode:
            return 0;
        case ColReturned:
            return key == 8 || key == '.' || (key >= '0' && key <= '9') ? key : 0;
        default:
            if (key >= 'a' && key <= 'z')
                return key - ('a' - 'A');
            return key > 127 && key <= 0xFFFF ? int(QChar(char16_t(key)).toUpper().unicode()) : key;
        }
    });
    e.SetBeforeEnterCell([this] {
        // A pasted quantity keeps to the same characters.
        static const QRegularExpression plain(QStringLiteral("\\d*\\.?\\d*"));
        if (flexMSEntry->Col() == ColReturned) {
            // One editor serves all columns, so the validator is attached when the quantity column
            // is entered and reused while it stays there.
            if (!txtEntry->validator())
                txtEntry->setValidator(new QRegularExpressionValidator(plain, txtEntry));
        } else if (const QValidator* v = txtEntry->validator()) {
            // Remarks must take free text, so the validator comes off in any other column.
            // QLineEdit does not own its validator; it is detached first and then deleted, so the
            // editor never points at a freed object.
            txtEntry->setValidator(nullptr);
            delete v;
        }
        return true;
    });
    e.SetCommit(ColCode, [this](int row, int, const QString&) { return Pick(row); });
    // The last argument, true, marks a quantity committed from the editor, where the cursor is to
    // move on.
    e.SetCommit(ColReturned, [this](int row, int, const QString& text) { return QuantityEntered(row, text, true); });
    e.SetCommit(ColRemarks, [this](int row, int col, const QString& text) {
        m_entry->HideEditor();
        flexMSEntry->SetTextMatrix(row, col, text);
        return Commit::Continue;
    });
}

// Entry point from the chart. Revenue code "PH" gives medicines and any other code gives supplies.
// The window is set to returns (1), not adjustments, before Form_Load reads these values;
// m_inOrOut keeps whatever it had.
void frmReturn::TakeChartHandOver(const chart::ChartHandOver& handOver)
{
    m_isCSRMode = handOver.revenueCode != u"PH";
    m_patientId = handOver.header.idNum;
    m_returnOrAdjustment = 1;
    Form_Load();
}

components::clsDrug& frmReturn::Drug() const
{
    return Sibling<components::clsDrug>(shell::Siblings().DrugLookup);
}

components::clsIssuedMedicines& frmReturn::IssuedMedicines() const
{
    return Sibling<components::clsIssuedMedicines>(shell::Siblings().IssuedMedicines);
}

components::Patient& frmReturn::PatientRecord() const
{
    return Sibling<components::Patient>(shell::Siblings().PatientRecord);
}

// Returns the text as displayed. Form_Load puts a blank in front of each value, so callers that
// need the bare value must trim it, as Post does. The index must be 0 to 9, since it is not
// checked.
QString frmReturn::Label(int index) const
{
    return lblPatInfo[static_cast<size_t>(index)]->text();
}

// Resets both grids to empty with their headings and column widths. It leaves the entry grid
// disabled; Form_Load enables it once a patient has been loaded.
void frmReturn::LayOutGrids()
{
    ui::FlexGrid& g = *flexMSEntry;
    {
        // Clearing and resizing move the current cell, and without the block each move could run
        // UpdateButtons on a half-built grid.
        const QSignalBlocker block(g);
        g.Clear();
        g.SetFixedCols(0);
        g.SetFixedRows(1);
        // The bars separate the columns and "<" aligns each to the left. The string names 8
        // columns, so SetCols comes after it to bring the number up to 12; the extra four have no
        // heading and a width of 0, and carry data for the line out of sight.
        g.SetFormatString(QStringLiteral("<Charge Slip |<Code |<Product Description |<Qty. Issued |<Qty. Returned|"
                                         "<Stock |<Amount |<Remarks/Reason"));
        g.SetCols(ColCount);
        g.SetRows(Lines + 1);
        const int w = kReturnGridWidth;
        // The widths are built from sixteenths of the grid width. 10155 / 16 is 634.69, so u is
        // 635: the description gets 5 * 635 = 3175 twips and the remarks 4 * 635 + 1700 = 4240.
        // Together the columns take 14100 twips, more than the grid shows at once, so it scrolls
        // sideways.
        const int u = static_cast<int>(text::RoundHalfEven(w / 16.0));
        const int widths[ColCount] = {2 * u - 150, static_cast<int>(text::RoundHalfEven(w / 16.0 + 400)), 5 * u,
                                      2 * u - 150, 2 * u + 100, 2 * u - 500, 2 * u, 4 * u + 1700, 0, 0, 0, 0};
        for (int c = 0; c < ColCount; ++c)
            g.SetColWidth(c, widths[c]);
    }
    m_entry->HideEditor();
    const int cellHeight = g.CellRect(1, 0).height();
    // The editor is made slightly lower than a cell so that the grid lines stay visible; the lower
    // bound of 1 keeps the height valid when the cell rectangle comes back empty.
    txtEntry->setFixedHeight(std::max(1, cellHeight - 25 / ui::TwipsPerPixel));
    g.setEnabled(false);

    ui::FlexGrid& r = *mshflexReturnDrugs;
    r.Clear();
    r.SetFixedCols(0);
    r.SetFormatString(QStringLiteral("<Charge Slip |<Code |<Product Description |<Qty. Issued |<Qty. Returned|"
                                     "<Stock#|<Amount "));
    r.SetRows(2);
    const int returnWidths[] = {1000, 600, 2000, 1000, 1000, 1000, 1000};
    for (int c = 0; c < 7; ++c)
        r.SetColWidth(c, returnWidths[c]);
}

// Can be called again at any time and starts from an empty grid. With an empty patient id, or one
// that LoadInfo does not find, the grid stays disabled and the header keeps its former text.
// Errors end in a box here and do not reach the caller.
void frmReturn::Form_Load()
{
    try {
        // New lines may be posted from here on; Post sets the flag once a memo has been written.
        m_linesPosted = false;
        const QString kindWord = m_isCSRMode ? QStringLiteral("Supplies") : QStringLiteral("Medicines");
        if (m_returnOrAdjustment == 1)
            setWindowTitle(QStringLiteral("Post Returned ") + kindWord);
        else if (m_returnOrAdjustment == 2)
            setWindowTitle(QStringLiteral("Adjust Posted ") + kindWord);
        // Any value other than 1 or 2, such as the initial 0, leaves the caption as it was.
        if (m_inOrOut == 1)
            Label1_0->setText(QStringLiteral("Admission No."));
        else if (m_inOrOut == 2)
            Label1_0->setText(QStringLiteral("OPD No."));
        cmdPosted->setText(QStringLiteral("List of Posted ") + kindWord);

        LayOutGrids();
        ui::FlexGrid& g = *flexMSEntry;
        if (!m_patientId.isEmpty() && PatientRecord().LoadInfo(m_patientId)) {
            const components::Patient& p = PatientRecord();
            const auto put = [this](int i, const QString& text) { lblPatInfo[static_cast<size_t>(i)]->setText(u' ' + text); };
            put(9, p.AdmissionNumber);
            put(0, p.HospitalNumber);
            put(1, p.StationID + QStringLiteral(" - ") + p.Station);
            put(2, p.PatientName);
            put(3, p.Doctor);
            put(4, p.RoomNumber);
            put(7, p.Age);
            put(8, p.Sex.left(1));
            components::clsDrug& drug = Drug();
            // Mode 1 takes the next number from the credit memos, any other mode from the
            // adjustment slips. The leading blank must match the one Post writes, because
            // SetCreditMemoLabel compares whole texts to see whether the number has changed.
            SetCreditMemoLabel(u' ' + (m_returnOrAdjustment == 1 ? drug.CurrentCreditMemo() : drug.CurrentAdjustmentSlip()));
            g.setEnabled(true);
            {
                const QSignalBlocker block(g);
                for (int line = 1; line <= Lines; ++line) {
                    for (int c = 0; c < ColCount; ++c)
                        g.SetTextMatrix(line, c, QString());
                }
            }
            txtEntry->clear();
            m_entry->Start();
            m_entry->EnterCurrentCell();
        }
        // The grid has just been emptied, so there is nothing to post or delete. UpdateButtons
        // enables the buttons again as the user moves through filled cells.
        cmdPrintSave->setEnabled(false);
        cmdSave->setEnabled(false);
        cmdClearRow->setEnabled(false);
        // With this parameter on, the return is only a request: the button reads "Send", pending
        // requests can be opened, and Post prints no slip.
        if (foundation::Parameters().NoDirectReturnSupplies()) {
            cmdPrintSave->setText(QStringLiteral("&Send"));
            cmdRevoke->show();
        } else {
            cmdPrintSave->setText(QStringLiteral("&Post"));
            cmdRevoke->hide();
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Line helpers -----------------------------------------------------------------------------------

bool frmReturn::IsLockedCol(int col) const
{
    return std::find(m_lockedCols.begin(), m_lockedCols.end(), col) != m_lockedCols.end();
}

// Skips column 0, so a line that holds nothing but a charge slip still counts as empty and cannot
// be deleted with the button.
bool frmReturn::IsEmptyLine(int line) const
{
    for (int c = 1; c < ColCount; ++c) {
        if (!text::TrimBlanks(flexMSEntry->TextMatrix(line, c)).isEmpty())
            return false;
    }
    return true;
}

// Decides what may be posted: quantity and amount above zero, and both code and charge slip filled
// in. A blank cell counts as 0, so a picked item without a quantity is not complete. The buttons,
// the closing question and CollectReturnLines all rest on this test.
bool frmReturn::IsLineComplete(int line) const
{
    const ui::FlexGrid& g = *flexMSEntry;
    return text::Val(g.TextMatrix(line, ColReturned)) > 0 && text::Val(g.TextMatrix(line, ColAmount)) > 0 &&
           !text::TrimBlanks(g.TextMatrix(line, ColCode)).isEmpty() &&
           !text::TrimBlanks(g.TextMatrix(line, ColChargeSlip)).isEmpty();
}

bool frmReturn::HasCompleteLine() const
{
    for (int line = 1; line <= Lines && line < flexMSEntry->Rows(); ++line) {
        if (IsLineComplete(line))
            return true;
    }
    return false;
}

// Finds the line that already holds this item from this charge slip, comparing both without
// surrounding blanks. The same code on another slip is a different line. Returns 0 when there is
// none, which cannot be mistaken for a line because row 0 is the heading.
int frmReturn::FindItemLine(const QString& itemCode, const QString& chargeSlip) const
{
    const QString code = text::TrimBlanks(itemCode);
    const QString slip = text::TrimBlanks(chargeSlip);
    for (int line = 1; line <= Lines && line < flexMSEntry->Rows(); ++line) {
        if (text::TrimBlanks(flexMSEntry->TextMatrix(line, ColChargeSlip)) == slip &&
            text::TrimBlanks(flexMSEntry->TextMatrix(line, ColCode)) == code)
            return line;
    }
    return 0;
}

// Adds the amounts of all lines, complete or not; blank amounts count as 0.
QString frmReturn::Get_TotalAmount() const
{
    double total = 0;
    for (int line = 1; line <= Lines && line < flexMSEntry->Rows(); ++line)
        total += text::Val(flexMSEntry->TextMatrix(line, ColAmount));
    return FormatNumber(total, QStringLiteral("###0.00"));
}

// Reads the amount for one item on one charge slip from the database. Both an empty result and a
// failed query give "0"; the failure is shown in a box first.
QString frmReturn::Get_ActualAmount(const QString& chargeSlip, const QString& itemCode) const
{
    try {
        const db::Recordset rs =
            foundation::Db().callProc(QStringLiteral("INVENTORY..Pharma_GetActualAmount"), {chargeSlip, itemCode});
        if (!rs.IsEmpty())
            return FormatNumber(rs.Number(QStringLiteral("Amount")), QStringLiteral("##########.##"));
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
    return QStringLiteral("0");
}

// Tells whether an earlier request for the same visit, slip and item is still open. COALESCE lets
// a missing status count the same as a blank one. Unlike Get_ActualAmount, it lets database errors
// pass to the caller.
bool frmReturn::HasPendingReturn(const QString& idNum, const QString& chargeSlip, const QString& itemCode) const
{
    // A request the pharmacy has posted is no longer pending.
    const db::Recordset rs = foundation::Db().open(
        QStringLiteral("SELECT TOP 1 1 FROM INVENTORY..TBPHARMACOMMUNICATION WHERE IDNUM = ? AND ChargeSlip = ? and "
                       "ItemID = ? and COALESCE(RecordStatus,'') = '' and isPosted IS NULL"),
        {idNum, chargeSlip, itemCode});
    return !rs.IsEmpty();
}

// Rebuilds the hidden grid from scratch with the complete lines of the entry grid, in their order.
// Columns 0 to 6 stand in the same places in both grids, so they are copied one for one.
void frmReturn::CollectReturnLines()
{
    ui::FlexGrid& r = *mshflexReturnDrugs;
    r.Clear();
    r.SetFormatString(QStringLiteral("<Charge Slip |<Code |<Product Description |<Qty. Issued |<Qty. Returned|"
                                     "<Stock#|<Amount "));
    r.SetRows(2);
    const int returnWidths[] = {1000, 600, 2000, 1000, 1000, 1000, 1000};
    for (int c = 0; c < 7; ++c)
        r.SetColWidth(c, returnWidths[c]);
    for (int line = 1; line <= Lines; ++line) {
        if (!IsLineComplete(line))
            continue;
        int row = 1;
        if (!text::TrimBlanks(r.TextMatrix(1, 0)).isEmpty()) {
            r.SetRows(r.Rows() + 1);
            row = r.Rows() - 1;
        }
        for (int c = 0; c <= 6; ++c)
            r.SetTextMatrix(row, c, flexMSEntry->TextMatrix(line, c));
    }
}

// Shows the memo number and, when it differs from the one shown, drops the entries made under the
// old number. An unchanged number leaves the grid alone.
void frmReturn::SetCreditMemoLabel(const QString& text)
{
    QLabel* label = lblPatInfo[5];
    if (label->text() == text)
        return;
    label->setText(text);
    // A new number starts a new memo: the lines keep only their charge slips.
    {
        const QSignalBlocker block(*flexMSEntry);
        for (int line = 1; line <= Lines && line < flexMSEntry->Rows(); ++line) {
            for (int c = 1; c < ColCount; ++c)
                flexMSEntry->SetTextMatrix(line, c, QString());
        }
    }
    txtEntry->clear();
    cmdPrintSave->setEnabled(false);
    cmdSave->setEnabled(false);
    m_entry->HideEditor();
}

// Runs at each change of cell. Posting needs at least one complete line anywhere; deleting depends
// only on the current row.
void frmReturn::UpdateButtons()
{
    const bool complete = HasCompleteLine();
    cmdPrintSave->setEnabled(complete);
    cmdSave->setEnabled(complete);
    cmdClearRow->setEnabled(!IsEmptyLine(flexMSEntry->Row()));
}

void frmReturn::ShowTotal()
{
    lblPatInfo[6]->setText(u' ' + Get_TotalAmount());
}

// Commands ---------------------------------------------------------------------------------------

void frmReturn::cmdClearRow_Click()
{
    try {
        const int line = flexMSEntry->Row();
        if (IsEmptyLine(line))
            return;
        if (!ui::AskDropEntries(QStringLiteral("Are you sure to delete the item?"), ui::vbQuestion, kReturnConfirmation))
            return;
        {
            const QSignalBlocker block(*flexMSEntry);
            // Clears the charge slip too, unlike SetCreditMemoLabel. The lines below do not move
            // up; the gap does no harm, because the other methods go through all lines and pass
            // over incomplete ones.
            for (int c = 0; c < ColCount; ++c)
                flexMSEntry->SetTextMatrix(line, c, QString());
        }
        // The signals were blocked while the row was cleared, so the total, the buttons and the
        // hidden grid are brought up to date by hand.
        ShowTotal();
        cmdClearRow->setEnabled(false);
        m_entry->HideEditor();
        txtEntry->clear();
        if (flexMSEntry->isEnabled())
            flexMSEntry->setFocus();
        CollectReturnLines();
        cmdPrintSave->setEnabled(HasCompleteLine());
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmReturn::cmdPosted_Click()
{
    try {
        frmListPosted list(this);
        // The list reads its properties in Form_Load, so they must be set before that call.
        list.SetIsCSRMode(m_isCSRMode);
        list.SetIdNum(text::TrimBlanks(m_patientId));
        list.Form_Load();
        ui::ShowModal(&list);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmReturn::cmdRevoke_Click()
{
    try {
        frmPendingReturnedItems pending(this);
        pending.SetIdNum(Label(9));
        pending.SetHospNo(Label(0));
        pending.SetRoom(Label(4));
        pending.SetStation(Label(1));
        pending.SetPName(Label(2));
        pending.SetDoctor(Label(3));
        pending.SetAge(Label(7));
        pending.SetSex(Label(8));
        pending.Form_Load();
        ui::ShowModal(&pending);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Returns true when the window may close. Only complete lines count as unsaved work; a line
// without a quantity is dropped without a question.
bool frmReturn::QueryUnload()
{
    if (!HasCompleteLine())
        return true;
    return ui::AskDropEntries(
        QStringLiteral("You have unsaved entry.  Do you wish to exit?"), ui::vbQuestion, kReturnConfirmation);
}

// Asks first whether to leave and then, when complete lines exist, whether to give them up. A
// refusal at either point returns the focus to the button and keeps the window open.
void frmReturn::CloseCommand()
{
    try {
        if (!ui::AskDropEntries(QStringLiteral("Are you sure to leave this window?"), ui::vbQuestion, kReturnConfirmation)) {
            cmdClose->setFocus();
            return;
        }
        if (!QueryUnload()) {
            cmdClose->setFocus();
            return;
        }
        // Set before the dialog goes, so that a reject or close event that follows passes straight
        // through.
        m_closing = true;
        QDialog::reject();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Qt calls this for the Escape key as well, so Escape leads to the same questions as the Close
// button.
void frmReturn::reject()
{
    if (m_closing) {
        QDialog::reject();
        return;
    }
    CloseCommand();
}

void frmReturn::closeEvent(QCloseEvent* event)
{
    if (m_closing) {
        QDialog::closeEvent(event);
        return;
    }
    try {
        if (!QueryUnload()) {
            event->ignore();
            return;
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
    // QDialog::closeEvent calls reject() on a visible dialog. With the flag already set, that call
    // ends in QDialog::reject() and not in a second round of questions. This point is also reached
    // after an error in the check, so a failure does not hold the window open.
    m_closing = true;
    QDialog::closeEvent(event);
}

// Post -------------------------------------------------------------------------------------------

void frmReturn::cmdPrintSave_Click()
{
    try {
        Post();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Repeats the sign-in until it succeeds or the user gives up. Yes goes back to the sign-in; any
// other answer returns false, and Post stops before it has changed anything.
bool frmReturn::SignIn()
{
    for (;;) {
        if (!foundation::SignInForCommand(this, true).isEmpty())
            return true;
        if (ui::Ask(ui::YesDoes::SignsInAgain,
                    QStringLiteral("Selected transaction(s) will not be saved. \r\nAre you sure you want to return "
                                   "this medicine(s)?"),
                    ui::vbQuestion | ui::vbYesNo,
                    kReturnConfirmation) != ui::vbYes)
            return false;
    }
}

bool frmReturn::SupervisorApproval()
{
    if (!G().HospitalSupervisorCodeForCancellation) {
        // Post records this shared id with the memo. Clearing it keeps a supervisor from an
        // earlier command from being named on a return that needed no approval.
        G().SupervisorUserID.clear();
        return true;
    }
    for (;;) {
        if (!foundation::SupervisorSignIn(this).isEmpty())
            return true;
        if (ui::Ask(ui::YesDoes::SignsInAgain,
                    QStringLiteral("Selected transaction(s) will not be saved. \r\nAre you sure you want to "
                                   "save/continue this transaction(s)?"),
                    ui::vbQuestion | ui::vbYesNo,
                    kReturnConfirmation) != ui::vbYes)
            return false;
    }
}

// Checks the account, signs in, checks the lines, writes the memo, prints and reloads, in that
// order. Each early return before PostCreditMemo leaves the entries on the grid. Exceptions go to
// cmdPrintSave_Click, which shows them.
void frmReturn::Post()
{
    if (foundation::Check_AccountClosed(m_patientId, true))
        return;
    if (!SignIn())
        return;
    // The nurse who signed in stays the one named on the memo; a supervisor is recorded beside.
    const QString userId = text::TrimBlanks(G().ValidatedUserID);
    const QString userName = G().ValidatedUserName;
    if (!SupervisorApproval())
        return;
    const QString supervisorId = text::TrimBlanks(G().SupervisorUserID);
    const QString reason = G().ValidationReason;
    G().ValidatedUserName = userName;
    cmdPrintSave->setEnabled(false);

    ui::FlexGrid& g = *flexMSEntry;
    for (int line = 1; line <= Lines; ++line) {
        // Looks for lines with an item picked but not ready to post. Yes takes the user to the
        // quantity and ends the attempt; any other answer goes on to the next line, and
        // CollectReturnLines then leaves this one out.
        const bool described = !g.TextMatrix(line, ColChargeSlip).isEmpty() && !g.TextMatrix(line, ColCode).isEmpty() &&
                               !g.TextMatrix(line, ColDescription).isEmpty() && !g.TextMatrix(line, ColIssued).isEmpty();
        if (!described || IsLineComplete(line))
            continue;
        if (ui::Ask(ui::YesDoes::GoesOn,
                    QStringLiteral("Row ") + QString::number(line) +
                        QStringLiteral(" can't be saved. Please enter the quantity to be returned. Do you want to "
                                       "enter the quantity now?"),
                    ui::vbCritical | ui::vbYesNo,
                    kReturnConfirmation) == ui::vbYes) {
            // The keys on the quantity the row lacks.
            if (g.isEnabled()) {
                g.SetRow(line);
                g.SetCol(ColReturned);
                ui::FocusRefusedField(&g);
            }
            return;
        }
    }
    CollectReturnLines();
    const bool direct = !foundation::Parameters().NoDirectReturnSupplies();
    QString creditMemo = text::TrimBlanks(Label(5));
    // If printing fails after the memo was written, Form_Load does not run and the flag stays set.
    // Another press then skips the posting and only prints, with the number taken from the label.
    if (!m_linesPosted) {
        std::vector<ReturnLine> lines;
        const ui::FlexGrid& r = *mshflexReturnDrugs;
        for (int row = 1; row < r.Rows(); ++row) {
            if (text::TrimBlanks(r.TextMatrix(row, 0)).isEmpty())
                continue;
            // The seven values follow the column order from charge slip to amount, so the fields
            // of ReturnLine must keep that order.
            lines.push_back({r.TextMatrix(row, 0), r.TextMatrix(row, 1), r.TextMatrix(row, 2), r.TextMatrix(row, 3),
                             r.TextMatrix(row, 4), r.TextMatrix(row, 5), r.TextMatrix(row, 6)});
        }
        if (lines.empty())
            return;
        CreditMemoContext ctx;
        ctx.supplies = m_isCSRMode;
        ctx.direct = direct;
        // Anything other than 1 is an adjustment, the same split that Form_Load uses to choose the
        // number.
        ctx.adjustment = m_returnOrAdjustment != 1;
        ctx.hospNum = text::TrimBlanks(Label(0));
        ctx.idNum = text::TrimBlanks(Label(9));
        ctx.doctor = text::TrimBlanks(Label(3));
        ctx.room = text::TrimBlanks(Label(4));
        ctx.patientKind = foundation::VisitKind(ctx.idNum);
        ctx.userId = userId;
        ctx.supervisorId = supervisorId;
        ctx.reason = reason;
        ctx.stationId = G().StationID;
        // Asked before the transaction: a failing probe shows its own box and sends 12 arguments.
        ctx.reasonArgument =
            foundation::GetSPParamCount(QStringLiteral("STATION"), QStringLiteral("sp_Nurse_Save_CreditMemo_CommunicationFile")) > 12;
        const CreditMemoResult result = PostCreditMemo(foundation::Db(), Drug(), lines, ctx);
        G().ServerDateTime = result.postedAt;
        creditMemo = result.creditMemo;
        // Set only after PostCreditMemo has returned. If it throws, the flag stays false and the
        // lines can be posted again.
        m_linesPosted = true;
        {
            const QSignalBlocker block(*lblPatInfo[5]);
            // Written directly and not through SetCreditMemoLabel, which would empty the lines if
            // the number finally given differs from the one shown.
            lblPatInfo[5]->setText(u' ' + creditMemo);
        }
    }
    lblPatInfo[6]->clear();
    if (direct)
        PrintCreditMemo(creditMemo, userName, userId, reason);
    // Must come last: it resets m_linesPosted and replaces the memo number and header texts that
    // the printing still reads.
    Form_Load();
}

// Fills the slip from the labels, so it must run while they still show the patient of this
// posting. The memo number, user and reason come as arguments.
void frmReturn::PrintCreditMemo(const QString& creditMemo, const QString& userName, const QString& userId,
                                const QString& reason)
{
    // The report receives these values as a plain list without names, so their order is part of
    // the agreement with CMSlip.rpt; a value added or moved here needs the same change there.
    const QVariantList values{text::TrimBlanks(Label(2)),
                              text::TrimBlanks(m_patientId),
                              text::TrimBlanks(Label(4)),
                              text::TrimBlanks(Label(0)),
                              QStringLiteral("INITIAL"),
                              text::TrimBlanks(userName),
                              text::TrimBlanks(userId),
                              text::TrimBlanks(creditMemo),
                              G().HospitalCompanyName,
                              G().HospitalAddress,
                              text::TrimBlanks(reason)};
    shell::LoadReport(foundation::ProgramFolder() + QStringLiteral("/Reports/CMSlip.rpt"), values);
    shell::ShowReport(false, QStringLiteral("Reprint Credit Memo Slip"), false, true, 125);
}

} // namespace pharmacy
