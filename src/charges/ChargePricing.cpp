/*
 * Prices a charge line in two stages: a unit price first, then the amount for the quantity. The
 * Read functions gather settings and database look-ups into fact structs, and ServiceRateClass and
 * StockUnitPrice decide from those structs alone. A service needs its rate class before
 * ServiceUnitPrice can run, and that step may still query the price list. The amount functions
 * work only on their arguments, so the caller must pass a unit price that is already settled.
 */
#include "charges/ChargePricing.h"

#include "components/CodeSearch.h"
#include "components/SiblingComponents.h"
#include "db/Connection.h"
#include "foundation/Globals.h"
#include "foundation/PricingLookups.h"
#include "foundation/clsParameters.h"
#include "text/Convert.h"

namespace charges {

using foundation::Db;
using foundation::G;
using foundation::Parameters;

ExamPatient ChargePatient(const QString& idNum, const QString& room, bool vaMarkUpAccount)
{
    ExamPatient patient;
    patient.idNum = idNum;
    patient.room = room;
    // StockUnitPrice later compares this kind with "I" to choose which selling price the VA
    // mark-up is applied to.
    patient.kind = chart::VisitKind(idNum);
    patient.vaPatient = vaMarkUpAccount;
    return patient;
}

// Services --------------------------------------------------------------------------------------

QString ServiceRateClass(const ServiceRateFacts& f)
{
    // The last test that holds wins, so the order is the priority: an HMO patient who also has the
    // VA flag ends as "V", not "H".
    QString rateClass = f.baseClass;
    if (f.affiliatePath)
        rateClass = f.outPatient ? QStringLiteral("B") : QStringLiteral("F");
    if (f.internationalClass)
        rateClass = QStringLiteral("I");
    if (f.hmo)
        rateClass = QStringLiteral("H");
    if (f.va)
        rateClass = QStringLiteral("V");
    return rateClass;
}

ServiceRateFacts ReadServiceRateFacts(const ExamPatient& patient, bool otherRevenue)
{
    ServiceRateFacts f;
    f.outPatient = chart::IsOutPatientVisit(patient.idNum);
    f.baseClass = f.outPatient ? foundation::GetOPDRateType(patient.idNum) : foundation::GetRoomClass(patient.room);
    f.affiliatePath = otherRevenue && G().HospitalAffiliateAccounts;
    f.internationalClass = G().NursingInternationalRateClass;
    // The setting is tested first, so the HMO look-up is skipped while those rates are off.
    f.hmo = Parameters().EnableERHMORate() && foundation::IsHMOPatient(patient.idNum);
    f.va = patient.vaPatient;
    return f;
}

double ServiceUnitPrice(const components::PricedRecord& record,
                        const QString& rateClass,
                        const ExamPatient& patient,
                        const QString& department,
                        const QString& itemCode)
{
    // "H" is missing because it has its own branch. The size test below is needed because
    // contains() matches substrings, so "AB" or an empty class would otherwise pass as a letter.
    static const QString lettered = QStringLiteral("ABCDEFGI");
    double price = 0;
    if (rateClass == u"H") {
        price = Parameters().ERHMORateByRoomClass()
                    ? foundation::GetHMORateByClass(patient.idNum, patient.room, department, itemCode)
                    : record.RateH;
    } else if (rateClass == u"V") {
        // The VA price builds on RateH, not on the room's class: RateH 100 with a mark-up of 0.2
        // gives 120.
        price = record.RateH * (1 + foundation::GetVAMarkUp(patient.kind, QStringLiteral("PRC"), {}));
    } else if (rateClass.size() == 1 && lettered.contains(rateClass)) {
        price = record.Rate(rateClass);
    } else {
        price = foundation::GetRateByClass(patient.idNum, patient.room, department, itemCode);
    }
    // Applied after every branch, so it compounds with the VA mark-up: 120 becomes 132.
    if (Parameters().AllowInternationalRate() && foundation::IsInternationalPatient(patient.idNum))
        price *= 1.1;
    return price;
}

QString DoctorFeeClass(const ExamPatient& patient)
{
    return chart::IsOutPatientVisit(patient.idNum) ? foundation::GetOPDRateType(patient.idNum)
                                                   : foundation::GetRoomClass(patient.room);
}

bool IsProcedure(const QString& itemCode)
{
    const db::Recordset rs = Db().open(QStringLiteral("Select COALESCE(SectionID,'') AS SectionID "
                                                      "From Build_File..tbCoOtherRevenue "
                                                      "Where Othersectionid ='ER' and OtherRevenueID = ?"),
                                       {itemCode});
    // An item without a row is no procedure, and a NULL section reads as empty, which gives the
    // same answer.
    return !rs.IsEmpty() && rs.Text(QStringLiteral("SectionID")).trimmed() == u"HS";
}

// Stock items ------------------------------------------------------------------------------------

double StockUnitPrice(const StockPriceFacts& f)
{
    // Each step below may replace the price of the one before, so their order decides which rule
    // prevails.
    double price = f.sellingPriceIn;
    // With selling prices 10 in and 12 out, an out-patient of type "A" pays 12 and one of type "B"
    // pays 10, unless supplyRateBase is set.
    if (f.outPatient && !f.sellingPriceInForAll)
        price = (f.opdRateType == u"A" || f.supplyRateBase) ? f.sellingPriceOut : f.sellingPriceIn;
    // Without a company price on file the line keeps its selling price.
    if (f.companyPrice)
        price = *f.companyPrice;
    // Comes after the company price and so discards it.
    if (f.outPriceAlways)
        price = f.sellingPriceOut;
    // Starts again from the selling prices, dropping any company price: kind "I", 10 in and a
    // mark-up of 0.1 give 11.
    if (f.va)
        price = (1 + f.vaMarkUp) * (f.patientKind == u"I" ? f.sellingPriceIn : f.sellingPriceOut);
    return price;
}

double AssessmentServicePrice(const components::PricedRecord& record,
                              const QString& rateClass,
                              bool heartStation,
                              bool internationalRate,
                              const std::function<double()>& byClass)
{
    // Returns before byClass is called, so that look-up does not run under the international rate.
    if (internationalRate)
        return record.RateI;
    static const QString lettered = QStringLiteral("ABCDEFGH");
    // Here "H" is read straight from the record, while "I" outside the heart station falls through
    // to byClass.
    if (rateClass.size() == 1 && (lettered.contains(rateClass) || (heartStation && rateClass == u"I")))
        return record.Rate(rateClass);
    return byClass();
}

double ClinicalUnitPrice(const components::PricedRecord& record,
                         const ClinicalPriceFacts& facts,
                         const std::function<double()>& byClass)
{
    static const QString kLetters = QStringLiteral("ABCDEFGH");
    const QString rateClass = facts.rateClass;
    // byClass runs for an unlisted class even when a rule below replaces its result, so it must be
    // callable in that case.
    double price = rateClass.size() == 1 && kLetters.contains(rateClass) ? record.Rate(rateClass) : byClass();
    if (facts.internationalRate)
        price = record.RateI;
    // Wins over RateI when both flags are set. The portable fee is then added to whichever rate is
    // left.
    if (facts.siteRateB)
        price = record.RateB;
    return price + facts.portableFee;
}

// Answers whether company prices apply, not what they are. An account number that differs from the
// hospital number marks a company account; an admission also qualifies by a MedicareType other
// than "NN". A visit without a row does not qualify.
bool GetCompanyPrice(const QString& idNum)
{
    if (!chart::IsOutPatientVisit(idNum)) {
        const db::Recordset rs = Db().open(
            QStringLiteral("Select COALESCE(A.HospNum,'') as HospNum, COALESCE(A.AccountNum,'') as AccountNum, "
                           "COALESCE(A.MedicareType,'') as MedicareType "
                           "From Patient_data..tbpatient A "
                           "Left Outer Join Patient_Data..tbAdmPHICTable B On A.MedicareType = B.PHICCode "
                           "Where A.Idnum = ?"),
            {idNum});
        if (rs.IsEmpty())
            return false;
        return rs.Text(QStringLiteral("AccountNum")) != rs.Text(QStringLiteral("HospNum")) ||
               rs.Text(QStringLiteral("MedicareType")) != u"NN";
    }
    const db::Recordset rs = Db().open(QStringLiteral("Select COALESCE(HospNum,'') as HospNum, "
                                                      "COALESCE(AccountNum,'') as AccountNum "
                                                      "From Patient_data..tboutpatient Where Idnum = ?"),
                                       {idNum});
    return !rs.IsEmpty() && rs.Text(QStringLiteral("AccountNum")) != rs.Text(QStringLiteral("HospNum"));
}

// A row priced 0 still counts as a price, because StockUnitPrice tests for presence and not for
// value.
std::optional<double> CompanyPrice(const QString& itemCode, const QString& locationId)
{
    const db::Recordset rs =
        Db().callProc(QStringLiteral("Inventory..sp_Get_CompanyPrice"), {itemCode.trimmed(), locationId});
    if (rs.IsEmpty())
        return std::nullopt;
    return rs.Number(QStringLiteral("CompanyPrice"));
}

StockPriceFacts
ReadStockPriceFacts(const components::DrugItem& item, const ExamPatient& patient, const QString& locationId)
{
    // outPriceAlways is not filled here and stays false unless the caller sets it.
    StockPriceFacts f;
    const QString idNum = patient.idNum.trimmed();
    f.outPatient = chart::IsOutPatientVisit(idNum);
    f.sellingPriceInForAll = G().NursingSuppliesSellingPriceIn;
    f.supplyRateBase = Parameters().SupplyRateBasePType();
    // The rate type is looked up only when StockUnitPrice would consult it; otherwise it stays
    // empty.
    if (f.outPatient && !f.sellingPriceInForAll && !f.supplyRateBase)
        f.opdRateType = foundation::GetOPDRateType(idNum);
    if (G().HospitalCompanyPrice && GetCompanyPrice(patient.idNum))
        f.companyPrice = CompanyPrice(item.DrugCode, locationId);
    f.va = patient.vaPatient;
    f.patientKind = patient.kind; // from the window's own visit number
    if (f.va)
        f.vaMarkUp = foundation::GetVAMarkUp(f.patientKind, QStringLiteral("INV"), item.DrugCode);
    f.sellingPriceIn = item.Invent.SellingPriceIn;
    f.sellingPriceOut = item.Invent.SellingPriceOut;
    return f;
}

// Amount of a line -------------------------------------------------------------------------------

double QuantityAmount(const QuantityFacts& f)
{
    const double q = f.quantity;
    const double p = f.unitPrice;
    if (!f.listCost)
        return q * p;
    // The stock test comes first, so a stock line takes the percentage and never the flat 50: 2 at
    // 100 with 10 percent give 220.
    if (f.stockLine)
        return q * p + p * q * text::Val(f.siteMarkUpPercent) / 100;
    // The 50 is added per unit, not per line: 3 at 100 give 450.
    if (f.flatMarkUp)
        return q * (p + 50);
    return q * p;
}

double
StatAmount(bool stat, double typedQuantity, double quantity, double unitPrice, double statRatePercent, bool flatMarkUp)
{
    // The surcharge counts once however many units there are: 3 at 100 with 20 percent give 320.
    // The typed quantity and the flat mark-up play no part here.
    if (stat)
        return quantity * unitPrice + unitPrice * statRatePercent / 100;
    return flatMarkUp ? typedQuantity * (unitPrice + 50) : quantity * unitPrice;
}

double SurchargedAmount(bool stat, double amount, double statRatePercent)
{
    // The percentage covers the whole amount, unlike StatAmount: 300 with 20 percent gives 360.
    return stat ? amount + amount * statRatePercent / 100 : amount;
}

OxygenLine OxygenByReading(int consumed, double unitPrice, int computationType)
{
    OxygenLine line;
    line.quantity = consumed > 0 ? text::Str(consumed) : QStringLiteral("1");
    const double quantity = consumed > 0 ? consumed : 1;
    // Type 1 charges per unit consumed. Other types treat the price as that of 100 units, with one
    // full price as the minimum: at 80, a consumption of 250 costs 200 and one of 40 costs 80.
    if (computationType == 1)
        line.amount = quantity * unitPrice;
    else if (consumed >= 100)
        line.amount = unitPrice * consumed / 100;
    else if (consumed >= 1)
        line.amount = unitPrice;
    else {
        // Reached when consumption is zero or negative and the type is not 1; the line is then
        // charged as one unit.
        line.plain = true;
        line.amount = quantity * unitPrice;
    }
    return line;
}

ChosenMarkUp ApplyChosenMarkUp(double unitPrice, double value, int operation)
{
    ChosenMarkUp result;
    result.unitPrice = unitPrice;
    // A value of zero or less, like an unknown operation, leaves the price unchanged, applied
    // false and the text empty.
    if (value <= 0)
        return result;
    // The value is a fraction here: 0.1 on a price of 200 gives 220 and the text "10%".
    if (operation == 1) {
        result.applied = true;
        result.unitPrice = unitPrice * (value + 1);
        result.text = text::NumberText(value * 100) + u'%';
    } else if (operation == 2) {
        result.applied = true;
        // Here the value is an amount added to the unit price: 25 on 200 gives 225.
        result.unitPrice = unitPrice + value;
        result.text = text::NumberText(value).trimmed();
    }
    return result;
}

} // namespace charges
