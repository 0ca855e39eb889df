/*
 * Looks up a visit's hospital number, uses it to find the patient's discount type and
 * classification, and passes both with the item to a radiology procedure whose row holds price,
 * discount and net amount. The setters must run before an amount is asked for. Each amount method
 * goes through Discounted, which repeats the whole chain of look-ups, so nothing is cached between
 * two calls.
 */
#include "charges/clsComputeDiscount.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "text/Convert.h"

namespace charges {

namespace {

// A column that must be a number: a null or a text raises, as the caller's handler expects.
double NumberOf(const db::Recordset& rs, const QString& column)
{
    const QVariant v = rs.Value(column);
    bool ok = false;
    const double n = v.toDouble(&ok);
    // The null test stands beside ok because a null of a numeric type can convert to 0 with ok
    // set, and would then pass as a real amount of zero.
    if (v.isNull() || !ok)
        throw db::DbError(QStringLiteral("Type mismatch: ") + column);
    return n;
}

} // namespace

// The match is exact and case-sensitive: "SM" gives "Senior Citizen", while "sm" gives an empty
// name.
QString DiscountNameOf(const QString& discountType)
{
    static const struct
    {
        const char* code;
        const char* name;
    } names[] = {{"SM", "Senior Citizen"},
                 {"QF", "Med.Social Service Discount"},
                 {"GE", "Gov`t Employees Discount"},
                 {"GD", "Gov`t Employees Dependent Discount"},
                 {"KE", "QARV Employees Discount"},
                 {"KD", "QARV Employees Dependent Discount"}};
    for (const auto& n : names) {
        if (discountType == QLatin1String(n.code))
            return QString::fromLatin1(n.name);
    }
    return {};
}

clsComputeDiscount::clsComputeDiscount(db::Connection& conn)
    : m_conn(conn)
{
}

QString clsComputeDiscount::getHospNum()
{
    // A last character that is a digit marks an admission; anything else an out-patient visit.
    const bool admission = !m_idNum.isEmpty() && m_idNum.back().isDigit();
    // The id "1001" is sought among the admissions, "1001B" among the out-patient visits; an empty
    // id also takes the out-patient query.
    const db::Recordset rs = m_conn.open(admission ? QStringLiteral("SELECT HospNum FROM Patient_Data..tbPatient WHERE IdNum = ?")
                                                   : QStringLiteral("SELECT HospNum FROM Patient_Data..tbOutPatient WHERE IdNum = ?"),
                                         {text::TrimBlanks(m_idNum)});
    m_hospNum = rs.IsEmpty() ? QString() : rs.Text(QStringLiteral("HospNum"));
    return m_hospNum;
}

void clsComputeDiscount::getDiscountType()
{
    const QString hospNum = getHospNum();
    const db::Recordset rs = m_conn.callProc(QStringLiteral("RADIOLOGY..spRadio_GetDiscountType"), {hospNum, m_idNum});
    // Without a row the type found earlier stays in place.
    if (!rs.IsEmpty())
        m_discountType = rs.Text(QStringLiteral("DiscType"));
}

void clsComputeDiscount::getMSSClassification()
{
    const QString hospNum = getHospNum();
    const db::Recordset rs = m_conn.open(QStringLiteral("SELECT MSSClassification FROM PATIENT_DATA..tbMaster WHERE HospNum = ?"),
                                         {text::TrimBlanks(hospNum)});
    if (!rs.IsEmpty())
        m_mssClassification = rs.Text(QStringLiteral("MSSClassification"));
}

std::optional<db::Recordset> clsComputeDiscount::Discounted()
{
    // Both refreshes come before the call because their results are two of its parameters. Each
    // one looks up the hospital number again, so one amount costs five database calls.
    getDiscountType();
    getMSSClassification();
    db::Recordset rs =
        m_conn.callProc(QStringLiteral("RADIOLOGY..spRadio_GetDiscount"),
                        {m_revenueId, m_itemCode, m_discountType, m_mssClassification, QString::number(m_withMarkUp)});
    if (rs.IsEmpty())
        return std::nullopt;
    return rs;
}

double clsComputeDiscount::NetAmount()
{
    // Without a row the last net amount is returned, 0 at first; DiscountAmount works the same
    // way, whereas ItemPrice keeps no field and returns 0.
    if (const auto rs = Discounted())
        m_netAmount = NumberOf(*rs, QStringLiteral("NetAmount"));
    return m_netAmount;
}

double clsComputeDiscount::DiscountAmount()
{
    if (const auto rs = Discounted())
        m_discountAmount = NumberOf(*rs, QStringLiteral("Discount"));
    return m_discountAmount;
}

double clsComputeDiscount::ItemPrice()
{
    const auto rs = Discounted();
    return rs ? NumberOf(*rs, QStringLiteral("Price")) : 0;
}

QString clsComputeDiscount::DiscountName()
{
    getDiscountType();
    return DiscountNameOf(m_discountType);
}

} // namespace charges
