#pragma once

#include <QList>
#include <QString>

#include <optional>

// The patient's kidney-fund (CDF) balance against the hospital bill of the visit.
namespace charges {

// One billed transaction as the kidney-fund procedures return it.
struct CdfTransaction
{
    QString RevenueID;
    double Amount = 0;
    QString LocationID;
    double hemorequest = 0;
    QString ItemID;
    QString DrCr;
    QString LGRP;
};

// The bucket a transaction counts in ("X1" ... "Y6", "MD", "Other", "Z1" ... "Z8", "CP"); "" when
// it does not count.
QString CdfBucket(const CdfTransaction& row);
bool IsDeductionBucket(const QString& bucket);

struct CdfFigures
{
    double HospBill = 0;
    double TotalCDF = 0;
    double PaidCDF = 0;
    double CDFBalance = 0;
    double NetHospBill = 0;
};

// The figures from the transactions, the patient's CDF (none: the patient has none) and the
// utilized amount the billing side reports.
CdfFigures CdfFiguresOf(const QList<CdfTransaction>& rows, std::optional<double> totalCDF, double utilized);

// Reads the visit's transactions and the patient's CDF, fills `figures` and answers whether the
// patient has a CDF with a balance other than 0. Raises db::DbError when a read fails.
bool ComputeCDFBalance(const QString& IdNum, const QString& HospNum, CdfFigures& figures);

// A figure as the balance window shows it: two decimals, thousands grouped, negatives in
// parentheses ("1,234.50", "(50.00)").
QString CdfText(double value);

} // namespace charges
