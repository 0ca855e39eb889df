/*
 * Holds the program's single list state, which callers read and change through a reference, while
 * result flags are edited on the current patient kept by foundation::Patient().
 */
#include "registration/PatientListState.h"

#include "foundation/CurrentPatient.h"

namespace registration {

namespace {
PatientListState g_state;
} // namespace

PatientListState& ListState()
{
    return g_state;
}

void ResetListState()
{
    // Drops the window pointers without closing the windows.
    g_state = PatientListState();
    // The patient lives outside g_state and needs its own clearing.
    foundation::Patient().Clear();
}

void MarkChartResultsStale()
{
    foundation::Patient().Edit([](foundation::PatientDetails& p) {
        p.XrayResultsStale = true;
        p.UltrasoundResultsStale = true;
        p.CTResultsStale = true;
        p.LabResultsStale = true;
        p.HeartResultsStale = true;
        p.PTResultsStale = true;
        p.NuclearResultsStale = true;
        p.PulmoResultsStale = true;
        p.NeuroResultsStale = true;
        p.VitalSignsStale = true;
    });
}

} // namespace registration
