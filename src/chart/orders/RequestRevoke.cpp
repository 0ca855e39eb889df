/*
 * Withdraws pending requests, either all ticked rows at once or a single row, after a confirmation
 * and a sign-in that also takes a reason. Both ways test the laboratory setting before they ask
 * anything, test the right of the user who signed in, and end in RevokeOne. The outcome they
 * return goes to ReloadAfterRevoke or ReloadAfterCancel, which tell the tab whether its lists must
 * be read again.
 */
#include "chart/orders/RequestRevoke.h"

#include "chart/orders/PendingRequests.h"
#include "db/Connection.h"
#include "foundation/CheckUserRight.h"
#include "foundation/ErrorBox.h"
#include "foundation/ExamRequestChecks.h"
#include "foundation/Globals.h"
#include "foundation/clsParameters.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "ui/FlexGrid.h"
#include "ui/MsgBox.h"

#include <exception>

namespace chart {

namespace {

const QString Notification = QStringLiteral("Notification");

void Inform(const QString& text)
{
    ui::MsgBox(text, ui::vbInformation | ui::vbOKOnly, Notification);
}

void LabCancellationDisabled()
{
    Inform(QStringLiteral("Sorry, cancellation of laboratory requests was disabled by your administrator.") +
           QStringLiteral("\r\n\r\n") +
           QStringLiteral("Please notify the laboratory department to do the cancellation instead."));
}

// Column 3 of the pending grid holds the department code; it is trimmed so that padding cannot
// hide a laboratory row.
bool IsLabRow(const ui::FlexGrid& pending, int row)
{
    return pending.TextMatrix(row, 3).trimmed() == u"LB";
}

// The sign-in with a reason, shown for this command only: a user id left by an earlier
// sign-in never counts.
QString SignInWithReason(QWidget* parent)
{
    return foundation::SignInForCommand(parent, true);
}

// Commit is reached only when the procedure call returns; an exception skips it and goes on to the
// caller, which shows it.
void RevokeOne(const QString& requestNumber, const QString& userId, const QString& reason)
{
    db::Connection& conn = foundation::Db();
    db::TransactionGuard tx(conn);
    conn.callProc(QStringLiteral("STATION..sp_Nurse_Revoke_Request"), {requestNumber.trimmed(), userId, reason});
    tx.Commit();
}

} // namespace

// After any other outcome the grid stays as it is, so the user's ticks are not lost to a reload.
bool ReloadAfterRevoke(RevokeOutcome outcome)
{
    return outcome == RevokeOutcome::Revoked;
}

// Unlike the ticked rows, a single row has no ticks to lose, so the lists are also reloaded after
// a refusal, a No or a sign-in that was given up.
bool ReloadAfterCancel(RevokeOutcome outcome)
{
    switch (outcome) {
    case RevokeOutcome::Revoked:
    case RevokeOutcome::Refused:
    case RevokeOutcome::Declined:
    case RevokeOutcome::NotSignedIn:
        return true;
    default:
        return false;
    }
}

RevokeOutcome RevokeTickedRequests(QWidget* parent, ui::FlexGrid& pending)
{
    if (NoPendingRequestTicked(pending)) {
        Inform(QStringLiteral("Please select items to revoke."));
        return RevokeOutcome::NothingTicked;
    }
    // One ticked laboratory row stops the whole command before anything is revoked, even when the
    // other ticked rows belong to other departments.
    if (foundation::Parameters().DisableLBCancellation()) {
        for (int r = 1; r < pending.Rows(); ++r) {
            if (pending.TextMatrix(r, 0) == TickedMark && IsLabRow(pending, r)) {
                LabCancellationDisabled();
                return RevokeOutcome::LabDisabled;
            }
        }
    }
    if (!ui::AskDeleteStored(QStringLiteral("Are you sure you want to revoke the selected items?"),
                             ui::vbQuestion,
                             QStringLiteral("Confirmation")))
        return RevokeOutcome::Declined;
    const QString userId = SignInWithReason(parent);
    if (userId.isEmpty())
        return RevokeOutcome::NotSignedIn;
    // Taken once, right after the sign-in, so that each row of the loop is revoked with the same
    // reason.
    const QString reason = foundation::G().ValidationReason;
    try {
        if (!foundation::CheckUserRight(RevokeRequestRight, userId)) {
            Inform(QStringLiteral("Sorry, you don't have access right to revoke requests."));
            return RevokeOutcome::NoRight;
        }
        const int rows = pending.Rows();
        // Each row commits by itself: if the third ticked request fails, the first two remain
        // revoked.
        for (int r = 1; r < rows; ++r) {
            if (pending.TextMatrix(r, 0) != TickedMark)
                continue;
            QString description = pending.TextMatrix(r, 1);
            const QString requestNumber = PendingRequestNumber(pending, r);
            if (requestNumber.isEmpty()) { // the empty row of a patient with nothing pending
                pending.SetTextMatrix(r, 0, UntickedMark);
                continue;
            }
            // True means the request may not be revoked; the loop drops the tick and goes on, so
            // one refusal does not hold up the rest.
            if (foundation::Check_RequestRevoke(requestNumber, description)) {
                pending.SetTextMatrix(r, 0, UntickedMark);
                continue;
            }
            RevokeOne(requestNumber, userId, reason);
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
        return RevokeOutcome::Failed;
    }
    // Also returned when the check refused some or all of the rows.
    return RevokeOutcome::Revoked;
}

RevokeOutcome CancelPendingRequest(QWidget* parent, const ui::FlexGrid& pending, int row)
{
    // Row 0 is the header, and a row number may have gone out of range since it was taken.
    if (row < 1 || row >= pending.Rows())
        return RevokeOutcome::NothingTicked;
    const QString requestNumber = PendingRequestNumber(pending, row);
    if (requestNumber.isEmpty())
        return RevokeOutcome::NothingTicked; // the empty row of a patient with nothing pending
    if (foundation::Parameters().DisableLBCancellation() && IsLabRow(pending, row)) {
        LabCancellationDisabled();
        return RevokeOutcome::LabDisabled;
    }
    // Checked before the question and the sign-in, so the user is not asked to confirm and sign
    // for a request that cannot be cancelled.
    try {
        QString description; // the messages name it "Item(s)/exam(s) requested"
        if (foundation::Check_RequestRevoke(requestNumber, description))
            return RevokeOutcome::Refused;
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
        return RevokeOutcome::Failed;
    }
    if (!ui::AskDeleteStored(QStringLiteral("Are you sure you want to cancel ") + pending.TextMatrix(row, 1) +
                                 QStringLiteral("?"),
                             ui::vbQuestion,
                             QStringLiteral("Confirmation")))
        return RevokeOutcome::Declined;
    const QString userId = SignInWithReason(parent);
    if (userId.isEmpty())
        return RevokeOutcome::NotSignedIn;
    try {
        if (!foundation::CheckUserRight(RevokeRequestRight, userId)) {
            Inform(QStringLiteral("Sorry, you don't have access right to cancel requests."));
            return RevokeOutcome::NoRight;
        }
        RevokeOne(requestNumber, userId, foundation::G().ValidationReason);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
        return RevokeOutcome::Failed;
    }
    return RevokeOutcome::Revoked;
}

} // namespace chart
