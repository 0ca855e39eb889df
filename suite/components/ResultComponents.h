#pragma once

#include "components/SiblingRegistry.h"

#include <memory>

namespace suite {

// Our Stobwell.clsResults: the resulted exams of a visit by department, through the connection
// each call passes.
std::unique_ptr<components::SiblingComponent> CreateNurseResultsComponent();

// Our Merrowdyn.Labresultviewer: one exam or a whole charge slip of laboratory results, shown
// or printed through the report "LabResultViewer.rpt".
std::unique_ptr<components::SiblingComponent> CreateLabResultViewer();

} // namespace suite
