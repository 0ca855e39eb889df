#pragma once

// The values of the layouts whose rows other work on the print tables is still writing: the
// nerve study's lines. Each is named here so that it is seen; the file goes once they are read.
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
    each("EMG-NCVReport.Rpt", {"Study", "Values"}, partly);
    return u;
    }();
    return unread;
}

} // namespace window_prints
