/*
 * Holds the program-wide state of the main window: a set of plain values, the sibling components
 * it owns and the release callbacks of the result classes. Callers reach the first two by
 * reference, and typed accessors turn a generic sibling into its concrete class or throw when it
 * is missing. At shut-down the components are let go one by one in a fixed order.
 */
#include "shell/ShellGlobals.h"

#include "components/CodeSearch.h"
#include "components/PatientSearch.h"
#include "components/SiblingComponents.h"
#include "components/clsCurrentuser.h"
#include "db/DbError.h"
#include "foundation/Globals.h"

#include <stdexcept>
#include <vector>

namespace shell {

namespace {
ShellGlobals g_shell;
SiblingReferences g_siblings;
std::vector<std::function<void()>> g_resultClassReleases;
} // namespace

ShellGlobals& SG()
{
    return g_shell;
}

void ResetShellGlobals()
{
    // Assigns fresh defaults in place, so references taken earlier from SG() stay valid and see
    // the reset values.
    g_shell = ShellGlobals();
}

void ClearRegistrationHandOver()
{
    g_shell.RegisterFromOPDCommunication = false;
    g_shell.MessageChoice.clear();
    foundation::G().SearchDialogHospNum.clear();
}

SiblingReferences& Siblings()
{
    return g_siblings;
}

namespace {

template <typename Component>
Component& Made(const SiblingReferences::Ref& ref)
{
    // A cast of a null pointer gives null, so an empty reference and one holding another class end
    // in the same error.
    auto* component = dynamic_cast<Component*>(ref.get());
    if (!component)
        throw db::DbError(QStringLiteral("Object variable or With block variable not set"));
    return *component;
}

} // namespace

components::clsDrug& DrugLookup()
{
    return Made<components::clsDrug>(g_siblings.DrugLookup);
}

components::clsListDrugs& DrugList()
{
    return Made<components::clsListDrugs>(g_siblings.DrugList);
}

components::clsListDrugs& DrugListPlain()
{
    // Not the same object as DrugList(), which SiblingCreationOrder may create by the generic
    // list's name instead.
    return Made<components::clsListDrugs>(g_siblings.DrugListPlain);
}

components::clsCurrentuser& CurrentUser()
{
    if (!g_siblings.CurrentUser)
        throw std::runtime_error("Object variable or With block variable not set");
    return *g_siblings.CurrentUser;
}

void RegisterResultClassRelease(std::function<void()> release)
{
    g_resultClassReleases.push_back(std::move(release));
}

void ReleaseResultClasses()
{
    for (const auto& release : g_resultClassReleases) {
        // Guarded one by one, so a callback that throws does not keep the later ones from running.
        try {
            release();
        } catch (...) {
            // shut-down goes on
        }
    }
}

void ReleaseSiblings()
{
    // Cleared while the siblings still exist, so neither search can be left pointing at a released
    // one.
    components::SetPatientSearch(nullptr);
    components::SetCodeSearch(nullptr);
    g_siblings.CF4Entry = nullptr;
    // Later components first, the current user (and with it the connection) last.
    g_siblings.PathologyRequest.reset();
    g_siblings.RVSLookup.reset();
    g_siblings.PatientRecord.reset();
    g_siblings.IssuedMedicines.reset();
    g_siblings.ChargeSlipList.reset();
    g_siblings.NurseConfinement.reset();
    g_siblings.NurseConfinementResults.reset();
    g_siblings.NurseResults.reset();
    g_siblings.NurseRequests.reset();
    g_siblings.ICDSearch.reset();
    g_siblings.CodeSearch.reset();
    g_siblings.KeyPressFilter.reset();
    g_siblings.LabResultViewer.reset();
    g_siblings.DrugListPlain.reset();
    g_siblings.DrugLookup.reset();
    g_siblings.PatientInformant.reset();
    g_siblings.PatientSearch.reset();
    g_siblings.DrugList.reset();
    // Withdrawn before the current user goes, because the connection ends with it.
    foundation::SetSharedConnection(nullptr);
    g_siblings.CurrentUser.reset();
}

} // namespace shell
