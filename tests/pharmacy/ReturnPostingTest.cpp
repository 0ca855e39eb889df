// Posting and sending returns: one credit memo in one transaction, its number, what each way
// writes, the sign-ins, the line check and a failure that leaves nothing behind.
#include "ReturnFixture.h"

#include "db/Recordset.h"

#include <QLabel>

namespace {

using pharmacy::frmReturn;

// Reads the tables straight from the test database, so that what the window claims and what was
// written are compared separately.
class ReturnPosting : public ReturnFixture
{
protected:
    // Gives the first field of the first row as text. A NULL also becomes an empty string, so a
    // test that must tell the two apart has to do so in its SQL.
    QString One(const QString& sql, const db::Params& params = {})
    {
        return db.Own().open(sql, params).Value(0).toString();
    }
    // The stock of location 20, the place the tests' issues and returns are booked on.
    double OnHand(const QString& item)
    {
        return db.Own().open(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvStockBalance WHERE LocationID = '20' AND ItemID = ?"),
                              {item}).Value(0).toDouble();
    }
    int Counter() { return db.Own().open(QStringLiteral("SELECT CreditMemo FROM INVENTORY..tbInvCMCounter")).Value(0).toInt(); }
    // Two different items of the same charge slip, so that one post has two lines to put under one
    // memo.
    void TwoLines(frmReturn& form)
    {
        Line(form, 1, QStringLiteral("M001"), QStringLiteral("C0997T"), QStringLiteral("2"));
        Line(form, 2, QStringLiteral("M003"), QStringLiteral("C0997T"), QStringLiteral("1"));
    }
};

// Follows a direct return through the tables it touches: stock card, balance, billing adjustment,
// pharmacy record, log book, counter and slip staging. Each per-line table must hold exactly two
// rows for CM001001.
TEST_F(ReturnPosting, APostWritesEveryLineUnderOneCreditMemoAndPrintsItsSlip)
{
    reason = QStringLiteral("PATIENT'S ALLERGY");
    // The log-book line of a nebule returned under its charge slip, not yet given a station.
    db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (RequestNum, IDNum, RevenueID, ItemID, ReferenceNum) "
                           "VALUES ('R0000180', '240001B', 'PC', 'M003', 'C0997T')"));
    auto form = OpenReturn();
    // Read before the post, so the check below is on the change, 2 more, and not on a fixed stock
    // figure.
    const double paracetamol = OnHand(QStringLiteral("M001"));
    TwoLines(*form);
    // Clears what was said while the lines were typed; the zero count below then speaks of the
    // post alone.
    box.Clear();
    form->cmdPrintSave->click();
    EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE CreditMemoNum = 'CM001001' "
                                   "AND RevenueID = 'PC' AND UserID = 'N1001' AND Remarks = ?"),
                    {reason}),
              2);
    EXPECT_EQ(OnHand(QStringLiteral("M001")), paracetamol + 2);
    // SupervisorID is an empty string here, since the supervisor flag isn't set in this test.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillAdjustInfo WHERE Refnum = 'CM001001' AND "
                                   "SupervisorID = '' AND Remarks = ?"),
                    {reason}),
              2);
    // Two tablets come to 10, so the adjustment is priced per unit at 5.
    EXPECT_EQ(One(QStringLiteral("SELECT Amount FROM BILLING..tbBillAdjustInfo WHERE Refnum = 'CM001001' AND ItemID = 'M001'")),
              "10");
    // A direct return is stored as already posted and not as a request; a sent one has these two
    // marks the other way round.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbPharmaCommunication WHERE CreditMemo = 'CM001001' "
                                   "AND isPosted = 1 AND ReturnRequest = 0")),
              2);
    // The station is filled in on the line that was already in the log book, found through
    // patient, item and slip.
    EXPECT_EQ(One(QStringLiteral("SELECT StationID FROM STATION..tbNurseLogBook WHERE RequestNum = 'R0000180'")), "ER");
    // The counter starts at 1000 and moves once for the whole memo, not once per line.
    EXPECT_EQ(Counter(), 1001);
    // The slip, from the lines staged for the nurse and this memo.
    ASSERT_EQ(printed, QStringList{"Reprint Credit Memo Slip"});
    const QVariantList& values = printedValues.value(0);
    EXPECT_EQ(values.value(4).toString(), "INITIAL");
    EXPECT_EQ(values.value(5).toString(), "CRUZ, JUANA");
    EXPECT_EQ(values.value(6).toString(), "N1001");
    EXPECT_EQ(values.value(7).toString(), "CM001001");
    EXPECT_EQ(values.value(10).toString(), reason);
    // Staged under both user and memo, so the slip of one nurse can't pick up the lines of
    // another.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbPharmaCMPrint WHERE UserID = 'N1001' AND "
                                   "RefNum = 'CM001001' AND IdNum = '240001B'")),
              2);
    // Reloaded for the next return; what was returned is no longer issued.
    EXPECT_EQ(form->lblPatInfo[5]->text(), " CM001002");
    EXPECT_TRUE(form->IsEmptyLine(1));
    EXPECT_FALSE(form->LinesPosted());
    // The null quantity stops after the pick, which is enough to read the issued figure afresh: 10
    // less the 2 returned is 8.
    Line(*form, 1, QStringLiteral("M001"), QStringLiteral("C0997T"), QString());
    EXPECT_EQ(Cell(*form, 1, frmReturn::ColIssued), "8");
}

// An apostrophe in the item's name would end a quoted SQL text too early; here it has to reach the
// grid and the staged line unchanged.
TEST_F(ReturnPosting, AnItemNamedWithAnApostropheIsStagedAsNamed)
{
    // An issue of 3 x 15 = 45 gives the patient something to return, as only issued items appear
    // in the list.
    db.Exec(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (IDNum, HospNum, ItemID, RefNum, LocationID, RevenueID, "
                           "TransType, Quantity, UnitPrice, Amount) VALUES "
                           "('240001B', '10001', 'M006', 'C0997T', '20', 'PH', 'C', 3, 15, 45)"));
    auto form = OpenReturn();
    Line(*form, 1, QStringLiteral("M006"), QStringLiteral("C0997T"), QStringLiteral("1"));
    EXPECT_EQ(Cell(*form, 1, frmReturn::ColDescription), "MOTHER'S BEST ORS SACHET ORAL REHYDRATION SALTS 20.5G");
    form->cmdPrintSave->click();
    EXPECT_EQ(One(QStringLiteral("SELECT Description FROM INVENTORY..tbPharmaCMPrint WHERE RefNum = 'CM001001'")),
              "ORAL REHYDRATION SALTS ORAL REHYDRATION SALTS 20.5G (MOTHER'S BEST ORS SACHET)");
}

// The counter stands at 1000, so 1001 and 1002 are tried first. One is on the stock card and the
// other on a request, which makes 1003 the first free number and 1004 the next one shown.
TEST_F(ReturnPosting, ANumberOnTheStockCardOrOnARequestIsPassedOver)
{
    // The rows belong to another patient, so the search for a free number has to look beyond the
    // patient on the form.
    db.Exec(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (IDNum, ItemID, CreditMemoNum, RevenueID, Quantity) "
                           "VALUES ('X', 'M001', 'CM001001', 'PC', 0)"));
    db.Exec(QStringLiteral("INSERT INTO INVENTORY..tbPharmaCommunication (IDNum, ItemID, CreditMemo, RevenueID) "
                           "VALUES ('X', 'M001', 'CM001002', 'PC')"));
    auto form = OpenReturn();
    Line(*form, 1, QStringLiteral("M001"), QStringLiteral("C0997T"), QStringLiteral("1"));
    form->cmdPrintSave->click();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE CreditMemoNum = 'CM001003'")), 1);
    EXPECT_EQ(form->lblPatInfo[5]->text(), " CM001004");
}

// With the setting on, the same button sends a request for the pharmacy instead of posting.
TEST_F(ReturnPosting, SendingWritesOnlyReturnRequestsThatThenWaitInThePendingList)
{
    // Set before the form opens, because the button's text and the Revoke button already depend on
    // it. The form is opened for PH, so the setting works on medicines as well.
    Setting(QStringLiteral("NoDirectReturnSupplies"), QStringLiteral("1"));
    auto form = OpenReturn();
    EXPECT_EQ(form->cmdPrintSave->text(), "&Send");
    EXPECT_TRUE(form->cmdRevoke->isVisible());
    // Counted beforehand, so the checks below prove that sending adds nothing to stock card or
    // billing.
    const int stockCard = Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard"));
    const int adjustments = Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillAdjustInfo"));
    Line(*form, 1, QStringLiteral("M003"), QStringLiteral("C0997T"), QStringLiteral("2"));
    form->cmdPrintSave->click();
    // The request has no posted mark yet and carries its value, 2 x 30 = 60.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbPharmaCommunication WHERE CreditMemo = 'CM001001' "
                                   "AND isPosted IS NULL AND ReturnRequest = 1 AND Quantity = 2 AND Amount = 60")),
              1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard")), stockCard);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillAdjustInfo")), adjustments);
    EXPECT_TRUE(printed.isEmpty());
    // A request uses up a memo number as a post does, although no slip is printed.
    EXPECT_EQ(Counter(), 1001);
    EXPECT_EQ(form->lblPatInfo[5]->text(), " CM001002");
    // The same item under the same slip waits for the pharmacy.
    Line(*form, 1, QStringLiteral("M003"), QStringLiteral("C0997T"), QString());
    EXPECT_EQ(box.Texts().last(), "Pending return request was detected for this item with the same chargeslip.");
}

// The stock card keeps the room in its own column: a return posted without a reason has no
// remarks.
TEST_F(ReturnPosting, TheStockCardKeepsTheRoomApartFromTheRemarks)
{
    // An empty reason leaves the remarks with nothing to show, so a room written there by mistake
    // would stand out.
    reason.clear();
    auto form = OpenReturn();
    const QString room = form->lblPatInfo[4]->text().trimmed();
    // Without a room the comparison at the end could pass on two empty strings.
    ASSERT_FALSE(room.isEmpty());
    Line(*form, 1, QStringLiteral("M001"), QStringLiteral("C0997T"), QStringLiteral("1"));
    box.Clear();
    form->cmdPrintSave->click();
    EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
    // COALESCE turns NULL into an empty text, so either way of storing no remarks is accepted.
    EXPECT_EQ(One(QStringLiteral("SELECT COALESCE(Remarks, '') FROM INVENTORY..tbInvStockCard WHERE CreditMemoNum = "
                                 "'CM001001'")),
              QString());
    EXPECT_EQ(One(QStringLiteral("SELECT RoomID FROM INVENTORY..tbInvStockCard WHERE CreditMemoNum = 'CM001001'")), room);
}

// Two people take part: the nurse stays on the slip, the supervisor goes into the billing
// adjustment.
TEST_F(ReturnPosting, WithTheSupervisorFlagTheNurseStaysNamedAndTheSupervisorIsRecordedBeside)
{
    // The flag must be stored and the settings loaded again before the form opens, or the
    // supervisor isn't asked.
    Hospital(QStringLiteral("IsAllowSupervisorCodeForCancellationOfCharges"), 1);
    foundation::LoadHospitalSettings();
    // 16 characters and 484 more make 500, with two apostrophes among them; the text must come
    // back whole from both tables and on the slip.
    reason = QStringLiteral("O'BRIEN'S ORDER ") + QString(484, u'X');
    supervisors = {QString(), QStringLiteral("S0001")}; // refused once, then approved
    auto form = OpenReturn();
    Line(*form, 1, QStringLiteral("M001"), QStringLiteral("C0997T"), QStringLiteral("1"));
    box.Clear();
    // The first supervisor answer is a refusal, which raises this question; Yes asks again, and
    // the second answer is S0001.
    box.Answer(ui::vbYes); // sign in again
    form->cmdPrintSave->click();
    EXPECT_EQ(box.Texts(), QStringList{"Selected transaction(s) will not be saved. \r\nAre you sure you want to "
                                       "save/continue this transaction(s)?"});
    EXPECT_EQ(One(QStringLiteral("SELECT SupervisorID FROM BILLING..tbBillAdjustInfo WHERE Refnum = 'CM001001'")), "S0001");
    EXPECT_EQ(One(QStringLiteral("SELECT Remarks FROM BILLING..tbBillAdjustInfo WHERE Refnum = 'CM001001'")), reason);
    EXPECT_EQ(One(QStringLiteral("SELECT Remarks FROM INVENTORY..tbPharmaCommunication WHERE CreditMemo = 'CM001001'")), reason);
    ASSERT_EQ(printedValues.size(), 1);
    // The supervisor's sign-in has overwritten the validated user name by now, so the slip has to
    // keep the nurse's name from before it.
    EXPECT_EQ(printedValues.value(0).value(5).toString(), "CRUZ, JUANA");
    EXPECT_EQ(printedValues.value(0).value(6).toString(), "N1001");
    EXPECT_EQ(printedValues.value(0).value(10).toString(), reason);
}

// Tries the same two lines three times, and just the last try may write.
TEST_F(ReturnPosting, RefusedSignInsAndTheLineCheckWriteNothing)
{
    const int stockCard = Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard"));
    auto form = OpenReturn();
    Line(*form, 1, QStringLiteral("M001"), QStringLiteral("C0997T"), QStringLiteral("1"));
    Line(*form, 2, QStringLiteral("M003"), QStringLiteral("C0997T"), QStringLiteral("0"));
    // Nobody signs in and the nurse gives up.
    signIns = {QString()};
    box.Clear();
    box.Answer(ui::vbNo);
    form->cmdPrintSave->click();
    EXPECT_EQ(box.Texts(), QStringList{"Selected transaction(s) will not be saved. \r\nAre you sure you want to return "
                                       "this medicine(s)?"});
    // Signed in; line 2 has no quantity: Yes sends the nurse back to it.
    box.Clear();
    box.Answer(ui::vbYes);
    form->cmdPrintSave->click();
    EXPECT_EQ(box.Texts(), QStringList{"Row 2 can't be saved. Please enter the quantity to be returned. Do you want to "
                                       "enter the quantity now?"});
    // After both refusals the stock card is unchanged and the counter still at 1000, so no number
    // was spent on them.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard")), stockCard);
    EXPECT_EQ(Counter(), 1000);
    // No posts line 1 alone.
    box.Clear();
    box.Answer(ui::vbNo);
    form->Entry().MoveTo(1, frmReturn::ColCode);
    form->cmdPrintSave->click();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE CreditMemoNum = 'CM001001'")), 1);
}

// Makes one of the tables written by a post fail, to show that the memo is saved as a whole or not
// at all.
TEST_F(ReturnPosting, AFailureInsideTheMemoRollsEverythingBackAndKeepsTheLines)
{
    // In SQLite, ABORT undoes just the failing statement and leaves the transaction open. Rows
    // written earlier for the memo vanish only if the program itself rolls back.
    db.Exec(QStringLiteral("CREATE TRIGGER BILLING.fail_adjust BEFORE INSERT ON tbBillAdjustInfo "
                           "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    const int stockCard = Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard"));
    const double paracetamol = OnHand(QStringLiteral("M001"));
    auto form = OpenReturn();
    TwoLines(*form);
    box.Clear();
    form->cmdPrintSave->click();
    // One message for the failure, and it carries the database's own text so the cause can be
    // read.
    ASSERT_EQ(box.Count(), 1);
    EXPECT_TRUE(box.Texts().value(0).contains(QStringLiteral("disk full")));
    // Stock card, pharmacy record, balance and counter are compared one by one, since a write
    // outside the transaction would survive in its own table.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard")), stockCard);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbPharmaCommunication WHERE CreditMemo = 'CM001001'")), 0);
    EXPECT_EQ(OnHand(QStringLiteral("M001")), paracetamol);
    EXPECT_EQ(Counter(), 1000);
    EXPECT_TRUE(printed.isEmpty());
    // The form isn't reloaded after a failure: the typed lines stay, and the memo number shown is
    // the same as before, ready for another try.
    EXPECT_EQ(Cell(*form, 1, frmReturn::ColCode), "M001");
    EXPECT_EQ(form->lblPatInfo[5]->text(), " CM001001");
}

} // namespace
