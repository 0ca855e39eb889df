/*
 * Cancels a registration on behalf of a user who signs in for this one action. RevokeRegistration
 * asks for the sign-in, tests that user's right, asks for confirmation and then hands the two
 * numbers to RevokeVisit, which makes the changes under one transaction guard. Each way out is
 * reported as a RevokeOutcome, and the revoke's writes start only after the user has said yes.
 */
#include "registration/RegistrationRevoke.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "foundation/CheckUserRight.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/StationLog.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "registration/RegistrationSaveCommand.h"
#include "ui/MsgBox.h"

#include <exception>

namespace registration {

QString RevokeErrorText(const std::exception& e)
{
    // The cast gives null for exceptions that are not a DbError, and the text then carries no
    // number.
    const auto* dbError = dynamic_cast<const db::DbError*>(&e);
    return QStringLiteral("Error While Revoking Patient's Records.") + (dbError ? dbError->Number() : QString()) +
           QStringLiteral(" : ") + db::DescriptionOf(e);
}

namespace {

// The right that registering needs; the one who signs in for the revoke must hold it.
const QString RegistrationRight = QStringLiteral("14");

} // namespace

void RevokeVisit(db::Connection& conn, const QString& hospNum, const QString& idNum, const QString& userId)
{
    db::TransactionGuard tx(conn);
    conn.callProc(QStringLiteral("PATIENT_DATA..sp_ER_RevokePatient"), {hospNum, idNum});
    foundation::WriteStationLog(idNum, QStringLiteral("REVOKED REGISTRATION"), userId, QStringLiteral("ER"));
    // The last argument is "1" for a revoke. SaveRegistration calls the same procedure with "0"
    // and passes the OPD visit as the second argument, which is left empty here.
    conn.callProc(QStringLiteral("STATION..sp_Nurse_SaveTo_tbTransferfromOPDtoER"),
                  {hospNum, QString(), idNum, QStringLiteral("1")});
    // An exception from a call above skips Commit, and the guard then rolls the work back.
    tx.Commit();
}

RevokeOutcome RevokeRegistration(QWidget* parent, const QString& hospNum, const QString& idNum)
{
    const QString userId = foundation::SignInForCommand(parent);
    if (userId.isEmpty()) {
        ui::MsgBox(QStringLiteral("Invalid user information."), ui::vbOKOnly | ui::vbCritical, QStringLiteral("Warning"));
        return RevokeOutcome::SignInRefused;
    }
    try {
        // The right is tested for the user just signed in. A test that ends in an error counts as
        // Failed, not as a refusal.
        if (!foundation::CheckUserRight(RegistrationRight, userId)) {
            ui::MsgBox(QStringLiteral("Sorry, you don't have access right to revoke registration."),
                       ui::vbOKOnly | ui::vbInformation, QStringLiteral("Notification"));
            return RevokeOutcome::NotAllowed;
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
        return RevokeOutcome::Failed;
    }
    if (!ui::AskDeleteStored(QStringLiteral("Registration for this patient will be revoked. ") +
                                 QStringLiteral("\r\n") + QStringLiteral("Are you sure you want to proceed?"),
                             ui::vbQuestion,
                             QStringLiteral("Confirmation")))
        return RevokeOutcome::Declined;
    try {
        RevokeVisit(foundation::Db(), hospNum, idNum, userId);
    } catch (const std::exception& e) {
        ui::MsgBox(RevokeErrorText(e), ui::vbOKOnly, QString());
        return RevokeOutcome::Failed;
    }
    ui::MsgBox(QStringLiteral("Patient's registration successfully revoked."), ui::vbOKOnly | ui::vbInformation,
               QStringLiteral("Notification"));
    // A separate try keeps a refresh error from turning a committed revoke into Failed.
    try {
        RefreshAfterRegistration();
    } catch (const std::exception& e) {
        // The revoke stands; only the refresh failed.
        foundation::ShowErrorBox(e);
    }
    return RevokeOutcome::Revoked;
}

} // namespace registration
