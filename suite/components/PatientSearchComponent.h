#pragma once

#include "components/PatientSearch.h"

#include <memory>

namespace suite {

// Our Fellquay.clsPatientSearch: reads patients, admissions and ER visits through the shared
// connection handed to InitConnection, and lets the clerk choose a patient in frmPatientSearch.
std::unique_ptr<components::SiblingComponent> CreatePatientSearchComponent();

} // namespace suite
