// The clinical assessment's lines on the charge entry: doctors' fees whose fee is typed later,
// services of the department, else its ancillary exams (laboratory, imaging with the portable
// machine, the other exams), else the pharmacy and supply items of a department without a stock
// location; each line asks for its remarks and specimen. The unit price the nurse types is above
// 0 and carries the surcharge of the last "Is it Stat/Holiday?" answer.

#include "charges/ChargeEntry.h"
#include "charges/ChargePricing.h"
#include "charges/frmClinicalAssessmentRemarks.h"
#include "components/CodeSearch.h"
#include "components/PatientSearch.h"
#include "components/SiblingComponents.h"
#include "foundation/CurrentPatient.h"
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

#include <algorithm>
#include <iterator>

namespace charges {

using foundation::G;
using foundation::Parameters;
using Commit = ui::EntryGrid::Commit;

namespace {

// The clinical window's own columns after the charge grid's: the line's specimen and remarks.
constexpr int kSpecimenCol = ChargeCol::Count + 0;
// Both columns lie past ChargeCol::Count (specimen at 19, remarks at 20), so they exist only in a
// grid whose policy adds at least two extra columns. ClinicalLineDone fills them, and a loop that
// runs to Cols() clears them with the rest of the row.
constexpr int kRemarksCol = ChargeCol::Count + 1;

// An exam department and its look-up kind.
struct ExamKind
{
    const char* dept;
    components::CodeSearchKind kind;
};
// Adding a department here also needs a branch in ExamRecord. Without one the search runs with the
// right kind, but the record is read from the RTS exam, which is that function's fallback.
constexpr ExamKind kExamKinds[] = {
    {"LB", components::CodeSearchLabExam},
    {"XR", components::CodeSearchXrayExam},
    {"US", components::CodeSearchUltraExam},
    {"CT", components::CodeSearchCTExam},
    {"HS", components::CodeSearchHSExam},
    {"NU", components::CodeSearchNuclearExam},
    {"PT", components::CodeSearchPTExam},
    {"PA", components::CodeSearchRTSExam},
};

// The picked exam of the department: its record and description.
std::pair<const components::PricedRecord*, QString> ExamRecord(components::CodeSearchComponent& search,
                                                               const QString& dept)
{
    // The pointer refers to the record held by the search component, not to a copy, so the caller
    // has to copy what it needs before the component searches again.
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
    // This is reached by "PA" and by any other code without a branch above.
    return {&search.RTSExamRecord(), search.RTSExamRecord().RTSExam};
}

} // namespace

// Tries the sources in a fixed order: doctor, other revenue of the department, its exam kind, then
// pharmacy or supplies. The first source that finds something fills the line. Stop keeps the clerk
// on the cell when nothing was picked or the item is refused.
Commit ChargeEntry::ClinicalServiceEntered(int row, const QString& text)
{
    if (m_policy.doctorFeeDepts.contains(Text(row, ChargeCol::Dept)))
        return ClinicalDoctorEntered(row, text);
    components::CodeSearchComponent& search = components::CodeSearch();
    const QString dept = Text(row, ChargeCol::Dept).trimmed();
    // The department is handed to the search component first, because the other-revenue listing
    // that follows takes no department of its own.
    search.SetOtherSectionID(dept);
    // A miss here is not a refusal: the same text is tried next as an exam code, and only after
    // that as a pharmacy or supply item.
    if (search.SearchListing(text.trimmed(), components::CodeSearchOtherRevenue)) {
        const components::OtherRevenueRecordData record = search.OtherRevenueRecord();
        m_w.editor->setText(record.ResultCode);
        if (Check_Code(record.ResultCode)) {
            Tell(m_policy.texts.sameService, ui::vbInformation);
            return Commit::Stop;
        }
        // The code has to be in the row before PriceClinicalService runs, since that method reads
        // department and code back from the grid for its rate look-up.
        SetCell(row, ChargeCol::Code, record.ResultCode);
        SetCell(row, ChargeCol::Description, record.OtherRevenue);
        if (components::HasPatientSearch())
            components::PatientSearch().Admission().Refresh();
        PriceClinicalService(row, record, false, 0);
        return ClinicalLineDone(row);
    }
    const auto exam = std::find_if(std::begin(kExamKinds), std::end(kExamKinds), [&dept](const ExamKind& k) {
        return dept == QLatin1String(k.dept);
    });
    // Departments with no exam kind end here. "PH" and "CS" go on to the drug look-up; any other
    // department stops with the row untouched.
    if (exam == std::end(kExamKinds)) {
        if (dept == u"PH" || dept == u"CS")
            return ClinicalPharmacyEntered(row, dept, text);
        return Commit::Stop;
    }
    if (!search.SearchListing(text.trimmed(), exam->kind))
        return Commit::Stop;
    const auto [recordPtr, description] = ExamRecord(search, dept);
    // Copying to the base type keeps the code and prices for the rest of the method and drops the
    // exam's own fields, which is why the description was fetched separately.
    const components::PricedRecord record = *recordPtr;
    m_w.editor->setText(record.ResultCode);
    if (Check_Code(record.ResultCode)) {
        Tell(QStringLiteral("Can't charge the same exam."), ui::vbInformation);
        return Commit::Stop;
    }
    SetCell(row, ChargeCol::Description, description);
    SetCell(row, ChargeCol::Code, record.ResultCode);
    double portableFee = 0;
    // The portable question is put only for X-ray and ultrasound, and not at all when
    // HidePortableClinAss is set. Yes adds the configured amount for "XR" and a fixed 100 for
    // "US"; No leaves the fee at 0.
    if ((dept == u"XR" || dept == u"US") && !Parameters().HidePortableClinAss()) {
        const int icon = dept == u"XR" ? ui::vbQuestion : ui::vbInformation;
        if (ui::AskAddCharge(QStringLiteral("Use Portable Machine?"), icon, QStringLiteral("Confirmation")))
            portableFee = dept == u"XR" ? Parameters().PortableAmount() : 100;
    }
    PriceClinicalService(row, record, true, portableFee);
    SetCell(row, ChargeCol::FixRate, Parameters().UseBFileFixRate() ? record.Fixrate : QStringLiteral("Y"));
    return ClinicalLineDone(row);
}

// Needs the row's department and code already filled in. It gathers the rate facts of the visit
// and writes only the unit price; the amount is left to ClinicalLineDone.
void ChargeEntry::PriceClinicalService(int row, const components::PricedRecord& record, bool exam, double portableFee)
{
    const QString dept = Text(row, ChargeCol::Dept).trimmed();
    const bool outPatient = foundation::IsOutPatientVisit(m_visit.idNum);
    ClinicalPriceFacts facts;
    const QString setting = Parameters().ERClinAssessRate().trimmed();
    // A rate class set in ERClinAssessRate overrides the visit. Without it an out-patient is
    // priced at "A" and an in-patient at the class of the room, so the same exam can differ
    // between two rooms.
    facts.rateClass = !setting.isEmpty() ? setting
                      : outPatient       ? QStringLiteral("A")
                                         : foundation::GetRoomClass(m_visit.room);
    facts.internationalRate = !Parameters().ERExcludeCashInRateI() && G().NursingInternationalRateClass;
    // The site's rule is the exams'.
    facts.siteRateB =
        exam && G().HospitalClientCode == u"BELOQ" && !outPatient && (dept == u"LB" || dept == u"XR" || dept == u"US");
    facts.portableFee = portableFee;
    const QString code = Text(row, ChargeCol::Code);
    // A rate that cannot be read fails the line (the error box), rather than pricing it 0.
    SetNumber(row, ChargeCol::UnitPrice, ClinicalUnitPrice(record, facts, [&] {
                  return foundation::ReadRateByClass(m_visit.idNum, m_visit.room, Text(row, ChargeCol::Dept), code);
              }));
}

Commit ChargeEntry::ClinicalDoctorEntered(int row, const QString& text)
{
    if (!DoctorLookedUp(row, text))
        return Commit::Stop;
    // The fee itself is typed later in the unit-price cell.
    SetCell(row, ChargeCol::UnitPrice, QStringLiteral("0"));
    // With the price at 0, this passes only while HospitalShowAmount is on; with amounts hidden
    // the line is refused and cleared.
    return ZeroAmountCheck(row);
}

// The two departments search differently. "CS" opens the pick list on what was typed and searches
// at location "21", while "PH" looks the typed text up directly, without a location.
Commit ChargeEntry::ClinicalPharmacyEntered(int row, const QString& dept, const QString& text)
{
    components::clsDrug& drugs = shell::DrugLookup();
    QString code = text;
    bool found = false;
    if (dept == u"CS") {
        code = shell::DrugListPlain().ShowList(text, false, QStringLiteral("21"));
        m_w.editor->setText(code);
        // An empty pick skips the search and leaves `found` false, so ActiveItem reports it in the
        // same words as an unknown code.
        found = !code.trimmed().isEmpty() && drugs.SearchDrug(code, QStringLiteral("21"));
    } else {
        found = drugs.SearchDrug(code, QString());
    }
    const std::optional<components::DrugItem> active = ActiveItem(found);
    if (!active)
        return Commit::Stop;
    const components::DrugItem& item = *active;
    m_w.editor->setText(item.DrugCode);
    if (Check_Code(item.DrugCode)) {
        Tell(QStringLiteral("Can't charge the same item."), ui::vbInformation);
        return Commit::Stop;
    }
    SetCell(row, ChargeCol::Description, item.DrugName);
    SetCell(row, ChargeCol::Code, item.DrugCode);
    // The in-patient price is the default. The out-patient price needs an out-patient visit,
    // NursingSuppliesSellingPriceIn off, and either rate type "A" or SupplyRateBasePType; if one
    // of these fails, the in-patient price stands.
    double price = item.Invent.SellingPriceIn;
    if (foundation::IsOutPatientVisit(m_visit.idNum) && !G().NursingSuppliesSellingPriceIn &&
        (foundation::GetOPDRateType(m_visit.idNum.trimmed()) == u"A" || Parameters().SupplyRateBasePType()))
        price = item.Invent.SellingPriceOut;
    SetNumber(row, ChargeCol::UnitPrice, price);
    return ClinicalLineDone(row);
}

// A service, exam or pharmacy line found: quantity 1, its amount, then its remarks and specimen.
Commit ChargeEntry::ClinicalLineDone(int row)
{
    SetCell(row, ChargeCol::ARCode, QString());
    SetCell(row, ChargeCol::Qty, QStringLiteral("1"));
    const double q = Cell(row, ChargeCol::Qty);
    const double price = Cell(row, ChargeCol::UnitPrice);
    // With quantity 1 and a price of 120 the amount is 120, or 170 under HospitalMarkUp. The 50 is
    // added once to the line, not per unit.
    SetNumber(row, ChargeCol::Amount, G().HospitalMarkUp ? q * price + 50 : q * price);
    frmClinicalAssessmentRemarks remarks(
        Text(row, ChargeCol::Code).trimmed(), Text(row, ChargeCol::Dept).trimmed(), m_w.window);
    ui::ShowModal(&remarks);
    // Specimen and remarks are read only after the modal window has returned, when the nurse's
    // choices are in its fields.
    SetCell(row, kSpecimenCol, remarks.SelectedSpecimenCode);
    SetCell(row, kRemarksCol, remarks.AssessmentRemarks);
    // The zero check comes last because it may clear the row: run earlier, the specimen and
    // remarks would be written into a row just emptied.
    return ZeroAmountCheck(row);
}

Commit ChargeEntry::ClinicalPriceEntered(int row, const QString& p)
{
    if (Text(row, ChargeCol::PSIFlag).trimmed() == u"1")
        return Commit::Continue; // an oxygen line keeps its price
    // The price is judged by its numeric value, but the cell below stores the text as typed.
    // Nothing is compared with FloorPrice here, so a price under the looked-up one is accepted.
    const double price = text::Val(p);
    if (price <= 0) {
        Tell(QStringLiteral("Unit Price should be greater than zero(0)."), ui::vbInformation);
        return Commit::Stop;
    }
    SetCell(row, ChargeCol::UnitPrice, p);
    const double q = Cell(row, ChargeCol::Qty);
    // The whole line's amount goes into the surcharge, so 3 units at 200 pass 600. StatAnswer is
    // shared program state: it holds the latest answer, which need not have been given for this
    // row.
    SetNumber(row,
              ChargeCol::Amount,
              SurchargedAmount(foundation::LookupValues().StatAnswer == u"Y", price * q, G().HospitalCashStatRate));
    return Commit::Continue;
}

} // namespace charges
