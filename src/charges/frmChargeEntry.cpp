// What Enter does in the charge grid's columns: the department code, the item code (stock items
// and services with their prices), the quantity with the line's amount, and the unit price.

#include "charges/ChargePricing.h"
#include "charges/frmCharge.h"
#include "charges/frmDoctorsFee.h"
#include "charges/frmInputMarkUp.h"
#include "charges/frmMarkUp.h"
#include "charges/frmPSIReading.h"
#include "components/CodeSearch.h"
#include "components/PatientSearch.h"
#include "components/SiblingComponents.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "foundation/ChargeSlipHelpers.h"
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

namespace charges {

using foundation::G;
using foundation::Parameters;
using Commit = ui::EntryGrid::Commit;

namespace {

const QString kNotification = QStringLiteral("Notification");
const QString kConfirmation = QStringLiteral("Confirmation");

void Tell(const QString& text, int icon)
{
    ui::MsgBox(text, icon | ui::vbOKOnly, kNotification);
}

// With noIsDefault the second button, No, is the preset one, so an Enter pressed without reading
// answers No. The oxygen and Stat/Holiday questions use this; the PNF question leaves Yes preset.
bool AskYes(const QString& text, bool noIsDefault)
{
    return ui::MsgBox(text, ui::vbQuestion | ui::vbYesNo | (noIsDefault ? ui::vbDefaultButton2 : 0), kConfirmation) ==
           ui::vbYes;
}

} // namespace

// Department code ---------------------------------------------------------------------------------

Commit frmCharge::DeptEntered(int row, const QString& text)
{
    // Kept because the new code goes into the cell before it is checked: both ways of refusing
    // below need the old one to put back.
    const QString old = mshflexEntry->TextMatrix(row, ChargeCol::Dept);
    SetCell(row, ChargeCol::Dept, text);
    if (!Check_DeptCode(text.trimmed())) {
        Tell(QStringLiteral("Department code does not exist. Please refer to the list of department codes."),
             ui::vbInformation);
        SetCell(row, ChargeCol::Dept, old);
        return Commit::Stop; // the editor keeps the typed text
    }
    const QString description = mshflexEntry->TextMatrix(row, ChargeCol::Description).trimmed();
    // Asks only when a filled line really changes department. With "ER" in the cell and a
    // description beside it, typing "ER" again passes without a question, while "HS" asks first. A
    // row without a description changes freely.
    if (!old.isEmpty() && old != text && !description.isEmpty()) {
        const bool yes = ui::MsgBox(QStringLiteral("This will remove ") + description + QStringLiteral(".\r\n\r\n") +
                                        QStringLiteral("Are you sure you want to continue?"),
                                    ui::vbQuestion | ui::vbYesNo,
                                    kConfirmation) == ui::vbYes;
        if (!yes) {
            // A No puts the old code back and hides the editor, so the typed code is dropped;
            // after an unknown code the editor stays open for correction.
            SetCell(row, ChargeCol::Dept, old);
            txtEntry->hide();
            return Commit::Stop;
        }
        // The item, its price, floor price and AR code were looked up for the old department, so
        // none of them may outlive it. The loop runs to ChargeCol::Count, so a column added after
        // Code is emptied as well.
        for (int c = ChargeCol::Code; c < ChargeCol::Count; ++c)
            SetCell(row, c, QString());
    }
    return Commit::Continue;
}

// Quantity ----------------------------------------------------------------------------------------

Commit frmCharge::RefuseQuantity(int row, const QString& message, bool emptyCell)
{
    // Common way out for a quantity that can't be taken: message first, then the editor is emptied
    // and hidden and the quantity cell entered afresh. MoveTo has to come before EnterCurrentCell,
    // which takes no row or column and works on the current cell. Only the stock shortage passes
    // emptyCell as true; the other refusals leave the quantity the cell already held.
    Tell(message, ui::vbInformation);
    if (emptyCell)
        SetCell(row, ChargeCol::Qty, QString());
    txtEntry->clear();
    txtEntry->hide();
    m_entry->MoveTo(row, ChargeCol::Qty);
    m_entry->EnterCurrentCell();
    return Commit::Stop;
}

// Works out the amount in stages, and their order matters. First comes a base amount, from the
// oxygen reading, from oxygen as typed, or from quantity and mark-ups. Where stat charging is on,
// StatAmount then writes the amount anew, whichever way the nurse answers. The typed mark-up comes
// last because it is added to the amount standing at that point; any earlier and the stat stage
// would overwrite it.
Commit frmCharge::QuantityEntered(int row, const QString& q)
{
    const QString dept = mshflexEntry->TextMatrix(row, ChargeCol::Dept).trimmed();
    const double typed = text::Val(q);
    if (dept == u"OX") {
        // Oxygen takes any quantity: it is priced by tank readings or as typed.
        if (AskYes(QStringLiteral("Is this a PSI Oxygen?"), true)) {
            // The flag is set and the readings of an earlier entry are emptied before the dialog
            // opens, not after. The dialog is handed this grid and row, so clearing later would
            // wipe whatever it had written there.
            SetCell(row, ChargeCol::PSIFlag, QStringLiteral("1"));
            for (int c : {ChargeCol::PSIInitial, ChargeCol::PSILast, ChargeCol::PSITank})
                SetCell(row, c, QString());
            frmPSIReading reading(this);
            reading.Code = mshflexEntry->TextMatrix(row, ChargeCol::Code);
            reading.Description = mshflexEntry->TextMatrix(row, ChargeCol::Description);
            reading.Grid = mshflexEntry;
            reading.SelectedRow = row;
            // Starts at 0, so a dialog closed without setting it counts as nothing consumed.
            reading.PSIQtyConsumed = 0;
            ui::ShowModal(&reading);
            const int consumed = reading.PSIQtyConsumed;
            const OxygenLine line =
                OxygenByReading(consumed, Cell(row, ChargeCol::UnitPrice), G().HospitalOxygenComputationType);
            SetCell(row, ChargeCol::Qty, line.quantity);
            // A plain result means the line is not kept as a PSI line after all: the flag goes
            // back to 0 and the three readings are emptied, the same state as after a No to the
            // PSI question.
            if (line.plain) {
                SetCell(row, ChargeCol::PSIFlag, QStringLiteral("0"));
                for (int c : {ChargeCol::PSIInitial, ChargeCol::PSILast, ChargeCol::PSITank})
                    SetCell(row, c, QString());
            }
            // Unless the computation type is 1, a consumption from 1 to 99 is charged at the unit
            // price as it stands. With a price of 250, a consumption of 40 gives an amount of 250.
            // At 0, at 100 and above, or under type 1, the amount OxygenByReading worked out is
            // used.
            if (G().HospitalOxygenComputationType != 1 && consumed >= 1 && consumed < 100)
                SetCell(row, ChargeCol::Amount, mshflexEntry->TextMatrix(row, ChargeCol::UnitPrice));
            else
                SetNumber(row, ChargeCol::Amount, line.amount);
        } else {
            SetCell(row, ChargeCol::PSIFlag, QStringLiteral("0"));
            for (int c : {ChargeCol::PSIInitial, ChargeCol::PSILast, ChargeCol::PSITank})
                SetCell(row, c, QString());
            const double price = Cell(row, ChargeCol::UnitPrice);
            // The flat 50 is added to the price of each unit here, and the unit price cell itself
            // stays as it was. A quantity of 2 at 100 gives 2 x 150 = 300 with the mark-up and 200
            // without it.
            SetNumber(row, ChargeCol::Amount, typed * (G().HospitalMarkUp ? price + 50 : price));
            SetCell(row, ChargeCol::Qty, q);
        }
    } else {
        // Zero and negative quantities are turned away before the whole-number test and before any
        // stock is read, so the steps below can count on a positive quantity.
        if (typed <= 0)
            return RefuseQuantity(row, QStringLiteral("Quantity should be greater than zero(0)."), false);
        if (!foundation::IsValidQuantity(q))
            return RefuseQuantity(
                row, QStringLiteral("You are only allowed to enter whole number for quantity."), false);
        const bool stockLine = Check_LocationID(dept);
        if (stockLine && G().ZeroStockCheck) {
            // The stock of this line's own item at its own location.
            const qint32 onHand = foundation::GetDrugOnHand(mshflexEntry->TextMatrix(row, ChargeCol::Location),
                                                            mshflexEntry->TextMatrix(row, ChargeCol::Code));
            // The whole stock may be charged: with 5 on hand, 5 passes and 6 is refused, which
            // also empties the quantity cell.
            if (typed > onHand)
                return RefuseQuantity(
                    row,
                    QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: ") +
                        QString::number(onHand),
                    true);
        }
        // QuantityAmount works from these facts, so every setting that bears on the amount is
        // gathered here. The site mark-up percentage is not read now; it is what SiteMarkUpStep
        // stored when an item code was entered.
        QuantityFacts facts;
        facts.quantity = typed;
        facts.unitPrice = Cell(row, ChargeCol::UnitPrice);
        facts.listCost = G().HospitalListCost;
        facts.stockLine = stockLine;
        facts.siteMarkUpPercent = m_siteMarkUpPercent;
        facts.flatMarkUp = G().HospitalMarkUp;
        SetNumber(row, ChargeCol::Amount, QuantityAmount(facts));
        // Has to be written before the stat stage, which reads the quantity back from the cell.
        SetCell(row, ChargeCol::Qty, q);
    }
    if (G().HospitalStatCharging) {
        const bool stat = AskYes(QStringLiteral("Is it Stat/Holiday?"), true);
        // Gets both the typed quantity and the one in the cell because they can differ: on an
        // oxygen line priced by reading, the cell holds the quantity worked out from the
        // consumption.
        SetNumber(row,
                  ChargeCol::Amount,
                  StatAmount(stat,
                             typed,
                             Cell(row, ChargeCol::Qty),
                             Cell(row, ChargeCol::UnitPrice),
                             G().HospitalCashStatRate,
                             G().HospitalMarkUp));
    }
    if (Parameters().ERInputMarkUpPostCharge()) {
        frmInputMarkUp markUp(this);
        // Set to 0 first, so a dialog that leaves it alone adds nothing to the price or the
        // amount.
        markUp.InputMarkUpValue = 0;
        ui::ShowModal(&markUp);
        const double value = markUp.InputMarkUpValue;
        SetNumber(row, ChargeCol::UnitPrice, Cell(row, ChargeCol::UnitPrice) + value);
        SetNumber(row, ChargeCol::Amount, Cell(row, ChargeCol::Amount) + value);
    }
    return Commit::Continue;
}

// Unit price --------------------------------------------------------------------------------------

Commit frmCharge::PriceEntered(int row, const QString& p)
{
    const QString dept = mshflexEntry->TextMatrix(row, ChargeCol::Dept).trimmed();
    if (dept == u"OX")
        return Commit::Continue; // an oxygen line keeps its price
    const double typed = text::Val(p);
    // For an operating-room procedure, where the parameter allows it, the typed price is taken as
    // it is, zero included. This must come before the floor test, which would refuse a price under
    // the looked-up one.
    if (foundation::IsORProcedureItem(mshflexEntry->TextMatrix(row, ChargeCol::Code).trimmed()) &&
        Parameters().AllowZeroAmountORProcedure()) {
        SetNumber(row, ChargeCol::UnitPrice, typed);
        SetNumber(row, ChargeCol::Amount, Cell(row, ChargeCol::Qty) * typed);
        return Commit::Continue;
    }
    const QString floor = mshflexEntry->TextMatrix(row, ChargeCol::FloorPrice);
    // The floor is the unit price the item lookup found, so the nurse may raise a price but not go
    // below it. With a floor of 150, 149 is refused and 150 passes. A refusal puts the floor into
    // both the cell and the editor, so the two agree when the nurse goes on.
    if (text::Val(floor) > typed) {
        ui::MsgBox(QStringLiteral("Unit Price should be greater >= ") + floor, ui::vbOKOnly);
        SetCell(row, ChargeCol::UnitPrice, floor);
        txtEntry->setText(floor);
        return Commit::Stop;
    }
    SetCell(row, ChargeCol::UnitPrice, p);
    // The amount reads the price back from the cell, so the price has to be written first.
    SetNumber(row, ChargeCol::Amount, Cell(row, ChargeCol::Qty) * Cell(row, ChargeCol::UnitPrice));
    return Commit::Continue;
}

// Item code ---------------------------------------------------------------------------------------

Commit frmCharge::ItemEntered(int row, const QString& text)
{
    // Routes an item code by its department: those Check_LocationID accepts go to the stock
    // lookup, the others to the services. With no department, or an unknown one, it returns
    // Continue and leaves the row untouched. For client KUD the site mark-up is read before either
    // route, so that it is in place when the quantity is entered.
    const QString dept = mshflexEntry->TextMatrix(row, ChargeCol::Dept);
    if (dept.trimmed().isEmpty() || !Check_DeptCode(dept))
        return Commit::Continue;
    if (G().HospitalClientCode == u"KUD")
        SiteMarkUpStep();
    if (!Check_LocationID(dept.trimmed()))
        return ServiceEntered(row, text);
    return StockItemEntered(row, text);
}

// Fills m_siteMarkUpPercent, which QuantityEntered later hands to QuantityAmount. Only a visit
// with admission type 9 gets as far as the mark-up table; a visit not found, another type or an
// empty table leaves the member as it stood.
void frmCharge::SiteMarkUpStep()
{
    const db::Recordset admission = foundation::Db().open(
        QStringLiteral("Select AdmissiontypeID from Patient_data..tbPatient2 where idnum = ?"), {txtID->text()});
    if (admission.IsEmpty() || text::Val(admission.Text(QStringLiteral("AdmissiontypeID"))) != 9)
        return;
    // No mark-up on file is no mark-up.
    const db::Recordset markUp = foundation::Db().open(QStringLiteral("Select Markup from Station..tbCoMarkUp"));
    if (!markUp.IsEmpty())
        m_siteMarkUpPercent = markUp.Text(QStringLiteral("Markup"));
}

// Prices a stock item for the visit and fills its line. The checks on the item, its stock, repeats
// and the PNF list all come before the code and price are written, so a refusal there leaves an
// earlier item's code and price in the row. The dosage step comes after the line is filled and has
// its own ways out.
Commit frmCharge::StockItemEntered(int row, const QString& text)
{
    const QString dept = mshflexEntry->TextMatrix(row, ChargeCol::Dept);
    // Read once, so that the drug list, the lookup, the pricing and the Location cell all use the
    // same place. QuantityEntered later checks stock at the location stored in the row, not at the
    // one current by then.
    const QString location = foundation::LookupValues().CurrentLocationID;
    QString code = text;
    // Text that isn't a positive number, such as part of a name, is searched for in the drug list;
    // a number goes straight to the lookup. The picked code replaces the text in the editor, and
    // an empty one means nothing was picked.
    if (!(text::Val(text) > 0)) {
        code = shell::DrugListPlain().ShowList(text, false, location);
        txtEntry->setText(code);
        if (code.isEmpty())
            return Commit::Stop;
    }
    // Decides whether the lookup is told which visit it is for. Client YBN goes by the window's
    // own switch, every other client by the parameter.
    const bool roomClassRule =
        G().HospitalClientCode == u"YBN" ? m_roomClassRateSwitch : Parameters().InventoryRoomClassRate();
    components::clsDrug& drugs = DrugLookup();
    if (!drugs.SearchDrug(code, location, roomClassRule ? txtID->text() : QString())) {
        Tell(QStringLiteral("Code does not exist."), ui::vbInformation);
        return Commit::Stop;
    }
    // This line's item, kept apart from whatever the component loads next.
    const components::DrugItem item = drugs.Drug();
    // A picked item is tested as a typed one is.
    if (item.Status) {
        Tell(QStringLiteral("Record is inactive. Please check build file of items."), ui::vbExclamation);
        return Commit::Stop;
    }
    // The line starts with a quantity of 1, so at least one must be on hand. Larger quantities are
    // tested when they become known: after the dosage below, or in QuantityEntered.
    if (G().ZeroStockCheck && item.Invent.StockOnHand <= 0) {
        Tell(item.DrugName + QStringLiteral(" has no stocks left. The system can't process the specified item."),
             ui::vbCritical);
        mshflexEntry->viewport()->update();
        return Commit::Stop;
    }
    txtEntry->setText(item.DrugCode);
    if (foundation::Check_PostedToday(txtID->text(), item.DrugCode, dept.trimmed()))
        return Commit::Stop;
    if (Check_Code(item.DrugCode)) {
        Tell(QStringLiteral("Can't charge the same medicine or supply."), ui::vbInformation);
        // With the description empty, DeptEntered lets the department of this row be changed
        // without its question.
        SetCell(row, ChargeCol::Description, QString());
        return Commit::Stop;
    }
    // All the conditions must hold before the PNF list matters: the check is switched on, there is
    // a code, the location's inventory type is not C, the drug is not on the list, and the visit
    // requires CF4. NoPNFByPass then refuses outright; without it the nurse may decide to go on.
    if (Parameters().CheckPNF() && !item.DrugCode.isEmpty() && foundation::GetInventoryType(location) != u"C" &&
        !foundation::IsPNFDrug(item.DrugCode) && foundation::IsCF4Required(txtID->text())) {
        if (Parameters().NoPNFByPass()) {
            Tell(QStringLiteral("Item is not under PNF list."), ui::vbInformation);
            return Commit::Stop;
        }
        if (!AskYes(QStringLiteral("Item is not under PNF list. Would you like to continue?"), false))
            return Commit::Stop;
    }
    const StockPriceFacts facts =
        ReadStockPriceFacts(item, ChargePatient(txtID->text(), txtRoom->text(), m_vaMarkUpAccount), location);
    // Not every item has a company price; without one the member keeps the last price that was
    // found.
    if (facts.companyPrice)
        m_lastCompanyPrice = *facts.companyPrice;
    SetCell(row, ChargeCol::Code, item.DrugCode);
    SetCell(row,
            ChargeCol::Description,
            G().NursingAppendDrugName ? item.DrugName + u' ' + item.Description : item.DrugName);
    // The quantity and unit price go in first because the amount is worked out from the cells.
    SetCell(row, ChargeCol::Qty, QStringLiteral("1"));
    SetNumber(row, ChargeCol::UnitPrice, StockUnitPrice(facts));
    SetNumber(row, ChargeCol::Amount, Cell(row, ChargeCol::Qty) * Cell(row, ChargeCol::UnitPrice));
    SetCell(row, ChargeCol::Location, location);
    SetCell(row, ChargeCol::ARCode, foundation::GetARCode(dept.trimmed(), QStringLiteral("ERM"), QStringLiteral("1")));
    // Copied from the cell, so the floor is exactly the price shown. PriceEntered refuses anything
    // below it.
    SetCell(row, ChargeCol::FloorPrice, mshflexEntry->TextMatrix(row, ChargeCol::UnitPrice));

    if (Parameters().ShowDosagePostMedicines() && foundation::IsPharmacyRevenue(dept)) {
        components::CodeSearchComponent& search = components::CodeSearch();
        if (search.SearchListing(QString(), components::CodeSearchDosage)) {
            SetCell(row, ChargeCol::DosageID, search.DosageRecord().ResultCode);
            SetCell(row, ChargeCol::Qty, search.DosageRecord().Frequency);
            // The dosage's frequency has just replaced the quantity of 1, so the earlier stock
            // test no longer covers the line. With 5 on hand, a frequency of 6 is refused here.
            if (Check_LocationID(dept.trimmed()) && G().ZeroStockCheck &&
                item.Invent.StockOnHand < Cell(row, ChargeCol::Qty)) {
                Tell(QStringLiteral("There is no stock left for ") + item.DrugName +
                         QStringLiteral(". The system can't process the specified item."),
                     ui::vbCritical);
                // The line was already filled above, so its item has to be taken out again. The
                // department stays, and the nurse goes back to the code column to choose another
                // item.
                for (int c = ChargeCol::Code; c < ChargeCol::Count; ++c)
                    SetCell(row, c, QString());
                txtEntry->clear();
                m_entry->MoveTo(row, ChargeCol::Code);
                return Commit::Stop;
            }
            // The amount follows the quantity the dosage gave.
            SetNumber(row, ChargeCol::Amount, Cell(row, ChargeCol::Qty) * Cell(row, ChargeCol::UnitPrice));
        } else if (mshflexEntry->TextMatrix(row, ChargeCol::DosageID).isEmpty()) {
            // Closing the dosage list without a choice is accepted only when the row already holds
            // a dosage ID.
            Tell(QStringLiteral("DOSAGE ID for ") + item.DrugName +
                     QStringLiteral(" is empty. The system can't process the specified item."),
                 ui::vbCritical);
            m_entry->MoveTo(row, ChargeCol::Code);
            return Commit::Stop;
        }
    }
    return Commit::Continue;
}

// Services ----------------------------------------------------------------------------------------

Commit frmCharge::ServiceEntered(int row, const QString& text)
{
    const QString dept = mshflexEntry->TextMatrix(row, ChargeCol::Dept);
    // Each of the three service routes looks up its own kind of record, fills the row and ends in
    // ZeroAmountCheck.
    if (dept.trimmed() == u"HS")
        return HeartStationEntered(row, dept, text);
    if (dept == u"SN" || dept == u"MD")
        return DoctorFeeEntered(row, text);
    return OtherRevenueEntered(row, dept, text);
}

namespace {

// The patient-search component reads the visit again before the line is priced.
void RefreshVisit(const QString& idNum)
{
    // Without a patient-search component there is no loaded visit to bring up to date, so the step
    // is passed over.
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
    // With the parameter off, every service line is marked "Y", whatever its own record says.
    return Parameters().UseBFileFixRate() ? record.Fixrate : QStringLiteral("Y");
}

} // namespace

Commit frmCharge::HeartStationEntered(int row, const QString& dept, const QString& text)
{
    components::CodeSearchComponent& search = components::CodeSearch();
    if (!search.SearchListing(text.trimmed(), components::CodeSearchHSExam))
        return Commit::Stop;
    // A copy, so the line keeps its own exam even if the shared search component loads another
    // record while the price is worked out.
    const components::HSExamRecordData record = search.HSExamRecord();
    txtEntry->setText(record.ResultCode);
    if (foundation::Check_PostedToday(txtID->text(), record.ResultCode, dept.trimmed()))
        return Commit::Stop;
    if (Check_Code(record.ResultCode)) {
        Tell(QStringLiteral("Can't charge the same service."), ui::vbInformation);
        return Commit::Stop;
    }
    SetCell(row, ChargeCol::Code, record.ResultCode);
    SetCell(row, ChargeCol::Description, record.HSExam);
    // Must come before the patient facts and the rate class are read, since the price is built on
    // them.
    RefreshVisit(txtID->text());
    const ExamPatient patient = ChargePatient(txtID->text(), txtRoom->text(), m_vaMarkUpAccount);
    const QString rateClass = ServiceRateClass(ReadServiceRateFacts(patient, false));
    // Everything below that depends on the price reads it back from this cell: the floor price,
    // the amount and the closing zero check.
    SetNumber(row, ChargeCol::UnitPrice, ServiceUnitPrice(record, rateClass, patient, dept, record.ResultCode));
    SetCell(row, ChargeCol::ARCode, foundation::GetARCode(dept.trimmed(), QStringLiteral("ERM"), QStringLiteral("1")));
    SetCell(row, ChargeCol::Qty, QStringLiteral("1"));
    SetCell(row, ChargeCol::FloorPrice, mshflexEntry->TextMatrix(row, ChargeCol::UnitPrice));
    SetNumber(row, ChargeCol::Amount, Cell(row, ChargeCol::Qty) * Cell(row, ChargeCol::UnitPrice));
    SetCell(row, ChargeCol::FixRate, FixRate(record));
    return ZeroAmountCheck(row);
}

Commit frmCharge::OtherRevenueEntered(int row, const QString& dept, const QString& text)
{
    components::CodeSearchComponent& search = components::CodeSearch();
    // Must be set before the search, because SearchListing itself is given only the text and the
    // kind of listing.
    search.SetOtherSectionID(dept.trimmed());
    if (!search.SearchListing(text.trimmed(), components::CodeSearchOtherRevenue))
        return Commit::Stop;
    const components::OtherRevenueRecordData record = search.OtherRevenueRecord();
    txtEntry->setText(record.ResultCode);
    if (foundation::Check_PostedToday(txtID->text(), record.ResultCode, dept.trimmed()))
        return Commit::Stop;
    if (Check_Code(record.ResultCode)) {
        Tell(QStringLiteral("Can't charge the same Service."), ui::vbInformation);
        return Commit::Stop;
    }
    SetCell(row, ChargeCol::Code, record.ResultCode);
    SetCell(row, ChargeCol::Description, record.OtherRevenue);
    RefreshVisit(txtID->text());
    const ExamPatient patient = ChargePatient(txtID->text(), txtRoom->text(), m_vaMarkUpAccount);
    const QString rateClass = ServiceRateClass(ReadServiceRateFacts(patient, true));
    SetNumber(row, ChargeCol::UnitPrice, ServiceUnitPrice(record, rateClass, patient, dept, record.ResultCode));
    SetCell(row, ChargeCol::ARCode, foundation::GetARCode(dept.trimmed(), QStringLiteral("ERM"), QStringLiteral("1")));
    SetCell(row, ChargeCol::Qty, QStringLiteral("1"));
    SetCell(row, ChargeCol::FloorPrice, mshflexEntry->TextMatrix(row, ChargeCol::UnitPrice));
    const double amount = Cell(row, ChargeCol::Qty) * Cell(row, ChargeCol::UnitPrice);
    // Here the flat 50 is added once to the amount and the unit price is left alone: a service at
    // 200 shows a unit price of 200 and an amount of 250.
    SetNumber(row, ChargeCol::Amount, G().HospitalMarkUp ? amount + 50 : amount);
    if (Parameters().UseNewERMarkUp() && dept == u"ER") {
        frmMarkUp chooser(this);
        ui::ShowModal(&chooser);
        // Any value above zero has the amount worked out again as quantity times unit price, which
        // replaces the amount set above. If the chosen mark-up turns 200 into 220, the amount
        // becomes 220. Without a choice the earlier amount stands. The floor price was stored
        // before this step and stays at the price without the mark-up.
        if (chooser.MarkUpValue > 0) {
            const ChosenMarkUp markUp =
                ApplyChosenMarkUp(Cell(row, ChargeCol::UnitPrice), chooser.MarkUpValue, chooser.MarkUpOperation);
            if (markUp.applied) {
                SetNumber(row, ChargeCol::UnitPrice, markUp.unitPrice);
                SetCell(row, ChargeCol::MarkUp, markUp.text);
            }
            SetNumber(row, ChargeCol::Amount, Cell(row, ChargeCol::Qty) * Cell(row, ChargeCol::UnitPrice));
        }
    }
    SetCell(row, ChargeCol::FixRate, FixRate(record));
    return ZeroAmountCheck(row);
}

// Fills a line with a doctor in place of an item. Unlike the other services it makes no check for
// repeats, so the same doctor can stand on more than one line.
Commit frmCharge::DoctorFeeEntered(int row, const QString& text)
{
    components::CodeSearchComponent& search = components::CodeSearch();
    if (!search.SearchListing(text, components::CodeSearchDoctor))
        return Commit::Stop;
    const components::CodeSearchDoctorRecord doctor = search.DoctorRecord();
    txtEntry->setText(doctor.ResultCode);
    SetCell(row, ChargeCol::Code, doctor.ResultCode);
    SetCell(row, ChargeCol::Description, doctor.LastName.trimmed() + QStringLiteral(", ") + doctor.FirstName.trimmed());
    SetCell(row, ChargeCol::Qty, QStringLiteral("1"));
    const QString code = mshflexEntry->TextMatrix(row, ChargeCol::Code);
    double fee = 0;
    // The fee is looked up by the patient's class only when the doctor has no bill rate and the
    // site shows amounts. In every other case the nurse picks it from the doctor's fee window.
    if (!foundation::HasDoctorBillRate(code.trimmed()) && G().HospitalShowAmount) {
        const ExamPatient patient = ChargePatient(txtID->text(), txtRoom->text(), m_vaMarkUpAccount);
        fee = foundation::GetDoctorRate(code, DoctorFeeClass(patient));
    } else {
        frmDoctorsFee fees(this);
        fees.DoctorCode = txtEntry->text();
        fees.DoctorName = mshflexEntry->TextMatrix(row, ChargeCol::Description);
        // The fees are searched before the window is shown. With none found there is nothing to
        // pick, so the whole line is emptied, department included, and entry starts again at the
        // department column.
        if (!fees.SearchRecord()) {
            Tell(QStringLiteral("No Record(s) found in the Doctor's Fee table! \r\nPlease contact EDP for further "
                                "assistance."),
                 ui::vbCritical);
            for (int c = ChargeCol::Dept; c < mshflexEntry->Cols(); ++c)
                SetCell(row, c, QString());
            txtEntry->clear();
            RejectToDeptColumn(row);
            return Commit::Stop;
        }
        ui::ShowModal(&fees);
        fee = fees.SelectedDoctorFee;
    }
    SetNumber(row, ChargeCol::UnitPrice, fee);
    // The quantity is always 1 on this route, so the amount is simply the unit price.
    SetCell(row, ChargeCol::Amount, mshflexEntry->TextMatrix(row, ChargeCol::UnitPrice));
    SetCell(row, ChargeCol::FloorPrice, mshflexEntry->TextMatrix(row, ChargeCol::UnitPrice));
    return ZeroAmountCheck(row);
}

// Last step of every service route, run once the unit price is in the row. Where the site shows
// amounts, a zero price is let through; elsewhere the line is emptied, department included, and
// the nurse is sent back to the department column. Stock items don't pass through here.
Commit frmCharge::ZeroAmountCheck(int row)
{
    if (Cell(row, ChargeCol::UnitPrice) > 0 || G().HospitalShowAmount)
        return Commit::Continue;
    Tell(QStringLiteral("Record(s) indicate that the amount of the item is zero(0)! \r\nPlease contact EDP for further "
                        "assistance."),
         ui::vbCritical);
    for (int c = 0; c < mshflexEntry->Cols(); ++c)
        SetCell(row, c, QString());
    txtEntry->clear();
    RejectToDeptColumn(row);
    return Commit::Stop;
}

// Moves first and enters second, because EnterCurrentCell opens whichever cell is current.
void frmCharge::RejectToDeptColumn(int row)
{
    m_entry->MoveTo(row, ChargeCol::Dept);
    m_entry->EnterCurrentCell();
}

} // namespace charges
