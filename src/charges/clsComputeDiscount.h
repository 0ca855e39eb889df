#pragma once

#include "db/Recordset.h"

#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace charges {

// Prices one radiology item for one visit with the patient's discount: the discount type and
// the medical-social-service classification of the patient are found and the radiology
// procedures give the item's price, discount and net amount. Errors are raised to the caller.
class clsComputeDiscount
{
public:
    explicit clsComputeDiscount(db::Connection& conn);

    void SetIdNum(const QString& idNum) { m_idNum = idNum; }
    void SetRevenueID(const QString& revenueId) { m_revenueId = revenueId; }
    void SetItemCode(const QString& itemCode) { m_itemCode = itemCode; }
    void SetWithMarkUp(qint16 withMarkUp) { m_withMarkUp = withMarkUp; }

    void getDiscountType();
    void getMSSClassification();
    double NetAmount();
    double DiscountAmount();
    double ItemPrice();

    QString DiscountType() const { return m_discountType; }
    QString MSSClassification() const { return m_mssClassification; }
    // Refreshes the discount type first.
    QString DiscountName();

private:
    QString getHospNum();
    // The discount procedure's row for the item, after refreshing the type and classification;
    // none when no row came back.
    std::optional<db::Recordset> Discounted();

    db::Connection& m_conn;
    QString m_idNum;
    QString m_revenueId;
    QString m_itemCode;
    qint16 m_withMarkUp = 0;
    QString m_discountType;
    QString m_mssClassification;
    QString m_hospNum;
    double m_netAmount = 0;
    double m_discountAmount = 0;
};

// The display name of a discount type code; empty for any other code.
QString DiscountNameOf(const QString& discountType);

} // namespace charges
