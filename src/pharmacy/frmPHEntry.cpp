/*
 * Runs the request entry window for medicines and supplies, in four variants that share one class
 * and differ in their columns. ColumnsOf gives each variant its column numbers, and the other
 * methods reach the grid through that map. LayOutGrid draws the grid and ConfigureEntry tells the
 * entry controller which cells can be typed in, in what order, and which handler takes the text.
 * Saving goes through SaveChecks, the requesting doctor, SignIn and CompleteLines to
 * SaveRequestLines, and then prints the form if the setting asks for it. The chart hand-over has
 * to arrive before the window is shown, because the STAT rules depend on its visit number.
 */
#include "pharmacy/frmPHEntry.h"

#include "chart/ChartHeader.h"
#include "chart/orders/RequestEntry.h"
#include "chart/orders/frmRemarks.h"
#include "chart/orders/frmRequestingDoctor.h"
#include "components/CodeSearch.h"
#include "components/SiblingComponents.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "foundation/CurrentPatient.h"
#include "foundation/ErrorBox.h"
#include "foundation/ExamRequestChecks.h"
#include "foundation/Globals.h"
#include "foundation/LoadHospitalSettings.h"
#include "foundation/LookupGlobals.h"
#include "foundation/PatientChecks.h"
#include "foundation/PricingLookups.h"
#include "foundation/SharedHelpers.h"
#include "foundation/clsParameters.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "pharmacy/RequestSave.h"
#include "shell/ShellGlobals.h"
#include "shell/reports/ReportLoader.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/KeyFilter.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"
#include "ui/Twips.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace pharmacy {

using foundation::G;
using foundation::Parameters;
using ui::EntryGrid;
using Commit = ui::EntryGrid::Commit;

namespace {

const QString kNotification = QStringLiteral("Notification");
// Extra data kept on the code cell beside its text. The two numbers must differ from each other
// and from any other role used on that cell.
constexpr int kStockRole = Qt::UserRole + 11;
constexpr int kNameRole = Qt::UserRole + 12;
constexpr int kGridWidth = 11400; // twips: the grid's width as the window opens

} // namespace

// The defaults of Columns serve the plain window. Dosage and Routing put an extra column at 4,
// which moves the quantity and all that follows one to the right. Supplies have no generic mark,
// and -1 says so; code that uses that column tests for a number above 0 first. The count is the
// last column plus one, so STAT at 10 gives 11 columns.
frmPHEntry::Columns frmPHEntry::ColumnsOf(Variant variant)
{
    Columns c;
    switch (variant) {
    case Variant::Plain:
        break;
    case Variant::Dosage:
    case Variant::Routing:
        c.extra = 4;
        c.quantity = 5;
        c.amount = 6;
        c.remarks = 7;
        c.genericMark = 8;
        c.unitPrice = 9;
        c.stat = 10;
        c.count = 11;
        break;
    case Variant::Supplies:
        c.genericMark = -1;
        c.unitPrice = 7;
        c.stat = 8;
        c.count = 9;
        break;
    }
    return c;
}

// The column map is ready before the body runs, and Form_Load at the end needs it. The hand-over
// has not arrived yet at that point, so the rules set here that depend on the visit are
// provisional and showEvent sets them again.
frmPHEntry::frmPHEntry(Variant variant, QWidget* parent)
    : QDialog(parent)
    , mshflexEntry(ui::named<ui::FlexGrid>(this, QStringLiteral("mshflexEntry")))
    , txtEntry(ui::named<QLineEdit>(this, QStringLiteral("txtEntry")))
    , lblMessage(ui::named<QLabel>(this, QStringLiteral("lblMessage")))
    , Label1(ui::named<QLabel>(this, QStringLiteral("Label1")))
    , cmdMedOption_0(ui::named<QPushButton>(this, QStringLiteral("cmdMedOption_0"), QStringLiteral("&Save")))
    , cmdMedOption_1(ui::named<QPushButton>(this, QStringLiteral("cmdMedOption_1"), QStringLiteral("&Close")))
    , cmdMedOption_2(ui::named<QPushButton>(this, QStringLiteral("cmdMedOption_2"), QStringLiteral("&Delete")))
    , m_variant(variant)
    , m_cols(ColumnsOf(variant))
    , m_entry(new EntryGrid(this, mshflexEntry, txtEntry, lblMessage, this))
{
    const bool supplies = variant == Variant::Supplies;
    switch (variant) {
    case Variant::Plain:
        setObjectName(QStringLiteral("frmPHEntry"));
        break;
    case Variant::Dosage:
        setObjectName(QStringLiteral("frmPHEntrywithDosage"));
        break;
    case Variant::Routing:
        setObjectName(QStringLiteral("frmPHEntrywithRouting"));
        break;
    case Variant::Supplies:
        setObjectName(QStringLiteral("frmCSREntry"));
        break;
    }
    setWindowTitle(supplies ? QStringLiteral("Central Supply Request Entry") : QStringLiteral("Pharmacy Request Entry"));
    Label1->setWordWrap(true);
    Label1->setText(QStringLiteral("Upon hitting the SAVE button, all entered requests will be shown in the list of "
                                   "pending requests (Nursing Activity) and ") +
                    (supplies ? QStringLiteral("Central Supplies") : QStringLiteral("Pharmacy")) +
                    QStringLiteral(" department will be notified. Once processed, requests will be transferred to "
                                   "list of processed requests."));
    for (QPushButton* button : {cmdMedOption_0, cmdMedOption_1, cmdMedOption_2}) {
        // A click on a button does not take the focus, so the entry box keeps it and the current
        // cell stays the one the command is meant for.
        button->setFocusPolicy(Qt::TabFocus);
    }
    mshflexEntry->setMinimumSize(kGridWidth / ui::TwipsPerPixel + 4, 300);
    txtEntry->setParent(mshflexEntry->parentWidget());
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Label1, 1);
    buttons->addWidget(cmdMedOption_0);
    buttons->addWidget(cmdMedOption_1);
    buttons->addWidget(cmdMedOption_2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mshflexEntry);
    layout->addWidget(lblMessage);
    layout->addLayout(buttons);

    connect(cmdMedOption_0, &QPushButton::clicked, this, [this] { cmdMedOption_Click(0); });
    connect(cmdMedOption_1, &QPushButton::clicked, this, [this] { cmdMedOption_Click(1); });
    connect(cmdMedOption_2, &QPushButton::clicked, this, [this] { cmdMedOption_Click(2); });
    txtEntry->installEventFilter(this);
    Form_Load();
}

frmPHEntry::~frmPHEntry() = default;

// The same code is used for the clearance check, the saved request and the printed form, so the
// three agree on the department.
QString frmPHEntry::Department() const
{
    return m_variant == Variant::Supplies ? QStringLiteral("CS") : QStringLiteral("PH");
}

// Only stores the values. The entry rules that depend on the visit are worked out again when the
// window is first shown, so this must be called before that.
void frmPHEntry::TakeChartHandOver(const chart::ChartHandOver& handOver)
{
    m_handOver = handOver;
}

// True when STAT is marked without the nurse typing it: the column is visible, the setting is on
// and the visit qualifies. StatDefault and RemarksDefault leave out the column's visibility, so
// they can give an automatic value while this returns false.
bool frmPHEntry::AutoStat() const
{
    return !Parameters().HidePHCSSTATCol() && G().NursingAutoStat && chart::IsAutoStatAllowed(m_handOver.header.idNum);
}

// "Y" only when the setting and the visit both allow automatic STAT; "N" in every other case.
QString frmPHEntry::StatDefault() const
{
    return G().NursingAutoStat && chart::IsAutoStatAllowed(m_handOver.header.idNum) ? QStringLiteral("Y")
                                                                                     : QStringLiteral("N");
}

QString frmPHEntry::RemarksDefault() const
{
    return G().NursingAutoStat && chart::IsAutoStatAllowed(m_handOver.header.idNum) ? G().NursingDefaultRemarks
                                                                                     : QString();
}

// The hospital settings come first, because the button's caption, the column widths and the entry
// rules are read from them. Errors are shown here, since this runs inside the constructor.
void frmPHEntry::Form_Load()
{
    try {
        m_roomClassRateSwitch = foundation::GetRoomClassRateSwitch();
        foundation::LoadHospitalSettings();
        cmdMedOption_0->setText(G().NursingPrintPHCSRequest ? QStringLiteral("Save/&Print") : QStringLiteral("&Save"));
        LayOutGrid();
        ConfigureEntry();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmPHEntry::LayOutGrid()
{
    ui::FlexGrid& grid = *mshflexEntry;
    const Columns& c = m_cols;
    grid.Clear();
    // The heading and one blank line, the smallest grid the window works with.
    grid.SetRows(2);
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    switch (m_variant) {
    case Variant::Plain:
        grid.SetFormatString(QStringLiteral("<# |<Code |<Item Description    |<Dosage |<Quantity|<Amount |<Remarks    |"));
        break;
    case Variant::Dosage:
        grid.SetFormatString(
            QStringLiteral("<# |<Code |<Item Description    |<Freq.  |<Dosage |<Quantity|<Amount |<Remarks    |"));
        break;
    case Variant::Routing:
        grid.SetFormatString(
            QStringLiteral("<# |<Code |<Item Description    |<Freq.  |<Route |<Quantity|<Amount |<Remarks    |"));
        break;
    case Variant::Supplies:
        grid.SetFormatString(QStringLiteral("<# |<Code |<Item Description    |<Dosage |<Quantity|<Amount |<Remarks ||<STAT"));
        break;
    }
    // Set after the format string, which can name fewer columns than the variant uses: the dosage
    // format describes 9 and the variant has 11. The columns added here hold the generic mark, the
    // unit price or STAT.
    grid.SetCols(c.count);
    grid.SetTextMatrix(1, 0, QStringLiteral("1"));
    // The amount is shown only when one setting allows it and the other does not hide it. With no
    // width the column still holds its value, and CompleteRow still requires it.
    const bool showAmount = G().HospitalShowAmount && !Parameters().HideCSPHRequestAmt();
    const bool hideStat = Parameters().HidePHCSSTATCol();
    if (m_variant == Variant::Supplies) {
        // The supply window's widths follow from the grid's width and its headings: the quantity an
        // eleventh of the grid, the line number a third of the dosage heading, and the others from
        // these two.
        grid.SetColWidth(c.quantity, kGridWidth / 11);
        // Must read the dosage column's width before it is cut to 1 below; in the other order the
        // line number column would shrink to 50 twips.
        grid.SetColWidth(0, grid.ColWidth(c.dosage) / 3 + 50);
        grid.SetColWidth(c.code, grid.ColWidth(0) + 500);
        grid.SetColWidth(c.description, grid.ColWidth(c.code) * 4);
        grid.SetColWidth(c.dosage, 1);
        grid.SetColWidth(c.amount, showAmount ? grid.ColWidth(c.quantity) : 0);
        // With integer division the quantity is 11400 / 11 = 1036 twips wide, which makes this
        // 1036 * 4 - 200 = 3944.
        grid.SetColWidth(c.remarks, grid.ColWidth(c.quantity) * 4 - 200);
    } else {
        grid.SetColWidth(0, 0);
        grid.SetColWidth(c.code, 800);
        grid.SetColWidth(c.description, 4900);
        grid.SetColWidth(c.dosage, 800);
        if (c.extra > 0)
            grid.SetColWidth(c.extra, 800);
        grid.SetColWidth(c.quantity, 1000);
        grid.SetColWidth(c.amount, showAmount ? 800 : 0);
        grid.SetColWidth(c.remarks, 2200);
    }
    // Supplies have -1 here and no such column to narrow.
    if (c.genericMark > 0)
        grid.SetColWidth(c.genericMark, 1);
    grid.SetColWidth(c.unitPrice, 1);
    grid.SetColWidth(c.stat, hideStat ? 1 : 600);
    // The medicine windows drop the heading together with the column. The supply window keeps the
    // text, over a column one twip wide.
    grid.SetTextMatrix(0, c.stat, hideStat && m_variant != Variant::Supplies ? QString() : QStringLiteral("STAT"));
    // The entry box lies over a cell, so it takes the height of a line; row 1 exists since SetRows
    // above.
    txtEntry->setFixedHeight(grid.CellRect(1, 1).height());
}

// Runs from Form_Load and again from showEvent, so it must be repeatable: the exempt slots are
// cleared and the other settings are simply set anew. The rules and handlers are lambdas that look
// at the grid when they are called, not when they are registered.
void frmPHEntry::ConfigureEntry()
{
    const Columns& c = m_cols;
    const bool supplies = m_variant == Variant::Supplies;
    EntryGrid& e = *m_entry;
    e.SetMaxLength(c.code, 5);
    e.SetMaxLength(c.description, 35);
    e.SetMaxLength(c.dosage, 8);
    if (m_variant == Variant::Dosage)
        e.SetMaxLength(c.extra, 20);
    // Three characters limit the quantity to 999 at most.
    e.SetMaxLength(c.quantity, 3);
    e.SetMaxLength(c.amount, 3);
    e.SetMaxLength(c.remarks, 30);
    e.SetMaxLength(c.stat, 1);
    e.SetNumericCol(c.quantity);
    e.SetNumericCol(c.amount);

    // Skipped columns: the description once a code has been looked up, the amount, the hidden
    // columns and the STAT column while its mark is set automatically.
    e.ClearExemptSlots();
    // The supply window skips the description from the start. The medicine windows leave slot 1
    // cleared here, so the description can be entered, and it has its own commit handler below.
    if (supplies) {
        e.SetExemptSlot(1, c.description);
        e.SetExemptSlot(2, c.dosage);
        e.SetExemptSlot(3, c.amount);
        e.SetExemptSlot(4, c.unitPrice);
    } else {
        e.SetExemptSlot(2, c.amount);
        e.SetExemptSlot(3, c.genericMark);
        e.SetExemptSlot(4, c.unitPrice);
    }
    const bool autoStat = AutoStat();
    // Without automatic STAT this slot repeats the unit price, which slot 4 already skips, so it
    // has no further effect.
    e.SetExemptSlot(5, autoStat ? c.stat : c.unitPrice);
    // Entry on a line ends at Remarks when STAT is hidden or set automatically, otherwise at STAT.
    // In both cases the next column is passed on as the one after the last.
    const int last = Parameters().HidePHCSSTATCol() || (G().NursingAutoStat && chart::IsAutoStatAllowed(m_handOver.header.idNum))
                         ? c.remarks
                         : c.stat;
    e.SetLastEntryCol(last);
    e.SetAppendBelow(c.genericMark > 0 ? c.genericMark : c.unitPrice, last + 1);
    e.SetCompleteRowRule([this](int row) { return CompleteRow(row); });
    if (!supplies) {
        // Dosage, quantity, remarks and STAT wait for the line's description.
        e.SetOpenLineRule([this](int col, int row) {
            return col > m_cols.description && mshflexEntry->TextMatrix(row, m_cols.description).trimmed().isEmpty();
        });
    }
    // Row 0 is the heading, so the last line's number is one less than the number of rows: 4 rows
    // give "3".
    e.SetLineNumberText([this](int) { return QString::number(mshflexEntry->Rows() - 1); });
    e.SetF3Action([this] { DeleteCommand(); });
    e.SetClickEntersCell(true);
    // The pharmacy windows leave Home, End, Left and Right to the editor.
    e.SetActiveKeys(supplies ? EntryGrid::AllKeys : EntryGrid::KeyEnter | EntryGrid::KeyUpDown);
    // In the supply window End never leaves Remarks for STAT.
    if (supplies)
        e.SetEndLimit(c.remarks);
    if (m_variant == Variant::Dosage || m_variant == Variant::Routing) {
        e.SetApostropheAsBackquote(true);
        // The typed dosage and the route keep their letters as typed.
        e.SetUpperKey([this](int key) {
            if (mshflexEntry->Col() == m_cols.extra)
                return key;
            // Plain letters are shifted by the fixed distance between the cases, so 'b' (98)
            // becomes 'B' (66). Codes above 127 go through QChar, which holds 16 bits, so larger
            // ones are returned unchanged, as are digits and signs.
            return key >= 'a' && key <= 'z' ? key - ('a' - 'A') : (key > 127 && key <= 0xFFFF ? int(QChar(char16_t(key)).toUpper().unicode()) : key);
        });
    }
    if (supplies)
        e.SetPrompt(c.code, QStringLiteral("Type Item Code or first four letters of Item Name then Press <Enter>."));
    else
        e.SetPrompt(c.code, QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>."));
    if (!supplies)
        e.SetPrompt(c.dosage, QStringLiteral("Type Dosage Code or first letters of Dosage Name then Press <Enter>."));
    e.SetPrompt(c.quantity, QStringLiteral("Type Quantity to request then Press <Enter>."));
    e.SetPrompt(c.remarks, supplies ? QStringLiteral("Type Addition Remarks and then Press <Enter>.")
                                    : QStringLiteral("Type additional remarks and then press <Enter>."));
    e.SetPrompt(c.stat, QStringLiteral("Type [Y]-YES if the medicine is STAT and [N]-NO if it is Routine and then "
                                       "Press <Enter>."));
    e.SetKeepPromptOtherwise(true);

    // Takes the text as typed, with no check, and lets entry go on.
    const auto store = [this](int row, int col, const QString& text) {
        mshflexEntry->SetTextMatrix(row, col, text);
        return Commit::Continue;
    };
    if (supplies) {
        e.SetCommit(c.code, Trapped([this](int row, int, const QString& text) { return SupplyCode(row, text); }));
        e.SetCommit(c.quantity, Trapped([this](int row, int, const QString& text) { return QuantityEntered(row, text); }));
        e.SetCommit(c.remarks, Trapped(store));
        e.SetCommit(c.stat, Trapped([this](int row, int, const QString& text) { return StatEntered(row, text); }));
        // Description and dosage get no handler in the supply window, since both are skipped
        // there.
        return;
    }
    e.SetCommit(c.code, [this](int row, int, const QString& text) { return MedicineCode(row, text); });
    e.SetCommit(c.description, store);
    e.SetCommit(c.dosage, [this](int row, int, const QString& text) { return DosageCodeEntered(row, text); });
    // The extra column is typed text only in this variant. Routing has the column too, but gets no
    // handler for it here.
    if (m_variant == Variant::Dosage)
        e.SetCommit(c.extra, [this](int row, int, const QString& text) { return TypedDosageEntered(row, text); });
    e.SetCommit(c.quantity, [this](int row, int, const QString& text) { return QuantityEntered(row, text); });
    e.SetCommit(c.remarks, store);
    e.SetCommit(c.stat, [this](int row, int, const QString& text) { return StatEntered(row, text); });
}

// Qt sends a show event each time a hidden window appears again, and starting entry a second time
// would disturb the lines already typed. The flag is therefore tested first, and it is set before
// the work, so a failure is reported once and not repeated at the next show.
void frmPHEntry::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    try {
        // Set up again for the patient handed over: the STAT rule follows the visit.
        ConfigureEntry();
        lblMessage->setText(m_variant == Variant::Supplies
                                ? QStringLiteral("Type Item Code or first four letters of Item Name then Press <Enter>.")
                                : QStringLiteral("Type Item Code or first four(4) letters of Item Name then press <Enter>."));
        m_entry->Start();
        // The window opens with the keys in the entry box on the first code, not on the grid
        // under it, where what the nurse types would go nowhere.
        txtEntry->setFocus(Qt::OtherFocusReason);
        // Medicines only, and only now: the check needs the hospital number from the hand-over,
        // which the constructor does not have.
        if (m_variant != Variant::Supplies && Parameters().CheckZPDFirstPackage()) {
            m_zFirstPackagePatient = foundation::Check_ZFirstPackage(m_handOver.header.hospNum);
            m_lastPDTransaction = foundation::LookupValues().ZPackageLastPDTransaction;
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Applies to the dosage variant's typed column alone. The visibility test keeps text left in a
// hidden entry box from being written over the cell.
bool frmPHEntry::eventFilter(QObject* watched, QEvent* event)
{
    // A dosage typed and left by a click elsewhere stays in its cell.
    if (watched == txtEntry && event->type() == QEvent::FocusOut && m_variant == Variant::Dosage &&
        mshflexEntry->Col() == m_cols.extra && txtEntry->isVisible())
        mshflexEntry->SetTextMatrix(mshflexEntry->Row(), m_cols.extra, txtEntry->text());
    return QDialog::eventFilter(watched, event);
}

// Line helpers ---------------------------------------------------------------------------------

bool frmPHEntry::CompleteRow(int row) const
{
    const ui::FlexGrid& g = *mshflexEntry;
    // The heading and rows outside the grid are never complete, so callers need not check the
    // range.
    if (row < 1 || row >= g.Rows())
        return false;
    // The one definition of a line that can be sent, shared by the entry controller, SaveChecks
    // and CompleteLines. Only emptiness is tested: a quantity of "0" counts as filled, and so does
    // a blank, because nothing is trimmed here. Medicines need a dosage as well.
    const bool filled = !g.TextMatrix(row, m_cols.code).isEmpty() && !g.TextMatrix(row, m_cols.quantity).isEmpty() &&
                        !g.TextMatrix(row, m_cols.amount).isEmpty();
    return filled && (m_variant == Variant::Supplies || !g.TextMatrix(row, m_cols.dosage).isEmpty());
}

// Column 0 is left out because it holds the line number even on an empty line. The narrow columns
// are included, and cells with only blanks count as empty.
bool frmPHEntry::HasEntries(int row) const
{
    for (int c = 1; c < mshflexEntry->Cols(); ++c) {
        if (!mshflexEntry->TextMatrix(row, c).trimmed().isEmpty())
            return true;
    }
    return false;
}

// Looks for the code on the other lines. The current line is passed over so that it does not match
// itself, and the last row is left out: with 5 rows, rows 1 to 3 are compared. Blanks around the
// codes are ignored, but case is not.
bool frmPHEntry::IsDuplicateCode(const QString& code) const
{
    const QString wanted = code.trimmed();
    const int current = mshflexEntry->Row();
    for (int r = 1; r <= mshflexEntry->Rows() - 2; ++r) {
        if (r != current && mshflexEntry->TextMatrix(r, m_cols.code).trimmed() == wanted)
            return true;
    }
    return false;
}

// True when the visit is billed to an account other than the patient's own hospital number. Null
// values are read as empty, so a record with neither number gives false, and so does an unknown
// visit. Only the supply window looks in the outpatient table, and only for a visit of kind "O".
bool frmPHEntry::IsCompanyAccount(const QString& idNum) const
{
    const bool outPatient = m_variant == Variant::Supplies && foundation::VisitKind(idNum) == u"O";
    const db::Recordset rs = foundation::Db().open(
        QStringLiteral("Select isnull(HospNum,'') as HospNum,isnull(AccountNum,'') as AccountNum From ") +
            (outPatient ? QStringLiteral("Patient_data..tboutpatient") : QStringLiteral("Patient_data..tbpatient")) +
            QStringLiteral(" Where Idnum = ?"),
        {idNum});
    return !rs.IsEmpty() && rs.Text(QStringLiteral("AccountNum")) != rs.Text(QStringLiteral("HospNum"));
}

void frmPHEntry::Tell(const QString& text, int icon)
{
    ui::MsgBox(text, icon, kNotification);
}

// Row 0 is the heading, so a row's index is its line number. Needed after a row is removed, or the
// numbers below it would keep a gap.
void frmPHEntry::Renumber()
{
    for (int r = 1; r < mshflexEntry->Rows(); ++r)
        mshflexEntry->SetTextMatrix(r, 0, QString::number(r));
}

// Drops the current line without asking, unlike DeleteCommand, and goes to the code cell of the
// last row. The last row is emptied instead of removed, so a line for entry remains: with rows 1
// to 3, row 2 is taken out, while row 3 is only cleared.
void frmPHEntry::DeleteRow()
{
    ui::FlexGrid& g = *mshflexEntry;
    txtEntry->clear();
    const int row = g.Row();
    {
        // Cell-change handlers must not run while rows are moving. The block ends before
        // EnterCurrentCell, which then opens the new cell once.
        const QSignalBlocker block(g);
        if (row < g.Rows() - 1 && g.Rows() > 2) {
            g.RemoveItem(row);
            Renumber();
        } else {
            for (int c = 1; c < g.Cols(); ++c)
                g.SetTextMatrix(row, c, QString());
            // Clearing the text does not touch the data under the other roles, so the old item's
            // stock and name are reset separately.
            SetLineItem(row, 0, QString());
        }
        g.setCurrentCell(g.Rows() - 1, m_cols.code);
    }
    m_entry->EnterCurrentCell();
}

// Keeps the item's stock and name on the line's code cell, where LineStock and LineName read them.
// The code's text is not changed.
void frmPHEntry::SetLineItem(int row, double stock, const QString& name)
{
    mshflexEntry->SetCellData(row, m_cols.code, kStockRole, stock);
    mshflexEntry->SetCellData(row, m_cols.code, kNameRole, name);
}

// Supplies have no generic mark, so for them the setting alone decides.
bool frmPHEntry::StockTested(int row) const
{
    // A generic line names no stock item: nothing of the stock to test it against.
    const bool generic = m_cols.genericMark > 0 && mshflexEntry->TextMatrix(row, m_cols.genericMark) == u"1";
    return G().ZeroStockCheck && !generic;
}

// An unset value converts to 0, so a line whose item has not been looked up reads the same as one
// with no stock.
double frmPHEntry::LineStock(int row) const
{
    return mshflexEntry->CellData(row, m_cols.code, kStockRole).toDouble();
}

QString frmPHEntry::LineName(int row) const
{
    return mshflexEntry->CellData(row, m_cols.code, kNameRole).toString();
}

// An unknown item and an item without a route both give an empty string; the caller cannot tell
// them apart.
QString frmPHEntry::Get_Route(const QString& itemCode)
{
    const db::Recordset rs = foundation::Db().open(
        QStringLiteral("select Route from INVENTORY..tbInvMaster where itemID = ?"), {itemCode.trimmed()});
    return rs.IsEmpty() ? QString() : rs.Text(QStringLiteral("Route"));
}

// Returns to a cell whose entry was not accepted. The typed text is dropped and the box hidden
// before the move, so it cannot end up in another cell; with the grid's signals blocked, the cell
// is entered just once, by the last call.
void frmPHEntry::BackToCell(int row, int col)
{
    txtEntry->clear();
    txtEntry->hide();
    {
        const QSignalBlocker block(*mshflexEntry);
        mshflexEntry->setCurrentCell(row, col);
    }
    m_entry->EnterCurrentCell();
}

// Commands ---------------------------------------------------------------------------------------

void frmPHEntry::cmdMedOption_Click(int index)
{
    // The buttons' signals lead here, and Qt does not support exceptions passing through a signal,
    // so they are caught and shown.
    try {
        switch (index) {
        case 0:
            Save();
            break;
        case 1:
            CloseCommand();
            break;
        case 2:
            DeleteCommand();
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Escape and the title bar's close button arrive here in a QDialog. Both are sent through
// CloseCommand so that entered lines are not lost without a question; once m_closing is set the
// dialog closes without asking again.
void frmPHEntry::reject()
{
    if (m_closing) {
        QDialog::reject();
        return;
    }
    try {
        CloseCommand();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Only the first line's description decides whether there is something to lose. If the nurse
// declines, the window stays open with its lines.
void frmPHEntry::CloseCommand()
{
    if (!mshflexEntry->TextMatrix(1, m_cols.description).isEmpty() &&
        !ui::AskDropEntries(QStringLiteral("You will lose entered requests. Do you want to close the window?"),
                            ui::vbExclamation, QStringLiteral("Confirmation")))
        return;
    m_closing = true;
    QDialog::reject();
}

// Deletes the current line after asking. A line with nothing in it is refused with a message
// before the question.
void frmPHEntry::DeleteCommand()
{
    ui::FlexGrid& g = *mshflexEntry;
    const int row = g.Row();
    if (!HasEntries(row)) {
        Tell(QStringLiteral("Row cannot be deleted because there are no entries yet."));
        return;
    }
    const QString question = m_variant == Variant::Supplies
                                 ? QStringLiteral("Are you sure to delete the request?")
                                 : QStringLiteral("Are you sure to delete ") + g.TextMatrix(row, m_cols.description) +
                                       QStringLiteral("?");
    if (!ui::AskDropEntries(question, ui::vbQuestion, QStringLiteral("Confirmation")))
        return;
    {
        const QSignalBlocker block(g);
        // Fewer than three rows means the heading and a single line. That line is emptied and
        // kept, because the window needs one to type in.
        if (g.Rows() < 3) {
            for (int c = 1; c < g.Cols(); ++c)
                g.SetTextMatrix(row, c, QString());
            SetLineItem(row, 0, QString());
            txtEntry->clear();
        } else {
            g.RemoveItem(row);
            // The cursor stays at the same row index, where the next line has moved up, or goes to
            // the new last row: with rows 1 to 4, deleting row 4 leaves it on min(4, 3) = 3.
            g.setCurrentCell(std::min(row, g.Rows() - 1), g.Col());
            // The box takes the text of the cell it now belongs to, so nothing of the deleted line
            // remains in it.
            txtEntry->setText(g.TextMatrix(g.Row(), g.Col()));
        }
        Renumber();
    }
    txtEntry->hide();
}

// The visit is checked before the lines: account closed, department cleared, discharge ordered.
// Then the lines are checked from the top. The first failure ends the checks, and the nurse sees
// one message at a time. Nothing is written here.
bool frmPHEntry::SaveChecks()
{
    const QString idNum = m_handOver.header.idNum;
    const bool supplies = m_variant == Variant::Supplies;
    if (foundation::Check_AccountClosed(idNum, true))
        return false;
    if (foundation::Check_ClearedDepartment(idNum, Department())) {
        Tell(QStringLiteral("Patient is already cleared by (") +
             (supplies ? QStringLiteral("Central Supply Department") : QStringLiteral("Pharmacy Department")) +
             QStringLiteral("). If you have requests to make, notify the Billing staff immediately for further "
                            "instructions."));
        return false;
    }
    if (G().NursingNoRequestAfterDischargeOrder && foundation::HasDischargeNotice(idNum)) {
        Tell(QStringLiteral("Final discharge order was already sent for ") + m_handOver.header.patient +
                 QStringLiteral(".\r\n\r\nYou have to revoke the discharge order to send additional requests."),
             ui::vbCritical);
        return false;
    }
    ui::FlexGrid& g = *mshflexEntry;
    // The refusal's message, and the keys on the cell it asks for; a cell being typed keeps them
    // with what is typed in it.
    const auto refuse = [this, &g](const QString& text, int row, int col, int icon = ui::vbInformation) {
        Tell(text, icon);
        if (txtEntry->isVisible()) {
            ui::FocusRefusedField(txtEntry);
            return false;
        }
        g.SetRow(row);
        g.SetCol(col);
        ui::FocusRefusedField(&g);
        return false;
    };
    // An empty first line is taken as nothing entered, whatever stands below it.
    if (g.TextMatrix(1, m_cols.description).trimmed().isEmpty())
        return refuse(supplies ? QStringLiteral("Please enter supplies to request.")
                               : QStringLiteral("Please enter medicines to request."),
                      1,
                      m_cols.code);
    for (int r = 1; r < g.Rows(); ++r) {
        const QString description = g.TextMatrix(r, m_cols.description);
        // The blank line waiting at the bottom is normal and must not stop the save.
        if (description.trimmed().isEmpty())
            continue;
        if (!supplies && g.TextMatrix(r, m_cols.dosage).trimmed().isEmpty())
            return refuse(QStringLiteral("Please provide dosage for ") + description + u'.', r, m_cols.dosage);
        if (g.TextMatrix(r, m_cols.quantity).isEmpty()) {
            // The box is closed before the refusal; while it is visible, refuse would leave the
            // keys in it instead of moving to the quantity cell.
            txtEntry->hide();
            txtEntry->clear();
            return refuse(QStringLiteral("Please enter quantity to request for ") + description + u'.', r, m_cols.quantity);
        }
        if (m_variant == Variant::Dosage && g.TextMatrix(r, m_cols.extra).isEmpty())
            return refuse(QStringLiteral("Dosage cannot be empty!"), r, m_cols.extra, ui::vbCritical);
        // A line with a description that cannot be sent is not dropped in silence.
        if (!CompleteRow(r))
            return refuse(QStringLiteral("Please enter the item code of ") + description +
                              QStringLiteral(" or delete the line. It cannot be sent without its code and amount."),
                          r,
                          m_cols.code);
    }
    return true;
}

// Repeats the sign-in until it succeeds or the nurse declines to try again; an empty result counts
// as a failed sign-in. False makes Save return with nothing written and the lines still in the
// window.
bool frmPHEntry::SignIn()
{
    const bool supplies = m_variant == Variant::Supplies;
    for (;;) {
        if (!foundation::SignInForCommand(this).isEmpty())
            return true;
        const int answer =
            supplies ? ui::Ask(ui::YesDoes::SignsInAgain,
                               QStringLiteral("You entered invalid user information. Entered request(s) will not be "
                                              "saved! \r\nDo you want to save the request(s)?"),
                               ui::vbInformation | ui::vbYesNo,
                               QStringLiteral("Confirmation"))
                     : ui::Ask(ui::YesDoes::SignsInAgain,
                               QStringLiteral("Entered request(s) will not be saved. \r\nDo you want to save and send "
                                              "the request(s)?"),
                               ui::vbQuestion | ui::vbYesNo,
                               QStringLiteral("Confirmation"));
        if (answer != ui::vbYes)
            return false;
    }
}

// Copies the grid into the form the save takes. After SaveChecks the rows skipped here are only
// those without a description, since an incomplete row with one has already been refused.
std::vector<RequestLine> frmPHEntry::CompleteLines() const
{
    const ui::FlexGrid& g = *mshflexEntry;
    std::vector<RequestLine> lines;
    for (int r = 1; r < g.Rows(); ++r) {
        if (!CompleteRow(r))
            continue;
        RequestLine line;
        line.code = g.TextMatrix(r, m_cols.code);
        line.description = g.TextMatrix(r, m_cols.description);
        line.dosage = g.TextMatrix(r, m_cols.dosage);
        line.quantity = g.TextMatrix(r, m_cols.quantity);
        line.amount = g.TextMatrix(r, m_cols.amount);
        line.remarks = g.TextMatrix(r, m_cols.remarks);
        // Supplies have no such column, so the field keeps its default.
        if (m_cols.genericMark > 0)
            line.genericMark = g.TextMatrix(r, m_cols.genericMark);
        // A medicine line goes as STAT or routine as its STAT cell reads; where the setting hides
        // the column nobody can mark it, and the line goes as STAT.
        line.stat = m_variant != Variant::Supplies && Parameters().HidePHCSSTATCol() ? QStringLiteral("Y")
                                                                                     : g.TextMatrix(r, m_cols.stat);
        // Goes together with writeFrequency in Save, which is set for this same variant.
        if (m_variant == Variant::Dosage)
            line.frequency = g.TextMatrix(r, m_cols.extra);
        lines.push_back(line);
    }
    return lines;
}

// The order matters: the checks come before any question, and the user is read only after the
// sign-in. If the save fails, the message is shown and the window stays open with its lines, so
// the nurse can try again.
void frmPHEntry::Save()
{
    const bool supplies = m_variant == Variant::Supplies;
    try {
        if (!SaveChecks())
            return;
        // There is no way out at this step: whatever doctor is returned goes into the request, and
        // only the sign-in after it can still stop the save.
        const chart::RequestingDoctor doctor = chart::AskRequestingDoctor(this, m_handOver.attendingDoctorCode);
        if (!SignIn())
            return;
        const chart::ChartHeaderValues& header = m_handOver.header;
        RequestSaveContext ctx;
        ctx.department = Department();
        ctx.hospNum = header.hospNum;
        ctx.idNum = header.idNum;
        ctx.patientKind = foundation::VisitKind(header.idNum);
        ctx.userId = G().ValidatedUserID;
        ctx.stationId = G().StationID;
        ctx.doctorCode = doctor.code;
        ctx.doctorName = doctor.name;
        // These windows ask no supervisor: an approval another window left does not count.
        ctx.writeFrequency = m_variant == Variant::Dosage;
        const RequestSaveResult result = SaveRequestLines(foundation::Db(), CompleteLines(), ctx);
        G().ServerDateTime = result.savedAt;
    } catch (const std::exception& e) {
        if (supplies)
            ui::MsgBox(QStringLiteral("Error while saving requested supplies.  ") + QString::fromUtf8(e.what()),
                       ui::vbCritical, QStringLiteral("Warning"));
        else
            ui::MsgBox(QStringLiteral("Error While Saving Pharmacy Requests  ") + QString::fromUtf8(e.what()),
                       ui::vbOKOnly);
        return;
    }
    // Printing has its own error handling because the requests are already saved. A failed print
    // is reported, and the window still closes, so the same lines are not sent a second time.
    if (G().NursingPrintPHCSRequest) {
        try {
            PrintRequestForm();
        } catch (const std::exception& e) {
            foundation::ShowErrorBox(e);
        }
    }
    // Set before closing, so a reject that follows does not ask about lines that have been saved.
    m_closing = true;
    accept();
}

// Must run after the sign-in, because the form carries the validated user's name and ID. The
// values are passed by position, so the empty ones hold their places and must stay. Age and sex
// share one value, such as "45/M".
void frmPHEntry::PrintRequestForm()
{
    const chart::ChartHeaderValues& header = m_handOver.header;
    const QVariantList values{QStringLiteral("ORIGINAL COPY"),
                              header.patient,
                              header.hospNum,
                              header.age + u'/' + header.sex,
                              QString(),
                              header.account,
                              header.room,
                              G().ValidatedUserName,
                              Department(),
                              header.idNum,
                              G().ValidatedUserID,
                              false,
                              QString()};
    shell::LoadReport(foundation::ProgramFolder() + QStringLiteral("/Reports/PHCSRequest.RPT"), values);
    // The modal viewer: the form comes up in front of this window and of the menu under it.
    shell::ShowReport(false,
                      m_variant == Variant::Supplies ? QStringLiteral("CSSR REQUEST FORM")
                                                     : QStringLiteral("PHARMACY REQUEST FORM"),
                      false,
                      true,
                      125);
}

} // namespace pharmacy
