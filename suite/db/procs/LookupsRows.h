#pragma once

#include "db/Recordset.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace db {
class Connection;
}

// Small pieces the look-up stand-ins share.
namespace suite {

// A result of the given columns and rows.
db::Recordset Rows(const QStringList& fields, const QVector<QVariantList>& rows);

// The visit or admission of a visit number, whichever table holds it.
struct VisitRow
{
    QString idNum;
    QString hospNum;
    QString accountNum;
    QString accountNumII;
    QString medicareType;
    QString invoiceNum;
    QDateTime admDate;
    QDateTime billingDate;
    bool inPatient = false;
};
std::optional<VisitRow> FindVisit(db::Connection& conn, const QString& idNum);

// Whole years from `from` to `to`.
int YearsBetween(const QDate& from, const QDate& to);

// The exam list of an ancillary department (LB, XR, US, CT, HS, NU, PT, PA): its table, the
// exam's key and its name column; none for any other department.
struct ExamList
{
    const char* dept;
    const char* table;
    const char* key;
    const char* name;
};
const ExamList* FindExamList(const QString& dept);

// The price of an item in a class A to I from its department's price list; nullopt when the
// item or the class is not there.
std::optional<double>
PriceListRate(db::Connection& conn, const QString& dept, const QString& item, const QString& rateClass);

} // namespace suite
