#pragma once

// The values of the layouts that the print tables leave unread, each with the reason. Beside these,
// every layout's hospital texts, printing moment and page numbers, the lines it counts and the period
// its caller chose are left unread by one rule (UnreadReason).
#include "shell/reports/WindowPrintValues.h"

namespace window_prints {

inline const std::vector<Unread>& UnreadValues()
{
    static const std::vector<Unread> unread{
    };
    return unread;
}

} // namespace window_prints
