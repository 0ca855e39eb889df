#pragma once

#include <QList>
#include <QString>

namespace db {
class Connection;
}

// Cash credit memo advices: items paid under one official receipt that the cashier is to refund.
namespace charges {

struct CashCMItem
{
    QString lineCode; // the list's second field (the paid line)
    QString itemCode; // the list's third field
    QString description;
    double quantity = 0;
    double amount = 0;
};

struct CashCMAdvice
{
    QString orNumber;
    QString patientName;
    QString userId;
    QList<CashCMItem> items;
};

// A quantity of 0 or one that is not a number gives no unit price: the index of the first such
// quantity, -1 when every item may be saved.
int UnpricedCashCMItem(const QList<QString>& quantities);

// Stores the advice in one transaction: the number drawn from the advice counter ("ER" + number)
// and one advice line per item. Answers the number. DbError without a counter row (nothing
// stored). The save reaches the save probe at "number", "line" (after each line) and "commit".
QString SaveCashCMAdvice(db::Connection& conn, const CashCMAdvice& advice);

} // namespace charges
