// The receivable window's buttons: Save, View ER Packages, Close, Search Patient, Delete, Refresh,
// Reprint and Revoke. Its lines are typed on the charge entry (ReceivablePolicy).

#include "charges/ChargeEntry.h"
#include "charges/ChargePostingCommands.h"
#include "charges/ReceivablePosting.h"
#include "charges/frmCharge.h"
#include "charges/frmRecievable.h"
#include "charges/frmSearchRecievable.h"
#include "chart/orders/RequestEntry.h"
#include "components/PatientSearch.h"
#include "components/SiblingComponents.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "foundation/ChargeSlipHelpers.h"
#include "foundation/CheckUserRight.h"
#include "foundation/CurrentPatient.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/LookupGlobals.h"
#include "foundation/PatientChecks.h"
#include "foundation/PatientLookups.h"
#include "foundation/PricingLookups.h"
#include "foundation/SharedHelpers.h"
#include "foundation/clsParameters.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "shell/ShellGlobals.h"
#include "shell/reports/ReportLoader.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/ListOffer.h"
#include "ui/MsgBox.h"

#include <QLineEdit>
#include <QPushButton>

namespace charges {

using foundation::G;
using foundation::Parameters;

namespace {

const QString kRecvNotification = QStringLiteral("Notification");

void RecvTell(const QString& text, int icon)
{
    ui::MsgBox(text, icon | ui::vbOKOnly, kRecvNotification);
}

// True only for a Yes. Whatever else ui::Ask gives back counts as a refusal, so callers can return
// on false without looking at the answer.
bool RecvAsk(ui::YesDoes yes, const QString& text, int style, const QString& title)
{
    return ui::Ask(yes, text, style | ui::vbYesNo, title) == ui::vbYes;
}

} // namespace

// The test is the text of txtID, not m_account, and blanks alone count as no patient. The message
// is shown here, so a caller only has to return on false.
bool frmRecievable::PatientLoaded()
{
    if (!text::TrimBlanks(txtID->text()).isEmpty())
        return true;
    RecvTell(QStringLiteral("Please select patient first."), ui::vbInformation);
    return false;
}

// Buttons -----------------------------------------------------------------------------------------

void frmRecievable::Command1_Click(int index)
{
    // Whatever a button throws as a std::exception ends in the error box here, so it does not
    // escape into the event loop. Most of the called operations therefore have no catch of their
    // own.
    try {
        switch (index) {
        case 0:
            Save();
            break;
        case 1:
            ViewPackages();
            break;
        case 2:
            CloseAsking();
            break;
        case 3:
            SearchPatient();
            break;
        case 4:
            m_charges->DeleteLine();
            break;
        case 5:
            // Save and ViewPackages ask for a loaded patient themselves; the refresh has no such
            // check inside this switch's target, so it is made here.
            if (PatientLoaded())
                Get_Charges();
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmRecievable::cmdOption_Click(int index)
{
    // Index 0 reprints and every other index revokes, so a further button would need its own
    // branch here.
    try {
        if (index == 0)
            Reprint();
        else
            RevokeSelectedCharge();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmRecievable::SearchPatient()
{
    // The search window gets m_account by reference and writes the pick straight into it. It is
    // made once and used again for later searches; the QPointer turns null if the window is
    // destroyed, and then a new one is made.
    if (!m_search)
        m_search = new frmSearchRecievable(m_account, m_entries, this);
    ui::ShowModal(m_search.data());
    if (m_account.Picked()) {
        // The header comes first, because the charge entry is started from the account in the
        // header and the list is read for it.
        LoadReceivableHeader();
        Command1[0]->setEnabled(true);
        // Another account starts with an empty grid and its own list.
        StartAccount();
        Get_Charges();
    }
    if (txtEntry->isVisible())
        txtEntry->setFocus();
}

void frmRecievable::ViewPackages()
{
    if (!PatientLoaded())
        return;
    m_charges->PickPackage();
    m_charges->Keys().EnterCurrentCell();
}

// The order is check, confirm, sign in, post, reset, slip, list. A return before the posting has
// succeeded skips Form_Load, so the window is not reset under the user.
void frmRecievable::Save()
{
    if (!PatientLoaded())
        return;
    // The lines are read once and the same copy is checked and posted, along with the same check
    // context, so the posting works on what the user confirmed.
    const std::vector<ChargeLine> lines = m_charges->Lines();
    const ChargeCheckContext check = ReceivableCheckContext();
    if (TellRefusal(CheckReceivableLines(lines, check), *this))
        return;
    if (!RecvAsk(ui::YesDoes::Stores,
                 QStringLiteral("Please verify that the item(s) entered are true and correct. Especially the "
                                "Department Code and the Item Code of the Procedure/Item.") +
                     QStringLiteral("\n\r") + QStringLiteral("Do you want to proceed in saving this charge(s)?"),
                 ui::vbInformation,
                 QStringLiteral("Important Message")))
        return;
    QString userId;
    // An empty sign-in is not taken as a cancel at once: the user is asked, a Yes signs in again,
    // and anything else leaves without posting.
    for (;;) {
        userId = text::TrimBlanks(foundation::SignInForCommand(this));
        if (!userId.isEmpty())
            break;
        if (!RecvAsk(ui::YesDoes::SignsInAgain,
                     QStringLiteral("Selected charge(s) will not be saved. ") + QStringLiteral("\r\n") +
                         QStringLiteral("Are you sure you want to save this Charge(s)?"),
                     ui::vbInformation,
                     QStringLiteral("Confirmation")))
            return;
    }
    // The visit is taken from the header boxes before Form_Load runs, with the person who signed
    // in as its user and this station's host name.
    ReceivableVisit visit{txtPno->text(), txtID->text(), txtRoom->text(), userId, db::HostName()};
    PostingContext ctx = ReceivablePostingContext(visit);
    ctx.unusedPackageItems = m_charges->UnusedItems();
    // No result means that nothing is left to do here, the error having been shown. Returning
    // before Form_Load keeps the window as it was for another try.
    const std::optional<PostingResult> posted = PostOrShowError(lines, ctx, check);
    if (!posted)
        return;
    // Form_Load starts the window afresh, so the account is copied before it and these three
    // fields are put back after it. A field added to ReceivableAccount that must outlast a save
    // has to be restored here too.
    const ReceivableAccount kept = m_account;
    Form_Load();
    m_account.Membership = kept.Membership;
    m_account.Company = kept.Company;
    m_account.AdmissionType = kept.AdmissionType;
    if (txtEntry->isVisible())
        txtEntry->setFocus();
    if (G().HospitalPrintChargeSlip && !posted->slip.isEmpty()) {
        // The charges are already posted at this point, so a failure of the slip is caught on its
        // own. The list is still read again and the next slip number still shown.
        try {
            // No doctor is asked here: the plain paper, like the form, names the header's doctor.
            const bool plain = PlainPaperSlip(false, kRecvNotification);
            ShowChargeSlip(
                SlipHeaderOf(posted->slip, posted->postedAt), plain, false, KeysBackToGrid(txtEntry, mshflexEntry));
        } catch (const std::exception& e) {
            foundation::ShowErrorBox(e);
        }
    }
    Get_Charges();
    foundation::ShowNextChargeSlip();
}

void frmRecievable::Reprint()
{
    if (!G().HospitalPrintChargeSlip)
        return;
    // Taken before a sign-in dialog can move the focus. It is a QPointer because that widget may
    // be gone by the time the slip is shown; the keys then go back to the entry grid.
    const QPointer<QWidget> askedFrom = ReprintAskedFrom();
    ui::FlexGrid& list = *mshflexList;
    // Row 0 holds the headings, so a usable row is 1 or more. Column 6 is the slip number, without
    // which there is nothing to reprint.
    const int row = ui::TakenRow(list);
    if (!list.isEnabled() || row < 1 || text::TrimBlanks(list.TextMatrix(row, 6)).isEmpty())
        return;
    // When reprints need no validation, the logged-in employee is entered as the validated user.
    // Both ways are then judged by the one test of ValidatedUserID below.
    if (!Parameters().NoValidationReprinting()) {
        foundation::SignInForCommand(this);
    } else {
        G().ValidatedUserName = foundation::EmployeeName();
        G().ValidatedUserID = foundation::EmployeeCode();
    }
    if (text::TrimBlanks(G().ValidatedUserID).isEmpty())
        return;
    const QString slip = text::TrimBlanks(list.TextMatrix(row, 6));
    PrepareSlipReprint(foundation::Db(), slip, db::HostName());
    const bool plain = PlainPaperSlip(true, QStringLiteral("Confirmation"));
    // The slip carries the time in the row's column 7, not the time of the reprint.
    SlipHeader h = SlipHeaderOf(slip, text::ParseDateTime(text::TrimBlanks(list.TextMatrix(row, 7))));
    h.userName = foundation::EmployeeName(); // the logged-in user, whoever signed in
    h.userId = text::TrimBlanks(list.TextMatrix(row, 8));
    ShowChargeSlip(h, plain, true, askedFrom ? askedFrom.data() : KeysBackToGrid(txtEntry, mshflexEntry));
}

void frmRecievable::RevokeSelectedCharge()
{
    ui::FlexGrid& list = *mshflexList;
    const int row = ui::TakenRow(list);
    cmdOption[0]->setEnabled(false);
    cmdOption[1]->setEnabled(true);
    // Only a row of the list of the account in the header.
    if (!list.isEnabled() || row < 1 || text::TrimBlanks(list.TextMatrix(row, 2)).isEmpty())
        return;
    // The row is copied before any question or sign-in is shown, so the revoke acts on this charge
    // even if the list's selection moves meanwhile.
    const PostedCharge line = ReadPostedCharge(list, row);
    const std::optional<double> standing = StandingAmount(foundation::Db(), txtID->text(), line);
    // Only a known amount of zero or less stops the revoke: 0 is refused, 300 goes on, and so does
    // a charge for which no amount came back.
    if (standing && *standing <= 0) {
        RecvTell(QStringLiteral("Can't revoke this charge. The total amount is already zero."), ui::vbCritical);
        return;
    }
    if (!ui::AskDeleteStored(QStringLiteral("Are you sure you want to revoke this charge?"), ui::vbQuestion))
        return;
    QString signer;
    for (;;) {
        signer = text::TrimBlanks(foundation::SignInForCommand(this, true));
        if (!signer.isEmpty())
            break;
        if (!RecvAsk(ui::YesDoes::SignsInAgain,
                     QStringLiteral("Selected item was not be revoked. ") + QStringLiteral("\r\n") +
                         QStringLiteral("Are you sure you want to revoke this charge?"),
                     ui::vbInformation,
                     kRecvNotification))
            return;
    }
    // The right is looked up for the person who has just signed in, who need not be the logged-in
    // user.
    if (!foundation::CheckUserRight(QStringLiteral("22"), signer)) {
        RecvTell(QStringLiteral("Sorry, you don't have access right to revoke charges."), ui::vbInformation);
        return;
    }
    QString supervisor;
    // Without this hospital setting the supervisor stays empty and is handed on so.
    if (G().HospitalSupervisorCodeForCancellation) {
        for (;;) {
            supervisor = foundation::SupervisorSignIn(this);
            if (!supervisor.isEmpty())
                break;
            if (!RecvAsk(ui::YesDoes::SignsInAgain,
                         QStringLiteral("Selected charge was not revoked. ") + QStringLiteral("\r\n") +
                             QStringLiteral("Are you sure you want to revoke this charge?"),
                         ui::vbInformation,
                         kRecvNotification))
                return;
        }
    }
    const ReceivableVisit visit{txtPno->text(), txtID->text(), txtRoom->text(), signer, db::HostName()};
    // A refusal shows its own text and reads the list again, as the rows on screen may be out of
    // date. Other exceptions pass on to cmdOption_Click, which shows them without a new list.
    try {
        RevokeCharges(foundation::Db(), shell::DrugLookup(), {line}, ReceivableRevokeContext(visit, supervisor, G().ValidationReason));
    } catch (const RevokeRefused& refused) {
        RecvTell(refused.Text(), ui::vbCritical);
        Get_Charges();
        return;
    }
    RecvTell(QStringLiteral("Item successfully revoked."), ui::vbInformation);
    Get_Charges();
}

} // namespace charges
