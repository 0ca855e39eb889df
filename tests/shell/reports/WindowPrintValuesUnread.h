#pragma once

// The values of the layouts whose rows other work on the print tables is still writing: the
// pathology forms' and the tabular results' physician, the X-ray result's transcriber and
// verifier, the PhilHealth claim form's doctors and the nerve study's lines. Each is named here so
// that it is seen; the file goes once they are read.
#include "shell/reports/WindowPrintValues.h"

namespace window_prints {

inline const std::vector<Unread>& StillUnread()
{
    static const std::vector<Unread> unread = [] {
    std::vector<Unread> u;
    const auto each = [&u](const char* file, std::initializer_list<const char*> captions, const char* why) {
        for (const char* caption : captions)
            u.push_back({file, caption, why});
    };
    const char* const partly = "not read yet by the print tables: the row of this caption is still to be written";
    for (const char* file : {"CSFCompleteWithMD.rpt", "CSFTemplateWithMD.rpt"})
        each(file, {"Accreditation No.", "Signature over printed name", "{Doctor2PhilHealthNum}", "{Doctor2}"}, partly);
    each("EMG-NCVReport.Rpt", {"Study", "Values"}, partly);
    for (const char* file : {"LabRequestForm_Cytology.rpt", "LabRequestForm_Surgical.rpt"})
        each(file, {"Physician:"},
             "not read yet by the print tables: the form prints the visit's first doctor, where the chart names the "
             "second attending when the hospital does not make the first the attending");
    each("LabResultPrinting-Tabular.rpt", {"Physician:"}, partly);
    each("RadioResult.Rpt", {"Transcribed by:", "Verified by:"},
         "not read yet by the print tables: only the QARV view passes the result's transcriber and verifier (the "
         "other views pass five values and leave both blank), and no walk prints a result at QARV");
    return u;
    }();
    return unread;
}

} // namespace window_prints
