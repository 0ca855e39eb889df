/*
 * Builds the option sets that a charge entry is started with, one function for each way of
 * charging. Each starts from a default ChargeEntryPolicy and assigns only what differs, so a
 * default changed in ChargeEntry.h reaches every policy here that leaves that field alone. The
 * receivable and the walk-in start from one shared base and then add their own fields. The caller
 * gets its own copy of the settings; the one piece that runs later is multiSelectRevoke.
 */
#include "charges/ChargeEntry.h"

#include "charges/ChargeGrid.h"
#include "foundation/CheckUserRight.h"
#include "foundation/clsParameters.h"

// The rules of the five windows that enter charges on the one charge entry.

namespace charges {

using foundation::Parameters;

ChargeEntryPolicy ChargePostingPolicy()
{
    ChargeEntryPolicy p;
    p.pickedStatusTested = false;
    // The parameters are read at each call, not when the policy is built. With
    // MultiCancelChargeAssess off the answer is no; with it on and MultiCancelChargeSuperVisor off
    // it is yes; with both on, user right 29 decides, and it is looked up only in that case.
    p.multiSelectRevoke = [] {
        return Parameters().MultiCancelChargeAssess() &&
               (!Parameters().MultiCancelChargeSuperVisor() || foundation::CheckUserRight(QStringLiteral("29")));
    };
    return p;
}

ChargeEntryPolicy AssessmentSlipPolicy()
{
    ChargeEntryPolicy p;
    p.doctorFeeDepts = {QStringLiteral("MD")};
    p.inputMarkUp = false;
    // Prompts go by position: department, service, quantity, one that is blank in each policy
    // here, then amount. The amount has a text only in the policies built on TypedAmountPolicy,
    // which sets amountTyped.
    p.prompts = {QStringLiteral("Type the Department Code.(See Department Codes for the list)"),
                 QStringLiteral("Type the Service Code or First letters of Service Name then Press the <Enter> Key."),
                 QStringLiteral("Type quantity to charge."),
                 QString(),
                 QString()};
    p.texts.sameStockItem = QStringLiteral("Can't charge the same Medicine/Supply.");
    p.texts.sameService = QStringLiteral("Can't charge the same service.");
    p.pricing = ChargePricingRule::CashAssessment;
    p.assessmentGrid = true;
    p.feeLineByPriceCell = true;
    p.slipLineLimit = true;
    p.zeroAmountORProcedure = false;
    p.postedTodayCheck = false;
    p.emptyPickRefused = true;
    p.pnfCheck = false;
    p.dosageLines = false;
    p.siteRoomClassSwitch = false;
    p.quantityMarkUpByListCost = false;
    p.statOnOneUnit = false;
    p.ignoreAllAsksAlways = false;
    return p;
}

namespace {

// What the receivable and the walk-in share: doctors' fees of "MD" only, the amount typed, Home
// and End, the shorter refusals, the selling price, nothing added to the amounts, no package or
// OR-procedure rules.
ChargeEntryPolicy TypedAmountPolicy()
{
    ChargeEntryPolicy p;
    p.doctorFeeDepts = {QStringLiteral("MD")};
    p.heartStationLines = false;
    p.siteMarkUp = false;
    p.inputMarkUp = false;
    p.amountTyped = true;
    p.activeKeys = ui::EntryGrid::AllKeys;
    p.texts.unknownDepartment = QStringLiteral("Department code does not exist.");
    p.texts.sameStockItem = QStringLiteral("Can't charge the same Medicine/Supply.");
    p.texts.priceBelowList = QStringLiteral("Unit Price should be greater or equal to ");
    p.texts.priceBelowListTitled = true;
    p.emptyPickRefused = true;
    p.postedTodayCheck = false;
    p.companyStockPrice = false;
    p.hospitalSurcharges = false;
    p.packageEditRules = false;
    p.zeroAmountORProcedure = false;
    return p;
}

} // namespace

ChargeEntryPolicy ReceivablePolicy()
{
    // The base must come first: a field assigned below replaces the base's value, and one changed
    // in the base also changes the walk-in.
    ChargeEntryPolicy p = TypedAmountPolicy();
    p.prompts = {QStringLiteral("Type the Charging Code.(See Department Codes for the list)"),
                 QStringLiteral("Type the Service Code or First letters of Service Name then Press the <Enter> Key"),
                 QStringLiteral("Type how many quantity to charge"),
                 QString(),
                 QStringLiteral("Type the total amount to charge")};
    // The amount is listed beside the quantity; WalkInPolicy lists the quantity alone.
    p.numericCols = {ChargeCol::Qty, ChargeCol::Amount};
    p.keepDosageWidth = true;
    p.visitChosenInWindow = true;
    p.texts.zeroAmount =
        QStringLiteral("Record(s) indicate that the amount of the item is zero! \r\nPlease contact EDP "
                       "for further assistance.");
    p.unknownDeptStays = true;
    p.arCodeKind = QStringLiteral("3");
    p.stockZeroAmountCheck = true;
    p.percentMarkUpBlank = true;
    return p;
}

ChargeEntryPolicy WalkInPolicy()
{
    ChargeEntryPolicy p = TypedAmountPolicy();
    p.prompts = {QStringLiteral("Type the Department Code.(See Department Codes for the list)"),
                 QStringLiteral("Type the Service Code or First letters of Service Name then Press the <Enter> Key."),
                 QStringLiteral("Type quantity to charge."),
                 QString(),
                 QStringLiteral("Type the total amount to charge.")};
    p.numericCols = {ChargeCol::Qty};
    // The base leaves this text at its default, which the receivable therefore keeps.
    p.texts.sameService = QStringLiteral("Can't charge the same service.");
    p.texts.amountBelowTitled = false;
    p.pricing = ChargePricingRule::WalkIn;
    p.pnfCheck = false;
    p.oxygenLines = false;
    p.dosageLines = false;
    p.completeByText = true;
    p.amountSetsUnitPrice = false;
    p.slipLineLimit = true;
    p.floorRefusalResetsAmount = true;
    p.quantityRefusalReopens = false;
    return p;
}

} // namespace charges
