/*
 * Checks how a discount calculator turns a visit or admission number and an item code into a net
 * amount, a discount and a discount type, using rows the fixture inserts before each test. The
 * tests hand over the number and the item first and call NetAmount before they read the discount,
 * the price or the type. A missing row raises nothing, while a failed read throws DbError. The
 * lookup from a discount code to its name is tested without a database.
 */
#include "charges/clsComputeDiscount.h"

#include "db/DbError.h"
#include "support/Rows.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace {

class ComputeDiscount : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rows::Patient(QStringLiteral("H1")).Set(QStringLiteral("MSSClassification"), QStringLiteral("C1")).Insert();
        rows::Visit(QStringLiteral("500B"), QStringLiteral("H1")).Insert();
        rows::Admission(QStringLiteral("5001"), QStringLiteral("H1")).Insert();
        // The rate is found in two steps: H1 leads to QF here, and QF together with the patient's
        // C1 leads to 0.15 in the next row.
        db.Exec(QStringLiteral("INSERT INTO RADIOLOGY..tbRadioDiscountType (HospNum, DiscType) VALUES ('H1', 'QF')"));
        db.Exec(QStringLiteral("INSERT INTO RADIOLOGY..tbRadioDiscount (DiscType, MSSClassification, Rate) VALUES "
                               "('QF', 'C1', 0.15)"));
        db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoXrayExam (XrayexamID, XrayExam, RateA) VALUES ('X1', 'CHEST', 1000)"));
    }

    TestDb db;
};

TEST_F(ComputeDiscount, VisitAndAdmissionFindTheirPatientAndItsDiscount)
{
    for (const char* idNum : {"500B", "5001"}) {
        SCOPED_TRACE(idNum);
        charges::clsComputeDiscount c(db.Conn());
        c.SetIdNum(QString::fromLatin1(idNum));
        c.SetRevenueID(QStringLiteral("XR"));
        c.SetItemCode(QStringLiteral("X1"));
        // 1000 * 0.15 = 150 is taken off, which leaves 850.
        EXPECT_DOUBLE_EQ(c.NetAmount(), 850);
        EXPECT_DOUBLE_EQ(c.DiscountAmount(), 150);
        EXPECT_DOUBLE_EQ(c.ItemPrice(), 1000);
        EXPECT_EQ(c.DiscountType(), QStringLiteral("QF"));
        EXPECT_EQ(c.MSSClassification(), QStringLiteral("C1"));
        EXPECT_EQ(c.DiscountName(), QStringLiteral("Med.Social Service Discount"));
    }
}

// Without a row the last amounts found stand; the price does not.
TEST_F(ComputeDiscount, AnItemWithoutARowKeepsTheLastAmounts)
{
    charges::clsComputeDiscount c(db.Conn());
    // No revenue ID is set in this test, yet X1 is priced and discounted as before.
    c.SetIdNum(QStringLiteral("500B"));
    c.SetItemCode(QStringLiteral("X1"));
    EXPECT_DOUBLE_EQ(c.NetAmount(), 850);
    c.SetItemCode(QStringLiteral("NONE"));
    EXPECT_DOUBLE_EQ(c.NetAmount(), 850);
    EXPECT_DOUBLE_EQ(c.DiscountAmount(), 0);
    EXPECT_DOUBLE_EQ(c.ItemPrice(), 0);
    c.SetIdNum(QStringLiteral("NOBODY"));
    c.getDiscountType(); // no row: the type stays
    EXPECT_EQ(c.DiscountType(), QStringLiteral("QF"));
}

TEST(DiscountNames, MatchTheCodeExactly)
{
    EXPECT_EQ(charges::DiscountNameOf(QStringLiteral("SM")), QStringLiteral("Senior Citizen"));
    EXPECT_EQ(charges::DiscountNameOf(QStringLiteral("GE")), QStringLiteral("Gov`t Employees Discount"));
    EXPECT_EQ(charges::DiscountNameOf(QStringLiteral("KD")), QStringLiteral("QARV Employees Dependent Discount"));
    EXPECT_EQ(charges::DiscountNameOf(QStringLiteral("sm")), QString());
    EXPECT_EQ(charges::DiscountNameOf(QString()), QString());
}

TEST_F(ComputeDiscount, AnUnreadableAmountIsRaised)
{
    // Dropped before the calculator is built, so the lookup fails outright instead of finding no
    // row.
    db.Exec(QStringLiteral("DROP TABLE RADIOLOGY.tbRadioDiscount"));
    charges::clsComputeDiscount c(db.Conn());
    c.SetIdNum(QStringLiteral("500B"));
    c.SetItemCode(QStringLiteral("X1"));
    EXPECT_THROW(c.NetAmount(), db::DbError);
}

} // namespace
