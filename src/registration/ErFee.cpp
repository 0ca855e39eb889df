/*
 * Posts the emergency room fee as one step of a registration already in a transaction. It draws a
 * charge slip, looks up the rate and appends the charge, all behind a savepoint, so that a failing
 * fee can be undone without losing the registration. An empty answer means the fee was posted;
 * otherwise the answer is the reason it was not.
 */
#include "registration/ErFee.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Saves.h"
#include "db/Savepoint.h"
#include "foundation/ChargeSlipHelpers.h"
#include "foundation/PricingLookups.h"
#include "registration/RegistrationSave.h"

#include <exception>

namespace registration {

namespace {

const QString FeeItem = QStringLiteral("5914");
const QString FeeSection = QStringLiteral("ER");

} // namespace

QString PostERFee(db::Connection& conn,
                  const QString& hospNum,
                  const QString& idNum,
                  const QString& userId,
                  const QDateTime& when)
{
    // Stands before the try block, so a call without a transaction reaches the caller as an
    // exception and not as a returned reason.
    if (!conn.InTransaction())
        throw db::DbError(QStringLiteral("The emergency room fee is posted only inside the registration."));
    db::Savepoint savepoint(conn, "ErFee");
    try {
        // The fee's slip is always of the plain form.
        const std::optional<QString> drawn = foundation::DrawChargeSlip(conn, idNum);
        if (!drawn)
            throw db::DbError(QStringLiteral("The ER charge slip counter is missing."));
        const QString slip = *drawn;
        db::ReachSaveProbe("fee");
        const double rate = foundation::GetOtherRevenueRate(conn, FeeItem, FeeSection);
        conn.callProc(QStringLiteral("STATION..Nurse_AppendCharging"),
                      {hospNum,
                       idNum,
                       FeeItem,
                       QString::number(rate, 'f', 2),
                       QStringLiteral("1"),
                       when,
                       FeeSection,
                       QStringLiteral("X"),
                       userId,
                       QStringLiteral("EMERGENCY ROOM FEE"),
                       QStringLiteral("O"),
                       QStringLiteral("D"),
                       QStringLiteral("ER/OPD"),
                       QStringLiteral("ER"),
                       QStringLiteral(" "),
                       slip,
                       QString()});
        // Reached only when the charge was accepted; an exception from any step above goes to the
        // rollback instead.
        savepoint.Release();
        return QString();
    } catch (const std::exception& e) {
        // When the savepoint cannot be restored, the caller must not go on to commit, so the
        // original exception is passed on.
        if (!savepoint.RollBack())
            throw; // the whole save is lost: the reason is this error's
        const auto* dbError = dynamic_cast<const db::DbError*>(&e);
        // The registration stands: only the fee's own reason is told.
        return dbError ? db::ReasonOf(*dbError) : QString::fromUtf8(e.what());
    }
}

} // namespace registration
