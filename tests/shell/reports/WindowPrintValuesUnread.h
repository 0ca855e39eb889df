#pragma once

// The values of the layouts that the print tables leave unread, each with the reason. Beside these,
// every layout's hospital texts, printing moment and page numbers, the lines it counts and the period
// its caller chose are left unread by one rule (UnreadReason).
#include "shell/reports/WindowPrintValues.h"

namespace window_prints {

inline const std::vector<Unread>& UnreadValues()
{
    static const std::vector<Unread> unread{
        // The slips.
        {"*",
         "ASSESSMENT SLIP No. {SlipNumber}",
         "the slip's number, by which the table finds the stored lines it reads every other value against"},
        {"*", "{CopyMark}", "whether the slip is printed on its save or again, which the printing decides"},
        {"*", "{CopyText}", "whether the slip is printed on its save or again, which the printing decides"},
        {"Charge_Slip_New.RPT",
         "Printed by:",
         "the user who signed in to print or reprint the slip: no row keeps a reprint's signer"},
        {"Charge_Slip_BlankForm.RPT",
         "Printed by:",
         "the user who signed in to print or reprint the slip: no row keeps a reprint's signer"},
        {"Assessment_Slip_BlankForm.rpt",
         "Printed by:",
         "the user who signed in to print or reprint the slip: no row keeps a reprint's signer"},
        {"Assessment_Slip.RPT", "Date:", "the moment the walk-in's slip is printed, on its save or again"},
        {"Assessment_Slip.RPT", "Department:", "the ER's own department, which every walk-in slip names"},
        {"*", "{CopyLabel}", "whether the form is printed on its save or again, which the printing decides"},
        {"CMSlip.rpt", "{Company}", "the hospital's own name, the same on every page"},
        {"CMSlip.rpt", "{Address}", "the hospital's own address, the same on every page"},
        {"CMSlip.rpt",
         "{ReturnedBy}",
         "the copy's mark before the encoder, whose name and code \"Encoded by:\" reads; on a reprint also who "
         "dispensed the items, which no row of the memo keeps"},
        {"CashCM_Slip.rpt",
         "CASH CREDIT MEMO ADVICE No. {AdviceNumber}",
         "the advice's number, by which the table finds the stored lines it reads every other value against"},
    };
    return unread;
}

} // namespace window_prints
