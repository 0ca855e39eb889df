#pragma once

#include <QDateTime>
#include <QString>

namespace db {
class Connection;
}

namespace registration {

// Posts the emergency room fee (item 5914 of "ER", quantity 1) to the visit under a new plain
// slip (foundation::DrawChargeSlip), inside the caller's open transaction and under a savepoint of its
// own: on failure the slip number and any part of the charge line are undone, the caller's
// transaction stays usable, and the error's description comes back. Empty means posted.
// No counter row is a failure: a fee is never posted without a slip number.
QString PostERFee(db::Connection& conn,
                  const QString& hospNum,
                  const QString& idNum,
                  const QString& userId,
                  const QDateTime& when);

} // namespace registration
