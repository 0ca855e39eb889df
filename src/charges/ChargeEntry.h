#pragma once

#include "charges/ChargePosting.h"
#include "ui/EntryGrid.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QLabel;
class QLineEdit;
class QTreeWidget;
class QWidget;

namespace chart {
struct ChartHandOver;
}

namespace ui {
class FlexGrid;
enum class YesDoes;
} // namespace ui

namespace components {
struct DrugItem;
struct PricedRecord;
} // namespace components

namespace charges {

struct StockPriceFacts;

// Columns of the charge grid.
namespace ChargeCol {
constexpr int Line = 0;
constexpr int Dept = 1; // department (revenue) code
constexpr int Code = 2; // item or service code
constexpr int Description = 3;
constexpr int Qty = 4;
constexpr int UnitPrice = 5;
constexpr int Amount = 6;
constexpr int Location = 7;    // inventory location of a stock line
constexpr int ARCode = 8;      // accounts-receivable code
constexpr int Unused = 9;      // only ever emptied
constexpr int FloorPrice = 10; // the unit price as looked up: a typed price may not go below it
constexpr int PSIFlag = 11;    // "1" oxygen priced by tank readings, "0" a plain oxygen line
constexpr int PSIInitial = 12;
constexpr int PSILast = 13;
constexpr int PSITank = 14;
constexpr int PackageID = 15; // not empty: a package row
constexpr int MarkUp = 16;    // the mark-up applied to the unit price, as text
constexpr int DosageID = 17;
constexpr int FixRate = 18; // "N": the unit price may be typed
constexpr int Count = 19;
} // namespace ChargeCol

// The quantity typed on a line, as every charge grid tests it: a plain oxygen line, like any
// other, above 0 and a valid quantity (whole, or with decimal quantities allowed any number).
// The refusal's text, or nothing when the quantity stands.
std::optional<QString> QuantityRefusal(const QString& quantity);

// The items left out of the packages on a charge grid, in the package picker's columns with the
// package's code in column 0: emptied (the picker's 11 columns, one empty row), and those of a
// package dropped once no line of the charge grid holds the package any more.
void ClearUnusedPackageItems(ui::FlexGrid& items);
void DropUnusedPackageItems(ui::FlexGrid& items, const ui::FlexGrid& lines, const QString& packageId);

// The prompts a window's grid shows over its cells; an empty prompt keeps the one shown.
struct ChargeEntryPrompts
{
    QString dept = QStringLiteral("Enter Department Code.");
    QString code = QStringLiteral("Enter the Service Code or First letters of Service Name then Press the <Enter> Key");
    QString qty = QStringLiteral("Enter quantity to charge.");
    QString unitPrice = QStringLiteral("Enter unit price.");
    QString amount = QStringLiteral("Enter total amount to charge.");
};

// The texts of the refusals that the windows word differently.
struct ChargeEntryTexts
{
    QString unknownDepartment =
        QStringLiteral("Department code does not exist. Please refer to the list of department codes.");
    QString sameStockItem = QStringLiteral("Can't charge the same medicine or supply.");
    QString sameService = QStringLiteral("Can't charge the same Service."); // another line of the service
    // A typed service code that no service begins with: the look-up shows no list to pick from.
    QString noSuchService = QStringLiteral("Code does not exist.");
    QString zeroAmount = QStringLiteral("Record(s) indicate that the amount of the item is zero(0)! \r\nPlease "
                                        "contact EDP for further assistance.");
    QString deleteLine = QStringLiteral("Are you sure to delete the request?");
    QString priceBelowList = QStringLiteral("Unit Price should be greater >= "); // the list price follows
    bool priceBelowListTitled = false; // the refusal of a price below the list price has the entry's title
    bool amountBelowTitled = true;     // the refusal of an amount below quantity x unit price has the entry's title
};

// How the look-ups price a line.
enum class ChargePricingRule
{
    Charge,         // the visit's selling price, company price and VA mark-up; rate class by visit
    CashAssessment, // the cashier's prices: no company price or VA mark-up, rate letter of the visit
    // The cashier's prices with a package item's package rate; services by the clinical rate class
    // (ERClinAssessRate), the site's RateB of exams and the portable machine's fee.
    ClinicalAssessment,
    // The walk-in's fixed prices, no visit behind them: the out-patient selling price, packages at
    // class "A"; the class A rate, class I with international rates, no amount before the
    // quantity; a doctor's fee at 0, typed by the clerk; no stock check.
    WalkIn,
};

// Which look-ups an item code runs besides stock items.
enum class ChargeLineKinds
{
    Charge, // heart-station exams, doctors' fees, other revenues
    // Doctors' fees typed later, services then the ancillary exams, the pharmacy and supplies of
    // departments without a stock location; each line asks for its remarks and specimen.
    ClinicalAssessment,
};

// The order of a stock item's refusals.
enum class ChargeStockOrder
{
    StockFirst,           // no stock, then a second line of it
    PickedDuplicateFirst, // an item picked from the list: a second line of it first
    DuplicateFirst,       // a second line of it first, typed or picked
};

// Where the windows' charge grids differ. Each field is one difference of the windows' rules.
struct ChargeEntryPolicy
{
    QString caption = QStringLiteral("Notification"); // title of the entry's messages
    QString arModule = QStringLiteral("ERM");         // the module the AR codes are looked up for
    // Departments whose lines are doctors' fees (looked up as doctors, fee by class or table).
    QStringList doctorFeeDepts{QStringLiteral("SN"), QStringLiteral("MD")};
    bool heartStationLines = true; // "HS" lines are looked up as heart-station exams
    bool siteMarkUp = true;        // site KUD: the company mark-up of admission type 9
    bool erMarkUpChooser = true;   // an "ER" service line asks for its mark-up (UseNewERMarkUp)
    bool inputMarkUp = true;       // a quantity asks for an added amount (ERInputMarkUpPostCharge)
    int lineLimit = 0;             // lines a slip may hold; 0 no limit
    // Several posted lines are ticked and revoked at once (decided when the list is loaded).
    std::function<bool()> multiSelectRevoke;

    // Where the assessment slips (cash, clinical), the receivable and the walk-in differ from
    // "Post Charges".
    ChargeEntryPrompts prompts;
    ChargeEntryTexts texts;
    ChargePricingRule pricing = ChargePricingRule::Charge;
    bool assessmentGrid = false;       // headings of columns 0-6 only; the fixed-rate flag keeps its width
    // Up and Down from a unit price with amounts not editable pass to a doctor's fee line only:
    // judged by the department of the row moved to, or (on) by that row's unit-price cell, which
    // never reads "MD", so the editor stays on the row.
    bool feeLineByPriceCell = false;
    bool slipLineLimit = false;        // lines a slip may hold: NursingAssessmentMaxItems (0 no limit)
    bool zeroAmountORProcedure = true; // an OR procedure may be priced 0 (AllowZeroAmountORProcedure)
    // Stock items and other revenues posted today for the visit ask before they are charged again,
    // as heart-station exams do.
    bool postedTodayCheck = true;
    ChargeStockOrder stockOrder = ChargeStockOrder::StockFirst;
    bool emptyPickRefused = false;   // nothing picked from the drug list: "Code does not exist."
    bool pickedStatusTested = true;  // an inactive item picked from the list is refused as a typed one is
    bool pnfCheck = true;            // a stock item outside the PNF list is refused or asked (CheckPNF)
    bool dosageLines = true;         // a pharmacy line takes its dosage (ShowDosagePostMedicines)
    bool siteRoomClassSwitch = true; // site YBN: the room-class price of stock items by its own switch
    bool siteMarkUpKept = true;      // site KUD mark-up, once read, stays; off: another type drops it
    bool siteMarkUpOnFile = false;   // site KUD, type 9: an empty mark-up table is an error, not no mark-up
    // The site and flat mark-ups of a quantity follow HospitalListCost; off: HospitalMarkUp.
    bool quantityMarkUpByListCost = true;
    // "Is it Stat/Holiday?": Yes adds the rate on one unit, No prices the typed quantity (the flat 50
    // under the mark-up); off: the line is priced again from its quantity and unit price (a tank-read
    // oxygen line keeps its amount), Yes adding the rate on every unit, and the answer is kept in
    // StatAnswer.
    bool statOnOneUnit = true;
    bool floorRefusalResetsAmount = false;            // a price refused below the floor prices the line at the floor
    int doctorFeeRefusalClearsFrom = ChargeCol::Dept; // first column a doctor without fees clears
    bool ignoreAllAsksAlways = true; // "Ignore All" asks with no line typed too; off: only over typed lines

    // The clinical assessment's differences.
    ChargeLineKinds lineKinds = ChargeLineKinds::Charge;
    int extraColumns = 0;                       // the window's own columns after ChargeCol::Count
    bool fixRateHidden = false;                 // assessment grid: the fixed-rate flag out of sight too
    bool completeByText = false;                // a line is complete with its cells filled, whatever its price
    bool lastColumnByShowAmount = true;         // with amounts hidden every line ends at its quantity
    int zeroAmountClearsFrom = ChargeCol::Line; // first column a zero price clears
    bool stockZeroAmountCheck = false;          // a stock item priced 0 is refused as a service is
    bool siteMarkUpOnStock = true;              // off: under the mark-up a stock line takes the flat 50 too
    bool labMaxQuantity = false;                // an "LB" line's quantity is at most its exam's (GetLabMaxQty)
    bool quantityRefusalReopens = true;         // off: a refused quantity hides the editor, the cell as it was
    bool oxygenByComputationType = true;        // off: HospitalOxygenComputationType is not consulted
    bool plainOxygenMarkUp = true;              // a plain oxygen line takes the flat 50 under the mark-up
    // A typed unit price is not below the looked-up one; off: above 0, with the surcharge of the last
    // "Is it Stat/Holiday?" answer (StatAnswer).
    bool priceFloor = true;

    // The late charges of the receivable and the walk-in's lines.
    bool keepDosageWidth = false; // without the dosage setting "Dosage ID" keeps its heading's width
    // The amount is typed, not the unit price: the amount column has its own step, the line's
    // department decides which columns the editor passes, the last column is the amount with
    // amount editing on and else the quantity.
    bool amountTyped = false;
    std::vector<int> numericCols{ChargeCol::Qty, ChargeCol::UnitPrice};  // the columns that take number keys only
    int activeKeys = ui::EntryGrid::KeyEnter | ui::EntryGrid::KeyUpDown; // the editor keys the grid acts on
    // The window chooses its visit itself: Enter without one says "Please select patient first.",
    // a click on the grid hides the editor.
    bool visitChosenInWindow = false;
    bool unknownDeptStays = false;            // an unknown department code stays in its cell (else the old one is back)
    QString arCodeKind = QStringLiteral("1"); // the AR code's kind of stock and service lines
    bool companyStockPrice = true;            // a stock line takes the account company's price where it has one
    // The stat/holiday question, the flat mark-up of 50, the list cost and the site mark-up on
    // the amounts of the lines.
    bool hospitalSurcharges = true;
    bool percentMarkUpBlank = false; // a percent mark-up's text starts with a blank (" 10%")
    bool packageEditRules = true;    // NoPackageItemExclude and DontMixPackages guard package lines
    bool oxygenLines = true;         // an "OX" line asks "Is this a PSI Oxygen?"
    bool amountSetsUnitPrice = true; // a typed amount sets the unit price (amount / quantity)
};

// The policy of "Post Charges".
ChargeEntryPolicy ChargePostingPolicy();
// The policy of "Receivable Update" (late charges to a billed account).
ChargeEntryPolicy ReceivablePolicy();
// The policy of the walk-in assessment ("CASH ASSESSMENT ENTRY").
ChargeEntryPolicy WalkInPolicy();

// What the cash and clinical assessment grids share: the assessment slip's grid, prompts and texts,
// the slip's line limit, the cashier's prices; no typed mark-up, formulary, dosage or posted-today
// question on stock items and other revenues; the STAT surcharge on every unit; Ignore All unasked.
ChargeEntryPolicy AssessmentSlipPolicy();

// The widgets a window gives its charge entry. The window lays them out; the entry configures
// and fills them. The package-items grid is the entry's own (hidden).
struct ChargeEntryWidgets
{
    QWidget* window = nullptr;
    ui::FlexGrid* grid = nullptr;
    QLineEdit* editor = nullptr;
    QLabel* prompt = nullptr;
    QTreeWidget* departments = nullptr;
    QLabel* station = nullptr; // shows the posting station's code
};

// The visit the lines are looked up and priced for: the window's own, never the program's.
struct ChargeEntryVisit
{
    QString idNum;
    QString hospNum;
    QString room;
    QString rateClass; // the room's class (a package item's rate)
};

// One window's charge grid: the department list, what Enter does in each column (department,
// item with its price, quantity, unit price), the package lines with the items left out of them,
// and the lines as the save posts them.
class ChargeEntry : public QObject
{
    Q_OBJECT

public:
    ChargeEntry(const ChargeEntryWidgets& widgets, ChargeEntryPolicy policy, QObject* parent = nullptr);
    ~ChargeEntry() override;

    // The hand-over of the chart: its departments and visit. Another patient than the one shown
    // starts over (lines and left-out package items emptied, settings read again).
    void Start(const chart::ChartHandOver& handOver);
    // Lines and left-out package items emptied, settings read again (the load, a save).
    void Reset();

    std::vector<ChargeLine> Lines() const;
    std::vector<UnusedPackageItem> UnusedItems() const;
    double Total() const;
    // "Delete": the current line after asking; the left-out items of its package go with the
    // package's last line.
    void DeleteLine();
    // "Ignore All": every line and left-out item after asking.
    void IgnoreAll();
    // "View ER Package": the package picker; what it accepts joins the grid.
    void PickPackage();

    bool Check_DeptCode(const QString& code) const;
    bool Check_LocationID(const QString& revenueId);
    bool Check_Code(const QString& itemCode) const;
    bool IsPackageRow(int row) const;
    void MarkPackageRows();
    // The department double-clicked in the list is typed into a department cell.
    void DepartmentChosen();

    ui::EntryGrid& Keys() { return *m_entry; }
    // Whether every line may be dropped: at once with none typed (unless `askAlways`), else when the
    // nurse answers Yes to the question that drops them.
    bool MayDropAllLines(bool askAlways) const;
    const ChargeEntryPolicy& Policy() const { return m_policy; }
    const ChargeEntryVisit& Visit() const { return m_visit; }
    ui::FlexGrid& PackageItems() { return *m_packageItems; }
    QString SiteMarkUpPercent() const { return m_siteMarkUpPercent; }

private:
    void Configure();
    void InitGrid();
    bool BeforeEnterCell();
    int LastColumn(int row) const;
    bool MayMoveToRow(int from, int to, int col) const;

    ui::EntryGrid::Commit DeptEntered(int row, const QString& text);
    ui::EntryGrid::Commit ItemEntered(int row, const QString& text);
    ui::EntryGrid::Commit QuantityEntered(int row, const QString& text);
    ui::EntryGrid::Commit OxygenEntered(int row, const QString& text);
    ui::EntryGrid::Commit PriceEntered(int row, const QString& text);
    ui::EntryGrid::Commit AmountEntered(int row, const QString& text);
    bool VisitChosen() const;
    void SetAmountTypedSlots(int row);
    void AmountBelowLeast(int row, double least);
    ui::EntryGrid::Commit StockItemEntered(int row, const QString& text);
    ui::EntryGrid::Commit ServiceEntered(int row, const QString& text);
    ui::EntryGrid::Commit HeartStationEntered(int row, const QString& dept, const QString& text);
    ui::EntryGrid::Commit OtherRevenueEntered(int row, const QString& dept, const QString& text);
    ui::EntryGrid::Commit DoctorFeeEntered(int row, const QString& text);
    ui::EntryGrid::Commit ZeroAmountCheck(int row);
    ui::EntryGrid::Commit RefuseQuantity(int row, const QString& message, bool emptyCell);
    void SiteMarkUpStep();
    void RejectToDeptColumn(int row);
    bool DoctorLookedUp(int row, const QString& text);
    std::optional<components::DrugItem> ActiveItem(bool found, bool statusTested = true) const;
    void SetUpAssessmentLayout(ui::FlexGrid& g);
    double ServicePrice(const components::PricedRecord& record,
                        const QString& dept,
                        const QString& code,
                        bool otherRevenue) const;
    StockPriceFacts StockFacts(const components::DrugItem& item, const QString& dept, const QString& location) const;
    ui::EntryGrid::Commit RefuseTypedQuantity(int row, const QString& message);
    // Clinical assessment lines (ChargeEntryClinical.cpp).
    ui::EntryGrid::Commit ClinicalServiceEntered(int row, const QString& text);
    ui::EntryGrid::Commit ClinicalDoctorEntered(int row, const QString& text);
    ui::EntryGrid::Commit ClinicalPharmacyEntered(int row, const QString& dept, const QString& text);
    ui::EntryGrid::Commit ClinicalLineDone(int row);
    ui::EntryGrid::Commit ClinicalPriceEntered(int row, const QString& text);
    void PriceClinicalService(int row, const components::PricedRecord& record, bool exam, double portableFee);
    void Tell(const QString& text, int icon) const;
    // A yes/no question; `noIsDefault` makes No the default button.
    static bool AskYes(ui::YesDoes yes, const QString& text, bool noIsDefault);
    QString Text(int row, int col) const;
    double Cell(int row, int col) const;
    void SetCell(int row, int col, const QString& text);
    void SetNumber(int row, int col, double value);

    ChargeEntryWidgets m_w;
    ChargeEntryPolicy m_policy;
    ui::EntryGrid* m_entry;
    ui::FlexGrid* m_packageItems;
    ChargeEntryVisit m_visit;
    bool m_started = false;
    bool m_roomClassRateSwitch = false;
    bool m_vaMarkUpAccount = false;
    QString m_siteMarkUpPercent;
};

// The keyboard's way through a list of posted lines, as the notes say ("Use the Arrow Keys to
// choose and then press the Enter Key"): a line chosen by the arrow keys enables what a click on
// it enables, without ticking it; Enter revokes it; Space ticks or unticks it where several lines
// are revoked at once. Tab and Shift+Tab leave the list.
struct PostedListKeys
{
    std::function<void()> chosen;      // what a click on a line does, the tick aside
    std::function<void()> revoke;      // the revoke of the chosen line (Enter)
    std::function<void()> tick;        // ticks or unticks the current line (Space)
    std::function<bool()> multiSelect; // whether lines are ticked
};
void AttachPostedListKeys(ui::FlexGrid& list, PostedListKeys keys);

// Where the keys go back once the viewer of a slip a charge window printed closes: the grid's
// editor where it shows, else the grid.
QWidget* KeysBackToGrid(QLineEdit* editor, QWidget* grid);

} // namespace charges
