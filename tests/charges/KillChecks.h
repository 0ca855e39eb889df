#pragma once

#include "db/Connection.h"
#include "support/Unrecorded.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

// What a torn save of the charge and assessment windows would leave behind, for the kill runs.
// Each answers the faults it finds, empty when none.
namespace killchecks {

inline int Count(db::Connection& conn, const QString& sql)
{
    const Unrecorded check; // the checks' own reads of what a kill left
    return conn.open(sql).Value(0).toInt();
}

// A posting of one service line and `stockQuantity` of one stock item from a balance of
// `onHandAtStart`, billed in BILLING..`billing`: every slip has its one billing line and one
// stock-card line, the balance follows the cards, the slip counter is past every slip in use, and
// no print rows are staged for a slip not stored.
inline QString PostingFaults(db::Connection& conn, const QString& billing, int onHandAtStart, int stockQuantity)
{
    QStringList faults;
    const QString bill = QStringLiteral("BILLING..") + billing;
    if (const int n = Count(conn,
                            QStringLiteral("SELECT COUNT(*) FROM (SELECT Refnum FROM ") + bill +
                                QStringLiteral(" GROUP BY Refnum HAVING COUNT(*) <> 1) S")))
        faults << QStringLiteral("%1 slips without their one billing line").arg(n);
    if (const int n = Count(conn,
                            QStringLiteral("SELECT COUNT(*) FROM (SELECT B.Refnum FROM ") + bill +
                                QStringLiteral(" B LEFT JOIN INVENTORY..tbInvStockCard S ON S.RefNum = B.Refnum "
                                               "GROUP BY B.Refnum HAVING COUNT(DISTINCT S.RefNum) <> 1) S")))
        faults << QStringLiteral("%1 slips without their stock-card line").arg(n);
    if (const int n = Count(conn,
                            QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard S WHERE NOT EXISTS "
                                           "(SELECT 1 FROM ") +
                                bill + QStringLiteral(" B WHERE B.Refnum = S.RefNum)")))
        faults << QStringLiteral("%1 stock-card lines without their slip").arg(n);
    const int cards = Count(conn, QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard"));
    const int onHand = Count(conn, QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvStockBalance"));
    if (onHand != onHandAtStart - cards * stockQuantity)
        faults << QStringLiteral("stock balance %1 after %2 cards").arg(onHand).arg(cards);
    const int counter = Count(conn, QStringLiteral("SELECT ChargeSlip FROM PATIENT_DATA..tbERChargeSlip"));
    const db::Recordset slips = [&] {
        const Unrecorded check;
        return conn.open(QStringLiteral("SELECT DISTINCT Refnum FROM ") + bill);
    }();
    const QRegularExpression digits(QStringLiteral("(\\d+)"));
    for (const QVariantList& row : slips.Rows()) {
        const QString slip = row.value(0).toString();
        if (digits.match(slip).captured(1).toInt() >= counter)
            faults << QStringLiteral("the slip counter %1 is not past slip %2").arg(counter).arg(slip);
    }
    if (const int n = Count(conn,
                            QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbERChargePrint P WHERE NOT EXISTS "
                                           "(SELECT 1 FROM ") +
                                bill + QStringLiteral(" B WHERE B.Refnum = P.ChargeSlip)")))
        faults << QStringLiteral("%1 print rows of slips not stored").arg(n);
    return faults.join(QStringLiteral("; "));
}

// Assessment slips of `lines` lines each: every slip whole, and no print rows of a slip not stored.
inline QString AssessmentFaults(db::Connection& conn, int lines)
{
    QStringList faults;
    if (const int n = Count(conn,
                            QStringLiteral("SELECT COUNT(*) FROM (SELECT AssessNum FROM BILLING..tbCashAssessment "
                                           "GROUP BY AssessNum HAVING COUNT(*) <> %1) S")
                                .arg(lines)))
        faults << QStringLiteral("%1 slips without their %2 lines").arg(n).arg(lines);
    if (const int n =
            Count(conn,
                  QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbERAssessPrint P WHERE NOT EXISTS "
                                 "(SELECT 1 FROM BILLING..tbCashAssessment A WHERE A.AssessNum = P.AssessNum)")))
        faults << QStringLiteral("%1 print rows of slips not stored").arg(n);
    return faults.join(QStringLiteral("; "));
}

} // namespace killchecks
