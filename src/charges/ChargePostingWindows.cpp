/*
 * Registers factories for two windows by name, so nothing is built until a factory runs.
 */
#include "charges/ChargePostingWindows.h"

#include "charges/frmChargeSlipVerification.h"
#include "charges/frmMarkupSettings.h"
#include "components/CodeSearch.h"
#include "ui/WindowRegistry.h"

namespace charges {

void RegisterPostingWindows()
{
    ui::RegisterWindow(QStringLiteral("frmMarkupSettings"), [](QWidget* parent) { return new frmMarkupSettings(parent); });
    ui::RegisterWindow(QStringLiteral("frmChargeSlipVerification"), [](QWidget* parent) {
        // The code search and station are read when the window is built, and the pointer is null
        // without a code search.
        return new frmChargeSlipVerification(components::HasCodeSearch() ? &components::CodeSearch() : nullptr,
                                             LoggedInUserStation(), parent);
    });
}

} // namespace charges
