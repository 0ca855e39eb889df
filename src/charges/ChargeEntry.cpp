// One window's charge grid: the department list, what Enter does in each column and the package
// lines with the items left out of them. The item look-ups are in ChargeEntryItems.cpp, the
// windows' rules in ChargeEntryPolicies.cpp, the keys of the posted lists in PostedListKeys.cpp.

#include "charges/ChargeEntry.h"

#include "charges/AssessmentSlips.h"
#include "charges/ChargeGrid.h"
#include "charges/ChargePostingCommands.h"
#include "charges/ChargePricing.h"
#include "charges/frmDoctorsFee.h"
#include "charges/frmInputMarkUp.h"
#include "charges/frmListPackage.h"
#include "charges/frmMarkUp.h"
#include "charges/frmPSIReading.h"
#include "chart/ChartActions.h"
#include "components/CodeSearch.h"
#include "components/PatientSearch.h"
#include "components/SiblingComponents.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "foundation/ChargeSlipHelpers.h"
#include "foundation/CheckUserRight.h"
#include "foundation/ErrorBox.h"
#include "foundation/ExamRequestChecks.h"
#include "foundation/Globals.h"
#include "foundation/LoadHospitalSettings.h"
#include "foundation/LookupGlobals.h"
#include "foundation/PatientChecks.h"
#include "foundation/PricingLookups.h"
#include "foundation/SharedHelpers.h"
#include "foundation/clsParameters.h"
#include "shell/ShellGlobals.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/ListOffer.h"
#include "ui/MsgBox.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace charges {

using foundation::G;
using foundation::Parameters;
using Commit = ui::EntryGrid::Commit;

namespace {

const QString kConfirmation = QStringLiteral("Confirmation");
// The literal in the remark keeps red in its low byte, while QColor takes red first, so FF leads
// here. MarkPackageRows also uses this colour as a text colour to make prices unreadable.
const QColor kPackageColour(0xFF, 0xC0, 0xC0); // &HC0C0FF

// The column of the package picker's grid that carries the package an un-used item was left out of.
constexpr int kUnusedPackageCol = 0;

} // namespace

// Answers the message to show, or nullopt when the quantity may be taken. The sign test runs
// first, so "0" and "-1" get the first message whatever the decimal setting is; a value such as
// "2.5" gets past it and is then judged by IsValidQuantity.
std::optional<QString> QuantityRefusal(const QString& quantity)
{
    if (text::Val(quantity) <= 0)
        return QStringLiteral("Quantity should be greater than zero(0).");
    if (!foundation::IsValidQuantity(quantity))
        return Parameters().ERAllowDecimalQty()
                   ? QStringLiteral("Please enter a number for quantity.")
                   : QStringLiteral("You are only allowed to enter whole number for quantity.");
    return std::nullopt;
}

// Leaves the grid with its heading row and one blank line, the form DropUnusedPackageItems also
// keeps when its last item goes. The columns are set before the loop because it runs over Cols().
void ClearUnusedPackageItems(ui::FlexGrid& items)
{
    items.Clear();
    items.SetCols(PackageItemCol::Count);
    items.SetRows(2);
    for (int c = 0; c < items.Cols(); ++c)
        items.SetTextMatrix(1, c, QString());
}

// Must run after the deleted line has left the charge grid, since one remaining line of the
// package is enough to keep its left-out items. packageId has to come in trimmed, because only the
// grid's side of the comparison is trimmed here.
void DropUnusedPackageItems(ui::FlexGrid& items, const ui::FlexGrid& lines, const QString& packageId)
{
    for (int r = 1; r < lines.Rows(); ++r) {
        if (lines.TextMatrix(r, ChargeCol::PackageID).trimmed() == packageId)
            return; // the package still has a line
    }
    // Walks upwards from the bottom, so removing a row does not shift the rows still to be tested.
    for (int r = items.Rows() - 1; r >= 1; --r) {
        if (items.TextMatrix(r, kUnusedPackageCol).trimmed() != packageId)
            continue;
        // The last item row is blanked, not removed, so row 1 stays in place. With two matching
        // items (Rows() is 3), row 2 is removed, Rows() falls to 2, and row 1 is then only
        // emptied.
        if (items.Rows() > 2) {
            items.RemoveItem(r);
        } else {
            for (int c = 0; c < items.Cols(); ++c)
                items.SetTextMatrix(r, c, QString());
        }
    }
}


// Without a parent the entry belongs to the window and goes away with it. The hidden package grid
// is a child of the window too, while the entry grid is a child of this object. Nothing is laid
// out for charging yet: that waits for Start.
ChargeEntry::ChargeEntry(const ChargeEntryWidgets& widgets, ChargeEntryPolicy policy, QObject* parent)
    : QObject(parent ? parent : widgets.window)
    , m_w(widgets)
    , m_policy(std::move(policy))
{
    m_entry = new ui::EntryGrid(m_w.window, m_w.grid, m_w.editor, m_w.prompt, this);
    m_packageItems = new ui::FlexGrid(m_w.window);
    m_packageItems->setObjectName(QStringLiteral("mshflexPackageItems"));
    m_packageItems->hide();
    ClearUnusedPackageItems(*m_packageItems);
    // The department codes take only their own room: the names beside them show whole.
    if (m_w.departments)
        m_w.departments->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    Configure();
}

ChargeEntry::~ChargeEntry() = default;

// Translates the policy into the entry grid's rules. The rules are lambdas that read the visit,
// the hospital settings and the parameters when they are called, so a later change to these takes
// effect without configuring again; the lengths, numeric columns, prompts and active keys are
// handed over once.
void ChargeEntry::Configure()
{
    ui::EntryGrid& e = *m_entry;
    e.SetMaxLength(ChargeCol::Dept, 3);
    e.SetMaxLength(ChargeCol::Code, 8);
    e.SetMaxLength(ChargeCol::Description, 35);
    for (int col : m_policy.numericCols)
        e.SetNumericCol(col);
    const ChargeEntryPrompts& prompts = m_policy.prompts;
    // The pairs point into m_policy, so no prompt is copied. An empty one is skipped and the entry
    // grid keeps whatever it has for that column.
    for (const auto& [col, prompt] : {std::pair{ChargeCol::Dept, &prompts.dept},
                                      std::pair{ChargeCol::Code, &prompts.code},
                                      std::pair{ChargeCol::Qty, &prompts.qty},
                                      std::pair{ChargeCol::UnitPrice, &prompts.unitPrice},
                                      std::pair{ChargeCol::Amount, &prompts.amount}}) {
        if (!prompt->isEmpty())
            e.SetPrompt(col, *prompt);
    }
    e.SetKeepPromptOtherwise(true);
    e.SetKeyCol(ChargeCol::Dept);
    e.SetLastEntryCol(ChargeCol::Amount); // the editor looks for the next cell up to the amount
    e.SetLastEntryColRule([this](int row) { return LastColumn(row); });
    e.SetAppendBelow(8, 8);
    // Row 0 holds the headings, so Rows() - 1 is the number of lines. With a limit of 10, a grid
    // of 10 rows (9 lines) may grow and one of 11 rows may not.
    if (m_policy.lineLimit > 0)
        e.SetMayAppend([this] { return m_w.grid->Rows() - 1 < m_policy.lineLimit; });
    if (m_policy.slipLineLimit) {
        // A setting of 0 means no limit. It is read at each request, since Reset loads the
        // hospital settings again.
        e.SetMayAppend([this] {
            const int limit = G().NursingAssessmentMaxItems;
            return limit == 0 || m_w.grid->Rows() - 1 < limit;
        });
    }
    e.SetActiveKeys(m_policy.activeKeys);
    if (!m_policy.amountTyped)
        e.SetMayMoveToRow([this](int from, int to, int col) { return MayMoveToRow(from, to, col); });
    e.SetClickEntersCell(true);
    e.SetLineNumberText([](int n) { return text::Str(n); });
    // True for a cell that lies right of something still missing: the department, or the
    // description that the item look-up supplies. The comparisons depend on the order of the
    // columns, so moving Dept or Description in ChargeCol changes what is guarded.
    e.SetOpenLineRule([this](int col, int row) {
        return (col > ChargeCol::Dept && Text(row, ChargeCol::Dept).isEmpty()) ||
               (col > ChargeCol::Description && Text(row, ChargeCol::Description).isEmpty());
    });
    // The exempt slots describe the line they were last set for, not necessarily the row asked
    // about. That is why a doctor's fee row is let through to its unit price here even while that
    // column is exempt.
    e.SetPlaceableRule([this](int col, int row) {
        if (m_policy.amountTyped)
            return !m_entry->ExcemptCol(col); // the department step chose the columns passed
        return !m_entry->ExcemptCol(col) || (col == ChargeCol::UnitPrice && Text(row, ChargeCol::Dept) == u"MD");
    });
    // Two measures of a finished line. By text, five filled cells are enough, so an amount of "0"
    // counts as complete. By value, price and amount must both be above 0; zero passes only where
    // the policy and the parameter both allow it, and a negative value never does.
    e.SetCompleteRowRule([this](int row) {
        if (m_policy.completeByText) {
            for (int c : {ChargeCol::Dept, ChargeCol::Code, ChargeCol::Qty, ChargeCol::UnitPrice, ChargeCol::Amount})
                if (Text(row, c).isEmpty())
                    return false;
            return true;
        }
        if (Text(row, ChargeCol::Dept).isEmpty() || Text(row, ChargeCol::Code).isEmpty() ||
            Text(row, ChargeCol::Qty).isEmpty())
            return false;
        const double price = Cell(row, ChargeCol::UnitPrice);
        const double amount = Cell(row, ChargeCol::Amount);
        if (m_policy.zeroAmountORProcedure && Parameters().AllowZeroAmountORProcedure())
            return price >= 0 && amount >= 0;
        return price > 0 && amount > 0;
    });
    e.SetBeforeEnterCell([this] { return BeforeEnterCell(); });
    e.SetRowAdded([this](int row) {
        m_w.grid->SetTopRow(row);
        m_w.grid->SetRedraw(true);
    });
    // A window that chooses its visit itself takes no line before it has one.
    const auto step = [this](Commit (ChargeEntry::*entered)(int, const QString&)) {
        // The visit is tested before the handler runs, so a refused step writes nothing to the
        // grid. The handler pointer is captured by value because the returned lambda outlives the
        // call that made it.
        return [this, entered](int row, int, const QString& t) {
            if (m_policy.visitChosenInWindow && !VisitChosen())
                return Commit::Stop;
            return (this->*entered)(row, t);
        };
    };
    e.SetCommit(ChargeCol::Dept, step(&ChargeEntry::DeptEntered));
    e.SetCommit(ChargeCol::Code, step(&ChargeEntry::ItemEntered));
    e.SetCommit(ChargeCol::Qty, step(&ChargeEntry::QuantityEntered));
    e.SetCommit(ChargeCol::UnitPrice, step(&ChargeEntry::PriceEntered));
    // Other windows get no handler for the amount; there it follows from quantity and price.
    if (m_policy.amountTyped)
        e.SetCommit(ChargeCol::Amount, step(&ChargeEntry::AmountEntered));
}

// Unlike the silent test in BeforeEnterCell, this one tells the user why the entry stops, so call
// it only in answer to something the user did.
bool ChargeEntry::VisitChosen() const
{
    if (!m_visit.idNum.trimmed().isEmpty())
        return true;
    Tell(QStringLiteral("Please select patient first."), ui::vbInformation);
    return false;
}

// Decides whether the current cell may be edited and, on the way, sets the exempt slots for the
// current row. Both belong together: the slots steer which column the editor goes to next, and
// they differ from line to line.
bool ChargeEntry::BeforeEnterCell()
{
    // Until the entry has started, the grid is not yet laid out in the charge columns read below:
    // a window that takes the keys before its visit was handed over enters no cell.
    if (!m_started) {
        m_w.editor->hide();
        return false;
    }
    const int row = m_w.grid->Row();
    if (m_policy.visitChosenInWindow && m_visit.idNum.trimmed().isEmpty()) {
        m_w.editor->hide(); // no line before the window has its visit
        return false;
    }
    if (m_policy.packageEditRules && Parameters().NoPackageItemExclude() && IsPackageRow(row))
        return false; // package rows cannot be edited
    // Row 1 alone decides for the whole grid: once it belongs to a package, no row can be entered,
    // not even one without a package.
    if (m_policy.packageEditRules && Parameters().DontMixPackages() && IsPackageRow(1))
        return false; // a grid that holds a package cannot be edited
    if (m_policy.amountTyped) {
        SetAmountTypedSlots(row);
        return m_w.grid->Col() <= 7;
    }
    m_entry->SetExemptSlot(1, ChargeCol::Description);
    m_entry->SetExemptSlot(2, ChargeCol::Amount);
    if (m_w.grid->Col() > 7)
        return false;
    // Any one of three things opens the unit price: a doctor's fee, a fixed-rate flag of "N", or
    // amount editing switched on. The slot then gets 0 in place of the price column. An "LB" line
    // with another flag and editing off has its price passed over.
    const bool priceTyped =
        Text(row, ChargeCol::Dept) == u"MD" || Text(row, ChargeCol::FixRate) == u"N" || G().HospitalAllowEditAmount;
    m_entry->SetExemptSlot(3, priceTyped ? 0 : ChargeCol::UnitPrice);
    return true;
}

// Tells the entry grid where a line ends. The tests are ordered: with lastColumnByShowAmount and
// amounts hidden, even an "MD" line ends at the quantity. Otherwise "MD", a flag of "N" or amount
// editing ends it at the unit price. These conditions match those that open the price in
// BeforeEnterCell and must change together with them.
int ChargeEntry::LastColumn(int row) const
{
    if (m_policy.amountTyped)
        return G().HospitalShowAmount && G().HospitalAllowEditAmount ? ChargeCol::Amount : ChargeCol::Qty;
    if (m_policy.lastColumnByShowAmount && !G().HospitalShowAmount)
        return ChargeCol::Qty;
    if (Text(row, ChargeCol::FixRate) == u"N" || G().HospitalAllowEditAmount)
        return ChargeCol::UnitPrice;
    return Text(row, ChargeCol::Dept) == u"MD" ? ChargeCol::UnitPrice : ChargeCol::Qty;
}

// Keeps the vertical keys off cells the target line is not ready for. Take row 4 with a department
// but no description: going down from row 3 in the quantity column is refused, while going up from
// row 5 is allowed.
bool ChargeEntry::MayMoveToRow(int from, int to, int col) const
{
    const int feeCell = m_policy.feeLineByPriceCell ? ChargeCol::UnitPrice : ChargeCol::Dept;
    if (col == ChargeCol::UnitPrice && !G().HospitalAllowEditAmount && Text(to, feeCell) != u"MD")
        return false;
    if (col > ChargeCol::Dept && Text(to, ChargeCol::Dept).isEmpty())
        return false;
    // Down also keeps off a line not looked up yet right of its description.
    return !(to > from && col > ChargeCol::Description && Text(to, ChargeCol::Description).isEmpty());
}

// Start, lines ------------------------------------------------------------------------------------

void ChargeEntry::Start(const chart::ChartHandOver& handOver)
{
    // Has to be worked out before m_visit is overwritten below, or every patient would look the
    // same as the last. On the first call m_started is still false, so the grid is always set up
    // then.
    const bool samePatient = m_started && handOver.header.idNum.trimmed() == m_visit.idNum.trimmed() &&
                             handOver.header.hospNum.trimmed() == m_visit.hospNum.trimmed();
    // Renewed even for the same patient: room and rate class may have changed while the typed
    // lines stay.
    m_visit = {handOver.header.idNum, handOver.header.hospNum, handOver.header.room, handOver.rateClass};
    if (m_w.departments) {
        m_w.departments->clear();
        // The tree takes ownership of the items, and its clear() above deletes those of the
        // previous hand-over.
        for (const shell::ChargingDepartment& d : handOver.departments)
            m_w.departments->addTopLevelItem(new QTreeWidgetItem(QStringList{d.revenueId, d.itemName}));
    }
    if (m_w.station)
        m_w.station->setText(handOver.stationCode);
    // Another patient starts over: nothing typed for the previous one stays.
    if (!samePatient)
        Reset();
}

// Prepares the entry for a new patient. The settings are loaded first because InitGrid lays out
// the columns by them, and m_visit must already hold the new patient because the mark-up account
// is looked up by its idNum.
void ChargeEntry::Reset()
{
    foundation::LoadHospitalSettings();
    m_roomClassRateSwitch = foundation::GetRoomClassRateSwitch();
    InitGrid();
    ClearUnusedPackageItems(*m_packageItems);
    // QuantityEntered passes this percentage on to the pricing, so one left from the previous
    // patient would end up in the new amounts.
    m_siteMarkUpPercent.clear();
    m_vaMarkUpAccount = Parameters().EnableVAMarkUp() && foundation::Check_VAAccount(m_visit.idNum);
    // From here on BeforeEnterCell lets cells be entered.
    m_started = true;
}

// Lays out an empty grid and restarts the entry on it. Both Reset and IgnoreAll use it, so
// anything that belongs to the patient and not to the lines should stay out of here.
void ChargeEntry::InitGrid()
{
    ui::FlexGrid& g = *m_w.grid;
    {
        // Keeps the grid from sending signals while it is half laid out. The block ends before the
        // entry grid is started, so signals work again from then on.
        const QSignalBlocker block(&g);
        if (m_policy.assessmentGrid)
            SetUpAssessmentLayout(g);
        else
            SetUpChargeGrid(g,
                            {G().HospitalShowAmount,
                             m_policy.dosageLines && Parameters().ShowDosagePostMedicines(),
                             m_policy.keepDosageWidth});
    }
    // Slots of the previous grid must not carry over. The unit price starts out passed over;
    // BeforeEnterCell opens it once a line calls for it.
    m_entry->ClearExemptSlots();
    if (!m_policy.amountTyped) { // else the department step sets them
        m_entry->SetExemptSlot(1, ChargeCol::Description);
        m_entry->SetExemptSlot(2, ChargeCol::Amount);
        m_entry->SetExemptSlot(3, ChargeCol::UnitPrice);
    }
    m_entry->Start();
}

// The assessment slip's grid: its headings on columns 0 to 6, the bookkeeping columns out of sight
// but the fixed-rate flag, which keeps the grid's default width.
void ChargeEntry::SetUpAssessmentLayout(ui::FlexGrid& g)
{
    SetUpAssessmentGrid(g, ChargeCol::Count + m_policy.extraColumns);
    for (int c = ChargeCol::Location; c <= ChargeCol::FloorPrice; ++c)
        g.SetColWidth(c, 1);
    // Runs to Cols() and not to a fixed column, so the policy's extra columns are hidden as well.
    for (int c = ChargeCol::PSIFlag; c < g.Cols(); ++c) {
        if (c != ChargeCol::FixRate || m_policy.fixRateHidden)
            g.SetColWidth(c, 0);
    }
    g.setCurrentCell(1, ChargeCol::Dept);
}

std::vector<ChargeLine> ChargeEntry::Lines() const
{
    return ReadChargeLines(*m_w.grid);
}

std::vector<UnusedPackageItem> ChargeEntry::UnusedItems() const
{
    return ReadUnusedPackageItems(*m_packageItems);
}

// Adds up what the cells hold, so package lines whose price is hidden by colour count too.
double ChargeEntry::Total() const
{
    double total = 0;
    for (int r = 1; r < m_w.grid->Rows(); ++r)
        total += Cell(r, ChargeCol::Amount);
    return total;
}

// The refusals come before the question, so the user is not asked about a line that cannot go. The
// package test repeats the rule of BeforeEnterCell: where package rows cannot be edited they
// cannot be deleted one by one, and IgnoreAll is the way out.
void ChargeEntry::DeleteLine()
{
    ui::FlexGrid& g = *m_w.grid;
    const int row = g.Row();
    if (m_policy.packageEditRules && Parameters().NoPackageItemExclude() && IsPackageRow(row)) {
        Tell(QStringLiteral("Sorry, you are not allowed to exclude package items.") + QStringLiteral("\r\n\r\n") +
                 QStringLiteral("If you want to clear the grid, please use Ignore All button."),
             ui::vbInformation);
        return;
    }
    if (!m_entry->QualifiedRow(row)) {
        Tell(QStringLiteral("Row cannot be deleted because there are no entries yet."), ui::vbInformation);
        return;
    }
    if (!ui::AskDropEntries(m_policy.texts.deleteLine, ui::vbQuestion, kConfirmation))
        return;
    // Read now, because after DeleteRow this row number stands for another line or none.
    const QString package = Text(row, ChargeCol::PackageID).trimmed();
    m_entry->DeleteRow(row);
    m_w.editor->hide();
    // The lines left are numbered again from 1.
    for (int r = 1; r < g.Rows(); ++r)
        g.SetTextMatrix(r, ChargeCol::Line, QString::number(r));
    // Takes effect only with the package's last line. Deleting the first of two lines of a package
    // leaves its left-out items alone; deleting the second drops them.
    if (!package.isEmpty())
        DropUnusedPackageItems(*m_packageItems, g, package);
}

// True means the caller may clear the grid. Without askAlways an untouched grid is cleared with no
// question; with it the user is asked even then.
bool ChargeEntry::MayDropAllLines(bool askAlways) const
{
    // Typed lines are never dropped on one key: the question comes first, No its default.
    return (!askAlways && !m_entry->HasEntries()) ||
           ui::AskDropEntries(
               QStringLiteral("Entered data will be cleared. Do you want to continue?"), ui::vbQuestion, kConfirmation);
}

// Clears the lines but keeps the visit, the loaded settings and the mark-up values, which only
// Reset renews. The left-out items go too, since the package lines they belong to are gone.
void ChargeEntry::IgnoreAll()
{
    if (!MayDropAllLines(m_policy.ignoreAllAsksAlways))
        return;
    InitGrid();
    ClearUnusedPackageItems(*m_packageItems);
}

// Packages ----------------------------------------------------------------------------------------

void ChargeEntry::PickPackage()
{
    {
        // The picker works on both grids directly: the charge lines and the hidden list of
        // left-out items. The inner block destroys it before the rows are coloured and counted.
        frmListPackage picker(m_w.grid, m_packageItems, m_w.window);
        ui::ShowModal(&picker);
    }
    MarkPackageRows();
    m_entry->Start();
    m_entry->CountLines();
    // The cursor goes to the department cell of the last row, past the lines the package brought.
    m_w.grid->setCurrentCell(m_w.grid->Rows() - 1, ChargeCol::Dept);
}

// Rows outside the lines answer false, so callers may ask about row 1 or the current row without
// checking the range first.
bool ChargeEntry::IsPackageRow(int row) const
{
    return row >= 1 && row < m_w.grid->Rows() && !Text(row, ChargeCol::PackageID).isEmpty();
}

// Goes over the whole grid by PackageID, so it can be repeated without harm and does not need to
// know which rows the picker added. Column 0 keeps its own colour.
void ChargeEntry::MarkPackageRows()
{
    ui::FlexGrid& g = *m_w.grid;
    for (int r = 1; r < g.Rows(); ++r) {
        if (Text(r, ChargeCol::PackageID).isEmpty())
            continue;
        for (int c = 1; c < g.Cols(); ++c)
            g.SetCellBackColor(r, c, kPackageColour);
        // Text in the colour of its background cannot be read, but the cells keep their values and
        // still count in Total and Lines.
        if (Parameters().HidePackageItemPrice()) {
            g.SetCellForeColor(r, ChargeCol::UnitPrice, kPackageColour);
            g.SetCellForeColor(r, ChargeCol::Amount, kPackageColour);
        }
    }
}

// Checks ------------------------------------------------------------------------------------------

bool ChargeEntry::Check_DeptCode(const QString& code) const
{
    // A window without a department list accepts no code at all.
    return m_w.departments && DepartmentListed(*m_w.departments, code);
}

bool ChargeEntry::Check_LocationID(const QString& revenueId)
{
    return CheckRevenueLocation(revenueId);
}

// True means the item is already charged on a different line of the grid.
bool ChargeEntry::Check_Code(const QString& itemCode) const
{
    return ItemOnAnotherLine(*m_w.grid, itemCode);
}

// Only fills the editor. The cell itself is written when the entry is committed and DeptEntered
// has checked the code.
void ChargeEntry::DepartmentChosen()
{
    if (m_w.grid->Col() != ChargeCol::Dept)
        return;
    if (QTreeWidgetItem* item = ui::TakenRow(*m_w.departments) >= 0 ? m_w.departments->currentItem() : nullptr)
        m_w.editor->setText(item->text(0));
    m_w.editor->setFocus();
}

// Department code ---------------------------------------------------------------------------------

Commit ChargeEntry::DeptEntered(int row, const QString& text)
{
    // The old code is kept for two purposes: to put back when the new one is refused, and to tell
    // whether the department really changed. The cell is written before the check, so each refusal
    // below has to decide what stays in it.
    const QString old = m_w.grid->TextMatrix(row, ChargeCol::Dept);
    SetCell(row, ChargeCol::Dept, text);
    if (!Check_DeptCode(text.trimmed())) {
        Tell(m_policy.texts.unknownDepartment, ui::vbInformation);
        if (!m_policy.unknownDeptStays)
            SetCell(row, ChargeCol::Dept, old);
        return Commit::Stop; // the editor keeps the typed text
    }
    const QString description = m_w.grid->TextMatrix(row, ChargeCol::Description).trimmed();
    // Asked only when a looked-up item would be lost. Typing the same code again, or changing it
    // on a line without a description, goes on without a question.
    if (!old.isEmpty() && old != text && !description.isEmpty()) {
        const bool yes = ui::AskDropEntries(QStringLiteral("This will remove ") + description +
                                                QStringLiteral(".\r\n\r\n") +
                                                QStringLiteral("Are you sure you want to continue?"),
                                            ui::vbQuestion,
                                            kConfirmation);
        if (!yes) {
            SetCell(row, ChargeCol::Dept, old);
            m_w.editor->hide();
            return Commit::Stop;
        }
        // Clears every column from the code to the end, hidden ones included, so the old item's
        // floor price, flags or package do not stick to the new department's item.
        for (int c = ChargeCol::Code; c < m_w.grid->Cols(); ++c)
            SetCell(row, c, QString());
    }
    // Comes after the cell is written, because the slots are chosen by the department read from
    // it.
    if (m_policy.amountTyped)
        SetAmountTypedSlots(row);
    return Commit::Continue;
}

// The columns the editor passes follow the line's own department, rebuilt for every line: the
// amount is typed where amount editing is on; else neither price nor amount is, but a doctor's
// fee keeps its unit price open whatever lines came before it.
void ChargeEntry::SetAmountTypedSlots(int row)
{
    m_entry->SetExemptSlot(1, ChargeCol::Description);
    if (G().HospitalAllowEditAmount) {
        m_entry->SetExemptSlot(2, ChargeCol::UnitPrice);
        m_entry->SetExemptSlot(3, 0);
    } else {
        // Both branches write all the slots, since one left alone would keep the previous line's
        // choice. After an "MD" line slot 3 is 0; the next "LB" line has to put the unit price
        // back in it.
        m_entry->SetExemptSlot(2, ChargeCol::Amount);
        m_entry->SetExemptSlot(3, Text(row, ChargeCol::Dept).trimmed() == u"MD" ? 0 : ChargeCol::UnitPrice);
    }
}

// Quantity ----------------------------------------------------------------------------------------

Commit ChargeEntry::RefuseQuantity(int row, const QString& message, bool emptyCell)
{
    // Puts the user back on an empty editor in the quantity cell. emptyCell also drops the
    // quantity stored in the grid; otherwise an earlier accepted quantity stays there. The answer
    // is Stop, which callers pass on unchanged.
    Tell(message, ui::vbInformation);
    if (emptyCell)
        SetCell(row, ChargeCol::Qty, QString());
    m_w.editor->clear();
    m_w.editor->hide();
    m_entry->MoveTo(row, ChargeCol::Qty);
    m_entry->EnterCurrentCell();
    return Commit::Stop;
}

// A typed quantity refused: the editor back on the quantity cell, or hidden with the cell as it was.
Commit ChargeEntry::RefuseTypedQuantity(int row, const QString& message)
{
    if (m_policy.quantityRefusalReopens)
        return RefuseQuantity(row, message, false);
    Tell(message, ui::vbInformation);
    m_w.editor->hide();
    return Commit::Stop;
}

// Oxygen is priced by tank readings ("Is this a PSI Oxygen?") or by the quantity typed.
Commit ChargeEntry::OxygenEntered(int row, const QString& q)
{
    if (AskYes(ui::YesDoes::GoesOn, QStringLiteral("Is this a PSI Oxygen?"), true)) {
        // The flag does more than mark the line: QuantityEntered reads it to keep this amount when
        // it applies the Stat/Holiday surcharge. The three reading cells are emptied first, so an
        // earlier reading of the same line does not remain.
        SetCell(row, ChargeCol::PSIFlag, QStringLiteral("1"));
        for (int c : {ChargeCol::PSIInitial, ChargeCol::PSILast, ChargeCol::PSITank})
            SetCell(row, c, QString());
        frmPSIReading reading(m_w.window);
        reading.Code = m_w.grid->TextMatrix(row, ChargeCol::Code);
        reading.Description = m_w.grid->TextMatrix(row, ChargeCol::Description);
        reading.Grid = m_w.grid;
        reading.SelectedRow = row;
        reading.PSIQtyConsumed = 0;
        ui::ShowModal(&reading);
        const int consumed = reading.PSIQtyConsumed;
        const int computation = m_policy.oxygenByComputationType ? G().HospitalOxygenComputationType : 0;
        const OxygenLine line = OxygenByReading(consumed, Cell(row, ChargeCol::UnitPrice), computation);
        SetCell(row, ChargeCol::Qty, line.quantity);
        // The reading is not used for this line, so it becomes a plain oxygen line again, and its
        // flag of "0" makes the surcharge step price it by quantity.
        if (line.plain) {
            SetCell(row, ChargeCol::PSIFlag, QStringLiteral("0"));
            for (int c : {ChargeCol::PSIInitial, ChargeCol::PSILast, ChargeCol::PSITank})
                SetCell(row, c, QString());
        }
        // Under any computation but 1, a consumption of 1 to 99 costs exactly one unit price: 50
        // consumed at 300 gives 300. From 100 on, at 0, or under computation 1, the amount comes
        // from OxygenByReading.
        if (computation != 1 && consumed >= 1 && consumed < 100)
            SetCell(row, ChargeCol::Amount, m_w.grid->TextMatrix(row, ChargeCol::UnitPrice));
        else
            SetNumber(row, ChargeCol::Amount, line.amount);
        return Commit::Continue;
    }
    // A plain oxygen line is tested as any other quantity.
    if (const std::optional<QString> refused = QuantityRefusal(q))
        return RefuseTypedQuantity(row, *refused);
    SetCell(row, ChargeCol::PSIFlag, QStringLiteral("0"));
    for (int c : {ChargeCol::PSIInitial, ChargeCol::PSILast, ChargeCol::PSITank})
        SetCell(row, c, QString());
    const double price = Cell(row, ChargeCol::UnitPrice);
    const bool markUp = m_policy.hospitalSurcharges && G().HospitalMarkUp && m_policy.plainOxygenMarkUp;
    // The mark-up is added to each unit: 2 at a price of 100 give 200 without it and 2 x 150 = 300
    // with it. The unit price cell itself keeps 100.
    SetNumber(row, ChargeCol::Amount, text::Val(q) * (markUp ? price + 50 : price));
    SetCell(row, ChargeCol::Qty, q);
    return Commit::Continue;
}

// Works in a fixed order: check the quantity, write amount and quantity, then apply the surcharge
// question and the typed mark-up to what is in the cells. For lines other than oxygen every
// refusal comes before the first amount is written, so a refused quantity does not change the
// amount.
Commit ChargeEntry::QuantityEntered(int row, const QString& q)
{
    const QString dept = Text(row, ChargeCol::Dept).trimmed();
    const double typed = text::Val(q);
    if (m_policy.oxygenLines && dept == u"OX") {
        if (OxygenEntered(row, q) == Commit::Stop)
            return Commit::Stop;
    } else {
        if (m_policy.labMaxQuantity && dept == u"LB") {
            // This only adds an upper limit; the general test still follows. With a maximum of 5,
            // a quantity of 6 is refused here, while 2.5 passes and is then judged by the decimal
            // rule.
            const double most = foundation::GetLabMaxQty(Text(row, ChargeCol::Code));
            if (typed <= 0 || typed > most)
                return RefuseTypedQuantity(
                    row, QStringLiteral("Quantity should be > 0 and <= ") + text::NumberText(most) + u'.');
        }
        if (const std::optional<QString> refused = QuantityRefusal(q))
            return RefuseTypedQuantity(row, *refused);
        const bool stockLine = Check_LocationID(dept);
        if (stockLine && G().ZeroStockCheck && m_policy.pricing != ChargePricingRule::WalkIn) {
            // The stock of this line's own item at its own location.
            const qint32 onHand = foundation::GetDrugOnHand(Text(row, ChargeCol::Location), Text(row, ChargeCol::Code));
            // The whole stock may be charged: with 10 on hand, 10 passes and 11 is refused. This
            // refusal also empties the cell.
            if (typed > onHand)
                return RefuseQuantity(
                    row,
                    QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: ") +
                        QString::number(onHand),
                    true);
        }
        // Without hospital surcharges the remaining facts keep their defaults, and only quantity
        // and unit price are filled in.
        QuantityFacts facts;
        facts.quantity = typed;
        facts.unitPrice = Cell(row, ChargeCol::UnitPrice);
        if (m_policy.hospitalSurcharges) {
            facts.listCost = m_policy.quantityMarkUpByListCost ? G().HospitalListCost : G().HospitalMarkUp;
            facts.stockLine = stockLine && m_policy.siteMarkUpOnStock;
            facts.siteMarkUpPercent = m_siteMarkUpPercent;
            facts.flatMarkUp = G().HospitalMarkUp;
        }
        SetNumber(row, ChargeCol::Amount, QuantityAmount(facts));
        SetCell(row, ChargeCol::Qty, q);
    }
    const bool statAsked = m_policy.hospitalSurcharges && G().HospitalStatCharging;
    if (statAsked && !m_policy.statOnOneUnit) {
        const bool stat = AskYes(ui::YesDoes::AddsCharge, QStringLiteral("Is it Stat/Holiday?"), true);
        foundation::LookupValues().StatAnswer = stat ? QStringLiteral("Y") : QStringLiteral("N");
        // An oxygen line read by tank pressure keeps its oxygen amount; every other line is priced
        // again from its quantity and unit price.
        const bool tankRead = Text(row, ChargeCol::PSIFlag).trimmed() == u"1";
        const double base =
            tankRead ? Cell(row, ChargeCol::Amount) : Cell(row, ChargeCol::Qty) * Cell(row, ChargeCol::UnitPrice);
        SetNumber(row, ChargeCol::Amount, SurchargedAmount(stat, base, G().HospitalCashStatRate));
    } else if (statAsked) {
        const bool stat = AskYes(ui::YesDoes::AddsCharge, QStringLiteral("Is it Stat/Holiday?"), true);
        // Both the typed quantity and the one in the cell are handed over, because an oxygen
        // reading may have replaced the typed one with its own.
        SetNumber(row,
                  ChargeCol::Amount,
                  StatAmount(stat,
                             typed,
                             Cell(row, ChargeCol::Qty),
                             Cell(row, ChargeCol::UnitPrice),
                             G().HospitalCashStatRate,
                             G().HospitalMarkUp));
    }
    // Comes last so that the surcharge step does not calculate over it. The value starts at 0, so
    // a dialog that leaves it alone changes neither price nor amount.
    if (m_policy.inputMarkUp && Parameters().ERInputMarkUpPostCharge()) {
        frmInputMarkUp markUp(m_w.window);
        markUp.InputMarkUpValue = 0;
        ui::ShowModal(&markUp);
        const double value = markUp.InputMarkUpValue;
        SetNumber(row, ChargeCol::UnitPrice, Cell(row, ChargeCol::UnitPrice) + value);
        SetNumber(row, ChargeCol::Amount, Cell(row, ChargeCol::Amount) + value);
    }
    return Commit::Continue;
}

// Unit price --------------------------------------------------------------------------------------

Commit ChargeEntry::PriceEntered(int row, const QString& p)
{
    // Three ways to take a price: the rule without a floor in ClinicalPriceEntered, the operating
    // room exception that skips the floor, and the normal test against the line's floor price.
    const QString dept = m_w.grid->TextMatrix(row, ChargeCol::Dept).trimmed();
    if (m_policy.oxygenLines && dept == u"OX")
        return Commit::Continue; // an oxygen line keeps its price
    if (!m_policy.priceFloor)
        return ClinicalPriceEntered(row, p);
    const double typed = text::Val(p);
    // Such a procedure may go below its floor, down to 0, when policy, item and parameter all
    // agree.
    if (m_policy.zeroAmountORProcedure &&
        foundation::IsORProcedureItem(m_w.grid->TextMatrix(row, ChargeCol::Code).trimmed()) &&
        Parameters().AllowZeroAmountORProcedure()) {
        SetNumber(row, ChargeCol::UnitPrice, typed);
        SetNumber(row, ChargeCol::Amount, Cell(row, ChargeCol::Qty) * typed);
        return Commit::Continue;
    }
    const QString floor = m_w.grid->TextMatrix(row, ChargeCol::FloorPrice);
    // A price equal to the floor is accepted. With a floor of 150, typing 120 puts 150 in both
    // cell and editor and stops, so pressing Enter again on the offered value succeeds.
    if (text::Val(floor) > typed) {
        if (m_policy.texts.priceBelowListTitled)
            Tell(m_policy.texts.priceBelowList + floor, ui::vbInformation);
        else
            ui::MsgBox(m_policy.texts.priceBelowList + floor, ui::vbOKOnly);
        SetCell(row, ChargeCol::UnitPrice, floor);
        if (m_policy.floorRefusalResetsAmount)
            SetNumber(row, ChargeCol::Amount, Cell(row, ChargeCol::Qty) * Cell(row, ChargeCol::UnitPrice));
        m_w.editor->setText(floor);
        return Commit::Stop;
    }
    SetCell(row, ChargeCol::UnitPrice, p);
    SetNumber(row, ChargeCol::Amount, Cell(row, ChargeCol::Qty) * Cell(row, ChargeCol::UnitPrice));
    return Commit::Continue;
}

// Amount ------------------------------------------------------------------------------------------

// The typed amount, not below quantity x unit price; the unit price follows it.
Commit ChargeEntry::AmountEntered(int row, const QString& a)
{
    if (m_policy.oxygenLines && Text(row, ChargeCol::Dept).trimmed() == u"OX")
        return Commit::Continue; // an oxygen line keeps its amount
    // Read before the tests because the quantity is both the factor of the lowest amount and,
    // where the price follows the amount, the divisor; the check below keeps a division by zero
    // out.
    const double quantity = Cell(row, ChargeCol::Qty);
    // A line without a quantity has none to divide the amount by.
    if (!(text::Val(a) > 0) || (m_policy.amountSetsUnitPrice && !(quantity > 0))) {
        Tell(QStringLiteral("Amount should be greater than zero(0)."), ui::vbInformation);
        return Commit::Stop;
    }
    if (!m_policy.amountSetsUnitPrice) {
        // The amount stands as typed, not below quantity x unit price; the unit price stays.
        const double least = Cell(row, ChargeCol::UnitPrice) * quantity;
        // With 3 at 100 the least is 300: 300 or more stands as typed, while 299 is refused and
        // replaced by 300.
        if (least <= text::Val(a)) {
            SetNumber(row, ChargeCol::Amount, text::Val(a));
            return Commit::Continue;
        }
        AmountBelowLeast(row, least);
        return Commit::Stop;
    }
    // Rounds both sides to cents, for the comparison only. A unit price held as 66.6667 times 3
    // gives 200.0001, and without rounding an amount of 200 would be refused.
    const auto twoPlaces = [](double x) { return text::RoundHalfEven(x * 100) / 100; };
    const double typed = twoPlaces(text::Val(a));
    const double price = Cell(row, ChargeCol::UnitPrice);
    // A line without a price has no lower limit, so the typed amount is its own minimum and sets
    // the price: 500 for a quantity of 4 gives 125.
    const double minimum = price == 0 ? typed : twoPlaces(price * quantity);
    // The test for above 0 is needed again after rounding: 0.004 passed the first check but is
    // 0.00 in cents.
    if (typed > 0 && typed >= minimum) {
        SetNumber(row, ChargeCol::Amount, text::Val(a));
        SetNumber(row, ChargeCol::UnitPrice, Cell(row, ChargeCol::Amount) / quantity);
        return Commit::Continue;
    }
    AmountBelowLeast(row, quantity * price);
    return Commit::Stop;
}

// Writes the lowest amount to the cell and then shows the cell's text in the editor, so both have
// the same form and the user can accept it with Enter.
void ChargeEntry::AmountBelowLeast(int row, double least)
{
    const QString text = QStringLiteral("Total Amount should be greater than or equal to QTY * Unit Price.");
    if (m_policy.texts.amountBelowTitled)
        Tell(text, ui::vbInformation);
    else
        ui::MsgBox(text, ui::vbOKOnly);
    SetNumber(row, ChargeCol::Amount, least);
    m_w.editor->setText(Text(row, ChargeCol::Amount));
}


void ChargeEntry::RejectToDeptColumn(int row)
{
    m_entry->MoveTo(row, ChargeCol::Dept);
    m_entry->EnterCurrentCell();
}

// Every answer other than Yes counts as No. In a Yes/No box the second button is No, so
// noIsDefault makes a plain Enter decline.
bool ChargeEntry::AskYes(ui::YesDoes yes, const QString& text, bool noIsDefault)
{
    return ui::Ask(yes, text, ui::vbQuestion | ui::vbYesNo | (noIsDefault ? ui::vbDefaultButton2 : 0), kConfirmation) ==
           ui::vbYes;
}

// Adds the OK button and the window's own caption; pass only the icon.
void ChargeEntry::Tell(const QString& text, int icon) const
{
    ui::MsgBox(text, icon | ui::vbOKOnly, m_policy.caption);
}

QString ChargeEntry::Text(int row, int col) const
{
    return m_w.grid->TextMatrix(row, col);
}

// Grid cells hold text, so every calculation reads its numbers back through here and works with
// the value as it was written, not with one of higher precision.
double ChargeEntry::Cell(int row, int col) const
{
    return text::Val(m_w.grid->TextMatrix(row, col));
}

void ChargeEntry::SetCell(int row, int col, const QString& value)
{
    m_w.grid->SetTextMatrix(row, col, value);
}

// The counterpart of Cell. Use it for calculated values and SetCell for text to be kept as typed.
void ChargeEntry::SetNumber(int row, int col, double value)
{
    m_w.grid->SetTextMatrix(row, col, text::NumberText(value));
}

} // namespace charges
