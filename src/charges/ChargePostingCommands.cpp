/*
 * Carries out the buttons and the posted list of the charge window: saving the grid, picking a
 * package, reprinting a slip and revoking posted charges. Grid rows are copied into plain structs
 * before the dialogs open, and those copies are what gets checked and written, whatever happens to
 * the grids meanwhile. A save runs from ReadChargeLines through CheckChargeLines and the sign-in
 * to PostOrShowError, then reloads the window and prints; a revoke runs from ReadPostedCharge
 * through the package rules and SignForRevoke to RevokeCharges. The sign-ins also leave the
 * validated user and the reason in the shared G(), where reprint and revoke pick them up.
 * AttachPostingCommands connects the signals and wraps each handler in foundation::Handled.
 */
#include "charges/ChargePostingCommands.h"

#include "chart/ChartHeader.h"
#include "chart/orders/OrderSave.h"
#include "chart/orders/RequestEntry.h"
#include "chart/orders/frmConfirmLOAandApprovalNo.h"
#include "chart/orders/frmRequestingDoctor.h"
#include "charges/frmCharge.h"
#include "charges/frmListPackage.h"
#include "components/PatientSearch.h"
#include "components/SiblingComponents.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "foundation/ChargeSlipHelpers.h"
#include "foundation/CheckUserRight.h"
#include "foundation/CurrentPatient.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/PatientChecks.h"
#include "foundation/PatientLookups.h"
#include "foundation/PricingLookups.h"
#include "foundation/ProfileGrids.h"
#include "foundation/clsParameters.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "shell/ShellGlobals.h"
#include "shell/reports/ReportLoader.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/KeyFilter.h"
#include "ui/ListOffer.h"
#include "ui/MsgBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace charges {

namespace {

using foundation::G;
using foundation::Parameters;

const QString kRevokeRefusedRight = QStringLiteral("Sorry, you don't have access right to revoke charges.");

int PostingMsg(const QString& text, int style, const QString& title = QStringLiteral("Notification"))
{
    return ui::MsgBox(text, style, title);
}

// Save asks for this once and hands the same copy to the check and to the posting, so both judge
// the lines by the same settings. joinedDuplicateKeys keeps its default, so department, item and
// description are compared apart.
ChargeCheckContext CheckContext()
{
    ChargeCheckContext c;
    c.allowZeroAmountOR = Parameters().AllowZeroAmountORProcedure();
    c.showDosage = Parameters().ShowDosagePostMedicines();
    c.isPharmacyRevenue = [](const QString& dept) { return foundation::IsPharmacyRevenue(dept); };
    return c;
}

// The slip in the report viewer: plain paper without asking, or the form the nurse chooses. The
// plain paper of a posting names the doctor its save was asked for.
// The keys go back to `keysBack` once the slip is read (none: to the grid, where the next line is
// typed).
void PrintSlip(frmCharge& w,
               SlipHeader h,
               bool reprint,
               const QString& requestingDoctorName = QString(),
               const QPointer<QWidget>& keysBack = {})
{
    // A reprint, or a posting printed without the plain-paper setting, keeps the doctor that the
    // window put in the header.
    if (G().NursingPlainSlipPrint && !reprint)
        h.doctor = requestingDoctorName;
    const bool plain = ChargeFrame::PlainPaperSlip(
        reprint, reprint ? QStringLiteral("Notification") : QStringLiteral("Confirmation"));
    // The QPointer is null when no widget was given and also when that widget has since been
    // destroyed; in both cases the keys go to the entry grid.
    ShowChargeSlip(std::move(h), plain, reprint, keysBack ? keysBack.data() : KeysBackToGrid(w.txtEntry, w.mshflexEntry));
}

// Everything that can end the save comes before PostOrShowError: closed account, refused lines,
// the confirmation, the sign-in and the approval. Up to there a return leaves the entered lines in
// the grid.
void Save(frmCharge& w)
{
    QPushButton* save = w.Command1[0];
    ui::FlexGrid& grid = *w.mshflexEntry;
    if (foundation::Check_AccountClosed(w.txtID->text(), true))
        return;
    // This copy is checked and later posted; the grid is not read again after the dialogs.
    const std::vector<ChargeLine> lines = w.Charges().Lines();
    const ChargeCheckContext check = CheckContext();
    if (TellRefusal(CheckChargeLines(lines, check), w))
        return;
    if (ui::Ask(ui::YesDoes::Stores,
                QStringLiteral("Please verify that the item(s) entered are true and correct. Especially the "
                               "Department Code and the Item Code of the Procedure/Item.") +
                    QStringLiteral("\n\r") + QStringLiteral("Do you want to proceed in saving these charges?"),
                ui::vbYesNo | ui::vbInformation,
                QStringLiteral("Important Message")) != ui::vbYes)
        return;
    QString userId;
    // Repeats until a user has signed in. A blank answer asks whether to go on: Yes opens the
    // sign-in again, and anything else ends the save with nothing written.
    for (;;) {
        userId = text::TrimBlanks(foundation::SignInForCommand(&w));
        if (!userId.isEmpty())
            break;
        if (ui::Ask(ui::YesDoes::SignsInAgain,
                    QStringLiteral("Selected charges will not be saved. ") + QStringLiteral("\r\n") +
                        QStringLiteral("Are you sure you want to save these charges?"),
                    ui::vbYesNo | ui::vbInformation,
                    QStringLiteral("Confirmation")) != ui::vbYes)
            return;
    }
    // Keeps a second click from starting another save while the dialogs and the posting below are
    // running.
    save->setEnabled(false);
    // The destructor enables the button again on each way out of Save from here on, including the
    // early returns and exceptions.
    struct Reenable
    {
        QPushButton* b;
        ~Reenable() { b->setEnabled(true); }
    } reenable{save};
    // Stays as constructed when no doctor is asked for; its code and name go into the posting in
    // either case.
    chart::RequestingDoctor doctor;
    if (G().HospitalClientCode != u"QARV" && foundation::NeedsRequestingDoctor(grid)) {
        doctor = chart::AskRequestingDoctor(&w, w.HandedOver().attendingDoctorCode);
    }
    PostingContext ctx;
    // Approval concerns out-patient visits only, and only where the setting is on. There are two
    // ways: checking that an approval is on record, or asking for the number and storing it with
    // the posting.
    if (foundation::IsOutPatientVisit(w.txtID->text()) && Parameters().ShowApprovalNo()) {
        if (Parameters().ERCheckLOAandApproval()) {
            if (!foundation::Check_LOAApproval(w.txtPno->text(), w.txtID->text())) {
                chart::frmConfirmLOAandApprovalNo confirm(w.txtPno->text(), w.txtID->text(), &w);
                ui::ShowModal(&confirm);
                // The outcome of the window is not used. The check is run again instead, and the
                // save goes on only if the approval is now found.
                if (!foundation::Check_LOAApproval(w.txtPno->text(), w.txtID->text()))
                    return;
            }
        } else {
            // The number is filled in through the reference. PostChargeLines stores it within its
            // own transaction, so it is not kept if the posting fails.
            if (!chart::Ask_ApprovalNumber(w.txtID->text(), ctx.approvalNumber))
                return;
            ctx.writeApprovalNumber = true;
        }
    }
    ctx.hospNum = w.txtPno->text();
    ctx.idNum = w.txtID->text();
    ctx.room = w.txtRoom->text();
    ctx.stationId = w.lblDeptCode->text();
    ctx.patientKind = foundation::VisitKind(w.txtID->text());
    ctx.userId = userId;
    // The print staging is kept by this name, and Reprint must use the same one.
    ctx.workstation = db::HostName();
    ctx.requestingDoctorCode = doctor.code;
    ctx.requestingDoctorName = doctor.name;
    ctx.slipForm = foundation::ChargeSlipForm::FromSettings();
    ctx.onlyShowPackageCSlip = Parameters().OnlyShowPackageCSlip();
    ctx.heartStationRecords = G().HospitalMarkUp;
    // Captures the window by reference, which holds because ctx does not outlive this function.
    ctx.isProcedure = [&w](const QString& item) { return w.IsProcedure(item); };
    ctx.unusedPackageItems = w.Charges().UnusedItems();
    // No value means that the error has already been shown. Returning before Form_Load keeps the
    // entered lines for another try.
    const std::optional<PostingResult> posted = PostOrShowError(lines, ctx, check);
    if (!posted)
        return;
    w.Form_Load();
    w.txtEntry->setFocus();
    // The charges are committed by now. A printing error is caught here so that it does not look
    // like a failed save, and the list of charges is still refreshed.
    try {
        if (G().HospitalPrintChargeSlip)
            PrintSlip(w, w.SlipHeaderOf(posted->slip, posted->postedAt), false, doctor.name);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
    w.Get_Charges();
    foundation::ShowNextChargeSlip();
}

// The picker is withheld only when three things hold together: the visit is an in-patient's,
// DisablePackageIfNotTagged is on, and the admission has no package. Otherwise it opens.
void ViewPackage(frmCharge& w)
{
    // The window's own visit decides: an admission number is an in-patient's.
    if (!foundation::IsOutPatientVisit(w.txtID->text()) && Parameters().DisablePackageIfNotTagged() &&
        !foundation::HasAdmissionPackage(text::TrimBlanks(w.txtID->text()))) {
        PostingMsg(QStringLiteral("Sorry, no package was tagged for this patient.") + QStringLiteral("\r\n\r\n") +
                       QStringLiteral("Please call the Admitting Department."),
                   ui::vbInformation);
    } else {
        w.Charges().PickPackage();
    }
    w.txtEntry->hide();
    // The keys stay in the entry grid (an arrow key goes on entering); hiding the editor would
    // otherwise hand them to the posted list, where Enter revokes a charge.
    w.mshflexEntry->setFocus();
}

bool MultiSelectMode(frmCharge& w)
{
    // The policy may leave this callback unset, which means single-line revokes.
    const std::function<bool()>& multi = w.Charges().Policy().multiSelectRevoke;
    return multi && multi();
}

void Reprint(frmCharge& w)
{
    if (!G().HospitalPrintChargeSlip)
        return;
    // Noted before the sign-in opens, since the focus will have moved by the time the slip is
    // shown. PrintSlip gives the keys back to this widget if it still exists.
    const QPointer<QWidget> askedFrom = w.ReprintAskedFrom();
    const ui::FlexGrid& list = *w.mshflexList;
    // A result below 1 stands for no usable line, as row 0 is the heading.
    const int row = ui::TakenRow(list);
    // The line is read now: the sign-in's closing may reload the list.
    const QString slip = row < 1 ? QString() : text::TrimBlanks(list.TextMatrix(row, 6));
    if (slip.isEmpty())
        return;
    const QDateTime posted = text::ParseDateTime(text::TrimBlanks(list.TextMatrix(row, 7)));
    const QString postedBy = list.TextMatrix(row, 8);
    // The return value of the sign-in is not used; both branches leave the user in G(). With
    // NoValidationReprinting the current employee takes the place of a validated one, and the test
    // below covers both cases.
    if (!Parameters().NoValidationReprinting()) {
        foundation::SignInForCommand(&w);
    } else {
        G().ValidatedUserName = foundation::EmployeeName();
        G().ValidatedUserID = foundation::EmployeeCode();
    }
    if (text::TrimBlanks(G().ValidatedUserID).isEmpty())
        return;
    // Must come before PrintSlip, because it stages the lines of this slip for the workstation.
    PrepareSlipReprint(foundation::Db(), slip, db::HostName());
    SlipHeader h = w.SlipHeaderOf(slip, posted);
    // The reprint combines two people: the id is that of the user listed as having posted the
    // charge, the name that of the user who signed in for the reprint.
    h.userId = postedBy;
    h.userName = G().ValidatedUserName;
    PrintSlip(w, h, true, QString(), askedFrom);
}

// Who revokes: the user who signed in with a reason, and the supervisor where the hospital asks.
struct RevokeSigners
{
    QString userId;
    QString supervisorId;
    QString reason;
};

// The sign-ins of a revoke and the rights of the user who signed in (22; 29 for several lines
// where the hospital asks it; 38 at site FORVY); none when the revoke ends.
std::optional<RevokeSigners> SignForRevoke(frmCharge& w, bool multi)
{
    RevokeSigners s;
    for (;;) {
        s.userId = foundation::SignInForCommand(&w, true);
        if (!text::TrimBlanks(s.userId).isEmpty())
            break;
        // With a single line a cancelled sign-in simply ends the revoke. With several ticked lines
        // the user is asked first, so that the selection is not given up by accident.
        if (!multi)
            return std::nullopt;
        if (ui::Ask(ui::YesDoes::SignsInAgain,
                    QStringLiteral("Selected charges will not be revoked. ") + QStringLiteral("\r\n") +
                        QStringLiteral("Are you sure you want to revoke this charge?"),
                    ui::vbYesNo | ui::vbQuestion,
                    QStringLiteral("Confirmation")) != ui::vbYes)
            return std::nullopt;
    }
    const QString signer = text::TrimBlanks(s.userId);
    // Right 22 is needed in each case. A user with 22 but not 29 can revoke one line, yet is
    // refused for several where MultiCancelChargeSuperVisor is on.
    if (!foundation::CheckUserRight(QStringLiteral("22"), signer) ||
        (multi && Parameters().MultiCancelChargeSuperVisor() && !foundation::CheckUserRight(QStringLiteral("29"), signer))) {
        PostingMsg(kRevokeRefusedRight, ui::vbInformation);
        return std::nullopt;
    }
    if (G().HospitalClientCode == u"FORVY" && !foundation::CheckUserRight(QStringLiteral("38"), signer)) {
        PostingMsg(QStringLiteral("Sorry, you are not allowed to revoke packages."), ui::vbInformation);
        return std::nullopt;
    }
    // Where the hospital does not ask for a supervisor, supervisorId stays empty and is passed on
    // that way.
    if (G().HospitalSupervisorCodeForCancellation) {
        for (;;) {
            s.supervisorId = foundation::SupervisorSignIn(&w);
            if (!s.supervisorId.isEmpty())
                break;
            const QString again = multi ? QStringLiteral("Selected charge(s) were not revoked. ")
                                        : QStringLiteral("Selected charge was not revoked. ");
            if (ui::Ask(ui::YesDoes::SignsInAgain,
                        again + QStringLiteral("\r\n") + QStringLiteral("Are you sure you want to revoke this charge?"),
                        ui::vbYesNo | (multi ? ui::vbQuestion : ui::vbInformation),
                        QStringLiteral("Confirmation")) != ui::vbYes)
                return std::nullopt;
        }
    }
    // The sign-in returns only the user id, so the reason is taken from the shared G() before
    // another sign-in can replace it.
    s.reason = G().ValidationReason;
    return s;
}

// The package rules of every revoke, single or several lines.
bool PackageRulesRefuse(const std::vector<PostedCharge>& lines)
{
    // The first package line that breaks a rule refuses the whole batch, including lines without a
    // package. Among five ticked lines, one package item is enough when NoPackageItemExclude is
    // on.
    for (const PostedCharge& l : lines) {
        if (text::TrimBlanks(l.packageId).isEmpty())
            continue;
        if (Parameters().NoPackageItemExclude()) {
            PostingMsg(QStringLiteral("Sorry, you are not allowed to revoke package items."), ui::vbInformation);
            return true;
        }
        if (G().HospitalClientCode == u"FORVY" && text::Val(l.amount) == 0) {
            PostingMsg(QStringLiteral("Sorry, this package is already revoked."), ui::vbInformation);
            return true;
        }
    }
    return false;
}

// The vector must not be empty, as the single-line path reads lines.front(); Revoke makes sure of
// that in both modes.
void RunRevoke(frmCharge& w, const std::vector<PostedCharge>& lines, bool multi)
{
    if (foundation::Check_AccountClosed(w.txtID->text(), true))
        return;
    if (PackageRulesRefuse(lines))
        return;
    // Choosing a line in the list enables this button again, through ListChosen.
    w.cmdOption[0]->setEnabled(false);
    if (!multi) {
        // This early look spares the user the questions and sign-ins for a charge with nothing
        // left. It is made outside the transaction, so it does not replace the second reading in
        // RevokeCharges. The ticked lines of a batch were looked up when they were ticked.
        const std::optional<double> standing = StandingAmount(foundation::Db(), w.txtID->text(), lines.front());
        if (standing && *standing <= 0) {
            PostingMsg(QStringLiteral("Can't revoke ") + lines.front().description +
                           QStringLiteral(". The total amount is already zero(0)."),
                       ui::vbCritical);
            return;
        }
        if (!ui::AskDeleteStored(QStringLiteral("Are you sure you want to revoke ") + lines.front().description +
                                     QStringLiteral("?"),
                                 ui::vbQuestion,
                                 QStringLiteral("Confirmation")))
            return;
    }
    const std::optional<RevokeSigners> signers = SignForRevoke(w, multi);
    if (!signers)
        return;
    RevokeContext ctx;
    ctx.hospNum = w.txtPno->text();
    ctx.idNum = w.txtID->text();
    ctx.patientKind = foundation::VisitKind(w.txtID->text());
    // An in-patient's room comes from the admission held by the patient search, if there is one;
    // the room in the window header goes to the stock card as stockRoom.
    ctx.room = ctx.patientKind == u"I" && components::HasPatientSearch()
                   ? components::PatientSearch().Admission().Room.RoomID
                   : QStringLiteral("ER/OPD");
    ctx.stockRoom = w.txtRoom->text();
    ctx.userId = signers->userId;
    ctx.supervisorId = signers->supervisorId;
    ctx.reason = signers->reason;
    ctx.allowZeroDoctorFee = G().HospitalAllowZeroDoctorFee;
    // Only a refusal is handled here, and the list is reloaded after it because the amounts shown
    // may be out of date. Other exceptions travel on to the foundation::Handled wrapper around the
    // command.
    try {
        RevokeCharges(foundation::Db(), shell::DrugLookup(), lines, ctx);
    } catch (const RevokeRefused& refused) {
        PostingMsg(refused.Text(), ui::vbCritical);
        w.Get_Charges();
        return;
    }
    if (!multi)
        PostingMsg(QStringLiteral("Item successfully revoked."), ui::vbInformation);
    w.Get_Charges();
}

void Revoke(frmCharge& w)
{
    ui::FlexGrid& list = *w.mshflexList;
    if (MultiSelectMode(w)) {
        std::vector<PostedCharge> ticked;
        // Starts at 1 because row 0 is the heading.
        for (int r = 1; r < list.Rows(); ++r) {
            // This is the mark that TickLine writes for a chosen line; the two must stay the same
            // character.
            if (list.TextMatrix(r, 0) == QStringLiteral("\u00fe"))
                ticked.push_back(ReadPostedCharge(list, r));
        }
        if (ticked.empty()) {
            PostingMsg(QStringLiteral("Please select items to revoke."), ui::vbInformation);
            return;
        }
        RunRevoke(w, ticked, true);
        return;
    }
    const int row = ui::TakenRow(list);
    // A row without an item code holds no charge, so there is nothing to revoke.
    if (row < 1 || text::TrimBlanks(list.TextMatrix(row, 2)).isEmpty())
        return;
    RunRevoke(w, {ReadPostedCharge(list, row)}, false);
}

// A line of the list chosen, by a click or the arrow keys: Reprint and Revoke are enabled.
void ListChosen(frmCharge& w)
{
    // Reprint itself does nothing where the hospital prints no slips, so its button stays disabled
    // there.
    w.cmdOption[0]->setEnabled(G().HospitalPrintChargeSlip);
    w.cmdOption[1]->setEnabled(true);
    w.cmdOption[1]->setVisible(true);
}

// The current line ticked or unticked for a revoke of several lines.
void TickLine(frmCharge& w)
{
    ui::FlexGrid& list = *w.mshflexList;
    ListChosen(w);
    const int row = ui::TakenRow(list);
    if (row < 1)
        return;
    // A line with nothing standing cannot be ticked, except a doctor's fee the hospital allows at 0.
    const PostedCharge line = ReadPostedCharge(list, row);
    // A failed lookup is shown but does not keep the line from being ticked. RevokeCharges reads
    // the amount again inside its transaction before it reverses anything.
    try {
        const std::optional<double> standing = StandingAmount(foundation::Db(), w.txtID->text(), line);
        if (standing && *standing <= 0 && !(text::TrimBlanks(line.dept) == u"MD" && G().HospitalAllowZeroDoctorFee)) {
            PostingMsg(QStringLiteral("Can't revoke this charge. The Total Amount is already zero(0)."), ui::vbCritical);
            return;
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
    // Switches between two marks: "q" becomes the tick, and any other content, the tick included,
    // becomes "q".
    list.SetTextMatrix(row, 0, list.TextMatrix(row, 0) == u"q" ? QStringLiteral("\u00fe") : QStringLiteral("q"));
}

void ListClick(frmCharge& w)
{
    // In multi-select mode only a click in the first column ticks; a click elsewhere in the row
    // just chooses the line.
    if (MultiSelectMode(w) && w.mshflexList->MouseCol() == 0)
        TickLine(w);
    else
        ListChosen(w);
}

} // namespace

// Returns each row below the heading, the blank ones too, with the cells untrimmed. Leaving out
// empty or incomplete lines is up to CheckChargeLines and PostChargeLines.
std::vector<ChargeLine> ReadChargeLines(const ui::FlexGrid& g)
{
    std::vector<ChargeLine> lines;
    for (int r = 1; r < g.Rows(); ++r) {
        const auto cell = [&](int c) { return g.TextMatrix(r, c); };
        ChargeLine l;
        // Kept so that a refusal can name the row and TellRefusal can put the cursor on it.
        l.row = r;
        l.dept = cell(ChargeCol::Dept);
        l.itemCode = cell(ChargeCol::Code);
        l.description = cell(ChargeCol::Description);
        l.quantity = cell(ChargeCol::Qty);
        l.unitPrice = cell(ChargeCol::UnitPrice);
        l.amount = cell(ChargeCol::Amount);
        l.location = cell(ChargeCol::Location);
        l.arCode = cell(ChargeCol::ARCode);
        l.psiFlag = cell(ChargeCol::PSIFlag);
        l.psiInitial = cell(ChargeCol::PSIInitial);
        l.psiLast = cell(ChargeCol::PSILast);
        l.tankNumber = cell(ChargeCol::PSITank);
        l.packageId = cell(ChargeCol::PackageID);
        l.markUp = cell(ChargeCol::MarkUp);
        l.dosageId = cell(ChargeCol::DosageID);
        lines.push_back(l);
    }
    return lines;
}

std::vector<UnusedPackageItem> ReadUnusedPackageItems(const ui::FlexGrid& g)
{
    std::vector<UnusedPackageItem> items;
    // A grid with fewer columns than the package layout has not been laid out for package items,
    // and reading it by these column numbers would go past its last column.
    if (g.Cols() < PackageItemCol::Count)
        return items;
    for (int r = 1; r < g.Rows(); ++r) {
        // Rows without a code are not items. The mark is copied along but does not decide whether
        // a row is taken.
        if (text::TrimBlanks(g.TextMatrix(r, PackageItemCol::Code)).isEmpty())
            continue;
        items.push_back({g.TextMatrix(r, PackageItemCol::Mark), g.TextMatrix(r, PackageItemCol::Code),
                         g.TextMatrix(r, PackageItemCol::Description), g.TextMatrix(r, PackageItemCol::Qty),
                         g.TextMatrix(r, PackageItemCol::Amount), g.TextMatrix(r, PackageItemCol::Location)});
    }
    return items;
}

// Codes, slip, location and package id are trimmed because they are later compared or tested for
// blank; RevokeCharges, for one, compares the department with "MD" as it stands. Description,
// quantity and amount are kept as listed. The caller must pass a valid row.
PostedCharge ReadPostedCharge(const ui::FlexGrid& list, int row)
{
    // A list with fewer columns yields empty texts instead of a read past its last column, so such
    // a line simply has no location or package.
    const auto cell = [&](int c) { return c < list.Cols() ? list.TextMatrix(row, c) : QString(); };
    PostedCharge p;
    p.dept = text::TrimBlanks(cell(1));
    p.itemCode = text::TrimBlanks(cell(2));
    p.description = cell(3);
    p.quantity = cell(4);
    p.amount = cell(5);
    p.slip = text::TrimBlanks(cell(6));
    p.postedAt = text::TrimBlanks(cell(7));
    p.location = text::TrimBlanks(cell(9));
    p.packageId = text::TrimBlanks(cell(10));
    p.dosage = list.Cols() > 12 ? cell(12) : QString();
    return p;
}

// The report takes these values by position, so the order is part of its contract. Sixteen values
// are common to both forms; the chosen form gets 17 with the workstation, and plain paper gets 20,
// with three more placed before it.
QVariantList ChargeSlipValues(const SlipHeader& h, bool plainPaper, bool reprint)
{
    const QString when = text::FormatDateTime(h.printedAt);
    // Age "34" and sex "F" become "34 / F". An original slip shows the user as the id in brackets
    // followed by the name, while a reprint shows the id alone in both of the places that follow
    // the user name.
    QVariantList v{h.slip,
                   h.patient,
                   h.hospNum,
                   text::TrimBlanks(h.age) + QStringLiteral(" / ") + text::TrimBlanks(h.sex),
                   h.membership,
                   h.accountCompany,
                   h.room,
                   h.idNum,
                   when,
                   when,
                   h.doctor,
                   h.admissionType,
                   h.userName,
                   reprint ? h.userId : QStringLiteral("(") + text::TrimBlanks(h.userId) + QStringLiteral(") ") + h.userName,
                   reprint ? h.userId : h.userName,
                   reprint ? QStringLiteral("REPRINTED COPY") : QStringLiteral("ORIGINAL COPY")};
    if (plainPaper)
        v << QString() << h.patientClass << h.oldHospNum;
    v << h.workstation;
    return v;
}

void ShowChargeSlip(SlipHeader h, bool plain, bool reprint, QWidget* keysBack)
{
    // Only the plain form has room for these two values, so the lookups are skipped for the other
    // one. The header is taken by value, and filling them in does not touch the caller's copy.
    if (plain) {
        h.patientClass = foundation::GetPatientClassText(h.idNum);
        h.oldHospNum = foundation::GetOldHospNum(h.hospNum);
    }
    shell::LoadReport(foundation::ProgramFolder() + (plain ? QStringLiteral("/Reports/Charge_Slip_BlankForm.RPT")
                                                           : QStringLiteral("/Reports/Charge_Slip_New.RPT")),
                      ChargeSlipValues(h, plain, reprint));
    shell::ShowReport(false,
                      reprint ? QStringLiteral("Reprint ChargeSlip") : QStringLiteral("Print ChargeSlip"),
                      false,
                      false,
                      125,
                      keysBack);
}

// Answers true when there was a refusal, so that a caller can return at once.
bool TellRefusal(const std::optional<ChargeRefusal>& refused, ChargeFrame& frame)
{
    if (!refused)
        return false;
    PostingMsg(refused->text, refused->style);
    ui::FlexGrid& g = *frame.mshflexEntry;
    // Only the missing-quantity refusal closes the floating editor and moves the current cell. The
    // row is compared with the grid first, as 0 means that the refusal is about no particular row.
    if (refused->hideEntry) {
        frame.txtEntry->hide();
        frame.txtEntry->clear();
        // The keys on the quantity the refusal asks for.
        if (refused->row > 0 && refused->row < g.Rows()) {
            g.SetRow(refused->row);
            g.SetCol(ChargeCol::Qty);
        }
    }
    ui::FocusRefusedField(&g);
    return true;
}

// Turns any standard exception of the posting into an error box and an empty result, so the caller
// only has to test for a value.
std::optional<PostingResult>
PostOrShowError(const std::vector<ChargeLine>& lines, const PostingContext& ctx, const ChargeCheckContext& check)
{
    try {
        const PostingResult posted = PostChargeLines(foundation::Db(), shell::DrugLookup(), lines, ctx, check);
        // Shares the server time of this posting with the rest of the program, and only once the
        // posting has been committed.
        G().ServerDateTime = posted.postedAt;
        return posted;
    } catch (const std::exception& e) {
        // Nothing was written: the lines stay for another try.
        foundation::ShowErrorBox(e);
        return std::nullopt;
    }
}

void AttachPostingCommands(frmCharge& w)
{
    for (QPushButton* b : {w.Command1[0], w.Command1[1], w.Command1[3], w.Command1[4], w.Command1[5], w.cmdOption[0],
                           w.cmdOption[1]}) {
        b->setEnabled(true);
        b->setToolTip(QString());
    }
    // Both need a line of the list and stay disabled until ListChosen runs, although the loop
    // above has just enabled them with the others.
    w.cmdOption[0]->setEnabled(false);
    w.cmdOption[1]->setEnabled(false);
    // The window is also the context object of these connections, so Qt drops them when it is
    // destroyed and the captured reference is not used afterwards.
    QObject::connect(w.Command1[0], &QPushButton::clicked, &w, [&w] { foundation::Handled([&w] { Save(w); }); });
    QObject::connect(w.Command1[1], &QPushButton::clicked, &w, [&w] { foundation::Handled([&w] { ViewPackage(w); }); });
    QObject::connect(w.Command1[3], &QPushButton::clicked, &w, [&w] { foundation::Handled([&w] { w.Get_Charges(); }); });
    QObject::connect(w.Command1[4], &QPushButton::clicked, &w, [&w] { foundation::Handled([&w] { w.Charges().DeleteLine(); }); });
    QObject::connect(w.Command1[5], &QPushButton::clicked, &w, [&w] { foundation::Handled([&w] { w.Charges().IgnoreAll(); }); });
    QObject::connect(w.cmdOption[0], &QPushButton::clicked, &w, [&w] { foundation::Handled([&w] { Reprint(w); }); });
    QObject::connect(w.cmdOption[1], &QPushButton::clicked, &w, [&w] { foundation::Handled([&w] { Revoke(w); }); });
    QObject::connect(w.mshflexList, &ui::FlexGrid::Click, &w, [&w] { foundation::Handled([&w] { ListClick(w); }); });
    QObject::connect(w.mshflexList, &ui::FlexGrid::DblClick, &w, [&w] {
        foundation::Handled([&w] {
            // In multi-select mode a double click counts as one more click, so it ticks or chooses
            // a line; otherwise it starts the revoke of the current line.
            if (MultiSelectMode(w))
                ListClick(w);
            else
                Revoke(w);
        });
    });
    // The callbacks go by position: line chosen, revoke, tick, and whether several lines may be
    // ticked. The keyboard thereby reaches the same functions as the mouse.
    AttachPostedListKeys(*w.mshflexList,
                         {[&w] { ListChosen(w); },
                          [&w] { Revoke(w); },
                          [&w] { TickLine(w); },
                          [&w] { return MultiSelectMode(w); }});
}

} // namespace charges
