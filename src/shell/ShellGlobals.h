#pragma once

#include "components/SiblingRegistry.h"

namespace components {
class clsDrug;
class clsListDrugs;
}

#include <QString>

#include <functional>
#include <memory>

namespace components {
class CF4Form;
class clsCurrentuser;
} // namespace components

// Program-wide values of the main window and the sibling components it owns.
namespace shell {

struct ShellGlobals
{
    // On once start-up got past the assistant character and the background picture.
    bool StartupComplete = false;

    // Read by the discharge-instruction sheet: true when the chart opened it.
    bool DischargeSheetFromChart = false;

    // Read by the registration window: a visit of the list is being edited.
    bool RegisterEditVisit = false;
    bool RegisterEditMode = false;
    bool RegisterFromOPDCommunication = false;
    // The already-registered dialog's answer: "E" edit, "R" revoke, "C" leave.
    QString MessageChoice;

    // The department of the radiology inquiry ("XR", "US" or "CT"), set by its opener.
    QString RadiologyInquiryDept;
};

ShellGlobals& SG();
void ResetShellGlobals();

// A registration that is not an OPD transfer starts: nothing handed over for an earlier one
// (transfer mode, a master-search number, a dialog's answer) may carry into it.
void ClearRegistrationHandOver();

// The sibling components that start-up creates, each in its own program-wide reference. The
// main window owns them from start-up until shut-down releases them.
struct SiblingReferences
{
    using Ref = std::unique_ptr<components::SiblingComponent>;

    std::unique_ptr<components::clsCurrentuser> CurrentUser;
    Ref DrugList;
    Ref PatientSearch;
    Ref PatientInformant;
    Ref DrugLookup;
    Ref DrugListPlain;
    Ref LabResultViewer;
    Ref KeyPressFilter;
    Ref CodeSearch;
    Ref ICDSearch;
    Ref NurseRequests;
    Ref NurseResults;
    Ref NurseConfinementResults;
    Ref NurseConfinement;
    Ref ChargeSlipList;
    Ref IssuedMedicines;
    Ref PatientRecord;
    Ref RVSLookup;
    Ref PathologyRequest;
    // Taken from the current user's classes, not created by name (not owned).
    components::CF4Form* CF4Entry = nullptr;
};

SiblingReferences& Siblings();

// The drug look-up and the two drug pick lists start-up made; each raises db::DbError when there
// is none.
components::clsDrug& DrugLookup();
components::clsListDrugs& DrugList();
components::clsListDrugs& DrugListPlain();

// The current-user component; raises std::runtime_error before start-up created it.
components::clsCurrentuser& CurrentUser();

// The program-wide instances of the result classes (laboratory tabular format, heart-station
// viewer) that shut-down releases; their folder registers how.
void RegisterResultClassRelease(std::function<void()> release);
void ReleaseResultClasses();

// Lets every reference go (the program-wide patient and code search too).
void ReleaseSiblings();

} // namespace shell
