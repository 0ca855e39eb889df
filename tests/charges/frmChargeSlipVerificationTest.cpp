/*
 * Drives the charge slip dialog with simulated clicks and keys, then checks the text left in the
 * number box, the counter row in the database and the messages raised. The fixture seeds the
 * counter at 20 and two used slip references before each test, and the dialog is built afterwards
 * because it reads the counter for its starting text. Text put in with setText bypasses the key
 * handling, so tests use it to set up a value and simulated keys to exercise the handling itself.
 * Saving by click, Tab or a non-digit key can change the counter; refused input, editing keys and
 * closing must leave it alone.
 */
#include "charges/frmChargeSlipVerification.h"

#include "support/Hover.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"
#include "ui/MsgBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using charges::frmChargeSlipVerification;

class ChargeSlipNumber : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Four different values, so a write to the wrong column shows up in Counter().
        db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbERChargeSlip (ChargeSlip, IChargeSlip, OChargeSlip, AssessNum) "
                               "VALUES (20, 7, 8, 9)"));
        // Slips 30 and 31 are taken in two different tables. A search starting at 30 reaches 32
        // only if it looks in both: billing rules out 30, inventory rules out 31.
        db.Exec(QStringLiteral("INSERT INTO BILLING..tbBillOPDailyOut (IdNum, ItemID, Refnum) VALUES ('1B', 'X', 'C30T')"));
        db.Exec(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (IDNum, ItemID, RefNum) VALUES ('1B', 'M', 'C31T')"));
    }
    // Joins the four counters in column order, such as "20/7/8/9", so one comparison covers the
    // whole row. With no row it returns an empty string, which keeps a missing counter distinct
    // from one holding zeros.
    QString Counter()
    {
        const db::Recordset rs = db.Own().open(
            QStringLiteral("SELECT ChargeSlip, IChargeSlip, OChargeSlip, AssessNum FROM PATIENT_DATA..tbERChargeSlip"));
        return rs.IsEmpty() ? QString()
                            : QStringLiteral("%1/%2/%3/%4")
                                  .arg(rs.Value(0).toInt())
                                  .arg(rs.Value(1).toInt())
                                  .arg(rs.Value(2).toInt())
                                  .arg(rs.Value(3).toInt());
    }

    TestDb db;
    ScriptedMsgBox box;
};

TEST_F(ChargeSlipNumber, ShowsTheCounterAndSavesTheFirstFreeNumber)
{
    frmChargeSlipVerification w(nullptr, QString());
    w.show();
    EXPECT_EQ(w.txtChargeSlip->text(), QStringLiteral("20"));
    EXPECT_EQ(w.lblStation_0->text(), QStringLiteral("ER"));
    EXPECT_FALSE(w.imgSearch->isEnabled());
    w.txtChargeSlip->setText(QStringLiteral("30"));
    QTest::mouseClick(w.lblExit_1, Qt::LeftButton);
    // Comparing the whole list also fails on an extra message, not just on a wrong one.
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Available Charge Slip Number : 32")});
    EXPECT_EQ(w.txtChargeSlip->text(), QStringLiteral("32"));
    EXPECT_EQ(Counter(), QStringLiteral("32/7/8/9")); // the other counters untouched
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST_F(ChargeSlipNumber, AKeyOtherThanADigitAppliesTheNumberAndIsNotTyped)
{
    frmChargeSlipVerification w(nullptr, QString());
    w.show();
    w.txtChargeSlip->setText(QStringLiteral("4"));
    // setText leaves the cursor at the end, so the 5 lands after the 4.
    QTest::keyClicks(w.txtChargeSlip, QStringLiteral("5'"));
    EXPECT_EQ(w.txtChargeSlip->text(), QStringLiteral("45")); // the apostrophe applies nothing either
    EXPECT_EQ(box.Count(), 0);
    QTest::keyClick(w.txtChargeSlip, Qt::Key_A);
    EXPECT_EQ(w.txtChargeSlip->text(), QStringLiteral("45"));
    // No seeded slip uses 45, so the number is applied as it stands instead of moving on to a
    // later one.
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Available Charge Slip Number : 45")});
    EXPECT_EQ(Counter(), QStringLiteral("45/7/8/9"));
}

// The editing keys of every box do their edit in the number box, read untouched from the counter,
// and apply nothing by themselves: what the nurse then types is the number Tab writes.
TEST_F(ChargeSlipNumber, TheEditingKeysEditTheBoxAndApplyNothing)
{
    // One run: the editing keys are pressed first, then the digits in typed, which may be empty
    // when the keys alone give the result.
    struct EditCase
    {
        const char* name;
        QList<QKeyCombination> keys;
        QString typed;
        QString shown; // the box after the keys and the typing
    };
    // Every case starts from "20" with the cursor at the end. Home then 5 gives 520; Shift+Left
    // selects the 0, so 6 replaces it and gives 26; in the paste case End drops the selection, so
    // the copy is added after the original and gives 2020.
    const EditCase cases[] = {
        {"select all", {QKeyCombination(Qt::ControlModifier, Qt::Key_A)}, QStringLiteral("1700"), QStringLiteral("1700")},
        {"home", {QKeyCombination(Qt::Key_Home)}, QStringLiteral("5"), QStringLiteral("520")},
        {"end and backspace", {QKeyCombination(Qt::Key_End), QKeyCombination(Qt::Key_Backspace)}, QStringLiteral("9"),
         QStringLiteral("29")},
        {"home and delete", {QKeyCombination(Qt::Key_Home), QKeyCombination(Qt::Key_Delete)}, QStringLiteral("4"),
         QStringLiteral("40")},
        {"shift+home", {QKeyCombination(Qt::ShiftModifier, Qt::Key_Home)}, QStringLiteral("88"), QStringLiteral("88")},
        {"shift+left", {QKeyCombination(Qt::ShiftModifier, Qt::Key_Left)}, QStringLiteral("6"), QStringLiteral("26")},
        {"cut", {QKeyCombination(Qt::ControlModifier, Qt::Key_A), QKeyCombination(Qt::ControlModifier, Qt::Key_X)},
         QStringLiteral("77"), QStringLiteral("77")},
        {"copy and paste",
         {QKeyCombination(Qt::ControlModifier, Qt::Key_A), QKeyCombination(Qt::ControlModifier, Qt::Key_C),
          QKeyCombination(Qt::Key_End), QKeyCombination(Qt::ControlModifier, Qt::Key_V)},
         QString(), QStringLiteral("2020")},
        {"undo", {QKeyCombination(Qt::Key_End), QKeyCombination(Qt::Key_Backspace), QKeyCombination(Qt::ControlModifier, Qt::Key_Z)},
         QString(), QStringLiteral("20")},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Tab in the previous case has written its own number, so the counter goes back to 20
        // before the next dialog reads it.
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbERChargeSlip SET ChargeSlip = 20"));
        box.Clear();
        frmChargeSlipVerification w(nullptr, QString());
        w.show();
        w.txtChargeSlip->setFocus();
        // Puts the cursor after the last digit with nothing selected, which Shift+Left relies on
        // to pick out the 0.
        w.txtChargeSlip->setCursorPosition(w.txtChargeSlip->text().size());
        for (const QKeyCombination key : c.keys)
            QTest::keyClick(w.txtChargeSlip, key.key(), key.keyboardModifiers());
        // Checked before any digit is typed, so a message or a write here can only come from the
        // editing keys.
        EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
        EXPECT_EQ(Counter(), QStringLiteral("20/7/8/9"));
        QTest::keyClicks(w.txtChargeSlip, c.typed);
        EXPECT_EQ(w.txtChargeSlip->text(), c.shown);
        QTest::keyClick(w.txtChargeSlip, Qt::Key_Tab);
        // The undo case ends on 20, the value the counter already holds, so comparing it would not
        // show whether Tab wrote anything.
        if (c.shown != u"20") {
            EXPECT_EQ(Counter(), c.shown + QStringLiteral("/7/8/9"));
        }
    }
}

// An empty or broken number sets nothing (it would set the counter to 0 or to its leading
// digits); a missing counter row is told once, not looped on.
TEST_F(ChargeSlipNumber, RefusedNumbersAndAMissingCounterChangeNothing)
{
    for (const char* typed : {"", "12/3", "1.5", "ABC"}) {
        SCOPED_TRACE(typed);
        box.Clear();
        frmChargeSlipVerification w(nullptr, QString());
        w.show();
        w.txtChargeSlip->setText(QString::fromLatin1(typed));
        QTest::mouseClick(w.lblExit_1, Qt::LeftButton);
        EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Please enter a valid charge slip number.")});
        // A refusal keeps the dialog open, so the number can be corrected.
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(Counter(), QStringLiteral("20/7/8/9"));
    }
    db.Exec(QStringLiteral("DELETE FROM PATIENT_DATA..tbERChargeSlip"));
    box.Clear();
    frmChargeSlipVerification w(nullptr, QString());
    w.show();
    // 30 is a well-formed number, so the message must come from the missing row and not from the
    // number check.
    w.txtChargeSlip->setText(QStringLiteral("30"));
    QTest::mouseClick(w.lblExit_1, Qt::LeftButton);
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("The charge slip counter is missing.")});
    // Still empty: saving must not create a counter row of its own.
    EXPECT_EQ(Counter(), QString());
}

TEST_F(ChargeSlipNumber, CloseWritesNothing)
{
    frmChargeSlipVerification w(nullptr, QStringLiteral("ALL"));
    w.show();
    EXPECT_TRUE(w.imgSearch->isEnabled());
    // Differs from the stored 20, so a write on closing would show in the counter.
    w.txtChargeSlip->setText(QStringLiteral("99"));
    QTest::mouseClick(w.lblExit_0, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(Counter(), QStringLiteral("20/7/8/9"));
    EXPECT_EQ(box.Count(), 0);
}

// The mouse over "Save" or "Close" lights that button's picture and leaves the other at rest;
// off the buttons both rest.
TEST_F(ChargeSlipNumber, TheMouseOverAButtonLightsItsOwnPicture)
{
    frmChargeSlipVerification w(nullptr, QString());
    w.show();
    // The pictures are looked up by object name, so renaming them in the dialog makes the
    // assertion below fail.
    const QLabel* save = w.findChild<QLabel*>(QStringLiteral("imgOption_1"));
    const QLabel* close = w.findChild<QLabel*>(QStringLiteral("imgOption_0"));
    ASSERT_TRUE(save && close);
    const QImage resting = PictureOf(save);
    // Two null images compare equal, so without this check the comparisons with the resting
    // picture could pass on buttons that show nothing.
    ASSERT_FALSE(resting.isNull());
    // Both buttons share one resting picture, which lets a single image serve as the baseline for
    // either.
    EXPECT_EQ(PictureOf(close), resting);
    // Each entry holds the label to hover, the picture that must light and the one that must not.
    // The suffixes pair up: lblExit_1 lights imgOption_1.
    for (const auto& [over, lit, other] : {std::tuple{w.lblExit_1, save, close}, std::tuple{w.lblExit_0, close, save}}) {
        SCOPED_TRACE(over->text().toStdString());
        MouseOver(over);
        EXPECT_NE(PictureOf(lit), resting);
        EXPECT_EQ(PictureOf(other), resting);
        // Leaving the label also returns the dialog to rest before the next entry hovers the other
        // button.
        MouseOff(over);
        EXPECT_EQ(PictureOf(lit), resting);
    }
}

} // namespace
