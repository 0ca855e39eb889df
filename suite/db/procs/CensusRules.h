#pragma once

// Rules that several stand-ins share, so that the ER's lists and its alert counts agree.
#include "db/Connection.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace suite {

struct SqlCondition
{
    QString sql;
    db::Params params;
};

// The ER census: a visit is on it while open and for a day after its discharge; a revoked ER
// visit is not. `alias` names the visit table of the statement; `erVisits` is false for
// admissions, which have no revoked state.
SqlCondition CensusCondition(const QString& alias, bool erVisits);

// The visit `alias` is not revoked. Compared on the column itself so that its server-like
// collation applies ('r' and 'R ' are revoked too); COALESCE would lose it.
QString NotRevoked(const QString& alias);

// The statuses of a discharge order that was sent (final or pending), for "IN (...)".
inline constexpr const char* SentOrderStatuses = "('F', 'P')";

// The visit `alias` has a discharge order that was sent (final or pending).
QString SentDischargeOrder(const QString& alias);

// A discharge notice the ER has still to clear, on STATION..tbNurseDischargeNotice `alias`.
QString NoticeWaitingForClearance(const QString& alias);

// A stored date-time, null for none.
QDateTime DateOf(const QVariant& v);
// The same as a value for a result row: a date-time, or null.
QVariant DateValue(const QVariant& v);

// "Last, First Middle" as the ER's lists show a patient; empty when there is no such person.
QString PatientNameOf(const QVariant& last, const QVariant& first, const QVariant& middle = QVariant());
// The same name built by the statement itself, from the columns of the master row `alias`.
QString PatientNameSql(const QString& alias);

} // namespace suite
