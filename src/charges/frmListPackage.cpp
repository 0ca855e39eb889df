/*
 * Lets the user choose an emergency-room package, leave items out where that is offered, and copy
 * the rest into the charge grid of the opener. Choosing a package loads its items into
 * mshflexPackageItems, whose Status column ("1" included, "2" un-used) then drives the marks, the
 * toggle and the copy. Accept runs its checks first, then sends included items to the charge grid
 * and un-used ones to the package grid. Both grids belong to the opener and are written only on
 * Accept.
 */
#include "charges/frmListPackage.h"

#include "charges/ChargeEntry.h"
#include "db/Connection.h"
#include "foundation/BoundGrid.h"
#include "foundation/ChargeSlipHelpers.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/LookupGlobals.h"
#include "foundation/PricingLookups.h"
#include "foundation/clsParameters.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/Icons.h"
#include "ui/ListOffer.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"
#include "ui/Twips.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>

namespace charges {

namespace {

// Charge grid columns the picker writes.
constexpr int kLineNo = 0, kDept = 1, kCode = 2, kDesc = 3, kQty = 4, kPrice = 5, kAmount = 6, kLocation = 7,
              kARCode = 8, kSpare = 9, kFloor = 10, kPsiFirst = 11, kPsiLast = 14, kPackage = 15, kDosage = 17;

// Both marks are display only: the code decides by the Status column, and DrawMark derives the
// mark from it.
const QString kIncluded = QStringLiteral("\u2714"); // the included mark
const QString kUnused = QStringLiteral("\u2716");   // the un-used mark

QString TrimCell(const QString& s)
{
    return text::TrimBlanks(s);
}

void TellPackage(const QString& text, int style)
{
    ui::MsgBox(text, style, QStringLiteral("Notification"));
}

} // namespace

// Drops the zero before the decimal point: "0.5" becomes ".5" and "-0.25" becomes "-.25", while
// "0" and "12.5" stay as they are.
QString GridNumberText(double x)
{
    QString t = text::NumberText(x);
    if (t.startsWith(QStringLiteral("0.")))
        t.remove(0, 1);
    else if (t.startsWith(QStringLiteral("-0.")))
        t.remove(1, 1);
    return t;
}

// SourceGrid is used without a null check and must outlive the dialog. PackageGrid may be null, in
// which case un-used items are not recorded anywhere.
frmListPackage::frmListPackage(ui::FlexGrid* SourceGrid, ui::FlexGrid* PackageGrid, QWidget* parent)
    : QDialog(parent)
    , lblPSI(ui::named<QLabel>(this, QStringLiteral("lblPSI"), QStringLiteral("EMERGENCY ROOM PACKAGE")))
    , lblInfo_0(ui::named<QLabel>(this, QStringLiteral("lblInfo_0"), QStringLiteral("LIST OF PACKAGES")))
    , lblInfo_1(ui::named<QLabel>(this, QStringLiteral("lblInfo_1")))
    , lblInfo_2(ui::named<QLabel>(this, QStringLiteral("lblInfo_2")))
    , mshflexPackage(ui::named<ui::FlexGrid>(this, QStringLiteral("mshflexPackage")))
    , mshflexPackageItems(ui::named<ui::FlexGrid>(this, QStringLiteral("mshflexPackageItems")))
    , cmdOption_1(ui::named<QPushButton>(this, QStringLiteral("cmdOption_1"), QStringLiteral("Accept ")))
    , cmdOption_0(ui::named<QPushButton>(this, QStringLiteral("cmdOption_0"), QStringLiteral("Exit")))
    , imgLegend_0(ui::named<QLabel>(this, QStringLiteral("imgLegend_0")))
    , imgLegend_1(ui::named<QLabel>(this, QStringLiteral("imgLegend_1"), kIncluded))
    , imgLegend_2(ui::named<QLabel>(this, QStringLiteral("imgLegend_2"), kUnused))
    , m_source(SourceGrid)
    , m_packageGrid(PackageGrid)
{
    setObjectName(QStringLiteral("frmListPackage"));
    setWindowTitle(QStringLiteral("EMERGENCY ROOM PACKAGE"));
    auto* legend = new QHBoxLayout;
    const struct
    {
        const char* name;
        const char* text;
    } texts[] = {{"lblMessage_4", "Guideline:"},
                 {"lblMessage_0", "Click on the List of Packages to view the details."},
                 {"lblMessage_3", "LEGEND:"},
                 {"lblMessage_1", "Selected Item"},
                 {"lblMessage_2", "Un-used Item"}};
    imgLegend_0->setPixmap(ui::StandardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
    legend->addWidget(imgLegend_0);
    for (const auto& t : texts) {
        // Each mark is added just before the text that explains it, so the order of the texts
        // array is the order of the legend.
        if (QLatin1String(t.name) == QLatin1String("lblMessage_1"))
            legend->addWidget(imgLegend_1);
        else if (QLatin1String(t.name) == QLatin1String("lblMessage_2"))
            legend->addWidget(imgLegend_2);
        legend->addWidget(ui::named<QLabel>(this, QString::fromLatin1(t.name), QString::fromLatin1(t.text)));
    }
    // A click on any of the three pictures closes the dialog, by way of eventFilter.
    for (QLabel* picture : {imgLegend_0, imgLegend_1, imgLegend_2}) {
        picture->setCursor(Qt::PointingHandCursor);
        picture->installEventFilter(this);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOption_1);
    buttons->addWidget(cmdOption_0);
    auto* grid = new QGridLayout(this);
    grid->addWidget(lblPSI, 0, 0, 1, 2);
    grid->addWidget(lblInfo_0, 1, 0);
    grid->addWidget(lblInfo_1, 1, 1);
    grid->addWidget(lblInfo_2, 2, 1);
    grid->addWidget(mshflexPackage, 2, 0, 2, 1);
    grid->addWidget(mshflexPackageItems, 3, 1);
    grid->addLayout(legend, 4, 0, 1, 2);
    grid->addLayout(buttons, 5, 0, 1, 2);
    resize(860, 480);
    connect(mshflexPackage, &ui::FlexGrid::Click, this, &frmListPackage::mshflexPackage_Click);
    connect(mshflexPackageItems, &ui::FlexGrid::Click, this, &frmListPackage::mshflexPackageItems_Click);
    connect(cmdOption_1, &QPushButton::clicked, this, &frmListPackage::cmdAccept_Click);
    connect(cmdOption_0, &QPushButton::clicked, this, &QDialog::reject);
    // By the keyboard: a package reached by the arrow keys (or Space) is chosen as a click
    // chooses it; Space leaves the current item out or takes it back; Tab leaves the lists.
    AttachPostedListKeys(*mshflexPackage, {[this] { mshflexPackage_Click(); }, {}, {}, {}});
    AttachPostedListKeys(*mshflexPackageItems, {{}, {}, [this] { mshflexPackageItems_Click(); }, [] { return true; }});

    mshflexPackage->SetCols(4);
    mshflexPackage->SetRows(2);
    mshflexPackage->SetFixedRows(1);
    mshflexPackage->SetFixedCols(1);
    // Columns 0 and 3 are hidden; column 3 still carries the text shown after "Gross:" when a
    // package is chosen.
    const int widths[] = {0, 500, 2500, 0};
    for (int c = 0; c < 4; ++c)
        mshflexPackage->SetColWidth(c, widths[c]);
    mshflexPackage->SetTextMatrix(0, 1, QStringLiteral("Code"));
    mshflexPackage->SetTextMatrix(0, 2, QStringLiteral("Description"));
    // Done ahead of the query, so the item list has its columns and headings even if the package
    // list cannot be read.
    SetUpItemList();
    try {
        const db::Recordset rs = foundation::Db().callProc(QStringLiteral("STATION..sp_Get_AdmPackages"), {3});
        if (!rs.IsEmpty())
            foundation::BindRecordset(*mshflexPackage, rs);
        mshflexPackage->setEnabled(!rs.IsEmpty());
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// True only when both parameters are off. Either one hides the mark column and makes clicks on
// items do nothing, so the items stay as loaded.
bool frmListPackage::ExclusionOffered() const
{
    const auto& p = foundation::Parameters();
    return !p.AllowExcludePackageItems() && !p.NoPackageItemExclude();
}

// Brings the item list back to its headings and one blank row; it runs once at the start and again
// before each package is loaded.
void frmListPackage::SetUpItemList()
{
    ui::FlexGrid& g = *mshflexPackageItems;
    g.Clear();
    g.SetCols(PackageItemCol::Count);
    g.SetRows(2);
    g.SetFixedRows(1);
    g.SetFixedCols(1);
    // One width for each item column, so this array and the headings must grow with
    // PackageItemCol::Count. Hidden columns still hold values that Accept copies, such as the
    // location.
    const int widths[] = {0, ExclusionOffered() ? 350 : 0, 600, 800, 3500, 400,
                          foundation::Parameters().HidePackageItemPrice() ? 0 : 800, 0, 0, 0, 0};
    // The sum is in twips: 6450 with the mark and price columns shown, 5300 with neither. It
    // becomes the minimum width in pixels below.
    int total = 0;
    for (int c = 0; c < PackageItemCol::Count; ++c) {
        g.SetColWidth(c, widths[c]);
        total += widths[c];
    }
    WriteItemHeadings();
    // Every column is seen whole, the amounts above all, whatever the dialog's width.
    g.setMinimumWidth(total / ui::TwipsPerPixel + g.verticalScrollBar()->sizeHint().width() + 2 * g.frameWidth() + 4);
}

// The item list's headings; the mark column and the columns out of sight have none.
void frmListPackage::WriteItemHeadings()
{
    const char* headings[] = {"", "", "Code", "Revenue", "Description", "Qty", "Amt", "Location", "", "", ""};
    for (int c = 0; c < PackageItemCol::Count; ++c)
        mshflexPackageItems->SetTextMatrix(0, c, QString::fromLatin1(headings[c]));
}

void frmListPackage::mshflexPackage_Click()
{
    try {
        lblInfo_1->clear();
        lblInfo_2->clear();
        // Enabled first because the loading below may disable it again for an empty package or for
        // one that is short of stock.
        cmdOption_1->setEnabled(true);
        const int row = mshflexPackage->Row();
        if (row < 1)
            return;
        // Loading comes before m_selectedRow is set: if it throws, the highlight and the
        // remembered row stay on the package chosen before.
        LoadPackageItems(mshflexPackage->TextMatrix(row, 1));
        m_selectedRow = row;
        lblInfo_1->setText(mshflexPackage->TextMatrix(row, 2));
        lblInfo_2->setText(QStringLiteral("Gross: ") + TrimCell(mshflexPackage->TextMatrix(row, 3)));
        QFont underlined = mshflexPackage->font();
        underlined.setUnderline(true);
        // Every row is painted again, not just the new one, so the red and underline of the
        // earlier choice go away.
        for (int r = 0; r < mshflexPackage->Rows(); ++r) {
            const bool selected = r == m_selectedRow;
            for (int c = 1; c < mshflexPackage->Cols(); ++c) {
                mshflexPackage->SetCellForeColor(r, c, selected ? QColor(255, 0, 0) : palette().windowText().color());
                mshflexPackage->SetCellFont(r, c, selected ? std::optional<QFont>(underlined) : std::nullopt);
            }
        }
        mshflexPackage->SetRow(m_selectedRow);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Compares the item's quantity with what is on hand at the current location. Revenue codes that
// Check_RevenueLocation does not accept are never short.
bool frmListPackage::ShortOfStock(int row) const
{
    const ui::FlexGrid& g = *mshflexPackageItems;
    if (!foundation::Check_RevenueLocation(TrimCell(g.TextMatrix(row, PackageItemCol::Revenue))))
        return false;
    // Strictly greater: a quantity of 5 with 5 on hand is enough, while 6 is short.
    return text::Val(g.TextMatrix(row, PackageItemCol::Qty)) >
           foundation::GetDrugOnHand(foundation::LookupValues().CurrentLocationID, g.TextMatrix(row, PackageItemCol::Code));
}

// Must be called after each change of Status, or the mark shows the old state. A status other than
// "1" or "2" gets no mark.
void frmListPackage::DrawMark(int row)
{
    const QString status = TrimCell(mshflexPackageItems->TextMatrix(row, PackageItemCol::Status));
    mshflexPackageItems->SetTextMatrix(row, PackageItemCol::Mark,
                                       status == u"1" ? kIncluded : status == u"2" ? kUnused : QString());
}

void frmListPackage::LoadPackageItems(const QString& packageCode)
{
    // Clears the former package first, so one without items shows a single blank row and nothing
    // left over.
    SetUpItemList();
    const db::Recordset rs =
        foundation::Db().callProc(QStringLiteral("STATION..sp_Get_ADMPackage_Items"), {TrimCell(packageCode), 3});
    const bool any = !rs.IsEmpty();
    if (any) {
        foundation::BindRecordset(*mshflexPackageItems, rs);
        WriteItemHeadings(); // the binding names the columns without a heading after its fields
    }
    mshflexPackageItems->setEnabled(any);
    cmdOption_1->setEnabled(any);
    bool shortItem = false;
    // The test of any keeps the blank row of an empty package out of the stock check and its
    // message.
    for (int r = 1; any && r < mshflexPackageItems->Rows(); ++r) {
        // The stock is looked up only when ZeroStockCheck is on. Each short item gets its own
        // message, so a package with three of them shows three in turn.
        if (foundation::G().ZeroStockCheck && ShortOfStock(r)) {
            TellPackage(QStringLiteral("There is no stock left for ") +
                       mshflexPackageItems->TextMatrix(r, PackageItemCol::Description) +
                       QStringLiteral(". The item will not be included in the request."),
                   ui::vbCritical);
            // Written before DrawMark below, so the item appears as un-used at once and Accept
            // treats it like one the user left out.
            mshflexPackageItems->SetTextMatrix(r, PackageItemCol::Status, QStringLiteral("2"));
            shortItem = true;
        }
        mshflexPackageItems->SetRowHeight(r, 280);
        DrawMark(r);
    }
    // With this parameter a package goes in whole or not at all: one short item blocks Accept. The
    // result replaces the setting made above and follows the stock alone.
    if (foundation::Parameters().DontAllowINCPackage())
        cmdOption_1->setEnabled(!shortItem);
}

void frmListPackage::mshflexPackageItems_Click()
{
    // Space arrives here too through the list keys, so this one test covers both mouse and
    // keyboard.
    if (!ExclusionOffered())
        return;
    const int row = mshflexPackageItems->Row();
    if (row < 1 || TrimCell(mshflexPackageItems->TextMatrix(row, PackageItemCol::Code)).isEmpty())
        return;
    try {
        if (foundation::G().ZeroStockCheck && ShortOfStock(row)) {
            TellPackage(QStringLiteral("There is no stock left for ") +
                       mshflexPackageItems->TextMatrix(row, PackageItemCol::Description) +
                       QStringLiteral(". The item will not be included in the request."),
                   ui::vbCritical);
            // Set to "1" so that the toggle below turns it into "2": a short item ends as un-used
            // whatever it was before. From "2" it goes to "1" here and back to "2" below.
            mshflexPackageItems->SetTextMatrix(row, PackageItemCol::Status, QStringLiteral("1"));
        }
    } catch (const std::exception&) {
        // A failed stock look-up leaves the toggle to the click, as before.
    }
    // Holds the state before the toggle, so the red colour further down marks an item that has
    // just been left out. Any status but "1", a blank one too, becomes "1".
    const bool included = TrimCell(mshflexPackageItems->TextMatrix(row, PackageItemCol::Status)) == u"1";
    mshflexPackageItems->SetTextMatrix(row, PackageItemCol::Status, included ? QStringLiteral("2") : QStringLiteral("1"));
    DrawMark(row);
    for (int c = 1; c < mshflexPackageItems->Cols(); ++c)
        mshflexPackageItems->SetCellForeColor(row, c, included ? QColor(255, 0, 0) : palette().windowText().color());
    mshflexPackageItems->SetRow(row);
}

// Every row of the list is counted, the one blank row of a package without items too: such a
// package is accepted and copies nothing.
bool frmListPackage::AllItemsUnused() const
{
    int unused = 0;
    for (int r = 1; r < mshflexPackageItems->Rows(); ++r)
        unused += TrimCell(mshflexPackageItems->TextMatrix(r, PackageItemCol::Status)) == u"2" ? 1 : 0;
    // With 3 items the list has 4 rows: two un-used give 4 - 1 - 2 = 1, so there is something to
    // copy; three give 0, and Accept refuses.
    return mshflexPackageItems->Rows() - 1 - unused <= 0;
}

bool frmListPackage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        (watched == imgLegend_0 || watched == imgLegend_1 || watched == imgLegend_2)) {
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The code must come in trimmed, since only the grid's cells are trimmed here. Row 0 is the
// heading and is passed over.
bool frmListPackage::IsPackageInCharges(const QString& packageCode) const
{
    for (int r = 1; r < m_source->Rows(); ++r) {
        if (TrimCell(m_source->TextMatrix(r, kPackage)) == packageCode)
            return true;
    }
    return false;
}

// Copies the chosen package into the opener's grids and closes. Each check that fails shows a
// message and returns with the dialog still open and neither grid touched.
void frmListPackage::cmdAccept_Click()
{
    try {
        const auto& p = foundation::Parameters();
        if (AllItemsUnused()) {
            TellPackage(QStringLiteral("Please select package items."), ui::vbCritical);
            return;
        }
        // Row 1 stands for the whole slip: whether it has a department and a package tells if
        // charges were entered and of which kind.
        const bool rowOneHasDept = m_source->Rows() > 1 && !TrimCell(m_source->TextMatrix(1, kDept)).isEmpty();
        const bool rowOneHasPackage = m_source->Rows() > 1 && !TrimCell(m_source->TextMatrix(1, kPackage)).isEmpty();
        if (p.DontMixPackages() && rowOneHasDept && !rowOneHasPackage) {
            TellPackage(QStringLiteral("Please don't mix non-package and package items."), ui::vbInformation);
            return;
        }
        // The package comes from the row taken in the list, not from m_selectedRow, which serves
        // only the highlight.
        const int packageRow = ui::TakenRow(*mshflexPackage);
        if (packageRow < 1) {
            TellPackage(QStringLiteral("Please select package items."), ui::vbCritical);
            return;
        }
        const QString package = TrimCell(mshflexPackage->TextMatrix(packageRow, 1));
        if (IsPackageInCharges(package)) {
            TellPackage(QStringLiteral("Package was previously added to the list of charges."), ui::vbInformation);
            return;
        }
        // Comes after the test for the same package, so adding a package twice is told as that and
        // not as mixing.
        if (p.DontMixPackages() && rowOneHasPackage) {
            TellPackage(QStringLiteral("Please don't mix two or more packages in a single chargeslip."), ui::vbInformation);
            return;
        }
        const ui::FlexGrid& items = *mshflexPackageItems;
        // Every included item must have a quantity to price it by; all is checked before anything
        // is copied, so the package joins the charges whole or not at all.
        for (int r = 1; r < items.Rows(); ++r) {
            // Also protects the division that gives the unit price below; an empty or non-numeric
            // quantity counts as 0 and is refused. Un-used items are not tested, as they are never
            // priced.
            if (TrimCell(items.TextMatrix(r, PackageItemCol::Status)) == u"1" && text::Val(items.TextMatrix(r, PackageItemCol::Qty)) <= 0) {
                foundation::ShowErrorBox(QStringLiteral("The quantity of ") + TrimCell(items.TextMatrix(r, PackageItemCol::Description)) +
                                         QStringLiteral(" in the package is not a number above 0."));
                return;
            }
        }
        // Widened before the copy, which writes every item column; a grid that already has more
        // columns keeps them.
        if (m_packageGrid && m_packageGrid->Cols() < PackageItemCol::Count)
            m_packageGrid->SetCols(PackageItemCol::Count);
        for (int r = 1; r < items.Rows(); ++r) {
            const QString status = TrimCell(items.TextMatrix(r, PackageItemCol::Status));
            // Without a package grid an un-used item falls through to the next test and is skipped
            // there.
            if (status == u"2" && m_packageGrid) {
                // The un-used items of the package, in the item list's columns and under the
                // package's code (column 0), for the save.
                int target = m_packageGrid->Rows() - 1;
                // The last row is reused while its code is blank, so in a new grid of a heading
                // and one blank row the first item takes row 1 and later ones are appended.
                if (target < 1 || !TrimCell(m_packageGrid->TextMatrix(target, PackageItemCol::Code)).isEmpty()) {
                    m_packageGrid->SetRows(m_packageGrid->Rows() + 1);
                    target = m_packageGrid->Rows() - 1;
                }
                m_packageGrid->SetTextMatrix(target, 0, package);
                for (int c = 1; c < PackageItemCol::Count; ++c)
                    m_packageGrid->SetTextMatrix(target, c, TrimCell(items.TextMatrix(r, c)));
                continue;
            }
            // An item with neither status, such as the blank row of an empty package, is copied to
            // neither grid.
            if (status != u"1")
                continue;
            int row = 1;
            // Row 1 is filled in place only while it has no department, as in a slip without
            // charges; otherwise the item goes to a new last row and existing charges stay
            // untouched.
            if (!TrimCell(m_source->TextMatrix(1, kDept)).isEmpty()) {
                m_source->SetRows(m_source->Rows() + 1);
                row = m_source->Rows() - 1;
            }
            // The package gives the amount of the whole line, so the unit price is derived: 150
            // for a quantity of 3 gives "50", and 1 for 2 gives ".5".
            const QString price = GridNumberText(text::Val(items.TextMatrix(r, PackageItemCol::Amount)) /
                                                 text::Val(items.TextMatrix(r, PackageItemCol::Qty)));
            // The line number follows a blank. An item appended as row 4 gets " 4"; one placed in
            // row 1 takes the grid's row count less the heading, which is " 1" in a grid of two
            // rows.
            m_source->SetTextMatrix(row, kLineNo, u' ' + QString::number(row == 1 ? m_source->Rows() - 1 : row));
            m_source->SetTextMatrix(row, kDept, TrimCell(items.TextMatrix(r, PackageItemCol::Revenue)));
            m_source->SetTextMatrix(row, kCode, TrimCell(items.TextMatrix(r, PackageItemCol::Code)));
            m_source->SetTextMatrix(row, kDesc, TrimCell(items.TextMatrix(r, PackageItemCol::Description)));
            m_source->SetTextMatrix(row, kQty, TrimCell(items.TextMatrix(r, PackageItemCol::Qty)));
            m_source->SetTextMatrix(row, kPrice, price);
            m_source->SetTextMatrix(row, kAmount, TrimCell(items.TextMatrix(r, PackageItemCol::Amount)));
            m_source->SetTextMatrix(row, kLocation, TrimCell(items.TextMatrix(r, PackageItemCol::Location)));
            // Blanked on purpose: a reused row 1 may still hold values in these columns even
            // though its department is empty.
            m_source->SetTextMatrix(row, kARCode, QString());
            m_source->SetTextMatrix(row, kSpare, QString());
            // The floor column takes the same derived price as the price column.
            m_source->SetTextMatrix(row, kFloor, price);
            for (int c = kPsiFirst; c <= kPsiLast; ++c)
                m_source->SetTextMatrix(row, c, QString());
            // This code is what IsPackageInCharges and the mixing checks look for the next time a
            // package is accepted.
            m_source->SetTextMatrix(row, kPackage, package);
            m_source->SetTextMatrix(row, kDosage, TrimCell(items.TextMatrix(r, PackageItemCol::Dosage)));
        }
        // Reached only after every row is copied; an exception on the way shows its message and
        // leaves the dialog open.
        accept();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

} // namespace charges
