/*
 * Checks what is typed into the cells of a request line and fills in the rest of that line. The
 * code step looks the item up, refuses it or writes its description, defaults and price, and
 * records the item's stock and name for the row. The dosage and quantity steps later test against
 * that recorded stock, and the quantity step multiplies the unit price the code step left in the
 * grid, so the code has to be accepted first. The handlers report back with Commit::Continue to
 * accept or Commit::Stop to refuse, or when they have placed the cursor themselves.
 */
#include "pharmacy/frmPHEntry.h"

#include "components/CodeSearch.h"
#include "components/SiblingComponents.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "foundation/ExamRequestChecks.h"
#include "foundation/Globals.h"
#include "foundation/LookupGlobals.h"
#include "foundation/PatientChecks.h"
#include "foundation/PricingLookups.h"
#include "foundation/SharedHelpers.h"
#include "foundation/clsParameters.h"
#include "shell/ShellGlobals.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/MsgBox.h"

#include <QLineEdit>

// The window's line entry: each item looked up, checked and priced as its code is typed, then
// its dosage, quantity and STAT mark.

namespace pharmacy {

using foundation::G;
using foundation::Parameters;
using ui::EntryGrid;
using Commit = ui::EntryGrid::Commit;

namespace {

const QString kNotification = QStringLiteral("Notification");

QString Number(double x)
{
    return text::NumberText(x);
}

// The medicine pick list: by generic name where the hospital lists its drugs so.
QString ShowDrugList(const QString& text)
{
    // "20" goes with medicines and "21" with supplies; the pick list, the item search and the
    // company price look-up have to use the same one for a line.
    return shell::DrugList().ShowList(text, false, QStringLiteral("20"));
}

QString ShowSupplyList(const QString& text)
{
    return shell::DrugListPlain().ShowList(text, false, QStringLiteral("21"));
}

// The room-class rule of the item look-ups.
bool RoomClassPricing(bool inventorySwitch)
{
    // The answer decides whether the item search receives the patient's visit number or an empty
    // string. One client takes it from the switch passed in, the rest from the parameter.
    return G().HospitalClientCode == u"YBN" ? inventorySwitch : Parameters().InventoryRoomClassRate();
}

} // namespace

// Wraps a step so that a std::exception thrown in it cannot escape into the grid. The returned
// handler keeps its own copy of the step but only a pointer to this window, so it must not be
// called after the window is gone.
EntryGrid::CommitHandler frmPHEntry::Trapped(EntryGrid::CommitHandler step)
{
    return [this, step](int row, int col, const QString& text) {
        try {
            return step(row, col, text);
        } catch (const std::exception& e) {
            ui::MsgBox(QStringLiteral("Error While Selecting Supply.  ") + QString::fromUtf8(e.what()),
                       ui::vbInformation, kNotification);
            // Set before the dialog closes, so code that runs during the closing already sees it.
            // The base class's reject is called directly, which bypasses this window's own
            // override.
            m_closing = true;
            QDialog::reject();
            return Commit::Stop;
        }
    };
}

// Works out the unit price in two steps whose order matters: a company price, if there is one,
// replaces the selling price, and the VA mark-up is then applied to whichever price stands.
double frmPHEntry::PriceOf(const QString& code, double sellingPrice)
{
    const QString idNum = m_handOver.header.idNum;
    double price = sellingPrice;
    if (G().HospitalCompanyPrice && IsCompanyAccount(idNum)) {
        const db::Recordset rs =
            foundation::Db().callProc(QStringLiteral("Inventory..sp_Get_CompanyPrice"),
                                      {code.trimmed(), m_variant == Variant::Supplies ? QStringLiteral("21")
                                                                                      : QStringLiteral("20")});
        // Without a company price the line keeps its selling price.
        if (!rs.IsEmpty()) {
            m_companyPrice = rs.Number(QStringLiteral("CompanyPrice"));
            price = m_companyPrice;
        }
    }
    // The mark-up is a fraction added to one: a price of 80 with a mark-up of 0.10 gives 80 * 1.10
    // = 88.
    if (m_handOver.vaPatient)
        price = price * (1 + foundation::GetVAMarkUp(foundation::VisitKind(idNum), QStringLiteral("INV"), code));
    return price;
}

// Runs the refusals that need no grid data first and writes the row only once they have passed;
// the zero stock test alone comes after the writing. A generic name takes a shorter path, with no
// item record, no price and no stock.
Commit frmPHEntry::MedicineCode(int row, const QString& typed)
{
    ui::FlexGrid& g = *mshflexEntry;
    const Columns& c = m_cols;
    const QString idNum = m_handOver.header.idNum;
    QString text = typed;
    // "00" empties the entry box and is accepted without a look-up, leaving the row's cells as
    // they were.
    if (text.trimmed() == u"00") {
        txtEntry->clear();
        return Commit::Continue;
    }
    m_entry->SetExemptSlot(1, c.description);
    // Text with a value below 1, such as a name, is taken as search text for the pick list; "1024"
    // goes straight to the look-up. An empty result from the list refuses the entry.
    if (text::Val(text) < 1) {
        text = ShowDrugList(text);
        txtEntry->setText(text);
        if (text.isEmpty())
            return Commit::Stop;
    }
    components::clsDrug& drugs = shell::DrugLookup();
    // The generic search runs only where the hospital lists by generic name, and a match there
    // skips the item search together with its inactive and duplicate checks.
    const bool generic = G().HospitalDrugListByGeneric && drugs.SearchGeneric(text);
    components::DrugItem item;
    QString code = text;
    if (!generic) {
        if (!drugs.SearchDrug(text, QStringLiteral("20"), RoomClassPricing(m_roomClassRateSwitch) ? idNum : QString())) {
            Tell(QStringLiteral("Code does not exist."));
            return Commit::Stop;
        }
        // This line's item, kept apart from whatever the component loads next.
        item = drugs.Drug();
        if (item.Status) {
            Tell(QStringLiteral("Item is inactive. Please check build file of items."), ui::vbExclamation);
            DeleteRow();
            return Commit::Stop;
        }
        // From here on the item's own code replaces what was typed, so the duplicate, pending and
        // price checks all work on the stored form.
        code = item.DrugCode;
        txtEntry->setText(code);
        if (IsDuplicateCode(code)) {
            Tell(G().HospitalDrugListByGeneric
                     ? QStringLiteral("Can't request the same medicine! Please check previous requests.")
                     : QStringLiteral("Can't request the same medicine. Please check previous requests."));
            DeleteRow();
            return Commit::Stop;
        }
    }
    // Applies to generic lines too, with the typed text as the code. The second check is not run
    // when the first already refuses.
    if (foundation::Check_PendingExamRequest(idNum, code, QStringLiteral("PH")) ||
        foundation::Check_ProcessedToday(idNum, code, QStringLiteral("PH"))) {
        DeleteRow();
        return Commit::Stop;
    }
    // Only a notice: the line goes on whatever the patient's last transaction was.
    if (m_zFirstPackagePatient && foundation::IsZPackageItem(code))
        Tell(QStringLiteral("This patient is under PD First Package Z-Package and receives 3x bags per day from "
                            "Philhealth.\r\nNote: Patient Last Transaction: ") +
             m_lastPDTransaction);
    // The two settings-level conditions come first, so the look-ups for the drug and the visit run
    // only when the check is on and there is a code. A refusal here leaves the row uncleared, as
    // nothing has been written to it yet.
    if (Parameters().CheckPNF() && !code.isEmpty() && !foundation::IsPNFDrug(code) && foundation::IsCF4Required(idNum)) {
        if (Parameters().NoPNFByPass()) {
            Tell(QStringLiteral("Item is not under PNF list."));
            return Commit::Stop;
        }
        if (ui::Ask(ui::YesDoes::GoesOn,
                    QStringLiteral("Item is not under PNF list. Would you like to continue?"),
                    ui::vbQuestion | ui::vbYesNo,
                    QStringLiteral("Confirmation")) != ui::vbYes)
            return Commit::Stop;
    }
    const QString remarks = RemarksDefault();
    const QString stat = StatDefault();
    // The generic mark is "1" and both prices are 0, so any quantity entered later gives an amount
    // of 0, for example 5 * 0. Dosage and quantity are left for the user to fill.
    if (generic) {
        const components::DrugGeneric& found = drugs.Generic();
        g.SetTextMatrix(row, c.code, text);
        g.SetTextMatrix(row, c.description, found.GenericName + u'(' + found.ClassificationName + u')');
        if (m_variant == Variant::Routing)
            g.SetTextMatrix(row, c.extra, Get_Route(text));
        g.SetTextMatrix(row, c.amount, QStringLiteral("0"));
        g.SetTextMatrix(row, c.remarks, remarks);
        g.SetTextMatrix(row, c.unitPrice, QStringLiteral("0"));
        g.SetTextMatrix(row, c.genericMark, QStringLiteral("1"));
        g.SetTextMatrix(row, c.stat, stat);
        // A generic line names no item of the stock: no stock of its own to test.
        SetLineItem(row, 0, QString());
        return Commit::Continue;
    }
    g.SetTextMatrix(row, c.code, code);
    g.SetTextMatrix(row, c.description,
                    G().NursingAppendDrugName ? item.DrugName + u' ' + item.Description : item.DrugName);
    g.SetTextMatrix(row, c.dosage, Parameters().DefaultDosage());
    if (m_variant == Variant::Routing)
        g.SetTextMatrix(row, c.extra, Get_Route(code));
    // A quantity of 1 is what lets the amount below start out equal to the unit price.
    g.SetTextMatrix(row, c.quantity, QStringLiteral("1"));
    g.SetTextMatrix(row, c.remarks, remarks);
    g.SetTextMatrix(row, c.stat, stat);
    // A visit number ending in a capital B takes the out-patient price, unless the setting puts
    // everyone on the in-patient price: "1001B" gets SellingPriceOut with the setting off and
    // SellingPriceIn with it on.
    const bool outPatientPrice = idNum.trimmed().endsWith(u'B') && !G().NursingSuppliesSellingPriceIn;
    const double price = PriceOf(code, outPatientPrice ? item.Invent.SellingPriceOut : item.Invent.SellingPriceIn);
    g.SetTextMatrix(row, c.amount, Number(price));
    g.SetTextMatrix(row, c.unitPrice, Number(price));
    SetLineItem(row, item.Invent.StockOnHand, item.DrugName);
    // The row is already filled at this point, so a refusal has to clear it again through
    // DeleteRow.
    if (G().ZeroStockCheck && item.Invent.StockOnHand <= 0) {
        Tell(QStringLiteral("There is no stock left for ") + item.DrugName +
                 QStringLiteral(". The system can't process the specified item."),
             ui::vbCritical);
        DeleteRow();
        return Commit::Stop;
    }
    return Commit::Continue;
}

// Follows the same path as MedicineCode without the generic names, the package notice, the PNF
// check and the dosage default. Its requests are checked under "CS" instead of "PH".
Commit frmPHEntry::SupplyCode(int row, const QString& typed)
{
    ui::FlexGrid& g = *mshflexEntry;
    const Columns& c = m_cols;
    const QString idNum = m_handOver.header.idNum;
    if (g.TextMatrix(row, c.code).isEmpty())
        g.SetTextMatrix(row, c.code, typed);
    QString text = typed;
    // Remembered because the inactive message below is worded differently for a picked item. Any
    // value above 0 counts as a code here, whereas the medicine step needs at least 1.
    const bool picked = !(text::Val(text) > 0);
    if (picked) {
        text = ShowSupplyList(text);
        txtEntry->setText(text);
        if (text.isEmpty())
            return Commit::Stop;
    }
    components::clsDrug& drugs = shell::DrugLookup();
    if (!drugs.SearchDrug(text, QStringLiteral("21"), RoomClassPricing(m_roomClassRateSwitch) ? idNum : QString())) {
        Tell(QStringLiteral("Code does not exist."));
        return Commit::Stop;
    }
    const components::DrugItem item = drugs.Drug();
    if (item.Status) {
        Tell(picked ? QStringLiteral("Record is inactive. Please check build file of items.")
                    : QStringLiteral("Record is inactive. Please check build of items."),
             ui::vbExclamation);
        DeleteRow();
        return Commit::Stop;
    }
    const QString code = item.DrugCode;
    txtEntry->setText(code);
    if (IsDuplicateCode(code)) {
        Tell(QStringLiteral("Can't request the same supply."));
        DeleteRow();
        return Commit::Stop;
    }
    if (foundation::Check_PendingExamRequest(idNum, code, QStringLiteral("CS")) ||
        foundation::Check_ProcessedToday(idNum, code, QStringLiteral("CS"))) {
        DeleteRow();
        return Commit::Stop;
    }
    g.SetTextMatrix(row, c.code, code);
    g.SetTextMatrix(row, c.description,
                    G().NursingAppendDrugName ? item.DrugName + u' ' + item.Description : item.DrugName);
    const bool outPatientPrice = idNum.trimmed().endsWith(u'B') && !G().NursingSuppliesSellingPriceIn;
    const double price = PriceOf(code, outPatientPrice ? item.Invent.SellingPriceOut : item.Invent.SellingPriceIn);
    g.SetTextMatrix(row, c.amount, Number(price));
    g.SetTextMatrix(row, c.unitPrice, Number(price));
    g.SetTextMatrix(row, c.remarks, RemarksDefault());
    g.SetTextMatrix(row, c.stat, StatDefault());
    g.SetTextMatrix(row, c.quantity, QStringLiteral("1"));
    SetLineItem(row, item.Invent.StockOnHand, item.DrugName);
    if (G().ZeroStockCheck && item.Invent.StockOnHand <= 0) {
        Tell(QStringLiteral("There is no stock left for ") + item.DrugName +
                 QStringLiteral(". The system can't process the specified item."),
             ui::vbCritical);
        DeleteRow();
        return Commit::Stop;
    }
    return Commit::Continue;
}

// Takes the quantity from the frequency of the dosage record found. Both cells are written before
// the stock test, which reads the quantity back from the grid, and are emptied again if it fails:
// a frequency of 3 against a stock of 2 is refused, against 3 it passes.
Commit frmPHEntry::DosageCodeEntered(int row, const QString& text)
{
    ui::FlexGrid& g = *mshflexEntry;
    components::CodeSearchComponent& search = components::CodeSearch();
    if (!search.SearchListing(text, components::CodeSearchDosage)) {
        Tell(QStringLiteral("Dosage code does not exist."));
        return Commit::Stop;
    }
    g.SetTextMatrix(row, m_cols.dosage, search.DosageRecord().ResultCode);
    g.SetTextMatrix(row, m_cols.quantity, search.DosageRecord().Frequency);
    // Tested against this line's own item.
    if (StockTested(row) && text::Val(g.TextMatrix(row, m_cols.quantity)) > LineStock(row)) {
        Tell(QStringLiteral("There is no enough stock left for ") + LineName(row) +
                 QStringLiteral(". Remaining stock is ") + Number(LineStock(row)) +
                 QStringLiteral(". The system can't process the specified item."),
             ui::vbCritical);
        g.SetTextMatrix(row, m_cols.dosage, QString());
        g.SetTextMatrix(row, m_cols.quantity, QString());
        BackToCell(row, m_cols.dosage);
        return Commit::Stop;
    }
    return Commit::Continue;
}

// An empty dosage brings up the message but is still stored and accepted, so the cursor is not
// held in the cell.
Commit frmPHEntry::TypedDosageEntered(int row, const QString& text)
{
    mshflexEntry->SetTextMatrix(row, m_cols.extra, text);
    if (text.isEmpty())
        Tell(QStringLiteral("Dosage is required."));
    return Commit::Continue;
}

// Tests in order that the quantity is above zero, is valid and is covered by the line's stock;
// only then are the quantity and the new amount stored.
Commit frmPHEntry::QuantityEntered(int row, const QString& text)
{
    ui::FlexGrid& g = *mshflexEntry;
    const int col = m_cols.quantity;
    // The shared ending of a refusal: show the message, put the cursor back in the quantity cell
    // and stop.
    const auto refuse = [&](const QString& message) {
        Tell(message);
        BackToCell(row, col);
        return Commit::Stop;
    };
    // Written as "not above zero" so that empty text and words, which have the value 0, are
    // refused along with negatives. The dosage window puts 1 back in the cell first.
    if (!(text::Val(text) > 0)) {
        if (m_variant == Variant::Dosage)
            g.SetTextMatrix(row, col, QStringLiteral("1"));
        return refuse(QStringLiteral("Quantity should be greater than zero(0)."));
    }
    if (!foundation::IsValidQuantity(text))
        return refuse(QStringLiteral("You are only allowed to enter whole number for quantity."));
    // The whole remaining stock may be requested: with 10 left, 10 passes and 11 is refused.
    if (StockTested(row) && text::Val(text) > LineStock(row)) {
        g.SetTextMatrix(row, col, QString());
        return refuse(QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: ") +
                      Number(LineStock(row)));
    }
    g.SetTextMatrix(row, col, text);
    // Always computed from the unit price, not from the previous amount, so entering a quantity
    // again does not compound: 3 * 12.50 gives 37.50, and changing it to 2 gives 25.
    g.SetTextMatrix(row, m_cols.amount, Number(text::Val(text) * text::Val(g.TextMatrix(row, m_cols.unitPrice))));
    return Commit::Continue;
}

// Accepts Y or N in either case and with spaces around it. Anything else puts the default mark
// back in the cell.
Commit frmPHEntry::StatEntered(int row, const QString& text)
{
    const QString mark = text.trimmed().toUpper();
    if (mark != u"Y" && mark != u"N") {
        Tell(m_variant == Variant::Supplies ? QStringLiteral("Invalid entry! Please Enter <Y> STAT and <N> Non STAT.")
                                            : QStringLiteral("Invalid entry. Please enter <Y> STAT and <N> Non STAT."));
        mshflexEntry->SetTextMatrix(row, m_cols.stat, StatDefault());
        return Commit::Stop;
    }
    // The text is stored as typed, not the trimmed capital used for the test, so a "y" stays a
    // small letter in the grid.
    mshflexEntry->SetTextMatrix(row, m_cols.stat, text);
    if (m_entry->LastEntryCol() < m_cols.stat) {
        // A STAT cell beyond the line's last column (hidden, reached by a click) ends the line.
        if (CompleteRow(row))
            m_entry->AddRow(row);
        // Read after a row may have been added: a completed last line moves on to the new row,
        // while an incomplete last line has no next row and the cursor returns to its own code
        // cell.
        const int next = row < mshflexEntry->Rows() - 1 ? row + 1 : row;
        BackToCell(next, m_cols.code);
        return Commit::Stop;
    }
    return Commit::Continue;
}

} // namespace pharmacy
