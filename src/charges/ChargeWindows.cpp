#include "charges/ChargeWindows.h"

#include "charges/ChargePostingWindows.h"
#include "charges/frmAssessmentClinical.h"
#include "charges/frmAssessmentEntry.h"
#include "charges/ReceivableWindows.h"
#include "charges/frmCashAssessment.h"
#include "charges/frmCharge.h"
#include "ui/WindowRegistry.h"

namespace charges {

void RegisterWindows()
{
    RegisterPostingWindows();
    RegisterReceivableWindows();
    // Opened modeless by the chart's "Post Charges" through the hand-over contract.
    ui::RegisterWindow(QStringLiteral("frmCharge"), [](QWidget* parent) { return new frmCharge(parent); });
    // Opened modeless by the chart's "CASH Assessment Entry" through the hand-over contract.
    ui::RegisterWindow(QStringLiteral("frmCashAssessment"),
                       [](QWidget* parent) { return new frmCashAssessment(parent); });
    // Opened modal by the chart's "Assessment for Clinical Dept" through the hand-over contract.
    ui::RegisterWindow(QStringLiteral("frmAssessmentClinical"),
                       [](QWidget* parent) { return new frmAssessmentClinical(parent); });
    // Opened modeless by the main menu's "&Assessment Entry" (walk-in slips).
    ui::RegisterWindow(QStringLiteral("frmAssessmentEntry"),
                       [](QWidget* parent) { return new frmAssessmentEntry(parent); });
}

} // namespace charges
