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

// The schema's "yyyy-MM-dd HH:mm:ss" is read directly: the census reads thousands of them.
QDateTime DateOf(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    const QString s = v.toString();
    if (s.size() == 19 && s.at(4) == u'-' && s.at(7) == u'-' && s.at(10) == u' ' && s.at(13) == u':' &&
        s.at(16) == u':') {
        const auto number = [&s](int from, int count) { return QStringView(s).mid(from, count).toInt(); };
        const QDateTime at(QDate(number(0, 4), number(5, 2), number(8, 2)),
                           QTime(number(11, 2), number(14, 2), number(17, 2)));
        if (at.isValid())
            return at;
    }
    return text::ParseDateTime(s);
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

} // namespace suite
