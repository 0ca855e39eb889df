#pragma once

#include "foundation/ChargeSlipHelpers.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace db {
class Connection;
}
namespace components {
class clsDrug;
}

// Posting the lines of the charge grid: every check that can refuse the posting first, then one
// transaction that draws the slip number and writes every record of every line, or nothing.
namespace charges {

// One line of the charge grid as the posting reads it: every cell as shown.
struct ChargeLine
{
    int row = 0; // the grid row, for the refusals
    QString dept;
    QString itemCode;
    QString description;
    QString quantity;
    QString unitPrice;
    QString amount;
    QString location; // not empty: a stock line of drugs or supplies
    QString arCode;
    QString psiFlag;
    QString psiInitial;
    QString psiLast;
    QString tankNumber;
    QString packageId;
    QString markUp;
    QString dosageId;

    bool IsStock() const;
    bool IsEmpty() const; // nothing typed in any cell
};

// What the checks need beyond the lines.
struct ChargeCheckContext
{
    bool allowZeroAmountOR = false; // AllowZeroAmountORProcedure: a line priced 0 counts as complete
    bool showDosage = false;        // ShowDosagePostMedicines: medicine lines need their dosage
    std::function<bool(const QString& dept)> isPharmacyRevenue;
    // Duplicates are lines whose department, item and description joined into one text match
    // (the receivable window's key); otherwise the three are compared apart.
    bool joinedDuplicateKeys = false;
};

// A refusal of the checks: the message as shown, and the grid row it is about (0: the grid).
struct ChargeRefusal
{
    QString text;
    int style = 0; // message box style (icon)
    int row = 0;
    bool hideEntry = false; // the quantity refusal hides and empties the floating entry box
};

// Department, item and quantity present, unit price and amount above 0 (at least 0 where the
// hospital allows operating-room procedures at 0), as the charge grid completes a row.
bool IsCompleteLine(const ChargeLine& line, const ChargeCheckContext& ctx);

// The checks of a Save, in the order the user meets them; none when the lines may be posted.
std::optional<ChargeRefusal> CheckChargeLines(const std::vector<ChargeLine>& lines, const ChargeCheckContext& ctx);

// Two lines of the same department, item and description (each trimmed, compared whole).
bool HasDuplicateLines(const std::vector<ChargeLine>& lines);
// The same, the three trimmed texts joined into one key ("LB" "1" "2X" is "LB" "12" "X").
bool HasDuplicateJoinedLines(const std::vector<ChargeLine>& lines);

// An item left out of a package charged on the grid (the package-items grid's row).
struct UnusedPackageItem
{
    QString mark;
    QString itemCode;
    QString description;
    QString quantity;
    QString amount;
    QString location;
};

// Everything one posting writes besides the lines, fixed before the transaction starts.
struct PostingContext
{
    QString hospNum; // header texts as shown
    QString idNum;
    QString room;
    QString stationId;   // the posting station (lblDeptCode)
    QString patientKind; // "I" or "O"
    QString userId;      // the user who signed in for this posting
    QString workstation; // with the slip, the key of the print staging
    QString requestingDoctorCode;
    QString requestingDoctorName;
    foundation::ChargeSlipForm slipForm;
    QString slipMask; // the plain slip number's picture (CSlipFormat); empty: the counter as it is
    bool onlyShowPackageCSlip = false; // package stock lines are not staged; the slip is prepared whole
    bool heartStationRecords = false;  // HospitalMarkUp: heart-station procedures are recorded
    bool writeApprovalNumber = false;  // the approval number asked at this Save
    QString approvalNumber;
    std::function<bool(const QString& itemCode)> isProcedure; // a heart-station procedure
    std::vector<UnusedPackageItem> unusedPackageItems; // recorded when a package line is posted
    // A late charge to a billed account: each posted line resets the visit's LateCharges mark.
    bool resetLateCharges = false;
    // The heart-station record's requesting doctor when it differs from the charge line's.
    std::optional<QString> cardioRequestingDoctorCode;
};

struct PostingResult
{
    QString slip;      // empty when no line was posted
    QDateTime postedAt; // the server's clock, the one date of every record
    int lines = 0;
};

// The transaction: the slip number, every record of every complete line, the approval number.
// Raises after rolling back; nothing is then written and no number is used. The save probe is
// reached at "number", after each "charge line" and "stock card" entry, after each "late charges"
// reset, and at "commit".
PostingResult PostChargeLines(db::Connection& conn,
                              components::clsDrug& drug,
                              const std::vector<ChargeLine>& lines,
                              const PostingContext& ctx,
                              const ChargeCheckContext& check);

// A posted line of the list of charges, as a revoke reads it.
struct PostedCharge
{
    QString dept;
    QString itemCode;
    QString description;
    QString quantity; // as listed
    QString amount;   // as listed
    QString slip;
    QString location; // not empty: a stock line
    QString packageId;
    QString dosage;
    QString postedAt; // the date and time posted, as listed
};

struct RevokeContext
{
    QString hospNum;
    QString idNum;
    QString room;        // the admission's room for an in-patient, else "ER/OPD"
    QString stockRoom;   // the header's room, on the stock card
    QString patientKind;
    QString userId;      // the user who signed in for the revoke
    QString supervisorId;
    QString reason;
    bool allowZeroDoctorFee = false; // HospitalAllowZeroDoctorFee
    // The revoking charge line is dated with the time the line was posted ("MM/DD/YYYY hh:mm:ss
    // AM/PM"), as the receivable revokes; otherwise with the server's time of the revoke.
    bool datedAsPosted = false;
};

// A revoke refused for what the database says of a line (nothing of it stands, or its standing
// amount could not be read); nothing of the batch was written.
class RevokeRefused : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
    QString Text() const { return QString::fromUtf8(what()); }
};

// The amount of a posted charge still standing; none when no row comes back or its amount is
// Null. A call that fails raises, and so does an amount that is not a number.
std::optional<double> StandingAmount(db::Connection& conn, const QString& idNum, const PostedCharge& line);

// One transaction for the batch: each line's standing amount is read again inside it, so that two
// workstations never reverse one line twice; then each line's reversal (a negative stock-card
// movement and a billing adjustment for a stock line, a revoking charge line otherwise).
void RevokeCharges(db::Connection& conn,
                   components::clsDrug& drug,
                   const std::vector<PostedCharge>& lines,
                   const RevokeContext& ctx);

// The slip's lines staged again at the workstation (the reprint, and the package slip).
void PrepareSlipReprint(db::Connection& conn, const QString& slip, const QString& workstation);

} // namespace charges
