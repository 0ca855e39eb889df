#pragma once

#include "chart/orders/ExamPricing.h" // ExamPatient, PriceText, VisitKind

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace components {
struct DrugItem;
struct PricedRecord;
} // namespace components

// Prices of charge lines: stock items (medicines and supplies) by the visit's selling price,
// company price and VA mark-up; services (heart station, other revenues) by the rate class of the
// visit; the amount of a line from its quantity (list cost, flat mark-up, STAT/holiday surcharge,
// oxygen by tank readings) and the mark-ups typed or chosen on a line. The decisions are plain
// functions of their facts; the Read... functions gather the facts from the database. Database
// errors are left to the caller's handler, except where a shared look-up traps its own.
namespace charges {

using chart::ExamPatient;
using chart::PriceText;

// The charge window's patient for pricing: the window's visit, its room and the VA-account flag
// of the window (VA mark-up on and a VA account).
ExamPatient ChargePatient(const QString& idNum, const QString& room, bool vaMarkUpAccount);

// --- Services ------------------------------------------------------------------------------------

// What decides the rate class of a service line, each later fact overriding the earlier.
struct ServiceRateFacts
{
    bool outPatient = false;         // the visit number ends in "B"
    QString baseClass;               // OPD rate type of an ER visit, the room's class of an admission
    bool affiliatePath = false;      // an other-revenue line at a hospital of affiliate accounts
    bool internationalClass = false; // rate class "I" for every patient
    bool hmo = false;                // HMO rates on and an HMO patient
    bool va = false;                 // the window's VA-account flag
};
QString ServiceRateClass(const ServiceRateFacts& facts);
ServiceRateFacts ReadServiceRateFacts(const ExamPatient& patient, bool otherRevenue);

// Unit price of a service record for the rate class: the class's rate ("H" by the room class when
// that setting is on; "V" RateH with the VA mark-up; any other class from the price list by
// class), then times 1.1 for an international patient when that rate is on.
double ServiceUnitPrice(const components::PricedRecord& record,
                        const QString& rateClass,
                        const ExamPatient& patient,
                        const QString& department,
                        const QString& itemCode);

// The rate class of a doctor's fee: the OPD rate type of an ER visit, the room's class otherwise.
QString DoctorFeeClass(const ExamPatient& patient);

// An "ER" item that is a heart-station procedure.
bool IsProcedure(const QString& itemCode);

// --- Stock items ---------------------------------------------------------------------------------

struct StockPriceFacts
{
    bool outPatient = false;            // the visit number ends in "B"
    bool sellingPriceInForAll = false;  // every visit priced with the in-patient selling price
    QString opdRateType;                // of an ER visit
    bool supplyRateBase = false;        // ER visits take the out-patient price whatever their class
    std::optional<double> companyPrice; // a company account's price of the item, when one is on file
    bool va = false;                    // the window's VA-account flag
    QString patientKind;                // the visit's kind ("I"/"O"), for the VA price
    double vaMarkUp = 0;                // the VA mark-up of the item (a fraction)
    double sellingPriceIn = 0;
    double sellingPriceOut = 0;
    bool outPriceAlways = false;      // the out-patient price whatever the visit (a site's pharmacy rule)
};
double StockUnitPrice(const StockPriceFacts& facts);

// The unit price of an assessment service line by the visit's rate-class letter: the letter's rate
// ("I" only for a heart-station exam), the price list by class (`byClass`) for any other letter,
// and RateI whatever the letter under the international rate.
double AssessmentServicePrice(const components::PricedRecord& record,
                              const QString& rateClass,
                              bool heartStation,
                              bool internationalRate,
                              const std::function<double()>& byClass);

// How a clinical assessment's service or exam line is priced.
struct ClinicalPriceFacts
{
    QString rateClass;              // the setting's class, else "A" for an ER visit, the room's class otherwise
    bool internationalRate = false; // RateI for every line
    bool siteRateB = false;         // an admission's LB, XR or US exam at the site that prices them RateB
    double portableFee = 0;         // added for a portable machine (0: none)
};
// The unit price: the class's rate (A to H), else `byClass` (the price list by the visit's class),
// then RateI, the site's RateB and the portable fee, each later rule over the earlier.
double ClinicalUnitPrice(const components::PricedRecord& record,
                         const ClinicalPriceFacts& facts,
                         const std::function<double()>& byClass);

// A company account prices stock items with company prices.
bool GetCompanyPrice(const QString& idNum);
// The company price of the item at the location; none without a row.
std::optional<double> CompanyPrice(const QString& itemCode, const QString& locationId);
StockPriceFacts
ReadStockPriceFacts(const components::DrugItem& item, const ExamPatient& patient, const QString& locationId);

// --- Amount of a line ----------------------------------------------------------------------------

// The quantity commit of a line that is no oxygen line: list cost adds the site mark-up to a stock
// line, the flat 50 to another line under the hospital's mark-up.
struct QuantityFacts
{
    double quantity = 0;
    double unitPrice = 0;
    bool listCost = false;
    bool stockLine = false;
    QString siteMarkUpPercent; // "" counts as 0
    bool flatMarkUp = false;   // HospitalMarkUp
};
double QuantityAmount(const QuantityFacts& facts);

// The answer to "Is it Stat/Holiday?": Yes adds the rate's percentage of one unit; No prices the
// typed quantity (with the flat 50 under the hospital's mark-up) or the line's quantity.
double
StatAmount(bool stat, double typedQuantity, double quantity, double unitPrice, double statRatePercent, bool flatMarkUp);

// The amount of an assessment line after "Is it Stat/Holiday?": Yes adds the rate's percentage on
// every unit (on the oxygen amount of a line read by tank pressure), No leaves the amount.
double SurchargedAmount(bool stat, double amount, double statRatePercent);

// An oxygen line read by tank pressure: its quantity and amount from the quantity consumed.
struct OxygenLine
{
    QString quantity; // " 250", or "1" when nothing was consumed
    double amount = 0;
    bool plain = false; // nothing consumed: the line is a plain oxygen line again
};
OxygenLine OxygenByReading(int consumed, double unitPrice, int computationType);

// A mark-up chosen for an "ER" line (operation 1 multiply by 1 + value, 2 add the value).
struct ChosenMarkUp
{
    bool applied = false;
    double unitPrice = 0;
    QString text; // "10%" or "25"
};
ChosenMarkUp ApplyChosenMarkUp(double unitPrice, double value, int operation);

} // namespace charges
