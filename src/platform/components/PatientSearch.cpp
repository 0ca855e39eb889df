/*
 * Holds the program-wide patient search pointer, null until set; HasPatientSearch lets a caller
 * test it where PatientSearch would throw.
 */
#include "components/PatientSearch.h"

#include <stdexcept>

namespace components {

namespace {
clsPatientSearch* g_patientSearch = nullptr;
}

void SetPatientSearch(clsPatientSearch* component)
{
    g_patientSearch = component;
}

bool HasPatientSearch()
{
    return g_patientSearch != nullptr;
}

clsPatientSearch& PatientSearch()
{
    if (!g_patientSearch)
        throw std::runtime_error("Object variable or With block variable not set");
    return *g_patientSearch;
}

} // namespace components
