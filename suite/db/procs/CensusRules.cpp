#include "suite/db/procs/CensusRules.h"

#include "text/Convert.h"

namespace suite {

namespace {

// A visit stays on the census for a day after its discharge, while the nurses finish its work.
constexpr int kDaysShownAfterDischarge = 1;

} // namespace

SqlCondition CensusCondition(const QString& alias, bool erVisits)
{
    SqlCondition census{QStringLiteral("(%1.DcrDate IS NULL OR %1.DcrDate >= ?)").arg(alias),
                        {db::EmbeddedNow().addDays(-kDaysShownAfterDischarge)}};
    if (erVisits)
        census.sql += QStringLiteral(" AND ") + NotRevoked(alias);
    return census;
}

QString NotRevoked(const QString& alias)
{
    return QStringLiteral("(%1.RecordStatus IS NULL OR %1.RecordStatus <> 'R')").arg(alias);
}

// The unary plus keeps the status out of the index seek: one seek per visit, not one per status,
// since the census polls probe this for every open visit.
QString SentDischargeOrder(const QString& alias)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM STATION..tbNurseDischargeNotice SDO WHERE SDO.IDNUM = %1.IDNum "
                          "AND +SDO.RECORDSTATUS IN %2)")
        .arg(alias, QLatin1String(SentOrderStatuses));
}

QString NoticeWaitingForClearance(const QString& alias)
{
    return QStringLiteral("%1.ClearDate IS NULL AND %1.RECORDSTATUS IN %2").arg(alias, QLatin1String(SentOrderStatuses));
}

QDateTime DateOf(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    return text::ParseDateTime(v.toString()); // the stored form takes its fast path
}

QVariant DateValue(const QVariant& v)
{
    const QDateTime at = DateOf(v);
    return at.isValid() ? QVariant(at) : QVariant();
}

QString PatientNameOf(const QVariant& last, const QVariant& first, const QVariant& middle)
{
    if (last.isNull())
        return {};
    QString name = last.toString().trimmed() + QStringLiteral(", ") + first.toString().trimmed();
    if (const QString m = middle.toString().trimmed(); !m.isEmpty())
        name += u' ' + m;
    return name;
}

QString PatientNameSql(const QString& alias)
{
    return QStringLiteral("CASE WHEN %1.LastName IS NULL THEN '' ELSE TRIM(%1.LastName) || ', ' || "
                          "TRIM(COALESCE(%1.FirstName, '')) || CASE WHEN TRIM(COALESCE(%1.MiddleName, '')) <> '' "
                          "THEN ' ' || TRIM(%1.MiddleName) ELSE '' END END")
        .arg(alias);
}

} // namespace suite
