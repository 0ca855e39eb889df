#pragma once

#include <QString>

#include <exception>

class QWidget;

namespace db {
class Connection;
}

namespace registration {

// The database part of a revoke, in one transaction: the visit cancelled, one activity-log row
// under the visit with the signed-in user, the transfer list told. Raises DbError after the
// rollback.
void RevokeVisit(db::Connection& conn, const QString& hospNum, const QString& idNum, const QString& userId);

// What the user is told when the revoke fails: "Error While Revoking Patient's Records.", the
// server's error number (none from the embedded database), " : " and the error's text.
QString RevokeErrorText(const std::exception& e);

enum class RevokeOutcome
{
    SignInRefused, // nothing written; the registration window stays as it is
    Declined,      // the user answered No
    NotAllowed,    // the signed-in user lacks the registration right
    Revoked,
    Failed
};

// The revoke of the visit: sign-in, the right of the user who signed in, confirmation, the
// transaction, then the success message, the patient's windows closed and the list reloaded.
RevokeOutcome RevokeRegistration(QWidget* parent, const QString& hospNum, const QString& idNum);

} // namespace registration
