/*
 * Holds the single program-wide current-patient record, which callers read and change through one
 * shared reference. Resetting assigns a fresh record in place, so references taken earlier stay
 * valid and see the defaults, with both window pointers null.
 */
#include "registration/CurrentPatient.h"

namespace registration {

namespace {
CurrentPatientGlobals g_current;
} // namespace

CurrentPatientGlobals& CurrentPatient()
{
    return g_current;
}

void ResetCurrentPatient()
{
    g_current = CurrentPatientGlobals();
}

void MarkChartResultsStale()
{
    auto& p = g_current;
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
}

} // namespace registration
