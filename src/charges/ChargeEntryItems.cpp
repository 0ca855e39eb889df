/*
 * Turns what is typed or picked in a line's code cell into a priced charge line. The department
 * decides the route: one with a stock location leads to the drug look-up, and others lead to a
 * heart-station exam, a doctor's fee, another revenue or the clinical assessment's own path. Each
 * route searches through a shared component, copies the record found, refuses duplicates where it
 * tests for them, and then writes code, price, quantity and amount into the row. The window's
 * policy selects the checks and the price rule. Order matters, because amounts and the floor price
 * are computed from cells written just before. Commit::Stop keeps the editor on the line, while
 * Commit::Continue lets it move on.
 */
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

// The charge entry's item and service look-ups: a stock item, a service of a revenue, an exam of
// the heart station or another department, a doctor's fee, each priced as the window's rules say.

namespace charges {

using foundation::G;
using foundation::Parameters;
using Commit = ui::EntryGrid::Commit;

// Item code ---------------------------------------------------------------------------------------

Commit ChargeEntry::ItemEntered(int row, const QString& text)
{
    const QString dept = m_w.grid->TextMatrix(row, ChargeCol::Dept);
    // Without a known department there is nothing to search in, so the entry passes on and the row
    // stays unchanged.
    if (dept.trimmed().isEmpty() || !Check_DeptCode(dept))
        return Commit::Continue;
    if (m_policy.siteMarkUp && G().HospitalClientCode == u"KUD")
        SiteMarkUpStep();
    // The result chooses between service and stock item. On the stock route StockItemEntered reads
    // CurrentLocationID from the shared look-up values, so keep other location look-ups from
    // coming between the two.
    if (!Check_LocationID(dept.trimmed()))
        return ServiceEntered(row, text);
    return StockItemEntered(row, text);
}

// Refreshes m_siteMarkUpPercent from the visit's admission type. Only type 9 reads the mark-up
// table. A visit that is not found leaves the percentage as it was, and another type clears it
// only when the policy does not keep it.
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
    // No mark-up on file is no mark-up, or (an assessment slip) an error that stops the line.
    const db::Recordset markUp = foundation::Db().open(QStringLiteral("Select Markup from Station..tbCoMarkUp"));
    if (!markUp.IsEmpty() || m_policy.siteMarkUpOnFile)
        m_siteMarkUpPercent = markUp.Text(QStringLiteral("Markup"));
}

// Works in two phases: look-up and refusals first, then the row is written. Up to the PNF question
// the only cell a refusal touches is the description, which a duplicate empties. The dosage step
// at the end is the exception, since it can still stop a line already filled.
Commit ChargeEntry::StockItemEntered(int row, const QString& text)
{
    const QString dept = m_w.grid->TextMatrix(row, ChargeCol::Dept);
    const QString location = foundation::LookupValues().CurrentLocationID;
    QString code = text;
    // Text with a numeric value above 0, such as "1025", is taken as a code and searched directly.
    // Anything else, such as the first letters of a name, opens the pick list at this location.
    if (!(text::Val(text) > 0)) {
        code = shell::DrugListPlain().ShowList(text, false, location);
        m_w.editor->setText(code);
        if (code.trimmed().isEmpty()) {
            if (m_policy.emptyPickRefused)
                Tell(QStringLiteral("Code does not exist."), ui::vbInformation);
            return Commit::Stop;
        }
    }
    // The test uses the typed text, not `code`, which by now holds the picked code and could look
    // like a typed one.
    const bool picked = !(text::Val(text) > 0);
    const bool walkIn = m_policy.pricing == ChargePricingRule::WalkIn;
    // Site YBN follows its own switch when the policy allows it, other sites follow
    // InventoryRoomClassRate, and a walk-in has no room class at all. The outcome decides whether
    // the visit's number goes along with the drug search.
    const bool roomClassRule = !walkIn && (m_policy.siteRoomClassSwitch && G().HospitalClientCode == u"YBN"
                                               ? m_roomClassRateSwitch
                                               : Parameters().InventoryRoomClassRate());
    components::clsDrug& drugs = shell::DrugLookup();
    // This line's item, kept apart from whatever the component loads next.
    const std::optional<components::DrugItem> found =
        ActiveItem(drugs.SearchDrug(code, location, roomClassRule ? m_visit.idNum : QString()),
                   !picked || m_policy.pickedStatusTested);
    // ActiveItem has already told the clerk why there is no item, so no second message is needed.
    if (!found)
        return Commit::Stop;
    const components::DrugItem& item = *found;
    // Returns true when the line must be refused. The test asks only for stock above 0, not for
    // enough of it, because the quantity is not known yet.
    const auto noStock = [&] {
        if (walkIn || !G().ZeroStockCheck || item.Invent.StockOnHand > 0)
            return false;
        Tell(item.DrugName + QStringLiteral(" has no stocks left. The system can't process the specified item."),
             ui::vbCritical);
        m_w.grid->viewport()->update();
        return true;
    };
    // Puts the item's full code in the editor, then tests today's posted charges before the other
    // lines of this grid. A refusal over posted charges shows no message from here; one over
    // another line does.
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
    // Both checks show messages, so short-circuiting matters: the clerk sees only the first
    // refusal. For an item without stock that is already on another line, StockFirst reports the
    // stock and DuplicateFirst reports the second line.
    if (duplicateFirst ? (duplicate() || noStock()) : (noStock() || duplicate()))
        return Commit::Stop;
    // All the conditions must hold before the formulary matters. The settings are tested first, so
    // the look-ups of location, item and visit are skipped when the check is off.
    if (m_policy.pnfCheck && Parameters().CheckPNF() && !item.DrugCode.isEmpty() &&
        foundation::GetInventoryType(location) != u"C" && !foundation::IsPNFDrug(item.DrugCode) &&
        foundation::IsCF4Required(m_visit.idNum)) {
        // NoPNFByPass turns the question into a flat refusal. Without it a Yes lets the item
        // through.
        if (Parameters().NoPNFByPass()) {
            Tell(QStringLiteral("Item is not under PNF list."), ui::vbInformation);
            return Commit::Stop;
        }
        if (!AskYes(
                ui::YesDoes::GoesOn, QStringLiteral("Item is not under PNF list. Would you like to continue?"), false))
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
        // The company price can be dropped only here, between gathering the facts and computing
        // the price; StockUnitPrice then works without it.
        StockPriceFacts facts = StockFacts(item, dept, location);
        if (!m_policy.companyStockPrice)
            facts.companyPrice.reset(); // the selling price
        SetNumber(row, ChargeCol::UnitPrice, StockUnitPrice(facts));
        // A package item (its code ends in "P") at its package's rate for the room's class.
        if (m_policy.pricing == ChargePricingRule::ClinicalAssessment && !facts.outPriceAlways &&
            item.DrugCode.trimmed().endsWith(u'P'))
            SetCell(row, ChargeCol::UnitPrice, foundation::GetPackageRate(item.DrugCode, m_visit.rateClass));
    }
    // Quantity and unit price are read back from the grid, so both must have their final values by
    // now, including a package rate that replaced the selling price.
    SetNumber(row, ChargeCol::Amount, Cell(row, ChargeCol::Qty) * Cell(row, ChargeCol::UnitPrice));
    // The location is stored on the line itself, because CurrentLocationID is shared and may stand
    // for another department by the time the lines are posted.
    SetCell(row, ChargeCol::Location, location);
    SetCell(row, ChargeCol::ARCode, foundation::GetARCode(dept.trimmed(), m_policy.arModule, m_policy.arCodeKind));
    // The floor is copied after the last change to the unit price; copied earlier, a package line
    // would keep the replaced selling price as its floor.
    SetCell(row, ChargeCol::FloorPrice, m_w.grid->TextMatrix(row, ChargeCol::UnitPrice));

    if (m_policy.lineKinds == ChargeLineKinds::ClinicalAssessment && picked)
        SetCell(row, ChargeCol::FixRate, QStringLiteral("Y"));
    // The dosage step follows pricing because the frequency picked replaces the quantity of 1, and
    // the amount is then worked out again from the unit price already in the row.
    if (m_policy.dosageLines && Parameters().ShowDosagePostMedicines() && foundation::IsPharmacyRevenue(dept)) {
        components::CodeSearchComponent& search = components::CodeSearch();
        if (search.SearchListing(QString(), components::CodeSearchDosage)) {
            SetCell(row, ChargeCol::DosageID, search.DosageRecord().ResultCode);
            SetCell(row, ChargeCol::Qty, search.DosageRecord().Frequency);
            // Stock is tested again, this time against the quantity: with 5 on hand, a dosage
            // giving 8 passed the first test and is refused here.
            if (Check_LocationID(dept.trimmed()) && G().ZeroStockCheck &&
                item.Invent.StockOnHand < Cell(row, ChargeCol::Qty)) {
                Tell(QStringLiteral("There is no stock left for ") + item.DrugName +
                         QStringLiteral(". The system can't process the specified item."),
                     ui::vbCritical);
                // Clearing starts at the code, so the line number and department stay and the
                // clerk can enter another item at once.
                for (int c = ChargeCol::Code; c < ChargeCol::Count; ++c)
                    SetCell(row, c, QString());
                m_w.editor->clear();
                m_entry->MoveTo(row, ChargeCol::Code);
                return Commit::Stop;
            }
            // The amount follows the quantity the dosage gave.
            SetNumber(row, ChargeCol::Amount, Cell(row, ChargeCol::Qty) * Cell(row, ChargeCol::UnitPrice));
        } else if (m_w.grid->TextMatrix(row, ChargeCol::DosageID).isEmpty()) {
            // Reached when no dosage was picked and the row holds none from before. An earlier
            // dosage lets the line pass, with its quantity at 1.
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
    // The clinical assessment leaves before the tests below, as its own path sorts out doctors and
    // exams itself.
    if (m_policy.lineKinds == ChargeLineKinds::ClinicalAssessment)
        return ClinicalServiceEntered(row, text);
    const QString dept = m_w.grid->TextMatrix(row, ChargeCol::Dept);
    // With heartStationLines off, "HS" is not special and is searched like any other revenue.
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
    // Without a patient-search component there is nothing to refresh and pricing goes on.
    // Otherwise the visit's kind decides which of the component's two records is read again, the
    // out-patient's or the admission's.
    if (!components::HasPatientSearch())
        return;
    components::clsPatientSearch& search = components::PatientSearch();
    if (chart::IsOutPatientVisit(idNum))
        search.PatientClass().clsOutPatient().Refresh();
    else
        search.Admission().Refresh();
}

// Gives the text for the line's FixRate column, where "N" lets the unit price be typed. Unless
// UseBFileFixRate is on, the record's own flag is ignored and the price counts as fixed.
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
        // `otherRevenue` enters through the class, not the price: the same visit may get a
        // different rate class for a heart-station exam than for another revenue.
        const QString rateClass = ServiceRateClass(ReadServiceRateFacts(patient, otherRevenue));
        return ServiceUnitPrice(record, rateClass, patient, dept, code);
    }
    // Both settings have a say: the international rate class applies only while
    // ERExcludeCashInRateI is off.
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
    // This flag also reaches beyond the price facts: StockItemEntered skips the package rate when
    // it is set, so the out-patient price is not overwritten.
    facts.outPriceAlways = G().HospitalClientCode == u"FORVY" && dept == u"PH";
    return facts;
}

// Fills a line from a heart-station exam. Unlike the other routes, it asks about charges posted
// today whatever postedTodayCheck says.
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
    // The visit is refreshed before ServicePrice, so that the rate is chosen from current visit
    // data.
    RefreshVisit(m_visit.idNum);
    SetNumber(row, ChargeCol::UnitPrice, ServicePrice(record, dept, record.ResultCode, false));
    SetCell(row, ChargeCol::ARCode, foundation::GetARCode(dept.trimmed(), m_policy.arModule, m_policy.arCodeKind));
    SetCell(row, ChargeCol::Qty, QStringLiteral("1"));
    // The floor is the looked-up price, so it is copied as soon as the unit price stands.
    SetCell(row, ChargeCol::FloorPrice, m_w.grid->TextMatrix(row, ChargeCol::UnitPrice));
    SetNumber(row, ChargeCol::Amount, Cell(row, ChargeCol::Qty) * Cell(row, ChargeCol::UnitPrice));
    SetCell(row, ChargeCol::FixRate, FixRate(record));
    return ZeroAmountCheck(row);
}

Commit ChargeEntry::OtherRevenueEntered(int row, const QString& dept, const QString& text)
{
    components::CodeSearchComponent& search = components::CodeSearch();
    search.SetOtherSectionID(dept.trimmed());
    // Two cases end here. When nothing matches, the clerk is told so; when a list was shown but
    // nothing picked from it, the entry stops silently.
    if (!search.SearchListing(text.trimmed(), components::CodeSearchOtherRevenue)) {
        if (search.NothingFound())
            Tell(m_policy.texts.noSuchService, ui::vbInformation);
        return Commit::Stop;
    }
    // The record is copied because the refresh and rate look-ups below may use shared components,
    // while its code, prices and fixed-rate flag are needed to the end.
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
    // A walk-in has no visit, so there is neither a refresh nor a rate class to read: the price
    // comes straight from one of two fields of the record.
    if (walkIn) {
        // The class A rate, class I with international rates; the amount waits for the quantity.
        SetNumber(row, ChargeCol::UnitPrice, G().NursingInternationalRateClass ? record.RateI : record.ratea);
    } else {
        RefreshVisit(m_visit.idNum);
        SetNumber(row, ChargeCol::UnitPrice, ServicePrice(record, dept, record.ResultCode, true));
    }
    SetCell(row, ChargeCol::ARCode, foundation::GetARCode(dept.trimmed(), m_policy.arModule, m_policy.arCodeKind));
    SetCell(row, ChargeCol::Qty, QStringLiteral("1"));
    // The floor is taken before the mark-up chooser runs. If a price of 200 is then marked up to
    // 220, the floor stays at 200.
    SetCell(row, ChargeCol::FloorPrice, m_w.grid->TextMatrix(row, ChargeCol::UnitPrice));
    const double amount = Cell(row, ChargeCol::Qty) * Cell(row, ChargeCol::UnitPrice);
    // The flat 50 is added once to the line: one unit at 200 gives 250. A walk-in line gets no
    // amount at this point.
    if (!walkIn)
        SetNumber(row, ChargeCol::Amount, m_policy.hospitalSurcharges && G().HospitalMarkUp ? amount + 50 : amount);
    if (m_policy.erMarkUpChooser && Parameters().UseNewERMarkUp() && dept == u"ER") {
        frmMarkUp chooser(m_w.window);
        ui::ShowModal(&chooser);
        // A value of 0 means that no mark-up was chosen, and price and amount stay as they are.
        if (chooser.MarkUpValue > 0) {
            const ChosenMarkUp markUp =
                ApplyChosenMarkUp(Cell(row, ChargeCol::UnitPrice), chooser.MarkUpValue, chooser.MarkUpOperation);
            if (markUp.applied) {
                SetNumber(row, ChargeCol::UnitPrice, markUp.unitPrice);
                // Operation 1 is the percent mark-up. Only the text in the MarkUp column gains the
                // leading blank; the price is the same either way.
                const bool blank = m_policy.percentMarkUpBlank && chooser.MarkUpOperation == 1;
                SetCell(row, ChargeCol::MarkUp, blank ? u' ' + markUp.text : markUp.text);
            }
            // The amount is computed afresh from quantity and unit price, so the flat 50 added
            // above is not carried into it.
            SetNumber(row, ChargeCol::Amount, Cell(row, ChargeCol::Qty) * Cell(row, ChargeCol::UnitPrice));
        }
    }
    SetCell(row, ChargeCol::FixRate, FixRate(record));
    // A walk-in line skips the zero check, so a service priced 0 is kept there.
    return walkIn ? Commit::Continue : ZeroAmountCheck(row);
}

// The item the drug look-up found; none, after saying so, when it found none or (its status tested)
// an inactive one.
std::optional<components::DrugItem> ChargeEntry::ActiveItem(bool found, bool statusTested) const
{
    // Call this directly after the drug search, before another one runs: `found` is that search's
    // result, and the item is read from the same shared component.
    if (!found) {
        Tell(QStringLiteral("Code does not exist."), ui::vbInformation);
        return std::nullopt;
    }
    components::DrugItem item = shell::DrugLookup().Drug();
    // A true Status marks the item inactive. Callers that pass `statusTested` as false accept such
    // an item without a message.
    if (statusTested && item.Status) {
        Tell(QStringLiteral("Record is inactive. Please check build file of items."), ui::vbExclamation);
        return std::nullopt;
    }
    return item;
}

// The doctor picked for the line: its code and name; false when none was picked.
bool ChargeEntry::DoctorLookedUp(int row, const QString& text)
{
    // Writes the code and name to the row and the code to the editor, but leaves quantity and
    // price to the caller. On false, neither the row nor the editor has changed.
    components::CodeSearchComponent& search = components::CodeSearch();
    if (!search.SearchListing(text, components::CodeSearchDoctor))
        return false;
    const components::CodeSearchDoctorRecord doctor = search.DoctorRecord();
    m_w.editor->setText(doctor.ResultCode);
    SetCell(row, ChargeCol::Code, doctor.ResultCode);
    SetCell(row, ChargeCol::Description, doctor.LastName.trimmed() + QStringLiteral(", ") + doctor.FirstName.trimmed());
    return true;
}

// Finds the doctor first, then the fee in one of three ways: 0 for a walk-in, by rate class, or
// picked in the fee window. Unit price, amount and floor end up the same because the quantity is
// 1.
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
    // The rate by class applies only to a doctor without bill rates of his own, and only while
    // amounts are shown. If either fails, the fee is chosen in the window.
    if (!foundation::HasDoctorBillRate(code.trimmed()) && G().HospitalShowAmount) {
        const ExamPatient patient = ChargePatient(m_visit.idNum, m_visit.room, m_vaMarkUpAccount);
        fee = foundation::GetDoctorRate(code, DoctorFeeClass(patient));
    } else {
        frmDoctorsFee fees(m_w.window);
        // The editor holds the code because DoctorLookedUp has just put it there.
        fees.DoctorCode = m_w.editor->text();
        fees.DoctorName = m_w.grid->TextMatrix(row, ChargeCol::Description);
        // The search runs before the window is shown, so a doctor without fees gets a message
        // rather than an empty list.
        if (!fees.SearchRecord()) {
            Tell(QStringLiteral("No Record(s) found in the Doctor's Fee table! \r\nPlease contact EDP for further "
                                "assistance."),
                 ui::vbCritical);
            // The first column cleared comes from the policy. Starting at the department, as by
            // default, leaves only the line number; the loop also covers the window's extra
            // columns.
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

// The last gate of a priced line. It refuses only when the price is not above 0 and
// HospitalShowAmount is off; with amounts shown, a zero price passes and can still be seen in the
// grid.
Commit ChargeEntry::ZeroAmountCheck(int row)
{
    if (Cell(row, ChargeCol::UnitPrice) > 0 || G().HospitalShowAmount)
        return Commit::Continue;
    Tell(m_policy.texts.zeroAmount, ui::vbCritical);
    // By default this empties the whole row, line number included, up to the window's extra
    // columns. The clerk starts the line again from the department.
    for (int c = m_policy.zeroAmountClearsFrom; c < m_w.grid->Cols(); ++c)
        SetCell(row, c, QString());
    m_w.editor->clear();
    RejectToDeptColumn(row);
    return Commit::Stop;
}

} // namespace charges
