/*
 * Sorts a patient's billing transactions into buckets and works out the hospital bill and the CDF
 * figures from them. ComputeCDFBalance reads the rows, the CDF total and the used amount from the
 * database and hands them to CdfFiguresOf, which does the arithmetic without any database access.
 * CdfBucket alone decides where a row belongs, and IsDeductionBucket whether that bucket lowers
 * the bill. CdfText formats an amount for show.
 */
#include "charges/modCDF.h"

#include "db/Connection.h"
#include "foundation/Globals.h"

#include <QLocale>

#include <cmath>

namespace charges {

namespace {

QString UpperTrim(const QString& text)
{
    return text.toUpper().trimmed();
}

bool In(const QString& value, std::initializer_list<const char*> list)
{
    for (const char* item : list) {
        if (value == QLatin1String(item))
            return true;
    }
    return false;
}

// Empty for any other item. CdfBucket uses that both as a final answer and as a sign to go on
// looking.
QString ServiceSlipBucket(const QString& item)
{
    if (item == u"SS1")
        return QStringLiteral("Z1");
    if (item == u"SS2")
        return QStringLiteral("Z2");
    if (item == u"SS3")
        return QStringLiteral("Z3");
    if (item == u"SS4")
        return QStringLiteral("Z4");
    return QString();
}

} // namespace

// The first match wins, so the order of the tests is part of the rule: revenue codes come first,
// and the item, DrCr and LGRP are used only where the code does not settle it.
QString CdfBucket(const CdfTransaction& row)
{
    const QString code = UpperTrim(row.RevenueID);
    const QString location = UpperTrim(row.LocationID);
    const QString item = UpperTrim(row.ItemID);
    if (code == u"CP")
        return QStringLiteral("CP");
    if (In(code, {"X1", "RA"}))
        return QStringLiteral("X1");
    if (In(code, {"X2", "PH", "PC"})) {
        // For these codes the location can move the row: PH at 103 goes to X4, at 93 to X8, and at
        // an unlisted location to X2.
        if (location == u"114")
            return QStringLiteral("Other");
        if (In(location, {"93", "109", "110"}))
            return QStringLiteral("X8");
        if (location == u"113")
            return QStringLiteral("Y5");
        if (location == u"103")
            return QStringLiteral("X4");
        return QStringLiteral("X2");
    }
    if (In(code, {"X3", "CS", "CC", "NS"})) {
        // Asked before the location, so a CS row with hemorequest 1 goes to X7 even at location
        // 22, which would otherwise make it Other.
        if (row.hemorequest == 1)
            return QStringLiteral("X7");
        if (location == u"22")
            return QStringLiteral("Other");
        if (location == u"100")
            return QStringLiteral("X4");
        if (In(location, {"30", "26", "43"}))
            return QStringLiteral("X8");
        if (location == u"41")
            return QStringLiteral("X7");
        if (location == u"31")
            return QStringLiteral("Y5");
        if (location == u"36")
            return QStringLiteral("X4");
        return QStringLiteral("X3");
    }
    struct Group
    {
        std::initializer_list<const char*> codes;
        const char* bucket;
    };
    static const Group groups[] = {
        {{"X4", "OR", "OS", "RM"}, "X4"},
        {{"X5"}, "X5"},
        {{"X6"}, "X6"},
        {{"X7", "DI", "KS"}, "X7"},
        {{"X8", "XR", "US", "CT"}, "X8"},
        {{"X9", "NU"}, "X9"},
        {{"Y1", "LB"}, "Y1"},
        {{"Y2", "PT"}, "Y2"},
        {{"Y3", "NE"}, "Y3"},
        {{"Y4", "EL", "HS"}, "Y4"},
        {{"Y5", "PA"}, "Y5"},
        {{"Y6", "PN"}, "Y6"},
    };
    // No code stands in two groups, so the order of the table does not matter.
    for (const Group& g : groups) {
        if (In(code, g.codes))
            return QLatin1String(g.bucket);
    }
    // An SS row with an unlisted item gets an empty bucket here and is left out of the figures,
    // rather than falling through to Other.
    if (code == u"SS")
        return ServiceSlipBucket(item);
    if (In(code, {"Z1", "Z2", "Z3", "Z4"}))
        return code;
    if (In(code, {"Z5", "PY"}))
        return QStringLiteral("Z5");
    if (In(code, {"Z6", "CD"}))
        return QStringLiteral("Z6");
    if (In(code, {"Z7", "PP"}))
        return QStringLiteral("Z7");
    if (In(code, {"Z8", "QF"}))
        return QStringLiteral("Z8");
    if (code == u"MD")
        return QStringLiteral("MD");
    // Rows with an unknown code can still be placed by their item; unlike above, an empty answer
    // goes on to the next tests.
    if (const QString slip = ServiceSlipBucket(item); !slip.isEmpty())
        return slip;
    if (UpperTrim(row.DrCr) == u"P")
        return QStringLiteral("MD");
    if (UpperTrim(row.LGRP) == u"D")
        return QStringLiteral("Z6");
    return QStringLiteral("Other");
}

// True for CP and for two-character buckets starting with Z: Z6 is a deduction, X4 and MD are not.
bool IsDeductionBucket(const QString& bucket)
{
    return bucket == u"CP" || (bucket.size() == 2 && bucket.at(0) == u'Z');
}

CdfFigures CdfFiguresOf(const QList<CdfTransaction>& rows, std::optional<double> totalCDF, double utilized)
{
    double gross = 0;
    double deductions = 0;
    double cp = 0;
    for (const CdfTransaction& row : rows) {
        const QString bucket = CdfBucket(row);
        if (bucket.isEmpty())
            continue;
        if (IsDeductionBucket(bucket))
            deductions += row.Amount;
        else
            gross += row.Amount;
        // A CP amount counts twice over: among the deductions above, and by itself as the paid
        // part.
        if (bucket == u"CP")
            cp += row.Amount;
    }
    CdfFigures f;
    // The deductions lower the bill by their size, whatever their sign.
    f.HospBill = deductions >= 0 ? gross - deductions : gross + deductions;
    f.TotalCDF = totalCDF.value_or(0);
    f.PaidCDF = cp;
    // The used amount moves the paid figure away from zero, whichever sign it has: 300 with 100
    // used becomes 400, and -300 becomes -400.
    if (utilized > 0)
        f.PaidCDF = f.PaidCDF >= 0 ? f.PaidCDF + utilized : f.PaidCDF - utilized;
    // With a bill of 5000, a total of 1000 and 400 paid, the balance is 600 and the net bill 3600.
    f.CDFBalance = f.TotalCDF - f.PaidCDF;
    f.NetHospBill = f.HospBill - f.TotalCDF - f.PaidCDF;
    return f;
}

// The figures are filled in whatever the answer. True means that a CDF total is on record and its
// balance is not zero.
bool ComputeCDFBalance(const QString& IdNum, const QString& HospNum, CdfFigures& figures)
{
    db::Connection& conn = foundation::Db();
    // An IdNum ending in a capital B goes to the consolidated procedure as its second argument;
    // any other goes to the plain one as the first.
    const bool visit = IdNum.trimmed().endsWith(u'B');
    const db::Recordset rs =
        visit ? conn.callProc(QStringLiteral("billing..sp_billing_search_for_patient_transactions_Kidney_Consolidated"),
                              {QString(), IdNum})
              : conn.callProc(QStringLiteral("billing..sp_billing_search_for_patient_transactions_Kidney"),
                              {IdNum, QString()});
    QList<CdfTransaction> rows;
    db::Recordset walk = rs;
    for (walk.MoveFirst(); !walk.Eof(); walk.MoveNext()) {
        CdfTransaction row;
        row.RevenueID = walk.Text(QStringLiteral("RevenueID"));
        row.Amount = walk.Number(QStringLiteral("Amount"));
        row.LocationID = walk.Text(QStringLiteral("LocationID"));
        row.hemorequest = walk.Number(QStringLiteral("hemorequest"));
        row.ItemID = walk.Text(QStringLiteral("ItemID"));
        row.DrCr = walk.Text(QStringLiteral("DrCr"));
        row.LGRP = walk.Text(QStringLiteral("LGRP"));
        rows.append(row);
    }
    // Stays empty when the patient has no CDF record, which the return value tells apart from a
    // recorded total of 0.
    std::optional<double> total;
    const db::Recordset cdf =
        conn.open(QStringLiteral("Select Amount from Billing..tbVellCDFTransaction where hospnum = ?"), {HospNum});
    if (cdf.RecordCount() == 1) {
        total = cdf.Number(QStringLiteral("Amount"));
    } else if (cdf.RecordCount() > 1) {
        const db::Recordset sum = conn.open(
            QStringLiteral("Select sum(amount) as amount from Billing..tbVellCDFTransaction where hospnum = ?"),
            {HospNum});
        total = sum.Number(QStringLiteral("amount"));
    }
    const db::Recordset used = conn.callProc(QStringLiteral("Billing..sp_Vell_Get_UtilizedCDF"), {HospNum});
    const double utilized = used.IsEmpty() ? 0.0 : used.Number(QStringLiteral("Amount"));
    figures = CdfFiguresOf(rows, total, utilized);
    return total.has_value() && figures.CDFBalance != 0;
}

QString CdfText(double value)
{
    QLocale locale = QLocale::system();
    // Clearing the option makes the system locale group the thousands. With English settings
    // -1234.5 reads (1,234.50), the brackets standing for the minus sign.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    const QString digits = locale.toString(std::fabs(value), 'f', 2);
    return value < 0 ? u'(' + digits + u')' : digits;
}

} // namespace charges
