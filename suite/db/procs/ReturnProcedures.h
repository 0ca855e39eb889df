#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace suite {

// What the pharmacy (or central supply) does with a pending return request of a visit, in its
// own module: in one transaction the request's rows become posted, provided they are still
// pending (not revoked, not posted), and each goes back to stock on the stock card under its
// credit memo with a billing adjustment. Answers how many rows it posted; 0 when the request was
// no longer pending. Raises db::DbError after rolling back.
int PostReturnRequest(db::Connection& conn,
                      const QString& idNum,
                      const QString& chargeSlip,
                      const QString& itemId,
                      const QString& creditMemo,
                      const QString& pharmacistId);

} // namespace suite
