#pragma once

#include "charges/ChargePosting.h"

#include <QDateTime>
#include <QVariantList>

#include <optional>
#include <vector>

class QWidget;

namespace ui {
class FlexGrid;
}

namespace charges {

class ChargeFrame;
class frmCharge;

// The lines of the charge grid, rows 1 to the last, cells as shown.
std::vector<ChargeLine> ReadChargeLines(const ui::FlexGrid& grid);
// The package-items grid's rows that hold an item.
std::vector<UnusedPackageItem> ReadUnusedPackageItems(const ui::FlexGrid& grid);
// A row of the list of charges entered.
PostedCharge ReadPostedCharge(const ui::FlexGrid& list, int row);

// What a charge slip prints besides its lines.
struct SlipHeader
{
    QString slip;
    QString patient, hospNum, age, sex, room, idNum, doctor;
    QString membership, accountCompany, admissionType;
    QString userId, userName;
    QDateTime printedAt;
    QString patientClass, oldHospNum; // the plain-paper slip only
    QString workstation;
};
// The report's values by position: 16 on the pre-printed form, 19 on plain paper, then the
// workstation whose staging the report reads.
QVariantList ChargeSlipValues(const SlipHeader& h, bool plainPaper, bool reprint);

// The slip in the report viewer, on plain paper (with the patient's class and old hospital number)
// or on the pre-printed form; the keys go back to `keysBack` when it closes.
void ShowChargeSlip(SlipHeader h, bool plain, bool reprint, QWidget* keysBack);

// A refusal of the lines to post, told (the grid's editor put away where it says so, the keys in
// the grid); false when there is none.
bool TellRefusal(const std::optional<ChargeRefusal>& refused, ChargeFrame& frame);
// The lines posted in one transaction; an error is shown, nothing is written, and nothing answers.
std::optional<PostingResult>
PostOrShowError(const std::vector<ChargeLine>& lines, const PostingContext& ctx, const ChargeCheckContext& check);

// Save, View ER Package, Refresh, Delete, Ignore All, Reprint and Revoke of the charge window.
void AttachPostingCommands(frmCharge& w);

} // namespace charges
