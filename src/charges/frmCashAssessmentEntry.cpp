// What Enter does in the cash assessment grid's columns: the department code, the item code (stock
// items, heart-station exams, other revenues and doctors' fees with their prices), the quantity with
// the line's amount, and the unit price.

#include "charges/ChargeEntry.h"
#include "charges/ChargePricing.h"
#include "charges/frmCashAssessment.h"
#include "charges/frmDoctorsFee.h"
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

const QString kCashNotice = QStringLiteral("Notification");

void CashTell(const QString& text, int icon)
{
    ui::MsgBox(text, icon | ui::vbOKOnly, kCashNotice);
}

// True for Yes, although No is the default button: pressing Enter at once answers No.
bool CashAskNo(const QString& text)
{
    return ui::MsgBox(text, ui::vbQuestion | ui::vbYesNo | ui::vbDefaultButton2, QStringLiteral("Confirmation")) ==
           ui::vbYes;
}

// The strict number of a cell: an empty or non-numeric text fails the handler.
double CashStrict(const QString& textValue)
{
    // Stricter than text::Val: "12.5" gives 12.5, while an empty text or "1,200" throws. The
    // exception ends the handler before it writes an amount based on a missing price.
    bool ok = false;
    const double n = textValue.trimmed().toDouble(&ok);
    if (!ok)
        throw db::DbError(QStringLiteral("Type mismatch"));
    return n;
}

// The patient-search component reads the visit again before the line is priced.
void CashRefreshVisit(const QString& idNum)
{
    // Without the component there is nothing to refresh, and pricing goes on with what is loaded.
    if (!components::HasPatientSearch())
        return;
    components::clsPatientSearch& search = components::PatientSearch();
    // Out-patient visits are held by a different object of the component than admissions, so the
    // visit number decides which one is read again.
    if (chart::IsOutPatientVisit(idNum))
        search.PatientClass().clsOutPatient().Refresh();
    else
        search.Admission().Refresh();
}

QString CashFixRate(const components::PricedRecord& record)
{
    // The record's own mark counts only where the setting asks for it; otherwise each service is
    // marked "Y".
    return Parameters().UseBFileFixRate() ? record.Fixrate : QStringLiteral("Y");
}

bool CashInternationalRate()
{
    return !Parameters().ERExcludeCashInRateI() && G().NursingInternationalRateClass;
}

} // namespace

// Department code ---------------------------------------------------------------------------------

Commit frmCashAssessment::DeptEntered(int row, const QString& text)
{
    // Kept before the cell is overwritten: it is put back when the code is unknown or the user
    // declines, and it tells whether the department really changed.
    const QString old = Text(row, CashCol::Dept);
    SetCell(row, CashCol::Dept, text);
    if (!Check_DeptCode(text.trimmed())) {
        CashTell(QStringLiteral("Department code does not exist! Please refer to the list of department codes."),
             ui::vbInformation);
        SetCell(row, CashCol::Dept, old);
        return Commit::Stop;
    }
    const QString description = Text(row, CashCol::Description);
    // Asks only if a filled department is replaced by a different one on a line that already
    // describes an item. Changing "PH" to "HS" on such a line asks; entering "PH" again does not.
    if (!old.isEmpty() && old != text && !description.trimmed().isEmpty()) {
        const bool yes = ui::MsgBox(QStringLiteral("This will remove ") + description +
                                        QStringLiteral(".\r\n\r\nAre you sure you want to continue?"),
                                    ui::vbQuestion | ui::vbYesNo, QStringLiteral("Confirmation")) == ui::vbYes;
        if (!yes) {
            SetCell(row, CashCol::Dept, old);
            txtEntry->hide();
            return Commit::Stop;
        }
        // The item belonged to the old department. Clearing from the code to the last column keeps
        // its price, floor price and oxygen fields from staying on the line; the new department is
        // left in place.
        for (int c = CashCol::Code; c < mshflexEntry->Cols(); ++c)
            SetCell(row, c, QString());
    }
    return Commit::Continue;
}

// Item code ---------------------------------------------------------------------------------------

Commit frmCashAssessment::ItemEntered(int row, const QString& text)
{
    // Done at each item entry on this site, before the line is priced, because QuantityEntered
    // later relies on the two mark-up fields set there.
    if (G().HospitalClientCode == u"KUD")
        SiteMarkUpStep();
    const QString dept = Text(row, CashCol::Dept);
    if (!Check_DeptCode(dept))
        return Commit::Continue;
    // The first match decides: a stock location goes before the fixed codes, and a department that
    // matches none of them is treated as other revenue.
    if (foundation::Check_RevenueLocation(dept.trimmed()))
        return StockItemEntered(row, text);
    if (dept.trimmed() == u"HS")
        return HeartStationEntered(row, dept, text);
    if (dept == u"MD")
        return DoctorFeeEntered(row, text);
    return OtherRevenueEntered(row, dept, text);
}

void frmCashAssessment::SiteMarkUpStep()
{
    // The window's own visit: the chart may show another patient by now.
    const db::Recordset admission = foundation::Db().open(
        QStringLiteral("Select AdmissiontypeID from Patient_data..tbPatient2 where idnum = ?"), {txtID->text()});
    // With no row for the visit, both mark-up fields stay as they were.
    if (admission.IsEmpty())
        return;
    if (text::Val(admission.Text(QStringLiteral("AdmissiontypeID"))) != 9) {
        // Only the flag is cleared. The old percentage may remain in its field, since
        // QuantityEntered passes it on only while the flag is set.
        m_hasAdmissionTypeMarkUp = false;
        return;
    }
    const db::Recordset markUp = foundation::Db().open(QStringLiteral("Select Markup from Station..tbCoMarkUp"));
    // A visit of type 9 must not be priced without its mark-up, so an empty table fails the entry
    // instead of counting as no mark-up.
    if (markUp.IsEmpty())
        throw db::DbError(QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. Requested "
                                         "operation requires a current record."));
    m_admissionTypeMarkUp = markUp.Text(QStringLiteral("Markup"));
    m_hasAdmissionTypeMarkUp = true;
}

Commit frmCashAssessment::StockItemEntered(int row, const QString& text)
{
    const QString dept = Text(row, CashCol::Dept);
    const QString location = foundation::LookupValues().CurrentLocationID;
    QString code = text;
    // A text with a value above 0 is taken as a code and looked up directly: "1052" is, while
    // "AMOX" opens the drug list with that text. The distinction is used again for the order of
    // the two tests below.
    const bool direct = text::Val(text) > 0;
    if (!direct) {
        code = shell::DrugListPlain().ShowList(text, false, location);
        // Written before the empty test, so leaving the list without a choice also empties the
        // entry box.
        txtEntry->setText(code);
        if (code.isEmpty()) {
            CashTell(QStringLiteral("Code does not exist."), ui::vbInformation);
            return Commit::Stop;
        }
    }
    components::clsDrug& drugs = shell::DrugLookup();
    // The visit is passed only where the site prices stock by room class; otherwise the look-up
    // gets an empty text.
    if (!drugs.SearchDrug(code, location, Parameters().InventoryRoomClassRate() ? txtID->text() : QString())) {
        CashTell(QStringLiteral("Code does not exist."), ui::vbInformation);
        return Commit::Stop;
    }
    // This line's item, kept apart from whatever the component loads next.
    const components::DrugItem item = drugs.Drug();
    if (item.Status) {
        CashTell(QStringLiteral("Record is inactive. Please check build file of items."), ui::vbExclamation);
        return Commit::Stop;
    }
    // This test and the next show their own message and return true to stop. They are joined with
    // ||, so the second one does not run once the first has refused, and the user sees one message
    // at most. With ZeroStockCheck off the stock is not looked at.
    const auto noStock = [&] {
        if (!G().ZeroStockCheck || item.Invent.StockOnHand > 0)
            return false;
        CashTell(item.DrugName + QStringLiteral(" has no stocks left. The system can't process the specified item."),
             ui::vbCritical);
        mshflexEntry->viewport()->update();
        return true;
    };
    // Has an effect even when it finds nothing: the entry box takes over the item's full code.
    const auto duplicate = [&] {
        txtEntry->setText(item.DrugCode);
        if (!Check_Code(item.DrugCode))
            return false;
        CashTell(QStringLiteral("Can't charge the same Medicine/Supply."), ui::vbInformation);
        SetCell(row, CashCol::Description, QString());
        return true;
    };
    // A typed code is tested for stock first, a picked one for a second line first.
    if (direct ? (noStock() || duplicate()) : (duplicate() || noStock()))
        return Commit::Stop;
    StockPriceFacts facts = ReadStockPriceFacts(item, ChargePatient(txtID->text(), txtRoom->text(), false), location);
    facts.companyPrice.reset(); // a cash slip is paid at the cashier's prices
    facts.outPriceAlways = G().HospitalClientCode == u"FORVY" && dept == u"PH";
    SetCell(row, CashCol::Code, item.DrugCode);
    SetCell(row, CashCol::Description,
            G().NursingAppendDrugName ? item.DrugName + u' ' + item.Description : item.DrugName);
    // The amount is computed from the quantity and unit price cells, so both are written before
    // it. With a quantity of 1 it equals the unit price.
    SetNumber(row, CashCol::UnitPrice, StockUnitPrice(facts));
    SetCell(row, CashCol::Qty, QStringLiteral("1"));
    SetNumber(row, CashCol::Amount, Cell(row, CashCol::Qty) * Cell(row, CashCol::UnitPrice));
    SetCell(row, CashCol::Location, location);
    SetCell(row, CashCol::ARCode, foundation::GetARCode(dept.trimmed(), QStringLiteral("ERM"), QStringLiteral("1")));
    // The starting price becomes the lowest one that PriceEntered accepts for this line.
    SetCell(row, CashCol::FloorPrice, Text(row, CashCol::UnitPrice));
    return Commit::Continue;
}

QString frmCashAssessment::ServiceRateLetter() const
{
    // An out-patient's rate follows from the visit, any other patient's from the room.
    return chart::IsOutPatientVisit(txtID->text()) ? foundation::GetOPDRateType(txtID->text())
                                                   : foundation::GetRoomClass(txtRoom->text());
}

Commit frmCashAssessment::HeartStationEntered(int row, const QString& dept, const QString& text)
{
    components::CodeSearchComponent& search = components::CodeSearch();
    if (!search.SearchListing(text.trimmed(), components::CodeSearchHSExam))
        return Commit::Stop;
    const components::HSExamRecordData record = search.HSExamRecord();
    txtEntry->setText(record.ResultCode);
    // Stops without a message of its own, and before any cell of the line has been written.
    if (foundation::Check_PostedToday(txtID->text(), record.ResultCode, dept.trimmed()))
        return Commit::Stop;
    if (Check_Code(record.ResultCode)) {
        CashTell(QStringLiteral("Can't charge the same service."), ui::vbInformation);
        return Commit::Stop;
    }
    // The code has to be in its cell before pricing, because the rate look-up below reads the
    // department and the code back from the row.
    SetCell(row, CashCol::Code, record.ResultCode);
    SetCell(row, CashCol::Description, record.HSExam);
    CashRefreshVisit(txtID->text());
    const QString idNum = txtID->text();
    const QString room = txtRoom->text();
    // The rate by class is passed as a function, so it is looked up only if AssessmentServicePrice
    // calls for it.
    SetNumber(row, CashCol::UnitPrice, AssessmentServicePrice(record, ServiceRateLetter(), true, CashInternationalRate(), [&] {
                  return foundation::GetRateByClass(idNum, room, Text(row, CashCol::Dept), Text(row, CashCol::Code));
              }));
    SetCell(row, CashCol::ARCode, foundation::GetARCode(dept.trimmed(), QStringLiteral("ERM"), QStringLiteral("1")));
    SetCell(row, CashCol::Qty, QStringLiteral("1"));
    SetCell(row, CashCol::FloorPrice, Text(row, CashCol::UnitPrice));
    SetNumber(row, CashCol::Amount, Cell(row, CashCol::Qty) * Cell(row, CashCol::UnitPrice));
    SetCell(row, CashCol::FixRate, CashFixRate(record));
    // Comes last because it may empty the whole line again, including everything written above.
    return ZeroAmountCheck(row);
}

Commit frmCashAssessment::OtherRevenueEntered(int row, const QString& dept, const QString& text)
{
    components::CodeSearchComponent& search = components::CodeSearch();
    // The section has to be set before the search, which takes only the typed text and the kind of
    // listing.
    search.SetOtherSectionID(dept.trimmed());
    if (!search.SearchListing(text.trimmed(), components::CodeSearchOtherRevenue))
        return Commit::Stop;
    const components::OtherRevenueRecordData record = search.OtherRevenueRecord();
    txtEntry->setText(record.ResultCode);
    if (Check_Code(record.ResultCode)) {
        CashTell(QStringLiteral("Can't charge the same service."), ui::vbInformation);
        return Commit::Stop;
    }
    SetCell(row, CashCol::Code, record.ResultCode);
    SetCell(row, CashCol::Description, record.OtherRevenue);
    CashRefreshVisit(txtID->text());
    const QString idNum = txtID->text();
    const QString room = txtRoom->text();
    SetNumber(row, CashCol::UnitPrice, AssessmentServicePrice(record, ServiceRateLetter(), false, CashInternationalRate(), [&] {
                  return foundation::GetRateByClass(idNum, room, Text(row, CashCol::Dept), Text(row, CashCol::Code));
              }));
    SetCell(row, CashCol::ARCode, foundation::GetARCode(dept.trimmed(), QStringLiteral("ERM"), QStringLiteral("1")));
    SetCell(row, CashCol::Qty, QStringLiteral("1"));
    SetCell(row, CashCol::FloorPrice, Text(row, CashCol::UnitPrice));
    const double q = Cell(row, CashCol::Qty);
    // The flat 50 per unit goes into the amount and not into the unit price cell: a price of 200
    // with a quantity of 1 gives 250 with the mark-up on and 200 without. A blank price throws in
    // the first case.
    SetNumber(row, CashCol::Amount,
              G().HospitalMarkUp ? q * (CashStrict(Text(row, CashCol::UnitPrice)) + 50) : q * Cell(row, CashCol::UnitPrice));
    // A chosen mark-up changes the unit price itself, and the amount is computed anew from it,
    // replacing the one above. The floor price was stored earlier, so PriceEntered still accepts a
    // price down to the one before this mark-up. A value of 0 leaves the line as it was.
    if (Parameters().UseNewERMarkUp() && dept == u"ER") {
        frmMarkUp chooser(this);
        ui::ShowModal(&chooser);
        if (chooser.MarkUpValue > 0) {
            const ChosenMarkUp markUp =
                ApplyChosenMarkUp(Cell(row, CashCol::UnitPrice), chooser.MarkUpValue, chooser.MarkUpOperation);
            SetNumber(row, CashCol::UnitPrice, markUp.unitPrice);
            SetNumber(row, CashCol::Amount, Cell(row, CashCol::Qty) * Cell(row, CashCol::UnitPrice));
        }
    }
    SetCell(row, CashCol::FixRate, CashFixRate(record));
    return ZeroAmountCheck(row);
}

Commit frmCashAssessment::DoctorFeeEntered(int row, const QString& text)
{
    components::CodeSearchComponent& search = components::CodeSearch();
    if (!search.SearchListing(text, components::CodeSearchDoctor))
        return Commit::Stop;
    const components::CodeSearchDoctorRecord doctor = search.DoctorRecord();
    txtEntry->setText(doctor.ResultCode);
    SetCell(row, CashCol::Code, doctor.ResultCode);
    SetCell(row, CashCol::Description, doctor.LastName.trimmed() + QStringLiteral(", ") + doctor.FirstName.trimmed());
    SetCell(row, CashCol::Qty, QStringLiteral("1"));
    const QString code = Text(row, CashCol::Code);
    // The rate is taken without asking only if the doctor has no bill rate and the site shows
    // amounts. In all other cases the fee is picked in a dialog.
    if (!foundation::HasDoctorBillRate(code.trimmed()) && G().HospitalShowAmount) {
        SetNumber(row, CashCol::UnitPrice, foundation::GetDoctorRate(code, ServiceRateLetter()));
    } else {
        frmDoctorsFee fees(this);
        fees.DoctorCode = txtEntry->text();
        fees.DoctorName = Text(row, CashCol::Description);
        // The search runs before the dialog is shown, so an empty fee table is reported without
        // opening it.
        if (!fees.SearchRecord()) {
            CashTell(QStringLiteral("No Record(s) found in the Doctor's Fee table! \r\nPlease contact EDP for further "
                                "assistance."),
                 ui::vbCritical);
            // Starts at column 0, so the department goes too, and the entry begins again at the
            // department cell of the same row.
            for (int c = 0; c < mshflexEntry->Cols(); ++c)
                SetCell(row, c, QString());
            txtEntry->clear();
            m_entry->MoveTo(row, CashCol::Dept);
            m_entry->EnterCurrentCell();
            return Commit::Stop;
        }
        ui::ShowModal(&fees);
        SetNumber(row, CashCol::UnitPrice, fees.SelectedDoctorFee);
    }
    // The quantity is 1, so the price is copied as the amount without multiplying.
    SetCell(row, CashCol::Amount, Text(row, CashCol::UnitPrice));
    SetCell(row, CashCol::FloorPrice, Text(row, CashCol::UnitPrice));
    return ZeroAmountCheck(row);
}

Commit frmCashAssessment::ZeroAmountCheck(int row)
{
    // Refuses a price that is not above 0 only where amounts are hidden, as the user could not see
    // the zero there. Where amounts are shown, a price of 0 passes.
    if (G().HospitalShowAmount || Cell(row, CashCol::UnitPrice) > 0)
        return Commit::Continue;
    CashTell(QStringLiteral("Record(s) indicate that the amount of the item is zero! \r\nPlease contact EDP for further "
                        "assistance."),
         ui::vbCritical);
    for (int c = 0; c < mshflexEntry->Cols(); ++c)
        SetCell(row, c, QString());
    // The box is emptied before the move, so the discarded item's code does not turn up in the
    // department cell.
    txtEntry->clear();
    m_entry->MoveTo(row, CashCol::Dept);
    m_entry->EnterCurrentCell();
    return Commit::Stop;
}

// Quantity ----------------------------------------------------------------------------------------

Commit frmCashAssessment::RefuseQuantity(int row, const QString& message, bool emptyCell)
{
    CashTell(message, ui::vbInformation);
    // True is passed only when the stock is too small. A refusal of the typed text itself leaves
    // the earlier quantity in the cell.
    if (emptyCell)
        SetCell(row, CashCol::Qty, QString());
    txtEntry->clear();
    txtEntry->hide();
    // The box is closed first and then opened again over the quantity cell, so the user can retype
    // at once. Stop tells the caller not to go on to the next column.
    m_entry->MoveTo(row, CashCol::Qty);
    m_entry->EnterCurrentCell();
    return Commit::Stop;
}

Commit frmCashAssessment::QuantityEntered(int row, const QString& q)
{
    const QString dept = Text(row, CashCol::Dept).trimmed();
    const double typed = text::Val(q);
    bool psiLine = false;
    if (dept == u"OX") {
        // Figures of an earlier reading must not stay on the line when its quantity is entered
        // again, whichever answer follows.
        for (int c : {CashCol::PSIInitial, CashCol::PSILast, CashCol::PSITank})
            SetCell(row, c, QString());
        if (CashAskNo(QStringLiteral("Is this a PSI Oxygen?"))) {
            SetCell(row, CashCol::PSIFlag, QStringLiteral("1"));
            frmPSIReading reading(this);
            reading.Code = Text(row, CashCol::Code);
            reading.Description = Text(row, CashCol::Description);
            reading.Grid = mshflexEntry;
            reading.SelectedRow = row;
            // Starts at 0, so a dialog closed without setting it counts as nothing consumed.
            reading.PSIQtyConsumed = 0;
            ui::ShowModal(&reading);
            const int consumed = reading.PSIQtyConsumed;
            const OxygenLine line =
                OxygenByReading(consumed, Cell(row, CashCol::UnitPrice), G().HospitalOxygenComputationType);
            // On this path the quantity comes from the reading; the number typed into the cell is
            // not used.
            SetCell(row, CashCol::Qty, line.quantity);
            if (line.plain) {
                // The reading turned out to be plain oxygen after all: the flag and the tank
                // figures are taken back and the line is priced by quantity and unit price.
                SetCell(row, CashCol::PSIFlag, QStringLiteral("0"));
                for (int c : {CashCol::PSIInitial, CashCol::PSILast, CashCol::PSITank})
                    SetCell(row, c, QString());
                SetNumber(row, CashCol::Amount, CashStrict(Text(row, CashCol::UnitPrice)) * Cell(row, CashCol::Qty));
            } else if (G().HospitalOxygenComputationType != 1 && consumed < 100) {
                // Under the computation types other than 1, less than 100 consumed costs one full
                // unit price: 80 consumed at a price of 500 gives 500. From 100 on, the amount of
                // the reading applies.
                SetCell(row, CashCol::Amount, Text(row, CashCol::UnitPrice));
            } else {
                SetNumber(row, CashCol::Amount, line.amount);
            }
            // Remembered for the Stat question below, which would otherwise replace the oxygen
            // amount by quantity times unit price.
            psiLine = !line.plain;
        } else {
            // A plain oxygen line is tested as any other quantity.
            if (const std::optional<QString> refused = QuantityRefusal(q))
                return RefuseQuantity(row, *refused, false);
            SetCell(row, CashCol::PSIFlag, QStringLiteral("0"));
            const double p = CashStrict(Text(row, CashCol::UnitPrice));
            // With the mark-up on, 2 units at 300 give 2 * 350 = 700; without it they give 600. A
            // blank price throws above, before the amount and quantity are written.
            SetNumber(row, CashCol::Amount, typed * (G().HospitalMarkUp ? p + 50 : p));
            SetCell(row, CashCol::Qty, q);
        }
    } else {
        if (const std::optional<QString> refused = QuantityRefusal(q))
            return RefuseQuantity(row, *refused, false);
        const bool stockLine = foundation::Check_RevenueLocation(dept);
        if (G().ZeroStockCheck && stockLine) {
            // The stock of this line's own item, not of whatever the look-up loaded last.
            const qint32 onHand =
                foundation::GetDrugOnHand(Text(row, CashCol::Location), Text(row, CashCol::Code));
            // A quantity equal to the stock passes: with 5 on hand, 5 is accepted, and 6 is
            // refused with the cell emptied.
            if (typed > onHand)
                return RefuseQuantity(row,
                                      QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: ") +
                                          QString::number(onHand),
                                      true);
        }
        QuantityFacts facts;
        facts.quantity = typed;
        facts.unitPrice = Cell(row, CashCol::UnitPrice);
        facts.listCost = G().HospitalMarkUp;
        facts.stockLine = stockLine;
        // An empty text stands for no percentage; the flag comes from SiteMarkUpStep.
        facts.siteMarkUpPercent = m_hasAdmissionTypeMarkUp ? m_admissionTypeMarkUp : QString();
        facts.flatMarkUp = G().HospitalMarkUp;
        // Called only for its exception; the number is not used. A blank or non-numeric price
        // fails here on a marked-up line outside the stock departments, before the amount is
        // written.
        if (G().HospitalMarkUp && !stockLine)
            CashStrict(Text(row, CashCol::UnitPrice));
        SetNumber(row, CashCol::Amount, QuantityAmount(facts));
        // Written after the amount has been computed, so an entry that fails on the way keeps the
        // earlier quantity.
        SetCell(row, CashCol::Qty, q);
    }
    if (G().HospitalStatCharging) {
        const bool stat = CashAskNo(QStringLiteral("Is it Stat/Holiday?"));
        // The answer is also left in the shared look-up values, where it stays until the next line
        // is asked about.
        foundation::LookupValues().StatAnswer = stat ? QStringLiteral("Y") : QStringLiteral("N");
        // An oxygen line read by tank pressure keeps its oxygen amount; every other line is priced
        // again from its quantity and unit price.
        const double base = psiLine ? Cell(row, CashCol::Amount)
                                    : CashStrict(Text(row, CashCol::Qty)) * CashStrict(Text(row, CashCol::UnitPrice));
        // Runs for No as well as for Yes, so the amount is rewritten either way. For a line not
        // read by tank pressure, 3 units at 200 give a base of 600, whatever amount stood there
        // before. The quantity cell must be filled by then.
        SetNumber(row, CashCol::Amount, SurchargedAmount(stat, base, G().HospitalCashStatRate));
    }
    return Commit::Continue;
}

// Unit price --------------------------------------------------------------------------------------

Commit frmCashAssessment::PriceEntered(int row, const QString& p)
{
    if (Text(row, CashCol::Dept).trimmed() == u"OX" || Text(row, CashCol::PSIFlag).trimmed() == u"1")
        return Commit::Continue; // an oxygen line keeps its price
    const QString floor = Text(row, CashCol::FloorPrice);
    // A floor of 150 refuses 120 and accepts 150. A blank typed price counts as 0 and is refused
    // under any floor above 0, while a blank floor throws.
    if (CashStrict(floor) > text::Val(p)) {
        ui::MsgBox(QStringLiteral("Unit Price should be greater >= ") + floor, ui::vbOKOnly);
        SetCell(row, CashCol::UnitPrice, floor);
        SetNumber(row, CashCol::Amount, Cell(row, CashCol::Qty) * Cell(row, CashCol::UnitPrice));
        // The box shows the restored floor, so pressing Enter again is accepted.
        txtEntry->setText(floor);
        return Commit::Stop;
    }
    SetCell(row, CashCol::UnitPrice, p);
    // Computed after the new price is in its cell, since the amount is read from there.
    SetNumber(row, CashCol::Amount, Cell(row, CashCol::Qty) * Cell(row, CashCol::UnitPrice));
    return Commit::Continue;
}

} // namespace charges
