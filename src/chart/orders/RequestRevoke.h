#pragma once

#include <QString>

class QWidget;

namespace ui {
class FlexGrid;
}

// Withdrawing pending requests from the request-status tab: the ticked rows together (Revoke
// button) or one row by double-click. Each request is revoked in a transaction of its own.
namespace chart {

// The right to revoke or cancel requests; tested for the user who signs in for it.
inline const QString RevokeRequestRight = QStringLiteral("2");

enum class RevokeOutcome
{
    NothingTicked,   // "Please select items to revoke."
    LabDisabled,     // laboratory requests may not be cancelled here
    Declined,        // No to the question
    NotSignedIn,     // the sign-in was cancelled or refused
    NoRight,         // the signed-in user lacks the right
    Refused,         // the request may not be revoked (the check said why)
    Revoked,         // every ticked row was handled
    Failed,          // an error box was shown; the rows not reached stay ticked
};

// Whether the tab reloads its lists after the outcome.
bool ReloadAfterRevoke(RevokeOutcome outcome);
bool ReloadAfterCancel(RevokeOutcome outcome);

// Revokes the ticked rows of the pending grid. Rows the per-request check refuses lose
// their tick; the others are revoked one transaction each, for the signed-in user with the
// reason typed at the sign-in.
RevokeOutcome RevokeTickedRequests(QWidget* parent, ui::FlexGrid& pending);

// Cancels the request of one pending row.
RevokeOutcome CancelPendingRequest(QWidget* parent, const ui::FlexGrid& pending, int row);

} // namespace chart
