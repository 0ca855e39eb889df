/*
 * Runs the window in which a nurse enters exam requests for one department and hands them to the
 * chart's order grid. OpenExamRequest sets the department only after construction, so whatever
 * depends on it waits for the first show event. From then on the EntryGrid calls the commit
 * handlers: CodeEntered fills, checks and details a line, QuantityEntered reprices it, and each
 * answers Continue or Stop. The hidden profile list holds the members of laboratory profiles
 * beside the lines until Accept copies both to the chart, undoing the copy on failure.
 */
#include "chart/orders/frmRequest.h"

#include "chart/orders/ExamPricing.h"
#include "chart/orders/RequestEntry.h"
#include "chart/orders/frmRemarks.h"
#include "components/CodeSearch.h"
#include "foundation/ErrorBox.h"
#include "foundation/ExamRequestChecks.h"
#include "foundation/Globals.h"
#include "foundation/LookupGlobals.h"
#include "foundation/PricingLookups.h"
#include "foundation/ProfileGrids.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace chart {

using foundation::G;
using ui::EntryGrid;

namespace {

const QString kNotification = QStringLiteral("Notification");
constexpr int kGridWidth = 11000; // twips
// Item data role under which the amount cell keeps the price of one unit. The cell's text is
// overwritten with quantity times price, so the unit price could not be read back from it.
constexpr int kUnitPriceRole = Qt::UserRole + 1;

bool IsQuantityDepartment(const QString& dept)
{
    return dept == u"LB" || dept == u"XR" || dept == u"US";
}

// The departments the request details dialog is told of; any other leaves it without one.
QString DetailsDepartment(const QString& dept)
{
    static const QStringList told{QStringLiteral("LB"),
                                  QStringLiteral("XR"),
                                  QStringLiteral("US"),
                                  QStringLiteral("CT"),
                                  QStringLiteral("MI"),
                                  QStringLiteral("MR")};
    return told.contains(dept) ? dept : QString();
}

struct LookedUp
{
    QString code;
    QString name;
    QString section;
    ExamRates rates;
};

// The position in prices is the index in byClass, so the order of the nine rates must match the
// order the pricing code expects. The loop runs to byClass.size(), which therefore must not exceed
// nine.
ExamRates RatesOf(const components::PricedRecord& record)
{
    ExamRates rates;
    const double prices[] = {record.ratea,
                             record.RateB,
                             record.RateC,
                             record.RateD,
                             record.RateE,
                             record.RateF,
                             record.RateG,
                             record.RateH,
                             record.RateI};
    for (size_t i = 0; i < rates.byClass.size(); ++i)
        rates.byClass[i] = prices[i];
    return rates;
}

// The code search of the department; nothing when the nurse picked nothing.
std::optional<LookedUp> LookUpExam(const QString& dept, const QString& text)
{
    components::CodeSearchComponent& search = components::CodeSearch();
    // A department without a search kind of its own uses the other-revenue search and is named
    // through SetOtherSectionID first. For "MR" none of the four tests matches, so MR becomes the
    // section and kind keeps this value.
    int kind = components::CodeSearchOtherRevenue;
    if (dept == u"LB")
        kind = components::CodeSearchLabExam;
    else if (dept == u"XR")
        kind = components::CodeSearchXrayExam;
    else if (dept == u"US")
        kind = components::CodeSearchUltraExam;
    else if (dept == u"CT")
        kind = components::CodeSearchCTExam;
    else
        search.SetOtherSectionID(dept);
    if (!search.SearchListing(text, kind))
        return std::nullopt;
    switch (kind) {
    case components::CodeSearchLabExam: {
        const auto& r = search.LABExamRecord();
        return LookedUp{r.ResultCode, r.LabExam, r.LabSectionID, RatesOf(r)};
    }
    case components::CodeSearchXrayExam: {
        const auto& r = search.XRayExamRecord();
        return LookedUp{r.ResultCode, r.XrayExam, QString(), RatesOf(r)};
    }
    case components::CodeSearchUltraExam: {
        const auto& r = search.UltraSoundRecord();
        return LookedUp{r.ResultCode, r.UltraExam, QString(), RatesOf(r)};
    }
    case components::CodeSearchCTExam: {
        const auto& r = search.CTExamRecord();
        return LookedUp{r.ResultCode, r.CTExam, QString(), RatesOf(r)};
    }
    default: {
        const auto& r = search.OtherRevenueRecord();
        return LookedUp{r.ResultCode, r.OtherRevenue, QString(), RatesOf(r)};
    }
    }
}

} // namespace

// The child widgets are declared before m_entry in the class and so exist when EntryGrid receives
// them; moving those members in the header would break this. Form_Load comes last because it uses
// m_entry and m_chart.
frmRequest::frmRequest(IOrderChart& chart, QWidget* parent)
    : QDialog(parent)
    , fraReq(ui::named<QGroupBox>(this, QStringLiteral("fraReq")))
    , mshflexEntry(ui::named<ui::FlexGrid>(fraReq, QStringLiteral("mshflexEntry")))
    , txtEntry(ui::named<QLineEdit>(fraReq, QStringLiteral("txtEntry")))
    , fraMessage(ui::named<QGroupBox>(this, QStringLiteral("fraMessage"), QStringLiteral("Message")))
    , lblMessage(ui::named<QLabel>(fraMessage, QStringLiteral("lblMessage")))
    , txtDept(ui::named<QLineEdit>(this, QStringLiteral("txtDept")))
    , mshflexProfileList(ui::named<ui::FlexGrid>(this, QStringLiteral("mshflexProfileList")))
    , cmdOption_0(ui::named<QPushButton>(this, QStringLiteral("cmdOption_0"), QStringLiteral("&Accept")))
    , cmdOption_1(ui::named<QPushButton>(this, QStringLiteral("cmdOption_1"), QStringLiteral("&Exit")))
    , cmdOption_2(ui::named<QPushButton>(this, QStringLiteral("cmdOption_2"), QStringLiteral("&Delete")))
    , m_chart(chart)
    , m_entry(new EntryGrid(this, mshflexEntry, txtEntry, lblMessage, this))
{
    setObjectName(QStringLiteral("frmRequest"));
    txtDept->setVisible(false);
    mshflexProfileList->setVisible(false);
    for (QPushButton* button : {cmdOption_0, cmdOption_1, cmdOption_2}) {
        // With Qt::TabFocus a mouse click presses the button without taking the focus, so the cell
        // being edited keeps it.
        button->setFocusPolicy(Qt::TabFocus);
    }

    mshflexEntry->setGeometry(10, 20, kGridWidth / ui::TwipsPerPixel, 300);
    fraReq->setMinimumSize(kGridWidth / ui::TwipsPerPixel + 20, 330);
    lblMessage->setMinimumWidth(600);
    auto* message = new QHBoxLayout(fraMessage);
    message->addWidget(lblMessage);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOption_0);
    buttons->addWidget(cmdOption_2);
    buttons->addWidget(cmdOption_1);
    // Tab goes along the buttons as they stand.
    setTabOrder(cmdOption_0, cmdOption_2);
    setTabOrder(cmdOption_2, cmdOption_1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraReq);
    layout->addWidget(fraMessage);
    layout->addLayout(buttons);

    connect(cmdOption_0, &QPushButton::clicked, this, [this] { cmdOption_Click(0); });
    connect(cmdOption_1, &QPushButton::clicked, this, [this] { cmdOption_Click(1); });
    connect(cmdOption_2, &QPushButton::clicked, this, [this] { cmdOption_Click(2); });
    Form_Load();
}

frmRequest::~frmRequest() = default;

// The department is still unset while this runs, so nothing here may depend on it. A failure is
// shown and the window is constructed all the same.
void frmRequest::Form_Load()
{
    try {
        SetUpProfileGrid(*mshflexProfileList);

        ui::FlexGrid& grid = *mshflexEntry;
        grid.Clear();
        grid.SetRows(2);
        grid.SetFixedRows(1);
        grid.SetFixedCols(1);
        grid.SetFormatString(QStringLiteral(" |<CODE|<DESCRIPTION") + QString(38, u' ') +
                             QStringLiteral("|<QTY|<AMOUNT|<SECTION|STAT|<REMARKS|REASON"));
        grid.SetCols(ColCount);
        const int w = kGridWidth;
        grid.SetColWidth(ColLine, 1);
        grid.SetColWidth(ColCode, w / 13);
        grid.SetColWidth(ColDescription, 1 + 4000);
        grid.SetColWidth(ColQty, w / 13);
        grid.SetColWidth(ColAmount, 1);
        grid.SetColWidth(ColSection, w / 13 + 200);
        grid.SetColWidth(ColStat, w / 13);
        grid.SetColWidth(ColRemarks, w / 13 + 2650);
        for (int c : {ColSpecimen, ColTransplant, ColDialysis, ColAMPickUp, ColPortable, ColReason, ColToInclude})
            grid.SetColWidth(c, 0);
        txtEntry->setFixedHeight(grid.CellRect(1, 1).height());

        m_entry->SetMaxLength(ColCode, 10);
        m_entry->SetMaxLength(ColDescription, 45);
        m_entry->SetMaxLength(ColQty, 2);
        m_entry->SetMaxLength(ColAmount, 6);
        m_entry->SetMaxLength(ColSection, 3);
        m_entry->SetMaxLength(ColStat, 1);
        m_entry->SetMaxLength(ColRemarks, 100);
        m_entry->SetNumericCol(ColQty);
        m_entry->SetPrompt(ColCode,
                           QStringLiteral("Type the Examination Code or first few letter(s) of the Examination name "
                                          "then press the <Enter>."));
        m_entry->SetPrompt(ColStat,
                           QStringLiteral("Type [Y]-YES if the Examination is STAT and [N]-NO if it is ROUTINE."));
        m_entry->SetPrompt(ColRemarks, QStringLiteral("Type additional Remarks."));
        m_entry->SetCommit(ColCode, [this](int row, int, const QString& text) { return CodeEntered(row, text); });
        m_entry->SetCommit(ColQty, [this](int row, int, const QString& text) { return QuantityEntered(row, text); });
        const auto copy = [this](int row, int col, const QString& text) {
            mshflexEntry->SetTextMatrix(row, col, text);
            return EntryGrid::Commit::Continue;
        };
        m_entry->SetCommit(ColStat, copy);
        m_entry->SetCommit(ColRemarks, copy);

        // STAT is the window's default for every line when the chart's STAT default applies.
        m_statDefault = G().NursingAutoStat && IsAutoStatAllowed(m_chart.ChartVisitNumber());
        // Slot 4 belongs to STAT alone: FillExemptByDepartment and CodeEntered write slots 0 to 3,
        // so a change of the quantity rule leaves this choice in place. Without the default it
        // gets 0, the number of the fixed line-number column.
        m_entry->SetExemptSlot(4, m_statDefault ? ColStat : 0);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Fills the exempt slots with the columns not meant for typing. For "LB" these are description,
// amount and section, which leaves the quantity open; for "CT" the quantity is exempt too and
// stays at the 1 CodeEntered writes.
void frmRequest::FillExemptByDepartment()
{
    const QString dept = m_department.trimmed();
    m_entry->SetExemptSlot(0, ColDescription);
    if (IsQuantityDepartment(dept)) {
        m_entry->SetExemptSlot(1, ColAmount);
        m_entry->SetExemptSlot(2, ColSection);
    } else {
        m_entry->SetExemptSlot(1, ColQty);
        m_entry->SetExemptSlot(2, ColAmount);
        m_entry->SetExemptSlot(3, ColSection);
    }
}

// Starts the entry here because the department arrives after construction. Qt sends a show event
// each time the window is shown, so m_shown keeps Start from running again; it is set before the
// try, so a failed start is not repeated either.
void frmRequest::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    try {
        // The department's editable columns hold until the first code decides the quantity rule.
        FillExemptByDepartment();
        m_entry->Start();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// CodeEntered writes the new code into the grid before calling this, so without skipping the
// current row a code would be found as its own duplicate. With Rows() at 4, the loop compares rows
// 1 and 2.
bool frmRequest::Check_Code(const QString& code) const
{
    const QString wanted = code.trimmed();
    const int current = mshflexEntry->CurrentRow();
    for (int r = 1; r <= mshflexEntry->Rows() - 2; ++r) {
        if (r != current && mshflexEntry->TextMatrix(r, ColCode).trimmed() == wanted)
            return true;
    }
    return false;
}

bool frmRequest::Check_Code_Exist(const QString& code) const
{
    const ui::FlexGrid& orders = m_chart.OrderGrid();
    const QString dept = txtDept->text().trimmed();
    const QString wanted = code.trimmed();
    for (int r = 1; r < orders.Rows(); ++r) {
        if (orders.TextMatrix(r, OrderCol::Dept).trimmed() == dept &&
            orders.TextMatrix(r, OrderCol::Code).trimmed() == wanted)
            return true;
    }
    return false;
}

// Both ends of the column range are cleared. When the range covers the amount, the unit price must
// go too: it is held apart from the cell's text, and UnitPrice would go on reporting it for an
// empty line.
void frmRequest::ClearLine(int row, int firstCol, int lastCol)
{
    for (int c = firstCol; c <= lastCol; ++c)
        mshflexEntry->SetTextMatrix(row, c, QString());
    if (firstCol <= ColAmount && lastCol >= ColAmount)
        SetUnitPrice(row, std::nullopt);
}

// An absent price is stored as an invalid QVariant, which UnitPrice turns back into nullopt; a
// price of 0 is valid and stays distinct from it.
void frmRequest::SetUnitPrice(int row, std::optional<double> price)
{
    mshflexEntry->SetCellData(row, ColAmount, kUnitPriceRole, price ? QVariant(*price) : QVariant());
}

std::optional<double> frmRequest::UnitPrice(int row) const
{
    const QVariant price = mshflexEntry->CellData(row, ColAmount, kUnitPriceRole);
    if (!price.isValid())
        return std::nullopt;
    return price.toDouble();
}

// Any department other than LB and XR gets the ultrasound limit, so callers must test
// IsQuantityDepartment first, as both do.
double frmRequest::MaxQty(const QString& code) const
{
    const QString dept = m_department.trimmed();
    if (dept == u"LB")
        return foundation::GetLabMaxQty(code);
    if (dept == u"XR")
        return foundation::GetXrayMaxQty(code);
    return foundation::GetUltraMaxQty(code);
}

// Writes the exam found into the grid first, because the checks that follow read the grid and the
// entry box; each refusal therefore has to take it out again. The checks come before the details
// dialog, so no details are asked for an exam that is refused. Stop is returned on every path
// except the one that completes the line.
EntryGrid::Commit frmRequest::CodeEntered(int row, const QString& text)
{
    ui::FlexGrid& grid = *mshflexEntry;
    const QString dept = txtDept->text().trimmed();
    const QString idNum = m_chart.ChartVisitNumber();
    const ExamPatient patient = ChartExamPatient(idNum, m_chart.ChartRoom(), m_vaPatient);
    const QString rateClass = ExamRateClass(patient);

    const std::optional<LookedUp> exam = LookUpExam(dept, text.trimmed());
    if (!exam)
        return EntryGrid::Commit::Stop;
    txtEntry->setText(exam->code);
    grid.SetTextMatrix(row, ColCode, exam->code);
    grid.SetTextMatrix(row, ColDescription, exam->name);
    const QString code = exam->code.trimmed();

    const std::optional<double> price = LookedUpExamPrice(exam->rates, rateClass, patient, dept, code);
    grid.SetTextMatrix(row, ColAmount, PriceText(price));
    SetUnitPrice(row, price);
    if (dept == u"LB")
        grid.SetTextMatrix(row, ColSection, exam->section);
    // One unit is the starting point, which keeps the quantity in step with the amount just
    // written. The STAT value is provisional: the answer from the details dialog replaces it
    // further down.
    grid.SetTextMatrix(row, ColQty, QStringLiteral("1"));
    grid.SetTextMatrix(row, ColStat, m_statDefault ? QStringLiteral("Y") : QStringLiteral("N"));

    // Reports the reason and empties the line. With ColAMPickUp, columns 1 to 11 are cleared and
    // the line number stays; with ColToInclude the clearing covers columns 0 to 15, line number
    // included.
    const auto refuse = [&](const QString& message, int lastCol) {
        ui::MsgBox(message, ui::vbExclamation, kNotification);
        txtEntry->clear();
        ClearLine(row, lastCol == ColToInclude ? ColLine : ColCode, lastCol);
        return EntryGrid::Commit::Stop;
    };
    if (Check_Code(txtEntry->text()))
        return refuse(QStringLiteral("Can't request the same examination."), ColAMPickUp);
    if (Check_Code_Exist(txtEntry->text()))
        return refuse(QStringLiteral("Examination is already in the Orders List."), ColAMPickUp);
    // Tests for empty text rather than for a number, so the refusal depends on what PriceText
    // writes for an absent or zero price; a change there changes this check.
    if (grid.TextMatrix(row, ColAmount).isEmpty())
        return refuse(QStringLiteral("Cannot charge examination with Zero(0) amount."), ColToInclude);
    if (foundation::Check_PendingExamRequest(idNum, code, dept) || foundation::Check_ProcessedToday(idNum, code, dept)) {
        txtEntry->clear();
        ClearLine(row, ColCode, ColAMPickUp);
        return EntryGrid::Commit::Stop;
    }

    // Profiles are handled for the laboratory only. When LoadProfileExams returns true the code is
    // treated as a profile; otherwise it is a single exam, which is dropped if a profile in this
    // window or in the chart already contains it.
    if (dept == u"LB") {
        // A profile looked up again on its line lists its members once.
        foundation::RemoveProfileRows(code, *mshflexProfileList);
        if (foundation::LoadProfileExams(code, *mshflexProfileList)) {
            // The members already ordered give way to the profile, which stays on its line.
            if (foundation::Check_OrderInProfile(*mshflexProfileList, grid, ColCode)) {
                // Returning after the removal leaves the details unasked. They are asked when the
                // code is committed again and no member is found in either grid.
                foundation::RemoveProfileOrders(*mshflexProfileList, grid, ColCode);
                m_entry->EnterCurrentCell();
                return EntryGrid::Commit::Stop;
            }
            if (foundation::Check_OrderInProfile(*mshflexProfileList, m_chart.OrderGrid(), OrderCol::Code)) {
                // Unlike the rest of the entry, this acts on the chart's own order grid before
                // Accept, and hands over the chart's laboratory exam list as well.
                foundation::RemoveProfileOrders(
                    *mshflexProfileList, m_chart.OrderGrid(), OrderCol::Code, m_chart.LabExamList());
                return EntryGrid::Commit::Stop;
            }
        } else if (foundation::Check_ExamInProfile(code, *mshflexProfileList) ||
                   foundation::Check_ExamInProfile(code, m_chart.ProfileGrid())) {
            txtEntry->clear();
            ClearLine(row, ColCode, ColAMPickUp);
            return EntryGrid::Commit::Stop;
        }
    }

    const bool laboratory = dept == u"LB";
    if (!AskRequestDetails(this, &m_chart, DetailsDepartment(dept), laboratory ? code : QString(), !laboratory)) {
        // Esc abandons the line, and the members of a profile on it.
        foundation::RemoveProfileRows(code, *mshflexProfileList);
        txtEntry->clear();
        ClearLine(row, ColCode, ColToInclude);
        m_entry->EnterCurrentCell();
        return EntryGrid::Commit::Stop;
    }
    // The dialog call returns only whether it was accepted. Its answers are read from these two
    // shared objects and copied to the line at once, since the next request uses the same objects.
    const RequestAnswers& answers = Requests();
    const foundation::LookupGlobals& values = foundation::LookupValues();
    QString remarks = answers.RequestRemarks;
    // Each carriage return and each line feed becomes a space of its own, which keeps the remarks
    // on one line: "a\r\nb" ends up with two spaces between a and b.
    remarks.replace(u'\r', u' ').replace(u'\n', u' ');
    grid.SetTextMatrix(row, ColStat, answers.RequestStat);
    grid.SetTextMatrix(row, ColRemarks, remarks);
    grid.SetTextMatrix(row, ColSpecimen, values.RequestSpecimenCode);
    grid.SetTextMatrix(row, ColTransplant, values.TransplantCode);
    grid.SetTextMatrix(row, ColDialysis, values.DialysisCode);
    grid.SetTextMatrix(row, ColAMPickUp, answers.RequestAMPickUp ? QStringLiteral("1") : QStringLiteral("0"));
    grid.SetTextMatrix(row, ColPortable, answers.RequestPortable ? QStringLiteral("1") : QStringLiteral("0"));
    grid.SetTextMatrix(row, ColReason, answers.RequestReason);
    grid.SetTextMatrix(row, ColToInclude, answers.RequestToInclude ? QStringLiteral("1") : QStringLiteral("0"));

    if (IsQuantityDepartment(dept)) {
        m_entry->SetExemptSlot(0, ColDescription);
        // A maximum of 1 leaves no room to raise the quantity written above, so its column becomes
        // exempt; with a maximum of 5 it stays open. The slots apply to columns and not to lines,
        // so each completed code sets them anew.
        if (MaxQty(code) > 1) {
            // Slot 3 is left alone here: wherever this class writes it, it gets ColSection, which
            // slot 2 names as well, so an earlier setting changes nothing.
            m_entry->SetExemptSlot(1, ColAmount);
            m_entry->SetExemptSlot(2, ColSection);
        } else {
            m_entry->SetExemptSlot(1, ColQty);
            m_entry->SetExemptSlot(2, ColAmount);
            m_entry->SetExemptSlot(3, ColSection);
        }
    }
    return EntryGrid::Commit::Continue;
}

// Departments without a maximum go straight on and keep the line as it is. With a maximum of 5,
// quantities of 0 and 6 are refused and 5 passes. A refusal returns before the grid is written, so
// the line keeps its former quantity and amount.
EntryGrid::Commit frmRequest::QuantityEntered(int row, const QString& text)
{
    ui::FlexGrid& grid = *mshflexEntry;
    if (!IsQuantityDepartment(m_department.trimmed()))
        return EntryGrid::Commit::Continue;
    const double max = MaxQty(grid.TextMatrix(row, ColCode));
    const double quantity = text::Val(text);
    if (quantity <= 0 || quantity > max) {
        ui::MsgBox(QStringLiteral("Quantity should be > 0 and <= ") + text::Str(max) + QStringLiteral("."),
                   ui::vbInformation,
                   kNotification);
        m_entry->EnterCurrentCell();
        return EntryGrid::Commit::Stop;
    }
    grid.SetTextMatrix(row, ColQty, text);
    // The amount is always quantity × the unit price the line was priced with.
    const double unit = UnitPrice(row).value_or(text::Val(grid.TextMatrix(row, ColAmount)));
    // At 250 a unit, a quantity of 3 gives 750, and changing it to 2 gives 500 rather than 1500,
    // because the stored unit price is used. The amount shown stands in for it only where none is
    // stored.
    grid.SetTextMatrix(row, ColAmount, text::NumberText(quantity * unit));
    return EntryGrid::Commit::Continue;
}

// Standard exceptions from all three actions are caught here, because an exception must not travel
// out of a slot into Qt's event loop. The window stays open after the error is shown.
void frmRequest::cmdOption_Click(int index)
{
    try {
        switch (index) {
        case 0:
            Accept();
            break;
        case 1:
            reject();
            break;
        case 2:
            DeleteLine();
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmRequest::Accept()
{
    ui::FlexGrid& orders = m_chart.OrderGrid();
    ui::FlexGrid& profiles = m_chart.ProfileGrid();
    const int orderRows = orders.Rows();
    // An empty order list still has its row 1, so the row count alone cannot tell it from a list
    // with one order. The flag, like the one for the profiles, tells the catch block whether row 1
    // has to be blanked again.
    const bool orderWasEmpty = orders.TextMatrix(1, OrderCol::Dept).isEmpty();
    const int profileRows = profiles.Rows();
    const bool profileWasEmpty = profiles.TextMatrix(1, 1).isEmpty();
    try {
        const QString dept = txtDept->text().trimmed();
        const ui::FlexGrid& grid = *mshflexEntry;
        for (int r = 1; r < grid.Rows(); ++r) {
            if (grid.TextMatrix(r, ColCode).isEmpty())
                continue;
            const int target = NextOrderRow(orders);
            orders.SetTextMatrix(target, OrderCol::Dept, dept);
            orders.SetTextMatrix(target, OrderCol::Code, grid.TextMatrix(r, ColCode));
            orders.SetTextMatrix(target, OrderCol::Description, grid.TextMatrix(r, ColDescription));
            orders.SetTextMatrix(target, OrderCol::Qty, grid.TextMatrix(r, ColQty));
            orders.SetTextMatrix(target, OrderCol::Amount, grid.TextMatrix(r, ColAmount));
            orders.SetTextMatrix(target, OrderCol::Section, grid.TextMatrix(r, ColSection));
            orders.SetTextMatrix(target, OrderCol::Stat, grid.TextMatrix(r, ColStat));
            orders.SetTextMatrix(target, OrderCol::Remarks, grid.TextMatrix(r, ColRemarks));
            orders.SetTextMatrix(target, OrderCol::Specimen, grid.TextMatrix(r, ColSpecimen));
            orders.SetTextMatrix(target, OrderCol::Transplant, grid.TextMatrix(r, ColTransplant));
            orders.SetTextMatrix(target, OrderCol::Dialysis, grid.TextMatrix(r, ColDialysis));
            orders.SetTextMatrix(target, OrderCol::AMPickUp, grid.TextMatrix(r, ColAMPickUp));
            orders.SetTextMatrix(target, OrderCol::Portable, grid.TextMatrix(r, ColPortable));
            orders.SetTextMatrix(target, OrderCol::Reason, grid.TextMatrix(r, ColReason));
            orders.SetTextMatrix(target, OrderCol::Spare, grid.TextMatrix(r, ColSpare));
            orders.SetTextMatrix(target, OrderCol::ToInclude, grid.TextMatrix(r, ColToInclude));
        }
        AppendProfileList();
    } catch (...) {
        // A hand-over stopped part-way is taken back whole: the chart keeps what it had.
        orders.SetRows(orderRows);
        if (orderWasEmpty)
            for (int c = 1; c < orders.Cols(); ++c)
                orders.SetTextMatrix(1, c, QString());
        profiles.SetRows(profileRows);
        if (profileWasEmpty)
            for (int c = 1; c < profiles.Cols(); ++c)
                profiles.SetTextMatrix(1, c, QString());
        // Passed on so that accept() below is not reached: cmdOption_Click shows the error and the
        // window keeps its lines for another try.
        throw;
    }
    accept();
}

// Uses the chart grid's blank row 1 before adding rows. With two members and a blank chart grid,
// the first goes to row 1; the second finds that row filled, grows the grid by one and takes the
// new last row. That is why the test is repeated for each member.
void frmRequest::AppendProfileList()
{
    const ui::FlexGrid& own = *mshflexProfileList;
    ui::FlexGrid& chartProfiles = m_chart.ProfileGrid();
    if (own.TextMatrix(1, 1).isEmpty() && own.Rows() <= 2)
        return;
    for (int i = 1; i < own.Rows(); ++i) {
        int target = 1;
        if (!chartProfiles.TextMatrix(1, 1).isEmpty()) {
            chartProfiles.SetRows(chartProfiles.Rows() + 1);
            target = chartProfiles.Rows() - 1;
        }
        for (int c = 1; c <= 4; ++c)
            chartProfiles.SetTextMatrix(target, c, own.TextMatrix(i, c));
    }
}

void frmRequest::DeleteLine()
{
    ui::FlexGrid& grid = *mshflexEntry;
    const int row = grid.Row();
    if (!m_entry->QualifiedRow(row)) {
        ui::MsgBox(QStringLiteral("Row cannot be deleted because there are no entries yet."),
                   ui::vbInformation,
                   kNotification);
        return;
    }
    if (ui::AskDropEntries(QStringLiteral("Are you sure to delete the request?"), ui::vbQuestion, kNotification)) {
        // Comes first because the profile is identified by the code on the line, which is gone
        // once the line is cleared or deleted.
        foundation::RemoveProfileRows(grid.TextMatrix(row, ColCode).trimmed(), *mshflexProfileList);
        // The grid keeps at least one line to type on, so a sole line is emptied instead of
        // removed.
        if (grid.Rows() - grid.FixedRows() == 1) {
            txtEntry->clear();
            ClearLine(row, ColCode, grid.Cols() - 1);
        } else {
            if (row == 1) {
                // The first line goes by taking the second one's place.
                for (int c = 1; c < grid.Cols(); ++c)
                    grid.SetTextMatrix(1, c, grid.TextMatrix(2, c));
                // The loop above moves only text, so the unit price must follow separately, and
                // before row 2 is deleted. With exams A, B and C, row 1 becomes B, row 2 goes, and
                // B and C remain.
                SetUnitPrice(1, UnitPrice(2));
                m_entry->DeleteRow(2);
            } else {
                m_entry->DeleteRow(row);
            }
            m_entry->EnterCurrentCell();
        }
    }
    for (int r = 1; r < grid.Rows(); ++r)
        grid.SetTextMatrix(r, ColLine, QString::number(r));
}

QString RequestCaption(const QString& department)
{
    const QString dept = department.trimmed();
    if (dept == u"LB")
        return QStringLiteral("Laboratory Request Entry");
    if (dept == u"XR")
        return QStringLiteral("Xray Request Entry");
    if (dept == u"US")
        return QStringLiteral("Ultrasound Request Entry");
    if (dept == u"CT")
        return QStringLiteral("CT Request Entry");
    return QString();
}

void OpenExamRequest(QWidget* parent, IOrderChart& chart, const QString& department, const QString& caption)
{
    frmRequest window(chart, parent);
    window.setWindowTitle(caption.isEmpty() ? RequestCaption(department) : caption);
    // The department is kept in two places and both must be set before the window is shown:
    // look-ups, duplicate checks and Accept read txtDept, while the quantity rules read
    // m_department.
    window.txtDept->setText(department);
    window.SetDepartment(department);
    window.SetVAPatient(chart.ChartVAPatient());
    ui::ShowModal(&window);
}

} // namespace chart
