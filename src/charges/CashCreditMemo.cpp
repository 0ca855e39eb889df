/*
 * Checks the quantities of a cash credit memo and stores its advice under a number drawn from a
 * counter. UnpricedCashCMItem finds quantities that SaveCashCMAdvice could not divide by, so it
 * belongs before the save.
 */
#include "charges/CashCreditMemo.h"

#include "db/Connection.h"
#include "db/Counter.h"
#include "db/DbError.h"

#include <optional>

namespace charges {

int UnpricedCashCMItem(const QList<QString>& quantities)
{
    for (int i = 0; i < quantities.size(); ++i) {
        bool ok = false;
        const double q = quantities[i].trimmed().toDouble(&ok);
        if (!ok || q == 0)
            return i;
    }
    return -1;
}

QString SaveCashCMAdvice(db::Connection& conn, const CashCMAdvice& advice)
{
    db::TransactionGuard tx(conn);
    const std::optional<qint64> next =
        db::DrawCounter(conn, QStringLiteral("BILLING..tbAssessmentNum"), QString(), QVariant(), QStringLiteral("CMAdvisenum"));
    if (!next)
        throw db::DbError(QStringLiteral("The advice counter (BILLING..tbAssessmentNum) has no row: no advice number can "
                                         "be drawn."));
    // The row holds the next number to hand out: ours is the one before the increment.
    const QString number = QStringLiteral("ER") + QString::number(*next - 1);
    db::ReachSaveProbe("number");
    for (const CashCMItem& item : advice.items) {
        // The unit price is worked out here: amount 150 for quantity 3 is sent as 50. The quantity
        // must therefore not be zero.
        conn.callProc(QStringLiteral("BILLING..spCash_SaveCMAdvise"),
                      {item.lineCode.trimmed(), number, advice.orNumber.trimmed(), advice.patientName.trimmed(),
                       item.itemCode.trimmed(), item.amount / item.quantity, item.quantity, item.amount,
                       advice.userId.trimmed()});
        db::ReachSaveProbe("line");
    }
    db::ReachSaveProbe("commit");
    tx.Commit();
    return number;
}

} // namespace charges
