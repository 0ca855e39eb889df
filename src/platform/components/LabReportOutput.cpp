/*
 * Keeps one program-wide LabReportOutput, built on first use; setting it changes what earlier
 * references show.
 */
#include "components/SiblingComponents.h"

namespace components {

namespace {

LabReportOutput& Output()
{
    static LabReportOutput output;
    return output;
}

} // namespace

void SetLabReportOutput(LabReportOutput output)
{
    Output() = std::move(output);
}

const LabReportOutput& GetLabReportOutput()
{
    return Output();
}

} // namespace components
