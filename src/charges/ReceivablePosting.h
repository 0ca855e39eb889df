#pragma once

#include "charges/ChargePosting.h"

#include <optional>
#include <vector>

// Late charges to a billed account: the charge posting with the receivable window's choices
// (slips "C" + the counter through CSlipFormat + "T", no requesting doctor on the lines, the
// account's late-charge mark reset with every line).
namespace charges {

// The account as the window's header shows it, and who posts.
struct ReceivableVisit
{
    QString hospNum;
    QString idNum;
    QString room;
    QString userId;
    QString workstation;
};

ChargeCheckContext ReceivableCheckContext();
PostingContext ReceivablePostingContext(const ReceivableVisit& visit);

// The checks of a Save: the empty first line of an otherwise empty grid, then those of the charge
// posting with duplicates keyed on the joined texts; none when the lines may be posted.
std::optional<ChargeRefusal> CheckReceivableLines(const std::vector<ChargeLine>& lines, const ChargeCheckContext& ctx);

// The revoke of a posted line: its kind from the visit number, its room the account's own ("OPD/ER"
// for an ER or out-patient visit).
RevokeContext ReceivableRevokeContext(const ReceivableVisit& visit,
                                      const QString& supervisorId,
                                      const QString& reason);

} // namespace charges
