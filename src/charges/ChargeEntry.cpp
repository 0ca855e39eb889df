// One window's charge grid: the department list, what Enter does in each column, the package
// lines with the items left out of them, and the keys of the posted lists.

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
#include "ui/MsgBox.h"

#include <QCoreApplication>
#include <QEvent>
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
const QColor kPackageColour(0xFF, 0xC0, 0xC0); // &HC0C0FF

bool AskYes(const QString& text, bool noIsDefault)
{
    return ui::MsgBox(text, ui::vbQuestion | ui::vbYesNo | (noIsDefault ? ui::vbDefaultButton2 : 0), kConfirmation) ==
           ui::vbYes;
}

// The column of the package picker's grid that carries the package an un-used item was left out of.
constexpr int kUnusedPackageCol = 0;

} // namespace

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

void ClearUnusedPackageItems(ui::FlexGrid& items)
{
    items.Clear();
    items.SetCols(PackageItemCol::Count);
    items.SetRows(2);
    for (int c = 0; c < items.Cols(); ++c)
        items.SetTextMatrix(1, c, QString());
}

void DropUnusedPackageItems(ui::FlexGrid& items, const ui::FlexGrid& lines, const QString& packageId)
{
    for (int r = 1; r < lines.Rows(); ++r) {
        if (lines.TextMatrix(r, ChargeCol::PackageID).trimmed() == packageId)
            return; // the package still has a line
    }
    for (int r = items.Rows() - 1; r >= 1; --r) {
        if (items.TextMatrix(r, kUnusedPackageCol).trimmed() != packageId)
            continue;
        if (items.Rows() > 2) {
            items.RemoveItem(r);
        } else {
            for (int c = 0; c < items.Cols(); ++c)
                items.SetTextMatrix(r, c, QString());
        }
    }
}

ChargeEntryPolicy ChargePostingPolicy()
{
    ChargeEntryPolicy p;
    p.multiSelectRevoke = [] {
        return Parameters().MultiCancelChargeAssess() &&
               (!Parameters().MultiCancelChargeSuperVisor() || foundation::CheckUserRight(QStringLiteral("29")));
    };
    return p;
}

ChargeEntryPolicy AssessmentSlipPolicy()
{
    ChargeEntryPolicy p;
    p.doctorFeeDepts = {QStringLiteral("MD")};
    p.inputMarkUp = false;
    p.prompts = {QStringLiteral("Type the Department Code.(See Department Codes for the list)"),
                 QStringLiteral("Type the Service Code or First letters of Service Name then Press the <Enter> Key."),
                 QStringLiteral("Type quantity to charge."),
                 QString(),
                 QString()};
    p.texts.sameStockItem = QStringLiteral("Can't charge the same Medicine/Supply.");
    p.texts.sameService = QStringLiteral("Can't charge the same service.");
    p.pricing = ChargePricingRule::CashAssessment;
    p.assessmentGrid = true;
    p.slipLineLimit = true;
    p.zeroAmountORProcedure = false;
    p.postedTodayCheck = false;
    p.emptyPickRefused = true;
    p.pnfCheck = false;
    p.dosageLines = false;
    p.siteRoomClassSwitch = false;
    p.quantityMarkUpByListCost = false;
    p.statOnOneUnit = false;
    p.ignoreAllAsks = false;
    return p;
}

namespace {

// What the receivable and the walk-in share: doctors' fees of "MD" only, the amount typed, Home
// and End, the shorter refusals, the selling price, nothing added to the amounts, no package or
// OR-procedure rules.
ChargeEntryPolicy TypedAmountPolicy()
{
    ChargeEntryPolicy p;
    p.doctorFeeDepts = {QStringLiteral("MD")};
    p.heartStationLines = false;
    p.siteMarkUp = false;
    p.inputMarkUp = false;
    p.amountTyped = true;
    p.activeKeys = ui::EntryGrid::AllKeys;
    p.texts.unknownDepartment = QStringLiteral("Department code does not exist.");
    p.texts.sameStockItem = QStringLiteral("Can't charge the same Medicine/Supply.");
    p.texts.priceBelowList = QStringLiteral("Unit Price should be greater or equal to ");
    p.texts.priceBelowListTitled = true;
    p.emptyPickRefused = true;
    p.postedTodayCheck = false;
    p.companyStockPrice = false;
    p.hospitalSurcharges = false;
    p.packageEditRules = false;
    p.zeroAmountORProcedure = false;
    return p;
}

} // namespace

ChargeEntryPolicy ReceivablePolicy()
{
    ChargeEntryPolicy p = TypedAmountPolicy();
    p.prompts = {QStringLiteral("Type the Charging Code.(See Department Codes for the list)"),
                 QStringLiteral("Type the Service Code or First letters of Service Name then Press the <Enter> Key"),
                 QStringLiteral("Type how many quantity to charge"),
                 QString(),
                 QStringLiteral("Type the total amount to charge")};
    p.numericCols = {ChargeCol::Qty, ChargeCol::Amount};
    p.keepDosageWidth = true;
    p.visitChosenInWindow = true;
    p.texts.zeroAmount =
        QStringLiteral("Record(s) indicate that the amount of the item is zero! \r\nPlease contact EDP "
                       "for further assistance.");
    p.unknownDeptStays = true;
    p.arCodeKind = QStringLiteral("3");
    p.stockZeroAmountCheck = true;
    p.percentMarkUpBlank = true;
    return p;
}

ChargeEntryPolicy WalkInPolicy()
{
    ChargeEntryPolicy p = TypedAmountPolicy();
    p.prompts = {QStringLiteral("Type the Department Code.(See Department Codes for the list)"),
                 QStringLiteral("Type the Service Code or First letters of Service Name then Press the <Enter> Key."),
                 QStringLiteral("Type quantity to charge."),
                 QString(),
                 QStringLiteral("Type the total amount to charge.")};
    p.numericCols = {ChargeCol::Qty};
    p.texts.sameService = QStringLiteral("Can't charge the same service.");
    p.texts.amountBelowTitled = false;
    p.pricing = ChargePricingRule::WalkIn;
    p.pnfCheck = false;
    p.oxygenLines = false;
    p.dosageLines = false;
    p.completeByText = true;
    p.amountSetsUnitPrice = false;
    p.slipLineLimit = true;
    return p;
}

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
    Configure();
}

ChargeEntry::~ChargeEntry() = default;

void ChargeEntry::Configure()
{
    ui::EntryGrid& e = *m_entry;
    e.SetMaxLength(ChargeCol::Dept, 3);
    e.SetMaxLength(ChargeCol::Code, 8);
    e.SetMaxLength(ChargeCol::Description, 35);
    for (int col : m_policy.numericCols)
        e.SetNumericCol(col);
    const ChargeEntryPrompts& prompts = m_policy.prompts;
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
    if (m_policy.lineLimit > 0)
        e.SetMayAppend([this] { return m_w.grid->Rows() - 1 < m_policy.lineLimit; });
    if (m_policy.slipLineLimit) {
        e.SetMayAppend([this] {
            const int limit = G().NursingAssessmentMaxItems;
            return limit == 0 || m_w.grid->Rows() - 1 < limit;
        });
    }
    e.SetActiveKeys(m_policy.activeKeys);
    if (!m_policy.amountTyped)
        e.SetMayMoveToRow([this](int, int to, int col) { return MayMoveToRow(to, col); });
    e.SetClickEntersCell(true);
    e.SetLineNumberText([](int n) { return text::Str(n); });
    e.SetOpenLineRule([this](int col, int row) {
        return (col > ChargeCol::Dept && Text(row, ChargeCol::Dept).isEmpty()) ||
               (col > ChargeCol::Description && Text(row, ChargeCol::Description).isEmpty());
    });
    e.SetPlaceableRule([this](int col, int row) {
        if (m_policy.amountTyped)
            return !m_entry->ExcemptCol(col); // the department step chose the columns passed
        return !m_entry->ExcemptCol(col) || (col == ChargeCol::UnitPrice && Text(row, ChargeCol::Dept) == u"MD");
    });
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
    if (m_policy.amountTyped)
        e.SetCommit(ChargeCol::Amount, step(&ChargeEntry::AmountEntered));
}

bool ChargeEntry::VisitChosen() const
{
    if (!m_visit.idNum.trimmed().isEmpty())
        return true;
    Tell(QStringLiteral("Please select patient first."), ui::vbInformation);
    return false;
}

bool ChargeEntry::BeforeEnterCell()
{
    const int row = m_w.grid->Row();
    if (m_policy.visitChosenInWindow && m_visit.idNum.trimmed().isEmpty()) {
        m_w.editor->hide(); // no line before the window has its visit
        return false;
    }
    if (m_policy.packageEditRules && Parameters().NoPackageItemExclude() && IsPackageRow(row))
        return false; // package rows cannot be edited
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
    const bool priceTyped =
        Text(row, ChargeCol::Dept) == u"MD" || Text(row, ChargeCol::FixRate) == u"N" || G().HospitalAllowEditAmount;
    m_entry->SetExemptSlot(3, priceTyped ? 0 : ChargeCol::UnitPrice);
    return true;
}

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

bool ChargeEntry::MayMoveToRow(int to, int col) const
{
    if (col == ChargeCol::UnitPrice && !G().HospitalAllowEditAmount && Text(to, ChargeCol::Dept) != u"MD")
        return false;
    if (col > ChargeCol::Dept && Text(to, ChargeCol::Dept).isEmpty())
        return false;
    // Down also keeps off a line not looked up yet right of its description; so does Up here.
    return !(col > ChargeCol::Description && Text(to, ChargeCol::Description).isEmpty());
}

// Start, lines ------------------------------------------------------------------------------------

void ChargeEntry::Start(const chart::ChartHandOver& handOver)
{
    const bool samePatient = m_started && handOver.header.idNum.trimmed() == m_visit.idNum.trimmed() &&
                             handOver.header.hospNum.trimmed() == m_visit.hospNum.trimmed();
    m_visit = {handOver.header.idNum, handOver.header.hospNum, handOver.header.room, handOver.rateClass};
    if (m_w.departments) {
        m_w.departments->clear();
        for (const shell::ChargingDepartment& d : handOver.departments)
            m_w.departments->addTopLevelItem(new QTreeWidgetItem(QStringList{d.revenueId, d.itemName}));
    }
    if (m_w.station)
        m_w.station->setText(handOver.stationCode);
    // Another patient starts over: nothing typed for the previous one stays.
    if (!samePatient)
        Reset();
}

void ChargeEntry::Reset()
{
    foundation::LoadHospitalSettings();
    m_roomClassRateSwitch = foundation::GetRoomClassRateSwitch();
    InitGrid();
    ClearUnusedPackageItems(*m_packageItems);
    m_siteMarkUpPercent.clear();
    m_vaMarkUpAccount = Parameters().EnableVAMarkUp() && foundation::Check_VAAccount(m_visit.idNum);
    m_started = true;
}

void ChargeEntry::InitGrid()
{
    ui::FlexGrid& g = *m_w.grid;
    {
        const QSignalBlocker block(&g);
        if (m_policy.assessmentGrid)
            SetUpAssessmentLayout(g);
        else
            SetUpChargeGrid(g,
                            {G().HospitalShowAmount,
                             m_policy.dosageLines && Parameters().ShowDosagePostMedicines(),
                             m_policy.keepDosageWidth});
    }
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

double ChargeEntry::Total() const
{
    double total = 0;
    for (int r = 1; r < m_w.grid->Rows(); ++r)
        total += Cell(r, ChargeCol::Amount);
    return total;
}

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
    if (ui::MsgBox(m_policy.texts.deleteLine, ui::vbYesNo | ui::vbQuestion, kConfirmation) != ui::vbYes)
        return;
    const QString package = Text(row, ChargeCol::PackageID).trimmed();
    m_entry->DeleteRow(row);
    m_w.editor->hide();
    // The lines left are numbered again from 1.
    for (int r = 1; r < g.Rows(); ++r)
        g.SetTextMatrix(r, ChargeCol::Line, QString::number(r));
    if (!package.isEmpty())
        DropUnusedPackageItems(*m_packageItems, g, package);
}

void ChargeEntry::IgnoreAll()
{
    if (m_policy.ignoreAllAsks && ui::MsgBox(QStringLiteral("Entered data will be cleared. Do you want to continue?"),
                                             ui::vbYesNo | ui::vbQuestion,
                                             kConfirmation) != ui::vbYes)
        return;
    InitGrid();
    ClearUnusedPackageItems(*m_packageItems);
}

// Packages ----------------------------------------------------------------------------------------

void ChargeEntry::PickPackage()
{
    {
        frmListPackage picker(m_w.grid, m_packageItems, m_w.window);
        ui::ShowModal(&picker);
    }
    MarkPackageRows();
    m_entry->Start();
    m_entry->CountLines();
    m_w.grid->setCurrentCell(m_w.grid->Rows() - 1, ChargeCol::Dept);
}

bool ChargeEntry::IsPackageRow(int row) const
{
    return row >= 1 && row < m_w.grid->Rows() && !Text(row, ChargeCol::PackageID).isEmpty();
}

void ChargeEntry::MarkPackageRows()
{
    ui::FlexGrid& g = *m_w.grid;
    for (int r = 1; r < g.Rows(); ++r) {
        if (Text(r, ChargeCol::PackageID).isEmpty())
            continue;
        for (int c = 1; c < g.Cols(); ++c)
            g.SetCellBackColor(r, c, kPackageColour);
        if (Parameters().HidePackageItemPrice()) {
            g.SetCellForeColor(r, ChargeCol::UnitPrice, kPackageColour);
            g.SetCellForeColor(r, ChargeCol::Amount, kPackageColour);
        }
    }
}

// Checks ------------------------------------------------------------------------------------------

bool ChargeEntry::Check_DeptCode(const QString& code) const
{
    return m_w.departments && DepartmentListed(*m_w.departments, code);
}

bool ChargeEntry::Check_LocationID(const QString& revenueId)
{
    return CheckRevenueLocation(revenueId);
}

bool ChargeEntry::Check_Code(const QString& itemCode) const
{
    return ItemOnAnotherLine(*m_w.grid, itemCode);
}

void ChargeEntry::DepartmentChosen()
{
    if (m_w.grid->Col() != ChargeCol::Dept)
        return;
    if (QTreeWidgetItem* item = m_w.departments->currentItem())
        m_w.editor->setText(item->text(0));
    m_w.editor->setFocus();
}

// Department code ---------------------------------------------------------------------------------

Commit ChargeEntry::DeptEntered(int row, const QString& text)
{
    const QString old = m_w.grid->TextMatrix(row, ChargeCol::Dept);
    SetCell(row, ChargeCol::Dept, text);
    if (!Check_DeptCode(text.trimmed())) {
        Tell(m_policy.texts.unknownDepartment, ui::vbInformation);
        if (!m_policy.unknownDeptStays)
            SetCell(row, ChargeCol::Dept, old);
        return Commit::Stop; // the editor keeps the typed text
    }
    const QString description = m_w.grid->TextMatrix(row, ChargeCol::Description).trimmed();
    if (!old.isEmpty() && old != text && !description.isEmpty()) {
        const bool yes = ui::MsgBox(QStringLiteral("This will remove ") + description + QStringLiteral(".\r\n\r\n") +
                                        QStringLiteral("Are you sure you want to continue?"),
                                    ui::vbQuestion | ui::vbYesNo,
                                    kConfirmation) == ui::vbYes;
        if (!yes) {
            SetCell(row, ChargeCol::Dept, old);
            m_w.editor->hide();
            return Commit::Stop;
        }
        for (int c = ChargeCol::Code; c < m_w.grid->Cols(); ++c)
            SetCell(row, c, QString());
    }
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
        m_entry->SetExemptSlot(2, ChargeCol::Amount);
        m_entry->SetExemptSlot(3, Text(row, ChargeCol::Dept).trimmed() == u"MD" ? 0 : ChargeCol::UnitPrice);
    }
}

// Quantity ----------------------------------------------------------------------------------------

Commit ChargeEntry::RefuseQuantity(int row, const QString& message, bool emptyCell)
{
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
    if (AskYes(QStringLiteral("Is this a PSI Oxygen?"), true)) {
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
        if (line.plain) {
            SetCell(row, ChargeCol::PSIFlag, QStringLiteral("0"));
            for (int c : {ChargeCol::PSIInitial, ChargeCol::PSILast, ChargeCol::PSITank})
                SetCell(row, c, QString());
        }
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
    SetNumber(row, ChargeCol::Amount, text::Val(q) * (markUp ? price + 50 : price));
    SetCell(row, ChargeCol::Qty, q);
    return Commit::Continue;
}

Commit ChargeEntry::QuantityEntered(int row, const QString& q)
{
    const QString dept = Text(row, ChargeCol::Dept).trimmed();
    const double typed = text::Val(q);
    if (m_policy.oxygenLines && dept == u"OX") {
        if (OxygenEntered(row, q) == Commit::Stop)
            return Commit::Stop;
    } else {
        if (m_policy.labMaxQuantity && dept == u"LB") {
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
            if (typed > onHand)
                return RefuseQuantity(
                    row,
                    QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: ") +
                        QString::number(onHand),
                    true);
        }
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
        const bool stat = AskYes(QStringLiteral("Is it Stat/Holiday?"), true);
        foundation::LookupValues().StatAnswer = stat ? QStringLiteral("Y") : QStringLiteral("N");
        // An oxygen line read by tank pressure keeps its oxygen amount; every other line is priced
        // again from its quantity and unit price.
        const bool tankRead = Text(row, ChargeCol::PSIFlag).trimmed() == u"1";
        const double base =
            tankRead ? Cell(row, ChargeCol::Amount) : Cell(row, ChargeCol::Qty) * Cell(row, ChargeCol::UnitPrice);
        SetNumber(row, ChargeCol::Amount, SurchargedAmount(stat, base, G().HospitalCashStatRate));
    } else if (statAsked) {
        const bool stat = AskYes(QStringLiteral("Is it Stat/Holiday?"), true);
        SetNumber(row,
                  ChargeCol::Amount,
                  StatAmount(stat,
                             typed,
                             Cell(row, ChargeCol::Qty),
                             Cell(row, ChargeCol::UnitPrice),
                             G().HospitalCashStatRate,
                             G().HospitalMarkUp));
    }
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
    const QString dept = m_w.grid->TextMatrix(row, ChargeCol::Dept).trimmed();
    if (m_policy.oxygenLines && dept == u"OX")
        return Commit::Continue; // an oxygen line keeps its price
    if (!m_policy.priceFloor)
        return ClinicalPriceEntered(row, p);
    const double typed = text::Val(p);
    if (m_policy.zeroAmountORProcedure &&
        foundation::IsORProcedureItem(m_w.grid->TextMatrix(row, ChargeCol::Code).trimmed()) &&
        Parameters().AllowZeroAmountORProcedure()) {
        SetNumber(row, ChargeCol::UnitPrice, typed);
        SetNumber(row, ChargeCol::Amount, Cell(row, ChargeCol::Qty) * typed);
        return Commit::Continue;
    }
    const QString floor = m_w.grid->TextMatrix(row, ChargeCol::FloorPrice);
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
    const double quantity = Cell(row, ChargeCol::Qty);
    // A line without a quantity has none to divide the amount by.
    if (!(text::Val(a) > 0) || (m_policy.amountSetsUnitPrice && !(quantity > 0))) {
        Tell(QStringLiteral("Amount should be greater than zero(0)."), ui::vbInformation);
        return Commit::Stop;
    }
    if (!m_policy.amountSetsUnitPrice) {
        // The amount stands as typed, not below quantity x unit price; the unit price stays.
        const double least = Cell(row, ChargeCol::UnitPrice) * quantity;
        if (least <= text::Val(a)) {
            SetNumber(row, ChargeCol::Amount, text::Val(a));
            return Commit::Continue;
        }
        AmountBelowLeast(row, least);
        return Commit::Stop;
    }
    const auto twoPlaces = [](double x) { return text::RoundHalfEven(x * 100) / 100; };
    const double typed = twoPlaces(text::Val(a));
    const double price = Cell(row, ChargeCol::UnitPrice);
    const double minimum = price == 0 ? typed : twoPlaces(price * quantity);
    if (typed > 0 && typed >= minimum) {
        SetNumber(row, ChargeCol::Amount, text::Val(a));
        SetNumber(row, ChargeCol::UnitPrice, Cell(row, ChargeCol::Amount) / quantity);
        return Commit::Continue;
    }
    AmountBelowLeast(row, quantity * price);
    return Commit::Stop;
}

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

// Item code ---------------------------------------------------------------------------------------

Commit ChargeEntry::ItemEntered(int row, const QString& text)
{
    const QString dept = m_w.grid->TextMatrix(row, ChargeCol::Dept);
    if (dept.trimmed().isEmpty() || !Check_DeptCode(dept))
        return Commit::Continue;
    if (m_policy.siteMarkUp && G().HospitalClientCode == u"KUD")
        SiteMarkUpStep();
    if (!Check_LocationID(dept.trimmed()))
        return ServiceEntered(row, text);
    return StockItemEntered(row, text);
}

void ChargeEntry::SiteMarkUpStep()
{
    const db::Recordset admission = foundation::Db().open(
        QStringLiteral("Select AdmissiontypeID from Patient_data..tbPatient2 where idnum = ?"), {m_visit.idNum});
    if (admission.IsEmpty())
        return;
    if (text::Val(admission.Text(QStringLiteral("AdmissiontypeID"))) != 9) {
        if (!m_policy.siteMarkUpKept)
            m_siteMarkUpPercent.clear();
        return;
    }
    // No mark-up on file is no mark-up.
    const db::Recordset markUp = foundation::Db().open(QStringLiteral("Select Markup from Station..tbCoMarkUp"));
    if (!markUp.IsEmpty())
        m_siteMarkUpPercent = markUp.Text(QStringLiteral("Markup"));
}

Commit ChargeEntry::StockItemEntered(int row, const QString& text)
{
    const QString dept = m_w.grid->TextMatrix(row, ChargeCol::Dept);
    const QString location = foundation::LookupValues().CurrentLocationID;
    QString code = text;
    if (!(text::Val(text) > 0)) {
        code = shell::DrugListPlain().ShowList(text, false, location);
        m_w.editor->setText(code);
        if (code.trimmed().isEmpty()) {
            if (m_policy.emptyPickRefused)
                Tell(QStringLiteral("Code does not exist."), ui::vbInformation);
            return Commit::Stop;
        }
    }
    const bool picked = !(text::Val(text) > 0);
    const bool walkIn = m_policy.pricing == ChargePricingRule::WalkIn;
    const bool roomClassRule = !walkIn && (m_policy.siteRoomClassSwitch && G().HospitalClientCode == u"YBN"
                                               ? m_roomClassRateSwitch
                                               : Parameters().InventoryRoomClassRate());
    components::clsDrug& drugs = shell::DrugLookup();
    // This line's item, kept apart from whatever the component loads next; a picked item is tested
    // as a typed one is.
    const std::optional<components::DrugItem> found =
        ActiveItem(drugs.SearchDrug(code, location, roomClassRule ? m_visit.idNum : QString()));
    if (!found)
        return Commit::Stop;
    const components::DrugItem& item = *found;
    const auto noStock = [&] {
        if (walkIn || !G().ZeroStockCheck || item.Invent.StockOnHand > 0)
            return false;
        Tell(item.DrugName + QStringLiteral(" has no stocks left. The system can't process the specified item."),
             ui::vbCritical);
        m_w.grid->viewport()->update();
        return true;
    };
    const auto duplicate = [&] {
        m_w.editor->setText(item.DrugCode);
        if (m_policy.postedTodayCheck && foundation::Check_PostedToday(m_visit.idNum, item.DrugCode, dept.trimmed()))
            return true;
        if (!Check_Code(item.DrugCode))
            return false;
        Tell(m_policy.texts.sameStockItem, ui::vbInformation);
        SetCell(row, ChargeCol::Description, QString());
        return true;
    };
    const bool duplicateFirst = m_policy.stockOrder == ChargeStockOrder::DuplicateFirst ||
                                (picked && m_policy.stockOrder == ChargeStockOrder::PickedDuplicateFirst);
    if (duplicateFirst ? (duplicate() || noStock()) : (noStock() || duplicate()))
        return Commit::Stop;
    if (m_policy.pnfCheck && Parameters().CheckPNF() && !item.DrugCode.isEmpty() &&
        foundation::GetInventoryType(location) != u"C" && !foundation::IsPNFDrug(item.DrugCode) &&
        foundation::IsCF4Required(m_visit.idNum)) {
        if (Parameters().NoPNFByPass()) {
            Tell(QStringLiteral("Item is not under PNF list."), ui::vbInformation);
            return Commit::Stop;
        }
        if (!AskYes(QStringLiteral("Item is not under PNF list. Would you like to continue?"), false))
            return Commit::Stop;
    }
    SetCell(row, ChargeCol::Code, item.DrugCode);
    SetCell(row,
            ChargeCol::Description,
            G().NursingAppendDrugName ? item.DrugName + u' ' + item.Description : item.DrugName);
    SetCell(row, ChargeCol::Qty, QStringLiteral("1"));
    if (walkIn) {
        // The out-patient selling price; a package (a code ending in "P") at class "A".
        if (item.DrugCode.trimmed().endsWith(u'P'))
            SetCell(row, ChargeCol::UnitPrice, foundation::GetPackageRate(item.DrugCode, QStringLiteral("A")));
        else
            SetNumber(row, ChargeCol::UnitPrice, item.Invent.SellingPriceOut);
    } else {
        StockPriceFacts facts = StockFacts(item, dept, location);
        if (!m_policy.companyStockPrice)
            facts.companyPrice.reset(); // the selling price
        SetNumber(row, ChargeCol::UnitPrice, StockUnitPrice(facts));
        // A package item (its code ends in "P") at its package's rate for the room's class.
        if (m_policy.pricing == ChargePricingRule::ClinicalAssessment && !facts.outPriceAlways &&
            item.DrugCode.trimmed().endsWith(u'P'))
            SetCell(row, ChargeCol::UnitPrice, foundation::GetPackageRate(item.DrugCode, m_visit.rateClass));
    }
    SetNumber(row, ChargeCol::Amount, Cell(row, ChargeCol::Qty) * Cell(row, ChargeCol::UnitPrice));
    SetCell(row, ChargeCol::Location, location);
    SetCell(row, ChargeCol::ARCode, foundation::GetARCode(dept.trimmed(), m_policy.arModule, m_policy.arCodeKind));
    SetCell(row, ChargeCol::FloorPrice, m_w.grid->TextMatrix(row, ChargeCol::UnitPrice));

    if (m_policy.lineKinds == ChargeLineKinds::ClinicalAssessment && picked)
        SetCell(row, ChargeCol::FixRate, QStringLiteral("Y"));
    if (m_policy.dosageLines && Parameters().ShowDosagePostMedicines() && foundation::IsPharmacyRevenue(dept)) {
        components::CodeSearchComponent& search = components::CodeSearch();
        if (search.SearchListing(QString(), components::CodeSearchDosage)) {
            SetCell(row, ChargeCol::DosageID, search.DosageRecord().ResultCode);
            SetCell(row, ChargeCol::Qty, search.DosageRecord().Frequency);
            if (Check_LocationID(dept.trimmed()) && G().ZeroStockCheck &&
                item.Invent.StockOnHand < Cell(row, ChargeCol::Qty)) {
                Tell(QStringLiteral("There is no stock left for ") + item.DrugName +
                         QStringLiteral(". The system can't process the specified item."),
                     ui::vbCritical);
                for (int c = ChargeCol::Code; c < ChargeCol::Count; ++c)
                    SetCell(row, c, QString());
                m_w.editor->clear();
                m_entry->MoveTo(row, ChargeCol::Code);
                return Commit::Stop;
            }
            // The amount follows the quantity the dosage gave.
            SetNumber(row, ChargeCol::Amount, Cell(row, ChargeCol::Qty) * Cell(row, ChargeCol::UnitPrice));
        } else if (m_w.grid->TextMatrix(row, ChargeCol::DosageID).isEmpty()) {
            Tell(QStringLiteral("DOSAGE ID for ") + item.DrugName +
                     QStringLiteral(" is empty. The system can't process the specified item."),
                 ui::vbCritical);
            m_entry->MoveTo(row, ChargeCol::Code);
            return Commit::Stop;
        }
    }
    return m_policy.stockZeroAmountCheck ? ZeroAmountCheck(row) : Commit::Continue;
}

// Services ----------------------------------------------------------------------------------------

Commit ChargeEntry::ServiceEntered(int row, const QString& text)
{
    if (m_policy.lineKinds == ChargeLineKinds::ClinicalAssessment)
        return ClinicalServiceEntered(row, text);
    const QString dept = m_w.grid->TextMatrix(row, ChargeCol::Dept);
    if (m_policy.heartStationLines && dept.trimmed() == u"HS")
        return HeartStationEntered(row, dept, text);
    if (m_policy.doctorFeeDepts.contains(dept))
        return DoctorFeeEntered(row, text);
    return OtherRevenueEntered(row, dept, text);
}

namespace {

// The patient-search component reads the visit again before the line is priced.
void RefreshVisit(const QString& idNum)
{
    if (!components::HasPatientSearch())
        return;
    components::clsPatientSearch& search = components::PatientSearch();
    if (chart::IsOutPatientVisit(idNum))
        search.PatientClass().clsOutPatient().Refresh();
    else
        search.Admission().Refresh();
}

QString FixRate(const components::PricedRecord& record)
{
    return Parameters().UseBFileFixRate() ? record.Fixrate : QStringLiteral("Y");
}

} // namespace

// The unit price of a service line: by the visit's rate class for a charge; at the cashier by the
// visit's rate letter (RateI under the international rate).
double ChargeEntry::ServicePrice(const components::PricedRecord& record,
                                 const QString& dept,
                                 const QString& code,
                                 bool otherRevenue) const
{
    const ExamPatient patient = ChargePatient(m_visit.idNum, m_visit.room, m_vaMarkUpAccount);
    if (m_policy.pricing == ChargePricingRule::Charge) {
        const QString rateClass = ServiceRateClass(ReadServiceRateFacts(patient, otherRevenue));
        return ServiceUnitPrice(record, rateClass, patient, dept, code);
    }
    const bool international = !Parameters().ERExcludeCashInRateI() && G().NursingInternationalRateClass;
    return AssessmentServicePrice(record, DoctorFeeClass(patient), !otherRevenue, international, [&] {
        return foundation::GetRateByClass(m_visit.idNum, m_visit.room, dept, code);
    });
}

// The price facts of a stock item; at the cashier without company price or VA mark-up, and at site
// FORVY a pharmacy item at the out-patient price.
StockPriceFacts
ChargeEntry::StockFacts(const components::DrugItem& item, const QString& dept, const QString& location) const
{
    if (m_policy.pricing == ChargePricingRule::Charge)
        return ReadStockPriceFacts(item, ChargePatient(m_visit.idNum, m_visit.room, m_vaMarkUpAccount), location);
    // At the cashier's prices.
    StockPriceFacts facts = ReadStockPriceFacts(item, ChargePatient(m_visit.idNum, m_visit.room, false), location);
    facts.companyPrice.reset();
    facts.outPriceAlways = G().HospitalClientCode == u"FORVY" && dept == u"PH";
    return facts;
}

Commit ChargeEntry::HeartStationEntered(int row, const QString& dept, const QString& text)
{
    components::CodeSearchComponent& search = components::CodeSearch();
    if (!search.SearchListing(text.trimmed(), components::CodeSearchHSExam))
        return Commit::Stop;
    const components::HSExamRecordData record = search.HSExamRecord();
    m_w.editor->setText(record.ResultCode);
    if (foundation::Check_PostedToday(m_visit.idNum, record.ResultCode, dept.trimmed()))
        return Commit::Stop;
    if (Check_Code(record.ResultCode)) {
        Tell(QStringLiteral("Can't charge the same service."), ui::vbInformation);
        return Commit::Stop;
    }
    SetCell(row, ChargeCol::Code, record.ResultCode);
    SetCell(row, ChargeCol::Description, record.HSExam);
    RefreshVisit(m_visit.idNum);
    SetNumber(row, ChargeCol::UnitPrice, ServicePrice(record, dept, record.ResultCode, false));
    SetCell(row, ChargeCol::ARCode, foundation::GetARCode(dept.trimmed(), m_policy.arModule, m_policy.arCodeKind));
    SetCell(row, ChargeCol::Qty, QStringLiteral("1"));
    SetCell(row, ChargeCol::FloorPrice, m_w.grid->TextMatrix(row, ChargeCol::UnitPrice));
    SetNumber(row, ChargeCol::Amount, Cell(row, ChargeCol::Qty) * Cell(row, ChargeCol::UnitPrice));
    SetCell(row, ChargeCol::FixRate, FixRate(record));
    return ZeroAmountCheck(row);
}

Commit ChargeEntry::OtherRevenueEntered(int row, const QString& dept, const QString& text)
{
    components::CodeSearchComponent& search = components::CodeSearch();
    search.SetOtherSectionID(dept.trimmed());
    if (!search.SearchListing(text.trimmed(), components::CodeSearchOtherRevenue))
        return Commit::Stop;
    const components::OtherRevenueRecordData record = search.OtherRevenueRecord();
    m_w.editor->setText(record.ResultCode);
    if (m_policy.postedTodayCheck && foundation::Check_PostedToday(m_visit.idNum, record.ResultCode, dept.trimmed()))
        return Commit::Stop;
    if (Check_Code(record.ResultCode)) {
        Tell(m_policy.texts.sameService, ui::vbInformation);
        return Commit::Stop;
    }
    SetCell(row, ChargeCol::Code, record.ResultCode);
    SetCell(row, ChargeCol::Description, record.OtherRevenue);
    const bool walkIn = m_policy.pricing == ChargePricingRule::WalkIn;
    if (walkIn) {
        // The class A rate, class I with international rates; the amount waits for the quantity.
        SetNumber(row, ChargeCol::UnitPrice, G().NursingInternationalRateClass ? record.RateI : record.ratea);
    } else {
        RefreshVisit(m_visit.idNum);
        SetNumber(row, ChargeCol::UnitPrice, ServicePrice(record, dept, record.ResultCode, true));
    }
    SetCell(row, ChargeCol::ARCode, foundation::GetARCode(dept.trimmed(), m_policy.arModule, m_policy.arCodeKind));
    SetCell(row, ChargeCol::Qty, QStringLiteral("1"));
    SetCell(row, ChargeCol::FloorPrice, m_w.grid->TextMatrix(row, ChargeCol::UnitPrice));
    const double amount = Cell(row, ChargeCol::Qty) * Cell(row, ChargeCol::UnitPrice);
    if (!walkIn)
        SetNumber(row, ChargeCol::Amount, m_policy.hospitalSurcharges && G().HospitalMarkUp ? amount + 50 : amount);
    if (m_policy.erMarkUpChooser && Parameters().UseNewERMarkUp() && dept == u"ER") {
        frmMarkUp chooser(m_w.window);
        ui::ShowModal(&chooser);
        if (chooser.MarkUpValue > 0) {
            const ChosenMarkUp markUp =
                ApplyChosenMarkUp(Cell(row, ChargeCol::UnitPrice), chooser.MarkUpValue, chooser.MarkUpOperation);
            if (markUp.applied) {
                SetNumber(row, ChargeCol::UnitPrice, markUp.unitPrice);
                const bool blank = m_policy.percentMarkUpBlank && chooser.MarkUpOperation == 1;
                SetCell(row, ChargeCol::MarkUp, blank ? u' ' + markUp.text : markUp.text);
            }
            SetNumber(row, ChargeCol::Amount, Cell(row, ChargeCol::Qty) * Cell(row, ChargeCol::UnitPrice));
        }
    }
    SetCell(row, ChargeCol::FixRate, FixRate(record));
    return walkIn ? Commit::Continue : ZeroAmountCheck(row);
}

// The item the drug look-up found; none, after saying so, when it found none or an inactive one.
std::optional<components::DrugItem> ChargeEntry::ActiveItem(bool found) const
{
    if (!found) {
        Tell(QStringLiteral("Code does not exist."), ui::vbInformation);
        return std::nullopt;
    }
    components::DrugItem item = shell::DrugLookup().Drug();
    if (item.Status) {
        Tell(QStringLiteral("Record is inactive. Please check build file of items."), ui::vbExclamation);
        return std::nullopt;
    }
    return item;
}

// The doctor picked for the line: its code and name; false when none was picked.
bool ChargeEntry::DoctorLookedUp(int row, const QString& text)
{
    components::CodeSearchComponent& search = components::CodeSearch();
    if (!search.SearchListing(text, components::CodeSearchDoctor))
        return false;
    const components::CodeSearchDoctorRecord doctor = search.DoctorRecord();
    m_w.editor->setText(doctor.ResultCode);
    SetCell(row, ChargeCol::Code, doctor.ResultCode);
    SetCell(row, ChargeCol::Description, doctor.LastName.trimmed() + QStringLiteral(", ") + doctor.FirstName.trimmed());
    return true;
}

Commit ChargeEntry::DoctorFeeEntered(int row, const QString& text)
{
    if (!DoctorLookedUp(row, text))
        return Commit::Stop;
    SetCell(row, ChargeCol::Qty, QStringLiteral("1"));
    if (m_policy.pricing == ChargePricingRule::WalkIn) {
        // The clerk types the fee.
        for (int c : {ChargeCol::UnitPrice, ChargeCol::Amount, ChargeCol::FloorPrice})
            SetCell(row, c, QStringLiteral("0"));
        return Commit::Continue;
    }
    const QString code = m_w.grid->TextMatrix(row, ChargeCol::Code);
    double fee = 0;
    if (!foundation::HasDoctorBillRate(code.trimmed()) && G().HospitalShowAmount) {
        const ExamPatient patient = ChargePatient(m_visit.idNum, m_visit.room, m_vaMarkUpAccount);
        fee = foundation::GetDoctorRate(code, DoctorFeeClass(patient));
    } else {
        frmDoctorsFee fees(m_w.window);
        fees.DoctorCode = m_w.editor->text();
        fees.DoctorName = m_w.grid->TextMatrix(row, ChargeCol::Description);
        if (!fees.SearchRecord()) {
            Tell(QStringLiteral("No Record(s) found in the Doctor's Fee table! \r\nPlease contact EDP for further "
                                "assistance."),
                 ui::vbCritical);
            for (int c = m_policy.doctorFeeRefusalClearsFrom; c < m_w.grid->Cols(); ++c)
                SetCell(row, c, QString());
            m_w.editor->clear();
            RejectToDeptColumn(row);
            return Commit::Stop;
        }
        ui::ShowModal(&fees);
        fee = fees.SelectedDoctorFee;
    }
    SetNumber(row, ChargeCol::UnitPrice, fee);
    SetCell(row, ChargeCol::Amount, m_w.grid->TextMatrix(row, ChargeCol::UnitPrice));
    SetCell(row, ChargeCol::FloorPrice, m_w.grid->TextMatrix(row, ChargeCol::UnitPrice));
    return ZeroAmountCheck(row);
}

Commit ChargeEntry::ZeroAmountCheck(int row)
{
    if (Cell(row, ChargeCol::UnitPrice) > 0 || G().HospitalShowAmount)
        return Commit::Continue;
    Tell(m_policy.texts.zeroAmount, ui::vbCritical);
    for (int c = m_policy.zeroAmountClearsFrom; c < m_w.grid->Cols(); ++c)
        SetCell(row, c, QString());
    m_w.editor->clear();
    RejectToDeptColumn(row);
    return Commit::Stop;
}

void ChargeEntry::RejectToDeptColumn(int row)
{
    m_entry->MoveTo(row, ChargeCol::Dept);
    m_entry->EnterCurrentCell();
}

void ChargeEntry::Tell(const QString& text, int icon) const
{
    ui::MsgBox(text, icon | ui::vbOKOnly, m_policy.caption);
}

QString ChargeEntry::Text(int row, int col) const
{
    return m_w.grid->TextMatrix(row, col);
}

double ChargeEntry::Cell(int row, int col) const
{
    return text::Val(m_w.grid->TextMatrix(row, col));
}

void ChargeEntry::SetCell(int row, int col, const QString& value)
{
    m_w.grid->SetTextMatrix(row, col, value);
}

void ChargeEntry::SetNumber(int row, int col, double value)
{
    m_w.grid->SetTextMatrix(row, col, text::NumberText(value));
}

// Posted lists ------------------------------------------------------------------------------------

namespace {

class PostedListFilter : public QObject
{
public:
    PostedListFilter(ui::FlexGrid& list, PostedListKeys keys)
        : QObject(&list)
        , m_list(list)
        , m_keys(std::move(keys))
    {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_list || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier))
            return false;
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End: {
            if (m_moving)
                return false;
            // The list moves first; a line reached by the key is chosen as a click chooses it.
            const int before = m_list.Row();
            m_moving = true;
            QCoreApplication::sendEvent(&m_list, event);
            m_moving = false;
            if (m_list.Row() >= 1 && m_list.Row() != before)
                Run(m_keys.chosen);
            return true;
        }
        default:
            break;
        }
        if (m_list.Row() < 1)
            return false;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Run(m_keys.revoke);
            return true;
        case Qt::Key_Space:
            if (m_keys.multiSelect && m_keys.multiSelect())
                Run(m_keys.tick);
            else
                Run(m_keys.chosen);
            return true;
        default:
            return false;
        }
    }

private:
    static void Run(const std::function<void()>& fn)
    {
        if (!fn)
            return;
        try {
            fn();
        } catch (const std::exception& e) {
            foundation::ShowErrorBox(e);
        }
    }

    ui::FlexGrid& m_list;
    PostedListKeys m_keys;
    bool m_moving = false;
};

} // namespace

void AttachPostedListKeys(ui::FlexGrid& list, PostedListKeys keys)
{
    list.setTabKeyNavigation(false);
    auto* filter = new PostedListFilter(list, keys);
    list.installEventFilter(filter);
}

void ReturnFromViewer(QWidget* window, QLineEdit* editor)
{
    if (!window || !window->isVisible())
        return;
    window->raise();
    window->activateWindow();
    if (editor && editor->isVisible())
        editor->setFocus();
}

} // namespace charges
