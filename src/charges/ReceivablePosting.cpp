/*
 * Fills the contexts that the shared charge checks, posting and revoke read, so that they run with
 * the receivable window's choices; nothing here touches the database directly. The posting and
 * revoke contexts both take the account and user from a ReceivableVisit, and the check context
 * takes its choices from the parameters. CheckReceivableLines puts one test of its own ahead of
 * the shared CheckChargeLines.
 */
#include "charges/ReceivablePosting.h"

#include "charges/ChargePricing.h"
#include "foundation/CurrentPatient.h"
#include "foundation/Globals.h"
#include "foundation/PricingLookups.h"
#include "foundation/clsParameters.h"
#include "text/Convert.h"
#include "ui/MsgBox.h"

namespace charges {

ChargeCheckContext ReceivableCheckContext()
{
    ChargeCheckContext c;
    c.showDosage = foundation::Parameters().ShowDosagePostMedicines();
    c.isPharmacyRevenue = [](const QString& dept) { return foundation::IsPharmacyRevenue(dept); };
    c.joinedDuplicateKeys = true;
    return c;
}

PostingContext ReceivablePostingContext(const ReceivableVisit& visit)
{
    PostingContext c;
    c.hospNum = visit.hospNum;
    c.idNum = visit.idNum;
    c.room = visit.room;
    c.stationId = QStringLiteral("ER");
    c.patientKind = foundation::VisitKind(visit.idNum);
    c.userId = visit.userId;
    c.workstation = visit.workstation;
    // The lines carry no requesting doctor; nor does the heart-station record: the window asks
    // for none and takes none another window was asked for.
    c.requestingDoctorCode = QStringLiteral(" ");
    c.requestingDoctorName = QString();
    c.cardioRequestingDoctorCode = QString();
    c.slipMask = foundation::Parameters().NewCSlipFormat();
    c.heartStationRecords = foundation::G().HospitalMarkUp;
    c.isProcedure = [](const QString& item) { return IsProcedure(item); };
    c.resetLateCharges = true;
    return c;
}

std::optional<ChargeRefusal> CheckReceivableLines(const std::vector<ChargeLine>& lines, const ChargeCheckContext& ctx)
{
    // Refuses a lone line with a blank department here, with the window's own wording. An empty
    // list, or two lines of which the first is blank, goes on to CheckChargeLines.
    if (lines.size() == 1 && text::TrimBlanks(lines.front().dept).isEmpty())
        return ChargeRefusal{QStringLiteral("Can't save a blank data! Please enter charges first."), ui::vbExclamation};
    return CheckChargeLines(lines, ctx);
}

RevokeContext ReceivableRevokeContext(const ReceivableVisit& visit, const QString& supervisorId, const QString& reason)
{
    RevokeContext c;
    c.hospNum = visit.hospNum;
    c.idNum = visit.idNum;
    c.patientKind = foundation::VisitKind(visit.idNum);
    // The kind must be set before this line reads it. A visit of kind "I" in room "301" revokes
    // with room "301", any other kind with "OPD/ER"; stockRoom keeps the visit's own room in both
    // cases.
    c.room = c.patientKind == u"I" ? visit.room : QStringLiteral("OPD/ER");
    c.stockRoom = visit.room;
    c.userId = visit.userId;
    c.supervisorId = supervisorId;
    c.reason = reason;
    c.datedAsPosted = true;
    return c;
}

} // namespace charges
