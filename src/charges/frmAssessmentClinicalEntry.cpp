// What Enter does in the clinical assessment grid's columns: the department code, the item code
// (stock items, doctors' fees, services, the ancillary exams and the pharmacy and supply items of
// departments without a stock location, each priced for the visit), the quantity with the line's
// amount, and the unit price.

#include "charges/ChargeEntry.h"
#include "charges/ChargePricing.h"
#include "charges/frmAssessmentClinical.h"
#include "charges/frmClinicalAssessmentRemarks.h"
#include "charges/frmPSIReading.h"
#include "components/CodeSearch.h"
#include "components/PatientSearch.h"
#include "components/SiblingComponents.h"
#include "db/DbError.h"
#include "foundation/ChargeSlipHelpers.h"
#include "foundation/CurrentPatient.h"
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

const QString kClinNotice = QStringLiteral("Notification");

void ClinTell(const QString& text, int icon)
{
    ui::MsgBox(text, icon | ui::vbOKOnly, kClinNotice);
}

// The strict number of a cell: an empty or non-numeric text fails the handler.
double ClinStrict(const QString& textValue)
{
    bool ok = false;
    const double n = textValue.trimmed().toDouble(&ok);
    if (!ok)
        throw db::DbError(QStringLiteral("Type mismatch"));
    return n;
}

void ClinRefreshAdmission()
{
    if (components::HasPatientSearch())
        components::PatientSearch().Admission().Refresh();
}

// An exam department: its look-up kind and how a picked record reads.
struct ClinExamKind
{
    const char* dept;
    components::CodeSearchKind kind;
};
// These codes must stay in step with ClinExamRecord. A department added here without a branch
// there would pass the search and then be read from the RTS exam record.
constexpr ClinExamKind kClinExamKinds[] = {
    {"LB", components::CodeSearchLabExam},   {"XR", components::CodeSearchXrayExam},
    {"US", components::CodeSearchUltraExam}, {"CT", components::CodeSearchCTExam},
    {"HS", components::CodeSearchHSExam},    {"NU", components::CodeSearchNuclearExam},
    {"PT", components::CodeSearchPTExam},    {"PA", components::CodeSearchRTSExam},
};

// The picked exam of the department: its record and description.
std::pair<const components::PricedRecord*, QString> ClinExamRecord(components::CodeSearchComponent& search,
                                                                   const QString& dept)
{
    // The pointer leads into the search component itself, so the caller has to copy the record
    // before anything searches again.
    if (dept == u"LB")
        return {&search.LABExamRecord(), search.LABExamRecord().LabExam};
    if (dept == u"XR")
        return {&search.XRayExamRecord(), search.XRayExamRecord().XrayExam};
    if (dept == u"US")
        return {&search.UltraSoundRecord(), search.UltraSoundRecord().UltraExam};
    if (dept == u"CT")
        return {&search.CTExamRecord(), search.CTExamRecord().CTExam};
    if (dept == u"HS")
        return {&search.HSExamRecord(), search.HSExamRecord().HSExam};
    if (dept == u"NU")
        return {&search.NuclearExamRecord(), search.NuclearExamRecord().NuclearExam};
    if (dept == u"PT")
        return {&search.PTExamRecord(), search.PTExamRecord().PTExam};
    // PA has no test of its own and lands here, as would any code that the branches above do not
    // name.
    return {&search.RTSExamRecord(), search.RTSExamRecord().RTSExam};
}

} // namespace

// Works in layers, each replacing the one before: the class rate, then RateI, then RateB when both
// flags are set. The portable fee is added last, on top of whichever rate won. With class A at
// 200, RateI at 350, the international flag on and a fee of 100, the result is 450.
double ClinicalUnitPrice(const components::PricedRecord& record,
                         const ClinicalPriceFacts& facts,
                         const std::function<double()>& byClass)
{
    static const QString kLetters = QStringLiteral("ABCDEFGH");
    const QString rateClass = facts.rateClass;
    // The length test is needed because contains() also accepts an empty text or a run such as
    // "AB", neither of which names a single rate. Other classes call byClass, and they do so
    // before the overrides below, so a failed reading stops the line even where RateI or RateB
    // would have replaced it.
    double price = rateClass.size() == 1 && kLetters.contains(rateClass) ? record.Rate(rateClass) : byClass();
    if (facts.internationalRate)
        price = record.RateI;
    if (facts.siteRateB)
        price = record.RateB;
    return price + facts.portableFee;
}

bool frmAssessmentClinical::IsOutPatient() const
{
    return foundation::IsOutPatientVisit(txtID->text());
}

// Department code ---------------------------------------------------------------------------------

Commit frmAssessmentClinical::DeptEntered(int row, const QString& text)
{
    // The old code is read before the cell is overwritten, because both refusals below put it back
    // and the change test compares against it.
    const QString old = Text(row, ClinCol::Dept);
    SetCell(row, ClinCol::Dept, text);
    if (!Check_DeptCode(text.trimmed())) {
        ClinTell(QStringLiteral("Department code does not exist. Please refer to the list of department codes."),
                 ui::vbInformation);
        SetCell(row, ClinCol::Dept, old);
        return Commit::Stop;
    }
    const QString description = Text(row, ClinCol::Description);
    // The question is asked when a filled line changes department. Going from "LB" to "XR" on a
    // line with a description asks, while typing "LB" again or filling a line without a
    // description goes straight on.
    if (!old.isEmpty() && old != text && !description.trimmed().isEmpty()) {
        const bool yes = ui::MsgBox(QStringLiteral("This will remove ") + description +
                                        QStringLiteral(".\r\n\r\nAre you sure you want to continue?"),
                                    ui::vbQuestion | ui::vbYesNo, QStringLiteral("Confirmation")) == ui::vbYes;
        if (!yes) {
            SetCell(row, ClinCol::Dept, old);
            txtEntry->hide();
            return Commit::Stop;
        }
        // The item, price, quantity and the remaining cells belonged to the old department's item.
        // They are emptied from the code column to the last one, so that nothing of it is saved
        // under the new department.
        for (int c = ClinCol::Code; c < mshflexEntry->Cols(); ++c)
            SetCell(row, c, QString());
    }
    return Commit::Continue;
}

// Item code ---------------------------------------------------------------------------------------

Commit frmAssessmentClinical::ItemEntered(int row, const QString& text)
{
    // Chooses the look-up from the row's department. A department that fails the check leaves the
    // line untouched and lets the entry go on.
    const QString dept = Text(row, ClinCol::Dept);
    if (!Check_DeptCode(dept))
        return Commit::Continue;
    // The stock test comes first, so PH or CS with a revenue location is handled as stock and
    // reaches PharmacyItemEntered just where it has none.
    if (foundation::Check_RevenueLocation(dept.trimmed()))
        return StockItemEntered(row, text);
    if (dept == u"MD")
        return DoctorFeeEntered(row, text);
    return ServiceOrExamEntered(row, text);
}

Commit frmAssessmentClinical::StockItemEntered(int row, const QString& text)
{
    const QString dept = Text(row, ClinCol::Dept);
    const QString location = foundation::LookupValues().CurrentLocationID;
    QString code = text;
    // A text without a positive leading number, such as part of a name, opens the drug list and
    // uses the code it returns. The flag is kept because a picked item also gets "Y" in the
    // fix-rate column at the end.
    const bool picked = text::Val(text) <= 0;
    if (picked) {
        code = shell::DrugListPlain().ShowList(text, false, location);
        txtEntry->setText(code);
    }
    components::clsDrug& drugs = shell::DrugLookup();
    // An empty code is refused before the search runs. The visit number is handed over just when
    // the inventory room class rate parameter is on.
    if (code.trimmed().isEmpty() ||
        !drugs.SearchDrug(code, location, Parameters().InventoryRoomClassRate() ? txtID->text() : QString())) {
        ClinTell(QStringLiteral("Code does not exist."), ui::vbInformation);
        return Commit::Stop;
    }
    // This line's item, kept apart from whatever the component loads next.
    const components::DrugItem item = drugs.Drug();
    // An inactive item is refused here as on every other stock path of the assessments.
    if (item.Status) {
        ClinTell(QStringLiteral("Record is inactive. Please check build file of items."), ui::vbExclamation);
        return Commit::Stop;
    }
    txtEntry->setText(item.DrugCode);
    // The duplicate test stands before the code, price and quantity are written, so a refusal
    // leaves those cells as they were and empties the description alone.
    if (Check_Code(item.DrugCode)) {
        ClinTell(QStringLiteral("Can't charge the same Medicine/Supply."), ui::vbInformation);
        SetCell(row, ClinCol::Description, QString());
        return Commit::Stop;
    }
    // With the zero-stock check on, a stock of 0 or below refuses the item here. Whether the stock
    // covers the quantity is tested later, in QuantityEntered.
    if (G().ZeroStockCheck && item.Invent.StockOnHand <= 0) {
        ClinTell(item.DrugName + QStringLiteral(" has no stocks left. The system can't process the specified item."),
                 ui::vbCritical);
        mshflexEntry->viewport()->update();
        return Commit::Stop;
    }
    SetCell(row, ClinCol::Code, item.DrugCode);
    SetCell(row, ClinCol::Description,
            G().NursingAppendDrugName ? item.DrugName + u' ' + item.Description : item.DrugName);
    // The unit price is settled in steps, and a later one overwrites an earlier one: the stock
    // price from these facts, then the package rate, then the site's outgoing price for PH. Moving
    // a step changes which price wins.
    StockPriceFacts facts = ReadStockPriceFacts(item, ChargePatient(txtID->text(), txtRoom->text(), false), location);
    facts.companyPrice.reset(); // an assessment is paid at the cashier's prices
    facts.va = false;
    SetNumber(row, ClinCol::UnitPrice, StockUnitPrice(facts));
    // A code ending in P, such as "1234P", takes the package rate for the rate class handed over
    // with the patient. The test reads the row, so the code has to be in its cell by now.
    if (Text(row, ClinCol::Code).trimmed().endsWith(u'P'))
        SetCell(row, ClinCol::UnitPrice,
                foundation::GetPackageRate(Text(row, ClinCol::Code), m_handOver.rateClass));
    if (dept == u"PH" && G().HospitalClientCode == u"FORVY")
        SetNumber(row, ClinCol::UnitPrice, item.Invent.SellingPriceOut);
    // The quantity goes in before the amount, which reads both cells back. One unit at 80 gives an
    // amount of 80 until another quantity is typed.
    SetCell(row, ClinCol::Qty, QStringLiteral("1"));
    SetNumber(row, ClinCol::Amount, Cell(row, ClinCol::Qty) * Cell(row, ClinCol::UnitPrice));
    // QuantityEntered reads this cell to find the stock on hand of this line's item, so it must
    // hold the location the item was looked up in.
    SetCell(row, ClinCol::Location, location);
    SetCell(row, ClinCol::Spare8, QString());
    if (picked)
        SetCell(row, ClinCol::FixRate, QStringLiteral("Y"));
    return ZeroAmountCheck(row);
}

Commit frmAssessmentClinical::DoctorFeeEntered(int row, const QString& text)
{
    components::CodeSearchComponent& search = components::CodeSearch();
    // A search without a result ends here with no message from this method and leaves the row as
    // it was.
    if (!search.SearchListing(text, components::CodeSearchDoctor))
        return Commit::Stop;
    const components::CodeSearchDoctorRecord doctor = search.DoctorRecord();
    txtEntry->setText(doctor.ResultCode);
    SetCell(row, ClinCol::Code, doctor.ResultCode);
    SetCell(row, ClinCol::Description, doctor.LastName.trimmed() + QStringLiteral(", ") + doctor.FirstName.trimmed());
    // The fee itself is typed later in the unit-price cell.
    SetCell(row, ClinCol::UnitPrice, QStringLiteral("0"));
    return ZeroAmountCheck(row);
}

// Collects what decides the rate apart from the item itself. The portable fee is not set here,
// because it depends on a question that ServiceOrExamEntered asks afterwards.
ClinicalPriceFacts frmAssessmentClinical::PriceFacts(const QString& dept) const
{
    ClinicalPriceFacts facts;
    const QString setting = Parameters().ERClinAssessRate().trimmed();
    // A filled parameter fixes one class for all visits. With "C" set, outpatients and inpatients
    // alike are priced at C; left blank, an outpatient gets A and an inpatient the class of the
    // room.
    if (!setting.isEmpty())
        facts.rateClass = setting;
    else
        facts.rateClass = IsOutPatient() ? QStringLiteral("A") : foundation::GetRoomClass(txtRoom->text());
    facts.internationalRate = !Parameters().ERExcludeCashInRateI() && G().NursingInternationalRateClass;
    // This rule covers inpatients in three exam departments, and in ClinicalUnitPrice it also
    // beats the international rate.
    facts.siteRateB = G().HospitalClientCode == u"BELOQ" && !IsOutPatient() &&
                      (dept == u"LB" || dept == u"XR" || dept == u"US");
    return facts;
}

// The department and code are read from the row, so the caller must write the code cell first.
// Otherwise the rate by class would be looked up for the item that stood there before.
void frmAssessmentClinical::PriceService(int row, const components::PricedRecord& record, const ClinicalPriceFacts& facts)
{
    const QString idNum = txtID->text();
    const QString room = txtRoom->text();
    const QString dept = Text(row, ClinCol::Dept);
    const QString code = Text(row, ClinCol::Code);
    // A rate that cannot be read fails the line (the error box), rather than pricing it 0.
    SetNumber(row, ClinCol::UnitPrice,
              ClinicalUnitPrice(record, facts, [&] { return foundation::ReadRateByClass(idNum, room, dept, code); }));
}

// Tries the text as a service of the department first, then as an exam of its kind, then as a PH
// or CS item. The first look-up that succeeds decides, so a code known as both a service and an
// exam is charged as the service.
Commit frmAssessmentClinical::ServiceOrExamEntered(int row, const QString& text)
{
    components::CodeSearchComponent& search = components::CodeSearch();
    const QString dept = Text(row, ClinCol::Dept).trimmed();
    // The search call below carries no department, so the section has to be set on the component
    // beforehand.
    search.SetOtherSectionID(dept);
    if (search.SearchListing(text.trimmed(), components::CodeSearchOtherRevenue)) {
        const components::OtherRevenueRecordData record = search.OtherRevenueRecord();
        txtEntry->setText(record.ResultCode);
        if (Check_Code(record.ResultCode)) {
            ClinTell(QStringLiteral("Can't charge the same service."), ui::vbInformation);
            return Commit::Stop;
        }
        SetCell(row, ClinCol::Code, record.ResultCode);
        SetCell(row, ClinCol::Description, record.OtherRevenue);
        ClinRefreshAdmission();
        ClinicalPriceFacts facts = PriceFacts(dept);
        facts.siteRateB = false; // the site's rule is the exams'
        PriceService(row, record, facts);
        return CompleteLine(row);
    }
    const auto exam = std::find_if(std::begin(kClinExamKinds), std::end(kClinExamKinds),
                                   [&dept](const ClinExamKind& k) { return dept == QLatin1String(k.dept); });
    // The department has no exam kind. PH and CS go on to the item look-up, and other departments
    // stop without a message.
    if (exam == std::end(kClinExamKinds)) {
        if (dept == u"PH" || dept == u"CS")
            return PharmacyItemEntered(row, dept, text);
        return Commit::Stop;
    }
    if (!search.SearchListing(text.trimmed(), exam->kind))
        return Commit::Stop;
    const auto [recordPtr, description] = ClinExamRecord(search, dept);
    // Copied at once, because the pointer leads into the shared search component and the calls
    // that follow must not be able to change the price in hand.
    const components::PricedRecord record = *recordPtr;
    txtEntry->setText(record.ResultCode);
    if (Check_Code(record.ResultCode)) {
        ClinTell(QStringLiteral("Can't charge the same exam."), ui::vbInformation);
        return Commit::Stop;
    }
    SetCell(row, ClinCol::Description, description);
    SetCell(row, ClinCol::Code, record.ResultCode);
    ClinicalPriceFacts facts = PriceFacts(dept);
    // The portable question must be answered before PriceService runs, since the fee is part of
    // the unit price and so is multiplied by the quantity later. An ultrasound at 500 with the
    // machine becomes 600; an X-ray adds the amount from the parameters.
    if ((dept == u"XR" || dept == u"US") && !Parameters().HidePortableClinAss()) {
        const int icon = dept == u"XR" ? ui::vbQuestion : ui::vbInformation;
        if (ui::MsgBox(QStringLiteral("Use Portable Machine?"), icon | ui::vbYesNo, QStringLiteral("Confirmation")) ==
            ui::vbYes)
            facts.portableFee = dept == u"XR" ? Parameters().PortableAmount() : 100;
    }
    PriceService(row, record, facts);
    SetCell(row, ClinCol::FixRate, Parameters().UseBFileFixRate() ? record.Fixrate : QStringLiteral("Y"));
    return CompleteLine(row);
}

Commit frmAssessmentClinical::PharmacyItemEntered(int row, const QString& dept, const QString& text)
{
    components::clsDrug& drugs = shell::DrugLookup();
    QString code = text;
    bool found = false;
    // CS goes through the list whatever was typed, and the picked code is looked up with the same
    // "21" that the list was given. PH searches the typed text directly.
    if (dept == u"CS") {
        code = shell::DrugListPlain().ShowList(text, false, QStringLiteral("21"));
        txtEntry->setText(code);
        found = !code.trimmed().isEmpty() && drugs.SearchDrug(code, QStringLiteral("21"));
    } else {
        found = drugs.SearchDrug(code, QString());
    }
    if (!found) {
        ClinTell(QStringLiteral("Code does not exist."), ui::vbInformation);
        return Commit::Stop;
    }
    const components::DrugItem item = drugs.Drug();
    if (item.Status) {
        ClinTell(QStringLiteral("Record is inactive. Please check build file of items."), ui::vbExclamation);
        return Commit::Stop;
    }
    txtEntry->setText(item.DrugCode);
    if (Check_Code(item.DrugCode)) {
        ClinTell(QStringLiteral("Can't charge the same item."), ui::vbInformation);
        return Commit::Stop;
    }
    SetCell(row, ClinCol::Description, item.DrugName);
    SetCell(row, ClinCol::Code, item.DrugCode);
    // The incoming price is the default. The outgoing price replaces it for an outpatient when the
    // nursing supplies setting is off and either the visit's rate type is A or the parameter asks
    // for pricing by patient type. With 80 in and 95 out, an inpatient pays 80 and such an
    // outpatient 95.
    double price = item.Invent.SellingPriceIn;
    if (IsOutPatient() && !G().NursingSuppliesSellingPriceIn &&
        (foundation::GetOPDRateType(txtID->text().trimmed()) == u"A" || Parameters().SupplyRateBasePType()))
        price = item.Invent.SellingPriceOut;
    SetNumber(row, ClinCol::UnitPrice, price);
    return CompleteLine(row);
}

// Shared ending of the service, exam and pharmacy paths. The code, department and unit price must
// already be in the row, because the amount, the remarks window and the zero check read them from
// there.
Commit frmAssessmentClinical::CompleteLine(int row)
{
    SetCell(row, ClinCol::Spare8, QString());
    SetCell(row, ClinCol::Qty, QStringLiteral("1"));
    const double q = Cell(row, ClinCol::Qty);
    // The mark-up goes into the amount and leaves the unit price cell as it is. At one unit, 200
    // gives 250, which agrees with the per-unit mark-up that QuantityEntered applies when the
    // quantity is typed again.
    SetNumber(row, ClinCol::Amount, G().HospitalMarkUp ? q * Cell(row, ClinCol::UnitPrice) + 50
                                                       : q * Cell(row, ClinCol::UnitPrice));
    frmClinicalAssessmentRemarks remarks(Text(row, ClinCol::Code).trimmed(), Text(row, ClinCol::Dept).trimmed(), this);
    ui::ShowModal(&remarks);
    // ShowModal has returned by now, so these are the window's final values. They are stored
    // however it was closed.
    SetCell(row, ClinCol::Specimen, remarks.SelectedSpecimenCode);
    SetCell(row, ClinCol::Remarks, remarks.AssessmentRemarks);
    return ZeroAmountCheck(row);
}

Commit frmAssessmentClinical::ZeroAmountCheck(int row)
{
    // Hospitals with the show-amount setting accept a line priced 0. Elsewhere the unit price must
    // be above 0 for the line to stay.
    if (G().HospitalShowAmount || Cell(row, ClinCol::UnitPrice) > 0)
        return Commit::Continue;
    ClinTell(QStringLiteral("Records indicate that the amount of the item is zero(0)! \r\nPlease contact EDP for further "
                            "assistance."),
             ui::vbCritical);
    // The whole line goes, department included, and column 0 is kept. The cursor then returns to
    // the department cell, so the line is typed again from its start.
    for (int c = 1; c < mshflexEntry->Cols(); ++c)
        SetCell(row, c, QString());
    txtEntry->clear();
    m_entry->MoveTo(row, ClinCol::Dept);
    m_entry->EnterCurrentCell();
    return Commit::Stop;
}

// Quantity ----------------------------------------------------------------------------------------

Commit frmAssessmentClinical::RefuseQuantity(const QString& message)
{
    // The row is not touched, so the quantity and amount that stood there before stay in force.
    ClinTell(message, ui::vbInformation);
    txtEntry->hide();
    return Commit::Stop;
}

Commit frmAssessmentClinical::QuantityEntered(int row, const QString& q)
{
    const QString dept = Text(row, ClinCol::Dept).trimmed();
    const double typed = text::Val(q);
    bool psiLine = false;
    if (dept == u"OX") {
        // Old readings are removed before the question, so a line that changes from tank pressure
        // to plain oxygen keeps none of them.
        for (int c : {ClinCol::PSIInitial, ClinCol::PSILast, ClinCol::PSITank})
            SetCell(row, c, QString());
        if (ui::MsgBox(QStringLiteral("Is this a PSI Oxygen?"), ui::vbQuestion | ui::vbYesNo | ui::vbDefaultButton2,
                       QStringLiteral("Confirmation")) == ui::vbYes) {
            SetCell(row, ClinCol::PSIFlag, QStringLiteral("1"));
            frmPSIReading reading(this);
            reading.Code = Text(row, ClinCol::Code);
            reading.Description = Text(row, ClinCol::Description);
            reading.Grid = mshflexEntry;
            reading.SelectedRow = row;
            // Set to 0 before the window opens, so that closing it without a reading is told apart
            // from a real consumption.
            reading.PSIQtyConsumed = 0;
            ui::ShowModal(&reading);
            const int consumed = reading.PSIQtyConsumed;
            // No reading leaves one unit, as the cash window does, rather than an empty quantity
            // that would drop the line at the save.
            SetCell(row, ClinCol::Qty, consumed > 0 ? QString::number(consumed) : QStringLiteral("1"));
            // Below 100 the full unit price is the least that is charged; from 100 on the amount
            // follows the consumption. At a price of 500, a reading of 60 costs 500, 100 costs 500
            // and 250 costs 1250.
            if (consumed < 100)
                SetCell(row, ClinCol::Amount, Text(row, ClinCol::UnitPrice));
            else
                SetNumber(row, ClinCol::Amount, Cell(row, ClinCol::UnitPrice) * consumed / 100);
            psiLine = consumed > 0;
        } else {
            // A plain oxygen line is tested as any other quantity.
            if (const std::optional<QString> refused = QuantityRefusal(q))
                return RefuseQuantity(*refused);
            SetCell(row, ClinCol::PSIFlag, QStringLiteral("0"));
            SetNumber(row, ClinCol::Amount, typed * ClinStrict(Text(row, ClinCol::UnitPrice)));
            SetCell(row, ClinCol::Qty, q);
        }
    } else {
        if (dept == u"LB") {
            // The laboratory limit belongs to the exam and includes its end value: with a limit of
            // 5, the quantity 5 passes while 6 and 0 are refused.
            const double most = foundation::GetLabMaxQty(Text(row, ClinCol::Code));
            if (typed <= 0 || typed > most)
                return RefuseQuantity(QStringLiteral("Quantity should be > 0 and <= ") + text::NumberText(most) + u'.');
        } else if (typed <= 0) {
            return RefuseQuantity(QStringLiteral("Quantity should be greater than zero(0)."));
        }
        if (const std::optional<QString> refused = QuantityRefusal(q))
            return RefuseQuantity(*refused);
        if (G().ZeroStockCheck && foundation::Check_RevenueLocation(dept)) {
            // The stock of this line's own item, not of whatever the look-up loaded last.
            const qint32 onHand = foundation::GetDrugOnHand(Text(row, ClinCol::Location), Text(row, ClinCol::Code));
            // Taking the last unit is allowed: with 10 on hand, 10 passes and 11 is refused.
            // Unlike RefuseQuantity, this empties the quantity cell and opens it again for a new
            // entry.
            if (typed > onHand) {
                ClinTell(QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: ") +
                             QString::number(onHand),
                         ui::vbInformation);
                SetCell(row, ClinCol::Qty, QString());
                txtEntry->clear();
                txtEntry->hide();
                m_entry->MoveTo(row, ClinCol::Qty);
                m_entry->EnterCurrentCell();
                return Commit::Stop;
            }
        }
        // The price is read strictly before either cell is written, so an unreadable price leaves
        // the old amount and quantity together. With the mark-up, 3 units at 200 come to 3 times
        // 250, or 750.
        const double p = ClinStrict(Text(row, ClinCol::UnitPrice));
        SetNumber(row, ClinCol::Amount, typed * (G().HospitalMarkUp ? p + 50 : p));
        SetCell(row, ClinCol::Qty, q);
    }
    if (G().HospitalStatCharging) {
        const bool stat = ui::MsgBox(QStringLiteral("Is it Stat/Holiday?"),
                                     ui::vbQuestion | ui::vbYesNo | ui::vbDefaultButton2,
                                     QStringLiteral("Confirmation")) == ui::vbYes;
        // The answer is kept in the shared look-up values because PriceEntered needs it when the
        // price is typed after the quantity.
        foundation::LookupValues().StatAnswer = stat ? QStringLiteral("Y") : QStringLiteral("N");
        // An oxygen line read by tank pressure keeps its oxygen amount; every other line is priced
        // again from its quantity and unit price.
        const double base = psiLine ? Cell(row, ClinCol::Amount)
                                    : ClinStrict(Text(row, ClinCol::Qty)) * ClinStrict(Text(row, ClinCol::UnitPrice));
        SetNumber(row, ClinCol::Amount, SurchargedAmount(stat, base, G().HospitalCashStatRate));
    }
    return Commit::Continue;
}

// Unit price --------------------------------------------------------------------------------------

Commit frmAssessmentClinical::PriceEntered(int row, const QString& p)
{
    // Either mark is enough, the department or the reading flag. The typed price is dropped
    // without a message and the entry moves on.
    if (Text(row, ClinCol::Dept).trimmed() == u"OX" || Text(row, ClinCol::PSIFlag).trimmed() == u"1")
        return Commit::Continue; // an oxygen line keeps its price
    const double price = text::Val(p);
    if (price <= 0) {
        ClinTell(QStringLiteral("Unit Price should be greater than zero(0)."), ui::vbInformation);
        return Commit::Stop;
    }
    SetCell(row, ClinCol::UnitPrice, p);
    // The quantity has to be a number by now, so this column depends on the quantity having been
    // entered first. An empty one throws instead of giving an amount of 0.
    const double q = ClinStrict(Text(row, ClinCol::Qty));
    // The surcharge is worked out again from the new price and the stored stat answer, so typing a
    // price after answering Yes does not lose it.
    SetNumber(row, ClinCol::Amount,
              SurchargedAmount(foundation::LookupValues().StatAnswer == u"Y", price * q, G().HospitalCashStatRate));
    return Commit::Continue;
}

} // namespace charges
