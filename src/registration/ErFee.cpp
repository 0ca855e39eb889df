#include "registration/ErFee.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Saves.h"
#include "foundation/ChargeSlipHelpers.h"
#include "foundation/PricingLookups.h"
#include "registration/RegistrationSave.h"

#include <exception>

namespace registration {

namespace {

const QString FeeItem = QStringLiteral("5914");
const QString FeeSection = QStringLiteral("ER");

// A savepoint inside the open transaction, in the server's own words.
class Savepoint
{
public:
    explicit Savepoint(db::Connection& conn)
        : m_conn(conn)
        , m_embedded(conn.GetKind() == db::Connection::Kind::Embedded)
    {
        m_conn.execute(m_embedded ? QStringLiteral("SAVEPOINT ErFee") : QStringLiteral("SAVE TRANSACTION ErFee"));
    }
    void Release()
    {
        if (m_embedded)
            m_conn.execute(QStringLiteral("RELEASE SAVEPOINT ErFee"));
    }
    void RollBack()
    {
        if (m_embedded) {
            m_conn.execute(QStringLiteral("ROLLBACK TO SAVEPOINT ErFee"));
            m_conn.execute(QStringLiteral("RELEASE SAVEPOINT ErFee"));
        } else {
            m_conn.execute(QStringLiteral("ROLLBACK TRANSACTION ErFee"));
        }
    }

private:
    db::Connection& m_conn;
    bool m_embedded;
};

} // namespace

QString PostERFee(db::Connection& conn,
                  const QString& hospNum,
                  const QString& idNum,
                  const QString& userId,
                  const QDateTime& when)
{
    if (!conn.InTransaction())
        throw db::DbError(QStringLiteral("The emergency room fee is posted only inside the registration."));
    Savepoint savepoint(conn);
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
        savepoint.Release();
        return QString();
    } catch (const std::exception& e) {
        savepoint.RollBack();
        const auto* dbError = dynamic_cast<const db::DbError*>(&e);
        // The registration stands: only the fee's own reason is told.
        return dbError ? db::ReasonOf(*dbError) : QString::fromUtf8(e.what());
    }
}

} // namespace registration
