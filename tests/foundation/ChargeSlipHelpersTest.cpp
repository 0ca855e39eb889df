/*
 * Checks the charge slip helpers against seeded billing and stock rows: the toolbar label, the
 * look-ups of used reference numbers, the drawing of slip numbers, stock on hand and the staging
 * of credit memo lines. The fixture seeds no counter row, so a test that needs one inserts it,
 * which also lets the case without a counter be tested first. The table at the end lists helper
 * calls with the error style each must follow.
 */
#include "foundation/ChargeSlipHelpers.h"

#include "LookupTestSupport.h"
#include "db/Connection.h"
#include "db/DbError.h"

using namespace foundation;

namespace {

class ChargeSlipHelpers : public LookupTest
{
protected:
    ChargeSlipHelpers()
    {
        // C10T and C11T each sit in a different billing table and C12T and C13T on the stock card,
        // so a look-up that skips one of these tables fails. Only C13T carries a credit memo.
        Exec("INSERT INTO BILLING..tbBillDailyBill (IdNum, ItemID, Refnum) VALUES ('5001', 'L1', 'C10T')");
        Exec("INSERT INTO BILLING..tbBillOPDailyOut (IdNum, ItemID, Refnum) VALUES ('100B', 'E1', 'C11T')");
        Exec("INSERT INTO INVENTORY..tbInvStockCard (IDNum, ItemID, RefNum, CreditMemoNum) VALUES "
             "('100B', 'M1', 'C12T', NULL), ('100B', 'M2', 'C13T', 'CM5')");
        Exec("INSERT INTO INVENTORY..tbInvStockBalance (LocationID, ItemID, OnHand) VALUES ('20', 'M1', 12.5)");
    }
    // The label callback captures a test's local variable by reference, so it must not outlive the
    // test.
    ~ChargeSlipHelpers() override { SetChargeSlipLabel({}); }
};

TEST_F(ChargeSlipHelpers, NextChargeSlipGoesToTheToolbarLabel)
{
    QString label = "12 patients";
    SetChargeSlipLabel([&label](const QString& text) { label = text; });
    LookupValues().LastChargeSlipNumber = "12";
    ShowNextChargeSlip(); // no counter row: nothing changes
    EXPECT_EQ(label, "12 patients");
    EXPECT_EQ(LookupValues().LastChargeSlipNumber, "12");

    Exec("INSERT INTO PATIENT_DATA..tbERChargeSlip (ChargeSlip, IChargeSlip, OChargeSlip, AssessNum) VALUES (1001, 1, "
         "1, 1)");
    ShowNextChargeSlip();
    EXPECT_EQ(label, "1001");
    EXPECT_EQ(LookupValues().LastChargeSlipNumber, "1001");
}

TEST_F(ChargeSlipHelpers, ReferenceNumbersInUse)
{
    EXPECT_TRUE(Check_RefNumUsed("C10T"));
    EXPECT_TRUE(Check_RefNumUsed(" C11T ")); // trimmed
    EXPECT_TRUE(Check_RefNumUsed("C12T"));   // only on the stock card
    EXPECT_FALSE(Check_RefNumUsed("C99T"));
    EXPECT_FALSE(Check_RefNumUsed(""));
    EXPECT_TRUE(Check_RefNumItemUsed("C12T", "M1"));
    EXPECT_TRUE(Check_RefNumItemUsed("C10T", "L1"));
    // C12T and M2 both exist, but on different rows: the reference and the item must match on the
    // same one.
    EXPECT_FALSE(Check_RefNumItemUsed("C12T", "M2"));
    EXPECT_FALSE(Check_RefNumItemUsed(" C12T", "M1")); // not trimmed
    EXPECT_TRUE(IsCreditMemoPosted(" CM5 "));
    EXPECT_FALSE(IsCreditMemoPosted("CM6"));
    // Check_RefNumItemUsed answers false with a message box when it fails, so no boxes means the
    // false answers above are real ones.
    EXPECT_EQ(box.Count(), 0);
}

// The one drawing of every slip: inside the transaction, used numbers passed over and consumed,
// the BIR form by the visit's kind; no counter row gives none.
TEST_F(ChargeSlipHelpers, SlipNumbersAreDrawnInsideTheTransactionPastUsedOnes)
{
    db::Connection& conn = db.Conn();
    {
        db::TransactionGuard tx(conn);
        EXPECT_EQ(DrawChargeSlip(conn, "100B"), std::nullopt);
    }
    Exec("INSERT INTO PATIENT_DATA..tbERChargeSlip (ChargeSlip, IChargeSlip, OChargeSlip, AssessNum) VALUES (10, 45, "
         "45, 1)");
    // Reads through the same connection, so it sees the uncommitted counters inside the
    // transaction and the restored ones after it.
    const auto counter = [&](const char* column) {
        return conn.open(QStringLiteral("SELECT ") + QString::fromLatin1(column) +
                         QStringLiteral(" FROM PATIENT_DATA..tbERChargeSlip"))
            .Value(0)
            .toInt();
    };
    {
        db::TransactionGuard tx(conn);
        // C10T .. C13T are references already: the first free one is C14T.
        EXPECT_EQ(DrawChargeSlip(conn, "100B"), QStringLiteral("C14T"));
        // The number just drawn is consumed though no row uses it yet: the next draw gives 15, and
        // the counter then stands at 16.
        EXPECT_EQ(DrawChargeSlip(conn, "5001"), QStringLiteral("C15T"));
        const ChargeSlipForm bir{true, QStringLiteral("000000")};
        // The mask pads 45 to 000045. Both visits get 45 because each kind has its own counter;
        // drawing from a shared one would give the second 46.
        EXPECT_EQ(DrawChargeSlip(conn, "100B", bir), QStringLiteral("ER1000045"));
        EXPECT_EQ(DrawChargeSlip(conn, "5001", bir), QStringLiteral("ER2000045"));
        EXPECT_EQ(counter("ChargeSlip"), 16);
        EXPECT_EQ(counter("OChargeSlip"), 46);
    } // rolled back: the numbers are given back
    EXPECT_EQ(counter("ChargeSlip"), 10);
    EXPECT_EQ(counter("IChargeSlip"), 45);
    EXPECT_THROW(DrawChargeSlip(conn, "100B"), db::DbError); // never outside a transaction
    EXPECT_EQ(FormatSlipNumber(45, "0000"), QStringLiteral("0045"));
    // The mask sets a least width: a longer number keeps all its digits. With ##-000, 45 fills the
    // zeros as 045, the unused # places vanish and the dash stays.
    EXPECT_EQ(FormatSlipNumber(1234567, "0000"), QStringLiteral("1234567"));
    EXPECT_EQ(FormatSlipNumber(45, "##-000"), QStringLiteral("-045"));
    EXPECT_EQ(FormatSlipNumber(45, ""), QStringLiteral("45"));
}

TEST_F(ChargeSlipHelpers, StockOnHand)
{
    EXPECT_EQ(GetDrugOnHand("20", "M1"), 12); // a whole number, half to even
    // An unknown item and an unknown location both count as zero stock, not as an error.
    EXPECT_EQ(GetDrugOnHand("20", "M9"), 0);
    EXPECT_EQ(GetDrugOnHand("21", "M1"), 0);
}

TEST_F(ChargeSlipHelpers, CreditMemoStaging)
{
    const QString longText(120, u'X');
    AppendPharmaCM("N1", "CM7", longText, 2, 70.5, "C12T", 0, "100B");
    AppendPharmaCM("N1", "CM7", "SUPPLY", 1, 10, "C13T", 0, "100B");
    AppendPharmaCM("N2", "CM7", "OTHER USER", 1, 10, "C13T", 0, "100B");
    const db::Recordset staged = db.Own().open(
        "SELECT Description, Quantity, Amount, ChargeSlip FROM INVENTORY.tbPharmaCMPrint ORDER BY LineID");
    ASSERT_EQ(staged.RecordCount(), 3);
    // The description of 120 characters is cut to 90 when it is staged.
    EXPECT_EQ(staged.Text("Description"), QString(90, u'X'));
    EXPECT_EQ(staged.Number("Amount"), 70.5);
    // Two of the three staged lines belong to N1 and go; N2's line shares the visit and memo, so
    // the user must be part of the match.
    ErasePharmaCM("N1", "100B", "CM7");
    EXPECT_EQ(db.Own().open("SELECT * FROM INVENTORY.tbPharmaCMPrint").RecordCount(),
              1); // the other user's line stays
}

// Only Check_RefNumItemUsed is listed as Box, with the answer false; the others must raise and so
// list no answer. Helpers that return nothing give back an empty QString to fit the common
// signature.
const ErrorCase kChargeSlipErrors[] = {
    {"ShowNextChargeSlip",
     ErrorStyle::Raise,
     [] {
         ShowNextChargeSlip();
         return QString();
     },
     ""},
    {"Check_RefNumUsed", ErrorStyle::Raise, [] { return Answer(Check_RefNumUsed("C10T")); }, ""},
    {"Check_RefNumItemUsed", ErrorStyle::Box, [] { return Answer(Check_RefNumItemUsed("C12T", "M1")); }, "false"},
    {"IsCreditMemoPosted", ErrorStyle::Raise, [] { return Answer(IsCreditMemoPosted("CM5")); }, ""},
    {"GetDrugOnHand", ErrorStyle::Raise, [] { return Answer(static_cast<double>(GetDrugOnHand("20", "M1"))); }, ""},
    {"ErasePharmaCM",
     ErrorStyle::Raise,
     [] {
         ErasePharmaCM("N1", "100B", "CM7");
         return QString();
     },
     ""},
    {"AppendPharmaCM",
     ErrorStyle::Raise,
     [] {
         AppendPharmaCM("N1", "CM7", "X", 1, 1, "C1T", 0, "100B");
         return QString();
     },
     ""},
};

class ChargeSlipErrors : public ::testing::TestWithParam<ErrorCase>
{
};

TEST_P(ChargeSlipErrors, FollowTheirErrorStyle)
{
    ExpectErrorStyle(GetParam());
}

// Names each case after its helper, so a failure shows which one broke its style.
INSTANTIATE_TEST_SUITE_P(Cases, ChargeSlipErrors, ::testing::ValuesIn(kChargeSlipErrors), [](const auto& p) {
    return CaseName(p.param.name);
});

} // namespace
